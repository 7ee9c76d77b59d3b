#pragma once
// The own texts of reading numbers from files.

#include "languages/own_text_group.h"

// A field of an extra-components file that is not wholly a number; %1 the
// line of the file, %2 the field (Price or Quantity), %3 the field's text.
extern char16_t ownTxtExtraComponentNotANumber[kTextSlotCapacity];
// Such a field that is a number the program does not take (a price below
// zero); %1 to %3 as above, %4 why, in the words of the grid's check.
extern char16_t ownTxtExtraComponentFieldRefused[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsNumbers;
