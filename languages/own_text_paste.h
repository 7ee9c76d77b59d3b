#pragma once
// The texts of the grids' paste and cell checks.

#include "languages/own_text_group.h"

// A typed or pasted text with a control character; %1 the character as shown.
extern char16_t ownTxtControlCharacter[kTextSlotCapacity];
// A pasted grain that is none of the grain column's values.
extern char16_t ownTxtGrainValues[kTextSlotCapacity];
// A pasted check box that is none of its values.
extern char16_t ownTxtCheckBoxValues[kTextSlotCapacity];
// A paste longer than the rows of a grid that adds none; %1 the lines left.
extern char16_t ownTxtPastedLinesDoNotFit[kTextSlotCapacity];
// A pasted text that is none of the entries of a column chosen from a list.
extern char16_t ownTxtNotInList[kTextSlotCapacity];
// A paste whose rows hold more fields than the columns shown from the chosen
// one on; %1 how many more. Then, when the person can show enough hidden
// columns there, %1 their titles; otherwise that no columns would do.
extern char16_t ownTxtPastedFieldsDoNotFit[kTextSlotCapacity];
extern char16_t ownTxtPasteHiddenColumns[kTextSlotCapacity];
extern char16_t ownTxtPasteWiderThanGrid[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsPaste;
