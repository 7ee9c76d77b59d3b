#pragma once
// The layout of one stock sheet as a one-sheet engine delivers it: placed
// pieces, guillotine cuts, wastes, their area statistics, where each offered
// item went, the priority coverage and the CNC move list; and the tidying that
// is done to it before it is handed on (empty wastes, covered cuts, the cut
// sequence, the order of blocks and strips).

#include "engine2d/sheet_layout.h"

#include <cstdint>
#include <vector>

class Cut2DXChromosome : public TSheet {
public:
    double covered_area_by_parts_full = 0.0;
    double surfmax1 = 0.0;
    double surfmax2 = 0.0;
    double surfmax3 = 0.0;
    double waste_area = 0.0;
    // Per offered item (itemCount entries): -1 not on this sheet, else the
    // copy of the layout that holds it (0 = this layout).
    int32_t* item_placement = nullptr;
    int32_t last_x = 0;
    int32_t last_y = 0;
    int32_t first_direction = 0;
    int32_t number_of_used_priorities = 0;
    double* surface_covered_by_priorities = nullptr;
    int32_t* distinct_priorities = nullptr;
    int32_t number_of_cnc_moves = 0;
    sheet_cut* cnc_moves = nullptr;
    // Entries the placement and move tables were allocated with.
    int32_t placementCapacity = 0;
    int32_t moveCapacity = 0;

    Cut2DXChromosome();
    ~Cut2DXChromosome() override;

    // Makes the tables for itemCount items: pieces n, cuts 6n + 2, wastes
    // 8n + 4, placements n, CNC moves 24n + 2.
    void Allocate();
    // Releases the tables and the priority lists.
    void Free();
    // Deep copy into this layout's tables (grown when they are too small);
    // the item count stays. Nothing when source is this.
    Cut2DXChromosome& Assign(const Cut2DXChromosome& source);
    // Every placement -1, the figures, counts and reach 0.
    void Reset();
    // Forgets the tables without releasing them.
    void DetachTables();
    // Sizes the two priority lists for n entries and sets the count.
    void allocatePriorities(int32_t n);
    // Makes sure the move table holds n entries, keeping the moves in it.
    void reserveMoves(int32_t n);

    void DropEmptyWastes();
    // Replaces the waste table by one of wasteCount + extra entries.
    void GrowWasteTable(int32_t extra);
    // Drops cuts covered by another cut on the same line; of two equal cuts the
    // earlier stays.
    void RemoveContainedCuts();
    // Puts the cuts into guillotine order over the region; false (cuts
    // unchanged) when there are none or they form no guillotine tree of it.
    bool BuildCutSequence(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Moves larger blocks in front of smaller ones between sibling cuts.
    bool SortBlocksLargestFirst(int32_t depth, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                int32_t direction, int32_t stages);
    // Orders the cuts by alternating passes of horizontal and vertical cuts.
    void OrderStripsFirst(int32_t sheetWidth, int32_t sheetHeight, int32_t direction);

private:
    // Scratch of BuildCutSequence.
    std::vector<sheet_cut> m_sequence;
    std::vector<uint8_t> m_taken;
    int32_t m_takenCount = 0;

    void SequenceRegion(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    bool sortBlocksAtDepth(int32_t depth, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           int32_t direction, int32_t stages, int32_t deepest);
};
