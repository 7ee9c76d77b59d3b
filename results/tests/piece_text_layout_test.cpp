// The texts of one piece never cover one another and are never cut by its
// outline: over a table of piece sizes, zooms and fonts, plain and mirrored,
// the cells of the sizes, lines and band names lie whole inside the piece
// and apart; a band name stands at its own edge, gives way before the label
// and the sizes, and shows only beside the piece's sizes.
// Then the same through the painter, from the texts it drew.

#include "results/plan_texts.h"
#include "results/sheet_plan_painter.h"

#include "languages/language_tables.h"
#include "model/fractional_text.h"
#include "model/sheet_plan_items.h"
#include "model/solution2d.h"
#include "platform/locale.h"

#include <QImage>
#include <QPainter>

#include "results/tests/plan_test_values.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

using namespace results;

namespace {

using results::test::F;
using results::test::place;

std::string show(const PlanText& t, const PlanRect& r)
{
    std::ostringstream s;
    s << '"' << std::string(t.text.begin(), t.text.end()) << "\" " << (t.turned ? "turned " : "") << "at " << r.left
      << "," << r.top << "-" << r.right << "," << r.bottom;
    return s.str();
}

// The text itself, or its start ended with "…".
bool wholeOrShortened(const std::u16string& shown, const std::u16string& full)
{
    if (shown == full)
        return true;
    if (shown.size() < 2 || shown.back() != u'\u2026')
        return false;
    const std::u16string start = shown.substr(0, shown.size() - 1);
    return full.compare(0, start.size(), start) == 0;
}

// A canvas to measure with: the plan's texts in a real font.
struct Measure {
    QImage image{8, 8, QImage::Format_RGB32};
    QPainter painter{&image};
    PlanCanvas canvas{painter};

    explicit Measure(const QString& family, int pixels)
    {
        QFont font(family);
        font.setPixelSize(pixels);
        canvas.setFont(font);
    }
};

class PieceTextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
    void SetUp() override { platform::setDecimalSeparator('.'); }
};

} // namespace

TEST_F(PieceTextLayoutTest, NoTwoTextsOfAPieceOverlapAndBandNamesKeepToTheirEdges)
{
    struct Size {
        double length, width;
        const char16_t* label;
    };
    const Size sizes[] = {{596, 176, u"drawer front"}, {1200, 100, u"plinth"}, {176, 596, u"drawer front"},
                          {100, 1200, u"plinth"},      {300, 300, u"shelf"},   {2000, 40, u"edge strip"},
                          {60, 45, u"cleat"},          {720, 560, u"side panel with a long label"},
                          {150, 80, u"clip"},          {80, 150, u"clip"},
                          {400, 60, u"strip"},         {60, 400, u"strip"}};
    const double zooms[] = {0.08, 0.15, 0.3, 0.45, 0.6, 1.2, 2.4};
    // The plan's type at an interface font of 8, 12 and 20 points.
    const std::pair<const char*, int> fonts[] = {{"DejaVu Serif", 16}, {"DejaVu Sans", 11}, {"DejaVu Sans", 27}};
    // Names with distinct first letters, so a shortened one still tells its side.
    const std::u16string top = u"Top ABS", bottom = u"Bottom ABS", left = u"Left PVC", right = u"Right PVC";
    int checked = 0;
    int bandsWhole = 0;
    int bandsGaveWay = 0;
    for (const auto& [family, pixels] : fonts) {
        Measure m(QString::fromLatin1(family), pixels);
        const int hA = m.canvas.textHeight(u"A");
        for (const Size& size : sizes)
            for (const double zoom : zooms)
                for (const bool mirror : {false, true})
                    for (const auto& [customer, labels] : {std::pair{false, true}, std::pair{true, true},
                                                           std::pair{false, false}}) {
                        SCOPED_TRACE(testing::Message() << family << " " << pixels << "px, " << size.length << "x"
                                                        << size.width << " at " << zoom << (mirror ? " mirrored" : "")
                                                        << (customer ? " with the customer" : "")
                                                        << (labels ? "" : " without labels"));
                        PlanView view;
                        view.margin = 20;
                        view.zoom = zoom;
                        view.mirror = mirror;
                        view.sheetWidth = 2500;
                        const PlanTextContext c{view, m.canvas, m.canvas.textHeight(u"8"), m.canvas.textWidth(u"8")};
                        TFractionalPiece2D p;
                        place(p, 100, 150, 100 + size.length, 150 + size.width);
                        p.label.text = size.label;
                        p.customer.text = u"Workshop Smith";
                        p.edge_band.top_name.text = top;
                        p.edge_band.bottom_name.text = bottom;
                        p.edge_band.left_name.text = left;
                        p.edge_band.right_name.text = right;
                        PieceTextOptions o;
                        o.showCustomer = customer;
                        o.showPieceLabels = labels;
                        const PieceTextLayout layout = LayOutPieceTexts(c, p, o, true);
                        const PlanRect inside = PieceInside(view, p);

                        std::vector<PlanText> all = layout.pieceTexts;
                        all.insert(all.end(), layout.bandNames.begin(), layout.bandNames.end());
                        for (size_t i = 0; i < all.size(); ++i) {
                            const PlanRect a = TextBox(c, all[i]);
                            EXPECT_EQ(a.intersected(inside), a) << show(all[i], a) << " cut by the outline";
                            for (size_t j = i + 1; j < all.size(); ++j) {
                                const PlanRect b = TextBox(c, all[j]);
                                EXPECT_FALSE(a.intersects(b)) << show(all[i], a) << " over " << show(all[j], b);
                            }
                        }

                        // The band names take nothing from the sizes and lines.
                        EXPECT_EQ(layout.pieceTexts, LayOutPieceTexts(c, p, o, false).pieceTexts);
                        // Sizes are never shortened; lines only with "…", and
                        // the line of the sizes and the label only in its label.
                        const std::vector<PlanText> raw = PieceTexts(c, p, o);
                        const std::u16string sizes = FormatFraction(p.length) + u"x" + FormatFraction(p.width);
                        bool sizeShown = false;
                        for (const PlanText& t : layout.pieceTexts) {
                            EXPECT_FALSE(t.text != sizes && wholeOrShortened(t.text, sizes))
                                << "the sizes shortened: " << show(t, TextBox(c, t));
                            if (t.role == PlanTextRole::Size) {
                                const bool asRaw = std::any_of(raw.begin(), raw.end(), [&](const PlanText& r) {
                                    return r.text == t.text && r.turned == t.turned;
                                });
                                EXPECT_TRUE(asRaw || t.text == sizes) << show(t, TextBox(c, t));
                                sizeShown = true;
                                continue;
                            }
                            if (t.text.starts_with(sizes + u" ")) {
                                EXPECT_GE(t.text.size(), sizes.size() + 2) << show(t, TextBox(c, t));
                                sizeShown = true;
                            }
                            bool fromALine = false;
                            for (const PlanText& r : raw)
                                fromALine = fromALine || (r.role == t.role && wholeOrShortened(t.text, r.text));
                            EXPECT_TRUE(fromALine) << show(t, TextBox(c, t));
                        }

                        // A band name alone reads as the label: none without the sizes.
                        if (!sizeShown) {
                            EXPECT_TRUE(layout.bandNames.empty()) << show(layout.bandNames.front(), inside);
                        }
                        // Each band name inside the piece, beside its own edge.
                        const int yTop = view.toPixelY(150), yBottom = view.toPixelY(150 + size.width);
                        const int xLeft = view.toPixelX(100), xRight = view.toPixelX(100 + size.length);
                        for (const PlanText& t : layout.bandNames) {
                            const PlanRect box = TextBox(c, t);
                            EXPECT_EQ(box.intersected(inside), box) << show(t, box);
                            int distance = 0;
                            const std::u16string* name = nullptr;
                            switch (t.text.front()) {
                            case u'T':
                                name = &top;
                                distance = std::min(std::abs(box.top - yTop), std::abs(box.bottom - yTop));
                                break;
                            case u'B':
                                name = &bottom;
                                distance = std::min(std::abs(box.top - yBottom), std::abs(box.bottom - yBottom));
                                break;
                            case u'L':
                                name = &left;
                                distance = box.left - xLeft;
                                break;
                            default:
                                name = &right;
                                distance = xRight - box.right;
                                break;
                            }
                            EXPECT_TRUE(wholeOrShortened(t.text, *name)) << show(t, box);
                            EXPECT_EQ(t.turned, name == &left || name == &right) << show(t, box);
                            EXPECT_LE(distance, hA + 2) << show(t, box);
                            ++(t.text == *name ? bandsWhole : bandsGaveWay);
                        }
                        ++checked;
                    }
    }
    // The table reaches both ends: names shown whole, and names that gave way.
    EXPECT_GT(bandsWhole, checked / 2);
    EXPECT_GT(bandsGaveWay, 0);
}

// The plan of the report: a drawer front banded on all four edges and a
// plinth banded on top, at the zooms of the plan area's 100 %, 200 % and
// 400 % and between, in the plan's usual font: no two texts a piece draws
// cover one another, the labels show whole, and the plinth's top band is
// drawn once there is a row for it.
TEST_F(PieceTextLayoutTest, ThePainterDrawsTheTextsOfAPieceApart)
{
    Solution2D s;
    s.length = F(2800);
    s.width = F(2070);
    s.quantity = 1;
    s.allocatePieces(2);
    TFractionalPiece2D& drawer = s.pieces[0];
    place(drawer, 0, 0, 596, 176);
    drawer.label.text = u"drawer front";
    drawer.edge_band.top_name.text = u"ABS";
    drawer.edge_band.left_name.text = u"PVC";
    drawer.edge_band.bottom_name.text = u"ABS";
    drawer.edge_band.right_name.text = u"PVC";
    TFractionalPiece2D& plinth = s.pieces[1];
    place(plinth, 0, 180, 1200, 280);
    plinth.label.text = u"plinth";
    plinth.edge_band.top_name.text = u"ABS";
    const PlanDisplayOptions o;
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(16);
    for (const double zoom : {0.25, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.2})
        for (const bool mirror : {false, true}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << (mirror ? " mirrored" : ""));
            QImage image(1500, 600, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            PlanCanvas canvas(painter);
            canvas.setFont(font);
            std::vector<DrawnText> drawn;
            canvas.setTextLog(&drawn);
            PlanDrawing d;
            d.margin = 20;
            d.mirror = mirror;
            d.canvasWidth = image.width();
            d.canvasHeight = image.height();
            double z = zoom;
            ASSERT_TRUE(DrawSheetLayout(canvas, s, z, d, o));
            canvas.setTextLog(nullptr);
            // For a look by a person: SAWRILL_PLAN_TEXTS_PNG=/tmp/texts (a
            // picture per zoom).
            if (const char* png = std::getenv("SAWRILL_PLAN_TEXTS_PNG"))
                image.save(QString::fromLocal8Bit(png) + QStringLiteral("-%1%2.png").arg(zoom).arg(mirror ? "m" : ""));

            PlanView view;
            view.margin = 20;
            view.zoom = zoom;
            view.mirror = mirror;
            view.sheetWidth = 2070;
            const PlanTextContext c{view, canvas, canvas.textHeight(u"8"), canvas.textWidth(u"8")};
            for (int k = 0; k < 2; ++k) {
                const TFractionalPiece2D& p = s.pieces[k];
                const PlanRect inside = PieceInside(view, p);
                std::vector<std::pair<PlanText, PlanRect>> mine;
                bool labelWhole = false;
                int topBands = 0;
                for (const DrawnText& t : drawn) {
                    const PlanText text{t.text, t.x, t.y, t.angle == 90};
                    const PlanRect box = TextBox(c, text).intersected(inside);
                    if (box.empty())
                        continue;
                    EXPECT_EQ(box, TextBox(c, text)) << show(text, box) << " cut by the outline";
                    mine.push_back({text, box});
                    labelWhole = labelWhole || t.text.find(p.label.text) != std::u16string::npos;
                    topBands += t.text == u"ABS" ? 1 : 0;
                }
                for (size_t i = 0; i < mine.size(); ++i)
                    for (size_t j = i + 1; j < mine.size(); ++j)
                        EXPECT_FALSE(mine[i].second.intersects(mine[j].second))
                            << show(mine[i].first, mine[i].second) << " over " << show(mine[j].first, mine[j].second);
                EXPECT_TRUE(labelWhole) << "piece " << k;
                if (k == 1 && inside.bottom - inside.top >= 2 * canvas.textHeight(u"A") + 2) {
                    EXPECT_EQ(topBands, 1) << "the plinth's top band";
                }
                if (k == 0 && zoom >= 0.5) {
                    std::string list;
                    for (const auto& [t, box] : mine)
                        list += show(t, box) + "\n";
                    EXPECT_EQ(mine.size(), 7u) << "the drawer front: two sizes, the label and four bands\n" << list;
                }
            }
        }
}
