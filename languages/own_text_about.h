#pragma once
// The About box's rights line and legal notice; %1 is the maker's name.

#include "languages/own_text_group.h"

extern char16_t ownTxtAboutRights[kTextSlotCapacity];
extern char16_t ownTxtAboutLegalNotice[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsAbout;
