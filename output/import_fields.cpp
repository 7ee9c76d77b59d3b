#include "output/import_fields.h"

#include "languages/slot_qstring.h"
#include "model/project_settings.h"

namespace {

ImportField demandField(int32_t code, DemandField field)
{
    return {code, field, demandColumnKind(field)};
}

ImportField stockField(int32_t code, StockField field)
{
    return {code, field, stockColumnKind(field)};
}

// The demand fields by code, in the order a header is matched against them.
const std::vector<ImportField> kDemand = {
    demandField(1, dfLength),          demandField(2, dfWidth),          demandField(3, dfQuantity),
    demandField(4, dfMaterial),        demandField(5, dfRotation),       demandField(6, dfGrain),
    demandField(7, dfLabel),           demandField(8, dfBandTop),        demandField(9, dfBandLeft),
    demandField(10, dfBandBottom),     demandField(11, dfBandRight),     demandField(12, dfGrindingTop),
    demandField(13, dfGrindingLeft),   demandField(14, dfGrindingBottom), demandField(15, dfGrindingRight),
    demandField(18, dfCustomer),
};

// The stock fields by code. Price comes before Label and Grain when a
// header is matched.
const std::vector<ImportField> kStock = {
    stockField(1, sfLength),   stockField(2, sfWidth),    stockField(3, sfQuantity), stockField(4, sfMaterial),
    stockField(12, sfPrice),   stockField(6, sfLabel),    stockField(5, sfGrain),    stockField(7, sfTrimTop),
    stockField(8, sfTrimLeft), stockField(9, sfTrimBottom), stockField(10, sfTrimRight), stockField(11, sfPriority),
};

QString joined(const QString& first, const QString& side)
{
    return first + QStringLiteral("-") + side;
}

QString demandCaption(int32_t code)
{
    switch (code) {
    case 1: return lt(txtLength);
    case 2: return lt(txtWidth_2);
    case 3: return lt(txtQuantity);
    case 4: return lt(txtMaterial);
    case 5: return lt(txtRotation);
    case 6: return lt(txtGrain);
    case 7: return lt(txtLabel);
    case 8: return joined(lt(txtBandsForEdges), lt(txtTop));
    case 9: return joined(lt(txtBandsForEdges), lt(txtLeft));
    case 10: return joined(lt(txtBandsForEdges), lt(txtBottom));
    case 11: return joined(lt(txtBandsForEdges), lt(txtRight));
    case 12: return joined(lt(txtGrinding), lt(txtTop));
    case 13: return joined(lt(txtGrinding), lt(txtLeft));
    case 14: return joined(lt(txtGrinding), lt(txtBottom));
    case 15: return joined(lt(txtGrinding), lt(txtRight));
    case 18: return lt(txtCustomer);
    default: return {};
    }
}

QString stockCaption(int32_t code)
{
    switch (code) {
    case 1: return lt(txtLength);
    case 2: return lt(txtWidth_2);
    case 3: return lt(txtQuantity);
    case 4: return lt(txtMaterial);
    case 5: return lt(txtGrain);
    case 6: return lt(txtLabel);
    case 7: return joined(lt(txtTrim), lt(txtTop));
    case 8: return joined(lt(txtTrim), lt(txtLeft));
    case 9: return joined(lt(txtTrim), lt(txtBottom));
    case 10: return joined(lt(txtTrim), lt(txtRight));
    case 11: return lt(txtPriority);
    case 12: return lt(txtPrice);
    default: return {};
    }
}

} // namespace

const std::vector<ImportField>& importFields(ImportKind kind)
{
    return kind == ImportKind::Demand ? kDemand : kStock;
}

QString importFieldCaption(ImportKind kind, int32_t code)
{
    return kind == ImportKind::Demand ? demandCaption(code) : stockCaption(code);
}

const ImportField* importFieldOfHeader(ImportKind kind, const QString& header)
{
    if (header.isEmpty())
        return nullptr;
    for (const ImportField& field : importFields(kind))
        if (importFieldCaption(kind, field.code) == header)
            return &field;
    return nullptr;
}

QStringList importFieldChoices(ImportKind kind, bool grainMode)
{
    // The list's own order: the band and grinding sides go top, left, right,
    // bottom here, as do the trims.
    std::vector<int32_t> codes;
    if (kind == ImportKind::Demand)
        codes = {1, 2, 3, 4, grainMode ? 6 : 5, 7, 8, 9, 11, 10, 12, 13, 15, 14, 18};
    else if (grainMode)
        codes = {1, 2, 3, 4, 5, 6, 12, 7, 8, 10, 9, 11};
    else
        codes = {1, 2, 3, 4, 6, 12, 7, 8, 10, 9, 11};
    QStringList items{QString()};
    for (int32_t code : codes)
        items << importFieldCaption(kind, code);
    return items;
}

int32_t importMapSize(ImportKind kind)
{
    return kind == ImportKind::Demand ? project::kDemandFieldCount : project::kStockFieldCount;
}

int32_t importCodeForMode(ImportKind kind, int32_t code, bool grainMode)
{
    // The demand's fifth column holds the rotation or the grain, whichever
    // the mode shows: an order stored in the other mode names the field the
    // column held there, which this mode neither shows nor offers.
    if (kind == ImportKind::Demand && (code == 5 || code == 6))
        return grainMode ? 6 : 5;
    return code;
}

const ImportField* importFieldOfCode(ImportKind kind, int32_t code)
{
    for (const ImportField& field : importFields(kind))
        if (field.code == code)
            return &field;
    return nullptr;
}

const ImportField* importFieldOfEntry(ImportKind kind, int32_t mapEntry)
{
    for (const ImportField& field : importFields(kind))
        if (field.mapEntry == mapEntry)
            return &field;
    return nullptr;
}
