#pragma once
// Filling the wastes of a finished nested sheet: for each waste rectangle the
// unplaced items that fit it are laid out on it by the nested engine as on a
// small sheet, and the sub-layout is taken over when it leaves one waste.

#include "engine2d/cut2dx_chromosome.h"
#include "engine2d/single_sheet.h"

#include <cstdint>

// One pass over the result's wastes with all n items of the sheet (the
// result's placement entries are by item position, and each item's index is
// its position). True when some waste was filled; the caller repeats the
// pass while it reports a change.
bool FillNestedWastes(TCutSingleSheet2D& optimiser, Cut2DXChromosome& result, const part2d* items, int32_t n,
                      int32_t strategy);
