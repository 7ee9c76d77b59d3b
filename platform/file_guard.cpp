#include "platform/file_guard.h"

#include "platform/digest.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

std::map<std::string, FileStamp>& stamps()
{
    static std::map<std::string, FileStamp> table;
    return table;
}

// Where each guarded name that is a link led when it was stamped
// (linkedFile): the file the window read through it. A link that leads
// elsewhere now is no longer that file, whatever the file it leads to
// holds. (A plain file replaced by a link is compared by what it holds: the
// person who moved the file away and linked it in its place keeps it.)
std::map<std::string, std::string>& ends()
{
    static std::map<std::string, std::string> table;
    return table;
}

std::set<std::string>& madeAgainWhenGone()
{
    static std::set<std::string> paths;
    return paths;
}

std::function<bool(const std::string&)>& hold()
{
    static std::function<bool(const std::string&)> held;
    return held;
}

std::string& lockFolder()
{
    static std::string folder;
    return folder;
}

int g_lockWaitMs = 3000;
bool g_refuseLocks = false;

// refuseWriteLocksIn: the folder whose locks are refused, as a file.
struct RefusedFolder {
    bool set = false;
    dev_t device = 0;
    ino_t inode = 0;
};
RefusedFolder g_refusedFolder;

// The locks this process holds: one open lock file per folder, counted, as
// a second open of the same file would wait for the first.
struct HeldLock {
    int fd = -1;
    int count = 0;
};
std::map<std::string, HeldLock>& heldLocks()
{
    static std::map<std::string, HeldLock> held;
    return held;
}

int64_t nanoseconds(const struct timespec& t)
{
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// One name for one file however the path is spelled ("a//b", "a/./b").
std::string keyOf(const std::string& path)
{
    return std::filesystem::path(path).lexically_normal().string();
}

void keepEnd(const std::string& path)
{
    const LinkedFile end = linkedFile(path);
    if (end.linked)
        ends()[keyOf(path)] = end.path;
    else
        ends().erase(keyOf(path));
}

// One name for one folder however it is reached: links resolved where it
// is there, so that two working folders reaching one shared folder by
// other names take the same lock, in the same place of the order.
std::string folderKey(const std::string& folder)
{
    if (char* real = ::realpath(folder.c_str(), nullptr)) {
        std::string key = withTrailingSeparator(real);
        std::free(real);
        return key;
    }
    return keyOf(withTrailingSeparator(folder));
}

} // namespace

int64_t coarseClockNs()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return nanoseconds(now);
}

bool settledStamp(int64_t modifiedNs, int64_t clockNs)
{
    constexpr int64_t second = 1000000000;
    const int64_t fraction = ((modifiedNs % second) + second) % second;
    int64_t unit = 2 * second;
    if (fraction != 0)
        for (unit = 1; fraction % (unit * 10) == 0;)
            unit *= 10;
    return clockNs >= modifiedNs + unit;
}

FileStamp stampFile(const std::string& path)
{
    FileStamp stamp;
    if (path.empty())
        return stamp;
    // The times, the clock and the bytes from one open file: what is read
    // is the file the times belong to. A pipe never waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return stamp;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return stamp;
    }
    // Read before the bytes: a write after this moment gives a later time
    // than the one seen, if the clock is already past that one.
    const int64_t clock = coarseClockNs();
    ChangeDigest digest;
    int64_t size = 0;
    const bool read = readBlocks(fd, [&digest](std::string_view bytes) { digest.add(bytes); }, size);
    ::close(fd);
    if (!read)
        return stamp;
    stamp.exists = true;
    stamp.size = size;
    stamp.modifiedNs = nanoseconds(st.st_mtim);
    stamp.changedNs = nanoseconds(st.st_ctim);
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.digest = digest.finish();
    // A file that grew or shrank while it was read shows other times now.
    stamp.settled = size == st.st_size && settledStamp(stamp.modifiedNs, clock) &&
                    settledStamp(stamp.changedNs, clock);
    return stamp;
}

void guardFile(const std::string& path)
{
    if (path.empty())
        return;
    keepEnd(path);
    stamps()[keyOf(path)] = stampFile(path);
}

void guardFileOnce(const std::string& path)
{
    if (!path.empty() && !isGuarded(path))
        guardFile(path);
}

bool isGuarded(const std::string& path)
{
    return !path.empty() && stamps().count(keyOf(path)) > 0;
}

bool isHeld(const std::string& path)
{
    return !path.empty() && hold() && hold()(path);
}

void writeAgainWhenGone(const std::string& path)
{
    if (!path.empty())
        madeAgainWhenGone().insert(keyOf(path));
}

void unguardAllFiles()
{
    stamps().clear();
    ends().clear();
    madeAgainWhenGone().clear();
}

void setWriteHold(std::function<bool(const std::string&)> held)
{
    hold() = std::move(held);
}

namespace {

// The stamp a write of the file must find there. Null where the answer
// needs no reading of the file (no path, a held file, a file never
// stamped); that answer is then in `early`.
// Such a file gone loses nothing by a write; nor does one this process has
// never seen there (its drive away when it was stamped, say): nothing of
// it was ever known that the write could undo.
bool lossless(const std::string& path, const FileStamp& known, const FileStamp& now)
{
    return (!now.exists || !known.exists) && madeAgainWhenGone().count(keyOf(path)) > 0;
}

const FileStamp* stampToFind(const std::string& path, WriteRefusal& early)
{
    early = WriteRefusal::None;
    if (path.empty())
        return nullptr;
    if (hold() && hold()(path)) {
        early = WriteRefusal::Held;
        return nullptr;
    }
    const auto known = stamps().find(keyOf(path));
    if (known == stamps().end())
        return nullptr;
    // A link that leads nowhere a file can be written is the writer's to
    // refuse, naming where it leads; one whose new end is not there, for a
    // file whose loss takes nothing, loses nothing there either.
    if (leadsElsewhere(path, nullptr, nullptr) && linkedFile(path).writable &&
        !(madeAgainWhenGone().count(keyOf(path)) > 0 && !stampFile(path).exists)) {
        early = WriteRefusal::Changed;
        return nullptr;
    }
    return &known->second;
}

} // namespace

bool leadsElsewhere(const std::string& path, std::string* was, std::string* now)
{
    const auto known = ends().find(keyOf(path));
    if (path.empty() || known == ends().end())
        return false;
    const std::string end = linkedFile(path).path;
    if (end == known->second)
        return false;
    if (was)
        *was = known->second;
    if (now)
        *now = end;
    return true;
}

WriteRefusal writeRefusal(const std::string& path)
{
    WriteRefusal early;
    const FileStamp* known = stampToFind(path, early);
    if (!known)
        return early;
    const FileStamp now = stampFile(path);
    return now.sameContent(*known) || lossless(path, *known, now) ? WriteRefusal::None : WriteRefusal::Changed;
}

WriteRefusal writeRefusal(const std::string& path, const FileStamp& now)
{
    WriteRefusal early;
    const FileStamp* known = stampToFind(path, early);
    if (!known)
        return early;
    return now.sameContent(*known) || lossless(path, *known, now) ? WriteRefusal::None : WriteRefusal::Changed;
}

WriteRefusal quickRefusal(const std::string& path)
{
    WriteRefusal early;
    const FileStamp* known = stampToFind(path, early);
    if (!known)
        return early;
    const FileStamp& stamp = *known;
    struct stat st;
    const bool there = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (!there && !stamp.exists)
        return WriteRefusal::None;
    // Written by anyone, by any route, the inode's change time moves; a
    // rename brings another inode. Only a stamp taken of a read file has
    // them to compare.
    if (there && stamp.exists && stamp.inode != 0 && st.st_dev == stamp.device && st.st_ino == stamp.inode &&
        st.st_size == stamp.size && nanoseconds(st.st_mtim) == stamp.modifiedNs &&
        nanoseconds(st.st_ctim) == stamp.changedNs)
        return WriteRefusal::None;
    const FileStamp now = stampFile(path);
    return now.sameContent(stamp) || lossless(path, stamp, now) ? WriteRefusal::None : WriteRefusal::Changed;
}

bool trustedStamp(const std::string& path, FileStamp& stamp)
{
    const auto known = stamps().find(keyOf(path));
    if (path.empty() || known == stamps().end())
        return false;
    const FileStamp& s = known->second;
    struct stat st;
    if (!s.exists || !s.settled || s.inode == 0 || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_dev != s.device || st.st_ino != s.inode || st.st_size != s.size ||
        nanoseconds(st.st_mtim) != s.modifiedNs || nanoseconds(st.st_ctim) != s.changedNs)
        return false;
    stamp = s;
    return true;
}

void setWriteLockFolder(const std::string& folder)
{
    lockFolder() = folder;
}

const std::string& writeLockFolder()
{
    return lockFolder();
}

void refuseWriteLocks(bool refuse)
{
    g_refuseLocks = refuse;
}

void refuseWriteLocksIn(const std::string& folder)
{
    struct stat st;
    g_refusedFolder = RefusedFolder();
    if (!folder.empty() && ::stat(folder.c_str(), &st) == 0)
        g_refusedFolder = RefusedFolder{true, st.st_dev, st.st_ino};
}

int lockFile(int fd, int operation)
{
    struct stat st;
    if (g_refuseLocks || (g_refusedFolder.set && ::fstat(fd, &st) == 0 && st.st_dev == g_refusedFolder.device &&
                          st.st_ino == g_refusedFolder.inode)) {
        errno = ENOLCK;
        return -1;
    }
    return ::flock(fd, operation);
}

bool keepsNoLocks(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Shared and not waited for: a writer's lock held now only makes it
    // wait, which a file system without locks never does.
    const bool refused = lockFile(fd, LOCK_SH | LOCK_NB) != 0 && errno != EWOULDBLOCK && errno != EINTR;
    // Closing the file lets go of a lock it got.
    ::close(fd);
    return refused;
}

void setWriteLockWait(int milliseconds)
{
    g_lockWaitMs = milliseconds < 0 ? 0 : milliseconds;
}

WriteLock::WriteLock(const std::string& folder)
{
    if (folder.empty())
        return;
    m_folder = folderKey(folder);
    HeldLock& held = heldLocks()[m_folder];
    if (held.count > 0) {
        ++held.count;
        m_held = true;
        return;
    }
    // The folder itself is locked: no file of ours is added to the person's
    // folder, and a folder that cannot be opened cannot be written either.
    const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        heldLocks().erase(m_folder);
        m_refusal = WriteRefusal::NoLock;
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_lockWaitMs);
    for (;;) {
        if (lockFile(fd, LOCK_EX | LOCK_NB) == 0)
            break;
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            // ENOLCK, EOPNOTSUPP and the like: this file system keeps no
            // locks, and a check without one would prove nothing.
            m_refusal = WriteRefusal::NoLock;
        } else if (std::chrono::steady_clock::now() >= until) {
            m_refusal = WriteRefusal::Busy;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        ::close(fd);
        heldLocks().erase(m_folder);
        return;
    }
    held.fd = fd;
    held.count = 1;
    m_held = true;
}

WriteLock::~WriteLock()
{
    if (!m_held)
        return;
    const auto found = heldLocks().find(m_folder);
    if (found == heldLocks().end() || --found->second.count > 0)
        return;
    // Closing the file lets go of the lock.
    ::close(found->second.fd);
    heldLocks().erase(found);
}

WriteLocks::WriteLocks(const std::vector<std::string>& folders)
{
    // Each folder's key with the first place it was given at.
    std::vector<std::pair<std::string, size_t>> keys;
    for (size_t i = 0; i < folders.size(); ++i) {
        const std::string& folder = folders[i];
        if (folder.empty())
            continue;
        struct stat st;
        if (::stat(folder.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
            continue;
        keys.emplace_back(folderKey(folder), i);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
               keys.end());
    for (const auto& [key, given] : keys) {
        m_locks.push_back(std::make_unique<WriteLock>(key));
        if (m_locks.back()->refusal() != WriteRefusal::None) {
            m_refusal = m_locks.back()->refusal();
            m_refusedFolder = key;
            m_refusedIndex = static_cast<int>(given);
            // Let go from the last taken.
            while (!m_locks.empty())
                m_locks.pop_back();
            return;
        }
    }
}

std::vector<std::string> writeLockFoldersFor(const std::string& file)
{
    return {writeLockFolder(), extractFilePath(file)};
}

void noteWritten(const std::string& path, const FileStamp& content)
{
    const auto known = stamps().find(keyOf(path));
    if (known == stamps().end())
        return;
    known->second = content;
    keepEnd(path);
    known->second.settled = false;
    known->second.inode = 0;
    // The clock before the times: the bytes were written before both.
    const int64_t clock = coarseClockNs();
    struct stat st;
    if (content.exists && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == content.size) {
        known->second.modifiedNs = nanoseconds(st.st_mtim);
        known->second.changedNs = nanoseconds(st.st_ctim);
        known->second.device = st.st_dev;
        known->second.inode = st.st_ino;
        known->second.settled =
            settledStamp(known->second.modifiedNs, clock) && settledStamp(known->second.changedNs, clock);
    }
}

} // namespace platform
