#pragma once
// The own texts of saving (see own_text.h for how own texts work).

#include "languages/own_text_group.h"

// Said when a close stops because the save the person asked for did not
// happen.
extern char16_t ownTxtSavesNotSavedStaysOpen[kTextSlotCapacity];
// Asked before a save whose name the program changed to fit the format would
// replace a file; %1 the name given, %2 the name written.
extern char16_t ownTxtSavesReplaceRenamed[kTextSlotCapacity];

// Said when a save is refused because another window of the program holds
// the working folder's lock while it saves; asks whether to try again. %1
// the working folder.
extern char16_t ownTxtSavesBusy[kTextSlotCapacity];
// Asked by a close whose stock cannot be saved in a working folder that
// keeps no locks; %1 the folder, %2 the stock file. Yes closes without it.
extern char16_t ownTxtSavesCloseWithoutLock[kTextSlotCapacity];
// Asked before the stock's copy is written into a folder that no longer
// lies on the drive the copy was last written to; %1 the copy.
extern char16_t ownTxtSavesCopyOtherDrive[kTextSlotCapacity];
// The refusals above for a folder other than the working folder (a stock
// file, its copy or the library kept elsewhere), whose lock was refused: %1
// that folder, %2 the file that could not be saved there. Said for a
// folder that keeps no locks, asked while another window saves there (try
// again?), asked by a close (close without it?).
extern char16_t ownTxtSavesFolderLockRefused[kTextSlotCapacity];
extern char16_t ownTxtSavesFolderBusy[kTextSlotCapacity];
extern char16_t ownTxtSavesCloseFolderWithoutLock[kTextSlotCapacity];
// Asked by a close while a run is under way: the window stays open through
// it; Yes stops the run and closes once it has ended.
extern char16_t ownTxtSavesCloseStopsRun[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsSaves;
