#pragma once
// The texts of a save that cannot write what it was asked to as it was
// asked, and offers what can mend it (see own_text.h for how own texts
// work): a demand table that keeps one of the pieces' two flags, a stock
// copy that could not be written, a catalog a folder without locks kept
// from being saved.

#include "languages/own_text_group.h"

// Asked before a demand is saved as a table (.csv, .xlsx) that keeps the
// rotation, the Grain box being off, while pieces have a grain direction;
// %1 the table's name, %2 the box's caption, %3 the rows, %4 the XML's
// name beside it. Yes saves the XML, No the table, Cancel nothing.
extern char16_t ownTxtDemandGrainLeftOut[kTextSlotCapacity];
// The same with the Grain box on, the table keeping the grain, while
// pieces may not be turned.
extern char16_t ownTxtDemandRotationLeftOut[kTextSlotCapacity];
// The choices of either, after its first line, when the XML's name is a
// data file the save may not write; %1 the XML's name, %2 the table's. Yes
// saves the table, No nothing.
extern char16_t ownTxtDemandFlagsNoXml[kTextSlotCapacity];
// Asked after the stock's copy could not be written; %1 the copy. Yes
// chooses another place for it, No keeps no copy, Cancel leaves it.
extern char16_t ownTxtStockCopyOffer[kTextSlotCapacity];
// Said after a command a start completed, when the catalog the stock read
// again added names to was not saved for a folder that keeps no locks; %1
// the catalog, %2 the folder.
extern char16_t ownTxtCatalogNotSavedNoLocks[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsSaveOffers;
