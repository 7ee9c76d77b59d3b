// Taking pieces and cuts out of a hand-edited plan: which cut borders what,
// which cut ends on which, the order in which a group of cuts can go, and the
// merging of the wastes on both sides of a cut that went.

#include "layouteditor/manual_arrange.h"
#include "model/geometry_helpers.h"

namespace {
// Tells on which side of cut c the rectangle r lies flush, or -1 if none. For a horizontal cut, 0
// means r starts at the cut's far edge (y1 + thickness) and 2 means r ends at y1. For a vertical
// cut, 3 means r starts at x1 + thickness and 1 means r ends at x1. The spans along the cut must
// also overlap.
template <class R>
int32_t bordersRectangle(const sheet_cut& c, const R& r)
{
    if (c.y1 == c.y2) {
        if (!SegmentsOverlap(c.x1, c.x2, r.x1, r.x2)) return -1;
        // The sum is taken in 64 bits so a coordinate near the int32 limit plus the thickness
        // cannot overflow.
        if (int64_t(c.y1) + c.thickness == r.y1) return 0;
        if (c.y1 == r.y2) return 2;
        return -1;
    }
    if (!SegmentsOverlap(c.y1, c.y2, r.y1, r.y2)) return -1;
    if (int64_t(c.x1) + c.thickness == r.x1) return 3;
    if (c.x1 == r.x2) return 1;
    return -1;
}

bool strictlyInside(int64_t v, int32_t lo, int32_t hi)
{
    return lo < v && v < hi;
}
} // namespace

int32_t TCut2DXManualArrange::CutBordersPiece(const sheet_cut& c, const sheet_piece& p)
{
    return bordersRectangle(c, p);
}

int32_t TCut2DXManualArrange::CutBordersWaste(const sheet_cut& c, const sheet_waste& w)
{
    return bordersRectangle(c, w);
}

// Checks, along the cut's direction, that both ends of the waste fall in the cut's span as
// IsInRange judges it, so a merge across the cut stays within the cut's length.
bool TCut2DXManualArrange::WasteWithinCut(const sheet_cut& c, const sheet_waste& w)
{
    if (c.y1 == c.y2) return IsInRange(w.x1, c.x1, c.x2) && IsInRange(w.x2, c.x1, c.x2);
    return IsInRange(w.y1, c.y1, c.y2) && IsInRange(w.y2, c.y1, c.y2);
}

bool TCut2DXManualArrange::cutBordersAnyPiece(const sheet_cut& c) const
{
    for (int32_t j = 0; j < layout->pieceCount; ++j)
        if (CutBordersPiece(c, layout->pieces[j]) >= 0) return true;
    return false;
}

// Without a layout every cut counts as loose.
bool TCut2DXManualArrange::CutIsLoose(const sheet_cut& c) const
{
    return !layout || !cutBordersAnyPiece(c);
}

// True when a is perpendicular to b and ends against it: a starts cut_width after b's x1 (or y1),
// or ends at it, and a's line, moved by its thickness either way, falls strictly inside b's span.
// Parallel cuts never end on each other, so a cut never ends on itself.
bool TCut2DXManualArrange::CutEndsOnCut(const sheet_cut& a, const sheet_cut& b) const
{
    const bool aHorizontal = a.y1 == a.y2;
    const bool bHorizontal = b.y1 == b.y2;
    if (aHorizontal == bHorizontal) return false;
    // The band of b is measured with the kerf, a's position with its own
    // thickness.
    if (aHorizontal) {
        const bool touches = int64_t(b.x1) + cut_width == a.x1 || b.x1 == a.x2;
        return touches && (strictlyInside(int64_t(a.y1) + a.thickness, b.y1, b.y2) ||
                           strictlyInside(int64_t(a.y1) - a.thickness, b.y1, b.y2));
    }
    const bool touches = int64_t(b.y1) + cut_width == a.y1 || b.y1 == a.y2;
    return touches && (strictlyInside(int64_t(a.x1) + a.thickness, b.x1, b.x2) ||
                       strictlyInside(int64_t(a.x1) - a.thickness, b.x1, b.x2));
}

bool TCut2DXManualArrange::CutIsDeletable(const sheet_cut& c) const
{
    if (!layout || cutBordersAnyPiece(c)) return false;
    for (int32_t j = 0; j < layout->cutCount; ++j) {
        // A cut flagged in cut_flags is treated as already gone. With cut_flags empty, as after
        // CanDeleteCut clears it, every cut can hold c back.
        const bool gone = j < static_cast<int32_t>(cut_flags.size()) && cut_flags[j] != 0;
        if (!gone && CutEndsOnCut(layout->cuts[j], c)) return false;
    }
    return true;
}

void TCut2DXManualArrange::MergeWastesAcrossCut(const sheet_cut& c)
{
    if (!layout) return;
    int32_t first = -1, second = -1, side = -1;
    // The search stops at the second match, so at most two wastes take part.
    for (int32_t j = 0; j < layout->wasteCount && second < 0; ++j) {
        const sheet_waste& w = layout->wastes[j];
        const int32_t s = CutBordersWaste(c, w);
        if (s < 0 || !WasteWithinCut(c, w)) continue;
        if (first < 0) {
            first = j;
            side = s;
        } else {
            second = j;
        }
    }
    if (first < 0) return;
    sheet_waste& f = layout->wastes[first];
    if (second < 0) {
        // Only one side has a waste: it takes the cut's band in.
        switch (side) {
        // Example: a horizontal cut at y 100 with thickness 4 and a waste from y 104 gives side 0,
        // and the waste then starts at 100.
        case 0: f.y1 -= c.thickness; break;
        case 1: f.x2 += c.thickness; break;
        case 2: f.y2 += c.thickness; break;
        default: f.x1 -= c.thickness; break;
        }
        f.width = f.x2 - f.x1;
        f.height = f.y2 - f.y1;
        return;
    }
    const sheet_waste s = layout->wastes[second];
    // Example: cut at y 100, thickness 4, wastes 50..100 and 104..200; whichever came first grows
    // to cover 50..200, band included.
    if (c.y1 == c.y2) {
        if (s.y1 < f.y1)
            f.y1 = s.y1;
        else
            f.y2 = s.y2;
        f.height = f.y2 - f.y1;
    } else {
        if (s.x1 < f.x1)
            f.x1 = s.x1;
        else
            f.x2 = s.x2;
        f.width = f.x2 - f.x1;
    }
    // Only the height (or width) of the first waste changes, so the merged waste keeps the first
    // waste's span along the cut.
    takeOutWaste(second);
}

void TCut2DXManualArrange::deletionPass(const std::vector<int32_t>& candidates)
{
    const size_t n = candidates.size();
    if (n == 0) return;
    // Copies: merging and flagging must see the cuts as they were.
    std::vector<sheet_cut> copies;
    copies.reserve(n);
    for (int32_t index : candidates) copies.push_back(layout->cuts[index]);
    // endsOn[i * n + k]: candidate i ends on candidate k, so i goes first.
    std::vector<uint8_t> endsOn(n * n, 0);
    for (size_t i = 0; i < n; ++i)
        for (size_t k = 0; k < n; ++k)
            if (i != k && CutEndsOnCut(copies[i], copies[k])) endsOn[i * n + k] = 1;

    std::vector<size_t> order;
    std::vector<uint8_t> taken(n, 0);
    // Each round takes the lowest-indexed candidate that no remaining candidate ends on, then
    // rescans from the start. A candidate still blocked when a round makes no progress never
    // enters the order and is kept.
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t k = 0; k < n; ++k) {
            if (taken[k]) continue;
            bool blocked = false;
            for (size_t i = 0; i < n && !blocked; ++i) blocked = endsOn[i * n + k] != 0;
            if (blocked) continue;
            taken[k] = 1;
            order.push_back(k);
            // A taken cut no longer holds anything back.
            for (size_t j = 0; j < n; ++j) endsOn[k * n + j] = 0;
            progress = true;
            break;
        }
    }

    cut_flags.assign(static_cast<size_t>(layout->cutCount), 0);
    int32_t flagged = 0;
    for (size_t k : order) {
        const int32_t index = candidates[k];
        // Skips a duplicate index and a cut still held by a piece or an unflagged cut. Example: A
        // ends on B, so the order is A, B; A is flagged first, B is then no longer held by A and
        // goes too.
        if (cut_flags[static_cast<size_t>(index)] || !CutIsDeletable(copies[k])) continue;
        cut_flags[static_cast<size_t>(index)] = 1;
        ++flagged;
        MergeWastesAcrossCut(copies[k]);
    }
    if (flagged > 0) {
        const int32_t count = layout->cutCount;
        // When every cut is flagged, the new array is null with count 0.
        sheet_cut* fresh = count - flagged > 0 ? new sheet_cut[static_cast<size_t>(count - flagged)] : nullptr;
        int32_t to = 0;
        for (int32_t j = 0; j < count; ++j)
            if (!cut_flags[static_cast<size_t>(j)]) fresh[to++] = layout->cuts[j];
        layout->replaceCuts(fresh, count - flagged);
        layout->cutCount = count - flagged;
    }
    // Emptying cut_flags makes later CutIsDeletable calls see every cut again.
    cut_flags.clear();
    cut_flags.shrink_to_fit();
}

void TCut2DXManualArrange::RemovePiece(int32_t i)
{
    if (!layout) return;
    if (i >= 0 && i < layout->pieceCount) {
        const sheet_piece p = layout->pieces[i];
        layout->covered_area_by_parts_full -= double(p.width) * double(p.height);
        std::vector<int32_t> candidates;
        for (int32_t j = 0; j < layout->cutCount; ++j) {
            const sheet_cut& c = layout->cuts[j];
            // Before takeOutPiece a cut beside the piece still borders it, so such cuts are listed
            // on that test. Cuts already bordering no piece join too.
            if (CutBordersPiece(c, p) >= 0 || !cutBordersAnyPiece(c)) candidates.push_back(j);
        }
        sheet_waste freed;
        freed.x1 = p.x1;
        freed.y1 = p.y1;
        freed.x2 = p.x2;
        freed.y2 = p.y2;
        freed.width = p.width;
        freed.height = p.height;
        // The piece's rectangle becomes waste first, so MergeWastesAcrossCut can join it with the
        // waste across each cut that goes.
        appendWaste(freed);
        takeOutPiece(i);
        deletionPass(candidates);
    }
    // Runs even when i is out of range.
    finishEdit();
}

void TCut2DXManualArrange::RemoveLooseCuts()
{
    if (!layout) return;
    std::vector<int32_t> candidates;
    for (int32_t j = 0; j < layout->cutCount; ++j)
        if (!cutBordersAnyPiece(layout->cuts[j])) candidates.push_back(j);
    deletionPass(candidates);
}

void TCut2DXManualArrange::CanDeleteCut(int32_t i, bool& ok)
{
    if (!layout) return;
    cut_flags.clear();
    // ok is left as it was when there is no layout.
    ok = i >= 0 && i < layout->cutCount && CutIsDeletable(layout->cuts[i]);
}

void TCut2DXManualArrange::DeleteCut(int32_t i)
{
    if (!layout) return;
    cut_flags.clear();
    if (i >= 0 && i < layout->cutCount && CutIsDeletable(layout->cuts[i])) {
        // The cut is copied before takeOutCut so the merge works from its values once it has left
        // the array.
        const sheet_cut copy = layout->cuts[i];
        takeOutCut(i);
        MergeWastesAcrossCut(copy);
    }
    finishEdit();
}
