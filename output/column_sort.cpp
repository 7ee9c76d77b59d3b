#include "output/column_sort.h"

#include "model/fractional_text.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/data_grid.h"

namespace {

QString trimmedText(const gui::DataGrid& grid, const gui::GridCoord& c)
{
    return gui::trimBlanksAndControls(grid.cellText(c.col, c.row));
}

int compareSizes(const gui::DataGrid& grid, const gui::GridCoord& cell1, const gui::GridCoord& cell2)
{
    const QString a = trimmedText(grid, cell1);
    if (a.isEmpty())
        return -1;
    const QString b = trimmedText(grid, cell2);
    if (b.isEmpty())
        return 1;
    // Each value on its own: the fractional difference of a decimal and a
    // fraction can borrow across the whole part and change sign.
    const double diff = FractionToDouble(ParseFraction(a.toStdU16String())) -
                        FractionToDouble(ParseFraction(b.toStdU16String()));
    if (diff < 0.0)
        return -1;
    if (diff > 0.0)
        return 1;
    return 0;
}

} // namespace

int compareCellsOfKind(const gui::DataGrid& grid, const ColumnKind& kind, const gui::GridCoord& cell1,
                       const gui::GridCoord& cell2)
{
    if (kind.kind == CellKind::Size)
        return compareSizes(grid, cell1, cell2);
    return grid.defaultCompare(cell1, cell2);
}
