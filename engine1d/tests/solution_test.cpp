/*
 * Tests for the solution record SolutionCut1D: how IsBetter ranks two solutions, how Reset and
 * Clear size and free its maps, how Assign deep-copies, how Append moves bars and merges maps, and
 * that length totals are 64-bit. addBar builds bars by hand and updates the totals the same way,
 * so each test controls exactly which figure differs between two solutions.
 */
#include "engine1d/bar_utilization.h"
#include "engine1d/solution_cut1d.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// The IsBetter cases below treat leftovers 1e-6 apart as equal, which is below this tolerance.
constexpr double kTolerance = 0.00001;

// Adds a bar with the given waste, keeping the totals as the methods do.
void addBar(SolutionCut1D& s, int32_t length, int32_t used, double waste, int32_t stock = 0)
{
    auto* bar = new BarUtilization;
    bar->length = length;
    bar->used = used;
    bar->waste = waste;
    bar->stock = stock;
    s.bars.Append(bar);
    s.cut_length += used;
    s.bar_length += length;
    s.waste += waste;
    if (waste > 0) ++s.bars_with_waste;
}

void makeSolution(SolutionCut1D& s, std::initializer_list<double> wastes, int32_t used = 500)
{
    // Every bar is 1000 long and uses 500 unless told otherwise.
    for (double w : wastes) addBar(s, 1000, used, w);
}

} // namespace

TEST(SolutionCut1D, IsBetterRules)
{
    struct Case {
        const char* name;
        void (*fill)(SolutionCut1D& a, SolutionCut1D& b);
        bool aBetter;
        bool bBetter;
    };
    // Each case differs in one figure. For the waste case, 1000 - 500 - 300 leaves 200 lost to
    // cuts against 210. Fewer bars with waste compares {500, 0} with {250, 250}, equal totals. The
    // largest leftover compares {300, 100, 0} with {200, 200, 0}: equal totals and two bars with
    // waste each, so only 300 against 200 decides.
    const Case cases[] = {
        {"both empty", [](SolutionCut1D&, SolutionCut1D&) {}, false, false},
        {"one bar against none", [](SolutionCut1D& a, SolutionCut1D&) { makeSolution(a, {10}); }, true, false},
        {"more cut length",
         [](SolutionCut1D& a, SolutionCut1D& b) {
             makeSolution(a, {0}, 600);
             makeSolution(b, {0}, 500);
         },
         true, false},
        {"less bar length",
         [](SolutionCut1D& a, SolutionCut1D& b) {
             addBar(a, 900, 500, 0);
             addBar(b, 1000, 500, 0);
         },
         true, false},
        {"more total waste (less lost to cuts)",
         [](SolutionCut1D& a, SolutionCut1D& b) {
             makeSolution(a, {300});
             makeSolution(b, {290});
         },
         true, false},
        {"fewer bars with waste",
         [](SolutionCut1D& a, SolutionCut1D& b) {
             makeSolution(a, {500, 0});
             makeSolution(b, {250, 250});
         },
         true, false},
        {"largest single leftover 300 against 200",
         [](SolutionCut1D& a, SolutionCut1D& b) {
             makeSolution(a, {300, 100, 0});
             makeSolution(b, {200, 200, 0});
         },
         true, false},
        {"largest leftovers within the tolerance",
         [](SolutionCut1D& a, SolutionCut1D& b) {
             makeSolution(a, {300, 0});
             makeSolution(b, {300.000001, 0});
             // Total waste is made equal so that only the largest leftovers, 1e-6 apart, remain to
             // compare.
             b.waste = a.waste;
         },
         false, false},
        {"identical", [](SolutionCut1D& a, SolutionCut1D& b) {
             makeSolution(a, {10, 20});
             makeSolution(b, {10, 20});
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolutionCut1D a, b;
        c.fill(a, b);
        EXPECT_EQ(a.IsBetter(b, kTolerance), c.aBetter);
        // Both directions are checked, so two solutions never come out better than each other.
        EXPECT_EQ(b.IsBetter(a, kTolerance), c.bBetter);
    }
}

TEST(SolutionCut1D, ResetSizesTheMapsAndClearFreesThem)
{
    SolutionCut1D s;
    s.part_count = 3;
    s.stock_count = 2;
    // Reset sizes both maps from the counts and fills them with -1.
    s.Reset();
    EXPECT_EQ(s.part_stock, (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(s.stock_bar, (std::vector<int32_t>{-1, -1}));
    addBar(s, 1000, 500, 10);
    s.part_stock[1] = 0;
    // A map made for other counts is resized rather than overrun.
    s.part_count = 5;
    // With bars and a set entry present, Reset frees the bars, zeroes the totals and rebuilds
    // part_stock at the new size 5.
    s.Reset();
    EXPECT_EQ(s.bars.count, 0);
    EXPECT_EQ(s.part_stock, std::vector<int32_t>(5, -1));
    EXPECT_EQ(s.waste, 0.0);
    EXPECT_EQ(s.cut_length, 0);
    // Clear empties both maps and zeroes both counts.
    s.Clear();
    EXPECT_TRUE(s.part_stock.empty());
    EXPECT_TRUE(s.stock_bar.empty());
    EXPECT_EQ(s.part_count, 0);
    EXPECT_EQ(s.stock_count, 0);
}

TEST(SolutionCut1D, AssignCopiesDeeplyAndSelfAssignChangesNothing)
{
    SolutionCut1D a;
    a.part_count = 2;
    a.stock_count = 2;
    a.Reset();
    addBar(a, 1000, 800, 196, 1);
    a.part_stock = {1, 1};
    a.stock_bar = {-1, 0};
    a.price = 12.5;
    a.gross_waste = 200;

    // Self-assignment must keep the bar and its waste.
    a.Assign(a);
    EXPECT_EQ(a.bars.count, 1);
    EXPECT_EQ(a.bar(0)->waste, 196);

    SolutionCut1D b;
    addBar(b, 500, 100, 1);
    // b's own bar is replaced; the copy is a new object with the same stock, totals, maps and
    // counts as a.
    b.Assign(a);
    ASSERT_EQ(b.bars.count, 1);
    EXPECT_NE(b.bar(0), a.bar(0));
    EXPECT_EQ(b.bar(0)->stock, 1);
    EXPECT_EQ(b.cut_length, 800);
    EXPECT_EQ(b.price, 12.5);
    EXPECT_EQ(b.gross_waste, 200);
    EXPECT_EQ(b.part_stock, a.part_stock);
    EXPECT_EQ(b.stock_bar, a.stock_bar);
    EXPECT_EQ(b.part_count, 2);
}

TEST(SolutionCut1D, AppendMovesBarsAndMergesMaps)
{
    SolutionCut1D s;
    s.part_count = 3;
    s.stock_count = 3;
    s.Reset();
    addBar(s, 1000, 600, 396, 0);
    s.part_stock = {0, -1, -1};
    s.stock_bar = {0, -1, -1};

    SolutionCut1D other;
    other.part_count = 3;
    other.stock_count = 3;
    other.Reset();
    addBar(other, 1000, 700, 296, 2);
    other.part_stock = {-1, 2, 2};
    other.stock_bar = {-1, -1, 0};
    other.price = 3;
    BarUtilization* moved = other.bar(0);

    // Entries other than -1 from other overwrite s's part_stock. other's stock_bar values shift by
    // s's bar count, so its bar 0 becomes bar 1. Totals add up: 600 + 700 = 1300 cut and 396 + 296
    // = 692 waste.
    s.Append(other);
    ASSERT_EQ(s.bars.count, 2);
    EXPECT_EQ(s.bar(1), moved);
    EXPECT_EQ(other.bars.count, 0);
    // The bars are moved, so other's list is left empty with a null head.
    EXPECT_EQ(other.bars.head, nullptr);
    EXPECT_EQ(s.part_stock, (std::vector<int32_t>{0, 2, 2}));
    EXPECT_EQ(s.stock_bar, (std::vector<int32_t>{0, -1, 1}));
    EXPECT_EQ(s.cut_length, 1300);
    EXPECT_EQ(s.bar_length, 2000);
    EXPECT_EQ(s.bars_with_waste, 2);
    EXPECT_DOUBLE_EQ(s.waste, 692);
    EXPECT_EQ(s.price, 3);
}

TEST(SolutionCut1D, AppendOntoEmptyThenAppendAFurtherBar)
{
    SolutionCut1D s;
    SolutionCut1D other;
    addBar(other, 1000, 100, 1, 0);
    addBar(other, 1000, 200, 2, 1);
    BarUtilization* first = other.bar(0);
    BarUtilization* second = other.bar(1);
    s.Append(other);
    ASSERT_EQ(s.bars.count, 2);
    EXPECT_EQ(s.bar(0), first);
    EXPECT_EQ(s.bar(1), second);
    auto* third = new BarUtilization;
    s.bars.Append(third);
    EXPECT_EQ(s.bar(2), third);
    // The link from tail back to second shows the moved nodes stay linked, so appending after them
    // works.
    EXPECT_EQ(s.bars.tail->prev->data, second);
}

TEST(SolutionCut1D, TotalsOfScaledLengthsDoNotOverflow32Bits)
{
    SolutionCut1D s;
    // Three bars of 2000000000 total 6000000000, beyond the 32-bit maximum of 2147483647.
    for (int i = 0; i < 3; ++i) addBar(s, 2000000000, 1900000000, 0);
    EXPECT_EQ(s.bar_length, int64_t{6000000000});
    EXPECT_EQ(s.cut_length, int64_t{5700000000});
}
