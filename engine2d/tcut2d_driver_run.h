#pragma once
// The working state of one run of the multi-sheet driver, shared by its two
// source files: the sorted working tables, the stock groups, the layouts the
// runs produced, the seed and stagnation counters, and the state of the
// sheet loop in progress, which the one-sheet optimiser's callbacks reach.

#include "engine2d/sheet_layout.h"
#include "engine2d/sheet_list.h"
#include "engine2d/sheet_records.h"
#include "engine2d/tcut2d.h"

#include <cstdint>
#include <vector>

struct TCut2D::SheetLoop {
    TGlobalSolution* result = nullptr;
    // The loop's own copies of the tables it was given.
    std::vector<stock2d> stock;
    std::vector<part2d> pieces;
    // Taken by the sheet being decided in the current pass (by position in
    // the copies).
    std::vector<uint8_t> pieceFlags;
    std::vector<uint8_t> sheetFlags;
    // Per entry of the one-sheet piece list: its position in the piece copy
    // and the piece's own index.
    std::vector<int32_t> offeredPositions;
    std::vector<int32_t> offeredIndexes;
    int32_t currentPosition = -1;
    int32_t identicalCount = 0;
    int32_t previousSheetCount = 0;
    // The layout just made, and the best one for the sheet being decided.
    // Only their figures are used; they never get tables.
    Chromosome candidate;
    Chromosome sheetBest;
};

struct TCut2D::DriverRun {
    stock2d_array workStock;
    part2d_array workPieces;
    std::vector<int32_t> groupLast;
    // Copies of every different layout any pass produced; the run owns them
    // until column generation takes them over.
    TSheetList distinctLayouts;
    int32_t pass = 0;
    int32_t seed = 0;
    int32_t stagnationLimit = 1;
    int32_t stagnationCounter = 0;
    SheetLoop* loop = nullptr;

    DriverRun() = default;
    DriverRun(const DriverRun&) = delete;
    DriverRun& operator=(const DriverRun&) = delete;
    ~DriverRun() { destroyDistinctLayouts(); }

    void destroyDistinctLayouts()
    {
        for (TSheetListNode* node = distinctLayouts.head; node; node = node->next) delete node->item;
        distinctLayouts.Clear();
    }
};
