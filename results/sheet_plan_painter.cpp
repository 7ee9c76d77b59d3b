#include "results/sheet_plan_painter.h"

#include "results/plan_mapping.h"
#include "results/plan_captions.h"
#include "results/plan_texts.h"

#include "model/interface_settings.h"
#include "model/materials_edgebands.h"
#include "model/solution2d.h"
#include "platform/gui/colors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace results {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGreen(0, 128, 0);
const QColor kMaroon(128, 0, 0);
const QColor kRed(255, 0, 0);

// What of the canvas shows; everything when the drawing is not limited to
// the visible part.
struct Visible {
    bool limited = false;
    int width = 0;
    int height = 0;

    bool rect(int x1, int y1, int x2, int y2, int slack) const
    {
        if (!limited) return true;
        return std::max(x1, x2) + slack >= 0 && std::max(y1, y2) + slack >= 0 && std::min(x1, x2) - slack < width &&
               std::min(y1, y2) - slack < height;
    }
};

void drawText(PlanCanvas& canvas, const PlanText& t, const Visible& visible = {})
{
    if (visible.limited &&
        !canvas.textMayShow(t.x, t.y, t.text, t.turned ? 90 : 0, visible.width, visible.height))
        return;
    if (t.turned)
        DrawRotatedText(t.x, t.y, t.text, canvas, 90);
    else
        canvas.textOut(t.x, t.y, t.text);
}

void drawTexts(PlanCanvas& canvas, const std::vector<PlanText>& texts, const Visible& visible = {})
{
    for (const PlanText& t : texts) drawText(canvas, t, visible);
}

void drawCaption(PlanCanvas& canvas, const FittedCaption& caption)
{
    const QFont kept = canvas.font();
    canvas.setFont(caption.font);
    drawTexts(canvas, caption.lines);
    canvas.setFont(kept);
}

// Whether any text of the piece can reach the visible part: every text of a
// piece starts inside it or within its own length of its middle or edges.
bool pieceTextsMayShow(const PlanCanvas& canvas, const PlanView& view, const TFractionalPiece2D& p,
                       const std::u16string& customText, const Visible& visible)
{
    if (!visible.limited) return true;
    // Size texts are at most this long; the longest text of a piece is its
    // combined line or one of its lines.
    constexpr size_t kSizeCharacters = 64;
    const size_t characters = 2 * kSizeCharacters + 2 + p.label.text.size() + p.customer.text.size() +
                              customText.size() + p.edge_band.top_name.text.size() +
                              p.edge_band.left_name.text.size() + p.edge_band.bottom_name.text.size() +
                              p.edge_band.right_name.text.size();
    const int reach = canvas.widestText(characters) + 4 * canvas.textHeight(u"8");
    return visible.rect(view.toPixelX(D(p.top_x)), view.toPixelY(D(p.top_y)), view.toPixelX(D(p.bottom_x)),
                        view.toPixelY(D(p.bottom_y)), reach);
}

// A piece's texts are laid out whole inside its outline; the clip only
// keeps a glyph that reaches past its measured cell (an italic's overhang)
// off the outline and the neighbour.
class PieceTextClip {
public:
    PieceTextClip(PlanCanvas& canvas, const PlanView& view, const TFractionalPiece2D& p)
        : m_canvas(canvas)
    {
        const PlanRect inside = PieceInside(view, p);
        m_canvas.clipRect(inside.left, inside.top, inside.right, inside.bottom);
    }
    ~PieceTextClip() { m_canvas.removeClip(); }
    PieceTextClip(const PieceTextClip&) = delete;
    PieceTextClip& operator=(const PieceTextClip&) = delete;

private:
    PlanCanvas& m_canvas;
};

// Sheets drawn wide are trimmed left then top (the first over the whole
// width); tall sheets top then left. The far edges only with all edges
// trimmed first.
void drawTrims(PlanCanvas& canvas, const PlanView& view, const Solution2D& s, bool trimAllEdgesFirst,
               fractional_double& total)
{
    const trim_as_number_2d& t = s.trim;
    const int32_t tf = trimAllEdgesFirst ? 1 : 0;
    auto vertical = [&](const fractional_double& x, double y1, double y2) {
        canvas.line(view.toPixelX(D(x)), view.toPixelY(y1), view.toPixelX(D(x)), view.toPixelY(y2));
    };
    auto horizontal = [&](const fractional_double& y, double x1, double x2) {
        canvas.line(view.toPixelX(x1), view.toPixelY(D(y)), view.toPixelX(x2), view.toPixelY(D(y)));
    };
    const fractional_double& L = s.length;
    const fractional_double& W = s.width;
    if (W < L) {
        if (t.left_thick > 0.0) {
            vertical(t.left_thick, 0.0, D(W));
            total += W;
        }
        if (t.top_thick > 0.0) {
            const fractional_double end = L - t.right_thick * tf;
            horizontal(t.top_thick, D(t.left_thick), D(end));
            total += end - t.left_thick;
        }
        if (tf == 1 && t.right_thick > 0.0) {
            vertical(L - t.right_thick, 0.0, D(W));
            total += W;
        }
        if (tf == 1 && t.bottom_thick > 0.0) {
            horizontal(W - t.bottom_thick, D(t.left_thick), D(L - t.right_thick));
            total += L - t.left_thick - t.right_thick;
        }
    } else {
        if (t.top_thick > 0.0) {
            horizontal(t.top_thick, 0.0, D(L));
            total += L;
        }
        if (t.left_thick > 0.0) {
            const fractional_double end = W - t.bottom_thick * tf;
            vertical(t.left_thick, D(t.top_thick), D(end));
            total += end - t.top_thick;
        }
        if (tf == 1 && t.bottom_thick > 0.0) {
            horizontal(W - t.bottom_thick, 0.0, D(L));
            total += L;
        }
        if (tf == 1 && t.right_thick > 0.0) {
            vertical(L - t.right_thick, D(t.top_thick), D(W - t.bottom_thick));
            total += W - t.top_thick - t.bottom_thick;
        }
    }
}

void drawWastes(PlanCanvas& canvas, const PlanView& view, const Solution2D& s, const PlanDisplayOptions& o)
{
    const int hs = canvas.textHeight(u"*") / 2;
    const int ws = canvas.textWidth(u"*") / 2;
    canvas.setPenWidth(1);
    const int step = std::max(1, std::max(view.extent(D(s.length)), view.extent(D(s.width))) / 100);
    for (int i = 0; i < s.num_wastes; ++i) {
        const TFractionalWaste& w = s.wastes[i];
        if (!(w.length > 0.0) || !(w.width > 0.0)) continue;
        bool hatched = false;
        if (o.hatchWastes) {
            const int x1 = view.toPixelX(D(w.top_x));
            const int x2 = view.toPixelX(D(w.bottom_x));
            const int ya = view.toPixelY(D(w.top_y));
            const int yb = view.toPixelY(D(w.bottom_y));
            const int y1 = std::min(ya, yb);
            const int y2 = std::max(ya, yb);
            const int64_t hpx = view.extent(std::fabs(D(w.bottom_y) - D(w.top_y)));
            const int64_t wpx = view.extent(D(w.bottom_x) - D(w.top_x));
            canvas.clipRect(x1, y1, x2, y2);
            for (int64_t k = 1; k * step <= wpx + hpx; ++k) {
                // The hatch line x + y = x1 + y1 + d, drawn only where it
                // crosses the waste: a waste far off the view has its
                // pixels saturated at the ends of int, where x1 + d would
                // overflow. The ends are worked out in 64 bits and lie in
                // the waste, so they fit; the pixels drawn are the same.
                const int64_t d = k * step;
                const int64_t ax = std::min<int64_t>(int64_t(x1) + d, x2);
                const int64_t ay = int64_t(y1) + d - (ax - x1);
                const int64_t by = std::min<int64_t>(int64_t(y1) + d, y2);
                const int64_t bx = int64_t(x1) + d - (by - y1);
                hatched = true;
                if (ay <= y2 && bx <= x2)
                    canvas.line(static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(bx),
                                static_cast<int>(by));
            }
            canvas.removeClip();
        }
        if (!hatched && (w.label.text.empty() || !o.showWasteLabels)) {
            const double cx = D(w.top_x) * 0.5 + D(w.bottom_x) * 0.5;
            const double cy = D(w.top_y) * 0.5 + D(w.bottom_y) * 0.5;
            canvas.textOut(view.toPixelX(cx) - ws, view.toPixelY(cy) - hs, u"*");
        }
    }
    canvas.setPenWidth(o.lineWidth);
}

void drawCuts(PlanCanvas& canvas, const PlanView& view, const Solution2D& s, const PlanDrawing& d,
              const PlanDisplayOptions& o, fractional_double& total)
{
    for (int i = 0; i < s.num_cuts; ++i) {
        const TFractionalCut& cut = s.cuts[i];
        const int tx = view.toPixelX(D(cut.top_x));
        const int ty = view.toPixelY(D(cut.top_y));
        const int bx = view.toPixelX(D(cut.bottom_x));
        const int by = view.toPixelY(D(cut.bottom_y));
        const bool vertical = std::fabs(D(cut.top_x) - D(cut.bottom_x)) <= d.sizeTolerance;
        canvas.setPenColor(kGreen);
        canvas.line(tx, ty, bx, by);
        if (o.showCutNumbers) {
            const std::string digits = std::to_string(i);
            const std::u16string number(digits.begin(), digits.end());
            const int tw = canvas.textWidth(number);
            const int th = canvas.textHeight(number);
            if (vertical && !d.mirror) {
                canvas.textOut(tx - tw - 2, ty + 2, number);
                canvas.textOut(tx - tw - 2, by - th - 2, number);
            } else if (vertical) {
                canvas.textOut(tx - tw - 2, ty - th - 2, number);
                canvas.textOut(tx - tw - 2, by + 2, number);
            } else {
                canvas.textOut(tx + 2, ty - th - 2, number);
                canvas.textOut(bx - tw - 2, by - th - 2, number);
            }
        }
        if (cut.thickness > 0.0) {
            canvas.setPenWidth(1);
            if (vertical)
                canvas.rectangle(tx, ty, view.toPixelX(D(cut.bottom_x + cut.thickness)), by);
            else
                canvas.rectangle(tx, ty, bx, view.toPixelY(D(cut.bottom_y + cut.thickness)));
            canvas.setPenWidth(o.lineWidth);
        }
        total += (cut.bottom_x - cut.top_x) + (cut.bottom_y - cut.top_y);
    }
}

// A defect is filled black. One without area on the canvas (a crack typed
// as a line, a knot as a point, or a defect thinner than a pixel at this
// zoom) would fill nothing: a line is drawn thicker than the piece outlines,
// so that a crack along a piece's edge still shows, and a point as a black
// dot. On a printer's or a fine picture's many dots a few of them would be
// lost on paper, so neither is ever narrower than half a millimetre there.
// The pen is left black at the thicker width.
void drawDefect(PlanCanvas& canvas, const PlanView& view, const hole& h, int lineWidth)
{
    const int x1 = view.toPixelX(D(h.left));
    const int x2 = view.toPixelX(D(h.right));
    const int y1 = view.toPixelY(D(h.top));
    const int y2 = view.toPixelY(D(h.bottom));
    if (x1 != x2 && y1 != y2) {
        canvas.rectangle(x1, y1, x2, y2);
        return;
    }
    constexpr double kLeastDefectMillimetres = 0.5;
    const int width = std::max(std::max(lineWidth, 1) + 2, canvas.dotsFor(kLeastDefectMillimetres));
    if (x1 != x2 || y1 != y2) {
        canvas.setPen(kBlack, width);
        canvas.line(x1, y1, x2, y2);
        return;
    }
    const int r = width / 2;
    canvas.rectangle(x1 - r, y1 - r, x1 + r + 1, y1 + r + 1);
}

// Lines a few pixels inside the banded edges, on the inner side of the
// edge as the piece is seen, mirrored or not.
bool drawBandLines(PlanCanvas& canvas, const PlanView& view, const Solution2D& s, const PlanDrawing& d)
{
    bool drawn = false;
    const int keptWidth = canvas.penWidth();
    canvas.setPenWidth(3);
    for (int i = 0; i < s.num_pieces; ++i) {
        const TFractionalPiece2D& p = s.pieces[i];
        const int tx = view.toPixelX(D(p.top_x));
        const int ty = view.toPixelY(D(p.top_y));
        const int bx = view.toPixelX(D(p.bottom_x));
        const int by = view.toPixelY(D(p.bottom_y));
        const int topY = d.mirror ? ty - 6 : ty + 5;
        const int bottomY = d.mirror ? by + 5 : by - 6;
        auto band = [&](const my_w_string& name, int x1, int y1, int x2, int y2) {
            if (name.text.empty()) return;
            canvas.setPenColor(EdgeBandLineColor(d.edgeBands, name.text));
            canvas.line(x1, y1, x2, y2);
            drawn = true;
        };
        band(p.edge_band.top_name, tx, topY, bx, topY);
        band(p.edge_band.bottom_name, tx, bottomY, bx, bottomY);
        band(p.edge_band.left_name, tx + 5, ty, tx + 5, by);
        band(p.edge_band.right_name, bx - 6, ty, bx - 6, by);
    }
    canvas.setPenWidth(keptWidth);
    return drawn;
}

} // namespace

PlanDisplayOptions PlanDisplayOptionsFrom(const interface_settings& settings)
{
    PlanDisplayOptions o;
    o.showWasteSizes = settings.show_waste_size_2d != 0;
    o.showCutNumbers = settings.show_cut_index != 0;
    o.showTotalCutLength = settings.show_cut_length != 0;
    o.showEdgeBands = settings.show_edge_band != 0;
    o.pieceNumbers = settings.show_piece_index != 0;
    o.fullInformation = !o.pieceNumbers;
    o.showWasteLabels = settings.show_waste_label_2d != 0;
    o.edgeBandsAsNames = settings.show_edge_band_color == 0;
    o.showPieceSizes = settings.show_part_size_2d != 0;
    o.showPieceLabels = settings.show_part_label_2d != 0;
    o.showCustomText = settings.show_custom_text_for_parts != 0;
    o.customText = settings.custom_text_for_parts.text;
    o.showCustomer = settings.show_customer_name != 0;
    o.lineWidth = settings.line_thickness;
    return o;
}

QColor EdgeBandLineColor(const edgebands_array* catalog, const std::u16string& name)
{
    if (!catalog) return kRed;
    my_w_string n;
    n.text = name;
    const QColor color = gui::colorFromBgr(catalog->find_color(n));
    return color == kWhite ? kMaroon : color;
}

void DrawRotatedText(int x, int y, const std::u16string& text, PlanCanvas& canvas, int angle)
{
    const QFont kept = canvas.font();
    QFont turned(kept.family());
    if (kept.pixelSize() > 0)
        turned.setPixelSize(kept.pixelSize());
    else
        turned.setPointSizeF(kept.pointSizeF());
    turned.setWeight(kept.bold() ? QFont::Bold : QFont::Normal);
    turned.setItalic(kept.italic());
    turned.setUnderline(false);
    turned.setStrikeOut(false);
    canvas.setFont(turned);
    canvas.textOutTurned(x, y, text, angle);
    canvas.setFont(kept);
}

bool DrawSheetLayout(PlanCanvas& canvas, const Solution2D& s, double& zoom, const PlanDrawing& d,
                     const PlanDisplayOptions& o)
{
    PlanView view;
    view.originX = d.originX;
    view.originY = d.originY;
    view.margin = d.margin;
    view.zoom = zoom;
    view.offsetX = d.offsetX;
    view.offsetY = d.offsetY;
    view.mirror = d.mirror;
    view.sheetWidth = D(s.width);
    const double L = D(s.length);
    const double W = D(s.width);

    // Frame of the canvas.
    canvas.setPen(kWhite, 1);
    canvas.setBrushSolid(kWhite);
    canvas.setBrushClear();
    canvas.rectangle(0, 0, d.canvasWidth, d.canvasHeight);
    canvas.setPen(kBlack, o.lineWidth);

    Visible visible;
    visible.limited = d.visibleOnly;
    visible.width = d.canvasWidth;
    visible.height = d.canvasHeight;

    // Sheet outline and sizes.
    PlanTextContext texts{view, canvas, canvas.textHeight(u"8"), canvas.textWidth(u"8")};
    canvas.rectangle(view.toPixelX(0.0), view.toPixelY(0.0), view.toPixelX(L), view.toPixelY(W));
    drawTexts(canvas, SheetSizeTexts(texts, s));

    // Header line, inside the drawing's room or, zoomed in, the sheet's
    // span: never cut by the edge of the drawing, and a little apart from
    // the caption of the next cell on a page.
    const int captionGap = std::max(2, texts.w8 / 2);
    PlanRect captionRoom{d.originX + captionGap, d.originY + captionGap,
                         (d.frameWidth > 0 ? d.originX + d.frameWidth : d.canvasWidth) - captionGap,
                         (d.frameHeight > 0 ? d.originY + d.frameHeight : d.canvasHeight) - captionGap};
    captionRoom.left = std::min(captionRoom.left, view.toPixelX(0.0));
    captionRoom.right = std::max(captionRoom.right, view.toPixelX(L));
    captionRoom.top = std::min(captionRoom.top, texts.pyUnmirrored(0.0));
    captionRoom.bottom = std::max(captionRoom.bottom, texts.pyUnmirrored(W));
    const PlanText headerPlacement = SheetHeaderPlacement(texts, s, d.margin);
    const FittedCaption header = FitCaptionLines(canvas, SheetHeaderSegments(s), headerPlacement, captionRoom);
    drawCaption(canvas, header);

    // Trims.
    fractional_double cutLengthTotal;
    canvas.setPen(kGreen, o.lineWidth);
    canvas.setBrushSolid(kGreen);
    drawTrims(canvas, view, s, o.trimAllEdgesFirst, cutLengthTotal);
    canvas.setBrushSolid(kWhite);
    canvas.setPenColor(kBlack);

    // Pieces.
    for (int i = 0; i < s.num_pieces; ++i) {
        const TFractionalPiece2D& p = s.pieces[i];
        const int x1 = view.toPixelX(D(p.top_x));
        const int y1 = view.toPixelY(D(p.top_y));
        const int x2 = view.toPixelX(D(p.bottom_x));
        const int y2 = view.toPixelY(D(p.bottom_y));
        if (!visible.rect(x1, y1, x2, y2, 2)) continue;
        canvas.setPenWidth(1);
        canvas.rectangle(x1, y1, x2, y2);
        canvas.setPenWidth(o.lineWidth);
    }

    // Wastes and their sizes.
    if (s.num_wastes > 0) {
        canvas.setPenColor(kBlack);
        canvas.setBrushClear();
        drawWastes(canvas, view, s, o);
        canvas.setBrushSolid(kWhite);
        if (o.showWasteSizes)
            for (int i = 0; i < s.num_wastes; ++i)
                drawTexts(canvas, WasteSizeTexts(texts, s.wastes[i], d.minimalUsefulSize, o.showSmallWasteSizes));
        canvas.setBrushClear();
    }

    // Defects.
    canvas.setPenColor(kBlack);
    canvas.setBrushSolid(kBlack);
    for (int i = 0; i < s.num_defects; ++i) drawDefect(canvas, view, s.defects[i], o.lineWidth);
    canvas.setPenWidth(o.lineWidth);
    canvas.setBrushSolid(kWhite);

    // Cuts and the total cut length; nested plans show neither.
    if (o.guillotineMode || o.twoStageMode) {
        drawCuts(canvas, view, s, d, o, cutLengthTotal);
        canvas.setBrushSolid(kWhite);
        canvas.setPenColor(kWhite);
        if (o.showTotalCutLength) {
            // Below (or beside) the header's last line.
            PlanText placement = TotalCutLengthPlacement(texts, s, cutLengthTotal);
            (placement.turned ? placement.x : placement.y) += header.lastLineOffset;
            drawCaption(canvas, FitCaptionLines(canvas, TotalCutLengthSegments(cutLengthTotal), placement, captionRoom));
        }
    }

    // The texts of each piece, laid out together so that none covers
    // another: the band names are drawn first, the sizes and lines after.
    PieceTextOptions pieceOptions;
    pieceOptions.showPieceSizes = o.showPieceSizes;
    pieceOptions.showPieceLabels = o.showPieceLabels;
    pieceOptions.showCustomer = o.showCustomer;
    pieceOptions.showCustomText = o.showCustomText;
    pieceOptions.customText = o.customText;
    const bool bandNames = o.showEdgeBands && o.fullInformation && o.edgeBandsAsNames;
    std::vector<PieceTextLayout> layouts;
    if (o.fullInformation) {
        layouts.resize(static_cast<size_t>(std::max(s.num_pieces, 0)));
        for (int i = 0; i < s.num_pieces; ++i)
            if (pieceTextsMayShow(canvas, view, s.pieces[i], o.customText, visible))
                layouts[static_cast<size_t>(i)] = LayOutPieceTexts(texts, s.pieces[i], pieceOptions, bandNames);
    }

    // Edge bands.
    canvas.setPenColor(kBlack);
    bool bandLinesDrawn = false;
    if (o.showEdgeBands && o.fullInformation) {
        if (o.edgeBandsAsNames) {
            for (int i = 0; i < s.num_pieces; ++i) {
                const PieceTextLayout& layout = layouts[static_cast<size_t>(i)];
                if (layout.bandNames.empty())
                    continue;
                const PieceTextClip clip(canvas, view, s.pieces[i]);
                drawTexts(canvas, layout.bandNames, visible);
            }
        } else {
            bandLinesDrawn = drawBandLines(canvas, view, s, d);
        }
    }

    // Piece texts: opaque only where band lines could run through them.
    if (bandLinesDrawn)
        canvas.setBrushSolid(kWhite);
    else
        canvas.setBrushClear();
    canvas.setPenColor(kBlack);
    if (o.fullInformation) {
        for (int i = 0; i < s.num_pieces; ++i) {
            const PieceTextLayout& layout = layouts[static_cast<size_t>(i)];
            if (layout.pieceTexts.empty())
                continue;
            const PieceTextClip clip(canvas, view, s.pieces[i]);
            drawTexts(canvas, layout.pieceTexts, visible);
        }
    }

    // Waste labels and piece numbers.
    canvas.setBrushSolid(kWhite);
    if (o.showWasteLabels)
        for (int i = 0; i < s.num_wastes; ++i) drawTexts(canvas, WasteLabelTexts(texts, s.wastes[i], d.sizeTolerance));
    // A number too big for its piece is left out: cut, it reads as another.
    if (o.pieceNumbers)
        for (int i = 0; i < s.num_pieces; ++i)
            if (pieceTextsMayShow(canvas, view, s.pieces[i], {}, visible)) {
                const PlanText number = PieceNumberText(texts, s.pieces[i], i);
                const PlanRect box = TextBox(texts, number);
                if (box.intersected(PieceInside(view, s.pieces[i])) == box)
                    drawText(canvas, number, visible);
            }

    canvas.setBrushClear();
    return true;
}

} // namespace results
