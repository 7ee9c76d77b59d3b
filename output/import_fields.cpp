#include "output/import_fields.h"

#include "languages/slot_qstring.h"
#include "model/project_settings.h"
#include "model/record_fields.h"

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

QString wordText(TitleWord word)
{
    switch (word) {
    case TitleWord::Length: return lt(txtLength);
    case TitleWord::Width: return lt(txtWidth_2);
    case TitleWord::Quantity: return lt(txtQuantity);
    case TitleWord::Material: return lt(txtMaterial);
    case TitleWord::Rotation: return lt(txtRotation);
    case TitleWord::Grain: return lt(txtGrain);
    case TitleWord::Label: return lt(txtLabel);
    case TitleWord::BandsForEdges: return lt(txtBandsForEdges);
    case TitleWord::Grinding: return lt(txtGrinding);
    case TitleWord::Trim: return lt(txtTrim);
    case TitleWord::Customer: return lt(txtCustomer);
    case TitleWord::Priority: return lt(txtPriority);
    case TitleWord::Price: return lt(txtPrice);
    case TitleWord::Name: return lt(txtName);
    case TitleWord::Top: return lt(txtTop);
    case TitleWord::Left: return lt(txtLeft);
    case TitleWord::Bottom: return lt(txtBottom);
    case TitleWord::Right: return lt(txtRight);
    case TitleWord::Unit: return lt(txtMeasurementUnit);
    case TitleWord::None: break;
    }
    return {};
}

} // namespace

const std::vector<ImportField>& importFields(ImportKind kind)
{
    return kind == ImportKind::Demand ? kDemand : kStock;
}

QString fieldTitleText(FieldTitle title)
{
    // The side joined by a hyphen ("Grinding-Top"), in every language.
    const QString word = wordText(title.word);
    return title.side == TitleWord::None ? word : word + QStringLiteral("-") + wordText(title.side);
}

QString importFieldCaption(ImportKind kind, int32_t code)
{
    const ImportField* field = code > 0 ? importFieldOfCode(kind, code) : nullptr;
    if (!field)
        return {};
    return fieldTitleText(kind == ImportKind::Demand ? titleOf(DemandField(field->mapEntry))
                                                     : titleOf(StockField(field->mapEntry)));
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
