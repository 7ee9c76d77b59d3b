// The guillotine engine's genetic search: seeding the parents from the fixed
// piece orders and at random, mutating and decoding children, keeping the
// elite, sorting the rest, and handing the best layout on.

#include "engine2d/guillotine_engine.h"

#include "engine2d/guillotine_decoder.h"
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
void writeEmptyLayout(Cut2DXChromosome& result, int32_t W, int32_t H)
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
    result.allocatePriorities(0);
}
} // namespace

void AllocateGuillotinePopulation(const TCutSingleSheet2D& optimiser, GuillotinePopulation& population, int32_t n,
                                  int32_t size, int32_t W, int32_t H, int32_t groupCount, int32_t capacity)
{
    population.individuals.clear();
    for (int32_t i = 0; i < size; ++i) {
        auto individual = std::make_unique<Cut2DXChromosomeGuillotine>();
        individual->Allocate(n, capacity);
        individual->width = W;
        individual->height = H;
        individual->groupCount = groupCount;
        individual->comparisonHook = optimiser.comparisonHook;
        individual->wasteType = static_cast<uint8_t>(optimiser.wasteType);
        population.individuals.push_back(std::move(individual));
    }
}

void FreeGuillotinePopulation(GuillotinePopulation& population)
{
    population.individuals.clear();
}

void SeedGuillotinePopulation(GuillotinePopulation& population, int32_t n, const part2d* items,
                              const int32_t* groupEnds, int32_t groupCount, int32_t P, int32_t strategy)
{
    if (!items || n <= 0) return;
    for (int32_t i = 0; i < 2 * P && i + 1 < population.size(); i += 2) {
        Cut2DXChromosomeGuillotine& a = population[i];
        Cut2DXChromosomeGuillotine& b = population[i + 1];
        a.variant = 0;
        b.variant = 1;
        if (i <= 4) {
            for (int32_t j = 0; j < n; ++j) {
                a.order[j] = j;
                a.rotationGenes[j] = (items[j].rotation != 0 && items[j].width < items[j].height) ? 1 : 0;
                a.directionGenes[j] = platform::engineRand() % 2;
            }
            applySeedingOrder(P == 1 ? strategy : i, items, a.order, n, groupEnds, groupCount);
        } else {
            for (int32_t j = 0; j < n; ++j) {
                a.rotationGenes[j] = items[j].rotation == 1 ? static_cast<uint8_t>(platform::engineRand() % 2) : 0;
                a.directionGenes[j] = platform::engineRand() % 2;
            }
            ShuffleIdenticalRuns(items, a.order, n, groupEnds, groupCount);
        }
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
    size = std::min(size, population.size());
    if (size - elite <= 0) return;
    engine2d::stableSortRange(population.individuals.data(), elite, size - elite - 1,
                              [](const std::unique_ptr<Cut2DXChromosomeGuillotine>& a,
                                 const std::unique_ptr<Cut2DXChromosomeGuillotine>& b) {
                                  return CompareGuillotineIndividuals(*a, *b) < 0;
                              });
}

void DecodeGuillotineIndividual(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeGuillotine& individual,
                                const GuillotineDecodeInputs& in)
{
    DecodeGuillotine(optimiser, individual, in.items, in.n, in.sheet, in.holes, in.holeCount,
                     in.holeXs ? in.holeXs->values : nullptr, in.holeXs ? in.holeXs->count : 0,
                     in.holeYs ? in.holeYs->values : nullptr, in.holeYs ? in.holeYs->count : 0, in.factorPairs);
    individual.DropEmptyWastes();
    individual.ComputePriorityAreas(in.items);
}

int32_t RunGuillotineGeneration(TCutSingleSheet2D& optimiser, GuillotinePopulation& population,
                                const GuillotineDecodeInputs& in, int32_t P, int32_t elite)
{
    const int32_t size = 4 * P;
    for (int32_t i = 0; i < 2 * P; ++i) {
        Cut2DXChromosomeGuillotine& parent = population[i];
        Cut2DXChromosomeGuillotine& child = population[size - 1 - i];
        child.Assign(parent);
        child.Mutate(in.items, optimiser.groupEnds, optimiser.sameSize, kMutationRate, i);
        DecodeGuillotineIndividual(optimiser, child, in);
        if (i < elite && child.IsBetter(parent)) parent.Assign(child);
    }
    SortGuillotinePopulation(population, size, elite);

    int32_t best = 0;
    for (int32_t i = 1; i < elite; ++i)
        if (population[i].IsBetter(population[best])) best = i;
    if (elite < 2 * P && population[elite].IsBetter(population[best])) best = elite;
    optimiser.bestIndex = best;
    return best;
}

void EvolveGuillotine(TCutSingleSheet2D& optimiser, Cut2DXChromosome& result, const part2d* items, int32_t n,
                      const sheet_region& sheet, int32_t strategy, int32_t capacity)
{
    const int32_t W = sheet.width;
    const int32_t H = sheet.height;
    bool identical = items && n > 0;
    for (int32_t i = 1; identical && i < n; ++i)
        identical = items[i].width == items[0].width && items[i].height == items[0].height;
    optimiser.allItemsIdentical = identical ? 1 : 0;
    result.width = W;
    result.height = H;
    // Nothing offered: nothing to search, and no generation could ever cover
    // the sheet.
    if (!items || n < 1) {
        writeEmptyLayout(result, W, H);
        return;
    }

    FactorPairs* pairs = BuildFactorPairTable(n);
    CoordinateList holeXs;
    CoordinateList holeYs;
    optimiser.HoleCoordinates(optimiser.holes, optimiser.holeCount, holeXs, holeYs);
    optimiser.GroupPieces(items, n);

    const int32_t P = std::max(optimiser.population, 1);
    const int32_t elite = std::min(2 * P, 5);
    GuillotinePopulation population;
    AllocateGuillotinePopulation(optimiser, population, n, 4 * P, W, H, optimiser.groupCount, capacity);
    GuillotinePopulation bestHolder;
    AllocateGuillotinePopulation(optimiser, bestHolder, n, 1, W, H, optimiser.groupCount, capacity);
    Cut2DXChromosomeGuillotine& best = bestHolder[0];

    optimiser.notRunning = 0;
    platform::engineSrand(static_cast<uint32_t>(optimiser.seed));
    SeedGuillotinePopulation(population, n, items, optimiser.groupEnds, optimiser.groupCount, P, strategy);

    GuillotineDecodeInputs in;
    in.items = items;
    in.n = n;
    in.sheet = sheet;
    in.holes = optimiser.holes;
    in.holeCount = optimiser.holeCount;
    in.holeXs = &holeXs;
    in.holeYs = &holeYs;
    in.factorPairs = pairs;
    for (int32_t i = 0; i < 2 * P; ++i) DecodeGuillotineIndividual(optimiser, population[i], in);
    optimiser.improved = 1;
    int32_t first = 0;
    for (int32_t i = 1; i < 2 * P; ++i)
        if (population[i].IsBetter(population[first])) first = i;
    best.Assign(population[first]);

    // Without a per-generation callback nobody could stop the search, so it
    // stops by itself after the optimiser's stagnation limit of generations
    // without improvement.
    const int32_t stagnationLimit = std::max(optimiser.stagnationLimit, 1);
    int32_t stagnant = 0;
    while (best.waste_surface > 0.0001) {
        if (optimiser.onGeneration)
            optimiser.onGeneration(optimiser.onGenerationContext);
        else if (stagnant >= stagnationLimit)
            optimiser.Stop();
        if (optimiser.notRunning) break;
        const int32_t generationBest = RunGuillotineGeneration(optimiser, population, in, P, elite);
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
    FreeGuillotinePopulation(population);
    best.ExportTo(result, n);
    FreeGuillotinePopulation(bestHolder);
    optimiser.FreeGroups();
    FreeFactorPairTable(pairs, n);
    TCutSingleSheet2D::FreeCoordinateLists(holeXs, holeYs);
}
