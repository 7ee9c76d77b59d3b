/*
 * Turns the project file's two small records into XML children named after their fields, using the
 * shared xml_codec helpers. extra_params is only written; adhesive_label is written and read back.
 * Reading assigns every label field, either from its child or from the fallback passed with that
 * child's name, so the result does not depend on what the record held before.
 */
#include "model/project_extras.h"

#include "model/xml_codec.h"

using xmlcodec::readFlag;
using xmlcodec::readInt;
using xmlcodec::writeFlag;
using xmlcodec::writeInt;
using xmlcodec::writeString;

// Each path or string becomes one child of parent. The result is always true, so a caller cannot
// learn of a failed write from it.
bool extra_params::write_xml(pugi::xml_node parent) const
{
    writeString(parent, "demand_file_name", demand_file_name);
    writeString(parent, "inventory_file_name", inventory_file_name);
    writeString(parent, "version", version);
    writeString(parent, "working_dir", working_dir);
    return true;
}

bool adhesive_label::write_xml(pugi::xml_node e) const
{
    // The children are written in a different order from the one read_xml uses. That is harmless,
    // because each read looks its child up by name.
    writeInt(e, "font_size", font_size);
    writeFlag(e, "font_bold", font_bold);
    writeFlag(e, "font_italic", font_italic);
    writeInt(e, "paper_top_margin_percent", paper_top_margin_percent);
    writeInt(e, "paper_left_margin_percent", paper_left_margin_percent);
    writeInt(e, "paper_bottom_margin_percent", paper_bottom_margin_percent);
    writeInt(e, "paper_right_margin_percent", paper_right_margin_percent);
    writeInt(e, "label_margin_percent", label_margin_percent);
    writeInt(e, "num_rows", num_rows);
    writeInt(e, "num_cols", num_cols);
    writeInt(e, "distance_between_rows", distance_between_rows);
    writeFlag(e, "show_company", show_company);
    writeFlag(e, "show_customer", show_customer);
    writeFlag(e, "show_label", show_label);
    writeFlag(e, "show_size", show_size);
    writeFlag(e, "show_edge_band", show_edge_band);
    writeFlag(e, "show_material", show_material);
    writeFlag(e, "show_date", show_date);
    writeFlag(e, "show_custom_text1", show_custom_text1);
    writeFlag(e, "print_1d", print_1d);
    writeFlag(e, "print_2d", print_2d);
    writeString(e, "text1", text1);
    writeString(e, "font_name", font_name);
    return true;
}

// Older files lack some children; their labels were printed with these
// values, never with a new record's.
bool adhesive_label::read_xml(pugi::xml_node e)
{
    font_size = readInt(e, "font_size", 10);
    font_bold = readFlag(e, "font_bold", 0);
    font_italic = readFlag(e, "font_italic", 0);
    paper_top_margin_percent = readInt(e, "paper_top_margin_percent", 0);
    paper_left_margin_percent = readInt(e, "paper_left_margin_percent", 0);
    paper_bottom_margin_percent = readInt(e, "paper_bottom_margin_percent", 0);
    paper_right_margin_percent = readInt(e, "paper_right_margin_percent", 0);
    label_margin_percent = readInt(e, "label_margin_percent", 0);
    // With both children missing, the fallbacks of 8 rows and 3 columns give 24 labels a sheet,
    // the same as a new record.
    num_rows = readInt(e, "num_rows", 8);
    num_cols = readInt(e, "num_cols", 3);
    distance_between_rows = readInt(e, "distance_between_rows", 0);
    show_company = readFlag(e, "show_company", 1);
    show_customer = readFlag(e, "show_customer", 1);
    show_label = readFlag(e, "show_label", 1);
    show_size = readFlag(e, "show_size", 1);
    show_edge_band = readFlag(e, "show_edge_band", 1);
    show_material = readFlag(e, "show_material", 1);
    show_date = readFlag(e, "show_date", 1);
    show_custom_text1 = readFlag(e, "show_custom_text1", 1);
    print_1d = readFlag(e, "print_1d", 0);
    print_2d = readFlag(e, "print_2d", 0);
    // A missing text1 leaves the custom text empty rather than keeping the old text. A missing
    // font_name falls back to the font a new record starts with.
    if (!xmlcodec::readString(e, "text1", text1)) text1.text.clear();
    if (!xmlcodec::readString(e, "font_name", font_name)) font_name.assign_ansi("Times New Roman");
    return true;
}
