#include "platform/digest.h"
#include "platform/file_batch.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/tests/folder_state.h"
#include "platform/tests/temp_home.h"
#include "platform/write_steps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>

#include <chrono>
#include <map>
#include <thread>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

using platform_tests::contents;
using platform_tests::folderState;
using platform_tests::testFiles;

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

// Runs writeTheBatch in a child process that is killed after the given
// step (0: not killed); true when it was killed.
bool killedAfter(const std::string& folder, int step, int refusedRename = 0)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        refuseFileBatchRename(refusedRename);
        exitAfterFileBatchSteps(step);
        writeTheBatch(folder);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == kFileBatchExitCode;
}

// The folder as a copy brings it back: new files, new times, no hard links.
void copyFolder(const std::string& from, const std::string& to)
{
    std::filesystem::copy(from, to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
}

// The files of the batch a journal names that lie in the folder.
std::vector<std::string> batchFilesIn(const std::string& folder)
{
    std::vector<std::string> found;
    for (const std::string& name : listFiles(folder))
        if (isWriteLeftoverName(name))
            found.push_back(joinPath(folder, name));
    return found;
}

// The start as the program makes it: the journal finished, then the sweep
// of write leftovers, sparing what any journal names.
JournalResult startOn(const std::string& folder)
{
    const std::string journal = joinPath(folder, "batch.journal");
    const JournalResult result = finishFileBatch(journal, testFiles());
    removeWriteLeftovers(folder, std::string(), batchIdsOfJournals(journal));
    return result;
}

} // namespace

TEST(Digest, KnownValues)
{
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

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

// A batch replaces only plain files: a folder where a target should be
// fails the whole batch before anything changes.
TEST(FileBatch, ATargetHeldByAFolderFailsTheWholeBatch)
{
    test::TempHome home;
    const std::string dir = home.file("folder");
    ASSERT_TRUE(makeFolders(dir));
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


// A target reached through a link (a file of the folder that is one, or a
// file elsewhere that the settings name by a link) is written where the
// link leads, the link kept, whether it leads out of the folder or to a
// file of a folder below it. Killed after any step, the next start finishes
// the batch or puts it back, those files with the others: all before or all
// after, the links still links, no batch file left beside their ends and no
// journal set aside.
TEST(FileBatch, TargetsReachedThroughLinksAreWrittenWhereTheyLeadAllOrNothing)
{
    test::TempHome home;
    struct Layout {
        const char* what;
        const char* stockFolder; // where the stock's link leads, below the run
        const char* link;        // what the folder's stock.xml says
    };
    const std::vector<Layout> layouts{{"the stock a link to a shared folder", "shared", "../shared/stock.xml"},
                                      {"the stock a link to a file below the folder", "folder/sub", "sub/stock.xml"}};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        int changed = 0;
        int unchanged = 0;
        for (int step = 1;; ++step) {
            SCOPED_TRACE(step);
            const std::string run = home.file(std::string(layout.stockFolder).substr(0, 3) + std::to_string(step));
            const std::string dir = joinPath(run, "folder");
            const std::string shared = joinPath(run, "shared");
            const std::string drive = joinPath(run, "drive");
            const std::string stockFolder = joinPath(run, layout.stockFolder);
            ASSERT_TRUE(makeFolders(dir) && makeFolders(shared) && makeFolders(drive) && makeFolders(stockFolder));
            ASSERT_TRUE(writeFileAtomic(joinPath(dir, "history.xml"), "history before"));
            ASSERT_TRUE(writeFileAtomic(joinPath(stockFolder, "stock.xml"), "stock before"));
            ASSERT_TRUE(writeFileAtomic(joinPath(shared, "copy.xml"), "copy before"));
            ASSERT_EQ(::symlink(layout.link, joinPath(dir, "stock.xml").c_str()), 0);
            ASSERT_EQ(::symlink(joinPath(shared, "copy.xml").c_str(), joinPath(drive, "copy.xml").c_str()), 0);
            const std::string journal = joinPath(dir, "batch.journal");
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                exitAfterFileBatchSteps(step);
                FileBatch batch(journal);
                writeFileAtomic(joinPath(dir, "stock.xml"), "stock after");
                writeFileAtomic(joinPath(drive, "copy.xml"), "copy after");
                writeFileAtomic(joinPath(dir, "history.xml"), "history after");
                ::_exit(batch.commit() ? 0 : 1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            const bool killed = WIFEXITED(status) && WEXITSTATUS(status) == kFileBatchExitCode;
            ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0));

            FinishOptions options;
            options.outside = {joinPath(drive, "copy.xml")};
            const JournalResult start = finishFileBatch(journal, testFiles(), options);
            EXPECT_TRUE(start.outcome == JournalOutcome::None || start.outcome == JournalOutcome::Finished ||
                        start.outcome == JournalOutcome::RolledBack)
                << int(start.outcome) << " " << int(start.problem) << " " << start.culprit;
            const std::vector<std::string> spared = batchIdsOfJournals(journal);
            removeWriteLeftovers(dir, std::string(), spared);
            removeWriteLeftoversOf(joinPath(dir, "stock.xml"), spared);
            removeWriteLeftoversOf(joinPath(drive, "copy.xml"), spared);

            const std::map<std::string, std::string> state{{"history", contents(joinPath(dir, "history.xml"))},
                                                           {"stock", contents(joinPath(stockFolder, "stock.xml"))},
                                                           {"copy", contents(joinPath(shared, "copy.xml"))}};
            if (state.at("stock") == "stock before" && state.at("copy") == "copy before" &&
                state.at("history") == "history before")
                ++unchanged;
            else if (state.at("stock") == "stock after" && state.at("copy") == "copy after" &&
                     state.at("history") == "history after")
                ++changed;
            else
                ADD_FAILURE() << "a batch half written: " << state.at("stock") << ", " << state.at("copy") << ", "
                              << state.at("history");
            EXPECT_TRUE(std::filesystem::is_symlink(joinPath(dir, "stock.xml")));
            EXPECT_TRUE(std::filesystem::is_symlink(joinPath(drive, "copy.xml")));
            if (stockFolder == shared) {
                EXPECT_EQ(listFiles(shared), (std::vector<std::string>{"copy.xml", "stock.xml"}));
            } else {
                EXPECT_EQ(listFiles(shared), std::vector<std::string>{"copy.xml"});
                EXPECT_EQ(listFiles(stockFolder), std::vector<std::string>{"stock.xml"});
            }
            EXPECT_EQ(listFiles(drive), std::vector<std::string>{"copy.xml"});
            EXPECT_EQ(listFiles(dir), (std::vector<std::string>{"history.xml", "stock.xml"}));
            EXPECT_FALSE(journalLiesAt(journal));
            if (!killed)
                break;
            ASSERT_LT(step, 50);
        }
        EXPECT_GT(unchanged, 0);
        EXPECT_GT(changed, 0);
    }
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
        const bool killed = killedAfter(dir, step);

        // The next start, on the folder where it was, moved elsewhere, and
        // brought back as a copy (new times, no hard links).
        const std::string moved = dir + "-moved";
        const std::string restored = dir + "-restored";
        copyFolder(dir, restored);
        ASSERT_TRUE(renameFile(dir, moved));
        std::vector<std::map<std::string, std::string>> found;
        for (const std::string& folder : {moved, restored}) {
            SCOPED_TRACE(folder);
            const JournalResult start = startOn(folder);
            EXPECT_NE(start.outcome, JournalOutcome::SetAside);
            EXPECT_NE(start.outcome, JournalOutcome::Kept);
            found.push_back(folderState(folder));
        }
        EXPECT_EQ(found[0], found[1]);
        if (found[0] == before)
            ++unchanged;
        else if (found[0] == after)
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

std::string halfDone(const test::TempHome& home, const std::string& name);
std::string batchFileOf(const std::string& dir, const std::string& prefix);

// writeTheBatch's four writes, its journal and the first rename (the
// history's): the batch half done.
constexpr int kJournalAndOneRename = 6;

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
        const bool killed = killedAfter(dir, step, 3);
        const JournalResult start = startOn(dir);
        if (start.outcome == JournalOutcome::RolledBack)
            ++rolledBack;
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
        const JournalResult start = finishFileBatch(joinPath(dir, "batch.journal"), testFiles());
        EXPECT_EQ(start.outcome, JournalOutcome::SetAside);
        EXPECT_EQ(start.file, joinPath(dir, "batch.journal.damaged"));
        EXPECT_EQ(folderState(dir), expected);
        EXPECT_FALSE(fileExists(outside));
        std::filesystem::remove_all(dir);
    }
}

// A file of the batch gone from the folder (a backup tool that skips
// temporaries, a file put back by hand): the batch is turned the other way
// when that way finds all it needs, and the result names the missing file;
// when neither way can be done, the journal is set aside with every file
// left as it lies. Never kept for a later start that could do no better.
TEST(FileBatch, AMissingFileTurnsTheBatchBackOrSetsTheJournalAside)
{
    test::TempHome home;
    struct Case {
        const char* what;
        std::vector<std::string> gone; // names starting so, in the folder
        JournalOutcome outcome;
    };
    const std::vector<Case> cases{
        {"the stock's new content", {"stock.xml.tmp~"}, JournalOutcome::RolledBack},
        {"the new file's content", {"new.xml.tmp~"}, JournalOutcome::RolledBack},
        {"the stock's new content and the history's old", {"stock.xml.tmp~", "history.xml.old.tmp~"},
         JournalOutcome::SetAside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = halfDone(home, "missing");
        std::string first;
        for (const std::string& prefix : c.gone) {
            const std::string file = batchFileOf(dir, prefix);
            ASSERT_FALSE(file.empty());
            ASSERT_TRUE(deleteFile(file));
            if (first.empty())
                first = file;
        }
        auto lying = folderState(dir);
        const JournalResult start = startOn(dir);
        EXPECT_EQ(start.outcome, c.outcome);
        if (c.outcome == JournalOutcome::RolledBack) {
            EXPECT_EQ(start.missing, first);
            EXPECT_EQ(folderState(dir), kBefore);
        } else {
            EXPECT_EQ(start.problem, JournalProblem::Missing);
            EXPECT_EQ(start.culprit, first);
            EXPECT_EQ(start.progress, JournalProgress::HalfDone);
            EXPECT_FALSE(start.batchFiles.empty());
            lying["batch.journal.damaged"] = lying["batch.journal"];
            lying.erase("batch.journal");
            EXPECT_EQ(folderState(dir), lying);
        }
        std::filesystem::remove_all(dir);
    }
}

// A journal its program still holds is left to it; a second batch on the
// same journal is refused at its commit, changing nothing and leaving none
// of its files, while the first one's lies there.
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
    EXPECT_EQ(finishFileBatch(journal, testFiles()).outcome, JournalOutcome::Busy);
    EXPECT_TRUE(fileExists(journal));
    {
        FileBatch batch(journal);
        writeFileAtomic(joinPath(dir, "stock.xml"), "stock after");
        moveAside(joinPath(dir, "history.xml"), ".damaged");
        std::string failed;
        EXPECT_FALSE(batch.commit(&failed));
        EXPECT_TRUE(batch.unchanged());
        EXPECT_EQ(batch.refusal(), WriteRefusal::Held);
        EXPECT_EQ(failed, journal);
        EXPECT_EQ(batchFilesIn(dir), std::vector<std::string>());
    }
    EXPECT_EQ(contents(joinPath(dir, "stock.xml")), "stock before");
    EXPECT_EQ(contents(joinPath(dir, "history.xml")), "history before");
    ASSERT_EQ(::write(toChild[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Its program gone, the empty journal does not read: set aside.
    EXPECT_EQ(finishFileBatch(journal, testFiles()).outcome, JournalOutcome::SetAside);
}

// Two starts at once (two windows opened together): one finishes the
// journal while the other waits for the folder. The one that waited finds
// it gone and has nothing to do: it neither sets it aside nor reports it
// kept, as if it could not be reached.
TEST(FileBatch, AJournalAnotherStartFinishedWhileThisOneWaitedIsNothingToDo)
{
    test::TempHome home;
    const std::string dir = halfDone(home, "twostarts");
    const std::string journal = joinPath(dir, "batch.journal");
    ASSERT_TRUE(fileExists(journal));
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first start: it holds the folder before the second looks.
        const WriteLock lock(dir);
        char c = 'x';
        (void)!::write(toParent[1], &c, 1);
        (void)!::read(toChild[0], &c, 1);
        ::_exit(finishFileBatch(journal, testFiles()).outcome == JournalOutcome::Finished ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    // The first one goes on once the second is waiting for the folder.
    std::thread go([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        (void)!::write(toChild[1], &c, 1);
    });
    const JournalResult second = finishFileBatch(journal, testFiles());
    go.join();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(second.outcome, JournalOutcome::None);
    EXPECT_FALSE(fileExists(journal));
    EXPECT_FALSE(fileExists(journal + ".damaged"));
    EXPECT_EQ(contents(joinPath(dir, "stock.xml")), "stock after");
    EXPECT_EQ(contents(joinPath(dir, "history.xml")), "history after");
}

namespace {

// A folder left by a batch killed halfway: the history renamed, the stock
// and the new file not yet; the files as the kill left them.
std::string halfDone(const test::TempHome& home, const std::string& name)
{
    const std::string dir = prepare(home, name);
    killedAfter(dir, kJournalAndOneRename);
    return dir;
}

std::string batchFileOf(const std::string& dir, const std::string& prefix)
{
    for (const std::string& file : batchFilesIn(dir))
        if (extractFileName(file).rfind(prefix, 0) == 0)
            return file;
    return std::string();
}

} // namespace

// A journal cut short, with a byte changed or with another count is set
// aside whole: nothing of it is obeyed, every file stays where it is, and
// the result names the batch's files that lie there.
TEST(FileBatch, AJournalCutShortOrChangedIsSetAsideWhole)
{
    test::TempHome home;
    const std::string model = halfDone(home, "model");
    std::string text;
    ASSERT_TRUE(readFile(joinPath(model, "batch.journal"), text));
    size_t firstEntryEnd = 0;
    for (int nul = 0; nul < 5; ++nul)
        firstEntryEnd = text.find('\0', firstEntryEnd) + 1;
    std::string changedByte = text;
    changedByte[text.size() - 80] = changedByte[text.size() - 80] == '0' ? '1' : '0';
    std::string otherCount = text;
    otherCount.replace(otherCount.find("\n3\n"), 3, "\n2\n");
    for (const auto& [what, variant] : std::vector<std::pair<std::string, std::string>>{
             {"cut after its first entry", text.substr(0, firstEntryEnd)},
             {"cut before its end mark", text.substr(0, text.find("end "))},
             {"a byte changed", changedByte},
             {"another count", otherCount}}) {
        SCOPED_TRACE(what);
        const std::string dir = home.file("cut");
        copyFolder(model, dir);
        ASSERT_TRUE(writeFileAtomic(joinPath(dir, "batch.journal"), variant));
        auto expected = folderState(dir);
        expected.erase("batch.journal");
        expected["batch.journal.damaged"] = variant;
        const JournalResult start = startOn(dir);
        EXPECT_EQ(start.outcome, JournalOutcome::SetAside);
        EXPECT_EQ(start.problem, JournalProblem::Unreadable);
        EXPECT_EQ(start.batchFiles, batchFilesIn(dir));
        EXPECT_EQ(start.batchFiles.size(), 4u); // the history kept, three temporaries
        EXPECT_EQ(folderState(dir), expected);
        std::filesystem::remove_all(dir);
    }
}

// A file the batch left that holds something else at the next start (a
// save made since, a hand edit, a file removed) is never written over: the
// journal is set aside with every file where it lies, and the result names
// the file that differs and says how far the batch had got.
TEST(FileBatch, AFileChangedSinceTheBatchIsNeverWrittenOver)
{
    test::TempHome home;
    struct Case {
        const char* what;
        std::function<std::string(const std::string& dir)> change; // the file it changed
        JournalProgress progress;
    };
    const auto write = [](const std::string& path) {
        writeFileAtomic(path, "typed since");
        return path;
    };
    const std::vector<Case> cases{
        // The one target renamed: the others are all as before.
        {"a target renamed, written since", [&](const std::string& d) { return write(joinPath(d, "history.xml")); },
         JournalProgress::NotBegun},
        {"a target not yet renamed, written since", [&](const std::string& d) { return write(joinPath(d, "stock.xml")); },
         JournalProgress::HalfDone},
        {"a target removed since",
         [](const std::string& d) {
             deleteFile(joinPath(d, "stock.xml"));
             return joinPath(d, "stock.xml");
         },
         JournalProgress::HalfDone},
        {"a temporary changed", [&](const std::string& d) { return write(batchFileOf(d, "stock.xml.tmp~")); },
         JournalProgress::HalfDone},
        {"a kept old content changed",
         [&](const std::string& d) { return write(batchFileOf(d, "history.xml.old.tmp~")); }, JournalProgress::HalfDone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = halfDone(home, "changed");
        const std::string changed = c.change(dir);
        auto expected = folderState(dir);
        expected["batch.journal.damaged"] = expected["batch.journal"];
        expected.erase("batch.journal");
        const JournalResult start = startOn(dir);
        EXPECT_EQ(start.outcome, JournalOutcome::SetAside);
        EXPECT_EQ(start.problem, JournalProblem::Changed);
        EXPECT_EQ(start.culprit, changed);
        EXPECT_EQ(start.progress, c.progress);
        EXPECT_EQ(start.batchFiles, batchFilesIn(dir));
        EXPECT_EQ(folderState(dir), expected);
        // A later start finds nothing to do and takes none of them.
        EXPECT_EQ(startOn(dir).outcome, JournalOutcome::None);
        EXPECT_EQ(folderState(dir), expected);
        std::filesystem::remove_all(dir);
    }
}

// A rename refused, and while the batch puts its files back a target is
// written by someone else: that target is not put back over, the others
// are, and the journal stays turned backward. The next start does not put
// the old content over it either: it sets the journal aside and says so.
TEST(FileBatch, APutBackNeverWritesOverAFileChangedMeanwhile)
{
    test::TempHome home;
    const std::string dir = prepare(home, "meanwhile");
    bool committed = true;
    bool unchanged = true;
    {
        FileBatch batch(joinPath(dir, "batch.journal"));
        ASSERT_TRUE(writeFileAtomic(joinPath(dir, "history.xml"), "history after"));
        ASSERT_TRUE(writeFileAtomic(joinPath(dir, "stock.xml"), "stock after"));
        ASSERT_TRUE(writeFileAtomic(joinPath(dir, "new.xml"), "new after"));
        // The journal, two renames, then the third refused: the stock is
        // written by another program right after its own rename.
        refuseFileBatchRename(3);
        runAfterFileBatchSteps(3, [&] { writeFileAtomic(joinPath(dir, "stock.xml"), "typed since"); });
        committed = batch.commit();
        unchanged = batch.unchanged();
    }
    refuseFileBatchRename(0);
    EXPECT_FALSE(committed);
    EXPECT_FALSE(unchanged);
    EXPECT_EQ(contents(joinPath(dir, "stock.xml")), "typed since");
    EXPECT_EQ(contents(joinPath(dir, "history.xml")), "history before");
    EXPECT_FALSE(fileExists(joinPath(dir, "new.xml")));
    ASSERT_TRUE(fileExists(joinPath(dir, "batch.journal")));

    const JournalResult start = startOn(dir);
    EXPECT_EQ(start.outcome, JournalOutcome::SetAside);
    EXPECT_EQ(start.problem, JournalProblem::Changed);
    EXPECT_EQ(start.culprit, joinPath(dir, "stock.xml"));
    EXPECT_EQ(start.progress, JournalProgress::NotBegun);
    EXPECT_EQ(contents(joinPath(dir, "stock.xml")), "typed since");
    // The stock as it was before the batch stays beside it, named.
    ASSERT_EQ(start.batchFiles.size(), 1u);
    EXPECT_EQ(contents(start.batchFiles[0]), "stock before");
}

// Links and folders where the batch's files should be are never followed
// nor moved: the journal is set aside naming the first, and whatever the
// links lead to is as it was.
TEST(FileBatch, LinksAndFoldersAmongTheBatchFilesAreLeftAlone)
{
    test::TempHome home;
    const std::string outside = home.file("outside.xml");
    struct Case {
        const char* what;
        std::function<std::string(const std::string& dir)> put; // where
    };
    const auto linkAt = [&](const std::string& path) {
        ::unlink(path.c_str());
        ::symlink(outside.c_str(), path.c_str());
        return path;
    };
    const std::vector<Case> cases{
        {"a temporary that is a link", [&](const std::string& d) { return linkAt(batchFileOf(d, "stock.xml.tmp~")); }},
        {"a kept content that is a link",
         [&](const std::string& d) { return linkAt(batchFileOf(d, "history.xml.old.tmp~")); }},
        {"a target that is a link", [&](const std::string& d) { return linkAt(joinPath(d, "stock.xml")); }},
        {"a temporary that is a folder",
         [](const std::string& d) {
             const std::string path = batchFileOf(d, "new.xml.tmp~");
             ::unlink(path.c_str());
             makeFolders(path);
             return path;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFileAtomic(outside, "555 sheets"));
        const std::string dir = halfDone(home, "links");
        const std::string put = c.put(dir);
        const JournalResult start = startOn(dir);
        EXPECT_EQ(start.outcome, JournalOutcome::SetAside);
        EXPECT_EQ(start.problem, JournalProblem::NotAFile);
        EXPECT_EQ(start.culprit, put);
        EXPECT_EQ(contents(outside), "555 sheets");
        struct stat st;
        EXPECT_EQ(::lstat(put.c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode));
        EXPECT_EQ(contents(joinPath(dir, "history.xml")), "history after");
        EXPECT_EQ(contents(joinPath(dir, "stock.xml")) == "stock before", put != joinPath(dir, "stock.xml"));
        std::filesystem::remove_all(dir);
    }

    // A folder on the way that became a link to a folder of the person's:
    // nothing there is touched.
    const std::string dir = home.file("way");
    ASSERT_TRUE(makeFolders(dir + "/backup/stock"));
    ASSERT_TRUE(writeFileAtomic(dir + "/backup/stock/notes.xml", "notes before"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        exitAfterFileBatchSteps(2); // the temporary and the journal
        FileBatch batch(joinPath(dir, "batch.journal"));
        writeFileAtomic(dir + "/backup/stock/notes.xml", "notes after");
        batch.commit();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), kFileBatchExitCode);
    const std::string persons = home.file("persons");
    ASSERT_TRUE(renameFile(dir + "/backup/stock", persons));
    ASSERT_EQ(::symlink(persons.c_str(), (dir + "/backup/stock").c_str()), 0);
    const JournalResult start = startOn(dir);
    EXPECT_EQ(start.outcome, JournalOutcome::SetAside);
    EXPECT_EQ(start.problem, JournalProblem::NotAFile);
    EXPECT_EQ(start.culprit, dir + "/backup/stock");
    EXPECT_EQ(contents(persons + "/notes.xml"), "notes before");
    EXPECT_EQ(batchFilesIn(persons).size(), 2u);
}

// The previous version's journals (full paths, no count, no digests) are
// obeyed only when they fully check out; any doubt sets them aside, every
// file left where it lies.
TEST(FileBatch, AJournalOfThePreviousVersionIsObeyedOnlyWhenItChecksOut)
{
    test::TempHome home;
    const std::string pid = std::to_string(test::goneProcessId());
    // As the previous version left a batch killed after its journal: two
    // targets, each with its temporary and its kept old content.
    const auto make = [&](const std::string& name, bool cut, const std::string& namedFolder) {
        const std::string dir = prepare(home, name);
        std::string journal = "sawrill file batch 2\nF\n" + pid + "\n";
        for (const char* file : {"stock.xml", "history.xml"}) {
            const std::string target = joinPath(dir, file);
            writeFileAtomic(target + ".tmp~" + pid, std::string(file) + " after");
            copyFile(target, target + ".old.tmp~" + pid, true);
            const std::string named = joinPath(namedFolder.empty() ? dir : namedFolder, file);
            if (!cut || std::string(file) == "stock.xml")
                journal += named + '\0' + named + ".tmp~" + pid + '\0' + named + ".old.tmp~" + pid + '\0' + '\0';
        }
        writeFileAtomic(joinPath(dir, "batch.journal"), journal);
        return dir;
    };
    {
        const std::string dir = make("sound", false, "");
        EXPECT_EQ(startOn(dir).outcome, JournalOutcome::Finished);
        EXPECT_EQ(folderState(dir), (std::map<std::string, std::string>{{"history.xml", "history.xml after"},
                                                                         {"stock.xml", "stock.xml after"}}));
    }
    struct Case {
        const char* what;
        bool cut;
        bool moved;
        bool newer;
        JournalProblem problem;
    };
    for (const Case& c : {Case{"cut after its first entry", true, false, false, JournalProblem::Unreadable},
                          Case{"its folder moved", false, true, false, JournalProblem::Unreadable},
                          Case{"a target written since", false, false, true, JournalProblem::Changed}}) {
        SCOPED_TRACE(c.what);
        const std::string dir = make("older", c.cut, c.moved ? "/elsewhere/folder" : "");
        if (c.newer) {
            const struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 60, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, joinPath(dir, "history.xml").c_str(), times, 0), 0);
        }
        auto expected = folderState(dir);
        expected["batch.journal.damaged"] = expected["batch.journal"];
        expected.erase("batch.journal");
        const JournalResult start = startOn(dir);
        EXPECT_EQ(start.outcome, JournalOutcome::SetAside);
        EXPECT_EQ(start.problem, c.problem);
        EXPECT_EQ(folderState(dir), expected);
        std::filesystem::remove_all(dir);
    }
}

// The sweep of write leftovers takes what no journal names and whose
// writer is gone: the files of a kept journal and of one set aside stay.
// The query a guard uses names the kept journal's targets, and knows them
// however their path is spelled or whichever link leads to their folder.
TEST(FileBatch, TheSweepSparesWhatAJournalNames)
{
    test::TempHome home;
    const std::string dir = halfDone(home, "kept");
    const std::string journal = joinPath(dir, "batch.journal");
    EXPECT_TRUE(journalLiesAt(journal));
    EXPECT_EQ(filesNamedByJournal(journal), (std::vector<std::string>{joinPath(dir, "history.xml"), joinPath(dir, "stock.xml"),
                                                                      joinPath(dir, "new.xml")}));
    const std::string link = home.file("link-to-kept");
    ASSERT_EQ(::symlink(dir.c_str(), link.c_str()), 0);
    for (const std::string& named : {joinPath(dir, "stock.xml"), dir + "/./new.xml", joinPath(link, "history.xml")})
        EXPECT_TRUE(journalNamesFile(journal, named)) << named;
    for (const std::string& other : {joinPath(dir, "notes.xml"), joinPath(dir, "stock.xml.tmp~1"), dir, std::string()})
        EXPECT_FALSE(journalNamesFile(journal, other)) << other;
    EXPECT_FALSE(journalNamesFile(joinPath(dir, "other.journal"), joinPath(dir, "stock.xml")));
    const std::vector<std::string> kept = batchFilesIn(dir);
    ASSERT_EQ(kept.size(), 4u);
    const std::string gone = std::to_string(test::goneProcessId());
    ASSERT_TRUE(createFileExclusive(joinPath(dir, "stock.xml.tmp~" + gone)));
    ASSERT_TRUE(createFileExclusive(joinPath(dir, "notes.xml.tmp~" + gone + "-0123456789abcdef")));
    EXPECT_EQ(removeWriteLeftovers(dir, std::string(), batchIdsOfJournals(journal)), 2);
    EXPECT_EQ(batchFilesIn(dir), kept);

    // Set aside: its files stay all the same.
    ASSERT_TRUE(writeFileAtomic(joinPath(dir, "stock.xml"), "typed since"));
    EXPECT_EQ(startOn(dir).outcome, JournalOutcome::SetAside);
    EXPECT_FALSE(journalLiesAt(journal));
    EXPECT_EQ(filesNamedByJournal(journal), std::vector<std::string>());
    EXPECT_FALSE(journalNamesFile(journal, joinPath(dir, "stock.xml")));
    EXPECT_EQ(batchFilesIn(dir), kept);
}
