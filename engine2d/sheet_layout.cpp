// Tables, copies and comparison of sheet layouts.

#include "engine2d/sheet_layout.h"

#include <algorithm>

namespace {
template <class T>
T* newTable(int32_t n)
{
    // A count of zero or less gives a null table rather than an empty allocation.
    return n > 0 ? new T[static_cast<size_t>(n)] : nullptr;
}

template <class T>
void copyEntries(T* to, const T* from, int32_t n)
{
    // Entries are copied by assignment, and a count of zero or less copies nothing.
    for (int32_t i = 0; i < n; ++i) to[i] = from[i];
}
} // namespace

TSheet::~TSheet()
{
    freeSheetTables();
}

void TSheet::clearSheet()
{
    // The pointers are set to null without being released. The constructors call this before any
    // table exists.
    width = height = itemCount = 0;
    pieces = nullptr;
    cuts = nullptr;
    wastes = nullptr;
    pieceCount = cutCount = wasteCount = 0;
    pieceCapacity = cutCapacity = wasteCapacity = 0;
}

void TSheet::freeSheetTables()
{
    delete[] pieces;
    delete[] cuts;
    delete[] wastes;
    pieces = nullptr;
    cuts = nullptr;
    wastes = nullptr;
    // Only the capacities are reset; the counts of pieces, cuts and wastes keep their values.
    pieceCapacity = cutCapacity = wasteCapacity = 0;
}

void TSheet::allocatePieces(int32_t n)
{
    // Reallocating discards the old contents. When n <= 0 the table is null with capacity 0, and
    // the count is left as it was.
    delete[] pieces;
    pieces = newTable<sheet_piece>(n);
    pieceCapacity = pieces ? n : 0;
}

void TSheet::allocateCuts(int32_t n)
{
    delete[] cuts;
    cuts = newTable<sheet_cut>(n);
    cutCapacity = cuts ? n : 0;
}

void TSheet::allocateWastes(int32_t n)
{
    delete[] wastes;
    wastes = newTable<sheet_waste>(n);
    wasteCapacity = wastes ? n : 0;
}

void TSheet::replaceCuts(sheet_cut* table, int32_t capacity)
{
    // The sheet takes ownership of table. Passing the current table again keeps it rather than
    // freeing it.
    if (table != cuts) delete[] cuts;
    cuts = table;
    cutCapacity = table ? capacity : 0;
}

void TSheet::replaceWastes(sheet_waste* table, int32_t capacity)
{
    if (table != wastes) delete[] wastes;
    wastes = table;
    wasteCapacity = table ? capacity : 0;
}

void TSheet::dropEmptyWastes()
{
    if (!wastes) return;
    int32_t kept = 0;
    // Compacting in place keeps the order of the survivors. Widths 5, 0, 3 leave two entries, the
    // 5 and the 3.
    for (int32_t i = 0; i < wasteCount; ++i) {
        if (wastes[i].width < 1 || wastes[i].height < 1) continue;
        if (kept != i) wastes[kept] = wastes[i];
        ++kept;
    }
    wasteCount = kept;
}

Chromosome::Chromosome()
{
    clearSheet();
    text.SetText("");
}

Chromosome::~Chromosome()
{
    freeOwnTables();
}

void Chromosome::freeOwnTables()
{
    freeSheetTables();
    delete[] cnc_moves;
    cnc_moves = nullptr;
    delete[] surface_covered_by_priorities;
    surface_covered_by_priorities = nullptr;
    delete[] distinct_priorities;
    distinct_priorities = nullptr;
}

void Chromosome::Assign(const Chromosome& source)
{
    if (this == &source) return;
    // A missing source table counts as zero entries, and negative counts are clamped to 0. Each
    // table is reallocated to exactly the copied count, so capacity equals count afterwards.
    const int32_t cutsN = source.cuts ? std::max(source.cutCount, 0) : 0;
    const int32_t movesN = source.cnc_moves ? std::max(source.number_of_cnc_moves, 0) : 0;
    const int32_t wastesN = source.wastes ? std::max(source.wasteCount, 0) : 0;
    const int32_t piecesN = source.pieces ? std::max(source.pieceCount, 0) : 0;

    allocateCuts(cutsN);
    copyEntries(cuts, source.cuts, cutsN);
    delete[] cnc_moves;
    cnc_moves = newTable<sheet_cut>(movesN);
    copyEntries(cnc_moves, source.cnc_moves, movesN);
    allocateWastes(wastesN);
    copyEntries(wastes, source.wastes, wastesN);
    allocatePieces(piecesN);
    copyEntries(pieces, source.pieces, piecesN);

    covered_area_by_parts_full = source.covered_area_by_parts_full;
    covered_area_percent = source.covered_area_percent;
    surfmax1 = source.surfmax1;
    surfmax2 = source.surfmax2;
    surfmax3 = source.surfmax3;
    cut_waste = source.cut_waste;
    garbage_waste = source.garbage_waste;
    waste_surface = source.waste_surface;
    cut_length = source.cut_length;
    cutCount = cutsN;
    number_of_cnc_moves = movesN;
    wasteCount = wastesN;
    pieceCount = piecesN;
    width = source.width;
    height = source.height;
    index_repository = source.index_repository;
    text.Assign(source.text);
    last_x = source.last_x;
    last_y = source.last_y;

    // Priorities are copied only when both source tables exist; otherwise this copy ends with
    // none.
    const bool hasPriorities = source.distinct_priorities && source.surface_covered_by_priorities;
    allocatePriorities(hasPriorities ? source.number_of_used_priorities : 0);
    copyEntries(distinct_priorities, source.distinct_priorities, number_of_used_priorities);
    copyEntries(surface_covered_by_priorities, source.surface_covered_by_priorities,
                number_of_used_priorities);
}

void Chromosome::allocatePriorities(int32_t n)
{
    delete[] surface_covered_by_priorities;
    delete[] distinct_priorities;
    surface_covered_by_priorities = newTable<double>(n);
    distinct_priorities = newTable<int32_t>(n);
    // The used-priority count follows the allocation, so the copies that follow read exactly n
    // entries.
    number_of_used_priorities = n > 0 ? n : 0;
}

void Chromosome::GrowWasteTable()
{
    // Only wasteCount entries survive, and the new capacity is one more: 3 wastes give a table of
    // 4.
    const int32_t keep = wastes ? std::max(wasteCount, 0) : 0;
    sheet_waste* table = new sheet_waste[static_cast<size_t>(keep) + 1];
    copyEntries(table, wastes, keep);
    replaceWastes(table, keep + 1);
}

void Chromosome::GrowCutTable()
{
    const int32_t keep = cuts ? std::max(cutCount, 0) : 0;
    sheet_cut* table = new sheet_cut[static_cast<size_t>(keep) + 1];
    copyEntries(table, cuts, keep);
    replaceCuts(table, keep + 1);
}

void Chromosome::DetachTables()
{
    // The pointers are dropped without releasing the tables, so this object's destructor no longer
    // frees them. The priority tables stay attached.
    cuts = nullptr;
    wastes = nullptr;
    pieces = nullptr;
    cnc_moves = nullptr;
    pieceCapacity = cutCapacity = wasteCapacity = 0;
}

bool SameSheetLayout(const Chromosome& a, const Chromosome& b)
{
    // The comparison is exact and in stored order, so the same geometry listed in a different
    // order counts as a different layout. Pieces are compared by their corners only.
    if (a.cutCount != b.cutCount || a.wasteCount != b.wasteCount || a.pieceCount != b.pieceCount ||
        a.width != b.width || a.height != b.height)
        return false;
    for (int32_t i = 0; i < a.cutCount; ++i) {
        const sheet_cut& p = a.cuts[i];
        const sheet_cut& q = b.cuts[i];
        if (p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2 ||
            p.thickness != q.thickness)
            return false;
    }
    for (int32_t i = 0; i < a.wasteCount; ++i) {
        const sheet_waste& p = a.wastes[i];
        const sheet_waste& q = b.wastes[i];
        if (p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2) return false;
    }
    for (int32_t i = 0; i < a.pieceCount; ++i) {
        const sheet_piece& p = a.pieces[i];
        const sheet_piece& q = b.pieces[i];
        if (p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2) return false;
    }
    return true;
}
