// The bar-cutting engine's setters, table getters and the mitre test.

#include "engine1d/tcut1d.h"

#include <gtest/gtest.h>

namespace {

// Every field starts at -1, which no getter writes here, so a getter that leaves its outputs alone
// is visible in the result.
struct Demand {
    int32_t length = -1;
    double a1 = -1, a2 = -1;
    intptr_t data = -1;
};

// Reads one demand record through GetDemandPiece into a fresh Demand. An index outside the table
// leaves all four fields at -1.
Demand readDemand(const TCut1D& e, int32_t index)
{
    Demand d;
    e.GetDemandPiece(index, &d.length, &d.a1, &d.a2, &d.data);
    return d;
}

} // namespace

TEST(TCut1DInterface, DemandRecordsKeepAnglesOnlyWhenBothAreInRange)
{
    struct Case {
        double a1, a2;
        double want1, want2;
    };
    // Each case gives the angles passed in and the pair that should be stored. If either angle
    // lies outside the accepted range, both are stored as 90. So (45, 180) and (-10, 45) become
    // (90, 90), while (0.0000011, 179.9999989) is kept exactly.
    const Case cases[] = {
        {45, 180, 90, 90},
        {0.0000005, 45, 90, 90},
        {45, 135, 45, 135},
        {0.0000011, 179.9999989, 0.0000011, 179.9999989},
        {-10, 45, 90, 90},
    };
    TCut1D e;
    // One record is reused for every case, so each call overwrites index 0. Length 500 and data 7
    // must survive even when the angles are replaced.
    e.set_NumberOfDemandPieces(1);
    for (const Case& c : cases) {
        e.SetDemandPiece3(0, 500, c.a1, c.a2, 1.0, 0, 7);
        const Demand d = readDemand(e, 0);
        EXPECT_EQ(d.a1, c.want1) << c.a1 << " " << c.a2;
        EXPECT_EQ(d.a2, c.want2) << c.a1 << " " << c.a2;
        EXPECT_EQ(d.length, 500);
        EXPECT_EQ(d.data, 7);
    }
    EXPECT_EQ(e.demandTable()[0].index, 0);
}

TEST(TCut1DInterface, TablesAndTheirGuards)
{
    TCut1D e;
    e.set_NumberOfDemandPieces(3);
    EXPECT_EQ(e.GetNumberOfDemandPieces(), 3);
    // A record only sized by set_NumberOfDemandPieces reads as length 0 with both angles at 90.
    const Demand fresh = readDemand(e, 2);
    EXPECT_EQ(fresh.length, 0);
    EXPECT_EQ(fresh.a1, 90.0);
    EXPECT_EQ(fresh.a2, 90.0);

    // Out of the table: nothing is written or stored.
    e.SetDemandPiece3(3, 100, 90, 90, 0, 0, 1);
    // Index 3 is one past the last of three records, and -1 is below the first. Reading index 3
    // afterwards shows the getter writes nothing either.
    e.SetDemandPiece3(-1, 100, 90, 90, 0, 0, 1);
    const Demand outside = readDemand(e, 3);
    EXPECT_EQ(outside.length, -1);

    // Weight below 0 becomes 0; value and data are kept.
    e.SetDemandPiece3(1, 250, 90, 90, -3.0, 4, 11);
    EXPECT_EQ(e.demandTable()[1].weight, 0.0);
    EXPECT_EQ(e.demandTable()[1].value, 4);
    // This setter takes no weight or value, and the checks below show the record ends with 0 for
    // both.
    e.SetDemandPieceLengthAndAngles(2, 300, 60, 120, 12);
    EXPECT_EQ(e.demandTable()[2].weight, 0.0);
    EXPECT_EQ(e.demandTable()[2].value, 0);
    EXPECT_EQ(readDemand(e, 2).a1, 60.0);

    // Lengths of 0 or below are refused, the data still kept.
    e.SetDemandPiece3(1, -20, 90, 90, 0, 0, 13);
    EXPECT_EQ(readDemand(e, 1).length, 0);
    EXPECT_EQ(readDemand(e, 1).data, 13);

    // Shrinking to 0 leaves no valid index, so even index 0 is outside and reads as -1.
    e.set_NumberOfDemandPieces(0);
    EXPECT_EQ(e.GetNumberOfDemandPieces(), 0);
    EXPECT_EQ(readDemand(e, 0).length, -1);

    e.set_NumberOfRepositoryPieces(2);
    e.SetRepositoryPiece2(1, 6000, 12.5, 3, 21);
    e.SetRepositoryPiece2(2, 6000, 12.5, 3, 21); // outside
    e.SetRepositoryPiece2(0, -1, 2.0, 1, 22);   // refused length, the rest kept
    int32_t length = -1, group = -1;
    double price = -1;
    intptr_t data = -1;
    e.GetRepositoryPiece(1, &length, &price, &group, &data);
    EXPECT_EQ(length, 6000);
    EXPECT_EQ(price, 12.5);
    EXPECT_EQ(group, 3);
    EXPECT_EQ(data, 21);
    EXPECT_EQ(e.stockTable()[1].index, 1);
    e.GetRepositoryPieceLength(0, &length, &data);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(data, 22);
    // Starting at -5 shows that index 2, one past the two stock records, writes nothing.
    length = -5;
    e.GetRepositoryPieceLength(2, &length, &data);
    EXPECT_EQ(length, -5);
}

TEST(TCut1DInterface, SettingsAreBounded)
{
    TCut1D e;
    // The level defaults to 1 and is held to 1 through 200: 0 gives 1, 500 gives 200, and 7 stays
    // 7.
    EXPECT_EQ(e.optimizationLevel(), 1);
    e.set_OptimizationLevel(0);
    EXPECT_EQ(e.optimizationLevel(), 1);
    e.set_OptimizationLevel(500);
    EXPECT_EQ(e.optimizationLevel(), 200);
    e.set_OptimizationLevel(7);
    EXPECT_EQ(e.optimizationLevel(), 7);

    // Negative width, blade width and piece limit are all stored as 0.
    e.set_Width(-4);
    EXPECT_EQ(e.width(), 0);
    e.set_Width(40);
    EXPECT_EQ(e.width(), 40);
    e.set_BladeWidth(-1);
    EXPECT_EQ(e.bladeWidth(), 0);
    e.set_MaxPiecesPerBar(-2);
    EXPECT_EQ(e.maxPiecesPerBar(), 0);
    e.set_MaxGarbageWaste(-3);
    e.set_MinReusedWaste(-3);
    // With both limits set below 0, limitsSet stays false. One positive limit, 300 here, turns it
    // true.
    EXPECT_FALSE(e.limitsSet());
    e.set_MinReusedWaste(300);
    EXPECT_TRUE(e.limitsSet());
    // The seed is kept as given, even when negative.
    e.set_RandomSeed(-17);
    EXPECT_EQ(e.randomSeed(), -17);
}

TEST(TCut1DInterface, StockLengthRangeAcceptsOnlySoundRanges)
{
    TCut1D e;
    int32_t from = -1, to = -1, step = -1;
    // The range 5 to 3 runs backwards, the step of 0 is refused, and so is the negative start. The
    // stored range therefore stays at 0, 0, 1 until the valid 1000, 2000, 250 call.
    e.SetStockLengthRange(5, 3, 1);
    e.SetStockLengthRange(1000, 2000, 0);
    e.SetStockLengthRange(-1, 2000, 10);
    e.stockLengthRange(&from, &to, &step);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 0);
    EXPECT_EQ(step, 1);
    e.SetStockLengthRange(1000, 2000, 250);
    e.stockLengthRange(&from, &to, &step);
    EXPECT_EQ(from, 1000);
    EXPECT_EQ(to, 2000);
    EXPECT_EQ(step, 250);
}

TEST(TCut1DInterface, AnglesMatch)
{
    TCut1D e;
    e.set_NumberOfDemandPieces(4);
    e.SetDemandPieceLengthAndAngles(0, 100, 90, 45, 0);
    e.SetDemandPieceLengthAndAngles(1, 100, 45, 90, 0);
    e.SetDemandPieceLengthAndAngles(2, 100, 135, 90, 0);
    e.SetDemandPieceLengthAndAngles(3, 100, 60, 120, 0);
    // Builds a bar entry for a part with its turn flags, which default to 0.
    auto piece = [](int32_t part, uint8_t ox = 0, uint8_t oy = 0, uint8_t oz = 0) {
        bar_piece p;
        p.part = part;
        p.turn_ox = ox;
        p.turn_oy = oy;
        p.turn_oz = oz;
        return p;
    };
    const bar_piece matching[] = {piece(0), piece(1)};
    EXPECT_TRUE(e.AnglesMatch(matching, 2));
    const bar_piece slantedFirst[] = {piece(1), piece(0)};
    EXPECT_FALSE(e.AnglesMatch(slantedFirst, 2));
    const bar_piece unturned[] = {piece(0), piece(2)};
    EXPECT_FALSE(e.AnglesMatch(unturned, 2));
    // Turning piece 2 about Ox makes the pair match, where the unturned pair fails.
    const bar_piece turned[] = {piece(0), piece(2, 1)};
    EXPECT_TRUE(e.AnglesMatch(turned, 2));
    // Oy reverses the piece: (45, 90) leads with 90 and trails 135, not 60.
    const bar_piece reversed[] = {piece(1, 0, 1), piece(3)};
    EXPECT_FALSE(e.AnglesMatch(reversed, 2));
    // Oz exchanges the ends: (45, 90) leads with 90 and trails 45.
    const bar_piece exchanged[] = {piece(1, 0, 0, 1), piece(1)};
    EXPECT_TRUE(e.AnglesMatch(exchanged, 2));
    // Checking only the first entry passes, so the two-entry failure of the same array comes from
    // the joint between the pieces.
    EXPECT_TRUE(e.AnglesMatch(slantedFirst, 1));
    const bar_piece unknown[] = {piece(0), piece(9)};
    // Part 9 lies outside the four-record table, and the check fails.
    EXPECT_FALSE(e.AnglesMatch(unknown, 2));
}

TEST(TCut1DInterface, BarGettersWriteNothingOutsideTheBars)
{
    // The engine and the outputs share one struct, so the OnFinish context reaches both. Outputs
    // start at -7, which no getter writes.
    struct Probe {
        TCut1D engine;
        int32_t count = -1;
        int32_t part = -7;
        int32_t stock = -7;
        int32_t stockOutside = -7;
    } probe;
    TCut1D& e = probe.engine;
    e.set_NumberOfDemandPieces(2);
    e.SetDemandPieceLengthAndAngles(0, 400, 90, 90, 100);
    e.SetDemandPieceLengthAndAngles(1, 300, 90, 90, 101);
    e.set_NumberOfRepositoryPieces(1);
    e.SetRepositoryPiece2(0, 1000, 1.0, 0, 200);
    e.OnFinish = {[](void* c) {
                      auto* p = static_cast<Probe*>(c);
                      p->engine.GetBarNumberOfPieces(0, &p->count, nullptr, nullptr);
                      // p->count is one past the last piece of bar 0. Bar 1 does not exist,
                      // because 400 and 300 fit the single 1000 bar together. Nullptr is passed
                      // for unwanted outputs.
                      p->engine.GetBarPiece(0, p->count, &p->stock, &p->part, nullptr, nullptr, nullptr, nullptr,
                                            nullptr);
                      p->engine.GetBarStock(1, &p->stockOutside, nullptr);
                  },
                  &probe};
    e.Optimize();
    EXPECT_EQ(probe.count, 2);
    EXPECT_EQ(probe.part, -7);
    EXPECT_EQ(probe.stock, -7);
    EXPECT_EQ(probe.stockOutside, -7);
}
