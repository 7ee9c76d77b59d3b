#pragma once
// The N-stage engine: a genetic search over N-stage individuals (piece order
// and rotation genes) for a staged guillotine layout of one sheet, whose cuts
// come in stages that alternate between horizontal and vertical from the
// first direction on. Children come by mutation only; the search ends when
// the per-generation callback stops the optimiser (or, without a callback,
// after the optimiser's stagnation limit). The best layout goes into a
// one-sheet result.

#include "engine2d/cut2dx_chromosome.h"
#include "engine2d/factor_pairs.h"
#include "engine2d/genetic_frame.h"
#include "engine2d/nstage_individual.h"
#include "engine2d/single_sheet.h"

#include <cstdint>

// The individuals of one run, all sized alike (genetic_frame.h).
struct NStagesPopulation : IndividualPopulation<Cut2DXChromosomeNStages> {};
using NStagesDecodeInputs = SheetDecodeInputs;

// Runs the search over the n offered items on the sheet rectangle (its width
// and height) and writes the best layout into result. strategy (0 .. 4) picks
// the seeding order of the first parent when P = 1; capacity bounds the
// pieces the sheet can hold.
void EvolveNStages(TCutSingleSheet2D& optimiser, Cut2DXChromosome& result, const part2d* items, int32_t n,
                   const sheet_region& sheet, int32_t strategy, int32_t capacity);

// Creates size individuals for n items on a W x H sheet, each with the group
// count, the capacity and the optimiser's hook, waste type and first
// direction, and then its tables.
void AllocateNStagesPopulation(const TCutSingleSheet2D& optimiser, NStagesPopulation& population, int32_t n,
                               int32_t size, int32_t W, int32_t H, int32_t groupCount, int32_t capacity);
void FreeNStagesPopulation(NStagesPopulation& population);

// Fills the 2P parents in identical pairs: the fixed seeding orders for the
// first pairs, shuffled runs and random rotations for the others.
void SeedInitialOrders(NStagesPopulation& population, int32_t n, const part2d* items, const int32_t* groupEnds,
                       int32_t groupCount, int32_t P, int32_t strategy);

// Sorts positions elite .. size - elite - 1 by CompareNStagesIndividuals.
void SortNStagesPopulation(NStagesPopulation& population, int32_t size, int32_t elite);

// Decodes the individual with the optimiser's decoder (single-piece strips or
// blocks), drops its empty free rectangles and computes its priority
// coverage: what makes it ready to be compared.
void DecodeNStagesIndividual(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeNStages& individual,
                             const NStagesDecodeInputs& inputs);

// One generation over a population of 4P with elite count e: a mutated child
// of every parent (an elite parent gives way to a better child), the sort, and
// the generation's best, whose position is returned and stored as the
// optimiser's best index.
int32_t RunNStagesGeneration(TCutSingleSheet2D& optimiser, NStagesPopulation& population,
                             const NStagesDecodeInputs& inputs, int32_t P, int32_t elite);
