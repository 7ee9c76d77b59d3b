#pragma once
// One individual of the single-bar genetic search: an order of the offered
// pieces and what the angled layout made of it.

#include <cstddef>
#include <cstdint>
#include <vector>

class Chromosome1D {
public:
    std::vector<int32_t> order; // positions in the optimiser's part table
    int64_t laid_length = 0;    // sum of the lengths the layout placed
    double net_length = 0.0;    // less each piece's nesting allowance
    double used_length = 0.0;   // net length plus the kerfs along the bar

    Chromosome1D() = default;
    Chromosome1D(const Chromosome1D&) = default;
    Chromosome1D(Chromosome1D&&) noexcept = default;
    Chromosome1D& operator=(const Chromosome1D&) = default;
    Chromosome1D& operator=(Chromosome1D&&) noexcept = default;
    ~Chromosome1D();
};
