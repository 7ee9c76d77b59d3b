// A colleague's damaged stock file in a shared folder, met by someone who
// may rename it away: root (started with the person's home), or the owner
// of the folder it lies in. Renamed away, it would leave the stock saved
// at the close a new file of the saver's, which the colleague could no
// longer write. A copy is set aside instead, and the stock saved into the
// file itself: it stays the colleague's, with its group, mode and ACL.
//
// The window runs as root, or as an ordinary user of the workshop's group
// (as_person_fixture.h).

#include "mainwindow/program.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/tests/rights_seen.h"
#include "as_person_fixture.h"
#include "ui_events.h"

#include <acl/libacl.h>

#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Named apart: the tests are compiled in batches with the other windows'.
namespace damaged_colleagues_stock_tests {

namespace {

using mwtest::failOnSurprise;
using platform_tests::aclOf;

constexpr gid_t kWorkshopGroup = 100; // users
const QString kNotRead = QStringLiteral("The stock file could not be read");
const std::string kDamaged = "<data><stock><row>";

class DamagedColleaguesStock : public mwtest::AsPersonTest {
protected:
    void SetUp() override
    {
        const int count = ::getgroups(0, nullptr);
        m_groups.resize(static_cast<size_t>(std::max(count, 0)));
        if (count > 0)
            m_groups.resize(static_cast<size_t>(::getgroups(count, m_groups.data())));
        mwtest::AsPersonTest::SetUp();
    }
    void TearDown() override
    {
        if (::geteuid() != 0)
            becomeRoot();
        ::setgroups(m_groups.size(), m_groups.data());
        mwtest::AsPersonTest::TearDown();
    }
    // The person, one of the workshop's group as the colleague is.
    void becomeWorkshopPerson()
    {
        becomeRoot();
        const gid_t groups[] = {mwtest::kPersonGroup, kWorkshopGroup};
        ASSERT_EQ(::setgroups(2, groups), 0);
        becomePerson();
    }
    // The colleague's damaged stock (daemon:users 0664, and `acl` where
    // given), made as root in `folder`.
    std::string colleaguesStock(const std::string& folder, const char* acl = nullptr)
    {
        const std::string stockFile = folder + "stock2d.xml";
        const uid_t was = ::geteuid();
        becomeRoot();
        EXPECT_TRUE(platform::writeFileAtomic(stockFile, kDamaged));
        EXPECT_EQ(::chown(stockFile.c_str(), mwtest::kColleague, kWorkshopGroup), 0);
        EXPECT_EQ(::chmod(stockFile.c_str(), 0664), 0);
        if (acl) {
            acl_t given = acl_from_text(acl);
            EXPECT_EQ(acl_set_file(stockFile.c_str(), ACL_TYPE_ACCESS, given), 0) << acl;
            acl_free(given);
        }
        if (was != 0)
            becomePerson();
        return stockFile;
    }
    // The start tells of the damaged stock, and Exit, with nothing typed,
    // saves the stock in its place without a question.
    void startAndExit()
    {
        const QStringList told = startTelling({kNotRead});
        ASSERT_EQ(told.size(), 1);
        gui::ScriptedResponder script(failOnSurprise);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
        script.verifyDone();
        EXPECT_FALSE(f2D->isVisible());
    }
    static mode_t modeOf(const std::string& path)
    {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    // The stock is saved and still the colleague's, as it was; its old
    // content lies beside it in a copy.
    static void expectStillTheColleagues(const std::string& stockFile, mode_t modeBefore, const std::string& aclBefore)
    {
        struct stat st;
        ASSERT_EQ(::stat(stockFile.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, mwtest::kColleague);
        EXPECT_EQ(st.st_gid, kWorkshopGroup);
        EXPECT_EQ(st.st_mode & 07777, modeBefore);
        EXPECT_EQ(aclOf(stockFile), aclBefore);
        const std::string now = mwtest::readAll(stockFile);
        EXPECT_NE(now, kDamaged);
        EXPECT_NE(now.find("<stock"), std::string::npos) << now;
        EXPECT_EQ(mwtest::readAll(stockFile + ".damaged"), kDamaged);
    }
    // Whatever in the home is owned by `uid`, links included.
    std::vector<std::string> ownedInHomeBy(uid_t uid) const
    {
        std::vector<std::string> owned;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(home->path(), ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            struct stat st;
            if (::lstat(it->path().c_str(), &st) == 0 && st.st_uid == uid)
                owned.push_back(it->path().string());
        }
        return owned;
    }

    std::vector<gid_t> m_groups;
};

} // namespace

// Root, started with the person's home, closes over a colleague's damaged
// stock in the workshop's sticky shared folder (root:users 1775), reached
// through a link in the person's working folder: the stock stays the
// colleague's (daemon:users 0664, with an ACL naming him) for both of them
// to write, a copy of its damaged content lies beside it, and nothing of
// root's is left in the person's home. The stock's backup in the person's
// working folder is the person's: neither the colleague's nor open to him
// through the stock's ACL, and no more open than the stock.
TEST_F(DamagedColleaguesStock, RootsExitSavesIntoTheColleaguesFileAndLeavesNothingOfRootsInTheHome)
{
    closeQuietly();
    const std::string shared = home->path() + "/shared/";
    becomeRoot();
    ASSERT_TRUE(platform::makeFolders(shared));
    ASSERT_EQ(::chown(shared.c_str(), 0, kWorkshopGroup), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01775), 0);
    const std::string stockFile = colleaguesStock(shared, "user::rw-,user:1:rw-,group::rw-,mask::rw-,other::r--");
    becomePerson();
    const std::string link = folder() + "stock2d.xml";
    ::unlink(link.c_str());
    ASSERT_EQ(::symlink(stockFile.c_str(), link.c_str()), 0);
    becomeRoot();
    const std::string aclBefore = aclOf(stockFile);
    const mode_t modeBefore = modeOf(stockFile);

    startAndExit();
    expectStillTheColleagues(stockFile, modeBefore, aclBefore);
    EXPECT_EQ(ownedInHomeBy(0), std::vector<std::string>{shared.substr(0, shared.size() - 1)});

    int backups = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder() + "backup/stock/")) {
        const std::string backup = entry.path().string();
        SCOPED_TRACE(backup);
        ++backups;
        struct stat st;
        ASSERT_EQ(::stat(backup.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, mwtest::kPerson);
        EXPECT_EQ(st.st_mode & 07777 & ~modeBefore, 0u) << std::oct << st.st_mode;
        EXPECT_EQ(aclOf(backup).find("user:1"), std::string::npos) << aclOf(backup);
    }
    EXPECT_GT(backups, 0);
}

// The owner of a folder the workshop's group may write (not sticky), one
// of that group, closes over a colleague's damaged stock in it, plain or
// with an ACL that gives the colleague's own group more than the colleague
// himself: the stock stays the colleague's with its ACL, and the copy set
// aside beside it gives no one a right he did not have on the file.
TEST_F(DamagedColleaguesStock, AFolderOwnersExitSavesIntoTheColleaguesFileAndItsCopyGivesNoOneMore)
{
    const struct {
        const char* what;
        const char* acl;
    } stocks[] = {
        {"a plain file", nullptr},
        {"a file whose ACL gives the colleague's group more than him",
         "user::rw-,group::rw-,group:1:rwx,mask::rwx,other::r--"},
    };
    for (const auto& s : stocks) {
        SCOPED_TRACE(s.what);
        if (f2D && f2D->isVisible())
            closeQuietly();
        else if (f2D)
            stop();
        becomeWorkshopPerson();
        becomeRoot();
        ASSERT_EQ(::chown(folder().c_str(), mwtest::kPerson, kWorkshopGroup), 0);
        ASSERT_EQ(::chmod(folder().c_str(), 0775), 0);
        ::unlink((folder() + "stock2d.xml.damaged").c_str());
        becomePerson();
        const std::string stockFile = colleaguesStock(folder(), s.acl);
        const std::string aclBefore = aclOf(stockFile);
        const mode_t modeBefore = modeOf(stockFile);

        startAndExit();
        expectStillTheColleagues(stockFile, modeBefore, aclBefore);
        // The copy is the person's, and the colleague, no longer its owner,
        // gains nothing through his group's entry: nor does anyone else
        // run it.
        const std::string copy = stockFile + ".damaged";
        struct stat st;
        ASSERT_EQ(::stat(copy.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, mwtest::kPerson);
        EXPECT_EQ(st.st_mode & 0111, 0u) << aclOf(copy);
        EXPECT_EQ(aclOf(copy).find('x'), std::string::npos) << aclOf(copy);
        becomeRoot();
        ::setgroups(m_groups.size(), m_groups.data());
        becomePerson();
    }
}

} // namespace damaged_colleagues_stock_tests
