#pragma once
// Small part tables, stock orders and candidates for driving the engine's
// methods one at a time.

#include "engine1d/part1d.h"
#include "engine1d/solution_cut1d.h"
#include "engine1d/stock1d.h"
#include "engine1d/tcut1d.h"
#include "engine1d/bar_utilization.h"

#include <vector>

namespace method_test {

struct P {
    int32_t length;
    double a1 = 90.0;
    double a2 = 90.0;
};

// An engine whose demand table holds the pieces (index = position), and the
// part table the methods see: the same records, in the given order.
struct Fixture {
    TCut1D engine;
    part1d_array parts;
    stock1d_array stock;
    SolutionCut1D candidate;

    Fixture(const std::vector<P>& pieces, const std::vector<int32_t>& stockLengths, int32_t kerf = 0)
    {
        engine.set_NumberOfDemandPieces(static_cast<int32_t>(pieces.size()));
        for (int32_t i = 0; i < static_cast<int32_t>(pieces.size()); ++i)
            engine.SetDemandPieceLengthAndAngles(i, pieces[i].length, pieces[i].a1, pieces[i].a2, i);
        engine.set_BladeWidth(kerf);
        parts.assign(engine.demandTable());
        stock.allocate(static_cast<int32_t>(stockLengths.size()));
        for (int32_t s = 0; s < stock.count; ++s) {
            stock[s].length = stockLengths[s];
            stock[s].price = stockLengths[s];
            stock[s].index = s;
            stock[s].data = s;
        }
        candidate.part_count = parts.count;
        candidate.stock_count = stock.count;
        candidate.Reset();
    }

    const BarUtilization& bar(int32_t i) const { return *candidate.bar(i); }

    std::vector<int32_t> barParts(int32_t i) const
    {
        std::vector<int32_t> v;
        for (const bar_piece& p : bar(i).pieces) v.push_back(p.part);
        return v;
    }

    int64_t sumOfBarLengths() const
    {
        int64_t s = 0;
        for (int32_t i = 0; i < candidate.bars.count; ++i) s += bar(i).length;
        return s;
    }

    double sumOfWastes() const
    {
        double s = 0;
        for (int32_t i = 0; i < candidate.bars.count; ++i) s += bar(i).waste;
        return s;
    }

    // The candidate's totals and maps agree with its bars.
    void expectConsistent() const;
};

} // namespace method_test
