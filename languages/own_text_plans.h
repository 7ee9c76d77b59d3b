#pragma once
// The texts of the plan editing and of what is done with the plans: an
// accepted plan refusing an edit, pieces parked beside the plans, a run or
// another command over plans edited by hand, and results that are not there
// to be saved.

#include "languages/language_text.h"
#include "languages/own_text_group.h"

// Said when an edit is tried on plans an accept has taken.
extern char16_t ownTxtAcceptedPlansTakeNoEdit[kTextSlotCapacity];
// Asked before plans are saved, exported or printed with pieces parked
// beside them; %1 how many.
extern char16_t ownTxtParkedPiecesLeftOut[kTextSlotCapacity];
// Asked before a run replaces plans edited by hand.
extern char16_t ownTxtRunReplacesHandEdits[kTextSlotCapacity];
// Said when Save Results finds no results.
extern char16_t ownTxtNoResultsToSave[kTextSlotCapacity];
// Asked before a project without results is written over a file that holds
// plans; %1 the file.
extern char16_t ownTxtReplacePlansWithNone[kTextSlotCapacity];
// Asked before any command but a run drops plans edited by hand.
extern char16_t ownTxtCommandDropsHandEdits[kTextSlotCapacity];
// Said once Default Interface has reset what a run reads; %1 what was reset.
extern char16_t ownTxtDefaultsReset[kTextSlotCapacity];
// Said when Accept is pressed with a value still open in a cell that the
// plans were not made from: taking the value dropped them, and nothing left
// the stock.
extern char16_t ownTxtPlansFromOtherValues[kTextSlotCapacity];
// The same for a command of the plan tool bar, which takes nothing from the
// stock whatever it does.
extern char16_t ownTxtPlansWentWithTheValue[kTextSlotCapacity];
// Added to what a run says when it left pieces out or found no material in
// common: %1 the demand's materials no stock row has, in brackets.
extern char16_t ownTxtMaterialsNotInStock[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsPlans;
