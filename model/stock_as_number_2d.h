#pragma once
// One stock row, a sheet or bar on hand with its quantity (a row with one
// size zero is a bar), the array of them and its sorts by area.
//
// XML: each record is a "row" element with the children "length", "width",
// "quantity", "grain", "label", "material", "trim" (the trim's children),
// "price", "priority" and "useit", and a "defects" element when the sheet
// has defects (hole.h). `kind` and `source_row` are not written.
// The older layouts are read as well: "height" (the width) with "width" (the
// length), and the trim as "trim_top", "trim_left", "trim_bottom" and
// "trim_right" children of the row.

#include "model/fractional_double.h"
#include "model/hole.h"
#include "model/my_w_string.h"
#include "model/per_side_records.h"
#include "model/record_rows.h"

#include <cstdint>
#include <vector>

#include <pugixml.hpp>

class stock_as_number_2d {
public:
    uint8_t kind = 2; // 1 linear, 2 rectangular
    fractional_double length;
    fractional_double width; // 0 for a bar
    int32_t quantity = 1;
    uint8_t grain = 255; // 255 not set
    my_w_string label;
    int32_t source_row = -1;
    my_w_string material;
    double price = 0.0; // per item or per unit, as the parameters say
    trim_as_number_2d trim;
    int32_t priority = 0;
    uint8_t useit = 1;
    // The sheet's defects, in the order of the defects dialog.
    std::vector<hole> defects;

    // Sizes, grain, use flag, material and label (without regard to case),
    // price within 1e-6, trim, priority, kind and the defects. Not quantity
    // or source row.
    bool operator==(const stock_as_number_2d& other) const;

    bool is_rectangular() const;
    bool is_linear() const;

    void write_xml(pugi::xml_node row) const;
    // A missing "grain" reads as 0 (not 255).
    void read_xml(pugi::xml_node row);
};

// The records of a stock: `items[0 .. count)`; see parts_array_2d.
class stock_array_2d : public RecordRows<stock_as_number_2d> {
public:
    // Adds `quantity` to the first equal record, or copies the stock row
    // into the next slot with that quantity. A full block grows.
    void add_stock(const stock_as_number_2d& stock, int32_t quantity) { addMerging(stock, quantity); }
    void append(const stock_array_2d& other) { appendRows(other); }
};

// The area a stock row sorts by: length x width for a sheet, the length (or
// the width) alone for a bar, 0 for a row without sizes.
double stockSortArea(const stock_as_number_2d& s);
// 0 when the areas are within 1e-6, else -1 when a's is smaller, 1 when
// larger (the other way round for descending).
int CompareStockAreaAscending(const stock_as_number_2d& a, const stock_as_number_2d& b);
int CompareStockAreaDescending(const stock_as_number_2d& a, const stock_as_number_2d& b);
// Stable: rows of equal area keep their order.
void SortStockByAreaAscending(stock_array_2d& stock);
void SortStockByAreaDescending(stock_array_2d& stock);
