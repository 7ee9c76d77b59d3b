// The nested engine: whole runs on a sheet, with trims, holes, a free
// rectangle of a finished sheet, and the choice of the turned sheet.

#include "nested_fixture.h"

#include "engine2d/nested_waste_filling.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <vector>

using namespace engine2d::test;

namespace {
// Twenty items in six kinds; the kinds given a third argument of 1 may be turned. The last item is
// 2000 long, longer than any sheet these tests use, so it can never be placed, and the first test
// checks exactly that index, n - 1.
std::vector<part2d> mixedItems()
{
    return times(4, item(310, 170, 1)) + times(5, item(95, 240, 1)) + times(2, item(500, 60)) +
           times(6, item(120, 120, 1)) + times(2, item(45, 400, 1)) + std::vector<part2d>{item(2000, 50)};
}

// Flattens the placed pieces into tuples of item index and corners, in placement order, so
// EXPECT_EQ can compare two layouts whole.
std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> piecesOf(const Cut2DXChromosome& r)
{
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> out;
    for (int32_t i = 0; i < r.pieceCount; ++i)
        out.emplace_back(r.pieces[i].partIndex, r.pieces[i].x1, r.pieces[i].y1, r.pieces[i].x2, r.pieces[i].y2);
    return out;
}

// Sums the recorded wastes. Converting the width to double first makes the product double too, so
// a large waste cannot overflow int32.
double wasteArea(const Cut2DXChromosome& r)
{
    double a = 0;
    for (int32_t i = 0; i < r.wasteCount; ++i) a += double(r.wastes[i].width) * r.wastes[i].height;
    return a;
}
} // namespace

TEST(NestedEngine, RunsGiveValidLayoutsForEveryPopulationSize)
{
    // Each population size runs on a 1000 x 600 sheet with blade 4 and a three-generation limit.
    for (int32_t P : {1, 2, 6}) {
        NestedBench b(1000, 600, 4, P, 3);
        b.offer(mixedItems());
        Cut2DXChromosome result;
        b.evolve(result);
        EXPECT_EQ(checkNestedLayout(result, b.rules()), "") << "P " << P;
        EXPECT_EQ(checkPlacements(result, b.n()), "") << "P " << P;
        // Nested layouts are handed over without cuts, so the count stays 0.
        EXPECT_EQ(result.cutCount, 0);
        EXPECT_EQ(result.width, 1000);
        EXPECT_EQ(result.height, 600);
        EXPECT_GT(result.pieceCount, 15) << "P " << P;
        EXPECT_EQ(result.item_placement[b.n() - 1], -1) << "the item longer than the sheet";
        EXPECT_NEAR(result.waste_area, wasteArea(result), 0.01);
        // 600000 is the sheet's 1000 x 600 area; pieces and wastes together may not claim more
        // than the sheet.
        EXPECT_LE(result.waste_area + result.covered_area_by_parts_full, 600000.0 + 0.01);
        EXPECT_EQ(b.opt.notRunning, 1);
        // GenerationLimit increments calls before comparing them with the limit of 3. Calls 1 to 3
        // let the run go on, and the fourth, being greater than 3, calls Stop.
        EXPECT_EQ(b.limit.calls, 4) << "three generations, then the call that stops";
        EXPECT_GE(result.number_of_used_priorities, 1);
    }
}

TEST(NestedEngine, TheSameSeedGivesTheSameLayout)
{
    Cut2DXChromosome first;
    Cut2DXChromosome second;
    Cut2DXChromosome other;
    {
        NestedBench b(900, 700, 3, 6, 4);
        b.offer(mixedItems());
        // Both runs use the bench's seed 7 and strategy 2. evolve resets the result and the call
        // count, so equal pieces mean the outcome depends only on the seed and the inputs.
        b.evolve(first, 2);
        b.evolve(second, 2);
        // With seed 8 the layout only has to be valid; it is not required to differ.
        b.opt.SetSeed(8);
        b.evolve(other, 2);
    }
    EXPECT_EQ(piecesOf(first), piecesOf(second));
    EXPECT_EQ(first.wasteCount, second.wasteCount);
    // The rules are spelled out because the bench went out of scope at the closing brace; 900, 700
    // and 3 repeat its sheet and blade.
    EXPECT_EQ(checkNestedLayout(other, SheetRules{900, 700, 3, 0, 0, 0, 0, {}}), "");
}

TEST(NestedEngine, ItemsThatFillTheSheetExactlyAreAllPlaced)
{
    // Six 300 x 200 items tile the 900 x 400 sheet exactly, 3 across and 2 down, which needs a
    // blade of 0. The covered area is 6 x 60000 = 360000, the whole sheet, so no waste is left.
    NestedBench b(900, 400, 0, 1, 2);
    b.offer(times(6, item(300, 200)));
    Cut2DXChromosome result;
    b.evolve(result);
    EXPECT_EQ(result.pieceCount, 6);
    EXPECT_EQ(result.wasteCount, 0);
    EXPECT_DOUBLE_EQ(result.covered_area_by_parts_full, 360000.0);
    EXPECT_EQ(checkNestedLayout(result, b.rules()), "");
}

TEST(NestedEngine, TrimsAreKeptOffAndTheLayoutMovedBackByTheOriginsTrims)
{
    NestedBench b(1000, 600, 5, 2, 3);
    b.opt.SetLeftTrim(30);
    b.opt.SetTopTrim(20);
    b.opt.SetRightTrim(10);
    b.opt.SetBottomTrim(15);
    b.offer(mixedItems());
    Cut2DXChromosome result;
    b.evolve(result);
    EXPECT_EQ(checkNestedLayout(result, b.rules()), "");
    EXPECT_EQ(checkPlacements(result, b.n()), "");
    EXPECT_GT(result.pieceCount, 10);
    // The usable area runs from x 30 to 1000 - 10 = 990 and from y 20 to 600 - 15 = 585, and every
    // waste must lie inside it.
    for (int32_t i = 0; i < result.wasteCount; ++i) {
        EXPECT_GE(result.wastes[i].x1, 30);
        EXPECT_GE(result.wastes[i].y1, 20);
        EXPECT_LE(result.wastes[i].x2, 990);
        EXPECT_LE(result.wastes[i].y2, 585);
    }
    // The run must leave the trims on the optimiser as they were given.
    EXPECT_EQ(std::make_tuple(b.opt.leftTrim, b.opt.topTrim, b.opt.rightTrim, b.opt.bottomTrim),
              std::make_tuple(30, 20, 10, 15));
    // The result still has the whole sheet's size, with the trims inside it.
    EXPECT_EQ(result.width, 1000);
    EXPECT_EQ(result.height, 600);
    EXPECT_GE(result.last_x, 30);
}

TEST(NestedEngine, HolesAreNeverCovered)
{
    NestedBench b(1000, 600, 3, 2, 3);
    // One hole lies inside the sheet. The other two are a 40-wide strip down the full height at x
    // 600 and a 20-high strip across the full width at y 500, so the free area is split into
    // separate parts.
    b.hole(150, 100, 300, 250);
    b.hole(600, 0, 640, 600);
    b.hole(0, 500, 1000, 520);
    b.offer(mixedItems());
    Cut2DXChromosome result;
    b.evolve(result);
    EXPECT_EQ(checkNestedLayout(result, b.rules()), "");
    EXPECT_EQ(checkPlacements(result, b.n()), "");
    EXPECT_GT(result.pieceCount, 8);
}

TEST(NestedEngine, AFreeRectangleOfAFinishedSheetSeesTheSheetsHolesWhereTheyAre)
{
    // The rectangle (400, 100)-(1000, 600) of a sheet with a hole inside it:
    // the layout comes back in the rectangle's coordinates and must keep off
    // the hole once moved onto the sheet.
    NestedBench b(1000, 600, 0, 1, 3);
    // In the rectangle's own coordinates this hole lies at (100, 100)-(300, 300).
    b.hole(500, 200, 700, 400);
    b.offer(times(30, item(100, 100)));
    Cut2DXChromosome result;
    // The result is set up by hand because the bench's evolve always passes the whole sheet as the
    // region.
    result.itemCount = b.n();
    result.Allocate();
    result.Reset();
    EvolveNested(b.opt, result, b.items.data(), b.n(), makeRegion(400, 100, 1000, 600), 0, b.n());
    EXPECT_EQ(result.width, 600);
    EXPECT_EQ(result.height, 500);
    // The 600 x 500 rectangle holds 6 x 5 = 30 cells of 100 x 100 at blade 0. The hole takes 2 x 2
    // of them, so 26 pieces fit and 4 items stay out.
    EXPECT_EQ(result.pieceCount, 26);
    // Moves each piece by the rectangle's corner (400, 100) into sheet coordinates.
    for (int32_t i = 0; i < result.pieceCount; ++i) {
        sheet_piece& p = result.pieces[i];
        p.x1 += 400;
        p.x2 += 400;
        p.y1 += 100;
        p.y2 += 100;
    }
    // The wastes are still in the rectangle's coordinates, so they are dropped and the check looks
    // at the pieces only.
    result.wasteCount = 0;
    SheetRules rules = b.rules();
    // Trims of 400 and 100 make the check treat the sheet left of and above the rectangle as off
    // limits.
    rules.leftTrim = 400;
    rules.topTrim = 100;
    EXPECT_EQ(checkNestedLayout(result, rules), "");
}

TEST(NestedEngine, WithoutAGenerationCallbackTheRunStopsByItself)
{
    NestedBench b(800, 500, 2, 2, 0);
    // With the callback cleared, GenerationLimit never calls Stop. The test relies on the
    // stagnation limit of 2 to end the run, and a hang here would mean it does not.
    b.opt.onGeneration = nullptr;
    b.opt.stagnationLimit = 2;
    b.offer(mixedItems());
    Cut2DXChromosome result;
    b.evolve(result);
    EXPECT_EQ(checkNestedLayout(result, b.rules()), "");
    EXPECT_EQ(b.opt.notRunning, 1);
}

TEST(NestedEngine, TheTurnedSheetWinsWhenItLeavesTheLargerFreeStrip)
{
    // On the plain sheet the three pieces go in a row (free strip 1000 x 200);
    // on the turned sheet in a column (free strip 800 x 300 in the turned
    // frame), which is turned back.
    NestedBench b(1000, 300, 0, 1, 2);
    // In a row the three pieces span 600 x 100, leaving 1000 x 200 = 200000 above them. In a
    // column they span 200 x 300, leaving 800 x 300 = 240000 beside them. The larger strip wins,
    // so the pieces stand at x 0 with reach (200, 300) and one waste (200, 0)-(1000, 300).
    b.offer(times(3, item(200, 100)));
    Cut2DXChromosome result;
    b.evolve(result);
    ASSERT_EQ(result.pieceCount, 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(result.pieces[i].x1, 0) << i;
        EXPECT_EQ(result.pieces[i].width, 200) << i;
        EXPECT_EQ(result.pieces[i].height, 100) << i;
    }
    EXPECT_EQ(result.last_x, 200);
    EXPECT_EQ(result.last_y, 300);
    ASSERT_EQ(result.wasteCount, 1);
    EXPECT_EQ(std::make_tuple(result.wastes[0].x1, result.wastes[0].y1, result.wastes[0].x2, result.wastes[0].y2),
              std::make_tuple(200, 0, 1000, 300));
    EXPECT_EQ(checkNestedLayout(result, b.rules()), "");
}

TEST(NestedEngine, NothingOfferedLeavesTheUsableSheetAsOneWaste)
{
    NestedBench b(1000, 600, 5, 1, 2);
    b.opt.SetLeftTrim(10);
    b.opt.SetBottomTrim(20);
    Cut2DXChromosome result;
    b.evolve(result);
    // With nothing offered, the only waste is the sheet less the left trim of 10 and the bottom
    // trim of 20, (10, 0)-(1000, 580). The blade plays no part without pieces, and 0 calls means
    // no generation ran.
    EXPECT_EQ(result.pieceCount, 0);
    ASSERT_EQ(result.wasteCount, 1);
    EXPECT_EQ(std::make_tuple(result.wastes[0].x1, result.wastes[0].y1, result.wastes[0].x2, result.wastes[0].y2),
              std::make_tuple(10, 0, 1000, 580));
    EXPECT_EQ(b.limit.calls, 0);
}

TEST(NestedEngine, OnlyThePositionsBetweenTheEliteAndTheLastChildrenAreSorted)
{
    TCutSingleSheet2D opt;
    opt.wasteType = 1;
    for (int32_t size : {2, 10, 12}) {
        NestedPopulation population;
        AllocateNestedPopulation(opt, population, 3, size, 100, 50, 2, 3);
        ASSERT_EQ(population.size(), size);
        std::vector<part2d> items = {item(10, 10), item(20, 10), item(10, 30)};
        for (int32_t i = 0; i < size; ++i) {
            Cut2DXChromosomeNested& ind = population[i];
            EXPECT_EQ(std::make_tuple(ind.width, ind.height, ind.groupCount, ind.wasteType, ind.itemCount),
                      std::make_tuple(100, 50, 2, 1, 3));
            // Later individuals cover more: a sort would bring them forward.
            for (int32_t j = 0; j < 3; ++j) ind.placement[j] = j <= i % 3 ? 0 : -1;
            ind.covered_area_by_parts_full = 10.0 * i;
            ind.last_y = 100 - i;
            // The priority areas are worked out from the placement just set, because the
            // comparison reads them.
            ind.ComputePriorityAreas(items.data());
        }
        std::vector<const Cut2DXChromosomeNested*> before;
        // Addresses are kept, so the checks hold only if sorting reorders which individual each
        // position refers to.
        for (int32_t i = 0; i < size; ++i) before.push_back(&population[i]);
        SortNestedPopulation(population, size);
        for (int32_t i = 0; i < size; ++i) {
            // Only positions 5 through size - 6 may move, and only when size exceeds 10. For a
            // size of 12 that is positions 5 and 6; for 10 and 2 it is none.
            const bool sortedPart = size > 10 && i >= 5 && i <= size - 6;
            if (!sortedPart) {
                EXPECT_EQ(&population[i], before[static_cast<size_t>(i)]) << size << " at " << i;
            }
        }
        if (size == 12) {
            // Positions 5 and 6: the one that covers more comes first.
            EXPECT_EQ(&population[5], before[6]);
            EXPECT_EQ(&population[6], before[5]);
        }
    }
}

TEST(NestedEngine, RandomProblemsGiveValidLayoutsBeforeAndAfterWasteFilling)
{
    // The fixed seed makes the 40 random problems the same on every run.
    std::mt19937 rng(20240611);
    auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int run = 0; run < 40; ++run) {
        const int32_t W = draw(200, 1500);
        const int32_t H = draw(200, 1500);
        // A quarter of the problems get blade 0 and the rest a blade of 1 to 12.
        const int32_t k = draw(0, 3) == 0 ? 0 : draw(1, 12);
        NestedBench b(W, H, k, draw(1, 7), draw(1, 3));
        b.opt.SetSeed(run);
        if (draw(0, 2) == 0) {
            b.opt.SetLeftTrim(draw(0, 30));
            b.opt.SetTopTrim(draw(0, 30));
            b.opt.SetRightTrim(draw(0, 30));
            b.opt.SetBottomTrim(draw(0, 30));
        }
        for (int h = draw(0, 3); h > 0; --h) {
            // Holes start at least 20 inside the far edges but may be up to 200 long, so they can
            // reach past the sheet.
            const int32_t x = draw(0, W - 20);
            const int32_t y = draw(0, H - 20);
            b.hole(x, y, x + draw(5, 200), y + draw(5, 200));
        }
        std::vector<part2d> items;
        for (int kind = draw(1, 6); kind > 0; --kind) {
            // Item sides go up to half the sheet plus 50, so two items of the largest size cannot
            // stand side by side.
            const part2d p = item(draw(10, W / 2 + 50), draw(10, H / 2 + 50), static_cast<uint8_t>(draw(0, 1)));
            items.insert(items.end(), static_cast<size_t>(draw(1, 8)), p);
        }
        b.offer(items);
        Cut2DXChromosome result;
        b.evolve(result, draw(0, 4));
        EXPECT_EQ(checkNestedLayout(result, b.rules()) + checkPlacements(result, b.n()), "") << "run " << run;
        int32_t passes = 0;
        while (FillNestedWastes(b.opt, result, b.items.data(), b.n(), 0) && passes < 100) ++passes;
        // Reaching 100 means the filling never settled.
        EXPECT_LT(passes, 100) << "run " << run;
        EXPECT_EQ(checkNestedLayout(result, b.rules()) + checkPlacements(result, b.n()), "") << "run " << run;
    }
}
