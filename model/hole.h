#pragma once
// One defect of a stock sheet: a rectangle that no piece may cover, given by
// its left, top, right and bottom coordinates on the sheet.

#include "model/fractional_double.h"

class hole {
public:
    fractional_double left;
    fractional_double top;
    fractional_double right;
    fractional_double bottom;
};
