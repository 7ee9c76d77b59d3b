// Column generation over bar patterns, on examples worked out by hand.

#include "method_fixture.h"

#include "engine1d/applegate1d.h"
#include "engine1d/applegate1d_run.h"
#include "engine1d/bar_utilization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

using method_test::Fixture;

namespace {

void solve(Fixture& f, int32_t kerf, int32_t scrap = 0, int32_t remnant = 0, int32_t effort = 1)
{
    TApplegate1D a;
    a.Solve(f.candidate, f.parts, f.stock, kerf, effort, scrap, remnant, f.engine);
}

// The limited cover search as a plain walk: one call per pattern, whether it
// can be taken or not. The engine's walk steps over patterns and must give
// the same plan and stop at the same leaf.
struct PlainCoverWalk {
    const ApplegateRun& run;
    int64_t limit;
    int64_t leaves = 0;
    std::vector<int32_t> covered, barsUsed, multiplicity, best;
    int64_t bestLength = -1;
    double bestCost = 1.7e308;

    PlainCoverWalk(const ApplegateRun& r, int64_t nodeLimit)
        : run(r), limit(nodeLimit), covered(static_cast<size_t>(r.rows()), 0),
          barsUsed(static_cast<size_t>(r.m_stockKinds.count), 0), multiplicity(r.m_byPosition.size(), 0)
    {
        walk(0, 0.0, 0);
    }

    void walk(size_t p, double cost, int64_t length)
    {
        if (leaves >= limit) return;
        if (p == run.m_byPosition.size()) {
            if (length > bestLength || (length == bestLength && cost < bestCost - 0.000001)) {
                bestLength = length;
                bestCost = cost;
                best = multiplicity;
            }
            ++leaves;
            return;
        }
        const TActivity& a = *run.m_byPosition[p];
        int64_t highest = run.m_stockKinds[a.stock].count - barsUsed[static_cast<size_t>(a.stock)];
        int64_t lengthPer = 0;
        for (int32_t k = 0; k < run.rows(); ++k)
            if (const int32_t c = a.countOf(k); c > 0) {
                highest = std::min<int64_t>(highest, (run.m_partKinds[k].count - covered[static_cast<size_t>(k)]) / c);
                lengthPer += int64_t{c} * run.kindLength(k);
            }
        for (int32_t j = 0; j <= std::max<int64_t>(highest, 0) && leaves < limit; ++j) {
            for (int32_t k = 0; k < run.rows(); ++k) covered[static_cast<size_t>(k)] += j * a.countOf(k);
            barsUsed[static_cast<size_t>(a.stock)] += j;
            multiplicity[p] = j;
            walk(p + 1, cost + j * run.m_stockKinds[a.stock].price, length + j * lengthPer);
            for (int32_t k = 0; k < run.rows(); ++k) covered[static_cast<size_t>(k)] -= j * a.countOf(k);
            barsUsed[static_cast<size_t>(a.stock)] -= j;
            multiplicity[p] = 0;
        }
    }
};

} // namespace

TEST(Applegate1D, ExactCoverOfASmallDemand)
{
    Fixture f({{400}, {400}, {400}}, {1300}, 0);
    solve(f, 0);
    ASSERT_EQ(f.candidate.bars.count, 1);
    EXPECT_EQ(f.bar(0).count, 3);
    EXPECT_EQ(f.bar(0).waste, 100.0);
    EXPECT_EQ(f.bar(0).last_cut, 0.0);
    f.expectConsistent();
}

TEST(Applegate1D, TheKerfCountsBetweenPieces)
{
    // 1205 = 3 x 405 - 10: two pieces per bar; the only bar takes two.
    Fixture f({{400}, {400}, {400}}, {1200}, 5);
    solve(f, 5);
    ASSERT_EQ(f.candidate.bars.count, 1);
    EXPECT_EQ(f.bar(0).count, 2);
    EXPECT_EQ(f.bar(0).waste, 390.0); // 1200 - 2 x 400 - 2 x 5
    EXPECT_EQ(f.bar(0).last_cut, 5.0);
    f.expectConsistent();

    Fixture g({{1000}}, {1000}, 5);
    solve(g, 5);
    ASSERT_EQ(g.candidate.bars.count, 1);
    EXPECT_EQ(g.bar(0).waste, 0.0);
    EXPECT_EQ(g.bar(0).last_cut, 0.0);
    EXPECT_EQ(g.candidate.bars_with_waste, 0);
}

TEST(Applegate1D, FindsTheOptimumFirstFitMisses)
{
    // First fit decreasing needs three bars: 50 + 40, 30 + 30 + 25, 25.
    Fixture f({{50}, {40}, {30}, {30}, {25}, {25}}, {100, 100, 100}, 0);
    solve(f, 0);
    EXPECT_EQ(f.candidate.bars.count, 2);
    EXPECT_EQ(f.candidate.waste, 0.0);
    f.expectConsistent();
}

TEST(Applegate1D, ManyKindsGoThroughTheLinearProgram)
{
    // Too many patterns for the exact cover: pricing and the residual step.
    std::vector<method_test::P> pieces;
    for (int32_t k = 0; k < 14; ++k)
        for (int32_t q = 0; q < 3; ++q) pieces.push_back({230 + 37 * k});
    std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.length > b.length; });
    Fixture f(pieces, std::vector<int32_t>(40, 2000), 3);
    solve(f, 3);
    int32_t cut = 0;
    for (int32_t s : f.candidate.part_stock)
        if (s != -1) ++cut;
    EXPECT_EQ(cut, 42);
    f.expectConsistent();
}

TEST(Applegate1D, AFractionalRootLeavesEverythingToFirstFit)
{
    // Three full bars exist ({348, 309, 264, 79}, {332, 252, 215, 127, 74},
    // {324, 254, 237, 98, 87}), but 1235 patterns are too many for the exact
    // cover, and the linear program is solved at its root only: it meets 3
    // bars with seven patterns used 1/4 to 3/4 of a time. No pattern is cut
    // whole, and first fit decreasing places the pieces on four bars.
    std::vector<method_test::P> pieces;
    for (int32_t l : {348, 332, 324, 309, 264, 254, 252, 237, 215, 127, 98, 87, 79, 74}) pieces.push_back({l});
    Fixture f(pieces, std::vector<int32_t>(14, 1000), 0);
    solve(f, 0, 0, 0, 200);
    EXPECT_EQ(f.candidate.bars.count, 4);
    EXPECT_EQ(f.barParts(0), (std::vector<int32_t>{0, 1, 3})); // 348, 332, 309: first fit
    f.expectConsistent();
}

TEST(Applegate1D, ScrapAndRemnantLimitsAreRespected)
{
    std::vector<method_test::P> pieces;
    for (int32_t q = 0; q < 6; ++q) pieces.push_back({730});
    for (int32_t q = 0; q < 6; ++q) pieces.push_back({410});
    for (int32_t q = 0; q < 4; ++q) pieces.push_back({260});
    Fixture f(pieces, std::vector<int32_t>(10, 2000), 0);
    f.engine.set_MaxGarbageWaste(50);
    f.engine.set_MinReusedWaste(300);
    solve(f, 0, 50, 300);
    ASSERT_GT(f.candidate.bars.count, 0);
    for (int32_t i = 0; i < f.candidate.bars.count; ++i)
        EXPECT_TRUE(f.bar(i).waste <= 50 || f.bar(i).waste >= 300) << f.bar(i).waste;
    f.expectConsistent();
}

TEST(Applegate1D, SolveFromBars)
{
    // No bars: nothing happens.
    Fixture f({{400}, {400}}, {1000, 1000}, 0);
    TLista none;
    TApplegate1D a;
    a.SolveFromBars(f.candidate, f.parts, f.stock, 0, 1, 0, 0, f.engine, none);
    EXPECT_EQ(f.candidate.bars.count, 0);

    // One found bar of two angled pieces serves as the pattern for all.
    Fixture g({{400, 45, 90}, {400, 45, 90}, {400, 45, 90}, {400, 45, 90}}, {1000, 1000, 1000}, 0);
    TLista bars;
    auto* bar = new BarUtilization;
    bar->stock = 0;
    bar->length = 1000;
    bar->pieces = {bar_piece{1, 0, 0, 0}, bar_piece{0, 0, 0, 1}};
    bar->count = 2;
    bar->used = 800;
    bar->waste = 200;
    bars.Append(bar);
    a.SolveFromBars(g.candidate, g.parts, g.stock, 0, 1, 0, 0, g.engine, bars);
    EXPECT_EQ(bars.count, 0);
    ASSERT_EQ(g.candidate.bars.count, 2);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(g.bar(i).count, 2);
        EXPECT_EQ(g.bar(i).pieces[0].turn_ox, 1); // the copied layout's turns
        EXPECT_EQ(g.bar(i).waste, 200.0);
    }
    EXPECT_NE(g.bar(0).stock, g.bar(1).stock);
    g.expectConsistent();
}

// A classic cutting-stock order keeps column generation busy for seconds:
// 125 piece lengths between a tenth and seven tenths of a 12,000 bar, each
// wanted 1 to 100 times. The solve must keep raising the progress event, and
// a Stop pressed from one of them must end it at once, with every piece still
// cut: what the last plan holds as whole bars, the rest by first fit.
TEST(Applegate1D, StopFromAProgressEventEndsALongSolveWithEveryPieceCut)
{
    std::vector<method_test::P> pieces;
    uint32_t state = 12345;
    auto next = [&state](int32_t lo, int32_t hi) {
        state = state * 214013u + 2531011u;
        return lo + static_cast<int32_t>((state >> 16) % static_cast<uint32_t>(hi - lo + 1));
    };
    int64_t demand = 0;
    for (int32_t k = 0; k < 125; ++k) {
        const int32_t length = next(1200, 8400);
        const int32_t quantity = next(1, 100);
        for (int32_t q = 0; q < quantity; ++q) pieces.push_back({length});
        demand += int64_t{length} * quantity;
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.length > b.length; });
    Fixture f(pieces, std::vector<int32_t>(static_cast<size_t>(2 * demand / 12000 + 10), 12000), 4);

    struct Log {
        TCut1D* engine = nullptr;
        int32_t progress = 0;
        int32_t afterStop = 0;
        bool stopped = false;
    } log;
    log.engine = &f.engine;
    f.engine.OnProgress = {[](void* c) {
                               auto* l = static_cast<Log*>(c);
                               if (l->stopped) {
                                   ++l->afterStop;
                                   return;
                               }
                               // The third call comes some 40 ms into the solve.
                               if (++l->progress == 3) {
                                   l->stopped = true;
                                   l->engine->Stop();
                               }
                           },
                           &log};
    solve(f, 4);

    ASSERT_TRUE(log.stopped) << "the solve raised " << log.progress << " progress events";
    // Nothing of the search ran on to raise another event.
    EXPECT_EQ(log.afterStop, 0);
    int32_t cut = 0;
    for (int32_t s : f.candidate.part_stock)
        if (s != -1) ++cut;
    EXPECT_EQ(cut, static_cast<int32_t>(pieces.size()));
    for (int32_t i = 0; i < f.candidate.bars.count; ++i)
        EXPECT_LE(f.bar(i).used + int64_t{4} * (f.bar(i).count - 1), f.bar(i).length) << "bar " << i;
    f.expectConsistent();
}

// Random pattern lists over three part kinds and three bar kinds, some of a
// single bar: runs of one stock kind, a kind that comes back after another,
// patterns without pieces and patterns the demand cannot take. Cut at every
// node limit in the table, the search plans what the plain walk plans and
// finishes exactly when it does.
TEST(Applegate1D, LimitedCoverSearchStepsOverWhatCannotBeTaken)
{
    // Kinds of 500 x 3, 400 x 2 and 300 x 4; bars of 1000 x 2, 1200 and 1500.
    std::vector<method_test::P> pieces;
    for (const auto& [length, quantity] : {std::pair{500, 3}, {400, 2}, {300, 4}})
        for (int32_t q = 0; q < quantity; ++q) pieces.push_back({length});
    std::mt19937 random(80);
    for (int32_t order = 0; order < 40; ++order) {
        Fixture f(pieces, {1000, 1000, 1200, 1500}, 0);
        ApplegateRun run(f.candidate, f.parts, f.stock, 0, 1, 0, 0, f.engine);
        ASSERT_EQ(run.rows(), 3);
        ASSERT_EQ(run.m_stockKinds.count, 3);
        const int32_t patterns = 4 + static_cast<int32_t>(random() % 9);
        int32_t stock = 0;
        for (int32_t i = 0; i < patterns; ++i) {
            auto* a = new TActivity(3);
            // Mostly runs of one kind, now and then a jump back.
            if (random() % 3 == 0) stock = static_cast<int32_t>(random() % 3);
            a->stock = stock;
            for (int32_t k = 0; k < 3; ++k) a->counts[static_cast<size_t>(k)] = static_cast<int32_t>(random() % 3);
            run.appendPattern(a);
        }
        for (const int64_t limit : {int64_t{1}, int64_t{2}, int64_t{5}, int64_t{17}, int64_t{60}, int64_t{1000000}}) {
            const PlainCoverWalk plain(run, limit);
            const bool finished = run.limitedCover(limit);
            EXPECT_EQ(finished, plain.leaves < limit) << "order " << order << ", limit " << limit;
            for (int32_t i = 0; i < patterns; ++i)
                EXPECT_EQ(run.m_byPosition[static_cast<size_t>(i)]->value, plain.best[static_cast<size_t>(i)])
                    << "order " << order << ", limit " << limit << ", pattern " << i;
        }
    }
}

namespace {

// The knapsack pricing of one stock kind in a table of its own, as the
// engine priced each kind before it shared one table between them.
TActivity* PricedOnItsOwn(const ApplegateRun& run, int32_t stockKind, const std::vector<double>& duals)
{
    const int32_t kinds = run.rows();
    const int32_t length = run.m_stockKinds[stockKind].length;
    const double price = run.m_stockKinds[stockKind].price;
    if (length < 0) return nullptr;
    std::vector<double> value(static_cast<size_t>(length) + 1, -1.0);
    std::vector<int32_t> lastKind(static_cast<size_t>(length) + 1, -1);
    std::vector<int32_t> reached;
    value[0] = 0.0;
    reached.push_back(0);
    int32_t d = -1;
    double e = -1.0;
    for (int32_t j = 0; j < kinds; ++j) {
        const double y = duals[static_cast<size_t>(j)];
        if (!(y > 0.000001)) continue;
        const int64_t l = run.kindLength(j);
        for (size_t i = 0; i < reached.size(); ++i) {
            const int64_t s = reached[i];
            if (s + l > length) continue;
            const size_t t = static_cast<size_t>(s + l);
            const double candidate = value[static_cast<size_t>(s)] + y;
            if (value[t] < 0.0)
                reached.push_back(static_cast<int32_t>(t));
            else if (!(value[t] < candidate - 0.000001))
                continue;
            value[t] = candidate;
            lastKind[t] = j;
            const int64_t leftover = length - static_cast<int64_t>(t) - run.m_kerf;
            if (value[t] > e && (leftover >= run.m_remnantLimit || leftover <= run.m_scrapLimit)) {
                d = static_cast<int32_t>(t);
                e = value[t];
            }
        }
    }
    if (d < 0 || !(value[static_cast<size_t>(d)] > price + 0.00001)) return nullptr;
    auto* pattern = new TActivity(kinds);
    int64_t used = 0;
    while (d > 0 && lastKind[static_cast<size_t>(d)] >= 0) {
        const int32_t kind = lastKind[static_cast<size_t>(d)];
        pattern->counts[static_cast<size_t>(kind)] += 1;
        used += run.kindLength(kind);
        d -= run.kindLength(kind);
    }
    pattern->stock = stockKind;
    pattern->used = static_cast<double>(used);
    pattern->waste = static_cast<double>(length - used);
    return pattern;
}

std::string Described(const TActivity* a)
{
    if (!a) return "none";
    std::string s = "stock " + std::to_string(a->stock) + ", used " + std::to_string(a->used) + ", counts";
    for (const int32_t c : a->counts) s += " " + std::to_string(c);
    return s;
}

} // namespace

// Orders of short and middling pieces on bars of up to six lengths, in the
// order the engine gets them and shuffled, with and without offcut limits,
// priced by duals that tie often (small whole numbers, values in proportion
// to length) and by random ones. One table over the longest bar gives every
// kind the very pattern a table of its own gave, and so does a fill over a
// short bar after a long one, and a long one again.
TEST(Applegate1D, OneKnapsackPricesEveryStockKindAsItsOwnTableDid)
{
    std::mt19937 random(86);
    auto between = [&random](int32_t lo, int32_t hi) {
        return lo + static_cast<int32_t>(random() % static_cast<uint32_t>(hi - lo + 1));
    };
    for (int32_t order = 0; order < 32; ++order) {
        std::vector<method_test::P> pieces;
        const int32_t lengths = between(2, 9);
        for (int32_t k = 0; k < lengths; ++k) {
            const int32_t length = between(0, 2) == 0 ? between(500, 1000) : between(60, 220);
            for (int32_t q = between(1, 4); q > 0; --q) pieces.push_back({length});
        }
        std::stable_sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.length > b.length; });
        std::vector<int32_t> bars(static_cast<size_t>(between(1, 3)), 6000);
        for (int32_t s = between(1, 5); s > 0; --s) bars.push_back(between(480, 9400));
        if (order % 2 == 0)
            std::sort(bars.begin(), bars.end());
        else
            std::shuffle(bars.begin(), bars.end(), random);
        const int32_t kerf = order % 3 == 0 ? 0 : 3;
        const int32_t scrap = order % 4 == 1 ? between(5, 60) : 0;
        const int32_t remnant = order % 4 == 1 ? between(300, 900) : 0;
        Fixture f(pieces, bars, kerf);
        ApplegateRun run(f.candidate, f.parts, f.stock, kerf, 1, scrap, remnant, f.engine);

        for (int32_t call = 0; call < 6; ++call) {
            std::vector<double> duals(static_cast<size_t>(run.rows()));
            for (int32_t k = 0; k < run.rows(); ++k) {
                double& y = duals[static_cast<size_t>(k)];
                switch (call % 3) {
                case 0: y = 1000.0 * between(0, 3); break;
                case 1: y = between(0, 4) == 0 ? 0.0 : run.kindLength(k) * (1.0 + 0.25 * between(0, 2)); break;
                default: y = between(0, 5) == 0 ? 0.0 : run.kindLength(k) * (0.5 + random() % 1000 / 1000.0); break;
                }
            }
            std::vector<std::unique_ptr<TActivity>> expected;
            for (int32_t s = 0; s < run.m_stockKinds.count; ++s)
                expected.emplace_back(PricedOnItsOwn(run, s, duals));

            // A shorter bar first, then the longest, then every kind by the
            // longest's table.
            const int32_t shorter = static_cast<int32_t>(random() % static_cast<uint32_t>(run.m_stockKinds.count));
            int32_t longest = 0;
            for (int32_t s = 0; s < run.m_stockKinds.count; ++s)
                if (run.m_stockKinds[s].length > run.m_stockKinds[longest].length) longest = s;
            for (const int32_t filled : {shorter, longest}) {
                ASSERT_TRUE(run.fillKnapsack(run.m_stockKinds[filled].length, duals));
                for (int32_t s = 0; s < run.m_stockKinds.count; ++s) {
                    if (run.m_stockKinds[s].length > run.m_stockKinds[filled].length) continue;
                    const std::unique_ptr<TActivity> got(run.knapsackPricing(s, duals));
                    EXPECT_EQ(Described(got.get()), Described(expected[static_cast<size_t>(s)].get()))
                        << "order " << order << ", call " << call << ", kind " << s << " by the table of " << filled;
                    if (got) {
                        EXPECT_EQ(got->waste, expected[static_cast<size_t>(s)]->waste);
                    }
                }
            }

            // The whole pricing: greedy first where no limits are set, then
            // the knapsack of each kind from the last.
            TActivity* first = nullptr;
            if (!run.limitsSet())
                for (int32_t s = run.m_stockKinds.count - 1; s >= 0 && !first; --s) first = run.greedyPricing(s, duals);
            for (int32_t s = run.m_stockKinds.count - 1; s >= 0 && !first; --s)
                first = PricedOnItsOwn(run, s, duals);
            const std::unique_ptr<TActivity> want(first);
            const std::unique_ptr<TActivity> got(run.pricePattern(duals));
            EXPECT_EQ(Described(got.get()), Described(want.get())) << "order " << order << ", call " << call;
        }
    }
}
