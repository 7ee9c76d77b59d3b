// The N-stage engine's genetic search: seeding the parents from the fixed
// piece orders and at random, mutating and decoding children, keeping the
// elite, sorting the rest, and handing the best staged layout on.

#include "engine2d/nstage_engine.h"

#include "engine2d/nstage_decoders.h"
#include "engine2d/piece_orders.h"
#include "engine2d/stable_order.h"
#include "platform/random.h"

#include <algorithm>

namespace {
constexpr double kMutationRate = 0.1;

void applySeedingOrder(int32_t which, const part2d* items, int32_t* order, int32_t n, const int32_t* groupEnds,
                       int32_t groupCount)
{
    switch (which) {
    case 0: SortPartIndexByArea(items, order, 0, n - 1); break;
    case 1: OrderRunsByCount(items, order, n, groupEnds, groupCount); break;
    case 2: OrderRunsByArea(items, order, n, groupEnds, groupCount); break;
    case 3: SortPartIndexByLongerSide(items, order, 0, n - 1); break;
    case 4: SortPartIndexByShorterSide(items, order, 0, n - 1); break;
    default: break; // the identity stays
    }
}

// The sheet with nothing on it: one free rectangle, the whole sheet.
void writeEmptyLayout(Cut2DXChromosome& result, int32_t W, int32_t H, int32_t firstDirection)
{
    result.width = W;
    result.height = H;
    result.pieceCount = 0;
    result.cutCount = 0;
    result.allocateWastes(1);
    result.wastes[0].x1 = 0;
    result.wastes[0].y1 = 0;
    result.wastes[0].x2 = W;
    result.wastes[0].y2 = H;
    result.wastes[0].width = W;
    result.wastes[0].height = H;
    result.wasteCount = 1;
    const double area = static_cast<double>(W) * H;
    result.covered_area_by_parts_full = 0.0;
    result.waste_area = area;
    result.surfmax1 = area;
    result.surfmax2 = result.surfmax3 = 0.0;
    result.last_x = result.last_y = 0;
    result.first_direction = firstDirection;
    result.allocatePriorities(0);
}
} // namespace

void AllocateNStagesPopulation(const TCutSingleSheet2D& optimiser, NStagesPopulation& population, int32_t n,
                               int32_t size, int32_t W, int32_t H, int32_t groupCount, int32_t capacity)
{
    population.individuals.clear();
    for (int32_t i = 0; i < size; ++i) {
        auto individual = std::make_unique<Cut2DXChromosomeNStages>();
        individual->itemCount = std::max(n, 0);
        individual->groupCount = groupCount;
        individual->width = W;
        individual->height = H;
        individual->capacity = capacity;
        individual->comparisonHook = optimiser.comparisonHook;
        individual->wasteType = static_cast<uint8_t>(optimiser.wasteType);
        individual->firstDirection = optimiser.firstDirection == 1 ? 1 : 0;
        individual->Allocate();
        population.individuals.push_back(std::move(individual));
    }
}

void FreeNStagesPopulation(NStagesPopulation& population)
{
    population.individuals.clear();
}

void SeedInitialOrders(NStagesPopulation& population, int32_t n, const part2d* items, const int32_t* groupEnds,
                       int32_t groupCount, int32_t P, int32_t strategy)
{
    if (!items || n <= 0) return;
    for (int32_t i = 0; i < 2 * P && i + 1 < population.size(); i += 2) {
        Cut2DXChromosomeNStages& a = population[i];
        Cut2DXChromosomeNStages& b = population[i + 1];
        if (i <= 4) {
            for (int32_t j = 0; j < n; ++j) {
                a.order[j] = j;
                a.rotationGenes[j] = (items[j].rotation != 0 && items[j].width < items[j].height) ? 1 : 0;
            }
            applySeedingOrder(P == 1 ? strategy : i, items, a.order, n, groupEnds, groupCount);
        } else {
            for (int32_t j = 0; j < n; ++j) {
                a.rotationGenes[j] = 0;
                if (items[j].rotation == 1) a.rotationGenes[j] = static_cast<uint8_t>(platform::engineRand() % 2);
            }
            ShuffleIdenticalRuns(items, a.order, n, groupEnds, groupCount);
        }
        a.ComputeRuns(items);
        std::copy(a.order, a.order + n, b.order);
        std::copy(a.rotationGenes, a.rotationGenes + n, b.rotationGenes);
        std::copy(a.sameSizeRuns, a.sameSizeRuns + n, b.sameSizeRuns);
        std::copy(a.turnableRuns, a.turnableRuns + n, b.turnableRuns);
    }
}

void SortNStagesPopulation(NStagesPopulation& population, int32_t size, int32_t elite)
{
    size = std::min(size, population.size());
    if (size - elite <= 0) return;
    engine2d::stableSortRange(population.individuals.data(), elite, size - elite - 1,
                              [](const std::unique_ptr<Cut2DXChromosomeNStages>& a,
                                 const std::unique_ptr<Cut2DXChromosomeNStages>& b) {
                                  return CompareNStagesIndividuals(*a, *b) < 0;
                              });
}

void DecodeNStagesIndividual(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeNStages& individual,
                             const NStagesDecodeInputs& in)
{
    const int32_t* xs = in.holeXs ? in.holeXs->values : nullptr;
    const int32_t xCount = in.holeXs ? in.holeXs->count : 0;
    const int32_t* ys = in.holeYs ? in.holeYs->values : nullptr;
    const int32_t yCount = in.holeYs ? in.holeYs->count : 0;
    if (optimiser.singlePieceStrips)
        DecodeNStages(optimiser, individual, in.items, in.n, in.sheet, in.holes, in.holeCount, xs, xCount, ys, yCount);
    else
        DecodeNStagesBlocks(optimiser, individual, in.items, in.n, in.sheet, in.holes, in.holeCount, xs, xCount, ys,
                            yCount, in.factorPairs);
    individual.DropEmptyWastes();
    individual.ComputePriorityAreas(in.items);
}

int32_t RunNStagesGeneration(TCutSingleSheet2D& optimiser, NStagesPopulation& population,
                             const NStagesDecodeInputs& in, int32_t P, int32_t elite)
{
    const int32_t size = 4 * P;
    for (int32_t i = 0; i < 2 * P; ++i) {
        Cut2DXChromosomeNStages& parent = population[i];
        Cut2DXChromosomeNStages& child = population[size - 1 - i];
        child.Assign(parent);
        child.Mutate(in.items, optimiser.groupEnds, optimiser.sameSize, kMutationRate, i);
        DecodeNStagesIndividual(optimiser, child, in);
        if (i < elite && child.IsBetter(parent)) parent.Assign(child);
    }
    SortNStagesPopulation(population, size, elite);

    int32_t best = 0;
    for (int32_t i = 1; i < elite; ++i)
        if (population[i].IsBetter(population[best])) best = i;
    if (elite < 2 * P && population[elite].IsBetter(population[best])) best = elite;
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
        writeEmptyLayout(result, W, H, optimiser.firstDirection == 1 ? 1 : 0);
        return;
    }

    optimiser.GroupPieces(items, n);
    FactorPairs* pairs = BuildFactorPairTable(n);
    CoordinateList holeXs;
    CoordinateList holeYs;
    optimiser.HoleCoordinates(optimiser.holes, optimiser.holeCount, holeXs, holeYs);

    const int32_t P = std::max(optimiser.population, 1);
    const int32_t elite = std::min(2 * P, 5);
    NStagesPopulation population;
    AllocateNStagesPopulation(optimiser, population, n, 4 * P, W, H, optimiser.groupCount, capacity);
    Cut2DXChromosomeNStages best;
    best.itemCount = n;
    best.width = W;
    best.height = H;
    best.groupCount = optimiser.groupCount;
    best.capacity = capacity;
    best.Allocate();

    optimiser.notRunning = 0;
    platform::engineSrand(static_cast<uint32_t>(optimiser.seed));
    SeedInitialOrders(population, n, items, optimiser.groupEnds, optimiser.groupCount, P, strategy);

    NStagesDecodeInputs in;
    in.items = items;
    in.n = n;
    in.sheet = sheet;
    in.holes = optimiser.holes;
    in.holeCount = optimiser.holeCount;
    in.holeXs = &holeXs;
    in.holeYs = &holeYs;
    in.factorPairs = pairs;
    for (int32_t i = 0; i < 2 * P; ++i) DecodeNStagesIndividual(optimiser, population[i], in);
    optimiser.improved = 1;
    int32_t first = 0;
    for (int32_t i = 1; i < 2 * P; ++i)
        if (population[i].IsBetter(population[first])) first = i;
    optimiser.bestIndex = first;
    best.Assign(population[first]);

    // The search has no end of its own: the per-generation callback stops it.
    // Without a callback nobody could, so it then stops by itself after the
    // optimiser's stagnation limit of generations without improvement.
    const int32_t stagnationLimit = std::max(optimiser.stagnationLimit, 1);
    int32_t stagnant = 0;
    for (;;) {
        if (optimiser.onGeneration)
            optimiser.onGeneration(optimiser.onGenerationContext);
        else if (stagnant >= stagnationLimit)
            optimiser.Stop();
        if (optimiser.notRunning) break;
        const int32_t generationBest = RunNStagesGeneration(optimiser, population, in, P, elite);
        if (population[generationBest].IsBetter(best)) {
            best.Assign(population[generationBest]);
            optimiser.improved = 1;
            stagnant = 0;
        } else {
            optimiser.improved = 0;
            ++stagnant;
        }
    }

    optimiser.notRunning = 1;
    FreeNStagesPopulation(population);
    best.ExportTo(result, n);
    best.Free();
    optimiser.FreeGroups();
    TCutSingleSheet2D::FreeCoordinateLists(holeXs, holeYs);
    FreeFactorPairTable(pairs, n);
}
