#pragma once
// The drawing surface the sheet plans are painted on: a pen, a brush and a
// font over a QPainter, with the rules the plan drawing relies on. A text
// is placed by its top left corner and is opaque (its cell filled with the
// brush colour) while the brush is solid, transparent while it is clear; a
// rectangle covers x1 .. x2-1 and y1 .. y2-1 whichever corner comes first.
// The screen, picture files and printed pages all draw through this class.

#include <QColor>
#include <QFont>
#include <QRegion>
#include <QFontMetrics>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QPainter;

namespace results {

// Text measures, kept apart from the canvas so that the choice of plan
// texts can be worked out (and tested) without drawing.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual int textWidth(const std::u16string& text) const = 0;
    virtual int textHeight(const std::u16string& text) const = 0;
};

// One text as it was drawn, for callers that want to know what a drawing
// showed (the tests, and an image export that lists its texts).
struct DrawnText {
    std::u16string text;
    int x = 0;
    int y = 0;
    int angle = 0;
    bool opaque = false;
};

class PlanCanvas : public TextMetrics {
public:
    explicit PlanCanvas(QPainter& painter);

    void setPen(const QColor& color, int width);
    void setPenColor(const QColor& color);
    void setPenWidth(int width);
    int penWidth() const { return m_penWidth; }
    void setBrushSolid(const QColor& color);
    void setBrushClear();
    bool brushSolid() const { return m_brushSolid; }

    const QFont& font() const { return m_font; }
    void setFont(const QFont& font);

    int textWidth(const std::u16string& text) const override;
    int textHeight(const std::u16string& text) const override;
    // No text of that many characters in the current font is wider.
    int widestText(size_t characters) const;

    // Device dots that make a length on paper, or in a picture at its own
    // resolution: a few on a screen, many on a printer.
    int dotsFor(double millimetres) const;

    void rectangle(int x1, int y1, int x2, int y2);
    void line(int x1, int y1, int x2, int y2);
    void textOut(int x, int y, const std::u16string& text);
    // The text turned counter-clockwise by the angle (degrees) about its top
    // left corner at (x, y).
    void textOutTurned(int x, int y, const std::u16string& text, int angle);

    // Drawing limited to x1 .. x2-1, y1 .. y2-1 (nothing when that is
    // empty), within any clip the painter had, until the clip is removed;
    // removing it brings back the painter's own clip.
    void clipRect(int x1, int y1, int x2, int y2);
    void removeClip();

    // Every text drawn from now on is also appended here; null stops it.
    void setTextLog(std::vector<DrawnText>* log) { m_textLog = log; }

    // Whether a text at (x, y), drawn as textOutTurned would, may reach the
    // visible area of 0 .. width-1, 0 .. height-1; judged without measuring
    // it, so only a text certainly outside is said to be.
    bool textMayShow(int x, int y, const std::u16string& text, int angle, int width, int height) const;

private:
    // The measures of one font on this canvas's device. A plan measures the
    // same few texts (sizes, labels) over and over, in two fonts (flat and
    // turned), so their widths are kept per font.
    struct FontMeasures {
        QFont font;
        QFontMetrics metrics;
        std::unordered_map<std::u16string, int> widths;
        // Asked for with every text placed; Qt finds them anew each time.
        int height = 0;
        int maxWidth = 0;
    };
    FontMeasures& measures() const;
    int measuredWidth(const std::u16string& text) const;

    void applyPen();

    QPainter& m_painter;
    QColor m_penColor{0, 0, 0};
    int m_penWidth = 1;
    QColor m_brushColor{255, 255, 255};
    bool m_brushSolid = true;
    QFont m_font;
    std::vector<DrawnText>* m_textLog = nullptr;
    bool m_clipped = false;      // clipRect is in force
    bool m_outerClipping = false; // the painter's own clip, kept meanwhile
    QRegion m_outerClip;
    mutable std::vector<std::unique_ptr<FontMeasures>> m_measures;
    mutable FontMeasures* m_current = nullptr; // of m_font; null until asked
};

} // namespace results
