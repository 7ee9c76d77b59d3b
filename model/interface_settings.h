#pragma once
// The display and print settings of the main window, the interface dialog
// and the print options dialog, with the company address printed on
// reports. The record exists to travel in a project file
// ("interface_settings"): filled from the windows before a save, applied to
// them after a load.
//
// XML: one child per field, named as the field. Reading sets every field,
// from its child or to the value older files imply; those equal a new
// record's except show_edge_band (0) and show_parts_customer_column (1).
// Flags are written "0" or "1"; any non-zero number reads as set.

#include "model/my_w_string.h"

#include <cstdint>

#include <pugixml.hpp>

class interface_settings {
public:
    // What the plans show.
    uint8_t show_part_size_2d = 1;
    uint8_t show_waste_size_2d = 0;
    uint8_t show_part_label_2d = 1;
    uint8_t show_waste_label_2d = 0;
    uint8_t show_part_size_1d = 1;
    uint8_t show_waste_size_1d = 0;
    uint8_t show_part_label_1d = 1;
    uint8_t show_waste_label_1d = 0;
    uint8_t show_customer_name = 0;
    uint8_t show_cut_length = 0;
    uint8_t show_color_pieces = 0;
    uint8_t show_edge_band = 1;
    uint8_t show_cut_index = 0;
    uint8_t show_custom_text_for_parts = 0;
    uint8_t horizontal_labels_always = 0;
    my_w_string custom_text_for_parts;
    int32_t line_thickness = 1; // 1 to 5
    uint8_t show_piece_index = 0;
    uint8_t show_edge_band_color = 0;
    // The plan font.
    int32_t font_size = 10;
    uint8_t font_bold = 0;
    uint8_t font_italic = 0;
    my_w_string font_name{u"Times New Roman"};
    uint8_t group_similar_layout = 1;
    uint8_t generate_cnc = 0;
    uint8_t show_edge_band_setting_in_new_window = 0;
    uint8_t show_trim_setting_in_new_window = 0;
    // Printed on reports.
    my_w_string company_name;
    my_w_string address_line1;
    my_w_string address_line2;
    my_w_string city;
    my_w_string zip;
    my_w_string email;
    my_w_string phone;
    // Printing, percent of the page.
    int32_t top_printer_margin_percent = 4;
    int32_t left_printer_margin_percent = 4;
    int32_t bottom_printer_margin_percent = 4;
    int32_t right_printer_margin_percent = 4;
    uint8_t group_parts_after_loading_from_file = 0;
    uint8_t show_grinding_setting_in_new_window = 0;
    uint8_t same_grinding_for_all_edges = 0;
    uint8_t same_edge_bands_for_all_edges = 0;
    uint8_t same_trim_for_all_edges = 0;
    uint8_t what_to_print = 0; // 0 full information, 1 the piece index
    int32_t sheets_per_page_horizontal = 1;
    int32_t sheets_per_page_vertical = 1;
    double print_magnification = 100.0; // percent
    uint8_t print_only_usable_parts = 0;
    uint8_t fill_wastes = 1;
    // Columns of the grids.
    uint8_t show_parts_index_column = 1;
    uint8_t show_parts_grain_column = 1;
    uint8_t show_parts_edge_bands_column = 0;
    uint8_t show_parts_grinding_column = 0;
    uint8_t show_parts_customer_column = 0;
    uint8_t show_stock_index_column = 1;
    uint8_t show_stock_priority_column = 1;
    uint8_t show_stock_trim_column = 0;
    uint8_t group_identical_parts_1d = 0;
    uint8_t display_the_size_for_small_waste = 1;

    void write_xml(pugi::xml_node element) const;
    void read_xml(pugi::xml_node element);
};
