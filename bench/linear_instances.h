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
    int32_t cuttingStockKinds = 0; // above 0: MakeCuttingStockInstance of that many kinds
    uint64_t generatorSeed = 0;    // 0: one seed per piece count

    std::string name() const;
    uint64_t seed() const;
};

LinearInput MakeLinearInstance(const LinearInstanceSpec& spec);

// A classic cutting-stock order: `kinds` piece lengths between a twentieth
// and a quarter of a 10,000 bar, each wanted 1 to 100 times, on bars of that
// one length with twice the demand's length in stock. The window benchmark
// puts the same order into the window.
LinearInput MakeCuttingStockInstance(int32_t kinds);
constexpr int32_t kCuttingStockBarLength = 10000;

// A workshop's order of long pieces, measured to a tenth of a millimetre
// (engine units of 0.1 mm): 10 to 14 lengths of 1,200 to 1,800 mm wanted 1 to
// 50 times, plus 30 short pieces of 457 mm, on a hundred bars of 2,800 mm and
// two to four single longer offcuts of 3,479 to 4,871 mm, at the window's
// default effort. Its patterns run on with hundreds on the longest offcut, a
// bar that a branch of the cover search uses up at once.
LinearInput MakeSingleLongBarsInstance(uint64_t seed);

// A workshop's order of short pieces in whole millimetres with a 3 mm kerf:
// 9 to 17 lengths wanted 1 to 50 times, about two in three of 60 to 220 mm and
// the rest of 500 to 1,000 mm, on plenty of 6,000 mm bars and two to five
// further kinds of one to four bars of 4,800 to 9,400 mm, at the window's
// default effort. Column generation prices hundreds of patterns a pass, each
// on bars of several lengths.
LinearInput MakeShortPiecesOnMixedBarsInstance(uint64_t seed);

// The bar length of a one-length instance.
constexpr int32_t kBenchBarLength = 6000;
