// The seeding orders, the identical-items test and the empty layout of the
// one-sheet genetic engines.

#include "engine2d/genetic_frame.h"

#include "engine2d/piece_orders.h"

namespace engine2d {

// Selector values 0 to 4 pick how the index array order is sorted in place; cases 1 and 2 also
// take the group ends.
void applySeedingOrder(int32_t which, const part2d* items, int32_t* order, int32_t n, const int32_t* groupEnds,
                       int32_t groupCount)
{
    switch (which) {
    case 0: SortPartIndexByArea(items, order, 0, n - 1); break;
    case 1: OrderRunsByCount(items, order, n, groupEnds, groupCount); break;
    case 2: OrderRunsByArea(items, order, n, groupEnds, groupCount); break;
    case 3: SortPartIndexByLongerSide(items, order, 0, n - 1); break;
    case 4: SortPartIndexByShorterSide(items, order, 0, n - 1); break;
    default: break; // the identity stays
    }
}

// A null array or an n of 0 gives false, and a single item gives true. Only width and height are
// compared, so a turned copy does not count as the same.
bool allSameSize(const part2d* items, int32_t n)
{
    bool identical = items && n > 0;
    for (int32_t i = 1; identical && i < n; ++i)
        identical = items[i].width == items[0].width && items[i].height == items[0].height;
    return identical;
}

// The whole sheet becomes one waste with no pieces or cuts, so the waste area and surfmax1 both
// equal W times H.
void writeEmptyLayout(Cut2DXChromosome& result, int32_t W, int32_t H)
{
    result.width = W;
    result.height = H;
    result.pieceCount = 0;
    result.cutCount = 0;
    result.allocateWastes(1);
    result.wastes[0].x1 = 0;
    result.wastes[0].y1 = 0;
    result.wastes[0].x2 = W;
    result.wastes[0].y2 = H;
    result.wastes[0].width = W;
    result.wastes[0].height = H;
    result.wasteCount = 1;
    // Multiplying in double keeps W times H from overflowing int32 on large sheets.
    const double area = static_cast<double>(W) * H;
    result.covered_area_by_parts_full = 0.0;
    result.waste_area = area;
    result.surfmax1 = area;
    result.surfmax2 = result.surfmax3 = 0.0;
    result.last_x = result.last_y = 0;
    result.allocatePriorities(0);
}

} // namespace engine2d
