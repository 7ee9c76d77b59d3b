#pragma once
// A text slot of the current language as the forms' string.

#include "languages/language_text.h"
#include "languages/slot_text.h"

#include <QString>

template <std::size_t N>
inline QString lt(const char16_t (&slot)[N])
{
    return QString::fromStdU16String(slotText(slot));
}
