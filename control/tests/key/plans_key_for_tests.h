#pragma once
// Tests fill, run and empty a bare controller's lists without a window.
// Reached as <plans_key_for_tests.h> through the include path only the test
// targets (and the benchmarks) are given: that same path is what makes
// PlansKey name this struct its friend, so a copy of it, or this header
// included by its file name, makes no key anywhere else.

#if !__has_include(<plans_key_for_tests.h>)
#error "the tests' key: for the test targets, through their include path"
#endif

#include "control/plans_key.h"

struct PlansKeyForTests {
    static PlansKey key() { return {}; }
};
