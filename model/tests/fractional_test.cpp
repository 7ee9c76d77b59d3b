/*
 * Tests fractional_double, a double whole part plus an int64 numerator and denominator, and the
 * text forms that read and write it. Values are built with modeltest::fraction so each part is
 * exactly as given, while decimal() assigns a double. The arithmetic tests pin how exact
 * fractions, decimals and mixed operands combine and when a result falls back to a plain decimal.
 * The text tests pin what each parser accepts, how the separator from
 * platform::setDecimalSeparator is used, and that the file form reads back to the same parts;
 * SeparatorGuard restores the separator whenever a test changes it.
 */
#include "model/fractional_double.h"
#include "model/fractional_text.h"
#include "platform/locale.h"

#include "fraction_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

using modeltest::fraction;

namespace {

// Assigning a double rather than setting the parts gives the form the tests treat as a decimal:
// the value in whole and a numerator of 0.
fractional_double decimal(double x)
{
    fractional_double f;
    f = x;
    return f;
}

// Compares each part separately, so 2 1/2 against 2 2/4, or 2.5 against 2 1/2, fails; whole is
// compared within 4 units in the last place.
void expectFraction(const fractional_double& f, double whole, int64_t numerator, int64_t denominator)
{
    EXPECT_DOUBLE_EQ(f.whole, whole);
    EXPECT_EQ(f.numerator, numerator);
    EXPECT_EQ(f.denominator, denominator);
}

// Restores the user's separator after a test that changes it.
class SeparatorGuard {
public:
    // Saves the current separator before setting the new one and the destructor puts it back, so
    // an ASSERT that leaves the test early still restores it.
    explicit SeparatorGuard(char c) : m_saved(platform::decimalSeparator()) { platform::setDecimalSeparator(c); }
    ~SeparatorGuard() { platform::setDecimalSeparator(m_saved); }

private:
    char m_saved;
};

} // namespace

TEST(FractionalDouble, ConstructionAndValue)
{
    // The default is zero over denominator 1, and a whole number converts to the same form with no
    // fraction.
    expectFraction(fractional_double(), 0, 0, 1);
    expectFraction(fractional_double(7), 7, 0, 1);
    fractional_long l;
    l.whole = 3;
    l.numerator = 1;
    l.denominator = 4;
    fractional_double f;
    // Assigning a fractional_long copies its three parts unchanged: 3 1/4 stays 3 1/4.
    f = l;
    expectFraction(f, 3, 1, 4);
    // The fraction lies on the same side of zero as the whole part: -3 with 1/2 is -3.5, not -2.5;
    // with a zero whole part the numerator's sign shows, as in -1/2.
    EXPECT_DOUBLE_EQ(FractionToDouble(fraction(-3, 1, 2)), -3.5);
    EXPECT_DOUBLE_EQ(FractionToDouble(fraction(0, -1, 2)), -0.5);
    EXPECT_DOUBLE_EQ(FractionToDouble(fraction(5, 3, 16)), 5.1875);
    // A denominator of 0 is never divided by.
    EXPECT_DOUBLE_EQ(FractionToDouble(fraction(2, 1, 0)), 2.0);
}

TEST(FractionalDouble, GcdAndReduction)
{
    // Euclid's steps for 12 and 18: 18 mod 12 is 6, 12 mod 6 is 0, so 6; a zero second argument
    // returns the first.
    EXPECT_EQ(Gcd64(12, 18), 6);
    EXPECT_EQ(Gcd64(5, 0), 5);
    EXPECT_EQ(Gcd64(-8, 16), -8); // Euclid with truncating remainders keeps a sign
    // INT64_MIN divided by -1 does not fit in int64, so this pair checks the remainder step
    // survives it; the answer is -1.
    EXPECT_EQ(Gcd64(std::numeric_limits<int64_t>::min(), -1), -1);

    fractional_double f = fraction(0, 6, 4);
    // 6/4 reduces by 2 to 3/2, and the whole unit inside it moves to the whole part, giving 1 1/2.
    ReduceFraction(f);
    expectFraction(f, 1, 1, 2);
    f = fraction(3, 0, 8);
    // A zero numerator resets the denominator to 1.
    ReduceFraction(f);
    expectFraction(f, 3, 0, 1);
    f = fraction(1, 3, -4); // outside the model: unchanged
    ReduceFraction(f);
    expectFraction(f, 1, 3, -4);
}

TEST(FractionalDouble, SumAndDifference)
{
    // 1/4 + 3/4 makes a whole unit, carried into the whole part: 1 + 2 + 1 = 4 with 0/1.
    expectFraction(fraction(1, 1, 4) + fraction(2, 3, 4), 4, 0, 1);
    // Denominators 3 and 6 meet at 6: 2/6 + 1/6 = 3/6, reduced to 1/2.
    expectFraction(fraction(0, 1, 3) + fraction(0, 1, 6), 0, 1, 2);
    // In 5 1/4 - 2 3/4, 1/4 minus 3/4 is negative, so one unit is borrowed: 3 becomes 2 and 5/4 -
    // 3/4 = 2/4, reduced to 1/2.
    expectFraction(fraction(5, 1, 4) - fraction(2, 3, 4), 2, 1, 2); // one borrow
    expectFraction(fraction(3, 0, 1) - fraction(3, 0, 1), 0, 0, 1);
    fractional_double f = fraction(1, 1, 2);
    // Compound assignment matches the binary operators: 1 1/2 + 1/2 carries to 2, then 2 - 1/8
    // borrows to 1 7/8.
    f += fraction(0, 1, 2);
    expectFraction(f, 2, 0, 1);
    f -= fraction(0, 1, 8);
    expectFraction(f, 1, 7, 8);
    // Decimals add as their whole parts.
    EXPECT_DOUBLE_EQ((decimal(2.5) + decimal(1.25)).whole, 3.75);
    // Negative values and results keep their arithmetic value, in the
    // model's form: the whole part towards zero, the fraction away from it.
    expectFraction(fraction(-3, 1, 2) + fraction(0, 1, 4), -3, 1, 4);
    // 1/4 - 3/4 is -1/2; with no whole part the sign sits on the numerator.
    expectFraction(fraction(0, 1, 4) - fraction(0, 3, 4), 0, -1, 2);
    // 1 - 2 1/2 = -1.5, held as whole -1 with a positive 1/2, which reads away from zero as -1.5.
    expectFraction(fraction(1, 0, 1) - fraction(2, 1, 2), -1, 1, 2);
    // -1/2 + 3/4 = 1/4, the sign going with the negative value.
    expectFraction(fraction(0, -1, 2) + fraction(0, 3, 4), 0, 1, 4);
    // A decimal with a fraction has no exact form: the decimal result.
    fractional_double mixed = decimal(0.75) - fraction(0, 1, 2);
    // 0.75 - 1/2 is 0.25, held entirely in whole with numerator 0.
    EXPECT_EQ(mixed.numerator, 0);
    EXPECT_DOUBLE_EQ(mixed.whole, 0.25);
    // 2.5 + 1 1/4 keeps the value 3.75 whatever form the result takes.
    EXPECT_DOUBLE_EQ(FractionToDouble(decimal(2.5) + fraction(1, 1, 4)), 3.75);
    // Large denominators do not overflow: an inexpressible result becomes
    // the decimal of its value.
    const int64_t big = int64_t(1) << 62;
    // big - 1 and big - 3 are odd and differ by 2, so they are coprime and their common
    // denominator is near 2^124, far past int64; the sum is instead its double value, about
    // 2/2^62.
    fractional_double sum = fraction(0, 1, big - 1) + fraction(0, 1, big - 3);
    EXPECT_NEAR(FractionToDouble(sum), 2.0 / double(big), 1e-30);
}

TEST(FractionalDouble, ProductsOfWholeNumbersAndFractionsAreExact)
{
    // 2 1/2 times 3 is 7.5, held exactly as 7 1/2.
    expectFraction(fraction(2, 1, 2) * fractional_double(3), 7, 1, 2);
    // 3/4 times 2/3 is 6/12, reduced to 1/2.
    expectFraction(fraction(0, 3, 4) * fraction(0, 2, 3), 0, 1, 2);
    expectFraction(fraction(10, 0, 1) * fraction(20, 0, 1), 200, 0, 1);
}

TEST(FractionalDouble, ProductsOfDecimalsAreDecimal)
{
    // Two decimals give a decimal product in whole with numerator 0: 2.5 times 1.5 is 3.75.
    fractional_double p = decimal(2.5) * decimal(1.5);
    EXPECT_EQ(p.numerator, 0);
    EXPECT_DOUBLE_EQ(p.whole, 3.75);
    // A decimal times an exact fraction also gives a decimal: 2.5 times 1 1/2 is 3.75.
    EXPECT_DOUBLE_EQ((decimal(2.5) * fraction(1, 1, 2)).whole, 3.75);
    EXPECT_DOUBLE_EQ((decimal(1200.5) * fractional_double(2)).whole, 2401.0);
}

TEST(FractionalDouble, IntegerAndDoubleOperands)
{
    // Adding an int only raises the whole part; 6/4 is neither carried nor reduced.
    expectFraction(fraction(2, 6, 4) + 3, 5, 6, 4); // not reduced
    // Multiplying by an int does normalise: 1 3/4 times 2 is 2 6/4, carried and reduced to 3 1/2.
    expectFraction(fraction(1, 3, 4) * 2, 3, 1, 2);
    // A double operand turns the result into a decimal: 1 1/2 + 0.25 is 1.75 in whole, numerator
    // 0.
    fractional_double d = fraction(1, 1, 2) + 0.25;
    expectFraction(d, 1.75, 0, 1);
    expectFraction(fraction(1, 1, 2) - 0.25, 1.25, 0, 1);
    expectFraction(fraction(1, 1, 2) * 2.0, 3.0, 0, 1);
    d = fraction(1, 1, 4);
    // *= with a double behaves like *: 1 1/4 times 2 is the decimal 2.5.
    d *= 2.0;
    expectFraction(d, 2.5, 0, 1);
}

TEST(FractionalDouble, ComparisonsUseRepresentationOrTolerance)
{
    // == compares parts, not values: 2 1/2 and 2 2/4 are unequal, as are the decimal 2.5 and 2
    // 1/2.
    EXPECT_FALSE(fraction(2, 1, 2) == fraction(2, 2, 4));
    EXPECT_FALSE(decimal(2.5) == fraction(2, 1, 2));
    // <= and >= compare values, so the decimal 2.5 and 2 1/2 pass both while == fails.
    EXPECT_TRUE(decimal(2.5) <= fraction(2, 1, 2));
    EXPECT_TRUE(decimal(2.5) >= fraction(2, 1, 2));
    EXPECT_TRUE(fraction(0, 1, 4) != fraction(0, 3, 4));
    // Decimals 5e-7 apart compare equal, so equality on decimals has a tolerance.
    EXPECT_TRUE(decimal(3) == decimal(3 + 5e-7));

    const fractional_double a = decimal(10), b = decimal(10 + 5e-7);
    // Within the tolerance, <= and >= hold both ways and < and > hold neither way.
    EXPECT_TRUE(a <= b && a >= b && b <= a && b >= a);
    EXPECT_FALSE(a < b || b < a || a > b || b > a);
    // A raw double on the right uses the same tolerance.
    EXPECT_TRUE(a == 10 + 5e-7);
    // 10.00001 is 1e-5 above 10, outside the tolerance, so it orders strictly; the tolerance
    // therefore lies between 5e-7 and 1e-5.
    const fractional_double c = decimal(10.00001);
    EXPECT_TRUE(a < c && c > a && !(c <= a) && !(a >= c));
    EXPECT_TRUE(a < 10.00001 && a <= 10.0 && a >= 10.0 && a > 9.99);
}

TEST(FractionalDouble, Rounding)
{
    // Each case: the starting parts, the direction, whether the call should report a change, and
    // the parts expected after rounding to sixteenths.
    struct Case { double whole; int64_t n, d; bool up; bool changed; double eWhole; int64_t eN, eD; };
    const Case cases[] = {
        {5, 3, 64, true, true, 5, 1, 16},
        {5, 61, 64, true, true, 6, 0, 16},
        {5, 63, 64, false, true, 5, 15, 16},
        {5, 1, 64, false, true, 5, 0, 16},
        {5, 1, 2, true, true, 5, 1, 2},
        {5, 1, 2, false, true, 5, 1, 2},
        {5, 3, 16, true, false, 5, 3, 16},   // already in sixteenths
        {2.5, 0, 1, true, false, 2.5, 0, 1}, // a decimal
        {2.5, 0, 1, false, false, 2.5, 0, 1},
        {1, 2, 3, true, true, 1, 11, 16},    // 10.67/16 up
        {1, 2, 3, false, true, 1, 5, 8},     // down to 10/16
        // A typed negative fraction whose sixteenths leave 64 bits: left as
        // it is rather than counted past the limit.
        {0, -1000000000000000000, 1, false, false, 0, -1000000000000000000, 1},
    };
    for (const Case& c : cases) {
        fractional_double f = fraction(c.whole, c.n, c.d);
        // Worked cases: 3/64 is 0.75 sixteenths and rounds up to 1/16; 61/64 is 15.25 sixteenths,
        // rounds up to 16/16 and carries as 6 0/16; 2/3 is about 10.67 sixteenths, up to 11/16 or
        // down to 10/16, which comes back as 5/8. The flag is false for a value already in
        // sixteenths and for a decimal, but true for 1/2 even though its parts come back the same.
        const bool changed = c.up ? RoundFractionUp(f, 16) : RoundFractionDown(f, 16);
        // Labels any failure with the case's starting parts.
        SCOPED_TRACE(std::to_string(c.whole) + " " + std::to_string(c.n) + "/" + std::to_string(c.d));
        EXPECT_EQ(changed, c.changed);
        expectFraction(f, c.eWhole, c.eN, c.eD);
    }
    fractional_double f = fraction(1, 1, 3);
    EXPECT_FALSE(RoundFractionUp(f, 0)); // a meaningless denominator changes nothing
}

TEST(FractionalDouble, DecimalToFraction)
{
    // 0.47 is 7.52 sixteenths, rounded to 8/16 and reduced to 1/2.
    fractional_double f = decimal(2.47);
    DecimalToFraction(f, 16);
    expectFraction(f, 2, 1, 2);
    // 0.99 is 15.84 sixteenths, rounded to 16/16, which carries into the whole part as 3 0/1.
    f = decimal(2.99);
    DecimalToFraction(f, 16);
    expectFraction(f, 3, 0, 1);
    f = decimal(2.0);
    DecimalToFraction(f, 16);
    expectFraction(f, 2, 0, 1);
    // A value that already has a fraction is left alone, even one not in sixteenths such as 1/3.
    f = fraction(2, 1, 3);
    DecimalToFraction(f, 16);
    expectFraction(f, 2, 1, 3);
}

TEST(FractionalDouble, RoundTo)
{
    // The digit is a power-of-ten position: -2 rounds to hundredths and 2 to hundreds, so 1234
    // becomes 1200.
    EXPECT_NEAR(double(_RoundTo(2.346L, -2)), 2.35, 1e-12);
    EXPECT_NEAR(double(_RoundTo(1234.0L, 2)), 1200.0, 1e-9);
    EXPECT_NEAR(double(_RoundTo(0.125L, -2)), 0.12, 1e-12); // ties to even
    // 2.5 goes to 2 and 3.5 to 4, checked with no tolerance.
    EXPECT_NEAR(double(_RoundTo(2.5L, 0)), 2.0, 0);
    EXPECT_NEAR(double(_RoundTo(3.5L, 0)), 4.0, 0);
    // Positions from -20 to 20 are accepted; 21 and -21 throw std::invalid_argument with the
    // message checked below.
    EXPECT_NO_THROW(_RoundTo(1.0L, 20));
    EXPECT_NO_THROW(_RoundTo(1.0L, -20));
    for (int8_t bad : {int8_t(21), int8_t(-21)}) {
        try {
            _RoundTo(1.0L, bad);
            ADD_FAILURE() << "no error for digit " << int(bad);
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid argument");
        }
    }
}

TEST(FractionalText, ParseTable)
{
    // Each case: the text, the separator passed in, whether the parse succeeds, and the parts
    // expected when it does.
    struct Case { const char16_t* text; char16_t sep; bool valid; double whole; int64_t n, d; };
    const Case cases[] = {
        {u"3 1/2", u'.', true, 3, 1, 2},
        {u"1/2", u'.', true, 0, 1, 2},
        {u"-3 1/2", u'.', true, -3, 1, 2},
        {u"-1/2", u'.', true, 0, -1, 2},
        {u"6/4", u'.', true, 0, 6, 4},
        {u"2,5", u',', true, 2.5, 0, 1},
        {u"2.5", u',', true, 2.5, 0, 1},
        {u"/4", u'.', true, 0, 0, 4},
        {u"3 /4", u'.', true, 0, 3, 4},
        {u"3x 1/2", u'.', true, 3, 1, 2},
        {u"", u'.', true, 0, 0, 1},
        {u"12 \t\r\n", u'.', true, 12, 0, 1},
        {u"1e3", u'.', true, 1000, 0, 1},
        {u"2,5", u'.', false, 0, 0, 0},
        {u"1/0", u'.', false, 0, 0, 0},
        {u"1/", u'.', false, 0, 0, 0},
        {u"1/2/3", u'.', false, 0, 0, 0},
        {u"abc", u'.', false, 0, 0, 0},
        {u"1 1 1/2", u'.', false, 0, 0, 0},
        {u".", u'.', false, 0, 0, 0},
        {u"1e999", u'.', false, 0, 0, 0},
        {u"nan", u'.', false, 0, 0, 0},
        {u"5\u00bd", u'.', false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Each UTF-16 unit is narrowed to one char for the trace label.
        SCOPED_TRACE(std::string(std::u16string_view(c.text).begin(), std::u16string_view(c.text).end()));
        fractional_double f;
        // The separator comes from the argument. '3 /4' reads as 3/4 with whole 0 and '/4' as 0/4;
        // letters after a whole number are skipped in '3x 1/2'; the point is a decimal even with a
        // comma separator; empty or blank-ended text reads; and a zero or missing denominator, a
        // second slash, a third number, a bare separator, 'nan' and an out-of-range exponent all
        // fail.
        EXPECT_EQ(ParseFractionW(f, c.text, c.sep), c.valid);
        if (c.valid) expectFraction(f, c.whole, c.n, c.d);
    }
    // The value of a negative mixed number.
    fractional_double f;
    ASSERT_TRUE(ParseFractionW(f, u"-3 1/2", u'.'));
    // Parts -3 and 1/2 read back as -3.5: the fraction lies on the same side of zero as the whole
    // part.
    EXPECT_DOUBLE_EQ(FractionToDouble(f), -3.5);
}

TEST(FractionalText, ParseAnsiAndLong)
{
    fractional_double f;
    EXPECT_TRUE(ParseFractionAnsi(f, "5 3/4", '.'));
    expectFraction(f, 5, 3, 4);
    // '0 -1/2' keeps the sign on the numerator, the form the file writer uses for values between
    // -1 and 0.
    EXPECT_TRUE(ParseFractionAnsi(f, "0 -1/2", '.'));
    expectFraction(f, 0, -1, 2);

    struct Case { const char16_t* text; bool valid; int32_t whole; int64_t n, d; };
    const Case cases[] = {
        {u"3 1/2", true, 3, 1, 2},
        {u"7/8", true, 0, 7, 8},
        {u"12", true, 12, 0, 1},
        {u"1/0", true, 0, 1, 0}, // a zero denominator is not refused here
        {u"2.5", false, 0, 0, 0},
        {u"3x 1/2", false, 0, 0, 0},
        {u"1.5 1/2", false, 0, 0, 0},
        {u"a/2", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(std::u16string_view(c.text).begin(), std::u16string_view(c.text).end()));
        fractional_long l;
        // Only whole numbers and whole-number fractions are read, into an int32 whole part; a
        // decimal point, letters in either number or a decimal whole part fail.
        EXPECT_EQ(ParseFractionLongW(l, c.text), c.valid);
        if (c.valid) {
            EXPECT_EQ(l.whole, c.whole);
            EXPECT_EQ(l.numerator, c.n);
            EXPECT_EQ(l.denominator, c.d);
        }
    }
    fractional_long l;
    // Blanks on both sides are skipped.
    EXPECT_TRUE(TryParseFractionLong(u"  5 3/16 ", l));
    EXPECT_EQ(l.numerator, 3);
}

TEST(FractionalText, TryParseAndParseUseTheLocaleSeparator)
{
    SeparatorGuard comma(',');
    fractional_double f;
    // With the comma as separator, blanks and tabs are trimmed, the point is still accepted as a
    // decimal, and a second comma is refused.
    EXPECT_TRUE(TryParseFraction(u"  2,5\t", f));
    expectFraction(f, 2.5, 0, 1);
    EXPECT_TRUE(TryParseFraction(u"2.5", f));
    EXPECT_FALSE(TryParseFraction(u"2,5,1", f));

    // ParseFraction returns a value rather than a flag: empty or blank text gives 0 over 1.
    expectFraction(ParseFraction(u""), 0, 0, 1);
    expectFraction(ParseFraction(u"   "), 0, 0, 1);
    expectFraction(ParseFraction(u" 1 3/8 "), 1, 3, 8);
    // Text that does not read fully gives what could be read, always with a
    // usable denominator.
    expectFraction(ParseFraction(u"4 1/0"), 4, 0, 1);
    // '4 1/0' drops the fraction with its zero denominator and keeps 4; in '1/-2' the sign below
    // the line moves to the numerator; '7 cm' keeps the 7 before the unit.
    expectFraction(ParseFraction(u"1/-2"), 0, -1, 2);
    expectFraction(ParseFraction(u"7 cm"), 7, 0, 1);
}

TEST(FractionalText, ATypedNumberGroupedInThousandsIsRefusedNotReadSmaller)
{
    struct Case {
        char separator;
        const char16_t* text;
        bool read;
        double value;
    };
    const Case cases[] = {
        {',', u"1.200", false, 0},      // 1200 on the desktop, 1.2 as a decimal
        {',', u"1.200,5", false, 0},
        {',', u" -12.345.678 ", false, 0},
        {',', u"1.2", true, 1.2},       // the point as the decimal separator
        {',', u"0.125", true, 0.125},   // no grouping starts with 0
        {',', u"1.2345", true, 1.2345}, // nor has four digits in a group
        {',', u"1234,5", true, 1234.5},
        {'.', u"1,200.5", false, 0},
        {'.', u"1,200", false, 0},
        {'.', u"1200.5", true, 1200.5},
        {'.', u"1 1/2", true, 1.5},
        // The whole number before a fraction is checked as well.
        {'.', u"1,200 1/2", false, 0},
        {',', u"1.200 1/2", false, 0},
        {'.', u"1,5 1/2", false, 0}, // not 1 1/2: the comma is no decimal here
        {',', u"1,5 1/2", true, 2.0},
        {'.', u"1x 1/2", false, 0},
        {',', u"1.125", false, 0},   // grouped, whatever the last digit
    };
    for (const Case& c : cases) {
        // A guard per case, so each case runs under its own separator and the user's is back after
        // each pass.
        SeparatorGuard separator(c.separator);
        fractional_double f;
        // The separator comes from the locale. A point or comma followed by exactly three digits
        // and not the decimal separator reads as thousands grouping and is refused, unless the
        // number starts with 0; four digits after the point read as a decimal. The whole number
        // before a fraction is held to the same rule, a comma is never a decimal under the point,
        // and under the comma '1,5 1/2' is 1.5 plus 1/2, 2.0.
        EXPECT_EQ(TryParseTypedFraction(c.text, f), c.read) << "case " << (&c - cases);
        if (c.read) {
            EXPECT_DOUBLE_EQ(FractionToDouble(f), c.value);
        }
    }
}

// A sign below the line or on the numerator of a mixed number would be
// rounded into another size ("1 2/-3", 1/3, came back as 1 1/16); the sign
// belongs before the number.
TEST(FractionalText, ATypedFractionCarriesItsSignBeforeTheNumber)
{
    struct Case {
        const char16_t* text;
        bool read;
        double value;
    };
    const Case cases[] = {
        {u"1 2/-3", false, 0}, {u"41 6/-7", false, 0}, {u"2/-3", false, 0}, {u"-1/-2", false, 0},
        {u"1 -2/3", false, 0}, {u"1 +2/3", false, 0}, {u"-1/2", true, -0.5}, {u"-3 1/2", true, -3.5},
        {u"1  3/4", true, 1.75},
    };
    // A minus is taken only before the whole number or before a lone fraction; a sign on the
    // numerator of a mixed number or below the line is refused, while two blanks between the parts
    // are accepted.
    SeparatorGuard separator('.');
    for (const Case& c : cases) {
        fractional_double f;
        EXPECT_EQ(TryParseTypedFraction(c.text, f), c.read) << "case " << (&c - cases);
        // Refused text leaves f with value 0 in each of these cases, so no partial number is
        // carried out.
        EXPECT_DOUBLE_EQ(FractionToDouble(f), c.value) << "case " << (&c - cases);
    }
}

// A size, a price and a count read a text by one form: what one refuses
// each refuses, and what they take they read as the same number (a count
// only where there is no decimal mark).
TEST(FractionalText, EveryNumberReadingTakesAndRefusesATextAlike)
{
    struct Case {
        char separator;
        const char16_t* text;
        bool read;
        // value and whole have defaults, so refused cases list only the separator, text and false.
        double value = 0;
        bool whole = false; // read by a count too
    };
    const Case cases[] = {
        {',', u" 2,25 ", true, 2.25},
        {',', u"1.5", true, 1.5},     // a point is the decimal mark where the comma is
        {',', u"12.5", true, 12.5},
        {',', u"1.200", false},       // but not one grouping thousands
        {',', u"1.200,5", false},
        {',', u"1,2.5", false},       // two marks
        {',', u"12", true, 12, true},
        {'.', u"12,5", false},        // a comma is no decimal mark where the point is
        {'.', u"1,200", false},
        {'.', u"-1.5", true, -1.5},
        {'.', u"+5", true, 5, true},  // a sign before the number, either way
        {'.', u"-0", true, 0, true},
        {'.', u"007", true, 7, true},
        {'.', u".5", true, 0.5},
        {'.', u"5e2", false},         // no exponent, however small or large
        {'.', u"1e12", false},
        {'.', u"1E-3", false},
        {'.', u"+ 5", false},         // nothing between the sign and the digits
        {'.', u"--5", false},
        {'.', u"5-", false},
        {'.', u"5 5", false},
        {'.', u"inf", false},
        {'.', u"0x1A", false},
        {'.', u"+", false},
    };
    for (const Case& c : cases) {
        SeparatorGuard separator(c.separator);
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        fractional_double size;
        // Starting at -1 means an unwritten result cannot pass as the 0 read in the '-0' case.
        double price = -1;
        int64_t count = -1;
        // The size and price readers must agree on acceptance and value, and the count reader
        // accepts only the cases marked whole, the texts without a decimal mark. A sign must sit
        // directly before the digits, leading zeros are fine, '.5' reads as 0.5, and any exponent,
        // hex, 'inf' or second number is refused.
        EXPECT_EQ(TryParseTypedFraction(c.text, size), c.read);
        EXPECT_EQ(TryParseTypedNumber(c.text, price), c.read);
        EXPECT_EQ(TryParseTypedWholeNumber(c.text, count), c.whole);
        if (c.read) {
            EXPECT_DOUBLE_EQ(FractionToDouble(size), c.value);
            EXPECT_DOUBLE_EQ(price, c.value);
        }
        if (c.whole) {
            EXPECT_EQ(static_cast<double>(count), c.value);
        }
    }
}

TEST(FractionalText, ScreenForm)
{
    struct Case { fractional_double value; const char16_t* text; };
    const Case cases[] = {
        {fraction(0, 0, 1), u"0"},
        {fraction(5, 0, 1), u"5"},
        {fraction(0, 3, 4), u"3/4"},
        {fraction(5, 3, 4), u"5 3/4"},
        {fraction(-3, 1, 2), u"-3 1/2"},
        {fraction(0, -1, 2), u"-1/2"},
        {fraction(2.5, 0, 1), u"2.5"},
        {fraction(1e-8, 0, 1), u"0"},
        {fraction(0.1 + 0.2, 0, 1), u"0.3"},
        {fraction(123456.789, 0, 1), u"123456.789"},
        {fraction(1.5e-6, 0, 1), u"0.0000015"},
        {fraction(1e20 + 0.5, 0, 1), u"100000000000000000000"},
    };
    // A zero whole part is omitted before a fraction, a negative lone fraction shows its sign,
    // decimals print without trailing zeros or an exponent, 1e-8 prints as 0 while 1.5e-6 keeps
    // its digits, and 0.1 + 0.2 prints as 0.3.
    for (const Case& c : cases) EXPECT_EQ(FormatFraction(c.value), c.text);
    SeparatorGuard comma(',');
    // The screen form follows the locale separator.
    EXPECT_EQ(FormatFraction(fraction(2.5, 0, 1)), u"2,5");
}

TEST(FractionalText, FileForm)
{
    struct Case { fractional_double value; const char* text; };
    const Case cases[] = {
        {fraction(0, 0, 1), "0"},
        {fraction(12, 0, 1), "12"},
        {fraction(0, 3, 4), "0 3/4"},
        {fraction(5, 3, 4), "5 3/4"},
        {fraction(2.5, 0, 1), "2.5"},
        {fraction(0.125, 0, 1), "0.125"},
        {fraction(-3, 1, 2), "-3 1/2"},
        {fraction(0, -1, 2), "0 -1/2"},
        {fraction(1.0 / 3.0, 0, 1), "0.333333"},
        {fraction(3e9, 0, 1), "3000000000"},
    };
    // The whole part is always written, even 0 before a fraction; with a zero whole part the sign
    // stays on the numerator; decimals stop at six places, as 1/3 shows; and 3e9 is written
    // without an exponent.
    for (const Case& c : cases) EXPECT_EQ(FormatFractionAnsi(c.value, '.'), c.text);
    // The file form does not follow the user's locale.
    SeparatorGuard comma(',');
    EXPECT_EQ(FormatFractionAnsi(fraction(2.5, 0, 1), '.'), "2.5");
    // Only the argument switches the separator.
    EXPECT_EQ(FormatFractionAnsi(fraction(2.5, 0, 1), ','), "2,5");
}

TEST(FractionalText, FileFormReadsBack)
{
    // Fractions in several denominators, a large whole number, decimals, a negative mixed number
    // and an unreduced 6/4; numerator and denominator must come back exactly and whole within
    // 1e-6, the six places of the file form.
    const fractional_double values[] = {fraction(0, 0, 1), fraction(5, 3, 16), fraction(2400, 0, 1),
                                        fraction(0.125, 0, 1), fraction(-3, 1, 2), fraction(17, 7, 32),
                                        fraction(12.345678, 0, 1), fraction(0, 6, 4)};
    for (const fractional_double& v : values) {
        fractional_double back;
        const std::string text = FormatFractionAnsi(v, '.');
        EXPECT_TRUE(ParseFractionAnsi(back, text, '.')) << text;
        EXPECT_EQ(back.numerator, v.numerator) << text;
        EXPECT_EQ(back.denominator, v.denominator) << text;
        EXPECT_NEAR(back.whole, v.whole, 1e-6) << text;
    }
}

TEST(FractionalText, Decimals)
{
    // The 1.23456789 case shows the count can exceed the six places a 1e-6 tolerance would
    // suggest; infinity and NaN give 0.
    EXPECT_EQ(CountDecimals(2.0, 1e-6), 0);
    EXPECT_EQ(CountDecimals(2.5, 1e-6), 1);
    EXPECT_EQ(CountDecimals(0.125, 1e-6), 3);
    EXPECT_EQ(CountDecimals(1.23456789, 1e-6), 8);
    EXPECT_EQ(CountDecimals(std::numeric_limits<double>::infinity(), 1e-6), 0);
    EXPECT_EQ(CountDecimals(std::nan(""), 1e-6), 0);
    // At most six decimals, the last rounded (1.1234567 to 1.123457), with trailing zeros and a
    // bare point dropped.
    EXPECT_EQ(FormatWithDecimals(2.0), "2");
    EXPECT_EQ(FormatWithDecimals(-0.75), "-0.75");
    EXPECT_EQ(FormatWithDecimals(1.1234567), "1.123457");
    EXPECT_EQ(FormatWithDecimals(1.0 / 3.0), "0.333333");
}
