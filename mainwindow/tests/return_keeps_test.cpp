// A question whose Yes drops what the person typed or loaded has the answer
// that keeps it as its default button: a hand that presses Return in the
// box, out of habit or typing on, loses nothing. Each case types its work
// through the grids, brings the question up as a person does, presses
// Return in it and finds the work still there.

#include "platform/file_guard.h"
#include "platform/files.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QTest>

#include <fstream>
#include <functional>
#include <string>

namespace {

using mwtest::failOnSurprise;

class ReturnKeeps : public mwtest::StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        platform::setWriteLockWait(20);
        f2D->resize(1200, 800);
        QCoreApplication::processEvents();
        ResetGridToOneRow(parts());
        ResetStockGridToOneRow(stock(), project);
    }
    void TearDown() override
    {
        platform::refuseWriteLocks(false);
        platform::setWriteLockWait(3000);
        if (f2D && f2D->isVisible())
            closeQuietly();
        StartedProgramTest::TearDown();
    }

public:
    // For the cases' table.
    using StartedProgramTest::parts;
    using StartedProgramTest::stock;

    std::string stockFile() const { return workingDir() + "stock2d.xml"; }

    void saveStockWithKeys()
    {
        gui::ScriptedResponder script(failOnSurprise);
        QTest::keyClick(&stock(), Qt::Key_S, Qt::ControlModifier);
        script.verifyDone();
    }
    QString stockQuantity() { return stock().cellText(project.stock_quantity_col, stock().firstDataRow()); }
};

struct Kept {
    const char* name;
    const char* question; // a piece of its text
    // The work typed, and what makes the question's Yes drop it.
    std::function<void(ReturnKeeps&)> arrange;
    // The person's command that asks.
    std::function<void(ReturnKeeps&)> ask;
    // The work is there still.
    std::function<void(ReturnKeeps&)> check;
    // What lets the window close quietly afterwards.
    std::function<void(ReturnKeeps&)> leave;
};

void PrintTo(const Kept& row, std::ostream* out)
{
    *out << row.name;
}

void exitByMenu(ReturnKeeps&)
{
    mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
}

const Kept kKept[] = {
    // A colleague saved the stock file meanwhile: reading it again would
    // drop the 77 typed since this window read it.
    {"ReloadingTheStockAColleagueChanged", "Reload them now?",
     [](ReturnKeeps& t) {
         mwtest::typeStockRow(t.stock().firstDataRow(), "2000", "1000", "4", "oak");
         t.saveStockWithKeys();
         const std::string colleagues = mwtest::readAll(t.stockFile()) + "<!-- a colleague's save -->\n";
         std::ofstream(t.stockFile(), std::ios::binary | std::ios::trunc) << colleagues;
         mwtest::type(t.stock(), project.stock_quantity_col, t.stock().firstDataRow(), QStringLiteral("77"));
     },
     exitByMenu,
     [](ReturnKeeps& t) {
         EXPECT_TRUE(f2D->isVisible());
         EXPECT_EQ(t.stockQuantity(), QStringLiteral("77"));
         EXPECT_NE(mwtest::readAll(t.stockFile()).find("a colleague's save"), std::string::npos);
     },
     [](ReturnKeeps&) {
         gui::ScriptedResponder script(failOnSurprise);
         script.expectQuestion(gui::Answer::Yes, QStringLiteral("Reload them now?"));
         mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
         script.verifyDone();
     }},
    // A folder that keeps no locks: closing would leave the stock unsaved.
    {"ClosingWithoutSavingTheStock", "Close the program without saving it?",
     [](ReturnKeeps& t) {
         mwtest::typeStockRow(t.stock().firstDataRow(), "2000", "1000", "4", "oak");
         platform::refuseWriteLocks(true);
     },
     exitByMenu,
     [](ReturnKeeps& t) {
         EXPECT_TRUE(f2D->isVisible());
         EXPECT_EQ(t.stockQuantity(), QStringLiteral("4"));
     },
     [](ReturnKeeps&) { platform::refuseWriteLocks(false); }},
    {"DeletingDemandRows", "You want to delete the piece?",
     [](ReturnKeeps& t) {
         mwtest::typeDemandRow(t.parts().firstDataRow(), "600", "400", "3", "oak");
         ASSERT_TRUE(t.parts().setFocusCell(project.parts_length_col, t.parts().firstDataRow()));
     },
     [](ReturnKeeps& t) { QTest::keyClick(&t.parts(), Qt::Key_Delete, Qt::ControlModifier); },
     [](ReturnKeeps& t) {
         EXPECT_EQ(t.parts().cellText(project.parts_length_col, t.parts().firstDataRow()), QStringLiteral("600"));
     },
     [](ReturnKeeps&) {}},
    {"ClearingTheStock", "You want to delete the Inventory?",
     [](ReturnKeeps& t) { mwtest::typeStockRow(t.stock().firstDataRow(), "2000", "1000", "4", "oak"); },
     [](ReturnKeeps&) {
         ASSERT_TRUE(f2D->btnStergeDepozit->isVisible() && f2D->btnStergeDepozit->isEnabled());
         QTest::mouseClick(f2D->btnStergeDepozit, Qt::LeftButton);
     },
     [](ReturnKeeps& t) { EXPECT_EQ(t.stockQuantity(), QStringLiteral("4")); },
     [](ReturnKeeps&) {}},
};

class ReturnInTheQuestion : public ReturnKeeps, public ::testing::WithParamInterface<Kept> {};

TEST_P(ReturnInTheQuestion, KeepsWhatWasTyped)
{
    const Kept& row = GetParam();
    row.arrange(*this);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestionReturn(QString::fromLatin1(row.question));
        row.ask(*this);
        script.verifyDone();
        EXPECT_EQ(script.asked().size(), 1u);
    }
    row.check(*this);
    row.leave(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryQuestionThatDrops, ReturnInTheQuestion, ::testing::ValuesIn(kKept),
                         [](const ::testing::TestParamInfo<Kept>& info) { return std::string(info.param.name); });

} // namespace
