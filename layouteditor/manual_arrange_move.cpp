// Compound edits of a hand-edited plan: moving a piece (with the plan put back
// when the new place is refused) and breaking a guillotine cut at a junction,
// built from splitting a waste by a new cut and swapping which cut runs
// through a crossing.

#include "layouteditor/manual_arrange.h"

#include <cstdlib>

namespace {
// Everything MovePiece needs to put the plan back: copies of the three tables and the covered
// area.
struct Snapshot {
    std::vector<sheet_piece> pieces;
    std::vector<sheet_cut> cuts;
    std::vector<sheet_waste> wastes;
    double covered = 0.0;
};

// A null table copies as empty, whatever the count.
template <class T>
std::vector<T> copyTable(const T* table, int32_t count)
{
    return table ? std::vector<T>(table, table + count) : std::vector<T>{};
}

// An empty list gives null, the same null-for-empty convention as the set-up code, so a restored
// count of 0 matches a null table.
template <class T>
T* tableFrom(const std::vector<T>& entries)
{
    if (entries.empty()) return nullptr;
    T* table = new T[entries.size()];
    for (size_t i = 0; i < entries.size(); ++i) table[i] = entries[i];
    return table;
}

// Cuts are compared on all five fields. findCut uses this to find a cut again after the table has
// been renumbered, taking the first of any duplicates.
bool sameCut(const sheet_cut& a, const sheet_cut& b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.thickness == b.thickness;
}
} // namespace

// Removes the piece, then tests and places it again at the new rectangle. If either step refuses,
// it restores the snapshot, and ok ends as 1 or 0.
void TCut2DXManualArrange::MovePiece(int32_t i, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                     uint8_t rotated, int32_t direction, int32_t& ok)
{
    if (!layout) return;
    const bool notifyBefore = notify;
    // Notification is held back so the inner steps do not report; the move reports at most once,
    // at the end.
    notify = false;
    ok = 0;
    if (i >= 0 && i < layout->pieceCount) {
        Snapshot snap;
        snap.pieces = copyTable(layout->pieces, layout->pieceCount);
        snap.cuts = copyTable(layout->cuts, layout->cutCount);
        snap.wastes = copyTable(layout->wastes, layout->wasteCount);
        snap.covered = layout->covered_area_by_parts_full;
        // userData travels with the piece. The placed piece is appended, so on success it sits at
        // the end of the table rather than at i.
        const int32_t demandRow = layout->pieces[i].userData;
        // The old piece is gone before the test, so the new rectangle may overlap where it stood.
        RemovePiece(i);
        CanPlacePiece(x1, y1, x2, y2, direction, ok);
        if (ok == 1) {
            int32_t used = -1, w1 = -1, w2 = -1, c1 = -1, c2 = -1;
            PlacePartOnSheet(x1, y1, x2, y2, rotated, direction, demandRow, used, w1, w2, c1, c2, ok);
        }
        // A piece is never lost: a place refused by the test or by the
        // placement itself puts the whole plan back.
        if (ok != 1) {
            ok = 0;
            delete[] layout->pieces;
            layout->pieces = tableFrom(snap.pieces);
            // Capacity is reset to the count, matching appendPiece's exact-size tables.
            layout->pieceCapacity = layout->pieceCount = static_cast<int32_t>(snap.pieces.size());
            layout->replaceCuts(tableFrom(snap.cuts), static_cast<int32_t>(snap.cuts.size()));
            layout->cutCount = static_cast<int32_t>(snap.cuts.size());
            layout->replaceWastes(tableFrom(snap.wastes), static_cast<int32_t>(snap.wastes.size()));
            layout->wasteCount = static_cast<int32_t>(snap.wastes.size());
            layout->covered_area_by_parts_full = snap.covered;
        }
    }
    // Restored before the loose-cut pass. An index outside the table still runs the pass, but
    // never notifies because ok stays 0.
    notify = notifyBefore;
    RemoveLooseCuts();
    if (ok == 1 && notify && on_change) on_change(on_change_data);
}

// Returns the first waste containing (x, y), edges included, when a cut of that thickness fits
// there, or -1 otherwise. The thickness must lie in 0..cut_width. Direction 1 is a horizontal cut
// at y and direction 2 a vertical cut at x. Example for direction 1 with waste y 0..100,
// minimal_break_width 10 and thickness 4: y = 50 passes (100 >= 54, strips of 50 and 50), while y
// = 95 fails because 100 - 95 = 5 < 10.
int32_t TCut2DXManualArrange::splitTarget(int32_t x, int32_t y, int32_t direction,
                                          int32_t thickness) const
{
    if (!layout || thickness > cut_width || thickness < 0) return -1;
    for (int32_t j = 0; j < layout->wasteCount; ++j) {
        const sheet_waste& w = layout->wastes[j];
        if (!(w.x1 <= x && x <= w.x2 && w.y1 <= y && y <= w.y2)) continue;
        // The first waste under the point decides; the strips left on both
        // sides are measured from the cut's position.
        if (direction == 1) {
            // The 64-bit sum keeps y + thickness from overflowing.
            if (int64_t(w.y2) < int64_t(y) + thickness || y - w.y1 < minimal_break_width ||
                w.y2 - y < minimal_break_width)
                return -1;
        } else if (direction == 2) {
            if (int64_t(w.x2) < int64_t(x) + thickness || x - w.x1 < minimal_break_length ||
                w.x2 - x < minimal_break_length)
                return -1;
        } else {
            // Any other direction refuses, even over a waste.
            return -1;
        }
        return j;
    }
    return -1;
}

void TCut2DXManualArrange::CanSplitWaste(int32_t x, int32_t y, int32_t direction, int32_t thickness,
                                         bool& ok)
{
    ok = splitTarget(x, y, direction, thickness) >= 0;
}

// On success the waste is replaced by two wastes and a cut across its full span. new_cut reports
// the cut's index; the two wastes are not reported.
void TCut2DXManualArrange::SplitWaste(int32_t x, int32_t y, int32_t direction, int32_t thickness,
                                      bool& ok, int32_t& new_cut)
{
    new_cut = -1;
    ok = false;
    if (!layout) return;
    const int32_t j = splitTarget(x, y, direction, thickness);
    if (j >= 0) {
        ok = true;
        // Copied because the appends below regrow the table.
        const sheet_waste w = layout->wastes[j];
        sheet_cut c;
        c.thickness = thickness;
        sheet_waste first = w;
        sheet_waste second = w;
        if (direction == 1) {
            c.x1 = w.x1;
            c.x2 = w.x2;
            // Example with waste y 0..100, y = 40 and thickness 4: the cut is at 40, the first
            // waste is y 0..40 (height 40) and the second y 44..100 (height 56).
            c.y1 = c.y2 = y;
            first.y2 = y;
            first.height = y - w.y1;
            second.y1 = y + thickness;
            second.height = w.y2 - y - thickness;
        } else {
            c.y1 = w.y1;
            c.y2 = w.y2;
            c.x1 = c.x2 = x;
            first.x2 = x;
            first.width = x - w.x1;
            second.x1 = x + thickness;
            second.width = w.x2 - x - thickness;
        }
        // Everything is appended before the old waste is taken out, so j still names it.
        // Afterwards the two new wastes sit one index lower, while the cut's index is unaffected.
        new_cut = appendCut(c);
        appendWaste(first);
        appendWaste(second);
        takeOutWaste(j);
    }
    // The new cut borders no piece yet: loose cuts are not removed here, or
    // it would vanish before a break could use it.
    if (notify && on_change) on_change(on_change_data);
}

// Handles three cuts meeting at a crossing: one cut M perpendicular to two collinear cuts P and Q
// that end on its two faces. P is lengthened through M over Q's range, and M is cut in two around
// P, with its second part stored in Q's slot. This works only in guillotine mode, and cuts b and c
// must have equal thickness.
bool TCut2DXManualArrange::swapCrossing(int32_t a, int32_t b, int32_t c, int32_t& through,
                                        int32_t& first_part, int32_t& second_part)
{
    const int32_t n = layout->cutCount;
    if (mode != 0 || a < 0 || a >= n || b < 0 || b >= n || c < 0 || c >= n) return false;
    sheet_cut* cuts = layout->cuts;
    if (cuts[b].thickness != cuts[c].thickness) return false;
    const bool ha = cuts[a].y1 == cuts[a].y2;
    const bool hb = cuts[b].y1 == cuts[b].y2;
    const bool hc = cuts[c].y1 == cuts[c].y2;
    int32_t m = -1, p = -1, q = -1;
    // Whichever of the three runs the other way becomes M. P is b, except when b itself is M, in
    // which case P is a. If all three share a direction there is no crossing.
    if (hb == hc && ha != hb) {
        m = a, p = b, q = c;
    } else if (ha == hc && hb != ha) {
        m = b, p = a, q = c;
    } else if (ha == hb && hc != ha) {
        m = c, p = b, q = a;
    } else {
        return false;
    }
    if (m == p || m == q || p == q) return false;
    sheet_cut& M = cuts[m];
    sheet_cut& P = cuts[p];
    sheet_cut& Q = cuts[q];
    const bool mHorizontal = M.y1 == M.y2;
    // Along: the coordinate along P and Q; across: along M.
    int32_t& pLo = mHorizontal ? P.y1 : P.x1;
    int32_t& pHi = mHorizontal ? P.y2 : P.x2;
    const int32_t qLo = mHorizontal ? Q.y1 : Q.x1;
    const int32_t qHi = mHorizontal ? Q.y2 : Q.x2;
    const int32_t mAt = mHorizontal ? M.y1 : M.x1;
    const int32_t pAcross = mHorizontal ? P.x1 : P.y1;
    const int32_t qAcross = mHorizontal ? Q.x1 : Q.y1;
    const int32_t mLo = mHorizontal ? M.x1 : M.y1;
    const int32_t mHi = mHorizontal ? M.x2 : M.y2;
    // P and Q must lie on one line that meets M within its span.
    if (pAcross != qAcross || pAcross < mLo || pAcross > mHi) return false;
    // Example: M is horizontal at y 100 with thickness 4 over x 0..500, P is at x 200 over y
    // 20..100 and Q at x 200 over y 104..300. P ends on M's top face and Q starts on its bottom
    // face, so P becomes y 20..300.
    if (pLo < qLo) {
        if (pHi != mAt || int64_t(mAt) + M.thickness != qLo) return false;
        pHi = qHi;
    } else if (qLo < pLo) {
        if (int64_t(mAt) + M.thickness != pLo || qHi != mAt) return false;
        pLo = qLo;
    } else {
        return false;
    }
    // With cut_width 4 the example's M keeps x 0..200 and Q's slot gets x 204..500. The gap is
    // cut_width, not P's own thickness.
    Q = M;
    if (mHorizontal) {
        M.x2 = pAcross;
        Q.x1 = pAcross + cut_width;
    } else {
        M.y2 = pAcross;
        Q.y1 = pAcross + cut_width;
    }
    // P runs through; M and Q hold the low and high parts of the old M.
    through = p;
    first_part = m;
    second_part = q;
    return true;
}

void TCut2DXManualArrange::SwapCutCrossing(int32_t a, int32_t b, int32_t c, int32_t& through,
                                           int32_t& first_part, int32_t& second_part, bool& ok)
{
    if (!layout) return;
    // The outputs are -1 on failure; the loose-cut pass and the notification in finishEdit run
    // either way.
    through = first_part = second_part = -1;
    ok = swapCrossing(a, b, c, through, first_part, second_part);
    finishEdit();
}

// Finds, on cut K at index i, the perpendicular cut G that ends on K nearest to the point along K.
// A G ending on K's low face (its high end at K's position) is preferred over any G starting at
// K's position plus cut_width, even a nearer one. It then looks for J, a cut continuing G's line
// on K's other side.
bool TCut2DXManualArrange::findJunction(int32_t i, int32_t x, int32_t y, Junction& jn) const
{
    const sheet_cut& k = layout->cuts[i];
    const bool kVertical = k.y1 != k.y2;
    // Along K: y for a vertical K, x for a horizontal one.
    const int32_t kAt = kVertical ? k.x1 : k.y1;
    const int32_t kLo = kVertical ? k.y1 : k.x1;
    const int32_t kHi = kVertical ? k.y2 : k.x2;
    const int32_t point = kVertical ? y : x;
    const int64_t kLength = std::llabs(int64_t(kHi) - kLo);
    auto nearest = [&](bool fromLowSide) {
        int32_t best = -1;
        // Starting at K's length keeps only cuts strictly closer than that.
        int64_t bestDistance = kLength;
        for (int32_t j = 0; j < layout->cutCount; ++j) {
            const sheet_cut& g = layout->cuts[j];
            if ((g.y1 != g.y2) == kVertical) continue; // must cross K's direction
            const int32_t end = kVertical ? (fromLowSide ? g.x2 : g.x1) : (fromLowSide ? g.y2 : g.y1);
            const int32_t want = fromLowSide ? kAt : kAt + cut_width;
            const int32_t pos = kVertical ? g.y1 : g.x1;
            if (end != want || pos < kLo || pos > kHi) continue;
            const int64_t distance = std::llabs(int64_t(point) - pos);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = j;
            }
        }
        return best;
    };
    auto findAcross = [&](int32_t g, bool fromLowSide) {
        const int32_t pos = kVertical ? layout->cuts[g].y1 : layout->cuts[g].x1;
        for (int32_t j = 0; j < layout->cutCount; ++j) {
            const sheet_cut& c = layout->cuts[j];
            if ((c.y1 != c.y2) == kVertical) continue;
            const int32_t end = kVertical ? (fromLowSide ? c.x1 : c.x2) : (fromLowSide ? c.y1 : c.y2);
            const int32_t want = fromLowSide ? kAt + cut_width : kAt;
            if (end == want && (kVertical ? c.y1 : c.x1) == pos) return j;
        }
        return -1;
    };
    int32_t g = nearest(true);
    const bool fromLow = g >= 0;
    if (!fromLow) g = nearest(false);
    if (g < 0) return false;
    jn.meeting = g;
    jn.across = findAcross(g, fromLow);
    const int32_t pos = kVertical ? layout->cuts[g].y1 : layout->cuts[g].x1;
    // One unit past K on the side without a J, so splitTarget picks the waste there and not K's
    // own line. Example: for a vertical K at x 300 with cut_width 4 and G meeting it from the left
    // at y 250, the split point is (305, 250) with direction 1, a horizontal cut at G's position
    // with G's thickness.
    const int32_t splitAt = fromLow ? kAt + cut_width + 1 : kAt - 1;
    jn.splitX = kVertical ? splitAt : pos;
    jn.splitY = kVertical ? pos : splitAt;
    jn.direction = kVertical ? 1 : 2;
    jn.thickness = layout->cuts[g].thickness;
    return true;
}

// An existing J is enough; otherwise the answer is whether the split that would create one is
// possible. The crossing swap itself is not tried here.
void TCut2DXManualArrange::CanBreakCut(int32_t i, int32_t x, int32_t y, bool& ok)
{
    ok = false;
    if (mode != 0 || !layout || i < 0 || i >= layout->cutCount) return;
    Junction jn;
    if (!findJunction(i, x, y, jn)) return;
    if (jn.across >= 0)
        ok = true;
    else
        CanSplitWaste(jn.splitX, jn.splitY, jn.direction, jn.thickness, ok);
}

void TCut2DXManualArrange::BreakCut(int32_t i, int32_t x, int32_t y, bool& ok)
{
    const bool notifyBefore = notify;
    notify = false;
    ok = false;
    // With no plan in guillotine mode this returns at once; other modes fall through, find nothing
    // and leave ok false.
    if (mode == 0 && !layout) {
        notify = notifyBefore;
        return;
    }
    Junction jn;
    if (layout && mode == 0 && i >= 0 && i < layout->cutCount && findJunction(i, x, y, jn)) {
        int32_t across = jn.across;
        if (across >= 0)
            ok = true;
        else
            SplitWaste(jn.splitX, jn.splitY, jn.direction, jn.thickness, ok, across);
        int32_t through = -1, first = -1, second = -1;
        // K is perpendicular to both G and J, so it becomes M in the swap. G is lengthened over J,
        // and K is cut in two at G's line with its second part in J's slot. Both parts are then
        // handed to DeleteCut.
        if (ok && swapCrossing(i, jn.meeting, across, through, first, second)) {
            // The parts are deleted by what they are, not where they stood:
            // the loose-cut pass after the swap may renumber the table.
            const sheet_cut firstPart = layout->cuts[first];
            const sheet_cut secondPart = layout->cuts[second];
            RemoveLooseCuts();
            // A part already removed by the loose-cut pass is not found and is skipped.
            const int32_t at1 = findCut(firstPart);
            if (at1 >= 0) DeleteCut(at1);
            const int32_t at2 = findCut(secondPart);
            if (at2 >= 0) DeleteCut(at2);
        }
    }
    if (layout) RemoveLooseCuts();
    notify = notifyBefore;
    // The listener hears once, even when nothing changed.
    if (layout && notify && on_change) on_change(on_change_data);
}

// A linear search by value; -1 when absent.
int32_t TCut2DXManualArrange::findCut(const sheet_cut& c) const
{
    for (int32_t j = 0; j < layout->cutCount; ++j)
        if (sameCut(layout->cuts[j], c)) return j;
    return -1;
}
