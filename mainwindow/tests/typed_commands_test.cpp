// What the person typed is what a command takes. A value typed into a cell
// a run reads and left open there is taken by any command through the check
// Return runs, and goes through the question over the plans as any edit
// does; a text the check refuses stops the command with the check's message
// and stays in its editor. A reset of the settings compares and asks; nothing
// a run reads can change while it runs; a paste that changes nothing asks
// nothing. All through the person's keys and clicks on the real window.

#include "typing_over_plans_fixture.h"
#include "ui_events.h"

#include <plans_key_for_tests.h>

#include "control/cutting_software_2d.h"
#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "mainwindow/app_forms.h"
#include "model/project_settings.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>
#include <type_traits>

// The plans' permission has no doors: the window's plans are its own, the
// run alone records what it read and offers Accept, the controller's lists
// change through the plans object's members only, and the tests' key is
// theirs (this file reaches it only through the test targets' include path).
template <class W>
concept PlansReachable = requires(W& w) { w.m_plans; };
template <class P>
concept RecordedOrOfferedBesideTheRun = requires(P& p) { p.record(QByteArray()); } || requires(P& p) {
    p.madeByRun();
};
template <class P, class Engine>
concept ListsChangedWithoutThePlans = requires(Engine& e, TLista& l) { P::adopt(e, l, l); } ||
                                      requires(Engine& e) { P::regroup(e, true); } ||
                                      requires(Engine& e, const StatisticsGrids1D& g) {
                                          P::fillStatistics1D(g, e, true);
                                      };
template <class P, class Engine>
concept AdoptedWithoutLeave = requires(P& p, Engine& e, TLista& l) { p.adopt(e, l, l); };
template <class P, class Engine, class Leave>
concept AdoptedWithLeave = requires(P& p, Engine& e, TLista& l, const Leave& go) { p.adopt(e, l, l, go); };
static_assert(!PlansReachable<Tf2D> && !RecordedOrOfferedBesideTheRun<Plans>);
static_assert(!ListsChangedWithoutThePlans<Plans, _cutting_software_2d>);
static_assert(!AdoptedWithoutLeave<Plans, _cutting_software_2d> &&
              AdoptedWithLeave<Plans, _cutting_software_2d, PlansMayGo>);
// What the window lends out of its plans is read-only: through it nothing
// adopts, regroups or merges the plans.
template <class P, class Engine, class Leave>
concept ListsChangedThroughWhatIsLent =
    requires(const P& p, Engine& e, TLista& l, const Leave& go) { p.adopt(e, l, l, go); } ||
    requires(const P& p, Engine& e) { p.regroup(e, true); } ||
    requires(const P& p, Engine& e, const StatisticsGrids1D& g) { p.fillStatistics1D(g, e, true); };
static_assert(std::is_same_v<decltype(std::declval<const Tf2D&>().plans()), const Plans&>);
static_assert(!ListsChangedThroughWhatIsLent<Plans, _cutting_software_2d, PlansMayGo>);
static_assert(requires { PlansKeyForTests::key(); }, "the tests' own key, through their include path");

namespace {

using namespace mwtest;

const QString kHandEdits = QStringLiteral("changed by hand");
// What Accept says when the value it took from an open cell took the plans.
const QString kPlansFromOtherValues = QStringLiteral("made from other values than the grids now show");

// Every file of the working folder with its contents: what Accept writes
// (the stock, its offcuts, the history rows) shows here.
std::map<std::string, std::string> typedCommandsFolderFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = readAll(entry.path().string());
    return files;
}

enum class Typed { Taken, Refused };
// Over hand edits the question comes; HandEdited answers No, HandEditedLetGo Yes.
enum class Plan { Plain, HandEdited, HandEditedLetGo };
enum class Command {
    Accept,
    AcceptMenu,
    UndoAcceptMenu,
    Start,
    SaveDemand,
    LoadDemand,
    PrintStock,
    DeleteRow,
    Dxf,
    FileMenu,
    TrimBox,
    LanguageBox,
    CtrlS,
    Close
};

struct Row {
    const char* name;
    Job job;
    Cell cell;
    Typed typed;
    Plan plan;
    Command command;
};

std::ostream& operator<<(std::ostream& out, const Row& r)
{
    return out << r.name;
}

class TypedCommandsTest : public TypingOverPlansTest, public ::testing::WithParamInterface<Row> {
protected:
    void act(Command c, gui::DataGrid& grid)
    {
        switch (c) {
        case Command::Accept: pressThroughWindow(f2D->btnAccept); break;
        case Command::AcceptMenu:
            // The arrow beside Accept, which opens Accept all and Accept current.
            pressThroughWindow(f2D->btnAccept, QPoint(f2D->btnAccept->width() - 3, f2D->btnAccept->height() / 2));
            break;
        case Command::UndoAcceptMenu:
            // The Edit menu's title, the way to Undo Accept.
            pressThroughWindow(f2D->menuBar(), f2D->menuBar()->actionGeometry(f2D->miEdit->menuAction()).center());
            break;
        case Command::Start: pressThroughWindow(f2D->btnStart); break;
        case Command::SaveDemand:
            pressThroughWindow(qobject_cast<QAbstractButton*>(f2D->btnSalveazaComanda));
            break;
        case Command::LoadDemand:
            pressThroughWindow(qobject_cast<QAbstractButton*>(f2D->btnIncarcaComanda));
            break;
        case Command::PrintStock:
            pressThroughWindow(qobject_cast<QAbstractButton*>(f2D->btnTiparesteDepozit));
            break;
        case Command::DeleteRow:
            pressThroughWindow(qobject_cast<QAbstractButton*>(f2D->btnStergeBucataComanda));
            break;
        case Command::Dxf: pressThroughWindow(f2D->tbDXF); break;
        case Command::LanguageBox: pressThroughWindow(f2D->cbLanguage); break;
        case Command::FileMenu:
            // The File menu's title, as the first step to any of its items.
            pressThroughWindow(f2D->menuBar(), f2D->menuBar()->actionGeometry(f2D->miFisier->menuAction()).center());
            break;
        case Command::TrimBox:
            pressThroughWindow(f2D->cbTrim, QPoint(8, f2D->cbTrim->height() / 2));
            break;
        case Command::CtrlS: QTest::keyClick(keyTarget(grid), Qt::Key_S, Qt::ControlModifier); break;
        case Command::Close: f2D->close(); break;
        }
        QCoreApplication::processEvents();
    }
};

TEST_P(TypedCommandsTest, TakesWhatWasTypedOrRefusesWithTheEditorsMessage)
{
    const Row& r = GetParam();
    if (r.plan != Plan::Plain)
        editPlanAndParkAPiece();
    else if (r.job == Job::Sheets)
        sampleRun();
    else
        barRun();
    const bool undoing = r.command == Command::UndoAcceptMenu;
    if (undoing) {
        // An accept stands, and Undo Accept is what the person goes for.
        gui::ScriptedResponder script(failOnSurprise);
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton);
        script.verifyDone();
        ASSERT_TRUE(f2D->UndoAccept1->isEnabled());
    }
    // The command the person goes for is offered.
    QAction* offered = undoing ? f2D->UndoAccept1 : f2D->miAcceptAll;
    ASSERT_TRUE(offered->isEnabled());
    const int plansBefore = g_engine->solutions_2d().count() + g_engine->solutions_1d().count();
    gui::DataGrid& grid = gridOf(r.cell);
    const int col = colOf(r.cell);
    const int row = grid.firstDataRow();
    const QString before = grid.cellText(col, row);
    const QString text = r.typed == Typed::Refused ? QStringLiteral("9x") : takenText(r.cell);
    typeLeftOpen(grid, col, text);
    const bool accepting = r.command == Command::Accept || r.command == Command::AcceptMenu;
    const auto folderBefore = typedCommandsFolderFiles(workingDir());

    gui::ScriptedResponder script(failOnSurprise);
    if (r.typed == Typed::Refused)
        script.expectMessage();
    else if (r.plan != Plan::Plain)
        script.expectQuestion(r.plan == Plan::HandEdited ? gui::Answer::No : gui::Answer::Yes, kHandEdits);
    // The press that was to accept finds the plans gone with the old value:
    // said, not left to a grey button.
    if (r.typed == Typed::Taken && r.plan != Plan::HandEdited && accepting)
        script.expectMessage(kPlansFromOtherValues);
    act(r.command, grid);
    script.verifyDone();
    if (accepting) {
        EXPECT_EQ(typedCommandsFolderFiles(workingDir()), folderBefore)
            << "nothing taken from the stock, no history row";
    }

    if (r.typed == Typed::Refused || r.plan == Plan::HandEdited) {
        // Refused, or the plans kept at the person's word: the command did
        // not happen, the text waits in its editor, and the plans and
        // Accept stay (a refused text is checked before anything is asked
        // or dropped).
        EXPECT_TRUE(grid.isEditing());
        EXPECT_EQ(grid.editorText(), text);
        EXPECT_EQ(grid.cellText(col, row), before);
        EXPECT_EQ(g_engine->solutions_2d().count() + g_engine->solutions_1d().count(), plansBefore);
        EXPECT_TRUE(offered->isEnabled());
        EXPECT_TRUE(f2D->isVisible());
        EXPECT_FALSE(f2D->miFisier->isVisible());
        EXPECT_FALSE(f2D->miEdit->isVisible());
        // Escape gives the cell back as it was.
        QTest::keyClick(keyTarget(grid), Qt::Key_Escape);
        EXPECT_FALSE(grid.isEditing());
        return;
    }
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.cellText(col, row), text);
    if (r.command == Command::Start) {
        // The run read the value typed: its plans are offered to Accept.
        EXPECT_GT(g_engine->solutions_2d().count() + g_engine->solutions_1d().count(), 0);
        EXPECT_TRUE(f2D->btnAccept->isEnabled());
        EXPECT_FALSE(f2D->plans().editedByHand());
    } else {
        // The plans of the old value went with the change, and Accept (or
        // Undo Accept, which would put back a stock the person has since
        // changed) with them.
        EXPECT_EQ(g_engine->solutions_2d().count() + g_engine->solutions_1d().count(), 0);
        EXPECT_FALSE(f2D->btnAccept->isEnabled());
        EXPECT_FALSE(f2D->miAcceptAll->isEnabled());
        EXPECT_FALSE(f2D->UndoAccept1->isEnabled());
    }
    if (f2D->miEdit->isVisible())
        QTest::keyClick(f2D->miEdit, Qt::Key_Escape);
}

// One row per command, column kind and job that reaches the commit another
// way; the hand-edited plans only where the question comes in between.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, TypedCommandsTest,
    ::testing::Values(
        Row{"AcceptButton_StockQuantity_Sheets", Job::Sheets, Cell::StockQuantity, Typed::Taken, Plan::Plain,
            Command::Accept},
        Row{"AcceptButton_DemandQuantity_Bars", Job::Bars, Cell::DemandQuantity, Typed::Taken, Plan::Plain,
            Command::Accept},
        Row{"AcceptButton_StockQuantity_HandEdited", Job::Sheets, Cell::StockQuantity, Typed::Taken,
            Plan::HandEdited, Command::Accept},
        Row{"AcceptButton_DemandLength_HandEditedLetGo", Job::Sheets, Cell::DemandLength, Typed::Taken,
            Plan::HandEditedLetGo, Command::Accept},
        Row{"AcceptButton_Refused", Job::Sheets, Cell::StockQuantity, Typed::Refused, Plan::Plain, Command::Accept},
        Row{"AcceptMenu_DemandQuantity_Bars", Job::Bars, Cell::DemandQuantity, Typed::Taken, Plan::Plain,
            Command::AcceptMenu},
        Row{"AcceptMenu_StockLength_Sheets", Job::Sheets, Cell::StockLength, Typed::Taken, Plan::Plain,
            Command::AcceptMenu},
        Row{"Start_DemandLength_Sheets", Job::Sheets, Cell::DemandLength, Typed::Taken, Plan::Plain, Command::Start},
        Row{"Start_StockLength_Bars", Job::Bars, Cell::StockLength, Typed::Taken, Plan::Plain, Command::Start},
        Row{"Start_DemandLength_HandEdited", Job::Sheets, Cell::DemandLength, Typed::Taken, Plan::HandEdited,
            Command::Start},
        Row{"Start_Refused_Bars", Job::Bars, Cell::DemandQuantity, Typed::Refused, Plan::Plain, Command::Start},
        Row{"SaveDemand_Refused", Job::Sheets, Cell::DemandLength, Typed::Refused, Plan::Plain, Command::SaveDemand},
        Row{"LoadDemand_Refused_Bars", Job::Bars, Cell::DemandLength, Typed::Refused, Plan::Plain,
            Command::LoadDemand},
        Row{"UndoAccept_StockQuantity_Sheets", Job::Sheets, Cell::StockQuantity, Typed::Taken, Plan::Plain,
            Command::UndoAcceptMenu},
        Row{"UndoAccept_Refused_Bars", Job::Bars, Cell::StockLength, Typed::Refused, Plan::Plain,
            Command::UndoAcceptMenu},
        Row{"FileMenu_Refused_Bars", Job::Bars, Cell::StockQuantity, Typed::Refused, Plan::Plain,
            Command::FileMenu},
        Row{"FileMenu_HandEdited", Job::Sheets, Cell::StockQuantity, Typed::Taken, Plan::HandEdited,
            Command::FileMenu},
        Row{"TrimBox_StockQuantity_Sheets", Job::Sheets, Cell::StockQuantity, Typed::Taken, Plan::Plain,
            Command::TrimBox},
        Row{"TrimBox_Refused", Job::Sheets, Cell::StockLength, Typed::Refused, Plan::Plain, Command::TrimBox},
        Row{"PrintStock_Refused", Job::Sheets, Cell::StockQuantity, Typed::Refused, Plan::Plain,
            Command::PrintStock},
        Row{"DeleteRow_Refused_Bars", Job::Bars, Cell::DemandQuantity, Typed::Refused, Plan::Plain,
            Command::DeleteRow},
        Row{"DxfExport_HandEdited", Job::Sheets, Cell::DemandLength, Typed::Taken, Plan::HandEdited, Command::Dxf},
        Row{"LanguageBox_Refused", Job::Sheets, Cell::DemandLength, Typed::Refused, Plan::Plain,
            Command::LanguageBox},
        Row{"CtrlS_StockQuantity_Bars", Job::Bars, Cell::StockQuantity, Typed::Taken, Plan::Plain, Command::CtrlS},
        Row{"CtrlS_Refused_Demand", Job::Sheets, Cell::DemandQuantity, Typed::Refused, Plan::Plain, Command::CtrlS},
        Row{"Close_Refused", Job::Sheets, Cell::StockQuantity, Typed::Refused, Plan::Plain, Command::Close},
        Row{"Close_HandEdited", Job::Sheets, Cell::DemandQuantity, Typed::Taken, Plan::HandEdited,
            Command::Close}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

class ResetsAndRunsTest : public TypingOverPlansTest {};

// Return on a text the cell check refuses, in a demand and a stock cell,
// over a plan made by a run and over one edited by hand: the check's
// message, and nothing else. No question; the plans, their hand edits and
// Accept stay, and the text waits in its editor for the person to mend it.
class RefusedOnReturnTest : public TypingOverPlansTest, public ::testing::WithParamInterface<Plan> {};

TEST_P(RefusedOnReturnTest, DropsNothingAndAsksNothing)
{
    const Plan plan = GetParam();
    if (plan == Plan::Plain)
        sampleRun();
    else
        editPlanAndParkAPiece();
    ASSERT_TRUE(f2D->btnAccept->isEnabled());
    const int plansBefore = g_engine->solutions_2d().count();
    for (Cell cell : {Cell::DemandQuantity, Cell::StockLength}) {
        gui::DataGrid& grid = gridOf(cell);
        const int col = colOf(cell);
        const QString before = grid.cellText(col, grid.firstDataRow());
        const QString bad = QStringLiteral("12,,5");
        typeLeftOpen(grid, col, bad);
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage();
        QTest::keyClick(keyTarget(grid), Qt::Key_Return);
        QCoreApplication::processEvents();
        script.verifyDone();
        EXPECT_TRUE(grid.isEditing());
        EXPECT_EQ(grid.editorText(), bad);
        EXPECT_EQ(grid.cellText(col, grid.firstDataRow()), before);
        EXPECT_EQ(g_engine->solutions_2d().count(), plansBefore);
        EXPECT_TRUE(f2D->btnAccept->isEnabled());
        EXPECT_TRUE(f2D->miAcceptAll->isEnabled());
        EXPECT_EQ(f2D->plans().editedByHand(), plan == Plan::HandEdited);
        QTest::keyClick(keyTarget(grid), Qt::Key_Escape);
        EXPECT_FALSE(grid.isEditing());
    }
}

INSTANTIATE_TEST_SUITE_P(OverAPlan, RefusedOnReturnTest, ::testing::Values(Plan::Plain, Plan::HandEdited),
                         [](const ::testing::TestParamInfo<Plan>& info) {
                             return std::string(info.param == Plan::Plain ? "Plain" : "HandEdited");
                         });

// Default Interface resets the kerf a plan was made with (4 for sheets, 6
// for bars): the plans go, Accept with them, and the person is told what was
// reset. Over hand edits the question comes at the reset, and a No keeps
// plans and settings.
class DefaultInterfaceTest : public TypingOverPlansTest, public ::testing::WithParamInterface<Job> {};

TEST_P(DefaultInterfaceTest, OverAPlanDropsItAndSaysWhatItReset)
{
    const bool sheets = GetParam() == Job::Sheets;
    if (sheets)
        sampleRun();
    else
        barRun();
    ASSERT_TRUE(f2D->btnAccept->isEnabled());
    gui::ScriptedResponder script(failOnSurprise);
    script.expectQuestion(gui::Answer::Yes, QStringLiteral("default values"));
    script.expectMessage(QStringLiteral("Reset to their defaults"));
    pickMenuItem(f2D->menuBar(), f2D->DefaultInterface1);
    script.verifyDone();
    const gui::Edit* kerf =
        sheets ? fTechnicalSettings2D->eGrosimeaTaieturii2D : fTechnicalSettings1D->eGrosimeaTaieturii1D;
    EXPECT_EQ(kerf->text().toDouble(), 0.0);
    EXPECT_EQ(g_engine->solutions_2d().count() + g_engine->solutions_1d().count(), 0);
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
    const QString said = script.asked().back().text;
    EXPECT_TRUE(said.contains(f2D->tbSetariAlg->title().remove(QLatin1Char('&')))) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(SheetsAndBars, DefaultInterfaceTest, ::testing::Values(Job::Sheets, Job::Bars),
                         [](const ::testing::TestParamInfo<Job>& info) {
                             return std::string(info.param == Job::Sheets ? "Sheets" : "Bars");
                         });

TEST_F(ResetsAndRunsTest, DefaultInterfaceOverHandEditsAsksAndANoKeepsPlansAndSettings)
{
    editPlanAndParkAPiece();
    gui::ScriptedResponder script(failOnSurprise);
    script.expectQuestion(gui::Answer::Yes, QStringLiteral("default values"));
    script.expectQuestion(gui::Answer::No, kHandEdits);
    pickMenuItem(f2D->menuBar(), f2D->DefaultInterface1);
    script.verifyDone();
    EXPECT_EQ(fTechnicalSettings2D->eGrosimeaTaieturii2D->text().toDouble(), 4.0);
    EXPECT_GT(g_engine->solutions_2d().count(), 0);
    EXPECT_TRUE(f2D->plans().editedByHand());
    EXPECT_TRUE(f2D->btnAccept->isEnabled());
}

// During a run every box is off: a click on each, while the run pumps the
// window's messages, changes nothing, and the run's plans stay offered to
// Accept (that the run's other inputs are off is seen where they are
// enumerated, beside the tests of what a run reads).
TEST_F(ResetsAndRunsTest, ClicksOnRunInputControlsDuringARunChangeNothing)
{
    demandRow(0, "700", "400", "2");
    stockRow(0, "2000", "1000", "2");
    // Every box the person can tick, those the run reads and those that
    // only lay out the grids it maps its plans back through.
    std::vector<gui::CheckBox*> boxes;
    for (gui::CheckBox* box : f2D->findChildren<gui::CheckBox*>())
        if (box->isVisible() && box->isEnabled())
            boxes.push_back(box);
    ASSERT_FALSE(boxes.empty());
    std::vector<bool> before;
    for (gui::CheckBox* box : boxes)
        before.push_back(box->isChecked());
    bool clicked = false;
    QTimer::singleShot(0, f2D, [&] {
        ASSERT_TRUE(f2D->RunInProgress);
        clicked = true;
        for (gui::CheckBox* box : boxes) {
            EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        }
    });
    gui::ScriptedResponder script(failOnSurprise);
    clickStart();
    QCoreApplication::processEvents();
    script.verifyDone();
    ASSERT_TRUE(clicked);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(boxes[i]->isChecked(), before[i]) << boxes[i]->objectName().toStdString();
    EXPECT_GT(g_engine->solutions_2d().count(), 0);
    EXPECT_TRUE(f2D->btnAccept->isEnabled());
    EXPECT_TRUE(f2D->cbAngles->isEnabled()) << "on again after the run";
}

// A cell copied and pasted onto itself over hand edits changes nothing: no
// question, plans and Accept as they were. A real change still asks.
TEST_F(ResetsAndRunsTest, CellPastedOntoItselfOverHandEditsAsksNothing)
{
    editPlanAndParkAPiece();
    f2D->pcMain->setActivePageIndex(0);
    QCoreApplication::processEvents();
    gui::DataGrid& grid = *f2D->sgParts;
    const int col = project.parts_length_col;
    const int row = grid.firstDataRow();
    ASSERT_TRUE(grid.setFocusCell(col, row));
    grid.setFocus();
    {
        gui::ScriptedResponder script(failOnSurprise);
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
        script.verifyDone();
    }
    EXPECT_TRUE(f2D->plans().editedByHand());
    EXPECT_GT(g_engine->solutions_2d().count(), 0);
    EXPECT_TRUE(f2D->btnAccept->isEnabled());
    // Another cell's text pasted there changes the value: asked, and a No
    // keeps everything.
    QGuiApplication::clipboard()->setText(QStringLiteral("650"));
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, kHandEdits);
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
        script.verifyDone();
    }
    EXPECT_EQ(grid.cellText(col, row), QStringLiteral("700"));
    EXPECT_TRUE(f2D->plans().editedByHand());
}

} // namespace
