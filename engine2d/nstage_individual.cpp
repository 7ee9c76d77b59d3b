// The N-stage individual: its tables, the runs of equal items its decoders lay
// as rows or blocks, mutation, the priority coverage and waste figures it is
// ranked by, the two rankings, copying and the hand-over to a one-sheet
// result.

#include "engine2d/nstage_individual.h"

#include "engine2d/stable_order.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>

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
    if (!to || !from || n <= 0) return;
    std::copy(from, from + n, to);
}

double sheetArea(const TSheet& s)
{
    return static_cast<double>(s.width) * s.height;
}

bool sameSize(const part2d& a, const part2d& b)
{
    return a.width == b.width && a.height == b.height;
}

int32_t usedPriorities(const Cut2DXChromosomeNStages& c)
{
    return (c.distinct_priorities && c.surface_covered_by_priorities) ? c.number_of_used_priorities : 0;
}

// Priority level i: the smaller value first, then the smaller uncovered area
// (within 0.01).
int comparePriorityLevel(const Cut2DXChromosomeNStages& a, const Cut2DXChromosomeNStages& b, int32_t i)
{
    if (a.distinct_priorities[i] < b.distinct_priorities[i]) return -1;
    if (a.distinct_priorities[i] > b.distinct_priorities[i]) return 1;
    const double ua = sheetArea(a) - a.surface_covered_by_priorities[i];
    const double ub = sheetArea(b) - b.surface_covered_by_priorities[i];
    if (ub - ua > 0.01) return -1;
    if (ua - ub > 0.01) return 1;
    return 0;
}

// The layout that reaches less far across the first-stage strips comes first:
// along x when the first cuts are vertical, along y when they are horizontal.
int compareExtent(const Cut2DXChromosomeNStages& a, const Cut2DXChromosomeNStages& b)
{
    const int32_t ea = a.firstDirection != 0 ? a.last_x : a.last_y;
    const int32_t eb = a.firstDirection != 0 ? b.last_x : b.last_y;
    return ea < eb ? -1 : (ea > eb ? 1 : 0);
}

int largerFirstWithin(double a, double b)
{
    if (a - b > 0.01) return -1;
    if (b - a > 0.01) return 1;
    return 0;
}

int largerFirstExact(double a, double b)
{
    return a > b ? -1 : (a < b ? 1 : 0);
}
} // namespace

Cut2DXChromosomeNStages::Cut2DXChromosomeNStages()
{
    clearSheet();
}

Cut2DXChromosomeNStages::~Cut2DXChromosomeNStages()
{
    Free();
}

void Cut2DXChromosomeNStages::Allocate()
{
    const int32_t n = std::max(itemCount, 0);
    // Each item is placed at most once and the capacity bounds what fits by
    // area: the larger of the two is never exceeded. A placement of m pieces
    // makes at most m + 3 cuts (separators, two closing cuts, two edge-strip
    // cuts) and 3 free rectangles, so 4 cuts and 3 rectangles per piece are
    // enough whatever the trims and holes.
    const int32_t c = std::max(std::max(capacity, n), 0);
    release(order);
    release(sameSizeRuns);
    release(turnableRuns);
    release(distinct_priorities);
    release(rotationGenes);
    release(placement);
    order = newTable<int32_t>(n);
    sameSizeRuns = newTable<int32_t>(n);
    turnableRuns = newTable<int32_t>(n);
    distinct_priorities = newTable<int32_t>(n);
    rotationGenes = newTable<uint8_t>(n);
    placement = newTable<int8_t>(n);
    for (int32_t i = 0; i < n; ++i) {
        order[i] = i;
        placement[i] = -1;
    }
    allocatePieces(c);
    allocateCuts(4 * c + 4);
    allocateWastes(4 * c + 4);
    pieceCount = cutCount = wasteCount = 0;
}

void Cut2DXChromosomeNStages::Free()
{
    release(order);
    release(sameSizeRuns);
    release(turnableRuns);
    release(distinct_priorities);
    release(rotationGenes);
    release(placement);
    release(surface_covered_by_priorities);
    m_priorityCapacity = 0;
    number_of_used_priorities = 0;
    freeSheetTables();
    pieceCount = cutCount = wasteCount = 0;
}

int32_t Cut2DXChromosomeNStages::laidWidth(const part2d& item, int32_t itemNumber) const
{
    return rotationGenes[itemNumber] ? item.height : item.width;
}

int32_t Cut2DXChromosomeNStages::laidHeight(const part2d& item, int32_t itemNumber) const
{
    return rotationGenes[itemNumber] ? item.width : item.height;
}

void Cut2DXChromosomeNStages::ComputeRuns(const part2d* items)
{
    const int32_t n = itemCount;
    if (!items || !order || !sameSizeRuns || !turnableRuns || n <= 0) return;
    sameSizeRuns[n - 1] = 1;
    turnableRuns[n - 1] = 1;
    for (int32_t i = n - 2; i >= 0; --i) {
        const int32_t ia = order[i];
        const int32_t ib = order[i + 1];
        const part2d& a = items[ia];
        const part2d& b = items[ib];
        const bool sameLaid = laidWidth(a, ia) == laidWidth(b, ib) && laidHeight(a, ia) == laidHeight(b, ib);
        sameSizeRuns[i] = sameLaid ? sameSizeRuns[i + 1] + 1 : 1;
        const bool sameUpToTurn = sameSize(a, b) || (a.width == b.height && a.height == b.width);
        turnableRuns[i] = (sameUpToTurn && a.rotation != 0 && b.rotation != 0) ? turnableRuns[i + 1] + 1 : 1;
    }
}

void Cut2DXChromosomeNStages::Mutate(const part2d* items, const int32_t* groupEnds, const uint8_t* groupSameSize,
                                     double rate, int32_t parentPosition)
{
    const int32_t n = itemCount;
    // Without items there is nothing to draw from (a draw modulo 0).
    if (!items || !order || !rotationGenes || n <= 0) return;
    const int32_t steps = static_cast<int32_t>(std::trunc(n * rate)) + 1;
    for (int32_t step = 0; step < steps; ++step) {
        if (parentPosition >= 5 && groupEnds && groupCount > 0) {
            const int32_t g = platform::engineRand() % groupCount;
            const int32_t f = g == 0 ? 0 : groupEnds[g - 1] + 1;
            const int32_t l = groupEnds[g];
            const int32_t s = l - f + 1;
            if (s >= 1 && f >= 0 && l < n) {
                const int32_t a = f + platform::engineRand() % s;
                const int32_t b = f + platform::engineRand() % s;
                int32_t other = b;
                if (groupSameSize && !groupSameSize[g]) {
                    // Looks for an item of another size by item number, not
                    // by what the order holds there: upwards from b, then
                    // downwards from just below it.
                    int32_t found = -1;
                    for (int32_t j = b; j <= l && found < 0; ++j)
                        if (!sameSize(items[a], items[j])) found = j;
                    for (int32_t j = b - 1; j >= f && found < 0; --j)
                        if (!sameSize(items[a], items[j])) found = j;
                    if (found >= 0) other = found;
                }
                std::swap(order[a], order[other]);
            }
        }
        const int32_t c = platform::engineRand() % n;
        if (items[c].rotation == 1) rotationGenes[c] = rotationGenes[c] ? 0 : 1;
    }
    ComputeRuns(items);
}

void Cut2DXChromosomeNStages::DropEmptyWastes()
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

void Cut2DXChromosomeNStages::ComputePriorityAreas(const part2d* items)
{
    const int32_t n = itemCount;
    // One table of n entries holds every possible count; it is made once and
    // reused, so that ranking a child allocates nothing.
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

void Cut2DXChromosomeNStages::ComputeWasteStatistics()
{
    waste_surface = 0.0;
    surfmax1 = surfmax2 = surfmax3 = 0.0;
    if (!wastes) return;
    for (int32_t i = 0; i < wasteCount; ++i) {
        const sheet_waste& w = wastes[i];
        // The rest of a strip that a row fills to within a blade width of its
        // end has a negative extent; it holds no material and must not take
        // area off the others.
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

void Cut2DXChromosomeNStages::Assign(const Cut2DXChromosomeNStages& source)
{
    if (this == &source) return;
    const int32_t n = source.itemCount;
    // Individuals of one run are sized alike; anything else is resized first.
    if (itemCount != n || (n > 0 && !order)) {
        itemCount = n;
        capacity = source.capacity;
        Allocate();
    }
    if (source.pieces && pieceCapacity < source.pieceCount) allocatePieces(source.pieceCount);
    if (source.cuts && cutCapacity < source.cutCount) allocateCuts(source.cutCount);
    if (source.wastes && wasteCapacity < source.wasteCount) allocateWastes(source.wasteCount);

    copyEntries(order, source.order, n);
    copyEntries(rotationGenes, source.rotationGenes, n);
    copyEntries(placement, source.placement, n);
    copyEntries(sameSizeRuns, source.sameSizeRuns, n);
    copyEntries(turnableRuns, source.turnableRuns, n);
    pieceCount = source.pieces ? source.pieceCount : 0;
    cutCount = source.cuts ? source.cutCount : 0;
    wasteCount = source.wastes ? source.wasteCount : 0;
    copyEntries(pieces, source.pieces, pieceCount);
    copyEntries(wastes, source.wastes, wasteCount);
    copyEntries(cuts, source.cuts, cutCount);
    covered_area_by_parts_full = source.covered_area_by_parts_full;
    waste_surface = source.waste_surface;
    surfmax1 = source.surfmax1;
    surfmax2 = source.surfmax2;
    surfmax3 = source.surfmax3;
    width = source.width;
    height = source.height;
    last_x = source.last_x;
    last_y = source.last_y;
    firstDirection = source.firstDirection;
    comparisonHook = source.comparisonHook;
    wasteType = source.wasteType;
    groupCount = source.groupCount;
    capacity = source.capacity;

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

void Cut2DXChromosomeNStages::ExportTo(Cut2DXChromosome& result, int32_t n) const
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
    // The result's tables are kept when they are large enough: the run method
    // later writes the pieces of further copies of the layout into them.
    if (!result.pieces || result.pieceCapacity < piecesN)
        result.allocatePieces(std::max(piecesN, result.itemCount));
    if (!result.cuts || result.cutCapacity < cutsN) result.allocateCuts(std::max(cutsN, 6 * result.itemCount + 2));
    copyEntries(result.pieces, pieces, piecesN);
    result.allocateWastes(wastesN);
    copyEntries(result.wastes, wastes, wastesN);
    copyEntries(result.cuts, cuts, cutsN);

    result.covered_area_by_parts_full = covered_area_by_parts_full;
    result.surfmax1 = surfmax1;
    result.surfmax2 = surfmax2;
    result.surfmax3 = surfmax3;
    result.waste_area = waste_surface;
    result.cutCount = cutsN;
    result.pieceCount = piecesN;
    result.wasteCount = wastesN;
    result.width = width;
    result.height = height;
    result.last_x = last_x;
    result.last_y = last_y;
    result.first_direction = firstDirection;
    const int32_t k = usedPriorities(*this);
    result.allocatePriorities(k);
    copyEntries(result.distinct_priorities, distinct_priorities, k);
    copyEntries(result.surface_covered_by_priorities, surface_covered_by_priorities, k);
}

bool Cut2DXChromosomeNStages::IsBetter(const Cut2DXChromosomeNStages& other) const
{
    if (comparisonHook) return comparisonHook(this, &other) == -1;
    const int32_t levels = std::min(usedPriorities(*this), usedPriorities(other));
    for (int32_t i = 0; i < levels; ++i)
        if (int c = comparePriorityLevel(*this, other, i)) return c < 0;
    if (wasteType == 1)
        if (int c = compareExtent(*this, other)) return c < 0;
    if (int c = largerFirstWithin(surfmax1, other.surfmax1)) return c < 0;
    if (int c = largerFirstWithin(surfmax2, other.surfmax2)) return c < 0;
    if (int c = largerFirstWithin(surfmax3, other.surfmax3)) return c < 0;
    if (wasteCount != other.wasteCount) return wasteCount < other.wasteCount;
    return false;
}

int CompareNStagesIndividuals(const Cut2DXChromosomeNStages& a, const Cut2DXChromosomeNStages& b)
{
    if (a.comparisonHook) return a.comparisonHook(&a, &b);
    // Only the first priority level takes part; the largest wastes are
    // compared exactly here, unlike in IsBetter.
    if (usedPriorities(a) == 0 || usedPriorities(b) == 0) return 0;
    if (int c = comparePriorityLevel(a, b, 0)) return c;
    if (a.wasteType == 1)
        if (int c = compareExtent(a, b)) return c;
    if (int c = largerFirstExact(a.surfmax1, b.surfmax1)) return c;
    if (int c = largerFirstExact(a.surfmax2, b.surfmax2)) return c;
    if (int c = largerFirstExact(a.surfmax3, b.surfmax3)) return c;
    if (a.wasteCount != b.wasteCount) return a.wasteCount < b.wasteCount ? -1 : 1;
    return 0;
}
