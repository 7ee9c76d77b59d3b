#pragma once
// A point of two doubles and the closed-interval tests of the layout engines
// and the layout editor.

#include <cstdint>

struct TPoint2D {
    double x = 0.0;
    double y = 0.0;
};

void ClearPoint2D(TPoint2D& p);
bool IsInRange(int32_t a, int32_t lo, int32_t hi);
// [a, b] and [c, d] share more than an end point.
bool SegmentsOverlap(int32_t a, int32_t b, int32_t c, int32_t d);
