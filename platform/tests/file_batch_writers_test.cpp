// Two writers of one folder, journals forged by someone who can write into
// the folder, a file of a batch whose drive went away, and the sweep of
// old contents a batch kept.

#include "platform/digest.h"
#include "platform/file_batch.h"
#include "platform/file_guard.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/journal_news.h"
#include "platform/tests/folder_state.h"
#include "platform/tests/forged_records.h"
#include "platform/tests/temp_home.h"
#include "platform/write_steps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <unistd.h>

using namespace platform;

namespace {

using platform_tests::contents;
using platform_tests::folderState;
using platform_tests::testFiles;

// One window, as a process of its own that makes one command a round: the
// stock and the history it read at the round's start, rewritten as its own,
// in a batch or by two plain saves. It answers 0 when its command went
// through, 1 when refused, 2 for anything else.
class Window {
public:
    // `stockDir`: where the stock file lies, when not in the window's own
    // folder (a stock shared by two working folders).
    Window(const std::string& dir, bool inBatch, const std::string& mine, const std::string& stockDir = {})
    {
        if (::pipe(m_toChild) != 0 || ::pipe(m_toParent) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0)
            serve(dir, inBatch, mine, stockDir.empty() ? dir : stockDir);
    }
    ~Window()
    {
        if (m_pid > 0) {
            ::write(m_toChild[1], "q", 1);
            ::waitpid(m_pid, nullptr, 0);
        }
        for (int fd : {m_toChild[0], m_toChild[1], m_toParent[0], m_toParent[1]})
            ::close(fd);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads the files as they are now.
    bool read()
    {
        char answer = 0;
        return ::write(m_toChild[1], "p", 1) == 1 && ::read(m_toParent[0], &answer, 1) == 1 && answer == 'r';
    }
    void start(unsigned delayUs)
    {
        char go[1 + sizeof delayUs] = {'g'};
        std::memcpy(go + 1, &delayUs, sizeof delayUs);
        (void)!::write(m_toChild[1], go, sizeof go);
    }
    int result()
    {
        char code = 2;
        return ::read(m_toParent[0], &code, 1) == 1 ? code : 2;
    }

private:
    [[noreturn]] void serve(const std::string& dir, bool inBatch, const std::string& mine, const std::string& stockDir)
    {
        const std::string stock = joinPath(stockDir, "stock.xml");
        const std::string history = joinPath(dir, "history.xml");
        setWriteLockFolder(dir);
        for (;;) {
            char what = 0;
            if (::read(m_toChild[0], &what, 1) != 1 || what == 'q')
                ::_exit(0);
            if (what == 'p') {
                unguardAllFiles();
                guardFile(stock);
                guardFile(history);
                (void)!::write(m_toParent[1], "r", 1);
                continue;
            }
            unsigned delayUs = 0;
            if (::read(m_toChild[0], &delayUs, sizeof delayUs) != sizeof delayUs)
                ::_exit(2);
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
            char code = 1;
            if (inBatch) {
                FileBatch batch(joinPath(dir, "batch.journal"));
                const bool written = writeFileAtomic(stock, mine) && writeFileAtomic(history, mine);
                if (written && batch.commit())
                    code = 0;
                else if (batch.refusal() == WriteRefusal::None)
                    code = 2;
            } else if (const WriteResult first = writeFileAtomic(stock, mine); !first) {
                if (!first.wasRefused())
                    code = 2;
            } else if (const WriteResult second = writeFileAtomic(history, mine); second) {
                code = 0;
            } else if (!second.wasRefused()) {
                code = 2;
            }
            (void)!::write(m_toParent[1], &code, 1);
        }
    }
    int m_toChild[2] = {-1, -1};
    int m_toParent[2] = {-1, -1};
    pid_t m_pid = -1;
};

// A journal as the commit writes it, its checksum right: what anyone who
// can write into the folder can make. Version 4 records its contents with
// the change digest, version 3 (an earlier program's) with SHA-256.
std::string forgedJournal(const std::vector<std::vector<std::string>>& entries, const std::string& id,
                          char direction = 'B', int version = 4)
{
    const std::string head = "sawrill file batch " + std::to_string(version) + "\n";
    std::string text = head + "F\n" + id + "\n" + std::to_string(entries.size()) + "\n";
    for (const std::vector<std::string>& fields : entries)
        for (const std::string& field : fields)
            text += field + '\0';
    const std::string sum = sha256Hex(text);
    // The checksum reads the direction as forward.
    text[head.size()] = direction;
    return text + "end " + sum + "\n";
}

std::string contentText(const std::string& bytes, int version = 4)
{
    if (version == 3)
        return std::to_string(bytes.size()) + ":" + sha256Hex(bytes);
    return platform_tests::contentText(bytes);
}

} // namespace

// A folder in memory where there is one: the rounds then cost no disk
// syncs, and the race is the same. Removed with the object.
struct RaceFolder {
    std::string dir;
    explicit RaceFolder(const test::TempHome& home)
    {
        char pattern[] = "/dev/shm/sawrill-race-XXXXXX";
        const char* inMemory = std::filesystem::is_directory("/dev/shm") ? ::mkdtemp(pattern) : nullptr;
        dir = inMemory ? std::string(inMemory) : home.file("shared");
        makeFolders(dir);
    }
    ~RaceFolder() { std::filesystem::remove_all(dir); }
};

// Two windows' commands, started 0 to 2 ms apart, many rounds, on one
// working folder, and on two working folders sharing one stock file (each
// its own history): never both go through, for then the second would have
// written over the first's write unseen. The files hold the one that went
// through, whole, or what they held before.
TEST(FileBatchWriters, OfTwoWritersStartedTogetherAtMostOneGoesThrough)
{
    test::TempHome home;
    const RaceFolder race(home);
    std::mt19937 random(61);
    for (const bool twoFolders : {false, true})
        for (const bool inBatch : {true, false}) {
            SCOPED_TRACE(std::string(inBatch ? "Accept" : "plain saves") + (twoFolders ? ", two folders" : ""));
            const std::string dirs[2] = {joinPath(race.dir, "a"), joinPath(race.dir, twoFolders ? "b" : "a")};
            const std::string shared = joinPath(race.dir, "shared");
            const std::string stockDir = twoFolders ? shared : dirs[0];
            for (const std::string& dir : {dirs[0], dirs[1], shared})
                ASSERT_TRUE(makeFolders(dir));
            const std::string names[2] = {"window A", "window B"};
            Window a(dirs[0], inBatch, names[0], stockDir);
            Window b(dirs[1], inBatch, names[1], stockDir);
            Window* windows[2] = {&a, &b};
            int both = 0;
            int one = 0;
            for (int round = 0; round < 200; ++round) {
                ASSERT_TRUE(writeFileAtomic(joinPath(stockDir, "stock.xml"), "base"));
                for (const std::string& dir : dirs)
                    ASSERT_TRUE(writeFileAtomic(joinPath(dir, "history.xml"), "base"));
                for (Window* w : windows)
                    ASSERT_TRUE(w->read());
                for (Window* w : windows)
                    w->start(random() % 2001);
                const int codes[2] = {a.result(), b.result()};
                EXPECT_TRUE(codes[0] == 0 || codes[0] == 1) << round << ": " << codes[0];
                EXPECT_TRUE(codes[1] == 0 || codes[1] == 1) << round << ": " << codes[1];
                const std::string stock = contents(joinPath(stockDir, "stock.xml"));
                if (codes[0] == 0 && codes[1] == 0) {
                    ++both;
                    continue;
                }
                const int winner = codes[0] == 0 ? 0 : codes[1] == 0 ? 1 : -1;
                if (winner >= 0) {
                    ++one;
                    EXPECT_EQ(stock, names[winner]) << round;
                    EXPECT_EQ(contents(joinPath(dirs[winner], "history.xml")), names[winner]) << round;
                } else if (inBatch) {
                    EXPECT_EQ(stock, "base") << round;
                    EXPECT_EQ(contents(joinPath(dirs[0], "history.xml")), "base") << round;
                }
            }
            EXPECT_EQ(both, 0);
            EXPECT_GT(one, 0);
        }
}

// Another window's commit ends while this one looks at its journal: it
// removes the journal, then lets go of its lock. Found unlocked, that
// journal is the finished one, not one left for a start: this window's
// write goes on. A journal no writer holds still waits, and so does one
// that took the name meanwhile with no writer behind it.
TEST(FileBatchWriters, AJournalWhoseWriterFinishedWhileItWasLookedAtDoesNotWait)
{
    test::TempHome home;
    const std::string journal = home.file("batch.journal");
    const auto held = [&] {
        EXPECT_TRUE(writeFileAtomic(journal, "journal"));
        const int fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        return fd;
    };
    struct Case {
        const char* what;
        std::function<void(int writer)> meanwhile;
        bool waits;
    };
    const Case cases[] = {
        {"its writer removes it and lets go", [&](int writer) {
             ::unlink(journal.c_str());
             ::close(writer);
         }, false},
        {"its writer lets go and leaves it", [&](int writer) { ::close(writer); }, true},
        {"a writer's removal, then one left by a process that is gone", [&](int writer) {
             ::unlink(journal.c_str());
             ::close(writer);
             EXPECT_TRUE(writeFileAtomic(journal, "left"));
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int writer = held();
        EXPECT_FALSE(journalWaits(journal)) << "held by a live writer";
        bool ran = false;
        runWhileJournalIsLookedAt([&] {
            if (!std::exchange(ran, true))
                c.meanwhile(writer);
        });
        EXPECT_EQ(journalWaits(journal), c.waits);
        runWhileJournalIsLookedAt({});
        EXPECT_TRUE(ran);
        std::filesystem::remove(journal);
    }
}

// A file system that keeps no locks: the write is refused as such, before
// anything is written, rather than made without the check it needs.
TEST(FileBatchWriters, AFolderThatTakesNoLockRefusesTheWriteWritingNothing)
{
    test::TempHome home;
    const std::string stock = home.file("stock.xml");
    ASSERT_TRUE(writeFileAtomic(stock, "before"));
    setWriteLockFolder(home.path());
    guardFile(stock);
    refuseWriteLocks(true);
    const WriteResult plain = writeFileAtomic(stock, "plain");
    EXPECT_FALSE(plain);
    EXPECT_EQ(plain.refusal, WriteRefusal::NoLock);
    EXPECT_EQ(plain.path, stock);
    {
        FileBatch batch(home.file("batch.journal"));
        EXPECT_TRUE(writeFileAtomic(stock, "batch"));
        EXPECT_FALSE(batch.commit());
        EXPECT_EQ(batch.refusal(), WriteRefusal::NoLock);
        EXPECT_TRUE(batch.unchanged());
    }
    refuseWriteLocks(false);
    EXPECT_EQ(contents(stock), "before");
    EXPECT_EQ(listFiles(home.path()), std::vector<std::string>{"stock.xml"});
    EXPECT_TRUE(writeFileAtomic(stock, "after"));
    unguardAllFiles();
    setWriteLockFolder(std::string());
}

// A stock file in a shared folder that keeps no locks, beside a working
// folder that does: the refusal names that folder, and the file of the
// batch that lies there, not the first file the batch writes.
TEST(FileBatchWriters, ARefusedLockNamesItsFolderAndTheFileThere)
{
    test::TempHome home;
    const std::string working = home.file("working/");
    const std::string shared = home.file("shared/");
    ASSERT_TRUE(makeFolders(working));
    ASSERT_TRUE(makeFolders(shared));
    const std::string history = working + "history.xml";
    const std::string stock = shared + "stock.xml";
    ASSERT_TRUE(writeFileAtomic(history, "rows"));
    ASSERT_TRUE(writeFileAtomic(stock, "before"));
    setWriteLockFolder(working);
    guardFile(history);
    guardFile(stock);
    refuseWriteLocksIn(shared);
    const std::string sharedKey = std::filesystem::canonical(shared).string() + "/";
    EXPECT_TRUE(writeFileAtomic(history, "more rows"));
    const WriteResult plain = writeFileAtomic(stock, "plain");
    EXPECT_EQ(plain.refusal, WriteRefusal::NoLock);
    EXPECT_EQ(plain.path, stock);
    EXPECT_EQ(plain.folder, sharedKey);
    {
        FileBatch batch(working + "batch.journal");
        EXPECT_TRUE(writeFileAtomic(history, "batch rows"));
        EXPECT_TRUE(writeFileAtomic(stock, "batch"));
        std::string failed;
        EXPECT_FALSE(batch.commit(&failed));
        EXPECT_EQ(batch.refusal(), WriteRefusal::NoLock);
        EXPECT_EQ(batch.refusedFolder(), sharedKey);
        EXPECT_EQ(failed, stock);
    }
    refuseWriteLocksIn(std::string());
    EXPECT_EQ(contents(stock), "before");
    EXPECT_EQ(contents(history), "more rows");
    EXPECT_EQ(listFiles(shared), std::vector<std::string>{"stock.xml"});
    EXPECT_EQ(listFiles(working), std::vector<std::string>{"history.xml"});
    unguardAllFiles();
    setWriteLockFolder(std::string());
}

// Every writer of a guarded file hands its refusal back to its caller, why
// and which file, and leaves nothing behind: a file another window changed,
// a folder that keeps no locks, a lock another window holds while it saves.
TEST(FileBatchWriters, EveryWriterHandsItsRefusalBackWritingNothing)
{
    test::TempHome home;
    const std::string stock = home.file("stock.xml");
    const std::string backup = home.file("backup.xml");
    struct Writer {
        const char* what;
        std::function<WriteResult()> write;
    };
    const Writer writers[] = {
        {"writeFileAtomic", [&] { return writeFileAtomic(stock, "mine"); }},
        {"copyFile", [&] { return copyFile(backup, stock, false); }},
        {"moveAside", [&] {
             WriteResult refused;
             return moveAside(stock, ".damaged", &refused).empty() ? refused : WriteResult(true);
         }},
    };
    setWriteLockFolder(home.path());
    setWriteLockWait(10);
    for (const WriteRefusal why : {WriteRefusal::Changed, WriteRefusal::NoLock, WriteRefusal::Busy})
        for (const Writer& writer : writers) {
            SCOPED_TRACE(std::string(writer.what) + " " + std::to_string(static_cast<int>(why)));
            ASSERT_TRUE(writeFileAtomic(stock, "read"));
            ASSERT_TRUE(writeFileAtomic(backup, "backup"));
            guardFile(stock);
            int other = -1;
            if (why == WriteRefusal::Changed) {
                // Written by another process: past this one's guard.
                std::ofstream(stock, std::ios::binary | std::ios::trunc) << "another window's";
            }
            if (why == WriteRefusal::NoLock)
                refuseWriteLocks(true);
            if (why == WriteRefusal::Busy) {
                other = ::open(home.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
            }
            const auto lying = folderState(home.path());
            const WriteResult result = writer.write();
            refuseWriteLocks(false);
            if (other >= 0)
                ::close(other);
            EXPECT_FALSE(result);
            EXPECT_EQ(result.refusal, why);
            EXPECT_EQ(result.path, stock);
            EXPECT_EQ(folderState(home.path()), lying);
            unguardAllFiles();
        }
    setWriteLockWait(3000);
    setWriteLockFolder(std::string());
}

// A journal whose checksum is right but that names a file of the folder
// no record writes there, or one file twice, or a name through "." or
// "..", is set aside whole, saying how far its batch had got: every file
// stays as it is. A file elsewhere that the start's settings do not name
// is out of reach: the journal waits, nothing touched.
TEST(FileBatchWriters, AForgedJournalReachesNoFurtherThanTheFolder)
{
    test::TempHome home;
    const std::string dir = home.file("folder/");
    const std::string elsewhere = home.file("document.txt");
    const std::string id = std::to_string(test::goneProcessId()) + "-0123456789abcdef";
    const std::string stockText = "the stock";
    // Going back over a file made by the batch removes it: before none,
    // after what the file holds.
    const auto deleting = [&](const std::string& name, const std::string& holds) {
        return std::vector<std::string>{name, "T-", "", "-", contentText(holds)};
    };
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> entries;
        JournalOutcome outcome;
        JournalProblem problem;
        JournalProgress progress;
    };
    const std::vector<Case> cases{
        {"a document elsewhere, in full", {deleting(elsewhere, "mine")}, JournalOutcome::Kept, JournalProblem::None,
         JournalProgress::Unknown},
        {"another file of the folder", {deleting("products.xml", stockText)}, JournalOutcome::SetAside,
         JournalProblem::Foreign, JournalProgress::Done},
        {"up and back through ..", {deleting("../folder/stock.xml", stockText)}, JournalOutcome::SetAside,
         JournalProblem::Unreadable, JournalProgress::Unknown},
        {"up and out through ..", {deleting("../document.txt", "mine")}, JournalOutcome::SetAside,
         JournalProblem::Unreadable, JournalProgress::Unknown},
        {"through .", {deleting("./stock.xml", stockText)}, JournalOutcome::SetAside, JournalProblem::Unreadable,
         JournalProgress::Unknown},
        {"the stock twice, once in full", {deleting("stock.xml", stockText), deleting(dir + "stock.xml", stockText)},
         JournalOutcome::SetAside, JournalProblem::Unreadable, JournalProgress::Unknown},
        {"the stock twice, once through a link to the folder",
         {deleting("stock.xml", stockText), deleting(home.file("link/stock.xml"), stockText)},
         JournalOutcome::SetAside, JournalProblem::Foreign, JournalProgress::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(makeFolders(dir));
        ASSERT_TRUE(writeFileAtomic(dir + "stock.xml", stockText));
        ASSERT_TRUE(writeFileAtomic(dir + "products.xml", stockText));
        ASSERT_TRUE(writeFileAtomic(elsewhere, "mine"));
        ASSERT_EQ(::symlink(dir.c_str(), home.file("link").c_str()), 0);
        const std::string text = forgedJournal(c.entries, id);
        ASSERT_TRUE(writeFileAtomic(dir + "batch.journal", text));
        auto expected = folderState(dir);
        if (c.outcome == JournalOutcome::SetAside) {
            expected.erase("batch.journal");
            expected["batch.journal.damaged"] = text;
        }
        const JournalResult start = finishFileBatch(dir + "batch.journal", testFiles());
        EXPECT_EQ(start.outcome, c.outcome);
        EXPECT_EQ(start.problem, c.problem);
        EXPECT_EQ(start.progress, c.progress);
        EXPECT_EQ(start.outOfReach && start.notNamed, c.outcome == JournalOutcome::Kept);
        EXPECT_EQ(folderState(dir), expected);
        EXPECT_EQ(contents(elsewhere), "mine");
        std::filesystem::remove_all(dir);
        std::filesystem::remove(home.file("link"));
    }
}

// A journal an earlier version left behind, its contents digested with
// SHA-256, is still finished forward or put back backward at a start; how
// its contents are digested is told by its version alone, so one whose
// digests are not its version's does not read and is set aside whole.
TEST(FileBatchWriters, AJournalIsCheckedWithTheDigestOfItsVersion)
{
    test::TempHome home;
    const std::string dir = home.file("folder/");
    const std::string id = std::to_string(test::goneProcessId()) + "-0123456789abcdef";
    const std::string before = "the stock before";
    const std::string after = "the stock after";
    struct Case {
        const char* what;
        int version;
        int digests; // the version whose digests the contents carry
        char direction;
        JournalOutcome outcome;
        std::string stock;
    };
    const std::vector<Case> cases{
        {"an earlier version's, forward", 3, 3, 'F', JournalOutcome::Finished, after},
        {"an earlier version's, backward", 3, 3, 'B', JournalOutcome::RolledBack, before},
        {"this version's, forward", 4, 4, 'F', JournalOutcome::Finished, after},
        {"this version's, backward", 4, 4, 'B', JournalOutcome::RolledBack, before},
        {"an earlier version's with this version's digests", 3, 4, 'F', JournalOutcome::SetAside, after},
        {"this version's with an earlier version's digests", 4, 3, 'B', JournalOutcome::SetAside, after},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Killed after its rename: the stock holds the new content, its old
        // one kept beside it.
        ASSERT_TRUE(makeFolders(dir));
        ASSERT_TRUE(writeFileAtomic(dir + "stock.xml", after));
        ASSERT_TRUE(writeFileAtomic(dir + "stock.xml.old.tmp~" + id, before));
        const std::string text = forgedJournal(
            {{"stock.xml", "TK", "", contentText(before, c.digests), contentText(after, c.digests)}}, id, c.direction,
            c.version);
        ASSERT_TRUE(writeFileAtomic(dir + "batch.journal", text));
        auto expected = folderState(dir);
        if (c.outcome == JournalOutcome::SetAside) {
            expected.erase("batch.journal");
            expected["batch.journal.damaged"] = text;
        } else {
            expected = {{"stock.xml", c.stock}};
        }
        const JournalResult start = finishFileBatch(dir + "batch.journal", testFiles());
        EXPECT_EQ(start.outcome, c.outcome);
        EXPECT_EQ(folderState(dir), expected);
        std::filesystem::remove_all(dir);
    }
}

namespace {

// A working folder "folder" with its stock and history, the stock's copy on
// another drive: the copy's path.
std::string folderWithACopy(const test::TempHome& home, const std::string& drive)
{
    makeFolders(home.file("folder"));
    makeFolders(home.file(drive));
    const std::string copy = joinPath(home.file(drive), "stock.csv");
    writeFileAtomic(home.file("folder/stock.xml"), "stock before");
    writeFileAtomic(home.file("folder/history.xml"), "history before");
    writeFileAtomic(copy, "copy before");
    return copy;
}

// An Accept with the stock's copy on another drive (the stock, the copy,
// then the history), killed after `steps` steps: 4, once its journal is
// written, no file changed yet; 5, once the stock is renamed too.
void killedWithACopy(const std::string& dir, const std::string& copy, int steps)
{
    const pid_t child = ::fork();
    if (child == 0) {
        exitAfterFileBatchSteps(steps);
        FileBatch batch(joinPath(dir, "batch.journal"));
        writeFileAtomic(joinPath(dir, "stock.xml"), "stock after");
        writeFileAtomic(copy, "copy after");
        writeFileAtomic(joinPath(dir, "history.xml"), "history after");
        batch.commit();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

} // namespace

// The copy's drive away, with its mount point gone or left empty: the copy
// is out of reach, never taken as changed, and the journal waits. Asked to,
// the start finishes the batch in the folder without the copy.
TEST(FileBatchWriters, ACopyOnADriveAwayIsOutOfReachAndMayBeLeftOut)
{
    test::TempHome home;
    for (const bool mountPointStays : {false, true}) {
        SCOPED_TRACE(mountPointStays ? "mount point stays" : "mount point gone");
        const std::string dir = home.file("folder");
        const std::string drive = home.file("drive");
        const std::string copy = folderWithACopy(home, "drive");
        killedWithACopy(dir, copy, 4);
        const std::string journal = joinPath(dir, "batch.journal");
        ASSERT_TRUE(journalLiesAt(journal));
        const std::string away = home.file("drive-away");
        ASSERT_TRUE(renameFile(drive, away));
        if (mountPointStays) {
            ASSERT_TRUE(makeFolders(drive));
        }

        const auto lying = folderState(dir);
        FinishOptions named;
        named.outside = {copy};
        const JournalResult waiting = finishFileBatch(journal, testFiles(), named);
        EXPECT_EQ(waiting.outcome, JournalOutcome::Kept);
        EXPECT_TRUE(waiting.outOfReach);
        EXPECT_FALSE(waiting.notNamed);
        EXPECT_EQ(waiting.file, copy);
        EXPECT_EQ(folderState(dir), lying);

        named.without = FinishWithout::OutOfReach;
        const JournalResult without = finishFileBatch(journal, testFiles(), named);
        EXPECT_EQ(without.outcome, JournalOutcome::Finished);
        EXPECT_FALSE(journalLiesAt(journal));
        EXPECT_EQ(contents(joinPath(dir, "stock.xml")), "stock after");
        EXPECT_EQ(contents(joinPath(away, "stock.csv")), "copy before");
        std::filesystem::remove_all(dir);
        std::filesystem::remove_all(drive);
        std::filesystem::remove_all(away);
    }
}

// The copy and its folder both there, only the copy's new content gone (a
// sweep or a person removed it): the copy's drive is not away, and the
// batch goes back as it does for such a file inside the folder, naming it.
TEST(FileBatchWriters, ACopysTemporaryGoneBesideTheCopyIsMissingNotAway)
{
    test::TempHome home;
    const std::string dir = home.file("folder");
    const std::string drive = home.file("drive");
    const std::string copy = folderWithACopy(home, "drive");
    killedWithACopy(dir, copy, 4);
    const std::string journal = joinPath(dir, "batch.journal");
    ASSERT_TRUE(journalLiesAt(journal));
    std::string temporary;
    for (const std::string& name : listFiles(drive))
        if (name != "stock.csv")
            temporary = joinPath(drive, name);
    ASSERT_FALSE(temporary.empty());
    ASSERT_TRUE(deleteFile(temporary));

    FinishOptions named;
    named.outside = {copy};
    const JournalResult start = finishFileBatch(journal, testFiles(), named);
    EXPECT_EQ(start.outcome, JournalOutcome::RolledBack);
    EXPECT_FALSE(start.outOfReach);
    EXPECT_EQ(start.missing, temporary);
    EXPECT_FALSE(journalLiesAt(journal));
    EXPECT_EQ(contents(joinPath(dir, "stock.xml")), "stock before");
    EXPECT_EQ(contents(joinPath(dir, "history.xml")), "history before");
    EXPECT_EQ(folderState(drive), (std::map<std::string, std::string>{{"stock.csv", "copy before"}}));
}

// The old content a batch kept is never swept away once its writer is
// gone, whatever became of its journal: still all in its target, the
// second name goes; holding anything else, it is set aside and named.
TEST(FileBatchWriters, TheSweepNeverDeletesAnOldContentABatchKept)
{
    test::TempHome home;
    const std::string dir = home.path() + "/";
    const std::string id = std::to_string(test::goneProcessId()) + "-0123456789abcdef";
    ASSERT_TRUE(writeFileAtomic(dir + "stock.xml", "stock now"));
    ASSERT_EQ(::link((dir + "stock.xml").c_str(), (dir + "stock.xml.old.tmp~" + id).c_str()), 0);
    ASSERT_TRUE(writeFileAtomic(dir + "history.xml", "history now"));
    ASSERT_TRUE(writeFileAtomic(dir + "history.xml.old.tmp~" + id, "history before"));
    ASSERT_TRUE(writeFileAtomic(dir + "library.xml.old.tmp~" + id, "library before"));
    ASSERT_TRUE(writeFileAtomic(dir + "history.xml.tmp~" + id, "history new"));
    // An earlier version's batch: its id the process id alone.
    ASSERT_TRUE(writeFileAtomic(dir + "stock2d.xml", "stock2d now"));
    ASSERT_TRUE(writeFileAtomic(dir + "stock2d.xml.old.tmp~" + std::to_string(test::goneProcessId()), "stock2d before"));
    std::vector<std::string> keptAside;
    EXPECT_EQ(removeWriteLeftovers(home.path(), std::string(), {}, &keptAside), 2);
    EXPECT_EQ(keptAside,
              (std::vector<std::string>{dir + "history.xml.old", dir + "library.xml.old", dir + "stock2d.xml.old"}));
    EXPECT_EQ(folderState(home.path()), (std::map<std::string, std::string>{{"history.xml", "history now"},
                                                                            {"history.xml.old", "history before"},
                                                                            {"library.xml.old", "library before"},
                                                                            {"stock.xml", "stock now"},
                                                                            {"stock2d.xml", "stock2d now"},
                                                                            {"stock2d.xml.old", "stock2d before"}}));
}

// A record met first by the start of another home, whose settings do not
// name the copy on home 1's drive: the copy is out of reach, never a
// reason to set the record aside. The journal waits (home 1's start
// finishes it whole); asked to, this start finishes the folder's own files
// and leaves the copy as it is, and the news of it lies on disk until it is
// told.
TEST(FileBatchWriters, ARecordOfAnotherHomeIsFinishedByWhoeverCan)
{
    test::TempHome home;
    for (const bool homeOneFirst : {true, false}) {
        SCOPED_TRACE(homeOneFirst ? "home 1 starts first" : "home 2 starts first");
        const std::string dir = home.file("folder");
        const std::string drive = home.file("drive-of-home-1");
        const std::string copy = folderWithACopy(home, "drive-of-home-1");
        killedWithACopy(dir, copy, 5);
        const std::string journal = joinPath(dir, "batch.journal");
        ASSERT_TRUE(journalLiesAt(journal));
        ASSERT_EQ(contents(joinPath(dir, "stock.xml")), "stock after");
        const std::string news = joinPath(dir, "batch.news");
        FinishOptions homeTwo;
        homeTwo.news = news;
        if (homeOneFirst) {
            FinishOptions homeOne = homeTwo;
            homeOne.outside = {copy};
            EXPECT_EQ(finishFileBatch(journal, testFiles(), homeOne).outcome, JournalOutcome::Finished);
            EXPECT_EQ(contents(copy), "copy after");
        } else {
            const auto lying = folderState(dir);
            const JournalResult waiting = finishFileBatch(journal, testFiles(), homeTwo);
            EXPECT_EQ(waiting.outcome, JournalOutcome::Kept);
            EXPECT_TRUE(waiting.outOfReach);
            EXPECT_TRUE(waiting.notNamed);
            EXPECT_EQ(waiting.file, copy);
            EXPECT_EQ(folderState(dir), lying);
            homeTwo.without = FinishWithout::OutOfReach;
            EXPECT_EQ(finishFileBatch(journal, testFiles(), homeTwo).outcome, JournalOutcome::Finished);
            EXPECT_EQ(contents(copy), "copy before");
        }
        EXPECT_FALSE(journalLiesAt(journal));
        EXPECT_EQ(contents(joinPath(dir, "stock.xml")), "stock after");
        EXPECT_EQ(contents(joinPath(dir, "history.xml")), "history after");
        std::vector<TakenNews> told = takeJournalNews(news);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told.front().result().outcome, JournalOutcome::Finished);
        told.front().told();
        EXPECT_TRUE(takeJournalNews(news).empty());
        std::filesystem::remove_all(dir);
        std::filesystem::remove_all(drive);
    }
}

// A journal in a folder whose file system keeps no locks: no start can
// tell whether another window is at the folder, so the record is left and
// the folder named; told that none is, the start finishes it. Asked
// beforehand (as a close asks what the next start will do), the folder is
// the one the start is refused in, and a lock another writer holds is no
// refusal.
TEST(FileBatchWriters, ARecordInAFolderWithoutLocksIsFinishedOnlyWhenTold)
{
    test::TempHome home;
    const std::string dir = home.file("folder");
    const std::string copy = folderWithACopy(home, "drive");
    killedWithACopy(dir, copy, 5);
    const std::string journal = joinPath(dir, "batch.journal");
    const auto lying = folderState(dir);
    EXPECT_EQ(journalFolderWithoutLocks(journal), "");
    {
        const WriteLock held(dir);
        ASSERT_EQ(held.refusal(), WriteRefusal::None);
        EXPECT_EQ(journalFolderWithoutLocks(journal), "");
    }
    refuseWriteLocksIn(extractFilePath(copy));
    EXPECT_EQ(journalFolderWithoutLocks(journal), extractFilePath(copy));
    refuseWriteLocksIn(std::string());
    FinishOptions options;
    options.outside = {copy};
    refuseWriteLocks(true);
    EXPECT_EQ(journalFolderWithoutLocks(journal), extractFilePath(journal));
    const JournalResult left = finishFileBatch(journal, testFiles(), options);
    EXPECT_EQ(left.outcome, JournalOutcome::NoLocks);
    EXPECT_FALSE(left.file.empty());
    EXPECT_EQ(folderState(dir), lying);
    options.withoutLocks = true;
    EXPECT_EQ(finishFileBatch(journal, testFiles(), options).outcome, JournalOutcome::Finished);
    refuseWriteLocks(false);
    EXPECT_FALSE(journalLiesAt(journal));
    EXPECT_EQ(contents(joinPath(dir, "history.xml")), "history after");
    EXPECT_EQ(contents(copy), "copy after");
}
