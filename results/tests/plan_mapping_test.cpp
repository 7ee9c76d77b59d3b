// The mapping between sheet coordinates and pixels: truncation, margins and
// origins, the vertical mirror, round trips and far-off points.

#include "results/plan_mapping.h"

#include <gtest/gtest.h>

#include <limits>

using results::PlanView;

TEST(PlanMapping, ForwardTruncatesTowardZeroAndAddsMarginAndOrigin)
{
    struct Case {
        int origin;
        double offset, x;
        int margin;
        double zoom;
        int expected;
    };
    const Case cases[] = {
        {0, 0.0, 0.0, 30, 0.5, 30},           // sheet corner lands on the margin
        {0, 0.0, 2000.0, 30, 0.25, 530},      // far edge: trunc(length x zoom)
        {100, 0.0, 2000.0, 30, 0.25, 630},    // printer cell origin
        {0, 0.0, 129.0, 0, 0.1, 12},          // 12.9 -> 12
        {0, 0.0, -9.0, 5, 0.1, 5},            // -0.9 -> 0, same pixel as 0.9
        {0, 0.0, 9.0, 5, 0.1, 5},
        {0, -100.0, 91.0, 0, 0.1, 0},         // a negative sum just left of the view
        {0, 10.0, 0.0, 0, 2.0, 20},           // the view offset is added before scaling
        {0, 0.0, 1.0, 0, 3.0, 3},             // zoom steps: the pixel size grows with the zoom
        {0, 0.0, 1.0, 0, 0.3333, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModelToPixelX(c.origin, c.offset, c.x, c.margin, c.zoom), c.expected)
            << "x=" << c.x << " zoom=" << c.zoom << " offset=" << c.offset;
    // Y without mirror is the same formula.
    EXPECT_EQ(ModelToPixelY(7, 0.0, false, 500.0, 129.0, 3, 0.1), 7 + 3 + 12);
}

TEST(PlanMapping, MirrorTurnsOnlyTheVerticalAxis)
{
    const double width = 1220.0, zoom = 0.5;
    const int margin = 30;
    EXPECT_EQ(ModelToPixelY(0, 0.0, true, width, width, margin, zoom), margin);
    EXPECT_EQ(ModelToPixelY(0, 0.0, true, width, 0.0, margin, zoom), margin + 610);
    // The sheet covers the same pixels either way.
    EXPECT_EQ(ModelToPixelY(0, 0.0, false, width, 0.0, margin, zoom), margin);
    EXPECT_EQ(ModelToPixelY(0, 0.0, false, width, width, margin, zoom), margin + 610);
    // A piece's visual top edge is its bottom_y when mirrored.
    EXPECT_LT(ModelToPixelY(0, 0.0, true, width, 800.0, margin, zoom),
              ModelToPixelY(0, 0.0, true, width, 200.0, margin, zoom));
    // X has no mirror: the view struct maps x alike in both states.
    PlanView v{0, 0, margin, zoom, 0.0, 0.0, true, width};
    PlanView plain = v;
    plain.mirror = false;
    EXPECT_EQ(v.toPixelX(300.0), plain.toPixelX(300.0));
    EXPECT_NE(v.toPixelY(300.0), plain.toPixelY(300.0));
}

TEST(PlanMapping, InverseUndoesTheForwardMappingWithinOnePixel)
{
    for (double zoom : {0.1, 0.25, 0.37, 1.0, 2.5}) {
        for (double x : {0.0, 1.0, 17.3, 600.0, 2799.9}) {
            const int px = ModelToPixelX(0, 0.0, x, 30, zoom);
            const double back = PixelToModelX(0.0, px, 30, zoom);
            EXPECT_LE(back, x + 1e-9) << zoom << " " << x;
            EXPECT_GT(back, x - 1.0 / zoom) << zoom << " " << x;

            for (bool mirror : {false, true}) {
                const double width = 2800.0;
                const int py = ModelToPixelY(0, 0.0, mirror, width, x, 30, zoom);
                const double y = PixelToModelY(0.0, mirror, width, py, 30, zoom);
                EXPECT_NEAR(y, x, 1.0 / zoom + 1e-9) << zoom << " " << x << " " << mirror;
            }
        }
    }
    // With an offset the inverse subtracts it again.
    const int px = ModelToPixelX(0, 40.0, 100.0, 10, 2.0);
    EXPECT_DOUBLE_EQ(PixelToModelX(40.0, px, 10, 2.0), 100.0);
    const int py = ModelToPixelY(0, 40.0, true, 500.0, 100.0, 10, 2.0);
    EXPECT_DOUBLE_EQ(PixelToModelY(40.0, true, 500.0, py, 10, 2.0), 100.0);
}

TEST(PlanMapping, InverseIsNotClampedToTheSheet)
{
    // Inside the margin: left of / above the sheet, or beyond its width when
    // mirrored.
    EXPECT_LT(PixelToModelX(0.0, 10, 30, 0.5), 0.0);
    EXPECT_LT(PixelToModelY(0.0, false, 1000.0, 10, 30, 0.5), 0.0);
    EXPECT_GT(PixelToModelY(0.0, true, 1000.0, 10, 30, 0.5), 1000.0);
    EXPECT_DOUBLE_EQ(PixelToModelX(0.0, 10, 30, 0.5), -40.0);
}

TEST(PlanMapping, PixelsBeyondTheIntRangeSaturate)
{
    const int maxInt = std::numeric_limits<int>::max();
    const int minInt = std::numeric_limits<int>::min();
    EXPECT_EQ(ModelToPixelX(0, 0.0, 1e12, 30, 1e3), maxInt);
    EXPECT_EQ(ModelToPixelX(0, 0.0, -1e12, 30, 1e3), minInt);
    EXPECT_EQ(ModelToPixelX(maxInt, 0.0, 10.0, 30, 1.0), maxInt);
    EXPECT_EQ(ModelToPixelY(0, 0.0, true, 1e12, -1e12, 0, 1e3), maxInt);
    // Margins near the ends of the range do not wrap in the inverse either.
    EXPECT_DOUBLE_EQ(PixelToModelX(0.0, minInt, maxInt, 1.0), double(minInt) - double(maxInt));
}

TEST(PlanMapping, ViewStructSharesTheFunctions)
{
    const PlanView v{100, 50, 30, 0.25, 4.0, 8.0, true, 1220.0};
    EXPECT_EQ(v.toPixelX(96.0), ModelToPixelX(100, 4.0, 96.0, 30, 0.25));
    EXPECT_EQ(v.toPixelY(96.0), ModelToPixelY(50, 8.0, true, 1220.0, 96.0, 30, 0.25));
    EXPECT_DOUBLE_EQ(v.toModelX(77), PixelToModelX(4.0, 77, 30, 0.25));
    EXPECT_DOUBLE_EQ(v.toModelY(77), PixelToModelY(8.0, true, 1220.0, 77, 30, 0.25));
    EXPECT_EQ(v.extent(2800.0), 700);
    EXPECT_EQ(v.extent(3.9), 0);
}
