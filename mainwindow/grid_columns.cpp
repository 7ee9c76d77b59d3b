/*
 * Helpers over the column maps. One flags array holds the stock fields first and the demand fields
 * from kFirstDemandField on. Figure columns are set only for mapped fields that lie inside the
 * grid.
 */
#include "mainwindow/grid_columns.h"

#include "platform/gui/data_grid.h"

bool layoutHasDemandField(const GridColumnFlags& flags, DemandField f)
{
    return flags.flags[GridColumnFlags::kFirstDemandField + f] != 0;
}

bool layoutHasStockField(const GridColumnFlags& flags, StockField f)
{
    return flags.flags[f] != 0;
}

int32_t fractionDenominator(const class project& p)
{
    // The settings dialog offers 1/2 ... 1/32; anything else falls back to
    // its default, 1/16, rather than shifting by a wild amount.
    int32_t k = p.parameters.round_to_fractional_index;
    // An index outside 0..4 becomes 3. For example, index 3 gives 1 << 4 = 16, and index 0 gives
    // 2.
    if (k < 0 || k > 4)
        k = 3;
    return int32_t{1} << (k + 1);
}

void SetDemandFigureColumns(gui::DataGrid& grid, const DemandColumnMap& map)
{
    // Fields the map lacks, or whose column is past colCount, are skipped.
    for (int f = 0; f < dfCount; ++f)
        if (map.has(DemandField(f)) && map.col[f] < grid.colCount())
            grid.setColFigures(map.col[f], demandColumnKind(DemandField(f)).figure());
}

void SetStockFigureColumns(gui::DataGrid& grid, const StockColumnMap& map)
{
    for (int f = 0; f < sfCount; ++f)
        if (map.has(StockField(f)) && map.col[f] < grid.colCount())
            grid.setColFigures(map.col[f], stockColumnKind(StockField(f)).figure());
}
