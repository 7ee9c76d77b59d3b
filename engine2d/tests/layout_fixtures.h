#pragma once
// Small builders for the sheet layouts the tests work on.

#include "engine2d/cut2dx_chromosome.h"

#include <vector>

namespace engine2d::test {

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

inline sheet_piece piece(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    sheet_piece p;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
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
    w.height = y2 - y1;
    return w;
}

// A one-sheet result sized for n items and filled with the given tables.
inline void fillLayout(Cut2DXChromosome& layout, int32_t width, int32_t height, int32_t n,
                       const std::vector<sheet_cut>& cuts, const std::vector<sheet_piece>& pieces = {},
                       const std::vector<sheet_waste>& wastes = {})
{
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
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.thickness == b.thickness &&
           a.level == b.level;
}

} // namespace engine2d::test
