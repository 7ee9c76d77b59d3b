#pragma once
// Moves a stock sheet's defect list between its records and the defects
// manager's grid. The main window holds the list as the Defects cell's data
// and converts it to and from a vector of `hole` around each showing.

#include "model/hole.h"

#include <vector>

namespace gui {
class DataGrid;
}

namespace dialogs {

// Grid columns, in the per-side order of the program.
constexpr int kDefectTopCol = 0;
constexpr int kDefectLeftCol = 1;
constexpr int kDefectBottomCol = 2;
constexpr int kDefectRightCol = 3;

// Empties the grid to its title row and writes one row per defect, in list order.
void DefectsToGrid(const std::vector<hole>& defects, gui::DataGrid& grid);

// One defect per data row, each cell trimmed and read as a size (an empty
// or unset cell is 0), then normalised with NormalizeDefects.
std::vector<hole> DefectsFromGrid(const gui::DataGrid& grid);

// Swaps left and right (top and bottom) where they come the wrong way round,
// then orders by left, top, right, bottom, all with the size tolerance;
// equal rectangles keep their order.
void NormalizeDefects(std::vector<hole>& defects);

} // namespace dialogs
