/*
 * Tests the genetic guillotine optimiser as a whole and its population steps: seeding parents with
 * sort orders, sorting a population around its elite, running single generations, and full runs
 * through EvolveGuillotine. Watch hooks into the optimiser's per-generation callback. It counts
 * generations, records GetImproved and bestIndex, and calls Stop after a set number of them.
 * GuillotineRun numbers the pieces, prepares the result chromosome and starts the run. The tests
 * expect a run to end when the callback stops it, when it stagnates, when a seeded parent covers
 * the sheet, or at once when nothing is offered. They also expect the same seed to repeat the
 * layout and every layout to pass checkSheetLayout.
 */
#include "guillotine_fixture.h"

#include "engine2d/piece_orders.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine2d::test;

namespace {
// Counts the generations, records what the optimiser shows the callback, and
// stops the run after a given number of them.
struct Watch {
    // The optimiser the callback reads and stops. attach sets it, and onGeneration dereferences
    // it, so a Watch must be attached before the run starts.
    TCutSingleSheet2D* opt = nullptr;
    int calls = 0;
    int stopAfter = 3;
    std::vector<int32_t> improved;
    std::vector<int32_t> bestIndex;
    // Starts true and is ANDed each generation with notRunning == 0, so it stays true only if
    // every callback saw the optimiser marked as running.
    bool runningSeen = true;

    // Static so it fits the optimiser's plain function pointer; the optimiser hands back
    // onGenerationContext, which attach sets to this Watch.
    static void onGeneration(void* context)
    {
        auto* w = static_cast<Watch*>(context);
        ++w->calls;
        w->improved.push_back(w->opt->GetImproved());
        w->bestIndex.push_back(w->opt->bestIndex);
        w->runningSeen = w->runningSeen && w->opt->notRunning == 0;
        // The run test expects calls to equal stopAfter afterwards, so no further callback may
        // come once Stop has been called.
        if (w->calls >= w->stopAfter) w->opt->Stop();
    }
};

// The optimiser keeps pointers to the caller's Watch, so the watch must outlive the run.
void attach(TCutSingleSheet2D& opt, Watch& watch)
{
    watch.opt = &opt;
    opt.onGeneration = &Watch::onGeneration;
    opt.onGenerationContext = &watch;
}

struct GuillotineRun {
    Cut2DXChromosome result;

    // items is taken by value, so renumbering index leaves the caller's vector untouched.
    void evolve(TCutSingleSheet2D& opt, std::vector<part2d> items, int32_t strategy = 0)
    {
        // Each piece's index becomes its slot in the array passed to the engine, which is what
        // partIndex and item_placement are later checked against.
        for (size_t i = 0; i < items.size(); ++i) items[i].index = static_cast<int32_t>(i);
        const int32_t n = static_cast<int32_t>(items.size());
        // Releases any earlier buffers and sets itemCount before Allocate, then Reset, so one
        // GuillotineRun could be evolved again with a different count.
        result.Free();
        result.itemCount = n;
        result.Allocate();
        result.Reset();
        // The search region is the whole sheet from the origin. strategy picks the seeding order:
        // 0 area, 1 run count, 2 run area, 3 longer side, 4 shorter side.
        EvolveGuillotine(opt, result, items.data(), n, makeRegion(0, 0, opt.sheetWidth, opt.sheetHeight), strategy,
                         n);
    }
};

std::vector<part2d> mixedPieces()
{
    // 17 pieces in five kinds; only the 150 x 150 squares are offered with rotation 0, all others
    // may turn.
    return times(5, item(300, 200, 1)) + times(3, item(450, 120, 1)) + times(4, item(150, 150, 0)) +
           times(2, item(700, 90, 1)) + times(3, item(220, 330, 1));
}

// The cut limit 1204 is the longer side plus the blade, the same length EffectiveCutLength gives
// when no limit is set. P and seed vary by test.
void setUp(TCutSingleSheet2D& opt, int32_t P, int32_t seed)
{
    opt.SetWidth(1200);
    opt.SetHeight(800);
    opt.SetBladeWidth(4);
    opt.SetMaximalCutLength(1204);
    opt.SetPopulation(P);
    opt.SetSeed(seed);
}
} // namespace

// One piece exactly the size of the sheet. The test expects the seeded parent to cover it, so no
// generation runs and no waste remains. A single piece also counts as all items identical.
TEST(GuillotineEngine, SheetCoveredBySeededParentNeedsNoGeneration)
{
    TCutSingleSheet2D opt;
    opt.SetWidth(500);
    opt.SetHeight(400);
    opt.SetBladeWidth(3);
    opt.SetMaximalCutLength(503);
    Watch watch;
    attach(opt, watch);
    GuillotineRun run;
    run.evolve(opt, {item(500, 400)});
    EXPECT_EQ(watch.calls, 0);
    EXPECT_EQ(opt.notRunning, 1);
    EXPECT_EQ(opt.allItemsIdentical, 1);
    ASSERT_EQ(run.result.pieceCount, 1);
    EXPECT_EQ(run.result.item_placement[0], 0);
    EXPECT_EQ(run.result.wasteCount, 0);
    EXPECT_DOUBLE_EQ(run.result.covered_area_by_parts_full, 200000.0);
    EXPECT_EQ(run.result.width, 500);
    EXPECT_EQ(run.result.height, 400);
}

// Two runs with P = 6, seed 17 and strategy 1 are compared piece by piece afterwards, so the run
// must depend only on the seed.
TEST(GuillotineEngine, RunsUntilTheCallbackStopsAndRepeatsForTheSameSeed)
{
    std::vector<std::vector<sheet_piece>> layouts;
    for (int repeat = 0; repeat < 2; ++repeat) {
        TCutSingleSheet2D opt;
        setUp(opt, 6, 17);
        Watch watch;
        watch.stopAfter = 4;
        attach(opt, watch);
        GuillotineRun run;
        run.evolve(opt, mixedPieces(), 1);
        EXPECT_EQ(watch.calls, 4);
        EXPECT_TRUE(watch.runningSeen);
        EXPECT_EQ(opt.notRunning, 1);
        EXPECT_EQ(opt.allItemsIdentical, 0);
        ASSERT_EQ(watch.improved.size(), 4u);
        EXPECT_EQ(watch.improved[0], 1); // the seeded best counts as an improvement
        for (size_t i = 1; i < watch.bestIndex.size(); ++i) {
            EXPECT_GE(watch.bestIndex[i], 0);
            // The test expects the best index to lie in the first 12 slots, 2P for P = 6.
            EXPECT_LT(watch.bestIndex[i], 12);
        }
        EXPECT_GT(run.result.pieceCount, 0);
        SheetRules rules;
        rules.width = 1200;
        rules.height = 800;
        rules.blade = 4;
        EXPECT_EQ(checkSheetLayout(run.result, rules), "");
        int32_t placed = 0;
        // Item placement 0 marks a placed item, so the count must equal pieceCount: each placed
        // item gives exactly one piece.
        for (int32_t i = 0; i < run.result.itemCount; ++i) placed += run.result.item_placement[i] == 0 ? 1 : 0;
        EXPECT_EQ(placed, run.result.pieceCount);
        layouts.emplace_back(run.result.pieces, run.result.pieces + run.result.pieceCount);
        // The cuts form a guillotine tree of the sheet once tidied.
        run.result.DropEmptyWastes();
        run.result.RemoveContainedCuts();
        // Over the full 1200 x 800 sheet, a true result means the tidied cuts split the sheet as a
        // guillotine tree.
        EXPECT_TRUE(run.result.BuildCutSequence(0, 0, 1200, 800));
    }
    // Same seed, so the same pieces must come in the same order, at the same corners, from the
    // same parts.
    ASSERT_EQ(layouts[0].size(), layouts[1].size());
    for (size_t i = 0; i < layouts[0].size(); ++i) {
        EXPECT_EQ(layouts[0][i].x1, layouts[1][i].x1);
        EXPECT_EQ(layouts[0][i].y1, layouts[1][i].y1);
        EXPECT_EQ(layouts[0][i].partIndex, layouts[1][i].partIndex);
    }
}

// No callback is attached, so only the stagnation limit of 3 can end this P = 1 run; the test
// expects it to return marked not running.
TEST(GuillotineEngine, WithoutACallbackTheRunEndsWhenItStagnates)
{
    TCutSingleSheet2D opt;
    setUp(opt, 1, 5);
    opt.stagnationLimit = 3;
    GuillotineRun run;
    run.evolve(opt, mixedPieces());
    EXPECT_EQ(opt.notRunning, 1);
    EXPECT_GT(run.result.pieceCount, 0);
}

// With no pieces, the result is one waste covering the whole sheet: 1200 * 800 = 960000.
TEST(GuillotineEngine, NothingOfferedGivesTheEmptySheetAtOnce)
{
    TCutSingleSheet2D opt;
    setUp(opt, 1, 5);
    Watch watch;
    attach(opt, watch);
    GuillotineRun run;
    run.evolve(opt, {});
    EXPECT_EQ(watch.calls, 0);
    EXPECT_EQ(opt.notRunning, 1);
    EXPECT_EQ(run.result.pieceCount, 0);
    ASSERT_EQ(run.result.wasteCount, 1);
    EXPECT_EQ(run.result.wastes[0].x2, 1200);
    EXPECT_EQ(run.result.wastes[0].y2, 800);
    EXPECT_DOUBLE_EQ(run.result.waste_area, 960000.0);
}

// With one parent pair (P = 1), the test expects parents 0 and 1 to share the strategy's order,
// differ only in variant 0 and 1, and share the same direction genes.
TEST(GuillotineEngine, SeedingWithOneParentPairUsesTheStrategysOrder)
{
    std::vector<part2d> items = times(2, item(100, 50, 1)) + times(3, item(200, 80, 1)) + times(1, item(40, 90, 1));
    for (size_t i = 0; i < items.size(); ++i) items[i].index = static_cast<int32_t>(i);
    const int32_t n = static_cast<int32_t>(items.size());
    TCutSingleSheet2D opt;
    opt.GroupPieces(items.data(), n);
    for (int32_t strategy : {0, 1, 2, 3, 4, 7}) {
        SCOPED_TRACE(strategy);
        GuillotinePopulation population;
        AllocateGuillotinePopulation(opt, population, n, 4, 1000, 600, opt.groupCount, n);
        platform::engineSrand(11);
        std::vector<int32_t> directions;
        // Draws n values after engineSrand(11), then re-seeds with 11. The test expects seeding to
        // take its direction genes from these same first n draws.
        for (int32_t j = 0; j < n; ++j) directions.push_back(platform::engineRand() % 2);
        platform::engineSrand(11);
        SeedGuillotinePopulation(population, n, items.data(), opt.groupEnds, opt.groupCount, 1, strategy);

        std::vector<int32_t> expected(static_cast<size_t>(n));
        for (int32_t j = 0; j < n; ++j) expected[static_cast<size_t>(j)] = j;
        switch (strategy) {
        case 0: SortPartIndexByArea(items.data(), expected.data(), 0, n - 1); break;
        case 1: OrderRunsByCount(items.data(), expected.data(), n, opt.groupEnds, opt.groupCount); break;
        case 2: OrderRunsByArea(items.data(), expected.data(), n, opt.groupEnds, opt.groupCount); break;
        case 3: SortPartIndexByLongerSide(items.data(), expected.data(), 0, n - 1); break;
        case 4: SortPartIndexByShorterSide(items.data(), expected.data(), 0, n - 1); break;
        // Strategy 7 matches no case, so the expected order stays the identity 0..n-1.
        default: break;
        }
        for (int32_t p = 0; p < 2; ++p) {
            Cut2DXChromosomeGuillotine& ind = population[p];
            EXPECT_EQ(ind.variant, p);
            EXPECT_EQ(std::vector<int32_t>(ind.order, ind.order + n), expected);
            EXPECT_EQ(std::vector<int32_t>(ind.directionGenes, ind.directionGenes + n), directions);
            // Turned upright where the piece may turn and is lower than wide
            // is not: only pieces narrower than high start turned.
            for (int32_t j = 0; j < n; ++j) EXPECT_EQ(ind.rotationGenes[j], j == 5 ? 1 : 0);
            // The same-size runs depend only on the items, so each parent matches parent 0.
            EXPECT_EQ(ind.sameSizeRuns[0], population[0].sameSizeRuns[0]);
        }
    }
}

// With P = 4, slots 0, 2 and 4 are expected to get the area, run-area and shorter-side orders.
// Each of these slots is paired with the next, which has the same order but variant 1. Slot 6 is
// filled at random.
TEST(GuillotineEngine, SeedingWithMoreParentsUsesOrdersZeroTwoFourThenShuffles)
{
    std::vector<part2d> items = times(2, item(100, 50, 1)) + times(3, item(200, 80, 0)) + times(2, item(40, 90, 1));
    for (size_t i = 0; i < items.size(); ++i) items[i].index = static_cast<int32_t>(i);
    const int32_t n = static_cast<int32_t>(items.size());
    TCutSingleSheet2D opt;
    opt.GroupPieces(items.data(), n);
    GuillotinePopulation population;
    AllocateGuillotinePopulation(opt, population, n, 16, 1000, 600, opt.groupCount, n);
    platform::engineSrand(3);
    SeedGuillotinePopulation(population, n, items.data(), opt.groupEnds, opt.groupCount, 4, 1);

    std::vector<int32_t> byArea(static_cast<size_t>(n));
    std::vector<int32_t> byRunArea(static_cast<size_t>(n));
    std::vector<int32_t> byShorter(static_cast<size_t>(n));
    for (int32_t j = 0; j < n; ++j) byArea[static_cast<size_t>(j)] = byShorter[static_cast<size_t>(j)] = j;
    SortPartIndexByArea(items.data(), byArea.data(), 0, n - 1);
    OrderRunsByArea(items.data(), byRunArea.data(), n, opt.groupEnds, opt.groupCount);
    SortPartIndexByShorterSide(items.data(), byShorter.data(), 0, n - 1);
    EXPECT_EQ(std::vector<int32_t>(population[0].order, population[0].order + n), byArea);
    EXPECT_EQ(std::vector<int32_t>(population[2].order, population[2].order + n), byRunArea);
    EXPECT_EQ(std::vector<int32_t>(population[4].order, population[4].order + n), byShorter);
    for (int32_t i = 0; i < 8; i += 2) {
        EXPECT_EQ(population[i].variant, 0);
        EXPECT_EQ(population[i + 1].variant, 1);
        EXPECT_EQ(std::vector<int32_t>(population[i].order, population[i].order + n),
                  std::vector<int32_t>(population[i + 1].order, population[i + 1].order + n));
    }
    // The random parent never turns a piece that must keep its orientation.
    for (int32_t j = 2; j < 5; ++j) EXPECT_EQ(population[6].rotationGenes[j], 0);
    // Only the 2P parents are seeded.
    for (int32_t j = 0; j < n; ++j) EXPECT_EQ(population[8].order[j], 0);
}

TEST(GuillotineEngine, SortLeavesTheEliteAndTheTailAlone)
{
    // 12 individuals, elite 5: only positions 5 and 6 are sorted.
    TCutSingleSheet2D opt;
    GuillotinePopulation population;
    AllocateGuillotinePopulation(opt, population, 1, 12, 100, 100, 1, 1);
    for (int32_t i = 0; i < 12; ++i) {
        // Called first, and the priority fields are then overwritten by hand, so the sort compares
        // the chosen values.
        population[i].ComputePriorityAreas(nullptr);
        population[i].number_of_used_priorities = 1;
        // Priorities 12 - i with no covered area: slots 5 and 6 hold 7 and 6, and the test expects
        // the sort to swap them.
        population[i].distinct_priorities[0] = 12 - i;
        population[i].surface_covered_by_priorities[0] = 0.0;
    }
    std::vector<Cut2DXChromosomeGuillotine*> before;
    for (int32_t i = 0; i < 12; ++i) before.push_back(&population[i]);
    SortGuillotinePopulation(population, 12, 5);
    for (int32_t i = 0; i < 12; ++i) {
        if (i == 5 || i == 6) continue;
        EXPECT_EQ(&population[i], before[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(&population[5], before[6]);
    EXPECT_EQ(&population[6], before[5]);
    // Four individuals with elite 2 (P = 1): nothing to sort.
    SortGuillotinePopulation(population, 4, 2);
    EXPECT_EQ(&population[2], before[2]);
    EXPECT_EQ(&population[3], before[3]);
}

TEST(GuillotineEngine, OneGenerationKeepsParentOrdersBelowPositionTen)
{
    // P = 1: two parents, two children; a child replaces only its own parent.
    std::vector<part2d> items = mixedPieces();
    for (size_t i = 0; i < items.size(); ++i) items[i].index = static_cast<int32_t>(i);
    const int32_t n = static_cast<int32_t>(items.size());
    TCutSingleSheet2D opt;
    setUp(opt, 1, 1);
    opt.GroupPieces(items.data(), n);
    // Built for n pieces and freed with the same n at the end of the test.
    FactorPairs* pairs = BuildFactorPairTable(n);
    GuillotinePopulation population;
    AllocateGuillotinePopulation(opt, population, n, 4, 1200, 800, opt.groupCount, n);
    platform::engineSrand(1);
    SeedGuillotinePopulation(population, n, items.data(), opt.groupEnds, opt.groupCount, 1, 2);
    GuillotineDecodeInputs in;
    in.items = items.data();
    in.n = n;
    in.sheet = makeRegion(0, 0, 1200, 800);
    in.factorPairs = pairs;
    // Only the two seeded parents are decoded before the first generation; the children start
    // empty.
    for (int32_t i = 0; i < 2; ++i) DecodeGuillotineIndividual(opt, population[i], in);
    const std::vector<int32_t> order(population[0].order, population[0].order + n);
    for (int generation = 0; generation < 5; ++generation) {
        // The test expects the returned best to be one of the two parents and to equal
        // opt.bestIndex.
        const int32_t best = RunGuillotineGeneration(opt, population, in, 1, 2);
        EXPECT_TRUE(best == 0 || best == 1);
        EXPECT_EQ(opt.bestIndex, best);
        // Every slot, children included, is expected to keep parent 0's seeded order through all
        // five generations.
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(std::vector<int32_t>(population[i].order, population[i].order + n), order);
    }
    FreeFactorPairTable(pairs, n);
}
