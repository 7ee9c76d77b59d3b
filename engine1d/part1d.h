#pragma once
// Demand pieces of the linear engine: one record per piece, the plain table
// and the merged table that groups identical pieces into kinds.

#include <cstddef>
#include <cstdint>
#include <vector>

struct part1d {
    int32_t placed = 0;  // taken mark of the single-bar optimiser
    int32_t length = 0;
    int32_t value = 0;   // the caller's ordering key, before the length
    intptr_t data = 0;   // the caller's opaque value
    int32_t index = 0;   // position in the engine's demand table
    double angle1 = 90.0;
    double angle2 = 90.0;
    double weight = 0.0;

    // Same kind: equal length, both angles and the weight within 1e-6.
    bool SameAs(const part1d& other) const;
};

// One block of records and a count. The count may shrink below the block
// (a run can drop pieces from the end) without reallocating.
class part1d_array {
public:
    std::vector<part1d> items;
    int32_t count = 0;

    // n default records (n <= 0 empties the table).
    void allocate(int32_t n);
    void clear();
    // A copy of other's first count records.
    void assign(const part1d_array& other);

    part1d& operator[](int32_t i) { return items[static_cast<size_t>(i)]; }
    const part1d& operator[](int32_t i) const { return items[static_cast<size_t>(i)]; }
};

struct part1d_merged {
    int32_t length = 0;
    int32_t count = 1;
    int32_t first = 0;
    double angle1 = 90.0;
    double angle2 = 90.0;
};

class part1d_array_merged {
public:
    std::vector<part1d_merged> items;
    int32_t count = 0;

    void clear();

    // Groups neighbouring records of one kind (callers sort first). map gets
    // one entry per record index up to the largest, holding the merged
    // position of that record (-1 for an index no record has).
    static void Build(const part1d_array& parts, part1d_array_merged& merged, std::vector<int32_t>& map);
    static void Build(const part1d* parts, int32_t count, part1d_array_merged& merged, std::vector<int32_t>& map);

    part1d_merged& operator[](int32_t i) { return items[static_cast<size_t>(i)]; }
    const part1d_merged& operator[](int32_t i) const { return items[static_cast<size_t>(i)]; }
};
