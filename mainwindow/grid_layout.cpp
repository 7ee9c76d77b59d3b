/*
 * Lays out the two header rows of the demand and stock grids and writes their titles, finding each
 * field's column through the column maps. Each Setup routine first unmerges and shows every
 * column. It then merges single titles over both rows and group titles over their columns in row
 * 0, and only after that applies the visibility options. Every helper checks the column and row
 * against the grid, so a map column outside it is ignored. AppendGridRows copies a grid's visible
 * columns, under one title row, into a destination it widens as needed.
 */
#include "mainwindow/grid_layout.h"

#include "mainwindow/window_texts.h"
#include "output/column_sort.h"
#include "platform/gui/data_grid.h"

#include <algorithm>
#include <vector>

namespace {

// Undoes the merges of both header rows and shows every column, so each Setup starts from the same
// state whatever layout came before. The row checks skip rows that a short grid lacks.
void resetHeaderAndShowAll(gui::DataGrid& grid)
{
    for (int col = 0; col < grid.colCount(); ++col) {
        if (grid.rowCount() > 0)
            grid.unmergeCell(col, 0);
        if (grid.rowCount() > 1)
            grid.unmergeCell(col, 1);
        grid.setColVisible(col, true);
    }
}

// Refuses negative and too-large columns. Every helper below goes through this check, so a field
// that a map places outside the grid is skipped instead of touching a cell.
bool inGrid(const gui::DataGrid& grid, int col)
{
    return col >= 0 && col < grid.colCount();
}

// Used for a field with no sub-title: it makes one cell over rows 0 and 1, only when the grid has
// two rows.
void mergeBothHeaderRows(gui::DataGrid& grid, int col)
{
    if (inGrid(grid, col) && grid.rowCount() > 1)
        grid.mergeCells(col, 0, col, 1);
}

// The merge covers every column from first to last, with the other sides between them included. A
// reversed pair, or a column outside the grid, merges nothing.
void mergeGroupTitle(gui::DataGrid& grid, int first, int last)
{
    if (inGrid(grid, first) && inGrid(grid, last) && first <= last && grid.rowCount() > 0)
        grid.mergeCells(first, 0, last, 0);
}

void show(gui::DataGrid& grid, int col, bool visible)
{
    if (inGrid(grid, col))
        grid.setColVisible(col, visible);
}

// A column that no option of the window shows while it is hidden: a paste
// too wide does not tell the person to show it.
void noOptionShows(gui::DataGrid& grid, int col, bool none)
{
    if (inGrid(grid, col))
        grid.setColShowable(col, !none);
}

// A row the grid lacks is skipped, so a grid with one header row drops every row-1 sub-title.
void title(gui::DataGrid& grid, int col, int row, const QString& text)
{
    if (inGrid(grid, col) && row < grid.rowCount())
        grid.setCellText(col, row, text);
}

void hint(gui::DataGrid& grid, int col, int row, const QString& text)
{
    if (inGrid(grid, col) && row < grid.rowCount())
        grid.setCellHint(col, row, text);
}

// Row 0 over the group's first side, one sub-title per side in row 1.
void groupTitles(gui::DataGrid& grid, int top, int left, int bottom, int right, const QString& text)
{
    // The group title goes only into the top side's cell, which is the first cell of the merged
    // row-0 area; each side gets its own row-1 sub-title.
    title(grid, top, 0, text);
    title(grid, top, 1, lt(txtTop));
    title(grid, left, 1, lt(txtLeft));
    title(grid, bottom, 1, lt(txtBottom));
    title(grid, right, 1, lt(txtRight));
}

} // namespace

// Sets visibility only and leaves merges alone, so it can follow option changes by itself. Top and
// Bottom grinding need both the option and the layout's field, while Left and Right need only the
// option. For example, with grain off and both fields in the layout, Rotation shows and Grain
// hides; grain on swaps them.
void SetupDemandColumnVisibility(gui::DataGrid& grid, bool index, bool grain, bool edgeBand, bool grinding,
                                 bool angles, bool customerName, const GridColumnFlags& flags)
{
    const DemandColumnMap m = mainDemandColumns(project);
    show(grid, m[dfIndex], index);
    show(grid, m[dfA1], angles);
    show(grid, m[dfA2], angles);
    for (DemandField f : {dfBandTop, dfBandLeft, dfBandBottom, dfBandRight})
        show(grid, m[f], edgeBand);
    show(grid, m[dfGrindingTop], grinding && layoutHasDemandField(flags, dfGrindingTop));
    show(grid, m[dfGrindingLeft], grinding);
    show(grid, m[dfGrindingRight], grinding);
    show(grid, m[dfGrindingBottom], grinding && layoutHasDemandField(flags, dfGrindingBottom));
    show(grid, m[dfCustomer], customerName);
    show(grid, m[dfRotation], layoutHasDemandField(flags, dfRotation) && !grain);
    show(grid, m[dfGrain], layoutHasDemandField(flags, dfGrain) && grain);
    // The angles' box is never shown; Rotation and Grain take turns in one
    // place, so showing the hidden one gives no room.
    for (DemandField f : {dfA1, dfA2, dfRotation, dfGrain})
        noOptionShows(grid, m[f], true);
    // Top and Bottom grinding stay showable only in a layout that has them, so in other layouts a
    // paste does not ask for them.
    for (DemandField f : {dfGrindingTop, dfGrindingBottom})
        noOptionShows(grid, m[f], !layoutHasDemandField(flags, f));
}

// The order is reset, merges, then visibility. resetHeaderAndShowAll shows every column, so
// running it after the visibility step would undo the options.
void SetupDemandGridColumns(gui::DataGrid& grid, bool index, bool grain, bool edgeBand, bool grinding,
                            bool angles, bool customerName, const GridColumnFlags& flags)
{
    const DemandColumnMap m = mainDemandColumns(project);
    resetHeaderAndShowAll(grid);
    for (DemandField f : {dfIndex, dfLength, dfWidth, dfQuantity, dfMaterial, dfGrain, dfLabel, dfCustomer, dfA1, dfA2})
        mergeBothHeaderRows(grid, m[f]);
    // The band and grinding titles span their group from first to last column in row 0, which
    // leaves row 1 for the sides' sub-titles.
    mergeGroupTitle(grid, m[dfBandTop], m[dfBandRight]);
    mergeGroupTitle(grid, m[dfGrindingTop], m[dfGrindingRight]);
    SetupDemandColumnVisibility(grid, index, grain, edgeBand, grinding, angles, customerName, flags);
}

// Trim Top and Bottom follow the same rule as demand grinding, needing both the option and the
// layout field; the other columns follow their option alone.
void SetupStockColumnVisibility(gui::DataGrid& grid, bool index, bool grain, bool trim, bool priority,
                                bool defects, const GridColumnFlags& flags)
{
    const StockColumnMap m = mainStockColumns(project);
    show(grid, m[sfIndex], index);
    show(grid, m[sfPriority], priority);
    show(grid, m[sfDefects], defects);
    show(grid, m[sfTrimTop], trim && layoutHasStockField(flags, sfTrimTop));
    show(grid, m[sfTrimLeft], trim);
    show(grid, m[sfTrimRight], trim);
    show(grid, m[sfTrimBottom], trim && layoutHasStockField(flags, sfTrimBottom));
    show(grid, m[sfGrain], grain);
    for (StockField f : {sfTrimTop, sfTrimBottom})
        noOptionShows(grid, m[f], !layoutHasStockField(flags, f));
}

// Same order as the demand setup: reset, merges, visibility.
void SetupStockGridColumns(gui::DataGrid& grid, bool index, bool grain, bool trim, bool priority, bool defects,
                           const GridColumnFlags& flags)
{
    const StockColumnMap m = mainStockColumns(project);
    resetHeaderAndShowAll(grid);
    for (StockField f : {sfIndex, sfLength, sfWidth, sfQuantity, sfMaterial, sfGrain, sfLabel, sfPrice, sfPriority,
                         sfDefects})
        mergeBothHeaderRows(grid, m[f]);
    mergeGroupTitle(grid, m[sfTrimTop], m[sfTrimRight]);
    SetupStockColumnVisibility(grid, index, grain, trim, priority, defects, flags);
}

// Writes texts only, through the same guarded helpers, so fields outside the map or the grid are
// skipped; merges and visibility are left to the Setup routines.
void WriteDemandHeaderTexts(gui::DataGrid& grid, const DemandColumnMap& m, bool bandNamesInTitle)
{
    title(grid, m[dfIndex], 0, QStringLiteral("#"));
    title(grid, m[dfLength], 0, lt(txtLength));
    title(grid, m[dfWidth], 0, lt(txtWidth_2));
    title(grid, m[dfQuantity], 0, lt(txtQuantity));
    title(grid, m[dfMaterial], 0, lt(txtMaterial));
    title(grid, m[dfLabel], 0, lt(txtLabel));

    const QString bands = bandNamesInTitle
                              ? lt(txtBandsForEdges) + QStringLiteral(" (") + lt(txtName) + QStringLiteral(")")
                              : lt(txtBandsForEdges);
    groupTitles(grid, m[dfBandTop], m[dfBandLeft], m[dfBandBottom], m[dfBandRight], bands);
    hint(grid, m[dfBandTop], 0, lt(txtEdgeBandingWhichIsPlacedOn));
    hint(grid, m[dfBandTop], 1, lt(txtTypeOfEdgeBandingForTop));
    hint(grid, m[dfBandLeft], 1, lt(txtTypeOfEdgeBandingForLeft));
    hint(grid, m[dfBandBottom], 1, lt(txtTypeOfEdgeBandingForBottom));
    hint(grid, m[dfBandRight], 1, lt(txtTypeOfEdgeBandingForRight));

    // Grinding gets the same group titles as the bands but only one hint, on the group's row-0
    // cell.
    groupTitles(grid, m[dfGrindingTop], m[dfGrindingLeft], m[dfGrindingBottom], m[dfGrindingRight], lt(txtGrinding));
    hint(grid, m[dfGrindingTop], 0, lt(txtGrinding));

    // The angle titles belong to the lower row; their two rows are merged
    // and a merged header shows its upper cell, so that one gets them too.
    for (int row : {1, 0}) {
        title(grid, m[dfA1], row, lt(txtAngle) + QStringLiteral("1"));
        title(grid, m[dfA2], row, lt(txtAngle) + QStringLiteral("2"));
    }

    title(grid, m[dfCustomer], 0, lt(txtCustomerName));
    hint(grid, m[dfCustomer], 0, lt(txtTheNameOfTheCustomerFor));
    title(grid, m[dfRotation], 0, lt(txtRotation));
    hint(grid, m[dfRotation], 0, lt(txtSpecifyIfThePieceCanBe));
    title(grid, m[dfGrain], 0, lt(txtGrain));
}

// With withHints false, only titles are written, and hints already in the cells stay as they were.
void WriteStockHeaderTexts(gui::DataGrid& grid, const StockColumnMap& m, bool withHints)
{
    title(grid, m[sfIndex], 0, QStringLiteral("#"));
    title(grid, m[sfLength], 0, lt(txtLength));
    title(grid, m[sfWidth], 0, lt(txtWidth_2));
    title(grid, m[sfQuantity], 0, lt(txtQuantity));
    title(grid, m[sfMaterial], 0, lt(txtMaterial));
    title(grid, m[sfLabel], 0, lt(txtLabel));
    title(grid, m[sfGrain], 0, lt(txtGrain));
    groupTitles(grid, m[sfTrimTop], m[sfTrimLeft], m[sfTrimBottom], m[sfTrimRight], lt(txtTrim));
    title(grid, m[sfPriority], 0, lt(txtPriority));
    title(grid, m[sfPrice], 0, lt(txtPrice));
    title(grid, m[sfDefects], 0, lt(txtDefects));
    if (!withHints)
        return;
    hint(grid, m[sfLength], 0, lt(txtSheetSizeForCutting));
    hint(grid, m[sfWidth], 0, lt(txtSheetSizeForCutting));
    hint(grid, m[sfQuantity], 0, lt(txtNumberOfSheetsOfThisType));
    hint(grid, m[sfMaterial], 0, lt(txtTypeOfMaterialFromWhichTo));
    hint(grid, m[sfLabel], 0, lt(txtAShortDescriptionOfTheSheet));
    hint(grid, m[sfTrimTop], 0, lt(txtEdgesThatMustBeCutDue));
    hint(grid, m[sfPriority], 0, lt(txtPriorityToCutAPieceZero));
    hint(grid, m[sfPrice], 0, lt(txtPricePerSquareUnitOfMaterial));
    hint(grid, m[sfDefects], 0, lt(txtDefectsOfTheMaterialNoPieces));
}

// Only cell1's column chooses the kind that compareCellsOfKind compares by, so both cells are
// compared as that column's kind.
int CompareDemandCells(const gui::DataGrid& grid, const DemandColumnMap& m, const gui::GridCoord& cell1,
                       const gui::GridCoord& cell2)
{
    return compareCellsOfKind(grid, demandColumnKindAt(m, cell1.col), cell1, cell2);
}

int CompareStockCells(const gui::DataGrid& grid, const StockColumnMap& m, const gui::GridCoord& cell1,
                      const gui::GridCoord& cell2)
{
    return compareCellsOfKind(grid, stockColumnKindAt(m, cell1.col), cell1, cell2);
}

namespace {

// Grows the destination one column at a time until visibleColCount exceeds visibleCol, then turns
// the visible index into an absolute column. For example, visible column 5 needs at least 6
// visible columns.
int destinationColumn(gui::DataGrid& destination, int visibleCol)
{
    while (destination.visibleColCount() <= visibleCol)
        destination.setColCount(destination.colCount() + 1);
    return destination.toAbsoluteCol(visibleCol);
}

// The column's title in one line: the first header row's title (a group's
// over every column it spans), then the second row's own text under a
// group, after a hyphen.
QString columnHeaderTitle(const gui::DataGrid& grid, int col)
{
    // The top-left cell of the merged area holds a group's title, so any column of the group gets
    // that title, not only the first.
    const gui::GridRect top = grid.mergedArea(col, 0);
    QString title = grid.cellText(top.left, top.top).simplified();
    // A title area that already reaches row 1 (a single title over both rows), or a grid without a
    // second header row, has no sub-title to add.
    if (grid.fixedRows() < 2 || grid.rowCount() < 2 || top.bottom >= 1)
        return title;
    const gui::GridRect lower = grid.mergedArea(col, 1);
    // A row-1 area that starts above row 1 is part of a title already read, so only an area
    // starting at row 1 gives a sub-title. For example, Grinding over Top gives Grinding-Top, and
    // an empty title over Top gives Top.
    const QString sub = lower.top == 1 ? grid.cellText(lower.left, lower.top).simplified() : QString();
    if (sub.isEmpty())
        return title;
    return title.isEmpty() ? sub : title + QLatin1Char('-') + sub;
}

} // namespace

void AppendGridRows(gui::DataGrid& destination, const gui::DataGrid& source)
{
    // Columns are matched by visible position: hidden source columns are dropped, and source
    // visible column vc lands in the destination's visible column vc.
    const int visibleCols = source.visibleColCount();
    // One header row, whatever columns show, so that a script reading the
    // saved tables by position finds the data under it. A column under a
    // group title (Trim over Left and Right) is titled with both, joined as
    // the program's own table files join them ("Trim-Left"); a title over
    // both header rows stands alone.
    if (source.fixedRows() > 0 && source.rowCount() > 0) {
        // std::max keeps a negative count from becoming a huge vector size.
        std::vector<QString> titles(static_cast<size_t>(std::max(visibleCols, 0)));
        for (int vc = 0; vc < visibleCols; ++vc)
            titles[static_cast<size_t>(vc)] = columnHeaderTitle(source, source.toAbsoluteCol(vc));
        const int row = destination.appendRow();
        for (int vc = 0; vc < visibleCols; ++vc) {
            const int to = destinationColumn(destination, vc);
            destination.setCellText(to, row, titles[static_cast<size_t>(vc)]);
            destination.setCellFontStyle(to, row, true, true);
        }
    }
    // Data rows start at firstDataRow, after the header rows already handled, and each source row
    // appends one destination row.
    for (int srcRow = source.firstDataRow(); srcRow < source.rowCount(); ++srcRow) {
        const int row = destination.appendRow();
        for (int vc = 0; vc < visibleCols; ++vc) {
            const int from = source.toAbsoluteCol(vc);
            const int to = destinationColumn(destination, vc);
            // A grain cell shows a picture, a box a tick; the stacked grid is
            // written to files, so each also carries the text a copy gives
            // of it (the grain's digit, the box's 1 or 0).
            const bool copiesAsText = source.colClipboardForm(from) != gui::ClipboardForm::Text;
            // A check box takes precedence: a cell with both a box and a picture is copied as a
            // box. Its state is copied, and so is its clipboard text when the column copies as
            // something other than text.
            if (source.hasCheckBox(from, srcRow)) {
                if (!destination.hasCheckBox(to, row))
                    destination.setCellCheckBox(to, row, true);
                destination.setChecked(to, row, source.isChecked(from, srcRow));
                if (copiesAsText)
                    destination.setCellText(to, row, source.clipboardText(from, srcRow));
            } else if (source.hasPicture(from, srcRow) || copiesAsText) {
                // Picture cells keep their picture and alignment. These cells and other non-text
                // columns get the clipboard text but never the cell's value.
                if (source.hasPicture(from, srcRow))
                    destination.setCellPicture(to, row, source.cellPicture(from, srcRow),
                                               source.cellPictureAlignment(from, srcRow));
                if (copiesAsText)
                    destination.setCellText(to, row, source.clipboardText(from, srcRow));
            } else {
                // Plain cells copy their stored value, not their displayed text.
                destination.setCellValue(to, row, source.cellValue(from, srcRow));
                // The stacked tables differ in their columns: each cell keeps
                // whether it shows a figure.
                if (source.isFigureCell(from, srcRow))
                    destination.setCellFigure(to, row, true);
            }
        }
    }
}
