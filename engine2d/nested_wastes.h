#pragma once
// The waste rectangles of a finished nested layout: the free area of the
// sheet, a blade width away from every piece, cut into rectangles along the
// grid that the pieces' grown edges make, merged where they line up.

#include "engine2d/nested_individual.h"
#include "engine2d/single_sheet.h"

#include <cstdint>

// True when (x, y) lies strictly inside a placed piece grown by the blade
// width on every side.
bool PointInsideAnyPiece(const TCutSingleSheet2D& optimiser, const Cut2DXChromosomeNested& individual,
                         int32_t x, int32_t y);

// Replaces the individual's wastes by the free rectangles of its layout on
// the sheet (0, 0)-(W, H) of the rectangle given, with a blade gap between
// neighbouring wastes, and computes its waste figures.
void BuildNestedWastes(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeNested& individual, int32_t n,
                       const sheet_region& sheet);
