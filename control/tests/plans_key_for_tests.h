#pragma once
// Tests fill, run and empty a bare controller's lists without a window.

#include "control/plans_key.h"

struct PlansKeyForTests {
    static PlansKey key() { return {}; }
};
