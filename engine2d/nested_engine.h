#pragma once
// The nested engine: a genetic search over nested individuals (piece order
// and rotation genes) whose layouts pack the pieces towards the sheet's
// origin without the guillotine restriction. Up to three populations evolve
// side by side with one random generator: nested layouts on the sheet, on the
// sheet turned by a quarter turn, and guillotine layouts. At the end the best
// nested layout, completed with its wastes, competes with the best guillotine
// layout compacted into a nested one, and the better goes into the one-sheet
// result.

#include "engine2d/cut2dx_chromosome.h"
#include "engine2d/genetic_frame.h"
#include "engine2d/nested_decoder.h"
#include "engine2d/nested_individual.h"
#include "engine2d/single_sheet.h"

#include <cstdint>
#include <vector>

// The individuals of one run, all sized alike (genetic_frame.h).
struct NestedPopulation : IndividualPopulation<Cut2DXChromosomeNested> {};

// The quarter-turned copy of a problem: items and holes with x and y
// exchanged, the hole edge lists exchanged, and the turned sheet.
struct TransposedProblem {
    std::vector<part2d> items;
    std::vector<stock_hole> holes;
    CoordinateList xs;
    CoordinateList ys;
    int32_t width = 0;
    int32_t height = 0;

    NestedHoleSet holeSet() const;
};

// Runs the search over the n offered items on the sheet rectangle (its width
// and height; a rectangle that does not start at the origin is a free
// rectangle of a finished sheet, whose holes are taken relative to it) and
// writes the best layout into result, in the rectangle's own coordinates.
// strategy (0 .. 4) picks the seeding order of the first parent when P = 1;
// capacity bounds the pieces the rectangle can hold.
void EvolveNested(TCutSingleSheet2D& optimiser, Cut2DXChromosome& result, const part2d* items, int32_t n,
                  const sheet_region& sheet, int32_t strategy, int32_t capacity);

// Creates count individuals for n items on a W x H sheet, each with the group
// count, the capacity and the optimiser's hook and waste type.
void AllocateNestedPopulation(const TCutSingleSheet2D& optimiser, NestedPopulation& population, int32_t n,
                              int32_t count, int32_t W, int32_t H, int32_t groupCount, int32_t capacity);
void FreeNestedPopulation(NestedPopulation& population);

// Fills the P parents: the first five from the fixed seeding orders (the
// strategy's order when P = 1), the others from random rotations and
// shuffled runs of identical items.
void SeedNestedPopulation(const TCutSingleSheet2D& optimiser, NestedPopulation& population, int32_t n,
                          const part2d* items, int32_t strategy);

// Sorts positions 5 .. size - 6 by CompareNestedIndividuals when the size
// exceeds 10.
void SortNestedPopulation(NestedPopulation& population, int32_t size);

void PrepareTransposedProblem(const part2d* items, int32_t n, const NestedHoleSet& holes, int32_t W, int32_t H,
                              TransposedProblem& turned);
