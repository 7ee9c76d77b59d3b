// Accepting a result into the inventory, undoing it, and the sample data.

#include "control/cutting_software_2d.h"
#include <plans_key_for_tests.h>
#include "control/tests/control_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace controltest;

namespace {

// Records the grid callbacks in the order they came.
struct GridLog {
    // Each callback pushes its label here as it comes, so a test can check both which grids were
    // redrawn and in what order.
    std::vector<std::string> calls;
    // One entry per fill call: the count of the array handed over, or -1 if it was null.
    std::vector<int32_t> demandRows, stockRows;
    // Stay -1 until the matching fill callback runs; after that they hold the last list count it
    // saw.
    int32_t demandComponents = -1, catalogEntries = -1;

    // The name is kept as a bare pointer; every caller passes a string literal, which outlives the
    // log.
    _cutting_software_2d::ClearGridFunction clear(const char* name)
    {
        return [this, name] { calls.push_back(std::string("clear ") + name); };
    }
    _cutting_software_2d::PartsGridFunction fillDemand()
    {
        return [this](parts_array_2d* p) {
            calls.push_back("fill demand");
            demandRows.push_back(p ? p->count : -1);
        };
    }
    _cutting_software_2d::StockGridFunction fillStock()
    {
        return [this](stock_array_2d* s) {
            calls.push_back("fill stock");
            stockRows.push_back(s ? s->count : -1);
        };
    }
    _cutting_software_2d::DemandComponentsGridFunction fillComponents()
    {
        return [this](TSimpleExtraComponentsList* l) {
            calls.push_back("fill components");
            demandComponents = l ? l->count : -1;
        };
    }
    _cutting_software_2d::CatalogGridFunction fillCatalog()
    {
        return [this](TExtraComponentsList* l) {
            calls.push_back("fill catalog");
            catalogEntries = l ? l->count : -1;
        };
    }
};

// Each test gets a fresh controller `c`, with the plain settings applied before it runs.
class Accepting : public ::testing::Test {
protected:
    void SetUp() override { plainSettings(*c.parameters); }

    // Appends a sheet layout cut from stock row `stockIndex`. It copies that row's material and
    // sizes and sets source_row to stockIndex + 2. Each entry of `pieceRows` becomes one placed
    // piece that points at that demand row. Each waste pair is a length and a width, and its
    // bottom corner takes the same two values.
    Solution2D* addSheet(int32_t stockIndex, int32_t quantity, const std::vector<int32_t>& pieceRows,
                         const std::vector<std::pair<const char*, const char*>>& wastes = {})
    {
        Solution2D* s = &PlanLists::append(c.solutions_2d(PlansKeyForTests::key()), Solution2D());
        s->quantity = quantity;
        s->array_index = stockIndex;
        s->source_row = stockIndex + 2;
        s->material = c.stock->items[stockIndex].material;
        s->length = c.stock->items[stockIndex].length;
        s->width = c.stock->items[stockIndex].width;
        s->allocatePieces(static_cast<int32_t>(pieceRows.size()));
        for (size_t j = 0; j < pieceRows.size(); ++j) s->pieces[j].array_index = pieceRows[j];
        s->allocateWastes(static_cast<int32_t>(wastes.size()));
        for (size_t j = 0; j < wastes.size(); ++j) {
            s->wastes[j].length = F(wastes[j].first);
            s->wastes[j].width = F(wastes[j].second);
            s->wastes[j].bottom_x = s->wastes[j].length;
            s->wastes[j].bottom_y = s->wastes[j].width;
        }
        return s;
    }

    // Appends `quantity` bars of stock row `stockIndex`; `waste` is the length left on each bar.
    Solution1D* addBar(int32_t stockIndex, int32_t quantity, const std::vector<int32_t>& pieceRows,
                       const char* waste)
    {
        Solution1D* b = &PlanLists::append(c.solutions_1d(PlansKeyForTests::key()), Solution1D());
        b->quantity = quantity;
        b->array_index = stockIndex;
        b->material = c.stock->items[stockIndex].material;
        b->waste = F(waste);
        b->allocatePieces(static_cast<int32_t>(pieceRows.size()));
        for (size_t j = 0; j < pieceRows.size(); ++j) b->pieces[j].array_index = pieceRows[j];
        return b;
    }

    // The four clear/fill pairs are handed over in the order demand, stock, components, catalog,
    // so the log shows which grids the controller redraws.
    void accept(GridLog& log)
    {
        c.accept_solution(log.clear("demand"), log.fillDemand(), log.clear("stock"), log.fillStock(),
                          log.clear("components"), log.fillComponents(), log.clear("catalog"), log.fillCatalog());
    }
    void undo(GridLog& log)
    {
        c.undo_accept(log.clear("demand"), log.fillDemand(), log.clear("stock"), log.fillStock(),
                      log.clear("components"), log.fillComponents(), log.clear("catalog"), log.fillCatalog());
    }

    _cutting_software_2d c;
};

} // namespace

TEST_F(Accepting, QuantitiesGoDownAndRowsUsedUpDisappear)
{
    setParts(c, {makePart({"600", "500", 5, "glass", "a"}), makePart({"300", "200", 4, "glass", "b"}),
                 makePart({"1000", "0", 3, "pipe", "c"})});
    setStock(c, {makeStock({"2000", "1000", 10, "glass", "s"}), makeStock({"3000", "2000", 10, "glass", "t"}),
                 makeStock({"6000", "0", 4, "pipe", "u"})});
    // Row a: 2 pieces on a layout counting 2 and one on a layout counting 1.
    addSheet(0, 2, {0, 0, 1});
    // Row a: 2 × 2 + 1 = 5 pieces, its whole quantity, so it goes. Row b: 1 × 2 = 2 of its 4, so 2
    // stay. Stock s drops 10 − 2 = 8 and t drops 10 − 1 = 9.
    addSheet(1, 1, {0});
    // Three bars each hold one piece of row c, using all 3. With the empty bar, 3 + 1 = 4 bars of
    // row u are used, its whole quantity, so both rows leave.
    addBar(2, 3, {2}, "0");
    addBar(2, 1, {}, "0");

    GridLog log;
    accept(log);

    ASSERT_EQ(c.parts->count, 1);
    EXPECT_TRUE(c.parts->items[0].label.equals(W("b")));
    EXPECT_EQ(c.parts->items[0].quantity, 2);
    ASSERT_EQ(c.stock->count, 2);
    EXPECT_EQ(c.stock->items[0].quantity, 8);
    EXPECT_EQ(c.stock->items[1].quantity, 9);
    EXPECT_TRUE(c.stock->items[1].label.equals(W("t")));
    // Only the demand and stock grids are redrawn here, the demand one first.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"clear demand", "fill demand", "clear stock", "fill stock"}));
    // A single fill of the demand grid, handed the array once it held only row b.
    EXPECT_EQ(log.demandRows, std::vector<int32_t>{1});

    // Accepted already: a second Accept changes nothing.
    GridLog again;
    accept(again);
    EXPECT_TRUE(again.calls.empty());
    EXPECT_EQ(c.parts->items[0].quantity, 2);

    // Undo brings everything back and refills the grids.
    GridLog undone;
    undo(undone);
    ASSERT_EQ(c.parts->count, 3);
    EXPECT_EQ(c.parts->items[0].quantity, 5);
    ASSERT_EQ(c.stock->count, 3);
    EXPECT_EQ(c.stock->items[2].quantity, 4);
    // Undo redraws all four grids, not only the two that Accept touched.
    EXPECT_EQ(undone.calls.size(), 8u);
    // Undo drops the saved copy, which is why the second undo below finds nothing to restore.
    EXPECT_FALSE(c.undo_parts);
    GridLog nothing;
    undo(nothing);
    EXPECT_TRUE(nothing.calls.empty());
}

TEST_F(Accepting, ReusableWastesAndRemnantsBecomeStockPricedByTheirShare)
{
    stock_as_number_2d sheet = makeStock({"2000", "1000", 5, "glass", "s", 40.0});
    sheet.grain = 1;
    setStock(c, {sheet, makeStock({"6000", "0", 5, "pipe", "u", 30.0})});
    c.parameters->minimal_useful_size_2d = F("300");
    c.parameters->minimal_useful_size_1d = F("1000");
    c.parameters->price_per_unit = 0;
    // Two different layouts of the same stock row, each leaving a reusable
    // 500 x 300 waste; 500 x 299 is too small.
    addSheet(0, 1, {}, {{"500", "300"}, {"500", "299"}});
    addSheet(0, 1, {}, {{"500", "300"}});
    // The layout counts 2 bars, so it gives 2 remnants of 1200, which meets the minimum of 1000.
    // The 999 bar falls short and gives none. Row u drops 5 − 3 = 2.
    addBar(1, 2, {}, "1200");
    addBar(1, 1, {}, "999");

    GridLog log;
    accept(log);

    // Four rows: the sheet row, the pipe row, one row for both 500 x 300 wastes, and one for the
    // remnants.
    ASSERT_EQ(c.stock->count, 4);
    EXPECT_EQ(c.stock->items[0].quantity, 3);
    EXPECT_EQ(c.stock->items[1].quantity, 2);
    const stock_as_number_2d& waste = c.stock->items[2];
    EXPECT_DOUBLE_EQ(V(waste.length), 500.0);
    EXPECT_DOUBLE_EQ(V(waste.width), 300.0);
    EXPECT_EQ(waste.quantity, 2);
    // With price_per_unit 0 the price is the sheet's area share: 500 × 300 / (2000 × 1000) =
    // 0.075, and 0.075 × 40 = 3.
    EXPECT_DOUBLE_EQ(waste.price, 3.0);
    EXPECT_EQ(waste.grain, 1);
    EXPECT_TRUE(waste.label.empty());
    EXPECT_TRUE(waste.material.equals(W("glass")));
    // The layout's source_row, which addSheet set to 0 + 2.
    EXPECT_EQ(waste.source_row, 2);
    const stock_as_number_2d& remnant = c.stock->items[3];
    EXPECT_DOUBLE_EQ(V(remnant.length), 1200.0);
    EXPECT_DOUBLE_EQ(V(remnant.width), 0.0);
    EXPECT_EQ(remnant.quantity, 2);
    // The length share: 1200 / 6000 × 30 = 6.
    EXPECT_DOUBLE_EQ(remnant.price, 6.0);
}

TEST_F(Accepting, APricePerUnitStaysThePriceOfTheReusedPiece)
{
    setStock(c, {makeStock({"2000", "1000", 5, "glass", "", 0.002}), makeStock({"6000", "0", 5, "pipe", "", 0.5})});
    c.parameters->minimal_useful_size_2d = F("300");
    c.parameters->minimal_useful_size_1d = F("1000");
    // With prices per unit, the reused piece keeps the unit price of its stock row instead of a
    // share.
    c.parameters->price_per_unit = 1;
    addSheet(0, 1, {}, {{"500", "300"}});
    addBar(1, 1, {}, "1200");

    GridLog log;
    accept(log);
    ASSERT_EQ(c.stock->count, 4);
    EXPECT_DOUBLE_EQ(c.stock->items[2].price, 0.002);
    EXPECT_DOUBLE_EQ(c.stock->items[3].price, 0.5);
}

TEST_F(Accepting, AWasteEqualToAStockRowJoinsIt)
{
    stock_as_number_2d offcut = makeStock({"500", "300", 1, "glass"});
    // The row's label is emptied, matching the empty label a new offcut gets, so the offcut can
    // join it.
    offcut.label = my_w_string();
    setStock(c, {makeStock({"2000", "1000", 5, "glass"}), offcut});
    c.parameters->minimal_useful_size_2d = F("300");
    // The layout counts 2, so two 500 x 300 wastes join the one offcut: 1 + 2 = 3. The sheet row
    // drops 5 − 2 = 3.
    addSheet(0, 2, {}, {{"500", "300"}});

    GridLog log;
    accept(log);
    ASSERT_EQ(c.stock->count, 2);
    EXPECT_EQ(c.stock->items[0].quantity, 3);
    EXPECT_EQ(c.stock->items[1].quantity, 3);
}

TEST_F(Accepting, AnOffcutKeepsTheDefectsOfItsSheetThatLieInIt)
{
    stock_as_number_2d offcut = makeStock({"500", "300", 1, "glass"});
    offcut.label = my_w_string();
    setStock(c, {makeStock({"2000", "1000", 5, "glass"}), offcut});
    c.parameters->minimal_useful_size_2d = F("300");
    Solution2D* s = addSheet(0, 1, {}, {{"500", "300"}, {"500", "300"}});
    // The wastes at (1500, 700) and (0, 0); a defect across the first
    // waste's corner and one outside both.
    s->wastes[0].top_x = F("1500");
    s->wastes[0].top_y = F("700");
    s->wastes[0].bottom_x = F("2000");
    s->wastes[0].bottom_y = F("1000");
    s->wastes[1].bottom_x = F("500");
    s->wastes[1].bottom_y = F("300");
    s->allocateDefects(2);
    // This defect spans x 1400..1550 and y 650..720. It overlaps the first waste only at x
    // 1500..1550 and y 700..720.
    s->defects[0].left = F("1400");
    s->defects[0].top = F("650");
    s->defects[0].right = F("1550");
    s->defects[0].bottom = F("720");
    // This defect, x 800..900 and y 400..500, lies in neither waste, so it goes with no offcut.
    s->defects[1].left = F("800");
    s->defects[1].top = F("400");
    s->defects[1].right = F("900");
    s->defects[1].bottom = F("500");

    GridLog log;
    accept(log);
    // The clean offcut joins the clean row; the other stays a row of its own.
    ASSERT_EQ(c.stock->count, 3);
    // The clean second waste joins the 500 x 300 row: 1 + 1 = 2.
    EXPECT_EQ(c.stock->items[1].quantity, 2);
    const stock_as_number_2d& marked = c.stock->items[2];
    EXPECT_EQ(marked.quantity, 1);
    ASSERT_EQ(marked.defects.size(), 1u);
    // The overlap is moved to the offcut's own corner: 1500..1550 less 1500 gives 0..50, and
    // 700..720 less 700 gives 0..20.
    EXPECT_EQ(V(marked.defects[0].left), 0.0);
    EXPECT_EQ(V(marked.defects[0].top), 0.0);
    EXPECT_EQ(V(marked.defects[0].right), 50.0);
    EXPECT_EQ(V(marked.defects[0].bottom), 20.0);
}

// A sheet 1000 x 500 trimmed by 10 on every edge: what each waste gives back.
TEST_F(Accepting, AnOffcutNeverCountsATrimmedEdgeAsUsable)
{
    // x1,y1 to x2,y2 is the waste's rectangle on the sheet. Top and left are the edges at 0;
    // bottom and right are the edges at 500 and 1000.
    struct Case {
        const char* what;
        double x1, y1, x2, y2;   // the waste on the sheet
        const char* minimal;     // smallest useful size
        bool kept;
        double length, width;    // the offcut
        double top, left, bottom, right; // its trims
    };
    // Trace of "corner over right and bottom trims": the waste reaches x 1000 and y 500, so the
    // offcut keeps its full 30 x 490 but takes a trim of 10 on its right and bottom. Its usable
    // part is 20 x 480, so a minimum of 25 drops it. A strip lying wholly inside a trim, 10 wide
    // against a trim of 10, is never kept.
    const Case cases[] = {
        {"strip along the bottom trim", 10, 490, 970, 500, "0", false, 0, 0, 0, 0, 0, 0},
        {"strip along the top trim", 0, 0, 1000, 10, "0", false, 0, 0, 0, 0, 0, 0},
        {"strip along the left trim", 0, 10, 10, 490, "0", false, 0, 0, 0, 0, 0, 0},
        {"corner over right and bottom trims", 970, 10, 1000, 500, "0", true, 30, 490, 0, 0, 10, 10},
        {"the same, too narrow once trimmed", 970, 10, 1000, 500, "25", false, 0, 0, 0, 0, 0, 0},
        {"along the left and top edges", 0, 0, 200, 300, "0", true, 200, 300, 10, 10, 0, 0},
        {"into the right trim, short of the edge", 800, 100, 995, 300, "0", true, 190, 200, 0, 0, 0, 0},
        {"inside the trims", 100, 100, 300, 300, "0", true, 200, 200, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        stock_as_number_2d sheet = makeStock({"1000", "500", 1, "glass"});
        sheet.trim.set_all(F("10"));
        setStock(c, {sheet});
        c.parameters->minimal_useful_size_2d = F(k.minimal);
        Solution2D* s = addSheet(0, 1, {}, {{"0", "0"}});
        // The layout carries the sheet's trims, which Accept reads for each waste.
        s->trim = sheet.trim;
        TFractionalWaste& w = s->wastes[0];
        w.top_x = k.x1;
        w.top_y = k.y1;
        w.bottom_x = k.x2;
        w.bottom_y = k.y2;
        w.length = k.x2 - k.x1;
        w.width = k.y2 - k.y1;

        GridLog log;
        accept(log);
        ASSERT_EQ(c.stock->count, k.kept ? 1 : 0);
        if (k.kept) {
            const stock_as_number_2d& r = c.stock->items[0];
            EXPECT_DOUBLE_EQ(V(r.length), k.length);
            EXPECT_DOUBLE_EQ(V(r.width), k.width);
            EXPECT_DOUBLE_EQ(V(r.trim.top_thick), k.top);
            EXPECT_DOUBLE_EQ(V(r.trim.left_thick), k.left);
            EXPECT_DOUBLE_EQ(V(r.trim.bottom_thick), k.bottom);
            EXPECT_DOUBLE_EQ(V(r.trim.right_thick), k.right);
        }
        // Clears the layouts and the undo copy so the next case accepts only its own layout.
        // setStock at the top of the loop resets the stock.
        c.delete_solutions(PlansKeyForTests::key());
        c.undo_parts.reset();
    }
}

TEST_F(Accepting, TheDemandsExtraComponentsLeaveTheCatalogAndComeBackOnUndo)
{
    setParts(c, {makePart({"600", "500", 1, "glass"})});
    setStock(c, {makeStock({"2000", "1000", 1, "glass"})});
    TSimpleExtraComponentsList demand;
    auto* hinge = new simple_extra_component();
    hinge->name = W("HINGE");
    hinge->quantity = 4;
    demand.Append(hinge);
    auto* handle = new simple_extra_component();
    handle->name = W("handle");
    handle->quantity = 2;
    demand.Append(handle);
    TExtraComponentsList catalog;
    auto* entry = new extra_component();
    entry->name = W("hinge");
    entry->unit = W("pcs");
    entry->quantity = 10;
    catalog.Append(entry);
    c.demand_extra_components = &demand;
    c.extra_components = &catalog;

    GridLog log;
    accept(log);
    // The demand's HINGE matched the catalog's hinge despite the case: 10 − 4 = 6.
    EXPECT_DOUBLE_EQ(catalog.GetAt(0)->quantity, 6.0);
    ASSERT_EQ(catalog.count, 2);
    const extra_component* added = catalog.GetAt(1);
    EXPECT_TRUE(added->name.equals(W("handle")));
    EXPECT_TRUE(added->unit.empty());
    EXPECT_DOUBLE_EQ(added->price, 0.0);
    // Handle had no catalog entry, so a new one is added with an empty unit, a price of 0 and a
    // quantity of −2.
    EXPECT_DOUBLE_EQ(added->quantity, -2.0);
    EXPECT_EQ(demand.count, 0);
    EXPECT_EQ(log.demandComponents, 0);
    EXPECT_EQ(log.catalogEntries, 2);
    // The catalog grid is the last one redrawn.
    EXPECT_EQ(log.calls.back(), "fill catalog");

    GridLog undone;
    undo(undone);
    ASSERT_EQ(demand.count, 2);
    EXPECT_DOUBLE_EQ(demand.GetAt(0)->quantity, 4.0);
    ASSERT_EQ(catalog.count, 1);
    EXPECT_DOUBLE_EQ(catalog.GetAt(0)->quantity, 10.0);
    EXPECT_EQ(undone.demandComponents, 2);
    EXPECT_EQ(undone.catalogEntries, 1);

    // The two lists are locals of this test and die before the fixture's `c`, so `c` must not keep
    // pointing at them.
    c.demand_extra_components = nullptr;
    c.extra_components = nullptr;
}

TEST_F(Accepting, ARunEndsTheChanceToUndo)
{
    setParts(c, {makePart({"1000", "0", 1, "pipe"})});
    setStock(c, {makeStock({"3000", "0", 2, "pipe"})});
    // The run happens before the accept; one 3000 bar holds the 1000 piece.
    c.run_optimization(PlansKeyForTests::key(), {});
    GridLog log;
    accept(log);
    ASSERT_TRUE(c.undo_parts);
    EXPECT_EQ(c.parts->count, 0);
    EXPECT_EQ(c.stock->items[0].quantity, 1);

    // A new run discards the saved copies, so the undo below has nothing to restore and the
    // accepted quantities stay.
    c.run_optimization(PlansKeyForTests::key(), {});
    EXPECT_FALSE(c.undo_parts);
    EXPECT_FALSE(c.undo_stock);
    GridLog undone;
    undo(undone);
    EXPECT_TRUE(undone.calls.empty());
    EXPECT_EQ(c.stock->items[0].quantity, 1);
}

TEST_F(Accepting, IndexesThatLeadNowhereAreIgnored)
{
    // Layouts loaded from a results file carry no indexes.
    setParts(c, {makePart({"600", "500", 2, "glass"})});
    setStock(c, {makeStock({"2000", "1000", 1, "glass"})});
    // Stock row 9 and demand rows −1 and 7 lie outside the one-row arrays. No quantity may change,
    // and nothing may be read out of bounds.
    addSheet(0, 1, {-1, 7})->array_index = 9;
    GridLog log;
    accept(log);
    EXPECT_EQ(c.parts->items[0].quantity, 2);
    EXPECT_EQ(c.stock->items[0].quantity, 1);
}

TEST(SampleData, FillsBothGridsWithTheSampleRows)
{
    _cutting_software_2d c;
    setParts(c, {makePart({"1", "1", 1, "old"})});
    parts_array_2d* shownParts = nullptr;
    stock_array_2d* shownStock = nullptr;
    // The old one-row demand is replaced, as the count of 6 below shows, and each callback is
    // handed the controller's own array.
    c.fill_sample_data([&](parts_array_2d* p) { shownParts = p; }, [&](stock_array_2d* s) { shownStock = s; });

    ASSERT_EQ(shownParts, c.parts.get());
    ASSERT_EQ(shownStock, c.stock.get());
    ASSERT_EQ(c.parts->count, 6);
    const part_as_number_2d& alice = c.parts->items[3];
    EXPECT_DOUBLE_EQ(V(alice.length), 890.0);
    EXPECT_DOUBLE_EQ(V(alice.width), 510.0);
    EXPECT_EQ(alice.quantity, 6);
    EXPECT_EQ(alice.grain, 2);
    EXPECT_EQ(alice.allow_rotation, 1);
    EXPECT_TRUE(alice.label.equals(W("alice")));
    const part_as_number_2d& pipe = c.parts->items[5];
    EXPECT_TRUE(pipe.is_linear());
    EXPECT_EQ(pipe.quantity, 30);
    EXPECT_EQ(pipe.grain, 255);
    EXPECT_TRUE(pipe.material.equals(W("pipe")));
    ASSERT_EQ(c.stock->count, 2);
    EXPECT_DOUBLE_EQ(V(c.stock->items[0].length), 3000.0);
    EXPECT_EQ(c.stock->items[0].quantity, 10);
    EXPECT_EQ(c.stock->items[0].grain, 2);
    EXPECT_TRUE(c.stock->items[1].is_linear());
    EXPECT_EQ(c.stock->items[1].quantity, 100);
    EXPECT_TRUE(c.stock->items[1].label.equals(W("1D")));
}
