#pragma once
// Numbers read from the start of a text and written in fixed notation, the
// same way whatever the user's locale: '.' is the only decimal point. The
// typed cells, the fraction texts and every data file go through these.
//
// A scan skips leading white space and reads as much of a number as it can;
// it returns the position just past the number, or 0 when there was no
// number at all (then nothing counts as read, not even the white space), so
// callers can tell whether anything follows.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace numtext {

template <typename Ch>
constexpr bool isSpace(Ch c)
{
    return c == Ch(' ') || c == Ch('\t') || c == Ch('\n') || c == Ch('\v') || c == Ch('\f') ||
           c == Ch('\r');
}

template <typename Ch>
constexpr bool isDigit(Ch c)
{
    return c >= Ch('0') && c <= Ch('9');
}

// An optional sign and decimal digits. A value beyond the range of Int is
// held at the nearest limit. No digits: value 0, result 0.
template <typename Int, typename Ch>
size_t scanInteger(std::basic_string_view<Ch> s, Int& value)
{
    static_assert(std::is_integral_v<Int> && std::is_signed_v<Int>);
    value = 0;
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == Ch('+') || s[i] == Ch('-'))) {
        negative = s[i] == Ch('-');
        ++i;
    }
    if (i >= s.size() || !isDigit(s[i])) return 0;
    // Accumulate the magnitude; the negative limit is one larger than the
    // positive one.
    using U = std::make_unsigned_t<Int>;
    const U limit = negative ? U(std::numeric_limits<Int>::max()) + 1u
                             : U(std::numeric_limits<Int>::max());
    U magnitude = 0;
    bool saturated = false;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        if (saturated) continue;
        const U digit = U(s[i] - Ch('0'));
        if (magnitude > (limit - digit) / 10u) {
            magnitude = limit;
            saturated = true;
        } else {
            magnitude = magnitude * 10u + digit;
        }
    }
    if (negative)
        value = magnitude == U(std::numeric_limits<Int>::max()) + 1u
                    ? std::numeric_limits<Int>::min()
                    : -Int(magnitude);
    else
        value = Int(magnitude);
    return i;
}

// An optional sign, digits with an optional '.' and more digits (at least
// one digit in all), and an optional exponent (e or E, an optional sign,
// digits). A number too large or too small for a double is refused:
// value 0 and inRange false (the position past it is still returned).
template <typename Ch>
size_t scanDouble(std::basic_string_view<Ch> s, double& value, bool& inRange)
{
    value = 0.0;
    inRange = true;
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    std::string number;
    if (i < s.size() && (s[i] == Ch('+') || s[i] == Ch('-'))) {
        if (s[i] == Ch('-')) number.push_back('-');
        ++i;
    }
    size_t digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i, ++digits) number.push_back(char(s[i]));
    if (i < s.size() && s[i] == Ch('.')) {
        number.push_back('.');
        ++i;
        for (; i < s.size() && isDigit(s[i]); ++i, ++digits) number.push_back(char(s[i]));
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == Ch('e') || s[i] == Ch('E'))) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == Ch('+') || s[j] == Ch('-'))) {
            exponent.push_back(char(s[j]));
            ++j;
        }
        if (j < s.size() && isDigit(s[j])) {
            for (; j < s.size() && isDigit(s[j]); ++j) exponent.push_back(char(s[j]));
            number += exponent;
            i = j;
        }
    }
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    (void)ptr;
    if (ec == std::errc()) {
        value = v;
    } else {
        inRange = false;
    }
    return i;
}

// x in fixed notation with the given number of decimals, as printf's "%.*f"
// writes it in the C locale.
std::string formatFixed(double x, int decimals);

} // namespace numtext
