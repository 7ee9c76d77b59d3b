/*
 * Tests checkSizeText, which reads a size typed as a decimal, a fraction or a whole number with a
 * fraction. It checks the sign, rounds fractions to a grid of 1/denominator in the given direction
 * and rewrites the text it was handed in canonical form. The file also tests fractionDenominator,
 * which maps a list index to that grid. The decimal separator is a shared setting, so each check
 * sets it first, and the one test that switches it to a comma puts the point back at its end.
 */
#include "dialogs/size_field.h"

#include "platform/locale.h"

#include <gtest/gtest.h>

namespace dialogs {
namespace {

// One row of the table below: name doubles as the generated test name, typed is the UTF-8 input,
// and the other fields are the arguments and the expected verdict.
struct SizeCase {
    const char* name;
    const char* typed;
    SignTest test;
    Rounding rounding;
    // The rounding grid: 16 rounds fractions to sixteenths, 32 to thirty-seconds and 2 to halves.
    int32_t denominator;
    SizeCheck expected;
    const char* shown; // the text afterwards; null: any text that reads back to the same value
};

// The case's name, not its bytes, in failure messages and test lists.
void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class SizeText : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeText, ChecksRoundsAndWritesBackTheCanonicalText)
{
    const SizeCase& c = GetParam();
    // Set on every case because the separator persists between tests and the locale test switches
    // it to a comma.
    platform::setDecimalSeparator('.');
    QString text = QString::fromUtf8(c.typed);
    // The text goes in by reference and comes back rewritten; in every rejected row below it comes
    // back exactly as typed.
    EXPECT_EQ(checkSizeText(text, c.test, c.rounding, c.denominator), c.expected) << c.typed;
    if (c.shown) {
        EXPECT_EQ(text.toStdString(), c.shown) << c.typed;
    } else {
        QString again = text;
        EXPECT_EQ(checkSizeText(again, c.test, c.rounding, c.denominator), SizeCheck::Accepted) << text.toStdString();
        EXPECT_EQ(again, text);
    }
}

// Worked rows: 7/64 is 3.5/32, so rounding up gives 4/32, shown reduced as 1/8, and rounding down
// gives 3/32. 4 1/64 is 4 and a quarter sixteenth, so it goes to 4 down and 4 1/16 up. 5 31/32 is
// 5 and 15.5/16, which rounds up to 16/16 and carries to 6. Decimals such as 3.7 never move to the
// grid. The lambda turns each name into a test name, so names must stay unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SizeText,
    ::testing::Values(
        SizeCase{"EmptyIsZero", "", SignTest::NonNegative, Rounding::Up, 16, SizeCheck::Accepted, "0"},
        SizeCase{"EmptyIsNotPositive", "", SignTest::Positive, Rounding::Up, 16, SizeCheck::OutOfRange, ""},
        SizeCase{"SpacesAroundAFraction", "  3/4 ", SignTest::NonNegative, Rounding::Up, 16, SizeCheck::Accepted, "3/4"},
        SizeCase{"TinyNegativeIsZero", "-0.0000005", SignTest::NonNegative, Rounding::Up, 16, SizeCheck::Accepted, nullptr},
        // A fraction below zero is refused however small: rounded, it became
        // a nonsense fraction.
        SizeCase{"JustBelowZeroAsAFraction", "-1/2000000", SignTest::NonNegative, Rounding::Up, 16, SizeCheck::OutOfRange, "-1/2000000"},
        SizeCase{"NoBreakSpacesAround", "\xC2\xA0" "600\xE3\x80\x80", SignTest::NonNegative, Rounding::Up, 16, SizeCheck::Accepted, "600"},
        SizeCase{"NegativeIsOutOfRange", "-0.00001", SignTest::NonNegative, Rounding::Up, 16, SizeCheck::OutOfRange, "-0.00001"},
        SizeCase{"TooSmallToBePositive", "0.000001", SignTest::Positive, Rounding::Up, 16, SizeCheck::OutOfRange, "0.000001"},
        SizeCase{"ZeroDenominator", "1/0", SignTest::NonNegative, Rounding::Up, 16, SizeCheck::NotANumber, "1/0"},
        SizeCase{"Letters", "abc", SignTest::NonNegative, Rounding::Up, 16, SizeCheck::NotANumber, "abc"},
        SizeCase{"FractionWithATail", "3/4x", SignTest::NonNegative, Rounding::Up, 16, SizeCheck::NotANumber, "3/4x"},
        SizeCase{"CommaWhenThePointIsTheSeparator", "2,5", SignTest::NonNegative, Rounding::Up, 16, SizeCheck::NotANumber, "2,5"},
        SizeCase{"TrailingZeroDropped", "2.50", SignTest::NonNegative, Rounding::Up, 16, SizeCheck::Accepted, "2.5"},
        SizeCase{"DecimalStaysWithHalves", "3.7", SignTest::NonNegative, Rounding::Up, 2, SizeCheck::Accepted, "3.7"},
        SizeCase{"DecimalStaysRoundingDown", "3.7", SignTest::NonNegative, Rounding::Down, 32, SizeCheck::Accepted, "3.7"},
        SizeCase{"RoundsUpToAnEighth", "7/64", SignTest::NonNegative, Rounding::Up, 32, SizeCheck::Accepted, "1/8"},
        SizeCase{"RoundsDownToAThirtySecond", "7/64", SignTest::NonNegative, Rounding::Down, 32, SizeCheck::Accepted, "3/32"},
        SizeCase{"MixedRoundsDownToWhole", "4 1/64", SignTest::NonNegative, Rounding::Down, 16, SizeCheck::Accepted, "4"},
        SizeCase{"MixedRoundsUpToASixteenth", "4 1/64", SignTest::NonNegative, Rounding::Up, 16, SizeCheck::Accepted, "4 1/16"},
        SizeCase{"RoundsUpToTheNextWhole", "5 31/32", SignTest::NonNegative, Rounding::Up, 16, SizeCheck::Accepted, "6"},
        SizeCase{"MixedFractionReduced", "2 8/16", SignTest::NonNegative, Rounding::Down, 16, SizeCheck::Accepted, "2 1/2"},
        SizeCase{"SmallestPositiveRoundsUp", "1/64", SignTest::Positive, Rounding::Up, 16, SizeCheck::Accepted, "1/16"},
        // A sign below the line was taken and rounded into another size.
        SizeCase{"SignBelowTheLine", "1 2/-3", SignTest::NonNegative, Rounding::Up, 16, SizeCheck::NotANumber, "1 2/-3"},
        SizeCase{"SignedNumeratorAfterAWhole", "1 -2/3", SignTest::NonNegative, Rounding::Up, 16, SizeCheck::NotANumber, "1 -2/3"},
        SizeCase{"GroupedBeforeAFraction", "1,200 1/2", SignTest::NonNegative, Rounding::Up, 16, SizeCheck::NotANumber, "1,200 1/2"},
        SizeCase{"NoRoundingKeepsTheFraction", "5 1/32", SignTest::NonNegative, Rounding::None, 16, SizeCheck::Accepted, "5 1/32"}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// With a comma as the separator, both forms are accepted and both are written back with the comma;
// only EXPECT checks come before the restore, so it runs even when one fails.
TEST(SizeText, LocaleSeparatorAndPointAreBothAccepted)
{
    platform::setDecimalSeparator(',');
    QString comma = QStringLiteral("2,5");
    QString point = QStringLiteral("2.5");
    EXPECT_EQ(checkSizeText(comma, SignTest::NonNegative, Rounding::Up, 16), SizeCheck::Accepted);
    EXPECT_EQ(checkSizeText(point, SignTest::NonNegative, Rounding::Up, 16), SizeCheck::Accepted);
    EXPECT_EQ(comma, QStringLiteral("2,5"));
    EXPECT_EQ(point, QStringLiteral("2,5"));
    platform::setDecimalSeparator('.');
}

// Indices 0, 3 and 4 give halves, sixteenths and thirty-seconds; an index outside the list, below
// or above, falls back to sixteenths.
TEST(FractionSetting, DenominatorFollowsTheItemIndex)
{
    EXPECT_EQ(fractionDenominator(0), 2);
    EXPECT_EQ(fractionDenominator(3), 16);
    EXPECT_EQ(fractionDenominator(4), 32);
    EXPECT_EQ(fractionDenominator(-1), 16);
    EXPECT_EQ(fractionDenominator(9), 16);
}

} // namespace
} // namespace dialogs
