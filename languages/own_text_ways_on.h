#pragma once
// The texts of a save that did not happen, and the ways on it offers that
// really work (see own_text.h for how own texts work): the close over a
// stock whose write failed, the stock saved elsewhere while its own file
// cannot be written, a copy that could not follow a stock file that was
// saved.

#include "languages/own_text_group.h"

// The close, the stock file's write failed after it was found writable (a
// full drive, a folder changed meanwhile) and another working folder cannot
// take it (it lies elsewhere): %1 the failure ("Cannot save the file" and
// why), %2 the rows the grid shows. Yes closes without the stock, No goes
// back.
extern char16_t ownTxtCloseStockNotSaved[kTextSlotCapacity];
// The same for the working folder's stock file, which another working
// folder can take: Yes chooses one and saves there, No closes without the
// stock, Cancel goes back.
extern char16_t ownTxtCloseStockNotSavedFolder[kTextSlotCapacity];
// The stock's Export while the stock file cannot be saved: the file chosen
// was written alone. %1 that file, %2 why the stock file was not ("Cannot
// save the file" and why).
extern char16_t ownTxtStockSavedAloneAs[kTextSlotCapacity];
// The stock's copy a link that leads nowhere, after the stock file was
// saved: %1 the link, %2 where it leads.
extern char16_t ownTxtCopyLinkLeadsNowhere[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsWaysOn;
