#include "single_bar_harness.h"

#include <gtest/gtest.h>

using single_bar_test::Harness;
using single_bar_test::Piece;

TEST(SingleBarOptimization, SquareFillerExamples)
{
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        int32_t bar, kerf;
        int32_t exactLimit = TSingleBarOptimization::kDefaultExactFillerLimit;
        int32_t scrap = 0, remnant = 0, maxPieces = 0;
        std::vector<int32_t> pattern; // part positions in pattern order
        double leftover;
        int32_t endCut;
    };
    const Case cases[] = {
        // Exact: 30 + 30 + 20 reaches 80; read back from the bar's end.
        {"exact fills the bar", {{30}, {30}, {20}}, 80, 0, 200000, 0, 0, 0, {2, 1, 0}, 0, 0},
        // 90 = 30 + 5 + 30 + 5 + 20: the end cut would run past the bar.
        {"exact with kerf ends at the bar's end", {{30}, {30}, {20}}, 90, 5, 200000, 0, 0, 0, {2, 1, 0}, 0, 0},
        // The full 90 would leave 10, neither scrap (<= 5) nor remnant (>= 20).
        {"exact avoids a forbidden leftover", {{60}, {30}}, 100, 0, 200000, 5, 20, 0, {0}, 40, 0},
        {"greedy above the exact limit", {{50}, {40}, {30}}, 100, 2, 99, 0, 0, 0, {0, 1}, 6, 2},
        {"greedy gives the last piece back", {{50}, {40}, {30}}, 100, 2, 99, 1, 10, 0, {0}, 48, 2},
        {"greedy takes a piece that ends exactly at the bar's end", {{60}, {38}, {40}}, 100, 2, 0, 0, 0, 0, {0, 1}, 0, 0},
        // Exact finds three, above the limit of two: the greedy filler decides.
        {"maximal pieces fall back to greedy", {{10}, {10}, {10}}, 30, 0, 200000, 0, 0, 2, {0, 1}, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.setParts(c.pieces);
        h.setBar(c.bar, c.kerf);
        h.opt.SetExactFillerLimit(c.exactLimit);
        h.opt.m_scrapLimit = c.scrap;
        h.opt.m_remnantLimit = c.remnant;
        h.opt.m_maxPieces = c.maxPieces;
        h.run();
        EXPECT_EQ(h.patternParts(), c.pattern);
        EXPECT_EQ(h.pieceCount, static_cast<int32_t>(c.pattern.size()));
        EXPECT_EQ(h.leftover, c.leftover);
        EXPECT_EQ(h.endCut, c.endCut);
        EXPECT_EQ(h.grossWaste, c.bar - h.patternLength());
        EXPECT_EQ(h.generationCalls, 0);
    }
}

TEST(SingleBarOptimization, ExactTablesAreReusedForTheSameBarLength)
{
    Harness h;
    h.setBar(80, 0);
    h.setParts({{30}, {30}, {20}});
    h.run();
    EXPECT_EQ(h.patternLength(), 80);
    // Only the positions reached last time are cleared: 80 must not stay reached.
    h.setParts({{50}, {25}});
    h.run();
    EXPECT_EQ(h.patternParts(), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(h.leftover, 5);
    h.setBar(81, 0);
    h.run();
    EXPECT_EQ(h.leftover, 6);
}

TEST(SingleBarOptimization, TablesBeyondTheMemoryBudgetUseTheGreedyFiller)
{
    // 9 bytes per unit of a 100000000 bar is far beyond the budget. Exact
    // would take 50 + 50; greedy takes 60 and nothing else fits.
    Harness h;
    h.opt.SetExactFillerLimit(1000000000);
    h.setBar(100000000, 0);
    h.setParts({{60000000}, {50000000}, {50000000}});
    h.run();
    EXPECT_EQ(h.patternParts(), (std::vector<int32_t>{0}));
    EXPECT_EQ(h.leftover, 40000000);
}

TEST(SingleBarOptimization, CandidateSelectionOffersOnlyWhatFitsOfARun)
{
    // Three equal pieces of 40 on 100: two are offered; the third stays untaken
    // and cannot form a copy on its own.
    Harness h;
    h.setBar(100, 0);
    h.setParts({{40}, {40}, {40}});
    h.run();
    EXPECT_EQ(h.patternParts(), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(h.copyCount, 1);
    EXPECT_EQ(h.opt.m_parts[2].placed, -1);
    EXPECT_EQ(h.opt.m_parts[0].placed, 0);

    // Nothing fits: an empty pattern and no copies.
    Harness none;
    none.setBar(100, 0);
    none.setParts({{150}, {101}});
    none.run();
    EXPECT_EQ(none.pieceCount, 0);
    EXPECT_EQ(none.copyCount, 0);
}

TEST(SingleBarOptimization, CopiesOfThePatternAreFoundAmongTheRemainingParts)
{
    std::vector<Piece> pieces;
    for (int i = 0; i < 6; ++i) pieces.push_back({50});
    for (int i = 0; i < 6; ++i) pieces.push_back({40});
    Harness h;
    h.setBar(90, 0);
    h.setParts(pieces);
    h.run();
    ASSERT_EQ(h.copyCount, 6);
    for (int32_t r = 0; r < 6; ++r) {
        ASSERT_EQ(h.rows[r].size(), 2u);
        EXPECT_EQ(h.rows[r][0].part, 6 + r); // the 40 (read back first)
        EXPECT_EQ(h.rows[r][1].part, r);     // the 50
        EXPECT_EQ(h.opt.m_parts[r].placed, r);
    }
}

TEST(SingleBarOptimization, WeightsAndGettersWhileRunningAndAfterwards)
{
    Harness h;
    h.setBar(100, 0);
    h.setParts({{60, 90, 90, 1.5}, {40, 90, 90, 2.25}, {30, 90, 90, 7}});
    h.run();
    EXPECT_EQ(h.weight, 3.75);
    // The pattern and its copies are freed once the result callback returned.
    bar_piece untouched{1, 1, 1, 77};
    h.opt.GetCopyPiece(0, 0, untouched);
    EXPECT_EQ(untouched.part, 77);
    // Out of range rows and pieces leave the output alone inside the callback too.
    EXPECT_EQ(h.rows.size(), 1u);
}

TEST(SingleBarOptimization, GeneticSearchStopsAfterTenStagnantGenerations)
{
    // Identical angled pieces: every order lays out the same, so nothing improves.
    Harness h;
    h.setBar(1000, 4, 50);
    h.setParts({{300, 45, 135}, {300, 45, 135}, {300, 45, 135}});
    h.run();
    // The callback before the first generation sees improved = 1, then ten
    // generations without improvement; the eleventh call stops the search.
    EXPECT_EQ(h.generationCalls, 11);
    EXPECT_FALSE(h.sawPatternWhileRunning);
    EXPECT_EQ(h.engine.m_stagnationCounter, 0);
    EXPECT_EQ(h.pieceCount, 3);
    EXPECT_EQ(h.opt.m_parts.count, 3); // SetPartCount was ignored while running
}

TEST(SingleBarOptimization, GeneticSearchEndsAtOnceWhenAskedTo)
{
    struct Case {
        const char* name;
        void (*generation)(void*, void*);
        uint8_t engineIdle;
    };
    const Case cases[] = {
        {"one-shot", oneShotCallback, 0},
        {"engine stopped", stagnationCallback, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.generation = c.generation;
        h.engineIdle = c.engineIdle;
        h.setBar(1000, 0, 0);
        h.setParts({{400, 89, 91}, {500, 89, 91}, {300, 89, 91}, {600, 89, 91}});
        h.run();
        EXPECT_EQ(h.generationCalls, 1);
        EXPECT_GE(h.pieceCount, 2);
    }

    // Without a generation callback the search cannot be ended by anyone and
    // keeps its initial population.
    Harness h;
    h.setBar(1000, 0, 0);
    h.setParts({{400, 89, 91}, {500, 89, 91}});
    h.opt.m_onResult = {};
    h.opt.m_onGeneration = {};
    h.opt.Optimize();
    EXPECT_TRUE(h.opt.idle());
}

TEST(SingleBarOptimization, GeneticSearchFindsTheFullerOrderAndRepeatsForTheSameSeed)
{
    // In the given order 400 and 500 fill 900; 400 and 600 fill the bar.
    const std::vector<Piece> pieces = {{400, 89, 91}, {500, 89, 91}, {300, 89, 91}, {600, 89, 91}};
    std::vector<std::vector<bar_piece>> first;
    for (int run = 0; run < 2; ++run) {
        Harness h;
        h.setBar(1000, 0, 0);
        h.setParts(pieces);
        h.opt.m_seed = 12345;
        h.run();
        EXPECT_EQ(h.patternLength(), 1000);
        EXPECT_EQ(h.leftover, 0);
        if (run == 0)
            first = h.rows;
        else
            EXPECT_EQ(h.rows, first);
    }
}

TEST(SingleBarOptimization, SameSeedSameAngledPatternTwice)
{
    const std::vector<Piece> pieces = {{310, 45, 135}, {275, 60, 90},  {420, 90, 30}, {150, 45, 90},
                                       {333, 120, 60}, {205, 90, 135}, {180, 75, 105}, {260, 30, 150}};
    auto runOnce = [&](int32_t seed, double& leftover) {
        Harness h;
        h.setBar(1500, 3, 40);
        h.setParts(pieces);
        h.opt.m_seed = seed;
        h.run();
        leftover = h.leftover;
        EXPECT_GE(h.generationCalls, 11);
        return h.rows;
    };
    double l1 = 0, l2 = 0;
    const auto a = runOnce(7, l1);
    const auto b = runOnce(7, l2);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_EQ(l1, l2);
}
