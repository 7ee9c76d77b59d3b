// What a batch's journal says of the kept copies its writes in place left
// in the person's kept copies' folder: whether the journal still holds a
// record for its start, and which stems a journal, lying or set aside,
// hands to the person. Asked by the start of those writes
// (in_place_write.cpp), which never reads a journal itself.

#include "platform/file_batch_kept.h"

#include "platform/file_batch_parts.h"
#include "platform/files.h"
#include "platform/own_folders.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>

namespace platform {

namespace {

// How a journal lies for the start of the person: gone or another user's
// (no start of theirs acts on it), or theirs, with its text where it reads
// and is theirs alone.
enum class Lies { Not, Someone, Refused, Read };

Lies journalLies(const std::string& journal, std::string& text)
{
    struct stat st;
    // No plain file: a start sets it aside unread, and it names nothing.
    if (journal.empty() || ::lstat(journal.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return Lies::Not;
    if (st.st_uid != ::geteuid())
        return Lies::Someone;
    // Others may write it, or it does not read: the batch's start acts on
    // none of it, and what it names cannot be told.
    if (whoseFile(st) != Whose::Own || !batch::readJournalText(journal, text))
        return Lies::Refused;
    return Lies::Read;
}

} // namespace

bool batch::readJournalText(const std::string& path, std::string& text)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxJournalBytes &&
           readFile(path, text);
}

std::vector<std::string> journalsAt(const std::string& journal)
{
    // "<journal>", "<journal>.damaged", "<journal>.damaged2" ... 99, as one
    // read of the folder finds them: every start asks.
    const std::string name = extractFileName(journal);
    std::vector<std::pair<int, std::string>> found;
    for (const std::string& file : listFiles(extractFilePath(journal))) {
        if (file.compare(0, name.size(), name) != 0)
            continue;
        const std::string_view suffix = std::string_view(file).substr(name.size());
        constexpr std::string_view damaged = ".damaged";
        int n = -1;
        if (suffix.empty())
            n = 0;
        else if (suffix == damaged)
            n = 1;
        else if (suffix.substr(0, damaged.size()) == damaged) {
            const std::string_view digits = suffix.substr(damaged.size());
            if (digits.size() <= 2 && !digits.empty() && digits.front() != '0' &&
                std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                n = std::atoi(std::string(digits).c_str());
            if (n == 1)
                n = -1;
        }
        if (n >= 0)
            found.emplace_back(n, n == 0 ? journal : journal + std::string(suffix));
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& [n, path] : found)
        paths.push_back(std::move(path));
    return paths;
}

bool journalHoldsRecord(const std::string& journal, const std::string& batchId)
{
    // A colleague's file at the journal's name is no journal of the
    // person's: it would hold the record back at every start. The person's
    // own that no start acts on (others may write it, or it does not read)
    // holds all it may name: only a start that acts on a journal may
    // remove what it names.
    std::string text;
    switch (journalLies(journal, text)) {
    case Lies::Not:
    case Lies::Someone:
        return false;
    case Lies::Refused:
        return true;
    case Lies::Read:
        break;
    }
    std::string id;
    std::vector<std::string> targets;
    batch::readJournalLeniently(text, extractFilePath(journal), id, targets);
    return !id.empty() && id == batchId;
}

bool StemsNamed::names(const std::string& stem) const
{
    if (all || std::find(m_stems.begin(), m_stems.end(), stem) != m_stems.end())
        return true;
    // A journal damaged since is searched as it reads: nothing it may still
    // name is taken for a leftover.
    return std::any_of(m_damaged.begin(), m_damaged.end(), [&](const std::string& text) {
        return text.find("/" + stem + ".new") != std::string::npos || text.find("/" + stem + ".old") != std::string::npos;
    });
}

StemsNamed stemsNamedByJournals(const std::vector<std::string>& journals, bool setAsideOnly)
{
    StemsNamed named;
    for (const std::string& journal : journals) {
        for (const std::string& path : journalsAt(journal)) {
            if (setAsideOnly && path == journal)
                continue;
            std::string text;
            const Lies lies = journalLies(path, text);
            if (lies == Lies::Refused)
                named.all = true;
            if (lies != Lies::Read)
                continue;
            batch::Journal read;
            if (!batch::readJournal(text, extractFilePath(journal), read)) {
                named.m_damaged.push_back(std::move(text));
                continue;
            }
            for (const batch::Entry& e : read.entries)
                if (e.inPlace && !e.stem.empty())
                    named.m_stems.push_back(extractFileName(e.stem));
        }
    }
    return named;
}

} // namespace platform
