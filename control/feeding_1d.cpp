// Loading one bar group (one material and width) into the linear engine:
// the settings in engine units, one entry per physical piece and bar, each
// with user data leading back to its record, then the run.
#include "control/cutting_software_2d.h"
#include "control/unit_conversion.h"

#include "engine1d/tcut1d.h"

using unitconv::scaled;

void _cutting_software_2d::set_parameters_1d(const parameters_as_number_2d* settings, TCut1D* engine,
                                             double groupScale)
{
    if (!settings || !engine) return;
    const parameters_as_number_2d& s = *settings;
    engine->set_BladeWidth(scaled(s.cutter_thickness_1d, groupScale));
    engine->set_OptimizationLevel(s.optimization_level);
    engine->set_RandomSeed(s.random_seed);
    engine->set_MinReusedWaste(scaled(s.waste_greater_equal_to_1d, groupScale));
    engine->set_MaxGarbageWaste(scaled(s.waste_less_equal_to_1d, groupScale));
    // The user's limit of pieces per bar reaches the engine only here; left
    // out, the setting would do nothing in a run.
    engine->set_MaxPiecesPerBar(s.max_pieces_per_bar);
}

void _cutting_software_2d::run_engine_1d(const parts_array_2d* demand, int64_t piece_count,
                                         const int32_t* part_indexes, const stock_array_2d* bars,
                                         int64_t bar_count_total, const int32_t* stock_indexes,
                                         const parameters_as_number_2d* settings)
{
    // The engine keeps its tables between runs: without pieces or bars it is
    // not started, so it never works on an earlier group's tables.
    if (!demand || !bars || !settings || !demand->items || !bars->items || piece_count <= 0 ||
        bar_count_total <= 0 || piece_count > kMaxEngineEntries || bar_count_total > kMaxEngineEntries)
        return;
    const parameters_as_number_2d& s = *settings;
    TCut1D& engine = *cut1d;

    releaseUserData();
    m_userData.reserve(static_cast<size_t>(piece_count + bar_count_total));

    // Every piece and bar of the group shares this width: the engine needs
    // it for the allowance of angled ends.
    engine.set_Width(scaled(demand->items[0].width, scale));
    engine.set_NumberOfDemandPieces(static_cast<int32_t>(piece_count));
    int32_t entry = 0;
    for (int32_t k = 0; k < demand->count; ++k) {
        const part_as_number_2d& p = demand->items[k];
        fractional_double L = p.length;
        if (s.add_grinding_thickness_to_part_size) {
            L += p.grinding.left_thick;
            L += p.grinding.right_thick;
        }
        const int32_t length = scaled(L, scale);
        for (int32_t copy = 0; copy < p.quantity && entry < piece_count; ++copy, ++entry)
            engine.SetDemandPiece3(entry, length, p.a1, p.a2, 0.0, 0, newUserData(p.source_row, part_indexes[k]));
    }

    engine.set_NumberOfRepositoryPieces(static_cast<int32_t>(bar_count_total));
    entry = 0;
    for (int32_t k = 0; k < bars->count; ++k) {
        const stock_as_number_2d& r = bars->items[k];
        fractional_double L = r.length;
        L -= r.trim.left_thick;
        L -= r.trim.right_thick;
        const int32_t length = scaled(L, scale);
        for (int32_t copy = 0; copy < r.quantity && entry < bar_count_total; ++copy, ++entry)
            engine.SetRepositoryPiece2(entry, length, r.price, r.priority, newUserData(r.source_row, stock_indexes[k]));
    }

    engine.Optimize();
    releaseUserData();
}
