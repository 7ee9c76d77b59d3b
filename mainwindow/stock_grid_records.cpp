/*
 * Converts between the stock grid's rows and stock_array_2d records for three readers: import from
 * a paste grid, saving the project, and preparing a run. Every read goes through readRow. It fills
 * each field through its record_fields place, then sets grain, the use flag and defects by the
 * reader's rules. Rows are collected in a vector, and the vector is committed to the array even
 * when a cell throws. The array then holds the rows read before the failing one. writeRow goes the
 * other way: it also reattaches each row's defect list and sets its use box.
 */
#include "mainwindow/stock_grid_records.h"

#include "dialogs/paste_checks.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/grid_cell_writers.h"
#include "mainwindow/grid_cells.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/stock_defects_cell.h"
#include "model/record_fields.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/data_grid.h"

#include <stdexcept>
#include <vector>

namespace {

enum class Reader { Import, Save, Run };

void requireColumn(const gui::DataGrid& grid, int col)
{
    // A negative or too-large column throws instead of reading outside the grid.
    if (col < 0 || col >= grid.colCount())
        throw std::out_of_range("Grid index out of range");
}

// Replaces the array's contents with the rows read. On failure this is called with a partial
// vector.
void commit(stock_array_2d& stock, const std::vector<stock_as_number_2d>& read)
{
    stock.resize(static_cast<int32_t>(read.size()));
    for (size_t i = 0; i < read.size(); ++i)
        stock.items[i] = read[i];
}

uint8_t grainFromData(const gui::DataGrid& grid, int col, int row)
{
    // Reads the grain that showGrain keeps in the cell's data. Only the low byte counts.
    return lowByte(grid.cellData(col, row));
}

// Grain of an imported row: the data, else the cell's integer text.
uint8_t importedGrain(const gui::DataGrid& grid, int col, int row)
{
    // Nonzero data wins. An unset cell means grain 0. Otherwise the trimmed text must parse as a
    // base-10 integer: " 2" gives 2, and "x" throws a GridConversionError.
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
    // On import, a field with no column is skipped. For Save and Run every field must be mapped,
    // or requireColumn throws.
    auto present = [&](StockField f) {
        if (import && !m.has(f))
            return false;
        requireColumn(grid, m[f]);
        return true;
    };

    stock_as_number_2d s;
    s.source_row = row;
    // Every field into its member (model/record_fields.h); a price left as
    // empty text reads as no price, as an unset one does, and a blank count
    // of an imported row is the least a person may give. The grain has
    // rules of its own below.
    for (int i = 0; i < sfCount; ++i) {
        const StockField f = StockField(i);
        const FieldPlace place = placeOf(s, f);
        // Flag places and fields the record does not hold are not read from cells here. On import
        // a blank cell takes the field kind's blank value.
        if (place.held() && !place.flag && present(f))
            readCell(grid, m[f], row, place,
                     import ? std::optional<int32_t>(stockColumnKind(f).blankValue()) : std::nullopt);
    }
    switch (reader) {
    case Reader::Import:
        // Import without a grain column gives 255, the value a run uses when the grain option is
        // off. Every imported row is marked for use.
        s.grain = m.has(sfGrain) ? (requireColumn(grid, m[sfGrain]), importedGrain(grid, m[sfGrain], row)) : 255;
        s.useit = 1;
        break;
    case Reader::Save:
        requireColumn(grid, m[sfGrain]);
        s.grain = grainFromData(grid, m[sfGrain], row);
        // Save always takes the use box and the defect list. Run takes grain only with grainOption
        // and defects only with defectsOption.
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
    // Every column is checked before any cell is written, so a bad map leaves the row untouched.
    for (int f = 0; f < sfCount; ++f)
        requireColumn(grid, m.col[f]);
    for (int i = 0; i < sfCount; ++i) {
        const StockField f = StockField(i);
        const ConstFieldPlace place = placeOf(s, f);
        if (place.size)
            writeFraction(grid, m[f], row, *place.size);
        else if (place.text)
            grid.setCellText(m[f], row, QString::fromStdU16String(place.text->text));
        else if (place.whole)
            grid.setCellInt(m[f], row, *place.whole);
        else if (place.number)
            grid.setCellEnteredReal(m[f], row, *place.number);
    }
    showGrain(grid, m[sfGrain], row, s.grain, grainImages);
    SetStockDefects(grid, row, m[sfDefects], s.defects);
    writeUseBox(grid, m[sfIndex], row, s.useit != 0);
}

} // namespace

// Reads only checked rows that have a length or a width given. Without an index column no row is
// read. An empty result leaves the array unchanged. The function returns true whenever it does not
// throw.
bool StockFromCheckedImportRows(stock_array_2d& stock, const gui::DataGrid& pgData, const StockColumnMap& m)
{
    std::vector<stock_as_number_2d> read;
    try {
        for (int row = pgData.firstDataRow(); row < pgData.rowCount(); ++row) {
            if (!m.has(sfIndex) || !pgData.isChecked(m[sfIndex], row))
                continue;
            requireColumn(pgData, m[sfLength]);
            if (!cellGiven(pgData, m[sfLength], row)) {
                // The width column is required only when the length is blank.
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
    // An empty array leaves one blank row, and that row has its defect list.
    if (stock.count <= 0) {
        ResetStockGridToOneRow(grid, settings);
        InitStockDefectsCell(grid, grid.firstDataRow(), m[sfDefects]);
        return;
    }
    // The old rows' lists are released first, so SetStockDefects gives each written row a fresh
    // list.
    FreeStockDefects(grid, m[sfDefects]);
    grid.setRowCount(grid.fixedRows() + stock.count);
    for (int32_t i = 0; i < stock.count; ++i)
        writeRow(stock.items[i], grid, grid.fixedRows() + i, m, grainImages);
    RenumberGridRows(grid, grid.firstDataRow());
}

void ResetStockGridToOneRow(gui::DataGrid& grid, const class project& settings)
{
    // The lists are freed before the reset, while their rows still exist.
    FreeStockDefects(grid, settings.stock_defects_col);
    ResetGridToOneRow(grid);
    // The blank row is a row the person types into: it has its list, and
    // its Defects cell shows 0 at once.
    InitStockDefectsCell(grid, grid.firstDataRow(), settings.stock_defects_col);
}
