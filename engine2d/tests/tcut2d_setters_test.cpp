// The sheet-cutting engine's options and input tables: argument rules,
// defaults and what the table operations store.

#include "engine2d/tcut2d.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A default-built engine is both idle and ready, every option reads its starting value, and all
// four table counts are zero.
TEST(TCut2DSettersTest, Defaults)
{
    TCut2D engine;
    EXPECT_TRUE(engine.idle());
    EXPECT_TRUE(engine.ready());
    EXPECT_EQ(engine.bladeWidth(), 0);
    // -1 is only a starting value: ArgumentRules shows the setter turns -3 into 0, so once it has
    // been set, this option cannot read -1 again.
    EXPECT_EQ(engine.minimalWidthBreakage(), -1);
    EXPECT_EQ(engine.minimalLengthBreakage(), -1);
    EXPECT_EQ(engine.optimizationLevel(), 1);
    EXPECT_EQ(engine.randomSeed(), 0);
    // 1073741824 is 2 to the power 30.
    EXPECT_EQ(engine.maximalCutLength(), 1073741824);
    EXPECT_EQ(engine.firstDirectionMultiStages(), 0);
    EXPECT_EQ(engine.cutAllStripsFirst(), 0);
    EXPECT_EQ(engine.onlyPiecesOfTheSameHeightInAStrip(), 0);
    EXPECT_EQ(engine.heightTolerance(), 0);
    // 2 is also what set_NumberOfStages(0) produces, even when 3 was set before it.
    EXPECT_EQ(engine.numberOfStages(), 2);
    EXPECT_EQ(engine.minimalUsefulSize(), 0);
    EXPECT_EQ(engine.generateBasicCNC(), 0);
    EXPECT_EQ(engine.singlePieceStrips(), 0);
    EXPECT_EQ(engine.wasteType(), 0);
    EXPECT_EQ(engine.GetNumberOfDemandPieces(), 0);
    EXPECT_EQ(engine.GetNumberOfRepositoryPieces(), 0);
    EXPECT_EQ(engine.GetNumberOfSheets(), 0);
    EXPECT_EQ(engine.GetNumberOfPlacedPieces(), 0);
}

// Each case: a value set first, then the value under test, and what the
// option reads afterwards.
struct OptionCase {
    // Shown in the SCOPED_TRACE output, so a failure names the case that broke.
    std::string name;
    // Pointer to a setter member, called as (engine.*set)(value).
    void (TCut2D::*set)(int32_t);
    int32_t (TCut2D::*get)() const;
    // Set first, so a case can tell whether the value under test replaces an earlier one. "stages
    // 0" goes from 3 to 2, not back to 3, so refused values do not simply keep the old one.
    int32_t before;
    int32_t value;
    // What the getter must return after both calls.
    int32_t expected;
};

TEST(TCut2DSettersTest, ArgumentRules)
{
    // Patterns the cases pin down: direction 3 and -1 both give 2; the flags map 7, 5 and 2 to 1
    // but -7 to 0; cnc 2 gives 0; blade, breakages and tolerance turn negatives into 0; level 0
    // gives 1; useful size and seed pass negatives through unchanged.
    const std::vector<OptionCase> cases = {
        {"direction 3", &TCut2D::set_FirstDirectionMultiStages, &TCut2D::firstDirectionMultiStages, 0, 3, 2},
        {"direction -1", &TCut2D::set_FirstDirectionMultiStages, &TCut2D::firstDirectionMultiStages, 0, -1, 2},
        {"direction 1", &TCut2D::set_FirstDirectionMultiStages, &TCut2D::firstDirectionMultiStages, 0, 1, 1},
        {"stages 0", &TCut2D::set_NumberOfStages, &TCut2D::numberOfStages, 3, 0, 2},
        {"stages 4", &TCut2D::set_NumberOfStages, &TCut2D::numberOfStages, 3, 4, 4},
        {"cut length 0", &TCut2D::set_MaximalCutLength, &TCut2D::maximalCutLength, 7, 0, 0},
        {"cut length -5", &TCut2D::set_MaximalCutLength, &TCut2D::maximalCutLength, 7, -5, 0},
        {"cut length 500", &TCut2D::set_MaximalCutLength, &TCut2D::maximalCutLength, 7, 500, 500},
        {"single strips 2", &TCut2D::set_SinglePieceStrips, &TCut2D::singlePieceStrips, 1, 2, 1},
        {"single strips 0", &TCut2D::set_SinglePieceStrips, &TCut2D::singlePieceStrips, 1, 0, 0},
        {"strips first 5", &TCut2D::set_CutAllStripsFirst, &TCut2D::cutAllStripsFirst, 1, 5, 1},
        {"waste type -1", &TCut2D::set_WasteType, &TCut2D::wasteType, 1, -1, 1},
        {"waste type 0", &TCut2D::set_WasteType, &TCut2D::wasteType, 1, 0, 0},
        {"same height 7", &TCut2D::set_OnlyPiecesOfTheSameHeightInAStrip,
         &TCut2D::onlyPiecesOfTheSameHeightInAStrip, 0, 7, 1},
        {"same height -7", &TCut2D::set_OnlyPiecesOfTheSameHeightInAStrip,
         &TCut2D::onlyPiecesOfTheSameHeightInAStrip, 1, -7, 0},
        {"cnc 2", &TCut2D::set_GenerateBasicCNC, &TCut2D::generateBasicCNC, 1, 2, 0},
        {"cnc 1", &TCut2D::set_GenerateBasicCNC, &TCut2D::generateBasicCNC, 0, 1, 1},
        {"blade -3", &TCut2D::set_BladeWidth, &TCut2D::bladeWidth, 4, -3, 0},
        {"breakage y -3", &TCut2D::set_MinimalWidthBreakage, &TCut2D::minimalWidthBreakage, 4, -3, 0},
        {"breakage x -3", &TCut2D::set_MinimalLengthBreakage, &TCut2D::minimalLengthBreakage, 4, -3, 0},
        {"tolerance -1", &TCut2D::set_HeightTolerance, &TCut2D::heightTolerance, 4, -1, 0},
        {"level 0", &TCut2D::set_OptimizationLevel, &TCut2D::optimizationLevel, 4, 0, 1},
        {"level 80", &TCut2D::set_OptimizationLevel, &TCut2D::optimizationLevel, 4, 80, 80},
        {"useful size -4", &TCut2D::set_MinimalUsefulSize, &TCut2D::minimalUsefulSize, 4, -4, -4},
        {"seed -9", &TCut2D::set_RandomSeed, &TCut2D::randomSeed, 4, -9, -9},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine per case, so no case depends on what an earlier one set.
        TCut2D engine;
        (engine.*c.set)(c.before);
        (engine.*c.set)(c.value);
        EXPECT_EQ((engine.*c.get)(), c.expected);
    }
}

TEST(TCut2DSettersTest, DemandTable)
{
    TCut2D engine;
    int marker = 0;
    // The user data is a pointer-sized integer the engine only stores and returns. A real address
    // shows that it comes back unchanged.
    const auto data = reinterpret_cast<intptr_t>(&marker);

    // Three entries, so the valid indexes are 0, 1 and 2; indexes 3 and -1 below must be ignored.
    engine.set_NumberOfDemandPieces(3);
    EXPECT_EQ(engine.GetNumberOfDemandPieces(), 3);
    engine.SetDemandPiece(0, 300, 200, 0, data, 4);
    engine.SetDemandPieceWithGrain(1, 50, 60, 2, 77, 0);
    engine.SetDemandPiece(3, 1, 1, 1, 5, 0);  // outside: nothing
    engine.SetDemandPiece(-1, 1, 1, 1, 5, 0); // outside: nothing

    // Sentinels that no setter here stores, so an output the engine leaves alone stays visible.
    int32_t w = -1, h = -1, value = -1;
    uint8_t rotation = 9, grain = 9;
    intptr_t user = -1;
    engine.GetDemandPiece(0, &w, &h, &rotation, &user, &value);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(rotation, 0);
    EXPECT_EQ(user, data);
    EXPECT_EQ(value, 4);
    // nullptr outputs are skipped, so just the grain is read.
    engine.GetDemandPieceWithGrain(0, nullptr, nullptr, &grain, nullptr, nullptr);
    // A piece stored without grain reads grain 255.
    EXPECT_EQ(grain, 255);

    engine.GetDemandPieceWithGrain(1, &w, &h, &grain, &user, &value);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 60);
    EXPECT_EQ(grain, 2);
    EXPECT_EQ(user, 77);
    engine.GetDemandPiece(1, nullptr, nullptr, &rotation, nullptr, nullptr);
    // In the same way, a piece stored with grain reads rotation 255: each setter fills one of the
    // two fields and leaves the other at 255.
    EXPECT_EQ(rotation, 255);

    // A piece refilled without grain loses the grain it had.
    engine.SetDemandPiece(1, 50, 60, 1, 77, 0);
    engine.GetDemandPieceWithGrain(1, nullptr, nullptr, &grain, nullptr, nullptr);
    EXPECT_EQ(grain, 255);

    // Outside the table: outputs untouched.
    w = -1;
    engine.GetDemandPiece(3, &w, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(w, -1);

    // Shrinking the count to zero puts index 0 outside, so w keeps its sentinel -1.
    engine.set_NumberOfDemandPieces(0);
    EXPECT_EQ(engine.GetNumberOfDemandPieces(), 0);
    engine.GetDemandPiece(0, &w, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(w, -1);
}

// A piece or sheet of no size cannot be cut; it is stored as 0 x 0 so that it
// is never placed, and keeps its user data for the caller to free.
TEST(TCut2DSettersTest, SizesOfZeroOrBelowAreRefused)
{
    TCut2D engine;
    engine.set_NumberOfDemandPieces(2);
    // Zero width, then a negative height below: both entries must read 0 x 0.
    engine.SetDemandPiece(0, 0, 200, 1, 11, 0);
    engine.SetDemandPieceWithGrain(1, 100, -5, 1, 12, 0);
    for (int32_t i = 0; i < 2; ++i) {
        int32_t w = -1, h = -1;
        intptr_t user = 0;
        engine.GetDemandPiece(i, &w, &h, nullptr, &user, nullptr);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
        // The user data survives the refusal: 11 for entry 0 and 12 for entry 1.
        EXPECT_EQ(user, 11 + i);
    }

    engine.set_NumberOfRepositoryPieces(1);
    // A negative width on a sheet gets the same treatment as on a piece.
    engine.SetRepositoryPiece(0, -10, 100, 0, 0, 0, 0, 13, 0, 0);
    int32_t w = -1, h = -1;
    intptr_t user = 0;
    double area = -1.0;
    engine.GetRepositoryPieceWithArea(0, &w, &h, nullptr, nullptr, nullptr, nullptr, &user, nullptr, nullptr,
                                      &area);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(user, 13);
    // Its area follows the stored 0 x 0, not -10 x 100.
    EXPECT_EQ(area, 0.0);
}

TEST(TCut2DSettersTest, StockTable)
{
    TCut2D engine;
    engine.set_NumberOfRepositoryPieces(2);
    EXPECT_EQ(engine.GetNumberOfRepositoryPieces(), 2);
    // The area is formed in double precision: 100000 x 100000 overflows 32 bits.
    engine.SetRepositoryPiece(0, 100000, 100000, 1, 2, 3, 4, 21, 6, 2);
    engine.SetRepositoryPieceWithGrain(1, 2800, 2070, 0, 0, 10, 12, 22, 3, 0, 1, 99.5);

    int32_t w, h, top, left, bottom, right, value, holes;
    intptr_t user;
    double area;
    uint8_t grain;
    engine.GetRepositoryPieceWithArea(0, &w, &h, &top, &left, &bottom, &right, &user, &value, &holes, &area);
    EXPECT_EQ(w, 100000);
    EXPECT_EQ(h, 100000);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(bottom, 3);
    EXPECT_EQ(right, 4);
    EXPECT_EQ(user, 21);
    EXPECT_EQ(value, 6);
    EXPECT_EQ(holes, 2);
    // 100000 x 100000 = 1e10. That is above the 32-bit limit of about 2.1e9, so only a double
    // product gives this value.
    EXPECT_DOUBLE_EQ(area, 1e10);
    engine.GetRepositoryPieceWithGrain(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, &grain);
    // A sheet stored without grain reads grain 255, as demand pieces do.
    EXPECT_EQ(grain, 255);

    engine.GetRepositoryPieceWithGrain(1, &w, &h, &top, &left, &bottom, &right, &user, &value, &holes, &grain);
    EXPECT_EQ(w, 2800);
    EXPECT_EQ(bottom, 10);
    EXPECT_EQ(right, 12);
    EXPECT_EQ(user, 22);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(holes, 0);
    EXPECT_EQ(grain, 1);
    engine.GetRepositoryPieceWithArea(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, &area);
    EXPECT_DOUBLE_EQ(area, 99.5);

    // A negative hole count does nothing.
    engine.SetRepositoryPiece(1, 5, 5, 0, 0, 0, 0, 99, 0, -1);
    engine.GetRepositoryPiece(1, &w, nullptr, nullptr, nullptr, nullptr, nullptr, &user, nullptr, &holes);
    EXPECT_EQ(w, 2800);
    EXPECT_EQ(user, 22);

    // Negative trims would let a piece reach past the sheet's edge.
    engine.SetRepositoryPiece(1, 5, 5, -1, -2, -3, -4, 99, 0, 0);
    engine.GetRepositoryPiece(1, nullptr, nullptr, &top, &left, &bottom, &right, nullptr, nullptr, nullptr);
    // Stored as given, the trims would sum to -10. A sum of 0 shows that this call is taken but
    // its trims are not.
    EXPECT_EQ(top + left + bottom + right, 0);

    w = -1;
    // Index 2 lies outside a table of two.
    engine.GetRepositoryPiece(2, &w, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(w, -1);

    engine.set_NumberOfRepositoryPieces(0);
    EXPECT_EQ(engine.GetNumberOfRepositoryPieces(), 0);
}

TEST(TCut2DSettersTest, HoleCornersAreSetOnlyInsideTheSheetAndOnlyForReservedHoles)
{
    TCut2D engine;
    engine.set_NumberOfRepositoryPieces(2);
    // Sheet 0 reserves two hole entries; sheet 1 reserves none.
    engine.SetRepositoryPiece(0, 1000, 500, 0, 0, 0, 0, 0, 0, 2);
    engine.SetRepositoryPiece(1, 1000, 500, 0, 0, 0, 0, 0, 0, 0);
    // The hole index comes after the sheet index, then the corners x1, y1, x2, y2.
    engine.SetRepositoryPieceHole(0, 1, 100, 50, 300, 120);
    engine.SetRepositoryPieceHole(0, 0, 0, 0, 1000, 500); // the whole sheet is still a hole

    struct Corners {
        int32_t x1, y1, x2, y2;
    };
    // The -7 prefill shows which corners a refused read leaves untouched.
    auto read = [&](int32_t i, int32_t h) {
        Corners c{-7, -7, -7, -7};
        engine.GetRepositoryPieceHole(i, h, &c.x1, &c.y1, &c.x2, &c.y2);
        return c;
    };
    Corners c = read(0, 1);
    EXPECT_EQ(c.x1, 100);
    EXPECT_EQ(c.y1, 50);
    EXPECT_EQ(c.x2, 300);
    EXPECT_EQ(c.y2, 120);
    // The corners may lie on the sheet's edges. x = 1000 and y = 500 are accepted, while 1001 and
    // 501 below are refused.
    EXPECT_EQ(read(0, 0).x2, 1000);

    // Each refused call leaves hole 1 as it was.
    const struct {
        // Sheet index, hole index, the four corners, and the reason printed when the check fails.
        int32_t sheet, hole, x1, y1, x2, y2;
        const char* why;
    } refused[] = {
        {0, 1, 300, 50, 100, 120, "turned inside out along x"},
        {0, 1, 100, 120, 300, 50, "turned inside out along y"},
        {0, 1, -1, 50, 300, 120, "left of the sheet"},
        {0, 1, 100, -1, 300, 120, "above the sheet"},
        {0, 1, 100, 50, 1001, 120, "right of the sheet"},
        {0, 1, 100, 50, 300, 501, "below the sheet"},
        {0, 2, 100, 50, 300, 120, "a hole the sheet was not given"},
        {0, -1, 100, 50, 300, 120, "a negative hole index"},
        {1, 0, 100, 50, 300, 120, "a sheet without holes"},
        {2, 0, 100, 50, 300, 120, "a sheet outside the table"},
    };
    for (const auto& r : refused) {
        engine.SetRepositoryPieceHole(r.sheet, r.hole, r.x1, r.y1, r.x2, r.y2);
        // Hole 1 is read back after each attempt, so a call that wrongly changed it fails at that
        // row.
        c = read(0, 1);
        EXPECT_TRUE(c.x1 == 100 && c.y1 == 50 && c.x2 == 300 && c.y2 == 120) << r.why;
    }
    // Reads that the setter would refuse also write nothing.
    EXPECT_EQ(read(1, 0).x1, -7);
    EXPECT_EQ(read(0, 2).x1, -7);

    // A line and a point are holes too: a crack or a knot no piece may lie
    // across.
    engine.SetRepositoryPieceHole(0, 1, 500, 0, 500, 500);
    c = read(0, 1);
    EXPECT_TRUE(c.x1 == 500 && c.y1 == 0 && c.x2 == 500 && c.y2 == 500);
    engine.SetRepositoryPieceHole(0, 1, 250, 40, 250, 40);
    c = read(0, 1);
    EXPECT_TRUE(c.x1 == 250 && c.y1 == 40 && c.x2 == 250 && c.y2 == 40);

    // A new sheet entry starts with zero holes again.
    engine.SetRepositoryPiece(0, 1000, 500, 0, 0, 0, 0, 0, 0, 1);
    c = read(0, 0);
    EXPECT_TRUE(c.x1 == 0 && c.y1 == 0 && c.x2 == 0 && c.y2 == 0);
}

} // namespace
