#include "platform/files.h"

#include "platform/digest.h"
#include "platform/file_batch.h"
#include "platform/file_guard.h"
#include "platform/file_rights.h"
#include "platform/in_place_write.h"
#include "platform/write_plan.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <algorithm>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <random>
#include <signal.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace platform {

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

bool pathExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(fs::path(path), ec);
}

bool folderExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(fs::path(path), ec);
}

bool makeFolders(const std::string& path)
{
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(fs::path(path), ec);
    return folderExists(path);
}

namespace {

WriteResult writeAtomically(const std::string& path, std::string_view bytes, unsigned newMode,
                            const std::string& rightsFrom = std::string());

} // namespace

WriteResult copyFile(const std::string& from, const std::string& to, bool failIfExists)
{
    std::error_code ec;
    if (!fileExists(from)) return WriteResult();
    if (failIfExists && fs::exists(fs::path(to), ec)) return WriteResult();
    // Copy to a temporary name first so an interrupted copy never replaces
    // a good target with half a file. The copy is no more open than its
    // original (a private stock's backup stays private), new or over an
    // older copy: the older copy's rights were those of an older original.
    struct stat st;
    if (::stat(from.c_str(), &st) != 0) return WriteResult();
    std::string bytes;
    if (!readFile(from, bytes)) return WriteResult();
    return writeAtomically(to, bytes, st.st_mode & 0777, from);
}

WriteResult restoreFile(const std::string& copy, const std::string& to)
{
    // Content only: written as any save over the file, whose rights stay.
    if (!fileExists(to))
        return copyFile(copy, to, false);
    std::string bytes;
    if (!fileExists(copy) || !readFile(copy, bytes)) return WriteResult();
    return writeFileAtomic(to, bytes);
}

bool deleteFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec) && fs::remove(fs::path(path), ec);
}

bool renameFile(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::rename(fs::path(from), fs::path(to), ec);
    return !ec;
}

std::string asideName(const std::string& path, const std::string& suffix)
{
    for (int n = 1; n < 100; ++n) {
        const std::string aside = path + suffix + (n == 1 ? std::string() : std::to_string(n));
        struct stat st;
        if (::lstat(aside.c_str(), &st) != 0 && errno == ENOENT)
            return aside;
    }
    return std::string();
}

int64_t fileSize(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(path), ec)) return -1;
    auto size = fs::file_size(fs::path(path), ec);
    if (ec) return -1;
    return static_cast<int64_t>(size);
}

std::vector<std::string> listFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    if (ec) return names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code ec2;
        if (it->is_regular_file(ec2)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool readBlocks(int fd, const std::function<void(std::string_view)>& block, int64_t& size)
{
    char buffer[1 << 16];
    size = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        block(std::string_view(buffer, static_cast<size_t>(n)));
        size += n;
    }
}

bool readFile(const std::string& path, std::string& bytes)
{
    // Anything but a plain file (a folder, a pipe that would wait for a
    // writer) is simply unreadable here. Read in large blocks into a string
    // sized by the file: the data files are read on every command, and a
    // byte at a time through a stream cost more than what is done with them.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    bool read = true;
    std::string data;
    try {
        // One byte more than the file holds, so that its end is seen in the
        // first pass; a file that grows meanwhile is read to its end. A size
        // of 0 may be no size at all (the system's own files under /proc
        // say 0 and hold a page or more): read in real blocks then.
        constexpr size_t kUnsizedBlock = 1 << 14;
        data.resize(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : kUnsizedBlock);
        size_t used = 0;
        for (;;) {
            if (used == data.size()) data.resize(data.size() * 2);
            const ssize_t n = ::read(fd, data.data() + used, data.size() - used);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) read = false;
            if (n <= 0) break;
            used += static_cast<size_t>(n);
        }
        data.resize(used);
    } catch (const std::bad_alloc&) {
        read = false;
    }
    ::close(fd);
    if (!read) return false;
    bytes.swap(data);
    return true;
}

LinkedFile linkedFile(const std::string& path)
{
    LinkedFile file;
    file.path = path;
    std::string at = path;
    // As many links as the system itself follows in one path (40 on
    // Linux): the end of a chain of 40 is looked at, a 41st link refused.
    constexpr int kMostLinks = 40;
    for (int hop = 0;; ++hop) {
        struct stat st;
        if (at.empty() || ::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            if (!file.linked)
                return file;
            // The end's folder as the system finds it, however the links
            // spelled it: the one name of the file, whose folder is where
            // the temporary goes and whose lock is taken.
            const std::string folder = extractFilePath(at);
            const std::string name = extractFileName(at);
            char* real = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
            if (!real) {
                file.path = at;
                file.writable = false;
                return file;
            }
            file.path = joinPath(real, name);
            std::free(real);
            struct stat end;
            const bool there = ::lstat(file.path.c_str(), &end) == 0;
            file.writable = !name.empty() && name != "." && name != ".." &&
                            (there ? S_ISREG(end.st_mode) : errno == ENOENT);
            return file;
        }
        if (hop == kMostLinks)
            break;
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) > target.size()) {
            file.writable = false;
            return file;
        }
        target.resize(static_cast<size_t>(n));
        // Relative links are read from the link's own folder, as the system
        // reads them; the name is not tidied, whose ".." may leave a folder
        // reached through a link.
        at = target.front() == kPathSeparator ? target : extractFilePath(at) + target;
        if (!file.linked)
            file.path = at;
        file.linked = true;
    }
    // A loop, or a chain longer than the system follows: named by the
    // first place the link leads to.
    file.writable = false;
    return file;
}

WriteResult badLinkRefusal(const std::string& link, const LinkedFile& end)
{
    return WriteResult::badLink(link, end.path);
}

void dropTemporary(const std::string& temporary)
{
    // A cleanup after a failure: the failure's errno is the one to tell.
    const int error = errno;
    std::string stem;
    if (isKeptFile(temporary, &stem))
        dropKept(stem);
    else
        ::unlink(temporary.c_str());
    errno = error;
}

std::string temporaryNameFor(const std::string& given)
{
    return temporaryNameFor(given, planWrite(given));
}

std::string temporaryNameFor(const std::string& given, const WritePlan& plan)
{
    // Beside the file the name leads to (the plan's target): the rename
    // that puts it in place must stay on that file's own file system. A
    // link that leads nowhere writable keeps the name given; placeFile
    // refuses it.
    const bool badLink = plan.refused() && plan.refusal.refusal == WriteRefusal::BadLink;
    const std::string& path = badLink || plan.target.empty() ? given : plan.target;
    // A file written in place has its new content wait in the kept copies'
    // folder: nothing is made in a folder the person may not write, nor in
    // a colleague's.
    const bool inPlace = !path.empty() && plan.way == WriteWay::InPlace;
    std::string temporary;
    if (path.empty() || !batchTemporaryName(path, temporary, inPlace)) return std::string();
    if (!temporary.empty()) return temporary;
    if (inPlace) {
        const std::string stem = newKeptStem();
        return stem.empty() ? std::string() : keptNewOf(stem);
    }
    temporary = path + ".tmp~" + std::to_string(::getpid());
    struct stat st;
    if (::lstat(temporary.c_str(), &st) != 0 && errno == ENOENT) return temporary;
    // Left by an earlier process of the same id, which may be one a journal
    // still names: never written over.
    std::random_device device;
    char random[17];
    std::snprintf(random, sizeof random, "%08x%08x", static_cast<unsigned>(device()), static_cast<unsigned>(device()));
    return temporary + "-" + random;
}

NotWritableBecause whyNotWritable(const std::string& path)
{
    const WritePlan plan = planWrite(path);
    return plan.refused() ? plan.because() : NotWritableBecause::None;
}

WriteResult notWritableRefusal(const std::string& path, NotWritableBecause because)
{
    WriteResult result = WriteResult::refused(WriteRefusal::NotWritable, path);
    result.because = because;
    // The system's own word for it, for a caller that says no more.
    result.error = because == NotWritableBecause::ReadOnlyDrive                                       ? EROFS
                   : because == NotWritableBecause::AppendOnly || because == NotWritableBecause::Immutable ? EPERM
                                                                                                            : EACCES;
    const LinkedFile end = linkedFile(path);
    if (end.linked)
        result.linkEnd = end.path;
    return result;
}

namespace {

// The copies whose rights come from their originals (CopyTakesRightsOf).
std::vector<std::pair<std::string, std::string>> g_copiesOf;

// The original whose rights a write of `named` (leading to `end`) takes,
// else empty.
std::string originalOf(const std::string& named, const std::string& end)
{
    for (auto copy = g_copiesOf.rbegin(); copy != g_copiesOf.rend(); ++copy)
        if (copy->first == named || copy->first == end)
            return copy->second;
    return std::string();
}

WriteResult placeAt(const std::string& temporary, const std::string& target, const std::string& named,
                    const FileStamp* written, const std::string& rightsFrom, unsigned newMode);

// A write placed whose new file could not be given its old ACL: said in its
// result, and kept for the one message that tells the person.
WriteResult withAclNoted(WriteResult placed, bool aclDropped, const std::string& named)
{
    if (placed && aclDropped) {
        placed.aclDropped = true;
        noteAclNotKept(named);
    }
    return placed;
}

// A write that failed on its way: why, and where a link led; for a write
// in place that failed on its copy, the kept copies' folder it was in.
WriteResult failedWrite(const std::string& named, const std::string& target, int error, bool atKeptCopy = false)
{
    WriteResult result;
    result.path = named;
    result.error = error;
    if (target != named)
        result.linkEnd = target;
    if (atKeptCopy)
        result.keptFolder = keptCopiesFolder();
    return result;
}

WriteResult writeAtomically(const std::string& path, std::string_view bytes, unsigned newMode,
                            const std::string& rightsFrom)
{
    // Asked once, before anything is made: a refused save leaves nothing
    // behind, and the answer decides where the temporary lies. Asked again
    // only at the rename (placeAt), where the file may have changed since.
    const WritePlan plan = planWrite(path);
    if (plan.refused()) return plan.refusal;
    // The file the name leads to: a link's end, written where it leads.
    const std::string& target = plan.target;
    const std::string tmp = temporaryNameFor(path, plan);
    if (tmp.empty()) return failedWrite(path, target, 0);
    // What the file will hold, taken of the bytes in hand: a guarded file's
    // new stamp, and a batch's record of its new content, without reading
    // the temporary back. Any other file needs none.
    const bool stamped = fileBatchOpen() || isGuarded(path);
    FileStamp written;
    if (stamped) {
        written.exists = true;
        written.size = static_cast<int64_t>(bytes.size());
        written.digest = changeDigest(bytes.data(), bytes.size());
    }
    const std::string original = rightsFrom.empty() ? originalOf(path, target) : rightsFrom;
    bool aclDropped = false;
    {
        // Private while it is written: the rights of the file it replaces
        // come last, so that a private file's content is never open to more.
        // In a batch they come at its commit, from the file as it is then.
        // A write in place has its new content wait in the kept copies'
        // folder, which may lie on a drive of its own.
        const bool kept = isKeptFile(tmp);
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int error = errno;
            if (kept) dropTemporary(tmp);
            return failedWrite(path, target, error, kept);
        }
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                const int error = n < 0 ? errno : ENOSPC;
                ::close(fd);
                dropTemporary(tmp);
                return failedWrite(path, target, error, kept);
            }
            done += static_cast<size_t>(n);
        }
        // Written in place, the file keeps its own rights: the temporary
        // only carries the bytes there, and stays private. In a batch the
        // commit gives them and syncs the temporary once it has them: not
        // synced here as well.
        const bool batched = fileBatchOpen();
        if (!batched && !isKeptFile(tmp))
            aclDropped = takeRightsOf(fd, original.empty() ? target : original, newMode,
                                      !original.empty() && !fileExists(target));
        if (!batched && !syncFile(fd)) {
            const int error = errno;
            ::close(fd);
            dropTemporary(tmp);
            return failedWrite(path, target, error, kept);
        }
        if (::close(fd) != 0) {
            const int error = errno;
            dropTemporary(tmp);
            return failedWrite(path, target, error, kept);
        }
    }
    return withAclNoted(placeAt(tmp, target, path, stamped ? &written : nullptr, original, newMode), aclDropped,
                        path);
}

} // namespace

CopyTakesRightsOf::CopyTakesRightsOf(std::string copy, std::string original) : m_copy(std::move(copy))
{
    g_copiesOf.emplace_back(m_copy, std::move(original));
}

CopyTakesRightsOf::~CopyTakesRightsOf()
{
    for (auto copy = g_copiesOf.rbegin(); copy != g_copiesOf.rend(); ++copy)
        if (copy->first == m_copy) {
            g_copiesOf.erase(std::next(copy).base());
            return;
        }
}

WriteResult writeFileAtomic(const std::string& path, std::string_view bytes)
{
    return writeAtomically(path, bytes, 0666);
}

WriteResult placeFile(const std::string& temporary, const std::string& target, const FileStamp* written)
{
    return placeFile(temporary, target, planWrite(target), written);
}

WriteResult placeFile(const std::string& temporary, const std::string& target, const WritePlan& plan,
                      const FileStamp* written)
{
    if (plan.refused()) {
        ::unlink(temporary.c_str());
        return plan.refusal;
    }
    // The file the name leads to: a link's end, written where it leads.
    const std::string& end = plan.target;
    // The writer made the temporary (private, through createFileExclusive);
    // it takes the rights of the file it replaces as the atomic writes do,
    // in a batch at its commit, and is synced once it has them.
    const std::string original = originalOf(target, end);
    bool aclDropped = false;
    if (!fileBatchOpen() && !isKeptFile(temporary) && plan.way != WriteWay::InPlace) {
        const int fd = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            return failedWrite(target, end, error);
        }
        aclDropped = takeRightsOf(fd, original.empty() ? end : original, 0666, !original.empty() && !fileExists(end));
        const bool synced = syncFile(fd);
        const int error = synced ? 0 : errno;
        ::close(fd);
        if (!synced) {
            ::unlink(temporary.c_str());
            return failedWrite(target, end, error);
        }
    }
    return withAclNoted(placeAt(temporary, end, target, written, original, 0666), aclDropped, target);
}

namespace {

// `target`: the file the name leads to, where the rename goes, whose folder
// is locked and that a kept journal may hold. `named`: the name the caller
// gave (a link, maybe), under which its stamp was taken and is kept.
WriteResult placeAt(const std::string& temporary, const std::string& target, const std::string& named,
                    const FileStamp* written, const std::string& rightsFrom, unsigned newMode)
{
    const auto refuse = [&](WriteRefusal why, const std::string& folder = {}) {
        ::unlink(temporary.c_str());
        return WriteResult::refused(why, named, folder);
    };
    // A file a kept journal holds is not written over (platform/file_guard.h).
    if (isHeld(target))
        return refuse(WriteRefusal::Held);
    // Inside a batch its commit checks every target under the lock.
    if (const int deferred = deferRename(temporary, target, written, named, rightsFrom, newMode); deferred != 0)
        return WriteResult(deferred > 0);
    // A data file changed by someone else since this process read it is not
    // written over: asked while this process holds the folder's write lock,
    // so that no other writer comes between the answer and the rename: of
    // the working folder, nor of the target's own folder.
    const bool guarded = isGuarded(named);
    const WriteLocks lock(guarded ? writeLockFoldersFor(target) : std::vector<std::string>());
    if (lock.refusal() != WriteRefusal::None)
        return refuse(lock.refusal(), lock.refusedFolder());
    if (const WriteRefusal refusal = writeRefusal(named); refusal != WriteRefusal::None)
        return refuse(refusal);
    // Asked again at the rename: the file may have been narrowed since.
    const WritePlan plan = planWrite(target);
    if (plan.refused()) {
        ::unlink(temporary.c_str());
        return notWritableRefusal(named, plan.because());
    }
    const FileStamp stamp = !guarded ? FileStamp() : written ? *written : stampFile(temporary);
    // Into the file itself, after a copy of its old content is kept: where
    // the plan says so, and for a temporary made for that (in the kept
    // copies' folder, where no rename could bring it) over a file that is
    // still there to be written.
    const bool keptTemporary = isKeptFile(temporary);
    if (plan.way == WriteWay::InPlace || (keptTemporary && plan.exists)) {
        std::string bytes;
        int error = readFile(temporary, bytes) ? 0 : (errno != 0 ? errno : EIO);
        std::string stem;
        bool atCopy = false;
        if (error == 0)
            error = writeInPlace(target, bytes, isKeptFile(temporary, &stem) ? stem : std::string(), &atCopy);
        // A kept temporary is the write's own from then on: removed with
        // its copies, or left with its record for the next start.
        if (stem.empty())
            ::unlink(temporary.c_str());
        if (error != 0)
            return failedWrite(named, target, error, atCopy);
        if (guarded)
            noteWritten(named, stamp);
        return WriteResult(true);
    }
    // A new file whose temporary waits in the kept copies' folder (the file
    // it was made for is gone since): made beside its name as any new file.
    std::string beside;
    if (keptTemporary) {
        beside = target + ".tmp~" + std::to_string(::getpid());
        if (pathExists(beside))
            beside = temporaryNameFor(target, plan);
        const int error = beside.empty() ? EEXIST : copyToNewFile(temporary, beside);
        ::unlink(temporary.c_str());
        if (error != 0)
            return failedWrite(named, target, error);
        if (const int fd = ::open(beside.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); fd >= 0) {
            takeRightsOf(fd, rightsFrom.empty() ? target : rightsFrom, newMode, !rightsFrom.empty());
            syncFile(fd);
            ::close(fd);
        }
    }
    const std::string& placed = keptTemporary ? beside : temporary;
    if (::rename(placed.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(placed.c_str());
        return failedWrite(named, target, error);
    }
    if (guarded)
        noteWritten(named, stamp);
    return WriteResult(true);
}

} // namespace

bool isWriteLeftoverName(const std::string& name, std::string* target, long long* pid, std::string* id)
{
    static const std::string mark = ".tmp~";
    const size_t at = name.rfind(mark);
    if (at == std::string::npos || at == 0) return false;
    const std::string suffix = name.substr(at + mark.size());
    const size_t dash = suffix.find('-');
    const std::string digits = suffix.substr(0, dash);
    // A pid is a positive number of at most ten digits.
    if (digits.empty() || digits.size() > 10 || digits[0] == '0') return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    if (dash != std::string::npos) {
        const std::string random = suffix.substr(dash + 1);
        if (random.size() != 16) return false;
        for (char c : random)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    if (target) *target = name.substr(0, at);
    if (pid) *pid = std::stoll(digits);
    if (id) *id = suffix;
    return true;
}

namespace {

// Whether the kept old content `kept` is still all in `target`: the same
// file under a second name, or the same bytes.
bool heldByTarget(const std::string& kept, const std::string& target)
{
    struct stat a;
    struct stat b;
    if (::lstat(kept.c_str(), &a) != 0 || ::lstat(target.c_str(), &b) != 0 || !S_ISREG(b.st_mode))
        return false;
    if (a.st_dev == b.st_dev && a.st_ino == b.st_ino)
        return true;
    if (a.st_size != b.st_size)
        return false;
    std::string x;
    std::string y;
    return readFile(kept, x) && readFile(target, y) && x == y;
}

} // namespace

int removeWriteLeftovers(const std::string& folder, const std::string& onlyTarget, const std::vector<std::string>& spared,
                         std::vector<std::string>* keptAside)
{
    int removed = 0;
    for (const std::string& name : listFiles(folder)) {
        std::string target;
        long long pid = 0;
        std::string id;
        if (!isWriteLeftoverName(name, &target, &pid, &id)) continue;
        if (!onlyTarget.empty() && target != onlyTarget) continue;
        if (std::find(spared.begin(), spared.end(), id) != spared.end()) continue;
        // Only a writer known to be gone: a pid that is ours or anyone's
        // alive, or one we may not ask about, keeps its file.
        if (pid > INT32_MAX || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        const std::string path = joinPath(folder, name);
        static const std::string old = ".old";
        // Of any version's batch: today's ids carry a random part, an
        // earlier version's were the process id alone.
        const bool keptOld =
            target.size() > old.size() && target.compare(target.size() - old.size(), old.size(), old) == 0;
        if (keptOld) {
            const std::string of = joinPath(folder, target.substr(0, target.size() - old.size()));
            if (!heldByTarget(path, of)) {
                const std::string aside = asideName(of, old);
                if (!aside.empty() && renameFile(path, aside) && keptAside) keptAside->push_back(aside);
                continue;
            }
        }
        if (deleteFile(path)) ++removed;
    }
    return removed;
}

namespace {

int removeLeftoversBeside(const std::string& file, const std::vector<std::string>& spared,
                          std::vector<std::string>* keptAside)
{
    const std::string folder = extractFilePath(file);
    const std::string name = extractFileName(file);
    if (name.empty() || !folderExists(folder)) return 0;
    return removeWriteLeftovers(folder, name, spared, keptAside) +
           removeWriteLeftovers(folder, name + ".old", spared, keptAside);
}

} // namespace

int removeWriteLeftoversOf(const std::string& file, const std::vector<std::string>& spared,
                           std::vector<std::string>* keptAside)
{
    // A write through a link makes its files beside the link's end; an
    // earlier version made them beside the link.
    const LinkedFile end = linkedFile(file);
    int removed = removeLeftoversBeside(file, spared, keptAside);
    if (end.linked && end.writable) removed += removeLeftoversBeside(end.path, spared, keptAside);
    return removed;
}

uint64_t folderDevice(const std::string& folder)
{
    struct stat st;
    if (folder.empty() || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
    return static_cast<uint64_t>(st.st_dev);
}

namespace {

long long g_fileSyncs = 0;

} // namespace

bool syncFile(int fd)
{
    ++g_fileSyncs;
    return ::fsync(fd) == 0;
}

long long fileSyncs()
{
    return g_fileSyncs;
}

bool createFileExclusive(const std::string& path)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::string extractFileExt(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot);
}

std::string extractFileName(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string extractFilePath(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string changeFileExt(const std::string& path, const std::string& ext)
{
    std::string old = extractFileExt(path);
    return path.substr(0, path.size() - old.size()) + ext;
}

std::string resolvedPath(const std::string& path)
{
    // The folders as the system walks them: a ".." after a linked folder is
    // the parent of where the link leads, not the folder the link lies in,
    // so nothing is tidied away before the links are followed. Only what is
    // not there (the end of the longest beginning that is) is tidied by its
    // spelling.
    const LinkedFile end = linkedFile(path);
    const std::string named = end.linked && end.writable ? end.path : path;
    std::string folder = extractFilePath(named);
    std::string rest = extractFileName(named);
    if (rest == "." || rest == "..") {
        folder = named + kPathSeparator;
        rest.clear();
    }
    for (;;) {
        if (char* real = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr)) {
            const std::string resolved = withTrailingSeparator(real);
            std::free(real);
            return rest.empty() ? resolved : fs::path(resolved + rest).lexically_normal().string();
        }
        if (folder.empty())
            return fs::path(named).lexically_normal().string();
        // One folder less: its name joins what is not there.
        size_t cut = folder.find_last_not_of(kPathSeparator);
        if (cut == std::string::npos)
            return fs::path(named).lexically_normal().string();
        cut = folder.find_last_of(kPathSeparator, cut);
        const size_t keep = cut == std::string::npos ? 0 : cut + 1;
        rest = folder.substr(keep) + rest;
        folder.erase(keep);
    }
}

std::string withTrailingSeparator(const std::string& folder)
{
    if (folder.empty() || folder.back() == kPathSeparator) return folder;
    return folder + kPathSeparator;
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return name;
    std::string n = name;
    while (!n.empty() && n.front() == kPathSeparator) n.erase(0, 1);
    return withTrailingSeparator(folder) + n;
}

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : std::string("/tmp");
}

std::string configFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return xdg;
    return joinPath(homeFolder(), ".config");
}

std::string documentsFolder()
{
    if (const char* env = std::getenv("XDG_DOCUMENTS_DIR"); env && *env) return env;
    // ~/.config/user-dirs.dirs holds XDG_DOCUMENTS_DIR="$HOME/Documents"
    std::string text;
    if (readFile(joinPath(configFolder(), "user-dirs.dirs"), text)) {
        size_t pos = text.find("XDG_DOCUMENTS_DIR=\"");
        if (pos != std::string::npos) {
            pos += 19;
            size_t end = text.find('"', pos);
            if (end != std::string::npos) {
                std::string value = text.substr(pos, end - pos);
                if (value.rfind("$HOME", 0) == 0) value = homeFolder() + value.substr(5);
                if (!value.empty()) return value;
            }
        }
    }
    return joinPath(homeFolder(), "Documents");
}

} // namespace platform
