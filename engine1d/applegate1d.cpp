// Column generation over bar patterns: the passes of one call, cutting the
// planned patterns as whole bars, carrying the rest over to the next pass,
// and the residual step that hands what is left to a bar-filling method.
#include "engine1d/applegate1d.h"

#include "engine1d/activity_with_bar.h"
#include "engine1d/applegate1d_run.h"
#include "engine1d/bar_filling.h"
#include "engine1d/bar_utilization.h"
#include "model/stable_sort.h"
#include "engine1d/tcut1d.h"

#include <algorithm>
#include <cmath>

namespace {
// Below this a bar's waste does not count it among the bars with waste, and two price-per-length
// ratios in the residual sort count as equal.
constexpr double kPlanWasteTolerance = 0.000001;
} // namespace

void TApplegate1D::Solve(SolutionCut1D& candidate, const part1d_array& parts, const stock1d_array& stock,
                         int32_t kerf, int32_t effort, int32_t scrapLimit, int32_t remnantLimit, TCut1D& engine)
{
    // All working state lives in the run, so each call starts with fresh kinds, patterns and
    // second chance.
    ApplegateRun run(candidate, parts, stock, kerf, effort, scrapLimit, remnantLimit, engine);
    run.solve();
}

void TApplegate1D::SolveFromBars(SolutionCut1D& candidate, const part1d_array& parts, const stock1d_array& stock,
                                 int32_t kerf, int32_t effort, int32_t scrapLimit, int32_t remnantLimit,
                                 TCut1D& engine, TLista& bars)
{
    // The run takes over each bar it can copy as a pattern; what makes it to the delete below is
    // whatever is still in the list.
    ApplegateRun run(candidate, parts, stock, kerf, effort, scrapLimit, remnantLimit, engine);
    run.solveFromBars(bars);
    // Bars that did not become patterns are not leaked.
    DeleteBarList(bars);
}

// An effort below 1 is raised to 1, so the node limits built from it are never zero.
ApplegateRun::ApplegateRun(SolutionCut1D& candidate, const part1d_array& parts, const stock1d_array& stock,
                           int32_t kerf, int32_t effort, int32_t scrapLimit, int32_t remnantLimit, TCut1D& engine)
    : m_candidate(candidate), m_parts(parts), m_stock(stock), m_kerf(kerf), m_effort(std::max(effort, 1)),
      m_scrapLimit(scrapLimit), m_remnantLimit(remnantLimit), m_engine(engine)
{
    part1d_array_merged::Build(parts, m_partKinds, m_partMap);
    stock1d_array_merged::Build(stock, m_stockKinds, m_stockMap);
    // A piece needs its length and one cut; a bar offers its length and one
    // cut, so that the cut behind its last piece may run off its end.
    for (part1d_merged& k : m_partKinds.items) k.length += kerf;
    for (stock1d_merged& s : m_stockKinds.items) s.length += kerf;
    // Reserved only now, as the longest bar must already hold its kerf.
    reserveKnapsack();
}

ApplegateRun::~ApplegateRun()
{
    clearPatterns();
}

// The list owns the patterns; m_byPosition holds the same pointers by position, so both are
// emptied together and neither keeps a freed one.
void ApplegateRun::clearPatterns()
{
    for (TListaNode* p = m_patterns.head; p; p = p->next) delete static_cast<TActivity*>(p->data);
    m_patterns.Clear();
    m_byPosition.clear();
}

// A pattern's place in m_byPosition is its position for the tags, the searches and the
// multiplicities.
void ApplegateRun::appendPattern(TActivity* pattern)
{
    m_patterns.Append(pattern);
    m_byPosition.push_back(pattern);
}

// True also with no patterns; it means nothing left in the plan can be cut as a whole bar.
bool ApplegateRun::allValuesBelowOne() const
{
    for (const TActivity* a : m_byPosition)
        if (a->value >= 1.0) return false;
    return true;
}

void ApplegateRun::solve()
{
    while (m_partKinds.count > 0 && m_stockKinds.count > 0) {
        clearPatterns();
        // exactCover leaves its enumerated patterns in place; when it gives up, patternGeneration
        // searches over them or, past kMaxEnumerated, starts again from initial patterns.
        if (limitsSet() || !exactCover()) patternGeneration();

        // A stopped search still cuts what its last plan holds; the pieces
        // left go to the residual step, so the candidate stays whole.
        bool stockRanOut = false;
        const int32_t added = cutPatterns(false, stockRanOut);
        bool stop = added == 0 || m_engine.stopped();
        // m_secondChance is never cleared, so only the first pass whose plan is spent gets another
        // pass; the next such pass stops.
        if (!stop && allValuesBelowOne()) {
            if (m_secondChance)
                stop = true;
            else
                m_secondChance = 1;
        }
        if (stop) {
            residual(false);
            break;
        }
        // Pruning only after cutting keeps later passes from planning for kinds that can no longer
        // be cut.
        tidyKinds(stockRanOut);
    }
}

bool ApplegateRun::makePatternsFromBars(TLista& bars)
{
    const int32_t rowCount = rows();
    while (bars.head) {
        auto* bar = static_cast<BarUtilization*>(bars.head->data);
        bars.RemoveFirst();
        auto* pattern = new TActivityWithBar(rowCount);
        pattern->bar.reset(bar);
        // Stock and piece indexes come from other methods, so they are range-checked before any
        // map lookup.
        bool known = bar->stock >= 0 && bar->stock < static_cast<int32_t>(m_stockMap.size())
                     && m_stockMap[static_cast<size_t>(bar->stock)] >= 0 && bar->count > 0
                     && bar->count <= static_cast<int32_t>(bar->pieces.size());
        for (int32_t j = 0; known && j < bar->count; ++j) {
            const int32_t part = bar->pieces[static_cast<size_t>(j)].part;
            const int32_t kind = part >= 0 && part < static_cast<int32_t>(m_partMap.size())
                                     ? m_partMap[static_cast<size_t>(part)]
                                     : -1;
            if (kind < 0 || kind >= rowCount) {
                known = false;
                break;
            }
            pattern->counts[static_cast<size_t>(kind)] += 1;
        }
        // The pattern took over the bar, so deleting it frees the bar too.
        if (!known) {
            // A bar of pieces or stock this call does not know cannot be copied.
            delete pattern;
            continue;
        }
        pattern->stock = m_stockMap[static_cast<size_t>(bar->stock)];
        pattern->used = static_cast<double>(bar->used);
        pattern->waste = bar->waste;
        appendPattern(pattern);
    }
    return m_patterns.count > 0;
}

void ApplegateRun::solveFromBars(TLista& bars)
{
    while (m_partKinds.count > 0 && m_stockKinds.count > 0) {
        if (bars.count == 0) return;
        clearPatterns();
        makePatternsFromBars(bars);
        // Values are cleared so that only the relaxation's result counts as a plan.
        for (TActivity* a : m_byPosition) a->value = 0.0;
        std::vector<double> duals;
        if (!m_byPosition.empty()) solveRelaxation(duals);

        bool stockRanOut = false;
        const int32_t added = cutPatterns(true, stockRanOut);
        bool stop = added == 0 || m_engine.stopped();
        if (!stop && allValuesBelowOne()) {
            if (m_secondChance)
                stop = true;
            else
                m_secondChance = 1;
        }
        if (stop) {
            residual(true);
            break;
        }
        tidyKinds(stockRanOut);
        // Pieces left after a pass go to bar filling at once.
        residual(true);
    }
}

int32_t ApplegateRun::cutPatterns(bool fromBars, bool& stockRanOut)
{
    int32_t added = 0;
    const int32_t rowCount = rows();
    std::vector<int32_t> cursor(static_cast<size_t>(rowCount), 0);
    for (TActivity* a : m_byPosition) {
        // Only whole multiples are cut; the fraction stays in value for allValuesBelowOne.
        if (a->value < 1.0) continue;
        if (a->stock < 0 || a->stock >= m_stockKinds.count) continue;
        stock1d_merged& kind = m_stockKinds[a->stock];
        int64_t b = static_cast<int64_t>(std::trunc(a->value));
        // Example: value 3.7 gives 3; a kind with c = 2 and 5 pieces left then lowers it to 5 / 2
        // = 2.
        b = std::min<int64_t>(b, kind.count);
        int32_t pieces = 0;
        for (int32_t k = 0; k < rowCount; ++k) {
            const int32_t c = a->countOf(k);
            if (c <= 0) continue;
            pieces += c;
            // This only ever lowers b, so the cap holds for every kind in the pattern.
            if (m_partKinds[k].count < c * b) b = m_partKinds[k].count / c;
        }
        // A pattern without pieces would only cut empty bars.
        if (b <= 0 || pieces == 0) continue;
        // In the bar-based pass every pattern comes from makePatternsFromBars, hence the cast.
        const auto* source = fromBars ? static_cast<TActivityWithBar*>(a)->bar.get() : nullptr;
        if (fromBars && !source) continue;

        for (int64_t j = 0; j < b; ++j) {
            // A stock kind's bars sit contiguously from first, which moves forward as bars are
            // used, so the j-th copy takes the j-th unused bar.
            const stock1d& entry = m_stock[kind.first + static_cast<int32_t>(j)];
            auto* bar = new BarUtilization;
            if (source) {
                bar->Assign(*source);
                bar->stock = entry.index;
                bar->weight = 0.0;
                // Each position takes the next piece of its own kind, so the
                // copy's recorded lengths stay valid for it.
                for (int32_t k = 0; k < rowCount; ++k)
                    cursor[static_cast<size_t>(k)] = m_partKinds[k].first + static_cast<int32_t>(j) * a->countOf(k);
                for (bar_piece& piece : bar->pieces) {
                    // The lookup uses the copied piece's old part before it is replaced.
                    const int32_t k = m_partMap[static_cast<size_t>(piece.part)];
                    const part1d& part = m_parts[cursor[static_cast<size_t>(k)]++];
                    piece.part = part.index;
                    bar->weight += part.weight;
                    if (part.index >= 0 && part.index < static_cast<int32_t>(m_candidate.part_stock.size()))
                        m_candidate.part_stock[static_cast<size_t>(part.index)] = entry.index;
                }
            } else {
                bar->stock = entry.index;
                // Kind lengths carry one kerf; the bar is recorded at its true length.
                bar->length = kind.length - m_kerf;
                bar->price = kind.price;
                bar->pieces.reserve(static_cast<size_t>(pieces));
                for (int32_t k = 0; k < rowCount; ++k) {
                    const int32_t c = a->countOf(k);
                    const int32_t first = m_partKinds[k].first + static_cast<int32_t>(j) * c;
                    for (int32_t t = 0; t < c; ++t) {
                        const part1d& part = m_parts[first + t];
                        bar_piece piece;
                        piece.part = part.index;
                        bar->pieces.push_back(piece);
                        bar->weight += part.weight;
                        // m_parts holds the caller's pieces without kerf, so used is the true cut
                        // length.
                        bar->used += part.length;
                        if (part.index >= 0 && part.index < static_cast<int32_t>(m_candidate.part_stock.size()))
                            m_candidate.part_stock[static_cast<size_t>(part.index)] = entry.index;
                    }
                }
                bar->count = static_cast<int32_t>(bar->pieces.size());
                // The pattern's waste, in kerfed lengths, is the bar less its pieces and the cuts
                // between them. Example: bar 6000, kerf 5, five pieces of 1000 leave 980; a last
                // cut of 5 leaves 975 waste. With 3 left, that 3 is all the last cut takes and
                // waste is 0.
                const double room = a->waste;
                if (room >= m_kerf) {
                    bar->waste = room - m_kerf;
                    bar->last_cut = m_kerf;
                } else {
                    bar->waste = 0.0;
                    bar->last_cut = room;
                }
                bar->gross_waste = static_cast<double>(bar->length - bar->used);
            }

            m_candidate.bars.Append(bar);
            if (entry.index >= 0 && entry.index < static_cast<int32_t>(m_candidate.stock_bar.size()))
                m_candidate.stock_bar[static_cast<size_t>(entry.index)] = m_candidate.bars.count - 1;
            m_candidate.cut_length += bar->used;
            m_candidate.bar_length += bar->length;
            if (bar->waste > kPlanWasteTolerance) m_candidate.bars_with_waste += 1;
            m_candidate.waste += bar->waste;
            m_candidate.price += bar->price;
            m_candidate.weight += bar->weight;
            m_candidate.gross_waste += bar->gross_waste;
            ++added;
        }

        for (int32_t k = 0; k < rowCount; ++k) {
            const int32_t c = a->countOf(k);
            if (c <= 0) continue;
            // Used pieces are taken from the front of each kind, which keeps the contiguous layout
            // cutPatterns reads.
            m_partKinds[k].first += c * static_cast<int32_t>(b);
            m_partKinds[k].count -= c * static_cast<int32_t>(b);
        }
        kind.count -= static_cast<int32_t>(b);
        kind.first += static_cast<int32_t>(b);
        if (kind.count == 0) stockRanOut = true;
        // Example: value 3.7 cut twice leaves 1.7, so the pass is not yet spent.
        a->value -= static_cast<double>(b);
    }
    return added;
}

void ApplegateRun::tidyKinds(bool stockRanOut)
{
    int32_t longest = -1;
    // Stock kinds run by ascending length, so the last one with bars left is the longest; with no
    // bars left every part kind is dropped and the loops end.
    for (int32_t s = m_stockKinds.count - 1; s >= 0; --s)
        if (m_stockKinds[s].count > 0) {
            longest = m_stockKinds[s].length;
            break;
        }
    std::vector<part1d_merged> parts;
    for (int32_t k = 0; k < m_partKinds.count; ++k)
        if (m_partKinds[k].count > 0 && m_partKinds[k].length <= longest) parts.push_back(m_partKinds[k]);
    m_partKinds.items = parts;
    m_partKinds.count = static_cast<int32_t>(parts.size());

    if (stockRanOut) {
        // Part kinds run by descending length, so the last is the shortest; with none left only
        // empty stock kinds are dropped.
        const int32_t shortest = m_partKinds.count > 0 ? m_partKinds[m_partKinds.count - 1].length : 0;
        std::vector<stock1d_merged> stock;
        for (int32_t s = 0; s < m_stockKinds.count; ++s)
            if (m_stockKinds[s].count > 0 && m_stockKinds[s].length >= shortest) stock.push_back(m_stockKinds[s]);
        m_stockKinds.items = stock;
        m_stockKinds.count = static_cast<int32_t>(stock.size());
    }
}

void ApplegateRun::residual(bool fromBars)
{
    part1d_array parts;
    for (int32_t k = 0; k < m_partKinds.count; ++k)
        for (int32_t t = 0; t < m_partKinds[k].count; ++t) parts.items.push_back(m_parts[m_partKinds[k].first + t]);
    parts.count = static_cast<int32_t>(parts.items.size());
    stock1d_array bars;
    for (int32_t s = 0; s < m_stockKinds.count; ++s)
        for (int32_t t = 0; t < m_stockKinds[s].count; ++t) bars.items.push_back(m_stock[m_stockKinds[s].first + t]);
    bars.count = static_cast<int32_t>(bars.items.size());
    if (parts.count == 0 || bars.count == 0) return;

    // When prices equal lengths, as Solve expects, every ratio is 1 and the order falls to length;
    // the stable sort keeps ties in input order.
    stableSortBy(bars.items, static_cast<size_t>(bars.count), [](const stock1d& a, const stock1d& b) {
        if (a.group != b.group) return a.group < b.group;
        const double pa = a.price / a.length;
        const double pb = b.price / b.length;
        if (std::fabs(pa - pb) > kPlanWasteTolerance) return pa < pb;
        return a.length < b.length;
    });

    SolutionCut1D rest;
    rest.stock_count = m_candidate.stock_count;
    rest.part_count = m_candidate.part_count;
    rest.Reset();
    // Bar-based passes and runs with scrap or remnant limits use the filling that keeps to them;
    // otherwise a first-fit-decreasing with the kerf.
    if (fromBars || limitsSet())
        FillBarsBestLength(m_engine, rest, parts, bars, kNoExactLimit);
    else
        FirstFitDecreasing1D(rest, parts, bars, 0, m_kerf);
    // Sized like the candidate, the rest's maps and totals can be merged into it.
    m_candidate.Append(rest);
}
