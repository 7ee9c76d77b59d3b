#pragma once
// The data files a window keeps as it read them. Another program, or a
// second window of this one on the same folder, may write such a file while
// this window shows what it read: a save of this window over it would throw
// away what the other wrote (an accept's cut sheets, say, come back into the
// stock). So each data file is stamped when the window reads it or takes it
// on, and every write over it asks writeRefusal first: a file that is no
// longer what its stamp says is refused, and nothing is written over it.
//
// Every write of a file passes placeFile (writeFileAtomic and copyFile go
// through it), moveAside or a FileBatch's commit; each of them asks here, so
// no route of the program writes a guarded file past its stamp. Commands ask
// the same question before they start, so that they refuse whole, with one
// message, rather than fail halfway.
//
// A check and the write that follows it are one step for every writer of
// the file: each takes the write locks (WriteLocks) of the working folder
// and of every folder it writes in, checks the stamps while holding them,
// writes and lets go. Without them two windows (of one working folder, or
// of two sharing a stock file or library) could both pass their checks and
// the second rename would throw the first window's write away unseen.
//
// A file may also be held: an unfinished batch's journal that its start
// could not finish names it, and the next start finishes the batch with it.
// Nothing is written over a held file meanwhile.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What a file held when it was stamped. Two stamps say the same file when
// both are missing, or both hold the same bytes: the size and an XXH3-128
// digest of the content (changeDigest), so that a write within the same second (or the
// same tick of a coarse clock) is seen, and a file written again with the
// very same bytes has lost nothing and counts as unchanged. The time of the
// last change is kept to say when, not to decide.
struct FileStamp {
    bool exists = false;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    std::array<uint8_t, 16> digest{};
    // Which file it was and when its inode last changed: a file that still
    // shows all of these was not written since (see quickRefusal).
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t changedNs = 0;
    // The clock the kernel stamps files with was already past the file's
    // time of last change when the stamp was taken: any later write gives
    // another time, so a file that still shows this stamp's identity, size
    // and times still holds its bytes (trustedStamp). A stamp taken within
    // the tick of a write is not settled: a second write in that tick
    // leaves every time as it was.
    bool settled = false;
    bool sameContent(const FileStamp& other) const
    {
        return exists == other.exists && (!exists || (size == other.size && digest == other.digest));
    }
};

// The file as it is now; anything but a plain file that reads counts as
// missing (a folder in its place holds no data of ours).
FileStamp stampFile(const std::string& path);

enum class WriteRefusal {
    None,
    Changed, // no longer what this process read or wrote last
    Held,    // a kept journal names it
    Busy,    // another writer kept the folder's write lock past the wait
    NoLock,  // the folder's file system refuses the write lock
    BadLink, // a symbolic link whose end cannot be written: a loop of
             // links, a folder on the way missing, or no file at its end
    NotWritable, // this person may not write the file itself (see
                 // NotWritableBecause): a rename over it would take it over
};

// Why a person may not write a file (platform/write_plan.h decides): it is
// marked read-only for them, it belongs to another user and is not theirs
// to write, it lies on a drive mounted read-only, it takes bytes only at
// its end (append-only) or none at all (immutable), or, for a new file, its
// folder may not be written by them; or it could only be written in place
// and no copy of its old content can be kept first (no room in the kept
// copies' folder, or a file they may write but not read); or its folder
// may not be entered by them. A file they may only write into (another
// user's, or one whose group a file of theirs cannot have) may not be
// replaced or removed either, as setting it aside alone would.
enum class NotWritableBecause {
    None,
    ReadOnly,
    OtherUsers,
    ReadOnlyDrive,
    AppendOnly,
    Immutable,
    FolderNotWritable,
    NoRoomForCopy,
    NotReadable,
    FolderNotSearchable,
    OnlyInPlaceOwner,
    OnlyInPlaceGroup,
    SetIdBits, // a write into it would clear its set-user-ID or set-group-ID bit
};

// Stamps the file as it is now: from here on the process knows it so.
void guardFile(const std::string& path);
// Stamps it only when it is not guarded yet: a path taken on for the
// first time, without blessing changes made meanwhile to one known already.
void guardFileOnce(const std::string& path);
bool isGuarded(const std::string& path);
// Whether a kept journal holds it (setWriteHold), without reading the file.
bool isHeld(const std::string& path);
// A file whose loss takes nothing from anyone (the stock's copy, a
// catalog): once it is gone (deleted, its drive away, a folder in its
// place), a write makes it again rather than being refused, whatever its
// stamp says; and one stamped while it was not there (its drive away) is
// written over when it is back, as nothing of it was known. Any other
// guarded file gone is a change (another window's command may have taken
// it).
void writeAgainWhenGone(const std::string& path);
// Forgets every stamp (the window that took them is gone).
void unguardAllFiles();
// Decides which files a kept journal holds; empty: none.
void setWriteHold(std::function<bool(const std::string&)> held);

// Whether a guarded name that was a link when it was stamped or last
// written leads to another file now (pointed elsewhere, or made a file):
// `was` and `now` the two ends (linkedFile). Such a name is refused as a
// change by every check below, whatever either file holds: the window read
// the one and would write the other.
bool leadsElsewhere(const std::string& path, std::string* was, std::string* now);
// The one check every write over `path` passes.
WriteRefusal writeRefusal(const std::string& path);
// The same check with the file as the caller found it now (`now`, a stamp
// it took of the file's content), so that no file is read twice.
WriteRefusal writeRefusal(const std::string& path, const FileStamp& now);
// A command's question before it starts: a file whose identity, size and
// times all still match its stamp is taken as unchanged without reading it;
// any other is read and compared by content. The write itself asks
// writeRefusal under the lock, which always compares content.
WriteRefusal quickRefusal(const std::string& path);
// The stamp of a guarded path, when the file as it lies now (not through a
// link) still shows the stamp's device, inode, size and times and the
// stamp is settled: then it still holds what the stamp says, and need not
// be read. False for any other path.
bool trustedStamp(const std::string& path, FileStamp& stamp);
// Whether a stamp taken at `clockNs` (CLOCK_REALTIME_COARSE) of a file last
// changed at `modifiedNs` is settled. A time with no sub-second part may
// come from a file system that keeps whole or even seconds, so it must lie
// 2 s behind; else it must lie behind by the finest unit its digits could
// have been rounded to (a file system keeping 100 ns rounds to that).
bool settledStamp(int64_t modifiedNs, int64_t clockNs);

// The folder whose write lock the writers of guarded files take; empty:
// none. Set with the working folder.
void setWriteLockFolder(const std::string& folder);
const std::string& writeLockFolder();
// The folder's write lock (a lock on the folder itself), held for as long
// as the object lives: every writer of the folder's data files takes it
// around its check and its renames. A second writer waits a moment for the
// first to let go, then is refused (Busy); a file system that refuses locks (some network folders)
// refuses the write (NoLock). Taken again by the same process while held,
// it is the same lock. An empty folder takes no lock.
class WriteLock {
public:
    explicit WriteLock(const std::string& folder);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    WriteRefusal refusal() const { return m_refusal; }

private:
    std::string m_folder;
    WriteRefusal m_refusal = WriteRefusal::None;
    bool m_held = false;
};
// The write locks of every folder a write changes a file in, the working
// folder's among them, so that two working folders sharing a file (a stock
// file or a library in a shared folder) never both write it: taken in one
// order, by the folders' names with their links resolved, each once, so
// that two writers needing some of the same folders never wait for each
// other in a circle. A folder that is not there takes no lock (nothing is
// written there either). The first refusal is the refusal; locks taken
// before it are let go.
class WriteLocks {
public:
    explicit WriteLocks(const std::vector<std::string>& folders);
    WriteRefusal refusal() const { return m_refusal; }
    // The folder that refused, its links resolved, and the first place in
    // `folders` it was given at (-1: none refused).
    const std::string& refusedFolder() const { return m_refusedFolder; }
    int refusedIndex() const { return m_refusedIndex; }

private:
    std::vector<std::unique_ptr<WriteLock>> m_locks;
    WriteRefusal m_refusal = WriteRefusal::None;
    std::string m_refusedFolder;
    int m_refusedIndex = -1;
};
// The folders a guarded write of `file` locks: the working folder
// (writeLockFolder) and the file's own.
std::vector<std::string> writeLockFoldersFor(const std::string& file);
// How long a writer waits for another to let go.
void setWriteLockWait(int milliseconds);
// A seam for tests of a file system that keeps no locks: every lock taken
// from now on (a journal's own lock among them) is refused (NoLock) until
// switched off.
void refuseWriteLocks(bool refuse);
// The same for the locks of one folder only (a shared folder on a drive
// that keeps no locks, beside a working folder that does); empty: none.
void refuseWriteLocksIn(const std::string& folder);
// flock(2) as every lock of these files takes it, the seams above included:
// 0, or -1 with errno set (ENOLCK under a seam).
int lockFile(int fd, int operation);
// Whether the folder's file system refuses locks, asked without waiting and
// without keeping one: a lock another writer holds is no refusal. False for
// a folder that cannot be opened.
bool keepsNoLocks(const std::string& folder);

// What a write did: written, or not, and when the guard refused it, why
// and the file it concerned. Each writer hands it back to its caller, so
// that the command that asked says the refusal in its own one message.
struct WriteResult {
    bool written = false;
    WriteRefusal refusal = WriteRefusal::None;
    std::string path;
    // Busy and NoLock: the folder whose lock was refused (its links
    // resolved), which need not be the working folder: a stock file or its
    // copy may lie elsewhere.
    std::string folder;
    // BadLink: where the link leads (the path is the link itself); a
    // write through a link that failed: where it led.
    std::string linkEnd;
    // A write that failed (not refused): the system's errno, 0 when unknown.
    int error = 0;
    // NotWritable: why; `linkEnd` names the file when `path` is a link to it.
    NotWritableBecause because = NotWritableBecause::None;
    // A write in place that failed on the copy it keeps first (its new
    // content waiting, or the old one kept): the kept copies' folder it
    // could not be written in, whose drive may not be the file's.
    std::string keptFolder;
    // Written, but the access ACL of the file it replaced (or copies) could
    // not be given to it: its drive keeps none. The new file is no more open
    // than the old one (takeRightsOf); the person is to be told once
    // (platform::takeAclsNotKept gathers every such file).
    bool aclDropped = false;

    WriteResult() = default;
    explicit WriteResult(bool done) : written(done) {}
    static WriteResult refused(WriteRefusal why, const std::string& file, const std::string& lockFolder = {})
    {
        WriteResult result;
        result.refusal = why;
        result.path = file;
        result.folder = lockFolder;
        return result;
    }
    static WriteResult badLink(const std::string& link, const std::string& end)
    {
        WriteResult result = refused(WriteRefusal::BadLink, link);
        result.linkEnd = end;
        return result;
    }
    bool wasRefused() const { return refusal != WriteRefusal::None; }
    operator bool() const { return written; }
};

// This process put `content` (a stamp taken of the complete temporary, or
// of the bytes written into it) in place of `path`: a guarded path keeps it
// as its stamp, with the identity and times the file has now.
void noteWritten(const std::string& path, const FileStamp& content);

} // namespace platform
