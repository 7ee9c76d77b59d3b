/*
 * Checks that matrices zero-fill on every resize and report the sizes they were given, and that
 * TActivity has its defaults, copies its counts and clears its values.
 */
#include "engine1d/lp/activity.h"
#include "engine1d/lp/matrix.h"

#include <gtest/gtest.h>

TEST(Matrix, ResizeZeroFillsAndEmptySizesLeaveNoRows)
{
    TDoubleMatrix m;
    m.resize(2, 3);
    m.at(1, 2) = 7.5;
    m.resize(3, 2); // a second resize replaces the rows
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.columnCount(), 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_EQ(m.at(r, c), 0.0);
    m.clear();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);

    TIntMatrix im;
    // A zero row count still records the four columns.
    im.resize(0, 4);
    EXPECT_EQ(im.rowCount(), 0);
    EXPECT_EQ(im.columnCount(), 4);
    im.resize(1, 2);
    EXPECT_EQ(im.at(0, 1), 0);
}

TEST(Activity, ConstructCopyAndClear)
{
    TActivity empty;
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.stock, -1);
    EXPECT_EQ(empty.countOf(0), 0);

    TActivity a(3);
    a.counts = {1, 2, 3};
    a.stock = 4;
    a.value = 1.5;
    a.waste = 7;
    a.used = 93;
    TActivity b(a);
    a.counts[0] = 9; // the copy has its own counts
    EXPECT_EQ(b.counts[0], 1);
    EXPECT_EQ(b.stock, 4);
    EXPECT_EQ(b.used, 93);

    // clear resets stock to -1 and zeroes the value and every count, yet keeps the count of 3
    // rows.
    b.clear();
    EXPECT_EQ(b.stock, -1);
    EXPECT_EQ(b.count, 3);
    EXPECT_EQ(b.countOf(2), 0);
    EXPECT_EQ(b.value, 0.0);
    EXPECT_EQ(b.countOf(3), 0); // outside the rows
}
