// The guillotine individual: its tables, the runs of equal items its decoder
// lays as blocks, mutation, the priority coverage and waste figures it is
// ranked by, the two rankings, copying and the hand-over to a one-sheet
// result.

#include "engine2d/guillotine_individual.h"

#include "engine2d/individual_tables.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>

using engine2d::newTable;
using engine2d::releaseTable;
using engine2d::usedPriorities;

namespace {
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

int compareLargestWastes(const Cut2DXChromosomeGuillotine& a, const Cut2DXChromosomeGuillotine& b)
{
    if (int c = engine2d::largerFirstWithin(a.surfmax1, b.surfmax1)) return c;
    if (int c = engine2d::largerFirstWithin(a.surfmax2, b.surfmax2)) return c;
    return engine2d::largerFirstWithin(a.surfmax3, b.surfmax3);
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
    engine2d::replaceItemTables(*this, itemCount);
    sameSizeRuns = newTable<int32_t>(itemCount);
    turnableRuns = newTable<int32_t>(itemCount);
    directionGenes = newTable<int32_t>(itemCount);
    allocatePieces(c);
    allocateCuts(6 * c + 2);
    allocateWastes(8 * c + 4);
}

void Cut2DXChromosomeGuillotine::Free()
{
    releaseTable(sameSizeRuns);
    releaseTable(turnableRuns);
    releaseTable(directionGenes);
    engine2d::releaseIndividualTables(*this, m_priorityCapacity);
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
    engine2d::computeRuns(*this, items);
}

void Cut2DXChromosomeGuillotine::Mutate(const part2d* items, const int32_t* groupEnds,
                                        const uint8_t* groupSameSize, double rate, int32_t parentPosition)
{
    const int32_t n = itemCount;
    // Without items there is nothing to draw from (a draw modulo 0).
    if (!items || !order || n <= 0) return;
    const int32_t steps = static_cast<int32_t>(std::trunc(n * rate)) + 1;
    for (int32_t step = 0; step < steps; ++step) {
        if (parentPosition >= 10 && groupEnds && groupCount > 0)
            engine2d::swapInRandomGroup(order, n, groupEnds, groupCount,
                                        [&](int32_t g, int32_t f, int32_t l, int32_t a, int32_t b) {
                                            if (groupSameSize && !groupSameSize[g])
                                                return engine2d::otherSizeShortOfEnds(items, f, l, a, b);
                                            return b;
                                        });
        const int32_t c = platform::engineRand() % n;
        if (items[c].rotation == 1) rotationGenes[c] = rotationGenes[c] ? 0 : 1;
        const int32_t d = platform::engineRand() % n;
        directionGenes[d] = directionGenes[d] ? 0 : 1;
    }
    ComputeRuns(items);
}

void Cut2DXChromosomeGuillotine::DropEmptyWastes()
{
    dropEmptyWastes();
}

void Cut2DXChromosomeGuillotine::ComputePriorityAreas(const part2d* items)
{
    engine2d::computePriorityAreas(*this, m_priorityCapacity, items);
}

void Cut2DXChromosomeGuillotine::ComputeWasteStatistics()
{
    engine2d::computeWasteStatistics(*this);
}

void Cut2DXChromosomeGuillotine::Assign(const Cut2DXChromosomeGuillotine& source)
{
    if (this == &source) return;
    const int32_t n = source.itemCount;
    // Individuals of one run are sized alike; anything else is resized first.
    if (itemCount != n || (n > 0 && !order)) Allocate(n, source.capacity);
    engine2d::copyLayoutTables(*this, source);
    engine2d::copySharedFields(*this, source, n);
    engine2d::copyEntries(sameSizeRuns, source.sameSizeRuns, n);
    engine2d::copyEntries(turnableRuns, source.turnableRuns, n);
    engine2d::copyEntries(directionGenes, source.directionGenes, n);
    variant = source.variant;
    engine2d::copyPriorities(*this, m_priorityCapacity, source, n);
}

void Cut2DXChromosomeGuillotine::ExportTo(Cut2DXChromosome& result, int32_t n) const
{
    n = std::max(std::min(n, itemCount), 0);
    if (result.itemCount < n) result.itemCount = n;
    engine2d::reservePlacements(result, n);
    for (int32_t i = 0; i < n; ++i) result.item_placement[i] = placement[i] < 0 ? -1 : 0;
    engine2d::exportLayout(*this, result, true);
}

bool Cut2DXChromosomeGuillotine::IsBetter(const Cut2DXChromosomeGuillotine& other) const
{
    if (comparisonHook) return comparisonHook(this, &other) == -1;
    const int32_t levels = std::min(usedPriorities(*this), usedPriorities(other));
    for (int32_t i = 0; i < levels; ++i)
        if (int c = engine2d::comparePriorityLevel(*this, other, i)) return c < 0;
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
    if (int c = engine2d::comparePriorityLevel(a, b, 0)) return c;
    if (a.wasteType == 1)
        if (int c = compareExtent(a, b)) return c;
    if (int c = compareLargestWastes(a, b)) return c;
    if (a.wasteCount != b.wasteCount) return a.wasteCount < b.wasteCount ? -1 : 1;
    return 0;
}
