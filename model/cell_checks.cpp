/*
 * Every cell check works through one pipeline: checkTextCell trims the edges and refuses inner
 * control characters, and each typed check then parses the kept text, tests its bounds and returns
 * a normalised text. The grain and check-box checks reuse the whole-number check and fold its
 * range faults into OutOfRange. A refused result carries the text as the person would see it
 * quoted.
 */
#include "model/cell_checks.h"

#include "model/fractional_text.h"
#include "model/number_text.h"
#include "platform/text.h"

#include <cmath>

namespace {

CellCheck refused(CellFault fault, std::u16string_view text)
{
    return {fault, std::u16string(text)};
}

CellCheck taken(std::u16string text)
{
    return {CellFault::None, std::move(text)};
}

} // namespace

bool isCellBlank(char16_t c)
{
    return platform::isUnicodeBlank(c);
}

bool isCellControl(char16_t c)
{
    return platform::isControlCharacter(c);
}

size_t firstUnwritableCharacter(std::u16string_view text)
{
    return platform::firstUnwritableCharacter(text);
}

// Begins at the first unwritable position and lowers it to any earlier control character; the loop
// stops once it reaches that position. For "ab\tc" with nothing unwritable, the result is 2.
size_t firstRefusedCharacter(std::u16string_view text)
{
    size_t first = firstUnwritableCharacter(text);
    for (size_t i = 0; i < text.size() && i < first; ++i)
        if (isCellControl(text[i]))
            first = i;
    return first;
}

std::u16string_view trimCellBlanks(std::u16string_view text)
{
    while (!text.empty() && isCellBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isCellBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Control characters are trimmed here, unlike in trimCellBlanks, so "\t12\n" keeps "12".
std::u16string_view trimCellEdges(std::u16string_view text)
{
    const auto edge = [](char16_t c) { return isCellBlank(c) || isCellControl(c); };
    while (!text.empty() && edge(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && edge(text.back()))
        text.remove_suffix(1);
    return text;
}

CellCheck checkTextCell(std::u16string_view text)
{
    const std::u16string_view kept = trimCellEdges(text);
    // Only the blanks are trimmed from the quoted text, so a tab at the edge still shows in the
    // message beside the inner control character that caused the refusal.
    if (firstRefusedCharacter(kept) != std::u16string_view::npos)
        return refused(CellFault::ControlCharacter, trimCellBlanks(text));
    return taken(std::u16string(kept));
}

CellCheck checkSizeCell(std::u16string_view text, SizeRounding rounding, int32_t denominator, SizeLimit limit)
{
    CellCheck check = checkTextCell(text);
    // A refused text and an empty text both pass through unchanged, so an empty size cell is taken
    // as empty.
    if (!check.taken() || check.text.empty())
        return check;
    fractional_double value;
    // The finiteness test refuses a parse that yields infinity or NaN, which the comparisons below
    // would otherwise let through.
    if (!TryParseTypedFraction(check.text, value) || !std::isfinite(value.whole))
        return refused(CellFault::NotASize, check.text);
    // Within 1e-6 of 0 counts as 0, but a fraction below the line is below
    // zero however small: rounded, "-1/2000000" became "1/-2000000".
    if (value < 0.0 || value.numerator < 0)
        return refused(CellFault::BelowZero, check.text);
    if (limit == SizeLimit::AboveZero && value <= 0.0) // within 1e-6 of 0 counts as 0
        return refused(CellFault::NotAboveZero, check.text);
    // Rounding happens only after the limits are tested, so the check judges what was typed and
    // not its rounded form.
    if (rounding == SizeRounding::Up)
        RoundFractionUp(value, denominator);
    else if (rounding == SizeRounding::Down)
        RoundFractionDown(value, denominator);
    return taken(FormatFraction(value));
}

CellCheck checkWholeNumberCell(std::u16string_view text, int32_t lowest, int32_t highest)
{
    CellCheck check = checkTextCell(text);
    if (!check.taken() || check.text.empty())
        return check;
    int64_t value = 0;
    // Parsing into 64 bits lets a number beyond 32 bits be refused as NotANumber rather than wrap
    // into range.
    if (!TryParseTypedWholeNumber(check.text, value) || value < INT32_MIN || value > INT32_MAX)
        return refused(CellFault::NotANumber, check.text);
    // The fault is named BelowZero even when `lowest` is 1, so a quantity of "0" is refused with
    // that fault.
    if (value < lowest)
        return refused(CellFault::BelowZero, check.text);
    if (value > highest)
        return refused(CellFault::OutOfRange, check.text);
    // Kept as the number it is, as a size is: "+5" and "05" are 5.
    return taken(platform::latin1ToUtf16(std::to_string(value)));
}

CellCheck checkDecimalCell(std::u16string_view text, NumberSign sign, double* value)
{
    CellCheck check = checkTextCell(text);
    if (!check.taken() || check.text.empty())
        return check;
    double v = 0.0;
    if (!TryParseTypedNumber(check.text, v))
        return refused(CellFault::NotANumber, check.text);
    if (sign == NumberSign::NotBelowZero && v < 0.0)
        return refused(CellFault::BelowZero, check.text);
    if (value)
        *value = v;
    // Kept in its screen form, as a size is: "+5" is 5, "2.50" 2.5, and
    // "12.5" on a desktop with the decimal comma 12,5.
    return taken(FormatDecimal(v));
}

CellCheck checkGrainCell(std::u16string_view text, bool notSetAllowed)
{
    // A table's -1 passes only where notSetAllowed; the kept digits are read back and written out
    // again as a single digit or as "-1".
    CellCheck check = checkWholeNumberCell(text, notSetAllowed ? -1 : 0, 2);
    if (check.taken() && !check.text.empty()) {
        int32_t grain = 0;
        numtext::scanInteger<int32_t>(std::u16string_view(check.text), grain);
        check.text = grain < 0 ? std::u16string(u"-1") : std::u16string(1, static_cast<char16_t>(u'0' + grain));
    } else if (check.fault == CellFault::BelowZero || check.fault == CellFault::NotANumber) {
        // A control-character fault keeps its own name; every other way of not being a grain
        // becomes OutOfRange.
        check.fault = CellFault::OutOfRange; // one answer for whatever is not a grain
    }
    return check;
}

CellCheck checkCheckBoxCell(std::u16string_view text)
{
    // Bounds of -1 and 1 make "2" OutOfRange and "-2" BelowZero, and both end up as OutOfRange.
    CellCheck check = checkWholeNumberCell(text, -1, 1);
    if (check.fault == CellFault::BelowZero || check.fault == CellFault::NotANumber)
        check.fault = CellFault::OutOfRange;
    return check;
}

CellCheck checkListedNameCell(std::u16string_view text, const std::vector<std::u16string>& entries)
{
    CellCheck check = checkTextCell(text);
    if (!check.taken() || check.text.empty())
        return check;
    // The first entry that matches without regard to letter case wins, and its own spelling is
    // returned.
    for (const std::u16string& entry : entries)
        if (platform::equalsNoCase(entry, check.text))
            return taken(entry);
    return refused(CellFault::NotListed, check.text);
}
