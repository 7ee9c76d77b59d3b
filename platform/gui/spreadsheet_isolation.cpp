#include "platform/gui/spreadsheet_isolation.h"

#include <algorithm>

#if defined(__unix__) || defined(__APPLE__)
#define SAWRILL_ISOLATION_FORK 1
#include <cerrno>
#include <csignal>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif
#endif

// AddressSanitizer changes how the child's memory can be bounded (below).
#if defined(__SANITIZE_ADDRESS__)
#define SAWRILL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SAWRILL_UNDER_ASAN 1
#endif
#endif

namespace platform {

#if defined(SAWRILL_ISOLATION_FORK)

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kExitFailed = 70;

// A figure of /proc/self/status in bytes ("VmSize:", "VmData:"); 0 when the
// system has no such file.
std::uint64_t processStatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) != 0) continue;
        std::uint64_t kilobytes = 0;
        for (size_t i = field.size(); i < line.size(); ++i)
            if (line[i] >= '0' && line[i] <= '9') kilobytes = kilobytes * 10 + static_cast<std::uint64_t>(line[i] - '0');
        return kilobytes * 1024;
    }
    return 0;
}

void lowerLimit(int resource, std::uint64_t bytes)
{
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0) return;
    const rlim_t wanted = static_cast<rlim_t>(bytes);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted) return; // already lower
    limit.rlim_cur = wanted;
    limit.rlim_max = wanted;
    ::setrlimit(resource, &limit);
}

// In the child, before the work: bounds that the kernel enforces even when
// the work never returns to us.
void limitChild(const IsolationLimits& limits, std::uint64_t addressSpace, std::uint64_t data)
{
    lowerLimit(RLIMIT_CORE, 0); // a crash here is expected, not worth a core file
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limits.time).count() + 1;
    lowerLimit(RLIMIT_CPU, static_cast<std::uint64_t>(std::max<long long>(seconds, 1)));
#if defined(SAWRILL_UNDER_ASAN)
    // AddressSanitizer has reserved terabytes of address space for its
    // shadow memory, and maps more as the work allocates, so a bound on the
    // address space stops it, not the work. The data limit counts the
    // writable memory the work maps (the shadow already reserved is part of
    // the figure it starts from), which is what a runaway allocation grows.
    (void)addressSpace;
    if (data > 0) lowerLimit(RLIMIT_DATA, data + limits.memoryBytes);
#else
    (void)data;
    if (addressSpace > 0) lowerLimit(RLIMIT_AS, addressSpace + limits.memoryBytes);
#endif
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

[[noreturn]] void runChild(const std::function<std::string()>& work, const IsolationLimits& limits, int out, pid_t parent,
                           std::uint64_t addressSpace, std::uint64_t data)
{
#if defined(__linux__)
    // Not outliving a parent that died: nobody would read the result.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(kExitFailed);
#else
    (void)parent;
#endif
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
        ::dup2(devNull, STDERR_FILENO);
        ::close(devNull);
    }
    limitChild(limits, addressSpace, data);
    int code = kExitFailed;
    try {
        const std::string result = work();
        if (writeAll(out, result)) code = 0;
    } catch (...) {
    }
    // _exit, never exit: the parent's exit handlers, static destructors and
    // buffered output belong to the parent.
    ::_exit(code);
}

// Waits for the child until the deadline, then kills it. False when it
// cannot be waited for (somebody else reaped it).
bool reap(pid_t pid, Clock::time_point deadline, int& status, bool& timedOut)
{
    while (true) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return true;
        if (done < 0 && errno != EINTR) return false;
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            timedOut = true;
            while (::waitpid(pid, &status, 0) < 0)
                if (errno != EINTR) return false;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

IsolationResult runIsolated(const std::function<std::string()>& work, const IsolationLimits& limits)
{
    IsolationResult result;
    int fds[2];
    if (::pipe(fds) != 0) return result;
    for (int fd : fds) ::fcntl(fd, F_SETFD, FD_CLOEXEC); // not for programs others start meanwhile

    // Measured here: the child's bound is this much more.
    const std::uint64_t addressSpace = processStatusBytes("VmSize:");
    const std::uint64_t data = processStatusBytes("VmData:");
    const pid_t parent = ::getpid();
    const Clock::time_point deadline = Clock::now() + limits.time;

    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return result;
    }
    if (pid == 0) runChild(work, limits, fds[1], parent, addressSpace, data);
    ::close(fds[1]);

    bool timedOut = false, tooLarge = false, readFailed = false;
    char buffer[65536];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd ready{fds[0], POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (polled < 0 && errno != EINTR) {
            readFailed = true;
            break;
        }
        if (polled <= 0) continue;
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            if (result.output.size() + static_cast<size_t>(n) > limits.outputBytes) {
                tooLarge = true;
                break;
            }
            result.output.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n == 0) break; // the child closed its end: it is done
        if (errno != EINTR && errno != EAGAIN) {
            readFailed = true;
            break;
        }
    }
    ::close(fds[0]);
    if (timedOut || tooLarge || readFailed) ::kill(pid, SIGKILL);

    int status = 0;
    const bool reaped = reap(pid, deadline, status, timedOut);
    if (timedOut) result.status = IsolationStatus::TimedOut;
    else if (tooLarge) result.status = IsolationStatus::OutputTooLarge;
    else if (readFailed) result.status = IsolationStatus::Failed;
    // A child reaped elsewhere leaves only its output to judge: the caller's
    // format must show where it ends.
    else if (!reaped || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) result.status = IsolationStatus::Finished;
    else result.status = IsolationStatus::Failed;
    if (result.status != IsolationStatus::Finished) result.output.clear();
    return result;
}

#else

// No child processes here: the work runs in this process, and only its
// exceptions and the size of its result are caught.
IsolationResult runIsolated(const std::function<std::string()>& work, const IsolationLimits& limits)
{
    IsolationResult result;
    try {
        result.output = work();
        result.status = result.output.size() > limits.outputBytes ? IsolationStatus::OutputTooLarge : IsolationStatus::Finished;
    } catch (...) {
        result.status = IsolationStatus::Failed;
    }
    if (result.status != IsolationStatus::Finished) result.output.clear();
    return result;
}

#endif

} // namespace platform
