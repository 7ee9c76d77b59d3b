#include "engine1d/lp/simplex.h"

#include "lp_fixture.h"

#include <gtest/gtest.h>

using lp_test::PatternList;

namespace {

struct Outputs {
    double objective = -1;
    std::vector<double> duals, values;
    std::vector<int32_t> basis, map;
};

bool solve(PatternList& p, int32_t rows, std::vector<double> costs, std::vector<double> demands,
           std::vector<int32_t> fixed, Outputs& out)
{
    if (fixed.empty()) fixed.assign(costs.size(), -1);
    int32_t f = 0;
    for (int32_t v : fixed) f += v >= 0;
    TSimplex s;
    return s.Solve(p.list, rows, costs, demands, fixed, f, out.objective, out.duals, out.values, out.basis,
                   out.map);
}

} // namespace

TEST(Simplex, WorkedExamples)
{
    struct Case {
        const char* name;
        std::vector<std::vector<int32_t>> patterns;
        std::vector<double> costs, demands;
        double objective;
        double dual0;
        double value0;
        int32_t basic0;
    };
    const Case cases[] = {
        // 2 pieces per pattern at cost 10 against a demand of 4.
        {"single pattern", {{2}}, {10}, {4}, 20, 5, 2.0, 0},
        // The relaxation uses the 2-piece pattern one and a half times.
        {"fractional", {{2}, {1}}, {10, 6}, {3}, 15, 5, 1.5, 0},
        // The cheaper per piece pattern wins even when listed second.
        {"second pattern cheaper", {{1}, {3}}, {6, 12}, {6}, 24, 4, 2.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PatternList p(1, {});
        for (const auto& counts : c.patterns) {
            auto* a = new TActivity(1);
            a->counts[0] = counts[0];
            p.list.Append(a);
        }
        Outputs out;
        ASSERT_TRUE(solve(p, 1, c.costs, c.demands, {}, out));
        EXPECT_NEAR(out.objective, c.objective, 1e-9);
        EXPECT_NEAR(out.duals[0], c.dual0, 1e-9);
        EXPECT_NEAR(out.values[0], c.value0, 1e-9);
        EXPECT_EQ(out.basis[0], c.basic0);
        EXPECT_EQ(out.map.size(), c.patterns.size());
    }
}

TEST(Simplex, TwoKindsAndDuals)
{
    // Kinds A and B, demand 4 and 2: patterns AA (cost 10), AB (cost 10), B (cost 6).
    // Best: 1 x AA + 2 x AB = 30; dual of A 5, dual of B 5.
    PatternList p(2, {{2, 0}, {1, 1}, {0, 1}});
    Outputs out;
    ASSERT_TRUE(solve(p, 2, {10, 10, 6}, {4, 2}, {}, out));
    EXPECT_NEAR(out.objective, 30, 1e-9);
    EXPECT_NEAR(out.duals[0], 5, 1e-9);
    EXPECT_NEAR(out.duals[1], 5, 1e-9);
    double used[3] = {0, 0, 0};
    for (int k = 0; k < 2; ++k)
        if (out.basis[k] < static_cast<int32_t>(out.map.size())) used[out.map[out.basis[k]]] = out.values[k];
    EXPECT_NEAR(used[0], 1, 1e-9);
    EXPECT_NEAR(used[1], 2, 1e-9);
    EXPECT_NEAR(used[2], 0, 1e-9);
}

TEST(Simplex, FixedPatternsLeaveTheTableauAndReduceTheDemand)
{
    // Pattern 0 fixed at 1 covers 2 of the 4; the free pattern (1 piece, cost 6)
    // covers the rest. The objective excludes the fixed cost.
    PatternList p(1, {{2}, {1}});
    Outputs out;
    ASSERT_TRUE(solve(p, 1, {10, 6}, {4}, {1, -1}, out));
    EXPECT_NEAR(out.objective, 12, 1e-9);
    ASSERT_EQ(out.map.size(), 1u);
    EXPECT_EQ(out.map[0], 1);
    EXPECT_EQ(out.basis[0], 0);
    EXPECT_NEAR(out.values[0], 2, 1e-9);
}

TEST(Simplex, InfeasibleDemandsReturnFalse)
{
    Outputs out;
    {
        SCOPED_TRACE("a kind no pattern holds");
        PatternList p(2, {{2, 0}});
        EXPECT_FALSE(solve(p, 2, {10}, {4, 1}, {}, out));
    }
    {
        SCOPED_TRACE("zero demands and no pattern: every artificial stays basic");
        PatternList p(2, {});
        EXPECT_FALSE(solve(p, 2, {}, {0, 0}, {}, out));
    }
    {
        SCOPED_TRACE("malformed input");
        PatternList p(1, {{1}});
        TSimplex s;
        std::vector<double> costs; // one short
        std::vector<double> demands{1};
        std::vector<int32_t> fixed{-1};
        EXPECT_FALSE(s.Solve(p.list, 1, costs, demands, fixed, 0, out.objective, out.duals, out.values,
                             out.basis, out.map));
    }
    EXPECT_EQ(out.objective, -1); // outputs untouched on failure
}

TEST(Simplex, ZeroDemandsWithPatternsPivotDegeneratelyToZero)
{
    // The ratio test accepts a ratio of 0, so the pattern enters at value 0
    // and the empty demand is met at no cost.
    PatternList p(1, {{2}});
    Outputs out;
    ASSERT_TRUE(solve(p, 1, {10}, {0}, {}, out));
    EXPECT_NEAR(out.objective, 0, 1e-12);
    EXPECT_NEAR(out.values[0], 0, 1e-12);
}

TEST(Simplex, RatioTieLeavesTheRowWithTheSmallerBasicColumn)
{
    // One pattern covering both kinds once, demands 2 and 2: both rows have
    // ratio 2; row 0 (artificial column 3) leaves, not row 1 (column 4).
    // Row 0's surplus (column 1) then replaces row 1's artificial at value 0.
    // Had row 1 left first, the basis would end as (2, 0).
    PatternList p(2, {{1, 1}});
    Outputs out;
    ASSERT_TRUE(solve(p, 2, {1}, {2, 2}, {}, out));
    EXPECT_EQ(out.basis[0], 0);
    EXPECT_NEAR(out.values[0], 2, 1e-12);
    EXPECT_EQ(out.basis[1], 1);
    EXPECT_NEAR(out.values[1], 0, 1e-12);
    EXPECT_NEAR(out.objective, 2, 1e-12);
}
