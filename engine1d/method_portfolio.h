#pragma once
// The method portfolio of the linear engine: the two stock orders the
// methods walk, the fixed sequence of methods run for one set of pieces and
// one stretch of stock (keeping the best result), the launchers of column
// generation and the final ordering of square-cut bars.

#include "engine1d/part1d.h"
#include "engine1d/solution_cut1d.h"
#include "engine1d/stock1d.h"

#include <cstdint>

class TCut1D;
class TLista;

// Builds S1 (group ascending, then length ascending) and S2 (group
// ascending, then length descending) from the stock table; drops bars
// shorter than every part and parts longer than every bar, and offers no
// more identical bars than there are parts. parts arrives sorted by length
// ascending and leaves sorted by value, then length descending, then index.
void PrepareStockOrders1D(TCut1D& engine, const stock1d_array& stock, stock1d_array& s1, stock1d_array& s2,
                          part1d_array& parts, double tolerance);
// Overwrites best (sized and reset by the caller) with the best result found.
void RunMethodPortfolio1D(TCut1D& engine, SolutionCut1D& best, const part1d_array& parts,
                          const stock1d_array& s1, const stock1d_array& s2);
void RunColumnGeneration1D(TCut1D& engine, SolutionCut1D& candidate, const part1d_array& parts,
                           const stock1d_array& stock);
// Takes the collected bars over and leaves the list empty.
void RunColumnGenerationFromBars1D(TCut1D& engine, SolutionCut1D& candidate, TLista& bars,
                                   const part1d_array& parts, const stock1d_array& stock);
// Sorts the pieces of every bar of square-cut pieces longest first.
void SortSquareBarPieces(TCut1D& engine, SolutionCut1D& solution, const part1d_array& demand);
// Number of maximal runs of equal length in a stock order.
int32_t CountStockLengthRuns(const stock1d_array& stock);
// Whether every part has both end angles within 0.00001 of 90.
bool AllAnglesSquare(const part1d_array& parts);
