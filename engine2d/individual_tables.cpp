// The parts of the one-sheet individuals that need no knowledge of which
// individual they serve: the waste figures, the second position of a group
// exchange, the copy of the layout tables and the result's placement table.

#include "engine2d/individual_tables.h"

#include <cmath>

namespace engine2d {

void measureWastes(const TSheet& sheet, double& surface, double& largest1, double& largest2, double& largest3)
{
    // Every figure is reset first, so a sheet without a waste table reports zero waste.
    surface = 0.0;
    largest1 = largest2 = largest3 = 0.0;
    if (!sheet.wastes) return;
    for (int32_t i = 0; i < sheet.wasteCount; ++i) {
        const sheet_waste& w = sheet.wastes[i];
        // Wastes with no positive width or height are skipped.
        if (w.width < 1 || w.height < 1) continue;
        const double a = static_cast<double>(w.width) * w.height;
        surface += a;
        if (a - largest1 > 0.01) {
            largest3 = largest2;
            largest2 = largest1;
            largest1 = a;
        } else if (std::fabs(a - largest1) <= 0.01) {
            largest3 = largest2;
            largest2 = largest1;
        } else if (a - largest2 > 0.01) {
            largest3 = largest2;
            largest2 = a;
        } else if (std::fabs(a - largest2) <= 0.01) {
            largest3 = largest2;
        } else if (a - largest3 > 0.01) {
            largest3 = a;
        }
    }
}

int32_t otherSizeShortOfEnds(const part2d* items, int32_t first, int32_t last, int32_t a, int32_t b)
{
    // Sizes are compared by item number with items[a]. The walk goes up from b while the size
    // matches. Reaching last counts as not found, and the walk then goes down from b.
    int32_t j = b;
    while (j < last && sameSize(items[a], items[j])) ++j;
    if (j == last) {
        j = b;
        while (j > first && sameSize(items[a], items[j])) --j;
        // If the downward walk also reaches first, b itself is returned. So first and last are
        // returned only when one of them is b.
        if (j == first) j = b;
    }
    return j;
}

void copyLayoutTables(TSheet& to, const TSheet& source)
{
    // A table grows only when it is too small for the source's entries. Counts are taken as 0 when
    // the source table is absent.
    if (source.pieces && to.pieceCapacity < source.pieceCount) to.allocatePieces(source.pieceCount);
    if (source.cuts && to.cutCapacity < source.cutCount) to.allocateCuts(source.cutCount);
    if (source.wastes && to.wasteCapacity < source.wasteCount) to.allocateWastes(source.wasteCount);
    to.pieceCount = source.pieces ? source.pieceCount : 0;
    to.cutCount = source.cuts ? source.cutCount : 0;
    to.wasteCount = source.wastes ? source.wasteCount : 0;
    copyEntries(to.pieces, source.pieces, to.pieceCount);
    copyEntries(to.cuts, source.cuts, to.cutCount);
    copyEntries(to.wastes, source.wastes, to.wasteCount);
}

void reservePlacements(Cut2DXChromosome& result, int32_t needed)
{
    // A table already large enough is kept. A new one is sized for result.itemCount, which
    // ExportTo has already raised to at least n, and it is null when the count is 0 or less.
    if (result.item_placement && result.placementCapacity >= needed) return;
    delete[] result.item_placement;
    result.item_placement = newTable<int32_t>(result.itemCount);
    result.placementCapacity = result.item_placement ? result.itemCount : 0;
}

} // namespace engine2d
