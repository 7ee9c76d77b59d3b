/*
 * Sets up one sheet, a list of offered items and one guillotine individual so a test can decode a
 * layout and check it against the sheet's rules. Call sheet before offer, because offer copies the
 * sheet size into the individual. Call offer before decode, because decode needs the groups, runs,
 * factor-pair table and hole coordinates that offer builds. The bench owns the factor-pair table,
 * so copying is deleted to keep two benches from freeing the same table.
 */
#pragma once
// A one-sheet optimiser, a set of offered items and one guillotine
// individual, ready to be decoded.

#include "engine2d/guillotine_decoder.h"
#include "engine2d/guillotine_engine.h"

#include "guillotine_layout_check.h"
#include "layout_fixtures.h"

#include <vector>

namespace engine2d::test {

struct GuillotineBench {
    TCutSingleSheet2D opt;
    std::vector<part2d> items;
    Cut2DXChromosomeGuillotine ind;
    FactorPairs* pairs = nullptr;
    CoordinateList holeXs;
    CoordinateList holeYs;

    GuillotineBench() = default;
    GuillotineBench(const GuillotineBench&) = delete;
    GuillotineBench& operator=(const GuillotineBench&) = delete;
    ~GuillotineBench() { FreeFactorPairTable(pairs, static_cast<int32_t>(items.size())); }

    void sheet(int32_t w, int32_t h, int32_t blade)
    {
        opt.SetWidth(w);
        opt.SetHeight(h);
        opt.SetBladeWidth(blade);
        // The longest cut is the longer side plus one kerf: a 1000 x 600 sheet with blade 3 gives
        // 1003.
        opt.SetMaximalCutLength(std::max(w, h) + blade);
    }

    // Items numbered in order, the individual in the identity order with the
    // given genes, and the tables a run makes once.
    void offer(const std::vector<part2d>& offered, int32_t directionGene = 0, int32_t variant = 0)
    {
        items = offered;
        for (size_t i = 0; i < items.size(); ++i) items[i].index = static_cast<int32_t>(i);
        const int32_t n = static_cast<int32_t>(items.size());
        ind.Allocate(n, n);
        ind.width = opt.sheetWidth;
        ind.height = opt.sheetHeight;
        ind.variant = variant;
        for (int32_t i = 0; i < n; ++i) {
            ind.order[i] = i;
            ind.rotationGenes[i] = 0;
            ind.directionGenes[i] = directionGene;
        }
        opt.GroupPieces(items.data(), n);
        ind.groupCount = opt.groupCount;
        ind.ComputeRuns(items.data());
        // Frees the table of any earlier offer before building the new one.
        FreeFactorPairTable(pairs, n);
        pairs = BuildFactorPairTable(n);
        opt.HoleCoordinates(opt.holes, opt.holeCount, holeXs, holeYs);
    }

    void decode()
    {
        // Runs are rebuilt here because a test may change the rotation genes after offer.
        ind.ComputeRuns(items.data());
        DecodeGuillotine(opt, ind, items.data(), static_cast<int32_t>(items.size()),
                         makeRegion(0, 0, opt.sheetWidth, opt.sheetHeight), opt.holes, opt.holeCount,
                         holeXs.values, holeXs.count, holeYs.values, holeYs.count, pairs);
    }

    SheetRules rules() const { return rulesOf(opt); }
};

} // namespace engine2d::test
