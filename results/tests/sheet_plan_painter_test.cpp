#include "results/sheet_plan_painter.h"

#include "results/plan_mapping.h"
#include "results/plan_texts.h"

#include "languages/language_tables.h"
#include "model/interface_settings.h"
#include "model/materials_edgebands.h"
#include "model/solution2d.h"
#include "platform/text.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "results/tests/plan_test_values.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace results;

namespace {

const QRgb kUntouched = qRgb(200, 200, 200);
const QRgb kWhiteRgb = qRgb(255, 255, 255);
const QRgb kBlackRgb = qRgb(0, 0, 0);
const QRgb kGreenRgb = qRgb(0, 128, 0);
const QRgb kRedRgb = qRgb(255, 0, 0);

using results::test::F;
using results::test::place;

// A 200 x 100 sheet: one piece on the left, a vertical cut beside it and a
// waste on the right, with a defect in the lower left.
Solution2D samplePlan()
{
    Solution2D s;
    s.length = F(200);
    s.width = F(100);
    s.quantity = 1;
    s.allocatePieces(1);
    place(s.pieces[0], 10, 10, 90, 50);
    s.pieces[0].label.text = u"P";
    s.allocateCuts(1);
    s.cuts[0].top_x = F(100);
    s.cuts[0].top_y = F(0);
    s.cuts[0].bottom_x = F(100);
    s.cuts[0].bottom_y = F(100);
    s.allocateWastes(1);
    place(s.wastes[0], 110, 10, 190, 90);
    s.allocateDefects(1);
    s.defects[0].left = F(20);
    s.defects[0].top = F(70);
    s.defects[0].right = F(40);
    s.defects[0].bottom = F(90);
    return s;
}

PlanDisplayOptions geometryOnly()
{
    PlanDisplayOptions o;
    o.fullInformation = false;
    o.hatchWastes = false;
    return o;
}

struct Render {
    QImage image{400, 300, QImage::Format_RGB32};
    std::vector<DrawnText> texts;

    // The image starts grey so that a white fill tells from no fill.
    void draw(const Solution2D& s, double zoom, const PlanDisplayOptions& o, bool mirror = false,
              const edgebands_array* bands = nullptr)
    {
        image.fill(kUntouched);
        QPainter painter(&image);
        PlanCanvas canvas(painter);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(10);
        canvas.setFont(font);
        canvas.setTextLog(&texts);
        PlanDrawing d;
        d.margin = 20;
        d.mirror = mirror;
        d.canvasWidth = image.width();
        d.canvasHeight = image.height();
        d.edgeBands = bands;
        EXPECT_TRUE(DrawSheetLayout(canvas, s, zoom, d, o));
    }
    QRgb at(int x, int y) const { return image.pixel(x, y); }
    bool drew(const std::u16string& t) const
    {
        return std::any_of(texts.begin(), texts.end(), [&](const DrawnText& d) { return d.text == t; });
    }
    int countIn(QRgb colour, int x1, int y1, int x2, int y2) const
    {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (image.pixel(x, y) == colour) ++n;
        return n;
    }
};

class SheetPlanPainter : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
};

} // namespace

TEST_F(SheetPlanPainter, GeometryColours)
{
    Render r;
    r.draw(samplePlan(), 1.0, geometryOnly());
    // Margin 20, zoom 1: sheet unit x sits at pixel 20 + x.
    EXPECT_EQ(r.at(70, 50), kWhiteRgb);   // inside the piece: filled white
    EXPECT_EQ(r.at(30, 50), kBlackRgb);   // the piece's left outline
    EXPECT_EQ(r.at(180, 40), kUntouched);      // inside the waste, not hatched: untouched
    EXPECT_EQ(r.at(120, 60), kGreenRgb);  // on the cut line
    EXPECT_EQ(r.at(50, 100), kBlackRgb);  // inside the defect
    EXPECT_EQ(r.at(300, 200), kUntouched);     // outside the sheet
    EXPECT_EQ(r.at(20, 60), kBlackRgb);   // the sheet outline
    EXPECT_EQ(r.at(0, 150), kWhiteRgb);   // the canvas frame
    EXPECT_TRUE(r.drew(u"*"));            // the unhatched waste's sign
    EXPECT_TRUE(r.drew(u"200"));
    EXPECT_TRUE(r.drew(u"100"));
}

TEST_F(SheetPlanPainter, MirrorTurnsTheSheetUpsideDown)
{
    Render r;
    r.draw(samplePlan(), 1.0, geometryOnly(), true);
    // y 10..50 lands at pixels 20 + (100 - y): 70..110.
    EXPECT_EQ(r.at(70, 90), kWhiteRgb);
    EXPECT_EQ(r.at(50, 40), kBlackRgb); // the defect, now near the top
    EXPECT_EQ(r.at(50, 100), kWhiteRgb); // where the defect was is now piece
}

TEST_F(SheetPlanPainter, ZoomScalesEverything)
{
    Render r;
    r.draw(samplePlan(), 1.5, geometryOnly());
    EXPECT_EQ(r.at(20 + 100 * 3 / 2, 20 + 75), kGreenRgb); // cut at x 100
    EXPECT_EQ(r.at(20 + 15, 50), kBlackRgb);               // piece outline at x 10
    EXPECT_EQ(r.at(20 + 120, 60), kWhiteRgb);              // x 80 is still piece
    EXPECT_EQ(r.at(20 + 45, 20 + 120), kBlackRgb);         // defect at 30, 80
}

// Zoomed far in, a waste off the view has pixels at the ends of int: its
// hatch lines are worked out without overflowing them (the test build's
// sanitizer stops at an overflow), and it is still hatched, not signed.
TEST_F(SheetPlanPainter, AWasteFarOffTheViewIsHatchedWithoutOverflow)
{
    PlanDisplayOptions o = geometryOnly();
    o.hatchWastes = true;
    Render r;
    r.draw(samplePlan(), 1e7, o);
    EXPECT_FALSE(r.drew(u"*"));
}

// A crack typed as a line and a knot as a point have no area, and are still
// drawn black: a line thicker than the outlines, a dot; mirrored too.
TEST_F(SheetPlanPainter, LineAndPointDefectsShowBlack)
{
    Solution2D s = samplePlan();
    s.allocateDefects(3);
    auto put = [&](int k, double l, double t, double r, double b) {
        s.defects[k].left = F(l);
        s.defects[k].top = F(t);
        s.defects[k].right = F(r);
        s.defects[k].bottom = F(b);
    };
    put(0, 150, 0, 150, 100); // a crack across the waste
    put(1, 60, 75, 60, 75);   // a knot
    put(2, 10, 50, 90, 50);   // a crack along the piece's bottom edge
    for (bool mirror : {false, true}) {
        SCOPED_TRACE(mirror ? "mirrored" : "plain");
        Render r;
        r.draw(s, 1.0, geometryOnly(), mirror);
        auto py = [&](int y) { return 20 + (mirror ? 100 - y : y); };
        // Margin 20, zoom 1: sheet unit x sits at pixel 20 + x.
        for (int y : {5, 50, 95}) {
            EXPECT_EQ(r.at(170, py(y)), kBlackRgb) << y;
            EXPECT_EQ(r.at(171, py(y)), kBlackRgb) << y; // thicker than an outline
        }
        EXPECT_EQ(r.at(175, py(50)), kUntouched); // the waste beside it is untouched
        EXPECT_EQ(r.at(80, py(75)), kBlackRgb);
        EXPECT_EQ(r.at(81, py(75) + 1), kBlackRgb);
        EXPECT_EQ(r.at(85, py(75)), kUntouched);
        // Along the piece's edge the crack is drawn over the outline, wider.
        EXPECT_EQ(r.countIn(kBlackRgb, 50, py(50) - 3, 51, py(50) + 4), 3);
    }
}

// On a printer's resolution a crack and a knot stay visible on paper: at
// least about half a millimetre wide, where the screen's few pixels would be
// a few hundredths of one. Drawn at 1200 dots per inch (a PDF print's).
TEST_F(SheetPlanPainter, LineAndPointDefectsAreHalfAMillimetreOnPaper)
{
    Solution2D s = samplePlan();
    s.allocateDefects(2);
    auto put = [&](int k, double l, double t, double r, double b) {
        s.defects[k].left = F(l);
        s.defects[k].top = F(t);
        s.defects[k].right = F(r);
        s.defects[k].bottom = F(b);
    };
    put(0, 150, 0, 150, 100); // a crack across the waste
    put(1, 60, 75, 60, 75);   // a knot
    const int dpi = 1200;
    const int halfMillimetre = int(0.5 * dpi / 25.4); // 23 dots
    Render r;
    r.image = QImage(1100, 600, QImage::Format_RGB32);
    r.image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    r.image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    r.draw(s, 5.0, geometryOnly());
    // Margin 20, zoom 5: sheet unit x sits at pixel 20 + 5x.
    const int crackX = 20 + 5 * 150;
    const int knotX = 20 + 5 * 60, knotY = 20 + 5 * 75;
    auto blackRun = [&](int x, int y, int dx, int dy) {
        int n = 0;
        while (r.image.valid(x, y) && r.at(x, y) == kBlackRgb) {
            ++n;
            x += dx;
            y += dy;
        }
        return n;
    };
    // Across the crack, and across the knot both ways: black runs as wide
    // as half a millimetre.
    const int crackWidth = blackRun(crackX, 20 + 250, -1, 0) + blackRun(crackX + 1, 20 + 250, 1, 0);
    EXPECT_GE(crackWidth, halfMillimetre);
    EXPECT_LE(crackWidth, halfMillimetre + 4);
    EXPECT_GE(blackRun(knotX, knotY, -1, 0) + blackRun(knotX + 1, knotY, 1, 0), halfMillimetre);
    EXPECT_GE(blackRun(knotX, knotY, 0, -1) + blackRun(knotX, knotY + 1, 0, 1), halfMillimetre);

    // At a screen's resolution they stay a few pixels.
    Render screen;
    screen.draw(s, 1.0, geometryOnly());
    EXPECT_EQ(screen.countIn(kBlackRgb, 160, 20 + 50, 180, 20 + 51), 3);
}

TEST_F(SheetPlanPainter, HatchingAndTheStarSign)
{
    Solution2D s = samplePlan();
    PlanDisplayOptions o = geometryOnly();
    o.hatchWastes = true;
    Render r;
    r.draw(s, 1.0, o);
    // Hatched: black lines inside the waste, nothing outside its rectangle.
    EXPECT_GT(r.countIn(kBlackRgb, 131, 31, 209, 109), 200);
    EXPECT_EQ(r.countIn(kBlackRgb, 211, 31, 218, 109), 0);
    EXPECT_FALSE(r.drew(u"*"));

    // A waste smaller than one hatch step (step 2 on this sheet) gets the sign.
    place(s.wastes[0], 110, 10, 110.5, 10.5);
    Render tiny;
    tiny.draw(s, 1.0, o);
    EXPECT_TRUE(tiny.drew(u"*"));

    // A labelled waste with labels shown leaves the sign to its label;
    // with labels hidden it gets the sign.
    place(s.wastes[0], 110, 10, 190, 90);
    s.wastes[0].label.text = u"W";
    o.hatchWastes = false;
    o.showWasteLabels = true;
    Render labelled;
    labelled.draw(s, 1.0, o);
    EXPECT_FALSE(labelled.drew(u"*"));
    EXPECT_TRUE(labelled.drew(u"-W"));
    o.showWasteLabels = false;
    Render unlabelled;
    unlabelled.draw(s, 1.0, o);
    EXPECT_TRUE(unlabelled.drew(u"*"));

    // An empty waste gets nothing at all.
    place(s.wastes[0], 110, 10, 110, 90);
    o.hatchWastes = true;
    o.showWasteSizes = true;
    Render empty;
    empty.draw(s, 1.0, o);
    EXPECT_FALSE(empty.drew(u"*"));
    EXPECT_FALSE(empty.drew(u"80"));
}

TEST_F(SheetPlanPainter, SmallSheetStillHatchesWithStepOne)
{
    Solution2D s = samplePlan();
    PlanDisplayOptions o = geometryOnly();
    o.hatchWastes = true;
    Render r;
    r.draw(s, 0.3, o); // 60 x 30 pixels
    EXPECT_GT(r.countIn(kBlackRgb, 20 + 34, 20 + 4, 20 + 56, 20 + 26), 50);
}

TEST_F(SheetPlanPainter, CutNumbersKerfsAndNestedMode)
{
    Solution2D s = samplePlan();
    s.cuts[0].thickness = F(4);
    PlanDisplayOptions o = geometryOnly();
    o.showCutNumbers = true;
    o.showTotalCutLength = true;
    Render r;
    r.draw(s, 1.0, o);
    // The kerf: a white band with a green outline from x 100 to 104.
    EXPECT_EQ(r.at(122, 60), kWhiteRgb);
    EXPECT_EQ(r.at(120, 60), kGreenRgb);
    EXPECT_EQ(std::count_if(r.texts.begin(), r.texts.end(), [](const DrawnText& t) { return t.text == u"0"; }), 2);
    EXPECT_TRUE(r.drew(u"The length of the cut.= 100"));

    o.guillotineMode = false;
    Render nested;
    nested.draw(s, 1.0, o);
    EXPECT_EQ(nested.countIn(kGreenRgb, 115, 25, 130, 115), 0);
    EXPECT_FALSE(nested.drew(u"0"));
    EXPECT_FALSE(nested.drew(u"The length of the cut.= 100"));
}

TEST_F(SheetPlanPainter, TrimsAreDrawnAndCounted)
{
    struct Case {
        double length, width;
        bool allEdges;
        std::u16string total;
    };
    // Trims top 5, left 4, bottom 3, right 2; no cuts.
    const Case cases[] = {
        {200, 100, false, u"The length of the cut.= 296"},        // 100 + (200 - 4)
        {200, 100, true, u"The length of the cut.= 588"},         // 100 + 194 + 100 + 194
        {100, 100, false, u"The length of the cut.= 195"},        // square: 100 + (100 - 5)
        {100, 200, true, u"The length of the cut.= 584"},         // 100 + 192 + 100 + 192
    };
    for (const Case& c : cases) {
        Solution2D s;
        s.length = F(c.length);
        s.width = F(c.width);
        s.trim.top_thick = F(5);
        s.trim.left_thick = F(4);
        s.trim.bottom_thick = F(3);
        s.trim.right_thick = F(2);
        PlanDisplayOptions o = geometryOnly();
        o.trimAllEdgesFirst = c.allEdges;
        o.showTotalCutLength = true;
        Render r;
        r.draw(s, 1.0, o);
        EXPECT_TRUE(r.drew(c.total)) << c.length << "x" << c.width << " " << c.allEdges;
        EXPECT_EQ(r.at(20 + 4, 20 + 50), kGreenRgb); // the left trim
    }
}

TEST_F(SheetPlanPainter, EdgeBandLinesAndNames)
{
    Solution2D s = samplePlan();
    s.pieces[0].edge_band.left_name.text = u"unknown";
    s.pieces[0].edge_band.top_name.text = u"Snow";
    edgebands_array bands;
    edgeband_as_number snow;
    snow.name.text = u"snow";
    snow.color = 0xFFFFFF;
    bands.add(snow);
    PlanDisplayOptions o = geometryOnly();
    o.fullInformation = true;
    o.showPieceSizes = false;
    o.showPieceLabels = false;
    o.edgeBandsAsNames = false;
    Render r;
    r.draw(s, 1.0, o, false, &bands);
    EXPECT_EQ(r.at(30 + 5, 60), kRedRgb);            // left band, not in the catalog
    EXPECT_EQ(r.at(70, 30 + 5), qRgb(128, 0, 0));    // top band, white in the catalog
    EXPECT_FALSE(r.drew(u"unknown"));

    o.edgeBandsAsNames = true;
    Render names;
    names.draw(s, 1.0, o, false, &bands);
    // The left name is longer than the piece is high: shortened to fit.
    EXPECT_TRUE(std::any_of(names.texts.begin(), names.texts.end(),
                            [](const DrawnText& d) { return d.text.starts_with(u"un") && d.text.ends_with(u"\u2026"); }));
    EXPECT_TRUE(names.drew(u"Snow"));
    EXPECT_EQ(names.countIn(kRedRgb, 30, 30, 110, 70), 0);

    // Piece numbers in place of full information: no bands, the number 1.
    o.fullInformation = false;
    o.pieceNumbers = true;
    Render numbers;
    numbers.draw(s, 1.0, o, false, &bands);
    EXPECT_FALSE(numbers.drew(u"Snow"));
    EXPECT_TRUE(numbers.drew(u"1"));
}

TEST(EdgeBandLineColour, CatalogRedAndMaroon)
{
    edgebands_array bands;
    edgeband_as_number blue;
    blue.name.text = u"Blue";
    blue.color = 0xFF0000; // blue in the low-red byte order
    bands.add(blue);
    edgeband_as_number pictured = blue;
    pictured.name.text = u"Oak";
    pictured.filename.text = u"oak.bmp";
    bands.add(pictured);
    EXPECT_EQ(EdgeBandLineColor(&bands, u"BLUE"), QColor(0, 0, 255));
    EXPECT_EQ(EdgeBandLineColor(&bands, u"Oak"), QColor(255, 0, 0));
    EXPECT_EQ(EdgeBandLineColor(&bands, u"none"), QColor(255, 0, 0));
    EXPECT_EQ(EdgeBandLineColor(nullptr, u"Blue"), QColor(255, 0, 0));
}

TEST(RotatedText, LeavesTheFontAndReadsUpward)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PlanCanvas canvas(painter);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setUnderline(true);
    canvas.setFont(font);
    canvas.setBrushClear();
    DrawRotatedText(40, 90, u"WWWW", canvas, 90);
    EXPECT_EQ(canvas.font(), font);
    painter.end();
    // The turned text lies right of x 40, above y 90, and not below it.
    int above = 0;
    int below = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 38; x < 60; ++x)
            if (qGray(image.pixel(x, y)) < 128) (y < 90 ? above : below)++;
    EXPECT_GT(above, 20);
    EXPECT_EQ(below, 0);
}

TEST(PlanDisplayOptions, TakenFromInterfaceSettings)
{
    interface_settings settings;
    PlanDisplayOptions o = PlanDisplayOptionsFrom(settings);
    EXPECT_TRUE(o.fullInformation);
    EXPECT_FALSE(o.pieceNumbers);
    EXPECT_TRUE(o.showEdgeBands);
    EXPECT_TRUE(o.edgeBandsAsNames);
    EXPECT_TRUE(o.showPieceSizes);
    EXPECT_TRUE(o.hatchWastes);
    EXPECT_TRUE(o.guillotineMode);
    settings.show_piece_index = 1;
    settings.show_edge_band_color = 1;
    settings.custom_text_for_parts.text = u"x";
    settings.line_thickness = 3;
    o = PlanDisplayOptionsFrom(settings);
    EXPECT_FALSE(o.fullInformation);
    EXPECT_TRUE(o.pieceNumbers);
    EXPECT_FALSE(o.edgeBandsAsNames);
    EXPECT_EQ(o.customText, u"x");
    EXPECT_EQ(o.lineWidth, 3);
}

namespace {

// A sheet of 12 x 8 pieces of mixed shapes (wide, tall, slivers), labelled
// and banded, so that every kind of piece text and band mark is drawn.
Solution2D manyPiecesPlan()
{
    Solution2D s;
    s.length = F(1200);
    s.width = F(800);
    s.quantity = 1;
    constexpr int kAcross = 12;
    constexpr int kDown = 8;
    s.allocatePieces(kAcross * kDown);
    for (int i = 0; i < kAcross * kDown; ++i) {
        const double x = (i % kAcross) * 100.0;
        const double y = (i / kAcross) * 100.0;
        const double length = i % 3 == 0 ? 90.0 : (i % 3 == 1 ? 40.0 : 95.0);
        const double width = i % 3 == 0 ? 60.0 : (i % 3 == 1 ? 90.0 : 6.0);
        TFractionalPiece2D& p = s.pieces[i];
        place(p, x, y, x + length, y + width);
        p.label.text = u"Door " + std::u16string(1, char16_t(u'A' + i % 26));
        p.customer.text = u"Smith";
        if (i % 4 == 0) p.edge_band.top_name.text = u"Oak";
        if (i % 5 == 0) p.edge_band.left_name.text = u"Birch";
    }
    return s;
}

struct Drawn {
    QImage image{300, 200, QImage::Format_RGB32};
    std::vector<DrawnText> texts;
};

Drawn drawPart(const Solution2D& s, double zoom, double offsetX, double offsetY, bool mirror, bool visibleOnly,
               const PlanDisplayOptions& o)
{
    Drawn r;
    r.image.fill(kUntouched);
    QPainter painter(&r.image);
    PlanCanvas canvas(painter);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    canvas.setFont(font);
    canvas.setTextLog(&r.texts);
    PlanDrawing d;
    d.margin = 20;
    d.offsetX = offsetX;
    d.offsetY = offsetY;
    d.mirror = mirror;
    d.canvasWidth = r.image.width();
    d.canvasHeight = r.image.height();
    d.visibleOnly = visibleOnly;
    EXPECT_TRUE(DrawSheetLayout(canvas, s, zoom, d, o));
    return r;
}

} // namespace

// The screen draws only what falls on it; what it shows must be exactly what
// drawing the whole plan shows there, pieces cut by the edge included.
TEST_F(SheetPlanPainter, DrawingOnlyTheVisiblePartShowsTheSamePicture)
{
    const Solution2D plan = manyPiecesPlan();
    struct Case {
        double zoom;
        double offsetX;
        double offsetY;
        bool mirror;
        bool bandLines;
        bool pieceNumbers;
    };
    for (const Case& c : {Case{2.0, -230.0, -170.0, false, false, false}, Case{2.0, -230.0, -170.0, true, false, false},
                          Case{1.5, -610.0, -455.0, false, true, false}, Case{3.0, -40.0, 0.0, false, false, true},
                          Case{0.6, -310.0, -190.0, false, false, false}, Case{0.6, -290.0, -230.0, true, true, false},
                          Case{0.2, 0.0, 0.0, false, false, false}}) {
        PlanDisplayOptions o;
        o.showCustomer = true;
        o.showCustomText = true;
        o.customText = u"cut me";
        o.edgeBandsAsNames = !c.bandLines;
        o.pieceNumbers = c.pieceNumbers;
        o.fullInformation = !c.pieceNumbers;
        const Drawn whole = drawPart(plan, c.zoom, c.offsetX, c.offsetY, c.mirror, false, o);
        const Drawn visible = drawPart(plan, c.zoom, c.offsetX, c.offsetY, c.mirror, true, o);
        EXPECT_EQ(visible.image, whole.image) << c.zoom << " " << c.offsetX << " " << c.mirror;
        // Every text drawn was also drawn by the whole drawing, in order.
        size_t next = 0;
        for (const DrawnText& t : visible.texts) {
            while (next < whole.texts.size() &&
                   !(whole.texts[next].text == t.text && whole.texts[next].x == t.x && whole.texts[next].y == t.y))
                ++next;
            ASSERT_LT(next, whole.texts.size()) << "not drawn whole: " << QString::fromStdU16String(t.text).toStdString();
            ++next;
        }
        if (c.zoom > 0.5)
            EXPECT_LT(visible.texts.size(), whole.texts.size());
        else
            EXPECT_EQ(visible.texts.size(), whole.texts.size());
    }
}

// A piece's texts never lie over its neighbours: whatever its size, they
// are cut at its own outline. A piece too small for them still has them
// drawn, as far as they fit.
TEST_F(SheetPlanPainter, APiecesTextsStayInsideIt)
{
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        double zoom;
        bool mirror;
        bool pieceNumbers;
        bool anyText;
    };
    // A sliver thinner than a line of type shows nothing rather than cut
    // digits.
    const Case cases[] = {
        {"a plinth with bands on every edge", 0, 0, 1200, 100, 0.2, false, false, true},
        {"the plinth mirrored", 0, 0, 1200, 100, 0.2, true, false, true},
        {"a drawer front", 100, 100, 696, 276, 0.2, false, false, true},
        {"a sliver too narrow for its sizes", 500, 0, 520, 400, 0.5, false, false, false},
        {"a sliver with room for its sizes turned", 500, 0, 540, 400, 0.5, false, false, true},
        {"a small piece and its number", 50, 50, 70, 66, 1.0, false, true, true},
        {"a piece too small for its number", 50, 50, 70, 62, 1.0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Solution2D s;
        s.length = F(1300);
        s.width = F(500);
        s.quantity = 1;
        s.allocatePieces(1);
        TFractionalPiece2D& p = s.pieces[0];
        place(p, c.x1, c.y1, c.x2, c.y2);
        p.label.text = u"Plinth front 1200";
        p.customer.text = u"Workshop customer";
        p.edge_band.top_name.text = u"Oak veneer top band";
        p.edge_band.bottom_name.text = u"Oak veneer bottom band";
        p.edge_band.left_name.text = u"Left band of the piece";
        p.edge_band.right_name.text = u"Right band of the piece";
        PlanDisplayOptions o;
        o.showCustomer = true;
        o.pieceNumbers = c.pieceNumbers;
        o.fullInformation = !c.pieceNumbers;
        o.edgeBandsAsNames = true;
        PlanDisplayOptions bare = o;
        bare.fullInformation = false;
        bare.pieceNumbers = false;
        const Drawn with = drawPart(s, c.zoom, 0.0, 0.0, c.mirror, false, o);
        const Drawn without = drawPart(s, c.zoom, 0.0, 0.0, c.mirror, false, bare);
        // The piece's pixels, its outline included.
        PlanView view;
        view.margin = 20;
        view.zoom = c.zoom;
        view.mirror = c.mirror;
        view.sheetWidth = 500;
        const int left = std::min(view.toPixelX(c.x1), view.toPixelX(c.x2));
        const int right = std::max(view.toPixelX(c.x1), view.toPixelX(c.x2)) - 1;
        const int top = std::min(view.toPixelY(c.y1), view.toPixelY(c.y2));
        const int bottom = std::max(view.toPixelY(c.y1), view.toPixelY(c.y2)) - 1;
        int outside = 0;
        int inside = 0;
        for (int y = 0; y < with.image.height(); ++y)
            for (int x = 0; x < with.image.width(); ++x) {
                if (with.image.pixel(x, y) == without.image.pixel(x, y))
                    continue;
                const bool in = x >= left && x <= right && y >= top && y <= bottom;
                ++(in ? inside : outside);
                // The outline itself stays too.
                if (in && (x == left || x == right || y == top || y == bottom))
                    ++outside;
            }
        EXPECT_EQ(outside, 0) << "texts drawn outside the piece " << left << "," << top << " " << right << ","
                              << bottom;
        EXPECT_EQ(inside > 0, c.anyText) << inside << " pixels of text";
    }
}

// A piece reaching into the canvas from outside keeps its outline and its
// texts that reach in; one wholly outside is passed over.
TEST_F(SheetPlanPainter, APiecePartlyOnTheCanvasIsDrawn)
{
    Solution2D s;
    s.length = F(2000);
    s.width = F(300);
    s.quantity = 1;
    s.allocatePieces(2);
    place(s.pieces[0], 0, 0, 400, 200);       // straddles the left edge
    place(s.pieces[1], 1600, 0, 2000, 200);   // far to the right
    s.pieces[0].label.text = u"Left";
    s.pieces[1].label.text = u"Right";
    PlanDisplayOptions o;
    const Drawn r = drawPart(s, 1.0, -300.0, 0.0, false, true, o);
    auto drew = [&](const std::u16string& text) {
        return std::any_of(r.texts.begin(), r.texts.end(), [&](const DrawnText& d) { return d.text == text; });
    };
    EXPECT_TRUE(drew(u"Left"));
    EXPECT_FALSE(drew(u"Right"));
    // The first piece's right edge: x 20 + 400 - 300 - 1.
    EXPECT_EQ(r.image.pixel(119, 100), kBlackRgb);
}

// A text on a clear brush is drawn unmeasured; it must sit exactly where a
// measured, opaque-free one would.
TEST(PlanCanvasText, ClearTextsDrawAsMeasuredOnes)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    QImage ours(240, 120, QImage::Format_RGB32);
    QImage measured(240, 120, QImage::Format_RGB32);
    ours.fill(Qt::white);
    measured.fill(Qt::white);
    const std::u16string texts[] = {u"1200x600 Door", u"5 3/4", u"W", u"Ärger ſ ﬁ"};
    {
        QPainter painter(&ours);
        PlanCanvas canvas(painter);
        canvas.setFont(font);
        canvas.setBrushClear();
        int y = 5;
        for (const std::u16string& t : texts) {
            canvas.textOut(7, y, t);
            canvas.textOutTurned(200 + y / 4, 110, t, 90);
            y += 25;
        }
    }
    {
        QPainter painter(&measured);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font);
        int y = 5;
        for (const std::u16string& t : texts) {
            const QString s = QString::fromStdU16String(t);
            const QFontMetrics m(font, &measured);
            for (int turned = 0; turned < 2; ++turned) {
                painter.save();
                painter.translate(turned ? 200 + y / 4 : 7, turned ? 110 : y);
                if (turned) painter.rotate(-90);
                painter.setPen(QColor(0, 0, 0));
                painter.drawText(QRect(0, 0, m.horizontalAdvance(s) + 1, m.height()),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
                painter.restore();
            }
            y += 25;
        }
    }
    EXPECT_EQ(ours, measured);
}

// The caption under a sheet ("… Utilization = 2314888^2") longer than the
// drawing wraps inside it, on the screen's canvas and in a cell of a printed
// page alike, its figures whole and below one another; one that fits is
// drawn whole on one line.
TEST_F(SheetPlanPainter, ACaptionLongerThanTheDrawingWrapsWithItsFiguresWhole)
{
    Solution2D s;
    s.length = F(300);
    s.width = F(100);
    s.quantity = 12;
    s.material.text = u"Birch plywood 18 mm, first grade";
    s.label.text = u"Kitchen cabinets for the north wall";
    s.area_covered = F(2314888);
    const std::u16string whole = SheetHeaderText(s);
    struct Case {
        const char* name;
        int originX, frameWidth;
        bool wraps;
    };
    const Case cases[] = {
        {"the screen", 0, 0, true},
        {"the right cell of a printed page", 200, 200, true},
        {"a cell wide enough", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(c.wraps ? 400 : 1200, 300, QImage::Format_RGB32);
        image.fill(kUntouched);
        QPainter painter(&image);
        PlanCanvas canvas(painter);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(14);
        canvas.setFont(font);
        std::vector<DrawnText> texts;
        canvas.setTextLog(&texts);
        PlanDrawing d;
        d.margin = 20;
        d.originX = c.originX;
        d.frameWidth = c.frameWidth;
        d.canvasWidth = image.width();
        d.canvasHeight = image.height();
        double zoom = 0.5;
        ASSERT_TRUE(DrawSheetLayout(canvas, s, zoom, d, geometryOnly()));
        // The caption's lines: from the one that starts it to the figure
        // that ends it.
        const auto first = std::find_if(texts.begin(), texts.end(), [](const DrawnText& t) {
            return t.text.starts_with(u"Material = ");
        });
        ASSERT_NE(first, texts.end());
        const auto last = std::find_if(first, texts.end(), [](const DrawnText& t) {
            return t.text.ends_with(u"2314888^2");
        });
        ASSERT_NE(last, texts.end());
        EXPECT_EQ(font, canvas.font());
        const int left = c.originX;
        const int right = c.frameWidth > 0 ? c.originX + c.frameWidth : image.width();
        std::u16string joined;
        for (auto line = first; line <= last; ++line) {
            EXPECT_GE(line->x, left);
            EXPECT_LE(line->x + canvas.textWidth(line->text), right) << platform::utf16ToUtf8(line->text);
            EXPECT_LT(line->y, image.height());
            if (line != first) {
                EXPECT_GT(line->y, (line - 1)->y);
            }
            joined += line->text;
        }
        EXPECT_EQ(last - first > 0, c.wraps);
        if (!c.wraps) {
            EXPECT_EQ(first->text, whole);
        }
        EXPECT_NE(joined.find(u"Quantity = 12"), std::u16string::npos);
    }
}
