#pragma once
// The texts of the per-piece dialogs that the language pass leaves as they
// are built, so they read in English in every language. The translated
// captions come from the text slots in each dialog's applyLanguageTexts().

#include <QString>

namespace piecetext {

// The demand-piece dialog: its title and the customer label.
inline QString infoAboutTheInsertedDemandPiece() { return QStringLiteral("Info about the inserted Demand piece"); }
inline QString customer() { return QStringLiteral("Customer"); }

// The edge-band dialog's Cancel; the grinding and trim dialogs' Cancel and
// "Same for all" (the edge-band dialog's own box is translated).
inline QString cancelIt() { return QStringLiteral("Cancel it"); }
inline QString sameForAll() { return QStringLiteral("Same for all"); }

// The grinding dialog's title.
inline QString grinding() { return QStringLiteral("Grinding"); }

} // namespace piecetext
