#pragma once
// Saves that land together or not at all. A command that changes several
// files (the stock, the histories, a library and their backups) must never
// leave some of them changed and the others not, whatever fails and
// whenever the process dies.
//
// While a batch is open, every save through writeFileAtomic (and placeFile)
// writes its whole temporary file but leaves the rename for the commit, and
// a file set aside through moveAside keeps its place until the commit too.
// Every file the batch makes beside a target carries the batch's id, its
// process id and a random part, so no other batch ever shares its names:
// "<target>.tmp~<id>" for the new content, "<target>.old.tmp~<id>" for the
// old. The commit:
// 1. keeps every target's old content under its second name (a hard link,
//    else a copy), so that it can be put back;
// 2. writes the journal: the direction (forward), the id, the number of
//    targets, for each its name (relative to the journal's folder, or in
//    full, links resolved, when it lies elsewhere), the name it is set aside
//    under if any, and what it held before and holds after (size and the
//    guard's XXH3-128 digest), and a checksum of it all. The journal is
//    held locked by the committing process for as long as it lies there;
// 3. makes the renames; one that fails turns the journal's direction to
//    backward and puts back every target that still holds what the batch
//    put there;
// 4. removes the kept contents it no longer needs, then the journal.
// A target the plan writes in place (platform/write_plan.h: a rename would
// fail or take the file over) has its new content wait, and its old
// content kept, in the kept copies' folder (platform/in_place_write.h),
// with a record each, never beside the target: its folder may be a
// colleague's or not writable. The journal marks it (and names those two
// files); step 3 writes the new content into the file itself, a failure
// writes the old one back, and a start finishes it either way, from those
// files. A target cut short there by a kill is written whole again, in the
// journal's direction.
// A process that dies before the journal exists has changed no target;
// what it wrote are write leftovers, removed at the next start. One that
// dies after has its batch finished by finishFileBatch at the next start,
// forward or backward as the journal says, wherever its folder went.
//
// Every temporary stays private to its writer (0600) until the commit gives
// it, under the locks, the rights of its target as the target is then
// (takeRightsOf; a copy's, those of its original: CopyTakesRightsOf): a
// file narrowed while the batch waited is not replaced by a wider one. The
// commit syncs it then, once, before the journal: its writer does not.
// Before anything is kept or renamed the commit asks, for every target it
// replaces or sets aside, whether this person may write it (whyNotWritable):
// one that may not be refuses the whole batch (NotWritable), nothing
// written; so does one whose old content this person may not read
// (NotReadable: a write-only file), whose digest the journal needs. A
// window that wants to ask before a batch starts asks whyNotWritable of
// each file the batch will write.
//
// The commit holds the write locks (platform/file_guard.h) of the journal's
// folder and of every folder it writes in, wherever it lies, taken in the
// one order every writer takes them, from its check of the targets to its
// last rename, so that no other writer of any of its files comes between:
// each target is checked against its stamp under the locks, from the one
// digest taken of its old content as it is kept. A target that still shows
// a settled stamp's identity, size and times (trustedStamp) is not read:
// the stamp's digest is that one digest.
//
// Within a batch each target is meant to be written once: a read of a
// target the batch has written still sees the old file until the commit.
// One batch at a time; a batch opened while another is open joins it (its
// own commit does nothing, the outer one commits everything). While a
// journal lies where a batch would write its own that a start could not
// finish, the batch writes no file at all; one still held by its process
// (another window's commit under way) leaves the writes to be checked at
// the commit. Either way a journal that lies there at the commit, under
// the lock, fails the commit naming that journal.

#include "platform/file_guard.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class FileBatch {
public:
    // `journal`: where the commit records its renames. An empty name opens
    // no batch: saves go straight to their files, as outside one.
    explicit FileBatch(std::string journal);
    // Not committed: every temporary is removed and no target changes.
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    // Puts every file of the batch in place. True when all of them are.
    // False names the target (or the journal) that failed; then
    // unchanged() says whether every target is as it was before (the
    // usual case: the renames made were undone) or whether some could not
    // be put back, in which case the journal stays, turned backward, and
    // the next start puts them back.
    bool commit(std::string* failedTarget = nullptr);
    bool unchanged() const { return m_unchanged; }
    // Why a failed commit refused before anything moved: a target changed
    // since it was stamped, held by a kept journal (or a journal lies where
    // this one would), the write lock busy or refused, a target this person
    // may not write (NotWritable; the failed target is the name the writer
    // gave). None for a failure to write.
    WriteRefusal refusal() const { return m_refusal; }
    // NotWritable: why.
    NotWritableBecause notWritableBecause() const { return m_because; }
    // Busy and NoLock: the folder whose lock was refused.
    const std::string& refusedFolder() const { return m_refusedFolder; }
    // A failed commit that was no refusal: the system's reason (an errno)
    // where it gave one, 0 otherwise.
    int error() const { return m_error; }

    // What a file holds: nothing, or so many bytes with this digest.
    struct Content {
        bool present = false;
        long long size = 0;
        std::string digest;
        bool operator==(const Content&) const = default;
    };
    struct Entry {
        std::string target;
        std::string temporary; // empty: the target only goes aside
        std::string kept;      // the old content, while the batch runs
        std::string aside;     // where the old content stays, when set aside
        Content before;        // what the target held before the batch
        Content after;         // what it holds once the batch is in place
        bool afterKnown = false; // `after` taken as the temporary was written
        // Whose rights the temporary takes at the commit: the target's,
        // else (a copy) this file's; with neither there, a new file's
        // for `newMode` (takeRightsOf). Not journaled.
        std::string rightsFrom;
        unsigned newMode = 0666;
        // The name the writer gave, under which the guard knows the file:
        // a link that leads to `target`, or `target` itself. Not journaled.
        std::string named;
        // Written into the target itself: `temporary` and `kept` lie in the
        // kept copies' folder under one stem, with the record beside them.
        bool inPlace = false;
        // The stem of those files (platform/in_place_write.h), from the
        // first write prepared for the file in place; empty: none.
        std::string stem;
        const std::string& guardName() const { return named.empty() ? target : named; }
    };

private:
    friend bool batchTemporaryName(const std::string& target, std::string& temporary, bool inPlace);
    friend int deferRename(const std::string& temporary, const std::string& target, const FileStamp* written,
                           const std::string& named, const std::string& rightsFrom, unsigned newMode);
    friend bool deferAside(const std::string& path, const std::string& suffix, std::string& aside,
                           const std::string& named);
    Entry& entryFor(const std::string& target, const std::string& named);
    // The steps of the commit, in its order, under its locks. Each that
    // returns false has given up: every prepared file removed, the failed
    // target and the reason kept (giveUp), nothing of the batch written.
    bool giveUp(const std::string& target, WriteRefusal why = WriteRefusal::None, int error = 0);
    // Every name still leads to its target, a plain file or none.
    bool checkTargets();
    // Each target's plan asked under the locks: refused, by a rename or in
    // place, its new content moved to where that way needs it.
    bool planTargets();
    // Every old content kept and checked against its stamp; `written`: the
    // stamps the guard notes once the batch is in place. The entries left
    // are those the journal names.
    bool keepOldContents(std::vector<std::pair<std::string, FileStamp>>& written);
    bool keepInPlaceOld(Entry& e);
    bool keepRenamedOld(Entry& e);
    // Each new content given its rights and synced, before the journal.
    bool giveRights(std::vector<std::string>& aclsNotKept);
    // After the journal: every target renamed, written in place or removed,
    // in order. The target that failed (the system's reason in m_error), or
    // empty.
    std::string placeAll();
    // A placing that failed: the journal turned backward, every target put
    // back and the journal removed (else kept for the next start).
    void goBack(int journal);
    // All placed: the old contents set aside or removed, the journal
    // removed, the guard's stamps and the ACLs not kept noted.
    void finishForward(int journal, const std::vector<std::pair<std::string, FileStamp>>& written,
                       const std::vector<std::string>& aclsNotKept);
    // A journal lies where this batch would write its own.
    bool blocked() const;
    // One that waits for a start: no file of the batch is written.
    bool waiting() const;
    void dropPrepared();
    std::string m_journal;
    std::string m_id;
    std::vector<Entry> m_entries;
    bool m_owner = false;
    bool m_done = false;
    bool m_unchanged = true;
    WriteRefusal m_refusal = WriteRefusal::None;
    NotWritableBecause m_because = NotWritableBecause::None;
    int m_error = 0;
    std::string m_refusedFolder;
    // The target (or the journal) a commit gave up on.
    std::string m_failedTarget;
};

// What the start found of a batch's journal and did with it.
enum class JournalOutcome {
    None,         // no journal
    Finished,     // its batch was finished forward: every file as after
    RolledBack,   // its batch was put back: every file as before
    Busy,         // its program is still running the batch: left to it
    SetAside,     // renamed at once, no file moved or removed: see the problem
    Kept,         // a file it needs cannot be reached or put in place:
                  // the journal stays for a later start
    NoLocks,      // a folder it writes in keeps no locks (`file`), so no
                  // start can tell whether another window is at it: left
                  // until one is told that none is (FinishOptions)
    NotOwn,       // it, or a file of the batch it names (`file`), is not
                  // the running person's own or others may write it: left
                  // as it lies, with every file it names, nothing acted on
};

// Why a journal was set aside.
enum class JournalProblem {
    None,
    Unreadable, // it does not read, is cut short, or names files this
                // program does not write for its folder
    Changed,    // a file it names holds something else than the batch
                // left there (written since, or by someone else)
    NotAFile,   // a file it names, or a folder on the way, is a link, a
                // folder or another kind of file
    Foreign,    // it names a file of its folder the table refuses (not
                // one a record writes), or one file twice
    Missing,    // a file inside the folder that neither direction can do
                // without is gone
};

// How far the batch of a journal set aside had got, as far as it tells.
enum class JournalProgress {
    Unknown,
    NotBegun, // every target as before it
    HalfDone, // some targets as after it, others as before
    Done,     // every target as after it
};

struct JournalResult {
    JournalOutcome outcome = JournalOutcome::None;
    // SetAside: the journal's new name. Kept: the file that could not be
    // reached or put in place.
    std::string file;
    // Kept: that file lies outside the journal's folder and is missing or
    // out of reach (its drive away, with or without its mount point), or
    // is not one this start's settings name (`notNamed`: another home's
    // copy, stock file or library). The batch may be finished without it
    // (FinishWithout::OutOfReach), which leaves it as it is.
    bool outOfReach = false;
    bool notNamed = false;
    // Finished or RolledBack the other way than the journal said, because
    // a file inside the folder that its own way needed is gone: that file.
    std::string missing;
    // SetAside: why, the file concerned (Changed, NotAFile), how far the
    // batch had got, and the files it made beside its targets (the new and
    // the kept old contents), where they lie, left for the person.
    JournalProblem problem = JournalProblem::None;
    std::string culprit;
    JournalProgress progress = JournalProgress::Unknown;
    std::vector<std::string> batchFiles;
};

struct DataFileTable;

enum class FinishWithout { Nothing, OutOfReach };

// What a start may do besides the working folder's own files.
struct FinishOptions {
    // The files outside the journal's folder that this start's settings
    // name (the stock file, its copy, the library). Any other file outside
    // the folder that a journal names is out of reach for this start.
    std::vector<std::string> outside;
    FinishWithout without = FinishWithout::Nothing;
    // A folder that keeps no locks: finished all the same, the person
    // having said that no other window uses it. Else left (NoLocks).
    bool withoutLocks = false;
    // Where the news of what the start did (finished, put back, set aside)
    // is written before the journal goes (beside this name, under one of
    // its own), kept until a window has told it (platform/journal_news.h):
    // a start killed before its box has its news told by the next one.
    // Empty: none.
    std::string news;
};

// Finishes the batch whose process died after writing this journal, as the
// journal says, and removes the journal. Only a journal of the running
// person's own that no one else may write is acted on, and only while every
// temporary and kept content it names is theirs too (NotOwn: nothing done).
// Nothing is moved before every file the journal names has been checked: each target must hold what the batch
// left there (its old or its new content), every temporary and kept content
// what the journal says, and each be a plain file reached through plain
// folders. A journal that fails any of this is set aside whole as
// "<journal>.damaged" (or ...2 to ...99), every file left where it is.
// Journals of the previous version (full paths, no count, no digests) are
// obeyed only when each target lies in the journal's folder and is one
// the table lets a record write (recordMayWrite), no file is newer than
// the journal and no other file of their batch lies beside the targets. A
// journal of this version is obeyed only when every file it names in its
// folder is one the table lets it write, and no file is named twice
// (compared by device and inode, links resolved); else it is set aside
// whole (Foreign), saying how far its batch had got; so is one whose
// writes in place share a stem, or whose record names another file or
// batch. One that does not read names the kept files of its writes in
// place that the records of the kept copies' folder give to it. A file
// outside the folder that the options do not name is out of reach: never
// touched, the batch finished without it only when asked to. The journal is read only
// up to a bound. While the start checks and moves, it holds the write lock
// of every folder the journal names (platform/file_guard.h).
//
// A file inside the folder that the journal's direction needs (a temporary,
// a kept old content, a folder on the way) and that is gone turns the batch
// the other way when every file that way needs is there (`missing` names
// it); else the journal is set aside (Missing) with its files. A file
// outside the folder that is missing or out of reach keeps the journal
// (`outOfReach`); with OutOfReach the batch is finished without such files,
// which are left as they are.
JournalResult finishFileBatch(const std::string& journal, const DataFileTable& table,
                              const FinishOptions& options = FinishOptions());


// For a guard that keeps saves off the files of a batch still to be
// finished: whether a journal lies at `journal` (a file, or anything else of
// that name), and the files such a journal would change, as full paths (the
// journal names them relative to its own folder, or in full when they lie
// elsewhere). Read only, never obeyed, without taking the journal's lock; a
// journal that does not read names the targets that can still be read from
// it. Empty when no journal lies there.
bool journalLiesAt(const std::string& journal);
// Whether a journal lies there that waits for a start: one its process
// still holds is a commit under way, gone once that commit lets go of the
// folder's lock.
bool journalWaits(const std::string& journal);
std::vector<std::string> filesNamedByJournal(const std::string& journal);
// Whether a journal lying at `journal` names `file` among those it would
// change: the one question such a guard asks of a file. The two names are
// compared with the links of their folders resolved, as the journal names
// a file outside its own folder, so a file reached through a link is the
// file the journal names.
bool journalNamesFile(const std::string& journal, const std::string& file);
// The first folder a start finishing the journal would lock (the journal's
// own, then those of the files it names) whose file system keeps no locks:
// such a start finishes nothing unless the person says no other window uses
// it. Empty when every one keeps locks.
std::string journalFolderWithoutLocks(const std::string& journal);
// The ids of the batches whose journals lie at `journal` or were set aside
// beside it: their files are no write leftovers (removeWriteLeftovers).
std::vector<std::string> batchIdsOfJournals(const std::string& journal);


// Used by the writers (platform/file_writes.h): inside an open batch, the name of
// the temporary file for `target` (true), or false when the batch refuses
// every write; outside a batch, true with `temporary` left empty. A file
// to be written in place (`inPlace`) has its temporary in the kept copies'
// folder.
bool batchTemporaryName(const std::string& target, std::string& temporary, bool inPlace = false);
// Inside an open batch: 1 when the batch takes the rename of this complete
// temporary over its target for its commit, -1 when it refuses it (the
// temporary is removed). 0 outside a batch. `written`: what the temporary
// holds, when the writer took it of the bytes it wrote. `target` is the file
// itself (a link's end, linkedFile); `named`, when another, the name the
// guard knows it by. The temporary is private; the commit gives it the
// rights of `rightsFrom` when that is given (a copy's original), else of
// the target, else a new file's for `newMode` (takeRightsOf).
int deferRename(const std::string& temporary, const std::string& target, const FileStamp* written = nullptr,
                const std::string& named = std::string(), const std::string& rightsFrom = std::string(),
                unsigned newMode = 0666);
// Whether a batch is open in this process.
bool fileBatchOpen();
// Used by moveAside: inside an open batch true, with `aside` the name
// `path` will be set aside under at the commit (asideName's choice, never
// one the batch uses already), or empty when it cannot be. False outside a
// batch.
bool deferAside(const std::string& path, const std::string& suffix, std::string& aside,
                const std::string& named = std::string());

// A seam for tests of a rename that fails: the n-th rename of a commit
// from now on is refused as a full or read-only disk would refuse it. 0
// switches it off.
void refuseFileBatchRename(int n);
// A seam for tests of a file system without hard links, or a target that
// refuses one: the old contents are kept as copies.
void keepFileBatchCopies(bool copies);
// A seam for tests of a writer that finishes while journalWaits looks at
// its journal: `what` runs between the journal's opening and the look at
// its lock. Empty switches it off.
void runWhileJournalIsLookedAt(std::function<void()> what);
// For tests: how many old contents the commits of this process have read,
// where no settled stamp of the target could vouch for them.
long long oldContentsRead();

} // namespace platform
