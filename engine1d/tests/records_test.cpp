/*
 * Tests for the record types: part and stock equality through SameAs, merging of equal
 * neighbouring records into kinds with an index map, deep copying and clearing of bar
 * utilisations, the bar list helpers, and deletion of a bar-carrying column through its base
 * class. Each test builds its records by hand and compares fields directly, so the expected
 * numbers below follow from the inputs shown.
 */
#include "engine1d/activity_with_bar.h"
#include "engine1d/bar_utilization.h"
#include "engine1d/part1d.h"
#include "engine1d/stock1d.h"
#include "model/lista.h"

#include <gtest/gtest.h>

namespace {
// Builds a part with right angles and no weight unless told otherwise; the index is what Build's
// map is keyed on, so tests set it apart from the array position.
part1d makePart(int32_t length, double a1 = 90, double a2 = 90, double weight = 0, int32_t index = 0)
{
    part1d p;
    p.length = length;
    p.angle1 = a1;
    p.angle2 = a2;
    p.weight = weight;
    p.index = index;
    return p;
}
} // namespace

TEST(Part1D, SameAsComparesLengthAnglesAndWeightOnly)
{
    struct Case {
        const char* name;
        part1d other;
        bool same;
    };
    // Each case changes one field of this base, so a mismatch points at that field alone.
    const part1d base = makePart(300, 45, 135, 2.5);
    part1d differentValueAndData = base;
    differentValueAndData.value = 7;
    differentValueAndData.data = 1234;
    differentValueAndData.index = 9;
    differentValueAndData.placed = 1;
    // Angles 1e-7 apart still match while 2e-6 apart do not, so the angle tolerance lies between
    // the two; the last case shows value, data, index and placed are ignored.
    const Case cases[] = {
        {"angle within 1e-7", makePart(300, 45 + 1e-7, 135, 2.5), true},
        {"angle off by 2e-6", makePart(300, 45 + 2e-6, 135, 2.5), false},
        {"second angle off", makePart(300, 45, 135.1, 2.5), false},
        {"weight off", makePart(300, 45, 135, 2.6), false},
        {"length off", makePart(301, 45, 135, 2.5), false},
        {"value, data, index and mark differ", differentValueAndData, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(base.SameAs(c.other), c.same);
        // Checked in both directions so SameAs must give the same answer whichever record it is
        // called on.
        EXPECT_EQ(c.other.SameAs(base), c.same);
    }
}

TEST(Stock1D, SameAsComparesLengthGroupAndPrice)
{
    stock1d a;
    a.length = 6000;
    a.price = 10;
    stock1d b = a;
    b.group = 1;
    // Equal length and price but different group still differ.
    EXPECT_FALSE(a.SameAs(b));
    b.group = 0;
    // A price 5e-7 away matches, one 0.01 away does not.
    b.price = 10 + 5e-7;
    EXPECT_TRUE(a.SameAs(b));
    b.price = 10.01;
    EXPECT_FALSE(a.SameAs(b));
}

TEST(Part1DArrayMerged, BuildGroupsNeighboursAndMapsByIndex)
{
    part1d_array parts;
    parts.allocate(3);
    // Parts 0 and 1 are equal neighbours and become kind 0 with count 2 and first 0; part 2
    // becomes kind 1. The map is indexed by each part's index field: index 2 and index 0 map to
    // kind 0 and index 1 to kind 1, giving {0, 1, 0}.
    parts[0] = makePart(500, 90, 90, 0, 2); // A
    parts[1] = makePart(500, 90, 90, 0, 0); // A
    parts[2] = makePart(300, 45, 90, 0, 1); // B
    part1d_array_merged merged;
    std::vector<int32_t> map;
    part1d_array_merged::Build(parts, merged, map);
    ASSERT_EQ(merged.count, 2);
    EXPECT_EQ(merged[0].length, 500);
    EXPECT_EQ(merged[0].count, 2);
    EXPECT_EQ(merged[0].first, 0);
    EXPECT_EQ(merged[1].length, 300);
    EXPECT_EQ(merged[1].count, 1);
    EXPECT_EQ(merged[1].first, 2);
    EXPECT_EQ(merged[1].angle1, 45);
    EXPECT_EQ(map, (std::vector<int32_t>{0, 1, 0}));

    // Kinds that are not neighbours stay apart; an index no record has maps to -1.
    parts.allocate(3);
    // The two 500s are equal but separated by the 300, so they form separate kinds. The map is
    // sized to the largest index plus one, four entries, and index 2, held by no part, stays -1.
    parts[0] = makePart(500, 90, 90, 0, 0);
    parts[1] = makePart(300, 90, 90, 0, 1);
    parts[2] = makePart(500, 90, 90, 0, 3);
    part1d_array_merged::Build(parts, merged, map);
    EXPECT_EQ(merged.count, 3);
    EXPECT_EQ(map, (std::vector<int32_t>{0, 1, -1, 2}));

    // An empty input clears both the merged array and the map.
    parts.clear();
    part1d_array_merged::Build(parts, merged, map);
    EXPECT_EQ(merged.count, 0);
    EXPECT_TRUE(map.empty());
}

TEST(Stock1DArrayMerged, BuildKeepsTheFirstPriceAndSplitsGroups)
{
    stock1d_array stock;
    stock.allocate(4);
    const int32_t lengths[] = {6000, 6000, 6000, 6000};
    const int32_t groups[] = {0, 0, 0, 1};
    // The third price is 1.2e-6 from the first but only 7e-7 from the second, so each neighbour
    // step is within tolerance and all three join one kind.
    const double prices[] = {10, 10 + 5e-7, 10 + 1.2e-6, 10};
    for (int32_t i = 0; i < 4; ++i) {
        stock[i].length = lengths[i];
        stock[i].group = groups[i];
        stock[i].price = prices[i];
        stock[i].index = i;
    }
    stock1d_array_merged merged;
    std::vector<int32_t> map;
    stock1d_array_merged::Build(stock, merged, map);
    // Neighbours chain within 1e-6 each, so the first three are one kind;
    // the other group is its own kind.
    ASSERT_EQ(merged.count, 2);
    EXPECT_EQ(merged[0].count, 3);
    // The merged kind keeps the price of its first record, 10, not a later one.
    EXPECT_EQ(merged[0].price, 10);
    EXPECT_EQ(merged[1].first, 3);
    EXPECT_EQ(map, (std::vector<int32_t>{0, 0, 0, 1}));
}

TEST(BarUtilization, AssignIsDeepAndSelfAssignKeepsTheBar)
{
    BarUtilization a;
    a.count = 2;
    // The second field of each piece is turn_oy and the fourth is part, as the checks below read
    // them.
    a.pieces = {{0, 1, 0, 4}, {1, 0, 1, 7}};
    a.stock = 3;
    a.length = 6000;
    a.used = 5000;
    a.waste = 990;
    a.last_cut = 4;
    a.gross_waste = 1000;
    // Self-assignment must keep the pieces, so Assign cannot clear its own data before copying.
    a.Assign(a);
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a.pieces[1].part, 7);

    BarUtilization b;
    b.Assign(a);
    // Changing the source after the copy shows that b holds its own pieces.
    a.pieces[0].part = 99;
    EXPECT_EQ(b.pieces[0].part, 4);
    EXPECT_EQ(b.pieces[0].turn_oy, 1);
    EXPECT_EQ(b.used, 5000);
    EXPECT_EQ(b.last_cut, 4);

    // Clear zeroes the count, length and waste and empties pieces.
    b.Clear();
    EXPECT_EQ(b.count, 0);
    EXPECT_TRUE(b.pieces.empty());
    EXPECT_EQ(b.length, 0);
    EXPECT_EQ(b.waste, 0.0);
}

TEST(BarUtilization, CopyBarListAppendsDeepCopiesInOrder)
{
    TLista source, target;
    for (int32_t i = 0; i < 3; ++i) {
        auto* bar = new BarUtilization;
        bar->stock = i;
        bar->count = 1;
        bar->pieces = {{0, 0, 0, i}};
        source.Append(bar);
    }
    auto* existing = new BarUtilization;
    existing->stock = 42;
    target.Append(existing);
    // The copies are appended after target's existing bar in source order, and source keeps its
    // three bars. Both lists own their bars, so each is freed with DeleteBarList, which also
    // empties the list.
    CopyBarList(target, source);
    ASSERT_EQ(target.count, 4);
    EXPECT_EQ(static_cast<BarUtilization*>(target.GetAt(0))->stock, 42);
    for (int32_t i = 0; i < 3; ++i) {
        auto* copy = static_cast<BarUtilization*>(target.GetAt(i + 1));
        EXPECT_NE(copy, source.GetAt(i));
        EXPECT_EQ(copy->stock, i);
        EXPECT_EQ(copy->pieces[0].part, i);
    }
    EXPECT_EQ(source.count, 3);
    DeleteBarList(source);
    DeleteBarList(target);
    EXPECT_EQ(target.count, 0);
}

TEST(ActivityWithBar, DeletedThroughTheBaseFreesItsBar)
{
    TLista patterns;
    // The column owns its bar through a unique_ptr.
    auto* column = new TActivityWithBar(2);
    column->bar = std::make_unique<BarUtilization>();
    column->bar->count = 1;
    column->bar->pieces = {{0, 0, 0, 5}};
    patterns.Append(column);
    // The list's owner deletes columns as TActivity; the sanitizer catches a leaked bar.
    for (TListaNode* p = patterns.head; p; p = p->next) delete static_cast<TActivity*>(p->data);
    // The columns are already deleted, so Clear only drops the nodes.
    patterns.Clear();
}
