#include "platform/file_batch.h"

#include "platform/file_guard.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using Entry = FileBatch::Entry;

FileBatch* g_open = nullptr;
int g_exitAfter = 0;
int g_refuseRename = 0;
bool g_keepCopies = false;

// One step of batch work done: the test seam may end the process here.
void stepDone()
{
    if (g_exitAfter > 0 && --g_exitAfter == 0)
        ::_exit(kFileBatchExitCode);
}

// The target the seam refused: from then on it refuses every rename onto
// it, as a file made unchangeable does.
std::string g_refusedTarget;

bool seamRefusesRename(const std::string& target)
{
    if (g_refuseRename > 0 && --g_refuseRename == 0)
        g_refusedTarget = target;
    return !g_refusedTarget.empty() && target == g_refusedTarget;
}

constexpr std::string_view kHeadOlder = "sawrill file batch 1\n";
constexpr std::string_view kHead = "sawrill file batch 2\n";
// The direction byte follows the head: 'F' forward, 'B' backward. It is
// turned in place, so turning it needs no room on the disk.
constexpr size_t kDirectionAt = kHead.size();
// Far above what a batch of this program writes (a few files, each named
// by four paths), far below what would cost the start any time to read.
constexpr int64_t kMaxJournalBytes = 1 << 20;
constexpr size_t kMaxEntries = 256;
constexpr size_t kMaxPathBytes = 4096;

std::string keptNameFor(const std::string& target, const std::string& pid)
{
    return target + ".old.tmp~" + pid;
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool sameFile(const std::string& a, const std::string& b)
{
    struct stat sa;
    struct stat sb;
    return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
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

bool writeAll(int fd, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return ::fsync(fd) == 0;
}

// The old content of a target under a second name: a hard link costs no
// room; a file system without links gets a copy.
bool keepOld(const std::string& target, const std::string& kept)
{
    ::unlink(kept.c_str()); // a leftover of an earlier batch of this process id
    if (!g_keepCopies && ::link(target.c_str(), kept.c_str()) == 0)
        return true;
    std::string bytes;
    if (!readFile(target, bytes))
        return false;
    const int fd = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes);
    if (::close(fd) != 0 || !written) {
        ::unlink(kept.c_str());
        return false;
    }
    return true;
}

// Gives the kept old content of a target set aside its own name, never over
// a file that took that name meanwhile.
bool keepAside(const Entry& e)
{
    if (!exists(e.kept))
        return true; // done before
    std::string aside = e.aside;
    if (exists(aside))
        aside = asideName(e.target, ".damaged");
    if (aside.empty())
        return false;
    if (::link(e.kept.c_str(), aside.c_str()) != 0 && (errno == EEXIST || ::rename(e.kept.c_str(), aside.c_str()) != 0))
        return false;
    ::unlink(e.kept.c_str());
    return true;
}

// Puts one target back as it was before its batch. Safe to run again on an
// entry it has put back already.
bool putBack(const Entry& e)
{
    // Not moved yet: its temporary is still there, or the target a removal
    // was to take. The target holds its old content already; putting the
    // kept copy over it would only fail where the rename failed (a file
    // made unchangeable refuses both).
    const bool moved = e.temporary.empty() ? !exists(e.target) : !exists(e.temporary);
    if (!moved) {
        if (!e.kept.empty())
            ::unlink(e.kept.c_str());
        if (!e.temporary.empty())
            ::unlink(e.temporary.c_str());
        return true;
    }
    if (!e.kept.empty()) {
        if (exists(e.kept)) {
            if (seamRefusesRename(e.target) || ::rename(e.kept.c_str(), e.target.c_str()) != 0)
                return false;
            // A rename onto another link of the same file does nothing.
            ::unlink(e.kept.c_str());
        }
    } else if (!e.temporary.empty() && !exists(e.temporary) && exists(e.target)) {
        // The target was not there before: its rename is undone by removing it.
        if (::unlink(e.target.c_str()) != 0)
            return false;
    }
    if (!e.temporary.empty())
        ::unlink(e.temporary.c_str());
    return true;
}

bool putAllBack(const std::vector<Entry>& entries)
{
    bool all = true;
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        if (!putBack(*e))
            all = false;
        stepDone();
    }
    return all;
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

std::string journalText(const std::vector<Entry>& entries, const std::string& pid)
{
    std::string text(kHead);
    text += "F\n";
    text += pid;
    text += '\n';
    for (const Entry& e : entries)
        for (const std::string* path : {&e.target, &e.temporary, &e.kept, &e.aside}) {
            text += *path;
            text += '\0';
        }
    return text;
}

// Puts the journal in place, locked by this process, only where none lies:
// another batch's journal is never written over. The open journal, or -1.
int placeJournal(const std::string& journal, const std::string& text, const std::string& pid)
{
    const std::string temporary = journal + ".tmp~" + pid;
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    bool placed = writeAll(fd, text) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (placed && ::link(temporary.c_str(), journal.c_str()) != 0)
        placed = errno != EEXIST && !exists(journal) && ::rename(temporary.c_str(), journal.c_str()) == 0;
    ::unlink(temporary.c_str());
    if (!placed) {
        ::close(fd);
        return -1;
    }
    syncFolderOf(journal);
    return fd;
}

void removeJournal(const std::string& journal, int fd)
{
    ::unlink(journal.c_str());
    syncFolderOf(journal);
    ::close(fd);
}

// --- reading a journal at the start ---

struct Journal {
    char direction = 'F';
    std::vector<Entry> entries;
};

// Absolute, with no "." or ".." among its parts.
bool plainPath(std::string_view path)
{
    if (path.empty() || path.size() > kMaxPathBytes || path.front() != '/' || path.back() == '/')
        return false;
    size_t at = 1;
    while (at <= path.size()) {
        const size_t end = std::min(path.find('/', at), path.size());
        const std::string_view part = path.substr(at, end - at);
        if (part == "." || part == "..")
            return false;
        at = end + 1;
    }
    return true;
}

bool allDigits(std::string_view text)
{
    return !text.empty() && text.size() <= 10 && text.front() != '0' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool asideNameOf(const std::string& aside, const std::string& target)
{
    const std::string base = target + ".damaged";
    if (aside == base)
        return true;
    if (aside.compare(0, base.size(), base) != 0)
        return false;
    const std::string_view n = std::string_view(aside).substr(base.size());
    return allDigits(n) && n.size() <= 2 && n != "1";
}

// Splits the NUL-ended fields after `at`; false past the bound or when the
// text does not end with a field's end.
bool splitFields(std::string_view text, size_t at, size_t most, std::vector<std::string_view>& fields)
{
    while (at < text.size()) {
        if (fields.size() >= most)
            return false;
        const size_t end = text.find('\0', at);
        if (end == std::string_view::npos)
            return false;
        fields.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return true;
}

// The journal's moves, each checked to be one this program's commit would
// have written for `mayWrite`; false for anything else.
bool readJournal(std::string_view text, const std::function<bool(const std::string&)>& mayWrite, Journal& journal)
{
    std::vector<std::string_view> fields;
    std::string pid;
    if (text.substr(0, kHead.size()) == kHead) {
        const size_t pidEnd = text.find('\n', kDirectionAt + 2);
        if (text.size() < kDirectionAt + 2 || text[kDirectionAt + 1] != '\n' || pidEnd == std::string_view::npos)
            return false;
        journal.direction = text[kDirectionAt];
        pid = std::string(text.substr(kDirectionAt + 2, pidEnd - kDirectionAt - 2));
        if ((journal.direction != 'F' && journal.direction != 'B') || !allDigits(pid))
            return false;
        if (!splitFields(text, pidEnd + 1, kMaxEntries * 4, fields) || fields.size() % 4 != 0)
            return false;
        for (size_t i = 0; i < fields.size(); i += 4)
            journal.entries.push_back({std::string(fields[i]), std::string(fields[i + 1]), std::string(fields[i + 2]),
                                       std::string(fields[i + 3])});
    } else if (text.substr(0, kHeadOlder.size()) == kHeadOlder) {
        // An older program's journal: temporaries and targets, forward only.
        if (!splitFields(text, kHeadOlder.size(), kMaxEntries * 2, fields) || fields.size() % 2 != 0)
            return false;
        for (size_t i = 0; i < fields.size(); i += 2) {
            const std::string temporary(fields[i]);
            const std::string target(fields[i + 1]);
            const size_t mark = temporary.rfind(".tmp~");
            if (mark == std::string::npos)
                return false;
            if (pid.empty())
                pid = temporary.substr(mark + 5);
            journal.entries.push_back({target, temporary, std::string(), std::string()});
        }
    } else {
        return false;
    }
    if (journal.entries.empty())
        return false;
    std::vector<std::string_view> targets;
    for (const Entry& e : journal.entries) {
        if (!plainPath(e.target) || !mayWrite(e.target))
            return false;
        if (std::find(targets.begin(), targets.end(), e.target) != targets.end())
            return false;
        targets.push_back(e.target);
        if (!e.temporary.empty() && e.temporary != e.target + ".tmp~" + pid)
            return false;
        if (!e.kept.empty() && e.kept != keptNameFor(e.target, pid))
            return false;
        if (!e.aside.empty() && (e.kept.empty() || !asideNameOf(e.aside, e.target)))
            return false;
        // A target that only goes aside has its old content kept.
        if (e.temporary.empty() && e.aside.empty())
            return false;
    }
    return true;
}

bool folderReachable(const std::string& path)
{
    const std::string folder = extractFilePath(path);
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether the batch can be finished forward from what is on the disk; the
// first file that stands in the way otherwise.
bool canGoForward(const std::vector<Entry>& entries, std::string& blocking)
{
    for (const Entry& e : entries) {
        if (!folderReachable(e.target)) {
            blocking = e.temporary.empty() ? e.target : e.temporary;
            return false;
        }
        if (e.temporary.empty()) {
            // Only set aside: its old content is kept until the very end.
            if (exists(e.target) && !e.kept.empty() && !exists(e.kept)) {
                blocking = e.kept;
                return false;
            }
            continue;
        }
        struct stat st;
        if (::lstat(e.temporary.c_str(), &st) == 0)
            continue;
        // A temporary that is gone was renamed, as long as its target holds
        // another file than the old content: else it was lost, or lies where
        // this start cannot see it.
        if (errno != ENOENT || !exists(e.target) || (!e.kept.empty() && sameFile(e.target, e.kept))) {
            blocking = e.temporary;
            return false;
        }
    }
    return true;
}

bool goForward(const std::vector<Entry>& entries, std::string& failed)
{
    for (const Entry& e : entries) {
        bool ok = true;
        if (!e.temporary.empty()) {
            if (exists(e.temporary))
                ok = ::rename(e.temporary.c_str(), e.target.c_str()) == 0;
        } else if (exists(e.target) && (e.kept.empty() || exists(e.kept))) {
            ok = ::unlink(e.target.c_str()) == 0;
        }
        if (!ok) {
            failed = e.target;
            return false;
        }
    }
    syncFoldersOf(entries);
    for (const Entry& e : entries) {
        if (e.kept.empty())
            continue;
        if (!e.aside.empty()) {
            if (!keepAside(e)) {
                failed = e.kept;
                return false;
            }
        } else {
            ::unlink(e.kept.c_str());
        }
    }
    return true;
}

JournalResult setJournalAside(const std::string& journal)
{
    const std::string aside = asideName(journal, ".damaged");
    if (aside.empty() || ::rename(journal.c_str(), aside.c_str()) != 0)
        return {JournalOutcome::Kept, journal};
    return {JournalOutcome::SetAside, aside};
}

} // namespace

FileBatch::FileBatch(std::string journal) : m_journal(std::move(journal))
{
    if (m_journal.empty() || g_open)
        return;
    g_open = this;
    m_owner = true;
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
}

Entry& FileBatch::entryFor(const std::string& target)
{
    const auto known = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.target == target; });
    if (known != m_entries.end())
        return *known;
    m_entries.push_back({target, std::string(), std::string(), std::string()});
    return m_entries.back();
}

void FileBatch::dropPrepared()
{
    for (Entry& e : m_entries) {
        if (!e.temporary.empty())
            ::unlink(e.temporary.c_str());
        if (!e.kept.empty())
            ::unlink(e.kept.c_str());
        e.kept.clear();
    }
}

bool FileBatch::commit(std::string* failedTarget)
{
    if (!m_owner || m_done)
        return true;
    // From here on the writers place their files at once.
    g_open = nullptr;
    m_done = true;
    m_unchanged = true;
    auto giveUp = [&](const std::string& target) {
        dropPrepared();
        if (failedTarget)
            *failedTarget = target;
        return false;
    };
    // A rename over a folder would fail after the journal: found now, it
    // still changes nothing.
    for (const Entry& e : m_entries)
        if (folderExists(e.target))
            return giveUp(e.target);
    // Asked again of every target at the last moment before anything moves:
    // a file another program changed since its write was prepared is not
    // written over (platform/file_guard.h).
    std::vector<std::pair<std::string, FileStamp>> written;
    for (const Entry& e : m_entries) {
        if (writeRefusal(e.target) != WriteRefusal::None)
            return giveUp(e.target);
        if (isGuarded(e.target))
            written.emplace_back(e.target, e.temporary.empty() ? FileStamp() : stampFile(e.temporary));
    }
    const std::string pid = std::to_string(::getpid());
    // Every old content kept before the journal: from then on the batch can
    // go back as well as forward. A target that is not there has nothing to
    // keep, nor to set aside.
    std::vector<Entry> entries;
    for (Entry& e : m_entries) {
        if (!exists(e.target)) {
            if (e.temporary.empty())
                continue;
            e.aside.clear();
        } else {
            const std::string kept = keptNameFor(e.target, pid);
            if (!keepOld(e.target, kept))
                return giveUp(e.target);
            e.kept = kept;
        }
        entries.push_back(e);
    }
    m_entries = entries;
    if (m_entries.empty())
        return true;
    const int journal = placeJournal(m_journal, journalText(m_entries, pid), pid);
    if (journal < 0)
        return giveUp(m_journal);
    stepDone();

    std::string failed;
    for (const Entry& e : m_entries) {
        const bool ok = !seamRefusesRename(e.target) && (e.temporary.empty() ? ::unlink(e.target.c_str()) == 0
                                                                     : ::rename(e.temporary.c_str(), e.target.c_str()) == 0);
        if (!ok) {
            failed = e.target;
            break;
        }
        stepDone();
    }
    if (!failed.empty()) {
        // Backward: the journal says so first, so that a process that dies
        // while putting the files back has them put back at the next start.
        const char back = 'B';
        if (::pwrite(journal, &back, 1, static_cast<off_t>(kDirectionAt)) == 1)
            ::fsync(journal);
        stepDone();
        m_unchanged = putAllBack(m_entries);
        if (m_unchanged) {
            syncFoldersOf(m_entries);
            removeJournal(m_journal, journal);
            stepDone();
        } else {
            ::close(journal);
        }
        if (failedTarget)
            *failedTarget = failed;
        return false;
    }
    syncFoldersOf(m_entries);
    for (const Entry& e : m_entries) {
        if (e.kept.empty())
            continue;
        if (e.aside.empty())
            ::unlink(e.kept.c_str());
        else
            keepAside(e);
    }
    removeJournal(m_journal, journal);
    for (const auto& [target, stamp] : written)
        noteWritten(target, stamp);
    stepDone();
    return true;
}

bool deferRename(const std::string& temporary, const std::string& target)
{
    if (!g_open)
        return false;
    Entry& e = g_open->entryFor(target);
    if (!e.temporary.empty() && e.temporary != temporary)
        // Written again under another temporary name: the last write wins.
        ::unlink(e.temporary.c_str());
    e.temporary = temporary;
    stepDone();
    return true;
}

std::string deferAside(const std::string& path, const std::string& suffix)
{
    if (!g_open || !fileExists(path))
        return std::string();
    Entry& e = g_open->entryFor(path);
    if (!e.aside.empty())
        return e.aside;
    for (int n = 1; n < 100; ++n) {
        const std::string aside = path + suffix + (n == 1 ? std::string() : std::to_string(n));
        const bool taken = std::any_of(g_open->m_entries.begin(), g_open->m_entries.end(),
                                       [&](const Entry& other) { return other.aside == aside || other.target == aside; });
        if (!taken && !exists(aside)) {
            e.aside = aside;
            return aside;
        }
    }
    return std::string();
}

JournalResult finishFileBatch(const std::string& journal, const std::function<bool(const std::string&)>& mayWrite)
{
    if (journal.empty())
        return {};
    struct stat st;
    if (::lstat(journal.c_str(), &st) != 0)
        return errno == ENOENT ? JournalResult{} : JournalResult{JournalOutcome::Kept, journal};
    if (!S_ISREG(st.st_mode))
        return setJournalAside(journal);
    const int fd = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return setJournalAside(journal);
    // A batch still being committed holds its journal locked; a journal
    // replaced meanwhile is another live batch's.
    struct stat opened;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &opened) != 0 || ::lstat(journal.c_str(), &st) != 0 ||
        opened.st_ino != st.st_ino || opened.st_dev != st.st_dev) {
        ::close(fd);
        return {JournalOutcome::Busy, journal};
    }
    // The size is known before a byte is read: a journal far larger than a
    // batch writes is not read at all.
    std::string text;
    bool readable = opened.st_size <= kMaxJournalBytes;
    if (readable) {
        text.resize(static_cast<size_t>(opened.st_size));
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        readable = done == text.size();
    }
    const std::string folder = std::filesystem::path(extractFilePath(journal)).lexically_normal().string();
    const auto inFolder = [&](const std::string& target) {
        const std::string normal = std::filesystem::path(target).lexically_normal().string();
        return normal.size() > folder.size() && normal.compare(0, folder.size(), folder) == 0 &&
               (folder.back() == '/' || normal[folder.size()] == '/');
    };
    Journal read;
    if (!readable || !readJournal(text, mayWrite ? mayWrite : inFolder, read)) {
        ::close(fd);
        return setJournalAside(journal);
    }
    JournalResult result;
    std::string failed;
    if (read.direction == 'B') {
        for (const Entry& e : read.entries)
            if (!folderReachable(e.target)) {
                ::close(fd);
                return {JournalOutcome::Kept, e.target};
            }
        if (!putAllBack(read.entries)) {
            ::close(fd);
            return {JournalOutcome::Kept, journal};
        }
        result.outcome = JournalOutcome::RolledBack;
    } else {
        if (!canGoForward(read.entries, failed) || !goForward(read.entries, failed)) {
            ::close(fd);
            return {JournalOutcome::Kept, failed};
        }
        result.outcome = JournalOutcome::Finished;
    }
    syncFoldersOf(read.entries);
    if (::unlink(journal.c_str()) != 0) {
        ::close(fd);
        return {JournalOutcome::Kept, journal};
    }
    syncFolderOf(journal);
    ::close(fd);
    return result;
}

void exitAfterFileBatchSteps(int n)
{
    g_exitAfter = std::max(n, 0);
}

void keepFileBatchCopies(bool copies)
{
    g_keepCopies = copies;
}

void refuseFileBatchRename(int n)
{
    g_refuseRename = std::max(n, 0);
    g_refusedTarget.clear();
}

} // namespace platform
