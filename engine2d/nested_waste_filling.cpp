// Waste filling after a nested run: the unplaced items that fit a waste
// rectangle, as many of each run of identical items as its area allows, are
// laid out on it by a nested run of their own; a sub-layout that leaves a
// single smaller waste replaces the waste with its pieces and that waste.

#include "engine2d/nested_waste_filling.h"

#include "engine2d/nested_engine.h"
#include "engine2d/piece_orders.h"

#include <algorithm>
#include <vector>

namespace {
bool identicalItems(const part2d& a, const part2d& b)
{
    return a.width == b.width && a.height == b.height && a.rotation == b.rotation;
}

double areaOf(int32_t w, int32_t h)
{
    return static_cast<double>(w) * h;
}

void reservePieces(Cut2DXChromosome& layout, int32_t n)
{
    if (n <= layout.pieceCapacity && (layout.pieces || n <= 0)) return;
    sheet_piece* table = new sheet_piece[static_cast<size_t>(n)];
    const int32_t keep = layout.pieces ? std::clamp(layout.pieceCount, 0, layout.pieceCapacity) : 0;
    if (keep > 0) std::copy(layout.pieces, layout.pieces + keep, table);
    delete[] layout.pieces;
    layout.pieces = table;
    layout.pieceCapacity = n;
}

// The unplaced items that fit the waste: for each run of identical items,
// laid as offered or else turned, as many as the waste's area holds.
std::vector<part2d> gatherCandidates(const TCutSingleSheet2D& optimiser, const Cut2DXChromosome& result,
                                     const part2d* items, int32_t n, const sheet_region& waste)
{
    auto unplaced = [&](int32_t j) {
        return result.item_placement && j < result.placementCapacity && result.item_placement[j] == -1;
    };
    const double room = areaOf(waste.width, waste.height);
    std::vector<part2d> candidates;
    int32_t j = 0;
    while (j < n) {
        const part2d& item = items[j];
        if (!unplaced(j) || item.width < 1 || item.height < 1) {
            ++j;
            continue;
        }
        const bool laid = optimiser.FitsAt(item, waste, false, 0, 0, false, nullptr, 0);
        const bool turned = !laid && item.rotation != 0 && optimiser.FitsAt(item, waste, true, 0, 0, false, nullptr, 0);
        if (!laid && !turned) {
            ++j;
            continue;
        }
        int32_t end = j + 1;
        while (end < n && identicalItems(items[end], item)) ++end;
        double counted = 0.0;
        for (int32_t m = j; m < end; ++m) {
            if (!unplaced(m)) continue;
            const double a = areaOf(items[m].width, items[m].height);
            if (counted + a > room) break;
            counted += a;
            part2d c = items[m];
            if (turned) {
                std::swap(c.width, c.height);
                c.turned = c.turned ? 0 : 1;
            }
            candidates.push_back(c);
        }
        j = end;
    }
    return candidates;
}

// Adds the scratch layout's priority areas to the result's, value by value,
// and keeps the values ascending.
void mergePriorities(Cut2DXChromosome& result, const Cut2DXChromosome& scratch)
{
    std::vector<int32_t> values;
    std::vector<double> areas;
    for (int32_t i = 0; result.distinct_priorities && result.surface_covered_by_priorities &&
                        i < result.number_of_used_priorities;
         ++i) {
        values.push_back(result.distinct_priorities[i]);
        areas.push_back(result.surface_covered_by_priorities[i]);
    }
    for (int32_t i = 0; scratch.distinct_priorities && scratch.surface_covered_by_priorities &&
                        i < scratch.number_of_used_priorities;
         ++i) {
        const auto at = std::find(values.begin(), values.end(), scratch.distinct_priorities[i]);
        if (at != values.end()) {
            areas[static_cast<size_t>(at - values.begin())] += scratch.surface_covered_by_priorities[i];
        } else {
            values.push_back(scratch.distinct_priorities[i]);
            areas.push_back(scratch.surface_covered_by_priorities[i]);
        }
    }
    const int32_t count = static_cast<int32_t>(values.size());
    result.allocatePriorities(count);
    std::copy(values.begin(), values.end(), result.distinct_priorities);
    std::copy(areas.begin(), areas.end(), result.surface_covered_by_priorities);
    SortIntsWithPairs(result.distinct_priorities, result.surface_covered_by_priorities, 0, count - 1);
}

// Takes the scratch layout of waste i over into the result and removes the
// waste.
void mergeSubLayout(Cut2DXChromosome& result, const Cut2DXChromosome& scratch, const std::vector<part2d>& candidates,
                    int32_t i, const sheet_waste& r)
{
    result.covered_area_by_parts_full += scratch.covered_area_by_parts_full;
    result.waste_area += scratch.waste_area - areaOf(r.width, r.height);
    for (size_t c = 0; c < candidates.size(); ++c) {
        if (!scratch.item_placement || static_cast<int32_t>(c) >= scratch.placementCapacity) break;
        if (scratch.item_placement[c] != 0) continue;
        const int32_t index = candidates[c].index;
        if (result.item_placement && index >= 0 && index < result.placementCapacity) result.item_placement[index] = 0;
    }

    const int32_t addedWastes = scratch.wastes ? scratch.wasteCount : 0;
    if (result.wasteCount + addedWastes > result.wasteCapacity || !result.wastes) result.GrowWasteTable(addedWastes);
    for (int32_t w = 0; w < addedWastes; ++w) {
        sheet_waste moved = scratch.wastes[w];
        moved.x1 += r.x1;
        moved.x2 += r.x1;
        moved.y1 += r.y1;
        moved.y2 += r.y1;
        result.wastes[result.wasteCount++] = moved;
    }
    const int32_t addedPieces = scratch.pieces ? scratch.pieceCount : 0;
    reservePieces(result, result.pieceCount + addedPieces);
    for (int32_t p = 0; p < addedPieces; ++p) {
        sheet_piece moved = scratch.pieces[p];
        moved.x1 += r.x1;
        moved.x2 += r.x1;
        moved.y1 += r.y1;
        moved.y2 += r.y1;
        result.last_x = std::max(result.last_x, moved.x2);
        result.last_y = std::max(result.last_y, moved.y2);
        result.pieces[result.pieceCount++] = moved;
    }
    mergePriorities(result, scratch);

    for (int32_t w = i; w + 1 < result.wasteCount; ++w) result.wastes[w] = result.wastes[w + 1];
    --result.wasteCount;
}
} // namespace

bool FillNestedWastes(TCutSingleSheet2D& optimiser, Cut2DXChromosome& result, const part2d* items, int32_t n,
                      int32_t strategy)
{
    if (!items || n <= 0 || !result.wastes || !result.item_placement) return false;
    bool changed = false;
    // Wastes appended during the pass are visited in it; one that moves into
    // a removed waste's place waits for the next pass.
    for (int32_t i = 0; i < result.wasteCount; ++i) {
        const sheet_waste r = result.wastes[i];
        if (r.width < 1 || r.height < 1) continue;
        const sheet_region region = regionOf(r);
        const std::vector<part2d> candidates = gatherCandidates(optimiser, result, items, n, region);
        if (candidates.empty()) continue;

        const int32_t m = static_cast<int32_t>(candidates.size());
        Cut2DXChromosome scratch;
        scratch.itemCount = m;
        scratch.width = r.width;
        scratch.height = r.height;
        scratch.Allocate();
        scratch.Reset();
        EvolveNested(optimiser, scratch, candidates.data(), m, region, strategy, m);

        if (scratch.wasteCount != 1 || !scratch.wastes) continue;
        if (scratch.wastes[0].width == r.width && scratch.wastes[0].height == r.height) continue;
        mergeSubLayout(result, scratch, candidates, i, r);
        changed = true;
    }
    return changed;
}
