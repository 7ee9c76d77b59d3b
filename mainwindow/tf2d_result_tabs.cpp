// The results page: one tab per distinct plan, the statistics and report
// tabs that follow them, and their filling from the controller.

#include "control/cutting_software_2d.h"
#include "dialogs/setari_interfata.h"
#include "dialogs/technical_settings_1d.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/stock_grid_records.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_shell.h"
#include "mainwindow/window_texts.h"
#include "model/project_settings.h"
#include "model/solution1d.h"
#include "model/solution2d.h"
#include "results/bar_graphic_grid.h"
#include "results/statistics_grids.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

StatisticsGrids2D grids2D(Tf2D& w)
{
    StatisticsGrids2D g;
    g.reusedWaste = w.pgReusedWaste2D;
    g.garbageWaste = w.pgGarbageWaste2D;
    g.materialStatistics = w.pgMaterialStatistics2D;
    g.cuttingList = w.pgTaieturi2D;
    g.miscellaneous = w.pgMiscel2D;
    g.sheetList = w.pgDiagram;
    return g;
}

StatisticsGrids1D grids1D(Tf2D& w)
{
    StatisticsGrids1D g;
    g.reusedWaste = w.pgReusedWaste1D;
    g.garbageWaste = w.pgGarbageWaste1D;
    g.materialStatistics = w.pgMaterialStatistics1D;
    g.cuttingList = w.pgTaieturi1D;
    g.miscellaneous = w.pgMiscel1D;
    return g;
}

bool isStatisticsTab(const Tf2D& w, QWidget* page)
{
    return page == w.ts2D || page == w.ts1D || page == w.tsExtra || page == w.tsGraphic;
}

} // namespace

void Tf2D::showStatisticsTab(QWidget* tab, const QString& caption)
{
    const int at = pcStatistics->indexOf(tab);
    if (at >= 0)
        pcStatistics->removeTab(at);
    PageC->addTab(tab, caption);
}

void Tf2D::ClearStatistics()
{
    // The statistics and report tabs go back to their keeper.
    for (QWidget* tab : {ts2D, ts1D, tsExtra, tsGraphic}) {
        const int at = PageC->indexOf(tab);
        if (at >= 0) {
            PageC->removeTab(at);
            pcStatistics->addTab(tab, tab->objectName());
        }
    }
    ClearStatistics2D(grids2D(*this));
    ClearStatistics1D(grids1D(*this));
    for (gui::DataGrid* grid : {pgUtilizedParts2D, pgUtilizedParts1D, pgUtilizedStock2D, pgUtilizedStock1D})
        grid->setRowCount(grid->fixedRows() + 1);
    for (gui::DataGrid* grid : {pgGraphic, pgCant, pgExtra, pgDiagram})
        grid->setRowCount(grid->fixedRows() + 1);
}

void Tf2D::ClearResults2D()
{
    if (g_engine) {
        TLista& list = g_engine->solutions_2d;
        while (list.count > 0) {
            delete static_cast<Solution2D*>(list.head->data);
            list.RemoveFirst();
        }
    }
    // The sheet tabs are the ones before the statistics tabs.
    for (int i = PageC->count() - 1; i >= 0; --i) {
        QWidget* page = PageC->widget(i);
        if (!isStatisticsTab(*this, page)) {
            PageC->removeTab(i);
            delete page;
        }
    }
    for (int panel = 0; panel < 4; ++panel)
        StatusBar1->setPanelText(panel, QString());
    ProgressCount = -1;
    btnAccept->setEnabled(false);
}

void Tf2D::ClearResults1D()
{
    if (g_engine) {
        TLista& list = g_engine->solutions_1d;
        while (list.count > 0) {
            delete static_cast<Solution1D*>(list.head->data);
            list.RemoveFirst();
        }
    }
    btnAccept->setEnabled(false);
}

void Tf2D::AddSheetTab(int count)
{
    auto* page = new QWidget(PageC);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    const int number = PageC->count() + 1;
    QString caption = lt(txtSheet) + QLatin1Char(' ') + QString::number(number);
    if (count > 1)
        caption += QStringLiteral(" (x") + QString::number(count) + QLatin1Char(')');
    PageC->addTab(page, caption);
}

void Tf2D::CreatePlanPanel()
{
}

void Tf2D::PageCChange()
{
}

void Tf2D::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
}

void Tf2D::FillStatistics2D()
{
    if (!g_engine)
        return;
    StatisticsGrids2D g = grids2D(*this);
    g.fillUsedStock = [this] {
        StockToStockGrid(g_engine->used_stock_2d, *pgUtilizedStock2D, project, imGrain);
    };
    g.fillUsedParts = [this] {
        PartsToDemandGrid(g_engine->used_parts_2d, *pgUtilizedParts2D, mainDemandColumns(project), imGrain);
    };
    ::FillStatistics2D(g, *g_engine);
}

void Tf2D::FillStatistics1D()
{
    if (!g_engine)
        return;
    StatisticsGrids1D g = grids1D(*this);
    g.fillGraphic = [this] {
        results::BarGraphicOptions options;
        options.showPieceSizes = cbShowPieceSizes1D->isChecked();
        options.showWasteSizes = cbShowWasteSizes1D->isChecked();
        options.showPieceLabels = cbShowPieceLabel1D->isChecked();
        options.groupIdenticalParts = cbGroupIdenticalParts->isChecked();
        options.showCustomers = fSetariInterfata && fSetariInterfata->cbShowCustomerName->isChecked();
        if (fTechnicalSettings1D)
            options.cutWidthText = fTechnicalSettings1D->eGrosimeaTaieturii1D->text().toStdU16String();
        options.barMargin = BarMargin;
        results::FillGraphic1D(*pgGraphic, g_engine->solutions_1d, options);
    };
    g.fillUsedStock = [this] {
        StockToStockGrid(g_engine->used_stock_1d, *pgUtilizedStock1D, project, imGrain);
    };
    g.fillUsedParts = [this] {
        PartsToDemandGrid(g_engine->used_parts_1d, *pgUtilizedParts1D, mainDemandColumns(project), imGrain);
    };
    ::FillStatistics1D(g, *g_engine, cbGroupIdenticalParts->isChecked());
}

void Tf2D::FillExtraReports()
{
}
