#pragma once
// The own texts of an Accept's journal (see own_text.h for how own texts
// work).

#include "languages/own_text_group.h"

// Instead of "no file was changed" when not every file of a failed Accept
// (or Undo Accept) could be put back at once.
extern char16_t ownTxtAcceptNotSavedSomeWritten[kTextSlotCapacity];
extern char16_t ownTxtUndoAcceptNotSavedSomeWritten[kTextSlotCapacity];
// An Accept or Undo Accept refused while an earlier one, cut off, waits to
// be completed by a start; with the one step to take.
extern char16_t ownTxtAcceptJournalWaiting[kTextSlotCapacity];
// The journal of an unfinished Accept was set aside because a file it names
// changed since; %1 that file, %2 the journal's new path, %3 the stock shown.
extern char16_t ownTxtAcceptJournalFileChanged[kTextSlotCapacity];
// The same because a file it names, or a folder on the way, is a link or a
// folder; %1 that path, %2 the journal's new path, %3 the stock shown.
extern char16_t ownTxtAcceptJournalNotAFile[kTextSlotCapacity];
// How far that Accept had got in the other files.
extern char16_t ownTxtAcceptJournalNotBegun[kTextSlotCapacity];
extern char16_t ownTxtAcceptJournalHalfDone[kTextSlotCapacity];
extern char16_t ownTxtAcceptJournalDone[kTextSlotCapacity];
// Where what it wrote and kept lies; %1 the files, one a line.
extern char16_t ownTxtAcceptJournalFilesBeside[kTextSlotCapacity];

// A save refused because the working folder takes no lock; %1 the folder.
extern char16_t ownTxtWriteLockRefused[kTextSlotCapacity];
// An interrupted Accept or Undo Accept completed, or taken back, at the
// start.
extern char16_t ownTxtAcceptFinishedAtStart[kTextSlotCapacity];
extern char16_t ownTxtAcceptRolledBackAtStart[kTextSlotCapacity];
// Why it could not be completed; %1 the missing file.
extern char16_t ownTxtAcceptMissingFile[kTextSlotCapacity];
// Asked at the start: complete it without the stock's copy, which cannot
// be reached; %1 the copy.
extern char16_t ownTxtAcceptCopyOutOfReach[kTextSlotCapacity];
// Old contents it kept, set aside by the start; %1 their names, one a line.
extern char16_t ownTxtOldContentsSetAside[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsJournal;
