#pragma once
// The title-click sort of a grid whose columns have kinds (the demand and
// stock layouts, the products dialog's definition grid): a size column
// compares its cells as the sizes they read as, every other column by the
// grid's default comparison.

#include "model/column_kinds.h"
#include "platform/gui/grid_types.h"

namespace gui {
class DataGrid;
}

// -1, 0 or 1. Sizes: a blank first cell sorts first, then a blank second
// cell; otherwise by value, a fraction and a decimal alike.
int compareCellsOfKind(const gui::DataGrid& grid, const ColumnKind& kind, const gui::GridCoord& cell1,
                       const gui::GridCoord& cell2);
