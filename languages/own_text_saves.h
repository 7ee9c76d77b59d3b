#pragma once
// The own texts of saving (see own_text.h for how own texts work).

#include "languages/own_text_group.h"

// Said when a close stops because the save the person asked for did not
// happen.
extern char16_t ownTxtSavesNotSavedStaysOpen[kTextSlotCapacity];
// Asked before a save whose name the program changed to fit the format would
// replace a file; %1 the name given, %2 the name written.
extern char16_t ownTxtSavesReplaceRenamed[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsSaves;
