#pragma once
// The reports of what a run uses besides sheets and bars: the edge bands
// glued to the placed pieces (total length and cost per band), the extra
// components the demand names (unit, quantity, cost) and the two cost
// totals. The grids belong to the main window and are handed in.

#include "model/fractional_double.h"
#include "model/lista.h"
#include "model/plan_lists.h"
#include "model/my_w_string.h"
#include "platform/gui/cell_value.h"

#include <vector>

class Solution2D;
class TExtraComponentsList;
class TSimpleExtraComponentsList;
class edgebands_array;

namespace gui {
class DataGrid;
}

namespace results {

// One band of the edge-band report: its name as first met and the length
// of band the placed pieces take, each side with the tolerance added and
// counted once per identical sheet.
struct EdgeBandTotal {
    my_w_string name;
    fractional_double length;
};

// The bands of every placed piece of the sheet plans (a list of
// Solution2D), in the order their names first occur; names that differ only
// in case are one band. Exact fraction sums.
std::vector<EdgeBandTotal> EdgeBandTotals(PlanListView<Solution2D> sheets, const fractional_double& tolerance);

// The product of a number and a cell's value, as a cell value (a real
// number); a cell without a number counts as 0.
gui::CellValue MultiplyCellValue(const gui::CellValue& value, double factor);

// Titles of the three report grids from the current language; the rows
// already filled stay.
void SetExtraReportTitles(gui::DataGrid& bands, gui::DataGrid& components, gui::DataGrid& totals);

// One row per band: name, total length, and its cost when the catalog holds
// a band of exactly that name (case included); otherwise no cost.
void FillEdgeBandReport(gui::DataGrid& grid, const std::vector<EdgeBandTotal>& totals,
                        const edgebands_array& catalog);

// One row per component of the demand: name, the library's unit and the
// cost when the library knows the name (case aside), and the quantity.
// Either list may be null.
void FillExtraComponentsReport(gui::DataGrid& grid, const TSimpleExtraComponentsList* demand,
                               const TExtraComponentsList* library);

// Rows 1 and 2 of column 1: the sums of the bands' and the components' costs.
void FillExtraReportTotals(gui::DataGrid& totals, const gui::DataGrid& bands, const gui::DataGrid& components);

// The totals' value cells emptied.
void ClearExtraReportTotals(gui::DataGrid& totals);

} // namespace results
