#include "platform/in_place_write.h"

#include "platform/digest.h"
#include "platform/file_batch.h"
#include "platform/file_batch_parts.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view kRecordHead = "sawrill kept copy 1\n";
constexpr long long kMaxRecordBytes = 1 << 16;

// The folder made private: its parents as any folder, itself 0700.
bool makeKeptFolder(const std::string& folder)
{
    makeFolders(extractFilePath(folder));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    if ((st.st_mode & 077) != 0 && st.st_uid == ::geteuid())
        ::chmod(folder.c_str(), 0700);
    return true;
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

// "<pid>-<16 hexadecimal digits>": the process id, or -1 when it is none.
long long stemProcess(std::string_view stem)
{
    const size_t dash = stem.find('-');
    if (dash == std::string_view::npos || !keptDigits(stem.substr(0, dash), 10) || stem.size() - dash - 1 != 16 ||
        !keptHex(stem.substr(dash + 1)))
        return -1;
    return std::atoll(std::string(stem.substr(0, dash)).c_str());
}

// Whether the writer of that id may still be at work: any process that
// holds it, or one this process may not ask about.
bool writerLives(long long pid)
{
    return pid <= 0 || pid > INT32_MAX || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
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
    for (const std::string& field :
         {record.target, contentField(record.before), contentField(record.after), record.journal, record.batchId}) {
        text += field;
        text += '\0';
    }
    const std::string sum = sha256Hex(text);
    return text + "end " + sum + "\n";
}

bool readRecord(const std::string& path, KeptRecord& record)
{
    struct stat st;
    std::string text;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxRecordBytes ||
        !readFile(path, text) || text.compare(0, kRecordHead.size(), kRecordHead) != 0)
        return false;
    std::vector<std::string_view> fields;
    size_t at = kRecordHead.size();
    const std::string_view view(text);
    while (fields.size() < 5) {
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
    return !record.target.empty() && record.target.front() == '/' && readContentField(fields[1], record.before) &&
           readContentField(fields[2], record.after) && record.before.exists;
}

// What a file holds now, as a record says contents; false when it cannot
// be read (a file that is not there is no content).
bool contentNow(const std::string& path, FileStamp& stamp)
{
    stamp = FileStamp();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    ChangeDigest digest;
    int64_t size = 0;
    const bool read = readBlocks(fd, [&digest](std::string_view bytes) { digest.add(bytes); }, size);
    ::close(fd);
    if (!read)
        return false;
    stamp.exists = true;
    stamp.size = size;
    stamp.digest = digest.finish();
    return true;
}

FileStamp stampOfBytes(std::string_view bytes)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = static_cast<int64_t>(bytes.size());
    stamp.digest = changeDigest(bytes.data(), bytes.size());
    return stamp;
}

} // namespace

std::string keptCopiesFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    const std::string base = state && *state == '/' ? std::string(state) : joinPath(homeFolder(), ".local/state");
    return joinPath(joinPath(base, "sawrill"), "kept");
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
    std::random_device device;
    for (int attempt = 0; attempt < 8; ++attempt) {
        char random[17];
        std::snprintf(random, sizeof random, "%08x%08x", static_cast<unsigned>(device()),
                      static_cast<unsigned>(device()));
        const std::string stem = joinPath(folder, std::to_string(::getpid()) + "-" + random);
        struct stat st;
        if (::lstat(keptNewOf(stem).c_str(), &st) != 0 && ::lstat(keptOldOf(stem).c_str(), &st) != 0 &&
            ::lstat(keptRecordOf(stem).c_str(), &st) != 0)
            return stem;
    }
    return std::string();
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
    constexpr std::string_view folder = "/sawrill/kept/";
    const std::string name = extractFileName(path);
    const std::string in = extractFilePath(path);
    if (in.size() < folder.size() || in.compare(in.size() - folder.size(), folder.size(), folder) != 0)
        return false;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    const std::string kind = name.substr(dot);
    if ((kind != ".new" && kind != ".old" && kind != ".record") || stemProcess(std::string_view(name).substr(0, dot)) < 0)
        return false;
    if (stem)
        *stem = in + name.substr(0, dot);
    return true;
}

int keepOldContent(const std::string& stem, KeptRecord& record)
{
    std::string old;
    if (!readFile(record.target, old))
        return errno != 0 ? errno : EIO;
    record.before = stampOfBytes(old);
    if (const int error = writeNewFile(keptOldOf(stem), old); error != 0)
        return error;
    batch::stepDone();
    if (const int error = writeNewFile(keptRecordOf(stem), recordText(record)); error != 0) {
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
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return EINVAL;
    }
    // In two halves: the test seam may end the process between them, as a
    // kill in the middle of the write would.
    const size_t half = bytes.size() / 2;
    int error = 0;
    if (!writeAllTo(fd, bytes.substr(0, half), 0))
        error = errno;
    if (error == 0)
        batch::stepDone();
    if (error == 0 && (!writeAllTo(fd, bytes.substr(half), static_cast<off_t>(half)) ||
                       ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0))
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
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
}

int writeInPlace(const std::string& target, std::string_view bytes, bool* atCopy)
{
    if (atCopy)
        *atCopy = true;
    const std::string stem = newKeptStem();
    if (stem.empty())
        return errno != 0 ? errno : EACCES;
    KeptRecord record;
    record.target = target;
    record.after = stampOfBytes(bytes);
    if (const int error = keepOldContent(stem, record); error != 0)
        return error;
    if (atCopy)
        *atCopy = false;
    if (const int error = writeIntoFile(target, bytes); error != 0) {
        // The old content back, from the copy: the file as it was. Should
        // that fail too, the record stays and the next start puts it back.
        if (writeIntoFileFrom(target, keptOldOf(stem)) == 0) {
            ::unlink(keptRecordOf(stem).c_str());
            ::unlink(keptOldOf(stem).c_str());
        }
        return error;
    }
    batch::stepDone();
    ::unlink(keptRecordOf(stem).c_str());
    ::unlink(keptOldOf(stem).c_str());
    batch::stepDone();
    return 0;
}

InterruptedWrites restoreInterruptedWrites()
{
    InterruptedWrites found;
    const std::string folder = keptCopiesFolder();
    const std::vector<std::string> names = listFiles(folder);
    std::vector<std::string> recorded;
    for (const std::string& name : names) {
        std::string stem;
        const std::string path = joinPath(folder, name);
        if (!isKeptFile(path, &stem) || path != keptRecordOf(stem))
            continue;
        recorded.push_back(stem);
        if (writerLives(stemProcess(extractFileName(stem))))
            continue;
        const std::string copy = keptOldOf(stem);
        KeptRecord record;
        if (!readRecord(path, record)) {
            found.kept.push_back(fileExists(copy) ? copy : path);
            continue;
        }
        // A batch's write is its journal's: finished or put back with its
        // other files by the start of its folder, or kept with the journal
        // set aside. Its folder away (a drive not there), it waits too.
        if (!record.journal.empty()) {
            if (!folderExists(extractFilePath(record.journal)))
                continue;
            const std::vector<std::string> ids = batchIdsOfJournals(record.journal);
            if (std::find(ids.begin(), ids.end(), record.batchId) != ids.end())
                continue;
        }
        const auto keep = [&] { found.kept.push_back(record.target + ": " + (fileExists(copy) ? copy : path)); };
        FileStamp now;
        struct stat st;
        if (::lstat(record.target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !contentNow(record.target, now) ||
            !now.exists) {
            keep();
            continue;
        }
        if (now.sameContent(record.after) || now.sameContent(record.before)) {
            dropKept(stem);
            continue;
        }
        // Neither: the write was cut short. The copy, as the record says
        // it is, goes back into the file.
        FileStamp kept;
        if (!contentNow(copy, kept) || !kept.sameContent(record.before) ||
            writeIntoFileFrom(record.target, copy) != 0) {
            keep();
            continue;
        }
        found.putBack.push_back(record.target);
        dropKept(stem);
    }
    // What was left without a record: a writer's temporary, a copy whose
    // record was never written (its file was not touched yet).
    for (const std::string& name : names) {
        std::string stem;
        const std::string path = joinPath(folder, name);
        if (!isKeptFile(path, &stem) || path == keptRecordOf(stem) ||
            std::find(recorded.begin(), recorded.end(), stem) != recorded.end() ||
            writerLives(stemProcess(extractFileName(stem))))
            continue;
        ::unlink(path.c_str());
    }
    return found;
}

} // namespace platform
