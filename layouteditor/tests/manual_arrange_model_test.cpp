/*
 * Checks the editor's plain data model without any placing: defaults and calls made before a
 * layout exists, how SetPiece and SetCut order reversed corners, how the covered area follows
 * reloads and count changes, getters that ignore indices outside their tables, and how each setter
 * clamps or refuses its value. Every case builds a fresh editor, so no state carries from one case
 * to the next.
 */
#include "layouteditor/tests/editor_fixture.h"

#include <gtest/gtest.h>

using namespace layouteditor::test;

TEST(ManualArrangeModel, DefaultsAndNoLayout)
{
    TCut2DXManualArrange e;
    EXPECT_EQ(e.layout, nullptr);
    EXPECT_TRUE(e.notify);
    EXPECT_EQ(e.version, "1.0.0.0");
    EXPECT_EQ(e.mode, 0);
    EXPECT_EQ(e.maximal_cut_length, 0);
    // Without a layout set-up and getters do nothing and never crash.
    e.SetPiece(0, 1, 2, 3, 4, 0, 0);
    e.SetWaste(0, 1, 2, 3, 4);
    e.SetCut(0, 1, 2, 3, 4, 1);
    int32_t x1 = -5, y1 = -5, x2 = -5, y2 = -5, r = -5, d = -5;
    e.GetPiece(0, x1, y1, x2, y2, r, d);
    EXPECT_EQ(x1, -5);
    int32_t n = -1;
    e.GetNumberOfPieces(n);
    EXPECT_EQ(n, 0);
}

TEST(ManualArrangeModel, SetPieceOrdersOnlyFullyReversedCorners)
{
    TCut2DXManualArrange e;
    e.sheet_length = 1000;
    e.sheet_width = 500;
    e.SetNumberOfPieces(2);
    // Piece 0 has both x and y reversed, so it is stored as (10, 20, 50, 40) with width 40. Piece
    // 1 has only x reversed, so it is kept as given and its width is 10 - 50 = -40.
    e.SetPiece(0, 50, 40, 10, 20, 1, 33);
    e.SetPiece(1, 50, 20, 10, 40, 0, 34);
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, d = 0;
    e.GetPiece(0, x1, y1, x2, y2, r, d);
    EXPECT_EQ((Rect{x1, y1, x2, y2}), (Rect{10, 20, 50, 40}));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(d, 33);
    EXPECT_EQ(e.layout->pieces[0].partIndex, 0);
    EXPECT_EQ(e.layout->pieces[0].width, 40);
    e.GetPiece(1, x1, y1, x2, y2, r, d);
    EXPECT_EQ((Rect{x1, y1, x2, y2}), (Rect{50, 20, 10, 40}));
    EXPECT_EQ(e.layout->pieces[1].width, -40);
    EXPECT_EQ(e.layout->pieces[1].partIndex, 1);
    EXPECT_EQ(e.layout->width, 1000);
    EXPECT_EQ(e.layout->height, 500);
}

TEST(ManualArrangeModel, SetCutOrdersEndPointsWhenEitherIsReversed)
{
    TCut2DXManualArrange e;
    e.SetNumberOfPieces(0);
    e.SetNumberOfCuts(2);
    // Cut 0 has y reversed and cut 1 has x reversed; in each case the end points are swapped,
    // giving (30, 10, 30, 80) and (20, 10, 30, 10).
    e.SetCut(0, 30, 80, 30, 10, 4);
    e.SetCut(1, 30, 10, 20, 10, 3);
    EXPECT_EQ(cuts(e), (std::vector<Cut>{{30, 10, 30, 80, 4}, {20, 10, 30, 10, 3}}));
}

TEST(ManualArrangeModel, ReloadingAPieceChangesTheAreaByTheDifference)
{
    TCut2DXManualArrange e;
    // There is no sheet size here: the layout comes from SetNumberOfPieces alone.
    e.SetNumberOfPieces(1);
    e.SetPiece(0, 0, 0, 10, 20, 0, 0);
    double a = 0;
    e.GetCoveredArea(a);
    EXPECT_EQ(a, 200.0);
    // Reloading slot 0 takes away the old 10 x 20 = 200 and adds 30 x 20 = 600, so the total is
    // 600 and not 800.
    e.SetPiece(0, 0, 0, 30, 20, 0, 0);
    e.GetCoveredArea(a);
    EXPECT_EQ(a, 600.0);
    // Out of range: nothing changes, the outputs stay.
    e.SetPiece(1, 0, 0, 99, 99, 0, 0);
    e.GetCoveredArea(a);
    EXPECT_EQ(a, 600.0);

    // A count of zero frees the table (pieces becomes null) and resets the covered area to 0.
    e.SetNumberOfPieces(0);
    int32_t n = -1;
    e.GetNumberOfPieces(n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(e.layout->pieces, nullptr);
    e.GetCoveredArea(a);
    EXPECT_EQ(a, 0.0);
}

TEST(ManualArrangeModel, GettersLeaveOutputsForIndexOutsideTable)
{
    TCut2DXManualArrange e;
    load(e, PlanSetup{});
    int32_t x1 = -5, y1 = -5, x2 = -5, y2 = -5, t = -5;
    // The default plan has one waste, so index 1 and index -1 both lie outside it; the default
    // plan also has no cuts, so GetCut(0) must leave t as it was.
    e.GetWaste(1, x1, y1, x2, y2);
    e.GetWaste(-1, x1, y1, x2, y2);
    EXPECT_EQ((Rect{x1, y1, x2, y2}), (Rect{-5, -5, -5, -5}));
    e.GetCut(0, x1, y1, x2, y2, t);
    EXPECT_EQ(t, -5);
    e.GetWaste(0, x1, y1, x2, y2);
    EXPECT_EQ((Rect{x1, y1, x2, y2}), (Rect{0, 0, 1000, 500}));
}

TEST(ManualArrangeModel, SettersApplyTheirRules)
{
    struct Case {
        // set is a pointer to a setter and field a pointer to the member it writes. before is
        // loaded first, so a setter that refuses a value shows up as the field keeping it.
        void (TCut2DXManualArrange::*set)(int32_t);
        int32_t TCut2DXManualArrange::*field;
        int32_t before;
        int32_t value;
        int32_t expected;
    };
    const Case cases[] = {
        {&TCut2DXManualArrange::SetCutWidth, &TCut2DXManualArrange::cut_width, 3, -1, 0},
        {&TCut2DXManualArrange::SetCutWidth, &TCut2DXManualArrange::cut_width, 3, 5, 5},
        {&TCut2DXManualArrange::SetMinimalBreakWidth, &TCut2DXManualArrange::minimal_break_width, 3, -2, 0},
        {&TCut2DXManualArrange::SetSizeTolerance, &TCut2DXManualArrange::size_tolerance, 3, -2, 0},
        {&TCut2DXManualArrange::SetMaximalCutLength, &TCut2DXManualArrange::maximal_cut_length, 3, 0, 0},
        {&TCut2DXManualArrange::SetMaximalCutLength, &TCut2DXManualArrange::maximal_cut_length, 3, -7, 0},
        {&TCut2DXManualArrange::SetMaximalCutLength, &TCut2DXManualArrange::maximal_cut_length, 3, 400, 400},
        {&TCut2DXManualArrange::SetFirstDirection, &TCut2DXManualArrange::first_direction, 0, 5, 2},
        {&TCut2DXManualArrange::SetFirstDirection, &TCut2DXManualArrange::first_direction, 0, 1, 1},
        {&TCut2DXManualArrange::SetOnlyPiecesOfTheSameSizeInAStrip, &TCut2DXManualArrange::same_size_in_strip, 1, 3, 0},
        {&TCut2DXManualArrange::SetOnlyPiecesOfTheSameSizeInAStrip, &TCut2DXManualArrange::same_size_in_strip, 0, 1, 1},
        {&TCut2DXManualArrange::SetMode, &TCut2DXManualArrange::mode, 1, 5, 1},
        {&TCut2DXManualArrange::SetMode, &TCut2DXManualArrange::mode, 1, 2, 2},
    };
    for (const Case& c : cases) {
        TCut2DXManualArrange e;
        e.*c.field = c.before;
        (e.*c.set)(c.value);
        EXPECT_EQ(e.*c.field, c.expected) << "value " << c.value;
    }
}
