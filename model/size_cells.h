#pragma once
// Hashing for sizes that are equal within the fractions' tolerance. Two equal
// sizes agree exactly in numerator and denominator and their whole parts lie
// within 1e-6, so they share a cell of a thousandth or lie in neighbouring
// cells. Grouping by (exact part, cell) and looking across a border only when
// a whole part lies that close to it finds every equal item without
// comparing each item with every other; equality itself is still decided by
// the records' own comparison.
#include "model/fractional_double.h"
#include "model/my_w_string.h"
#include "platform/text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace sizecells {

inline constexpr uint64_t kSeed = 1469598103934665603ull;

inline void mix(uint64_t& h, uint64_t v) { h = (h ^ v) * 0x100000001B3ull + 0x9E3779B97F4A7C15ull; }

// The parts of a size that equal sizes share exactly.
inline void mixFraction(uint64_t& h, const fractional_double& v)
{
    mix(h, static_cast<uint64_t>(v.numerator));
    mix(h, static_cast<uint64_t>(v.denominator));
}

// A text as the case-blind comparison sees it.
inline void mixFoldedText(uint64_t& h, const my_w_string& text)
{
    for (const char16_t c : text.text) mix(h, platform::toLowerChar(c));
    mix(h, 0xFFFFu);
}

// The cell of a thousandth a whole part lies in; NaN equals nothing, huge
// sizes share the outermost cells.
inline int64_t cellOf(double whole)
{
    if (!(whole == whole)) return INT64_MIN;
    return static_cast<int64_t>(std::clamp(std::floor(whole * 1000.0), -9.0e15, 9.0e15));
}

// Whether a whole part lies close enough to the cell below (side -1) or above
// (side 1) for an equal one to lie there.
inline bool nearBorder(double whole, int side)
{
    if (!(whole == whole)) return false;
    const double scaled = whole * 1000.0;
    const double below = scaled - std::floor(scaled);
    return side < 0 ? below < 0.01 : below > 0.99;
}

// The key of the cell (shifted by dl and dw) of a length and width whose
// exact parts hash to `exact`.
inline uint64_t cellKey(uint64_t exact, double length, double width, int dl = 0, int dw = 0)
{
    mix(exact, static_cast<uint64_t>(cellOf(length) + dl));
    mix(exact, static_cast<uint64_t>(cellOf(width) + dw));
    return exact;
}

// Calls visit(key) for the cell of the size and every neighbouring cell an
// equal size may lie in; visit returns false to stop.
template <typename Visit>
void forEachNearCell(uint64_t exact, double length, double width, Visit visit)
{
    for (int dl = -1; dl <= 1; ++dl) {
        if (dl != 0 && !nearBorder(length, dl)) continue;
        for (int dw = -1; dw <= 1; ++dw) {
            if (dw != 0 && !nearBorder(width, dw)) continue;
            if (!visit(cellKey(exact, length, width, dl, dw))) return;
        }
    }
}

} // namespace sizecells
