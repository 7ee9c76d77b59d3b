// Totals, copies and merging of whole rectangular solutions: waste, cut and
// covered figures over all sheets, and the piece and stock maps.

#include "engine2d/global_solution.h"

#include "engine2d/sheet_layout.h"

#include <algorithm>
#include <cstdlib>

// Clear frees the layouts and both maps, so a destroyed solution leaves nothing behind.
TGlobalSolution::~TGlobalSolution()
{
    Clear();
}

void TGlobalSolution::destroyLayouts()
{
    // The loop reads the head each time, so each layout is deleted and its node removed from the
    // front until the list is empty.
    while (sheets.head) {
        delete sheets.head->item;
        sheets.RemoveAt(0);
    }
}

void TGlobalSolution::zeroFigures()
{
    totalWasteSurface = 0.0;
    largestWaste = 0.0;
    totalWastes = totalPieces = totalCuts = 0;
    totalCovered = totalUncovered = 0.0;
    lastX = lastY = lastWidth = lastHeight = 0;
}

void TGlobalSolution::setTableSizes(int32_t stock, int32_t piecesCount)
{
    // Negative sizes count as 0, so a map of that kind is never made.
    stock = std::max(stock, 0);
    piecesCount = std::max(piecesCount, 0);
    // A map is freed only when its size changes. An unchanged size keeps the old array and its
    // contents until Reset refills it.
    if (stock != stockCount) {
        delete[] stockUsage;
        stockUsage = nullptr;
        stockCount = stock;
    }
    if (piecesCount != pieceCount) {
        delete[] piecePlacement;
        piecePlacement = nullptr;
        pieceCount = piecesCount;
    }
}

void TGlobalSolution::Clear()
{
    destroyLayouts();
    zeroFigures();
    delete[] piecePlacement;
    delete[] stockUsage;
    piecePlacement = nullptr;
    stockUsage = nullptr;
    stockCount = pieceCount = 0;
}

void TGlobalSolution::Reset()
{
    destroyLayouts();
    // Missing maps are made here at the recorded sizes. setTableSizes followed by Reset therefore
    // gives fresh maps full of -1.
    if (!stockUsage && stockCount > 0) stockUsage = new int32_t[static_cast<size_t>(stockCount)];
    if (!piecePlacement && pieceCount > 0)
        piecePlacement = new int32_t[static_cast<size_t>(pieceCount)];
    if (stockUsage) std::fill(stockUsage, stockUsage + stockCount, -1);
    if (piecePlacement) std::fill(piecePlacement, piecePlacement + pieceCount, -1);
    zeroFigures();
}

void TGlobalSolution::Assign(const TGlobalSolution& source)
{
    // Without this guard, Clear would destroy the source's own layouts before they are copied.
    if (this == &source) return;
    Clear();
    for (const TSheetListNode* node = source.sheets.head; node; node = node->next) {
        // Each layout gets its own copy. A null entry in the source becomes a default layout, not
        // a null.
        auto* copy = new Chromosome;
        if (node->item) copy->Assign(*node->item);
        sheets.Add(copy);
    }
    totalWasteSurface = source.totalWasteSurface;
    largestWaste = source.largestWaste;
    totalWastes = source.totalWastes;
    totalPieces = source.totalPieces;
    totalCuts = source.totalCuts;
    totalCovered = source.totalCovered;
    totalUncovered = source.totalUncovered;
    // A map is copied only when the source has one; its count is held at 0 meanwhile, so no array
    // is made for a missing map.
    stockCount = source.stockUsage ? source.stockCount : 0;
    pieceCount = source.piecePlacement ? source.pieceCount : 0;
    if (stockCount > 0) {
        stockUsage = new int32_t[static_cast<size_t>(stockCount)];
        std::copy(source.stockUsage, source.stockUsage + stockCount, stockUsage);
    }
    if (pieceCount > 0) {
        piecePlacement = new int32_t[static_cast<size_t>(pieceCount)];
        std::copy(source.piecePlacement, source.piecePlacement + pieceCount, piecePlacement);
    }
    // A source without a map still tells its size, so that Reset can make it.
    stockCount = source.stockCount;
    pieceCount = source.pieceCount;
    lastX = source.lastX;
    lastY = source.lastY;
    lastWidth = source.lastWidth;
    lastHeight = source.lastHeight;
}

void TGlobalSolution::Append(TGlobalSolution& other)
{
    if (this == &other) return;
    // n is the sheet count before the takeover and is the offset of the other's layouts here. With
    // 3 sheets here, the other's stockUsage entry 1 becomes 4.
    const int32_t n = sheets.count;
    const bool otherHasSheets = other.sheets.count > 0;
    sheets.TakeOver(other.sheets);

    totalWasteSurface += other.totalWasteSurface;
    totalWastes += other.totalWastes;
    totalPieces += other.totalPieces;
    totalCuts += other.totalCuts;
    totalCovered += other.totalCovered;
    totalUncovered += other.totalUncovered;

    // Only unused stock entries (-1) are filled, so an existing claim wins. Only the length the
    // two maps share is merged.
    if (stockUsage && other.stockUsage) {
        const int32_t m = std::min(stockCount, other.stockCount);
        for (int32_t i = 0; i < m; ++i)
            if (stockUsage[i] == -1 && other.stockUsage[i] != -1) stockUsage[i] = other.stockUsage[i] + n;
    }
    // Piece entries name stock sheets, not positions in sheets, so they are copied without the
    // offset.
    if (piecePlacement && other.piecePlacement) {
        const int32_t m = std::min(pieceCount, other.pieceCount);
        for (int32_t i = 0; i < m; ++i)
            if (piecePlacement[i] == -1 && other.piecePlacement[i] != -1)
                piecePlacement[i] = other.piecePlacement[i];
    }

    // An empty donor has no last sheet: its zeroes must not wipe ours.
    if (otherHasSheets) {
        largestWaste = other.largestWaste;
        lastX = other.lastX;
        lastY = other.lastY;
        lastWidth = other.lastWidth;
        lastHeight = other.lastHeight;
    }
}

void TGlobalSolution::ComputeTotals(int32_t minimalUsefulSize)
{
    totalWastes = totalPieces = totalCuts = 0;
    totalWasteSurface = totalCovered = totalUncovered = 0.0;
    // m is a double so that the comparison with waste sides is made in floating point.
    const double m = minimalUsefulSize;

    Chromosome* last = nullptr;
    for (TSheetListNode* node = sheets.head; node; node = node->next) {
        Chromosome* s = node->item;
        // A null layout adds nothing and cannot become the last one.
        if (!s) continue;
        last = s;
        totalWastes += s->wasteCount;
        totalPieces += s->pieceCount;
        totalCuts += s->cutCount;
        totalCovered += s->covered_area_by_parts_full;
        // The uncovered area is the sheet area less the covered area. A 100 x 50 sheet with 3000
        // covered adds 2000.
        totalUncovered += static_cast<double>(s->width) * s->height - s->covered_area_by_parts_full;
        // largestWaste is not zeroed above, so it keeps the largest value since the last Clear or
        // Reset.
        if (s->surfmax1 > largestWaste) largestWaste = s->surfmax1;

        s->garbage_waste = 0.0;
        s->waste_surface = 0.0;
        for (int32_t i = 0; s->wastes && i < s->wasteCount; ++i) {
            const sheet_waste& w = s->wastes[i];
            const double area = static_cast<double>(w.width) * w.height;
            s->waste_surface += area;
            totalWasteSurface += area;
            // A waste with either side below m counts as garbage. With m = 20, a 15 x 100 waste
            // adds 1500.
            if (w.width < m || w.height < m) s->garbage_waste += area;
        }

        s->cut_waste = 0.0;
        s->cut_length = 0.0;
        for (int32_t i = 0; s->cuts && i < s->cutCount; ++i) {
            const sheet_cut& c = s->cuts[i];
            // The sum of both spans equals the length of an axis-parallel cut. A cut from (0,0) to
            // (0,300) of thickness 4 has length 300 and cut waste 1200.
            const double length = std::abs(static_cast<double>(c.x2) - c.x1) +
                                  std::abs(static_cast<double>(c.y2) - c.y1);
            s->cut_waste += length * c.thickness;
            s->cut_length += length;
        }
    }
    // The last figures come from the last non-null layout. Without one they stay as they were.
    if (last) {
        lastX = last->last_x;
        lastY = last->last_y;
        lastWidth = last->width;
        lastHeight = last->height;
    }
}
