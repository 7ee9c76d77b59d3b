/*
 * Checks that the engine's generator gives known first outputs for two seeds, and that reseeding
 * repeats its sequence within zero to kEngineRandMax.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

TEST(EngineRandom, MatchesTheClassicGenerator)
{
    // First outputs of the classic generator after srand(1) and srand(42).
    platform::engineSrand(1);
    EXPECT_EQ(platform::engineRand(), 41);
    EXPECT_EQ(platform::engineRand(), 18467);
    EXPECT_EQ(platform::engineRand(), 6334);
    platform::engineSrand(42);
    EXPECT_EQ(platform::engineRand(), 175);
    EXPECT_EQ(platform::engineRand(), 400);
}

TEST(EngineRandom, SameSeedSameSequenceInRange)
{
    platform::engineSrand(12345);
    int a[50];
    for (int& v : a) v = platform::engineRand();
    // Reseeding with the same value must replay the fifty stored outputs one for one.
    platform::engineSrand(12345);
    for (int v : a) {
        int w = platform::engineRand();
        EXPECT_EQ(v, w);
        EXPECT_GE(w, 0);
        EXPECT_LE(w, platform::kEngineRandMax);
    }
}
