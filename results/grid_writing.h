#pragma once
// Small writers shared by the statistics fills.

#include "model/fractional_double.h"
#include "model/fractional_text.h"
#include "model/my_w_string.h"
#include "platform/gui/data_grid.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string>

namespace results::detail {

inline QString fractionText(const fractional_double& f)
{
    return QString::fromStdU16String(FormatFraction(f));
}

inline std::u16string countText(int n)
{
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

inline QString wideText(const my_w_string& s)
{
    return QString::fromStdU16String(s.text);
}

// One title row holding the given titles, one column per title.
inline void setTitleRow(gui::DataGrid& grid, const QStringList& titles)
{
    grid.setColCount(static_cast<int>(titles.size()));
    if (grid.rowCount() < 1) grid.setRowCount(1);
    if (grid.fixedRows() != 1) grid.setFixedRows(1);
    for (int c = 0; c < titles.size(); ++c) grid.setCellText(c, 0, titles[c]);
}

// The columns (absolute) whose data cells show computed numbers: sizes,
// areas, wastes, totals, costs, counts. A workbook holds those cells as
// numbers; every other column (materials, labels, lists) stays text.
inline void setFigureColumns(gui::DataGrid& grid, std::initializer_list<int> columns)
{
    for (int c = 0; c < grid.colCount(); ++c) grid.setColFigures(c, false);
    for (int c : columns) grid.setColFigures(c, true);
}

// The title row of a grid addressed by visible position: the titles go to
// the first visible columns, one each, as far as the grid shows columns.
inline void setVisibleTitleRow(gui::DataGrid& grid, const QStringList& titles)
{
    if (grid.colCount() < titles.size()) grid.setColCount(static_cast<int>(titles.size()));
    if (grid.rowCount() < 1) grid.setRowCount(1);
    if (grid.fixedRows() != 1) grid.setFixedRows(1);
    for (int c = 0; c < titles.size(); ++c) {
        const int col = grid.toAbsoluteCol(c);
        if (col >= 0) grid.setCellText(col, 0, titles[c]);
    }
}

// Column 0 of rows 1, 2, ... by visible position: the names of the figures
// a miscellaneous grid shows beside them.
inline void setRowNames(gui::DataGrid& grid, const QStringList& names)
{
    if (grid.rowCount() < 1 + names.size()) grid.setRowCount(1 + static_cast<int>(names.size()));
    const int col = grid.toAbsoluteCol(0);
    if (col < 0) return;
    for (int i = 0; i < names.size(); ++i) grid.setCellText(col, i + 1, names[i]);
}

// Cuts the grid to its title row, then adds `rows` data rows; makes sure
// there are `cols` columns to write into.
inline void resetRows(gui::DataGrid& grid, int rows, int cols)
{
    if (grid.colCount() < cols) grid.setColCount(cols);
    grid.setRowCount(1);
    grid.setRowCount(1 + rows);
}

// Rows 1 .. sums of column 1 become the sums of the material grid's columns
// 1 .. sums (0 without data rows); row sums + 1 the run time in seconds.
void fillMiscellaneous(gui::DataGrid& grid, const gui::DataGrid& materialGrid, double seconds, int sums);

} // namespace results::detail
