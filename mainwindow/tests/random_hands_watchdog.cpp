#include "random_hands_watchdog.h"

#include <pthread.h>

namespace mwtest {

namespace {

std::chrono::nanoseconds readClock(clockid_t clock)
{
    timespec t{};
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
    m_thread = std::thread([this] { guard(); });
}

HandsWatchdog::~HandsWatchdog()
{
    {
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

void HandsWatchdog::guard()
{
    using Clock = std::chrono::steady_clock;
    std::uint64_t seen = m_progress.load(std::memory_order_relaxed);
    auto since = Clock::now();
    auto workedBefore = processorTime();
    bool told = false;
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_wake.wait_for(lock, m_limits.look, [this] { return m_ending; })) {
        const std::uint64_t now = m_progress.load(std::memory_order_relaxed);
        const auto worked = processorTime();
        if (now != seen) {
            seen = now;
            since = Clock::now();
            workedBefore = worked;
            told = false;
            continue;
        }
        if (told)
            continue;
        const auto busy = worked - workedBefore;
        const auto waited = Clock::now() - since;
        if (busy > m_limits.busy) {
            told = true;
            m_onStuck("the window's thread worked " + seconds(busy) +
                      " of processor time with no progress call and no event begun");
        } else if (waited > m_limits.idle && busy * m_limits.idleShare < waited) {
            told = true;
            m_onStuck("the window's thread waited " + seconds(waited) + " (working " + seconds(busy) +
                      ") with no progress call and no event begun");
        }
    }
}

} // namespace mwtest
