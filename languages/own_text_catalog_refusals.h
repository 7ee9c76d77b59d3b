#pragma once
// The texts of a catalog whose file cannot be written: the catalog's editor
// is refused before it opens, so that nothing is typed that no OK could
// save.

#include "languages/own_text_group.h"

// The editor refused: %1 why, as a refused save says it ("Cannot save the
// file:", the file and its reason).
extern char16_t ownTxtCatalogEditorNotOpened[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsCatalogRefusals;
