#pragma once
// The text of kept demands in the working folder that this start leaves
// alone: another person's, or ones that others may change.

#include "languages/own_text_group.h"

// Said once for each such file: %1 the files, one a line.
extern char16_t ownTxtKeptDemandOthers[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsKeptOthers;
