// Scaling of sizes into engine units and back.
#include "control/unit_conversion.h"

#include <cmath>
#include <limits>

namespace unitconv {

namespace {

// Clamps to the int32_t range before the cast, because converting an out-of-range double to an
// integer is undefined; NaN gives 0.
int32_t saturate(double x)
{
    if (std::isnan(x)) return 0;
    if (x >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (x <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

} // namespace

int32_t scaledDouble(double value, double scale)
{
    // Adding 0.5 before floor rounds halves upward rather than away from zero: 2.5 gives 3 but
    // -2.5 gives -2.
    return saturate(std::floor(value * scale + 0.5));
}

int32_t scaled(const fractional_double& value, double scale)
{
    return scaledDouble(FractionToDouble(value), scale);
}

double roundToDecimals(double x, int32_t decimals)
{
    if (!std::isfinite(x)) return x;
    const double p = std::pow(10.0, decimals);
    // The extra factor of 10 and the added or subtracted 5 move x half a unit away from zero
    // before trunc: 1.25 with 1 decimal gives (125 + 5) / 10 = 13, then 1.3.
    const double shifted = x >= 0 ? (x * p * 10.0 + 5.0) / 10.0 : (x * p * 10.0 - 5.0) / 10.0;
    return std::trunc(shifted) / p;
}

void fractionForm(fractional_double& value, uint8_t decimal, double N)
{
    // Only decimal 0 converts; any other decimal count leaves the value as it is.
    if (!decimal) DecimalToFraction(value, N);
}

fractional_double fromDouble(double x, uint8_t decimal, double N)
{
    fractional_double f;
    f = x;
    fractionForm(f, decimal, N);
    return f;
}

bool sameValue(const fractional_double& a, const fractional_double& b)
{
    return std::fabs(FractionToDouble(a) - FractionToDouble(b)) <= 1e-6;
}

} // namespace unitconv
