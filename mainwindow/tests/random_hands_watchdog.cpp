/*
 * Watches one thread's progress from a guard thread that wakes every look interval until the
 * destructor sets the ending flag. The constructor binds the processor clock and, unless told not
 * to, the /proc stat path to the constructing thread, then starts the guard. Each progress call
 * bumps a counter; when the guard sees it change, it resets its baseline of processor time, wait
 * and sleep. Without a change, it reports once through onStuck when processor time passes the busy
 * limit or sleep (or low-share waiting) passes the idle limit.
 */
#include "random_hands_watchdog.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace mwtest {

namespace {

std::chrono::nanoseconds readClock(clockid_t clock)
{
    timespec t{};
    // A failed read gives zero time.
    if (clock_gettime(clock, &t) != 0)
        return {};
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

std::string seconds(std::chrono::nanoseconds t)
{
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(t).count() / 1000.0) + " s";
}

} // namespace

HandsWatchdog::HandsWatchdog(std::function<void(const std::string& why)> onStuck, Limits limits)
    : m_limits(limits)
    , m_onStuck(std::move(onStuck))
{
    if (pthread_getcpuclockid(pthread_self(), &m_clock) != 0)
        m_clock = CLOCK_PROCESS_CPUTIME_ID;
    if (!m_limits.withoutThreadStates)
        m_stateFile = "/proc/self/task/" + std::to_string(::syscall(SYS_gettid)) + "/stat";
    m_thread = std::thread([this] { guard(); });
}

HandsWatchdog::~HandsWatchdog()
{
    {
        // Set under the lock so the guard's predicate cannot miss it between its check and its
        // wait.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

std::chrono::nanoseconds HandsWatchdog::processorTime() const
{
    return readClock(m_clock);
}

std::optional<bool> HandsWatchdog::asleep() const
{
    if (m_stateFile.empty())
        return std::nullopt;
    std::ifstream file(m_stateFile);
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // "tid (name) state ...": the name may hold spaces and brackets.
    const auto nameEnd = stat.rfind(')');
    // The state letter sits two past the last ')', after its space; an unreadable file gives an
    // empty string and so no answer.
    if (nameEnd == std::string::npos || nameEnd + 2 >= stat.size())
        return std::nullopt;
    // Sleeping, waiting for a disk or idle; running or ready to run ('R')
    // is not, nor stopped by a debugger.
    const char state = stat[nameEnd + 2];
    return state == 'S' || state == 'D' || state == 'I';
}

void HandsWatchdog::guard()
{
    using Clock = std::chrono::steady_clock;
    std::uint64_t seen = m_progress.load(std::memory_order_relaxed);
    auto since = Clock::now();
    auto lastLook = since;
    auto workedBefore = processorTime();
    // The time between two looks counts as asleep when the thread sleeps
    // at the second: over minutes of looks the guess is close, and a thread
    // that is only ready to run never sleeps.
    Clock::duration slept{};
    bool told = false;
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_wake.wait_for(lock, m_limits.look, [this] { return m_ending; })) {
        const std::uint64_t now = m_progress.load(std::memory_order_relaxed);
        const auto worked = processorTime();
        const auto lookedAt = Clock::now();
        const std::optional<bool> sleeping = asleep();
        // With a 250 ms look, each look that finds the thread asleep adds about 250 ms to slept.
        if (sleeping.value_or(false))
            slept += lookedAt - lastLook;
        lastLook = lookedAt;
        if (now != seen) {
            seen = now;
            since = lookedAt;
            workedBefore = worked;
            slept = {};
            told = false;
            continue;
        }
        // Only one report until the next progress call.
        if (told)
            continue;
        const auto busy = worked - workedBefore;
        const auto waited = lookedAt - since;
        if (busy > m_limits.busy) {
            told = true;
            m_onStuck("the window's thread worked " + seconds(busy) +
                      " of processor time with no progress call and no event begun");
        } else if (sleeping ? slept > m_limits.idle
                            : waited > m_limits.idle && busy * m_limits.idleShare < waited) {
            told = true;
            m_onStuck("the window's thread waited " + seconds(sleeping ? slept : waited) + " (working " +
                      seconds(busy) + ") with no progress call and no event begun");
        }
    }
}

} // namespace mwtest
