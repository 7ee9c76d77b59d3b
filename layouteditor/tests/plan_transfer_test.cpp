#include "layouteditor/plan_transfer.h"
#include "layouteditor/tests/editor_fixture.h"

#include <gtest/gtest.h>

using namespace layouteditor::test;

namespace {
fractional_double num(double v)
{
    fractional_double f;
    f = v;
    return f;
}

// A 1000 x 500 sheet with one piece (0, 0)-(300, 200), the vertical cut
// beside it and the two wastes that placing it leaves.
Solution2D onePiecePlan()
{
    Solution2D plan;
    plan.length = 1000;
    plan.width = 500;
    plan.allocatePieces(1);
    plan.num_pieces = 1;
    plan.pieces[0].top_x = 0;
    plan.pieces[0].top_y = 0;
    plan.pieces[0].bottom_x = 300;
    plan.pieces[0].bottom_y = 200;
    plan.pieces[0].length = 300;
    plan.pieces[0].width = 200;
    plan.pieces[0].source_row = 4;
    plan.allocateWastes(2);
    plan.num_wastes = 2;
    const double w[2][4] = {{304, 0, 1000, 500}, {0, 204, 300, 500}};
    for (int i = 0; i < 2; ++i) {
        plan.wastes[i].top_x = num(w[i][0]);
        plan.wastes[i].top_y = num(w[i][1]);
        plan.wastes[i].bottom_x = num(w[i][2]);
        plan.wastes[i].bottom_y = num(w[i][3]);
    }
    plan.wastes[0].label.text = u"offcut A";
    plan.wastes[1].label.text = u"offcut B";
    plan.allocateCuts(2);
    plan.num_cuts = 2;
    plan.cuts[0].top_x = 300;
    plan.cuts[0].bottom_x = 300;
    plan.cuts[0].bottom_y = 500;
    plan.cuts[0].thickness = 4;
    plan.cuts[1].top_y = 200;
    plan.cuts[1].bottom_x = 300;
    plan.cuts[1].bottom_y = 200;
    plan.cuts[1].thickness = 4;
    return plan;
}

parameters_as_number_2d guillotineSettings()
{
    parameters_as_number_2d s;
    s.which_optimization_engine = 0;
    s.cutter_thickness_2d = 4;
    s.maximal_cut_length = 0;
    return s;
}

DemandRowSource rowFour(double length)
{
    DemandRowSource source;
    source.facts = [length](int32_t row, DemandRowFacts& facts) {
        if (row != 4) return false;
        facts.label.text = u"shelf";
        facts.length = num(length);
        facts.allow_rotation = 0;
        return true;
    };
    source.bands = [](int32_t, bool rotated) {
        cant c;
        c.top_name.text = rotated ? u"turned" : u"as given";
        return c;
    };
    return source;
}
} // namespace

TEST(PlanTransfer, ToEditorUnitsRoundsHalvesToEven)
{
    EXPECT_EQ(ToEditorUnits(num(2.5), 1.0), 2);
    EXPECT_EQ(ToEditorUnits(num(3.5), 1.0), 4);
    EXPECT_EQ(ToEditorUnits(num(3.2), 10.0), 32);
    EXPECT_EQ(ToEditorUnits(num(-1.5), 1.0), -2);
    EXPECT_EQ(ToEditorUnits(num(1e12), 1.0), 2147483647);
}

TEST(PlanTransfer, LoadScalesTheWholeSheetWithItsFourTrims)
{
    Solution2D plan;
    plan.length = 2500;
    plan.width = 1250;
    plan.trim.left_thick = 10;
    plan.trim.top_thick = 5;
    plan.trim.right_thick = 10;
    plan.trim.bottom_thick = num(2.5);
    parameters_as_number_2d s = guillotineSettings();
    s.which_optimization_engine = 7;
    s.first_direction_multi_stages = 1;
    s.minimal_break_width = 3;
    TCut2DXManualArrange e;
    LoadSheetIntoManualArrange(e, plan, s, 1.0);
    EXPECT_EQ(e.sheet_length, 2500);
    EXPECT_EQ(e.sheet_width, 1250);
    EXPECT_EQ(e.left_trim, 10);
    EXPECT_EQ(e.top_trim, 5);
    EXPECT_EQ(e.right_trim, 10);
    EXPECT_EQ(e.bottom_trim, 2);
    EXPECT_EQ(e.mode, 2);
    EXPECT_EQ(e.first_direction, 1);
    EXPECT_EQ(e.minimal_break_width, 3);
    ASSERT_NE(e.layout, nullptr);
    EXPECT_EQ(e.layout->pieceCount, 0);

    // Scale 10; the non-guillotine engine sets no cut limits.
    s.which_optimization_engine = 1;
    s.cutter_thickness_2d = num(3.2);
    s.maximal_cut_length = 900;
    LoadSheetIntoManualArrange(e, plan, s, 10.0);
    EXPECT_EQ(e.mode, 1);
    EXPECT_EQ(e.cut_width, 32);
    EXPECT_EQ(e.right_trim, 100);
    EXPECT_EQ(e.maximal_cut_length, 0);
    EXPECT_EQ(e.minimal_break_width, 0);
}

TEST(PlanTransfer, LoadEditAndRebuild)
{
    Solution2D plan = onePiecePlan();
    TCut2DXManualArrange e;
    LoadSheetIntoManualArrange(e, plan, guillotineSettings(), 1.0);
    EXPECT_EQ(pieces(e), (std::vector<Rect>{{0, 0, 300, 200}}));
    EXPECT_EQ(e.layout->pieces[0].userData, 4);
    EXPECT_EQ(wastes(e), (std::vector<Rect>{{304, 0, 1000, 500}, {0, 204, 300, 500}}));
    EXPECT_EQ(cuts(e), (std::vector<Cut>{{300, 0, 300, 500, 4}, {0, 200, 300, 200, 4}}));
    EXPECT_EQ(checkPlan(e), "");

    // Move the piece into the bottom right corner, lying turned.
    int32_t ok = 0;
    e.MovePiece(0, 0, 0, 1100, 100, 1, 0, ok);
    ASSERT_EQ(ok, 0) << "too long for the sheet";
    e.MovePiece(0, 700, 300, 900, 600, 1, 0, ok);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(pieces(e), (std::vector<Rect>{{800, 200, 1000, 500}}));

    RebuildNotation notation;
    fractional_double minimalUseful = 200;
    ApplyManualArrangementToPlan(e, plan, notation, minimalUseful, rowFour(300));
    ASSERT_EQ(plan.num_pieces, 1);
    const TFractionalPiece2D& p = plan.pieces[0];
    EXPECT_EQ(FractionToDouble(p.top_x), 800);
    EXPECT_EQ(FractionToDouble(p.bottom_y), 500);
    EXPECT_EQ(FractionToDouble(p.length), 200);
    EXPECT_EQ(FractionToDouble(p.width), 300);
    EXPECT_EQ(p.rotated, 1) << "its x extent is not the row's length";
    EXPECT_EQ(p.label.text, u"shelf");
    EXPECT_EQ(p.edge_band.top_name.text, u"turned");
    EXPECT_EQ(p.allow_rotation, 0);
    EXPECT_EQ(p.source_row, 4);
    EXPECT_EQ(FractionToDouble(plan.area_covered), 60000);
    EXPECT_EQ(plan.num_cuts, e.layout->cutCount);
    EXPECT_EQ(plan.num_wastes, e.layout->wasteCount);
    double length = 0;
    for (const Cut& c : cuts(e)) length += (c.y2 - c.y1) + (c.x2 - c.x1);
    EXPECT_EQ(FractionToDouble(plan.cut_length), length);
    // Every waste with a side below 200 is garbage; an unchanged one keeps
    // its label, a changed one has none.
    double garbage = 0;
    for (int32_t i = 0; i < plan.num_wastes; ++i) {
        const TFractionalWaste& w = plan.wastes[i];
        const double l = FractionToDouble(w.length), wd = FractionToDouble(w.width);
        if (l < 200 - 1e-6 || wd < 200 - 1e-6) garbage += l * wd;
        EXPECT_TRUE(w.label.text.empty());
    }
    EXPECT_EQ(FractionToDouble(plan.garbage_waste), garbage);
}

TEST(PlanTransfer, UnchangedWasteKeepsItsLabelAndGarbageThreshold)
{
    Solution2D plan = onePiecePlan();
    TCut2DXManualArrange e;
    LoadSheetIntoManualArrange(e, plan, guillotineSettings(), 1.0);
    // Waste 1 is 300 x 296: garbage when the minimal useful size is above
    // 296, not when it is exactly 296.
    for (double threshold : {296.0, 297.0}) {
        Solution2D copy = plan;
        ApplyManualArrangementToPlan(e, copy, RebuildNotation{}, num(threshold), DemandRowSource{});
        ASSERT_EQ(copy.num_wastes, 2);
        EXPECT_EQ(copy.wastes[0].label.text, u"offcut A");
        EXPECT_EQ(copy.wastes[1].label.text, u"offcut B");
        const double expected = threshold == 297.0 ? 300.0 * 296 : 0.0;
        EXPECT_EQ(FractionToDouble(copy.garbage_waste), expected) << threshold;
        EXPECT_EQ(copy.pieces[0].rotated, 0);
        EXPECT_EQ(copy.pieces[0].source_row, 4);
    }
}

TEST(PlanTransfer, NotationOfTheWrittenValues)
{
    TCut2DXManualArrange e;
    PlanSetup s;
    s.length = 200000;
    s.width = 100000;
    s.wastes = {{0, 0, 123457, 100000}};
    s.cuts = {{123457, 0, 123457, 100000, 4}};
    s.pieces = {{123461, 0, 123461 + 1234, 50000}};
    load(e, s);
    Solution2D plan;
    RebuildNotation decimal;
    decimal.scale = 100;
    decimal.decimals = 2;
    decimal.has_decimal = true;
    ApplyManualArrangementToPlan(e, plan, decimal, num(0), DemandRowSource{});
    EXPECT_DOUBLE_EQ(FractionToDouble(plan.cuts[0].top_x), 1234.57);
    EXPECT_DOUBLE_EQ(FractionToDouble(plan.wastes[0].length), 1234.57);
    EXPECT_DOUBLE_EQ(FractionToDouble(plan.pieces[0].length), 12.34);

    RebuildNotation fractional;
    fractional.scale = 8;
    PlanSetup eighths;
    eighths.length = 8000;
    eighths.width = 4000;
    eighths.wastes = {{0, 0, 1234, 4000}};
    load(e, eighths);
    ApplyManualArrangementToPlan(e, plan, fractional, num(0), DemandRowSource{});
    const fractional_double x = plan.wastes[0].bottom_x;
    EXPECT_EQ(x.whole, 154);
    EXPECT_EQ(x.numerator, 1);
    EXPECT_EQ(x.denominator, 4);
}
