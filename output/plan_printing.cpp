/*
 * Turns the range chosen in the print dialog into 0-based sheet indices and prints those plans
 * through one print job. PrintSheetPlans first asks SheetsToPrint for the indices and returns 0
 * with nothing started when there are none. Otherwise it copies the view and display options,
 * putting in the print font and waste hatching from PlanPrintOptions, and fills a page layout from
 * the margins, magnification and sheets across and down. It then hands each chosen plan to
 * results::PrintLayout in range order.
 */
#include "output/plan_printing.h"

#include "model/solution2d.h"

#include <QPrinter>

#include <algorithm>

namespace output {

std::vector<int> SheetsToPrint(const PrintRangeChoice& range, int sheetCount, int activeSheet)
{
    std::vector<int> sheets;
    switch (range.kind) {
    // Only the active sheet goes. Nothing goes when the active tab is not a sheet plan, such as -1
    // or a statistics tab whose index is sheetCount or more.
    case PrintRangeKind::Selection:
        if (activeSheet >= 0 && activeSheet < sheetCount)
            sheets.push_back(activeSheet);
        break;
    // Pages are 1-based and clipped to 1 .. sheetCount. With 3 sheets, pages 2 .. 5 give indices 1
    // and 2. A range wholly past the sheets, or one with from > to, gives none.
    case PrintRangeKind::PageNumbers: {
        const int from = std::max(range.fromPage, 1);
        const int to = std::min(range.toPage, sheetCount);
        for (int page = from; page <= to; ++page)
            sheets.push_back(page - 1);
        break;
    }
    case PrintRangeKind::AllPages:
        for (int i = 0; i < sheetCount; ++i)
            sheets.push_back(i);
        break;
    }
    return sheets;
}

int PrintSheetPlans(QPrinter& printer, const std::vector<const Solution2D*>& plans, const PrintRangeChoice& range,
                    int activeSheet, const PlanPrintOptions& printOptions, const results::PlanPictureView& view,
                    const results::PlanDisplayOptions& options, bool* failed)
{
    if (failed)
        *failed = false;
    const std::vector<int> sheets = SheetsToPrint(range, static_cast<int>(plans.size()), activeSheet);
    if (sheets.empty())
        return 0;
    printer.setDocName(QStringLiteral("Sawrill - Results"));

    results::PlanPictureView printView = view;
    printView.font = printOptions.font;
    results::PlanDisplayOptions printDisplay = options;
    printDisplay.hatchWastes = printOptions.fillWastes;
    results::PlanPageLayout layout;
    layout.topMargin = printOptions.topMargin;
    layout.bottomMargin = printOptions.bottomMargin;
    layout.leftMargin = printOptions.leftMargin;
    layout.rightMargin = printOptions.rightMargin;
    layout.scale = printOptions.magnification;
    layout.onlyUsedPart = printOptions.printOnlyUsablePart;
    layout.columns = printOptions.sheetsAcross;
    layout.rows = printOptions.sheetsDown;

    results::PlanPrintJob job(printer);
    // Every PrintLayout call gets the same cell variable, and k and count tell each call where it
    // stands in the run of chosen plans.
    int cell = 0;
    const int count = static_cast<int>(sheets.size());
    for (int k = 0; k < count; ++k)
        results::PrintLayout(job, *plans[static_cast<size_t>(sheets[static_cast<size_t>(k)])], k, cell, count,
                             printView, printDisplay, layout);
    // Checked only after the last plan. No page started at all, or a printer left in the error
    // state, counts as failed even though count is still returned.
    if (failed)
        *failed = job.pagesStarted() == 0 || printer.printerState() == QPrinter::Error;
    return count;
}

} // namespace output
