#pragma once
// The texts of what the one check of a read text changed to keep a text of
// a file.

#include "languages/own_text_group.h"

// The heading of the texts of a file kept changed: a tab or a line break
// became a space, bytes that are no UTF-8 U+FFFD, a control character at
// an end, a comment or a processing instruction was left out, and a number
// was read up to a control character in it; %1 the file. One line per text
// follows, the text as the file holds it, then " → " and as it was read.
extern char16_t ownTxtFileTextsChanged[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsReadTexts;
