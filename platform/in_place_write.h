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
// "<process id>-<16 hexadecimal digits>" (the process id only to read by;
// the random part makes the name one no other write takes). Every one of
// them is private (0600) and the folder too (0700): they hold the content
// of files that may be private.
//
// The record's bytes and versions: platform/kept_record.h.
//
// A stem's states, the files of each, and what moves it on:
// - Made: "<stem>.record" empty, held locked (flock) by its writer, and
//   the new content "<stem>.new" (a writer's temporary; inside a batch, the
//   batch's until its commit). The writer keeps the old content:
// - Copied: "<stem>.old" written and synced, the record being written (a
//   record cut short is "unfinished"). The record whole and synced, then
//   the folder:
// - Recorded: record, old, new. Only now is the file written, from its
//   first byte, in two steps split on a page (cut_write.h), the record
//   stamped before each, then cut to the new length and synced:
// - Written: the same files, the file all new. The writer removes the
//   record, then the old content, then the new, each once; a batch does so
//   only once every file of it is in place, and removes its journal after.
// - Failed: the write failed and so did the put-back of the old content
//   (the record says "back" first): the record and copies stay, and the
//   writer lets the lock go at once, while its process still lives, so
//   that the next start (of this process or another) puts the file right.
// - Gone: no file. A kill between those removals leaves copies without a
//   record, which the sweep of leftovers removes (removeKeptLeftovers)
//   unless a journal, live or set aside, names them.
// - Told: the record renamed "<stem>.told" by a start that found the file
//   saved since, with the old content (and the new one, the person's own
//   save) kept beside it; also a record that does not read (neither whole
//   nor unfinished), named with its copy. The person's, never removed by a
//   start.
// A batch's record names its journal: while that journal lies live where
// it was written, its start finishes or puts back the write (through
// keptWriteNow and writeIntoRecordedFile); while the person's own journal
// lies there that no start acts on (others may write it, or it does not
// read), it holds the record and every file of the stem; a journal the
// start set aside that names the stem's files, or does not read, has handed
// them to the person. Which is which the journal's side says
// (journalHoldsRecord, stemsNamedByJournals): no journal is read here.
//
// What a start assumes and keeps (a test cites them by their number):
// - I1. It acts only in the person's own kept folder (theirs, no link, no
//   one else may write it) and on their own records (theirs, one name, no
//   one else may write them, 64 KiB at most); anything else is named,
//   never acted on.
// - I2. A record held locked is a live writer's, whatever its process id:
//   left alone. A record never finished was written before the file was
//   touched: it goes with its copies.
// - I3. It writes only into the file as the record names it, reached
//   without a link at any step, the same file (device and inode) where the
//   record knows it; and only the kept old content, as the record says it
//   is, and only where the file holds a cut write of the stem's own two
//   contents (cut_write.h); the old content over the new only where the
//   record says a write back began.
// - I4. A file changed after its writer stopped is a later save, whatever
//   its bytes: its change time more than a tick past the record's stamp,
//   or, after a restart, past the machine's start; or another file at its
//   name. It is left as it is, the copies kept, told once. A record of a
//   version before the fourth says no time: its bytes alone tell.
// - I5. Every write into the file, the writer's, a batch's start's and a
//   start's own put-back, stamps the record just before each of its steps;
//   a put-back says "back" in the record, synced, before its first byte.
// - I6. The kill-and-restart start (restoreInterruptedWrites) reads the
//   file once, and the kept contents only where the file holds neither
//   content whole, each once; a kept content is digested only once the
//   bytes have told: the old one of a cut write (it goes back), both of a
//   later save (to be named only as their record says). A batch's start reads each target again through
//   keptWriteNow and its own contentOf: twice, not once.
// - I7. Every file it names is there when it ends, holding what its words
//   say; it never removes a kept old or new content that a told record, a
//   live journal or a journal set aside names.

#include "platform/file_guard.h"
#include "platform/kept_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whether a copy can be kept there now: the folder is there or can be made,
// and this person may write it.
bool canKeepCopies();

// A fresh stem in the kept copies' folder, in full, its record made empty
// and held locked by this process; empty when the folder cannot be made or
// is not this person's own.
std::string newKeptStem();
// Lets the lock of a stem's record go (the record, if any, stays for the
// next start); safe for a stem not held.
void releaseKeptStem(const std::string& stem);

// Keeps the old content of `target` as "<stem>.old" and writes the record
// (with the file's device and inode), each synced, then the folder: from
// then on the file may be written. `record.before` and the file's identity
// are filled with what was kept. 0, or the system's errno (nothing kept
// then).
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
// the new and the old content kept with their record, the file written,
// the copies and record removed. A write that fails on its way puts the
// old content back (or, where even that fails, leaves the record for the
// next start). `stem`: the stem whose "<stem>.new" already holds `bytes`
// (a writer's temporary), else a new one; a given stem's files are this
// write's from then on (removed once each when done, or left with the
// record for the next start). 0, or the system's errno;
// `atCopy`, when given, says whether it failed keeping the copies, before
// the file was touched.
int writeInPlace(const std::string& target, std::string_view bytes, const std::string& stem = std::string(),
                 bool* atCopy = nullptr);

// How the file the record of `stem` names stands against its write: its
// old or new content whole and not saved since (I4), a cut write of the
// two (I3), saved since by someone (whatever its bytes, I4), out of reach,
// or no record that reads.
enum class KeptWrite { Before, After, CutShort, SavedSince, Unreachable, NoRecord };
KeptWrite keptWriteNow(const std::string& stem);
// For a batch: writes the content of `from` into the file of the record of
// `stem` (named `target` by the journal), only into that same file reached
// without following a link, the record stamped before each step; `back`:
// the old content going back, said in the record first (I5). 0, or the
// system's errno (ESTALE: another file lies there now; ENOENT: no record).
int writeIntoRecordedFile(const std::string& stem, const std::string& target, const std::string& from,
                          bool back = false);

// What the start found of writes in place that a killed process left.
struct InterruptedWrites {
    // Files whose old content was written back into them: they were being
    // written when the process stopped.
    std::vector<std::string> putBack;
    // Kept copies that stay, their file gone, out of reach or no longer
    // writable: "<file>: <copy>" (the copy alone where the record does not
    // read). Never deleted while they may be all that is left.
    std::vector<std::string> kept;
    // Files changed since the write was cut short (someone saved them
    // after the kill): left as they are, "<file>: <copy>" each, said once
    // (the file alone where no copy of its old content is kept).
    std::vector<std::string> changed;
    // Of those, the ones whose new content, the person's own whole save,
    // is kept too: "<file>: <copy of that save>".
    std::vector<std::string> ownSaves;
    // The kept copies' folder when it, or a record in it, is not this
    // person's own or may be written by others: nothing of it acted on.
    std::string notOwn;
    bool empty() const
    {
        return putBack.empty() && kept.empty() && changed.empty() && ownSaves.empty() && notOwn.empty();
    }
};
// Looks at every record in the kept copies' folder whose writer holds no
// lock on it (a live writer's is left alone, and so is a batch's whose
// journal holds it: that journal's start finishes it, or no start acts on
// it yet; a journal set aside finishes nothing, and the record acts). A file that
// holds its new content was written: the copies go; one that holds its old
// content was not touched: they go, without a word; one cut short by the
// kill (cut_write.h) is given its old content back, in place, and named;
// any other was saved since: left, named once with its copies. A record
// never finished (its file not touched yet) goes with its copies.
InterruptedWrites restoreInterruptedWrites();
// Removes what dead writers left in the kept copies' folder without a
// record (a temporary, a copy whose record went first), but never a file
// that `journals`, a journal set aside beside one of them, or a journal a
// record or told record names, names: a batch's start needs it, or names
// it to the person. Called once the start of those journals is done.
void removeKeptLeftovers(const std::vector<std::string>& journals);

} // namespace platform
