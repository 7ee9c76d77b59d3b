// The N-stage individual: runs, mutation, rankings, priority areas, waste
// figures, copying and the hand-over to a one-sheet result.

#include "nstage_fixture.h"

#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {
using namespace engine2d::test;

// An individual of n items with its tables.
void prepare(Cut2DXChromosomeNStages& c, int32_t n, int32_t W = 1000, int32_t H = 600)
{
    // Freed first so that an individual can be prepared again; Allocate sizes its tables from
    // itemCount and capacity.
    c.Free();
    c.itemCount = n;
    c.capacity = n;
    c.width = W;
    c.height = H;
    c.Allocate();
}

TEST(NStagesIndividual, AllocateSizesTablesAndKeepsTheSettings)
{
    Cut2DXChromosomeNStages c;
    EXPECT_EQ(c.order, nullptr);
    EXPECT_EQ(c.wastes, nullptr);
    c.itemCount = 5;
    // capacity is below itemCount, yet the checks below expect room for all five items.
    c.capacity = 3;
    c.wasteType = 1;
    c.firstDirection = 1;
    c.Allocate();
    EXPECT_EQ(c.wasteType, 1);
    EXPECT_EQ(c.firstDirection, 1);
    // Room for every item, with four cuts and four free rectangles per piece.
    EXPECT_GE(c.pieceCapacity, 5);
    EXPECT_GE(c.cutCapacity, 4 * 5 + 2);
    EXPECT_GE(c.wasteCapacity, 4 * 5 + 4);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(c.order[i], i);
    c.Free();
    // Free resets the table pointers to null, so a second Free or a later Allocate starts from
    // nothing.
    EXPECT_EQ(c.order, nullptr);
    EXPECT_EQ(c.surface_covered_by_priorities, nullptr);
    EXPECT_EQ(c.pieces, nullptr);
}

TEST(NStagesIndividual, RunsCountEqualLaidSizesAndTurnableNeighbours)
{
    const std::vector<part2d> items = {item(100, 50, 1), item(100, 50, 1), item(50, 100, 1), item(50, 100, 0),
                                       item(70, 70, 1)};
    Cut2DXChromosomeNStages c;
    prepare(c, 5);
    const uint8_t genes[] = {0, 1, 0, 0, 0};
    // Item 1 is turned, so the laid sizes in order are 100x50, 50x100, 50x100, 50x100 and 70x70.
    std::copy(genes, genes + 5, c.rotationGenes);
    c.ComputeRuns(items.data());
    // Each entry counts equal laid sizes from that position on: positions 1 to 3 are all 50x100,
    // giving 3, 2 and 1. Turnable runs need turnable items of the same size up to a turn, so
    // positions 0 to 2 give 3, 2, 1, and item 3 (rotation 0) stops the run.
    EXPECT_EQ(std::vector<int32_t>(c.sameSizeRuns, c.sameSizeRuns + 5), (std::vector<int32_t>{1, 3, 2, 1, 1}));
    EXPECT_EQ(std::vector<int32_t>(c.turnableRuns, c.turnableRuns + 5), (std::vector<int32_t>{3, 2, 1, 1, 1}));

    // The runs follow the order, not the item numbers.
    const int32_t order[] = {4, 2, 1, 0, 3};
    std::copy(order, order + 5, c.order);
    c.ComputeRuns(items.data());
    // In the new order the laid sizes are 70x70, 50x100, 50x100, 100x50 and 50x100, so only
    // positions 1 and 2 match. Positions 1 to 3 are turnable and alike up to a turn, giving 3, 2,
    // 1; item 3 at the end may not turn.
    EXPECT_EQ(std::vector<int32_t>(c.sameSizeRuns, c.sameSizeRuns + 5), (std::vector<int32_t>{1, 2, 1, 1, 1}));
    EXPECT_EQ(std::vector<int32_t>(c.turnableRuns, c.turnableRuns + 5), (std::vector<int32_t>{1, 3, 2, 1, 1}));
}

TEST(NStagesIndividual, ParentsBelowFiveOnlyTurnItemsThatMayTurn)
{
    const std::vector<part2d> items = {item(10, 20, 1), item(30, 20, 0), item(40, 20, 255), item(50, 20, 1),
                                       item(60, 20, 1, 1)};
    TCutSingleSheet2D opt;
    opt.GroupPieces(items.data(), 5);
    Cut2DXChromosomeNStages c;
    prepare(c, 5);
    c.groupCount = opt.groupCount;
    platform::engineSrand(7);
    std::set<int32_t> flipped;
    for (int32_t round = 0; round < 200; ++round) {
        std::vector<uint8_t> before(c.rotationGenes, c.rotationGenes + 5);
        // The last argument cycles through 0 to 4, and for these values the order never changes.
        c.Mutate(items.data(), opt.groupEnds, opt.sameSize, 0.1, round % 5);
        for (int32_t i = 0; i < 5; ++i) {
            EXPECT_EQ(c.order[i], i);
            if (c.rotationGenes[i] != before[static_cast<size_t>(i)]) flipped.insert(i);
        }
    }
    // Only the items whose third argument is 1 ever flip; those with 0 and 255 keep their gene.
    EXPECT_EQ(flipped, (std::set<int32_t>{0, 3, 4}));
}

TEST(NStagesIndividual, MutationSwapsWithinAGroupAndSearchesByItemNumber)
{
    // Group 0 is positions 0 .. 2 (two 100 x 100 and a 50 x 50), group 1 is
    // position 3. The order holds item 2 at position 1.
    const std::vector<part2d> items = {item(100, 100), item(100, 100), item(50, 50), item(80, 80, 0, 1)};
    TCutSingleSheet2D opt;
    opt.GroupPieces(items.data(), 4);
    ASSERT_EQ(opt.groupCount, 2);
    ASSERT_EQ(opt.sameSize[0], 0);

    // A seed whose draws pick group 0, a = 0 and b = 1.
    uint32_t seed = 0;
    // Finds a seed whose first three draws, taken modulo the group count and the group 0 size,
    // give group 0 and positions 0 and 1.
    for (;; ++seed) {
        platform::engineSrand(seed);
        const int g = platform::engineRand() % 2;
        const int a = platform::engineRand() % 3;
        const int b = platform::engineRand() % 3;
        if (g == 0 && a == 0 && b == 1) break;
    }
    Cut2DXChromosomeNStages c;
    prepare(c, 4);
    c.groupCount = opt.groupCount;
    const int32_t order[] = {0, 2, 1, 3};
    std::copy(order, order + 4, c.order);
    platform::engineSrand(seed);
    // Reseeding with the found seed lets Mutate make the same three draws.
    c.Mutate(items.data(), opt.groupEnds, opt.sameSize, 0.1, 5);
    // Position 1 is tested by item 1 (as large as item 0), so position 2 is
    // taken: order entries 0 and 2 change places.
    EXPECT_EQ(std::vector<int32_t>(c.order, c.order + 4), (std::vector<int32_t>{1, 2, 0, 3}));
}

TEST(NStagesIndividual, MutationKeepsEveryItemInItsGroup)
{
    std::vector<part2d> items;
    // Values i / 5 put items 0 to 4 in value 0, items 5 to 9 in value 1 and items 10 and 11 in
    // value 2, with widths cycling 10 to 40.
    for (int32_t i = 0; i < 12; ++i) items.push_back(item(10 + i % 4 * 10, 20, 1, i / 5));
    TCutSingleSheet2D opt;
    opt.GroupPieces(items.data(), 12);
    Cut2DXChromosomeNStages c;
    prepare(c, 12);
    c.groupCount = opt.groupCount;
    platform::engineSrand(99);
    bool changed = false;
    for (int32_t round = 0; round < 100; ++round) {
        c.Mutate(items.data(), opt.groupEnds, opt.sameSize, 0.1, 6);
        std::vector<int32_t> sorted(c.order, c.order + 12);
        for (int32_t p = 0; p < 12; ++p) {
            // Each position must hold an item with the value of the item first there, so swaps
            // stay within a value.
            EXPECT_EQ(items[static_cast<size_t>(c.order[p])].value, items[static_cast<size_t>(p)].value);
            changed = changed || c.order[p] != p;
        }
        std::sort(sorted.begin(), sorted.end());
        // The sorted order must be 0 to 11, so no item is lost or doubled.
        for (int32_t p = 0; p < 12; ++p) EXPECT_EQ(sorted[static_cast<size_t>(p)], p);
    }
    // Over 100 rounds at least one swap must have happened.
    EXPECT_TRUE(changed);
}

TEST(NStagesIndividual, PriorityAreasPerDistinctValue)
{
    const std::vector<part2d> items = {item(10, 10, 0, 2), item(20, 10, 0, 1), item(30, 10, 0, 2),
                                       item(40, 10, 0, 0)};
    Cut2DXChromosomeNStages c;
    prepare(c, 4);
    // Item 3 is unplaced, so value 0 is absent. Value 1 covers item 1 (200), and value 2 covers
    // items 0 and 2 (100 + 300 = 400), with the values listed in ascending order.
    const int8_t placed[] = {0, 0, 0, -1};
    std::copy(placed, placed + 4, c.placement);
    c.covered_area_by_parts_full = 600.0;
    c.ComputePriorityAreas(items.data());
    ASSERT_EQ(c.number_of_used_priorities, 2);
    EXPECT_EQ(c.distinct_priorities[0], 1);
    EXPECT_EQ(c.distinct_priorities[1], 2);
    EXPECT_DOUBLE_EQ(c.surface_covered_by_priorities[0], 200.0);
    EXPECT_DOUBLE_EQ(c.surface_covered_by_priorities[1], 400.0);

    // One value: the covered area stands for it.
    const int8_t one[] = {0, -1, 0, -1};
    std::copy(one, one + 4, c.placement);
    // 123 is not the 400 the two placed value-2 items cover, which shows the stored covered area
    // is used.
    c.covered_area_by_parts_full = 123.0;
    c.ComputePriorityAreas(items.data());
    ASSERT_EQ(c.number_of_used_priorities, 1);
    EXPECT_DOUBLE_EQ(c.surface_covered_by_priorities[0], 123.0);

    // With nothing placed, no value is counted.
    std::fill(c.placement, c.placement + 4, int8_t(-1));
    c.ComputePriorityAreas(items.data());
    EXPECT_EQ(c.number_of_used_priorities, 0);
}

TEST(NStagesIndividual, WasteStatisticsKeepTheThreeLargest)
{
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> sizes;
        double surface, max1, max2, max3;
    };
    const Case cases[] = {
        {{{10, 10}, {20, 10}, {5, 10}, {30, 10}}, 650, 300, 200, 100},
        // Equal areas fill the places below.
        {{{10, 10}, {10, 10}, {10, 10}}, 300, 100, 100, 100},
        {{{20, 10}, {10, 10}, {10, 10}, {5, 2}}, 410, 200, 100, 100},
        // A rest of negative extent holds nothing.
        {{{-5, 100}, {10, 10}}, 100, 100, 0, 0},
        {{}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Cut2DXChromosomeNStages ind;
        prepare(ind, 4);
        ind.wasteCount = static_cast<int32_t>(c.sizes.size());
        for (size_t i = 0; i < c.sizes.size(); ++i)
            ind.wastes[i] = waste(0, 0, c.sizes[i].first, c.sizes[i].second);
        ind.ComputeWasteStatistics();
        EXPECT_DOUBLE_EQ(ind.waste_surface, c.surface);
        EXPECT_DOUBLE_EQ(ind.surfmax1, c.max1);
        EXPECT_DOUBLE_EQ(ind.surfmax2, c.max2);
        EXPECT_DOUBLE_EQ(ind.surfmax3, c.max3);
    }
}

// The second waste has x2 below x1 and the third has zero height; the fourth spans 20..30 by
// 20..40.
TEST(NStagesIndividual, DropEmptyWastesKeepsTheOrderOfTheRest)
{
    Cut2DXChromosomeNStages c;
    prepare(c, 3);
    c.wastes[0] = waste(0, 0, 10, 10);
    c.wastes[1] = waste(10, 0, 5, 10);
    c.wastes[2] = waste(0, 10, 10, 10);
    c.wastes[3] = waste(20, 20, 30, 40);
    c.wasteCount = 4;
    c.DropEmptyWastes();
    ASSERT_EQ(c.wasteCount, 2);
    EXPECT_EQ(c.wastes[0].x2, 10);
    EXPECT_EQ(c.wastes[1].x1, 20);
}

// Two individuals alike in every figure; each case changes one and says
// which comes first in IsBetter and in the population sort.
TEST(NStagesIndividual, RankingCriteriaInOrder)
{
    struct Case {
        const char* name;
        std::function<void(Cut2DXChromosomeNStages&, Cut2DXChromosomeNStages&)> change;
        bool aBetter;
        bool bBetter;
        int compare;
    };
    // Writes the priority tables directly instead of deriving them from placements.
    auto setLevels = [](Cut2DXChromosomeNStages& c, std::vector<int32_t> values, std::vector<double> areas) {
        c.number_of_used_priorities = static_cast<int32_t>(values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            c.distinct_priorities[i] = values[i];
            c.surface_covered_by_priorities[i] = areas[i];
        }
    };
    // Each case gives IsBetter both ways and the sort result, which is negative when a sorts
    // first. Some cases show the two disagree: the second priority level and largest-waste
    // differences under 0.01 count in only one of them.
    const std::vector<Case> cases = {
        {"equal", [](auto&, auto&) {}, false, false, 0},
        {"smaller priority value", [&](auto& a, auto&) { setLevels(a, {0}, {1000}); }, true, false, -1},
        {"more covered", [&](auto& a, auto&) { setLevels(a, {1}, {1000.5}); }, true, false, -1},
        {"covered within 0.01", [&](auto& a, auto&) { setLevels(a, {1}, {1000.005}); }, false, false, 0},
        {"second level counts in IsBetter only",
         [&](auto& a, auto& b) {
             setLevels(a, {1, 2}, {1000, 500});
             setLevels(b, {1, 2}, {1000, 400});
         },
         true, false, 0},
        {"larger largest waste", [](auto& a, auto&) { a.surfmax1 = 5000; }, true, false, -1},
        {"largest waste within 0.01 differs only in the sort",
         [](auto& a, auto&) { a.surfmax1 = 4000.001; }, false, false, -1},
        {"then the second", [](auto&, auto& b) { b.surfmax2 = 3000.5; }, false, true, 1},
        {"then the third", [](auto& a, auto&) { a.surfmax3 = 2000.5; }, true, false, -1},
        {"fewer wastes last", [](auto&, auto& b) { b.wasteCount = 2; }, false, true, 1},
        {"largest waste before the waste count",
         [](auto& a, auto& b) {
             a.surfmax1 = 4500;
             b.wasteCount = 1;
         },
         true, false, -1},
        {"extent ignored for waste type 0", [](auto& a, auto&) { a.last_y = 100; }, false, false, 0},
        {"waste type 1, first direction 0: smaller last_y",
         [](auto& a, auto& b) {
             a.wasteType = b.wasteType = 1;
             a.last_y = 100;
             b.surfmax1 = 9000;
         },
         true, false, -1},
        {"waste type 1, first direction 1: smaller last_x before the wastes",
         [](auto& a, auto& b) {
             a.wasteType = b.wasteType = 1;
             a.firstDirection = b.firstDirection = 1;
             b.last_x = 100;
             a.surfmax1 = 9000;
         },
         false, true, 1},
        {"waste type 1 with equal reach goes on to the wastes",
         [](auto& a, auto& b) {
             a.wasteType = b.wasteType = 1;
             a.firstDirection = b.firstDirection = 1;
             a.surfmax1 = 9000;
         },
         true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cut2DXChromosomeNStages a;
        Cut2DXChromosomeNStages b;
        for (Cut2DXChromosomeNStages* x : {&a, &b}) {
            prepare(*x, 3);
            // Called without items before the levels are set by hand, so both individuals start
            // from the same priority figures.
            x->ComputePriorityAreas(nullptr);
            setLevels(*x, {1}, {1000});
            x->surfmax1 = 4000;
            x->surfmax2 = 3000;
            x->surfmax3 = 2000;
            x->wasteCount = 3;
            // The shared baseline: one value at 1000, wastes 4000, 3000 and 2000, three wastes,
            // and reach 500 each way.
            x->last_x = x->last_y = 500;
        }
        c.change(a, b);
        EXPECT_EQ(a.IsBetter(b), c.aBetter);
        EXPECT_EQ(b.IsBetter(a), c.bBetter);
        EXPECT_EQ(CompareNStagesIndividuals(a, b), c.compare);
    }
}

int preferSecond(const void*, const void* second)
{
    // Returns -1 when the second individual has seven wastes; the test expects that -1 to make
    // a.IsBetter(b) true and the sort result -1.
    return static_cast<const Cut2DXChromosomeNStages*>(second)->wasteCount == 7 ? -1 : 1;
}

TEST(NStagesIndividual, HookReplacesTheComparisons)
{
    Cut2DXChromosomeNStages a;
    Cut2DXChromosomeNStages b;
    prepare(a, 2);
    prepare(b, 2);
    a.comparisonHook = preferSecond;
    b.wasteCount = 7;
    EXPECT_TRUE(a.IsBetter(b));
    EXPECT_EQ(CompareNStagesIndividuals(a, b), -1);
    // Without priorities the sort sees no difference, the hook aside.
    a.comparisonHook = nullptr;
    EXPECT_EQ(CompareNStagesIndividuals(a, b), 0);
}

TEST(NStagesIndividual, AssignCopiesEntriesIntoItsOwnTables)
{
    NStagesBench bench;
    bench.sheet(1000, 600, 4, 2, 1);
    // Three 300x200 items with value 0 and two 120x90 items with value 1, decoded with waste type
    // 1.
    bench.offer(join(times(3, item(300, 200, 1, 0)), times(2, item(120, 90, 1, 1))));
    bench.ind.wasteType = 1;
    bench.decode(true);
    bench.ind.DropEmptyWastes();
    bench.ind.ComputePriorityAreas(bench.items.data());

    Cut2DXChromosomeNStages copy;
    copy.itemCount = 5;
    copy.capacity = 5;
    copy.Allocate();
    // Kept to check that Assign writes into the copy's own piece table instead of taking the
    // source's pointer.
    sheet_piece* ownPieces = copy.pieces;
    copy.Assign(bench.ind);
    EXPECT_EQ(copy.pieces, ownPieces);
    EXPECT_TRUE(sameLayout(copy, bench.ind));
    EXPECT_EQ(copy.firstDirection, 1);
    EXPECT_EQ(copy.wasteType, 1);
    EXPECT_EQ(copy.last_x, bench.ind.last_x);
    // Both values, 0 and 1, have placed items after decoding.
    EXPECT_EQ(copy.number_of_used_priorities, 2);
    EXPECT_DOUBLE_EQ(copy.surface_covered_by_priorities[1], bench.ind.surface_covered_by_priorities[1]);
    EXPECT_DOUBLE_EQ(copy.surfmax1, bench.ind.surfmax1);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(copy.order[i], bench.ind.order[i]);
        EXPECT_EQ(copy.placement[i], bench.ind.placement[i]);
        EXPECT_EQ(copy.sameSizeRuns[i], bench.ind.sameSizeRuns[i]);
    }
    // Later changes of the source do not reach the copy.
    bench.ind.pieces[0].x1 = 999;
    bench.ind.distinct_priorities[0] = 42;
    EXPECT_NE(copy.pieces[0].x1, 999);
    EXPECT_NE(copy.distinct_priorities[0], 42);

    // Assigning an individual to itself must keep its figures.
    copy.Assign(copy);
    EXPECT_EQ(copy.number_of_used_priorities, 2);
}

TEST(NStagesIndividual, ExportWritesTheResult)
{
    NStagesBench bench;
    bench.sheet(1000, 600, 4, 3, 1);
    // The two 2000x90 items are wider than the 1000 sheet and may not turn, so only the three
    // 300x200 items fit: 3 x 60000 = 180000.
    bench.offer(join(times(3, item(300, 200, 1)), times(2, item(2000, 90, 0))));
    bench.decode(true);
    bench.ind.DropEmptyWastes();
    bench.ind.ComputePriorityAreas(bench.items.data());
    // Changed after decoding, to show that ExportTo copies this field into first_direction.
    bench.ind.firstDirection = 1;

    Cut2DXChromosome result;
    result.itemCount = 5;
    result.Allocate();
    bench.ind.ExportTo(result, 5);
    EXPECT_EQ(result.item_placement[0], 0);
    EXPECT_EQ(result.item_placement[3], -1);
    EXPECT_EQ(result.pieceCount, 3);
    EXPECT_EQ(result.cutCount, bench.ind.cutCount);
    EXPECT_EQ(result.wasteCount, bench.ind.wasteCount);
    // The exported waste table is sized to the waste count exactly.
    EXPECT_EQ(result.wasteCapacity, bench.ind.wasteCount);
    for (int32_t i = 0; i < result.wasteCount; ++i) EXPECT_EQ(result.wastes[i].x1, bench.ind.wastes[i].x1);
    for (int32_t i = 0; i < result.cutCount; ++i) EXPECT_EQ(result.cuts[i].level, bench.ind.cuts[i].level);
    EXPECT_EQ(result.first_direction, 1);
    EXPECT_EQ(result.last_x, bench.ind.last_x);
    EXPECT_EQ(result.last_y, bench.ind.last_y);
    EXPECT_DOUBLE_EQ(result.waste_area, bench.ind.waste_surface);
    EXPECT_DOUBLE_EQ(result.covered_area_by_parts_full, 180000.0);
    EXPECT_EQ(result.number_of_used_priorities, 1);
    // The result holds its own priority table, not the individual's pointer.
    EXPECT_NE(result.distinct_priorities, bench.ind.distinct_priorities);
    // An empty string means the layout check found nothing to report.
    EXPECT_EQ(checkSheetLayout(result, bench.rules()), "");
}

} // namespace
