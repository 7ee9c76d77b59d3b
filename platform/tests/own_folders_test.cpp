// The person's own private folders and the new files made in them.

#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/own_folders.h"
#include "platform/tests/as_person.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::test::TempHome;

// A parent folder the person may not make (their state folder under a
// folder of root's): the reason is that refusal, not that the folder's
// parent is missing.
TEST(OwnFolders, AParentThatCannotBeMadeGivesItsOwnReason)
{
    TempHome home;
    const std::string closed = home.file("closed");
    ASSERT_EQ(::mkdir(closed.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(home.path().c_str(), 0755), 0);
    const std::string folder = closed + "/state/sawrill/demands";
    EXPECT_EQ(platform_tests::runAsPerson(closed + "/state", [&] { return platform::makeOwnPrivateFolder(folder); }),
              EACCES);
    EXPECT_FALSE(platform::folderExists(closed + "/state"));
}

// Two writers of the same second: each gets a file of its own, whatever
// lies at the names already (a file, a link to a file), and none is
// written over or followed.
TEST(OwnFolders, ANewOwnFileNeverTakesANameThatIsThere)
{
    TempHome home;
    const std::string folder = home.path() + "/";
    const std::string stem = "stock kept at 2026-12-17 09.00.00";
    ASSERT_TRUE(platform::writeFileAtomic(folder + stem + ".xml", "the other window's"));
    const std::string elsewhere = home.file("elsewhere");
    ASSERT_TRUE(platform::writeFileAtomic(elsewhere, "not to be touched"));
    ASSERT_EQ(::symlink(elsewhere.c_str(), (folder + stem + " (2).xml").c_str()), 0);

    int error = -1;
    const std::string made = platform::writeNewOwnFile(folder, stem, "<stock/>", error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(made, folder + stem + " (3).xml");
    std::string bytes;
    ASSERT_TRUE(platform::readFile(made, bytes));
    EXPECT_EQ(bytes, "<stock/>");
    struct stat st;
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_TRUE(platform::readFile(folder + stem + ".xml", bytes));
    EXPECT_EQ(bytes, "the other window's");
    ASSERT_TRUE(platform::readFile(elsewhere, bytes));
    EXPECT_EQ(bytes, "not to be touched");

    // A folder that takes no file: the system's reason, and nothing made.
    EXPECT_TRUE(platform::writeNewOwnFile(home.file("not there/"), stem, "<stock/>", error).empty());
    EXPECT_EQ(error, ENOENT);
}

} // namespace
