/*
 * Decides which texts a sheet plan shows and at which pixels: the sheet sizes, the header and
 * total cut length captions, waste sizes and labels, edge-band names and piece numbers. Each
 * function turns the solution's fractions into PlanText records, measured with the context's
 * TextMetrics and placed through its PlanView; nothing is drawn here. The header and cut length
 * also come as CaptionSegment lists, which CaptionText joins into their flat strings. Their
 * placements use the unmirrored y.
 */
#include "results/plan_texts.h"

#include "results/plan_captions.h"

#include "languages/language_text.h"
#include "languages/slot_text.h"
#include "model/fractional_text.h"
#include "model/sheet_plan_items.h"
#include "model/solution2d.h"
#include "platform/locale.h"
#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace results {

namespace {

double centreX(const fractional_double& topX, const fractional_double& bottomX)
{
    // Halves are added rather than (a + b) / 2, so two huge values cannot overflow to infinity.
    return D(topX) * 0.5 + D(bottomX) * 0.5;
}

std::u16string ascii(const std::string& s)
{
    // Each byte becomes one char16_t, which holds for the digits and sign that to_string gives.
    return std::u16string(s.begin(), s.end());
}

std::u16string decimalText(int value)
{
    return ascii(std::to_string(value));
}

// Up to 15 significant digits, the user's decimal separator.
std::u16string generalText(double value)
{
    const std::string plain = platform::plainNumberText(value);
    std::u16string text(plain.begin(), plain.end());
    for (char16_t& ch : text)
        if (ch == u'.') ch = static_cast<unsigned char>(platform::decimalSeparator());
    return text;
}

} // namespace

int PlanTextContext::pyUnmirrored(double y) const
{
    // This is a copy, so the caller's view keeps its mirror.
    PlanView plain = view;
    plain.mirror = false;
    return plain.toPixelY(y);
}

std::vector<CaptionSegment> SheetHeaderSegments(const Solution2D& solution)
{
    std::vector<CaptionSegment> h;
    // An empty material or label gives no segment, while quantity and utilization are always
    // present. The last segment has no trailing " ; ".
    if (!solution.material.text.empty())
        h.push_back({slotText(txtMaterial) + u" = ", solution.material.text, u" ; ", true});
    if (!solution.label.text.empty())
        h.push_back({slotText(txtLabel) + u" = ", solution.label.text, u" ; ", true});
    h.push_back({slotText(txtQuantity) + u" = ", decimalText(solution.quantity), u" ; ", false});
    // The area is shown followed by "^2".
    h.push_back({slotText(txtUtilization) + u" = ", generalText(D(solution.area_covered)) + u"^2", {}, false});
    return h;
}

std::vector<CaptionSegment> TotalCutLengthSegments(const fractional_double& total)
{
    return {{slotText(txtTheLengthOfTheCut) + u"= ", FormatFraction(total), {}, false}};
}

std::u16string SheetHeaderText(const Solution2D& solution)
{
    return CaptionText(SheetHeaderSegments(solution));
}

std::u16string TotalCutLengthText(const fractional_double& total)
{
    return CaptionText(TotalCutLengthSegments(total));
}

std::vector<PlanText> SheetSizeTexts(const PlanTextContext& c, const Solution2D& solution)
{
    const double L = D(solution.length);
    const double W = D(solution.width);
    const std::u16string sL = FormatFraction(solution.length);
    const std::u16string sW = FormatFraction(solution.width);
    // The length text is centred on the sheet's middle: px 300 and text width 40 give x 280. It
    // sits one h8 above the unmirrored top edge.
    PlanText length{sL, truncInt(c.px(L * 0.5) - c.metrics.textWidth(sL) * 0.5), c.pyUnmirrored(0.0) - c.h8, false};
    // A turned text reads upward from its lower left point, so half its width is added to centre
    // it on the sheet's middle y, one h8 left of the left edge.
    PlanText width{sW, c.px(0.0) - c.h8, truncInt(c.py(W * 0.5) + c.metrics.textWidth(sW) * 0.5), true};
    return {length, width};
}

PlanText SheetHeaderPlacement(const PlanTextContext& c, const Solution2D& solution, int margin)
{
    PlanText t;
    t.text = SheetHeaderText(solution);
    const int tw = c.metrics.textWidth(t.text);
    // Wide or square sheets centre the header along the unmirrored far edge. Tall ones turn it to
    // the right of the sheet, centred on the middle y.
    if (solution.length >= solution.width) {
        t.x = c.px(D(solution.length) * 0.5) - tw / 2 + margin;
        t.y = c.pyUnmirrored(D(solution.width));
    } else {
        t.x = c.px(D(solution.length));
        t.y = c.pyUnmirrored(D(solution.width) * 0.5) + tw / 2 + margin;
        t.turned = true;
    }
    return t;
}

PlanText TotalCutLengthPlacement(const PlanTextContext& c, const Solution2D& solution, const fractional_double& total)
{
    PlanText t;
    t.text = TotalCutLengthText(total);
    const int tw = c.metrics.textWidth(t.text);
    if (solution.length >= solution.width) {
        t.x = c.px(D(solution.length) * 0.5) - tw / 2;
        // Two h8 past the header's position; the caller also adds the header's last line offset.
        t.y = c.pyUnmirrored(D(solution.width)) + 2 * c.h8;
    } else {
        t.x = c.px(D(solution.length)) + 2 * c.h8;
        t.y = c.pyUnmirrored(D(solution.width) * 0.5) + tw / 2;
        t.turned = true;
    }
    return t;
}

std::vector<PlanText> WasteSizeTexts(const PlanTextContext& c, const TFractionalWaste& waste,
                                     double minimalUsefulSize, bool showSmallWasteSizes)
{
    // The negated tests also reject NaN sizes.
    if (!(waste.length > 0.0) || !(waste.width > 0.0)) return {};
    if (!(waste.length >= minimalUsefulSize) || !(waste.width >= minimalUsefulSize)) return {};
    const std::u16string sLen = FormatFraction(waste.length);
    const std::u16string sWid = FormatFraction(waste.width);
    const int twL = c.metrics.textWidth(sLen);
    const int twW = c.metrics.textWidth(sWid);
    const double cx = centreX(waste.top_x, waste.bottom_x);
    const double cy = centreX(waste.top_y, waste.bottom_y);
    // The length text is centred, but never left of the waste's left edge.
    const int lengthX = std::max(c.px(cx) - twL / 2, c.px(D(waste.top_x)));
    // Mirrored, bottom_y maps to the upper pixel edge, so the length sits under the waste's upper
    // edge on screen either way.
    const int lengthY = c.view.mirror ? c.py(D(waste.bottom_y)) : c.py(D(waste.top_y));
    const int widthX = c.px(D(waste.top_x));
    const int widthY = c.py(cy) + twW / 2;
    if (!showSmallWasteSizes) {
        const int pw = c.view.extent(D(waste.width));
        const int pl = c.view.extent(D(waste.length));
        // The waste's pixel size must exceed both h8 and the text width in each direction: a waste
        // 30 pixels wide with a 35-pixel text shows none.
        if (pw <= c.h8 || pw <= twW || pl <= c.h8 || pl <= twL) return {};
    }
    return {PlanText{sLen, lengthX, lengthY + 2, false}, PlanText{sWid, widthX + 2, widthY, true}};
}

std::vector<PlanText> WasteLabelTexts(const PlanTextContext& c, const TFractionalWaste& waste, double sizeTolerance)
{
    if (waste.label.text.empty()) return {};
    PlanText t;
    t.text = u"-" + waste.label.text;
    const int th2 = c.metrics.textHeight(t.text) / 2;
    const int tw2 = c.metrics.textWidth(t.text) / 2;
    const double length = D(waste.length);
    const double width = D(waste.width);
    const double cx = centreX(waste.top_x, waste.bottom_x);
    const double cy = centreX(waste.top_y, waste.bottom_y);
    // Near-square within the tolerance, or longer than wide, reads horizontally: 100 × 99.5 with
    // tolerance 1 is horizontal.
    const bool horizontal = std::fabs(length - width) <= sizeTolerance || length > width;
    if (horizontal) {
        t.x = std::max(c.px(cx) - tw2, c.px(D(waste.top_x)));
        // The label is raised one full text height above the centre.
        t.y = c.py(cy) - 2 * th2;
    } else {
        t.x = c.px(cx) - 2 * th2;
        t.y = c.py(cy) + tw2;
        // When the waste's pixel height is less than half the label width, the turned label starts
        // at the top_y pixel instead.
        if (c.view.extent(std::fabs(D(waste.bottom_y) - D(waste.top_y))) < tw2) t.y = c.py(D(waste.top_y));
        t.turned = true;
    }
    return {t};
}

std::vector<PlanText> EdgeBandNameTexts(const PlanTextContext& c, const TFractionalPiece2D& piece)
{
    std::vector<PlanText> out;
    const int hA = c.metrics.textHeight(u"A");
    const double cx = centreX(piece.top_x, piece.bottom_x);
    const double cy = centreX(piece.top_y, piece.bottom_y);
    const cant& band = piece.edge_band;
    // Mirrored, the top edge is seen at the bottom: each name keeps to the
    // inner side of its own edge.
    const int topY = c.view.mirror ? c.py(D(piece.top_y)) - hA - 1 : c.py(D(piece.top_y)) + hA;
    const int bottomY = c.view.mirror ? c.py(D(piece.bottom_y)) + hA : c.py(D(piece.bottom_y)) - hA - 1;
    if (!band.top_name.text.empty()) {
        const auto& n = band.top_name.text;
        // Top and bottom names are centred on the piece's middle x.
        out.push_back({n, c.px(cx) - c.metrics.textWidth(n) / 2, topY, false, PlanTextRole::BandName});
    }
    if (!band.bottom_name.text.empty()) {
        const auto& n = band.bottom_name.text;
        out.push_back({n, c.px(cx) - c.metrics.textWidth(n) / 2, bottomY, false, PlanTextRole::BandName});
    }
    if (!band.left_name.text.empty()) {
        const auto& n = band.left_name.text;
        // The left name stands hA inside the left edge, and the right one hA + 2 inside the right
        // edge, both centred on the middle y.
        out.push_back({n, c.px(D(piece.top_x)) + hA, c.py(cy) + c.metrics.textWidth(n) / 2, true, PlanTextRole::BandName});
    }
    if (!band.right_name.text.empty()) {
        const auto& n = band.right_name.text;
        out.push_back({n, c.px(D(piece.bottom_x)) - hA - 2, c.py(cy) + c.metrics.textWidth(n) / 2, true, PlanTextRole::BandName});
    }
    return out;
}

PlanText PieceNumberText(const PlanTextContext& c, const TFractionalPiece2D& piece, int index)
{
    PlanText t;
    // A 0-based index is shown from 1.
    t.text = decimalText(index + 1);
    const double cx = centreX(piece.top_x, piece.bottom_x);
    const double cy = centreX(piece.top_y, piece.bottom_y);
    // Truncation comes after centring: px 101 and width 15 give 93.5, then 93.
    t.x = truncInt(c.px(cx) - c.metrics.textWidth(t.text) * 0.5);
    t.y = truncInt(c.py(cy) - c.metrics.textHeight(t.text) * 0.5);
    return t;
}

} // namespace results
