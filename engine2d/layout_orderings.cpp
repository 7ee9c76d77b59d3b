// Orders sheet layouts and whole rectangular solutions: most covered area,
// then (waste type 1) the least reach of the used part, then the largest
// wastes, then the fewest wastes, and for solutions the priority coverage of
// their sheets.

#include "engine2d/layout_orderings.h"

#include "engine2d/global_solution.h"
#include "engine2d/sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTolerance = 0.01;

// -1 when a exceeds b by more than t, 1 when b exceeds a, else 0.
int largerWins(double a, double b, double t)
{
    if (a - b > t) return -1;
    if (b - a > t) return 1;
    return 0;
}

int smallerWins(int32_t a, int32_t b)
{
    if (a < b) return -1;
    if (a > b) return 1;
    return 0;
}

// The position rule of two layouts: the less the used part reaches, the
// better, judged on the first layout's shape or on the N-stage direction.
int layoutPositionRule(const Chromosome& a, const Chromosome& b, const LayoutOrderOptions& o)
{
    if (o.guillotine || o.nested) {
        if (a.height < a.width) return smallerWins(a.last_x, b.last_x);
        if (a.height > a.width) return smallerWins(a.last_y, b.last_y);
        return smallerWins(std::min(a.last_x, a.last_y), std::min(b.last_x, b.last_y));
    }
    if (o.firstDirection != 0) return smallerWins(a.last_x, b.last_x);
    return smallerWins(a.last_y, b.last_y);
}

int compareLayouts(const Chromosome& a, const Chromosome& b, const LayoutOrderOptions& o, bool byArea)
{
    if (b.pieceCount == 0) return -1;
    if (a.pieceCount == 0) return 1;
    int r = byArea ? largerWins(a.covered_area_by_parts_full, b.covered_area_by_parts_full, kTolerance)
                   : largerWins(a.covered_area_percent, b.covered_area_percent, kTolerance);
    if (r != 0) return r;
    if (o.wasteType == 1) {
        r = layoutPositionRule(a, b, o);
        if (r != 0) return r;
    }
    if (byArea && (a.width != b.width || a.height != b.height)) return 1;
    r = largerWins(a.surfmax1, b.surfmax1, kTolerance);
    if (r != 0) return r;
    r = largerWins(a.surfmax2, b.surfmax2, kTolerance);
    if (r != 0) return r;
    return smallerWins(a.wasteCount, b.wasteCount);
}
} // namespace

int CompareSheetLayouts(const Chromosome& a, const Chromosome& b, const LayoutOrderOptions& options)
{
    return compareLayouts(a, b, options, false);
}

int CompareSheetLayoutsByArea(const Chromosome& a, const Chromosome& b,
                              const LayoutOrderOptions& options)
{
    return compareLayouts(a, b, options, true);
}

int ComparePriorityCoverage(const Chromosome& a, const Chromosome& b)
{
    if (a.width != b.width || a.height != b.height) return 1;
    const int32_t k = std::min(a.number_of_used_priorities, b.number_of_used_priorities);
    if (k <= 0 || !a.distinct_priorities || !b.distinct_priorities ||
        !a.surface_covered_by_priorities || !b.surface_covered_by_priorities)
        return 1;
    if (a.distinct_priorities[0] < b.distinct_priorities[0]) return -1;
    if (a.distinct_priorities[0] > b.distinct_priorities[0]) return 1;
    const double sa = a.surface_covered_by_priorities[0];
    const double sb = b.surface_covered_by_priorities[0];
    if (std::fabs(sa - sb) <= kTolerance) return 0;
    return sa > sb ? -1 : 1;
}

bool CompareSolutions2D(const TGlobalSolution& a, const TGlobalSolution& b,
                        const LayoutOrderOptions& options)
{
    if (b.totalPieces == 0) return a.totalPieces != 0;
    if (a.totalPieces == 0) return false;

    if (a.totalCovered - b.totalCovered > 0.0001) return true;
    if (b.totalCovered - a.totalCovered > 0.0001) return false;

    // Deliberately lopsided: a small gain in A's favour counts, a loss only
    // when it is larger.
    if (b.totalUncovered - a.totalUncovered > 0.001) return true;
    if (a.totalUncovered - b.totalUncovered > 0.01) return false;

    if (options.wasteType == 1) {
        if (options.guillotine || options.nested) {
            if (a.lastHeight < a.lastWidth) {
                if (a.lastX != b.lastX) return a.lastX < b.lastX;
            } else if (a.lastHeight > a.lastWidth) {
                if (a.lastY != b.lastY) return a.lastY < b.lastY;
            } else {
                return std::min(a.lastX, a.lastY) < std::min(b.lastX, b.lastY);
            }
        } else if (options.firstDirection != 0) {
            if (a.lastX != b.lastX) return a.lastX < b.lastX;
        } else {
            if (a.lastY != b.lastY) return a.lastY < b.lastY;
        }
    }

    if (a.largestWaste - b.largestWaste > kTolerance) return true;
    if (b.largestWaste - a.largestWaste > kTolerance) return false;

    if (a.totalWastes < b.totalWastes) return true;

    const TSheetListNode* p = a.sheets.head;
    const TSheetListNode* q = b.sheets.head;
    for (; p && q; p = p->next, q = q->next) {
        if (!p->item || !q->item) return false;
        const int r = ComparePriorityCoverage(*p->item, *q->item);
        if (r == -1) return true;
        if (r == 1) return false;
    }
    return false;
}
