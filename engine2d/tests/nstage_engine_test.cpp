// The N-stage engine: seeding, one generation, the population sort, the run
// with its callback and stop, the result it writes, and repeatability.

#include "nstage_fixture.h"

#include "engine2d/piece_orders.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {
using namespace engine2d::test;

// Bundles the options, the offered items and the result of one engine run, and counts the
// generation callbacks so a test can stop the run after a fixed number of generations.
struct NStageRun {
    TCutSingleSheet2D opt;
    std::vector<part2d> items;
    Cut2DXChromosome result;
    int32_t generations = 0;
    int32_t stopAfter = 3;
    std::vector<int32_t> improved;

    // The context is the NStageRun registered in the constructor. The first call records nothing.
    // Stop is called on the call that sees generations == stopAfter, so stopAfter 4 gives 5 calls
    // (0 to 4) and stopAfter 7 gives 8.
    static void onGeneration(void* context)
    {
        auto* run = static_cast<NStageRun*>(context);
        if (run->generations > 0) run->improved.push_back(run->opt.GetImproved());
        if (run->generations++ >= run->stopAfter) run->opt.Stop();
    }

    // The maximal cut length is the longer side plus a blade, so a full-length cut is allowed.
    // Because this is stored as the callback context, the object must stay where it was built; a
    // copy would report to the original.
    NStageRun(int32_t W, int32_t H, int32_t blade, int32_t stages, int32_t direction, int32_t P, int32_t seed)
    {
        opt.SetWidth(W);
        opt.SetHeight(H);
        opt.SetBladeWidth(blade);
        opt.SetMaximalCutLength(std::max(W, H) + blade);
        opt.SetNumberOfStages(stages);
        opt.SetFirstDirection(direction);
        opt.SetPopulation(P);
        opt.SetSeed(seed);
        opt.onGeneration = &NStageRun::onGeneration;
        opt.onGenerationContext = this;
    }

    // Items are renumbered by position, so item_placement[i] refers to items[i]. Free before
    // Allocate lets run be called again on the same object. The region is the whole sheet.
    void run(const std::vector<part2d>& offered, int32_t strategy = 0)
    {
        items = offered;
        for (size_t i = 0; i < items.size(); ++i) items[i].index = static_cast<int32_t>(i);
        const int32_t n = static_cast<int32_t>(items.size());
        result.Free();
        result.itemCount = n;
        result.Allocate();
        result.Reset();
        EvolveNStages(opt, result, items.data(), n, makeRegion(0, 0, opt.sheetWidth, opt.sheetHeight), strategy, n);
    }

    // Copies the sheet size, blade and trims from the options so the layout checkers judge against
    // the same rules.
    SheetRules rules() const
    {
        SheetRules r;
        r.width = opt.sheetWidth;
        r.height = opt.sheetHeight;
        r.blade = opt.bladeWidth;
        r.leftTrim = opt.leftTrim;
        r.topTrim = opt.topTrim;
        r.bottomTrim = opt.bottomTrim;
        r.rightTrim = opt.rightTrim;
        return r;
    }
};

// 18 items: 15 turnable in three sizes plus 3 fixed 520 x 120. Every one is wider than high.
std::vector<part2d> mixedOffer()
{
    std::vector<part2d> items = join(times(5, item(410, 230, 1)), times(4, item(300, 180, 1)));
    items = join(items, times(6, item(150, 95, 1)));
    return join(items, times(3, item(520, 120, 0)));
}

TEST(NStagesEngine, RunsUntilStoppedAndWritesAValidLayout)
{
    for (int32_t strips : {0, 1}) {
        for (int32_t direction : {0, 1}) {
            NStageRun r(1500, 1000, 4, 3, direction, 2, 17);
            r.opt.singlePieceStrips = strips;
            r.stopAfter = 4;
            r.run(mixedOffer());
            SCOPED_TRACE(testing::Message() << "strips " << strips << " direction " << direction);
            // The callback runs once before every generation and once more
            // to stop.
            EXPECT_EQ(r.generations, 5);
            EXPECT_EQ(r.opt.notRunning, 1);
            EXPECT_EQ(r.result.width, 1500);
            EXPECT_EQ(r.result.height, 1000);
            EXPECT_EQ(r.result.first_direction, direction);
            EXPECT_EQ(checkSheetLayout(r.result, r.rules()), "");
            EXPECT_EQ(checkStagedTree(r.result, direction), "");
            int32_t placed = 0;
            double area = 0.0;
            // Placement 0 marks an item placed on the sheet; the count must match pieceCount, and
            // the summed piece areas must match the reported covered area.
            for (int32_t i = 0; i < static_cast<int32_t>(r.items.size()); ++i) placed += r.result.item_placement[i] == 0;
            for (int32_t i = 0; i < r.result.pieceCount; ++i)
                area += static_cast<double>(r.result.pieces[i].width) * r.result.pieces[i].height;
            EXPECT_EQ(placed, r.result.pieceCount);
            EXPECT_GT(placed, 10);
            EXPECT_DOUBLE_EQ(area, r.result.covered_area_by_parts_full);
            EXPECT_LE(r.result.waste_area + area, 1500.0 * 1000.0);
            // The single-piece strips decoder reports no reach.
            if (strips) {
                EXPECT_EQ(r.result.last_x, 0);
                EXPECT_EQ(r.result.last_y, 0);
            } else {
                // The other decoder must report some reach in x or y.
                EXPECT_GT(r.result.last_x + r.result.last_y, 0);
            }
        }
    }
}

TEST(NStagesEngine, SameSeedSameLayout)
{
    // The run object is local, so its result is copied out: itemCount is set first, then out is
    // allocated and assigned.
    auto layoutFor = [](int32_t seed, Cut2DXChromosome& out) {
        NStageRun r(1500, 1000, 4, 2, 0, 3, seed);
        r.stopAfter = 6;
        r.run(mixedOffer());
        out.itemCount = r.result.itemCount;
        out.Allocate();
        out.Assign(r.result);
    };
    Cut2DXChromosome a;
    Cut2DXChromosome b;
    Cut2DXChromosome c;
    layoutFor(5, a);
    layoutFor(5, b);
    layoutFor(6, c);
    // The same seed must give the same layout. Seed 6 is only checked for placing something.
    EXPECT_TRUE(sameLayout(a, b));
    EXPECT_GT(a.pieceCount, 0);
    EXPECT_GT(c.pieceCount, 0);
}

// A layout that covers the sheet does not end the search: only the callback
// does.
TEST(NStagesEngine, CoveringTheSheetDoesNotEndTheSearch)
{
    // Four 500 x 300 pieces tile the 1000 x 600 sheet exactly, yet the run continues until the
    // callback stops it at 8 calls.
    NStageRun r(1000, 600, 0, 2, 0, 1, 1);
    r.stopAfter = 7;
    r.run(times(4, item(500, 300)));
    EXPECT_EQ(r.generations, 8);
    EXPECT_EQ(r.result.pieceCount, 4);
    EXPECT_DOUBLE_EQ(r.result.waste_area, 0.0);
    // Nothing better turns up after the first generation.
    ASSERT_FALSE(r.improved.empty());
    for (int32_t v : r.improved) EXPECT_EQ(v, 0);
}

TEST(NStagesEngine, WithoutCallbackStopsAfterTheStagnationLimit)
{
    // With no callback, only the stagnation limit of 3 can end the run; notRunning shows that it
    // did.
    NStageRun r(1000, 600, 3, 2, 1, 2, 4);
    r.opt.onGeneration = nullptr;
    r.opt.stagnationLimit = 3;
    r.run(mixedOffer());
    EXPECT_EQ(r.opt.notRunning, 1);
    EXPECT_GT(r.result.pieceCount, 0);
    EXPECT_EQ(checkSheetLayout(r.result, r.rules()), "");
}

TEST(NStagesEngine, NothingOfferedGivesTheWholeSheetAsWaste)
{
    // An empty offer never reaches the callback. The whole sheet is one waste of 800 * 500 =
    // 400000.
    NStageRun r(800, 500, 3, 2, 0, 1, 1);
    r.run({});
    EXPECT_EQ(r.generations, 0);
    EXPECT_EQ(r.result.pieceCount, 0);
    EXPECT_EQ(r.result.cutCount, 0);
    ASSERT_EQ(r.result.wasteCount, 1);
    EXPECT_EQ(r.result.wastes[0].x2, 800);
    EXPECT_EQ(r.result.wastes[0].y2, 500);
    EXPECT_DOUBLE_EQ(r.result.waste_area, 400000.0);
}

TEST(NStagesEngine, SeedingGivesIdenticalPairsFromTheFixedOrders)
{
    // Items are indexed by position, as run does.
    const std::vector<part2d> items = [] {
        std::vector<part2d> v = mixedOffer();
        for (size_t i = 0; i < v.size(); ++i) v[i].index = static_cast<int32_t>(i);
        return v;
    }();
    const int32_t n = static_cast<int32_t>(items.size());
    TCutSingleSheet2D opt;
    opt.GroupPieces(items.data(), n);

    // P = 1: the one pair follows the run's strategy; an unknown strategy
    // keeps the identity.
    for (int32_t strategy : {0, 3, 9}) {
        NStagesPopulation pop;
        // Room for 4 individuals, twice P = 1 pairs, the same 4 * P sizing the other calls use.
        AllocateNStagesPopulation(opt, pop, n, 4, 1000, 600, opt.groupCount, n);
        SeedInitialOrders(pop, n, items.data(), opt.groupEnds, opt.groupCount, 1, strategy);
        std::vector<int32_t> expected(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) expected[static_cast<size_t>(i)] = i;
        // Strategy 0 sorts by area and 3 by longer side; 9 matches neither, so its expected order
        // stays the identity.
        if (strategy == 0) SortPartIndexByArea(items.data(), expected.data(), 0, n - 1);
        if (strategy == 3) SortPartIndexByLongerSide(items.data(), expected.data(), 0, n - 1);
        EXPECT_EQ(std::vector<int32_t>(pop[0].order, pop[0].order + n), expected) << strategy;
        EXPECT_EQ(std::vector<int32_t>(pop[1].order, pop[1].order + n), expected) << strategy;
        // Turnable items higher than wide start turned.
        for (int32_t j = 0; j < n; ++j)
            EXPECT_EQ(pop[0].rotationGenes[j], items[static_cast<size_t>(j)].rotation != 0 &&
                                                   items[static_cast<size_t>(j)].width < items[static_cast<size_t>(j)].height);
    }

    // P = 4: individuals 0, 2, 4 use orders 0, 2, 4; 6 is shuffled with random
    // turns; every pair is identical and carries its runs.
    NStagesPopulation pop;
    AllocateNStagesPopulation(opt, pop, n, 16, 1000, 600, opt.groupCount, n);
    // A fixed seed makes the shuffled and randomly turned individual repeatable.
    platform::engineSrand(3);
    SeedInitialOrders(pop, n, items.data(), opt.groupEnds, opt.groupCount, 4, 1);
    std::vector<int32_t> byArea(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) byArea[static_cast<size_t>(i)] = i;
    SortPartIndexByArea(items.data(), byArea.data(), 0, n - 1);
    EXPECT_EQ(std::vector<int32_t>(pop[0].order, pop[0].order + n), byArea);
    // Pairs (0,1), (2,3), (4,5) and (6,7) must match in order, genes and both run tables.
    for (int32_t i = 0; i < 8; i += 2) {
        for (int32_t j = 0; j < n; ++j) {
            EXPECT_EQ(pop[i].order[j], pop[i + 1].order[j]);
            EXPECT_EQ(pop[i].rotationGenes[j], pop[i + 1].rotationGenes[j]);
            EXPECT_EQ(pop[i].sameSizeRuns[j], pop[i + 1].sameSizeRuns[j]);
            EXPECT_EQ(pop[i].turnableRuns[j], pop[i + 1].turnableRuns[j]);
        }
    }
    // Items that must keep their orientation never start turned.
    for (int32_t i = 0; i < 8; ++i)
        for (int32_t j = 0; j < n; ++j)
            if (items[static_cast<size_t>(j)].rotation == 0) {
                EXPECT_EQ(pop[i].rotationGenes[j], 0);
            }
    EXPECT_EQ(pop[0].firstDirection, 0);
    // Each individual's capacity is the n passed to allocation.
    EXPECT_EQ(pop[0].capacity, n);
}

// With P <= 2 every parent sits below position 5: only rotations mutate, so
// no individual ever gets an order that was not seeded.
TEST(NStagesEngine, SmallPopulationsKeepTheirSeededOrders)
{
    std::vector<part2d> items = mixedOffer();
    for (size_t i = 0; i < items.size(); ++i) items[i].index = static_cast<int32_t>(i);
    const int32_t n = static_cast<int32_t>(items.size());
    TCutSingleSheet2D opt;
    opt.SetWidth(1500);
    opt.SetHeight(1000);
    opt.SetBladeWidth(4);
    opt.SetNumberOfStages(3);
    opt.GroupPieces(items.data(), n);
    // Built for n and freed with the same n after both population sizes.
    FactorPairs* pairs = BuildFactorPairTable(n);
    for (int32_t P : {1, 2}) {
        NStagesPopulation pop;
        AllocateNStagesPopulation(opt, pop, n, 4 * P, 1500, 1000, opt.groupCount, n);
        platform::engineSrand(11);
        SeedInitialOrders(pop, n, items.data(), opt.groupEnds, opt.groupCount, P, 0);
        std::set<std::vector<int32_t>> seeded;
        // The 2P seeded orders form the set every later individual must come from.
        for (int32_t i = 0; i < 2 * P; ++i) seeded.insert(std::vector<int32_t>(pop[i].order, pop[i].order + n));
        NStagesDecodeInputs in;
        in.items = items.data();
        in.n = n;
        in.sheet = makeRegion(0, 0, 1500, 1000);
        in.factorPairs = pairs;
        // Seeded individuals are decoded before the first generation so they have a layout to be
        // ranked by.
        for (int32_t i = 0; i < 2 * P; ++i) DecodeNStagesIndividual(opt, pop[i], in);
        // P = 1 gives 2 elites and P = 2 gives 4, so every seeded individual is elite.
        const int32_t elite = std::min(2 * P, 5);
        for (int32_t gen = 0; gen < 6; ++gen) {
            // The best index returned must equal opt.bestIndex and lie among the first 2P.
            const int32_t best = RunNStagesGeneration(opt, pop, in, P, elite);
            EXPECT_EQ(best, opt.bestIndex);
            EXPECT_LT(best, 2 * P);
            for (int32_t i = 0; i < 4 * P; ++i)
                EXPECT_TRUE(seeded.count(std::vector<int32_t>(pop[i].order, pop[i].order + n))) << P << " " << i;
        }
    }
    FreeFactorPairTable(pairs, n);
}

TEST(NStagesEngine, SortLeavesTheElitesAtBothEnds)
{
    TCutSingleSheet2D opt;
    NStagesPopulation pop;
    // 12 individuals of 2 items each, on a 100 x 100 sheet.
    AllocateNStagesPopulation(opt, pop, 2, 12, 100, 100, 1, 2);
    for (int32_t i = 0; i < 12; ++i) {
        // Every individual gets one priority with zero area, so priorities never decide the order.
        // surfmax1 and wasteCount both equal the index.
        pop[i].ComputePriorityAreas(nullptr);
        pop[i].number_of_used_priorities = 1;
        pop[i].distinct_priorities[0] = 0;
        pop[i].surface_covered_by_priorities[0] = 0;
        pop[i].surfmax1 = i;
        pop[i].wasteCount = i;
    }
    SortNStagesPopulation(pop, 12, 5);
    const double expected[] = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11};
    // Only positions 5 and 6 are sorted: the larger largest waste first.
    for (int32_t i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(pop[i].surfmax1, expected[i]) << i;
    // Nothing to sort between the elites of a population of 4.
    SortNStagesPopulation(pop, 4, 2);
    // With 4 individuals and 2 elites at each end, nothing lies between them, so position 2 keeps
    // surfmax1 2.
    EXPECT_DOUBLE_EQ(pop[2].surfmax1, 2);
}

} // namespace
