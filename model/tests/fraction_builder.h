#pragma once
// The fractional value the model's tests build their sizes from: the three
// parts exactly as given, not normalised.

#include "model/fractional_double.h"

#include <cstdint>

namespace modeltest {

inline fractional_double fraction(double whole, int64_t numerator = 0, int64_t denominator = 1)
{
    fractional_double f;
    f.whole = whole;
    f.numerator = numerator;
    f.denominator = denominator;
    return f;
}

} // namespace modeltest
