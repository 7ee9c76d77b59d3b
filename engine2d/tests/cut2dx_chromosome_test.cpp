#include "engine2d/cut2dx_chromosome.h"

#include "layout_fixtures.h"

#include <gtest/gtest.h>

using namespace engine2d::test;

namespace {
void expectCuts(const TSheet& layout, const std::vector<sheet_cut>& expected)
{
    ASSERT_EQ(layout.cutCount, static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(sameGeometry(layout.cuts[i], expected[i])) << "cut " << i;
}
} // namespace

TEST(Cut2DXChromosome, AllocateResetAndAssign)
{
    Cut2DXChromosome a;
    EXPECT_EQ(a.cuts, nullptr);
    a.itemCount = 3;
    a.width = 1000;
    a.height = 600;
    a.Allocate();
    EXPECT_EQ(a.pieceCapacity, 3);
    EXPECT_EQ(a.cutCapacity, 20);
    EXPECT_EQ(a.wasteCapacity, 28);
    EXPECT_EQ(a.moveCapacity, 74);
    a.Reset();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a.item_placement[i], -1);
    a.cuts[0] = cut(400, 0, 400, 600, 4);
    a.cutCount = 1;
    a.item_placement[1] = 0;
    a.pieces[0] = piece(0, 0, 400, 600);
    a.pieceCount = 1;
    a.covered_area_by_parts_full = 240000.0;
    a.first_direction = 1;
    a.allocatePriorities(1);
    a.distinct_priorities[0] = 2;
    a.surface_covered_by_priorities[0] = 240000.0;

    Cut2DXChromosome b;
    b.itemCount = 5;
    b.Allocate();
    sheet_cut* own = b.cuts;
    b.Assign(a);
    EXPECT_EQ(b.cuts, own); // copied into the existing table
    EXPECT_EQ(b.itemCount, 5);
    EXPECT_EQ(b.cutCount, 1);
    EXPECT_EQ(b.item_placement[1], 0);
    EXPECT_EQ(b.pieces[0].x2, 400);
    EXPECT_EQ(b.first_direction, 1);
    EXPECT_EQ(b.distinct_priorities[0], 2);
    EXPECT_NE(b.distinct_priorities, a.distinct_priorities);

    b.Assign(b);
    EXPECT_EQ(b.cutCount, 1);
    EXPECT_EQ(b.cuts[0].x1, 400);

    // A destination too small for the source is given room instead of being
    // overrun.
    Cut2DXChromosome small;
    small.Assign(a);
    EXPECT_EQ(small.cuts[0].x1, 400);
    EXPECT_EQ(small.item_placement[1], 0);

    a.Reset();
    EXPECT_EQ(a.cutCount, 0);
    EXPECT_EQ(a.item_placement[1], -1);
    EXPECT_EQ(a.number_of_used_priorities, 1); // Reset leaves the priorities
    a.Free();
    EXPECT_EQ(a.cuts, nullptr);
    EXPECT_EQ(a.number_of_used_priorities, 0);
}

TEST(Cut2DXChromosome, DropEmptyWastesAndGrowWasteTable)
{
    Cut2DXChromosome c;
    fillLayout(c, 100, 100, 1, {}, {},
               {waste(0, 0, 10, 10), waste(0, 0, 0, 10), waste(5, 5, 6, 6), waste(0, 0, 10, 0)});
    c.DropEmptyWastes();
    ASSERT_EQ(c.wasteCount, 2);
    EXPECT_EQ(c.wastes[0].x2, 10);
    EXPECT_EQ(c.wastes[1].x1, 5);
    c.GrowWasteTable(3);
    EXPECT_EQ(c.wasteCapacity, 5);
    EXPECT_EQ(c.wasteCount, 2);
    EXPECT_EQ(c.wastes[1].x1, 5);
    EXPECT_EQ(c.wastes[4].parent, -1);
}

TEST(Cut2DXChromosome, RemoveContainedCuts)
{
    Cut2DXChromosome c;
    fillLayout(c, 1000, 600, 4,
               {
                   cut(0, 300, 1000, 300, 4), // 0: full line
                   cut(100, 300, 400, 300, 2), // 1: covered by 0 (thickness does not matter)
                   cut(500, 0, 500, 600, 4),   // 2
                   cut(500, 0, 500, 600, 4),   // 3: equal to 2, later: removed
                   cut(600, 100, 600, 700, 4), // 4: only partly on 5
                   cut(600, 0, 600, 600, 4),   // 5
               });
    c.RemoveContainedCuts();
    expectCuts(c, {cut(0, 300, 1000, 300, 4), cut(500, 0, 500, 600, 4), cut(600, 100, 600, 700, 4),
                   cut(600, 0, 600, 600, 4)});
}

TEST(BuildCutSequence, PutsTheCutsIntoGuillotineOrder)
{
    const std::vector<sheet_cut> ordered = workedSheetCuts();
    Cut2DXChromosome c;
    fillLayout(c, 1000, 600, 6, {ordered[4], ordered[2], ordered[1], ordered[3], ordered[0]});
    ASSERT_TRUE(c.BuildCutSequence(0, 0, 1000, 600));
    expectCuts(c, ordered);
    EXPECT_EQ(c.cutCapacity, 6);

    // A full-height cut at the strip's far end goes before a strip cut that
    // ends on it.
    fillLayout(c, 1000, 600, 2, {cut(0, 300, 1000, 300, 4, 1), cut(1000, 0, 1000, 600, 0, 0)});
    ASSERT_TRUE(c.BuildCutSequence(0, 0, 1000, 600));
    EXPECT_EQ(c.cuts[0].x1, 1000);
}

TEST(BuildCutSequence, RefusesCutsThatFormNoGuillotineTree)
{
    // A pinwheel: no cut runs across the whole sheet.
    const std::vector<sheet_cut> pinwheel{cut(100, 0, 100, 200, 4), cut(100, 100, 300, 100, 4),
                                          cut(200, 100, 200, 300, 4), cut(0, 200, 200, 200, 4)};
    Cut2DXChromosome c;
    fillLayout(c, 300, 300, 4, pinwheel);
    sheet_cut* before = c.cuts;
    EXPECT_FALSE(c.BuildCutSequence(0, 0, 300, 300));
    EXPECT_EQ(c.cuts, before);
    expectCuts(c, pinwheel);

    // One cut that does not span its region.
    fillLayout(c, 1000, 600, 1, {cut(400, 0, 400, 500, 4)});
    EXPECT_FALSE(c.BuildCutSequence(0, 0, 1000, 600));
    expectCuts(c, {cut(400, 0, 400, 500, 4)});

    fillLayout(c, 1000, 600, 1, {});
    EXPECT_FALSE(c.BuildCutSequence(0, 0, 1000, 600));
}

TEST(SortBlocksLargestFirst, ASmallerBlockBeforeALargerOneIsSwapped)
{
    // First direction 0: level-0 strips along y. A 100-high strip above a
    // 496-high one that holds a level-1 cut.
    Cut2DXChromosome c;
    fillLayout(c, 1000, 600, 3, {cut(0, 100, 1000, 100, 4, 0), cut(500, 104, 500, 600, 4, 1)},
               {piece(0, 0, 1000, 100), piece(0, 104, 500, 600)}, {waste(504, 104, 1000, 600)});
    EXPECT_TRUE(c.SortBlocksLargestFirst(0, 0, 0, 1000, 600, 0, 2));
    EXPECT_EQ(c.cuts[0].y1, 496);
    EXPECT_EQ(c.cuts[0].y2, 496);
    EXPECT_TRUE(sameGeometry(c.cuts[1], cut(500, 0, 500, 496, 4, 1)));
    EXPECT_EQ(c.pieces[0].y1, 500);
    EXPECT_EQ(c.pieces[0].y2, 600);
    EXPECT_EQ(c.pieces[1].y1, 0);
    EXPECT_EQ(c.pieces[1].y2, 496);
    EXPECT_EQ(c.wastes[0].y1, 0);
    // Sorted now: a second call changes nothing.
    EXPECT_TRUE(c.SortBlocksLargestFirst(0, 0, 0, 1000, 600, 0, 2));
    EXPECT_EQ(c.cuts[0].y1, 496);
}

TEST(SortBlocksLargestFirst, EqualOrEmptyBlocksStay)
{
    Cut2DXChromosome c;
    fillLayout(c, 1000, 600, 3, {cut(0, 298, 1000, 298, 4, 0), cut(500, 302, 500, 600, 4, 1)},
               {piece(0, 0, 1000, 298), piece(0, 302, 500, 600)});
    c.SortBlocksLargestFirst(0, 0, 0, 1000, 600, 0, 2);
    EXPECT_EQ(c.cuts[0].y1, 298);
    EXPECT_EQ(c.pieces[0].y1, 0);

    fillLayout(c, 1000, 600, 3, {cut(0, 0, 1000, 0, 4, 0), cut(500, 4, 500, 600, 4, 1)},
               {piece(0, 4, 500, 600)});
    c.SortBlocksLargestFirst(0, 0, 0, 1000, 600, 0, 2);
    EXPECT_EQ(c.cuts[0].y1, 0);
    EXPECT_EQ(c.pieces[0].y1, 4);
}

TEST(SortBlocksLargestFirst, TheFirstStripOfABlockStartsBeyondTheParentsKerf)
{
    // Three stages, first direction 0. Below the level-0 cut at y = 300
    // (blade 4) the left column holds a 50-high strip above a 142-high one:
    // they change places within 304 .. 500, clear of the level-0 kerf.
    Cut2DXChromosome c;
    fillLayout(c, 1000, 600, 4,
               {cut(0, 300, 1000, 300, 4, 0), cut(500, 304, 500, 600, 4, 1), cut(0, 354, 500, 354, 4, 2),
                cut(0, 500, 500, 500, 4, 2)},
               {piece(0, 0, 1000, 300), piece(0, 304, 500, 354), piece(0, 358, 500, 500)});
    c.SortBlocksLargestFirst(0, 0, 0, 1000, 600, 0, 3);
    EXPECT_EQ(c.cuts[0].y1, 300);
    EXPECT_EQ(c.cuts[2].y1, 446);
    EXPECT_EQ(c.pieces[2].y1, 304);
    EXPECT_EQ(c.pieces[2].y2, 446);
    EXPECT_EQ(c.pieces[1].y1, 450);
    EXPECT_EQ(c.pieces[1].y2, 500);
    ASSERT_TRUE(c.BuildCutSequence(0, 0, 1000, 600));
}

TEST(SortBlocksLargestFirst, ColumnsOfAStripByUsedHeight)
{
    // First direction 0, one full strip 0..600; inside it two columns split by
    // a level-1 cut at x = 300. The left column's pieces reach y = 200, the
    // right one's y = 500: the right column moves in front.
    Cut2DXChromosome c;
    fillLayout(c, 1000, 600, 3,
               {cut(0, 600, 1000, 600, 0, 0), cut(300, 0, 300, 600, 4, 1), cut(800, 0, 800, 600, 4, 1)},
               {piece(0, 0, 300, 200), piece(304, 0, 800, 500)});
    c.SortBlocksLargestFirst(0, 0, 0, 1000, 600, 0, 2);
    EXPECT_EQ(c.pieces[1].x1, 0);
    EXPECT_EQ(c.pieces[1].x2, 496);
    EXPECT_EQ(c.pieces[0].x1, 500);
    EXPECT_EQ(c.cuts[1].x1, 496);
    EXPECT_EQ(c.cuts[2].x1, 800);
}

TEST(OrderStripsFirst, AlternatingPasses)
{
    Cut2DXChromosome c;
    const sheet_cut v1 = cut(400, 0, 400, 300, 4, 1);
    const sheet_cut h = cut(0, 300, 1000, 300, 4, 0);
    const sheet_cut v2 = cut(600, 304, 600, 600, 4, 1);
    fillLayout(c, 1000, 600, 3, {v1, h, v2});
    c.OrderStripsFirst(1000, 600, 0);
    expectCuts(c, {h, v1, v2});

    // Direction 1 starts with a vertical pass: v1 does not end on an edge or
    // a placed cut yet, so the first pass adds nothing.
    fillLayout(c, 1000, 600, 3, {v1, h, v2});
    c.OrderStripsFirst(1000, 600, 1);
    expectCuts(c, {h, v1, v2});
}

TEST(OrderStripsFirst, CutsThatNeverAttachFollowInTableOrder)
{
    Cut2DXChromosome c;
    const sheet_cut h = cut(0, 300, 1000, 300, 4, 0);
    const sheet_cut floatingA = cut(50, 100, 70, 100, 4, 1);
    const sheet_cut floatingB = cut(800, 400, 800, 450, 4, 1);
    fillLayout(c, 1000, 600, 3, {floatingB, h, floatingA});
    c.OrderStripsFirst(1000, 600, 0);
    expectCuts(c, {h, floatingB, floatingA});
}
