#pragma once
// Carrying a sheet plan into the layout editor (sheet units scaled to integer
// editor units) and writing the edited layout back into the same plan, in
// the notation of the run's data. What the plan takes from the demand grid
// (label, length, rotation permission, edge bands) reaches the rebuild
// through a callback, so that this stays free of the forms.

#include "layouteditor/manual_arrange.h"
#include "model/fractional_double.h"
#include "model/my_w_string.h"
#include "model/parameters_2d.h"
#include "model/per_side_records.h"
#include "model/solution2d.h"

#include <cstdint>
#include <functional>

// v times the scale, rounded to the nearest integer with halves to the even
// neighbour; kept within the 32-bit range.
int32_t ToEditorUnits(const fractional_double& v, double scale);

// Fills the editor from the plan and the run's settings (the caller checks
// that no run is in progress).
void LoadSheetIntoManualArrange(TCut2DXManualArrange& editor, const Solution2D& plan,
                                const parameters_as_number_2d& settings, double scale);

// What a rebuilt piece takes from its demand row.
struct DemandRowFacts {
    my_w_string label;
    fractional_double length; // the row's Length cell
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

// Rewrites the plan's pieces, cuts, wastes, area_covered, garbage_waste and
// cut_length from the editor; wastes whose corners did not change keep their
// labels.
void ApplyManualArrangementToPlan(const TCut2DXManualArrange& editor, Solution2D& plan,
                                  const RebuildNotation& notation,
                                  const fractional_double& minimal_useful_size,
                                  const DemandRowSource& demand);
