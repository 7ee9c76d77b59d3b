// Square-cut copies of angled pieces for the second pass of a run.
#include "engine1d/square_cut_copy.h"

#include "engine1d/angled_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {
constexpr double kTolerance = 0.00001;
}

int32_t SquareCutLength(const part1d& piece, int32_t kerf)
{
    constexpr double kLargest = std::numeric_limits<int32_t>::max();
    const double m = SharpestEndAngle(piece, kTolerance);
    double c = 0.0;
    if (kerf != 0) {
        const double cosine = std::cos((90.0 - m) * std::numbers::pi / 180.0);
        // An end within a hair of 0 or 180 degrees: the cut along the bar
        // is longer than any bar can be.
        c = cosine > 0.0 ? kerf / cosine : kLargest;
        if (!(c < kLargest)) return std::numeric_limits<int32_t>::max();
        const double t = std::trunc(c);
        if (c - t > kTolerance) c = t + 1.0;
    }
    const double length = static_cast<double>(piece.length) + std::trunc(c) - kerf;
    if (length >= kLargest) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(length);
}

void MakeSquareCutCopies(const part1d_array& parts, int32_t kerf, int32_t longestBar, part1d_array& copies)
{
    copies.items.clear();
    const int32_t n = std::min<int32_t>(parts.count, static_cast<int32_t>(parts.items.size()));
    copies.items.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int32_t i = 0; i < n; ++i) {
        part1d copy = parts[i];
        copy.length = SquareCutLength(parts[i], kerf);
        copy.angle1 = 90.0;
        copy.angle2 = 90.0;
        if (copy.length <= longestBar) copies.items.push_back(copy);
    }
    copies.count = static_cast<int32_t>(copies.items.size());
}
