#pragma once
// What the guillotine and the N-stage decoders share: the inputs of one
// decode and the sheet's rules as they read them, the loop that lays the
// piece order out block by block into the best free rectangle, the start
// from one free rectangle over the whole sheet, the candidate positions of a
// block, the room check, and the writing of cuts and pieces. Each decoder
// derives from it and brings its own tryWaste (judging one free rectangle for
// the block at a position) and place (laying the chosen block and cutting up
// its rectangle).

#include "engine2d/factor_pairs.h"
#include "engine2d/guillotine_decoder.h"
#include "engine2d/sheet_records.h"
#include "engine2d/single_sheet.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine2d {

// A copy of base with other corners and the sizes that go with them.
inline sheet_waste withCorners(const sheet_waste& base, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    sheet_waste w = base;
    w.x1 = x1;
    w.y1 = y1;
    w.x2 = x2;
    w.y2 = y2;
    w.width = x2 - x1;
    w.height = y2 - y1;
    return w;
}

inline void clearLinks(sheet_waste& w)
{
    w.cutY1 = w.cutX1 = w.cutY2 = w.cutX2 = -1;
}

// Derived is the decoder, Individual what it decodes into and Choice its
// record of the best try (with made, columns and rows).
template <class Derived, class Individual, class Choice>
class LayoutDecoderBase {
public:
    LayoutDecoderBase(const TCutSingleSheet2D& opt, Individual& ind, const part2d* items, int32_t n,
                      const sheet_region& sheet, const stock_hole* holes, int32_t holeCount, const int32_t* holeXs,
                      int32_t holeXCount, const int32_t* holeYs, int32_t holeYCount, const FactorPairs* pairs)
        : m_opt(opt), m_ind(ind), m_items(items), m_n(n), m_holes(holes), m_holeCount(holeCount),
          m_holeXs(holeXs), m_holeXCount(holeXCount), m_holeYs(holeYs), m_holeYCount(holeYCount), m_pairs(pairs)
    {
        m_W = sheet.width;
        m_H = sheet.height;
        m_k = opt.bladeWidth;
        m_M = EffectiveCutLength(opt, m_W, m_H);
        m_mx = opt.breakageX;
        m_my = opt.breakageY;
        m_tL = opt.leftTrim;
        m_tT = opt.topTrim;
        m_tB = opt.bottomTrim;
        m_tR = opt.rightTrim;
    }

    void run()
    {
        reset();
        const int32_t n = std::min(m_n, m_ind.itemCount);
        int32_t g = 0;
        while (g < n) {
            const int32_t item = m_ind.order[g];
            const part2d& p = m_items[item];
            // A piece without extent can be neither laid nor counted in
            // blocks or rows.
            if (p.width < 1 || p.height < 1) {
                ++g;
                continue;
            }
            Choice choice;
            // The table does not change while one block is looked for.
            const int32_t count = m_ind.wasteCount;
            for (int32_t wi = 0; wi < count; ++wi) self().tryWaste(g, item, wi, choice);
            if (!choice.made || !hasRoom(int64_t(choice.columns) * choice.rows)) {
                ++g;
                continue;
            }
            self().place(g, item, choice);
            g += choice.columns * choice.rows;
        }
        m_ind.ComputeWasteStatistics();
    }

protected:
    const TCutSingleSheet2D& m_opt;
    Individual& m_ind;
    const part2d* m_items;
    int32_t m_n;
    const stock_hole* m_holes;
    int32_t m_holeCount;
    const int32_t* m_holeXs;
    int32_t m_holeXCount;
    const int32_t* m_holeYs;
    int32_t m_holeYCount;
    const FactorPairs* m_pairs;
    int32_t m_W = 0, m_H = 0, m_k = 0, m_M = 0, m_mx = 0, m_my = 0;
    int32_t m_tL = 0, m_tT = 0, m_tB = 0, m_tR = 0;
    // Scratch of the candidate positions along x and y.
    std::vector<int32_t> m_xs;
    std::vector<int32_t> m_ys;

    // An empty layout: one free rectangle, the whole sheet at stage 0 with no
    // bounding cuts, nothing placed, nothing covered.
    void reset()
    {
        TSheet& s = m_ind;
        s.width = m_W;
        s.height = m_H;
        s.pieceCount = 0;
        s.cutCount = 0;
        s.wasteCount = 0;
        if (s.wastes && s.wasteCapacity > 0) {
            sheet_waste whole = withCorners(sheet_waste(), 0, 0, m_W, m_H);
            whole.level = 0;
            whole.closed = 0;
            clearLinks(whole);
            whole.parent = -1;
            s.wastes[0] = whole;
            s.wasteCount = 1;
        }
        m_ind.covered_area_by_parts_full = 0.0;
        m_ind.waste_surface = 0.0;
        // A decoder that reports no reach resets it all the same, so that a
        // layout never shows the reach of an earlier one.
        m_ind.last_x = 0;
        m_ind.last_y = 0;
        for (int32_t i = 0; i < m_ind.itemCount; ++i) m_ind.placement[i] = -1;
    }

    // The positions along one axis of a free rectangle from lo to hi where a
    // block may start: the rectangle's own edge (moved past the trim at the
    // sheet's edge) and the hole edges inside it.
    void candidates(std::vector<int32_t>& out, int32_t lo, int32_t hi, int32_t nearTrim, int32_t breakage,
                    const int32_t* holeEdges, int32_t holeEdgeCount) const
    {
        out.clear();
        const int64_t first =
            (lo == 0 && nearTrim > 0) ? int64_t(lo) + std::max<int64_t>(int64_t(breakage) + m_k, nearTrim) : lo;
        if (first >= lo && first <= hi) out.push_back(static_cast<int32_t>(first));
        for (int32_t i = 0; holeEdges && i < holeEdgeCount; ++i) {
            if (i == 0 && holeEdges[0] == lo) continue;
            if (holeEdges[i] >= lo && holeEdges[i] <= hi) out.push_back(holeEdges[i]);
        }
    }

    bool hasRoom(int64_t blockPieces) const
    {
        // The tables are sized so that this always holds; it guards against
        // a capacity that understates what the sheet takes.
        return m_ind.pieceCount + blockPieces <= m_ind.pieceCapacity &&
               m_ind.cutCount + blockPieces + 3 <= m_ind.cutCapacity &&
               m_ind.wasteCount + 3 <= m_ind.wasteCapacity;
    }

    int32_t addCut(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness, int32_t level,
                   int32_t count = 0)
    {
        sheet_cut c;
        c.x1 = x1;
        c.y1 = y1;
        c.x2 = x2;
        c.y2 = y2;
        c.thickness = thickness;
        c.level = level;
        c.count = count;
        m_ind.cuts[m_ind.cutCount] = c;
        return m_ind.cutCount++;
    }

    // A block laid turned turns the rotation genes of its count items from
    // position g on, and they stay so.
    void turnRotationGenes(int32_t g, int32_t count)
    {
        for (int32_t j = g; j < g + count; ++j) {
            uint8_t& gene = m_ind.rotationGenes[m_ind.order[j]];
            gene = gene ? 0 : 1;
        }
    }

    // The item at position of the order, laid pw x ph at (px, py).
    void placeItem(int32_t position, int32_t px, int32_t py, int32_t pw, int32_t ph)
    {
        const int32_t number = m_ind.order[position];
        const part2d& q = m_items[number];
        sheet_piece sp;
        sp.x1 = px;
        sp.y1 = py;
        sp.x2 = px + pw;
        sp.y2 = py + ph;
        sp.width = pw;
        sp.height = ph;
        sp.rotated = static_cast<uint8_t>((m_ind.rotationGenes[number] + q.turned) % 2);
        sp.partIndex = q.index;
        sp.userData = q.userData;
        m_ind.pieces[m_ind.pieceCount++] = sp;
        m_ind.placement[number] = 0;
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
};

} // namespace engine2d
