#pragma once
// Two small records of the project file ("Save everything" and "Load
// everything"):
// - `extra_params`: which demand, inventory and working folder the project
//   was saved with, and the program version; written, never read back.
// - `adhesive_label`: the layout and content of a sheet of adhesive labels;
//   a project holds one for demand labels and one for inventory labels.
//
// XML: one child per field, named as the field. A label read from an
// element sets every field: from its child, or to the value an older file
// without that child implies, which for print_2d (0),
// distance_between_rows (0) and label_margin_percent (0) is not a new
// record's value.

#include "model/my_w_string.h"

#include <cstdint>

#include <pugixml.hpp>

class extra_params {
public:
    my_w_string demand_file_name;
    my_w_string inventory_file_name;
    my_w_string version;
    my_w_string working_dir; // ends in the path separator

    bool write_xml(pugi::xml_node parent) const;
};

class adhesive_label {
public:
    uint8_t print_1d = 0; // labels for bar pieces
    uint8_t print_2d = 1; // labels for sheet pieces
    int32_t font_size = 10;
    uint8_t font_bold = 0;
    uint8_t font_italic = 0;
    my_w_string font_name{u"Times New Roman"};
    int32_t num_rows = 8; // labels on a sheet
    int32_t num_cols = 3;
    int32_t distance_between_rows = 10;
    int32_t paper_top_margin_percent = 0;
    int32_t paper_left_margin_percent = 0;
    int32_t paper_right_margin_percent = 0;
    int32_t paper_bottom_margin_percent = 0;
    int32_t label_margin_percent = 1; // inside one label
    // What a label shows.
    uint8_t show_company = 1;
    uint8_t show_customer = 1;
    uint8_t show_label = 1;
    uint8_t show_size = 1;
    uint8_t show_edge_band = 1;
    uint8_t show_material = 1;
    uint8_t show_date = 1;
    uint8_t show_custom_text1 = 1;
    my_w_string text1; // the custom text

    bool write_xml(pugi::xml_node element) const;
    // An empty handle (no label in the file) gives every field the value
    // for a missing child.
    bool read_xml(pugi::xml_node element);
};
