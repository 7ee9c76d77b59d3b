#pragma once
// The rules every demand-layout and stock-layout grid row is judged by:
// sheet piece or bar piece, empty or not, and the tidying that brings a grid
// into canonical form (defaults in blank cells, trimmed texts, sizes rounded
// to the fraction setting, useless rows deleted).
//
// Columns come from the settings object's column model; rows count the
// fixed rows. Blank: unset, or a text empty once trimmed. A quantity or
// priority that is no number raises GridConversionError (the cell editors
// keep such text out of the main grids).

#include <QStringList>

#include <functional>
#include <vector>

class project;

namespace gui {
class DataGrid;
}

// Both sizes set and greater than 0.
bool IsDemandRow2D(const gui::DataGrid& grid, int row, const class project& settings);
// Exactly one size greater than 0, the other 0 or unset.
bool IsDemandRow1D(const gui::DataGrid& grid, int row, const class project& settings);

// A row for which `keep` holds (asked with the row's place before any
// deletion) is tidied but never deleted: a pasted row stays to be seen.
// `leftOut` gets every deleted row, each as its place among the data rows
// before the tidy-up, from 0: the caller that filled the grid from a file
// says which of its rows went (a row the file did not hold is no row of
// its to name).
using RowFilter = std::function<bool(int row)>;
void NormalizeDemandGrid(gui::DataGrid& grid, const class project& settings, const RowFilter& keep = {},
                         std::vector<int>* leftOut = nullptr);
void NormalizeStockGrid(gui::DataGrid& grid, const class project& settings, const RowFilter& keep = {},
                        std::vector<int>* leftOut = nullptr);
// Name in visible column 0, quantity in visible column 1.
void NormalizeNameQuantityGrid(gui::DataGrid& grid);

// A data row whose key cells are all unset (text, even empty, counts).
bool IsDemandRowEmpty(const gui::DataGrid& grid, int row, const class project& settings);
bool IsStockRowEmpty(const gui::DataGrid& grid, int row, const class project& settings);

// Numbers column 0 from the first row on, continuing from the row above
// (1 for the first data row).
void RenumberGridRows(gui::DataGrid& grid, int firstRow);

// Every demand row's material (exact text; two unset cells match) is the
// material of some stock row.
bool AllDemandMaterialsInStock(const gui::DataGrid& demand, const gui::DataGrid& stock,
                               const class project& settings);

// The materials of the demand's rows with a size that no stock row with a
// size has, letter case aside as a run compares them: each once, as first
// written, in the demand's order.
QStringList DemandMaterialsNotInStock(const gui::DataGrid& demand, const gui::DataGrid& stock,
                                      const class project& settings);

// No data row holds a length or a width (a cell of blanks counts as one).
bool IsDemandGridEmpty(const gui::DataGrid& grid, const class project& settings);
bool IsStockGridEmpty(const gui::DataGrid& grid, const class project& settings);
