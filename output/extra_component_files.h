#pragma once
// The library of extra components as a delimited text file: one line per
// component, no header, the fields name, unit, price, quantity and label
// joined by the separator, each line ending in CR LF. Texts are single
// bytes (a character above U+00FF is written as '?'); price and quantity
// are written with six decimals and '.'.
//
// A text field holding either list separator (';' or ','), a quote or a
// line break is written in quotes (a quote inside doubled) and read back
// without them, so a line splits one way on either desktop; every other
// line is exactly what the earlier program wrote, and its files read as
// before.

#include "model/cell_checks.h"
#include "model/extra_components.h"

#include <string>
#include <string_view>

// Writes the list's components in order (nodes without one are passed
// over); the file is replaced only when the whole text was written. 1, or 0
// when the file could not be written.
int ExportExtraComponentsToText(const TExtraComponentsList& list, const std::string& path, char separator);

// Where a file's reading stopped: the line (1-based, as an editor counts
// it), the field, its text, and why (NotANumber, or BelowZero for a price
// below zero, which the grid refuses as well).
struct ExtraComponentsTextFault {
    enum class Field { Price, Quantity };
    int line = 0;
    Field field = Field::Price;
    std::string text;
    CellFault problem = CellFault::NotANumber;
};

// Replaces the list's components by the file's; 1, or 0 when the file cannot
// be read or a line's price or quantity is not wholly a number, or a price
// is below zero (`fault` then says where); on 0 the list is untouched. Lines of four bytes or less, line
// end included, are passed over; missing fields keep the component's
// defaults, and an empty number field reads as 0. Numbers are written with
// '.'; where the user's decimal separator is the comma, a comma reads as
// the decimal point too, and a number grouped in thousands ("1.200") is
// refused as typing refuses it. Each line is split at `separator` or at the
// other list separator (';' or ','), as a file written on the other desktop
// is, whichever fits the writer's line better: five fields, no unquoted
// field holding the other separator, numbers in the writer's form, numbers
// that read; a tie goes to `separator`.
int ImportExtraComponentsFromText(TExtraComponentsList& list, const std::string& path, char separator,
                                  ExtraComponentsTextFault* fault = nullptr);

// The text of the file, and the reading of one; for the two above.
std::string extraComponentsText(const TExtraComponentsList& list, char separator);
bool readExtraComponentsText(TExtraComponentsList& list, std::string_view bytes, char separator,
                             ExtraComponentsTextFault* fault = nullptr);
