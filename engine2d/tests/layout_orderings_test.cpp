/*
 * Tests how single sheet layouts and whole solutions are ranked. CompareSheetLayouts, its by-area
 * variant and ComparePriorityCoverage are expected to return -1 when the first argument ranks
 * ahead, 1 when the second does and 0 on a tie. CompareSolutions2D is expected to return whether
 * the first solution is strictly better. Each test starts from equal fixtures and changes one
 * figure at a time, walking through the rules in the order they are tried.
 */
#include "engine2d/global_solution.h"
#include "engine2d/layout_orderings.h"
#include "engine2d/sheet_layout.h"

#include <gtest/gtest.h>

namespace {
// All layouts get the same figures, so two default ones tie; only the piece count varies, since
// the first rule looks at it.
struct Layout : Chromosome {
    Layout(int32_t pieces = 1)
    {
        width = 1000;
        height = 600;
        pieceCount = pieces;
        covered_area_percent = 50.0;
        covered_area_by_parts_full = 300000.0;
        surfmax1 = 1000.0;
        surfmax2 = 500.0;
        wasteCount = 3;
    }
};

LayoutOrderOptions guillotineWasteType1()
{
    LayoutOrderOptions o;
    o.guillotine = true;
    o.wasteType = 1;
    return o;
}

// A solution with one placed piece and the figures of the rules.
struct Solution : TGlobalSolution {
    Solution()
    {
        totalPieces = 5;
        totalCovered = 1000.0;
        totalUncovered = 200.0;
        largestWaste = 50.0;
        totalWastes = 3;
        lastWidth = 1000;
        lastHeight = 600;
        lastX = 500;
        lastY = 300;
    }
};
} // namespace

TEST(CompareSheetLayouts, LayoutsWithoutPieces)
{
    const LayoutOrderOptions o;
    Layout none(0), some(1);
    // Even two layouts without pieces give -1 rather than a tie.
    EXPECT_EQ(CompareSheetLayouts(none, none, o), -1);
    EXPECT_EQ(CompareSheetLayouts(some, none, o), -1);
    EXPECT_EQ(CompareSheetLayouts(none, some, o), 1);
}

TEST(CompareSheetLayouts, CoveredPercentWithinTheToleranceGoesOnToTheWastes)
{
    const LayoutOrderOptions o;
    Layout a, b;
    b.covered_area_percent = 50.005;
    b.surfmax1 = 900.0; // a wins on the largest waste
    // 0.005 is inside the tolerance, so the largest waste decides, and a's 1000 beats b's 900.
    EXPECT_EQ(CompareSheetLayouts(a, b, o), -1);
    b.covered_area_percent = 50.02;
    // 0.02 is past the tolerance, so the higher covered percentage wins whatever the wastes.
    EXPECT_EQ(CompareSheetLayouts(a, b, o), 1);
    EXPECT_EQ(CompareSheetLayouts(b, a, o), -1);
}

TEST(CompareSheetLayouts, LaterRules)
{
    const LayoutOrderOptions o;
    Layout a, b;
    EXPECT_EQ(CompareSheetLayouts(a, b, o), 0);
    b.surfmax2 = 500.02;
    EXPECT_EQ(CompareSheetLayouts(a, b, o), 1);
    b.surfmax2 = 500.005;
    b.wasteCount = 2;
    // b's two wastes against three win; with four at the next step, b loses.
    EXPECT_EQ(CompareSheetLayouts(a, b, o), 1);
    b.wasteCount = 4;
    EXPECT_EQ(CompareSheetLayouts(a, b, o), -1);
}

TEST(CompareSheetLayouts, PositionRuleOnlyForWasteType1)
{
    Layout a, b; // 1000 x 600: wider than high, so last_x decides
    a.last_x = 700;
    b.last_x = 600;
    a.surfmax1 = 2000.0;
    // a's larger largest waste wins by default, but under guillotine waste type 1 b's smaller
    // last_x is tried first and wins.
    EXPECT_EQ(CompareSheetLayouts(a, b, LayoutOrderOptions{}), -1);
    EXPECT_EQ(CompareSheetLayouts(a, b, guillotineWasteType1()), 1);

    a.width = 600;
    a.height = 1000; // higher than wide: last_y decides
    a.last_y = 100;
    b.last_y = 200;
    EXPECT_EQ(CompareSheetLayouts(a, b, guillotineWasteType1()), -1);

    a.width = a.height = 800; // square: the smaller of the two
    a.last_x = 300;
    a.last_y = 900;
    b.last_x = 400;
    b.last_y = 400;
    // a's smaller coordinate is 300 against b's 400, so a wins although its last_y is higher.
    EXPECT_EQ(CompareSheetLayouts(a, b, guillotineWasteType1()), -1);

    LayoutOrderOptions nStages;
    nStages.wasteType = 1;
    nStages.firstDirection = 0; // last_y decides
    // Without the guillotine flag the first direction picks the coordinate: last_y gives 900
    // against 400, so b wins; direction 1 gives a's 300 against 400, so a wins.
    EXPECT_EQ(CompareSheetLayouts(a, b, nStages), 1);
    nStages.firstDirection = 1;
    EXPECT_EQ(CompareSheetLayouts(a, b, nStages), -1);
}

TEST(CompareSheetLayoutsByArea, CoveredAreaAndDifferentSizes)
{
    const LayoutOrderOptions o;
    Layout a, b;
    b.covered_area_percent = 99.0; // not looked at
    b.covered_area_by_parts_full = 300000.005;
    // The 0.005 difference is inside the tolerance, and the other figures are equal, so the result
    // is a tie.
    EXPECT_EQ(CompareSheetLayoutsByArea(a, b, o), 0);
    b.covered_area_by_parts_full = 300000.02;
    EXPECT_EQ(CompareSheetLayoutsByArea(a, b, o), 1);
    b.covered_area_by_parts_full = 300000.0;
    b.height = 700;
    b.surfmax1 = 1.0;
    EXPECT_EQ(CompareSheetLayoutsByArea(a, b, o), 1);
    // With different sheet heights the test expects 1 in both argument orders, even though b's
    // largest waste is far smaller.
    EXPECT_EQ(CompareSheetLayoutsByArea(b, a, o), 1);
}

TEST(ComparePriorityCoverage, FirstClassOnly)
{
    Layout a, b;
    EXPECT_EQ(ComparePriorityCoverage(a, b), 1); // no classes
    a.allocatePriorities(2);
    b.allocatePriorities(1);
    a.distinct_priorities[0] = b.distinct_priorities[0] = 0;
    a.surface_covered_by_priorities[0] = 100.0;
    b.surface_covered_by_priorities[0] = 100.005;
    a.distinct_priorities[1] = 1;
    // 0.005 is inside the tolerance, and a's second class is not looked at, so the result is a
    // tie.
    EXPECT_EQ(ComparePriorityCoverage(a, b), 0);
    b.surface_covered_by_priorities[0] = 90.0;
    EXPECT_EQ(ComparePriorityCoverage(a, b), -1);
    EXPECT_EQ(ComparePriorityCoverage(b, a), 1);
    b.distinct_priorities[0] = -1;
    // Once b's first value differs from a's, the test expects 1, as with no classes at all.
    EXPECT_EQ(ComparePriorityCoverage(a, b), 1);
    b.width = 999;
    b.distinct_priorities[0] = 5;
    EXPECT_EQ(ComparePriorityCoverage(a, b), 1);
}

TEST(CompareSolutions2D, PlacedPiecesAndCoveredArea)
{
    const LayoutOrderOptions o;
    Solution a, b;
    EXPECT_FALSE(CompareSolutions2D(a, b, o));
    b.totalPieces = 0;
    // A solution with no placed pieces loses to one with pieces.
    EXPECT_TRUE(CompareSolutions2D(a, b, o));
    a.totalPieces = 0;
    EXPECT_FALSE(CompareSolutions2D(a, b, o));
    a.totalPieces = b.totalPieces = 5;
    a.totalCovered += 0.0002;
    // A covered-area gain of only 0.0002 already decides, so this rule has no 0.01 tolerance.
    EXPECT_TRUE(CompareSolutions2D(a, b, o));
    EXPECT_FALSE(CompareSolutions2D(b, a, o));
}

TEST(CompareSolutions2D, UncoveredAreaToleranceIsLopsided)
{
    const LayoutOrderOptions o;
    Solution a, b;
    b.largestWaste = 60.0; // b wins if the rules go on that far
    a.totalUncovered = b.totalUncovered - 0.005;
    EXPECT_TRUE(CompareSolutions2D(a, b, o));
    a.totalUncovered = b.totalUncovered + 0.005;
    // Less uncovered area by any amount wins, but more by up to 0.01 counts as equal and falls
    // through to the largest waste, where b's 60 beats a's 50.
    EXPECT_FALSE(CompareSolutions2D(a, b, o));
    a.largestWaste = 70.0; // ... so with a larger waste a wins
    EXPECT_TRUE(CompareSolutions2D(a, b, o));
    a.totalUncovered = b.totalUncovered + 0.02;
    // More uncovered area by 0.02 loses, even with the larger waste.
    EXPECT_FALSE(CompareSolutions2D(a, b, o));
}

TEST(CompareSolutions2D, PositionRuleOnTheLastSheets)
{
    Solution a, b;
    a.largestWaste = 100.0; // would win on the later rule
    a.lastX = 600;
    // Under guillotine waste type 1, a's larger lastX of 600 against 500 decides before a's larger
    // waste can count.
    EXPECT_FALSE(CompareSolutions2D(a, b, guillotineWasteType1()));
    EXPECT_TRUE(CompareSolutions2D(a, b, LayoutOrderOptions{}));
    a.lastX = b.lastX;
    EXPECT_TRUE(CompareSolutions2D(a, b, guillotineWasteType1())); // equal: goes on

    a.lastWidth = a.lastHeight = 600; // square: decided even on equality
    a.lastX = 300;
    a.lastY = 500;
    b.lastX = 300;
    b.lastY = 300;
    EXPECT_FALSE(CompareSolutions2D(a, b, guillotineWasteType1()));
    b.lastX = b.lastY = 301;
    // b's smaller coordinate is now 301 against a's 300, so a wins.
    EXPECT_TRUE(CompareSolutions2D(a, b, guillotineWasteType1()));
}

TEST(CompareSolutions2D, WastesAndThenPriorityCoverageSheetBySheet)
{
    const LayoutOrderOptions o;
    Solution a, b;
    a.totalWastes = 2;
    // Two wastes against three win before the sheets are compared.
    EXPECT_TRUE(CompareSolutions2D(a, b, o));
    a.totalWastes = 3;

    auto* a0 = new Chromosome;
    auto* b0 = new Chromosome;
    auto* a1 = new Chromosome;
    auto* b1 = new Chromosome;
    for (Chromosome* c : {a0, b0, a1, b1}) {
        c->width = 100;
        c->height = 100;
        // Every sheet gets one class of value 0 covering 50, so only the change to a1 tells the
        // two solutions apart.
        c->allocatePriorities(1);
        c->distinct_priorities[0] = 0;
        c->surface_covered_by_priorities[0] = 50.0;
    }
    a1->surface_covered_by_priorities[0] = 60.0;
    a.sheets.Add(a0);
    a.sheets.Add(a1);
    b.sheets.Add(b0);
    b.sheets.Add(b1);
    EXPECT_TRUE(CompareSolutions2D(a, b, o));  // first pair equal, second decides
    EXPECT_FALSE(CompareSolutions2D(b, a, o));
    a1->surface_covered_by_priorities[0] = 50.0;
    EXPECT_FALSE(CompareSolutions2D(a, b, o)); // lists end: false
}
