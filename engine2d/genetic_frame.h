#pragma once
// The frame the one-sheet genetic engines (guillotine, N-stage, nested) share:
// a population of individuals of one kind, its allocation and partial sort,
// one generation of mutated children, the loop of generations with its
// stopping rules, the decode inputs, the seeding orders and the empty layout.

#include "engine2d/cut2dx_chromosome.h"
#include "engine2d/factor_pairs.h"
#include "engine2d/sheet_records.h"
#include "engine2d/single_sheet.h"
#include "engine2d/stable_order.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The individuals of one run, all sized alike. Sorting moves the
// individuals, never their tables.
template <class Individual>
struct IndividualPopulation {
    std::vector<std::unique_ptr<Individual>> individuals;

    int32_t size() const { return static_cast<int32_t>(individuals.size()); }
    Individual& operator[](int32_t i) { return *individuals[static_cast<size_t>(i)]; }
};

// What a decode needs beside the individual; made once per run.
struct SheetDecodeInputs {
    const part2d* items = nullptr;
    int32_t n = 0;
    sheet_region sheet;
    const stock_hole* holes = nullptr;
    int32_t holeCount = 0;
    const CoordinateList* holeXs = nullptr;
    const CoordinateList* holeYs = nullptr;
    const FactorPairs* factorPairs = nullptr;
};

namespace engine2d {

// Every engine mutates at the same rate.
constexpr double kMutationRate = 0.1;

// Replaces the population by size new individuals, each readied by prepare.
// Large pieces lists make this take a while, so it pulses the optimiser.
template <class Individual, class Prepare>
void fillPopulation(const TCutSingleSheet2D& optimiser, IndividualPopulation<Individual>& population, int32_t size,
                    Prepare prepare)
{
    population.individuals.clear();
    for (int32_t i = 0; i < size; ++i) {
        auto individual = std::make_unique<Individual>();
        prepare(*individual);
        population.individuals.push_back(std::move(individual));
        optimiser.pulse();
    }
}

// The sheet, group count, hook and waste type every individual of a run
// carries.
template <class Individual>
void setRunFields(Individual& individual, const TCutSingleSheet2D& optimiser, int32_t W, int32_t H,
                  int32_t groupCount)
{
    individual.width = W;
    individual.height = H;
    individual.groupCount = groupCount;
    individual.comparisonHook = optimiser.comparisonHook;
    individual.wasteType = static_cast<uint8_t>(optimiser.wasteType);
}

// Sorts positions elite .. size - elite - 1 (size at most the population's)
// by compare, negative when the first comes first.
template <class Individual, class Compare>
void sortPopulation(IndividualPopulation<Individual>& population, int32_t size, int32_t elite, Compare compare)
{
    size = std::min(size, population.size());
    if (size - elite <= 0) return;
    stableSortRange(population.individuals.data(), elite, size - elite - 1,
                    [compare](const std::unique_ptr<Individual>& a, const std::unique_ptr<Individual>& b) {
                        return compare(*a, *b) < 0;
                    });
}

// The position of the best of the first count individuals; the earliest of
// equals.
template <class Individual>
int32_t bestOf(IndividualPopulation<Individual>& population, int32_t count)
{
    int32_t best = 0;
    for (int32_t i = 1; i < count; ++i)
        if (population[i].IsBetter(population[best])) best = i;
    return best;
}

// One generation over a population of 2 x parents with elite count e: a
// mutated child of every parent at the back (an elite parent gives way to a
// better child), the sort, and the position of the generation's best among
// the elite and the first position after it.
template <class Individual, class Decode, class Sort>
int32_t runGeneration(const TCutSingleSheet2D& optimiser, IndividualPopulation<Individual>& population,
                      const part2d* items, int32_t parents, int32_t elite, Decode decode, Sort sort)
{
    const int32_t size = 2 * parents;
    for (int32_t i = 0; i < parents; ++i) {
        Individual& parent = population[i];
        Individual& child = population[size - 1 - i];
        child.Assign(parent);
        child.Mutate(items, optimiser.groupEnds, optimiser.sameSize, kMutationRate, i);
        decode(child);
        if (i < elite && child.IsBetter(parent)) parent.Assign(child);
        optimiser.pulse();
    }
    sort(size);
    int32_t best = bestOf(population, elite);
    if (elite < parents && population[elite].IsBetter(population[best])) best = elite;
    return best;
}

// Runs generations while keepGoing holds and the optimiser runs. Before each
// the per-generation callback is called, which may stop the optimiser;
// without a callback nobody could, so the search then stops by itself after
// the optimiser's stagnation limit of generations without improvement.
// generation runs one and tells whether it improved the best.
template <class KeepGoing, class Generation>
void runGenerations(TCutSingleSheet2D& optimiser, KeepGoing keepGoing, Generation generation)
{
    const int32_t stagnationLimit = std::max(optimiser.stagnationLimit, 1);
    int32_t stagnant = 0;
    while (keepGoing()) {
        if (optimiser.onGeneration)
            optimiser.onGeneration(optimiser.onGenerationContext);
        else if (stagnant >= stagnationLimit)
            optimiser.Stop();
        if (optimiser.notRunning) break;
        stagnant = generation() ? 0 : stagnant + 1;
    }
}

// Takes a generation's best over when it beats best; sets the optimiser's
// improved flag accordingly.
template <class Individual>
bool keepIfBetter(TCutSingleSheet2D& optimiser, Individual& candidate, Individual& best)
{
    if (candidate.IsBetter(best)) {
        best.Assign(candidate);
        optimiser.improved = 1;
        return true;
    }
    optimiser.improved = 0;
    return false;
}

// Applies seeding order which (0 .. 4; any other keeps the order as it is)
// to the order of n items.
void applySeedingOrder(int32_t which, const part2d* items, int32_t* order, int32_t n, const int32_t* groupEnds,
                       int32_t groupCount);

// Whether there are items and all have the size of the first.
bool allSameSize(const part2d* items, int32_t n);

// The sheet with nothing on it: one free rectangle, the whole sheet, and no
// priority levels.
void writeEmptyLayout(Cut2DXChromosome& result, int32_t W, int32_t H);

} // namespace engine2d
