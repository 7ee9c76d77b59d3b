// The stock-size search on real engines: the best size of a known demand,
// the rows a range gives, the range refusals, pieces that cannot reach an
// engine, Stop, and the sizes shown for fractional input.

#include "control/stock_size_finder.h"
#include "control_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using controltest::F;
using controltest::makePart;

// Every search here runs at optimization level 1, with all other settings left at their defaults.
StockSizeSettings quickSettings()
{
    StockSizeSettings s;
    s.optimization_level = 1;
    return s;
}

// The length bounds and step come first. The width defaults (0, 0, 1) are what the bar tests leave
// in place.
StockSizeRange range(const char* minL, const char* maxL, const char* stepL, const char* minW = "0",
                     const char* maxW = "0", const char* stepW = "1")
{
    return {F(minL), F(maxL), F(stepL), F(minW), F(maxW), F(stepW)};
}

// Converts each row's fractional length to double so a whole vector can be compared.
std::vector<double> lengthsOf(const std::vector<StockSizeResult>& rows)
{
    std::vector<double> lengths;
    for (const StockSizeResult& r : rows) lengths.push_back(FractionToDouble(r.length));
    return lengths;
}

TEST(StockSizeFinder, BarsThatFillTwoThousandExactlyRankThatLengthFirst)
{
    // 1200 + 800 fills a 2000 bar twice; 1500 needs four bars, 2500 and
    // 3000 two bars with waste.
    std::vector<part_as_number_2d> pieces = {makePart({"1200", "0", 2, "Alu", "", 2}),
                                             makePart({"800", "0", 2, "Alu", "", 3})};
    StockSizeFinder finder;
    int added = 0;
    StockSizeFinder::Callbacks callbacks;
    callbacks.resultAdded = [&](const StockSizeResult&) { ++added; };
    // The arguments after the settings are the scale (1.0 for whole numbers) and a flag, 1 here. A
    // later test shows 0 returns fractions and 1 decimals.
    ASSERT_EQ(finder.SearchBars(pieces, range("1500", "3000", "500"), quickSettings(), 1.0, 1, callbacks),
              SearchOutcome::Completed);

    const auto& rows = finder.results();
    // Lengths 1500 to 3000 in steps of 500, maximum included: four rows and four callbacks.
    EXPECT_EQ(lengthsOf(rows), (std::vector<double>{1500, 2000, 2500, 3000}));
    EXPECT_EQ(added, 4);
    for (const StockSizeResult& r : rows) {
        EXPECT_DOUBLE_EQ(FractionToDouble(r.width), 0.0);
        // Utilization stays 100 even for 2500 with 1000 of waste, so the waste share is carried by
        // waste_percent: 1000 of 2 × 2500 = 20%.
        EXPECT_DOUBLE_EQ(r.utilization, 100.0);
    }
    // 2000 takes two bars, each 1200 + 800, with no waste.
    EXPECT_EQ(rows[1].count, 2);
    EXPECT_DOUBLE_EQ(rows[1].waste, 0.0);
    EXPECT_DOUBLE_EQ(rows[2].waste, 1000.0);
    EXPECT_DOUBLE_EQ(rows[2].waste_percent, 20.0);

    // Returns indices into rows, best first. The wasteless 2000 ranks ahead of the shorter 1500.
    const std::vector<size_t> best = RankStockSizes(rows);
    ASSERT_EQ(best.size(), 4u);
    EXPECT_DOUBLE_EQ(FractionToDouble(rows[best[0]].length), 2000.0);
}

TEST(StockSizeFinder, SheetsRunEverySizeOfTheRangeWithTheMaximumIncluded)
{
    // Four 1000 x 500 pieces cover a 2000 x 1000 sheet exactly.
    std::vector<part_as_number_2d> pieces = {makePart({"1000", "500", 4, "Oak", "", 2})};
    StockSizeFinder finder;
    // Width fixed at 1000. Lengths 2000, 2050 and 2100 are all run, the 2100 maximum being a whole
    // step from 2000.
    ASSERT_EQ(finder.SearchSheets(pieces, range("2000", "2100", "50", "1000", "1000", "1"), quickSettings(), 1.0,
                                  1, {}),
              SearchOutcome::Completed);
    const auto& rows = finder.results();
    EXPECT_EQ(lengthsOf(rows), (std::vector<double>{2000, 2050, 2100}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(FractionToDouble(rows[0].width), 1000.0);
    // Four 1000 × 500 pieces exactly fill one 2000 × 1000 sheet.
    EXPECT_EQ(rows[0].count, 1);
    EXPECT_DOUBLE_EQ(rows[0].utilization, 100.0);
    EXPECT_DOUBLE_EQ(rows[0].waste_percent, 0.0);
    EXPECT_GT(rows[2].waste, 0.0);
    EXPECT_EQ(RankStockSizes(rows)[0], 0u);
}

TEST(StockSizeFinder, EdgeBandsAreTakenOffOnlyWhenAsked)
{
    // A 600 x 400 piece with 2-unit bands all round is run as 596 x 396: it
    // fits a 598 x 398 sheet only then.
    part_as_number_2d piece = makePart({"600", "400", 1, "Oak", "", 2});
    for (fractional_double* side : {&piece.edge_band.top_thick, &piece.edge_band.left_thick,
                                    &piece.edge_band.bottom_thick, &piece.edge_band.right_thick})
        *side = F("2");
    StockSizeSettings s = quickSettings();
    StockSizeFinder finder;
    for (uint8_t subtract : {0, 1}) {
        s.subtract_bands = subtract;
        ASSERT_EQ(finder.SearchSheets({piece}, range("598", "598", "1", "398", "398", "1"), s, 1.0, 1, {}),
                  SearchOutcome::Completed);
        ASSERT_EQ(finder.results().size(), 1u);
        const StockSizeResult& r = finder.results()[0];
        // Unsubtracted, 600 × 400 cannot fit 598 × 398, so nothing is placed and the count is 0.
        EXPECT_DOUBLE_EQ(r.utilization, subtract ? 100.0 : 0.0) << int(subtract);
        EXPECT_EQ(r.count, subtract ? 1 : 0);
        // Nothing used: no share of waste rather than a division by zero.
        if (!subtract) {
            EXPECT_DOUBLE_EQ(r.waste_percent, 0.0);
        }
    }
}

// dimension names the range at fault: 0 for length, 1 for width.
struct RangeCase {
    const char* name;
    StockSizeRange range;
    bool sheets;
    RangeFault fault;
    int dimension;
};

class RangeRefusal : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeRefusal, IsRefusedBeforeAnyEngineRuns)
{
    const RangeCase& c = GetParam();
    // The static check is run alone first. The search with the same range must then fail the same
    // way, with no results and no callback.
    const RangeCheck check = StockSizeFinder::CheckRange(c.range, 1.0, c.sheets);
    EXPECT_EQ(check.fault, c.fault);
    EXPECT_EQ(check.dimension, c.dimension);

    // Bars get width 0, sheets a 100 × 100 piece, so only the range can cause the refusal.
    std::vector<part_as_number_2d> pieces = {makePart({"100", c.sheets ? "100" : "0", 1, "M", "", 2})};
    StockSizeFinder finder;
    int added = 0;
    StockSizeFinder::Callbacks callbacks;
    callbacks.resultAdded = [&](const StockSizeResult&) { ++added; };
    const SearchOutcome outcome = c.sheets ? finder.SearchSheets(pieces, c.range, quickSettings(), 1.0, 1, callbacks)
                                           : finder.SearchBars(pieces, c.range, quickSettings(), 1.0, 1, callbacks);
    EXPECT_EQ(outcome, SearchOutcome::RangeRefused);
    EXPECT_EQ(finder.rangeCheck().fault, c.fault);
    EXPECT_TRUE(finder.results().empty());
    EXPECT_EQ(added, 0);
}

// 1 to 200000 in steps of 1 gives 200000 bar lengths. 1000 × 1000 gives a million sheet sizes,
// reported against the width. Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(
    StockSizeFinder, RangeRefusal,
    ::testing::Values(
        RangeCase{"LengthStepZero", range("1000", "2000", "0"), false, RangeFault::StepNotPositive, 0},
        RangeCase{"LengthStepNegative", range("1000", "2000", "-5"), false, RangeFault::StepNotPositive, 0},
        RangeCase{"LengthMaximumBelowMinimum", range("2000", "1000", "10"), false, RangeFault::MaximumBelowMinimum, 0},
        RangeCase{"LengthMinimumZero", range("0", "1000", "10"), false, RangeFault::NotPositive, 0},
        RangeCase{"TooManyBarLengths", range("1", "200000", "1"), false, RangeFault::TooManyCandidates, 0},
        RangeCase{"WidthStepZero", range("1000", "2000", "10", "500", "600", "0"), true, RangeFault::StepNotPositive, 1},
        RangeCase{"WidthMaximumBelowMinimum", range("1000", "1000", "1", "600", "500", "1"), true,
                  RangeFault::MaximumBelowMinimum, 1},
        RangeCase{"WidthMinimumZero", range("1000", "1000", "1", "0", "500", "1"), true, RangeFault::NotPositive, 1},
        RangeCase{"TooManySheetSizes", range("1", "1000", "1", "1", "1000", "1"), true, RangeFault::TooManyCandidates,
                  1}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(StockSizeFinder, BarsIgnoreTheWidthRangeAndTheBoundIsInclusive)
{
    // A width step of 0 is not refused for bars. 1 to 100000 in steps of 1 reaches kMaxCandidates
    // exactly and still passes.
    RangeCheck check = StockSizeFinder::CheckRange(range("1", "100000", "1", "0", "0", "0"), 1.0, false);
    EXPECT_EQ(check.fault, RangeFault::None);
    EXPECT_EQ(check.candidates, StockSizeFinder::kMaxCandidates);
}

TEST(StockSizeFinder, PiecesThatCannotReachAnEngineAreRefused)
{
    StockSizeFinder finder;
    // Bands thicker than the piece leave it no width.
    part_as_number_2d banded = makePart({"600", "3", 1, "Oak", "", 5});
    banded.edge_band.top_thick = F("2");
    banded.edge_band.bottom_thick = F("2");
    StockSizeSettings s = quickSettings();
    s.subtract_bands = 1;
    EXPECT_EQ(finder.SearchSheets({makePart({"100", "100", 1, "Oak", "", 2}), banded},
                                  range("1000", "1000", "1", "1000", "1000", "1"), s, 1.0, 1, {}),
              SearchOutcome::PieceNotPositive);
    // faultRow is the source row given in the piece's sixth field, 5, not its position in the
    // list.
    EXPECT_EQ(finder.faultRow(), 5);
    EXPECT_TRUE(finder.results().empty());

    // A bar piece with neither a length nor a width.
    EXPECT_EQ(finder.SearchBars({makePart({"0", "0", 2, "Alu", "", 7})}, range("1000", "1000", "1"), s, 1.0, 1, {}),
              SearchOutcome::PieceNotPositive);
    EXPECT_EQ(finder.faultRow(), 7);

    // No piece to cut, and more pieces than an engine is given.
    EXPECT_EQ(finder.SearchBars({makePart({"100", "0", 0, "Alu"}), makePart({"100", "0", -3, "Alu"})},
                                range("1000", "1000", "1"), s, 1.0, 1, {}),
              SearchOutcome::NoPieces);
    // The two quantities together come to 4000000000 pieces.
    EXPECT_EQ(finder.SearchSheets({makePart({"100", "100", 2000000000, "Oak"}), makePart({"1", "1", 2000000000, "Oak"})},
                                  range("1000", "1000", "1", "1000", "1000", "1"), s, 1.0, 1, {}),
              SearchOutcome::TooManyPieces);
    EXPECT_TRUE(finder.results().empty());
}

TEST(StockSizeFinder, StopEndsTheSearchAfterTheSizeBeingRun)
{
    std::vector<part_as_number_2d> sheetPieces = {makePart({"1000", "500", 2, "Oak", "", 2})};
    std::vector<part_as_number_2d> barPieces = {makePart({"1200", "0", 2, "Alu", "", 2})};
    StockSizeFinder finder;
    StockSizeFinder::Callbacks callbacks;
    // Stopping from the first callback lets that size finish, then ends the search with one row.
    callbacks.resultAdded = [&](const StockSizeResult&) { finder.stop(); };

    EXPECT_EQ(finder.SearchSheets(sheetPieces, range("2000", "3000", "100", "1000", "1000", "1"), quickSettings(), 1.0,
                                  1, callbacks),
              SearchOutcome::Stopped);
    EXPECT_EQ(finder.results().size(), 1u);

    EXPECT_EQ(finder.SearchBars(barPieces, range("2000", "3000", "100"), quickSettings(), 1.0, 1, callbacks),
              SearchOutcome::Stopped);
    // The second search on the same finder replaces the rows rather than adding to them.
    EXPECT_EQ(finder.results().size(), 1u);

    // A later search starts with the flag down.
    EXPECT_EQ(finder.SearchBars(barPieces, range("2400", "2500", "100"), quickSettings(), 1.0, 1, {}),
              SearchOutcome::Completed);
    EXPECT_EQ(finder.results().size(), 2u);
}

TEST(StockSizeFinder, SizesComeBackAsFractionsOnlyForFractionalInput)
{
    std::vector<part_as_number_2d> pieces = {makePart({"1220 1/4", "0", 2, "Alu", "", 2})};
    const StockSizeRange r = range("2440 1/2", "2440 1/2", "1");
    double scale = 0;
    int32_t decimals = 0;
    fractional_double offending;
    parts_array_2d demand;
    demand.resize(1);
    demand.items[0] = pieces[0];
    // 1220 1/4 and 2440 1/2 need two decimals, so scale 100. The range values count along with the
    // demand.
    ASSERT_TRUE(StockSizeFinder::FindIntegerScale(demand, parameters_as_number_2d(), r, 1, &scale, &decimals,
                                                  &offending));
    EXPECT_DOUBLE_EQ(scale, 100.0);

    StockSizeFinder finder;
    // Flag 0 returns 2440 1/2 as a mixed number; flag 1 below returns 2440.5.
    ASSERT_EQ(finder.SearchBars(pieces, r, quickSettings(), scale, 0, {}), SearchOutcome::Completed);
    ASSERT_EQ(finder.results().size(), 1u);
    const fractional_double& asFraction = finder.results()[0].length;
    EXPECT_DOUBLE_EQ(asFraction.whole, 2440.0);
    EXPECT_EQ(asFraction.numerator, 1);
    EXPECT_EQ(asFraction.denominator, 2);

    ASSERT_EQ(finder.SearchBars(pieces, r, quickSettings(), scale, 1, {}), SearchOutcome::Completed);
    EXPECT_DOUBLE_EQ(finder.results()[0].length.whole, 2440.5);
    EXPECT_EQ(finder.results()[0].length.numerator, 0);
}

TEST(StockSizeFinder, AValueWithoutAPowerOfTenFailsTheScaleSearch)
{
    parts_array_2d demand;
    double scale = 0;
    int32_t decimals = 0;
    fractional_double offending;
    const StockSizeRange r = range("1000", "2000", "1/3");
    // The demand is empty, so the range's 1/3 step alone fails the search and is reported as the
    // offending value.
    EXPECT_FALSE(StockSizeFinder::FindIntegerScale(demand, parameters_as_number_2d(), r, 1, &scale, &decimals,
                                                   &offending));
    EXPECT_NEAR(FractionToDouble(offending), 1.0 / 3.0, 1e-9);
}

} // namespace
