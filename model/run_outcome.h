#pragma once
// The outcome of a run, as the controller reports it to the main window.

#include "model/fractional_double.h"

#include <cstdint>

class TError_ce {
public:
    // 0: the run ended normally; 1: a size of a material group cannot be
    // scaled to an integer; 2: not every piece was placed, or a material of
    // the demand has no stock.
    int32_t code = 0;
    int32_t int_values[5] = {0, 0, 0, 0, 0};
    // With code 1 after a sheet run, values[0] is the size that cannot be
    // scaled.
    fractional_double values[5];
};
