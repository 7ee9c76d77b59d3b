#pragma once
// Local date and time, and a monotonic clock for run timing. Tests can fix
// the local time.

#include <cstdint>
#include <optional>

namespace platform {

struct LocalDateTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

LocalDateTime localNow();
// Tests fix the clock; std::nullopt returns to the system clock.
void setFixedLocalTime(std::optional<LocalDateTime> fixed);

// Milliseconds of a monotonic clock, for timing runs and budgets.
int64_t monotonicMs();

} // namespace platform
