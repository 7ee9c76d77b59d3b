#pragma once
// The system calls a piece of work makes, counted from outside: the work
// runs in a child process that this process traces (ptrace), stopped at
// the entry of each call. Nothing of the writer is replaced, and the count
// is the same on every run: no clock, no other thread.
//
// The memory allocator's own calls (mmap, munmap, mprotect, madvise, brk,
// mremap) are left out: when it asks the system for more room depends on
// everything the process allocated before, not on the work.

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace platform::test {

struct SystemCalls {
    // The numbers of the calls in the order made (__NR_*).
    std::vector<long> calls;
    // The tracing itself failed (no child, no ptrace): nothing was counted.
    bool traced = false;

    size_t count() const { return calls.size(); }
    long countOf(long number) const { return std::count(calls.begin(), calls.end(), number); }
    // "4 5 21 ...": for a failure's message (ausyscall or the system's
    // unistd_64.h names them).
    std::string numbers() const
    {
        std::string s;
        for (long n : calls)
            s += std::to_string(n) + ' ';
        return s;
    }
};

inline bool isAllocatorCall(long number)
{
    switch (number) {
    case SYS_mmap:
    case SYS_munmap:
    case SYS_mprotect:
    case SYS_madvise:
    case SYS_brk:
    case SYS_mremap: return true;
    default: return false;
    }
}

// The calls `work` makes, run once untraced before (so that what is done
// once per process, and the first touches of its memory, are not counted)
// and then traced, in a child of this process.
inline SystemCalls systemCallsOf(const std::function<void()>& work)
{
    SystemCalls result;
    const pid_t child = ::fork();
    if (child < 0)
        return result;
    if (child == 0) {
        work();
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(90);
        ::kill(::getpid(), SIGSTOP);
        work();
        ::syscall(SYS_exit_group, 0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return result;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    // The stop came on the way out of kill(2), before any call was traced:
    // the first call seen is the work's.
    int signal = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal))) != 0)
            break;
        if (::waitpid(child, &status, 0) != child || WIFEXITED(status) || WIFSIGNALED(status))
            break;
        signal = 0;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status) == SIGSTOP ? 0 : WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) <= 0)
            break;
        if (info.op != PTRACE_SYSCALL_INFO_ENTRY)
            continue;
        const long number = static_cast<long>(info.entry.nr);
        if (number == SYS_exit_group) {
            result.traced = true;
            ::ptrace(PTRACE_CONT, child, nullptr, nullptr);
            break;
        }
        if (!isAllocatorCall(number))
            result.calls.push_back(number);
    }
    ::waitpid(child, &status, 0);
    return result;
}

} // namespace platform::test
