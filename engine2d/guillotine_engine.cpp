// The guillotine engine's genetic search: seeding the parents from the fixed
// piece orders and at random, mutating and decoding children, keeping the
// elite, sorting the rest, and handing the best layout on.

#include "engine2d/guillotine_engine.h"

#include "engine2d/guillotine_decoder.h"
#include "engine2d/piece_orders.h"
#include "platform/random.h"

#include <algorithm>

// Each individual gets its item, gene and layout tables sized for n items and the capacity before
// setRunFields stores the sheet size and group count. Allocate releases any tables the individual
// already holds, so this call may be repeated.
void AllocateGuillotinePopulation(const TCutSingleSheet2D& optimiser, GuillotinePopulation& population, int32_t n,
                                  int32_t size, int32_t W, int32_t H, int32_t groupCount, int32_t capacity)
{
    engine2d::fillPopulation(optimiser, population, size, [&](Cut2DXChromosomeGuillotine& individual) {
        individual.Allocate(n, capacity);
        engine2d::setRunFields(individual, optimiser, W, H, groupCount);
    });
}

void FreeGuillotinePopulation(GuillotinePopulation& population)
{
    population.individuals.clear();
}

void SeedGuillotinePopulation(GuillotinePopulation& population, int32_t n, const part2d* items,
                              const int32_t* groupEnds, int32_t groupCount, int32_t P, int32_t strategy)
{
    if (!items || n <= 0) return;
    // Parents come in pairs, so i steps by 2 and stops at 2P parents or when the population has no
    // room for the twin. For example, P = 3 gives pairs at i = 0, 2 and 4.
    for (int32_t i = 0; i < 2 * P && i + 1 < population.size(); i += 2) {
        Cut2DXChromosomeGuillotine& a = population[i];
        Cut2DXChromosomeGuillotine& b = population[i + 1];
        a.variant = 0;
        b.variant = 1;
        // Only the pairs at i = 0, 2 and 4 get a fixed seeding order. With P = 1 that is just i =
        // 0, and the caller's strategy is used in place of i. Later pairs keep the order they hold
        // and get random genes, with their identical runs shuffled.
        if (i <= 4) {
            for (int32_t j = 0; j < n; ++j) {
                a.order[j] = j;
                // A turnable item offered taller than wide starts with rotation gene 1. laidWidth
                // then returns its height, so the item is laid wider than high.
                a.rotationGenes[j] = (items[j].rotation != 0 && items[j].width < items[j].height) ? 1 : 0;
                a.directionGenes[j] = platform::engineRand() % 2;
            }
            engine2d::applySeedingOrder(P == 1 ? strategy : i, items, a.order, n, groupEnds, groupCount);
        } else {
            for (int32_t j = 0; j < n; ++j) {
                a.rotationGenes[j] = items[j].rotation == 1 ? static_cast<uint8_t>(platform::engineRand() % 2) : 0;
                a.directionGenes[j] = platform::engineRand() % 2;
            }
            ShuffleIdenticalRuns(items, a.order, n, groupEnds, groupCount);
        }
        // The runs depend on the laid sizes, so they are computed only after the order and the
        // rotation genes are final. The twin copies them instead of computing them again.
        a.ComputeRuns(items);
        std::copy(a.order, a.order + n, b.order);
        std::copy(a.rotationGenes, a.rotationGenes + n, b.rotationGenes);
        std::copy(a.directionGenes, a.directionGenes + n, b.directionGenes);
        std::copy(a.sameSizeRuns, a.sameSizeRuns + n, b.sameSizeRuns);
        std::copy(a.turnableRuns, a.turnableRuns + n, b.turnableRuns);
    }
}

void SortGuillotinePopulation(GuillotinePopulation& population, int32_t size, int32_t elite)
{
    engine2d::sortPopulation(population, size, elite, CompareGuillotineIndividuals);
}

void DecodeGuillotineIndividual(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeGuillotine& individual,
                                const GuillotineDecodeInputs& in)
{
    // When a coordinate list is absent, a null table with count 0 is passed. Decoding must come
    // before the two steps below, because they read the wastes and placement flags that the decode
    // writes.
    DecodeGuillotine(optimiser, individual, in.items, in.n, in.sheet, in.holes, in.holeCount,
                     in.holeXs ? in.holeXs->values : nullptr, in.holeXs ? in.holeXs->count : 0,
                     in.holeYs ? in.holeYs->values : nullptr, in.holeYs ? in.holeYs->count : 0, in.factorPairs);
    individual.DropEmptyWastes();
    individual.ComputePriorityAreas(in.items);
}

int32_t RunGuillotineGeneration(TCutSingleSheet2D& optimiser, GuillotinePopulation& population,
                                const GuillotineDecodeInputs& in, int32_t P, int32_t elite)
{
    // The parents are positions 0 .. 2P - 1. Children are decoded by the first callback and ranked
    // by the second, which sorts everything past the elite.
    const int32_t best = engine2d::runGeneration(
        optimiser, population, in.items, 2 * P, elite,
        [&](Cut2DXChromosomeGuillotine& child) { DecodeGuillotineIndividual(optimiser, child, in); },
        [&](int32_t size) { SortGuillotinePopulation(population, size, elite); });
    optimiser.bestIndex = best;
    return best;
}

void EvolveGuillotine(TCutSingleSheet2D& optimiser, Cut2DXChromosome& result, const part2d* items, int32_t n,
                      const sheet_region& sheet, int32_t strategy, int32_t capacity)
{
    const int32_t W = sheet.width;
    const int32_t H = sheet.height;
    // The flag is set even when no items are offered.
    optimiser.allItemsIdentical = engine2d::allSameSize(items, n) ? 1 : 0;
    result.width = W;
    result.height = H;
    // Nothing offered: nothing to search, and no generation could ever cover
    // the sheet.
    if (!items || n < 1) {
        engine2d::writeEmptyLayout(result, W, H);
        return;
    }

    // The factor-pair table covers 1 .. n. It is freed at the end with the same n.
    FactorPairs* pairs = BuildFactorPairTable(n);
    CoordinateList holeXs;
    CoordinateList holeYs;
    optimiser.HoleCoordinates(optimiser.holes, optimiser.holeCount, holeXs, holeYs);
    optimiser.GroupPieces(items, n);

    // P is at least 1. Elite is 2P capped at 5, so P = 1 gives 2 and P = 4 gives 5. The population
    // holds 4P individuals: 2P parents and room for their 2P children.
    const int32_t P = std::max(optimiser.population, 1);
    const int32_t elite = std::min(2 * P, 5);
    GuillotinePopulation population;
    AllocateGuillotinePopulation(optimiser, population, n, 4 * P, W, H, optimiser.groupCount, capacity);
    GuillotinePopulation bestHolder;
    // The best layout is kept as a deep copy in its own one-individual population, so later sorts
    // and mutations of the main population cannot change it.
    AllocateGuillotinePopulation(optimiser, bestHolder, n, 1, W, H, optimiser.groupCount, capacity);
    Cut2DXChromosomeGuillotine& best = bestHolder[0];

    optimiser.notRunning = 0;
    // The generator is seeded before the first draw made in seeding, so every draw of the run
    // follows from optimiser.seed.
    platform::engineSrand(static_cast<uint32_t>(optimiser.seed));
    SeedGuillotinePopulation(population, n, items, optimiser.groupEnds, optimiser.groupCount, P, strategy);

    const GuillotineDecodeInputs in{items, n, sheet, optimiser.holes, optimiser.holeCount, &holeXs, &holeYs, pairs};
    // Only the parents are decoded here. Children are decoded inside each generation.
    for (int32_t i = 0; i < 2 * P; ++i) DecodeGuillotineIndividual(optimiser, population[i], in);
    optimiser.improved = 1;
    best.Assign(population[engine2d::bestOf(population, 2 * P)]);

    // The search also ends when a layout covers the sheet.
    engine2d::runGenerations(
        optimiser, [&] { return best.waste_surface > 0.0001; },
        [&] {
            const int32_t generationBest = RunGuillotineGeneration(optimiser, population, in, P, elite);
            // The generation's best replaces the kept best only when keepIfBetter judges it
            // better.
            return engine2d::keepIfBetter(optimiser, population[generationBest], best);
        });

    optimiser.notRunning = 1;
    // The main population can be freed before the export because best lives in bestHolder.
    // bestHolder itself is freed only after ExportTo has read from it.
    FreeGuillotinePopulation(population);
    best.ExportTo(result, n);
    FreeGuillotinePopulation(bestHolder);
    optimiser.FreeGroups();
    FreeFactorPairTable(pairs, n);
    TCutSingleSheet2D::FreeCoordinateLists(holeXs, holeYs);
}
