#pragma once
// The text of a file whose set-user-ID or set-group-ID bit a write into it
// would clear (platform/write_plan.h): the system clears it on a write by
// anyone who may not set it, and no one who writes in place may give it
// back, so the save is refused before anything is written.

#include "languages/own_text_group.h"

// Why: %1 the file (where a link leads, the file at its end).
extern char16_t ownTxtFileSetIdBits[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsSetId;
