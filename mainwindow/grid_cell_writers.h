#pragma once
// Writing the cells that demand and stock rows share: check boxes, the use
// box with the row's font colour, fractions as text. The grain cell is
// written by showGrain (dialogs/paste_checks.h), as the dialogs write it.

#include "model/fractional_double.h"

namespace gui {
class DataGrid;
}

// A check box in the cell (added when the column gives none), set as asked.
void writeCheckBox(gui::DataGrid& grid, int col, int row, bool checked);
// The use box, and the row's font black in use and red otherwise.
void writeUseBox(gui::DataGrid& grid, int col, int row, bool inUse);
void writeFraction(gui::DataGrid& grid, int col, int row, const fractional_double& value);
