#pragma once
// Setting a damaged file aside (moveAside, declared with the other file
// operations in platform/files.h and made here): by a rename where the file
// saved in its place has all it had by itself, else by a copy beside it.
// Where it cannot lie beside itself (a file the person may write only in
// place, in a folder that takes no new file of theirs: their own file in a
// folder they may not write) its copy goes to the person's own private
// place, a folder of theirs that no one else may enter, and the file itself
// stays for the write that follows.

#include <string>

namespace platform {

struct WriteResult;

// $XDG_STATE_HOME/sawrill/set aside (~/.local/state/sawrill/set aside).
// Not the kept copies' folder: what lies here is the person's to keep or
// remove, and no start ever acts on it.
std::string ownSetAsideFolder();

// Where moveAside(path, suffix) would set the file aside now: beside the
// file the name leads to, or in the person's own place where its folder
// takes no new file. Empty when no name is free or the file may not be set
// aside at all. Said to the person before the set-aside happens.
std::string setAsideName(const std::string& path, const std::string& suffix);

// Copies the file `file` (the end of its links) to a new private file in
// the person's own place, named as setAsideName says. The copy's name, or
// empty with `failed` saying why (the place is not the person's alone, or
// the system's reason).
std::string copyToOwnSetAside(const std::string& file, const std::string& suffix, WriteResult* failed);

} // namespace platform
