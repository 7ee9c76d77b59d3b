#include "mainwindow/stock_grid_records.h"

#include "dialogs/paste_checks.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/grid_cell_writers.h"
#include "mainwindow/grid_cells.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/stock_defects_cell.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/data_grid.h"

#include <stdexcept>
#include <vector>

namespace {

enum class Reader { Import, Save, Run };

void requireColumn(const gui::DataGrid& grid, int col)
{
    if (col < 0 || col >= grid.colCount())
        throw std::out_of_range("Grid index out of range");
}

void commit(stock_array_2d& stock, const std::vector<stock_as_number_2d>& read)
{
    stock.resize(static_cast<int32_t>(read.size()));
    for (size_t i = 0; i < read.size(); ++i)
        stock.items[i] = read[i];
}

uint8_t grainFromData(const gui::DataGrid& grid, int col, int row)
{
    return lowByte(grid.cellData(col, row));
}

// Grain of an imported row: the data, else the cell's integer text.
uint8_t importedGrain(const gui::DataGrid& grid, int col, int row)
{
    if (const qint64 data = grid.cellData(col, row))
        return lowByte(data);
    if (grid.isCellUnset(col, row))
        return 0;
    bool ok = false;
    const int value = cellTrimmedText(grid, col, row).toInt(&ok, 10);
    if (!ok)
        throw GridConversionError("'" + gui::showControlCharacters(grid.cellText(col, row)).toStdString() +
                                  "' is not a valid integer value");
    return lowByte(value);
}

// A price cell left as empty text reads as no price, as an unset one does.
double priceOf(const gui::DataGrid& grid, int col, int row)
{
    if (!cellGiven(grid, col, row))
        return 0.0;
    return cellNumber(grid, col, row);
}

// The row's defect list, when its Defects cell carries one.
std::vector<hole> defectsOf(const gui::DataGrid& grid, int row, const StockColumnMap& m)
{
    const StockDefectsCellData* list = stockDefects(grid, row, m[sfDefects]);
    return list ? list->holes : std::vector<hole>();
}

stock_as_number_2d readRow(const gui::DataGrid& grid, int row, const StockColumnMap& m, Reader reader,
                           bool grainOption, bool defectsOption = false)
{
    const bool import = reader == Reader::Import;
    auto present = [&](StockField f) {
        if (import && !m.has(f))
            return false;
        requireColumn(grid, m[f]);
        return true;
    };

    stock_as_number_2d s;
    s.source_row = row;
    if (present(sfLength) && cellGiven(grid, m[sfLength], row))
        s.length = cellFraction(grid, m[sfLength], row);
    if (present(sfWidth) && cellGiven(grid, m[sfWidth], row))
        s.width = cellFraction(grid, m[sfWidth], row);
    if (present(sfQuantity)) {
        if (import)
            s.quantity = cellGiven(grid, m[sfQuantity], row)
                             ? cellInt32(grid, m[sfQuantity], row)
                             : 1;
        else
            s.quantity = cellInt32(grid, m[sfQuantity], row);
    }
    if (present(sfMaterial) && cellGiven(grid, m[sfMaterial], row))
        s.material = my_w_string(cellTrimmedText(grid, m[sfMaterial], row).toStdU16String());
    if (present(sfLabel) && cellGiven(grid, m[sfLabel], row))
        s.label = my_w_string(cellTrimmedText(grid, m[sfLabel], row).toStdU16String());
    if (present(sfPrice))
        s.price = priceOf(grid, m[sfPrice], row);
    auto trim = [&](StockField f, fractional_double& target) {
        if (present(f) && cellGiven(grid, m[f], row))
            target = cellFraction(grid, m[f], row);
    };
    trim(sfTrimTop, s.trim.top_thick);
    trim(sfTrimLeft, s.trim.left_thick);
    trim(sfTrimBottom, s.trim.bottom_thick);
    trim(sfTrimRight, s.trim.right_thick);
    if (present(sfPriority)) {
        if (!import || cellGiven(grid, m[sfPriority], row))
            s.priority = cellInt32(grid, m[sfPriority], row);
    }
    switch (reader) {
    case Reader::Import:
        s.grain = m.has(sfGrain) ? (requireColumn(grid, m[sfGrain]), importedGrain(grid, m[sfGrain], row)) : 255;
        s.useit = 1;
        break;
    case Reader::Save:
        requireColumn(grid, m[sfGrain]);
        s.grain = grainFromData(grid, m[sfGrain], row);
        s.useit = grid.isChecked(m[sfIndex], row) ? 1 : 0;
        s.defects = defectsOf(grid, row, m);
        break;
    case Reader::Run:
        requireColumn(grid, m[sfGrain]);
        s.grain = grainOption ? grainFromData(grid, m[sfGrain], row) : 255;
        s.useit = grid.isChecked(m[sfIndex], row) ? 1 : 0;
        if (defectsOption)
            s.defects = defectsOf(grid, row, m);
        break;
    }
    return s;
}

void readRows(stock_array_2d& stock, const gui::DataGrid& grid, const StockColumnMap& m, Reader reader,
              bool grainOption, bool defectsOption = false)
{
    std::vector<stock_as_number_2d> read;
    try {
        for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row)
            read.push_back(readRow(grid, row, m, reader, grainOption, defectsOption));
    } catch (...) {
        commit(stock, read);
        throw;
    }
    commit(stock, read);
}

void writeRow(const stock_as_number_2d& s, gui::DataGrid& grid, int row, const StockColumnMap& m,
              const QList<QPixmap>& grainImages)
{
    for (int f = 0; f < sfCount; ++f)
        requireColumn(grid, m.col[f]);
    writeFraction(grid, m[sfLength], row, s.length);
    writeFraction(grid, m[sfWidth], row, s.width);
    writeFraction(grid, m[sfTrimTop], row, s.trim.top_thick);
    writeFraction(grid, m[sfTrimLeft], row, s.trim.left_thick);
    writeFraction(grid, m[sfTrimBottom], row, s.trim.bottom_thick);
    writeFraction(grid, m[sfTrimRight], row, s.trim.right_thick);
    grid.setCellInt(m[sfQuantity], row, s.quantity);
    grid.setCellInt(m[sfPriority], row, s.priority);
    grid.setCellEnteredReal(m[sfPrice], row, s.price);
    grid.setCellText(m[sfMaterial], row, QString::fromStdU16String(s.material.text));
    grid.setCellText(m[sfLabel], row, QString::fromStdU16String(s.label.text));
    showGrain(grid, m[sfGrain], row, s.grain, grainImages);
    SetStockDefects(grid, row, m[sfDefects], s.defects);
    writeUseBox(grid, m[sfIndex], row, s.useit != 0);
}

} // namespace

bool StockFromCheckedImportRows(stock_array_2d& stock, const gui::DataGrid& pgData, const StockColumnMap& m)
{
    std::vector<stock_as_number_2d> read;
    try {
        for (int row = pgData.firstDataRow(); row < pgData.rowCount(); ++row) {
            if (!m.has(sfIndex) || !pgData.isChecked(m[sfIndex], row))
                continue;
            requireColumn(pgData, m[sfLength]);
            if (!cellGiven(pgData, m[sfLength], row)) {
                requireColumn(pgData, m[sfWidth]);
                if (!cellGiven(pgData, m[sfWidth], row))
                    continue;
            }
            read.push_back(readRow(pgData, row, m, Reader::Import, false));
        }
    } catch (...) {
        if (!read.empty())
            commit(stock, read);
        throw;
    }
    if (!read.empty())
        commit(stock, read);
    return true;
}

void ReadStockGridForSave(stock_array_2d& stock, const gui::DataGrid& grid, const StockColumnMap& map)
{
    readRows(stock, grid, map, Reader::Save, false);
}

void ReadStockGridForRun(stock_array_2d& stock, const gui::DataGrid& grid, const StockColumnMap& map,
                         bool grainOption, bool defectsOption)
{
    readRows(stock, grid, map, Reader::Run, grainOption, defectsOption);
}

void StockToStockGrid(const stock_array_2d& stock, gui::DataGrid& grid, const class project& settings,
                      const QList<QPixmap>& grainImages)
{
    const StockColumnMap m = mainStockColumns(settings);
    if (stock.count <= 0) {
        ResetStockGridToOneRow(grid, settings);
        InitStockDefectsCell(grid, grid.firstDataRow(), m[sfDefects]);
        return;
    }
    FreeStockDefects(grid, m[sfDefects]);
    grid.setRowCount(grid.fixedRows() + stock.count);
    for (int32_t i = 0; i < stock.count; ++i)
        writeRow(stock.items[i], grid, grid.fixedRows() + i, m, grainImages);
    RenumberGridRows(grid, grid.firstDataRow());
}

void ResetStockGridToOneRow(gui::DataGrid& grid, const class project& settings)
{
    FreeStockDefects(grid, settings.stock_defects_col);
    ResetGridToOneRow(grid);
    // The blank row is a row the person types into: it has its list, and
    // its Defects cell shows 0 at once.
    InitStockDefectsCell(grid, grid.firstDataRow(), settings.stock_defects_col);
}
