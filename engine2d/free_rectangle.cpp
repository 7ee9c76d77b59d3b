// Fit of a piece into a free rectangle of a sheet and the containment, overlap
// and strip-exchange operations on layout items.

#include "engine2d/free_rectangle.h"

#include <algorithm>

// A trim counts only when it is not 0 and the waste lies on that sheet edge: a waste from (0, 0)
// to (W, 50) on a sheet H high gets top, left and right, and gets bottom only when 50 equals H.
TrimsApplying trimsApplying(int32_t sheetWidth, int32_t sheetHeight, const SheetTrims& trims,
                            const sheet_region& waste)
{
    TrimsApplying a;
    a.top = trims.top != 0 && waste.y1 == 0;
    a.left = trims.left != 0 && waste.x1 == 0;
    a.bottom = trims.bottom != 0 && waste.y2 == sheetHeight;
    a.right = trims.right != 0 && waste.x2 == sheetWidth;
    return a;
}

// The margin is never less than breakage plus blade, even when the trim is smaller: breakage 3 and
// blade 4 give 7 for a trim of 5, and give the trim itself for a trim of 10.
int64_t trimMargin(bool applies, int32_t trim, int32_t breakage, int32_t blade)
{
    if (!applies) return 0;
    return std::max<int64_t>(int64_t(breakage) + blade, trim);
}

namespace {
// The leftover A - S is either a strip of at least g plus a blade width, or
// at most one blade width.
bool stripRule(int64_t s, int64_t a, int64_t g, int64_t k)
{
    // With s 100, g 5 and k 4: a of 110 passes because 109 fits, and a of 102 passes because a
    // leftover of 2 is within a blade. A of 105 fails, since a leftover of 5 is too small for a
    // strip and too wide for one blade.
    return s + g + k <= a || (a - s >= 0 && a - s <= k);
}

bool farRule(int64_t s, int64_t a, int64_t f)
{
    return s <= a - f;
}

// Against a trimmed edge no blade width is needed.
bool edgeRule(int64_t s, int64_t a, int64_t g)
{
    return s + g <= a || s == a;
}

// This is like the strip rule, but a leftover short of the margin must be strictly less than one
// blade width.
bool fullTrimRule(int64_t s, int64_t a, int64_t f, int64_t k)
{
    return s <= a - f || (a - s >= 0 && a - s < k);
}
} // namespace

bool fitRulesAllow(int32_t sizeX, int64_t availableX, int32_t sizeY, int64_t availableY,
                   const TrimsApplying& applying, const SheetTrims& trims, int32_t breakageX,
                   int32_t breakageY, int32_t blade)
{
    // Far margins are checked inside the rules; the caller has already taken the near margins off
    // the available extents.
    const int64_t farX = trimMargin(applying.right, trims.right, breakageX, blade);
    const int64_t farY = trimMargin(applying.bottom, trims.bottom, breakageY, blade);
    bool okX = false;
    bool okY = false;
    // Without a top trim, a left trim only shortens availableX and does not change the X rule.
    if (!applying.top) {
        okX = applying.right ? farRule(sizeX, availableX, farX)
                             : stripRule(sizeX, availableX, breakageX, blade);
        okY = applying.bottom ? farRule(sizeY, availableY, farY)
                              : stripRule(sizeY, availableY, breakageY, blade);
    } else if (applying.left && applying.bottom && applying.right) {
        okX = fullTrimRule(sizeX, availableX, farX, blade);
        okY = fullTrimRule(sizeY, availableY, farY, blade);
    } else {
        // Y never uses the strip rule here: without a bottom trim, the piece must end flush or
        // leave at least a breakage.
        if (applying.right)
            okX = farRule(sizeX, availableX, farX);
        else if (applying.left)
            okX = edgeRule(sizeX, availableX, breakageX);
        else
            okX = stripRule(sizeX, availableX, breakageX, blade);
        okY = applying.bottom ? farRule(sizeY, availableY, farY) : edgeRule(sizeY, availableY, breakageY);
    }
    return okX && okY;
}

// Turned swaps width and height. For a waste 500 wide starting at x 0, with a left trim of 10,
// breakage 3 and blade 4, availableX is 500 - max(7, 10) = 490.
bool FitsInFreeRectangle(int32_t width, int32_t height, bool turned, int32_t sheetWidth,
                         int32_t sheetHeight, int32_t topTrim, int32_t leftTrim, int32_t bottomTrim,
                         int32_t rightTrim, const sheet_region& waste, int32_t breakageX,
                         int32_t breakageY, int32_t blade)
{
    const SheetTrims trims{topTrim, leftTrim, bottomTrim, rightTrim};
    const TrimsApplying applying = trimsApplying(sheetWidth, sheetHeight, trims, waste);
    const int32_t sizeX = turned ? height : width;
    const int32_t sizeY = turned ? width : height;
    const int64_t availableX =
        int64_t(waste.width) - trimMargin(applying.left, leftTrim, breakageX, blade);
    const int64_t availableY =
        int64_t(waste.height) - trimMargin(applying.top, topTrim, breakageY, blade);
    return fitRulesAllow(sizeX, availableX, sizeY, availableY, applying, trims, breakageX, breakageY,
                         blade);
}

namespace {
bool pointInside(int32_t x, int32_t y, const sheet_region& r)
{
    return r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2;
}

bool strictlyBetween(int32_t v, int32_t lo, int32_t hi)
{
    return lo < v && v < hi;
}

bool within(int32_t v, int32_t lo, int32_t hi)
{
    return lo <= v && v <= hi;
}
} // namespace

bool CutInside(const sheet_cut& c, const sheet_region& r)
{
    return pointInside(c.x1, c.y1, r) && pointInside(c.x2, c.y2, r);
}

bool PieceInside(const sheet_piece& p, const sheet_region& r)
{
    return pointInside(p.x1, p.y1, r) && pointInside(p.x2, p.y2, r);
}

bool WasteInside(const sheet_waste& w, const sheet_region& r)
{
    return pointInside(w.x1, w.y1, r) && pointInside(w.x2, w.y2, r);
}

// Take region (0,0)-(100,50): a vertical cut at x 40 from y 0 to 50 crosses it, while one at x 0
// or x 100 lies on its border and does not.
bool CutCrossesInterior(const sheet_cut& c, const sheet_region& r)
{
    const bool acrossX = strictlyBetween(c.x1, r.x1, r.x2) && strictlyBetween(c.x2, r.x1, r.x2) &&
                         within(c.y1, r.y1, r.y2) && within(c.y2, r.y1, r.y2);
    const bool acrossY = strictlyBetween(c.y1, r.y1, r.y2) && strictlyBetween(c.y2, r.y1, r.y2) &&
                         within(c.x1, r.x1, r.x2) && within(c.x2, r.x1, r.x2);
    return acrossX || acrossY;
}

int32_t PiecesReachX(const sheet_piece* pieces, int32_t count, const sheet_region& r)
{
    // Starting from x1 means that no piece inside the region, or a null array, gives x1, so the
    // width used comes out as 0.
    int32_t reach = r.x1;
    for (int32_t i = 0; pieces && i < count; ++i)
        if (PieceInside(pieces[i], r)) reach = std::max({reach, pieces[i].x1, pieces[i].x2});
    return reach;
}

int32_t PiecesReachY(const sheet_piece* pieces, int32_t count, const sheet_region& r)
{
    int32_t reach = r.y1;
    for (int32_t i = 0; pieces && i < count; ++i)
        if (PieceInside(pieces[i], r)) reach = std::max({reach, pieces[i].y1, pieces[i].y2});
    return reach;
}

namespace {
template <class Item>
void shiftItem(Item& item, bool alongX, int32_t by)
{
    if (alongX) {
        item.x1 += by;
        item.x2 += by;
    } else {
        item.y1 += by;
        item.y2 += by;
    }
}
} // namespace

void SwapStrips(sheet_piece* pieces, int32_t pieceCount, sheet_waste* wastes, int32_t wasteCount,
                sheet_cut* cuts, int32_t cutCount, int32_t a, int32_t b, bool alongX,
                const sheet_region& regionA, const sheet_region& regionB, int32_t keep1,
                int32_t keep2, int32_t keep3, int32_t c)
{
    // Take strip A of 30 at 0..30, a kerf c of 4, and strip B of 60 at 34..94. A moves forward by
    // 64 to 64..94 and B back by 34 to 0..60, so B now starts the span and A ends it.
    const int32_t forward = b + c;
    const int32_t back = -(a + c);
    // Each item is tested once against the regions as given, so an item moved forward into B's old
    // span is not moved back again; an item inside both regions goes with A.
    for (int32_t i = 0; cuts && i < cutCount; ++i) {
        // The kept cuts are left where they are for the caller to place; -1 matches no index.
        if (i == keep1 || i == keep2 || i == keep3) continue;
        if (CutInside(cuts[i], regionA))
            shiftItem(cuts[i], alongX, forward);
        else if (CutInside(cuts[i], regionB))
            shiftItem(cuts[i], alongX, back);
    }
    for (int32_t i = 0; pieces && i < pieceCount; ++i) {
        if (PieceInside(pieces[i], regionA))
            shiftItem(pieces[i], alongX, forward);
        else if (PieceInside(pieces[i], regionB))
            shiftItem(pieces[i], alongX, back);
    }
    for (int32_t i = 0; wastes && i < wasteCount; ++i) {
        if (WasteInside(wastes[i], regionA))
            shiftItem(wastes[i], alongX, forward);
        else if (WasteInside(wastes[i], regionB))
            shiftItem(wastes[i], alongX, back);
    }
}

bool HasCrossingCut(const sheet_cut* cuts, int32_t count, int32_t i, int32_t limit,
                    const sheet_region& r)
{
    // This test comes before the null and range checks, so a limit below count answers true even
    // for a null table or a bad i.
    if (limit < count) return true;
    if (!cuts || i < 0 || i >= count) return false;
    // The rest starts at cut i's first end point, so cut i lies on its border and never counts as
    // crossing it.
    const sheet_region rest = makeRegion(cuts[i].x1, cuts[i].y1, r.x2, r.y2);
    if (rest.width == 0 || rest.height == 0) return false;
    for (int32_t k = 0; k < count; ++k)
        if (CutCrossesInterior(cuts[k], rest)) return true;
    return false;
}

bool MatchesPlacedPiece(const part2d* list, int32_t listCount, int32_t j, const sheet_piece& p)
{
    // The priority compared is that of the list entry the placed piece was made from, so
    // p.partIndex must index the list, just as j must.
    if (!list || j < 0 || j >= listCount || p.partIndex < 0 || p.partIndex >= listCount) return false;
    const part2d& piece = list[j];
    if (piece.value != list[p.partIndex].value) return false;
    // Absolute differences make the size independent of which corner comes first.
    const int32_t w = std::abs(p.x2 - p.x1);
    const int32_t h = std::abs(p.y2 - p.y1);
    if (w == piece.width && h == piece.height) return true;
    return piece.rotation != 0 && w == piece.height && h == piece.width;
}

// Stages 1 always allows and stages 2 passes the flag through. More stages allow from level stages
// - 2 on: with 4 stages, level 1 gives 0 and level 2 gives 1.
int32_t StageLimitAllows(int32_t level, int32_t flag, int32_t stages)
{
    if (stages == 1) return 1;
    if (stages == 2) return flag;
    return stages <= level + 2 ? 1 : 0;
}

int CompareIntsAscending(const int32_t& first, const int32_t& second)
{
    // The sign of the difference, without the overflow of subtracting.
    return (first > second) - (first < second);
}
