// Printing what the results show: the sheet plans through the print options
// and a page range, the statistics tables one under another in one job, the
// extra-components reports, the bar pictures; the demand, stock and report
// grids print from their own buttons. The chosen statistics tables are also
// stacked into one grid here, for the Save command.

#include "control/cutting_software_2d.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/grid_layout.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/window_texts.h"
#include "model/solution2d.h"
#include "output/plan_printing.h"
#include "output/print_options.h"
#include "output/print_statistics_options.h"
#include "output/printed_file.h"
#include "output/report_files.h"
#include "platform/gui/grid_print.h"
#include "platform/gui/interaction.h"
#include "results/plan_images.h"

#include <QPrinter>

#include <algorithm>
#include <vector>

namespace {

// Gaps above a table and above a title, as parts of the page height.
constexpr double kTableSpacing = 1.0 / 30.0;
constexpr double kTitleSpacing = 0.04;

QString statisticsCaption(const char* dimension)
{
    return lt(txtStatistics) + QStringLiteral(": ") + QLatin1String(dimension);
}

QPrinter& windowPrinter(Tf2D& w)
{
    if (!w.Printer)
        w.Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *w.Printer;
}

// The print dialog as the statistics jobs prepare it: one page, the
// selection range chosen. True when the person chose to print.
bool runStatisticsPrintDialog(QPrinter& printer)
{
    gui::PrintDialogOptions options;
    options.minPage = 1;
    options.maxPage = 1;
    options.pageRange = false;
    options.selection = true;
    printer.setFromTo(1, 1);
    printer.setPrintRange(QPrinter::Selection);
    return gui::Interaction::printDialog(printer, {}, options);
}

// A hidden one-cell grid that carries a title into a print job.
std::unique_ptr<gui::DataGrid> makeTitleGrid(QWidget* parent)
{
    auto grid = std::make_unique<gui::DataGrid>(parent);
    grid->hide();
    grid->setColCount(1);
    grid->setRowCount(1);
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setDefaultColWidth(300);
    grid->setColWidth(0, 300);
    grid->setWordWrap(true);
    return grid;
}

struct StatisticsTable {
    gui::DataGrid* grid;
    QWidget* tab;
    gui::CheckBox* chosen;
};

QString tableTitle(const gui::PageControl& pages, QWidget* tab)
{
    const int index = pages.indexOf(tab);
    return index >= 0 ? pages.tabText(index) : QString();
}

// The tables in the order of the options dialog's boxes; empty without it.
std::vector<StatisticsTable> tables2D(Tf2D& w)
{
    if (!fPrintStatisticsOptions2D)
        return {};
    const TfPrintStatisticsOptions2D& o = *fPrintStatisticsOptions2D;
    return {{w.pgUtilizedParts2D, w.tsUtilizedParts2D, o.cbUtilizedParts2D},
            {w.pgUtilizedStock2D, w.tsUtilizedStock2D, o.cbUtilizedStock2D},
            {w.pgGarbageWaste2D, w.tsGarbageWaste2D, o.cbGarbageWaste2D},
            {w.pgReusedWaste2D, w.tsReusedWaste2D, o.cbReusedWaste2D},
            {w.pgMaterialStatistics2D, w.tsMaterialStatistics2D, o.cbMaterialStatistics2D},
            {w.pgTaieturi2D, w.tsTaieturi2D, o.cbTaieturi2D},
            {w.pgMiscel2D, w.tsMiscel2D, o.cbMiscel2D},
            {w.pgDiagram, w.tsDiagram, o.cbDiagram}};
}

std::vector<StatisticsTable> tables1D(Tf2D& w)
{
    if (!fPrintStatisticsOptions1D)
        return {};
    const TfPrintStatisticsOptions1D& o = *fPrintStatisticsOptions1D;
    return {{w.pgUtilizedParts1D, w.tsUtilizedParts1D, o.cbUtilizedParts1D},
            {w.pgUtilizedStock1D, w.tsUtilizedStock1D, o.cbUtilizedStock1D},
            {w.pgGarbageWaste1D, w.tsGarbageWaste1D, o.cbGarbageWaste1D},
            {w.pgReusedWaste1D, w.tsReusedWaste1D, o.cbReusedWaste1D},
            {w.pgMaterialStatistics1D, w.tsMaterialStatistics1D, o.cbMaterialStatistics1D},
            {w.pgTaieturi1D, w.tsTaieturi1D, o.cbTaieturi1D},
            {w.pgMiscel1D, w.tsMiscel1D, o.cbMiscel1D}};
}

std::vector<StatisticsTable> chosenOnly(const std::vector<StatisticsTable>& tables)
{
    std::vector<StatisticsTable> chosen;
    for (const StatisticsTable& t : tables)
        if (t.chosen->isChecked())
            chosen.push_back(t);
    return chosen;
}

// The statistics job: the options, the print dialog, then one table by
// itself or every chosen table under its tab caption.
void printStatistics(Tf2D& w, TfPrintStatisticsOptionsBase* options, const std::vector<StatisticsTable>& tables,
                     const gui::PageControl& pages)
{
    if (!options)
        return;
    QPrinter& printer = windowPrinter(w);
    const QString jobTitle = QStringLiteral("Sawrill - statistics");
    printer.setDocName(jobTitle);
    if (options->showModal() != gui::ModalResult::Ok)
        return;
    const std::vector<StatisticsTable> chosen = chosenOnly(tables);
    if (chosen.empty())
        return;
    if (!runStatisticsPrintDialog(printer))
        return;
    output::PrintedFile file(printer);
    if (!file.mayPrint())
        return;

    gui::GridPrintOptions page;
    page.title = jobTitle;
    if (chosen.size() == 1) {
        file.finish(gui::printGrid(*chosen.front().grid, printer, page));
        return;
    }
    gui::GridPrintJob job;
    if (!job.begin(printer, page)) {
        file.finish(false);
        return;
    }
    const std::unique_ptr<gui::DataGrid> title = makeTitleGrid(&w);
    bool first = true;
    for (const StatisticsTable& t : chosen) {
        title->setCellText(0, 0, tableTitle(pages, t.tab));
        job.addTitledGrid(*title, *t.grid, page, first ? 0.0 : kTableSpacing, kTableSpacing);
        first = false;
    }
    file.finish(job.end());
}

// The stacked grid of the Save command: each chosen table's title, its one
// header row and its data rows, then one empty row before the next title.
std::unique_ptr<gui::DataGrid> stackStatistics(Tf2D& w, TfPrintStatisticsOptionsBase* options,
                                               const std::vector<StatisticsTable>& tables,
                                               const gui::PageControl& pages)
{
    if (!options || options->showModal() != gui::ModalResult::Ok)
        return nullptr;
    const std::vector<StatisticsTable> chosen = chosenOnly(tables);
    if (chosen.empty())
        return nullptr;
    auto grid = std::make_unique<gui::DataGrid>(&w);
    grid->hide();
    grid->setColCount(1);
    grid->setRowCount(1);
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setDefaultColWidth(75);
    grid->setWordWrap(true);
    int titleRow = 0;
    for (const StatisticsTable& t : chosen) {
        // A table without a header row would leave the next title past the end.
        if (grid->rowCount() <= titleRow)
            grid->setRowCount(titleRow + 1);
        grid->setCellText(0, titleRow, tableTitle(pages, t.tab));
        AppendGridRows(*grid, *t.grid);
        grid->appendRow();
        grid->appendRow();
        // The next title goes on the second empty row.
        titleRow = grid->rowCount() - 1;
    }
    return grid;
}

// The demand or stock grid as it is, under its label's caption.
void printDataGrid(Tf2D& w, const gui::DataGrid& grid, const QString& caption)
{
    QPrinter& printer = windowPrinter(w);
    if (!gui::Interaction::printDialog(printer))
        return;
    output::PrintedFile file(printer);
    if (!file.mayPrint())
        return;
    gui::GridPrintOptions options;
    options.title = caption;
    options.headerLines = {caption};
    options.headerDistance = 0.01;
    file.finish(gui::printGrid(grid, printer, options));
}

// A report grid with the print options' margins, under its label's caption.
void printReportGrid(Tf2D& w, const gui::DataGrid& grid, const QString& caption)
{
    QPrinter& printer = windowPrinter(w);
    if (!gui::Interaction::printDialog(printer))
        return;
    output::PrintedFile file(printer);
    if (!file.mayPrint())
        return;
    gui::GridPrintOptions options;
    options.title = printer.docName(); // whatever the printer had last
    if (fPrintOptions) {
        options.marginLeft = fPrintOptions->udLeftPrinterMargin->position() * 0.01;
        options.marginTop = fPrintOptions->udTopPrinterMargin->position() * 0.01;
        options.marginBottom = fPrintOptions->udBottomPrinterMargin->position() * 0.01;
        options.marginRight = fPrintOptions->udRightPrinterMargin->position() * 0.01;
    }
    options.headerLines = {caption};
    options.headerDistance = 0.01;
    file.finish(gui::printGrid(grid, printer, options));
}

} // namespace

void Tf2D::tbPrintDiagramsClick()
{
    if (RunInProgress || !PageC || PageC->count() == 0)
        return;
    QPrinter& printer = windowPrinter(*this);
    printer.setDocName(QStringLiteral("Sawrill - Results"));
    const int sheets = sheetPlanCount();
    const int active = PageC->currentIndex();
    if (active < 0 || active >= sheets) {
        const QString caption = PageC->tabText(active);
        if (caption == statisticsCaption("2D")) {
            PrintStatistics2D();
        } else if (caption == statisticsCaption("1D")) {
            PrintStatistics1D();
        } else if (PageC->indexOf(tsGraphic) == active) {
            if (runStatisticsPrintDialog(printer)) {
                output::PrintedFile file(printer);
                gui::GridPrintOptions options;
                options.title = printer.docName();
                if (file.mayPrint())
                    file.finish(gui::printGrid(*pgGraphic, printer, options));
            }
        } else if (runStatisticsPrintDialog(printer)) {
            int top = 1, bottom = 1, left = 1, right = 1;
            if (fPrintOptions) {
                top = fPrintOptions->udTopPrinterMargin->position();
                bottom = fPrintOptions->udBottomPrinterMargin->position();
                left = fPrintOptions->udLeftPrinterMargin->position();
                right = fPrintOptions->udRightPrinterMargin->position();
            }
            PrintEdgeBandsAndExtras(top, bottom, left, right);
        }
        return;
    }

    // Sheet plans: the print options, then the page range.
    if (!mayLeaveOutParkedPieces())
        return;
    output::PlanPrintOptions options;
    if (fPrintOptions) {
        if (fPrintOptions->showModal() != gui::ModalResult::Ok)
            return;
        const TfPrintOptions& o = *fPrintOptions;
        options.leftMargin = o.udLeftPrinterMargin->position();
        options.rightMargin = o.udRightPrinterMargin->position();
        options.bottomMargin = o.udBottomPrinterMargin->position();
        options.topMargin = o.udTopPrinterMargin->position();
        options.magnification = ParsePercentText(o.cbScale->currentText());
        options.sheetsAcross = o.udHorizontal->position();
        options.sheetsDown = o.udVertical->position();
        options.printOnlyUsablePart = o.cbPrintOnlyUsablePart->isChecked();
        options.fillWastes = o.cbFillWastes->isChecked();
        options.font = o.FontDialog1.font();
    }
    // The pages are the sheet plans and the statistics tabs after them.
    const int lastPage = sheets + StatisticsPageCount;
    // The selection, or the current page, is the sheet shown.
    gui::PrintDialogOptions dialog;
    dialog.minPage = 1;
    dialog.maxPage = std::max({PageC->count(), lastPage, 1});
    dialog.selection = true;
    dialog.currentPage = true;
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(1, sheets);
    if (!gui::Interaction::printDialog(printer, {}, dialog))
        return;

    // The range the dialog gives back is held to the pages there are, and
    // PrintSheetPlans skips the statistics pages in it.
    output::PrintRangeChoice range;
    switch (printer.printRange()) {
    case QPrinter::AllPages:
        range.kind = output::PrintRangeKind::AllPages;
        break;
    case QPrinter::Selection:
    case QPrinter::CurrentPage:
        range.kind = output::PrintRangeKind::Selection;
        break;
    case QPrinter::PageRange:
        range.kind = output::PrintRangeKind::PageNumbers;
        range.fromPage = std::clamp(printer.fromPage(), 1, std::max(lastPage, 1));
        range.toPage = std::clamp(printer.toPage(), 0, lastPage);
        if (printer.fromPage() == 0 && printer.toPage() == 0)
            range.kind = output::PrintRangeKind::AllPages;
        break;
    }
    if (sheets != sheetPlanCount())
        return;
    std::vector<const Solution2D*> plans;
    for (const Solution2D& plan : g_engine->solutions_2d())
        plans.push_back(&plan);
    output::PrintedFile file(printer);
    if (!file.mayPrint())
        return;
    bool failed = false;
    output::PrintSheetPlans(printer, plans, range, active, options, planPictureView(), planDisplayOptions(), &failed);
    file.finish(!failed);
}

void Tf2D::PrintStatistics2D()
{
    if (RunInProgress)
        return;
    printStatistics(*this, fPrintStatisticsOptions2D, tables2D(*this), *pcStatistics2D);
}

void Tf2D::PrintStatistics1D()
{
    if (RunInProgress)
        return;
    printStatistics(*this, fPrintStatisticsOptions1D, tables1D(*this), *pcStatistics1D);
}

void Tf2D::PrintEdgeBandsAndExtras(int top, int bottom, int left, int right)
{
    if (RunInProgress)
        return;
    QPrinter& printer = windowPrinter(*this);
    gui::GridPrintOptions page;
    page.title = printer.docName();
    page.marginLeft = left * 0.01;
    page.marginTop = top * 0.01;
    page.marginBottom = bottom * 0.01;
    page.marginRight = right * 0.01;
    output::PrintedFile file(printer);
    if (!file.mayPrint())
        return;
    gui::GridPrintJob job;
    if (!job.begin(printer, page)) {
        file.finish(false);
        return;
    }
    // The three grids print even when empty.
    const std::unique_ptr<gui::DataGrid> title = makeTitleGrid(this);
    title->setCellText(0, 0, lCant->text());
    job.addTitledGrid(*title, *pgCant, page, 0.0, kTableSpacing);
    title->setCellText(0, 0, lt(ownTxtExtraComponentsTitle));
    job.addTitledGrid(*title, *pgExtra, page, kTitleSpacing, kTableSpacing);
    title->setCellText(0, 0, lt(ownTxtTotalPriceTitle));
    job.addTitledGrid(*title, *pgMiscExtra, page, kTitleSpacing, kTableSpacing);
    file.finish(job.end());
}

std::unique_ptr<gui::DataGrid> Tf2D::BuildStatisticsGrid2D()
{
    std::vector<StatisticsTable> tables = tables2D(*this);
    // Saved with the diagram before the miscellaneous table.
    if (tables.size() == 8)
        std::swap(tables[6], tables[7]);
    return stackStatistics(*this, fPrintStatisticsOptions2D, tables, *pcStatistics2D);
}

std::unique_ptr<gui::DataGrid> Tf2D::BuildStatisticsGrid1D()
{
    return stackStatistics(*this, fPrintStatisticsOptions1D, tables1D(*this), *pcStatistics1D);
}

void Tf2D::btnTiparesteComandaClick()
{
    if (RunInProgress)
        return;
    printDataGrid(*this, *sgParts, xpComanda->text());
}

void Tf2D::btnTiparesteDepozitClick()
{
    if (RunInProgress)
        return;
    printDataGrid(*this, *sgStock, xpDepozit->text());
}

void Tf2D::tbPrintCantClick()
{
    if (!RunInProgress)
        printReportGrid(*this, *pgCant, lCant->text());
}

void Tf2D::tbPrintExtraClick()
{
    if (!RunInProgress)
        printReportGrid(*this, *pgExtra, lExtraComponents->text());
}

void Tf2D::tbPrintTotalPriceClick()
{
    if (!RunInProgress)
        printReportGrid(*this, *pgMiscExtra, lTotalPrice->text());
}
