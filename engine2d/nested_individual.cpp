// The nested individual: its tables, mutation of order and rotation genes,
// the priority coverage and waste figures it is ranked by, the three
// rankings of evolution, orientation choice and finished layouts, copying and
// the hand-over to a one-sheet result.

#include "engine2d/nested_individual.h"

#include "engine2d/individual_tables.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>

using engine2d::copyEntries;
using engine2d::newTable;
using engine2d::releaseTable;
using engine2d::usedPriorities;

namespace {
// -1 when a is smaller by more than 0.01, 1 when larger, else 0.
int smallerFirst(double a, double b)
{
    // Differences of 0.01 or less count as equal, so rounding noise in summed areas never decides
    // a ranking; for example a = 100.004 and b = 100.0 give 0.
    if (b - a > 0.01) return -1;
    if (a - b > 0.01) return 1;
    return 0;
}

// A three-way integer comparison for the rankings below: -1, 0 or 1.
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
    // Releasing first lets Allocate resize an individual that already holds tables of another
    // size.
    Free();
    // A negative n is treated as zero items.
    itemCount = std::max(n, 0);
    capacity = pieceCapacityBound;
    // Every item is placed at most once, so n bounds the pieces as well as
    // the capacity does; the larger of the two can never be exceeded.
    const int32_t c = std::max(std::max(capacity, itemCount), 0);
    engine2d::replaceItemTables(*this, itemCount);
    allocatePieces(c);
    // The waste table gets 4c + 4 entries; for example c = 10 gives 44.
    allocateWastes(4 * c + 4);
}

void Cut2DXChromosomeNested::Free()
{
    engine2d::releaseIndividualTables(*this, m_priorityCapacity);
}

void Cut2DXChromosomeNested::reservePieces(int32_t n)
{
    // Returns early only when the table already holds n entries; a null table with a positive n is
    // always reallocated, whatever pieceCapacity says.
    if (n <= pieceCapacity && (pieces || n <= 0)) return;
    sheet_piece* table = new sheet_piece[static_cast<size_t>(n)];
    // Only entries that were both counted and allocated are carried over; the clamp keeps a
    // pieceCount above the old capacity from reading past the old table.
    const int32_t keep = pieces ? std::clamp(pieceCount, 0, pieceCapacity) : 0;
    copyEntries(table, pieces, keep);
    delete[] pieces;
    pieces = table;
    // pieceCount is left as it was, so the caller sets it after filling the table.
    pieceCapacity = n;
}

void Cut2DXChromosomeNested::Assign(const Cut2DXChromosomeNested& source)
{
    if (this == &source) return;
    const int32_t n = source.itemCount;
    // Individuals of one run are sized alike; anything else is resized first.
    if (itemCount != n || (n > 0 && !order)) Allocate(n, source.capacity);

    // Unlike the other individuals, the waste table is remade whenever the
    // counts differ.
    const int32_t piecesN = source.pieces ? std::max(source.pieceCount, 0) : 0;
    // The piece table is grown before the copy so that all piecesN source entries fit.
    reservePieces(piecesN);
    copyEntries(pieces, source.pieces, piecesN);
    pieceCount = piecesN;
    const int32_t wastesN = source.wastes ? std::max(source.wasteCount, 0) : 0;
    if (wastesN != wasteCount || wasteCapacity < wastesN || (wastesN > 0 && !wastes)) allocateWastes(wastesN);
    copyEntries(wastes, source.wastes, wastesN);
    wasteCount = wastesN;
    // The copy never carries cuts: cutCount is zeroed whatever the source holds.
    cutCount = 0;

    engine2d::copySharedFields(*this, source, n);
    xSkylineSize = source.xSkylineSize;
    ySkylineSize = source.ySkylineSize;

    // The priority table is remade when the source uses more values than it can hold, sized to at
    // least itemCount so that later copies of this run rarely need to remake it.
    const int32_t k = usedPriorities(source);
    if (k > 0 && (!distinct_priorities || k > itemCount)) {
        releaseTable(distinct_priorities);
        distinct_priorities = newTable<int32_t>(std::max(k, itemCount));
    }
    engine2d::copyPriorities(*this, m_priorityCapacity, source, n);
}

void Cut2DXChromosomeNested::Mutate(const part2d* items, const int32_t* groupEnds, const uint8_t* groupSameSize,
                                    double rate, int32_t parentPosition)
{
    const int32_t n = itemCount;
    // Without items there is nothing to draw from (a draw modulo 0).
    if (!items || !order || !rotationGenes || n <= 0) return;
    // At least one step is taken even at rate 0; for example n = 20 and rate = 0.12 give
    // trunc(2.4) + 1 = 3 steps.
    const int32_t steps = static_cast<int32_t>(std::trunc(n * rate)) + 1;
    for (int32_t step = 0; step < steps; ++step) {
        // The group exchange is the guillotine engine's.
        if (parentPosition >= 5 && groupEnds && groupCount > 0)
            engine2d::swapInRandomGroup(order, n, groupEnds, groupCount,
                                        [&](int32_t g, int32_t f, int32_t l, int32_t a, int32_t b) {
                                            // In a group not marked as same-size, the partner
                                            // position comes from otherSizeShortOfEnds; otherwise
                                            // b is kept as drawn.
                                            if (groupSameSize && !groupSameSize[g])
                                                return engine2d::otherSizeShortOfEnds(items, f, l, a, b);
                                            return b;
                                        });
        // Each step flips the gene of one random item, but only when its rotation field is
        // nonzero. The same item can be drawn twice and flipped back.
        const int32_t c = platform::engineRand() % n;
        if (items[c].rotation != 0) rotationGenes[c] = rotationGenes[c] ? 0 : 1;
    }
}

void Cut2DXChromosomeNested::ComputePriorityAreas(const part2d* items)
{
    engine2d::computePriorityAreas(*this, m_priorityCapacity, items);
}

void Cut2DXChromosomeNested::ComputeWasteStatistics()
{
    engine2d::computeWasteStatistics(*this);
}

void Cut2DXChromosomeNested::DropEmptyWastes()
{
    dropEmptyWastes();
}

void Cut2DXChromosomeNested::ExportTo(Cut2DXChromosome& result, int32_t n) const
{
    // n is clamped to 0 .. itemCount.
    n = std::max(std::min(n, itemCount), 0);
    // result.itemCount only grows, so entries of a larger result beyond n are left as they were.
    if (result.itemCount < n) result.itemCount = n;
    engine2d::reservePlacements(result, result.itemCount);
    // A missing placement table, or any value other than 0, is exported as -1 (not placed).
    for (int32_t i = 0; i < n; ++i) result.item_placement[i] = (placement && placement[i] == 0) ? 0 : -1;
    engine2d::exportLayout(*this, result, false);
}

double Cut2DXChromosomeNested::uncoveredArea() const
{
    // The product is taken in double, so large sheets such as 100000 x 100000 do not overflow
    // int32.
    return static_cast<double>(width) * height - covered_area_by_parts_full;
}

bool Cut2DXChromosomeNested::IsBetter(const Cut2DXChromosomeNested& other) const
{
    // A hook replaces every built-in ranking; -1 means its first argument is the better one.
    if (comparisonHook) return comparisonHook(this, &other) == -1;
    if (int c = smallerFirst(uncoveredArea(), other.uncoveredArea())) return c < 0;
    if (int c = compareInts(last_y, other.last_y)) return c < 0;
    return xSkylineSize < other.xSkylineSize;
}

bool Cut2DXChromosomeNested::IsBetterOrientation(const Cut2DXChromosomeNested& other) const
{
    if (comparisonHook) return comparisonHook(this, &other) == -1;
    if (int c = smallerFirst(uncoveredArea(), other.uncoveredArea())) return c < 0;
    // The strip is the free band above last_y across the full width; for example width 1000,
    // height 2000 and last_y 1500 give 500000. The larger strip wins, hence c > 0.
    const double strip = static_cast<double>(width) * (height - last_y);
    const double otherStrip = static_cast<double>(other.width) * (other.height - other.last_y);
    if (int c = smallerFirst(strip, otherStrip)) return c > 0;
    return xSkylineSize < other.xSkylineSize;
}

bool Cut2DXChromosomeNested::IsBetterFinished(const Cut2DXChromosomeNested& other) const
{
    if (comparisonHook) return comparisonHook(this, &other) == -1;
    if (int c = smallerFirst(waste_surface, other.waste_surface)) return c < 0;
    // Here c > 0 means this individual's largest waste is bigger, which makes it the better one.
    if (int c = smallerFirst(surfmax1, other.surfmax1)) return c > 0;
    if (int c = smallerFirst(surfmax2, other.surfmax2)) return c > 0;
    if (int c = smallerFirst(surfmax3, other.surfmax3)) return c > 0;
    return wasteCount < other.wasteCount;
}

int CompareNestedIndividuals(const Cut2DXChromosomeNested& a, const Cut2DXChromosomeNested& b)
{
    if (a.comparisonHook) return a.comparisonHook(&a, &b);
    // This returns before distinct_priorities[0] is read, which an individual without used
    // priorities need not hold.
    if (usedPriorities(a) == 0 || usedPriorities(b) == 0) return 1;
    // The smaller first priority value sorts first.
    if (int c = compareInts(a.distinct_priorities[0], b.distinct_priorities[0])) return c;
    // The uncovered area is measured against the area covered by the first priority value only,
    // not by all pieces.
    const double ua = static_cast<double>(a.width) * a.height - a.surface_covered_by_priorities[0];
    const double ub = static_cast<double>(b.width) * b.height - b.surface_covered_by_priorities[0];
    if (int c = smallerFirst(ua, ub)) return c;
    if (int c = compareInts(a.last_y, b.last_y)) return c;
    // Returns 0 only when every figure above is equal.
    return compareInts(a.xSkylineSize, b.xSkylineSize);
}
