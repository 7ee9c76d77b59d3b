#pragma once
// The texts of a close asked while a run goes.

#include "languages/own_text_group.h"

// A further close during a run whose stop the person already asked for
// with the close: the window stays until the run has ended, then closes.
extern char16_t ownTxtClosingWhenRunEnds[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsClosing;
