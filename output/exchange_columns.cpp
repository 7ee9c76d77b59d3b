#include "output/exchange_columns.h"

#include "output/import_fields.h"

#include <utility>

namespace {

ExchangeColumn column(ImportKind kind, int32_t field, std::string fileTitle = {})
{
    const ImportField* imported = importFieldOfEntry(kind, field);
    return {field, imported ? imported->code : 0, std::move(fileTitle)};
}

// A demand column's title: the field's name, for a side of a band or a
// grinding the name and the side joined by a hyphen ("Grinding-Top"), as
// the import dialog names them in English. Files keep these titles in
// every language: they are what a reader recognises.
std::string demandFileTitle(DemandField f)
{
    const std::string bands = "Bands for edges";
    switch (f) {
    case dfLength: return "Length";
    case dfWidth: return "Width";
    case dfQuantity: return "Quantity";
    case dfMaterial: return "Material";
    case dfRotation: return "Rotation";
    case dfGrain: return "Grain";
    case dfLabel: return "Label";
    case dfBandTop: return bands + "-Top";
    case dfBandLeft: return bands + "-Left";
    case dfBandBottom: return bands + "-Bottom";
    case dfBandRight: return bands + "-Right";
    case dfGrindingTop: return "Grinding-Top";
    case dfGrindingLeft: return "Grinding-Left";
    case dfGrindingBottom: return "Grinding-Bottom";
    case dfGrindingRight: return "Grinding-Right";
    case dfCustomer: return "Customer";
    case dfIndex:
    case dfA1:
    case dfA2:
    case dfCount: break;
    }
    return {};
}

} // namespace

std::vector<ExchangeColumn> demandExchangeColumns(bool grainMode)
{
    std::vector<ExchangeColumn> columns;
    for (DemandField f : {dfLength, dfWidth, dfQuantity, dfMaterial, grainMode ? dfGrain : dfRotation, dfLabel,
                          dfBandTop, dfBandLeft, dfBandBottom, dfBandRight, dfGrindingTop, dfGrindingLeft,
                          dfGrindingBottom, dfGrindingRight, dfCustomer})
        columns.push_back(column(ImportKind::Demand, f, demandFileTitle(f)));
    return columns;
}

std::vector<ExchangeColumn> stockExchangeColumns(bool withGrain)
{
    std::vector<ExchangeColumn> columns;
    for (StockField f : {sfLength, sfWidth, sfQuantity, sfMaterial, sfGrain, sfLabel, sfPrice, sfTrimTop,
                         sfTrimLeft, sfTrimBottom, sfTrimRight, sfPriority})
        if (f != sfGrain || withGrain)
            columns.push_back(column(ImportKind::Stock, f));
    return columns;
}
