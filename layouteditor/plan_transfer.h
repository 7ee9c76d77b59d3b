#pragma once
// Carrying a sheet plan into the layout editor (sheet units scaled to integer
// editor units) and writing the edited layout back into the same plan, in
// the notation of the run's data. A rebuilt piece keeps the record it had
// (or the record it arrived with): only its place and turn change. A piece
// without any record takes what the demand grid says of its row (label,
// rotation permission, edge bands) through a callback, so that this stays
// free of the forms.

#include "layouteditor/manual_arrange.h"
#include "model/fractional_double.h"
#include "model/my_w_string.h"
#include "model/parameters_2d.h"
#include "model/per_side_records.h"
#include "model/solution2d.h"

#include <cstdint>
#include <functional>
#include <vector>

// v times the scale, rounded to the nearest integer with halves to the even
// neighbour; kept within the 32-bit range.
int32_t ToEditorUnits(const fractional_double& v, double scale);

// Fills the editor from the plan and the run's settings (the caller checks
// that no run is in progress).
void LoadSheetIntoManualArrange(TCut2DXManualArrange& editor, const Solution2D& plan,
                                const parameters_as_number_2d& settings, double scale);

// What a rebuilt piece without a record takes from its demand row.
struct DemandRowFacts {
    my_w_string label;
    uint8_t allow_rotation = 1;
};

struct RebuildNotation {
    double scale = 1.0;
    int32_t decimals = 0;
    // The data hold decimal numbers: values are rounded to `decimals`
    // places; otherwise they become fractions with the scale as denominator.
    bool has_decimal = false;
};

struct DemandRowSource {
    // False when the row is unknown; the piece then keeps a new record's
    // label, rotation permission and bands.
    std::function<bool(int32_t row, DemandRowFacts& facts)> facts;
    // The row's edge bands as placed, turned when the piece lies turned.
    std::function<cant(int32_t row, bool rotated)> bands;
};

// What else an edit brings to the rebuild.
struct RebuildExtras {
    // Records of pieces that joined the sheet with the edit (a parked piece
    // dropped back, an inserted one): a new piece of the same demand row
    // that none of the plan's own records explains takes one of them.
    std::vector<TFractionalPiece2D> arriving;
    // The sheet's price is per unit of area rather than per sheet.
    bool price_per_unit = false;
};

// Turns a piece record to lie `turned` (1) or as its demand row (0): the
// flag, and the edge bands and grinding that go round with the piece.
void TurnPieceRecord(TFractionalPiece2D& piece, uint8_t turned);

// Rewrites the plan's pieces, cuts, wastes and every figure that follows
// from them (area_covered, garbage_waste, waste_surface, cut_length,
// cut_waste, solution_cost) from the editor. Each piece keeps the record it
// had before the edit (its demand row, label, customer, grain, rotation
// permission, bands, grinding, priority) with its new corners and turn;
// wastes whose corners did not change keep their labels.
void ApplyManualArrangementToPlan(const TCut2DXManualArrange& editor, Solution2D& plan,
                                  const RebuildNotation& notation,
                                  const fractional_double& minimal_useful_size,
                                  const DemandRowSource& demand, const RebuildExtras& extras = {});
