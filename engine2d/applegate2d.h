#pragma once
// Sheet-pattern column generation: the sheet layouts that the genetic runs
// produced become the columns of a covering linear program (how often to cut
// each layout so that the demand is met at the least stock area); every
// layout is then cut as many whole times as the remaining demand and stock
// allow, and the pieces and sheets left over are handed back for one more
// genetic run. No new patterns are priced.

#include "engine2d/global_solution.h"
#include "engine2d/sheet_list.h"
#include "engine2d/sheet_records.h"

#include <cstdint>

class TApplegate2D {
public:
    // The LP's tolerance; a multiplicity within it of a whole number counts
    // as that whole number.
    static constexpr double kTolerance = 0.000001;

    // target: reset and sized by the caller; the layouts cut here are appended
    // in order with their piece placement and stock usage entries, and its
    // total covered, total wastes and total waste surface grow by theirs.
    // demand, stock: the caller's sorted tables (equal items side by side);
    // every layout's pieces and stock sheet refer to them by index.
    // The blade width and the strip limits do not change the result: the
    // layouts were made with them.
    // remainingPieces, remainingSheets: replaced by copies of the demand pieces
    // and stock sheets this call did not use (left empty when the call had
    // nothing to solve).
    // layouts: taken over; the list is empty afterwards and the layouts are
    // freed, whether or not they became columns.
    static void Solve(TGlobalSolution& target, const part2d_array& demand, const stock2d_array& stock,
                      int32_t bladeWidth, int32_t breakageX, int32_t breakageY, int32_t maximalCutLength,
                      part2d_array& remainingPieces, stock2d_array& remainingSheets, TSheetList& layouts);
};
