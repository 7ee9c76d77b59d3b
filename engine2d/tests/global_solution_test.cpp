/*
 * Tests TGlobalSolution, which holds sheet layouts in its sheets list along with two maps,
 * stockUsage and piecePlacement, that are sized by setTableSizes and filled with -1 by Reset.
 * ComputeTotals walks the sheets to sum pieces, wastes, cuts and areas and takes the last sheet's
 * position. Append moves another solution's sheets to the end and shifts its stock entries past
 * the sheets already present. Assign builds an independent copy.
 */
#include "engine2d/global_solution.h"
#include "engine2d/sheet_layout.h"

#include "layout_fixtures.h"

#include <gtest/gtest.h>

using namespace engine2d::test;

namespace {
// A heap sheet with one piece slot and pieceCount 1, so each sheet adds one to totalPieces.
Chromosome* layout(int32_t w, int32_t h, double covered, double surfmax1, int32_t lastX, int32_t lastY)
{
    auto* c = new Chromosome;
    c->width = w;
    c->height = h;
    c->covered_area_by_parts_full = covered;
    c->surfmax1 = surfmax1;
    c->last_x = lastX;
    c->last_y = lastY;
    c->allocatePieces(1);
    c->pieceCount = 1;
    return c;
}

void sized(TGlobalSolution& s, int32_t stock, int32_t pieces)
{
    s.setTableSizes(stock, pieces);
    s.Reset();
}
} // namespace

TEST(TGlobalSolution, ResetMakesMapsOfMinusOneAndClearFreesThem)
{
    TGlobalSolution s;
    sized(s, 3, 4);
    ASSERT_NE(s.stockUsage, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.stockUsage[i], -1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.piecePlacement[i], -1);
    s.sheets.Add(layout(100, 100, 10, 0, 0, 0));
    s.totalPieces = 1;
    s.lastX = 5;
    s.stockUsage[0] = 0;
    // Reset empties the sheet list, zeroes the totals and last position, and refills the maps with
    // -1 while keeping their sizes.
    s.Reset();
    EXPECT_EQ(s.sheets.count, 0);
    EXPECT_EQ(s.stockCount, 3);
    EXPECT_EQ(s.stockUsage[0], -1);
    EXPECT_EQ(s.totalPieces, 0);
    EXPECT_EQ(s.lastX, 0);
    // Clear releases the maps and zeroes their counts.
    s.Clear();
    EXPECT_EQ(s.stockUsage, nullptr);
    EXPECT_EQ(s.pieceCount, 0);
}

TEST(TGlobalSolution, ComputeTotalsSumsSheetsWastesAndCuts)
{
    TGlobalSolution s;
    sized(s, 2, 2);
    // Sheet a's surfmax1 of 120000 replaces this value.
    s.largestWaste = 5000.0;
    Chromosome* a = layout(1000, 600, 360000, 120000, 700, 600);
    a->allocateWastes(2);
    a->wastes[0] = waste(0, 0, 296, 600);  // useful
    a->wastes[1] = waste(704, 0, 1000, 5); // a side below 10: garbage
    a->wasteCount = 2;
    a->allocateCuts(2);
    a->cuts[0] = cut(400, 0, 400, 600, 4);
    a->cuts[1] = cut(0, 300, 400, 300, 4);
    a->cutCount = 2;
    Chromosome* b = layout(500, 500, 250000, 0, 500, 500);
    s.sheets.Add(a);
    s.sheets.Add(b);
    // Both wastes count in waste_surface; the thin one also counts in garbage_waste.
    s.ComputeTotals(10);

    EXPECT_EQ(s.totalPieces, 2);
    EXPECT_EQ(s.totalWastes, 2);
    EXPECT_EQ(s.totalCuts, 2);
    EXPECT_DOUBLE_EQ(s.totalCovered, 610000.0);
    // Sheet a leaves 1000 * 600 - 360000 uncovered; b is 500 * 500 and fully covered, so it adds
    // 0.
    EXPECT_DOUBLE_EQ(s.totalUncovered, 600000.0 - 360000.0 + 0.0);
    EXPECT_DOUBLE_EQ(s.largestWaste, 120000.0);
    EXPECT_DOUBLE_EQ(a->waste_surface, 296.0 * 600 + 296.0 * 5);
    EXPECT_DOUBLE_EQ(a->garbage_waste, 296.0 * 5);
    EXPECT_DOUBLE_EQ(s.totalWasteSurface, a->waste_surface);
    // Cut length is 600 + 400; cut_waste multiplies it by the blade of 4.
    EXPECT_DOUBLE_EQ(a->cut_length, 1000.0);
    EXPECT_DOUBLE_EQ(a->cut_waste, 4000.0);
    // These come from the last sheet, b.
    EXPECT_EQ(s.lastX, 500);
    EXPECT_EQ(s.lastWidth, 500);
}

TEST(TGlobalSolution, ComputeTotalsOnAnEmptyListKeepsLastSheetAndLargestWaste)
{
    TGlobalSolution s;
    s.totalPieces = 4;
    s.totalCovered = 10;
    s.largestWaste = 77;
    s.lastX = 3;
    s.lastHeight = 9;
    // With no sheets, the counts and sums drop to zero, but largestWaste and the last-sheet
    // figures keep their earlier values.
    s.ComputeTotals(0);
    EXPECT_EQ(s.totalPieces, 0);
    EXPECT_DOUBLE_EQ(s.totalCovered, 0.0);
    EXPECT_DOUBLE_EQ(s.largestWaste, 77.0);
    EXPECT_EQ(s.lastX, 3);
    EXPECT_EQ(s.lastHeight, 9);
}

TEST(TGlobalSolution, AppendMovesLayoutsAndShiftsStockUsage)
{
    TGlobalSolution target;
    sized(target, 4, 3);
    target.sheets.Add(layout(100, 100, 50, 10, 1, 1));
    target.stockUsage[0] = 0;
    target.piecePlacement[0] = 0;
    target.totalPieces = 1;
    target.totalCovered = 50;
    target.largestWaste = 10;

    TGlobalSolution other;
    sized(other, 4, 3);
    other.sheets.Add(layout(200, 100, 80, 40, 7, 8));
    other.sheets.Add(layout(200, 100, 60, 20, 9, 9));
    other.stockUsage[0] = 5; // taken already in the target: kept
    other.stockUsage[2] = 0;
    other.stockUsage[3] = 1;
    other.piecePlacement[1] = 3;
    other.piecePlacement[2] = 2;
    other.totalPieces = 2;
    other.totalCovered = 140;
    other.largestWaste = 40;
    other.lastX = 9;
    other.lastWidth = 200;

    // Other's stock entries 0 and 1 become 1 and 2, placed after the target's one sheet. Entry 0
    // keeps the target's 0, not other's 5. Piece placements 3 and 2 pass across unchanged, covered
    // areas add up to 50 + 140, and the last position comes from other.
    target.Append(other);
    EXPECT_EQ(target.sheets.count, 3);
    EXPECT_EQ(other.sheets.count, 0);
    EXPECT_EQ(other.stockUsage[2], 0); // the donor keeps its maps
    EXPECT_EQ(target.stockUsage[0], 0);
    EXPECT_EQ(target.stockUsage[1], -1);
    EXPECT_EQ(target.stockUsage[2], 1);
    EXPECT_EQ(target.stockUsage[3], 2);
    EXPECT_EQ(target.piecePlacement[0], 0);
    EXPECT_EQ(target.piecePlacement[1], 3);
    EXPECT_EQ(target.piecePlacement[2], 2);
    EXPECT_EQ(target.totalPieces, 3);
    EXPECT_DOUBLE_EQ(target.totalCovered, 190.0);
    EXPECT_DOUBLE_EQ(target.largestWaste, 40.0);
    EXPECT_EQ(target.lastX, 9);
    EXPECT_EQ(target.lastWidth, 200);
}

TEST(TGlobalSolution, AppendingAnEmptySolutionKeepsTheTargetsFigures)
{
    TGlobalSolution target;
    sized(target, 2, 2);
    target.sheets.Add(layout(100, 100, 50, 10, 1, 1));
    target.largestWaste = 10;
    target.lastX = 60;
    target.lastY = 70;
    target.lastWidth = 100;
    target.lastHeight = 100;

    TGlobalSolution empty;
    sized(empty, 2, 2);
    // Appending no sheets leaves the largest waste and the last position untouched.
    target.Append(empty);
    EXPECT_EQ(target.sheets.count, 1);
    EXPECT_DOUBLE_EQ(target.largestWaste, 10.0);
    EXPECT_EQ(target.lastX, 60);
    EXPECT_EQ(target.lastY, 70);
    EXPECT_EQ(target.lastWidth, 100);
    EXPECT_EQ(target.lastHeight, 100);
}

TEST(TGlobalSolution, AssignIsADeepCopy)
{
    TGlobalSolution a;
    sized(a, 2, 3);
    Chromosome* c = layout(100, 100, 50, 10, 1, 1);
    c->text.SetText("x");
    a.sheets.Add(c);
    a.piecePlacement[2] = 1;
    a.totalPieces = 1;
    a.lastY = 4;

    TGlobalSolution b;
    sized(b, 1, 1);
    b.sheets.Add(layout(1, 1, 1, 1, 1, 1));
    // b's own sheet and sizes are replaced: one new sheet object with the same text, and a
    // separate piecePlacement of a's size.
    b.Assign(a);
    EXPECT_EQ(b.sheets.count, 1);
    EXPECT_NE(b.sheets.Item(0), a.sheets.Item(0));
    EXPECT_STREQ(b.sheets.Item(0)->text.CStr(), "x");
    EXPECT_EQ(b.pieceCount, 3);
    EXPECT_NE(b.piecePlacement, a.piecePlacement);
    EXPECT_EQ(b.piecePlacement[2], 1);
    EXPECT_EQ(b.lastY, 4);
    b.Assign(b);
    EXPECT_EQ(b.sheets.count, 1);
}
