/*
 * Checks that ScopedCNumbers gives only its own thread the C locale's point while the process
 * keeps the German comma. A nested scope keeps the point, and the comma is back for the whole
 * process once the outer scope ends.
 */
#include "platform/c_numbers.h"

#include "platform/tests/c_library_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string printed(double value)
{
    // Thirty-two bytes hold any "%.2f" of the small values used here.
    char text[32];
    // "%.2f" takes the decimal point from the locale in force for the calling thread, so 45.5
    // prints "45,50" under de_DE.UTF-8 and "45.50" under C.
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

TEST(ScopedCNumbers, TheThreadWritesAndReadsThePointWhileTheProcessWritesAComma)
{
    platform::test::ScopedCLibraryNumbers german("de_DE.UTF-8");
    ASSERT_EQ(german.decimal(), ',');
    EXPECT_EQ(printed(45.5), "45,50");
    {
        const platform::ScopedCNumbers cNumbers;
        ASSERT_TRUE(cNumbers.active());
        EXPECT_EQ(printed(45.5), "45.50");
        char* end = nullptr;
        const char* text = "0.7";
        EXPECT_EQ(std::strtod(text, &end), 0.7);
        EXPECT_EQ(end, text + 3);
        // Another thread keeps the process's locale.
        std::string other;
        // The new thread starts with the process's locale, not the scope's, so it prints the
        // comma.
        std::thread([&other] { other = printed(45.5); }).join();
        EXPECT_EQ(other, "45,50");
        {
            const platform::ScopedCNumbers nested;
            EXPECT_EQ(printed(1.25), "1.25");
        }
        // The inner scope's end leaves the outer scope's point in force.
        EXPECT_EQ(printed(1.25), "1.25");
    }
    EXPECT_EQ(printed(45.5), "45,50");
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

} // namespace
