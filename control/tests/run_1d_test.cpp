// Whole runs through the real bar engine: groups by material and width,
// merged equal bars, trims, fractions, costs, statistics, the outcome codes
// and the stop flag.

#include "control/cutting_software_2d.h"
#include <plans_key_for_tests.h>
#include "control/tests/control_fixture.h"

#include <gtest/gtest.h>

using namespace controltest;

namespace {

// Bar rows get width "0", so they share the width-0 group unless a test sets kind 1 and a width.
part_as_number_2d barPiece(const char* length, int32_t quantity, const char* material, const char* label = "",
                           int32_t sourceRow = -1)
{
    return makePart({length, "0", quantity, material, label, sourceRow});
}

stock_as_number_2d bar(const char* length, int32_t quantity, const char* material, const char* label = "",
                       double price = 0.0)
{
    return makeStock({length, "0", quantity, material, label, price});
}

class BarRun : public ::testing::Test {
protected:
    void SetUp() override { plainSettings(*c.parameters); }

    // Pieces on every layout, each layout counted as often as it is cut.
    int64_t piecesCut() const
    {
        int64_t n = 0;
        // The product is taken in int64_t so a large count times pieces cannot overflow int32_t.
        for (const Solution1D* b : bars(c)) n += int64_t(b->quantity) * b->num_pieces;
        return n;
    }

    _cutting_software_2d c;
};

} // namespace

TEST_F(BarRun, EqualBarsMergeIntoOneLayoutWithACount)
{
    // Six pieces of 1000 fill 3000 bars exactly, three per bar. Both bars are equal, so they merge
    // into one layout with quantity 2 and waste 0. The material keeps the piece row's spelling
    // "Steel", and the label comes from the stock row.
    setParts(c, {barPiece("1000", 6, "Steel", "rail", 3)});
    setStock(c, {bar("3000", 10, "steel", "stack 1")});

    const TError_ce outcome = c.run_optimization(PlansKeyForTests::key(), {});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(c.placed_pieces_1d, 6);
    EXPECT_EQ(c.bar_count, 2);
    const auto layouts = bars(c);
    ASSERT_EQ(layouts.size(), 1u);
    const Solution1D& b = *layouts[0];
    EXPECT_EQ(b.quantity, 2);
    EXPECT_EQ(b.num_pieces, 3);
    EXPECT_DOUBLE_EQ(V(b.length), 3000.0);
    EXPECT_DOUBLE_EQ(V(b.utilized_length), 3000.0);
    EXPECT_DOUBLE_EQ(V(b.waste), 0.0);
    EXPECT_TRUE(b.material.equals(W("Steel")));
    EXPECT_TRUE(b.label.equals(W("stack 1")));
    EXPECT_EQ(b.array_index, 0);
    for (int32_t j = 0; j < b.num_pieces; ++j) {
        EXPECT_TRUE(b.pieces[j].label.equals(W("rail")));
        EXPECT_EQ(b.pieces[j].source_row, 3);
        EXPECT_DOUBLE_EQ(b.pieces[j].a1, 90.0);
    }
    // Merging sheet layouts is a separate flag; bars leave it alone.
    EXPECT_EQ(c.layouts_merged, 0);
    EXPECT_GE(c.seconds_1d, 0.0);
}

TEST_F(BarRun, TrimsComeOffForTheEngineAndBackOnTheLayout)
{
    // 3 × 1995 = 5985 = 6000 - 5 - 10, so the engine fills the trimmed length exactly. The layout
    // still reports 6000 and both trims.
    setParts(c, {barPiece("1995", 3, "alu")});
    stock_as_number_2d b = bar("6000", 1, "alu");
    b.trim.left_thick = F("5");
    b.trim.right_thick = F("10");
    setStock(c, {b});

    EXPECT_EQ(c.run_optimization(PlansKeyForTests::key(), {}).code, 0);
    const auto layouts = bars(c);
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_DOUBLE_EQ(V(layouts[0]->length), 6000.0);
    EXPECT_DOUBLE_EQ(V(layouts[0]->waste), 0.0);
    EXPECT_DOUBLE_EQ(V(layouts[0]->trim.left_thick), 5.0);
    EXPECT_DOUBLE_EQ(V(layouts[0]->trim.right_thick), 10.0);
}

TEST_F(BarRun, FractionsComeBackAsFractionsOnlyWhenTheInputHadNoDecimal)
{
    struct Case {
        const char* piece;
        const char* bar;
        const char* trim;
        uint8_t decimal;
    };
    // Both cases hold the same values. Four pieces of 12 1/16 use 48 1/4. The bar, 50 3/8 less the
    // 1/8 trim, gives 50 1/4, so the waste is 2.
    for (const Case& k : {Case{"12 1/16", "50 3/8", "1/8", 0}, Case{"12.0625", "50.375", "0.125", 1}}) {
        SCOPED_TRACE(k.piece);
        setParts(c, {barPiece(k.piece, 4, "oak")});
        stock_as_number_2d b = bar(k.bar, 1, "oak");
        b.trim.left_thick = F(k.trim);
        setStock(c, {b});
        // decimal_1d is set on the controller for each case. With 1, lengths come back with
        // numerator 0; with 0, they come back as whole plus fraction.
        c.decimal_1d = k.decimal;

        EXPECT_EQ(c.run_optimization(PlansKeyForTests::key(), {}).code, 0);
        const auto layouts = bars(c);
        ASSERT_EQ(layouts.size(), 1u);
        const Solution1D& s = *layouts[0];
        EXPECT_DOUBLE_EQ(V(s.length), 50.375);
        EXPECT_DOUBLE_EQ(V(s.utilized_length), 48.25);
        EXPECT_DOUBLE_EQ(V(s.waste), 2.0);
        if (k.decimal) {
            EXPECT_EQ(s.length.numerator, 0);
            EXPECT_EQ(s.pieces[0].length.numerator, 0);
        } else {
            EXPECT_DOUBLE_EQ(s.length.whole, 50.0);
            EXPECT_EQ(s.length.numerator, 3);
            EXPECT_EQ(s.length.denominator, 8);
            EXPECT_EQ(s.pieces[0].length.numerator, 1);
            EXPECT_EQ(s.pieces[0].length.denominator, 16);
            EXPECT_DOUBLE_EQ(s.utilized_length.whole, 48.0);
            EXPECT_EQ(s.utilized_length.numerator, 1);
            EXPECT_EQ(s.utilized_length.denominator, 4);
        }
    }
}

TEST_F(BarRun, CostsFollowThePriceKind)
{
    setParts(c, {barPiece("1500", 2, "pipe")});
    setStock(c, {bar("6000", 1, "pipe", "", 30.0)});
    // price_per_unit 0 prices the whole bar at 30. The pieces use 2 × 1500 = 3000 of 6000, so the
    // layout cost is half, 15.
    c.parameters->price_per_unit = 0;
    c.run_optimization(PlansKeyForTests::key(), {});
    auto layouts = bars(c);
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_DOUBLE_EQ(layouts[0]->bar_price, 30.0);
    EXPECT_DOUBLE_EQ(layouts[0]->solution_cost, 15.0);

    c.parameters->price_per_unit = 1;
    // setStock is not called again, so the price is changed on the stored row. Per unit, the cost
    // is 0.01 × 3000 used = 30.
    c.stock->items[0].price = 0.01;
    c.run_optimization(PlansKeyForTests::key(), {});
    layouts = bars(c);
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_NEAR(layouts[0]->solution_cost, 30.0, 1e-9);
}

TEST_F(BarRun, StatisticsCountEveryBarOfALayout)
{
    setParts(c, {barPiece("2000", 4, "pipe", "p"), barPiece("3500", 2, "pipe", "q")});
    setStock(c, {bar("6000", 10, "pipe", "", 30.0)});
    // The 1000 threshold decides each waste's list: 1000 and above counts as reused, below it as
    // garbage.
    c.parameters->minimal_useful_size_1d = F("1000");

    EXPECT_EQ(c.run_optimization(PlansKeyForTests::key(), {}).code, 0);
    EXPECT_EQ(piecesCut(), 6);

    int32_t barsUsed = 0;
    // Summing used_stock_1d quantities must give bar_count, which shows that merged layouts are
    // counted per bar.
    for (int32_t i = 0; i < c.used_stock_1d.count; ++i) barsUsed += c.used_stock_1d.items[i].quantity;
    EXPECT_EQ(barsUsed, c.bar_count);
    int32_t piecesCounted = 0;
    for (int32_t i = 0; i < c.used_parts_1d.count; ++i) {
        piecesCounted += c.used_parts_1d.items[i].quantity;
        EXPECT_TRUE(c.used_parts_1d.items[i].material.equals(W("pipe")));
    }
    EXPECT_EQ(piecesCounted, 6);
    ASSERT_EQ(c.material_utilization_1d.count, 1);
    const material_utilization* m = material_utilization_list::node_data(c.material_utilization_1d.head);
    EXPECT_EQ(m->num_pieces, 6);
    // 4 × 2000 + 2 × 3500 = 15000 used; stock_total counts 6000 for every bar cut.
    EXPECT_DOUBLE_EQ(V(m->used), 4 * 2000.0 + 2 * 3500.0);
    EXPECT_DOUBLE_EQ(V(m->stock_total), 6000.0 * c.bar_count);

    // Every waste lands in exactly one of the two lists.
    double wasteTotal = 0;
    // Each layout's waste counts once per bar cut, to match the list counts.
    for (const Solution1D* b : bars(c)) wasteTotal += V(b->waste) * b->quantity;
    double listed = 0;
    for (TListaNode* n = c.reused_waste_1d.head; n; n = n->next) {
        const statistical_waste* w = reused_waste_list::node_data(n);
        EXPECT_GE(V(w->length), 1000.0);
        listed += V(w->length) * w->count;
    }
    for (TListaNode* n = c.garbage_waste_1d.head; n; n = n->next) {
        const statistical_waste* w = garbage_waste_list::node_data(n);
        EXPECT_LT(V(w->length), 1000.0);
        listed += V(w->length) * w->count;
    }
    EXPECT_DOUBLE_EQ(listed, wasteTotal);
}

TEST_F(BarRun, GroupsByMaterialWithoutCaseAndByWidth)
{
    // The switched-off row is never cut, yet it comes first, so its spelling "PIPE" names the
    // group.
    part_as_number_2d off = barPiece("500", 1, "PIPE");
    off.useit = 0;
    // A profile 40 wide: bar rows of kind 1 keep their width.
    part_as_number_2d wide = barPiece("500", 2, "pipe");
    wide.kind = 1;
    wide.width = F("40");
    setParts(c, {off, barPiece("1000", 2, "Pipe", "", 7), wide, barPiece("1000", 1, "pipe")});
    stock_as_number_2d wideBar = bar("3000", 1, "pipe", "wide");
    wideBar.kind = 1;
    wideBar.width = F("40");
    // "pIpE" stock still serves the pipe rows. The test expects five pieces: rows 1 and 3 (2 + 1 ×
    // 1000) on the narrow bars, and row 2 (2 × 500) on the one wide bar.
    setStock(c, {bar("3000", 5, "pIpE", "narrow"), wideBar});

    EXPECT_EQ(c.run_optimization(PlansKeyForTests::key(), {}).code, 0);
    EXPECT_EQ(piecesCut(), 5);
    for (const Solution1D* b : bars(c)) {
        // The group takes the spelling of its first row, switched off or not.
        EXPECT_TRUE(b->material.equals(W("PIPE")));
        const bool isWide = b->label.equals(W("wide"));
        EXPECT_DOUBLE_EQ(V(b->width), isWide ? 40.0 : 0.0);
        for (int32_t j = 0; j < b->num_pieces; ++j) {
            // The index into the run's demand, not into the group.
            const int32_t row = b->pieces[j].array_index;
            // array_index counts the switched-off row 0 too, so it points into the run's whole
            // part list.
            EXPECT_TRUE(isWide ? row == 2 : (row == 1 || row == 3)) << row;
        }
    }
}

TEST_F(BarRun, OutcomeCodes)
{
    struct Case {
        const char* name;
        std::vector<part_as_number_2d> parts;
        std::vector<stock_as_number_2d> stock;
        int32_t code;
        const char* value;
        size_t layouts;
    };
    part_as_number_2d wide = barPiece("500", 1, "pipe");
    wide.kind = 1;
    wide.width = F("40");
    part_as_number_2d sheetPiece = makePart({"600", "500", 1, "glass"});
    // Expected codes: 0 when everything is placed, 2 when some piece is unplaced, 1 when a size
    // cannot be scaled, with values[0] holding that size. When unplaced pieces follow a scale
    // failure, code 2 wins but the value stays "1/3". A sheet piece without stock also gives 2,
    // and then no bar layout appears.
    const std::vector<Case> cases = {
        {"all placed", {barPiece("1000", 2, "pipe")}, {bar("3000", 1, "pipe")}, 0, "0", 1},
        {"bars of another width", {wide, barPiece("1000", 1, "pipe")}, {bar("3000", 1, "pipe")}, 2, "0", 1},
        {"a piece longer than every bar", {barPiece("4000", 1, "pipe"), barPiece("1000", 1, "pipe")},
         {bar("3000", 1, "pipe")}, 2, "0", 1},
        {"a material without stock, others still cut", {barPiece("100", 1, "brass"), barPiece("1000", 1, "pipe")},
         {bar("3000", 1, "pipe")}, 2, "0", 1},
        {"a size that cannot be scaled", {barPiece("1/3", 1, "pipe")}, {bar("3000", 1, "pipe")}, 1, "1/3", 0},
        {"scale failure, then a group without stock", {barPiece("1/3", 1, "pipe"), barPiece("100", 1, "brass")},
         {bar("3000", 1, "pipe")}, 2, "1/3", 0},
        {"sheets without stock win over a bar scale failure", {sheetPiece, barPiece("1/3", 1, "pipe")},
         {bar("3000", 1, "pipe")}, 2, "0", 0},
        {"switched-off pieces ask for nothing", {[] {
             // A switched-off brass piece needs no brass stock, so the run ends with code 0 and
             // nothing cut.
             part_as_number_2d p = barPiece("1000", 1, "brass");
             p.useit = 0;
             return p;
         }()},
         {bar("3000", 1, "pipe")}, 0, "0", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        setParts(c, k.parts);
        setStock(c, k.stock);
        const TError_ce outcome = c.run_optimization(PlansKeyForTests::key(), {});
        EXPECT_EQ(outcome.code, k.code);
        // The expected value goes through F so both sides compare as the same number type.
        EXPECT_TRUE(outcome.values[0] == F(k.value)) << V(outcome.values[0]);
        EXPECT_EQ(bars(c).size(), k.layouts);
    }
}

TEST_F(BarRun, CountsAreBoundedBeforeAnythingIsAllocated)
{
    // Stock typed as "plenty" is cut down to what the pieces can use.
    setParts(c, {barPiece("1000", 3, "pipe")});
    // Two billion bars against three pieces: the test expects the run to finish normally, with
    // three pieces cut.
    setStock(c, {bar("3000", 2000000000, "pipe")});
    EXPECT_EQ(c.run_optimization(PlansKeyForTests::key(), {}).code, 0);
    EXPECT_EQ(piecesCut(), 3);

    // A demand beyond what an engine may be given is refused as unplaced.
    setParts(c, {barPiece("1000", 2000000000, "pipe")});
    EXPECT_EQ(c.run_optimization(PlansKeyForTests::key(), {}).code, 2);
    EXPECT_TRUE(bars(c).empty());
}

TEST_F(BarRun, StopEndsThePhaseBeforeItsNextRowAndSkipsTheBars)
{
    setParts(c, {barPiece("1000", 2, "pipe"), barPiece("1000", 2, "brass")});
    setStock(c, {bar("3000", 1, "pipe"), bar("3000", 1, "brass")});

    // Pressed at the first call: nothing runs at all.
    int calls = 0;
    // The stop comes at the very first progress call, so no layout is made and seconds_1d stays 0.
    c.run_optimization(PlansKeyForTests::key(), [&] {
        if (++calls == 1) c.stop();
    });
    EXPECT_EQ(c.stop_flag, 1);
    EXPECT_TRUE(bars(c).empty());
    EXPECT_DOUBLE_EQ(c.seconds_1d, 0.0);

    // Pressed once the first bar group has its layouts: the group ran to its
    // end, the next one never starts, and the statistics cover the first.
    c.run_optimization(PlansKeyForTests::key(), [&] {
        // The stop comes as soon as the pipe group has layouts. The brass group never starts, and
        // the utilization has one entry.
        if (c.solutions_1d().count() > 0) c.stop();
    });
    const auto layouts = bars(c);
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_TRUE(layouts[0]->material.equals(W("pipe")));
    EXPECT_EQ(c.material_utilization_1d.count, 1);

    // The next run clears the flag.
    c.run_optimization(PlansKeyForTests::key(), {});
    EXPECT_EQ(c.stop_flag, 0);
    EXPECT_EQ(bars(c).size(), 2u);
}

TEST_F(BarRun, StopFromTheEnginesProgressEndsItsGroupAtOnceWithSoundPlans)
{
    // The total demand is 40 + 25 + 30 = 95 pieces, the bound checked at the end.
    setParts(c, {barPiece("700", 40, "pipe"), barPiece("1100", 25, "pipe"), barPiece("450", 30, "pipe")});
    setStock(c, {bar("3000", 60, "pipe")});
    int whole = 0;
    c.run_optimization(PlansKeyForTests::key(), [&] { ++whole; });

    // The 2D phase calls once per row and once at its end, the bar phase
    // once for its first row: the next call comes from inside the engine.
    const int fromEngine = 3 + 1 + 1;
    int calls = 0;
    int afterStop = 0;
    c.run_optimization(PlansKeyForTests::key(), [&] {
        // Once stopped, later calls are only counted, so the stop is not pressed again.
        if (c.stop_flag) {
            ++afterStop;
            return;
        }
        if (++calls == fromEngine) c.stop();
    });
    ASSERT_EQ(c.stop_flag, 1);
    // The engine's own last look, the phase's next row and its end; nothing
    // of the methods that would have followed.
    EXPECT_LE(afterStop, 3);
    // The unstopped run made more calls, which shows the stopped run skipped the rest of its work.
    EXPECT_GT(whole, fromEngine + afterStop + 3);
    for (const Solution1D* b : bars(c)) {
        double used = 0.0;
        for (int32_t k = 0; k < b->num_pieces; ++k) used += FractionToDouble(b->pieces[k].length);
        // Whatever was cut before the stop, every layout's pieces still fit within its bar.
        EXPECT_LE(used, FractionToDouble(b->length) + 1e-6);
    }
    EXPECT_LE(piecesCut(), 95);
}

TEST_F(BarRun, TheEnginesProgressReachesTheCaller)
{
    setParts(c, {barPiece("700", 9, "pipe"), barPiece("1100", 4, "pipe")});
    setStock(c, {bar("3000", 10, "pipe")});
    int calls = 0;
    // Two rows in each of two phases give 2 + 2 row calls and 2 end calls; any surplus comes from
    // the engine.
    c.run_optimization(PlansKeyForTests::key(), [&] { ++calls; });
    // One per row of each phase and one at the end of each, plus the
    // engine's own.
    EXPECT_GT(calls, 2 + 2 + 2);
}

TEST_F(BarRun, EqualBarsFromTwoStockRowsStayApartSoAcceptTakesFromBoth)
{
    setParts(c, {barPiece("3000", 2, "pipe")});
    // Two rows of one equal bar each hold one 3000 piece. They stay two layouts with different
    // array_index instead of merging.
    setStock(c, {bar("3000", 1, "pipe"), bar("3000", 1, "pipe")});
    EXPECT_EQ(c.run_optimization(PlansKeyForTests::key(), {}).code, 0);
    const auto layouts = bars(c);
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_NE(layouts[0]->array_index, layouts[1]->array_index);

    // Accepting with empty arguments uses up both part copies and both stock rows, leaving both
    // lists at count 0.
    c.accept_solution({}, {}, {}, {}, {}, {}, {}, {});
    EXPECT_EQ(c.parts->count, 0);
    EXPECT_EQ(c.stock->count, 0);
}
