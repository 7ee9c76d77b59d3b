#pragma once
// What the three one-sheet individuals (guillotine, N-stage and nested) have
// in common: their per-item and priority tables, the runs of equal items, the
// exchange inside a priority group that mutation makes, the waste figures and
// the priority coverage they are ranked by, copying, and the hand-over to a
// one-sheet result. Each individual keeps its own member functions; they
// call these. The templates take any of the three, whose shared fields carry
// the same names.

#include "engine2d/cut2dx_chromosome.h"
#include "engine2d/sheet_layout.h"
#include "engine2d/sheet_records.h"
#include "engine2d/stable_order.h"
#include "platform/random.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine2d {

// n value-initialised entries, none for n <= 0.
template <class T>
T* newTable(int32_t n)
{
    return n > 0 ? new T[static_cast<size_t>(n)]() : nullptr;
}

template <class T>
void releaseTable(T*& table)
{
    delete[] table;
    table = nullptr;
}

template <class T>
void copyEntries(T* to, const T* from, int32_t n)
{
    if (!to || !from || n <= 0) return;
    std::copy(from, from + n, to);
}

inline bool sameSize(const part2d& a, const part2d& b)
{
    return a.width == b.width && a.height == b.height;
}

inline double sheetArea(const TSheet& s)
{
    return static_cast<double>(s.width) * s.height;
}

// -1 when a is larger by more than 0.01, 1 when b is, else 0.
inline int largerFirstWithin(double a, double b)
{
    if (a - b > 0.01) return -1;
    if (b - a > 0.01) return 1;
    return 0;
}

// The total area of the wastes and the three largest of them. A waste of
// negative extent (pinched to nothing by a block or row that ends less than
// a blade width before its edge) holds no material and must not take area off
// the others.
void measureWastes(const TSheet& sheet, double& surface, double& largest1, double& largest2, double& largest3);

// Draws a priority group, then two positions in it, and exchanges what the
// order holds at the first and at the position otherOf(group, first, last,
// a, b) chooses. Nothing is exchanged (after the group draw) when the group
// does not lie inside the order.
template <class OtherOf>
void swapInRandomGroup(int32_t* order, int32_t n, const int32_t* groupEnds, int32_t groupCount, OtherOf otherOf)
{
    const int32_t g = platform::engineRand() % groupCount;
    const int32_t first = g == 0 ? 0 : groupEnds[g - 1] + 1;
    const int32_t last = groupEnds[g];
    const int32_t s = last - first + 1;
    if (s < 1 || first < 0 || last >= n) return;
    const int32_t a = platform::engineRand() % s + first;
    const int32_t b = platform::engineRand() % s + first;
    std::swap(order[a], order[otherOf(g, first, last, a, b)]);
}
// The guillotine and nested engines' choice of the second position in a
// group of mixed sizes: looks for an item of another size by item number,
// not by what the order holds there; upwards from b short of the group's
// last position, then downwards short of its first, else b itself.
int32_t otherSizeShortOfEnds(const part2d* items, int32_t first, int32_t last, int32_t a, int32_t b);

// Priority levels an individual can be ranked by: none unless both tables
// exist.
template <class Individual>
int32_t usedPriorities(const Individual& c)
{
    return (c.distinct_priorities && c.surface_covered_by_priorities) ? c.number_of_used_priorities : 0;
}

// Priority level i: the smaller value first, then the smaller uncovered area
// (within 0.01).
template <class Individual>
int comparePriorityLevel(const Individual& a, const Individual& b, int32_t i)
{
    if (a.distinct_priorities[i] < b.distinct_priorities[i]) return -1;
    if (a.distinct_priorities[i] > b.distinct_priorities[i]) return 1;
    const double ua = sheetArea(a) - a.surface_covered_by_priorities[i];
    const double ub = sheetArea(b) - b.surface_covered_by_priorities[i];
    if (ub - ua > 0.01) return -1;
    if (ua - ub > 0.01) return 1;
    return 0;
}

// Replaces the order, distinct-priority, rotation-gene and placement tables
// by n fresh entries each (none for n <= 0).
template <class Individual>
void replaceItemTables(Individual& c, int32_t n)
{
    releaseTable(c.order);
    releaseTable(c.distinct_priorities);
    releaseTable(c.rotationGenes);
    releaseTable(c.placement);
    c.order = newTable<int32_t>(n);
    c.distinct_priorities = newTable<int32_t>(n);
    c.rotationGenes = newTable<uint8_t>(n);
    c.placement = newTable<int8_t>(n);
}

// Releases the shared per-item tables, the priority areas and the layout
// tables; no priority level is left and every count is 0.
template <class Individual>
void releaseIndividualTables(Individual& c, int32_t& priorityCapacity)
{
    replaceItemTables(c, 0);
    releaseTable(c.surface_covered_by_priorities);
    priorityCapacity = 0;
    c.number_of_used_priorities = 0;
    c.freeSheetTables();
    c.pieceCount = c.cutCount = c.wasteCount = 0;
}

// By position: how many positions from here on hold items of the same laid
// size, and how many of the same size up to a turn, all of them turnable.
template <class Individual>
void computeRuns(Individual& c, const part2d* items)
{
    const int32_t n = c.itemCount;
    if (!items || !c.order || !c.sameSizeRuns || !c.turnableRuns || n <= 0) return;
    c.sameSizeRuns[n - 1] = 1;
    c.turnableRuns[n - 1] = 1;
    for (int32_t i = n - 2; i >= 0; --i) {
        const int32_t ia = c.order[i];
        const int32_t ib = c.order[i + 1];
        const part2d& a = items[ia];
        const part2d& b = items[ib];
        const bool sameLaid =
            c.laidWidth(a, ia) == c.laidWidth(b, ib) && c.laidHeight(a, ia) == c.laidHeight(b, ib);
        c.sameSizeRuns[i] = sameLaid ? c.sameSizeRuns[i + 1] + 1 : 1;
        const bool sameUpToTurn = sameSize(a, b) || (a.width == b.height && a.height == b.width);
        c.turnableRuns[i] = (sameUpToTurn && a.rotation != 0 && b.rotation != 0) ? c.turnableRuns[i + 1] + 1 : 1;
    }
}

// The distinct priorities of the placed items in ascending order and the
// area each covers (with one level, the whole covered area). The area table
// holds n entries, every possible count; it is made once and reused, so that
// ranking a child allocates nothing.
template <class Individual>
void computePriorityAreas(Individual& c, int32_t& priorityCapacity, const part2d* items)
{
    const int32_t n = c.itemCount;
    if (!c.surface_covered_by_priorities || priorityCapacity < n) {
        releaseTable(c.surface_covered_by_priorities);
        c.surface_covered_by_priorities = newTable<double>(n);
        priorityCapacity = c.surface_covered_by_priorities ? n : 0;
    }
    c.number_of_used_priorities = 0;
    if (!items || !c.placement || !c.distinct_priorities || n <= 0) return;

    int32_t* distinct = c.distinct_priorities;
    double* areas = c.surface_covered_by_priorities;
    int32_t count = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (c.placement[i] != 0) continue;
        bool seen = false;
        for (int32_t j = 0; j < count && !seen; ++j) seen = distinct[j] == items[i].value;
        if (!seen) distinct[count++] = items[i].value;
    }
    stableSortBy(distinct, count, [](int32_t a, int32_t b) { return a < b; });
    c.number_of_used_priorities = count;
    if (count == 1) {
        areas[0] = c.covered_area_by_parts_full;
        return;
    }
    for (int32_t j = 0; j < count; ++j) areas[j] = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        if (c.placement[i] != 0) continue;
        for (int32_t j = 0; j < count; ++j) {
            if (distinct[j] != items[i].value) continue;
            areas[j] += static_cast<double>(items[i].width) * items[i].height;
            break;
        }
    }
}

template <class Individual>
void computeWasteStatistics(Individual& c)
{
    measureWastes(c, c.waste_surface, c.surfmax1, c.surfmax2, c.surfmax3);
}

// Grows each layout table that is too small for the source's entries and
// copies pieces, cuts and wastes with their counts (an absent source table
// counts 0).
void copyLayoutTables(TSheet& to, const TSheet& source);

// The fields all three individuals carry besides their layout tables and
// priorities: the first n entries of order, rotation genes and placement,
// the figures, the sheet size, the reach, the hook, the waste type, the
// capacity and the group count.
template <class Individual>
void copySharedFields(Individual& to, const Individual& source, int32_t n)
{
    copyEntries(to.order, source.order, n);
    copyEntries(to.rotationGenes, source.rotationGenes, n);
    copyEntries(to.placement, source.placement, n);
    to.covered_area_by_parts_full = source.covered_area_by_parts_full;
    to.waste_surface = source.waste_surface;
    to.surfmax1 = source.surfmax1;
    to.surfmax2 = source.surfmax2;
    to.surfmax3 = source.surfmax3;
    to.width = source.width;
    to.height = source.height;
    to.last_x = source.last_x;
    to.last_y = source.last_y;
    to.comparisonHook = source.comparisonHook;
    to.wasteType = source.wasteType;
    to.capacity = source.capacity;
    to.groupCount = source.groupCount;
}

// New copies of the source's priority levels; the area table is remade, with
// room for at least n, when it is too small.
template <class Individual>
void copyPriorities(Individual& to, int32_t& priorityCapacity, const Individual& source, int32_t n)
{
    const int32_t k = usedPriorities(source);
    if (k > priorityCapacity || !to.surface_covered_by_priorities) {
        releaseTable(to.surface_covered_by_priorities);
        const int32_t size = std::max(k, n);
        to.surface_covered_by_priorities = newTable<double>(size);
        priorityCapacity = to.surface_covered_by_priorities ? size : 0;
    }
    to.number_of_used_priorities = k;
    copyEntries(to.distinct_priorities, source.distinct_priorities, k);
    copyEntries(to.surface_covered_by_priorities, source.surface_covered_by_priorities, k);
}

// Makes sure the result's placement table holds `needed` entries; a new one
// is sized for the result's item count.
void reservePlacements(Cut2DXChromosome& result, int32_t needed);

// Hands the layout over to a one-sheet result: pieces (and cuts, unless the
// layout has none of its own) into the result's tables, kept when large
// enough, since the run later writes the pieces of further copies of the
// layout into them; the wastes into a table of their exact count; the sheet
// size, the figures, the reach and the priority levels.
template <class Individual>
void exportLayout(const Individual& c, Cut2DXChromosome& result, bool withCuts)
{
    const int32_t piecesN = c.pieces ? c.pieceCount : 0;
    const int32_t cutsN = withCuts && c.cuts ? c.cutCount : 0;
    const int32_t wastesN = c.wastes ? c.wasteCount : 0;
    if (piecesN > result.pieceCapacity || !result.pieces)
        result.allocatePieces(std::max(piecesN, result.itemCount));
    copyEntries(result.pieces, c.pieces, piecesN);
    if (withCuts) {
        if (cutsN > result.cutCapacity || !result.cuts)
            result.allocateCuts(std::max(cutsN, 6 * result.itemCount + 2));
        copyEntries(result.cuts, c.cuts, cutsN);
    }
    result.allocateWastes(wastesN);
    copyEntries(result.wastes, c.wastes, wastesN);

    result.covered_area_by_parts_full = c.covered_area_by_parts_full;
    result.surfmax1 = c.surfmax1;
    result.surfmax2 = c.surfmax2;
    result.surfmax3 = c.surfmax3;
    result.waste_area = c.waste_surface;
    result.pieceCount = piecesN;
    result.cutCount = cutsN;
    result.wasteCount = wastesN;
    result.width = c.width;
    result.height = c.height;
    result.last_x = c.last_x;
    result.last_y = c.last_y;
    const int32_t k = usedPriorities(c);
    result.allocatePriorities(k);
    copyEntries(result.distinct_priorities, c.distinct_priorities, k);
    copyEntries(result.surface_covered_by_priorities, c.surface_covered_by_priorities, k);
}

} // namespace engine2d
