// The random hands' guard tells a stuck thread from a slow one: working on
// with nothing to show, or waiting with nothing to show, is stuck; working
// long while progress keeps coming is only slow, however busy the machine.

#include "random_hands_watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using mwtest::HandsWatchdog;

HandsWatchdog::Limits shortLimits()
{
    HandsWatchdog::Limits limits;
    limits.busy = 300ms;
    limits.idle = 1500ms;
    limits.look = 20ms;
    return limits;
}

// A guard on short limits, and what it said.
struct Guarded {
    std::atomic<bool> given{false};
    std::string why; // written before `given`
    HandsWatchdog dog{[this](const std::string& said) {
                          why = said;
                          given = true;
                      },
                      shortLimits()};
};

// Burns the calling thread's processor time until `done` or `most` of it,
// reporting progress every `every` of it (never when `every` is zero).
void work(HandsWatchdog& dog, const std::atomic<bool>& done, std::chrono::nanoseconds most,
          std::chrono::nanoseconds every)
{
    const auto began = dog.processorTime();
    auto last = began;
    volatile unsigned sink = 0;
    while (!done && dog.processorTime() - began < most) {
        for (int i = 0; i < 10000; ++i)
            sink = sink + static_cast<unsigned>(i);
        if (every.count() > 0 && dog.processorTime() - last >= every) {
            dog.progressed();
            last = dog.processorTime();
        }
    }
}

TEST(RandomHandsWatchdogTest, WorkWithNothingToShowIsStuck)
{
    Guarded verdict;
    work(verdict.dog, verdict.given, 20s, 0ns);
    ASSERT_TRUE(verdict.given);
    EXPECT_NE(verdict.why.find("worked"), std::string::npos) << verdict.why;
}

TEST(RandomHandsWatchdogTest, WaitingWithNothingToShowIsStuck)
{
    Guarded verdict;
    for (int i = 0; i < 600 && !verdict.given; ++i)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(verdict.given);
    EXPECT_NE(verdict.why.find("waited"), std::string::npos) << verdict.why;
}

TEST(RandomHandsWatchdogTest, LongWorkThatProgressesIsOnlySlow)
{
    // Three times the limit of processor time, progress at a tenth of it:
    // on a machine however busy, the guard sees progress between looks.
    Guarded verdict;
    const std::atomic<bool> never{false};
    work(verdict.dog, never, 900ms, 30ms);
    EXPECT_FALSE(verdict.given) << verdict.why;
}

} // namespace
