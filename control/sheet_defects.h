#pragma once
// The defects of a stock row as the run uses them. A defect is given in the
// sheet's own coordinates: origin at the top-left corner of the whole sheet,
// trims included, x along the length and y along the width, as the sheet
// plans show them. A defect may be a line (a crack) or a point (a knot): it
// has no area, but no piece may lie across it. A defect partly outside the
// sheet is clipped to it; one wholly off it is dropped. A defect on the
// sheet's border (a knot in a corner, a crack along an edge) is on the sheet.

#include "model/hole.h"
#include "model/stock_as_number_2d.h"

#include <cstdint>
#include <vector>

// The row's defects clipped to its sheet, each with left <= right and
// top <= bottom, in the row's order; the ones off the sheet left out.
std::vector<hole> DefectsOnSheet(const stock_as_number_2d& row);

// The part of each defect inside the rectangle (left, top)-(right, bottom)
// of a sheet, in the rectangle's own coordinates: the defects of an offcut.
// A defect that only touches the rectangle's border is left out.
std::vector<hole> DefectsWithin(const hole* defects, int32_t count, const fractional_double& left,
                                const fractional_double& top, const fractional_double& right,
                                const fractional_double& bottom);

// Whether a defect lies wholly off the sheet (it starts past the far edge, or
// ends before the near one): a typing error the user hears of. One that only
// touches an edge is on the sheet.
bool DefectOffSheet(const stock_as_number_2d& row, const hole& defect);

// One defect in the engine's units, on the sheet as loaded into the engine.
struct EngineHole {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The row's defects on the engine's sheet: shifted by the top and left trims
// (which the engine's sheet lacks), scaled outward (a defect never shrinks),
// grown by the blade width on every side, clipped to engineLength x
// engineWidth; those that do not reach inside that sheet dropped. The margin
// keeps a piece a kerf away from a defect, so the cut that gives a piece its
// edge runs in sound material. Without a blade a line or a point stays a hole
// without area, which the engines keep every piece from lying across (a
// piece may touch it).
std::vector<EngineHole> EngineHoles(const stock_as_number_2d& row, double scale, int32_t blade,
                                    int32_t engineLength, int32_t engineWidth);
