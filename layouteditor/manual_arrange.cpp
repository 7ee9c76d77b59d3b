// Set-up, limits, getters and the one-slot table operations of the layout
// editor's sheet plan.

#include "layouteditor/manual_arrange.h"

#include <algorithm>
#include <utility>

namespace {
// Allocates n value-initialised entries, so every field of a new slot starts at zero. A count of
// zero or below gives null rather than an empty array, and callers clamp the stored count to 0
// themselves.
template <class T>
T* newTable(int32_t n)
{
    return n > 0 ? new T[static_cast<size_t>(n)]() : nullptr;
}

// The loader hands corners in either order; only a fully reversed rectangle is
// turned round, a mixed one is kept as given.
void orderCorners(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2)
{
    if (x1 > x2 && y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
}

// A copy of the table without entry k; null when nothing is left.
template <class T>
T* tableWithout(const T* table, int32_t count, int32_t k)
{
    // Callers check 0 <= k < count first. The survivors keep their order and close the gap, and a
    // one-entry table gives null because newTable(0) does.
    T* fresh = newTable<T>(count - 1);
    int32_t to = 0;
    for (int32_t j = 0; j < count; ++j)
        if (j != k) fresh[to++] = table[j];
    return fresh;
}
} // namespace

// Creates the plan on first use, then replaces the piece table by n zeroed slots; a negative n
// leaves an empty table. The covered area restarts at zero because SetPiece sums it slot by slot.
void TCut2DXManualArrange::SetNumberOfPieces(int32_t n)
{
    if (!layout) layout = std::make_unique<Chromosome>();
    delete[] layout->pieces;
    layout->pieces = newTable<sheet_piece>(n);
    layout->pieceCapacity = n > 0 ? n : 0;
    layout->pieceCount = n > 0 ? n : 0;
    layout->covered_area_by_parts_full = 0.0;
    layout->covered_area_percent = 0.0;
}

// The loader sets the pieces first; resetting the covered area here as well
// would lose their area, so only the piece table's set-up resets it.
void TCut2DXManualArrange::SetNumberOfWastes(int32_t n)
{
    if (!layout) layout = std::make_unique<Chromosome>();
    layout->replaceWastes(newTable<sheet_waste>(n), n);
    layout->wasteCount = n > 0 ? n : 0;
    // The plan's width is the x extent sheet_length and its height the y extent sheet_width, the
    // same pairing countingTrims uses when it compares x2 with sheet_length.
    layout->width = sheet_length;
    layout->height = sheet_width;
}

void TCut2DXManualArrange::SetNumberOfCuts(int32_t n)
{
    if (!layout) layout = std::make_unique<Chromosome>();
    layout->replaceCuts(newTable<sheet_cut>(n), n);
    layout->cutCount = n > 0 ? n : 0;
    layout->width = sheet_length;
    layout->height = sheet_width;
}

void TCut2DXManualArrange::SetPiece(int32_t i, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                    uint8_t rotated, int32_t item_data)
{
    if (!layout) return;
    if (i >= 0 && i < layout->pieceCount) {
        orderCorners(x1, y1, x2, y2);
        sheet_piece& p = layout->pieces[i];
        // The slot's old area is taken back before the new one is added, so setting one index
        // twice counts it once: a slot holding 10 by 20 that is set to 30 by 5 changes the total
        // by -200 + 150. The products are formed in double, so large sides do not overflow int32.
        if (p.width > 0 || p.height > 0)
            layout->covered_area_by_parts_full -= double(p.width) * double(p.height);
        layout->covered_area_by_parts_full += (double(x2) - x1) * (double(y2) - y1);
        p.x1 = x1;
        p.y1 = y1;
        p.x2 = x2;
        p.y2 = y2;
        p.width = x2 - x1;
        p.height = y2 - y1;
        p.rotated = rotated;
        // partIndex mirrors the slot's position; takeOutPiece keeps this when entries shift down.
        p.partIndex = i;
        p.userData = item_data;
    }
    layout->width = sheet_length;
    layout->height = sheet_width;
}

void TCut2DXManualArrange::SetWaste(int32_t i, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Wastes carry no area, so unlike SetPiece nothing else changes.
    if (!layout || i < 0 || i >= layout->wasteCount) return;
    orderCorners(x1, y1, x2, y2);
    sheet_waste& w = layout->wastes[i];
    w.x1 = x1;
    w.y1 = y1;
    w.x2 = x2;
    w.y2 = y2;
    w.width = x2 - x1;
    w.height = y2 - y1;
}

void TCut2DXManualArrange::SetCut(int32_t i, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                  int32_t thickness)
{
    if (!layout || i < 0 || i >= layout->cutCount) return;
    // A cut's first end point is the one with the smaller varying coordinate.
    if (x1 > x2 || y1 > y2) {
        // Both coordinates are swapped together. A horizontal cut has equal y values, so only x
        // changes: (50, 10, 20, 10) becomes (20, 10, 50, 10).
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    sheet_cut& c = layout->cuts[i];
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.thickness = thickness;
}

void TCut2DXManualArrange::SetCutWidth(int32_t v)
{
    // Negative values become 0, as in the breakage and tolerance setters below.
    cut_width = std::max(v, 0);
}

void TCut2DXManualArrange::SetMinimalBreakWidth(int32_t v)
{
    minimal_break_width = std::max(v, 0);
}

void TCut2DXManualArrange::SetSizeTolerance(int32_t v)
{
    size_tolerance = std::max(v, 0);
}

void TCut2DXManualArrange::SetMaximalCutLength(int32_t v)
{
    // Anything below 1 is stored as 0, the "not given" value that initMaximalCutLength later
    // replaces by the longer sheet side.
    maximal_cut_length = v < 1 ? 0 : v;
}

void TCut2DXManualArrange::SetFirstDirection(int32_t v)
{
    // An unknown code falls back to 2 rather than keeping the previous value.
    first_direction = (v >= 0 && v <= 2) ? v : 2;
}

void TCut2DXManualArrange::SetOnlyPiecesOfTheSameSizeInAStrip(int32_t v)
{
    same_size_in_strip = (v == 0 || v == 1) ? v : 0;
}

void TCut2DXManualArrange::SetMode(int32_t v)
{
    // Unlike the other setters, an out-of-range mode is ignored and the previous mode stays.
    if (v >= 0 && v <= 2) mode = v;
}

void TCut2DXManualArrange::GetMode(int32_t& m) const
{
    m = mode;
}

void TCut2DXManualArrange::GetNumberOfPieces(int32_t& n) const
{
    n = layout ? layout->pieceCount : 0;
}

void TCut2DXManualArrange::GetPiece(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                                    int32_t& rotated, int32_t& item_data) const
{
    if (!layout || i < 0 || i >= layout->pieceCount) return;
    const sheet_piece& p = layout->pieces[i];
    x1 = p.x1;
    y1 = p.y1;
    x2 = p.x2;
    y2 = p.y2;
    rotated = p.rotated;
    item_data = p.userData;
}

void TCut2DXManualArrange::GetNumberOfWastes(int32_t& n) const
{
    n = layout ? layout->wasteCount : 0;
}

void TCut2DXManualArrange::GetWaste(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2,
                                    int32_t& y2) const
{
    if (!layout || i < 0 || i >= layout->wasteCount) return;
    const sheet_waste& w = layout->wastes[i];
    x1 = w.x1;
    y1 = w.y1;
    x2 = w.x2;
    y2 = w.y2;
}

void TCut2DXManualArrange::GetNumberOfCuts(int32_t& n) const
{
    n = layout ? layout->cutCount : 0;
}

void TCut2DXManualArrange::GetCut(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                                  int32_t& thickness) const
{
    if (!layout || i < 0 || i >= layout->cutCount) return;
    const sheet_cut& c = layout->cuts[i];
    x1 = c.x1;
    y1 = c.y1;
    x2 = c.x2;
    y2 = c.y2;
    thickness = c.thickness;
}

void TCut2DXManualArrange::GetCoveredArea(double& a) const
{
    a = layout ? layout->covered_area_by_parts_full : 0.0;
}

// Grows the table by exactly one slot per call, copying the n old entries, so capacity equals
// count afterwards; the new entry's index n is returned. References into the old table do not
// survive, which is why placement passes piece indexes around.
int32_t TCut2DXManualArrange::appendPiece(const sheet_piece& p)
{
    const int32_t n = layout->pieceCount;
    sheet_piece* fresh = newTable<sheet_piece>(n + 1);
    for (int32_t j = 0; j < n; ++j) fresh[j] = layout->pieces[j];
    fresh[n] = p;
    delete[] layout->pieces;
    layout->pieces = fresh;
    layout->pieceCapacity = n + 1;
    layout->pieceCount = n + 1;
    return n;
}

// Writes the slot at the current count and returns that old count as the new index before
// incrementing. Callers hold wastes by copy across appends.
int32_t TCut2DXManualArrange::appendWaste(const sheet_waste& w)
{
    layout->GrowWasteTable();
    layout->wastes[layout->wasteCount] = w;
    return layout->wasteCount++;
}

int32_t TCut2DXManualArrange::appendCut(const sheet_cut& c)
{
    layout->GrowCutTable();
    layout->cuts[layout->cutCount] = c;
    return layout->cutCount++;
}

// Entries after k move down one place and their partIndex drops with them: taking k = 1 out of
// four pieces turns pieces 2 and 3 into 1 and 2.
void TCut2DXManualArrange::takeOutPiece(int32_t k)
{
    const int32_t n = layout->pieceCount;
    if (k < 0 || k >= n) return;
    sheet_piece* fresh = tableWithout(layout->pieces, n, k);
    for (int32_t j = k; j < n - 1; ++j) --fresh[j].partIndex;
    delete[] layout->pieces;
    layout->pieces = fresh;
    layout->pieceCapacity = n - 1;
    layout->pieceCount = n - 1;
}

// Every waste index above k drops by one, so an index kept from before the call must be adjusted,
// as PlacePartOnSheet does for its new wastes.
void TCut2DXManualArrange::takeOutWaste(int32_t k)
{
    const int32_t n = layout->wasteCount;
    if (k < 0 || k >= n) return;
    layout->replaceWastes(tableWithout(layout->wastes, n, k), n - 1);
    layout->wasteCount = n - 1;
}

void TCut2DXManualArrange::takeOutCut(int32_t k)
{
    const int32_t n = layout->cutCount;
    if (k < 0 || k >= n) return;
    layout->replaceCuts(tableWithout(layout->cuts, n, k), n - 1);
    layout->cutCount = n - 1;
}

// Loose cuts go before the listener runs; clearing notify lets a compound edit run several steps
// and report once.
void TCut2DXManualArrange::finishEdit()
{
    RemoveLooseCuts();
    if (notify && on_change) on_change(on_change_data);
}
