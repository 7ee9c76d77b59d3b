#pragma once
// Integer layer over the simplex: dives towards an integer covering by
// fixing one fractional pattern at a time (not a full branch and bound).

#include "engine1d/lp/simplex.h"
#include "model/lista.h"

#include <cstdint>
#include <span>
#include <vector>

// One node of the dive: the fixed multiplicity of each pattern (-1 = free).
class TFixedSolution {
public:
    std::vector<int32_t> fixed;
    int32_t patterns = 0;
    int32_t fixed_count = 0;
    double fixed_cost = 0.0;

    explicit TFixedSolution(int32_t patternCount);
};

class TIntSolver {
public:
    TIntSolver() = default;
    ~TIntSolver();
    TIntSolver(const TIntSolver&) = delete;
    TIntSolver& operator=(const TIntSolver&) = delete;

    // patterns: a list of TActivity; costs one per pattern, demands one per
    // row. nodeLimit is the number of dives (below 1 counts as 1). On success
    // the patterns the returned solution uses get their value (the others are
    // left alone: the caller zeroes them first) and duals holds one dual per
    // row. Returns whether the root relaxation was solved.
    bool Solve(TLista& patterns, int32_t rows, std::span<const double> costs,
               std::span<const double> demands, int32_t nodeLimit, std::vector<double>& duals);

private:
    void deleteNodes();

    TSimplex m_simplex;
    TLista m_nodes; // of TFixedSolution
};
