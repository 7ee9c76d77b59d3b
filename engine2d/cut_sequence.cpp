// The cut order of a one-sheet result: the guillotine sequence (each cut
// before the cuts of the two parts it divides), the exchange of blocks between
// sibling cuts so that larger blocks come first, and the strips-first order of
// alternating horizontal and vertical passes.

#include "engine2d/cut2dx_chromosome.h"
#include "engine2d/cut_lines.h"

#include "engine2d/free_rectangle.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace {
struct Region {
    int32_t x1, y1, x2, y2;
};
} // namespace

bool Cut2DXChromosome::BuildCutSequence(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!cuts || cutCount <= 0) return false;
    m_sequence.clear();
    m_sequence.reserve(static_cast<size_t>(cutCount) + 1);
    m_taken.assign(static_cast<size_t>(cutCount), 0);
    m_takenCount = 0;

    SequenceRegion(x1, y1, x2, y2);

    const bool complete = m_takenCount == cutCount;
    if (complete) {
        auto* table = new sheet_cut[static_cast<size_t>(cutCount) + 1];
        std::copy(m_sequence.begin(), m_sequence.end(), table);
        replaceCuts(table, cutCount + 1);
    }
    m_sequence.clear();
    m_taken.clear();
    m_takenCount = 0;
    return complete;
}

void Cut2DXChromosome::SequenceRegion(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // A chain of cuts nests regions as deep as there are cuts, so the regions
    // wait on a stack of our own rather than on the call stack. The first part
    // of a split is pushed last and so finished before the second.
    std::vector<Region> pending{Region{x1, y1, x2, y2}};
    while (!pending.empty()) {
        const Region r = pending.back();
        pending.pop_back();

        int32_t found = -1;
        for (int32_t i = 0; i < cutCount; ++i) {
            const sheet_cut& c = cuts[i];
            if (m_taken[static_cast<size_t>(i)] || !isHorizontal(c)) continue;
            if (c.x1 != r.x1 || c.x2 != r.x2 || c.y2 < r.y1 || c.y2 > r.y2) continue;
            if (found < 0 || c.y2 < cuts[found].y2) found = i;
        }
        if (found >= 0) {
            // A full-height cut standing at the strip's far end comes first.
            for (int32_t i = 0; i < cutCount; ++i) {
                const sheet_cut& c = cuts[i];
                if (m_taken[static_cast<size_t>(i)] || isHorizontal(c)) continue;
                if (c.y1 == r.y1 && c.y2 == r.y2 && c.x2 >= r.x1 && c.x2 <= r.x2 &&
                    c.x2 == cuts[found].x2) {
                    found = -1;
                    break;
                }
            }
        }
        if (found < 0) {
            for (int32_t i = 0; i < cutCount; ++i) {
                const sheet_cut& c = cuts[i];
                if (m_taken[static_cast<size_t>(i)] || isHorizontal(c)) continue;
                if (c.y1 != r.y1 || c.y2 != r.y2 || c.x2 < r.x1 || c.x2 > r.x2) continue;
                if (found < 0 || c.x2 < cuts[found].x2) found = i;
            }
        }
        if (found < 0) continue;

        const sheet_cut c = cuts[found];
        m_sequence.push_back(c);
        m_taken[static_cast<size_t>(found)] = 1;
        ++m_takenCount;
        if (isHorizontal(c)) {
            pending.push_back(Region{r.x1, c.y2 + c.thickness, r.x2, r.y2});
            pending.push_back(Region{r.x1, r.y1, r.x2, c.y2});
        } else {
            pending.push_back(Region{c.x2 + c.thickness, r.y1, r.x2, r.y2});
            pending.push_back(Region{r.x1, r.y1, c.x2, r.y2});
        }
    }
}

bool Cut2DXChromosome::SortBlocksLargestFirst(int32_t depth, int32_t x1, int32_t y1, int32_t x2,
                                              int32_t y2, int32_t direction, int32_t stages)
{
    if (!cuts || cutCount <= 0) return true;
    int32_t deepest = 0;
    for (int32_t i = 0; i < cutCount; ++i) deepest = std::max(deepest, cuts[i].level);
    return sortBlocksAtDepth(depth, x1, y1, x2, y2, direction, stages, deepest);
}

bool Cut2DXChromosome::sortBlocksAtDepth(int32_t depth, int32_t x1, int32_t y1, int32_t x2,
                                         int32_t y2, int32_t direction, int32_t stages,
                                         int32_t deepest)
{
    // Below the deepest cut level no block has siblings left to order, so
    // going on (up to a large stage count) would change nothing.
    if (depth > deepest) return true;
    const sheet_region region = makeRegion(x1, y1, x2, y2);

    std::vector<int32_t> siblings;
    for (int32_t i = 0; i < cutCount; ++i)
        if (cuts[i].level == depth && CutInside(cuts[i], region)) siblings.push_back(i);

    // The block after a sibling begins beyond its kerf. Begun on the cut's
    // line instead, the first strip of that block would count the kerf as its
    // own and, when swapped, land its pieces on the cut.
    int32_t fromX = x1;
    int32_t fromY = y1;
    for (int32_t s : siblings) {
        sortBlocksAtDepth(depth + 1, fromX, fromY, cuts[s].x2, cuts[s].y2, direction, stages, deepest);
        const bool horizontal = isHorizontal(cuts[s]);
        fromX = cuts[s].x1 + (horizontal ? 0 : cuts[s].thickness);
        fromY = cuts[s].y1 + (horizontal ? cuts[s].thickness : 0);
    }
    const sheet_region tail = makeRegion(fromX, fromY, x2, y2);
    if (tail.width != 0 && tail.height != 0 && depth < stages) {
        bool crossed = false;
        for (int32_t i = 0; i < cutCount && !crossed; ++i) crossed = CutCrossesInterior(cuts[i], tail);
        if (crossed) sortBlocksAtDepth(depth + 1, fromX, fromY, x2, y2, direction, stages, deepest);
    }

    // Bubble passes over the siblings. Every swap puts a strictly larger block
    // first, so the passes end; the bound only guards against a layout whose
    // sizes contradict themselves.
    const size_t maxPasses = siblings.size() * siblings.size() + 2;
    for (size_t pass = 0; pass < maxPasses; ++pass) {
        bool swapped = false;
        int32_t p = -1;
        for (size_t k = 0; k < siblings.size(); ++k) {
            const int32_t s = siblings[k];
            if (s == p) continue;
            int32_t b = -1;
            for (size_t m = k + 1; m < siblings.size(); ++m)
                if (siblings[m] != p) {
                    b = siblings[m];
                    break;
                }
            if (b < 0 && !HasCrossingCut(cuts, cutCount, s, cutCount, region)) continue;

            sheet_cut& sc = cuts[s];
            const bool horizontal = isHorizontal(sc);
            const int32_t t = sc.thickness;
            const int32_t sPos = positionOf(sc);
            const int32_t nearEdge = horizontal ? y1 : x1;
            const int32_t farEdge = horizontal ? y2 : x2;
            const int32_t start = p >= 0 ? positionOf(cuts[p]) + cuts[p].thickness : nearEdge;
            const int32_t end = b >= 0 ? positionOf(cuts[b]) : farEdge;

            int64_t sizeA = 0;
            int64_t sizeB = 0;
            const bool stripSizes = (horizontal && direction == 0) || (!horizontal && direction == 1);
            if (stripSizes) {
                sizeA = int64_t(sPos) - start;
                sizeB = int64_t(end) - sPos - t;
            } else if (horizontal) {
                // Strips along y, judged by the width their pieces use.
                const sheet_region a = makeRegion(x1, start, x2, sPos);
                const sheet_region bb = b >= 0 ? makeRegion(sc.x1, sPos + t, cuts[b].x2, cuts[b].y2)
                                               : makeRegion(sc.x1, sPos + t, x2, y2);
                sizeA = int64_t(PiecesReachX(pieces, pieceCount, a)) - a.x1;
                sizeB = int64_t(PiecesReachX(pieces, pieceCount, bb)) - bb.x1;
            } else {
                const sheet_region a = makeRegion(start, y1, sPos, y2);
                const sheet_region bb = b >= 0 ? makeRegion(sPos + t, sc.y1, cuts[b].x2, cuts[b].y2)
                                               : makeRegion(sPos + t, sc.y1, x2, y2);
                sizeA = int64_t(PiecesReachY(pieces, pieceCount, a)) - a.y1;
                sizeB = int64_t(PiecesReachY(pieces, pieceCount, bb)) - bb.y1;
            }
            sizeA = std::llabs(sizeA);
            sizeB = std::llabs(sizeB);

            if (sizeA != 0 && sizeB != 0 && sizeA < sizeB) {
                const int32_t u = sPos - start;
                const int32_t v = end - (sPos + t);
                const sheet_region blockA =
                    horizontal ? makeRegion(x1, start, x2, sPos) : makeRegion(start, y1, sPos, y2);
                const sheet_region blockB = horizontal ? makeRegion(x1, sPos + t, x2, end)
                                                       : makeRegion(sPos + t, y1, end, y2);
                SwapStrips(pieces, pieceCount, wastes, wasteCount, cuts, cutCount, u, v, !horizontal,
                           blockA, blockB, p, s, b, t);
                const int32_t moved = start + end - sPos - t;
                if (horizontal)
                    sc.y1 = sc.y2 = moved;
                else
                    sc.x1 = sc.x2 = moved;
                swapped = true;
            }
            p = s;
        }
        if (!swapped) break;
    }
    return true;
}

void Cut2DXChromosome::OrderStripsFirst(int32_t sheetWidth, int32_t sheetHeight, int32_t direction)
{
    if (!cuts || cutCount <= 0) return;
    const int32_t W = sheetWidth;
    const int32_t H = sheetHeight;

    std::vector<sheet_cut> list;
    list.reserve(static_cast<size_t>(cutCount) + 4);
    auto edge = [](int32_t ax, int32_t ay, int32_t bx, int32_t by) {
        sheet_cut c;
        c.x1 = ax;
        c.y1 = ay;
        c.x2 = bx;
        c.y2 = by;
        return c;
    };
    list.push_back(edge(0, 0, W, 0));
    list.push_back(edge(0, H, W, H));
    list.push_back(edge(0, 0, 0, H));
    list.push_back(edge(W, 0, W, H));

    // Cuts of the list by the line they end on, per kind: where the cut and
    // its blade end (a neighbour starts there) and where the cut lies.
    std::unordered_map<int32_t, std::vector<int32_t>> verticalByFarSide, verticalByLine;
    std::unordered_map<int32_t, std::vector<int32_t>> horizontalByFarSide, horizontalByLine;
    auto index = [&](int32_t at) {
        const sheet_cut& r = list[static_cast<size_t>(at)];
        if (isHorizontal(r)) {
            horizontalByFarSide[r.y2 + r.thickness].push_back(at);
            horizontalByLine[r.y2].push_back(at);
        } else {
            verticalByFarSide[r.x2 + r.thickness].push_back(at);
            verticalByLine[r.x2].push_back(at);
        }
    };
    for (int32_t i = 0; i < 4; ++i) index(i);

    auto anySpans = [&](const std::unordered_map<int32_t, std::vector<int32_t>>& byKey, int32_t key,
                        int32_t along, bool horizontalCandidates) {
        auto it = byKey.find(key);
        if (it == byKey.end()) return false;
        for (int32_t at : it->second) {
            const sheet_cut& r = list[static_cast<size_t>(at)];
            if (horizontalCandidates ? (r.x1 <= along && along <= r.x2) : (r.y1 <= along && along <= r.y2))
                return true;
        }
        return false;
    };

    std::vector<uint8_t> taken(static_cast<size_t>(cutCount), 0);
    int32_t remaining = cutCount;
    bool horizontalPass = direction == 0;
    int32_t idlePasses = 0;
    while (remaining > 0) {
        int32_t added = 0;
        for (int32_t i = 0; i < cutCount; ++i) {
            if (taken[static_cast<size_t>(i)]) continue;
            const sheet_cut& c = cuts[i];
            if (isHorizontal(c) != horizontalPass) continue;
            bool attached;
            if (horizontalPass)
                attached = anySpans(verticalByFarSide, c.x1, c.y1, false) &&
                           anySpans(verticalByLine, c.x2, c.y1, false);
            else
                attached = anySpans(horizontalByFarSide, c.y1, c.x1, true) &&
                           anySpans(horizontalByLine, c.y2, c.x1, true);
            if (!attached) continue;
            list.push_back(c);
            index(static_cast<int32_t>(list.size()) - 1);
            taken[static_cast<size_t>(i)] = 1;
            --remaining;
            ++added;
        }
        if (added == 0 && ++idlePasses >= 2) {
            // Neither kind can attach any more: the remaining cuts do not end
            // on cuts already placed. They follow in table order rather than
            // the passes going round for ever.
            for (int32_t i = 0; i < cutCount; ++i)
                if (!taken[static_cast<size_t>(i)]) list.push_back(cuts[i]);
            break;
        }
        if (added > 0) idlePasses = 0;
        horizontalPass = !horizontalPass;
    }
    std::copy(list.begin() + 4, list.end(), cuts);
}
