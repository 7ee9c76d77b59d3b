/*
 * Builds the test inputs: items with size, rotation allowance and value, repeated and joined item
 * lists, and cut, piece and waste records whose width and height are derived from their corners.
 * fillLayout frees and reallocates a result for n items before copying the tables in, so one
 * object can be refilled. rulesOf and cutsOf read an optimiser or a layout back into the forms the
 * checks and comparisons take.
 */
#pragma once
// Small builders for the offered items and the sheet layouts the tests work
// on, and the cutting rules of an optimiser's sheet.

#include "engine2d/cut2dx_chromosome.h"
#include "engine2d/single_sheet.h"

#include "guillotine_layout_check.h"

#include <utility>
#include <vector>

namespace engine2d::test {

// The index is not set here; GuillotineBench::offer numbers the items itself.
inline part2d item(int32_t w, int32_t h, uint8_t rotation = 0, int32_t value = 0)
{
    part2d p;
    p.width = w;
    p.height = h;
    p.rotation = rotation;
    p.value = value;
    return p;
}

inline std::vector<part2d> times(int count, const part2d& p)
{
    return std::vector<part2d>(static_cast<size_t>(count), p);
}

inline std::vector<part2d> join(std::vector<part2d> a, const std::vector<part2d>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Lets a test write times(3, a) + times(4, b) for a list with those items in that order.
inline std::vector<part2d> operator+(std::vector<part2d> a, const std::vector<part2d>& b)
{
    return join(std::move(a), b);
}

// The sheet, blade, trims and holes the optimiser holds, as the layout
// checks take them.
inline SheetRules rulesOf(const TCutSingleSheet2D& opt)
{
    SheetRules r;
    r.width = opt.sheetWidth;
    r.height = opt.sheetHeight;
    r.blade = opt.bladeWidth;
    r.leftTrim = opt.leftTrim;
    r.topTrim = opt.topTrim;
    r.bottomTrim = opt.bottomTrim;
    r.rightTrim = opt.rightTrim;
    for (int32_t i = 0; i < opt.holeCount; ++i) r.holes.push_back(opt.holes[i]);
    return r;
}

inline sheet_cut cut(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness = 0,
                     int32_t level = 0)
{
    sheet_cut c;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.thickness = thickness;
    c.level = level;
    return c;
}

// The cuts of the worked sheet 1000 x 600, blade 4, in guillotine order.
inline std::vector<sheet_cut> workedSheetCuts()
{
    // The level-0 cuts run the full height at x = 400 and x = 704; 704 - 400 - 4 leaves a 300-wide
    // strip after the kerf. The level-1 cuts split the strips and start where a kerf ends, at 404
    // and 708.
    return {cut(400, 0, 400, 600, 4, 0), cut(0, 300, 400, 300, 4, 1), cut(704, 0, 704, 600, 4, 0),
            cut(404, 250, 704, 250, 4, 1), cut(708, 200, 1000, 200, 4, 1)};
}

inline sheet_piece piece(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    sheet_piece p;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    // The size is derived from the corners, so checkSheetLayout's consistency check always holds
    // for these pieces.
    p.width = x2 - x1;
    p.height = y2 - y1;
    return p;
}

inline sheet_waste waste(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    sheet_waste w;
    w.x1 = x1;
    w.y1 = y1;
    w.x2 = x2;
    w.y2 = y2;
    w.width = x2 - x1;
    // The height is derived the same way, so a y2 below y1 gives a negative height;
    // checkSheetLayout then skips the waste.
    w.height = y2 - y1;
    return w;
}

// A one-sheet result sized for n items and filled with the given tables.
inline void fillLayout(Cut2DXChromosome& layout, int32_t width, int32_t height, int32_t n,
                       const std::vector<sheet_cut>& cuts, const std::vector<sheet_piece>& pieces = {},
                       const std::vector<sheet_waste>& wastes = {})
{
    // The layout is freed, sized and reset before any table is written, so the counts and entries
    // set below are the ones that remain.
    layout.Free();
    layout.width = width;
    layout.height = height;
    layout.itemCount = n;
    layout.Allocate();
    layout.Reset();
    layout.cutCount = static_cast<int32_t>(cuts.size());
    for (size_t i = 0; i < cuts.size(); ++i) layout.cuts[i] = cuts[i];
    layout.pieceCount = static_cast<int32_t>(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) layout.pieces[i] = pieces[i];
    layout.wasteCount = static_cast<int32_t>(wastes.size());
    for (size_t i = 0; i < wastes.size(); ++i) layout.wastes[i] = wastes[i];
}

inline std::vector<sheet_cut> cutsOf(const TSheet& layout)
{
    return std::vector<sheet_cut>(layout.cuts, layout.cuts + layout.cutCount);
}

inline bool sameGeometry(const sheet_cut& a, const sheet_cut& b)
{
    // Compares all six fields that cut sets, so two cuts made by cut with the same arguments
    // always match.
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.thickness == b.thickness &&
           a.level == b.level;
}

} // namespace engine2d::test
