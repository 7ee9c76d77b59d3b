/*
 * Gives the local date and time, or the one a test fixed, and a steady millisecond count for
 * measuring spans.
 */
#include "platform/localtime.h"

#include <chrono>
#include <ctime>

namespace platform {

namespace {
std::optional<LocalDateTime> g_fixed;
}

LocalDateTime localNow()
{
    if (g_fixed) return *g_fixed;
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDateTime d;
    // std::tm counts years from 1900 and months from 0.
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    // Taken from the same `now` as the seconds: an epoch count of 5123 ms gives 123.
    d.millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return d;
}

void setFixedLocalTime(std::optional<LocalDateTime> fixed)
{
    g_fixed = fixed;
}

int64_t monotonicMs()
{
    // Only differences between two calls mean anything.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace platform
