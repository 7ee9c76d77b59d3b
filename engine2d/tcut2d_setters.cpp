// The sheet-cutting engine's options and input tables: the setters with their
// argument rules, guarded against changes while a run is in progress.

#include "engine2d/tcut2d.h"

#include <algorithm>
#include <new>

namespace {
int32_t notNegative(int32_t v)
{
    return v < 0 ? 0 : v;
}

bool zeroOrOne(int32_t v)
{
    return v == 0 || v == 1;
}
} // namespace

// Every setter in this file except set_RandomSeed does nothing unless idle() holds, so a call made
// during a run is dropped without notice.
void TCut2D::set_BladeWidth(int32_t width)
{
    if (idle()) m_bladeWidth = notNegative(width);
}

void TCut2D::set_MinimalWidthBreakage(int32_t size)
{
    if (idle()) m_minimalWidthBreakage = notNegative(size);
}

void TCut2D::set_MinimalLengthBreakage(int32_t size)
{
    if (idle()) m_minimalLengthBreakage = notNegative(size);
}

void TCut2D::set_OptimizationLevel(int32_t level)
{
    // Levels below 1 become 1: 0 or -3 gives 1, and 5 stays 5.
    if (idle()) m_optimizationLevel = std::max(level, 1);
}

void TCut2D::set_RandomSeed(int32_t seed)
{
    // This setter has no idle() guard, so the seed is stored even during a run. While a run object
    // exists, the sheet loop hands each single-sheet search the run's own seed instead of this
    // one.
    m_randomSeed = seed;
}

void TCut2D::set_MaximalCutLength(int32_t length)
{
    // Any length below 1 is stored as 0: -4 or 0 gives 0, and 1 stays 1.
    if (idle()) m_maximalCutLength = length < 1 ? 0 : length;
}

void TCut2D::set_FirstDirectionMultiStages(int32_t direction)
{
    // Only 0, 1 and 2 are kept; any other value, such as 3 or -1, falls back to 2.
    if (idle()) m_firstDirection = direction >= 0 && direction <= 2 ? direction : 2;
}

void TCut2D::set_CutAllStripsFirst(int32_t flag)
{
    // A value other than 0 or 1 leaves the previous setting in place. set_GenerateBasicCNC
    // differs: it turns such a value into 0.
    if (idle() && zeroOrOne(flag)) m_cutAllStripsFirst = flag;
}

void TCut2D::set_OnlyPiecesOfTheSameHeightInAStrip(int32_t flag)
{
    // Any positive value counts as on: 5 gives 1, and 0 or -2 gives 0.
    if (idle()) m_onlySameHeight = flag > 0 ? 1 : 0;
}

void TCut2D::set_HeightTolerance(int32_t tolerance)
{
    if (idle()) m_heightTolerance = notNegative(tolerance);
}

void TCut2D::set_NumberOfStages(int32_t stages)
{
    // Counts below 1 become 2, not 1: 0 gives 2, while 1 and 3 stay as given.
    if (idle()) m_numberOfStages = stages < 1 ? 2 : stages;
}

void TCut2D::set_MinimalUsefulSize(int32_t size)
{
    // Unlike the breakages and the tolerance, this size is not clamped, so a negative value is
    // stored as given.
    if (idle()) m_minimalUsefulSize = size;
}

void TCut2D::set_GenerateBasicCNC(int32_t flag)
{
    // An out-of-range flag such as 2 switches the option off instead of being ignored.
    if (idle()) m_generateBasicCNC = zeroOrOne(flag) ? flag : 0;
}

void TCut2D::set_SinglePieceStrips(int32_t flag)
{
    if (idle() && zeroOrOne(flag)) m_singlePieceStrips = flag;
}

void TCut2D::set_WasteType(int32_t type)
{
    if (idle() && zeroOrOne(type)) m_wasteType = type;
}

// The table and the caller's user-data vector are rebuilt together at the size allocate actually
// made. The loop and m_demandCount follow m_demand.count rather than n, so they stay in step with
// the table, even after a failed allocation.
void TCut2D::set_NumberOfDemandPieces(int32_t n)
{
    if (!idle()) return;
    try {
        m_demand.allocate(n);
        m_demandUserData.assign(static_cast<size_t>(m_demand.count), 0);
    } catch (const std::bad_alloc&) {
        // A count beyond memory leaves no table rather than a half-made one.
        m_demand.release();
        m_demandUserData.clear();
    }
    // Each entry starts with index and userData equal to its position. The caller's own user data
    // is kept apart, in m_demandUserData at the same position.
    for (int32_t i = 0; i < m_demand.count; ++i) {
        m_demand.items[i].index = i;
        m_demand.items[i].userData = i;
    }
    m_demandCount = m_demand.count;
}

// Repeats the demand steps for stock sheets, so both tables follow the same rules on a bad or
// oversized count.
void TCut2D::set_NumberOfRepositoryPieces(int32_t n)
{
    if (!idle()) return;
    try {
        m_stock.allocate(n);
        m_stockUserData.assign(static_cast<size_t>(m_stock.count), 0);
    } catch (const std::bad_alloc&) {
        m_stock.release();
        m_stockUserData.clear();
    }
    for (int32_t i = 0; i < m_stock.count; ++i) {
        m_stock.items[i].index = i;
        m_stock.items[i].userData = i;
    }
}

namespace {
// A refused size leaves the entry at 0 x 0, which no sheet takes.
void storeSize(int32_t width, int32_t height, int32_t& toWidth, int32_t& toHeight)
{
    // Both sides must be positive. For example, 30 x 0 and -5 x 20 are both stored as 0 x 0, while
    // 30 x 20 is kept.
    const bool usable = width > 0 && height > 0;
    toWidth = usable ? width : 0;
    toHeight = usable ? height : 0;
}
} // namespace

void TCut2D::SetDemandPiece(int32_t i, int32_t width, int32_t height, uint8_t rotation, intptr_t userData,
                            int32_t value)
{
    // A call during a run, a missing table or an index outside 0..count-1 leaves the entry
    // untouched.
    if (!idle() || !m_demand.items || i < 0 || i >= m_demand.count) return;
    part2d& p = m_demand.items[i];
    storeSize(width, height, p.width, p.height);
    p.rotation = rotation;
    // This setter stores grain 255 and takes the caller's rotation. SetDemandPieceWithGrain does
    // the opposite: it stores rotation 255 and takes the caller's grain.
    p.grain = 255;
    p.turned = 0;
    p.index = i;
    p.userData = i;
    p.value = value;
    m_demandUserData[static_cast<size_t>(i)] = userData;
}

void TCut2D::SetDemandPieceWithGrain(int32_t i, int32_t width, int32_t height, uint8_t grain, intptr_t userData,
                                     int32_t value)
{
    if (!idle() || !m_demand.items || i < 0 || i >= m_demand.count) return;
    part2d& p = m_demand.items[i];
    storeSize(width, height, p.width, p.height);
    p.rotation = 255;
    p.grain = grain;
    p.turned = 0;
    p.index = i;
    p.userData = i;
    p.value = value;
    m_demandUserData[static_cast<size_t>(i)] = userData;
}

void TCut2D::SetRepositoryPiece(int32_t i, int32_t width, int32_t height, int32_t topTrim, int32_t leftTrim,
                                int32_t bottomTrim, int32_t rightTrim, intptr_t userData, int32_t value,
                                int32_t holeCount)
{
    if (!idle() || !m_stock.items || i < 0 || i >= m_stock.count || holeCount < 0) return;
    stock2d& s = m_stock.items[i];
    // Delegates with grain 255 and area 0.0, then replaces that area with width times height from
    // the stored size. For example, 2440 x 1220 gives 2976800, and a refused size gives 0.
    SetRepositoryPieceWithGrain(i, width, height, topTrim, leftTrim, bottomTrim, rightTrim, userData, value,
                                holeCount, 255, 0.0);
    s.area = static_cast<double>(s.width) * s.height;
}

void TCut2D::SetRepositoryPieceWithGrain(int32_t i, int32_t width, int32_t height, int32_t topTrim,
                                         int32_t leftTrim, int32_t bottomTrim, int32_t rightTrim,
                                         intptr_t userData, int32_t value, int32_t holeCount, uint8_t grain,
                                         double area)
{
    if (!idle() || !m_stock.items || i < 0 || i >= m_stock.count || holeCount < 0) return;
    stock2d& s = m_stock.items[i];
    try {
        // The holes are reset first. If that allocation fails, the call returns before any other
        // field changes, so the entry keeps its earlier size, trims and user data.
        s.resetHoles(holeCount);
    } catch (const std::bad_alloc&) {
        return;
    }
    storeSize(width, height, s.width, s.height);
    // A negative trim would let pieces reach past the sheet's edge.
    s.topTrim = notNegative(topTrim);
    s.leftTrim = notNegative(leftTrim);
    s.bottomTrim = notNegative(bottomTrim);
    s.rightTrim = notNegative(rightTrim);
    s.value = value;
    s.index = i;
    s.userData = i;
    s.grain = grain;
    // The caller's area is stored as given; it is not derived from width and height.
    s.area = area;
    m_stockUserData[static_cast<size_t>(i)] = userData;
}

void TCut2D::SetRepositoryPieceHole(int32_t i, int32_t h, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!idle() || !m_stock.items || i < 0 || i >= m_stock.count) return;
    stock2d& s = m_stock.items[i];
    // h must lie within the table made by the last hole reset. The check that follows needs x1 <=
    // x2 and y1 <= y2, with both corners inside the stored size. On a 100 x 50 sheet,
    // (10,5)-(10,40) is kept, while (90,5)-(110,40) is dropped.
    if (!s.holes || h < 0 || h >= s.holeCount) return;
    // A hole without width or height (a crack, a knot) is kept: no piece may
    // lie across it, though one may touch it.
    if (x1 < 0 || y1 < 0 || x1 > x2 || y1 > y2 || x2 > s.width || y2 > s.height) return;
    stock_hole& hole = s.holes[h];
    hole.x1 = x1;
    hole.y1 = y1;
    hole.x2 = x2;
    hole.y2 = y2;
    // These sizes are derived from the corners, so either one may be 0.
    hole.width = x2 - x1;
    hole.height = y2 - y1;
}
