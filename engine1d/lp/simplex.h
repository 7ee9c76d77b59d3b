#pragma once
// Two-phase dense tableau simplex for the covering problem of the column
// generators: choose how often to use each pattern so that every kind's
// demand is met at the least total cost.

#include "engine1d/lp/matrix.h"

#include <cstdint>
#include <span>
#include <vector>

class TLista;

class TSimplex {
public:
    static constexpr double kTolerance = 0.000001;
    // Pivots per phase: the one after this many is the last.
    static constexpr int32_t kPivotLimit = 200;

    // patterns: a list of TActivity (N of them), rows: the number of kinds a.
    // costs and fixed have one entry per pattern, demands one per row; a fixed
    // entry of -1 (or below) leaves the pattern free, any other fixes its use
    // and takes its pieces off the demand. fixedCount is the caller's count of
    // fixed patterns; the free columns are counted here, so a wrong count
    // cannot misplace a column.
    // Outputs (written only on success): the least cost of the free patterns,
    // each row's dual, the value of each row's basic variable, each row's basic
    // column, and for each free column the list position of its pattern.
    // A basic column at or above columnMap.size() is a surplus variable.
    // Returns false when the demand cannot be met (or the input is malformed).
    bool Solve(const TLista& patterns, int32_t rows, std::span<const double> costs,
               std::span<const double> demands, std::span<const int32_t> fixed, int32_t fixedCount,
               double& objective, std::vector<double>& duals, std::vector<double>& values,
               std::vector<int32_t>& basis, std::vector<int32_t>& columnMap);

private:
    enum class Phase { One, Two };

    bool buildTableau(const TLista& patterns, std::span<const double> costs,
                      std::span<const double> demands, std::span<const int32_t> fixed);
    void runPhase(Phase phase);
    int32_t enteringColumn(Phase phase) const;
    int32_t leavingRow(int32_t column) const;
    void pivot(int32_t row, int32_t column);
    void freeTableau();

    int32_t m_rows = 0;      // a
    int32_t m_free = 0;      // m
    TDoubleMatrix m_matrix;  // a x (2a + m)
    TDoubleMatrix m_objective1;
    TDoubleMatrix m_objective2;
    TDoubleMatrix m_rhs;     // (a + 2) x 1
    TIntMatrix m_basis;      // 1 x a
    std::vector<int32_t> m_columnMap;
};
