#pragma once
// The person's own save into a file that was changed since its write was
// cut short (platform/in_place_write.h): kept whole beside the earlier
// content, and named once at the next start.

#include "languages/own_text_group.h"

// The new content of such a save, whole as the person made it, is kept: %1
// one line each, "<file>: <copy of that save>".
extern char16_t ownTxtWritesOwnSaveKept[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsKeptSave;
