// The nested individual: its tables, mutation of order and rotation genes,
// the priority coverage and waste figures it is ranked by, the three
// rankings of evolution, orientation choice and finished layouts, copying and
// the hand-over to a one-sheet result.

#include "engine2d/nested_individual.h"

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

bool sameSize(const part2d& a, const part2d& b)
{
    return a.width == b.width && a.height == b.height;
}

int32_t usedPriorities(const Cut2DXChromosomeNested& c)
{
    return (c.distinct_priorities && c.surface_covered_by_priorities) ? c.number_of_used_priorities : 0;
}

// -1 when a is smaller by more than 0.01, 1 when larger, else 0.
int smallerFirst(double a, double b)
{
    if (b - a > 0.01) return -1;
    if (a - b > 0.01) return 1;
    return 0;
}

int compareInts(int32_t a, int32_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}
} // namespace

Cut2DXChromosomeNested::Cut2DXChromosomeNested()
{
    clearSheet();
}

Cut2DXChromosomeNested::~Cut2DXChromosomeNested()
{
    Free();
}

void Cut2DXChromosomeNested::Allocate(int32_t n, int32_t pieceCapacityBound)
{
    Free();
    itemCount = std::max(n, 0);
    capacity = pieceCapacityBound;
    // Every item is placed at most once, so n bounds the pieces as well as
    // the capacity does; the larger of the two can never be exceeded.
    const int32_t c = std::max(std::max(capacity, itemCount), 0);
    order = newTable<int32_t>(itemCount);
    distinct_priorities = newTable<int32_t>(itemCount);
    rotationGenes = newTable<uint8_t>(itemCount);
    placement = newTable<int8_t>(itemCount);
    allocatePieces(c);
    allocateWastes(4 * c + 4);
}

void Cut2DXChromosomeNested::Free()
{
    release(order);
    release(distinct_priorities);
    release(rotationGenes);
    release(placement);
    release(surface_covered_by_priorities);
    m_priorityCapacity = 0;
    number_of_used_priorities = 0;
    freeSheetTables();
    pieceCount = cutCount = wasteCount = 0;
}

void Cut2DXChromosomeNested::reservePieces(int32_t n)
{
    if (n <= pieceCapacity && (pieces || n <= 0)) return;
    sheet_piece* table = new sheet_piece[static_cast<size_t>(n)];
    const int32_t keep = pieces ? std::clamp(pieceCount, 0, pieceCapacity) : 0;
    copyEntries(table, pieces, keep);
    delete[] pieces;
    pieces = table;
    pieceCapacity = n;
}

void Cut2DXChromosomeNested::Assign(const Cut2DXChromosomeNested& source)
{
    if (this == &source) return;
    const int32_t n = source.itemCount;
    // Individuals of one run are sized alike; anything else is resized first.
    if (itemCount != n || (n > 0 && !order)) Allocate(n, source.capacity);

    copyEntries(order, source.order, n);
    copyEntries(rotationGenes, source.rotationGenes, n);
    copyEntries(placement, source.placement, n);

    const int32_t piecesN = source.pieces ? std::max(source.pieceCount, 0) : 0;
    reservePieces(piecesN);
    copyEntries(pieces, source.pieces, piecesN);
    pieceCount = piecesN;

    const int32_t wastesN = source.wastes ? std::max(source.wasteCount, 0) : 0;
    if (wastesN != wasteCount || wasteCapacity < wastesN || (wastesN > 0 && !wastes)) allocateWastes(wastesN);
    copyEntries(wastes, source.wastes, wastesN);
    wasteCount = wastesN;
    cutCount = 0;

    covered_area_by_parts_full = source.covered_area_by_parts_full;
    waste_surface = source.waste_surface;
    surfmax1 = source.surfmax1;
    surfmax2 = source.surfmax2;
    surfmax3 = source.surfmax3;
    width = source.width;
    height = source.height;
    last_x = source.last_x;
    last_y = source.last_y;
    xSkylineSize = source.xSkylineSize;
    ySkylineSize = source.ySkylineSize;
    comparisonHook = source.comparisonHook;
    wasteType = source.wasteType;
    capacity = source.capacity;
    groupCount = source.groupCount;

    const int32_t k = usedPriorities(source);
    if (k > m_priorityCapacity || !surface_covered_by_priorities) {
        release(surface_covered_by_priorities);
        const int32_t size = std::max(k, n);
        surface_covered_by_priorities = newTable<double>(size);
        m_priorityCapacity = surface_covered_by_priorities ? size : 0;
    }
    if (k > 0 && (!distinct_priorities || k > itemCount)) {
        release(distinct_priorities);
        distinct_priorities = newTable<int32_t>(std::max(k, itemCount));
    }
    number_of_used_priorities = k;
    copyEntries(distinct_priorities, source.distinct_priorities, k);
    copyEntries(surface_covered_by_priorities, source.surface_covered_by_priorities, k);
}

void Cut2DXChromosomeNested::Mutate(const part2d* items, const int32_t* groupEnds, const uint8_t* groupSameSize,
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
                const int32_t a = platform::engineRand() % s + f;
                const int32_t b = platform::engineRand() % s + f;
                int32_t other = b;
                if (groupSameSize && !groupSameSize[g]) {
                    // Looks for an item of another size by item number, not
                    // by what the order holds there, as the guillotine
                    // engine does.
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
        if (items[c].rotation != 0) rotationGenes[c] = rotationGenes[c] ? 0 : 1;
    }
}

void Cut2DXChromosomeNested::ComputePriorityAreas(const part2d* items)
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

void Cut2DXChromosomeNested::ComputeWasteStatistics()
{
    waste_surface = 0.0;
    surfmax1 = surfmax2 = surfmax3 = 0.0;
    if (!wastes) return;
    for (int32_t i = 0; i < wasteCount; ++i) {
        const sheet_waste& w = wastes[i];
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

void Cut2DXChromosomeNested::DropEmptyWastes()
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

void Cut2DXChromosomeNested::ExportTo(Cut2DXChromosome& result, int32_t n) const
{
    n = std::max(std::min(n, itemCount), 0);
    if (result.itemCount < n) result.itemCount = n;
    if (!result.item_placement || result.placementCapacity < result.itemCount) {
        delete[] result.item_placement;
        result.item_placement = newTable<int32_t>(result.itemCount);
        result.placementCapacity = result.item_placement ? result.itemCount : 0;
    }
    for (int32_t i = 0; i < n; ++i) result.item_placement[i] = (placement && placement[i] == 0) ? 0 : -1;

    const int32_t piecesN = pieces ? pieceCount : 0;
    const int32_t wastesN = wastes ? wasteCount : 0;
    if (piecesN > result.pieceCapacity || !result.pieces)
        result.allocatePieces(std::max(piecesN, result.itemCount));
    copyEntries(result.pieces, pieces, piecesN);
    result.allocateWastes(wastesN);
    copyEntries(result.wastes, wastes, wastesN);

    result.covered_area_by_parts_full = covered_area_by_parts_full;
    result.surfmax1 = surfmax1;
    result.surfmax2 = surfmax2;
    result.surfmax3 = surfmax3;
    result.waste_area = waste_surface;
    result.pieceCount = piecesN;
    result.cutCount = 0;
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

double Cut2DXChromosomeNested::uncoveredArea() const
{
    return static_cast<double>(width) * height - covered_area_by_parts_full;
}

bool Cut2DXChromosomeNested::IsBetter(const Cut2DXChromosomeNested& other) const
{
    if (comparisonHook) return comparisonHook(this, &other) == -1;
    if (int c = smallerFirst(uncoveredArea(), other.uncoveredArea())) return c < 0;
    if (int c = compareInts(last_y, other.last_y)) return c < 0;
    return xSkylineSize < other.xSkylineSize;
}

bool Cut2DXChromosomeNested::IsBetterOrientation(const Cut2DXChromosomeNested& other) const
{
    if (comparisonHook) return comparisonHook(this, &other) == -1;
    if (int c = smallerFirst(uncoveredArea(), other.uncoveredArea())) return c < 0;
    const double strip = static_cast<double>(width) * (height - last_y);
    const double otherStrip = static_cast<double>(other.width) * (other.height - other.last_y);
    if (int c = smallerFirst(strip, otherStrip)) return c > 0;
    return xSkylineSize < other.xSkylineSize;
}

bool Cut2DXChromosomeNested::IsBetterFinished(const Cut2DXChromosomeNested& other) const
{
    if (comparisonHook) return comparisonHook(this, &other) == -1;
    if (int c = smallerFirst(waste_surface, other.waste_surface)) return c < 0;
    if (int c = smallerFirst(surfmax1, other.surfmax1)) return c > 0;
    if (int c = smallerFirst(surfmax2, other.surfmax2)) return c > 0;
    if (int c = smallerFirst(surfmax3, other.surfmax3)) return c > 0;
    return wasteCount < other.wasteCount;
}

int CompareNestedIndividuals(const Cut2DXChromosomeNested& a, const Cut2DXChromosomeNested& b)
{
    if (a.comparisonHook) return a.comparisonHook(&a, &b);
    if (usedPriorities(a) == 0 || usedPriorities(b) == 0) return 1;
    if (int c = compareInts(a.distinct_priorities[0], b.distinct_priorities[0])) return c;
    const double ua = static_cast<double>(a.width) * a.height - a.surface_covered_by_priorities[0];
    const double ub = static_cast<double>(b.width) * b.height - b.surface_covered_by_priorities[0];
    if (int c = smallerFirst(ua, ub)) return c;
    if (int c = compareInts(a.last_y, b.last_y)) return c;
    return compareInts(a.xSkylineSize, b.xSkylineSize);
}
