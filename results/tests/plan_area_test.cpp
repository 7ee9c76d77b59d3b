// The fit of a sheet into the plan area, its scroll ranges, and the
// utilisation figures of the status bar, including sheets and zooms that
// would divide by zero or leave the pixel range.

#include "results/plan_area.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using results::FitPlanZoom;
using results::PlanAreaSizes;

PlanAreaSizes area()
{
    PlanAreaSizes a;
    a.panelWidth = 1000;
    a.panelHeight = 600;
    a.vScrollWidth = 16;
    a.hScrollHeight = 16;
    a.parkingWidth = 70;
    a.optionsHeight = 24;
    return a;
}

struct FitCase {
    const char* name;
    double length;
    double width;
    double expectedZoom;
};

class FitTable : public ::testing::TestWithParam<FitCase> {};

// Margin 10: the long side keeps 2 margins, the other 4.2.
TEST_P(FitTable, TheShortSideKeepsRoomForTheTexts)
{
    const FitCase& c = GetParam();
    const results::PlanZoomFit fit = FitPlanZoom(c.length, c.width, 10, area(), 100.0);
    EXPECT_NEAR(fit.zoom, c.expectedZoom, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, FitTable,
    ::testing::Values(
        // fx = (1000-20-16-70)/3000 = 0.298, fy = (600-42-24-16)/1000 = 0.518
        FitCase{"LongSheet", 3000.0, 1000.0, 894.0 / 3000.0},
        // fx = (1000-42-16-70)/1000 = 0.872, fy = (600-20-24-16)/3000 = 0.18
        FitCase{"TallSheet", 1000.0, 3000.0, 540.0 / 3000.0},
        // square: like the tall sheet; fx = 872/500, fy = 540/500
        FitCase{"SquareSheet", 500.0, 500.0, 540.0 / 500.0},
        // wider by less than the tolerance counts as square
        FitCase{"AlmostSquare", 500.0000001, 500.0, 540.0 / 500.0}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(PlanFit, PercentZoomsAndScrollPagesFollowIt)
{
    const results::PlanZoomFit fitted = FitPlanZoom(3000.0, 1000.0, 10, area(), 100.0);
    EXPECT_EQ(fitted.lengthPixels, 894);
    EXPECT_EQ(fitted.widthPixels, 298);
    // At 100 % the page is the whole range.
    EXPECT_EQ(fitted.hPage, fitted.lengthPixels);
    EXPECT_EQ(fitted.vPage, fitted.widthPixels);

    const results::PlanZoomFit doubled = FitPlanZoom(3000.0, 1000.0, 10, area(), 200.0);
    EXPECT_NEAR(doubled.zoom, 2 * fitted.zoom, 1e-12);
    EXPECT_EQ(doubled.lengthPixels, 1788);
    EXPECT_EQ(doubled.hPage, 894);
    EXPECT_EQ(doubled.vPage, 298);

    // A percent that is no number, or below 0.01, counts as 100.
    for (double odd : {0.0, -5.0, 0.001, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_NEAR(FitPlanZoom(3000.0, 1000.0, 10, area(), odd).zoom, fitted.zoom, 1e-12) << odd;
}

TEST(PlanFit, NothingToFitGivesNoZoomInsteadOfDividingByZero)
{
    for (auto [length, width] : {std::pair{0.0, 1000.0}, std::pair{2000.0, 0.0}, std::pair{0.0, 0.0},
                                 std::pair{-10.0, 100.0}}) {
        const results::PlanZoomFit fit = FitPlanZoom(length, width, 10, area(), 100.0);
        EXPECT_EQ(fit.zoom, 0.0) << length << " x " << width;
        EXPECT_EQ(fit.lengthPixels, 1);
        EXPECT_EQ(fit.widthPixels, 1);
    }
    // An area eaten up by its margins has no room either.
    PlanAreaSizes tiny = area();
    tiny.panelWidth = 50;
    EXPECT_EQ(FitPlanZoom(2000.0, 1000.0, 10, tiny, 100.0).zoom, 0.0);
}

TEST(PlanFit, AHugeZoomKeepsThePixelSizesInsideInt)
{
    const results::PlanZoomFit fit = FitPlanZoom(3000.0, 1000.0, 10, area(), 1e15);
    EXPECT_GT(fit.zoom, 1e10);
    EXPECT_EQ(fit.lengthPixels, std::numeric_limits<int>::max());
    EXPECT_EQ(fit.widthPixels, std::numeric_limits<int>::max());
    EXPECT_GE(fit.hPage, 0);
    EXPECT_FALSE(results::ZoomedSheetFitsPixels(3000.0, 1000.0, fit.zoom, 10));
    EXPECT_TRUE(results::ZoomedSheetFitsPixels(3000.0, 1000.0, FitPlanZoom(3000.0, 1000.0, 10, area(), 1000.0).zoom, 10));
}

TEST(CoveredPercent, KeepsThreeDecimalsAndDropsTheRest)
{
    EXPECT_DOUBLE_EQ(results::CoveredPercent(756789.0, 1000.0, 1000.0), 75.678);
    EXPECT_DOUBLE_EQ(results::CoveredPercent(499996.0, 1000.0, 1000.0), 49.999);
    EXPECT_DOUBLE_EQ(results::CoveredPercent(750000.0, 2000.0, 500.0), 75.0);
    EXPECT_DOUBLE_EQ(results::CoveredPercent(0.0, 2000.0, 1000.0), 0.0);
    // No sheet, no share; never a division by zero.
    EXPECT_DOUBLE_EQ(results::CoveredPercent(10.0, 0.0, 1000.0), 0.0);
}

} // namespace
