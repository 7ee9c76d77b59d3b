#pragma once
// The texts that say what the one check of a read text changed in one text
// of a file, on the line that names it: each kind alone, so that a line
// names only what happened to its text.

#include "languages/own_text_group.h"

// A tab or a line break inside the text became a space.
extern char16_t ownTxtReadChangedBreak[kTextSlotCapacity];
// Bytes that are no UTF-8 became U+FFFD.
extern char16_t ownTxtReadChangedNotUtf8[kTextSlotCapacity];
// Half a surrogate pair or an odd last byte of a file in UTF-16 became U+FFFD.
extern char16_t ownTxtReadChangedNotUtf16[kTextSlotCapacity];
// A control character at the start or end was left out.
extern char16_t ownTxtReadChangedEdgeControl[kTextSlotCapacity];
// A comment or a processing instruction in the text was left out.
extern char16_t ownTxtReadChangedMarkup[kTextSlotCapacity];
// A number was read up to the control character inside its text.
extern char16_t ownTxtReadChangedNumber[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsReadChanges;
