// Planning one pass of column generation: enumerating the patterns of a
// small problem and searching the cheapest exact cover, a node-limited
// search that covers the most length, and the linear program over patterns
// with greedy and knapsack pricing of new patterns.
#include "engine1d/applegate1d_run.h"

#include "engine1d/lp/int_solver.h"
#include "engine1d/tcut1d.h"
#include "model/stable_sort.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr double kCostTolerance = 0.000001;
constexpr double kDualTolerance = 0.000001;
constexpr double kKnapsackTolerance = 0.00001;
// The knapsack tables take 16 bytes per unit of bar length: a bar
// longer than this is not priced that way.
constexpr int32_t kKnapsackLongestBar = (1 << 24) - 1;
// Up to this length (16 MB of tables) they are taken when a call starts.
constexpr int32_t kKnapsackReservedBar = 1 << 20;

} // namespace

// --- Enumeration and exact cover -----------------------------------------

namespace {

struct Enumerator {
    ApplegateRun& run;
    std::vector<int32_t> counts;
    int32_t stockKind = 0;
    bool full = false;

    void walk(int32_t d, int64_t room)
    {
        if (full) return;
        if (run.m_patterns.count > ApplegateRun::kMaxEnumerated) {
            full = true;
            return;
        }
        const int32_t kinds = run.rows();
        if (d == kinds) {
            auto* a = new TActivity(kinds);
            int64_t used = 0;
            for (int32_t k = 0; k < kinds; ++k) {
                a->counts[static_cast<size_t>(k)] = counts[static_cast<size_t>(k)];
                used += int64_t{counts[static_cast<size_t>(k)]} * run.kindLength(k);
            }
            a->stock = stockKind;
            a->used = static_cast<double>(used);
            a->waste = static_cast<double>(run.m_stockKinds[stockKind].length - used);
            run.appendPattern(a);
            return;
        }
        const int64_t length = run.kindLength(d);
        const int32_t n = static_cast<int32_t>(std::min<int64_t>(room / length, run.m_partKinds[d].count));
        if (d < kinds - 1) {
            for (int32_t i = 0; i <= n && !full; ++i) {
                if (i > 0) run.m_tagged[static_cast<size_t>(d)] = run.m_patterns.count;
                counts[static_cast<size_t>(d)] = i;
                walk(d + 1, room - i * length);
                counts[static_cast<size_t>(d)] = 0;
            }
        } else {
            if (n > 0) run.m_tagged[static_cast<size_t>(d)] = run.m_patterns.count;
            counts[static_cast<size_t>(d)] = n;
            walk(d + 1, room - n * length);
            counts[static_cast<size_t>(d)] = 0;
        }
    }
};

struct CoverSearch {
    ApplegateRun& run;
    std::vector<int32_t> covered;
    std::vector<int32_t> multiplicity;
    double bestCost = 1.7e308;
    uint32_t ticks = 0;

    bool allCovered() const
    {
        for (int32_t k = 0; k < run.rows(); ++k)
            if (covered[static_cast<size_t>(k)] < run.m_partKinds[k].count) return false;
        return true;
    }

    int32_t need(int32_t k, int32_t c) const
    {
        const int32_t open = run.m_partKinds[k].count - covered[static_cast<size_t>(k)];
        return open <= 0 ? 0 : (open + c - 1) / c;
    }

    void search(int32_t p, double cost)
    {
        // The search may visit millions of nodes: the clock is read every
        // few thousand, and a stop keeps the best cover found so far.
        if ((++ticks & 4095u) == 0) run.m_engine.pulse();
        if (run.m_engine.stopped()) return;
        if (allCovered()) {
            if (cost <= bestCost - kCostTolerance) {
                bestCost = cost;
                for (size_t i = 0; i < run.m_byPosition.size(); ++i) run.m_byPosition[i]->value = multiplicity[i];
            }
            return;
        }
        if (p >= static_cast<int32_t>(run.m_byPosition.size())) return;
        TActivity& a = *run.m_byPosition[static_cast<size_t>(p)];
        int32_t highest = 0;
        int32_t lowest = 0;
        for (int32_t k = 0; k < run.rows(); ++k) {
            const int32_t c = a.countOf(k);
            if (c <= 0) continue;
            const int32_t n = need(k, c);
            highest = std::max(highest, n);
            if (run.m_tagged[static_cast<size_t>(k)] == p) lowest = std::max(lowest, n);
        }
        const double price = run.m_stockKinds[a.stock].price;
        for (int32_t j = lowest; j <= highest; ++j) {
            for (int32_t k = 0; k < run.rows(); ++k) covered[static_cast<size_t>(k)] += j * a.countOf(k);
            multiplicity[static_cast<size_t>(p)] = j;
            search(p + 1, cost + j * price);
            for (int32_t k = 0; k < run.rows(); ++k) covered[static_cast<size_t>(k)] -= j * a.countOf(k);
            multiplicity[static_cast<size_t>(p)] = 0;
        }
    }
};

} // namespace

void ApplegateRun::enumeratePatterns()
{
    m_tagged.assign(static_cast<size_t>(rows()), -1);
    if (rows() == 0) return;
    Enumerator e{*this, std::vector<int32_t>(static_cast<size_t>(rows()), 0)};
    for (int32_t s = 0; s < m_stockKinds.count && m_patterns.count < kMaxEnumerated && !e.full; ++s) {
        e.stockKind = s;
        e.walk(0, m_stockKinds[s].length);
    }
}

bool ApplegateRun::exactCover()
{
    clearPatterns();
    enumeratePatterns();
    if (m_patterns.count > kMaxEnumerated) return false;

    double size = 1.0;
    const double limit = static_cast<double>(m_effort) * 100000.0;
    for (const TActivity* a : m_byPosition) {
        int32_t m = 0;
        for (int32_t k = 0; k < rows(); ++k) {
            const int32_t c = a->countOf(k);
            if (c > 0) m = std::max(m, (m_partKinds[k].count + c - 1) / c);
        }
        size *= m + 1.0;
        if (size > limit) return false;
    }

    for (TActivity* a : m_byPosition) a->value = 0.0;
    CoverSearch search{*this, std::vector<int32_t>(static_cast<size_t>(rows()), 0),
                       std::vector<int32_t>(m_byPosition.size(), 0)};
    search.search(0, 0.0);
    return true;
}

// --- Limited cover search ------------------------------------------------

namespace {

// The walk reaches up to effort x 10,000 leaves, and on the way to each most
// patterns can no longer be taken in its branch: the patterns are listed
// stock kind by stock kind, so once a branch has used the single bar of a
// long kind, the hundreds of patterns on that bar that follow could only be
// passed one by one with multiplicity 0. So each pattern is read once into
// the pieces it holds and the position where its stock kind's run ends, and
// the walk steps over a pattern it cannot take, and over the rest of a run
// whose bars are used up, without a call of its own. The leaves, their order
// and their count are those of a walk that calls on every pattern, so the
// node limit stops both at the same leaf with the same plan.
struct LimitedSearch {
    struct Piece {
        int32_t kind;
        int32_t count;
    };
    struct Column {
        int32_t stock;
        double price;
        int64_t length;     // of its pieces, kerf included
        size_t firstPiece;  // its pieces in `pieces`
        size_t endPiece;
        int32_t runEnd;     // the next position on another stock kind
    };

    ApplegateRun& run;
    int64_t nodeLimit;
    int64_t nodes = 0;
    std::vector<Piece> pieces;
    std::vector<Column> columns;
    std::vector<int32_t> piecesLeft; // per part kind, not yet covered in this branch
    std::vector<int32_t> barsLeft;   // per stock kind, not yet used in this branch
    std::vector<int32_t> multiplicity;
    int64_t bestLength = -1;
    double bestCost = 1.7e308;
    uint32_t ticks = 0;

    explicit LimitedSearch(ApplegateRun& r, int64_t limit) : run(r), nodeLimit(limit)
    {
        const int32_t kinds = run.rows();
        for (int32_t k = 0; k < kinds; ++k) piecesLeft.push_back(run.m_partKinds[k].count);
        for (int32_t s = 0; s < run.m_stockKinds.count; ++s) barsLeft.push_back(run.m_stockKinds[s].count);
        columns.reserve(run.m_byPosition.size());
        for (const TActivity* a : run.m_byPosition) {
            Column c{a->stock, run.m_stockKinds[a->stock].price, 0, pieces.size(), 0, 0};
            for (int32_t k = 0; k < kinds; ++k) {
                const int32_t n = a->countOf(k);
                if (n <= 0) continue;
                pieces.push_back({k, n});
                c.length += int64_t{n} * run.kindLength(k);
            }
            c.endPiece = pieces.size();
            columns.push_back(c);
        }
        const int32_t size = static_cast<int32_t>(columns.size());
        for (int32_t p = size - 1; p >= 0; --p) {
            Column& c = columns[static_cast<size_t>(p)];
            const bool sameRun = p + 1 < size && columns[static_cast<size_t>(p) + 1].stock == c.stock;
            c.runEnd = sameRun ? columns[static_cast<size_t>(p) + 1].runEnd : p + 1;
        }
        multiplicity.assign(columns.size(), 0);
    }

    // How many times the pattern fits what this branch has left.
    int64_t highest(const Column& c) const
    {
        int64_t h = barsLeft[static_cast<size_t>(c.stock)];
        for (size_t i = c.firstPiece; i < c.endPiece && h > 0; ++i)
            h = std::min<int64_t>(h, piecesLeft[static_cast<size_t>(pieces[i].kind)] / pieces[i].count);
        return h;
    }

    void take(const Column& c, int32_t times)
    {
        for (size_t i = c.firstPiece; i < c.endPiece; ++i)
            piecesLeft[static_cast<size_t>(pieces[i].kind)] -= times * pieces[i].count;
        barsLeft[static_cast<size_t>(c.stock)] -= times;
    }

    void search(int32_t p, double cost, int64_t length)
    {
        if (nodes >= nodeLimit) return;
        if ((++ticks & 4095u) == 0) run.m_engine.pulse();
        if (run.m_engine.stopped()) return;
        const int32_t size = static_cast<int32_t>(columns.size());
        int64_t most = 0;
        while (p < size) {
            const Column& c = columns[static_cast<size_t>(p)];
            if (barsLeft[static_cast<size_t>(c.stock)] < 1) {
                p = c.runEnd;
                continue;
            }
            most = highest(c);
            if (most >= 1) break;
            ++p;
        }
        if (p >= size) {
            if (length > bestLength || (length == bestLength && cost < bestCost - kCostTolerance)) {
                bestLength = length;
                bestCost = cost;
                for (size_t i = 0; i < multiplicity.size(); ++i) run.m_byPosition[i]->value = multiplicity[i];
            }
            ++nodes;
            return;
        }
        const Column& c = columns[static_cast<size_t>(p)];
        int32_t m = 0;
        for (;;) {
            multiplicity[static_cast<size_t>(p)] = m;
            search(p + 1, cost + m * c.price, length + m * c.length);
            if (m >= most || nodes >= nodeLimit) break;
            take(c, 1);
            ++m;
        }
        take(c, -m);
        multiplicity[static_cast<size_t>(p)] = 0;
    }
};

} // namespace

bool ApplegateRun::limitedCover(int64_t nodeLimit)
{
    for (TActivity* a : m_byPosition) a->value = 0.0;
    LimitedSearch search(*this, nodeLimit);
    search.search(0, 0.0, 0);
    return search.nodes < nodeLimit;
}

// --- Pattern generation --------------------------------------------------

void ApplegateRun::initialPatterns()
{
    const int32_t kinds = rows();
    for (int32_t i = 0; i < kinds; ++i) {
        const int32_t li = kindLength(i);
        int32_t chosen = -1;
        for (int32_t s = 0; s < m_stockKinds.count && chosen < 0; ++s) {
            const int32_t ls = m_stockKinds[s].length;
            if (ls < li) continue;
            const int64_t leftover = int64_t{ls} - li;
            if (leftover >= m_remnantLimit || leftover <= m_scrapLimit || m_scrapLimit == 0) chosen = s;
        }
        if (chosen < 0) continue;
        const int32_t length = m_stockKinds[chosen].length;
        auto* a = new TActivity(kinds);
        a->stock = chosen;
        int64_t used = 0;
        if (!limitsSet()) {
            int64_t room = length;
            for (int32_t step = 0; step < kinds; ++step) {
                const int32_t k = (i + step) % kinds;
                const int32_t take =
                    static_cast<int32_t>(std::min<int64_t>(room / kindLength(k), m_partKinds[k].count));
                a->counts[static_cast<size_t>(k)] = take;
                room -= int64_t{take} * kindLength(k);
                used += int64_t{take} * kindLength(k);
            }
        } else if (li <= length && m_partKinds[i].count > 0) {
            a->counts[static_cast<size_t>(i)] = 1;
            used = li;
        }
        a->used = static_cast<double>(used);
        a->waste = static_cast<double>(length - used);
        appendPattern(a);
    }
}

bool ApplegateRun::solveRelaxation(std::vector<double>& duals)
{
    const int32_t kinds = rows();
    std::vector<double> costs(m_byPosition.size());
    for (size_t p = 0; p < m_byPosition.size(); ++p) costs[p] = m_stockKinds[m_byPosition[p]->stock].price;
    std::vector<double> demands(static_cast<size_t>(kinds));
    for (int32_t k = 0; k < kinds; ++k) demands[static_cast<size_t>(k)] = m_partKinds[k].count;
    TIntSolver solver;
    return solver.Solve(m_patterns, kinds, costs, demands, 1, duals);
}

void ApplegateRun::patternGeneration()
{
    bool pricing = false;
    if (m_patterns.count > kMaxEnumerated || limitsSet()) {
        clearPatterns();
        initialPatterns();
        pricing = true;
    } else {
        if (limitedCover(int64_t{m_effort} * 10000)) return;
    }
    if (m_patterns.count == 0) return;

    for (TActivity* a : m_byPosition) a->value = 0.0;
    int32_t priced = 0;
    std::vector<double> duals;
    for (;;) {
        if (!solveRelaxation(duals)) break;
        // A relaxation of a large order takes milliseconds and a pass may
        // price hundreds: the window hears from the run between them, and a
        // stop keeps the plan of the last relaxation.
        m_engine.pulse();
        if (!pricing || m_engine.stopped()) break;
        TActivity* a = pricePattern(duals);
        if (!a) break;
        appendPattern(a);
        if (++priced > kMaxPricedPerPass) break;
        for (TActivity* p : m_byPosition) p->value = 0.0;
    }
}

TActivity* ApplegateRun::pricePattern(const std::vector<double>& duals)
{
    if (static_cast<int32_t>(duals.size()) < rows()) return nullptr;
    if (!limitsSet())
        for (int32_t s = m_stockKinds.count - 1; s >= 0; --s)
            if (TActivity* a = greedyPricing(s, duals)) return a;
    // The knapsack over a bar's length holds the answer for every shorter
    // bar too: it is filled again only for a kind longer than any before.
    m_knapsack.capacity = -1;
    for (int32_t s = m_stockKinds.count - 1; s >= 0; --s)
        if (TActivity* a = knapsackPricing(s, duals)) return a;
    return nullptr;
}

TActivity* ApplegateRun::greedyPricing(int32_t stockKind, const std::vector<double>& duals)
{
    const int32_t kinds = rows();
    const int64_t length = m_stockKinds[stockKind].length;
    const double price = m_stockKinds[stockKind].price;
    std::vector<int32_t> order(static_cast<size_t>(kinds));
    for (int32_t k = 0; k < kinds; ++k) order[static_cast<size_t>(k)] = k;
    stableSortBy(order, order.size(), [&](int32_t a, int32_t b) {
        const double ra = duals[static_cast<size_t>(a)] / kindLength(a);
        const double rb = duals[static_cast<size_t>(b)] / kindLength(b);
        return ra > rb + 1e-10;
    });

    auto* pattern = new TActivity(kinds);
    int64_t used = 0;
    double value = 0.0;
    for (const int32_t k : order) {
        if (used >= length) break;
        const int64_t l = kindLength(k);
        const double y = duals[static_cast<size_t>(k)];
        if (l <= length - used && y > kDualTolerance) {
            const int64_t t = (length - used) / l;
            pattern->counts[static_cast<size_t>(k)] += static_cast<int32_t>(t);
            value += t * y;
            used += t * l;
        }
    }
    if (!(value > price + kDualTolerance)) {
        delete pattern;
        return nullptr;
    }
    pattern->stock = stockKind;
    pattern->used = static_cast<double>(used);
    pattern->waste = static_cast<double>(length - used);
    return pattern;
}

bool ApplegateRun::growKnapsack(int32_t capacity)
{
    if (capacity < 0 || capacity > kKnapsackLongestBar) return false;
    Knapsack& table = m_knapsack;
    const size_t cells = static_cast<size_t>(capacity) + 1;
    try {
        // A failed growth leaves every table at least as long as before, and
        // as reset as it was.
        if (table.value.size() < cells) table.value.resize(cells, -1.0);
        if (table.lastKind.size() < cells) table.lastKind.resize(cells, -1);
        if (table.reached.size() < cells) table.reached.resize(cells);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The tables are taken for the longest bar before the linear programs start
// taking and giving back their many small rows: taken at the first pricing,
// they split the heap those rows come from, and every row costs the
// allocator more.
void ApplegateRun::reserveKnapsack()
{
    int32_t longest = -1;
    for (const stock1d_merged& s : m_stockKinds.items) longest = std::max(longest, s.length);
    if (longest <= kKnapsackReservedBar) growKnapsack(longest);
}

// A length's value only ever comes from shorter lengths, so a fill over a
// longer bar passes through the very steps a fill over a shorter one takes,
// in the same order, with lengths beyond it in between: each length up to
// the shorter bar ends with the same value and kind.
bool ApplegateRun::fillKnapsack(int32_t capacity, const std::vector<double>& duals)
{
    Knapsack& table = m_knapsack;
    for (size_t i = 0; i < table.reachedCount; ++i) table.value[static_cast<size_t>(table.reached[i])] = -1.0;
    table.reachedCount = 0;
    table.capacity = -1;
    if (!growKnapsack(capacity)) return false;
    // The loop below is where pricing spends its time: plain pointers, so
    // that no store through them makes the compiler read a size again.
    double* const value = table.value.data();
    int32_t* const lastKind = table.lastKind.data();
    int32_t* const reached = table.reached.data();
    size_t count = 0;
    value[0] = 0.0;
    lastKind[0] = -1;
    reached[count++] = 0;
    // The best end for a bar of the table's own length is taken along the
    // way: the first value to reach the highest.
    int32_t best = -1;
    double bestValue = -1.0;
    const int64_t g = m_scrapLimit;
    const int64_t r = m_remnantLimit;

    const int32_t kinds = rows();
    for (int32_t j = 0; j < kinds; ++j) {
        const double y = duals[static_cast<size_t>(j)];
        if (!(y > kDualTolerance)) continue;
        const int64_t l = kindLength(j);
        const int64_t last = capacity - l; // the longest length this kind extends
        for (size_t i = 0; i < count; ++i) {
            const int64_t s = reached[i];
            if (s > last) continue;
            const size_t t = static_cast<size_t>(s + l);
            const double candidate = value[static_cast<size_t>(s)] + y;
            if (value[t] < 0.0)
                reached[count++] = static_cast<int32_t>(t);
            else if (!(value[t] < candidate - kDualTolerance))
                continue;
            value[t] = candidate;
            lastKind[t] = j;
            const int64_t leftover = capacity - static_cast<int64_t>(t) - m_kerf;
            if (candidate > bestValue && (leftover >= r || leftover <= g)) {
                best = static_cast<int32_t>(t);
                bestValue = candidate;
            }
        }
    }
    table.reachedCount = count;
    table.capacity = capacity;
    table.best = best;
    return true;
}

TActivity* ApplegateRun::knapsackPricing(int32_t stockKind, const std::vector<double>& duals)
{
    Knapsack& table = m_knapsack;
    const int32_t kinds = rows();
    const int32_t length = m_stockKinds[stockKind].length;
    const double price = m_stockKinds[stockKind].price;
    if (length < 0) return nullptr;
    if (length > table.capacity && !fillKnapsack(length, duals)) return nullptr;

    // A shorter bar's pattern ends at the length of the highest value that
    // leaves an allowed offcut. Where two lengths share that value, the one
    // raised to it first wins, an order the table does not keep: such a bar
    // gets a table of its own.
    int32_t d = table.best;
    if (length < table.capacity) {
        const int64_t g = m_scrapLimit;
        const int64_t r = m_remnantLimit;
        d = -1;
        double e = 0.0; // a length's value is above 0 once raised
        bool tied = false;
        for (int32_t cell = 0; cell <= length; ++cell) {
            const double v = table.value[static_cast<size_t>(cell)];
            if (v < e) continue;
            const int64_t leftover = int64_t{length} - cell - m_kerf;
            if (!(leftover >= r || leftover <= g)) continue;
            if (v > e) {
                d = cell;
                e = v;
                tied = false;
            } else if (d >= 0) {
                tied = true;
            }
        }
        if (tied) {
            if (!fillKnapsack(length, duals)) return nullptr;
            d = table.best;
        }
    }
    if (d < 0 || !(table.value[static_cast<size_t>(d)] > price + kKnapsackTolerance)) return nullptr;

    auto* pattern = new TActivity(kinds);
    int64_t used = 0;
    while (d > 0) {
        const int32_t kind = table.lastKind[static_cast<size_t>(d)];
        if (kind < 0) break;
        pattern->counts[static_cast<size_t>(kind)] += 1;
        used += kindLength(kind);
        d -= kindLength(kind);
    }
    pattern->stock = stockKind;
    pattern->used = static_cast<double>(used);
    pattern->waste = static_cast<double>(length - used);
    return pattern;
}
