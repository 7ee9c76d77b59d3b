#pragma once
// Writes into a file itself, for the files a rename would take over or
// cannot replace (platform/write_plan.h): a complete copy of the old
// content is kept first, in the person's own kept copies' folder (never
// beside the file, whose folder may be a colleague's or not writable),
// with a record of what the file held and is to hold; then the file is
// written and made to hold exactly the new bytes, and the copy and its
// record go. A process killed on the way leaves the record: the next start
// looks (restoreInterruptedWrites) and the file is all before or all after.

#include <string>

namespace platform {

// Where the old contents are kept while a file is written in place:
// $XDG_STATE_HOME/sawrill/kept (~/.local/state/sawrill/kept), made when
// first needed. Kept across a restart, as the copy must be.
std::string keptCopiesFolder();
// Whether a copy can be kept there now: the folder is there or can be made,
// and this person may write it.
bool canKeepCopies();

} // namespace platform
