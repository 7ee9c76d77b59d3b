/*
 * Checks that localNow returns a fixed time once one is set, and the real clock again once nullopt
 * clears it.
 */
#include "platform/localtime.h"

#include <gtest/gtest.h>

TEST(LocalTime, FixedClockForTests)
{
    platform::LocalDateTime t;
    t.year = 2017; t.month = 1; t.day = 15; t.hour = 9; t.minute = 5; t.second = 7;
    platform::setFixedLocalTime(t);
    EXPECT_EQ(platform::localNow().minute, 5);
    platform::setFixedLocalTime(std::nullopt);
    EXPECT_GE(platform::localNow().year, 2024);
    // A later reading must not be below an earlier one.
    int64_t a = platform::monotonicMs();
    EXPECT_GE(platform::monotonicMs(), a);
}
