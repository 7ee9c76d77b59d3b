// What a batch's journal says of the kept copies its writes in place left
// in the person's kept copies' folder: whether the journal still holds a
// record for its start, and which stems a journal, lying or set aside,
// hands to the person. Asked by the start of those writes
// (in_place_write.cpp), which never reads a journal itself.

#include "platform/file_batch.h"

#include "platform/file_batch_parts.h"
#include "platform/files.h"
#include "platform/own_folders.h"

#include <algorithm>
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
