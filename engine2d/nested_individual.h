#pragma once
// The individual of the nested (non-guillotine) engine: a piece order with a
// rotation gene per item, the layout its decoder last made of them (pieces
// packed towards the origin, later the free rectangles around them) and the
// figures by which individuals are ranked; with its mutation, copying and
// hand-over to a one-sheet result.

#include "engine2d/cut2dx_chromosome.h"
#include "engine2d/guillotine_individual.h"
#include "engine2d/sheet_layout.h"
#include "engine2d/sheet_records.h"

#include <cstdint>

class Cut2DXChromosomeNested : public TSheet {
public:
    // Carried along from the optimiser; the nested layouts do not use it.
    uint8_t wasteType = 0;
    // Upper bound of the pieces the sheet can hold; sizes the piece table.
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
    // The largest x2 and y2 of the placed pieces.
    int32_t last_x = 0;
    int32_t last_y = 0;
    // Segments of the two skylines after the last decode: the fewer, the
    // tidier the packing.
    int32_t xSkylineSize = 0;
    int32_t ySkylineSize = 0;

    Cut2DXChromosomeNested();
    ~Cut2DXChromosomeNested() override;
    Cut2DXChromosomeNested(const Cut2DXChromosomeNested&) = delete;
    Cut2DXChromosomeNested& operator=(const Cut2DXChromosomeNested&) = delete;

    // Sizes every table for n items and the capacity (replacing any tables
    // held): per item n entries; pieces from the larger of the capacity and
    // n, so that a decode never runs out of room; wastes 4c + 4.
    void Allocate(int32_t n, int32_t pieceCapacityBound);
    void Free();

    // Deep copy into this individual's tables; nothing when source is this.
    void Assign(const Cut2DXChromosomeNested& source);

    void Mutate(const part2d* items, const int32_t* groupEnds, const uint8_t* groupSameSize, double rate,
                int32_t parentPosition);
    void ComputePriorityAreas(const part2d* items);
    void ComputeWasteStatistics();
    // Removes wastes whose width or height is below 1, keeping the order.
    void DropEmptyWastes();
    void ExportTo(Cut2DXChromosome& result, int32_t n) const;

    // Strictly better during evolution: less uncovered area, then the lower
    // reach along y, then the tidier x skyline.
    bool IsBetter(const Cut2DXChromosomeNested& other) const;
    // Between the layouts of the plain and the quarter-turned sheet: less
    // uncovered area, then the larger free strip left along y, then the
    // tidier x skyline.
    bool IsBetterOrientation(const Cut2DXChromosomeNested& other) const;
    // Between two completed layouts: less waste, then larger largest wastes,
    // then fewer wastes.
    bool IsBetterFinished(const Cut2DXChromosomeNested& other) const;

    double uncoveredArea() const;

    // Makes sure the piece and waste tables hold at least n entries, keeping
    // what they hold.
    void reservePieces(int32_t n);

private:
    int32_t m_priorityCapacity = 0;
};

// The order of the population sort: negative when a comes first, positive
// when b does (or when either has placed nothing), 0 when neither.
int CompareNestedIndividuals(const Cut2DXChromosomeNested& a, const Cut2DXChromosomeNested& b);
