#pragma once
// The result of a linear run: the cut bars in order, the piece-to-stock and
// stock-to-bar maps, the totals, and the ordering of two results.

#include "model/lista.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BarUtilization;

class SolutionCut1D {
public:
    int64_t cut_length = 0;   // sum of the bars' used lengths
    int64_t bar_length = 0;   // sum of the bars' lengths
    int32_t bars_with_waste = 0;
    std::vector<int32_t> part_stock; // per piece index: stock index, or -1 when not cut
    std::vector<int32_t> stock_bar;  // per stock index: position in bars, or -1 when unused
    int32_t stock_count = 0;
    int32_t part_count = 0;
    double waste = 0.0;
    double price = 0.0;
    double weight = 0.0;
    double gross_waste = 0.0;
    TLista bars; // of BarUtilization, owned

    SolutionCut1D() = default;
    ~SolutionCut1D();
    SolutionCut1D(const SolutionCut1D&) = delete;
    SolutionCut1D& operator=(const SolutionCut1D&) = delete;

    // Deletes the bars, zeroes the totals, frees both maps and both counts.
    void Clear();
    // Deletes the bars, sizes both maps to the counts set by the caller and
    // fills them with -1, zeroes the totals.
    void Reset();
    void Assign(const SolutionCut1D& other);
    bool IsBetter(const SolutionCut1D& other, double tolerance) const;
    // Moves other's bars behind this solution's, merges the maps and adds the totals.
    void Append(SolutionCut1D& other);

    BarUtilization* bar(int32_t position) const { return static_cast<BarUtilization*>(bars.GetAt(position)); }

private:
    void deleteBars();
    void zeroTotals();
};
