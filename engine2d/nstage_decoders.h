#pragma once
// The two decoders of the N-stage engine: each turns one individual (piece
// order and rotation genes) into a staged guillotine layout of one sheet,
// whose cuts carry their stage as level and alternate between horizontal and
// vertical from the first direction on. DecodeNStages fills a whole strip
// with one row (or column) of equal pieces and cuts every later piece of the
// strip free on its own; DecodeNStagesBlocks puts each run of equal pieces in
// as one grid block. Both choose for each block the smallest free rectangle
// that takes it, the leftovers breaking ties.

#include "engine2d/factor_pairs.h"
#include "engine2d/nstage_individual.h"
#include "engine2d/single_sheet.h"

#include <cstdint>

// The best try so far for the block at the current position: which free
// rectangle, how many columns and rows, laid or turned, at which candidate
// position, and the leftovers and rectangle area it was judged by.
struct NStagesChoice {
    bool made = false;
    int32_t waste = -1;
    int32_t rows = 0;
    int32_t columns = 0;
    bool turned = false;
    int32_t x = 0;
    int32_t y = 0;
    // The rectangle's width and height less the block's, smaller first.
    int32_t leftoverSmall = 0;
    int32_t leftoverLarge = 0;
    double wasteArea = 0.0;
};

// Whether a block of blockWidth x blockHeight in the given free rectangle
// becomes the current choice: when there is none, when the rectangle is
// smaller (beyond 0.01), or as large with better leftovers. On acceptance the
// waste index, rows, columns, leftovers and area of current are replaced;
// the caller fills in the rest.
bool AcceptNStagesPlacement(const TCutSingleSheet2D& optimiser, const sheet_waste& waste, int32_t blockWidth,
                            int32_t blockHeight, int32_t wasteIndex, int32_t rows, int32_t columns,
                            NStagesChoice& current);

// Rewrite the individual's layout tables, placement flags, covered area and
// waste figures from its genes; the rotation genes of items placed turned are
// flipped and stay so. The individual's runs must be current
// (ComputeRuns). The hole coordinates are the sorted distinct hole
// edges (TCutSingleSheet2D::HoleCoordinates); the factor-pair table must
// cover 1 .. n (one is made for the call when it is missing).
void DecodeNStages(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeNStages& individual, const part2d* items,
                   int32_t n, const sheet_region& sheet, const stock_hole* holes, int32_t holeCount,
                   const int32_t* holeXs, int32_t holeXCount, const int32_t* holeYs, int32_t holeYCount);
// Also sets last_x and last_y, the reach of the used part.
void DecodeNStagesBlocks(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeNStages& individual,
                         const part2d* items, int32_t n, const sheet_region& sheet, const stock_hole* holes,
                         int32_t holeCount, const int32_t* holeXs, int32_t holeXCount, const int32_t* holeYs,
                         int32_t holeYCount, const FactorPairs* factorPairs);
