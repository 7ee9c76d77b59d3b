// The bar-cutting engine judged by the layout checker: what the getters report
// inside the finish event must be a sound plan for what was handed in, on
// hand-picked demands and on a spread of generated ones.

#include "tcut1d_checker.h"

#include <gtest/gtest.h>

namespace {

// Pairs a demand with the name that gtest prints for it and uses as the test suffix.
struct Case {
    const char* name;
    LinearInput input;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class EngineResult : public ::testing::TestWithParam<Case> {};

TEST_P(EngineResult, PassesTheChecker)
{
    TCut1D engine;
    const LinearInput& in = GetParam().input;
    // CheckLinearLayout returns one text per violation, so an empty list means the plan is sound
    // for this input.
    const LinearResult r = RunLinearEngine(engine, in);
    const std::vector<std::string> v = CheckLinearLayout(in, r);
    EXPECT_TRUE(v.empty()) << ExplainLinearFaults(in, r, v);
    // Every hand-picked demand has at least one piece that fits some bar, so an empty plan means
    // the engine cut nothing it could have cut.
    EXPECT_FALSE(r.bars.empty()) << FormatLinearResult(in, r);
}

// These helpers take the demand by value and change one field, so a case stays a single expression
// inside Values.
LinearInput withWidth(LinearInput in, int32_t width)
{
    in.profileWidth = width;
    return in;
}

LinearInput withMaxPieces(LinearInput in, int32_t n)
{
    in.maxPiecesPerBar = n;
    return in;
}

LinearInput withLimits(LinearInput in, int32_t scrap, int32_t remnant)
{
    in.maxGarbageWaste = scrap;
    in.minReusedWaste = remnant;
    return in;
}

// The name generator uses each case's name as the test suffix, so the names must be distinct and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    LayoutChecker, EngineResult,
    ::testing::Values(
        Case{"KnownOptimum", LinearDemand({{50, 90, 90, 2}, {40, 90, 90, 2}, {30, 90, 90, 4}}, {{100, 10}})},
        Case{"KerfFillsTheBar", LinearDemand({{1995, 90, 90, 3}}, {{6000, 3}}, 5)},
        Case{"KerfOverfillsTheBar", LinearDemand({{1997, 90, 90, 3}}, {{6000, 3}}, 5)},
        Case{"PieceLongerThanEveryBar", LinearDemand({{7000}, {2500, 90, 90, 3}}, {{6000, 2}}, 3)},
        Case{"SeveralLengths", LinearDemand({{1200, 90, 90, 5}, {700, 90, 90, 7}, {450, 90, 90, 4}},
                                            {{2500, 4}, {3000, 3}, {1800, 5}}, 4)},
        Case{"StockGroups", LinearDemand({{900, 90, 90, 6}, {400, 90, 90, 5}},
                                         {{2000, 2, 1.0, 1}, {3000, 3, 1.0, 0}, {2500, 4, 1.0, 2}}, 2)},
        Case{"Mitres",
             withWidth(LinearDemand({{600, 45, 135, 4}, {450, 45, 45, 4}, {300, 90, 60, 3}}, {{2400, 6}}, 4), 40)},
        Case{"SharpEnds", withWidth(LinearDemand({{500, 0.01, 90, 2}, {500, 179.99, 45, 2}, {300, 90, 90, 3}},
                                                 {{2000, 6}}, 3), 20)},
        Case{"MaxPiecesPerBar", withMaxPieces(LinearDemand({{100, 90, 90, 12}}, {{1000, 8}}, 2), 3)},
        Case{"ScrapAndRemnantLimits",
             withLimits(LinearDemand({{730, 90, 90, 5}, {410, 90, 90, 6}, {260, 90, 90, 4}}, {{2000, 8}}, 3), 20, 300)},
        Case{"RefusedLengths", LinearDemand({{0}, {-5}, {400, 90, 90, 3}}, {{0, 2}, {1000, 3}}, 1)}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// splitmix64, so the generated demands do not depend on the engine's own
// random sequence.
uint64_t nextRandom(uint64_t& state)
{
    // Each call advances the state by a fixed step and mixes it, so the same seed always yields
    // the same sequence.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int32_t between(uint64_t& state, int32_t lo, int32_t hi)
{
    // The range is inclusive: with lo 1 and hi 3 the modulus is 3, giving 1, 2 or 3; hi must not
    // be below lo.
    return lo + static_cast<int32_t>(nextRandom(state) % static_cast<uint64_t>(hi - lo + 1));
}

TEST(LayoutChecker, GeneratedDemandsPass)
{
    // Square ends, mitres, bevels, and ends so sharp that their slants would
    // swallow a short piece on a wide profile.
    const double ends[][2] = {{90, 90}, {90, 90}, {45, 135}, {45, 45}, {90, 60}, {30, 90}, {10, 170}, {0.5, 90}};
    // Sixty fixed seeds draw the same demands on every run, and a failure names its seed so that
    // it can be replayed.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        // The state is shared by reference, so the order of the between calls fixes which number
        // each field gets, and adding a call shifts every later value.
        uint64_t state = seed;
        LinearInput in;
        in.kerf = between(state, 0, 5);
        // Residues of the seed switch optional settings on for part of the runs: profile width
        // every third seed, the piece limit every fifth, the scrap and remnant limits every
        // seventh.
        in.profileWidth = seed % 3 == 0 ? between(state, 10, 60) : 0;
        in.maxPiecesPerBar = seed % 5 == 0 ? between(state, 2, 4) : 0;
        if (seed % 7 == 0) {
            in.maxGarbageWaste = between(state, 5, 30);
            in.minReusedWaste = between(state, 100, 400);
        }
        in.optimizationLevel = between(state, 1, 3);
        // The engine's own seed follows the test seed, so a failing run repeats exactly.
        in.randomSeed = static_cast<int32_t>(seed);
        const bool angled = seed % 2 == 0;
        const int32_t kinds = between(state, 1, 6);
        for (int32_t k = 0; k < kinds; ++k) {
            LinearPiece p;
            p.length = between(state, 50, 1300);
            p.quantity = between(state, 1, 5);
            if (angled) {
                // The pick covers all eight end pairs, and because square ends are listed twice
                // they come up twice as often.
                const auto& e = ends[between(state, 0, 7)];
                p.angle1 = e[0];
                p.angle2 = e[1];
            }
            in.pieces.push_back(p);
        }
        const int32_t lengths = between(state, 1, 3);
        // Stock lengths run from 900 to 3000 and pieces at most 1300, so no piece is longer than
        // the shortest possible bar; on every fourth seed the kinds alternate between groups 0 and
        // 1.
        for (int32_t s = 0; s < lengths; ++s)
            in.stock.push_back({between(state, 900, 3000), between(state, 1, 6), 1.0, seed % 4 == 0 ? s % 2 : 0});

        TCut1D engine;
        const LinearResult r = RunLinearEngine(engine, in);
        const std::vector<std::string> v = CheckLinearLayout(in, r);
        // Only soundness is required here: unlike the hand-picked cases, an empty plan is not
        // flagged.
        EXPECT_TRUE(v.empty()) << "seed " << seed << "\n" << ExplainLinearFaults(in, r, v);
    }
}

} // namespace
