#pragma once
// Qt's own texts (the buttons of message boxes and questions, the file,
// print, colour and input dialogs) in the program's language: Qt's
// translation of its base module, installed on the application.

#include <QString>
#include <QStringList>

namespace gui {

// The folder Qt reads its translations from.
QString qtTranslationsFolder();

// Puts Qt's translation for the first of the locale names ("de", "pt_BR")
// that Qt has in place of the one used before. No name, or none that Qt has
// a translation for, leaves Qt's texts in English. Returns the locale name
// now in use, empty for English. Asking again for what is in use does
// nothing.
QString useQtTranslation(const QStringList& localeNames);

} // namespace gui
