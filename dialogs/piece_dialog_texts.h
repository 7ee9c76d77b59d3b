#pragma once
// The texts of the per-piece dialogs that they take when they are built;
// each dialog's applyLanguageTexts() gives them again after a language
// switch, with the rest of its captions.

#include "languages/own_text_windows.h"
#include "languages/slot_qstring.h"

#include <QString>

namespace piecetext {

// The demand-piece dialog: its title and the customer label.
inline QString infoAboutTheInsertedDemandPiece() { return lt(ownTxtInfoAboutInsertedDemandPiece); }
inline QString customer() { return lt(txtCustomer); }

// The Cancel and "Same for all" of the edge-band, grinding and trim dialogs.
inline QString cancelIt() { return lt(txtCancelIt); }
inline QString sameForAll() { return lt(txtSameForAll); }

// The grinding dialog's title.
inline QString grinding() { return lt(txtGrinding); }

} // namespace piecetext
