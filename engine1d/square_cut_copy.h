#pragma once
// The square-cut copy of a piece with angled ends: a piece with both ends
// square that needs as much bar as the angled piece with its slanted cut.

#include "engine1d/part1d.h"

#include <cstdint>

// The copy's length: length + the kerf measured along the bar at the
// piece's sharpest end (rounded up unless within 0.00001 of the integer
// below) - kerf. Very sharp ends would make it overflow; it is clamped to
// the largest 32-bit length.
int32_t SquareCutLength(const part1d& piece, int32_t kerf);

// Copies of every part (same order, same indexes) with both angles 90 and
// the square-cut length; a copy longer than longestBar cannot be cut and is
// left out, so the piece stays uncut.
void MakeSquareCutCopies(const part1d_array& parts, int32_t kerf, int32_t longestBar, part1d_array& copies);
