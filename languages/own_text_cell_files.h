#pragma once
// The texts of what a cell or a file cannot keep: a character no file can
// hold, the texts of a file that no cell can keep, the rows a load leaves
// out, and how a demand table's flag column was read.

#include "languages/own_text_group.h"

// A typed, pasted or read text holding U+FFFE, U+FFFF or half a surrogate
// pair; %1 the character's code ("U+FFFF").
extern char16_t ownTxtCharacterNoFileHolds[kTextSlotCapacity];
// The heading of the texts of a file that the cell check refused and that
// were left out; %1 the file. One line per text follows.
extern char16_t ownTxtFileTextsLeftOut[kTextSlotCapacity];
extern char16_t ownTxtFileTextsDropped[kTextSlotCapacity];
// The heading of the rows of an opened file that the grid's tidy-up left
// out (no size, or a quantity of 0); %1 the file. One line per row follows.
extern char16_t ownTxtFileRowsLeftOut[kTextSlotCapacity];
// Said after a demand table without a title row was read: %1 the file, %2
// the number of its column that holds the grains or the rotations, %3 what
// that column was read as (the Grain or the Rotation title).
extern char16_t ownTxtUntitledFlagColumn[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsCellFiles;
