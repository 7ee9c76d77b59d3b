#pragma once
// The column model of the demand-layout and stock-layout grids: which
// absolute column (hidden columns counted) holds each field. Every routine
// that touches a cell finds its column through a map, never a fixed number.
// A negative entry: the grid has no such column.

#include "model/column_kinds.h"
#include "model/project_settings.h"

#include <cstdint>

class QString;
namespace gui {
class DataGrid;
}

struct DemandColumnMap {
    int32_t col[dfCount] = {};
    int32_t operator[](DemandField f) const { return col[f]; }
    bool has(DemandField f) const { return col[f] >= 0; }
};

struct StockColumnMap {
    int32_t col[sfCount] = {};
    int32_t operator[](StockField f) const { return col[f]; }
    bool has(StockField f) const { return col[f] >= 0; }
};

// The grids' own maps, the fields of the settings object.
DemandColumnMap mainDemandColumns(const class project& settings);
StockColumnMap mainStockColumns(const class project& settings);
// The maps of the last tabular import (the preview grid's columns).
DemandColumnMap importDemandColumns(const class project& settings);
StockColumnMap importStockColumns(const class project& settings);

// The kind of the cell at a column of a grid of that layout (None for a
// column that holds no field of the map).
ColumnKind demandColumnKindAt(const DemandColumnMap& map, int col);
ColumnKind stockColumnKindAt(const StockColumnMap& map, int col);

// The columns of a grid of that layout whose cells are figures (their kind
// says so: sizes, counts, priority, price; see DataGrid::setColFigures), so
// that a workbook holds them as numbers and every name, label and customer
// as the text it is.
void SetDemandFigureColumns(gui::DataGrid& grid, const DemandColumnMap& map);
void SetStockFigureColumns(gui::DataGrid& grid, const StockColumnMap& map);

// Whether a field exists in a layout (sheets or bars).
bool layoutHasDemandField(const GridColumnFlags& flags, DemandField f);
bool layoutHasStockField(const GridColumnFlags& flags, StockField f);

// The fraction denominator sizes are rounded to: 2^(1 + the chosen index).
int32_t fractionDenominator(const class project& settings);
