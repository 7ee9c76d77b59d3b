// Placing a piece by hand: the waste under the drop point that takes it, the
// corner it is pushed into, and the guillotine and trim cuts that cut the
// rest of the waste off, in guillotine mode and in N-stage mode (where the
// plan's first-stage strips must survive the placement).

#include "engine2d/free_rectangle.h"
#include "layouteditor/manual_arrange.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Axis codes for LeftoverCut, choosing which minimal breakage applies.
constexpr int32_t kAxisX = 0;
constexpr int32_t kAxisY = 1;
} // namespace

// A trim counts only on a side where the waste touches the usable area's edge; an inner waste gets
// zeros. Example: with left_trim 5, a waste at x 0..400 counts 5 on the left, and 0 on the right
// unless it reaches sheet_length.
TCut2DXManualArrange::SideTrims TCut2DXManualArrange::countingTrims(const sheet_waste& w) const
{
    SideTrims t;
    t.top = w.y1 == 0 ? top_trim : 0;
    t.left = w.x1 == 0 ? left_trim : 0;
    t.bottom = w.y2 == sheet_width ? bottom_trim : 0;
    t.right = w.x2 == sheet_length ? right_trim : 0;
    return t;
}

// The distance kept clear at a trimmed edge: at least the trim, and at least breakage plus kerf so
// the trim strip can be cut off. With breakage 20 and cut_width 4, trim 5 gives 24, trim 30 gives
// 30, and no trim gives 0.
int64_t TCut2DXManualArrange::gapOf(int32_t trim, int32_t breakage) const
{
    if (trim <= 0) return 0;
    return std::max<int64_t>(trim, int64_t(breakage) + cut_width);
}

// Sizes are taken as absolute values, so a rectangle with reversed corners is measured by its
// extent.
bool TCut2DXManualArrange::fitsWaste(const sheet_waste& w, int32_t width, int32_t height) const
{
    return FitsInFreeRectangle(std::abs(width), std::abs(height), false, sheet_length, sheet_width,
                               top_trim, left_trim, bottom_trim, right_trim, regionOf(w),
                               minimal_break_length, minimal_break_width, cut_width);
}

// Inclusive on all four edges, so a point on a border shared by two wastes matches whichever comes
// first in the table.
bool TCut2DXManualArrange::containsPoint(const sheet_waste& w, int32_t x, int32_t y)
{
    return w.x1 <= x && x <= w.x2 && w.y1 <= y && y <= w.y2;
}

void TCut2DXManualArrange::initMaximalCutLength()
{
    // Replaces the "not given" 0 by the longer sheet side; a limit that was set is kept.
    if (maximal_cut_length == 0) maximal_cut_length = std::max(sheet_length, sheet_width);
}

// Direction 1 needs the waste's width and the piece's height within the limit, direction 2 the
// waste's height and the piece's width. Example with limit 600: direction 1 in a waste 700 wide is
// refused whatever the piece.
bool TCut2DXManualArrange::cutLengthAllows(const sheet_waste& w, int32_t direction, int32_t width,
                                           int32_t height) const
{
    if (direction == 1) return !(w.width > maximal_cut_length || height > maximal_cut_length);
    return !(w.height > maximal_cut_length || width > maximal_cut_length);
}

// A waste taller than it is wide gets 1; a square or wide one gets 2.
int32_t TCut2DXManualArrange::directionByShape(const sheet_waste& w)
{
    return w.width < w.height ? 1 : 2;
}

// Chooses the corner by the half of the waste the drop point falls in, with the centre computed in
// 64 bits. Example: for waste x 0..100 and a drop at x 50, the centre is 50, so left is false and
// the piece goes right.
TCut2DXManualArrange::NearSides TCut2DXManualArrange::nearSidesOf(const sheet_waste& w, int32_t x,
                                                                  int32_t y)
{
    // A drop on a centre line belongs to the right or bottom half.
    const int32_t cx = static_cast<int32_t>((int64_t(w.x1) + w.x2) / 2);
    const int32_t cy = static_cast<int32_t>((int64_t(w.y1) + w.y2) / 2);
    NearSides near;
    near.left = x < cx;
    near.top = y < cy;
    return near;
}

// Non-guillotine mode never finds a waste. Otherwise the first waste that contains the drop point
// and whose free space takes the piece wins.
int32_t TCut2DXManualArrange::findWaste(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    if (mode == 1) return -1;
    for (int32_t i = 0; i < layout->wasteCount; ++i) {
        const sheet_waste& w = layout->wastes[i];
        if (containsPoint(w, x1, y1) && fitsWaste(w, x2 - x1, y2 - y1)) return i;
    }
    return -1;
}

// Like findWaste, but only first-stage strips qualify.
int32_t TCut2DXManualArrange::findStripWaste(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    const int32_t w = std::abs(x2 - x1);
    const int32_t h = std::abs(y2 - y1);
    for (int32_t i = 0; i < layout->wasteCount; ++i) {
        const sheet_waste& ws = layout->wastes[i];
        if (!WasteIsStrip(ws) || !containsPoint(ws, x1, y1) || !fitsWaste(ws, w, h)) continue;
        // When first_direction is 0, a strip starting at x 0 takes any height. Elsewhere the
        // strip's height may exceed the piece's by at most size_tolerance: in a strip 300 high
        // with tolerance 2, a piece 299 high passes and one 290 high does not. The other direction
        // compares widths, with y 0 as the free start.
        if (same_size_in_strip == 1) {
            // Further along a strip the piece must match the strip's extent.
            const bool matches = first_direction == 0
                                     ? (ws.x1 == 0 || int64_t(ws.height) - h <= size_tolerance)
                                     : (ws.y1 == 0 || int64_t(ws.width) - w <= size_tolerance);
            if (!matches) continue;
        }
        return i;
    }
    return -1;
}

// With first_direction 0, a waste at the left edge is cut horizontally first and any other
// vertically first. Otherwise a waste at the top edge gets 2 and the rest get 1.
int32_t TCut2DXManualArrange::nstageDirection(const sheet_waste& w) const
{
    if (first_direction == 0) return w.x1 == 0 ? 1 : 2;
    return w.y1 == 0 ? 2 : 1;
}

void TCut2DXManualArrange::CanPlacePiece(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                         int32_t direction, int32_t& ok)
{
    // ok is left alone when there is no plan, but the cut-length limit is initialised even then.
    initMaximalCutLength();
    if (!layout) return;
    // Only a fully reversed rectangle is turned round; a mixed one then has a side below 1 and is
    // refused.
    if (x1 > x2 && y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // A rectangle with a reversed side has no size to place.
    if (x2 - x1 < 1 || y2 - y1 < 1) {
        ok = 0;
        return;
    }
    const int32_t i = mode == 2 ? findStripWaste(x1, y1, x2, y2) : findWaste(x1, y1, x2, y2);
    if (i < 0) {
        ok = 0;
        return;
    }
    const sheet_waste& w = layout->wastes[i];
    // N-stage mode ignores the caller's direction. In other modes, a code other than 1 or 2 is
    // chosen by the waste's shape.
    if (mode == 2)
        direction = nstageDirection(w);
    else if (direction != 1 && direction != 2)
        direction = directionByShape(w);
    ok = cutLengthAllows(w, direction, x2 - x1, y2 - y1) ? 1 : 0;
}

// Decides from the space left beyond the piece: leftover = waste extent - piece - gap on the
// piece's own side. If the far side is trimmed, only a leftover larger than both the far trim and
// breakage plus kerf earns a cut with a new waste. Otherwise, with breakage 20, cut_width 4 and a
// piece 300 long: a 500 waste leaves 200 and gives 2, a 303 waste leaves 3 and gives 1 with
// thickness 3, and a 310 waste leaves 10 and gives 0. thickness is written only for 1 and 2.
int32_t TCut2DXManualArrange::LeftoverCut(int32_t piece_extent, int32_t waste_extent,
                                          int32_t low_trim, int32_t high_trim,
                                          int32_t piece_at_high, int32_t& thickness,
                                          int32_t axis) const
{
    const int32_t breakage = axis == kAxisX ? minimal_break_length : minimal_break_width;
    const int32_t nearTrim = piece_at_high ? high_trim : low_trim;
    const int32_t farTrim = piece_at_high ? low_trim : high_trim;
    const int64_t leftover = int64_t(waste_extent) - piece_extent - gapOf(nearTrim, breakage);
    const int64_t breakAndKerf = int64_t(breakage) + cut_width;
    if (farTrim != 0) {
        if (leftover > std::max<int64_t>(farTrim, breakAndKerf)) {
            thickness = cut_width;
            return 2;
        }
        return 0;
    }
    if (leftover > breakAndKerf) {
        thickness = cut_width;
        return 2;
    }
    if (leftover > 0 && leftover <= cut_width) {
        thickness = static_cast<int32_t>(leftover);
        return 1;
    }
    return 0;
}

void TCut2DXManualArrange::placeInWaste(const sheet_waste& w, int32_t pieceIndex, int32_t width,
                                        int32_t height, int32_t direction, NearSides near,
                                        const SideTrims& trims, PlaceOutputs& out)
{
    const int64_t gapLeft = gapOf(trims.left, minimal_break_length);
    const int64_t gapRight = gapOf(trims.right, minimal_break_length);
    const int64_t gapTop = gapOf(trims.top, minimal_break_width);
    const int64_t gapBottom = gapOf(trims.bottom, minimal_break_width);

    // Snapping into the near corner, clear of the trimmed edges.
    const int32_t left = static_cast<int32_t>(near.left ? w.x1 + gapLeft : w.x2 - gapRight - width);
    const int32_t top = static_cast<int32_t>(near.top ? w.y1 + gapTop : w.y2 - gapBottom - height);
    const int32_t right = left + width;
    const int32_t bottom = top + height;
    {
        sheet_piece& p = layout->pieces[pieceIndex];
        p.x1 = left;
        p.y1 = top;
        p.x2 = right;
        p.y2 = bottom;
    }
    // The piece's row strip (y range) and column (x range) inside the waste.
    const int32_t rowY1 = near.top ? w.y1 : top;
    const int32_t rowY2 = near.top ? bottom : w.y2;
    const int32_t colX1 = near.left ? w.x1 : left;
    const int32_t colX2 = near.left ? right : w.x2;

    // The two guillotine cuts, in the order of the direction.
    bool firstMade = false;
    for (int32_t step = 0; step < 2; ++step) {
        // Direction 1 makes the horizontal cut first, across the whole waste, and then the
        // vertical one inside the row. Direction 2 starts with the vertical cut.
        const bool alongY = (direction == 1) == (step == 0);
        // When the piece sits on the high side, the leftover and its cut lie on its low side.
        const bool atHigh = alongY ? !near.top : !near.left;
        int32_t t = 0;
        const int32_t result =
            alongY ? LeftoverCut(height, w.height, trims.top, trims.bottom, atHigh, t, kAxisY)
                   : LeftoverCut(width, w.width, trims.left, trims.right, atHigh, t, kAxisX);
        int32_t& cutOut = step == 0 ? out.newCut1 : out.newCut2;
        int32_t& wasteOut = step == 0 ? out.newWaste1 : out.newWaste2;
        // With result 0 the matching outputs stay -1.
        if (result == 0) continue;
        const int32_t pieceLo = alongY ? top : left;
        const int32_t pieceHi = alongY ? bottom : right;
        // The cut touches the piece: before its low edge when the piece is on the high side, after
        // its high edge otherwise. A piece at y 200..500 with t = 4 gets a cut at 196.
        const int32_t at = atHigh ? pieceLo - t : pieceHi;
        // The span on the other axis.
        int32_t span1 = 0, span2 = 0;
        // The first cut spans the whole waste and a second vertical cut spans the row. A second
        // horizontal cut spans the column only when a first cut was made, and the full width
        // otherwise.
        if (step == 0) {
            span1 = alongY ? w.x1 : w.y1;
            span2 = alongY ? w.x2 : w.y2;
        } else if (!alongY) {
            span1 = rowY1;
            span2 = rowY2;
        } else if (firstMade) {
            span1 = colX1;
            span2 = colX2;
        } else {
            span1 = w.x1;
            span2 = w.x2;
        }
        sheet_cut c;
        if (alongY) {
            c.x1 = span1;
            c.x2 = span2;
            c.y1 = c.y2 = at;
        } else {
            c.y1 = span1;
            c.y2 = span2;
            c.x1 = c.x2 = at;
        }
        c.thickness = t;
        cutOut = appendCut(c);
        if (step == 0) firstMade = true;
        // The new waste fills the space from the cut's far face to the waste edge, over the same
        // span. For a piece at y 0..300 in a waste y 0..500 with t = 4, the cut is at 300 and the
        // waste is y 304..500.
        if (result == 2) {
            sheet_waste r;
            const int32_t lo = atHigh ? (alongY ? w.y1 : w.x1) : at + t;
            const int32_t hi = atHigh ? at : (alongY ? w.y2 : w.x2);
            if (alongY) {
                r.x1 = span1;
                r.x2 = span2;
                r.y1 = lo;
                r.y2 = hi;
            } else {
                r.y1 = span1;
                r.y2 = span2;
                r.x1 = lo;
                r.x2 = hi;
            }
            r.width = r.x2 - r.x1;
            r.height = r.y2 - r.y1;
            wasteOut = appendWaste(r);
        }
    }

    // Trim cuts: near x, near y, far x, far y. A far side only when the piece
    // and both gaps fill the waste exactly on that axis.
    const bool fillsX = int64_t(w.width) == width + gapLeft + gapRight;
    const bool fillsY = int64_t(w.height) == height + gapTop + gapBottom;
    // The checks run near x, near y, far x, far y, and a side gets a cut only when its trim is
    // above zero.
    for (int32_t check = 0; check < 4; ++check) {
        const bool onX = check % 2 == 0;
        const bool farSide = check >= 2;
        if (farSide && !(onX ? fillsX : fillsY)) continue;
        // The side in question: low (left, top) or high (right, bottom).
        const bool highSide = onX ? (near.left == farSide) : (near.top == farSide);
        const int32_t trim = onX ? (highSide ? trims.right : trims.left)
                                 : (highSide ? trims.bottom : trims.top);
        if (trim <= 0) continue;
        sheet_cut c;
        c.thickness = cut_width;
        sheet_waste strip = w;
        if (onX) {
            // On the high side the cut starts where the gap starts; on the low side it ends where
            // the gap ends, so the trim strip lies outside it. Example: with gapLeft 24, cut_width
            // 4 and the waste starting at x 0, the cut is at 20..24 and the strip at x 0..20.
            const int32_t x = static_cast<int32_t>(highSide ? w.x2 - gapRight : w.x1 + gapLeft - cut_width);
            c.x1 = c.x2 = x;
            c.y1 = rowY1;
            c.y2 = rowY2;
            strip.x1 = highSide ? x + cut_width : w.x1;
            strip.x2 = highSide ? w.x2 : x;
            strip.y1 = rowY1;
            strip.y2 = rowY2;
        } else {
            const int32_t y = static_cast<int32_t>(highSide ? w.y2 - gapBottom : w.y1 + gapTop - cut_width);
            c.y1 = c.y2 = y;
            // A near y trim cut spans only the piece's x range; a far one spans the column.
            c.x1 = farSide ? colX1 : left;
            c.x2 = farSide ? colX2 : right;
            strip.y1 = highSide ? y + cut_width : w.y1;
            strip.y2 = highSide ? w.y2 : y;
            strip.x1 = c.x1;
            strip.x2 = c.x2;
        }
        strip.width = strip.x2 - strip.x1;
        strip.height = strip.y2 - strip.y1;
        // An empty strip is dropped, but the cut is always appended. Trim cuts and strips are not
        // reported in out.
        if (strip.width > 0 && strip.height > 0) appendWaste(strip);
        appendCut(c);
    }
}

void TCut2DXManualArrange::PlacePartOnSheet(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                            uint8_t rotated, int32_t direction, int32_t item_data,
                                            int32_t& used_waste, int32_t& new_waste1,
                                            int32_t& new_waste2, int32_t& new_cut1,
                                            int32_t& new_cut2, int32_t& ok)
{
    if (!layout) return;
    // N-stage mode is handed over whole, and its bool result becomes 1 or 0.
    if (mode == 2) {
        bool placed = false;
        PlacePartOnSheetNStages(x1, y1, x2, y2, rotated, item_data, used_waste, new_waste1,
                                new_waste2, new_cut1, new_cut2, placed);
        ok = placed ? 1 : 0;
        return;
    }
    if (x1 > x2 && y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int32_t w = x2 - x1;
    const int32_t h = y2 - y1;
    // A rectangle with a side below 1 never searches.
    int32_t i = (w < 1 || h < 1) ? -1 : findWaste(x1, y1, x2, y2);
    if (i >= 0) {
        initMaximalCutLength();
        if (direction != 1 && direction != 2) direction = directionByShape(layout->wastes[i]);
        if (!cutLengthAllows(layout->wastes[i], direction, w, h)) i = -1;
    }
    // Every failure reports -1 for each index and 0 for ok.
    used_waste = new_waste1 = new_waste2 = new_cut1 = new_cut2 = -1;
    ok = 0;
    if (i >= 0) {
        ok = 1;
        used_waste = i;
        // A copy: the waste table is regrown while the placement appends.
        const sheet_waste found = layout->wastes[i];
        sheet_piece p;
        p.width = w;
        p.height = h;
        p.rotated = rotated;
        // partIndex is the slot the piece is about to take at the end of the table.
        p.partIndex = layout->pieceCount;
        p.userData = item_data;
        const int32_t pieceIndex = appendPiece(p);
        PlaceOutputs out;
        // The corner is chosen from the drop point (x1, y1) against the found waste's centre.
        placeInWaste(found, pieceIndex, w, h, direction, nearSidesOf(found, x1, y1),
                     countingTrims(found), out);
        // The used waste is removed only after the new wastes were appended above it, so each of
        // those moves down one index, hence the -1. Example: with five wastes and i = 2, a new
        // waste appended at 5 is reported as 4. Cut indexes need no change because no cut is
        // removed here.
        takeOutWaste(i);
        new_waste1 = out.newWaste1 >= 0 ? out.newWaste1 - 1 : -1;
        new_waste2 = out.newWaste2 >= 0 ? out.newWaste2 - 1 : -1;
        new_cut1 = out.newCut1;
        new_cut2 = out.newCut2;
        // Only the piece's area is added; finishEdit then removes loose cuts and notifies.
        layout->covered_area_by_parts_full += double(w) * double(h);
    }
    finishEdit();
}

// A waste is a first-stage strip when both of its sides across the first direction are the usable
// area's edge or a first-stage cut. With first_direction 0 these sides are horizontal: the top is
// y 0 or a horizontal cut whose far face is at w.y1, and the bottom is sheet_width or a cut
// starting at w.y2.
bool TCut2DXManualArrange::WasteIsStrip(const sheet_waste& w) const
{
    if (!layout) return false;
    const bool alongY = first_direction == 0;
    bool low = alongY ? w.y1 == 0 : w.x1 == 0;
    bool high = alongY ? w.y2 == sheet_width : w.x2 == sheet_length;
    // A first-stage cut runs from the usable edge, or from a trim's gap, to
    // the other one.
    const int64_t gapLo = alongY ? gapOf(left_trim, minimal_break_length)
                                 : gapOf(top_trim, minimal_break_width);
    const int64_t gapHi = alongY ? gapOf(right_trim, minimal_break_length)
                                 : gapOf(bottom_trim, minimal_break_width);
    const int32_t extent = alongY ? sheet_length : sheet_width;
    // The loop stops once both sides are found.
    for (int32_t j = 0; j < layout->cutCount && !(low && high); ++j) {
        const sheet_cut& k = layout->cuts[j];
        const bool horizontal = k.y1 == k.y2;
        if (horizontal != alongY) continue;
        const int32_t from = alongY ? k.x1 : k.y1;
        const int32_t to = alongY ? k.x2 : k.y2;
        // Example: with sheet_length 1000 and a left gap of 24, a cut from x 24 to 1000 counts as
        // spanning.
        const bool spans = (from == 0 || from == gapLo) && (to == extent || to == extent - gapHi);
        if (!spans) continue;
        const int32_t at = alongY ? k.y1 : k.x1;
        // A cut that closes the strip from below is not tried as its end.
        if (int64_t(at) + k.thickness == (alongY ? w.y1 : w.x1))
            low = true;
        else if (at == (alongY ? w.y2 : w.x2))
            high = true;
    }
    return low && high;
}

// Cuts a trim strip off one side of w and shrinks w in place, so that the cut's far face lies
// exactly gap inside that side. The top and left cases use g as an absolute coordinate, which
// holds because those trims count only when w starts at 0. Example: with a top gap of 24 and
// cut_width 4, the cut is at y 20..24, the strip is y 0..20 and w starts at 24.
void TCut2DXManualArrange::splitStrip(sheet_waste& w, int32_t side, int64_t gap)
{
    // side: 0 top, 1 right, 2 bottom, 3 left.
    const int32_t g = static_cast<int32_t>(gap);
    sheet_cut c;
    c.thickness = cut_width;
    sheet_waste strip = w;
    switch (side) {
    case 0:
        c.x1 = w.x1;
        c.x2 = w.x2;
        c.y1 = c.y2 = g - cut_width;
        strip.y2 = g - cut_width;
        w.y1 += g;
        break;
    case 3:
        c.y1 = w.y1;
        c.y2 = w.y2;
        c.x1 = c.x2 = g - cut_width;
        strip.x2 = g - cut_width;
        w.x1 += g;
        break;
    // Example: with the bottom at y 1000 and a gap of 24, the cut is at 976..980, the strip is
    // 980..1000 and w ends at 976.
    case 2:
        c.x1 = w.x1;
        c.x2 = w.x2;
        c.y1 = c.y2 = w.y2 - g;
        strip.y1 = w.y2 - g + cut_width;
        w.y2 -= g;
        break;
    default:
        c.y1 = w.y1;
        c.y2 = w.y2;
        c.x1 = c.x2 = w.x2 - g;
        strip.x1 = w.x2 - g + cut_width;
        w.x2 -= g;
        break;
    }
    strip.width = strip.x2 - strip.x1;
    strip.height = strip.y2 - strip.y1;
    w.width = w.x2 - w.x1;
    w.height = w.y2 - w.y1;
    appendCut(c);
    // The strip is kept only with positive area; the cut always goes in.
    if (strip.width > 0 && strip.height > 0) appendWaste(strip);
}

void TCut2DXManualArrange::PlacePartOnSheetNStages(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                                   uint8_t rotated, int32_t item_data,
                                                   int32_t& used_waste, int32_t& new_waste1,
                                                   int32_t& new_waste2, int32_t& new_cut1,
                                                   int32_t& new_cut2, bool& ok)
{
    if (!layout) return;
    if (x1 > x2 && y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int32_t w = x2 - x1;
    const int32_t h = y2 - y1;
    // Only strips are searched, and the strip fixes the cut direction.
    int32_t i = (w < 1 || h < 1) ? -1 : findStripWaste(x1, y1, x2, y2);
    int32_t direction = 0;
    if (i >= 0) {
        direction = nstageDirection(layout->wastes[i]);
        initMaximalCutLength();
        if (!cutLengthAllows(layout->wastes[i], direction, w, h)) i = -1;
    }
    used_waste = new_waste1 = new_waste2 = new_cut1 = new_cut2 = -1;
    ok = false;
    if (i >= 0) {
        ok = true;
        used_waste = i;
        // A working copy that splitStrip shrinks; the table entry stays until it is taken out.
        sheet_waste rest = layout->wastes[i];
        sheet_piece p;
        p.width = w;
        p.height = h;
        p.rotated = rotated;
        p.partIndex = layout->pieceCount;
        p.userData = item_data;
        const int32_t pieceIndex = appendPiece(p);
        // The corner is chosen against the strip before any trim is split off.
        const NearSides near = nearSidesOf(rest, x1, y1);
        SideTrims trims = countingTrims(rest);

        // The trimmed strips across the first direction go first, over the
        // whole waste, so that they stay first-stage strips.
        const bool alongY = first_direction == 0;
        const bool nearIsHigh = alongY ? !near.top : !near.left;
        // These are references into trims, so zeroing them keeps placeInWaste from cutting those
        // trims a second time.
        int32_t& nearTrim = alongY ? (nearIsHigh ? trims.bottom : trims.top)
                                   : (nearIsHigh ? trims.right : trims.left);
        int32_t& farTrim = alongY ? (nearIsHigh ? trims.top : trims.bottom)
                                  : (nearIsHigh ? trims.left : trims.right);
        const int32_t breakage = alongY ? minimal_break_width : minimal_break_length;
        const int32_t nearSide = alongY ? (nearIsHigh ? 2 : 0) : (nearIsHigh ? 1 : 3);
        const int32_t farSide = alongY ? (nearIsHigh ? 0 : 2) : (nearIsHigh ? 3 : 1);
        // The near trim is always split off over the whole strip.
        if (nearTrim > 0) splitStrip(rest, nearSide, gapOf(nearTrim, breakage));
        nearTrim = 0;
        // The far trim is split off only when the piece then fills the rest exactly. With a rest
        // 300 high and a far gap of 24, a piece 276 high triggers it; otherwise placeInWaste
        // handles that side.
        if (farTrim > 0) {
            const int64_t farGap = gapOf(farTrim, breakage);
            const int64_t extent = alongY ? rest.height : rest.width;
            if ((alongY ? h : w) == extent - farGap) {
                splitStrip(rest, farSide, farGap);
                farTrim = 0;
            }
        }

        PlaceOutputs out;
        placeInWaste(rest, pieceIndex, w, h, direction, near, trims, out);
        // As in guillotine mode, the strips and wastes appended above i shift down one when it is
        // removed. Only placeInWaste's two wastes are reported.
        takeOutWaste(i);
        new_waste1 = out.newWaste1 >= 0 ? out.newWaste1 - 1 : -1;
        new_waste2 = out.newWaste2 >= 0 ? out.newWaste2 - 1 : -1;
        new_cut1 = out.newCut1;
        new_cut2 = out.newCut2;
        layout->covered_area_by_parts_full += double(w) * double(h);
    }
    finishEdit();
}
