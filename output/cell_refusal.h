#pragma once
// What no cell of the program takes, whichever way the text comes: typed,
// pasted (dialogs/paste_checks.h) or imported (import_validation.h). One
// check, so that no path takes what another refuses.

#include <QString>

// Why no cell takes the text: it holds a control character (shown as a
// visible sign); empty when the text is free of them.
QString controlCharacterRefusal(const QString& text);
