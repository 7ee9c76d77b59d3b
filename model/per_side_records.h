#pragma once
// One value for each of the four sides of a rectangle, always in the order
// top, left, bottom, right: the edge bands glued to a piece (`cant`), the
// grinding taken off a piece (`grinding_as_number_2d`) and the trim cut off
// a stock sheet or bar (`trim_as_number_2d`).
//
// When a piece is turned by a quarter turn its edge bands and grinding turn
// with it: `rotate(true)` moves every side value to the next side (top to
// left, left to bottom, bottom to right, right to top), `rotate_back(true)`
// the other way. Both then set `rotated` to the value given, so
// `rotate(false)` only clears the flag. The flag is not compared and not
// written to files.
//
// XML: the containing record makes the element ("edge_band", "grinding",
// "trim", ...) and the record writes one child per side value. Reading looks
// children up by name; a missing thickness reads as 0, a missing name keeps
// the name as it was.

#include "model/fractional_double.h"
#include "model/my_w_string.h"

#include <cstdint>

#include <pugixml.hpp>

class trim_as_number_2d {
public:
    fractional_double top_thick;
    fractional_double left_thick;
    fractional_double bottom_thick;
    fractional_double right_thick;

    // Thicknesses equal side by side (representation equality).
    bool operator==(const trim_as_number_2d& other) const;
    bool operator!=(const trim_as_number_2d& other) const { return !(*this == other); }

    void set_all(const fractional_double& thick);

    void write_xml(pugi::xml_node element) const;
    void read_xml(pugi::xml_node element);
};

class grinding_as_number_2d {
public:
    fractional_double top_thick;
    fractional_double left_thick;
    fractional_double bottom_thick;
    fractional_double right_thick;
    uint8_t rotated = 0;

    // Thicknesses equal side by side; the flag is not compared.
    bool operator==(const grinding_as_number_2d& other) const;
    bool operator!=(const grinding_as_number_2d& other) const { return !(*this == other); }

    void rotate(uint8_t turn);
    void rotate_back(uint8_t turn);

    void write_xml(pugi::xml_node element) const;
    void read_xml(pugi::xml_node element);
};

class cant {
public:
    my_w_string top_name; // edge-band type of the catalog; empty: no band
    my_w_string left_name;
    my_w_string bottom_name;
    my_w_string right_name;
    // Copied from the edge-band catalog, never typed: 0 for a side without
    // a band or with a band the catalog does not know.
    fractional_double top_thick;
    fractional_double left_thick;
    fractional_double bottom_thick;
    fractional_double right_thick;
    uint8_t rotated = 0;

    cant() = default;
    cant(const cant& other) = default;
    cant& operator=(const cant& other) = default;
    // Names from the four edge-band cells; thicknesses 0 until resolved.
    cant(const my_w_string& top, const my_w_string& left, const my_w_string& bottom,
         const my_w_string& right);
    // A copy of the source, turned one step as rotate() does when `turn` is
    // set; `rotated` takes the value of `turn`.
    cant(const cant& source, uint8_t turn);

    // The four names equal side by side without regard to case; thicknesses
    // and the flag are not compared.
    bool operator==(const cant& other) const;
    bool operator!=(const cant& other) const { return !(*this == other); }

    void rotate(uint8_t turn);
    void rotate_back(uint8_t turn);

    void write_xml(pugi::xml_node element) const;
    void read_xml(pugi::xml_node element);
};
