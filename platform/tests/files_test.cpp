#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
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

// A test's home puts each variable back as the desktop had it: one the
// desktop does not set stays unset, not set empty.
TEST(Files, ATestHomePutsBackTheEnvironmentAsItWas)
{
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
        SCOPED_TRACE(name);
        const char* had = std::getenv(name);
        const std::optional<std::string> before = had ? std::optional<std::string>(had) : std::nullopt;
        for (const std::optional<std::string>& value : {std::optional<std::string>(), std::optional<std::string>("/x")}) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
            { test::TempHome home; }
            const char* now = std::getenv(name);
            EXPECT_EQ(now ? std::optional<std::string>(now) : std::nullopt, value);
        }
        if (before)
            ::setenv(name, before->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

namespace {

std::string bytesOf(const std::string& path)
{
    std::string bytes;
    return readFile(path, bytes) ? bytes : std::string("(none)");
}

} // namespace

// Every writer follows a name that is a link, through a chain of them,
// relative ones read from their own folder, into the file at its end: the
// link stays a link, and the temporary lies beside the file it replaces,
// so that the rename stays on that file's own file system.
TEST(Files, WritesThroughLinksLandInTheFileTheyLeadTo)
{
    test::TempHome home;
    ASSERT_TRUE(makeFolders(home.file("shared/deep")) && makeFolders(home.file("drive")));
    const std::string shared = home.file("shared/deep/stock.xml");
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links; // link, what it holds
        std::string target;
    };
    const std::vector<Case> cases{
        {"absolute", {{"drive/a.xml", shared}}, shared},
        {"relative chain", {{"drive/b.xml", "../shared/c.xml"}, {"shared/c.xml", "deep/stock.xml"}}, shared},
        {"to a file not there yet", {{"drive/d.xml", home.file("shared/deep/new.xml")}},
         home.file("shared/deep/new.xml")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFileAtomic(shared, "10"));
        for (const auto& [link, to] : c.links)
            ASSERT_EQ(::symlink(to.c_str(), home.file(link).c_str()), 0);
        const std::string link = home.file(c.links.front().first);
        const LinkedFile end = linkedFile(link);
        EXPECT_TRUE(end.linked && end.writable);
        EXPECT_EQ(end.path, c.target);
        EXPECT_EQ(resolvedPath(link), c.target);

        ASSERT_TRUE(writeFileAtomic(link, "55"));
        EXPECT_EQ(bytesOf(c.target), "55");
        // The spreadsheet writer's way: its own temporary, then placed.
        const std::string temporary = temporaryNameFor(link);
        EXPECT_EQ(extractFilePath(temporary), extractFilePath(c.target));
        ASSERT_TRUE(createFileExclusive(temporary));
        ASSERT_TRUE(placeFile(temporary, link));
        EXPECT_EQ(bytesOf(c.target), "");
        ASSERT_TRUE(writeFileAtomic(home.file("from.xml"), "copied"));
        ASSERT_TRUE(copyFile(home.file("from.xml"), link, false));
        EXPECT_EQ(bytesOf(c.target), "copied");
        // Set aside: the file it leads to goes, the link stays for the next
        // write to make it again.
        const std::string aside = moveAside(link, ".damaged");
        EXPECT_EQ(aside, c.target + ".damaged");
        EXPECT_EQ(bytesOf(aside), "copied");
        ASSERT_TRUE(writeFileAtomic(link, "again"));
        EXPECT_EQ(bytesOf(c.target), "again");

        for (const auto& [made, to] : c.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(home.file(made))) << made;
            ::unlink(home.file(made).c_str());
        }
        ::unlink(aside.c_str());
        ::unlink(home.file("shared/deep/new.xml").c_str());
        EXPECT_EQ(listFiles(home.file("drive")), std::vector<std::string>{});
        EXPECT_EQ(listFiles(home.file("shared/deep")), std::vector<std::string>{"stock.xml"});
    }
}

// A link that leads nowhere a file can be written is refused by every
// writer, naming the link and where it leads; nothing is made or changed,
// and the link stays.
TEST(Files, ALinkThatLeadsNowhereWritableIsRefusedNamingBoth)
{
    test::TempHome home;
    ASSERT_TRUE(makeFolders(home.file("a folder")));
    struct Case {
        const char* what;
        std::string leadsTo;
    };
    ASSERT_EQ(::symlink(home.file("loop2").c_str(), home.file("loop1").c_str()), 0);
    ASSERT_EQ(::symlink(home.file("loop1").c_str(), home.file("loop2").c_str()), 0);
    const std::vector<Case> cases{
        {"a loop", home.file("loop1")},
        {"a missing folder", home.file("gone/stock.xml")},
        {"a folder at its end", home.file("a folder")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string link = home.file("link.xml");
        ASSERT_EQ(::symlink(c.leadsTo.c_str(), link.c_str()), 0);
        const auto before = listFiles(home.path());
        const LinkedFile end = linkedFile(link);
        EXPECT_TRUE(end.linked);
        EXPECT_FALSE(end.writable);

        const WriteResult written = writeFileAtomic(link, "55");
        EXPECT_FALSE(written);
        EXPECT_EQ(written.refusal, WriteRefusal::BadLink);
        EXPECT_EQ(written.path, link);
        EXPECT_EQ(written.linkEnd, c.leadsTo);
        const std::string temporary = temporaryNameFor(link);
        ASSERT_TRUE(createFileExclusive(temporary));
        const WriteResult placed = placeFile(temporary, link);
        EXPECT_EQ(placed.refusal, WriteRefusal::BadLink);
        EXPECT_FALSE(pathExists(temporary));
        WriteResult refused;
        EXPECT_EQ(moveAside(link, ".damaged", &refused), "");
        EXPECT_EQ(refused.refusal, WriteRefusal::BadLink);

        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(listFiles(home.path()), before);
        EXPECT_FALSE(pathExists(home.file("gone")));
        EXPECT_TRUE(folderExists(home.file("a folder")));
        ::unlink(link.c_str());
    }
}

// The stamp is kept under the name the window gave (the link), and always
// tells the file the link leads to now: a change written by anyone, or the
// link pointed at another file, is refused, and a kept journal naming the
// file it leads to holds it. The leftovers of a killed write are found
// beside that file.
TEST(Files, TheGuardAndTheLeftoversFollowALink)
{
    test::TempHome home;
    const std::string shared = home.file("shared.xml");
    const std::string other = home.file("other.xml");
    const std::string link = home.file("link.xml");
    ASSERT_TRUE(writeFileAtomic(shared, "10") && writeFileAtomic(other, "other's"));
    ASSERT_EQ(::symlink(shared.c_str(), link.c_str()), 0);
    guardFile(link);
    EXPECT_TRUE(writeFileAtomic(link, "55"));
    ASSERT_TRUE(writeFileAtomic(shared, "written elsewhere"));
    EXPECT_EQ(writeFileAtomic(link, "66").refusal, WriteRefusal::Changed);
    guardFile(link);
    ASSERT_EQ(::unlink(link.c_str()), 0);
    ASSERT_EQ(::symlink(other.c_str(), link.c_str()), 0);
    EXPECT_EQ(writeFileAtomic(link, "66").refusal, WriteRefusal::Changed);
    EXPECT_EQ(bytesOf(other), "other's");
    guardFile(link);
    setWriteHold([&](const std::string& path) { return path == other; });
    EXPECT_EQ(writeFileAtomic(link, "77").refusal, WriteRefusal::Held);
    setWriteHold(nullptr);
    unguardAllFiles();
    EXPECT_EQ(bytesOf(other), "other's");

    const std::string gone = std::to_string(test::goneProcessId());
    ASSERT_TRUE(createFileExclusive(other + ".tmp~" + gone));
    ASSERT_TRUE(createFileExclusive(link + ".tmp~" + gone));
    EXPECT_EQ(removeWriteLeftoversOf(link), 2);
    EXPECT_EQ(listFiles(home.path()), (std::vector<std::string>{"link.xml", "other.xml", "shared.xml"}));
}

// The chain of links the system follows is followed: 40, its limit, and a
// 41st refused as the system refuses it.
TEST(Files, AChainOfLinksIsFollowedAsFarAsTheSystemFollowsIt)
{
    test::TempHome home;
    for (const int links : {39, 40, 41}) {
        SCOPED_TRACE(std::to_string(links) + " links");
        const std::string folder = home.file("chain" + std::to_string(links));
        ASSERT_TRUE(makeFolders(folder));
        const std::string file = joinPath(folder, "stock.xml");
        ASSERT_TRUE(writeFileAtomic(file, "10"));
        std::string to = file;
        for (int n = links; n >= 1; --n) {
            const std::string link = joinPath(folder, "link" + std::to_string(n));
            ASSERT_EQ(::symlink(to.c_str(), link.c_str()), 0);
            to = link;
        }
        const int fd = ::open(to.c_str(), O_RDONLY | O_CLOEXEC);
        const bool systemFollows = fd >= 0;
        if (fd >= 0)
            ::close(fd);
        EXPECT_EQ(systemFollows, links <= 40);
        const LinkedFile end = linkedFile(to);
        EXPECT_EQ(end.writable, systemFollows);
        EXPECT_EQ(bool(writeFileAtomic(to, "55")), systemFollows);
        EXPECT_EQ(bytesOf(file), systemFollows ? "55" : "10");
        EXPECT_EQ(resolvedPath(to), systemFollows ? file : to);
    }
}

// A ".." after a folder that is a link leads where the system takes it:
// to the parent of the folder the link leads to.
TEST(Files, AResolvedPathGoesUpFromWhereALinkedFolderLeads)
{
    test::TempHome home;
    ASSERT_TRUE(makeFolders(home.file("shared/deep")) && makeFolders(home.file("drive")));
    ASSERT_TRUE(writeFileAtomic(home.file("shared/stock.xml"), "shared"));
    ASSERT_TRUE(writeFileAtomic(home.file("stock.xml"), "the home's"));
    ASSERT_EQ(::symlink(home.file("shared/deep").c_str(), home.file("drive/deep").c_str()), 0);
    ASSERT_EQ(::symlink("deep/../stock.xml", home.file("drive/stock link.xml").c_str()), 0);
    struct Case {
        std::string path;
        std::string resolved;
    };
    const Case cases[] = {
        {home.file("drive/deep/../stock.xml"), home.file("shared/stock.xml")},
        {home.file("drive/deep/../new.xml"), home.file("shared/new.xml")},
        {home.file("drive/deep/./../deep/../stock.xml"), home.file("shared/stock.xml")},
        {home.file("drive/deep/.."), home.file("shared/")},
        // A link whose text climbs out of a linked folder.
        {home.file("drive/stock link.xml"), home.file("shared/stock.xml")},
        // What is not there is taken by its spelling.
        {home.file("drive/deep/gone/../new.xml"), home.file("shared/deep/new.xml")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(resolvedPath(c.path), c.resolved);
    }
    std::string bytes;
    ASSERT_TRUE(readFile(home.file("drive/deep/../stock.xml"), bytes));
    EXPECT_EQ(bytes, "shared");
}

// A write through a link that fails on its way (here a name the file system
// cannot hold) names the link, where it leads, and the system's reason.
TEST(Files, AFailedWriteThroughALinkNamesBothAndWhy)
{
    test::TempHome home;
    const std::string end = home.file(std::string(250, 'n'));
    const std::string link = home.file("link.xml");
    ASSERT_EQ(::symlink(end.c_str(), link.c_str()), 0);
    for (const bool place : {false, true}) {
        SCOPED_TRACE(place ? "placeFile" : "writeFileAtomic");
        // The temporary's name is too long; a writer's own temporary gone.
        const WriteResult written = place ? placeFile(home.file("gone.tmp"), link) : writeFileAtomic(link, "55");
        EXPECT_FALSE(written);
        EXPECT_FALSE(written.wasRefused());
        EXPECT_EQ(written.path, link);
        EXPECT_EQ(written.linkEnd, end);
        EXPECT_EQ(written.error, place ? ENOENT : ENAMETOOLONG);
    }
    const WriteResult plain = writeFileAtomic(end, "55");
    EXPECT_EQ(plain.path, end);
    EXPECT_EQ(plain.linkEnd, "");
    EXPECT_EQ(plain.error, ENAMETOOLONG);
    EXPECT_EQ(listFiles(home.path()), std::vector<std::string>{});
}
