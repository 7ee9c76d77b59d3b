#pragma once
// The texts of why a write of a file failed: where the link written through
// led, and the system's own reason.

#include "languages/own_text_group.h"
#include "languages/own_text_not_writable.h"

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

// What to say below "Cannot save the file:" of a failed or refused write:
// the link and where it leads when it was written through one; then why the
// file may not be written, or the kept copies' folder where the copy kept
// first could not be written, or what the caller found of the place
// (`place`: a folder not there, say), or else that the file could not be
// written there; then the system's reason when it gave one. The texts only:
// the callers take them through writeFailureReason
// (output/write_failure_reason.h), which looks up what they name.
std::u16string writeFailureText(const platform::WriteResult& failed, const NotWritableNames& names,
                                const std::string& place = std::string());
