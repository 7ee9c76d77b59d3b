/*
 * Checks the round trip between a Solution2D plan in fractional units and the integer editor.
 * LoadSheetIntoManualArrange fills an editor from a plan and its settings at a scale. The editor
 * is then changed with MovePiece, RemovePiece or PlacePartOnSheet, and
 * ApplyManualArrangementToPlan writes pieces, wastes, cuts and the plan's totals back. Each
 * piece's record of labels, bands, grinding and rows must survive these edits: TurnPieceRecord
 * moves side data round when the editor turns a piece, and DemandRowSource supplies facts for
 * pieces that arrive with no record. ToEditorUnits and the notations used when writing values back
 * are checked on their own.
 */
#include "layouteditor/plan_transfer.h"
#include "layouteditor/tests/editor_fixture.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <sstream>
#include <string>

using namespace layouteditor::test;

namespace {
// Builds a fractional_double by plain assignment from a double.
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
    // Row 4 is the one rowFour answers for.
    plan.pieces[0].source_row = 4;
    plan.allocateWastes(2);
    plan.num_wastes = 2;
    // Both wastes start 4 past their cut, the kerf in guillotineSettings.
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
    // Fields not set here, such as this cut's top_y, stay at their defaults; the load test expects
    // them back as 0.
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

DemandRowSource rowFour()
{
    DemandRowSource source;
    // Answers only for row 4 and returns false for any other row; the label and the ban on
    // rotation are what a piece without a record takes.
    source.facts = [](int32_t row, DemandRowFacts& facts) {
        if (row != 4) return false;
        facts.label.text = u"shelf";
        facts.allow_rotation = 0;
        return true;
    };
    // The top band's name tells whether the bands were asked for a turned piece.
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
    // Halves go to the even neighbour, negatives included (-1.5 to -2); the scale multiplies
    // first, so 3.2 at 10 is 32; a value past the int32 range is clamped to 2147483647.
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
    // 2.5 at scale 1 rounds to even, giving the bottom trim of 2 expected below.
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
    // Engine 7 is read as mode 2.
    EXPECT_EQ(e.mode, 2);
    EXPECT_EQ(e.first_direction, 1);
    EXPECT_EQ(e.minimal_break_width, 3);
    ASSERT_NE(e.layout, nullptr);
    EXPECT_EQ(e.layout->pieceCount, 0);

    // Scale 10; the non-guillotine engine sets no cut limits.
    s.which_optimization_engine = 1;
    s.cutter_thickness_2d = num(3.2);
    s.maximal_cut_length = 900;
    // The same editor is loaded again; s still asks for a break width of 3 and a cut limit of 900,
    // yet with mode 1 both come out 0.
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
    // Turned, the 300 x 200 piece is 200 wide and 300 tall; the (0, 0)-(1100, 100) drop is
    // refused, and the next one lands against the bottom-right corner at (800, 200)-(1000, 500).
    e.MovePiece(0, 0, 0, 1100, 100, 1, 0, ok);
    ASSERT_EQ(ok, 0) << "too long for the sheet";
    e.MovePiece(0, 700, 300, 900, 600, 1, 0, ok);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(pieces(e), (std::vector<Rect>{{800, 200, 1000, 500}}));

    RebuildNotation notation;
    fractional_double minimalUseful = 200;
    ApplyManualArrangementToPlan(e, plan, notation, minimalUseful, rowFour());
    ASSERT_EQ(plan.num_pieces, 1);
    const TFractionalPiece2D& p = plan.pieces[0];
    EXPECT_EQ(FractionToDouble(p.top_x), 800);
    EXPECT_EQ(FractionToDouble(p.bottom_y), 500);
    // Length and width follow the turned piece: 200 along x, 300 along y.
    EXPECT_EQ(FractionToDouble(p.length), 200);
    EXPECT_EQ(FractionToDouble(p.width), 300);
    EXPECT_EQ(p.rotated, 1) << "the editor turned it";
    // It keeps its own record; the demand row is for pieces without one.
    EXPECT_TRUE(p.label.text.empty());
    EXPECT_EQ(p.allow_rotation, 1);
    EXPECT_EQ(p.source_row, 4);
    // Covered area is 200 x 300 = 60000.
    EXPECT_EQ(FractionToDouble(plan.area_covered), 60000);
    EXPECT_EQ(plan.num_cuts, e.layout->cutCount);
    EXPECT_EQ(plan.num_wastes, e.layout->wasteCount);
    double length = 0;
    // Each cut lies along one axis, so one of the two differences is 0 and the sum is its length.
    for (const Cut& c : cuts(e)) length += (c.y2 - c.y1) + (c.x2 - c.x1);
    EXPECT_EQ(FractionToDouble(plan.cut_length), length);
    // Every waste with a side below 200 is garbage; an unchanged one keeps
    // its label, a changed one has none.
    double garbage = 0;
    for (int32_t i = 0; i < plan.num_wastes; ++i) {
        const TFractionalWaste& w = plan.wastes[i];
        const double l = FractionToDouble(w.length), wd = FractionToDouble(w.width);
        // The 1e-6 margin keeps a side of exactly 200 from counting as below it.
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
        // A fresh copy per threshold, so each rebuild starts from the same plan; nothing was
        // edited, so both wastes keep their labels.
        Solution2D copy = plan;
        ApplyManualArrangementToPlan(e, copy, RebuildNotation{}, num(threshold), DemandRowSource{});
        ASSERT_EQ(copy.num_wastes, 2);
        EXPECT_EQ(copy.wastes[0].label.text, u"offcut A");
        EXPECT_EQ(copy.wastes[1].label.text, u"offcut B");
        // Waste 0 is 696 x 500 and never garbage; waste 1 adds 300 x 296 = 88800, but only at 297.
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
    // With scale 100 and two decimals, 123457 becomes 1234.57 for the cut's x and for the waste's
    // length, and the piece's 1234 becomes 12.34.
    ApplyManualArrangementToPlan(e, plan, decimal, num(0), DemandRowSource{});
    EXPECT_DOUBLE_EQ(FractionToDouble(plan.cuts[0].top_x), 1234.57);
    EXPECT_DOUBLE_EQ(FractionToDouble(plan.wastes[0].length), 1234.57);
    EXPECT_DOUBLE_EQ(FractionToDouble(plan.pieces[0].length), 12.34);

    RebuildNotation fractional;
    // Scale 8 with no decimal flag writes whole-and-fraction values.
    fractional.scale = 8;
    PlanSetup eighths;
    eighths.length = 8000;
    eighths.width = 4000;
    eighths.wastes = {{0, 0, 1234, 4000}};
    load(e, eighths);
    ApplyManualArrangementToPlan(e, plan, fractional, num(0), DemandRowSource{});
    const fractional_double x = plan.wastes[0].bottom_x;
    // 1234 / 8 = 154.25, written as 154 and 1/4, the fraction reduced from 2/8.
    EXPECT_EQ(x.whole, 154);
    EXPECT_EQ(x.numerator, 1);
    EXPECT_EQ(x.denominator, 4);
}

namespace {

// A piece record carrying everything a run gives a piece, each side of its
// bands and grinding told apart.
TFractionalPiece2D fullRecord()
{
    // Each side gets a different band name, band thickness and grinding, so a turn moves something
    // visible.
    TFractionalPiece2D p;
    p.grain = 2;
    p.allow_rotation = 0;
    p.priority = 3;
    p.label.text = u"door";
    p.customer.text = u"Ann";
    p.edge_band.top_name.text = u"T";
    p.edge_band.left_name.text = u"L";
    p.edge_band.bottom_name.text = u"B";
    p.edge_band.right_name.text = u"R";
    p.edge_band.top_thick = 1;
    p.edge_band.left_thick = 2;
    p.edge_band.bottom_thick = 3;
    p.edge_band.right_thick = 4;
    p.grinding.top_thick = num(0.5);
    p.grinding.left_thick = 1;
    p.grinding.bottom_thick = num(1.5);
    p.grinding.right_thick = 2;
    p.source_row = 4;
    p.array_index = 7;
    return p;
}

// The record with its place and turn taken out.
std::string carried(const TFractionalPiece2D& p)
{
    // Turns the copy back to unturned and zeroes its place and size, then writes it as XML and
    // appends source_row and array_index, so two records that differ only in place and turn
    // compare equal.
    pugi::xml_document doc;
    TFractionalPiece2D copy = p;
    TurnPieceRecord(copy, 0);
    for (fractional_double* f : {&copy.top_x, &copy.top_y, &copy.bottom_x, &copy.bottom_y, &copy.length, &copy.width})
        *f = 0;
    copy.WriteXml(doc.append_child("piece"));
    std::ostringstream out;
    doc.save(out);
    return out.str() + " row " + std::to_string(copy.source_row) + " record " + std::to_string(copy.array_index);
}

} // namespace

TEST(PlanTransfer, TurningARecordTakesItsBandsAndGrindingRound)
{
    TFractionalPiece2D p = fullRecord();
    // Turned once: the top takes the right side's data, the left the top's and the bottom the
    // left's, so the bottom band thickness becomes 2 and the top grinding becomes the right side's
    // 2.
    TurnPieceRecord(p, 1);
    EXPECT_EQ(p.rotated, 1);
    // As the run turns them: the top takes the right side's, the left the top's.
    EXPECT_EQ(p.edge_band.top_name.text, u"R");
    EXPECT_EQ(p.edge_band.left_name.text, u"T");
    EXPECT_EQ(FractionToDouble(p.edge_band.bottom_thick), 2);
    EXPECT_EQ(FractionToDouble(p.grinding.top_thick), 2);
    TFractionalPiece2D again = p;
    TurnPieceRecord(again, 1); // already so: nothing moves
    EXPECT_EQ(carried(again), carried(p));
    EXPECT_EQ(again.edge_band.top_name.text, u"R");
    // Turning back to 0 restores every side, including the bottom grinding of 1.5.
    TurnPieceRecord(p, 0);
    EXPECT_EQ(p.rotated, 0);
    EXPECT_EQ(p.edge_band.top_name.text, u"T");
    EXPECT_EQ(FractionToDouble(p.grinding.bottom_thick), 1.5);
    EXPECT_EQ(carried(p), carried(fullRecord()));
}

TEST(PlanTransfer, EveryPieceKeepsItsRecordThroughEdits)
{
    Solution2D plan = onePiecePlan();
    const TFractionalPiece2D record = [&] {
        TFractionalPiece2D p = fullRecord();
        p.top_x = 0;
        p.top_y = 0;
        p.bottom_x = 300;
        p.bottom_y = 200;
        p.length = 300;
        p.width = 200;
        return p;
    }();
    plan.pieces[0] = record;
    // Price 40 feeds the cost figures checked at the end.
    plan.sheet_price = 40;
    TCut2DXManualArrange e;
    LoadSheetIntoManualArrange(e, plan, guillotineSettings(), 1.0);
    const DemandRowSource demand = rowFour();

    // Moved turned, then back unturned: the record stays, bands go round.
    int32_t ok = 0;
    // The piece moves turned, so the rebuild must turn its record's bands while keeping the rest
    // of the record.
    e.MovePiece(0, 700, 300, 900, 600, 1, 0, ok);
    ASSERT_EQ(ok, 1);
    ApplyManualArrangementToPlan(e, plan, RebuildNotation{}, num(200), demand);
    ASSERT_EQ(plan.num_pieces, 1);
    EXPECT_EQ(plan.pieces[0].rotated, 1);
    EXPECT_EQ(plan.pieces[0].edge_band.top_name.text, u"R");
    EXPECT_EQ(plan.pieces[0].manually_rotated, 0);
    EXPECT_EQ(carried(plan.pieces[0]), carried(record));
    // Back at its first place unturned, the bands return to their sides.
    e.MovePiece(0, 0, 0, 300, 200, 0, 0, ok);
    ASSERT_EQ(ok, 1);
    ApplyManualArrangementToPlan(e, plan, RebuildNotation{}, num(200), demand);
    EXPECT_EQ(plan.pieces[0].rotated, 0);
    EXPECT_EQ(plan.pieces[0].edge_band.top_name.text, u"T");
    EXPECT_EQ(carried(plan.pieces[0]), carried(record));

    // Taken off (parked), then placed again with its record arriving; a
    // second piece of the row with no record takes the demand row's facts.
    const TFractionalPiece2D parked = plan.pieces[0];
    e.RemovePiece(0);
    ApplyManualArrangementToPlan(e, plan, RebuildNotation{}, num(200), demand);
    EXPECT_EQ(plan.num_pieces, 0);
    // Nothing is covered, so the cost is 0.
    EXPECT_EQ(plan.solution_cost, 0.0);
    int32_t used = -1, w1 = -1, w2 = -1, c1 = -1, c2 = -1;
    e.PlacePartOnSheet(700, 200, 900, 500, 1, 0, 4, used, w1, w2, c1, c2, ok);
    ASSERT_EQ(ok, 1);
    RebuildExtras extras;
    // The parked record is handed in as arriving, so the placed piece takes it instead of the
    // demand row's facts.
    extras.arriving.push_back(parked);
    ApplyManualArrangementToPlan(e, plan, RebuildNotation{}, num(200), demand, extras);
    ASSERT_EQ(plan.num_pieces, 1);
    EXPECT_EQ(plan.pieces[0].rotated, 1);
    EXPECT_EQ(carried(plan.pieces[0]), carried(record));
    // A second piece with no arriving record: its facts come from rowFour unturned, so its top
    // band is "as given" and its array_index is -1.
    e.PlacePartOnSheet(0, 0, 100, 50, 0, 0, 4, used, w1, w2, c1, c2, ok);
    ASSERT_EQ(ok, 1);
    ApplyManualArrangementToPlan(e, plan, RebuildNotation{}, num(200), demand);
    ASSERT_EQ(plan.num_pieces, 2);
    int fresh = -1;
    // Rebuild order is not assumed; the new piece is found by the label rowFour gives.
    for (int i = 0; i < 2; ++i)
        if (plan.pieces[i].label.text == u"shelf") fresh = i;
    ASSERT_GE(fresh, 0);
    EXPECT_EQ(carried(plan.pieces[1 - fresh]), carried(record));
    EXPECT_EQ(plan.pieces[fresh].allow_rotation, 0);
    EXPECT_EQ(plan.pieces[fresh].edge_band.top_name.text, u"as given");
    EXPECT_EQ(plan.pieces[fresh].array_index, -1);
    EXPECT_EQ(checkPlan(e), "");

    // The plan's figures are its own: every waste's area, the cuts' kerf,
    // one sheet's cost by the covered share of its price.
    double wastes = 0, kerf = 0;
    for (int32_t i = 0; i < plan.num_wastes; ++i)
        wastes += FractionToDouble(plan.wastes[i].length) * FractionToDouble(plan.wastes[i].width);
    for (int32_t i = 0; i < plan.num_cuts; ++i) {
        const TFractionalCut& c = plan.cuts[i];
        // Each cut's length times its thickness; one difference is 0 for an axis cut.
        kerf += (FractionToDouble(c.bottom_x) - FractionToDouble(c.top_x) + FractionToDouble(c.bottom_y) -
                 FractionToDouble(c.top_y)) *
                FractionToDouble(c.thickness);
    }
    // 65000 is covered; at price 40 over the 500000 sheet area the cost is 5.2, and priced per
    // unit it is 65000 x 40 = 2600000.
    const double covered = 200.0 * 300 + 100.0 * 50;
    EXPECT_DOUBLE_EQ(FractionToDouble(plan.area_covered), covered);
    EXPECT_DOUBLE_EQ(FractionToDouble(plan.waste_surface), wastes);
    EXPECT_DOUBLE_EQ(FractionToDouble(plan.cut_waste), kerf);
    EXPECT_DOUBLE_EQ(plan.solution_cost, covered * 40 / (1000.0 * 500));
    RebuildExtras perUnit;
    perUnit.price_per_unit = true;
    ApplyManualArrangementToPlan(e, plan, RebuildNotation{}, num(200), demand, perUnit);
    EXPECT_DOUBLE_EQ(plan.solution_cost, covered * 40);
}
