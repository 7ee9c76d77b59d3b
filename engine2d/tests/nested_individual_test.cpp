// The nested individual: its rankings, mutation, copying and hand-over.

#include "nested_fixture.h"

#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace engine2d::test;

namespace {
// An individual on a 100 x 100 sheet with the figures the rankings read.
struct Figures {
    // fill copies each field into the individual's matching figure: covered area, reach, skyline
    // size, waste surface, the three largest wastes and the waste count.
    double covered = 0;
    int32_t lastY = 0;
    // Defaults to 1, so cases that leave it alone tie on the skyline.
    int32_t skyline = 1;
    double waste = 0;
    double max1 = 0, max2 = 0, max3 = 0;
    int32_t wastes = 0;
    // priorities and priorityAreas are read in pairs and fill writes them into four-entry arrays,
    // so both need the same length, at most four.
    std::vector<int32_t> priorities{};
    std::vector<double> priorityAreas{};
    // Both default to 100, so only the orientation cases that set them see a sheet of a different
    // shape.
    int32_t width = 100;
    int32_t height = 100;
};

// Builds an individual for four items. The priority areas start as zeros because the trailing ()
// value-initialises them, so entries beyond those given read as 0.
void fill(Cut2DXChromosomeNested& ind, const Figures& f)
{
    ind.Allocate(4, 4);
    ind.width = f.width;
    ind.height = f.height;
    ind.covered_area_by_parts_full = f.covered;
    ind.last_y = f.lastY;
    ind.xSkylineSize = f.skyline;
    ind.waste_surface = f.waste;
    ind.surfmax1 = f.max1;
    ind.surfmax2 = f.max2;
    ind.surfmax3 = f.max3;
    ind.wasteCount = f.wastes;
    ind.number_of_used_priorities = static_cast<int32_t>(f.priorities.size());
    ind.surface_covered_by_priorities = new double[4]();
    for (size_t i = 0; i < f.priorities.size(); ++i) {
        ind.distinct_priorities[i] = f.priorities[i];
        ind.surface_covered_by_priorities[i] = f.priorityAreas[i];
    }
}

// Answers -1 for any pair. The rankings test expects that once this hook is set, every ranking
// favours the first individual whatever the figures.
int hookFirstWins(const void*, const void*)
{
    return -1;
}
} // namespace

TEST(NestedIndividual, RankingsDuringEvolutionBetweenOrientationsAndWhenFinished)
{
    using Rank = bool (Cut2DXChromosomeNested::*)(const Cut2DXChromosomeNested&) const;
    struct Case {
        const char* name;
        Rank rank;
        Figures a, b;
        bool better;
    };
    const Rank evolve = &Cut2DXChromosomeNested::IsBetter;
    const Rank orient = &Cut2DXChromosomeNested::IsBetterOrientation;
    const Rank finish = &Cut2DXChromosomeNested::IsBetterFinished;
    // Covered areas within 0.01 count as even. In the first free-strip case, a leaves 100 x (200 -
    // 40) = 16000 above its reach against b's 200 x (100 - 60) = 8000; with a reach of 160, a
    // leaves only 100 x 40 = 4000. A finished individual wins by less waste, then by a larger
    // first, second and third largest waste, then by fewer wastes.
    const std::vector<Case> cases = {
        {"more covered", evolve, {.covered = 5000}, {.covered = 4000}, true},
        {"covered within 0.01 is even, lower reach wins", evolve, {.covered = 5000.005, .lastY = 40}, {.covered = 5000, .lastY = 50}, true},
        {"higher reach loses", evolve, {.covered = 5000, .lastY = 60}, {.covered = 5000, .lastY = 50}, false},
        {"tidier skyline", evolve, {.lastY = 50, .skyline = 2}, {.lastY = 50, .skyline = 3}, true},
        {"all even", evolve, {.lastY = 50}, {.lastY = 50}, false},
        {"orientation: less uncovered", orient, {.covered = 30}, {.covered = 20}, true},
        {"orientation: larger free strip", orient,
         {.covered = 50, .lastY = 40, .width = 100, .height = 200}, {.covered = 50, .lastY = 60, .width = 200, .height = 100}, true},
        {"orientation: smaller free strip", orient,
         {.covered = 50, .lastY = 160, .width = 100, .height = 200}, {.covered = 50, .lastY = 60, .width = 200, .height = 100}, false},
        {"orientation: equal strips, tidier skyline", orient, {.lastY = 10, .skyline = 1}, {.lastY = 10, .skyline = 4}, true},
        {"finished: less waste", finish, {.waste = 100}, {.waste = 200}, true},
        {"finished: larger largest waste", finish, {.waste = 100, .max1 = 80}, {.waste = 100, .max1 = 60}, true},
        {"finished: then the second", finish, {.waste = 100, .max1 = 60, .max2 = 30}, {.waste = 100, .max1 = 60, .max2 = 40}, false},
        {"finished: then the third", finish, {.waste = 100, .max1 = 60, .max2 = 30, .max3 = 10}, {.waste = 100, .max1 = 60, .max2 = 30, .max3 = 5}, true},
        {"finished: then fewer wastes", finish, {.waste = 100, .wastes = 2}, {.waste = 100, .wastes = 3}, true},
        {"finished: even", finish, {.waste = 100, .wastes = 2}, {.waste = 100, .wastes = 2}, false},
    };
    for (const Case& c : cases) {
        Cut2DXChromosomeNested a;
        Cut2DXChromosomeNested b;
        fill(a, c.a);
        fill(b, c.b);
        EXPECT_EQ((a.*c.rank)(b), c.better) << c.name;
        a.comparisonHook = &hookFirstWins;
        // The same pair ranked again with the hook set must always favour a.
        EXPECT_TRUE((a.*c.rank)(b)) << c.name << " with a hook";
    }
}

TEST(NestedIndividual, SortOrderLooksAtTheFirstPriorityOnly)
{
    struct Case {
        const char* name;
        Figures a, b;
        int expected;
    };
    // The comparison returns -1 to put a first, 1 to put it after and 0 when even. If either side
    // lacks priorities the answer is 1. Otherwise the smaller first priority value wins, then more
    // area covered at that value, then the lower reach, then the tidier skyline. Areas of 100 and
    // 100.001 count as even.
    const std::vector<Case> cases = {
        {"no priorities: the first goes after", {}, {.priorities = {1}, .priorityAreas = {10}}, 1},
        {"no priorities either way", {.priorities = {1}, .priorityAreas = {10}}, {}, 1},
        {"smaller first value first", {.priorities = {1}, .priorityAreas = {10}}, {.priorities = {2}, .priorityAreas = {900}}, -1},
        {"more covered at the first value", {.priorities = {1, 2}, .priorityAreas = {900, 0}}, {.priorities = {1}, .priorityAreas = {100}}, -1},
        {"then the lower reach", {.lastY = 70, .priorities = {1}, .priorityAreas = {100}}, {.lastY = 40, .priorities = {1}, .priorityAreas = {100}}, 1},
        {"then the tidier skyline", {.skyline = 2, .priorities = {1}, .priorityAreas = {100}}, {.skyline = 5, .priorities = {1}, .priorityAreas = {100}}, -1},
        {"even", {.priorities = {1}, .priorityAreas = {100}}, {.priorities = {1}, .priorityAreas = {100.001}}, 0},
    };
    for (const Case& c : cases) {
        Cut2DXChromosomeNested a;
        Cut2DXChromosomeNested b;
        fill(a, c.a);
        fill(b, c.b);
        EXPECT_EQ(CompareNestedIndividuals(a, b), c.expected) << c.name;
    }
}

TEST(NestedIndividual, MutationExchangesOrderOnlyFromParentFiveAndFlipsTurnableGenes)
{
    // Two priority groups of mixed sizes, every item may turn except the last.
    std::vector<part2d> items = {item(10, 20, 1, 0), item(30, 20, 1, 0), item(10, 20, 1, 0), item(50, 50, 1, 1),
                                 item(60, 20, 1, 1), item(70, 10, 0, 1)};
    TCutSingleSheet2D opt;
    // The optimiser's groupCount, groupEnds and sameSize, read after GroupPieces, are handed to
    // the individual and to Mutate.
    opt.GroupPieces(items.data(), static_cast<int32_t>(items.size()));
    for (int32_t parent : {0, 4, 5, 9}) {
        Cut2DXChromosomeNested ind;
        identityIndividual(ind, items, 100, 100);
        ind.groupCount = opt.groupCount;
        // Reseeding gives every parent value the same draws, so only the parent index differs
        // between passes.
        platform::engineSrand(3);
        for (int round = 0; round < 40; ++round) ind.Mutate(items.data(), opt.groupEnds, opt.sameSize, 0.1, parent);
        std::vector<int32_t> order(ind.order, ind.order + 6);
        // Parents 0 and 4 must keep the identity order after 40 rounds at rate 0.1, while 5 and 9
        // must change it.
        if (parent < 5) {
            EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3, 4, 5})) << parent;
        } else {
            EXPECT_NE(order, (std::vector<int32_t>{0, 1, 2, 3, 4, 5})) << parent;
            // Exchanges stay inside a priority group.
            EXPECT_EQ(std::vector<int32_t>(order.begin(), order.begin() + 3).size(), 3u);
            // Positions 0 to 2 keep the items of priority 0 and positions 3 to 5 those of priority
            // 1, so exchanges never cross groups.
            for (int32_t i = 0; i < 3; ++i) EXPECT_LT(order[static_cast<size_t>(i)], 3) << parent;
            for (int32_t i = 3; i < 6; ++i) EXPECT_GE(order[static_cast<size_t>(i)], 3) << parent;
        }
        EXPECT_EQ(ind.rotationGenes[5], 0) << "an item that keeps its orientation is never turned";
    }

    // Without items nothing is drawn.
    Cut2DXChromosomeNested none;
    none.Allocate(0, 0);
    platform::engineSrand(11);
    none.Mutate(nullptr, nullptr, nullptr, 0.1, 7);
    // The first draw after reseeding with 11 is the reference. If Mutate on an individual with
    // zero items drew anything, the next draw would differ.
    platform::engineSrand(11);
    const int first = platform::engineRand();
    platform::engineSrand(11);
    // Real item arrays are passed here, so the individual's item count of 0 is what must prevent
    // any draw.
    none.Mutate(items.data(), opt.groupEnds, opt.sameSize, 0.1, 7);
    EXPECT_EQ(platform::engineRand(), first);
}

TEST(NestedIndividual, AssignCopiesEntriesAndExportHandsOverWithoutCuts)
{
    // The 100 x 50 item has priority 3 and the 40 x 40 item priority 1, while the 500 x 500 item
    // cannot fit the 300 x 200 sheet.
    std::vector<part2d> items = {item(100, 50, 1, 3), item(40, 40, 0, 1), item(500, 500)};
    Cut2DXChromosomeNested a;
    identityIndividual(a, items, 300, 200);
    TCutSingleSheet2D opt;
    opt.SetBladeWidth(2);
    NestedHoleSet none;
    DecodeNested(opt, a, items.data(), 3, makeRegion(0, 0, 300, 200), none);
    a.ComputePriorityAreas(items.data());
    a.wasteCount = 0;
    a.allocateWastes(3);
    a.wasteCount = 3;
    // Three hand-made wastes, each 5 wide, at x 0, 10 and 20, running from y 150 to 200.
    for (int32_t i = 0; i < 3; ++i) a.wastes[i] = waste(i * 10, 150, i * 10 + 5, 200);

    Cut2DXChromosomeNested b;
    identityIndividual(b, items, 300, 200);
    b.Assign(a);
    // Assigning an individual to itself must leave it intact, because the checks below compare b
    // against a.
    a.Assign(a);
    EXPECT_EQ(b.pieceCount, 2);
    EXPECT_EQ(b.wasteCount, 3);
    EXPECT_EQ(b.wasteCapacity, 3);
    EXPECT_EQ(b.wastes[2].x1, 20);
    // b gets its own waste table instead of sharing a's.
    EXPECT_NE(b.wastes, a.wastes);
    EXPECT_EQ(b.placement[2], -1);
    EXPECT_EQ(b.number_of_used_priorities, 2);
    // Priorities come out in ascending order: priority 1 covers 40 x 40 = 1600 and priority 3
    // covers 100 x 50 = 5000.
    EXPECT_EQ(b.distinct_priorities[0], 1);
    EXPECT_DOUBLE_EQ(b.surface_covered_by_priorities[0], 1600.0);
    EXPECT_DOUBLE_EQ(b.surface_covered_by_priorities[1], 5000.0);
    EXPECT_EQ(b.last_x, a.last_x);
    EXPECT_EQ(b.xSkylineSize, a.xSkylineSize);

    Cut2DXChromosome result;
    result.itemCount = 3;
    result.Allocate();
    result.Reset();
    // cutCount is preset to 4, so the 0 afterwards shows that ExportTo clears it.
    result.cutCount = 4;
    b.ExportTo(result, 3);
    EXPECT_EQ(result.cutCount, 0);
    EXPECT_EQ(result.wasteCount, 3);
    EXPECT_EQ(result.wasteCapacity, 3);
    EXPECT_EQ(result.pieceCount, 2);
    // Item 2, the 500 x 500 one, stays unplaced at -1, while the other two are placed at 0.
    EXPECT_EQ(std::vector<int32_t>(result.item_placement, result.item_placement + 3), (std::vector<int32_t>{0, 0, -1}));
    EXPECT_EQ(result.number_of_used_priorities, 2);
    EXPECT_EQ(result.width, 300);
    // 6600 is the two placed items' 1600 + 5000.
    EXPECT_DOUBLE_EQ(result.covered_area_by_parts_full, 6600.0);

    // No wastes: no table at all.
    b.wasteCount = 0;
    b.ExportTo(result, 3);
    // Exporting with no wastes leaves the result without a waste table, replacing the three
    // exported before.
    EXPECT_EQ(result.wastes, nullptr);
}
