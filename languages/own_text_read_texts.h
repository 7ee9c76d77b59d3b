#pragma once
// The texts of what the one check of a read text changed to keep a text of
// a file.

#include "languages/own_text_group.h"

// The heading of the texts of a file kept changed; %1 the file. It names no
// kind of change, as each line says its own. One line per text follows, the
// text as the file holds it (bytes that are no UTF-8 by their codes), then
// " → ", as it was read, and in brackets what changed.
extern char16_t ownTxtFileTextsChanged[kTextSlotCapacity];
// The same for a file read from UTF-16, where what could not be read shows
// as the unit (half a surrogate pair) or the odd last byte it was.
extern char16_t ownTxtFileTextsChangedUtf16[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsReadTexts;
