/*
 * Tidies the demand and stock grids into canonical form and answers questions about their rows,
 * taking columns from the project's column model. Each Normalize function makes two passes over
 * the data rows. The first pass fills blank sizes and counts with their column kind's blank value
 * and trims texts. The second deletes rows with no positive size or no positive quantity, unless
 * `keep` holds for them, and rounds the remaining sizes to the project's fraction denominator. The
 * first pass has to run first, because a blank quantity that has been given its blank value is
 * what saves that row from deletion in the second pass.
 */
#include "mainwindow/grid_rows.h"

#include "output/grid_row_kinds.h"

#include "mainwindow/grid_cells.h"
#include "mainwindow/grid_columns.h"
#include "mainwindow/stock_defects_cell.h"
#include "model/fractional_text.h"
#include "platform/gui/data_grid.h"
#include "platform/text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A map entry outside the grid, negative or past the last column, marks a column that is not
// there, so every write below checks this first and skips such a column.
bool hasCol(const gui::DataGrid& grid, int col)
{
    return col >= 0 && col < grid.colCount();
}

// A cell holding only spaces counts as blank, as does an unset one.
bool isBlank(const gui::DataGrid& grid, int col, int row)
{
    return grid.isCellUnset(col, row) || cellTrimmedText(grid, col, row).isEmpty();
}

// A cell holding any text, even text that is no number, is left as it is; only an unset or
// whitespace-only cell gets the value.
void defaultIfBlank(gui::DataGrid& grid, int col, int row, qint64 value)
{
    if (hasCol(grid, col) && isBlank(grid, col, row))
        grid.setCellInt(col, row, value);
}

void replaceByTrimmed(gui::DataGrid& grid, int col, int row)
{
    if (hasCol(grid, col))
        grid.setCellText(col, row, cellTrimmedText(grid, col, row));
}

// By the column's kind: a blank size becomes 0, a blank count what a blank
// stands for (one piece, priority 0), a text is trimmed.
void tidyBlankOrText(gui::DataGrid& grid, int col, int row, const ColumnKind& kind)
{
    if (kind.kind == CellKind::Size || kind.kind == CellKind::WholeNumber)
        defaultIfBlank(grid, col, row, kind.blankValue());
    else if (kind.kind == CellKind::Text)
        replaceByTrimmed(grid, col, row);
}

// Reads the cell as a fraction, rounds it to denominator n in the direction given, and writes the
// result back as formatted text.
void writeRounded(gui::DataGrid& grid, int col, int row, int32_t n, bool up)
{
    if (!hasCol(grid, col))
        return;
    fractional_double f = cellFraction(grid, col, row);
    if (up)
        RoundFractionUp(f, n);
    else
        RoundFractionDown(f, n);
    grid.setCellText(col, row, QString::fromStdU16String(FormatFraction(f)));
}

// Unlike isBlank, this does not trim, so a cell of spaces counts as set and not empty.
bool setAndNotEmpty(const gui::DataGrid& grid, int col, int row)
{
    return !grid.isCellUnset(col, row) && !grid.cellText(col, row).isEmpty();
}

} // namespace

bool IsDemandRow2D(const gui::DataGrid& grid, int row, const class project& p)
{
    return IsSheetGridRow(grid, row, p.parts_length_col, p.parts_width_col);
}

bool IsDemandRow1D(const gui::DataGrid& grid, int row, const class project& p)
{
    return IsBarGridRow(grid, row, p.parts_length_col, p.parts_width_col);
}

void NormalizeDemandGrid(gui::DataGrid& grid, const class project& p, const RowFilter& keep, std::vector<int>* leftOut)
{
    const DemandColumnMap m = mainDemandColumns(p);
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        for (int f = 0; f < dfCount; ++f)
            tidyBlankOrText(grid, m.col[f], row, demandColumnKind(DemandField(f)));
    }
    const int32_t n = fractionDenominator(p);
    int deleted = 0;
    // `row` advances only past a kept row, because after deleteRow the next row moves into the
    // same index. `deleted` counts the removals, so row + deleted is the row's index before any
    // deletion. For example, with first data row 1, once row 2 is deleted the old row 3 sits at 2
    // and is asked about as 2 + 1 = 3.
    for (int row = grid.firstDataRow(); row < grid.rowCount();) {
        const fractional_double length = cellFraction(grid, m[dfLength], row);
        const fractional_double width = cellFraction(grid, m[dfWidth], row);
        // A row is deleted when both sizes are at most 0, or when its quantity is not above 0; the
        // negated comparison also catches a NaN. A row with only one positive size stays as a bar
        // piece.
        if (((length <= 0.0 && width <= 0.0) || !(cellNumber(grid, m[dfQuantity], row) > 0.0)) &&
            !(keep && keep(row + deleted))) {
            if (leftOut)
                leftOut->push_back(row + deleted - grid.firstDataRow());
            grid.deleteRow(row);
            ++deleted;
            continue;
        }
        // Sizes are rounded only for rows that stay, each in the rounding direction of its
        // column's kind.
        for (int f = 0; f < dfCount; ++f)
            if (const ColumnKind kind = demandColumnKind(DemandField(f)); kind.kind == CellKind::Size)
                writeRounded(grid, m.col[f], row, n, kind.rounding == SizeRounding::Up);
        ++row;
    }
}

void NormalizeStockGrid(gui::DataGrid& grid, const class project& p, const RowFilter& keep, std::vector<int>* leftOut)
{
    const StockColumnMap m = mainStockColumns(p);
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        for (int f = 0; f < sfCount; ++f)
            tidyBlankOrText(grid, m.col[f], row, stockColumnKind(StockField(f)));
        // Only an unset price is given 0 here; a price cell that already holds text is left to its
        // kind's tidying.
        if (hasCol(grid, m[sfPrice]) && grid.isCellUnset(m[sfPrice], row))
            grid.setCellInt(m[sfPrice], row, 0);
        // A negative priority is clamped to 0.
        if (hasCol(grid, m[sfPriority]) && cellNumber(grid, m[sfPriority], row) < 0.0)
            grid.setCellInt(m[sfPriority], row, 0);
        InitStockDefectsCell(grid, row, m[sfDefects]);
    }
    const int32_t n = fractionDenominator(p);
    int deleted = 0;
    for (int row = grid.firstDataRow(); row < grid.rowCount();) {
        const fractional_double length = cellFraction(grid, m[sfLength], row);
        const fractional_double width = cellFraction(grid, m[sfWidth], row);
        // Same deletion rule and index bookkeeping as the demand grid.
        if (((length <= 0.0 && width <= 0.0) || !(cellNumber(grid, m[sfQuantity], row) > 0.0)) &&
            !(keep && keep(row + deleted))) {
            if (leftOut)
                leftOut->push_back(row + deleted - grid.firstDataRow());
            // The row's defect list goes with the row.
            grid.deleteRow(row);
            ++deleted;
            continue;
        }
        if (StockDefectsCellData* defects = stockDefects(grid, row, m[sfDefects])) {
            // A defect may only grow: what it covers stays covered.
            for (hole& h : defects->holes) {
                RoundFractionDown(h.left, n);
                RoundFractionDown(h.top, n);
                RoundFractionUp(h.right, n);
                RoundFractionUp(h.bottom, n);
            }
        }
        for (int f = 0; f < sfCount; ++f)
            if (const ColumnKind kind = stockColumnKind(StockField(f)); kind.kind == CellKind::Size)
                writeRounded(grid, m.col[f], row, n, kind.rounding == SizeRounding::Up);
        ++row;
    }
}

void NormalizeNameQuantityGrid(gui::DataGrid& grid)
{
    // Maps visible columns 0 and 1 to grid columns; a negative result means that the column is
    // absent.
    const int nameCol = grid.toAbsoluteCol(0);
    const int quantityCol = grid.toAbsoluteCol(1);
    if (nameCol < 0)
        return;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        // An unset quantity becomes 1; a set one is only trimmed.
        if (quantityCol >= 0) {
            if (grid.isCellUnset(quantityCol, row))
                grid.setCellInt(quantityCol, row, 1);
            else
                grid.setCellText(quantityCol, row, cellTrimmedText(grid, quantityCol, row));
        }
        if (!grid.isCellUnset(nameCol, row))
            grid.setCellText(nameCol, row, cellTrimmedText(grid, nameCol, row));
    }
    // Deletes the rows whose name cell is unset; the index stays put after a deletion, because the
    // next row moves into it.
    for (int row = grid.firstDataRow(); row < grid.rowCount();) {
        if (grid.isCellUnset(nameCol, row))
            grid.deleteRow(row);
        else
            ++row;
    }
}

bool IsDemandRowEmpty(const gui::DataGrid& grid, int row, const class project& p)
{
    // A fixed or out-of-range row never counts as empty.
    if (!grid.isDataRow(row))
        return false;
    for (int col : {p.parts_length_col, p.parts_width_col, p.parts_quantity_col, p.parts_material_col,
                    p.parts_label_col, p.parts_customer_col})
        if (!grid.isCellUnset(col, row))
            return false;
    return true;
}

bool IsStockRowEmpty(const gui::DataGrid& grid, int row, const class project& p)
{
    if (!grid.isDataRow(row))
        return false;
    for (int col : {p.stock_length_col, p.stock_width_col, p.stock_quantity_col, p.stock_material_col,
                    p.stock_price_col})
        if (!grid.isCellUnset(col, row))
            return false;
    return true;
}

void RenumberGridRows(gui::DataGrid& grid, int firstRow)
{
    // A first row outside the data rows does nothing.
    if (firstRow < grid.firstDataRow() || firstRow >= grid.rowCount())
        return;
    for (int row = firstRow; row < grid.rowCount(); ++row) {
        qint64 number = 1;
        // The row above has already been renumbered by the time it is read, so numbers run on. For
        // example, with 7 in row 4 and firstRow 5, the rows get 8, 9 and so on. A non-integer cell
        // above counts as 0 and restarts the numbering at 1.
        if (row > grid.firstDataRow())
            number = grid.cellValue(0, row - 1).toInteger().value_or(0) + 1;
        grid.setCellInt(0, row, number);
    }
}

bool AllDemandMaterialsInStock(const gui::DataGrid& demand, const gui::DataGrid& stock, const class project& p)
{
    // Checks every demand row, including rows without a size; a demand grid with no data rows
    // gives true.
    for (int row = demand.firstDataRow(); row < demand.rowCount(); ++row) {
        const gui::CellValue material = demand.cellValue(p.parts_material_col, row);
        bool found = false;
        for (int s = stock.firstDataRow(); s < stock.rowCount() && !found; ++s)
            found = stock.cellValue(p.stock_material_col, s) == material;
        if (!found)
            return false;
    }
    return true;
}

QStringList DemandMaterialsNotInStock(const gui::DataGrid& demand, const gui::DataGrid& stock, const class project& p)
{
    std::vector<std::u16string> held;
    // Only stock rows with a length or a width count as holding their material.
    for (int row = stock.firstDataRow(); row < stock.rowCount(); ++row)
        if (setAndNotEmpty(stock, p.stock_length_col, row) || setAndNotEmpty(stock, p.stock_width_col, row))
            held.push_back(stock.cellText(p.stock_material_col, row).toStdU16String());
    std::vector<std::u16string> missing;
    QStringList named;
    for (int row = demand.firstDataRow(); row < demand.rowCount(); ++row) {
        if (!setAndNotEmpty(demand, p.parts_length_col, row) && !setAndNotEmpty(demand, p.parts_width_col, row))
            continue;
        const std::u16string material = demand.cellText(p.parts_material_col, row).toStdU16String();
        const auto same = [&material](const std::u16string& m) { return platform::equalsNoCase(m, material); };
        // Letter case is ignored both against stock and against materials already named. If the
        // demand holds "Oak" and later "OAK", and neither is in stock, only "Oak" is returned.
        if (std::any_of(held.begin(), held.end(), same) || std::any_of(missing.begin(), missing.end(), same))
            continue;
        missing.push_back(material);
        named << QString::fromStdU16String(material);
    }
    return named;
}

bool IsDemandGridEmpty(const gui::DataGrid& grid, const class project& p)
{
    // A grid with no data rows counts as empty.
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row)
        if (setAndNotEmpty(grid, p.parts_length_col, row) || setAndNotEmpty(grid, p.parts_width_col, row))
            return false;
    return true;
}

bool IsStockGridEmpty(const gui::DataGrid& grid, const class project& p)
{
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row)
        if (setAndNotEmpty(grid, p.stock_length_col, row) || setAndNotEmpty(grid, p.stock_width_col, row))
            return false;
    return true;
}
