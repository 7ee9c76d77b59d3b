/*
 * Hit tests and direct drawing for mouse editing of a drawn plan. Every position goes through the
 * PlanView mapping, so the tests and overlays land on the pixels the plan was drawn on. The ghost
 * and focus frames invert colour bits, so drawing the same frame twice restores the picture.
 * Outlines and cuts are painted over the picture until the next full drawing. ToEditorUnits
 * converts a sheet value to the editor's integer units.
 */
#include "results/plan_overlays.h"

#include "model/solution2d.h"
#include "results/plan_canvas.h"
#include "results/plan_texts.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace results {

namespace {

// Strictly inside the rectangle the two corners span on the picture.
bool strictlyInside(const PlanView& view, const fractional_double& x1, const fractional_double& y1,
                    const fractional_double& x2, const fractional_double& y2, int x, int y)
{
    // x is never mirrored, so left is taken as the smaller pixel. y may be reversed, hence the min
    // and max. Edge pixels count as outside.
    const int left = view.toPixelX(D(x1));
    const int right = view.toPixelX(D(x2));
    const int a = view.toPixelY(D(y1));
    const int b = view.toPixelY(D(y2));
    return left < x && x < right && std::min(a, b) < y && y < std::max(a, b);
}

void invertPixel(QImage& image, int x, int y)
{
    // Pixels off the picture are skipped, which clips frames that reach past it.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    // XOR of the 24 colour bits leaves alpha alone, and a second XOR restores the pixel.
    image.setPixel(x, y, image.pixel(x, y) ^ 0x00FFFFFFu);
}

// Every other pixel, so that the frame looks dotted.
void invertDotted(QImage& image, int x, int y)
{
    // Parity is taken in picture coordinates: (3,5) is inverted and (3,4) is not, and a redraw
    // picks the same pixels.
    if (((x + y) & 1) == 0)
        invertPixel(image, x, y);
}

} // namespace

int CutUnderPointer(const Solution2D& sheet, const PlanView& view, int x, int y)
{
    if (!sheet.cuts)
        return -1;
    for (int i = 0; i < sheet.num_cuts; ++i) {
        const TFractionalCut& c = sheet.cuts[i];
        const int x1 = view.toPixelX(D(c.top_x));
        // The far end is widened by the kerf thickness, so the kerf band counts as the cut.
        const int x2 = view.toPixelX(D(c.bottom_x + c.thickness));
        const int y1 = view.toPixelY(D(c.top_y));
        const int y2 = view.toPixelY(D(c.bottom_y + c.thickness));
        // The bounds are held in 64 bits so the ±3 slack cannot overflow on pixels saturated at
        // the ends of int.
        const int64_t lo = std::min(y1, y2);
        const int64_t hi = std::max(y1, y2);
        // With the band at x 10..20, pointer x 8 hits (7 < 8) and x 7 does not.
        if (int64_t(x1) - 3 < x && x < int64_t(x2) + 3 && lo - 3 < y && y < hi + 3)
            return i;
    }
    return -1;
}

int PieceUnderPointer(const Solution2D& sheet, const PlanView& view, int x, int y)
{
    if (!sheet.pieces)
        return -1;
    for (int i = 0; i < sheet.num_pieces; ++i) {
        const TFractionalPiece2D& p = sheet.pieces[i];
        if (strictlyInside(view, p.top_x, p.top_y, p.bottom_x, p.bottom_y, x, y))
            return i;
    }
    return -1;
}

int WasteUnderPointer(const Solution2D& sheet, const PlanView& view, int x, int y)
{
    if (!sheet.wastes)
        return -1;
    for (int i = 0; i < sheet.num_wastes; ++i) {
        const TFractionalWaste& w = sheet.wastes[i];
        if (strictlyInside(view, w.top_x, w.top_y, w.bottom_x, w.bottom_y, x, y))
            return i;
    }
    return -1;
}

void DrawPieceOutline(QImage& image, const PlanView& view, const TFractionalPiece2D& piece, const QColor& color)
{
    const int xa = view.toPixelX(D(piece.top_x));
    const int xb = view.toPixelX(D(piece.bottom_x));
    const int ya = view.toPixelY(D(piece.top_y));
    const int yb = view.toPixelY(D(piece.bottom_y));
    // The painter frames a piece on its first row and column and one pixel
    // inside its far ones; mirrored, the far row on the screen is the top's.
    const int left = std::min(xa, xb);
    // xa 10 and xb 20 put the frame columns at 10 and 19.
    const int right = std::max(xa, xb) - 1;
    const int top = std::min(ya, yb);
    const int bottom = std::max(ya, yb) - 1;
    // A piece under one pixel wide or high draws nothing.
    if (right < left || bottom < top)
        return;
    QPainter painter(&image);
    // Antialiasing is off so each one-pixel line falls on exact pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(color);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.drawLine(left, top, left, bottom);
    painter.drawLine(left, bottom, right, bottom);
    painter.drawLine(right, bottom, right, top);
    painter.drawLine(right, top, left, top);
}

QRect PieceGhostRect(const PlanView& view, const TFractionalPiece2D& piece, int x, int y, bool rotated, int grabX,
                     int grabY)
{
    // Held in 64 bits so adding the pointer displacement x - grabX cannot overflow.
    const int64_t tx = view.toPixelX(D(piece.top_x));
    const int64_t ty = view.toPixelY(D(piece.top_y));
    const int64_t left = x + tx - grabX;
    const int64_t top = y + ty - grabY;
    const int64_t w = int64_t(view.toPixelX(D(piece.bottom_x))) - tx;
    const int64_t h = int64_t(view.toPixelY(D(piece.bottom_y))) - ty; // negative when mirrored
    int64_t x1 = left, y1 = top, x2 = 0, y2 = 0;
    if (!rotated) {
        x2 = left + w;
        y2 = top + h;
        if (y2 < y1)
            std::swap(y1, y2);
    } else {
        // Rotated, the sides are exchanged. h is negative when mirrored, so the x span may come
        // out reversed.
        x2 = left + h;
        y2 = top + w;
        if (x2 < x1)
            std::swap(x1, x2);
    }
    // Clamping to half the int range keeps the -1 below and QRect's width of right - left + 1
    // within int.
    auto clampInt = [](int64_t v) {
        return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min() / 2,
                                                    std::numeric_limits<int>::max() / 2));
    };
    // QRect corners are inclusive, so x1 10 and x2 20 give columns 10..19.
    return QRect(QPoint(clampInt(x1), clampInt(y1)), QPoint(clampInt(x2) - 1, clampInt(y2) - 1));
}

void DrawFocusFrame(QImage& image, const QRect& frame)
{
    if (frame.isEmpty() || image.isNull())
        return;
    // Only the part that can touch the picture; each frame pixel once, so
    // that a second drawing undoes the first.
    const QRect visible = frame.intersected(image.rect().adjusted(-1, -1, 1, 1));
    if (visible.isEmpty())
        return;
    const int l = frame.left(), r = frame.right(), t = frame.top(), b = frame.bottom();
    const int xFrom = std::max(l, -1), xTo = std::min(r, image.width());
    // Rows t and b belong to the horizontal loop, so the columns start at t+1 and end at b-1. A
    // corner inverted twice would vanish.
    const int yFrom = std::max(t + 1, -1), yTo = std::min(b - 1, image.height());
    for (int x = xFrom; x <= xTo; ++x) {
        invertDotted(image, x, t);
        // For a one-row frame the same row is inverted only once.
        if (b != t)
            invertDotted(image, x, b);
    }
    for (int y = yFrom; y <= yTo; ++y) {
        invertDotted(image, l, y);
        if (r != l)
            invertDotted(image, r, y);
    }
}

void DrawPieceGhost(QImage& image, const PlanView& view, const TFractionalPiece2D& piece, int x, int y, bool rotated,
                    int grabX, int grabY)
{
    DrawFocusFrame(image, PieceGhostRect(view, piece, x, y, rotated, grabX, grabY));
}

void DrawCut(QImage& image, const PlanView& view, const TFractionalCut& cut, bool highlighted, int lineWidth)
{
    QPainter painter(&image);
    PlanCanvas canvas(painter);
    const QColor color = highlighted ? QColor(255, 0, 0) : QColor(0, 128, 0);
    canvas.setPen(color, lineWidth);
    canvas.line(view.toPixelX(D(cut.top_x)), view.toPixelY(D(cut.top_y)), view.toPixelX(D(cut.bottom_x)),
                view.toPixelY(D(cut.bottom_y)));
    // A cut of zero thickness has no kerf drawn.
    if (cut.thickness > 0.0) {
        // The kerf as the painter draws it: a thin frame filled white.
        canvas.setPenWidth(1);
        canvas.setBrushSolid(QColor(255, 255, 255));
        // Equal x ends mean a vertical cut, whose kerf extends along x; otherwise it extends along
        // y.
        if (cut.top_x == cut.bottom_x)
            canvas.rectangle(view.toPixelX(D(cut.top_x)), view.toPixelY(D(cut.top_y)),
                             view.toPixelX(D(cut.bottom_x + cut.thickness)), view.toPixelY(D(cut.bottom_y)));
        else
            canvas.rectangle(view.toPixelX(D(cut.top_x)), view.toPixelY(D(cut.top_y)),
                             view.toPixelX(D(cut.bottom_x)), view.toPixelY(D(cut.bottom_y + cut.thickness)));
    }
}

} // namespace results

int32_t ToEditorUnits(double v, double scale)
{
    // nearbyint rounds halves to even in the default rounding mode.
    const double r = std::nearbyint(v * scale);
    // r == r fails only for NaN, which gives 0.
    if (!(r == r))
        return 0;
    const double lo = std::numeric_limits<int32_t>::min();
    const double hi = std::numeric_limits<int32_t>::max();
    // Clamping comes before the cast, since converting an out-of-range double is undefined: 3e9
    // gives 2147483647, and infinities clamp too.
    return static_cast<int32_t>(std::clamp(r, lo, hi));
}
