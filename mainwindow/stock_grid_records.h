#pragma once
// Stock-layout grid rows <-> stock records (`stock_as_number_2d`).
//
// As for the demand: readers fill an array the caller gives with one record
// per taken row (source_row = the grid row, kind 2); writers only read the
// array. A row's defects live in its Defects cell: the readers copy them
// into the record, and the writers give each row a new list of the record's.

#include "mainwindow/grid_columns.h"
#include "model/stock_as_number_2d.h"

#include <QList>
#include <QPixmap>

namespace gui {
class DataGrid;
}

// The checked rows of the import preview that hold a length or a width.
// A value that cannot be converted throws GridConversionError (a column
// outside the grid std::out_of_range); the rows read before stay.
bool StockFromCheckedImportRows(stock_array_2d& stock, const gui::DataGrid& pgData, const StockColumnMap& map);
// Every data row of a main stock grid, for saving: the grain from the Grain
// cell's data only, the defects whatever the Defects option says.
void ReadStockGridForSave(stock_array_2d& stock, const gui::DataGrid& grid, const StockColumnMap& map);
// For a run: grain left open (255) when the inventory Grain option is off,
// and no defects when the Defects option is off.
void ReadStockGridForRun(stock_array_2d& stock, const gui::DataGrid& grid, const StockColumnMap& map,
                         bool grainOption, bool defectsOption);

// The grid shows exactly the array's lines, each with its defects (an empty
// array: one blank row with an empty list). The main map of the settings.
void StockToStockGrid(const stock_array_2d& stock, gui::DataGrid& grid, const class project& settings,
                      const QList<QPixmap>& grainImages);
// Frees every defect list, then the fixed rows and one blank data row,
// numbered 1, its use box checked, with an empty defect list (showing 0).
void ResetStockGridToOneRow(gui::DataGrid& grid, const class project& settings);
