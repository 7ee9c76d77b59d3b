/*
 * Reads grid cells for the record readers. The text routines work on the trimmed text, while
 * cellInteger and cellNumber read the cell's typed value. Every conversion failure is thrown as
 * GridConversionError by one helper, which quotes the cell's text.
 */
#include "mainwindow/grid_cells.h"

#include "platform/gui/cell_value.h"

#include "model/fractional_text.h"
#include "platform/gui/data_grid.h"

#include <cmath>
#include <limits>

QString cellTrimmedText(const gui::DataGrid& grid, int col, int row)
{
    return gui::trimBlanksAndControls(grid.cellText(col, row));
}

bool cellGiven(const gui::DataGrid& grid, int col, int row)
{
    return !cellTrimmedText(grid, col, row).isEmpty();
}

fractional_double cellFraction(const gui::DataGrid& grid, int col, int row)
{
    return ParseFraction(cellTrimmedText(grid, col, row).toStdU16String());
}

void readCell(const gui::DataGrid& grid, int col, int row, const FieldPlace& place, std::optional<int32_t> blankCount)
{
    // Trimmed once: every row of a large stock comes through here.
    const QString trimmed = cellTrimmedText(grid, col, row);
    const bool given = !trimmed.isEmpty();
    // FieldPlace members are tried in order: whole, number, size, text. A blank count takes
    // blankCount when one is given; otherwise cellInt32 reads it and may throw. A blank number
    // becomes 0, and a blank size or text returns before writing.
    if (place.whole)
        *place.whole = !given && blankCount ? *blankCount : cellInt32(grid, col, row);
    else if (place.number)
        *place.number = given ? cellNumber(grid, col, row) : 0.0;
    else if (!given)
        return;
    else if (place.size)
        *place.size = ParseFraction(trimmed.toStdU16String());
    else if (place.text)
        *place.text = my_w_string(trimmed.toStdU16String());
}

namespace {

// Every failure ends here, and [[noreturn]] lets the readers end without a return after the call.
[[noreturn]] void conversionFailed(const gui::DataGrid& grid, int col, int row, const char* what)
{
    // A control character is shown, not written: the message would end at a NUL.
    throw GridConversionError(std::string("'") + gui::showControlCharacters(grid.cellText(col, row)).toStdString() +
                              "' is not a valid " + what);
}

} // namespace

qint64 cellInteger(const gui::DataGrid& grid, int col, int row)
{
    const gui::CellValue value = grid.cellValue(col, row);
    if (value.isUnset())
        return 0;
    if (const std::optional<qint64> n = value.toInteger())
        return *n;
    if (const std::optional<double> x = value.toNumber()) {
        // Only finite reals under 9e18 in magnitude are rounded, which keeps llround inside
        // qint64. For example, 2.5 gives 3, while 1e19 falls through to the error.
        if (std::isfinite(*x) && std::fabs(*x) < 9.0e18)
            return std::llround(*x);
    }
    conversionFailed(grid, col, row, "integer value");
}

int32_t cellInt32(const gui::DataGrid& grid, int col, int row)
{
    const qint64 value = cellInteger(grid, col, row);
    // The range is checked on the 64-bit value, so 3000000000 throws instead of wrapping.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        conversionFailed(grid, col, row, "integer value");
    return static_cast<int32_t>(value);
}

double cellNumber(const gui::DataGrid& grid, int col, int row)
{
    const gui::CellValue value = grid.cellValue(col, row);
    if (value.isUnset())
        return 0.0;
    // The number is returned as toNumber gives it, without rounding.
    if (const std::optional<double> x = value.toNumber())
        return *x;
    conversionFailed(grid, col, row, "floating point value");
}
