#pragma once
// The bar-filling methods of the method portfolio: four drivers of the
// single-bar optimiser and three bin-packing methods that open one bar per
// stock entry. Each fills a reset candidate from a part table (value
// ascending, length descending, index ascending) and one stock order.

#include "engine1d/part1d.h"
#include "engine1d/solution_cut1d.h"
#include "engine1d/stock1d.h"

#include <cstdint>

class TCut1D;

// An exact-filler limit no bar reaches: every bar is filled exactly.
inline constexpr int32_t kNoExactLimit = 1000000000;

// Methods 0 and 2: stock of one length, bar after bar with the pattern's
// identical copies cut at once.
void FillBarsOneLength(TCut1D& engine, SolutionCut1D& candidate, const stock1d_array& stock,
                       const part1d_array& parts);
// Method 4: the same with the genetic search cut short after its first population.
void FillBarsOneLengthQuick(TCut1D& engine, SolutionCut1D& candidate, const stock1d_array& stock,
                            const part1d_array& parts);
// Methods 7, 8 and 10: every bar on the stock length that leaves the least.
void FillBarsBestLength(TCut1D& engine, SolutionCut1D& candidate, const part1d_array& parts,
                        const stock1d_array& stock, int32_t exactFillerLimit);
// Methods 11 and 12: one bar per stock entry, in the stock order.
void FillBarsInStockOrder(TCut1D& engine, SolutionCut1D& candidate, const part1d_array& parts,
                          const stock1d_array& stock);
// Methods 18 and 19.
void FirstFitDecreasing1D(SolutionCut1D& candidate, const part1d_array& parts, const stock1d_array& stock,
                          int32_t maxPiecesPerBar, int32_t kerf);
// Method 22.
void BestFitDecreasing1D(TCut1D& engine, SolutionCut1D& candidate, const part1d_array& parts,
                         const stock1d_array& stock);
// Method 23.
void FirstFitWithMerge1D(TCut1D& engine, SolutionCut1D& candidate, const part1d_array& parts,
                         const stock1d_array& stock);
