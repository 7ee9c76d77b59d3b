#include "output/import_fields.h"

#include "languages/slot_qstring.h"
#include "model/project_settings.h"

namespace {

using T = ImportTreatment;

// Demand map entries: check, Length, Width, Quantity, Material, Label, bands
// top, left, bottom, right, grinding top, left, bottom, right, the two angles,
// Customer, Rotation, Grain.
const std::vector<ImportField> kDemand = {
    {1, 1, T::Size},      {2, 2, T::Size},      {3, 3, T::Quantity},  {4, 4, T::Text},
    {5, 17, T::Rotation}, {6, 18, T::Grain},    {7, 5, T::Text},      {8, 6, T::Text},
    {9, 7, T::Text},      {10, 8, T::Text},     {11, 9, T::Text},     {12, 10, T::Size},
    {13, 11, T::Size},    {14, 12, T::Size},    {15, 13, T::Size},    {18, 16, T::None},
};

// Stock map entries: check, Length, Width, Quantity, Material, Label, trims
// top, left, bottom, right, Priority, Price, Defects, Grain. Price comes
// before Label and Grain when a header is matched.
const std::vector<ImportField> kStock = {
    {1, 1, T::StockSize}, {2, 2, T::StockSize}, {3, 3, T::Quantity}, {4, 4, T::Text},
    {12, 11, T::Price}, {6, 5, T::Text}, {5, 13, T::Grain},   {7, 6, T::Size},
    {8, 7, T::Size},  {9, 8, T::Size}, {10, 9, T::Size},    {11, 10, T::Priority},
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
