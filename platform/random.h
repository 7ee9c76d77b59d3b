#pragma once
// The engines' pseudo-random generator. Every random choice of the cutting
// engines draws from here, so that one seed gives the same plans on every
// platform: the classic linear congruential generator (state * 214013 +
// 2531011, output bits 16 to 30), with srand/rand semantics. Nothing outside
// the engines draws from it.

#include <cstdint>

namespace platform {

constexpr int kEngineRandMax = 32767;

void engineSrand(uint32_t seed);
// 0 .. kEngineRandMax
int engineRand();

} // namespace platform
