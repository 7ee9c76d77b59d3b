#include "model/project_settings.h"

#include "model/xml_codec.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/xml_text.h"

#include <optional>
#include <string_view>

namespace {

struct ColumnField {
    int32_t project::*field;
    const char* registryName;
    const char* xmlName;
    int32_t defaultColumn;
};

// In the order the settings store and the project file keep them.
const ColumnField kPartsColumns[project::kDemandFieldCount] = {
    {&project::parts_index_col, "PartsIndexCol", "parts_index_col", 0},
    {&project::parts_length_col, "PartsLengthCol", "parts_length_col", 1},
    {&project::parts_width_col, "PartsWidthCol", "parts_width_col", 2},
    {&project::parts_quantity_col, "PartsQuantityCol", "parts_quantity_col", 3},
    {&project::parts_material_col, "PartsMaterialCol", "parts_material_col", 4},
    {&project::parts_label_col, "PartsLabelCol", "parts_label_col", 7},
    {&project::parts_band_top_col, "PartsBandTopCol", "parts_band_top_col", 8},
    {&project::parts_band_left_col, "PartsBandLeftCol", "parts_band_left_col", 9},
    {&project::parts_band_bottom_col, "PartsBandBottomCol", "parts_band_bottom_col", 10},
    {&project::parts_band_right_col, "PartsBandRightCol", "parts_band_right_col", 11},
    {&project::parts_grinding_top_col, "PartsGrindingTopCol", "parts_grinding_top_col", 12},
    {&project::parts_grinding_left_col, "PartsGrindingLeftCol", "parts_grinding_left_col", 13},
    {&project::parts_grinding_bottom_col, "PartsGrindingBottomCol", "parts_grinding_bottom_col", 14},
    {&project::parts_grinding_right_col, "PartsGrindingRightCol", "parts_grinding_right_col", 15},
    {&project::parts_a1_col, "PartsA1Col", "parts_a1_col", 16},
    {&project::parts_a2_col, "PartsA2Col", "parts_a2_col", 17},
    {&project::parts_customer_col, "PartsCustomerCol", "parts_customer_col", 18},
    {&project::parts_rotation_col, "PartsRotationCol", "parts_rotation_col", 5},
    {&project::parts_grain_col, "PartsGrainCol", "parts_grain_col", 6},
};

const ColumnField kStockColumns[project::kStockFieldCount] = {
    {&project::stock_index_col, "StockIndexCol", "stock_index_col", 0},
    {&project::stock_length_col, "StockLengthCol", "stock_length_col", 1},
    {&project::stock_width_col, "StockWidthCol", "stock_width_col", 2},
    {&project::stock_quantity_col, "StockQuantityCol", "stock_quantity_col", 3},
    {&project::stock_material_col, "StockMaterialCol", "stock_material_col", 4},
    {&project::stock_label_col, "StockLabelCol", "stock_label_col", 6},
    {&project::stock_trim_top_col, "StockTrimTopCol", "stock_trim_top_col", 8},
    {&project::stock_trim_left_col, "StockTrimLeftCol", "stock_trim_left_col", 9},
    {&project::stock_trim_bottom_col, "StockTrimBottomCol", "stock_trim_bottom_col", 10},
    {&project::stock_trim_right_col, "StockTrimRightCol", "stock_trim_right_col", 11},
    {&project::stock_priority_col, "StockPriorityCol", "stock_priority_col", 12},
    {&project::stock_price_col, "StockPriceCol", "stock_price_col", 7},
    {&project::stock_defects_col, "StockDefectsCol", "stock_defects_col", 13},
    {&project::stock_grain_col, "StockGrainCol", "stock_grain_col", 5},
};

// The default orders map the columns of a table laid out like the grids:
// the end angles of the demand are not imported.
const std::vector<int32_t> kDefaultPartsOrder = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18};
const std::vector<int32_t> kDefaultStockOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

constexpr const char* kPartsOrderCount = "import_parts_order_count";
constexpr const char* kPartsOrderEntry = "import_parts_order";
constexpr const char* kStockOrderCount = "import_stock_order_count";
constexpr const char* kStockOrderEntry = "import_stock_order";

constexpr GridColumnFlags makeColumnFlags(bool bars)
{
    GridColumnFlags f;
    for (uint8_t& flag : f.flags) flag = 1;
    // Stock fields: trim top 6, trim bottom 8, defects 12, grain 13.
    f.flags[12] = 0;
    // Demand fields from 14: grinding top 24, grinding bottom 26, a1 28,
    // a2 29, rotation 31, grain 32.
    f.flags[28] = 0;
    f.flags[29] = 0;
    if (bars) {
        f.flags[6] = 0;
        f.flags[8] = 0;
        f.flags[13] = 0;
        f.flags[24] = 0;
        f.flags[26] = 0;
        f.flags[31] = 0;
        f.flags[32] = 0;
    }
    return f;
}

// Codes of the import orders: a field of the grid's layout, or -1 for a
// column that feeds no field. An order that is too long or holds another
// code is replaced by the default order; a count below 1 gives no order.
void assignOrder(std::vector<int32_t>& block, int32_t*& items, int32_t& count, const int32_t* codes,
                 int32_t n, const std::vector<int32_t>& defaults, int32_t fieldCount)
{
    std::vector<int32_t> order;
    if (n > project::kMaxImportColumns) {
        order = defaults;
    } else if (codes && n > 0) {
        order.assign(codes, codes + n);
        for (int32_t c : order) {
            if (c < -1 || c >= fieldCount) {
                order = defaults;
                break;
            }
        }
    }
    block.swap(order);
    items = block.empty() ? nullptr : block.data();
    count = static_cast<int32_t>(block.size());
}

std::string entryName(const char* base, int32_t index)
{
    return std::string(base) + std::to_string(index);
}

// The order kept under the registry's open key. A missing count leaves the
// order as it was (false). An entry that is present but not an integer
// raises the registry error before anything is changed.
bool readRegistryOrder(const platform::Registry& reg, const char* countName, const char* entryBase,
                       std::vector<int32_t>& codes, bool& useDefaults)
{
    useDefaults = false;
    if (!reg.valueExists(countName)) return false;
    const int32_t n = reg.readInteger(countName);
    codes.clear();
    if (n < 1) return true;
    if (n > project::kMaxImportColumns) {
        useDefaults = true;
        return true;
    }
    codes.assign(static_cast<size_t>(n), -1);
    for (int32_t i = 0; i < n; ++i) {
        const std::string name = entryName(entryBase, i);
        if (reg.valueExists(name)) codes[static_cast<size_t>(i)] = reg.readInteger(name);
    }
    return true;
}

// The order of a "columns" element: the count child, then the entries found
// in one pass over the children (the first child of a name counts).
void readXmlOrder(pugi::xml_node columns, const char* countName, const char* entryBase,
                  std::vector<int32_t>& codes, bool& useDefaults)
{
    useDefaults = false;
    codes.clear();
    std::string text;
    if (!xmlcodec::childText(columns, countName, text)) return;
    const int32_t n = xmlcodec::parseInt(text);
    if (n < 1) return;
    if (n > project::kMaxImportColumns) {
        useDefaults = true;
        return;
    }
    codes.assign(static_cast<size_t>(n), -1);
    std::vector<bool> seen(static_cast<size_t>(n), false);
    const std::string_view base(entryBase);
    for (pugi::xml_node c = columns.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const std::string_view name(c.name());
        if (name.size() <= base.size() || name.substr(0, base.size()) != base) continue;
        const std::string_view digits = name.substr(base.size());
        int32_t index = 0;
        bool plain = digits.size() < 10 && (digits.size() == 1 || digits[0] != '0');
        for (char ch : digits) plain = plain && ch >= '0' && ch <= '9';
        if (!plain) continue;
        for (char ch : digits) index = index * 10 + (ch - '0');
        if (index >= n || seen[static_cast<size_t>(index)]) continue;
        seen[static_cast<size_t>(index)] = true;
        codes[static_cast<size_t>(index)] = xmlcodec::parseInt(platform::xmltext::elementText(c));
    }
}

} // namespace

GridColumnFlags g_gridColumnFlags2D = makeColumnFlags(false);
GridColumnFlags g_gridColumnFlags1D = makeColumnFlags(true);

GridColumnFlags& InitPartColumnFlags2D(GridColumnFlags& flags)
{
    flags = makeColumnFlags(false);
    return flags;
}

GridColumnFlags& InitPartColumnFlags1D(GridColumnFlags& flags)
{
    flags = makeColumnFlags(true);
    return flags;
}

class project project;

project::project()
{
    set_defaults();
}

void project::set_defaults()
{
    DemandPathAndFileName.clear();
    InventoryPathAndFileName.clear();
    ExtraComponentsPathAndFileName.clear();
    InventoryPathAndFileNameNonXML.clear();
    for (const ColumnField& c : kPartsColumns) this->*c.field = c.defaultColumn;
    for (const ColumnField& c : kStockColumns) this->*c.field = c.defaultColumn;
    set_import_parts_order(kDefaultPartsOrder.data(), static_cast<int32_t>(kDefaultPartsOrder.size()));
    set_import_stock_order(kDefaultStockOrder.data(), static_cast<int32_t>(kDefaultStockOrder.size()));
}

void project::set_import_parts_order(const int32_t* codes, int32_t count)
{
    assignOrder(m_importPartsOrder, import_parts_order, import_parts_order_count, codes, count,
                kDefaultPartsOrder, kDemandFieldCount);
}

void project::set_import_stock_order(const int32_t* codes, int32_t count)
{
    assignOrder(m_importStockOrder, import_stock_order, import_stock_order_count, codes, count,
                kDefaultStockOrder, kStockFieldCount);
}

void project::validate_columns()
{
    for (const ColumnField& c : kPartsColumns)
        if (this->*c.field < 0 || this->*c.field >= kDemandFieldCount) this->*c.field = c.defaultColumn;
    for (const ColumnField& c : kStockColumns)
        if (this->*c.field < 0 || this->*c.field >= kStockFieldCount) this->*c.field = c.defaultColumn;
}

// --- settings store -----------------------------------------------------------

namespace {

// The working folder and the data files' paths into the open key; true when
// a stored value changed.
// Writes one path into the open key unless it holds it already, or the
// value it holds is one a kept journal needs; true when it wrote.
bool writeDataFilePath(const class project& settings, platform::Registry& reg, const char* name,
                       const std::u16string& value)
{
    const std::string text = platform::utf16ToUtf8(value);
    std::optional<std::string> stored;
    try {
        stored = reg.readString(name);
    } catch (const platform::RegistryError&) {
        // Missing or of another type: written.
    }
    if (stored == text || (stored && settings.data_file_path_held && settings.data_file_path_held(*stored)))
        return false;
    // A path the store cannot keep as it is (a control character in a
    // file's name) is refused there, and the stored one stays.
    return reg.writeString(name, text);
}

bool writeDataFilePaths(const class project& settings, platform::Registry& reg)
{
    bool changed = false;
    for (const auto& [name, value] :
         {std::pair{"WorkingDir", &settings.WorkingDir},
          std::pair{"InventoryPathAndFileName", &settings.InventoryPathAndFileName},
          std::pair{"InventoryPathAndFileNameNonXML", &settings.InventoryPathAndFileNameNonXML},
          std::pair{"ExtraComponentsPathAndFileName", &settings.ExtraComponentsPathAndFileName}})
        changed = writeDataFilePath(settings, reg, name, *value) || changed;
    return changed;
}

} // namespace

void project::store_extra_components_path(const std::string& keyPath) const
{
    platform::Registry reg;
    if (!reg.openKey(keyPath, true)) return;
    const bool changed = writeDataFilePath(*this, reg, "ExtraComponentsPathAndFileName", ExtraComponentsPathAndFileName);
    reg.closeKey();
    if (changed) platform::Registry::flush();
}

void project::store_data_file_paths(const std::string& keyPath) const
{
    platform::Registry reg;
    if (!reg.openKey(keyPath, true)) return;
    const bool changed = writeDataFilePaths(*this, reg);
    reg.closeKey();
    if (changed) platform::Registry::flush();
}

void project::save_to_registry(const std::string& keyPath) const
{
    platform::Registry reg;
    if (!reg.openKey(keyPath, true)) return;
    writeDataFilePaths(*this, reg);
    for (const ColumnField& c : kPartsColumns) reg.writeInteger(c.registryName, this->*c.field);
    for (const ColumnField& c : kStockColumns) reg.writeInteger(c.registryName, this->*c.field);
    reg.writeInteger(kPartsOrderCount, import_parts_order_count);
    for (int32_t i = 0; i < import_parts_order_count; ++i)
        reg.writeInteger(entryName(kPartsOrderEntry, i), import_parts_order[i]);
    reg.writeInteger(kStockOrderCount, import_stock_order_count);
    for (int32_t i = 0; i < import_stock_order_count; ++i)
        reg.writeInteger(entryName(kStockOrderEntry, i), import_stock_order[i]);
    reg.closeKey();
}

void project::load_from_registry(const std::string& keyPath)
{
    platform::Registry reg;
    if (!reg.keyExists(keyPath) || !reg.openKey(keyPath, false)) return;
    // A value that is missing or of the wrong type ends the load where it
    // stands, as the settings of an older version are read: what was read
    // before stays, the rest keeps its values.
    try {
        // No folder stored (a value left out for what it held among them)
        // leaves the one the start chose as a first start does: running
        // without one, every save would fail.
        const std::u16string storedDir = platform::utf8ToUtf16(reg.readString("WorkingDir"));
        if (!platform::trim(storedDir).empty()) WorkingDir = storedDir;
        InventoryPathAndFileName = platform::utf8ToUtf16(reg.readString("InventoryPathAndFileName"));
        InventoryPathAndFileNameNonXML = platform::utf8ToUtf16(reg.readString("InventoryPathAndFileNameNonXML"));
        ExtraComponentsPathAndFileName = platform::utf8ToUtf16(reg.readString("ExtraComponentsPathAndFileName"));
        for (const ColumnField& c : kPartsColumns) this->*c.field = reg.readInteger(c.registryName);
        for (const ColumnField& c : kStockColumns) this->*c.field = reg.readInteger(c.registryName);

        std::vector<int32_t> codes;
        bool useDefaults = false;
        if (readRegistryOrder(reg, kPartsOrderCount, kPartsOrderEntry, codes, useDefaults)) {
            if (useDefaults) codes = kDefaultPartsOrder;
            set_import_parts_order(codes.data(), static_cast<int32_t>(codes.size()));
        }
        if (readRegistryOrder(reg, kStockOrderCount, kStockOrderEntry, codes, useDefaults)) {
            if (useDefaults) codes = kDefaultStockOrder;
            set_import_stock_order(codes.data(), static_cast<int32_t>(codes.size()));
        }
    } catch (const platform::RegistryError&) {
    }
    reg.closeKey();
    validate_columns();
}

// --- project file -------------------------------------------------------------

bool project::write_columns_xml(pugi::xml_node columns) const
{
    for (const ColumnField& c : kPartsColumns) xmlcodec::writeInt(columns, c.xmlName, this->*c.field);
    for (const ColumnField& c : kStockColumns) xmlcodec::writeInt(columns, c.xmlName, this->*c.field);
    xmlcodec::writeInt(columns, kPartsOrderCount, import_parts_order_count);
    for (int32_t i = 0; i < import_parts_order_count; ++i)
        xmlcodec::writeInt(columns, entryName(kPartsOrderEntry, i).c_str(), import_parts_order[i]);
    xmlcodec::writeInt(columns, kStockOrderCount, import_stock_order_count);
    for (int32_t i = 0; i < import_stock_order_count; ++i)
        xmlcodec::writeInt(columns, entryName(kStockOrderEntry, i).c_str(), import_stock_order[i]);
    return true;
}

bool project::read_columns_xml(pugi::xml_node columns)
{
    // The column positions in the element are not read: the grids keep the
    // model of this installation.
    std::vector<int32_t> codes;
    bool useDefaults = false;
    readXmlOrder(columns, kPartsOrderCount, kPartsOrderEntry, codes, useDefaults);
    if (useDefaults) codes = kDefaultPartsOrder;
    set_import_parts_order(codes.data(), static_cast<int32_t>(codes.size()));
    readXmlOrder(columns, kStockOrderCount, kStockOrderEntry, codes, useDefaults);
    if (useDefaults) codes = kDefaultStockOrder;
    set_import_stock_order(codes.data(), static_cast<int32_t>(codes.size()));
    return true;
}
