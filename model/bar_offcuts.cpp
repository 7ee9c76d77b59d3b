#include "model/bar_offcuts.h"

#include "model/solution1d.h"

namespace {

fractional_double notBelowZero(const fractional_double& f)
{
    return f > 0.0 ? f : fractional_double();
}

} // namespace

BarDisposedParts DisposedPartsOfBar(const Solution1D& bar)
{
    BarDisposedParts d;
    d.leftTrim = notBelowZero(bar.trim.left_thick);
    d.rightTrim = notBelowZero(bar.trim.right_thick);
    // A plan without its bar's length (one read from an incomplete file)
    // cannot tell its kerfs.
    if (bar.length > 0.0)
        d.kerfs = notBelowZero(bar.length - d.leftTrim - d.rightTrim - bar.utilized_length - bar.waste);
    return d;
}

fractional_double DisposedLength(const Solution1D& bar)
{
    const BarDisposedParts d = DisposedPartsOfBar(bar);
    return bar.garbage_waste + d.leftTrim + d.rightTrim + d.kerfs;
}
