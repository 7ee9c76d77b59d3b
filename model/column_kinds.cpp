#include "model/column_kinds.h"

namespace {

ColumnKind size(SizeRounding rounding)
{
    ColumnKind k;
    k.kind = CellKind::Size;
    k.rounding = rounding;
    return k;
}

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

CellCheck checkCellOfKind(const ColumnKind& kind, std::u16string_view text, int32_t denominator, CellSource source)
{
    switch (kind.kind) {
    case CellKind::None: return {CellFault::None, std::u16string(text)};
    case CellKind::Size: return checkSizeCell(text, kind.rounding, denominator);
    case CellKind::WholeNumber:
        return checkWholeNumberCell(text, source == CellSource::Table ? kind.tableLowest : kind.lowest, kind.highest);
    case CellKind::Price: return checkDecimalCell(text, NumberSign::NotBelowZero);
    case CellKind::Grain: return checkGrainCell(text, true);
    case CellKind::CheckBox: {
        CellCheck check = checkCheckBoxCell(text);
        if (check.taken() && check.text.empty() && kind.blankTicks)
            check.text = u"1";
        return check;
    }
    case CellKind::ListedName:
    case CellKind::Text: return checkTextCell(text);
    }
    return checkTextCell(text);
}
