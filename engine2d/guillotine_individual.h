#pragma once
// The individual of the guillotine engine: a piece order with a rotation gene
// and a split-direction gene per item, the layout its decoder last made of
// them (pieces, cuts, free rectangles) and the figures by which individuals
// are ranked; with its mutation, copying and hand-over to a one-sheet result.

#include "engine2d/cut2dx_chromosome.h"
#include "engine2d/sheet_layout.h"
#include "engine2d/sheet_records.h"

#include <cstdint>

// A comparison that may replace an individual's own (-1: the first is
// better).
using IndividualComparisonHook = int (*)(const void* first, const void* second);

class Cut2DXChromosomeGuillotine : public TSheet {
public:
    uint8_t wasteType = 0;
    // Upper bound of the pieces the sheet can hold; sizes the layout tables.
    int32_t capacity = 0;
    // The piece order: a permutation of the item numbers.
    int32_t* order = nullptr;
    // By item: 1 = laid turned relative to how it was offered.
    uint8_t* rotationGenes = nullptr;
    IndividualComparisonHook comparisonHook = nullptr;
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
    // By item: 1 = the block's vertical cut comes first, 0 = horizontal.
    int32_t* directionGenes = nullptr;
    // 0: the split follows the direction gene; 1: the leftover areas choose.
    int32_t variant = 0;

    Cut2DXChromosomeGuillotine();
    ~Cut2DXChromosomeGuillotine() override;
    Cut2DXChromosomeGuillotine(const Cut2DXChromosomeGuillotine&) = delete;
    Cut2DXChromosomeGuillotine& operator=(const Cut2DXChromosomeGuillotine&) = delete;

    // Sizes every table for n items and the given capacity (replacing any
    // tables held): per item n entries; pieces, cuts and wastes from the
    // larger of the capacity and n, so that a decode can never run out of
    // room.
    void Allocate(int32_t n, int32_t pieceCapacityBound);
    void Free();

    void ComputeRuns(const part2d* items);
    void Mutate(const part2d* items, const int32_t* groupEnds, const uint8_t* groupSameSize, double rate,
                int32_t parentPosition);
    void DropEmptyWastes();
    void ComputePriorityAreas(const part2d* items);
    void ComputeWasteStatistics();
    // Deep copy into this individual's tables; nothing when source is this.
    void Assign(const Cut2DXChromosomeGuillotine& source);
    void ExportTo(Cut2DXChromosome& result, int32_t n) const;
    // Strictly better than other.
    bool IsBetter(const Cut2DXChromosomeGuillotine& other) const;

    // The laid size of an item under its rotation gene.
    int32_t laidWidth(const part2d& item, int32_t itemNumber) const;
    int32_t laidHeight(const part2d& item, int32_t itemNumber) const;

private:
    int32_t m_priorityCapacity = 0;
};

// The order of the population sort: negative when a comes first, positive
// when b does, 0 when neither.
int CompareGuillotineIndividuals(const Cut2DXChromosomeGuillotine& a, const Cut2DXChromosomeGuillotine& b);
