// The defects of stock sheets on their way through a sheet run: fed to the
// engine as holes on every sheet of their row, in engine units and on the
// engine's sheet, kept clear by every engine, and carried by each plan.

#include "control/cutting_software_2d.h"
#include <plans_key_for_tests.h>
#include "control/sheet_defects.h"
#include "control/tests/control_fixture.h"

#include "engine2d/tcut2d.h"
#include "engine2d/tests/guillotine_layout_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace controltest;

namespace {

hole defect(double left, double top, double right, double bottom)
{
    hole h;
    h.left = left;
    h.top = top;
    h.right = right;
    h.bottom = bottom;
    return h;
}

std::vector<stock_hole> holesOf(const TCut2D& engine, int32_t entry)
{
    int32_t count = 0;
    engine.GetRepositoryPiece(entry, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count);
    std::vector<stock_hole> out(static_cast<size_t>(count));
    for (int32_t h = 0; h < count; ++h) {
        stock_hole& s = out[static_cast<size_t>(h)];
        engine.GetRepositoryPieceHole(entry, h, &s.x1, &s.y1, &s.x2, &s.y2);
    }
    return out;
}

} // namespace

TEST(SheetDefects, EachSheetOfARowGetsItsDefectsOnTheEngineSheetAndItsPlanShowsThem)
{
    _cutting_software_2d c;
    plainSettings(*c.parameters);
    StandInSheetEngine& engine = useStandIn(c);
    setParts(c, {makePart({"100", "100", 1, "mdf"})});
    // One decimal in the sheet's length: the engine counts tenths.
    // A blade of 0.5: the engine keeps pieces that far off each defect.
    c.parameters->cutter_thickness_2d = F("0.5");
    stock_as_number_2d row = makeStock({"1000.5", "500", 2, "mdf"});
    row.trim.left_thick = F("10");
    row.trim.top_thick = F("20");
    row.defects = {
        defect(100.25, 50, 300, 120),  // inside: grows to whole tenths outward
        defect(900, 450, 1200, 600),   // past the far corner: clipped to the sheet
        defect(0, 0, 5, 300),          // inside the left trim only: nothing for the engine
        defect(400, 300, 350, 200),    // typed the wrong way round
        defect(2000, 100, 2100, 200),  // off the sheet
    };
    stock_as_number_2d plain = makeStock({"1000.5", "500", 1, "mdf"});
    setStock(c, {row, plain});

    std::vector<std::vector<stock_hole>> fed;
    engine.duringSearch = [&](TCut2D& e) {
        for (int32_t i = 0; i < e.GetNumberOfRepositoryPieces(); ++i) fed.push_back(holesOf(e, i));
    };
    engine.sheetsToReturn = {{1, {{0, 0, 0}}, {}}};
    c.run_optimization(PlansKeyForTests::key(), {});

    // Engine sheet: 1000.5 - 10 long and 500 - 20 wide, in tenths; each
    // defect grown by the blade's 5 tenths and clipped to the sheet.
    const std::vector<stock_hole> want = {
        {897, 295, 2905, 1005, 0, 0, 0},
        {8895, 4295, 9905, 4800, 0, 0, 0},
        {3395, 1795, 3905, 2805, 0, 0, 0},
    };
    ASSERT_EQ(fed.size(), 3u);
    for (int32_t sheet = 0; sheet < 2; ++sheet) {
        ASSERT_EQ(fed[size_t(sheet)].size(), want.size()) << sheet;
        for (size_t h = 0; h < want.size(); ++h) {
            const stock_hole& got = fed[size_t(sheet)][h];
            EXPECT_TRUE(got.x1 == want[h].x1 && got.y1 == want[h].y1 && got.x2 == want[h].x2 &&
                        got.y2 == want[h].y2)
                << "sheet " << sheet << " hole " << h << ": " << got.x1 << "," << got.y1 << " " << got.x2 << ","
                << got.y2;
        }
    }
    EXPECT_TRUE(fed[2].empty());

    // The plan of a sheet of the first row carries its defects as the user
    // gave them, clipped to the whole sheet and the right way round.
    const auto plans = sheets(c);
    ASSERT_EQ(plans.size(), 1u);
    const Solution2D& plan = *plans[0];
    const std::vector<hole> onSheet = {defect(100.25, 50, 300, 120), defect(900, 450, 1000.5, 500),
                                       defect(0, 0, 5, 300), defect(350, 200, 400, 300)};
    ASSERT_EQ(plan.num_defects, int32_t(onSheet.size()));
    for (size_t k = 0; k < onSheet.size(); ++k) {
        const hole& d = plan.defects[k];
        EXPECT_DOUBLE_EQ(V(d.left), V(onSheet[k].left)) << k;
        EXPECT_DOUBLE_EQ(V(d.top), V(onSheet[k].top)) << k;
        EXPECT_DOUBLE_EQ(V(d.right), V(onSheet[k].right)) << k;
        EXPECT_DOUBLE_EQ(V(d.bottom), V(onSheet[k].bottom)) << k;
    }
    EXPECT_TRUE(DefectOffSheet(row, row.defects[4]));
    EXPECT_FALSE(DefectOffSheet(row, row.defects[1]));
    EXPECT_FALSE(DefectOffSheet(row, row.defects[2]));
}

namespace {

// A plan in whole units (every input here is whole, so the scale is 1) as
// the layout checker reads a sheet, with the defects as the user typed them
// as its holes.
std::string checkPlan(const Solution2D& s, int32_t blade, const std::vector<hole>& typed)
{
    using engine2d::test::SheetRules;
    auto I = [](const fractional_double& f) { return static_cast<int32_t>(std::lround(V(f))); };
    SheetRules rules;
    rules.width = I(s.length);
    rules.height = I(s.width);
    rules.blade = blade;
    rules.kerfsOffHoles = true;
    rules.leftTrim = I(s.trim.left_thick);
    rules.topTrim = I(s.trim.top_thick);
    rules.rightTrim = I(s.trim.right_thick);
    rules.bottomTrim = I(s.trim.bottom_thick);
    for (const hole& d : typed) {
        const int32_t x1 = I(d.left), y1 = I(d.top), x2 = I(d.right), y2 = I(d.bottom);
        rules.holes.push_back({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), 0, 0, 0});
    }
    Chromosome layout;
    layout.width = rules.width;
    layout.height = rules.height;
    layout.allocatePieces(s.num_pieces);
    for (int32_t i = 0; i < s.num_pieces; ++i) {
        const TFractionalPiece2D& p = s.pieces[i];
        layout.pieces[layout.pieceCount++] = sheet_piece{I(p.top_x),  I(p.top_y),  I(p.bottom_x), I(p.bottom_y),
                                                         I(p.length), I(p.width), p.rotated,     i, 0};
    }
    layout.allocateCuts(s.num_cuts);
    for (int32_t i = 0; i < s.num_cuts; ++i) {
        const TFractionalCut& cut = s.cuts[i];
        sheet_cut& k = layout.cuts[layout.cutCount++];
        k.x1 = I(cut.top_x);
        k.y1 = I(cut.top_y);
        k.x2 = I(cut.bottom_x);
        k.y2 = I(cut.bottom_y);
        k.thickness = I(cut.thickness);
        k.level = cut.level;
    }
    std::string problems = engine2d::test::checkSheetLayout(layout, rules);
    // Every piece keeps a blade width off every defect; without a blade no
    // piece lies across one, though it may touch it (a line or a point has
    // no area, and overlapArea asks for the piece's inside to meet it).
    for (int32_t i = 0; i < layout.pieceCount; ++i) {
        const sheet_piece& p = layout.pieces[i];
        for (const stock_hole& h : rules.holes) {
            const engine2d::test::Box near{int64_t(h.x1) - blade, int64_t(h.y1) - blade, int64_t(h.x2) + blade,
                                           int64_t(h.y2) + blade};
            if (engine2d::test::overlapArea(engine2d::test::Box{p.x1, p.y1, p.x2, p.y2}, near))
                problems += "piece " + std::to_string(i) + " comes within a blade width of a defect; ";
        }
    }
    // Free layouts need not come apart by guillotine cuts.
    if (s.num_cuts == 0) {
        const std::string guillotineOnly = "pieces cannot be cut apart by guillotine cuts; ";
        for (size_t at = problems.find(guillotineOnly); at != std::string::npos; at = problems.find(guillotineOnly))
            problems.erase(at, guillotineOnly.size());
    }
    return problems;
}

// Runs one engine at a few seeds over 1200 x 800 sheets with one to five
// defects in random places, and a few lines and points: every plan keeps the
// cutting rules and every defect free, and carries its sheet's defects.
void runEngineOverRandomDefects(uint8_t which, int32_t seeds, int32_t blade = 4)
{
    for (int32_t seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<uint32_t>(seed * 7919 + which));
        auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };

        _cutting_software_2d c;
        plainSettings(*c.parameters);
        c.parameters->which_optimization_engine = which;
        c.parameters->number_of_stages = 3;
        c.parameters->random_seed = seed;
        c.parameters->cutter_thickness_2d = F(std::to_string(blade).c_str());

        std::vector<part_as_number_2d> parts;
        int64_t requested = 0;
        // Twenty pieces or more: the search makes fewer runs than for
        // a handful, which keeps the test quick.
        for (int k = 0; k < 5; ++k) {
            const std::string length = std::to_string(between(60, 250));
            const std::string width = std::to_string(between(60, 200));
            const int quantity = 4;
            parts.push_back(makePart({length.c_str(), width.c_str(), quantity, "oak"}));
            requested += quantity;
        }
        setParts(c, parts);

        std::vector<stock_as_number_2d> stock;
        for (int k = 0; k < 2; ++k) {
            stock_as_number_2d row = makeStock({"1200", "800", 1, "oak"});
            row.trim.set_all(F(k == 0 ? "0" : "10"));
            const int count = between(1, 5);
            for (int d = 0; d < count; ++d) {
                const int left = between(0, 1100), top = between(0, 700);
                row.defects.push_back(defect(left, top, left + between(5, 150), top + between(5, 150)));
            }
            // Cracks typed as lines and knots as points: no area, and still
            // no piece may lie across them.
            const int marks = between(1, 4);
            for (int d = 0; d < marks; ++d) {
                const int left = between(1, 1199), top = between(1, 799);
                switch (between(0, 2)) {
                case 0: row.defects.push_back(defect(left, top, left, top + between(20, 400))); break;
                case 1: row.defects.push_back(defect(left, top, left + between(20, 400), top)); break;
                default: row.defects.push_back(defect(left, top, left, top)); break;
                }
            }
            // One on the sheet's border: a knot in a corner or a crack
            // along an edge.
            const int along = between(0, 1000);
            switch (between(0, 3)) {
            case 0: row.defects.push_back(defect(between(0, 1) * 1200, between(0, 1) * 800, 0, 0)); break;
            case 1: row.defects.push_back(defect(1200, along % 800, 1200, along % 800 + 300)); break;
            case 2: row.defects.push_back(defect(along, 0, along + 200, 0)); break;
            default: row.defects.push_back(defect(0, 100, 0, 800)); break;
            }
            // A corner knot is given as a point.
            hole& last = row.defects.back();
            if (last.right == 0.0 && last.bottom == 0.0) {
                last.right = last.left;
                last.bottom = last.top;
            }
            stock.push_back(row);
        }
        setStock(c, stock);

        const TError_ce outcome = c.run_optimization(PlansKeyForTests::key(), {});
        int64_t placed = 0;
        for (const Solution2D* s : sheets(c)) {
            ASSERT_GE(s->array_index, 0);
            // Every defect drawn here lies on its sheet (some on its border),
            // so the plan carries each one, lines and points too.
            const stock_as_number_2d& row = c.stock->items[s->array_index];
            const std::vector<hole> want = DefectsOnSheet(row);
            ASSERT_EQ(s->num_defects, int32_t(row.defects.size()));
            ASSERT_EQ(want.size(), row.defects.size());
            for (int32_t k = 0; k < s->num_defects; ++k) EXPECT_EQ(s->defects[k], want[size_t(k)]);
            const std::string problems = checkPlan(*s, blade, row.defects);
            EXPECT_TRUE(problems.empty()) << problems;
            placed += int64_t(s->quantity) * s->num_pieces;
        }
        // Pieces left off for want of room are reported as unplaced.
        EXPECT_LE(placed, requested);
        EXPECT_EQ(outcome.code, placed == requested ? 0 : 2);
    }
}

} // namespace

TEST(SheetDefects, TheGuillotineEngineKeepsEveryDefectFree)
{
    runEngineOverRandomDefects(0, 3);
}

TEST(SheetDefects, TheFreeEngineKeepsEveryDefectFree)
{
    runEngineOverRandomDefects(1, 2);
}

TEST(SheetDefects, TheNStageEngineKeepsEveryDefectFree)
{
    runEngineOverRandomDefects(2, 3);
}

TEST(SheetDefects, WithoutABladeEveryEngineKeepsPiecesOffEveryDefect)
{
    for (uint8_t which : {0, 1, 2}) {
        SCOPED_TRACE("method " + std::to_string(which));
        runEngineOverRandomDefects(which, 1, 0);
    }
}

// A crack typed as a line (left = right or top = bottom) and a knot typed as
// a point: no piece lies across one, and with a blade none comes within a
// blade width of it; a piece may touch one when there is no blade. One
// 900 x 400 piece on a 1000 x 500 sheet, on every method.
TEST(SheetDefects, LinesAndPointsKeepPiecesOffThemOnEveryMethod)
{
    const struct {
        hole crack;
        int32_t blade;
        bool placed;
        const char* what;
    } cases[] = {
        {defect(500, 0, 500, 500), 0, false, "a crack across the sheet"},
        {defect(500, 0, 500, 500), 4, false, "a crack across the sheet, with a blade"},
        {defect(900, 0, 900, 500), 0, true, "a crack the piece may touch"},
        {defect(900, 0, 900, 500), 4, false, "a crack closer than a blade width to every place"},
        {defect(904, 0, 904, 500), 4, true, "a crack a blade width off the piece"},
        {defect(0, 450, 1000, 450), 0, true, "a crack along the sheet under the piece"},
        {defect(0, 250, 1000, 250), 0, false, "a crack along the sheet through every place"},
        {defect(500, 250, 500, 250), 0, false, "a knot every place covers"},
        {defect(500, 250, 500, 250), 4, false, "a knot every place covers, with a blade"},
        {defect(500, 402, 500, 402), 0, true, "a knot the piece passes"},
        {defect(500, 402, 500, 402), 4, false, "a knot closer than a blade width"},
        {defect(500, 500, 500, 0), 0, false, "a crack typed bottom to top"},
        // On the sheet's border: kept like any other, a blade width off.
        {defect(0, 0, 0, 0), 0, true, "a knot in the corner"},
        {defect(0, 0, 0, 0), 4, true, "a knot in the corner, with a blade"},
        {defect(1000, 0, 1000, 500), 0, true, "a crack along the right edge"},
        {defect(1000, 0, 1000, 500), 4, true, "a crack along the right edge, with a blade"},
        {defect(0, 0, 1000, 0), 4, true, "a crack along the top edge, with a blade"},
        {defect(0, 0, 0, 500), 101, false, "a crack along the left edge a wide blade keeps the piece from"},
    };
    for (const auto& k : cases) {
        for (uint8_t which : {0, 1, 2}) {
            SCOPED_TRACE(std::string(k.what) + ", method " + std::to_string(which));
            _cutting_software_2d c;
            plainSettings(*c.parameters);
            c.parameters->which_optimization_engine = which;
            c.parameters->number_of_stages = 3;
            c.parameters->cutter_thickness_2d = F(std::to_string(k.blade).c_str());
            setParts(c, {makePart({"900", "400", 1, "glass"})});
            stock_as_number_2d row = makeStock({"1000", "500", 1, "glass"});
            row.defects = {k.crack};
            setStock(c, {row});

            const TError_ce outcome = c.run_optimization(PlansKeyForTests::key(), {});
            int64_t placed = 0;
            for (const Solution2D* s : sheets(c)) {
                placed += int64_t(s->quantity) * s->num_pieces;
                // The plan keeps the line or point in its defect list, the
                // right way round.
                ASSERT_EQ(s->num_defects, 1);
                const hole& got = s->defects[0];
                EXPECT_TRUE(V(got.left) == std::min(V(k.crack.left), V(k.crack.right)) &&
                            V(got.right) == std::max(V(k.crack.left), V(k.crack.right)) &&
                            V(got.top) == std::min(V(k.crack.top), V(k.crack.bottom)) &&
                            V(got.bottom) == std::max(V(k.crack.top), V(k.crack.bottom)));
                const std::string problems = checkPlan(*s, k.blade, row.defects);
                EXPECT_TRUE(problems.empty()) << problems;
            }
            EXPECT_EQ(placed, k.placed ? 1 : 0);
            EXPECT_EQ(outcome.code, k.placed ? 0 : 2);
        }
    }
}

// A line or a point reaches the engine as a hole without area, grown by the
// blade width when there is one; one in a trim the engine's sheet lacks
// reaches it only within a blade width of the trim. One on the sheet's border
// is on the sheet: with a blade it keeps a strip of a blade's width, without
// one it has nothing to keep pieces from. Only one past an edge is off.
TEST(SheetDefects, LinesAndPointsReachTheEngineAsHoles)
{
    stock_as_number_2d row = makeStock({"1000", "500", 1, "oak"});
    row.trim.left_thick = F("10");
    row.defects = {
        defect(500, 0, 500, 500),   // a crack across the sheet
        defect(300, 200, 300, 200), // a knot
        defect(8, 100, 8, 300),     // a crack in the left trim, 2 short of its edge
        defect(0, 0, 1000, 0),      // along the sheet's top edge
        defect(1000, 0, 1000, 500), // along its right edge
        defect(0, 500, 0, 500),     // a knot in the bottom left corner
        defect(1001, 0, 1001, 500), // past the right edge
    };
    auto corners = [](const std::vector<EngineHole>& holes) {
        std::vector<std::vector<int32_t>> out;
        for (const EngineHole& e : holes) out.push_back({e.x1, e.y1, e.x2, e.y2});
        return out;
    };
    using Corners = std::vector<std::vector<int32_t>>;
    EXPECT_EQ(corners(EngineHoles(row, 1.0, 0, 990, 500)), (Corners{{490, 0, 490, 500}, {290, 200, 290, 200}}));
    EXPECT_EQ(corners(EngineHoles(row, 1.0, 4, 990, 500)),
              (Corners{{486, 0, 494, 500}, {286, 196, 294, 204}, {0, 96, 2, 304}, {0, 0, 990, 4},
                       {986, 0, 990, 500}}));

    const std::vector<hole> onSheet = DefectsOnSheet(row);
    ASSERT_EQ(onSheet.size(), 6u);
    for (size_t k = 0; k < onSheet.size(); ++k) {
        EXPECT_EQ(onSheet[k], row.defects[k]) << k;
        EXPECT_FALSE(DefectOffSheet(row, row.defects[k])) << k;
    }
    EXPECT_TRUE(DefectOffSheet(row, row.defects[6]));
}

TEST(SheetDefects, ADefectThatLeavesNoRoomLeavesThePiecesUnplaced)
{
    _cutting_software_2d c;
    plainSettings(*c.parameters);
    setParts(c, {makePart({"300", "200", 2, "oak"})});
    stock_as_number_2d row = makeStock({"600", "400", 1, "oak"});
    row.defects = {defect(150, 100, 450, 300)};
    setStock(c, {row});
    for (uint8_t which : {0, 1, 2}) {
        SCOPED_TRACE(int(which));
        c.parameters->which_optimization_engine = which;
        const TError_ce outcome = c.run_optimization(PlansKeyForTests::key(), {});
        EXPECT_EQ(outcome.code, 2);
        int64_t placed = 0;
        for (const Solution2D* s : sheets(c)) placed += int64_t(s->quantity) * s->num_pieces;
        EXPECT_EQ(placed, 0);
    }
}

// An offcut keeps the part of a line or point that lies inside it, in its own
// coordinates; one along its edge, which the cut that made it ran beside,
// stays with the sheet.
TEST(SheetDefects, AnOffcutKeepsTheLinesAndPointsInsideIt)
{
    const std::vector<hole> sheet = {
        defect(700, 0, 700, 500),   // crosses the offcut
        defect(800, 450, 800, 450), // a knot inside it
        defect(500, 0, 500, 500),   // along its left edge
        defect(600, 300, 900, 300), // along its top edge
        defect(100, 100, 100, 100), // elsewhere on the sheet
    };
    const std::vector<hole> got = DefectsWithin(sheet.data(), int32_t(sheet.size()), F("500"), F("300"), F("1000"),
                                                F("500"));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], defect(200, 0, 200, 200));
    EXPECT_EQ(got[1], defect(300, 150, 300, 150));
}
