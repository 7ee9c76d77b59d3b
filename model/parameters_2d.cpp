/*
 * Writes and reads the technical parameters of a run as XML, one child per field under an element
 * the caller supplies. write_xml emits every field. read_xml assigns every field, either from the
 * child of the same name or from a fixed fallback, so a read never leaves a field at its earlier
 * value. The two methods share no state and need no call order; the caller owns the document and
 * makes the element.
 */
#include "model/parameters_2d.h"

#include "model/xml_codec.h"

using namespace xmlcodec;

void parameters_as_number_2d::write_xml(pugi::xml_node e) const
{
    // The write order need not match read_xml's, since each child is looked up there by its name.
    // A new field needs a line in both methods under the same child name.
    writeFraction(e, "cutter_thickness_2d", cutter_thickness_2d);
    writeFraction(e, "minimal_break_width", minimal_break_width);
    writeFraction(e, "minimal_break_length_2d", minimal_break_length_2d);
    writeFraction(e, "size_tolerance", size_tolerance);
    writeFraction(e, "maximal_cut_length", maximal_cut_length);
    writeFraction(e, "minimal_useful_size_2d", minimal_useful_size_2d);
    // Each child is read back in read_xml with the reader of the same kind (readFraction, readInt,
    // readByte, readFlag). Changing the writer of a field here therefore needs the matching change
    // there.
    writeInt(e, "optimization_level", optimization_level);
    writeByte(e, "cut_all_strips_first", cut_all_strips_first);
    writeByte(e, "first_direction_multi_stages", first_direction_multi_stages);
    writeInt(e, "number_of_stages", number_of_stages);
    writeByte(e, "only_pieces_of_the_same_size_in_a_strip", only_pieces_of_the_same_size_in_a_strip);
    writeByte(e, "single_piece_strips", single_piece_strips);
    writeByte(e, "waste_type", waste_type);
    writeInt(e, "random_seed", random_seed);
    writeByte(e, "which_optimization_engine", which_optimization_engine);
    writeInt(e, "round_to_fractional_index", round_to_fractional_index);
    writeFraction(e, "cutter_thickness_1d", cutter_thickness_1d);
    writeFraction(e, "minimal_useful_size_1d", minimal_useful_size_1d);
    writeFraction(e, "waste_less_equal_to_1d", waste_less_equal_to_1d);
    writeFraction(e, "waste_greater_equal_to_1d", waste_greater_equal_to_1d);
    // The flag writer stores only 0 or 1: any nonzero value, 2 for example, is saved as 1. A value
    // that passes through a file therefore comes back as 0 or 1.
    writeFlag(e, "price_per_unit", price_per_unit != 0 ? 1 : 0);
    writeInt(e, "max_pieces_per_bar", max_pieces_per_bar);
    writeByte(e, "subtract_band_thickness_from_part_size", subtract_band_thickness_from_part_size);
    writeByte(e, "add_grinding_thickness_to_part_size", add_grinding_thickness_to_part_size);
    // The child name keeps this spelling. Renaming it in only one of the two methods would make
    // saved projects read the value as the fallback 0.
    writeFraction(e, "edge_band_tollerance", edge_band_tollerance);
    writeByte(e, "trim_everything_from_beginning", trim_everything_from_beginning);
}

// The defaults for missing children are what older project files were made
// with; they differ from a new record's in optimization_level (1),
// maximal_cut_length (50000), number_of_stages (2) and
// round_to_fractional_index (4), and files depend on both.
void parameters_as_number_2d::read_xml(pugi::xml_node e)
{
    // A missing size child reads as 0, so a file without a cutter thickness runs with no saw-cut
    // width. The one size fallback that is not 0 is maximal_cut_length.
    cutter_thickness_2d = readFraction(e, "cutter_thickness_2d", 0);
    minimal_break_width = readFraction(e, "minimal_break_width", 0);
    minimal_break_length_2d = readFraction(e, "minimal_break_length_2d", 0);
    size_tolerance = readFraction(e, "size_tolerance", 0);
    maximal_cut_length = readFraction(e, "maximal_cut_length", 50000);
    minimal_useful_size_2d = readFraction(e, "minimal_useful_size_2d", 0);
    optimization_level = readInt(e, "optimization_level", 1);
    cut_all_strips_first = readByte(e, "cut_all_strips_first", 0);
    first_direction_multi_stages = readByte(e, "first_direction_multi_stages", 0);
    number_of_stages = readInt(e, "number_of_stages", 2);
    only_pieces_of_the_same_size_in_a_strip = readByte(e, "only_pieces_of_the_same_size_in_a_strip", 0);
    single_piece_strips = readByte(e, "single_piece_strips", 0);
    waste_type = readByte(e, "waste_type", 0);
    random_seed = readInt(e, "random_seed", 0);
    which_optimization_engine = readByte(e, "which_optimization_engine", 0);
    round_to_fractional_index = readInt(e, "round_to_fractional_index", 4);
    cutter_thickness_1d = readFraction(e, "cutter_thickness_1d", 0);
    minimal_useful_size_1d = readFraction(e, "minimal_useful_size_1d", 0);
    waste_less_equal_to_1d = readFraction(e, "waste_less_equal_to_1d", 0);
    waste_greater_equal_to_1d = readFraction(e, "waste_greater_equal_to_1d", 0);
    // Here the fallback 1 equals a new record's value, so a file without this child prices per
    // area or length, as a fresh record does.
    price_per_unit = readFlag(e, "price_per_unit", 1);
    max_pieces_per_bar = readInt(e, "max_pieces_per_bar", 0);
    subtract_band_thickness_from_part_size = readByte(e, "subtract_band_thickness_from_part_size", 0);
    add_grinding_thickness_to_part_size = readByte(e, "add_grinding_thickness_to_part_size", 0);
    edge_band_tollerance = readFraction(e, "edge_band_tollerance", 0);
    trim_everything_from_beginning = readByte(e, "trim_everything_from_beginning", 0);
}
