#include "model/fractional_double.h"

#include <cfenv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr double kTolerance = 1e-6;

using Wide = __int128;

bool fitsInt64(Wide v)
{
    return v >= Wide(std::numeric_limits<int64_t>::min()) &&
           v <= Wide(std::numeric_limits<int64_t>::max());
}

// Truncation toward zero that holds at the limits of the target instead of
// overflowing (NaN becomes 0).
template <typename Int>
Int truncSaturating(long double x)
{
    if (std::isnan(x)) return 0;
    if (x <= static_cast<long double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (x >= static_cast<long double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(x);
}

long double fractionValue(double whole, Wide numerator, Wide denominator)
{
    if (denominator == 0) return whole;
    const long double s = WholePartSign(whole);
    return s * static_cast<long double>(numerator) / static_cast<long double>(denominator) +
           static_cast<long double>(whole);
}

void setDecimal(fractional_double& f, long double value)
{
    f.whole = static_cast<double>(value);
    f.numerator = 0;
    f.denominator = 1;
}

// Stores whole + numerator/denominator reduced as ReduceFraction does, but
// with intermediate results of 128 bits, so sums and products of large
// fractions cannot overflow. A result that does not fit 64 bits after
// reduction becomes the decimal of its value.
void storeReduced(fractional_double& f, double whole, Wide numerator, Wide denominator)
{
    // Operands of 64 bits give products below 2^126; only a sum of two such
    // products gets near the limit of 128 bits, and it is taken as a decimal.
    const Wide limit = Wide(1) << 126;
    if (numerator > limit || numerator < -limit || denominator > limit || denominator < -limit) {
        setDecimal(f, fractionValue(whole, numerator, denominator));
        return;
    }
    if (denominator > 0) {
        // Gcd64's Euclid, signs included; no step can overflow in 128 bits
        // for operands that came from 64-bit products.
        Wide a = numerator, b = denominator;
        while (b != 0) {
            Wide r = a % b;
            a = b;
            b = r;
        }
        const Wide g = a; // never 0: the denominator is not
        numerator /= g;
        denominator /= g;
        if (numerator >= denominator) {
            whole += static_cast<double>(numerator / denominator);
            numerator %= denominator;
        }
    }
    if (fitsInt64(numerator) && fitsInt64(denominator)) {
        f.whole = whole;
        f.numerator = static_cast<int64_t>(numerator);
        f.denominator = static_cast<int64_t>(denominator);
    } else {
        setDecimal(f, fractionValue(whole, numerator, denominator));
    }
}

bool isIntegral(double x)
{
    return std::isfinite(x) && x == std::trunc(x);
}

} // namespace

fractional_double& fractional_double::operator=(const fractional_long& other)
{
    numerator = other.numerator;
    denominator = other.denominator;
    whole = other.whole;
    return *this;
}

fractional_double& fractional_double::operator=(double x)
{
    whole = x;
    numerator = 0;
    denominator = 1;
    return *this;
}

fractional_double& fractional_double::operator+=(const fractional_double& other)
{
    *this = *this + other;
    return *this;
}

fractional_double& fractional_double::operator-=(const fractional_double& other)
{
    *this = *this - other;
    return *this;
}

fractional_double& fractional_double::operator*=(double x)
{
    setDecimal(*this, static_cast<long double>(FractionToDouble(*this)) * x);
    return *this;
}

bool fractional_double::operator==(const fractional_double& other) const
{
    return std::fabs(whole - other.whole) <= kTolerance && numerator == other.numerator &&
           denominator == other.denominator;
}

double FractionToDouble(const fractional_double& f)
{
    return static_cast<double>(fractionValue(f.whole, f.numerator, f.denominator));
}

int WholePartSign(double x)
{
    return (x < 0 && std::fabs(x) > kTolerance) ? -1 : 1;
}

int64_t Gcd64(int64_t a, int64_t b)
{
    while (b != 0) {
        // a rem -1 is 0 for every a; computing it for the smallest a would
        // overflow.
        const int64_t r = (b == -1) ? 0 : a % b;
        a = b;
        b = r;
    }
    return a;
}

void ReduceFraction(fractional_double& f)
{
    if (f.denominator <= 0) return;
    storeReduced(f, f.whole, f.numerator, f.denominator);
}

namespace {

// The exact value of a number with an integral whole part as p / q (q > 0).
// False for decimals, for a denominator outside the model and for values
// too large to multiply out in 128 bits.
bool toRational(const fractional_double& f, Wide& p, Wide& q)
{
    if (!isIntegral(f.whole) || f.denominator <= 0 || std::fabs(f.whole) > 1e18) return false;
    q = f.denominator;
    Wide scaled;
    if (__builtin_mul_overflow(static_cast<Wide>(f.whole), q, &scaled)) return false;
    p = scaled + Wide(WholePartSign(f.whole)) * f.numerator;
    return true;
}

// Stores p / q (q > 0) in the model's form: an integral whole part towards
// zero and a proper, reduced fraction counting away from zero (-1/2 is whole
// 0 and numerator -1; -3 1/4 is whole -3 and numerator 1).
void storeRational(fractional_double& r, Wide p, Wide q)
{
    const bool negative = p < 0;
    const Wide magnitude = negative ? -p : p;
    const Wide w = magnitude / q;
    Wide rem = magnitude % q;
    Wide a = rem, b = q;
    while (b != 0) {
        const Wide t = a % b;
        a = b;
        b = t;
    }
    if (rem == 0) {
        q = 1;
    } else {
        rem /= a;
        q /= a;
    }
    if (!fitsInt64(q) || !fitsInt64(rem) || !fitsInt64(w)) {
        setDecimal(r, static_cast<long double>(p) / static_cast<long double>(q));
        return;
    }
    r.denominator = static_cast<int64_t>(q);
    if (!negative) {
        r.whole = static_cast<double>(w);
        r.numerator = static_cast<int64_t>(rem);
    } else if (w > 0) {
        r.whole = -static_cast<double>(w);
        r.numerator = static_cast<int64_t>(rem);
    } else {
        r.whole = 0.0;
        r.numerator = -static_cast<int64_t>(rem);
    }
}

// Sum (sign +1) or difference (sign -1) of two numbers of which at least one
// has a fraction. Whole parts and fractions are added apart and reduced, which
// for non-negative values is what the step-by-step rule gives; done on exact
// values it also holds for negative values and results, which the
// step-by-step rule gets wrong (-3 1/2 + 1/4 would come out as -2.75). A
// decimal whole part mixed with a fraction has no exact form: that sum is the
// decimal one, as for products.
fractional_double addFractions(const fractional_double& a, const fractional_double& b, int sign)
{
    fractional_double r;
    Wide pa, qa, pb, qb;
    if (toRational(a, pa, qa) && toRational(b, pb, qb)) {
        Wide left, right, sum, q;
        if (!__builtin_mul_overflow(pa, qb, &left) && !__builtin_mul_overflow(pb, qa, &right) &&
            !__builtin_mul_overflow(qa, qb, &q) && !__builtin_add_overflow(left, sign * right, &sum)) {
            storeRational(r, sum, q);
            return r;
        }
    }
    setDecimal(r, static_cast<long double>(FractionToDouble(a)) + sign * static_cast<long double>(FractionToDouble(b)));
    return r;
}

} // namespace

fractional_double operator+(const fractional_double& a, const fractional_double& b)
{
    if (a.numerator != 0 || b.numerator != 0) return addFractions(a, b, +1);
    // Whole numbers and decimals add as their whole parts.
    fractional_double r;
    r.whole = a.whole + b.whole;
    return r;
}

fractional_double operator-(const fractional_double& a, const fractional_double& b)
{
    if (a.numerator != 0 || b.numerator != 0) return addFractions(a, b, -1);
    fractional_double r;
    r.whole = a.whole - b.whole;
    return r;
}

fractional_double operator*(const fractional_double& a, const fractional_double& b)
{
    fractional_double r;
    if (!isIntegral(a.whole) || !isIntegral(b.whole)) {
        // Decimals multiply as decimals: truncating their product to a whole
        // number would make 2.5 x 1.5 come out as 3.
        setDecimal(r, static_cast<long double>(FractionToDouble(a)) * FractionToDouble(b));
        return r;
    }
    const long double product =
        (static_cast<long double>(a.denominator) * a.whole + a.numerator) *
        (static_cast<long double>(b.denominator) * b.whole + b.numerator);
    const Wide denominator = Wide(a.denominator) * b.denominator;
    const long double truncated = std::trunc(product);
    if (std::isfinite(truncated) &&
        truncated > static_cast<long double>(std::numeric_limits<int64_t>::min()) &&
        truncated < static_cast<long double>(std::numeric_limits<int64_t>::max())) {
        storeReduced(r, 0.0, static_cast<int64_t>(truncated), denominator);
    } else if (denominator != 0) {
        setDecimal(r, truncated / static_cast<long double>(denominator));
    } else {
        setDecimal(r, 0);
    }
    return r;
}

fractional_double operator+(const fractional_double& f, int32_t n)
{
    fractional_double r = f;
    r.whole += n;
    return r;
}

fractional_double operator*(const fractional_double& f, int32_t n)
{
    fractional_double r;
    r.denominator = f.denominator;
    if (f.denominator <= 0) {
        // ReduceFraction would change nothing; keep the product as it is when
        // it fits.
        const Wide numerator = Wide(f.numerator) * n;
        if (fitsInt64(numerator)) {
            r.whole = f.whole * n;
            r.numerator = static_cast<int64_t>(numerator);
        } else {
            setDecimal(r, fractionValue(f.whole * n, numerator, f.denominator));
        }
        return r;
    }
    storeReduced(r, f.whole * n, Wide(f.numerator) * n, f.denominator);
    return r;
}

fractional_double operator+(const fractional_double& f, double x)
{
    fractional_double r;
    setDecimal(r, static_cast<long double>(FractionToDouble(f)) + x);
    return r;
}

fractional_double operator-(const fractional_double& f, double x)
{
    fractional_double r;
    setDecimal(r, static_cast<long double>(FractionToDouble(f)) - x);
    return r;
}

fractional_double operator*(const fractional_double& f, double x)
{
    fractional_double r;
    setDecimal(r, static_cast<long double>(FractionToDouble(f)) * x);
    return r;
}

bool operator<(const fractional_double& a, const fractional_double& b)
{
    return a < FractionToDouble(b);
}

bool operator<=(const fractional_double& a, const fractional_double& b)
{
    return a <= FractionToDouble(b);
}

bool operator>(const fractional_double& a, const fractional_double& b)
{
    return a > FractionToDouble(b);
}

bool operator>=(const fractional_double& a, const fractional_double& b)
{
    return a >= FractionToDouble(b);
}

bool operator==(const fractional_double& a, double x)
{
    return std::fabs(FractionToDouble(a) - x) <= kTolerance;
}

bool operator<(const fractional_double& a, double x)
{
    return x - FractionToDouble(a) > kTolerance;
}

bool operator<=(const fractional_double& a, double x)
{
    return !(FractionToDouble(a) - x > kTolerance);
}

bool operator>(const fractional_double& a, double x)
{
    return FractionToDouble(a) - x > kTolerance;
}

bool operator>=(const fractional_double& a, double x)
{
    return !(x - FractionToDouble(a) > kTolerance);
}

bool RoundFractionUp(fractional_double& f, int32_t N)
{
    ReduceFraction(f);
    if (f.numerator == 0 || f.denominator == N) return false;
    if (N < 1 || f.denominator <= 0) return false;
    const double fraction = static_cast<double>(f.numerator) / static_cast<double>(f.denominator);
    // The smallest c >= 1 with c/N >= fraction. Start a little below the
    // answer rather than at 1: the test is monotone in c, so the result is
    // the same and the walk stays short whatever the fraction.
    int64_t c = 1;
    const double estimate = std::ceil(fraction * N) - 2;
    if (estimate > 1) c = truncSaturating<int64_t>(estimate);
    while (static_cast<double>(c) / N < fraction) ++c;
    f.numerator = c;
    f.denominator = N;
    if (c == N) {
        f.whole += 1;
        f.numerator = 0;
    } else {
        ReduceFraction(f);
    }
    return true;
}

bool RoundFractionDown(fractional_double& f, int32_t N)
{
    ReduceFraction(f);
    if (f.numerator == 0 || f.denominator == N) return false;
    if (N < 1 || f.denominator <= 0) return false;
    const double fraction = static_cast<double>(f.numerator) / static_cast<double>(f.denominator);
    // A negative fraction whose N-ths would not fit 64 bits cannot be
    // rounded: leave it rather than walk c down past the limit.
    if (fraction * N < -9.0e18) return false;
    // The largest c <= N - 1 with c/N <= fraction, walked from just above
    // the answer (see RoundFractionUp).
    int64_t c = N - 1;
    const double estimate = std::floor(fraction * N) + 2;
    if (estimate < static_cast<double>(N - 1)) c = truncSaturating<int64_t>(estimate);
    while (static_cast<double>(c) / N > fraction) --c;
    f.numerator = c;
    f.denominator = N;
    if (c != 0) ReduceFraction(f);
    return true;
}

void DecimalToFraction(fractional_double& f, double N)
{
    if (f.numerator != 0) return;
    if (!(N >= 1) || !std::isfinite(N)) return;
    const double v = FractionToDouble(f);
    const int32_t i = truncSaturating<int32_t>(v);
    f.whole = i;
    f.numerator = truncSaturating<int64_t>(std::floor((v - i) * N + 0.5));
    f.denominator = truncSaturating<int64_t>(N);
    ReduceFraction(f);
}

long double _RoundTo(long double x, int8_t digit)
{
    if (digit > 20 || digit < -20) throw std::invalid_argument("Invalid argument");
    // Exact powers of ten in extended precision, as pairs (10^d, 10^-d) for
    // d = -20 ... 20.
    static const long double kPowers[41][2] = {
        {1e-20L, 1e20L}, {1e-19L, 1e19L}, {1e-18L, 1e18L}, {1e-17L, 1e17L}, {1e-16L, 1e16L},
        {1e-15L, 1e15L}, {1e-14L, 1e14L}, {1e-13L, 1e13L}, {1e-12L, 1e12L}, {1e-11L, 1e11L},
        {1e-10L, 1e10L}, {1e-9L, 1e9L},   {1e-8L, 1e8L},   {1e-7L, 1e7L},   {1e-6L, 1e6L},
        {1e-5L, 1e5L},   {1e-4L, 1e4L},   {1e-3L, 1e3L},   {1e-2L, 1e2L},   {1e-1L, 1e1L},
        {1e0L, 1e0L},    {1e1L, 1e-1L},   {1e2L, 1e-2L},   {1e3L, 1e-3L},   {1e4L, 1e-4L},
        {1e5L, 1e-5L},   {1e6L, 1e-6L},   {1e7L, 1e-7L},   {1e8L, 1e-8L},   {1e9L, 1e-9L},
        {1e10L, 1e-10L}, {1e11L, 1e-11L}, {1e12L, 1e-12L}, {1e13L, 1e-13L}, {1e14L, 1e-14L},
        {1e15L, 1e-15L}, {1e16L, 1e-16L}, {1e17L, 1e-17L}, {1e18L, 1e-18L}, {1e19L, 1e-19L},
        {1e20L, 1e-20L},
    };
    const long double* pair = kPowers[digit + 20];
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double result = pair[0] * std::nearbyintl(x * pair[1]);
    std::fesetround(saved);
    return result;
}
