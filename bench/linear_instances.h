#pragma once
// Fixed-seed demands and stocks for the linear engine's benchmark. They come
// from a generator of their own, so that the engines' random sequence never
// shapes the problems they are measured on.

#include "engine1d/tests/layout_checker.h"

#include <cstdint>
#include <string>

struct LinearInstanceSpec {
    int32_t pieces = 100;      // demand records
    int32_t stockLengths = 1;  // 1 or 3 different bar lengths
    int32_t kerf = 0;
    bool angled = false;       // about a quarter of the kinds get slanted ends

    std::string name() const;
    uint64_t seed() const;
};

LinearInput MakeLinearInstance(const LinearInstanceSpec& spec);

// The bar length of a one-length instance.
constexpr int32_t kBenchBarLength = 6000;
