// The one-sheet runs: a whole run per method on small sheets (through the
// sheet-finished callback, the only place that sees the layout), the trims
// turned to the far edges and back, the closing cut of staged layouts, the
// count of identical copies and the mirror images.

#include "engine2d/single_sheet.h"

#include "engine2d/tests/guillotine_layout_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d::test;

namespace {

// These are the three layout methods. run maps each one to its Run call, and name maps it to its
// trace label.
enum class Method { Guillotine, NStages, Nested };

// Builds a demand piece of the given size. The copy tests use rotation 1 for pieces that may turn
// and 0 for pieces that may not.
part2d demandPiece(int32_t w, int32_t h, uint8_t rotation = 1, int32_t value = 0)
{
    part2d p;
    p.width = w;
    p.height = h;
    p.rotation = rotation;
    p.value = value;
    return p;
}

// Loads the piece list, numbering each piece by its position and giving it userData 100 +
// position. This lets callback output be traced back to the list, since the tests expect userData
// == 100 + partIndex.
void setPieces(TCutSingleSheet2D& s, const std::vector<part2d>& pieces)
{
    s.allocatePieceList(static_cast<int32_t>(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i) {
        s.pieceList[i] = pieces[i];
        s.pieceList[i].index = static_cast<int32_t>(i);
        s.pieceList[i].userData = 100 + static_cast<int32_t>(i);
    }
    // The count is set only after every entry has been written.
    s.pieceListCount = static_cast<int32_t>(pieces.size());
}

// What the sheet-finished callback sees.
struct Seen {
    // Counts callback calls; each run is expected to make exactly one.
    int calls = 0;
    // Records whether any of the three running flags was up during the callback.
    bool runningFlagSet = false;
    std::vector<sheet_piece> pieces;
    std::vector<sheet_cut> cuts;
    std::vector<sheet_waste> wastes;
    std::vector<int32_t> placements;
    int32_t copies = 0;
    std::string message;
    // Holds the trims and cut length as the engine had them during the callback. -1 marks a value
    // not yet seen, because 0 is a valid trim.
    int32_t topTrim = -1, leftTrim = -1, bottomTrim = -1, rightTrim = -1;
    int32_t maximalCutLength = -1;
};

// Declared ahead so the Sheet constructor can take its address.
void capture(void* context);

// Couples an engine with what its callback saw. The callback finds this object through the context
// pointer set to this, so a Sheet must stay at its address while it runs.
struct Sheet {
    TCutSingleSheet2D s;
    Seen seen;

    Sheet(int32_t w, int32_t h, int32_t blade = 0)
    {
        s.SetWidth(w);
        s.SetHeight(h);
        s.SetBladeWidth(blade);
        // One individual, a stagnation limit of 3 and a fixed seed keep each run short with the
        // same seed every time.
        s.SetPopulation(1);
        s.stagnationLimit = 3;
        s.SetSeed(7);
        s.onSheetFinished = &capture;
        s.onSheetFinishedContext = this;
    }

    // strategy is passed through unchanged; every run in these tests uses 0.
    void run(Method m, int32_t strategy = 0)
    {
        switch (m) {
        case Method::Guillotine: s.RunGuillotine(strategy); break;
        case Method::NStages: s.RunNStages(strategy); break;
        case Method::Nested: s.RunNested(strategy); break;
        }
    }

    // Rebuilds a layout from the captured pieces, cuts and wastes, sized to the engine's sheet.
    // The shared checker can then test it after the engine has cleared its own layout.
    void layout(TSheet& l) const
    {
        l.width = s.sheetWidth;
        l.height = s.sheetHeight;
        l.allocatePieces(static_cast<int32_t>(seen.pieces.size()));
        l.allocateCuts(static_cast<int32_t>(seen.cuts.size()));
        l.allocateWastes(static_cast<int32_t>(seen.wastes.size()));
        // Each table is allocated to the exact captured size, and its count advances as entries
        // are copied in.
        for (const sheet_piece& p : seen.pieces) l.pieces[l.pieceCount++] = p;
        for (const sheet_cut& c : seen.cuts) l.cuts[l.cutCount++] = c;
        for (const sheet_waste& w : seen.wastes) l.wastes[l.wasteCount++] = w;
    }
};

// Copies everything the engine exposes at callback time. The tests find the engine's layout empty
// once the run returns, so this is the only chance to read it.
void capture(void* context)
{
    Sheet& sheet = *static_cast<Sheet*>(context);
    const TCutSingleSheet2D& s = sheet.s;
    Seen& seen = sheet.seen;
    ++seen.calls;
    // Recorded here because all three flags are down again once the run returns.
    seen.runningFlagSet = s.runningGuillotine || s.runningNStages || s.runningNested;
    seen.copies = s.GetNumberOfCopies();
    // Each vector is cleared first, so a later call would replace rather than append to what an
    // earlier one saw.
    seen.pieces.clear();
    for (int32_t i = 0; i < s.GetNumberOfPieces(); ++i) {
        sheet_piece p;
        // Reads copy 0 of each piece. GetPiece gives only the corners, so width and height are
        // derived from them.
        s.GetPiece(i, 0, p.x1, p.y1, p.x2, p.y2, p.rotated, p.partIndex, p.userData);
        p.width = p.x2 - p.x1;
        p.height = p.y2 - p.y1;
        seen.pieces.push_back(p);
    }
    seen.cuts.clear();
    for (int32_t i = 0; i < s.GetNumberOfCuts(); ++i) {
        sheet_cut c;
        s.GetCut(i, c.x1, c.y1, c.x2, c.y2, c.thickness, c.level, c.count);
        seen.cuts.push_back(c);
    }
    seen.wastes.clear();
    for (int32_t i = 0; i < s.GetNumberOfWastes(); ++i) {
        sheet_waste w;
        s.GetWaste(i, w.x1, w.y1, w.x2, w.y2);
        w.width = w.x2 - w.x1;
        w.height = w.y2 - w.y1;
        seen.wastes.push_back(w);
    }
    seen.placements.clear();
    // Records one placement per list piece. The tests read 0 as placed in the first copy and -1 as
    // not placed.
    for (int32_t i = 0; i < s.pieceListCount; ++i) seen.placements.push_back(s.GetItemPlacement(i));
    seen.message = s.GetMessage().CStr();
    seen.topTrim = s.topTrim;
    seen.leftTrim = s.leftTrim;
    seen.bottomTrim = s.bottomTrim;
    seen.rightTrim = s.rightTrim;
    seen.maximalCutLength = s.maximalCutLength;
}

// The cutting rules; a nested layout need not come apart by guillotine cuts.
std::string problems(const Sheet& sheet, const SheetRules& rules, Method m)
{
    // Rebuilds the layout and runs the checker on it. For nested runs every occurrence of the
    // guillotine complaint is erased, while all other complaints remain.
    TSheet layout;
    sheet.layout(layout);
    std::string text = checkSheetLayout(layout, rules);
    // This text must match the checker's wording exactly, trailing separator included; otherwise
    // nested runs would still report it.
    const std::string guillotineOnly = "pieces cannot be cut apart by guillotine cuts; ";
    if (m == Method::Nested)
        for (size_t at = text.find(guillotineOnly); at != std::string::npos; at = text.find(guillotineOnly))
            text.erase(at, guillotineOnly.size());
    return text;
}

const char* name(Method m)
{
    return m == Method::Guillotine ? "guillotine" : m == Method::NStages ? "n-stage" : "nested";
}

} // namespace

TEST(SingleSheetRuns, EachMethodFillsTheSheetAndCallsBackOnce)
{
    for (Method m : {Method::Guillotine, Method::NStages, Method::Nested}) {
        SCOPED_TRACE(name(m));
        // A 1000 x 1000 sheet with a blade of 4, run once for each method.
        Sheet sheet(1000, 1000, 4);
        // Four fit (496 + 4 + 496 = 996); the fifth is left for another copy.
        setPieces(sheet.s, std::vector<part2d>(5, demandPiece(496, 496)));
        // A stale message is planted to show that the run clears it before the callback.
        sheet.s.message.SetText("stale");
        sheet.run(m);

        const Seen& seen = sheet.seen;
        EXPECT_EQ(seen.calls, 1);
        EXPECT_TRUE(seen.runningFlagSet);
        // After the run returns, none of the three running flags is still set.
        EXPECT_FALSE(sheet.s.runningGuillotine || sheet.s.runningNStages || sheet.s.runningNested);
        ASSERT_EQ(seen.pieces.size(), 4u);
        // The layout must pass the full check with blade 4 and no trims or holes.
        EXPECT_EQ(problems(sheet, SheetRules{1000, 1000, 4, 0, 0, 0, 0, {}}, m), "");
        EXPECT_EQ(seen.copies, 1);
        // Four of the five list pieces have placement 0; the fifth stays unplaced.
        int placed = 0;
        for (int32_t p : seen.placements) placed += p == 0;
        EXPECT_EQ(placed, 4);
        // Each placed piece names a valid list entry that is marked as placed, and it carries that
        // entry's userData (100 + index).
        for (const sheet_piece& p : seen.pieces) {
            EXPECT_GE(p.partIndex, 0);
            EXPECT_LT(p.partIndex, 5);
            EXPECT_EQ(seen.placements[static_cast<size_t>(p.partIndex)], 0);
            EXPECT_EQ(p.userData, 100 + p.partIndex);
        }
        // No earlier sheet's text travels with this one.
        EXPECT_EQ(seen.message, "");
        // The layout is gone after the callback, and the cut-length flag is
        // down for the next sheet.
        EXPECT_EQ(sheet.s.GetNumberOfPieces(), 0);
        EXPECT_EQ(sheet.s.cutLengthLimitGiven, 0);
    }
}

TEST(SingleSheetRuns, WithoutALimitTheLongestCutIsTheSheetPlusABlade)
{
    // given is the limit set before the run; seenLength is the value the callback sees.
    struct Case {
        Method method;
        int32_t given;
        int32_t seenLength;
    };
    // Without a limit, the guillotine and staged runs report 1004 = 1000 + 4 on a 1000 x 600 sheet
    // with blade 4. The nested run reports 0, and a given limit of 700 is reported as it is.
    const std::vector<Case> cases = {
        {Method::Guillotine, 0, 1004},
        {Method::NStages, 0, 1004},
        {Method::Nested, 0, 0},
        {Method::Guillotine, 700, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name(c.method));
        Sheet sheet(1000, 600, 4);
        sheet.s.SetMaximalCutLength(c.given);
        setPieces(sheet.s, {demandPiece(300, 200)});
        sheet.run(c.method);
        EXPECT_EQ(sheet.seen.maximalCutLength, c.seenLength);
    }
}

TEST(SingleSheetRuns, ASheetWithoutRoomGetsOneWholeWaste)
{
    for (Method m : {Method::Guillotine, Method::NStages, Method::Nested}) {
        SCOPED_TRACE(name(m));
        Sheet sheet(1000, 600);
        // Neither piece fits. 2000 x 10 is longer than either side of 1000 x 600, and 700 x 700 is
        // taller than 600 whichever way round it lies.
        setPieces(sheet.s, {demandPiece(2000, 10), demandPiece(700, 700, 0)});
        sheet.run(m);
        EXPECT_EQ(sheet.seen.calls, 1);
        EXPECT_TRUE(sheet.seen.pieces.empty());
        EXPECT_TRUE(sheet.seen.cuts.empty());
        // The whole sheet becomes a single waste that reaches 1000, 600.
        ASSERT_EQ(sheet.seen.wastes.size(), 1u);
        EXPECT_EQ(sheet.seen.wastes[0].x2, 1000);
        EXPECT_EQ(sheet.seen.wastes[0].y2, 600);
        // A layout without pieces is a single copy of itself.
        EXPECT_EQ(sheet.seen.copies, 1);
        // Both list pieces stay unplaced.
        EXPECT_EQ(sheet.seen.placements, (std::vector<int32_t>{-1, -1}));
    }
}

TEST(SingleSheetRuns, OneSidedTrimsAreKeptClearAndRestored)
{
    struct Case {
        Method method;
        SheetRules rules;
    };
    // Each case sets a top trim, a left trim or both, and the checker then expects those margins
    // to stay free of pieces.
    const std::vector<Case> cases = {
        {Method::NStages, {1000, 1000, 4, 0, 10, 0, 0, {}}},
        {Method::NStages, {1000, 1000, 4, 25, 0, 0, 0, {}}},
        {Method::Guillotine, {1000, 1000, 4, 0, 10, 0, 0, {}}},
        {Method::Guillotine, {1000, 1000, 4, 25, 30, 0, 0, {}}},
        {Method::Nested, {1000, 1000, 4, 25, 30, 0, 0, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name(c.method)) + " top " + std::to_string(c.rules.topTrim) + " left " +
                     std::to_string(c.rules.leftTrim));
        Sheet sheet(c.rules.width, c.rules.height, c.rules.blade);
        sheet.s.SetTopTrim(c.rules.topTrim);
        sheet.s.SetLeftTrim(c.rules.leftTrim);
        // Two 480 x 300 pieces, one 300 x 200 and one 200 x 150 are small enough that all four fit
        // inside the trimmed sheet.
        setPieces(sheet.s,
                  {demandPiece(480, 300), demandPiece(480, 300), demandPiece(300, 200), demandPiece(200, 150)});
        sheet.run(c.method);
        EXPECT_EQ(sheet.seen.pieces.size(), 4u);
        EXPECT_EQ(problems(sheet, c.rules, c.method), "");
        // The engine saw the trims at the far edges; the caller's come back.
        EXPECT_EQ(sheet.s.topTrim, c.rules.topTrim);
        EXPECT_EQ(sheet.s.leftTrim, c.rules.leftTrim);
        EXPECT_EQ(sheet.s.bottomTrim, 0);
        EXPECT_EQ(sheet.s.rightTrim, 0);
        // For guillotine and staged runs the callback already sees the caller's top trim and a
        // zero bottom trim, so the trims are back in place before the callback. The nested run is
        // not checked at that point.
        if (c.method != Method::Nested) {
            EXPECT_EQ(sheet.seen.topTrim, c.rules.topTrim);
            EXPECT_EQ(sheet.seen.bottomTrim, 0);
        }
    }
}

TEST(SingleSheetRuns, HolesTurnWithTheSheetAndBack)
{
    for (Method m : {Method::Guillotine, Method::NStages}) {
        SCOPED_TRACE(name(m));
        Sheet sheet(1000, 1000, 0);
        // The sheet gets a top trim of 10 and one hole; after the run the hole must read y1 10 and
        // y2 400 again.
        sheet.s.SetTopTrim(10);
        sheet.s.SetHoleCount(1);
        sheet.s.SetHole(0, 0, 10, 400, 400, 0);
        setPieces(sheet.s, {demandPiece(500, 500, 0)});
        sheet.run(m);
        SheetRules rules{1000, 1000, 0, 0, 10, 0, 0, {}};
        // The rules use the hole as stored on the engine after the run, so the pieces must keep
        // clear of it.
        rules.holes.push_back(sheet.s.holes[0]);
        ASSERT_EQ(sheet.seen.pieces.size(), 1u);
        EXPECT_EQ(problems(sheet, rules, m), "");
        EXPECT_EQ(sheet.s.holes[0].y1, 10);
        EXPECT_EQ(sheet.s.holes[0].y2, 400);
    }
}

TEST(SingleSheetRuns, AStagedLayoutGetsItsMissingFirstStage)
{
    // One strip across the whole sheet: the first stage has no cut of its
    // own until the closing cut on the far edge stands for it.
    struct Case {
        // direction goes to SetFirstDirection, strip is the only piece, and closing is the cut
        // expected first.
        int32_t direction;
        part2d strip;
        sheet_cut closing;
    };
    // With direction 1, a 1000 x 600 strip gets a vertical closing cut at x = 1000. With direction
    // 0, a 600 x 1000 strip gets a horizontal one at y = 1000. Both closing cuts have thickness 0
    // and level 0.
    const std::vector<Case> cases = {
        {1, demandPiece(1000, 600, 0), sheet_cut{1000, 0, 1000, 1000, 0, 0, 0, 0, 0}},
        {0, demandPiece(600, 1000, 0), sheet_cut{0, 1000, 1000, 1000, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Sheet sheet(1000, 1000, 0);
        sheet.s.SetFirstDirection(c.direction);
        sheet.s.SetCutAllStripsFirst(0);
        setPieces(sheet.s, {c.strip});
        sheet.run(Method::NStages);
        const std::vector<sheet_cut>& cuts = sheet.seen.cuts;
        ASSERT_FALSE(cuts.empty());
        // In cut order the closing cut comes first.
        EXPECT_EQ(cuts[0].x1, c.closing.x1);
        EXPECT_EQ(cuts[0].y1, c.closing.y1);
        EXPECT_EQ(cuts[0].x2, c.closing.x2);
        EXPECT_EQ(cuts[0].y2, c.closing.y2);
        EXPECT_EQ(cuts[0].thickness, 0);
        EXPECT_EQ(cuts[0].level, 0);
        int closings = 0;
        for (const sheet_cut& cut : cuts) {
            const bool horizontal = cut.y1 == cut.y2;
            // Levels alternate in orientation: with direction 0 the even levels are horizontal,
            // and with direction 1 the odd levels are.
            EXPECT_EQ((cut.level + c.direction) % 2 == 0, horizontal) << "level " << cut.level;
            // Exactly one cut has both zero thickness and level 0, namely the added closing cut.
            closings += cut.thickness == 0 && cut.level == 0;
        }
        EXPECT_EQ(closings, 1);
    }
}

TEST(SingleSheetRuns, TheBasicCncTextComesOnlyFromAStagedRunThatAsksForIt)
{
    for (Method m : {Method::NStages, Method::Guillotine}) {
        SCOPED_TRACE(name(m));
        Sheet sheet(1000, 600, 4);
        sheet.s.SetCutAllStripsFirst(0);
        sheet.s.SetGenerateBasicCNC(1);
        // 400 + 4 + 592 = 996 fits across the 1000 width, and both pieces are full height, so they
        // stand side by side.
        setPieces(sheet.s, {demandPiece(400, 600, 0), demandPiece(592, 600, 0)});
        sheet.run(m);
        // Only the staged run produces a message containing L0C; the guillotine run leaves it
        // empty even with the flag set.
        if (m == Method::NStages)
            EXPECT_NE(sheet.seen.message.find("L0C"), std::string::npos) << sheet.seen.message;
        else
            EXPECT_EQ(sheet.seen.message, "");
    }
}

TEST(SingleSheetCopies, CountsTheCopiesTheListFills)
{
    struct Case {
        std::string name;
        std::vector<part2d> list;
        int32_t copies;
    };
    const std::vector<Case> cases = {
        {"nine identical pieces", std::vector<part2d>(9, demandPiece(100, 50)), 3},
        {"eight: the third copy is incomplete", std::vector<part2d>(8, demandPiece(100, 50)), 2},
        {"turnable pieces of the other orientation",
         std::vector<part2d>{demandPiece(100, 50), demandPiece(100, 50), demandPiece(100, 50), demandPiece(50, 100),
                             demandPiece(50, 100), demandPiece(50, 100)},
         2},
        {"pieces that may not turn",
         std::vector<part2d>{demandPiece(100, 50), demandPiece(100, 50), demandPiece(100, 50), demandPiece(50, 100, 0),
                             demandPiece(50, 100, 0), demandPiece(50, 100, 0)},
         1},
        {"another priority",
         std::vector<part2d>{demandPiece(100, 50), demandPiece(100, 50), demandPiece(100, 50),
                             demandPiece(100, 50, 1, 2), demandPiece(100, 50, 1, 2), demandPiece(100, 50, 1, 2)},
         1},
        // Each place looks for its own kind: the second place's piece is
        // listed before the first place's, and the third's after both.
        {"places of two priorities, their pieces listed out of turn",
         std::vector<part2d>{demandPiece(100, 50), demandPiece(100, 50, 1, 2), demandPiece(100, 50),
                             demandPiece(100, 50, 1, 2), demandPiece(100, 50), demandPiece(100, 50)},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCutSingleSheet2D s;
        setPieces(s, c.list);
        const int32_t m = s.pieceListCount;
        // The best layout is built by hand: itemCount is sized to the list, then Allocate and
        // Reset run before any place is filled.
        s.best.itemCount = m;
        s.best.Allocate();
        s.best.Reset();
        // The layout holds list pieces 0, 1 and 2 side by side.
        for (int32_t i = 0; i < 3; ++i) {
            sheet_piece& p = s.best.pieces[i];
            p.x1 = 100 * i;
            p.x2 = p.x1 + 100;
            p.y2 = 50;
            p.width = 100;
            p.height = 50;
            p.partIndex = i;
            p.userData = 100 + i;
            // Marks list pieces 0-2 as placed in copy 0.
            s.best.item_placement[i] = 0;
        }
        s.best.pieceCount = 3;
        s.CountCopies();
        ASSERT_EQ(s.GetNumberOfCopies(), c.copies);

        // Every list piece is in at most one copy, and copy k's entry for
        // place i names a piece that matches it.
        std::vector<int> used(static_cast<size_t>(m), 0);
        // Every copy and place must have a piece assigned. That piece's placement must name the
        // copy, its userData must match, and it must sit where place i does (x1 = 100 i).
        for (int32_t k = 0; k < c.copies; ++k) {
            for (int32_t i = 0; i < 3; ++i) {
                int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, part = -1, data = -1;
                uint8_t rotated = 0;
                s.GetPiece(i, k, x1, y1, x2, y2, rotated, part, data);
                ASSERT_GE(part, 0);
                EXPECT_EQ(s.GetItemPlacement(part), k);
                EXPECT_EQ(data, 100 + part);
                EXPECT_EQ(x1, 100 * i);
                ++used[static_cast<size_t>(part)];
            }
        }
        // A list piece that is in no copy keeps placement -1.
        for (int32_t j = 0; j < m; ++j) {
            EXPECT_LE(used[static_cast<size_t>(j)], 1);
            if (!used[static_cast<size_t>(j)]) {
                EXPECT_EQ(s.GetItemPlacement(j), -1) << "piece " << j;
            }
        }
    }
}

TEST(SingleSheetCopies, MirrorsMoveCutsByTheirLeadingEdge)
{
    Cut2DXChromosome layout;
    layout.itemCount = 1;
    layout.Allocate();
    // A 200 x 50 piece runs from x 100 to 300 along the top edge.
    layout.pieces[0] = sheet_piece{100, 0, 300, 50, 200, 50, 0, 0, 0};
    layout.pieceCount = 1;
    // A vertical cut right of the piece and a horizontal one below it.
    layout.cuts[0] = sheet_cut{300, 0, 300, 50, 4, 0, 0, 0, 0};
    layout.cuts[1] = sheet_cut{0, 50, 304, 50, 4, 1, 0, 0, 0};
    layout.cutCount = 2;
    // The waste lies right of the vertical cut's band, from 304 to 1000.
    layout.wastes[0].x1 = 304;
    layout.wastes[0].y1 = 0;
    layout.wastes[0].x2 = 1000;
    layout.wastes[0].y2 = 50;
    layout.wasteCount = 1;

    // Mirroring in x over width 1000 moves the piece from 100 .. 300 to 700 .. 900 and the waste
    // from 304 .. 1000 to 0 .. 696.
    TCutSingleSheet2D::MirrorX(layout, 1000);
    EXPECT_EQ(layout.pieces[0].x1, 700);
    EXPECT_EQ(layout.pieces[0].x2, 900);
    // The vertical cut's band 300 .. 304 becomes 696 .. 700.
    EXPECT_EQ(layout.cuts[0].x1, 696);
    EXPECT_EQ(layout.cuts[0].x2, 696);
    // The horizontal cut's span 0 .. 304 becomes 696 .. 1000, and its y stays the same.
    EXPECT_EQ(layout.cuts[1].x1, 696);
    EXPECT_EQ(layout.cuts[1].x2, 1000);
    EXPECT_EQ(layout.cuts[1].y1, 50);
    EXPECT_EQ(layout.wastes[0].x1, 0);
    EXPECT_EQ(layout.wastes[0].x2, 696);

    // Mirroring in y over height 600 moves the piece from 0 .. 50 to 550 .. 600, and the vertical
    // cut's span follows it.
    TCutSingleSheet2D::MirrorY(layout, 600);
    EXPECT_EQ(layout.pieces[0].y1, 550);
    EXPECT_EQ(layout.pieces[0].y2, 600);
    EXPECT_EQ(layout.cuts[0].y1, 550);
    EXPECT_EQ(layout.cuts[0].y2, 600);
    // The horizontal cut's band 50 .. 54 becomes 546 .. 550.
    EXPECT_EQ(layout.cuts[1].y1, 546);
    EXPECT_EQ(layout.cuts[1].y2, 546);
    EXPECT_EQ(layout.wastes[0].y1, 550);

    // Twice over gives the layout back.
    TCutSingleSheet2D::MirrorY(layout, 600);
    TCutSingleSheet2D::MirrorX(layout, 1000);
    EXPECT_EQ(layout.pieces[0].x1, 100);
    EXPECT_EQ(layout.pieces[0].y1, 0);
    EXPECT_EQ(layout.cuts[0].x1, 300);
    EXPECT_EQ(layout.cuts[1].y1, 50);
    EXPECT_EQ(layout.cuts[1].x2, 304);
}
