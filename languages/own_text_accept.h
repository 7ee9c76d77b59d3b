#pragma once
// The own texts of Accept and Undo Accept (see own_text.h for how own texts
// work).

#include "languages/own_text_group.h"

// Added below the failed file's name when an Accept could not be saved.
extern char16_t ownTxtAcceptNotSaved[kTextSlotCapacity];
// The same for Undo Accept.
extern char16_t ownTxtUndoAcceptNotSaved[kTextSlotCapacity];
// Added when not every file could be put back at once.
extern char16_t ownTxtAcceptFilesPutBackAtStart[kTextSlotCapacity];
// A history that did not read was set aside; %1 its path, %2 the name kept.
extern char16_t ownTxtHistorySetAside[kTextSlotCapacity];
// The journal of an unfinished Accept could not be used and was set aside;
// %1 its new path, %2 the stock file shown.
extern char16_t ownTxtAcceptJournalSetAside[kTextSlotCapacity];
// The journal of an unfinished Accept names a file the start cannot reach;
// %1 that file, %2 the journal, %3 the stock file shown.
extern char16_t ownTxtAcceptJournalKept[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsAccept;
