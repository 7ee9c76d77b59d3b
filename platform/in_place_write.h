#pragma once
// Writes into a file itself, for the files a rename would take over or
// cannot replace (platform/write_plan.h): a complete copy of the old
// content is kept first, in the person's own kept copies' folder (never
// beside the file, whose folder may be a colleague's or not writable),
// with a record of what the file held and is to hold; then the file is
// written and made to hold exactly the new bytes, and the copy and its
// record go. A process killed on the way leaves the record: the next start
// looks (restoreInterruptedWrites) and the file is all before or all after.
//
// The files of one such write share a stem in the kept copies' folder,
// "<process id>-<16 hexadecimal digits>" (the writer's process id, so that
// a start can tell whether the writer still lives, and a random part):
// "<stem>.new" the new content while it waits (the temporary a writer
// fills, inside a batch until its commit), "<stem>.old" the old content,
// "<stem>.record" the record. Every one of them is private (0600) and the
// folder too (0700): they hold the content of files that may be private.

#include "platform/file_guard.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where the old contents are kept while a file is written in place:
// $XDG_STATE_HOME/sawrill/kept (~/.local/state/sawrill/kept), made when
// first needed. Kept across a restart, as the copy must be.
std::string keptCopiesFolder();
// Whether a copy can be kept there now: the folder is there or can be made,
// and this person may write it.
bool canKeepCopies();

// A fresh stem in the kept copies' folder, in full; empty when the folder
// cannot be made.
std::string newKeptStem();
std::string keptNewOf(const std::string& stem);
std::string keptOldOf(const std::string& stem);
std::string keptRecordOf(const std::string& stem);
// Whether `path` is one of those files (a name of the kept copies' form in
// a folder named as that folder is): the stem, in full, when it is.
bool isKeptFile(const std::string& path, std::string* stem = nullptr);

// What a record says: the file written in place, what it held before and
// is to hold after (size and the guard's digest, changeDigest), and for a
// batch's write the journal whose start finishes it and the batch's id.
struct KeptRecord {
    std::string target;
    FileStamp before;
    FileStamp after;
    std::string journal;
    std::string batchId;
};

// Keeps the old content of `target` as "<stem>.old" and writes the record,
// each synced, then the folder: from then on the file may be written.
// `record.before` is filled with what was kept. 0, or the system's errno
// (nothing kept then).
int keepOldContent(const std::string& stem, KeptRecord& record);
// Writes `bytes` into the file itself from its first byte and cuts it to
// their length, synced. The file is opened for writing only: never made,
// never emptied first, so it keeps its inode, owner, group, mode, ACL and
// links. 0, or the system's errno.
int writeIntoFile(const std::string& target, std::string_view bytes);
// The same with the bytes of the file `from`.
int writeIntoFileFrom(const std::string& target, const std::string& from);
// Makes `to`, a new private file, with the content of `from`, synced; with
// `rightsOf` given, it then takes that file's rights as a new copy of it
// (takeRightsOf). 0, or the system's errno (nothing left at `to`).
int copyToNewFile(const std::string& from, const std::string& to, const std::string& rightsOf = std::string());
// Removes the files of a stem: the record first, so that a record always
// has its copy, then the old and the new content.
void dropKept(const std::string& stem);

// The whole write in place of `target` (a plain file, planned InPlace):
// the old content kept with its record, the file written, the copy and
// record removed. A write that fails on its way puts the old content back
// (or, where even that fails, leaves the record for the next start). 0,
// or the system's errno; `atCopy`, when given, says whether it failed
// keeping the copy, before the file was touched.
int writeInPlace(const std::string& target, std::string_view bytes, bool* atCopy = nullptr);

// What the start found of writes in place that a killed process left.
struct InterruptedWrites {
    // Files whose old content was written back into them: they were being
    // written when the process stopped.
    std::vector<std::string> putBack;
    // Kept copies that stay, their file gone, out of reach or no longer
    // writable: "<file>: <copy>" (the copy alone where the record does not
    // read). Never deleted while they may be all that is left.
    std::vector<std::string> kept;
    bool empty() const { return putBack.empty() && kept.empty(); }
};
// Looks at every record in the kept copies' folder whose writer is gone (a
// live writer's is left alone, and so is a batch's whose journal lies
// where it wrote it, or was set aside there: that journal's start finishes
// it). A file that holds its new content was written: the copy goes; one
// that holds its old content was not touched: the copy goes; any other is
// given its old content back, in place, and named. What a writer left
// without a record (a temporary, a copy whose record was never written)
// is removed.
InterruptedWrites restoreInterruptedWrites();

} // namespace platform
