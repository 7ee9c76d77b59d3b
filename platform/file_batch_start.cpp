// What a start does with the journal of a batch whose process died: every
// file it names checked first, then the batch finished or put back, or the
// journal set aside with every file left where it is.

#include "platform/file_batch.h"

#include "platform/data_files.h"
#include "platform/file_batch_kept.h"
#include "platform/file_batch_parts.h"
#include "platform/file_guard.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/in_place_write.h"
#include "platform/journal_news.h"
#include "platform/kept_names.h"
#include "platform/kept_record.h"
#include "platform/own_folders.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using batch::Content;
using batch::Entry;
using batch::Journal;
using batch::Kind;

// How a target stands against its batch. Neither: changed since, which
// tells nothing of how far the batch had got.
enum class State { Before, After, Both, Neither };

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

// The running person's own file that no one else may write beyond what
// `others` lets them (the write bits of group and others the file may
// carry): a file of the batch's a colleague made or may change is not
// one a start may move, remove or trust.
bool ownFile(const struct stat& st, mode_t others = 0)
{
    return S_ISREG(st.st_mode) && ownAndPrivate(st, others);
}

// What a kept record says of its batch's write (kept_record.h): the file
// it names (its links resolved), the journal and the batch it belongs to.
// Only a record of the person's own that no one else may write, in their
// own kept copies' folder, is read.
bool readRecordNames(const std::string& stem, KeptRecord& names)
{
    const std::string record = keptRecordOf(stem);
    struct stat st;
    std::string text;
    return isKeptFile(record) && ::lstat(record.c_str(), &st) == 0 && ownFile(st) &&
           st.st_size <= kMaxKeptRecordBytes && readFile(record, text) && parseKeptRecord(text, names);
}

// Whether a record names `target`: by its name, links resolved, or as the
// same file (a folder moved since leaves the record's name behind).
bool recordNames(const KeptRecord& names, const std::string& target)
{
    struct stat st;
    return names.target == batch::resolvedName(target) ||
           (names.identified && ::lstat(target.c_str(), &st) == 0 && names.device == st.st_dev &&
            names.inode == st.st_ino);
}

// The kept files of the writes in place that the records of the kept
// copies' folder give to the journal `journal` (its links resolved) and,
// where it is known, the batch `id`: what a journal that does not read
// still leaves of them. Their files too, in `targets`, and their batches'
// ids, in `ids`, where given.
std::vector<std::string> keptFilesOfJournal(const std::string& journal, const std::string& id,
                                            std::vector<std::string>& targets, std::vector<std::string>* ids = nullptr)
{
    std::vector<std::string> found;
    const std::string folder = withTrailingSeparator(keptCopiesFolder());
    for (const std::string& name : listFiles(folder)) {
        constexpr std::string_view kind = ".record";
        if (name.size() <= kind.size() || name.compare(name.size() - kind.size(), kind.size(), kind) != 0)
            continue;
        const std::string stem = folder + name.substr(0, name.size() - kind.size());
        KeptRecord names;
        if (!readRecordNames(stem, names) || names.journal != journal || (!id.empty() && names.batchId != id))
            continue;
        for (const std::string& path : {keptNewOf(stem), keptOldOf(stem), keptRecordOf(stem)})
            if (batch::kindOf(path) == Kind::File)
                found.push_back(path);
        targets.push_back(names.target);
        if (ids && !names.batchId.empty() && std::find(ids->begin(), ids->end(), names.batchId) == ids->end())
            ids->push_back(names.batchId);
    }
    return found;
}

// The folders a start finishing the journal locks: its own, then those of
// the files it names (read from the journal as it lies).
std::vector<std::string> foldersLockedFor(const std::string& journal)
{
    std::vector<std::string> folders{extractFilePath(journal)};
    for (const std::string& target : filesNamedByJournal(journal))
        folders.push_back(extractFilePath(target));
    return folders;
}

// The files of the batches `ids` lying in the journal's folder, its backup
// folders and beside the targets: what a journal set aside leaves there.
std::vector<std::string> batchFilesOf(const std::string& journal, const std::vector<std::string>& ids,
                                      const std::vector<std::string>& targets, const DataFileTable& table)
{
    const std::string folder = extractFilePath(journal);
    std::vector<std::string> folders{folder};
    for (const std::string& target : targets)
        folders.push_back(extractFilePath(target));
    for (const DataFile& file : table.files) {
        std::string stop;
        if (!file.backup.empty() && batch::wayBelow(folder, file.backup, stop) == batch::Way::Plain)
            folders.push_back(folder + file.backup);
    }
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
    Start(const std::string& journal, const DataFileTable& table, const FinishOptions& options)
        : m_journal(journal), m_folder(extractFilePath(journal)), m_table(table), m_options(options)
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
    // Where a step ends the start: its result.
    using Ended = std::optional<JournalResult>;
    static JournalResult outcome(JournalOutcome what, const std::string& file)
    {
        JournalResult result;
        result.outcome = what;
        result.file = file;
        return result;
    }
    static JournalResult kept(const std::string& file) { return outcome(JournalOutcome::Kept, file); }
    JournalResult setAside(JournalProblem problem, const std::string& culprit,
                           JournalProgress progress = JournalProgress::Unknown);
    // The files the batch made that lie where the journal, or where it does
    // not read (`unread`) the records naming it, say: what is left for the
    // person of a journal no start finishes.
    std::vector<std::string> filesLeftFor(bool unread);
    // How far the batch had got, from its targets as they lie now: what a
    // journal set aside before its files were all checked still tells.
    JournalProgress progressNow() const;
    // A write in place whose stem no other entry shares and whose record,
    // where it lies, names its file and batch.
    bool ownStem(const Entry& entry) const;
    bool inFolder(size_t i) const { return m_read.relative[i] || below(m_folder, m_read.entries[i].target); }
    // The file outside the folder is one this start's settings name.
    bool named(const std::string& target) const;
    // A recorded file of the folder is a link that leads to `target`.
    bool linkedFromFolder(const std::string& target) const;
    // Not the person's own, or others may write it: acted on in nothing.
    static JournalResult notOwn(const std::string& file) { return outcome(JournalOutcome::NotOwn, file); }
    Ended lockAndOpen();
    Ended readIt();
    Ended checkOwn();
    Ended checkReach();
    Ended checkWhere();
    Ended checkContents();
    Ended leaveOutOfReach();
    Ended chooseDirection(std::string& missing);
    JournalResult apply(const std::string& missing);
    // Fills in what an older journal does not record; false with `result`
    // set when the journal is not to be obeyed.
    bool olderContents(JournalResult& result);
    bool forward(std::string& failed);
    std::string neededAndGone(size_t i, char direction) const;
    std::string namedTwice() const;
    // Leaves out the entries marked.
    void drop(const std::vector<bool>& gone);
    // The news of `result`, written before the journal goes; taken back
    // when the journal cannot go.
    bool keepNews(const JournalResult& result);
    void dropNews();

    std::string m_journal;
    std::string m_folder;
    const DataFileTable& m_table;
    const FinishOptions& m_options;
    std::vector<State> m_states;
    // Targets written in place that hold neither content: a write into
    // them was cut short. Counted as before the batch.
    std::vector<bool> m_torn;
    std::vector<bool> m_away;
    // Which targets were there when their contents were read: a target
    // that is there shows its drive is.
    std::vector<bool> m_present;
    std::vector<std::string> m_lockedFolders;
    std::optional<WriteLocks> m_locks;
    int m_fd = -1;
    struct stat m_stat {};
    Journal m_read;
    std::string m_id;
    std::vector<std::string> m_targets;
    std::string m_newsWritten;
};

JournalProgress Start::progressNow() const
{
    if (m_read.version < 3)
        return JournalProgress::Unknown;
    std::vector<State> states;
    for (const Entry& e : m_read.entries) {
        // A write in place that is not its record's alone (two entries on
        // one stem, a record of another file) tells nothing of the batch:
        // what its file holds may be anyone's.
        if (e.inPlace && !ownStem(e))
            continue;
        const Kind kind = batch::kindOf(e.target);
        Content now;
        if ((kind != Kind::File && kind != Kind::Missing) || !batch::contentOf(e.target, now, m_read.digest()))
            continue;
        const bool isBefore = now == e.before;
        const bool isAfter = now == e.after;
        if (isBefore != isAfter)
            states.push_back(isAfter ? State::After : State::Before);
    }
    return progressOf(states);
}

bool Start::ownStem(const Entry& entry) const
{
    const auto shared = std::count_if(m_read.entries.begin(), m_read.entries.end(),
                                      [&](const Entry& e) { return e.inPlace && e.stem == entry.stem; });
    KeptRecord names;
    return shared == 1 &&
           (!readRecordNames(entry.stem, names) || (recordNames(names, entry.target) && names.batchId == m_id));
}

JournalResult Start::setAside(JournalProblem problem, const std::string& culprit, JournalProgress progress)
{
    JournalResult result;
    result.problem = problem;
    result.culprit = culprit;
    result.progress = progress == JournalProgress::Unknown ? progressNow() : progress;
    const std::string aside = asideName(m_journal, ".damaged");
    if (aside.empty())
        return kept(m_journal);
    result.outcome = JournalOutcome::SetAside;
    result.file = aside;
    // Those of the targets written in place lie in the kept copies' folder.
    // A journal that does not read names none of them: their records name
    // the journal and its batch, and the files they were written into.
    result.batchFiles = filesLeftFor(m_read.entries.empty());
    if (!keepNews(result) || ::rename(m_journal.c_str(), aside.c_str()) != 0) {
        dropNews();
        return kept(m_journal);
    }
    batch::syncFolderOf(m_journal);
    return result;
}

std::vector<std::string> Start::filesLeftFor(bool unread)
{
    // Those of the targets written in place lie in the kept copies' folder.
    // A journal not read names none of them: their records name the journal
    // and its batch, and the files they were written into (and, where the
    // journal gave no id, the batch whose temporaries lie beside those).
    std::vector<std::string> inPlace;
    std::vector<std::string> ids;
    if (!m_id.empty())
        ids.push_back(m_id);
    if (unread)
        inPlace = keptFilesOfJournal(batch::resolvedName(m_journal), m_id, m_targets, &ids);
    // Two entries on one stem name its files once.
    for (const Entry& e : m_read.entries)
        if (e.inPlace)
            for (const std::string& path : {e.temporary, e.kept, keptRecordOf(e.stem)})
                if (batch::kindOf(path) == Kind::File && std::find(inPlace.begin(), inPlace.end(), path) == inPlace.end())
                    inPlace.push_back(path);
    std::vector<std::string> files;
    if (!ids.empty())
        files = batchFilesOf(m_journal, ids, m_targets, m_table);
    files.insert(files.end(), inPlace.begin(), inPlace.end());
    return files;
}

bool Start::named(const std::string& target) const
{
    for (const std::string& path : m_options.outside)
        if (!path.empty() && (target == path || target == batch::resolvedName(path)))
            return true;
    return linkedFromFolder(target);
}

bool Start::linkedFromFolder(const std::string& target) const
{
    // A file of the folder that is a link leads its writes elsewhere: the
    // batch wrote the file it leads to, which the person put there.
    // Compared with every link resolved: the journal names a file below
    // the folder by the folder's name, one elsewhere as the links lead.
    const std::string resolved = batch::resolvedName(target);
    for (const DataFile& file : m_table.files) {
        const LinkedFile end = linkedFile(m_folder + file.name);
        if (file.recorded && end.linked && end.writable && resolved == batch::resolvedName(end.path))
            return true;
    }
    return false;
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
    for (const std::string& file : batchFilesOf(m_journal, {m_read.id}, m_targets, m_table))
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
        if ((!holdsBefore.empty() && !batch::contentOf(holdsBefore, e.before, m_read.digest())) ||
            (!holdsAfter.empty() && !batch::contentOf(holdsAfter, e.after, m_read.digest()))) {
            result = kept(e.target);
            return false;
        }
    }
    return true;
}

bool Start::forward(std::string& failed)
{
    // The old content a target leaves set aside takes its name first: no
    // target is removed or replaced before it lies safe there.
    for (const Entry& e : m_read.entries)
        if (!e.inPlace && !e.aside.empty() && !batch::keepAside(e)) {
            failed = e.kept;
            return false;
        }
    for (size_t i = 0; i < m_read.entries.size(); ++i) {
        const Entry& e = m_read.entries[i];
        bool ok = true;
        if (e.inPlace) {
            // Written into the file itself unless it holds the new content
            // already; the new content stays until every file is done.
            if (m_states[i] == State::Before)
                ok = writeIntoRecordedFile(e.stem, e.target, e.temporary) == 0;
        } else if (!e.temporary.empty()) {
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
        if (e.inPlace) {
            if (!e.aside.empty() && !batch::keepAside(e)) {
                failed = e.kept;
                return false;
            }
            batch::dropMade(e);
            continue;
        }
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

// The first file of `entry` that going `direction` needs and that is gone.
std::string Start::neededAndGone(size_t i, char direction) const
{
    const Entry& e = m_read.entries[i];
    const State state = m_states[i];
    const bool forwardNeeds = direction == 'F' && state == State::Before;
    const bool torn = i < m_torn.size() && m_torn[i];
    const bool backwardNeeds = direction == 'B' && (state == State::After || torn) && e.before.present;
    if (forwardNeeds && !e.temporary.empty() && batch::kindOf(e.temporary) != Kind::File)
        return e.temporary;
    if ((forwardNeeds && e.temporary.empty()) || backwardNeeds)
        if (batch::kindOf(e.kept) != Kind::File)
            return e.kept;
    return std::string();
}

// Two entries naming one file: the same name once the links of their
// folders are resolved, or the same device and inode.
std::string Start::namedTwice() const
{
    std::vector<std::string> names;
    std::vector<std::pair<dev_t, ino_t>> files;
    for (const Entry& e : m_read.entries) {
        const std::string name = batch::resolvedName(e.target);
        if (std::find(names.begin(), names.end(), name) != names.end())
            return e.target;
        names.push_back(name);
        struct stat st;
        if (::stat(e.target.c_str(), &st) != 0)
            continue;
        const std::pair<dev_t, ino_t> file{st.st_dev, st.st_ino};
        if (std::find(files.begin(), files.end(), file) != files.end())
            return e.target;
        files.push_back(file);
    }
    return std::string();
}

void Start::drop(const std::vector<bool>& gone)
{
    std::vector<Entry> entries;
    std::vector<bool> relative;
    std::vector<State> states;
    std::vector<bool> torn;
    for (size_t i = 0; i < m_read.entries.size(); ++i) {
        if (gone[i])
            continue;
        entries.push_back(m_read.entries[i]);
        relative.push_back(m_read.relative[i]);
        if (i < m_states.size())
            states.push_back(m_states[i]);
        if (i < m_torn.size())
            torn.push_back(m_torn[i]);
    }
    m_read.entries = entries;
    m_read.relative = relative;
    m_states = states;
    m_torn = torn;
}

Start::Ended Start::lockAndOpen()
{
    // No window of this program saves into a folder the journal names
    // while its files are checked and moved: the lock of each, taken in
    // the writers' order (read from the journal as it lies; checked once
    // it is read for real).
    m_lockedFolders = foldersLockedFor(m_journal);
    m_locks.emplace(m_lockedFolders);
    const WriteRefusal refusal = m_locks->refusal();
    if (refusal == WriteRefusal::Busy)
        return outcome(JournalOutcome::Busy, m_journal);
    // A folder without locks: whether another window is at it cannot be
    // told. Left, unless the person said none is.
    if (refusal == WriteRefusal::NoLock && !m_options.withoutLocks)
        return outcome(JournalOutcome::NoLocks, m_locks->refusedFolder());
    m_fd = ::open(m_journal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0) {
        // Gone while this start waited for the folder: another start (a
        // second window opened at once) finished it, and nothing is left
        // to do.
        if (errno == ENOENT)
            return JournalResult{};
        return setAside(JournalProblem::Unreadable, std::string());
    }
    // A batch still being committed holds its journal locked; a journal
    // replaced meanwhile is another live batch's. A file system without
    // locks has no such lock to tell by.
    struct stat opened;
    if (lockFile(m_fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || !m_options.withoutLocks))
        return errno == EWOULDBLOCK ? outcome(JournalOutcome::Busy, m_journal)
                                    : outcome(JournalOutcome::NoLocks, m_folder);
    if (::fstat(m_fd, &opened) != 0 || ::lstat(m_journal.c_str(), &m_stat) != 0 || opened.st_ino != m_stat.st_ino ||
        opened.st_dev != m_stat.st_dev)
        return outcome(JournalOutcome::Busy, m_journal);
    if (!ownFile(opened))
        return notOwn(m_journal);
    return std::nullopt;
}

Start::Ended Start::readIt()
{
    // The size is known before a byte is read: a journal far larger than a
    // batch writes is not read at all.
    std::string text;
    bool readable = m_stat.st_size <= batch::kMaxJournalBytes;
    if (readable) {
        text.resize(static_cast<size_t>(m_stat.st_size));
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
        // Nothing of it is taken for how far the batch got either.
        m_read = Journal();
        batch::readJournalLeniently(text, m_folder, m_id, m_targets);
        return setAside(JournalProblem::Unreadable, std::string());
    }
    m_id = m_read.id;
    for (const Entry& e : m_read.entries) {
        m_targets.push_back(e.target);
        // Replaced since it was looked at: another start's or writer's.
        const std::string folder = extractFilePath(e.target);
        if (std::find(m_lockedFolders.begin(), m_lockedFolders.end(), folder) == m_lockedFolders.end())
            return outcome(JournalOutcome::Busy, m_journal);
    }
    return std::nullopt;
}

Start::Ended Start::checkOwn()
{
    // Every file the batch made, as the journal names it, the person's
    // own: a temporary or kept content a colleague put there cannot be
    // renamed, linked or removed by this start in a shared sticky folder,
    // and what it holds is the colleague's to change. Others may write it
    // no more than they may write its target (whose rights a temporary
    // takes, and a kept link shares); a target gone since leaves the
    // rights it had unknown. A write in place keeps its files private.
    for (const Entry& e : m_read.entries) {
        struct stat st;
        mode_t others = 0666;
        if (::lstat(e.target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            others = st.st_mode;
        if (e.inPlace)
            others = 0;
        std::vector<std::string> made{e.temporary, e.kept};
        if (e.inPlace)
            made.push_back(keptRecordOf(e.stem));
        for (const std::string& path : made)
            if (!path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !ownFile(st, others))
                return notOwn(path);
    }
    return std::nullopt;
}

Start::Ended Start::checkReach()
{
    // Whose files: in the folder only those a record of it writes, so that
    // a journal anyone could put in a shared or restored folder reaches no
    // further; outside it only those this start's settings name, any other
    // being out of reach (another home's copy, stock or library), never
    // touched. A journal of an earlier version, which cannot tell what its
    // files held, only inside its folder.
    m_away.assign(m_read.entries.size(), false);
    const std::string folder = batch::resolvedName(m_folder + ".");
    for (size_t i = 0; i < m_read.entries.size(); ++i) {
        const std::string& target = m_read.entries[i].target;
        if (m_read.version < 3 && !inFolder(i))
            return setAside(JournalProblem::Unreadable, std::string());
        // A file of the folder a record's file leads to by a link is that
        // record's file: the batch wrote where the link led, as it does
        // for a link that leads out of the folder.
        if (inFolder(i) && !recordMayWrite(m_table, m_folder, target) && !linkedFromFolder(target))
            return setAside(JournalProblem::Foreign, target);
        // A file of the folder named through a link from elsewhere is no
        // file of another home: such a journal is no commit's.
        if (!inFolder(i) && !named(target) && below(folder, batch::resolvedName(target)))
            return setAside(JournalProblem::Foreign, target);
        m_away[i] = !inFolder(i) && !named(target);
    }
    if (const std::string twice = namedTwice(); !twice.empty())
        return setAside(JournalProblem::Foreign, twice);
    // A write in place is its record's: one stem for two files, or a
    // record that names another file or batch, would have the start write
    // one file's content into another, or judge one file by another's.
    for (const Entry& e : m_read.entries)
        if (e.inPlace && !ownStem(e))
            return setAside(JournalProblem::Foreign, e.target);
    return std::nullopt;
}

Start::Ended Start::checkWhere()
{
    // Where they lie: through plain folders below the journal's, and each a
    // plain file or nothing. No link is followed, nor anything done to one.
    // A file outside the folder whose folder is not there, or that cannot
    // be reached, is out of reach: its drive is away.
    for (size_t i = 0; i < m_read.entries.size(); ++i) {
        const Entry& e = m_read.entries[i];
        if (m_away[i])
            continue;
        std::string stop;
        if (inFolder(i)) {
            // A folder on the way that is gone leaves its files gone: what
            // that means is decided with the other missing files below.
            if (batch::wayBelow(m_folder, e.target.substr(m_folder.size()), stop) == batch::Way::NotPlain)
                return setAside(JournalProblem::NotAFile, stop);
        } else {
            struct stat st;
            if (::stat(extractFilePath(e.target).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                m_away[i] = true;
                continue;
            }
        }
        for (const std::string* path : {&e.target, &e.temporary, &e.kept, &e.aside}) {
            if (path->empty())
                continue;
            const Kind kind = batch::kindOf(*path);
            if (kind == Kind::Other)
                return setAside(JournalProblem::NotAFile, *path);
            if (kind == Kind::Unreachable) {
                if (inFolder(i))
                    return kept(*path);
                m_away[i] = true;
            }
        }
    }
    if (m_read.version < 3) {
        JournalResult refused;
        if (!olderContents(refused))
            return refused;
    }
    return std::nullopt;
}

Start::Ended Start::checkContents()
{
    // Every file as the journal says: each target holds what it held
    // before the batch or what the batch put there, each temporary the new
    // content and each kept file the old. Anything else was written since,
    // and nothing is written over it. A file outside the folder that is
    // gone, where the batch left a file, is out of reach rather than
    // changed: a drive away may leave its empty mount point behind.
    std::string changed;
    m_states.assign(m_read.entries.size(), State::Both);
    m_torn.assign(m_read.entries.size(), false);
    m_present.assign(m_read.entries.size(), false);
    for (size_t i = 0; i < m_read.entries.size(); ++i) {
        const Entry& e = m_read.entries[i];
        if (m_away[i])
            continue;
        Content now;
        if (!batch::contentOf(e.target, now, m_read.digest())) {
            if (inFolder(i))
                return kept(e.target);
            m_away[i] = true;
            continue;
        }
        m_present[i] = now.present;
        bool isBefore = now == e.before;
        bool isAfter = now == e.after;
        if (!isBefore && !isAfter && !now.present && !inFolder(i)) {
            m_away[i] = true;
            continue;
        }
        // A file written into holds part of each while the write goes on:
        // the kill came then, and its kept copies make it whole either way.
        // Only its own bytes, in that same file, and nothing since: a save
        // after the batch stopped is a colleague's, whatever its bytes (the
        // batch's own "after" too), and nothing is written over it.
        if (e.inPlace && now.present) {
            const KeptWrite state = keptWriteNow(e.stem);
            if (state == KeptWrite::SavedSince)
                isBefore = isAfter = false;
            m_torn[i] = !isBefore && !isAfter && state == KeptWrite::CutShort;
        }
        if (!isBefore && !isAfter && !m_torn[i] && changed.empty())
            changed = e.target;
        // A target changed since tells nothing of how far the batch got:
        // the words say how the others stand.
        m_states[i] = isBefore && isAfter ? State::Both
                      : isAfter           ? State::After
                      : isBefore || m_torn[i] ? State::Before
                                              : State::Neither;
        for (const auto& [path, content] : {std::pair{&e.temporary, &e.after}, std::pair{&e.kept, &e.before}}) {
            Content holds;
            if (path->empty() || batch::kindOf(*path) != Kind::File)
                continue;
            if ((!batch::contentOf(*path, holds, m_read.digest()) || holds != *content) && changed.empty())
                changed = *path;
        }
    }
    if (!changed.empty())
        return setAside(JournalProblem::Changed, changed, progressOf(m_states));
    return std::nullopt;
}

Start::Ended Start::leaveOutOfReach()
{
    // What the direction needs of a file outside the folder, gone with its
    // drive, makes that file out of reach too. A target that is there shows
    // its drive is there: a file of its batch gone beside it is missing, as
    // one inside the folder is, not away.
    for (size_t i = 0; i < m_read.entries.size(); ++i)
        if (!inFolder(i) && !m_away[i] && !m_present[i] && !neededAndGone(i, m_read.direction).empty())
            m_away[i] = true;
    if (m_options.without != FinishWithout::OutOfReach) {
        for (size_t i = 0; i < m_read.entries.size(); ++i) {
            if (!m_away[i])
                continue;
            JournalResult result = kept(m_read.entries[i].target);
            result.outOfReach = true;
            result.notNamed = !named(m_read.entries[i].target);
            return result;
        }
    }
    drop(m_away);
    return std::nullopt;
}

Start::Ended Start::chooseDirection(std::string& missing)
{
    // What the direction needs of the files the batch made inside the
    // folder. One that is gone turns the batch the other way, when that way
    // finds all it needs: the files then hold all of the batch or none of
    // it. Else the journal is set aside, every file left as it is.
    for (size_t i = 0; i < m_read.entries.size() && missing.empty(); ++i)
        missing = neededAndGone(i, m_read.direction);
    if (missing.empty())
        return std::nullopt;
    const char other = m_read.direction == 'F' ? 'B' : 'F';
    for (size_t i = 0; i < m_read.entries.size(); ++i)
        if (!neededAndGone(i, other).empty())
            return setAside(JournalProblem::Missing, missing, progressOf(m_states));
    m_read.direction = other;
    return std::nullopt;
}

JournalResult Start::apply(const std::string& missing)
{
    JournalResult result;
    result.missing = missing;
    if (m_read.direction == 'B') {
        // A put-back that cannot be done where its file lies (saved
        // meanwhile by a rename, its kept record already gone) would be
        // tried at every start for good: the journal is set aside instead,
        // naming its files, and they can be saved again. Only a file out of
        // reach waits for a later start.
        for (auto e = m_read.entries.rbegin(); e != m_read.entries.rend(); ++e)
            if (!batch::putBack(*e, m_read.digest())) {
                if (batch::kindOf(e->target) == Kind::Unreachable)
                    return kept(e->target);
                return setAside(JournalProblem::Changed, e->target);
            }
        result.outcome = JournalOutcome::RolledBack;
    } else {
        std::string failed;
        if (!forward(failed))
            return kept(failed);
        result.outcome = JournalOutcome::Finished;
    }
    batch::syncFoldersOf(m_read.entries);
    // The news first: a start killed once the journal is gone still has
    // what it did told by the next one.
    if (!keepNews(result) || ::unlink(m_journal.c_str()) != 0) {
        dropNews();
        return kept(m_journal);
    }
    batch::syncFolderOf(m_journal);
    return result;
}

bool Start::keepNews(const JournalResult& result)
{
    if (m_options.news.empty())
        return true;
    m_newsWritten = journalNewsName(m_options.news, m_id);
    return writeFileAtomic(m_newsWritten, journalNewsText(result));
}

void Start::dropNews()
{
    if (!m_newsWritten.empty())
        ::unlink(m_newsWritten.c_str());
    m_newsWritten.clear();
}

JournalResult Start::run()
{
    if (::lstat(m_journal.c_str(), &m_stat) != 0)
        return errno == ENOENT ? JournalResult{} : kept(m_journal);
    // A journal anyone else wrote, or may write, in a shared folder names
    // whatever its writer chose: nothing of it is read or acted on, not
    // even a lock taken in a folder it names, nor is it set aside.
    if (m_stat.st_uid != ::geteuid() || (S_ISREG(m_stat.st_mode) && !ownFile(m_stat))) {
        JournalResult refused = notOwn(m_journal);
        // The person's own that others may write holds all its batch made
        // until it is theirs alone again: where that lies is said, read
        // only from their own records and the folders of their files.
        if (m_stat.st_uid == ::geteuid())
            refused.batchFiles = filesLeftFor(true);
        return refused;
    }
    if (!S_ISREG(m_stat.st_mode))
        return setAside(JournalProblem::Unreadable, std::string());
    std::string missing;
    for (const auto step : {&Start::lockAndOpen, &Start::readIt, &Start::checkOwn, &Start::checkReach, &Start::checkWhere,
                            &Start::checkContents, &Start::leaveOutOfReach})
        if (Ended ended = (this->*step)())
            return *ended;
    if (Ended ended = chooseDirection(missing))
        return *ended;
    return apply(missing);
}

} // namespace

JournalResult finishFileBatch(const std::string& journal, const DataFileTable& table, const FinishOptions& options)
{
    if (journal.empty())
        return {};
    Start start(journal, table, options);
    return start.run();
}

bool journalLiesAt(const std::string& journal)
{
    struct stat st;
    return !journal.empty() && ::lstat(journal.c_str(), &st) == 0;
}

namespace {

std::function<void()>& whileLookedAt()
{
    static std::function<void()> what;
    return what;
}

} // namespace

void runWhileJournalIsLookedAt(std::function<void()> what)
{
    whileLookedAt() = std::move(what);
}

bool journalWaits(const std::string& journal)
{
    if (!journalLiesAt(journal))
        return false;
    // A journal whose writer lives holds that writer's lock. A writer that
    // finishes removes its journal, then lets the lock go: a journal opened
    // just before the removal and found unlocked just after it is that
    // finished one, not one left waiting for a start. So an unlocked
    // journal waits only while it is still the file the name gives.
    for (int look = 0; look < 8; ++look) {
        const int fd = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return errno != ENOENT; // gone meanwhile: its commit is done
        if (whileLookedAt())
            whileLookedAt()();
        const bool live = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        struct stat opened;
        struct stat named;
        const bool same = ::fstat(fd, &opened) == 0 && opened.st_nlink > 0 &&
                          ::lstat(journal.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
                          named.st_ino == opened.st_ino;
        ::close(fd);
        if (live)
            return false;
        if (same)
            return true;
        if (!journalLiesAt(journal))
            return false;
        // Another writer's journal took the name meanwhile: look at that one.
    }
    return true;
}

std::vector<std::string> filesNamedByJournal(const std::string& journal)
{
    std::string text;
    std::string id;
    std::vector<std::string> targets;
    if (batch::readJournalText(journal, text))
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

std::string journalFolderWithoutLocks(const std::string& journal)
{
    for (const std::string& folder : foldersLockedFor(journal))
        if (keepsNoLocks(folder))
            return folder;
    return std::string();
}

std::vector<std::string> batchIdsOfJournals(const std::string& journal)
{
    std::vector<std::string> ids;
    bool unread = false;
    for (const std::string& path : journalsAt(journal)) {
        std::string text;
        std::string id;
        std::vector<std::string> targets;
        if (!batch::readJournalText(path, text)) {
            unread = true;
            continue;
        }
        batch::readJournalLeniently(text, extractFilePath(journal), id, targets);
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    // And those the person's records of writes in place give it: a journal
    // that does not read, lying or set aside, still leaves its batch's
    // files, which its records name by the batch.
    if (unread) {
        std::vector<std::string> targets;
        keptFilesOfJournal(batch::resolvedName(journal), std::string(), targets, &ids);
    }
    return ids;
}

} // namespace platform
