#pragma once
// The table of factor pairs from which the engines lay i equal pieces out as a
// block of a columns by b rows: entry i lists every ordered (a, b) with
// a * b = i.

#include <cstdint>

struct FactorPair {
    int32_t a = 0;
    int32_t b = 0;
};

struct FactorPairs {
    int32_t count = 0;
    FactorPair* pairs = nullptr;
};

// N + 1 entries; entry 0 is empty. For each divisor j of i with j <= i / j, in
// increasing j: (j, i / j) and, when different, (i / j, j). N below 0 gives
// no table.
FactorPairs* BuildFactorPairTable(int32_t n);
// Frees the pair arrays of entries 0 .. N and the table; a missing table is
// left alone.
void FreeFactorPairTable(FactorPairs* table, int32_t n);
