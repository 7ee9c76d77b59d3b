// Two-phase dense tableau simplex. Phase 1 drives the artificial variables
// out of the basis (minimising their sum); phase 2 minimises the pattern
// costs from the feasible basis phase 1 left. The tableau lives for one call.
#include "engine1d/lp/simplex.h"

#include "engine1d/lp/activity.h"
#include "model/lista.h"

#include <cmath>
#include <utility>

namespace {
constexpr double kEps = TSimplex::kTolerance;
}

// Columns: free patterns in [0, m), surplus columns (-1) in [m, m+a), artificials (+1) in [m+a,
// 2a+m); with 2 rows and 3 free patterns that is 7 columns, the artificial of row 1 being column
// 6. Fixed patterns get no column: their multiplicity times their counts is taken off the demands
// instead.
bool TSimplex::buildTableau(const TLista& patterns, std::span<const double> costs,
                            std::span<const double> demands, std::span<const int32_t> fixed)
{
    const int32_t a = m_rows;
    std::vector<double> d(demands.begin(), demands.begin() + a);

    m_free = 0;
    for (int32_t i = 0; i < patterns.count; ++i)
        if (fixed[i] < 0) ++m_free;
    const int32_t m = m_free;
    const int32_t columns = 2 * a + m;

    m_matrix.resize(a, columns);
    m_objective1.resize(1, columns);
    m_objective2.resize(1, columns);
    // Rows 0..a-1 hold the constraint right-hand sides, row a the value of the cost objective and
    // row a+1 the phase-1 objective.
    m_rhs.resize(a + 2, 1);
    m_basis.resize(1, a);
    m_columnMap.assign(static_cast<size_t>(m), 0);

    int32_t column = 0;
    int32_t position = 0;
    for (const TListaNode* node = patterns.head; node; node = node->next, ++position) {
        const auto* pattern = static_cast<const TActivity*>(node->data);
        if (fixed[position] < 0) {
            double sum = 0.0;
            for (int32_t k = 0; k < a; ++k) {
                const double c = pattern->countOf(k);
                m_matrix.at(k, column) = c;
                sum += c;
            }
            // A pattern's phase-1 reduced cost is its column sum, as the artificial basis is
            // priced out; surplus columns get -1 below.
            m_objective1.at(0, column) = sum;
            m_objective2.at(0, column) = costs[position];
            m_columnMap[column] = position;
            ++column;
        } else {
            const double v = fixed[position];
            for (int32_t k = 0; k < a; ++k) d[k] -= v * pattern->countOf(k);
        }
    }

    double total = 0.0;
    for (int32_t k = 0; k < a; ++k) {
        m_matrix.at(k, m + k) = -1.0;
        m_matrix.at(k, m + a + k) = 1.0;
        m_rhs.at(k, 0) = d[k];
        m_objective1.at(0, m + k) = -1.0;
        // The starting basis is the artificials, carrying the net demands.
        m_basis.at(0, k) = m + a + k;
        total += d[k];
    }
    m_rhs.at(a, 0) = 0.0;
    m_rhs.at(a + 1, 0) = total;
    return true;
}

int32_t TSimplex::enteringColumn(Phase phase) const
{
    // Phase 1 takes the largest reduced cost (a later column wins a tie within
    // the tolerance); phase 2 the smallest, a later column winning only when
    // it is smaller by the tolerance. The current objective row is row 1
    // after the rows were exchanged between the phases.
    const int32_t columns = m_objective1.columnCount();
    // With best starting at 0 only a column beyond the tolerance qualifies; -1 tells runPhase that
    // the phase's optimum is reached.
    double best = 0.0;
    int32_t choice = -1;
    for (int32_t j = 0; j < columns; ++j) {
        const double b = m_objective1.at(0, j);
        if (phase == Phase::One) {
            if (b >= kEps && b + kEps >= best) {
                choice = j;
                best = b;
            }
        } else {
            if (b <= kEps && b + kEps <= best) {
                choice = j;
                best = b;
            }
        }
    }
    return choice;
}

// Ratio test over the rows whose entry in the column is at least the tolerance; -1 when none is,
// which runPhase reads as unbounded.
int32_t TSimplex::leavingRow(int32_t column) const
{
    double best = 1.7e308;
    int32_t choice = -1;
    for (int32_t i = 0; i < m_rows; ++i) {
        const double e = m_matrix.at(i, column);
        if (e < kEps) continue;
        const double r = m_rhs.at(i, 0) / e;
        if (r <= best - kEps) {
            choice = i;
            best = r;
        } else if (choice >= 0 && std::fabs(r - best) <= kEps
                   && m_basis.at(0, i) < m_basis.at(0, choice)) {
            choice = i; // Bland-like tie break keeps degenerate pivots from cycling
        }
    }
    return choice;
}

// Eliminates column c from every other row and from both objective rows using the unscaled pivot
// row, which is divided by its pivot entry only at the end; scaling it first would change the
// factors f. Right-hand side a+1 follows the first objective row and a the second, so the cost
// objective stays priced out through phase 1.
void TSimplex::pivot(int32_t p, int32_t c)
{
    const int32_t a = m_rows;
    const int32_t columns = m_matrix.columnCount();
    const double e = m_matrix.at(p, c);
    const double* pivotRow = m_matrix.row(p);
    const double pivotRhs = m_rhs.at(p, 0);

    for (int32_t i = 0; i < a; ++i) {
        if (i == p) continue;
        const double f = m_matrix.at(i, c) / e;
        if (f == 0.0) continue;
        double* r = m_matrix.row(i);
        for (int32_t j = 0; j < columns; ++j) r[j] -= f * pivotRow[j];
        m_rhs.at(i, 0) -= f * pivotRhs;
    }
    const double f1 = m_objective1.at(0, c) / e;
    double* o1 = m_objective1.row(0);
    for (int32_t j = 0; j < columns; ++j) o1[j] -= f1 * pivotRow[j];
    m_rhs.at(a + 1, 0) -= f1 * pivotRhs;

    const double f2 = m_objective2.at(0, c) / e;
    double* o2 = m_objective2.row(0);
    for (int32_t j = 0; j < columns; ++j) o2[j] -= f2 * pivotRow[j];
    m_rhs.at(a, 0) -= f2 * pivotRhs;

    double* r = m_matrix.row(p);
    for (int32_t j = 0; j < columns; ++j) r[j] /= e;
    m_rhs.at(p, 0) /= e;
    m_basis.at(0, p) = c;
}

// Stops at the optimum, at an unbounded column or, without any signal, after kPivotLimit pivots;
// the caller only sees the final tableau.
void TSimplex::runPhase(Phase phase)
{
    int32_t pivots = 0;
    for (;;) {
        const int32_t c = enteringColumn(phase);
        if (c < 0) return;
        const int32_t p = leavingRow(c);
        if (p < 0) return; // unbounded in this direction
        pivot(p, c);
        if (++pivots > kPivotLimit) return;
    }
}

void TSimplex::freeTableau()
{
    m_matrix.clear();
    m_objective1.clear();
    m_objective2.clear();
    m_rhs.clear();
    m_basis.clear();
    m_columnMap.clear();
    m_columnMap.shrink_to_fit();
}

// Fails on a short cost, demand or fixed span, a negative count, a null pattern, or when phase 1
// ends infeasible; on failure the output vectors are left untouched.
bool TSimplex::Solve(const TLista& patterns, int32_t rows, std::span<const double> costs,
                     std::span<const double> demands, std::span<const int32_t> fixed,
                     int32_t /*fixedCount*/, double& objective, std::vector<double>& duals,
                     std::vector<double>& values, std::vector<int32_t>& basis,
                     std::vector<int32_t>& columnMap)
{
    const int32_t n = patterns.count;
    if (rows < 0 || n < 0 || costs.size() < static_cast<size_t>(n)
        || demands.size() < static_cast<size_t>(rows) || fixed.size() < static_cast<size_t>(n))
        return false;
    for (const TListaNode* node = patterns.head; node; node = node->next)
        if (!node->data) return false;

    m_rows = rows;
    buildTableau(patterns, costs, demands, fixed);
    const int32_t a = m_rows;
    const int32_t m = m_free;

    runPhase(Phase::One);

    // Feasible only when the artificial sum is zero within the tolerance and no artificial is
    // still basic.
    bool feasible = std::fabs(m_rhs.at(a + 1, 0)) <= kEps;
    for (int32_t k = 0; feasible && k < a; ++k)
        if (m_basis.at(0, k) >= m + a) feasible = false;
    if (!feasible) {
        freeTableau();
        return false;
    }

    // Hides the artificial columns, then swaps so the first objective row, which enteringColumn
    // and right-hand side a+1 follow, becomes the cost row; row a+1 takes the cost objective's
    // value from row a.
    m_matrix.shrinkColumns(m + a);
    m_objective1.shrinkColumns(m + a);
    m_objective2.shrinkColumns(m + a);
    std::swap(m_objective1, m_objective2);
    m_rhs.at(a + 1, 0) = m_rhs.at(a, 0);

    runPhase(Phase::Two);

    // The objective row holds the negated value, hence the sign; each row's dual is the reduced
    // cost of its surplus column m+k.
    objective = -m_rhs.at(a + 1, 0);
    duals.assign(static_cast<size_t>(a), 0.0);
    values.assign(static_cast<size_t>(a), 0.0);
    basis.assign(static_cast<size_t>(a), 0);
    for (int32_t k = 0; k < a; ++k) {
        duals[k] = m_objective1.at(0, m + k);
        values[k] = m_rhs.at(k, 0);
        // basis[k] is a tableau column; callers keep entries below m and map them through
        // columnMap to pattern positions.
        basis[k] = m_basis.at(0, k);
    }
    columnMap = m_columnMap;
    freeTableau();
    return true;
}
