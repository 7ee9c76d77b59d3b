#pragma once
// The texts of a file this person may not write: marked read-only, another
// user's, on a drive mounted read-only, append-only or immutable, a new one
// in a folder closed to them, or one that could only be written in place
// with no room to keep a copy first. A save over such a file is refused
// before anything is written (platform::whyNotWritable); these say why, and what
// the person may do instead.

#include "languages/own_text_group.h"

#include <string>

namespace platform {
enum class NotWritableBecause;
}

// Why: %1 the file (where a link leads, the file at its end).
extern char16_t ownTxtFileReadOnly[kTextSlotCapacity];
// %1 the file, %2 the user it belongs to (the name, or the number where
// the system knows no name).
extern char16_t ownTxtFileOfOtherUser[kTextSlotCapacity];
extern char16_t ownTxtFileOnReadOnlyDrive[kTextSlotCapacity];
// The file takes bytes only at its end (chattr +a), or none at all (+i).
extern char16_t ownTxtFileAppendOnly[kTextSlotCapacity];
extern char16_t ownTxtFileImmutable[kTextSlotCapacity];
// A new file whose folder this person may not write.
extern char16_t ownTxtFileFolderNotWritable[kTextSlotCapacity];
// A file that only a write in place could change, with no room to keep a
// copy of its old content first: %2 the kept copies' folder.
extern char16_t ownTxtFileNoCopyKept[kTextSlotCapacity];
// The same for a file the person may write but not read: no copy to keep.
extern char16_t ownTxtFileNotReadable[kTextSlotCapacity];
// A file in a folder the person may not enter (search).
extern char16_t ownTxtFileFolderNotEntered[kTextSlotCapacity];
// A file the person may only write into, never replace or remove (as
// setting it aside alone would): %2 the user it belongs to, or the group a
// file of theirs cannot have.
extern char16_t ownTxtFileOnlyInPlaceOwner[kTextSlotCapacity];
extern char16_t ownTxtFileOnlyInPlaceGroup[kTextSlotCapacity];
// The demand's Save refused: %1 the refusal ("Cannot save the file" and
// why). Yes opens Save as.
extern char16_t ownTxtDemandNotWritable[kTextSlotCapacity];
// The close, the stock (or its copy) not writable: %1 why, %2 the rows the
// grid shows. Yes closes without it.
extern char16_t ownTxtCloseStockNotWritable[kTextSlotCapacity];
// The same, where no file is in the way but its folder (a new file in a
// folder closed to the person): No goes back to have the folder opened.
extern char16_t ownTxtCloseStockFolderClosed[kTextSlotCapacity];
// The same, where only another place would do (a drive mounted read-only,
// no room for the kept copy, a file the person may not read).
extern char16_t ownTxtCloseStockElsewhere[kTextSlotCapacity];
// The close, the settings file not writable: %1 why. Yes closes without
// the settings.
extern char16_t ownTxtCloseSettingsNotWritable[kTextSlotCapacity];
// The same, where its folder is closed to the person: No goes back to have
// the folder opened.
extern char16_t ownTxtCloseSettingsFolderClosed[kTextSlotCapacity];
// The same, where nothing the file's rights could mend stands in the way (a
// drive mounted read-only, no room for the kept copy, a file the person may
// not read): No only goes back.
extern char16_t ownTxtCloseSettingsBackOnly[kTextSlotCapacity];
// Saved files whose access ACL the drive could not keep: %1 the files, a
// line each. Said once, after the command that wrote them.
extern char16_t ownTxtAclsNotKept[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsNotWritable;

// Whom and where the words of a refusal name beside the file: looked up by
// the caller, which knows the file (output/write_failure_reason.h); the
// texts themselves read nothing of the file system.
struct NotWritableNames {
    // The user the file belongs to and its group: by name, or by number
    // where the system knows no name (a user removed since, another
    // machine's), so that the person knows whom to ask.
    std::string owner;
    std::string group;
    // The kept copies' folder.
    std::string keptFolder;
};

// The line that says why `file` may not be written.
std::u16string notWritableReason(const std::string& file, platform::NotWritableBecause because,
                                 const NotWritableNames& names);
