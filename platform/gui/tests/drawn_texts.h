#pragma once
// What a widget really draws as text: it is rendered onto a device that
// keeps every text item the painter hands down (the text as drawn, an
// elision's "…" included, and where it stands), so a test reads the screen's
// words rather than the widget's data.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

#include <vector>

namespace gui::test {

struct DrawnText {
    QString text;
    QRectF box; // in the widget's coordinates: left at the pen, top to bottom of the line
};

class TextRecordingEngine : public QPaintEngine {
public:
    TextRecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QRectF line(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        texts.push_back({item.text(), m_transform.mapRect(line)});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> texts;

private:
    QTransform m_transform;
};

class TextRecordingDevice : public QPaintDevice {
public:
    explicit TextRecordingDevice(QSize size)
        : m_size(size)
    {
    }
    QPaintEngine* paintEngine() const override { return &m_engine; }
    std::vector<DrawnText>& texts() { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmNumColors: return 1 << 24;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize m_size;
    mutable TextRecordingEngine m_engine;
};

// The texts `widget` draws (its children included), in drawing order.
inline std::vector<DrawnText> drawnTexts(QWidget& widget)
{
    TextRecordingDevice device(widget.size());
    widget.render(&device);
    return device.texts();
}

// The drawn texts that stand within `area` (by their middle).
inline std::vector<DrawnText> drawnTextsIn(const std::vector<DrawnText>& texts, const QRect& area)
{
    std::vector<DrawnText> inside;
    for (const DrawnText& t : texts)
        if (area.contains(t.box.center().toPoint()))
            inside.push_back(t);
    return inside;
}

} // namespace gui::test
