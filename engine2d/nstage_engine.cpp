// The N-stage engine's genetic search: seeding the parents from the fixed
// piece orders and at random, mutating and decoding children, keeping the
// elite, sorting the rest, and handing the best staged layout on.

#include "engine2d/nstage_engine.h"

#include "engine2d/nstage_decoders.h"
#include "engine2d/piece_orders.h"
#include "platform/random.h"

#include <algorithm>

void AllocateNStagesPopulation(const TCutSingleSheet2D& optimiser, NStagesPopulation& population, int32_t n,
                               int32_t size, int32_t W, int32_t H, int32_t groupCount, int32_t capacity)
{
    // The lambda sets up each of the size individuals before its tables are allocated, because
    // Allocate sizes the tables from itemCount and capacity.
    engine2d::fillPopulation(optimiser, population, size, [&](Cut2DXChromosomeNStages& individual) {
        individual.itemCount = std::max(n, 0);
        individual.capacity = capacity;
        engine2d::setRunFields(individual, optimiser, W, H, groupCount);
        // Any first direction other than 1 becomes 0, so the stored value is always 0 or 1.
        individual.firstDirection = optimiser.firstDirection == 1 ? 1 : 0;
        individual.Allocate();
    });
}

void FreeNStagesPopulation(NStagesPopulation& population)
{
    population.individuals.clear();
}

void SeedInitialOrders(NStagesPopulation& population, int32_t n, const part2d* items, const int32_t* groupEnds,
                       int32_t groupCount, int32_t P, int32_t strategy)
{
    // Without items no gene is written, and the parents keep the identity order that Allocate
    // gives them.
    if (!items || n <= 0) return;
    // Parents come in pairs (i, i + 1), and only a is built. With 4P individuals the second bound
    // always holds for i < 2P; it guards smaller populations.
    for (int32_t i = 0; i < 2 * P && i + 1 < population.size(); i += 2) {
        Cut2DXChromosomeNStages& a = population[i];
        Cut2DXChromosomeNStages& b = population[i + 1];
        // i only takes the values 0, 2 and 4 here, so at most three pairs are seeded by a fixed
        // order, numbered by i. When P = 1 there is only the pair at i = 0, and it takes the
        // caller's strategy instead.
        if (i <= 4) {
            for (int32_t j = 0; j < n; ++j) {
                a.order[j] = j;
                // A turnable item that is narrower than it is tall starts turned, so its longer
                // side lies along the width.
                a.rotationGenes[j] = (items[j].rotation != 0 && items[j].width < items[j].height) ? 1 : 0;
            }
            engine2d::applySeedingOrder(P == 1 ? strategy : i, items, a.order, n, groupEnds, groupCount);
        } else {
            for (int32_t j = 0; j < n; ++j) {
                a.rotationGenes[j] = 0;
                // The test here is rotation == 1, while the fixed seeds above test rotation != 0.
                // Items that may not turn keep gene 0.
                if (items[j].rotation == 1) a.rotationGenes[j] = static_cast<uint8_t>(platform::engineRand() % 2);
            }
            // ShuffleIdenticalRuns resets the order to the identity itself, so this branch does
            // not set a.order.
            ShuffleIdenticalRuns(items, a.order, n, groupEnds, groupCount);
        }
        // The runs depend on both the order and the genes, so they are computed only after both
        // are final. They are then copied to b instead of recomputed.
        a.ComputeRuns(items);
        // b starts as an exact twin of a; the two pair members only diverge once their children
        // are mutated.
        std::copy(a.order, a.order + n, b.order);
        std::copy(a.rotationGenes, a.rotationGenes + n, b.rotationGenes);
        std::copy(a.sameSizeRuns, a.sameSizeRuns + n, b.sameSizeRuns);
        std::copy(a.turnableRuns, a.turnableRuns + n, b.turnableRuns);
    }
}

void SortNStagesPopulation(NStagesPopulation& population, int32_t size, int32_t elite)
{
    engine2d::sortPopulation(population, size, elite, CompareNStagesIndividuals);
}

void DecodeNStagesIndividual(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeNStages& individual,
                             const NStagesDecodeInputs& in)
{
    // A missing coordinate list becomes a null pointer with count 0, so the decoders see no hole
    // coordinates.
    const int32_t* xs = in.holeXs ? in.holeXs->values : nullptr;
    const int32_t xCount = in.holeXs ? in.holeXs->count : 0;
    const int32_t* ys = in.holeYs ? in.holeYs->values : nullptr;
    const int32_t yCount = in.holeYs ? in.holeYs->count : 0;
    // Only the block decoder receives the factor-pair table.
    if (optimiser.singlePieceStrips)
        DecodeNStages(optimiser, individual, in.items, in.n, in.sheet, in.holes, in.holeCount, xs, xCount, ys, yCount);
    else
        DecodeNStagesBlocks(optimiser, individual, in.items, in.n, in.sheet, in.holes, in.holeCount, xs, xCount, ys,
                            yCount, in.factorPairs);
    // Empty free rectangles are dropped before ranking, because both comparisons fall back on
    // wasteCount.
    individual.DropEmptyWastes();
    individual.ComputePriorityAreas(in.items);
}

int32_t RunNStagesGeneration(TCutSingleSheet2D& optimiser, NStagesPopulation& population,
                             const NStagesDecodeInputs& in, int32_t P, int32_t elite)
{
    // Only the first 2P positions are handed over as parents. The lambdas decode each child and
    // re-sort with the same elite count.
    const int32_t best = engine2d::runGeneration(
        optimiser, population, in.items, 2 * P, elite,
        [&](Cut2DXChromosomeNStages& child) { DecodeNStagesIndividual(optimiser, child, in); },
        [&](int32_t size) { SortNStagesPopulation(population, size, elite); });
    optimiser.bestIndex = best;
    return best;
}

void EvolveNStages(TCutSingleSheet2D& optimiser, Cut2DXChromosome& result, const part2d* items, int32_t n,
                   const sheet_region& sheet, int32_t strategy, int32_t capacity)
{
    const int32_t W = sheet.width;
    const int32_t H = sheet.height;
    result.width = W;
    result.height = H;
    // Nothing offered: nothing to search.
    if (!items || n < 1) {
        engine2d::writeEmptyLayout(result, W, H);
        result.first_direction = optimiser.firstDirection == 1 ? 1 : 0;
        return;
    }

    optimiser.GroupPieces(items, n);
    FactorPairs* pairs = BuildFactorPairTable(n);
    CoordinateList holeXs;
    CoordinateList holeYs;
    optimiser.HoleCoordinates(optimiser.holes, optimiser.holeCount, holeXs, holeYs);

    // A population setting below 1 is raised to 1. The elite count is capped at 5: P = 1 gives 2,
    // P = 3 gives 5.
    const int32_t P = std::max(optimiser.population, 1);
    const int32_t elite = std::min(2 * P, 5);
    NStagesPopulation population;
    // There are 4P slots, the 2P parents plus room for their children. best is a separate
    // individual sized the same way, so Assign can copy into it without resizing.
    AllocateNStagesPopulation(optimiser, population, n, 4 * P, W, H, optimiser.groupCount, capacity);
    Cut2DXChromosomeNStages best;
    best.itemCount = n;
    best.width = W;
    best.height = H;
    best.groupCount = optimiser.groupCount;
    best.capacity = capacity;
    best.Allocate();

    optimiser.notRunning = 0;
    // The generator is seeded before SeedInitialOrders, because its random rotations and shuffles
    // draw from it.
    platform::engineSrand(static_cast<uint32_t>(optimiser.seed));
    SeedInitialOrders(population, n, items, optimiser.groupEnds, optimiser.groupCount, P, strategy);

    const NStagesDecodeInputs in{items, n, sheet, optimiser.holes, optimiser.holeCount, &holeXs, &holeYs, pairs};
    // Only the parents are decoded. Comparing needs the priority areas that decoding computes, so
    // bestOf must come after this loop.
    for (int32_t i = 0; i < 2 * P; ++i) DecodeNStagesIndividual(optimiser, population[i], in);
    optimiser.improved = 1;
    const int32_t first = engine2d::bestOf(population, 2 * P);
    optimiser.bestIndex = first;
    best.Assign(population[first]);

    // The search has no end of its own: the per-generation callback stops it.
    engine2d::runGenerations(
        optimiser, [] { return true; },
        [&] {
            const int32_t generationBest = RunNStagesGeneration(optimiser, population, in, P, elite);
            // best is replaced only when the generation's best beats it, so a worse generation
            // never loses the kept layout.
            return engine2d::keepIfBetter(optimiser, population[generationBest], best);
        });

    // Teardown comes after the search. best is exported before it is freed, and the factor-pair
    // table is freed with the same n it was built with.
    optimiser.notRunning = 1;
    FreeNStagesPopulation(population);
    best.ExportTo(result, n);
    best.Free();
    optimiser.FreeGroups();
    TCutSingleSheet2D::FreeCoordinateLists(holeXs, holeYs);
    FreeFactorPairTable(pairs, n);
}
