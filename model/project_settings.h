#pragma once
// The program's one settings object `project`: the paths of the user's data
// files, the working folder, the column model of the demand and stock grids
// (the grid column of every field), the column mapping of the last tabular
// import, the catalogs of materials and edge bands of the working folder,
// and the live technical parameters.
//
// It is kept in the settings store under the key the program's entry gives
// (save_to_registry / load_from_registry); a project file carries the
// column model as its "columns" element, of which only the import orders
// are read back. The working-folder catalogs are loaded and saved by the
// operations in working_folder_catalogs.cpp.
//
// The class and its one static instance share the name `project`, so code
// reads `project.WorkingDir` and `project::set_defaults`. A further
// instance (a test's) is declared as `class project settings;`.

#include "model/materials_edgebands.h"
#include "model/parameters_2d.h"
#include "platform/file_guard.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

// One flag per optional grid column (1 = the column applies): the 14 stock
// fields followed by the 19 demand fields, each group in the field order of
// `project`.
struct GridColumnFlags {
    static constexpr int kCount = 33;
    static constexpr int kFirstDemandField = 14;
    uint8_t flags[kCount] = {};
};

// Fill the record with the defaults for sheets (2D) or bars (1D) and
// return it.
GridColumnFlags& InitPartColumnFlags2D(GridColumnFlags& flags);
GridColumnFlags& InitPartColumnFlags1D(GridColumnFlags& flags);

extern GridColumnFlags g_gridColumnFlags2D;
extern GridColumnFlags g_gridColumnFlags1D;

class project {
public:
    static constexpr int32_t kDemandFieldCount = 19;
    static constexpr int32_t kStockFieldCount = 14;
    // Import orders longer than this (one entry per column of an imported
    // table) are not taken from a file or the settings store.
    static constexpr int32_t kMaxImportColumns = 16384;

    std::u16string DemandPathAndFileName; // not kept in the settings store
    std::u16string InventoryPathAndFileName;
    std::u16string ExtraComponentsPathAndFileName;
    std::u16string InventoryPathAndFileNameNonXML;

    // The demand grid's column of each demand field.
    int32_t parts_index_col = 0;
    int32_t parts_length_col = 1;
    int32_t parts_width_col = 2;
    int32_t parts_quantity_col = 3;
    int32_t parts_material_col = 4;
    int32_t parts_label_col = 7;
    int32_t parts_band_top_col = 8;
    int32_t parts_band_left_col = 9;
    int32_t parts_band_bottom_col = 10;
    int32_t parts_band_right_col = 11;
    int32_t parts_grinding_top_col = 12;
    int32_t parts_grinding_left_col = 13;
    int32_t parts_grinding_bottom_col = 14;
    int32_t parts_grinding_right_col = 15;
    int32_t parts_a1_col = 16;
    int32_t parts_a2_col = 17;
    int32_t parts_customer_col = 18;
    int32_t parts_rotation_col = 5;
    int32_t parts_grain_col = 6;
    // Scratch of the tabular demand import: the imported table's column of
    // each demand field. Never saved.
    int32_t DemandImportColumns[kDemandFieldCount] = {};

    // The stock grid's column of each stock field.
    int32_t stock_index_col = 0;
    int32_t stock_length_col = 1;
    int32_t stock_width_col = 2;
    int32_t stock_quantity_col = 3;
    int32_t stock_material_col = 4;
    int32_t stock_label_col = 6;
    int32_t stock_trim_top_col = 8;
    int32_t stock_trim_left_col = 9;
    int32_t stock_trim_bottom_col = 10;
    int32_t stock_trim_right_col = 11;
    int32_t stock_priority_col = 12;
    int32_t stock_price_col = 7;
    int32_t stock_defects_col = 13;
    int32_t stock_grain_col = 5;
    int32_t StockImportColumns[kStockFieldCount] = {};

    // For each column of the last imported demand (stock) table, the code of
    // the field it was assigned to (-1: none). Read only: change an order
    // with set_import_parts_order / set_import_stock_order, which keep the
    // pointer and the count together.
    int32_t* import_parts_order = nullptr;
    int32_t import_parts_order_count = 0;
    int32_t* import_stock_order = nullptr;
    int32_t import_stock_order_count = 0;

    materials_array_2d materials_catalog;
    edgebands_array edge_band_catalog;
    parameters_as_number_2d parameters;

    std::u16string WorkingDir; // ends in the path separator once set

    project();
    ~project() = default;
    project(const project&) = delete;
    project& operator=(const project&) = delete;

    // Empty paths, the default columns and the default import orders.
    void set_defaults();

    void save_to_registry(const std::string& keyPath) const;
    // Stores the extra-components library's path under the key at once: a
    // setting that names a data file is stored when the file is written, so
    // a run that ends without its normal exit still finds it next time.
    void store_extra_components_path(const std::string& keyPath) const;
    // Stores the working folder and the data files' paths (the stock file,
    // its copy, the library) under the key at once, flushing only a change.
    void store_data_file_paths(const std::string& keyPath) const;
    // The settings a start checks an unfinished Accept's journal against:
    // where the journal lies and which files outside the folder it may name.
    // Every store of them goes through store_data_file_paths or the two
    // above, which leave a stored value as it is while this says so of it
    // (given the value stored, a folder or a file's path): a kept journal
    // lies in that folder or names that file. Changed, the next start would
    // look for the journal elsewhere, or refuse the files it names.
    std::function<bool(const std::string& stored)> data_file_path_held;
    // Reads what the key holds; a column value that is missing or not an
    // integer ends the load there, the fields before it read.
    void load_from_registry(const std::string& keyPath);

    bool write_columns_xml(pugi::xml_node columns) const;
    // Only the import orders are read.
    bool read_columns_xml(pugi::xml_node columns);

    // The catalogs of the working folder (working_folder_catalogs.cpp).
    // False when the catalog file exists but could not be read: the catalog
    // is then empty and the file is left as it is.
    bool load_materials_catalog();
    bool load_edge_bands_catalog();
    // Write "materials.xml" or "edgebands.xml" alone, first moving aside a
    // file there that does not load (the user's data is never saved over).
    // A write the guard of the data files refused says why.
    platform::WriteResult save_materials_catalog();
    platform::WriteResult save_edge_bands_catalog();
    // Both catalogs, each with its time-stamped copy under "backup/" once
    // its file is written: the results of the catalogs not written (none:
    // both were), for the caller to say; nothing is said here.
    std::vector<platform::WriteResult> save_catalogs_with_backup();
    void read_legacy_materials();
    void read_legacy_edge_bands();

    // An order of `count` codes (none for a count below 1). An order with a
    // code that names no field, or longer than kMaxImportColumns, is
    // replaced by the default order.
    void set_import_parts_order(const int32_t* codes, int32_t count);
    void set_import_stock_order(const int32_t* codes, int32_t count);

    // Column positions outside their grid are put back to their defaults.
    void validate_columns();

private:
    std::vector<int32_t> m_importPartsOrder;
    std::vector<int32_t> m_importStockOrder;
};

extern class project project;
