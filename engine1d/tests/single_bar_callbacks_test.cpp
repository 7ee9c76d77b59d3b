/*
 * Checks the callbacks that turn the single-bar optimiser's result into bars of a SolutionCut1D
 * candidate. EmitFixture gives the optimiser only the parts that fit a 90 bar and keeps their
 * table positions, so the callbacks can map optimiser parts back to table indexes. Stock entries
 * carry reversed indexes, so a bar's stock shows which entry of the stock order it used. run wires
 * the stagnation callback and the callback under test to the same engine and context and then
 * calls Optimize. emitAllCallback writes every copy, emitOneCallback writes one bar, and
 * evaluationCallback only records numbers.
 */
#include "engine1d/bar_utilization.h"
#include "engine1d/solution_cut1d.h"
#include "single_bar_harness.h"

#include <gtest/gtest.h>

using single_bar_test::Piece;

namespace {

// A portfolio part table of 14 parts: two long parts (positions 0 and 7)
// are not handed to the optimiser; six pairs 50 + 40 fill bars of 90.
struct EmitFixture {
    TSingleBarOptimization opt;
    SingleBarEngineFields engine;
    std::vector<part1d> parts;
    std::vector<stock1d> stock;
    std::vector<int32_t> positions;
    SolutionCut1D candidate;
    SingleBarContext context;

    explicit EmitFixture(int32_t stockEntries, int32_t kerf = 0)
    {
        engine.m_optimizer = &opt;
        for (int32_t i = 0; i < 14; ++i) {
            part1d p;
            // Positions 0 and 7 hold 500, positions 1 to 6 hold 50 and positions 8 to 13 hold 40;
            // index 13 - i means results must be read by index, not position.
            p.length = (i == 0 || i == 7) ? 500 : (i < 7 ? 50 : 40);
            p.index = 13 - i; // indexes differ from positions
            p.weight = 1;
            parts.push_back(p);
        }
        for (int32_t s = 0; s < stockEntries; ++s) {
            stock1d e;
            e.length = 90;
            // Entry s has index stockEntries - 1 - s, so with six entries, entry r has index 5 -
            // r.
            e.index = stockEntries - 1 - s;
            stock.push_back(e);
        }
        candidate.part_count = 14;
        candidate.stock_count = stockEntries;
        // The counts are set before Reset because Reset sizes part_stock and stock_bar from them.
        candidate.Reset();

        // Twelve positions fit, 1 to 6 and 8 to 13; optimiser part j is table part positions[j],
        // so parts 0 to 5 are the 50s and 6 to 11 the 40s.
        for (int32_t i = 0; i < 14; ++i)
            if (parts[i].length <= 90) positions.push_back(i);
        opt.SetPartCount(static_cast<int32_t>(positions.size()));
        for (size_t j = 0; j < positions.size(); ++j) opt.m_parts[static_cast<int32_t>(j)] = parts[positions[j]];
        opt.m_barLength = 90;
        opt.m_kerf = kerf;
        // Each emitted bar is expected to cost 90, so six bars total 540.
        opt.m_price = 90;

        context.m_candidate = &candidate;
        context.m_parts = parts.data();
        context.m_partCount = 14;
        context.m_stock = stock.data();
        context.m_stockCount = stockEntries;
        context.m_positions = &positions;
    }

    void run(void (*result)(void*, void*))
    {
        opt.m_onGeneration = {stagnationCallback, &engine, &context};
        opt.m_onResult = {result, &engine, &context};
        opt.Optimize();
    }
};

} // namespace

TEST(SingleBarCallbacks, EmitAllCutsEveryCopyOnTheNextStockEntries)
{
    EmitFixture f(6);
    f.run(emitAllCallback);
    SolutionCut1D& c = f.candidate;
    ASSERT_EQ(c.bars.count, 6);
    for (int32_t r = 0; r < 6; ++r) {
        const BarUtilization* bar = c.bar(r);
        const int32_t stockIndex = 5 - r; // entry r of the stock order
        EXPECT_EQ(bar->stock, stockIndex);
        EXPECT_EQ(bar->length, 90);
        ASSERT_EQ(bar->count, 2);
        // Row r holds the r-th 40 (position 8 + r) and the r-th 50 (position 1 + r).
        EXPECT_EQ(bar->pieces[0].part, 13 - (8 + r));
        EXPECT_EQ(bar->pieces[1].part, 13 - (1 + r));
        EXPECT_EQ(bar->used, 90);
        EXPECT_EQ(bar->waste, 0);
        EXPECT_EQ(bar->price, 90);
        EXPECT_EQ(bar->weight, 2);
        EXPECT_EQ(c.part_stock[13 - (8 + r)], stockIndex);
        EXPECT_EQ(c.part_stock[13 - (1 + r)], stockIndex);
        EXPECT_EQ(c.stock_bar[stockIndex], r);
    }
    // Six bars each use 90 of cut length, 540 in all, and each bar's two parts weigh 1, giving 12.
    EXPECT_EQ(c.cut_length, 540);
    EXPECT_EQ(c.bars_with_waste, 0);
    EXPECT_EQ(c.price, 540);
    EXPECT_EQ(c.weight, 12);
    // The long parts were never handed over.
    EXPECT_EQ(c.part_stock[13], -1);
    EXPECT_EQ(c.part_stock[6], -1);
}

TEST(SingleBarCallbacks, EmitAllStopsAtTheEndOfTheStockOrder)
{
    EmitFixture f(4);
    f.run(emitAllCallback);
    EXPECT_EQ(f.candidate.bars.count, 4);
    // The optimiser still finds six copies, but only four entries exist, so four bars are written.
    EXPECT_EQ(f.opt.GetCopyCount(), 6);

    // With bars already made, only the entries beyond them are left.
    EmitFixture g(6);
    g.candidate.bars.Append(new BarUtilization);
    g.candidate.bars.Append(new BarUtilization);
    // Emission starts at entry 2, which has index 6 - 1 - 2 = 3, and fills entries 2 to 5 with
    // four new bars.
    g.context.m_stockPosition = 2;
    g.run(emitAllCallback);
    EXPECT_EQ(g.candidate.bars.count, 6);
    EXPECT_EQ(g.candidate.bar(2)->stock, 3); // stock order position 2
}

TEST(SingleBarCallbacks, EmitOneAddsOneBarOrNoneForAnEmptyPattern)
{
    EmitFixture f(6, 0);
    // Entry 4 has index 6 - 1 - 4 = 1; it becomes bar 0 because the candidate has no bars yet.
    f.context.m_stockPosition = 4;
    f.run(emitOneCallback);
    ASSERT_EQ(f.candidate.bars.count, 1);
    EXPECT_EQ(f.candidate.bar(0)->stock, 1);
    EXPECT_EQ(f.candidate.stock_bar[1], 0);

    EmitFixture empty(6);
    // A 30 bar is shorter than both 40 and 50, so the pattern is empty.
    empty.opt.m_barLength = 30; // nothing fits
    empty.run(emitOneCallback);
    EXPECT_EQ(empty.candidate.bars.count, 0);
    EXPECT_EQ(empty.candidate.cut_length, 0);
}

TEST(SingleBarCallbacks, LeftoverCountsABarWithWaste)
{
    EmitFixture f(6, 0);
    // 95 - 90 leaves 5, so the bar counts as having waste and adds 5 to the candidate's waste.
    f.opt.m_barLength = 95; // 50 + 40 leave 5
    f.run(emitOneCallback);
    ASSERT_EQ(f.candidate.bars.count, 1);
    EXPECT_EQ(f.candidate.bar(0)->waste, 5);
    EXPECT_EQ(f.candidate.bar(0)->length, 95);
    EXPECT_EQ(f.candidate.bars_with_waste, 1);
    EXPECT_EQ(f.candidate.waste, 5);
}

TEST(SingleBarCallbacks, EvaluationStoresPieceCountAndLeftoverOnly)
{
    EmitFixture f(6, 0);
    f.opt.m_barLength = 95;
    f.run(evaluationCallback);
    EXPECT_EQ(f.engine.m_evaluatedPieceCount, 2);
    EXPECT_EQ(f.engine.m_evaluatedLeftover, 5);
    // Evaluation stores the results in the engine fields and adds no bar.
    EXPECT_EQ(f.candidate.bars.count, 0);
}
