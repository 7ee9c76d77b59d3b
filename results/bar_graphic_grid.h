#pragma once
// The bar graphic grid: one row per distinct bar plan with its figures and
// its picture, every picture drawn to one scale so that the longest bar
// fills the picture column.

#include "model/plan_lists.h"

#include <QFont>

#include <functional>
#include <string>

class Solution1D;

namespace gui {
class DataGrid;
}

namespace results {

// What the pictures take from the window: the four check boxes above the
// grid, the interface dialog's customer switch and plan font, the 1D cut
// width as its edit shows it, and the margin around each picture.
struct BarGraphicOptions {
    bool showPieceSizes = true;       // cbShowPieceSizes1D
    bool showWasteSizes = false;      // cbShowWasteSizes1D
    bool showPieceLabels = true;      // cbShowPieceLabel1D
    bool groupIdenticalParts = false; // cbGroupIdenticalParts
    bool showCustomers = false;       // cbShowCustomerName
    std::u16string cutWidthText;      // eGrosimeaTaieturii1D; empty reads 0
    QFont font{QStringLiteral("Times New Roman"), 10};
    int barMargin = 5; // Tf2D::BarMargin
};

inline constexpr int kGraphicPictureCol = 5;

// Six columns, one title row, the titles and the design widths.
void SetGraphicTitles1D(gui::DataGrid& grid);
// The titles alone, in the current language, by visible position; the
// widths (which size the pictures) stay as they are.
void WriteGraphicTitles1D(gui::DataGrid& grid);

// Refills the grid from the bar plans (a list of Solution1D). Leaves the
// grid alone when there is no bar plan.
void FillGraphic1D(gui::DataGrid& grid, PlanListView<Solution1D> bars, const BarGraphicOptions& options);

// The grid's column-resize handler: a column made narrower than 10 pixels
// gets its old width back; a change of the picture column runs `refill`.
void GraphicColumnResized1D(gui::DataGrid& grid, int col, int oldSize, int newSize,
                            const std::function<void()>& refill);

} // namespace results
