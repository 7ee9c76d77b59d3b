#pragma once
// The texts of the print options dialog: captions from the text slots of the
// current language, and the few it keeps in English in every language.

#include "languages/slot_qstring.h"

#include <QString>

namespace printtext {

// Kept in English in every language.
inline QString printOptions() { return QStringLiteral("Print options"); }
inline QString ok() { return QStringLiteral("OK"); }
inline QString marginsRange() { return QStringLiteral(" [1% ... 50%]"); }
inline QString hundredPercent() { return QStringLiteral("100%"); }

} // namespace printtext
