#include "results/plan_area.h"

#include <cmath>
#include <limits>

namespace results {

namespace {

constexpr double kIntMax = static_cast<double>(std::numeric_limits<int>::max());

// trunc(value) held inside [low, int max]; NaN gives low.
int truncClamped(double value, int low)
{
    if (!(value >= low))
        return low;
    if (value >= kIntMax)
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

} // namespace

PlanZoomFit FitPlanZoom(double length, double width, int margin, const PlanAreaSizes& area, double percent)
{
    PlanZoomFit fit;
    if (!(percent >= 0.01) || !std::isfinite(percent))
        percent = 100.0;
    // A sheet without size has nothing to fit; dividing by it would give an
    // endless zoom.
    if (!(length > 0.0) || !(width > 0.0) || !std::isfinite(length) || !std::isfinite(width))
        return fit;

    const double freeWidthLong = area.panelWidth - 2 * margin - area.vScrollWidth - area.parkingWidth;
    const double freeWidthShort = area.panelWidth - 4.2 * margin - area.vScrollWidth - area.parkingWidth;
    const double freeHeightLong = area.panelHeight - 2 * margin - area.optionsHeight - area.hScrollHeight;
    const double freeHeightShort = area.panelHeight - 4.2 * margin - area.optionsHeight - area.hScrollHeight;
    double fx = 0.0;
    double fy = 0.0;
    if (length > width && std::fabs(length - width) > 1e-6) {
        fx = freeWidthLong / length;
        fy = freeHeightShort / width;
    } else {
        fx = freeWidthShort / length;
        fy = freeHeightLong / width;
    }
    const double fitted = fx < fy ? fx : fy;
    // An area too small for the margins leaves no room to draw in.
    if (!(fitted > 0.0))
        return fit;

    fit.zoom = fitted * percent * 0.01;
    fit.lengthPixels = truncClamped(length * fit.zoom, 1);
    fit.widthPixels = truncClamped(width * fit.zoom, 1);
    fit.hPage = truncClamped(static_cast<double>(fit.lengthPixels) * 100.0 / percent, 0);
    fit.vPage = truncClamped(static_cast<double>(fit.widthPixels) * 100.0 / percent, 0);
    return fit;
}

double CoveredPercent(double area, double length, double width)
{
    const double sheet = length * width;
    if (!(sheet > 0.0) || !std::isfinite(sheet) || !std::isfinite(area))
        return 0.0;
    // Thousandths of a percent, cut off. A share that is meant to be exact
    // (three quarters) must not lose its last digit to the binary fraction,
    // hence the nudge far below the digits kept.
    const double thousandths = area * 100000.0 / sheet;
    return std::trunc(thousandths * (1.0 + 1e-12)) * 0.001;
}

bool ZoomedSheetFitsPixels(double length, double width, double zoom, int margin)
{
    const double x = length * zoom + 2.0 * margin;
    const double y = width * zoom + 2.0 * margin;
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) < kIntMax && std::fabs(y) < kIntMax;
}

} // namespace results
