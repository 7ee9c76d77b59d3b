#include "engine2d/piece_orders.h"
#include "engine2d/stable_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
part2d part(int32_t w, int32_t h, int32_t value = 0, int32_t fitCount = 0)
{
    part2d p;
    p.width = w;
    p.height = h;
    p.value = value;
    p.fitCount = fitCount;
    return p;
}

std::vector<int32_t> identity(int n)
{
    std::vector<int32_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = i;
    return v;
}
} // namespace

TEST(StableSort, TiesKeepTheirOriginalOrderEvenUnderATolerance)
{
    // Values within 0.5 count as equal, which is no strict weak order: 1.0,
    // 1.4 and 1.8 are not all "equal" to each other.
    std::vector<std::pair<double, int>> v{{1.8, 0}, {1.0, 1}, {1.4, 2}, {0.1, 3}, {1.0, 4}};
    engine2d::stableSortBy(v.data(), static_cast<int32_t>(v.size()),
                           [](const auto& a, const auto& b) { return b.first - a.first > 0.5; });
    EXPECT_EQ(v[0].second, 3);
    // Every neighbour pair is in order or a tie.
    for (size_t i = 1; i < v.size(); ++i) EXPECT_FALSE(v[i - 1].first - v[i].first > 0.5);
    // The two 1.0 entries keep their order.
    std::vector<int> ones;
    for (auto& e : v)
        if (e.first == 1.0) ones.push_back(e.second);
    EXPECT_EQ(ones, (std::vector<int>{1, 4}));
}

TEST(SortStock, ValueThenAreaThenIndex)
{
    stock2d s[4];
    const int dims[4][3] = {{300, 200, 0}, {200, 300, 0}, {100, 100, 1}, {500, 500, 0}};
    for (int i = 0; i < 4; ++i) {
        s[i].width = dims[i][0];
        s[i].height = dims[i][1];
        s[i].value = dims[i][2];
        s[i].area = 1.0; // not looked at: the area comes from the sizes
        s[i].index = 3 - i;
    }
    SortStock(s, 0, 3);
    // equal value and area: the smaller index first (index 2 before 3)
    EXPECT_EQ(s[0].index, 2);
    EXPECT_EQ(s[1].index, 3);
    EXPECT_EQ(s[2].index, 0);
    EXPECT_EQ(s[3].index, 1); // value 1 last
}

TEST(SortParts, AreaAndTheSideOrders)
{
    part2d table[3] = {part(100, 100), part(300, 300, 0, 2), part(250, 240)};
    SortParts(table, 0, 2);
    EXPECT_EQ(table[0].width, 250); // larger area first
    EXPECT_EQ(table[1].width, 100);
    EXPECT_EQ(table[2].width, 300); // fits more sheets: later

    // 300 x 200 and 250 x 240 have the same area, 60000: a tie, which keeps
    // the table order; the side orders tell them apart either way round.
    for (bool swapped : {false, true}) {
        const part2d pieces[2] = {swapped ? part(250, 240) : part(300, 200),
                                  swapped ? part(300, 200) : part(250, 240)};
        const int32_t wide = swapped ? 1 : 0;  // the 300 x 200 piece
        const int32_t other = 1 - wide;
        std::vector<int32_t> order = identity(2);
        SortPartIndexByArea(pieces, order.data(), 0, 1);
        EXPECT_EQ(order, identity(2));
        order = {1, 0};
        SortPartIndexByLongerSide(pieces, order.data(), 0, 1);
        EXPECT_EQ(order, (std::vector<int32_t>{wide, other}));
        order = identity(2);
        SortPartIndexByShorterSide(pieces, order.data(), 0, 1);
        EXPECT_EQ(order, (std::vector<int32_t>{other, wide}));
    }
}

TEST(SortParts, ValueComesFirstAndEqualPiecesKeepTheirOrder)
{
    part2d table[4] = {part(10, 10, 2), part(500, 500, 1), part(20, 20, 1), part(500, 500, 1)};
    for (int i = 0; i < 4; ++i) table[i].index = i;
    SortParts(table, 0, 3);
    EXPECT_EQ(table[0].index, 1);
    EXPECT_EQ(table[1].index, 3);
    EXPECT_EQ(table[2].index, 2);
    EXPECT_EQ(table[3].index, 0);
}

TEST(OrderRuns, ByAreaAndByCount)
{
    // One group; runs of total areas 10, 30, 20.
    const part2d byArea[6] = {part(1, 10), part(3, 10), part(1, 5), part(1, 5), part(1, 5), part(1, 5)};
    const int32_t end1[1] = {5};
    std::vector<int32_t> order(6);
    OrderRunsByArea(byArea, order.data(), 6, end1, 1);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 4, 5, 0}));

    // Runs with counts 2, 5, 5 and total areas 80, 100, 120.
    std::vector<part2d> byCount;
    for (int i = 0; i < 2; ++i) byCount.push_back(part(5, 8));
    for (int i = 0; i < 5; ++i) byCount.push_back(part(4, 5));
    for (int i = 0; i < 5; ++i) byCount.push_back(part(4, 6));
    const int32_t end2[1] = {11};
    order.assign(12, -1);
    OrderRunsByCount(byCount.data(), order.data(), 12, end2, 1);
    EXPECT_EQ(order, (std::vector<int32_t>{7, 8, 9, 10, 11, 2, 3, 4, 5, 6, 0, 1}));
}

TEST(OrderRuns, PiecesNeverLeaveTheirGroup)
{
    const part2d pieces[4] = {part(1, 1, 0), part(9, 9, 0), part(1, 1, 1), part(9, 9, 1)};
    const int32_t ends[2] = {1, 3};
    std::vector<int32_t> order(4);
    OrderRunsByArea(pieces, order.data(), 4, ends, 2);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 0, 3, 2}));
    OrderRunsByCount(pieces, order.data(), 4, ends, 2);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 0, 3, 2}));
}

TEST(SortIntsWithPairs, PairsFollowTheirKeys)
{
    int32_t keys[4] = {5, 5, 2, 9};
    double areas[4] = {1.0, 2.0, 3.0, 4.0};
    SortIntsWithPairs(keys, areas, 0, 3);
    EXPECT_EQ(std::vector<int32_t>(keys, keys + 4), (std::vector<int32_t>{2, 5, 5, 9}));
    EXPECT_EQ(std::vector<double>(areas, areas + 4), (std::vector<double>{3.0, 1.0, 2.0, 4.0}));

    int32_t same[2] = {5, 5};
    int32_t tags[2] = {10, 20};
    SortIntsWithPairs(same, tags, 0, 1);
    EXPECT_EQ(tags[0], 10);
    EXPECT_EQ(tags[1], 20);
}
