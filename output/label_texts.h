#pragma once
// The texts of the label dialogs and the label printout that are the same in
// every language, and the messages of the printout that have no text slot.

#include "languages/own_text_file_messages.h"
#include "languages/slot_qstring.h"

#include <QString>

namespace labeltext {

// Captions the language routine gives the same in every language.
inline QString demandCustomMessageBox() { return QStringLiteral("............."); } // thirteen dots
inline QString inventoryCustomMessageBox() { return QStringLiteral("............"); } // twelve dots
inline QString paperMarginsRange() { return QStringLiteral(" [0%...20%]"); }
inline QString percentSuffix() { return QStringLiteral(" (%)"); }
inline QString sheetSuffix() { return QStringLiteral(": 2D"); }
inline QString barSuffix() { return QStringLiteral(": 1D"); }
inline QString dash() { return QStringLiteral("-"); }

// Design texts of the form that no language routine replaces.
inline QString designCustomMessage() { return QStringLiteral("......."); }
inline QString previewPieceSize() { return QStringLiteral("800 x 500"); }
inline QString previewCant() { return QStringLiteral("ABS       ABS      ABS       ABS"); }
inline QString previewDate() { return QStringLiteral("23.10.2009"); }

// The title of every label print job.
inline QString jobTitle() { return QStringLiteral("Adhesive"); }

inline QString noRoomForLabels()
{
    return lt(ownTxtLabelsDoNotFit);
}
inline QString printingFailed() { return lt(ownTxtLabelsNotPrinted); }

} // namespace labeltext
