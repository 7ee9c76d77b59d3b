/*
 * Tests the step that turns a cutting plan (a sheet with placed pieces and defects) into DXF
 * entities through the shape writer, and the file export built on it. Each test builds a plan,
 * runs AddSheetPlanToDxf into a fresh writer, reads the text back with the test reader and picks
 * entities by kind in file order. Without mirroring, stored y values are flipped against the sheet
 * width (y becomes 2070 - y for the sample sheet). With mirroring, stored coordinates are kept and
 * only the sheet's size text is written. Tests that switch the decimal separator to a comma set it
 * back to a point before they end, so later tests start from the point.
 */
#include "output/dxf_sheet_export.h"

#include "output/tests/dxf_test_reader.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<double, double>>;

// A value of whole plus numerator/denominator; with the defaults only the whole part counts, so
// fraction(48, 1, 2) is 48 1/2 and fraction(2800) is just 2800.
fractional_double fraction(double whole, int64_t numerator = 0, int64_t denominator = 1)
{
    fractional_double f;
    f.whole = whole;
    f.numerator = numerator;
    f.denominator = denominator;
    return f;
}

// Sets both corners of a piece and derives its size from them, so place(p, 600, 0, 1400, 500)
// gives length 800 and width 500.
void place(TFractionalPiece2D& piece, int x1, int y1, int x2, int y2)
{
    piece.top_x = x1;
    piece.top_y = y1;
    piece.bottom_x = x2;
    piece.bottom_y = y2;
    piece.length = x2 - x1;
    piece.width = y2 - y1;
}

// The 2800 x 2070 sheet with a piece at (0, 0)-(600, 400) and one at
// (600, 0)-(1400, 500).
Solution2D samplePlan()
{
    Solution2D plan;
    plan.length = 2800;
    plan.width = 2070;
    plan.allocatePieces(2);
    place(plan.pieces[0], 0, 0, 600, 400);
    place(plan.pieces[1], 600, 0, 1400, 500);
    return plan;
}

// The EXPECTs record a badly formed file, or any value a strict reader refuses, but the entities
// are still returned so the caller's own checks run as well.
std::vector<dxftest::Entity> exported(const Solution2D& plan, const DxfExportOptions& options)
{
    TDXFShapeWriter writer;
    AddSheetPlanToDxf(writer, plan, options);
    bool wellFormed = false;
    std::vector<std::string> faults;
    auto items = dxftest::entities(dxftest::readGroups(writer.ToDxfText(), &wellFormed), &faults);
    EXPECT_TRUE(wellFormed);
    EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
    return items;
}

// Keeps file order, which the tests rely on: the outline first, then the pieces in plan order,
// then the defects.
std::vector<dxftest::Entity> ofKind(const std::vector<dxftest::Entity>& items, const std::string& kind)
{
    std::vector<dxftest::Entity> out;
    for (const auto& e : items)
        if (e.kind == kind) out.push_back(e);
    return out;
}

// Pairs the nth group 10 value with the nth group 20 value; whatever one list has beyond the other
// is dropped.
Points vertices(const dxftest::Entity& polyline)
{
    const auto xs = polyline.values(10);
    const auto ys = polyline.values(20);
    Points out;
    for (size_t i = 0; i < xs.size() && i < ys.size(); ++i)
        out.emplace_back(std::stod(xs[i]), std::stod(ys[i]));
    return out;
}

TEST(DxfSheetExport, SheetAndPiecesWithSizes)
{
    // Default options write the size texts and flip y.
    const auto items = exported(samplePlan(), DxfExportOptions{});
    for (const auto& e : items) {
        // Every entity of the default export sits on layer "0" with group 62 set to 0.
        EXPECT_EQ(e.value(8), "0");
        EXPECT_EQ(e.value(62), "0");
    }
    const auto polylines = ofKind(items, "LWPOLYLINE");
    ASSERT_EQ(polylines.size(), 3u);
    // The outline runs (0, width), (0, 0), (length, 0), (length, width).
    EXPECT_EQ(vertices(polylines[0]), (Points{{0, 2070}, {0, 0}, {2800, 0}, {2800, 2070}}));
    // Piece (0,0)-(600,400) flipped: y 0 becomes 2070 - 0 = 2070 and y 400 becomes 2070 - 400 =
    // 1670.
    EXPECT_EQ(vertices(polylines[1]), (Points{{0, 2070}, {0, 1670}, {600, 1670}, {600, 2070}}));
    EXPECT_EQ(vertices(polylines[2]), (Points{{600, 2070}, {600, 1570}, {1400, 1570}, {1400, 2070}}));

    const auto texts = ofKind(items, "MTEXT");
    ASSERT_EQ(texts.size(), 3u);
    // The sheet text is centred on the length (2800 / 2 = 1400) and sits above the outline's top
    // edge, at 2118 against 2070; its width group 41 is the sheet width.
    EXPECT_EQ(texts[0].value(1), "2800x2070");
    EXPECT_EQ(texts[0].value(10), "1400.000000");
    EXPECT_EQ(texts[0].value(20), "2118.000000");
    EXPECT_EQ(texts[0].value(40), "40.000000");
    EXPECT_EQ(texts[0].value(41), "2070.000000");
    EXPECT_EQ(texts[0].value(50), "0.000000");
    EXPECT_EQ(texts[1].value(1), "600x400");
    // A piece text sits at the middle of its flipped piece: x (0 + 600) / 2 = 300, y (2070 + 1670)
    // / 2 = 1870.
    EXPECT_EQ(texts[1].value(10), "300.000000");
    EXPECT_EQ(texts[1].value(20), "1870.000000");
    EXPECT_EQ(texts[1].value(40), "40.000000");
    EXPECT_EQ(texts[1].value(41), "2070.000000");
    EXPECT_EQ(texts[2].value(1), "800x500");
    // Second piece: x (600 + 1400) / 2 = 1000, y (2070 + 1570) / 2 = 1820.
    EXPECT_EQ(texts[2].value(10), "1000.000000");
    EXPECT_EQ(texts[2].value(20), "1820.000000");
    // Each text's point is its centre (the middle of its piece, the middle
    // of the sheet's length): attachment point middle centre.
    for (const auto& t : texts)
        EXPECT_EQ(t.value(71), "5") << t.value(1);
}

TEST(DxfSheetExport, MirroredPlanKeepsStoredCoordinatesAndOnlyTheSheetText)
{
    DxfExportOptions options;
    options.mirror = true;
    // Mirroring leaves the outline and the sheet text where they were, writes the pieces' stored y
    // values unflipped and drops the piece texts.
    const auto items = exported(samplePlan(), options);
    const auto polylines = ofKind(items, "LWPOLYLINE");
    ASSERT_EQ(polylines.size(), 3u);
    EXPECT_EQ(vertices(polylines[0]), (Points{{0, 2070}, {0, 0}, {2800, 0}, {2800, 2070}}));
    // Stored corners taken straight from place(): (x1, y1), (x1, y2), (x2, y2), (x2, y1).
    EXPECT_EQ(vertices(polylines[1]), (Points{{0, 0}, {0, 400}, {600, 400}, {600, 0}}));
    EXPECT_EQ(vertices(polylines[2]), (Points{{600, 0}, {600, 500}, {1400, 500}, {1400, 0}}));
    const auto texts = ofKind(items, "MTEXT");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].value(1), "2800x2070");
    EXPECT_EQ(texts[0].value(20), "2118.000000");
}

TEST(DxfSheetExport, DefectsAreFilledRectanglesOnLayerZero)
{
    // Defect 0 has a fractional right edge, 1600 1/2, expected as 1600.5; defect 1 reaches the
    // sheet's far edge at 2070.
    Solution2D plan = samplePlan();
    plan.allocateDefects(2);
    plan.defects[0].left = 1500;
    plan.defects[0].top = 100;
    plan.defects[0].right = fraction(1600, 1, 2);
    plan.defects[0].bottom = 300;
    plan.defects[1].left = 0;
    plan.defects[1].top = 2000;
    plan.defects[1].right = 50;
    plan.defects[1].bottom = 2070;
    // Both settings run the same checks on the outline count, the layer and the colour.
    for (bool mirror : {false, true}) {
        SCOPED_TRACE(mirror);
        DxfExportOptions options;
        options.mirror = mirror;
        const auto items = exported(plan, options);
        // The pieces and the outline stay as they were.
        EXPECT_EQ(ofKind(items, "LWPOLYLINE").size(), 3u);
        // Each area defect becomes one SOLID, in defect order, on layer "0" with group 62 set to
        // 7.
        const auto solids = ofKind(items, "SOLID");
        ASSERT_EQ(solids.size(), 2u);
        for (const auto& solid : solids) {
            EXPECT_EQ(solid.value(8), "0");
            EXPECT_EQ(solid.value(62), "7");
        }
        // Corners in the order a solid takes them: 1, 2, then 4 and 3 of
        // the outline.
        auto corners = [](const dxftest::Entity& e) {
            Points out;
            for (int i = 0; i < 4; ++i) out.emplace_back(e.number(10 + i), e.number(20 + i));
            return out;
        };
        // Mirrored corners are the stored ones; unmirrored, top 100 becomes 2070 - 100 = 1970 and
        // bottom 300 becomes 1770.
        if (mirror)
            EXPECT_EQ(corners(solids[0]), (Points{{1500, 100}, {1500, 300}, {1600.5, 100}, {1600.5, 300}}));
        else
            EXPECT_EQ(corners(solids[0]), (Points{{1500, 1970}, {1500, 1770}, {1600.5, 1970}, {1600.5, 1770}}));
        // Defect 1 flipped: top 2000 becomes 70 and bottom 2070 becomes 0.
        EXPECT_EQ(corners(solids[1]), mirror ? (Points{{0, 2000}, {0, 2070}, {50, 2000}, {50, 2070}})
                                             : (Points{{0, 70}, {0, 0}, {50, 70}, {50, 0}}));
    }
}

// A crack typed as a line is a line, a knot typed as a point a small filled
// square centred on it; both black on layer 0 like the other defects.
TEST(DxfSheetExport, LineAndPointDefectsAreALineAndADot)
{
    Solution2D plan = samplePlan();
    plan.allocateDefects(3);
    auto put = [&](int k, double l, double t, double r, double b) {
        plan.defects[k].left = l;
        plan.defects[k].top = t;
        plan.defects[k].right = r;
        plan.defects[k].bottom = b;
    };
    // Equal left and right, or equal top and bottom, make a line; all four equal, as in defect 2,
    // make a point.
    put(0, 2000, 0, 2000, 2070); // a crack across the sheet
    put(1, 100, 1000, 900, 1000); // a crack along it
    put(2, 1500, 70, 1500, 70);   // a knot
    for (bool mirror : {false, true}) {
        SCOPED_TRACE(mirror);
        DxfExportOptions options;
        options.mirror = mirror;
        const auto items = exported(plan, options);
        // Where a stored y is expected: kept as is when mirrored, 2070 - v otherwise.
        auto y = [&](double v) { return mirror ? v : 2070 - v; };
        auto vertices = [](const dxftest::Entity& e) {
            Points out;
            const auto xs = e.values(10), ys = e.values(20);
            for (size_t i = 0; i < xs.size() && i < ys.size(); ++i)
                out.emplace_back(std::strtod(xs[i].c_str(), nullptr), std::strtod(ys[i].c_str(), nullptr));
            return out;
        };
        // The outline and two pieces, then the two cracks, open.
        const auto lines = ofKind(items, "LWPOLYLINE");
        // Three closed polylines for the outline and pieces, then one open two-vertex polyline per
        // crack (group 70 = 0, group 90 = 2).
        ASSERT_EQ(lines.size(), 5u);
        for (size_t k = 3; k < 5; ++k) {
            EXPECT_EQ(lines[k].value(8), "0");
            EXPECT_EQ(lines[k].value(62), "7");
            EXPECT_EQ(lines[k].value(70), "0");
            EXPECT_EQ(lines[k].value(90), "2");
        }
        EXPECT_EQ(vertices(lines[3]), (Points{{2000, y(0)}, {2000, y(2070)}}));
        EXPECT_EQ(vertices(lines[4]), (Points{{100, y(1000)}, {900, y(1000)}}));
        // The knot: a dot a quarter of the text height (40) wide.
        const auto solids = ofKind(items, "SOLID");
        ASSERT_EQ(solids.size(), 1u);
        EXPECT_EQ(solids[0].value(8), "0");
        EXPECT_EQ(solids[0].value(62), "7");
        double xs[4], ys[4];
        for (int i = 0; i < 4; ++i) {
            xs[i] = solids[0].number(10 + i);
            ys[i] = solids[0].number(20 + i);
        }
        // The text height is 40, so the dot is 40 / 4 = 10 wide: 1495 to 1505 in x and 5 either
        // side of the expected y. Only the extremes are checked, so the order of the SOLID's
        // corners is left open.
        EXPECT_DOUBLE_EQ(*std::min_element(xs, xs + 4), 1495);
        EXPECT_DOUBLE_EQ(*std::max_element(xs, xs + 4), 1505);
        EXPECT_DOUBLE_EQ(*std::min_element(ys, ys + 4), y(70) - 5);
        EXPECT_DOUBLE_EQ(*std::max_element(ys, ys + 4), y(70) + 5);
    }
}

TEST(DxfSheetExport, WithoutSizesNoTextIsWritten)
{
    // With exportSizes off no MTEXT is written in either setting, while the outline and both
    // pieces still are.
    for (bool mirror : {false, true}) {
        DxfExportOptions options;
        options.exportSizes = false;
        options.mirror = mirror;
        const auto items = exported(samplePlan(), options);
        EXPECT_EQ(ofKind(items, "MTEXT").size(), 0u) << mirror;
        EXPECT_EQ(ofKind(items, "LWPOLYLINE").size(), 3u) << mirror;
    }
}

TEST(DxfSheetExport, TextHeightFollowsTheLargerSide)
{
    // A sheet's length and width with the group 40 text height expected for it.
    struct Case {
        fractional_double length, width;
        std::string height;
    };
    // Each expected height equals the larger side divided by 70: 2800 / 70 = 40, 1400 / 70 = 20,
    // 96 / 70 = 1.371429.
    const Case cases[] = {
        {fraction(2800), fraction(2070), "40.000000"},
        {fraction(700), fraction(1400), "20.000000"},
        {fraction(1400), fraction(1400), "20.000000"},
        // Within the tolerance the width counts as the larger.
        {fraction(1400.0000005), fraction(1400), "20.000000"},
        {fraction(48, 1, 2), fraction(96), "1.371429"},
    };
    for (const Case& c : cases) {
        // No pieces are allocated, so the only MTEXT is the sheet's own.
        Solution2D plan;
        plan.length = c.length;
        plan.width = c.width;
        const auto texts = ofKind(exported(plan, DxfExportOptions{}), "MTEXT");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].value(40), c.height) << texts[0].value(1);
    }
}

TEST(DxfSheetExport, SizeTextsUseTheFractionFormWithAPoint)
{
    // A whole part and a fraction are joined by a space, a zero whole part leaves the fraction
    // alone, and decimals keep a point even with the separator set to a comma.
    EXPECT_EQ(DxfSizeText(fraction(48, 1, 2), fraction(96)), "48 1/2x96");
    EXPECT_EQ(DxfSizeText(fraction(0, 3, 4), fraction(2070.5)), "3/4x2070.5");
    platform::setDecimalSeparator(',');
    EXPECT_EQ(DxfSizeText(fraction(2800.25), fraction(0, 5, 8)), "2800.25x5/8");
    platform::setDecimalSeparator('.');
}

TEST(DxfSheetExport, FractionalPlanInACommaLocaleIsTheSameFile)
{
    Solution2D plan;
    plan.length = fraction(96, 1, 2);
    plan.width = fraction(48.25);
    plan.allocatePieces(1);
    TFractionalPiece2D& piece = plan.pieces[0];
    piece.top_x = fraction(0);
    piece.top_y = fraction(10, 1, 4);
    piece.bottom_x = fraction(20, 1, 8);
    piece.bottom_y = fraction(30.5);
    piece.length = fraction(20, 1, 8);
    piece.width = fraction(20, 1, 4);

    // Builds the same plan in a fresh writer each time, so the two texts can differ only through
    // the separator in force.
    auto build = [&] {
        TDXFShapeWriter writer;
        AddSheetPlanToDxf(writer, plan, DxfExportOptions{});
        return writer.ToDxfText();
    };
    const std::string plain = build();
    platform::setDecimalSeparator(',');
    const std::string comma = build();
    platform::setDecimalSeparator('.');
    // The file must be byte for byte the same whatever separator the program uses.
    EXPECT_EQ(comma, plain);

    const auto items = dxftest::entities(dxftest::readGroups(plain));
    const auto polylines = ofKind(items, "LWPOLYLINE");
    ASSERT_EQ(polylines.size(), 2u);
    // The piece's x runs from 0 to 20 1/8 = 20.125.
    EXPECT_EQ(polylines[1].values(10),
              (std::vector<std::string>{"0.000000", "0.000000", "20.125000", "20.125000"}));
    // Flipped against the width 48.25: top 10 1/4 becomes 48.25 - 10.25 = 38 and bottom 30.5
    // becomes 17.75.
    EXPECT_EQ(polylines[1].values(20),
              (std::vector<std::string>{"38.000000", "17.750000", "17.750000", "38.000000"}));
    const auto texts = ofKind(items, "MTEXT");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].value(1), "96 1/2x48.25");
    EXPECT_EQ(texts[1].value(1), "20 1/8x20 1/4");
    // The middle of the piece's x: 20.125 / 2 = 10.0625.
    EXPECT_EQ(texts[1].value(10), "10.062500");
    EXPECT_EQ(texts[1].value(20), "27.875000"); // 48.25 - (10 1/4 + 30.5) / 2
}

TEST(DxfSheetExport, ExportWritesTheFileOrReportsFailure)
{
    // A scratch home folder for the files this test writes.
    platform::test::TempHome home;
    const Solution2D plan = samplePlan();
    const std::string path = home.file("sheet.dxf");
    ASSERT_TRUE(ExportSheetPlanToDxf(plan, DxfExportOptions{}, path));
    std::string bytes;
    ASSERT_TRUE(platform::readFile(path, bytes));
    const auto groups = dxftest::readGroups(bytes);
    // Six entities: the outline and two pieces as polylines, plus three size texts.
    EXPECT_EQ(dxftest::entities(groups).size(), 6u);
    // The view centre groups 17 and 27 for a 2800 x 2070 sheet, matched against the raw CR LF
    // bytes and equal to the writer's viewport test.
    EXPECT_NE(bytes.find("17\r\n1333.333333\r\n27\r\n985.714286\r\n"), std::string::npos);

    // The folder does not exist: the export fails and leaves no file behind.
    const std::string bad = home.file("missing/sheet.dxf");
    EXPECT_FALSE(ExportSheetPlanToDxf(plan, DxfExportOptions{}, bad));
    EXPECT_FALSE(platform::fileExists(bad));
}

TEST(DxfSheetExport, PlanWithoutPiecesGivesTheOutlineOnly)
{
    Solution2D plan;
    plan.length = 1000;
    plan.width = 500;
    // num_pieces claims three pieces but no array was allocated, so only the outline and the sheet
    // text come out.
    plan.num_pieces = 3; // a count without an array is not trusted
    const auto items = exported(plan, DxfExportOptions{});
    EXPECT_EQ(ofKind(items, "LWPOLYLINE").size(), 1u);
    EXPECT_EQ(ofKind(items, "MTEXT").size(), 1u);
}

} // namespace
