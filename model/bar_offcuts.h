#pragma once
// What a bar plan throws away. A bar is its pieces, its leftover, its trims
// and its kerfs: Accept returns the leftover when it is long enough to keep
// (model/run_statistics.h counts it so), and the rest that no piece takes is
// thrown away, so that used, reused and disposed add up to the bar.

#include "model/fractional_double.h"

class Solution1D;

// One bar of the plan, part by part: its two trims, and its kerfs, the
// length the saw turns to dust. The kerfs are what is left of the bar after
// the pieces, the leftover and the trims: the plain cut behind every piece,
// wider along the bar where the cut is mitred, less what two mitred ends
// save by sharing one cut. Never below 0.
struct BarDisposedParts {
    fractional_double leftTrim;
    fractional_double rightTrim;
    fractional_double kerfs;
};
BarDisposedParts DisposedPartsOfBar(const Solution1D& bar);

// The length of one bar of the plan that is thrown away: the leftover when
// it is too short to keep, the trims and the kerfs.
fractional_double DisposedLength(const Solution1D& bar);
