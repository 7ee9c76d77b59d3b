// The results page: one tab per distinct plan, the statistics and report
// tabs that follow them, their filling from the controller, and the
// interface options that can regroup identical plans.

#include "control/cutting_software_2d.h"
#include "dialogs/setari_interfata.h"
#include "dialogs/technical_settings_1d.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/stock_defects_cell.h"
#include "mainwindow/stock_grid_records.h"
#include "mainwindow/plan_editing.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_shell.h"
#include "mainwindow/window_texts.h"
#include "model/project_settings.h"
#include "model/solution1d.h"
#include "model/solution2d.h"
#include "platform/gui/form.h"
#include "results/bar_graphic_grid.h"
#include "results/extra_reports.h"
#include "results/statistics_grids.h"

#include <QSignalBlocker>

namespace {

bool isStatisticsTab(const Tf2D& w, QWidget* page)
{
    return page == w.ts2D || page == w.ts1D || page == w.tsExtra || page == w.tsGraphic;
}

} // namespace

StatisticsGrids2D Tf2D::statisticsGrids2D() const
{
    StatisticsGrids2D g;
    g.reusedWaste = pgReusedWaste2D;
    g.garbageWaste = pgGarbageWaste2D;
    g.materialStatistics = pgMaterialStatistics2D;
    g.cuttingList = pgTaieturi2D;
    g.miscellaneous = pgMiscel2D;
    g.sheetList = pgDiagram;
    return g;
}

StatisticsGrids1D Tf2D::statisticsGrids1D() const
{
    StatisticsGrids1D g;
    g.reusedWaste = pgReusedWaste1D;
    g.garbageWaste = pgGarbageWaste1D;
    g.materialStatistics = pgMaterialStatistics1D;
    g.cuttingList = pgTaieturi1D;
    g.miscellaneous = pgMiscel1D;
    return g;
}

void Tf2D::showStatisticsTab(QWidget* tab, const QString& caption)
{
    const QSignalBlocker quiet(PageC);
    const int at = pcStatistics->indexOf(tab);
    if (at >= 0)
        pcStatistics->removeTab(at);
    if (PageC->indexOf(tab) < 0)
        PageC->addTab(tab, caption);
    else
        PageC->setTabText(PageC->indexOf(tab), caption);
}

namespace {

// The statistics and report tabs go back to their keeper; they are never
// freed with the sheet tabs.
void keepStatisticsTabs(Tf2D& w)
{
    const QSignalBlocker quiet(w.PageC);
    for (QWidget* tab : {w.ts1D, w.ts2D, w.tsExtra, w.tsGraphic}) {
        const int at = w.PageC->indexOf(tab);
        if (at >= 0) {
            w.PageC->removeTab(at);
            w.pcStatistics->addTab(tab, tab->objectName());
        }
    }
}

// The sheet tabs go, and with them the plan area that one of them holds.
void freeSheetTabs(Tf2D& w)
{
    w.parkInterfaceOptions();
    const QSignalBlocker quiet(w.PageC);
    const gui::LongPageControl::Batch batch(*w.PageC);
    for (int i = w.PageC->count() - 1; i >= 0; --i) {
        QWidget* page = w.PageC->widget(i);
        if (!isStatisticsTab(w, page)) {
            w.PageC->removeTab(i);
            w.freeResultWidget(page);
        }
    }
}

// "Sheet 3 (2x)": the plan's number and, when it is cut more than once,
// how many times.
QString sheetTabCaption(int number, int count)
{
    QString caption = lt(txtSheet) + QLatin1Char(' ') + QString::number(number);
    if (count > 1)
        caption += QStringLiteral(" (") + QString::number(count) + QStringLiteral("x)");
    return caption;
}

void setBareStatusTexts(Tf2D& w)
{
    planedit::showBareStatus(w);
    w.StatusBar1->repaint();
}

} // namespace

void Tf2D::ClearStatistics()
{
    keepStatisticsTabs(*this);
    FreeStockDefects(*pgUtilizedStock1D, project.stock_defects_col);
    FreeStockDefects(*pgUtilizedStock2D, project.stock_defects_col);
    for (gui::DataGrid* grid : {pgUtilizedStock1D, pgUtilizedParts1D, pgUtilizedStock2D, pgUtilizedParts2D})
        grid->setRowCount(grid->fixedRows());
    ClearStatistics2D(statisticsGrids2D());
    ClearStatistics1D(statisticsGrids1D());
    for (gui::DataGrid* grid : {pgCant, pgExtra, pgGraphic})
        grid->setRowCount(1);
    results::ClearExtraReportTotals(*pgMiscExtra);
}

void Tf2D::ClearResults2D(const PlansMayGo& go)
{
    // While a run is under way its lists are the run's: Start frees the
    // plans of the run before, the engines fill the lists anew.
    if (g_engine && !RunInProgress)
        m_plans.dropSheets(*g_engine, go);
    FreeParkedPieces();
    m_plans.dropped(go);
    freeSheetTabs(*this);
    FloatingLabel = nullptr;
    DraggedPiece = nullptr;
    ProgressCount = -1;
    setBareStatusTexts(*this);
    m_plans.withdrawAccept(go);
}

void Tf2D::ClearResults1D(const PlansMayGo& go)
{
    if (g_engine && !RunInProgress)
        m_plans.dropBars(*g_engine, go);
    m_plans.dropped(go);
    ProgressCount = -1;
    setBareStatusTexts(*this);
    m_plans.withdrawAccept(go);
}

void Tf2D::AddSheetTab(int count)
{
    // The page gets its layout when the plan area first comes to it. The
    // caller shows the tabs when they are all there, and adds many of
    // them in a batch of the page control.
    auto* page = new QWidget(PageC);
    const QSignalBlocker quiet(PageC);
    PageC->addTab(page, sheetTabCaption(PageC->count() + 1, count));
}

void Tf2D::WriteSheetTabCaptions()
{
    if (!g_engine)
        return;
    int sheet = 0;
    const PlanListView<Solution2D> plans = g_engine->solutions_2d();
    auto plan = plans.begin();
    const gui::LongPageControl::Batch batch(*PageC);
    for (int i = 0; i < PageC->count(); ++i) {
        if (isStatisticsTab(*this, PageC->widget(i)))
            continue;
        PageC->setTabText(i, sheetTabCaption(sheet + 1, plan != plans.end() ? (*plan).quantity : 1));
        if (plan != plans.end())
            ++plan;
        ++sheet;
    }
}

void Tf2D::tbOptiuniClick()
{
    // Regrouping rewrites the controller's list of plans: not under a run.
    if (RunInProgress || !fSetariInterfata)
        return;
    const bool grouped = fSetariInterfata->cbGroupSimilarLayouts->isChecked();
    if (fSetariInterfata->showModal() != gui::ModalResult::Ok)
        return;
    if (g_engine && fSetariInterfata->cbGroupSimilarLayouts->isChecked() != grouped) {
        const bool changed = m_plans.regroup(*g_engine, fSetariInterfata->cbGroupSimilarLayouts->isChecked());
        if (changed) {
            // Plans edited by hand stay as they are, regrouped; the pieces
            // parked beside them stay on the plan area.
            parkPlanArea();
            keepStatisticsTabs(*this);
            freeSheetTabs(*this);
            StatisticsPageCount = 0;
            const int sheets = sheetPlanCount();
            {
                const gui::LongPageControl::Batch batch(*PageC);
                auto plan = g_engine->solutions_2d().begin();
                for (int i = 0; i < sheets; ++i, ++plan) {
                    AddSheetTab((*plan).quantity);
                    if (i == 0) {
                        PageC->setActivePageIndex(0);
                        if (!PlanPanel)
                            CreatePlanPanel();
                    }
                }
            }
            if (sheets > 0) {
                placePlanArea(PageC->currentWidget());
                showStatisticsTab(ts2D, lt(txtStatistics) + QStringLiteral(": 2D"));
                StatisticsPageCount = 1;
                // Accept stays as it was: plans an accept has taken are no
                // less taken for being grouped otherwise.
                FillStatistics2D();
            }
        }
    }
    PageCChange();
}

void Tf2D::FillStatistics2D()
{
    if (!g_engine)
        return;
    StatisticsGrids2D g = statisticsGrids2D();
    g.fillUsedStock = [this] {
        StockToStockGrid(g_engine->used_stock_2d, *pgUtilizedStock2D, project, imGrain);
        SetStockFigureColumns(*pgUtilizedStock2D, mainStockColumns(project));
    };
    g.fillUsedParts = [this] {
        PartsToDemandGrid(g_engine->used_parts_2d, *pgUtilizedParts2D, mainDemandColumns(project), imGrain);
        SetDemandFigureColumns(*pgUtilizedParts2D, mainDemandColumns(project));
    };
    ::FillStatistics2D(g, *g_engine);
    // The summary's lists of pieces and wastes as wide as their lines, where
    // the tab has the room; a longer line is cut with an ellipsis.
    pgDiagram->widenColumnsToTexts(kSheetListColumnMaxWidth);
}

void Tf2D::FillStatistics1D()
{
    if (!g_engine)
        return;
    StatisticsGrids1D g = statisticsGrids1D();
    g.fillGraphic = [this] { FillGraphic1D(); };
    g.fillUsedStock = [this] {
        StockToStockGrid(g_engine->used_stock_1d, *pgUtilizedStock1D, project, imGrain);
        SetStockFigureColumns(*pgUtilizedStock1D, mainStockColumns(project));
    };
    g.fillUsedParts = [this] {
        PartsToDemandGrid(g_engine->used_parts_1d, *pgUtilizedParts1D, mainDemandColumns(project), imGrain);
        SetDemandFigureColumns(*pgUtilizedParts1D, mainDemandColumns(project));
    };
    m_plans.fillStatistics1D(g, *g_engine, cbGroupIdenticalParts->isChecked());
}


void Tf2D::FillGraphic1D()
{
    if (!g_engine)
        return;
    results::BarGraphicOptions options;
    options.showPieceSizes = cbShowPieceSizes1D->isChecked();
    options.showWasteSizes = cbShowWasteSizes1D->isChecked();
    options.showPieceLabels = cbShowPieceLabel1D->isChecked();
    options.groupIdenticalParts = cbGroupIdenticalParts->isChecked();
    options.showCustomers = fSetariInterfata && fSetariInterfata->cbShowCustomerName->isChecked();
    if (fTechnicalSettings1D)
        options.cutWidthText = fTechnicalSettings1D->eGrosimeaTaieturii1D->text().toStdU16String();
    options.barMargin = BarMargin;
    results::FillGraphic1D(*pgGraphic, g_engine->solutions_1d(), options);
}

void Tf2D::FillCuttingList1D()
{
    if (g_engine)
        ::FillCuttingList1D(*pgTaieturi1D, g_engine->solutions_1d(), cbGroupIdenticalParts->isChecked());
}

void Tf2D::cbShowPieceSizes1DClick()
{
    FillGraphic1D();
}

void Tf2D::cbShowWasteSizes1DClick()
{
    FillGraphic1D();
}

void Tf2D::cbShowPieceLabel1DClick()
{
    FillGraphic1D();
}

void Tf2D::cbGroupIdenticalPartsClick()
{
    // Grouping also changes how the cut list writes each bar's pieces.
    FillGraphic1D();
    FillCuttingList1D();
}

void Tf2D::pgGraphicColumnResized(int col, int oldWidth, int newWidth)
{
    results::GraphicColumnResized1D(*pgGraphic, col, oldWidth, newWidth, [this] { FillGraphic1D(); });
}

void Tf2D::connectGraphicOptions1D()
{
    cbShowPieceSizes1D->onClick = [this] { cbShowPieceSizes1DClick(); };
    cbShowWasteSizes1D->onClick = [this] { cbShowWasteSizes1DClick(); };
    cbShowPieceLabel1D->onClick = [this] { cbShowPieceLabel1DClick(); };
    cbGroupIdenticalParts->onClick = [this] { cbGroupIdenticalPartsClick(); };
    pgGraphic->onColumnResized = [this](gui::DataGrid&, int col, int oldWidth, int newWidth) {
        pgGraphicColumnResized(col, oldWidth, newWidth);
    };
}
