#pragma once
// The fixed orders of the rectangular engines: the order in which stock
// sheets are tried and pieces handed to a run, the five seeding orders of the
// genetic engines (0 to 4), the random shuffle of runs of identical pieces,
// and an integer sort that carries a parallel array along. Equal keys keep
// their table order.

#include "engine2d/sheet_records.h"
#include "engine2d/stable_order.h"

#include <cstddef>
#include <cstdint>

// Smaller value first, then smaller area (beyond 0.0001), then smaller index.
void SortStock(stock2d* table, int32_t lo, int32_t hi);
// Smaller value first, then smaller fit count, then larger area (beyond 0.001).
void SortParts(part2d* table, int32_t lo, int32_t hi);

// Seeding order 0: the index array lists the pieces in the order of SortParts.
void SortPartIndexByArea(const part2d* pieces, int32_t* order, int32_t lo, int32_t hi);
// Seeding order 1: runs of equal size, per priority group, larger count first
// (then larger total area).
void OrderRunsByCount(const part2d* pieces, int32_t* order, int32_t n, const int32_t* groupEnds,
                      int32_t groupCount);
// Seeding order 2: runs of equal size, per priority group, larger total area
// first.
void OrderRunsByArea(const part2d* pieces, int32_t* order, int32_t n, const int32_t* groupEnds,
                     int32_t groupCount);
// Seeding order 3: value, fit count, then the longer side, larger first.
void SortPartIndexByLongerSide(const part2d* pieces, int32_t* order, int32_t lo, int32_t hi);
// Seeding order 4: value, fit count, then the shorter side, larger first.
void SortPartIndexByShorterSide(const part2d* pieces, int32_t* order, int32_t lo, int32_t hi);

// Fills the permutation with the identity and then swaps neighbouring runs of
// equal-sized pieces at random within each priority group (the engines' random
// generator).
void ShuffleIdenticalRuns(const part2d* pieces, int32_t* order, int32_t n, const int32_t* groupEnds,
                          int32_t groupCount);

// Sorts keys lo .. hi ascending and moves the parallel entries along.
template <class Pair>
void SortIntsWithPairs(int32_t* keys, Pair* pairs, int32_t lo, int32_t hi)
{
    if (!keys || !pairs || lo < 0 || hi <= lo) return;
    const int32_t n = hi - lo + 1;
    std::vector<int32_t> order(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) order[static_cast<size_t>(i)] = lo + i;
    engine2d::stableSortBy(order.data(), n,
                           [keys](int32_t a, int32_t b) { return keys[a] < keys[b]; });
    std::vector<int32_t> sortedKeys(static_cast<size_t>(n));
    std::vector<Pair> sortedPairs(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        sortedKeys[static_cast<size_t>(i)] = keys[order[static_cast<size_t>(i)]];
        sortedPairs[static_cast<size_t>(i)] = pairs[order[static_cast<size_t>(i)]];
    }
    for (int32_t i = 0; i < n; ++i) {
        keys[lo + i] = sortedKeys[static_cast<size_t>(i)];
        pairs[lo + i] = sortedPairs[static_cast<size_t>(i)];
    }
}
