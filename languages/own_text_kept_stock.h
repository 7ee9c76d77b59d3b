#pragma once
// The texts of stock kept aside when the program was ended from outside
// (the desktop session's end, the terminal's) and could not be saved into
// its file, named at the next start.

#include "languages/own_text_group.h"

// The start's word: %1 the kept file, %2 the stock file it was not saved
// into, %3 why (one of the reasons below), %4 the menu item that loads it.
extern char16_t ownTxtKeptStockNamed[kTextSlotCapacity];
// The reasons: the file changed since or another window saving it; a kept
// journal holding it (%1 the Accept command's name); a write that failed
// or was refused (%1 its words).
extern char16_t ownTxtKeptStockWhyChanged[kTextSlotCapacity];
extern char16_t ownTxtKeptStockWhyHeld[kTextSlotCapacity];
extern char16_t ownTxtKeptStockWhyNotWritten[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsKeptStock;
