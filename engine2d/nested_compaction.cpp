// Compaction of a guillotine layout: the pieces slide towards the origin
// along the nested skylines, keeping clear of the pieces still to come, and
// the items the guillotine layout left out are placed after them.

#include "engine2d/nested_compaction.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

int CompareSheetPiecesBottomLeft(const sheet_piece& p, const sheet_piece& q)
{
    // This compares twice the distance between centres with the sum of the heights. The pieces
    // share no rows when their y ranges at most touch: y 0..10 and 10..20 give 20 >= 20.
    const bool rowsApart =
        std::llabs(int64_t(p.y1) + p.y2 - q.y1 - q.y2) >= int64_t(p.height) + q.height;
    if (rowsApart) {
        const bool columnsApart =
            std::llabs(int64_t(p.x1) + p.x2 - q.x1 - q.x2) >= int64_t(p.width) + q.width;
        // When the pieces are apart on both axes, the first piece wins whatever its position.
        if (columnsApart) return -1;
        return p.y1 < q.y1 ? -1 : 1;
    }
    // Pieces that share rows go left to right by their left edge.
    return p.x1 < q.x1 ? -1 : 1;
}

void OrderPiecesBottomLeft(sheet_piece* pieces, int32_t count)
{
    if (!pieces) return;
    // Each pair i<j is compared once and swapped when the comparator returns 1, which makes
    // count*(count-1)/2 comparisons.
    for (int32_t i = 0; i < count; ++i)
        for (int32_t j = i + 1; j < count; ++j)
            if (CompareSheetPiecesBottomLeft(pieces[i], pieces[j]) == 1) std::swap(pieces[i], pieces[j]);
}

bool KeepsClearOfLaterPieces(const TCutSingleSheet2D& optimiser, const Cut2DXChromosomeGuillotine& layout,
                             int32_t piece, int32_t x, int32_t y)
{
    // A missing table or a piece out of range blocks nothing.
    if (!layout.pieces || piece < 0 || piece >= layout.pieceCount) return true;
    const double k = optimiser.bladeWidth;
    const sheet_piece& a = layout.pieces[piece];
    const double wa = a.width;
    const double ha = a.height;
    // These are the centres of the piece moved to (x, y), kept in doubles so halves of odd sizes
    // stay exact.
    const double cax = x + wa / 2.0;
    const double cay = y + ha / 2.0;
    // Only pieces after this one in the table are checked. In the compaction below, the earlier
    // ones are already in the skylines.
    for (int32_t i = piece + 1; i < layout.pieceCount; ++i) {
        const sheet_piece& b = layout.pieces[i];
        const double cix = (double(b.x1) + b.x2) / 2.0;
        const double ciy = (double(b.y1) + b.y2) / 2.0;
        // The pieces overlap on one axis when their centres are closer than the half sizes plus a
        // blade, less 0.01. Widths 100 and 50 with blade 4 clash while the centres are under 78.99
        // apart.
        const bool acrossX = (wa / 2.0 + b.width / 2.0 + k) - std::fabs(cax - cix) > 0.01;
        const bool acrossY = (ha / 2.0 + b.height / 2.0 + k) - std::fabs(cay - ciy) > 0.01;
        // Only a clash on both axes at once counts as an overlap.
        if (acrossX && acrossY) return false;
    }
    return true;
}

bool FindCompactedPosition(const TCutSingleSheet2D& optimiser, const Cut2DXChromosomeGuillotine& layout,
                           int32_t piece, const NestedSkylines& skylines, int32_t W, int32_t H,
                           NestedPosition& best, const NestedHoleSet& holes)
{
    // best is reset and set to the far corner (W, H) before the search fills it.
    best = NestedPosition{};
    best.x = W;
    best.y = H;
    if (!layout.pieces || piece < 0 || piece >= layout.pieceCount) return false;
    const sheet_piece& p = layout.pieces[piece];
    // The search calls this for each candidate, so a position must also stay off the pieces not
    // yet moved.
    const std::function<bool(int32_t, int32_t)> keepsClear = [&](int32_t x, int32_t y) {
        return KeepsClearOfLaterPieces(optimiser, layout, piece, x, y);
    };
    SearchNestedOrientation(skylines, p.width, p.height, 0, W, H, optimiser.bladeWidth, holes, p.x2, keepsClear,
                            best);
    return best.found();
}

void CompactGuillotineLayout(const TCutSingleSheet2D& optimiser, const Cut2DXChromosomeGuillotine& layout,
                             Cut2DXChromosomeNested& target, const part2d* items, int32_t n,
                             const sheet_region& sheet, const NestedHoleSet& holes)
{
    const int32_t W = sheet.width;
    const int32_t H = sheet.height;
    const int32_t k = optimiser.bladeWidth;
    NestedSkylines skylines;
    ResetNestedLayout(target, skylines, W, H);
    // n is clamped to the caller's count and to the item counts of both layouts, and to no less
    // than 0.
    n = std::min({n, target.itemCount, layout.itemCount});
    if (n < 0) n = 0;
    // Order, rotation genes and placements carry over, so the left-out pass below starts from the
    // guillotine layout's results.
    if (target.order && layout.order) std::copy(layout.order, layout.order + n, target.order);
    if (target.rotationGenes && layout.rotationGenes)
        std::copy(layout.rotationGenes, layout.rotationGenes + n, target.rotationGenes);
    if (target.placement && layout.placement) std::copy(layout.placement, layout.placement + n, target.placement);

    // Pieces carry the item's index, not its number.
    auto itemOf = [&](int32_t index) {
        for (int32_t j = 0; items && j < n; ++j)
            if (items[j].index == index) return j;
        return -1;
    };

    // Pieces go in table order, so each one is judged against later pieces still at their
    // guillotine positions.
    for (int32_t i = 0; layout.pieces && i < layout.pieceCount; ++i) {
        NestedPosition best;
        if (FindCompactedPosition(optimiser, layout, i, skylines, W, H, best, holes)) {
            sheet_piece moved = layout.pieces[i];
            moved.x1 = best.x;
            moved.y1 = best.y;
            moved.x2 = best.x + moved.width;
            moved.y2 = best.y + moved.height;
            AppendNestedPiece(target, skylines, moved, W, H, k);
        } else {
            // Reported as placed it would be lost: it gets its chance with
            // the left-out items below.
            const int32_t item = itemOf(layout.pieces[i].partIndex);
            if (item >= 0 && target.placement) target.placement[item] = -1;
        }
    }

    // This runs only while some of the n items have no piece.
    if (target.pieceCount < n && items && target.order && target.placement && target.rotationGenes) {
        for (int32_t j = 0; j < n; ++j) {
            const int32_t p = target.order[j];
            // Only items whose placement is -1 get a try: those the guillotine layout left out and
            // those reset above.
            if (p < 0 || p >= n || target.placement[p] != -1) continue;
            PlaceNestedItem(optimiser, target, skylines, items, p, W, H, holes);
        }
    }
    target.surfmax1 = target.surfmax2 = target.surfmax3 = 0.0;
}
