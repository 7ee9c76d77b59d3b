// The integer scale of a group and the conversions back to the user's units.

#include "control/cutting_software_2d.h"
#include "control/unit_conversion.h"
#include "control/tests/control_fixture.h"

#include <gtest/gtest.h>

using namespace controltest;

namespace {

// One row of the table below: demand and stock rows, the cutter and trim texts, and the expected
// outcome. On success scale and decimals are compared; on failure offending is always compared,
// and scale only when the row gives it as positive.
struct ScaleCase {
    const char* name;
    std::vector<PartSpec> parts;
    std::vector<StockSpec> stock;
    const char* cutter; // cutter_thickness_2d
    // Applied with set_all, so all four trims of each stock row carry this one value.
    const char* trim;   // every trim of every stock row
    bool ok;
    // On failure a positive value is the scale the search had already widened to before a value
    // broke the limit; 0 means no scale is checked.
    double scale;
    int32_t decimals;
    // Parsed with F and compared to the fractional_double the search reports, so fraction and
    // decimal texts can be given.
    const char* offending; // on failure
};

// The outputs start at -1 so that a call which leaves them untouched shows up. The settings are
// shared across calls, so each test sets or resets what it relies on.
class ScaleSearch : public ::testing::Test {
protected:
    // Builds the demand and stock arrays from the specs and runs find_integer_scale with no extra
    // values (nullptr, 0). In these tests selection 2 takes the 2D settings and 1 the 1D ones.
    bool find(const std::vector<PartSpec>& p, const std::vector<StockSpec>& s, const char* trim, int32_t selection)
    {
        parts_array_2d demand;
        // resize takes an int32_t count, hence the cast of the vector size.
        demand.resize(static_cast<int32_t>(p.size()));
        for (size_t i = 0; i < p.size(); ++i) demand.items[i] = makePart(p[i]);
        stock_array_2d sheets;
        sheets.resize(static_cast<int32_t>(s.size()));
        for (size_t i = 0; i < s.size(); ++i) {
            sheets.items[i] = makeStock(s[i]);
            sheets.items[i].trim.set_all(F(trim));
        }
        return c.find_integer_scale(&demand, &sheets, &settings, nullptr, 0, selection, &scale, &decimals,
                                    &offending);
    }

    _cutting_software_2d c;
    parameters_as_number_2d settings;
    double scale = -1;
    int32_t decimals = -1;
    fractional_double offending;
};

} // namespace

TEST_F(ScaleSearch, FindsTheSmallestPowerOfTenWithinTheLimit)
{
    // The last row passes only because rows with quantity 0 (the 1/3 part and the 0.5 stock) are
    // left out; otherwise 1/3 would fail the search.
    const std::vector<ScaleCase> cases = {
        {"whole numbers", {{"600", "500", 2, "a"}}, {{"2800", "2070", 1, "a"}}, "3", "0", true, 1.0, 0, ""},
        {"one decimal", {{"1220.5", "300", 1, "a"}}, {{"2440", "1220", 1, "a"}}, "3.2", "0", true, 10.0, 1, ""},
        {"a trim of 0.125", {{"600", "500", 1, "a"}}, {{"2440", "1220", 1, "a"}}, "3", "0.125", true, 1000.0, 3, ""},
        {"inch fraction", {{"12 1/16", "10", 1, "a"}}, {{"96", "48", 1, "a"}}, "0", "0", true, 10000.0, 4, ""},
        {"within 1e-6 of whole", {{"4.0000004", "2", 1, "a"}}, {{"10", "10", 1, "a"}}, "0", "0", true, 1.0, 0, ""},
        {"largest allowed value", {{"214748364", "1", 1, "a"}}, {{"214748364", "1", 1, "a"}}, "0", "0", true, 1.0, 0,
         ""},
        {"just above the limit", {{"214748365", "1", 1, "a"}}, {{"10", "10", 1, "a"}}, "0", "0", false, 1.0, 0,
         "214748365"},
        {"one third", {{"1/3", "1", 1, "a"}}, {{"10", "10", 1, "a"}}, "0", "0", false, 0, 0, "1/3"},
        {"checked after widening", {{"0.001", "1", 1, "a"}}, {{"300000", "10", 1, "a"}}, "0", "0", false, 1000.0, 3,
         "300000"},
        {"widened past the limit", {{"21474836.5", "1", 1, "a"}}, {{"10", "10", 1, "a"}}, "0", "0", false, 10.0, 1,
         "21474836.5"},
        {"quantity 0 and unused rows left out", {{"1/3", "1", 0, "a"}, {"10", "1", 1, "a"}}, {{"0.5", "1", 0, "a"},
         {"10", "10", 1, "a"}}, "0", "0", true, 1.0, 0, ""},
    };
    for (const ScaleCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Reset per case so a previous case's settings cannot change the scale found.
        settings = parameters_as_number_2d();
        settings.cutter_thickness_2d = F(k.cutter);
        settings.maximal_cut_length = 0;
        const bool ok = find(k.parts, k.stock, k.trim, 2);
        EXPECT_EQ(ok, k.ok);
        if (k.ok) {
            EXPECT_DOUBLE_EQ(scale, k.scale);
            EXPECT_EQ(decimals, k.decimals);
        } else {
            EXPECT_TRUE(offending == F(k.offending)) << V(offending);
            // For the "one third" row no scale is reached, and its expected 0 skips this check.
            if (k.scale > 0) {
                EXPECT_DOUBLE_EQ(scale, k.scale);
            }
        }
    }
}

TEST_F(ScaleSearch, RowsSwitchedOffAndSelectionDecideTheValues)
{
    settings.maximal_cut_length = 0;
    std::vector<PartSpec> p = {{"600", "500", 1, "a"}};
    parts_array_2d demand;
    demand.resize(1);
    demand.items[0] = makePart(p[0]);
    demand.items[0].edge_band.left_thick = F("0.4");
    stock_array_2d sheets;
    sheets.resize(1);
    sheets.items[0] = makeStock({"2000", "1000", 1, "a"});

    // Edge bands count only for sheets and only when they are subtracted.
    EXPECT_TRUE(c.find_integer_scale(&demand, &sheets, &settings, nullptr, 0, 2, &scale, &decimals, &offending));
    // Scale 1 because the 0.4 band is ignored while bands are not subtracted.
    EXPECT_DOUBLE_EQ(scale, 1.0);
    settings.subtract_band_thickness_from_part_size = 1;
    EXPECT_TRUE(c.find_integer_scale(&demand, &sheets, &settings, nullptr, 0, 2, &scale, &decimals, &offending));
    // Now the 0.4 band counts, and one decimal gives scale 10.
    EXPECT_DOUBLE_EQ(scale, 10.0);
    EXPECT_TRUE(c.find_integer_scale(&demand, &sheets, &settings, nullptr, 0, 1, &scale, &decimals, &offending));
    // Selection 1 is a bar group, for which bands do not count even when subtracted.
    EXPECT_DOUBLE_EQ(scale, 1.0);

    // A switched-off row is not among the values.
    demand.items[0].useit = 0;
    demand.items[0].length = F("0.25");
    EXPECT_TRUE(c.find_integer_scale(&demand, &sheets, &settings, nullptr, 0, 2, &scale, &decimals, &offending));
    // With the row off, neither the 0.25 length (which would need 100) nor its 0.4 band counts.
    EXPECT_DOUBLE_EQ(scale, 1.0);

    // The 1D settings count for bar groups, the 2D ones for sheet groups,
    // and the extra values for both.
    settings.cutter_thickness_1d = F("2.5");
    EXPECT_TRUE(c.find_integer_scale(&demand, &sheets, &settings, nullptr, 0, 2, &scale, &decimals, &offending));
    EXPECT_DOUBLE_EQ(scale, 1.0);
    EXPECT_TRUE(c.find_integer_scale(&demand, &sheets, &settings, nullptr, 0, 1, &scale, &decimals, &offending));
    EXPECT_DOUBLE_EQ(scale, 10.0);
    const fractional_double extra[] = {F("0.01")};
    EXPECT_TRUE(c.find_integer_scale(&demand, &sheets, &settings, extra, 1, 2, &scale, &decimals, &offending));
    // The extra 0.01 needs two decimals, so scale 100 whatever the selection's own settings give.
    EXPECT_DOUBLE_EQ(scale, 100.0);
    EXPECT_EQ(decimals, 2);
}

TEST_F(ScaleSearch, ScaleValueOnlyWidensAndNegativeValuesHitTheLimitToo)
{
    // Start already at 100: scale_value keeps the current scale when the value fits it.
    scale = 100.0;
    decimals = 2;
    EXPECT_TRUE(c.scale_value(F("3"), &scale, &decimals, &offending));
    EXPECT_DOUBLE_EQ(scale, 100.0);
    EXPECT_TRUE(c.scale_value(F("0.125"), &scale, &decimals, &offending));
    // 0.125 needs three decimals, so the scale grows from 100 to 1000 rather than starting again
    // from 1.
    EXPECT_DOUBLE_EQ(scale, 1000.0);
    EXPECT_EQ(decimals, 3);

    scale = 1.0;
    // At scale 1 the magnitude 3e8 is past the ceiling, so a negative value fails just as a
    // positive one does. It is reported as given, sign included.
    EXPECT_FALSE(c.check_scaled_value(F("-300000000"), &scale, &decimals, &offending));
    EXPECT_TRUE(offending == F("-300000000"));
}

TEST_F(ScaleSearch, SheetScalesCoverThePiecesAndTheSettings)
{
    settings.maximal_cut_length = 0;
    Solution2D sheet;
    sheet.length = F("2800");
    sheet.width = F("2070");
    sheet.allocatePieces(1);
    sheet.pieces[0].length = F("600");
    sheet.pieces[0].width = F("500");
    sheet.pieces[0].grinding.top_thick = F("0.5");
    // Grinding of a placed piece counts whatever the settings say.
    EXPECT_TRUE(c.find_sheet_scale(&sheet, &settings, &scale, &decimals, &offending));
    // 0.5 needs one decimal: scale 10.
    EXPECT_DOUBLE_EQ(scale, 10.0);
    // The 1D settings count for a shown sheet, not for a piece inserted.
    sheet.pieces[0].grinding.top_thick = F("0");
    settings.minimal_useful_size_1d = F("0.25");
    EXPECT_TRUE(c.find_sheet_scale(&sheet, &settings, &scale, &decimals, &offending));
    // The 1D minimal_useful_size of 0.25 needs two decimals: scale 100.
    EXPECT_DOUBLE_EQ(scale, 100.0);
    part_as_number_2d part = makePart({"300.5", "200", 1, "a"});
    part.edge_band.top_thick = F("0.01");
    EXPECT_TRUE(c.find_sheet_scale_with_piece(&sheet, &part, &settings, &scale, &decimals, &offending));
    // Back to 10: 300.5 needs one decimal, the 0.25 setting is not counted, and the 0.01 band is
    // ignored while bands are not subtracted.
    EXPECT_DOUBLE_EQ(scale, 10.0);
    settings.subtract_band_thickness_from_part_size = 1;
    EXPECT_TRUE(c.find_sheet_scale_with_piece(&sheet, &part, &settings, &scale, &decimals, &offending));
    // With subtraction on, the 0.01 band counts and needs scale 100.
    EXPECT_DOUBLE_EQ(scale, 100.0);
}

TEST(UnitConversion, RoundsHalvesAwayFromZeroAndScalesWithSaturation)
{
    struct Case {
        double x;
        int32_t d;
        double expected;
    };
    // 12.25 at one decimal gives 12.3 and −12.25 gives −12.3: halves move away from zero. 0.3
    // comes back as 0.3 although it has no exact binary form.
    for (const Case& k : {Case{12.25, 1, 12.3}, Case{12.24, 1, 12.2}, Case{-12.25, 1, -12.3}, Case{0.3, 1, 0.3},
                          Case{1234.5, 0, 1235.0}, Case{12.0625, 4, 12.0625}}) {
        SCOPED_TRACE(k.x);
        EXPECT_DOUBLE_EQ(unitconv::roundToDecimals(k.x, k.d), k.expected);
    }
    // 12 1/16 × 10000 = 120625 exactly. 3.2 × 10 gives 32, not a truncated 31. 1e12 saturates at
    // INT32_MAX instead of wrapping.
    EXPECT_EQ(unitconv::scaled(F("12 1/16"), 10000.0), 120625);
    EXPECT_EQ(unitconv::scaled(F("3.2"), 10.0), 32);
    EXPECT_EQ(unitconv::scaled(F("1e12"), 1.0), INT32_MAX);

    // With the second argument 0 the result is the mixed number 12 1/16. With 1 it is the plain
    // decimal 12.0625 with numerator 0.
    const fractional_double asFraction = unitconv::fromDouble(12.0625, 0, 10000.0);
    EXPECT_DOUBLE_EQ(asFraction.whole, 12.0);
    EXPECT_EQ(asFraction.numerator, 1);
    EXPECT_EQ(asFraction.denominator, 16);
    const fractional_double asDecimal = unitconv::fromDouble(12.0625, 1, 10000.0);
    EXPECT_DOUBLE_EQ(asDecimal.whole, 12.0625);
    EXPECT_EQ(asDecimal.numerator, 0);
}
