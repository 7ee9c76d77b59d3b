#pragma once
// The whole program with a sheet plan shown after a real run, and the
// person's hand on it: presses, drags and right clicks on the plan picture,
// parked labels carried back, the popup's command chosen; and what breaks
// the cutting rules or the plan's own figures after an edit.

#include "control/cutting_software_2d.h"
#include "dialogs/setari_interfata.h"
#include "dialogs/technical_settings_2d.h"
#include "engine2d/tests/guillotine_layout_check.h"
#include "layouteditor/manual_arrange.h"
#include "layouteditor/plan_transfer.h"
#include "layouteditor/tests/editor_fixture.h"
#include "mainwindow/app_forms.h"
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
#include <sstream>

namespace mwtest {

inline double D(const fractional_double& f)
{
    return FractionToDouble(f);
}

// The edge-band, grinding and trim cells open their dialogs, as Settings >
// Interface lets a person choose.
inline void openSideDialogsFromTheirCells()
{
    for (gui::CheckBox* box :
         {fSetariInterfata->cbShowEdgeBandSettingsInANewWindow, fSetariInterfata->cbShowGrindingSettingsInANewWindow,
          fSetariInterfata->cbShowTrimMarginSettingsInANewWindow})
        box->setChecked(true);
}

enum class Engine { Guillotine = 0, Free = 1, NStage = 2 };

// Everything of a plan an edit may change, as text.
inline std::string dump(const Solution2D& s)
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

class PlanMouseTest : public mwtest::EmptyJobTest {
protected:
    void TearDown() override
    {
        if (f2D && f2D->pmImage)
            f2D->pmImage->close();
        EmptyJobTest::TearDown();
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
        mwtest::clickStart();
        QCoreApplication::processEvents();
        script.verifyDone();
        ASSERT_GT(g_engine->solutions_2d().count(), 0);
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
        for (int i = 0; i < g_engine->solutions_2d().count(); ++i)
            n += g_engine->solutions_2d().at(i).num_pieces *
                 g_engine->solutions_2d().at(i).quantity;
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
        if (sheets.cellText(5, row) != QString::fromStdU16String(SheetWastesText(s, g_engine->parameters->minimal_useful_size_2d)))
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
    // The sample job run, one piece carried from the parking strip into the
    // plan's largest waste, and another left parked.
    void editPlanAndParkAPiece()
    {
        sampleRun();
        for (int y : {40, 140}) {
            const int k = pieceOfRow(1);
            ASSERT_GE(k, 0);
            drag(middleOf(plan().pieces[k]), parkingPoint(y));
        }
        ASSERT_EQ(f2D->parkedLabels().size(), 2);
        const TFractionalWaste w = plan().wastes[largestWaste()];
        dragLabel(f2D->parkedLabels().front(), at(D(w.top_x) + 10, D(w.top_y) + 10));
        ASSERT_EQ(f2D->parkedLabels().size(), 1) << "the waste takes the parked piece";
        ASSERT_TRUE(f2D->plans().editedByHand());
    }

    Engine m_engine = Engine::Guillotine;
    int m_total = 0;
};

} // namespace mwtest
