/*
 * Holds the English wording of each LayerText in an array indexed by the enum's value, beside a
 * second array of texts handed over through setLayerText. layerText uses the handed-over text
 * unless it is empty, else the English one, and fills its %1 and %2 placeholders through
 * fillPlaceholders. A compile-time check makes sure that no English entry is empty. An id outside
 * the enum's range is read as index 0 in every lookup.
 */
#include "platform/layer_texts.h"

#include "platform/text.h"

#include <array>
#include <cstddef>

namespace platform {

namespace {

// The arrays are sized by LayerText::Count, so adding an id without a wording leaves an empty
// entry, which the check below rejects.
constexpr std::size_t kCount = static_cast<std::size_t>(LayerText::Count);

// The order must follow LayerText; %1 and %2 are the places filled from the arguments, in the
// order they are passed.
constexpr std::array<std::string_view, kCount> kEnglish = {
    "The settings file could not be read, so the default settings are used: %1\nThe file is kept: before the "
    "settings are next saved it is renamed, with \".damaged\" added to its name.",
    "Not a spreadsheet file (.xls or .xlsx): %1",
    "The table is too large for a spreadsheet: %1",
    "Cannot save the file: %1",
    "Cannot open the file: %1",
    "The workbook is too large to read: %1",
    "The workbook is too large to read in time: %1",
    "The workbook is damaged or too large to read: %1",
    "The file is not a valid %2 workbook: %1",
    "The workbook is protected by a password: %1",
    "The file holds no worksheet: %1",
    "The workbook's first worksheet cannot be read: %1",
    "The worksheet is too large to read: %1",
    "The workbook's first worksheet is damaged: %1",
    "The workbook's part %2 is damaged: %1",
    "The worksheet has more rows or columns than a sheet can hold: %1",
    "The values of formulas cannot be read from an .xls workbook; these cells are left empty: %2 (%1). Saving the "
    "workbook as .xlsx keeps them.",
    "Formula records that lie outside the worksheet's rows and columns could not be read: %2 (%1).",
    "Some cells were changed so that the file can be read by every spreadsheet program: %1",
    "Texts longer than %1 characters were cut in cells %2.",
    "Numbers that are infinite or not a number were left empty in cells %1.",
    "%1 and %2 more",
    "%1 already exists. Do you want to replace it?",
    "These settings hold characters that a settings file cannot keep; they were left out and their defaults are "
    "used:\n%2\nThe settings file is kept: before the settings are next saved it is renamed, with \".damaged\" "
    "added to its name: %1",
    "These settings hold no whole number that a setting can take; they were left out and their defaults are "
    "used:\n%2\nThe settings file is kept: before the settings are next saved it is renamed, with \".damaged\" "
    "added to its name: %1",
    "These settings held a comment or a processing instruction within their text, or a control character at its "
    "start or end; that was left out and the rest of their text is used:\n%2\nThe settings file is kept: before the "
    "settings are next saved it is renamed, with \".damaged\" added to its name: %1",
    "The workbook cannot be read: the .xls reader stopped at a part of it that it cannot take, such as a text "
    "holding half a surrogate pair, and read nothing: %1",
};

// A list with a text too few would leave the last ones empty and shift none
// of them into view: every entry must hold its text.
constexpr bool everyTextGiven()
{
    for (std::string_view text : kEnglish)
        if (text.empty())
            return false;
    return true;
}
static_assert(everyTextGiven(), "each layer text has its English wording, in the order of LayerText");

std::array<std::string, kCount>& handedOver()
{
    // A function-local static, built on first use; every entry starts empty, meaning the English
    // wording is used.
    static std::array<std::string, kCount> texts;
    return texts;
}

std::size_t indexOf(LayerText id)
{
    // An id at or past Count falls back to the first text instead of reading past the arrays.
    const auto i = static_cast<std::size_t>(id);
    return i < kCount ? i : 0;
}

} // namespace

std::string_view englishLayerText(LayerText id)
{
    return kEnglish[indexOf(id)];
}

void setLayerText(LayerText id, std::string text)
{
    // Handing over an empty text brings back the English wording, since layerText treats an empty
    // entry as unset.
    handedOver()[indexOf(id)] = std::move(text);
}

std::string layerText(LayerText id, std::initializer_list<std::string_view> arguments)
{
    const std::string& own = handedOver()[indexOf(id)];
    const std::string_view pattern = own.empty() ? kEnglish[indexOf(id)] : std::string_view(own);
    return fillPlaceholders(pattern, arguments);
}

} // namespace platform
