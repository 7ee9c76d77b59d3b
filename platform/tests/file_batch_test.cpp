#include "platform/file_batch.h"
#include "platform/files.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/file.h>

#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

std::string contents(const std::string& path)
{
    std::string bytes;
    return readFile(path, bytes) ? bytes : std::string("(none)");
}

// Every file of a folder with its contents.
std::map<std::string, std::string> folderState(const std::string& folder)
{
    std::map<std::string, std::string> state;
    for (const std::string& name : listFiles(folder))
        state[name] = contents(joinPath(folder, name));
    return state;
}

// Two files replaced and one made, in one batch; the new one written twice,
// the second time as the spreadsheet writer does: its own temporary (of the
// same name), then placed.
void writeTheBatch(const std::string& folder)
{
    FileBatch batch(joinPath(folder, "batch.journal"));
    moveAside(joinPath(folder, "history.xml"), ".damaged");
    writeFileAtomic(joinPath(folder, "stock.xml"), "stock after");
    writeFileAtomic(joinPath(folder, "history.xml"), "history after");
    writeFileAtomic(joinPath(folder, "new.xml"), "first try");
    const std::string own = joinPath(folder, "new.xml.tmp~" + std::to_string(::getpid()));
    if (FILE* f = std::fopen(own.c_str(), "wb")) {
        std::fputs("new after", f);
        std::fclose(f);
    }
    placeFile(own, joinPath(folder, "new.xml"));
    batch.commit();
}

} // namespace

TEST(FileBatch, NothingChangesUntilTheCommitAndNothingAtAllWithoutIt)
{
    test::TempHome home;
    const std::string dir = home.path();
    ASSERT_TRUE(writeFileAtomic(joinPath(dir, "stock.xml"), "stock before"));
    ASSERT_TRUE(writeFileAtomic(joinPath(dir, "history.xml"), "history before"));
    const auto before = folderState(dir);
    {
        FileBatch batch(joinPath(dir, "batch.journal"));
        ASSERT_TRUE(writeFileAtomic(joinPath(dir, "stock.xml"), "stock after"));
        ASSERT_TRUE(writeFileAtomic(joinPath(dir, "history.xml"), "history after"));
        EXPECT_EQ(contents(joinPath(dir, "stock.xml")), "stock before");
        // Left without a commit.
    }
    EXPECT_EQ(folderState(dir), before);

    {
        FileBatch batch(joinPath(dir, "batch.journal"));
        ASSERT_TRUE(writeFileAtomic(joinPath(dir, "stock.xml"), "stock after"));
        {
            FileBatch inner(joinPath(dir, "other.journal")); // joins the outer batch
            ASSERT_TRUE(writeFileAtomic(joinPath(dir, "history.xml"), "history after"));
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_EQ(contents(joinPath(dir, "history.xml")), "history before");
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(folderState(dir), (std::map<std::string, std::string>{{"history.xml", "history after"},
                                                                     {"stock.xml", "stock after"}}));
}

TEST(FileBatch, ATargetHeldByAFolderFailsTheWholeBatch)
{
    test::TempHome home;
    const std::string dir = home.path();
    ASSERT_TRUE(writeFileAtomic(joinPath(dir, "stock.xml"), "stock before"));
    ASSERT_TRUE(makeFolders(joinPath(dir, "history.xml")));
    const auto before = folderState(dir);
    std::string failed;
    {
        FileBatch batch(joinPath(dir, "batch.journal"));
        ASSERT_TRUE(writeFileAtomic(joinPath(dir, "stock.xml"), "stock after"));
        ASSERT_TRUE(writeFileAtomic(joinPath(dir, "history.xml"), "history after"));
        EXPECT_FALSE(batch.commit(&failed));
    }
    EXPECT_EQ(failed, joinPath(dir, "history.xml"));
    EXPECT_EQ(folderState(dir), before);
    EXPECT_TRUE(folderExists(joinPath(dir, "history.xml")));
}

// A process killed right after each step of a batch, and the next start's
// recovery: every file is as before or every one as after, and no
// temporary or journal is left.
TEST(FileBatch, AKillAfterAnyStepLeavesAllFilesChangedOrNone)
{
    test::TempHome home;
    const std::map<std::string, std::string> before{{"history.xml", "history before"}, {"stock.xml", "stock before"}};
    const std::map<std::string, std::string> after{{"history.xml", "history after"},
                                                   {"history.xml.damaged", "history before"},
                                                   {"new.xml", "new after"},
                                                   {"stock.xml", "stock after"}};
    int changed = 0;
    int unchanged = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        const std::string dir = home.file("run" + std::to_string(step));
        ASSERT_TRUE(makeFolders(dir));
        for (const auto& [name, text] : before)
            ASSERT_TRUE(writeFileAtomic(joinPath(dir, name), text));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            exitAfterFileBatchSteps(step);
            writeTheBatch(dir);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const bool killed = WEXITSTATUS(status) == kFileBatchExitCode;
        ASSERT_TRUE(killed || WEXITSTATUS(status) == 0);

        // The next start.
        const JournalResult start = finishFileBatch(joinPath(dir, "batch.journal"));
        ASSERT_NE(start.outcome, JournalOutcome::SetAside);
        ASSERT_NE(start.outcome, JournalOutcome::Kept);
        removeWriteLeftovers(dir);
        const auto found = folderState(dir);
        if (found == before)
            ++unchanged;
        else if (found == after)
            ++changed;
        else
            ADD_FAILURE() << "a batch half written";
        if (!killed)
            break;
        ASSERT_LT(step, 50);
    }
    // The kills fell on both sides of the journal.
    EXPECT_GT(unchanged, 0);
    EXPECT_GT(changed, 1);
}

namespace {

const std::map<std::string, std::string> kBefore{{"history.xml", "history before"}, {"stock.xml", "stock before"}};
const std::map<std::string, std::string> kAfter{{"history.xml", "history after"},
                                                {"history.xml.damaged", "history before"},
                                                {"new.xml", "new after"},
                                                {"stock.xml", "stock after"}};

std::string prepare(const test::TempHome& home, const std::string& name)
{
    const std::string dir = home.file(name);
    makeFolders(dir);
    for (const auto& [file, text] : kBefore)
        writeFileAtomic(joinPath(dir, file), text);
    return dir;
}

} // namespace

// A rename refused at any step of the commit (a full disk, a file made
// read-only): every target is put back, the set-aside file too, and the
// commit says nothing changed and which file failed.
// The old contents are kept as links or, where the file system or the
// target refuses a link, as copies: a copy put back over a target that was
// never replaced would fail where the rename failed.
TEST(FileBatch, ARefusedRenameAtAnyStepPutsEveryFileBack)
{
    test::TempHome home;
    for (const bool copies : {false, true})
    for (int refused = 1; refused <= 3; ++refused) {
        SCOPED_TRACE(testing::Message() << "rename " << refused << (copies ? ", kept as copies" : ", kept as links"));
        keepFileBatchCopies(copies);
        const std::string dir = prepare(home, "refused" + std::to_string(refused) + (copies ? "c" : "l"));
        std::string failed;
        bool unchanged = false;
        {
            FileBatch batch(joinPath(dir, "batch.journal"));
            EXPECT_EQ(moveAside(joinPath(dir, "history.xml"), ".damaged"), joinPath(dir, "history.xml.damaged"));
            ASSERT_TRUE(writeFileAtomic(joinPath(dir, "history.xml"), "history after"));
            ASSERT_TRUE(writeFileAtomic(joinPath(dir, "stock.xml"), "stock after"));
            ASSERT_TRUE(writeFileAtomic(joinPath(dir, "new.xml"), "new after"));
            refuseFileBatchRename(refused);
            EXPECT_FALSE(batch.commit(&failed));
            unchanged = batch.unchanged();
        }
        refuseFileBatchRename(0);
        keepFileBatchCopies(false);
        EXPECT_TRUE(unchanged);
        const char* const order[] = {"history.xml", "stock.xml", "new.xml"};
        EXPECT_EQ(failed, joinPath(dir, order[refused - 1]));
        EXPECT_EQ(folderState(dir), kBefore);
    }
}

// A process killed while it puts the files of a refused rename back: the
// next start finishes putting them back, whatever the step.
TEST(FileBatch, AKillWhilePuttingBackIsFinishedBackward)
{
    test::TempHome home;
    int rolledBack = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        const std::string dir = prepare(home, "back" + std::to_string(step));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            refuseFileBatchRename(3);
            exitAfterFileBatchSteps(step);
            writeTheBatch(dir);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const bool killed = WEXITSTATUS(status) == kFileBatchExitCode;
        const JournalResult start = finishFileBatch(joinPath(dir, "batch.journal"));
        if (start.outcome == JournalOutcome::RolledBack)
            ++rolledBack;
        removeWriteLeftovers(dir);
        // Killed before the refused rename: the journal still went forward.
        if (start.outcome == JournalOutcome::Finished)
            EXPECT_EQ(folderState(dir), kAfter);
        else
            EXPECT_EQ(folderState(dir), kBefore);
        if (!killed)
            break;
        ASSERT_LT(step, 50);
    }
    EXPECT_GT(rolledBack, 1);
}

// Only a journal this program's commit could have written for its folder
// is obeyed; any other is set aside before a file is touched.
TEST(FileBatch, AJournalNotOfThisFolderOrNotReadingIsSetAsideTouchingNothing)
{
    test::TempHome home;
    const std::string pid = "999999";
    const std::string outside = home.file("outside.xml");
    struct Case {
        const char* what;
        std::function<std::string(const std::string& dir)> text;
    };
    const auto entry = [](const std::string& target, const std::string& temporary, const std::string& kept,
                          const std::string& aside) {
        return target + '\0' + temporary + '\0' + kept + '\0' + aside + '\0';
    };
    const std::string head = std::string("sawrill file batch 2\nF\n") + pid + "\n";
    const std::vector<Case> cases{
        {"another file over the stock", [&](const std::string& d) { return head + entry(d + "/stock.xml", d + "/notes.txt", "", ""); }},
        {"a target outside the folder", [&](const std::string&) { return head + entry(outside, outside + ".tmp~" + pid, "", ""); }},
        {"a path through ..", [&](const std::string& d) { return head + entry(d + "/../x.xml", d + "/../x.xml.tmp~" + pid, "", ""); }},
        {"a relative path", [&](const std::string&) { return head + entry("stock.xml", "stock.xml.tmp~" + pid, "", ""); }},
        {"the stock moved out", [&](const std::string& d) { return head + entry(d + "/stock.xml", "", d + "/stock.xml.old.tmp~" + pid, outside); }},
        {"a target twice", [&](const std::string& d) { return head + entry(d + "/a.xml", d + "/a.xml.tmp~" + pid, "", "") + entry(d + "/a.xml", d + "/a.xml.tmp~" + pid, "", ""); }},
        {"an older journal naming notes", [&](const std::string& d) { return std::string("sawrill file batch 1\n") + d + "/notes.txt" + '\0' + d + "/stock.xml" + '\0'; }},
        {"cut short", [&](const std::string& d) { return (head + entry(d + "/stock.xml", d + "/stock.xml.tmp~" + pid, "", "")).substr(0, 40); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"random bytes", [](const std::string&) { return std::string("\x01\xff\x7fzz\0q", 7); }},
        {"no moves", [&](const std::string&) { return head; }},
        {"eight MiB of NULs", [&](const std::string&) { return head + std::string(8u << 20, '\0'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = prepare(home, "journal");
        writeFileAtomic(joinPath(dir, "notes.txt"), "notes");
        writeFileAtomic(joinPath(dir, "stock.xml.tmp~" + pid), "stock after");
        const std::string text = c.text(dir);
        writeFileAtomic(joinPath(dir, "batch.journal"), text);
        auto expected = folderState(dir);
        expected.erase("batch.journal");
        expected["batch.journal.damaged"] = text;
        const JournalResult start = finishFileBatch(joinPath(dir, "batch.journal"));
        EXPECT_EQ(start.outcome, JournalOutcome::SetAside);
        EXPECT_EQ(start.file, joinPath(dir, "batch.journal.damaged"));
        EXPECT_EQ(folderState(dir), expected);
        EXPECT_FALSE(fileExists(outside));
        std::filesystem::remove_all(dir);
    }
}

// A temporary the start cannot find, while its target still holds the old
// content: nothing is touched, the journal stays and the file is named.
// Once the temporary is there again, the next start finishes the batch.
TEST(FileBatch, AnUnreachableTemporaryKeepsTheJournal)
{
    test::TempHome home;
    const std::string dir = prepare(home, "unreachable");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        exitAfterFileBatchSteps(6); // four writes, the journal, one rename
        writeTheBatch(dir);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), kFileBatchExitCode);
    std::string temporary;
    for (const std::string& name : listFiles(dir))
        if (name.rfind("stock.xml.tmp~", 0) == 0)
            temporary = joinPath(dir, name);
    ASSERT_FALSE(temporary.empty());
    const std::string away = home.file("away");
    ASSERT_TRUE(renameFile(temporary, away));
    const auto before = folderState(dir);
    const JournalResult start = finishFileBatch(joinPath(dir, "batch.journal"));
    EXPECT_EQ(start.outcome, JournalOutcome::Kept);
    EXPECT_EQ(start.file, temporary);
    EXPECT_EQ(folderState(dir), before);

    ASSERT_TRUE(renameFile(away, temporary));
    EXPECT_EQ(finishFileBatch(joinPath(dir, "batch.journal")).outcome, JournalOutcome::Finished);
    removeWriteLeftovers(dir);
    EXPECT_EQ(contents(joinPath(dir, "stock.xml")), "stock after");
    EXPECT_EQ(contents(joinPath(dir, "history.xml.damaged")), "history before");
}

// A journal its program still holds is left to it; a second batch on the
// same journal is refused, changing nothing, while the first one's lies there.
TEST(FileBatch, AJournalInUseIsLeftToItsProgramAndBlocksASecondBatch)
{
    test::TempHome home;
    const std::string dir = prepare(home, "busy");
    const std::string journal = joinPath(dir, "batch.journal");
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed after the journal: the lock stays with the process while
        // it waits, as a commit's does while it renames.
        const int fd = ::open(journal.c_str(), O_RDWR | O_CREAT, 0644);
        ::flock(fd, LOCK_EX);
        char c = 'x';
        (void)!::write(toParent[1], &c, 1);
        (void)!::read(toChild[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    EXPECT_EQ(finishFileBatch(journal).outcome, JournalOutcome::Busy);
    EXPECT_TRUE(fileExists(journal));
    {
        FileBatch batch(journal);
        ASSERT_TRUE(writeFileAtomic(joinPath(dir, "stock.xml"), "stock after"));
        std::string failed;
        EXPECT_FALSE(batch.commit(&failed));
        EXPECT_TRUE(batch.unchanged());
        EXPECT_EQ(failed, journal);
    }
    EXPECT_EQ(contents(joinPath(dir, "stock.xml")), "stock before");
    ASSERT_EQ(::write(toChild[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Its program gone, the empty journal does not read: set aside.
    EXPECT_EQ(finishFileBatch(journal).outcome, JournalOutcome::SetAside);
}
