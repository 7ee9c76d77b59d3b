// The bin-packing methods: every stock entry becomes an open bar, pieces are
// placed by first fit, by best fit, or by first fit followed by merging
// pairs of part-used bars into an empty one; empty bars are closed away.
#include "engine1d/bar_filling.h"

#include "engine1d/bar_utilization.h"
#include "engine1d/tcut1d.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Opens one owned bar per stock entry with its whole length as leftover and charges the
// candidate's waste, price and bars-with-waste for all of them up front. place draws on a bar and
// updates the totals; close refunds the bars left empty and moves the others into the candidate's
// list.
class OpenBars {
public:
    OpenBars(SolutionCut1D& candidate, const stock1d_array& stock, int32_t kerf)
        : m_candidate(candidate), m_kerf(kerf)
    {
        // A negative stock count reserves nothing and opens no bar.
        m_bars.reserve(static_cast<size_t>(std::max(stock.count, 0)));
        for (int32_t s = 0; s < stock.count; ++s) {
            auto bar = std::make_unique<BarUtilization>();
            bar->stock = stock[s].index;
            bar->length = stock[s].length;
            bar->price = stock[s].price;
            bar->waste = stock[s].length;
            candidate.waste += bar->length;
            candidate.price += bar->price;
            candidate.bars_with_waste += 1;
            m_bars.push_back(std::move(bar));
        }
    }

    int32_t size() const { return static_cast<int32_t>(m_bars.size()); }
    BarUtilization& operator[](int32_t i) { return *m_bars[static_cast<size_t>(i)]; }

    // The bar's leftover must be at least the part's length.
    void place(int32_t b, const part1d& part)
    {
        BarUtilization& bar = (*this)[b];
        const double l = part.length;
        const double r = bar.waste;
        // With a leftover of 100, a part of 97 and a kerf of 5, the kerf does not fit: last_cut
        // becomes 3, the leftover 0, and the candidate's waste drops by 100.
        if (l + m_kerf <= r) {
            bar.waste = r - l - m_kerf;
            m_candidate.waste -= l + m_kerf;
            bar.last_cut = m_kerf;
        } else {
            // The cut runs past the bar's end.
            bar.last_cut = r - l;
            m_candidate.waste -= r;
            bar.waste = 0.0;
        }
        bar.used += part.length;
        bar.weight += part.weight;
        m_candidate.weight += part.weight;
        // The bar stops counting as one with waste only when its leftover is exactly zero.
        if (bar.waste == 0.0) m_candidate.bars_with_waste -= 1;
        bar_piece piece;
        piece.part = part.index;
        bar.pieces.push_back(piece);
        bar.count += 1;
        // Records, where the index is in range, the stock entry that holds the part.
        if (part.index >= 0 && part.index < static_cast<int32_t>(m_candidate.part_stock.size()))
            m_candidate.part_stock[static_cast<size_t>(part.index)] = bar.stock;
    }

    // Removes the empty bars and moves the others into the candidate.
    void close()
    {
        // stock_bar maps each stock index to its bar's position in the candidate list, which is
        // the list count just before the append; stock entries of empty bars stay -1.
        std::fill(m_candidate.stock_bar.begin(), m_candidate.stock_bar.end(), -1);
        for (auto& owned : m_bars) {
            BarUtilization& bar = *owned;
            if (bar.count == 0) {
                m_candidate.waste -= bar.waste;
                m_candidate.price -= bar.price;
                m_candidate.bars_with_waste -= 1;
                continue;
            }
            // Gross waste is length minus cut pieces, so it includes the kerfs.
            bar.gross_waste = static_cast<double>(bar.length - bar.used);
            if (bar.stock >= 0 && bar.stock < static_cast<int32_t>(m_candidate.stock_bar.size()))
                m_candidate.stock_bar[static_cast<size_t>(bar.stock)] = m_candidate.bars.count;
            m_candidate.cut_length += bar.used;
            m_candidate.bar_length += bar.length;
            // The list takes ownership of the released bar, so only empty bars die with m_bars.
            m_candidate.bars.Append(owned.release());
        }
        m_bars.clear();
        m_candidate.gross_waste = static_cast<double>(m_candidate.bar_length - m_candidate.cut_length);
    }

private:
    SolutionCut1D& m_candidate;
    int32_t m_kerf;
    std::vector<std::unique_ptr<BarUtilization>> m_bars;
};

bool hasRoom(const BarUtilization& bar, int32_t maxPieces)
{
    // A limit of 0 means any number of pieces.
    return maxPieces == 0 || bar.count < maxPieces;
}

// The leftmost open bar that takes a piece, found in logarithmic time: a
// tournament tree over the bars keeps the largest leftover of each subtree
// (a bar that reached the piece limit counts as having none).
class FirstFitTree {
public:
    FirstFitTree(OpenBars& bars, int32_t maxPieces) : m_bars(bars), m_maxPieces(maxPieces)
    {
        // The leaves are the smallest power of two not below the bar count: 5 bars give 8 leaves
        // and 16 slots, with the root at slot 1. Unused leaves stay -1, so they are never chosen.
        m_leaves = 1;
        while (m_leaves < std::max(bars.size(), 1)) m_leaves *= 2;
        m_tree.assign(static_cast<size_t>(2 * m_leaves), -1.0);
        for (int32_t b = 0; b < bars.size(); ++b) update(b);
    }

    int32_t find(double length) const
    {
        // If even the largest leftover is too short, no bar takes the piece.
        if (m_tree[1] < length) return -1;
        size_t node = 1;
        while (node < static_cast<size_t>(m_leaves)) node = m_tree[2 * node] >= length ? 2 * node : 2 * node + 1;
        return static_cast<int32_t>(node) - m_leaves;
    }

    void update(int32_t b)
    {
        size_t node = static_cast<size_t>(b + m_leaves);
        // A bar at its piece limit gets -1, and every ancestor is recomputed up to the root.
        m_tree[node] = hasRoom(m_bars[b], m_maxPieces) ? m_bars[b].waste : -1.0;
        for (node /= 2; node >= 1; node /= 2) m_tree[node] = std::max(m_tree[2 * node], m_tree[2 * node + 1]);
    }

private:
    OpenBars& m_bars;
    int32_t m_maxPieces;
    int32_t m_leaves = 1;
    std::vector<double> m_tree;
};

void placeFirstFit(OpenBars& bars, const part1d_array& parts, int32_t maxPieces)
{
    FirstFitTree tree(bars, maxPieces);
    // Parts are taken in the order given, and a part that fits no bar is skipped and stays uncut.
    for (int32_t i = 0; i < parts.count; ++i) {
        const int32_t b = tree.find(parts[i].length);
        if (b < 0) continue;
        bars.place(b, parts[i]);
        tree.update(b);
    }
}

} // namespace

void FirstFitDecreasing1D(SolutionCut1D& candidate, const part1d_array& parts, const stock1d_array& stock,
                          int32_t maxPiecesPerBar, int32_t kerf)
{
    OpenBars bars(candidate, stock, kerf);
    placeFirstFit(bars, parts, maxPiecesPerBar);
    bars.close();
}

void BestFitDecreasing1D(TCut1D& engine, SolutionCut1D& candidate, const part1d_array& parts,
                         const stock1d_array& stock)
{
    const int32_t maxPieces = engine.maxPiecesPerBar();
    OpenBars bars(candidate, stock, engine.bladeWidth());
    const int32_t n = bars.size();
    // The ceiling is longer than any leftover in a bar no longer than the last stock entry, so the
    // first fitting bar beats it.
    const double ceiling = stock.count > 0 ? stock[stock.count - 1].length + 1.0 : 1.0;
    int32_t highest = -1;
    for (int32_t i = 0; i < parts.count; ++i) {
        const part1d& part = parts[i];
        // Until a bar is used, every bar is scanned; afterwards only bars up to one past the
        // highest used. With highest 2 and 10 bars the window is bars 0 to 3, and once the last
        // bar is used the window is all bars again.
        const int32_t window = (highest < 0 || highest == n - 1) ? n : highest + 2;
        int32_t chosen = -1;
        double best = ceiling;
        for (int32_t b = 0; b < window; ++b) {
            const BarUtilization& bar = bars[b];
            // The fit test ignores the kerf, like first fit, and skips bars at their piece limit.
            if (bar.waste < part.length || !hasRoom(bar, maxPieces)) continue;
            const double rest = bar.waste - part.length;
            if (rest >= best) continue;
            chosen = b;
            best = rest;
            // The first part goes to the first bar that fits; later parts go to the bar left with
            // the least rest, with ties to the lowest index.
            if (highest < 0) break;
        }
        if (chosen < 0) continue;
        bars.place(chosen, part);
        highest = std::max(highest, chosen);
    }
    bars.close();
}

void FirstFitWithMerge1D(TCut1D& engine, SolutionCut1D& candidate, const part1d_array& parts,
                         const stock1d_array& stock)
{
    const int32_t maxPieces = engine.maxPiecesPerBar();
    const double k = engine.bladeWidth();
    OpenBars bars(candidate, stock, engine.bladeWidth());
    placeFirstFit(bars, parts, maxPieces);

    // A bar is part-used when its leftover lies strictly between zero and its whole length.
    auto partUsed = [](const BarUtilization& bar) { return bar.waste > 0.0 && bar.waste < bar.length; };
    // The pairs to merge grow with the cube of the bars: on a long order
    // this takes long enough for the window to need a word.
    uint32_t ticks = 0;
    // From the last bar down, each untouched bar U can take the contents of one pair of part-used
    // bars V and W to its left. Emptied V and W bars are untouched again, so they can later serve
    // as U.
    for (int32_t u = bars.size() - 1; u >= 0; --u) {
        BarUtilization& U = bars[u];
        if (U.count != 0 || U.waste != U.length) continue;
        bool merged = false;
        for (int32_t v = u - 1; v >= 0 && !merged; --v) {
            BarUtilization& V = bars[v];
            if (!partUsed(V)) continue;
            for (int32_t w = v - 1; w >= 0 && !merged; --w) {
                // Signals the engine every 4096 inner steps.
                if ((++ticks & 4095u) == 0) engine.pulse();
                BarUtilization& W = bars[w];
                if (!partUsed(W)) continue;
                // e is each bar's used length less its last cut, so a short final cut is not
                // carried over; U needs e plus one kerf, and its remaining h must be below the two
                // leftovers together.
                const double e = (V.length - V.waste - V.last_cut) + (W.length - W.waste - W.last_cut);
                const double h = U.length - k - e;
                if (k + e > U.waste) continue;
                if (maxPieces != 0 && V.count + W.count > maxPieces) continue;
                if (!(h < V.waste + W.waste)) continue;

                // With U 100 long, k 2 and e 90, 100 ≥ 94, so U keeps 100 - 2 - 90 - 2 = 6 and the
                // candidate's waste drops by 94; otherwise the last cut overruns and U's leftover
                // becomes 0.
                if (U.waste >= e + 2 * k) {
                    U.waste = h - k;
                    U.last_cut = k;
                    candidate.waste -= e + 2 * k;
                    if (U.waste == 0.0) candidate.bars_with_waste -= 1;
                } else {
                    U.last_cut = U.waste - e;
                    candidate.waste -= U.waste;
                    U.waste = 0.0;
                    candidate.bars_with_waste -= 1;
                }
                // V and W return to their full length as leftover, so the waste they had used
                // comes back, and close later refunds them whole.
                candidate.waste += (V.length - V.waste) + (W.length - W.waste);
                U.pieces = V.pieces;
                U.pieces.insert(U.pieces.end(), W.pieces.begin(), W.pieces.end());
                U.count = V.count + W.count;
                U.used = V.used + W.used;
                U.weight = V.weight + W.weight;
                for (BarUtilization* emptied : {&V, &W}) {
                    emptied->pieces.clear();
                    emptied->count = 0;
                    emptied->used = 0;
                    emptied->weight = 0.0;
                    emptied->last_cut = 0.0;
                    emptied->waste = emptied->length;
                }
                merged = true;
            }
        }
    }

    bars.close();
    // Merges moved pieces between bars, so part_stock is rebuilt from the final bars.
    std::fill(candidate.part_stock.begin(), candidate.part_stock.end(), -1);
    for (const TListaNode* p = candidate.bars.head; p; p = p->next) {
        const auto* bar = static_cast<const BarUtilization*>(p->data);
        for (const bar_piece& piece : bar->pieces)
            if (piece.part >= 0 && piece.part < static_cast<int32_t>(candidate.part_stock.size()))
                candidate.part_stock[static_cast<size_t>(piece.part)] = bar->stock;
    }
}
