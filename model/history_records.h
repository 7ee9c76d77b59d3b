#pragma once
// The history of used material and waste: one row per material of each
// accepted result (sheets count areas, bars count lengths), and the arrays
// that hold a whole history file for the history dialogs and for rewriting
// the file.
//
// XML: a row is a "row" element with the children "time", "material",
// "filename", "comment", "total_used_area" (bars: "total_used_length") and
// "garbage_waste". Reading keeps a text whose child is missing and sets a
// missing size to 0.

#include "model/fractional_double.h"
#include "model/my_w_string.h"

#include <cstdint>
#include <vector>

#include <pugixml.hpp>

class what_to_save_to_history_2d {
public:
    my_w_string time; // when the row was queued
    my_w_string material;
    fractional_double total_used_area;
    fractional_double garbage_waste; // too small to be reused
    my_w_string filename;            // demand file, without folder and extension
    my_w_string comment;             // the user's; empty when queued

    bool write_xml(pugi::xml_node row) const;
    bool read_xml(pugi::xml_node row);
};

class what_to_save_to_history_1d {
public:
    my_w_string time;
    my_w_string material;
    fractional_double total_used_length;
    fractional_double garbage_waste;
    my_w_string filename;
    my_w_string comment;

    bool write_xml(pugi::xml_node row) const;
    bool read_xml(pugi::xml_node row);
};

// `items[0 .. count)`; an empty array has no block.
class what_to_save_to_history_2d_array {
public:
    what_to_save_to_history_2d* items = nullptr;
    int32_t count = 0;

    what_to_save_to_history_2d_array() = default;
    what_to_save_to_history_2d_array(const what_to_save_to_history_2d_array& other);
    what_to_save_to_history_2d_array& operator=(const what_to_save_to_history_2d_array& other);
    ~what_to_save_to_history_2d_array() = default;

    void clear();
    // `n` default rows in use.
    void resize(int32_t n);

    // One "row" child per row, in order.
    bool write_xml(pugi::xml_node history) const;
    // Replaces the rows by the "row" children, skipping other children.
    bool read_xml(pugi::xml_node history);

private:
    std::vector<what_to_save_to_history_2d> m_block;
};

class what_to_save_to_history_1d_array {
public:
    what_to_save_to_history_1d* items = nullptr;
    int32_t count = 0;

    what_to_save_to_history_1d_array() = default;
    what_to_save_to_history_1d_array(const what_to_save_to_history_1d_array& other);
    what_to_save_to_history_1d_array& operator=(const what_to_save_to_history_1d_array& other);
    ~what_to_save_to_history_1d_array() = default;

    void clear();
    void resize(int32_t n);

    bool write_xml(pugi::xml_node history) const;
    bool read_xml(pugi::xml_node history);

private:
    std::vector<what_to_save_to_history_1d> m_block;
};
