#pragma once
// The own texts of reading numbers from files.

#include "languages/own_text_group.h"

// A field of an extra-components file that is not wholly a number; %1 the
// line of the file, %2 the field (Price or Quantity), %3 the field's text.
extern char16_t ownTxtExtraComponentNotANumber[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsNumbers;
