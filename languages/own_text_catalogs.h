#pragma once
// The own texts of the catalogs and the stock's defects (own_text_catalogs.cpp).

#include "languages/language_text.h"
#include "languages/own_text_group.h"

// Told at OK in the defects dialog for a row with a cell never filled; %1
// the row's number.
extern char16_t ownTxtDefectRowIncomplete[kTextSlotCapacity];
// Told before a run for a defect wholly off its sheet, after the stock row;
// %1 the defect's number in the row's list, %2 its sides, %3 the sheet's size.
extern char16_t ownTxtDefectOffSheet[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsCatalogs;
