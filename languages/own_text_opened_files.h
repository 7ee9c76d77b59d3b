#pragma once
// The texts of what an opened demand or stock file is not, or does not
// hold: a path that names no plain file, and a demand table whose flag
// column holds the flag the Grain box now hides.

#include "languages/own_text_group.h"

// The path names a folder, a pipe or a device rather than a file.
extern char16_t ownTxtNotAPlainFile[kTextSlotCapacity];
// A demand table saved with the Grain box off, opened with it on: %1 the
// file, %2 the box's caption.
extern char16_t ownTxtFileHoldsNoGrains[kTextSlotCapacity];
// A demand table saved with the Grain box on, opened with it off: %1 the
// file, %2 the box's caption.
extern char16_t ownTxtFileHoldsNoRotations[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsOpenedFiles;
