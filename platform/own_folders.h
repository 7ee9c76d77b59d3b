#pragma once
// The person's own private folders of state: where the content of files
// that may be private is kept (the kept copies of writes in place, the
// files set aside, the kept demands). Each is made 0700, and one that is
// there is used only when it is the running person's own, no link, and
// open to no one else: a folder anyone else made or may write could hold
// or name anything.

#include <string>
#include <string_view>
#include <sys/stat.h>

namespace platform {

// A folder of the person's own private state, "$XDG_STATE_HOME/sawrill/<name>"
// (~/.local/state/sawrill/<name>): the kept copies, the files set aside, the
// kept demands.
std::string ownStateFolder(const std::string& name);
// Makes such a folder (with `make`; its parents as any folder, itself 0700)
// or only checks it: 0 when it is the running person's own folder, not a
// link, and open to no one else (narrowed to 0700 where it was wider);
// else ENOENT (not there), EACCES (someone else's, a link, no folder) or
// the system's errno, that of the first folder on the way that could not be
// made. The content of files that may be private goes there.
int makeOwnPrivateFolder(const std::string& folder, bool make = true);
// Whether a folder or file, as it lies, is the running person's own and no
// one else may write it: owned by the running user, with no write right for
// its group or others beyond `othersMay` (the write bits of group and others
// it may share, as a batch's file shares its target's). Reading is not
// asked: a file others may read tells them what it holds, but cannot be made
// to say anything else. The one meaning of "the person's own" for every file
// a start acts on, trusts or removes.
bool ownAndPrivate(const struct stat& st, mode_t othersMay = 0);

// Whose a file is for the running person, as a start tells it: the words
// that say why a file is not acted on, and the way on.
enum class Whose {
    Own,            // theirs, no one else may write it
    OthersMayWrite, // theirs, but its group or others may write it
    Unreadable,     // theirs, but they may not read it
    Someone,        // another user's
};
Whose whoseFile(const struct stat& st);
// The login name of the file's owner, or its number where it has none.
std::string ownerName(const struct stat& st);
// The folder opened (for the *at calls) without following a link, when it
// is the person's own and no one else may write it; -1 otherwise (errno
// ENOENT when it is not there, EPERM when it is not theirs or others may
// write it).
int openOwnPrivateFolder(const std::string& folder);

// Writes `text` into a file of `folder` made new for it, "<stem>.xml" or
// the first of "<stem> (2).xml", "<stem> (3).xml", ... that no file (nor
// link) holds: two writers that chose the same name in the same second
// each get a file of their own, and none writes over another's. The file
// is the person's alone (0600) and on the drive when this returns. Its
// path, or empty with `error` the system's errno; nothing is left behind.
std::string writeNewOwnFile(const std::string& folder, const std::string& stem, std::string_view text, int& error);

} // namespace platform
