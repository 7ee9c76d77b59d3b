#pragma once
// A whole solution of one rectangular run: the sheet layouts in the order they
// were filled, the totals over them, and the maps from demand pieces to stock
// sheets and from stock sheets to layouts.

#include "engine2d/sheet_list.h"

#include <cstdint>

class TGlobalSolution {
public:
    // The solution owns the layouts of its list.
    TSheetList sheets;
    double totalWasteSurface = 0.0;
    // The largest surfmax1 seen by ComputeTotals.
    double largestWaste = 0.0;
    int32_t totalWastes = 0;
    int32_t totalPieces = 0;
    int32_t totalCuts = 0;
    // Per demand piece (by index): the index of the stock sheet holding it, -1
    // when unplaced.
    int32_t* piecePlacement = nullptr;
    // Per stock sheet (by index): the position in sheets of the layout cut
    // from it, -1 when unused.
    int32_t* stockUsage = nullptr;
    int32_t stockCount = 0;
    int32_t pieceCount = 0;
    double totalCovered = 0.0;
    double totalUncovered = 0.0;
    int32_t lastX = 0;
    int32_t lastY = 0;
    int32_t lastWidth = 0;
    int32_t lastHeight = 0;

    TGlobalSolution() = default;
    TGlobalSolution(const TGlobalSolution&) = delete;
    TGlobalSolution& operator=(const TGlobalSolution&) = delete;
    ~TGlobalSolution();

    // Sets the sizes of both maps; a map whose size changes is freed, and
    // Reset makes it again.
    void setTableSizes(int32_t stock, int32_t piecesCount);
    // Destroys the layouts, zeroes everything, frees both maps and their sizes.
    void Clear();
    // Destroys the layouts, zeroes the figures, keeps the sizes and fills both
    // maps with -1 (making a missing one).
    void Reset();
    // Deep copy; nothing when source is this.
    void Assign(const TGlobalSolution& source);
    // Moves the other's layouts behind this one's and merges its figures and
    // maps; the other keeps its maps and totals.
    void Append(TGlobalSolution& other);
    // Recounts the totals and each sheet's waste and cut figures; m is the
    // minimal useful size of a waste side.
    void ComputeTotals(int32_t minimalUsefulSize);

private:
    void destroyLayouts();
    void zeroFigures();
};
