#pragma once
// The texts of a changed demand kept aside when the program was ended from
// outside (the desktop session's end, the terminal's), offered at the next
// start.

#include "languages/own_text_group.h"

// The start's offer: %1 the kept file, %2 the demand file it was a changed
// demand of.
extern char16_t ownTxtKeptDemandOffer[kTextSlotCapacity];
// The same for a demand not saved to any file yet: %1 the kept file.
extern char16_t ownTxtKeptDemandOfferNew[kTextSlotCapacity];
// After No: where the kept file stays (%1), and that it is not offered again.
extern char16_t ownTxtKeptDemandLeft[kTextSlotCapacity];
// Added to the offer: what was typed in a cell at the program's end and
// could not be taken, so is not in the kept demand (%1: one cell a line).
extern char16_t ownTxtKeptDemandNotTaken[kTextSlotCapacity];
// The offer of a demand kept only for what is said with it (a text a cell
// refused, a catalog editor's entry), the demand itself unchanged: %1 the
// kept file.
extern char16_t ownTxtKeptDemandOfferTyped[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsKeptDemand;
