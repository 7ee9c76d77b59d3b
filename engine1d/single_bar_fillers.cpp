// The two fillers of square-cut pieces. The exact filler finds every end
// position reachable with a subset of the pieces (a kerf between neighbours,
// none before the first) and takes the highest one whose leftover is
// acceptable; the greedy filler takes pieces in order while they fit.
#include "engine1d/single_bar_optimization.h"

#include <algorithm>
#include <new>

bool TSingleBarOptimization::exactFillerFits(int32_t barLength) const
{
    return barLength >= 0 && (int64_t{barLength} + 1) * kExactFillerBytesPerUnit <= kExactFillerMemoryBudget;
}

void TSingleBarOptimization::greedyFill(part1d_array& local)
{
    const int64_t n = m_barLength;
    const int64_t k = m_kerf;
    int64_t used = 0;
    m_pieceCount = 0;
    m_weight = 0.0;
    m_endCut = 0;

    for (int32_t i = 0; i < local.count; ++i) {
        if (local[i].placed) continue;
        const int64_t length = local[i].length;
        const bool room = m_maxPieces == 0 || m_pieceCount < m_maxPieces;
        if (used + length == n && room) {
            m_endCut = 0;
            take(local, i);
            used = n;
            break;
        }
        if (used + length >= n || !room) continue;
        const int64_t e = std::min(k, n - used - length);
        m_endCut = static_cast<int32_t>(e);
        take(local, i);
        used += length + e;
    }

    // A leftover that is neither scrap nor a remnant: give the last piece back once.
    if (m_pieceCount >= 1 && m_scrapLimit < n - used && n - used < m_remnantLimit) {
        const int32_t last = m_pattern[static_cast<size_t>(m_pieceCount - 1)].part;
        local[last].placed = 0;
        m_weight -= local[last].weight;
        used -= local[last].length + m_endCut;
        m_endCut = m_kerf;
        --m_pieceCount;
    }

    m_leftover = static_cast<double>(n - used);
    int64_t lengths = 0;
    for (int32_t j = 0; j < m_pieceCount; ++j) lengths += local[m_pattern[static_cast<size_t>(j)].part].length;
    m_grossWaste = static_cast<double>(n - lengths);
}

void TSingleBarOptimization::exactFill(part1d_array& local)
{
    const int32_t n = m_barLength;
    const int64_t k = m_kerf;
    m_pieceCount = 0;
    m_weight = 0.0;
    m_endCut = 0;

    if (n != m_tableSize) {
        try {
            const size_t size = static_cast<size_t>(n) + 1;
            m_reach.assign(size, 0);
            m_predecessor.assign(size, -1);
            m_reached.assign(size, 0);
            m_tableSize = n;
        } catch (const std::bad_alloc&) {
            m_reach = {};
            m_predecessor = {};
            m_reached = {};
            m_tableSize = -1;
            m_reachedCount = 0;
            greedyFill(local);
            return;
        }
    } else {
        for (int32_t j = 0; j < m_reachedCount; ++j) {
            const int32_t p = m_reached[static_cast<size_t>(j)];
            m_reach[static_cast<size_t>(p)] = 0;
            m_predecessor[static_cast<size_t>(p)] = -1;
        }
    }

    m_reachedCount = 0;
    m_reach[0] = 1;
    m_reached[static_cast<size_t>(m_reachedCount++)] = 0;
    int32_t h = 0;

    for (int32_t i = 0; i < local.count && !m_reach[static_cast<size_t>(n)]; ++i) {
        const int64_t length = local[i].length;
        // Marks the end reached by piece i after position p; true once the bar is full.
        auto extend = [&](int32_t p) {
            const int64_t target = p == 0 ? p + length : p + k + length;
            if (target < 0 || target > n || m_reach[static_cast<size_t>(target)]) return false;
            m_reach[static_cast<size_t>(target)] = 1;
            m_predecessor[static_cast<size_t>(target)] = i;
            m_reached[static_cast<size_t>(m_reachedCount++)] = static_cast<int32_t>(target);
            h = std::max(h, static_cast<int32_t>(target));
            return target == n;
        };
        const int32_t known = m_reachedCount;
        if (known < h) {
            for (int32_t j = known - 1; j >= 0; --j)
                if (extend(m_reached[static_cast<size_t>(j)])) break;
        } else {
            // Only positions reached before this piece: each piece is used once.
            for (int32_t p = h; p >= 0; --p)
                if (m_reach[static_cast<size_t>(p)] && m_predecessor[static_cast<size_t>(p)] != i && extend(p)) break;
        }
    }

    int32_t chosen = 0;
    for (int32_t b = h; b >= 1; --b) {
        if (m_reach[static_cast<size_t>(b)] && acceptable(int64_t{n} - b - k)) {
            chosen = b;
            break;
        }
    }

    int64_t leftover = int64_t{n} - chosen - k;
    // The pieces are read back from the bar's end towards its start.
    int64_t b = chosen;
    for (int32_t steps = 0; b > 0 && steps < local.count; ++steps) {
        const int32_t i = m_predecessor[static_cast<size_t>(b)];
        if (i < 0) break;
        take(local, i);
        b -= local[i].length + k;
    }

    if (leftover < 0) {
        leftover = 0;
        m_endCut = n - chosen;
    } else {
        m_endCut = m_kerf;
    }
    m_leftover = static_cast<double>(leftover);
    int64_t lengths = 0;
    for (int32_t j = 0; j < m_pieceCount; ++j) lengths += local[m_pattern[static_cast<size_t>(j)].part].length;
    m_grossWaste = static_cast<double>(int64_t{n} - lengths);
}
