// Sheet-pattern column generation: which layouts are cut how often, which
// demand pieces and stock sheets the copies take, and what is handed back.

#include "engine2d/applegate2d.h"

#include "engine2d/activity2d.h"
#include "engine2d/sheet_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

struct PieceKind {
    int32_t width;
    int32_t height;
    int32_t count;
};

struct SheetKind {
    int32_t width;
    int32_t height;
    int32_t count;
};

// The driver's sorted tables: equal items side by side, index = position,
// user data = 1000 + index so that it can be told from the index.
void fillDemand(part2d_array& demand, const std::vector<PieceKind>& kinds)
{
    int32_t n = 0;
    for (const PieceKind& k : kinds) n += k.count;
    demand.allocate(n);
    int32_t at = 0;
    for (const PieceKind& k : kinds)
        for (int32_t i = 0; i < k.count; ++i, ++at) {
            part2d& p = demand.items[at];
            p.width = k.width;
            p.height = k.height;
            p.rotation = 1;
            p.index = at;
            p.userData = 1000 + at;
        }
}

void fillStock(stock2d_array& stock, const std::vector<SheetKind>& kinds)
{
    int32_t n = 0;
    for (const SheetKind& k : kinds) n += k.count;
    stock.allocate(n);
    int32_t at = 0;
    for (const SheetKind& k : kinds)
        for (int32_t i = 0; i < k.count; ++i, ++at) {
            stock2d& s = stock.items[at];
            s.width = k.width;
            s.height = k.height;
            s.area = static_cast<double>(k.width) * k.height;
            s.index = at;
            s.userData = 2000 + at;
        }
}

// A layout on the stock sheet of the given index holding pieces of the given
// demand indexes, side by side along x, each 10 x 10.
Chromosome* layoutOf(int32_t stockIndex, int32_t width, int32_t height, const std::vector<int32_t>& parts)
{
    auto* c = new Chromosome;
    c->width = width;
    c->height = height;
    c->index_repository = stockIndex;
    c->allocatePieces(static_cast<int32_t>(parts.size()));
    c->pieceCount = static_cast<int32_t>(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        sheet_piece& p = c->pieces[i];
        p.x1 = static_cast<int32_t>(i) * 10;
        p.x2 = p.x1 + 10;
        p.y2 = 10;
        p.width = p.height = 10;
        p.partIndex = parts[i];
        p.userData = 1000 + parts[i];
    }
    c->allocateWastes(1);
    c->wasteCount = 1;
    c->wastes[0].x1 = c->pieceCount * 10;
    c->wastes[0].x2 = width;
    c->wastes[0].y2 = height;
    c->covered_area_by_parts_full = 100.0 * c->pieceCount;
    c->waste_surface = static_cast<double>(width) * height - c->covered_area_by_parts_full;
    return c;
}

class Applegate2DTest : public ::testing::Test {
protected:
    void prepareTarget()
    {
        target.setTableSizes(stock.count, demand.count);
        target.Reset();
    }
    void solve()
    {
        prepareTarget();
        TApplegate2D::Solve(target, demand, stock, 3, 0, 0, 0, remainingPieces, remainingSheets, layouts);
    }
    std::vector<int32_t> remainingPieceIndexes() const
    {
        std::vector<int32_t> v;
        for (int32_t i = 0; i < remainingPieces.count; ++i) v.push_back(remainingPieces.items[i].index);
        return v;
    }
    std::vector<int32_t> remainingSheetIndexes() const
    {
        std::vector<int32_t> v;
        for (int32_t i = 0; i < remainingSheets.count; ++i) v.push_back(remainingSheets.items[i].index);
        return v;
    }

    part2d_array demand;
    stock2d_array stock;
    TGlobalSolution target;
    part2d_array remainingPieces;
    stock2d_array remainingSheets;
    TSheetList layouts;
};

TEST_F(Applegate2DTest, EmptyListOfLayoutsCutsNothingAndHandsNothingBack)
{
    fillDemand(demand, {{10, 10, 4}});
    fillStock(stock, {{100, 100, 2}});
    solve();
    EXPECT_EQ(target.sheets.count, 0);
    EXPECT_EQ(remainingPieces.count, 0);
    EXPECT_EQ(remainingSheets.count, 0);
    EXPECT_EQ(target.piecePlacement[0], -1);
}

// One layout of 4 pieces of one kind on 5 identical sheets: with a demand of
// 8 the relaxation uses it twice; with 10 it gives 2.5 and two copies are cut.
TEST_F(Applegate2DTest, CutsWholeCopiesOnTheFirstSheetsOfTheKind)
{
    struct Case {
        int32_t demand;
        std::vector<int32_t> piecesLeft;
    };
    for (const Case& c : {Case{8, {}}, Case{10, {8, 9}}}) {
        SCOPED_TRACE(c.demand);
        fillDemand(demand, {{10, 10, c.demand}});
        fillStock(stock, {{60, 10, 5}});
        target.Clear();
        layouts.Add(layoutOf(3, 60, 10, {0, 1, 2, 3}));
        solve();

        ASSERT_EQ(target.sheets.count, 2);
        EXPECT_EQ(layouts.count, 0);
        for (int32_t j = 0; j < 2; ++j) {
            const Chromosome& copy = *target.sheets.Item(j);
            EXPECT_EQ(copy.index_repository, j);
            EXPECT_EQ(target.stockUsage[j], j);
            ASSERT_EQ(copy.pieceCount, 4);
            for (int32_t i = 0; i < 4; ++i) {
                EXPECT_EQ(copy.pieces[i].partIndex, 4 * j + i);
                EXPECT_EQ(copy.pieces[i].userData, 1000 + 4 * j + i);
                EXPECT_EQ(target.piecePlacement[4 * j + i], j);
            }
            EXPECT_EQ(copy.wasteCount, 1);
        }
        for (int32_t s = 2; s < 5; ++s) EXPECT_EQ(target.stockUsage[s], -1);
        EXPECT_DOUBLE_EQ(target.totalCovered, 800.0);
        EXPECT_EQ(target.totalWastes, 2);
        EXPECT_DOUBLE_EQ(target.totalWasteSurface, 2 * 200.0);
        EXPECT_EQ(remainingPieceIndexes(), c.piecesLeft);
        EXPECT_EQ(remainingSheetIndexes(), (std::vector<int32_t>{2, 3, 4}));
    }
}

TEST_F(Applegate2DTest, EveryCopyTakesTheNextUnplacedPieceOfEachPositionsKind)
{
    // Kinds A (indexes 0..3) and B (4..7); the layout alternates them.
    fillDemand(demand, {{10, 10, 4}, {20, 10, 4}});
    fillStock(stock, {{100, 10, 2}});
    layouts.Add(layoutOf(1, 100, 10, {2, 5, 3, 4}));
    solve();

    ASSERT_EQ(target.sheets.count, 2);
    std::set<int32_t> taken;
    for (int32_t j = 0; j < 2; ++j) {
        const Chromosome& copy = *target.sheets.Item(j);
        const std::vector<int32_t> expected = {2 * j, 4 + 2 * j, 2 * j + 1, 5 + 2 * j};
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(copy.pieces[i].partIndex, expected[static_cast<size_t>(i)]);
            taken.insert(copy.pieces[i].partIndex);
        }
    }
    EXPECT_EQ(taken.size(), 8u);
    EXPECT_EQ(remainingPieces.count, 0);
    EXPECT_EQ(remainingSheets.count, 0);
}

TEST_F(Applegate2DTest, CopiesAreCappedByTheSheetsOfTheKind)
{
    fillDemand(demand, {{10, 10, 8}});
    fillStock(stock, {{40, 10, 1}, {60, 10, 2}});
    layouts.Add(layoutOf(0, 40, 10, {0, 1, 2, 3}));
    solve();

    ASSERT_EQ(target.sheets.count, 1);
    EXPECT_EQ(target.sheets.Item(0)->index_repository, 0);
    EXPECT_EQ(remainingPieceIndexes(), (std::vector<int32_t>{4, 5, 6, 7}));
    EXPECT_EQ(remainingSheetIndexes(), (std::vector<int32_t>{1, 2}));
}

// The relaxation prices a layout by the area of its stock kind: one large
// sheet holding 4 pieces (area 400) beats four small sheets of one piece
// (4 x 120).
TEST_F(Applegate2DTest, TheRelaxationChoosesTheLayoutsOfLeastStockArea)
{
    fillDemand(demand, {{10, 10, 4}});
    fillStock(stock, {{12, 10, 10}, {40, 10, 3}});
    layouts.Add(layoutOf(0, 12, 10, {0}));
    layouts.Add(layoutOf(10, 40, 10, {0, 1, 2, 3}));
    solve();

    ASSERT_EQ(target.sheets.count, 1);
    EXPECT_EQ(target.sheets.Item(0)->index_repository, 10);
    EXPECT_EQ(remainingPieces.count, 0);
    EXPECT_EQ(remainingSheets.count, 12);
}

// Layouts the tables do not know (a piece index or a stock index outside
// them) cannot be copied onto the caller's stock: they are freed, and the
// others still count.
TEST_F(Applegate2DTest, LayoutsReferringToUnknownItemsAreDropped)
{
    fillDemand(demand, {{10, 10, 2}});
    fillStock(stock, {{20, 10, 2}});
    layouts.Add(layoutOf(0, 20, 10, {0, 7}));
    layouts.Add(layoutOf(9, 20, 10, {0, 1}));
    layouts.Add(layoutOf(1, 20, 10, {0, 1}));
    solve();

    EXPECT_EQ(layouts.count, 0);
    ASSERT_EQ(target.sheets.count, 1);
    EXPECT_EQ(target.sheets.Item(0)->index_repository, 0);
    EXPECT_EQ(remainingPieces.count, 0);
    EXPECT_EQ(remainingSheetIndexes(), (std::vector<int32_t>{1}));
}

// A kind that no layout holds (here a piece too large for every sheet) cannot
// be covered; it stays for the genetic pass and does not keep the other kinds
// from being cut.
TEST_F(Applegate2DTest, AKindNoLayoutHoldsIsHandedBackWithoutBlockingTheOthers)
{
    fillDemand(demand, {{10, 10, 4}, {30, 30, 1}});
    fillStock(stock, {{20, 10, 2}, {20, 10, 1}});
    stock.items[2].resetHoles(2);
    layouts.Add(layoutOf(0, 20, 10, {0, 1}));
    solve();

    ASSERT_EQ(target.sheets.count, 2);
    EXPECT_EQ(target.sheets.Item(1)->pieces[1].partIndex, 3);
    EXPECT_EQ(remainingPieceIndexes(), (std::vector<int32_t>{4}));
    ASSERT_EQ(remainingSheets.count, 1);
    EXPECT_EQ(remainingSheets.items[0].index, 2);
    EXPECT_EQ(remainingSheets.items[0].holeCount, 2);
}

TEST_F(Applegate2DTest, LayoutsWithoutPiecesCutNothing)
{
    fillDemand(demand, {{10, 10, 1}});
    fillStock(stock, {{20, 10, 1}});
    layouts.Add(layoutOf(0, 20, 10, {}));
    solve();
    EXPECT_EQ(target.sheets.count, 0);
    EXPECT_EQ(remainingPieces.count, 1);
    EXPECT_EQ(remainingSheets.count, 1);
}

TEST_F(Applegate2DTest, EmptyTablesFreeTheLayoutsAndHandNothingBack)
{
    fillStock(stock, {{20, 10, 1}});
    layouts.Add(layoutOf(0, 20, 10, {0}));
    solve();
    EXPECT_EQ(layouts.count, 0);
    EXPECT_EQ(target.sheets.count, 0);
    EXPECT_EQ(remainingSheets.count, 0);
}

TEST(Activity2DTest, OwnsItsLayout)
{
    TActivity2D column(3);
    EXPECT_EQ(column.count, 3);
    EXPECT_EQ(column.sheet, nullptr);
    column.sheet.reset(layoutOf(0, 20, 10, {0}));
    TActivity* asPattern = &column;
    EXPECT_EQ(asPattern->countOf(2), 0);
    // The layout goes with the column; the sanitizer run checks that it does.
}

} // namespace
