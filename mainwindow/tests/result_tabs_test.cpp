// The results display of the real window after real runs: one tab per
// distinct plan, the drawn plan with every placed piece, the status bar,
// zoom and mirror, the layout editor loaded on each change of tab and its
// edits written back, the statistics and report tabs, the extra reports
// with their prices, the waste label and the regrouping of identical plans.

#include "control/cutting_software_2d.h"
#include "dialogs/setari_interfata.h"
#include "dialogs/technical_settings_2d.h"
#include "layouteditor/manual_arrange.h"
#include "layouteditor/plan_transfer.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/stock_grid_records.h"
#include "model/extra_components.h"
#include "model/fractional_text.h"
#include "model/materials_edgebands.h"
#include "model/solution1d.h"
#include "model/solution2d.h"
#include "platform/gui/form.h"
#include "program_fixture.h"
#include "results/bar_graphic_grid.h"
#include "results/plan_mapping.h"

#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

using mwtest::StartedProgramTest;
using mwtest::type;

const Solution2D& planAt(int i)
{
    return g_engine->solutions_2d().at(i);
}

bool isWhite(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(Qt::white);
}

class ResultTabsTest : public mwtest::EmptyJobTest {
protected:
    // The n-th data row.
    void demandRow(int n, const QString& length, const QString& width, const QString& quantity,
                   const QString& material)
    {
        mwtest::typeDemandRow(f2D->sgParts->firstDataRow() + n, length, width, quantity, material);
    }
    void stockRow(int n, const QString& length, const QString& width, const QString& quantity,
                  const QString& material)
    {
        mwtest::typeStockRow(f2D->sgStock->firstDataRow() + n, length, width, quantity, material);
    }
    // Runs and lets the window settle as it does after a run.
    void run()
    {
        mwtest::clickStart();
        QCoreApplication::processEvents();
    }
    void showTab(int index)
    {
        f2D->PageC->setCurrentIndex(index); // as the person's click: the change handler runs
        QCoreApplication::processEvents();
    }
    QImage picture() const { return f2D->PlanImage->picture(); }

    // The mapping the screen used for the last drawing.
    results::PlanView screenView(const Solution2D& plan) const
    {
        results::PlanView v;
        v.margin = f2D->PlanMargin;
        v.zoom = f2D->PlanZoom;
        v.offsetX = f2D->PlanOffsetX;
        v.offsetY = f2D->PlanOffsetY;
        v.mirror = f2D->tbMirror->isDown();
        v.sheetWidth = FractionToDouble(plan.width);
        return v;
    }

    // Number between "Word:" and " %" of a status panel.
    static double percentOf(const QString& panel)
    {
        const int colon = panel.indexOf(QLatin1Char(':'));
        return panel.mid(colon + 1, panel.indexOf(QStringLiteral(" %")) - colon - 1).toDouble();
    }
};

TEST_F(ResultTabsTest, ASheetRunShowsEachPlanOnItsTabWithEveryPieceDrawn)
{
    demandRow(0, "600", "400", "7", "Oak");
    demandRow(1, "300", "200", "9", "oak");
    demandRow(2, "1500", "900", "1", "Oak");
    stockRow(0, "2000", "1000", "6", "OAK");
    gui::ScriptedResponder script;
    run();
    script.verifyDone();

    const int sheets = g_engine->solutions_2d().count();
    ASSERT_GT(sheets, 1);
    ASSERT_EQ(f2D->PageC->count(), sheets + 1);
    EXPECT_EQ(f2D->PageC->widget(sheets), f2D->ts2D);
    EXPECT_EQ(f2D->PageC->tabText(sheets), QStringLiteral("Statistics: 2D"));
    for (int i = 0; i < sheets; ++i) {
        const int count = planAt(i).quantity;
        const QString expected = QStringLiteral("Sheet ") + QString::number(i + 1) +
                                 (count > 1 ? QStringLiteral(" (") + QString::number(count) + QStringLiteral("x)")
                                            : QString());
        EXPECT_EQ(f2D->PageC->tabText(i), expected);
    }

    // The first plan is shown: options and plan area on its tab.
    ASSERT_EQ(f2D->PageC->currentIndex(), 0);
    ASSERT_TRUE(f2D->PlanPanel);
    EXPECT_EQ(f2D->PlanPanel->parentWidget(), f2D->PageC->widget(0));
    EXPECT_EQ(f2D->pInterfaceOptions2D->parentWidget(), f2D->PageC->widget(0));
    EXPECT_TRUE(f2D->pInterfaceOptions2D->isVisible());
    EXPECT_TRUE(f2D->tbMirror->isEnabled());
    EXPECT_TRUE(f2D->miAcceptCurrent->isEnabled());

    // The status bar describes the shown plan.
    for (int i = sheets - 1; i >= 0; --i) {
        SCOPED_TRACE(i);
        showTab(i);
        const Solution2D& plan = planAt(i);
        const double share = FractionToDouble(plan.area_covered) /
                             (FractionToDouble(plan.length) * FractionToDouble(plan.width)) * 100.0;
        const QString utilization = f2D->StatusBar1->panelText(0);
        EXPECT_TRUE(utilization.startsWith(QStringLiteral("Utilization:"))) << utilization.toStdString();
        EXPECT_TRUE(utilization.endsWith(QStringLiteral(" %")));
        EXPECT_LE(percentOf(utilization), share + 1e-9);
        EXPECT_GT(percentOf(utilization), share - 0.001);
        EXPECT_TRUE(f2D->StatusBar1->panelText(1).startsWith(QStringLiteral("Disposed wastes:")));
        EXPECT_EQ(f2D->StatusBar1->panelText(2), QStringLiteral("Quantity:") + QString::number(plan.quantity));
        EXPECT_EQ(f2D->StatusBar1->panelText(3), QStringLiteral("(-, -)"));
        EXPECT_EQ(f2D->PlanPanel->parentWidget(), f2D->PageC->widget(i));

        // Every placed piece shows its outline in the picture, and the
        // editor holds every piece of the plan.
        const QImage image = picture();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), f2D->PlanImage->size());
        const results::PlanView view = screenView(plan);
        int32_t editorPieces = -1;
        f2D->LayoutEditor->GetNumberOfPieces(editorPieces);
        ASSERT_EQ(editorPieces, plan.num_pieces);
        for (int k = 0; k < plan.num_pieces; ++k) {
            const TFractionalPiece2D& p = plan.pieces[k];
            const int left = view.toPixelX(FractionToDouble(p.top_x));
            const int right = view.toPixelX(FractionToDouble(p.bottom_x));
            const int top = view.toPixelY(FractionToDouble(p.top_y));
            const int bottom = view.toPixelY(FractionToDouble(p.bottom_y));
            ASSERT_TRUE(image.rect().contains(right - 1, bottom - 1)) << k;
            // Size texts may sit on an outline; most of it stays drawn.
            int leftDrawn = 0;
            for (int y = top; y < bottom; ++y)
                leftDrawn += isWhite(image, left, y) ? 0 : 1;
            int topDrawn = 0;
            for (int x = left; x < right; ++x)
                topDrawn += isWhite(image, x, top) ? 0 : 1;
            EXPECT_GT(leftDrawn, (bottom - top) / 2) << "left edge of piece " << k;
            EXPECT_GT(topDrawn, (right - left) / 2) << "top edge of piece " << k;
            int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, rotated = 0, row = 0;
            f2D->LayoutEditor->GetPiece(k, x1, y1, x2, y2, rotated, row);
            EXPECT_EQ(x1, ToEditorUnits(p.top_x, f2D->SheetScale));
            EXPECT_EQ(y2, ToEditorUnits(p.bottom_y, f2D->SheetScale));
            EXPECT_EQ(row, p.source_row);
        }
    }
    // For a look at the plan by a person: SAWRILL_PLAN_PNG=/tmp/plan.png.
    if (const char* png = std::getenv("SAWRILL_PLAN_PNG")) {
        picture().save(QString::fromLocal8Bit(png));
        f2D->grab().save(QString::fromLocal8Bit(png) + QStringLiteral(".window.png"));
    }
}

TEST_F(ResultTabsTest, ZoomAndMirrorRedrawThePlanAndAnOverflowingZoomFallsBackToFitted)
{
    demandRow(0, "600", "400", "3", "mdf");
    stockRow(0, "2000", "1000", "1", "mdf");
    gui::ScriptedResponder script;
    run();
    ASSERT_EQ(f2D->PageC->currentIndex(), 0);
    const QImage fitted = picture();
    const double fittedZoom = f2D->PlanZoom;
    ASSERT_GT(fittedZoom, 0.0);
    EXPECT_EQ(f2D->cbScale->currentText(), QStringLiteral("100%"));
    // At 100 % the page is the whole sheet: nothing to scroll.
    EXPECT_EQ(f2D->PlanHScroll->maximum(), 0);
    EXPECT_EQ(f2D->PlanVScroll->maximum(), 0);
    const int sheetPixels = f2D->PlanHScroll->pageStep();
    EXPECT_EQ(sheetPixels, static_cast<int>(2000.0 * fittedZoom));
    // The sheet fills the free width or the free height of the area.
    const int sheetRight = screenView(planAt(0)).toPixelX(2000.0);
    const int sheetBottom = screenView(planAt(0)).toPixelY(1000.0);
    EXPECT_TRUE(sheetRight > f2D->PlanImage->width() - 3 * f2D->PlanMargin ||
                sheetBottom > f2D->PlanImage->height() - 6 * f2D->PlanMargin);

    struct ZoomCase {
        const char* typed;
        double factor;
    };
    for (const ZoomCase& c : {ZoomCase{"200%", 2.0}, ZoomCase{"abc", 1.0}, ZoomCase{"0%", 1.0},
                              ZoomCase{"250", 2.5}}) {
        SCOPED_TRACE(c.typed);
        f2D->cbScale->setEditText(QString::fromLatin1(c.typed));
        f2D->cbScaleChange();
        EXPECT_NEAR(f2D->PlanZoom, fittedZoom * c.factor, 1e-9);
        // The page stays the fitted view; the range grows with the zoom.
        EXPECT_NEAR(f2D->PlanHScroll->pageStep(), sheetPixels, 1.0);
        EXPECT_NEAR(f2D->PlanHScroll->maximum() + f2D->PlanHScroll->pageStep(), sheetPixels * c.factor, 2.0);
        if (c.factor > 1.0)
            EXPECT_NE(picture(), fitted);
        else
            EXPECT_EQ(picture(), fitted);
    }

    // A change of tab or option shows the plan fitted, whatever was typed.
    f2D->cbScale->setEditText(QStringLiteral("250"));
    f2D->cbScaleChange();
    f2D->cbShowWasteSizes2D->setChecked(true);
    EXPECT_EQ(f2D->cbScale->currentText(), QStringLiteral("100%"));
    EXPECT_NEAR(f2D->PlanZoom, fittedZoom, 1e-9);
    EXPECT_NE(picture(), fitted); // now with the waste sizes
    f2D->cbShowWasteSizes2D->setChecked(false);
    EXPECT_EQ(picture(), fitted);

    // Mirror turns the plan upside down and shows it fitted again.
    f2D->cbScale->setEditText(QStringLiteral("300%"));
    f2D->cbScaleChange();
    f2D->tbMirror->click();
    EXPECT_TRUE(f2D->tbMirror->isDown());
    EXPECT_EQ(f2D->cbScale->currentText(), QStringLiteral("100%"));
    EXPECT_NEAR(f2D->PlanZoom, fittedZoom, 1e-9);
    const QImage mirrored = picture();
    EXPECT_NE(mirrored, fitted);
    f2D->tbMirror->click();
    EXPECT_EQ(picture(), fitted);

    // A zoom no picture can hold is refused with the painter's messages and
    // the plan is shown at 100 %.
    script.expectMessage(QStringLiteral("larger than a picture can be"));
    script.expectMessage(QStringLiteral("Image too big ! Scaled back to 100% !"));
    f2D->cbScale->setEditText(QStringLiteral("100000000000%"));
    f2D->cbScaleChange();
    script.verifyDone();
    EXPECT_EQ(f2D->cbScale->currentText(), QStringLiteral("100%"));
    EXPECT_NEAR(f2D->PlanZoom, fittedZoom, 1e-9);
    EXPECT_EQ(picture(), fitted);

    // A window resize fits the plan to the new area.
    f2D->resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_LT(f2D->PlanZoom, fittedZoom);
    EXPECT_EQ(picture().size(), f2D->PlanImage->size());
}

TEST_F(ResultTabsTest, ASheetWithoutSizeShowsNothingAndDividesByNothing)
{
    demandRow(0, "600", "400", "2", "mdf");
    stockRow(0, "2000", "1000", "1", "mdf");
    gui::ScriptedResponder script;
    run();
    ASSERT_EQ(g_engine->solutions_2d().count(), 1);
    Solution2D* plan = &mwtest::sheetPlanToChange(0);
    plan->length = 0;
    plan->width = 0;
    f2D->PageCChange();
    EXPECT_EQ(f2D->StatusBar1->panelText(0), QStringLiteral("Utilization:0 %"));
    EXPECT_EQ(f2D->StatusBar1->panelText(1), QStringLiteral("Disposed wastes:0 %"));
    EXPECT_EQ(f2D->PlanZoom, 0.0);
    const QImage image = picture();
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_TRUE(isWhite(image, x, y)) << x << "," << y;
    f2D->cbScale->setEditText(QStringLiteral("500%"));
    f2D->cbScaleChange();
    EXPECT_EQ(f2D->PlanZoom, 0.0);
    script.verifyDone();
}

TEST_F(ResultTabsTest, EachTabLoadsItsPlanIntoTheEditorAndAnEditRebuildsThatPlan)
{
    demandRow(0, "1500", "800", "2", "mdf");
    demandRow(1, "500", "300", "5", "mdf");
    type(*f2D->sgParts, project.parts_label_col, f2D->sgParts->firstDataRow() + 1, QStringLiteral("door"));
    stockRow(0, "2000", "1000", "4", "mdf");
    gui::ScriptedResponder script;
    run();
    ASSERT_GE(g_engine->solutions_2d().count(), 2);

    const int last = g_engine->solutions_2d().count() - 1;
    showTab(last);
    const Solution2D& plan = planAt(last);
    int32_t pieces = -1;
    f2D->LayoutEditor->GetNumberOfPieces(pieces);
    ASSERT_EQ(pieces, plan.num_pieces);
    ASSERT_GE(pieces, 1);
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, rotated = 0, row = 0;
    f2D->LayoutEditor->GetPiece(0, x1, y1, x2, y2, rotated, row);
    EXPECT_EQ(x2, ToEditorUnits(plan.pieces[0].bottom_x, f2D->SheetScale));
    EXPECT_EQ(f2D->LayoutEditor->sheet_length, ToEditorUnits(plan.length, f2D->SheetScale));

    // An edit in the editor comes back into the shown plan, its picture and
    // the statistics.
    const QImage before = picture();
    const int piecesBefore = plan.num_pieces;
    const std::u16string covered = FormatFraction(plan.area_covered);
    f2D->HighlightedPiece = 0;
    f2D->LayoutEditor->RemovePiece(0);
    EXPECT_EQ(planAt(last).num_pieces, piecesBefore - 1);
    EXPECT_NE(FormatFraction(planAt(last).area_covered), covered);
    EXPECT_EQ(f2D->HighlightedPiece, -1);
    EXPECT_NE(picture(), before);
    for (int k = 0; k < planAt(last).num_pieces; ++k) {
        const TFractionalPiece2D& p = planAt(last).pieces[k];
        const int demandRow = p.source_row - f2D->sgParts->firstDataRow();
        EXPECT_EQ(p.label.text, demandRow == 1 ? u"door" : u"") << k;
    }

    // While a run is under way a change of tab leaves the editor alone and
    // an edit does not reach the plan.
    f2D->RunInProgress = true;
    showTab(0);
    int32_t stillLoaded = -1;
    f2D->LayoutEditor->GetNumberOfPieces(stillLoaded);
    EXPECT_EQ(stillLoaded, piecesBefore - 1);
    const int firstPieces = planAt(0).num_pieces;
    if (stillLoaded > 0)
        f2D->LayoutEditor->RemovePiece(0);
    EXPECT_EQ(planAt(0).num_pieces, firstPieces);
    EXPECT_EQ(planAt(last).num_pieces, piecesBefore - 1);
    f2D->RunInProgress = false;
    script.verifyDone();
}

TEST_F(ResultTabsTest, StatisticsTabsShowBareStatusAndTheBarRunHasItsGraphic)
{
    demandRow(0, "600", "400", "2", "mdf");
    demandRow(1, "1200", "0", "3", "steel");
    stockRow(0, "2000", "1000", "1", "mdf");
    stockRow(1, "6000", "0", "2", "steel");
    gui::ScriptedResponder script;
    run();
    const int sheets = g_engine->solutions_2d().count();
    ASSERT_EQ(sheets, 1);
    ASSERT_GT(g_engine->solutions_1d().count(), 0);
    ASSERT_EQ(f2D->PageC->count(), sheets + 3);
    EXPECT_EQ(f2D->PageC->widget(sheets + 1), f2D->tsGraphic);
    EXPECT_EQ(f2D->PageC->tabText(sheets + 1), QStringLiteral("Graphic: 1D"));
    EXPECT_EQ(f2D->PageC->tabText(sheets + 2), QStringLiteral("Statistics: 1D"));
    ASSERT_GT(f2D->pgGraphic->rowCount(), 1);
    EXPECT_TRUE(f2D->pgGraphic->hasPicture(results::kGraphicPictureCol, 1));

    f2D->miAcceptCurrent->setEnabled(false);
    showTab(sheets); // the 2D statistics
    EXPECT_FALSE(f2D->tbMirror->isEnabled());
    EXPECT_FALSE(f2D->cbScale->isEnabled());
    EXPECT_FALSE(f2D->miAcceptCurrent->isEnabled());
    EXPECT_FALSE(f2D->pInterfaceOptions2D->isVisible());
    EXPECT_EQ(f2D->pInterfaceOptions2D->parentWidget(), f2D->tsResults);
    EXPECT_EQ(f2D->StatusBar1->panelText(0), QStringLiteral("Utilization"));
    EXPECT_EQ(f2D->StatusBar1->panelText(1), QStringLiteral("Disposed wastes"));
    EXPECT_EQ(f2D->StatusBar1->panelText(2), QStringLiteral("Quantity"));
    EXPECT_EQ(f2D->StatusBar1->panelText(3), QStringLiteral("(-, -)"));
    showTab(sheets + 2); // the 1D statistics
    EXPECT_TRUE(f2D->miAcceptCurrent->isEnabled());

    // Back on the sheet the options and the plan come back.
    showTab(0);
    EXPECT_TRUE(f2D->pInterfaceOptions2D->isVisible());
    EXPECT_TRUE(f2D->tbMirror->isEnabled());

    // A change of the data clears it all; the show options survive on the
    // results page.
    type(*f2D->sgParts, project.parts_quantity_col, f2D->sgParts->firstDataRow(), QStringLiteral("1"));
    EXPECT_EQ(f2D->PageC->count(), 0);
    EXPECT_FALSE(f2D->PlanPanel);
    EXPECT_FALSE(f2D->PlanImage);
    EXPECT_EQ(f2D->pcStatistics->indexOf(f2D->ts2D) >= 0 && f2D->pcStatistics->indexOf(f2D->tsGraphic) >= 0, true);
    EXPECT_EQ(f2D->pInterfaceOptions2D->parentWidget(), f2D->tsResults);
    EXPECT_TRUE(f2D->cbShowPieceSizes2D->isChecked());
    EXPECT_EQ(f2D->StatusBar1->panelText(0), QStringLiteral("Utilization"));
    EXPECT_EQ(f2D->pgGraphic->rowCount(), 1);
    f2D->PageCChange(); // with no tab: nothing but the tool bar
    EXPECT_FALSE(f2D->tbMirror->isEnabled());
    script.verifyDone();
}

TEST_F(ResultTabsTest, ExtraReportsListBandsAndComponentsWithTheirPrices)
{
    f2D->cbCant->setChecked(true);
    fTechnicalSettings2D->eTolerantaCant->setText(QStringLiteral("10"));
    edgeband_as_number oak;
    oak.name = my_w_string("Oak");
    oak.price = 0.5;
    project.edge_band_catalog.add(oak);
    auto* hinge = new extra_component;
    hinge->name = my_w_string("Hinge");
    hinge->unit = my_w_string("pcs");
    hinge->price = 1.25;
    f2D->m_extraComponentsLibrary->Append(hinge);
    auto* needed = new simple_extra_component;
    needed->name = my_w_string("hinge");
    needed->quantity = 8;
    f2D->m_demandExtraComponents->Append(needed);

    demandRow(0, "600", "400", "4", "mdf");
    demandRow(1, "300", "200", "2", "mdf");
    gui::DataGrid& parts = *f2D->sgParts;
    const int first = parts.firstDataRow();
    // Unturned pieces keep each band on the side it was named for.
    parts.setChecked(project.parts_rotation_col, first, false);
    parts.setChecked(project.parts_rotation_col, first + 1, false);
    parts.setCellText(project.parts_band_top_col, first, QStringLiteral("Oak"));
    parts.setCellText(project.parts_band_left_col, first, QStringLiteral("Oak"));
    parts.setCellText(project.parts_band_top_col, first + 1, QStringLiteral("Oak"));
    parts.setCellText(project.parts_band_right_col, first + 1, QStringLiteral("Walnut"));
    stockRow(0, "2000", "1000", "3", "mdf");
    gui::ScriptedResponder script;
    run();
    script.verifyDone();
    ASSERT_GT(g_engine->solutions_2d().count(), 0);

    const int at = f2D->PageC->indexOf(f2D->tsExtra);
    ASSERT_GE(at, 0);
    EXPECT_EQ(f2D->PageC->tabText(at), QStringLiteral("Reports Extra"));
    EXPECT_EQ(f2D->StatisticsPageCount, 2);

    // Oak: 4 x (600 + 10) along the top and 4 x (400 + 10) along the left,
    // plus the tops of the small pieces 2 x (300 + 10); Walnut 2 x (200 + 10)
    // on the right. The rows come in the order the plans meet the bands.
    gui::DataGrid& bands = *f2D->pgCant;
    ASSERT_EQ(bands.rowCount(), 3);
    EXPECT_EQ(bands.cellText(0, 0), QStringLiteral("Material"));
    const int oakRow = bands.cellText(0, 1) == QStringLiteral("Oak") ? 1 : 2;
    const int walnutRow = 3 - oakRow;
    EXPECT_EQ(bands.cellText(0, oakRow), QStringLiteral("Oak"));
    EXPECT_EQ(bands.cellText(1, oakRow), QStringLiteral("4700"));
    EXPECT_DOUBLE_EQ(bands.cellValue(2, oakRow).toNumber().value_or(-1), 2350.0);
    EXPECT_EQ(bands.cellText(0, walnutRow), QStringLiteral("Walnut"));
    EXPECT_EQ(bands.cellText(1, walnutRow), QStringLiteral("420"));
    EXPECT_TRUE(bands.cellValue(2, walnutRow).isUnset()); // not in the catalog

    gui::DataGrid& components = *f2D->pgExtra;
    ASSERT_EQ(components.rowCount(), 2);
    EXPECT_EQ(components.cellText(0, 1), QStringLiteral("hinge"));
    EXPECT_EQ(components.cellText(1, 1), QStringLiteral("pcs"));
    EXPECT_DOUBLE_EQ(components.cellValue(2, 1).toNumber().value_or(-1), 8.0);
    EXPECT_DOUBLE_EQ(components.cellValue(3, 1).toNumber().value_or(-1), 10.0);

    gui::DataGrid& totals = *f2D->pgMiscExtra;
    EXPECT_EQ(totals.cellText(0, 1), QStringLiteral("Bands for edges"));
    EXPECT_DOUBLE_EQ(totals.cellValue(1, 1).toNumber().value_or(-1), 2350.0);
    EXPECT_DOUBLE_EQ(totals.cellValue(1, 2).toNumber().value_or(-1), 10.0);

    // Clearing the statistics empties the reports and their totals.
    f2D->ClearStatistics();
    EXPECT_EQ(bands.rowCount(), 1);
    EXPECT_EQ(components.rowCount(), 1);
    EXPECT_TRUE(totals.cellValue(1, 1).isUnset());
    EXPECT_LT(f2D->PageC->indexOf(f2D->tsExtra), 0);
}

TEST_F(ResultTabsTest, TheWasteLabelCommandLabelsTheWasteUnderThePopup)
{
    demandRow(0, "600", "400", "1", "mdf");
    stockRow(0, "2000", "1000", "1", "mdf");
    gui::ScriptedResponder script;
    run();
    ASSERT_EQ(g_engine->solutions_2d().count(), 1);
    Solution2D* plan = &mwtest::sheetPlanToChange(0);
    ASSERT_GT(plan->num_wastes, 0);
    plan->wastes[0].label.text.clear();

    auto ask = [&](std::optional<QString> answer) {
        f2D->PopupWaste = 0;
        f2D->miWasteLabel->setEnabled(true);
        script.expectInput(answer, QStringLiteral("Input label"));
        f2D->miWasteLabel->trigger();
        script.verifyDone();
        EXPECT_FALSE(f2D->miWasteLabel->isEnabled());
        return script.asked().back();
    };
    // Offered "Label" for a waste without one; taking it stores it.
    const gui::Request first = ask(QStringLiteral("Label"));
    EXPECT_EQ(first.caption, QStringLiteral("Label"));
    EXPECT_EQ(first.defaultText, QStringLiteral("Label"));
    EXPECT_EQ(plan->wastes[0].label.text, u"Label");
    // Trimmed; offered the label it has.
    EXPECT_EQ(ask(QStringLiteral("  Offcut A  ")).defaultText, QStringLiteral("Label"));
    EXPECT_EQ(plan->wastes[0].label.text, u"Offcut A");
    // Blank answers and Cancel keep it.
    EXPECT_EQ(ask(QStringLiteral("   ")).defaultText, QStringLiteral("Offcut A"));
    ask(std::nullopt);
    EXPECT_EQ(plan->wastes[0].label.text, u"Offcut A");
}

TEST_F(ResultTabsTest, TheInterfaceOptionsRegroupIdenticalPlans)
{
    fSetariInterfata->cbGroupSimilarLayouts->setChecked(true);
    EXPECT_TRUE(f2D->tbOptiuni->isEnabled());
    demandRow(0, "1000", "1000", "6", "mdf");
    stockRow(0, "2000", "1000", "5", "mdf");
    gui::ScriptedResponder script;
    run();
    ASSERT_EQ(g_engine->solutions_2d().count(), 1);
    ASSERT_EQ(planAt(0).quantity, 3);
    EXPECT_EQ(f2D->PageC->tabText(0), QStringLiteral("Sheet 1 (3x)"));

    auto setGrouping = [](bool on) {
        return [on](gui::Form& form) {
            static_cast<TfSetariInterfata&>(form).cbGroupSimilarLayouts->setChecked(on);
            return gui::ModalResult::Ok;
        };
    };
    // Cancel changes nothing.
    script.expectModal(
        [](gui::Form& form) {
            auto& dialog = static_cast<TfSetariInterfata&>(form);
            dialog.cbGroupSimilarLayouts->setChecked(false);
            dialog.bbCancel->click();
            return gui::ModalResult::Cancel;
        },
        QStringLiteral("fSetariInterfata"));
    f2D->tbOptiuni->trigger();
    script.verifyDone();
    EXPECT_EQ(g_engine->solutions_2d().count(), 1);
    EXPECT_EQ(f2D->PageC->count(), 2);
    EXPECT_TRUE(fSetariInterfata->cbGroupSimilarLayouts->isChecked());

    // Ungrouped: one tab per sheet and the 2D statistics only.
    script.expectModal(setGrouping(false), QStringLiteral("fSetariInterfata"));
    f2D->tbOptiuni->trigger();
    script.verifyDone();
    QCoreApplication::processEvents();
    ASSERT_EQ(g_engine->solutions_2d().count(), 3);
    ASSERT_EQ(f2D->PageC->count(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f2D->PageC->tabText(i), QStringLiteral("Sheet ") + QString::number(i + 1));
    EXPECT_EQ(f2D->PageC->widget(3), f2D->ts2D);
    EXPECT_EQ(f2D->StatisticsPageCount, 1);
    EXPECT_TRUE(f2D->btnAccept->isEnabled());
    ASSERT_TRUE(f2D->PlanPanel);
    EXPECT_EQ(f2D->PlanPanel->parentWidget(), f2D->PageC->currentWidget());
    EXPECT_FALSE(picture().isNull());

    // And grouped again.
    script.expectModal(setGrouping(true), QStringLiteral("fSetariInterfata"));
    f2D->tbOptiuni->trigger();
    script.verifyDone();
    ASSERT_EQ(g_engine->solutions_2d().count(), 1);
    EXPECT_EQ(f2D->PageC->count(), 2);
    EXPECT_EQ(f2D->PageC->tabText(0), QStringLiteral("Sheet 1 (3x)"));
}

TEST_F(ResultTabsTest, NothingFreesOrRegroupsTheRunsPlansWhileItRuns)
{
    // Two materials: the first group's plans exist while the second runs.
    demandRow(0, "600", "400", "20", "a");
    demandRow(1, "700", "300", "20", "b");
    stockRow(0, "2000", "1000", "20", "a");
    stockRow(1, "2000", "1000", "20", "b");
    gui::ScriptedResponder script; // any dialog opened mid-run would fail here
    bool tried = false;
    QTimer* timer = new QTimer(f2D);
    QObject::connect(timer, &QTimer::timeout, f2D, [&tried] {
        if (tried || !f2D->RunInProgress || g_engine->solutions_2d().count() == 0)
            return;
        tried = true;
        f2D->ifPlansMayGo([](Tf2D::PlansMayGo&& go) {
            f2D->InvalidateResults(std::move(go), Tf2D::DataGridKind::Demand,
                                   Tf2D::ivClearStatistics | Tf2D::ivClearResults2D | Tf2D::ivClearResults1D);
        });
        f2D->tbOptiuniClick();
        f2D->PopupWaste = 0;
        f2D->miWasteLabelClick();
        Tf2D::ApplyManualArrangement(f2D);
    });
    timer->start(0);
    run();
    timer->stop();
    script.verifyDone();
    ASSERT_TRUE(tried);
    // Every piece of both materials is on the plans the run shows.
    int placed = 0;
    for (int i = 0; i < g_engine->solutions_2d().count(); ++i)
        placed += planAt(i).num_pieces * planAt(i).quantity;
    EXPECT_EQ(placed, 40);
    EXPECT_EQ(f2D->PageC->count(), g_engine->solutions_2d().count() + 1);
}

} // namespace
