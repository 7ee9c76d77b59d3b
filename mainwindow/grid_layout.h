#pragma once
// Laying out the demand-layout and stock-layout grids: header merges, which
// optional columns show under the option boxes and the layout's flag set,
// the header titles, the numeric sort comparison, and stacking one grid's
// rows under another's.

#include "mainwindow/grid_columns.h"
#include "platform/gui/grid_types.h"

namespace gui {
class DataGrid;
}

// Unmerges and shows every column, merges the header cells again, then
// applies SetupDemandColumnVisibility.
void SetupDemandGridColumns(gui::DataGrid& grid, bool index, bool grain, bool edgeBand, bool grinding,
                            bool angles, bool customerName, const GridColumnFlags& flags);
void SetupDemandColumnVisibility(gui::DataGrid& grid, bool index, bool grain, bool edgeBand, bool grinding,
                                 bool angles, bool customerName, const GridColumnFlags& flags);
void SetupStockGridColumns(gui::DataGrid& grid, bool index, bool grain, bool trim, bool priority, bool defects,
                           const GridColumnFlags& flags);
void SetupStockColumnVisibility(gui::DataGrid& grid, bool index, bool grain, bool trim, bool priority,
                                bool defects, const GridColumnFlags& flags);

// The header titles, and the hints of the header cells, in the current
// language at the columns of the maps; a column outside the grid is
// skipped. The demand grid names the band column's content in the group's
// title ("Bands for edges (Name)"); the results grids show the group's name
// alone. The inventory history's preview takes the stock titles without
// the hints.
void WriteDemandHeaderTexts(gui::DataGrid& grid, const DemandColumnMap& map, bool bandNamesInTitle);
void WriteStockHeaderTexts(gui::DataGrid& grid, const StockColumnMap& map, bool withHints = false);

// The grids' sort comparison by the kind of the column (compareCellsOfKind):
// sizes, grinding and trim compare as fractions (a blank first cell sorts
// first, then a blank second cell), every other column by the grid's
// default comparison. Returns -1, 0 or 1.
int CompareDemandCells(const gui::DataGrid& grid, const DemandColumnMap& map, const gui::GridCoord& cell1,
                       const gui::GridCoord& cell2);
int CompareStockCells(const gui::DataGrid& grid, const StockColumnMap& map, const gui::GridCoord& cell1,
                      const gui::GridCoord& cell2);

// Copies the source's titles as one header row (in bold italic; a column
// under a group title is titled "Group-Column", as the screen shows it over
// two rows) and its data rows under the destination's last row, column by
// visible column, adding columns to the destination as needed.
void AppendGridRows(gui::DataGrid& destination, const gui::DataGrid& source);
