#pragma once
// Stock bars of the linear engine: one record per physical bar, the plain
// table and the merged table that groups identical bars into kinds.

#include <cstddef>
#include <cstdint>
#include <vector>

struct stock1d {
    int32_t length = 0;
    int32_t group = 0;  // groups are used one after another, ascending
    intptr_t data = 0;  // the caller's opaque value
    int32_t index = 0;  // position in the engine's stock table
    double price = 1.0;

    // Same kind: equal length and group, prices within 1e-6.
    bool SameAs(const stock1d& other) const;
};

class stock1d_array {
public:
    std::vector<stock1d> items;
    int32_t count = 0;

    void allocate(int32_t n);
    void clear();
    void assign(const stock1d_array& other);

    stock1d& operator[](int32_t i) { return items[static_cast<size_t>(i)]; }
    const stock1d& operator[](int32_t i) const { return items[static_cast<size_t>(i)]; }
};

struct stock1d_merged {
    int32_t length = 0;
    int32_t count = 1;
    double price = 0.0;
    int32_t first = 0;
};

class stock1d_array_merged {
public:
    std::vector<stock1d_merged> items;
    int32_t count = 0;

    void clear();

    // As part1d_array_merged::Build; a kind keeps its first bar's price.
    static void Build(const stock1d_array& stock, stock1d_array_merged& merged, std::vector<int32_t>& map);
    static void Build(const stock1d* stock, int32_t count, stock1d_array_merged& merged, std::vector<int32_t>& map);

    stock1d_merged& operator[](int32_t i) { return items[static_cast<size_t>(i)]; }
    const stock1d_merged& operator[](int32_t i) const { return items[static_cast<size_t>(i)]; }
};
