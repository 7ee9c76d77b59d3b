#pragma once
// The own texts of reading, writing and printing: what the program says
// when a file cannot be read or written, a picture cannot be made or a
// printout fails. Texts with %1, %2 are patterns (see own_text.h).

#include "languages/own_text_group.h"

// A project or result file that did not load; %1 the file.
extern char16_t ownTxtProjectFileNotRead[kTextSlotCapacity];
// The headline of a demand or stock file that did not load (the file
// follows).
extern char16_t ownTxtCouldNotReadTheFile[kTextSlotCapacity];
// An older demand file written by a later version.
extern char16_t ownTxtLegacyDemandNewer[kTextSlotCapacity];
// Printouts and pictures.
extern char16_t ownTxtPrintoutFailed[kTextSlotCapacity];
extern char16_t ownTxtPictureTooLarge[kTextSlotCapacity];
extern char16_t ownTxtSheetWithoutSize[kTextSlotCapacity];
extern char16_t ownTxtLabelsDoNotFit[kTextSlotCapacity];
extern char16_t ownTxtLabelsNotPrinted[kTextSlotCapacity];
// The products editor; %1 the file, %2 its name or the line.
extern char16_t ownTxtProductNotPrinted[kTextSlotCapacity];
extern char16_t ownTxtInvalidNumericFormat[kTextSlotCapacity];
extern char16_t ownTxtProductsFileUnreadable[kTextSlotCapacity];
extern char16_t ownTxtProductsFileNotRead[kTextSlotCapacity];
extern char16_t ownTxtOlderProductsFileDamaged[kTextSlotCapacity];
// The histories and their backups; %1 the file, %2 the line.
extern char16_t ownTxtHistoryFileCannotBeRead[kTextSlotCapacity];
extern char16_t ownTxtHistoryNotSaved[kTextSlotCapacity];
extern char16_t ownTxtOlderHistoryFileStopped[kTextSlotCapacity];
extern char16_t ownTxtHistoryNotPrinted[kTextSlotCapacity];
extern char16_t ownTxtBackupCannotBeRead[kTextSlotCapacity];
extern char16_t ownTxtInvalidFileNotWritten[kTextSlotCapacity];
// The extra-components library files.
extern char16_t ownTxtCannotLoadTheFile[kTextSlotCapacity];
extern char16_t ownTxtInvalidFormat[kTextSlotCapacity];
extern char16_t ownTxtNotALibraryFormat[kTextSlotCapacity];
extern char16_t ownTxtCannotMoveAside[kTextSlotCapacity];
extern char16_t ownTxtListNotPrinted[kTextSlotCapacity];
// A colour pattern or logo picture that did not load (the file follows).
extern char16_t ownTxtCannotLoadThePicture[kTextSlotCapacity];
// A picture name with the extension of another picture type (".gif"), which
// is not written: its data would not be what the name says.
extern char16_t ownTxtNotAPictureFormat[kTextSlotCapacity];
// A save through a symbolic link that leads nowhere a file can be written;
// %1 the link, %2 where it leads.
extern char16_t ownTxtLinkLeadsNowhere[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsFileMessages;
