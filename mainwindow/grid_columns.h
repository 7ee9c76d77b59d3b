#pragma once
// The column model of the demand-layout and stock-layout grids: which
// absolute column (hidden columns counted) holds each field, through the
// maps of model/column_kinds.h. Every routine that touches a cell finds its
// column through a map, never a fixed number.

#include "model/column_kinds.h"
#include "model/project_settings.h"

#include <cstdint>

class QString;
namespace gui {
class DataGrid;
}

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
