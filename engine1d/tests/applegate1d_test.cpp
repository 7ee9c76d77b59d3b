// Column generation over bar patterns, on examples worked out by hand.

#include "method_fixture.h"

#include "engine1d/applegate1d.h"
#include "engine1d/bar_utilization.h"

#include <gtest/gtest.h>

#include <algorithm>

using method_test::Fixture;

namespace {

void solve(Fixture& f, int32_t kerf, int32_t scrap = 0, int32_t remnant = 0, int32_t effort = 1)
{
    TApplegate1D a;
    a.Solve(f.candidate, f.parts, f.stock, kerf, effort, scrap, remnant, f.engine);
}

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
