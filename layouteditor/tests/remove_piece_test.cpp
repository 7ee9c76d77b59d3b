/*
 * Tests taking things off the sheet: first the geometric checks CutBordersPiece, WasteWithinCut
 * and CutEndsOnCut, then RemovePiece, RemoveLooseCuts, CanDeleteCut and DeleteCut on loaded plans.
 * After each change the freed area must merge with the wastes across cuts that nothing else still
 * needs, and the remaining pieces are renumbered. The tests also expect on_change to fire once per
 * call when a layout exists, and checkPlan to stay empty.
 */
#include "layouteditor/tests/editor_fixture.h"

#include <gtest/gtest.h>

using namespace layouteditor::test;

TEST(RemovalRules, BordersWithinAndEndsOn)
{
    TCut2DXManualArrange e;
    e.SetCutWidth(4);
    const sheet_cut h{0, 200, 1000, 200, 4};
    const sheet_cut v{300, 204, 300, 500, 4};
    sheet_piece below;
    below.x1 = 0;
    below.y1 = 204;
    below.x2 = 300;
    below.y2 = 500;
    sheet_piece above;
    above.x1 = 100;
    above.y1 = 0;
    above.x2 = 200;
    above.y2 = 200;
    // Codes by side: 0 is a piece below a horizontal cut (starting at 200 + 4), 2 a piece above it
    // (ending at 200), 1 a piece left of a vertical cut (ending at 300), 3 a piece right of it
    // (starting at 304), and -1 no border.
    EXPECT_EQ(TCut2DXManualArrange::CutBordersPiece(h, below), 0);
    EXPECT_EQ(TCut2DXManualArrange::CutBordersPiece(h, above), 2);
    EXPECT_EQ(TCut2DXManualArrange::CutBordersPiece(v, below), 1);
    sheet_piece right = below;
    right.x1 = 304;
    right.x2 = 400;
    EXPECT_EQ(TCut2DXManualArrange::CutBordersPiece(v, right), 3);
    // Touching only at an end point is no border.
    sheet_piece corner = right;
    corner.y1 = 500;
    corner.y2 = 600;
    EXPECT_EQ(TCut2DXManualArrange::CutBordersPiece(v, corner), -1);

    sheet_waste w;
    w.x1 = 0;
    w.x2 = 1000;
    w.y1 = 204;
    w.y2 = 300;
    // The waste's x span 0..1000 lies inside the cut's span; one unit past it does not.
    EXPECT_TRUE(TCut2DXManualArrange::WasteWithinCut(h, w));
    w.x2 = 1001;
    EXPECT_FALSE(TCut2DXManualArrange::WasteWithinCut(h, w));

    // v starts at y 204, h's y 200 plus its thickness, so it ends on h; h does not end on v, and
    // no cut ends on itself.
    EXPECT_TRUE(e.CutEndsOnCut(v, h));
    EXPECT_FALSE(e.CutEndsOnCut(h, v));
    EXPECT_FALSE(e.CutEndsOnCut(h, h));
    const sheet_cut hRight{304, 300, 1000, 300, 4};
    // hRight starts at x 304, which is 300 + 4, with y 300 inside v's 204..500.
    EXPECT_TRUE(e.CutEndsOnCut(hRight, v));
    // Beyond the other cut's span (by more than a thickness) is not ending on it.
    const sheet_cut hLow{304, 510, 1000, 510, 4};
    EXPECT_FALSE(e.CutEndsOnCut(hLow, v));
}

TEST(RemovePiece, NeighbourKeepsTheCutBetweenThem)
{
    PlanSetup s;
    s.pieces = {{0, 0, 300, 500}, {304, 0, 604, 500}};
    s.wastes = {{608, 0, 1000, 500}};
    s.cuts = {{300, 0, 300, 500, 4}, {604, 0, 604, 500, 4}};
    TCut2DXManualArrange e;
    load(e, s);
    ChangeCounter counter;
    e.on_change = &ChangeCounter::onChange;
    e.on_change_data = &counter;
    // Piece 1 borders the cut at 300, so the cut stays; the freed area is appended as a new waste
    // and the remaining piece is renumbered to 0.
    e.RemovePiece(0);
    EXPECT_EQ(pieces(e), (std::vector<Rect>{{304, 0, 604, 500}}));
    EXPECT_EQ(e.layout->pieces[0].partIndex, 0);
    EXPECT_EQ(e.layout->pieces[0].userData, 101);
    EXPECT_EQ(wastes(e), (std::vector<Rect>{{608, 0, 1000, 500}, {0, 0, 300, 500}}));
    EXPECT_EQ(cuts(e), s.cuts);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(checkPlan(e), "");
}

TEST(RemovePiece, LonePieceMergesWithTheWasteAcrossItsCut)
{
    TCut2DXManualArrange e;
    load(e, PlanSetup{});
    ASSERT_EQ(place(e, 0, 0, 300, 500).ok, 1);
    ASSERT_EQ(cuts(e), (std::vector<Cut>{{300, 0, 300, 500, 4}}));
    e.RemovePiece(0);
    // With nothing left beside it, the cut at 300 goes and both sides merge into one 1000 x 500
    // waste; the emptied arrays are null.
    EXPECT_EQ(wastes(e), (std::vector<Rect>{{0, 0, 1000, 500}}));
    EXPECT_EQ(e.layout->cutCount, 0);
    EXPECT_EQ(e.layout->cuts, nullptr);
    EXPECT_EQ(e.layout->pieces, nullptr);
    EXPECT_EQ(e.layout->covered_area_by_parts_full, 0.0);
}

TEST(RemovePiece, PieceFillingTheSheetLeavesOneWaste)
{
    PlanSetup s;
    s.pieces = {{0, 0, 1000, 500}};
    s.wastes = {};
    TCut2DXManualArrange e;
    load(e, s);
    // No cuts exist, so the piece's own area becomes the whole sheet's waste.
    e.RemovePiece(0);
    EXPECT_EQ(e.layout->pieceCount, 0);
    EXPECT_EQ(wastes(e), (std::vector<Rect>{{0, 0, 1000, 500}}));
    EXPECT_EQ(e.layout->cutCount, 0);
}

TEST(RemovePiece, IndexOutsideStillCleansAndReports)
{
    PlanSetup s;
    s.wastes = {{0, 0, 1000, 200}, {0, 204, 1000, 500}};
    s.cuts = {{0, 200, 1000, 200, 4}};
    TCut2DXManualArrange e;
    load(e, s);
    ChangeCounter counter;
    e.on_change = &ChangeCounter::onChange;
    e.on_change_data = &counter;
    // Index 3 names no piece, yet the loose cut between the two wastes still goes and the change
    // is reported.
    e.RemovePiece(3);
    EXPECT_EQ(wastes(e), (std::vector<Rect>{{0, 0, 1000, 500}}));
    EXPECT_EQ(counter.calls, 1);

    TCut2DXManualArrange empty;
    empty.on_change = &ChangeCounter::onChange;
    empty.on_change_data = &counter;
    // With no layout these calls do nothing: ok keeps its value and the counter stays at 1.
    empty.RemovePiece(0);
    empty.DeleteCut(0);
    bool ok = true;
    empty.CanDeleteCut(0, ok);
    EXPECT_TRUE(ok) << "left as it was without a layout";
    EXPECT_EQ(counter.calls, 1);
}

TEST(RemoveLooseCuts, CutEndingOnAnotherGoesFirst)
{
    PlanSetup s;
    s.wastes = {{0, 0, 1000, 200}, {0, 204, 300, 500}, {304, 204, 1000, 500}};
    s.cuts = {{0, 200, 1000, 200, 4}, {300, 204, 300, 500, 4}};
    TCut2DXManualArrange e;
    load(e, s);
    bool ok = true;
    // Cut 0 cannot go while the vertical cut ends on it; index 2 is outside the list and is also
    // refused.
    e.CanDeleteCut(0, ok);
    EXPECT_FALSE(ok) << "the vertical cut ends on it";
    e.CanDeleteCut(1, ok);
    EXPECT_TRUE(ok);
    e.CanDeleteCut(2, ok);
    EXPECT_FALSE(ok);
    // The vertical cut goes first, which frees the horizontal one, so all three wastes merge.
    e.RemoveLooseCuts();
    EXPECT_EQ(wastes(e), (std::vector<Rect>{{0, 0, 1000, 500}}));
    EXPECT_EQ(e.layout->cutCount, 0);
}

TEST(DeleteCut, CutAtAPieceStaysButLooseCutsGo)
{
    PlanSetup s;
    s.pieces = {{0, 0, 300, 500}};
    s.wastes = {{304, 0, 1000, 250}, {304, 254, 1000, 500}};
    s.cuts = {{300, 0, 300, 500, 4}, {304, 250, 1000, 250, 4}};
    TCut2DXManualArrange e;
    load(e, s);
    ChangeCounter counter;
    e.on_change = &ChangeCounter::onChange;
    e.on_change_data = &counter;
    // Cut 0 borders the piece and stays; the call still clears the loose cut at y 250 and merges
    // the two wastes on the right.
    e.DeleteCut(0);
    EXPECT_EQ(cuts(e), (std::vector<Cut>{{300, 0, 300, 500, 4}}));
    EXPECT_EQ(wastes(e), (std::vector<Rect>{{304, 0, 1000, 500}}));
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(checkPlan(e), "");

    TCut2DXManualArrange none;
    load(none, PlanSetup{});
    bool ok = true;
    // There are no cuts at all, so index 0 is refused.
    none.CanDeleteCut(0, ok);
    EXPECT_FALSE(ok);
}

TEST(DeleteCut, OneSidedMergeTakesTheBandIn)
{
    PlanSetup s;
    s.wastes = {{0, 0, 1000, 200}};
    s.cuts = {{0, 200, 1000, 200, 4}};
    TCut2DXManualArrange e;
    load(e, s);
    e.notify = false;
    // With waste only above it, the merge takes in the cut's 4-wide band: 200 becomes 204, in both
    // y2 and height.
    e.DeleteCut(0);
    EXPECT_EQ(wastes(e), (std::vector<Rect>{{0, 0, 1000, 204}}));
    EXPECT_EQ(e.layout->wastes[0].height, 204);
}

TEST(RemovePiece, PlacingAndRemovingEverythingGivesTheSheetBack)
{
    struct Case {
        const char* name;
        PlanSetup setup;
        std::vector<Rect> drops;
        std::vector<int32_t> removeOrder;
    };
    PlanSetup plain;
    PlanSetup trimmed;
    trimmed.rightTrim = 10;
    trimmed.bottomTrim = 10;
    const Case cases[] = {
        {"plain, removed last first", plain, {{0, 0, 300, 200}, {0, 204, 300, 300}, {304, 0, 500, 100}}, {2, 1, 0}},
        {"plain, removed first first", plain, {{0, 0, 300, 200}, {0, 204, 300, 300}, {304, 0, 500, 100}}, {0, 0, 0}},
        {"trimmed corner", trimmed, {{600, 300, 900, 500}}, {0}},
        {"trimmed, full length", trimmed, {{10, 10, 1000, 210}}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCut2DXManualArrange e;
        load(e, c.setup);
        for (const Rect& d : c.drops) ASSERT_EQ(place(e, d.x1, d.y1, d.x2, d.y2).ok, 1) << d;
        for (int32_t k : c.removeOrder) {
            e.RemovePiece(k);
            ASSERT_EQ(checkPlan(e), "");
        }
        // Trim cuts made when placing against the trims must go as well.
        EXPECT_EQ(e.layout->pieceCount, 0);
        EXPECT_EQ(e.layout->cutCount, 0) << ::testing::PrintToString(cuts(e));
        EXPECT_EQ(wastes(e), (std::vector<Rect>{{0, 0, 1000, 500}}));
    }
}
