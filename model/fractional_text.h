#pragma once
// The two text forms of fractional numbers.
//
// Screen form (grid cells, dialogs): "5", "3/4", "5 3/4", "-3 1/2", "-1/2",
// a decimal with the user's decimal separator ("2,5" in a comma locale), and
// "0" for zero. Read with TryParseFraction / ParseFraction.
//
// File form (XML and other data files), always written with '.' by the
// files: "12", "0 3/4", "5 3/4", "2.5", "0.333333" (at most six decimals),
// "0 -1/2". Read with ParseFractionAnsi and '.'.
//
// A text is "W", "N/D" or "W N/D"; W may be a decimal. Parsing does not
// reduce: "6/4" reads as 6/4.

#include "model/fractional_double.h"

#include <cstdint>
#include <string>
#include <string_view>

// True when the whole text forms a valid number. The separator character is
// read as the decimal point ('.' is read as well). Trailing blanks, tabs and
// line breaks are ignored; leading white space is skipped where a number is
// read. On false the value holds what was read so far, which may include a
// denominator of 0: use it only after a successful parse.
bool ParseFractionW(fractional_double& out, std::u16string_view text, char16_t separator);
bool ParseFractionAnsi(fractional_double& out, std::string_view text, char separator);
// Integers only ("2.5" is refused); a denominator of 0 is not refused. In
// "W N/D" the whole number must be followed directly by the blank.
bool ParseFractionLongW(fractional_long& out, std::u16string_view text);

// Trim (characters up to U+0020 at both ends), then parse with the user's
// decimal separator (platform/locale.h).
bool TryParseFraction(std::u16string_view text, fractional_double& out);
bool TryParseFractionLong(std::u16string_view text, fractional_long& out);
// Every number a person gives (typed, pasted, in a setting's field or an
// imported table), whatever its kind, has one form: an optional sign ('+'
// or '-'), digits and, where the kind takes decimals, one decimal mark and
// more digits; a size may add a fraction. The mark is the user's decimal
// separator; where that is a comma a point is read as the decimal mark too,
// as a text copied from a file or another desktop holds it. Refused alike
// by every kind:
// - a number grouped in thousands by the mark that is not the decimal
//   separator ("1.200" or "1.200,5" where the separator is a comma,
//   "1,200.5" where it is a point, as spreadsheets copy formatted cells),
//   also as the whole number before a fraction ("1,200 1/2"): read as a
//   decimal it would be a thousandth of what was meant;
// - an exponent ("5e2", "1e12"): the program never writes one, and a text
//   that holds one is no number a person meant to type;
// - blanks inside, words, infinities.
// The text is trimmed first (characters up to U+0020 at both ends).
//
// A size: a decimal of that form, or a fraction "N/D" or "W N/D" with W of
// that form, N digits and D a whole number above 0; a sign belongs before
// the number ("2/-3" and "1 -2/3" are refused). On false `out` is 0.
bool TryParseTypedFraction(std::u16string_view text, fractional_double& out);
// A decimal number of that form: a price, a component's quantity.
bool TryParseTypedNumber(std::u16string_view text, double& value);
// A whole number of that form, without a decimal mark: a count, a grain. A
// value beyond 64 bits is held at the nearest limit.
bool TryParseTypedWholeNumber(std::u16string_view text, int64_t& value);
// The screen form of a decimal number: plain digits (never an exponent, up
// to 15 significant digits, no "-0") with the user's decimal separator.
std::u16string FormatDecimal(double x);
// Whether the trimmed text is such a grouped number: an optional sign, one
// to three digits (not led by 0), one or more groups of the other mark and
// three digits, and an optional decimal part.
bool IsDigitGroupedNumber(std::u16string_view text, char16_t decimalSeparator);
// For cells validated when they were typed: 0 for a blank text, otherwise
// what the parse reads, whether or not the whole text read. A negative
// denominator is moved into the numerator and a denominator of 0 drops the
// fraction, so the result always has a positive denominator.
fractional_double ParseFraction(std::u16string_view text);

// The screen form, with the user's decimal separator.
std::u16string FormatFraction(const fractional_double& f);
// The file form with the given separator in place of '.'.
std::string FormatFractionAnsi(const fractional_double& f, char separator);

// x with as many decimals as CountDecimals(x, 1e-6) finds, when that is at
// most 6; otherwise with 6 decimals. Always '.'.
std::string FormatWithDecimals(double x);
// The number of decimals x needs: how many times it is multiplied by ten
// before it lies within the tolerance of a whole number. 0 for infinities
// and NaN.
int CountDecimals(double x, double tolerance);

// A denominator of 0 or below outside the data model made usable: a negative
// one moves its sign into the numerator, 0 drops the fraction. Readers of
// files apply it to what they parse.
void makeDenominatorPositive(fractional_double& f);
