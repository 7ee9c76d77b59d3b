#include "results/plan_captions.h"

#include <algorithm>
#include <cmath>

namespace results {

namespace {

std::u16string trimmedEnd(std::u16string text)
{
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
    return text;
}

int widthOf(const TextMetrics& metrics, const std::u16string& text)
{
    return metrics.textWidth(trimmedEnd(text));
}

// The type sizes a caption tries, largest first: the font's own, then a
// tenth smaller each time down to the floor (or the font's own size when
// that is smaller still).
std::vector<QFont> shrinkingFonts(const QFont& font)
{
    std::vector<QFont> fonts{font};
    const bool inPixels = font.pixelSize() > 0;
    const double own = inPixels ? font.pixelSize() : font.pointSizeF();
    const double floor = inPixels ? kCaptionFloorPixels : kCaptionFloorPoints;
    if (!(own > floor))
        return fonts;
    for (double size = own * 0.9;; size *= 0.9) {
        QFont smaller = font;
        const double next = std::max(size, floor);
        if (inPixels)
            smaller.setPixelSize(static_cast<int>(std::lround(next)));
        else
            smaller.setPointSizeF(next);
        fonts.push_back(smaller);
        if (next <= floor)
            break;
    }
    return fonts;
}

} // namespace

std::u16string CaptionText(const std::vector<CaptionSegment>& segments)
{
    std::u16string text;
    for (const CaptionSegment& s : segments)
        text += s.key + s.value + s.separator;
    return text;
}

CaptionLines WrapCaption(const TextMetrics& metrics, const std::vector<CaptionSegment>& segments, int along)
{
    CaptionLines out;
    std::u16string line;
    auto finish = [&] {
        if (!trimmedEnd(line).empty())
            out.lines.push_back(trimmedEnd(line));
        line.clear();
    };
    for (const CaptionSegment& s : segments) {
        const std::u16string whole = s.key + s.value + s.separator;
        if (widthOf(metrics, line + whole) <= along) {
            line += whole;
            continue;
        }
        finish();
        if (widthOf(metrics, whole) <= along) {
            line = whole;
            continue;
        }
        // Wider than the room alone: the key on its line and the value on
        // the next, where the value fits there; else a name is shortened
        // after its key, and a figure stays whole all the same.
        const std::u16string key = trimmedEnd(s.key);
        const std::u16string separator = trimmedEnd(s.separator);
        const bool valueFits = widthOf(metrics, s.value + s.separator) <= along;
        if (s.valueIsName && !valueFits) {
            std::u16string shortened =
                ShortenedText(metrics, s.key + s.value, along - metrics.textWidth(separator), s.key.size() + 1);
            if (shortened.empty()) {
                out.fits = false;
                shortened = key + u" \u2026";
            }
            out.lines.push_back(shortened + separator);
            continue;
        }
        out.fits = out.fits && metrics.textWidth(key) <= along && valueFits;
        out.lines.push_back(key);
        line = s.value + s.separator;
    }
    finish();
    return out;
}

FittedCaption FitCaptionLines(PlanCanvas& canvas, const std::vector<CaptionSegment>& segments,
                              const PlanText& placement, const PlanRect& room)
{
    const QFont kept = canvas.font();
    const bool turned = placement.turned;
    const int from = turned ? room.top : room.left;
    const int to = turned ? room.bottom : room.right;
    const int along = std::max(0, to - from);
    // Where the single line is centred, and where the lines may stack to.
    const int fullWidth = canvas.textWidth(CaptionText(segments));
    const int centre = turned ? placement.y - fullWidth / 2 : placement.x + fullWidth / 2;
    const int start = turned ? placement.x : placement.y;
    const int acrossEnd = turned ? room.right : room.bottom;

    FittedCaption best;
    CaptionLines lines;
    int step = 0;
    for (const QFont& font : shrinkingFonts(kept)) {
        canvas.setFont(font);
        lines = WrapCaption(canvas, segments, along);
        step = canvas.textHeight(u"A");
        best.font = font;
        // One line stands where it always stood; further lines must find
        // room below (or beside) it.
        const int count = static_cast<int>(lines.lines.size());
        if (lines.fits && (count <= 1 || start + count * step <= acrossEnd))
            break;
    }

    // Lines that would run past the room's far side move back towards the
    // sheet rather than being cut by the edge of the drawing.
    const int count = static_cast<int>(lines.lines.size());
    const int across = turned ? room.left : room.top;
    const int first = count <= 1 ? start : std::max(across, std::min(start, acrossEnd - count * step));
    for (int i = 0; i < count; ++i) {
        PlanText t;
        t.text = lines.lines[static_cast<size_t>(i)];
        t.turned = turned;
        t.role = placement.role;
        const int width = canvas.textWidth(t.text);
        if (turned) {
            t.x = first + i * step;
            t.y = std::clamp(centre + width / 2, std::min(to, from + width), to);
        } else {
            t.y = first + i * step;
            t.x = std::clamp(centre - width / 2, from, std::max(from, to - width));
        }
        best.lines.push_back(t);
    }
    best.lastLineOffset = count > 0 ? first + (count - 1) * step - start : 0;
    canvas.setFont(kept);
    return best;
}

int CaptionExtraRoom(const TextMetrics& metrics, const std::vector<CaptionSegment>& segments, int along)
{
    const int lines = static_cast<int>(WrapCaption(metrics, segments, along).lines.size());
    return std::max(0, lines - 1) * metrics.textHeight(u"A");
}

} // namespace results
