#pragma once
// The texts of the settings and catalog dialogs that read the same in every
// language: the OK buttons and one group title, which the language pass
// never touches, and the picture messages of the colour-or-pattern chooser,
// which no language table has words for. Every other caption, hint and
// message of these dialogs comes from the text slots of the current language.

#include <QString>

namespace dlgtext {

inline QString ok() { return QStringLiteral("OK"); }

// The rectangular settings' group of general parameters, which the language
// pass leaves as built.
inline QString generalParameters() { return QStringLiteral("General"); }

// The colour-or-pattern chooser's thumbnails.
inline QString cannotLoadThePicture() { return QStringLiteral("Cannot load the picture:"); }
inline QString picturesFilter()
{
    return QStringLiteral("*.jpg;*.jpeg;*.bmp|*.jpg;*.jpeg;*.bmp|JPEG Image File (*.jpg)|*.jpg|"
                          "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp");
}

} // namespace dlgtext
