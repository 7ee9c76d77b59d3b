// The nested decoder: the search for the lowest, then leftmost position of a
// piece along the two skylines and at the hole edges, and the placement of an
// individual's items one after another in its piece order.

#include "engine2d/nested_decoder.h"

#include <algorithm>
#include <climits>

// Strict comparisons: a candidate equal to the best is refused, so among equal positions the one
// found first stays. With best at (5, 3), the positions (2, 3) and (9, 2) are accepted, but (5, 3)
// and (6, 3) are not.
bool IsLowerLeftPosition(int32_t orientation, int32_t x, int32_t y, NestedPosition& best)
{
    if (y < best.y || (y == best.y && x < best.x)) {
        best.x = x;
        best.y = y;
        best.orientation = orientation;
        return true;
    }
    return false;
}

namespace {
// One past the last coordinate the segment covers: start 4 with length 6 ends at 10.
int32_t segmentEnd(const SkylineSegment& s)
{
    return s.start + s.length;
}

// Whole segments taken from position first on, the first of them counted
// from `from` only, until they hold need; the highest level among them.
struct TakenSpan {
    bool enough = false;
    // INT_MIN so the first level taken always raises it; it stays INT_MIN only when no segment was
    // taken.
    int32_t highest = INT_MIN;
};

// need is the laid length plus one blade width. Take segments [0,4) at level 2 and [4,10) at level
// 5, from 0, with laid 6 and k 1, so need is 7. The first segment gives 4 and the second brings
// the total to 10, so enough is true and highest is 5.
TakenSpan takeSegments(const std::vector<SkylineSegment>& s, size_t first, int64_t from, int32_t laid,
                       int32_t k)
{
    TakenSpan span;
    // Widened so that laid plus k cannot overflow.
    const int64_t need = int64_t(laid) + k;
    int64_t taken = 0;
    size_t j = first;
    while (taken < need && j < s.size()) {
        taken += (j == first) ? segmentEnd(s[j]) - from : s[j].length;
        span.highest = std::max(span.highest, s[j].level);
        ++j;
    }
    // At the far end of the skyline the piece may end on the sheet's edge
    // without a blade gap.
    span.enough = taken >= need || (j == s.size() && taken >= laid);
    return span;
}

// Only the far edges are tested against W and H.
bool insideSheet(int64_t x, int64_t y, int32_t pw, int32_t ph, int32_t W, int32_t H)
{
    return x + pw <= W && y + ph <= H;
}

bool hitsHole(int32_t x, int32_t y, int32_t pw, int32_t ph, const NestedHoleSet& holes)
{
    if (!holes.holes || holes.count <= 0) return false;
    return TCutSingleSheet2D::HitsHole(makeRegion(x, y, x + pw, y + ph), holes.holes, holes.count);
}

// The candidate ys of a segment: its level, then the hole y edges (the
// first of them skipped when it repeats the level).
template <class Try>
void forEachCandidateY(int32_t level, const NestedHoleSet& holes, Try tryY)
{
    // The level is tried first, and the first candidate that tryY accepts ends the walk. The hole
    // ys are sorted and y is never below the candidate, so later candidates could only give a
    // higher y.
    if (tryY(level)) return;
    for (int32_t i = 0; holes.ys && i < holes.yCount; ++i) {
        if (i == 0 && holes.ys[i] == level) continue;
        if (tryY(holes.ys[i])) return;
    }
}
} // namespace

void SearchNestedOrientation(const NestedSkylines& skylines, int32_t pw, int32_t ph, int32_t orientation,
                             int32_t W, int32_t H, int32_t k, const NestedHoleSet& holes, int64_t rightLimit,
                             const std::function<bool(int32_t x, int32_t y)>& keepsClear,
                             NestedPosition& best)
{
    const std::vector<SkylineSegment>& xs = skylines.x.segments;
    const std::vector<SkylineSegment>& ys = skylines.y.segments;
    // A piece with no width or height, or an empty skyline, yields no position and leaves best
    // unchanged.
    if (pw < 1 || ph < 1 || xs.empty() || ys.empty()) return;

    // Along the x skyline: each segment's start, at its level or a hole edge.
    for (size_t i = 0; i < xs.size(); ++i) {
        const SkylineSegment& s = xs[i];
        // Widened so that INT64_MAX, meaning no limit, never overflows; the piece's right edge
        // must stay at or left of rightLimit.
        if (int64_t(s.start) + pw > rightLimit) continue;
        const TakenSpan span = takeSegments(xs, i, s.start, pw, k);
        if (!span.enough) continue;
        forEachCandidateY(s.level, holes, [&](int32_t candidate) {
            // A candidate under the segment's level would sink the piece into it. One at or above
            // best.y cannot give a lower y, since y is never below the candidate. Returning false
            // moves on to the next candidate.
            if (candidate < s.level || candidate >= best.y) return false;
            const int32_t x = s.start;
            // The piece rests on the highest level under its span: candidate 3 over a highest
            // level of 5 gives y 5.
            const int32_t y = std::max(candidate, span.highest);
            if (!insideSheet(x, y, pw, ph, W, H)) return false;
            if (hitsHole(x, y, pw, ph, holes)) return false;
            // An empty keepsClear imposes nothing.
            if (keepsClear && !keepsClear(x, y)) return false;
            IsLowerLeftPosition(orientation, x, y, best);
            // A position that passes every test ends this segment's walk, whether or not it beat
            // the best.
            return true;
        });
    }

    // Along the y skyline: each segment's start, right of the levels beside
    // the piece.
    for (size_t i = 0; i < ys.size(); ++i) {
        // In the y skyline a segment runs along y and its level is an x reach. The piece stands
        // right of the highest level beside its height, at the segment's start.
        const SkylineSegment& s = ys[i];
        if (int64_t(s.level) + pw > rightLimit) continue;
        const TakenSpan span = takeSegments(ys, i, s.start, ph, k);
        if (!span.enough) continue;
        const int32_t x = span.highest;
        const int32_t y = s.start;
        if (!insideSheet(x, y, pw, ph, W, H)) continue;
        if (hitsHole(x, y, pw, ph, holes)) continue;
        if (keepsClear && !keepsClear(x, y)) continue;
        IsLowerLeftPosition(orientation, x, y, best);
    }

    // At the hole x edges inside a segment, where the pieces beside a hole
    // may stand.
    const int32_t xFirst = xs.front().start;
    const int32_t xLast = segmentEnd(xs.back());
    const int32_t yFirst = ys.front().start;
    const int32_t yLast = segmentEnd(ys.back());
    for (int32_t h = 0; holes.xs && h < holes.xCount; ++h) {
        const int32_t X = holes.xs[h];
        // Edges outside the x skyline's extent are skipped.
        if (X < xFirst || X > xLast) continue;
        if (int64_t(X) + pw > rightLimit) continue;
        size_t i = 0;
        while (i < xs.size() && !(xs[i].start <= X && X < segmentEnd(xs[i]))) ++i;
        // Only edges strictly inside a segment are kept; an edge at a segment's start was already
        // tried by the first pass.
        if (i == xs.size() || xs[i].start == X) continue;
        const SkylineSegment& s = xs[i];
        const TakenSpan span = takeSegments(xs, i, X, pw, k);
        if (!span.enough) continue;
        forEachCandidateY(s.level, holes, [&](int32_t candidate) {
            // Candidates are also kept within the y skyline's extent.
            if (candidate < yFirst || candidate > yLast) return false;
            // Unlike the first pass, a candidate equal to best.y still passes, so a position at
            // the same height but further left can replace the best.
            if (candidate < s.level || candidate > best.y) return false;
            const int32_t y = std::max(candidate, span.highest);
            if (!insideSheet(X, y, pw, ph, W, H)) return false;
            if (hitsHole(X, y, pw, ph, holes)) return false;
            IsLowerLeftPosition(orientation, X, y, best);
            return true;
        });
    }
}

bool FindNestedPosition(const TCutSingleSheet2D& optimiser, const part2d& item, uint8_t rotationGene,
                        const NestedSkylines& skylines, int32_t W, int32_t H, NestedPosition& best,
                        const NestedHoleSet& holes)
{
    // Best starts at (W, H) with no orientation. Any position inside the sheet has y below H, so
    // the first position found is always accepted.
    best = NestedPosition{};
    best.x = W;
    best.y = H;
    if (item.width < 1 || item.height < 1) return false;
    const int32_t k = optimiser.bladeWidth;
    // A nonzero gene searches the turned orientation first. Since ties keep the earlier position,
    // the gene's orientation wins equal positions.
    const int32_t first = rotationGene ? 1 : 0;
    // An empty check and INT64_MAX mean no clearance test and no right limit.
    const std::function<bool(int32_t, int32_t)> none;
    for (int32_t pass = 0; pass < 2; ++pass) {
        const int32_t o = pass == 0 ? first : 1 - first;
        // The other orientation only for an item that may turn and is not
        // square.
        if (pass == 1 && (item.rotation != 1 || item.width == item.height)) break;
        const int32_t pw = o == 0 ? item.width : item.height;
        const int32_t ph = o == 0 ? item.height : item.width;
        SearchNestedOrientation(skylines, pw, ph, o, W, H, k, holes, INT64_MAX, none, best);
    }
    return best.found();
}

void ResetNestedLayout(Cut2DXChromosomeNested& individual, NestedSkylines& skylines, int32_t W, int32_t H)
{
    skylines.reset(W, H, individual.itemCount);
    individual.xSkylineSize = skylines.x.size();
    individual.ySkylineSize = skylines.y.size();
    individual.pieceCount = 0;
    individual.cutCount = 0;
    individual.wasteCount = 0;
    individual.covered_area_by_parts_full = 0.0;
    individual.waste_surface = 0.0;
    individual.last_x = 0;
    individual.last_y = 0;
    // -1 marks an item as not placed; PlaceNestedItem sets the flag to 0 once the item lands.
    for (int32_t i = 0; individual.placement && i < individual.itemCount; ++i) individual.placement[i] = -1;
}

void AppendNestedPiece(Cut2DXChromosomeNested& individual, NestedSkylines& skylines, const sheet_piece& piece,
                       int32_t W, int32_t H, int32_t k)
{
    // Room is made before the write, and pieceCount grows only after the piece is stored.
    individual.reservePieces(individual.pieceCount + 1);
    individual.pieces[individual.pieceCount++] = piece;
    // The reach is the furthest right and top edge of any piece so far.
    individual.last_x = std::max(individual.last_x, piece.x2);
    individual.last_y = std::max(individual.last_y, piece.y2);
    individual.covered_area_by_parts_full += static_cast<double>(piece.width) * piece.height;
    // Both skylines are raised over the piece, using the blade width k.
    UpdateNestedSkylines(skylines, piece.x1, piece.y1, piece.width, piece.height, W, H, k);
    individual.xSkylineSize = skylines.x.size();
    individual.ySkylineSize = skylines.y.size();
}

bool PlaceNestedItem(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeNested& individual,
                     NestedSkylines& skylines, const part2d* items, int32_t p, int32_t W, int32_t H,
                     const NestedHoleSet& holes)
{
    const part2d& item = items[p];
    NestedPosition best;
    if (!FindNestedPosition(optimiser, item, individual.rotationGenes[p], skylines, W, H, best, holes))
        return false;
    const int32_t o = best.orientation;
    const int32_t pw = o == 0 ? item.width : item.height;
    const int32_t ph = o == 0 ? item.height : item.width;
    // The gene keeps the orientation actually used, so a later decode of this individual tries
    // that orientation first.
    individual.rotationGenes[p] = static_cast<uint8_t>(o);
    individual.placement[p] = 0;
    sheet_piece piece;
    piece.x1 = best.x;
    piece.y1 = best.y;
    piece.x2 = best.x + pw;
    piece.y2 = best.y + ph;
    piece.width = pw;
    piece.height = ph;
    // The piece's rotation relative to the item as given: an item already turned (turned 1) and
    // laid in orientation 1 gives rotated 0.
    piece.rotated = static_cast<uint8_t>((o + item.turned) % 2);
    piece.partIndex = item.index;
    piece.userData = item.userData;
    AppendNestedPiece(individual, skylines, piece, W, H, optimiser.bladeWidth);
    return true;
}

void DecodeNested(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeNested& individual, const part2d* items,
                  int32_t n, const sheet_region& sheet, const NestedHoleSet& holes)
{
    const int32_t W = sheet.width;
    const int32_t H = sheet.height;
    NestedSkylines skylines;
    ResetNestedLayout(individual, skylines, W, H);
    // n is clipped to the individual's item count, so the gene and flag arrays are indexed within
    // range.
    n = std::min(n, individual.itemCount);
    if (items && individual.order && individual.rotationGenes && individual.placement) {
        for (int32_t j = 0; j < n; ++j) {
            const int32_t p = individual.order[j];
            if (p < 0 || p >= n) continue;
            // The result is ignored: an item with no position keeps its flag at -1, and later
            // items are still tried.
            PlaceNestedItem(optimiser, individual, skylines, items, p, W, H, holes);
        }
    }
    individual.surfmax1 = individual.surfmax2 = individual.surfmax3 = 0.0;
}
