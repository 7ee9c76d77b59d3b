/*
 * Keeps each stock row's defect list as a shared object attached to the row's Defects grid cell.
 * The cell's value shows the number of defects and its hint lists them. stockDefects finds the
 * list and InitStockDefectsCell attaches an empty one where none exists. SetStockDefects replaces
 * the list's contents. ShowStockDefectsCell refreshes the count and hint and has to be called
 * after any change to the list.
 */
#include "mainwindow/stock_defects_cell.h"

#include "platform/gui/cell_value.h"
#include "platform/gui/data_grid.h"

#include <memory>

namespace {

// A defect's coordinate as the hint shows it: the locale's decimal form.
QString hintNumber(const fractional_double& value)
{
    return gui::formatCellReal(FractionToDouble(value));
}

} // namespace

StockDefectsCellData* stockDefects(const gui::DataGrid& grid, int row, int defectsCol)
{
    // A negative column means the grid has no Defects column, so there is no list.
    if (defectsCol < 0 || !grid.isValidCell(defectsCol, row))
        return nullptr;
    return grid.cellObject<StockDefectsCellData>(defectsCol, row);
}

void InitStockDefectsCell(gui::DataGrid& grid, int row, int defectsCol)
{
    // A row that already has a list keeps it. Calling this twice never discards defects.
    if (defectsCol < 0 || !grid.isValidCell(defectsCol, row) || stockDefects(grid, row, defectsCol))
        return;
    grid.setCellObject(defectsCol, row, std::make_shared<StockDefectsCellData>());
    // The cell shows its count from the start: a row typed by hand shows 0,
    // not a blank button.
    ShowStockDefectsCell(grid, row, defectsCol);
}

void FreeStockDefects(gui::DataGrid& grid, int defectsCol)
{
    // Only the column is checked. Every data row is then cleared and its data set to 0.
    if (defectsCol < 0 || defectsCol >= grid.colCount())
        return;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        grid.clearCellObject(defectsCol, row);
        grid.setCellData(defectsCol, row, 0);
    }
}

void ShowStockDefectsCell(gui::DataGrid& grid, int row, int col)
{
    const StockDefectsCellData* list = stockDefects(grid, row, col);
    // A cell with no list shows 0 and an empty hint.
    const int count = list ? static_cast<int>(list->holes.size()) : 0;
    grid.setCellInt(col, row, count);
    QString hint;
    if (list) {
        // Each defect becomes one line, (top,left)-(bottom,right), with each number in the
        // locale's decimal form.
        for (const hole& h : list->holes)
            hint += QLatin1Char('(') + hintNumber(h.top) + QLatin1Char(',') + hintNumber(h.left) +
                    QStringLiteral(")-(") + hintNumber(h.bottom) + QLatin1Char(',') + hintNumber(h.right) +
                    QStringLiteral(")\n");
    }
    grid.setCellHint(col, row, hint);
}

void SetStockDefects(gui::DataGrid& grid, int row, int defectsCol, const std::vector<hole>& defects)
{
    // Attaches a list first when the row has none, so rows written from a file get one as well.
    InitStockDefectsCell(grid, row, defectsCol);
    StockDefectsCellData* list = stockDefects(grid, row, defectsCol);
    // The list is null here only when the column is missing or the cell is invalid.
    if (!list)
        return;
    list->holes = defects;
    ShowStockDefectsCell(grid, row, defectsCol);
}
