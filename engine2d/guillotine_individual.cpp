// The guillotine individual: its tables, the runs of equal items its decoder
// lays as blocks, mutation, the priority coverage and waste figures it is
// ranked by, the two rankings, copying and the hand-over to a one-sheet
// result.

#include "engine2d/guillotine_individual.h"

#include "engine2d/stable_order.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
template <class T>
T* newTable(int32_t n)
{
    return n > 0 ? new T[static_cast<size_t>(n)]() : nullptr;
}

template <class T>
void release(T*& table)
{
    delete[] table;
    table = nullptr;
}

template <class T>
void copyEntries(T* to, const T* from, int32_t n)
{
    if (!to || !from) return;
    std::copy(from, from + std::max(n, 0), to);
}

double sheetArea(const TSheet& s)
{
    return static_cast<double>(s.width) * s.height;
}

// -1 when a reaches less far than b (better), 1 when farther, 0 when even:
// along x on a sheet wider than high, along y on one higher than wide, by
// the shorter reach on a square one.
int compareExtent(const Cut2DXChromosomeGuillotine& a, const Cut2DXChromosomeGuillotine& b)
{
    int32_t ea = 0;
    int32_t eb = 0;
    if (a.height < a.width) {
        ea = a.last_x;
        eb = b.last_x;
    } else if (a.height > a.width) {
        ea = a.last_y;
        eb = b.last_y;
    } else {
        ea = std::min(a.last_x, a.last_y);
        eb = std::min(b.last_x, b.last_y);
    }
    return ea < eb ? -1 : (ea > eb ? 1 : 0);
}

// -1 when a's value is larger by more than 0.01, 1 when b's is, else 0.
int largerFirst(double a, double b)
{
    if (a - b > 0.01) return -1;
    if (b - a > 0.01) return 1;
    return 0;
}

int compareLargestWastes(const Cut2DXChromosomeGuillotine& a, const Cut2DXChromosomeGuillotine& b)
{
    if (int c = largerFirst(a.surfmax1, b.surfmax1)) return c;
    if (int c = largerFirst(a.surfmax2, b.surfmax2)) return c;
    return largerFirst(a.surfmax3, b.surfmax3);
}

// Priority level i: the smaller value first, then the smaller uncovered area
// (within 0.01).
int comparePriorityLevel(const Cut2DXChromosomeGuillotine& a, const Cut2DXChromosomeGuillotine& b, int32_t i)
{
    if (a.distinct_priorities[i] < b.distinct_priorities[i]) return -1;
    if (a.distinct_priorities[i] > b.distinct_priorities[i]) return 1;
    const double ua = sheetArea(a) - a.surface_covered_by_priorities[i];
    const double ub = sheetArea(b) - b.surface_covered_by_priorities[i];
    if (ub - ua > 0.01) return -1;
    if (ua - ub > 0.01) return 1;
    return 0;
}

int32_t usedPriorities(const Cut2DXChromosomeGuillotine& c)
{
    return (c.distinct_priorities && c.surface_covered_by_priorities) ? c.number_of_used_priorities : 0;
}

bool sameSize(const part2d& a, const part2d& b)
{
    return a.width == b.width && a.height == b.height;
}
} // namespace

Cut2DXChromosomeGuillotine::Cut2DXChromosomeGuillotine()
{
    clearSheet();
}

Cut2DXChromosomeGuillotine::~Cut2DXChromosomeGuillotine()
{
    Free();
}

void Cut2DXChromosomeGuillotine::Allocate(int32_t n, int32_t pieceCapacityBound)
{
    Free();
    itemCount = std::max(n, 0);
    capacity = pieceCapacityBound;
    // The capacity bounds what fits by area; an item is placed at most once,
    // so n bounds it as well. The larger of the two can never be exceeded:
    // every block adds at most 4 cuts and 3 free rectangles per piece.
    const int32_t c = std::max(std::max(capacity, itemCount), 0);
    order = newTable<int32_t>(itemCount);
    sameSizeRuns = newTable<int32_t>(itemCount);
    turnableRuns = newTable<int32_t>(itemCount);
    directionGenes = newTable<int32_t>(itemCount);
    distinct_priorities = newTable<int32_t>(itemCount);
    rotationGenes = newTable<uint8_t>(itemCount);
    placement = newTable<int8_t>(itemCount);
    allocatePieces(c);
    allocateCuts(6 * c + 2);
    allocateWastes(8 * c + 4);
}

void Cut2DXChromosomeGuillotine::Free()
{
    release(order);
    release(sameSizeRuns);
    release(turnableRuns);
    release(directionGenes);
    release(distinct_priorities);
    release(rotationGenes);
    release(placement);
    release(surface_covered_by_priorities);
    m_priorityCapacity = 0;
    number_of_used_priorities = 0;
    freeSheetTables();
    pieceCount = cutCount = wasteCount = 0;
}

int32_t Cut2DXChromosomeGuillotine::laidWidth(const part2d& item, int32_t itemNumber) const
{
    return rotationGenes[itemNumber] ? item.height : item.width;
}

int32_t Cut2DXChromosomeGuillotine::laidHeight(const part2d& item, int32_t itemNumber) const
{
    return rotationGenes[itemNumber] ? item.width : item.height;
}

void Cut2DXChromosomeGuillotine::ComputeRuns(const part2d* items)
{
    const int32_t n = itemCount;
    if (!items || !order || n <= 0) return;
    sameSizeRuns[n - 1] = 1;
    turnableRuns[n - 1] = 1;
    for (int32_t i = n - 2; i >= 0; --i) {
        const int32_t ia = order[i];
        const int32_t ib = order[i + 1];
        const part2d& a = items[ia];
        const part2d& b = items[ib];
        const bool sameLaid = laidWidth(a, ia) == laidWidth(b, ib) && laidHeight(a, ia) == laidHeight(b, ib);
        sameSizeRuns[i] = sameLaid ? sameSizeRuns[i + 1] + 1 : 1;
        const bool sameUpToTurn =
            sameSize(a, b) || (a.width == b.height && a.height == b.width);
        turnableRuns[i] = (sameUpToTurn && a.rotation != 0 && b.rotation != 0) ? turnableRuns[i + 1] + 1 : 1;
    }
}

void Cut2DXChromosomeGuillotine::Mutate(const part2d* items, const int32_t* groupEnds,
                                        const uint8_t* groupSameSize, double rate, int32_t parentPosition)
{
    const int32_t n = itemCount;
    // Without items there is nothing to draw from (a draw modulo 0).
    if (!items || !order || n <= 0) return;
    const int32_t steps = static_cast<int32_t>(std::trunc(n * rate)) + 1;
    for (int32_t step = 0; step < steps; ++step) {
        if (parentPosition >= 10 && groupEnds && groupCount > 0) {
            const int32_t g = platform::engineRand() % groupCount;
            const int32_t f = g == 0 ? 0 : groupEnds[g - 1] + 1;
            const int32_t l = groupEnds[g];
            const int32_t s = l - f + 1;
            if (s >= 1 && f >= 0 && l < n) {
                const int32_t a = platform::engineRand() % s + f;
                const int32_t b = platform::engineRand() % s + f;
                int32_t other = b;
                if (groupSameSize && !groupSameSize[g]) {
                    // Looks for an item of another size by item number, not
                    // by what the order holds there.
                    int32_t j = b;
                    while (j < l && sameSize(items[a], items[j])) ++j;
                    if (j == l) {
                        j = b;
                        while (j > f && sameSize(items[a], items[j])) --j;
                        if (j == f) j = b;
                    }
                    other = j;
                }
                std::swap(order[a], order[other]);
            }
        }
        const int32_t c = platform::engineRand() % n;
        if (items[c].rotation == 1) rotationGenes[c] = rotationGenes[c] ? 0 : 1;
        const int32_t d = platform::engineRand() % n;
        directionGenes[d] = directionGenes[d] ? 0 : 1;
    }
    ComputeRuns(items);
}

void Cut2DXChromosomeGuillotine::DropEmptyWastes()
{
    if (!wastes) return;
    int32_t kept = 0;
    for (int32_t i = 0; i < wasteCount; ++i) {
        if (wastes[i].width < 1 || wastes[i].height < 1) continue;
        if (kept != i) wastes[kept] = wastes[i];
        ++kept;
    }
    wasteCount = kept;
}

void Cut2DXChromosomeGuillotine::ComputePriorityAreas(const part2d* items)
{
    const int32_t n = itemCount;
    if (!surface_covered_by_priorities || m_priorityCapacity < n) {
        release(surface_covered_by_priorities);
        surface_covered_by_priorities = newTable<double>(n);
        m_priorityCapacity = surface_covered_by_priorities ? n : 0;
    }
    number_of_used_priorities = 0;
    if (!items || !placement || !distinct_priorities || n <= 0) return;

    int32_t count = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (placement[i] != 0) continue;
        bool seen = false;
        for (int32_t j = 0; j < count && !seen; ++j) seen = distinct_priorities[j] == items[i].value;
        if (!seen) distinct_priorities[count++] = items[i].value;
    }
    engine2d::stableSortBy(distinct_priorities, count, [](int32_t a, int32_t b) { return a < b; });
    number_of_used_priorities = count;
    if (count == 1) {
        surface_covered_by_priorities[0] = covered_area_by_parts_full;
        return;
    }
    for (int32_t j = 0; j < count; ++j) surface_covered_by_priorities[j] = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        if (placement[i] != 0) continue;
        for (int32_t j = 0; j < count; ++j) {
            if (distinct_priorities[j] != items[i].value) continue;
            surface_covered_by_priorities[j] += static_cast<double>(items[i].width) * items[i].height;
            break;
        }
    }
}

void Cut2DXChromosomeGuillotine::ComputeWasteStatistics()
{
    waste_surface = 0.0;
    surfmax1 = surfmax2 = surfmax3 = 0.0;
    if (!wastes) return;
    for (int32_t i = 0; i < wasteCount; ++i) {
        const sheet_waste& w = wastes[i];
        // A free rectangle pinched to nothing by a block that ends less than
        // a blade width before its edge has a negative extent; it holds no
        // material and must not take area off the others.
        if (w.width < 1 || w.height < 1) continue;
        const double a = static_cast<double>(w.width) * w.height;
        waste_surface += a;
        if (a - surfmax1 > 0.01) {
            surfmax3 = surfmax2;
            surfmax2 = surfmax1;
            surfmax1 = a;
        } else if (std::fabs(a - surfmax1) <= 0.01) {
            surfmax3 = surfmax2;
            surfmax2 = surfmax1;
        } else if (a - surfmax2 > 0.01) {
            surfmax3 = surfmax2;
            surfmax2 = a;
        } else if (std::fabs(a - surfmax2) <= 0.01) {
            surfmax3 = surfmax2;
        } else if (a - surfmax3 > 0.01) {
            surfmax3 = a;
        }
    }
}

void Cut2DXChromosomeGuillotine::Assign(const Cut2DXChromosomeGuillotine& source)
{
    if (this == &source) return;
    const int32_t n = source.itemCount;
    // Individuals of one run are sized alike; anything else is resized first.
    if (itemCount != n || (n > 0 && !order)) Allocate(n, source.capacity);
    if (source.pieces && pieceCapacity < source.pieceCount) allocatePieces(source.pieceCount);
    if (source.cuts && cutCapacity < source.cutCount) allocateCuts(source.cutCount);
    if (source.wastes && wasteCapacity < source.wasteCount) allocateWastes(source.wasteCount);

    width = source.width;
    height = source.height;
    pieceCount = source.pieces ? source.pieceCount : 0;
    cutCount = source.cuts ? source.cutCount : 0;
    wasteCount = source.wastes ? source.wasteCount : 0;
    copyEntries(pieces, source.pieces, pieceCount);
    copyEntries(cuts, source.cuts, cutCount);
    copyEntries(wastes, source.wastes, wasteCount);

    wasteType = source.wasteType;
    capacity = source.capacity;
    comparisonHook = source.comparisonHook;
    copyEntries(order, source.order, n);
    copyEntries(rotationGenes, source.rotationGenes, n);
    copyEntries(placement, source.placement, n);
    copyEntries(sameSizeRuns, source.sameSizeRuns, n);
    copyEntries(turnableRuns, source.turnableRuns, n);
    copyEntries(directionGenes, source.directionGenes, n);
    covered_area_by_parts_full = source.covered_area_by_parts_full;
    waste_surface = source.waste_surface;
    surfmax1 = source.surfmax1;
    surfmax2 = source.surfmax2;
    surfmax3 = source.surfmax3;
    groupCount = source.groupCount;
    last_x = source.last_x;
    last_y = source.last_y;
    variant = source.variant;

    const int32_t k = usedPriorities(source);
    if (k > m_priorityCapacity || !surface_covered_by_priorities) {
        release(surface_covered_by_priorities);
        const int32_t size = std::max(k, n);
        surface_covered_by_priorities = newTable<double>(size);
        m_priorityCapacity = surface_covered_by_priorities ? size : 0;
    }
    number_of_used_priorities = k;
    copyEntries(distinct_priorities, source.distinct_priorities, k);
    copyEntries(surface_covered_by_priorities, source.surface_covered_by_priorities, k);
}

void Cut2DXChromosomeGuillotine::ExportTo(Cut2DXChromosome& result, int32_t n) const
{
    n = std::max(std::min(n, itemCount), 0);
    if (result.itemCount < n) result.itemCount = n;
    if (!result.item_placement || result.placementCapacity < n) {
        delete[] result.item_placement;
        result.item_placement = newTable<int32_t>(result.itemCount);
        result.placementCapacity = result.item_placement ? result.itemCount : 0;
    }
    for (int32_t i = 0; i < n; ++i) result.item_placement[i] = placement[i] < 0 ? -1 : 0;

    const int32_t piecesN = pieces ? pieceCount : 0;
    const int32_t cutsN = cuts ? cutCount : 0;
    const int32_t wastesN = wastes ? wasteCount : 0;
    if (piecesN > result.pieceCapacity || !result.pieces) result.allocatePieces(std::max(piecesN, result.itemCount));
    if (cutsN > result.cutCapacity || !result.cuts) result.allocateCuts(std::max(cutsN, 6 * result.itemCount + 2));
    copyEntries(result.pieces, pieces, piecesN);
    copyEntries(result.cuts, cuts, cutsN);
    result.allocateWastes(wastesN);
    copyEntries(result.wastes, wastes, wastesN);

    result.covered_area_by_parts_full = covered_area_by_parts_full;
    result.surfmax1 = surfmax1;
    result.surfmax2 = surfmax2;
    result.surfmax3 = surfmax3;
    result.waste_area = waste_surface;
    result.pieceCount = piecesN;
    result.cutCount = cutsN;
    result.wasteCount = wastesN;
    result.width = width;
    result.height = height;
    result.last_x = last_x;
    result.last_y = last_y;
    const int32_t k = usedPriorities(*this);
    result.allocatePriorities(k);
    copyEntries(result.distinct_priorities, distinct_priorities, k);
    copyEntries(result.surface_covered_by_priorities, surface_covered_by_priorities, k);
}

bool Cut2DXChromosomeGuillotine::IsBetter(const Cut2DXChromosomeGuillotine& other) const
{
    if (comparisonHook) return comparisonHook(this, &other) == -1;
    const int32_t levels = std::min(usedPriorities(*this), usedPriorities(other));
    for (int32_t i = 0; i < levels; ++i)
        if (int c = comparePriorityLevel(*this, other, i)) return c < 0;
    if (wasteType == 1)
        if (int c = compareExtent(*this, other)) return c < 0;
    if (wasteCount != other.wasteCount) return wasteCount < other.wasteCount;
    if (int c = compareLargestWastes(*this, other)) return c < 0;
    return false;
}

int CompareGuillotineIndividuals(const Cut2DXChromosomeGuillotine& a, const Cut2DXChromosomeGuillotine& b)
{
    if (a.comparisonHook) return a.comparisonHook(&a, &b);
    // Only the first priority level takes part, and the waste count comes
    // last.
    if (usedPriorities(a) == 0 || usedPriorities(b) == 0) return 0;
    if (int c = comparePriorityLevel(a, b, 0)) return c;
    if (a.wasteType == 1)
        if (int c = compareExtent(a, b)) return c;
    if (int c = compareLargestWastes(a, b)) return c;
    if (a.wasteCount != b.wasteCount) return a.wasteCount < b.wasteCount ? -1 : 1;
    return 0;
}
