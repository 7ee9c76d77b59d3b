#pragma once
// One demand row, a piece to cut with its quantity, for sheets and bars
// alike (a row with one size zero is a bar piece), and the array of them.
//
// XML: each record is a "row" element with the children "length", "width",
// "quantity", "grain", "allow_rotation", "label", "material", "customer",
// "edge_band" (the `cant` children), "grinding" (the grinding children) and
// "useit". `kind`, `source_row`, `a1` and `a2` are not written. The older
// layout with "height" (the width) and "width" (the length) is read as well.

#include "model/fractional_double.h"
#include "model/my_w_string.h"
#include "model/per_side_records.h"
#include "model/record_rows.h"

#include <cstdint>
#include <vector>

#include <pugixml.hpp>

class part_as_number_2d {
public:
    uint8_t kind = 2; // 1 linear, 2 rectangular
    fractional_double length;
    fractional_double width; // 0 for a bar piece
    int32_t quantity = 1;
    uint8_t grain = 255;          // 255 not set; else 0 none, 1 and 2 the two directions
    uint8_t allow_rotation = 255; // 255 not set; 0 may not be turned; 1 may
    my_w_string label;
    int32_t source_row = -1;
    my_w_string material;
    uint8_t useit = 1;
    my_w_string customer;
    cant edge_band;
    double a1 = 90.0; // end angles of a bar piece, in degrees
    double a2 = 90.0;
    grinding_as_number_2d grinding;

    // Sizes, grain, rotation, use flag, texts (without regard to case), edge
    // band names, grinding, and angles within 1e-6. Not kind, quantity or
    // source row.
    bool operator==(const part_as_number_2d& other) const;

    // kind 2 and both sizes above 1e-6 (tolerant).
    bool is_rectangular() const;
    // kind 1; or kind 2 with a size within 1e-6 of 0.
    bool is_linear() const;

    void write_xml(pugi::xml_node row) const;
    // Fields without a child keep their defaults or, for texts and the
    // per-side elements, what they held.
    void read_xml(pugi::xml_node row);
};

// The records of a demand: `items[0 .. count)`. The array also knows how
// much room its block has (room()); `count` never passes it. Copies are deep;
// clear, allocate, resize and the XML rows come from RecordRows.
class parts_array_2d : public RecordRows<part_as_number_2d> {
public:
    // Adds `quantity` to the first equal record, or copies the part into
    // the next slot with that quantity (the part's own is ignored). A full
    // block grows: pointers to records are then no longer valid.
    void add_part(const part_as_number_2d& part, int32_t quantity) { addMerging(part, quantity); }
    // This array's records followed by copies of the other's.
    void append(const parts_array_2d& other) { appendRows(other); }
    // Merges equal records into the first of each group, adding up the
    // quantities; the order of the survivors is kept.
    void merge_identical();
};
