#pragma once
// What the writers leave on the disk, made by hand: a content as a journal
// or a kept record gives it, and a write in place that stopped part-way
// with its kept copies and record, for the tests of the start after a kill.

#include "platform/digest.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/in_place_write.h"
#include "platform/kept_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace platform_tests {

// Some bytes as today's journals and kept records give them: their size
// and change digest, "<size>:<32 lower-case hex digits>".
inline std::string contentText(const std::string& bytes)
{
    static const char* const hex = "0123456789abcdef";
    std::string text = std::to_string(bytes.size()) + ":";
    for (const uint8_t b : platform::changeDigest(bytes.data(), bytes.size())) {
        text += hex[b >> 4];
        text += hex[b & 15];
    }
    return text;
}

// A write in place of `newer` into `target` as it stands when its writer
// stops: the old content and `newer` kept with their record, the file then
// written to hold `now`.
struct LeftWrite {
    std::string target;
    std::string newer;
    std::string now;
    bool live = false;   // the writer still runs: its record stays locked
    std::string journal{}; // the batch's journal and id, for a batch's write
    std::string batchId{};
};

// Leaves `write` in the kept copies' folder; `stem` is its stem, set first
// so that a test can drop what was left even when a step failed.
inline void leaveWrite(const LeftWrite& write, std::string& stem)
{
    stem = platform::newKeptStem();
    ASSERT_TRUE(platform::writeFileAtomic(platform::keptNewOf(stem), write.newer));
    platform::KeptRecord record;
    record.target = write.target;
    record.after.exists = true;
    record.after.size = static_cast<int64_t>(write.newer.size());
    record.after.digest = platform::changeDigest(write.newer.data(), write.newer.size());
    record.journal = write.journal;
    record.batchId = write.batchId;
    ASSERT_EQ(platform::keepOldContent(stem, record), 0);
    ASSERT_EQ(platform::writeIntoFile(write.target, write.now), 0);
    // As the writer stamps its record after its last step into the file:
    // nothing since.
    ASSERT_EQ(::utimensat(AT_FDCWD, platform::keptRecordOf(stem).c_str(), nullptr, 0), 0);
    if (!write.live)
        platform::releaseKeptStem(stem);
}

} // namespace platform_tests
