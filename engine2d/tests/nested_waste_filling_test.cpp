// Filling the wastes of a finished nested sheet with unplaced items.

#include "nested_fixture.h"

#include "engine2d/nested_waste_filling.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace engine2d::test;

namespace {
// A finished 1000 x 500 sheet: item 0 placed at the left as 700 x 500, one
// waste right of it; the other items unplaced.
struct Finished {
    // The width, height, blade and stage arguments match the 1000 x 500 layout built below; the
    // last argument is left as the fixture defines it.
    NestedBench b{1000, 500, 0, 1, 2};
    Cut2DXChromosome result;

    // Item 0 is always the placed 700 x 500 piece, so the items passed in get indices from 1 on,
    // and item_placement[1] is the first of them.
    explicit Finished(std::vector<part2d> others)
    {
        std::vector<part2d> all{item(700, 500, 0, 1)};
        all.insert(all.end(), others.begin(), others.end());
        b.offer(all);
        result.itemCount = b.n();
        result.width = 1000;
        result.height = 500;
        // itemCount, width and height are set before Allocate and Reset, the same order
        // NStageRun::run uses.
        result.Allocate();
        result.Reset();
        sheet_piece p = piece(0, 0, 700, 500);
        p.partIndex = 0;
        result.pieces[0] = p;
        result.pieceCount = 1;
        result.item_placement[0] = 0;
        // The one waste is the 300 x 500 strip right of the piece: 700 * 500 = 350000 covered plus
        // 300 * 500 = 150000 waste gives the whole 500000 sheet.
        result.wastes[0] = waste(700, 0, 1000, 500);
        result.wasteCount = 1;
        result.covered_area_by_parts_full = 350000.0;
        result.waste_area = 150000.0;
        // One priority entry, priority 1 of item 0, covering all 350000; filling must keep these
        // entries ascending by priority.
        result.allocatePriorities(1);
        result.distinct_priorities[0] = 1;
        result.surface_covered_by_priorities[0] = 350000.0;
    }

    bool fill() { return FillNestedWastes(b.opt, result, b.items.data(), b.n(), 0); }
};
} // namespace

TEST(NestedWasteFilling, NothingChangesWithoutAnItemThatFits)
{
    Finished none({});
    EXPECT_FALSE(none.fill());
    EXPECT_EQ(none.result.pieceCount, 1);
    EXPECT_EQ(none.result.wasteCount, 1);

    // Neither item fits the 300 x 500 waste either way: 400 x 310 is over 300 wide upright and
    // turned, and 301 x 301 is over 300 both ways. So no candidate exists, and limit.calls stays
    // 0.
    Finished tooLarge({item(400, 310, 1), item(301, 301, 1)});
    EXPECT_FALSE(tooLarge.fill());
    EXPECT_EQ(tooLarge.result.pieceCount, 1);
    EXPECT_EQ(tooLarge.result.wasteCount, 1);
    EXPECT_EQ(tooLarge.result.item_placement[1], -1);
    EXPECT_EQ(tooLarge.b.limit.calls, 0) << "no engine run without candidates";
}

TEST(NestedWasteFilling, ASubLayoutLeavingMoreThanOneWasteIsDiscarded)
{
    // A 200 x 200 piece in the 300 x 500 waste leaves two rests, 100 x 200 beside it and 300 x 300
    // below, so the sub-layout is rejected even though the engine ran.
    Finished f({item(200, 200)});
    EXPECT_FALSE(f.fill());
    EXPECT_GT(f.b.limit.calls, 0);
    EXPECT_EQ(f.result.pieceCount, 1);
    EXPECT_EQ(f.result.wasteCount, 1);
    EXPECT_EQ(f.result.item_placement[1], -1);
    EXPECT_DOUBLE_EQ(f.result.covered_area_by_parts_full, 350000.0);
}

TEST(NestedWasteFilling, ASubLayoutLeavingOneWasteIsTakenOver)
{
    // 300 x 200 spans the waste's full width and leaves only 300 x 300 below. Covered becomes
    // 350000 + 60000 = 410000 and waste 150000 - 60000 = 90000. The 900 x 900 item never fits.
    Finished f({item(300, 200, 0, 2), item(900, 900)});
    EXPECT_TRUE(f.fill());
    ASSERT_EQ(f.result.pieceCount, 2);
    const sheet_piece& p = f.result.pieces[1];
    EXPECT_EQ(std::make_tuple(p.x1, p.y1, p.x2, p.y2, p.partIndex), std::make_tuple(700, 0, 1000, 200, 1));
    ASSERT_EQ(f.result.wasteCount, 1);
    const sheet_waste& w = f.result.wastes[0];
    EXPECT_EQ(std::make_tuple(w.x1, w.y1, w.x2, w.y2), std::make_tuple(700, 200, 1000, 500));
    EXPECT_EQ(f.result.item_placement[1], 0);
    EXPECT_EQ(f.result.item_placement[2], -1);
    EXPECT_DOUBLE_EQ(f.result.covered_area_by_parts_full, 410000.0);
    EXPECT_DOUBLE_EQ(f.result.waste_area, 90000.0);
    // Item 1's priority 2 is new, so it is appended after priority 1.
    ASSERT_EQ(f.result.number_of_used_priorities, 2);
    EXPECT_EQ(f.result.distinct_priorities[0], 1);
    EXPECT_EQ(f.result.distinct_priorities[1], 2);
    EXPECT_DOUBLE_EQ(f.result.surface_covered_by_priorities[1], 60000.0);
    EXPECT_EQ(checkNestedLayout(f.result, f.b.rules()), "");
    EXPECT_EQ(checkPlacements(f.result, f.b.n()), "");

    // The next pass finds nothing more.
    EXPECT_FALSE(f.fill());
}

TEST(NestedWasteFilling, AnItemThatOnlyFitsTurnedGoesInTurned)
{
    // Upright, 500 is wider than the 300 waste; turned, 100 x 500 fills the full height and leaves
    // one 200 x 500 waste. Its priority 0 goes before 1, with 100 * 500 = 50000.
    Finished f({item(500, 100, 1, 0)});
    EXPECT_TRUE(f.fill());
    ASSERT_EQ(f.result.pieceCount, 2);
    const sheet_piece& p = f.result.pieces[1];
    EXPECT_EQ(std::make_tuple(p.x1, p.y1, p.width, p.height, p.rotated), std::make_tuple(700, 0, 100, 500, 1));
    ASSERT_EQ(f.result.number_of_used_priorities, 2);
    EXPECT_EQ(f.result.distinct_priorities[0], 0) << "the priorities stay ascending";
    EXPECT_DOUBLE_EQ(f.result.surface_covered_by_priorities[0], 50000.0);
    EXPECT_EQ(checkNestedLayout(f.result, f.b.rules()), "");
}

TEST(NestedWasteFilling, RepeatedPassesAfterARunKeepTheLayoutValid)
{
    // A 1200 x 800 sheet with one hole, filled by a full engine run before the filling passes.
    NestedBench b(1200, 800, 4, 2, 2);
    b.hole(500, 300, 560, 380);
    b.offer(times(3, item(700, 300, 1)) + times(4, item(400, 150, 1)) + times(8, item(160, 90, 1)) +
            times(12, item(60, 50, 1)));
    Cut2DXChromosome result;
    b.evolve(result);
    const int32_t before = result.pieceCount;
    int32_t passes = 0;
    while (FillNestedWastes(b.opt, result, b.items.data(), b.n(), 0) && passes < 50) ++passes;
    // The loop is capped at 50 passes so it always ends; staying under the cap shows that filling
    // runs out of work.
    EXPECT_LT(passes, 50);
    EXPECT_GE(result.pieceCount, before);
    EXPECT_EQ(checkNestedLayout(result, b.rules()), "");
    EXPECT_EQ(checkPlacements(result, b.n()), "");
    // The covered and waste areas must not exceed the sheet area; 0.01 absorbs floating-point
    // rounding.
    EXPECT_LE(result.covered_area_by_parts_full + result.waste_area, 1200.0 * 800 + 0.01);
}
