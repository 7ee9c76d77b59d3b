#pragma once
// The geometric tests every rectangular engine and the layout editor rely on:
// whether a piece fits a free rectangle with the blade width, the sheet's trims
// and the minimal breakages; overlap and containment of rectangles, cuts,
// pieces and wastes; moving two neighbouring strips past each other.

#include "engine2d/sheet_records.h"

#include <cstdint>
#include <cstdlib>

// Which trims count for a waste: a trim that is not 0 on an edge the waste
// touches.
struct TrimsApplying {
    bool top = false;
    bool left = false;
    bool bottom = false;
    bool right = false;
};

// The sheet's trims as the fit rules see them.
struct SheetTrims {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
};

TrimsApplying trimsApplying(int32_t sheetWidth, int32_t sheetHeight, const SheetTrims& trims,
                            const sheet_region& waste);
// max(g + K, trim) when the trim applies, else 0.
int64_t trimMargin(bool applies, int32_t trim, int32_t breakage, int32_t blade);
// The far and choice rules of the fit test, given the available extent on each
// axis (the near margin or the placement offset already taken off).
bool fitRulesAllow(int32_t sizeX, int64_t availableX, int32_t sizeY, int64_t availableY,
                   const TrimsApplying& applying, const SheetTrims& trims, int32_t breakageX,
                   int32_t breakageY, int32_t blade);

bool FitsInFreeRectangle(int32_t width, int32_t height, bool turned, int32_t sheetWidth,
                         int32_t sheetHeight, int32_t topTrim, int32_t leftTrim, int32_t bottomTrim,
                         int32_t rightTrim, const sheet_region& waste, int32_t breakageX,
                         int32_t breakageY, int32_t blade);

// Overlap with positive area; rectangles that only share an edge, or a
// rectangle of zero size, overlap nothing. Works on any record with corners,
// width and height.
template <class R, class S>
bool RectanglesOverlap(const R& r, const S& s)
{
    const int64_t dx = std::llabs((int64_t(r.x1) + r.x2) - (int64_t(s.x1) + s.x2));
    const int64_t dy = std::llabs((int64_t(r.y1) + r.y2) - (int64_t(s.y1) + s.y2));
    return dx < int64_t(r.width) + s.width && dy < int64_t(r.height) + s.height;
}

// Both corners in the region, borders included.
bool CutInside(const sheet_cut& c, const sheet_region& r);
bool PieceInside(const sheet_piece& p, const sheet_region& r);
bool WasteInside(const sheet_waste& w, const sheet_region& r);
// The cut lies in the region and strictly inside it across its own line.
bool CutCrossesInterior(const sheet_cut& c, const sheet_region& r);
// The largest x (y) of a corner of the pieces inside the region, at least the
// region's x1 (y1).
int32_t PiecesReachX(const sheet_piece* pieces, int32_t count, const sheet_region& r);
int32_t PiecesReachY(const sheet_piece* pieces, int32_t count, const sheet_region& r);

// Exchanges two neighbouring strips: everything inside A moves forward by
// b + c, everything inside B back by a + c (along x when alongX, else along
// y). The three cut positions given are left alone (-1 for none).
void SwapStrips(sheet_piece* pieces, int32_t pieceCount, sheet_waste* wastes, int32_t wasteCount,
                sheet_cut* cuts, int32_t cutCount, int32_t a, int32_t b, bool alongX,
                const sheet_region& regionA, const sheet_region& regionB, int32_t keep1,
                int32_t keep2, int32_t keep3, int32_t c);

// True when limit < count; otherwise whether some cut crosses the interior of
// the region from cut i's first end point to r's far corner (which must have
// non-zero width and height).
bool HasCrossingCut(const sheet_cut* cuts, int32_t count, int32_t i, int32_t limit,
                    const sheet_region& r);

// Whether list piece j can stand in for the placed piece p (same priority as
// the piece p was made from, same size, or turned when j may turn).
bool MatchesPlacedPiece(const part2d* list, int32_t listCount, int32_t j, const sheet_piece& p);

int32_t StageLimitAllows(int32_t level, int32_t flag, int32_t stages);

// Sign of first - second (the ascending order of an integer sort).
int CompareIntsAscending(const int32_t& first, const int32_t& second);
