#pragma once
// The technical parameters of a run, for the sheet and the bar engine alike:
// filled from the technical settings dialogs before every run and before a
// project is saved, copied by the controller for the run, and kept in the
// project file as "technical_parameters".
//
// XML: one child per field, named as the field. Reading sets every field:
// from its child, or to the value files without that child were made with,
// which is not always the constructor's (see the .cpp).

#include "model/fractional_double.h"

#include <cstdint>

#include <pugixml.hpp>

class parameters_as_number_2d {
public:
    fractional_double cutter_thickness_2d;     // saw-cut width on sheets
    fractional_double minimal_break_width;     // narrowest strip a cut may leave
    fractional_double minimal_break_length_2d; // shortest strip a cut may leave
    int32_t optimization_level = 100;          // effort of both engines, 1 to 250
    uint8_t cut_all_strips_first = 0;
    uint8_t first_direction_multi_stages = 0;  // 0 horizontal, 1 vertical
    fractional_double size_tolerance;          // of pieces sharing a strip
    fractional_double maximal_cut_length = 7000;
    fractional_double minimal_useful_size_2d;  // smallest reusable waste side
    int32_t number_of_stages = 0;              // of the N-stage engine
    uint8_t only_pieces_of_the_same_size_in_a_strip = 0;
    uint8_t single_piece_strips = 0;
    uint8_t waste_type = 0;                    // 0 maximal area, 1 at the end
    int32_t random_seed = 0;
    uint8_t which_optimization_engine = 0;     // 0 guillotine, 1 nested, 2 N-stage
    int32_t round_to_fractional_index = 3;     // fractions in 2^(k+1)-ths
    fractional_double cutter_thickness_1d;     // saw-cut width on bars
    uint8_t price_per_unit = 1;                // 0 per sheet or bar, 1 per area or length
    int32_t max_pieces_per_bar = 0;            // 0: no limit
    fractional_double minimal_useful_size_1d;  // shortest remnant taken back to stock
    fractional_double waste_less_equal_to_1d;  // leftovers up to this are garbage
    fractional_double waste_greater_equal_to_1d; // leftovers from this on are reusable
    uint8_t subtract_band_thickness_from_part_size = 0;
    uint8_t add_grinding_thickness_to_part_size = 0;
    fractional_double edge_band_tollerance;
    uint8_t trim_everything_from_beginning = 0;

    void write_xml(pugi::xml_node element) const;
    void read_xml(pugi::xml_node element);
};
