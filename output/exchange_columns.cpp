/*
 * Builds the ordered column lists of the demand and stock exchange tables, pairing each field with
 * the code of the import field that titles it; demand columns also carry their English file title,
 * and stock columns carry none.
 */
#include "output/exchange_columns.h"

#include "model/record_fields.h"
#include "output/import_fields.h"

#include <utility>

namespace {

ExchangeColumn column(ImportKind kind, int32_t field, std::string fileTitle = {})
{
    // A field with no import entry for this kind gets title code 0 rather than failing.
    const ImportField* imported = importFieldOfEntry(kind, field);
    return {field, imported ? imported->code : 0, std::move(fileTitle)};
}

// A demand column's title in the file: the field's English title
// ("Grinding-Top"). Files keep these titles in every language: they are
// what a reader recognises.
std::string demandFileTitle(DemandField f) { return englishTitle(titleOf(f)); }

} // namespace

std::vector<ExchangeColumn> demandExchangeColumns(bool grainMode)
{
    std::vector<ExchangeColumn> columns;
    // Fifteen columns in a fixed order; only the fifth changes, holding grain in grain mode and
    // rotation otherwise.
    for (DemandField f : {dfLength, dfWidth, dfQuantity, dfMaterial, grainMode ? dfGrain : dfRotation, dfLabel,
                          dfBandTop, dfBandLeft, dfBandBottom, dfBandRight, dfGrindingTop, dfGrindingLeft,
                          dfGrindingBottom, dfGrindingRight, dfCustomer})
        columns.push_back(column(ImportKind::Demand, f, demandFileTitle(f)));
    return columns;
}

std::vector<ExchangeColumn> stockExchangeColumns(bool withGrain)
{
    std::vector<ExchangeColumn> columns;
    // Of these twelve fields, the grain is dropped unless `withGrain` is set, which leaves eleven
    // columns.
    for (StockField f : {sfLength, sfWidth, sfQuantity, sfMaterial, sfGrain, sfLabel, sfPrice, sfTrimTop,
                         sfTrimLeft, sfTrimBottom, sfTrimRight, sfPriority})
        if (f != sfGrain || withGrain)
            columns.push_back(column(ImportKind::Stock, f));
    return columns;
}
