#pragma once
// Conversions between the user's sizes and the engines' whole units: a size
// times the group's scale on the way in, an engine integer divided by it on
// the way back, rounded to the scale's decimals and, for input typed in
// fractions, turned back into a fraction.

#include "model/fractional_double.h"

#include <cstdint>

namespace unitconv {

// floor(value x scale + 0.5) as a 32-bit integer. The scale search keeps
// every input at or below the limit; derived sizes (a piece less its edge
// bands) saturate instead of overflowing.
int32_t scaled(const fractional_double& value, double scale);
int32_t scaledDouble(double value, double scale);

// x rounded to `decimals` decimals, halves away from zero.
double roundToDecimals(double x, int32_t decimals);

// A decimal value; for fractional input (decimal 0) a value without a
// fraction becomes whole part plus the nearest multiple of 1/N, reduced.
void fractionForm(fractional_double& value, uint8_t decimal, double N);
fractional_double fromDouble(double x, uint8_t decimal, double N);

// Numeric equality within 1e-6.
bool sameValue(const fractional_double& a, const fractional_double& b);

} // namespace unitconv
