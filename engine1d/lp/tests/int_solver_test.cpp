/*
 * Tests TIntSolver on small covering problems built with the PatternList fixture; results land in
 * each pattern's value and in the duals vector. The fifth argument of Solve is the limit the test
 * names call a node limit. Each test traces the numbers from the root relaxation to the asserted
 * values.
 */
#include "engine1d/lp/int_solver.h"

#include "lp_fixture.h"

#include <gtest/gtest.h>

using lp_test::PatternList;

TEST(IntSolver, NodeLimitOneReturnsTheRootRelaxation)
{
    PatternList p(1, {{2}, {1}});
    TIntSolver s;
    std::vector<double> duals;
    std::vector<double> costs{10, 6}, demands{3};
    // With a limit of 1 the root relaxation is reported: 3 pieces at 2 per pattern give 1.5 uses,
    // and the dual is 10 / 2 = 5.
    ASSERT_TRUE(s.Solve(p.list, 1, costs, demands, 1, duals));
    EXPECT_NEAR(p.at(0).value, 1.5, 1e-9);
    EXPECT_EQ(p.at(1).value, 0.0);
    ASSERT_EQ(duals.size(), 1u);
    EXPECT_NEAR(duals[0], 5, 1e-9);
}

TEST(IntSolver, SecondDiveFixesTheFractionalPatternAndCoversTheRest)
{
    // Root: 1.5 x pattern 0. Fixing it at 1 leaves one piece, covered by
    // pattern 1 (cost 6): the integer solution 1 + 1 with the dual 6.
    PatternList p(1, {{2}, {1}});
    TIntSolver s;
    std::vector<double> duals;
    std::vector<double> costs{10, 6}, demands{3};
    ASSERT_TRUE(s.Solve(p.list, 1, costs, demands, 2, duals));
    EXPECT_NEAR(p.at(0).value, 1.0, 1e-9);
    EXPECT_NEAR(p.at(1).value, 1.0, 1e-9);
    EXPECT_NEAR(duals[0], 6, 1e-9);
}

TEST(IntSolver, IntegralRootIsTakenAtOnce)
{
    PatternList p(1, {{2}});
    TIntSolver s;
    std::vector<double> duals;
    std::vector<double> costs{10}, demands{4};
    // Demand 4 at 2 pieces per pattern gives 2.0 at the root, already integral, so the larger
    // limit changes nothing and the dual stays 10 / 2 = 5.
    ASSERT_TRUE(s.Solve(p.list, 1, costs, demands, 5, duals));
    EXPECT_NEAR(p.at(0).value, 2.0, 1e-9);
    EXPECT_NEAR(duals[0], 5, 1e-9);
}

TEST(IntSolver, InfeasibleRootReturnsFalseAndLeavesValues)
{
    PatternList p(2, {{2, 0}});
    p.at(0).value = 0.25;
    TIntSolver s;
    std::vector<double> duals{42};
    std::vector<double> costs{10}, demands{4, 1};
    // Kind 1 has demand 1 but no pattern holds it, so the root fails; the prior value 0.25 and
    // dual 42 must survive unchanged.
    EXPECT_FALSE(s.Solve(p.list, 2, costs, demands, 1, duals));
    EXPECT_EQ(p.at(0).value, 0.25);
    EXPECT_EQ(duals[0], 42);
    // The solver is reusable after a failure.
    PatternList q(1, {{2}});
    std::vector<double> demandsQ{4};
    EXPECT_TRUE(s.Solve(q.list, 1, costs, demandsQ, 1, duals));
}
