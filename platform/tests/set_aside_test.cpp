// A damaged file set aside before a fresh one is saved under its name: by a
// rename only where the fresh file, made new, has all the file had (owner,
// group, mode, ACL); elsewhere by a copy, the file itself kept for the save
// to go into. The setters aside are root and ordinary users in a child
// process, as a workshop's people are.

#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/set_aside.h"
#include "platform/tests/as_person.h"
#include "platform/tests/folder_state.h"
#include "platform/tests/rights_seen.h"
#include "platform/tests/temp_home.h"
#include "platform/write_plan.h"

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <sys/acl.h>

#include <linux/fs.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace platform;

// Named apart: the tests are compiled in batches with the other tables.
namespace set_aside_tests {

namespace {

using platform_tests::answerOf;
using platform_tests::contents;
using platform_tests::kColleague;
using platform_tests::kPerson;
using platform_tests::kPersonGroup;
using platform_tests::kSharedGroup;
using platform_tests::make;
using platform_tests::makeFolder;
using platform_tests::aclOf;
using platform_tests::Rights;
using platform_tests::rightsOf;
using platform_tests::setFlags;

ino_t inodeOf(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Who sets the file aside, in whose folder, over whose file.
struct Setting {
    const char* what;
    uid_t writer;
    gid_t writerGroup;
    unsigned folderMode;
    uid_t folderOwner;
    gid_t folderGroup;
    unsigned mode;
    uid_t owner;
    gid_t group;
    const char* acl; // an access ACL given after the mode, or none
    bool renamed;    // set aside by a rename, else by a copy
};

} // namespace

// Set aside and then saved afresh, the file keeps its owner, group, mode and
// ACL whoever saves it: root, who may rename anyone's file in a shared
// folder, and the owner of a shared folder, who may rename a colleague's
// file there, set a copy aside and save into the file itself; so does the
// person over a file of their own that a new file would not match. Only a
// file a new one matches in full is renamed. The copy is the content whole,
// no more open than the file.
TEST(SetAside, AFileIsRenamedAsideOnlyWhereItsFreshSuccessorKeepsItsRights)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the files are set aside by root and by other users, which only root may start";
    const Setting settings[] = {
        {"root, over a colleague's file in a sticky shared folder", 0, 0, 01775, 0, kSharedGroup, 0664, kColleague,
         kSharedGroup, nullptr, false},
        {"root, over a colleague's file in a folder of the workshop's", 0, 0, 0775, 0, kSharedGroup, 0664, kColleague,
         kSharedGroup, nullptr, false},
        {"the owner of a shared folder, over a colleague's file", kPerson, kPersonGroup, 0775, kPerson, kSharedGroup,
         0664, kColleague, kSharedGroup, nullptr, false},
        {"the person, over their own private file", kPerson, kPersonGroup, 0755, kPerson, kPersonGroup, 0600, kPerson,
         kPersonGroup, nullptr, false},
        {"the person, over their own file of the workshop's group", kPerson, kPersonGroup, 0755, kPerson,
         kPersonGroup, 0644, kPerson, kSharedGroup, nullptr, false},
        {"the person, over their own file with an access ACL", kPerson, kPersonGroup, 0755, kPerson, kPersonGroup,
         0644, kPerson, kPersonGroup, "user::rw-,user:1:r--,group::r--,mask::r--,other::r--", false},
        {"the person, over their own file as a new one is made", kPerson, kPersonGroup, 0755, kPerson, kPersonGroup,
         0644, kPerson, kPersonGroup, nullptr, true},
    };
    test::TempHome home;
    ASSERT_EQ(::chmod(home.path().c_str(), 0755), 0);
    int run = 0;
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.what);
        const std::string folder = home.file("shared" + std::to_string(++run));
        const std::string state = home.file("state" + std::to_string(run));
        makeFolder(state, 0700, s.writer, s.writerGroup);
        makeFolder(folder, 0755, 0, 0);
        const std::string file = joinPath(folder, "stock.xml");
        make(file, "damaged", s.mode, s.owner, s.group);
        ASSERT_EQ(::chown(folder.c_str(), s.folderOwner, s.folderGroup), 0);
        ASSERT_EQ(::chmod(folder.c_str(), s.folderMode), 0);
        if (s.acl) {
            acl_t acl = acl_from_text(s.acl);
            const int done = acl_set_file(file.c_str(), ACL_TYPE_ACCESS, acl);
            acl_free(acl);
            if (done != 0 && (errno == ENOTSUP || errno == EOPNOTSUPP))
                GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
            ASSERT_EQ(done, 0);
        }
        const Rights before = rightsOf(file);
        const std::string aclBefore = aclOf(file);
        const ino_t inode = inodeOf(file);
        const std::string aside = file + ".damaged";
        const int answer = platform_tests::runAs(s.writer, s.writerGroup, state, [&] {
            if (moveAside(file, ".damaged") != aside)
                return 2;
            return answerOf(writeFileAtomic(file, "fresh"));
        });
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(contents(file), "fresh");
        EXPECT_EQ(rightsOf(file), before);
        EXPECT_EQ(aclOf(file), aclBefore);
        EXPECT_EQ(contents(aside), "damaged");
        EXPECT_EQ(inodeOf(aside) == inode, s.renamed);
        EXPECT_EQ(rightsOf(aside).mode & ~before.mode, 0u) << rightsOf(aside);
        EXPECT_EQ(listFiles(folder), (std::vector<std::string>{"stock.xml", "stock.xml.damaged"}));
    }
}

// An append-only file takes bytes only at its end: a save that would
// replace it is refused as such, before anything is written, even where
// its person may write it but not read it (the attributes are asked of
// its name, not of the file opened for reading).
TEST(SetAside, AWriteOnlyAppendOnlyFileIsRefusedForWhatItIs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by another user, which only root may start";
    test::TempHome home;
    ASSERT_EQ(::chmod(home.path().c_str(), 0755), 0);
    const std::string folder = home.file("own");
    const std::string state = home.file("state");
    makeFolder(folder, 0755, kPerson, kPersonGroup);
    makeFolder(state, 0700, kPerson, kPersonGroup);
    const std::string file = joinPath(folder, "log.xml");
    make(file, "before", 0200, kPerson, kPersonGroup);
    if (!setFlags(file, FS_APPEND_FL))
        GTEST_SKIP() << "the temporary folder's file system keeps no append-only attribute";
    const int appendOnly = 10 + static_cast<int>(NotWritableBecause::AppendOnly);
    const int written = platform_tests::runAsPerson(state, [&] { return answerOf(writeFileAtomic(file, "after")); });
    const int setAside = platform_tests::runAsPerson(state, [&] {
        WriteResult refused;
        return moveAside(file, ".damaged", &refused).empty() ? answerOf(refused) : 0;
    });
    ASSERT_TRUE(setFlags(file, 0));
    EXPECT_EQ(written, appendOnly);
    EXPECT_EQ(setAside, appendOnly);
    EXPECT_EQ(contents(file), "before");
    EXPECT_EQ(listFiles(folder), std::vector<std::string>{"log.xml"});
}

// A write into a colleague's file would have the system clear its
// set-user-ID bit, or a set-group-ID bit that lets its group run it: the
// save is refused with that reason and the file keeps its mode. A
// set-group-ID bit without the group's execute right stays on a write by
// one of its group, and the file is written.
TEST(SetAside, AWriteThatWouldClearASetIdBitIsRefusedForIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by another user, which only root may start";
    const struct {
        const char* what;
        unsigned mode;
        int answer;
    } files[] = {
        {"set-group-ID, its group may run it", 02774, 10 + static_cast<int>(NotWritableBecause::SetIdBits)},
        {"set-user-ID", 04664, 10 + static_cast<int>(NotWritableBecause::SetIdBits)},
        {"set-group-ID, its group may not run it", 02664, 0},
    };
    test::TempHome home;
    ASSERT_EQ(::chmod(home.path().c_str(), 0755), 0);
    const std::string folder = home.file("shared");
    const std::string state = home.file("state");
    makeFolder(folder, 01775, 0, kSharedGroup);
    makeFolder(state, 0700, kPerson, kPersonGroup);
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        const std::string file = joinPath(folder, "stock.xml");
        make(file, "before", f.mode, kColleague, kSharedGroup);
        const int answer = platform_tests::runAsPerson(state, [&] { return answerOf(writeFileAtomic(file, "after")); });
        EXPECT_EQ(answer, f.answer);
        EXPECT_EQ(contents(file), f.answer == 0 ? "after" : "before");
        EXPECT_EQ(rightsOf(file), (Rights{f.mode, kColleague, kSharedGroup}));
        ::unlink(file.c_str());
    }
}

} // namespace set_aside_tests
