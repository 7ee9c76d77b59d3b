#pragma once
// The library of extra components as a delimited text file: one line per
// component, no header, the fields name, unit, price, quantity and label
// joined by the separator, each line ending in CR LF. Texts are single
// bytes (a character above U+00FF is written as '?'); price and quantity
// are written with six decimals and '.'.
//
// A field holding the separator, a quote or a line break is written in
// quotes (a quote inside doubled) and read back without them; every other
// line is exactly what the earlier program wrote, and its files read as
// before.

#include "model/extra_components.h"

#include <string>
#include <string_view>

// Writes the list's components in order (nodes without one are passed
// over); the file is replaced only when the whole text was written. 1, or 0
// when the file could not be written.
int ExportExtraComponentsToText(const TExtraComponentsList& list, const std::string& path, char separator);

// Empties the list and fills it from the file; 1, or 0 when the file cannot
// be read (the list is then untouched). Lines of four bytes or less, line end
// included, are passed over; missing fields keep the component's defaults
// and a number field that does not begin with a number reads as 0.
int ImportExtraComponentsFromText(TExtraComponentsList& list, const std::string& path, char separator);

// The text of the file, and the reading of one; for the two above.
std::string extraComponentsText(const TExtraComponentsList& list, char separator);
void readExtraComponentsText(TExtraComponentsList& list, std::string_view bytes, char separator);
