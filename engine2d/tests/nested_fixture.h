#pragma once
// A one-sheet optimiser and offered items for the nested engine's tests, and
// the checks every nested layout must pass: the cutting rules without the
// guillotine one, wastes a blade width clear of the pieces, and each placed
// item on the sheet exactly once.

#include "engine2d/nested_decoder.h"
#include "engine2d/nested_engine.h"

#include "guillotine_fixture.h"

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace engine2d::test {

inline std::string checkNestedLayout(const TSheet& layout, const SheetRules& rules)
{
    std::string problems = checkSheetLayout(layout, rules);
    // Nested layouts need not come apart by edge-to-edge cuts.
    const std::string guillotine = "pieces cannot be cut apart by guillotine cuts; ";
    for (size_t at = problems.find(guillotine); at != std::string::npos; at = problems.find(guillotine))
        problems.erase(at, guillotine.size());
    std::ostringstream out;
    const int64_t k = rules.blade;
    for (int32_t i = 0; i < layout.wasteCount; ++i) {
        const sheet_waste& w = layout.wastes[i];
        for (int32_t j = 0; j < layout.pieceCount; ++j) {
            const sheet_piece& p = layout.pieces[j];
            const Box grown{p.x1 - k, p.y1 - k, p.x2 + k, p.y2 + k};
            if (overlapArea(Box{w.x1, w.y1, w.x2, w.y2}, grown))
                out << "waste " << i << " is closer than a blade width to piece " << j << "; ";
        }
    }
    return problems + out.str();
}

// Every piece names an item marked placed, no item twice, and every item
// marked placed has its piece.
inline std::string checkPlacements(const Cut2DXChromosome& result, int32_t n)
{
    std::ostringstream out;
    std::set<int32_t> seen;
    for (int32_t i = 0; i < result.pieceCount; ++i) {
        const int32_t index = result.pieces[i].partIndex;
        if (index < 0 || index >= n) {
            out << "piece " << i << " names no item; ";
            continue;
        }
        if (!seen.insert(index).second) out << "item " << index << " placed twice; ";
        if (result.item_placement[index] != 0) out << "item " << index << " is on the sheet but not marked; ";
    }
    for (int32_t j = 0; j < n; ++j)
        if (result.item_placement[j] == 0 && !seen.count(j)) out << "item " << j << " marked but not on the sheet; ";
    return out.str();
}

// Stops the run after a fixed number of generations.
struct GenerationLimit {
    TCutSingleSheet2D* optimiser = nullptr;
    int32_t limit = 0;
    int32_t calls = 0;

    static void onGeneration(void* context)
    {
        auto* self = static_cast<GenerationLimit*>(context);
        if (++self->calls > self->limit) self->optimiser->Stop();
    }
};

struct NestedBench {
    TCutSingleSheet2D opt;
    std::vector<part2d> items;
    GenerationLimit limit;

    NestedBench(int32_t w, int32_t h, int32_t blade, int32_t population = 1, int32_t generations = 3)
    {
        opt.SetWidth(w);
        opt.SetHeight(h);
        opt.SetBladeWidth(blade);
        opt.SetPopulation(population);
        opt.SetSeed(7);
        limit.optimiser = &opt;
        limit.limit = generations;
        opt.onGeneration = &GenerationLimit::onGeneration;
        opt.onGenerationContext = &limit;
    }

    void offer(const std::vector<part2d>& offered)
    {
        items = offered;
        for (size_t i = 0; i < items.size(); ++i) items[i].index = static_cast<int32_t>(i);
    }

    int32_t n() const { return static_cast<int32_t>(items.size()); }

    void hole(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        std::vector<stock_hole> kept(opt.holes, opt.holes + opt.holeCount);
        opt.SetHoleCount(opt.holeCount + 1);
        for (size_t i = 0; i < kept.size(); ++i) opt.holes[i] = kept[i];
        opt.SetHole(opt.holeCount - 1, x1, y1, x2, y2, 0);
    }

    // A one-sheet result for the items, filled by the engine on the whole
    // sheet.
    void evolve(Cut2DXChromosome& result, int32_t strategy = 0)
    {
        result.Free();
        result.itemCount = n();
        result.width = opt.sheetWidth;
        result.height = opt.sheetHeight;
        result.Allocate();
        result.Reset();
        limit.calls = 0;
        EvolveNested(opt, result, items.data(), n(), makeRegion(0, 0, opt.sheetWidth, opt.sheetHeight), strategy,
                     n());
    }

    SheetRules rules() const { return rulesOf(opt); }
};

// An individual in the identity order with all genes 0, sized for the items.
inline void identityIndividual(Cut2DXChromosomeNested& ind, const std::vector<part2d>& items, int32_t W, int32_t H)
{
    const int32_t n = static_cast<int32_t>(items.size());
    ind.Allocate(n, n);
    ind.width = W;
    ind.height = H;
    for (int32_t i = 0; i < n; ++i) {
        ind.order[i] = i;
        ind.rotationGenes[i] = 0;
    }
}

inline NestedHoleSet holeSetOf(const TCutSingleSheet2D& opt, const CoordinateList& xs, const CoordinateList& ys)
{
    return NestedHoleSet{opt.holes, opt.holeCount, xs.values, xs.count, ys.values, ys.count};
}

} // namespace engine2d::test
