#pragma once
// Mixed numbers for every length, width, thickness, trim, position and area:
// a whole part and a fraction, such as 5 3/16. Users who work in inches type
// fractions; users who work in decimals type decimals, which live in the
// whole part with an empty fraction (numerator 0).
//
// Value = whole + s * numerator / denominator, where s is -1 when whole is
// below -1e-6 and +1 otherwise: the fraction counts away from zero, so
// -3 1/2 is whole -3, numerator 1, denominator 2, and -1/2 is whole 0,
// numerator -1, denominator 2.
//
// `==` compares the representation (2.5 and 2 1/2 are not `==`, nor are
// 2 1/2 and 2 2/4); `<`, `<=`, `>`, `>=` compare values with the tolerance
// 1e-6. Arithmetic is exact on values with integral whole parts
// and proper fractions; a product with a non-integral whole part is the
// decimal product. Arithmetic never overflows: a result whose numerator or
// denominator would leave 64 bits becomes the decimal of its value.
//
// The text forms (screen and file) are in model/fractional_text.h.

#include <cstdint>

// The twin with an integer whole part: only parsed, to tell whether a typed
// text is in fractional notation (its numerator is not 0).
struct fractional_long {
    int64_t numerator = 0;
    int64_t denominator = 1;
    int32_t whole = 0;

    fractional_long() = default;
};

class fractional_double {
public:
    int64_t numerator = 0;
    int64_t denominator = 1; // positive in every value of the data model
    double whole = 0.0;

    fractional_double() = default;
    fractional_double(int32_t n) : whole(n) {}
    // A double would otherwise slip through the integer constructor and lose
    // its decimals; assign it instead (`f = 2.5`), which keeps them.
    fractional_double(double) = delete;

    fractional_double& operator=(const fractional_long& other);
    fractional_double& operator=(double x);

    fractional_double& operator+=(const fractional_double& other);
    fractional_double& operator-=(const fractional_double& other);
    // The decimal value(target) * x.
    fractional_double& operator*=(double x);

    // Representation equality: whole parts within 1e-6, numerators and
    // denominators exactly equal.
    bool operator==(const fractional_double& other) const;
    bool operator!=(const fractional_double& other) const { return !(*this == other); }
};

// s * numerator / denominator + whole, computed in extended precision. A
// denominator of 0 (outside the data model) is never divided by: the
// fraction then counts as 0.
double FractionToDouble(const fractional_double& f);

// -1 when x is negative beyond 1e-6, else +1.
int WholePartSign(double x);
// Euclid with truncating remainders; carries a sign when the inputs do.
int64_t Gcd64(int64_t a, int64_t b);
// Lowest terms, and whole units of the fraction moved into the whole part.
// A denominator of 0 or below leaves the value unchanged.
void ReduceFraction(fractional_double& f);

// Round the fraction up or down to a multiple of 1/N (N = 2^(k+1), k the
// position of the user's choice among 1/2 ... 1/32). False when the fraction
// was 0 or already in N-ths (or N is below 1, or a negative fraction's
// N-ths would not fit 64 bits); the value may still have been reduced.
bool RoundFractionUp(fractional_double& f, int32_t N);
bool RoundFractionDown(fractional_double& f, int32_t N);
// A decimal becomes whole + the nearest multiple of 1/N, reduced; a value
// that already has a fraction (or an N below 1) is left unchanged.
void DecimalToFraction(fractional_double& f, double N);

// 10^digit * round(x * 10^-digit), ties to even: _RoundTo(2.346, -2) = 2.35,
// _RoundTo(1234, 2) = 1200. A digit outside -20 ... 20 throws
// std::invalid_argument("Invalid argument").
long double _RoundTo(long double x, int8_t digit);

// Sum and difference: whole parts added or subtracted, the fractions over
// the product of the denominators (a negative difference numerator borrows
// one whole), then reduced. Exact on values with integral whole parts,
// negative ones included (-3 1/2 + 1/4 is -3 1/4, 1/4 - 3/4 is -1/2); a
// decimal whole part together with a fraction gives the decimal result.
fractional_double operator+(const fractional_double& a, const fractional_double& b);
fractional_double operator-(const fractional_double& a, const fractional_double& b);
// Exact (whole parts integral): (den*whole + num) multiplied and reduced, the
// signs of the whole parts not applied. Otherwise the decimal product.
fractional_double operator*(const fractional_double& a, const fractional_double& b);

// whole + n; the fraction is kept as it is, not reduced.
fractional_double operator+(const fractional_double& f, int32_t n);
// whole * n and numerator * n, then reduced.
fractional_double operator*(const fractional_double& f, int32_t n);
// Decimals: FractionToDouble(f) plus, minus or times x, with an empty
// fraction. Note there is no `-` with an integer: `f - 1` takes this form and
// gives a decimal.
fractional_double operator+(const fractional_double& f, double x);
fractional_double operator-(const fractional_double& f, double x);
fractional_double operator*(const fractional_double& f, double x);

// Value comparisons with the tolerance 1e-6: values within 1e-6 of each
// other count as equal.
bool operator<(const fractional_double& a, const fractional_double& b);
bool operator<=(const fractional_double& a, const fractional_double& b);
bool operator>(const fractional_double& a, const fractional_double& b);
bool operator>=(const fractional_double& a, const fractional_double& b);
bool operator==(const fractional_double& a, double x);
bool operator<(const fractional_double& a, double x);
bool operator<=(const fractional_double& a, double x);
bool operator>(const fractional_double& a, double x);
bool operator>=(const fractional_double& a, double x);
