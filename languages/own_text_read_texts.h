#pragma once
// The texts of what the one check of a read text changed to keep a text of
// a file.

#include "languages/own_text_group.h"

// The heading of the texts of a file kept changed: a tab or a line break
// became a space, bytes that are no UTF-8 U+FFFD, and a control character at
// an end, a comment or a processing instruction was left out; %1 the file.
// One line per text follows.
extern char16_t ownTxtFileTextsChanged[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsReadTexts;
