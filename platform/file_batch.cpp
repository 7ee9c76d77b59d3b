#include "platform/file_batch.h"

#include "platform/files.h"

#include <algorithm>
#include <unistd.h>

namespace platform {

namespace {

FileBatch* g_open = nullptr;
int g_exitAfter = 0;

// One step of batch work done: the test seam may end the process here.
void stepDone()
{
    if (g_exitAfter > 0 && --g_exitAfter == 0)
        ::_exit(kFileBatchExitCode);
}

const std::string kJournalHead = "sawrill file batch 1\n";

// Paths may hold any byte but NUL: each one ends with a NUL.
std::string journalText(const std::vector<std::pair<std::string, std::string>>& moves)
{
    std::string text = kJournalHead;
    for (const auto& [temporary, target] : moves) {
        text += temporary;
        text += '\0';
        text += target;
        text += '\0';
    }
    return text;
}

bool readJournal(const std::string& text, std::vector<std::pair<std::string, std::string>>& moves)
{
    if (text.compare(0, kJournalHead.size(), kJournalHead) != 0)
        return false;
    std::vector<std::string> paths;
    size_t at = kJournalHead.size();
    while (at < text.size()) {
        const size_t end = text.find('\0', at);
        if (end == std::string::npos)
            return false;
        paths.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (paths.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < paths.size(); i += 2)
        moves.emplace_back(paths[i], paths[i + 1]);
    return true;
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
    g_open = nullptr;
    if (!m_done)
        for (const auto& move : m_moves)
            ::unlink(move.first.c_str());
}

bool FileBatch::commit(std::string* failedTarget)
{
    if (!m_owner || m_done)
        return true;
    // From here on the writers place their files at once: the journal is
    // one of them.
    g_open = nullptr;
    m_done = true;
    auto giveUp = [&](const std::string& target) {
        for (const auto& move : m_moves)
            ::unlink(move.first.c_str());
        if (failedTarget)
            *failedTarget = target;
        return false;
    };
    if (m_moves.empty())
        return true;
    // A rename over a folder would fail after the journal: found now, it
    // still changes nothing.
    for (const auto& move : m_moves)
        if (folderExists(move.second))
            return giveUp(move.second);
    if (!writeFileAtomic(m_journal, journalText(m_moves)))
        return giveUp(m_journal);
    stepDone();
    bool all = true;
    for (const auto& [temporary, target] : m_moves) {
        if (!renameFile(temporary, target)) {
            if (all && failedTarget)
                *failedTarget = target;
            all = false;
        }
        stepDone();
    }
    if (!all)
        return false;
    deleteFile(m_journal);
    stepDone();
    return true;
}

bool deferRename(const std::string& temporary, const std::string& target)
{
    if (!g_open)
        return false;
    auto& moves = g_open->m_moves;
    const auto known = std::find_if(moves.begin(), moves.end(), [&](const auto& m) { return m.second == target; });
    if (known == moves.end()) {
        moves.emplace_back(temporary, target);
    } else if (known->first != temporary) {
        // Written again under another temporary name: the last write wins.
        ::unlink(known->first.c_str());
        known->first = temporary;
    }
    stepDone();
    return true;
}

bool finishFileBatch(const std::string& journal, std::string* failed)
{
    if (journal.empty() || !fileExists(journal))
        return true;
    std::string text;
    std::vector<std::pair<std::string, std::string>> moves;
    if (!readFile(journal, text) || !readJournal(text, moves)) {
        if (failed)
            *failed = journal;
        return false;
    }
    bool all = true;
    for (const auto& [temporary, target] : moves) {
        // A temporary that is gone was renamed before the process died.
        if (fileExists(temporary) && !renameFile(temporary, target)) {
            if (all && failed)
                *failed = target;
            all = false;
        }
    }
    if (all && !deleteFile(journal)) {
        if (failed)
            *failed = journal;
        return false;
    }
    return all;
}

void exitAfterFileBatchSteps(int n)
{
    g_exitAfter = std::max(n, 0);
}

} // namespace platform
