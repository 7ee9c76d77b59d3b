// One run: the sheet phase over every material, then, unless stopped, the
// bar phase over every material and width. Each phase cuts the demand into
// groups, scales each group to whole engine units, runs the engine on it and
// finishes the new layouts; the outcome tells whether a size could not be
// scaled (1) or pieces were left unplaced (2).
#include "control/cutting_software_2d.h"
#include "control/unit_conversion.h"

#include "engine1d/tcut1d.h"
#include "engine2d/tcut2d.h"
#include "platform/localtime.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The usable rows of one group, copied in their order, with each row's index
// in the run's array and the number of physical items they stand for.
struct GroupRows {
    // The group's usable part rows, copied in the order they appear in the run's parts array.
    parts_array_2d demand;
    std::vector<int32_t> partIndexes;
    // The sum of the rows' positive quantities; run_engine_1d and run_engine_2d use it as the
    // number of engine entries.
    int64_t pieceCount = 0;
    stock_array_2d stock;
    std::vector<int32_t> stockIndexes;
    int64_t stockCount = 0;
};

// A row's quantity as a count of items, where zero or a negative quantity gives 0, so such a row
// never lowers a group's total.
int64_t physicalItems(int32_t quantity)
{
    return quantity > 0 ? quantity : 0;
}

// The arrays' resize starts afresh, so the rows are counted first.
template <typename Usable>
void collectParts(const parts_array_2d& parts, Usable usable, GroupRows& g)
{
    for (int32_t i = 0; i < parts.count; ++i)
        if (usable(parts.items[i])) g.partIndexes.push_back(i);
    g.demand.resize(static_cast<int32_t>(g.partIndexes.size()));
    for (int32_t k = 0; k < g.demand.count; ++k) {
        // partIndexes[k] leads back to the row in the run's array; run_engine_1d and run_engine_2d
        // store it in each entry's user data, and the labelling code later reads it as
        // array_index.
        g.demand.items[k] = parts.items[g.partIndexes[static_cast<size_t>(k)]];
        g.pieceCount += physicalItems(g.demand.items[k].quantity);
    }
}

// The same two passes as collectParts, over the stock rows and their counts.
template <typename Usable>
void collectStock(const stock_array_2d& stock, Usable usable, GroupRows& g)
{
    for (int32_t i = 0; i < stock.count; ++i)
        if (usable(stock.items[i])) g.stockIndexes.push_back(i);
    g.stock.resize(static_cast<int32_t>(g.stockIndexes.size()));
    for (int32_t k = 0; k < g.stock.count; ++k) {
        g.stock.items[k] = stock.items[g.stockIndexes[static_cast<size_t>(k)]];
        g.stockCount += physicalItems(g.stock.items[k].quantity);
    }
}

// A stock quantity typed as "plenty" must not expand into more entries than
// can be allocated. No more sheets or bars than pieces can ever be used, so
// past the limit each row is cut down to the group's piece count, which
// leaves every layout possible.
void boundStockCopies(GroupRows& g, int64_t limit)
{
    // Within the limit nothing is changed, so the engine gets the quantities as typed.
    if (g.stockCount <= limit) return;
    g.stockCount = 0;
    for (int32_t k = 0; k < g.stock.count; ++k) {
        int32_t& q = g.stock.items[k].quantity;
        // Example: with 40 pieces in the group, a row of 1000000 becomes 40 and a row of 25 stays
        // 25. With no pieces, a row above zero becomes 1 because of the max with 1.
        if (q > g.pieceCount) q = static_cast<int32_t>(std::max<int64_t>(g.pieceCount, 1));
        g.stockCount += physicalItems(q);
    }
}

// The monotonic clock in milliseconds, turned into seconds: 2500 ms since the start gives 2.5.
double elapsedSeconds(int64_t since)
{
    return static_cast<double>(platform::monotonicMs() - since) * 0.001;
}

} // namespace

// Only code that can make a PlansKey can start a run: the Plans object, or tests built with the
// test include path. Because the key has no copy, a caller must hold one already made.
TError_ce _cutting_software_2d::run_optimization(const PlansKey&, ProgressFunction progressFunction)
{
    ensureRecords();
    // Cleared so that a stop asked for in an earlier run does not end this one at its first check.
    stop_flag = 0;
    // A run ends any chance to undo the previous Accept.
    undo_parts.reset();
    undo_stock.reset();
    undo_demand_extra_components.reset();
    undo_extra_components.reset();
    // Earlier layouts are dropped, so the solution lists hold only this run's layouts.
    deleteSolutions();

    seconds_2d = 0.0;
    seconds_1d = 0.0;
    TError_ce outcome2d;
    TError_ce outcome1d;

    int64_t started = platform::monotonicMs();
    outcome2d = optimize_2d(progressFunction);
    seconds_2d = elapsedSeconds(started);

    // The bar phase runs only if the sheet phase was not stopped; otherwise seconds_1d stays 0 and
    // outcome1d stays as it was built.
    if (stop_flag == 0) {
        started = platform::monotonicMs();
        outcome1d = optimize_1d(progressFunction);
        seconds_1d = elapsedSeconds(started);
    }
    // A sheet-phase code other than 0 is returned in place of anything the bar phase found.
    return outcome2d.code != 0 ? outcome2d : outcome1d;
}

TError_ce _cutting_software_2d::optimize_2d(ProgressFunction progressFunction)
{
    ensureRecords();
    TError_ce outcome;
    scale = 1.0;
    scale_decimals = 0;
    progress = std::move(progressFunction);
    layouts_merged = 0;
    // Materials already grouped. Each material is cut once, at its first row; later rows of that
    // material only reach the placed-piece check.
    std::vector<my_w_string> handled;

    for (int32_t i = 0; i < parts->count; ++i) {
        progressNow();
        if (stop_flag) break;
        // Cleared for every row. requested stays 0 on rows whose material was seen before, so the
        // check below compares counts only on the row that ran a group.
        placed_pieces_2d = 0;
        int64_t requested = 0;

        const my_w_string material = parts->items[i].material;
        const bool seen = std::any_of(handled.begin(), handled.end(),
                                      [&](const my_w_string& m) { return m.equals(material); });
        if (!seen) {
            handled.push_back(material);
            GroupRows g;
            collectParts(
                *parts,
                [&](const part_as_number_2d& p) {
                    return p.useit != 0 && p.material.equals(material) && p.is_rectangular();
                },
                g);
            collectStock(
                *stock,
                [&](const stock_as_number_2d& s) {
                    return s.useit != 0 && s.material.equals(material) && s.is_rectangular();
                },
                g);
            requested = g.pieceCount;
            // requested is read before the stock is bounded; bounding changes stock quantities
            // only, never the piece count.
            boundStockCopies(g, kMaxEngineEntries);

            // Pieces with no matching sheets give code 2. Sheets with no pieces need no run.
            if (g.demand.count > 0 && g.stock.count > 0) {
                fractional_double offending;
                // Selection 2 adds the sheet settings, plus the band and grinding thicknesses that
                // the settings switch on. Passing nullptr and 0 adds no extra values.
                if (!find_integer_scale(&g.demand, &g.stock, parameters.get(), nullptr, 0, 2, &scale,
                                        &scale_decimals, &offending)) {
                    outcome.code = 1;
                    outcome.values[0] = offending;
                } else {
                    // The count of layouts before the run, so that labelNewLayouts2d touches only
                    // the layouts this group added.
                    const int32_t before = m_solutions_2d.count;
                    set_parameters_2d(parameters.get(), cut2d.get(), scale);
                    run_engine_2d(&g.demand, g.pieceCount, g.partIndexes.data(), &g.stock, g.stockCount,
                                  g.stockIndexes.data(), parameters.get());
                    labelNewLayouts2d(before, material);
                }
            } else if (g.demand.count > 0) {
                outcome.code = 2;
            }
        }
        // Example: 10 pieces requested and 8 placed gives code 2. This happens only if no earlier
        // group set a code.
        if (requested != 0 && requested != placed_pieces_2d && outcome.code == 0) outcome.code = 2;
    }

    compute_statistics_2d();
    progressNow();
    return outcome;
}

// Gives each new sheet layout its stock row's label and the group's material. It then decides each
// piece's rotation from its part row's length.
void _cutting_software_2d::labelNewLayouts2d(int32_t before, const my_w_string& material)
{
    const parameters_as_number_2d& s = *parameters;
    int32_t position = 0;
    for (TListaNode* node = m_solutions_2d.head; node; node = node->next, ++position) {
        // The list is walked from its head, and positions below before belong to earlier groups.
        if (position < before) continue;
        auto* layout = static_cast<Solution2D*>(node->data);
        if (!layout) continue;
        // A layout whose index is outside the stock array keeps its current label.
        if (layout->array_index >= 0 && layout->array_index < stock->count)
            layout->label = stock->items[layout->array_index].label;
        layout->material = material;

        // Only the length is rebuilt here, from the same thicknesses that run_engine_2d adds and
        // subtracts before scaling.
        for (int32_t j = 0; layout->pieces && j < layout->num_pieces; ++j) {
            TFractionalPiece2D& piece = layout->pieces[j];
            if (piece.array_index < 0 || piece.array_index >= parts->count) continue;
            const part_as_number_2d& row = parts->items[piece.array_index];
            fractional_double L = row.length;
            if (s.add_grinding_thickness_to_part_size) {
                L += row.grinding.left_thick;
                L += row.grinding.right_thick;
            }
            if (s.subtract_band_thickness_from_part_size) {
                L -= row.edge_band.left_thick;
                L -= row.edge_band.right_thick;
            }
            // Compared by value: the same size may be written as 12 1/2 or
            // 12 2/4, and only a size that differs means the piece was turned.
            // The engine's own flag is not used.
            piece.rotated = unitconv::sameValue(piece.length, L) ? 0 : 1;
            // The band and grinding sides are turned to match, so each thickness stays with the
            // piece edge it was given for.
            piece.edge_band.rotate(piece.rotated);
            piece.grinding.rotate(piece.rotated);
        }
    }
}

// The same steps as optimize_2d, but groups are keyed by material and width, since every bar of a
// group shares one width.
TError_ce _cutting_software_2d::optimize_1d(ProgressFunction progressFunction)
{
    ensureRecords();
    TError_ce outcome;
    scale = 1.0;
    scale_decimals = 0;
    progress = std::move(progressFunction);
    struct Handled {
        my_w_string material;
        double width;
    };
    std::vector<Handled> handled;

    for (int32_t i = 0; i < parts->count; ++i) {
        progressNow();
        if (stop_flag) break;
        placed_pieces_1d = 0;
        int64_t requested = 0;

        const my_w_string material = parts->items[i].material;
        // Widths are compared as doubles with ==, so two rows fall in one group only if their
        // values convert to the same double.
        const double width = FractionToDouble(parts->items[i].width);
        const bool seen = std::any_of(handled.begin(), handled.end(), [&](const Handled& h) {
            return h.material.equals(material) && h.width == width;
        });
        if (!seen) {
            handled.push_back({material, width});
            GroupRows g;
            collectParts(
                *parts,
                [&](const part_as_number_2d& p) {
                    return p.useit != 0 && p.material.equals(material) && FractionToDouble(p.width) == width &&
                           p.is_linear();
                },
                g);
            collectStock(
                *stock,
                [&](const stock_as_number_2d& s) {
                    return s.useit != 0 && s.material.equals(material) && FractionToDouble(s.width) == width &&
                           s.is_linear();
                },
                g);
            requested = g.pieceCount;
            boundStockCopies(g, kMaxEngineEntries);

            if (g.demand.count > 0 && g.stock.count > 0) {
                fractional_double offending;
                // Selection 1 adds only the bar settings; band and grinding thicknesses are not
                // part of the bar scale.
                if (!find_integer_scale(&g.demand, &g.stock, parameters.get(), nullptr, 0, 1, &scale,
                                        &scale_decimals, &offending)) {
                    outcome.code = 1;
                    outcome.values[0] = offending;
                } else {
                    const int32_t before = m_solutions_1d.count;
                    set_parameters_1d(parameters.get(), cut1d.get(), scale);
                    run_engine_1d(&g.demand, g.pieceCount, g.partIndexes.data(), &g.stock, g.stockCount,
                                  g.stockIndexes.data(), parameters.get());
                    labelNewLayouts1d(before, material);
                }
            } else if (g.demand.count > 0) {
                outcome.code = 2;
            }
        }
        if (requested != 0 && requested != placed_pieces_1d && outcome.code == 0) outcome.code = 2;
    }

    compute_statistics_1d();
    progressNow();
    return outcome;
}

// Gives each new bar layout its stock label and material, and each piece the label of its part
// row; no rotation is worked out for bars.
void _cutting_software_2d::labelNewLayouts1d(int32_t before, const my_w_string& material)
{
    int32_t position = 0;
    for (TListaNode* node = m_solutions_1d.head; node; node = node->next, ++position) {
        if (position < before) continue;
        auto* layout = static_cast<Solution1D*>(node->data);
        if (!layout) continue;
        if (layout->array_index >= 0 && layout->array_index < stock->count)
            layout->label = stock->items[layout->array_index].label;
        layout->material = material;
        for (int32_t j = 0; layout->pieces && j < layout->num_pieces; ++j) {
            TFractionalPiece1D& piece = layout->pieces[j];
            // A piece whose index is outside the parts array keeps its current label.
            if (piece.array_index >= 0 && piece.array_index < parts->count)
                piece.label = parts->items[piece.array_index].label;
        }
    }
}
