#pragma once
// Writing the cells that demand and stock rows share: the grain picture
// cell, the use box with the row's font colour, fractions as text.

#include "model/fractional_double.h"

#include <QList>
#include <QPixmap>

#include <cstdint>

namespace gui {
class DataGrid;
}

// Grain 1 or 2: that picture of the list, centred, with the grain as the
// cell's data; any other value: no picture and data 0. The text is empty.
void writeGrainCell(gui::DataGrid& grid, int col, int row, uint8_t grain, const QList<QPixmap>& grainImages);
// A check box in the cell (added when the column gives none), set as asked.
void writeCheckBox(gui::DataGrid& grid, int col, int row, bool checked);
// The use box, and the row's font black in use and red otherwise.
void writeUseBox(gui::DataGrid& grid, int col, int row, bool inUse);
void writeFraction(gui::DataGrid& grid, int col, int row, const fractional_double& value);
