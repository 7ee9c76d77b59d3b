// Two homes share one working folder. A demand kept there at a session's
// end is its owner's to answer: another person's start neither offers it,
// nor takes its rows, nor rewrites or removes the file; it says once that
// the file lies there and leaves it as it is. The same holds for a kept
// file of the person's own that others may write, which could say
// anything by now. The person's own kept demand is offered as before.

#include "as_person_fixture.h"

#include "model/demand_files.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/tests/as_person.h"

#include <sys/stat.h>

#include <functional>
#include <string>

namespace {

using mwtest::failOnSurprise;

const QString kDemandChanged = QStringLiteral("The parts have been changed");

// The demand file a session's end keeps, still waiting for its answer: one
// piece of `quantity`, a demand never saved to a file of its own.
std::string keptDemandText(int quantity)
{
    parts_array_2d parts;
    parts.resize(1);
    parts.items[0].length = 700;
    parts.items[0].width = 300;
    parts.items[0].quantity = quantity;
    parts.items[0].material = my_w_string(u"oak");
    return DemandXmlText(parts, nullptr, [](pugi::xml_node data) {
        pugi::xml_node mark = data.append_child("kept_demand");
        mark.append_attribute("of") = "";
        mark.append_attribute("mapped") = 0;
        mark.append_attribute("stamp") = "";
        mark.append_attribute("link_end") = "";
    });
}

// A file as it lies: what it holds and who may do what with it.
struct AsItLies {
    std::string bytes;
    ino_t inode = 0;
    uid_t owner = 0;
    mode_t mode = 0;
    struct timespec changed = {};

    bool operator==(const AsItLies& o) const
    {
        return bytes == o.bytes && inode == o.inode && owner == o.owner && mode == o.mode &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

AsItLies asItLies(const std::string& path)
{
    AsItLies file;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return file;
    file.bytes = mwtest::readAll(path);
    file.inode = st.st_ino;
    file.owner = st.st_uid;
    file.mode = st.st_mode;
    file.changed = st.st_mtim;
    return file;
}

class OthersKeptDemand : public mwtest::AsPersonTest {
protected:
    void SetUp() override
    {
        AsPersonTest::SetUp();
        if (IsSkipped())
            return;
        closeQuietly();
        // The working folder is shared: the colleague reaches it and may
        // make files there, as the person may.
        becomeRoot();
        const std::string documents = home->path() + "/Documents/";
        for (const std::string& on : {home->path(), documents, documents + "Brenvik"})
            ASSERT_EQ(::chmod(on.c_str(), 0755), 0) << on;
        ASSERT_EQ(::chmod(folder().c_str(), 01777), 0);
        becomePerson();
    }

    std::string kept(const char* when) const { return folder() + "demand kept at " + when + ".xml"; }

public:
    // Written by the colleague (daemon), in a process of theirs.
    void keptByColleague(const std::string& path, int quantity)
    {
        becomeRoot();
        const std::string text = keptDemandText(quantity);
        EXPECT_EQ(platform_tests::runAs(mwtest::kColleague, mwtest::kColleagueGroup, home->path() + "/colleague",
                                        [&] { return platform::writeFileAtomic(path, text) ? 0 : 1; }),
                  0);
        becomePerson();
    }
    // Written by the person, as their own session's end writes it.
    static void keptByPerson(const std::string& path, int quantity, unsigned mode = 0644)
    {
        ASSERT_TRUE(platform::writeFileAtomic(path, keptDemandText(quantity)));
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    }

protected:
    void startAnswering(const std::function<void(gui::ScriptedResponder&)>& answers)
    {
        gui::ScriptedResponder script(failOnSurprise);
        answers(script);
        start();
        script.verifyDone();
    }
};

struct NotOwn {
    const char* name;
    std::function<void(OthersKeptDemand&, const std::string&)> keep;
    // What the words say of it, and what they must not.
    const char* said;
    const char* notSaid;
};

void PrintTo(const NotOwn& row, std::ostream* out)
{
    *out << row.name;
}

class NotTheirsAlone : public OthersKeptDemand, public ::testing::WithParamInterface<NotOwn> {};

// Said once and left exactly as it lies; the person's own is offered, put
// back, and removed at the close as before.
TEST_P(NotTheirsAlone, IsSaidOnceAndLeftAsItLies)
{
    const std::string others = kept("2026-03-02 09.15.00");
    const std::string own = kept("2026-03-02 17.40.00");
    GetParam().keep(*this, others);
    keptByPerson(own, 5);
    const AsItLies before = asItLies(others);
    ASSERT_FALSE(before.bytes.empty());

    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QString::fromStdString(others));
        script.expectQuestion(gui::Answer::Yes, QString::fromStdString(own));
        start();
        script.verifyDone();
        ASSERT_FALSE(script.asked().empty());
        const QString told = script.asked().front().text;
        EXPECT_TRUE(told.contains(QString::fromUtf8(GetParam().said))) << told.toStdString();
        EXPECT_FALSE(told.contains(QString::fromUtf8(GetParam().notSaid))) << told.toStdString();
    }
    EXPECT_EQ(parts().cellText(project.parts_quantity_col, parts().firstDataRow()), QStringLiteral("5"));
    EXPECT_EQ(rowsOf(parts()).size(), 1);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, kDemandChanged);
        closeAndStop();
        script.verifyDone();
    }
    EXPECT_FALSE(platform::fileExists(own));
    EXPECT_TRUE(asItLies(others) == before);

    // Not said again, nor offered; still as it lies.
    startAnswering([](gui::ScriptedResponder&) {});
    closeQuietly();
    EXPECT_TRUE(asItLies(others) == before);
}

const NotOwn kNotOwn[] = {
    {"AColleaguesKeptDemand", [](OthersKeptDemand& t, const std::string& path) { t.keptByColleague(path, 9); },
     "each is another person's", "yours"},
    {"TheirOwnThatOthersMayWrite",
     [](OthersKeptDemand&, const std::string& path) { OthersKeptDemand::keptByPerson(path, 9, 0664); },
     "Each is yours, but others may write it", "another person's"},
};

INSTANTIATE_TEST_SUITE_P(InASharedFolder, NotTheirsAlone, ::testing::ValuesIn(kNotOwn),
                         [](const ::testing::TestParamInfo<NotOwn>& info) { return std::string(info.param.name); });

// The way on the words give works: once no one else may write the
// person's own kept demand, the next start offers it and puts its rows back.
TEST_F(OthersKeptDemand, TheirOwnIsOfferedOnceNoOneElseMayWriteIt)
{
    const std::string own = kept("2026-03-02 09.15.00");
    keptByPerson(own, 9, 0666);
    startAnswering([&](gui::ScriptedResponder& script) {
        script.expectMessage(QStringLiteral("chmod go-w"));
    });
    closeQuietly();

    struct stat st;
    ASSERT_EQ(::stat(own.c_str(), &st), 0);
    ASSERT_EQ(::chmod(own.c_str(), st.st_mode & ~static_cast<mode_t>(022)), 0);
    startAnswering([&](gui::ScriptedResponder& script) {
        script.expectQuestion(gui::Answer::Yes, QString::fromStdString(own));
    });
    EXPECT_EQ(parts().cellText(project.parts_quantity_col, parts().firstDataRow()), QStringLiteral("9"));
}

// No to a colleague's file would have rewritten it without its mark: the
// person's own answered No is unmarked and stays, the colleague's is never
// asked about and stays as it lies, still waiting for its owner.
TEST_F(OthersKeptDemand, NoToTheirOwnLeavesTheColleaguesWaiting)
{
    const std::string others = kept("2026-03-02 09.15.00");
    const std::string own = kept("2026-03-02 17.40.00");
    keptByColleague(others, 9);
    keptByPerson(own, 5);
    const AsItLies before = asItLies(others);

    startAnswering([&](gui::ScriptedResponder& script) {
        script.expectMessage(QString::fromStdString(others));
        script.expectQuestion(gui::Answer::No, QString::fromStdString(own));
        script.expectMessage(QString::fromStdString(own));
    });
    EXPECT_FALSE(f2D->DemandChanged);
    closeQuietly();
    EXPECT_TRUE(asItLies(others) == before);
    EXPECT_NE(mwtest::readAll(others).find("kept_demand"), std::string::npos);
    EXPECT_EQ(mwtest::readAll(own).find("kept_demand"), std::string::npos);
}

} // namespace
