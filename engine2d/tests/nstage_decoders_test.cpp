// The N-stage decoders: worked layouts of single-piece strips and blocks,
// stage limits, the height rule, closing cuts, edge strips, holes, and the
// validity of many random layouts.

#include "nstage_fixture.h"

#include "platform/random.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {
using namespace engine2d::test;

struct Rect {
    int32_t x1, y1, x2, y2;
    bool operator==(const Rect&) const = default;
};

std::vector<Rect> piecesOf(const TSheet& s)
{
    std::vector<Rect> r;
    for (int32_t i = 0; i < s.pieceCount; ++i) r.push_back({s.pieces[i].x1, s.pieces[i].y1, s.pieces[i].x2, s.pieces[i].y2});
    return r;
}

std::vector<Rect> wastesOf(const TSheet& s)
{
    std::vector<Rect> r;
    for (int32_t i = 0; i < s.wasteCount; ++i) r.push_back({s.wastes[i].x1, s.wastes[i].y1, s.wastes[i].x2, s.wastes[i].y2});
    return r;
}

void expectValid(NStagesBench& b, bool staged = true)
{
    EXPECT_EQ(checkSheetLayout(b.ind, b.rules()), "");
    EXPECT_EQ(checkPlacements(b.ind, b.items), "");
    if (staged) {
        EXPECT_EQ(checkStagedTree(b.ind, b.opt.firstDirection), "");
    }
}

// Four 300 x 200 and two 200 x 100 on 1000 x 600 without blade: the first
// strip takes a row of three, the fourth opens the next strip.
TEST(NStagesDecodeStrips, OneStageGivesEachStripOneRowAndClosesItsRest)
{
    NStagesBench b;
    b.sheet(1000, 600, 0, 1, 0);
    b.offer(join(times(4, item(300, 200)), times(2, item(200, 100))));
    b.decode(false);

    const std::vector<Rect> expected = {{0, 0, 300, 200},   {300, 0, 600, 200},   {600, 0, 900, 200},
                                        {0, 200, 300, 400}, {0, 400, 200, 500}, {200, 400, 400, 500}};
    EXPECT_EQ(piecesOf(b.ind), expected);
    // The rests of the strips (900.., 300.., 400..) take nothing although the
    // small pieces would fit them.
    EXPECT_EQ(wastesOf(b.ind), (std::vector<Rect>{{0, 500, 1000, 600}, {900, 0, 1000, 200}, {300, 200, 1000, 400},
                                                  {400, 400, 1000, 500}}));
    for (int32_t i = 0; i < b.ind.wasteCount; ++i) EXPECT_EQ(b.ind.wastes[i].level, 0);
    EXPECT_DOUBLE_EQ(b.ind.covered_area_by_parts_full, 4 * 60000.0 + 2 * 20000.0);
    EXPECT_DOUBLE_EQ(b.ind.waste_surface, 600000.0 - 280000.0);
    EXPECT_DOUBLE_EQ(b.ind.surfmax1, 140000.0);
    EXPECT_DOUBLE_EQ(b.ind.surfmax2, 100000.0);
    EXPECT_DOUBLE_EQ(b.ind.surfmax3, 60000.0);
    EXPECT_EQ(b.ind.last_x, 0);
    EXPECT_EQ(b.ind.last_y, 0);
    expectValid(b);
}

// With two stages the rest of a strip takes single pieces, but the part below
// a single piece (level 1) takes nothing.
TEST(NStagesDecodeStrips, TwoStagesFillTheStripRestButNeverBelowASinglePiece)
{
    NStagesBench b;
    b.sheet(1000, 600, 0, 2, 0);
    b.offer(join(times(4, item(300, 200)), times(2, item(200, 100))));
    b.decode(false);

    const std::vector<Rect> expected = {{0, 0, 300, 200},   {300, 0, 600, 200},   {600, 0, 900, 200},
                                        {0, 200, 300, 400}, {300, 200, 500, 300}, {500, 200, 700, 300}};
    EXPECT_EQ(piecesOf(b.ind), expected);
    // The part below the first small piece stays empty with level 1.
    bool belowFirst = false;
    for (int32_t i = 0; i < b.ind.wasteCount; ++i) {
        const sheet_waste& w = b.ind.wastes[i];
        if (w.x1 == 300 && w.y1 == 300 && w.x2 == 500 && w.y2 == 400) {
            belowFirst = true;
            EXPECT_EQ(w.level, 1);
            EXPECT_EQ(w.closed, 1);
        }
    }
    EXPECT_TRUE(belowFirst);
    expectValid(b);
}

// The same layouts with the first direction 1 on the transposed sheet are the
// mirror image across the diagonal, cut for cut.
TEST(NStagesDecodeStrips, FirstDirectionOneIsTheTransposedLayout)
{
    for (int32_t stages : {1, 2, 3}) {
        for (int32_t blade : {0, 7}) {
            const std::vector<part2d> base = join(join(times(4, item(300, 200)), times(3, item(200, 100))),
                                                    times(5, item(90, 140)));
            std::vector<part2d> transposed;
            for (const part2d& p : base) transposed.push_back(item(p.height, p.width));
            NStagesBench a;
            a.sheet(1000, 600, blade, stages, 0);
            a.offer(base);
            a.decode(false);
            NStagesBench t;
            t.sheet(600, 1000, blade, stages, 1);
            t.offer(transposed);
            t.decode(false);

            SCOPED_TRACE(testing::Message() << "stages " << stages << " blade " << blade);
            ASSERT_EQ(a.ind.pieceCount, t.ind.pieceCount);
            for (int32_t i = 0; i < a.ind.pieceCount; ++i) {
                const sheet_piece& p = a.ind.pieces[i];
                const sheet_piece& q = t.ind.pieces[i];
                EXPECT_EQ(std::tie(p.x1, p.y1, p.x2, p.y2, p.partIndex), std::tie(q.y1, q.x1, q.y2, q.x2, q.partIndex));
            }
            ASSERT_EQ(a.ind.cutCount, t.ind.cutCount);
            for (int32_t i = 0; i < a.ind.cutCount; ++i) {
                const sheet_cut& c = a.ind.cuts[i];
                const sheet_cut& d = t.ind.cuts[i];
                EXPECT_EQ(std::tie(c.x1, c.y1, c.x2, c.y2, c.thickness, c.level),
                          std::tie(d.y1, d.x1, d.y2, d.x2, d.thickness, d.level));
            }
            ASSERT_EQ(a.ind.wasteCount, t.ind.wasteCount);
            for (int32_t i = 0; i < a.ind.wasteCount; ++i) {
                const sheet_waste& v = a.ind.wastes[i];
                const sheet_waste& w = t.ind.wastes[i];
                EXPECT_EQ(std::tie(v.x1, v.y1, v.x2, v.y2, v.level, v.closed),
                          std::tie(w.y1, w.x1, w.y2, w.x2, w.level, w.closed));
            }
            expectValid(a);
            expectValid(t);
        }
    }
}

// One stage with blocks: each band holds one block of a single row; the rest
// of the band is level 1 and takes nothing more, the next band starts below.
TEST(NStagesDecodeBlocks, OneStagePutsASingleRowInEachBand)
{
    NStagesBench b;
    b.sheet(1000, 600, 0, 1, 0);
    b.offer(join(times(4, item(300, 200)), times(2, item(200, 100))));
    b.decode(true);

    const std::vector<Rect> expected = {{0, 0, 300, 200},   {300, 0, 600, 200},   {600, 0, 900, 200},
                                        {0, 200, 300, 400}, {0, 400, 200, 500}, {200, 400, 400, 500}};
    EXPECT_EQ(piecesOf(b.ind), expected);
    for (int32_t i = 0; i < b.ind.wasteCount; ++i) {
        const sheet_waste& w = b.ind.wastes[i];
        // Band rests are one stage deeper; the band below each block stays at
        // the sheet's stage.
        EXPECT_EQ(w.level, w.x1 == 0 ? 0 : 1) << i;
    }
    EXPECT_EQ(b.ind.last_x, 1000);
    EXPECT_EQ(b.ind.last_y, 500);
    expectValid(b);
}

// Two stages with blocks: the first band may hold several rows; the one-column
// block as wide as the sheet has separators of the sheet's own stage.
TEST(NStagesDecodeBlocks, OneColumnAsWideAsTheWasteHasSeparatorsOfItsStage)
{
    NStagesBench b;
    b.sheet(300, 1000, 5, 2, 0);
    b.offer(times(3, item(300, 200)));
    b.decode(true);

    ASSERT_EQ(b.ind.pieceCount, 3);
    EXPECT_EQ(piecesOf(b.ind), (std::vector<Rect>{{0, 0, 300, 200}, {0, 205, 300, 405}, {0, 410, 300, 610}}));
    int32_t separators = 0;
    for (int32_t i = 0; i < b.ind.cutCount; ++i) {
        const sheet_cut& c = b.ind.cuts[i];
        if (c.y1 == c.y2 && (c.y1 == 200 || c.y1 == 405)) {
            ++separators;
            EXPECT_EQ(c.level, 0);
            EXPECT_EQ(c.x1, 0);
            EXPECT_EQ(c.x2, 300);
        }
    }
    EXPECT_EQ(separators, 2);
    expectValid(b);
}

// In its last stage a block is a single row (or column) and, with the
// same-height option, needs the piece's height (width in a column) within the
// tolerance of the waste's. Two stages on 1000 x 300: a row of two 300 x 200
// leaves the band rest 400 x 200 (level 1, columns) and the band below
// 1000 x 100 (level 0, rows), both in their last stage.
TEST(NStagesDecodeBlocks, LastStageTakesOneRowOrColumnAndTheHeightRule)
{
    enum Where { Beside, Below, Nowhere };
    struct Case {
        int32_t onlySameHeight;
        int32_t tolerance;
        int32_t smallHeight;
        Where where;
    };
    const Case cases[] = {{0, 0, 100, Beside},  {1, 0, 100, Below},     {1, 300, 100, Beside},
                          {1, 299, 100, Below}, {1, 0, 150, Nowhere},   {1, 300, 150, Beside}};
    for (const Case& c : cases) {
        NStagesBench b;
        b.sheet(1000, 300, 0, 2, 0);
        b.opt.SetOnlySameHeight(c.onlySameHeight);
        b.opt.SetHeightTolerance(c.tolerance);
        b.offer(join(times(2, item(300, 200)), times(2, item(100, c.smallHeight))));
        b.decode(true);
        SCOPED_TRACE(testing::Message() << c.onlySameHeight << " " << c.tolerance << " " << c.smallHeight);
        ASSERT_GE(b.ind.pieceCount, 2);
        EXPECT_EQ(piecesOf(b.ind)[1], (Rect{300, 0, 600, 200}));
        if (c.where == Nowhere) {
            EXPECT_EQ(b.ind.pieceCount, 2);
            continue;
        }
        ASSERT_EQ(b.ind.pieceCount, 4);
        const Rect s = piecesOf(b.ind)[2];
        const Rect t = piecesOf(b.ind)[3];
        if (c.where == Beside) {
            // A single column in the band rest; two 150 high do not fit one
            // column, the second goes into the next column.
            EXPECT_EQ(s, (Rect{600, 0, 700, c.smallHeight}));
            EXPECT_EQ(t, c.smallHeight == 100 ? (Rect{600, 100, 700, 200}) : (Rect{700, 0, 800, 150}));
        } else {
            // A single row in the band below.
            EXPECT_EQ(s, (Rect{0, 200, 100, 300}));
            EXPECT_EQ(t, (Rect{100, 200, 200, 300}));
        }
        expectValid(b);
    }
}

// A block or row that ends at the far edge gets no closing cut there; one
// that ends less than a blade width before it gets a thinner one.
TEST(NStagesDecode, ClosingCutsThinOrVanishAtTheFarEdge)
{
    struct Case {
        bool blocks;
        int32_t pieceHeight;
        int32_t expectedThickness; // -1: no cut at the row's lower edge
    };
    const Case cases[] = {{true, 600, -1}, {true, 595, 5}, {true, 589, 10}, {false, 600, -1}, {false, 595, 5},
                          {false, 589, 10}};
    for (const Case& c : cases) {
        NStagesBench b;
        b.sheet(1000, 600, 10, 2, 0);
        b.offer(times(2, item(495, c.pieceHeight)));
        b.decode(c.blocks);
        SCOPED_TRACE(testing::Message() << c.blocks << " " << c.pieceHeight);
        ASSERT_EQ(b.ind.pieceCount, 2);
        int32_t found = -1;
        for (int32_t i = 0; i < b.ind.cutCount; ++i) {
            const sheet_cut& cut = b.ind.cuts[i];
            if (cut.y1 == cut.y2 && cut.y1 == c.pieceHeight) found = cut.thickness;
            // The two pieces fill the width exactly (495 + 10 + 495): nothing
            // closes off the rest beside them.
            EXPECT_FALSE(cut.x1 == cut.x2 && cut.x1 == 1000);
        }
        EXPECT_EQ(found, c.expectedThickness);
        // The rest beside the pieces has a negative width: it adds no area.
        EXPECT_DOUBLE_EQ(b.ind.waste_surface, c.pieceHeight == 589 ? 1000.0 : 0.0);
        expectValid(b);
    }
}

// All four trims: a placement in the sheet's corner makes an x strip and a y
// strip whose cuts carry fixed levels.
TEST(NStagesDecode, CornerPlacementMakesEdgeStripsWithFixedLevels)
{
    struct Case {
        bool blocks;
        int32_t direction;
        int32_t xLevel;
        int32_t yLevel;
    };
    const Case cases[] = {{false, 0, 1, 2}, {false, 1, 2, 3}, {true, 0, 1, 2}, {true, 1, 2, 1}};
    for (const Case& c : cases) {
        NStagesBench b;
        b.sheet(1000, 600, 5, 2, c.direction);
        b.trims(10, 20, 10, 20);
        b.offer({item(300, 200)});
        b.decode(c.blocks);
        SCOPED_TRACE(testing::Message() << c.blocks << " " << c.direction);
        ASSERT_EQ(b.ind.pieceCount, 1);
        EXPECT_EQ(b.ind.pieces[0].x1, 20);
        EXPECT_EQ(b.ind.pieces[0].y1, 10);
        int32_t xStrip = -1;
        int32_t yStrip = -1;
        for (int32_t i = 0; i < b.ind.cutCount; ++i) {
            const sheet_cut& cut = b.ind.cuts[i];
            if (cut.x1 == cut.x2 && cut.x1 == 15) xStrip = i;
            if (cut.y1 == cut.y2 && cut.y1 == 5) yStrip = i;
        }
        ASSERT_GE(xStrip, 0);
        ASSERT_GE(yStrip, 0);
        EXPECT_LT(xStrip, yStrip);
        EXPECT_EQ(b.ind.cuts[xStrip].level, c.xLevel);
        EXPECT_EQ(b.ind.cuts[yStrip].level, c.yLevel);
        EXPECT_EQ(b.ind.cuts[xStrip].thickness, 5);
        EXPECT_EQ(b.ind.cuts[yStrip].y1, 5);
        // The strips are free rectangles beside and above the piece.
        bool xWaste = false;
        bool yWaste = false;
        for (const Rect& w : wastesOf(b.ind)) {
            xWaste = xWaste || (w.x1 == 0 && w.x2 == 15 && w.y2 >= 210);
            yWaste = yWaste || (w.y1 == 0 && w.y2 == 5 && w.x2 >= 320);
        }
        EXPECT_TRUE(xWaste);
        EXPECT_TRUE(yWaste);
        expectValid(b, false);
    }
}

// A piece that the fit test would let reach into the right trim (it fits to
// within less than a blade width) leaves no whole column: nothing is tried.
TEST(NStagesDecode, NoBlockWhenTheFarTrimLeavesNoWholePiece)
{
    for (bool blocks : {false, true}) {
        NStagesBench b;
        b.sheet(1000, 600, 5, 2, 0);
        b.trims(10, 10, 10, 10);
        b.offer({item(989, 100)});
        ASSERT_TRUE(b.opt.FitsAt(b.items[0], makeRegion(0, 0, 1000, 600), false, 10, 10, true, nullptr, 0));
        b.decode(blocks);
        EXPECT_EQ(b.ind.pieceCount, 0);
        EXPECT_EQ(b.ind.placement[0], -1);
        EXPECT_EQ(b.ind.wasteCount, 1);
    }
}

// Items that may turn: the decoder turns a run when only the turned block
// fits, flips their genes and reports them rotated.
TEST(NStagesDecode, TurnsARunThatFitsOnlyTurned)
{
    for (bool blocks : {false, true}) {
        NStagesBench b;
        b.sheet(1300, 300, 5, 2, 0);
        b.offer(times(3, item(250, 400, 1)));
        b.decode(blocks);
        SCOPED_TRACE(blocks);
        ASSERT_EQ(b.ind.pieceCount, 3);
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(b.ind.rotationGenes[i], 1);
            EXPECT_EQ(b.ind.pieces[i].width, 400);
            EXPECT_EQ(b.ind.pieces[i].height, 250);
            EXPECT_EQ(b.ind.pieces[i].rotated, 1);
        }
        expectValid(b);
    }
    // Items that must keep their orientation stay out.
    NStagesBench fixed;
    fixed.sheet(1300, 300, 5, 2, 0);
    fixed.offer(times(3, item(250, 400, 0)));
    fixed.decode(true);
    EXPECT_EQ(fixed.ind.pieceCount, 0);
}

// The maximal cut length: a strip whose cut across would be too long is not
// used.
TEST(NStagesDecode, CutLengthLimitKeepsStripsShort)
{
    for (bool blocks : {false, true}) {
        NStagesBench b;
        b.sheet(1000, 600, 0, 2, 0);
        b.opt.SetMaximalCutLength(900);
        b.offer({item(300, 200)});
        b.decode(blocks);
        EXPECT_EQ(b.ind.pieceCount, 0) << blocks;
        b.opt.SetMaximalCutLength(1000);
        b.decode(blocks);
        EXPECT_EQ(b.ind.pieceCount, 1) << blocks;
        // No length given: the longer sheet side and a blade width.
        b.opt.maximalCutLength = 0;
        b.decode(blocks);
        EXPECT_EQ(b.ind.pieceCount, 1) << blocks;
    }
}

// Pieces keep clear of a hole; its edges are candidate positions.
TEST(NStagesDecode, PiecesAvoidHoles)
{
    for (bool blocks : {false, true}) {
        for (int32_t direction : {0, 1}) {
            NStagesBench b;
            b.sheet(1000, 600, 4, 3, direction);
            b.opt.SetHoleCount(1);
            b.opt.SetHole(0, 0, 0, 120, 150, 0);
            b.offer(join(times(6, item(200, 140)), times(4, item(100, 100))));
            b.decode(blocks);
            SCOPED_TRACE(testing::Message() << blocks << " " << direction);
            EXPECT_GT(b.ind.pieceCount, 0);
            expectValid(b, false);
        }
    }
}

// The hole edge x = 10 is a candidate, but the minimal break moves the block
// to x = 25, where it would cover the second hole: the block must fit where
// it really goes.
TEST(NStagesDecode, ABlockMovedInByTheMinimalBreakStillMissesTheHoles)
{
    for (bool blocks : {false, true}) {
        NStagesBench b;
        b.sheet(1000, 120, 5, 2, 0);
        b.opt.SetMinimalLengthBreakage(20);
        b.opt.SetHoleCount(2);
        b.opt.SetHole(0, 0, 0, 10, 50, 0);
        b.opt.SetHole(1, 112, 0, 120, 120, 0);
        b.offer({item(100, 100)});
        b.decode(blocks);
        ASSERT_EQ(b.ind.pieceCount, 1) << blocks;
        EXPECT_EQ(b.ind.pieces[0].x1, 120) << blocks;
        expectValid(b, false);
    }
}

TEST(NStagesDecode, JudgePrefersTheSmallerWasteThenTheLeftovers)
{
    TCutSingleSheet2D opt;
    opt.SetBladeWidth(0);
    opt.minimalUsefulSize = 50;
    sheet_waste big = waste(0, 0, 1000, 600);
    sheet_waste small = waste(0, 0, 500, 400);
    sheet_waste sameArea = waste(0, 0, 400, 500);

    NStagesChoice choice;
    EXPECT_TRUE(AcceptNStagesPlacement(opt, big, 300, 200, 0, 1, 2, choice));
    EXPECT_TRUE(choice.made);
    EXPECT_EQ(choice.waste, 0);
    EXPECT_EQ(choice.rows, 1);
    EXPECT_EQ(choice.columns, 2);
    EXPECT_EQ(choice.leftoverSmall, 400);
    EXPECT_EQ(choice.leftoverLarge, 700);
    EXPECT_DOUBLE_EQ(choice.wasteArea, 600000.0);
    // A larger waste never replaces a smaller one.
    EXPECT_TRUE(AcceptNStagesPlacement(opt, small, 300, 200, 1, 1, 1, choice));
    EXPECT_FALSE(AcceptNStagesPlacement(opt, big, 300, 200, 2, 1, 1, choice));
    EXPECT_EQ(choice.waste, 1);
    // Equal areas: leftovers (100, 300) against (200, 200): both are useful,
    // the smaller small leftover wins.
    EXPECT_TRUE(AcceptNStagesPlacement(opt, sameArea, 300, 200, 3, 1, 1, choice));
    EXPECT_EQ(choice.leftoverSmall, 100);
    // A full tie keeps the earlier try.
    EXPECT_FALSE(AcceptNStagesPlacement(opt, sameArea, 300, 200, 4, 1, 1, choice));
    EXPECT_EQ(choice.waste, 3);

    // Fewer leftovers below the useful size beat a smaller leftover: (10, 300)
    // has one, (200, 200) none.
    NStagesChoice other;
    EXPECT_TRUE(AcceptNStagesPlacement(opt, sameArea, 390, 200, 0, 1, 1, other));
    EXPECT_TRUE(AcceptNStagesPlacement(opt, small, 300, 200, 1, 1, 1, other));
    EXPECT_EQ(other.waste, 1);
    EXPECT_FALSE(AcceptNStagesPlacement(opt, sameArea, 390, 200, 2, 1, 1, other));
}

// Random offers, sheets, blades, trims, stages and genes: every layout keeps
// the cutting rules, and without edge strips its cuts form a staged tree.
TEST(NStagesDecode, RandomLayoutsAreValid)
{
    platform::engineSrand(20240611);
    auto draw = [](int32_t lo, int32_t hi) { return lo + platform::engineRand() % (hi - lo + 1); };
    for (int32_t round = 0; round < 300; ++round) {
        NStagesBench b;
        const int32_t W = draw(300, 2500);
        const int32_t H = draw(300, 2500);
        const int32_t blade = draw(0, 1) ? draw(1, 8) : 0;
        const int32_t stages = draw(1, 5);
        const int32_t direction = draw(0, 1);
        b.sheet(W, H, blade, stages, direction);
        const bool trimmed = draw(0, 3) == 0;
        if (trimmed) b.trims(draw(0, 20), draw(0, 20), draw(0, 20), draw(0, 20));
        const bool breaks = draw(0, 3) == 0;
        if (breaks) {
            b.opt.SetMinimalLengthBreakage(draw(0, 30));
            b.opt.SetMinimalWidthBreakage(draw(0, 30));
        }
        const bool holed = draw(0, 4) == 0;
        if (holed) {
            b.opt.SetHoleCount(2);
            for (int32_t h = 0; h < 2; ++h) {
                const int32_t x = draw(0, W - 60);
                const int32_t y = draw(0, H - 60);
                b.opt.SetHole(h, x, y, x + draw(10, 60), y + draw(10, 60), 0);
            }
        }
        if (draw(0, 3) == 0) b.opt.SetMaximalCutLength(draw(W / 2, W + H));
        b.opt.SetOnlySameHeight(draw(0, 1));
        b.opt.SetHeightTolerance(draw(0, 30));
        b.opt.minimalUsefulSize = draw(0, 100);
        std::vector<part2d> items;
        const int32_t kinds = draw(1, 5);
        for (int32_t kind = 0; kind < kinds; ++kind) {
            const part2d p = item(draw(20, W / 2 + 50), draw(20, H / 2 + 50), static_cast<uint8_t>(draw(0, 1)),
                                    draw(0, 1));
            items = join(items, times(draw(1, 8), p));
        }
        // The decoders expect equal priorities together.
        std::stable_sort(items.begin(), items.end(), [](const part2d& a, const part2d& c) { return a.value < c.value; });
        b.offer(items);
        const int32_t n = static_cast<int32_t>(items.size());
        for (int32_t i = 0; i < n; ++i)
            b.ind.rotationGenes[i] = items[static_cast<size_t>(i)].rotation == 1 ? static_cast<uint8_t>(draw(0, 1)) : 0;
        for (int32_t i = n - 1; i > 0; --i) std::swap(b.ind.order[i], b.ind.order[draw(0, i)]);
        const bool blocks = draw(0, 1) == 1;
        b.decode(blocks);
        SCOPED_TRACE(testing::Message() << "round " << round << " blocks " << blocks << " W " << W << " H " << H
                                        << " k " << blade << " S " << stages << " D " << direction);
        EXPECT_EQ(checkSheetLayout(b.ind, b.rules()), "");
        EXPECT_EQ(checkPlacements(b.ind, b.items), "");
        if (!trimmed && !breaks && !holed) {
            EXPECT_EQ(checkStagedTree(b.ind, direction), "");
        }
        if (HasFailure()) break;
    }
}

} // namespace
