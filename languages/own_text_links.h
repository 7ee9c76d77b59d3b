#pragma once
// The texts of a file the window read that has changed under it: a name
// that leads to another file than when it was read, and the demand file
// written by someone else since the window read or saved it.

#include "languages/own_text_group.h"

// A name that is a link (or became one) leads elsewhere now: %1 the name,
// %2 the file it led to when the window read it, %3 the file it leads to
// now. One line, put below the list of changed files.
extern char16_t ownTxtNameLeadsElsewhere[kTextSlotCapacity];
// Save refused for the demand file, written by someone else since: %1 the
// file; %2 nothing (kept for the texts' shape). Yes opens Save as.
extern char16_t ownTxtDemandChangedElsewhere[kTextSlotCapacity];
// Save refused for the demand file whose name now leads to another file
// than the one the window read or saved: %1 ownTxtNameLeadsElsewhere, which
// names both ends. Yes opens Save as.
extern char16_t ownTxtDemandLinkLeadsElsewhere[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsLinks;
