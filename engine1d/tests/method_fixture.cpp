/*
 * Cross-checks a candidate solution against its own bars. The summed used length, bar length,
 * waste and price must equal the candidate's totals. Each bar's stock must map back to that bar's
 * index, and each piece on it must map to that stock. The number of mapped pieces must equal the
 * pieces laid.
 */
#include "method_fixture.h"

#include <gtest/gtest.h>

namespace method_test {

void Fixture::expectConsistent() const
{
    int64_t used = 0;
    double price = 0;
    int32_t withWaste = 0;
    for (int32_t i = 0; i < candidate.bars.count; ++i) {
        const BarUtilization& b = bar(i);
        used += b.used;
        price += b.price;
        // Waste under 1e-6 counts as none.
        if (b.waste > 0.000001) ++withWaste;
        EXPECT_EQ(b.count, static_cast<int32_t>(b.pieces.size()));
        EXPECT_EQ(candidate.stock_bar[static_cast<size_t>(b.stock)], i);
        int64_t lengths = 0;
        for (const bar_piece& p : b.pieces) {
            EXPECT_EQ(candidate.part_stock[static_cast<size_t>(p.part)], b.stock);
            lengths += engine.demandTable()[p.part].length;
        }
        EXPECT_EQ(lengths, b.used);
    }
    EXPECT_EQ(candidate.cut_length, used);
    EXPECT_EQ(candidate.bar_length, sumOfBarLengths());
    EXPECT_NEAR(candidate.waste, sumOfWastes(), 1e-6);
    EXPECT_NEAR(candidate.price, price, 1e-6);
    EXPECT_EQ(candidate.bars_with_waste, withWaste);
    int32_t mapped = 0;
    for (int32_t s : candidate.part_stock)
        if (s != -1) ++mapped;
    int32_t onBars = 0;
    for (int32_t i = 0; i < candidate.bars.count; ++i) onBars += bar(i).count;
    EXPECT_EQ(mapped, onBars);
}

} // namespace method_test
