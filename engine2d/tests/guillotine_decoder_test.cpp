#include "guillotine_fixture.h"

#include "engine2d/piece_orders.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace engine2d::test;

namespace {
std::vector<sheet_waste> positiveWastes(const TSheet& s)
{
    std::vector<sheet_waste> out;
    for (int32_t i = 0; i < s.wasteCount; ++i)
        if (s.wastes[i].width > 0 && s.wastes[i].height > 0) out.push_back(s.wastes[i]);
    return out;
}

::testing::AssertionResult sameCut(const sheet_cut& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                   int32_t thickness)
{
    if (c.x1 == x1 && c.y1 == y1 && c.x2 == x2 && c.y2 == y2 && c.thickness == thickness)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "cut (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2
                                         << ") t" << c.thickness;
}

::testing::AssertionResult sameRect(const sheet_waste& w, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (w.x1 == x1 && w.y1 == y1 && w.x2 == x2 && w.y2 == y2 && w.width == x2 - x1 && w.height == y2 - y1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waste (" << w.x1 << "," << w.y1 << ")-(" << w.x2 << "," << w.y2 << ")";
}
} // namespace

TEST(GuillotineDecoder, RunOfEqualPiecesGoesAsOneBlockAndTheGeneChoosesTheSplit)
{
    // Four 100 x 100 pieces on 1000 x 600 with a blade of 3: the column of
    // four leaves the smallest short leftover (191), so it beats 4 x 1 and
    // 2 x 2.
    struct Case {
        int32_t gene;
        std::vector<sheet_cut> split;
        std::vector<std::array<int32_t, 4>> wastes;
        int32_t lastX, lastY;
    };
    const Case cases[] = {
        {0, {cut(0, 409, 1000, 409, 3), cut(100, 0, 100, 409, 3)}, {{103, 0, 1000, 409}, {0, 412, 1000, 600}}, 1000, 409},
        {1, {cut(100, 0, 100, 600, 3), cut(0, 409, 100, 409, 3)}, {{0, 412, 100, 600}, {103, 0, 1000, 600}}, 100, 600},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.gene);
        GuillotineBench b;
        b.sheet(1000, 600, 3);
        b.offer(times(4, item(100, 100)), tc.gene);
        b.decode();
        ASSERT_EQ(b.ind.pieceCount, 4);
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(b.ind.pieces[i].x1, 0);
            EXPECT_EQ(b.ind.pieces[i].y1, 103 * i);
            EXPECT_EQ(b.ind.placement[i], 0);
        }
        ASSERT_EQ(b.ind.cutCount, 5);
        for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(sameCut(b.ind.cuts[i], 0, 100 + 103 * i, 100, 100 + 103 * i, 3));
        EXPECT_TRUE(sameCut(b.ind.cuts[3], tc.split[0].x1, tc.split[0].y1, tc.split[0].x2, tc.split[0].y2, 3));
        EXPECT_TRUE(sameCut(b.ind.cuts[4], tc.split[1].x1, tc.split[1].y1, tc.split[1].x2, tc.split[1].y2, 3));
        // The first cut of a split counts the block's rows (horizontal) or
        // columns (vertical); the second and the inner cuts count 1.
        EXPECT_EQ(b.ind.cuts[3].count, tc.gene == 0 ? 4 : 1);
        EXPECT_EQ(b.ind.cuts[4].count, 1);
        EXPECT_EQ(b.ind.directionGenes[0], tc.gene);
        ASSERT_EQ(b.ind.wasteCount, 2);
        for (int32_t i = 0; i < 2; ++i)
            EXPECT_TRUE(sameRect(b.ind.wastes[i], tc.wastes[i][0], tc.wastes[i][1], tc.wastes[i][2], tc.wastes[i][3]));
        EXPECT_EQ(b.ind.last_x, tc.lastX);
        EXPECT_EQ(b.ind.last_y, tc.lastY);
        EXPECT_DOUBLE_EQ(b.ind.covered_area_by_parts_full, 40000.0);
        EXPECT_EQ(checkSheetLayout(b.ind, b.rules()), "");
    }
}

TEST(GuillotineDecoder, CutBeyondABlockIsThinnerOrAbsentWithinOneBladeWidth)
{
    // A full-height piece on 1000 x 600, blade 3: the cut after it is as wide
    // as what is left, up to one blade width.
    struct Case {
        int32_t pieceWidth;
        int32_t cuts;
        int32_t thickness;
        int32_t freeWidth;
    };
    for (const Case& tc : {Case{1000, 0, 0, 0}, Case{998, 1, 2, 0}, Case{997, 1, 3, 0}, Case{996, 1, 3, 1}}) {
        SCOPED_TRACE(tc.pieceWidth);
        GuillotineBench b;
        b.sheet(1000, 600, 3);
        b.offer({item(tc.pieceWidth, 600)});
        b.decode();
        ASSERT_EQ(b.ind.pieceCount, 1);
        ASSERT_EQ(b.ind.cutCount, tc.cuts);
        if (tc.cuts) {
            EXPECT_TRUE(sameCut(b.ind.cuts[0], tc.pieceWidth, 0, tc.pieceWidth, 600, tc.thickness));
        }
        const auto free = positiveWastes(b.ind);
        ASSERT_EQ(free.size(), tc.freeWidth ? 1u : 0u);
        if (tc.freeWidth) {
            EXPECT_TRUE(sameRect(free[0], 1000 - tc.freeWidth, 0, 1000, 600));
        }
        EXPECT_DOUBLE_EQ(b.ind.waste_surface, 600.0 * tc.freeWidth);
        EXPECT_EQ(checkSheetLayout(b.ind, b.rules()), "");
    }
}

TEST(GuillotineDecoder, PinchedFreeRectangleTakesNoAreaOffTheWasteSurface)
{
    // 500 x 599 on 1000 x 600, blade 3, vertical cut first: below the piece
    // one unit remains, less than a blade width, which leaves a rectangle of
    // height -2. Only the 497 x 600 part beside the piece is waste.
    GuillotineBench b;
    b.sheet(1000, 600, 3);
    b.offer({item(500, 599)}, 1);
    b.decode();
    ASSERT_EQ(b.ind.pieceCount, 1);
    EXPECT_DOUBLE_EQ(b.ind.waste_surface, 497.0 * 600.0);
    EXPECT_DOUBLE_EQ(b.ind.surfmax1, 497.0 * 600.0);
    // The cut under the piece is as thin as what remains there.
    const auto cuts = cutsOf(b.ind);
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_TRUE(sameCut(cuts[1], 0, 599, 500, 599, 1));
}

TEST(GuillotineDecoder, CutLengthLimitForcesHorizontalFirstAndStillPlacesASpanningPiece)
{
    // On 400 x 600 with cuts of at most 500 no row of pieces taller than 500
    // fits, except a piece spanning the full width: it needs no vertical cut.
    struct Case {
        int32_t w, h;
        bool placed;
    };
    for (const Case& tc : {Case{400, 550, true}, Case{390, 550, false}, Case{390, 400, true}}) {
        SCOPED_TRACE(tc.w);
        GuillotineBench b;
        b.sheet(400, 600, 3);
        b.opt.SetMaximalCutLength(500);
        b.offer({item(tc.w, tc.h)}, 1);
        b.decode();
        EXPECT_EQ(b.ind.pieceCount, tc.placed ? 1 : 0);
        EXPECT_EQ(b.ind.placement[0], tc.placed ? 0 : -1);
        for (int32_t i = 0; i < b.ind.cutCount; ++i) {
            const sheet_cut& c = b.ind.cuts[i];
            EXPECT_LE(std::max(c.x2 - c.x1, c.y2 - c.y1), 500);
        }
        EXPECT_EQ(checkSheetLayout(b.ind, b.rules()), "");
    }
    // No limit set (0) stands for the longer sheet side plus a blade width.
    GuillotineBench unlimited;
    unlimited.sheet(400, 600, 3);
    unlimited.opt.SetMaximalCutLength(0);
    ASSERT_EQ(unlimited.opt.maximalCutLength, 0);
    unlimited.offer({item(390, 550)}, 1);
    unlimited.decode();
    EXPECT_EQ(unlimited.ind.pieceCount, 1);
    EXPECT_EQ(EffectiveCutLength(unlimited.opt, 400, 600), 603);

    // Whatever the gene says, a rectangle higher than the limit is split
    // horizontally first.
    GuillotinePlacement current;
    sheet_waste w;
    w.width = 400;
    w.height = 600;
    ASSERT_TRUE(ChooseSplitByGene(w, 200, 300, 1, 500, 0, GuillotinePlacement{}, current));
    EXPECT_EQ(current.direction, 0);
    current = GuillotinePlacement{};
    ASSERT_TRUE(ChooseSplitByLeftover(w, 200, 300, 500, 0, GuillotinePlacement{}, current));
    EXPECT_EQ(current.direction, 0);
}

TEST(GuillotineDecoder, OnlyNonSquarePiecesAreTriedTurned)
{
    // Variant 1 tries both orientations of every block. A 100 x 50 piece that
    // only fits turned is laid turned and its gene flips; a square piece is
    // never tried turned, so its gene stays.
    GuillotineBench b;
    b.sheet(60, 120, 0);
    b.offer({item(100, 50, 1)}, 0, 1);
    b.decode();
    ASSERT_EQ(b.ind.pieceCount, 1);
    EXPECT_EQ(b.ind.rotationGenes[0], 1);
    EXPECT_EQ(b.ind.pieces[0].width, 50);
    EXPECT_EQ(b.ind.pieces[0].height, 100);
    EXPECT_EQ(b.ind.pieces[0].rotated, 1);

    GuillotineBench square;
    square.sheet(300, 300, 0);
    square.offer(times(3, item(100, 100, 1)), 0, 1);
    square.decode();
    EXPECT_EQ(square.ind.pieceCount, 3);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(square.ind.rotationGenes[i], 0);
    for (int32_t i = 0; i < square.ind.pieceCount; ++i) EXPECT_EQ(square.ind.pieces[i].rotated, 0);
}

TEST(GuillotineDecoder, TrimsAreKeptAsEdgeStripsWithTheirCuts)
{
    // Left and top trims of 10, blade 3: the piece starts at (10, 10); the
    // strips 0..7 along x and 0..7 along y hold the trims, each ended by a
    // cut (levels 2 and 3 under a vertical-first split).
    GuillotineBench b;
    b.sheet(1000, 600, 3);
    b.opt.SetLeftTrim(10);
    b.opt.SetTopTrim(10);
    b.offer({item(100, 100)}, 1);
    b.decode();
    ASSERT_EQ(b.ind.pieceCount, 1);
    EXPECT_EQ(b.ind.pieces[0].x1, 10);
    EXPECT_EQ(b.ind.pieces[0].y1, 10);
    const auto cuts = cutsOf(b.ind);
    ASSERT_EQ(cuts.size(), 4u);
    EXPECT_TRUE(sameCut(cuts[0], 7, 0, 7, 110, 3));
    EXPECT_EQ(cuts[0].level, 2);
    EXPECT_EQ(cuts[0].count, 0);
    EXPECT_TRUE(sameCut(cuts[1], 10, 7, 110, 7, 3));
    EXPECT_EQ(cuts[1].level, 3);
    EXPECT_TRUE(sameCut(cuts[2], 110, 0, 110, 600, 3));
    EXPECT_TRUE(sameCut(cuts[3], 0, 110, 110, 110, 3));
    ASSERT_EQ(b.ind.wasteCount, 4);
    EXPECT_TRUE(sameRect(b.ind.wastes[0], 0, 113, 110, 600));
    EXPECT_TRUE(sameRect(b.ind.wastes[1], 0, 0, 7, 110));
    EXPECT_TRUE(sameRect(b.ind.wastes[2], 10, 0, 110, 7));
    EXPECT_TRUE(sameRect(b.ind.wastes[3], 113, 0, 1000, 600));
    EXPECT_EQ(checkSheetLayout(b.ind, b.rules()), "");
}

TEST(GuillotineDecoder, FreeRectanglesBesideEachOtherAreMerged)
{
    // 200 x 300 then 300 x 300, blade 3, first block vertical-first. When the
    // second block also splits vertically, the two rectangles under the
    // blocks become one and the cut between them ends at the blocks.
    GuillotineBench v;
    v.sheet(1000, 600, 3);
    v.offer({item(200, 300), item(300, 300)}, 1);
    v.decode();
    ASSERT_EQ(v.ind.pieceCount, 2);
    auto cuts = cutsOf(v.ind);
    ASSERT_EQ(cuts.size(), 3u);
    EXPECT_TRUE(sameCut(cuts[0], 200, 0, 200, 300, 3));
    EXPECT_TRUE(sameCut(cuts[1], 0, 300, 503, 300, 3));
    EXPECT_TRUE(sameCut(cuts[2], 503, 0, 503, 600, 3));
    auto free = positiveWastes(v.ind);
    ASSERT_EQ(free.size(), 2u);
    EXPECT_TRUE(sameRect(free[0], 0, 303, 503, 600));
    EXPECT_TRUE(sameRect(free[1], 506, 0, 1000, 600));
    EXPECT_EQ(checkSheetLayout(v.ind, v.rules()), "");

    // When the second block splits horizontally, the rectangle below it joins
    // the one below the first block across the sheet; the last cut moves into
    // the freed slot and the links follow it.
    GuillotineBench h;
    h.sheet(1000, 600, 3);
    h.offer({item(200, 300), item(300, 300)}, 1);
    h.ind.directionGenes[1] = 0;
    h.decode();
    cuts = cutsOf(h.ind);
    ASSERT_EQ(cuts.size(), 3u);
    EXPECT_TRUE(sameCut(cuts[0], 200, 0, 200, 300, 3));
    EXPECT_TRUE(sameCut(cuts[1], 0, 300, 1000, 300, 3));
    EXPECT_TRUE(sameCut(cuts[2], 503, 0, 503, 300, 3));
    free = positiveWastes(h.ind);
    ASSERT_EQ(free.size(), 2u);
    EXPECT_TRUE(sameRect(free[0], 0, 303, 1000, 600));
    EXPECT_TRUE(sameRect(free[1], 506, 0, 1000, 300));
    EXPECT_EQ(free[1].cutX1, 2);
    EXPECT_EQ(free[1].cutY2, 1);
    EXPECT_EQ(checkSheetLayout(h.ind, h.rules()), "");
}

TEST(GuillotineDecoder, PiecesKeepClearOfHoles)
{
    GuillotineBench b;
    b.sheet(1000, 600, 3);
    b.opt.SetHoleCount(1);
    b.opt.SetHole(0, 400, 0, 600, 600, 0);
    b.offer(times(4, item(290, 290)));
    b.decode();
    EXPECT_EQ(b.ind.pieceCount, 4);
    EXPECT_EQ(checkSheetLayout(b.ind, b.rules()), "");
}

TEST(GuillotineDecoder, BlockMovedInByTheMinimalBreakStillMissesTheHoles)
{
    // The hole edge at x = 5 is a candidate position, but a block that does
    // not start at the rectangle's edge starts at least the minimal break (20)
    // in, at x = 20, where it would reach into the hole from x = 105. The
    // next candidate that is clear is x = 200.
    GuillotineBench b;
    b.sheet(1000, 600, 0);
    b.opt.SetMinimalLengthBreakage(20);
    b.opt.SetHoleCount(2);
    b.opt.SetHole(0, 0, 0, 5, 600, 0);
    b.opt.SetHole(1, 105, 0, 200, 600, 0);
    b.offer({item(100, 600)});
    b.decode();
    ASSERT_EQ(b.ind.pieceCount, 1);
    EXPECT_EQ(b.ind.pieces[0].x1, 200);
    EXPECT_EQ(checkSheetLayout(b.ind, b.rules()), "");
}

TEST(GuillotineDecoder, JudgesPreferTheSmallerRectangleThenTheBetterLeftovers)
{
    // Fewer leftovers below the minimal useful size (8) win first.
    EXPECT_TRUE(LeftoverIsBetter(10, 50, 5, 60, 8));
    EXPECT_FALSE(LeftoverIsBetter(5, 50, 20, 60, 8));
    EXPECT_TRUE(LeftoverIsBetter(9, 9, 5, 900, 8));
    EXPECT_TRUE(LeftoverIsBetter(10, 40, 12, 90, 0));  // smaller small leftover
    EXPECT_TRUE(LeftoverIsBetter(10, 40, 10, 30, 0));  // equal small, larger large
    EXPECT_FALSE(LeftoverIsBetter(10, 30, 10, 30, 0)); // equal

    sheet_waste big;
    big.width = 1000;
    big.height = 600;
    sheet_waste small;
    small.width = 500;
    small.height = 600;
    GuillotinePlacement current;
    GuillotinePlacement attempt;
    attempt.waste = 1;
    ASSERT_TRUE(ChooseSplitByGene(big, 100, 100, 0, 2000, 0, attempt, current));
    EXPECT_EQ(current.waste, 1);
    attempt.waste = 2;
    EXPECT_TRUE(ChooseSplitByGene(small, 100, 100, 0, 2000, 0, attempt, current));
    EXPECT_EQ(current.waste, 2);
    attempt.waste = 3;
    EXPECT_FALSE(ChooseSplitByGene(big, 100, 100, 0, 2000, 0, attempt, current));
    EXPECT_EQ(current.waste, 2);
    EXPECT_EQ(current.leftoverSmall, 400);
    EXPECT_EQ(current.leftoverLarge, 500);
}

TEST(GuillotineDecoder, LeftoverJudgeKeepsTheLargestRestBig)
{
    // Rectangle 1000 x 600. Block 600 x 100: vertical first leaves 600*500 and
    // 600*400; horizontal first leaves 1000*500 and 100*400: horizontal keeps
    // the larger rest. Block 100 x 500: vertical first keeps 600*900.
    struct Case {
        int32_t bw, bh, direction;
    };
    sheet_waste w;
    w.width = 1000;
    w.height = 600;
    for (const Case& tc : {Case{600, 100, 0}, Case{100, 500, 1}, Case{1000, 100, 1}, Case{300, 600, 0},
                           Case{500, 300, 0}}) {
        SCOPED_TRACE(tc.bw);
        GuillotinePlacement current;
        ASSERT_TRUE(ChooseSplitByLeftover(w, tc.bw, tc.bh, 5000, 0, GuillotinePlacement{}, current));
        EXPECT_EQ(current.direction, tc.direction);
    }
}

TEST(GuillotineDecoder, RandomIndividualsAlwaysGiveValidLayouts)
{
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        platform::engineSrand(seed * 7919);
        auto draw = [](int32_t lo, int32_t hi) { return lo + platform::engineRand() % (hi - lo + 1); };
        GuillotineBench b;
        const int32_t W = draw(300, 1500);
        const int32_t H = draw(300, 1500);
        const int32_t k = std::array<int32_t, 3>{0, 3, 5}[static_cast<size_t>(draw(0, 2))];
        b.sheet(W, H, k);
        if (draw(0, 2) == 0) b.opt.SetMaximalCutLength(std::max(W, H) - draw(0, 200));
        if (draw(0, 1)) b.opt.SetLeftTrim(draw(0, 15));
        if (draw(0, 1)) b.opt.SetTopTrim(draw(0, 15));
        if (draw(0, 1)) b.opt.SetRightTrim(draw(0, 15));
        if (draw(0, 1)) b.opt.SetBottomTrim(draw(0, 15));
        if (draw(0, 1)) b.opt.SetMinimalLengthBreakage(draw(0, 10));
        if (draw(0, 1)) b.opt.SetMinimalWidthBreakage(draw(0, 10));
        if (draw(0, 3) == 0) {
            b.opt.SetHoleCount(1);
            const int32_t hx = draw(0, W - 50);
            const int32_t hy = draw(0, H - 50);
            b.opt.SetHole(0, hx, hy, hx + draw(1, 50), hy + draw(1, 50), 0);
        }
        b.opt.minimalUsefulSize = draw(0, 60);
        std::vector<part2d> offered;
        const int32_t kinds = draw(1, 6);
        for (int32_t kind = 0; kind < kinds; ++kind) {
            const part2d p = item(draw(20, W / 2), draw(20, H / 2), static_cast<uint8_t>(draw(0, 1)), draw(0, 1));
            offered = offered + times(draw(1, 5), p);
        }
        // The optimiser hands pieces over with equal priorities together.
        std::stable_sort(offered.begin(), offered.end(),
                         [](const part2d& x, const part2d& y) { return x.value < y.value; });
        const int32_t n = static_cast<int32_t>(offered.size());
        b.offer(offered);

        GuillotinePopulation population;
        AllocateGuillotinePopulation(b.opt, population, n, 8, W, H, b.opt.groupCount, n);
        SeedGuillotinePopulation(population, n, b.items.data(), b.opt.groupEnds, b.opt.groupCount, 4, 0);
        for (int32_t round = 0; round < 3; ++round) {
            for (int32_t i = 0; i < 8; ++i) {
                Cut2DXChromosomeGuillotine& ind = population[i];
                if (round > 0) ind.Mutate(b.items.data(), b.opt.groupEnds, b.opt.sameSize, 0.3, 10 + i);
                DecodeGuillotine(b.opt, ind, b.items.data(), n, makeRegion(0, 0, W, H), b.opt.holes,
                                 b.opt.holeCount, b.holeXs.values, b.holeXs.count, b.holeYs.values,
                                 b.holeYs.count, b.pairs);
                ASSERT_EQ(checkSheetLayout(ind, b.rules()), "") << "individual " << i << " round " << round;
                double covered = 0.0;
                int32_t placed = 0;
                std::vector<int> seen(static_cast<size_t>(n), 0);
                for (int32_t j = 0; j < ind.pieceCount; ++j) {
                    const sheet_piece& p = ind.pieces[j];
                    const part2d& it = b.items[static_cast<size_t>(p.partIndex)];
                    ++seen[static_cast<size_t>(p.partIndex)];
                    covered += double(p.width) * p.height;
                    const bool asOffered = p.width == it.width && p.height == it.height;
                    EXPECT_TRUE(asOffered || (it.rotation != 0 && p.width == it.height && p.height == it.width));
                }
                for (int32_t j = 0; j < n; ++j) {
                    EXPECT_EQ(seen[static_cast<size_t>(j)], ind.placement[j] == 0 ? 1 : 0);
                    placed += ind.placement[j] == 0 ? 1 : 0;
                }
                EXPECT_EQ(placed, ind.pieceCount);
                EXPECT_DOUBLE_EQ(covered, ind.covered_area_by_parts_full);
            }
        }
    }
}
