#pragma once
// The individual of the N-stage engine: a piece order with a rotation gene per
// item, the staged guillotine layout its decoder last made of them (pieces,
// cuts with their stage as level, free rectangles) and the figures by which
// individuals are ranked; with its mutation, copying and hand-over to a
// one-sheet result.

#include "engine2d/cut2dx_chromosome.h"
#include "engine2d/sheet_layout.h"
#include "engine2d/sheet_records.h"

#include <cstdint>

class Cut2DXChromosomeNStages : public TSheet {
public:
    uint8_t wasteType = 0;
    // Upper bound of the pieces the sheet can hold; sizes the layout tables.
    int32_t capacity = 0;
    // The piece order: a permutation of the item numbers.
    int32_t* order = nullptr;
    // By item: 1 = laid turned relative to how it was offered.
    uint8_t* rotationGenes = nullptr;
    // A comparison that may replace the individual's own (-1: the first is
    // better).
    int (*comparisonHook)(const void* first, const void* second) = nullptr;
    int32_t number_of_used_priorities = 0;
    double* surface_covered_by_priorities = nullptr;
    int32_t* distinct_priorities = nullptr;
    // By item: -1 not placed, 0 placed.
    int8_t* placement = nullptr;
    double covered_area_by_parts_full = 0.0;
    double waste_surface = 0.0;
    double surfmax1 = 0.0;
    double surfmax2 = 0.0;
    double surfmax3 = 0.0;
    int32_t groupCount = 0;
    int32_t last_x = 0;
    int32_t last_y = 0;
    // By position: how many positions from here on hold items of the same
    // laid size.
    int32_t* sameSizeRuns = nullptr;
    // By position: how many positions from here on hold items of the same
    // size up to a turn, all of them turnable.
    int32_t* turnableRuns = nullptr;
    // 0: the first-stage cuts are horizontal; 1: vertical.
    uint8_t firstDirection = 0;

    Cut2DXChromosomeNStages();
    ~Cut2DXChromosomeNStages() override;
    Cut2DXChromosomeNStages(const Cut2DXChromosomeNStages&) = delete;
    Cut2DXChromosomeNStages& operator=(const Cut2DXChromosomeNStages&) = delete;

    // Sizes every table from the item count and the capacity, replacing any
    // tables held; no other field changes. The layout tables are sized from
    // the larger of the two counts, with room for the edge strips that hole
    // edges can add to every placement, so that a decode never runs out.
    void Allocate();
    // Releases every table (the priority areas included) and sets it absent.
    void Free();

    void ComputeRuns(const part2d* items);
    void Mutate(const part2d* items, const int32_t* groupEnds, const uint8_t* groupSameSize, double rate,
                int32_t parentPosition);
    void DropEmptyWastes();
    void ComputePriorityAreas(const part2d* items);
    void ComputeWasteStatistics();
    // Deep copy into this individual's tables; nothing when source is this.
    void Assign(const Cut2DXChromosomeNStages& source);
    void ExportTo(Cut2DXChromosome& result, int32_t n) const;
    // Strictly better than other.
    bool IsBetter(const Cut2DXChromosomeNStages& other) const;

    // The laid size of an item under its rotation gene.
    int32_t laidWidth(const part2d& item, int32_t itemNumber) const;
    int32_t laidHeight(const part2d& item, int32_t itemNumber) const;

private:
    int32_t m_priorityCapacity = 0;
};

// The order of the population sort: negative when a comes first, positive
// when b does, 0 when neither.
int CompareNStagesIndividuals(const Cut2DXChromosomeNStages& a, const Cut2DXChromosomeNStages& b);
