#pragma once
// What a sheet plan is made of: the pieces placed on the sheet, the waste
// rectangles left over and the cuts between them.
//
// Coordinates run along the sheet's length (x) and width (y) from its corner
// at (0, 0), trims included. A rectangle is given by its top corner
// (top_x, top_y) and its opposite bottom corner (bottom_x, bottom_y); its
// `length` is its extent along x and its `width` along y.
//
// XML: the plan makes a "piece", "waste" or "cut" element and the item
// writes one child per field into it. Reading looks the children up by
// name; see each reader for what a missing child gives.

#include "model/fractional_double.h"
#include "model/my_w_string.h"
#include "model/part_as_number_2d.h"
#include "model/per_side_records.h"

#include <cstdint>

#include <pugixml.hpp>

class TFractionalPiece2D {
public:
    fractional_double width;  // extent along y
    fractional_double length; // extent along x
    fractional_double top_x;
    fractional_double top_y;
    fractional_double bottom_x;
    fractional_double bottom_y;
    uint8_t grain = 0;          // the demand row's code; 255 not set
    uint8_t allow_rotation = 1; // the demand row's value; 255 not set
    uint8_t rotated = 0;        // lies turned a quarter turn against its demand row
    uint8_t manually_rotated = 0; // turned by hand in the layout editor
    int32_t priority = 0;
    my_w_string label;
    my_w_string customer;
    cant edge_band;                 // the four sides as placed
    grinding_as_number_2d grinding; // the four sides as placed
    int32_t source_row = -1;  // grid row of the demand row
    int32_t array_index = -1; // index of the demand row in the controller's array

    // The demand row the piece came from: sizes, edge bands and grinding
    // turned back when the piece lies turned, then the band thicknesses put
    // back on (the engine saw the piece without them) when `addBands` is
    // set, and the grinding taken off again when `removeGrinding` is set.
    // Kind 2, quantity 1, use flag 1, source row -1, angles 90; the material
    // is left as the caller had it, every other field is set.
    void ToPart(part_as_number_2d& part, bool addBands, bool removeGrinding) const;
    // What a piece cut for the demand row carries from it, lying as the row:
    // label, customer, rotation and grain codes, edge bands and grinding.
    // Place, sizes and the row's indexes are left as they were.
    void TakeRowData(const part_as_number_2d& row);

    void WriteXml(pugi::xml_node element) const;
    // A missing "allow_rotation" reads 255 (not the constructor's 1); a
    // missing "label" or "customer" leaves the text as it was; a missing
    // "edge_band" or "grinding" gives a fresh one. source_row and
    // array_index are not stored and read back as -1.
    void ReadXml(pugi::xml_node element);
};

class TFractionalWaste {
public:
    fractional_double width;
    fractional_double length;
    fractional_double top_x;
    fractional_double top_y;
    fractional_double bottom_x;
    fractional_double bottom_y;
    my_w_string label; // the user may name a waste in the results view

    void WriteXml(pugi::xml_node element) const;
    // A missing "label" leaves the text as it was.
    void ReadXml(pugi::xml_node element);
};

class TFractionalCut {
public:
    fractional_double top_x; // first end point
    fractional_double top_y;
    fractional_double bottom_x; // second end point
    fractional_double bottom_y;
    fractional_double thickness; // the saw's cut thickness
    int32_t level = 0;           // the guillotine stage, 0 for the first

    void WriteXml(pugi::xml_node element) const;
    void ReadXml(pugi::xml_node element);
};
