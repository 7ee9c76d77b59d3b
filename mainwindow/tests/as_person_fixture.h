#pragma once
// The window run as an ordinary user meets files: the system's access check
// lets root write anything, so the window runs here with the effective ids
// of an ordinary user (nobody), its home handed to that user as a home of
// one's own is. The refusals are the system's own answers, not a stand-in.
// The test takes root back only to give a file to another user, and at its
// end.

#include "program_fixture.h"

#include <QStringList>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace mwtest {

constexpr uid_t kPerson = 65534; // nobody: the person running the program
constexpr gid_t kPersonGroup = 65534;
constexpr uid_t kColleague = 1; // daemon: whose file it is
constexpr gid_t kColleagueGroup = 1;

// How a file comes to be closed to the person.
struct Closed {
    const char* what;
    unsigned mode;
    uid_t owner;
    gid_t group;
    const char* why; // what the window says of it
};

inline const Closed kClosed[] = {
    {"the person's own file, made read-only", 0444, kPerson, kPersonGroup,
     "is marked read-only, so it may not be written"},
    {"a colleague's file in the person's folder", 0644, kColleague, kColleagueGroup,
     "belongs to daemon and may not be written by you"},
};

class AsPersonTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "giving a file to another user takes root";
        StartedProgramTest::SetUp();
        f2D->resize(1200, 800);
        QCoreApplication::processEvents();
        // The home, its settings and working folder are the person's own.
        std::error_code ec;
        ASSERT_EQ(::lchown(home->path().c_str(), kPerson, kPersonGroup), 0);
        for (auto it = std::filesystem::recursive_directory_iterator(home->path(), ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            ASSERT_EQ(::lchown(it->path().c_str(), kPerson, kPersonGroup), 0) << it->path();
        ASSERT_FALSE(ec);
        becomePerson();
    }
    void TearDown() override
    {
        if (::geteuid() == kPerson)
            becomeRoot();
        if (f2D && f2D->isVisible())
            closeQuietly();
        StartedProgramTest::TearDown();
    }

    static void becomePerson()
    {
        ASSERT_EQ(::setegid(kPersonGroup), 0);
        ASSERT_EQ(::seteuid(kPerson), 0);
    }
    static void becomeRoot()
    {
        ASSERT_EQ(::seteuid(0), 0);
        ASSERT_EQ(::setegid(0), 0);
    }
    // The file's owner and mode as `closed` has them (another user's file
    // is given away as root).
    static void close(const std::string& file, const Closed& closed)
    {
        becomeRoot();
        EXPECT_EQ(::chown(file.c_str(), closed.owner, closed.group), 0);
        EXPECT_EQ(::chmod(file.c_str(), closed.mode), 0);
        becomePerson();
    }
    static void open(const std::string& file)
    {
        becomeRoot();
        EXPECT_EQ(::chown(file.c_str(), kPerson, kPersonGroup), 0);
        EXPECT_EQ(::chmod(file.c_str(), 0644), 0);
        becomePerson();
    }

    std::string folder() const { return workingDir(); }

    static QStringList rowsOf(gui::DataGrid& grid)
    {
        QStringList rows;
        for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < grid.colCount(); ++col)
                cells << grid.cellText(col, row);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
};

} // namespace mwtest
