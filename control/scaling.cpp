// The integer scale of a group: the smallest power of ten that makes every
// size of the group a whole number (within 1e-6) while every scaled size
// stays at or below the engines' limit.
#include "control/cutting_software_2d.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kWholeTolerance = 1e-6;

// The nearest whole number, halves away from zero.
double nearestWhole(double p)
{
    return p >= 0 ? std::trunc((p * 10.0 + 5.0) / 10.0) : std::trunc((p * 10.0 - 5.0) / 10.0);
}

// A value too large in either direction: a negative size must not slip past
// the limit and overflow when it is scaled.
bool beyondLimit(double p)
{
    return !std::isfinite(p) || std::fabs(p) > kScaledValueLimit;
}

// Each list below hands its values, in the search's order, to `take`, which
// returns false to stop; the list then returns false too.

template <typename Take>
bool takeSides(Take& take, const fractional_double& top, const fractional_double& left,
               const fractional_double& bottom, const fractional_double& right)
{
    return take(top) && take(left) && take(bottom) && take(right);
}

template <typename Take>
bool takeSettings2d(Take& take, const parameters_as_number_2d& s)
{
    return take(s.cutter_thickness_2d) && take(s.minimal_break_width) && take(s.minimal_break_length_2d) &&
           take(s.size_tolerance) && take(s.maximal_cut_length) && take(s.minimal_useful_size_2d);
}

template <typename Take>
bool takeSettings1d(Take& take, const parameters_as_number_2d& s)
{
    return take(s.cutter_thickness_1d) && take(s.minimal_useful_size_1d) && take(s.waste_less_equal_to_1d) &&
           take(s.waste_greater_equal_to_1d);
}

// A sheet plan's values are read where they lie: a plan of tens of thousands
// of pieces copied into a list first cost the time to fill fresh memory, a
// long moment on showing a large plan.
template <typename Take>
bool takeSheet(Take& take, const Solution2D& sheet)
{
    if (!take(sheet.length) || !take(sheet.width) ||
        !takeSides(take, sheet.trim.top_thick, sheet.trim.left_thick, sheet.trim.bottom_thick,
                   sheet.trim.right_thick))
        return false;
    const int32_t n = sheet.pieces && sheet.num_pieces > 0 ? sheet.num_pieces : 0;
    for (int32_t i = 0; i < n; ++i) {
        const TFractionalPiece2D& p = sheet.pieces[i];
        if (!take(p.width) || !take(p.length) ||
            !takeSides(take, p.edge_band.top_thick, p.edge_band.left_thick, p.edge_band.bottom_thick,
                       p.edge_band.right_thick) ||
            !takeSides(take, p.grinding.top_thick, p.grinding.left_thick, p.grinding.bottom_thick,
                       p.grinding.right_thick))
            return false;
    }
    return true;
}

} // namespace

bool _cutting_software_2d::scale_value(const fractional_double& value, double* scale, int32_t* scale_decimals,
                                       fractional_double* offending)
{
    double p = FractionToDouble(value) * *scale;
    for (;;) {
        if (std::isfinite(p) && std::fabs(p - nearestWhole(p)) <= kWholeTolerance) return true;
        *scale *= 10.0;
        p *= 10.0;
        *scale_decimals += 1;
        if (*scale > kScaledValueLimit || beyondLimit(p)) {
            if (offending) *offending = value;
            return false;
        }
    }
}

bool _cutting_software_2d::check_scaled_value(const fractional_double& value, double* scale,
                                              int32_t* /*scale_decimals*/, fractional_double* offending)
{
    if (beyondLimit(FractionToDouble(value) * *scale)) {
        if (offending) *offending = value;
        return false;
    }
    return true;
}

namespace {

// The search over every value, then the check of every value against the
// final scale: a value that passed early can exceed the limit once later
// values have widened the scale. `values(take)` hands every value to take.
template <typename Values>
bool searchAndCheck(_cutting_software_2d& c, const Values& values, double* scale, int32_t* decimals,
                    fractional_double* offending)
{
    *scale = 1.0;
    *decimals = 0;
    auto search = [&](const fractional_double& v) { return c.scale_value(v, scale, decimals, offending); };
    auto check = [&](const fractional_double& v) { return c.check_scaled_value(v, scale, decimals, offending); };
    return values(search) && values(check);
}

void addSides(std::vector<fractional_double>& values, const fractional_double& top, const fractional_double& left,
              const fractional_double& bottom, const fractional_double& right)
{
    values.push_back(top);
    values.push_back(left);
    values.push_back(bottom);
    values.push_back(right);
}

} // namespace

bool _cutting_software_2d::find_integer_scale(const parts_array_2d* demand, const stock_array_2d* stockRows,
                                              const parameters_as_number_2d* settings,
                                              const fractional_double* extra_values, int32_t extra_count,
                                              int32_t selection, double* scale, int32_t* scale_decimals,
                                              fractional_double* offending)
{
    std::vector<fractional_double> values;
    const bool bands = settings && settings->subtract_band_thickness_from_part_size;
    const bool grinding = settings && settings->add_grinding_thickness_to_part_size;
    if (demand && demand->items) {
        for (int32_t i = 0; i < demand->count; ++i) {
            const part_as_number_2d& p = demand->items[i];
            if (p.quantity == 0 || p.useit == 0) continue;
            values.push_back(p.length);
            values.push_back(p.width);
            if (selection == 2 && bands)
                addSides(values, p.edge_band.top_thick, p.edge_band.left_thick, p.edge_band.bottom_thick,
                         p.edge_band.right_thick);
            if (selection == 2 && grinding)
                addSides(values, p.grinding.top_thick, p.grinding.left_thick, p.grinding.bottom_thick,
                         p.grinding.right_thick);
        }
    }
    if (stockRows && stockRows->items) {
        for (int32_t i = 0; i < stockRows->count; ++i) {
            const stock_as_number_2d& s = stockRows->items[i];
            if (s.quantity == 0 || s.useit == 0) continue;
            values.push_back(s.length);
            values.push_back(s.width);
            // Right before bottom: the order decides only which value is
            // named when more than one fails.
            values.push_back(s.trim.top_thick);
            values.push_back(s.trim.left_thick);
            values.push_back(s.trim.right_thick);
            values.push_back(s.trim.bottom_thick);
        }
    }
    auto add = [&values](const fractional_double& v) {
        values.push_back(v);
        return true;
    };
    if (settings) {
        if (selection == 2) takeSettings2d(add, *settings);
        if (selection == 1) takeSettings1d(add, *settings);
    }
    if (extra_values)
        for (int32_t i = 0; i < extra_count; ++i) values.push_back(extra_values[i]);
    return searchAndCheck(
        *this,
        [&values](auto& take) {
            for (const fractional_double& v : values)
                if (!take(v)) return false;
            return true;
        },
        scale, scale_decimals, offending);
}

bool _cutting_software_2d::find_sheet_scale(const Solution2D* sheet, const parameters_as_number_2d* settings,
                                            double* scale, int32_t* scale_decimals, fractional_double* offending)
{
    return searchAndCheck(
        *this,
        [&](auto& take) {
            return (!sheet || takeSheet(take, *sheet)) &&
                   (!settings || (takeSettings2d(take, *settings) && takeSettings1d(take, *settings)));
        },
        scale, scale_decimals, offending);
}

bool _cutting_software_2d::find_sheet_scale_with_piece(const Solution2D* sheet, const part_as_number_2d* part,
                                                       const parameters_as_number_2d* settings, double* scale,
                                                       int32_t* scale_decimals, fractional_double* offending)
{
    return searchAndCheck(
        *this,
        [&](auto& take) {
            if ((sheet && !takeSheet(take, *sheet)) || (settings && !takeSettings2d(take, *settings))) return false;
            if (!part) return true;
            return take(part->length) && take(part->width) &&
                   (!settings || !settings->subtract_band_thickness_from_part_size ||
                    takeSides(take, part->edge_band.top_thick, part->edge_band.left_thick,
                              part->edge_band.bottom_thick, part->edge_band.right_thick)) &&
                   (!settings || !settings->add_grinding_thickness_to_part_size ||
                    takeSides(take, part->grinding.top_thick, part->grinding.left_thick, part->grinding.bottom_thick,
                              part->grinding.right_thick));
        },
        scale, scale_decimals, offending);
}
