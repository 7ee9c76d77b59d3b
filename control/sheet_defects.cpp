#include "control/sheet_defects.h"

#include <algorithm>
#include <cmath>

namespace {

// Below a millionth of a unit, a scaled side counts as whole: 12.0000001
// scaled does not grow a defect by a whole engine unit.
constexpr double kWholeTolerance = 1e-6;

const fractional_double& lesser(const fractional_double& a, const fractional_double& b)
{
    return b < a ? b : a;
}

const fractional_double& greater(const fractional_double& a, const fractional_double& b)
{
    return b > a ? b : a;
}

hole normalised(const hole& d)
{
    hole h;
    h.left = lesser(d.left, d.right);
    h.right = greater(d.left, d.right);
    h.top = lesser(d.top, d.bottom);
    h.bottom = greater(d.top, d.bottom);
    return h;
}

int32_t clampTo(double v, int32_t limit)
{
    if (!(v > 0.0)) return 0;
    if (v >= static_cast<double>(limit)) return limit;
    return static_cast<int32_t>(v);
}

} // namespace

std::vector<hole> DefectsOnSheet(const stock_as_number_2d& row)
{
    std::vector<hole> out;
    const fractional_double zero;
    for (const hole& d : row.defects) {
        hole h = normalised(d);
        h.left = greater(h.left, zero);
        h.top = greater(h.top, zero);
        h.right = lesser(h.right, row.length);
        h.bottom = lesser(h.bottom, row.width);
        if (h.left < h.right && h.top < h.bottom) out.push_back(h);
    }
    return out;
}

std::vector<hole> DefectsWithin(const hole* defects, int32_t count, const fractional_double& left,
                                const fractional_double& top, const fractional_double& right,
                                const fractional_double& bottom)
{
    std::vector<hole> out;
    for (int32_t i = 0; defects && i < count; ++i) {
        const hole d = normalised(defects[i]);
        hole h;
        h.left = greater(d.left, left) - left;
        h.top = greater(d.top, top) - top;
        h.right = lesser(d.right, right) - left;
        h.bottom = lesser(d.bottom, bottom) - top;
        if (h.left < h.right && h.top < h.bottom) out.push_back(h);
    }
    return out;
}

bool DefectOffSheet(const stock_as_number_2d& row, const hole& defect)
{
    const hole h = normalised(defect);
    return h.left >= row.length || h.top >= row.width || h.right <= 0.0 || h.bottom <= 0.0;
}

std::vector<EngineHole> EngineHoles(const stock_as_number_2d& row, double scale, int32_t blade,
                                    int32_t engineLength, int32_t engineWidth)
{
    const double margin = blade > 0 ? blade : 0;
    std::vector<EngineHole> out;
    const double left = FractionToDouble(row.trim.left_thick);
    const double top = FractionToDouble(row.trim.top_thick);
    for (const hole& d : DefectsOnSheet(row)) {
        EngineHole e;
        e.x1 = clampTo(std::floor((FractionToDouble(d.left) - left) * scale + kWholeTolerance) - margin,
                       engineLength);
        e.y1 = clampTo(std::floor((FractionToDouble(d.top) - top) * scale + kWholeTolerance) - margin, engineWidth);
        e.x2 = clampTo(std::ceil((FractionToDouble(d.right) - left) * scale - kWholeTolerance) + margin,
                       engineLength);
        e.y2 = clampTo(std::ceil((FractionToDouble(d.bottom) - top) * scale - kWholeTolerance) + margin,
                       engineWidth);
        if (e.x1 < e.x2 && e.y1 < e.y2) out.push_back(e);
    }
    return out;
}
