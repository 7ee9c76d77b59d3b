#pragma once
// The texts of the statistics that name what a listed waste is.

#include "languages/language_text.h"
#include "languages/own_text_group.h"

// Title of the disposed-wastes column that says what each row is.
extern char16_t ownTxtWasteType[kTextSlotCapacity];
// The disposed-wastes row of the saw's kerfs.
extern char16_t ownTxtKerfs[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsStatistics;
