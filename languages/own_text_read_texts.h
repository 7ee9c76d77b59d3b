#pragma once
// The texts of what the one check of a read text changed to keep a text of
// a file.

#include "languages/own_text_group.h"

// The heading of the texts of a file that held a tab, a line break or bytes
// that are no UTF-8, kept with a space or U+FFFD in their place; %1 the
// file. One line per text follows.
extern char16_t ownTxtFileTextsChanged[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsReadTexts;
