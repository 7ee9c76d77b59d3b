#pragma once
// The texts of the print options of cutting plans.

#include "languages/language_text.h"
#include "languages/own_text_group.h"

// Said when the sheets per page do not fit between the margins; %1 the
// sheets across, %2 the sheets down.
extern char16_t ownTxtSheetsPerPageLeaveNoRoom[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsPrinting;
