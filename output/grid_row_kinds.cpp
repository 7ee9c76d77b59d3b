/*
 * Classifies a grid row as a sheet row or a bar row by parsing its Length and Width cells as
 * fractions, after trimming blanks and control characters. An unset cell, or a column outside the
 * grid, is treated differently from a cell that holds 0.
 */
#include "output/grid_row_kinds.h"

#include "model/fractional_text.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/data_grid.h"

namespace {

bool isUnset(const gui::DataGrid& grid, int col, int row)
{
    // A negative or too-large column counts as unset before the grid is asked about it, so any
    // column index may be passed in.
    return col < 0 || col >= grid.colCount() || grid.isCellUnset(col, row);
}

fractional_double sizeOf(const gui::DataGrid& grid, int col, int row)
{
    return ParseFraction(gui::trimBlanksAndControls(grid.cellText(col, row)).toStdU16String());
}

bool isPositive(const fractional_double& f)
{
    return f > 0.0;
}

bool isZero(const fractional_double& f)
{
    return f == 0.0; // within 1e-6
}

} // namespace

bool IsSheetGridRow(const gui::DataGrid& grid, int row, int lengthCol, int widthCol)
{
    if (isUnset(grid, lengthCol, row) || isUnset(grid, widthCol, row))
        return false;
    return isPositive(sizeOf(grid, lengthCol, row)) && isPositive(sizeOf(grid, widthCol, row));
}

bool IsBarGridRow(const gui::DataGrid& grid, int row, int lengthCol, int widthCol)
{
    const bool lengthUnset = isUnset(grid, lengthCol, row);
    const bool widthUnset = isUnset(grid, widthCol, row);
    if (lengthUnset && widthUnset)
        return false;
    if (lengthUnset)
        return isPositive(sizeOf(grid, widthCol, row));
    const fractional_double length = sizeOf(grid, lengthCol, row);
    if (widthUnset)
        return isPositive(length);
    const fractional_double width = sizeOf(grid, widthCol, row);
    // When both cells are set, exactly one size must be above 0 and the other 0: 5 and 0 is a bar,
    // while 5 and 3 or 0 and 0 is not.
    return (isPositive(length) && isZero(width)) || (isZero(length) && isPositive(width));
}
