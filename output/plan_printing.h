#pragma once
// Printing the sheet plans of a run: which plans a chosen page range covers
// and the print job that places them, several to a page when asked.

#include "results/plan_images.h"

#include <QFont>

#include <vector>

class QPrinter;
class Solution2D;

namespace output {

// The choices of the print options dialog that printed plans take.
struct PlanPrintOptions {
    int topMargin = 1; // percent, 0 .. 50
    int leftMargin = 1;
    int rightMargin = 1;
    int bottomMargin = 1;
    double magnification = 100.0; // percent
    int sheetsAcross = 1;         // udHorizontal
    int sheetsDown = 1;           // udVertical
    bool printOnlyUsablePart = false;
    bool fillWastes = true;
    QFont font{QStringLiteral("Times New Roman"), 10};
};

// The range chosen in the system print dialog.
enum class PrintRangeKind { AllPages, PageNumbers, Selection };

struct PrintRangeChoice {
    PrintRangeKind kind = PrintRangeKind::PageNumbers;
    int fromPage = 1;
    int toPage = 1;
};

// The 0-based indices of the sheet plans a range prints, in order. Pages
// past the sheet plans (the statistics tabs) are skipped; the selection is
// the active tab's plan alone.
std::vector<int> SheetsToPrint(const PrintRangeChoice& range, int sheetCount, int activeSheet);

// Prints the chosen plans with the job title "Sawrill - Results"; the job
// opens before the first plan and ends after the last. Nothing is started
// when the range holds no plan. Returns the number of plans handed to the
// printer; `failed`, when given, tells whether the job could not be opened
// or the printer reported an error, so the caller never passes that off as
// printed.
int PrintSheetPlans(QPrinter& printer, const std::vector<const Solution2D*>& plans, const PrintRangeChoice& range,
                    int activeSheet, const PlanPrintOptions& printOptions, const results::PlanPictureView& view,
                    const results::PlanDisplayOptions& options, bool* failed = nullptr);

} // namespace output
