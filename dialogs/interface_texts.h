#pragma once
// The texts of the interface settings dialog: its captions and hints come
// from the text slots of the current language; the few it keeps in English
// in every language stand here as well.

#include "languages/slot_qstring.h"

#include <QString>

namespace ifacetext {

// Kept in English in every language.
inline QString ok() { return QStringLiteral("OK"); }
inline QString displayTheSizeForSmallWaste() { return QStringLiteral("Display the size for small waste"); }
inline QString email() { return QStringLiteral("Email"); }
inline QString browse() { return QStringLiteral("Browse..."); }
inline QString logoFilter() { return QStringLiteral("*.bmp|*.bmp"); }
inline QString logoExtension() { return QStringLiteral("bmp"); }
inline QString cannotLoadThePicture() { return QStringLiteral("Cannot load the picture:"); }

} // namespace ifacetext
