#pragma once
// A text slot of the current language as the windows' string. Header-only,
// so the language tables themselves stay free of Qt: only the windows and
// dialogs, which use Qt anyway, include it.

#include "languages/language_text.h"
#include "languages/slot_text.h"

#include <QString>

template <std::size_t N>
inline QString lt(const char16_t (&slot)[N])
{
    return QString::fromStdU16String(slotText(slot));
}
