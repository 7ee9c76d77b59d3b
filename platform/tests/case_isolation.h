#pragma once
// Every case of a test executable starts from the state a fresh process
// has: ctest runs the cases of an executable in one process (or a few
// shards), one after another and in any order (--gtest_shuffle), so what a
// case leaves behind in process-wide state must not reach the next one.
//
// case_isolation.cpp, linked into every test executable, puts back what the
// platform layer keeps for the whole process before each test suite (its
// SetUpTestSuite may set some for all its cases), and after each case the
// separators as the case found them. What only a case can put back itself
// (the working directory, the environment, the C library's numeric locale)
// is checked after each case and after each suite: a case or suite that
// leaves one changed fails, named, and the next starts as if it had not.
// A test executable above the platform layer adds the resets of what its
// libraries keep (resetBeforeEachSuite, resetAfterEachCase), once, from its
// main or test support, so that a case added later inherits them.

#include <functional>

namespace platform::test {

// Runs `reset` before every test suite, after the platform layer's own
// resets, in the order added.
bool resetBeforeEachSuite(std::function<void()> reset);
// Runs `reset` after every case, in the order added.
bool resetAfterEachCase(std::function<void()> reset);

} // namespace platform::test
