#pragma once
// The random hands' guard against an event that never ends, judged by what
// a busy machine does not stretch. A machine shared with other work makes
// every event slower, often many times over, so no wall-clock limit tells
// a slow event from a stuck one; what tells them apart is whether the event
// gets anywhere. The hands report each new event and each progress call
// they see; between two reports the guard, on a thread of its own, watches
// the window's thread:
// - a thread that keeps working past a long stretch of processor time with
//   nothing to show runs in a loop that will not end;
// - a thread that sleeps for a long time with nothing to show waits on
//   something that will not come.
// Either ends the process with `onStuck`'s words, as nothing else could end
// an event that does not return. A thread the machine gives hardly any of a
// processor is ready to run, not asleep: however few turns it gets (a
// sanitized thread beside a few dozen busy ones got a twenty-fifth of a
// processor), it is neither.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace mwtest {

struct HandsWatchdogLimits {
    // Processor time the window's thread may spend with nothing to show.
    std::chrono::nanoseconds busy = std::chrono::seconds(150);
    // Time it may sleep with nothing to show: no event of the hands waits
    // on anything for long. The system tells a sleeping thread from one
    // ready to run that waits for its turn.
    std::chrono::nanoseconds idle = std::chrono::minutes(15);
    // Where the system does not tell (no /proc): the time it may wait with
    // nothing to show while using under this share of it.
    int idleShare = 20;
    // How often the guard looks.
    std::chrono::milliseconds look{250};
    // Tests only: judge as where the system does not tell.
    bool withoutThreadStates = false;
};

class HandsWatchdog {
public:
    using Limits = HandsWatchdogLimits;

    // Watches the thread that constructs it. `onStuck` runs on the guard's
    // own thread; the hands' does not return, a test's may, and it is then
    // not called again until the next progress.
    explicit HandsWatchdog(std::function<void(const std::string& why)> onStuck, Limits limits = {});
    ~HandsWatchdog();
    HandsWatchdog(const HandsWatchdog&) = delete;
    HandsWatchdog& operator=(const HandsWatchdog&) = delete;

    // The watched thread got somewhere: a new event, a progress call.
    void progressed() { m_progress.fetch_add(1, std::memory_order_relaxed); }
    // The watched thread's processor time so far.
    std::chrono::nanoseconds processorTime() const;

private:
    void guard();
    // Whether the watched thread sleeps now; nothing where the system does
    // not tell.
    std::optional<bool> asleep() const;

    Limits m_limits;
    clockid_t m_clock{};
    std::string m_stateFile;
    std::function<void(const std::string&)> m_onStuck;
    std::atomic<std::uint64_t> m_progress{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_ending = false;
    std::thread m_thread;
};

} // namespace mwtest
