#pragma once
// Lays an ordered run of pieces with angled ends onto one bar: chooses which
// end of each piece leads and how it is turned so that neighbouring mitres
// nest, with the kerf measured along the bar and the nesting allowance of the
// profile's width. Also the trailing angle of a laid piece, the leftover at
// the bar's end and the sharpest folded end angle of a piece.

#include "engine1d/bar_utilization.h"
#include "engine1d/chromosome1d.h"
#include "engine1d/part1d.h"

#include <cstdint>
#include <span>

// An angle folded into (0, 90]: how far the cut is from square, whichever
// way it leans.
double foldAngle(double degrees);

// Lays the first n entries of the individual's order (an entry -1 ends the
// order early) on a bar of the given capacity. Fills placed with the part
// positions and turn flags and the individual's laid, net and used lengths;
// placedCount is the number placed. maxPieces 0 means no limit; scrapLimit
// and remnantLimit both 0 mean any leftover is acceptable. n is bounded by
// the order's size and the room in placed.
void LayoutAngledPiecesOnBar(int32_t n, const part1d_array& parts, Chromosome1D& individual,
                             int32_t& placedCount, std::span<bar_piece> placed, int32_t maxPieces,
                             int32_t kerf, int32_t capacity, int32_t width, double tolerance,
                             int32_t scrapLimit, int32_t remnantLimit);

// The angle of the end that faces the next piece once the turns are applied.
double TrailingAngle(uint8_t turnOx, uint8_t turnOy, uint8_t turnOz, const part1d& piece);

// capacity - used length - kerf, or 0 when negative; grossWaste := capacity - net length.
double BarEndLeftover(int32_t capacity, int32_t kerf, const Chromosome1D& individual, double& grossWaste);

// The smallest of fold(angle1), angle2 and 180 - angle2, compared with the tolerance.
double SharpestEndAngle(const part1d& piece, double tolerance);
