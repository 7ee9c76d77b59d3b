// The texts inside a piece: its sizes and up to three lines (label,
// customer, custom text), as many as the piece's room in pixels allows.

#include "results/plan_texts.h"

#include "model/fractional_text.h"
#include "model/sheet_plan_items.h"
#include "platform/text.h"

#include <cmath>

namespace results {

namespace {

struct Line {
    std::u16string text;
    int width = 0;
};

bool isBlank(const std::u16string& s)
{
    for (char16_t ch : s)
        if (ch != u' ' && ch != u'\t' && ch != u'\r' && ch != u'\n') return false;
    return true;
}

} // namespace

std::vector<PlanText> PieceTexts(const PlanTextContext& c, const TFractionalPiece2D& piece, const PieceTextOptions& options)
{
    const double zoom = c.view.zoom;
    const int h8 = c.h8;
    const int w8 = c.w8;
    const std::u16string sL = FormatFraction(piece.length);
    const std::u16string sW = FormatFraction(piece.width);
    const int twL = c.metrics.textWidth(sL);
    const int twW = c.metrics.textWidth(sW);

    std::vector<Line> lines;
    if (options.showPieceLabels && !piece.label.text.empty())
        lines.push_back({piece.label.text, c.metrics.textWidth(piece.label.text)});
    if (options.showCustomer && !piece.customer.text.empty())
        lines.push_back({piece.customer.text, c.metrics.textWidth(piece.customer.text)});
    if (options.showCustomText && !isBlank(options.customText))
        lines.push_back({options.customText, c.metrics.textWidth(options.customText)});
    const int n = static_cast<int>(lines.size());
    const bool sizesOn = options.showPieceSizes;
    const int k = sizesOn ? 1 : 0;

    const double pL = FractionToDouble(piece.length) * zoom;
    const double pW = FractionToDouble(piece.width) * zoom;
    const fractional_double pixelLength = piece.length * zoom;
    const fractional_double pixelWidth = piece.width * zoom;

    const int twLab = options.showPieceLabels ? c.metrics.textWidth(piece.label.text) : 0;
    const std::u16string shortLine = sL + u"x" + sW;
    const std::u16string combinedLine = options.showPieceLabels ? shortLine + u" " + piece.label.text : shortLine;
    const int lineW = (options.showPieceLabels ? w8 + twLab : 0) + twL + twW + w8;
    const int shortW = twL + twW + w8;

    const double cx = FractionToDouble(piece.top_x) * 0.5 + FractionToDouble(piece.bottom_x) * 0.5;
    const double cy = FractionToDouble(piece.top_y) * 0.5 + FractionToDouble(piece.bottom_y) * 0.5;
    const int pcx = c.px(cx);
    const int pcy = c.py(cy);

    std::vector<PlanText> out;
    // A size is a number and is never shortened; a line (or the combined
    // line, whose label ends it) may be, should it lack room.
    constexpr PlanTextRole size = PlanTextRole::Size;
    constexpr PlanTextRole line = PlanTextRole::Line;
    // Without the label the combined line is the sizes alone.
    const PlanTextRole combinedRole = options.showPieceLabels ? line : size;
    auto text = [&](const std::u16string& s, int x, int y, PlanTextRole role) { out.push_back({s, x, y, false, role}); };
    auto turned = [&](const std::u16string& s, int x, int y, PlanTextRole role) {
        out.push_back({s, x, y, true, role});
    };

    // A single line where the piece has one line of room, lying flat.
    auto oneFlatLine = [&](bool combinedFits) {
        const int y1 = pcy - h8 / 2;
        if (sizesOn) {
            if (combinedFits)
                text(combinedLine, pcx - lineW / 2, y1, combinedRole);
            else
                text(shortLine, pcx - shortW / 2, y1, size);
        } else if (n > 0) {
            text(lines[0].text, truncInt(pcx - lines[0].width * 0.5), y1, line);
        }
    };
    auto twoFlatSizes = [&]() {
        text(sL, truncInt(pcx - twL * 0.5), pcy - h8, size);
        text(sW, truncInt(pcx - twW * 0.5), pcy, size);
    };
    auto twoTurnedSizes = [&]() {
        turned(sL, pcx - h8, truncInt(pcy + twL * 0.5), size);
        turned(sW, pcx, truncInt(pcy + twW * 0.5), size);
    };

    if (!(twL < pL && twW < pW)) {
        if (twL < pL && lineW <= pL) {
            oneFlatLine(true);
        } else if (!sizesOn) {
            // only the sizes could go here, and they are off
        } else if (twL < pL) {
            twoFlatSizes();
        } else if (twW < pW) {
            if (lineW <= pW)
                turned(combinedLine, truncInt(pcx - h8 * 0.5), truncInt(pcy + lineW * 0.5), combinedRole);
            else
                twoTurnedSizes();
        } else if (piece.length >= piece.width) {
            if (piece.length >= FractionToDouble(piece.width) * 2.0)
                text(shortLine, pcx - shortW / 2, pcy - h8 / 2, size);
            else
                twoFlatSizes();
        } else {
            if (piece.width >= FractionToDouble(piece.length) * 2.0)
                turned(shortLine, truncInt(pcx - h8 * 0.5), truncInt(pcy + shortW * 0.5), size);
            else
                twoTurnedSizes();
        }
        return out;
    }

    // The size texts: the length along the top edge, the width turned along
    // the left edge; in a small piece they move to the far corners to leave
    // the centre to the lines.
    int xL = truncInt(pcx - twL * 0.5);
    const int yT = c.view.mirror ? c.py(FractionToDouble(piece.bottom_y)) : c.py(FractionToDouble(piece.top_y));
    int yW = truncInt(pcy + twW * 0.5);
    if (c.view.extent(FractionToDouble(piece.width)) < 3 * h8 + twW
        && c.view.extent(FractionToDouble(piece.length)) < 3 * h8 + twL) {
        xL = c.px(FractionToDouble(piece.bottom_x)) - twL;
        yW = c.py(FractionToDouble(piece.bottom_y));
    }
    auto sizes = [&]() {
        if (!sizesOn) return;
        text(sL, xL, yT + 2, size);
        turned(sW, c.px(FractionToDouble(piece.top_x)) + 2, yW, size);
    };

    if (n == 0 && !sizesOn) return out;

    // How many of the lines fit beside the sizes with room for m lines,
    // and the offset of the first from the middle.
    auto block = [&](int rows, int& count, int& d) {
        count = n;
        if (rows >= 4) {
            d = truncInt(-n * h8 * 0.5);
        } else if (n == 3) {
            count = 2;
            d = -h8;
        } else if (n == 2) {
            d = -h8;
        } else {
            d = truncInt(-h8 * 0.5);
        }
    };

    if (piece.length >= piece.width) {
        auto xOf = [&](int tw) { return truncInt(pcx - tw * 0.5 + k * h8 * 0.5); };
        const int yM = truncInt(pcy + k * h8 * 0.5);
        if (pixelWidth > 4.0 * h8 || pixelWidth > 3.0 * h8) {
            sizes();
            int count = 0;
            int d = 0;
            block(pixelWidth > 4.0 * h8 ? 4 : 3, count, d);
            for (int i = 0; i < count; ++i, d += h8)
                text(lines[i].text, xOf(lines[i].width), yM + d, line);
        } else if (pixelWidth > 2.0 * h8) {
            sizes();
            if (n > 0) text(lines[0].text, xOf(lines[0].width), truncInt(yM - h8 * 0.5), line);
        } else {
            oneFlatLine(lineW <= pL);
        }
    } else {
        const int xM = truncInt(pcx + k * h8 * 0.5);
        auto yOf = [&](int tw) { return truncInt(pcy + tw * 0.5); };
        if (pixelLength > 4.0 * h8 || pixelLength > 3.0 * h8) {
            sizes();
            int count = 0;
            int d = 0;
            block(pixelLength > 4.0 * h8 ? 4 : 3, count, d);
            for (int i = 0; i < count; ++i, d += h8)
                turned(lines[i].text, xM + d, yOf(lines[i].width), line);
        } else if (pixelLength > 2.0 * h8) {
            sizes();
            if (n > 0) turned(lines[0].text, xM - h8 / 2, yOf(lines[0].width), line);
        } else if (sizesOn) {
            if (lineW <= pW)
                turned(combinedLine, truncInt(pcx - h8 * 0.5), truncInt(pcy + lineW * 0.5), combinedRole);
            else if (shortW <= pW)
                turned(shortLine, truncInt(pcx - h8 * 0.5), truncInt(pcy + shortW * 0.5), size);
        } else if (n > 0) {
            // Sizes off: the first line still shows, turned, as it would
            // lying flat in a wide piece of the same room.
            turned(lines[0].text, truncInt(pcx - h8 * 0.5), yOf(lines[0].width), line);
        }
    }
    return out;
}

} // namespace results
