/*
 * Draws sheet plans through a borrowed QPainter while keeping the pen, brush and font state
 * itself. Pen changes reach the painter at once through applyPen, but the brush is only used when
 * a rectangle or text is drawn. Font measures are cached per font in m_measures, and m_current
 * points at the current font's entry until setFont clears it. The first clipRect keeps the
 * painter's own clip so that removeClip can bring it back.
 */
#include "results/plan_canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace results {

namespace {

// Box width for transparent text: left-aligned and never clipped, the text looks the same whatever
// this width is, so the text need not be measured.
constexpr int kUnmeasuredBox = 1 << 16;

QString toQString(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

PlanCanvas::PlanCanvas(QPainter& painter)
    : m_painter(painter)
    , m_font(painter.font())
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    applyPen();
}

int PlanCanvas::dotsFor(double millimetres) const
{
    const QPaintDevice* device = m_painter.device();
    // Falls back to 96 dpi when there is no device or its dpi is not positive; e.g. 10 mm at 96
    // dpi gives 10 * 96 / 25.4 = 37.8, rounded to 38 dots.
    const int dpi = device && device->logicalDpiX() > 0 ? device->logicalDpiX() : 96;
    return static_cast<int>(std::lround(millimetres * dpi / 25.4));
}

void PlanCanvas::applyPen()
{
    QPen pen(m_penColor);
    // A width of 0 or less is drawn as 1, while m_penWidth and penWidth() keep the value as given.
    pen.setWidth(std::max(1, m_penWidth));
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
}

void PlanCanvas::setPen(const QColor& color, int width)
{
    m_penColor = color;
    m_penWidth = width;
    applyPen();
}

void PlanCanvas::setPenColor(const QColor& color)
{
    m_penColor = color;
    applyPen();
}

void PlanCanvas::setPenWidth(int width)
{
    m_penWidth = width;
    applyPen();
}

void PlanCanvas::setBrushSolid(const QColor& color)
{
    m_brushColor = color;
    m_brushSolid = true;
}

void PlanCanvas::setBrushClear()
{
    m_brushSolid = false;
}

void PlanCanvas::setFont(const QFont& font)
{
    m_font = font;
    // Dropping the cached entry makes the next measures() look up, or create, the entry for the
    // new font.
    m_current = nullptr;
    m_painter.setFont(font);
}

PlanCanvas::FontMeasures& PlanCanvas::measures() const
{
    if (m_current)
        return *m_current;
    // Searched by font equality, so a font set again reuses its widths; entries are held by
    // unique_ptr so m_current survives the vector growing.
    for (const auto& known : m_measures) {
        if (known->font == m_font) {
            m_current = known.get();
            return *m_current;
        }
    }
    const QFontMetrics metrics(m_font, m_painter.device());
    m_measures.push_back(std::make_unique<FontMeasures>(
        FontMeasures{m_font, metrics, {}, metrics.height(), metrics.maxWidth()}));
    m_current = m_measures.back().get();
    return *m_current;
}

int PlanCanvas::measuredWidth(const std::u16string& text) const
{
    FontMeasures& m = measures();
    const auto known = m.widths.find(text);
    if (known != m.widths.end())
        return known->second;
    const int width = m.metrics.horizontalAdvance(toQString(text));
    // Texts seen once each (a plan of many distinct pieces) must not grow
    // the store without end.
    if (m.widths.size() >= 65536)
        m.widths.clear();
    m.widths.emplace(text, width);
    return width;
}

int PlanCanvas::textWidth(const std::u16string& text) const
{
    return measuredWidth(text);
}

int PlanCanvas::textHeight(const std::u16string&) const
{
    return measures().height;
}

int PlanCanvas::widestText(size_t characters) const
{
    // Multiplied in 64 bits and capped at 2^30 so a long text cannot overflow int; e.g. 10
    // characters at maxWidth 12 give 120.
    const int64_t widest = static_cast<int64_t>(characters) * std::max(measures().maxWidth, 1);
    return static_cast<int>(std::min<int64_t>(widest, 1 << 30));
}

bool PlanCanvas::textMayShow(int x, int y, const std::u16string& text, int angle, int width, int height) const
{
    // A glyph may stand out of its cell by a little: one text height of
    // room on every side.
    const int64_t h = measures().height;
    const int64_t w = widestText(text.size());
    int64_t left = x;
    int64_t top = y;
    int64_t right = x + w;
    int64_t bottom = y + h;
    // Example: x=100, y=200, w=120, h=16 gives a box spanning x 100..116 and y 80..200.
    if (angle == 90) {
        // Turned about its top left corner, the text runs upward from it.
        right = x + h;
        top = y - w;
        bottom = y;
    } else if (angle != 0) {
        // Other angles are not worked out, so the text is taken to show.
        return true;
    }
    return right + h >= 0 && bottom + h >= 0 && left - h < width && top - h < height;
}

void PlanCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    // A rectangle with no width or height draws nothing, e.g. (10,10,10,30).
    if (right <= left || bottom <= top) return;
    if (m_brushSolid) m_painter.fillRect(QRect(left, top, right - left, bottom - top), m_brushColor);
    m_painter.setBrush(Qt::NoBrush);
    // One dot less each way, because a one-dot outline covers its rectangle's right and bottom
    // edges too; (0,0,10,5) outlines 0..9 by 0..4.
    m_painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void PlanCanvas::line(int x1, int y1, int x2, int y2)
{
    m_painter.drawLine(x1, y1, x2, y2);
}

void PlanCanvas::textOut(int x, int y, const std::u16string& text)
{
    textOutTurned(x, y, text, 0);
}

void PlanCanvas::textOutTurned(int x, int y, const std::u16string& text, int angle)
{
    if (m_textLog) m_textLog->push_back({text, x, y, angle, m_brushSolid});
    const QString s = toQString(text);
    const int h = measures().height;
    // The save/restore undoes the translation, rotation, font and black pen, so the pen set by
    // applyPen holds again afterwards.
    m_painter.save();
    m_painter.setFont(m_font);
    m_painter.translate(x, y);
    // Negated because rotate turns clockwise on a y-down device, and the angle is
    // counter-clockwise.
    if (angle != 0) m_painter.rotate(-angle);
    // Only an opaque text needs its width, for the cell under it: a text
    // placed at the left edge of its box, never clipped, is drawn the same
    // whatever the box's width.
    int boxWidth = kUnmeasuredBox;
    if (m_brushSolid) {
        const int w = measuredWidth(text);
        m_painter.fillRect(QRect(0, 0, w, h), m_brushColor);
        boxWidth = w + 1;
    }
    // Texts take the font's colour, black, whatever the pen is.
    m_painter.setPen(QColor(0, 0, 0));
    m_painter.drawText(QRect(0, 0, boxWidth, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
    m_painter.restore();
}

void PlanCanvas::clipRect(int x1, int y1, int x2, int y2)
{
    // Kept only on the first call, so a second clipRect does not take the first one's clip for the
    // painter's own.
    if (!m_clipped) {
        m_outerClipping = m_painter.hasClipping();
        if (m_outerClipping)
            m_outerClip = m_painter.clipRegion();
        m_clipped = true;
    }
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const QRect rect(left, top, std::abs(x2 - x1), std::abs(y2 - y1));
    if (m_outerClipping) {
        // Restoring the outer region before intersecting makes each clipRect replace the previous
        // one instead of narrowing it.
        m_painter.setClipRegion(m_outerClip);
        m_painter.setClipRect(rect, Qt::IntersectClip);
    } else {
        m_painter.setClipRect(rect);
    }
}

void PlanCanvas::removeClip()
{
    if (!m_clipped)
        return;
    if (m_outerClipping)
        m_painter.setClipRegion(m_outerClip);
    else
        m_painter.setClipping(false);
    m_clipped = false;
    m_outerClip = QRegion();
}

} // namespace results
