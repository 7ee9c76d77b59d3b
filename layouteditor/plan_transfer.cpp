// Scaling a sheet plan into the editor's integer units and writing the edited
// layout back into the plan.

#include "layouteditor/plan_transfer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

int32_t ToEditorUnits(const fractional_double& v, double scale)
{
    // nearbyint rounds halves to even in the default rounding mode.
    const double r = std::nearbyint(FractionToDouble(v) * scale);
    if (!(r == r)) return 0;
    const double lo = std::numeric_limits<int32_t>::min();
    const double hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(r, lo, hi));
}

void TurnPieceRecord(TFractionalPiece2D& piece, uint8_t turned)
{
    turned = turned ? 1 : 0;
    if ((piece.rotated != 0) != (turned != 0)) {
        // Back to the demand row's sides first, then round to the new turn.
        if (piece.rotated) {
            piece.edge_band.rotate_back(1);
            piece.grinding.rotate_back(1);
        } else {
            piece.edge_band.rotate(1);
            piece.grinding.rotate(1);
        }
    }
    piece.rotated = turned;
    piece.edge_band.rotated = turned;
    piece.grinding.rotated = turned;
}

void LoadSheetIntoManualArrange(TCut2DXManualArrange& editor, const Solution2D& plan,
                                const parameters_as_number_2d& settings, double scale)
{
    const uint8_t engine = settings.which_optimization_engine;
    editor.SetMode(engine == 0 ? 0 : engine == 1 ? 1 : 2);
    // The plan's coordinates run from the sheet's corner, so the editor takes
    // the whole sheet with all four trims: its far edges then lie where the
    // plan's do, and a placement keeps clear of every trim.
    editor.sheet_length = ToEditorUnits(plan.length, scale);
    editor.sheet_width = ToEditorUnits(plan.width, scale);
    editor.top_trim = ToEditorUnits(plan.trim.top_thick, scale);
    editor.left_trim = ToEditorUnits(plan.trim.left_thick, scale);
    editor.right_trim = ToEditorUnits(plan.trim.right_thick, scale);
    editor.bottom_trim = ToEditorUnits(plan.trim.bottom_thick, scale);
    if (engine == 1) {
        editor.SetMaximalCutLength(0);
        editor.SetMinimalBreakWidth(0);
    } else {
        editor.SetMaximalCutLength(ToEditorUnits(settings.maximal_cut_length, scale));
        editor.SetMinimalBreakWidth(ToEditorUnits(settings.minimal_break_width, scale));
    }
    editor.SetCutWidth(ToEditorUnits(settings.cutter_thickness_2d, scale));
    editor.SetSizeTolerance(ToEditorUnits(settings.size_tolerance, scale));
    editor.SetFirstDirection(settings.first_direction_multi_stages);
    editor.SetOnlyPiecesOfTheSameSizeInAStrip(settings.only_pieces_of_the_same_size_in_a_strip);

    const int32_t pieces = plan.pieces ? std::max(plan.num_pieces, 0) : 0;
    editor.SetNumberOfPieces(pieces);
    for (int32_t i = 0; i < pieces; ++i) {
        const TFractionalPiece2D& p = plan.pieces[i];
        editor.SetPiece(i, ToEditorUnits(p.top_x, scale), ToEditorUnits(p.top_y, scale),
                        ToEditorUnits(p.bottom_x, scale), ToEditorUnits(p.bottom_y, scale), p.rotated,
                        p.source_row);
    }
    const int32_t wastes = plan.wastes ? std::max(plan.num_wastes, 0) : 0;
    editor.SetNumberOfWastes(wastes);
    for (int32_t i = 0; i < wastes; ++i) {
        const TFractionalWaste& w = plan.wastes[i];
        editor.SetWaste(i, ToEditorUnits(w.top_x, scale), ToEditorUnits(w.top_y, scale),
                        ToEditorUnits(w.bottom_x, scale), ToEditorUnits(w.bottom_y, scale));
    }
    const int32_t cuts = plan.cuts ? std::max(plan.num_cuts, 0) : 0;
    editor.SetNumberOfCuts(cuts);
    for (int32_t i = 0; i < cuts; ++i) {
        const TFractionalCut& c = plan.cuts[i];
        editor.SetCut(i, ToEditorUnits(c.top_x, scale), ToEditorUnits(c.top_y, scale),
                      ToEditorUnits(c.bottom_x, scale), ToEditorUnits(c.bottom_y, scale),
                      ToEditorUnits(c.thickness, scale));
    }
}

namespace {
class Converter {
public:
    explicit Converter(const RebuildNotation& n) : m_n(n) {}

    // An editor value in sheet units, in the data's notation.
    fractional_double value(int32_t v) const
    {
        fractional_double f;
        f = double(v) / m_n.scale;
        if (m_n.has_decimal)
            f = rounded(f);
        else
            DecimalToFraction(f, m_n.scale);
        return f;
    }
    // An editor value in sheet units, unrounded in decimal notation.
    fractional_double plain(int32_t v) const
    {
        if (!m_n.has_decimal) return value(v);
        fractional_double f;
        f = double(v) / m_n.scale;
        return f;
    }
    // Rounded to the notation's decimals (halves to even); fractions as
    // they are.
    fractional_double rounded(const fractional_double& f) const
    {
        if (!m_n.has_decimal) return f;
        const int32_t d = std::clamp(m_n.decimals, 0, 20);
        fractional_double r;
        r = static_cast<double>(_RoundTo(FractionToDouble(f), static_cast<int8_t>(-d)));
        return r;
    }

private:
    RebuildNotation m_n;
};

// One editor piece as the editor holds it.
struct EditorPiece {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, rotated = 0, row = -1;
};

// A record a rebuilt piece may take: one of the plan's own before the edit,
// or one that arrived with it.
struct Candidate {
    TFractionalPiece2D record;
    bool arrived = false;
    bool taken = false;
};

bool sameCorners(const TFractionalPiece2D& p, const EditorPiece& e, double scale)
{
    return ToEditorUnits(p.top_x, scale) == e.x1 && ToEditorUnits(p.top_y, scale) == e.y1 &&
           ToEditorUnits(p.bottom_x, scale) == e.x2 && ToEditorUnits(p.bottom_y, scale) == e.y2;
}

// Which candidate each editor piece takes, -1 for none. A piece the edit did
// not touch keeps its own record; a moved or turned one takes another record
// of its demand row, one that arrived with the edit first. Records of one
// demand row differ only in place and turn, which the editor gives anyway.
std::vector<int32_t> matchRecords(const std::vector<EditorPiece>& pieces, std::vector<Candidate>& candidates,
                                  double scale)
{
    std::vector<int32_t> chosen(pieces.size(), -1);
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t k = 0; k < candidates.size(); ++k) {
            Candidate& c = candidates[k];
            if (c.taken || c.arrived || c.record.source_row != pieces[i].row ||
                (c.record.rotated != 0) != (pieces[i].rotated != 0) || !sameCorners(c.record, pieces[i], scale))
                continue;
            c.taken = true;
            chosen[i] = static_cast<int32_t>(k);
            break;
        }
    for (const bool arrived : {true, false})
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (chosen[i] >= 0) continue;
            for (size_t k = 0; k < candidates.size(); ++k) {
                Candidate& c = candidates[k];
                if (c.taken || c.arrived != arrived || c.record.source_row != pieces[i].row) continue;
                c.taken = true;
                chosen[i] = static_cast<int32_t>(k);
                break;
            }
        }
    return chosen;
}
} // namespace

void ApplyManualArrangementToPlan(const TCut2DXManualArrange& editor, Solution2D& plan,
                                  const RebuildNotation& notation,
                                  const fractional_double& minimal_useful_size,
                                  const DemandRowSource& demand, const RebuildExtras& extras)
{
    RebuildNotation n = notation;
    if (!(n.scale > 0.0)) n.scale = 1.0;
    const Converter conv(n);

    // Kept for the labels of wastes that did not change.
    std::vector<TFractionalWaste> oldWastes;
    for (int32_t i = 0; plan.wastes && i < plan.num_wastes; ++i) oldWastes.push_back(plan.wastes[i]);

    int32_t count = 0;
    editor.GetNumberOfCuts(count);
    plan.allocateCuts(count);
    plan.num_cuts = std::max(count, 0);
    plan.cut_length = 0;
    double cutWaste = 0.0;
    for (int32_t i = 0; i < plan.num_cuts; ++i) {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, t = 0;
        editor.GetCut(i, x1, y1, x2, y2, t);
        TFractionalCut& c = plan.cuts[i];
        c.top_x = conv.value(x1);
        c.top_y = conv.value(y1);
        c.bottom_x = conv.value(x2);
        c.bottom_y = conv.value(y2);
        c.thickness = conv.value(t);
        plan.cut_length += (c.bottom_y - c.top_y) + (c.bottom_x - c.top_x);
        cutWaste += (std::fabs(double(x2) - x1) + std::fabs(double(y2) - y1)) * t;
    }
    plan.cut_waste = cutWaste / (n.scale * n.scale);

    // The records the pieces had before the edit, and those that came with it.
    std::vector<Candidate> candidates;
    for (int32_t i = 0; plan.pieces && i < plan.num_pieces; ++i) candidates.push_back({plan.pieces[i], false, false});
    for (const TFractionalPiece2D& p : extras.arriving) candidates.push_back({p, true, false});

    editor.GetNumberOfPieces(count);
    std::vector<EditorPiece> now(static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < now.size(); ++i) {
        EditorPiece& e = now[i];
        editor.GetPiece(static_cast<int32_t>(i), e.x1, e.y1, e.x2, e.y2, e.rotated, e.row);
    }
    const std::vector<int32_t> chosen = matchRecords(now, candidates, n.scale);

    plan.allocatePieces(static_cast<int32_t>(now.size()));
    plan.num_pieces = static_cast<int32_t>(now.size());
    for (int32_t i = 0; i < plan.num_pieces; ++i) {
        const EditorPiece& e = now[static_cast<size_t>(i)];
        TFractionalPiece2D& p = plan.pieces[i];
        const int32_t k = chosen[static_cast<size_t>(i)];
        const bool known = k >= 0;
        if (known) p = candidates[static_cast<size_t>(k)].record;
        p.top_x = conv.plain(e.x1);
        p.top_y = conv.plain(e.y1);
        p.bottom_x = conv.plain(e.x2);
        p.bottom_y = conv.plain(e.y2);
        p.width = conv.rounded(p.bottom_y - p.top_y);
        p.length = conv.rounded(p.bottom_x - p.top_x);
        p.source_row = e.row;
        p.manually_rotated = 0;
        // The editor knows how the piece lies: comparing its size with the
        // row's would call a piece turned whose bands or grinding changed
        // its size.
        TurnPieceRecord(p, static_cast<uint8_t>(e.rotated != 0));
        DemandRowFacts facts;
        if (!known && demand.facts && demand.facts(e.row, facts)) {
            p.label = facts.label;
            p.allow_rotation = facts.allow_rotation;
            if (demand.bands) p.edge_band = demand.bands(e.row, p.rotated != 0);
        }
    }

    plan.garbage_waste = 0;
    plan.waste_surface = 0;
    editor.GetNumberOfWastes(count);
    plan.allocateWastes(count);
    plan.num_wastes = std::max(count, 0);
    for (int32_t i = 0; i < plan.num_wastes; ++i) {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        editor.GetWaste(i, x1, y1, x2, y2);
        TFractionalWaste& w = plan.wastes[i];
        w.top_x = conv.value(x1);
        w.top_y = conv.value(y1);
        w.bottom_x = conv.value(x2);
        w.bottom_y = conv.value(y2);
        w.width = conv.rounded(w.bottom_y - w.top_y);
        w.length = conv.rounded(w.bottom_x - w.top_x);
        plan.waste_surface += w.length * w.width;
        if (w.length < minimal_useful_size || w.width < minimal_useful_size)
            plan.garbage_waste += w.length * w.width;
        for (const TFractionalWaste& old : oldWastes)
            if (old.top_x == w.top_x && old.top_y == w.top_y && old.bottom_x == w.bottom_x &&
                old.bottom_y == w.bottom_y) {
                w.label = old.label;
                break;
            }
    }

    double covered = 0.0;
    editor.GetCoveredArea(covered);
    plan.area_covered = covered / (n.scale * n.scale);

    // One sheet's cost follows the area the pieces now cover, as the run
    // prices it.
    const double area = FractionToDouble(plan.area_covered);
    const double sheetArea = FractionToDouble(plan.length) * FractionToDouble(plan.width);
    if (extras.price_per_unit)
        plan.solution_cost = area * plan.sheet_price;
    else
        plan.solution_cost = sheetArea > 0.0 ? area * plan.sheet_price / sheetArea : 0.0;
}
