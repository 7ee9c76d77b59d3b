// The batch while it is open and its commit; what the start does with a
// journal left behind is in file_batch_start.cpp.

#include "platform/file_batch.h"

#include "platform/digest.h"
#include "platform/file_batch_parts.h"
#include "platform/file_guard.h"
#include "platform/file_rights.h"
#include "platform/files.h"
#include "platform/in_place_write.h"
#include "platform/kept_names.h"
#include "platform/write_plan.h"
#include "platform/write_steps.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Anything by that name, a link or a folder included.
bool exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

namespace batch {

namespace {

int g_refuseRename = 0;
// The target the seam refused: from then on it refuses every rename onto
// it, as a file made unchangeable does.
std::string g_refusedTarget;

} // namespace

Kind kindOf(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? Kind::Missing : Kind::Unreachable;
    return S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

namespace {

template <size_t N>
std::string hexOf(const std::array<uint8_t, N>& digest)
{
    static const char* const hex = "0123456789abcdef";
    std::string text;
    text.reserve(2 * N);
    for (const uint8_t b : digest) {
        text += hex[b >> 4];
        text += hex[b & 15];
    }
    return text;
}

} // namespace

Content changeContent(long long size, const std::array<uint8_t, 16>& digest)
{
    Content content;
    content.present = true;
    content.size = size;
    content.digest = hexOf(digest);
    return content;
}

bool contentOf(const std::string& path, Content& content, Digest digest)
{
    content = Content();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::optional<Sha256> sha;
    std::optional<ChangeDigest> change;
    if (digest == Digest::Sha256)
        sha.emplace();
    else
        change.emplace();
    int64_t size = 0;
    const bool read = readBlocks(
        fd,
        [&](std::string_view bytes) {
            if (sha)
                sha->add(bytes);
            else
                change->add(bytes);
        },
        size);
    ::close(fd);
    if (!read)
        return false;
    if (change) {
        content = changeContent(size, change->finish());
        return true;
    }
    content.present = true;
    content.size = size;
    content.digest = hexOf(sha->finish());
    return true;
}

bool seamRefusesRename(const std::string& target)
{
    if (g_refuseRename > 0 && --g_refuseRename == 0)
        g_refusedTarget = target;
    return !g_refusedTarget.empty() && target == g_refusedTarget;
}

void syncFolderOf(const std::string& path)
{
    const std::string folder = extractFilePath(path);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void syncFoldersOf(const std::vector<Entry>& entries)
{
    std::vector<std::string> folders;
    for (const Entry& e : entries) {
        const std::string folder = extractFilePath(e.target);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    for (const std::string& folder : folders)
        syncFolderOf(folder);
}

namespace {

bool removed(const std::string& path)
{
    return path.empty() || ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

} // namespace

bool dropMade(const Entry& e)
{
    // A file left behind is noticed: the caller does not say that all is
    // as before while a second name of the file, say, still lies beside it.
    bool all = true;
    if (e.inPlace && !e.stem.empty())
        all = removed(keptRecordOf(e.stem));
    all = removed(e.kept) && all;
    return removed(e.temporary) && all;
}

namespace {

// Whether a target written in place holds what the batch wrote into it,
// whole or cut short by a kill, and nothing saved since: a colleague's save
// after the batch stopped, even of the batch's own new bytes, is his.
bool ownWriteLies(const Entry& e, const Content& now)
{
    const KeptWrite state = keptWriteNow(e.stem);
    return state == KeptWrite::CutShort || (now == e.after && state == KeptWrite::After);
}

} // namespace

bool putBack(const Entry& e, Digest digest)
{
    Content now;
    if (!contentOf(e.target, now, digest))
        return false;
    // Never moved, or put back before: the old content is in place, and
    // what the batch made beside it goes. (A target whose rename failed
    // is never written over: a file made unchangeable would refuse the put
    // back too.)
    if (now == e.before)
        return dropMade(e);
    if (e.inPlace) {
        // What the batch wrote into the file, whole or cut short by a kill
        // (its own bytes, in that same file; anything else was saved since,
        // and stays): the old content goes back into it from its copy, as
        // the journal recorded it.
        Content kept;
        if (!e.before.present || kindOf(e.kept) != Kind::File || !contentOf(e.kept, kept, digest) ||
            kept != e.before || !ownWriteLies(e, now) || seamRefusesRename(e.target) ||
            writeIntoRecordedFile(e.stem, e.target, e.kept, true) != 0)
            return false;
        return dropMade(e);
    }
    // Anything but what the batch put there was written since, by someone
    // else: it stays, and so does everything needed to put it back by hand.
    if (now != e.after)
        return false;
    if (e.before.present) {
        if (e.kept.empty() || kindOf(e.kept) != Kind::File || seamRefusesRename(e.target) ||
            ::rename(e.kept.c_str(), e.target.c_str()) != 0)
            return false;
        // A rename onto another link of the same file does nothing.
    } else if (::unlink(e.target.c_str()) != 0) {
        // The target was not there before: its rename is undone by removing it.
        return false;
    }
    return dropMade(e);
}

bool keepAside(const Entry& e)
{
    if (kindOf(e.kept) != Kind::File)
        return true; // done before
    std::string aside = e.aside;
    if (exists(aside))
        aside = asideName(e.target, ".damaged");
    if (aside.empty())
        return false;
    if (e.inPlace) {
        // From the kept copies' folder: a copy of the person's own beside
        // the file, no more open than it.
        if (copyToNewFile(e.kept, aside, e.target) != 0)
            return false;
    } else if (::link(e.kept.c_str(), aside.c_str()) != 0 &&
               (errno == EEXIST || ::rename(e.kept.c_str(), aside.c_str()) != 0)) {
        return false;
    }
    ::unlink(e.kept.c_str());
    return true;
}

} // namespace batch

namespace {

using batch::Content;
using batch::Entry;
using batch::Kind;

FileBatch* g_open = nullptr;
bool g_keepCopies = false;
long long g_oldContentsRead = 0;

// "<process id>-<16 random hexadecimal digits>": the process id tells the
// sweep of leftovers whether the writer still lives, the random part makes
// the name one no other batch ever takes, whatever process ids come back.
std::string newBatchId()
{
    std::random_device device;
    const unsigned long long high = device();
    const unsigned long long low = device();
    char random[17];
    std::snprintf(random, sizeof random, "%08llx%08llx", high & 0xffffffffULL, low & 0xffffffffULL);
    return std::to_string(::getpid()) + "-" + random;
}

bool writeAll(int fd, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return syncFile(fd);
}

// The old content of a target under a second name: a hard link costs no
// room; a file system without links gets a copy.
bool keepOld(const std::string& target, const std::string& kept)
{
    if (!g_keepCopies && ::link(target.c_str(), kept.c_str()) == 0)
        return true;
    std::string bytes;
    if (!readFile(target, bytes))
        return false;
    // A copy that may be put back in the target's place: private while it
    // is written, then with the target's own rights.
    const int fd = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    takeRightsOf(fd, target);
    const bool written = writeAll(fd, bytes);
    if (::close(fd) != 0 || !written) {
        ::unlink(kept.c_str());
        return false;
    }
    return true;
}

bool putAllBack(const std::vector<Entry>& entries)
{
    bool all = true;
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        if (!batch::putBack(*e))
            all = false;
        batch::stepDone();
    }
    return all;
}

// Puts the journal in place, locked by this process, only where none lies:
// another batch's journal is never written over. The open journal, or -1.
// It names `files` and what they hold: no more open than they are.
int placeJournal(const std::string& journal, const std::string& text, const std::string& id,
                 const std::vector<std::string>& files)
{
    const std::string temporary = batch::temporaryOf(journal, id);
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    readableAsAllOf(fd, files);
    const bool placed = writeAll(fd, text) && lockFile(fd, LOCK_EX | LOCK_NB) == 0 &&
                        ::link(temporary.c_str(), journal.c_str()) == 0;
    ::unlink(temporary.c_str());
    if (!placed) {
        ::close(fd);
        return -1;
    }
    batch::syncFolderOf(journal);
    return fd;
}

// Its folder is not synced again: a journal that comes back after a power
// cut finds every file as after (or before) it, and the start finishes
// that at no cost.
void removeJournal(const std::string& journal, int fd)
{
    ::unlink(journal.c_str());
    ::close(fd);
}

uint8_t hexValue(char c)
{
    return static_cast<uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10);
}

// A content as the guard stamps it, and back: both hold the same change
// digest.
FileStamp stampOf(const Content& content)
{
    FileStamp stamp;
    stamp.exists = content.present;
    if (!content.present)
        return stamp;
    stamp.size = content.size;
    for (size_t i = 0; i < stamp.digest.size() && 2 * i + 1 < content.digest.size(); ++i)
        stamp.digest[i] = static_cast<uint8_t>(hexValue(content.digest[2 * i]) << 4 | hexValue(content.digest[2 * i + 1]));
    return stamp;
}

Content contentOfStamp(const FileStamp& stamp)
{
    return stamp.exists ? batch::changeContent(stamp.size, stamp.digest) : Content();
}

KeptContent keptContentOf(const Content& content)
{
    const FileStamp stamp = stampOf(content);
    KeptContent kept;
    kept.exists = stamp.exists;
    kept.size = stamp.size;
    kept.digest = stamp.digest;
    return kept;
}

} // namespace

FileBatch::FileBatch(std::string journal) : m_journal(std::move(journal))
{
    if (m_journal.empty() || g_open)
        return;
    g_open = this;
    m_owner = true;
    m_id = newBatchId();
}

FileBatch::~FileBatch()
{
    if (!m_owner)
        return;
    if (g_open == this)
        g_open = nullptr;
    if (!m_done)
        for (const Entry& e : m_entries)
            if (!e.temporary.empty())
                ::unlink(e.temporary.c_str());
    // The records of its writes in place let go: what a commit left there
    // is the next start's; what was never begun goes.
    for (const Entry& e : m_entries)
        if (!e.stem.empty() && !m_done)
            dropKept(e.stem);
        else if (!e.stem.empty())
            releaseKeptStem(e.stem);
}

bool FileBatch::blocked() const
{
    return exists(m_journal);
}

bool FileBatch::waiting() const
{
    return journalWaits(m_journal);
}

Entry& FileBatch::entryFor(const std::string& target, const std::string& named)
{
    const auto known = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.target == target; });
    Entry& e = known != m_entries.end() ? *known : m_entries.emplace_back();
    e.target = target;
    if (!named.empty() && named != target)
        e.named = named;
    return e;
}

void FileBatch::dropPrepared()
{
    for (Entry& e : m_entries) {
        if (!e.stem.empty())
            ::unlink(keptRecordOf(e.stem).c_str());
        if (!e.temporary.empty())
            ::unlink(e.temporary.c_str());
        if (!e.kept.empty())
            ::unlink(e.kept.c_str());
        e.kept.clear();
    }
}

bool FileBatch::giveUp(const std::string& target, WriteRefusal why, int error)
{
    dropPrepared();
    m_refusal = why;
    m_error = error;
    m_failedTarget = target;
    return false;
}

bool FileBatch::commit(std::string* failedTarget)
{
    if (!m_owner || m_done)
        return true;
    // From here on the writers place their files at once.
    g_open = nullptr;
    m_done = true;
    m_unchanged = true;
    m_refusal = WriteRefusal::None;
    m_because = NotWritableBecause::None;
    m_error = 0;
    m_failedTarget.clear();
    const auto failed = [&] {
        if (failedTarget)
            *failedTarget = m_failedTarget;
        return false;
    };
    // One writer of each file at a time, from the check to the last rename
    // (platform/file_guard.h): the locks of the journal's folder and of
    // every folder the batch writes in, wherever it lies; let go when the
    // commit returns. A refusal names a file the batch writes in the folder
    // that refused (the first it writes, for the journal's own folder):
    // what the person knows, rather than the journal.
    std::vector<std::string> folders{extractFilePath(m_journal)};
    for (const Entry& e : m_entries)
        folders.push_back(extractFilePath(e.target));
    const WriteLocks lock(folders);
    m_refusedFolder = lock.refusedFolder();
    if (lock.refusal() != WriteRefusal::None) {
        const int refused = lock.refusedIndex();
        const std::string named = m_entries.empty() ? m_journal
                                  : refused > 0     ? m_entries[static_cast<size_t>(refused) - 1].target
                                                    : m_entries.front().target;
        giveUp(named, lock.refusal());
        return failed();
    }
    // Another batch's journal, or one a start could not finish: its files
    // are not to be touched, and this batch wrote none.
    if (blocked()) {
        giveUp(m_journal, WriteRefusal::Held);
        return failed();
    }
    std::vector<std::pair<std::string, FileStamp>> written;
    if (!checkTargets() || !planTargets() || !keepOldContents(written))
        return failed();
    if (m_entries.empty())
        return true;
    std::vector<std::string> aclsNotKept;
    if (!giveRights(aclsNotKept))
        return failed();
    std::vector<std::string> named;
    for (const Entry& e : m_entries) {
        named.push_back(e.target);
        if (!e.temporary.empty())
            named.push_back(e.temporary);
    }
    errno = 0;
    const int journal =
        placeJournal(m_journal, batch::journalText(m_entries, m_id, extractFilePath(m_journal)), m_id, named);
    if (journal < 0) {
        giveUp(m_journal, WriteRefusal::None, errno);
        return failed();
    }
    batch::stepDone();

    if (const std::string notPlaced = placeAll(); !notPlaced.empty()) {
        goBack(journal);
        if (failedTarget)
            *failedTarget = notPlaced;
        return false;
    }
    finishForward(journal, written, aclsNotKept);
    return true;
}

bool FileBatch::checkTargets()
{
    // Each name read again under the locks: one that leads elsewhere now
    // than when its write was prepared would have its rename land on a
    // file its name no longer gives.
    for (const Entry& e : m_entries)
        if ((!e.temporary.empty() || !e.aside.empty()) && linkedFile(e.guardName()).path != e.target)
            return giveUp(e.guardName(), WriteRefusal::Changed);
    // Only plain files are replaced or set aside: a rename over a folder
    // would fail after the journal, and one over a link would change what
    // the person linked there. Found now, either still changes nothing.
    for (const Entry& e : m_entries) {
        const Kind kind = batch::kindOf(e.target);
        if (kind == Kind::Other || kind == Kind::Unreachable)
            return giveUp(e.target, WriteRefusal::None, folderExists(e.target) ? EISDIR : 0);
    }
    return true;
}

bool FileBatch::planTargets()
{
    // Every file replaced or set aside one this person may write, asked of
    // each under the locks before any is touched: a file made read-only or
    // another user's since its write was prepared refuses the batch whole.
    // How each is written is the plan's: by a rename, or in place.
    for (Entry& e : m_entries) {
        if (e.temporary.empty() && e.aside.empty())
            continue;
        const WritePlan plan = planWrite(e.target);
        if (plan.refused()) {
            m_because = plan.because();
            return giveUp(e.guardName(), WriteRefusal::NotWritable);
        }
        // The batch keeps every old content with its digest, which the
        // journal's start checks each file against: a file this person may
        // write but not read (their own, write-only) has none to take, by
        // a rename as in place. Refused for that before anything is kept.
        if (plan.exists && ::faccessat(AT_FDCWD, e.target.c_str(), R_OK, AT_EACCESS) != 0 &&
            (errno == EACCES || errno == EPERM)) {
            m_because = NotWritableBecause::NotReadable;
            return giveUp(e.guardName(), WriteRefusal::NotWritable);
        }
        const bool prepared = isKeptFile(e.temporary);
        e.inPlace = plan.way == WriteWay::InPlace || (prepared && plan.exists);
        // A file that cannot be renamed cannot be set aside alone either:
        // that would remove it, which is the person's to do.
        if (e.inPlace && e.temporary.empty()) {
            m_because = plan.noRename == NoRename::FolderNotWritable ? NotWritableBecause::FolderNotWritable
                        : plan.noRename == NoRename::GroupNotKept    ? NotWritableBecause::OnlyInPlaceGroup
                                                                     : NotWritableBecause::OnlyInPlaceOwner;
            return giveUp(e.guardName(), WriteRefusal::NotWritable);
        }
        if (e.inPlace && prepared) {
            isKeptFile(e.temporary, &e.stem);
            continue;
        }
        if (e.inPlace == prepared)
            continue;
        // The file's plan changed since its write was prepared: its new
        // content moves to where this way of writing needs it.
        if (e.inPlace && e.stem.empty())
            e.stem = newKeptStem();
        if (e.inPlace && e.stem.empty())
            return giveUp(e.target, WriteRefusal::None, EACCES);
        const std::string moved = e.inPlace ? keptNewOf(e.stem) : batch::temporaryOf(e.target, m_id);
        if (const int error = copyToNewFile(e.temporary, moved); error != 0)
            return giveUp(e.target, WriteRefusal::None, error);
        ::unlink(e.temporary.c_str());
        e.temporary = moved;
        if (!e.inPlace && !e.stem.empty()) {
            dropKept(e.stem);
            e.stem.clear();
        }
    }
    return true;
}

bool FileBatch::keepOldContents(std::vector<std::pair<std::string, FileStamp>>& written)
{
    // Every old content kept before the journal: from then on the batch can
    // go back as well as forward. A target that is not there has nothing to
    // keep, nor to set aside. What is kept is what the target holds now,
    // under the lock: the one digest taken of it is both the journal's
    // record and the check against its stamp, so that a file another
    // program changed since its write was prepared is not written over.
    std::vector<Entry> entries;
    for (Entry& e : m_entries) {
        if (e.temporary.empty() && e.aside.empty()) {
            if (!e.stem.empty())
                dropKept(e.stem);
            continue; // a write that never reached its rename
        }
        if (!e.temporary.empty() && !e.afterKnown && (!batch::contentOf(e.temporary, e.after) || !e.after.present))
            return giveUp(e.target);
        if (e.temporary.empty())
            e.after = Content();
        const bool there = exists(e.target);
        if (!there) {
            e.aside.clear();
            e.before = Content();
        } else if (!(e.inPlace ? keepInPlaceOld(e) : keepRenamedOld(e))) {
            return false;
        }
        if (const WriteRefusal refusal = writeRefusal(e.guardName(), stampOf(e.before)); refusal != WriteRefusal::None)
            return giveUp(e.guardName(), refusal);
        if (!there && e.temporary.empty())
            continue;
        if (isGuarded(e.guardName()))
            written.emplace_back(e.guardName(), stampOf(e.after));
        entries.push_back(e);
    }
    m_entries = entries;
    return true;
}

bool FileBatch::keepInPlaceOld(Entry& e)
{
    // A copy in the kept copies' folder, with the record that lets
    // the next start put it back should this batch's journal be
    // lost; never a second name beside the file.
    KeptRecord record;
    record.target = e.target;
    record.after = keptContentOf(e.after);
    record.journal = resolvedPath(m_journal);
    record.batchId = m_id;
    errno = 0;
    if (const int error = keepOldContent(e.stem, record); error != 0)
        return giveUp(e.target, WriteRefusal::None, error);
    e.kept = keptOldOf(e.stem);
    e.before = record.before.exists ? batch::changeContent(record.before.size, record.before.digest) : Content();
    ++g_oldContentsRead;
    return true;
}

bool FileBatch::keepRenamedOld(Entry& e)
{
    // A target that shows the identity, size and times of a
    // settled stamp still holds what that stamp says: its digest
    // serves, and the target is not read again. The kept link must
    // show the same file, else it is what is read.
    FileStamp known;
    const bool trusted = trustedStamp(e.guardName(), known);
    const std::string kept = batch::keptOf(e.target, m_id);
    errno = 0;
    if (!keepOld(e.target, kept))
        return giveUp(e.target, WriteRefusal::None, errno);
    e.kept = kept;
    struct stat st;
    if (trusted && ::lstat(kept.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == known.device &&
        st.st_ino == known.inode && st.st_size == known.size &&
        int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec == known.modifiedNs) {
        e.before = contentOfStamp(known);
        return true;
    }
    ++g_oldContentsRead;
    return batch::contentOf(kept, e.before) || giveUp(e.target);
}

bool FileBatch::giveRights(std::vector<std::string>& aclsNotKept)
{
    // The rights each new content takes, from its target as it is now,
    // under the locks (a copy's from its original): given before the
    // journal, so that a start that finishes the batch renames temporaries
    // that have them. Each temporary is synced here, once, with its rights:
    // its writer left that to the commit.
    for (const Entry& e : m_entries) {
        if (e.temporary.empty())
            continue;
        const int fd = ::open(e.temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return giveUp(e.target, WriteRefusal::None, errno);
        // Written in place, the file keeps its own.
        if (!e.inPlace && takeRightsOf(fd, e.rightsFrom.empty() ? e.target : e.rightsFrom, e.newMode,
                                       !e.rightsFrom.empty() && !e.before.present))
            aclsNotKept.push_back(e.guardName());
        const bool synced = syncFile(fd);
        const int syncError = synced ? 0 : errno;
        if (::close(fd) != 0 || !synced)
            return giveUp(e.target, WriteRefusal::None, synced ? errno : syncError);
    }
    return true;
}

std::string FileBatch::placeAll()
{
    for (const Entry& e : m_entries) {
        errno = 0;
        bool ok = !batch::seamRefusesRename(e.target);
        if (ok && e.inPlace) {
            if (const int error = writeIntoRecordedFile(e.stem, e.target, e.temporary); error != 0) {
                errno = error;
                ok = false;
            }
        } else if (ok) {
            ok = e.temporary.empty() ? ::unlink(e.target.c_str()) == 0
                                     : ::rename(e.temporary.c_str(), e.target.c_str()) == 0;
        }
        if (!ok) {
            m_error = errno;
            return e.target;
        }
        batch::stepDone();
    }
    return std::string();
}

void FileBatch::goBack(int journal)
{
    // Backward: the journal says so first, so that a process that dies
    // while putting the files back has them put back at the next start.
    const char back = 'B';
    if (::pwrite(journal, &back, 1, static_cast<off_t>(batch::kDirectionAt)) == 1)
        syncFile(journal);
    batch::stepDone();
    m_unchanged = putAllBack(m_entries);
    if (m_unchanged) {
        batch::syncFoldersOf(m_entries);
        removeJournal(m_journal, journal);
        batch::stepDone();
    } else {
        ::close(journal);
    }
}

void FileBatch::finishForward(int journal, const std::vector<std::pair<std::string, FileStamp>>& written,
                              const std::vector<std::string>& aclsNotKept)
{
    batch::syncFoldersOf(m_entries);
    // A kept content that cannot be removed stays a write leftover: the
    // sweep of the next start sets it aside and says so.
    for (const Entry& e : m_entries) {
        if (!e.kept.empty() && !e.aside.empty())
            batch::keepAside(e);
        if (e.inPlace)
            batch::dropMade(e);
        else if (!e.kept.empty() && e.aside.empty())
            ::unlink(e.kept.c_str());
    }
    removeJournal(m_journal, journal);
    for (const auto& [target, stamp] : written)
        noteWritten(target, stamp);
    for (const std::string& file : aclsNotKept)
        noteAclNotKept(file);
    batch::stepDone();
}

bool batchTemporaryName(const std::string& target, std::string& temporary, bool inPlace)
{
    temporary.clear();
    if (!g_open)
        return true;
    if (g_open->waiting())
        return false;
    if (inPlace) {
        Entry& e = g_open->entryFor(target, std::string());
        if (e.stem.empty())
            e.stem = newKeptStem();
        if (e.stem.empty())
            return false;
        temporary = keptNewOf(e.stem);
    } else {
        temporary = batch::temporaryOf(target, g_open->m_id);
    }
    // Written again: the last write wins.
    for (Entry& e : g_open->m_entries)
        if (e.target == target && e.temporary == temporary) {
            ::unlink(temporary.c_str());
            e.temporary.clear();
        }
    return true;
}

bool fileBatchOpen()
{
    return g_open != nullptr;
}

int deferRename(const std::string& temporary, const std::string& target, const FileStamp* written,
                const std::string& named, const std::string& rightsFrom, unsigned newMode)
{
    if (!g_open)
        return 0;
    if (g_open->waiting()) {
        ::unlink(temporary.c_str());
        return -1;
    }
    Entry& e = g_open->entryFor(target, named);
    // Beside the target, or for a write in place in the kept copies' folder.
    std::string stem;
    const bool kept = isKeptFile(temporary, &stem);
    if (kept && e.stem.empty())
        e.stem = stem;
    const std::string own = kept ? keptNewOf(e.stem) : batch::temporaryOf(target, g_open->m_id);
    // The other way's temporary, of a write of the file before: this one
    // takes its place.
    if (!e.temporary.empty() && e.temporary != own)
        ::unlink(e.temporary.c_str());
    if (temporary != own) {
        // A writer that named its own temporary: the batch's name takes it,
        // so that no other batch's file shares it.
        if (e.temporary == own)
            ::unlink(own.c_str());
        if (::link(temporary.c_str(), own.c_str()) != 0) {
            ::unlink(temporary.c_str());
            e.temporary.clear();
            return -1;
        }
        ::unlink(temporary.c_str());
    }
    e.temporary = own;
    e.rightsFrom = rightsFrom;
    e.newMode = newMode;
    e.afterKnown = written && written->exists;
    if (e.afterKnown)
        e.after = contentOfStamp(*written);
    batch::stepDone();
    return 1;
}

bool deferAside(const std::string& path, const std::string& suffix, std::string& aside, const std::string& named)
{
    aside.clear();
    if (!g_open)
        return false;
    if (g_open->waiting() || !fileExists(path))
        return true;
    Entry& e = g_open->entryFor(path, named);
    if (!e.aside.empty()) {
        aside = e.aside;
        return true;
    }
    for (int n = 1; n < 100; ++n) {
        const std::string name = path + suffix + (n == 1 ? std::string() : std::to_string(n));
        const bool taken = std::any_of(g_open->m_entries.begin(), g_open->m_entries.end(),
                                       [&](const Entry& other) { return other.aside == name || other.target == name; });
        if (!taken && !exists(name)) {
            e.aside = name;
            aside = name;
            return true;
        }
    }
    return true;
}

long long oldContentsRead()
{
    return g_oldContentsRead;
}

void keepFileBatchCopies(bool copies)
{
    g_keepCopies = copies;
}

void refuseFileBatchRename(int n)
{
    batch::g_refuseRename = std::max(n, 0);
    batch::g_refusedTarget.clear();
}

} // namespace platform
