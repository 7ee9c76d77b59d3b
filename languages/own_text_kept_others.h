#pragma once
// The text of kept demands in the working folder that this start leaves
// alone: another person's, or the person's own that others may write.

#include "languages/own_text_group.h"

// Said once for each such file: %1 the files, one a line.
extern char16_t ownTxtKeptDemandOthers[kTextSlotCapacity];
// The person's own, which others may write and so could say anything by
// now; with the way to have it offered. %1 the files, one a line.
extern char16_t ownTxtKeptDemandOwnOpen[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsKeptOthers;
