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
// The journal of an unfinished Accept could not be used (it does not read,
// names files not this program's, or a file it needs is missing) and was
// set aside; %1 its new path, %2 the stock file shown.
extern char16_t ownTxtAcceptJournalSetAside[kTextSlotCapacity];
// The journal of an unfinished Accept names a file the start cannot reach;
// %1 that file, %2 the journal, %3 the stock file shown.
extern char16_t ownTxtAcceptJournalKept[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsAccept;

// The data files every save guards (platform/file_guard.h).
// Files changed by another program or window since this window read them;
// %1 the files, one a line. Asked with Yes (reload them) and No.
extern char16_t ownTxtFilesChangedElsewhere[kTextSlotCapacity];
// A save refused because a kept journal holds its files; %1 the journal,
// %2 the files, one a line.
extern char16_t ownTxtSaveHeldByJournal[kTextSlotCapacity];
// A change of working folder refused for the same journal; %1 the journal,
// %2 the working folder.
extern char16_t ownTxtFolderHeldByJournal[kTextSlotCapacity];
// The close asks whether to close without the stock's save, which the same
// journal refuses; %1 the journal, %2 the stock file. Yes and No.
extern char16_t ownTxtCloseHeldByJournal[kTextSlotCapacity];
// A save made whose backup copies could not be written; %1 the copies, one
// a line, each with why.
extern char16_t ownTxtBackupsNotWritten[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsDataFiles;
