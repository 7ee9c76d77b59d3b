// The nested layout side: skylines, the position search, the decoder and the
// waste rectangles of a finished layout.

#include "nested_fixture.h"

#include "engine2d/nested_wastes.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace engine2d::test;

namespace {
using Segments = std::vector<std::tuple<int32_t, int32_t, int32_t>>; // start, length, level

// Copies the tuples as segments without normalising them, so tests can feed raw skylines.
NestedSkyline skylineOf(const Segments& segments)
{
    NestedSkyline s;
    for (const auto& [start, length, level] : segments) s.segments.push_back(SkylineSegment{start, length, level});
    return s;
}

Segments segmentsOf(const NestedSkyline& s)
{
    Segments out;
    for (const SkylineSegment& g : s.segments) out.emplace_back(g.start, g.length, g.level);
    return out;
}

// Decodes the given items once, in their own order, on a W x H sheet with blade k and optional
// holes; tests then read the decoded individual.
struct Decoded {
    TCutSingleSheet2D opt;
    std::vector<part2d> items;
    Cut2DXChromosomeNested ind;
    CoordinateList xs;
    CoordinateList ys;

    Decoded(int32_t W, int32_t H, int32_t k, std::vector<part2d> offered,
            std::vector<stock_hole> holes = {}, std::vector<uint8_t> genes = {})
    {
        opt.SetWidth(W);
        opt.SetHeight(H);
        opt.SetBladeWidth(k);
        opt.SetHoleCount(static_cast<int32_t>(holes.size()));
        for (size_t i = 0; i < holes.size(); ++i)
            opt.SetHole(static_cast<int32_t>(i), holes[i].x1, holes[i].y1, holes[i].x2, holes[i].y2, 0);
        items = std::move(offered);
        // Item i gets index i, so a piece's partIndex equals its item position.
        for (size_t i = 0; i < items.size(); ++i) items[i].index = static_cast<int32_t>(i);
        identityIndividual(ind, items, W, H);
        // Given genes override the first rotation genes of the identity individual before
        // decoding.
        for (size_t i = 0; i < genes.size(); ++i) ind.rotationGenes[i] = genes[i];
        // Hole coordinates must exist before DecodeNested, whose hole set is built from xs and ys.
        opt.HoleCoordinates(opt.holes, opt.holeCount, xs, ys);
        DecodeNested(opt, ind, items.data(), static_cast<int32_t>(items.size()), makeRegion(0, 0, W, H),
                     holeSetOf(opt, xs, ys));
    }

    // The same sheet rules the decoder saw, holes included, for checkNestedLayout.
    SheetRules rules() const
    {
        SheetRules r;
        r.width = opt.sheetWidth;
        r.height = opt.sheetHeight;
        r.blade = opt.bladeWidth;
        for (int32_t i = 0; i < opt.holeCount; ++i) r.holes.push_back(opt.holes[i]);
        return r;
    }
};

stock_hole hole(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    stock_hole h;
    h.x1 = x1;
    h.y1 = y1;
    h.x2 = x2;
    h.y2 = y2;
    h.width = x2 - x1;
    h.height = y2 - y1;
    return h;
}
} // namespace

TEST(NestedSkyline, NormalizeMergesEqualLevelsEmptySegmentsAndClampsLevels)
{
    struct Case {
        const char* name;
        Segments in;
        Segments out;
    };
    const std::vector<Case> cases = {
        {"equal neighbours merge", {{0, 100, 5}, {100, 50, 5}, {150, 50, 9}}, {{0, 150, 5}, {150, 50, 9}}},
        {"empty segment absorbed", {{0, 100, 5}, {100, 0, 7}, {100, 100, 5}}, {{0, 200, 5}}},
        {"level above the extent across lowered", {{0, 100, 80}, {100, 100, 60}}, {{0, 200, 50}}},
        {"negative level read as the sheet's edge", {{0, 100, 5}, {100, 40, -3}, {140, 60, 9}},
         {{0, 100, 5}, {100, 40, 0}, {140, 60, 9}}},
        {"merge never runs past the extent along", {{0, 150, 5}, {150, 100, 5}}, {{0, 200, 5}}},
    };
    for (const Case& c : cases) {
        NestedSkyline s = skylineOf(c.in);
        // Extent along 200 and across 50: levels are clamped into 0..50, zero-length segments
        // vanish, equal neighbours merge, and lengths past 200 are cut off.
        NormalizeSkyline(s, 200, 50);
        EXPECT_EQ(segmentsOf(s), c.out) << c.name;
    }
}

TEST(NestedSkyline, UpdateRaisesOverThePieceAndItsBladeGapOnly)
{
    NestedSkylines s;
    s.reset(1000, 500, 4);
    // A 100 x 50 piece at the origin with blade 5. Along x the skyline rises to 55 over 0..105,
    // and along y to 105 over 0..55. Both add the blade gap past the piece's far sides.
    UpdateNestedSkylines(s, 0, 0, 100, 50, 1000, 500, 5);
    EXPECT_EQ(segmentsOf(s.x), (Segments{{0, 105, 55}, {105, 895, 0}}));
    EXPECT_EQ(segmentsOf(s.y), (Segments{{0, 55, 105}, {55, 445, 0}}));

    // A piece standing free: split at its near edge (a neighbour must keep a
    // blade gap there) and beyond its far gap.
    UpdateNestedSkylines(s, 200, 0, 100, 30, 1000, 500, 5);
    EXPECT_EQ(segmentsOf(s.x), (Segments{{0, 105, 55}, {105, 95, 0}, {200, 105, 35}, {305, 695, 0}}));

    // Against the far edges no gap is kept.
    NestedSkylines edge;
    edge.reset(300, 200, 1);
    // A piece filling the sheet leaves levels of exactly 200 and 300, with no 5 added past the
    // edges.
    UpdateNestedSkylines(edge, 0, 0, 300, 200, 300, 200, 5);
    EXPECT_EQ(segmentsOf(edge.x), (Segments{{0, 300, 200}}));
    EXPECT_EQ(segmentsOf(edge.y), (Segments{{0, 200, 300}}));
}

TEST(NestedSearch, LowerYFirstThenLowerXAndTheFirstOrientationWinsATie)
{
    NestedPosition best;
    best.x = 1000;
    best.y = 1000;
    // Arguments are orientation, x, y. (0, 50, 10) beats (1000, 1000) on lower y and becomes best.
    // The same spot in orientation 1 loses the tie, and x 60 loses. x 40 wins, and (900, 5) wins
    // on lower y although its x is larger.
    EXPECT_TRUE(IsLowerLeftPosition(0, 50, 10, best));
    EXPECT_FALSE(IsLowerLeftPosition(1, 50, 10, best));
    EXPECT_FALSE(IsLowerLeftPosition(1, 60, 10, best));
    EXPECT_TRUE(IsLowerLeftPosition(1, 40, 10, best));
    EXPECT_TRUE(IsLowerLeftPosition(0, 900, 5, best));
    EXPECT_EQ(best.x, 900);
    EXPECT_EQ(best.y, 5);
    EXPECT_EQ(best.orientation, 0);
}

TEST(NestedDecoder, PlacesAlongTheSkylinesWithBladeGapsAndFarEdgesFlush)
{
    struct Case {
        const char* name;
        int32_t W, H, k;
        std::vector<part2d> items;
        std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> pieces; // x1, y1, x2, y2
    };
    const std::vector<Case> cases = {
        {"side by side with a blade gap", 1000, 500, 5, {item(400, 200), item(400, 200)},
         {{0, 0, 400, 200}, {405, 0, 805, 200}}},
        {"the last piece ends on the far edge", 1000, 500, 10, {item(500, 100), item(490, 100)},
         {{0, 0, 500, 100}, {510, 0, 1000, 100}}},
        {"a piece that does not fit beside goes below", 1000, 500, 10, {item(600, 100), item(500, 100)},
         {{0, 0, 600, 100}, {0, 110, 500, 210}}},
        {"a narrow piece stands beside a tall one", 1000, 1000, 0, {item(300, 800), item(200, 200), item(200, 200)},
         {{0, 0, 300, 800}, {300, 0, 500, 200}, {500, 0, 700, 200}}},
        {"a piece that fits nowhere stays out", 500, 500, 0, {item(400, 400), item(200, 200)},
         {{0, 0, 400, 400}}},
    };
    for (const Case& c : cases) {
        // The second piece starts at 400 + 5 = 405. 510 + 490 ends exactly on 1000, which is
        // allowed since no gap is kept at the far edge. 610 + 500 would pass 1000, so that piece
        // starts at y 110 = 100 + 10. On the 500 square sheet, a 200 piece finds no room past the
        // 400 piece either way.
        Decoded d(c.W, c.H, c.k, c.items);
        ASSERT_EQ(d.ind.pieceCount, static_cast<int32_t>(c.pieces.size())) << c.name;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            const sheet_piece& p = d.ind.pieces[i];
            EXPECT_EQ(std::make_tuple(p.x1, p.y1, p.x2, p.y2), c.pieces[i]) << c.name << " piece " << i;
        }
        EXPECT_EQ(checkNestedLayout(d.ind, d.rules()), "") << c.name;
    }
}

TEST(NestedDecoder, ReachCoveredAreaAndPlacementFlags)
{
    // Item 1 is 2000 wide on a 1000 wide sheet and stays out with placement -1, so piece 1 is item
    // 2. last_x 705 is 405 + 300, and last_y is the taller piece. The x skyline holds three
    // levels: 0..405, 405..710 and the rest.
    Decoded d(1000, 500, 5, {item(400, 200), item(2000, 10), item(300, 100)});
    EXPECT_EQ(d.ind.placement[0], 0);
    EXPECT_EQ(d.ind.placement[1], -1);
    EXPECT_EQ(d.ind.placement[2], 0);
    EXPECT_DOUBLE_EQ(d.ind.covered_area_by_parts_full, 400.0 * 200 + 300.0 * 100);
    EXPECT_EQ(d.ind.last_x, 705);
    EXPECT_EQ(d.ind.last_y, 200);
    EXPECT_EQ(d.ind.wasteCount, 0);
    EXPECT_EQ(d.ind.xSkylineSize, static_cast<int32_t>(3));
    EXPECT_EQ(d.ind.pieces[1].partIndex, 2);
}

TEST(NestedDecoder, OrientationsTriedOnlyForTurnableNonSquareItems)
{
    struct Case {
        const char* name;
        part2d item;
        uint8_t gene;
        bool placed;
        int32_t orientation; // the gene afterwards
        uint8_t rotated;
    };
    // A 300 x 1000 sheet: a 500 x 100 item only fits turned.
    const std::vector<Case> cases = {
        {"kept orientation, does not fit", item(500, 100, 0), 0, false, 0, 0},
        {"may turn, placed turned", item(500, 100, 1), 0, true, 1, 1},
        {"gene already turned", item(500, 100, 1), 1, true, 1, 1},
        {"tie: the gene's orientation wins", item(200, 100, 1), 0, true, 0, 0},
        {"tie with a turned gene", item(200, 100, 1), 1, true, 1, 1},
        {"square item in its gene's orientation", item(100, 100, 1), 0, true, 0, 0},
    };
    // On a 300 wide sheet a 500 x 100 item fits only as 100 x 500. A 200 x 100 item fits either
    // way at (0, 0), so the gene's orientation stays. The gene is written back to the orientation
    // used.
    for (const Case& c : cases) {
        Decoded d(300, 1000, 0, {c.item}, {}, {c.gene});
        EXPECT_EQ(d.ind.pieceCount == 1, c.placed) << c.name;
        EXPECT_EQ(d.ind.rotationGenes[0], c.orientation) << c.name;
        if (d.ind.pieceCount == 1) {
            EXPECT_EQ(d.ind.pieces[0].rotated, c.rotated) << c.name;
        }
    }

    // The turned flag of an item offered turned counts in the rotated flag.
    part2d offeredTurned = item(500, 100, 1);
    // An item offered already turned and placed turned reads rotated 0.
    offeredTurned.turned = 1;
    Decoded t(300, 1000, 0, {offeredTurned});
    ASSERT_EQ(t.ind.pieceCount, 1);
    EXPECT_EQ(t.ind.pieces[0].rotated, 0);
}

TEST(NestedDecoder, TheOtherOrientationWinsWhenItSitsLower)
{
    // Beside the 700 wide piece, 400 x 250 would end at 1100. Turned to 250 x 400 it fits at (700,
    // 0), lower than the y 300 it would get as given, so orientation 1 wins and is written to the
    // gene.
    Decoded d(1000, 1000, 0, {item(700, 300), item(400, 250, 1)});
    ASSERT_EQ(d.ind.pieceCount, 2);
    const sheet_piece& p = d.ind.pieces[1];
    EXPECT_EQ(std::make_tuple(p.x1, p.y1, p.width, p.height), std::make_tuple(700, 0, 250, 400));
    EXPECT_EQ(d.ind.rotationGenes[1], 1);
}

TEST(NestedDecoder, HolesAreAvoidedThroughTheirEdges)
{
    // The hole's right edge is the lowest place for the piece.
    Decoded beside(1000, 500, 0, {item(200, 200)}, {hole(0, 0, 100, 100)});
    ASSERT_EQ(beside.ind.pieceCount, 1);
    EXPECT_EQ(std::make_tuple(beside.ind.pieces[0].x1, beside.ind.pieces[0].y1), std::make_tuple(100, 0));

    // A hole across the top: the piece goes below it.
    Decoded below(1000, 500, 0, {item(200, 200)}, {hole(0, 0, 1000, 50)});
    ASSERT_EQ(below.ind.pieceCount, 1);
    EXPECT_EQ(std::make_tuple(below.ind.pieces[0].x1, below.ind.pieces[0].y1), std::make_tuple(0, 50));

    // Twelve items around an inner hole and a full-height hole at x 600..650 with blade 4; only
    // validity and a rough count are asserted.
    Decoded many(1000, 600, 4, times(12, item(150, 120, 1)), {hole(200, 100, 320, 260), hole(600, 0, 650, 600)});
    EXPECT_GT(many.ind.pieceCount, 6);
    EXPECT_EQ(checkNestedLayout(many.ind, many.rules()), "");
}

TEST(NestedDecoder, MixedItemsAlwaysGiveValidLayouts)
{
    std::vector<part2d> mixed = times(5, item(310, 170, 1)) + times(7, item(95, 240, 1)) +
                                times(4, item(500, 60)) + times(9, item(120, 120, 1)) + times(3, item(45, 400, 1));
    for (int32_t k : {0, 3, 12}) {
        // Each blade decodes the same mixed items. After wastes are built, wastes and pieces
        // together must not exceed the sheet area, allowing 0.01 for floating sums.
        Decoded d(1200, 800, k, mixed);
        EXPECT_GT(d.ind.pieceCount, 15) << "blade " << k;
        EXPECT_EQ(checkNestedLayout(d.ind, d.rules()), "") << "blade " << k;
        Cut2DXChromosomeNested& ind = d.ind;
        BuildNestedWastes(d.opt, ind, ind.itemCount, makeRegion(0, 0, 1200, 800));
        EXPECT_EQ(checkNestedLayout(ind, d.rules()), "") << "wastes, blade " << k;
        EXPECT_LE(ind.waste_surface + ind.covered_area_by_parts_full, 1200.0 * 800 + 0.01) << "blade " << k;
        EXPECT_GT(ind.waste_surface, 0.0);
    }
}

TEST(NestedWastes, PointsStrictlyInsideAGrownPiece)
{
    Decoded d(1000, 500, 10, {item(400, 200)});
    struct Case {
        int32_t x, y;
        bool inside;
    };
    for (const Case& c : std::vector<Case>{{0, 0, true}, {409, 209, true}, {410, 100, false}, {100, 210, false},
                                           {-9, -9, true}, {-10, 50, false}}) {
        // Pieces count as grown by the blade on every side, and only points strictly inside count.
        // For a 400 x 200 piece with blade 10, (409, 209) and (-9, -9) are inside, while (410,
        // 100), (100, 210) and (-10, 50) lie on the grown border.
        EXPECT_EQ(PointInsideAnyPiece(d.opt, d.ind, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(NestedWastes, OneWasteForAnEmptySheetAndBladeGapsBetweenWastes)
{
    Decoded empty(1000, 500, 10, {});
    // With no pieces, the single waste is the whole region and is also the largest.
    BuildNestedWastes(empty.opt, empty.ind, 0, makeRegion(0, 0, 1000, 500));
    ASSERT_EQ(empty.ind.wasteCount, 1);
    EXPECT_EQ(std::make_tuple(empty.ind.wastes[0].x1, empty.ind.wastes[0].y1, empty.ind.wastes[0].x2,
                              empty.ind.wastes[0].y2),
              std::make_tuple(0, 0, 1000, 500));
    EXPECT_DOUBLE_EQ(empty.ind.waste_surface, 500000.0);
    EXPECT_DOUBLE_EQ(empty.ind.surfmax1, 500000.0);

    Decoded one(1000, 500, 10, {item(400, 200)});
    // For a 400 x 200 piece with blade 10, the waste past its height starts at y 210 and the one
    // past its width at x 410. surfmax1 and surfmax2 are the largest and second-largest waste
    // areas.
    BuildNestedWastes(one.opt, one.ind, 1, makeRegion(0, 0, 1000, 500));
    ASSERT_EQ(one.ind.wasteCount, 2);
    const sheet_waste& below = one.ind.wastes[0];
    const sheet_waste& right = one.ind.wastes[1];
    // The lower-lying waste gives up the blade width where the two meet.
    EXPECT_EQ(std::make_tuple(below.x1, below.y1, below.x2, below.y2, below.width, below.height),
              std::make_tuple(0, 210, 400, 500, 400, 290));
    EXPECT_EQ(std::make_tuple(right.x1, right.y1, right.x2, right.y2), std::make_tuple(410, 0, 1000, 500));
    EXPECT_DOUBLE_EQ(one.ind.waste_surface, 400.0 * 290 + 590.0 * 500);
    EXPECT_DOUBLE_EQ(one.ind.surfmax1, 590.0 * 500);
    EXPECT_DOUBLE_EQ(one.ind.surfmax2, 400.0 * 290);
}

TEST(NestedWastes, CellsOneUnitWideNextToAPieceAreNotTakenForFree)
{
    // Grid lines at x = 10 and 11 beside a piece whose edge is x = 10: the
    // cell between them lies inside the piece although its integer centre
    // and its corners all lie on the piece's border.
    Decoded d(60, 60, 0, {});
    // Pieces are written by hand after room is reserved, with blade 0. The wastes must then cover
    // the rest exactly: 3600 less 40 x 30 and 11 x 20.
    d.ind.reservePieces(2);
    d.ind.pieces[0] = piece(10, 0, 50, 30);
    d.ind.pieces[1] = piece(0, 40, 11, 60);
    d.ind.pieceCount = 2;
    BuildNestedWastes(d.opt, d.ind, 2, makeRegion(0, 0, 60, 60));
    EXPECT_EQ(checkNestedLayout(d.ind, d.rules()), "");
    EXPECT_DOUBLE_EQ(d.ind.waste_surface, 3600.0 - 40.0 * 30 - 11.0 * 20);
}
