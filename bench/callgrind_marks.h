#pragma once
// Callgrind's client requests, where valgrind's header is there: a bench
// counts only the stretches it marks (run under
// valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no).
// Without the header they do nothing, and the bench runs as any other.

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name)
#define CALLGRIND_ZERO_STATS
#endif
