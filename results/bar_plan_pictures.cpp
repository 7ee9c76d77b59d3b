/*
 * Turns one bar plan into a small picture in two steps. LayoutBarPattern works out positions from
 * text measures into a BarPictureLayout, and PaintBarPattern draws that layout on a QImage. The
 * layout picks the bar form or the list form, and the list form groups equal pieces through
 * short_piece_1d. Painting runs in a fixed order: strip and lines, then texts, then the grey flood
 * fill of the waste, then the texts that must stay visible on the grey. FontTextMetrics measures
 * text without a painter, and DrawBarPattern chains both steps for callers that pass loose
 * arguments.
 */
#include "results/bar_plan_pictures.h"

#include "model/fractional_text.h"
#include "results/plan_mapping.h"
#include "languages/language_text.h"
#include "languages/slot_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

void short_piece_1d::assign_piece(const TFractionalPiece1D& piece)
{
    length = piece.length;
    label = piece.label;
    a1 = piece.a1;
    a2 = piece.a2;
    customer = piece.customer;
    // A new group stands for the one piece it was made from; later equal pieces raise the count.
    count = 1;
}

bool short_piece_1d::same_piece(const TFractionalPiece1D& piece) const
{
    return length == piece.length && label.equals(piece.label) && customer.equals(piece.customer);
}

namespace results {

namespace {

// A picture is a grid cell's image: anything larger comes from a broken
// scale or length and would only cost memory.
constexpr int kMaxPictureSide = 16384;

int clampSide(int64_t side)
{
    // Keeps QImage sides between 1 and 16384, so there is never a zero or negative side; for
    // example 0 becomes 1 and 20000 becomes 16384.
    return static_cast<int>(std::clamp<int64_t>(side, 1, kMaxPictureSide));
}

bool isSquare(double angle)
{
    // The angles are doubles, so "square" allows a tolerance of 1e-6 around 90 degrees.
    return std::fabs(angle - 90.0) <= 1e-6;
}

// The bar's pieces, none when the array is missing.
int pieceCount(const Solution1D& bar)
{
    // A negative num_pieces counts as 0, so every loop over pieces then does nothing.
    return bar.pieces ? std::max(bar.num_pieces, 0) : 0;
}

std::u16string timesText(int32_t n)
{
    // For example, 3 gives "3 x", written above the piece size in the list form.
    return QString::number(n).toStdU16String() + u" x";
}

} // namespace

bool BarHasLabels(const Solution1D& bar)
{
    for (int i = 0; i < pieceCount(bar); ++i)
        if (!bar.pieces[i].label.text.empty()) return true;
    return false;
}

bool BarHasCustomers(const Solution1D& bar)
{
    for (int i = 0; i < pieceCount(bar); ++i)
        if (!bar.pieces[i].customer.text.empty()) return true;
    return false;
}

bool BarUsesListForm(const Solution1D& bar, bool groupIdenticalParts)
{
    // With grouping on, a bar without any pieces also counts as list form, because the loop finds
    // no angle against it.
    if (!groupIdenticalParts) return false;
    for (int i = 0; i < pieceCount(bar); ++i)
        if (!isSquare(bar.pieces[i].a1) || !isSquare(bar.pieces[i].a2)) return false;
    return true;
}

std::vector<short_piece_1d> GroupBarPiecesForList(const Solution1D& bar)
{
    std::vector<short_piece_1d> groups;
    for (int i = 0; i < pieceCount(bar); ++i) {
        const TFractionalPiece1D& piece = bar.pieces[i];
        // The search covers all groups, not just the last one, so equal pieces that are apart
        // still merge: pieces A, B, A give A with count 2, then B with count 1.
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const short_piece_1d& g) { return g.same_piece(piece); });
        if (found != groups.end()) {
            ++found->count;
        } else {
            groups.emplace_back();
            groups.back().assign_piece(piece);
        }
    }
    return groups;
}

namespace {

void layoutBarForm(BarPictureLayout& out, const TextMetrics& metrics, const Solution1D& bar,
                   const fractional_double& cutWidth, double scale, int m, int h, bool showLabels,
                   bool showCustomers, const BarPictureFlags& flags)
{
    // Maps a model position to a picture column with margin m at the shared scale.
    const auto x = [&](double v) { return ModelToPixelX(0, 0.0, v, m, scale); };
    // Places the text so that its middle falls on column c; the text is taken by value and moved
    // into the list.
    const auto centred = [&](int c, int y, std::u16string text) {
        const int w = metrics.textWidth(text);
        out.texts.push_back({c - w / 2, y, std::move(text)});
    };

    const double barLength = FractionToDouble(bar.length);
    out.stripLeft = m;
    out.stripTop = m;
    out.stripRight = x(barLength);
    // The strip is one text line tall plus 4 pixels, so the sizes fit inside it at m + 2.
    out.stripBottom = m + h + 4;

    double pos = 0.0;
    const double leftTrim = FractionToDouble(bar.trim.left_thick);
    // A left trim shifts the first piece right and gets a line of its own at its end; a trim of
    // 1e-6 or less counts as none.
    if (leftTrim > 1e-6) {
        pos = leftTrim;
        out.lines.push_back(x(pos));
    }
    const double kerf = FractionToDouble(cutWidth);
    for (int i = 0; i < pieceCount(bar); ++i) {
        const TFractionalPiece1D& piece = bar.pieces[i];
        const double len = FractionToDouble(piece.length);
        const int c = x(pos + len * 0.5);
        if (flags.showSizes) centred(c, m + 2, FormatFraction(piece.length));
        if (showLabels) centred(c, m + h + 6, piece.label.text);
        // Customers go one text line lower when labels are shown: labels at m + h + 6, customers
        // at m + 2h + 6.
        if (showCustomers) centred(c, m + h * (1 + int(showLabels)) + 6, piece.customer.text);
        out.lines.push_back(x(pos));
        pos += len;
        // Each piece gets a line at both ends, then the kerf is skipped. Example: trim 10, pieces
        // 100 and 200, kerf 3 give lines at 10, 10, 110, 113, 313, and 316 after the loop.
        out.lines.push_back(x(pos));
        pos += kerf;
    }
    // Marks where the waste begins, after the last kerf.
    out.lines.push_back(x(pos));

    const double waste = FractionToDouble(bar.waste);
    if (waste > 1e-6) {
        // Waste narrower than about 2 pixels is not filled. The seed is 2 pixels left of the
        // strip's right end and in the middle of the strip's height, which is inside the waste
        // stretch.
        if (waste * scale > 2) {
            out.fillWaste = true;
            out.fillSeedX = out.stripRight - 2;
            out.fillSeedY = m + h / 2 + 2;
        }
        if (flags.showWasteSize) {
            std::u16string text = FormatFraction(bar.waste);
            const int w = metrics.textWidth(text);
            // The waste size goes into textsAfterFill, so the grey fill painted afterwards cannot
            // hide it; it is centred over the waste stretch.
            out.textsAfterFill.push_back({x(pos + waste * 0.5) - w / 2, m + 2, std::move(text)});
        }
    }
}

void layoutListForm(BarPictureLayout& out, const TextMetrics& metrics, const Solution1D& bar, int m, int h,
                    bool showLabels, bool showCustomers, const BarPictureFlags& flags)
{
    // The width of "w" serves as the unit of spacing between the groups.
    const int ww = metrics.textWidth(u"w");
    int x = 0;
    for (const short_piece_1d& g : GroupBarPiecesForList(bar)) {
        std::u16string count = timesText(g.count);
        std::u16string size = FormatFraction(g.length);
        int w = std::max(metrics.textWidth(count), metrics.textWidth(size));
        if (showLabels) w = std::max(w, metrics.textWidth(g.label.text));
        if (showCustomers) w = std::max(w, metrics.textWidth(g.customer.text));
        // A group that does not fit is not cut in the middle: the list ends.
        if (out.width <= m + x + w + 3 * ww) {
            out.texts.push_back({m + x, m + h, u"..."});
            break;
        }
        out.texts.push_back({m + x, m + h, std::move(size)});
        // The count is on the top line at m and the size on the line below at m + h.
        out.texts.push_back({m + x, m, std::move(count)});
        if (showLabels) out.texts.push_back({m + x, m + 2 * h, g.label.text});
        if (showCustomers) out.texts.push_back({m + x, m + 2 * h + h * int(showLabels), g.customer.text});
        // The next group starts two "w" widths after the widest text of this group.
        x += w + 2 * ww;
    }
    if (FractionToDouble(bar.waste) > 1e-6 && flags.showWasteSize) {
        out.texts.push_back({m + x, m, slotText(txtWaste_2)});
        out.texts.push_back({m + x, m + h, FormatFraction(bar.waste)});
    }
}

} // namespace

BarPictureLayout LayoutBarPattern(const TextMetrics& metrics, const Solution1D& bar, double longest,
                                  const fractional_double& cutWidth, double scale, int margin,
                                  const BarPictureFlags& flags)
{
    // A NaN, infinite or negative scale becomes 0, which puts every position at the margin.
    if (!std::isfinite(scale) || scale < 0) scale = 0;
    const int m = std::max(margin, 0);
    // One line height for all the text; FontTextMetrics ignores the sample string.
    const int h = metrics.textHeight(u"A");
    const bool showLabels = flags.showLabels && BarHasLabels(bar);
    const bool showCustomers = flags.showCustomers && BarHasCustomers(bar);

    BarPictureLayout out;
    out.listForm = BarUsesListForm(bar, flags.groupIdenticalParts);
    // The width is the longest bar at the scale plus a margin on each side, clamped; a negative
    // longest is treated as 0.
    out.width = clampSide(int64_t(ModelToPixelX(0, 0.0, std::max(longest, 0.0), 0, scale)) + 2 * m);
    if (out.listForm) {
        // Two lines (count and size) plus optional label and customer lines; for example m 5, h 16
        // with labels on give 10 + 48 = 58.
        out.height = clampSide(2 * int64_t(m) + int64_t(h) * (2 + int(showLabels) + int(showCustomers)));
        layoutListForm(out, metrics, bar, m, h, showLabels, showCustomers, flags);
    } else {
        // One line for the strip's sizes plus its 4 extra pixels, then one line each for labels
        // and customers.
        out.height = clampSide(2 * int64_t(m) + int64_t(h) * (1 + int(showLabels) + int(showCustomers)) + 4);
        layoutBarForm(out, metrics, bar, cutWidth, scale, m, h, showLabels, showCustomers, flags);
    }
    return out;
}

// The 1×1 image gives QFontMetrics a paint device. m_font and m_device are declared before
// m_metrics, so they already exist when m_metrics is built from them.
FontTextMetrics::FontTextMetrics(const QFont& font)
    : m_font(font)
    , m_device(1, 1, QImage::Format_RGB32)
    , m_metrics(m_font, &m_device)
{
}

int FontTextMetrics::textWidth(const std::u16string& text) const
{
    return m_metrics.horizontalAdvance(QString::fromStdU16String(text));
}

int FontTextMetrics::textHeight(const std::u16string&) const
{
    return m_metrics.height();
}

namespace {

// Greys the 4-connected white area around the seed, as a surface fill does:
// nothing when the seed lies outside the picture or is not white.
void floodFillWhite(QImage& image, int seedX, int seedY, QColor color)
{
    const QRgb white = qRgb(255, 255, 255);
    const QRgb grey = color.rgb();
    // If grey equalled white, the filled pixels would stay white and the loop would keep pushing
    // them forever.
    if (!image.rect().contains(seedX, seedY) || image.pixel(seedX, seedY) != white || grey == white) return;
    // An explicit stack with span filling avoids recursion depth on large areas.
    std::vector<QPoint> stack{QPoint(seedX, seedY)};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        const int y = p.y();
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // A point may have been filled by an earlier span after it was pushed.
        if (row[p.x()] != white) continue;
        int left = p.x();
        while (left > 0 && row[left - 1] == white) --left;
        int right = p.x();
        while (right + 1 < image.width() && row[right + 1] == white) ++right;
        for (int x = left; x <= right; ++x) row[x] = grey;
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= image.height()) continue;
            const auto* next = reinterpret_cast<const QRgb*>(image.constScanLine(ny));
            for (int x = left; x <= right; ++x)
                if (next[x] == white && (x == left || next[x - 1] != white)) stack.emplace_back(x, ny);
        }
    }
}

void writeTexts(PlanCanvas& canvas, const std::vector<BarPictureText>& texts)
{
    for (const BarPictureText& t : texts) canvas.textOut(t.x, t.y, t.text);
}

} // namespace

} // namespace results

void DrawBarPattern(QImage& bitmap, const Solution1D& bar, double longest, const fractional_double& cutWidth,
                    double scale, int margin, const QFont& font, bool showSizes, bool showLabels,
                    bool showWasteSize, bool groupIdenticalParts, bool showCustomers)
{
    using namespace results;
    const BarPictureFlags flags{showSizes, showLabels, showWasteSize, groupIdenticalParts, showCustomers};
    PaintBarPattern(bitmap, LayoutBarPattern(FontTextMetrics(font), bar, longest, cutWidth, scale, margin, flags),
                    font);
}

void results::PaintBarPattern(QImage& bitmap, const BarPictureLayout& layout, const QFont& font)
{
    // Any earlier content of the bitmap is replaced by an image of the layout's size.
    bitmap = QImage(layout.width, layout.height, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
        // The painter lives in this scope, so it has finished before the flood fill writes pixels
        // directly.
        QPainter painter(&bitmap);
        PlanCanvas canvas(painter);
        canvas.setFont(font);
        canvas.setPen(QColor(0, 0, 0), 1);
        if (!layout.listForm) {
            // The white inside of the strip is what the flood fill later turns grey.
            canvas.setBrushSolid(QColor(255, 255, 255));
            canvas.rectangle(layout.stripLeft, layout.stripTop, layout.stripRight, layout.stripBottom);
            for (int x : layout.lines) canvas.line(x, layout.stripTop, x, layout.stripBottom - 1);
        }
        // Texts lie over the strip without a background of their own.
        canvas.setBrushClear();
        writeTexts(canvas, layout.texts);
    }
    // kBarWasteColor replaces the white waste stretch bounded by the last line and the strip
    // outline.
    if (layout.fillWaste) floodFillWhite(bitmap, layout.fillSeedX, layout.fillSeedY, kBarWasteColor);
    if (!layout.textsAfterFill.empty()) {
        QPainter painter(&bitmap);
        PlanCanvas canvas(painter);
        canvas.setFont(font);
        canvas.setBrushClear();
        writeTexts(canvas, layout.textsAfterFill);
    }
}
