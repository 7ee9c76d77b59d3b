#include "engine2d/factor_pairs.h"
#include "engine2d/free_rectangle.h"
#include "engine2d/piece_orders.h"

#include "layout_fixtures.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

using namespace engine2d::test;

namespace {
constexpr int32_t kSheetW = 3000;
constexpr int32_t kSheetH = 2000;

// A piece as wide as the waste less the leftover, on a waste that touches no
// sheet edge; only the x axis is under test.
bool fitsWithLeftoverX(int32_t leftover, int32_t g, int32_t k)
{
    const sheet_region w = makeRegion(100, 100, 600, 400);
    return FitsInFreeRectangle(w.width - leftover, w.height, false, kSheetW, kSheetH, 10, 10, 10, 10, w,
                               g, 0, k);
}
} // namespace

TEST(FitsInFreeRectangle, LeftoverRulesOfAnInnerWaste)
{
    struct Case {
        int32_t leftover, g, k;
        bool fits;
    } cases[] = {
        {0, 5, 3, true},  // exactly as wide
        {3, 5, 3, true},  // one blade width
        {4, 1, 3, true},  // K + 1 >= g + K when g <= 1
        {4, 0, 3, true},
        {4, 2, 3, false}, // neither at most K nor at least g + K
        {4, 5, 3, false},
        {8, 5, 3, true},  // g + K
        {7, 5, 3, false},
        {-1, 0, 3, false}, // wider than the waste
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitsWithLeftoverX(c.leftover, c.g, c.k), c.fits)
            << "leftover " << c.leftover << " g " << c.g << " K " << c.k;
}

TEST(FitsInFreeRectangle, AllFourTrimsUseTheFullTrimRule)
{
    // The whole sheet as the waste: every trim applies. K = 3, g = 0, right
    // trim 5: the far margin is 5, the near (left) margin max(3, 2) = 3.
    const int32_t K = 3;
    const sheet_region sheet = makeRegion(0, 0, 1000, 600);
    auto fits = [&](int32_t leftover) {
        const int32_t available = 1000 - 3;
        return FitsInFreeRectangle(available - leftover, 100, false, 1000, 600, 2, 2, 2, 5, sheet, 0, 0, K);
    };
    EXPECT_FALSE(fits(3)); // below the far margin and not below K
    EXPECT_TRUE(fits(2));  // below K
    EXPECT_TRUE(fits(5));  // the far margin
    EXPECT_TRUE(fits(0));
}

TEST(FitsInFreeRectangle, TopTrimSwitchesTheLeftEdgeToTheEdgeRule)
{
    // Waste along the top edge (y1 = 0), away from left and right.
    const int32_t g = 6, K = 3;
    const sheet_region topStrip = makeRegion(100, 0, 500, 300);
    // Strip rule on x: a leftover of g alone is neither <= K nor >= g + K.
    EXPECT_FALSE(FitsInFreeRectangle(400 - g, 100, false, 1000, 600, 20, 0, 0, 0, topStrip, g, 0, K));
    // With the left trim applying too, the edge rule lets a leftover of g
    // pass without a blade width.
    const sheet_region corner = makeRegion(0, 0, 400, 300);
    const int32_t nearMargin = 9; // max(g + K, 4)
    EXPECT_TRUE(FitsInFreeRectangle(400 - nearMargin - g, 100, false, 1000, 600, 20, 4, 0, 0, corner, g,
                                    0, K));
    EXPECT_FALSE(FitsInFreeRectangle(400 - nearMargin - g + 1, 100, false, 1000, 600, 20, 4, 0, 0,
                                     corner, g, 0, K));
    // On y the edge rule applies: a piece ending exactly at the waste's end.
    EXPECT_TRUE(FitsInFreeRectangle(100, 300 - 20, false, 1000, 600, 20, 4, 0, 0, corner, g, 0, K));
}

TEST(FitsInFreeRectangle, FarMarginIsAtLeastBreakagePlusBlade)
{
    // Right trim 5 with g + K = 8: the far margin is 8, not 5.
    const sheet_region w = makeRegion(600, 100, 1000, 400);
    EXPECT_TRUE(FitsInFreeRectangle(392, 100, false, 1000, 600, 0, 0, 0, 5, w, 5, 0, 3));
    EXPECT_FALSE(FitsInFreeRectangle(393, 100, false, 1000, 600, 0, 0, 0, 5, w, 5, 0, 3));
    // Turned, the height is judged on x.
    EXPECT_TRUE(FitsInFreeRectangle(100, 392, true, 1000, 600, 0, 0, 0, 5, w, 5, 0, 3));
}

TEST(RectanglesOverlap, EdgesAndEmptyRectangles)
{
    const sheet_region a = makeRegion(0, 0, 100, 100);
    EXPECT_FALSE(RectanglesOverlap(a, makeRegion(100, 0, 200, 100)));
    EXPECT_FALSE(RectanglesOverlap(a, makeRegion(0, 100, 100, 200)));
    EXPECT_TRUE(RectanglesOverlap(a, makeRegion(99, 99, 200, 200)));
    EXPECT_TRUE(RectanglesOverlap(a, makeRegion(10, 10, 20, 20)));
    const stock_hole unset; // a hole nobody filled
    EXPECT_FALSE(RectanglesOverlap(a, unset));
}

TEST(FreeRectangle, ContainmentAndCrossingCuts)
{
    const sheet_region r = makeRegion(0, 0, 400, 600);
    EXPECT_TRUE(CutInside(cut(0, 300, 400, 300), r));
    EXPECT_FALSE(CutInside(cut(0, 300, 401, 300), r));
    EXPECT_TRUE(PieceInside(piece(0, 0, 400, 600), r));
    EXPECT_TRUE(WasteInside(waste(10, 10, 20, 20), r));

    EXPECT_TRUE(CutCrossesInterior(cut(0, 300, 400, 300), r));
    EXPECT_FALSE(CutCrossesInterior(cut(0, 0, 400, 0), r));   // on the border
    EXPECT_TRUE(CutCrossesInterior(cut(200, 0, 200, 600), r));
    EXPECT_FALSE(CutCrossesInterior(cut(400, 0, 400, 600), r));

    const sheet_cut cuts[] = {cut(400, 0, 400, 600, 4), cut(600, 0, 600, 300, 4)};
    // From cut 0's first point (400, 0) to (1000, 600): cut 1 crosses it.
    EXPECT_TRUE(HasCrossingCut(cuts, 2, 0, 2, makeRegion(0, 0, 1000, 600)));
    EXPECT_FALSE(HasCrossingCut(cuts, 2, 1, 2, makeRegion(0, 0, 1000, 600)));
    EXPECT_TRUE(HasCrossingCut(cuts, 2, 1, 1, makeRegion(0, 0, 1000, 600))); // limit below the count

    const sheet_piece pieces[] = {piece(0, 0, 300, 200), piece(0, 210, 350, 250), piece(500, 0, 900, 50)};
    EXPECT_EQ(PiecesReachX(pieces, 3, r), 350);
    EXPECT_EQ(PiecesReachY(pieces, 3, r), 250);
    EXPECT_EQ(PiecesReachX(pieces, 3, makeRegion(950, 0, 1000, 600)), 950);
}

TEST(FreeRectangle, SwapStripsExchangesTwoStrips)
{
    // Strip A 0..100 and strip B 104..300 along y, blade 4, cut at y = 100.
    sheet_piece pieces[] = {piece(0, 0, 50, 100), piece(0, 104, 50, 300)};
    sheet_waste wastes[] = {waste(50, 0, 1000, 100)};
    sheet_cut cuts[] = {cut(0, 100, 1000, 100, 4), cut(50, 0, 50, 100, 4), cut(50, 104, 50, 300, 4)};
    SwapStrips(pieces, 2, wastes, 1, cuts, 3, 100, 196, false, makeRegion(0, 0, 1000, 100),
               makeRegion(0, 104, 1000, 300), 0, -1, -1, 4);
    EXPECT_EQ(pieces[0].y1, 200);
    EXPECT_EQ(pieces[0].y2, 300);
    EXPECT_EQ(pieces[1].y1, 0);
    EXPECT_EQ(pieces[1].y2, 196);
    EXPECT_EQ(wastes[0].y1, 200);
    EXPECT_EQ(cuts[0].y1, 100); // left alone
    EXPECT_EQ(cuts[1].y1, 200);
    EXPECT_EQ(cuts[2].y1, 0);
}

TEST(FreeRectangle, MatchesPlacedPieceAndStageLimits)
{
    part2d list[3];
    list[0].width = 300;
    list[0].height = 200;
    list[0].rotation = 0;
    list[1] = list[0];
    list[1].rotation = 1;
    list[2] = list[1];
    list[2].value = 7;
    sheet_piece placed = piece(0, 0, 300, 200);
    placed.partIndex = 0;
    EXPECT_TRUE(MatchesPlacedPiece(list, 3, 1, placed));
    EXPECT_FALSE(MatchesPlacedPiece(list, 3, 2, placed)); // another priority
    sheet_piece turned = piece(0, 0, 200, 300);
    turned.partIndex = 0;
    EXPECT_FALSE(MatchesPlacedPiece(list, 3, 0, turned)); // may not turn
    EXPECT_TRUE(MatchesPlacedPiece(list, 3, 1, turned));
    turned.partIndex = 5;
    EXPECT_FALSE(MatchesPlacedPiece(list, 3, 1, turned)); // no such list piece

    EXPECT_EQ(StageLimitAllows(0, 0, 1), 1);
    EXPECT_EQ(StageLimitAllows(5, 0, 2), 0);
    EXPECT_EQ(StageLimitAllows(5, 1, 2), 1);
    for (int32_t level = 1; level < 6; ++level) EXPECT_EQ(StageLimitAllows(level, 0, 3), 1);
    EXPECT_EQ(StageLimitAllows(1, 1, 4), 0);
    EXPECT_EQ(StageLimitAllows(2, 1, 4), 1);

    EXPECT_LT(CompareIntsAscending(INT32_MIN, INT32_MAX), 0);
    EXPECT_GT(CompareIntsAscending(INT32_MAX, INT32_MIN), 0);
    EXPECT_EQ(CompareIntsAscending(4, 4), 0);
}

TEST(FactorPairTable, EntriesListEveryOrderedFactorPair)
{
    FactorPairs* none = BuildFactorPairTable(0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none[0].count, 0);
    FreeFactorPairTable(none, 0);

    FactorPairs* one = BuildFactorPairTable(1);
    ASSERT_EQ(one[1].count, 1);
    EXPECT_EQ(one[1].pairs[0].a, 1);
    EXPECT_EQ(one[1].pairs[0].b, 1);
    FreeFactorPairTable(one, 1);

    FactorPairs* t = BuildFactorPairTable(12);
    auto pairsOf = [&](int i) {
        std::vector<std::pair<int, int>> v;
        for (int k = 0; k < t[i].count; ++k) v.emplace_back(t[i].pairs[k].a, t[i].pairs[k].b);
        return v;
    };
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(pairsOf(6), (P{{1, 6}, {6, 1}, {2, 3}, {3, 2}}));
    EXPECT_EQ(pairsOf(4), (P{{1, 4}, {4, 1}, {2, 2}}));
    EXPECT_EQ(pairsOf(7), (P{{1, 7}, {7, 1}}));
    EXPECT_EQ(t[12].count, 6);
    EXPECT_EQ(t[0].count, 0);
    FreeFactorPairTable(t, 12);
    FreeFactorPairTable(nullptr, 5);
}

TEST(ShuffleIdenticalRuns, RunsMoveWholeAndStayInTheirGroup)
{
    // Group 0: runs {0,1} and {2}; group 1: runs {3}, {4,5}, {6}.
    const int sizes[7][2] = {{10, 10}, {10, 10}, {20, 20}, {30, 30}, {40, 40}, {40, 40}, {50, 50}};
    part2d pieces[7];
    for (int i = 0; i < 7; ++i) {
        pieces[i].width = sizes[i][0];
        pieces[i].height = sizes[i][1];
        pieces[i].value = i < 3 ? 0 : 1;
    }
    const int32_t ends[2] = {2, 6};
    for (uint32_t seed = 0; seed < 20; ++seed) {
        platform::engineSrand(seed);
        int32_t order[7];
        ShuffleIdenticalRuns(pieces, order, 7, ends, 2);
        // Two runs are always exchanged exactly once.
        EXPECT_EQ(order[0], 2);
        EXPECT_EQ(order[1], 0);
        EXPECT_EQ(order[2], 1);
        std::vector<int32_t> second(order + 3, order + 7);
        std::vector<int32_t> sorted = second;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int32_t>{3, 4, 5, 6}));
        const auto four = std::find(second.begin(), second.end(), 4);
        ASSERT_NE(four + 1, second.end());
        EXPECT_EQ(*(four + 1), 5);
    }
}

TEST(ShuffleIdenticalRuns, DrawsFromTheEnginesGenerator)
{
    part2d pieces[4];
    for (int i = 0; i < 4; ++i) pieces[i].width = pieces[i].height = 10 * (i + 1);
    const int32_t ends[1] = {3};
    platform::engineSrand(7);
    int32_t a[4];
    ShuffleIdenticalRuns(pieces, a, 4, ends, 1);
    platform::engineSrand(7);
    int32_t b[4];
    ShuffleIdenticalRuns(pieces, b, 4, ends, 1);
    EXPECT_TRUE(std::equal(a, a + 4, b));

    // Six exchanges with k = rand() % 3, replayed by hand.
    platform::engineSrand(7);
    std::vector<int32_t> expected{0, 1, 2, 3};
    for (int t = 0; t < 6; ++t) {
        const int k = platform::engineRand() % 3;
        std::swap(expected[k], expected[k + 1]);
    }
    EXPECT_EQ(std::vector<int32_t>(a, a + 4), expected);
}
