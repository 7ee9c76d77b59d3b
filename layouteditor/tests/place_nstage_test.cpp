/*
 * Tests placing in mode 2 on a sheet with a bottom trim of 10, where a placement first cuts away
 * strips toward the trims and then cuts the piece out of its strip. The cases check the exact cut
 * and waste tables and the output indices for a near-trim strip, a piece that fills the rest of
 * the strip, and a strip of zero height. Further cases cover WasteIsStrip, the same-size-in-strip
 * rule with its tolerance, the maximal cut length, the first direction, and a series of drops that
 * must leave the plan valid. In the cases that call CanPlacePiece, its answer must agree with the
 * placement that follows.
 */
#include "layouteditor/tests/editor_fixture.h"

#include <gtest/gtest.h>

using namespace layouteditor::test;

namespace {
PlanSetup bottomTrimmed()
{
    PlanSetup s;
    s.bottomTrim = 10;
    return s;
}

void loadNStage(TCut2DXManualArrange& e, const PlanSetup& s)
{
    load(e, s);
    // The mode is set after load, because load only fills the tables and the sizes.
    e.SetMode(2);
}

struct NStagePlacement {
    int32_t used = -9, waste1 = -9, waste2 = -9, cut1 = -9, cut2 = -9;
    bool ok = false;
};

NStagePlacement placeN(TCut2DXManualArrange& e, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    NStagePlacement p;
    e.PlacePartOnSheetNStages(x1, y1, x2, y2, 0, 3, p.used, p.waste1, p.waste2, p.cut1, p.cut2, p.ok);
    return p;
}

// The plan after the first worked case: one piece at the bottom left.
PlanSetup onePieceAtBottomLeft()
{
    PlanSetup s = bottomTrimmed();
    // The sheet's usable bottom is 500 - 10 = 490. The piece fills the strip 400..490 and its own
    // cuts leave a waste above and a waste to the right.
    s.pieces = {{0, 400, 300, 490}};
    s.wastes = {{0, 494, 1000, 500}, {0, 0, 1000, 396}, {304, 400, 1000, 490}};
    s.cuts = {{0, 490, 1000, 490, 4}, {0, 396, 1000, 396, 4}, {300, 400, 300, 490, 4}};
    return s;
}
} // namespace

TEST(PlaceNStage, NearTrimStripIsCutOffFirst)
{
    TCut2DXManualArrange e;
    loadNStage(e, bottomTrimmed());
    // Through the common entry: mode 2 hands the call over.
    const Placement p = place(e, 0, 400, 300, 490, 2);
    EXPECT_EQ(p.ok, 1);
    EXPECT_EQ(pieces(e), (std::vector<Rect>{{0, 400, 300, 490}}));
    EXPECT_EQ(cuts(e), (std::vector<Cut>{{0, 490, 1000, 490, 4}, {0, 396, 1000, 396, 4}, {300, 400, 300, 490, 4}}));
    EXPECT_EQ(wastes(e), (std::vector<Rect>{{0, 494, 1000, 500}, {0, 0, 1000, 396}, {304, 400, 1000, 490}}));
    // The outputs are the piece's index (0), the two wastes it made (1 and 2) and the two cuts (1
    // and 2), as they stand in the tables.
    EXPECT_EQ((std::vector<int32_t>{p.used, p.waste1, p.waste2, p.cut1, p.cut2}),
              (std::vector<int32_t>{0, 1, 2, 1, 2}));
    EXPECT_EQ(checkPlan(e), "");
    EXPECT_EQ(e.layout->covered_area_by_parts_full, 300.0 * 90);
}

TEST(PlaceNStage, FarTrimStripOnlyWhenThePieceFillsTheRest)
{
    {
        TCut2DXManualArrange e;
        loadNStage(e, bottomTrimmed());
        // The piece reaches both the sheet's top and the usable bottom at 490, so no cut is needed
        // above it. waste1 and cut1 are -1, and only the trim cut and the cut at x 200 are added.
        const NStagePlacement p = placeN(e, 0, 0, 200, 490);
        EXPECT_TRUE(p.ok);
        EXPECT_EQ(cuts(e), (std::vector<Cut>{{0, 490, 1000, 490, 4}, {200, 0, 200, 490, 4}}));
        EXPECT_EQ(wastes(e), (std::vector<Rect>{{0, 494, 1000, 500}, {204, 0, 1000, 490}}));
        EXPECT_EQ((std::vector<int32_t>{p.used, p.waste1, p.waste2, p.cut1, p.cut2}),
                  (std::vector<int32_t>{0, -1, 1, -1, 1}));
        EXPECT_EQ(checkPlan(e), "");
    }
    {
        TCut2DXManualArrange e;
        loadNStage(e, bottomTrimmed());
        // At 489 the horizontal cut sits on the piece's edge, so the waste below is 493..500, 7
        // tall instead of 6.
        const NStagePlacement p = placeN(e, 0, 0, 200, 489);
        EXPECT_TRUE(p.ok);
        // The bottom trim only enters the leftover rule as the far trim.
        EXPECT_EQ(cuts(e), (std::vector<Cut>{{0, 489, 1000, 489, 4}, {200, 0, 200, 489, 4}}));
        EXPECT_EQ(wastes(e), (std::vector<Rect>{{0, 493, 1000, 500}, {204, 0, 1000, 489}}));
        EXPECT_EQ(checkPlan(e), "");
    }
}

TEST(PlaceNStage, StripOfZeroHeightGetsItsCutButNoWaste)
{
    TCut2DXManualArrange e;
    PlanSetup s = bottomTrimmed();
    // With a kerf of 10, the cut at 490 covers 490..500, so no waste may start at 490 or below.
    s.cutWidth = 10;
    loadNStage(e, s);
    const NStagePlacement p = placeN(e, 0, 400, 300, 490);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(cuts(e).front(), (Cut{0, 490, 1000, 490, 10}));
    for (const Rect& w : wastes(e)) EXPECT_LT(w.y1, 490) << w;
    EXPECT_EQ(checkPlan(e), "");
}

TEST(PlaceNStage, WasteIsStrip)
{
    TCut2DXManualArrange none;
    // An editor without a layout answers false.
    EXPECT_FALSE(none.WasteIsStrip(sheet_waste{}));

    TCut2DXManualArrange e;
    load(e, bottomTrimmed());
    EXPECT_TRUE(e.WasteIsStrip(e.layout->wastes[0]));

    load(e, onePieceAtBottomLeft());
    EXPECT_TRUE(e.WasteIsStrip(e.layout->wastes[2]));
    // The lower boundary cut runs only across part of the sheet.
    e.layout->cuts[1].x1 = 304;
    EXPECT_FALSE(e.WasteIsStrip(e.layout->wastes[2]));

    // Strips along y: only vertical cuts close them.
    e.SetFirstDirection(1);
    sheet_waste w;
    w.x1 = 0;
    w.y1 = 0;
    w.x2 = 300;
    w.y2 = 200;
    // With the first direction set to 1, a waste 0..300 wide is not a strip. Widened to 0..1000 it
    // reaches both sides of the sheet, and it is.
    EXPECT_FALSE(e.WasteIsStrip(w));
    w.x2 = 1000;
    EXPECT_TRUE(e.WasteIsStrip(w));
}

TEST(PlaceNStage, SameSizeInStripRule)
{
    struct Case {
        Rect piece;
        int32_t ok;
    };
    const Case cases[] = {
        {{304, 400, 404, 485}, 1}, // 90 - 85 = 5 within the tolerance
        {{304, 400, 404, 480}, 0}, // 90 - 80 = 10
        {{0, 0, 100, 80}, 1},      // a strip's first waste takes any height
    };
    for (const Case& c : cases) {
        TCut2DXManualArrange e;
        // Each case reloads the plan with one piece, so the cases do not affect each other.
        loadNStage(e, onePieceAtBottomLeft());
        e.SetOnlyPiecesOfTheSameSizeInAStrip(1);
        e.SetSizeTolerance(5);
        int32_t ok = -1;
        e.CanPlacePiece(c.piece.x1, c.piece.y1, c.piece.x2, c.piece.y2, 0, ok);
        EXPECT_EQ(ok, c.ok) << c.piece;
        const NStagePlacement p = placeN(e, c.piece.x1, c.piece.y1, c.piece.x2, c.piece.y2);
        EXPECT_EQ(p.ok, c.ok == 1) << c.piece;
        EXPECT_EQ(checkPlan(e), "");
    }
}

TEST(PlaceNStage, MaximalCutLengthRefusesWithoutChange)
{
    TCut2DXManualArrange e;
    loadNStage(e, bottomTrimmed());
    // A limit of 800 on a sheet 1000 long refuses this placement. Every output is -1 and the
    // tables stay as they were, but on_change still fires once.
    e.SetMaximalCutLength(800);
    ChangeCounter counter;
    e.on_change = &ChangeCounter::onChange;
    e.on_change_data = &counter;
    int32_t ok = -1;
    e.CanPlacePiece(0, 0, 100, 100, 0, ok);
    EXPECT_EQ(ok, 0);
    const NStagePlacement p = placeN(e, 0, 0, 100, 100);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ((std::vector<int32_t>{p.used, p.waste1, p.waste2, p.cut1, p.cut2}),
              (std::vector<int32_t>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(wastes(e), (std::vector<Rect>{{0, 0, 1000, 500}}));
    EXPECT_EQ(e.layout->cutCount, 0);
    EXPECT_EQ(counter.calls, 1);
}

TEST(PlaceNStage, FirstDirectionsOneAndTwoCutAlongY)
{
    std::vector<Cut> results[2];
    for (int32_t fd : {1, 2}) {
        TCut2DXManualArrange e;
        PlanSetup s;
        // With a right trim of 10, both direction values first cut at x 990 over the full height,
        // leaving the trim strip 994..1000. The tests then expect the two cut tables to be
        // identical.
        s.rightTrim = 10;
        loadNStage(e, s);
        e.SetFirstDirection(fd);
        const NStagePlacement p = placeN(e, 700, 100, 900, 300);
        ASSERT_TRUE(p.ok);
        EXPECT_EQ(cuts(e).front(), (Cut{990, 0, 990, 500, 4})) << "the right strip goes first";
        EXPECT_EQ(wastes(e).front(), (Rect{994, 0, 1000, 500}));
        EXPECT_EQ(checkPlan(e), "");
        results[fd - 1] = cuts(e);
    }
    EXPECT_EQ(results[0], results[1]);
}

TEST(PlaceNStage, SeveralPlacementsKeepThePlanValid)
{
    PlanSetup s = bottomTrimmed();
    s.topTrim = 5;
    s.rightTrim = 7;
    TCut2DXManualArrange e;
    loadNStage(e, s);
    // Two of the drops have their y corners reversed, (0, 480)-(200, 380) and (500, 400)-(700,
    // 300). Each drop's CanPlacePiece answer must match whether placeN accepts it, and the plan
    // must pass checkPlan after every drop.
    const Rect drops[] = {{0, 0, 300, 120},   {400, 0, 600, 120},  {700, 50, 900, 170},
                          {0, 480, 200, 380}, {500, 400, 700, 300}, {0, 200, 100, 300}};
    int placed = 0;
    for (const Rect& d : drops) {
        int32_t ok = -1;
        e.CanPlacePiece(d.x1, d.y1, d.x2, d.y2, 0, ok);
        const NStagePlacement p = placeN(e, d.x1, d.y1, d.x2, d.y2);
        EXPECT_EQ(p.ok, ok == 1) << d;
        if (p.ok) ++placed;
        ASSERT_EQ(checkPlan(e), "") << d;
    }
    EXPECT_GE(placed, 3);
}
