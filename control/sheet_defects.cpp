#include "control/sheet_defects.h"

#include <algorithm>
#include <cmath>

namespace {

// Below a millionth of a unit, a scaled side counts as whole: 12.0000001
// scaled does not grow a defect by a whole engine unit.
constexpr double kDefectEdgeTolerance = 1e-6;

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
        if (DefectOffSheet(row, d)) continue;
        hole h = normalised(d);
        h.left = greater(h.left, zero);
        h.top = greater(h.top, zero);
        h.right = lesser(h.right, row.length);
        h.bottom = lesser(h.bottom, row.width);
        out.push_back(h);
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
        // A crack typed as a line, or a knot as a point, has no area but
        // still spoils what lies across it: a defect counts when it meets
        // the inside of the rectangle. One that only touches the rectangle's
        // border does not, as a cut along it leaves both sides sound.
        if (!(d.left < right && d.right > left && d.top < bottom && d.bottom > top)) continue;
        hole h;
        h.left = greater(d.left, left) - left;
        h.top = greater(d.top, top) - top;
        h.right = lesser(d.right, right) - left;
        h.bottom = lesser(d.bottom, bottom) - top;
        out.push_back(h);
    }
    return out;
}

bool DefectOffSheet(const stock_as_number_2d& row, const hole& defect)
{
    // The sheet's edges belong to it: a knot in a corner or a crack along
    // an edge lies on the sheet like any other defect.
    const hole h = normalised(defect);
    return h.left > row.length || h.top > row.width || h.right < 0.0 || h.bottom < 0.0;
}

std::vector<EngineHole> EngineHoles(const stock_as_number_2d& row, double scale, int32_t blade,
                                    int32_t engineLength, int32_t engineWidth)
{
    const double margin = blade > 0 ? blade : 0;
    std::vector<EngineHole> out;
    const double left = FractionToDouble(row.trim.left_thick);
    const double top = FractionToDouble(row.trim.top_thick);
    for (const hole& d : DefectsOnSheet(row)) {
        const double x1 = std::floor((FractionToDouble(d.left) - left) * scale + kDefectEdgeTolerance) - margin;
        const double y1 = std::floor((FractionToDouble(d.top) - top) * scale + kDefectEdgeTolerance) - margin;
        const double x2 = std::ceil((FractionToDouble(d.right) - left) * scale - kDefectEdgeTolerance) + margin;
        const double y2 = std::ceil((FractionToDouble(d.bottom) - top) * scale - kDefectEdgeTolerance) + margin;
        // The same test as on the whole sheet: a line or a point is kept
        // when it meets the inside of the engine's sheet (not within a trim
        // the engine's sheet lacks, nor on its border).
        if (!(x1 < engineLength && x2 > 0.0 && y1 < engineWidth && y2 > 0.0)) continue;
        EngineHole e;
        e.x1 = clampTo(x1, engineLength);
        e.y1 = clampTo(y1, engineWidth);
        e.x2 = clampTo(x2, engineLength);
        e.y2 = clampTo(y2, engineWidth);
        out.push_back(e);
    }
    return out;
}
