#pragma once
// Checks a sheet layout against the cutting rules alone, without knowing how
// it was made: pieces inside the sheet within the trims, clear of holes and of
// each other by at least a blade width, all of them separable by edge-to-edge
// cuts; no cut through a piece (and, when asked, no kerf beside a piece into a
// hole); free rectangles inside the sheet, clear of pieces and of each other.

#include "engine2d/sheet_layout.h"
#include "engine2d/sheet_records.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace engine2d::test {

struct SheetRules {
    int32_t width = 0;
    int32_t height = 0;
    int32_t blade = 0;
    int32_t leftTrim = 0;
    int32_t topTrim = 0;
    int32_t bottomTrim = 0;
    int32_t rightTrim = 0;
    std::vector<stock_hole> holes;
    // Whether the kerf beside a piece must stay off the holes. The engines
    // only keep pieces off their holes; a caller that wants a piece's edges
    // cut in sound material grows its holes by a blade width and checks this.
    bool kerfsOffHoles = false;
};

struct Box {
    int64_t x1, y1, x2, y2;
};

inline bool overlapArea(const Box& a, const Box& b)
{
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Whether the boxes can be cut apart by straight cuts of width k that run
// from edge to edge of the part being cut, recursively.
inline bool guillotineSeparable(std::vector<Box> boxes, int64_t k)
{
    if (boxes.size() <= 1) return true;
    for (int axis = 0; axis < 2; ++axis) {
        auto lo = [axis](const Box& b) { return axis == 0 ? b.x1 : b.y1; };
        auto hi = [axis](const Box& b) { return axis == 0 ? b.x2 : b.y2; };
        std::stable_sort(boxes.begin(), boxes.end(), [&](const Box& a, const Box& b) { return lo(a) < lo(b); });
        int64_t reach = hi(boxes[0]);
        for (size_t i = 1; i < boxes.size(); ++i) {
            if (reach + k <= lo(boxes[i])) {
                std::vector<Box> first(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(i));
                std::vector<Box> second(boxes.begin() + static_cast<std::ptrdiff_t>(i), boxes.end());
                return guillotineSeparable(first, k) && guillotineSeparable(second, k);
            }
            reach = std::max(reach, hi(boxes[i]));
        }
    }
    return false;
}

// An empty text when the layout keeps every rule, else what it breaks.
inline std::string checkSheetLayout(const TSheet& layout, const SheetRules& rules)
{
    std::ostringstream out;
    const int64_t k = rules.blade;
    std::vector<Box> pieces;
    for (int32_t i = 0; i < layout.pieceCount; ++i) {
        const sheet_piece& p = layout.pieces[i];
        if (p.width != p.x2 - p.x1 || p.height != p.y2 - p.y1 || p.width < 1 || p.height < 1)
            out << "piece " << i << " has inconsistent size; ";
        if (p.x1 < rules.leftTrim || p.y1 < rules.topTrim || p.x2 > rules.width - rules.rightTrim ||
            p.y2 > rules.height - rules.bottomTrim)
            out << "piece " << i << " leaves the trimmed sheet; ";
        const Box b{p.x1, p.y1, p.x2, p.y2};
        for (const stock_hole& h : rules.holes)
            if (overlapArea(b, Box{h.x1, h.y1, h.x2, h.y2})) out << "piece " << i << " covers a hole; ";
        pieces.push_back(b);
    }
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const Box& a = pieces[i];
            const Box& b = pieces[j];
            const bool apart = a.x2 + k <= b.x1 || b.x2 + k <= a.x1 || a.y2 + k <= b.y1 || b.y2 + k <= a.y1;
            if (!apart) out << "pieces " << i << " and " << j << " are closer than a blade width; ";
        }
    if (!guillotineSeparable(pieces, k)) out << "pieces cannot be cut apart by guillotine cuts; ";

    for (int32_t i = 0; i < layout.cutCount; ++i) {
        const sheet_cut& c = layout.cuts[i];
        const bool horizontal = c.y1 == c.y2;
        const bool vertical = c.x1 == c.x2;
        if (!horizontal && !vertical) {
            out << "cut " << i << " is neither horizontal nor vertical; ";
            continue;
        }
        if (c.thickness < 0 || c.thickness > k) out << "cut " << i << " has thickness " << c.thickness << "; ";
        Box band = horizontal ? Box{c.x1, c.y1, c.x2, int64_t(c.y1) + c.thickness}
                              : Box{c.x1, c.y1, int64_t(c.x1) + c.thickness, c.y2};
        if (band.x1 < 0 || band.y1 < 0 || band.x2 > rules.width || band.y2 > rules.height || band.x1 > band.x2 ||
            band.y1 > band.y2)
            out << "cut " << i << " leaves the sheet; ";
        for (size_t j = 0; j < pieces.size(); ++j) {
            const Box& p = pieces[j];
            // A cut without thickness still must not run through a piece.
            const bool across = horizontal ? (c.thickness > 0 ? overlapArea(band, p)
                                                              : (c.y1 > p.y1 && c.y1 < p.y2 && band.x1 < p.x2 && p.x1 < band.x2))
                                           : (c.thickness > 0 ? overlapArea(band, p)
                                                              : (c.x1 > p.x1 && c.x1 < p.x2 && band.y1 < p.y2 && p.y1 < band.y2));
            if (across) out << "cut " << i << " runs through piece " << j << "; ";
        }
        // Beside a piece the kerf gives the piece its edge, which must be cut
        // in sound material: that stretch of the kerf stays off every hole.
        // Elsewhere a cut may run through a hole, which is waste anyway.
        for (size_t j = 0; rules.kerfsOffHoles && c.thickness > 0 && j < pieces.size(); ++j) {
            const Box& p = pieces[j];
            Box beside = band;
            if (horizontal) {
                const bool above = band.y2 <= p.y1 && band.y1 >= p.y1 - k;
                const bool below = band.y1 >= p.y2 && band.y2 <= p.y2 + k;
                if (!above && !below) continue;
                beside.x1 = std::max(band.x1, p.x1);
                beside.x2 = std::min(band.x2, p.x2);
            } else {
                const bool left = band.x2 <= p.x1 && band.x1 >= p.x1 - k;
                const bool right = band.x1 >= p.x2 && band.x2 <= p.x2 + k;
                if (!left && !right) continue;
                beside.y1 = std::max(band.y1, p.y1);
                beside.y2 = std::min(band.y2, p.y2);
            }
            for (const stock_hole& h : rules.holes)
                if (overlapArea(beside, Box{h.x1, h.y1, h.x2, h.y2}))
                    out << "cut " << i << " runs into a hole beside piece " << j << "; ";
        }
    }

    std::vector<Box> wastes;
    for (int32_t i = 0; i < layout.wasteCount; ++i) {
        const sheet_waste& w = layout.wastes[i];
        if (w.width != w.x2 - w.x1 || w.height != w.y2 - w.y1) out << "waste " << i << " has inconsistent size; ";
        if (w.width < 1 || w.height < 1) continue;
        const Box b{w.x1, w.y1, w.x2, w.y2};
        if (b.x1 < 0 || b.y1 < 0 || b.x2 > rules.width || b.y2 > rules.height) out << "waste " << i << " leaves the sheet; ";
        for (size_t j = 0; j < pieces.size(); ++j)
            if (overlapArea(b, pieces[j])) out << "waste " << i << " overlaps piece " << j << "; ";
        for (size_t j = 0; j < wastes.size(); ++j)
            if (overlapArea(b, wastes[j])) out << "wastes " << j << " and " << i << " overlap; ";
        wastes.push_back(b);
    }
    return out.str();
}

} // namespace engine2d::test
