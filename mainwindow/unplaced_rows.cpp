/*
 * Paints the demand rows whose quantity the plans did not use up. MarkUnplacedDemandRows reads the
 * demand grid's parts with their quantities, and countPlans subtracts each placed piece, once per
 * sheet or bar its plan stands for, from the row it came from. A row left above zero gets every
 * column except the index column painted magenta.
 */
#include "mainwindow/unplaced_rows.h"

#include "mainwindow/demand_grid_records.h"
#include "model/lista.h"
#include "model/solution1d.h"
#include "model/solution2d.h"
#include "platform/gui/data_grid.h"

#include <vector>

namespace {

void countPlaced(std::vector<long long>& remaining, int fixedRows, int sourceRow, long long times)
{
    // The piece's grid row less the fixed rows: source row 5 with 1 fixed row counts against
    // remaining[4].
    const long long index = static_cast<long long>(sourceRow) - fixedRows;
    // A piece from no row of this grid (or a stale row) counts against none.
    if (index >= 0 && index < static_cast<long long>(remaining.size()))
        remaining[static_cast<size_t>(index)] -= times;
}

// Each piece of each plan counts against its demand row, once per sheet or
// bar the plan stands for.
template <class Plan>
void countPlans(std::vector<long long>& remaining, int fixedRows, PlanListView<Plan> plans)
{
    for (const Plan& plan : plans) {
        // A plan standing for no sheet or bar places nothing.
        if (plan.quantity <= 0)
            continue;
        for (int32_t i = 0; i < plan.num_pieces; ++i)
            countPlaced(remaining, fixedRows, plan.pieces[i].source_row, plan.quantity);
    }
}

} // namespace

void MarkUnplacedDemandRows(gui::DataGrid& grid, PlanListView<Solution1D> solutions1D,
                            PlanListView<Solution2D> solutions2D, const class project& settings)
{
    parts_array_2d parts;
    PartsFromDemandGrid(parts, grid, mainDemandColumns(settings));
    // Each row starts at its demanded quantity; anything above zero after both plan lists is
    // unplaced.
    std::vector<long long> remaining(static_cast<size_t>(parts.count));
    for (int32_t i = 0; i < parts.count; ++i)
        remaining[static_cast<size_t>(i)] = parts.items[i].quantity;

    const int fixedRows = grid.fixedRows();
    countPlans(remaining, fixedRows, solutions2D);
    countPlans(remaining, fixedRows, solutions1D);

    const QColor magenta(255, 0, 255);
    for (int32_t i = 0; i < parts.count; ++i) {
        if (remaining[static_cast<size_t>(i)] <= 0)
            continue;
        // Painting uses the part's own grid row.
        const int row = parts.items[i].source_row;
        for (int col = 0; col < grid.colCount(); ++col)
            if (col != settings.parts_index_col)
                grid.setCellBackground(col, row, magenta);
    }
}
