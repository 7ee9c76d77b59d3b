// A value left open in a cell, then the person's hand on the result area
// through the window's own delivery: a press, a double click, a turn of the
// wheel, the start of a drag or a right press (which Qt follows with a
// context menu to the widget it pressed) on the plan picture, the parking strip, a
// parked piece, a result tab, a statistics grid, the bar plans or the extra
// reports. A changed value is taken (through the question over hand edits
// where there are any) and drops the plans; what went with them is freed
// once the event is over, never under it, and the window goes on to a new
// run. A refused text stays in its editor and nothing goes; an unchanged one
// changes nothing. The plan tool bar's commands whose plans went with the
// value say why they did nothing.

#include "typing_over_plans_fixture.h"
#include "ui_events.h"

#include "control/cutting_software_2d.h"
#include "dialogs/technical_settings_2d.h"
#include "mainwindow/app_forms.h"
#include "model/materials_edgebands.h"
#include "model/project_settings.h"
#include "platform/gui/dialog_responder.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace mwtest;

// Where on the result area the hand lands.
enum class Spot { PlanPicture, ParkingStrip, ParkedPiece, ResultTab, StatisticsGrid, BarPlan, ExtraReports };
enum class Gesture { Press, DoubleClick, Wheel, DragStart, RightPress };
// What the open cell holds when the hand lands: a changed value, a text the
// cell check refuses, the value the cell holds already; a changed value over
// hand edits the person keeps with No.
enum class Held { Changed, Refused, Unchanged, ChangedKeptByNo };

struct OpenCellEventRow {
    std::string name;
    Job job;
    Spot spot;
    Gesture gesture;
    Cell cell;
    Held held;
};

std::ostream& operator<<(std::ostream& out, const OpenCellEventRow& r)
{
    return out << r.name;
}

const char* spotName(Spot s)
{
    switch (s) {
    case Spot::PlanPicture: return "PlanPicture";
    case Spot::ParkingStrip: return "ParkingStrip";
    case Spot::ParkedPiece: return "ParkedPiece";
    case Spot::ResultTab: return "ResultTab";
    case Spot::StatisticsGrid: return "StatisticsGrid";
    case Spot::BarPlan: return "BarPlan";
    case Spot::ExtraReports: return "ExtraReports";
    }
    return "";
}

const char* gestureName(Gesture g)
{
    switch (g) {
    case Gesture::Press: return "Press";
    case Gesture::DoubleClick: return "DoubleClick";
    case Gesture::Wheel: return "Wheel";
    case Gesture::DragStart: return "DragStart";
    case Gesture::RightPress: return "RightPress";
    }
    return "";
}

// Every widget of the result area under every gesture, with a changed value
// in a demand cell or a stock cell by turns; then the refused, the unchanged
// and the kept values on a few of them.
std::vector<OpenCellEventRow> openCellEventRows()
{
    std::vector<OpenCellEventRow> rows;
    const std::vector<std::pair<Job, Spot>> spots = {
        {Job::Sheets, Spot::PlanPicture},  {Job::Sheets, Spot::ParkingStrip},   {Job::Sheets, Spot::ParkedPiece},
        {Job::Sheets, Spot::ResultTab},    {Job::Sheets, Spot::StatisticsGrid}, {Job::Sheets, Spot::ExtraReports},
        {Job::Bars, Spot::BarPlan},        {Job::Bars, Spot::ResultTab},        {Job::Bars, Spot::StatisticsGrid}};
    bool demand = true;
    for (const auto& [job, spot] : spots) {
        for (Gesture g : {Gesture::Press, Gesture::DoubleClick, Gesture::Wheel, Gesture::DragStart}) {
            rows.push_back({std::string(job == Job::Sheets ? "Sheets_" : "Bars_") + spotName(spot) + "_" +
                                gestureName(g) + (demand ? "_Demand" : "_Stock"),
                            job, spot, g, demand ? Cell::DemandQuantity : Cell::StockQuantity, Held::Changed});
            demand = !demand;
        }
    }
    // A right press on what goes with the plans: its context menu comes
    // after the press that took the value, to the widget the press found.
    for (Spot spot : {Spot::PlanPicture, Spot::ParkingStrip, Spot::ParkedPiece}) {
        rows.push_back({std::string("Sheets_") + spotName(spot) + "_RightPress" + (demand ? "_Demand" : "_Stock"),
                        Job::Sheets, spot, Gesture::RightPress, demand ? Cell::DemandQuantity : Cell::StockQuantity,
                        Held::Changed});
        demand = !demand;
    }
    rows.push_back({"Refused_Sheets_PlanPicture_Press", Job::Sheets, Spot::PlanPicture, Gesture::Press,
                    Cell::DemandQuantity, Held::Refused});
    rows.push_back({"Refused_Sheets_ParkedPiece_DragStart", Job::Sheets, Spot::ParkedPiece, Gesture::DragStart,
                    Cell::StockQuantity, Held::Refused});
    rows.push_back({"Refused_Bars_BarPlan_Wheel", Job::Bars, Spot::BarPlan, Gesture::Wheel, Cell::StockQuantity,
                    Held::Refused});
    rows.push_back({"Unchanged_Sheets_PlanPicture_Press", Job::Sheets, Spot::PlanPicture, Gesture::Press,
                    Cell::StockQuantity, Held::Unchanged});
    rows.push_back({"Unchanged_Sheets_StatisticsGrid_DoubleClick", Job::Sheets, Spot::StatisticsGrid,
                    Gesture::DoubleClick, Cell::DemandQuantity, Held::Unchanged});
    rows.push_back({"Unchanged_Bars_BarPlan_DragStart", Job::Bars, Spot::BarPlan, Gesture::DragStart,
                    Cell::DemandQuantity, Held::Unchanged});
    rows.push_back({"KeptByNo_Sheets_ParkedPiece_Press", Job::Sheets, Spot::ParkedPiece, Gesture::Press,
                    Cell::DemandQuantity, Held::ChangedKeptByNo});
    return rows;
}

const QString kOpenCellHandEdits = QStringLiteral("changed by hand");
const QString kOpenCellPlansFromOtherValues = QStringLiteral("made from other values than the grids now show");

// Accept's word over such a value says that nothing left the stock; the plan
// tool bar, which takes nothing from it, has a word without that.
bool saidNothingLeftTheStock(const gui::ScriptedResponder& script)
{
    for (const gui::Request& asked : script.asked())
        if (asked.text.contains(QStringLiteral("nothing was taken from the stock")))
            return true;
    return false;
}

class OpenCellEventsTest : public TypingOverPlansTest {
protected:
    void SetUp() override
    {
        TypingOverPlansTest::SetUp();
        // The data and the plans side by side, as a person has them to go
        // from a cell to a plan.
        if (f2D->cbTwoPanels->isChecked())
            f2D->cbTwoPanels->click();
        QCoreApplication::processEvents();
    }

    // Sheets with an edge band on a piece, so the extra reports show too.
    void sheetRunWithExtraReports()
    {
        f2D->cbCant->setChecked(true);
        edgeband_as_number abs;
        abs.name = my_w_string("ABS");
        abs.price = 0.5;
        project.edge_band_catalog.add(abs);
        fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("4"));
        demandRow(0, "700", "400", "2");
        f2D->sgParts->setCellText(project.parts_band_top_col, f2D->sgParts->firstDataRow(), QStringLiteral("ABS"));
        stockRow(0, "2000", "1000", "2");
        run();
        ASSERT_GE(f2D->PageC->indexOf(f2D->tsExtra), 0);
    }

    void makePlans(const OpenCellEventRow& r)
    {
        if (r.spot == Spot::ParkedPiece)
            editPlanAndParkAPiece();
        else if (r.spot == Spot::ExtraReports)
            sheetRunWithExtraReports();
        else if (r.job == Job::Sheets)
            sampleRun();
        else
            barRun();
    }

    void showResultTab(QWidget* page)
    {
        ASSERT_GE(f2D->PageC->indexOf(page), 0);
        f2D->PageC->setCurrentIndex(f2D->PageC->indexOf(page));
        QCoreApplication::processEvents();
    }

    // The widget the hand lands on and the point of it, its tab shown first.
    QWidget* spotWidget(const OpenCellEventRow& r, QPoint& at)
    {
        QWidget* w = nullptr;
        switch (r.spot) {
        case Spot::PlanPicture: w = f2D->PlanImage; break;
        case Spot::ParkingStrip: w = f2D->ParkingPanel; break;
        case Spot::ParkedPiece:
            w = f2D->parkedLabels().isEmpty() ? nullptr : f2D->parkedLabels().front();
            at = QPoint(3, 3);
            return w;
        case Spot::ResultTab: {
            // The first sheet's tab, or the bar plans' tab.
            const int tab = r.job == Job::Sheets ? 0 : f2D->PageC->indexOf(f2D->tsGraphic);
            at = f2D->PageC->tabBar()->tabRect(tab).center();
            return f2D->PageC->tabBar();
        }
        case Spot::StatisticsGrid: {
            gui::PageControl* pages = r.job == Job::Sheets ? f2D->pcStatistics2D : f2D->pcStatistics1D;
            showResultTab(r.job == Job::Sheets ? f2D->ts2D : f2D->ts1D);
            pages->setCurrentWidget(r.job == Job::Sheets ? f2D->tsDiagram : f2D->tsUtilizedParts1D);
            w = (r.job == Job::Sheets ? f2D->pgDiagram : f2D->pgUtilizedParts1D)->viewport();
            break;
        }
        case Spot::BarPlan:
            showResultTab(f2D->tsGraphic);
            w = f2D->pgGraphic->viewport();
            break;
        case Spot::ExtraReports:
            showResultTab(f2D->tsExtra);
            w = f2D->pgCant->viewport();
            break;
        }
        QCoreApplication::processEvents();
        if (w)
            at = QPoint(w->width() / 3, w->height() / 3);
        return w;
    }

    static void land(Gesture g, QWidget* w, QPoint at)
    {
        switch (g) {
        case Gesture::Press: pressThroughWindow(w, at); break;
        case Gesture::DoubleClick: doubleClickThroughWindow(w, at); break;
        case Gesture::Wheel: wheelThroughWindow(w, at); break;
        case Gesture::DragStart: dragStartThroughWindow(w, at); break;
        case Gesture::RightPress: pressThroughWindow(w, at, Qt::RightButton); break;
        }
        QCoreApplication::processEvents();
    }

    int planCount() const { return g_engine->solutions_2d().count() + g_engine->solutions_1d().count(); }
};

class OpenCellEventTableTest : public OpenCellEventsTest,
                               public ::testing::WithParamInterface<OpenCellEventRow> {};

TEST_P(OpenCellEventTableTest, TakesOrKeepsTheValueAndFreesNothingUnderTheEvent)
{
    const OpenCellEventRow& r = GetParam();
    makePlans(r);
    const int plansBefore = planCount();
    ASSERT_GT(plansBefore, 0);
    QPoint at;
    const QPointer<QWidget> target = spotWidget(r, at);
    ASSERT_TRUE(target && target->isVisible()) << "nothing to land on";
    // Where the plan area lives: what goes with the plans.
    const QPointer<QWidget> planArea = f2D->PlanPanel.data();
    const bool planAreaShown = planArea && planArea->isVisible();

    gui::DataGrid& grid = gridOf(r.cell);
    const int col = colOf(r.cell);
    const int row = grid.firstDataRow();
    const QString before = grid.cellText(col, row);
    const QString text = r.held == Held::Refused     ? QStringLiteral("9x")
                         : r.held == Held::Unchanged ? before
                                                     : QStringLiteral("7");
    ASSERT_NE(before, QStringLiteral("7"));
    typeLeftOpen(grid, col, text);
    // The hand lands where the widget is seen, beside the open cell.
    QWidget* top = f2D;
    QWidget* there = top->childAt(target->mapTo(top, at));
    ASSERT_TRUE(there == target || target->isAncestorOf(there))
        << "the point is on " << (there ? there->metaObject()->className() : "nothing");

    {
        gui::ScriptedResponder script(failOnSurprise);
        if (r.held == Held::Refused)
            script.expectMessage();
        else if (r.held != Held::Unchanged && f2D->plans().editedByHand())
            script.expectQuestion(r.held == Held::ChangedKeptByNo ? gui::Answer::No : gui::Answer::Yes,
                                  kOpenCellHandEdits);
        land(r.gesture, target, at);
        script.verifyDone();
    }

    if (r.held == Held::Refused || r.held == Held::ChangedKeptByNo) {
        // The text waits in its editor; the plans and what shows them stay.
        EXPECT_TRUE(grid.isEditing());
        EXPECT_EQ(grid.editorText(), text);
        EXPECT_EQ(grid.cellText(col, row), before);
        EXPECT_EQ(planCount(), plansBefore);
        EXPECT_TRUE(target && target->isVisible());
        QTest::keyClick(keyTarget(grid), Qt::Key_Escape);
        EXPECT_FALSE(grid.isEditing());
        return;
    }
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.cellText(col, row), text);
    if (r.held == Held::Unchanged) {
        EXPECT_EQ(planCount(), plansBefore);
        EXPECT_TRUE(target && target->isVisible());
        EXPECT_EQ(planArea.data(), f2D->PlanPanel.data());
        return;
    }
    // The plans went with the value, and the pages that showed them.
    EXPECT_EQ(planCount(), 0);
    EXPECT_EQ(f2D->PageC->count(), 0);
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
    EXPECT_FALSE(f2D->PlanPanel);
    EXPECT_FALSE(f2D->PlanImage);
    EXPECT_FALSE(f2D->ParkingPanel);
    EXPECT_TRUE(f2D->parkedLabels().isEmpty());
    // The sheet pages with their plan area are freed now that the event is
    // over; the statistics and report pages are kept for the next results.
    if (planAreaShown) {
        EXPECT_FALSE(planArea) << "the plan area outlived the event";
    }
    const bool sheetPart = r.spot == Spot::PlanPicture || r.spot == Spot::ParkingStrip || r.spot == Spot::ParkedPiece;
    EXPECT_EQ(target.isNull(), sheetPart);

    // The window goes on: a new run shows new plans on a new plan area.
    {
        gui::ScriptedResponder script(failOnSurprise);
        clickStart();
        QCoreApplication::processEvents();
        script.verifyDone();
    }
    EXPECT_GT(planCount(), 0);
    if (r.job == Job::Sheets) {
        ASSERT_TRUE(f2D->PlanImage);
        EXPECT_TRUE(f2D->PlanImage->isVisible());
        EXPECT_FALSE(f2D->PlanImage->picture().isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWidgetAndGesture, OpenCellEventTableTest, ::testing::ValuesIn(openCellEventRows()),
                         [](const ::testing::TestParamInfo<OpenCellEventRow>& info) { return info.param.name; });

// Each command of the plan tool bar pressed over a changed value left open:
// the value is taken and the plans go, and the command, off now, says why it
// did nothing, as Accept does. The zoom box is pressed on its text and on its
// arrow, a part of its own.
enum class PlanCommand { SaveImage, Print, Dxf, Mirror, Pieces, ZoomText, ZoomArrow };

struct PlanCommandRow {
    const char* name;
    Job job;
    PlanCommand command;
    Cell cell;
};

std::ostream& operator<<(std::ostream& out, const PlanCommandRow& r)
{
    return out << r.name;
}

class PlanCommandOverOpenCellTest : public OpenCellEventsTest,
                                    public ::testing::WithParamInterface<PlanCommandRow> {};

TEST_P(PlanCommandOverOpenCellTest, SaysThePlansWentWithTheValue)
{
    const PlanCommandRow& r = GetParam();
    if (r.job == Job::Sheets)
        sampleRun();
    else
        barRun();
    QWidget* command = nullptr;
    std::optional<QPoint> at;
    switch (r.command) {
    case PlanCommand::SaveImage: command = f2D->tbSaveDiagrams; break;
    case PlanCommand::Print: command = f2D->tbPrintDiagrams; break;
    case PlanCommand::Dxf: command = f2D->tbDXF; break;
    case PlanCommand::Mirror: command = f2D->tbMirror; break;
    case PlanCommand::Pieces: command = f2D->tbPieces; break;
    case PlanCommand::ZoomText: command = f2D->cbScale; at = QPoint(6, f2D->cbScale->height() / 2); break;
    case PlanCommand::ZoomArrow:
        command = f2D->cbScale;
        at = QPoint(f2D->cbScale->width() - 6, f2D->cbScale->height() / 2);
        break;
    }
    ASSERT_TRUE(command->isVisible() && command->isEnabled());
    gui::DataGrid& grid = gridOf(r.cell);
    typeLeftOpen(grid, colOf(r.cell), QStringLiteral("7"));

    gui::ScriptedResponder script(failOnSurprise);
    script.expectMessage(kOpenCellPlansFromOtherValues);
    pressThroughWindow(command, at);
    QCoreApplication::processEvents();
    script.verifyDone();
    EXPECT_FALSE(saidNothingLeftTheStock(script));
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.cellText(colOf(r.cell), grid.firstDataRow()), QStringLiteral("7"));
    EXPECT_EQ(planCount(), 0);
    EXPECT_FALSE(command->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    EachCommand, PlanCommandOverOpenCellTest,
    ::testing::Values(PlanCommandRow{"SaveImage_Sheets", Job::Sheets, PlanCommand::SaveImage, Cell::DemandQuantity},
                      PlanCommandRow{"SaveImage_Bars", Job::Bars, PlanCommand::SaveImage, Cell::StockQuantity},
                      PlanCommandRow{"Print_Sheets", Job::Sheets, PlanCommand::Print, Cell::StockQuantity},
                      PlanCommandRow{"Print_Bars", Job::Bars, PlanCommand::Print, Cell::DemandQuantity},
                      PlanCommandRow{"Dxf_Sheets", Job::Sheets, PlanCommand::Dxf, Cell::DemandQuantity},
                      PlanCommandRow{"Mirror_Sheets", Job::Sheets, PlanCommand::Mirror, Cell::StockQuantity},
                      PlanCommandRow{"Pieces_Sheets", Job::Sheets, PlanCommand::Pieces, Cell::DemandQuantity},
                      PlanCommandRow{"ZoomText_Sheets", Job::Sheets, PlanCommand::ZoomText, Cell::StockQuantity},
                      PlanCommandRow{"ZoomArrow_Sheets", Job::Sheets, PlanCommand::ZoomArrow, Cell::DemandQuantity}),
    [](const ::testing::TestParamInfo<PlanCommandRow>& info) { return std::string(info.param.name); });

// The program's own message boxes, as a person meets them: each one, once
// its own loop runs, first lets `whileUp` happen (the hand that pressed lets
// go while the box is up, and the box, modal, takes that release), then is
// answered with Return.
class BoxesAnsweredWhileUp : public QObject {
public:
    explicit BoxesAnsweredWhileUp(std::function<void()> whileUp)
        : m_whileUp(std::move(whileUp))
        , m_previous(gui::Interaction::setResponder(&m_dialogs))
    {
        qApp->installEventFilter(this);
    }
    ~BoxesAnsweredWhileUp() override
    {
        qApp->removeEventFilter(this);
        gui::Interaction::setResponder(m_previous);
    }
    BoxesAnsweredWhileUp(const BoxesAnsweredWhileUp&) = delete;
    BoxesAnsweredWhileUp& operator=(const BoxesAnsweredWhileUp&) = delete;

    const QStringList& shown() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(watched) : nullptr;
        if (box) {
            m_shown.push_back(box->text());
            QTimer::singleShot(0, box, [this, target = QPointer<QMessageBox>(box)] {
                if (m_whileUp)
                    std::exchange(m_whileUp, {})();
                if (!target)
                    return;
                QWidget* keys = QApplication::focusWidget();
                QTest::keyClick(keys && target->isAncestorOf(keys) ? keys : target.data(), Qt::Key_Return);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_whileUp;
    gui::DialogResponder m_dialogs;
    gui::Responder* m_previous;
    QStringList m_shown;
};

// 2 panels is never off: pressed over a changed value left open, it still
// changes the arrangement, and says that taking the value dropped the plans,
// as the other commands of the bar do. Its word, like theirs, is not
// Accept's: nothing of the stock is in question. The press and the release
// come apart, as a hand gives them, with the program's own box: a box up
// between them takes the release, and the box would turn nothing.
class TwoPanelsOverOpenCellTest : public OpenCellEventsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoPanelsOverOpenCellTest, SwitchesAndSaysThePlansWentWithTheValue)
{
    const bool tabs = GetParam();
    sampleRun();
    if (tabs) {
        f2D->cbTwoPanels->click();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(f2D->cbTwoPanels->isChecked(), tabs);
    typeLeftOpen(*f2D->sgParts, project.parts_quantity_col, QStringLiteral("7"));
    ASSERT_TRUE(f2D->cbTwoPanels->isVisible());

    QWindow* window = f2D->windowHandle();
    const QPoint at = f2D->cbTwoPanels->mapTo(f2D, f2D->cbTwoPanels->rect().center());
    bool released = false;
    auto letGo = [&] {
        if (!std::exchange(released, true))
            QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    };
    {
        BoxesAnsweredWhileUp boxes(letGo);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        // A box the press brings shows now, and the hand lets go under it.
        QCoreApplication::processEvents();
        letGo();
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.shown().size(), 1) << boxes.shown().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(boxes.shown().front().contains(kOpenCellPlansFromOtherValues));
        EXPECT_FALSE(boxes.shown().front().contains(QStringLiteral("nothing was taken from the stock")));
    }
    EXPECT_EQ(f2D->sgParts->cellText(project.parts_quantity_col, f2D->sgParts->firstDataRow()), QStringLiteral("7"));
    EXPECT_EQ(planCount(), 0);
    EXPECT_EQ(f2D->cbTwoPanels->isChecked(), !tabs);
    // Switched, not only ticked: the data and the plans are where the box
    // says.
    EXPECT_EQ(f2D->pcMain->isVisible(), !tabs);
    EXPECT_EQ(f2D->pBasic->isVisible(), tabs);
}

INSTANTIATE_TEST_SUITE_P(BothArrangements, TwoPanelsOverOpenCellTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "FromTabs" : "FromSideBySide");
                         });

} // namespace
