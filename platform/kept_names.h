#pragma once
// The names of the kept copies' folder, where a write in place keeps the
// old content of its file, waits with the new one, and writes its record
// (platform/in_place_write.h): below the writer and the batch's journals,
// which both name such files.

#include <string>

namespace platform {

// Where the old contents are kept while a file is written in place:
// $XDG_STATE_HOME/sawrill/kept (~/.local/state/sawrill/kept), made when
// first needed. Kept across a restart, as the copy must be.
std::string keptCopiesFolder();
// The files of a stem (a name in full in that folder): its new content,
// its old content and its record.
std::string keptNewOf(const std::string& stem);
std::string keptOldOf(const std::string& stem);
std::string keptRecordOf(const std::string& stem);
// Whether `path` is one of those files: a name of the kept copies' form in
// this person's own kept copies' folder (that folder by its name or as its
// links lead, owned by the running user and writable by no one else). The
// stem, in full, when it is.
bool isKeptFile(const std::string& path, std::string* stem = nullptr);

} // namespace platform
