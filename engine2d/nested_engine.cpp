// The nested engine's genetic search: seeding, mutating and decoding the
// nested populations on the plain and the quarter-turned sheet beside a
// guillotine population, choosing the better orientation, completing the
// best layout with its wastes and letting the compacted guillotine layout
// compete with it.

#include "engine2d/nested_engine.h"

#include "engine2d/factor_pairs.h"
#include "engine2d/guillotine_engine.h"
#include "engine2d/nested_compaction.h"
#include "engine2d/nested_wastes.h"
#include "engine2d/piece_orders.h"
#include "platform/random.h"

#include <algorithm>
#include <utility>

namespace {
// The list is released first; a null or empty source then adds nothing to it.
void copyCoordinates(const int32_t* values, int32_t count, CoordinateList& to)
{
    to.release();
    if (!values || count <= 0) return;
    to.values = new int32_t[static_cast<size_t>(count)];
    std::copy(values, values + count, to.values);
    to.count = count;
}

// One nested problem as a population decodes it.
struct NestedProblem {
    const part2d* items = nullptr;
    int32_t n = 0;
    sheet_region sheet;
    NestedHoleSet holes;
};

// Decoding comes first, so the priority areas are computed from the layout just built, using the
// problem's own items (the turned ones for the turned sheet).
void decodeNested(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeNested& individual,
                  const NestedProblem& problem)
{
    DecodeNested(optimiser, individual, problem.items, problem.n, problem.sheet, problem.holes);
    individual.ComputePriorityAreas(problem.items);
}

// Only the first P individuals, the parents, are decoded; the best of them is copied into best.
void decodeParents(const TCutSingleSheet2D& optimiser, NestedPopulation& population, const NestedProblem& problem,
                   int32_t P, Cut2DXChromosomeNested& best)
{
    for (int32_t i = 0; i < P; ++i) decodeNested(optimiser, population[i], problem);
    best.Assign(population[engine2d::bestOf(population, P)]);
}

// One generation of a nested population of 2P with elite count e; the
// position of its best.
int32_t runNestedGeneration(const TCutSingleSheet2D& optimiser, NestedPopulation& population,
                            const NestedProblem& problem, int32_t P, int32_t elite)
{
    // The shared generation loop decodes each child for this problem and sorts the population in
    // the nested order.
    return engine2d::runGeneration(
        optimiser, population, problem.items, P, elite,
        [&](Cut2DXChromosomeNested& child) { decodeNested(optimiser, child, problem); },
        [&](int32_t size) { SortNestedPopulation(population, size); });
}

// The layout of the turned sheet, turned back.
void transposeLayout(Cut2DXChromosomeNested& layout)
{
    // Corners are swapped across the diagonal and the sizes recomputed: a piece from (2, 5) to (6,
    // 7) becomes (5, 2) to (7, 6), which is 2 wide and 4 high.
    for (int32_t i = 0; layout.pieces && i < layout.pieceCount; ++i) {
        sheet_piece& p = layout.pieces[i];
        std::swap(p.x1, p.y1);
        std::swap(p.x2, p.y2);
        p.width = p.x2 - p.x1;
        p.height = p.y2 - p.y1;
    }
    for (int32_t i = 0; layout.wastes && i < layout.wasteCount; ++i) {
        sheet_waste& w = layout.wastes[i];
        std::swap(w.x1, w.y1);
        std::swap(w.x2, w.y2);
        w.width = w.x2 - w.x1;
        w.height = w.y2 - w.y1;
    }
    // The reach belongs to the pieces: it turns back with them.
    std::swap(layout.last_x, layout.last_y);
    // The x skyline of the turned sheet runs along the plain sheet's y.
    std::swap(layout.xSkylineSize, layout.ySkylineSize);
}

void shiftLayout(Cut2DXChromosomeNested& layout, int32_t dx, int32_t dy)
{
    for (int32_t i = 0; layout.pieces && i < layout.pieceCount; ++i) {
        sheet_piece& p = layout.pieces[i];
        p.x1 += dx;
        p.x2 += dx;
        p.y1 += dy;
        p.y2 += dy;
    }
    for (int32_t i = 0; layout.wastes && i < layout.wasteCount; ++i) {
        sheet_waste& w = layout.wastes[i];
        w.x1 += dx;
        w.x2 += dx;
        w.y1 += dy;
        w.y2 += dy;
    }
    // An empty layout keeps its reach, so the reach is not shifted away from zero.
    if (layout.pieceCount > 0) {
        layout.last_x += dx;
        layout.last_y += dy;
    }
}

struct SavedTrims {
    int32_t left = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t right = 0;
};

void restoreTrims(TCutSingleSheet2D& optimiser, const SavedTrims& trims)
{
    optimiser.leftTrim = trims.left;
    optimiser.topTrim = trims.top;
    optimiser.bottomTrim = trims.bottom;
    optimiser.rightTrim = trims.right;
}
} // namespace

// The set points into this problem's own storage and is valid only while the problem lives and
// stays unchanged.
NestedHoleSet TransposedProblem::holeSet() const
{
    NestedHoleSet set;
    set.holes = holes.empty() ? nullptr : holes.data();
    set.count = static_cast<int32_t>(holes.size());
    set.xs = xs.values;
    set.xCount = xs.count;
    set.ys = ys.values;
    set.yCount = ys.count;
    return set;
}

void AllocateNestedPopulation(const TCutSingleSheet2D& optimiser, NestedPopulation& population, int32_t n,
                              int32_t count, int32_t W, int32_t H, int32_t groupCount, int32_t capacity)
{
    engine2d::fillPopulation(optimiser, population, count, [&](Cut2DXChromosomeNested& individual) {
        // Each individual is sized for n items with the given capacity and stamped with the run's
        // sheet size and group count.
        individual.Allocate(n, capacity);
        engine2d::setRunFields(individual, optimiser, W, H, groupCount);
    });
}

void FreeNestedPopulation(NestedPopulation& population)
{
    population.individuals.clear();
}

void SeedNestedPopulation(const TCutSingleSheet2D& optimiser, NestedPopulation& population, int32_t n,
                          const part2d* items, int32_t strategy)
{
    if (!items || n <= 0) return;
    const int32_t P = std::max(optimiser.population, 1);
    // Only the first P individuals, the parents, are seeded, and no more than the population
    // holds.
    for (int32_t i = 0; i < P && i < population.size(); ++i) {
        Cut2DXChromosomeNested& individual = population[i];
        // The first five start from the identity order, with tall items turned where rotation
        // allows. They then take a seeding order: the run's strategy when the population has one
        // individual, otherwise the order numbered by their position.
        if (i <= 4) {
            for (int32_t j = 0; j < n; ++j) {
                individual.order[j] = j;
                individual.rotationGenes[j] = (items[j].rotation != 0 && items[j].width < items[j].height) ? 1 : 0;
            }
            engine2d::applySeedingOrder(P == 1 ? strategy : i, items, individual.order, n, optimiser.groupEnds,
                                        optimiser.groupCount);
        } else {
            // The rest get a random orientation for each item that may turn. Their order is only
            // shuffled within runs of identical items.
            for (int32_t j = 0; j < n; ++j)
                individual.rotationGenes[j] =
                    items[j].rotation == 1 ? static_cast<uint8_t>(platform::engineRand() % 2) : 0;
            ShuffleIdenticalRuns(items, individual.order, n, optimiser.groupEnds, optimiser.groupCount);
        }
    }
}

void SortNestedPopulation(NestedPopulation& population, int32_t size)
{
    // The first and the last five stay where they are; up to ten, nothing
    // is sorted.
    engine2d::sortPopulation(population, size, 5, CompareNestedIndividuals);
}

void PrepareTransposedProblem(const part2d* items, int32_t n, const NestedHoleSet& holes, int32_t W, int32_t H,
                              TransposedProblem& turned)
{
    // Both containers are cleared first, so the problem can be prepared again.
    turned.items.clear();
    for (int32_t i = 0; items && i < n; ++i) {
        // Each item and hole is mirrored across the diagonal. The hole y edges become the turned
        // sheet's x edges, and W and H swap.
        part2d t = items[i];
        std::swap(t.width, t.height);
        turned.items.push_back(t);
    }
    turned.holes.clear();
    for (int32_t i = 0; holes.holes && i < holes.count; ++i) {
        stock_hole h = holes.holes[i];
        std::swap(h.x1, h.y1);
        std::swap(h.x2, h.y2);
        std::swap(h.width, h.height);
        turned.holes.push_back(h);
    }
    copyCoordinates(holes.ys, holes.yCount, turned.xs);
    copyCoordinates(holes.xs, holes.xCount, turned.ys);
    turned.width = H;
    turned.height = W;
}

void EvolveNested(TCutSingleSheet2D& optimiser, Cut2DXChromosome& result, const part2d* items, int32_t n,
                  const sheet_region& sheet, int32_t strategy, int32_t capacity)
{
    const int32_t W = sheet.width;
    const int32_t H = sheet.height;
    // Null items or a negative count are run as an empty problem.
    if (!items || n < 0) n = 0;

    optimiser.allItemsIdentical = engine2d::allSameSize(items, n) ? 1 : 0;
    FactorPairs* pairs = BuildFactorPairTable(n);

    // The run works on the sheet without its trims; the layout is moved back
    // by the trims of the origin's edges when the rectangle starts there.
    const SavedTrims trims{optimiser.leftTrim, optimiser.topTrim, optimiser.bottomTrim, optimiser.rightTrim};
    const bool trimmed = trims.left > 0 || trims.top > 0 || trims.bottom > 0 || trims.right > 0;
    int32_t Wp = W;
    int32_t Hp = H;
    if (trimmed) {
        // Trims larger than the sheet give a working size of 0. For example, W 100 with left and
        // right trims of 5 gives Wp 90.
        Wp = std::max(W - trims.left - trims.right, 0);
        Hp = std::max(H - trims.top - trims.bottom, 0);
        // The trims are zeroed for the run, since the working sheet already lacks them; both exits
        // restore them.
        optimiser.leftTrim = optimiser.topTrim = optimiser.bottomTrim = optimiser.rightTrim = 0;
    }
    // Example: a rectangle at x1 0 with a left trim of 5 is moved back by 5; a rectangle at x1 40
    // is not moved.
    const int32_t backX = (sheet.x1 == 0 && trims.left > 0) ? trims.left : 0;
    const int32_t backY = (sheet.y1 == 0 && trims.top > 0) ? trims.top : 0;

    // The holes in the working frame: the sheet's holes are in the sheet's
    // coordinates, the working frame starts at the rectangle's corner moved
    // by what the layout is moved back by.
    std::vector<stock_hole> holes;
    // Widened so that adding the offsets cannot overflow.
    const int64_t dx = int64_t(sheet.x1) + backX;
    const int64_t dy = int64_t(sheet.y1) + backY;
    for (int32_t i = 0; optimiser.holes && i < optimiser.holeCount; ++i) {
        const stock_hole& o = optimiser.holes[i];
        stock_hole h = o;
        // Each hole is normalised to min and max corners, moved into the working frame and clipped
        // to it. A hole from x 3 to 12 with dx 5 becomes 0 to 7. A hole wholly outside gets a
        // negative size and is dropped.
        h.x1 = static_cast<int32_t>(std::max<int64_t>(std::min(o.x1, o.x2) - dx, 0));
        h.x2 = static_cast<int32_t>(std::min<int64_t>(std::max(o.x1, o.x2) - dx, Wp));
        h.y1 = static_cast<int32_t>(std::max<int64_t>(std::min(o.y1, o.y2) - dy, 0));
        h.y2 = static_cast<int32_t>(std::min<int64_t>(std::max(o.y1, o.y2) - dy, Hp));
        h.width = h.x2 - h.x1;
        h.height = h.y2 - h.y1;
        // A line or a point still keeps pieces from lying across it.
        if (h.width >= 0 && h.height >= 0) holes.push_back(h);
    }
    CoordinateList holeXs;
    CoordinateList holeYs;
    // These are the edges of the kept holes, freed at the end of the run by FreeCoordinateLists.
    optimiser.HoleCoordinates(holes.empty() ? nullptr : holes.data(), static_cast<int32_t>(holes.size()), holeXs,
                              holeYs);
    const NestedHoleSet holeSet{holes.empty() ? nullptr : holes.data(), static_cast<int32_t>(holes.size()),
                                holeXs.values, holeXs.count, holeYs.values, holeYs.count};
    const sheet_region working = makeRegion(0, 0, Wp, Hp);

    if (n == 0) {
        // Nothing offered: the free part of the rectangle is its one waste.
        Cut2DXChromosomeNested empty;
        // The empty layout goes through the same steps as a full one: wastes in the working frame,
        // trims restored, a shift by the origin trims, an export of 0 items, then the full size.
        empty.Allocate(0, 0);
        empty.width = Wp;
        empty.height = Hp;
        BuildNestedWastes(optimiser, empty, 0, working);
        restoreTrims(optimiser, trims);
        shiftLayout(empty, backX, backY);
        empty.ExportTo(result, 0);
        result.width = W;
        result.height = H;
        FreeFactorPairTable(pairs, n);
        return;
    }

    // A turned run is made only when the rectangle is not square.
    const bool turnedToo = W != H;
    TransposedProblem turned;
    if (turnedToo) PrepareTransposedProblem(items, n, holeSet, Wp, Hp, turned);

    const int32_t P = std::max(optimiser.population, 1);
    // The guillotine elite may reach 2P and the nested elite P, but neither goes above 5.
    const int32_t eG = std::min(2 * P, 5);
    const int32_t eN = std::min(P, 5);
    // Grouping comes before allocation, which stamps each individual with the group count.
    optimiser.GroupPieces(items, n);
    const int32_t groups = optimiser.groupCount;

    NestedPopulation A;
    NestedPopulation B;
    GuillotinePopulation G;
    NestedPopulation bests;
    GuillotinePopulation guillotineBest;
    // Nested populations hold 2P, parents and children. The guillotine population holds 4P, of
    // which the first 2P are seeded and decoded.
    AllocateNestedPopulation(optimiser, A, n, 2 * P, Wp, Hp, groups, capacity);
    if (turnedToo) AllocateNestedPopulation(optimiser, B, n, 2 * P, Hp, Wp, groups, capacity);
    AllocateGuillotinePopulation(optimiser, G, n, 4 * P, Wp, Hp, groups, capacity);
    // A's best and the compaction target; B's best is sized for the turned
    // sheet.
    AllocateNestedPopulation(optimiser, bests, n, 2, Wp, Hp, groups, capacity);
    // B's best is allocated on its own with the turned sheet's size and moved out of a
    // one-individual population.
    std::unique_ptr<Cut2DXChromosomeNested> bestB;
    if (turnedToo) {
        NestedPopulation holder;
        AllocateNestedPopulation(optimiser, holder, n, 1, Hp, Wp, groups, capacity);
        bestB = std::move(holder.individuals[0]);
    }
    AllocateGuillotinePopulation(optimiser, guillotineBest, n, 1, Wp, Hp, groups, capacity);
    // These references stay valid until bests is freed at the end.
    Cut2DXChromosomeNested& bestA = bests[0];
    Cut2DXChromosomeNested& target = bests[1];
    Cut2DXChromosomeGuillotine& bestG = guillotineBest[0];

    const NestedProblem plain{items, n, working, holeSet};
    // The quarter problem has no items when there is no turned run, and it is used only when there
    // is one.
    const NestedProblem quarter{turned.items.empty() ? nullptr : turned.items.data(), n,
                                makeRegion(0, 0, turned.width, turned.height), turned.holeSet()};
    const GuillotineDecodeInputs in{items, n, working, holeSet.holes, holeSet.count, &holeXs, &holeYs, pairs};

    optimiser.notRunning = 0;
    // The random generator is seeded from the optimiser's seed before any seeding draws.
    platform::engineSrand(static_cast<uint32_t>(optimiser.seed));
    SeedNestedPopulation(optimiser, A, n, items, strategy);
    decodeParents(optimiser, A, plain, P, bestA);
    if (turnedToo) {
        SeedNestedPopulation(optimiser, B, n, quarter.items, strategy);
        decodeParents(optimiser, B, quarter, P, *bestB);
    }
    SeedGuillotinePopulation(G, n, items, optimiser.groupEnds, groups, P, strategy);
    for (int32_t i = 0; i < 2 * P; ++i) DecodeGuillotineIndividual(optimiser, G[i], in);
    bestG.Assign(G[engine2d::bestOf(G, 2 * P)]);
    optimiser.improved = 1;

    // The loop's condition always allows another generation; the body reports whether any of the
    // three bests improved.
    engine2d::runGenerations(optimiser, [] { return true; }, [&] {
        const int32_t generationA = runNestedGeneration(optimiser, A, plain, P, eN);
        const int32_t generationB = turnedToo ? runNestedGeneration(optimiser, B, quarter, P, eN) : 0;
        const int32_t generationG = RunGuillotineGeneration(optimiser, G, in, P, eG);

        // improved is cleared every generation and set again by any new best.
        optimiser.improved = 0;
        if (A[generationA].IsBetter(bestA)) {
            bestA.Assign(A[generationA]);
            optimiser.improved = 1;
        }
        if (turnedToo && B[generationB].IsBetter(*bestB)) {
            bestB->Assign(B[generationB]);
            optimiser.improved = 1;
        }
        if (G[generationG].IsBetter(bestG)) {
            bestG.Assign(G[generationG]);
            optimiser.improved = 1;
        }
        optimiser.bestIndex = generationG;
        return optimiser.improved != 0;
    });

    optimiser.notRunning = 1;
    FreeGuillotinePopulation(G);
    FreeNestedPopulation(A);
    if (turnedToo) {
        FreeNestedPopulation(B);
        // When the turned layout is the better orientation, it is turned back and given the plain
        // sheet's size before it replaces A's best.
        if (bestB->IsBetterOrientation(bestA)) {
            transposeLayout(*bestB);
            bestB->width = bestA.width;
            bestB->height = bestA.height;
            bestA.Assign(*bestB);
        }
    }

    // Wastes are built for A's best before the compacted layout is compared with it.
    BuildNestedWastes(optimiser, bestA, n, working);

    // The compaction takes pieces in array order, so they are put in bottom-left order first.
    OrderPiecesBottomLeft(bestG.pieces, bestG.pieceCount);
    CompactGuillotineLayout(optimiser, bestG, target, items, n, working, holeSet);
    // target is sized for the plain sheet, and its own wastes and priority areas are built before
    // the comparison.
    BuildNestedWastes(optimiser, target, n, working);
    target.ComputePriorityAreas(items);
    if (target.IsBetterFinished(bestA)) {
        optimiser.improved = 1;
        bestA.Assign(target);
    }

    // The trims come back before the layout is moved back by the origin's trims.
    restoreTrims(optimiser, trims);
    shiftLayout(bestA, backX, backY);

    bestA.ExportTo(result, n);
    // The result describes the rectangle it was asked for, trims included.
    result.width = W;
    result.height = H;

    // The bests, groups, factor pairs and hole edge lists are freed.
    FreeNestedPopulation(bests);
    bestB.reset();
    FreeGuillotinePopulation(guillotineBest);
    optimiser.FreeGroups();
    FreeFactorPairTable(pairs, n);
    TCutSingleSheet2D::FreeCoordinateLists(holeXs, holeYs);
}
