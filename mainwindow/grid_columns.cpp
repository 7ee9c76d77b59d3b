#include "mainwindow/grid_columns.h"

#include "platform/gui/data_grid.h"

#include <algorithm>

DemandColumnMap mainDemandColumns(const class project& p)
{
    DemandColumnMap m;
    const int32_t cols[dfCount] = {
        p.parts_index_col, p.parts_length_col, p.parts_width_col, p.parts_quantity_col,
        p.parts_material_col, p.parts_label_col, p.parts_band_top_col, p.parts_band_left_col,
        p.parts_band_bottom_col, p.parts_band_right_col, p.parts_grinding_top_col,
        p.parts_grinding_left_col, p.parts_grinding_bottom_col, p.parts_grinding_right_col,
        p.parts_a1_col, p.parts_a2_col, p.parts_customer_col, p.parts_rotation_col, p.parts_grain_col};
    std::copy(std::begin(cols), std::end(cols), m.col);
    return m;
}

StockColumnMap mainStockColumns(const class project& p)
{
    StockColumnMap m;
    const int32_t cols[sfCount] = {
        p.stock_index_col, p.stock_length_col, p.stock_width_col, p.stock_quantity_col,
        p.stock_material_col, p.stock_label_col, p.stock_trim_top_col, p.stock_trim_left_col,
        p.stock_trim_bottom_col, p.stock_trim_right_col, p.stock_priority_col, p.stock_price_col,
        p.stock_defects_col, p.stock_grain_col};
    std::copy(std::begin(cols), std::end(cols), m.col);
    return m;
}

DemandColumnMap importDemandColumns(const class project& p)
{
    DemandColumnMap m;
    std::copy(std::begin(p.DemandImportColumns), std::end(p.DemandImportColumns), m.col);
    return m;
}

StockColumnMap importStockColumns(const class project& p)
{
    StockColumnMap m;
    std::copy(std::begin(p.StockImportColumns), std::end(p.StockImportColumns), m.col);
    return m;
}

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
    if (k < 0 || k > 4)
        k = 3;
    return int32_t{1} << (k + 1);
}

ColumnKind demandColumnKindAt(const DemandColumnMap& map, int col)
{
    for (int f = 0; f < dfCount; ++f)
        if (col >= 0 && map.col[f] == col)
            return demandColumnKind(DemandField(f));
    return {};
}

ColumnKind stockColumnKindAt(const StockColumnMap& map, int col)
{
    for (int f = 0; f < sfCount; ++f)
        if (col >= 0 && map.col[f] == col)
            return stockColumnKind(StockField(f));
    return {};
}

void SetDemandFigureColumns(gui::DataGrid& grid, const DemandColumnMap& map)
{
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
