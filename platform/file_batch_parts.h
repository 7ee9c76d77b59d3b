#pragma once
// What the two halves of a file batch share: the commit that writes a
// journal (file_batch.cpp) and the start that obeys one
// (file_batch_start.cpp), and with them the write in place
// (in_place_write.cpp), whose steps the test seam counts as well. Not for
// use outside them.

#include "platform/file_batch.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::batch {

using Entry = FileBatch::Entry;
using Content = FileBatch::Content;

// The names a batch gives the files it makes beside a target.
std::string temporaryOf(const std::string& target, const std::string& id);
std::string keptOf(const std::string& target, const std::string& id);

// What lies at a path, links not followed.
enum class Kind { Missing, File, Other, Unreachable };
Kind kindOf(const std::string& path);
// How a journal's contents are digested: XXH3-128 in the journals written
// now (the guard's own digest, so that one digest of a file serves both),
// SHA-256 in those an earlier version left behind. Always decided by the
// journal's version.
enum class Digest { Change, Sha256 };
// The content of a plain file, or absent for no file; false for anything
// else (a link, a folder, a file that does not read).
bool contentOf(const std::string& path, Content& content, Digest digest = Digest::Change);
// A content with `size` bytes and the change digest `digest`, as the
// journals written now record it.
Content changeContent(long long size, const std::array<uint8_t, 16>& digest);

// The test seam that refuses renames onto one target.
bool seamRefusesRename(const std::string& target);

// Puts one target back as it was before its batch, only while it holds
// what the batch put there (or already its old content); safe to run again.
// False when it could not, or when the target holds something else: then
// it is left as it is.
bool putBack(const Entry& e, Digest digest = Digest::Change);
// Gives the kept old content of a target set aside its own name, never over
// a file that took that name meanwhile (a target written in place: a copy
// of it).
bool keepAside(const Entry& e);
// Removes what the batch made for one target (its temporary, its kept old
// content, for a write in place the record); false when one of them is
// there and cannot be removed.
bool dropMade(const Entry& e);
void syncFolderOf(const std::string& path);
void syncFoldersOf(const std::vector<Entry>& entries);

// The journal's text.
constexpr std::string_view kHeadV1 = "sawrill file batch 1\n";
constexpr std::string_view kHeadV2 = "sawrill file batch 2\n";
constexpr std::string_view kHeadV3 = "sawrill file batch 3\n";
constexpr std::string_view kHeadV4 = "sawrill file batch 4\n";
// Written where a target is written in place; version 4 otherwise.
constexpr std::string_view kHead = "sawrill file batch 5\n";
// The direction byte follows the head: 'F' forward, 'B' backward. It is
// turned in place, so turning it needs no room on the disk; the checksum
// reads it as 'F'.
constexpr size_t kDirectionAt = kHead.size();
static_assert(kHeadV3.size() == kDirectionAt && kHeadV4.size() == kDirectionAt);
// Far above what a batch of this program writes (a few files), far below
// what would cost the start any time to read.
constexpr long long kMaxJournalBytes = 1 << 20;
// The text of a journal as it lies at `path` (a plain file, no link, no
// larger than a journal is written); false when there is none such.
bool readJournalText(const std::string& path, std::string& text);
constexpr size_t kMaxEntries = 256;
constexpr size_t kMaxPathBytes = 4096;

// Whether the folders from `folder` down to the file `relative` names are
// plain folders (no link among them): Plain; Missing when one is not there;
// NotPlain when one is a link or no folder, named in `stop`.
enum class Way { Plain, Missing, NotPlain };
Way wayBelow(const std::string& folder, const std::string& relative, std::string& stop);

// How each entry is named in the journal: relative to the journal's folder
// when it lies below it through plain folders, else in full with the links
// of its folder resolved.
std::string journalName(const std::string& folder, const std::string& target);
// A path with "." and ".." taken out and the links of its folder resolved
// (as far as the folder is there): how the journal names a file elsewhere.
std::string resolvedName(const std::string& path);
std::string journalText(const std::vector<Entry>& entries, const std::string& id, const std::string& folder);

// A journal as read, before any of it is checked against the disk.
struct Journal {
    int version = 5;
    char direction = 'F';
    std::string id;
    std::vector<Entry> entries; // full paths
    std::vector<bool> relative; // v3 on: named relative to the folder
    Digest digest() const { return version >= 4 ? Digest::Change : Digest::Sha256; }
};
// Reads the text strictly: false for anything the commit would not have
// written, cut short or with a wrong checksum.
bool readJournal(std::string_view text, const std::string& folder, Journal& journal);
// Reads what can be read of a journal that may be damaged: its batch id and
// the targets before any damage.
void readJournalLeniently(std::string_view text, const std::string& folder, std::string& id,
                          std::vector<std::string>& targets);

} // namespace platform::batch
