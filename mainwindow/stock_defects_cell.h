#pragma once
// The defect list a stock row carries in its Defects cell: the defects of
// that sheet, owned by the cell (deleting the row or clearing the cell
// releases it). Only what the grid conversions and the tidying need is here;
// the defects editor builds on it.

#include "model/hole.h"

#include <vector>

namespace gui {
class DataGrid;
}

struct StockDefectsCellData {
    std::vector<hole> holes;
};

// The row's list, or null when its Defects cell carries none (or the grid
// has no Defects column).
StockDefectsCellData* stockDefects(const gui::DataGrid& grid, int row, int defectsCol);
// Attaches an empty list to the row's Defects cell when it carries none,
// and the cell shows it (0).
void InitStockDefectsCell(gui::DataGrid& grid, int row, int defectsCol);
// Releases the lists of every data row.
void FreeStockDefects(gui::DataGrid& grid, int defectsCol);
// The cell shows the number of defects, its hint one line per defect.
void ShowStockDefectsCell(gui::DataGrid& grid, int row, int col);
// The row's list becomes the given defects, and the cell shows them.
void SetStockDefects(gui::DataGrid& grid, int row, int defectsCol, const std::vector<hole>& defects);
