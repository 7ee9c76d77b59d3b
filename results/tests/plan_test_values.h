#pragma once
// Sizes and text measures shared by the tests of the plan drawings.

#include "results/bar_plan_pictures.h"

#include "model/fractional_double.h"

#include <string>

namespace results::test {

inline fractional_double F(double v)
{
    fractional_double f;
    f = v;
    return f;
}

// A whole number is exact: F(0) is no null text beside controltest::F.
inline fractional_double F(int v)
{
    return F(static_cast<double>(v));
}

// A piece or a waste of a plan with the given corners.
template <typename R>
void place(R& r, double x1, double y1, double x2, double y2)
{
    r.top_x = F(x1);
    r.top_y = F(y1);
    r.bottom_x = F(x2);
    r.bottom_y = F(y2);
    r.length = F(x2 - x1);
    r.width = F(y2 - y1);
}

// Every character 6 pixels wide, every text 10 high: h8 10, w8 6.
class FixedMetrics : public TextMetrics {
public:
    int textWidth(const std::u16string& text) const override { return 6 * static_cast<int>(text.size()); }
    int textHeight(const std::u16string&) const override { return 10; }
};

} // namespace results::test
