// Builds the divisor-pair table of 1 .. N that the block placement of the
// engines walks.

#include "engine2d/factor_pairs.h"

#include <cstddef>
#include <vector>

FactorPairs* BuildFactorPairTable(int32_t n)
{
    if (n < 0) return nullptr;
    auto* table = new FactorPairs[static_cast<size_t>(n) + 1];
    // Counting first lets every entry get an array of its exact size.
    std::vector<int32_t> counts(static_cast<size_t>(n) + 1, 0);
    for (int64_t j = 1; j * j <= n; ++j)
        for (int64_t k = j; j * k <= n; ++k) counts[static_cast<size_t>(j * k)] += (k == j) ? 1 : 2;
    for (int32_t i = 1; i <= n; ++i) {
        table[i].pairs = new FactorPair[static_cast<size_t>(counts[i])];
        table[i].count = 0;
    }
    for (int64_t j = 1; j * j <= n; ++j) {
        for (int64_t k = j; j * k <= n; ++k) {
            FactorPairs& e = table[j * k];
            e.pairs[e.count++] = FactorPair{int32_t(j), int32_t(k)};
            if (k != j) e.pairs[e.count++] = FactorPair{int32_t(k), int32_t(j)};
        }
    }
    return table;
}

void FreeFactorPairTable(FactorPairs* table, int32_t n)
{
    if (!table) return;
    for (int32_t i = 0; i <= n; ++i) delete[] table[i].pairs;
    delete[] table;
}
