/*
 * Fills the 1D graphic grid with one row per bar plan: its length, material, quantity, label,
 * waste and a picture. SetGraphicTitles1D writes the titles and then the design widths. The
 * picture column's width sets one shared scale in FillGraphic1D. Resizing that column through
 * GraphicColumnResized1D runs the caller's refill, which redraws every picture at the new scale.
 * FillGraphic1D finds the longest bar first and only then lays out and paints each bar, so all
 * pictures share that scale.
 */
#include "results/bar_graphic_grid.h"

#include "languages/slot_qstring.h"
#include "model/fractional_text.h"
#include "model/solution1d.h"
#include "platform/gui/data_grid.h"
#include "results/bar_plan_pictures.h"
#include "results/grid_writing.h"

#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace results {

namespace {

// Widths of the six columns in order; the last one is the picture column (kGraphicPictureCol), and
// its width is the room the pictures are scaled into.
constexpr int kDesignWidths[] = {58, 57, 60, 87, 85, 399};

} // namespace

void SetGraphicTitles1D(gui::DataGrid& grid)
{
    WriteGraphicTitles1D(grid);
    for (int c = 0; c < 6; ++c) grid.setColWidth(c, kDesignWidths[c]);
}

void WriteGraphicTitles1D(gui::DataGrid& grid)
{
    detail::setVisibleTitleRow(grid, {lt(txtLength), lt(txtMaterial), lt(txtQuantity), lt(txtLabel), lt(txtWaste_2),
                                      lt(txtGraphic) + QStringLiteral(": 1D")});
    detail::setFigureColumns(grid, {0, 2, 4});
}

void FillGraphic1D(gui::DataGrid& grid, PlanListView<Solution1D> bars, const BarGraphicOptions& options)
{
    if (bars.empty()) return;
    if (grid.colCount() < 6) grid.setColCount(6);
    // Cuts the grid back to its title row, so each fill starts empty before a row is appended per
    // bar.
    grid.setRowCount(1);

    double longest = 0.0;
    for (const Solution1D& bar : bars) longest = std::max(longest, FractionToDouble(bar.length));
    // Bars all of length 0, or a column narrower than the margins, leave
    // nothing to scale: everything is drawn at the margin.
    const int room = grid.colWidth(kGraphicPictureCol) - 2 * options.barMargin;
    // Example: a 399-pixel column with a margin of 5 leaves 389 pixels; with a longest bar of 1945
    // the scale is 0.2, so the longest bar spans the whole 389 pixels.
    const double scale = longest > 0.0 && room > 0 ? room / longest : 0.0;
    const fractional_double cutWidth = ParseFraction(options.cutWidthText);
    const BarPictureFlags flags{options.showPieceSizes, options.showPieceLabels, options.showWasteSizes,
                                options.groupIdenticalParts, options.showCustomers};
    // One measure of the font for all the bars: a run has thousands.
    const FontTextMetrics metrics(options.font);

    for (const Solution1D& bar : bars) {
        const int row = grid.appendRow();
        QImage bitmap;
        PaintBarPattern(bitmap, LayoutBarPattern(metrics, bar, longest, cutWidth, scale, options.barMargin, flags),
                        options.font);
        grid.setCellText(0, row, detail::fractionText(bar.length));
        grid.setCellText(1, row, detail::wideText(bar.material));
        grid.setCellInt(2, row, bar.quantity);
        grid.setCellText(3, row, detail::wideText(bar.label));
        grid.setCellText(4, row, detail::fractionText(bar.waste));
        grid.setCellPicture(kGraphicPictureCol, row, QPixmap::fromImage(bitmap), Qt::AlignLeft | Qt::AlignVCenter);
        // A row grows to fit its picture but never drops below the default row height.
        grid.setRowHeight(row, std::max(grid.defaultRowHeight(), bitmap.height()));
    }
}

void GraphicColumnResized1D(gui::DataGrid& grid, int col, int oldSize, int newSize,
                            const std::function<void()>& refill)
{
    // The old width is put back on any column, but a change to the picture column still runs
    // refill afterwards.
    if (newSize < 10) grid.setColWidth(col, oldSize);
    // Refill is skipped when no callback is given.
    if (col == kGraphicPictureCol && refill) refill();
}

} // namespace results
