/*
 * Reads and writes fractional numbers ("W", "N/D", "W N/D") as text. One parseFraction template
 * serves both the wide screen text and the narrow file text. The typed-input checks sit on top of
 * it: trimControls, IsDigitGroupedNumber and typedNumberForm refuse grouped numbers, exponents and
 * stray signs before ParseFractionW or numtext reads a value. The formatters write the whole part,
 * then " N/D" when there is a numerator. localeSeparator supplies the user's decimal separator to
 * every screen-form function.
 */
#include "model/fractional_text.h"

#include "model/number_text.h"
#include "platform/locale.h"
#include "platform/text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

template <typename Ch>
bool isTrailingBlank(Ch c)
{
    return c == Ch(' ') || c == Ch('\t') || c == Ch('\n') || c == Ch('\r');
}

template <typename Ch>
std::basic_string_view<Ch> dropTrailingBlanks(std::basic_string_view<Ch> s)
{
    while (!s.empty() && isTrailingBlank(s.back())) s.remove_suffix(1);
    return s;
}

template <typename Ch>
bool parseFraction(fractional_double& out, std::basic_string_view<Ch> text, Ch separator)
{
    // The separator is changed on a copy, not on the caller's text. Each separator becomes '.', so
    // the scans below see one point character whatever the locale.
    std::basic_string<Ch> copy(dropTrailingBlanks(text));
    for (Ch& c : copy)
        if (c == separator) c = Ch('.');
    const std::basic_string_view<Ch> t(copy);

    // Out is reset first, so a text without a slash leaves the numerator and denominator at their
    // defaults.
    out = fractional_double();
    bool valid = true;
    const size_t slash = t.find(Ch('/'));
    if (slash != std::basic_string_view<Ch>::npos) {
        const auto denominatorText = t.substr(slash + 1);
        int64_t denominator = 0;
        const size_t end = numtext::scanInteger(denominatorText, denominator);
        out.denominator = denominator;
        // A zero or partly read denominator marks the text invalid, but reading goes on so out
        // still holds what was read.
        if (denominator == 0 || end != denominatorText.size()) valid = false;

        // Blanks before the slash are dropped. "5 3 /4" then splits like "5 3/4": before is "5 3",
        // the blank at index 1 gives whole 5 and numerator text "3".
        const auto before = dropTrailingBlanks(t.substr(0, slash));
        auto numeratorText = before;
        const size_t blank = before.find(Ch(' '));
        if (blank != std::basic_string_view<Ch>::npos) {
            // What lies between the whole number and the blank is not looked at.
            double whole = 0.0;
            bool inRange = true;
            // Only the range check counts here; where the whole-number scan stops is ignored.
            numtext::scanDouble(before, whole, inRange);
            out.whole = whole;
            if (!inRange) valid = false;
            numeratorText = before.substr(blank + 1);
        }
        int64_t numerator = 0;
        const size_t numeratorEnd = numtext::scanInteger(numeratorText, numerator);
        out.numerator = numerator;
        if (numeratorEnd != numeratorText.size()) valid = false;
    } else {
        double whole = 0.0;
        bool inRange = true;
        // Without a slash the whole text must be one decimal. "2.5" gives whole 2.5 with the
        // default numerator and denominator.
        const size_t end = numtext::scanDouble(t, whole, inRange);
        out.whole = whole;
        if (!inRange || end != t.size()) valid = false;
    }
    return valid;
}

std::u16string_view trimControls(std::u16string_view s)
{
    while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
    while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
    return s;
}

char16_t localeSeparator()
{
    // Going through unsigned char keeps a negative char value from widening to a large char16_t.
    return static_cast<char16_t>(static_cast<unsigned char>(platform::decimalSeparator()));
}

template <typename Int>
Int truncSaturating(double x)
{
    // NaN gives 0, and a value at or past a limit gives that limit, so the cast only sees values
    // inside the type's range. For example, 1e30 as int32_t gives 2147483647.
    if (std::isnan(x)) return 0;
    if (x <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (x >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(x);
}

std::u16string widen(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// A whole part that is not a whole number: the one plain form every size
// reader takes (up to 15 significant digits, never an exponent, which a
// pasted or imported size would not come back from), with the user's
// decimal separator.
std::u16string formatGeneral(double x, char16_t separator)
{
    // NaN and infinities are written as words before the number formatter is called.
    if (std::isnan(x)) return u"NAN";
    if (std::isinf(x)) return x > 0 ? u"INF" : u"-INF";
    std::u16string out = widen(platform::plainNumberText(x));
    for (char16_t& c : out)
        if (c == u'.') c = separator;
    return out;
}

} // namespace

bool ParseFractionW(fractional_double& out, std::u16string_view text, char16_t separator)
{
    return parseFraction<char16_t>(out, text, separator);
}

bool ParseFractionAnsi(fractional_double& out, std::string_view text, char separator)
{
    return parseFraction<char>(out, text, separator);
}

bool ParseFractionLongW(fractional_long& out, std::u16string_view text)
{
    const std::u16string_view t = dropTrailingBlanks(text);
    out = fractional_long();
    bool valid = true;
    const size_t slash = t.find(u'/');
    if (slash != std::u16string_view::npos) {
        const auto denominatorText = t.substr(slash + 1);
        int32_t denominator = 0;
        if (numtext::scanInteger(denominatorText, denominator) != denominatorText.size()) valid = false;
        out.denominator = denominator;

        const auto before = dropTrailingBlanks(t.substr(0, slash));
        auto numeratorText = before;
        const size_t blank = before.find(u' ');
        if (blank != std::u16string_view::npos) {
            int32_t whole = 0;
            // The whole-number scan must stop exactly at the blank. In "5 3/4" it stops at 1, the
            // blank's index; in "5x 3/4" it stops at 1 while the blank is at 2, so the text is
            // refused.
            if (numtext::scanInteger(before, whole) != blank) valid = false;
            out.whole = whole;
            numeratorText = before.substr(blank + 1);
        }
        int32_t numerator = 0;
        if (numtext::scanInteger(numeratorText, numerator) != numeratorText.size()) valid = false;
        out.numerator = numerator;
    } else {
        int32_t whole = 0;
        if (numtext::scanInteger(t, whole) != t.size()) valid = false;
        out.whole = whole;
    }
    return valid;
}

bool TryParseFraction(std::u16string_view text, fractional_double& out)
{
    return ParseFractionW(out, trimControls(text), localeSeparator());
}

bool IsDigitGroupedNumber(std::u16string_view text, char16_t decimalSeparator)
{
    const std::u16string_view t = trimControls(text);
    // The grouping mark is the other mark: '.' when the separator is ',', and ',' for any other
    // separator.
    const char16_t mark = decimalSeparator == u',' ? u'.' : u',';
    size_t i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    const size_t lead = i;
    while (i < t.size() && numtext::isDigit(t[i]) && i - lead < 4) ++i;
    if (i == lead || i - lead > 3 || t[lead] == u'0') return false;
    int groups = 0;
    // Take "1.200,5" with ',' as separator: the lead "1" ends at 1, ".200" is one group with i at
    // 5, t[5] is the separator, and "5" is all digits, so the result is true.
    while (i + 3 < t.size() && t[i] == mark && numtext::isDigit(t[i + 1]) && numtext::isDigit(t[i + 2]) &&
           numtext::isDigit(t[i + 3])) {
        i += 4;
        ++groups;
        if (i < t.size() && numtext::isDigit(t[i])) return false; // a group of more than three
    }
    if (groups == 0) return false;
    if (i == t.size()) return true;
    if (t[i] != decimalSeparator) return false;
    for (++i; i < t.size(); ++i)
        if (!numtext::isDigit(t[i])) return false;
    return true;
}

namespace {

// The one form of a typed number (fractional_text.h), on a trimmed text:
// an optional sign, digits and, where `decimals`, one decimal mark (the
// user's separator, or a point where that is a comma) with more digits;
// at least one digit in all. The text is given back with '.' as its mark.
bool typedNumberForm(std::u16string_view t, bool decimals, std::u16string& dotted)
{
    const char16_t separator = localeSeparator();
    // Grouped texts are refused before any mark becomes a point. Otherwise "1.200" with a comma
    // separator would read as 1.2.
    if (t.empty() || IsDigitGroupedNumber(t, separator))
        return false;
    dotted.assign(t);
    size_t i = 0;
    if (dotted[i] == u'+' || dotted[i] == u'-')
        ++i;
    bool digit = false;
    bool mark = false;
    for (; i < dotted.size(); ++i) {
        char16_t& c = dotted[i];
        if (numtext::isDigit(c)) {
            digit = true;
        } else if (decimals && !mark && (c == separator || (c == u'.' && separator == u','))) {
            mark = true;
            c = u'.';
        } else {
            return false; // a second sign or mark, an exponent, a blank, a word
        }
    }
    // A lone sign or mark has no digit, so "-" or "," is refused.
    return digit;
}

} // namespace

bool TryParseTypedNumber(std::u16string_view text, double& value)
{
    std::u16string dotted;
    if (!typedNumberForm(trimControls(text), true, dotted))
        return false;
    double v = 0.0;
    bool inRange = true;
    // The scan must read all of the dotted text, stay in range and give a finite value.
    if (numtext::scanDouble(std::u16string_view(dotted), v, inRange) != dotted.size() || !inRange ||
        !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool TryParseTypedWholeNumber(std::u16string_view text, int64_t& value)
{
    std::u16string digits;
    // Passing false for decimals refuses any mark, so digits holds only an optional sign and
    // digits.
    if (!typedNumberForm(trimControls(text), false, digits))
        return false;
    int64_t v = 0;
    numtext::scanInteger<int64_t>(std::u16string_view(digits), v);
    value = v;
    return true;
}

std::u16string FormatDecimal(double x)
{
    return formatGeneral(x, localeSeparator());
}

bool TryParseTypedFraction(std::u16string_view text, fractional_double& out)
{
    out = fractional_double();
    const std::u16string_view t = trimControls(text);
    // A blank text is a valid 0.
    if (t.empty())
        return true;
    const size_t slash = t.find(u'/');
    if (slash == std::u16string_view::npos) {
        double whole = 0.0;
        if (!TryParseTypedNumber(t, whole))
            return false;
        out.whole = whole;
        return true;
    }
    fractional_double f;
    // ParseFractionW has to read the whole text; the checks that follow only refuse some of what
    // it accepts.
    if (!ParseFractionW(f, t, localeSeparator()))
        return false;
    // A sign belongs before the number: "2/-3" or "1 -2/3" would be
    // rounded and stored as something else than what was meant.
    if (f.denominator <= 0)
        return false;
    const std::u16string_view before = dropTrailingBlanks(t.substr(0, slash));
    const size_t blank = before.find(u' ');
    if (blank != std::u16string_view::npos) {
        // The file reading passes over what follows the whole number ("1,5
        // 1/2" read where the point is the decimal separator would be
        // 1 1/2): typed, it is a number of the one form.
        double whole = 0.0;
        // The whole number must pass TryParseTypedNumber on its own, so "1,200 1/2" is refused
        // through IsDigitGroupedNumber.
        if (!TryParseTypedNumber(before.substr(0, blank), whole))
            return false;
        std::u16string_view numerator = before.substr(blank + 1);
        while (!numerator.empty() && numtext::isSpace(numerator.front())) numerator.remove_prefix(1);
        // After the blanks, the numerator must start with a digit, so "1 -2/3" and "1 +2/3" are
        // refused here.
        if (numerator.empty() || !numtext::isDigit(numerator.front())) return false;
    }
    out = f;
    return true;
}

bool TryParseFractionLong(std::u16string_view text, fractional_long& out)
{
    return ParseFractionLongW(out, trimControls(text));
}

fractional_double ParseFraction(std::u16string_view text)
{
    fractional_double f;
    const std::u16string_view t = trimControls(text);
    if (t.empty()) return f;
    ParseFractionW(f, t, localeSeparator());
    // A negative denominator moves into the numerator: "3/-4" becomes -3/4.
    makeDenominatorPositive(f);
    return f;
}

void makeDenominatorPositive(fractional_double& f)
{
    if (f.denominator > 0) return;
    if (f.denominator == 0) {
        // A zero denominator keeps the whole part and makes the fraction 0/1.
        f.numerator = 0;
        f.denominator = 1;
    } else if (f.denominator == std::numeric_limits<int64_t>::min() ||
               f.numerator == std::numeric_limits<int64_t>::min()) {
        // Negating INT64_MIN would overflow, so such a fraction is replaced by what
        // FractionToDouble gives.
        f = FractionToDouble(f);
    } else {
        f.numerator = -f.numerator;
        f.denominator = -f.denominator;
    }
}

std::u16string FormatFraction(const fractional_double& f)
{
    std::u16string text;
    const int64_t t = truncSaturating<int64_t>(f.whole);
    // A whole part within 1e-7 of an integer is written as that integer, and 0 is left out. So 5
    // 3/4 gives "5 3/4", and 0 3/4 gives "3/4".
    if (std::fabs(f.whole - static_cast<double>(t)) <= 1e-7) {
        if (std::fabs(f.whole) > 1e-7) text = widen(std::to_string(t));
    } else {
        text = formatGeneral(f.whole, localeSeparator());
    }
    // A negative fraction with whole 0 keeps its sign in the numerator: "-1/2".
    if (f.numerator != 0) {
        if (!text.empty()) text.push_back(u' ');
        text += widen(std::to_string(f.numerator));
        text.push_back(u'/');
        text += widen(std::to_string(f.denominator));
    } else if (text.empty()) {
        // With no whole part and no fraction, the text is "0".
        text.assign(1, u'0');
    }
    return text;
}

std::string FormatFractionAnsi(const fractional_double& f, char separator)
{
    std::string text;
    // The file form uses a 32-bit whole part and always writes it, so 0 3/4 becomes "0 3/4".
    const int32_t t = truncSaturating<int32_t>(f.whole);
    if (std::fabs(f.whole - t) <= 1e-7)
        text = std::to_string(t);
    else
        text = FormatWithDecimals(f.whole);
    if (f.numerator != 0) {
        text.push_back(' ');
        text += std::to_string(f.numerator);
        text.push_back('/');
        text += std::to_string(f.denominator);
    }
    for (char& c : text)
        if (c == '.') c = separator;
    return text;
}

std::string FormatWithDecimals(double x)
{
    const int n = CountDecimals(x, 1e-6);
    // For 1/3, CountDecimals runs far past 6, so the result is "0.333333". For 0.25 it finds 2,
    // giving "0.25".
    return numtext::formatFixed(x, n <= 6 ? n : 6);
}

int CountDecimals(double x, double tolerance)
{
    if (!std::isfinite(x)) return 0;
    double v = x;
    int n = 0;
    // Ends for every finite x: past 2^52 a double is a whole number.
    while (std::isfinite(v)) {
        // For 0.25 with tolerance 1e-6: 0.25 and 2.5 are not whole, 25 is, so the result is 2.
        if (std::fabs(v - std::round(v)) <= tolerance) return n;
        v *= 10;
        ++n;
    }
    return n;
}
