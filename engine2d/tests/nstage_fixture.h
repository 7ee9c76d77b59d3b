/*
 * Sets up one N-stage individual over a single sheet and checks what decoding it produced.
 * NStagesBench owns the optimiser settings, the offered items, the individual, the factor pair
 * table and the hole coordinate lists. A test calls sheet and optionally trims, then offer, then
 * decode. offer copies the sheet size and first direction into the individual, so sheet must come
 * first. StagedTreeCheck consumes cuts while it splits the sheet recursively from level 0. It,
 * checkStagedTree and checkPlacements return a string of complaints that is empty when every check
 * passes, and sameLayout compares two layouts entry by entry.
 */
#pragma once
// A one-sheet optimiser, a set of offered items and one N-stage individual,
// ready to be decoded; and a check that a layout's cuts form a staged
// guillotine tree whose levels alternate from the first direction on.

#include "engine2d/nstage_decoders.h"
#include "engine2d/nstage_engine.h"

#include "guillotine_layout_check.h"
#include "layout_fixtures.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace engine2d::test {

struct NStagesBench {
    TCutSingleSheet2D opt;
    std::vector<part2d> items;
    Cut2DXChromosomeNStages ind;
    // Owned by the bench and built by offer for the current item count; it is freed with that same
    // count in the destructor and again at the start of each offer.
    FactorPairs* pairs = nullptr;
    CoordinateList holeXs;
    CoordinateList holeYs;

    NStagesBench() = default;
    // Copying is deleted because a copy would hold the same pairs pointer and both destructors
    // would free it.
    NStagesBench(const NStagesBench&) = delete;
    NStagesBench& operator=(const NStagesBench&) = delete;
    ~NStagesBench() { FreeFactorPairTable(pairs, static_cast<int32_t>(items.size())); }

    void sheet(int32_t w, int32_t h, int32_t blade, int32_t stages, int32_t direction)
    {
        opt.SetWidth(w);
        opt.SetHeight(h);
        opt.SetBladeWidth(blade);
        // The longest side plus one blade, e.g. 1000 x 600 with blade 4 gives 1004.
        opt.SetMaximalCutLength(std::max(w, h) + blade);
        opt.SetNumberOfStages(stages);
        opt.SetFirstDirection(direction);
    }

    void trims(int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        opt.SetTopTrim(top);
        opt.SetLeftTrim(left);
        opt.SetBottomTrim(bottom);
        opt.SetRightTrim(right);
    }

    // Items numbered in order, the individual in the identity order with no
    // turns, and the tables a run makes once.
    void offer(const std::vector<part2d>& offered)
    {
        // Freed before items is replaced, because the free call needs the count the table was
        // built with.
        FreeFactorPairTable(pairs, static_cast<int32_t>(items.size()));
        items = offered;
        // Renumbered so that each item's index equals its position, which order and placement rely
        // on.
        for (size_t i = 0; i < items.size(); ++i) items[i].index = static_cast<int32_t>(i);
        const int32_t n = static_cast<int32_t>(items.size());
        ind.Free();
        ind.itemCount = n;
        ind.capacity = n;
        // Copied from the optimiser, so sheet must have been called before offer.
        ind.width = opt.sheetWidth;
        ind.height = opt.sheetHeight;
        ind.firstDirection = static_cast<uint8_t>(opt.firstDirection);
        ind.Allocate();
        for (int32_t i = 0; i < n; ++i) {
            ind.order[i] = i;
            ind.rotationGenes[i] = 0;
        }
        opt.GroupPieces(items.data(), n);
        // Read only after GroupPieces has filled the optimiser's groups.
        ind.groupCount = opt.groupCount;
        ind.ComputeRuns(items.data());
        pairs = BuildFactorPairTable(n);
        opt.HoleCoordinates(opt.holes, opt.holeCount, holeXs, holeYs);
    }

    void decode(bool blocks)
    {
        // Recomputed on every decode because order or rotationGenes may have changed since offer.
        ind.ComputeRuns(items.data());
        const int32_t n = static_cast<int32_t>(items.size());
        // The region is the whole sheet from 0,0, whatever trims were set.
        const sheet_region sheet = makeRegion(0, 0, opt.sheetWidth, opt.sheetHeight);
        // The block decoder also takes the factor pair table; the plain decoder does not.
        if (blocks)
            DecodeNStagesBlocks(opt, ind, items.data(), n, sheet, opt.holes, opt.holeCount, holeXs.values,
                                holeXs.count, holeYs.values, holeYs.count, pairs);
        else
            DecodeNStages(opt, ind, items.data(), n, sheet, opt.holes, opt.holeCount, holeXs.values, holeXs.count,
                          holeYs.values, holeYs.count);
    }

    SheetRules rules() const { return rulesOf(opt); }

    int32_t placedCount() const
    {
        int32_t c = 0;
        // A placement of 0 marks a placed item; checkPlacements treats -1 as not placed.
        for (int32_t i = 0; i < ind.itemCount; ++i) c += ind.placement[i] == 0 ? 1 : 0;
        return c;
    }
};

// Whether the cuts divide the sheet stage by stage: at level l the cuts of
// that level in a region all run in the stage's direction (horizontal when
// l + D is even) right across it, and cut it into the regions of level l + 1.
// Every cut is used exactly once and no final region holds two pieces.
class StagedTreeCheck {
public:
    StagedTreeCheck(const TSheet& layout, int32_t direction) : m_layout(layout), m_D(direction)
    {
        m_used.assign(static_cast<size_t>(layout.cutCount), false);
        // The highest cut level bounds the recursion, and regions below it are treated as final.
        for (int32_t i = 0; i < layout.cutCount; ++i) m_maxLevel = std::max(m_maxLevel, layout.cuts[i].level);
    }

    std::string run()
    {
        // The walk starts with the whole layout at level 0, and each region marks the cuts it
        // accepts as used.
        region(0, 0, m_layout.width, m_layout.height, 0);
        for (int32_t i = 0; i < m_layout.cutCount; ++i)
            if (!m_used[static_cast<size_t>(i)]) m_out << "cut " << i << " belongs to no stage; ";
        return m_out.str();
    }

private:
    const TSheet& m_layout;
    int32_t m_D;
    int32_t m_maxLevel = 0;
    std::vector<bool> m_used;
    std::ostringstream m_out;

    bool inside(const sheet_cut& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
    {
        // The cut must lie wholly within the bounds and must not run backwards.
        return c.x1 >= x1 && c.x2 <= x2 && c.y1 >= y1 && c.y2 <= y2 && c.x1 <= c.x2 && c.y1 <= c.y2;
    }

    int32_t piecesIn(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
    {
        int32_t count = 0;
        for (int32_t i = 0; i < m_layout.pieceCount; ++i) {
            const sheet_piece& p = m_layout.pieces[i];
            // Only pieces wholly inside count, so a piece that straddles a region boundary is
            // counted by neither side.
            if (p.x1 >= x1 && p.x2 <= x2 && p.y1 >= y1 && p.y2 <= y2) ++count;
        }
        return count;
    }

    void region(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t level)
    {
        // Empty strips are skipped, e.g. when two cuts touch or a cut lies on the region's edge.
        if (x2 <= x1 || y2 <= y1) return;
        bool anyInside = false;
        for (int32_t i = 0; i < m_layout.cutCount; ++i)
            if (!m_used[static_cast<size_t>(i)] && inside(m_layout.cuts[i], x1, y1, x2, y2)) anyInside = true;
        // A region is final once no unused cut lies inside it or its level is past the deepest cut
        // level.
        if (!anyInside || level > m_maxLevel) {
            if (piecesIn(x1, y1, x2, y2) > 1)
                m_out << "region " << x1 << "," << y1 << "-" << x2 << "," << y2 << " keeps several pieces; ";
            return;
        }
        // For example, with D = 1, level 0 is vertical (1 is odd) and level 1 is horizontal.
        const bool horizontal = (level + m_D) % 2 == 0;
        std::vector<int32_t> mine;
        for (int32_t i = 0; i < m_layout.cutCount; ++i) {
            const sheet_cut& c = m_layout.cuts[i];
            // Cuts of other levels are left for the deeper regions, which test them at their own
            // level.
            if (m_used[static_cast<size_t>(i)] || c.level != level || !inside(c, x1, y1, x2, y2)) continue;
            const bool isHorizontal = c.y1 == c.y2;
            // A horizontal cut must span exactly x1 to x2, and a vertical cut must span y1 to y2.
            const bool across = isHorizontal ? (c.x1 == x1 && c.x2 == x2) : (c.y1 == y1 && c.y2 == y2);
            // A cut of the wrong direction or span is reported and left unused, so deeper regions
            // may still test it.
            if (isHorizontal != horizontal || !across) {
                m_out << "cut " << i << " (level " << level << ") does not run across its stage's region "
                      << x1 << "," << y1 << "-" << x2 << "," << y2 << "; ";
                continue;
            }
            m_used[static_cast<size_t>(i)] = true;
            mine.push_back(i);
        }
        // Cuts are sorted by position so that the strips are cut off in order; the stable sort
        // keeps index order when positions tie.
        std::stable_sort(mine.begin(), mine.end(), [this, horizontal](int32_t a, int32_t b) {
            return horizontal ? m_layout.cuts[a].y1 < m_layout.cuts[b].y1 : m_layout.cuts[a].x1 < m_layout.cuts[b].x1;
        });
        int32_t from = horizontal ? y1 : x1;
        for (int32_t i : mine) {
            const sheet_cut& c = m_layout.cuts[i];
            const int32_t at = horizontal ? c.y1 : c.x1;
            if (horizontal)
                region(x1, from, x2, at, level + 1);
            else
                region(from, y1, at, y2, level + 1);
            // The next strip starts past the cut's thickness. For example, with from = 0 and a cut
            // at 200 of thickness 4, the strip is 0..200 and from becomes 204; max stops from
            // moving back when cuts overlap.
            from = std::max(from, at + c.thickness);
        }
        // This covers the last strip after the final cut; if no cut was accepted, the whole region
        // goes down a level unchanged.
        if (horizontal)
            region(x1, from, x2, y2, level + 1);
        else
            region(from, y1, x2, y2, level + 1);
    }
};

// Same counts and, entry by entry, the same piece, cut and waste geometry.
inline bool sameLayout(const TSheet& a, const TSheet& b)
{
    // Entries are compared by position, so the same geometry listed in a different order counts as
    // different.
    if (a.width != b.width || a.height != b.height || a.pieceCount != b.pieceCount || a.cutCount != b.cutCount ||
        a.wasteCount != b.wasteCount)
        return false;
    for (int32_t i = 0; i < a.pieceCount; ++i) {
        const sheet_piece& p = a.pieces[i];
        const sheet_piece& q = b.pieces[i];
        if (p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2 || p.rotated != q.rotated ||
            p.partIndex != q.partIndex)
            return false;
    }
    for (int32_t i = 0; i < a.cutCount; ++i) {
        const sheet_cut& c = a.cuts[i];
        const sheet_cut& d = b.cuts[i];
        if (c.x1 != d.x1 || c.y1 != d.y1 || c.x2 != d.x2 || c.y2 != d.y2 || c.thickness != d.thickness ||
            c.level != d.level)
            return false;
    }
    for (int32_t i = 0; i < a.wasteCount; ++i) {
        const sheet_waste& v = a.wastes[i];
        const sheet_waste& w = b.wastes[i];
        if (v.x1 != w.x1 || v.y1 != w.y1 || v.x2 != w.x2 || v.y2 != w.y2) return false;
    }
    return true;
}

inline std::string checkStagedTree(const TSheet& layout, int32_t direction)
{
    return StagedTreeCheck(layout, direction).run();
}

// Pieces, flags and covered area tell the same story: every placed item
// appears once with its laid size, and the covered area is their sum.
inline std::string checkPlacements(const Cut2DXChromosomeNStages& ind, const std::vector<part2d>& items)
{
    std::ostringstream out;
    std::vector<int32_t> seen(items.size(), 0);
    double area = 0.0;
    for (int32_t i = 0; i < ind.pieceCount; ++i) {
        const sheet_piece& p = ind.pieces[i];
        // An index outside the items is reported and skipped, so it adds neither a count nor area.
        if (p.partIndex < 0 || p.partIndex >= static_cast<int32_t>(items.size())) {
            out << "piece " << i << " names no item; ";
            continue;
        }
        const int32_t j = p.partIndex;
        ++seen[static_cast<size_t>(j)];
        if (ind.placement[j] != 0) out << "item " << j << " is on the sheet but not marked placed; ";
        // The size is checked against what laidWidth and laidHeight give for the item at its
        // index.
        if (p.width != ind.laidWidth(items[static_cast<size_t>(j)], j) ||
            p.height != ind.laidHeight(items[static_cast<size_t>(j)], j))
            out << "piece " << i << " does not have its item's laid size; ";
        // An item whose rotation is 0 is flagged if its rotation gene is set.
        if (items[static_cast<size_t>(j)].rotation == 0 && ind.rotationGenes[j] != 0)
            out << "item " << j << " may not turn but was turned; ";
        area += static_cast<double>(p.width) * p.height;
    }
    for (size_t j = 0; j < items.size(); ++j) {
        if (seen[j] > 1) out << "item " << j << " is placed twice; ";
        // An item that appears in no piece must have placement -1.
        if (seen[j] == 0 && ind.placement[j] != -1) out << "item " << j << " is marked placed but not on the sheet; ";
    }
    // A tolerance of 0.01 absorbs the floating-point sum of the areas.
    if (std::abs(area - ind.covered_area_by_parts_full) > 0.01) out << "covered area differs from the pieces; ";
    return out.str();
}

} // namespace engine2d::test
