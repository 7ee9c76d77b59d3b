#pragma once
// The own texts of a record that a start finishes by whoever can, and of a
// Save as refused over a data file (see own_text.h for how own texts work).

#include "languages/own_text_group.h"

// An interrupted Accept whose record also names a file outside the working
// folder that the settings do not name; %1 that file. Yes completes it in
// the working folder without that file.
extern char16_t ownTxtAcceptFileNotNamed[kTextSlotCapacity];
// An interrupted Accept whose record lies where a folder keeps no locks;
// %1 that folder. Yes completes it.
extern char16_t ownTxtAcceptJournalNoLocks[kTextSlotCapacity];
// A Save as or export refused: %1, the path chosen, is one of the working
// folder's data files or a backup copy of one.
extern char16_t ownTxtSaveAsDataFile[kTextSlotCapacity];
// The close asks whether to close without the stock's save, which a kept
// record refuses, where a folder the record writes in keeps no locks, so
// that the next start only offers to finish it; %1 the record, %2 the
// stock file, %3 that folder. Yes and No.
extern char16_t ownTxtCloseHeldNoLocks[kTextSlotCapacity];
// A save or Accept refused over files a kept record holds, where a folder
// the record writes in keeps no locks, so that the next start only offers
// to finish it; %1 the record, %2 the files, one a line, %3 that folder.
extern char16_t ownTxtSaveHeldNoLocks[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsRecord;
