/*
 * Tests the project settings: the column positions of the demand and stock grids, the two import
 * field orders and the 2D and 1D column flag sets. It also tests how these are stored under one
 * registry key and written to and read from the "columns" XML element. Each registry test runs
 * inside a TempHome, so the store starts empty, and writeSettings plants raw values after a save
 * to act out missing, mistyped or out-of-range entries. The tests fix the load order: the path
 * strings first, then the column positions grid by grid, then the parts order and the stock order.
 * A mistyped value, or a missing column position, ends the load at that point. A hold callback can
 * keep chosen stored paths unchanged through every store.
 */
#include "model/project_settings.h"

#include "platform/registry.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Every registry test uses this one key, and each TempHome gives it a fresh store.
const std::string kKey = "Software\\Brenvik\\Sawrill\\5.9";

// Copies the parts order into a vector so the whole order can be compared at once. A null pointer
// with a count of 0 gives an empty vector.
std::vector<int32_t> partsOrder(const class project& p)
{
    return std::vector<int32_t>(p.import_parts_order, p.import_parts_order + p.import_parts_order_count);
}

std::vector<int32_t> stockOrder(const class project& p)
{
    return std::vector<int32_t>(p.import_stock_order, p.import_stock_order + p.import_stock_order_count);
}

// Parts codes run from 0 to 18, and the default leaves out 5, 16 and 17. Stock codes run from 0 to
// 12 here, though 13 is also accepted.
const std::vector<int32_t> kDefaultParts = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18};
const std::vector<int32_t> kDefaultStock = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// The positions of the demand grid, then those of the stock grid.
std::vector<int32_t> columns(const class project& p)
{
    return {p.parts_index_col, p.parts_length_col, p.parts_width_col, p.parts_quantity_col,
            p.parts_material_col, p.parts_label_col, p.parts_band_top_col, p.parts_band_left_col,
            p.parts_band_bottom_col, p.parts_band_right_col, p.parts_grinding_top_col,
            p.parts_grinding_left_col, p.parts_grinding_bottom_col, p.parts_grinding_right_col,
            p.parts_a1_col, p.parts_a2_col, p.parts_customer_col, p.parts_rotation_col, p.parts_grain_col,
            p.stock_index_col, p.stock_length_col, p.stock_width_col, p.stock_quantity_col,
            p.stock_material_col, p.stock_label_col, p.stock_trim_top_col, p.stock_trim_left_col,
            p.stock_trim_bottom_col, p.stock_trim_right_col, p.stock_priority_col, p.stock_price_col,
            p.stock_defects_col, p.stock_grain_col};
}

// Nineteen demand positions, a permutation of 0..18, then fourteen stock positions, a permutation
// of 0..13. The parts label sits at 7 and the customer at 18; the stock price sits at 7 and the
// defects at 13.
const std::vector<int32_t> kDefaultColumns = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 5, 6,
                                              0, 1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 7, 13, 5};

// A project whose every kept value differs from the defaults.
void customise(class project& p)
{
    p.WorkingDir = u"/home/anna/Zuschnitt äöü/";
    p.InventoryPathAndFileName = u"/home/anna/Zuschnitt äöü/stock2d.xml";
    p.InventoryPathAndFileNameNonXML = u"/home/anna/lager.csv";
    p.ExtraComponentsPathAndFileName = u"/home/anna/extracomponents.xml";
    p.DemandPathAndFileName = u"/home/anna/auftrag.xml";
    // Swap two columns of each grid.
    std::swap(p.parts_label_col, p.parts_customer_col);
    std::swap(p.stock_price_col, p.stock_defects_col);
    const int32_t parts[] = {0, 2, 1};
    p.set_import_parts_order(parts, 3);
    // -1 is accepted as an entry; -2 is not.
    const int32_t stock[] = {12, -1, 3, 4};
    p.set_import_stock_order(stock, 4);
}

// Opens the key, creating it when needed, applies the edit and closes the key. An ASSERT failure
// here returns from this helper only, not from the calling test.
void writeSettings(const std::function<void(platform::Registry&)>& edit)
{
    platform::Registry reg;
    ASSERT_TRUE(reg.openKey(kKey, true));
    edit(reg);
    reg.closeKey();
}

} // namespace

TEST(ProjectSettings, DefaultsAndFlagSets)
{
    const class project p;
    // A fresh project starts with default positions and orders, empty paths, an empty catalog and
    // default 2D parameters.
    EXPECT_EQ(columns(p), kDefaultColumns);
    EXPECT_EQ(partsOrder(p), kDefaultParts);
    EXPECT_EQ(stockOrder(p), kDefaultStock);
    EXPECT_TRUE(p.WorkingDir.empty());
    EXPECT_TRUE(p.InventoryPathAndFileName.empty());
    EXPECT_EQ(p.materials_catalog.count, 0);
    EXPECT_EQ(p.parameters.optimization_level, parameters_as_number_2d().optimization_level);
    for (int i = 0; i < project::kDemandFieldCount; ++i) EXPECT_EQ(p.DemandImportColumns[i], 0);

    // Flags that are off; every other one is on.
    const std::vector<int> off2D = {12, 28, 29};
    const std::vector<int> off1D = {6, 8, 12, 13, 24, 26, 28, 29, 31, 32};
    GridColumnFlags sheets, bars;
    InitPartColumnFlags2D(sheets);
    // InitPartColumnFlags1D returns the set it filled.
    EXPECT_EQ(&InitPartColumnFlags1D(bars), &bars);
    for (int i = 0; i < GridColumnFlags::kCount; ++i) {
        const bool on2D = std::find(off2D.begin(), off2D.end(), i) == off2D.end();
        const bool on1D = std::find(off1D.begin(), off1D.end(), i) == off1D.end();
        EXPECT_EQ(sheets.flags[i], on2D ? 1 : 0) << i;
        EXPECT_EQ(bars.flags[i], on1D ? 1 : 0) << i;
        // The global sets already hold the same values by the time the tests run.
        EXPECT_EQ(g_gridColumnFlags2D.flags[i], sheets.flags[i]) << i;
        EXPECT_EQ(g_gridColumnFlags1D.flags[i], bars.flags[i]) << i;
    }
}

TEST(ProjectSettings, SetDefaultsRestoresEverythingItOwns)
{
    class project p;
    customise(p);
    // set_defaults restores the positions and orders and clears the paths, including the demand
    // path and the non-XML inventory path.
    p.set_defaults();
    EXPECT_EQ(columns(p), kDefaultColumns);
    EXPECT_EQ(partsOrder(p), kDefaultParts);
    EXPECT_EQ(stockOrder(p), kDefaultStock);
    EXPECT_TRUE(p.DemandPathAndFileName.empty());
    EXPECT_TRUE(p.InventoryPathAndFileNameNonXML.empty());
}

TEST(ProjectSettings, ImportOrdersRefuseCodesThatNameNoField)
{
    class project p;
    const int32_t empty[] = {5};
    // A count of 0 empties the order and leaves a null pointer, whatever the array holds.
    p.set_import_parts_order(empty, 0);
    EXPECT_EQ(p.import_parts_order_count, 0);
    EXPECT_EQ(p.import_parts_order, nullptr);
    const int32_t bad[] = {0, 19};
    // Code 19 is past the last parts field, so the whole order falls back to the default, not to
    // the empty order it replaced.
    p.set_import_parts_order(bad, 2);
    EXPECT_EQ(partsOrder(p), kDefaultParts);
    const int32_t stock[] = {-2};
    // Stock refuses -2 but keeps 13 and -1, so stock codes run up to 13.
    p.set_import_stock_order(stock, 1);
    EXPECT_EQ(stockOrder(p), kDefaultStock);
    const int32_t lastField[] = {13, -1};
    p.set_import_stock_order(lastField, 2);
    EXPECT_EQ(stockOrder(p), (std::vector<int32_t>{13, -1}));
}

// --- the settings store ---------------------------------------------------------------

TEST(ProjectRegistry, FirstStartKeepsTheDefaults)
{
    platform::test::TempHome home;
    class project p;
    // With no key yet, everything stays at its default and the key is not created.
    p.load_from_registry(kKey);
    EXPECT_EQ(columns(p), kDefaultColumns);
    EXPECT_EQ(partsOrder(p), kDefaultParts);
    EXPECT_TRUE(p.WorkingDir.empty());
    EXPECT_FALSE(platform::Registry().keyExists(kKey)); // loading creates nothing
}

TEST(ProjectRegistry, SavedValuesLoadBack)
{
    platform::test::TempHome home;
    class project saved;
    customise(saved);
    // Saves the paths, the positions and both orders, but not the demand path.
    saved.save_to_registry(kKey);

    class project read;
    read.load_from_registry(kKey);
    EXPECT_EQ(read.WorkingDir, saved.WorkingDir);
    EXPECT_EQ(read.InventoryPathAndFileName, saved.InventoryPathAndFileName);
    EXPECT_EQ(read.InventoryPathAndFileNameNonXML, saved.InventoryPathAndFileNameNonXML);
    EXPECT_EQ(read.ExtraComponentsPathAndFileName, saved.ExtraComponentsPathAndFileName);
    EXPECT_TRUE(read.DemandPathAndFileName.empty()); // not kept
    EXPECT_EQ(columns(read), columns(saved));
    EXPECT_EQ(partsOrder(read), (std::vector<int32_t>{0, 2, 1}));
    EXPECT_EQ(stockOrder(read), (std::vector<int32_t>{12, -1, 3, 4}));

    platform::Registry reg;
    ASSERT_TRUE(reg.openKey(kKey, false));
    // Each position is stored as its own integer value. customise moved the parts label to 18 and
    // the stock defects to 7.
    EXPECT_EQ(reg.readInteger("PartsLabelCol"), 18);
    EXPECT_EQ(reg.readInteger("StockDefectsCol"), 7);
    // Entries are named by a prefix plus a zero-based index, so entry 3 of {12,-1,3,4} is 4.
    EXPECT_EQ(reg.readInteger("import_stock_order3"), 4);
    // Paths are stored as narrow strings and compared here byte for byte.
    EXPECT_EQ(reg.readString("WorkingDir"), "/home/anna/Zuschnitt \xC3\xA4\xC3\xB6\xC3\xBC/");
}

// A stored path the hold names (where a kept journal lies, a file it would
// change) stays as it is through every store, however the settings in
// memory changed; the paths it does not name are stored as ever.
TEST(ProjectRegistry, AHeldPathStaysStoredAndTheOthersAreStored)
{
    platform::test::TempHome home;
    class project first;
    customise(first);
    first.save_to_registry(kKey);

    class project later;
    customise(later);
    later.WorkingDir = u"/home/anna/elsewhere/";
    later.InventoryPathAndFileName = u"/home/anna/elsewhere/stock2d.xml";
    later.InventoryPathAndFileNameNonXML.clear(); // its drive was away
    later.ExtraComponentsPathAndFileName = u"/home/anna/elsewhere/extracomponents.xml";
    std::vector<std::string> asked;
    // The hold is asked about the stored value. Here it holds the first save's working directory
    // and non-XML inventory path.
    later.data_file_path_held = [&asked](const std::string& stored) {
        asked.push_back(stored);
        return stored == "/home/anna/Zuschnitt \xC3\xA4\xC3\xB6\xC3\xBC/" || stored == "/home/anna/lager.csv";
    };
    const auto stored = [] {
        class project read;
        read.load_from_registry(kKey);
        return std::vector<std::u16string>{read.WorkingDir, read.InventoryPathAndFileName,
                                           read.InventoryPathAndFileNameNonXML, read.ExtraComponentsPathAndFileName};
    };
    // The held paths keep first's values, the non-XML one even though later cleared it. The other
    // two take later's values.
    const std::vector<std::u16string> expected{first.WorkingDir, later.InventoryPathAndFileName,
                                               first.InventoryPathAndFileNameNonXML,
                                               later.ExtraComponentsPathAndFileName};
    // Whichever of these three stores writes a path, a held path keeps its stored value.
    later.store_extra_components_path(kKey);
    later.store_data_file_paths(kKey);
    later.save_to_registry(kKey);
    EXPECT_EQ(stored(), expected);
    // Asked of the values stored, never of those in memory.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), std::string()), 0);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "/home/anna/lager.csv"), asked.end());

    // The hold gone, they are stored.
    later.data_file_path_held = nullptr;
    // With no hold every path is written, and the cleared non-XML path reads back empty.
    later.store_data_file_paths(kKey);
    EXPECT_EQ(stored(), (std::vector<std::u16string>{later.WorkingDir, later.InventoryPathAndFileName,
                                                     later.InventoryPathAndFileNameNonXML,
                                                     later.ExtraComponentsPathAndFileName}));
}

TEST(ProjectRegistry, StringsWithoutColumnsKeepTheDefaultColumns)
{
    platform::test::TempHome home;
    // Only two path strings are stored under the key, with no positions and no orders.
    writeSettings([](platform::Registry& r) {
        r.writeString("WorkingDir", "/data/");
        r.writeString("InventoryPathAndFileName", "/data/stock2d.xml");
    });
    class project p;
    p.ExtraComponentsPathAndFileName = u"before";
    const int32_t order[] = {1, 2};
    p.set_import_parts_order(order, 2);
    p.load_from_registry(kKey);
    EXPECT_EQ(p.WorkingDir, u"/data/");
    EXPECT_EQ(p.InventoryPathAndFileName, u"/data/stock2d.xml");
    EXPECT_TRUE(p.ExtraComponentsPathAndFileName.empty()); // a missing string reads empty
    EXPECT_EQ(columns(p), kDefaultColumns);
    // With no count stored, the parts order set before the load stays.
    EXPECT_EQ(partsOrder(p), (std::vector<int32_t>{1, 2}));
}

TEST(ProjectRegistry, MissingOrMistypedColumnStopsTheLoadThere)
{
    // Runs once with the label position deleted and once with it stored as a string.
    for (const bool mistyped : {false, true}) {
        platform::test::TempHome home;
        class project saved;
        customise(saved);
        // Move every column so a value that was read shows.
        saved.parts_index_col = 18;
        saved.parts_material_col = 17;
        saved.parts_label_col = 16;
        saved.stock_grain_col = 0;
        saved.save_to_registry(kKey);
        writeSettings([&](platform::Registry& r) {
            if (mistyped) r.writeString("PartsLabelCol", "7");
            else r.deleteValue("PartsLabelCol");
        });

        class project p;
        p.load_from_registry(kKey);
        // Strings are read before positions, so they load in both runs.
        EXPECT_EQ(p.WorkingDir, saved.WorkingDir) << mistyped;
        EXPECT_EQ(p.ExtraComponentsPathAndFileName, saved.ExtraComponentsPathAndFileName);
        // Positions that come before the label in grid order were read. The label and every
        // position after it, including customer and stock grain, keep p's defaults, and so do both
        // orders.
        EXPECT_EQ(p.parts_index_col, 18);
        EXPECT_EQ(p.parts_material_col, 17);
        EXPECT_EQ(p.parts_label_col, 7);
        EXPECT_EQ(p.parts_customer_col, 18);
        EXPECT_EQ(p.stock_grain_col, 5);
        EXPECT_EQ(partsOrder(p), kDefaultParts);
        EXPECT_EQ(stockOrder(p), kDefaultStock);
    }
}

TEST(ProjectRegistry, MistypedStringStopsBeforeAnything)
{
    platform::test::TempHome home;
    class project saved;
    customise(saved);
    saved.save_to_registry(kKey);
    // WorkingDir is read first, so its wrong type leaves every other value unread.
    writeSettings([](platform::Registry& r) { r.writeInteger("WorkingDir", 3); });
    class project p;
    p.load_from_registry(kKey);
    EXPECT_TRUE(p.WorkingDir.empty());
    EXPECT_TRUE(p.InventoryPathAndFileName.empty());
    EXPECT_EQ(columns(p), kDefaultColumns);
}

TEST(ProjectRegistry, ImportOrderEntries)
{
    platform::test::TempHome home;
    class project saved;
    saved.save_to_registry(kKey);

    // Three entries of which the middle one is missing.
    writeSettings([](platform::Registry& r) {
        r.writeInteger("import_parts_order_count", 3);
        r.writeInteger("import_parts_order0", 4);
        r.deleteValue("import_parts_order1");
        r.writeInteger("import_parts_order2", 18);
    });
    class project p;
    p.load_from_registry(kKey);
    // The missing middle entry reads as -1, and the other entries keep their codes.
    EXPECT_EQ(partsOrder(p), (std::vector<int32_t>{4, -1, 18}));

    // A missing count keeps the order; a count below 1 empties it.
    writeSettings([](platform::Registry& r) {
        r.deleteValue("import_parts_order_count");
        r.writeInteger("import_stock_order_count", -4);
    });
    p.load_from_registry(kKey);
    EXPECT_EQ(partsOrder(p), (std::vector<int32_t>{4, -1, 18}));
    EXPECT_EQ(p.import_stock_order_count, 0);

    // A mistyped entry stops the load and leaves the order whole.
    writeSettings([](platform::Registry& r) {
        r.writeInteger("import_parts_order_count", 2);
        r.writeString("import_parts_order1", "x");
        r.writeInteger("import_stock_order_count", 1);
        r.writeInteger("import_stock_order0", 9);
    });
    p.load_from_registry(kKey);
    // Entry 1 is a string, so the parts order keeps its values from the last load. The stock order
    // is read after the parts order, so it is not reached and keeps its count of 0.
    EXPECT_EQ(partsOrder(p), (std::vector<int32_t>{4, -1, 18}));
    EXPECT_EQ(p.import_stock_order_count, 0);
}

TEST(ProjectRegistry, OutOfRangeValuesFallBackToDefaults)
{
    platform::test::TempHome home;
    class project saved;
    saved.save_to_registry(kKey);
    writeSettings([](platform::Registry& r) {
        // 19 is one past the last parts position and -1 is below 0, so both go back to their
        // defaults. 14 does the same for stock, while 13 is still in range.
        r.writeInteger("PartsWidthCol", 19);
        r.writeInteger("PartsGrainCol", -1);
        r.writeInteger("StockPriceCol", 14);
        r.writeInteger("StockLabelCol", 13);
        r.writeInteger("import_parts_order_count", 2000000000); // never allocated
        r.writeInteger("import_stock_order_count", 2);
        r.writeInteger("import_stock_order0", 3);
        r.writeInteger("import_stock_order1", 77);
    });
    class project p;
    const int32_t order[] = {1};
    p.set_import_parts_order(order, 1);
    p.load_from_registry(kKey);
    EXPECT_EQ(p.parts_width_col, 2);
    EXPECT_EQ(p.parts_grain_col, 6);
    EXPECT_EQ(p.stock_price_col, 7);
    EXPECT_EQ(p.stock_label_col, 13); // in range: kept
    // A count this large restores the default order, not the {1} that was set before the load.
    EXPECT_EQ(partsOrder(p), kDefaultParts);
    // Code 77 names no stock field, so the stock order also reverts.
    EXPECT_EQ(stockOrder(p), kDefaultStock);
}

// --- the "columns" element -------------------------------------------------------------------

TEST(ProjectColumnsXml, WritesPositionsThenBothOrders)
{
    class project p;
    const int32_t parts[] = {0, -1};
    p.set_import_parts_order(parts, 2);
    const int32_t stock[] = {12};
    p.set_import_stock_order(stock, 1);
    p.parts_label_col = 16;
    pugi::xml_document doc;
    // Writes the 33 positions in columns() order, then each order's count and entries, all as
    // decimal text, and returns true.
    EXPECT_TRUE(p.write_columns_xml(doc.append_child("columns")));

    std::vector<std::string> names, values;
    for (pugi::xml_node c : doc.child("columns").children()) {
        names.push_back(c.name());
        values.push_back(c.child_value());
    }
    // 33 positions, the parts count, two parts entries, the stock count and one stock entry make
    // 38 children.
    ASSERT_EQ(names.size(), 33u + 1 + 2 + 1 + 1);
    EXPECT_EQ(names[0], "parts_index_col");
    EXPECT_EQ(names[5], "parts_label_col");
    EXPECT_EQ(values[5], "16");
    EXPECT_EQ(names[18], "parts_grain_col");
    EXPECT_EQ(names[19], "stock_index_col");
    EXPECT_EQ(names[32], "stock_grain_col");
    EXPECT_EQ(std::vector<std::string>(names.begin() + 33, names.end()),
              (std::vector<std::string>{"import_parts_order_count", "import_parts_order0", "import_parts_order1",
                                        "import_stock_order_count", "import_stock_order0"}));
    EXPECT_EQ(std::vector<std::string>(values.begin() + 33, values.end()),
              (std::vector<std::string>{"2", "0", "-1", "1", "12"}));
}

// Unlike the registry load, a bad entry does not stop the read. A missing entry gives -1 and a
// non-numeric entry gives 0, as {1, -1, 18} and {3, 0} show, and a missing count empties its
// order.
TEST(ProjectColumnsXml, ReadsOnlyTheImportOrders)
{
    const struct {
        const char* xml;
        std::vector<int32_t> parts;
        std::vector<int32_t> stock;
    } cases[] = {
        // Both orders replaced; entries found by name in any order.
        {"<columns><parts_index_col>5</parts_index_col><import_parts_order_count>3</import_parts_order_count>"
         "<import_parts_order2>18</import_parts_order2><import_parts_order0>1</import_parts_order0>"
         "<import_stock_order_count>2</import_stock_order_count><import_stock_order0>3</import_stock_order0>"
         "<import_stock_order1>x</import_stock_order1></columns>",
         {1, -1, 18}, {3, 0}},
        // No counts: both orders emptied.
        {"<columns><import_parts_order0>1</import_parts_order0></columns>", {}, {}},
        // A count of 0 and a negative count.
        {"<columns><import_parts_order_count>0</import_parts_order_count>"
         "<import_stock_order_count>-3</import_stock_order_count></columns>", {}, {}},
        // Counts beyond any table and codes of no field give the defaults.
        {"<columns><import_parts_order_count>99999999</import_parts_order_count>"
         "<import_stock_order_count>1</import_stock_order_count><import_stock_order0>40</import_stock_order0>"
         "</columns>",
         kDefaultParts, kDefaultStock},
        // Only the first child of a name counts; other names are not entries.
        {"<columns><import_parts_order_count>1</import_parts_order_count><import_parts_order0>4</import_parts_order0>"
         "<import_parts_order0>5</import_parts_order0><import_parts_order00>6</import_parts_order00></columns>",
         {4}, {}},
    };
    for (const auto& c : cases) {
        class project p;
        // This is already the default, and the 5 in the first case must not reach it, because
        // positions in the element are ignored.
        p.parts_index_col = 0;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(c.xml));
        // read_columns_xml returns true in every case, including the ones that fall back to the
        // defaults.
        EXPECT_TRUE(p.read_columns_xml(doc.child("columns")));
        EXPECT_EQ(partsOrder(p), c.parts) << c.xml;
        EXPECT_EQ(stockOrder(p), c.stock) << c.xml;
        EXPECT_EQ(columns(p), kDefaultColumns);
    }
}
