#pragma once
// The texts of the print options dialog: captions from the text slots of the
// current language, and the few that are the same in every language.

#include "languages/own_text_windows.h"
#include "languages/slot_qstring.h"

#include <QString>

namespace printtext {

inline QString printOptions() { return lt(ownTxtPrintOptions); }

// The same in every language.
inline QString ok() { return QStringLiteral("OK"); }
inline QString marginsRange() { return QStringLiteral(" [1% ... 50%]"); }
inline QString hundredPercent() { return QStringLiteral("100%"); }

} // namespace printtext
