// The random hands' guard tells a stuck thread from a slow one: working on
// with nothing to show, or sleeping with nothing to show, is stuck; working
// long while progress keeps coming is only slow, and so is a thread the
// machine gives hardly a turn, however busy the machine.

#include "random_hands_watchdog.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using mwtest::HandsWatchdog;

HandsWatchdog::Limits shortLimits(bool withoutThreadStates = false)
{
    HandsWatchdog::Limits limits;
    limits.withoutThreadStates = withoutThreadStates;
    limits.busy = 300ms;
    limits.idle = 1500ms;
    limits.look = 20ms;
    return limits;
}

// A guard on short limits, and what it said.
struct Guarded {
    std::atomic<bool> given{false};
    std::string why; // written before `given`
    explicit Guarded(bool withoutThreadStates = false)
        : dog([this](const std::string& said) {
                  why = said;
                  given = true;
              },
              shortLimits(withoutThreadStates))
    {
    }
    HandsWatchdog dog;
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

// Asleep, as the system tells, and where it does not, by the share of the
// processor used.
TEST(RandomHandsWatchdogTest, WaitingWithNothingToShowIsStuck)
{
    for (const bool withoutThreadStates : {false, true}) {
        SCOPED_TRACE(withoutThreadStates ? "without thread states" : "with thread states");
        Guarded verdict(withoutThreadStates);
        for (int i = 0; i < 600 && !verdict.given; ++i)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(verdict.given);
        EXPECT_NE(verdict.why.find("waited"), std::string::npos) << verdict.why;
    }
}

// Ties the calling thread to one processor.
bool pinTo(int cpu)
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return pthread_setaffinity_np(pthread_self(), sizeof one, &one) == 0;
}

// A thread that works with nothing to show while a rival on its processor
// leaves it hardly a turn (it asks for the processor only when nobody else
// wants it) uses far under the share that once passed for waiting; it is
// ready to run all along, and the guard does not call it waiting.
TEST(RandomHandsWatchdogTest, AThreadStarvedOfTheProcessorIsNotWaiting)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int cpu = 0;
    while (!CPU_ISSET(cpu, &allowed))
        ++cpu;
    std::atomic<bool> done{false};
    std::atomic<bool> rivalPinned{false};
    std::thread rival([&] {
        rivalPinned = pinTo(cpu);
        volatile unsigned sink = 0;
        while (!done)
            sink = sink + 1;
    });
    while (!rivalPinned && !done)
        std::this_thread::yield();
    bool starvedSetUp = false, given = false;
    std::string why;
    std::chrono::nanoseconds used{}, span{};
    std::thread starved([&] {
        // The guard's own thread starts before the starving, so it looks
        // as often as ever.
        Guarded verdict;
        const sched_param none{};
        starvedSetUp = pinTo(cpu) && pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) == 0;
        const auto began = std::chrono::steady_clock::now();
        const auto workedBefore = verdict.dog.processorTime();
        volatile unsigned sink = 0;
        while (starvedSetUp && !verdict.given && std::chrono::steady_clock::now() - began < 4 * shortLimits().idle)
            sink = sink + 1;
        used = verdict.dog.processorTime() - workedBefore;
        span = std::chrono::steady_clock::now() - began;
        given = verdict.given;
        if (given)
            why = verdict.why;
        // The rival gone, the starved thread gets the turns its guard's end
        // needs.
        done = true;
    });
    starved.join();
    done = true;
    rival.join();
    ASSERT_TRUE(rivalPinned && starvedSetUp) << "the system refused to starve a thread";
    // Starved indeed: the share once taken for waiting would have spoken.
    ASSERT_LT(used * shortLimits().idleShare, span);
    EXPECT_FALSE(given) << why;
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
