// The N-stage individual: its tables, the runs of equal items its decoders lay
// as rows or blocks, mutation, the priority coverage and waste figures it is
// ranked by, the two rankings, copying and the hand-over to a one-sheet
// result.

#include "engine2d/nstage_individual.h"

#include "engine2d/individual_tables.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>

using engine2d::newTable;
using engine2d::releaseTable;
using engine2d::usedPriorities;

namespace {
// The layout that reaches less far across the first-stage strips comes first:
// along x when the first cuts are vertical, along y when they are horizontal.
int compareExtent(const Cut2DXChromosomeNStages& a, const Cut2DXChromosomeNStages& b)
{
    const int32_t ea = a.firstDirection != 0 ? a.last_x : a.last_y;
    const int32_t eb = a.firstDirection != 0 ? b.last_x : b.last_y;
    return ea < eb ? -1 : (ea > eb ? 1 : 0);
}

int largerFirstExact(double a, double b)
{
    return a > b ? -1 : (a < b ? 1 : 0);
}

// The second position of a group exchange in a group of mixed sizes: an item
// of another size by item number, not by what the order holds there; upwards
// from b, then downwards from just below it, else b itself.
int32_t firstOtherSize(const part2d* items, int32_t first, int32_t last, int32_t a, int32_t b)
{
    int32_t found = -1;
    for (int32_t j = b; j <= last && found < 0; ++j)
        if (!engine2d::sameSize(items[a], items[j])) found = j;
    for (int32_t j = b - 1; j >= first && found < 0; --j)
        if (!engine2d::sameSize(items[a], items[j])) found = j;
    return found >= 0 ? found : b;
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
    engine2d::replaceItemTables(*this, n);
    releaseTable(sameSizeRuns);
    releaseTable(turnableRuns);
    sameSizeRuns = newTable<int32_t>(n);
    turnableRuns = newTable<int32_t>(n);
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
    releaseTable(sameSizeRuns);
    releaseTable(turnableRuns);
    engine2d::releaseIndividualTables(*this, m_priorityCapacity);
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
    engine2d::computeRuns(*this, items);
}

void Cut2DXChromosomeNStages::Mutate(const part2d* items, const int32_t* groupEnds, const uint8_t* groupSameSize,
                                     double rate, int32_t parentPosition)
{
    const int32_t n = itemCount;
    // Without items there is nothing to draw from (a draw modulo 0).
    if (!items || !order || !rotationGenes || n <= 0) return;
    const int32_t steps = static_cast<int32_t>(std::trunc(n * rate)) + 1;
    for (int32_t step = 0; step < steps; ++step) {
        if (parentPosition >= 5 && groupEnds && groupCount > 0)
            engine2d::swapInRandomGroup(order, n, groupEnds, groupCount,
                                        [&](int32_t g, int32_t f, int32_t l, int32_t a, int32_t b) {
                                            if (groupSameSize && !groupSameSize[g])
                                                return firstOtherSize(items, f, l, a, b);
                                            return b;
                                        });
        const int32_t c = platform::engineRand() % n;
        if (items[c].rotation == 1) rotationGenes[c] = rotationGenes[c] ? 0 : 1;
    }
    ComputeRuns(items);
}

void Cut2DXChromosomeNStages::DropEmptyWastes()
{
    dropEmptyWastes();
}

void Cut2DXChromosomeNStages::ComputePriorityAreas(const part2d* items)
{
    engine2d::computePriorityAreas(*this, m_priorityCapacity, items);
}

void Cut2DXChromosomeNStages::ComputeWasteStatistics()
{
    engine2d::computeWasteStatistics(*this);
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
    engine2d::copyLayoutTables(*this, source);
    engine2d::copySharedFields(*this, source, n);
    engine2d::copyEntries(sameSizeRuns, source.sameSizeRuns, n);
    engine2d::copyEntries(turnableRuns, source.turnableRuns, n);
    firstDirection = source.firstDirection;
    engine2d::copyPriorities(*this, m_priorityCapacity, source, n);
}

void Cut2DXChromosomeNStages::ExportTo(Cut2DXChromosome& result, int32_t n) const
{
    n = std::max(std::min(n, itemCount), 0);
    if (result.itemCount < n) result.itemCount = n;
    engine2d::reservePlacements(result, n);
    for (int32_t i = 0; i < n; ++i) result.item_placement[i] = placement[i] < 0 ? -1 : 0;
    engine2d::exportLayout(*this, result, true);
    result.first_direction = firstDirection;
}

bool Cut2DXChromosomeNStages::IsBetter(const Cut2DXChromosomeNStages& other) const
{
    if (comparisonHook) return comparisonHook(this, &other) == -1;
    const int32_t levels = std::min(usedPriorities(*this), usedPriorities(other));
    for (int32_t i = 0; i < levels; ++i)
        if (int c = engine2d::comparePriorityLevel(*this, other, i)) return c < 0;
    if (wasteType == 1)
        if (int c = compareExtent(*this, other)) return c < 0;
    if (int c = engine2d::largerFirstWithin(surfmax1, other.surfmax1)) return c < 0;
    if (int c = engine2d::largerFirstWithin(surfmax2, other.surfmax2)) return c < 0;
    if (int c = engine2d::largerFirstWithin(surfmax3, other.surfmax3)) return c < 0;
    if (wasteCount != other.wasteCount) return wasteCount < other.wasteCount;
    return false;
}

int CompareNStagesIndividuals(const Cut2DXChromosomeNStages& a, const Cut2DXChromosomeNStages& b)
{
    if (a.comparisonHook) return a.comparisonHook(&a, &b);
    // Only the first priority level takes part; the largest wastes are
    // compared exactly here, unlike in IsBetter.
    if (usedPriorities(a) == 0 || usedPriorities(b) == 0) return 0;
    if (int c = engine2d::comparePriorityLevel(a, b, 0)) return c;
    if (a.wasteType == 1)
        if (int c = compareExtent(a, b)) return c;
    if (int c = largerFirstExact(a.surfmax1, b.surfmax1)) return c;
    if (int c = largerFirstExact(a.surfmax2, b.surfmax2)) return c;
    if (int c = largerFirstExact(a.surfmax3, b.surfmax3)) return c;
    if (a.wasteCount != b.wasteCount) return a.wasteCount < b.wasteCount ? -1 : 1;
    return 0;
}
