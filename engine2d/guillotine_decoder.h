#pragma once
// The guillotine decoder: turns one individual (piece order, rotation and
// split-direction genes) into a guillotine layout of one sheet. Each run of
// identical pieces goes as a block of columns and rows into the free
// rectangle that suits it best; the rectangle is cut up with two guillotine
// cuts, edge strips keep the trims and minimal breaks, and free rectangles
// are merged again where the cuts allow.

#include "engine2d/factor_pairs.h"
#include "engine2d/guillotine_individual.h"
#include "engine2d/single_sheet.h"

#include <cstdint>

// A block the decoder may place: where, how large and how the free rectangle
// is split, with the leftovers and the rectangle's area it was judged by.
struct GuillotinePlacement {
    bool made = false;
    int32_t waste = -1;
    int32_t columns = 0;
    int32_t rows = 0;
    // 1: vertical cut first; 0: horizontal cut first.
    int32_t direction = 0;
    bool turned = false;
    int32_t x = 0;
    int32_t y = 0;
    // The free rectangle's width and height less the block's, smaller first.
    int32_t leftoverSmall = 0;
    int32_t leftoverLarge = 0;
    double wasteArea = 0.0;
};

// Whether leftovers (a, b) beat the current ones: fewer of them below the
// minimal useful size, then the smaller small leftover, then on an equal
// small leftover the larger large one.
bool LeftoverIsBetter(int32_t a, int32_t b, int32_t currentA, int32_t currentB, int32_t minimalUseful);

// The two judges of a try: the split direction (from the item's gene, or from
// the leftover areas), and whether the try replaces the current choice (the
// smaller free rectangle, then the better leftovers). On acceptance current
// becomes attempt with its direction, leftovers and area filled in.
bool ChooseSplitByGene(const sheet_waste& waste, int32_t blockWidth, int32_t blockHeight, int32_t gene,
                       int32_t maximalCutLength, int32_t minimalUseful, const GuillotinePlacement& attempt,
                       GuillotinePlacement& current);
bool ChooseSplitByLeftover(const sheet_waste& waste, int32_t blockWidth, int32_t blockHeight,
                           int32_t maximalCutLength, int32_t minimalUseful, const GuillotinePlacement& attempt,
                           GuillotinePlacement& current);

// The longest cut the decoder allows: the optimiser's, or, when none is set
// (below 1), the longer sheet side plus one blade width.
int32_t EffectiveCutLength(const TCutSingleSheet2D& optimiser, int32_t sheetWidth, int32_t sheetHeight);

// Rewrites the individual's layout tables, placement flags, covered area,
// reach and waste figures from its genes; the rotation and direction genes of
// the placed blocks are updated. The hole coordinates are the sorted distinct
// hole edges; the factor-pair table must cover 1 .. n.
void DecodeGuillotine(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeGuillotine& individual,
                      const part2d* items, int32_t n, const sheet_region& sheet, const stock_hole* holes,
                      int32_t holeCount, const int32_t* holeXs, int32_t holeXCount, const int32_t* holeYs,
                      int32_t holeYCount, const FactorPairs* factorPairs);
