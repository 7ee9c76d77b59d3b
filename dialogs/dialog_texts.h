#pragma once
// The texts of the settings and catalog dialogs that are not one plain text
// slot: the OK buttons, the same in every language, the rectangular
// settings' group title, and the colour-or-pattern chooser's picture message
// and file filter. Every other caption, hint and message of these dialogs
// comes from the text slots of the current language.

#include "languages/own_text_file_messages.h"
#include "languages/own_text_windows.h"
#include "languages/slot_qstring.h"

#include <QString>

namespace dlgtext {

inline QString ok() { return QStringLiteral("OK"); }

// The rectangular settings' group of general parameters.
inline QString generalParameters() { return lt(txtGeneral); }

// The colour-or-pattern chooser's thumbnails.
inline QString cannotLoadThePicture() { return lt(ownTxtCannotLoadThePicture); }
inline QString picturesFilter()
{
    // Every picture first; the names in the language, the patterns after them.
    return QStringLiteral("*.jpg;*.jpeg;*.bmp|*.jpg;*.jpeg;*.bmp|") + lt(ownTxtFilterJpegImages) +
           QStringLiteral(" (*.jpg *.jpeg)|*.jpg;*.jpeg|") + lt(ownTxtFilterBitmapImages) +
           QStringLiteral(" (*.bmp)|*.bmp");
}

} // namespace dlgtext
