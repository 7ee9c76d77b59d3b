// Life cycle, copying and the simple tidying steps of a one-sheet result.

#include "engine2d/cut2dx_chromosome.h"
#include "engine2d/cut_lines.h"

#include <algorithm>
#include <vector>

namespace {
// Returns null for n <= 0, so each caller checks the pointer before copying and records a capacity
// of 0 for a null table.
template <class T>
T* newTable(int32_t n)
{
    return n > 0 ? new T[static_cast<size_t>(n)] : nullptr;
}
} // namespace

Cut2DXChromosome::Cut2DXChromosome()
{
    clearSheet();
}

Cut2DXChromosome::~Cut2DXChromosome()
{
    Free();
}

// Every table is sized from itemCount, a negative count acting as 0; for 3 items that gives 3
// pieces, 20 cuts, 28 wastes, 3 placements and 74 moves, and even 0 items still get 2 cuts, 4
// wastes and 2 moves.
void Cut2DXChromosome::Allocate()
{
    const int32_t n = std::max(itemCount, 0);
    allocatePieces(n);
    allocateCuts(6 * n + 2);
    allocateWastes(8 * n + 4);
    delete[] item_placement;
    item_placement = newTable<int32_t>(n);
    placementCapacity = item_placement ? n : 0;
    delete[] cnc_moves;
    cnc_moves = newTable<sheet_cut>(24 * n + 2);
    moveCapacity = 24 * n + 2;
}

void Cut2DXChromosome::Free()
{
    freeSheetTables();
    delete[] item_placement;
    item_placement = nullptr;
    placementCapacity = 0;
    delete[] cnc_moves;
    cnc_moves = nullptr;
    moveCapacity = 0;
    // Passing 0 releases both priority lists and sets their count to 0.
    allocatePriorities(0);
}

// A count of 0 or less leaves both lists null and the count 0, so the copy loop in Assign runs no
// steps.
void Cut2DXChromosome::allocatePriorities(int32_t n)
{
    delete[] surface_covered_by_priorities;
    delete[] distinct_priorities;
    surface_covered_by_priorities = newTable<double>(n);
    distinct_priorities = newTable<int32_t>(n);
    number_of_used_priorities = std::max(n, 0);
}

// Returns at once when the table already has room, or when n is 0 or less; otherwise it grows. For
// example, capacity 10 with 4 moves and n = 30 gives a 30-entry table with those 4 moves copied
// over.
void Cut2DXChromosome::reserveMoves(int32_t n)
{
    if (n <= moveCapacity && (cnc_moves || n <= 0)) return;
    sheet_cut* table = new sheet_cut[static_cast<size_t>(n)];
    // Clamping to the old capacity keeps the copy inside the old table even when the move count
    // exceeds it.
    const int32_t keep = cnc_moves ? std::clamp(number_of_cnc_moves, 0, moveCapacity) : 0;
    std::copy(cnc_moves, cnc_moves + keep, table);
    delete[] cnc_moves;
    cnc_moves = table;
    moveCapacity = n;
}

Cut2DXChromosome& Cut2DXChromosome::Assign(const Cut2DXChromosome& source)
{
    if (this == &source) return *this;
    // A null source table counts as empty, so a count left on a table that was never made copies
    // nothing.
    const int32_t cutsN = source.cuts ? std::max(source.cutCount, 0) : 0;
    const int32_t movesN = source.cnc_moves ? std::max(source.number_of_cnc_moves, 0) : 0;
    const int32_t placementsN = source.item_placement ? std::max(source.itemCount, 0) : 0;
    const int32_t wastesN = source.wastes ? std::max(source.wasteCount, 0) : 0;
    const int32_t piecesN = source.pieces ? std::max(source.pieceCount, 0) : 0;

    // The destination is meant to have room already; a table that is too
    // small is remade rather than overrun.
    if (cutsN > cutCapacity || (cutsN > 0 && !cuts)) allocateCuts(cutsN);
    std::copy(source.cuts, source.cuts + cutsN, cuts);
    if (movesN > moveCapacity || (movesN > 0 && !cnc_moves)) {
        delete[] cnc_moves;
        cnc_moves = newTable<sheet_cut>(movesN);
        moveCapacity = movesN;
    }
    std::copy(source.cnc_moves, source.cnc_moves + movesN, cnc_moves);
    if (placementsN > placementCapacity || (placementsN > 0 && !item_placement)) {
        delete[] item_placement;
        item_placement = newTable<int32_t>(placementsN);
        placementCapacity = placementsN;
    }
    std::copy(source.item_placement, source.item_placement + placementsN, item_placement);
    if (wastesN > wasteCapacity || (wastesN > 0 && !wastes)) allocateWastes(wastesN);
    std::copy(source.wastes, source.wastes + wastesN, wastes);
    if (piecesN > pieceCapacity || (piecesN > 0 && !pieces)) allocatePieces(piecesN);
    std::copy(source.pieces, source.pieces + piecesN, pieces);

    covered_area_by_parts_full = source.covered_area_by_parts_full;
    surfmax1 = source.surfmax1;
    surfmax2 = source.surfmax2;
    surfmax3 = source.surfmax3;
    waste_area = source.waste_area;
    cutCount = cutsN;
    number_of_cnc_moves = movesN;
    pieceCount = piecesN;
    wasteCount = wastesN;
    width = source.width;
    height = source.height;
    last_x = source.last_x;
    last_y = source.last_y;
    first_direction = source.first_direction;

    // Priorities are copied only when both source lists exist; otherwise this layout's lists are
    // released.
    const bool hasPriorities = source.distinct_priorities && source.surface_covered_by_priorities;
    allocatePriorities(hasPriorities ? source.number_of_used_priorities : 0);
    for (int32_t i = 0; i < number_of_used_priorities; ++i) {
        distinct_priorities[i] = source.distinct_priorities[i];
        surface_covered_by_priorities[i] = source.surface_covered_by_priorities[i];
    }
    return *this;
}

// Only the placements within both itemCount and the allocated capacity are reset to -1; the tables
// themselves are kept for reuse.
void Cut2DXChromosome::Reset()
{
    if (item_placement)
        std::fill(item_placement, item_placement + std::clamp(itemCount, 0, placementCapacity), -1);
    covered_area_by_parts_full = 0.0;
    surfmax1 = surfmax2 = surfmax3 = 0.0;
    waste_area = 0.0;
    pieceCount = cutCount = wasteCount = 0;
    number_of_cnc_moves = 0;
    last_x = last_y = 0;
    first_direction = 0;
}

// Afterwards Free and the destructor no longer release these tables, so whoever took the pointers
// owns them; the priority lists are not detached.
void Cut2DXChromosome::DetachTables()
{
    pieces = nullptr;
    cuts = nullptr;
    wastes = nullptr;
    item_placement = nullptr;
    cnc_moves = nullptr;
    pieceCapacity = cutCapacity = wasteCapacity = 0;
    placementCapacity = moveCapacity = 0;
}

void Cut2DXChromosome::DropEmptyWastes()
{
    dropEmptyWastes();
}

// Keeps the first wasteCount entries; for example, 5 wastes with extra 3 give an 8-entry table
// holding those 5.
void Cut2DXChromosome::GrowWasteTable(int32_t extra)
{
    const int32_t keep = wastes ? std::max(wasteCount, 0) : 0;
    const int32_t size = keep + std::max(extra, 0);
    sheet_waste* table = newTable<sheet_waste>(size);
    if (keep > 0) std::copy(wastes, wastes + keep, table);
    replaceWastes(table, size);
}

// Compares every cut with every other one on the same line and direction, flagging each one whose
// two ends both fall inside the other's span, however that span is ordered.
void Cut2DXChromosome::RemoveContainedCuts()
{
    if (!cuts || cutCount < 2) return;
    std::vector<uint8_t> flagged(static_cast<size_t>(cutCount), 0);
    for (int32_t i = 0; i < cutCount; ++i) {
        const sheet_cut& a = cuts[i];
        const bool aHorizontal = isHorizontal(a);
        const int32_t lo = aHorizontal ? std::min(a.x1, a.x2) : std::min(a.y1, a.y2);
        const int32_t hi = aHorizontal ? std::max(a.x1, a.x2) : std::max(a.y1, a.y2);
        for (int32_t j = 0; j < cutCount; ++j) {
            if (j == i) continue;
            const sheet_cut& b = cuts[j];
            if (isHorizontal(b) != aHorizontal) continue;
            if (aHorizontal ? b.y1 != a.y1 : b.x1 != a.x1) continue;
            const int32_t b1 = aHorizontal ? b.x1 : b.y1;
            const int32_t b2 = aHorizontal ? b.x2 : b.y2;
            if (b1 < lo || b1 > hi || b2 < lo || b2 > hi) continue;
            // For example, if cuts 0 and 1 are equal, pass 0 flags cut 1; in pass 1, cut 1 is
            // already flagged and so cannot flag cut 0, which stays.
            const bool same = a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
            // Of two equal cuts only one may go: the one a flagged cut covers
            // stays.
            if (same && flagged[static_cast<size_t>(i)]) continue;
            flagged[static_cast<size_t>(j)] = 1;
        }
    }
    // Compacts in place, so the kept cuts keep their order.
    int32_t kept = 0;
    for (int32_t i = 0; i < cutCount; ++i) {
        if (flagged[static_cast<size_t>(i)]) continue;
        if (kept != i) cuts[kept] = cuts[i];
        ++kept;
    }
    cutCount = kept;
}
