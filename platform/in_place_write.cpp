#include "platform/in_place_write.h"

#include "platform/cut_write.h"
#include "platform/digest.h"
#include "platform/file_batch_kept.h"
#include "platform/files.h"
#include "platform/kept_names.h"
#include "platform/kept_record.h"
#include "platform/own_folders.h"
#include "platform/write_steps.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The machine's run this process lives in: the same all its life.
const std::string& currentMachineRun()
{
    static const std::string run = machineRunId();
    return run;
}

bool makeKeptFolder(const std::string& folder)
{
    const int error = makeOwnPrivateFolder(folder);
    errno = error;
    return error == 0;
}

// The records this process holds locked, by stem: the writes under way.
std::map<std::string, int>& heldRecords()
{
    static std::map<std::string, int> held;
    return held;
}

// The record of `stem` opened, made when `make`, and locked by this
// process: -1 when it cannot be, or when another holds it. A record made
// and then removed by a start before the lock was taken (the start took it
// for a dead writer's) is not the one the name gives: -1 with EAGAIN.
int lockRecord(const std::string& stem, bool make)
{
    const std::string path = keptRecordOf(stem);
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | (make ? O_CREAT | O_EXCL : 0), 0600);
    if (fd < 0)
        return -1;
    struct stat opened;
    struct stat named;
    if (::flock(fd, make ? LOCK_EX : LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &opened) != 0 || opened.st_nlink == 0 ||
        ::lstat(path.c_str(), &named) != 0 || named.st_ino != opened.st_ino || named.st_dev != opened.st_dev ||
        !S_ISREG(opened.st_mode) || !ownAndPrivate(opened)) {
        ::close(fd);
        errno = EAGAIN;
        return -1;
    }
    return fd;
}

// Stems held whose write never began (a writer asked for a name and left
// it unused): their empty records go, so that no lock is held for nothing.
void dropUnusedStems()
{
    auto& held = heldRecords();
    for (auto it = held.begin(); it != held.end();) {
        struct stat st;
        if (::fstat(it->second, &st) == 0 && st.st_size == 0 && ::lstat(keptNewOf(it->first).c_str(), &st) != 0 &&
            ::lstat(keptOldOf(it->first).c_str(), &st) != 0) {
            ::unlink(keptRecordOf(it->first).c_str());
            ::close(it->second);
            it = held.erase(it);
        } else {
            ++it;
        }
    }
}

bool writeAllTo(int fd, std::string_view bytes, off_t at)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A new private file holding `bytes`, synced. 0 or the errno.
int writeNewFile(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = 0;
    if (!writeAllTo(fd, bytes, 0) || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(path.c_str());
    return error;
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Digested as the guard digests a file it reads, by its streaming state:
// the same digest, and over a large content at fewer instructions than the
// one call.
KeptContent stampOfBytes(std::string_view bytes)
{
    KeptContent stamp;
    stamp.exists = true;
    stamp.size = static_cast<int64_t>(bytes.size());
    ChangeDigest digest;
    digest.add(bytes);
    stamp.digest = digest.finish();
    return stamp;
}

// A file's bytes, read once into a buffer of the size its fstat gives:
// never zeroed first, never grown block by block.
class FileBytes {
public:
    std::string_view view() const { return std::string_view(m_data.get(), m_size); }
    // From an open file whose size is `size` (more, where it grew
    // meanwhile); false when it does not read.
    bool readFrom(int fd, size_t size)
    {
        size_t capacity = size + 1; // one more: a file that grew is seen to
        m_data.reset(new char[capacity]);
        m_size = 0;
        for (;;) {
            if (m_size == capacity) {
                std::unique_ptr<char[]> more(new char[capacity * 2]);
                std::copy(m_data.get(), m_data.get() + m_size, more.get());
                m_data = std::move(more);
                capacity *= 2;
            }
            const ssize_t n = ::pread(fd, m_data.get() + m_size, capacity - m_size, static_cast<off_t>(m_size));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            if (n == 0)
                return true;
            m_size += static_cast<size_t>(n);
        }
    }

private:
    std::unique_ptr<char[]> m_data;
    size_t m_size = 0;
};

// The bytes of a plain file opened (and closed); false when it does not read.
bool readOpened(int fd, FileBytes& bytes, struct stat* st = nullptr)
{
    if (fd < 0)
        return false;
    struct stat own;
    struct stat& info = st ? *st : own;
    const bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && bytes.readFrom(fd, static_cast<size_t>(info.st_size));
    ::close(fd);
    return read;
}

bool readAt(int folder, const std::string& name, FileBytes& bytes)
{
    return readOpened(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC), bytes);
}

// Opens `path` (in full) with no link followed at any step of it: each
// folder from the root down, then the file itself. -1 with errno (ELOOP or
// ENOTDIR where a link lies on the way).
int openWithoutLinks(const std::string& path, int flags)
{
    if (path.size() < 2 || path.front() != '/' || path.back() == '/') {
        errno = EINVAL;
        return -1;
    }
    int folder = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    size_t at = 1;
    while (folder >= 0) {
        const size_t slash = path.find('/', at);
        const std::string part = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        int next = -1;
        if (part.empty() || part == "." || part == "..")
            errno = EINVAL;
        else if (slash == std::string::npos)
            next = ::openat(folder, part.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        else
            next = ::openat(folder, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        ::close(folder);
        errno = error;
        if (next < 0 || slash == std::string::npos)
            return next;
        folder = next;
        at = slash + 1;
    }
    return -1;
}

// Stamps a record with the time now: its writer's next step into the file
// begins (cut_write.h). A kill needs no sync of it; a power cut that loses
// it is judged by the machine's start.
void stampRecord(int record)
{
    if (record >= 0)
        ::futimens(record, nullptr);
}

// Writes `bytes` into an open file from its first byte and cuts it to their
// length, synced, then closes it. In two steps split where a kill can cut a
// write (cut_write.h): the test seam may end the process between them, as a
// kill in the middle of the write would. The record `record` (held open by
// the caller; -1 none) is stamped before and after each step: a kill leaves
// the file's change time at most the step's own time past the stamp.
int writeIntoOpened(int fd, std::string_view bytes, int record)
{
    const size_t step = writeStepAt(bytes.size());
    int error = 0;
    stampRecord(record);
    if (!writeAllTo(fd, bytes.substr(0, step), 0))
        error = errno;
    stampRecord(record);
    if (error == 0)
        batch::stepDone();
    if (error == 0) {
        if (!writeAllTo(fd, bytes.substr(step), static_cast<off_t>(step)) ||
            ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
            error = errno;
        // After the last change of the file: a kill in its sync leaves
        // the file no newer than this stamp.
        stampRecord(record);
        if (error == 0 && ::fsync(fd) != 0)
            error = errno;
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// Into the file a record names, only where `path` still gives that same
// file (device and inode, where the record knows them); reached without a
// link at any step (`walk`), else without one as its last step. The record
// file `recordFd` stamped before each step.
int writeIntoSameFile(const std::string& path, bool walk, const KeptRecord& record, std::string_view bytes,
                      int recordFd = -1)
{
    const int fd = walk ? openWithoutLinks(path, O_WRONLY)
                        : ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st;
    int error = 0;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        error = EINVAL;
    else if (record.identified && (st.st_dev != record.device || st.st_ino != record.inode))
        error = ESTALE;
    if (error != 0) {
        ::close(fd);
        return error;
    }
    return writeIntoOpened(fd, bytes, recordFd);
}

// Says in the record, open as `fd`, that the old content goes back into
// the file from now on (the shape only that leaves, cut_write.h), synced
// before the file is touched. 0, or the errno.
int markGoingBack(int fd, KeptRecord& record)
{
    if (record.wentBack && record.stamped())
        return 0;
    record.wentBack = true;
    record.version = 4;
    const std::string text = keptRecordText(record);
    if (!writeAllTo(fd, text, 0) || ::ftruncate(fd, static_cast<off_t>(text.size())) != 0 || ::fsync(fd) != 0)
        return errno != 0 ? errno : EIO;
    return 0;
}

// How the file a record names stands against the write it records.
enum class FileNow { Before, After, CutShort, Changed, Unreachable };

// A stem's kept contents, read only where the file is neither of them
// whole, each checked against its record only when it is needed.
struct KeptContents {
    FileBytes older;
    FileBytes newer;
    bool oldRead = false;
    bool newRead = false;
    bool oldKept = false; // "<stem>.old" holds what the record says it held
    bool newKept = false; // and "<stem>.new" what it was to hold
    // Each content's digest checked against its record.
    void check(const KeptRecord& record)
    {
        oldKept = oldRead && stampOfBytes(older.view()) == record.before;
        newKept = newRead && stampOfBytes(newer.view()) == record.after;
    }
};

void readKept(int folder, const std::string& name, KeptContents& kept)
{
    kept.oldRead = readAt(folder, name + ".old", kept.older);
    kept.newRead = readAt(folder, name + ".new", kept.newer);
}

// The record's own times: when its writer last stamped it.
struct RecordTime {
    bool known = false;
    FileTime stamped;
};

// Whether the file, as `st` gives it, was saved by someone after the
// record's writer stopped: by its change time against the record's stamp,
// or after a restart against the machine's start. A record of an earlier
// version says no time: only its bytes tell.
bool savedSince(const KeptRecord& record, const RecordTime& time, const struct stat& st)
{
    if (!record.stamped() || !time.known)
        return false;
    const bool restarted = !record.machineRun.empty() && record.machineRun != currentMachineRun();
    static const long long tick = fileClockTickNs();
    return savedAfterWriter(FileTime{st.st_ctim.tv_sec, st.st_ctim.tv_nsec}, time.stamped, restarted,
                            machineStartTime(), tick);
}

// The file as the record names it, reached without a link, read once. A
// change after the writer stopped (its time, or another file at its name)
// is a later save whatever the bytes, unless the file holds the write's
// new content whole (`later` says so then). Its own digest decides where it
// holds either content whole; only otherwise are the kept contents read
// (into `kept`), to tell a cut write of them (cut_write.h) from a later
// save, and digested only once the bytes have told: the old content of a
// cut write, which goes back; both of a later save, to be named. A record of the
// first version names no device and inode: the file it names is judged as
// it lies there.
FileNow fileNow(const KeptRecord& record, const RecordTime& time, int folder, const std::string& name,
                KeptContents& kept, bool* later = nullptr)
{
    FileBytes now;
    struct stat st;
    if (!readOpened(openWithoutLinks(record.target, O_RDONLY), now, &st))
        return FileNow::Unreachable;
    const bool otherFile = record.identified && (st.st_dev != record.device || st.st_ino != record.inode);
    const bool since = otherFile || savedSince(record, time, st);
    if (later)
        *later = since;
    const auto size = static_cast<int64_t>(now.view().size());
    if (size == record.after.size || size == record.before.size) {
        const KeptContent stamp = stampOfBytes(now.view());
        if (stamp == record.after)
            return FileNow::After;
        if (stamp == record.before && !since)
            return FileNow::Before;
    }
    readKept(folder, name, kept);
    if (since || !kept.oldRead || !kept.newRead) {
        kept.check(record);
        return FileNow::Changed;
    }
    // Within the machine's run the write began in, only a kill stopped it;
    // a record that does not say which run (an earlier version's) may have
    // seen a power cut too.
    const bool machineStopped = record.machineRun.empty() || record.machineRun != currentMachineRun();
    const bool cut =
        cutShortWrite(now.view(), kept.older.view(), kept.newer.view(), machineStopped, record.wentBack);
    // A cut write: only the old content, which goes back, is digested
    // (the new one lies in the same private folder, and the file's bytes
    // agree with it where the cut says). Anything else names both, each
    // only as its record says.
    if (cut) {
        kept.oldKept = stampOfBytes(kept.older.view()) == record.before;
        if (kept.oldKept)
            return FileNow::CutShort;
    }
    kept.check(record);
    return FileNow::Changed;
}

// A record of the person's own, as its file lies: a plain file with one
// name, theirs, that no one else may write.
bool ownRecord(const struct stat& st)
{
    return S_ISREG(st.st_mode) && ownAndPrivate(st) && st.st_nlink == 1 && st.st_size <= kMaxKeptRecordBytes;
}

// The record of `stem` (a name in the kept copies' folder), read from the
// person's own folder, which is left open in `folder` for the caller to
// close, with the record's times; the record itself left open in
// `recordFd` (for reading and writing) where it is given: false (each
// closed) when the record does not read or is not theirs.
bool readOwnRecord(const std::string& stem, KeptRecord& record, int& folder, RecordTime& time,
                   int* recordFd = nullptr)
{
    folder = openOwnPrivateFolder(extractFilePath(stem).substr(0, extractFilePath(stem).size() - 1));
    if (folder < 0)
        return false;
    const int fd = ::openat(folder, (extractFileName(stem) + ".record").c_str(),
                            (recordFd ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    FileBytes text;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && ownRecord(st) && text.readFrom(fd, static_cast<size_t>(st.st_size)) &&
        parseKeptRecord(text.view(), record)) {
        time.known = true;
        time.stamped = FileTime{st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
        if (recordFd)
            *recordFd = fd;
        else
            ::close(fd);
        return true;
    }
    if (fd >= 0)
        ::close(fd);
    ::close(folder);
    folder = -1;
    return false;
}

} // namespace

bool canKeepCopies()
{
    const std::string folder = keptCopiesFolder();
    return makeKeptFolder(folder) && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string newKeptStem()
{
    const std::string folder = keptCopiesFolder();
    if (!makeKeptFolder(folder))
        return std::string();
    dropUnusedStems();
    std::random_device device;
    for (int attempt = 0; attempt < 8; ++attempt) {
        char random[17];
        std::snprintf(random, sizeof random, "%08x%08x", static_cast<unsigned>(device()),
                      static_cast<unsigned>(device()));
        const std::string stem = joinPath(folder, std::to_string(::getpid()) + "-" + random);
        struct stat st;
        if (::lstat(keptNewOf(stem).c_str(), &st) == 0 || ::lstat(keptOldOf(stem).c_str(), &st) == 0 ||
            ::lstat((stem + ".told").c_str(), &st) == 0)
            continue;
        const int fd = lockRecord(stem, true);
        if (fd >= 0) {
            heldRecords()[stem] = fd;
            return stem;
        }
        if (errno != EEXIST && errno != EAGAIN)
            return std::string();
    }
    return std::string();
}

void releaseKeptStem(const std::string& stem)
{
    auto& held = heldRecords();
    if (const auto it = held.find(stem); it != held.end()) {
        ::close(it->second);
        held.erase(it);
    }
}


int keepOldContent(const std::string& stem, KeptRecord& record)
{
    // Read through the one open file whose device and inode the record
    // keeps: what is kept is what that file held.
    FileBytes old;
    struct stat st;
    errno = 0;
    if (!readOpened(::open(record.target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC), old, &st))
        return errno != 0 ? errno : EIO;
    record.before = stampOfBytes(old.view());
    record.identified = true;
    record.device = st.st_dev;
    record.inode = st.st_ino;
    record.machineRun = currentMachineRun();
    if (const std::string resolved = resolvedPath(record.target); !resolved.empty())
        record.target = resolved;
    if (const int error = writeNewFile(keptOldOf(stem), old.view()); error != 0)
        return error;
    batch::stepDone();
    // Into the record this process holds locked since the stem was made
    // (made and locked now where it was let go).
    auto& held = heldRecords();
    if (held.find(stem) == held.end()) {
        int fd = lockRecord(stem, true);
        if (fd < 0 && errno == EEXIST)
            fd = lockRecord(stem, false);
        if (fd < 0) {
            const int error = errno;
            ::unlink(keptOldOf(stem).c_str());
            return error;
        }
        held[stem] = fd;
    }
    const int fd = held[stem];
    const std::string text = keptRecordText(record);
    if (!writeAllTo(fd, text, 0) || ::ftruncate(fd, static_cast<off_t>(text.size())) != 0 || ::fsync(fd) != 0) {
        const int error = errno;
        ::ftruncate(fd, 0);
        ::unlink(keptOldOf(stem).c_str());
        return error;
    }
    syncFolder(extractFilePath(stem));
    batch::stepDone();
    return 0;
}

int writeIntoFile(const std::string& target, std::string_view bytes)
{
    // For writing only, neither made nor emptied: a file that is gone is
    // not made again here, and one that is not a plain file is left alone.
    return writeIntoSameFile(target, false, KeptRecord(), bytes);
}

int writeIntoFileFrom(const std::string& target, const std::string& from)
{
    std::string bytes;
    if (!readFile(from, bytes))
        return errno != 0 ? errno : EIO;
    return writeIntoFile(target, bytes);
}

int copyToNewFile(const std::string& from, const std::string& to, const std::string& rightsOf)
{
    std::string bytes;
    if (!readFile(from, bytes))
        return errno != 0 ? errno : EIO;
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = 0;
    if (!writeAllTo(fd, bytes, 0))
        error = errno;
    if (error == 0 && !rightsOf.empty())
        takeRightsOf(fd, rightsOf, 0666, true);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(to.c_str());
    return error;
}

void dropKept(const std::string& stem)
{
    ::unlink(keptRecordOf(stem).c_str());
    ::unlink(keptOldOf(stem).c_str());
    ::unlink(keptNewOf(stem).c_str());
    releaseKeptStem(stem);
}

int writeInPlace(const std::string& target, std::string_view bytes, const std::string& given, bool* atCopy)
{
    // Until the old content lies kept, a failure is the kept folder's.
    if (atCopy)
        *atCopy = true;
    // The new content kept too, so that a start can tell this write's own
    // bytes from a later save's.
    struct stat st;
    const bool prepared = !given.empty() && heldRecords().count(given) != 0 &&
                          ::lstat(keptNewOf(given).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    // A temporary given but not prepared here is not this write's: it goes,
    // as the caller leaves it to this write.
    if (!given.empty() && !prepared)
        ::unlink(keptNewOf(given).c_str());
    const std::string stem = prepared ? given : newKeptStem();
    if (stem.empty())
        return errno != 0 ? errno : EACCES;
    if (!prepared)
        if (const int error = writeNewFile(keptNewOf(stem), bytes); error != 0) {
            dropKept(stem);
            return error;
        }
    KeptRecord record;
    record.target = target;
    record.after = stampOfBytes(bytes);
    if (const int error = keepOldContent(stem, record); error != 0) {
        dropKept(stem);
        return error;
    }
    if (atCopy)
        *atCopy = false;
    const int recordFd = heldRecords()[stem];
    if (const int error = writeIntoSameFile(target, false, record, bytes, recordFd); error != 0) {
        // The old content back, from the copy: the file as it was. Should
        // that fail too, the record stays and the next start puts it back
        // (the lock let go: a start of this same process may).
        std::string old;
        if (readFile(keptOldOf(stem), old) && markGoingBack(recordFd, record) == 0 &&
            writeIntoSameFile(target, false, record, old, recordFd) == 0)
            dropKept(stem);
        else
            releaseKeptStem(stem);
        return error;
    }
    batch::stepDone();
    dropKept(stem);
    batch::stepDone();
    return 0;
}

KeptWrite keptWriteNow(const std::string& stem)
{
    KeptRecord record;
    RecordTime time;
    int folder = -1;
    if (!readOwnRecord(stem, record, folder, time))
        return KeptWrite::NoRecord;
    KeptContents kept;
    bool later = false;
    const FileNow now = fileNow(record, time, folder, extractFileName(stem), kept, &later);
    ::close(folder);
    switch (now) {
    case FileNow::Before:
        return KeptWrite::Before;
    case FileNow::After:
        return later ? KeptWrite::SavedSince : KeptWrite::After;
    case FileNow::CutShort:
        return KeptWrite::CutShort;
    case FileNow::Unreachable:
        return KeptWrite::Unreachable;
    case FileNow::Changed:
        break;
    }
    return KeptWrite::SavedSince;
}

int writeIntoRecordedFile(const std::string& stem, const std::string& target, const std::string& from, bool back)
{
    KeptRecord record;
    RecordTime time;
    int folder = -1;
    int fd = -1;
    if (!readOwnRecord(stem, record, folder, time, &fd))
        return ENOENT;
    ::close(folder);
    std::string bytes;
    int error = 0;
    if (!readFile(from, bytes))
        error = errno != 0 ? errno : EIO;
    else if (back)
        error = markGoingBack(fd, record);
    // A record of the first version knows no device and inode: the file as
    // the journal names it, its links resolved now.
    if (error == 0)
        error = writeIntoSameFile(record.identified ? record.target : resolvedPath(target), true, record, bytes, fd);
    ::close(fd);
    return error;
}

namespace {

// The files of a stem that goes: the record first, so that a record always
// has its copy.
void dropAt(int folder, const std::string& name)
{
    for (const char* kind : {".record", ".old", ".new"})
        ::unlinkat(folder, (name + kind).c_str(), 0);
}

bool presentAt(int folder, const std::string& name)
{
    struct stat st;
    return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// A record read whole, its writer dead: acted on as its file now stands.
// A journal its batch's start set aside, and that names the stem's files,
// has handed them to the person with its words: the file is still put
// back where the write was cut short, but no file of the stem is removed
// or renamed, and nothing else is said of it.
void restoreRecorded(int folder, const std::string& path, const std::string& name, KeptRecord& record,
                     const RecordTime& time, int recordFd, InterruptedWrites& found)
{
    const std::string copy = joinPath(path, name + ".old");
    const bool handedOver = !record.journal.empty() && stemsNamedByJournals({record.journal}, true).names(name);
    KeptContents kept;
    switch (fileNow(record, time, folder, name, kept)) {
    case FileNow::Before:
    case FileNow::After:
        // Written whole, or never touched: nothing to say.
        if (!handedOver)
            dropAt(folder, name);
        return;
    case FileNow::Unreachable:
        // The record stays for a later start, as it lies.
        if (!handedOver)
            found.kept.push_back(record.target + ": " +
                                 (presentAt(folder, name + ".old") ? copy : joinPath(path, name + ".record")));
        return;
    case FileNow::CutShort:
        // The record says first that the old content goes back, so that a
        // kill inside this write is put right by the next start too.
        if (markGoingBack(recordFd, record) == 0 &&
            writeIntoSameFile(record.target, true, record, kept.older.view(), recordFd) == 0) {
            found.putBack.push_back(record.target);
            if (!handedOver)
                dropAt(folder, name);
        } else if (!handedOver) {
            found.kept.push_back(record.target + ": " + copy);
        }
        return;
    case FileNow::Changed:
        // Saved since: the file is someone's later work, the copies the
        // person's: what it held before, and where it holds the person's
        // whole save, that save. Told once (the record becomes ".told");
        // the copies stay.
        // A kept old content that does not read as the record says is no
        // earlier content: the file is named alone.
        if (handedOver)
            return;
        found.changed.push_back(record.target + (kept.oldKept ? ": " + copy : std::string()));
        if (kept.newKept)
            found.ownSaves.push_back(record.target + ": " + joinPath(path, name + ".new"));
        ::renameat(folder, (name + ".record").c_str(), folder, (name + ".told").c_str());
        return;
    }
}

// One record, locked by this start: acted on as it reads.
void restoreRecord(int folder, const std::string& path, const std::string& name, std::string_view text,
                   const RecordTime& time, int recordFd, InterruptedWrites& found)
{
    KeptRecord record;
    if (!parseKeptRecord(text, record)) {
        // Never finished: its writer had not touched the file yet.
        if (unfinishedKeptRecord(text)) {
            dropAt(folder, name);
            return;
        }
        // Named as it lies once the start is done: its copy, else the
        // record under its told name (or its own, where that rename fails).
        const bool told = ::renameat(folder, (name + ".record").c_str(), folder, (name + ".told").c_str()) == 0;
        found.kept.push_back(joinPath(path, name + (presentAt(folder, name + ".old") ? ".old" : told ? ".told" : ".record")));
        return;
    }
    // A batch's write is its journal's while that journal lies where it
    // was written: finished or put back with its other files by the start
    // of its folder, or held whole while no start acts on it. Its folder
    // away (a drive not there), it waits too. A journal set aside finishes
    // nothing: the record acts.
    if (!record.journal.empty() &&
        (!folderExists(extractFilePath(record.journal)) || journalHoldsRecord(record.journal, record.batchId)))
        return;
    restoreRecorded(folder, path, name, record, time, recordFd, found);
}

} // namespace

InterruptedWrites restoreInterruptedWrites()
{
    InterruptedWrites found;
    const std::string path = keptCopiesFolder();
    // Only the person's own folder, and in it only their own records: a
    // folder or record anyone else made or may write could name any file.
    const int folder = openOwnPrivateFolder(path);
    if (folder < 0) {
        if (errno != ENOENT)
            found.notOwn = path;
        return found;
    }
    for (const std::string& file : listFiles(path)) {
        const size_t dot = file.rfind('.');
        const std::string name = file.substr(0, dot);
        if (dot == std::string::npos || !keptStemName(name) || file.substr(dot) != ".record")
            continue;
        struct stat st;
        if (::fstatat(folder, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // For writing too where it may be: a put-back says so in it first.
        int fd = ownRecord(st) ? ::openat(folder, file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1;
        if (fd < 0 && errno == EACCES && ownRecord(st))
            fd = ::openat(folder, file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 || ::fstat(fd, &st) != 0 || !ownRecord(st)) {
            found.notOwn = path;
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        // A writer holds its record locked while it writes: one that holds
        // no lock is gone, whatever process now has its id. The lock stays
        // this start's while it acts, so that no writer takes the stem.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        FileBytes text;
        const RecordTime time{true, FileTime{st.st_mtim.tv_sec, st.st_mtim.tv_nsec}};
        if (text.readFrom(fd, static_cast<size_t>(st.st_size)))
            restoreRecord(folder, path, name, text.view(), time, fd, found);
        ::close(fd);
    }
    ::close(folder);
    return found;
}

void removeKeptLeftovers(const std::vector<std::string>& journals)
{
    const std::string path = keptCopiesFolder();
    const int folder = openOwnPrivateFolder(path);
    if (folder < 0)
        return;
    const std::vector<std::string> names = listFiles(path);
    // Every journal that may name kept files: those given, those the
    // records name, and each one set aside beside them.
    std::vector<std::string> journalPaths = journals;
    for (const std::string& file : names) {
        const size_t dot = file.rfind('.');
        const std::string kind = dot == std::string::npos ? std::string() : file.substr(dot);
        KeptRecord record;
        FileBytes text;
        struct stat st;
        // Read only as the person's own record, no larger than one.
        if ((kind == ".record" || kind == ".told") && keptStemName(file.substr(0, dot)) &&
            ::fstatat(folder, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && ownRecord(st) &&
            readOpened(::openat(folder, file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC), text, &st) &&
            ownRecord(st) && parseKeptRecord(text.view(), record) && !record.journal.empty() &&
            std::find(journalPaths.begin(), journalPaths.end(), record.journal) == journalPaths.end())
            journalPaths.push_back(record.journal);
    }
    const StemsNamed named = stemsNamedByJournals(journalPaths);
    // What a dead writer left without a record: a temporary, a copy whose
    // record is gone. A live writer's stem always has its record, and a
    // stem told of its ".told".
    for (const std::string& file : names) {
        const size_t dot = file.rfind('.');
        const std::string name = file.substr(0, dot);
        const std::string kind = dot == std::string::npos ? std::string() : file.substr(dot);
        struct stat st;
        if (!keptStemName(name) || (kind != ".new" && kind != ".old") || presentAt(folder, name + ".record") ||
            presentAt(folder, name + ".told") || ::fstatat(folder, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            st.st_uid != ::geteuid() || named.names(name))
            continue;
        ::unlinkat(folder, file.c_str(), 0);
    }
    ::close(folder);
}

} // namespace platform
