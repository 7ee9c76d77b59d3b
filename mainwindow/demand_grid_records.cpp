/*
 * Moves demand records between data grids and parts_array_2d. Reading goes row by row through
 * readRow, whose Reader value decides how strict it is about missing columns, how blank cells and
 * the use box are read and how grain and rotation are taken; readRows gathers the rows and commits
 * them to the array even when a row fails. Writing goes through writeRow, which needs every demand
 * column and shares repeated texts through one SharedTexts per fill. The append functions reuse a
 * lone blank row before adding new ones, and every fill ends by renumbering the rows.
 */
#include "mainwindow/demand_grid_records.h"

#include "dialogs/paste_checks.h"
#include "mainwindow/grid_cell_writers.h"
#include "mainwindow/grid_cells.h"
#include "mainwindow/grid_rows.h"
#include "model/fractional_text.h"
#include "model/record_fields.h"
#include "platform/gui/data_grid.h"

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Who is reading: any grid with a column map (PartsFromDemandGrid), the import dialog's checked
// rows, the main grid for saving, and the main grid for a run.
enum class Reader { AnyGrid, Import, Save, Run };

// Throws std::out_of_range for a column the grid lacks; the public readers either turn that into
// false or pass it on to their caller.
void requireColumn(const gui::DataGrid& grid, int col)
{
    if (col < 0 || col >= grid.colCount())
        throw std::out_of_range("Grid index out of range");
}

// Rule for grain when saving or reading any grid.
uint8_t grainAsStored(const gui::DataGrid& grid, int col, int row)
{
    // 255 stands for no grain column at all. Otherwise nonzero stored data wins, then an unset
    // cell gives 0, then a given integer gives its low byte; anything else is 0.
    if (col < 0)
        return 255;
    if (const qint64 data = grid.cellData(col, row))
        return lowByte(data);
    if (grid.isCellUnset(col, row))
        return 0;
    if (cellGiven(grid, col, row))
        return lowByte(cellInteger(grid, col, row));
    return 0;
}

// Rule for rotation when saving or reading any grid.
uint8_t rotationAsStored(const gui::DataGrid& grid, int col, int row)
{
    // The same order as grain, except that a row's check box decides first, and an unset or
    // unreadable cell means rotation allowed (1).
    if (col < 0)
        return 255;
    if (grid.hasCheckBox(col, row))
        return grid.isChecked(col, row) ? 1 : 0;
    if (grid.isCellUnset(col, row))
        return 1;
    if (cellGiven(grid, col, row))
        return lowByte(cellInteger(grid, col, row));
    return 1;
}

void commit(parts_array_2d& parts, const std::vector<part_as_number_2d>& read)
{
    // Resized to the rows read and overwritten from the first item, so the array holds them in
    // grid order.
    parts.resize(static_cast<int32_t>(read.size()));
    for (size_t i = 0; i < read.size(); ++i)
        parts.items[i] = read[i];
}

part_as_number_2d readRow(const gui::DataGrid& grid, int row, const DemandColumnMap& m, Reader reader,
                          bool grainOption)
{
    // The main readers take every field without asking whether the grid has
    // it; the others skip fields whose column the map leaves out.
    const bool mainGrid = reader == Reader::Save || reader == Reader::Run;
    // Save and Run demand every field's column and throw on the first missing one; AnyGrid and
    // Import read only the fields the map has.
    auto present = [&](DemandField f) {
        if (mainGrid) {
            requireColumn(grid, m[f]);
            return true;
        }
        if (!m.has(f))
            return false;
        requireColumn(grid, m[f]);
        return true;
    };

    part_as_number_2d part;
    part.source_row = row;
    // Every field into its member (model/record_fields.h); a blank count of
    // a grid the main readers do not read is one piece. The two flags have
    // rules of their own below.
    for (int i = 0; i < dfCount; ++i) {
        const DemandField f = DemandField(i);
        const FieldPlace place = placeOf(part, f);
        if (place.held() && !place.flag && present(f))
            readCell(grid, m[f], row, place,
                     mainGrid ? std::nullopt : std::optional<int32_t>(demandColumnKind(f).blankValue()));
    }
    // The band thicknesses are filled from the catalog once every field of the part has been read.
    project.edge_band_catalog.resolve_thicknesses(part.edge_band);

    const int grainCol = m.has(dfGrain) ? m[dfGrain] : -1;
    const int rotationCol = m.has(dfRotation) ? m[dfRotation] : -1;
    if (grainCol >= 0)
        requireColumn(grid, grainCol);
    if (rotationCol >= 0)
        requireColumn(grid, rotationCol);
    // For a run the grain option picks one of the two: with it, grain comes from the cell data,
    // only 1 or 2 counting and anything else giving 0, and rotation is 255; without it, grain is
    // 255 and rotation is the box's state, 1 when there is no rotation column.
    if (reader == Reader::Run) {
        if (grainOption) {
            const qint64 data = grainCol >= 0 ? grid.cellData(grainCol, row) : 0;
            part.grain = (data == 1 || data == 2) ? static_cast<uint8_t>(data) : 0;
            part.allow_rotation = 255;
        } else {
            part.grain = 255;
            part.allow_rotation = rotationCol >= 0 ? (grid.isChecked(rotationCol, row) ? 1 : 0) : 1;
        }
    } else {
        // The other readers keep both values as the stored rules give them, whatever the grain
        // option.
        part.grain = grainAsStored(grid, grainCol, row);
        part.allow_rotation = rotationAsStored(grid, rotationCol, row);
    }

    switch (reader) {
    case Reader::AnyGrid:
        part.useit = (m.has(dfIndex) && grid.hasCheckBox(m[dfIndex], row)) ? (grid.isChecked(m[dfIndex], row) ? 1 : 0)
                                                                           : 1;
        break;
    // PartsFromCheckedImportRows has already kept only rows with a ticked use box, so each row
    // read here is in use.
    case Reader::Import: part.useit = 1; break;
    case Reader::Save:
    case Reader::Run: part.useit = grid.isChecked(m[dfIndex], row) ? 1 : 0; break;
    }
    return part;
}

void readRows(parts_array_2d& parts, const gui::DataGrid& grid, const DemandColumnMap& m, Reader reader,
              bool grainOption)
{
    std::vector<part_as_number_2d> read;
    try {
        for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row)
            read.push_back(readRow(grid, row, m, reader, grainOption));
    } catch (...) {
        commit(parts, read);
        throw;
    }
    commit(parts, read);
}

// The texts of a grid being filled, each made once and shared by every
// cell that shows it: a long demand repeats its materials, band names and
// sizes down the rows, and a text per cell would cost a hundred thousand
// rows most of their memory.
class SharedTexts {
public:
    // A returned reference stays valid only until a later call clears the map, so each caller uses
    // it before asking for the next text.
    const QString& of(const std::u16string& text)
    {
        const auto known = m_texts.find(text);
        if (known != m_texts.end())
            return known->second;
        // Texts met once each (every size distinct) must not pile up.
        if (m_texts.size() >= kLimit)
            m_texts.clear();
        return m_texts.emplace(text, QString::fromStdU16String(text)).first->second;
    }

private:
    static constexpr size_t kLimit = 4096;
    std::unordered_map<std::u16string, QString> m_texts;
};

void writeRow(const part_as_number_2d& part, gui::DataGrid& grid, int row, const DemandColumnMap& m,
              const QList<QPixmap>& grainImages, SharedTexts& texts)
{
    // All seventeen listed columns must exist before any cell is written, so a missing one throws
    // with the row left untouched.
    for (DemandField f : {dfIndex, dfLength, dfWidth, dfQuantity, dfMaterial, dfLabel, dfBandTop, dfBandLeft,
                          dfBandBottom, dfBandRight, dfGrindingTop, dfGrindingLeft, dfGrindingBottom,
                          dfGrindingRight, dfCustomer, dfRotation, dfGrain})
        requireColumn(grid, m[f]);
    for (int i = 0; i < dfCount; ++i) {
        const DemandField f = DemandField(i);
        const ConstFieldPlace place = placeOf(part, f);
        // Each field is written by its kind: sizes as fraction text, names as text, whole numbers
        // as integers.
        if (place.size)
            grid.setCellText(m[f], row, texts.of(FormatFraction(*place.size)));
        else if (place.text)
            grid.setCellText(m[f], row, texts.of(place.text->text));
        else if (place.whole)
            grid.setCellInt(m[f], row, *place.whole);
    }
    // A rotation of 255, read when there was no rotation column, shows as allowed.
    writeCheckBox(grid, m[dfRotation], row, part.allow_rotation == 255 || part.allow_rotation != 0);
    showGrain(grid, m[dfGrain], row, part.grain, grainImages);
    writeUseBox(grid, m[dfIndex], row, part.useit != 0);
}

} // namespace

bool PartsFromDemandGrid(parts_array_2d& parts, const gui::DataGrid& grid, const DemandColumnMap& map)
{
    try {
        readRows(parts, grid, map, Reader::AnyGrid, false);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool PartsFromCheckedImportRows(parts_array_2d& parts, const gui::DataGrid& pgData, const DemandColumnMap& m)
{
    std::vector<part_as_number_2d> read;
    try {
        for (int row = pgData.firstDataRow(); row < pgData.rowCount(); ++row) {
            // Only rows whose use box is ticked are taken; a map without the index column takes
            // none.
            if (!m.has(dfIndex) || !pgData.isChecked(m[dfIndex], row))
                continue;
            requireColumn(pgData, m[dfLength]);
            // A row counts when it gives a length or a width; the width column is needed only when
            // the length is blank.
            if (!cellGiven(pgData, m[dfLength], row)) {
                requireColumn(pgData, m[dfWidth]);
                if (!cellGiven(pgData, m[dfWidth], row))
                    continue;
            }
            read.push_back(readRow(pgData, row, m, Reader::Import, false));
        }
    } catch (const std::exception&) {
        // Unlike readRows, reading no rows leaves the array as it was, both on failure and on
        // success below.
        if (!read.empty())
            commit(parts, read);
        return false;
    }
    if (!read.empty())
        commit(parts, read);
    return true;
}

void ReadDemandGridForSave(parts_array_2d& parts, const gui::DataGrid& grid, const DemandColumnMap& map)
{
    readRows(parts, grid, map, Reader::Save, false);
}

void ReadDemandGridForRun(parts_array_2d& parts, const gui::DataGrid& grid, const DemandColumnMap& map,
                          bool grainOption)
{
    readRows(parts, grid, map, Reader::Run, grainOption);
}

void PartsToDemandGrid(const parts_array_2d& parts, gui::DataGrid& grid, const DemandColumnMap& map,
                       const QList<QPixmap>& grainImages)
{
    if (parts.count <= 0) {
        // The grid shows no part: one blank row, in use.
        ResetGridToOneRow(grid);
        return;
    }
    // The rows are sized once for all parts, then filled in place from the first data row.
    grid.setRowCount(grid.fixedRows() + parts.count);
    // One cache for the whole fill, so a text repeated down the rows is made once.
    SharedTexts texts;
    for (int32_t i = 0; i < parts.count; ++i)
        writeRow(parts.items[i], grid, grid.fixedRows() + i, map, grainImages, texts);
    RenumberGridRows(grid, grid.firstDataRow());
}

namespace {

void appendOne(const part_as_number_2d& part, gui::DataGrid& grid, const DemandColumnMap& map,
               const QList<QPixmap>& grainImages, SharedTexts& texts)
{
    // A grid that holds only its lone blank row takes the part in that row; a grid with data, or
    // with no data row, gets a new row. One blank row: the part is written into it; three filled
    // rows: it goes into a new fourth.
    if (!IsDemandGridEmpty(grid, project) || grid.dataRowCount() == 0)
        grid.appendRow();
    writeRow(part, grid, grid.rowCount() - 1, map, grainImages, texts);
}

} // namespace

void AppendPartToDemandGrid(const part_as_number_2d& part, gui::DataGrid& grid, const DemandColumnMap& map,
                            const QList<QPixmap>& grainImages)
{
    // A single part gets a cache of its own, used once.
    SharedTexts texts;
    appendOne(part, grid, map, grainImages, texts);
    RenumberGridRows(grid, grid.firstDataRow());
}

void AppendPartsToDemandGrid(const parts_array_2d& parts, gui::DataGrid& grid, const DemandColumnMap& map,
                             const QList<QPixmap>& grainImages)
{
    // With no parts the grid is left as it is, not even renumbered.
    if (parts.count <= 0)
        return;
    SharedTexts texts;
    for (int32_t i = 0; i < parts.count; ++i)
        appendOne(parts.items[i], grid, map, grainImages, texts);
    RenumberGridRows(grid, grid.firstDataRow());
}

void ResetGridToOneRow(gui::DataGrid& grid)
{
    // Shrinking to the fixed rows drops every data row, old content included, before one row is
    // added back.
    grid.setRowCount(grid.fixedRows());
    grid.setRowCount(grid.fixedRows() + 1);
    const int row = grid.firstDataRow();
    // A blank row starts in use, as a row the person adds does.
    if (grid.hasCheckBox(0, row))
        grid.setChecked(0, row, true);
    RenumberGridRows(grid, row);
}
