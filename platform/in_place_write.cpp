#include "platform/in_place_write.h"

#include "platform/cut_write.h"
#include "platform/digest.h"
#include "platform/file_batch.h"
#include "platform/file_batch_parts.h"
#include "platform/files.h"
#include "platform/own_folders.h"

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

constexpr std::string_view kRecordHeadV1 = "sawrill kept copy 1\n";
constexpr std::string_view kRecordHeadV2 = "sawrill kept copy 2\n";
constexpr std::string_view kRecordHead = "sawrill kept copy 3\n";

// The machine's run this process lives in: the same all its life.
const std::string& currentMachineRun()
{
    static const std::string run = machineRunId();
    return run;
}
constexpr long long kMaxRecordBytes = 1 << 16;

bool makeKeptFolder(const std::string& folder)
{
    const int error = makeOwnPrivateFolder(folder);
    errno = error;
    return error == 0;
}

bool keptDigits(std::string_view text, size_t most)
{
    return !text.empty() && text.size() <= most && text.front() != '0' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool keptHex(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// "<pid>-<16 hexadecimal digits>", as every version has named its stems.
bool stemName(std::string_view stem)
{
    const size_t dash = stem.find('-');
    return dash != std::string_view::npos && keptDigits(stem.substr(0, dash), 10) && stem.size() - dash - 1 == 16 &&
           keptHex(stem.substr(dash + 1));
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

std::string hexOfDigest(const std::array<uint8_t, 16>& digest)
{
    static const char* const hex = "0123456789abcdef";
    std::string text;
    for (const uint8_t b : digest) {
        text += hex[b >> 4];
        text += hex[b & 15];
    }
    return text;
}

std::string contentField(const FileStamp& stamp)
{
    return stamp.exists ? std::to_string(stamp.size) + ":" + hexOfDigest(stamp.digest) : std::string("-");
}

bool readContentField(std::string_view text, FileStamp& stamp)
{
    stamp = FileStamp();
    if (text == "-")
        return true;
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || text.size() - colon - 1 != 32 || !keptHex(text.substr(colon + 1)))
        return false;
    const std::string_view size = text.substr(0, colon);
    if (size != "0" && !keptDigits(size, 18))
        return false;
    stamp.exists = true;
    stamp.size = std::atoll(std::string(size).c_str());
    for (size_t i = 0; i < 16; ++i) {
        const auto value = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
        stamp.digest[i] = static_cast<uint8_t>(value(text[colon + 1 + 2 * i]) << 4 | value(text[colon + 2 + 2 * i]));
    }
    return true;
}

std::string recordText(const KeptRecord& record)
{
    std::string text(kRecordHead);
    const std::string identity = std::to_string(record.device) + ":" + std::to_string(record.inode);
    for (const std::string& field : {record.target, contentField(record.before), contentField(record.after),
                                     record.journal, record.batchId, identity, record.machineRun}) {
        text += field;
        text += '\0';
    }
    const std::string sum = sha256Hex(text);
    return text + "end " + sum + "\n";
}

// "<device>:<inode>", each a number.
bool readIdentity(std::string_view text, KeptRecord& record)
{
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view device = text.substr(0, colon);
    const std::string_view inode = text.substr(colon + 1);
    if ((device != "0" && !keptDigits(device, 20)) || (inode != "0" && !keptDigits(inode, 20)))
        return false;
    record.device = std::strtoull(std::string(device).c_str(), nullptr, 10);
    record.inode = std::strtoull(std::string(inode).c_str(), nullptr, 10);
    record.identified = true;
    return true;
}

bool parseRecord(std::string_view view, KeptRecord& record)
{
    record = KeptRecord();
    const bool first = view.substr(0, kRecordHeadV1.size()) == kRecordHeadV1;
    const bool second = view.substr(0, kRecordHeadV2.size()) == kRecordHeadV2;
    if (!first && !second && view.substr(0, kRecordHead.size()) != kRecordHead)
        return false;
    const size_t count = first ? 5 : second ? 6 : 7;
    std::vector<std::string_view> fields;
    size_t at = kRecordHead.size();
    while (fields.size() < count) {
        const size_t end = view.find('\0', at);
        if (end == std::string_view::npos)
            return false;
        fields.push_back(view.substr(at, end - at));
        at = end + 1;
    }
    constexpr std::string_view end = "end ";
    if (view.size() - at != end.size() + 64 + 1 || view.substr(at, end.size()) != end || view.back() != '\n' ||
        sha256Hex(view.substr(0, at)) != view.substr(at + end.size(), 64))
        return false;
    record.target = std::string(fields[0]);
    record.journal = std::string(fields[3]);
    record.batchId = std::string(fields[4]);
    if (!first && !readIdentity(fields[5], record))
        return false;
    if (count > 6)
        record.machineRun = std::string(fields[6]);
    return !record.target.empty() && record.target.front() == '/' && readContentField(fields[1], record.before) &&
           readContentField(fields[2], record.after) && record.before.exists;
}

// A record its writer never finished: empty, or begun and cut short. Its
// writer touches the file only once the record is whole and synced.
bool unfinishedRecord(std::string_view text)
{
    if (text.empty())
        return true;
    const auto begins = [&](std::string_view head) {
        return text.substr(0, head.size()) == head.substr(0, std::min(text.size(), head.size()));
    };
    constexpr size_t endLine = 4 + 64 + 1;
    const bool ended = text.size() >= kRecordHead.size() + endLine && text.back() == '\n' &&
                       text.substr(text.size() - endLine, 4) == "end ";
    return (begins(kRecordHead) || begins(kRecordHeadV2) || begins(kRecordHeadV1)) && !ended;
}

// Digested as the guard digests a file it reads, by its streaming state:
// the same digest, and over a large content at fewer instructions than the
// one call.
FileStamp stampOfBytes(std::string_view bytes)
{
    FileStamp stamp;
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

// Writes `bytes` into an open file from its first byte and cuts it to their
// length, synced, then closes it. In two steps split where a kill can cut a
// write (cut_write.h): the test seam may end the process between them, as a
// kill in the middle of the write would.
int writeIntoOpened(int fd, std::string_view bytes)
{
    const size_t step = writeStepAt(bytes.size());
    int error = 0;
    if (!writeAllTo(fd, bytes.substr(0, step), 0))
        error = errno;
    if (error == 0)
        batch::stepDone();
    if (error == 0 && (!writeAllTo(fd, bytes.substr(step), static_cast<off_t>(step)) ||
                       ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0))
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// Into the file a record names, only where `path` still gives that same
// file (device and inode, where the record knows them); reached without a
// link at any step (`walk`), else without one as its last step.
int writeIntoSameFile(const std::string& path, bool walk, const KeptRecord& record, std::string_view bytes)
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
    return writeIntoOpened(fd, bytes);
}

// How the file a record names stands against the write it records.
enum class FileNow { Before, After, CutShort, Changed, Unreachable };

// A stem's kept contents, read only where the file is neither of them
// whole, each checked against its record.
struct KeptContents {
    FileBytes older;
    FileBytes newer;
    bool read = false;
    bool oldKept = false; // "<stem>.old" holds what the record says it held
    bool newKept = false; // and "<stem>.new" what it was to hold
};

void readKept(int folder, const std::string& name, const KeptRecord& record, KeptContents& kept)
{
    if (kept.read)
        return;
    kept.read = true;
    kept.oldKept = readAt(folder, name + ".old", kept.older) && stampOfBytes(kept.older.view()).sameContent(record.before);
    kept.newKept = kept.oldKept && readAt(folder, name + ".new", kept.newer) &&
                   stampOfBytes(kept.newer.view()).sameContent(record.after);
}

// The file as the record names it, reached without a link, read once: its
// own digest decides where it holds either content whole; only otherwise
// are the kept contents read (into `kept`), to tell a cut write of them
// (cut_write.h) from a later save. A record of the first version names no
// device and inode: the file it names is judged as it lies there.
FileNow fileNow(const KeptRecord& record, int folder, const std::string& name, KeptContents& kept)
{
    FileBytes now;
    struct stat st;
    if (!readOpened(openWithoutLinks(record.target, O_RDONLY), now, &st))
        return FileNow::Unreachable;
    const auto size = static_cast<int64_t>(now.view().size());
    if (size == record.after.size || size == record.before.size) {
        const FileStamp stamp = stampOfBytes(now.view());
        if (stamp.sameContent(record.after))
            return FileNow::After;
        if (stamp.sameContent(record.before))
            return FileNow::Before;
    }
    readKept(folder, name, record, kept);
    if (!kept.newKept || (record.identified && (st.st_dev != record.device || st.st_ino != record.inode)))
        return FileNow::Changed;
    // Within the machine's run the write began in, only a kill stopped it;
    // a record that does not say which run (an earlier version's) may have
    // seen a power cut too.
    const bool machineStopped = record.machineRun.empty() || record.machineRun != currentMachineRun();
    return cutShortWrite(now.view(), kept.older.view(), kept.newer.view(), machineStopped) ? FileNow::CutShort
                                                                                           : FileNow::Changed;
}

// A record of the person's own, as its file lies: a plain file with one
// name, theirs, that no one else may write.
bool ownRecord(const struct stat& st)
{
    return S_ISREG(st.st_mode) && ownAndPrivate(st) && st.st_nlink == 1 && st.st_size <= kMaxRecordBytes;
}

// The record of `stem` (a name in the kept copies' folder), read from the
// person's own folder, which is left open in `folder` for the caller to
// close: false (the folder closed) when the record does not read or is not
// theirs.
bool readOwnRecord(const std::string& stem, KeptRecord& record, int& folder)
{
    folder = openOwnPrivateFolder(extractFilePath(stem).substr(0, extractFilePath(stem).size() - 1));
    if (folder < 0)
        return false;
    const int fd = ::openat(folder, (extractFileName(stem) + ".record").c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    FileBytes text;
    bool read = false;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && ownRecord(st))
        read = readOpened(fd, text);
    else if (fd >= 0)
        ::close(fd);
    if (read && parseRecord(text.view(), record))
        return true;
    ::close(folder);
    folder = -1;
    return false;
}

} // namespace

std::string keptCopiesFolder()
{
    return ownStateFolder("kept");
}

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

std::string keptNewOf(const std::string& stem)
{
    return stem + ".new";
}

std::string keptOldOf(const std::string& stem)
{
    return stem + ".old";
}

std::string keptRecordOf(const std::string& stem)
{
    return stem + ".record";
}

bool isKeptFile(const std::string& path, std::string* stem)
{
    const std::string name = extractFileName(path);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    const std::string kind = name.substr(dot);
    if ((kind != ".new" && kind != ".old" && kind != ".record" && kind != ".told") ||
        !stemName(std::string_view(name).substr(0, dot)))
        return false;
    // Only in this person's own folder: a journal or a name that leads to
    // a folder of the same name elsewhere (another home's, a colleague's)
    // vouches for nothing.
    const std::string in = extractFilePath(path);
    const std::string own = keptCopiesFolder();
    if (in.empty() || (in != withTrailingSeparator(own) && resolvedPath(in.substr(0, in.size() - 1)) != resolvedPath(own)))
        return false;
    struct stat st;
    if (::lstat(own.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !ownAndPrivate(st))
        return false;
    if (stem)
        *stem = in + name.substr(0, dot);
    return true;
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
    const std::string text = recordText(record);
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
    if (const int error = writeIntoSameFile(target, false, record, bytes); error != 0) {
        // The old content back, from the copy: the file as it was. Should
        // that fail too, the record stays and the next start puts it back.
        std::string old;
        if (readFile(keptOldOf(stem), old) && writeIntoSameFile(target, false, record, old) == 0)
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

bool keptWriteCutShort(const std::string& stem)
{
    KeptRecord record;
    int folder = -1;
    if (!readOwnRecord(stem, record, folder))
        return false;
    KeptContents kept;
    const bool cut = fileNow(record, folder, extractFileName(stem), kept) == FileNow::CutShort;
    ::close(folder);
    return cut;
}

int writeIntoRecordedFile(const std::string& stem, const std::string& target, const std::string& from)
{
    KeptRecord record;
    int folder = -1;
    if (!readOwnRecord(stem, record, folder))
        return ENOENT;
    ::close(folder);
    std::string bytes;
    if (!readFile(from, bytes))
        return errno != 0 ? errno : EIO;
    // A record of the first version knows no device and inode: the file as
    // the journal names it, its links resolved now.
    return writeIntoSameFile(record.identified ? record.target : resolvedPath(target), true, record, bytes);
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
void restoreRecorded(int folder, const std::string& path, const std::string& name, const KeptRecord& record,
                     InterruptedWrites& found)
{
    const std::string copy = joinPath(path, name + ".old");
    const bool handedOver = !record.journal.empty() && stemsNamedByJournals({record.journal}, true).names(name);
    KeptContents kept;
    switch (fileNow(record, folder, name, kept)) {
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
        if (writeIntoSameFile(record.target, true, record, kept.older.view()) == 0) {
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
                   InterruptedWrites& found)
{
    KeptRecord record;
    if (!parseRecord(text, record)) {
        // Never finished: its writer had not touched the file yet.
        if (unfinishedRecord(text)) {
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
    restoreRecorded(folder, path, name, record, found);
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
        if (dot == std::string::npos || !stemName(name) || file.substr(dot) != ".record")
            continue;
        struct stat st;
        if (::fstatat(folder, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const int fd = ownRecord(st) ? ::openat(folder, file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1;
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
        if (text.readFrom(fd, static_cast<size_t>(st.st_size)))
            restoreRecord(folder, path, name, text.view(), found);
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
        if ((kind == ".record" || kind == ".told") && stemName(file.substr(0, dot)) &&
            ::fstatat(folder, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && ownRecord(st) &&
            readOpened(::openat(folder, file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC), text, &st) &&
            ownRecord(st) && parseRecord(text.view(), record) && !record.journal.empty() &&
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
        if (!stemName(name) || (kind != ".new" && kind != ".old") || presentAt(folder, name + ".record") ||
            presentAt(folder, name + ".told") || ::fstatat(folder, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            st.st_uid != ::geteuid() || named.names(name))
            continue;
        ::unlinkat(folder, file.c_str(), 0);
    }
    ::close(folder);
}

} // namespace platform
