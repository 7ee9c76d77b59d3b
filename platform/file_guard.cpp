#include "platform/file_guard.h"

#include "platform/digest.h"
#include "platform/files.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

std::map<std::string, FileStamp>& stamps()
{
    static std::map<std::string, FileStamp> table;
    return table;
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

LastWriteRefusal& lastRefusal()
{
    static LastWriteRefusal last;
    return last;
}

int g_lockWaitMs = 3000;
bool g_refuseLocks = false;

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

} // namespace

FileStamp stampFile(const std::string& path)
{
    FileStamp stamp;
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return stamp;
    std::string bytes;
    if (!readFile(path, bytes))
        return stamp;
    stamp.exists = true;
    stamp.size = static_cast<int64_t>(bytes.size());
    stamp.modifiedNs = nanoseconds(st.st_mtim);
    stamp.changedNs = nanoseconds(st.st_ctim);
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.digest = sha256(bytes.data(), bytes.size());
    return stamp;
}

void guardFile(const std::string& path)
{
    if (!path.empty())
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

void unguardAllFiles()
{
    stamps().clear();
}

void setWriteHold(std::function<bool(const std::string&)> held)
{
    hold() = std::move(held);
}

namespace {

// The stamp a write of the file must find there. Null where the answer
// needs no reading of the file (no path, a held file, a file never
// stamped); that answer is then in `early`.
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
    return known == stamps().end() ? nullptr : &known->second;
}

} // namespace

WriteRefusal writeRefusal(const std::string& path)
{
    WriteRefusal early;
    const FileStamp* known = stampToFind(path, early);
    if (!known)
        return early;
    return stampFile(path).sameContent(*known) ? WriteRefusal::None : WriteRefusal::Changed;
}

WriteRefusal writeRefusal(const std::string& path, const FileStamp& now)
{
    WriteRefusal early;
    const FileStamp* known = stampToFind(path, early);
    if (!known)
        return early;
    return now.sameContent(*known) ? WriteRefusal::None : WriteRefusal::Changed;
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
    return stampFile(path).sameContent(stamp) ? WriteRefusal::None : WriteRefusal::Changed;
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

void setWriteLockWait(int milliseconds)
{
    g_lockWaitMs = milliseconds < 0 ? 0 : milliseconds;
}

WriteLock::WriteLock(const std::string& folder) : m_folder(keyOf(withTrailingSeparator(folder)))
{
    if (folder.empty())
        return;
    HeldLock& held = heldLocks()[m_folder];
    if (held.count > 0) {
        ++held.count;
        m_held = true;
        return;
    }
    // The folder itself is locked: no file of ours is added to the person's
    // folder, and a folder that cannot be opened cannot be written either.
    const int fd = g_refuseLocks ? -1 : ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        heldLocks().erase(m_folder);
        m_refusal = WriteRefusal::NoLock;
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_lockWaitMs);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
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

const LastWriteRefusal& lastWriteRefusal()
{
    return lastRefusal();
}

void clearWriteRefusal()
{
    lastRefusal() = LastWriteRefusal();
}

void noteWriteRefusal(WriteRefusal why, const std::string& path)
{
    if (why != WriteRefusal::None)
        lastRefusal() = LastWriteRefusal{why, path};
}

void noteWritten(const std::string& path, const FileStamp& content)
{
    const auto known = stamps().find(keyOf(path));
    if (known == stamps().end())
        return;
    known->second = content;
    struct stat st;
    if (content.exists && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == content.size) {
        known->second.modifiedNs = nanoseconds(st.st_mtim);
        known->second.changedNs = nanoseconds(st.st_ctim);
        known->second.device = st.st_dev;
        known->second.inode = st.st_ino;
    }
}

} // namespace platform
