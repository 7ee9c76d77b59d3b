/*
 * Unit tests of the guillotine individual on its own: its same-size and turnable run tables, the
 * two kinds of mutation, waste statistics, priority areas, the IsBetter and sort orderings, and
 * copying and exporting a decoded layout. Most tests build a GuillotineBench, so the individual is
 * sized, grouped and given runs as for a real decode. The ordering test instead uses a bare Pair
 * whose figures each case edits by hand. The mutation tests reseed the engine's random generator
 * so they can replay the draws the individual makes.
 */
#include "guillotine_fixture.h"

#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine2d::test;

namespace {
// Copies the first n entries of a raw table into a vector, so gtest can compare and print the
// whole table at once.
std::vector<int32_t> tableOf(const int32_t* t, int32_t n)
{
    return std::vector<int32_t>(t, t + n);
}

// Two individuals on a 1000 x 600 sheet with one priority level each.
struct Pair {
    Cut2DXChromosomeGuillotine a;
    Cut2DXChromosomeGuillotine b;

    Pair()
    {
        // Both individuals get the same figures, so each case below differs from a tie only by its
        // own change. The priority fields are written after ComputePriorityAreas, so its results
        // do not replace them.
        for (Cut2DXChromosomeGuillotine* c : {&a, &b}) {
            c->Allocate(3, 3);
            c->width = 1000;
            c->height = 600;
            c->ComputePriorityAreas(nullptr);
            c->number_of_used_priorities = 1;
            c->distinct_priorities[0] = 1;
            c->surface_covered_by_priorities[0] = 500000.0;
            c->wasteCount = 3;
            c->surfmax1 = 50000.0;
            c->surfmax2 = 20000.0;
            c->surfmax3 = 10000.0;
        }
    }
};

// Returns 1 whatever it is given; with it on both individuals, the test expects the hook alone to
// settle the order.
int hookSaysSecond(const void*, const void*)
{
    return 1;
}
} // namespace

TEST(GuillotineIndividual, RunsCountEqualLaidSizesAndTurnableNeighbours)
{
    GuillotineBench b;
    b.sheet(1000, 600, 0);
    b.offer({item(100, 50, 1), item(100, 50, 1), item(50, 100, 1), item(100, 50, 0), item(70, 70, 1)});
    b.ind.ComputeRuns(b.items.data());
    // Each entry counts how many items from that position on share the laid size: items 0 and 1
    // lie 100 x 50, so the run starts at 2, and item 2 lies 50 x 100 and stands alone.
    EXPECT_EQ(tableOf(b.ind.sameSizeRuns, 5), (std::vector<int32_t>{2, 1, 1, 1, 1}));
    // Items 0 to 2 may turn and match up to turning, so they form a run of 3; item 3 may not turn
    // and starts its own run.
    EXPECT_EQ(tableOf(b.ind.turnableRuns, 5), (std::vector<int32_t>{3, 2, 1, 1, 1}));
    // Laid turned, the third item matches its neighbours.
    b.ind.rotationGenes[2] = 1;
    b.ind.ComputeRuns(b.items.data());
    // With item 2 turned, items 0 to 3 all lie 100 x 50, so the runs count down 4, 3, 2, 1; item
    // 3's missing rotation does not matter for its laid size.
    EXPECT_EQ(tableOf(b.ind.sameSizeRuns, 5), (std::vector<int32_t>{4, 3, 2, 1, 1}));
    // These runs are unchanged, so they follow the items' allowed rotation, not the rotation
    // genes.
    EXPECT_EQ(tableOf(b.ind.turnableRuns, 5), (std::vector<int32_t>{3, 2, 1, 1, 1}));
}

TEST(GuillotineIndividual, MutationBelowPositionTenOnlyFlipsGenesInDrawOrder)
{
    // Twelve items: trunc(12 * 0.1) + 1 = 2 steps of two draws each (the
    // item whose rotation gene flips, then the one whose direction flips).
    GuillotineBench b;
    b.sheet(1000, 600, 0);
    b.offer(times(6, item(100, 50, 1)) + times(6, item(80, 40, 1)));
    for (uint32_t seed : {1u, 2u, 99u}) {
        // The snapshot holds whatever the previous seed's mutation left, so each seed checks one
        // more mutation on top of the last.
        std::vector<uint8_t> rotation(b.ind.rotationGenes, b.ind.rotationGenes + 12);
        std::vector<int32_t> direction(b.ind.directionGenes, b.ind.directionGenes + 12);
        platform::engineSrand(seed);
        for (int step = 0; step < 2; ++step) {
            const int c = platform::engineRand() % 12;
            rotation[static_cast<size_t>(c)] ^= 1;
            const int d = platform::engineRand() % 12;
            direction[static_cast<size_t>(d)] ^= 1;
        }
        platform::engineSrand(seed);
        // With position 9 the test expects only the genes to change, and the item order to stay
        // the identity.
        b.ind.Mutate(b.items.data(), b.opt.groupEnds, b.opt.sameSize, 0.1, 9);
        EXPECT_EQ(std::vector<uint8_t>(b.ind.rotationGenes, b.ind.rotationGenes + 12), rotation);
        EXPECT_EQ(std::vector<int32_t>(b.ind.directionGenes, b.ind.directionGenes + 12), direction);
        for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(b.ind.order[i], i);
    }
}

TEST(GuillotineIndividual, MutationFromPositionTenExchangesWithinAGroup)
{
    GuillotineBench b;
    b.sheet(1000, 600, 0);
    // Two priority groups, the first with two sizes.
    b.offer(times(3, item(100, 50, 1, 1)) + times(3, item(80, 40, 1, 1)) + times(4, item(60, 60, 0, 2)));
    bool changed = false;
    // The individual is never reset, so the exchanges pile up over the twenty seeds.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        platform::engineSrand(seed);
        b.ind.Mutate(b.items.data(), b.opt.groupEnds, b.opt.sameSize, 0.1, 10);
        std::vector<int32_t> order = tableOf(b.ind.order, 10);
        // Indices below 6 are the first priority group, so each of the first six positions must
        // still hold one of them.
        for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(order[static_cast<size_t>(i)] < 6, i < 6) << "left its group";
        std::sort(order.begin(), order.end());
        // Sorted, the order must be 0 to 9 again, so it is still a permutation with no item lost
        // or repeated.
        for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
        for (int32_t i = 0; i < 10; ++i) changed = changed || b.ind.order[i] != i;
    }
    // At least one of the twenty seeds must have moved some item.
    EXPECT_TRUE(changed);
}

TEST(GuillotineIndividual, WasteStatisticsKeepTheThreeLargestWithTies)
{
    GuillotineBench b;
    b.sheet(1000, 600, 0);
    b.offer({item(10, 10)});
    const std::vector<sheet_waste> wastes{waste(0, 0, 10, 10), waste(20, 0, 25, 20), waste(30, 0, 35, 10),
                                          waste(40, 0, 50, 20), waste(60, 0, 64, 5), waste(70, 5, 80, 3)};
    b.ind.wasteCount = static_cast<int32_t>(wastes.size());
    std::copy(wastes.begin(), wastes.end(), b.ind.wastes);
    b.ind.ComputeWasteStatistics();
    // Areas 100, 100, 50, 200, 20 and a pinched one of height -2.
    EXPECT_DOUBLE_EQ(b.ind.waste_surface, 470.0);
    EXPECT_DOUBLE_EQ(b.ind.surfmax1, 200.0);
    EXPECT_DOUBLE_EQ(b.ind.surfmax2, 100.0);
    // Ties are kept: both wastes of area 100 take the second and third places, and 50 drops out.
    EXPECT_DOUBLE_EQ(b.ind.surfmax3, 100.0);
}

TEST(GuillotineIndividual, PriorityAreasPerValueOfThePlacedItems)
{
    GuillotineBench b;
    b.sheet(1000, 600, 0);
    b.offer({item(10, 20, 0, 2), item(30, 10, 1, 1), item(5, 5, 0, 2), item(40, 40, 0, 3)});
    b.ind.placement[0] = b.ind.placement[1] = b.ind.placement[2] = 0;
    b.ind.placement[3] = -1;
    // This is 300 + 225, the area of the placed items; the second call shows what becomes of the
    // field when one value remains.
    b.ind.covered_area_by_parts_full = 525.0;
    b.ind.ComputePriorityAreas(b.items.data());
    ASSERT_EQ(b.ind.number_of_used_priorities, 2);
    EXPECT_EQ(b.ind.distinct_priorities[0], 1);
    EXPECT_EQ(b.ind.distinct_priorities[1], 2);
    // Value 1 has item 1 alone, 30 x 10 = 300; value 2 has items 0 and 2, 200 + 25 = 225. Item 3
    // is unplaced, so value 3 is not counted.
    EXPECT_DOUBLE_EQ(b.ind.surface_covered_by_priorities[0], 300.0);
    EXPECT_DOUBLE_EQ(b.ind.surface_covered_by_priorities[1], 225.0);
    // One value: its area is the covered area as it stands.
    b.ind.placement[1] = -1;
    b.ind.covered_area_by_parts_full = 999.0;
    b.ind.ComputePriorityAreas(b.items.data());
    ASSERT_EQ(b.ind.number_of_used_priorities, 1);
    EXPECT_DOUBLE_EQ(b.ind.surface_covered_by_priorities[0], 999.0);
}

TEST(GuillotineIndividual, BetterAndSortOrderDifferOnlyWhereTheyShould)
{
    struct Case {
        const char* what;
        void (*change)(Pair&);
        bool better;  // a.IsBetter(b)
        int sortSign; // sign of CompareGuillotineIndividuals(a, b)
    };
    const Case cases[] = {
        {"equal", [](Pair&) {}, false, 0},
        {"smaller first priority value", [](Pair& p) { p.a.distinct_priorities[0] = 0; }, true, -1},
        {"more covered", [](Pair& p) { p.a.surface_covered_by_priorities[0] += 1.0; }, true, -1},
        {"covered within 0.01", [](Pair& p) { p.a.surface_covered_by_priorities[0] += 0.005; }, false, 0},
        {"fewer wastes but a smaller largest one",
         [](Pair& p) {
             // IsBetter weighs the waste count before the largest waste, while the sort prefers
             // the larger largest waste first, so the two orders disagree here.
             p.a.wasteCount = 2;
             p.a.surfmax1 = 40000.0;
         },
         true, 1},
        {"larger second waste", [](Pair& p) { p.a.surfmax2 = 20000.5; }, true, -1},
        {"largest waste within 0.01", [](Pair& p) { p.a.surfmax1 += 0.005; }, false, 0},
        {"waste type 1, wide sheet: less reach along x",
         [](Pair& p) {
             // On a 1000 x 600 sheet, wider than high, the smaller last_x wins in both orders
             // before a's five wastes can count against it.
             p.a.wasteType = p.b.wasteType = 1;
             p.a.last_x = 500;
             p.b.last_x = 600;
             p.a.wasteCount = 5;
         },
         true, -1},
        {"waste type 0 ignores the reach",
         [](Pair& p) {
             // Without waste type 1 the reach is ignored, so a's five wastes against three make it
             // worse and sort it after b.
             p.a.last_x = 500;
             p.b.last_x = 600;
             p.a.wasteCount = 5;
         },
         false, 1},
        {"second priority level counts only for IsBetter",
         [](Pair& p) {
             // Both get a second level of value 4. IsBetter prefers a for covering 200 there
             // against 100, despite its four wastes. The sort looks only at the first level, goes
             // on to the wastes, and puts a after b.
             for (Cut2DXChromosomeGuillotine* c : {&p.a, &p.b}) {
                 c->number_of_used_priorities = 2;
                 c->distinct_priorities[1] = 4;
                 c->surface_covered_by_priorities[1] = 100.0;
             }
             p.a.surface_covered_by_priorities[1] = 200.0;
             p.a.wasteCount = 4;
         },
         true, 1},
        {"no priorities: the sort sees a tie",
         [](Pair& p) {
             // IsBetter goes on to the wastes and prefers a's single waste, while the sort expects
             // a tie once a has no levels.
             p.a.number_of_used_priorities = 0;
             p.a.wasteCount = 1;
         },
         true, 0},
        {"the hook decides", [](Pair& p) { p.a.comparisonHook = p.b.comparisonHook = hookSaysSecond; }, false, 1},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        // A fresh Pair for each case keeps one change from leaking into the next.
        Pair p;
        tc.change(p);
        EXPECT_EQ(p.a.IsBetter(p.b), tc.better);
        const int c = CompareGuillotineIndividuals(p.a, p.b);
        // Only the sign of the comparison is checked, not its size.
        EXPECT_EQ((c > 0) - (c < 0), tc.sortSign);
    }
}

TEST(GuillotineIndividual, AssignCopiesEverythingAndExportHandsTheLayoutOn)
{
    GuillotineBench b;
    b.sheet(1000, 600, 3);
    // The 2000-wide item cannot lie on the 1000-wide sheet and may not turn, so it stays unplaced,
    // as the export checks below expect.
    b.offer({item(200, 300, 0, 1), item(300, 300, 0, 2), item(2000, 10)}, 1);
    b.decode();
    b.ind.DropEmptyWastes();
    b.ind.ComputePriorityAreas(b.items.data());

    Cut2DXChromosomeGuillotine copy;
    copy.Allocate(3, 3);
    copy.Assign(b.ind);
    // Assigning an individual to itself must leave it whole; every check below runs after this
    // step.
    copy.Assign(copy);
    EXPECT_EQ(copy.pieceCount, b.ind.pieceCount);
    EXPECT_EQ(copy.cutCount, b.ind.cutCount);
    EXPECT_EQ(copy.wasteCount, b.ind.wasteCount);
    EXPECT_EQ(tableOf(copy.order, 3), tableOf(b.ind.order, 3));
    EXPECT_EQ(tableOf(copy.directionGenes, 3), tableOf(b.ind.directionGenes, 3));
    EXPECT_EQ(copy.number_of_used_priorities, 2);
    // Value 2 belongs to the 300 x 300 item: 90000.
    EXPECT_DOUBLE_EQ(copy.surface_covered_by_priorities[1], 90000.0);
    EXPECT_FALSE(copy.IsBetter(b.ind));
    // Neither is better than the other, so the copy carries every figure the comparison reads.
    EXPECT_FALSE(b.ind.IsBetter(copy));

    Cut2DXChromosome result;
    result.itemCount = 3;
    result.Allocate();
    result.Reset();
    b.ind.ExportTo(result, 3);
    EXPECT_EQ(result.pieceCount, 2);
    EXPECT_EQ(result.item_placement[0], 0);
    EXPECT_EQ(result.item_placement[1], 0);
    EXPECT_EQ(result.item_placement[2], -1);
    EXPECT_EQ(result.wasteCount, b.ind.wasteCount);
    // The export sizes the waste table to exactly the waste count.
    EXPECT_EQ(result.wasteCapacity, b.ind.wasteCount);
    EXPECT_EQ(result.cutCount, b.ind.cutCount);
    EXPECT_DOUBLE_EQ(result.waste_area, b.ind.waste_surface);
    // 200 x 300 + 300 x 300 = 60000 + 90000 from the two placed items.
    EXPECT_DOUBLE_EQ(result.covered_area_by_parts_full, 150000.0);
    EXPECT_EQ(result.number_of_used_priorities, 2);
    EXPECT_EQ(result.distinct_priorities[0], 1);
    EXPECT_EQ(result.width, 1000);
    EXPECT_EQ(result.last_x, b.ind.last_x);
    // The exported layout must keep every cutting rule of the 1000 x 600 sheet with blade 3.
    EXPECT_EQ(checkSheetLayout(result, b.rules()), "");
}
