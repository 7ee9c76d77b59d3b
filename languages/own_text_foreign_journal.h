#pragma once
// The texts of an Accept's journal a start may not act on: it, or a file of
// its batch, is not the person's own (a colleague's in a shared working
// folder), said at the start; whose it is and the way on, said there and by
// every command the journal holds back.

#include "languages/own_text_group.h"

// %1 the file that is not the person's alone (the journal or a file of its
// batch), %2 the journal, %3 the stock shown. Followed by one of the three
// below, on a line of its own.
extern char16_t ownTxtAcceptJournalNotOwn[kTextSlotCapacity];
// Whose the file is and what to do. %1 the journal, %2 its owner's name: a
// colleague's journal, which only the colleague's start finishes.
extern char16_t ownTxtJournalOfColleague[kTextSlotCapacity];
// %1 the person's own journal, or a file of its batch, that others may write.
extern char16_t ownTxtJournalOthersMayWrite[kTextSlotCapacity];
// %1 a file of the person's journal's batch, %2 its owner's name.
extern char16_t ownTxtJournalFileOfColleague[kTextSlotCapacity];
// The refusals of a command the journal holds back, where no start of the
// person's finishes it: %1 (WaitingWhose) or %3 one of the three above; the
// others as the texts they stand for (ownTxtSaveHeldByJournal,
// ownTxtCloseHeldByJournal: %1 the journal, %2 the files).
extern char16_t ownTxtAcceptJournalWaitingWhose[kTextSlotCapacity];
extern char16_t ownTxtSaveHeldByJournalWhose[kTextSlotCapacity];
extern char16_t ownTxtCloseHeldByJournalWhose[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsForeignJournal;
