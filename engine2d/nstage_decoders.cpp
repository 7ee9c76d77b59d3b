// The N-stage decoders: lay an individual's piece order out into a staged
// guillotine layout. Every free rectangle knows the stage of the next cut
// that divides it; a placement writes the pieces, the separating and closing
// cuts of that stage and the next ones, edge strips for trims, minimal breaks
// and hole edges, and the free rectangles that are left.

#include "engine2d/nstage_decoders.h"

#include "engine2d/free_rectangle.h"
#include "engine2d/guillotine_decoder.h"
#include "engine2d/layout_decoder_base.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

bool AcceptNStagesPlacement(const TCutSingleSheet2D& optimiser, const sheet_waste& waste, int32_t blockWidth,
                            int32_t blockHeight, int32_t wasteIndex, int32_t rows, int32_t columns,
                            NStagesChoice& current)
{
    // The leftovers are the rectangle's spare width and height, smaller first, as LeftoverIsBetter
    // takes them: a 100 x 50 rectangle holding an 80 x 45 block gives 20 and 5, which are swapped
    // to 5 and 20.
    int32_t a = waste.width - blockWidth;
    int32_t b = waste.height - blockHeight;
    if (a > b) std::swap(a, b);
    // The area judged is the free rectangle's, not the block's, so the smallest rectangle that
    // takes the block wins; the product is taken in double so that two large int32 sides cannot
    // overflow.
    const double area = static_cast<double>(waste.width) * waste.height;
    // An area more than 0.01 below the current one wins outright, areas within 0.01 count as equal
    // and let the leftovers decide, and a larger rectangle never replaces the current choice.
    const bool accepted =
        !current.made || current.wasteArea - area > 0.01 ||
        (std::fabs(current.wasteArea - area) <= 0.01 &&
         LeftoverIsBetter(a, b, current.leftoverSmall, current.leftoverLarge, optimiser.minimalUsefulSize));
    if (!accepted) return false;
    // Only these fields are written here; turned, x and y stay as they were until tryBlock fills
    // them after a true result.
    current.made = true;
    current.waste = wasteIndex;
    current.rows = rows;
    current.columns = columns;
    current.leftoverSmall = a;
    current.leftoverLarge = b;
    current.wasteArea = area;
    return true;
}

namespace {
using engine2d::withCorners;

// Returns a copy with only the stage and the opened flag replaced; the corners and size stay those
// of w.
sheet_waste withStage(sheet_waste w, int32_t level, uint8_t closed)
{
    w.level = level;
    w.closed = closed;
    return w;
}

// Columns or rows of pieces of size s that fit an extent: a negative quotient
// means that not even one does.
int64_t countAlong(int64_t extent, int32_t s, int32_t k)
{
    // Each piece takes its size plus one blade; callers add a blade to the extent so the last
    // piece needs none. Extent 100, k 4, s 30 gives 104 / 34 = 3, and 3*30 + 2*4 = 98 fits.
    const int64_t step = int64_t(s) + k;
    // A zero or negative step would divide by zero or count backwards, so it yields no pieces.
    if (step <= 0) return 0;
    const int64_t c = extent / step;
    return c < 0 ? 0 : c;
}

// The base template is given this decoder as its first argument and made a friend, so it can reach
// the private members; m_blocks picks grid blocks (true) or strips with single pieces (false).
class StagedDecoder : public engine2d::LayoutDecoderBase<StagedDecoder, Cut2DXChromosomeNStages, NStagesChoice> {
public:
    StagedDecoder(const TCutSingleSheet2D& opt, Cut2DXChromosomeNStages& ind, const part2d* items, int32_t n,
                  const sheet_region& sheet, const stock_hole* holes, int32_t holeCount, const int32_t* holeXs,
                  int32_t holeXCount, const int32_t* holeYs, int32_t holeYCount, const FactorPairs* pairs,
                  bool blocks)
        : LayoutDecoderBase(opt, ind, items, n, sheet, holes, holeCount, holeXs, holeXCount, holeYs, holeYCount,
                            pairs),
          m_blocks(blocks)
    {
        // m_D is 1 only when the first direction is 1, and it flips the parity of every stage;
        // m_hs and m_ht feed the same-size rule in tryBlock.
        m_S = opt.numberOfStages;
        m_D = opt.firstDirection == 1 ? 1 : 0;
        m_hs = opt.onlySameHeight;
        m_ht = opt.heightTolerance;
    }

private:
    friend LayoutDecoderBase;

    bool m_blocks;
    int32_t m_S = 0, m_D = 0, m_hs = 0, m_ht = 0;

    // What one try in a free rectangle needs to know of it.
    struct Site {
        // Index of the free rectangle in the individual's waste table.
        int32_t wi = 0;
        // A copy of the rectangle, so later writes to the table do not change it during the try.
        sheet_waste w;
        // Parity of the rectangle's stage: 0 selects the row forms of counting and placing, 1 the
        // column forms.
        int32_t q = 0;
        // StageLimitAllows for this rectangle; 1 keeps a block to a single line and turns on the
        // same-size rule in tryBlock, 0 lifts both.
        int32_t A = 0;
        // x and y are the candidate position; ox and oy are how far in from the rectangle's corner
        // the block really stands.
        int32_t x = 0;
        int32_t y = 0;
        int32_t ox = 0;
        int32_t oy = 0;
    };

    bool usable(const sheet_waste& w) const;
    // Level plus m_D, taken mod 2: with m_D 1, level 0 gives 1 and level 1 gives 0, so stages
    // alternate and the first direction swaps them; int64 keeps the sum from overflowing.
    int32_t parity(const sheet_waste& w) const { return static_cast<int32_t>((int64_t(w.level) + m_D) % 2 != 0); }
    int32_t offset(int32_t pos, int32_t lo, int32_t nearTrim, int32_t breakage) const;
    void tryWaste(int32_t g, int32_t item, int32_t wi, NStagesChoice& choice);
    bool tryBlock(const Site& site, int32_t columns, int32_t rows, int32_t bw, int32_t bh, int32_t triedWidth,
                  int32_t triedHeight, bool turned, NStagesChoice& choice) const;

    void place(int32_t g, int32_t item, const NStagesChoice& choice);
    void placeOpenRow(int32_t g, int32_t wi, const sheet_waste& w, int32_t a, int32_t pw, int32_t ph, int32_t ox,
                      int32_t oy);
    void placeOpenColumn(int32_t g, int32_t wi, const sheet_waste& w, int32_t b, int32_t pw, int32_t ph,
                         int32_t ox, int32_t oy);
    void placeSingleInRow(int32_t g, int32_t wi, const sheet_waste& w, int32_t pw, int32_t ph, int32_t ox,
                          int32_t oy);
    void placeSingleInColumn(int32_t g, int32_t wi, const sheet_waste& w, int32_t pw, int32_t ph, int32_t ox,
                             int32_t oy);
    void placeBlockInRow(int32_t g, int32_t wi, const sheet_waste& w, int32_t a, int32_t b, int32_t pw, int32_t ph,
                         int32_t ox, int32_t oy);
    void placeBlockInColumn(int32_t g, int32_t wi, const sheet_waste& w, int32_t a, int32_t b, int32_t pw,
                            int32_t ph, int32_t ox, int32_t oy);

    void closingCut(int32_t r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t level);
    int32_t appendWaste(const sheet_waste& w);
    int32_t keepIfUsable(const sheet_waste& r);
    void edgeStrips(const sheet_waste& w, int32_t ox, int32_t oy, int32_t xStripY1, int32_t xStripY2,
                    int32_t yStripX1, int32_t yStripX2, int32_t xLevel, int32_t yLevel);
};

// Empty rectangles are never used. With m_S 3, block mode takes levels 0 to 2 and strip mode only
// 0 and 1; with a single stage, strip mode takes only the unopened level-0 rectangle.
bool StagedDecoder::usable(const sheet_waste& w) const
{
    if (w.width < 1 || w.height < 1) return false;
    const int64_t next = int64_t(w.level) + 1;
    if (m_blocks) return next <= m_S;
    if (m_S == 1) return w.level == 0 && w.closed == 0;
    return next < m_S;
}

// With breakage 5 and k 3, the minimum is 8: pos 104 with lo 100 gives max(8, 4) = 8. On the sheet
// edge lo 0 with trim 10 and pos 0 gives max(8, 10) = 10; pos == lo elsewhere gives 0.
int32_t StagedDecoder::offset(int32_t pos, int32_t lo, int32_t nearTrim, int32_t breakage) const
{
    const int64_t minimal = int64_t(breakage) + m_k;
    const int64_t fromPosition = pos == lo ? 0 : std::max<int64_t>(minimal, int64_t(pos) - lo);
    const int64_t fromTrim = (lo == 0 && nearTrim > 0) ? std::max<int64_t>(minimal, nearTrim) : 0;
    return static_cast<int32_t>(std::max(fromPosition, fromTrim));
}

void StagedDecoder::tryWaste(int32_t g, int32_t item, int32_t wi, NStagesChoice& choice)
{
    // Candidate positions are tried in order, and for each one the piece counts from the largest
    // down; the first try that tryBlock accepts ends the search in this rectangle.
    Site site;
    site.wi = wi;
    site.w = m_ind.wastes[wi];
    const sheet_waste& w = site.w;
    if (!usable(w)) return;
    const part2d& p = m_items[item];
    const int32_t pw = m_ind.laidWidth(p, item);
    const int32_t ph = m_ind.laidHeight(p, item);
    const bool turnable = p.rotation != 0;
    site.q = parity(w);
    // Computed once per rectangle, since it depends only on its level, opened flag and the stage
    // count.
    site.A = StageLimitAllows(w.level, w.closed, m_S);
    const bool open = w.level == 0 && w.closed == 0;
    // Rectangles that end on the sheet's right edge (m_W) or bottom edge (m_H) lose that edge's
    // trim from their usable extent.
    const int32_t eR = w.x2 == m_W ? m_tR : 0;
    const int32_t eB = w.y2 == m_H ? m_tB : 0;
    const int32_t sameRun = m_ind.sameSizeRuns[g];
    // Turning needs a rotatable piece, a run of equal pieces no longer than its turnable run, and
    // a non-square piece, since a turned square is the same shape.
    const bool turnedAllowed = turnable && sameRun <= m_ind.turnableRuns[g] && p.width != p.height;

    // Fills the candidate x and y positions for this rectangle from its span, the near trim, the
    // breakage and the hole edges.
    candidates(m_xs, w.x1, w.x2, m_tL, m_mx, m_holeXs, m_holeXCount);
    candidates(m_ys, w.y1, w.y2, m_tT, m_my, m_holeYs, m_holeYCount);

    bool accepted = false;
    for (size_t xi = 0; xi < m_xs.size() && !accepted; ++xi) {
        for (size_t yi = 0; yi < m_ys.size() && !accepted; ++yi) {
            site.x = m_xs[xi];
            site.y = m_ys[yi];
            site.ox = offset(site.x, w.x1, m_tL, m_mx);
            site.oy = offset(site.y, w.y1, m_tT, m_my);
            // The single piece must fit at this position, laid or turned, before any block is
            // counted.
            const bool fits =
                m_opt.FitsAt(p, w, false, site.x, site.y, true, m_holes, m_holeCount) ||
                (turnable && m_opt.FitsAt(p, w, true, site.x, site.y, true, m_holes, m_holeCount));
            if (!fits) continue;

            // The extents left after the offsets; they can go negative, and countAlong then
            // returns 0.
            const int64_t uw = int64_t(w.width) - site.ox;
            const int64_t uh = int64_t(w.height) - site.oy;
            auto NX = [&](int32_t s) { return countAlong(uw + m_k - eR, s, m_k); };
            auto NY = [&](int32_t s) { return countAlong(uh + m_k - eB, s, m_k); };
            // The counts default to 1, so strip mode in an already opened rectangle places one
            // piece only.
            int64_t cx = 1, cy = 1, tx = 1, ty = 1;
            // Block mode counts both directions; when A is 1 the direction across the stage is
            // held to one line.
            if (m_blocks) {
                if (site.q == 0) {
                    cx = NX(pw);
                    cy = site.A == 1 ? 1 : NY(ph);
                    tx = NX(ph);
                    ty = site.A == 1 ? 1 : NY(pw);
                } else {
                    cx = site.A == 1 ? 1 : NX(pw);
                    cy = NY(ph);
                    tx = site.A == 1 ? 1 : NX(ph);
                    ty = NY(pw);
                }
            } else if (open) {
                if (site.q == 0) {
                    cx = NX(pw);
                    tx = NX(ph);
                } else {
                    cy = NY(ph);
                    ty = NY(pw);
                }
            }

            // Upper bound on pieces: the run of equal pieces capped by the larger capacity. A run
            // of 7 with laid 2 x 3 = 6 and turned 4 x 1 = 4 gives 6.
            const int64_t m = std::min<int64_t>(sameRun, std::max(cx * cy, tx * ty));
            // Counting down tries the largest blocks first; the first one accepted stops every
            // loop.
            for (int64_t i = m; i >= 1 && !accepted; --i) {
                // The shapes of i: every factor pair for a block, a single row
                // or column for a strip.
                FactorPair single;
                // A strip has one shape for i: i columns by one row when q is 0, one column by i
                // rows when q is 1.
                single.a = site.q == 0 ? static_cast<int32_t>(i) : 1;
                single.b = site.q == 0 ? 1 : static_cast<int32_t>(i);
                const FactorPair* shapes = m_blocks ? m_pairs[i].pairs : &single;
                const int32_t shapeCount = m_blocks ? m_pairs[i].count : 1;
                for (int32_t f = 0; f < shapeCount; ++f) {
                    const int32_t a = shapes[f].a;
                    const int32_t b = shapes[f].b;
                    // Laid shapes must fit the laid counts; the block includes blades between
                    // pieces, so 3 columns of 30 with k 4 make 98 wide.
                    if (a <= cx && b <= cy) {
                        const int32_t bw = a * pw + (a - 1) * m_k;
                        const int32_t bh = b * ph + (b - 1) * m_k;
                        if (tryBlock(site, a, b, bw, bh, pw, ph, false, choice)) accepted = true;
                    }
                    // The turned form is tried only when the laid one was not accepted, with the
                    // piece's width and height swapped.
                    if (!accepted && turnedAllowed && a <= tx && b <= ty) {
                        const int32_t bw = a * ph + (a - 1) * m_k;
                        const int32_t bh = b * pw + (b - 1) * m_k;
                        if (tryBlock(site, a, b, bw, bh, ph, pw, true, choice)) accepted = true;
                    }
                }
            }
        }
    }
}

bool StagedDecoder::tryBlock(const Site& site, int32_t columns, int32_t rows, int32_t bw, int32_t bh,
                             int32_t triedWidth, int32_t triedHeight, bool turned, NStagesChoice& choice) const
{
    const sheet_waste& w = site.w;
    // In a strip's last stage nothing trims the pieces any more: with the
    // option set they must match the strip across.
    const bool heightRule =
        site.A == 0 || m_hs == 0 ||
        (site.q == 0 ? std::llabs(int64_t(w.height) - triedHeight) <= m_ht
                     : std::llabs(int64_t(w.width) - triedWidth) <= m_ht);
    if (!heightRule) return false;

    const sheet_region region = regionOf(w);
    // First fit test, with the candidate position standing in for the offset.
    if (!m_opt.FitsAt(bw, bh, region, false, site.x, site.y, true, m_holes, m_holeCount)) return false;
    // The fit test takes the candidate position as the offset; the block goes
    // at least a minimal break plus a blade width in from the rectangle's
    // edge. Where the two differ, the block must also fit (and miss the holes)
    // where it will really stand.
    const int32_t fitOffsetX = std::max(w.x1 == 0 && m_tL > 0 ? std::max(m_mx + m_k, m_tL) : 0, site.x - w.x1);
    const int32_t fitOffsetY = std::max(w.y1 == 0 && m_tT > 0 ? std::max(m_my + m_k, m_tT) : 0, site.y - w.y1);
    if ((site.ox != fitOffsetX || site.oy != fitOffsetY) &&
        !m_opt.FitsAt(bw, bh, region, false, w.x1 + site.ox, w.y1 + site.oy, true, m_holes, m_holeCount))
        return false;

    // The extent along the stage must be within m_M; in block mode the block's extent across must
    // also be within m_M unless the block spans the whole rectangle.
    bool cutLength = false;
    if (m_blocks)
        cutLength = site.q == 0 ? (w.width <= m_M && (bh <= m_M || bw == w.width))
                                : (w.height <= m_M && (bw <= m_M || bh == w.height));
    else
        cutLength = site.q == 0 ? w.width <= m_M : w.height <= m_M;
    if (!cutLength) return false;

    // Only when the choice improves are the turn and position recorded, so choice always describes
    // a single try.
    if (!AcceptNStagesPlacement(m_opt, w, bw, bh, site.wi, rows, columns, choice)) return false;
    choice.turned = turned;
    choice.x = site.x;
    choice.y = site.y;
    return true;
}

// A remainder that a block fills to its edge needs no cut; one less than a
// blade width wide gets a thinner cut.
void StagedDecoder::closingCut(int32_t r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t level)
{
    // With k 4, a remainder of -4 or less needs no cut, -1 gives a cut 3 thick, and any remainder
    // of 0 or more gives a full blade.
    if (r <= -m_k) return;
    addCut(x1, y1, x2, y2, r < 0 ? r + m_k : m_k, level);
}

int32_t StagedDecoder::appendWaste(const sheet_waste& w)
{
    // Writes at the next free slot and returns that slot's index.
    m_ind.wastes[m_ind.wasteCount] = w;
    return m_ind.wasteCount++;
}

int32_t StagedDecoder::keepIfUsable(const sheet_waste& r)
{
    // Empty remainders get -1, which tells the placers to skip the swap.
    return (r.width >= 1 && r.height >= 1) ? appendWaste(r) : -1;
}

void StagedDecoder::edgeStrips(const sheet_waste& w, int32_t ox, int32_t oy, int32_t xStripY1, int32_t xStripY2,
                               int32_t yStripX1, int32_t yStripX2, int32_t xLevel, int32_t yLevel)
{
    // When the block stands in from the left, the margin becomes its own rectangle up to the
    // blade: x1 0, ox 10 and k 4 give a strip from 0 to 6 and a cut at 6.
    if (ox > 0) {
        const int32_t x = w.x1 + ox - m_k;
        appendWaste(withCorners(w, w.x1, xStripY1, x, xStripY2));
        addCut(x, xStripY1, x, xStripY2, m_k, xLevel);
    }
    if (oy > 0) {
        const int32_t y = w.y1 + oy - m_k;
        appendWaste(withCorners(w, yStripX1, w.y1, yStripX2, y));
        addCut(yStripX1, y, yStripX2, y, m_k, yLevel);
    }
}

void StagedDecoder::place(int32_t g, int32_t item, const NStagesChoice& choice)
{
    const int32_t a = choice.columns;
    const int32_t b = choice.rows;
    // The genes of all a*b placed pieces are flipped before the sizes are read below.
    if (choice.turned) turnRotationGenes(g, a * b);
    const part2d& p = m_items[item];
    const int32_t pw = m_ind.laidWidth(p, item);
    const int32_t ph = m_ind.laidHeight(p, item);
    // Counts every piece of the block, not just the first.
    m_ind.covered_area_by_parts_full += static_cast<double>(a) * b * pw * ph;

    const int32_t wi = choice.waste;
    const sheet_waste w = m_ind.wastes[wi];
    // Recomputes the same offsets that tryWaste used for the chosen position.
    const int32_t ox = offset(choice.x, w.x1, m_tL, m_mx);
    const int32_t oy = offset(choice.y, w.y1, m_tT, m_my);
    const int32_t q = parity(w);
    // Block mode always places a grid; strip mode opens a rectangle with a row or column only
    // while it is unopened, and otherwise places one piece.
    if (m_blocks) {
        if (q == 0)
            placeBlockInRow(g, wi, w, a, b, pw, ph, ox, oy);
        else
            placeBlockInColumn(g, wi, w, a, b, pw, ph, ox, oy);
    } else if (w.level == 0 && w.closed == 0) {
        if (q == 0)
            placeOpenRow(g, wi, w, a, pw, ph, ox, oy);
        else
            placeOpenColumn(g, wi, w, b, pw, ph, ox, oy);
    } else if (q == 0) {
        placeSingleInRow(g, wi, w, pw, ph, ox, oy);
    } else {
        placeSingleInColumn(g, wi, w, pw, ph, ox, oy);
    }
}

// A whole row of a pieces opens a strip: the pieces are cut apart by second-
// stage cuts, the strip is closed off below, and the rest of the strip beside
// the row stays for single pieces.
void StagedDecoder::placeOpenRow(int32_t g, int32_t wi, const sheet_waste& w, int32_t a, int32_t pw, int32_t ph,
                                 int32_t ox, int32_t oy)
{
    const int32_t k = m_k;
    const int32_t BW = a * pw + (a - 1) * k;
    const int32_t BH = ph;
    const int32_t top = w.y1 + oy;
    int32_t lastCut = -1;
    for (int32_t j = 0; j < a; ++j) {
        placeItem(g + j, w.x1 + ox + j * (pw + k), top, pw, ph);
        const int32_t x = w.x1 + ox + (j + 1) * pw + j * k;
        // A separating cut after every piece, but none when the piece ends on the rectangle's
        // right edge; lastCut keeps the final one.
        lastCut = x < w.x2 ? addCut(x, top, x, top + ph, k, 1) : -1;
    }
    // Below the row, past the closing blade, the rectangle stays unopened at level 0 for another
    // strip.
    const sheet_waste R = withStage(withCorners(w, w.x1, top + ph + k, w.x2, w.y2), 0, 0);
    closingCut(R.height, w.x1, top + ph, w.x2, top + ph, 0);
    if (lastCut >= 0) {
        // The last separator is stretched up over the top margin and thinned to what is left:
        // width 100, ox 0, BW 98 and k 4 give 2.
        m_ind.cuts[lastCut].y1 = w.y1;
        m_ind.cuts[lastCut].thickness = std::min(k, w.width - ox - BW);
    }
    const int32_t ri = keepIfUsable(R);
    edgeStrips(w, ox, oy, w.y1, top + BH, w.x1 + ox, w.x1 + ox + BW, m_D == 0 ? 1 : 2, m_D == 0 ? 2 : 3);
    // The part beside the row becomes the opened strip, cut down to the row's height, at level 0.
    m_ind.wastes[wi] = withStage(withCorners(w, w.x1 + ox + BW + k, w.y1, w.x2, top + ph), 0, 1);
    // When R is kept, R takes slot wi and the opened strip moves to the new last slot.
    if (ri >= 0) std::swap(m_ind.wastes[wi], m_ind.wastes[ri]);
}

// The mirror image of placeOpenRow: a column of b pieces opens a strip.
void StagedDecoder::placeOpenColumn(int32_t g, int32_t wi, const sheet_waste& w, int32_t b, int32_t pw, int32_t ph,
                                    int32_t ox, int32_t oy)
{
    const int32_t k = m_k;
    const int32_t BW = pw;
    const int32_t BH = b * ph + (b - 1) * k;
    const int32_t left = w.x1 + ox;
    int32_t lastCut = -1;
    for (int32_t j = 0; j < b; ++j) {
        placeItem(g + j, left, w.y1 + oy + j * (ph + k), pw, ph);
        const int32_t y = w.y1 + oy + (j + 1) * ph + j * k;
        // A separating cut under every piece except one that ends on the rectangle's bottom edge.
        lastCut = y < w.y2 ? addCut(left, y, left + pw, y, k, 1) : -1;
    }
    const sheet_waste R = withStage(withCorners(w, left + pw + k, w.y1, w.x2, w.y2), 0, 0);
    closingCut(R.width, left + pw, w.y1, left + pw, w.y2, 0);
    if (lastCut >= 0) {
        m_ind.cuts[lastCut].x1 = w.x1;
        m_ind.cuts[lastCut].thickness = std::min(k, w.height - oy - BH);
    }
    const int32_t ri = keepIfUsable(R);
    edgeStrips(w, ox, oy, w.y1, w.y1 + oy + BH, left, left + BW, m_D == 0 ? 1 : 2, m_D == 0 ? 2 : 3);
    // Below the column, the rectangle becomes the opened strip, narrowed to the column's width.
    m_ind.wastes[wi] = withStage(withCorners(w, w.x1, w.y1 + oy + BH + k, left + pw, w.y2), 0, 1);
    if (ri >= 0) std::swap(m_ind.wastes[wi], m_ind.wastes[ri]);
}

// One piece in a strip whose stage cuts run horizontally: it is cut free
// across the strip, then off the part below it.
void StagedDecoder::placeSingleInRow(int32_t g, int32_t wi, const sheet_waste& w, int32_t pw, int32_t ph,
                                     int32_t ox, int32_t oy)
{
    const int32_t k = m_k;
    const int32_t L = w.level;
    const int32_t px = w.x1 + ox;
    const int32_t py = w.y1 + oy;
    placeItem(g, px, py, pw, ph);
    const int32_t x = px + pw;
    // Cuts the piece free across the strip one stage deeper, unless it ends on the rectangle's
    // right edge.
    const int32_t across = x < w.x2 ? addCut(x, py, x, w.y2, k, L + 1) : -1;
    // The part under the piece, as wide as the piece and its left margin, goes one stage deeper
    // and is closed off two stages deeper.
    const sheet_waste R = withStage(withCorners(w, w.x1, py + ph + k, px + pw, w.y2), L + 1, 1);
    closingCut(R.height, w.x1, py + ph, px + pw, py + ph, L + 2);
    const int32_t ri = keepIfUsable(R);
    if (across >= 0) {
        m_ind.cuts[across].y1 = w.y1;
        // Like the strip separator: stretched to the top and thinned to the width left beside the
        // piece.
        m_ind.cuts[across].thickness = std::min(k, w.width - ox - pw);
    }
    edgeStrips(w, ox, oy, w.y1, py + ph, px, px + pw, 1, 2);
    // The rest of the strip right of the piece keeps its level for the next pieces.
    m_ind.wastes[wi] = withStage(withCorners(w, px + pw + k, w.y1, w.x2, w.y2), L, 1);
    if (ri >= 0) std::swap(m_ind.wastes[wi], m_ind.wastes[ri]);
}

// One piece in a strip whose stage cuts run vertically: the mirror image.
void StagedDecoder::placeSingleInColumn(int32_t g, int32_t wi, const sheet_waste& w, int32_t pw, int32_t ph,
                                        int32_t ox, int32_t oy)
{
    const int32_t k = m_k;
    const int32_t L = w.level;
    const int32_t px = w.x1 + ox;
    const int32_t py = w.y1 + oy;
    placeItem(g, px, py, pw, ph);
    const int32_t y = py + ph;
    const int32_t across = y < w.y2 ? addCut(px, y, w.x2, y, k, L + 1) : -1;
    const sheet_waste R = withStage(withCorners(w, px + pw + k, w.y1, w.x2, py + ph), L + 1, 1);
    closingCut(R.width, px + pw, w.y1, px + pw, py + ph, L + 2);
    const int32_t ri = keepIfUsable(R);
    if (across >= 0) {
        m_ind.cuts[across].x1 = w.x1;
        m_ind.cuts[across].thickness = std::min(k, w.height - oy - ph);
    }
    edgeStrips(w, ox, oy, w.y1, py + ph, px, px + pw, 2, 1);
    // The rest of the strip below the piece keeps its level.
    m_ind.wastes[wi] = withStage(withCorners(w, w.x1, py + ph + k, w.x2, w.y2), L, 1);
    if (ri >= 0) std::swap(m_ind.wastes[wi], m_ind.wastes[ri]);
}

// A block of a columns by b rows in a rectangle whose stage cuts run
// horizontally: the band it stands in is closed off below, the rest of the
// band beside it goes one stage deeper.
void StagedDecoder::placeBlockInRow(int32_t g, int32_t wi, const sheet_waste& w, int32_t a, int32_t b, int32_t pw,
                                    int32_t ph, int32_t ox, int32_t oy)
{
    const int32_t k = m_k;
    const int32_t L = w.level;
    const int32_t BW = a * pw + (a - 1) * k;
    const int32_t BH = b * ph + (b - 1) * k;
    const int32_t bx = w.x1 + ox;
    const int32_t by = w.y1 + oy;
    // last_x and last_y only grow, so they hold the furthest reach over all blocks on the sheet.
    m_ind.last_x = std::max(m_ind.last_x, w.x2);
    m_ind.last_y = std::max(m_ind.last_y, w.y1 + BH);
    // Row separators of a single column as wide as the rectangle run across
    // all of it: they belong to the rectangle's own stage.
    const int32_t rowLevel = (BW == w.width && a == 1) ? L : L + 2;
    for (int32_t c = 0; c < a; ++c) {
        if (c > 0) {
            const int32_t x = bx + c * pw + (c - 1) * k;
            addCut(x, by, x, by + BH, k, L + 1);
        }
        for (int32_t r = 0; r < b; ++r) {
            if (r > 0) {
                const int32_t y = by + r * ph + (r - 1) * k;
                addCut(bx + c * (pw + k), y, bx + (c + 1) * pw + c * k, y, k, rowLevel);
            }
            // Pieces are numbered column by column: with b 3, column 1 row 2 is piece g + 5.
            placeItem(g + c * b + r, bx + c * (pw + k), by + r * (ph + k), pw, ph);
        }
    }
    edgeStrips(w, ox, oy, w.y1, by + BH, bx, bx + BW, 1, 2);
    // R, below the band, keeps the stage; rest, beside the block inside the band, goes one deeper
    // and takes slot wi.
    const sheet_waste R = withStage(withCorners(w, w.x1, by + BH + k, w.x2, w.y2), L, 1);
    const sheet_waste rest = withStage(withCorners(w, bx + BW + k, w.y1, w.x2, by + BH), L + 1, 1);
    m_ind.wastes[wi] = rest;
    closingCut(R.height, w.x1, by + BH, w.x2, by + BH, L);
    closingCut(rest.width, bx + BW, w.y1, bx + BW, by + BH, L + 1);
    keepIfUsable(R);
}

// The mirror image of placeBlockInRow for vertical stage cuts.
void StagedDecoder::placeBlockInColumn(int32_t g, int32_t wi, const sheet_waste& w, int32_t a, int32_t b,
                                       int32_t pw, int32_t ph, int32_t ox, int32_t oy)
{
    const int32_t k = m_k;
    const int32_t L = w.level;
    const int32_t BW = a * pw + (a - 1) * k;
    const int32_t BH = b * ph + (b - 1) * k;
    const int32_t bx = w.x1 + ox;
    const int32_t by = w.y1 + oy;
    m_ind.last_x = std::max(m_ind.last_x, w.x1 + BW);
    m_ind.last_y = std::max(m_ind.last_y, w.y2);
    // A single row as tall as the rectangle keeps its column separators at level L.
    const int32_t columnLevel = (BH == w.height && b == 1) ? L : L + 2;
    for (int32_t r = 0; r < b; ++r) {
        if (r > 0) {
            const int32_t y = by + r * ph + (r - 1) * k;
            addCut(bx, y, bx + BW, y, k, L + 1);
        }
        for (int32_t c = 0; c < a; ++c) {
            if (c > 0) {
                const int32_t x = bx + c * pw + (c - 1) * k;
                addCut(x, by + r * (ph + k), x, by + (r + 1) * ph + r * k, k, columnLevel);
            }
            // Pieces are numbered row by row here, the mirror of placeBlockInRow.
            placeItem(g + r * a + c, bx + c * (pw + k), by + r * (ph + k), pw, ph);
        }
    }
    edgeStrips(w, ox, oy, by, by + BH, w.x1, bx + BW, 2, 1);
    const sheet_waste R = withStage(withCorners(w, bx + BW + k, w.y1, w.x2, w.y2), L, 1);
    const sheet_waste rest = withStage(withCorners(w, w.x1, by + BH + k, bx + BW, w.y2), L + 1, 1);
    m_ind.wastes[wi] = rest;
    closingCut(R.width, bx + BW, w.y1, bx + BW, w.y2, L);
    closingCut(rest.height, w.x1, by + BH, bx + BW, by + BH, L + 1);
    keepIfUsable(R);
}

void decode(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeNStages& individual, const part2d* items,
            int32_t n, const sheet_region& sheet, const stock_hole* holes, int32_t holeCount, const int32_t* holeXs,
            int32_t holeXCount, const int32_t* holeYs, int32_t holeYCount, const FactorPairs* factorPairs,
            bool blocks)
{
    // Any missing table, or missing items when n is positive, leaves the individual as it is.
    if (!individual.order || !individual.wastes || !individual.placement || !individual.rotationGenes ||
        !individual.sameSizeRuns || !individual.turnableRuns || (n > 0 && !items))
        return;
    FactorPairs* own = nullptr;
    // A table is built for the individual's item count only in block mode when none is given, and
    // released after the run.
    if (blocks && !factorPairs) {
        own = BuildFactorPairTable(individual.itemCount);
        factorPairs = own;
    }
    StagedDecoder(optimiser, individual, items, n, sheet, holes, holeCount, holeXs, holeXCount, holeYs, holeYCount,
                  factorPairs, blocks)
        .run();
    FreeFactorPairTable(own, individual.itemCount);
}
} // namespace

void DecodeNStages(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeNStages& individual, const part2d* items,
                   int32_t n, const sheet_region& sheet, const stock_hole* holes, int32_t holeCount,
                   const int32_t* holeXs, int32_t holeXCount, const int32_t* holeYs, int32_t holeYCount)
{
    // Strip mode needs no factor-pair table.
    decode(optimiser, individual, items, n, sheet, holes, holeCount, holeXs, holeXCount, holeYs, holeYCount, nullptr,
           false);
}

void DecodeNStagesBlocks(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeNStages& individual,
                         const part2d* items, int32_t n, const sheet_region& sheet, const stock_hole* holes,
                         int32_t holeCount, const int32_t* holeXs, int32_t holeXCount, const int32_t* holeYs,
                         int32_t holeYCount, const FactorPairs* factorPairs)
{
    // The caller's table is passed on; decode builds one when it is null.
    decode(optimiser, individual, items, n, sheet, holes, holeCount, holeXs, holeXCount, holeYs, holeYCount,
           factorPairs, true);
}
