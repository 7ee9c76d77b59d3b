/*
 * Parses a flag cell's trimmed text as a whole number and accepts values from -1 up to 1 for a
 * box, or up to 2 for a grain.
 */
#include "output/flag_cells.h"

#include "output/import_validation.h"

bool readFlagCell(FlagCell kind, const QString& trimmed, int32_t& value)
{
    int32_t v = 0;
    if (!parseImportInteger(trimmed, v))
        return false;
    const int32_t highest = kind == FlagCell::Box ? 1 : 2;
    if (v < -1 || v > highest)
        return false;
    value = v;
    return true;
}
