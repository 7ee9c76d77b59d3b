/*
 * Clears a point and tests closed integer intervals; SegmentsOverlap counts how many of the four
 * end points fall inside the other interval.
 */
#include "model/geometry_helpers.h"

void ClearPoint2D(TPoint2D& p)
{
    p.x = 0.0;
    p.y = 0.0;
}

bool IsInRange(int32_t a, int32_t lo, int32_t hi)
{
    return lo <= a && a <= hi;
}

bool SegmentsOverlap(int32_t a, int32_t b, int32_t c, int32_t d)
{
    if (a < d && b == c) return false;
    if (a == d && b > c) return false;
    int hits = 0;
    if (IsInRange(a, c, d)) ++hits;
    if (IsInRange(b, c, d)) ++hits;
    if (IsInRange(c, a, b)) ++hits;
    if (IsInRange(d, a, b)) ++hits;
    return hits >= 2;
}
