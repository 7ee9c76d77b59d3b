// The method portfolio: the stock orders, the gates that choose the methods,
// and the passes over finished solutions (square-cut ordering, reordering of
// short angled bars, re-laying square-cut bars with the true angles).

#include "method_fixture.h"

#include "engine1d/angled_passes.h"
#include "engine1d/method_portfolio.h"
#include "engine1d/single_bar_optimization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

using method_test::Fixture;

namespace {

stock1d entry(int32_t length, int32_t group, int32_t index)
{
    stock1d s;
    s.length = length;
    s.group = group;
    s.index = index;
    s.price = 3.0;
    return s;
}

std::vector<int32_t> lengths(const stock1d_array& s)
{
    std::vector<int32_t> v;
    for (int32_t i = 0; i < s.count; ++i) v.push_back(s[i].length);
    return v;
}

// Runs the portfolio as the driver does for one stock group and counts the
// next-method events.
int32_t nextMethodEvents(TCut1D& engine, const std::vector<int32_t>& stockLengths)
{
    struct Count {
        int32_t n = 0;
    } count;
    engine.OnNextMethod = {[](void* c) { ++static_cast<Count*>(c)->n; }, &count};
    stock1d_array stock;
    stock.allocate(static_cast<int32_t>(stockLengths.size()));
    for (int32_t i = 0; i < stock.count; ++i) stock[i] = entry(stockLengths[i], 0, i);
    part1d_array parts;
    parts.assign(engine.demandTable());
    std::stable_sort(parts.items.begin(), parts.items.end(),
                     [](const part1d& a, const part1d& b) { return a.length < b.length; });
    stock1d_array s1, s2;
    PrepareStockOrders1D(engine, stock, s1, s2, parts, TCut1D::kTolerance);
    SolutionCut1D best;
    best.stock_count = stock.count;
    best.part_count = engine.demandTable().count;
    best.Reset();
    RunMethodPortfolio1D(engine, best, parts, s1, s2);
    engine.OnNextMethod = {};
    EXPECT_GT(best.bars.count, 0);
    return count.n;
}

void setPieces(TCut1D& e, const std::vector<method_test::P>& pieces)
{
    e.set_NumberOfDemandPieces(static_cast<int32_t>(pieces.size()));
    for (int32_t i = 0; i < static_cast<int32_t>(pieces.size()); ++i)
        e.SetDemandPieceLengthAndAngles(i, pieces[i].length, pieces[i].a1, pieces[i].a2, i);
}

} // namespace

TEST(PrepareStockOrders, DropsWhatCannotServeAndOrdersBothWays)
{
    TCut1D engine;
    stock1d_array stock;
    stock.allocate(25);
    stock[0] = entry(100, 1, 0);
    stock[1] = entry(60, 0, 1);
    stock[2] = entry(30, 0, 2); // shorter than every part
    stock[3] = entry(0, 0, 3);  // a refused length
    for (int32_t i = 4; i < 25; ++i) stock[i] = entry(100, 0, i);
    part1d_array parts;
    parts.allocate(4);
    const int32_t partLengths[] = {40, 50, 50, 120}; // ascending, as the driver sorts them
    for (int32_t i = 0; i < 4; ++i) {
        parts[i].length = partLengths[i];
        parts[i].index = i;
    }
    stock1d_array s1, s2;
    PrepareStockOrders1D(engine, stock, s1, s2, parts, TCut1D::kTolerance);

    // The part longer than every bar is dropped; the rest by length descending.
    ASSERT_EQ(parts.count, 3);
    EXPECT_EQ(parts[0].index, 1);
    EXPECT_EQ(parts[1].index, 2);
    EXPECT_EQ(parts[2].index, 0);
    // Twenty-one bars of 100 in group 0, three parts: three of them are offered.
    EXPECT_EQ(lengths(s1), (std::vector<int32_t>{60, 100, 100, 100, 100}));
    EXPECT_EQ(s1[4].group, 1);
    EXPECT_EQ(lengths(s2), (std::vector<int32_t>{100, 100, 100, 60, 100}));
    for (int32_t i = 0; i < s1.count; ++i) {
        EXPECT_EQ(s1[i].price, s1[i].length);
        EXPECT_EQ(s2[i].price, s2[i].length);
    }
}

TEST(PrepareStockOrders, CountStockLengthRuns)
{
    stock1d_array s;
    EXPECT_EQ(CountStockLengthRuns(s), 0);
    s.allocate(4);
    const int32_t l[] = {60, 100, 100, 60};
    for (int32_t i = 0; i < 4; ++i) s[i].length = l[i];
    EXPECT_EQ(CountStockLengthRuns(s), 3);
    s.count = 1;
    EXPECT_EQ(CountStockLengthRuns(s), 1);
}

TEST(MethodPortfolio, GatesChooseTheMethods)
{
    // One length, square, no limits, effort 1, more than ten entries:
    // 0, 2, 4, 16 (two events), 18, the event before 19 (which does not
    // run), 22; not 23.
    std::vector<method_test::P> pieces(12, {100});
    {
        TCut1D e;
        setPieces(e, pieces);
        EXPECT_EQ(nextMethodEvents(e, std::vector<int32_t>(12, 250)), 8);
    }
    // Ten entries or fewer: 23 runs as well.
    {
        TCut1D e;
        setPieces(e, std::vector<method_test::P>(6, {100}));
        EXPECT_EQ(nextMethodEvents(e, std::vector<int32_t>(6, 250)), 9);
    }
    // Several lengths: 7 (8 follows without an event), 10, 11, 12, then the
    // square methods 16 (two), 18, 19, 22 and 23.
    {
        TCut1D e;
        setPieces(e, std::vector<method_test::P>(6, {100}));
        EXPECT_EQ(nextMethodEvents(e, {250, 250, 300}), 10);
    }
    // Scrap and remnant limits, one length: 0 and 16 (two events).
    {
        TCut1D e;
        setPieces(e, std::vector<method_test::P>(6, {100}));
        e.set_MaxGarbageWaste(10);
        EXPECT_EQ(nextMethodEvents(e, std::vector<int32_t>(6, 250)), 3);
    }
    // Angled pieces: 0, 2, 4 and column generation from their bars (two events).
    {
        TCut1D e;
        setPieces(e, std::vector<method_test::P>(6, {100, 45, 90}));
        EXPECT_EQ(nextMethodEvents(e, std::vector<int32_t>(6, 250)), 5);
    }
    // A limit of pieces per bar leaves column generation out.
    {
        TCut1D e;
        setPieces(e, std::vector<method_test::P>(6, {100}));
        e.set_MaxPiecesPerBar(2);
        EXPECT_EQ(nextMethodEvents(e, std::vector<int32_t>(6, 250)), 7);
    }
}

TEST(MethodPortfolio, SquareBarsListTheirPiecesLongestFirst)
{
    Fixture f({{30}, {50}, {40}, {20, 45, 90}, {60}}, {1000, 1000}, 0);
    auto* square = new BarUtilization;
    square->stock = 0;
    for (int32_t part : {0, 1, 2}) square->pieces.push_back(bar_piece{0, 0, 0, part});
    square->count = 3;
    auto* mixed = new BarUtilization;
    mixed->stock = 1;
    for (int32_t part : {3, 0, 4}) mixed->pieces.push_back(bar_piece{0, 0, 0, part});
    mixed->count = 3;
    f.candidate.bars.Append(square);
    f.candidate.bars.Append(mixed);
    SortSquareBarPieces(f.engine, f.candidate, f.engine.demandTable());
    EXPECT_EQ(f.barParts(0), (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(f.barParts(1), (std::vector<int32_t>{3, 0, 4}));
}

TEST(AngledPasses, PermutationTable)
{
    const PermutationTable& t = permutationTable();
    const std::array<int32_t, 5> first[] = {{0, 1, 2, 3, 4}, {1, 0, 2, 3, 4}, {0, 2, 1, 3, 4},
                                            {1, 2, 0, 3, 4}, {2, 0, 1, 3, 4}, {2, 1, 0, 3, 4}};
    for (size_t r = 0; r < 6; ++r) EXPECT_EQ(t.rows[r], first[r]) << r;
    for (int32_t n = 1; n <= 5; ++n) {
        std::set<std::array<int32_t, 5>> seen;
        for (int32_t r = 0; r < PermutationTable::kFactorial[static_cast<size_t>(n)]; ++r) {
            const auto& row = t.rows[static_cast<size_t>(r)];
            seen.insert(row);
            for (int32_t i = n; i < 5; ++i) EXPECT_EQ(row[static_cast<size_t>(i)], i);
            EXPECT_TRUE(std::is_permutation(row.begin(), row.begin() + n, first[0].begin()));
        }
        EXPECT_EQ(static_cast<int32_t>(seen.size()), PermutationTable::kFactorial[static_cast<size_t>(n)]);
    }
}

TEST(AngledPasses, ReorderFindsTheNestingOrder)
{
    // X (90, 45), Y square, Z (45, 90) on a 1000 bar, profile width 30 and
    // kerf 0: X and Z side by side share 30 / tan 45 = 30.
    Fixture f({{300, 90, 45}, {300}, {300, 45, 90}}, {1000}, 0);
    f.engine.set_Width(30);
    auto* bar = new BarUtilization;
    bar->length = 1000;
    for (int32_t part : {0, 1, 2}) bar->pieces.push_back(bar_piece{0, 0, 0, part});
    bar->count = 3;
    bar->used = 900;
    bar->waste = 100;
    f.candidate.bars.Append(bar);
    f.candidate.waste = 100;
    f.candidate.cut_length = 900;
    ReorderAngledBars(f.engine, f.candidate);
    EXPECT_EQ(f.bar(0).count, 3);
    EXPECT_NEAR(f.bar(0).waste, 130.0, 1e-6);
    EXPECT_NEAR(f.candidate.waste, 130.0, 1e-6);
    const std::vector<int32_t> order = f.barParts(0);
    const auto x = std::find(order.begin(), order.end(), 0) - order.begin();
    const auto z = std::find(order.begin(), order.end(), 2) - order.begin();
    EXPECT_EQ(std::abs(x - z), 1);

    // Matching mitres, or six pieces, are left alone.
    Fixture g({{300, 90, 90}, {300}}, {1000}, 0);
    auto* square = new BarUtilization;
    square->length = 1000;
    square->pieces = {bar_piece{0, 0, 0, 0}, bar_piece{0, 0, 0, 1}};
    square->count = 2;
    square->waste = 123; // not recomputed when nothing changes
    g.candidate.bars.Append(square);
    ReorderAngledBars(g.engine, g.candidate);
    EXPECT_EQ(g.bar(0).waste, 123.0);
}

TEST(AngledPasses, RelayLaysSquareCutBarsWithTheTrueAngles)
{
    Fixture f({{300, 90, 45}, {300, 45, 90}}, {1000}, 4);
    f.engine.set_Width(30);
    auto makeBar = [](SolutionCut1D& s) {
        auto* bar = new BarUtilization;
        bar->length = 1000;
        bar->pieces = {bar_piece{0, 0, 0, 0}, bar_piece{0, 0, 0, 1}};
        bar->count = 2;
        bar->used = 604; // the square-cut copies
        bar->waste = 388;
        s.bars.Append(bar);
    };
    makeBar(f.candidate);
    RelayAngledBars(f.engine, f.candidate, f.parts);
    const double cut = 4 / std::cos(45 * std::numbers::pi / 180);
    EXPECT_EQ(f.bar(0).used, 600);
    EXPECT_NEAR(f.bar(0).waste, 1000 - (600 + cut - 30) - 4, 1e-6);
    EXPECT_EQ(f.candidate.cut_length, 600);
    EXPECT_NEAR(f.candidate.waste, f.bar(0).waste, 1e-9);
    EXPECT_EQ(f.candidate.bars_with_waste, 1);

    // Limits that would roll the layout back to one piece: the bar keeps both.
    Fixture g({{300, 90, 45}, {300, 45, 90}}, {1000}, 4);
    g.engine.set_Width(30);
    g.engine.singleBar().m_scrapLimit = 1;
    g.engine.singleBar().m_remnantLimit = 500;
    makeBar(g.candidate);
    RelayAngledBars(g.engine, g.candidate, g.parts);
    EXPECT_EQ(g.bar(0).count, 2);
    EXPECT_EQ(g.bar(0).used, 600);
}
