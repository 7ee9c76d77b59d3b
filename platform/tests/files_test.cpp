#include "platform/files.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

TEST(Files, MakeCopyDeleteAndList)
{
    test::TempHome home;
    std::string dir = home.file("a/b/c");
    ASSERT_TRUE(makeFolders(dir));
    ASSERT_TRUE(writeFileAtomic(joinPath(dir, "z.txt"), "zz"));
    ASSERT_TRUE(writeFileAtomic(joinPath(dir, "a.txt"), "a"));
    EXPECT_EQ(fileSize(joinPath(dir, "z.txt")), 2);
    EXPECT_EQ(fileSize(joinPath(dir, "none.txt")), -1);
    EXPECT_EQ(listFiles(dir), (std::vector<std::string>{"a.txt", "z.txt"}));

    EXPECT_TRUE(copyFile(joinPath(dir, "z.txt"), joinPath(dir, "y.txt"), true));
    EXPECT_FALSE(copyFile(joinPath(dir, "a.txt"), joinPath(dir, "y.txt"), true));
    std::string bytes;
    ASSERT_TRUE(readFile(joinPath(dir, "y.txt"), bytes));
    EXPECT_EQ(bytes, "zz");
    EXPECT_TRUE(copyFile(joinPath(dir, "a.txt"), joinPath(dir, "y.txt"), false));
    ASSERT_TRUE(readFile(joinPath(dir, "y.txt"), bytes));
    EXPECT_EQ(bytes, "a");

    EXPECT_TRUE(deleteFile(joinPath(dir, "y.txt")));
    EXPECT_FALSE(deleteFile(joinPath(dir, "y.txt")));
    EXPECT_FALSE(createFileExclusive(joinPath(dir, "a.txt")));
    EXPECT_TRUE(createFileExclusive(joinPath(dir, "new.txt")));
}

TEST(Files, AtomicWriteLeavesNoTemporaryAndFailsInMissingFolder)
{
    test::TempHome home;
    EXPECT_TRUE(writeFileAtomic(home.file("f.xml"), "x"));
    EXPECT_EQ(listFiles(home.path()), (std::vector<std::string>{"f.xml"}));
    EXPECT_FALSE(writeFileAtomic(home.file("missing/f.xml"), "x"));
    std::string bytes = "kept";
    EXPECT_FALSE(readFile(home.path(), bytes)); // a folder is not a file
    EXPECT_FALSE(readFile(home.file("none"), bytes));
    EXPECT_EQ(bytes, "kept");

    // A file that holds the temporary's usual name (left by an earlier
    // process of the same id, which a journal may still name) is neither
    // written over nor taken.
    const std::string same = home.file("f.xml.tmp~") + std::to_string(::getpid());
    ASSERT_TRUE(createFileExclusive(same));
    EXPECT_TRUE(writeFileAtomic(home.file("f.xml"), "y"));
    EXPECT_TRUE(readFile(home.file("f.xml"), bytes) && bytes == "y");
    EXPECT_TRUE(readFile(same, bytes) && bytes.empty());
    EXPECT_EQ(listFiles(home.path()).size(), 2u);
}

// A file larger than any block, through a link too; a pipe is no file and
// is refused at once rather than waited on.
TEST(Files, ReadsWholeFilesAndRefusesPipes)
{
    test::TempHome home;
    std::string large;
    for (long long i = 0; large.size() < (3u << 20) + 17; ++i)
        large += std::to_string(i * 7919) + (i % 13 ? ',' : '\n');
    ASSERT_TRUE(writeFileAtomic(home.file("large.xml"), large));
    ASSERT_EQ(::symlink(home.file("large.xml").c_str(), home.file("link.xml").c_str()), 0);
    for (const char* name : {"large.xml", "link.xml"}) {
        std::string bytes = "old";
        ASSERT_TRUE(readFile(home.file(name), bytes)) << name;
        EXPECT_TRUE(bytes == large) << name << ": " << bytes.size() << " bytes of " << large.size();
    }
    ASSERT_EQ(::mkfifo(home.file("pipe").c_str(), 0600), 0);
    std::string bytes = "kept";
    EXPECT_FALSE(readFile(home.file("pipe"), bytes));
    EXPECT_EQ(bytes, "kept");
}

TEST(Files, LeftoversOfKilledWritesGoOnlyWhenTheirWriterIsGone)
{
    test::TempHome home;
    const std::string gone = std::to_string(test::goneProcessId());
    const std::string alive = std::to_string(::getpid());
    const std::vector<std::string> names = {
        "stock2d.xml", "stock2d.xml.tmp~" + gone, "history2d.xml.tmp~" + gone, "stock2d.xml.tmp~" + alive,
        "notes.tmp~", "notes.tmp~12ab", "notes.tmp~0" + gone, ".tmp~" + gone, "mine.tmp~99999999999",
        // A file batch's names: its id carries a random part after the pid.
        "stock2d.xml.old.tmp~" + gone + "-0123456789abcdef", "notes.tmp~" + gone + "-0123"};
    for (const std::string& name : names) ASSERT_TRUE(createFileExclusive(home.file(name)));

    // Only the named target's leftovers first, then every one.
    EXPECT_EQ(removeWriteLeftovers(home.path(), "history2d.xml"), 1);
    EXPECT_TRUE(fileExists(home.file("stock2d.xml.tmp~" + gone)));
    EXPECT_EQ(removeWriteLeftovers(home.path()), 2);
    std::vector<std::string> left{".tmp~" + gone, "mine.tmp~99999999999", "notes.tmp~", "notes.tmp~0" + gone,
                                  "notes.tmp~" + gone + "-0123", "notes.tmp~12ab", "stock2d.xml",
                                  "stock2d.xml.tmp~" + alive};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(listFiles(home.path()), left);
    EXPECT_EQ(removeWriteLeftovers(home.file("missing")), 0);
}

TEST(Files, NameHelpers)
{
    EXPECT_EQ(extractFileExt("/a/b.c/stock2d.xml"), ".xml");
    EXPECT_EQ(extractFileExt("/a/b.c/stock2d"), "");
    EXPECT_EQ(extractFileName("/a/b/stock.xml"), "stock.xml");
    EXPECT_EQ(extractFilePath("/a/b/stock.xml"), "/a/b/");
    EXPECT_EQ(changeFileExt("/a/b/stock.xml", ".bak"), "/a/b/stock.bak");
    EXPECT_EQ(joinPath("/a/", "/b"), "/a/b");
    EXPECT_EQ(withTrailingSeparator("/a"), "/a/");
}

TEST(Files, FoldersFollowTheEnvironment)
{
    test::TempHome home;
    EXPECT_EQ(configFolder(), home.path() + "/.config");
    EXPECT_EQ(documentsFolder(), home.path() + "/Documents");
    writeFileAtomic(home.file(".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(documentsFolder(), home.path() + "/Dokumente");
}
