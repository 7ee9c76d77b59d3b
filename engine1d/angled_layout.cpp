// Layout of pieces with angled ends on one bar. A piece's leading end is
// chosen so that it nests against the previous piece's trailing end as
// closely as possible; parallel mitres share their slanted overlap, which is
// w / tan(M) for a profile of width w, and a slanted kerf is k / cos(90 - E')
// wide along the bar.
#include "engine1d/angled_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Keeps the quick rejection of a piece on the safe side of rounding.
constexpr double kBoundSlack = 0.000001;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

bool acceptableLeftover(double leftover, int32_t scrapLimit, int32_t remnantLimit)
{
    return (scrapLimit == 0 && remnantLimit == 0) || leftover <= scrapLimit || leftover >= remnantLimit;
}

// Whether an angle lies strictly on the other side of square from another.
bool oppositeSides(double previousTrailing, double leading)
{
    return (previousTrailing > 90.0 && leading < 90.0) || (previousTrailing < 90.0 && leading > 90.0);
}

struct LayoutState {
    int32_t count = 0;
    int64_t laid = 0;
    double net = 0.0;
    double used = 0.0;
};

} // namespace

double foldAngle(double degrees)
{
    return degrees <= 90.0 ? degrees : 180.0 - degrees;
}

double TrailingAngle(uint8_t turnOx, uint8_t turnOy, uint8_t turnOz, const part1d& piece)
{
    double a = piece.angle1;
    double b = piece.angle2;
    if (turnOx) {
        a = 180.0 - a;
        b = 180.0 - b;
    }
    if (turnOy) {
        const double na = 180.0 - b;
        const double nb = 180.0 - a;
        a = na;
        b = nb;
    }
    return turnOz ? a : b;
}

double BarEndLeftover(int32_t capacity, int32_t kerf, const Chromosome1D& individual, double& grossWaste)
{
    grossWaste = capacity - individual.net_length;
    const double leftover = capacity - individual.used_length - kerf;
    return leftover >= 0.0 ? leftover : 0.0;
}

double SharpestEndAngle(const part1d& piece, double tolerance)
{
    const double a1 = piece.angle1;
    const double a2 = piece.angle2;
    double x = a1;
    if (a1 > 180.0 - a1 + tolerance) x = 180.0 - a1;
    if (x > a2 + tolerance) x = a2;
    if (x > 180.0 - a2 + tolerance) return 180.0 - a2;
    return x;
}

void LayoutAngledPiecesOnBar(int32_t n, const part1d_array& parts, Chromosome1D& individual,
                             int32_t& placedCount, std::span<bar_piece> placed, int32_t maxPieces,
                             int32_t kerf, int32_t capacity, int32_t width, double tolerance,
                             int32_t scrapLimit, int32_t remnantLimit)
{
    n = std::min<int64_t>({static_cast<int64_t>(n), static_cast<int64_t>(individual.order.size()),
                           static_cast<int64_t>(placed.size())});
    const int32_t partCount = std::min<int32_t>(parts.count, static_cast<int32_t>(parts.items.size()));

    LayoutState running;
    LayoutState saved;
    auto leftover = [&](const LayoutState& s) {
        const double l = capacity - s.used - kerf;
        return l < 0.0 ? 0.0 : l;
    };
    auto saveIfAcceptable = [&]() {
        if (acceptableLeftover(leftover(running), scrapLimit, remnantLimit)) saved = running;
    };

    int32_t cachedFor = -1;
    double trailing = 90.0;
    double trailingFold = 90.0;
    double cutAlongBar = 0.0;
    double largestAllowance = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t entry = individual.order[static_cast<size_t>(i)];
        if (entry < 0) break;
        if (entry >= partCount) continue; // not a part of this table
        const part1d& piece = parts[entry];
        const double length = piece.length;
        const double a1 = foldAngle(piece.angle1);
        const double a2 = foldAngle(piece.angle2);

        if (running.count == 0) {
            // The end nearer to square leads.
            bar_piece laid;
            laid.part = entry;
            if (a1 < a2) laid.turn_oy = 1;
            placed[0] = laid;
            running.count = 1;
            running.used += length;
            running.net += length;
            running.laid += piece.length;
            saveIfAcceptable();
            continue;
        }

        if (maxPieces != 0 && running.count >= maxPieces) continue;

        // The last laid piece's end and the cut behind it change only when
        // a piece is laid; the pieces that do not fit reuse them.
        if (cachedFor != running.count) {
            const bar_piece& last = placed[static_cast<size_t>(running.count - 1)];
            trailing = TrailingAngle(last.turn_ox, last.turn_oy, last.turn_oz, parts[last.part]);
            trailingFold = foldAngle(trailing);
            cutAlongBar = kerf / std::cos(radians(90.0 - trailingFold));
            // No nesting allowance against this end exceeds the one at its
            // own angle (the allowance falls as the angle grows); an end
            // outside (0, 90] gets no quick rejection at all.
            if (width <= 0 || std::fabs(trailingFold - 90.0) <= tolerance)
                largestAllowance = 0.0;
            else if (trailingFold > 0.0 && trailingFold < 90.0)
                largestAllowance = width / std::tan(radians(trailingFold));
            else
                largestAllowance = std::numeric_limits<double>::infinity();
            cachedFor = running.count;
        }
        if (running.used + cutAlongBar + length - largestAllowance > capacity + kBoundSlack) continue;

        auto increment = [&](double leadingFold, double& allowance) {
            const double m = std::max(trailingFold, leadingFold);
            allowance = std::fabs(m - 90.0) <= tolerance ? 0.0 : width / std::tan(radians(m));
            if (running.used + cutAlongBar + length - allowance <= capacity)
                return length + cutAlongBar - allowance;
            return -1.0;
        };

        double allowance1 = 0.0;
        double allowance2 = 0.0;
        const double t1 = increment(a1, allowance1);
        const double t2 = std::fabs(a1 - a2) > tolerance ? increment(a2, allowance2) : -1.0;

        int orientation = 0;
        if (t1 > 0.0 && t2 > 0.0) {
            if (t1 < t2)
                orientation = 1;
            else if (std::fabs(t1 - t2) <= tolerance)
                orientation = a2 > a1 ? 2 : 1;
            else
                orientation = 2;
        } else if (t1 > 0.0) {
            orientation = 1;
        } else if (t2 > 0.0) {
            orientation = 2;
        } else {
            continue; // fits in neither orientation; later pieces are still tried
        }

        bar_piece laid;
        laid.part = entry;
        if (orientation == 1) {
            running.used += t1;
            running.net += length - allowance1;
            if (!oppositeSides(trailing, piece.angle1)) laid.turn_ox = 1;
        } else {
            running.used += t2;
            running.net += length - allowance2;
            if (oppositeSides(trailing, piece.angle2))
                laid.turn_oz = 1;
            else
                laid.turn_oy = 1;
        }
        placed[static_cast<size_t>(running.count)] = laid;
        ++running.count;
        running.laid += piece.length;
        saveIfAcceptable();
    }

    placedCount = saved.count;
    individual.laid_length = saved.laid;
    individual.net_length = saved.net;
    individual.used_length = saved.used;
}
