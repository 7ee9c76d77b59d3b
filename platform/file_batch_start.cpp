// What a start does with the journal of a batch whose process died: every
// file it names checked first, then the batch finished or put back, or the
// journal set aside with every file left where it is.

#include "platform/file_batch.h"

#include "platform/file_batch_parts.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using batch::Content;
using batch::Entry;
using batch::Journal;
using batch::Kind;

// How a target stands against its batch.
enum class State { Before, After, Both };

bool later(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

bool below(const std::string& folder, const std::string& path)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

JournalProgress progressOf(const std::vector<State>& states)
{
    const bool before = std::count(states.begin(), states.end(), State::Before) > 0;
    const bool after = std::count(states.begin(), states.end(), State::After) > 0;
    if (before && after)
        return JournalProgress::HalfDone;
    if (after)
        return JournalProgress::Done;
    return before ? JournalProgress::NotBegun : JournalProgress::Unknown;
}

// The files of the batches `ids` lying in the journal's folder, its backup
// folders and beside the targets: what a journal set aside leaves there.
std::vector<std::string> batchFilesOf(const std::string& journal, const std::vector<std::string>& ids,
                                      const std::vector<std::string>& targets)
{
    const std::string folder = extractFilePath(journal);
    std::vector<std::string> folders{folder};
    for (const std::string& target : targets)
        folders.push_back(extractFilePath(target));
    const std::string backup = folder + "backup/";
    struct stat st;
    if (::lstat((folder + "backup").c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        for (const char* kind : {"stock", "products", "materials", "edgebands", "extracomponents", "history1d",
                                 "history2d"})
            folders.push_back(backup + kind + "/");
    std::vector<std::string> found;
    for (size_t i = 0; i < folders.size(); ++i) {
        if (std::find(folders.begin(), folders.begin() + static_cast<long>(i), folders[i]) !=
            folders.begin() + static_cast<long>(i))
            continue;
        for (const std::string& name : listFiles(folders[i])) {
            std::string id;
            std::string target;
            if (!isWriteLeftoverName(name, &target, nullptr, &id) || std::find(ids.begin(), ids.end(), id) == ids.end())
                continue;
            // The journal's own temporary is no file of the person's.
            if (folders[i] + target == journal)
                continue;
            found.push_back(folders[i] + name);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

class Start {
public:
    Start(const std::string& journal, const std::function<bool(const std::string&)>& mayWrite)
        : m_journal(journal), m_folder(extractFilePath(journal)), m_mayWrite(mayWrite)
    {
    }
    ~Start()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Start(const Start&) = delete;
    Start& operator=(const Start&) = delete;

    JournalResult run();

private:
    static JournalResult outcome(JournalOutcome what, const std::string& file)
    {
        JournalResult result;
        result.outcome = what;
        result.file = file;
        return result;
    }
    static JournalResult kept(const std::string& file) { return outcome(JournalOutcome::Kept, file); }
    JournalResult setAside(JournalProblem problem, const std::string& culprit, JournalProgress progress);
    bool inFolder(size_t i) const { return m_read.relative[i] || below(m_folder, m_read.entries[i].target); }
    // Fills in what an older journal does not record; false with `result`
    // set when the journal is not to be obeyed.
    bool olderContents(JournalResult& result);
    bool forward(std::string& failed);

    std::string m_journal;
    std::string m_folder;
    const std::function<bool(const std::string&)>& m_mayWrite;
    int m_fd = -1;
    struct stat m_stat {};
    Journal m_read;
    std::string m_id;
    std::vector<std::string> m_targets;
};

JournalResult Start::setAside(JournalProblem problem, const std::string& culprit, JournalProgress progress)
{
    JournalResult result;
    result.problem = problem;
    result.culprit = culprit;
    result.progress = progress;
    const std::string aside = asideName(m_journal, ".damaged");
    if (aside.empty() || ::rename(m_journal.c_str(), aside.c_str()) != 0)
        return kept(m_journal);
    batch::syncFolderOf(m_journal);
    result.outcome = JournalOutcome::SetAside;
    result.file = aside;
    if (!m_id.empty())
        result.batchFiles = batchFilesOf(m_journal, {m_id}, m_targets);
    return result;
}

bool Start::olderContents(JournalResult& result)
{
    std::vector<Entry>& entries = m_read.entries;
    // Nothing of the batch may be newer than its journal: the journal was
    // written after every file of the batch, and a rename keeps a file's
    // time. A newer file was written since, by someone else.
    for (const Entry& e : entries)
        for (const std::string* path : {&e.target, &e.temporary, &e.kept}) {
            struct stat st;
            if (!path->empty() && ::lstat(path->c_str(), &st) == 0 && later(st.st_mtim, m_stat.st_mtim)) {
                result = setAside(JournalProblem::Changed, *path, JournalProgress::Unknown);
                return false;
            }
        }
    // Cut short: another file of the batch lies beside its targets.
    std::vector<std::string> named;
    for (const Entry& e : entries)
        for (const std::string* path : {&e.temporary, &e.kept})
            if (!path->empty())
                named.push_back(*path);
    for (const std::string& file : batchFilesOf(m_journal, {m_read.id}, m_targets))
        if (std::find(named.begin(), named.end(), file) == named.end()) {
            result = setAside(JournalProblem::Unreadable, std::string(), JournalProgress::Unknown);
            return false;
        }
    // The commit renamed its targets in order and put them back from the
    // last: the targets moved are always the first ones.
    bool moving = true;
    for (Entry& e : entries) {
        const bool moved = e.temporary.empty() ? batch::kindOf(e.target) == Kind::Missing
                                               : batch::kindOf(e.temporary) == Kind::Missing;
        if (moved && !moving) {
            result = setAside(JournalProblem::Unreadable, std::string(), JournalProgress::Unknown);
            return false;
        }
        moving = moved;
        // Each content as it lies: the target's for the side it is on, the
        // other side's from the batch's own files.
        const std::string& holdsBefore = moved ? e.kept : e.target;
        const std::string& holdsAfter = moved ? (e.temporary.empty() ? std::string() : e.target) : e.temporary;
        if (moved && !e.temporary.empty() && batch::kindOf(e.target) != Kind::File) {
            // Renamed, yet the target is gone: the new content is lost.
            result = kept(e.temporary);
            return false;
        }
        if (moved && !e.kept.empty() && batch::kindOf(e.kept) != Kind::File) {
            result = kept(e.kept);
            return false;
        }
        if (!moved && !e.temporary.empty() && batch::kindOf(e.temporary) != Kind::File) {
            result = kept(e.temporary);
            return false;
        }
        if ((!holdsBefore.empty() && !batch::contentOf(holdsBefore, e.before)) ||
            (!holdsAfter.empty() && !batch::contentOf(holdsAfter, e.after))) {
            result = kept(e.target);
            return false;
        }
    }
    return true;
}

bool Start::forward(std::string& failed)
{
    for (size_t i = 0; i < m_read.entries.size(); ++i) {
        const Entry& e = m_read.entries[i];
        bool ok = true;
        if (!e.temporary.empty()) {
            if (batch::kindOf(e.temporary) == Kind::File)
                ok = ::rename(e.temporary.c_str(), e.target.c_str()) == 0;
        } else if (batch::kindOf(e.target) == Kind::File) {
            ok = ::unlink(e.target.c_str()) == 0;
        }
        if (!ok) {
            failed = e.target;
            return false;
        }
    }
    batch::syncFoldersOf(m_read.entries);
    for (const Entry& e : m_read.entries) {
        if (e.kept.empty() || batch::kindOf(e.kept) != Kind::File)
            continue;
        if (!e.aside.empty()) {
            if (!batch::keepAside(e)) {
                failed = e.kept;
                return false;
            }
        } else {
            ::unlink(e.kept.c_str());
        }
    }
    return true;
}

JournalResult Start::run()
{
    if (::lstat(m_journal.c_str(), &m_stat) != 0)
        return errno == ENOENT ? JournalResult{} : kept(m_journal);
    if (!S_ISREG(m_stat.st_mode))
        return setAside(JournalProblem::Unreadable, std::string(), JournalProgress::Unknown);
    m_fd = ::open(m_journal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0)
        return setAside(JournalProblem::Unreadable, std::string(), JournalProgress::Unknown);
    // A batch still being committed holds its journal locked; a journal
    // replaced meanwhile is another live batch's.
    struct stat opened;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(m_fd, &opened) != 0 || ::lstat(m_journal.c_str(), &m_stat) != 0 ||
        opened.st_ino != m_stat.st_ino || opened.st_dev != m_stat.st_dev)
        return outcome(JournalOutcome::Busy, m_journal);
    // The size is known before a byte is read: a journal far larger than a
    // batch writes is not read at all.
    std::string text;
    bool readable = opened.st_size <= batch::kMaxJournalBytes;
    if (readable) {
        text.resize(static_cast<size_t>(opened.st_size));
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::read(m_fd, text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        readable = done == text.size();
    }
    if (!readable || !batch::readJournal(text, m_folder, m_read)) {
        batch::readJournalLeniently(text, m_folder, m_id, m_targets);
        return setAside(JournalProblem::Unreadable, std::string(), JournalProgress::Unknown);
    }
    m_id = m_read.id;
    for (const Entry& e : m_read.entries)
        m_targets.push_back(e.target);

    // Whose files: a journal of an earlier version cannot tell what its
    // files held, so it is obeyed only for files `mayWrite` accepts inside
    // its folder. A journal of this version moves a file only between the
    // two contents it recorded, checked below, wherever the file lies: so
    // a folder copied or restored elsewhere, or a copy whose path the
    // settings no longer hold, is finished all the same.
    for (size_t i = 0; i < m_read.entries.size(); ++i)
        if (m_read.version < 3 && (!inFolder(i) || (m_mayWrite && !m_mayWrite(m_read.entries[i].target))))
            return setAside(JournalProblem::Unreadable, std::string(), JournalProgress::Unknown);
    // Where they lie: through plain folders below the journal's, and each a
    // plain file or nothing. No link is followed, nor anything done to one.
    for (size_t i = 0; i < m_read.entries.size(); ++i) {
        const Entry& e = m_read.entries[i];
        std::string stop;
        if (inFolder(i)) {
            const batch::Way way = batch::wayBelow(m_folder, e.target.substr(m_folder.size()), stop);
            if (way == batch::Way::Missing)
                return kept(e.target);
            if (way == batch::Way::NotPlain)
                return setAside(JournalProblem::NotAFile, stop, JournalProgress::Unknown);
        } else {
            struct stat st;
            if (::stat(extractFilePath(e.target).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                return kept(e.temporary.empty() ? e.target : e.temporary);
        }
        for (const std::string* path : {&e.target, &e.temporary, &e.kept, &e.aside}) {
            if (path->empty())
                continue;
            const Kind kind = batch::kindOf(*path);
            if (kind == Kind::Other)
                return setAside(JournalProblem::NotAFile, *path, JournalProgress::Unknown);
            if (kind == Kind::Unreachable)
                return kept(*path);
        }
    }
    if (m_read.version < 3) {
        JournalResult refused;
        if (!olderContents(refused))
            return refused;
    }

    // Every file as the journal says: each target holds what it held
    // before the batch or what the batch put there, each temporary the new
    // content and each kept file the old. Anything else was written since,
    // and nothing is written over it.
    std::string changed;
    std::vector<State> states;
    for (const Entry& e : m_read.entries) {
        Content now;
        if (!batch::contentOf(e.target, now))
            return kept(e.target);
        const bool isBefore = now == e.before;
        const bool isAfter = now == e.after;
        if (!isBefore && !isAfter && changed.empty())
            changed = e.target;
        if (isBefore || isAfter)
            states.push_back(isBefore && isAfter ? State::Both : isAfter ? State::After : State::Before);
        for (const auto& [path, content] : {std::pair{&e.temporary, &e.after}, std::pair{&e.kept, &e.before}}) {
            Content holds;
            if (path->empty() || batch::kindOf(*path) != Kind::File)
                continue;
            if ((!batch::contentOf(*path, holds) || holds != *content) && changed.empty())
                changed = *path;
        }
    }
    if (!changed.empty())
        return setAside(JournalProblem::Changed, changed, progressOf(states));

    // What the direction needs of the files the batch made.
    for (size_t i = 0; i < m_read.entries.size(); ++i) {
        const Entry& e = m_read.entries[i];
        const bool forwardNeeds = m_read.direction == 'F' && states[i] == State::Before;
        const bool backwardNeeds = m_read.direction == 'B' && states[i] == State::After && e.before.present;
        if (forwardNeeds && !e.temporary.empty() && batch::kindOf(e.temporary) != Kind::File)
            return kept(e.temporary);
        if ((forwardNeeds && e.temporary.empty()) || backwardNeeds)
            if (batch::kindOf(e.kept) != Kind::File)
                return kept(e.kept);
    }

    JournalResult result;
    if (m_read.direction == 'B') {
        for (auto e = m_read.entries.rbegin(); e != m_read.entries.rend(); ++e)
            if (!batch::putBack(*e))
                return kept(e->target);
        result.outcome = JournalOutcome::RolledBack;
    } else {
        std::string failed;
        if (!forward(failed))
            return kept(failed);
        result.outcome = JournalOutcome::Finished;
    }
    batch::syncFoldersOf(m_read.entries);
    if (::unlink(m_journal.c_str()) != 0)
        return kept(m_journal);
    batch::syncFolderOf(m_journal);
    return result;
}

bool readSmallFile(const std::string& path, std::string& text)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= batch::kMaxJournalBytes &&
           readFile(path, text);
}

} // namespace

JournalResult finishFileBatch(const std::string& journal, const std::function<bool(const std::string&)>& mayWrite)
{
    if (journal.empty())
        return {};
    Start start(journal, mayWrite);
    return start.run();
}

bool journalLiesAt(const std::string& journal)
{
    struct stat st;
    return !journal.empty() && ::lstat(journal.c_str(), &st) == 0;
}

std::vector<std::string> filesNamedByJournal(const std::string& journal)
{
    std::string text;
    std::string id;
    std::vector<std::string> targets;
    if (readSmallFile(journal, text))
        batch::readJournalLeniently(text, extractFilePath(journal), id, targets);
    return targets;
}

bool journalNamesFile(const std::string& journal, const std::string& file)
{
    if (file.empty() || !journalLiesAt(journal))
        return false;
    const std::string wanted = batch::resolvedName(file);
    for (const std::string& named : filesNamedByJournal(journal))
        if (batch::resolvedName(named) == wanted)
            return true;
    return false;
}

std::vector<std::string> batchIdsOfJournals(const std::string& journal)
{
    std::vector<std::string> ids;
    // The journal, then "<journal>.damaged", "<journal>.damaged2" ... 99.
    for (int n = 0; n < 100; ++n) {
        const std::string path =
            n == 0 ? journal : journal + ".damaged" + (n == 1 ? std::string() : std::to_string(n));
        std::string text;
        std::string id;
        std::vector<std::string> targets;
        if (!readSmallFile(path, text))
            continue;
        batch::readJournalLeniently(text, extractFilePath(journal), id, targets);
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

} // namespace platform
