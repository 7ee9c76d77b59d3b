#include "platform/file_batch.h"
#include "platform/files.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <cstdio>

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
    const std::map<std::string, std::string> after{
        {"history.xml", "history after"}, {"new.xml", "new after"}, {"stock.xml", "stock after"}};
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
        ASSERT_TRUE(finishFileBatch(joinPath(dir, "batch.journal")));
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
