// Passes over finished solutions with angled pieces. Short bars whose mitres
// do not meet are laid out in every piece order and keep the shortest; bars
// found on square-cut copies are laid out again with the true angles, and
// their leftovers recomputed from that layout.
#include "engine1d/angled_passes.h"

#include "engine1d/angled_layout.h"
#include "engine1d/bar_utilization.h"
#include "engine1d/chromosome1d.h"
#include "engine1d/single_bar_optimization.h"
#include "engine1d/tcut1d.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double kTolerance = 0.00001;
constexpr double kWasteTolerance = 0.000001;

struct LaidBar {
    std::vector<bar_piece> pieces; // part = demand index
    int32_t placed = 0;
    Chromosome1D layout;
};

// Lays the demand pieces of `order` (demand indexes) on a bar of the given
// length with the engine's settings.
void layOut(TCut1D& engine, const std::vector<int32_t>& order, int32_t capacity, int32_t scrapLimit,
            int32_t remnantLimit, LaidBar& out)
{
    const part1d_array& demand = engine.demandTable();
    const int32_t n = static_cast<int32_t>(order.size());
    part1d_array local;
    local.allocate(n);
    for (int32_t i = 0; i < n; ++i) {
        local[i] = demand[order[static_cast<size_t>(i)]];
        local[i].placed = 0;
    }
    out.layout.order.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) out.layout.order[static_cast<size_t>(i)] = i;
    out.pieces.assign(static_cast<size_t>(n), bar_piece{});
    LayoutAngledPiecesOnBar(n, local, out.layout, out.placed, out.pieces, engine.maxPiecesPerBar(),
                            engine.bladeWidth(), capacity, engine.width(), kTolerance, scrapLimit, remnantLimit);
    out.pieces.resize(static_cast<size_t>(out.placed));
    for (bar_piece& p : out.pieces) p.part = order[static_cast<size_t>(p.part)];
}

bool knownParts(const TCut1D& engine, const BarUtilization& bar)
{
    const int32_t n = std::min<int32_t>(engine.demandTable().count, static_cast<int32_t>(engine.demandTable().items.size()));
    if (bar.count < 0 || bar.count > static_cast<int32_t>(bar.pieces.size())) return false;
    for (int32_t j = 0; j < bar.count; ++j) {
        const int32_t part = bar.pieces[static_cast<size_t>(j)].part;
        if (part < 0 || part >= n) return false;
    }
    return true;
}

// The bar's figures from an angled layout of all its pieces.
void adoptLayout(TCut1D& engine, BarUtilization& bar, const LaidBar& laid)
{
    bar.pieces = laid.pieces;
    bar.count = laid.placed;
    bar.used = laid.layout.laid_length;
    double gross = 0.0;
    bar.waste = BarEndLeftover(bar.length, engine.bladeWidth(), laid.layout, gross);
    bar.gross_waste = gross;
    const double room = bar.length - laid.layout.used_length;
    bar.last_cut = room >= engine.bladeWidth() ? engine.bladeWidth() : (room > 0.0 ? room : 0.0);
}

void retotal(SolutionCut1D& solution)
{
    solution.waste = 0.0;
    solution.gross_waste = 0.0;
    solution.bars_with_waste = 0;
    solution.cut_length = 0;
    for (const TListaNode* p = solution.bars.head; p; p = p->next) {
        const auto* bar = static_cast<const BarUtilization*>(p->data);
        solution.waste += bar->waste;
        solution.gross_waste += bar->gross_waste;
        solution.cut_length += bar->used;
        if (bar->waste > kWasteTolerance) ++solution.bars_with_waste;
    }
}

} // namespace

PermutationTable::PermutationTable()
{
    // Built by insertion: the orders of k + 1 positions insert k into every
    // order of k positions, first at the end, then one place further forward.
    std::vector<std::array<int32_t, 5>> table(1);
    table[0] = {0, 1, 2, 3, 4};
    for (int32_t k = 1; k < 5; ++k) {
        std::vector<std::array<int32_t, 5>> next;
        for (int32_t at = k; at >= 0; --at)
            for (const auto& row : table) {
                std::array<int32_t, 5> r{0, 1, 2, 3, 4};
                int32_t from = 0;
                for (int32_t i = 0; i <= k; ++i) r[static_cast<size_t>(i)] = i == at ? k : row[static_cast<size_t>(from++)];
                next.push_back(r);
            }
        table = std::move(next);
    }
    for (size_t i = 0; i < table.size() && i < rows.size(); ++i) rows[i] = table[i];
}

const PermutationTable& permutationTable()
{
    static const PermutationTable table;
    return table;
}

void ReorderAngledBars(TCut1D& engine, SolutionCut1D& solution)
{
    const PermutationTable& table = permutationTable();
    const TSingleBarOptimization& opt = engine.singleBar();
    for (TListaNode* node = solution.bars.head; node; node = node->next) {
        auto* bar = static_cast<BarUtilization*>(node->data);
        const int32_t n = bar->count;
        if (n < 2 || n > 5 || !knownParts(engine, *bar)) continue;
        if (engine.AnglesMatch(bar->pieces.data(), n)) continue;

        double bestUsed = bar->length;
        bool changed = false;
        LaidBar best;
        std::vector<int32_t> order(static_cast<size_t>(n));
        for (int32_t r = 0; r < PermutationTable::kFactorial[static_cast<size_t>(n)]; ++r) {
            for (int32_t i = 0; i < n; ++i)
                order[static_cast<size_t>(i)] = bar->pieces[static_cast<size_t>(table.rows[static_cast<size_t>(r)][static_cast<size_t>(i)])].part;
            LaidBar trial;
            layOut(engine, order, bar->length, opt.m_scrapLimit, opt.m_remnantLimit, trial);
            if (trial.placed == n && trial.layout.used_length < bestUsed - kTolerance) {
                bestUsed = trial.layout.used_length;
                best = std::move(trial);
                changed = true;
            }
        }
        // The new order takes less of the bar: its leftover is recomputed so
        // that the bar's figures describe the layout it now holds.
        if (changed) adoptLayout(engine, *bar, best);
    }
    retotal(solution);
}

void RelayAngledBars(TCut1D& engine, SolutionCut1D& solution, const part1d_array& /*parts*/)
{
    if (solution.bars.count == 0) return;
    const TSingleBarOptimization& opt = engine.singleBar();
    for (TListaNode* node = solution.bars.head; node; node = node->next) {
        auto* bar = static_cast<BarUtilization*>(node->data);
        if (bar->count <= 0 || !knownParts(engine, *bar)) continue;
        std::vector<int32_t> order(static_cast<size_t>(bar->count));
        for (int32_t j = 0; j < bar->count; ++j) order[static_cast<size_t>(j)] = bar->pieces[static_cast<size_t>(j)].part;
        LaidBar laid;
        layOut(engine, order, bar->length, opt.m_scrapLimit, opt.m_remnantLimit, laid);
        // The limits may roll the layout back to fewer pieces; every piece
        // of the bar fits without them (its square-cut copy took at least as
        // much bar), so the bar keeps all its pieces.
        if (laid.placed != bar->count) layOut(engine, order, bar->length, 0, 0, laid);
        if (laid.placed == bar->count) {
            adoptLayout(engine, *bar, laid);
            continue;
        }
        // Kept as it was; only its cut length is that of the true pieces.
        int64_t used = 0;
        for (int32_t part : order) used += engine.demandTable()[part].length;
        bar->used = used;
    }
    retotal(solution);
}
