#pragma once
// The one check of each kind of cell a person gives, whichever way the text
// comes: typed into a grid or a dialog's field, pasted, imported from a
// table, read from an extra-components file or a catalog grid. Each path
// trims, tests and normalises through here, so that no path takes what
// another refuses or reads one text as another value; each maps the fault
// to the words it has always shown.
//
// Every check first trims both ends of the text: the blanks, the no-break
// spaces (U+00A0, U+3000 and the other Unicode spaces) included, and the
// control characters there, since a tab, a line feed or a workbook cell's
// line break at a cell's edge is no part of what the person meant. A
// control character left inside the text refuses it: no cell holds one.
// An empty text is taken as empty.

#include "model/fractional_double.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class CellFault {
    None,
    ControlCharacter, // holds a control character (C0, DEL or C1)
    NotASize,         // a size that does not read as one
    NotANumber,       // a count or a price that does not read as one
    BelowZero,        // a number below zero (or below the count's lowest)
    NotAboveZero,     // a size that must be greater than zero is not
    OutOfRange,       // a whole number outside the values the cell takes
    NotListed,        // a name that is not one of the listed entries
};

struct CellCheck {
    CellFault fault = CellFault::None;
    // Taken: the text the cell keeps (trimmed; sizes rounded and in their
    // screen form; a listed name as the entry spells it). Refused: the
    // trimmed text, or for a control character the text with only its
    // blanks trimmed, so that a quote of it shows every control character.
    std::u16string text;
    bool taken() const { return fault == CellFault::None; }
};

enum class SizeRounding { None, Up, Down };
enum class SizeLimit { NotBelowZero, AboveZero };

// A Unicode blank (White_Space) that is no control character: the blank
// and the no-break spaces. Tabs and line breaks are control characters.
bool isCellBlank(char16_t c);
// Control characters (C0, DEL and C1) are no part of any cell.
bool isCellControl(char16_t c);
std::u16string_view trimCellBlanks(std::u16string_view text);
// Blanks and control characters at both ends go, in any mix.
std::u16string_view trimCellEdges(std::u16string_view text);

// A size: a fraction or a decimal in the user's form (TryParseTypedFraction),
// tested against its limit, then rounded to 1/denominator. Demand sizes,
// grindings and trims round up; a stock's length and width round down, so
// a sheet is never planned bigger than it is. A value below zero is
// refused; a decimal within 1e-6 of zero counts as zero, but a fraction
// below zero is refused however small ("-1/2000000" would otherwise round
// to a nonsense fraction).
CellCheck checkSizeCell(std::u16string_view text, SizeRounding rounding, int32_t denominator,
                        SizeLimit limit = SizeLimit::NotBelowZero);

// A whole number in 32 bits, in the one form of a typed number
// (TryParseTypedWholeNumber), not below `lowest` (BelowZero) and not above
// `highest` (OutOfRange): a quantity, a priority, a grain or a check box as
// a number. Kept as the number's digits ("+5" and "05" are kept as 5).
CellCheck checkWholeNumberCell(std::u16string_view text, int32_t lowest, int32_t highest);

enum class NumberSign { Any, NotBelowZero };
// A decimal number in the one form of a typed number (TryParseTypedNumber),
// read as a size's decimal is, so "1.200" where the comma is the separator
// is refused rather than read as 1.2. A price is not below zero. Kept in
// its screen form (FormatDecimal), as a size is.
CellCheck checkDecimalCell(std::u16string_view text, NumberSign sign, double* value = nullptr);

// A grain: 0 (none), 1 or 2, rewritten as that digit; anything else is
// OutOfRange. A table the program wrote holds -1 for a grain not set, which
// an import takes where `notSetAllowed`.
CellCheck checkGrainCell(std::u16string_view text, bool notSetAllowed = false);

// A check box as a number, as a table holds it: 1 ticked, 0 not, -1 left
// to the program (the import's Rotation); the number is kept as written.
// Anything else is OutOfRange.
CellCheck checkCheckBoxCell(std::u16string_view text);

// A name chosen from a list: taken as the entry it names, letter case aside,
// and rewritten as that entry.
CellCheck checkListedNameCell(std::u16string_view text, const std::vector<std::u16string>& entries);

// A free text (a name, a label): trimmed.
CellCheck checkTextCell(std::u16string_view text);
