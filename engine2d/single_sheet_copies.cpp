// After a one-sheet run: how many identical copies of the layout the listed
// pieces can fill, and which listed piece each copy puts in each place; and
// the mirror images of a layout, used to turn a layout made on a turned
// sheet back.

#include "engine2d/single_sheet.h"

#include "engine2d/free_rectangle.h"

#include <cstdint>
#include <vector>

void TCutSingleSheet2D::CountCopies()
{
    numberOfCopies = 1;
    const int32_t placed = best.pieces ? best.pieceCount : 0;
    const int32_t listed = pieceList ? pieceListCount : 0;
    // A layout without pieces is one copy of itself; every further copy would
    // match trivially and the count would never end.
    if (placed < 1 || !best.item_placement) return;
    const int32_t placements = best.placementCapacity < listed ? best.placementCapacity : listed;
    // Each place takes the first free listed piece that matches it. A piece
    // once taken stays taken until the count ends, so every matching piece
    // before a place's last match is still taken at the next copy: the
    // search goes on from there. Searching from the start each time made a
    // quantity of a few ten thousand take minutes that Stop could not end.
    std::vector<int32_t> searchFrom(static_cast<size_t>(placed), 0);

    for (;;) {
        const int32_t k = numberOfCopies;
        // The copy's pieces go to entries i + k x placed of the piece table.
        if (int64_t(k + 1) * placed > best.pieceCapacity) return;
        bool complete = true;
        for (int32_t i = 0; i < placed && complete; ++i) {
            int32_t match = -1;
            for (int32_t j = searchFrom[static_cast<size_t>(i)]; j < placements; ++j) {
                if (best.item_placement[j] == -1 && MatchesPlacedPiece(pieceList, listed, j, best.pieces[i])) {
                    match = j;
                    break;
                }
            }
            if (match < 0) {
                complete = false;
                break;
            }
            searchFrom[static_cast<size_t>(i)] = match + 1;
            best.item_placement[match] = k;
            sheet_piece& entry = best.pieces[i + k * placed];
            entry.partIndex = match;
            entry.userData = pieceList[match].userData;
        }
        if (!complete) {
            for (int32_t j = 0; j < placements; ++j)
                if (best.item_placement[j] == k) best.item_placement[j] = -1;
            return;
        }
        ++numberOfCopies;
    }
}

namespace {
template <class R>
void mirrorSpanX(R& r, int32_t W)
{
    const int32_t x1 = r.x1;
    r.x1 = W - r.x2;
    r.x2 = W - x1;
}

template <class R>
void mirrorSpanY(R& r, int32_t H)
{
    const int32_t y1 = r.y1;
    r.y1 = H - r.y2;
    r.y2 = H - y1;
}
} // namespace

void TCutSingleSheet2D::MirrorX(Cut2DXChromosome& layout, int32_t W)
{
    for (int32_t i = 0; layout.wastes && i < layout.wasteCount; ++i) mirrorSpanX(layout.wastes[i], W);
    for (int32_t i = 0; layout.pieces && i < layout.pieceCount; ++i) mirrorSpanX(layout.pieces[i], W);
    for (int32_t i = 0; layout.cuts && i < layout.cutCount; ++i) {
        sheet_cut& c = layout.cuts[i];
        mirrorSpanX(c, W);
        // A vertical cut is kept by its left edge, which the mirror made its
        // right one.
        if (c.y1 != c.y2) {
            c.x1 -= c.thickness;
            c.x2 -= c.thickness;
        }
    }
}

void TCutSingleSheet2D::MirrorY(Cut2DXChromosome& layout, int32_t H)
{
    for (int32_t i = 0; layout.wastes && i < layout.wasteCount; ++i) mirrorSpanY(layout.wastes[i], H);
    for (int32_t i = 0; layout.pieces && i < layout.pieceCount; ++i) mirrorSpanY(layout.pieces[i], H);
    for (int32_t i = 0; layout.cuts && i < layout.cutCount; ++i) {
        sheet_cut& c = layout.cuts[i];
        mirrorSpanY(c, H);
        if (c.x1 != c.x2) {
            c.y1 -= c.thickness;
            c.y2 -= c.thickness;
        }
    }
}
