#include "platform/file_writes.h"

#include "platform/digest.h"
#include "platform/file_batch.h"
#include "platform/file_guard.h"
#include "platform/files.h"
#include "platform/in_place_write.h"
#include "platform/kept_names.h"
#include "platform/write_plan.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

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

} // namespace platform
