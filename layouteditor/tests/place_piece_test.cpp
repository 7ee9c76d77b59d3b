/*
 * Exercises dropping pieces onto the free wastes of a sheet through TCut2DXManualArrange, and
 * checks when a drop is refused. Each test builds a fresh editor and fills it from a PlanSetup
 * with load. It then drops a rectangle with place, or first asks CanPlacePiece, and compares
 * pieces(e), wastes(e) and cuts(e) with exact lists, taking an empty string from checkPlan as a
 * consistent plan. The numbers assume a 1000 x 500 sheet and a kerf of 4, and the refusal cases
 * show the whole sheet coming back as one waste. LeftoverCut is also checked on its own, to pin
 * down when a leftover strip gets a cut, a waste or neither.
 */
#include "layouteditor/tests/editor_fixture.h"

#include <gtest/gtest.h>

using namespace layouteditor::test;

namespace {
// Right and bottom trims of 10 only; they take no room until a piece lands against them, as the
// bottom-right case shows with trim cuts at x 990 and y 490 and 6-wide strips beyond them.
PlanSetup trimmedSheet()
{
    PlanSetup s;
    s.rightTrim = 10;
    s.bottomTrim = 10;
    return s;
}

// One drop: piece is the rectangle dropped, the three lists are the whole expected plan
// afterwards, and expected holds the Placement values the call must report.
struct PlaceCase {
    const char* name;
    Rect piece;
    std::vector<Rect> pieces;
    std::vector<Rect> wastes;
    std::vector<Cut> cuts;
    Placement expected;
};
} // namespace

TEST(PlacePiece, WorkedCasesOnATrimmedSheet)
{
    // Worked numbers: a 300 x 200 drop in the top-left quarter snaps to (0, 0), cut first
    // vertically at x 300 over the whole height, then at y 200 across the 300-wide strip, each
    // waste starting 4 past its cut. Dropped bottom-right it snaps to (690, 290)-(990, 490), with
    // cuts at 686 and 286. A 990-long piece spans the usable length, so it needs no vertical cut.
    // A 100 x 50 drop cornered at the sheet's middle (500, 250) goes bottom-right, to (890,
    // 440)-(990, 490).
    const PlaceCase cases[] = {
        {"top-left, vertical first",
         {100, 50, 400, 250},
         {{0, 0, 300, 200}},
         {{304, 0, 1000, 500}, {0, 204, 300, 500}},
         {{300, 0, 300, 500, 4}, {0, 200, 300, 200, 4}},
         {0, 0, 1, 0, 1, 1}},
        {"bottom-right, with both trim cuts",
         {600, 300, 900, 500},
         {{690, 290, 990, 490}},
         {{0, 0, 686, 500}, {690, 0, 1000, 286}, {994, 290, 1000, 500}, {690, 494, 990, 500}},
         {{686, 0, 686, 500, 4}, {690, 286, 1000, 286, 4}, {990, 290, 990, 500, 4}, {690, 490, 990, 490, 4}},
         {0, 0, 1, 0, 1, 1}},
        {"full length: no vertical cut, far right trim cut",
         {10, 10, 1000, 210},
         {{0, 0, 990, 200}},
         {{0, 204, 1000, 500}, {994, 0, 1000, 200}},
         {{0, 200, 1000, 200, 4}, {990, 0, 990, 200, 4}},
         {0, -1, 0, -1, 0, 1}},
        {"drop on both centre lines counts as bottom-right",
         {500, 250, 600, 300},
         {{890, 440, 990, 490}},
         {{0, 0, 886, 500}, {890, 0, 1000, 436}, {994, 440, 1000, 500}, {890, 494, 990, 500}},
         {{886, 0, 886, 500, 4}, {890, 436, 1000, 436, 4}, {990, 440, 990, 500, 4}, {890, 490, 990, 490, 4}},
         {0, 0, 1, 0, 1, 1}},
    };
    // Each case gets its own editor, so no placement leaks into the next.
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TCut2DXManualArrange e;
        load(e, trimmedSheet());
        const Placement p = place(e, c.piece.x1, c.piece.y1, c.piece.x2, c.piece.y2);
        EXPECT_EQ(p.ok, c.expected.ok);
        EXPECT_EQ(p.used, c.expected.used);
        EXPECT_EQ(p.waste1, c.expected.waste1);
        EXPECT_EQ(p.waste2, c.expected.waste2);
        EXPECT_EQ(p.cut1, c.expected.cut1);
        EXPECT_EQ(p.cut2, c.expected.cut2);
        EXPECT_EQ(pieces(e), c.pieces);
        EXPECT_EQ(wastes(e), c.wastes);
        EXPECT_EQ(cuts(e), c.cuts);
        EXPECT_EQ(e.layout->pieces[0].userData, 7);
        EXPECT_EQ(checkPlan(e), "");
    }
}

TEST(PlacePiece, LeftoverWithinAKerfIsEatenByTheCut)
{
    PlanSetup s;
    s.wastes = {{0, 0, 600, 300}};
    TCut2DXManualArrange e;
    load(e, s);
    // The 600-wide waste less a 598-wide piece leaves 2, under the kerf of 4, so the cut takes
    // just those 2 units as its thickness and no waste is left; the waste array pointer is then
    // null rather than an empty allocation.
    const Placement p = place(e, 0, 0, 598, 300);
    EXPECT_EQ(p.ok, 1);
    EXPECT_EQ(cuts(e), (std::vector<Cut>{{598, 0, 598, 300, 2}}));
    EXPECT_EQ(wastes(e), std::vector<Rect>{});
    EXPECT_EQ(e.layout->wastes, nullptr);
    EXPECT_EQ(p.waste1, -1);
    EXPECT_EQ(p.cut2, -1);
    EXPECT_EQ(checkPlan(e), "");
}

TEST(LeftoverCut, Rules)
{
    TCut2DXManualArrange e;
    e.SetCutWidth(4);
    e.SetMinimalBreakWidth(20);
    struct Case {
        int32_t piece, waste, low, high, atHigh, axis, result, thickness;
    };
    // Codes seen below: 0 means no cut and no waste, 1 a cut whose thickness is the whole
    // leftover, and 2 a full-kerf cut with a waste beyond it. With kerf 4 and breakage 20 along y,
    // a leftover must exceed 24 to give a waste: 125 - 100 = 25 gives code 2, while 124 - 100 = 24
    // gives 0. The low trim is taken off first, so 160 - 100 - 30 leaves 30.
    const Case cases[] = {
        {100, 124, 0, 0, 0, 1, 0, -1},  // exactly break + kerf: neither cut nor waste
        {100, 125, 0, 0, 0, 1, 2, 4},
        {100, 103, 0, 0, 0, 1, 1, 3},   // kerf eats the leftover
        {100, 100, 0, 0, 0, 1, 0, -1},
        {100, 110, 0, 0, 0, 1, 0, -1},  // too small for a waste, too big for a kerf
        {100, 110, 0, 0, 0, 0, 2, 4},   // along x no breakage is set
        {100, 124, 0, 10, 0, 1, 0, -1}, // far trim: leftover 24 is not above max(10, 24)
        {100, 125, 0, 10, 0, 1, 2, 4},
        {100, 103, 0, 10, 0, 1, 0, -1}, // far trim: no kerf-only cut
        {100, 160, 30, 0, 0, 1, 2, 4},  // near trim 30: leftover 30 > 24
        {100, 154, 30, 0, 0, 1, 0, -1}, // leftover 24
    };
    for (const Case& c : cases) {
        // Preset to -1 so a result of 0 can be seen to leave the thickness unwritten.
        int32_t t = -1;
        EXPECT_EQ(e.LeftoverCut(c.piece, c.waste, c.low, c.high, c.atHigh, t, c.axis), c.result)
            << c.piece << " in " << c.waste;
        EXPECT_EQ(t, c.thickness) << c.piece << " in " << c.waste;
    }
}

TEST(PlacePiece, MinimalBreakLeavesNoStripForAnExactLeftover)
{
    PlanSetup s;
    s.wastes = {{0, 0, 600, 300}};
    TCut2DXManualArrange e;
    load(e, s);
    e.SetMinimalBreakWidth(20);
    // 300 - 276 = 24 = break + kerf along y.
    const Placement p = place(e, 0, 0, 400, 276, 2);
    ASSERT_EQ(p.ok, 1);
    // The 24 left below the piece gives no horizontal cut and no strip, so only the vertical cut
    // at x 400 and the waste to its right remain.
    EXPECT_EQ(cuts(e), (std::vector<Cut>{{400, 0, 400, 300, 4}}));
    EXPECT_EQ(wastes(e), (std::vector<Rect>{{404, 0, 600, 300}}));
}

TEST(PlacePiece, MaximalCutLength)
{
    // The drop needs a vertical cut across the full 500 height, so a limit of 400 refuses it and
    // 500 allows it; 0 is stored as 1000, the larger sheet side, and so allows it too.
    for (int32_t limit : {400, 0, 500}) {
        TCut2DXManualArrange e;
        load(e, trimmedSheet());
        e.SetMaximalCutLength(limit);
        int32_t ok = -1;
        e.CanPlacePiece(100, 50, 400, 250, 0, ok);
        const int32_t expected = limit == 400 ? 0 : 1;
        EXPECT_EQ(ok, expected) << limit;
        if (limit == 0) {
            EXPECT_EQ(e.maximal_cut_length, 1000);
        }
        ChangeCounter counter;
        e.on_change = &ChangeCounter::onChange;
        e.on_change_data = &counter;
        const Placement p = place(e, 100, 50, 400, 250);
        EXPECT_EQ(p.ok, expected);
        // on_change fires once whether the drop was taken or refused.
        EXPECT_EQ(counter.calls, 1);
        if (expected == 0) {
            EXPECT_EQ((std::vector<int32_t>{p.used, p.waste1, p.waste2, p.cut1, p.cut2}),
                      (std::vector<int32_t>{-1, -1, -1, -1, -1}));
            EXPECT_EQ(wastes(e), (std::vector<Rect>{{0, 0, 1000, 500}}));
            EXPECT_EQ(e.layout->pieceCount, 0);
        }
    }
}

TEST(PlacePiece, SharedBorderPicksTheEarlierWasteThatFits)
{
    PlanSetup s;
    s.wastes = {{0, 0, 300, 500}, {300, 0, 1000, 500}};
    s.cuts = {};
    {
        TCut2DXManualArrange e;
        load(e, s);
        // (300, 0) lies on the border the two wastes share; the 100-wide piece fits the first,
        // 300-wide waste, so index 0 is used.
        Placement p = place(e, 300, 0, 400, 100);
        EXPECT_EQ(p.ok, 1);
        EXPECT_EQ(p.used, 0);
        TCut2DXManualArrange f;
        load(f, s);
        p = place(f, 300, 0, 700, 100);
        EXPECT_EQ(p.ok, 1);
        EXPECT_EQ(p.used, 1) << "too wide for the first waste";
    }
}

TEST(PlacePiece, RefusalsLeaveThePlanAsItWas)
{
    struct Case {
        const char* name;
        int32_t mode;
        Rect piece;
    };
    // Only one pair of corners is swapped in the last case; swapping both is accepted, as
    // ReversedCornersAreTurnedRound shows.
    const Case cases[] = {
        {"non-guillotine mode", 1, {100, 50, 400, 250}},
        {"does not fit", 0, {0, 0, 1001, 100}},
        {"drop outside every waste", 0, {1200, 50, 1300, 100}},
        {"one side reversed", 0, {400, 50, 100, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCut2DXManualArrange e;
        load(e, trimmedSheet());
        e.SetMode(c.mode);
        int32_t ok = -1;
        e.CanPlacePiece(c.piece.x1, c.piece.y1, c.piece.x2, c.piece.y2, 0, ok);
        EXPECT_EQ(ok, 0);
        const Placement p = place(e, c.piece.x1, c.piece.y1, c.piece.x2, c.piece.y2);
        EXPECT_EQ(p.ok, 0);
        // Every index reported is -1, and the sheet is still one untouched waste with no piece or
        // cut.
        EXPECT_EQ((std::vector<int32_t>{p.used, p.waste1, p.waste2, p.cut1, p.cut2}),
                  (std::vector<int32_t>{-1, -1, -1, -1, -1}));
        EXPECT_EQ(wastes(e), (std::vector<Rect>{{0, 0, 1000, 500}}));
        EXPECT_EQ(e.layout->pieceCount, 0);
        EXPECT_EQ(e.layout->cutCount, 0);
    }
}

TEST(PlacePiece, WithoutALayoutNothingHappens)
{
    TCut2DXManualArrange e;
    ChangeCounter counter;
    e.on_change = &ChangeCounter::onChange;
    e.on_change_data = &counter;
    e.sheet_length = 100;
    e.sheet_width = 300;
    int32_t ok = 5;
    // Without a layout CanPlacePiece leaves ok as it was, yet maximal_cut_length still reads as
    // 300, the larger of the two sheet sides.
    e.CanPlacePiece(0, 0, 10, 10, 0, ok);
    EXPECT_EQ(ok, 5);
    EXPECT_EQ(e.maximal_cut_length, 300);
    const Placement p = place(e, 0, 0, 10, 10);
    // Unlike a refusal, which reports 0 and -1 and calls on_change once, this reports -9 and makes
    // no call.
    EXPECT_EQ(p.ok, -9);
    EXPECT_EQ(p.used, -9);
    EXPECT_EQ(counter.calls, 0);
}

TEST(PlacePiece, ReversedCornersAreTurnedRound)
{
    TCut2DXManualArrange e;
    load(e, trimmedSheet());
    // Both corners are given bottom-right first; the drop is read as the same 300 x 200 rectangle
    // as the top-left worked case and lands at (0, 0).
    const Placement p = place(e, 400, 250, 100, 50);
    EXPECT_EQ(p.ok, 1);
    EXPECT_EQ(pieces(e), (std::vector<Rect>{{0, 0, 300, 200}}));
}

TEST(PlacePiece, ManyPlacementsKeepThePlanValid)
{
    // Every corner of every waste with a few sizes, on a sheet trimmed on
    // all four sides, with and without a minimal breakage.
    for (int32_t breakage : {0, 15}) {
        PlanSetup s;
        s.topTrim = 6;
        s.leftTrim = 8;
        s.rightTrim = 10;
        s.bottomTrim = 12;
        TCut2DXManualArrange e;
        load(e, s);
        e.SetMinimalBreakWidth(breakage);
        e.minimal_break_length = breakage;
        const Rect sizes[] = {{0, 0, 250, 120}, {0, 0, 90, 200}, {0, 0, 60, 60}, {0, 0, 400, 30}};
        int placed = 0;
        for (int round = 0; round < 6; ++round)
            for (const Rect& size : sizes) {
                // wasteCount and wastes are read again on every pass because each successful
                // placement rewrites them; the break below moves on to the next size.
                for (int32_t j = 0; j < e.layout->wasteCount; ++j) {
                    const sheet_waste w = e.layout->wastes[j];
                    // x2 - 1 and y2 - 1 are the last points inside the waste, so every drop starts
                    // within it.
                    const int32_t cornerX[] = {w.x1, w.x2 - 1, w.x1, w.x2 - 1};
                    const int32_t cornerY[] = {w.y1, w.y1, w.y2 - 1, w.y2 - 1};
                    // Mixing round and waste index rotates which corner is tried.
                    const int32_t k = (round + j) % 4;
                    int32_t ok = 0;
                    e.CanPlacePiece(cornerX[k], cornerY[k], cornerX[k] + size.x2, cornerY[k] + size.y2, 0, ok);
                    const Placement p = place(e, cornerX[k], cornerY[k], cornerX[k] + size.x2, cornerY[k] + size.y2);
                    // CanPlacePiece must predict exactly what place then does.
                    EXPECT_EQ(p.ok, ok);
                    if (p.ok) {
                        ++placed;
                        ASSERT_EQ(checkPlan(e), "") << "after placement " << placed;
                        break;
                    }
                }
            }
        // Six rounds of four sizes give 24 attempts; more than 8 must succeed under either
        // breakage.
        EXPECT_GT(placed, 8);
    }
}
