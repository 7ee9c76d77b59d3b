/*
 * Converts between sheet coordinates and canvas pixels for one plan view. Towards pixels, the
 * offset is added, the result is scaled by zoom and truncated, and then margin and origin are
 * added, saturating at the ends of int. Back to the model, the margin, zoom and offset are undone,
 * but not the origin. PlanView's methods only pass their fields to the free functions, so both
 * directions share one rule.
 */
#include "results/plan_mapping.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kIntMin = static_cast<double>(std::numeric_limits<int>::min());
constexpr double kIntMax = static_cast<double>(std::numeric_limits<int>::max());

// trunc(product) + margin + origin, saturated to int. Converting an
// out-of-range double to int is undefined, so the range is checked before.
int toPixel(int origin, int margin, double product)
{
    double t = std::trunc(product);
    // trunc keeps NaN (for example infinity times zero), and NaN is sent to offset 0, which lands
    // on origin plus margin.
    if (std::isnan(t)) t = 0.0;
    if (t <= kIntMin) return std::numeric_limits<int>::min();
    if (t >= kIntMax) return std::numeric_limits<int>::max();
    // The sum is formed in 64 bits: origin 2e9 plus margin 2e9 gives 4e9 and saturates instead of
    // wrapping.
    const int64_t sum = int64_t(origin) + int64_t(margin) + static_cast<int64_t>(t);
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(sum);
}

} // namespace

int ModelToPixelX(int origin, double offset, double x, int margin, double zoom)
{
    return toPixel(origin, margin, (x + offset) * zoom);
}

int ModelToPixelY(int origin, double offset, bool mirror, double sheetWidth, double y, int margin, double zoom)
{
    // Mirrored, y counts from the far edge: sheetWidth 100, y 10, offset 0 gives 90.
    const double v = mirror ? sheetWidth - (y + offset) : y + offset;
    return toPixel(origin, margin, v * zoom);
}

double PixelToModelX(double offset, int pixelX, int margin, double zoom)
{
    // Subtracting in 64 bits keeps a pixel near INT_MIN minus the margin from overflowing.
    const double p = static_cast<double>(int64_t(pixelX) - int64_t(margin));
    // Pixel 25, margin 5, zoom 2 and offset 1 give 9, and ModelToPixelX(0, 1, 9, 5, 2) is 25
    // again.
    return p / zoom - offset;
}

double PixelToModelY(double offset, bool mirror, double sheetWidth, int pixelY, int margin, double zoom)
{
    const double q = static_cast<double>(int64_t(pixelY) - int64_t(margin)) / zoom;
    // This undoes v = sheetWidth - (y + offset) from ModelToPixelY.
    return mirror ? sheetWidth - q - offset : q - offset;
}

namespace results {

int PlanView::toPixelX(double x) const
{
    return ModelToPixelX(originX, offsetX, x, margin, zoom);
}

int PlanView::toPixelY(double y) const
{
    return ModelToPixelY(originY, offsetY, mirror, sheetWidth, y, margin, zoom);
}

double PlanView::toModelX(int pixelX) const
{
    return PixelToModelX(offsetX, pixelX, margin, zoom);
}

double PlanView::toModelY(int pixelY) const
{
    return PixelToModelY(offsetY, mirror, sheetWidth, pixelY, margin, zoom);
}

int PlanView::extent(double d) const
{
    // With origin, offset and margin all zero, only trunc(d × zoom) remains, saturated: d 12.7 at
    // zoom 2 gives 25.
    return ModelToPixelX(0, 0.0, d, 0, zoom);
}

} // namespace results
