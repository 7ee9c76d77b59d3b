#pragma once
// The texts of the files a save was writing into when the program stopped
// (platform/in_place_write.h), said once at the next start.

#include "languages/own_text_group.h"

// Their old content was put back into them: %1 the files, one a line.
extern char16_t ownTxtWritesPutBack[kTextSlotCapacity];
// Their old content could not be put back and stays in the kept copy: %1
// one line each, "<file>: <copy>" (the copy alone where its record does
// not read).
extern char16_t ownTxtWritesNotPutBack[kTextSlotCapacity];
// Changed since a save into them was cut short (someone saved them after
// the kill): left as they are; %1 one line each, "<file>: <copy>".
extern char16_t ownTxtWritesChangedSince[kTextSlotCapacity];
// The kept copies' folder (%1), or a record in it, is not the person's own
// or may be written by others: nothing in it was acted on.
extern char16_t ownTxtKeptFolderNotOwn[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsInPlace;
