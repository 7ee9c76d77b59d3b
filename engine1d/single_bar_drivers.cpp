// The drivers of the single-bar optimiser: they hand it the uncut pieces
// that fit one stock bar at a time and turn its pattern into bars of the
// candidate, on one stock length, on the best of several lengths, or on
// every stock entry in order.
#include "engine1d/bar_filling.h"

#include "engine1d/bar_utilization.h"
#include "engine1d/single_bar_callbacks.h"
#include "engine1d/single_bar_optimization.h"
#include "engine1d/tcut1d.h"

#include <algorithm>
#include <vector>

namespace {

// A leftover must beat the best by more than this to win, so among equal leftovers the first stock
// length tried keeps the place.
constexpr double kLeftoverTolerance = 0.00001;

class SingleBarDriver {
public:
    SingleBarDriver(TCut1D& engine, SolutionCut1D& candidate, const part1d_array& parts,
                    const stock1d_array& stock)
        : m_engine(engine), m_opt(engine.singleBar()), m_fields(engine.singleBarFields()),
          m_candidate(candidate), m_parts(parts), m_stock(stock)
    {
        // configure gives the optimiser pointers to m_fields and m_context, so the driver must
        // stay in place while the optimiser runs.
        m_context.m_candidate = &candidate;
        m_context.m_parts = parts.items.data();
        m_context.m_partCount = parts.count;
        m_context.m_stock = stock.items.data();
        m_context.m_stockCount = stock.count;
        m_context.m_positions = &m_positions;
    }

    bool uncut(int32_t position) const
    {
        // A part is uncut while part_stock holds -1 at its demand index. An index outside
        // part_stock counts as cut, so that part is never handed.
        const int32_t index = m_parts[position].index;
        return index >= 0 && index < static_cast<int32_t>(m_candidate.part_stock.size())
               && m_candidate.part_stock[static_cast<size_t>(index)] == -1;
    }

    // The uncut parts in part-table order. Parts are only ever cut during a
    // driver's run, so the list only shrinks and each bar walks what is left.
    const std::vector<int32_t>& uncutParts()
    {
        // The first call scans the whole table once; later calls only filter out parts cut since
        // the last call.
        if (!m_uncutKnown) {
            for (int32_t i = 0; i < m_parts.count; ++i)
                if (uncut(i)) m_uncut.push_back(i);
            m_uncutKnown = true;
        } else {
            m_uncut.erase(std::remove_if(m_uncut.begin(), m_uncut.end(), [this](int32_t i) { return !uncut(i); }),
                          m_uncut.end());
        }
        return m_uncut;
    }

    bool anyUncut() { return !uncutParts().empty(); }

    bool anyFits(int32_t length)
    {
        for (const int32_t i : uncutParts())
            if (m_parts[i].length <= length) return true;
        return false;
    }

    // Every setting of the optimiser for a bar of the given stock entry.
    void configure(int32_t stockPosition, void (*generation)(void*, void*), void (*result)(void*, void*))
    {
        // Every setting is applied again for each bar, since the stock entry, and with it the
        // length and price, can change between bars.
        const stock1d& entry = m_stock[stockPosition];
        m_opt.m_barLength = entry.length;
        m_opt.m_price = entry.price;
        m_opt.m_seed = m_engine.randomSeed();
        m_opt.m_profileWidth = m_engine.width();
        m_opt.m_kerf = m_engine.bladeWidth();
        m_opt.m_maxPieces = m_engine.maxPiecesPerBar();
        m_opt.m_scrapLimit = m_engine.maxGarbageWaste();
        m_opt.m_remnantLimit = m_engine.minReusedWaste();
        // Both callbacks receive the engine fields first and the context second, as the callbacks
        // expect.
        m_opt.m_onGeneration = {generation, &m_fields, &m_context};
        m_opt.m_onResult = {result, &m_fields, &m_context};
    }

    // Hands the uncut parts no longer than length; returns how many.
    int32_t hand(int32_t length)
    {
        // m_positions is read by emitBar through the context, so optimiser part j is
        // m_parts[m_positions[j]]. Example: uncut parts at 1, 4 and 6 with lengths 300, 900 and
        // 200 on a 500 bar give m_positions = {1,6}, and optimiser part 1 is m_parts[6].
        m_positions.clear();
        for (const int32_t i : uncutParts())
            if (m_parts[i].length <= length) m_positions.push_back(i);
        const int32_t n = static_cast<int32_t>(m_positions.size());
        m_opt.SetPartCount(n);
        for (int32_t j = 0; j < n; ++j) m_opt.m_parts[j] = m_parts[m_positions[static_cast<size_t>(j)]];
        return n;
    }

    void run()
    {
        // The reset keeps the previous bar's stagnation count from shortening this bar's search.
        m_fields.m_stagnationCounter = 0;
        m_opt.Optimize();
    }

    void totals()
    {
        // Bar lengths are summed in 64 bits so that a long order cannot overflow the total.
        int64_t barLength = 0;
        double gross = 0.0;
        for (const TListaNode* p = m_candidate.bars.head; p; p = p->next) {
            const auto* bar = static_cast<const BarUtilization*>(p->data);
            barLength += bar->length;
            gross += bar->gross_waste;
        }
        m_candidate.bar_length = barLength;
        m_candidate.gross_waste = gross;
    }

    // The bar emit-one just added belongs to the stock entry at position s.
    void claimLastBar(int32_t before, int32_t s)
    {
        // When the optimiser emitted no bar, the tail belongs to an earlier bar and is left alone.
        if (m_candidate.bars.count <= before) return;
        auto* bar = static_cast<BarUtilization*>(m_candidate.bars.tail->data);
        const int32_t index = m_stock[s].index;
        bar->stock = index;
        if (index >= 0 && index < static_cast<int32_t>(m_candidate.stock_bar.size()))
            m_candidate.stock_bar[static_cast<size_t>(index)] = m_candidate.bars.count - 1;
    }

    TCut1D& m_engine;
    TSingleBarOptimization& m_opt;
    SingleBarEngineFields& m_fields;
    SolutionCut1D& m_candidate;
    const part1d_array& m_parts;
    const stock1d_array& m_stock;
    std::vector<int32_t> m_positions;
    std::vector<int32_t> m_uncut;
    bool m_uncutKnown = false;
    SingleBarContext m_context;
};

void fillOneLength(TCut1D& engine, SolutionCut1D& candidate, const stock1d_array& stock, const part1d_array& parts,
                   bool quick)
{
    SingleBarDriver d(engine, candidate, parts, stock);
    // Every bar is cut from the length of stock[0]. The loop ends once there are as many bars as
    // stock entries, or on stop, nothing uncut, nothing fitting, or no bar emitted.
    while (stock.count > 0 && candidate.bars.count < stock.count) {
        engine.raiseProgress();
        if (engine.stopped()) {
            // Only quick mode clears the completion flag on a stop.
            if (quick) engine.completionFlag() = 0;
            break;
        }
        d.configure(0, quick ? oneShotCallback : stagnationCallback, emitAllCallback);
        // Emit-all numbers new bars from the current bar count, so copies fall on consecutive
        // stock positions.
        d.m_context.m_stockPosition = candidate.bars.count;
        if (!d.anyUncut()) break;
        const int32_t handed = d.hand(stock[0].length);
        if (handed == 0) break;
        const int32_t before = candidate.bars.count;
        d.run();
        if (candidate.bars.count == before) break;
        // The round ends when the last bar emitted holds as many pieces as were handed.
        if (static_cast<const BarUtilization*>(candidate.bars.tail->data)->count == handed) break;
    }
    d.totals();
}

} // namespace

void FillBarsOneLength(TCut1D& engine, SolutionCut1D& candidate, const stock1d_array& stock,
                       const part1d_array& parts)
{
    fillOneLength(engine, candidate, stock, parts, false);
}

void FillBarsOneLengthQuick(TCut1D& engine, SolutionCut1D& candidate, const stock1d_array& stock,
                            const part1d_array& parts)
{
    fillOneLength(engine, candidate, stock, parts, true);
}

void FillBarsBestLength(TCut1D& engine, SolutionCut1D& candidate, const part1d_array& parts,
                        const stock1d_array& stock, int32_t exactFillerLimit)
{
    SingleBarDriver d(engine, candidate, parts, stock);
    SingleBarEngineFields& fields = engine.singleBarFields();
    // used marks the stock entries already given a run, so no entry is chosen twice.
    std::vector<uint8_t> used(static_cast<size_t>(std::max(stock.count, 0)), 0);

    while (candidate.bars.count < stock.count) {
        int32_t best = -1;
        // The starting value is the largest int32, so the first trial with at least one piece
        // wins.
        double bestLeftover = 2147483647.0;
        int32_t lastTried = -1;
        if (engine.stopped()) break;
        for (int32_t s = 0; s < stock.count; ++s) {
            if (used[static_cast<size_t>(s)]) continue;
            // Only a repeat of the last tried length is skipped. Unused lengths 6000, 6000, 4000,
            // 6000 are tried at positions 0, 2 and 3.
            if (lastTried >= 0 && stock[s].length == stock[lastTried].length) continue;
            // One trial per stock length and bar: many of them on a long
            // order, so the window hears from the run between them.
            engine.pulse();
            // This break leaves only the trial loop; the check after it ends the whole run.
            if (engine.stopped()) break;
            lastTried = s;
            d.configure(s, stagnationCallback, evaluationCallback);
            engine.singleBar().SetExactFillerLimit(exactFillerLimit);
            if (!d.anyUncut()) break;
            d.hand(stock[s].length);
            fields.m_evaluatedPieceCount = 0;
            fields.m_evaluatedLeftover = 0.0;
            d.run();
            // A trial must place at least one piece. With a best of 120, a leftover of 119.99999
            // is not better, because the difference does not exceed the tolerance.
            if (bestLeftover - fields.m_evaluatedLeftover > kLeftoverTolerance && fields.m_evaluatedPieceCount > 0) {
                best = s;
                bestLeftover = fields.m_evaluatedLeftover;
            }
        }
        if (best < 0 || engine.stopped()) break;

        // The optimiser reseeds itself, so this run repeats the evaluated one.
        d.configure(best, stagnationCallback, emitOneCallback);
        engine.singleBar().SetExactFillerLimit(exactFillerLimit);
        // Emit-one lays its bar on this position, and claimLastBar ties the bar to the same entry.
        d.m_context.m_stockPosition = best;
        d.hand(stock[best].length);
        const int32_t before = candidate.bars.count;
        d.run();
        d.claimLastBar(before, best);
        // The entry is marked even if no bar was emitted, so each pass drops one entry from the
        // trials.
        used[static_cast<size_t>(best)] = 1;
    }
    d.totals();
}

void FillBarsInStockOrder(TCut1D& engine, SolutionCut1D& candidate, const part1d_array& parts,
                          const stock1d_array& stock)
{
    SingleBarDriver d(engine, candidate, parts, stock);
    // Each stock entry gets at most one bar, in stock order.
    for (int32_t s = 0; s < stock.count; ++s) {
        engine.raiseProgress();
        if (engine.stopped()) {
            engine.completionFlag() = 0;
            break;
        }
        d.configure(s, stagnationCallback, emitOneCallback);
        if (!d.anyUncut()) break;
        // A continue rather than a break, since a later, longer entry may still take a part.
        if (!d.anyFits(stock[s].length)) continue;
        d.m_context.m_stockPosition = s;
        d.hand(stock[s].length);
        const int32_t before = candidate.bars.count;
        d.run();
        d.claimLastBar(before, s);
    }
    // Totals cover every bar in the candidate, including any that were there before this driver
    // ran.
    d.totals();
}
