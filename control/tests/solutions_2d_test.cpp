// Sheet layouts from the sheet engine's result, read through a stand-in for
// its search with a fixed result: sizes back in the user's units with the
// trims put back, fractions for fractional input, the turned rule, wastes,
// costs, merged layouts and the statistics.

#include "control/cutting_software_2d.h"
#include <plans_key_for_tests.h>
#include "control/tests/control_fixture.h"

#include <gtest/gtest.h>

using namespace controltest;

namespace {

class SheetSolutions : public ::testing::Test {
protected:
    // Every test starts from plainSettings and an engine whose reported sheets come from
    // sheetsToReturn. Tests fill that list before running.
    void SetUp() override
    {
        plainSettings(*c.parameters);
        engine = &useStandIn(c);
    }

    _cutting_software_2d c;
    StandInSheetEngine* engine = nullptr;
};

} // namespace

TEST_F(SheetSolutions, EqualSheetsMergeAndTheTrimsArePutBack)
{
    setParts(c, {makePart({"1000", "500", 2, "Glass", "door", 4})});
    // Quantity 3, label "rack A", price 0.0 and source row 2. The source row comes back in the
    // layout's source_row.
    stock_as_number_2d sheet = makeStock({"2800", "2070", 3, "glass", "rack A", 0.0, 2});
    // The trim is 10 on all sides, yet the expectations below only take off the top and left ones.
    // The engine works on 2790 × 2060, and a coordinate x comes back as x + 10.
    sheet.trim.set_all(F("10"));
    setStock(c, {sheet});
    c.parameters->minimal_useful_size_2d = F("100");
    // Entry 0 and 1 are the two pieces, entries 0 to 2 the three sheets.
    const std::vector<FreeRect> wastes = {{1000, 0, 2790, 2060}, {0, 500, 1000, 2060}};
    // Each entry gives a stock index, the pieces placed with their offsets, and the wastes as
    // corner pairs in engine coordinates. Both sheets get the same layout, so they merge into one
    // of quantity 2.
    engine->sheetsToReturn = {{0, {{0, 0, 0}}, wastes}, {1, {{1, 0, 0}}, wastes}};

    const TError_ce outcome = c.run_optimization(PlansKeyForTests::key(), {});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(c.sheet_count, 2);
    EXPECT_EQ(c.placed_pieces_2d, 2);

    const auto layouts = sheets(c);
    ASSERT_EQ(layouts.size(), 1u);
    const Solution2D& s = *layouts[0];
    EXPECT_EQ(s.quantity, 2);
    EXPECT_EQ(c.layouts_merged, 1);
    EXPECT_DOUBLE_EQ(V(s.length), 2800.0);
    EXPECT_DOUBLE_EQ(V(s.width), 2070.0);
    EXPECT_TRUE(s.material.equals(W("Glass")));
    EXPECT_TRUE(s.label.equals(W("rack A")));
    EXPECT_EQ(s.array_index, 0);
    EXPECT_EQ(s.source_row, 2);
    ASSERT_EQ(s.num_pieces, 1);
    const TFractionalPiece2D& p = s.pieces[0];
    // Engine position (0, 0) plus the top and left trim of 10.
    EXPECT_DOUBLE_EQ(V(p.top_x), 10.0);
    EXPECT_DOUBLE_EQ(V(p.top_y), 10.0);
    EXPECT_DOUBLE_EQ(V(p.bottom_x), 1010.0);
    EXPECT_DOUBLE_EQ(V(p.bottom_y), 510.0);
    EXPECT_DOUBLE_EQ(V(p.length), 1000.0);
    EXPECT_DOUBLE_EQ(V(p.width), 500.0);
    EXPECT_EQ(p.rotated, 0);
    EXPECT_EQ(p.array_index, 0);
    EXPECT_EQ(p.source_row, 4);
    EXPECT_TRUE(p.label.equals(W("door")));
    ASSERT_EQ(s.num_wastes, 2);
    EXPECT_DOUBLE_EQ(V(s.wastes[0].top_x), 1010.0);
    // The waste from 1000 to 2790 in engine coordinates: top_x 1000 + 10 = 1010, length 2790 −
    // 1000 = 1790.
    EXPECT_DOUBLE_EQ(V(s.wastes[0].length), 1790.0);
    EXPECT_DOUBLE_EQ(V(s.wastes[0].width), 2060.0);
    // 1000 × 500 = 500000 for one sheet of the merged layout.
    EXPECT_DOUBLE_EQ(V(s.area_covered), 500000.0);

    // Statistics: the two sheets, the two pieces and both wastes twice.
    ASSERT_EQ(c.used_stock_2d.count, 1);
    EXPECT_EQ(c.used_stock_2d.items[0].quantity, 2);
    EXPECT_DOUBLE_EQ(V(c.used_stock_2d.items[0].length), 2800.0);
    ASSERT_EQ(c.used_parts_2d.count, 1);
    EXPECT_EQ(c.used_parts_2d.items[0].quantity, 2);
    EXPECT_TRUE(c.used_parts_2d.items[0].material.equals(W("glass")));
    ASSERT_EQ(c.reused_waste_2d.count, 2);
    // Each waste is counted once per sheet of the layout, so twice.
    EXPECT_EQ(reused_waste_list::node_data(c.reused_waste_2d.head)->count, 2);
    // Nothing of the wastes is thrown away, but the top and left trims are.
    ASSERT_EQ(c.garbage_waste_2d.count, 2);
    EXPECT_DOUBLE_EQ(V(garbage_waste_list::node_data(c.garbage_waste_2d.head)->length), 2800.0);
    EXPECT_DOUBLE_EQ(V(garbage_waste_list::node_data(c.garbage_waste_2d.head)->width), 10.0);
    EXPECT_EQ(garbage_waste_list::node_data(c.garbage_waste_2d.head)->count, 2);
    ASSERT_EQ(c.material_utilization_2d.count, 1);
    const material_utilization* glass = material_utilization_list::node_data(c.material_utilization_2d.head);
    EXPECT_EQ(glass->num_pieces, 2);
    // Per sheet: 500000 used, plus 1790 × 2060 + 1000 × 1560 = 5247400 reusable, plus 28000 +
    // 20600 = 48600 garbage. That adds up to 5796000 = 2800 × 2070.
    EXPECT_DOUBLE_EQ(V(glass->used) + V(glass->reusable_waste) + V(glass->garbage_waste), 2 * 2800.0 * 2070);
    EXPECT_DOUBLE_EQ(V(glass->garbage_waste), 2 * (2800.0 * 10 + 10.0 * 2060));
}

TEST_F(SheetSolutions, APieceLyingAcrossIsTurnedWithItsBandsAndGrinding)
{
    part_as_number_2d door = makePart({"600", "400", 1, "wood"});
    door.edge_band = cant(W("T"), W("L"), W("B"), W("R"));
    door.grinding.top_thick = F("1");
    part_as_number_2d square = makePart({"300", "300", 1, "wood"});
    square.edge_band = door.edge_band;
    setParts(c, {door, square});
    setStock(c, {makeStock({"2000", "1000", 1, "wood"})});
    // The fourth field marks both placements as turned. Only the non-square piece is reported that
    // way.
    engine->sheetsToReturn = {{0, {{0, 0, 0, true}, {1, 400, 0, true}}, {}}};

    c.run_optimization(PlansKeyForTests::key(), {});
    const auto layouts = sheets(c);
    ASSERT_EQ(layouts.size(), 1u);
    ASSERT_EQ(layouts[0]->num_pieces, 2);
    const TFractionalPiece2D& turned = layouts[0]->pieces[0];
    // The 600 × 400 row is shown across as 400 × 600.
    EXPECT_DOUBLE_EQ(V(turned.length), 400.0);
    EXPECT_DOUBLE_EQ(V(turned.width), 600.0);
    EXPECT_EQ(turned.rotated, 1);
    // New top = old right, left = old top, bottom = old left, right = old bottom.
    EXPECT_TRUE(turned.edge_band.top_name.equals(W("R")));
    EXPECT_TRUE(turned.edge_band.left_name.equals(W("T")));
    EXPECT_TRUE(turned.edge_band.bottom_name.equals(W("L")));
    EXPECT_TRUE(turned.edge_band.right_name.equals(W("B")));
    // Grinding turns with the edges: the old top grinding of 1 becomes the left one.
    EXPECT_DOUBLE_EQ(V(turned.grinding.left_thick), 1.0);
    // A square piece never counts as turned.
    EXPECT_EQ(layouts[0]->pieces[1].rotated, 0);
    EXPECT_TRUE(layouts[0]->pieces[1].edge_band.top_name.equals(W("T")));

    // The statistics turn the piece back into its demand row.
    ASSERT_GE(c.used_parts_2d.count, 1);
    // Length 600 and top band "T" show the record is turned back to the row as entered.
    EXPECT_DOUBLE_EQ(V(c.used_parts_2d.items[0].length), 600.0);
    EXPECT_TRUE(c.used_parts_2d.items[0].edge_band.top_name.equals(W("T")));
}

TEST_F(SheetSolutions, BandsSubtractedForTheEngineDoNotMakeAPieceTurned)
{
    part_as_number_2d door = makePart({"600", "400", 1, "wood"});
    door.edge_band.left_thick = door.edge_band.right_thick = F("2");
    setParts(c, {door});
    setStock(c, {makeStock({"2000", "1000", 1, "wood"})});
    c.parameters->subtract_band_thickness_from_part_size = 1;
    engine->sheetsToReturn = {{0, {{0, 0, 0}}, {}}};

    c.run_optimization(PlansKeyForTests::key(), {});
    const auto layouts = sheets(c);
    ASSERT_EQ(layouts.size(), 1u);
    // 600 minus the two 2-unit bands on left and right gives 596. The engine reports the piece
    // unturned, and the changed size is not taken as a turn.
    EXPECT_DOUBLE_EQ(V(layouts[0]->pieces[0].length), 596.0);
    EXPECT_EQ(layouts[0]->pieces[0].rotated, 0);
}

TEST_F(SheetSolutions, FractionalInputComesBackAsFractionsAndDecimalInputAsDecimals)
{
    struct Case {
        const char* length;
        const char* sheet;
        const char* trim;
        uint8_t decimal;
    };
    // Both cases are the same sizes, in mixed-number and decimal notation. decimal_2d alone
    // decides which notation comes back.
    for (const Case& k : {Case{"12 1/16", "96 1/2", "1/4", 0}, Case{"12.0625", "96.5", "0.25", 1}}) {
        SCOPED_TRACE(k.length);
        setParts(c, {makePart({k.length, "10", 1, "oak"})});
        stock_as_number_2d sheet = makeStock({k.sheet, "48", 1, "oak"});
        sheet.trim.left_thick = F(k.trim);
        setStock(c, {sheet});
        c.decimal_2d = k.decimal;
        // At scale 10000: 120625 = 12.0625, 962500 = 96.25 (96.5 minus the 0.25 left trim) and
        // 480000 = 48.
        engine->sheetsToReturn = {{0, {{0, 0, 0}}, {{120625, 0, 962500, 480000}}}};

        // The sheet phase alone: the bar phase starts again from scale 1.
        c.delete_solutions(PlansKeyForTests::key());
        EXPECT_EQ(c.optimize_2d({}).code, 0);
        // 1/16 needs four decimals, hence 10000.
        EXPECT_DOUBLE_EQ(c.scale, 10000.0);
        EXPECT_EQ(c.scale_decimals, 4);
        const auto layouts = sheets(c);
        ASSERT_EQ(layouts.size(), 1u);
        const TFractionalPiece2D& p = layouts[0]->pieces[0];
        EXPECT_DOUBLE_EQ(V(p.length), 12.0625);
        // 12.0625 plus the 0.25 left trim put back = 12.3125 = 12 5/16.
        EXPECT_DOUBLE_EQ(V(p.bottom_x), 12.3125);
        EXPECT_DOUBLE_EQ(V(layouts[0]->length), 96.5);
        const TFractionalWaste& w = layouts[0]->wastes[0];
        EXPECT_DOUBLE_EQ(V(w.top_x), 12.3125);
        if (k.decimal) {
            EXPECT_EQ(p.length.numerator, 0);
            EXPECT_DOUBLE_EQ(p.length.whole, 12.0625);
        } else {
            EXPECT_DOUBLE_EQ(p.length.whole, 12.0);
            EXPECT_EQ(p.length.numerator, 1);
            EXPECT_EQ(p.length.denominator, 16);
            EXPECT_DOUBLE_EQ(p.bottom_x.whole, 12.0);
            EXPECT_EQ(p.bottom_x.numerator, 5);
            EXPECT_EQ(p.bottom_x.denominator, 16);
            // A fractional trim put back gives a clean mixed number.
            EXPECT_DOUBLE_EQ(layouts[0]->length.whole, 96.0);
            EXPECT_EQ(layouts[0]->length.numerator, 1);
            EXPECT_EQ(layouts[0]->length.denominator, 2);
            // The waste length 96.25 − 12.0625 = 84.1875 = 84 3/16, hence sixteenths.
            EXPECT_EQ(w.length.denominator, 16);
            // 12 1/16 x 10 = 120 5/8
            EXPECT_DOUBLE_EQ(V(layouts[0]->area_covered), 120.625);
            EXPECT_EQ(layouts[0]->area_covered.denominator, 8);
        }
    }
}

TEST_F(SheetSolutions, CostsAndGarbageWasteOfASheet)
{
    setParts(c, {makePart({"1000", "1000", 1, "mdf"})});
    // The sixth field is the sheet price, 50.
    setStock(c, {makeStock({"2000", "1000", 1, "mdf", "", 50.0})});
    c.parameters->minimal_useful_size_2d = F("100");
    // Two wastes on the right half: 90 x 400 is garbage, 100 x 400 is not.
    engine->sheetsToReturn = {{0, {{0, 0, 0}}, {{1000, 0, 1090, 400}, {1100, 0, 1200, 400}}}};

    c.parameters->price_per_unit = 0;
    c.run_optimization(PlansKeyForTests::key(), {});
    auto layouts = sheets(c);
    ASSERT_EQ(layouts.size(), 1u);
    // 25 is half of the sheet price 50, the share the 1000 × 1000 piece covers of the 2000 × 1000
    // sheet.
    EXPECT_DOUBLE_EQ(layouts[0]->solution_cost, 25.0);
    EXPECT_DOUBLE_EQ(layouts[0]->sheet_price, 50.0);
    // 90 × 400 = 36000. Only the 90-wide waste is under the minimal useful size of 100.
    EXPECT_DOUBLE_EQ(V(layouts[0]->garbage_waste), 36000.0);
    // The garbage waste, then what no waste of the plan holds: the list
    // adds up to what the material statistics throw away.
    ASSERT_EQ(c.garbage_waste_2d.count, 2);
    EXPECT_DOUBLE_EQ(V(garbage_waste_list::node_data(c.garbage_waste_2d.head)->length), 90.0);
    const statistical_waste* rest = garbage_waste_list::node_data(c.garbage_waste_2d.tail);
    // The last garbage entry is of kind kerfs. It holds the area no listed waste or piece covers.
    EXPECT_EQ(rest->kind, WasteKind::kerfs);
    ASSERT_EQ(c.material_utilization_2d.count, 1);
    EXPECT_NEAR(90.0 * 400 + V(rest->length) * V(rest->width),
                V(material_utilization_list::node_data(c.material_utilization_2d.head)->garbage_waste), 1e-6);
    // The one reused waste is the 100 × 400.
    ASSERT_EQ(c.reused_waste_2d.count, 1);

    c.parameters->price_per_unit = 1;
    c.stock->items[0].price = 0.001;
    c.run_optimization(PlansKeyForTests::key(), {});
    layouts = sheets(c);
    ASSERT_EQ(layouts.size(), 1u);
    // 0.001 per unit of area over the 1000 × 1000 piece gives 1000.
    EXPECT_NEAR(layouts[0]->solution_cost, 1000.0, 1e-9);
}

TEST_F(SheetSolutions, FewerPiecesPlacedThanRequestedIsCodeTwo)
{
    setParts(c, {makePart({"1000", "1000", 2, "mdf"})});
    setStock(c, {makeStock({"2000", "1000", 1, "mdf"})});
    engine->sheetsToReturn = {{0, {{0, 0, 0}}, {}}};
    // One of two requested pieces placed: code 2, and the layout is still kept.
    EXPECT_EQ(c.run_optimization(PlansKeyForTests::key(), {}).code, 2);
    EXPECT_EQ(sheets(c).size(), 1u);
}

TEST(LayoutGrouping, UngroupingSplitsCountsAndGroupingRestoresThem)
{
    _cutting_software_2d c;
    auto make = [](const char* label, int32_t quantity) {
        Solution2D s;
        s.length = F("2000");
        s.width = F("1000");
        s.label = W(label);
        s.quantity = quantity;
        return s;
    };
    PlanLists::append(c.solutions_2d(PlansKeyForTests::key()), make("a", 3));
    PlanLists::append(c.solutions_2d(PlansKeyForTests::key()), make("b", 1));

    // "a" with quantity 3 becomes three layouts of quantity 1, kept ahead of "b" (indices 0 to 2,
    // then 3).
    EXPECT_TRUE(c.ungroup_layouts(PlansKeyForTests::key()));
    auto layouts = sheets(c);
    ASSERT_EQ(layouts.size(), 4u);
    for (const Solution2D* s : layouts) EXPECT_EQ(s->quantity, 1);
    EXPECT_TRUE(layouts[2]->label.equals(W("a")));
    EXPECT_TRUE(layouts[3]->label.equals(W("b")));
    // False once every layout has quantity 1: nothing left to split.
    EXPECT_FALSE(c.ungroup_layouts(PlansKeyForTests::key()));

    EXPECT_TRUE(c.group_identical_layouts(PlansKeyForTests::key()));
    // The three copies of "a" become one again, and layouts_merged reads 1.
    EXPECT_EQ(c.layouts_merged, 1);
    layouts = sheets(c);
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(layouts[0]->quantity, 3);
    EXPECT_EQ(layouts[1]->quantity, 1);
    // A second pass finds nothing equal, returns false and resets layouts_merged to 0.
    EXPECT_FALSE(c.group_identical_layouts(PlansKeyForTests::key()));
    EXPECT_EQ(c.layouts_merged, 0);
}

TEST_F(SheetSolutions, EqualSheetsFromTwoStockRowsStayApartSoAcceptTakesFromBoth)
{
    setParts(c, {makePart({"1000", "500", 2, "glass"})});
    setStock(c, {makeStock({"2000", "1000", 1, "glass"}), makeStock({"2000", "1000", 1, "glass"})});
    engine->sheetsToReturn = {{0, {{0, 0, 0}}, {}}, {1, {{1, 0, 0}}, {}}};
    EXPECT_EQ(c.run_optimization(PlansKeyForTests::key(), {}).code, 0);
    const auto layouts = sheets(c);
    ASSERT_EQ(layouts.size(), 2u);
    // Equal sizes from different stock rows are not merged.
    EXPECT_EQ(c.layouts_merged, 0);

    c.ungroup_layouts(PlansKeyForTests::key());
    EXPECT_FALSE(c.group_identical_layouts(PlansKeyForTests::key()));
    // Accepting with empty arguments takes the placed pieces and both used sheets off the rows,
    // leaving no part or stock row.
    c.accept_solution({}, {}, {}, {}, {}, {}, {}, {});
    EXPECT_EQ(c.parts->count, 0);
    EXPECT_EQ(c.stock->count, 0);
}

// The statistics list each distinct piece and sheet once with its count, as
// the arrays' own merging does record by record: sizes within 1e-6 (also
// across a thousandth, where the statistics look records up), texts without
// regard to case, the first equal record taking the count, in the order
// first seen. Checked against add_part and add_stock on the same records.
TEST(UsedRecordStatistics, DistinctPiecesAndSheetsMergeAsTheArraysDo)
{
    _cutting_software_2d c;
    plainSettings(*c.parameters);
    // Only the whole parts are set, so each size is a plain decimal.
    auto piece = [](double length, double width, const char* label) {
        TFractionalPiece2D p;
        p.length.whole = length;
        p.width.whole = width;
        p.label = W(label);
        return p;
    };
    const std::vector<std::vector<TFractionalPiece2D>> plans = {
        {piece(600, 400, "side"), piece(600, 400, "SIDE"), piece(100.0009996, 50, "a"), piece(100.0010003, 50, "a"),
         piece(100.0010011, 50, "a"), piece(600.0000004, 400, "side"), piece(250, 1.9999995, ""),
         piece(250, 2.0000004, "")},
        {piece(600, 400, "Side"), piece(400, 600, "side"), piece(100.001, 50, "A"), piece(250, 2, "x")},
    };
    parts_array_2d expectedParts;
    stock_array_2d expectedStock;
    // The first plan has quantity 1 and the second 3. The assignment at the loop end switches q
    // after the first pass.
    int32_t q = 1;
    for (const auto& pieces : plans) {
        Solution2D* s = &PlanLists::append(c.solutions_2d(PlansKeyForTests::key()), Solution2D());
        s->length = F("2800");
        s->width = F("2070");
        s->material = W(q == 1 ? "Oak" : "oak");
        s->quantity = q;
        s->allocatePieces(static_cast<int32_t>(pieces.size()));
        for (size_t k = 0; k < pieces.size(); ++k) {
            s->pieces[k] = pieces[k];
            part_as_number_2d part;
            s->pieces[k].ToPart(part, false, false);
            part.material = s->material;
            // Each record goes through add_part with its plan's quantity, the merging the
            // statistics are compared to.
            expectedParts.add_part(part, q);
        }
        stock_as_number_2d sheet;
        s->ToStock(sheet);
        expectedStock.add_stock(sheet, q);
        q = 3;
    }
    c.compute_statistics_2d();
    ASSERT_EQ(c.used_parts_2d.count, expectedParts.count);
    for (int32_t i = 0; i < expectedParts.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(c.used_parts_2d.items[i] == expectedParts.items[i]);
        EXPECT_DOUBLE_EQ(c.used_parts_2d.items[i].length.whole, expectedParts.items[i].length.whole);
        EXPECT_EQ(c.used_parts_2d.items[i].quantity, expectedParts.items[i].quantity);
    }
    ASSERT_EQ(c.used_stock_2d.count, expectedStock.count);
    // Both plans are 2800 × 2070 of "Oak"/"oak", which merge without regard to case: quantities 1
    // + 3 = 4.
    ASSERT_EQ(c.used_stock_2d.count, 1);
    EXPECT_EQ(c.used_stock_2d.items[0].quantity, 4);
}
