#pragma once
// The outcome of reading one of the older demand or stock text files, for
// the window code to act on: the target array is changed only when the
// outcome is Ok, and a failure says where the file stopped making sense.

#include <cstdint>
#include <string>

enum class LegacyReadStatus {
    Ok,
    CannotOpen,
    // A demand file of a version this program does not know (above 8).
    NewerVersion,
    // The file ends before the records its count announces are complete.
    Truncated,
    // A value is not what its place in the file calls for.
    Garbled,
};

struct LegacyReadResult {
    LegacyReadStatus status = LegacyReadStatus::Ok;
    int32_t version = 0;
    // The records the file announces and how many were read.
    int32_t announced = 0;
    int32_t read = 0;
    // Where a Truncated or Garbled file failed: the 1-based line, the
    // 0-based record (-1 in the header) and the field ("count", "length", ...).
    int32_t line = 0;
    int32_t record = -1;
    std::string field;

    bool ok() const { return status == LegacyReadStatus::Ok; }
};

// "line 7, record 3, quantity" style, for a detail line under a message;
// empty when the read succeeded.
std::string describeLegacyReadFailure(const LegacyReadResult& result);
