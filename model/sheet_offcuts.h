#pragma once
// What a sheet plan gives back to the stock when it is accepted, and what
// of the sheet is thrown away: Accept and the run's statistics both count
// from here, so the statistics call reused exactly what Accept returns.

#include "model/fractional_double.h"
#include "model/per_side_records.h"
#include "model/sheet_plan_items.h"

#include <cstdint>
#include <optional>
#include <vector>

class Solution2D;
class TFractionalWaste;

// The piece of a sheet that a waste gives back to the stock. A sheet's
// trimmed edges are unusable, and a waste at a far edge runs over the trim
// strip there: the offcut keeps that strip as its own trim when the waste
// reaches the sheet's edge, and is cut back to the trim's inner line where
// it only reaches into the strip.
struct SheetOffcut {
    fractional_double left, top, right, bottom; // on the sheet, trims included
    trim_as_number_2d trim;
    fractional_double usableLength, usableWidth;

    fractional_double length() const { return right - left; }
    fractional_double width() const { return bottom - top; }
};

// The offcut of a waste; none when the waste has no usable part (one lying
// wholly in a trim strip).
std::optional<SheetOffcut> OffcutOfWaste(const Solution2D& sheet, const TFractionalWaste& waste);

// The offcut Accept returns to the stock: only what can be cut from it
// counts towards the smallest size worth keeping, both ways.
std::optional<SheetOffcut> ReturnedOffcut(const Solution2D& sheet, const TFractionalWaste& waste,
                                          const fractional_double& minimalUsefulSize);

// The trim strips of a sheet that no piece or waste reaches: the top and
// left ones lie outside what the engines lay out, and the bottom and right
// ones too when everything is trimmed from the beginning. Each strip as a
// waste rectangle, in the order top, left, right, bottom.
std::vector<TFractionalWaste> UntouchedTrimStrips(const Solution2D& sheet);

// The area of one sheet of the plan that Accept returns to the stock.
fractional_double ReturnedArea(const Solution2D& sheet, const fractional_double& minimalUsefulSize);

// The area of one sheet that is thrown away: the sheet less what the pieces
// cover and what Accept returns. Never below 0 (offcuts of wastes laid over
// each other could claim more than the sheet has left).
fractional_double DisposedArea(const Solution2D& sheet, const fractional_double& minimalUsefulSize);

// What a thrown-away part of a sheet is, to say so wherever it is listed.
enum class WasteKind : uint8_t {
    reused,   // an offcut Accept returns to the stock
    disposed, // a waste too small to keep
    trim,     // a trim strip, or a waste lying in one
    kerfs,    // what the saw turns to dust
};

// The kind of one of the plan's wastes: returned, in a trim strip, or too
// small. A waste returned cut back keeps the kind reused; its cut-off edge
// is listed by DisposedParts.
WasteKind KindOfWaste(const Solution2D& sheet, const TFractionalWaste& waste,
                      const fractional_double& minimalUsefulSize);

// The thrown-away area of one sheet, part by part, so that a list of it adds
// up to DisposedArea: the wastes Accept keeps back, each whole, with their
// kind (disposed or trim); the edges of returned wastes that lie in a trim
// strip beyond their offcut, and the trim strips nothing reaches, as trims;
// and the rest, the kerfs, as one area.
struct DisposedPart {
    TFractionalWaste rectangle;
    WasteKind kind = WasteKind::disposed;
};
struct DisposedParts {
    std::vector<DisposedPart> parts;
    fractional_double kerfs;
};
DisposedParts DisposedPartsOf(const Solution2D& sheet, const fractional_double& minimalUsefulSize);

// Everything the statistics count of one sheet's wastes, worked out in one
// walk over them: the offcuts Accept returns (of the wastes with a size, in
// their order), the disposed parts and kerfs as DisposedPartsOf gives them,
// and the areas ReturnedArea and DisposedArea give. The statistics take
// every figure of a plan from here, so none is worked out twice.
struct SheetWasteFigures {
    std::vector<SheetOffcut> returned;
    DisposedParts disposed;
    fractional_double returnedArea;
    fractional_double disposedArea;
};
SheetWasteFigures WasteFiguresOf(const Solution2D& sheet, const fractional_double& minimalUsefulSize);
