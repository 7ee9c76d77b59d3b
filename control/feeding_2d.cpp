// Loading one sheet group into the rectangular engine: the settings in
// engine units, one entry per physical piece and sheet, each with user data
// leading back to its record, then the start of the chosen engine.
#include "control/cutting_software_2d.h"
#include "control/sheet_defects.h"
#include "control/unit_conversion.h"

#include "engine2d/tcut2d.h"

using unitconv::scaled;

void _cutting_software_2d::set_parameters_2d(const parameters_as_number_2d* settings, TCut2D* engine,
                                             double groupScale)
{
    if (!settings || !engine) return;
    const parameters_as_number_2d& s = *settings;
    engine->set_BladeWidth(scaled(s.cutter_thickness_2d, groupScale));
    engine->set_MinimalWidthBreakage(scaled(s.minimal_break_width, groupScale));
    engine->set_MinimalLengthBreakage(scaled(s.minimal_break_length_2d, groupScale));
    engine->set_OptimizationLevel(s.optimization_level);
    engine->set_RandomSeed(s.random_seed);
    engine->set_CutAllStripsFirst(s.cut_all_strips_first);
    engine->set_FirstDirectionMultiStages(s.first_direction_multi_stages);
    engine->set_SinglePieceStrips(s.single_piece_strips);
    engine->set_WasteType(s.waste_type);
    engine->set_OnlyPiecesOfTheSameHeightInAStrip(s.only_pieces_of_the_same_size_in_a_strip);
    engine->set_NumberOfStages(s.number_of_stages);
    engine->set_HeightTolerance(scaled(s.size_tolerance, groupScale));
    engine->set_MaximalCutLength(scaled(s.maximal_cut_length, groupScale));
    engine->set_MinimalUsefulSize(scaled(s.minimal_useful_size_2d, groupScale));
}

void _cutting_software_2d::run_engine_2d(const parts_array_2d* demand, int64_t piece_count,
                                         const int32_t* part_indexes, const stock_array_2d* sheets,
                                         int64_t sheet_count, const int32_t* stock_indexes,
                                         const parameters_as_number_2d* settings)
{
    // Without pieces or sheets there is nothing to lay out: the engine is not
    // started, so it never works on the tables of an earlier group.
    if (!demand || !sheets || !settings || !demand->items || !sheets->items || piece_count <= 0 ||
        sheet_count <= 0 || piece_count > kMaxEngineEntries || sheet_count > kMaxEngineEntries)
        return;
    const parameters_as_number_2d& s = *settings;
    TCut2D& engine = *cut2d;

    releaseUserData();
    m_userData.reserve(static_cast<size_t>(piece_count + sheet_count));

    engine.set_NumberOfDemandPieces(static_cast<int32_t>(piece_count));
    // The demand conversion gives every row either a grain (rotation not
    // set) or a rotation byte; the first row tells which for the group.
    const bool withGrain = demand->count > 0 && demand->items[0].allow_rotation == 255;
    int32_t entry = 0;
    for (int32_t k = 0; k < demand->count; ++k) {
        const part_as_number_2d& p = demand->items[k];
        fractional_double L = p.length;
        fractional_double W = p.width;
        if (s.subtract_band_thickness_from_part_size) {
            L -= p.edge_band.left_thick;
            L -= p.edge_band.right_thick;
            W -= p.edge_band.top_thick;
            W -= p.edge_band.bottom_thick;
        }
        if (s.add_grinding_thickness_to_part_size) {
            L += p.grinding.left_thick;
            L += p.grinding.right_thick;
            W += p.grinding.top_thick;
            W += p.grinding.bottom_thick;
        }
        const int32_t length = scaled(L, scale);
        const int32_t width = scaled(W, scale);
        for (int32_t copy = 0; copy < p.quantity && entry < piece_count; ++copy, ++entry) {
            const intptr_t data = newUserData(p.source_row, part_indexes[k]);
            if (withGrain)
                engine.SetDemandPieceWithGrain(entry, length, width, p.grain, data, 0);
            else
                engine.SetDemandPiece(entry, length, width, p.allow_rotation, data, 0);
        }
    }

    engine.set_NumberOfRepositoryPieces(static_cast<int32_t>(sheet_count));
    const bool trimAll = s.trim_everything_from_beginning != 0;
    entry = 0;
    for (int32_t k = 0; k < sheets->count; ++k) {
        const stock_as_number_2d& r = sheets->items[k];
        // The top and left trims come off the size; the bottom and right
        // ones stay as margins inside the sheet unless everything is trimmed
        // from the beginning.
        fractional_double L = r.length;
        fractional_double W = r.width;
        L -= r.trim.left_thick;
        W -= r.trim.top_thick;
        if (trimAll) {
            L -= r.trim.right_thick;
            W -= r.trim.bottom_thick;
        }
        const int32_t length = scaled(L, scale);
        const int32_t width = scaled(W, scale);
        const double keep = trimAll ? 0.0 : 1.0;
        const int32_t bottom = unitconv::scaledDouble(FractionToDouble(r.trim.bottom_thick) * keep, scale);
        const int32_t right = unitconv::scaledDouble(FractionToDouble(r.trim.right_thick) * keep, scale);
        // Every sheet of the row carries the row's defects as holes.
        const std::vector<EngineHole> holes =
            EngineHoles(r, scale, scaled(s.cutter_thickness_2d, scale), length, width);
        const auto holeCount = static_cast<int32_t>(holes.size());
        for (int32_t copy = 0; copy < r.quantity && entry < sheet_count; ++copy, ++entry) {
            const intptr_t data = newUserData(r.source_row, stock_indexes[k]);
            engine.SetRepositoryPieceWithGrain(entry, length, width, 0, 0, bottom, right, data, r.priority,
                                               holeCount, r.grain, r.price);
            for (int32_t h = 0; h < holeCount; ++h) {
                const EngineHole& e = holes[static_cast<size_t>(h)];
                engine.SetRepositoryPieceHole(entry, h, e.x1, e.y1, e.x2, e.y2);
            }
        }
    }

    switch (s.which_optimization_engine) {
    case 0: engine.StartGuillotine(); break;
    case 1: engine.StartNested(); break;
    case 2: engine.StartNStages(); break;
    default: break;
    }
    releaseUserData();
}
