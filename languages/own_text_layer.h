#pragma once
// The words the platform layer uses when it tells a person why a spreadsheet
// or the settings file could not be read or written. They are handed over to
// the layer each time the language changes (handOverLayerTexts).

#include "languages/own_text_group.h"

extern char16_t ownTxtSettingsNotRead[kTextSlotCapacity];
extern char16_t ownTxtNotASpreadsheet[kTextSlotCapacity];
extern char16_t ownTxtTableTooLargeForSheet[kTextSlotCapacity];
extern char16_t ownTxtWorkbookTooLarge[kTextSlotCapacity];
extern char16_t ownTxtWorkbookTooLargeInTime[kTextSlotCapacity];
extern char16_t ownTxtWorkbookDamagedOrTooLarge[kTextSlotCapacity];
extern char16_t ownTxtNotAValidWorkbook[kTextSlotCapacity];
extern char16_t ownTxtWorkbookPassword[kTextSlotCapacity];
extern char16_t ownTxtWorkbookNoSheet[kTextSlotCapacity];
extern char16_t ownTxtFirstSheetUnreadable[kTextSlotCapacity];
extern char16_t ownTxtSheetTooLarge[kTextSlotCapacity];
extern char16_t ownTxtFirstSheetDamaged[kTextSlotCapacity];
extern char16_t ownTxtWorkbookPartDamaged[kTextSlotCapacity];
extern char16_t ownTxtSheetBeyondLimits[kTextSlotCapacity];
extern char16_t ownTxtFormulasUnread[kTextSlotCapacity];
extern char16_t ownTxtStrayFormulas[kTextSlotCapacity];
extern char16_t ownTxtCellsChanged[kTextSlotCapacity];
extern char16_t ownTxtTextsCut[kTextSlotCapacity];
extern char16_t ownTxtNumbersDropped[kTextSlotCapacity];
extern char16_t ownTxtMoreCells[kTextSlotCapacity];
extern char16_t ownTxtReplaceExisting[kTextSlotCapacity];
extern char16_t ownTxtSettingsLeftOut[kTextSlotCapacity];
extern char16_t ownTxtSettingsOutOfRange[kTextSlotCapacity];
extern char16_t ownTxtSettingsPartsLeftOut[kTextSlotCapacity];
extern char16_t ownTxtXlsPartRefused[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsLayer;

// Gives the platform layer the texts of the language just loaded.
void handOverLayerTexts();
