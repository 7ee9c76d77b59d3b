#pragma once
// How a cut lies: horizontal when its end points share y, and where it lies
// across its line, read from its second end point.

#include "engine2d/sheet_records.h"

#include <cstdint>

inline bool isHorizontal(const sheet_cut& c)
{
    return c.y1 == c.y2;
}

inline int32_t positionOf(const sheet_cut& c)
{
    return isHorizontal(c) ? c.y2 : c.x2;
}
