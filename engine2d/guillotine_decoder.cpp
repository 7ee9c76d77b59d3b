// The guillotine decoder: lays an individual's piece order out block by block
// into free rectangles, splits each rectangle with two guillotine cuts, keeps
// edge strips for trims and minimal breaks, and merges free rectangles whose
// separating cuts line up.

#include "engine2d/guillotine_decoder.h"

#include "engine2d/layout_decoder_base.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// Fewer sides below minimalUseful wins first; on a tie, the shorter first side, then the longer
// second side. With minimalUseful 50, leftovers 10 and 200 lose to 60 and 100, since 1 side is too
// small against 0.
bool LeftoverIsBetter(int32_t a, int32_t b, int32_t currentA, int32_t currentB, int32_t minimalUseful)
{
    const int tooSmall = (a < minimalUseful ? 1 : 0) + (b < minimalUseful ? 1 : 0);
    const int currentTooSmall = (currentA < minimalUseful ? 1 : 0) + (currentB < minimalUseful ? 1 : 0);
    if (tooSmall != currentTooSmall) return tooSmall < currentTooSmall;
    return a < currentA || (a == currentA && b > currentB);
}

namespace {
// Takes the try over when its free rectangle is smaller (beyond 0.01), or as
// large with better leftovers.
bool acceptTry(const sheet_waste& w, int32_t bw, int32_t bh, int32_t direction, int32_t minimalUseful,
               const GuillotinePlacement& attempt, GuillotinePlacement& current)
{
    // a and b are the room left across and down. They are swapped so that a is the shorter, as
    // LeftoverIsBetter expects.
    int32_t a = w.width - bw;
    int32_t b = w.height - bh;
    if (a > b) std::swap(a, b);
    // The measure is the free rectangle's own area, so the smallest rectangle that takes the block
    // wins (best fit).
    const double area = static_cast<double>(w.width) * w.height;
    // The first try is always taken. Areas within 0.01 count as equal: 10000 against 9999.995 is a
    // tie, and the leftovers decide.
    const bool accepted = !current.made || current.wasteArea - area > 0.01 ||
                          (std::fabs(current.wasteArea - area) <= 0.01 &&
                           LeftoverIsBetter(a, b, current.leftoverSmall, current.leftoverLarge, minimalUseful));
    if (!accepted) return false;
    // The attempt is copied whole, then the fields this comparison produced are written over it.
    current = attempt;
    current.made = true;
    current.direction = direction;
    current.leftoverSmall = a;
    current.leftoverLarge = b;
    current.wasteArea = area;
    return true;
}
} // namespace

bool ChooseSplitByGene(const sheet_waste& w, int32_t bw, int32_t bh, int32_t gene, int32_t maximalCutLength,
                       int32_t minimalUseful, const GuillotinePlacement& attempt, GuillotinePlacement& current)
{
    // The cut length limit comes first. A full-height vertical cut (direction 1) is impossible
    // when the limit is below the height, so direction 0 is forced, and the reverse holds for the
    // width. A block that spans the width or height exactly takes the split that needs no second
    // long cut. The gene decides only when none of these holds.
    int32_t direction = gene;
    if (maximalCutLength < w.height)
        direction = 0;
    else if (maximalCutLength < w.width)
        direction = 1;
    else if (w.width == bw)
        direction = 1;
    else if (w.height == bh)
        direction = 0;
    return acceptTry(w, bw, bh, direction, minimalUseful, attempt, current);
}

bool ChooseSplitByLeftover(const sheet_waste& w, int32_t bw, int32_t bh, int32_t maximalCutLength,
                           int32_t minimalUseful, const GuillotinePlacement& attempt, GuillotinePlacement& current)
{
    int32_t direction = 0;
    // Same forced cases as ChooseSplitByGene, then the areas of the two pieces each split leaves
    // are compared, ignoring the blade. For a 1000 x 500 rectangle and a 400 x 300 block,
    // direction 1 leaves 80000 and 300000 and direction 0 leaves 200000 and 180000. The larger
    // biggest piece wins, so direction 1 is chosen. On a tie, the split whose smaller piece is
    // smaller wins.
    if (maximalCutLength < w.height) {
        direction = 0;
    } else if (maximalCutLength < w.width) {
        direction = 1;
    } else if (w.width == bw) {
        direction = 1;
    } else if (w.height == bh) {
        direction = 0;
    } else {
        // The largest rectangle each split leaves over: the one to keep big.
        const double ww = w.width;
        const double hw = w.height;
        const double below = static_cast<double>(bw) * (hw - bh);
        const double beside = hw * (ww - bw);
        const double under = ww * (hw - bh);
        const double besideBlock = static_cast<double>(bh) * (ww - bw);
        const double vertical = std::max(below, beside);
        const double horizontal = std::max(under, besideBlock);
        if (vertical - horizontal > 0.01)
            direction = 1;
        else if (horizontal - vertical > 0.01)
            direction = 0;
        else
            direction = std::min(below, beside) < std::min(under, besideBlock) - 0.01 ? 1 : 0;
    }
    return acceptTry(w, bw, bh, direction, minimalUseful, attempt, current);
}

int32_t EffectiveCutLength(const TCutSingleSheet2D& optimiser, int32_t sheetWidth, int32_t sheetHeight)
{
    // A positive limit is used as given. Otherwise the longest sheet side plus the blade, clamped
    // to INT32_MAX, so that no cut on this sheet is ever too long. For 2800 x 2070 with blade 4
    // this gives 2804.
    if (optimiser.maximalCutLength >= 1) return optimiser.maximalCutLength;
    const int64_t longest = int64_t(std::max(sheetWidth, sheetHeight)) + optimiser.bladeWidth;
    return static_cast<int32_t>(std::min<int64_t>(longest, INT32_MAX));
}

namespace {
// Where a block goes inside a free rectangle: E and F from the candidate
// position, G and Hs from the trims of the rectangle's near edges; the block
// sits I down and J across.
struct BlockOffsets {
    int32_t E = 0;
    int32_t F = 0;
    int32_t G = 0;
    int32_t Hs = 0;
    int32_t I = 0;
    int32_t J = 0;
};

class Decoder : public engine2d::LayoutDecoderBase<Decoder, Cut2DXChromosomeGuillotine, GuillotinePlacement> {
public:
    Decoder(const TCutSingleSheet2D& opt, Cut2DXChromosomeGuillotine& ind, const part2d* items, int32_t n,
            const sheet_region& sheet, const stock_hole* holes, int32_t holeCount, const int32_t* holeXs,
            int32_t holeXCount, const int32_t* holeYs, int32_t holeYCount, const FactorPairs* pairs)
        : LayoutDecoderBase(opt, ind, items, n, sheet, holes, holeCount, holeXs, holeXCount, holeYs, holeYCount,
                            pairs),
          m_U(opt.minimalUsefulSize)
    {
    }

private:
    // The friend declaration lets the base class template reach the private members below.
    friend LayoutDecoderBase;

    // The minimal useful size, read once per decode, for the leftover tie-break in acceptTry.
    int32_t m_U = 0;

    bool tryWaste(int32_t g, int32_t item, int32_t wi, GuillotinePlacement& choice);
    bool tryBlock(int32_t item, int32_t wi, int32_t x, int32_t y, const BlockOffsets& off, int32_t columns,
                  int32_t rows, int32_t bw, int32_t bh, bool turned, GuillotinePlacement& choice) const;
    void place(int32_t g, int32_t item, const GuillotinePlacement& choice);
    void merge(int32_t wi, sheet_waste& r, int32_t direction);

    BlockOffsets offsets(const sheet_waste& w, int32_t x, int32_t y) const;
    sheet_cut* cutAt(int32_t link) const;
    bool sameYRange(int32_t a, int32_t b) const;
    bool sameXRange(int32_t a, int32_t b) const;
    bool canMergeBeside(const sheet_waste& q, const sheet_waste& o) const;
    bool canMergeStacked(const sheet_waste& q, const sheet_waste& o, int32_t direction) const;
    void mergeBeside(sheet_waste& q, int32_t qi, sheet_waste& o, sheet_waste& r);
    void mergeStacked(sheet_waste& q, int32_t qi, sheet_waste& o, sheet_waste& r);
    void relink(int32_t from, int32_t to, sheet_waste& r);
    void moveLastCutInto(int32_t slot, int32_t absorbedBy, sheet_waste& r);
};

using engine2d::clearLinks;
using engine2d::withCorners;

// A count of columns or rows that cannot be negative: a negative quotient
// means that not even one fits.
int64_t atLeastZero(int64_t v)
{
    return v < 0 ? 0 : v;
}

BlockOffsets Decoder::offsets(const sheet_waste& w, int32_t x, int32_t y) const
{
    // Trims apply only to rectangles on the sheet's top or left edge (coordinate 0).
    const int32_t tT = w.y1 == 0 ? m_tT : 0;
    const int32_t tL = w.x1 == 0 ? m_tL : 0;
    BlockOffsets o;
    // An offset from the rectangle's edge is at least a minimal break plus a blade, so the strip
    // it leaves can be cut off. With y - w.y1 = 3, m_my = 10 and m_k = 4, E is 14.
    o.E = y == w.y1 ? 0 : std::max(m_my + m_k, y - w.y1);
    o.F = x == w.x1 ? 0 : std::max(m_mx + m_k, x - w.x1);
    o.G = tT ? std::max(m_my + m_k, tT) : 0;
    o.Hs = tL ? std::max(m_mx + m_k, tL) : 0;
    // The block stands at the larger of the candidate offset and the trim offset on each axis.
    o.I = std::max(o.E, o.G);
    o.J = std::max(o.F, o.Hs);
    return o;
}

bool Decoder::tryWaste(int32_t g, int32_t item, int32_t wi, GuillotinePlacement& choice)
{
    const sheet_waste w = m_ind.wastes[wi];
    const part2d& p = m_items[item];
    const int32_t pw = m_ind.laidWidth(p, item);
    const int32_t ph = m_ind.laidHeight(p, item);
    const bool turnable = p.rotation != 0;
    // A quick rejection: the single piece fits the whole rectangle in neither orientation.
    if (!(pw <= w.width && ph <= w.height) && !(turnable && ph <= w.width && pw <= w.height)) return false;

    candidates(m_xs, w.x1, w.x2, m_tL, m_mx, m_holeXs, m_holeXCount);
    candidates(m_ys, w.y1, w.y2, m_tT, m_my, m_holeYs, m_holeYCount);
    const int32_t sameRun = m_ind.sameSizeRuns[g];
    // A turned block is allowed only for a turnable, non-square piece whose turnable run covers
    // the whole same-size run, since the block takes that many pieces from g on.
    const bool turnedAllowed = turnable && m_ind.turnableRuns[g] >= sameRun && p.width != p.height;

    bool accepted = false;
    // The scan stops at the first position that yields an accepted block. x is the outer loop and
    // y the inner.
    for (size_t xi = 0; xi < m_xs.size() && !accepted; ++xi) {
        for (size_t yi = 0; yi < m_ys.size() && !accepted; ++yi) {
            const int32_t x = m_xs[xi];
            const int32_t y = m_ys[yi];
            const BlockOffsets off = offsets(w, x, y);
            // rw and rh are the room left after the offsets. They are 64-bit and may be negative
            // when the offsets exceed the rectangle.
            const int64_t rw = int64_t(w.width) - off.J;
            const int64_t rh = int64_t(w.height) - off.I;
            const bool fitsLaid = pw <= rw && ph <= rh;
            const bool fitsTurned = turnable && ph <= rw && pw <= rh;
            if (!fitsLaid && !fitsTurned) continue;

            // Right and bottom trims apply only where the rectangle reaches the sheet's far edge.
            const int32_t eR = w.x2 == m_W ? m_tR : 0;
            const int32_t eB = w.y2 == m_H ? m_tB : 0;
            // The usable length is capped by the cut limit. Adding one blade before dividing by
            // piece plus blade counts n pieces with n - 1 blades. With rw = 1000, k = 4 and pw =
            // 246, uw is 1004 and cx is 4, filling 996.
            const int64_t uw = std::min<int64_t>(rw + m_k - eR, m_M);
            const int64_t uh = std::min<int64_t>(rh + m_k - eB, m_M);
            int64_t cx = atLeastZero(uw / (int64_t(pw) + m_k));
            int64_t cy = atLeastZero(uh / (int64_t(ph) + m_k));
            int64_t tx = atLeastZero(uw / (int64_t(ph) + m_k));
            int64_t ty = atLeastZero(uh / (int64_t(pw) + m_k));
            // A piece that spans the other side exactly needs no cut across
            // the limited direction.
            if (cx == 0 && eR == 0 && ph == rh) cx = 1;
            if (cy == 0 && eB == 0 && pw == rw) cy = 1;
            if (tx == 0 && eR == 0 && pw == rh) tx = 1;
            if (ty == 0 && eB == 0 && ph == rw) ty = 1;

            // m, the largest block tried, is the most pieces either orientation holds, capped by
            // the same-size run.
            const int64_t m = std::min<int64_t>(sameRun, std::max(cx * cy, tx * ty));
            // At least one side must be within the cut limit, or no block is tried here.
            const bool cutFits = m_M >= w.height || m_M >= w.width;
            // Counts are tried from m down. Within a count, every pair is tried without breaking,
            // so acceptTry keeps the best shape of the largest count that fits anywhere.
            for (int64_t i = m; i >= 1 && !accepted; --i) {
                const FactorPairs& entry = m_pairs[i];
                for (int32_t f = 0; f < entry.count; ++f) {
                    const int32_t columns = entry.pairs[f].a;
                    const int32_t rows = entry.pairs[f].b;
                    if (columns <= cx && rows <= cy && cutFits) {
                        // A block is columns pieces wide with a blade between each neighbouring
                        // pair, and likewise in height.
                        const int32_t bw = columns * pw + (columns - 1) * m_k;
                        const int32_t bh = rows * ph + (rows - 1) * m_k;
                        if (tryBlock(item, wi, x, y, off, columns, rows, bw, bh, false, choice)) accepted = true;
                    }
                    // A turned block is tried when the laid one failed, or always in variant 1.
                    if ((!accepted || m_ind.variant == 1) && turnedAllowed && columns <= tx && rows <= ty &&
                        cutFits) {
                        const int32_t bw = columns * ph + (columns - 1) * m_k;
                        const int32_t bh = rows * pw + (rows - 1) * m_k;
                        if (tryBlock(item, wi, x, y, off, columns, rows, bw, bh, true, choice)) accepted = true;
                    }
                }
            }
        }
    }
    return accepted;
}

bool Decoder::tryBlock(int32_t item, int32_t wi, int32_t x, int32_t y, const BlockOffsets& off, int32_t columns,
                       int32_t rows, int32_t bw, int32_t bh, bool turned, GuillotinePlacement& choice) const
{
    const sheet_waste& w = m_ind.wastes[wi];
    const sheet_region region = regionOf(w);
    // The first test uses the candidate position as given.
    if (!m_opt.FitsAt(bw, bh, region, false, x, y, true, m_holes, m_holeCount)) return false;
    // The fit test takes the candidate position as the offset; the block goes
    // at least a minimal break plus a blade width in from a rectangle's edge.
    // Where the two differ, the block must fit (and miss the holes) where it
    // will really stand.
    const int32_t fitOffsetX = std::max(off.Hs, x - w.x1);
    const int32_t fitOffsetY = std::max(off.G, y - w.y1);
    if ((off.J != fitOffsetX || off.I != fitOffsetY) &&
        !m_opt.FitsAt(bw, bh, region, false, w.x1 + off.J, w.y1 + off.I, true, m_holes, m_holeCount))
        return false;

    GuillotinePlacement attempt;
    attempt.waste = wi;
    attempt.columns = columns;
    attempt.rows = rows;
    attempt.turned = turned;
    attempt.x = x;
    attempt.y = y;
    // Variant 1 splits by leftover areas; other variants follow the item's direction gene.
    if (m_ind.variant == 1) return ChooseSplitByLeftover(w, bw, bh, m_M, m_U, attempt, choice);
    return ChooseSplitByGene(w, bw, bh, m_ind.directionGenes[item], m_M, m_U, attempt, choice);
}

void Decoder::place(int32_t g, int32_t item, const GuillotinePlacement& choice)
{
    const int32_t c = choice.columns;
    const int32_t r = choice.rows;
    const int32_t k = m_k;
    // The genes of the c x r pieces are turned before the laid sizes are read, so pw and ph below
    // are those of the turned pieces.
    if (choice.turned) turnRotationGenes(g, c * r);
    const part2d& p = m_items[item];
    const int32_t pw = m_ind.laidWidth(p, item);
    const int32_t ph = m_ind.laidHeight(p, item);
    const int32_t BW = c * pw + (c - 1) * k;
    const int32_t BH = r * ph + (r - 1) * k;

    int32_t direction = choice.direction;
    // The chosen direction is written to the gene before the trim override below, which is not
    // stored.
    m_ind.directionGenes[item] = direction;
    m_ind.covered_area_by_parts_full += static_cast<double>(pw) * ph * c * r;

    const int32_t wi = choice.waste;
    const sheet_waste w = m_ind.wastes[wi];
    const int32_t tT = w.y1 == 0 ? m_tT : 0;
    const int32_t tL = w.x1 == 0 ? m_tL : 0;
    const int32_t tB = w.y2 == m_H ? m_tB : 0;
    const int32_t tR = w.x2 == m_W ? m_tR : 0;
    // A block that fills the rectangle between its trims on one axis needs
    // only the cut along the other.
    if (w.height - tT - tB == BH)
        direction = 0;
    else if (w.width - tL - tR == BW)
        direction = 1;

    BlockOffsets off = offsets(w, choice.x, choice.y);
    const int32_t I = off.I;
    const int32_t J = off.J;
    // When E and G, or F and Hs, differ by at most a minimal break, the larger is taken, so one
    // strip covers both instead of two thin ones.
    if (std::abs(off.E - off.G) <= m_my) off.G = std::max(off.G, off.E);
    if (std::abs(off.F - off.Hs) <= m_mx) off.Hs = std::max(off.Hs, off.F);

    // Direction 1 uses the rectangle's full height beside the block, so last_y moves to w.y2.
    // Direction 0 uses its full width, so last_x moves to w.x2.
    if (direction == 1) {
        m_ind.last_x = std::max(m_ind.last_x, w.x1 + BW);
        m_ind.last_y = std::max(m_ind.last_y, w.y2);
    } else {
        m_ind.last_x = std::max(m_ind.last_x, w.x2);
        m_ind.last_y = std::max(m_ind.last_y, w.y1 + BH);
    }

    const int32_t bx = w.x1 + J;
    const int32_t by = w.y1 + I;
    // The vertical blade before column a starts at bx + a*pw + (a-1)*k. With pw = 100 and k = 4,
    // the blade before column 1 covers bx+100 .. bx+104, where that column starts.
    for (int32_t a = 0; a < c; ++a) {
        if (a > 0) addCut(bx + a * pw + (a - 1) * k, by, bx + a * pw + (a - 1) * k, by + BH, k, 0, 1);
        for (int32_t b = 0; b < r; ++b) {
            if (b > 0) {
                const int32_t yc = by + b * ph + (b - 1) * k;
                addCut(bx + a * (pw + k), yc, bx + (a + 1) * pw + a * k, yc, k, 0, 1);
            }
            // Pieces are numbered column by column: g + a*r + b.
            placeItem(g + a * r + b, bx + a * (pw + k), by + b * (ph + k), pw, ph);
        }
    }

    // Edge strips: what lies between the rectangle's near edges and the block.
    bool xStrip = false;
    int32_t stripX2 = 0;
    // The left strip ends one blade before the block, at whichever of the trim offset Hs or the
    // position offset F governs. It runs from the rectangle's top to the block's bottom.
    if (off.Hs > 0 && off.Hs >= off.F) {
        stripX2 = w.x1 + off.Hs - k;
        xStrip = true;
    } else if (off.Hs < off.F) {
        stripX2 = w.x1 + off.F - k;
        xStrip = true;
    }
    if (xStrip) {
        sheet_waste strip = withCorners(w, w.x1, w.y1, stripX2, by + BH);
        strip.parent = -1;
        m_ind.wastes[m_ind.wasteCount++] = strip;
        addCut(stripX2, w.y1, stripX2, by + BH, k, direction == 1 ? 2 : 0, 0);
    }
    bool yStrip = false;
    int32_t stripY2 = 0;
    if (off.G > 0 && off.G >= off.E) {
        stripY2 = w.y1 + off.G - k;
        yStrip = true;
    } else if (off.G < off.E) {
        stripY2 = w.y1 + off.E - k;
        yStrip = true;
    }
    if (yStrip) {
        sheet_waste strip = withCorners(w, bx, w.y1, bx + BW, stripY2);
        strip.parent = -1;
        m_ind.wastes[m_ind.wasteCount++] = strip;
        addCut(bx, stripY2, bx + BW, stripY2, k, direction == 1 ? 3 : 0, 0);
    }

    // The split: the rest beside the block (R) and the rest below or beside
    // it (w shrunk); a part at most a blade width wide gets a thinner cut or
    // none.
    sheet_waste& shrunk = m_ind.wastes[wi];
    sheet_waste rest;
    if (direction == 1) {
        rest = withCorners(w, bx + BW + k, w.y1, w.x2, w.y2);
        rest.parent = wi;
        shrunk = withCorners(w, w.x1, by + BH + k, bx + BW, w.y2);
        // A width in (-k, 0] means less than a blade is left beyond the block, so the cut is only
        // that thin. With k = 4 and width -1, the cut is 3 thick. Exactly -k means the block is
        // flush with the edge, and no cut is made.
        if (rest.width > -k) {
            const int32_t t = rest.width < 0 ? rest.width + k : k;
            const int32_t cut = addCut(bx + BW, w.y1, bx + BW, w.y2, t, 0, c);
            rest.cutX1 = cut;
            shrunk.cutX2 = cut;
        }
        if (shrunk.height > -k) {
            const int32_t t = shrunk.height < 0 ? shrunk.height + k : k;
            shrunk.cutY1 = addCut(shrunk.x1, by + BH, shrunk.x2, by + BH, t, 0, 1);
        }
    } else {
        rest = withCorners(w, w.x1, by + BH + k, w.x2, w.y2);
        rest.parent = wi;
        shrunk = withCorners(w, bx + BW + k, w.y1, w.x2, by + BH);
        if (rest.height > -k) {
            const int32_t t = rest.height < 0 ? rest.height + k : k;
            const int32_t cut = addCut(w.x1, by + BH, w.x2, by + BH, t, 0, r);
            rest.cutY1 = cut;
            shrunk.cutY2 = cut;
        }
        if (shrunk.width > -k) {
            const int32_t t = shrunk.width < 0 ? shrunk.width + k : k;
            shrunk.cutX1 = addCut(bx + BW, w.y1, bx + BW, by + BH, t, 0, 1);
        }
    }

    // The merge runs before rest is stored, so it may relink or collapse rest. A collapsed or
    // empty rest is then not stored.
    merge(wi, rest, direction);
    if (rest.width > 0 && rest.height > 0) m_ind.wastes[m_ind.wasteCount++] = rest;
}

sheet_cut* Decoder::cutAt(int32_t link) const
{
    // -1 and any stale index give null, so callers can test a link without a range check.
    return (link >= 0 && link < m_ind.cutCount) ? &m_ind.cuts[link] : nullptr;
}

bool Decoder::sameYRange(int32_t a, int32_t b) const
{
    const sheet_cut* ca = cutAt(a);
    const sheet_cut* cb = cutAt(b);
    return ca && cb && ca->y1 == cb->y1 && ca->y2 == cb->y2;
}

bool Decoder::sameXRange(int32_t a, int32_t b) const
{
    const sheet_cut* ca = cutAt(a);
    const sheet_cut* cb = cutAt(b);
    return ca && cb && ca->x1 == cb->x1 && ca->x2 == cb->x2;
}

bool positive(const sheet_waste& w)
{
    return w.width > 0 && w.height > 0;
}

// o lies at the x2 side of q.
bool Decoder::canMergeBeside(const sheet_waste& q, const sheet_waste& o) const
{
    // Two rectangles merge side by side only with equal heights and positive sizes, and only when
    // the combined width stays within the cut limit, so that one cut still spans it.
    if (q.height != o.height || !positive(q) || !positive(o)) return false;
    if (int64_t(q.width) + o.width > m_M) return false;
    // When either has a top cut, both top cuts must lie at the same y and meet within a blade. The
    // cut between the rectangles must be the one both name.
    if (q.cutY1 >= 0 || o.cutY1 >= 0) {
        const sheet_cut* qc = cutAt(q.cutY1);
        const sheet_cut* oc = cutAt(o.cutY1);
        if (!qc || !oc || qc->y1 != oc->y1) return false;
        if (std::abs(int64_t(qc->x2) - oc->x1) > m_k || std::abs(int64_t(q.x2) - o.x1) > m_k) return false;
        if (o.cutX1 != q.cutX2) return false;
    }
    // The right and left cuts must span the same y range as q's right cut.
    if (o.cutX2 >= 0 && !sameYRange(o.cutX2, q.cutX2)) return false;
    if (q.cutX1 >= 0 && !sameYRange(q.cutX1, q.cutX2)) return false;
    return true;
}

// o lies at the y2 side of q.
bool Decoder::canMergeStacked(const sheet_waste& q, const sheet_waste& o, int32_t direction) const
{
    if (q.width != o.width || !positive(q) || !positive(o)) return false;
    if (int64_t(q.height) + o.height > m_M) return false;
    if (q.cutX1 >= 0 || o.cutX1 >= 0) {
        const sheet_cut* qc = cutAt(q.cutX1);
        const sheet_cut* oc = cutAt(o.cutX1);
        if (!qc || !oc || qc->x1 != oc->x1) return false;
        if (std::abs(int64_t(qc->y2) - oc->y1) > m_k || std::abs(int64_t(q.y2) - o.y1) > m_k) return false;
        if (o.cutY1 != q.cutY2) return false;
    }
    if (o.cutY2 >= 0 && !sameXRange(o.cutY2, q.cutY2)) return false;
    if (q.cutX1 < 0) return true;
    if (direction == 1 && q.cutY1 < 0) return true;
    return sameXRange(q.cutX1, q.cutY2);
}

void Decoder::mergeBeside(sheet_waste& q, int32_t qi, sheet_waste& o, sheet_waste& r)
{
    // q grows to o's far edge and takes over o's right link. o shrinks to zero size with cleared
    // links, so positive() keeps it out of later merges.
    sheet_cut* qx2 = cutAt(q.cutX2);
    sheet_cut* qy1 = cutAt(q.cutY1);
    sheet_cut* oy1 = cutAt(o.cutY1);
    if (qx2 && qy1) qx2->y2 = qy1->y2;
    if (qy1 && oy1) {
        qy1->x2 = oy1->x2;
        // The joined cut keeps the larger count of the two it replaces.
        qy1->count = std::max(qy1->count, oy1->count);
    }
    q.cutX2 = o.cutX2;
    q.x2 = o.x2;
    q.width = q.x2 - q.x1;
    // The pending rest now descends from the grown rectangle.
    r.parent = qi;
    clearLinks(o);
    o.x2 = o.x1;
    o.y2 = o.y1;
    o.width = o.height = 0;
}

void Decoder::mergeStacked(sheet_waste& q, int32_t qi, sheet_waste& o, sheet_waste& r)
{
    sheet_cut* qy2 = cutAt(q.cutY2);
    sheet_cut* qx1 = cutAt(q.cutX1);
    sheet_cut* ox1 = cutAt(o.cutX1);
    if (qy2 && qx1) qy2->x2 = qx1->x2;
    if (qx1 && ox1) {
        qx1->y2 = ox1->y2;
        qx1->count = std::max(qx1->count, ox1->count);
    }
    q.cutY2 = o.cutY2;
    q.y2 = o.y2;
    q.height = q.y2 - q.y1;
    r.parent = qi;
    clearLinks(o);
    o.x2 = o.x1;
    o.y2 = o.y1;
    o.width = o.height = 0;
}

void Decoder::relink(int32_t from, int32_t to, sheet_waste& r)
{
    auto fix = [from, to](sheet_waste& w) {
        if (w.cutY1 == from) w.cutY1 = to;
        if (w.cutX1 == from) w.cutX1 = to;
        if (w.cutY2 == from) w.cutY2 = to;
        if (w.cutX2 == from) w.cutX2 = to;
    };
    // The pending rest is fixed too, as it is not yet in the array.
    for (int32_t i = 0; i < m_ind.wasteCount; ++i) fix(m_ind.wastes[i]);
    fix(r);
}

// The cut in slot was taken into absorbedBy by a merge; the last cut made
// fills its slot. Links follow both moves, so that no free rectangle keeps
// naming a cut that is gone or a slot that now holds another cut.
void Decoder::moveLastCutInto(int32_t slot, int32_t absorbedBy, sheet_waste& r)
{
    // With 10 cuts and slot 4, links to 4 move to absorbedBy, cut 9 is copied into 4, links to 9
    // move to 4, and 9 cuts remain. Links to the slot are moved before it is reused; in the other
    // order, links to the moved cut would be sent to absorbedBy.
    const int32_t last = m_ind.cutCount - 1;
    if (slot < 0 || slot > last) return;
    relink(slot, absorbedBy, r);
    if (slot != last) {
        m_ind.cuts[slot] = m_ind.cuts[last];
        relink(last, slot, r);
    }
    --m_ind.cutCount;
}

void Decoder::merge(int32_t wi, sheet_waste& r, int32_t direction)
{
    sheet_waste& w = m_ind.wastes[wi];
    const int32_t qi = w.parent;
    // A merge is tried only for a positive rectangle with a valid parent other than itself.
    if (!positive(w) || qi < 0 || qi >= m_ind.wasteCount || qi == wi) return;
    sheet_waste& q = m_ind.wastes[qi];
    if (direction == 1) {
        if (canMergeBeside(q, w)) {
            mergeBeside(q, qi, w, r);
            --m_ind.cutCount; // w's y1 cut, the last made
        } else if (canMergeStacked(q, r, direction)) {
            // The slot and the absorbing cut are read first, because the merge clears r's links.
            // The collapsed r is then not stored by place.
            const int32_t slot = r.cutX1;
            const int32_t absorbedBy = q.cutX1;
            mergeStacked(q, qi, r, r);
            moveLastCutInto(slot, absorbedBy, r);
        }
    } else {
        if (canMergeStacked(q, w, direction)) {
            mergeStacked(q, qi, w, r);
            --m_ind.cutCount; // w's x1 cut, the last made
        } else if (canMergeBeside(q, r)) {
            const int32_t slot = r.cutY1;
            const int32_t absorbedBy = q.cutY1;
            mergeBeside(q, qi, r, r);
            moveLastCutInto(slot, absorbedBy, r);
        }
    }
}
} // namespace

void DecodeGuillotine(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeGuillotine& individual,
                      const part2d* items, int32_t n, const sheet_region& sheet, const stock_hole* holes,
                      int32_t holeCount, const int32_t* holeXs, int32_t holeXCount, const int32_t* holeYs,
                      int32_t holeYCount, const FactorPairs* factorPairs)
{
    // Without an order, wastes, or items for n > 0, the individual is left as it is.
    if (!individual.order || !individual.wastes || (n > 0 && !items)) return;
    FactorPairs* own = nullptr;
    // Without a given table, one is built for the individual's item count and freed after the run.
    if (!factorPairs) {
        own = BuildFactorPairTable(individual.itemCount);
        factorPairs = own;
    }
    // The decoder lives only for this statement; run works on the individual through the
    // reference.
    Decoder(optimiser, individual, items, n, sheet, holes, holeCount, holeXs, holeXCount, holeYs, holeYCount,
            factorPairs)
        .run();
    FreeFactorPairTable(own, individual.itemCount);
}
