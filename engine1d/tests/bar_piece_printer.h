#pragma once
// Readable test failures: a laid piece as its part and turn flags.

#include "engine1d/bar_utilization.h"

#include <ostream>

inline void PrintTo(const bar_piece& p, std::ostream* os)
{
    *os << "{part " << p.part << ", ox " << int(p.turn_ox) << ", oy " << int(p.turn_oy) << ", oz " << int(p.turn_oz)
        << "}";
}
