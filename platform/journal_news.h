#pragma once
// The news of what a start did with an unfinished command's record
// (finished, put back, set aside), kept on disk until a window has told
// it. A start killed before its box leaves the news for the next start;
// two starts at once on one folder tell it once between them: the news is
// taken, by one start only, before its box is shown.

#include "platform/file_batch.h"

#include <string>
#include <vector>

namespace platform {

// The note's text for `result`, as readJournalNews reads it back.
std::string journalNewsText(const JournalResult& result);
// Where a start writes its note of the batch `batchId`: beside `news`,
// under a name of that batch's, so that a start killed after its note and
// before its journal went leaves one note of the batch, not two, once the
// next start has finished it again. A batch without an id that reads
// (a journal set aside) gets a name of the moment's.
std::string journalNewsName(const std::string& news, const std::string& batchId);

// One note taken by this start: renamed to a name of this start's own and
// locked for as long as the object lives, so that no other start takes it
// meanwhile. Told (the box shown), the note goes; dropped untold (the
// start ended before its box), it stays, unlocked, and the next start
// takes it over.
class TakenNews {
public:
    TakenNews() = default;
    TakenNews(std::string path, int fd, JournalResult result);
    TakenNews(TakenNews&& other) noexcept;
    TakenNews& operator=(TakenNews&& other) noexcept;
    ~TakenNews();
    TakenNews(const TakenNews&) = delete;
    TakenNews& operator=(const TakenNews&) = delete;

    const JournalResult& result() const { return m_result; }
    // Where the note lies while taken.
    const std::string& path() const { return m_path; }
    // The box has been shown: the note goes.
    void told();

private:
    void letGo();
    std::string m_path;
    int m_fd = -1;
    JournalResult m_result;
};

// Every note of `news` that no living start holds (a note a start left
// untold, killed before its box, lost its lock with it), each taken by this
// one, in the order of their names. A note is locked before it
// is renamed, and only a note that is not locked is taken, so of starts
// racing for one exactly one takes it. A folder that keeps no locks cannot
// tell a living start's note from a dead one's: there a note may be told
// twice, never lost. A note that does not read is removed.
std::vector<TakenNews> takeJournalNews(const std::string& news);

} // namespace platform
