/*
 * Test fixture for the layout editor: loads a plan from a PlanSetup, reads the piece, waste and
 * cut tables back as comparable values, and checks a plan after an edit. checkPlan joins the
 * shared guillotine-layout check with the editor's own bookkeeping (part indices, covered area,
 * table pointers against counts, no waste under a cut's band) and returns an empty string when all
 * of it holds. place wraps PlacePartOnSheet and collects its outputs. ChangeCounter plugs into the
 * editor's on_change hook, so tests can count how often an edit reports a change.
 */
#pragma once
// An editor loaded with an empty plan, readers of its tables, and the check
// that a plan keeps the cutting rules after an edit.

#include "engine2d/tests/guillotine_layout_check.h"
#include "layouteditor/manual_arrange.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace layouteditor::test {

// Plain corner values with == and << so gtest can compare vectors of them and print the difference
// when a test fails.
struct Rect {
    int32_t x1, y1, x2, y2;
    bool operator==(const Rect& o) const
    {
        return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2;
    }
};

struct Cut {
    int32_t x1, y1, x2, y2, thickness;
    bool operator==(const Cut& o) const
    {
        return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && thickness == o.thickness;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "(" << r.x1 << ", " << r.y1 << ")-(" << r.x2 << ", " << r.y2 << ")";
}

inline std::ostream& operator<<(std::ostream& out, const Cut& c)
{
    return out << "(" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ") t" << c.thickness;
}

// The static callback gets back the counter through the void* data pointer, which matches the
// editor's on_change / on_change_data pair.
struct ChangeCounter {
    int calls = 0;
    static void onChange(void* data) { ++static_cast<ChangeCounter*>(data)->calls; }
};

// Sheet, kerf and trims of an editor; the plan loaded with the given wastes,
// cuts and pieces as the loader loads it.
struct PlanSetup {
    // length is the x extent (it becomes sheet_length and the layout's width) and width is the y
    // extent.
    int32_t length = 1000;
    int32_t width = 500;
    int32_t cutWidth = 4;
    int32_t topTrim = 0;
    int32_t leftTrim = 0;
    int32_t bottomTrim = 0;
    int32_t rightTrim = 0;
    std::vector<Rect> pieces;
    // By default the plan is an empty sheet: one waste covering all of it, and no pieces or cuts.
    std::vector<Rect> wastes{{0, 0, 1000, 500}};
    std::vector<Cut> cuts;
};

inline void load(TCut2DXManualArrange& e, const PlanSetup& s)
{
    // The sheet sizes are set before any count, since the model test shows the layout taking its
    // width and height from them when SetNumberOfPieces creates it.
    e.sheet_length = s.length;
    e.sheet_width = s.width;
    e.top_trim = s.topTrim;
    e.left_trim = s.leftTrim;
    e.bottom_trim = s.bottomTrim;
    e.right_trim = s.rightTrim;
    e.SetCutWidth(s.cutWidth);
    // Each count is set before its items, because an index outside the table is ignored. Piece i
    // gets demand data i + 100, so a test can tell the pieces apart by their data.
    e.SetNumberOfPieces(static_cast<int32_t>(s.pieces.size()));
    for (size_t i = 0; i < s.pieces.size(); ++i) {
        const Rect& r = s.pieces[i];
        e.SetPiece(static_cast<int32_t>(i), r.x1, r.y1, r.x2, r.y2, 0, static_cast<int32_t>(i) + 100);
    }
    e.SetNumberOfWastes(static_cast<int32_t>(s.wastes.size()));
    for (size_t i = 0; i < s.wastes.size(); ++i) {
        const Rect& r = s.wastes[i];
        e.SetWaste(static_cast<int32_t>(i), r.x1, r.y1, r.x2, r.y2);
    }
    e.SetNumberOfCuts(static_cast<int32_t>(s.cuts.size()));
    for (size_t i = 0; i < s.cuts.size(); ++i) {
        const Cut& c = s.cuts[i];
        e.SetCut(static_cast<int32_t>(i), c.x1, c.y1, c.x2, c.y2, c.thickness);
    }
}

// These readers dereference e.layout, so the editor must already hold a layout.
inline std::vector<Rect> pieces(const TCut2DXManualArrange& e)
{
    std::vector<Rect> out;
    for (int32_t i = 0; i < e.layout->pieceCount; ++i) {
        const sheet_piece& p = e.layout->pieces[i];
        out.push_back({p.x1, p.y1, p.x2, p.y2});
    }
    return out;
}

inline std::vector<Rect> wastes(const TCut2DXManualArrange& e)
{
    std::vector<Rect> out;
    for (int32_t i = 0; i < e.layout->wasteCount; ++i) {
        const sheet_waste& w = e.layout->wastes[i];
        out.push_back({w.x1, w.y1, w.x2, w.y2});
    }
    return out;
}

inline std::vector<Cut> cuts(const TCut2DXManualArrange& e)
{
    std::vector<Cut> out;
    for (int32_t i = 0; i < e.layout->cutCount; ++i) {
        const sheet_cut& c = e.layout->cuts[i];
        out.push_back({c.x1, c.y1, c.x2, c.y2, c.thickness});
    }
    return out;
}

// Empty when the plan keeps the cutting rules and the editor's own
// bookkeeping; otherwise what it breaks.
inline std::string checkPlan(const TCut2DXManualArrange& e)
{
    const Chromosome& l = *e.layout;
    engine2d::test::SheetRules rules;
    // The editor's sheet_length is the rules' width and sheet_width their height, matching
    // PlanSetup's x and y extents.
    rules.width = e.sheet_length;
    rules.height = e.sheet_width;
    rules.blade = e.cut_width;
    rules.topTrim = e.top_trim;
    rules.leftTrim = e.left_trim;
    rules.bottomTrim = e.bottom_trim;
    rules.rightTrim = e.right_trim;
    std::ostringstream out;
    out << engine2d::test::checkSheetLayout(l, rules);
    double area = 0.0;
    for (int32_t i = 0; i < l.pieceCount; ++i) {
        // Each piece's partIndex must equal its place in the table, so removing a piece has to
        // renumber those after it.
        if (l.pieces[i].partIndex != i) out << "piece " << i << " has part index " << l.pieces[i].partIndex << "; ";
        area += double(l.pieces[i].width) * l.pieces[i].height;
    }
    // The sums are exact in double for integer sizes in this range, so the areas are compared with
    // != and no tolerance is needed.
    if (area != l.covered_area_by_parts_full) out << "covered area " << l.covered_area_by_parts_full << " != " << area << "; ";
    if ((l.pieceCount == 0) != (l.pieces == nullptr)) out << "piece table and count disagree; ";
    if ((l.cutCount == 0) != (l.cuts == nullptr)) out << "cut table and count disagree; ";
    if ((l.wasteCount == 0) != (l.wastes == nullptr)) out << "waste table and count disagree; ";
    // No waste may lie under a cut's band.
    for (int32_t i = 0; i < l.cutCount; ++i) {
        const sheet_cut& c = l.cuts[i];
        // A cut with y1 == y2 counts as horizontal, and this includes a zero-length cut. Its band
        // runs from the cut's line over thickness units down or right, with the end taken in int64
        // so it cannot overflow. For example, a cut (0, 200, 1000, 200) with thickness 4 has the
        // band y 200..204.
        const bool horizontal = c.y1 == c.y2;
        const engine2d::test::Box band = horizontal ? engine2d::test::Box{c.x1, c.y1, c.x2, int64_t(c.y1) + c.thickness}
                                                    : engine2d::test::Box{c.x1, c.y1, int64_t(c.x1) + c.thickness, c.y2};
        for (int32_t j = 0; j < l.wasteCount; ++j) {
            const sheet_waste& w = l.wastes[j];
            if (engine2d::test::overlapArea(band, engine2d::test::Box{w.x1, w.y1, w.x2, w.y2}))
                out << "cut " << i << " runs through waste " << j << "; ";
        }
    }
    return out.str();
}

struct Placement {
    // -9 marks outputs that PlacePartOnSheet left unwritten.
    int32_t used = -9, waste1 = -9, waste2 = -9, cut1 = -9, cut2 = -9, ok = -9;
};

// The default itemData 7 is what the move tests later read back as the piece's userData.
inline Placement place(TCut2DXManualArrange& e, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                       int32_t direction = 0, int32_t itemData = 7)
{
    Placement p;
    e.PlacePartOnSheet(x1, y1, x2, y2, 0, direction, itemData, p.used, p.waste1, p.waste2, p.cut1, p.cut2, p.ok);
    return p;
}

} // namespace layouteditor::test
