#pragma once
// The text of an Accept's journal a start may not act on: it, or a file of
// its batch, is not the person's own (a colleague's in a shared working
// folder), said at the start.

#include "languages/own_text_group.h"

// %1 the file that is not the person's alone (the journal or a file of its
// batch), %2 the journal, %3 the stock shown.
extern char16_t ownTxtAcceptJournalNotOwn[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsForeignJournal;
