#pragma once
// Runs a piece of work on outside input where a fault in it cannot take the
// program down: in a child process with limits on memory and time, handing
// its result back as bytes. Used for the .xls library, which has been seen
// to read outside its buffers and to allocate without bound on damaged
// files.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct IsolationLimits {
    // Wall time from the start until the result is in; the work is killed
    // when it runs past it.
    std::chrono::milliseconds time{30000};
    // Memory the work may take on top of what the process already holds:
    // room for millions of cells, yet a runaway reaches it in a second or
    // two, not after the machine's memory is gone.
    std::uint64_t memoryBytes = 512ull * 1024 * 1024;
    // The most bytes of result the caller accepts.
    std::size_t outputBytes = 256u * 1024 * 1024;
};

enum class IsolationStatus {
    Finished,       // the work returned; output holds its result
    Failed,         // it crashed, threw, or ran out of memory
    TimedOut,       // it ran past the time limit and was killed
    OutputTooLarge, // its result was larger than the limit
    Unavailable,    // no child process could be started
};

struct IsolationResult {
    IsolationStatus status = IsolationStatus::Unavailable;
    std::string output;
};

// Runs work in a child process (fork on POSIX systems) and returns the
// bytes it returned. The child runs nothing but work: it ends with _exit, so
// no exit handlers, static destructors or buffered output of the parent run
// twice, and its error output goes nowhere. Where no child process can be
// made (not a POSIX system), work runs in this process without limits.
//
// work runs on a copy of this process after fork: it must not use Qt, other
// threads' state or anything that needs a running event loop.
IsolationResult runIsolated(const std::function<std::string()>& work, const IsolationLimits& limits = {});

} // namespace platform
