#pragma once
// Column generation over bar patterns: plans bars as multiples of cutting
// patterns (an exact search when the problem is small, otherwise a linear
// program with pattern pricing), cuts every pattern as many whole times as
// demand and stock allow, repeats on what is left, and hands the rest to a
// simple bar-filling method. A second entry takes bars found by other
// methods as its only patterns.

#include "engine1d/part1d.h"
#include "engine1d/solution_cut1d.h"
#include "engine1d/stock1d.h"

#include <cstdint>

class TCut1D;
class TLista;

class TApplegate1D {
public:
    // parts: value ascending, length descending, index ascending; stock: one
    // group, length ascending, prices equal to lengths. Appends bars to the
    // candidate (reset and sized by the caller) and sets its totals and maps.
    void Solve(SolutionCut1D& candidate, const part1d_array& parts, const stock1d_array& stock, int32_t kerf,
               int32_t effort, int32_t scrapLimit, int32_t remnantLimit, TCut1D& engine);
    // The same with the given bars (a list of BarUtilization) as the only
    // patterns; takes them over and leaves the list empty.
    void SolveFromBars(SolutionCut1D& candidate, const part1d_array& parts, const stock1d_array& stock,
                       int32_t kerf, int32_t effort, int32_t scrapLimit, int32_t remnantLimit, TCut1D& engine,
                       TLista& bars);
};
