/*
 * Works out, for one sheet of a plan, which wastes go back to the stock as offcuts and how the
 * rest of the sheet is thrown away. OffcutOfWaste clips a waste to the sheet's trimmed area,
 * keeping the sheet's trim on each edge that reaches the sheet's own edge. ReturnedOffcut then
 * drops offcuts whose usable sides fall short of the smallest useful size. ReturnedArea,
 * DisposedArea and KindOfWaste all go through ReturnedOffcut. WasteFiguresOf gathers the returned
 * offcuts, the thrown-away parts by kind, the trim strips nothing reaches and the kerfs left over
 * in one walk over the wastes.
 */
#include "model/sheet_offcuts.h"

#include "model/sheet_plan_items.h"
#include "model/solution2d.h"

namespace {

// At least the limit (not below it by more than the tolerance) and above 0.
bool reaches(const fractional_double& size, const fractional_double& limit)
{
    // With a limit of 0 the second test still rejects an offcut that has no extent.
    return size >= limit && size > 0.0;
}

const fractional_double& larger(const fractional_double& a, const fractional_double& b)
{
    return a > b ? a : b;
}

const fractional_double& smaller(const fractional_double& a, const fractional_double& b)
{
    return a < b ? a : b;
}

bool overlaps(const fractional_double& left, const fractional_double& top, const fractional_double& right,
              const fractional_double& bottom, const TFractionalWaste& strip)
{
    // The tests are strict, so rectangles that only touch do not overlap: a piece starting at x
    // equal to the left trim's thickness does not reach the left strip.
    return left < strip.bottom_x && strip.top_x < right && top < strip.bottom_y && strip.top_y < bottom;
}

TFractionalWaste rectangle(const fractional_double& left, const fractional_double& top,
                           const fractional_double& right, const fractional_double& bottom)
{
    // The waste's length and width are derived from the corners; its label stays empty.
    TFractionalWaste w;
    w.top_x = left;
    w.top_y = top;
    w.bottom_x = right;
    w.bottom_y = bottom;
    w.length = right - left;
    w.width = bottom - top;
    return w;
}

} // namespace

std::optional<SheetOffcut> OffcutOfWaste(const Solution2D& sheet, const TFractionalWaste& w)
{
    SheetOffcut o;
    if (!(sheet.length > 0.0) || !(sheet.width > 0.0)) {
        // A plan without its sheet's size cannot tell its edges: the waste
        // goes back as it is.
        o.left = w.top_x;
        o.top = w.top_y;
        o.right = w.top_x + w.length;
        o.bottom = w.top_y + w.width;
        o.usableLength = w.length;
        o.usableWidth = w.width;
        return o;
    }
    // The waste is clipped to the inner rectangle the trims leave; each usable bound is the
    // tighter of the waste's side and the trim line.
    const trim_as_number_2d& t = sheet.trim;
    const fractional_double innerRight = sheet.length - t.right_thick;
    const fractional_double innerBottom = sheet.width - t.bottom_thick;
    const fractional_double usableLeft = larger(w.top_x, t.left_thick);
    const fractional_double usableTop = larger(w.top_y, t.top_thick);
    const fractional_double usableRight = smaller(w.bottom_x, innerRight);
    const fractional_double usableBottom = smaller(w.bottom_y, innerBottom);
    o.usableLength = usableRight - usableLeft;
    o.usableWidth = usableBottom - usableTop;
    // A waste lying wholly in a trim strip clips to a non-positive extent and gives no offcut.
    if (!(o.usableLength > 0.0) || !(o.usableWidth > 0.0)) return std::nullopt;
    // An edge of the offcut that is the sheet's own edge carries the sheet's
    // trim there; any other edge is a clean cut.
    const bool atLeft = w.top_x <= 0.0, atTop = w.top_y <= 0.0;
    const bool atRight = w.bottom_x >= sheet.length, atBottom = w.bottom_y >= sheet.width;
    // Example: a sheet 2800 by 2070 with trims of 10, and a waste from (2000, 0) to (2800, 500),
    // give usable sizes 790 by 490. The offcut spans 2000..2800 by 0..500, with top and right
    // trims of 10 and none on the left or bottom.
    o.left = atLeft ? w.top_x : usableLeft;
    o.top = atTop ? w.top_y : usableTop;
    o.right = atRight ? w.bottom_x : usableRight;
    o.bottom = atBottom ? w.bottom_y : usableBottom;
    o.trim.left_thick = atLeft ? usableLeft - o.left : fractional_double();
    o.trim.top_thick = atTop ? usableTop - o.top : fractional_double();
    o.trim.right_thick = atRight ? o.right - usableRight : fractional_double();
    o.trim.bottom_thick = atBottom ? o.bottom - usableBottom : fractional_double();
    return o;
}

std::optional<SheetOffcut> ReturnedOffcut(const Solution2D& sheet, const TFractionalWaste& waste,
                                          const fractional_double& minimalUsefulSize)
{
    // The limit is tested against the usable sizes, not the outer ones: with a limit of 100, a
    // usable width of 95 fails even if the kept trim makes the offcut 105 wide.
    std::optional<SheetOffcut> o = OffcutOfWaste(sheet, waste);
    if (!o || !reaches(o->usableLength, minimalUsefulSize) || !reaches(o->usableWidth, minimalUsefulSize))
        return std::nullopt;
    return o;
}

std::vector<TFractionalWaste> UntouchedTrimStrips(const Solution2D& sheet)
{
    std::vector<TFractionalWaste> strips;
    // Without the sheet's size no strip can be placed, so none is given.
    if (!(sheet.length > 0.0) || !(sheet.width > 0.0)) return strips;
    const trim_as_number_2d& t = sheet.trim;
    const fractional_double zero;
    const fractional_double& L = sheet.length;
    const fractional_double& W = sheet.width;
    // The top strip runs the sheet's whole length; the others lie below it
    // and the bottom one between the left and right strips, so no two share
    // an area.
    const fractional_double innerRight = L - t.right_thick;
    const fractional_double innerBottom = W - t.bottom_thick;
    const TFractionalWaste candidates[] = {
        rectangle(zero, zero, L, t.top_thick),
        rectangle(zero, t.top_thick, t.left_thick, W),
        rectangle(innerRight, t.top_thick, L, W),
        rectangle(t.left_thick, innerBottom, innerRight, W),
    };
    for (const TFractionalWaste& strip : candidates) {
        // A side with no trim gives an empty strip, which is skipped.
        if (!(strip.length > 0.0) || !(strip.width > 0.0)) continue;
        bool reached = false;
        // A null array counts as empty; the scan stops at the first piece or waste that reaches
        // the strip.
        for (int32_t i = 0; !reached && sheet.pieces && i < sheet.num_pieces; ++i) {
            const TFractionalPiece2D& p = sheet.pieces[i];
            reached = overlaps(p.top_x, p.top_y, p.bottom_x, p.bottom_y, strip);
        }
        for (int32_t i = 0; !reached && sheet.wastes && i < sheet.num_wastes; ++i) {
            const TFractionalWaste& w = sheet.wastes[i];
            reached = overlaps(w.top_x, w.top_y, w.bottom_x, w.bottom_y, strip);
        }
        if (!reached) strips.push_back(strip);
    }
    return strips;
}

fractional_double ReturnedArea(const Solution2D& sheet, const fractional_double& minimalUsefulSize)
{
    fractional_double area;
    // Each offcut counts with its outer size, kept trim included, as it goes back to the stock.
    for (int32_t i = 0; sheet.wastes && i < sheet.num_wastes; ++i)
        if (const std::optional<SheetOffcut> o = ReturnedOffcut(sheet, sheet.wastes[i], minimalUsefulSize))
            area += o->length() * o->width();
    return area;
}

namespace {

// The sheet less what the pieces cover and what is returned, never below 0.
fractional_double disposedBeside(const Solution2D& sheet, const fractional_double& returned)
{
    // area_covered is taken as the plan stores it, not worked out from the pieces.
    const fractional_double disposed = sheet.length * sheet.width - sheet.area_covered - returned;
    return disposed < 0.0 ? fractional_double() : disposed;
}

} // namespace

fractional_double DisposedArea(const Solution2D& sheet, const fractional_double& minimalUsefulSize)
{
    return disposedBeside(sheet, ReturnedArea(sheet, minimalUsefulSize));
}

namespace {

// Wholly inside the trim strips: no part of it lies within the trimmed
// sheet.
bool inTrimStrip(const Solution2D& sheet, const TFractionalWaste& w)
{
    // Without the sheet's size no waste counts as lying in a trim strip.
    if (!(sheet.length > 0.0) || !(sheet.width > 0.0)) return false;
    const trim_as_number_2d& t = sheet.trim;
    // A side is tested only when its trim is positive, so a waste at a sheet edge with no trim
    // there is not taken for trim. Example: with a left trim of 10, a waste ending at x = 10 lies
    // in the left strip.
    return (t.left_thick > 0.0 && w.bottom_x <= t.left_thick) || (t.top_thick > 0.0 && w.bottom_y <= t.top_thick) ||
           (t.right_thick > 0.0 && w.top_x >= sheet.length - t.right_thick) ||
           (t.bottom_thick > 0.0 && w.top_y >= sheet.width - t.bottom_thick);
}

void addPart(std::vector<DisposedPart>& parts, const TFractionalWaste& r, WasteKind kind)
{
    // Empty rectangles are dropped: an offcut that reaches the sheet's edge keeps its trim, so no
    // cut-off edge is left there.
    if (r.length > 0.0 && r.width > 0.0) parts.push_back({r, kind});
}

} // namespace

WasteKind KindOfWaste(const Solution2D& sheet, const TFractionalWaste& waste,
                      const fractional_double& minimalUsefulSize)
{
    // Being returned is tested first, so a waste that reaches into a strip but still gives an
    // offcut counts as reused.
    if (ReturnedOffcut(sheet, waste, minimalUsefulSize)) return WasteKind::reused;
    return inTrimStrip(sheet, waste) ? WasteKind::trim : WasteKind::disposed;
}

SheetWasteFigures WasteFiguresOf(const Solution2D& sheet, const fractional_double& minimalUsefulSize)
{
    SheetWasteFigures f;
    DisposedParts& d = f.disposed;
    for (int32_t i = 0; sheet.wastes && i < sheet.num_wastes; ++i) {
        const TFractionalWaste& w = sheet.wastes[i];
        const std::optional<SheetOffcut> o = ReturnedOffcut(sheet, w, minimalUsefulSize);
        // Summed as ReturnedArea sums it, over every waste.
        if (o) f.returnedArea += o->length() * o->width();
        // The waste's stored length and width decide whether it is listed; the returned area was
        // added just above, so it stays equal to ReturnedArea.
        if (!(w.width > 0.0) || !(w.length > 0.0)) continue;
        if (!o) {
            addPart(d.parts, w, inTrimStrip(sheet, w) ? WasteKind::trim : WasteKind::disposed);
            continue;
        }
        f.returned.push_back(*o);
        // An offcut cut back to a trim's inner line leaves the waste's edge
        // in the strip behind: the strips to its left and right, whole
        // height, and those above and below it between them.
        if (!(sheet.length > 0.0) || !(sheet.width > 0.0)) continue; // returned whole
        const fractional_double& right = w.bottom_x;
        const fractional_double& bottom = w.bottom_y;
        addPart(d.parts, rectangle(w.top_x, w.top_y, o->left, bottom), WasteKind::trim);
        // Example: trims of 10 on a sheet 2800 long and a waste ending at x = 2795 give an offcut
        // right edge of 2790, so a strip 5 wide is listed as trim. A waste reaching 2800 keeps its
        // edge and lists nothing here.
        addPart(d.parts, rectangle(o->right, w.top_y, right, bottom), WasteKind::trim);
        addPart(d.parts, rectangle(o->left, w.top_y, o->right, o->top), WasteKind::trim);
        addPart(d.parts, rectangle(o->left, o->bottom, o->right, bottom), WasteKind::trim);
    }
    // The strips no piece or waste reaches are listed after every waste.
    for (const TFractionalWaste& strip : UntouchedTrimStrips(sheet)) addPart(d.parts, strip, WasteKind::trim);
    // The disposed area is worked out as DisposedArea works it out.
    f.disposedArea = disposedBeside(sheet, f.returnedArea);
    fractional_double listed;
    for (const DisposedPart& p : d.parts) listed += p.rectangle.length * p.rectangle.width;
    // Kerfs are whatever the listed parts leave of the disposed area; they drop to 0 when the
    // parts claim more.
    d.kerfs = f.disposedArea - listed;
    if (d.kerfs < 0.0) d.kerfs = fractional_double();
    return f;
}

DisposedParts DisposedPartsOf(const Solution2D& sheet, const fractional_double& minimalUsefulSize)
{
    // All the figures are worked out and only the disposed parts are kept.
    return WasteFiguresOf(sheet, minimalUsefulSize).disposed;
}
