#pragma once
// The texts of why a write of a file failed: where the link written through
// led, and the system's own reason.

#include "languages/own_text_group.h"

#include <string>

namespace platform {
struct WriteResult;
}

// A write through a link: %1 the link, %2 the file it leads to.
extern char16_t ownTxtWrittenThroughLink[kTextSlotCapacity];
// A write in place that failed on the copy it keeps first: %1 the kept
// copies' folder, which may lie on a drive of its own (full, say).
extern char16_t ownTxtKeptCopyNotWritten[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsWriteFailures;

// What to say below "Cannot save the file:" of a failed write: the link and
// where it leads when it was written through one, the kept copies' folder
// where the copy kept first could not be written, then the system's reason
// when the system gave one. Empty when there is nothing to say.
std::u16string writeFailureReason(const platform::WriteResult& failed);
