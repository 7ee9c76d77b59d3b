#pragma once
// The texts of data files and settings that cannot be reached: a link that
// leads nowhere a file can be read or written, said at the start, and at
// the close with the offer to close all the same or go back.

#include "languages/own_text_group.h"

// The data files behind links that lead nowhere, said at the start; %1 the
// links, a line each ("link → where it leads").
extern char16_t ownTxtLinksLeadNowhere[kTextSlotCapacity];
// Added when the stock file is among them; %1 the stock file.
extern char16_t ownTxtStockBehindLinkNotShown[kTextSlotCapacity];
// The stock file a link to a file not there, in a folder that is, said at
// the start: %1 the link and where it leads ("link → where it leads").
extern char16_t ownTxtStockLinkToNoFile[kTextSlotCapacity];
// The close, the stock changed and behind such a link: %1 the link, %2
// where it leads, %3 the rows the grid shows. Yes closes without it; No
// says what the guard lets Exit save through (a file made at %2).
extern char16_t ownTxtCloseStockLinkNowhere[kTextSlotCapacity];
// The settings file behind such a link, at the start: %1 the link, %2 where
// it leads.
extern char16_t ownTxtSettingsLinkNowhere[kTextSlotCapacity];
// The same at the close; Yes closes without the settings.
extern char16_t ownTxtCloseSettingsLinkNowhere[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsUnreachable;
