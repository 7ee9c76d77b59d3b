// The single-bar optimiser's genetic search over piece orders for pieces with
// angled ends: eight individuals, each generation one swap-mutated child per
// individual that replaces it when better. Every order is evaluated by the
// angled layout; more laid length wins, then less used length.
#include "engine1d/single_bar_optimization.h"

#include "engine1d/angled_layout.h"
#include "platform/random.h"

#include <numeric>
#include <utility>

namespace {

// Two positions drawn one after the other, then exchanged.
void swapRandomPositions(std::vector<int32_t>& order, int32_t count)
{
    const int32_t a = platform::engineRand() % count;
    const int32_t b = platform::engineRand() % count;
    std::swap(order[static_cast<size_t>(a)], order[static_cast<size_t>(b)]);
}

} // namespace

void TSingleBarOptimization::layOut(const part1d_array& local, Chromosome1D& individual)
{
    LayoutAngledPiecesOnBar(local.count, local, individual, m_layoutCount, m_layoutBuffer, m_maxPieces, m_kerf,
                            m_barLength, m_profileWidth, m_tolerance, m_scrapLimit, m_remnantLimit);
}

// The last layout was the individual's: it becomes the pattern.
void TSingleBarOptimization::adoptBest(const Chromosome1D& individual)
{
    m_pieceCount = m_layoutCount;
    std::copy(m_layoutBuffer.begin(), m_layoutBuffer.begin() + m_layoutCount, m_pattern.begin());
    const double end = m_barLength - individual.used_length - m_kerf;
    m_leftover = end > 0.0 ? end : 0.0;
    m_grossWaste = m_barLength - individual.net_length;
    // The closing cut is the kerf unless the bar ends first.
    const double room = m_barLength - individual.used_length;
    m_endCut = room >= m_kerf ? m_kerf : (room > 0.0 ? static_cast<int32_t>(room) : 0);
    m_bestLaid = individual.laid_length;
    m_bestUsed = individual.used_length;
}

void TSingleBarOptimization::geneticSearch(part1d_array& local)
{
    const int32_t count = local.count;
    auto better = [this](int64_t laidX, double usedX, int64_t laidY, double usedY) {
        return laidX > laidY || (laidX == laidY && usedX < usedY - m_tolerance);
    };

    platform::engineSrand(static_cast<uint32_t>(m_seed));
    m_layoutBuffer.assign(static_cast<size_t>(count), bar_piece{});
    for (int32_t i = 0; i < kPopulationSize; ++i) {
        std::vector<int32_t>& order = m_population[static_cast<size_t>(i)].order;
        order.resize(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        if (i == 0) continue;
        for (int32_t s = 0; s < count / 2; ++s) swapRandomPositions(order, count);
    }

    layOut(local, m_population[0]);
    adoptBest(m_population[0]);
    for (int32_t i = 1; i < kPopulationSize; ++i) {
        Chromosome1D& x = m_population[static_cast<size_t>(i)];
        layOut(local, x);
        if (better(x.laid_length, x.used_length, m_bestLaid, m_bestUsed)) adoptBest(x);
    }

    m_improved = 1;
    Chromosome1D child;
    for (;;) {
        // Only the generation callback (or Stop) ends the search; without one
        // the search keeps its initial population rather than run forever.
        if (m_onGeneration.m_function)
            m_onGeneration.m_function(m_onGeneration.m_engine, m_onGeneration.m_context);
        else
            m_idle = 1;
        m_improved = 0;
        if (m_idle) break;

        for (int32_t i = 0; i < kPopulationSize; ++i) {
            Chromosome1D& x = m_population[static_cast<size_t>(i)];
            child.order = x.order;
            for (int32_t s = 0; s < count / 10 + 1; ++s) swapRandomPositions(child.order, count);
            layOut(local, child);
            if (better(child.laid_length, child.used_length, x.laid_length, x.used_length)) {
                std::swap(x, child);
                if (better(x.laid_length, x.used_length, m_bestLaid, m_bestUsed)) {
                    adoptBest(x);
                    m_improved = 1;
                }
            }
        }
    }

    m_weight = 0.0;
    for (int32_t j = 0; j < m_pieceCount; ++j) {
        part1d& p = local[m_pattern[static_cast<size_t>(j)].part];
        p.placed = 1;
        m_weight += p.weight;
    }
}
