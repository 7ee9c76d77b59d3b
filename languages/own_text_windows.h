#pragma once
// The own texts of the windows: the working-folder and optimal-size
// messages, the plan's moves, the file dialogs' filter names and the few
// captions the language tables have no slot for. Texts with %1, %2 are
// patterns (see own_text.h).

#include "languages/own_text_group.h"

// Settings > Working directory: %1 the folder chosen, %2 the folder kept.
extern char16_t ownTxtFolderDoesNotExistCreate[kTextSlotCapacity];
extern char16_t ownTxtFolderNotWritable[kTextSlotCapacity];
extern char16_t ownTxtFolderNameNotKept[kTextSlotCapacity];
// A path or text the person chose or typed that the settings cannot keep as
// it is: %1 the text, its control characters shown, %2 the character's code.
extern char16_t ownTxtSettingNotKept[kTextSlotCapacity];
// The optimal-size finder: %1 the sizes the range gives, %2 the most it
// searches; %1 the most pieces it takes.
extern char16_t ownTxtFinderDataNotValid[kTextSlotCapacity];
extern char16_t ownTxtFinderMaximumBelowMinimum[kTextSlotCapacity];
extern char16_t ownTxtFinderTooManySizes[kTextSlotCapacity];
extern char16_t ownTxtFinderTooManyPieces[kTextSlotCapacity];
// The finder's message for fractional and decimal numbers mixed; %1 the
// word for the demand, %2 the row.
extern char16_t ownTxtMixedNumbers[kTextSlotCapacity];
extern char16_t ownTxtSomeParameterIsDecimal[kTextSlotCapacity];
extern char16_t ownTxtDemandRowIsDecimal[kTextSlotCapacity];
extern char16_t ownTxtSomeParameterIsFractional[kTextSlotCapacity];
extern char16_t ownTxtDemandRowIsFractional[kTextSlotCapacity];
extern char16_t ownTxtEnterAllFractionalOrDecimal[kTextSlotCapacity];
// A piece dragged off a grouped sheet; the menu path follows.
extern char16_t ownTxtCannotMovePartsGrouped[kTextSlotCapacity];
// A plan picture larger than a bitmap can be.
extern char16_t ownTxtImageTooBigScaledBack[kTextSlotCapacity];
// The history's question before it empties itself.
extern char16_t ownTxtDeleteAll[kTextSlotCapacity];
// The names of the file dialogs' filters; the patterns follow in
// parentheses, the same in every language.
extern char16_t ownTxtFilterExcelFiles[kTextSlotCapacity];
extern char16_t ownTxtFilterCommaSeparated[kTextSlotCapacity];
extern char16_t ownTxtFilterJpegImages[kTextSlotCapacity];
extern char16_t ownTxtFilterBitmapImages[kTextSlotCapacity];
// Captions: the interface settings' small-waste box, e-mail label and
// Browse button; the print options' title; the demand-piece dialog's
// title; the demand options' angles box.
extern char16_t ownTxtDisplaySizeForSmallWaste[kTextSlotCapacity];
extern char16_t ownTxtEmail[kTextSlotCapacity];
extern char16_t ownTxtBrowse[kTextSlotCapacity];
extern char16_t ownTxtPrintOptions[kTextSlotCapacity];
extern char16_t ownTxtInfoAboutInsertedDemandPiece[kTextSlotCapacity];
extern char16_t ownTxtAngles[kTextSlotCapacity];
// The titles of the extra-components and total-price grids in the printout
// of the extra reports.
extern char16_t ownTxtExtraComponentsTitle[kTextSlotCapacity];
extern char16_t ownTxtTotalPriceTitle[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsWindows;
