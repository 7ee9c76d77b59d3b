#include "results/plan_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>

namespace results {

namespace {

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

void PlanCanvas::applyPen()
{
    QPen pen(m_penColor);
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
    m_painter.setFont(font);
}

int PlanCanvas::textWidth(const std::u16string& text) const
{
    return QFontMetrics(m_font, m_painter.device()).horizontalAdvance(toQString(text));
}

int PlanCanvas::textHeight(const std::u16string&) const
{
    return QFontMetrics(m_font, m_painter.device()).height();
}

void PlanCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    if (right <= left || bottom <= top) return;
    if (m_brushSolid) m_painter.fillRect(QRect(left, top, right - left, bottom - top), m_brushColor);
    m_painter.setBrush(Qt::NoBrush);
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
    const QFontMetrics metrics(m_font, m_painter.device());
    const int w = metrics.horizontalAdvance(s);
    const int h = metrics.height();
    m_painter.save();
    m_painter.setFont(m_font);
    m_painter.translate(x, y);
    if (angle != 0) m_painter.rotate(-angle);
    if (m_brushSolid) m_painter.fillRect(QRect(0, 0, w, h), m_brushColor);
    // Texts take the font's colour, black, whatever the pen is.
    m_painter.setPen(QColor(0, 0, 0));
    m_painter.drawText(QRect(0, 0, w + 1, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
    m_painter.restore();
}

void PlanCanvas::clipRect(int x1, int y1, int x2, int y2)
{
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    m_painter.setClipRect(QRect(left, top, std::abs(x2 - x1), std::abs(y2 - y1)));
}

void PlanCanvas::removeClip()
{
    m_painter.setClipping(false);
}

} // namespace results
