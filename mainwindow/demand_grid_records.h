#pragma once
// Demand-layout grid rows <-> demand records (`part_as_number_2d`).
//
// Readers fill an array the caller gives (empty) with one record per taken
// row, in grid order; each record's source_row is its grid row (fixed rows
// counted, so the first data row is 2), its kind 2 and its end angles 90.
// The readers differ in which rows they take and in how they read grain,
// rotation and the use flag. Writers only read the array.

#include "mainwindow/grid_columns.h"
#include "model/part_as_number_2d.h"

#include <QList>
#include <QPixmap>

namespace gui {
class DataGrid;
}

// Every data row, fields read where the map has a column. False (the rows
// read so far kept) when a value cannot be converted or a column lies
// outside the grid.
bool PartsFromDemandGrid(parts_array_2d& parts, const gui::DataGrid& grid, const DemandColumnMap& map);
// The checked rows of the import preview that hold a length or a width.
bool PartsFromCheckedImportRows(parts_array_2d& parts, const gui::DataGrid& pgData, const DemandColumnMap& map);
// Every data row of a main demand grid, for saving: the Index box gives the
// use flag. Throws GridConversionError (or std::out_of_range for a column
// outside the grid); the rows read before stay.
void ReadDemandGridForSave(parts_array_2d& parts, const gui::DataGrid& grid, const DemandColumnMap& map);
// The same for a run: with the Grain option on, the grain comes from the
// picture (1 or 2, else 0) and rotation is left open (255); with it off,
// the grain is left open and rotation follows the Rotation box.
void ReadDemandGridForRun(parts_array_2d& parts, const gui::DataGrid& grid, const DemandColumnMap& map,
                          bool grainOption);

// The grid shows exactly the array's parts (an empty array: one blank row).
// The A1 and A2 cells of kept rows stay as they were.
void PartsToDemandGrid(const parts_array_2d& parts, gui::DataGrid& grid, const DemandColumnMap& map,
                       const QList<QPixmap>& grainImages);
// The part becomes the last row (the blank row of an empty demand).
void AppendPartToDemandGrid(const part_as_number_2d& part, gui::DataGrid& grid, const DemandColumnMap& map,
                            const QList<QPixmap>& grainImages);
void AppendPartsToDemandGrid(const parts_array_2d& parts, gui::DataGrid& grid, const DemandColumnMap& map,
                             const QList<QPixmap>& grainImages);
// The fixed rows and one blank data row, numbered 1, its use box checked.
void ResetGridToOneRow(gui::DataGrid& grid);
