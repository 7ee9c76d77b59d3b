#pragma once
// Passes over finished solutions with angled pieces: trying every piece
// order of short bars whose mitres do not meet, and laying square-cut bars
// out again with the true angled pieces.

#include "engine1d/part1d.h"
#include "engine1d/solution_cut1d.h"

#include <array>
#include <cstdint>

class TCut1D;

// Every order of up to five positions: the first n! rows are exactly the
// orders of the first n positions, the others keeping their place.
struct PermutationTable {
    std::array<std::array<int32_t, 5>, 120> rows{};
    static constexpr std::array<int32_t, 6> kFactorial{1, 1, 2, 6, 24, 120};
    PermutationTable();
};
const PermutationTable& permutationTable();

// Method 25.
void ReorderAngledBars(TCut1D& engine, SolutionCut1D& solution);
// Lays every bar of a solution found on square-cut copies out with the true
// angled pieces (looked up by index in the engine's demand table).
void RelayAngledBars(TCut1D& engine, SolutionCut1D& solution, const part1d_array& parts);
