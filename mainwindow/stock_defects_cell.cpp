#include "mainwindow/stock_defects_cell.h"

#include "platform/gui/data_grid.h"

#include <memory>

StockDefectsCellData* stockDefects(const gui::DataGrid& grid, int row, int defectsCol)
{
    if (defectsCol < 0 || !grid.isValidCell(defectsCol, row))
        return nullptr;
    return grid.cellObject<StockDefectsCellData>(defectsCol, row);
}

void InitStockDefectsCell(gui::DataGrid& grid, int row, int defectsCol)
{
    if (defectsCol < 0 || !grid.isValidCell(defectsCol, row) || stockDefects(grid, row, defectsCol))
        return;
    grid.setCellObject(defectsCol, row, std::make_shared<StockDefectsCellData>());
}

void FreeStockDefects(gui::DataGrid& grid, int defectsCol)
{
    if (defectsCol < 0 || defectsCol >= grid.colCount())
        return;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        grid.clearCellObject(defectsCol, row);
        grid.setCellData(defectsCol, row, 0);
    }
}
