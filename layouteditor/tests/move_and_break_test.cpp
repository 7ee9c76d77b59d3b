/*
 * Tests the editing calls that change a plan already in place: MovePiece, SplitWaste,
 * SwapCutCrossing and BreakCut. Most cases start from fourPiecesVerticalFirst or a variant with
 * pieces taken away, and compare the exact piece, cut and waste tables afterwards. ChangeCounter
 * records how many times each call fires on_change, including calls that refuse. Every accepted
 * edit must still pass checkPlan.
 */
#include "layouteditor/tests/editor_fixture.h"

#include <gtest/gtest.h>

using namespace layouteditor::test;

namespace {
// Four pieces in a 2 x 2 grid, the vertical cut first: K at x = 300, G left
// of it and J right of it at y = 200.
PlanSetup fourPiecesVerticalFirst()
{
    PlanSetup s;
    // Each piece starts 4 past the cut before it, which is the kerf: the right column begins at x
    // 304 and the lower row at y 204. Since every piece touches its neighbours' cuts, the plan has
    // no wastes.
    s.pieces = {{0, 0, 300, 200}, {0, 204, 300, 500}, {304, 0, 1000, 200}, {304, 204, 1000, 500}};
    s.wastes = {};
    // The cuts in order are K (index 0, the full height at x 300), G (index 1, the left half at y
    // 200) and J (index 2, the right half at y 200).
    s.cuts = {{300, 0, 300, 500, 4}, {0, 200, 300, 200, 4}, {304, 200, 1000, 200, 4}};
    return s;
}

void watch(TCut2DXManualArrange& e, ChangeCounter& counter)
{
    e.on_change = &ChangeCounter::onChange;
    e.on_change_data = &counter;
}
} // namespace

TEST(MovePiece, RefusedMovePutsThePlanBack)
{
    TCut2DXManualArrange e;
    load(e, PlanSetup{});
    ASSERT_EQ(place(e, 0, 0, 300, 200).ok, 1);
    ASSERT_EQ(place(e, 304, 0, 500, 100).ok, 1);
    const auto piecesBefore = pieces(e);
    const auto cutsBefore = cuts(e);
    const auto wastesBefore = wastes(e);
    ChangeCounter counter;
    watch(e, counter);
    int32_t ok = -1;
    // Far too large for any waste.
    e.MovePiece(0, 600, 300, 1600, 700, 0, 0, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(pieces(e), piecesBefore);
    EXPECT_EQ(cuts(e), cutsBefore);
    EXPECT_EQ(wastes(e), wastesBefore);
    EXPECT_EQ(e.layout->covered_area_by_parts_full, 300.0 * 200 + 196.0 * 100);
    EXPECT_EQ(e.layout->pieces[0].userData, 7);
    // The refusal puts back the tables, the area and the piece's data, fires no change, and leaves
    // notify set.
    EXPECT_EQ(counter.calls, 0);
    EXPECT_TRUE(e.notify);
}

TEST(MovePiece, MovesAndOntoItsOwnPlace)
{
    TCut2DXManualArrange e;
    load(e, PlanSetup{});
    ASSERT_EQ(place(e, 0, 0, 300, 200, 0, 42).ok, 1);
    ChangeCounter counter;
    watch(e, counter);
    int32_t ok = -1;
    // Moving a piece onto its own corners is accepted and counts as one change.
    e.MovePiece(0, 0, 0, 300, 200, 0, 0, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(pieces(e), (std::vector<Rect>{{0, 0, 300, 200}}));
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(checkPlan(e), "");

    // The move to 900..1000 by 450..500 is turned (flag 1). The area becomes 100 x 50, and the
    // demand data 42 stays with the piece.
    e.MovePiece(0, 900, 450, 1000, 500, 1, 0, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(pieces(e), (std::vector<Rect>{{900, 450, 1000, 500}}));
    EXPECT_EQ(e.layout->pieces[0].userData, 42) << "the demand row travels with the piece";
    EXPECT_EQ(e.layout->pieces[0].rotated, 1);
    EXPECT_EQ(e.layout->covered_area_by_parts_full, 100.0 * 50);
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(checkPlan(e), "");

    // An index outside the table changes nothing and reports nothing.
    e.MovePiece(3, 0, 0, 10, 10, 0, 0, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(counter.calls, 2);
}

TEST(SplitWaste, TestsAndSplits)
{
    struct Case {
        const char* name;
        int32_t x, y, direction, thickness, minimalBreak;
        bool ok;
    };
    // direction 1 makes a horizontal cut at y and 2 a vertical cut at x. With a kerf of 4, y 498
    // would need the band 498..502, which goes past the sheet. With a minimal break of 20, y 10
    // leaves an upper strip of 10, and y 485 leaves a lower strip of 500 - 489 = 11. y 20 leaves
    // exactly 20 and 476, and both are allowed.
    const Case cases[] = {
        {"horizontal", 500, 200, 1, 4, 0, true},
        {"vertical", 500, 200, 2, 4, 0, true},
        {"thicker than the kerf", 500, 200, 1, 5, 0, false},
        {"negative thickness", 500, 200, 1, -1, 0, false},
        {"band beyond the waste", 500, 498, 1, 4, 0, false},
        {"upper strip below the minimal break", 500, 10, 1, 4, 20, false},
        {"lower strip below the minimal break", 500, 485, 1, 4, 20, false},
        {"strips of exactly the minimal break", 500, 20, 1, 4, 20, true},
        {"outside every waste", 1500, 20, 1, 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCut2DXManualArrange e;
        load(e, PlanSetup{});
        e.SetMinimalBreakWidth(c.minimalBreak);
        // ok starts as the opposite of the expected answer, so a call that never writes it fails
        // the check.
        bool ok = !c.ok;
        e.CanSplitWaste(c.x, c.y, c.direction, c.thickness, ok);
        EXPECT_EQ(ok, c.ok);
        ChangeCounter counter;
        watch(e, counter);
        int32_t cut = -5;
        e.SplitWaste(c.x, c.y, c.direction, c.thickness, ok, cut);
        EXPECT_EQ(ok, c.ok);
        // SplitWaste fires on_change once even when it refuses.
        EXPECT_EQ(counter.calls, 1);
        if (!c.ok) {
            EXPECT_EQ(cut, -1);
            EXPECT_EQ(wastes(e), (std::vector<Rect>{{0, 0, 1000, 500}}));
            continue;
        }
        // Each successful split adds the first cut, at index 0. The waste is split into the part
        // before the cut and the part after its band.
        EXPECT_EQ(cut, 0);
        if (c.direction == 1) {
            EXPECT_EQ(cuts(e), (std::vector<Cut>{{0, c.y, 1000, c.y, c.thickness}}));
            EXPECT_EQ(wastes(e), (std::vector<Rect>{{0, 0, 1000, c.y}, {0, c.y + c.thickness, 1000, 500}}));
        } else {
            EXPECT_EQ(cuts(e), (std::vector<Cut>{{c.x, 0, c.x, 500, c.thickness}}));
            EXPECT_EQ(wastes(e), (std::vector<Rect>{{0, 0, c.x, 500}, {c.x + c.thickness, 0, 1000, 500}}));
        }
        EXPECT_EQ(checkPlan(e), "");
    }
}

TEST(SwapCutCrossing, MakesTheCollinearCutsRunThrough)
{
    TCut2DXManualArrange e;
    load(e, fourPiecesVerticalFirst());
    int32_t through = -5, first = -5, second = -5;
    bool ok = false;
    // The perpendicular cut may come in any of the three places.
    e.SwapCutCrossing(1, 0, 2, through, first, second, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ((std::vector<int32_t>{through, first, second}), (std::vector<int32_t>{1, 0, 2}));
    EXPECT_EQ(cuts(e), (std::vector<Cut>{{300, 0, 300, 200, 4}, {0, 200, 1000, 200, 4}, {300, 204, 300, 500, 4}}));
    EXPECT_EQ(checkPlan(e), "");

    // Cuts that do not meet at one crossing are refused.
    TCut2DXManualArrange f;
    load(f, fourPiecesVerticalFirst());
    // Moving J to y 250 means the three cuts no longer meet at one point.
    f.layout->cuts[2].y1 = f.layout->cuts[2].y2 = 250;
    f.SwapCutCrossing(0, 1, 2, through, first, second, ok);
    EXPECT_FALSE(ok);
    // Index 7 lies outside the cut table.
    f.SwapCutCrossing(0, 1, 7, through, first, second, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(f.layout->cutCount, 2) << "the refused call still removes the loose cut";
    TCut2DXManualArrange g;
    load(g, fourPiecesVerticalFirst());
    // Mode 1 must refuse even though the cuts are a proper crossing.
    g.SetMode(1);
    g.SwapCutCrossing(0, 1, 2, through, first, second, ok);
    EXPECT_FALSE(ok) << "guillotine plans only";
}

TEST(BreakCut, VerticalCutWithBothNeighbours)
{
    TCut2DXManualArrange e;
    load(e, fourPiecesVerticalFirst());
    ChangeCounter counter;
    watch(e, counter);
    bool ok = false;
    // The point (300, 250) lies on K below G. Breaking there gives the same table as the swap: K
    // is split at y 200, and G and J join into one cut across the sheet.
    e.CanBreakCut(0, 300, 250, ok);
    EXPECT_TRUE(ok);
    e.BreakCut(0, 300, 250, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(cuts(e), (std::vector<Cut>{{300, 0, 300, 200, 4}, {0, 200, 1000, 200, 4}, {300, 204, 300, 500, 4}}));
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(checkPlan(e), "");
}

TEST(BreakCut, MissingFarCutIsSplitOffTheWaste)
{
    PlanSetup s = fourPiecesVerticalFirst();
    s.pieces.resize(2);
    // The right half is one waste, so J does not exist. To break K at y 100, the editor must first
    // split the waste at G's line, which creates the right-hand cut and two wastes split at
    // 200..204.
    s.wastes = {{304, 0, 1000, 500}};
    s.cuts.resize(2);
    TCut2DXManualArrange e;
    load(e, s);
    bool ok = false;
    e.CanBreakCut(0, 300, 100, ok);
    EXPECT_TRUE(ok);
    e.BreakCut(0, 300, 100, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(cuts(e), (std::vector<Cut>{{300, 0, 300, 200, 4}, {0, 200, 1000, 200, 4}, {300, 204, 300, 500, 4}}));
    EXPECT_EQ(wastes(e), (std::vector<Rect>{{304, 0, 1000, 200}, {304, 204, 1000, 500}}));
    EXPECT_EQ(checkPlan(e), "");

    // With a minimal break the split would leave a strip too thin.
    TCut2DXManualArrange f;
    // Here the waste ends at 210, and a piece lies below it behind a cut at 210. A split at y 200
    // would leave 204..210, which is 6 units and less than the minimal break of 20.
    s.wastes = {{304, 0, 1000, 210}};
    s.pieces.push_back({304, 214, 1000, 500});
    s.cuts.push_back({304, 210, 1000, 210, 4});
    load(f, s);
    f.SetMinimalBreakWidth(20);
    f.CanBreakCut(0, 300, 100, ok);
    EXPECT_FALSE(ok);
}

TEST(BreakCut, HorizontalCutUsesTheCutEndingOnItFromAbove)
{
    PlanSetup s = fourPiecesVerticalFirst();
    // In this plan G runs the full width and is at index 0. The vertical cuts end on it: the one
    // below is index 1 and the one above is index 2.
    s.cuts = {{0, 200, 1000, 200, 4}, {300, 204, 300, 500, 4}, {300, 0, 300, 200, 4}};
    TCut2DXManualArrange e;
    load(e, s);
    bool ok = false;
    // Breaking the horizontal cut at (500, 200) splits G at x 300 into 0..300 and 304..1000. It
    // uses the upper vertical (300, 0..200), and the two verticals join into one cut over the full
    // height.
    e.BreakCut(0, 500, 200, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(cuts(e), (std::vector<Cut>{{0, 200, 300, 200, 4}, {304, 200, 1000, 200, 4}, {300, 0, 300, 500, 4}}));
    // The horizontal parts border pieces and stay.
    EXPECT_EQ(checkPlan(e), "");
}

TEST(BreakCut, PartsThatBorderNoPieceAreDeleted)
{
    // Only the top-left piece: after the break the lower part of K borders
    // nothing and goes, its wastes merging.
    PlanSetup s;
    s.pieces = {{0, 0, 300, 200}};
    s.wastes = {{0, 204, 300, 500}, {304, 0, 1000, 200}, {304, 204, 1000, 500}};
    s.cuts = {{300, 0, 300, 500, 4}, {0, 200, 300, 200, 4}, {304, 200, 1000, 200, 4}};
    TCut2DXManualArrange e;
    load(e, s);
    bool ok = false;
    e.BreakCut(0, 300, 200, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(cuts(e), (std::vector<Cut>{{300, 0, 300, 200, 4}, {0, 200, 1000, 200, 4}}));
    // When K's lower part is removed, the two lower wastes join across its former band, x
    // 300..304, into one waste 0..1000 by 204..500.
    EXPECT_EQ(wastes(e), (std::vector<Rect>{{0, 204, 1000, 500}, {304, 0, 1000, 200}}));
    EXPECT_EQ(checkPlan(e), "");
}

TEST(BreakCut, OnlyInGuillotineMode)
{
    for (int32_t mode : {1, 2}) {
        PlanSetup s = fourPiecesVerticalFirst();
        // This adds a fourth cut. It is a point, so it borders nothing.
        s.cuts.push_back({0, 100, 0, 100, 0}); // a loose cut of no length
        TCut2DXManualArrange e;
        load(e, s);
        e.SetMode(mode);
        ChangeCounter counter;
        watch(e, counter);
        bool ok = true;
        e.CanBreakCut(0, 300, 250, ok);
        EXPECT_FALSE(ok);
        ok = true;
        e.BreakCut(0, 300, 250, ok);
        EXPECT_FALSE(ok);
        // A refused break still fires one change and drops the loose cut, bringing the count from
        // 4 to 3.
        EXPECT_EQ(counter.calls, 1);
        EXPECT_EQ(e.layout->cutCount, 3) << "the loose cut is removed";
    }
    TCut2DXManualArrange none;
    bool ok = true;
    // An editor without a layout refuses, and it leaves notify as it was.
    none.BreakCut(0, 0, 0, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(none.notify);
}
