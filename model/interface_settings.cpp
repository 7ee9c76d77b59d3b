/*
 * Stores the interface_settings record as one XML child per field and restores it from such
 * children, through the xmlcodec helpers. write_xml and read_xml name the fields in the same order
 * and with the same child names, so a field added to one must be added to the other, with a
 * fallback in read_xml. On-off fields go through writeSwitch and readSwitch, which write 0 or 1
 * and read with a per-field fallback. Texts go through readText, which assigns a fallback text
 * when the child cannot be read. Integers and the magnification use the codec's own readers with
 * defaults.
 */
#include "model/interface_settings.h"

#include "model/xml_codec.h"

namespace {

// Any non-zero value is written as 1, so a flag holding 2 is saved as 1 and reads back as 1; only
// 0 and 1 survive a save and load unchanged.
void writeSwitch(pugi::xml_node e, const char* name, uint8_t v)
{
    xmlcodec::writeFlag(e, name, v != 0 ? 1 : 0);
}

// Every flag read passes its own fallback to readFlag; that fallback is the value a file lacking
// the child loads with.
uint8_t readSwitch(pugi::xml_node e, const char* name, uint8_t def)
{
    return xmlcodec::readFlag(e, name, def);
}

// When readString reports that it read nothing, the fallback text is assigned, so the field never
// keeps what it held before the read; a fallback of u"" clears it that way.
void readText(pugi::xml_node e, const char* name, my_w_string& v, const char16_t* def)
{
    if (!xmlcodec::readString(e, name, v)) v.assign_text(def);
}

} // namespace

using xmlcodec::readDouble;
using xmlcodec::readInt;
using xmlcodec::writeDouble;
using xmlcodec::writeInt;
using xmlcodec::writeString;

// Writes every field unconditionally, defaults included, so a file saved here carries every child
// read_xml asks for and none of read_xml's fallbacks apply to it.
void interface_settings::write_xml(pugi::xml_node e) const
{
    writeSwitch(e, "show_part_size_2d", show_part_size_2d);
    writeSwitch(e, "show_waste_size_2d", show_waste_size_2d);
    writeSwitch(e, "show_part_label_2d", show_part_label_2d);
    writeSwitch(e, "show_waste_label_2d", show_waste_label_2d);
    writeSwitch(e, "show_part_size_1d", show_part_size_1d);
    writeSwitch(e, "show_waste_size_1d", show_waste_size_1d);
    writeSwitch(e, "show_part_label_1d", show_part_label_1d);
    writeSwitch(e, "show_waste_label_1d", show_waste_label_1d);
    writeSwitch(e, "horizontal_labels_always", horizontal_labels_always);
    writeSwitch(e, "show_cut_length", show_cut_length);
    writeSwitch(e, "show_customer_name", show_customer_name);
    writeSwitch(e, "show_color_pieces", show_color_pieces);
    writeSwitch(e, "show_edge_band", show_edge_band);
    writeSwitch(e, "show_cut_index", show_cut_index);
    writeSwitch(e, "show_custom_text_for_parts", show_custom_text_for_parts);
    // line_thickness, font_size, the four margins and the sheets-per-page counts are plain
    // integers, written as they stand without the 0-or-1 normalizing the switches get.
    writeInt(e, "line_thickness", line_thickness);
    writeSwitch(e, "show_piece_index", show_piece_index);
    writeSwitch(e, "show_edge_band_color", show_edge_band_color);
    writeInt(e, "font_size", font_size);
    writeSwitch(e, "font_bold", font_bold);
    writeSwitch(e, "font_italic", font_italic);
    writeSwitch(e, "group_similar_layout", group_similar_layout);
    writeSwitch(e, "generate_cnc", generate_cnc);
    writeSwitch(e, "show_edge_band_setting_in_new_window", show_edge_band_setting_in_new_window);
    writeSwitch(e, "show_trim_setting_in_new_window", show_trim_setting_in_new_window);
    writeInt(e, "top_printer_margin_percent", top_printer_margin_percent);
    writeInt(e, "left_printer_margin_percent", left_printer_margin_percent);
    writeInt(e, "bottom_printer_margin_percent", bottom_printer_margin_percent);
    writeInt(e, "right_printer_margin_percent", right_printer_margin_percent);
    writeSwitch(e, "group_parts_after_loading_from_file", group_parts_after_loading_from_file);
    writeSwitch(e, "show_grinding_setting_in_new_window", show_grinding_setting_in_new_window);
    writeSwitch(e, "same_grinding_for_all_edges", same_grinding_for_all_edges);
    writeSwitch(e, "same_edge_bands_for_all_edges", same_edge_bands_for_all_edges);
    writeSwitch(e, "same_trim_for_all_edges", same_trim_for_all_edges);
    // what_to_print is saved as a switch: 0 stays 0 and any other value becomes 1.
    writeSwitch(e, "what_to_print", what_to_print);
    writeInt(e, "sheets_per_page_horizontal", sheets_per_page_horizontal);
    writeInt(e, "sheets_per_page_vertical", sheets_per_page_vertical);
    writeSwitch(e, "print_only_usable_parts", print_only_usable_parts);
    writeSwitch(e, "show_parts_index_column", show_parts_index_column);
    writeSwitch(e, "show_parts_grain_column", show_parts_grain_column);
    writeSwitch(e, "show_parts_edge_bands_column", show_parts_edge_bands_column);
    writeSwitch(e, "show_parts_grinding_column", show_parts_grinding_column);
    writeSwitch(e, "show_parts_customer_column", show_parts_customer_column);
    writeSwitch(e, "fill_wastes", fill_wastes);
    writeSwitch(e, "show_stock_index_column", show_stock_index_column);
    writeSwitch(e, "show_stock_priority_column", show_stock_priority_column);
    writeSwitch(e, "show_stock_trim_column", show_stock_trim_column);
    writeSwitch(e, "group_identical_parts_1d", group_identical_parts_1d);
    writeSwitch(e, "display_the_size_for_small_waste", display_the_size_for_small_waste);
    writeDouble(e, "print_magnification", print_magnification);
    writeString(e, "custom_text_for_parts", custom_text_for_parts);
    writeString(e, "font_name", font_name);
    writeString(e, "company_name", company_name);
    writeString(e, "address_line1", address_line1);
    writeString(e, "address_line2", address_line2);
    writeString(e, "city", city);
    writeString(e, "zip", zip);
    writeString(e, "email", email);
    writeString(e, "phone", phone);
}

// A missing child takes the value project files without it have always been
// read with. Two of those differ from a new record's on purpose and must stay
// so: show_edge_band reads 0 and show_parts_customer_column reads 1.
void interface_settings::read_xml(pugi::xml_node e)
{
    // Apart from the two fields named above, every fallback here equals the field's initial value
    // in interface_settings.h, so when a default there changes, decide whether files lacking the
    // child should follow it and change the fallback here to match.
    show_part_size_2d = readSwitch(e, "show_part_size_2d", 1);
    show_waste_size_2d = readSwitch(e, "show_waste_size_2d", 0);
    show_part_label_2d = readSwitch(e, "show_part_label_2d", 1);
    show_waste_label_2d = readSwitch(e, "show_waste_label_2d", 0);
    show_part_size_1d = readSwitch(e, "show_part_size_1d", 1);
    show_waste_size_1d = readSwitch(e, "show_waste_size_1d", 0);
    show_part_label_1d = readSwitch(e, "show_part_label_1d", 1);
    show_waste_label_1d = readSwitch(e, "show_waste_label_1d", 0);
    horizontal_labels_always = readSwitch(e, "horizontal_labels_always", 0);
    show_cut_length = readSwitch(e, "show_cut_length", 0);
    show_customer_name = readSwitch(e, "show_customer_name", 0);
    show_color_pieces = readSwitch(e, "show_color_pieces", 0);
    show_edge_band = readSwitch(e, "show_edge_band", 0);
    show_cut_index = readSwitch(e, "show_cut_index", 0);
    show_custom_text_for_parts = readSwitch(e, "show_custom_text_for_parts", 0);
    // line_thickness falls back to 1, the bottom of the 1 to 5 range given in
    // interface_settings.h.
    line_thickness = readInt(e, "line_thickness", 1);
    show_piece_index = readSwitch(e, "show_piece_index", 0);
    show_edge_band_color = readSwitch(e, "show_edge_band_color", 0);
    font_size = readInt(e, "font_size", 10);
    font_bold = readSwitch(e, "font_bold", 0);
    font_italic = readSwitch(e, "font_italic", 0);
    group_similar_layout = readSwitch(e, "group_similar_layout", 1);
    generate_cnc = readSwitch(e, "generate_cnc", 0);
    show_edge_band_setting_in_new_window = readSwitch(e, "show_edge_band_setting_in_new_window", 0);
    show_trim_setting_in_new_window = readSwitch(e, "show_trim_setting_in_new_window", 0);
    // Each margin falls back to 4 percent on its own, so a file holding only some margins keeps
    // those and fills the rest with 4.
    top_printer_margin_percent = readInt(e, "top_printer_margin_percent", 4);
    left_printer_margin_percent = readInt(e, "left_printer_margin_percent", 4);
    bottom_printer_margin_percent = readInt(e, "bottom_printer_margin_percent", 4);
    right_printer_margin_percent = readInt(e, "right_printer_margin_percent", 4);
    group_parts_after_loading_from_file = readSwitch(e, "group_parts_after_loading_from_file", 0);
    show_grinding_setting_in_new_window = readSwitch(e, "show_grinding_setting_in_new_window", 0);
    same_grinding_for_all_edges = readSwitch(e, "same_grinding_for_all_edges", 0);
    same_edge_bands_for_all_edges = readSwitch(e, "same_edge_bands_for_all_edges", 0);
    same_trim_for_all_edges = readSwitch(e, "same_trim_for_all_edges", 0);
    // A file without this child prints full information (0).
    what_to_print = readSwitch(e, "what_to_print", 0);
    // Both counts fall back to 1, one sheet per page each way.
    sheets_per_page_horizontal = readInt(e, "sheets_per_page_horizontal", 1);
    sheets_per_page_vertical = readInt(e, "sheets_per_page_vertical", 1);
    print_only_usable_parts = readSwitch(e, "print_only_usable_parts", 0);
    show_parts_index_column = readSwitch(e, "show_parts_index_column", 1);
    show_parts_grain_column = readSwitch(e, "show_parts_grain_column", 1);
    show_parts_edge_bands_column = readSwitch(e, "show_parts_edge_bands_column", 0);
    show_parts_grinding_column = readSwitch(e, "show_parts_grinding_column", 0);
    show_parts_customer_column = readSwitch(e, "show_parts_customer_column", 1);
    fill_wastes = readSwitch(e, "fill_wastes", 1);
    show_stock_index_column = readSwitch(e, "show_stock_index_column", 1);
    show_stock_priority_column = readSwitch(e, "show_stock_priority_column", 1);
    show_stock_trim_column = readSwitch(e, "show_stock_trim_column", 0);
    group_identical_parts_1d = readSwitch(e, "group_identical_parts_1d", 0);
    display_the_size_for_small_waste = readSwitch(e, "display_the_size_for_small_waste", 1);
    // A file without a magnification gets 100.0 percent, a new record's value.
    print_magnification = readDouble(e, "print_magnification", 100.0);
    readText(e, "custom_text_for_parts", custom_text_for_parts, u"");
    // The only text with a non-empty fallback: a file lacking font_name gets the same font a new
    // record starts with.
    readText(e, "font_name", font_name, u"Times New Roman");
    readText(e, "company_name", company_name, u"");
    readText(e, "address_line1", address_line1, u"");
    readText(e, "address_line2", address_line2, u"");
    readText(e, "city", city, u"");
    readText(e, "zip", zip, u"");
    readText(e, "email", email, u"");
    readText(e, "phone", phone, u"");
}
