#pragma once
// The records every rectangular engine shares: the demand piece and the stock
// sheet as the engines see them (integer sizes in the caller's unit), their
// tables, the merged tables in which identical items are counted once, and the
// placed piece, cut, waste and region of a sheet layout. Origin top-left; x
// runs along a sheet's width, y along its height.

#include <cstddef>
#include <cstdint>
#include <vector>

// One demand item (a row of quantity n is n items).
struct part2d {
    int32_t width = 0;
    int32_t height = 0;
    // 0: keep the orientation; any other value: may take a quarter turn;
    // 255: not given.
    uint8_t rotation = 255;
    // 1: offered turned, width and height exchanged.
    uint8_t turned = 0;
    int32_t index = 0;
    int32_t userData = 0;
    // Priority: smaller values are placed first.
    int32_t value = 0;
    // Stock sheets whose whole size holds the piece either way round.
    int32_t fitCount = 0;
    uint8_t grain = 255;
};

// A defect of a stock sheet that no piece may cover; with no width or no
// height (a line or a point), one no piece may lie across.
struct stock_hole {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t value = 0;
};

// One stock sheet; it owns its hole table.
struct stock2d {
    int32_t width = 0;
    int32_t height = 0;
    int32_t userData = 0;
    int32_t topTrim = 0;    // along y = 0
    int32_t leftTrim = 0;   // along x = 0
    int32_t bottomTrim = 0; // along y = height
    int32_t rightTrim = 0;  // along x = width
    // Priority: sheets of smaller value are used first.
    int32_t value = 0;
    int32_t index = 0;
    int32_t holeCount = 0;
    stock_hole* holes = nullptr;
    uint8_t grain = 255;
    double area = 0.0;

    stock2d() = default;
    stock2d(const stock2d& other);
    stock2d(stock2d&& other) noexcept;
    stock2d& operator=(const stock2d& other);
    stock2d& operator=(stock2d&& other) noexcept;
    ~stock2d();

    // Replaces the holes by count zero holes (none for count <= 0).
    void resetHoles(int32_t count);
};

// Identical pieces (size, rotation, priority, grain); index, user data,
// turned flag and fit count do not matter.
bool partsEqual(const part2d& a, const part2d& b);
// Identical sheets (sizes, trims, priority, area within 0.000001, grain and
// holes); user data and index do not matter.
bool stockEqual(const stock2d& a, const stock2d& b);

// A table that owns its entries, with its count.
template <class T>
struct RecordTable {
    T* items = nullptr;
    int32_t count = 0;

    RecordTable() = default;
    RecordTable(const RecordTable&) = delete;
    RecordTable& operator=(const RecordTable&) = delete;
    ~RecordTable() { release(); }

    // Replaces the table by n default entries (none for n <= 0).
    void allocate(int32_t n)
    {
        release();
        if (n > 0) {
            items = new T[static_cast<size_t>(n)];
            count = n;
        }
    }
    void release()
    {
        delete[] items;
        items = nullptr;
        count = 0;
    }
};

struct part2d_array : RecordTable<part2d> {};
struct stock2d_array : RecordTable<stock2d> {};

// A run of identical pieces of a sorted piece table.
struct MergedPart {
    int32_t width = 0;
    int32_t height = 0;
    int32_t count = 1;
    // Position of the run's first piece in the sorted table.
    int32_t first = 0;
    uint8_t rotation = 1;
    uint8_t grain = 255;
};

// A run of identical sheets of a sorted stock table.
struct MergedStock {
    int32_t width = 0;
    int32_t height = 0;
    uint8_t grain = 255;
    int32_t topTrim = 0;
    int32_t leftTrim = 0;
    int32_t bottomTrim = 0;
    int32_t rightTrim = 0;
    int32_t count = 1;
    double area = 0.0;
    int32_t first = 0;
};

struct part2d_array_merged : RecordTable<MergedPart> {};
struct stock2d_array_merged : RecordTable<MergedStock> {};

// Merges runs of equal neighbours of a sorted table. The map goes from each
// item's index to its entry; indexes that no item carries map to -1.
void BuildMergedParts(const part2d_array& sorted, part2d_array_merged& merged,
                      std::vector<int32_t>& indexToEntry);
void BuildMergedStock(const stock2d_array& sorted, stock2d_array_merged& merged,
                      std::vector<int32_t>& indexToEntry);

// A piece placed on a sheet.
struct sheet_piece {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t rotated = 0;
    // In a stored layout the demand piece's index; in a one-sheet result its
    // position in the one-sheet piece list.
    int32_t partIndex = 0;
    int32_t userData = 0;
};

// A cut: horizontal (y1 = y2) or vertical (x1 = x2). Its position is read
// from the second end point.
struct sheet_cut {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int32_t thickness = 0;
    // Guillotine stage, 0 first.
    int32_t level = 0;
    // 1: a move the cut sequence inserted, no cut of the layout behind it.
    uint8_t inserted = 0;
    // Two integers the engines carry along; the guillotine decoder keeps the
    // row or column count of a split in the second.
    int32_t tag = 0;
    int32_t count = 0;
};

// A free (waste) rectangle; the engines give the bookkeeping fields their
// meaning, the model only carries them.
struct sheet_waste {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t level = 0;
    uint8_t closed = 0;
    // Cuts bounding the waste on its sides y = y1, x = x1, y = y2, x = x2.
    int32_t cutY1 = 0;
    int32_t cutX1 = 0;
    int32_t cutY2 = 0;
    int32_t cutX2 = 0;
    // The waste this one was split from.
    int32_t parent = -1;
};

// A plain rectangle of a sheet.
struct sheet_region {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// A region from two corners, its sizes filled in.
sheet_region makeRegion(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
sheet_region regionOf(const sheet_waste& w);
