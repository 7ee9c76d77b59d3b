// The plan edited with the mouse in the real window after real runs: pieces
// dragged, turned, dropped and parked beside the plan and brought back, the
// popup's commands on cuts, pieces and wastes, and the refusals. After every
// edit the edited layout keeps the cutting rules, the shown plan keeps them
// at the sheet's own size and trims, and its statistics are the plan's.

#include "control/cutting_software_2d.h"
#include "dialogs/piesa_comanda.h"
#include "dialogs/setari_interfata.h"
#include "dialogs/technical_settings_2d.h"
#include "engine2d/tests/guillotine_layout_check.h"
#include "layouteditor/manual_arrange.h"
#include "layouteditor/plan_transfer.h"
#include "layouteditor/tests/editor_fixture.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/stock_grid_records.h"
#include "model/fractional_text.h"
#include "model/solution2d.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/form.h"
#include "program_fixture.h"
#include "results/plan_area.h"
#include "results/plan_mapping.h"
#include "results/plan_overlays.h"
#include "results/statistics_grids.h"

#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <map>
#include <random>
#include <sstream>

namespace {

using mwtest::StartedProgramTest;
using mwtest::type;

double D(const fractional_double& f)
{
    return FractionToDouble(f);
}

enum class Engine { Guillotine = 0, Free = 1, NStage = 2 };

// Everything of a plan an edit may change, as text.
std::string dump(const Solution2D& s)
{
    std::ostringstream out;
    auto f = [](const fractional_double& v) {
        const std::u16string t = FormatFraction(v);
        return std::string(t.begin(), t.end());
    };
    for (int i = 0; i < s.num_pieces; ++i) {
        const TFractionalPiece2D& p = s.pieces[i];
        out << "p(" << f(p.top_x) << "," << f(p.top_y) << "," << f(p.bottom_x) << "," << f(p.bottom_y) << " r"
            << int(p.rotated) << " m" << int(p.manually_rotated) << " row" << p.source_row << ")";
    }
    for (int i = 0; i < s.num_cuts; ++i) {
        const TFractionalCut& c = s.cuts[i];
        out << "c(" << f(c.top_x) << "," << f(c.top_y) << "," << f(c.bottom_x) << "," << f(c.bottom_y) << " t"
            << f(c.thickness) << ")";
    }
    for (int i = 0; i < s.num_wastes; ++i) {
        const TFractionalWaste& w = s.wastes[i];
        out << "w(" << f(w.top_x) << "," << f(w.top_y) << "," << f(w.bottom_x) << "," << f(w.bottom_y) << ")";
    }
    out << " area " << f(s.area_covered) << " garbage " << f(s.garbage_waste) << " cuts " << f(s.cut_length);
    return out.str();
}

class PlanMouseTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        f2D->resize(1200, 800);
        QCoreApplication::processEvents();
        ResetGridToOneRow(*f2D->sgParts);
        ResetStockGridToOneRow(*f2D->sgStock, project);
    }
    void TearDown() override
    {
        if (f2D && f2D->pmImage)
            f2D->pmImage->close();
        gui::ScriptedResponder script;
        f2D->DemandChanged = false;
        closeAndStop();
        StartedProgramTest::TearDown();
    }

    void demandRow(int n, const QString& length, const QString& width, const QString& quantity,
                   const QString& material = QStringLiteral("mdf"))
    {
        mwtest::typeDemandRow(f2D->sgParts->firstDataRow() + n, length, width, quantity, material);
    }
    void stockRow(int n, const QString& length, const QString& width, const QString& quantity,
                  const QString& material = QStringLiteral("mdf"))
    {
        mwtest::typeStockRow(f2D->sgStock->firstDataRow() + n, length, width, quantity, material);
    }
    void run(Engine engine = Engine::Guillotine)
    {
        fTechnicalSettings2D->rbGuillotine->setChecked(engine == Engine::Guillotine);
        fTechnicalSettings2D->rbNonGuillotine->setChecked(engine == Engine::Free);
        fTechnicalSettings2D->rb2Stages->setChecked(engine == Engine::NStage);
        gui::ScriptedResponder script;
        f2D->btnStartClick();
        QCoreApplication::processEvents();
        script.verifyDone();
        ASSERT_GT(g_engine->solutions_2d.count, 0);
        ASSERT_EQ(g_engine->parameters->which_optimization_engine, static_cast<int>(engine));
        m_engine = engine;
        m_total = totalPieces();
    }

    Solution2D& plan() const { return *f2D->activeSheetPlan(); }
    results::PlanView view() const
    {
        results::PlanView v;
        v.margin = f2D->PlanMargin;
        v.zoom = f2D->PlanZoom;
        v.offsetX = f2D->PlanOffsetX;
        v.offsetY = f2D->PlanOffsetY;
        v.mirror = f2D->tbMirror->isDown();
        v.sheetWidth = D(plan().width);
        return v;
    }
    // The pixel of a sheet point on the plan picture.
    QPoint at(double x, double y) const { return QPoint(view().toPixelX(x), view().toPixelY(y)); }
    QPoint middleOf(const TFractionalPiece2D& p) const
    {
        return at((D(p.top_x) + D(p.bottom_x)) / 2, (D(p.top_y) + D(p.bottom_y)) / 2);
    }

    // The person's hand on the plan picture.
    PlanImageControl* image() const { return f2D->PlanImage; }
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(image(), b, {}, p); }
    void moveTo(QPoint p) { QTest::mouseMove(image(), p); }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(image(), b, {}, p); }
    // A move with no button held, straight to the picture.
    void hover(QPoint p)
    {
        QMouseEvent e(QEvent::MouseMove, p, image()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(image(), &e);
    }
    void drag(QPoint from, QPoint to)
    {
        press(from);
        moveTo((from + to) / 2);
        moveTo(to);
        release(to);
        QCoreApplication::processEvents();
    }
    void rightClick(QPoint p)
    {
        press(p, Qt::RightButton);
        release(p, Qt::RightButton);
        QCoreApplication::processEvents();
    }
    bool popupOpen() const { return f2D->pmImage && f2D->pmImage->isVisible(); }
    // Picks the command item of the open popup with the mouse.
    void chooseCommand()
    {
        QMenu* menu = f2D->pmImage;
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(f2D->miImage).center());
        QCoreApplication::processEvents();
        EXPECT_FALSE(menu->isVisible());
    }

    int totalPieces() const
    {
        int n = 0;
        for (int i = 0; i < g_engine->solutions_2d.count; ++i)
            n += static_cast<const Solution2D*>(g_engine->solutions_2d.GetAt(i))->num_pieces *
                 static_cast<const Solution2D*>(g_engine->solutions_2d.GetAt(i))->quantity;
        for (QLabel* l : f2D->parkedLabels())
            n += l ? 1 : 0;
        return n;
    }

    // What breaks the cutting rules or the statistics after an edit; empty
    // when nothing does.
    std::string broken() const
    {
        std::ostringstream out;
        const Solution2D& s = plan();
        // The edited layout, by the layout editor's own checker.
        out << layouteditor::test::checkPlan(*f2D->LayoutEditor);
        // The shown plan at the sheet's size with its four trims and holes.
        const double k = f2D->SheetScale;
        TCut2DXManualArrange scratch;
        scratch.SetNumberOfPieces(s.num_pieces);
        for (int i = 0; i < s.num_pieces; ++i) {
            const TFractionalPiece2D& p = s.pieces[i];
            scratch.SetPiece(i, ToEditorUnits(p.top_x, k), ToEditorUnits(p.top_y, k), ToEditorUnits(p.bottom_x, k),
                             ToEditorUnits(p.bottom_y, k), p.rotated, p.source_row);
        }
        scratch.SetNumberOfWastes(s.num_wastes);
        for (int i = 0; i < s.num_wastes; ++i) {
            const TFractionalWaste& w = s.wastes[i];
            scratch.SetWaste(i, ToEditorUnits(w.top_x, k), ToEditorUnits(w.top_y, k), ToEditorUnits(w.bottom_x, k),
                             ToEditorUnits(w.bottom_y, k));
        }
        scratch.SetNumberOfCuts(s.num_cuts);
        for (int i = 0; i < s.num_cuts; ++i) {
            const TFractionalCut& c = s.cuts[i];
            scratch.SetCut(i, ToEditorUnits(c.top_x, k), ToEditorUnits(c.top_y, k), ToEditorUnits(c.bottom_x, k),
                           ToEditorUnits(c.bottom_y, k), ToEditorUnits(c.thickness, k));
        }
        engine2d::test::SheetRules rules;
        rules.width = ToEditorUnits(s.length, k);
        rules.height = ToEditorUnits(s.width, k);
        rules.blade = ToEditorUnits(g_engine->parameters->cutter_thickness_2d, k);
        rules.topTrim = ToEditorUnits(s.trim.top_thick, k);
        rules.leftTrim = ToEditorUnits(s.trim.left_thick, k);
        rules.bottomTrim = ToEditorUnits(s.trim.bottom_thick, k);
        rules.rightTrim = ToEditorUnits(s.trim.right_thick, k);
        out << engine2d::test::checkSheetLayout(*scratch.layout, rules);

        // The editor holds what the plan shows.
        int32_t n = -1;
        f2D->LayoutEditor->GetNumberOfPieces(n);
        if (n != s.num_pieces)
            out << "editor holds " << n << " pieces, the plan " << s.num_pieces << "; ";

        // The plan's own statistics and the grids and status bar showing them.
        double area = 0.0, cutLength = 0.0;
        for (int i = 0; i < s.num_pieces; ++i)
            area += D(s.pieces[i].length) * D(s.pieces[i].width);
        for (int i = 0; i < s.num_cuts; ++i)
            cutLength += D(s.cuts[i].bottom_x) - D(s.cuts[i].top_x) + D(s.cuts[i].bottom_y) - D(s.cuts[i].top_y);
        if (std::fabs(area - D(s.area_covered)) > 1e-6)
            out << "covered area " << D(s.area_covered) << " but the pieces make " << area << "; ";
        if (std::fabs(cutLength - D(s.cut_length)) > 1e-6)
            out << "cut length " << D(s.cut_length) << " but the cuts make " << cutLength << "; ";
        const int tab = f2D->PageC->currentIndex();
        gui::DataGrid& sheets = *f2D->pgDiagram;
        const int row = sheets.fixedRows() + tab;
        if (sheets.cellText(4, row) != QString::fromStdU16String(SheetPartsText(s)))
            out << "the sheet list shows other parts; ";
        if (sheets.cellText(5, row) != QString::fromStdU16String(SheetWastesText(s)))
            out << "the sheet list shows other wastes; ";
        const QString utilization =
            QStringLiteral("Utilization:") +
            gui::formatCellReal(results::CoveredPercent(D(s.area_covered), D(s.length), D(s.width))) +
            QStringLiteral(" %");
        if (f2D->StatusBar1->panelText(0) != utilization)
            out << "status bar shows " << f2D->StatusBar1->panelText(0).toStdString() << "; ";
        // Every piece once: on a sheet or parked.
        if (totalPieces() != m_total)
            out << totalPieces() << " pieces where the run placed " << m_total << "; ";
        std::string found = out.str();
        if (m_engine == Engine::Free) {
            // Free plans need not come apart by edge-to-edge cuts.
            const std::string notGuillotine = "pieces cannot be cut apart by guillotine cuts; ";
            for (size_t at = found.find(notGuillotine); at != std::string::npos; at = found.find(notGuillotine))
                found.erase(at, notGuillotine.size());
        }
        return found;
    }

    // Two 700 x 400 and three 300 x 200 pieces on a 2000 x 1000 sheet with a
    // kerf of 4, optionally with trims of 10 on every edge. The guillotine
    // engine leaves the pieces along the top and a large waste below.
    void sampleRun(Engine engine = Engine::Guillotine, bool trims = false)
    {
        fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("4"));
        demandRow(0, "700", "400", "2");
        demandRow(1, "300", "200", "3");
        stockRow(0, "2000", "1000", "2");
        if (trims) {
            f2D->cbTrim->setChecked(true);
            for (int c : {project.stock_trim_top_col, project.stock_trim_left_col, project.stock_trim_bottom_col,
                          project.stock_trim_right_col})
                type(*f2D->sgStock, c, f2D->sgStock->firstDataRow(), QStringLiteral("10"));
        }
        run(engine);
    }
    int demandRowOf(int n) const { return f2D->sgParts->firstDataRow() + n; }
    // The first piece of the plan cut for a demand row, -1 when none.
    int pieceOfRow(int n) const
    {
        for (int i = 0; i < plan().num_pieces; ++i)
            if (plan().pieces[i].source_row == demandRowOf(n))
                return i;
        return -1;
    }
    // The waste with the largest area.
    int largestWaste() const
    {
        int best = -1;
        double area = -1.0;
        for (int i = 0; i < plan().num_wastes; ++i) {
            const TFractionalWaste& w = plan().wastes[i];
            const double a = (D(w.bottom_x) - D(w.top_x)) * (D(w.bottom_y) - D(w.top_y));
            if (a > area) {
                area = a;
                best = i;
            }
        }
        return best;
    }
    // The pixel that moves a piece grabbed at its middle so that its corner
    // comes to the sheet point (x, y).
    QPoint dropFor(const TFractionalPiece2D& p, double x, double y) const
    {
        return at(x + (D(p.bottom_x) - D(p.top_x)) / 2, y + (D(p.bottom_y) - D(p.top_y)) / 2);
    }
    QPoint parkingPoint(int y = 40) const { return QPoint(image()->width() + 20, y); }
    QPoint onLabel(QLabel* label, QPoint imagePoint) const
    {
        QWidget* top = image()->window();
        return label->mapFrom(top, image()->mapTo(top, imagePoint));
    }
    // Carries a parked label with the left button so that its corner (held
    // 3 pixels inside) comes to the picture point.
    void dragLabel(QLabel* label, QPoint imagePoint)
    {
        const QPoint grab(3, 3);
        QTest::mousePress(label, Qt::LeftButton, {}, grab);
        const QPoint to = onLabel(label, imagePoint + grab);
        QTest::mouseMove(label, (grab + to) / 2);
        QTest::mouseMove(label, to);
        QTest::mouseRelease(label, Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
    }

    Engine m_engine = Engine::Guillotine;
    int m_total = 0;
};

TEST_F(PlanMouseTest, APieceParkedBesideThePlanAndDroppedBackIntoAWaste)
{
    sampleRun();
    ASSERT_EQ(broken(), "");
    const int k = pieceOfRow(0);
    ASSERT_GE(k, 0);
    const int piecesBefore = plan().num_pieces;
    const QString quantityBefore = f2D->sgParts->cellText(project.parts_quantity_col, demandRowOf(0));

    // Over the parking area the ghost gives way to a label with the sizes.
    press(middleOf(plan().pieces[k]));
    moveTo(parkingPoint());
    ASSERT_TRUE(f2D->FloatingLabel);
    EXPECT_FALSE(f2D->m_ghostShown);
    release(parkingPoint());
    QCoreApplication::processEvents();
    EXPECT_EQ(plan().num_pieces, piecesBefore - 1);
    EXPECT_EQ(f2D->DraggedPiece, nullptr);
    EXPECT_FALSE(f2D->FloatingLabel);
    ASSERT_EQ(f2D->parkedLabels().size(), 1);
    QLabel* parked = f2D->parkedLabels().front();
    const QString caption = parked->text();
    EXPECT_TRUE(caption == QStringLiteral("700x\n400") || caption == QStringLiteral("400x\n700")) << caption.toStdString();
    EXPECT_EQ(broken(), "");

    // A label carried within the panel goes home.
    const QPoint home = parked->pos();
    QTest::mousePress(parked, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(parked, QPoint(8, 20));
    QTest::mouseRelease(parked, Qt::LeftButton, {}, QPoint(8, 20));
    EXPECT_EQ(parked->pos(), home);
    ASSERT_EQ(f2D->parkedLabels().size(), 1);

    // Dropped with its corner inside the large waste, it is cut there again.
    const TFractionalWaste w = plan().wastes[largestWaste()];
    dragLabel(parked, at(D(w.top_x) + 60, D(w.top_y) + 60));
    EXPECT_EQ(plan().num_pieces, piecesBefore);
    EXPECT_TRUE(f2D->parkedLabels().isEmpty());
    EXPECT_EQ(f2D->DraggedPiece, nullptr);
    EXPECT_EQ(broken(), "");
    const int back = plan().num_pieces - 1;
    EXPECT_EQ(plan().pieces[back].source_row, demandRowOf(0));
    EXPECT_GE(D(plan().pieces[back].top_y), D(w.top_y));
    // Parking and placing leave the demand alone.
    EXPECT_EQ(f2D->sgParts->cellText(project.parts_quantity_col, demandRowOf(0)), quantityBefore);

    // Parked again, with a cut highlighted under the pointer; for a look by
    // a person: SAWRILL_PLAN_MOUSE_PNG=/tmp/mouse.png.
    drag(middleOf(plan().pieces[pieceOfRow(1)]), parkingPoint(120));
    ASSERT_EQ(f2D->parkedLabels().size(), 1);
    const TFractionalCut& c = plan().cuts[0];
    hover(at((D(c.top_x) + D(c.bottom_x)) / 2 + 7, (D(c.top_y) + D(c.bottom_y)) / 2));
    if (const char* png = std::getenv("SAWRILL_PLAN_MOUSE_PNG"))
        f2D->grab().save(QString::fromLocal8Bit(png));
    // A change of the data clears the results and frees the parked piece.
    type(*f2D->sgParts, project.parts_quantity_col, demandRowOf(0), QStringLiteral("1"));
    EXPECT_EQ(f2D->PageC->count(), 0);
    EXPECT_FALSE(f2D->ParkingPanel);
}

TEST_F(PlanMouseTest, ADropTurnedWithTheRightButtonAndADropOnAnotherPiece)
{
    sampleRun();
    const int k = pieceOfRow(1);
    ASSERT_GE(k, 0);
    const TFractionalPiece2D piece = plan().pieces[k];
    const double along = D(piece.bottom_x) - D(piece.top_x);
    const double across = D(piece.bottom_y) - D(piece.top_y);

    // Onto another piece: refused, the plan exactly as it was.
    const int other = pieceOfRow(0);
    const std::string before = dump(plan());
    drag(middleOf(piece), middleOf(plan().pieces[other]));
    EXPECT_EQ(dump(plan()), before);
    EXPECT_EQ(f2D->DraggedPiece, nullptr);
    EXPECT_FALSE(f2D->m_ghostShown);
    EXPECT_EQ(broken(), "");

    // Turned on the way into the large waste.
    const TFractionalWaste w = plan().wastes[largestWaste()];
    const QPoint from = middleOf(plan().pieces[k]);
    press(from);
    moveTo(from + QPoint(5, 5));
    press(from + QPoint(5, 5), Qt::RightButton);
    release(from + QPoint(5, 5), Qt::RightButton); // the right button ends no drag
    ASSERT_NE(f2D->DraggedPiece, nullptr);
    EXPECT_EQ(f2D->DraggedPiece->manually_rotated, 1);
    EXPECT_FALSE(popupOpen());
    const QPoint to = dropFor(piece, D(w.top_x) + 50, D(w.top_y) + 50);
    moveTo(to);
    release(to);
    QCoreApplication::processEvents();
    EXPECT_EQ(broken(), "");
    int moved = -1;
    for (int i = 0; i < plan().num_pieces; ++i)
        if (D(plan().pieces[i].top_y) >= D(w.top_y) && plan().pieces[i].source_row == demandRowOf(1))
            moved = i;
    ASSERT_GE(moved, 0) << dump(plan());
    EXPECT_DOUBLE_EQ(D(plan().pieces[moved].bottom_x) - D(plan().pieces[moved].top_x), across);
    EXPECT_DOUBLE_EQ(D(plan().pieces[moved].bottom_y) - D(plan().pieces[moved].top_y), along);
}

TEST_F(PlanMouseTest, TheTrimsStayFreeWhenAPieceIsMovedToTheFarCorner)
{
    sampleRun(Engine::Guillotine, true);
    ASSERT_EQ(broken(), "");
    const int k = pieceOfRow(1);
    ASSERT_GE(k, 0);
    // Dropped near the sheet's far corner, the piece snaps to the waste's
    // far corner: inside the right and bottom trims it must not go.
    drag(middleOf(plan().pieces[k]), at(1950, 960));
    EXPECT_EQ(broken(), "");
    int placed = -1;
    for (int i = 0; i < plan().num_pieces; ++i)
        if (D(plan().pieces[i].bottom_y) > 900)
            placed = i;
    ASSERT_GE(placed, 0) << dump(plan());
    EXPECT_DOUBLE_EQ(D(plan().pieces[placed].bottom_x), 1990.0);
    EXPECT_DOUBLE_EQ(D(plan().pieces[placed].bottom_y), 990.0);
}

TEST_F(PlanMouseTest, ThePopupDeletesACutBetweenTwoWastesAndBreaksACut)
{
    sampleRun();
    // A cut that borders no piece: the large waste split in two.
    Solution2D& s = plan();
    const int big = largestWaste();
    TFractionalWaste whole = s.wastes[big];
    const double mid = std::round((D(whole.top_x) + D(whole.bottom_x)) / 2);
    Solution2D edited = s;
    edited.allocateCuts(s.num_cuts + 1);
    for (int i = 0; i < s.num_cuts; ++i)
        edited.cuts[i] = s.cuts[i];
    TFractionalCut& split = edited.cuts[s.num_cuts];
    split.top_x = split.bottom_x = static_cast<int32_t>(mid);
    split.top_y = whole.top_y;
    split.bottom_y = whole.bottom_y;
    split.thickness = 4;
    edited.allocateWastes(s.num_wastes + 1);
    for (int i = 0; i < s.num_wastes; ++i)
        edited.wastes[i] = s.wastes[i];
    edited.wastes[big].bottom_x = static_cast<int32_t>(mid);
    edited.wastes[s.num_wastes] = whole;
    edited.wastes[s.num_wastes].top_x = static_cast<int32_t>(mid) + 4;
    s = edited;
    f2D->PageCChange();
    const std::string withSplit = dump(plan());
    // Nothing is edited before the command is chosen.
    const QPoint onCut = at(mid + 2, (D(whole.top_y) + D(whole.bottom_y)) / 2);
    rightClick(onCut);
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(f2D->miImage->text(), QStringLiteral("Delete cut"));
    EXPECT_TRUE(f2D->miImage->isEnabled());
    EXPECT_FALSE(f2D->miWasteLabel->isEnabled());
    EXPECT_EQ(f2D->PopupCut, plan().num_cuts - 1);
    EXPECT_EQ(dump(plan()), withSplit);
    chooseCommand();
    EXPECT_EQ(plan().num_cuts, s.num_cuts);
    EXPECT_EQ(plan().num_wastes, s.num_wastes);
    EXPECT_EQ(f2D->PopupCut, -1);
    EXPECT_EQ(broken(), "");

    // The full-width cut under the pieces cannot be deleted, only broken
    // where a cut ends on it.
    int across = -1;
    for (int i = 0; i < plan().num_cuts; ++i) {
        const TFractionalCut& c = plan().cuts[i];
        if (c.top_y == c.bottom_y && D(c.bottom_x) - D(c.top_x) > 1900)
            across = i;
    }
    ASSERT_GE(across, 0) << dump(plan());
    const TFractionalCut cut = plan().cuts[across];
    int meeting = -1;
    for (int i = 0; i < plan().num_cuts; ++i)
        if (plan().cuts[i].top_x == plan().cuts[i].bottom_x && plan().cuts[i].bottom_y == cut.top_y)
            meeting = i;
    ASSERT_GE(meeting, 0);
    const double atX = D(plan().cuts[meeting].top_x);
    const std::string before = dump(plan());
    rightClick(at(atX + 30, D(cut.top_y) + 2));
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(f2D->miImage->text(), QStringLiteral("Break the cut"));
    chooseCommand();
    EXPECT_NE(dump(plan()), before);
    EXPECT_EQ(broken(), "");
    // The cut that ended on it now runs through to the sheet's far side.
    bool through = false;
    for (int i = 0; i < plan().num_cuts; ++i) {
        const TFractionalCut& c = plan().cuts[i];
        through = through || (c.top_x == c.bottom_x && D(c.top_x) == atX && D(c.top_y) < D(cut.top_y) &&
                              D(c.bottom_y) > D(cut.top_y) + 4);
    }
    EXPECT_TRUE(through) << dump(plan());
}

TEST_F(PlanMouseTest, ThePopupInsertsADemandPieceIntoAWasteAndDeletesAPiece)
{
    sampleRun();
    gui::DataGrid& demand = *f2D->sgParts;
    const int rowsBefore = demand.rowCount();
    const int piecesBefore = plan().num_pieces;
    const TFractionalWaste w = plan().wastes[largestWaste()];
    rightClick(at(D(w.top_x) + 100, D(w.top_y) + 100));
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(f2D->miImage->text(), QStringLiteral("Insert piece"));
    EXPECT_TRUE(f2D->miImage->isEnabled());
    EXPECT_TRUE(f2D->miWasteLabel->isEnabled());

    gui::ScriptedResponder script;
    script.expectModal(
        [](gui::Form& form) {
            auto& d = static_cast<TfPiesaComanda&>(form);
            d.eLungime->setText(QStringLiteral("250"));
            d.eLatime->setText(QStringLiteral("150"));
            d.leCod->setText(QStringLiteral("shelf"));
            d.bbOk->click();
            return gui::ModalResult::Ok;
        },
        QStringLiteral("fPiesaComanda"));
    chooseCommand();
    script.verifyDone();
    ASSERT_EQ(plan().num_pieces, piecesBefore + 1);
    ASSERT_EQ(demand.rowCount(), rowsBefore + 1);
    const int row = demand.rowCount() - 1;
    EXPECT_EQ(demand.cellText(project.parts_length_col, row), QStringLiteral("250"));
    EXPECT_EQ(demand.cellText(project.parts_quantity_col, row), QString::number(plan().quantity));
    EXPECT_EQ(demand.cellText(project.parts_label_col, row), QStringLiteral("shelf"));
    EXPECT_TRUE(f2D->DemandChanged);
    const TFractionalPiece2D& inserted = plan().pieces[plan().num_pieces - 1];
    EXPECT_EQ(inserted.source_row, row);
    EXPECT_DOUBLE_EQ(D(inserted.top_x), D(w.top_x));
    EXPECT_DOUBLE_EQ(D(inserted.top_y), D(w.top_y));
    EXPECT_DOUBLE_EQ(D(inserted.bottom_x) - D(inserted.top_x), 250.0);
    m_total += plan().quantity;
    EXPECT_EQ(broken(), "");

    // A piece too large for any waste: no row, no change.
    const std::string before = dump(plan());
    rightClick(at(D(w.top_x) + 400, D(w.bottom_y) - 20));
    ASSERT_TRUE(popupOpen());
    script.expectModal(
        [](gui::Form& form) {
            auto& d = static_cast<TfPiesaComanda&>(form);
            d.eLungime->setText(QStringLiteral("3000"));
            d.eLatime->setText(QStringLiteral("150"));
            d.bbOk->click();
            return gui::ModalResult::Ok;
        },
        QStringLiteral("fPiesaComanda"));
    chooseCommand();
    script.verifyDone();
    EXPECT_EQ(dump(plan()), before);
    EXPECT_EQ(demand.rowCount(), rowsBefore + 1);

    // "Delete piece" takes the piece off the sheet and out of the demand,
    // once for every sheet cut this way.
    const int k = pieceOfRow(0);
    const int quantity = demand.cellText(project.parts_quantity_col, demandRowOf(0)).toInt();
    rightClick(middleOf(plan().pieces[k]));
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(f2D->miImage->text(), QStringLiteral("Delete piece"));
    chooseCommand();
    EXPECT_EQ(plan().num_pieces, piecesBefore);
    EXPECT_EQ(demand.cellText(project.parts_quantity_col, demandRowOf(0)).toInt(), quantity - plan().quantity);
    m_total -= plan().quantity;
    EXPECT_EQ(broken(), "");
}

class PlanMouseEngineTest : public PlanMouseTest, public ::testing::WithParamInterface<Engine> {};

TEST_P(PlanMouseEngineTest, PlansOfOtherEnginesRefuseEveryEditButTheWasteLabel)
{
    sampleRun(GetParam());
    ASSERT_EQ(broken(), "");
    const std::string before = dump(plan());
    const int k = plan().num_pieces - 1;
    ASSERT_GE(k, 0);
    // No drag starts, so nothing is dropped or parked.
    drag(middleOf(plan().pieces[k]), parkingPoint());
    EXPECT_EQ(f2D->DraggedPiece, nullptr);
    EXPECT_TRUE(f2D->parkedLabels().isEmpty());
    const int w = largestWaste();
    ASSERT_GE(w, 0);
    const TFractionalWaste waste = plan().wastes[w];
    drag(middleOf(plan().pieces[k]), at(D(waste.top_x) + 300, D(waste.top_y) + 300));
    EXPECT_EQ(dump(plan()), before);
    // A piece offers nothing; a waste its label, and no insertion.
    rightClick(middleOf(plan().pieces[k]));
    EXPECT_FALSE(popupOpen());
    rightClick(at((D(waste.top_x) + D(waste.bottom_x)) / 2, (D(waste.top_y) + D(waste.bottom_y)) / 2));
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(f2D->miImage->text(), QStringLiteral("Insert piece"));
    EXPECT_FALSE(f2D->miImage->isEnabled());
    EXPECT_TRUE(f2D->miWasteLabel->isEnabled());
    f2D->pmImage->close();
    // Even when the command is reached, it refuses.
    f2D->PopupWaste = w;
    f2D->miImageClick();
    EXPECT_EQ(dump(plan()), before);
    EXPECT_EQ(broken(), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanMouseEngineTest, ::testing::Values(Engine::Free, Engine::NStage),
                         [](const ::testing::TestParamInfo<Engine>& info) {
                             return std::string(info.param == Engine::Free ? "Free" : "NStage");
                         });

TEST_F(PlanMouseTest, NothingActsWhileARunIsUnderWayOrOnAPlanWithDefectsOrFromAFile)
{
    sampleRun();
    const std::string before = dump(plan());
    const int k = pieceOfRow(0);
    const QPoint on = middleOf(plan().pieces[k]);
    for (int gate = 0; gate < 2; ++gate) {
        SCOPED_TRACE(gate);
        f2D->RunInProgress = gate == 0;
        f2D->ResultsFromFile = gate == 1;
        drag(on, parkingPoint());
        rightClick(on);
        EXPECT_FALSE(popupOpen());
        EXPECT_EQ(f2D->DraggedPiece, nullptr);
        EXPECT_TRUE(f2D->parkedLabels().isEmpty());
        EXPECT_EQ(dump(plan()), before);
    }
    f2D->RunInProgress = false;
    f2D->ResultsFromFile = false;
}

TEST_F(PlanMouseTest, HoverHighlightsAndTellsWhereThePointerIs)
{
    sampleRun();
    const int k = pieceOfRow(0);
    const TFractionalPiece2D& p = plan().pieces[k];
    hover(middleOf(p));
    EXPECT_EQ(f2D->HighlightedPiece, k);
    EXPECT_EQ(f2D->HighlightedCut, -1);
    EXPECT_EQ(image()->picture().pixelColor(at(D(p.top_x), 0).x() + 0, middleOf(p).y()), QColor(255, 0, 0));
    const QString where = f2D->StatusBar1->panelText(3);
    EXPECT_TRUE(where.startsWith(QStringLiteral("("))) << where.toStdString();
    const QStringList xy = where.mid(1, where.size() - 2).split(QStringLiteral(", "));
    ASSERT_EQ(xy.size(), 2);
    const double midX = (D(p.top_x) + D(p.bottom_x)) / 2, midY = (D(p.top_y) + D(p.bottom_y)) / 2;
    EXPECT_NEAR(xy[0].toDouble(), midX, 1.0 / f2D->PlanZoom + 1);
    EXPECT_NEAR(xy[1].toDouble(), midY, 1.0 / f2D->PlanZoom + 1);
    // A cut next to the piece takes the highlight from it.
    const TFractionalCut& c = plan().cuts[0];
    hover(at((D(c.top_x) + D(c.bottom_x)) / 2 + 7, (D(c.top_y) + D(c.bottom_y)) / 2));
    EXPECT_EQ(f2D->HighlightedCut, 0);
    EXPECT_EQ(f2D->HighlightedPiece, -1);
    hover(QPoint(2, 2));
    EXPECT_EQ(f2D->StatusBar1->panelText(3), QStringLiteral("(-, -)"));
    EXPECT_EQ(f2D->HighlightedCut, -1);

    // Scrolling halfway along shows the sheet from its middle.
    f2D->cbScale->setEditText(QStringLiteral("400%"));
    f2D->cbScaleChange();
    QScrollBar& bar = *f2D->PlanHScroll;
    ASSERT_GT(bar.maximum(), 0);
    bar.setValue((bar.maximum() + bar.pageStep()) / 2);
    EXPECT_NEAR(f2D->PlanOffsetX, -1000.0, 2000.0 / (bar.maximum() + bar.pageStep()) + 1e-9);
}

TEST_F(PlanMouseTest, ParkingIsRefusedWhileIdenticalSheetsAreGrouped)
{
    fSetariInterfata->cbGroupSimilarLayouts->setChecked(true);
    demandRow(0, "1000", "1000", "6");
    stockRow(0, "2000", "1000", "5");
    run();
    ASSERT_GT(plan().quantity, 1);
    const std::string before = dump(plan());
    gui::ScriptedResponder script;
    script.expectMessage(QStringLiteral(
        "Cannot move parts between sheets when identical sheets are grouped. Please ungroup the sheets from "
        "menu:Settings|Interface|Others|Grouping of identical sheets"));
    drag(middleOf(plan().pieces[0]), parkingPoint());
    script.verifyDone();
    EXPECT_EQ(dump(plan()), before);
    EXPECT_TRUE(f2D->parkedLabels().isEmpty());
    EXPECT_FALSE(f2D->FloatingLabel);
}

TEST_F(PlanMouseTest, AParkedPieceGoesOnlyOntoASheetOfItsMaterial)
{
    fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("4"));
    demandRow(0, "700", "400", "1", QStringLiteral("oak"));
    demandRow(1, "300", "200", "1", QStringLiteral("pine"));
    demandRow(2, "250.5", "100", "1", QStringLiteral("pine"));
    stockRow(0, "2000", "1000", "1", QStringLiteral("oak"));
    stockRow(1, "2000", "1000", "1", QStringLiteral("pine"));
    run();
    ASSERT_EQ(g_engine->solutions_2d.count, 2);
    auto showSheet = [](int i) {
        f2D->PageC->setCurrentIndex(i);
        QCoreApplication::processEvents();
    };
    int pine = 0;
    for (int i = 0; i < 2; ++i)
        if (static_cast<const Solution2D*>(g_engine->solutions_2d.GetAt(i))->material.equals(my_w_string("pine")))
            pine = i;
    showSheet(pine);
    // The piece with a half in its length parks from the pine sheet...
    const int k = pieceOfRow(2);
    ASSERT_GE(k, 0);
    drag(middleOf(plan().pieces[k]), parkingPoint());
    ASSERT_EQ(f2D->parkedLabels().size(), 1);
    EXPECT_EQ(broken(), "");
    // ... is refused by the oak sheet and goes home ...
    showSheet(1 - pine);
    const std::string oak = dump(plan());
    QLabel* parked = f2D->parkedLabels().front();
    const QPoint home = parked->pos();
    TFractionalWaste w = plan().wastes[largestWaste()];
    dragLabel(parked, at(D(w.top_x) + 60, D(w.top_y) + 60));
    EXPECT_EQ(dump(plan()), oak);
    ASSERT_EQ(f2D->parkedLabels().size(), 1);
    EXPECT_EQ(parked->pos(), home);
    EXPECT_FALSE(parked->text().isEmpty());
    // ... and keeps its exact size on the pine sheet, whose sizes without it
    // are whole numbers.
    showSheet(pine);
    EXPECT_EQ(f2D->SheetScale, 1.0);
    w = plan().wastes[largestWaste()];
    dragLabel(parked, at(D(w.top_x) + 60, D(w.top_y) + 60));
    EXPECT_TRUE(f2D->parkedLabels().isEmpty());
    EXPECT_EQ(broken(), "");
    bool found = false;
    for (int i = 0; i < plan().num_pieces; ++i) {
        const TFractionalPiece2D& p = plan().pieces[i];
        const double len = D(p.bottom_x) - D(p.top_x), wid = D(p.bottom_y) - D(p.top_y);
        found = found || (std::fabs(len - 250.5) < 1e-9 && std::fabs(wid - 100) < 1e-9) ||
                (std::fabs(wid - 250.5) < 1e-9 && std::fabs(len - 100) < 1e-9);
    }
    EXPECT_TRUE(found) << dump(plan());
    EXPECT_EQ(f2D->SheetScale, 10.0);
}
} // namespace

namespace {

// A seeded walk of 200 edits by the mouse on a plan of 40 pieces: pieces
// dragged to random points (some turned on the way with the right button),
// parked beside the plan and dropped back. Whatever the editor accepts or
// refuses, the plan obeys the cutting rules after every step. Plans of the
// other engines refuse every edit and stay exactly as they were.
class PlanMouseWalk : public PlanMouseTest, public ::testing::WithParamInterface<Engine> {};

TEST_P(PlanMouseWalk, TwoHundredEditsKeepEveryRule)
{
    fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("4"));
    demandRow(0, "500", "300", "12");
    demandRow(1, "350", "250", "14");
    demandRow(2, "220", "180", "14");
    stockRow(0, "2000", "1200", "10");
    run(GetParam());
    ASSERT_EQ(broken(), "");
    const std::string before = dump(plan());

    int accepted = 0;
    std::string last = before;
    std::mt19937 random(20261213u);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 200; ++step) {
        SCOPED_TRACE(step);
        if (plan().num_pieces == 0)
            break;
        const TFractionalPiece2D piece = plan().pieces[pick(plan().num_pieces)];
        const QPoint from = middleOf(piece);
        const QPoint to = at(pick(static_cast<int>(D(plan().length))), pick(static_cast<int>(D(plan().width))));
        switch (pick(4)) {
        case 0: // parked beside the plan, then carried back
            drag(from, parkingPoint(20 + pick(200)));
            if (!f2D->parkedLabels().isEmpty() && f2D->parkedLabels().first())
                dragLabel(f2D->parkedLabels().first(), to);
            break;
        case 1: // turned on the way
            press(from);
            moveTo((from + to) / 2);
            press((from + to) / 2, Qt::RightButton);
            release((from + to) / 2, Qt::RightButton);
            moveTo(to);
            release(to);
            QCoreApplication::processEvents();
            break;
        default:
            drag(from, to);
        }
        ASSERT_EQ(broken(), "");
        if (GetParam() != Engine::Guillotine) {
            ASSERT_EQ(dump(plan()), before);
        }
        const std::string now = dump(plan());
        accepted += now != last ? 1 : 0;
        last = now;
    }
    // The walk is no walk of refusals: on a guillotine plan edits go through.
    if (GetParam() == Engine::Guillotine) {
        EXPECT_GT(accepted, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanMouseWalk,
                         ::testing::Values(Engine::Guillotine, Engine::Free, Engine::NStage),
                         [](const ::testing::TestParamInfo<Engine>& info) {
                             return std::string(info.param == Engine::Guillotine ? "Guillotine"
                                                : info.param == Engine::Free     ? "Free"
                                                                                 : "NStage");
                         });

} // namespace
