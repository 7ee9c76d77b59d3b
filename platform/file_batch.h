#pragma once
// Saves that land together or not at all. A command that changes several
// files (the stock, the histories, a library and their backups) must never
// leave some of them changed and the others not, whatever fails and
// whenever the process dies.
//
// While a batch is open, every save through writeFileAtomic (and placeFile)
// writes its whole temporary file but leaves the rename for the commit, and
// a file set aside through moveAside keeps its place until the commit too.
// The commit:
// 1. keeps every target's old content under a second name beside it (a
//    hard link, else a copy), so that it can be put back;
// 2. writes the journal: the direction (forward), the writer's process id
//    and, for each target, its temporary, its kept old content and the
//    name it is set aside under, if any. The journal is held locked by the
//    committing process for as long as it lies there;
// 3. makes the renames; one that fails turns the journal's direction to
//    backward and puts every target back from its kept content;
// 4. removes the kept contents it no longer needs, then the journal.
// A process that dies before the journal exists has changed no target;
// what it wrote are write leftovers, removed at the next start. One that
// dies after has its batch finished by finishFileBatch at the next start,
// forward or backward as the journal says: every temporary is complete
// before the journal is written, and every old content kept.
//
// Within a batch each target is meant to be written once: a read of a
// target the batch has written still sees the old file until the commit.
// One batch at a time; a batch opened while another is open joins it (its
// own commit does nothing, the outer one commits everything). A second
// batch on the same journal (another process on the same folder) is
// refused while the first one's journal lies there.

#include <functional>
#include <string>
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

    struct Entry {
        std::string target;
        std::string temporary; // empty: the target only goes aside
        std::string kept;      // the old content, while the batch runs
        std::string aside;     // where the old content stays, when set aside
    };

private:
    friend bool deferRename(const std::string& temporary, const std::string& target);
    friend std::string deferAside(const std::string& path, const std::string& suffix);
    Entry& entryFor(const std::string& target);
    void dropPrepared();
    std::string m_journal;
    std::vector<Entry> m_entries;
    bool m_owner = false;
    bool m_done = false;
    bool m_unchanged = true;
};

// What the start found of a batch's journal and did with it.
enum class JournalOutcome {
    None,         // no journal
    Finished,     // its batch was finished forward: every file as after
    RolledBack,   // its batch was put back: every file as before
    Busy,         // its program is still running the batch: left to it
    SetAside,     // not a journal this program could have written for this
                  // folder, or one that does not read: renamed at once,
                  // nothing else touched
    Kept,         // a file it names cannot be reached or put in place:
                  // the journal stays for a later start
};

struct JournalResult {
    JournalOutcome outcome = JournalOutcome::None;
    // SetAside: the journal's new name. Kept: the file that could not be
    // reached or put in place.
    std::string file;
};

// Finishes the batch whose process died after writing this journal, as the
// journal says, and removes the journal. Only moves the program itself
// could have written are obeyed: each target an absolute path with no "."
// or ".." in it that `mayWrite` accepts (by default: any file below the
// journal's folder), its temporary and kept content named beside it as the
// commit names them, its aside name "<target>.damaged" (or ...2 to ...99).
// Anything else, a journal that does not read, or one larger than a batch
// writes, is set aside as "<journal>.damaged" before any other file is
// touched. The journal is read only up to a bound.
JournalResult finishFileBatch(const std::string& journal,
                              const std::function<bool(const std::string&)>& mayWrite = {});

// For a guard that keeps saves off the files of a batch still to be
// finished: whether a journal lies at `journal` (a file, or anything else of
// that name), and the files such a journal would change, as full paths (the
// journal names them relative to its own folder, or in full when they lie
// elsewhere). Read only, never obeyed, without taking the journal's lock; a
// journal that does not read names the targets that can still be read from
// it. Empty when no journal lies there.
bool journalLiesAt(const std::string& journal);
std::vector<std::string> filesNamedByJournal(const std::string& journal);

// Used by the writers: true when an open batch takes the rename of this
// complete temporary over its target for its commit.
bool deferRename(const std::string& temporary, const std::string& target);
// Used by moveAside: inside an open batch, the name `path` will be set
// aside under at the commit (asideName's choice, never one the batch uses
// already); empty outside a batch.
std::string deferAside(const std::string& path, const std::string& suffix);

// A seam for tests of a process killed halfway: the process ends with
// _exit(kFileBatchExitCode) right after the n-th step of batch work from
// now on (a temporary written, the journal written, one rename, the journal
// turned backward, one file put back, the journal removed). 0 switches it
// off.
constexpr int kFileBatchExitCode = 86;
void exitAfterFileBatchSteps(int n);
// A seam for tests of a rename that fails: the n-th rename of a commit
// from now on is refused as a full or read-only disk would refuse it. 0
// switches it off.
void refuseFileBatchRename(int n);
// A seam for tests of a file system without hard links, or a target that
// refuses one: the old contents are kept as copies.
void keepFileBatchCopies(bool copies);

} // namespace platform
