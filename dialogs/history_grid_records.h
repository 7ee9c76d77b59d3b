#pragma once
// The rows of the two histories of used material and waste in the history
// dialogs' grid, which has no title row of its own: columns 0 time,
// 1 material, 2 used length (bars) or area (sheets), 3 disposed waste,
// 4 demand file name, 5 comment. The two numbers are shown in the text form
// of the size type and read back from it.

class what_to_save_to_history_1d_array;
class what_to_save_to_history_2d_array;

namespace gui {
class DataGrid;
}

// The grid's fixed rows and, below them, one row at least, each shown cell
// of which holds an empty text: a history grid is left with one empty row.
void ClearHistory1DGrid(gui::DataGrid& grid);
void ClearHistory2DGrid(gui::DataGrid& grid);

// One row per record, in order; an empty array leaves the grid as it is.
void History1DToGrid(const what_to_save_to_history_1d_array& rows, gui::DataGrid& grid);
void History2DToGrid(const what_to_save_to_history_2d_array& rows, gui::DataGrid& grid);

// One record per row below the fixed rows, empty rows included: texts
// trimmed, the numbers read as typed sizes (a blank reads 0).
void History1DFromGrid(what_to_save_to_history_1d_array& rows, const gui::DataGrid& grid);
void History2DFromGrid(what_to_save_to_history_2d_array& rows, const gui::DataGrid& grid);
