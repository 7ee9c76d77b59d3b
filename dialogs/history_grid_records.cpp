/*
 * Moves the records of the bar (1D) and sheet (2D) histories into the history grid and back. Both
 * histories share one column order and one pair of templates. A pointer to a member picks each
 * record type's "used" field: the total used length for bars and the total used area for sheets.
 * The exported Clear, ToGrid and FromGrid functions only forward to these templates.
 */
#include "dialogs/history_grid_records.h"

#include "model/fractional_text.h"
#include "model/history_records.h"
#include "platform/gui/data_grid.h"

#include <QString>

#include <algorithm>

namespace {

// The column order the grid and both record types share: time, material, used, waste, file,
// comment.
enum Column { kTime, kMaterial, kUsed, kWaste, kFile, kComment };

QString qs(const my_w_string& text)
{
    return QString::fromStdU16String(text.text);
}

std::u16string trimmedText(const gui::DataGrid& grid, int col, int row)
{
    return grid.cellText(col, row).trimmed().toStdU16String();
}

void clearGrid(gui::DataGrid& grid)
{
    // The row count is cut to the fixed rows, but never below one row. With no fixed rows, one row
    // is left, and the loop then blanks its shown cells; text in hidden columns is kept.
    grid.setRowCount(std::max(grid.fixedRows(), 1));
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.colCount(); ++col)
            if (grid.isColVisible(col))
                grid.setCellText(col, row, QString());
}

template <typename Array, typename Row>
void toGrid(const Array& rows, gui::DataGrid& grid, fractional_double Row::*used)
{
    // Only the two amounts are figures in a workbook: a comment "1.200" or a
    // file name "-3" stays the text it is.
    grid.setColFigures(kUsed, true);
    grid.setColFigures(kWaste, true);
    // With no records the function returns before setRowCount, so the grid keeps the rows it had.
    if (rows.count <= 0)
        return;
    grid.setRowCount(grid.fixedRows() + rows.count);
    for (int32_t i = 0; i < rows.count; ++i) {
        const Row& r = rows.items[i];
        const int row = grid.fixedRows() + i;
        grid.setCellText(kTime, row, qs(r.time));
        grid.setCellText(kMaterial, row, qs(r.material));
        grid.setCellText(kUsed, row, QString::fromStdU16String(FormatFraction(r.*used)));
        grid.setCellText(kWaste, row, QString::fromStdU16String(FormatFraction(r.garbage_waste)));
        grid.setCellText(kFile, row, qs(r.filename));
        grid.setCellText(kComment, row, qs(r.comment));
    }
}

template <typename Array, typename Row>
void fromGrid(Array& rows, const gui::DataGrid& grid, fractional_double Row::*used)
{
    // A negative data-row count is clamped to 0, which gives an empty array. Each record then
    // takes the row at the same offset below the fixed rows.
    rows.resize(std::max(0, grid.dataRowCount()));
    for (int32_t i = 0; i < rows.count; ++i) {
        Row& r = rows.items[i];
        const int row = grid.fixedRows() + i;
        r.time.text = trimmedText(grid, kTime, row);
        r.material.text = trimmedText(grid, kMaterial, row);
        // The used amount is parsed from trimmed text, so " 1/2 " reads the same as "1/2".
        r.*used = ParseFraction(trimmedText(grid, kUsed, row));
        r.garbage_waste = ParseFraction(trimmedText(grid, kWaste, row));
        r.filename.text = trimmedText(grid, kFile, row);
        r.comment.text = trimmedText(grid, kComment, row);
    }
}

} // namespace

void ClearHistory1DGrid(gui::DataGrid& grid)
{
    clearGrid(grid);
}

void ClearHistory2DGrid(gui::DataGrid& grid)
{
    clearGrid(grid);
}

void History1DToGrid(const what_to_save_to_history_1d_array& rows, gui::DataGrid& grid)
{
    toGrid(rows, grid, &what_to_save_to_history_1d::total_used_length);
}

void History2DToGrid(const what_to_save_to_history_2d_array& rows, gui::DataGrid& grid)
{
    toGrid(rows, grid, &what_to_save_to_history_2d::total_used_area);
}

void History1DFromGrid(what_to_save_to_history_1d_array& rows, const gui::DataGrid& grid)
{
    fromGrid(rows, grid, &what_to_save_to_history_1d::total_used_length);
}

void History2DFromGrid(what_to_save_to_history_2d_array& rows, const gui::DataGrid& grid)
{
    fromGrid(rows, grid, &what_to_save_to_history_2d::total_used_area);
}
