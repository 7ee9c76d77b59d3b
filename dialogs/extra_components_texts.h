#pragma once
// The texts of the two extra-components dialogs and of the library files:
// captions and messages come from the text slots of the current language;
// the few that have no slot stay in English and stand here.

#include "languages/slot_qstring.h"

#include <QString>

namespace extratext {

inline QString ok() { return QStringLiteral("OK"); }
// The file dialogs' filter; the items are numbered 1 to 3.
inline QString libraryFilter() { return QStringLiteral("xml|*.xml|Excel (*.xls, *.xlsx)|*.xls;*.xlsx|CSV (*.csv)|*.csv"); }
inline QString cannotLoadTheFile() { return QStringLiteral("Cannot load the file:"); }
inline QString invalidFormat() { return QStringLiteral("Invalid format!"); }
inline QString notALibraryFormat()
{
    return QStringLiteral("The extension of the name is not one of .xml, .xls, .xlsx or .csv.");
}
inline QString cannotMoveAside()
{
    return QStringLiteral("The file there cannot be read and could not be kept aside, so it was not replaced.");
}
inline QString cannotPrint() { return QStringLiteral("The list could not be printed."); }

} // namespace extratext
