// The method portfolio: for one set of pieces and one stretch of stock it
// runs a fixed sequence of bar-filling methods, each on a fresh candidate,
// and keeps the best result; which methods run depends on the size of the
// problem, the stock lengths, the effort level, the angles and the limits.
#include "engine1d/method_portfolio.h"

#include "engine1d/angled_passes.h"
#include "engine1d/applegate1d.h"
#include "engine1d/bar_filling.h"
#include "engine1d/bar_utilization.h"
#include "engine1d/single_bar_optimization.h"
#include "model/stable_sort.h"
#include "engine1d/tcut1d.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace {

// A run with more than this many parts is large: it skips the fill methods in noLimits and first
// fit in squareMethods, and a column generation result is taken without the completion flag.
constexpr int32_t kLargeRun = 30000;

// Holds the best result and one reused candidate. Each method resets the candidate through
// fresh(), fills it, and then copyToBest, accept or acceptIfComplete decides whether it replaces
// the best. For angled parts the candidates' bars are also copied into m_collected, which later
// seeds column generation.
class Portfolio {
public:
    Portfolio(TCut1D& engine, SolutionCut1D& best, const part1d_array& parts, const stock1d_array& s1,
              const stock1d_array& s2)
        : m_engine(engine), m_best(best), m_parts(parts), m_s1(s1), m_s2(s2)
    {
        // The candidate takes the best's stock and part counts before its first Reset; it is reset
        // again before each method.
        m_candidate.stock_count = best.stock_count;
        m_candidate.part_count = best.part_count;
        m_candidate.Reset();
        m_square = AllAnglesSquare(parts);
        m_large = parts.count > kLargeRun;
        // The flag starts down for every run; the methods and the portfolio raise it, and
        // acceptIfComplete reads it as each method leaves it.
        engine.completionFlag() = 0;
        const int64_t runs = CountStockLengthRuns(s1);
        const int64_t divisor = int64_t{parts.count} * runs;
        // The product is taken in 64 bits so it cannot overflow. With 100 parts and 4 length runs
        // the budget is kNoExactLimit / 400; with no parts or no stock the divisor is 0 and the
        // budget stays kNoExactLimit.
        m_budget = divisor > 0 ? static_cast<int32_t>(kNoExactLimit / divisor) : kNoExactLimit;
    }

    // Frees whatever collected bars remain in the list.
    ~Portfolio() { DeleteBarList(m_collected); }

    void run();

private:
    bool stopped() const { return m_engine.stopped(); }
    // After a stop every later method is skipped; its event is not raised either.
    void nextMethod()
    {
        if (!stopped()) m_engine.raiseNextMethod();
    }
    // Each method is reseeded with the engine's seed, so its random choices do not depend on which
    // methods ran before it.
    void reseed() { platform::engineSrand(static_cast<uint32_t>(m_engine.randomSeed())); }
    void limit(int32_t x) { m_engine.singleBar().SetExactFillerLimit(x); }
    uint8_t& completion() { return m_engine.completionFlag(); }
    // The reset keeps bars and totals of the previous method out of the next one.
    SolutionCut1D& fresh()
    {
        m_candidate.Reset();
        return m_candidate;
    }
    void collect()
    {
        // Only angled runs collect, because only their path hands the bars to
        // RunColumnGenerationFromBars1D.
        if (!m_square) CopyBarList(m_collected, m_candidate.bars);
    }
    // Unconditional: used by the first method of a branch to set the baseline the later ones must
    // beat.
    void copyToBest() { m_best.Assign(m_candidate); }
    void accept()
    {
        // Replaces the best only when IsBetter judges the candidate better within the engine
        // tolerance.
        if (m_candidate.IsBetter(m_best, TCut1D::kTolerance)) m_best.Assign(m_candidate);
    }
    // A method whose result counts only when the completion flag is up.
    // While nothing at all has been found, a method that ran to its end is
    // taken anyway: otherwise a run whose gates refuse every method cuts
    // nothing.
    void acceptIfComplete()
    {
        if (completion() == 1 || (m_best.bars.count == 0 && !stopped())) accept();
    }

    void limitsCase();
    void noLimits();
    void squareMethods();
    void fallBack();

    TCut1D& m_engine;
    SolutionCut1D& m_best;
    const part1d_array& m_parts;
    const stock1d_array& m_s1;
    const stock1d_array& m_s2;
    SolutionCut1D m_candidate;
    TLista m_collected;
    bool m_square = true;
    bool m_large = false;
    int32_t m_budget = kNoExactLimit;
};

// Runs the limits path or the free path, then fallBack for a run that found nothing, then orders
// the pieces of square bars longest first.
void Portfolio::run()
{
    if (m_engine.limitsSet())
        limitsCase();
    else
        noLimits();
    fallBack();
    SortSquareBarPieces(m_engine, m_best, m_engine.demandTable());
}

void Portfolio::limitsCase()
{
    // With a single stock length the one-length filler runs without raising the completion flag;
    // with several lengths the best-length filler runs and raises it.
    if (CountStockLengthRuns(m_s1) == 1) {
        nextMethod();
        if (!stopped()) {
            limit(kNoExactLimit);
            reseed();
            FillBarsOneLength(m_engine, fresh(), m_s1, m_parts);
            copyToBest();
        }
    } else {
        nextMethod();
        if (!stopped()) {
            limit(kNoExactLimit);
            reseed();
            FillBarsBestLength(m_engine, fresh(), m_parts, m_s1, kNoExactLimit);
            copyToBest();
            completion() = 1;
        }
    }
    // After a stop nothing more runs, not even the reordering of angled bars.
    if (stopped()) return;
    // Column generation runs only for square parts with no limit on pieces per bar; angled parts
    // only get their best bars reordered.
    if (m_square && m_engine.maxPiecesPerBar() == 0) {
        nextMethod();
        if (!stopped()) {
            reseed();
            RunColumnGeneration1D(m_engine, fresh(), m_parts, m_s1);
            // Not even into an empty best: with one stock length its patterns
            // may leave leftovers the limits forbid, which method 0 avoided.
            if (completion() == 1 || m_large) accept();
        }
    } else if (!m_square) {
        reseed();
        ReorderAngledBars(m_engine, m_best);
    }
}

void Portfolio::noLimits()
{
    const bool oneRun = CountStockLengthRuns(m_s1) == 1;
    if (!m_large && oneRun) {
        nextMethod();
        if (!stopped()) {
            // The first fill uses the computed budget as the exact filler limit and is copied to
            // the best unconditionally.
            limit(m_budget);
            reseed();
            FillBarsOneLength(m_engine, fresh(), m_s1, m_parts);
            collect();
            copyToBest();
        }
        if (!stopped()) {
            // The flag is raised before each later method, so acceptIfComplete takes its result
            // unless the method leaves the flag otherwise.
            completion() = 1;
            nextMethod();
            if (!stopped()) {
                limit(0);
                reseed();
                FillBarsOneLength(m_engine, fresh(), m_s1, m_parts);
                collect();
                acceptIfComplete();
            }
        }
        if (!stopped()) {
            completion() = 1;
            nextMethod();
            if (!stopped()) {
                limit(0);
                reseed();
                FillBarsOneLengthQuick(m_engine, fresh(), m_s1, m_parts);
                collect();
                acceptIfComplete();
            }
        }
    } else if (!m_large) {
        nextMethod();
        if (!stopped()) {
            limit(m_budget);
            reseed();
            FillBarsBestLength(m_engine, fresh(), m_parts, m_s1, m_budget);
            collect();
            copyToBest();
            completion() = 1;
        }
        // This pass over the second stock order has no nextMethod of its own and shares the event
        // of the pass over S1.
        if (!stopped()) {
            limit(m_budget);
            reseed();
            FillBarsBestLength(m_engine, fresh(), m_parts, m_s2, m_budget);
            collect();
            acceptIfComplete();
        }
        nextMethod();
        if (!stopped()) {
            limit(0);
            reseed();
            FillBarsBestLength(m_engine, fresh(), m_parts, m_s2, 0);
            collect();
            acceptIfComplete();
        }
        // Both stock-order passes run only after the flag is raised again; each raises its own
        // method event.
        if (!stopped()) {
            completion() = 1;
            nextMethod();
            if (!stopped()) {
                limit(m_budget);
                reseed();
                FillBarsInStockOrder(m_engine, fresh(), m_parts, m_s1);
                collect();
                acceptIfComplete();
            }
            nextMethod();
            if (!stopped()) {
                limit(m_budget);
                reseed();
                FillBarsInStockOrder(m_engine, fresh(), m_parts, m_s2);
                collect();
                acceptIfComplete();
            }
        }
    }

    // The square methods run for every size of run, each gated on its own.
    if (!stopped() && m_square) squareMethods();

    // Angled runs end with column generation seeded by the collected bars, accepted only when
    // better, and then the best bars are reordered.
    if (!stopped() && !m_square) {
        reseed();
        nextMethod();
        SolutionCut1D& candidate = fresh();
        reseed();
        RunColumnGenerationFromBars1D(m_engine, candidate, m_collected, m_parts, m_s1);
        accept();
        ReorderAngledBars(m_engine, m_best);
    }
}

void Portfolio::squareMethods()
{
    // The effort level scales two gates: with effort 2, best fit runs when parts plus S1 entries
    // number at most 200, and first fit with merge when S1 has at most 20 entries.
    const int32_t effort = m_engine.optimizationLevel();
    if (m_engine.maxPiecesPerBar() == 0) {
        nextMethod();
        if (!stopped()) {
            reseed();
            RunColumnGeneration1D(m_engine, fresh(), m_parts, m_s1);
            // Taken when the flag is up, the run is large, or nothing has been found yet and no
            // stop came.
            if (completion() == 1 || m_large || (m_best.bars.count == 0 && !stopped())) accept();
        }
    }
    nextMethod();
    // The method event is raised even when a large run then skips first fit.
    if (!stopped() && !m_large) {
        reseed();
        FirstFitDecreasing1D(fresh(), m_parts, m_s1, m_engine.maxPiecesPerBar(), m_engine.bladeWidth());
        acceptIfComplete();
    }
    nextMethod();
    // First fit over S2 runs only when its first and last entries differ in length, and its result
    // is weighed without the completion check.
    if (!stopped() && !m_large && m_s2.count > 0 && m_s2[0].length != m_s2[m_s2.count - 1].length) {
        reseed();
        FirstFitDecreasing1D(fresh(), m_parts, m_s2, m_engine.maxPiecesPerBar(), m_engine.bladeWidth());
        accept();
    }
    // The sums are taken in 64 bits so that large counts times the effort level cannot overflow.
    if (!stopped() && int64_t{m_parts.count} + m_s1.count <= int64_t{100} * effort) {
        nextMethod();
        if (!stopped()) {
            reseed();
            BestFitDecreasing1D(m_engine, fresh(), m_parts, m_s1);
            acceptIfComplete();
        }
    }
    if (!stopped() && int64_t{m_s1.count} <= int64_t{10} * effort) {
        nextMethod();
        if (!stopped()) {
            reseed();
            FirstFitWithMerge1D(m_engine, fresh(), m_parts, m_s1);
            acceptIfComplete();
        }
    }
}

// Square pieces that every gate refused (a large run with a limit on the
// pieces per bar) are still cut: first fit decreasing respects that limit.
// With scrap and remnant limits the first method always runs, and an empty
// result means no bar could end in an allowed leftover; first fit knows
// nothing of those limits, so it is not asked then.
void Portfolio::fallBack()
{
    if (m_best.bars.count > 0 || stopped() || !m_square || m_parts.count == 0 || m_s1.count == 0
        || m_engine.limitsSet())
        return;
    reseed();
    FirstFitDecreasing1D(fresh(), m_parts, m_s1, m_engine.maxPiecesPerBar(), m_engine.bladeWidth());
    accept();
}

} // namespace

// The portfolio's destructor frees the collected bars when this function returns.
void RunMethodPortfolio1D(TCut1D& engine, SolutionCut1D& best, const part1d_array& parts, const stock1d_array& s1,
                          const stock1d_array& s2)
{
    Portfolio portfolio(engine, best, parts, s1, s2);
    portfolio.run();
}

// Raises the next-method event itself, then solves with the engine's blade width, effort level and
// leftover limits.
void RunColumnGeneration1D(TCut1D& engine, SolutionCut1D& candidate, const part1d_array& parts,
                           const stock1d_array& stock)
{
    TApplegate1D applegate;
    engine.raiseNextMethod();
    applegate.Solve(candidate, parts, stock, engine.bladeWidth(), engine.optimizationLevel(),
                    engine.maxGarbageWaste(), engine.minReusedWaste(), engine);
}

void RunColumnGenerationFromBars1D(TCut1D& engine, SolutionCut1D& candidate, TLista& bars,
                                   const part1d_array& parts, const stock1d_array& stock)
{
    TApplegate1D applegate;
    engine.raiseNextMethod();
    applegate.SolveFromBars(candidate, parts, stock, engine.bladeWidth(), engine.optimizationLevel(),
                            engine.maxGarbageWaste(), engine.minReusedWaste(), engine, bars);
}

// Counts changes between neighbouring entries, so lengths 6, 6, 5, 6 give 3 runs and an empty
// order gives 0.
int32_t CountStockLengthRuns(const stock1d_array& stock)
{
    int32_t runs = 0;
    for (int32_t i = 0; i < stock.count; ++i)
        if (i == 0 || stock[i].length != stock[i - 1].length) ++runs;
    return runs;
}

// An empty parts table counts as all square.
bool AllAnglesSquare(const part1d_array& parts)
{
    for (int32_t i = 0; i < parts.count; ++i)
        if (std::fabs(parts[i].angle1 - 90.0) > TCut1D::kTolerance || std::fabs(parts[i].angle2 - 90.0) > TCut1D::kTolerance)
            return false;
    return true;
}

// Unlike AllAnglesSquare, this compares the angles with 90 exactly, and a piece whose part index
// lies outside the demand table keeps its bar unsorted.
void SortSquareBarPieces(TCut1D& /*engine*/, SolutionCut1D& solution, const part1d_array& demand)
{
    // Indexing is bounded by both the declared count and the stored items.
    const int32_t n = std::min<int32_t>(demand.count, static_cast<int32_t>(demand.items.size()));
    auto part = [&](int32_t index) -> const part1d* { return index >= 0 && index < n ? &demand[index] : nullptr; };
    for (TListaNode* node = solution.bars.head; node; node = node->next) {
        auto* bar = static_cast<BarUtilization*>(node->data);
        const int32_t count = std::min<int32_t>(bar->count, static_cast<int32_t>(bar->pieces.size()));
        if (count < 2) continue;
        bool square = true;
        for (int32_t j = 0; j < count && square; ++j) {
            const part1d* p = part(bar->pieces[static_cast<size_t>(j)].part);
            square = p && p->angle1 == 90.0 && p->angle2 == 90.0;
        }
        if (!square) continue;
        // Exchange sort by descending part length, quadratic in the pieces of a bar; equal lengths
        // may change their relative order.
        for (int32_t j = 0; j + 1 < count; ++j)
            for (int32_t m = j + 1; m < count; ++m)
                if (part(bar->pieces[static_cast<size_t>(j)].part)->length
                    < part(bar->pieces[static_cast<size_t>(m)].part)->length)
                    std::swap(bar->pieces[static_cast<size_t>(j)], bar->pieces[static_cast<size_t>(m)]);
    }
}

void PrepareStockOrders1D(TCut1D& /*engine*/, const stock1d_array& stock, stock1d_array& s1, stock1d_array& s2,
                          part1d_array& parts, double /*tolerance*/)
{
    // Bars whose length was refused take no part.
    s1.items.clear();
    const int32_t n = std::min<int32_t>(stock.count, static_cast<int32_t>(stock.items.size()));
    for (int32_t i = 0; i < n; ++i) {
        // Entries with a length of zero or less are dropped, and each kept entry's price is set to
        // its length.
        if (stock[i].length <= 0) continue;
        stock1d e = stock[i];
        e.price = e.length;
        s1.items.push_back(e);
    }
    s1.count = static_cast<int32_t>(s1.items.size());
    // Stable, longest first, so the shortest bars end up at the tail where the next loop trims
    // them.
    stableSortBy(s1.items, static_cast<size_t>(s1.count),
                 [](const stock1d& a, const stock1d& b) { return a.length > b.length; });

    // parts[0] is taken as the shortest part: with parts 1200 long, bars of 1000 are cut from the
    // tail. Then parts longer than the longest bar, s1[0], leave from the end of the parts table.
    if (parts.count > 0)
        while (s1.count > 0 && s1[s1.count - 1].length < parts[0].length) --s1.count;
    if (s1.count > 0)
        while (parts.count > 0 && parts[parts.count - 1].length > s1[0].length) --parts.count;

    // No more bars of one kind than there are parts.
    std::vector<stock1d> kept;
    std::vector<stock1d> dropped;
    // run counts adjacent entries of the same length and group; since the order is by length
    // alone, bars of equal length in other groups that come between them restart the count.
    int32_t run = 0;
    for (int32_t i = 0; i < s1.count; ++i) {
        if (i > 0 && s1[i].length == s1[i - 1].length && s1[i].group == s1[i - 1].group)
            ++run;
        else
            run = 1;
        // The first bar is always kept; after it each run keeps at most parts.count bars, so with
        // 2 parts five identical bars shrink to 2.
        if (i == 0 || run <= parts.count)
            kept.push_back(s1[i]);
        else
            dropped.push_back(s1[i]);
    }
    // After the resize s1 holds only the kept bars.
    s1.items = kept;
    s1.items.insert(s1.items.end(), dropped.begin(), dropped.end());
    s1.count = static_cast<int32_t>(kept.size());
    s1.items.resize(static_cast<size_t>(s1.count));

    // Drops the items of parts trimmed above, so items and count agree.
    parts.items.resize(static_cast<size_t>(parts.count));
    if (parts.count > 1)
        stableSortBy(parts.items, static_cast<size_t>(parts.count), [](const part1d& a, const part1d& b) {
            if (a.value != b.value) return a.value < b.value;
            if (a.length != b.length) return a.length > b.length;
            return a.index < b.index;
        });

    // S2 is the kept bars by group, then longest first; S1 is re-sorted by group, then shortest
    // first, and both sorts keep ties in their earlier order.
    s2.items = s1.items;
    s2.count = s1.count;
    stableSortBy(s2.items, static_cast<size_t>(s2.count), [](const stock1d& a, const stock1d& b) {
        if (a.group != b.group) return a.group < b.group;
        return a.length > b.length;
    });
    stableSortBy(s1.items, static_cast<size_t>(s1.count), [](const stock1d& a, const stock1d& b) {
        if (a.group != b.group) return a.group < b.group;
        return a.length < b.length;
    });
}
