// One run of the linear engine: the working copy of the demand, the stock
// groups taken one after another, the second pass on square-cut copies of
// angled pieces, the stock-length sweep, and the finish event.
#include "engine1d/tcut1d.h"

#include "engine1d/angled_passes.h"
#include "engine1d/method_portfolio.h"
#include "engine1d/single_bar_optimization.h"
#include "engine1d/square_cut_copy.h"
#include "model/stable_sort.h"
#include "platform/random.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The demand records a run works on: every record with a length above 0
// (a refused length leaves a record that is never cut).
void makeWorkingParts(const part1d_array& demand, part1d_array& parts)
{
    // Takes the smaller of the record count and the stored records, so a count larger than the
    // storage cannot read past it. Each kept record is copied with its own index field, so
    // placements are still written by demand position.
    const int32_t n = std::min<int32_t>(demand.count, static_cast<int32_t>(demand.items.size()));
    parts.items.clear();
    parts.items.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int32_t i = 0; i < n; ++i)
        if (demand[i].length > 0) parts.items.push_back(demand[i]);
    parts.count = static_cast<int32_t>(parts.items.size());
}

// Value ascending, then length descending, then index ascending.
void sortByValueLengthIndex(part1d_array& parts)
{
    // Only the first count items are sorted, and the sort is stable. For example, two parts of
    // value 1 with lengths 300 and 500 come out 500 first, and equal keys fall back to the index.
    stableSortBy(parts.items, static_cast<size_t>(parts.count), [](const part1d& a, const part1d& b) {
        if (a.value != b.value) return a.value < b.value;
        if (a.length != b.length) return a.length > b.length;
        return a.index < b.index;
    });
}

void copyStretch(const stock1d_array& from, int32_t first, int32_t last, stock1d_array& to)
{
    // The range is inclusive at both ends: first 3 and last 5 copy positions 3, 4 and 5 and set
    // count to 3.
    to.items.assign(from.items.begin() + first, from.items.begin() + last + 1);
    to.count = last - first + 1;
}

// Moves a group's candidate into the run's solution.
void mergeGroup(SolutionCut1D& solution, SolutionCut1D& candidate)
{
    // Bar positions in the candidate start at 0, so they are shifted by the bars already held. For
    // example, with 4 bars already merged, a stock the candidate cut as its bar 0 maps to bar 4.
    const int32_t before = solution.bars.count;
    solution.cut_length += candidate.cut_length;
    solution.bar_length += candidate.bar_length;
    solution.bars_with_waste += candidate.bars_with_waste;
    solution.waste += candidate.waste;
    solution.price += candidate.price;
    solution.weight += candidate.weight;
    solution.gross_waste += candidate.gross_waste;
    const size_t parts = std::min(solution.part_stock.size(), candidate.part_stock.size());
    for (size_t p = 0; p < parts; ++p)
        if (candidate.part_stock[p] != -1) solution.part_stock[p] = candidate.part_stock[p];
    const size_t stocks = std::min(solution.stock_bar.size(), candidate.stock_bar.size());
    for (size_t s = 0; s < stocks; ++s)
        if (candidate.stock_bar[s] != -1) solution.stock_bar[s] = candidate.stock_bar[s] + before;
    // The bar pointers are moved node by node, in order, into the run's list, and the candidate's
    // list is left empty.
    while (candidate.bars.head) {
        void* bar = candidate.bars.head->data;
        candidate.bars.RemoveFirst();
        solution.bars.Append(bar);
    }
}

} // namespace

void TCut1D::countPiecesCut()
{
    int32_t cut = 0;
    // Sums each bar's piece count, so the total covers every group that was merged.
    for (const TListaNode* p = m_solution.bars.head; p; p = p->next)
        cut += static_cast<const BarUtilization*>(p->data)->count;
    m_piecesCut = cut;
}

void TCut1D::sizeSolution(SolutionCut1D& s) const
{
    // Gives a candidate the same part and stock table sizes as the run's solution before resetting
    // it. It must be called after m_solution's counts are set.
    s.stock_count = m_solution.stock_count;
    s.part_count = m_solution.part_count;
    s.Reset();
}

void TCut1D::Optimize()
{
    // A handler that calls Optimize from inside an event returns here at once.
    if (m_inOptimize) return;
    m_inOptimize = 1;
    m_running = 1;
    m_stop = 0;
    // m_idle is cleared below, so the result getters return 0 or nothing until an event sets it
    // again.
    startPulses();
    m_stockGroups.clear();
    m_idle = 0;
    m_barIndex.clear();

    part1d_array parts;
    makeWorkingParts(m_demand, parts);
    platform::engineSrand(static_cast<uint32_t>(m_seed));
    m_singleBar->m_seed = m_seed;

    // A range is used only when it starts at 1 or above and does not run backwards. For example,
    // from 0 or from 500 to 400 give a normal run.
    if (m_sweepFrom < 1 || m_sweepTo < m_sweepFrom)
        normalRun(parts);
    else
        sweep(parts);

    // Both flags drop before the finish event, so the result can be read and the setters work
    // inside OnFinish; m_inOptimize still refuses a nested run.
    m_idle = 1;
    m_running = 0;
    parts.clear();

    countPiecesCut();
    indexBars();
    raise(OnFinish);

    // The solution and its index are cleared after the event, and the range is reset, so the next
    // run is a normal run unless SetStockLengthRange is called again.
    m_barIndex.clear();
    m_solution.Clear();
    m_sweepFrom = 0;
    m_sweepTo = 0;
    m_sweepStep = 1;
    m_inOptimize = 0;
}

void TCut1D::normalRun(part1d_array& parts)
{
    stableSortBy(parts.items, static_cast<size_t>(parts.count),
                 [](const part1d& a, const part1d& b) { return a.length < b.length; });

    stock1d_array s1;
    stock1d_array s2;
    PrepareStockOrders1D(*this, m_stock, s1, s2, parts, kTolerance);

    // Records the last position of each stretch of equal group values in s1. For example, groups
    // 0,0,1,1,1 give {1, 4}.
    for (int32_t i = 0; i < s1.count; ++i)
        if (i + 1 == s1.count || s1[i + 1].group != s1[i].group) m_stockGroups.push_back(i);

    // The solution is sized before the early return, so every placement getter reads -1 when
    // nothing can be cut.
    m_solution.Clear();
    m_solution.stock_count = m_stock.count;
    m_solution.part_count = m_demand.count;
    m_solution.Reset();
    if (s1.count == 0 || parts.count == 0) return;

    if (m_stockGroups.size() == 1) {
        RunMethodPortfolio1D(*this, m_solution, parts, s1, s2);
        anglePass(parts, s1, s2, m_solution);
        return;
    }

    int32_t w = 0;
    for (const int32_t last : m_stockGroups) {
        // A stop leaves the remaining groups unrun; the groups already merged stay in the result.
        if (m_stop) break; // the remaining groups do nothing
        stock1d_array g1;
        stock1d_array g2;
        copyStretch(s1, w, last, g1);
        copyStretch(s2, w, last, g2);
        w = last + 1;

        part1d_array groupParts;
        for (int32_t i = 0; i < parts.count; ++i) {
            const int32_t index = parts[i].index;
            // Only parts no earlier group placed are offered to this group.
            if (index >= 0 && index < static_cast<int32_t>(m_solution.part_stock.size())
                && m_solution.part_stock[static_cast<size_t>(index)] == -1)
                groupParts.items.push_back(parts[i]);
        }
        groupParts.count = static_cast<int32_t>(groupParts.items.size());
        // Every part is placed, so the groups that follow are never used.
        if (groupParts.count == 0) break;

        SolutionCut1D candidate;
        sizeSolution(candidate);
        RunMethodPortfolio1D(*this, candidate, groupParts, g1, g2);
        anglePass(groupParts, g1, g2, candidate);
        mergeGroup(m_solution, candidate);
    }
}

void TCut1D::anglePass(const part1d_array& parts, const stock1d_array& s1, const stock1d_array& s2,
                       SolutionCut1D& target)
{
    // Square pieces need no second pass, and a stopped run skips it.
    if (m_stop || AllAnglesSquare(parts)) return;
    int32_t longest = 0;
    // The longest bar in this stock set bounds the square-cut copies.
    for (int32_t i = 0; i < s1.count; ++i) longest = std::max(longest, s1[i].length);
    part1d_array copies;
    MakeSquareCutCopies(parts, m_kerf, longest, copies);

    SolutionCut1D candidate;
    sizeSolution(candidate);
    if (copies.count > 0) RunMethodPortfolio1D(*this, candidate, copies, s1, s2);
    RelayAngledBars(*this, candidate, parts);
    // The second pass replaces the target only when it is better within kTolerance; otherwise the
    // first pass's plan stays.
    if (candidate.IsBetter(target, kTolerance)) target.Assign(candidate);
}

void TCut1D::sweep(part1d_array& parts)
{
    const int32_t n = parts.count;
    m_solution.Clear();
    // The stock table holds one bar per working part, which is enough to give each part a bar of
    // its own.
    m_solution.stock_count = n;
    // Part indexes are positions in the demand table, which may hold
    // refused records beyond the working parts.
    m_solution.part_count = m_demand.count;
    m_solution.Reset();
    if (n == 0) return;

    SolutionCut1D candidate;
    sizeSolution(candidate);
    int64_t bestLength = -1;
    m_stockGroups.assign(1, n - 1);

    // For the sweep, m_stock is overwritten with n records, and s1 and s2 are sized to match.
    m_stock.allocate(n);
    stock1d_array s1;
    stock1d_array s2;
    s1.allocate(n);
    s2.allocate(n);

    sortByValueLengthIndex(parts);
    const bool square = AllAnglesSquare(parts);
    // Starts at the larger of the range start and the last sorted part's length. For example, from
    // 1000 with that part 1200 starts at 1200. The loop variables are 64-bit, so adding step past
    // to cannot wrap around.
    int64_t length = std::max(m_sweepFrom, parts[n - 1].length);
    const int64_t to = m_sweepTo;
    const int64_t step = m_sweepStep;

    while (length <= to && !m_stop) {
        const int32_t l = static_cast<int32_t>(length);
        for (int32_t i = 0; i < n; ++i) {
            // The caller-visible stock gets price 0, while the working copies carry price equal to
            // their length.
            stock1d& s = m_stock[i];
            s.length = l;
            s.price = 0.0;
            s.group = 0;
            s.data = i;
            s.index = i;
            stock1d e;
            e.length = l;
            e.price = l;
            e.group = 0;
            e.data = i;
            e.index = i;
            s1[i] = e;
            s2[i] = e;
        }
        // Each length starts from an empty solution, so m_solution holds this length's plan when
        // OnLengthRun reads it. bestLength records the length whose plan was last taken.
        m_solution.Reset();
        candidate.Reset();

        RunMethodPortfolio1D(*this, candidate, parts, s1, s2);
        if (candidate.IsBetter(m_solution, kTolerance)) {
            m_solution.Assign(candidate);
            bestLength = length;
        }
        if (!square) {
            part1d_array copies;
            MakeSquareCutCopies(parts, m_kerf, l, copies);
            candidate.Reset();
            if (copies.count > 0) RunMethodPortfolio1D(*this, candidate, copies, s1, s2);
            RelayAngledBars(*this, candidate, parts);
            if (candidate.IsBetter(m_solution, kTolerance)) {
                m_solution.Assign(candidate);
                bestLength = length;
            }
        }

        // Setting idle lets the result getters answer inside OnLengthRun. After a stop it stays
        // set, because the loop is about to end.
        m_idle = 1;
        // The length's own count, not the previous run's.
        countPiecesCut();
        indexBars();
        raise(OnLengthRun);
        m_barIndex.clear();
        if (!m_stop) m_idle = 0;
        length += step;
    }

    m_stockGroups.clear();
    // Rebuilds the stock table as one record per bar at bestLength, so stock indexes in the held
    // plan read that length. With no plan taken, the n records of the last length remain.
    if (bestLength != -1) {
        const int32_t bars = m_solution.bars.count;
        m_stock.allocate(bars);
        for (int32_t i = 0; i < bars; ++i) {
            stock1d& s = m_stock[i];
            s.length = static_cast<int32_t>(bestLength);
            s.price = 0.0;
            s.group = 0;
            s.data = i;
            s.index = i;
        }
    }
}
