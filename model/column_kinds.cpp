/*
 * Gives each demand, stock and extra-component field its kind of cell: plain text, a size with its
 * rounding, a bounded whole number, a price, a decimal, a grain or a check box. Column maps taken
 * from the project's settings turn a grid or import column back into its field, and
 * checkCellOfKind sends the cell's text to the matching check in model/cell_checks. Each caller
 * goes from column to kind to check.
 */
#include "model/column_kinds.h"

#include "model/project_settings.h"

#include <algorithm>
#include <iterator>

namespace {

ColumnKind size(SizeRounding rounding)
{
    ColumnKind k;
    k.kind = CellKind::Size;
    k.rounding = rounding;
    return k;
}

// `lowest` applies to typed cells and `tableLowest` to cells from a table, so a typed quantity
// must be at least 1 while an imported one may be 0.
ColumnKind wholeNumber(int32_t lowest, int32_t tableLowest)
{
    ColumnKind k;
    k.kind = CellKind::WholeNumber;
    k.lowest = lowest;
    k.tableLowest = tableLowest;
    return k;
}

ColumnKind of(CellKind kind)
{
    ColumnKind k;
    k.kind = kind;
    return k;
}

} // namespace

// The index, A1, A2 and count fields get a default ColumnKind.
ColumnKind demandColumnKind(DemandField field)
{
    switch (field) {
    case dfLength:
    case dfWidth:
    case dfGrindingTop:
    case dfGrindingLeft:
    case dfGrindingBottom:
    case dfGrindingRight: return size(SizeRounding::Up);
    case dfQuantity: return wholeNumber(1, 0);
    case dfMaterial:
    case dfLabel:
    case dfBandTop:
    case dfBandLeft:
    case dfBandBottom:
    case dfBandRight:
    case dfCustomer: return of(CellKind::Text);
    case dfRotation: {
        ColumnKind k = of(CellKind::CheckBox);
        // With blankTicks set, checkCellOfKind turns an empty rotation cell into "1".
        k.blankTicks = true;
        return k;
    }
    case dfGrain: return of(CellKind::Grain);
    case dfIndex:
    case dfA1:
    case dfA2:
    case dfCount: break;
    }
    return {};
}

ColumnKind stockColumnKind(StockField field)
{
    switch (field) {
    // A sheet is never planned bigger than it is; what a trim takes away
    // is never planned smaller.
    case sfLength:
    case sfWidth: return size(SizeRounding::Down);
    case sfTrimTop:
    case sfTrimLeft:
    case sfTrimBottom:
    case sfTrimRight: return size(SizeRounding::Up);
    case sfQuantity: return wholeNumber(1, 0);
    // A priority may be 0 whether it is typed or imported.
    case sfPriority: return wholeNumber(0, 0);
    case sfPrice: return of(CellKind::Price);
    case sfMaterial:
    case sfLabel: return of(CellKind::Text);
    case sfGrain: return of(CellKind::Grain);
    case sfIndex:
    case sfDefects:
    case sfCount: break;
    }
    return {};
}

ColumnKind componentColumnKind(ComponentField field)
{
    switch (field) {
    case ComponentField::Name:
    case ComponentField::Unit:
    case ComponentField::Label: return of(CellKind::Text);
    case ComponentField::Price: return of(CellKind::Price);
    // What is on hand may be owed: a quantity below zero is kept.
    case ComponentField::Quantity: return of(CellKind::Decimal);
    }
    return {};
}

DemandColumnMap mainDemandColumns(const class project& p)
{
    DemandColumnMap m;
    // The entries must stay in DemandField order, because m.col[f] is read as the column of field
    // f.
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
    // The entries follow StockField order for the same reason: the position is the field.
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
    // This copies every entry of the project's import array into m.col, in field order.
    std::copy(std::begin(p.DemandImportColumns), std::end(p.DemandImportColumns), m.col);
    return m;
}

StockColumnMap importStockColumns(const class project& p)
{
    StockColumnMap m;
    std::copy(std::begin(p.StockImportColumns), std::end(p.StockImportColumns), m.col);
    return m;
}

ColumnKind demandColumnKindAt(const DemandColumnMap& map, int col)
{
    // A negative column never matches, so a column that maps to nothing gets the default kind.
    // Where two fields share a column, the lower field wins.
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

CellCheck checkCellOfKind(const ColumnKind& kind, std::u16string_view text, int32_t denominator, CellSource source)
{
    switch (kind.kind) {
    // A cell of no kind keeps its text exactly, without even being trimmed.
    case CellKind::None: return {CellFault::None, std::u16string(text)};
    case CellKind::Size: return checkSizeCell(text, kind.rounding, denominator);
    case CellKind::WholeNumber:
        return checkWholeNumberCell(text, source == CellSource::Table ? kind.tableLowest : kind.lowest, kind.highest);
    case CellKind::Price: return checkDecimalCell(text, NumberSign::NotBelowZero);
    case CellKind::Decimal: return checkDecimalCell(text, NumberSign::Any);
    // A grain checked here always accepts -1, the table's mark for a grain that is not set.
    case CellKind::Grain: return checkGrainCell(text, true);
    case CellKind::CheckBox: {
        CellCheck check = checkCheckBoxCell(text);
        if (check.taken() && check.text.empty() && kind.blankTicks)
            check.text.push_back(u'1');
        return check;
    }
    case CellKind::ListedName:
    // A listed name is checked only as text here, because this function has no list of entries.
    case CellKind::Text: return checkTextCell(text);
    }
    // This line is reached only for a kind value outside the named cases, which is then checked as
    // text.
    return checkTextCell(text);
}
