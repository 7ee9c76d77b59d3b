#include "results/plan_texts.h"

#include "results/plan_captions.h"

#include "languages/language_tables.h"
#include "model/sheet_plan_items.h"
#include "model/solution2d.h"
#include "platform/locale.h"

#include "results/tests/plan_test_values.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace results;

namespace {

using results::test::FixedMetrics;

using results::test::F;
using results::test::place;

class PlanTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
    void SetUp() override { platform::setDecimalSeparator('.'); }

    PlanView view;
    FixedMetrics metrics;
    PlanTextContext context() const { return PlanTextContext{view, metrics, 10, 6}; }

    std::vector<std::u16string> pieceTexts(double length, double width, const PieceTextOptions& o,
                                           const std::u16string& label = u"L", const std::u16string& customer = u"C")
    {
        TFractionalPiece2D p;
        place(p, 0, 0, length, width);
        p.label.text = label;
        p.customer.text = customer;
        std::vector<std::u16string> out;
        for (const PlanText& t : PieceTexts(context(), p, o)) out.push_back(t.text);
        return out;
    }
    static bool has(const std::vector<std::u16string>& v, const std::u16string& s)
    {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
};

} // namespace

TEST_F(PlanTexts, HeaderAndTotalCutLength)
{
    Solution2D s;
    s.material.text = u"Glass";
    s.label.text = u"A";
    s.quantity = 3;
    s.area_covered = F(5.25);
    EXPECT_EQ(SheetHeaderText(s), u"Material = Glass ; Label = A ; Quantity = 3 ; Utilization = 5.25^2");
    s.material.text.clear();
    s.label.text.clear();
    EXPECT_EQ(SheetHeaderText(s), u"Quantity = 3 ; Utilization = 5.25^2");

    fractional_double total = F(8350);
    total.numerator = 1;
    total.denominator = 2;
    EXPECT_EQ(TotalCutLengthText(total), u"The length of the cut.= 8350 1/2");
}

TEST_F(PlanTexts, HeaderAndTotalLieUnderSquareSheetsAndBesideTallOnes)
{
    Solution2D s;
    s.quantity = 1;
    s.length = F(100);
    s.width = F(100.0000001);
    EXPECT_FALSE(SheetHeaderPlacement(context(), s, 0).turned);
    EXPECT_FALSE(TotalCutLengthPlacement(context(), s, F(0)).turned);
    EXPECT_EQ(TotalCutLengthPlacement(context(), s, F(0)).y, 100 + 20);
    s.width = F(200);
    EXPECT_TRUE(SheetHeaderPlacement(context(), s, 0).turned);
    const PlanText total = TotalCutLengthPlacement(context(), s, F(0));
    EXPECT_TRUE(total.turned);
    EXPECT_EQ(total.x, 100 + 20);
}

TEST_F(PlanTexts, SheetSizesShowFractions)
{
    Solution2D s;
    s.length = F(2440);
    s.length.numerator = 1;
    s.length.denominator = 2;
    const auto texts = SheetSizeTexts(context(), s);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, u"2440 1/2");
    EXPECT_EQ(texts[1].text, u"0");
    EXPECT_TRUE(texts[1].turned);
}

TEST_F(PlanTexts, WasteSizesByUsefulSizeAndRoom)
{
    TFractionalWaste w;
    place(w, 0, 0, 100, 50);
    EXPECT_EQ(WasteSizeTexts(context(), w, 50.0, false).size(), 2u);  // exactly the useful size
    EXPECT_TRUE(WasteSizeTexts(context(), w, 50.001, false).empty()); // just below it
    // 20 pixels high: more than h8 but not more than the width text "20"? 12 < 20: fits.
    place(w, 0, 0, 100, 20);
    EXPECT_EQ(WasteSizeTexts(context(), w, 0.0, false).size(), 2u);
    // 10 pixels high is not more than h8: no room unless small wastes show sizes.
    place(w, 0, 0, 100, 10);
    EXPECT_TRUE(WasteSizeTexts(context(), w, 0.0, false).empty());
    const auto forced = WasteSizeTexts(context(), w, 0.0, true);
    ASSERT_EQ(forced.size(), 2u);
    EXPECT_EQ(forced[0].text, u"100");
    EXPECT_FALSE(forced[0].turned);
    EXPECT_EQ(forced[1].text, u"10");
    EXPECT_TRUE(forced[1].turned);
    place(w, 0, 0, 0, 10);
    EXPECT_TRUE(WasteSizeTexts(context(), w, 0.0, true).empty());
}

TEST_F(PlanTexts, WasteLabelOrientation)
{
    TFractionalWaste w;
    place(w, 0, 0, 100, 100.0000001);
    EXPECT_TRUE(WasteLabelTexts(context(), w, 1e-6).empty());
    w.label.text = u"R";
    auto texts = WasteLabelTexts(context(), w, 1e-6);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"-R");
    EXPECT_FALSE(texts[0].turned);
    place(w, 0, 0, 50, 100);
    texts = WasteLabelTexts(context(), w, 1e-6);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].turned);
}

TEST_F(PlanTexts, EdgeBandNamesStayInsideWhenMirrored)
{
    TFractionalPiece2D p;
    place(p, 0, 0, 100, 100);
    p.edge_band.top_name.text = u"T";
    p.edge_band.bottom_name.text = u"B";
    view.mirror = true;
    view.sheetWidth = 100;
    const auto texts = EdgeBandNameTexts(context(), p);
    ASSERT_EQ(texts.size(), 2u);
    // Mirrored, the top edge is at pixel 100: its name sits above it.
    EXPECT_EQ(texts[0].y, 100 - 10 - 1);
    EXPECT_EQ(texts[1].y, 0 + 10);
}

TEST_F(PlanTexts, PieceNumbersStartAtOne)
{
    TFractionalPiece2D p;
    place(p, 0, 0, 100, 50);
    const PlanText t = PieceNumberText(context(), p, 0);
    EXPECT_EQ(t.text, u"1");
    EXPECT_EQ(t.x, 47);
    EXPECT_EQ(t.y, 20);
}

TEST_F(PlanTexts, PieceLinesByRoom)
{
    PieceTextOptions o;
    o.showCustomer = true;
    o.showCustomText = true;
    o.customText = u"T";
    struct Case {
        double length, width;
        std::vector<std::u16string> expected;
    };
    const Case cases[] = {
        {200, 45, {u"200", u"45", u"L", u"C", u"T"}}, // room for four lines: all
        {200, 35, {u"200", u"35", u"L", u"C"}},       // three: the custom text drops
        {200, 25, {u"200", u"25", u"L"}},             // two: the first line only
        {200, 15, {u"200x15 L"}},                     // one: the combined line
        {100, 100, {u"100", u"100", u"L", u"C", u"T"}},
        {45, 200, {u"45", u"200", u"L", u"C", u"T"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pieceTexts(c.length, c.width, o), c.expected) << c.length << "x" << c.width;

    TFractionalPiece2D square;
    place(square, 0, 0, 100, 100);
    square.label.text = u"L";
    for (const PlanText& t : PieceTexts(context(), square, o))
        if (t.text == u"L") {
            EXPECT_FALSE(t.turned);
        }
    TFractionalPiece2D tall;
    place(tall, 0, 0, 45, 200);
    tall.label.text = u"L";
    for (const PlanText& t : PieceTexts(context(), tall, o))
        if (t.text == u"L") {
            EXPECT_TRUE(t.turned);
        }
}

TEST_F(PlanTexts, PieceLineOptions)
{
    PieceTextOptions o;
    // The combined line keeps its blank when labels show and the label is empty.
    EXPECT_EQ(pieceTexts(200, 15, o, u""), std::vector<std::u16string>{u"200x15 "});
    // Blank custom text is absent; a worded one keeps its blanks.
    o.showCustomText = true;
    o.customText = u"   ";
    EXPECT_FALSE(has(pieceTexts(200, 100, o), u"   "));
    o.customText = u" word ";
    EXPECT_TRUE(has(pieceTexts(200, 100, o), u" word "));
    // Sizes off: nothing without lines, the label alone in one line of room.
    o.showCustomText = false;
    o.showPieceSizes = false;
    EXPECT_TRUE(pieceTexts(200, 100, o, u"").empty());
    EXPECT_EQ(pieceTexts(200, 15, o), std::vector<std::u16string>{u"L"});
}

TEST_F(PlanTexts, PieceSizesThatDoNotFit)
{
    PieceTextOptions o;
    o.showPieceLabels = false;
    // Narrower than its length text "10" (12 px) but tall enough: turned.
    view.zoom = 1.0;
    TFractionalPiece2D p;
    place(p, 0, 0, 10, 200);
    auto texts = PieceTexts(context(), p, o);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"10x200");
    EXPECT_TRUE(texts[0].turned);
    place(p, 0, 0, 10, 25); // the combined line (30 px) is too long: both sizes turned
    texts = PieceTexts(context(), p, o);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, u"10");
    EXPECT_TRUE(texts[0].turned);
    EXPECT_TRUE(texts[1].turned);
    // Slivers that fit neither way: one short line when at least twice as
    // long as wide, else two stacked lines.
    view.zoom = 0.01;
    place(p, 0, 0, 100, 50);
    texts = PieceTexts(context(), p, o);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"100x50");
    place(p, 0, 0, 100, 60);
    texts = PieceTexts(context(), p, o);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_FALSE(texts[0].turned);
    EXPECT_EQ(texts[1].text, u"60");
    // Fits in length but not the combined line: the two sizes stacked.
    view.zoom = 1.0;
    place(p, 0, 0, 20, 10);
    texts = PieceTexts(context(), p, o);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, u"20");
}

// A caption keeps to the room it is given: on one line where it fits, else
// wrapped after a part, a figure on a line of its own; only a name ends in
// "…", and a figure too wide for the room is kept whole and said not to fit.
TEST_F(PlanTexts, CaptionsWrapAndShortenOnlyNames)
{
    Solution2D s;
    s.quantity = 3;
    s.area_covered = F(2314888);
    s.material.text = u"Birch plywood first grade";
    const std::vector<CaptionSegment> header = SheetHeaderSegments(s);
    ASSERT_EQ(CaptionText(header), u"Material = Birch plywood first grade ; Quantity = 3 ; Utilization = 2314888^2");
    struct Case {
        const char* name;
        int along; // 6 pixels a character
        std::vector<std::u16string> lines;
        bool fits;
    };
    const Case cases[] = {
        {"one line", 80 * 6,
         {u"Material = Birch plywood first grade ; Quantity = 3 ; Utilization = 2314888^2"}, true},
        {"wrapped after a part", 40 * 6,
         {u"Material = Birch plywood first grade ;", u"Quantity = 3 ; Utilization = 2314888^2"}, true},
        {"each part on its line", 28 * 6,
         {u"Material =", u"Birch plywood first grade ;", u"Quantity = 3 ;", u"Utilization = 2314888^2"}, true},
        {"the name shortened, the figure below its key", 18 * 6,
         {u"Material = Birc\u2026 ;", u"Quantity = 3 ;", u"Utilization =", u"2314888^2"}, true},
        {"too narrow for the figure", 8 * 6,
         {u"Material = \u2026 ;", u"Quantity =", u"3 ;", u"Utilization =", u"2314888^2"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CaptionLines wrapped = WrapCaption(metrics, header, c.along);
        EXPECT_EQ(wrapped.lines, c.lines);
        EXPECT_EQ(wrapped.fits, c.fits);
        // Every figure stays whole.
        std::u16string all;
        for (const std::u16string& line : wrapped.lines) all += line;
        EXPECT_NE(all.find(u"2314888^2"), std::u16string::npos);
    }
}
