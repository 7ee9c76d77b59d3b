// Integer dive over the simplex. Each dive solves the relaxation with the
// node's fixed patterns, then fixes the first fractional basic pattern to
// its floor; with one dive the result is the root relaxation itself.
#include "engine1d/lp/int_solver.h"

#include "engine1d/lp/activity.h"

#include <cmath>

namespace {
constexpr double kIntegralTolerance = TSimplex::kTolerance;
}

// A negative count gives an empty node; every pattern starts free (-1).
TFixedSolution::TFixedSolution(int32_t patternCount)
    : patterns(patternCount > 0 ? patternCount : 0)
{
    fixed.assign(static_cast<size_t>(patterns), -1);
}

TIntSolver::~TIntSolver()
{
    deleteNodes();
}

void TIntSolver::deleteNodes()
{
    for (TListaNode* p = m_nodes.head; p; p = p->next) delete static_cast<TFixedSolution*>(p->data);
    m_nodes.Clear();
}

// The node list never holds more than one node: each step solves the head, fixes one pattern and
// re-appends the same node, so the search is a single dive whose fixings add up.
bool TIntSolver::Solve(TLista& patterns, int32_t rows, std::span<const double> costs,
                       std::span<const double> demands, int32_t nodeLimit, std::vector<double>& duals)
{
    if (nodeLimit < 1) nodeLimit = 1;
    const int32_t n = patterns.count;
    if (n < 0 || costs.size() < static_cast<size_t>(n)) return false;

    std::vector<TActivity*> byPosition;
    byPosition.reserve(static_cast<size_t>(n));
    // Lets the pattern positions the simplex reports (columnMap entries) reach the list's patterns
    // directly.
    for (TListaNode* p = patterns.head; p; p = p->next) byPosition.push_back(static_cast<TActivity*>(p->data));

    deleteNodes();
    m_nodes.Append(new TFixedSolution(n));

    // Larger than any real cost, so the first integral node found is taken.
    double best = 1.7e307;
    int32_t dives = 0;
    bool rootSolved = false;
    std::vector<double> rootValues, rootDuals;
    std::vector<int32_t> rootBasis, rootMap;

    double objective = 0.0;
    std::vector<double> nodeDuals, values;
    std::vector<int32_t> basis, columnMap;

    while (m_nodes.count > 0 && dives < nodeLimit) {
        auto* u = static_cast<TFixedSolution*>(m_nodes.head->data);
        // A failed solve ends the dive as if the limit were reached, so the root relaxation is
        // written back below.
        if (!m_simplex.Solve(patterns, rows, costs, demands, u->fixed, u->fixed_count, objective,
                             nodeDuals, values, basis, columnMap)) {
            dives = nodeLimit;
            break;
        }
        // The first solve is the root: it is kept as the fallback answer.
        if (!rootSolved) {
            rootSolved = true;
            rootValues = values;
            rootBasis = basis;
            rootDuals = nodeDuals;
            rootMap = columnMap;
        }

        // Basis entries of m and above are surplus columns, not patterns, and are skipped.
        const int32_t m = static_cast<int32_t>(columnMap.size());
        int32_t fractionalRow = -1;
        for (int32_t k = 0; k < rows; ++k) {
            const double v = values[k];
            // Example: 2.3 leaves 0.3 above the tolerance and is fractional; 2.0 is not.
            if (basis[k] < m && v >= kIntegralTolerance && v - std::trunc(v) > kIntegralTolerance) {
                fractionalRow = k;
                break;
            }
        }

        // Integral: the cost counts the fixed patterns too, and both the basic and the fixed
        // patterns get their values before the dive ends.
        if (fractionalRow < 0) {
            const double total = objective + u->fixed_cost;
            if (total + kIntegralTolerance < best) {
                best = total;
                duals = nodeDuals;
                for (int32_t k = 0; k < rows; ++k)
                    if (basis[k] < m && values[k] >= kIntegralTolerance) byPosition[columnMap[basis[k]]]->value = values[k];
                for (int32_t p = 0; p < n; ++p)
                    if (u->fixed[p] >= 0) byPosition[p]->value = u->fixed[p];
            }
            delete u;
            m_nodes.RemoveFirst();
            break;
        }

        // Fixes that pattern to its floor: a value of 2.6 with cost 1.5 becomes 2, adding 3.0 to
        // fixed_cost; the next solve takes twice its counts off the demands.
        const int32_t p = columnMap[basis[fractionalRow]];
        const double floorValue = std::floor(values[fractionalRow]);
        u->fixed[p] = static_cast<int32_t>(floorValue);
        u->fixed_count += 1;
        u->fixed_cost += floorValue * costs[p];
        m_nodes.RemoveFirst();
        m_nodes.Append(u);
        ++dives;
    }

    // Reached when the dives ran out or a solve failed; with nodeLimit 1 a fractional root gives
    // exactly the root values and duals.
    if (dives >= nodeLimit && rootSolved) {
        const int32_t m = static_cast<int32_t>(rootMap.size());
        for (int32_t k = 0; k < rows; ++k)
            if (rootBasis[k] < m && rootValues[k] >= kIntegralTolerance) byPosition[rootMap[rootBasis[k]]]->value = rootValues[k];
        duals = rootDuals;
    }
    // Frees the node still queued when the loop stopped without finding an integral node.
    deleteNodes();
    return rootSolved;
}
