// The layout checker itself: sound hand-made results pass, and every seeded
// fault is named.

#include "layout_checker.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace {

// Lays the given parts unturned, in order; the other reported fields are left for
// CompleteLinearResult to fill in before checking.
LinearBar bar(int32_t stock, double waste, std::vector<int32_t> parts)
{
    LinearBar b;
    b.stock = stock;
    b.waste = waste;
    for (int32_t p : parts) {
        LinearBarPiece laid;
        laid.part = p;
        b.pieces.push_back(laid);
    }
    return b;
}

// The three turn flags are about Ox, Oy and Oz, and the checker accepts only 0 or 1 for each.
LinearBarPiece laid(int32_t part, int ox, int oy, int oz)
{
    LinearBarPiece p;
    p.part = part;
    p.turnOx = ox;
    p.turnOy = oy;
    p.turnOz = oz;
    return p;
}

std::string joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& line : v)
        s += line + "\n";
    return s;
}

// Pieces 50, 50, 40, 40, 30 x 4 (records 0-1, 2-3, 4-7) on five bars of 100,
// no kerf: three full bars.
struct SquareCase {
    LinearInput input;
    LinearResult result;

    SquareCase()
    {
        // Each record reads length, first end, second end, quantity, and the quantities expand
        // into the eight numbered pieces.
        input.pieces = {{50, 90, 90, 2}, {40, 90, 90, 2}, {30, 90, 90, 4}};
        input.stock = {{100, 5}};
        // Bar 0 holds 50 + 50 and bars 1 and 2 hold 40 + 30 + 30, so each bar is exactly 100 and
        // every waste is 0.
        result.bars = {bar(0, 0, {0, 1}), bar(1, 0, {2, 4, 5}), bar(2, 0, {3, 6, 7})};
        CompleteLinearResult(input, result);
    }
};

TEST(LayoutChecker, SoundSquareResultPasses)
{
    SquareCase c;
    EXPECT_TRUE(CheckLinearLayout(c.input, c.result).empty()) << joined(CheckLinearLayout(c.input, c.result));
    // 300 of pieces on bars of 100 gives a bound of 3, the number of bars used, so this layout is
    // optimal.
    EXPECT_EQ(LinearLowerBound(c.input, 100), 3);
    const LinearSummary s = SummarizeLinearResult(c.input, c.result);
    EXPECT_EQ(s.bars, 3);
    EXPECT_EQ(s.piecesCut, 8);
    EXPECT_EQ(s.piecesUncut, 0);
    // Three bars of 100 give a bar length of 300, and the pieces cut also total 300, hence no
    // waste percent.
    EXPECT_EQ(s.barLength, 300);
    EXPECT_EQ(s.cutLength, 300);
    EXPECT_DOUBLE_EQ(s.wastePercent, 0.0);
}

struct Fault {
    const char* name;
    std::function<void(LinearInput&, LinearResult&)> seed;
    const char* expected; // a part of the violation that must be reported
    // Only the scrap and remnant case sets this; every other fault is checked without the leftover
    // rule.
    bool leftoverLimits = false;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Fault& f, std::ostream* os)
{
    *os << f.name;
}

class SeededFault : public ::testing::TestWithParam<Fault> {};

TEST_P(SeededFault, IsReported)
{
    SquareCase c;
    // Each fault mutates a fresh sound case, so the cases cannot affect one another.
    GetParam().seed(c.input, c.result);
    LinearCheckOptions options;
    options.leftoverLimits = GetParam().leftoverLimits;
    const std::vector<std::string> v = CheckLinearLayout(c.input, c.result, options);
    const std::string all = joined(v);
    // Only a substring is required, because one seeded fault may trigger further violations.
    EXPECT_NE(all.find(GetParam().expected), std::string::npos) << "violations:\n" << all;
}

// Each case seeds one fault into the sound result above; the violation named
// must be among those reported (a fault may well cause others).
const Fault kFaults[] = {
    {"overlap", [](LinearInput& in, LinearResult& r) {
         // Piece 4 (30) joins bar 0, where 50 + 50 + 30 = 130 exceeds 100; removing it from bar 1
         // and setting that bar's waste to 30 leaves the overflow as the fault looked for.
         r.bars[0].pieces.push_back(laid(4, 0, 0, 0));
         r.bars[1].pieces.erase(r.bars[1].pieces.begin() + 1);
         r.bars[1].waste = 30;
         CompleteLinearResult(in, r);
     }, "more than the bar's 100"},
    {"kerf makes it too long", [](LinearInput& in, LinearResult&) { in.kerf = 1; }, "pieces and saw cuts take 101"},
    {"double cut", [](LinearInput&, LinearResult& r) { r.bars[2].pieces[2].part = 5; }, "piece 5 (length 30) is cut twice: bar 1 position 2 and bar 2 position 2"},
    {"wrong waste", [](LinearInput&, LinearResult& r) { r.bars[1].waste = 1; r.totalWaste = 1; }, "bar 1 (stock 1, length 100): reports waste 1.000000, its layout leaves 0.000000"},
    {"over the piece limit", [](LinearInput& in, LinearResult&) { in.maxPiecesPerBar = 2; }, "holds 3 pieces, more than the limit of 2 per bar"},
    {"one stock bar twice", [](LinearInput&, LinearResult& r) { r.bars[2].stock = 1; }, "cut from the same stock bar as bar 1"},
    {"stock outside the table", [](LinearInput&, LinearResult& r) { r.bars[2].stock = 5; }, "stock index outside the stock table of 5 bars"},
    {"part outside the demand", [](LinearInput&, LinearResult& r) { r.bars[0].pieces[1].part = 8; }, "part index 8 outside the demand of 8 pieces"},
    {"total waste", [](LinearInput&, LinearResult& r) { r.totalWaste = 7; }, "the total waste is 7.000000, the bars' wastes add up to 0.000000"},
    {"cut-piece count", [](LinearInput&, LinearResult& r) { r.cutPieces = 7; }, "the cut-piece count is 7, the bars hold 8"},
    {"placement on the wrong bar", [](LinearInput&, LinearResult& r) { r.placements[4].bar = 2; }, "piece 4 (length 30) lies on bar 1 (stock 1), but its placement reports bar 2"},
    {"placement of an uncut piece", [](LinearInput&, LinearResult& r) {
         // Piece 7 is dropped and the counts and totals are patched by hand, but
         // CompleteLinearResult is not called, so the placements still put piece 7 on bar 2.
         r.bars[2].pieces.pop_back();
         r.bars[2].pieceCount = 2;
         r.bars[2].waste = 30;
         r.totalWaste = 30;
         r.cutPieces = 7;
     }, "piece 7 (length 30) is on no bar, but its placement reports bar 2"},
    {"uncut while a bar stays unused", [](LinearInput& in, LinearResult& r) {
         // Here CompleteLinearResult refreshes the derived fields, so the fault left is piece 7
         // uncut while stock bars 3 and 4 stay unused.
         r.bars[2].pieces.pop_back();
         r.bars[2].waste = 30;
         CompleteLinearResult(in, r);
     }, "piece 7 (length 30) is not cut although stock bar 3 (length 100) stays unused"},
    {"piece data", [](LinearInput&, LinearResult& r) { r.bars[0].pieces[0].partData = 42; }, "reports data 42, it was handed 1000000"},
    {"stock data", [](LinearInput&, LinearResult& r) { r.bars[0].stockData = 42; }, "reports stock data 42, the bar was handed 500000000"},
    {"piece and bar disagree on the stock", [](LinearInput&, LinearResult& r) { r.bars[1].pieces[0].stock = 0; }, "the piece reports stock 0, the bar stock 1"},
    {"bar getters disagree", [](LinearInput&, LinearResult& r) { r.bars[1].stockReports = {1, 3}; }, "bar 1 (stock 1, length 100): another bar getter reports stock 3"},
    {"reported piece count", [](LinearInput&, LinearResult& r) { r.bars[1].pieceCount = 2; }, "reports 2 pieces but lists 3"},
    {"empty bar", [](LinearInput&, LinearResult& r) {
         // The new bar has stock 3, no pieces and waste 100, and the total waste is raised to
         // match, so the empty bar stands out.
         r.bars.push_back(bar(3, 100, {}));
         r.totalWaste = 100;
     }, "bar 3 (stock 3, length 100): holds no piece"},
    {"turn flag not a flag", [](LinearInput&, LinearResult& r) { r.bars[0].pieces[0].turnOz = 2; }, "turn flags 0/0/2 are not 0 or 1"},
    {"piece longer than every bar is cut", [](LinearInput& in, LinearResult& r) {
         // A 150 piece becomes record 8 against bars of 100 and is cut alone on a new bar; cutting
         // it is the fault.
         in.pieces.push_back({150});
         r.bars.push_back(bar(3, 0, {8}));
         CompleteLinearResult(in, r);
     }, "piece 8 (length 150) is longer than every stock bar (longest 100) but is cut on bar 3"},
    {"piece without length is cut", [](LinearInput& in, LinearResult& r) {
         // A zero-length record 8 is laid on bar 0: it adds no length, yet cutting it is still
         // reported.
         in.pieces.push_back({0});
         r.bars[0].pieces.push_back(laid(8, 0, 0, 0));
         CompleteLinearResult(in, r);
     }, "piece 8 (length 0) has no length and must stay uncut"},
    {"more bars than the stock kind has", [](LinearInput& in, LinearResult& r) {
         // Stock indices 0 and 1 belong to kind 0, so moving bar 2 to index 1 makes three bars
         // draw on a kind that has two.
         in.stock = {{100, 2}, {100, 3}};
         r.bars[2].stock = 1;
     }, "stock kind 0 (length 100) has 2 bars, 3 are cut from it"},
    {"leftover between scrap and remnant", [](LinearInput& in, LinearResult& r) {
         // Bars of 120 carrying 100 leave 20, above the scrap limit of 10 and below the remnant
         // limit of 50, so each bar falls between the limits.
         in.stock = {{120, 5}};
         in.maxGarbageWaste = 10;
         in.minReusedWaste = 50;
         for (LinearBar& b : r.bars)
             b.waste = 20;
         CompleteLinearResult(in, r);
     }, "leftover 20.000000 lies between the scrap limit 10 and the remnant limit 50", true},
    {"demand table changed", [](LinearInput&, LinearResult& r) { r.demand[3].length = 41; }, "demand record 3 reads length 41"},
    {"stock table changed", [](LinearInput&, LinearResult& r) { r.stock[4].group = 1; }, "stock record 4 reads length 100, price 1.000000, group 1"},
    {"demand table lost a record", [](LinearInput&, LinearResult& r) { r.demand.pop_back(); }, "the engine holds 7 demand records, the input gives 8"},
    {"placements missing", [](LinearInput&, LinearResult& r) { r.placements.clear(); }, "placements are reported for 0 pieces, the demand has 8"},
};

INSTANTIATE_TEST_SUITE_P(LayoutChecker, SeededFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             // Test names may hold only letters, digits and underscores, so spaces
                             // and hyphens in the fault names become underscores.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(LayoutChecker, KerfPerPieceAndTheClosingCutMayRunOffTheBar)
{
    // 3 x 1995 with kerf 5 fill 6000 exactly; 3 x 1997 need 6001.
    LinearInput in;
    in.kerf = 5;
    in.pieces = {{1995, 90, 90, 3}};
    in.stock = {{6000, 2}};
    LinearResult r;
    r.bars = {bar(0, 0, {0, 1, 2})};
    CompleteLinearResult(in, r);
    EXPECT_TRUE(CheckLinearLayout(in, r).empty()) << joined(CheckLinearLayout(in, r));
    // 3 x 1995 plus the two cuts between them is 5995, the closing cut ends exactly at 6000, and
    // one bar is enough.
    EXPECT_EQ(LinearLowerBound(in, 6000), 1);

    // With 1997 the pieces and inner cuts alone take 5991 + 10 = 6001 > 6000, so the same bar
    // fails and the bound rises to 2.
    in.pieces = {{1997, 90, 90, 3}};
    const std::string all = joined(CheckLinearLayout(in, r));
    EXPECT_NE(all.find("pieces and saw cuts take 6001.000000, more than the bar's 6000"), std::string::npos) << all;
    EXPECT_EQ(LinearLowerBound(in, 6000), 2);

    // Two on a bar leave 6000 - 2 x 1997 - 2 x 5 behind the closing cut.
    r.bars = {bar(0, 1996, {0, 1}), bar(1, 3998, {2})};
    // Bar 0: 6000 - 3994 - 10 = 1996; bar 1: 6000 - 1997 - 5 = 3998.
    CompleteLinearResult(in, r);
    EXPECT_TRUE(CheckLinearLayout(in, r).empty()) << joined(CheckLinearLayout(in, r));

    // A last piece that leaves less than one saw cut leaves no waste.
    in.pieces = {{5998}};
    // 5998 plus a cut would need 6003, but the 2 left over is less than the kerf of 5, so the cut
    // runs off and the waste is 0.
    r.bars = {bar(0, 0, {0})};
    CompleteLinearResult(in, r);
    EXPECT_TRUE(CheckLinearLayout(in, r).empty()) << joined(CheckLinearLayout(in, r));
}

// The worked layouts of slanted ends on a bar of 1000, kerf 4, profile 50.
struct AngledCase {
    const char* name;
    std::vector<LinearPiece> pieces;
    std::vector<LinearBarPiece> laid;
    // The length the laid pieces take along the bar, including the cuts between them but not the
    // closing cut.
    double used;
};

void PrintTo(const AngledCase& c, std::ostream* os)
{
    *os << c.name;
}

class AngledLayout : public ::testing::TestWithParam<AngledCase> {};

TEST_P(AngledLayout, RecomputesTheBarAndPassesIt)
{
    LinearInput in;
    in.kerf = 4;
    in.profileWidth = 50;
    in.pieces = GetParam().pieces;
    in.stock = {{1000, 1}};
    const LinearBarGeometry g = MeasureLinearBar(in, 1000, GetParam().laid);
    EXPECT_NEAR(g.used, GetParam().used, 0.001);
    // The leftover is what follows the used length and one closing cut of 4.
    EXPECT_NEAR(g.leftover, 1000 - GetParam().used - 4, 0.001);

    LinearResult r;
    LinearBar b;
    b.stock = 0;
    // The waste comes from the measurement, so the check passes only if the checker and
    // MeasureLinearBar agree on the geometry.
    b.waste = g.leftover;
    b.pieces = GetParam().laid;
    r.bars = {b};
    CompleteLinearResult(in, r);
    EXPECT_TRUE(CheckLinearLayout(in, r).empty()) << joined(CheckLinearLayout(in, r));
}

// Square: 300 + 4 + 200 = 504; turning the second piece changes nothing when both ends are square.
INSTANTIATE_TEST_SUITE_P(
    LayoutChecker, AngledLayout,
    ::testing::Values(AngledCase{"SharedMitre", {{300, 45, 135, 2}}, {laid(0, 0, 0, 0), laid(1, 0, 0, 0)}, 555.657},
                      AngledCase{"Square", {{300}, {200}}, {laid(0, 0, 0, 0), laid(1, 1, 0, 0)}, 504.0},
                      AngledCase{"SecondEndLeads",
                                 {{300, 60, 90}, {300, 90, 60}},
                                 {laid(0, 0, 1, 0), laid(1, 0, 0, 1)},
                                 575.751},
                      AngledCase{"SteepTrailingCut",
                                 {{300, 30, 90}, {250, 90, 45}},
                                 {laid(0, 0, 1, 0), laid(1, 0, 0, 1)},
                                 508.0}),
    [](const ::testing::TestParamInfo<AngledCase>& info) { return std::string(info.param.name); });

TEST(LayoutChecker, AngledFaults)
{
    LinearInput in;
    in.kerf = 4;
    in.profileWidth = 50;
    in.pieces = {{300, 45, 135, 2}};
    in.stock = {{1000, 1}};
    LinearResult r;
    LinearBar b;
    b.stock = 0;
    // The waste is measured for the unturned order, while the layout turns the second piece about
    // Ox.
    b.waste = MeasureLinearBar(in, 1000, {laid(0, 0, 0, 0), laid(1, 0, 0, 0)}).leftover;
    b.pieces = {laid(0, 0, 0, 0), laid(1, 1, 0, 0)};
    r.bars = {b};
    CompleteLinearResult(in, r);
    // Turned about Ox the second piece leads with 135 behind a 135 end: the
    // two slants cross instead of sharing a cut.
    std::string all = joined(CheckLinearLayout(in, r));
    EXPECT_NE(all.find("meet with ends 135.000000 and 135.000000, which cannot share a cut"), std::string::npos) << all;

    // The square waste of these pieces (1000 - 600 - 8) is not what the
    // slanted layout leaves.
    r.bars[0].pieces[1].turnOx = 0;
    r.bars[0].waste = 392;
    r.totalWaste = 392;
    all = joined(CheckLinearLayout(in, r));
    EXPECT_NE(all.find("reports waste 392.000000, its layout leaves 440.343"), std::string::npos) << all;

    // A nearly flat trailing cut takes the whole bar along it.
    in.pieces = {{300, 0.001, 90}, {100}};
    in.profileWidth = 0;
    r.bars[0].pieces = {laid(0, 0, 1, 0), laid(1, 0, 0, 0)};
    // CompleteLinearResult refreshes the derived fields for the new demand, so the overflow is the
    // fault that is looked for.
    CompleteLinearResult(in, r);
    all = joined(CheckLinearLayout(in, r));
    EXPECT_NE(all.find("more than the bar's 1000"), std::string::npos) << all;
}

TEST(LayoutChecker, SlantedPiecesInSquareBlocks)
{
    // Ends of 10 degrees on a profile of 61 would nest 346 into each other,
    // more than the pieces are long: no nested layout exists. Cut in square
    // blocks each piece takes 183 + 2 / cos 80 (11.5, rounded up to 12) - 2.
    LinearInput in;
    in.kerf = 2;
    in.profileWidth = 61;
    in.pieces = {{183, 10, 170, 2}};
    in.stock = {{1070, 1}};
    LinearResult r;
    // Two blocks of 193 and two kerfs of 2 leave 1070 - 386 - 4 = 680.
    r.bars = {bar(0, 1070 - 2 * 193 - 2 * 2, {0, 1})};
    CompleteLinearResult(in, r);
    EXPECT_TRUE(CheckLinearLayout(in, r).empty()) << joined(CheckLinearLayout(in, r));

    // Declaring the nested measurement as the waste instead makes the checker report the
    // impossible nesting.
    r.bars[0].waste = r.totalWaste = MeasureLinearBar(in, 1070, r.bars[0].pieces).leftover;
    const std::string all = joined(CheckLinearLayout(in, r));
    EXPECT_NE(all.find("position 1 nests 345.9"), std::string::npos) << all;

    // Two such blocks need 388; the closing cut may run off a bar of 389, not
    // off one of 387.
    in.stock = {{389, 1}};
    // Two blocks and the cut between them take 193 + 2 + 193 = 388, so on 389 the closing cut runs
    // off and the waste is 0.
    r.bars[0].waste = r.totalWaste = 0;
    CompleteLinearResult(in, r);
    EXPECT_TRUE(CheckLinearLayout(in, r).empty()) << joined(CheckLinearLayout(in, r));
    in.stock = {{387, 1}};
    CompleteLinearResult(in, r);
    const std::string tooLong = joined(CheckLinearLayout(in, r));
    // On 387 the 388 no longer fits, and the fault is reported as a waste that disagrees with the
    // layout.
    EXPECT_NE(tooLong.find("reports waste 0.000000, its layout leaves"), std::string::npos) << tooLong;
}

TEST(LayoutChecker, AnglesOutOfRangeAreJudgedSquare)
{
    // The engine keeps 90/90 for a piece with an end of 0 or 180, so the
    // table echo and the geometry both expect square ends.
    LinearInput in;
    in.kerf = 4;
    in.pieces = {{300, 0, 45}, {300, 45, 180}};
    in.stock = {{1000, 1}};
    LinearResult r;
    r.bars = {bar(0, 1000 - 600 - 8, {0, 1})};
    CompleteLinearResult(in, r);
    // Ends of 0 and 180 are echoed as 90 in the demand table.
    EXPECT_DOUBLE_EQ(r.demand[0].angle1, 90.0);
    EXPECT_DOUBLE_EQ(r.demand[1].angle2, 90.0);
    EXPECT_TRUE(CheckLinearLayout(in, r).empty()) << joined(CheckLinearLayout(in, r));
    r.demand[0].angle2 = 45;
    // Changing one echoed angle yields exactly one violation.
    EXPECT_EQ(CheckLinearLayout(in, r).size(), 1u);
}

TEST(LayoutChecker, TrimsShortenTheBar)
{
    LinearInput in;
    in.pieces = {{500, 90, 90, 2}};
    // Length 1010 less the two trims of 5 leaves 1000, which holds 2 x 500 exactly; the last field
    // is trimEnd.
    in.stock = {{1010, 1, 1.0, 0, 5, 5}};
    LinearResult r;
    r.bars = {bar(0, 0, {0, 1})};
    CompleteLinearResult(in, r);
    EXPECT_TRUE(CheckLinearLayout(in, r).empty()) << joined(CheckLinearLayout(in, r));
    // A trim of 6 leaves 999, too short for 1000 of pieces.
    in.stock[0].trimEnd = 6;
    EXPECT_FALSE(CheckLinearLayout(in, r).empty());
}

TEST(LayoutChecker, UncutPiecesPassWhenTheRunMayEndEarly)
{
    SquareCase c;
    // Dropping bar 2 leaves pieces 3, 6 and 7 uncut, each reported while stock bars stay unused.
    c.result.bars.pop_back();
    CompleteLinearResult(c.input, c.result);
    EXPECT_EQ(CheckLinearLayout(c.input, c.result).size(), 3u); // the three pieces of the dropped bar
    LinearCheckOptions stopped;
    stopped.requireComplete = false;
    EXPECT_TRUE(CheckLinearLayout(c.input, c.result, stopped).empty());
    const LinearSummary s = SummarizeLinearResult(c.input, c.result);
    EXPECT_EQ(s.piecesUncut, 3);
    // The uncut pieces are listed as index:length.
    EXPECT_NE(FormatLinearResult(c.input, c.result).find("uncut [3:40, 6:30, 7:30]"), std::string::npos)
        << FormatLinearResult(c.input, c.result);
}

TEST(LayoutChecker, PieceLongerThanEveryBarMayStayUncut)
{
    LinearInput in;
    in.pieces = {{150}, {80}};
    in.stock = {{100, 2}};
    LinearResult r;
    // Piece 0 (150) fits no bar of 100, so leaving it uncut is sound; 80 on one bar without kerf
    // leaves 20.
    r.bars = {bar(0, 20, {1})};
    CompleteLinearResult(in, r);
    EXPECT_TRUE(CheckLinearLayout(in, r).empty()) << joined(CheckLinearLayout(in, r));
    // The bound counts only the 80 that can be placed: one bar.
    EXPECT_EQ(LinearLowerBound(in, 100), 1);
}

} // namespace
