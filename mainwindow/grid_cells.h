#pragma once
// How the grid routines read a cell: its trimmed text, whether a field is
// given, and its value as a fraction, an integer or a number. A value that
// cannot be converted raises GridConversionError, which the readers that
// report failure catch and the others leave to their caller.

#include "model/fractional_double.h"
#include "model/record_fields.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace gui {
class DataGrid;
}

class GridConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The cell's text without leading and trailing blanks and control characters.
QString cellTrimmedText(const gui::DataGrid& grid, int col, int row);
// The trimmed text is not empty.
bool cellGiven(const gui::DataGrid& grid, int col, int row);
// The trimmed text read by ParseFraction (0 for an empty text).
fractional_double cellFraction(const gui::DataGrid& grid, int col, int row);
// A field's cell into the record member that holds it
// (model/record_fields.h): a size read as a fraction, a text trimmed, a
// count as a 32-bit integer, a price as a number. A blank size or text
// leaves the member as it was, a blank price is 0, and a blank count takes
// `blankCount` where the reader gives one (without it the cell must hold an
// integer). A flag is left alone: each reader has its own rule for it.
void readCell(const gui::DataGrid& grid, int col, int row, const FieldPlace& place,
              std::optional<int32_t> blankCount = std::nullopt);
// The cell's value as an integer: an integer, a real rounded to the nearest
// integer, or a text that reads as either; an unset cell reads as 0.
// Anything else (an empty or non-numeric text) throws.
qint64 cellInteger(const gui::DataGrid& grid, int col, int row);
// cellInteger limited to 32 bits: a larger value throws as well.
int32_t cellInt32(const gui::DataGrid& grid, int col, int row);
// The cell's value as a number; unset reads as 0, a non-numeric text throws.
double cellNumber(const gui::DataGrid& grid, int col, int row);
// A byte taken as the grids store it: the low 8 bits of the value.
inline uint8_t lowByte(qint64 value)
{
    return static_cast<uint8_t>(static_cast<quint64>(value) & 0xFFu);
}
