/*
 * Tests the sheet plan (Solution2D) and bar plan (Solution1D) records: their defaults, the layout
 * comparison, the conversion of placed pieces and whole plans back into part and stock rows, deep
 * copying, and the XML round trip through WriteXml and ReadXml. Fixed builders make one 2000 x
 * 1000 sheet plan and one 6000 bar plan. Each comparison case starts from a fresh plan, changes
 * one thing, and compares it with the untouched plan in both directions. The XML tests write a
 * record, read it back and write it again, and require the two texts to match, so a field the
 * writer emits but the reader drops shows up as a difference.
 */
#include "model/fractional_text.h"
#include "model/solution1d.h"
#include "model/solution2d.h"

#include "fraction_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <sstream>
#include <string>

using modeltest::fraction;

namespace {

my_w_string w(const char* s)
{
    return my_w_string(s);
}

// Each element of the wide text is narrowed to char, so this helper is used only for ASCII labels.
// The non-ASCII material in the round-trip test is compared through its text member instead.
std::string text(const my_w_string& s)
{
    return std::string(s.text.begin(), s.text.end());
}

// Formats a fraction as the files hold it, with '.' as the decimal separator and fractions in
// mixed form such as "23 5/8".
std::string file(const fractional_double& f)
{
    return FormatFractionAnsi(f, '.');
}

// format_raw writes no indentation or line breaks, so find() can match neighbouring elements as
// one run of text, as the format checks below rely on.
std::string xmlOf(const pugi::xml_node& node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// Writes the record under a new child called name in a fresh document and returns the text of the
// whole document.
template <typename Record>
std::string written(const Record& r, const char* name)
{
    pugi::xml_document doc;
    r.WriteXml(doc.append_child(name));
    return xmlOf(doc);
}

template <typename Record>
Record readBack(const std::string& xml, const char* name)
{
    pugi::xml_document doc;
    // EXPECT rather than ASSERT: a parse failure is reported, but the test goes on reading from
    // the empty node that doc.child(name) then returns, which yields reader defaults.
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    Record r;
    r.ReadXml(doc.child(name));
    return r;
}

// --- sheet plans ------------------------------------------------------------

TFractionalPiece2D placed(double x, double y, double len, double wid, int32_t sourceRow, const char* label = "P")
{
    TFractionalPiece2D p;
    p.top_x = fraction(x);
    p.top_y = fraction(y);
    // The far corner is the near corner plus the size. For example, (603, 0) plus 500 x 400 gives
    // (1103, 400), the values checked in the round trip.
    p.bottom_x = fraction(x + len);
    p.bottom_y = fraction(y + wid);
    p.length = fraction(len);
    p.width = fraction(wid);
    p.source_row = sourceRow;
    p.label = w(label);
    return p;
}

TFractionalCut cutAt(double x1, double y1, double x2, double y2, int32_t level)
{
    TFractionalCut c;
    c.top_x = fraction(x1);
    c.top_y = fraction(y1);
    c.bottom_x = fraction(x2);
    c.bottom_y = fraction(y2);
    // Every cut is 3 thick, which matches the gap between Door ending at 600 and Shelf starting at
    // 603.
    c.thickness = fraction(3);
    c.level = level;
    return c;
}

// A 2000 x 1000 sheet with two pieces, two cuts and one waste.
Solution2D plan2d()
{
    Solution2D s;
    s.length = fraction(2000);
    s.width = fraction(1000);
    s.material = w("Oak");
    s.label = w("S1");
    s.sheet_price = 12.5;
    s.quantity = 1;
    s.allocatePieces(2);
    s.pieces[0] = placed(0, 0, 600, 400, 3, "Door");
    s.pieces[1] = placed(603, 0, 500, 400, 4, "Shelf");
    s.allocateCuts(2);
    // A horizontal level-0 cut across the full length at y = 400, then a vertical level-1 cut at x
    // = 600 from 0 down to 400.
    s.cuts[0] = cutAt(0, 400, 2000, 400, 0);
    s.cuts[1] = cutAt(600, 0, 600, 400, 1);
    s.allocateWastes(1);
    s.wastes[0].top_x = fraction(0);
    // The waste starts at 403, which is the horizontal cut at 400 plus its thickness of 3. Its
    // length and width are left at their defaults.
    s.wastes[0].top_y = fraction(403);
    s.wastes[0].bottom_x = fraction(2000);
    s.wastes[0].bottom_y = fraction(1000);
    return s;
}

} // namespace

TEST(SheetPlan, CutLevelIsInitialised)
{
    // The storage is filled with 0x5A before placement new, so any member the constructor skips
    // would hold that byte pattern instead of 0.
    alignas(TFractionalCut) unsigned char raw[sizeof(TFractionalCut)];
    std::memset(raw, 0x5A, sizeof raw);
    auto* cut = new (raw) TFractionalCut;
    EXPECT_EQ(cut->level, 0);
    EXPECT_EQ(cut->thickness, fraction(0));
    // An object made by placement new is not destroyed automatically, so the destructor is called
    // by hand.
    cut->~TFractionalCut();
}

TEST(SheetPlan, Defaults)
{
    const TFractionalPiece2D p;
    EXPECT_EQ(p.grain, 0);
    EXPECT_EQ(p.allow_rotation, 1);
    EXPECT_EQ(p.source_row, -1);
    EXPECT_EQ(p.array_index, -1);
    const Solution2D s;
    // A sheet's grain starts at 255, while a piece's grain starts at 0.
    EXPECT_EQ(s.grain, 255);
    EXPECT_EQ(s.quantity, 0);
    EXPECT_EQ(s.pieces, nullptr);
    EXPECT_EQ(s.num_pieces + s.num_cuts + s.num_wastes + s.num_defects, 0);
    EXPECT_EQ(s.array_index, -1);
    EXPECT_EQ(s.source_row, -1);
}

TEST(SheetPlan, SameLayout)
{
    struct Case {
        const char* name;
        // Applied to a fresh copy of plan2d, which is then compared with the unchanged plan.
        std::function<void(Solution2D&)> change;
        bool same;
    };
    const Case cases[] = {
        {"unchanged", [](Solution2D&) {}, true},
        {"pieces in another order", [](Solution2D& s) { std::swap(s.pieces[0], s.pieces[1]); }, true},
        {"cuts in another order", [](Solution2D& s) { std::swap(s.cuts[0], s.cuts[1]); }, true},
        {"wastes, quantity, totals and costs differ",
         [](Solution2D& s) {
             // Wastes, quantity, totals, costs and bookkeeping indices are all left out of the
             // comparison.
             s.allocateWastes(3);
             s.quantity = 7;
             s.area_covered = fraction(5);
             s.garbage_waste = fraction(9);
             s.waste_surface = fraction(9);
             s.cut_length = fraction(9);
             s.cut_waste = fraction(9);
             s.solution_cost = 99;
             s.source_row = 8;
             s.array_index = 8;
         },
         true},
        {"pieces' sizes, flags and priorities differ",
         [](Solution2D& s) {
             // A piece's size, turn flags and priority are not compared; only its corners and its
             // other identity fields count.
             s.pieces[0].length = fraction(1);
             s.pieces[0].rotated = 1;
             s.pieces[0].priority = 4;
             s.pieces[0].array_index = 9;
         },
         true},
        {"label and customer case", [](Solution2D& s) {
             // Labels and materials are compared without regard to case.
             s.label = w("s1");
             s.material = w("OAK");
             s.pieces[0].label = w("DOOR");
         }, true},
        {"corner 5e-7 off", [](Solution2D& s) { s.pieces[1].top_x = s.pieces[1].top_x + 5e-7; }, true},
        {"corner 2e-6 off", [](Solution2D& s) { s.pieces[1].top_x = s.pieces[1].top_x + 2e-6; }, false},
        {"cut end 2e-6 off", [](Solution2D& s) { s.cuts[1].bottom_y = s.cuts[1].bottom_y + 2e-6; }, false},
        {"piece from another demand row", [](Solution2D& s) { s.pieces[0].source_row = 5; }, false},
        {"another customer", [](Solution2D& s) { s.pieces[0].customer = w("Smith"); }, false},
        {"another edge band", [](Solution2D& s) { s.pieces[0].edge_band.top_name = w("ABS"); }, false},
        {"another grinding", [](Solution2D& s) { s.pieces[0].grinding.left_thick = fraction(1); }, false},
        {"another sheet length", [](Solution2D& s) { s.length = fraction(2001); }, false},
        {"another material", [](Solution2D& s) { s.material = w("Pine"); }, false},
        {"another label", [](Solution2D& s) { s.label = w("S2"); }, false},
        {"another price", [](Solution2D& s) { s.sheet_price = 13; }, false},
        {"another trim", [](Solution2D& s) { s.trim.left_thick = fraction(5); }, false},
        {"another priority", [](Solution2D& s) { s.priority = 1; }, false},
        {"another grain", [](Solution2D& s) { s.grain = 1; }, false},
        {"a defect more", [](Solution2D& s) { s.allocateDefects(1); }, false},
        {"one cut fewer", [](Solution2D& s) { s.allocateCuts(1); s.cuts[0] = cutAt(0, 400, 2000, 400, 0); }, false},
        // Each piece of one plan needs a piece of its own in the other.
        {"a piece twice", [](Solution2D& s) { s.pieces[1] = s.pieces[0]; }, false},
    };
    // The fixed cases trace the 1e-6 tolerance: a corner moved 5e-7 still matches, while 2e-6 does
    // not. In "a piece twice" both of b's pieces equal Door: a's Door finds a partner, but a's
    // Shelf finds none. Pieces are therefore matched one to one, not merely looked up.
    const Solution2D a = plan2d();
    for (const Case& c : cases) {
        Solution2D b = plan2d();
        c.change(b);
        EXPECT_EQ(Solution2D::SameLayout(a, b, 1e-6), c.same) << c.name;
        // Compared in both directions so that a matching which holds only one way is caught.
        EXPECT_EQ(b.SameLayout(a, 1e-6), c.same) << c.name << " (the other way)";
    }
}

TEST(SheetPlan, PieceToPart)
{
    // Entered as 600 x 400 with a band on each side; placed turned.
    cant entered(w("T"), w("L"), w("B"), w("R"));
    entered.top_thick = fraction(1);
    entered.left_thick = fraction(2);
    entered.bottom_thick = fraction(3);
    entered.right_thick = fraction(4);
    // Placed turned as 400 x 600 with rotated set. ToPart turns the piece back to 600 x 400 and
    // undoes the band turn made by cant(entered, 1), so the row's bands equal the entered ones.
    TFractionalPiece2D p = placed(0, 0, 400, 600, 2, "Door");
    p.rotated = 1;
    p.edge_band = cant(entered, 1);
    p.grinding.top_thick = fraction(1);
    // The grinding is turned once as well. After ToPart the top is 1 again and the left is 0.
    p.grinding.rotate(1);
    p.grain = 1;
    p.allow_rotation = 255;
    p.customer = w("Smith");

    part_as_number_2d row;
    row.material = w("Oak");
    // Quantity 9, source_row 7 and a1 45 are overwritten with 1, -1 and 90, so these row fields do
    // not survive the call.
    row.quantity = 9;
    row.source_row = 7;
    row.a1 = 45;
    // With both options false, the length and width are taken as placed, with no band or grinding
    // adjustment.
    p.ToPart(row, false, false);
    EXPECT_EQ(row.length, fraction(600));
    EXPECT_EQ(row.width, fraction(400));
    EXPECT_TRUE(row.edge_band == entered);
    EXPECT_EQ(row.edge_band.left_thick, fraction(2));
    EXPECT_EQ(row.edge_band.right_thick, fraction(4));
    EXPECT_EQ(row.grinding.top_thick, fraction(1));
    EXPECT_EQ(row.grinding.left_thick, fraction(0));
    EXPECT_EQ(row.kind, 2);
    EXPECT_EQ(row.quantity, 1);
    EXPECT_EQ(row.grain, 1);
    EXPECT_EQ(row.allow_rotation, 255);
    EXPECT_EQ(text(row.label), "Door");
    EXPECT_EQ(text(row.customer), "Smith");
    EXPECT_EQ(text(row.material), "Oak");
    EXPECT_EQ(row.source_row, -1);
    EXPECT_EQ(row.useit, 1);
    EXPECT_EQ(row.a1, 90.0);
    EXPECT_EQ(row.a2, 90.0);
}

TEST(SheetPlan, PieceToPartPutsBandsBackAndGrindingOff)
{
    TFractionalPiece2D p = placed(0, 0, 598, 398, 0);
    p.edge_band.left_thick = fraction(2);
    p.edge_band.right_thick = fraction(2);
    p.edge_band.top_thick = fraction(1);
    p.edge_band.bottom_thick = fraction(1);
    p.grinding.left_thick = fraction(1);
    p.grinding.right_thick = fraction(1);
    p.grinding.top_thick = fraction(1);
    p.grinding.bottom_thick = fraction(1);

    struct Case {
        bool bands, grinding;
        double length, width;
    };
    // Traced from 598 x 398: bands add left plus right (2 + 2) to the length and top plus bottom
    // (1 + 1) to the width, giving 602 x 400. Grinding takes 1 + 1 off each, giving 596 x 396.
    // Both together give 598 + 4 - 2 = 600 and 398 + 2 - 2 = 398.
    for (const Case c : {Case{false, false, 598, 398}, Case{true, false, 602, 400}, Case{false, true, 596, 396},
                         Case{true, true, 600, 398}}) {
        part_as_number_2d row;
        p.ToPart(row, c.bands, c.grinding);
        EXPECT_DOUBLE_EQ(FractionToDouble(row.length), c.length) << c.bands << c.grinding;
        EXPECT_DOUBLE_EQ(FractionToDouble(row.width), c.width) << c.bands << c.grinding;
    }

    // Fractions stay exact.
    p.length = fraction(23, 1, 2);
    p.edge_band.left_thick = fraction(0, 1, 16);
    p.edge_band.right_thick = fraction(0, 1, 16);
    part_as_number_2d row;
    p.ToPart(row, true, false);
    // 23 1/2 + 1/16 + 1/16 = 23 5/8 in exact fractions, with no rounding through double.
    EXPECT_EQ(file(row.length), "23 5/8");
}

TEST(SheetPlan, ToStock)
{
    Solution2D s = plan2d();
    s.grain = 1;
    s.priority = 3;
    s.trim.left_thick = fraction(5);
    // Quantity 4, source_row 2 and useit 0 are replaced by 1, -1 and 1, so ToStock does not keep
    // these values from the row passed in.
    stock_as_number_2d row;
    row.quantity = 4;
    row.source_row = 2;
    row.useit = 0;
    s.ToStock(row);
    EXPECT_EQ(row.kind, 2);
    EXPECT_EQ(row.length, fraction(2000));
    EXPECT_EQ(row.width, fraction(1000));
    EXPECT_EQ(row.quantity, 1);
    EXPECT_EQ(row.grain, 1);
    EXPECT_EQ(text(row.label), "S1");
    EXPECT_EQ(text(row.material), "Oak");
    // The stock price is taken from sheet_price.
    EXPECT_EQ(row.price, 12.5);
    EXPECT_TRUE(row.trim == s.trim);
    EXPECT_EQ(row.priority, 3);
    EXPECT_EQ(row.source_row, -1);
    EXPECT_EQ(row.useit, 1);
}

TEST(SheetPlan, CopiesAreDeep)
{
    Solution2D a = plan2d();
    a.allocateDefects(1);
    a.defects[0].right = fraction(50);
    a.cut_waste = fraction(3);
    a.source_row = 4;
    {
        // The copy has arrays of its own. A label changed in b below must not show up in a.
        Solution2D b(a);
        ASSERT_NE(b.pieces, a.pieces);
        ASSERT_NE(b.defects, a.defects);
        EXPECT_EQ(b.num_defects, 1);
        EXPECT_EQ(b.defects[0].right, fraction(50));
        EXPECT_EQ(b.cut_waste, fraction(3));
        EXPECT_EQ(b.source_row, 4);
        EXPECT_TRUE(Solution2D::SameLayout(a, b, 1e-6));
        b.pieces[0].label = w("Changed");
        EXPECT_EQ(text(a.pieces[0].label), "Door");

        Solution2D c;
        c = b;
        // Self-assignment must leave the record whole, with both pieces and the cut levels still
        // present.
        c = c;
        EXPECT_EQ(c.num_pieces, 2);
        EXPECT_EQ(text(c.pieces[0].label), "Changed");
        EXPECT_EQ(c.cuts[1].level, 1);

        // The moved-from plan is left with null arrays and zero counts.
        Solution2D d(std::move(c));
        EXPECT_EQ(c.pieces, nullptr);
        EXPECT_EQ(c.num_pieces, 0);
        EXPECT_EQ(d.num_cuts, 2);
        b = std::move(d);
        EXPECT_EQ(b.num_wastes, 1);
    }
    // The arrays are not shared, so destroying b, c and d at the end of the scope leaves a's data
    // intact.
    EXPECT_EQ(a.num_pieces, 2); // a is still whole after its copies are gone

    a.quantity = 3;
    // Clear empties every array, resets grain to 255 and clears the label, but keeps the quantity
    // and the material.
    a.Clear();
    EXPECT_EQ(a.pieces, nullptr);
    EXPECT_EQ(a.defects, nullptr);
    EXPECT_EQ(a.num_pieces + a.num_cuts + a.num_wastes + a.num_defects, 0);
    EXPECT_EQ(a.grain, 255);
    EXPECT_TRUE(a.label.empty());
    EXPECT_EQ(a.quantity, 3);
    EXPECT_EQ(text(a.material), "Oak");
}

TEST(SheetPlanXml, EveryFieldWrittenAndReadBack)
{
    Solution2D s = plan2d();
    s.length = fraction(96, 3, 4);
    s.width = fraction(48, 1, 16);
    s.trim.top_thick = fraction(1);
    s.trim.left_thick = fraction(2);
    s.trim.bottom_thick = fraction(3);
    s.trim.right_thick = fraction(0, 1, 2);
    s.area_covered = fraction(440000);
    s.quantity = 3;
    s.grain = 2;
    // This material is compared through its text member rather than through the narrowing helper.
    s.material = w("Ek\xe9");
    s.priority = -2;
    s.garbage_waste = fraction(1.5);
    s.waste_surface = fraction(6);
    s.cut_length = fraction(7);
    s.cut_waste = fraction(8);
    s.sheet_price = 12.25;
    s.solution_cost = 3.125;
    s.source_row = 3;
    s.array_index = 4;
    s.allocateDefects(2);
    s.defects[1].left = fraction(10, 1, 4);
    s.defects[1].top = fraction(20);
    s.defects[1].right = fraction(30.5);
    s.defects[1].bottom = fraction(40);
    TFractionalPiece2D& p = s.pieces[1];
    p.grain = 255;
    p.allow_rotation = 0;
    p.rotated = 1;
    p.manually_rotated = 1;
    p.priority = 5;
    p.customer = w("Smith");
    p.edge_band = cant(w("T"), w("L"), w("B"), w("R"));
    p.edge_band.right_thick = fraction(0, 1, 8);
    p.grinding.bottom_thick = fraction(2);
    s.wastes[0].label = w("Offcut");
    s.wastes[0].length = fraction(2000);
    s.wastes[0].width = fraction(597);

    // Writing, reading and writing again must give the same text, so every field written is also
    // read.
    const std::string xml = written(s, "sheet");
    const Solution2D r = readBack<Solution2D>(xml, "sheet");
    EXPECT_EQ(written(r, "sheet"), xml);

    EXPECT_EQ(file(r.length), "96 3/4");
    EXPECT_EQ(file(r.width), "48 1/16");
    EXPECT_TRUE(r.trim == s.trim);
    EXPECT_EQ(r.area_covered, fraction(440000));
    EXPECT_EQ(r.quantity, 3);
    EXPECT_EQ(r.grain, 2);
    EXPECT_EQ(r.material.text, s.material.text);
    EXPECT_EQ(text(r.label), "S1");
    EXPECT_EQ(r.priority, -2);
    EXPECT_EQ(r.garbage_waste, fraction(1.5));
    EXPECT_EQ(r.waste_surface, fraction(6));
    EXPECT_EQ(r.cut_length, fraction(7));
    EXPECT_EQ(r.cut_waste, fraction(8));
    EXPECT_EQ(r.sheet_price, 12.25);
    EXPECT_EQ(r.solution_cost, 3.125);
    ASSERT_EQ(r.num_defects, 2);
    EXPECT_TRUE(r.defects[0] == s.defects[0]);
    EXPECT_TRUE(r.defects[1] == s.defects[1]);
    EXPECT_EQ(file(r.defects[1].left), "10 1/4");
    // Not stored.
    EXPECT_EQ(r.source_row, -1);
    EXPECT_EQ(r.array_index, -1);

    ASSERT_EQ(r.num_pieces, 2);
    ASSERT_EQ(r.num_cuts, 2);
    ASSERT_EQ(r.num_wastes, 1);
    const TFractionalPiece2D& q = r.pieces[1];
    EXPECT_EQ(q.length, fraction(500));
    EXPECT_EQ(q.width, fraction(400));
    EXPECT_EQ(q.top_x, fraction(603));
    EXPECT_EQ(q.bottom_x, fraction(1103));
    EXPECT_EQ(q.bottom_y, fraction(400));
    EXPECT_EQ(q.grain, 255);
    EXPECT_EQ(q.allow_rotation, 0);
    EXPECT_EQ(q.rotated, 1);
    EXPECT_EQ(q.manually_rotated, 1);
    EXPECT_EQ(q.priority, 5);
    EXPECT_EQ(text(q.label), "Shelf");
    EXPECT_EQ(text(q.customer), "Smith");
    EXPECT_TRUE(q.edge_band == p.edge_band);
    EXPECT_EQ(file(q.edge_band.right_thick), "0 1/8");
    EXPECT_TRUE(q.grinding == p.grinding);
    EXPECT_EQ(q.source_row, -1);
    EXPECT_EQ(q.array_index, -1);
    EXPECT_EQ(text(r.pieces[0].label), "Door");
    EXPECT_EQ(r.cuts[1].level, 1);
    EXPECT_EQ(r.cuts[1].thickness, fraction(3));
    EXPECT_EQ(r.cuts[0].bottom_x, fraction(2000));
    EXPECT_EQ(text(r.wastes[0].label), "Offcut");
    EXPECT_EQ(r.wastes[0].top_y, fraction(403));
    EXPECT_EQ(r.wastes[0].width, fraction(597));

    // The format of the file, in the order the readers of other programs
    // may expect.
    EXPECT_NE(xml.find("<grain>2</grain>"), std::string::npos);
    EXPECT_NE(xml.find("<sheet_price>12.250000</sheet_price>"), std::string::npos);
    // The count comes before the pieces element, and the first piece opens with its length.
    EXPECT_NE(xml.find("<num_pieces>2</num_pieces><pieces><piece><length>600</length>"), std::string::npos);
    EXPECT_NE(xml.find("<piece><length>500</length><width>400</width><top_x>603</top_x><top_y>0</top_y>"
                       "<bottom_x>1103</bottom_x><bottom_y>400</bottom_y><grain>-1</grain>"
                       "<allow_rotation>0</allow_rotation><rotated>1</rotated>"),
              std::string::npos);
    EXPECT_NE(xml.find("<thickness>3</thickness><level>1</level></cut>"), std::string::npos);
}

// Reading empty elements shows which values come from the reader rather than from the constructor.
TEST(SheetPlanXml, EmptyElementsReadTheReaderDefaults)
{
    Solution2D s = readBack<Solution2D>("<sheet/>", "sheet");
    EXPECT_EQ(s.grain, 255);
    EXPECT_EQ(s.quantity, 0);
    EXPECT_EQ(s.length, fraction(0));
    EXPECT_EQ(s.pieces, nullptr);
    EXPECT_EQ(s.num_pieces + s.num_cuts + s.num_wastes, 0);
    EXPECT_TRUE(s.material.empty());
    EXPECT_EQ(s.sheet_price, 0.0);

    // An empty item reads its reader's defaults, which are not always the
    // constructor's.
    s = readBack<Solution2D>("<sheet><pieces><piece/></pieces><cuts><cut/></cuts><wastes><waste/></wastes></sheet>",
                             "sheet");
    ASSERT_EQ(s.num_pieces, 1);
    // The reader gives allow_rotation 255 for an empty piece, whereas the constructor gives 1.
    EXPECT_EQ(s.pieces[0].allow_rotation, 255);
    EXPECT_EQ(s.pieces[0].grain, 0);
    EXPECT_EQ(s.pieces[0].rotated, 0);
    EXPECT_TRUE(s.pieces[0].label.empty());
    EXPECT_TRUE(s.pieces[0].edge_band == cant());
    ASSERT_EQ(s.num_cuts, 1);
    EXPECT_EQ(s.cuts[0].level, 0);
    ASSERT_EQ(s.num_wastes, 1);
    EXPECT_EQ(s.wastes[0].length, fraction(0));

    // Reading replaces what the record held before.
    Solution2D reused = plan2d();
    reused.allocateDefects(2);
    reused.source_row = 5;
    pugi::xml_document doc;
    doc.load_string("<sheet><grain>-1</grain></sheet>");
    reused.ReadXml(doc.child("sheet"));
    EXPECT_EQ(reused.num_pieces, 0);
    EXPECT_EQ(reused.num_defects, 0);
    EXPECT_EQ(reused.source_row, -1);
    EXPECT_TRUE(reused.label.empty());
    // A grain written as "-1" reads back as 255, just as in the round trip.
    EXPECT_EQ(reused.grain, 255);
}

TEST(SheetPlanXml, OlderFilesAndClaimedCounts)
{
    // trim_left is a single child from older files, and it sets only the left trim. num_pieces
    // claims 5, but only the two piece elements are read and other children are skipped. num_cuts
    // 4 with no cuts element gives no cuts at all, so the counts follow the elements actually
    // present.
    const Solution2D s = readBack<Solution2D>(
        "<sheet><trim_left>5</trim_left><grain>-1</grain><num_pieces>5</num_pieces>"
        "<pieces><piece><label>A</label></piece><other/><piece><label>B</label></piece></pieces>"
        "<num_cuts>4</num_cuts></sheet>",
        "sheet");
    EXPECT_EQ(s.trim.left_thick, fraction(5));
    EXPECT_EQ(s.trim.top_thick, fraction(0));
    EXPECT_EQ(s.trim.bottom_thick, fraction(0));
    EXPECT_EQ(s.trim.right_thick, fraction(0));
    EXPECT_EQ(s.grain, 255);
    ASSERT_EQ(s.num_pieces, 2);
    EXPECT_EQ(text(s.pieces[0].label), "A");
    EXPECT_EQ(text(s.pieces[1].label), "B");
    EXPECT_EQ(s.num_cuts, 0);
    EXPECT_EQ(s.cuts, nullptr);
}

// --- bar plans --------------------------------------------------------------

namespace {

TFractionalPiece1D barPiece(double length, int32_t sourceRow, const char* label = "P")
{
    TFractionalPiece1D p;
    p.length = fraction(length);
    p.source_row = sourceRow;
    p.label = w(label);
    return p;
}

Solution1D plan1d()
{
    Solution1D s;
    s.length = fraction(6000);
    s.material = w("Alu");
    s.label = w("B1");
    s.bar_price = 30;
    s.quantity = 1;
    // 3000 used + 2990 waste + 5 + 5 of trims adds up to the 6000 bar.
    s.utilized_length = fraction(3000);
    s.waste = fraction(2990);
    s.trim.left_thick = fraction(5);
    s.trim.right_thick = fraction(5);
    s.allocatePieces(2);
    s.pieces[0] = barPiece(1000, 1, "Rail");
    s.pieces[1] = barPiece(2000, 2, "Post");
    // Only the second piece has an angle other than 90, so changing an angle changes the layout.
    s.pieces[1].a1 = 45;
    return s;
}

} // namespace

TEST(BarPlan, Defaults)
{
    const TFractionalPiece1D p;
    EXPECT_EQ(p.a1, 90.0);
    EXPECT_EQ(p.a2, 90.0);
    EXPECT_EQ(p.source_row, -1);
    EXPECT_EQ(p.array_index, -1);
    const Solution1D s;
    EXPECT_EQ(s.pieces, nullptr);
    EXPECT_EQ(s.num_pieces, 0);
    EXPECT_EQ(s.source_row, -1);
}

// Unlike the sheet plan, the order of the pieces matters here, and the comparison takes no
// tolerance argument: a length change of 5e-7 still matches, while a change of 1 does not.
TEST(BarPlan, SameLayout)
{
    struct Case {
        const char* name;
        std::function<void(Solution1D&)> change;
        bool same;
    };
    const Case cases[] = {
        {"unchanged", [](Solution1D&) {}, true},
        {"waste, costs, quantity and priority differ",
         [](Solution1D& s) {
             s.waste = fraction(1);
             s.garbage_waste = fraction(1);
             s.solution_cost = 8;
             s.quantity = 4;
             s.priority = 2;
             s.source_row = 3;
             s.array_index = 3;
         },
         true},
        {"pieces' turns and priorities differ",
         [](Solution1D& s) {
             s.pieces[0].rotated_ox = 1;
             s.pieces[0].priority = 3;
             s.pieces[0].array_index = 7;
         },
         true},
        {"case of labels and customers",
         [](Solution1D& s) {
             s.pieces[0].label = w("RAIL");
             s.label = w("b1");
             s.material = w("ALU");
         },
         true},
        {"length 5e-7 off", [](Solution1D& s) { s.pieces[0].length = s.pieces[0].length + 5e-7; }, true},
        {"pieces in another order", [](Solution1D& s) { std::swap(s.pieces[0], s.pieces[1]); }, false},
        {"piece from another demand row", [](Solution1D& s) { s.pieces[0].source_row = 9; }, false},
        {"another customer", [](Solution1D& s) { s.pieces[1].customer = w("Smith"); }, false},
        {"another angle", [](Solution1D& s) { s.pieces[1].a2 = 45; }, false},
        {"another piece length", [](Solution1D& s) { s.pieces[0].length = fraction(1001); }, false},
        {"another bar length", [](Solution1D& s) { s.length = fraction(6500); }, false},
        {"another width", [](Solution1D& s) { s.width = fraction(40); }, false},
        {"another utilized length", [](Solution1D& s) { s.utilized_length = fraction(3001); }, false},
        {"another material", [](Solution1D& s) { s.material = w("Steel"); }, false},
        {"another label", [](Solution1D& s) { s.label = w("B2"); }, false},
        {"another trim", [](Solution1D& s) { s.trim.right_thick = fraction(0); }, false},
        {"another price", [](Solution1D& s) { s.bar_price = 31; }, false},
        {"one piece fewer", [](Solution1D& s) { s.allocatePieces(1); s.pieces[0] = barPiece(1000, 1, "Rail"); }, false},
    };
    const Solution1D a = plan1d();
    for (const Case& c : cases) {
        Solution1D b = plan1d();
        c.change(b);
        EXPECT_EQ(Solution1D::SameLayout(a, b), c.same) << c.name;
        EXPECT_EQ(b.SameLayout(a), c.same) << c.name << " (the other way)";
    }
}

TEST(BarPlan, ToPartAndToStock)
{
    TFractionalPiece1D p = barPiece(1234, 4, "Rail");
    p.a1 = 45;
    p.a2 = 30;
    p.customer = w("Smith");
    part_as_number_2d row;
    row.material = w("Alu");
    row.width = fraction(50);
    row.quantity = 3;
    row.grain = 1;
    // A bar piece becomes a row of kind 1 with width 0. The angles 45 and 30 are reset to 90, and
    // the row's earlier width 50, quantity 3 and grain 1 are replaced.
    p.ToPart(row);
    EXPECT_EQ(row.kind, 1);
    EXPECT_EQ(row.length, fraction(1234));
    EXPECT_EQ(row.width, fraction(0));
    EXPECT_TRUE(row.is_linear());
    EXPECT_EQ(row.quantity, 1);
    EXPECT_EQ(row.a1, 90.0);
    EXPECT_EQ(row.a2, 90.0);
    EXPECT_EQ(text(row.label), "Rail");
    EXPECT_EQ(text(row.customer), "Smith");
    EXPECT_EQ(text(row.material), "Alu");
    EXPECT_EQ(row.source_row, -1);
    EXPECT_EQ(row.useit, 1);
    EXPECT_EQ(row.grain, 255); // nothing of the record passed in is kept

    Solution1D s = plan1d();
    s.width = fraction(40);
    s.priority = 2;
    stock_as_number_2d stock;
    stock.grain = 1;
    stock.quantity = 5;
    // The stock row gets width 0 even though the plan's width is 40, and its grain becomes 0 in
    // place of the 1 set above.
    s.ToStock(stock);
    EXPECT_EQ(stock.kind, 2);
    EXPECT_EQ(stock.length, fraction(6000));
    EXPECT_EQ(stock.width, fraction(0));
    EXPECT_TRUE(stock.is_linear());
    EXPECT_EQ(stock.quantity, 1);
    EXPECT_EQ(stock.grain, 0);
    EXPECT_EQ(text(stock.label), "B1");
    EXPECT_EQ(text(stock.material), "Alu");
    EXPECT_TRUE(stock.trim == s.trim);
    EXPECT_EQ(stock.priority, 2);
    EXPECT_EQ(stock.price, 30.0);
    EXPECT_EQ(stock.source_row, -1);
    EXPECT_EQ(stock.useit, 1);
}

TEST(BarPlan, CopiesAreDeepAndClearKeepsTheBar)
{
    Solution1D a = plan1d();
    {
        Solution1D b(a);
        ASSERT_NE(b.pieces, a.pieces);
        EXPECT_TRUE(Solution1D::SameLayout(a, b));
        b.pieces[0].label = w("X");
        EXPECT_EQ(text(a.pieces[0].label), "Rail");
        Solution1D c;
        c = b;
        c = c;
        EXPECT_EQ(text(c.pieces[0].label), "X");
        Solution1D d(std::move(c));
        EXPECT_EQ(c.pieces, nullptr);
        EXPECT_EQ(d.num_pieces, 2);
    }
    // Clear drops the pieces, the utilized length and the label, but keeps the bar's length and
    // waste.
    a.Clear();
    EXPECT_EQ(a.pieces, nullptr);
    EXPECT_EQ(a.num_pieces, 0);
    EXPECT_EQ(a.utilized_length, fraction(0));
    EXPECT_TRUE(a.label.empty());
    EXPECT_EQ(a.length, fraction(6000));
    EXPECT_EQ(a.waste, fraction(2990));
}

TEST(BarPlanXml, EveryFieldWrittenAndReadBack)
{
    Solution1D s = plan1d();
    s.length = fraction(240, 1, 2);
    s.width = fraction(40);
    s.garbage_waste = fraction(0, 3, 4);
    s.solution_cost = 12.5;
    s.priority = -1;
    s.quantity = 2;
    s.trim.top_thick = fraction(1);
    s.trim.bottom_thick = fraction(2);
    s.source_row = 4;
    s.array_index = 5;
    TFractionalPiece1D& p = s.pieces[1];
    p.a2 = 30.5;
    p.rotated_ox = 1;
    p.rotated_oy = 1;
    p.rotated_oz = 1;
    p.priority = 6;
    p.customer = w("Workshop");

    const std::string xml = written(s, "bar");
    const Solution1D r = readBack<Solution1D>(xml, "bar");
    // The same write, read and write comparison as for sheets, so every bar field written is also
    // read.
    EXPECT_EQ(written(r, "bar"), xml);

    EXPECT_EQ(file(r.length), "240 1/2");
    EXPECT_EQ(r.width, fraction(40));
    EXPECT_EQ(r.utilized_length, fraction(3000));
    EXPECT_EQ(r.waste, fraction(2990));
    EXPECT_EQ(file(r.garbage_waste), "0 3/4");
    EXPECT_EQ(r.quantity, 2);
    EXPECT_EQ(text(r.material), "Alu");
    EXPECT_EQ(text(r.label), "B1");
    EXPECT_EQ(r.priority, -1);
    EXPECT_EQ(r.bar_price, 30.0);
    EXPECT_EQ(r.solution_cost, 12.5);
    EXPECT_TRUE(r.trim == s.trim);
    EXPECT_EQ(r.source_row, -1);
    EXPECT_EQ(r.array_index, -1);
    ASSERT_EQ(r.num_pieces, 2);
    const TFractionalPiece1D& q = r.pieces[1];
    EXPECT_EQ(q.length, fraction(2000));
    EXPECT_EQ(q.a1, 45.0);
    EXPECT_EQ(q.a2, 30.5);
    EXPECT_EQ(q.rotated_ox, 1);
    EXPECT_EQ(q.rotated_oy, 1);
    EXPECT_EQ(q.rotated_oz, 1);
    EXPECT_EQ(q.priority, 6);
    EXPECT_EQ(text(q.label), "Post");
    EXPECT_EQ(text(q.customer), "Workshop");
    EXPECT_EQ(q.source_row, -1);
    EXPECT_EQ(q.array_index, -1);
    EXPECT_EQ(text(r.pieces[0].label), "Rail");

    // Angles are written with six decimals directly after the piece length.
    EXPECT_NE(xml.find("<piece><length>2000</length><a1>45.000000</a1><a2>30.500000</a2>"), std::string::npos);
    EXPECT_NE(xml.find("<bar_price>30.000000</bar_price>"), std::string::npos);
}

TEST(BarPlanXml, EmptyElementsOlderTrimsAndClaimedCounts)
{
    Solution1D s = readBack<Solution1D>("<bar/>", "bar");
    EXPECT_EQ(s.num_pieces, 0);
    EXPECT_EQ(s.pieces, nullptr);
    EXPECT_EQ(s.quantity, 0);
    EXPECT_EQ(s.length, fraction(0));
    EXPECT_TRUE(s.label.empty());
    EXPECT_TRUE(s.trim == trim_as_number_2d());

    // trim_left and trim_right come from older files. The claimed num_pieces of 3 yields only the
    // one piece element present.
    s = readBack<Solution1D>("<bar><trim_left>10</trim_left><trim_right>5</trim_right><num_pieces>3</num_pieces>"
                             "<pieces><piece><label>Door</label><customer>Workshop</customer></piece></pieces></bar>",
                             "bar");
    EXPECT_EQ(s.trim.left_thick, fraction(10));
    EXPECT_EQ(s.trim.right_thick, fraction(5));
    EXPECT_EQ(s.trim.top_thick, fraction(0));
    EXPECT_EQ(s.trim.bottom_thick, fraction(0));
    ASSERT_EQ(s.num_pieces, 1);
    EXPECT_EQ(text(s.pieces[0].label), "Door");
    EXPECT_EQ(text(s.pieces[0].customer), "Workshop");
    // The reader's angles for a missing child are 0, not the constructor's 90.
    EXPECT_EQ(s.pieces[0].a1, 0.0);
    EXPECT_EQ(s.pieces[0].a2, 0.0);

    // A piece can be read on its own. A missing child leaves its field at the reader's empty or
    // zero value.
    TFractionalPiece1D p = readBack<TFractionalPiece1D>("<piece><label>Door</label></piece>", "piece");
    EXPECT_TRUE(p.customer.empty());
    EXPECT_EQ(p.length, fraction(0));
    EXPECT_EQ(p.rotated_ox, 0);
}
