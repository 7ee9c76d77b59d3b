#pragma once
// The guillotine engine: a genetic search over guillotine individuals (piece
// order, rotation and split-direction genes) for the layout of one sheet whose
// every piece comes free by edge-to-edge cuts, with no fixed number of
// stages. Children come by mutation only; the search ends when a layout covers
// the sheet or when the per-generation callback stops the optimiser. The best
// layout goes into a one-sheet result.

#include "engine2d/cut2dx_chromosome.h"
#include "engine2d/factor_pairs.h"
#include "engine2d/genetic_frame.h"
#include "engine2d/guillotine_individual.h"
#include "engine2d/single_sheet.h"

#include <cstdint>

// The individuals of one run, all sized alike (genetic_frame.h).
struct GuillotinePopulation : IndividualPopulation<Cut2DXChromosomeGuillotine> {};
using GuillotineDecodeInputs = SheetDecodeInputs;

// Runs the search over the n offered items on the sheet rectangle (its width
// and height) and writes the best layout into result. strategy (0 .. 4) picks
// the seeding order of the first parent when P = 1; capacity bounds the
// pieces the sheet can hold.
void EvolveGuillotine(TCutSingleSheet2D& optimiser, Cut2DXChromosome& result, const part2d* items, int32_t n,
                      const sheet_region& sheet, int32_t strategy, int32_t capacity);

// Creates size individuals for n items on a W x H sheet, each with the group
// count, the capacity and the optimiser's hook and waste type.
void AllocateGuillotinePopulation(const TCutSingleSheet2D& optimiser, GuillotinePopulation& population, int32_t n,
                                  int32_t size, int32_t W, int32_t H, int32_t groupCount, int32_t capacity);
void FreeGuillotinePopulation(GuillotinePopulation& population);

// Fills the 2P parents in pairs: the first of a pair follows the direction
// genes, its twin (same genes and order) chooses splits by the leftovers.
void SeedGuillotinePopulation(GuillotinePopulation& population, int32_t n, const part2d* items,
                              const int32_t* groupEnds, int32_t groupCount, int32_t P, int32_t strategy);

// Sorts positions elite .. size - elite - 1 by CompareGuillotineIndividuals.
void SortGuillotinePopulation(GuillotinePopulation& population, int32_t size, int32_t elite);

// Decodes the individual, drops its empty free rectangles and computes its
// priority coverage: what makes it ready to be compared.
void DecodeGuillotineIndividual(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeGuillotine& individual,
                                const GuillotineDecodeInputs& inputs);

// One generation over a population of 4P with elite count e: a mutated child
// of every parent (an elite parent gives way to a better child), the sort, and
// the generation's best, whose position is returned and stored as the
// optimiser's best index.
int32_t RunGuillotineGeneration(TCutSingleSheet2D& optimiser, GuillotinePopulation& population,
                                const GuillotineDecodeInputs& inputs, int32_t P, int32_t elite);
