// The bar pictures: where the strip, the lines and the texts go (with fixed
// text measures), the pixels of drawn pictures, and the graphic grid fill.

#include "results/bar_graphic_grid.h"
#include "results/bar_plan_pictures.h"

#include "languages/language_tables.h"
#include "languages/select_language.h"
#include "languages/slot_qstring.h"
#include "platform/gui/data_grid.h"

#include <QImage>

#include "results/tests/plan_test_values.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace results;

namespace {

using results::test::FixedMetrics;

// One piece for makeBar: by default it has no label or customer and both ends at 90 degrees, which
// the list-form tests treat as square ends.
struct PieceSpec {
    int length;
    const char16_t* label = u"";
    const char16_t* customer = u"";
    double a1 = 90.0;
    double a2 = 90.0;
};

// Builds a bar of quantity 1 with whole-number length, waste and left trim, then allocates one
// piece per spec and copies length, label, customer and both end angles; nothing else on the
// pieces is set, and each test passes the kerf to the layout separately.
Solution1D makeBar(int length, std::vector<PieceSpec> pieces, int waste, int leftTrim = 0)
{
    Solution1D bar;
    bar.length = fractional_double(length);
    bar.waste = fractional_double(waste);
    bar.trim.left_thick = fractional_double(leftTrim);
    bar.quantity = 1;
    bar.allocatePieces(static_cast<int32_t>(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i) {
        TFractionalPiece1D& p = bar.pieces[i];
        p.length = fractional_double(pieces[i].length);
        p.label.text = pieces[i].label;
        p.customer.text = pieces[i].customer;
        p.a1 = pieces[i].a1;
        p.a2 = pieces[i].a2;
    }
    return bar;
}

// Position and text of one written text, with a defaulted == so a whole expected list can be
// checked in one EXPECT_EQ.
struct T {
    int x;
    int y;
    std::u16string text;
    bool operator==(const T&) const = default;
};

// Drops every other field of BarPictureText, so the tests compare only position and text.
std::vector<T> texts(const std::vector<BarPictureText>& in)
{
    std::vector<T> out;
    for (const auto& t : in) out.push_back({t.x, t.y, t.text});
    return out;
}

// Aggregate initialisation is positional: the arguments must follow the member order of
// BarPictureFlags, the same order as the five bools DrawBarPattern takes after the font.
BarPictureFlags flags(bool sizes, bool labels, bool wasteSize, bool group, bool customers)
{
    return BarPictureFlags{sizes, labels, wasteSize, group, customers};
}

// A fixed family and pixel size, so text measures in the pixel tests do not depend on the default
// font.
QFont testFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

// The only colours the pixel tests expect: white for background and pieces, black for lines and
// edges, grey for the waste fill.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGrey = qRgb(128, 128, 128);

} // namespace

// x(v) = 5 + trunc(v / 2); trim 10, pieces 300 and 200, kerf 5.
TEST(BarPatternLayout, BarFormPlacesStripLinesTextsAndWasteFill)
{
    // Traced with x(v): the trim ends at x(10) = 10, where the first piece starts; it ends at
    // x(310) = 160; after the kerf of 5 the second runs from x(315) = 162 to x(515) = 262, and the
    // waste starts at x(520) = 265.
    auto bar = makeBar(1000, {{300, u"A"}, {200}}, 480, 10);
    const auto layout = LayoutBarPattern(FixedMetrics(), bar, 1000, fractional_double(5), 0.5, 5,
                                         flags(true, true, true, false, false));
    EXPECT_FALSE(layout.listForm);
    // The width is 1000 * 0.5 plus a margin of 5 on each side.
    EXPECT_EQ(layout.width, 510);
    // Both margins, a strip of one text height plus 4, and one label row: the expected values
    // imply texts 10 high under FixedMetrics.
    EXPECT_EQ(layout.height, 10 + 10 * 2 + 4);
    EXPECT_EQ(layout.stripLeft, 5);
    EXPECT_EQ(layout.stripTop, 5);
    EXPECT_EQ(layout.stripRight, 505);
    EXPECT_EQ(layout.stripBottom, 19);
    EXPECT_EQ(layout.lines, (std::vector<int>{10, 10, 160, 162, 262, 265}));
    // Texts are centred on their stretch at an implied 6 pixels per character: the first piece is
    // centred at x(160) = 85, so "300" starts at 85 - 9 = 76 and "A" at 82; sizes sit 2 below the
    // strip's top, labels 2 below its bottom.
    EXPECT_EQ(texts(layout.texts),
              (std::vector<T>{{76, 7, u"300"}, {82, 21, u"A"}, {203, 7, u"200"}, {212, 21, u""}}));
    EXPECT_TRUE(layout.fillWaste);
    // The fill seed lies inside the waste stretch, just left of the strip's right edge at 505.
    EXPECT_EQ(layout.fillSeedX, 503);
    EXPECT_EQ(layout.fillSeedY, 12);
    // The waste size is kept apart from the piece texts and centred on the waste: its stretch 520
    // to 1000 centres at x(760) = 385, minus 9 for three characters.
    EXPECT_EQ(texts(layout.textsAfterFill), (std::vector<T>{{376, 7, u"480"}}));
}

// Each extra row adds 10 to the base height of 24; a customer row sits below the label row when
// both exist, which moves its text from 21 to 31.
TEST(BarPatternLayout, LabelAndCustomerRowsOnlyWhenSomePieceHasOne)
{
    struct Case {
        const char16_t* label;
        const char16_t* customer;
        int height;
        int customerY; // -1: no customer text
        bool labelText;
    };
    const Case cases[] = {
        {u"", u"", 24, -1, false},
        {u"L", u"", 34, -1, true},
        {u"", u"C", 34, 21, false},
        {u"L", u"C", 44, 31, true},
    };
    for (const Case& c : cases) {
        auto bar = makeBar(1000, {{1000, c.label, c.customer}}, 0);
        const auto layout = LayoutBarPattern(FixedMetrics(), bar, 1000, fractional_double(0), 0.5, 5,
                                             flags(false, true, false, false, true));
        EXPECT_EQ(layout.height, c.height) << layout.height;
        bool labelSeen = false;
        int customerY = -1;
        for (const auto& t : layout.texts) {
            if (t.text == u"L") labelSeen = true;
            if (t.text == u"C") customerY = t.y;
        }
        EXPECT_EQ(labelSeen, c.labelText);
        EXPECT_EQ(customerY, c.customerY);
    }
    // Customers switched off: no row even when pieces have them.
    auto bar = makeBar(1000, {{1000, u"", u"C"}}, 0);
    EXPECT_EQ(LayoutBarPattern(FixedMetrics(), bar, 1000, fractional_double(0), 0.5, 5,
                               flags(false, true, false, false, false))
                  .height,
              24);
}

TEST(BarPatternLayout, ListFormForSquareEndsWithGroupingOn)
{
    // English is loaded because the list form writes the translated word for waste.
    LoadLanguageEnglish();
    auto bar = makeBar(3000, {{1000}, {1000}, {500}}, 500);
    const auto layout = LayoutBarPattern(FixedMetrics(), bar, 3000, fractional_double(0), 0.1, 5,
                                         flags(false, true, true, true, false));
    ASSERT_TRUE(layout.listForm);
    // The width is 3000 * 0.1 plus both margins; the height holds a count row at y 5 and a size
    // row at y 15 between the margins.
    EXPECT_EQ(layout.width, 310);
    EXPECT_EQ(layout.height, 30);
    EXPECT_TRUE(layout.lines.empty());
    // Groups run left to right with a gap of 12 under the implied measures: "1000" is 24 wide, so
    // the next group starts at 5 + 24 + 12 = 41, and the waste after "500" at 41 + 18 + 12 = 71.
    EXPECT_FALSE(layout.fillWaste);
    // Sizes are written although show sizes is off.
    EXPECT_EQ(texts(layout.texts), (std::vector<T>{{5, 15, u"1000"},
                                                    {5, 5, u"2 x"},
                                                    {41, 15, u"500"},
                                                    {41, 5, u"1 x"},
                                                    {71, 5, u"Waste"},
                                                    {71, 15, u"500"}}));

    // One angled end brings the bar form back.
    auto angled = makeBar(3000, {{1000, u"", u"", 45.0}, {1000}, {500}}, 500);
    // The second argument is whether grouping is on; the list form needs it as well as square ends
    // on every piece.
    EXPECT_FALSE(BarUsesListForm(angled, true));
    EXPECT_TRUE(BarUsesListForm(bar, true));
    EXPECT_FALSE(BarUsesListForm(bar, false));
}

TEST(BarPatternLayout, ListGroupsOverTheWholeBarIgnoringAngles)
{
    // Pieces of 800 labelled a, A and b with a 500 between them: groups keep the order of each
    // first piece and count matches across the whole bar, not only among neighbours.
    auto bar = makeBar(3000, {{800, u"a"}, {500}, {800, u"A"}, {800, u"b"}}, 0);
    const auto groups = GroupBarPiecesForList(bar);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].count, 2); // labels compare without regard to case
    EXPECT_EQ(groups[1].count, 1);
    EXPECT_EQ(groups[2].count, 1);
    EXPECT_EQ(groups[2].label.text, u"b");

    // A piece that differs only in its end angle still counts as the first group's piece.
    TFractionalPiece1D turned;
    turned.length = fractional_double(800);
    turned.label.text = u"a";
    turned.a1 = 30.0;
    EXPECT_TRUE(groups[0].same_piece(turned));
}

TEST(BarPatternLayout, ListThatDoesNotFitEndsWithDotsUnderTheWaste)
{
    LoadLanguageEnglish();
    // Width 60: the first group (24 wide) fits, the second does not.
    auto bar = makeBar(3000, {{1000}, {500}}, 1500);
    // The longest length of 100 at scale 0.5 makes the picture 60 wide although the bar is 3000;
    // after the first group ends at 29 and the gap, the dots take the second group's place at 41,
    // in the waste's column.
    const auto layout = LayoutBarPattern(FixedMetrics(), bar, 100, fractional_double(0), 0.5, 5,
                                         flags(true, false, true, true, false));
    EXPECT_EQ(layout.width, 60);
    EXPECT_EQ(texts(layout.texts), (std::vector<T>{{5, 15, u"1000"},
                                                    {5, 5, u"1 x"},
                                                    {41, 15, u"..."},
                                                    {41, 5, u"Waste"},
                                                    {41, 15, u"1500"}}));
}

TEST(BarPatternLayout, TinyWasteIsNotGreyedButItsSizeIsWritten)
{
    // A waste of 1 at scale 0.1 covers a tenth of a pixel, too little to grey.
    auto bar = makeBar(100, {{99}}, 1);
    const auto layout = LayoutBarPattern(FixedMetrics(), bar, 100, fractional_double(0), 0.1, 5,
                                         flags(false, false, true, false, false));
    EXPECT_FALSE(layout.fillWaste);
    ASSERT_EQ(layout.textsAfterFill.size(), 1u);
    EXPECT_EQ(layout.textsAfterFill[0].text, u"1");
}

TEST(BarPatternLayout, BrokenInputStaysInBounds)
{
    // No pieces array although a count is set; a scale that is not a number.
    auto bar = makeBar(1000, {}, 1000);
    // The count claims 3 pieces over an allocation of none.
    bar.num_pieces = 3;
    // With a NaN scale the picture shrinks to its two margins and a single line at x 5; a scale of
    // 1e12 is held to at most 16384 pixels in both the layout and the drawn image.
    const auto nan = LayoutBarPattern(FixedMetrics(), bar, 1000, fractional_double(0),
                                      std::numeric_limits<double>::quiet_NaN(), 5, flags(true, true, true, false, true));
    EXPECT_EQ(nan.width, 10);
    EXPECT_EQ(nan.lines, (std::vector<int>{5}));
    const auto huge = LayoutBarPattern(FixedMetrics(), bar, 1000, fractional_double(0), 1e12, 5,
                                       flags(true, true, true, false, true));
    EXPECT_LE(huge.width, 16384);
    QImage image;
    DrawBarPattern(image, bar, 1000, fractional_double(0), 1e12, 5, testFont(), true, true, true, false, true);
    EXPECT_LE(image.width(), 16384);
}

// Draws with a longest length of 1200, no kerf, scale 0.5 and margin 5, labels on and sizes as
// asked; h is the real font's text height and midY a row through the middle of the strip, both
// read after drawing.
class BarPatternPixels : public ::testing::Test {
protected:
    // x(v) = 5 + trunc(v / 2); the picture runs to x(1200) + 5 = 610.
    QImage draw(const Solution1D& bar, bool sizes = false)
    {
        QImage image;
        DrawBarPattern(image, bar, 1200, fractional_double(0), 0.5, 5, testFont(), sizes, true, false, false,
                       false);
        h = FontTextMetrics(testFont()).textHeight(u"A");
        midY = 5 + h / 2 + 2;
        return image;
    }
    int h = 0;
    int midY = 0;
};

TEST_F(BarPatternPixels, PiecesWhiteWasteGreyOutsideWhite)
{
    // Pieces 400 and 300 with no kerf: the line between them falls at x(400) = 205, and the second
    // piece ends at x(700) = 355, where the waste's line is drawn.
    auto bar = makeBar(1000, {{400}, {300}}, 300);
    const QImage image = draw(bar);
    EXPECT_EQ(image.width(), 610);
    // No piece has a label, so the height is only the margins and the strip of h + 4.
    EXPECT_EQ(image.height(), 10 + h + 4);
    EXPECT_EQ(image.pixel(100, midY), kWhite);  // inside the first piece
    EXPECT_EQ(image.pixel(205, midY), kBlack);  // the line between the pieces
    EXPECT_EQ(image.pixel(354, midY), kWhite);  // end of the second piece
    EXPECT_EQ(image.pixel(355, midY), kBlack);  // where the waste begins
    EXPECT_EQ(image.pixel(356, midY), kGrey);
    EXPECT_EQ(image.pixel(503, 6), kGrey);      // the whole stretch, corner to corner
    EXPECT_EQ(image.pixel(356, 5 + h + 2), kGrey);
    // The bar's edge is drawn at 504, one left of x(1000) = 505, as in the grid test where a strip
    // of 1024 ends at 1028.
    EXPECT_EQ(image.pixel(504, midY), kBlack);  // the bar's right edge
    EXPECT_EQ(image.pixel(550, midY), kWhite);  // beyond the bar
    EXPECT_EQ(image.pixel(100, 5 + h + 4), kWhite); // under the strip
    EXPECT_EQ(image.pixel(2, 2), kWhite);       // the margin
}

TEST_F(BarPatternPixels, AngledEndsAreDrawnAsVerticalLines)
{
    // Ends of 45 and 135 degrees are still drawn as one-pixel vertical lines at 205 across the
    // strip's inner rows.
    auto bar = makeBar(1000, {{400, u"", u"", 45.0, 135.0}, {300}}, 300);
    const QImage image = draw(bar);
    for (int y = 6; y <= 5 + h + 2; ++y) {
        EXPECT_EQ(image.pixel(205, y), kBlack) << y;
        EXPECT_EQ(image.pixel(204, y), kWhite) << y;
        EXPECT_EQ(image.pixel(206, y), kWhite) << y;
    }
}

TEST_F(BarPatternPixels, SizeTextsAreWrittenInsideTheirPieces)
{
    auto bar = makeBar(1000, {{400}, {300}}, 300);
    const QImage image = draw(bar, true);
    // True if any pixel in the strip's rows between x1 and x2 is darker than grey 100, that is,
    // part of a written text.
    auto darkIn = [&](int x1, int x2) {
        for (int y = 6; y < 5 + h + 3; ++y)
            for (int x = x1; x < x2; ++x)
                if (qGray(image.pixel(x, y)) < 100) return true;
        return false;
    };
    EXPECT_TRUE(darkIn(90, 120));   // "400" around x(200) = 105
    EXPECT_TRUE(darkIn(265, 295));  // "300" around x(550) = 280
    EXPECT_FALSE(darkIn(10, 60));   // nothing near the piece's start
}

TEST_F(BarPatternPixels, EmptyPlanIsOneGreyStretchAndTinyWasteNoGrey)
{
    // With no pieces the waste is the whole bar: the left edge at x(0) = 5 and grey from 6 to 503.
    auto empty = makeBar(1000, {}, 1000);
    const QImage image = draw(empty);
    EXPECT_EQ(image.pixel(5, midY), kBlack);
    EXPECT_EQ(image.pixel(6, midY), kGrey);
    EXPECT_EQ(image.pixel(503, midY), kGrey);
    EXPECT_EQ(image.pixel(550, midY), kWhite);

    auto tiny = makeBar(100, {{99}}, 1);
    QImage small;
    // The same tiny waste as the layout test, now drawn: no pixel of the picture may be grey.
    DrawBarPattern(small, tiny, 100, fractional_double(0), 0.1, 5, testFont(), false, false, true, false, false);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) ASSERT_NE(small.pixel(x, y), kGrey) << x << "," << y;
}

class BarGraphicGrid : public ::testing::Test {
protected:
    // Each test starts with English titles on an empty grid; TearDown frees the bars appended to
    // list through PlanLists.
    void SetUp() override
    {
        LoadLanguageEnglish();
        SetGraphicTitles1D(grid);
    }
    void add(Solution1D bar) { PlanLists::append(list, std::move(bar)); }
    void TearDown() override { PlanLists::clear<Solution1D>(list); }
    gui::DataGrid grid;
    TLista list;
};

TEST_F(BarGraphicGrid, TitlesAndDesignWidths)
{
    // Six columns, the last holding the picture at a default width of 399.
    EXPECT_EQ(grid.colCount(), 6);
    EXPECT_EQ(grid.cellText(0, 0), lt(txtLength));
    EXPECT_EQ(grid.cellText(4, 0), lt(txtWaste_2));
    EXPECT_EQ(grid.cellText(5, 0), QStringLiteral("Graphic: 1D"));
    EXPECT_EQ(grid.colWidth(5), 399);
}

TEST_F(BarGraphicGrid, ANewLanguageRewritesTheTitlesAndKeepsTheWidths)
{
    grid.setColWidth(5, 520); // the picture column, as the person left it
    SelectLanguage("German");
    // Switching language and rewriting the titles must leave the widths as they were.
    WriteGraphicTitles1D(grid);
    EXPECT_EQ(grid.cellText(1, 0), lt(txtMaterial));
    EXPECT_EQ(grid.cellText(3, 0), lt(txtLabel));
    EXPECT_EQ(grid.cellText(5, 0), lt(txtGraphic) + QStringLiteral(": 1D"));
    EXPECT_NE(grid.cellText(5, 0), QStringLiteral("Graphic: 1D"));
    EXPECT_EQ(grid.colWidth(5), 520);
    // Restores English for the tests that follow.
    LoadLanguageEnglish();
}

TEST_F(BarGraphicGrid, AllBarsShareTheScaleOfTheLongest)
{
    add(makeBar(4096, {{4000}}, 96));
    Solution1D alu = makeBar(2048, {{1000}}, 1048);
    alu.quantity = 3;
    alu.material.text = u"Alu";
    add(std::move(alu));
    // 1034 leaves 1024 for the strip after both margins, so the longest bar of 4096 gets scale
    // 0.25 and the bar of 2048 a strip of 512.
    grid.setColWidth(5, 1034);
    BarGraphicOptions options;
    options.font = testFont();
    FillGraphic1D(grid, list, options);
    // One title row plus one row per bar.
    ASSERT_EQ(grid.rowCount(), 3);
    const QImage longer = grid.cellPicture(5, 1).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shorter = grid.cellPicture(5, 2).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(longer.width(), 1034);
    EXPECT_EQ(shorter.width(), 1034);
    const int y = 8;
    // Right edges lie at margin + strip - 1: 5 + 1024 - 1 = 1028 and 5 + 512 - 1 = 516.
    EXPECT_EQ(longer.pixel(1028, y), kBlack); // strip of 1024 pixels
    EXPECT_EQ(shorter.pixel(516, y), kBlack); // strip of 512 pixels
    EXPECT_EQ(shorter.pixel(600, y), kWhite);
    EXPECT_EQ(grid.cellText(0, 2), QStringLiteral("2048"));
    EXPECT_EQ(grid.cellText(1, 2), QStringLiteral("Alu"));
    EXPECT_EQ(grid.cellText(2, 2), QStringLiteral("3"));
    EXPECT_EQ(grid.cellText(4, 2), QStringLiteral("1048"));
    // Each row is made at least as tall as its picture.
    EXPECT_GE(grid.rowHeight(1), longer.height());

    // A refill replaces the rows.
    FillGraphic1D(grid, list, options);
    EXPECT_EQ(grid.rowCount(), 3);
}

TEST_F(BarGraphicGrid, CutWidthComesFromTheEditText)
{
    add(makeBar(1000, {{400}, {300}}, 200));
    // 510 less both margins leaves 500 pixels for 1000, a scale of 0.5.
    grid.setColWidth(5, 510); // scale 0.5
    BarGraphicOptions options;
    options.font = testFont();
    options.showPieceSizes = false;
    options.cutWidthText = u"100";
    FillGraphic1D(grid, list, options);
    const QImage image = grid.cellPicture(5, 1).toImage().convertToFormat(QImage::Format_RGB32);
    // The second piece starts after the kerf: x(500) = 255.
    EXPECT_EQ(image.pixel(255, 8), kBlack);
    // x(450) = 230 falls inside the kerf gap, which is left white.
    EXPECT_EQ(image.pixel(230, 8), kWhite);
}

TEST_F(BarGraphicGrid, NoBarsLeavesTheGridAndZeroLengthsDoNotBreakIt)
{
    // An empty list leaves even the row count untouched, and a bar of length 0 still gives one row
    // whose picture is only its two margins.
    grid.setRowCount(4);
    FillGraphic1D(grid, list, BarGraphicOptions());
    EXPECT_EQ(grid.rowCount(), 4);

    add(makeBar(0, {}, 0));
    FillGraphic1D(grid, list, BarGraphicOptions());
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cellPicture(5, 1).width(), 10);
}

TEST_F(BarGraphicGrid, NarrowColumnsSnapBackAndOnlyThePictureColumnRedraws)
{
    int refills = 0;
    const auto refill = [&] { ++refills; };
    grid.setColWidth(2, 5);
    // A column shrunk to 5 is put back to 60, a widened one keeps its width, and only a change to
    // the picture column calls refill, exactly once.
    GraphicColumnResized1D(grid, 2, 60, 5, refill);
    EXPECT_EQ(grid.colWidth(2), 60);
    EXPECT_EQ(refills, 0);
    grid.setColWidth(3, 200);
    GraphicColumnResized1D(grid, 3, 87, 200, refill);
    EXPECT_EQ(grid.colWidth(3), 200);
    EXPECT_EQ(refills, 0);
    grid.setColWidth(5, 600);
    GraphicColumnResized1D(grid, 5, 399, 600, refill);
    EXPECT_EQ(grid.colWidth(5), 600);
    EXPECT_EQ(refills, 1);
}
