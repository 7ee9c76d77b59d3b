// Feeding the engines: settings in engine units, one entry per physical
// piece and sheet or bar, and user data that lead back to the records.

#include "control/cutting_software_2d.h"
#include <plans_key_for_tests.h>
#include "control/tests/control_fixture.h"

#include "engine1d/tcut1d.h"

#include <gtest/gtest.h>

using namespace controltest;

namespace {

// One demand entry as the sheet engine reports it. Rotation and grain start at 0, so a field the
// getters never fill reads as zero.
struct PieceEntry {
    int32_t width = 0, height = 0;
    uint8_t rotation = 0, grain = 0;
};
// One repository entry. The edges and the value start at -1, so a field the engine never wrote
// shows as -1 rather than as a plausible 0.
struct SheetEntry {
    int32_t width = 0, height = 0, top = -1, left = -1, bottom = -1, right = -1, value = -1;
    uint8_t grain = 0;
    double area = 0;
};

class SheetFeeding : public ::testing::Test {
protected:
    void SetUp() override
    {
        plainSettings(*c.parameters);
        engine = &useStandIn(c);
        // The hook runs while the engine searches, so it sees the tables exactly as the controller
        // filled them for that run. It only appends, so a second run in the same test needs pieces
        // and sheets cleared first, as the trimmed run below does.
        engine->duringSearch = [this](TCut2D& e) {
            nested = e.runningNested();
            for (int32_t i = 0; i < e.GetNumberOfDemandPieces(); ++i) {
                PieceEntry p;
                e.GetDemandPiece(i, &p.width, &p.height, &p.rotation, nullptr, nullptr);
                // Grain comes from a second getter; the sizes were already read above, so their
                // slots are passed as nullptr and skipped.
                e.GetDemandPieceWithGrain(i, nullptr, nullptr, &p.grain, nullptr, nullptr);
                pieces.push_back(p);
            }
            for (int32_t i = 0; i < e.GetNumberOfRepositoryPieces(); ++i) {
                SheetEntry s;
                // Only the fields the tests check are read; nullptr skips the rest.
                e.GetRepositoryPieceWithArea(i, &s.width, &s.height, &s.top, &s.left, &s.bottom, &s.right, nullptr,
                                             &s.value, nullptr, &s.area);
                e.GetRepositoryPieceWithGrain(i, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, &s.grain);
                sheets.push_back(s);
            }
        };
    }

    _cutting_software_2d c;
    StandInSheetEngine* engine = nullptr;
    std::vector<PieceEntry> pieces;
    std::vector<SheetEntry> sheets;
    // Overwritten by every call of the hook, so it reflects the last search started.
    bool nested = false;
};

} // namespace

TEST_F(SheetFeeding, ExpandsRowsIntoEntriesWithBandsAndTrimsApplied)
{
    // With subtract_band_thickness_from_part_size set, each dimension loses two bands of 2: 600 -
    // 2 - 2 = 596 and 500 - 2 - 2 = 496.
    part_as_number_2d banded = makePart({"600", "500", 3, "glass"});
    banded.edge_band.top_thick = banded.edge_band.left_thick = F("2");
    banded.edge_band.bottom_thick = banded.edge_band.right_thick = F("2");
    part_as_number_2d other = makePart({"300.5", "200", 1, "wood"});
    // "GLASS" joins the glass group although its case differs. The wood row has no stock, so the
    // test expects only the glass entries, 3 + 2 = 5.
    setParts(c, {banded, makePart({"100", "50", 2, "GLASS"}), other});
    // Quantity 2 becomes two repository entries. The sixth field comes back as each entry's area.
    stock_as_number_2d sheet = makeStock({"2800", "2070", 2, "Glass", "", 40.0});
    sheet.trim.set_all(F("10"));
    sheet.priority = 3;
    sheet.grain = 1;
    setStock(c, {sheet});
    c.parameters->subtract_band_thickness_from_part_size = 1;

    c.run_optimization(PlansKeyForTests::key(), {});

    // Only the glass group's entries, copy after copy, in row order.
    ASSERT_EQ(pieces.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pieces[i].width, 596);
        EXPECT_EQ(pieces[i].height, 496);
        EXPECT_EQ(pieces[i].rotation, 1);
    }
    EXPECT_EQ(pieces[3].width, 100);
    ASSERT_EQ(sheets.size(), 2u);
    // By default each sheet loses its trim once per dimension: 2800 - 10 = 2790 and 2070 - 10 =
    // 2060. Top and left read 0, bottom and right keep 10, and value carries priority 3.
    for (const SheetEntry& s : sheets) {
        EXPECT_EQ(s.width, 2790);
        EXPECT_EQ(s.height, 2060);
        EXPECT_EQ(s.top, 0);
        EXPECT_EQ(s.left, 0);
        EXPECT_EQ(s.bottom, 10);
        EXPECT_EQ(s.right, 10);
        EXPECT_EQ(s.value, 3);
        EXPECT_EQ(s.grain, 1);
        EXPECT_DOUBLE_EQ(s.area, 40.0);
    }
    EXPECT_FALSE(nested);

    // Trimmed from the beginning: every trim comes off the size.
    pieces.clear();
    sheets.clear();
    // With trim_everything_from_beginning both trims come off the size: 2800 - 20 = 2780, and
    // bottom and right read 0. Engine number 1 is expected to run the nested search.
    c.parameters->trim_everything_from_beginning = 1;
    c.parameters->which_optimization_engine = 1;
    c.run_optimization(PlansKeyForTests::key(), {});
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].width, 2780);
    EXPECT_EQ(sheets[0].height, 2050);
    EXPECT_EQ(sheets[0].bottom, 0);
    EXPECT_EQ(sheets[0].right, 0);
    EXPECT_TRUE(nested);
}

TEST_F(SheetFeeding, GrainRowsGoInWithTheirGrainAndSizesAreScaled)
{
    // Sizes reach the engine scaled by ten, so 600.5 becomes 6005. Rotation 255 passes through
    // unchanged, and each row keeps its own grain.
    part_as_number_2d a = makePart({"600.5", "500", 1, "glass"});
    a.allow_rotation = 255;
    a.grain = 2;
    part_as_number_2d b = a;
    b.grain = 0;
    part_as_number_2d grinding = a;
    // With add_grinding_thickness_to_part_size set, left and right add 1 each to the length: 602.5
    // becomes 6025. Only top adds to the height: 500.5 becomes 5005.
    grinding.grinding.left_thick = grinding.grinding.right_thick = F("1");
    grinding.grinding.top_thick = F("0.5");
    setParts(c, {a, b, grinding});
    setStock(c, {makeStock({"2000", "1000", 1, "glass"})});
    c.parameters->add_grinding_thickness_to_part_size = 1;
    c.parameters->cutter_thickness_2d = F("3.2");

    c.run_optimization(PlansKeyForTests::key(), {});

    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].width, 6005);
    EXPECT_EQ(pieces[0].height, 5000);
    EXPECT_EQ(pieces[0].rotation, 255);
    EXPECT_EQ(pieces[0].grain, 2);
    EXPECT_EQ(pieces[1].grain, 0);
    EXPECT_EQ(pieces[2].width, 6025);
    EXPECT_EQ(pieces[2].height, 5005);
    EXPECT_EQ(sheets[0].width, 20000);
    EXPECT_EQ(c.cut2d->bladeWidth(), 32);
}

TEST_F(SheetFeeding, AGroupWhoseRowsAllHaveQuantityZeroStartsNoEngine)
{
    // Every row of the group has quantity 0, so no engine is started and the outcome stays 0.
    setParts(c, {makePart({"600", "500", 0, "glass"})});
    setStock(c, {makeStock({"2000", "1000", 1, "glass"})});
    bool started = false;
    engine->duringSearch = [&](TCut2D&) { started = true; };
    const TError_ce outcome = c.run_optimization(PlansKeyForTests::key(), {});
    EXPECT_FALSE(started);
    EXPECT_EQ(outcome.code, 0);
}

TEST_F(SheetFeeding, AnEngineNumberOutsideTheThreeStartsNothingAndReportsUnplacedPieces)
{
    setParts(c, {makePart({"600", "500", 1, "glass"})});
    setStock(c, {makeStock({"2000", "1000", 1, "glass"})});
    // Engine number 7 starts no search; the single piece is reported as unplaced with code 2.
    c.parameters->which_optimization_engine = 7;
    bool started = false;
    engine->duringSearch = [&](TCut2D&) { started = true; };
    EXPECT_EQ(c.run_optimization(PlansKeyForTests::key(), {}).code, 2);
    EXPECT_FALSE(started);
}

TEST(BarFeeding, ExpandsRowsAndGivesTheEngineItsSettings)
{
    _cutting_software_2d c;
    plainSettings(*c.parameters);
    // The bar engine uses the same scale of ten: 3.2 becomes 32, 500 becomes 5000, 100 becomes
    // 1000, and the width 40 becomes 400.
    c.parameters->cutter_thickness_1d = F("3.2");
    c.parameters->waste_greater_equal_to_1d = F("500");
    c.parameters->waste_less_equal_to_1d = F("100");
    c.parameters->max_pieces_per_bar = 4;
    c.parameters->add_grinding_thickness_to_part_size = 1;
    part_as_number_2d piece = makePart({"1000", "40", 3, "pipe", "p", 7});
    piece.kind = 1;
    piece.a1 = 45.0;
    piece.grinding.left_thick = F("1");
    piece.grinding.right_thick = F("2");
    // Quantity 3 gives three demand entries of 1000 + 1 + 2 = 1003, that is 10030. Top grinding is
    // not added to a bar piece.
    piece.grinding.top_thick = F("50"); // not along a bar
    setParts(c, {piece});
    stock_as_number_2d bar = makeStock({"6000", "40", 2, "pipe", "", 12.5});
    bar.kind = 1;
    bar.trim.left_thick = F("5");
    bar.trim.right_thick = F("10");
    // Each of the two bar entries is 6000 - 5 - 10 = 5985, that is 59850. Top trim is ignored, and
    // priority 2 comes back as the group.
    bar.trim.top_thick = F("99");
    bar.priority = 2;
    setStock(c, {bar});

    c.run_optimization(PlansKeyForTests::key(), {});

    // The engine keeps its tables after a run.
    const TCut1D& e = *c.cut1d;
    EXPECT_EQ(e.bladeWidth(), 32);
    EXPECT_EQ(e.minReusedWaste(), 5000);
    EXPECT_EQ(e.maxGarbageWaste(), 1000);
    EXPECT_EQ(e.maxPiecesPerBar(), 4);
    EXPECT_EQ(e.width(), 400);
    ASSERT_EQ(e.GetNumberOfDemandPieces(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        int32_t length = 0;
        double a1 = 0, a2 = 0;
        // Only a1 was set on the row; a2 reads back as 90.
        e.GetDemandPiece(i, &length, &a1, &a2, nullptr);
        EXPECT_EQ(length, 10030);
        EXPECT_DOUBLE_EQ(a1, 45.0);
        EXPECT_DOUBLE_EQ(a2, 90.0);
    }
    ASSERT_EQ(e.GetNumberOfRepositoryPieces(), 2);
    int32_t length = 0, group = -1;
    double price = 0;
    e.GetRepositoryPiece(1, &length, &price, &group, nullptr);
    EXPECT_EQ(length, 59850);
    EXPECT_DOUBLE_EQ(price, 12.5);
    EXPECT_EQ(group, 2);

    // The pieces come back with their row's index and grid row, and without
    // the grinding added for the engine.
    const auto layouts = bars(c);
    // Three pieces of 1003 fit in 5985, so one bar is cut once. Its pieces report the row length
    // 1000 and source row 7, the sixth makePart field.
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0]->quantity, 1);
    ASSERT_EQ(layouts[0]->num_pieces, 3);
    for (int32_t j = 0; j < 3; ++j) {
        EXPECT_EQ(layouts[0]->pieces[j].array_index, 0);
        EXPECT_EQ(layouts[0]->pieces[j].source_row, 7);
        EXPECT_DOUBLE_EQ(V(layouts[0]->pieces[j].length), 1000.0);
    }
}
