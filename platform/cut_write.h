#pragma once
// What a write into a file from its first byte can leave when it is cut
// short, and nothing looser: the judge of the start after a kill
// (platform/in_place_write.h), which puts the old content back only into a
// file that holds the cut write's own bytes, and leaves anything else as a
// later save.
//
// The writer (writeIntoOpened) writes the new bytes from byte 0 in two
// steps split at a page boundary, then cuts the file to the new length,
// then syncs. What a stop can leave:
// - A kill: the kernel ends a killed write between pages, so the file
//   holds the new content up to a cut at a 4,096-byte boundary (or at the
//   new content's end, the writer's last byte before the cut to length),
//   and the old content after it. Its length is the old one where the cut
//   lies within it, else the cut (the write made the file longer, page by
//   page), or the new length once the file was cut to it.
// - A power cut: the disk keeps each 512-byte block written or not, in any
//   mix: every block wholly the old content's or the new's at its place
//   (the block where the new content ends being the new's up to that end
//   and the old's after it), at one of the lengths above.
// A kill's result is one such mix. The record of a write keeps the
// machine's run (its boot id): within the same run only a kill's cut is
// taken, after a restart the mixes, at those lengths. A byte taken from
// each side at will (the new "2" of 25 and the old "0" of 10 making a
// colleague's 20) is no such mix.
//
// Only a write of the old content back (a batch going back, a start
// putting a cut write right) can leave the old content over the new one;
// a write that never went back is never judged by that shape.
//
// Bytes alone cannot tell a cut write from a colleague's later save that
// repeats some of the person's values: time can. The writer stamps its
// record just before each write into the file, so a kill leaves the
// file's change time at most a tick of the file clock past the record's.
// A change time a colleague cannot set back (st_ctime) any later than that
// is a later save, whatever its bytes; after a restart, anything changed
// since the machine started is (all the killed writer did lies before).

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The kernel's page, where a killed write stops, and the writer's own step.
constexpr size_t kWritePage = 4096;
// The disk's block, which a power cut leaves written or not, whole.
constexpr size_t kDiskBlock = 512;

// Where the writer splits its write of `size` bytes (the test seam ends a
// process there, as a kill would): the page boundary at or below the
// middle, or, for a content under two pages, its end (before the file is
// cut to length).
size_t writeStepAt(size_t size);

// Whether `now` is what a write of `newer` over `older` from the first byte
// can leave, cut short by a kill or a power cut (above), or one of `older`
// back over `newer` (a batch that goes back writes the old content into
// the file again). `now` equal to either content is such a write too;
// callers tell those apart first.
// `machineStopped`: the machine may have stopped since the write began (it
// was started again since, or that cannot be told); where it has not, only
// a kill's cut is such a write, never a power cut's mix of blocks.
// `wentBack`: a write of the old content back over the new one had begun
// (over the new content whole, or over a cut write of it); only then is a
// kill's cut of the old content over the new such a write. (A power cut's
// mix of blocks is any mix, whichever way the write went.)
bool cutShortWrite(std::string_view now, std::string_view older, std::string_view newer, bool machineStopped = true,
                   bool wentBack = false);

// A time of the file clock, as the kernel stamps files.
struct FileTime {
    long long seconds = 0;
    long long nanoseconds = 0;
};

// Whether a file whose change time is `changed` was saved after the
// writer that last stamped its record at `stamped` stopped: later than a
// tick (`tickNs`) past that stamp; after a restart (`restarted`), later
// than the machine's start `machineStart`, the stamp being no longer sure
// (a power cut may have lost it).
bool savedAfterWriter(FileTime changed, FileTime stamped, bool restarted, FileTime machineStart, long long tickNs);

// The file clock's tick: the kernel's coarse clock, which stamps files.
long long fileClockTickNs();
// When this run of the machine began, on the file clock.
FileTime machineStartTime();

// What tells one run of the machine from the next: the kernel's boot id,
// or empty where the system gives none.
std::string machineRunId();

} // namespace platform
