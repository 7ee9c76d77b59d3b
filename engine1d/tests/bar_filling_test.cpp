// The bar-filling methods one at a time, on the examples worked out by hand.

#include "method_fixture.h"

#include "engine1d/bar_filling.h"

#include <gtest/gtest.h>

using method_test::Fixture;

TEST(FirstFitDecreasing, ShortBarsOfTheOrderFirstAndCutsRunningOffTheEnd)
{
    // Kerf 5: the 55 fills the 60 bar exactly with its closing cut (60 - 55 = 5), so its waste is
    // 0 and last_cut is the full 5; the 40 cannot follow it there (55 + 5 + 40 = 100 > 60) and
    // goes to the 100 bar, which keeps 100 - 40 - 5 = 55.
    Fixture f({{55}, {40}}, {60, 100}, 5);
    FirstFitDecreasing1D(f.candidate, f.parts, f.stock, 0, 5);
    ASSERT_EQ(f.candidate.bars.count, 2);
    EXPECT_EQ(f.barParts(0), std::vector<int32_t>{0});
    EXPECT_EQ(f.bar(0).waste, 0.0);
    EXPECT_EQ(f.bar(0).last_cut, 5.0);
    EXPECT_EQ(f.barParts(1), std::vector<int32_t>{1});
    EXPECT_EQ(f.bar(1).waste, 55.0);
    f.expectConsistent();

    // A 58 bar holds the 55 with only 3 of the 5 kerf behind it: the closing cut runs off the end,
    // the waste is held at 0 rather than going below it, last_cut records the 3 that fit, and the
    // bar does not count as one with waste.
    Fixture g({{55}}, {58}, 5);
    FirstFitDecreasing1D(g.candidate, g.parts, g.stock, 0, 5);
    ASSERT_EQ(g.candidate.bars.count, 1);
    EXPECT_EQ(g.bar(0).waste, 0.0);
    EXPECT_EQ(g.bar(0).last_cut, 3.0);
    EXPECT_EQ(g.candidate.bars_with_waste, 0);
    g.expectConsistent();
}

TEST(FirstFitDecreasing, PieceLimitAndPiecesThatFitNowhere)
{
    // The 120 is longer than every 100 bar and must stay uncut, its part_stock left at -1.
    Fixture f({{120}, {10}, {10}, {10}}, {100, 100}, 0);
    // Here the call passes 2 where the first test passed 0, and bar 0 stops at two pieces of 10
    // with 80 still free, so the third 10 opens bar 1.
    FirstFitDecreasing1D(f.candidate, f.parts, f.stock, 2, 0);
    ASSERT_EQ(f.candidate.bars.count, 2);
    EXPECT_EQ(f.barParts(0), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(f.barParts(1), std::vector<int32_t>{3});
    EXPECT_EQ(f.candidate.part_stock[0], -1);
    f.expectConsistent();
}

TEST(BestFitDecreasing, WindowOfUsedBarsPlusTheNext)
{
    // The 55 leaves 5 on the 60 bar, too little for a 40; each 40 then picks among the bars in use
    // and the next unused one, and the expected result puts both on stock 1, leaving 100 - 80 =
    // 20.
    Fixture f({{55}, {40}, {40}}, {60, 100, 100}, 0);
    BestFitDecreasing1D(f.engine, f.candidate, f.parts, f.stock);
    ASSERT_EQ(f.candidate.bars.count, 2);
    EXPECT_EQ(f.barParts(0), std::vector<int32_t>{0});
    EXPECT_EQ(f.bar(0).waste, 5.0);
    EXPECT_EQ(f.barParts(1), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(f.bar(1).stock, 1);
    EXPECT_EQ(f.bar(1).waste, 20.0);
    f.expectConsistent();
}

TEST(FirstFitWithMerge, TwoPartUsedBarsMoveIntoAnEmptyOne)
{
    // The two 40s cannot share the 62 bar (40 + 2 + 40 = 82); the expected plan holds both on the
    // 102 bar alone: 102 - 80 - 2 - 2 = 18 net waste, while gross_waste 22 is 102 - 80 with both
    // cuts counted in, and they are listed in the order 1, 0.
    Fixture f({{40}, {40}}, {62, 100, 102}, 2);
    FirstFitWithMerge1D(f.engine, f.candidate, f.parts, f.stock);
    ASSERT_EQ(f.candidate.bars.count, 1);
    EXPECT_EQ(f.bar(0).stock, 2);
    EXPECT_EQ(f.bar(0).waste, 18.0);
    EXPECT_EQ(f.bar(0).last_cut, 2.0);
    EXPECT_EQ(f.barParts(0), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(f.candidate.waste, 18.0);
    EXPECT_EQ(f.candidate.gross_waste, 22.0);
    f.expectConsistent();
}

TEST(FillBarsOneLength, EndsWhenTheLastBarTookEveryFittingPiece)
{
    // Counts the progress events the driver raises through the callback's context pointer.
    struct Count {
        int progress = 0;
    } count;
    // Three 30s take 90 of one 100 bar and the 200 fits no bar, so the first bar already holds
    // every piece that can be cut; the test expects that single bar and exactly one progress
    // event.
    Fixture f({{30}, {30}, {30}, {200}}, {100, 100, 100, 100, 100}, 0);
    f.engine.OnProgress = {[](void* c) { ++static_cast<Count*>(c)->progress; }, &count};
    FillBarsOneLength(f.engine, f.candidate, f.stock, f.parts);
    ASSERT_EQ(f.candidate.bars.count, 1);
    EXPECT_EQ(f.bar(0).count, 3);
    EXPECT_EQ(count.progress, 1);
    EXPECT_EQ(f.candidate.part_stock[3], -1);
    f.expectConsistent();
}

TEST(FillBarsOneLength, IdenticalPatternsAreCutAtOnce)
{
    // Six 50s pair off exactly on 100 bars: three bars of two pieces each, taken from stock
    // records 0, 1 and 2 in order.
    Fixture f({{50}, {50}, {50}, {50}, {50}, {50}}, {100, 100, 100, 100}, 0);
    FillBarsOneLength(f.engine, f.candidate, f.stock, f.parts);
    ASSERT_EQ(f.candidate.bars.count, 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(f.bar(i).stock, i);
        EXPECT_EQ(f.bar(i).count, 2);
    }
    // bar_length adds the lengths of the bars used: 3 x 100 = 300.
    EXPECT_EQ(f.candidate.bar_length, 300);
    f.expectConsistent();
}

TEST(FillBarsBestLength, FirstOfEqualLeftoversWins)
{
    // 110 takes both pieces (leftover 10), 60 takes one (leftover 10 too).
    Fixture f({{50}, {50}}, {110, 60}, 0);
    // Both stock bars leave 10 (110 - 100 and 60 - 50), and the tie goes to stock 0, the first in
    // the table.
    FillBarsBestLength(f.engine, f.candidate, f.parts, f.stock, 1000000000);
    ASSERT_EQ(f.candidate.bars.count, 1);
    EXPECT_EQ(f.bar(0).stock, 0);
    EXPECT_EQ(f.bar(0).count, 2);
    f.expectConsistent();

    // A shorter bar that leaves less is preferred, bar after bar.
    Fixture g({{80}, {45}, {45}}, {100, 100, 80}, 0);
    // The 80 piece fills the 80 bar (stock 2) exactly, which beats the 20 it would leave on a 100;
    // the two 45s then share stock 0 with 10 left.
    FillBarsBestLength(g.engine, g.candidate, g.parts, g.stock, 1000000000);
    ASSERT_EQ(g.candidate.bars.count, 2);
    EXPECT_EQ(g.bar(0).stock, 2);
    EXPECT_EQ(g.bar(1).stock, 0);
    EXPECT_EQ(g.barParts(1).size(), 2u);
    g.expectConsistent();
}

TEST(FillBarsInStockOrder, AnEntryShorterThanEveryPieceIsPassedOver)
{
    // The 20 bar is shorter than both pieces, so it is skipped and stays unmapped (stock_bar -1),
    // while the 100 bar holds 60 + 30 = 90 and becomes bar 0.
    Fixture f({{60}, {30}}, {20, 100}, 0);
    FillBarsInStockOrder(f.engine, f.candidate, f.parts, f.stock);
    ASSERT_EQ(f.candidate.bars.count, 1);
    EXPECT_EQ(f.bar(0).stock, 1);
    EXPECT_EQ(f.candidate.stock_bar[0], -1);
    EXPECT_EQ(f.candidate.stock_bar[1], 0);
    f.expectConsistent();
}

TEST(SingleBarDrivers, AStoppedRunClearsTheCompletionFlagOfMethods4And11)
{
    // Stop is raised and the completion flag set to 1 before each driver runs; none may cut a bar,
    // and the flag afterwards tells which drivers reset it: FillBarsOneLength leaves the 1, the
    // other two clear it.
    for (int method : {0, 4, 11}) {
        Fixture f({{30}, {30}}, {100, 100}, 0);
        f.engine.Stop();
        f.engine.completionFlag() = 1;
        if (method == 0) FillBarsOneLength(f.engine, f.candidate, f.stock, f.parts);
        if (method == 4) FillBarsOneLengthQuick(f.engine, f.candidate, f.stock, f.parts);
        if (method == 11) FillBarsInStockOrder(f.engine, f.candidate, f.parts, f.stock);
        EXPECT_EQ(f.candidate.bars.count, 0) << method;
        EXPECT_EQ(f.engine.completionFlag(), method == 0 ? 1 : 0) << method;
    }
}

TEST(SingleBarDrivers, AngledPiecesAreLaidByTheGeneticSearch)
{
    // Each piece has one square and one 45 degree end, in either order; with a profile width of 30
    // those slants have a depth along the bar, and the test expects all three on one bar with at
    // least one of them laid turned.
    Fixture f({{300, 90, 45}, {300, 45, 90}, {300, 90, 45}}, {1000, 1000}, 4);
    f.engine.set_Width(30);
    FillBarsOneLength(f.engine, f.candidate, f.stock, f.parts);
    ASSERT_EQ(f.candidate.bars.count, 1);
    EXPECT_EQ(f.bar(0).count, 3);
    bool turned = false;
    for (const bar_piece& p : f.bar(0).pieces) turned = turned || p.turn_ox || p.turn_oy || p.turn_oz;
    EXPECT_TRUE(turned);
    f.expectConsistent();
}
