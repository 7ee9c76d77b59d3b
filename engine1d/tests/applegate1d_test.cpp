// Column generation over bar patterns, on examples worked out by hand.

#include "method_fixture.h"

#include "engine1d/applegate1d.h"
#include "engine1d/applegate1d_run.h"
#include "engine1d/bar_utilization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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
