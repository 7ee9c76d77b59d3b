#pragma once
// The record of a write in place, as it lies in the kept copies' folder
// (platform/in_place_write.h says when it is written and what a start does
// with it): its one writer and its one reader, for the writer and for both
// starts (the kept copies' and the batch's). Plain text and bytes only: no
// file is opened here.
//
// The record's bytes (at most 64 KiB):
// - "sawrill kept copy 4\n";
// - eight fields, each ended by a NUL: the file written (in full, its links
//   resolved); what it held before and is to hold after, each
//   "<size>:<32 lower-case hex digits of its XXH3-128 digest>" ("-": no
//   file); the batch's journal (in full; "" for a write alone); the batch's
//   id ("" alone); "<device>:<inode>" of the file, in decimal; the
//   machine's run the write began in (the kernel's boot id; "" unknown);
//   "back" once a write of the old content back into the file began, else
//   "";
// - "end <64 lower-case hex digits of the SHA-256 of all before>\n".
// From the fourth version on, the record's own time of last change is the
// time of its writer's last step: every writer stamps it just before each
// write into the file (in_place_write.h, I5).
// Earlier versions, still read, say no time: "sawrill kept copy 1\n" and
// the first five fields, naming no device and inode; "sawrill kept copy
// 2\n" and the first six; "sawrill kept copy 3\n" and the first seven.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// What a file held or is to hold: its size and its XXH3-128 digest.
struct KeptContent {
    bool exists = false;
    int64_t size = 0;
    std::array<uint8_t, 16> digest{};
    bool operator==(const KeptContent& other) const
    {
        return exists == other.exists && (!exists || (size == other.size && digest == other.digest));
    }
};

// What a record says: the file written in place (its links resolved), what
// it held before and is to hold after, for a batch's write the journal
// whose start finishes it and the batch's id, and which file it is (device
// and inode). A record of the first version names no device and inode
// (`identified` false), and its writer kept no new content alone: a start
// judges the file as the record names it, a cut write only where a new
// content that reads as the record says lies beside it, else only either
// content whole.
struct KeptRecord {
    int version = 4;
    std::string target;
    KeptContent before;
    KeptContent after;
    std::string journal;
    std::string batchId;
    bool identified = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    // The machine's run the write began in; empty in a record of an
    // earlier version, or where the system gives none.
    std::string machineRun;
    // A write of the old content back into the file began (a batch going
    // back, a start's repair): only then can the file hold the old content
    // over the new one.
    bool wentBack = false;
    // Whether the record's own time is its writer's last step.
    bool stamped() const { return version >= 4; }
};

constexpr long long kMaxKeptRecordBytes = 1 << 16;

// The record's bytes, of the latest version.
std::string keptRecordText(const KeptRecord& record);
// The record `text` reads as, of any version, whole and checked; false
// when it does not read so (`record` then says nothing).
bool parseKeptRecord(std::string_view text, KeptRecord& record);
// A record its writer never finished: empty, or begun and cut short. Its
// writer touches the file only once the record is whole and synced.
bool unfinishedKeptRecord(std::string_view text);
// "<pid>-<16 hexadecimal digits>", as every version has named its stems.
bool keptStemName(std::string_view stem);

} // namespace platform
