#pragma once
// The texts of the interface settings dialog that are not one plain text
// slot: its captions and hints come from the text slots of the current
// language, and the few below are built here.

#include "languages/own_text_file_messages.h"
#include "languages/own_text_windows.h"
#include "languages/slot_qstring.h"

#include <QString>

namespace ifacetext {

// The same in every language.
inline QString ok() { return QStringLiteral("OK"); }
inline QString displayTheSizeForSmallWaste() { return lt(ownTxtDisplaySizeForSmallWaste); }
inline QString email() { return lt(ownTxtEmail); }
inline QString browse() { return lt(ownTxtBrowse); }
inline QString logoFilter() { return lt(ownTxtFilterBitmapImages) + QStringLiteral(" (*.bmp)|*.bmp"); }
inline QString logoExtension() { return QStringLiteral("bmp"); }
inline QString cannotLoadThePicture() { return lt(ownTxtCannotLoadThePicture); }

} // namespace ifacetext
