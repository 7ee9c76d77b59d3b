#pragma once
// A cut bar of the linear engine: its pieces in bar order with their turn
// flags, the stock bar it comes from and its lengths, leftover and price.

#include <cstddef>
#include <cstdint>
#include <vector>

class TLista;

struct bar_piece {
    uint8_t turn_ox = 0;
    uint8_t turn_oy = 0;
    uint8_t turn_oz = 0;
    int32_t part = -1; // index of the demand piece

    bool operator==(const bar_piece&) const = default;
};

class BarUtilization {
public:
    int32_t count = 0;              // pieces on the bar
    std::vector<bar_piece> pieces;  // count entries, in bar order
    int32_t stock = 0;              // index of the stock bar
    int32_t length = 0;             // length of that stock bar
    int64_t used = 0;               // sum of the piece lengths, saw cuts not included
    double waste = 0.0;             // leftover behind the last cut, never negative
    double price = 0.0;
    double weight = 0.0;
    double last_cut = 0.0;          // width of the closing cut behind the last piece
    double gross_waste = 0.0;       // bar length minus the length the pieces take

    BarUtilization() = default;
    BarUtilization(const BarUtilization&) = default;
    BarUtilization& operator=(const BarUtilization&) = default;
    ~BarUtilization() { Clear(); }

    void Clear();
    void Assign(const BarUtilization& other);
};

// Appends deep copies of every bar of source (a list of BarUtilization) to target.
void CopyBarList(TLista& target, const TLista& source);
// Deletes every bar of a list of BarUtilization and empties it.
void DeleteBarList(TLista& bars);
