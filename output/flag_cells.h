#pragma once
// The grain and check-box cells of demand and stock rows (a grid's grain
// picture and Rotation box, an imported table's Grain and Rotation columns):
// one reading of their text, which the import, a paste and a copy pasted
// back share, so that no path takes what another refuses or reads it
// otherwise. A copy writes them as the whole numbers read here (a box as 1
// or 0, a grain as 0, 1 or 2).

#include <QString>

#include <cstdint>

enum class FlagCell {
    Box,   // -1 (not set, which ticks the box), 0 or 1
    Grain, // -1 (not set, no grain), 0 (none), 1 or 2
};

// Reads a trimmed, non-empty text as a whole number the cell takes; false
// for anything else (a word, a decimal, a number out of range).
bool readFlagCell(FlagCell kind, const QString& trimmed, int32_t& value);
// Whether a value read above ticks a box: every value but 0.
inline bool flagTicks(int32_t value)
{
    return value != 0;
}
// The grain a value read above stands for: 1 or 2, else 0 (none).
inline int32_t flagGrain(int32_t value)
{
    return value == 1 || value == 2 ? value : 0;
}
