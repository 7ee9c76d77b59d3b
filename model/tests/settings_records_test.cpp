/*
 * Checks the XML records of the technical parameters and the interface settings against tables
 * that hold one row per child element. Each row gives the key, the member pointer, the kind, the
 * value the constructor leaves, the value the reader gives when the child is missing, and a test
 * value. fieldtable::expectAll is handed each whole table. The encoding tests build records with
 * pugixml, write them, and read them back. They also feed single hand-made children to the reader,
 * then look up the table row by key so the value read is formatted the same way as the table's own
 * texts.
 */
#include "model/interface_settings.h"
#include "model/parameters_2d.h"

#include "field_table.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <pugixml.hpp>

using fieldtable::Field;
using K = fieldtable::Kind;

namespace {

using P = parameters_as_number_2d;

// Children in the order written: key, member, kind, constructor default,
// reader default, and a test value (none for flags and byte codes, which are
// tested with 0 and 1).
const std::vector<Field<P>> kParameters = {
    {"cutter_thickness_2d", &P::cutter_thickness_2d, K::Fraction, "0", "0", "3 1/8"},
    {"minimal_break_width", &P::minimal_break_width, K::Fraction, "0", "0", "12.5"},
    {"minimal_break_length_2d", &P::minimal_break_length_2d, K::Fraction, "0", "0", "0 3/4"},
    {"size_tolerance", &P::size_tolerance, K::Fraction, "0", "0", "2"},
    {"maximal_cut_length", &P::maximal_cut_length, K::Fraction, "7000", "50000", "6000 1/2"},
    {"minimal_useful_size_2d", &P::minimal_useful_size_2d, K::Fraction, "0", "0", "150"},
    {"optimization_level", &P::optimization_level, K::Int, "100", "1", "250"},
    {"cut_all_strips_first", &P::cut_all_strips_first, K::Byte, "0", "0"},
    {"first_direction_multi_stages", &P::first_direction_multi_stages, K::Byte, "0", "0"},
    {"number_of_stages", &P::number_of_stages, K::Int, "0", "2", "5"},
    {"only_pieces_of_the_same_size_in_a_strip", &P::only_pieces_of_the_same_size_in_a_strip, K::Byte, "0", "0"},
    {"single_piece_strips", &P::single_piece_strips, K::Byte, "0", "0"},
    {"waste_type", &P::waste_type, K::Byte, "0", "0"},
    {"random_seed", &P::random_seed, K::Int, "0", "0", "-17"},
    {"which_optimization_engine", &P::which_optimization_engine, K::Byte, "0", "0", "2"},
    {"round_to_fractional_index", &P::round_to_fractional_index, K::Int, "3", "4", "0"},
    {"cutter_thickness_1d", &P::cutter_thickness_1d, K::Fraction, "0", "0", "4.2"},
    {"minimal_useful_size_1d", &P::minimal_useful_size_1d, K::Fraction, "0", "0", "500"},
    {"waste_less_equal_to_1d", &P::waste_less_equal_to_1d, K::Fraction, "0", "0", "30"},
    {"waste_greater_equal_to_1d", &P::waste_greater_equal_to_1d, K::Fraction, "0", "0", "300 1/16"},
    {"price_per_unit", &P::price_per_unit, K::Flag, "1", "1"},
    {"max_pieces_per_bar", &P::max_pieces_per_bar, K::Int, "0", "0", "12"},
    {"subtract_band_thickness_from_part_size", &P::subtract_band_thickness_from_part_size, K::Byte, "0", "0"},
    {"add_grinding_thickness_to_part_size", &P::add_grinding_thickness_to_part_size, K::Byte, "0", "0"},
    {"edge_band_tollerance", &P::edge_band_tollerance, K::Fraction, "0", "0", "0.5"},
    {"trim_everything_from_beginning", &P::trim_everything_from_beginning, K::Byte, "0", "0"},
};

using I = interface_settings;

// Same row layout as kParameters. Two rows have a constructor default that differs from the reader
// default: show_edge_band ("1" against "0") and show_parts_customer_column ("0" against "1"). For
// those keys, reading a record with the child missing does not give back what the constructor set.
// The Double row is written with six decimals, so 100 appears as "100.000000".
const std::vector<Field<I>> kInterface = {
    {"show_part_size_2d", &I::show_part_size_2d, K::Flag, "1", "1"},
    {"show_waste_size_2d", &I::show_waste_size_2d, K::Flag, "0", "0"},
    {"show_part_label_2d", &I::show_part_label_2d, K::Flag, "1", "1"},
    {"show_waste_label_2d", &I::show_waste_label_2d, K::Flag, "0", "0"},
    {"show_part_size_1d", &I::show_part_size_1d, K::Flag, "1", "1"},
    {"show_waste_size_1d", &I::show_waste_size_1d, K::Flag, "0", "0"},
    {"show_part_label_1d", &I::show_part_label_1d, K::Flag, "1", "1"},
    {"show_waste_label_1d", &I::show_waste_label_1d, K::Flag, "0", "0"},
    {"horizontal_labels_always", &I::horizontal_labels_always, K::Flag, "0", "0"},
    {"show_cut_length", &I::show_cut_length, K::Flag, "0", "0"},
    {"show_customer_name", &I::show_customer_name, K::Flag, "0", "0"},
    {"show_color_pieces", &I::show_color_pieces, K::Flag, "0", "0"},
    {"show_edge_band", &I::show_edge_band, K::Flag, "1", "0"},
    {"show_cut_index", &I::show_cut_index, K::Flag, "0", "0"},
    {"show_custom_text_for_parts", &I::show_custom_text_for_parts, K::Flag, "0", "0"},
    {"line_thickness", &I::line_thickness, K::Int, "1", "1", "3"},
    {"show_piece_index", &I::show_piece_index, K::Flag, "0", "0"},
    {"show_edge_band_color", &I::show_edge_band_color, K::Flag, "0", "0"},
    {"font_size", &I::font_size, K::Int, "10", "10", "14"},
    {"font_bold", &I::font_bold, K::Flag, "0", "0"},
    {"font_italic", &I::font_italic, K::Flag, "0", "0"},
    {"group_similar_layout", &I::group_similar_layout, K::Flag, "1", "1"},
    {"generate_cnc", &I::generate_cnc, K::Flag, "0", "0"},
    {"show_edge_band_setting_in_new_window", &I::show_edge_band_setting_in_new_window, K::Flag, "0", "0"},
    {"show_trim_setting_in_new_window", &I::show_trim_setting_in_new_window, K::Flag, "0", "0"},
    {"top_printer_margin_percent", &I::top_printer_margin_percent, K::Int, "4", "4", "7"},
    {"left_printer_margin_percent", &I::left_printer_margin_percent, K::Int, "4", "4", "8"},
    {"bottom_printer_margin_percent", &I::bottom_printer_margin_percent, K::Int, "4", "4", "9"},
    {"right_printer_margin_percent", &I::right_printer_margin_percent, K::Int, "4", "4", "10"},
    {"group_parts_after_loading_from_file", &I::group_parts_after_loading_from_file, K::Flag, "0", "0"},
    {"show_grinding_setting_in_new_window", &I::show_grinding_setting_in_new_window, K::Flag, "0", "0"},
    {"same_grinding_for_all_edges", &I::same_grinding_for_all_edges, K::Flag, "0", "0"},
    {"same_edge_bands_for_all_edges", &I::same_edge_bands_for_all_edges, K::Flag, "0", "0"},
    {"same_trim_for_all_edges", &I::same_trim_for_all_edges, K::Flag, "0", "0"},
    {"what_to_print", &I::what_to_print, K::Flag, "0", "0"},
    {"sheets_per_page_horizontal", &I::sheets_per_page_horizontal, K::Int, "1", "1", "2"},
    {"sheets_per_page_vertical", &I::sheets_per_page_vertical, K::Int, "1", "1", "3"},
    {"print_only_usable_parts", &I::print_only_usable_parts, K::Flag, "0", "0"},
    {"show_parts_index_column", &I::show_parts_index_column, K::Flag, "1", "1"},
    {"show_parts_grain_column", &I::show_parts_grain_column, K::Flag, "1", "1"},
    {"show_parts_edge_bands_column", &I::show_parts_edge_bands_column, K::Flag, "0", "0"},
    {"show_parts_grinding_column", &I::show_parts_grinding_column, K::Flag, "0", "0"},
    {"show_parts_customer_column", &I::show_parts_customer_column, K::Flag, "0", "1"},
    {"fill_wastes", &I::fill_wastes, K::Flag, "1", "1"},
    {"show_stock_index_column", &I::show_stock_index_column, K::Flag, "1", "1"},
    {"show_stock_priority_column", &I::show_stock_priority_column, K::Flag, "1", "1"},
    {"show_stock_trim_column", &I::show_stock_trim_column, K::Flag, "0", "0"},
    {"group_identical_parts_1d", &I::group_identical_parts_1d, K::Flag, "0", "0"},
    {"display_the_size_for_small_waste", &I::display_the_size_for_small_waste, K::Flag, "1", "1"},
    {"print_magnification", &I::print_magnification, K::Double, "100.000000", "100.000000", "150.000000"},
    {"custom_text_for_parts", &I::custom_text_for_parts, K::Text, "", "", "Kitchen \xD0\x9A-7"},
    {"font_name", &I::font_name, K::Text, "Times New Roman", "Times New Roman", "Arial"},
    {"company_name", &I::company_name, K::Text, "", "", "Joinery & Sons <Ltd>"},
    {"address_line1", &I::address_line1, K::Text, "", "", "1 Mill Road"},
    {"address_line2", &I::address_line2, K::Text, "", "", "Unit 4"},
    {"city", &I::city, K::Text, "", "", "Tromsø"},
    {"zip", &I::zip, K::Text, "", "", "9008"},
    {"email", &I::email, K::Text, "", "", "info@example.org"},
    {"phone", &I::phone, K::Text, "", "", "+47 123"},
};

// pugixml returns an empty string for a missing child, so an absent key compares equal to ""
// rather than failing.
std::string childText(const pugi::xml_node e, const char* name)
{
    return e.child(name).child_value();
}

} // namespace

// Only the rows in kParameters are checked, so a member with no row here is not covered by this
// test.
TEST(TechnicalParameters, FieldTable)
{
    fieldtable::expectAll(kParameters);
}

// Checks the special encodings on the way out and back in, then how loosely written texts are
// read.
TEST(TechnicalParameters, Encodings)
{
    P p;
    p.cutter_thickness_2d.whole = 3;
    p.cutter_thickness_2d.numerator = 1;
    p.cutter_thickness_2d.denominator = 8;
    // 255 is written as "-1" (see the check below) and read back as 255, so this byte goes through
    // the file as a signed number.
    p.which_optimization_engine = 255;
    p.price_per_unit = 7; // any non-zero value is "per unit"
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("technical_parameters");
    // maximal_cut_length is not set here, so the constructor's 7000 is what gets written. The
    // reader default of 50000 does not come into play because the child is present.
    p.write_xml(e);
    EXPECT_EQ(childText(e, "maximal_cut_length"), "7000");
    EXPECT_EQ(childText(e, "cutter_thickness_2d"), "3 1/8");
    EXPECT_EQ(childText(e, "which_optimization_engine"), "-1");
    EXPECT_EQ(childText(e, "price_per_unit"), "1");
    // Read into a freshly constructed record, so every value checked below comes from the file and
    // not from p.
    P back;
    back.read_xml(e);
    EXPECT_EQ(back.which_optimization_engine, 255);
    // The fraction is written as "3 1/8" and must come back with the same whole part, numerator
    // and denominator.
    EXPECT_EQ(back.cutter_thickness_2d, p.cutter_thickness_2d);

    // Texts as hand-edited or older files hold them.
    struct Case {
        const char* key;
        const char* text;
        const char* expected;
    };
    // Traced expectations: "5" for the flag price_per_unit reads as 1; "257" for the byte
    // waste_type reads as 1, the low byte of 256 + 1; "  -12abc" reads as -12, with leading spaces
    // skipped and reading stopped at the first non-digit; "x3" has no leading number and reads as
    // 0; an empty maximal_cut_length reads as 0, not the reader default 50000, because the child
    // exists.
    for (const Case& c : {Case{"which_optimization_engine", "2", "2"}, Case{"price_per_unit", "5", "1"},
                          Case{"price_per_unit", "0", "0"}, Case{"waste_type", "257", "1"},
                          Case{"optimization_level", "  -12abc", "-12"}, Case{"number_of_stages", "x3", "0"},
                          Case{"maximal_cut_length", "", "0"}}) {
        // A new document for each case, so only the one child is present and every other member
        // takes its reader default.
        pugi::xml_document d;
        pugi::xml_node t = d.append_child("technical_parameters");
        t.append_child(c.key).text().set(c.text);
        P r;
        r.read_xml(t);
        // The row supplies the kind, which valueText needs in order to format the member the way
        // the table writes its values.
        const auto row = std::find_if(kParameters.begin(), kParameters.end(),
                                      [&](const Field<P>& f) { return std::string(f.key) == c.key; });
        // Stops this test if a case names a key that has no row, because dereferencing end() would
        // be undefined.
        ASSERT_NE(row, kParameters.end());
        EXPECT_EQ(fieldtable::valueText(r, *row), c.expected) << c.key << " \"" << c.text << "\"";
    }
}

TEST(InterfaceSettings, FieldTable)
{
    fieldtable::expectAll(kInterface);
}

// Checks that non-zero flags are normalised when written and that loose texts are accepted when
// read.
TEST(InterfaceSettings, FlagsAreWrittenAsZeroOrOne)
{
    I s;
    // Both 2 and 255 must come out as "1", because flags are written only as "0" or "1".
    s.fill_wastes = 2;
    s.show_cut_index = 255;
    s.print_magnification = 150;
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("interface_settings");
    s.write_xml(e);
    EXPECT_EQ(childText(e, "fill_wastes"), "1");
    EXPECT_EQ(childText(e, "show_cut_index"), "1");
    EXPECT_EQ(childText(e, "print_magnification"), "150.000000");

    pugi::xml_document d;
    pugi::xml_node t = d.append_child("interface_settings");
    // Any non-zero flag text reads as 1, so "5" gives 1.
    t.append_child("show_edge_band").text().set("5");
    // Reading stops at the percent sign, so "87.5%" gives 87.5.
    t.append_child("print_magnification").text().set("87.5%");
    I r;
    r.read_xml(t);
    EXPECT_EQ(r.show_edge_band, 1);
    EXPECT_DOUBLE_EQ(r.print_magnification, 87.5);
}
