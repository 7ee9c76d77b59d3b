#pragma once
// The texts of the print options dialog: captions from the text slots of the
// current language, and the few it keeps in English in every language.

#include "languages/language_text.h"
#include "languages/slot_text.h"

#include <QString>

namespace printtext {

template <std::size_t N>
inline QString slot(const char16_t (&text)[N])
{
    return QString::fromStdU16String(slotText(text));
}

// Kept in English in every language.
inline QString printOptions() { return QStringLiteral("Print options"); }
inline QString ok() { return QStringLiteral("OK"); }
inline QString marginsRange() { return QStringLiteral(" [1% ... 50%]"); }
inline QString hundredPercent() { return QStringLiteral("100%"); }

} // namespace printtext
