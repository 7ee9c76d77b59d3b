/*
 * Tests the single-sheet engine piece by piece, without a full run. It covers setter clamping and
 * which settings are stored while a run is active. It also covers the getters that read the best
 * layout, the choice of pieces offered to a run and grouping by priority. The position check with
 * trims and holes, hole coordinate lists and the area-run sort are tested as well. State is
 * written straight into public fields such as notRunning, best and the piece list to reach each
 * case, and batches from run are joined with +.
 */
#include "engine2d/single_sheet.h"

#include "layout_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine2d::test;

namespace {
// Loads the list with each piece's index set to its position; pieceListCount is set last.
void setPieces(TCutSingleSheet2D& s, const std::vector<part2d>& pieces)
{
    s.allocatePieceList(static_cast<int32_t>(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i) {
        s.pieceList[i] = pieces[i];
        s.pieceList[i].index = static_cast<int32_t>(i);
    }
    s.pieceListCount = static_cast<int32_t>(pieces.size());
}

// Returns count equal pieces of w x h. rotation defaults to 1, the value used for pieces that may
// turn.
std::vector<part2d> run(int count, int32_t w, int32_t h, uint8_t rotation = 1)
{
    part2d p;
    p.width = w;
    p.height = h;
    p.rotation = rotation;
    return std::vector<part2d>(static_cast<size_t>(count), p);
}
} // namespace

TEST(TCutSingleSheet2D, DefaultsAndSetterRules)
{
    TCutSingleSheet2D s;
    // A new engine is idle and two-stage, cuts all strips first, has stagnation limit 1 and
    // reports improved.
    EXPECT_EQ(s.notRunning, 1);
    EXPECT_EQ(s.numberOfStages, 2);
    EXPECT_EQ(s.cutAllStripsFirst, 1);
    EXPECT_EQ(s.stagnationLimit, 1);
    EXPECT_EQ(s.improved, 1);
    EXPECT_STREQ(s.GetMessage().CStr(), "");

    // Negative sizes, blade and trims are stored as 0, while positive values pass through
    // unchanged.
    s.SetWidth(-5);
    s.SetHeight(600);
    s.SetBladeWidth(-1);
    s.SetTopTrim(-3);
    s.SetRightTrim(7);
    // The minimal width breakage is stored in breakageY and the minimal length breakage in
    // breakageX.
    s.SetMinimalWidthBreakage(-2);
    s.SetMinimalLengthBreakage(30);
    EXPECT_EQ(s.GetWidth(), 0);
    EXPECT_EQ(s.GetHeight(), 600);
    EXPECT_EQ(s.bladeWidth, 0);
    EXPECT_EQ(s.topTrim, 0);
    EXPECT_EQ(s.rightTrim, 7);
    EXPECT_EQ(s.breakageY, 0);
    EXPECT_EQ(s.breakageX, 30);

    // Population 0 is raised to 1. First direction 2 falls back to 0, while 1 is kept.
    s.SetPopulation(0);
    EXPECT_EQ(s.population, 1);
    s.SetFirstDirection(2);
    EXPECT_EQ(s.firstDirection, 0);
    s.SetFirstDirection(1);
    EXPECT_EQ(s.firstDirection, 1);

    // A positive limit raises cutLengthLimitGiven. Setting 0 afterwards stores 0 but leaves the
    // flag up.
    s.SetMaximalCutLength(500);
    EXPECT_EQ(s.maximalCutLength, 500);
    EXPECT_EQ(s.cutLengthLimitGiven, 1);
    s.SetMaximalCutLength(0);
    EXPECT_EQ(s.maximalCutLength, 0);
    EXPECT_EQ(s.cutLengthLimitGiven, 1); // left as it was

    // Invalid values are ignored: waste type 2 keeps 1, cut-all-strips-first 5 keeps 0, and height
    // tolerance -1 keeps 4. Only-same-height reads 0 after -1.
    s.SetWasteType(1);
    s.SetWasteType(2);
    EXPECT_EQ(s.wasteType, 1);
    s.SetCutAllStripsFirst(0);
    s.SetCutAllStripsFirst(5);
    EXPECT_EQ(s.cutAllStripsFirst, 0);
    s.SetOnlySameHeight(-1);
    EXPECT_EQ(s.onlySameHeight, 0);
    s.SetHeightTolerance(4);
    s.SetHeightTolerance(-1);
    EXPECT_EQ(s.heightTolerance, 4);
}

TEST(TCutSingleSheet2D, WhileRunningOnlySeedStagesCncAndHolesAreStored)
{
    TCutSingleSheet2D s;
    s.SetWidth(1000);
    // Clearing notRunning by hand puts the engine in its running state without a run.
    s.notRunning = 0;
    // While running, the width, blade, population and waste type setters are ignored, so width
    // stays 1000 and the rest keep their defaults. Seed, stage count, CNC flag and holes are still
    // stored.
    s.SetWidth(5);
    s.SetBladeWidth(4);
    s.SetPopulation(9);
    s.SetWasteType(1);
    s.SetSeed(77);
    s.SetNumberOfStages(3);
    s.SetGenerateBasicCNC(1);
    s.SetHoleCount(1);
    // These arguments give hole 0 width 5, height 40 and value 3.
    s.SetHole(0, 10, 20, 5, 60, 3);
    EXPECT_EQ(s.sheetWidth, 1000);
    EXPECT_EQ(s.bladeWidth, 0);
    EXPECT_EQ(s.population, 0);
    EXPECT_EQ(s.wasteType, 0);
    EXPECT_EQ(s.seed, 77);
    EXPECT_EQ(s.numberOfStages, 3);
    EXPECT_EQ(s.generateBasicCNC, 1);
    ASSERT_EQ(s.holeCount, 1);
    EXPECT_EQ(s.holes[0].width, 5);
    EXPECT_EQ(s.holes[0].height, 40);
    EXPECT_EQ(s.holes[0].value, 3);
    s.SetHole(1, 0, 0, 1, 1, 0); // outside the table: ignored
    // A negative count empties the hole table and leaves its pointer null.
    s.SetHoleCount(-4);
    EXPECT_EQ(s.holeCount, 0);
    EXPECT_EQ(s.holes, nullptr);

    // Stop returns the engine to idle and clears the improved flag.
    EXPECT_EQ(s.GetImproved(), 1);
    s.Stop();
    EXPECT_EQ(s.notRunning, 1);
    EXPECT_EQ(s.GetImproved(), 0);
}

TEST(TCutSingleSheet2D, GettersReadTheBestLayoutOnlyWhenIdle)
{
    TCutSingleSheet2D s;
    // Four 300 x 200 list pieces. The best layout gets one cut, two pieces and one waste.
    setPieces(s, run(4, 300, 200));
    fillLayout(s.best, 1000, 600, 4, {cut(300, 0, 300, 600, 4, 0)},
               {piece(0, 0, 300, 200), piece(0, 204, 300, 404)}, {waste(304, 0, 1000, 600)});
    // A cut count and a last position are set so the getters can be checked to pass them through.
    s.best.cuts[0].count = 9;
    s.best.last_x = 300;
    s.best.last_y = 404;
    // Copy 1 of the layout uses list pieces 2 and 3.
    s.numberOfCopies = 2;
    // With pieceCount 2, copy 1 of place 0 is read from pieces[1 * 2 + 0] = pieces[2], which
    // carries that copy's part 2 and userData 12.
    s.best.pieces[2].partIndex = 2;
    s.best.pieces[2].userData = 12;
    s.best.pieces[3].partIndex = 3;
    s.best.item_placement[0] = 0;
    s.best.item_placement[2] = 1;
    s.message.SetText("L0C300N");

    EXPECT_EQ(s.GetNumberOfPieces(), 2);
    EXPECT_EQ(s.GetNumberOfCuts(), 1);
    EXPECT_EQ(s.GetNumberOfWastes(), 1);
    EXPECT_EQ(s.GetNumberOfCopies(), 2);
    int32_t x1 = -1, y1 = -1, x2 = -1, y2 = -1, t = -1, level = -1, count = -1, partIndex = -1,
            userData = -1;
    uint8_t rotated = 9;
    s.GetCut(0, x1, y1, x2, y2, t, level, count);
    EXPECT_EQ(x1, 300);
    EXPECT_EQ(t, 4);
    EXPECT_EQ(count, 9);
    // Copy 1, place 0: y2 = 200 comes from the layout's place 0, while partIndex 2 and userData 12
    // come from pieces[2].
    s.GetPiece(0, 1, x1, y1, x2, y2, rotated, partIndex, userData);
    EXPECT_EQ(y2, 200);
    EXPECT_EQ(rotated, 0);
    EXPECT_EQ(partIndex, 2);
    EXPECT_EQ(userData, 12);
    s.GetLastPosition(x1, y1);
    EXPECT_EQ(x1, 300);
    EXPECT_EQ(y1, 404);
    EXPECT_EQ(s.GetItemPlacement(2), 1);
    EXPECT_EQ(s.GetItemPlacement(1), -1);
    EXPECT_STREQ(s.GetMessage().CStr(), "L0C300N");

    // Outside the tables or the copies the outputs stay.
    x1 = -1;
    // Cut 1 is past the table, copy 2 is past the copies and waste -1 is negative, so x1 keeps -1.
    s.GetCut(1, x1, y1, x2, y2, t, level, count);
    s.GetPiece(0, 2, x1, y1, x2, y2, rotated, partIndex, userData);
    s.GetWaste(-1, x1, y1, x2, y2);
    EXPECT_EQ(x1, -1);

    // While running, the counts and the message read as empty, and GetWaste writes nothing.
    s.notRunning = 0;
    EXPECT_EQ(s.GetNumberOfPieces(), 0);
    EXPECT_EQ(s.GetNumberOfCopies(), 0);
    EXPECT_STREQ(s.GetMessage().CStr(), "");
    s.GetWaste(0, x1, y1, x2, y2);
    EXPECT_EQ(x1, -1);
}

TEST(SelectOffered, AtMostAsManyOfARunAsTheSheetAreaHolds)
{
    TCutSingleSheet2D s;
    s.SetWidth(1000);
    s.SetHeight(1000);
    std::vector<part2d> offered;
    int32_t n = -1, capacity = -1;

    // 30 pieces of 200 x 200 on 1000 x 1000: the area allows 1000000 / 40000 = 25, so the first 25
    // in list order are offered.
    setPieces(s, run(30, 200, 200));
    s.SelectOffered(offered, n, capacity);
    EXPECT_EQ(n, 25);
    EXPECT_EQ(offered.size(), 25u);
    EXPECT_EQ(capacity, 25);
    EXPECT_EQ(offered[24].index, 24);

    // Only 9 fit geometrically, but the area allows 11.
    setPieces(s, run(30, 300, 300));
    // 1000000 / 90000 is about 11.1, so 11 are offered while capacity rounds up to 12.
    s.SelectOffered(offered, n, capacity);
    EXPECT_EQ(n, 11);
    EXPECT_EQ(capacity, 12); // ceil(1000000 / 90000)
}

TEST(SelectOffered, CapacityCountsFromTheSmallestPiecesUp)
{
    TCutSingleSheet2D s;
    s.SetWidth(100);
    s.SetHeight(50);
    // Ten 20 x 50 pieces (area 1000) are followed by ten 10 x 10 pieces (area 100) on a 100 x 50
    // sheet of area 5000.
    setPieces(s, run(10, 20, 50) + run(10, 10, 10));
    std::vector<part2d> offered;
    int32_t n = 0, capacity = 0;
    s.SelectOffered(offered, n, capacity);
    // Areas 1000 and 100 on 5000: all ten of area 100, then ceil(4000/1000).
    EXPECT_EQ(capacity, 14);
    // 15 are offered: 5 large ones (5000 / 1000) first, then all 10 small ones.
    EXPECT_EQ(n, 15);
    EXPECT_EQ(offered[0].width, 20);
    EXPECT_EQ(offered[5].width, 10);
}

TEST(SelectOffered, TurnedRunsAndPiecesThatFitNowhere)
{
    TCutSingleSheet2D s;
    s.SetWidth(1000);
    s.SetHeight(600);
    // 200 x 700 only fits turned. The piece with rotation 0 must not be
    // carried into the turned run of its neighbours.
    std::vector<part2d> pieces =
        run(2, 200, 700) + run(1, 200, 700, 0) + run(1, 200, 700, 255) + run(1, 2000, 10) + run(1, 0, 100);
    // Piece 1 carries userData, value and fitCount, which must reach its offered entry.
    pieces[1].userData = 5;
    pieces[1].value = 2;
    pieces[1].fitCount = 3;
    setPieces(s, pieces);
    std::vector<part2d> offered;
    int32_t n = 0, capacity = 0;
    // Three are offered: pieces 0 and 1 turned to 700 x 200, and piece 3, whose rotation 255 also
    // lets it turn. Piece 2 may not turn, 2000 x 10 fits neither way, and the 0 x 100 piece is
    // left out.
    s.SelectOffered(offered, n, capacity);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(offered[0].width, 700);
    EXPECT_EQ(offered[0].height, 200);
    EXPECT_EQ(offered[0].turned, 1);
    EXPECT_EQ(offered[1].index, 1);
    EXPECT_EQ(offered[1].userData, 5);
    EXPECT_EQ(offered[1].value, 2);
    EXPECT_EQ(offered[1].fitCount, 3);
    EXPECT_EQ(offered[1].rotation, 1);
    EXPECT_EQ(offered[2].index, 3);
    EXPECT_EQ(offered[2].rotation, 255);
    EXPECT_EQ(offered[2].turned, 1);
    EXPECT_EQ(capacity, 3);

    // When nothing fits, n is 0 and the vector is emptied rather than left holding the last call's
    // pieces.
    setPieces(s, run(3, 2000, 2000));
    s.SelectOffered(offered, n, capacity);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(offered.empty());
}

TEST(TCutSingleSheet2D, PriorityGroups)
{
    TCutSingleSheet2D s;
    // Three 100 x 100 pieces are followed by two 50 x 50 pieces of value 1. Narrowing the third
    // piece to 90 leaves group 0 (pieces 0-2) of mixed size, while group 1 (pieces 3-4) is all one
    // size.
    std::vector<part2d> pieces = run(3, 100, 100) + run(2, 50, 50);
    pieces[2].width = 90; // the first group's last piece differs in size
    for (int i = 3; i < 5; ++i) pieces[static_cast<size_t>(i)].value = 1;
    // groupEnds holds each group's last position (2 and 4), and groupOfPiece holds the group of
    // each position.
    s.GroupPieces(pieces.data(), 5);
    ASSERT_EQ(s.groupCount, 2);
    EXPECT_EQ(s.groupEnds[0], 2);
    EXPECT_EQ(s.groupEnds[1], 4);
    EXPECT_EQ(s.groupOfPiece[3], 1);
    EXPECT_EQ(s.sameSize[0], 0);
    EXPECT_EQ(s.sameSize[1], 1);
    // FreeGroups resets the count, and grouping zero pieces leaves groupEnds null.
    s.FreeGroups();
    EXPECT_EQ(s.groupCount, 0);
    s.GroupPieces(pieces.data(), 0);
    EXPECT_EQ(s.groupEnds, nullptr);
}

TEST(TCutSingleSheet2D, FitsAtHonoursOffsetsAndHoles)
{
    TCutSingleSheet2D s;
    s.SetWidth(1000);
    s.SetHeight(600);
    s.SetBladeWidth(4);
    s.SetLeftTrim(10);
    const sheet_region sheet = makeRegion(0, 0, 1000, 600);
    part2d p;
    p.width = 990;
    p.height = 600;
    // Without the position check the left trim does not narrow the sheet.
    EXPECT_TRUE(s.FitsAt(p, sheet, false, 0, 0, false, nullptr, 0));
    // With it the near margin max(0 + 4, 10) = 10 is taken off.
    EXPECT_TRUE(s.FitsAt(p, sheet, false, 0, 0, true, nullptr, 0));
    // 991 is more than 1000 - 10, so the piece no longer fits.
    p.width = 991;
    EXPECT_FALSE(s.FitsAt(p, sheet, false, 0, 0, true, nullptr, 0));
    // A position further in than the margin counts instead.
    p.width = 900;
    // At x 100 the piece ends at 100 + 900 = 1000; at x 101 it would end at 1001.
    EXPECT_TRUE(s.FitsAt(p, sheet, false, 100, 0, true, nullptr, 0));
    EXPECT_FALSE(s.FitsAt(p, sheet, false, 101, 0, true, nullptr, 0));
    // Wider than the waste: never.
    p.width = 1001;
    EXPECT_FALSE(s.FitsAt(p, sheet, false, 0, 0, false, nullptr, 0));

    // A 20 x 20 hole covering 500 .. 520 in x and 100 .. 120 in y.
    stock_hole hole;
    hole.x1 = 500;
    hole.y1 = 100;
    hole.x2 = 520;
    hole.y2 = 120;
    hole.width = hole.height = 20;
    part2d small;
    small.width = 400;
    small.height = 100;
    // A 400 x 100 piece at x 0 ends at 400, left of the hole. At x 120 it spans 120 .. 520: at y 0
    // it only meets the hole's top edge, at y 50 it overlaps the hole, and at y 120 it starts at
    // the hole's bottom edge.
    EXPECT_TRUE(s.FitsAt(small, sheet, false, 0, 0, true, &hole, 1));
    EXPECT_TRUE(s.FitsAt(small, sheet, false, 120, 0, true, &hole, 1)); // touches the hole's edge
    EXPECT_FALSE(s.FitsAt(small, sheet, false, 120, 50, true, &hole, 1));
    EXPECT_TRUE(s.FitsAt(small, sheet, false, 120, 50, false, &hole, 1)); // holes only with the check
    EXPECT_TRUE(s.FitsAt(small, sheet, false, 120, 120, true, &hole, 1));
}

TEST(TCutSingleSheet2D, HoleCoordinatesAreSortedDistinctAndBeyondTheTrims)
{
    TCutSingleSheet2D s;
    // Left trim 15, top trim 0.
    s.SetLeftTrim(15);
    s.SetTopTrim(0);
    stock_hole holes[3];
    // x 10 lies inside the left trim of 15 and is dropped, and 300 and 40, each shared by two
    // holes, appear only once. y 0 stays because the top trim is 0.
    const int corners[3][4] = {{300, 40, 350, 90}, {10, 40, 300, 60}, {700, 0, 720, 20}};
    for (int i = 0; i < 3; ++i) {
        holes[i].x1 = corners[i][0];
        holes[i].y1 = corners[i][1];
        holes[i].x2 = corners[i][2];
        holes[i].y2 = corners[i][3];
    }
    CoordinateList xs, ys;
    s.HoleCoordinates(holes, 3, xs, ys);
    EXPECT_EQ(std::vector<int32_t>(xs.values, xs.values + xs.count), (std::vector<int32_t>{300, 350, 700, 720}));
    EXPECT_EQ(std::vector<int32_t>(ys.values, ys.values + ys.count), (std::vector<int32_t>{0, 20, 40, 60, 90}));
    // With no holes the lists are empty and their values null.
    s.HoleCoordinates(nullptr, 0, xs, ys);
    EXPECT_EQ(xs.count, 0);
    EXPECT_EQ(ys.values, nullptr);
}

TEST(TCutSingleSheet2D, SortAreaRunsTreatsCloseAreasAsEqual)
{
    // 100 and 99.995 differ by 0.005, and 50 and 50.004 by 0.004. Each pair counts as equal and
    // keeps its list order, so the ascending result is 50, 50.004, 100, 99.995.
    AreaRun runs[4] = {{100.0, 1}, {50.0, 2}, {99.995, 3}, {50.004, 4}};
    TCutSingleSheet2D::SortAreaRuns(runs, 4);
    EXPECT_EQ(runs[0].count, 2);
    EXPECT_EQ(runs[1].count, 4);
    EXPECT_EQ(runs[2].count, 1);
    EXPECT_EQ(runs[3].count, 3);

    // SwapPairs exchanges the members within each pair: a becomes {2, 1} and b becomes {4, 3}.
    IntPair a{1, 2}, b{3, 4};
    TCutSingleSheet2D::SwapPairs(a, b);
    EXPECT_EQ(a.first, 2);
    EXPECT_EQ(b.second, 3);
}
