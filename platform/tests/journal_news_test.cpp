// The news a start keeps of a record it finished: of starts racing for it
// (threads, and processes as two programs are), one tells it; a start that
// dies before its box leaves it to the next; a folder without locks tells it
// twice rather than never.

#include "platform/file_guard.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/journal_news.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <barrier>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

JournalResult finishedWith(const std::string& missing)
{
    JournalResult result;
    result.outcome = JournalOutcome::Finished;
    result.missing = missing;
    return result;
}

void writeNote(const std::string& news, const JournalResult& result, const std::string& batch = std::string())
{
    ASSERT_TRUE(writeFileAtomic(journalNewsName(news, batch), journalNewsText(result)));
}

// One byte from the pipe, or 0 once it is closed.
char readByte(int fd)
{
    char c = 0;
    return ::read(fd, &c, 1) == 1 ? c : 0;
}

// Each round a fresh note, taken by several starts at once; each start that
// took it holds it until every other has tried, as a start holds it while
// its box is shown: exactly one takes it, and once told nothing is left.
TEST(JournalNews, OfStartsRacingForOneNoteExactlyOneTellsIt)
{
    test::TempHome home;
    const std::string news = home.file("accept.news");
    constexpr int kStarts = 4;

    // Threads: each start its own open file, as two programs have.
    for (int round = 0; round < 100; ++round) {
        writeNote(news, finishedWith("round " + std::to_string(round)));
        std::barrier tried(kStarts);
        std::vector<int> took(kStarts, 0);
        std::vector<std::thread> starts;
        for (int i = 0; i < kStarts; ++i)
            starts.emplace_back([&, i] {
                std::vector<TakenNews> taken = takeJournalNews(news);
                took[i] = static_cast<int>(taken.size());
                tried.arrive_and_wait();
                for (TakenNews& note : taken)
                    note.told();
            });
        for (std::thread& start : starts)
            start.join();
        int total = 0;
        for (const int n : took)
            total += n;
        ASSERT_EQ(total, 1) << "round " << round;
        ASSERT_TRUE(listFiles(home.path()).empty()) << "round " << round;
    }

    // Processes, let go at once through a pipe; each says through another
    // whether it took the note, and tells it once the parent has heard all.
    for (int round = 0; round < 12; ++round) {
        writeNote(news, finishedWith("round " + std::to_string(round)));
        int go[2], said[2], tell[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(said), 0);
        ASSERT_EQ(::pipe(tell), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kStarts; ++i) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                readByte(go[0]);
                std::vector<TakenNews> taken = takeJournalNews(news);
                const char took = static_cast<char>('0' + taken.size());
                if (::write(said[1], &took, 1) != 1)
                    ::_exit(2);
                readByte(tell[0]);
                for (TakenNews& note : taken)
                    note.told();
                ::_exit(0);
            }
            children.push_back(child);
        }
        const std::string all(kStarts, 'g');
        ASSERT_EQ(::write(go[1], all.data(), all.size()), kStarts);
        int total = 0;
        for (int i = 0; i < kStarts; ++i)
            total += readByte(said[0]) - '0';
        ASSERT_EQ(::write(tell[1], all.data(), all.size()), kStarts);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        for (const int fd : {go[0], go[1], said[0], said[1], tell[0], tell[1]})
            ::close(fd);
        ASSERT_EQ(total, 1) << "round " << round;
        ASSERT_TRUE(listFiles(home.path()).empty()) << "round " << round;
    }
}

// A start that took a note and died before its box: the note is still
// there, and the next start takes it, with a note written since; while that
// start holds them, no other takes either. A note that
// does not read goes; a writer's leftover temporary is no note.
TEST(JournalNews, ANoteOfAStartThatDiedBeforeItsBoxIsTakenByTheNext)
{
    test::TempHome home;
    const std::string news = home.file("accept.news");
    writeNote(news, finishedWith("first"), "1234-00000000000000aa");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::vector<TakenNews> taken = takeJournalNews(news);
        ::_exit(taken.size() == 1 ? 0 : 1); // dies holding it, untold
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    writeNote(news, finishedWith("second"), "1234-00000000000000bb");
    // The same batch's note written again, by a start that finished it once
    // more after one killed before its journal went: one note still.
    writeNote(news, finishedWith("second"), "1234-00000000000000bb");
    ASSERT_TRUE(writeFileAtomic(home.file("accept.news.9"), "not a note"));
    ASSERT_TRUE(writeFileAtomic(home.file("accept.news.1-2.tmp~" + std::to_string(test::goneProcessId())), "half"));

    // A forged record's id names no place outside the folder.
    EXPECT_EQ(journalNewsName(news, "../../elsewhere").find('/', news.size()), std::string::npos);

    std::vector<TakenNews> taken = takeJournalNews(news);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].result().missing, "first");
    EXPECT_EQ(taken[1].result().missing, "second");
    EXPECT_FALSE(fileExists(home.file("accept.news.9")));
    EXPECT_TRUE(takeJournalNews(news).empty());
    for (TakenNews& note : taken)
        note.told();
    EXPECT_EQ(listFiles(home.path()).size(), 1u); // the leftover, for the sweep
}

// Without locks no start can tell a living start's note from a dead one's:
// a note is then taken by each, told twice rather than lost.
TEST(JournalNews, AFolderWithoutLocksTellsANoteTwiceRatherThanNever)
{
    test::TempHome home;
    const std::string news = home.file("accept.news");
    writeNote(news, finishedWith("one"));
    refuseWriteLocks(true);
    std::vector<TakenNews> first = takeJournalNews(news);
    std::vector<TakenNews> second = takeJournalNews(news);
    refuseWriteLocks(false);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    first.front().told();
    second.front().told();
    EXPECT_TRUE(listFiles(home.path()).empty());
}

} // namespace
} // namespace platform
