/*
 * Checks the sheet records and containers: stock copies with their hole tables, stock equality,
 * the merging of equal neighbouring parts and sheets into runs, the growable waste and cut tables,
 * deep Assign of a layout, and the linked sheet list. Each test builds its records by hand, mostly
 * through the local sheet helper. It then calls one routine and checks the resulting fields, so
 * the expectations state what each routine keeps, what it drops and what it compares.
 */
#include "engine2d/sheet_layout.h"
#include "engine2d/sheet_list.h"
#include "engine2d/sheet_records.h"

#include "layout_fixtures.h"

#include <gtest/gtest.h>

using namespace engine2d::test;

namespace {
// Builds a stock sheet whose area is taken in double, so 1000 x 600 gives exactly 600000.0 and the
// product cannot overflow int32. resetHoles gives it the requested hole count, and the tests then
// edit those holes in place.
stock2d sheet(int32_t w, int32_t h, int32_t holes = 0)
{
    stock2d s;
    s.width = w;
    s.height = h;
    s.area = double(w) * h;
    s.resetHoles(holes);
    return s;
}
} // namespace

TEST(SheetRecords, StockCopyOwnsItsHoles)
{
    // One hole's field is changed and index and grain are set, so the copy is checked against
    // values that are not defaults.
    stock2d a = sheet(1000, 600, 2);
    a.holes[1].x2 = 77;
    a.index = 4;
    a.grain = 3;
    // b starts with five holes of its own, so the assignment has to replace a larger existing
    // table, not just fill an empty one.
    stock2d b = sheet(10, 10, 5);
    b = a;
    ASSERT_EQ(b.holeCount, 2);
    // Different pointers with equal contents show that the copy got its own hole table instead of
    // sharing a's.
    EXPECT_NE(b.holes, a.holes);
    EXPECT_EQ(b.holes[1].x2, 77);
    EXPECT_EQ(b.index, 4);
    EXPECT_EQ(b.grain, 3);

    // Assigning a default stock, which has no holes, drops b's table: the count goes to 0 and the
    // pointer to null.
    stock2d none;
    b = none;
    EXPECT_EQ(b.holeCount, 0);
    EXPECT_EQ(b.holes, nullptr);
}

TEST(SheetRecords, StockEqualityIgnoresIndexAndUserDataAndAreaWithinAMillionth)
{
    stock2d a = sheet(1000, 600, 1);
    stock2d b = sheet(1000, 600, 1);
    b.index = 9;
    b.userData = 42;
    // index and userData differ, yet the two stocks still compare equal.
    EXPECT_TRUE(stockEqual(a, b));
    // Area is compared within a tolerance: a difference of 0.0000005 is inside a millionth and
    // 0.000002 is outside it.
    b.area = a.area + 0.0000005;
    EXPECT_TRUE(stockEqual(a, b));
    b.area = a.area + 0.000002;
    EXPECT_FALSE(stockEqual(a, b));
    b.area = a.area;
    // A changed hole corner or a changed trim makes the stocks unequal. Each field is put back
    // before the next check, so only one difference is tested at a time.
    b.holes[0].y2 = 1;
    EXPECT_FALSE(stockEqual(a, b));
    b.holes[0].y2 = 0;
    b.rightTrim = 5;
    EXPECT_FALSE(stockEqual(a, b));
}

TEST(SheetRecords, MergedPartsCountRunsOfEqualNeighbours)
{
    // Parts 0-2 are equal neighbours and part 3 differs in size. Part 4 equals the first three but
    // is not next to them, so it starts a run of its own: only adjacent entries merge, giving runs
    // of 3, 1 and 1.
    part2d_array parts;
    parts.allocate(5);
    const int sizes[5][2] = {{300, 200}, {300, 200}, {300, 200}, {100, 100}, {300, 200}};
    for (int i = 0; i < 5; ++i) {
        parts.items[i].width = sizes[i][0];
        parts.items[i].height = sizes[i][1];
        parts.items[i].rotation = 1;
        parts.items[i].userData = 100 + i; // does not split a run
        // Indexes run backwards (4, 3, 2, 1, 0), so a map addressed by part index can be told
        // apart from one addressed by position.
        parts.items[i].index = 4 - i;
    }
    part2d_array_merged merged;
    std::vector<int32_t> map;
    BuildMergedParts(parts, merged, map);
    ASSERT_EQ(merged.count, 3);
    // Each merged entry records its run length and the position of its first part.
    EXPECT_EQ(merged.items[0].count, 3);
    EXPECT_EQ(merged.items[0].first, 0);
    EXPECT_EQ(merged.items[1].width, 100);
    EXPECT_EQ(merged.items[1].first, 3);
    EXPECT_EQ(merged.items[2].first, 4);
    EXPECT_EQ(merged.items[2].rotation, 1);
    EXPECT_EQ(merged.items[2].grain, 255);
    ASSERT_EQ(map.size(), 5u);
    // index 4 - i sits at position i
    EXPECT_EQ(map[4], 0);
    // Index 2 sits at position 2, inside the first run, so it maps to run 0. Index 1 (position 3)
    // maps to run 1, and index 0 (position 4) maps to run 2.
    EXPECT_EQ(map[2], 0);
    EXPECT_EQ(map[1], 1);
    EXPECT_EQ(map[0], 2);

    // Part 3 gets the same size as its neighbours but rotation 0 instead of 1. It still forms a
    // run of its own, so rotation counts toward equality while userData does not.
    parts.items[3].rotation = 0;
    parts.items[3].width = 300;
    parts.items[3].height = 200;
    BuildMergedParts(parts, merged, map);
    EXPECT_EQ(merged.count, 3); // the rotation byte tells them apart
}

TEST(SheetRecords, MergedStockTakesTheRunsFirstSheet)
{
    stock2d_array stock;
    // There are three identical 2000 x 1000 sheets with a bottom trim. The third then gets value
    // 1, which splits it into a second run.
    stock.allocate(3);
    for (int i = 0; i < 3; ++i) {
        stock.items[i] = sheet(2000, 1000);
        stock.items[i].index = i;
        stock.items[i].bottomTrim = 10;
    }
    stock.items[2].value = 1;
    stock2d_array_merged merged;
    std::vector<int32_t> map;
    BuildMergedStock(stock, merged, map);
    ASSERT_EQ(merged.count, 2);
    EXPECT_EQ(merged.items[0].count, 2);
    EXPECT_EQ(merged.items[0].bottomTrim, 10);
    // The merged entry carries its first sheet's trim and area (2000 x 1000 = 2000000).
    EXPECT_DOUBLE_EQ(merged.items[0].area, 2000000.0);
    EXPECT_EQ(merged.items[1].first, 2);
    // map is addressed by sheet index, which here equals the position: sheets 0 and 1 belong to
    // run 0 and sheet 2 to run 1.
    EXPECT_EQ(map, (std::vector<int32_t>{0, 0, 1}));
}

TEST(Chromosome, FreshLayoutAndGrowingTables)
{
    // A fresh layout has no tables, an empty text and repository index -1.
    Chromosome c;
    EXPECT_EQ(c.index_repository, -1);
    EXPECT_EQ(c.wastes, nullptr);
    EXPECT_EQ(c.cuts, nullptr);
    EXPECT_EQ(c.text.Length(), 0);
    // The first growth allocates a waste table but leaves the count at 0. The new entries start
    // with parent -1 and zero width.
    c.GrowWasteTable();
    ASSERT_NE(c.wastes, nullptr);
    EXPECT_EQ(c.wasteCount, 0);
    EXPECT_EQ(c.wastes[0].parent, -1);
    EXPECT_EQ(c.wastes[0].width, 0);

    // With one waste stored, growing again keeps that waste and initialises the new slot after it.
    c.wastes[0] = waste(0, 0, 10, 10);
    c.wasteCount = 1;
    c.GrowWasteTable();
    EXPECT_EQ(c.wasteCount, 1);
    EXPECT_EQ(c.wastes[0].x2, 10);
    EXPECT_EQ(c.wastes[1].parent, -1);

    // Two grows starting from no table leave a capacity of 2, and the cut stored between the grows
    // keeps its thickness.
    c.GrowCutTable();
    c.cuts[0] = cut(5, 0, 5, 10, 3);
    c.cutCount = 1;
    c.GrowCutTable();
    EXPECT_EQ(c.cuts[0].thickness, 3);
    EXPECT_EQ(c.cutCapacity, 2);
}

TEST(Chromosome, AssignCopiesEverythingButTheItemCount)
{
    Chromosome a;
    a.width = 1000;
    a.height = 600;
    // The source has itemCount 7 and the target 2; after Assign the target still has 2.
    a.itemCount = 7;
    a.allocatePieces(2);
    a.pieces[1] = piece(0, 0, 400, 300);
    a.pieceCount = 2;
    a.allocateCuts(1);
    a.cuts[0] = cut(400, 0, 400, 600, 4);
    a.cutCount = 1;
    // cnc_moves is allocated directly with new[] and given three entries; the third is marked so
    // its copy can be checked.
    a.cnc_moves = new sheet_cut[3];
    a.number_of_cnc_moves = 3;
    a.cnc_moves[2].inserted = 1;
    // The copy later reports 2 used priorities although the test never sets that count, so the
    // count follows from this allocation.
    a.allocatePriorities(2);
    a.distinct_priorities[1] = 5;
    a.surface_covered_by_priorities[1] = 12.5;
    a.covered_area_percent = 40.0;
    a.index_repository = 3;
    a.text.SetText("L0C400N");
    a.last_x = 404;

    Chromosome b;
    b.itemCount = 2;
    // Assign copies deeply: pieces point to a new table, and every scalar, table and the text
    // carry over.
    b.Assign(a);
    EXPECT_EQ(b.itemCount, 2);
    EXPECT_TRUE(SameSheetLayout(a, b));
    EXPECT_NE(b.pieces, a.pieces);
    EXPECT_EQ(b.pieces[1].x2, 400);
    EXPECT_EQ(b.cnc_moves[2].inserted, 1);
    EXPECT_EQ(b.number_of_used_priorities, 2);
    EXPECT_EQ(b.distinct_priorities[1], 5);
    EXPECT_DOUBLE_EQ(b.surface_covered_by_priorities[1], 12.5);
    EXPECT_DOUBLE_EQ(b.covered_area_percent, 40.0);
    EXPECT_EQ(b.index_repository, 3);
    EXPECT_STREQ(b.text.CStr(), "L0C400N");
    EXPECT_EQ(b.last_x, 404);

    // Assigning a layout to itself leaves it intact, text included.
    b.Assign(b);
    EXPECT_TRUE(SameSheetLayout(a, b));
    EXPECT_STREQ(b.text.CStr(), "L0C400N");

    // Changing one cut's thickness makes SameSheetLayout false, so cut thickness takes part in
    // that comparison.
    b.cuts[0].thickness = 3;
    EXPECT_FALSE(SameSheetLayout(a, b));
}

TEST(TSheetList, AddRemoveAndTakeOver)
{
    // The list holds pointers to these items; the items themselves stay in the array.
    Chromosome items[4];
    TSheetList list;
    // Removing from an empty list does nothing. Removing the only node clears head, tail and
    // count.
    list.RemoveAt(0); // empty: nothing
    list.Add(&items[0]);
    list.RemoveAt(0);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(list.count, 0);

    list.Add(&items[0]);
    list.Add(&items[1]);
    list.Add(&items[2]);
    // Indexes 3 and -1 lie outside 0 .. 2 and change nothing.
    list.RemoveAt(3);
    list.RemoveAt(-1);
    EXPECT_EQ(list.count, 3);
    // Removing the last node moves tail to the node before it and ends that node's next link.
    list.RemoveAt(2);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(TSheetList::NodeItem(list.tail), &items[1]);
    EXPECT_EQ(list.tail->next, nullptr);
    EXPECT_EQ(list.Item(1), &items[1]);
    // Item past the end and NodeItem of null both return null.
    EXPECT_EQ(list.Item(2), nullptr);
    EXPECT_EQ(TSheetList::NodeItem(nullptr), nullptr);

    TSheetList other;
    other.Add(&items[3]);
    // TakeOver appends other's nodes at the tail and leaves other empty, so each node is held by
    // one list.
    list.TakeOver(other);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.Item(2), &items[3]);
    EXPECT_EQ(TSheetList::NodeItem(list.tail), &items[3]);
    EXPECT_EQ(other.head, nullptr);
    EXPECT_EQ(other.count, 0);
}
