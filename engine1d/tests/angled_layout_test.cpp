#include "engine1d/angled_layout.h"
#include "bar_piece_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kAngleTolerance = 0.000001;

struct AngledPiece {
    int32_t length;
    double a1, a2;
};

struct Layout {
    int32_t placedCount = -1;
    std::vector<bar_piece> placed;
    Chromosome1D individual;
};

struct BarSettings {
    int32_t capacity = 1000;
    int32_t kerf = 4;
    int32_t width = 50;
    int32_t maxPieces = 0;
    int32_t scrap = 0;
    int32_t remnant = 0;
};

Layout layOut(const std::vector<AngledPiece>& pieces, BarSettings s = {}, std::vector<int32_t> order = {})
{
    part1d_array parts;
    parts.allocate(static_cast<int32_t>(pieces.size()));
    int32_t i = 0;
    for (const AngledPiece& p : pieces) {
        parts[i].length = p.length;
        parts[i].angle1 = p.a1;
        parts[i].angle2 = p.a2;
        parts[i].index = i;
        ++i;
    }
    Layout out;
    if (order.empty())
        for (int32_t j = 0; j < parts.count; ++j) order.push_back(j);
    out.individual.order = order;
    out.placed.assign(order.size(), bar_piece{});
    LayoutAngledPiecesOnBar(static_cast<int32_t>(order.size()), parts, out.individual, out.placedCount, out.placed,
                            s.maxPieces, s.kerf, s.capacity, s.width, kAngleTolerance, s.scrap, s.remnant);
    return out;
}

bar_piece flags(uint8_t ox, uint8_t oy, uint8_t oz, int32_t part)
{
    return bar_piece{ox, oy, oz, part};
}

} // namespace

TEST(AngledLayout, WorkedExamples)
{
    struct Case {
        const char* name;
        std::vector<AngledPiece> pieces;
        std::vector<bar_piece> placed;
        double used;
        double net;
        int64_t laid;
    };
    const double k45 = 4 / std::cos(45 * std::numbers::pi / 180);
    const double k30 = 4 / std::cos(30 * std::numbers::pi / 180);
    const Case cases[] = {
        // The mitres share their cut (135 then 45): one slanted kerf, 50 nested.
        {"shared 45-degree cut", {{300, 45, 135}, {300, 45, 135}},
         {flags(0, 0, 0, 0), flags(0, 0, 0, 1)}, 300 + 300 + k45 - 50, 550, 600},
        // Square ends: plain kerf, no allowance, the second turned about Ox.
        {"square pieces", {{300, 90, 90}, {200, 90, 90}}, {flags(0, 0, 0, 0), flags(1, 0, 0, 1)}, 504, 500, 500},
        // First turned about Oy (trailing 120); the second's 60 end leads, turned about Oz.
        {"orientation 2 nests closer", {{300, 60, 90}, {300, 90, 60}},
         {flags(0, 1, 0, 0), flags(0, 0, 1, 1)}, 600 + k30 - 50 / std::tan(60 * std::numbers::pi / 180),
         600 - 50 / std::tan(60 * std::numbers::pi / 180), 600},
        {"trailing 150 against a 45 end", {{300, 30, 90}, {250, 90, 45}},
         {flags(0, 1, 0, 0), flags(0, 0, 1, 1)}, 508, 500, 550},
        // Behind a square end both orientations cost the same: the end nearer
        // to square leads (orientation 2 when the second end is nearer).
        {"tie goes to the squarer second end", {{300, 90, 90}, {100, 45, 90}},
         {flags(0, 0, 0, 0), flags(0, 1, 0, 1)}, 404, 400, 400},
        {"tie with the squarer first end", {{300, 90, 90}, {100, 90, 45}},
         {flags(0, 0, 0, 0), flags(1, 0, 0, 1)}, 404, 400, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout l = layOut(c.pieces);
        ASSERT_EQ(l.placedCount, static_cast<int32_t>(c.placed.size()));
        for (size_t j = 0; j < c.placed.size(); ++j) EXPECT_EQ(l.placed[j], c.placed[j]) << "piece " << j;
        EXPECT_NEAR(l.individual.used_length, c.used, 1e-9);
        EXPECT_NEAR(l.individual.net_length, c.net, 1e-9);
        EXPECT_EQ(l.individual.laid_length, c.laid);
    }
}

TEST(AngledLayout, WorkedNumbersOfTheExamples)
{
    // The figures as a workshop reads them off the plan.
    Layout shared = layOut({{300, 45, 135}, {300, 45, 135}});
    EXPECT_NEAR(shared.individual.used_length, 555.657, 0.001);
    double gross = 0;
    EXPECT_NEAR(BarEndLeftover(1000, 4, shared.individual, gross), 440.343, 0.001);
    EXPECT_NEAR(gross, 450, 1e-9);

    Layout square = layOut({{300, 90, 90}, {200, 90, 90}});
    EXPECT_NEAR(BarEndLeftover(1000, 4, square.individual, gross), 492, 1e-9);

    Layout nested = layOut({{300, 60, 90}, {300, 90, 60}});
    EXPECT_NEAR(nested.individual.used_length, 575.751, 0.001);
}

TEST(AngledLayout, PiecesThatDoNotFitAreSkippedAndLaterOnesTried)
{
    // 700 does not fit behind 400 (1104 > 1000); 300 still does.
    Layout l = layOut({{400, 90, 90}, {700, 90, 90}, {300, 90, 90}});
    ASSERT_EQ(l.placedCount, 2);
    EXPECT_EQ(l.placed[0].part, 0);
    EXPECT_EQ(l.placed[1].part, 2);
    EXPECT_EQ(l.individual.laid_length, 700);
    EXPECT_NEAR(l.individual.used_length, 704, 1e-9);
}

TEST(AngledLayout, MaximalPiecesAndEndOfOrder)
{
    BarSettings limited;
    limited.maxPieces = 2;
    Layout l = layOut({{100, 90, 90}, {100, 90, 90}, {100, 90, 90}}, limited);
    EXPECT_EQ(l.placedCount, 2);

    // An entry -1 ends the order: only positions 0 and 1 are laid.
    Layout cut = layOut({{100, 90, 90}, {100, 90, 90}, {100, 90, 90}, {100, 90, 90}}, {}, {0, 1, -1, 3});
    EXPECT_EQ(cut.placedCount, 2);
    EXPECT_EQ(cut.individual.laid_length, 200);
}

TEST(AngledLayout, LeftoverBetweenScrapAndRemnantRollsBack)
{
    BarSettings s;
    s.kerf = 0;
    s.width = 0;
    s.scrap = 10;
    s.remnant = 100;
    // Leftovers after each piece: 700 (ok), 300 (ok), 50 (between the limits).
    Layout l = layOut({{300, 90, 90}, {400, 90, 90}, {250, 90, 90}}, s);
    EXPECT_EQ(l.placedCount, 2);
    EXPECT_EQ(l.individual.laid_length, 700);
    EXPECT_NEAR(l.individual.used_length, 700, 1e-9);

    // A later piece that brings the leftover down to scrap is kept again.
    Layout scrap = layOut({{300, 90, 90}, {400, 90, 90}, {250, 90, 90}, {45, 90, 90}}, s);
    EXPECT_EQ(scrap.placedCount, 4);
    EXPECT_EQ(scrap.individual.laid_length, 995);

    // Even the first piece alone leaves a forbidden leftover: nothing is placed.
    BarSettings tight = s;
    tight.capacity = 350;
    Layout none = layOut({{300, 90, 90}}, tight);
    EXPECT_EQ(none.placedCount, 0);
    EXPECT_EQ(none.individual.laid_length, 0);
    EXPECT_EQ(none.individual.used_length, 0);
}

TEST(AngledLayout, ExtremeAnglesNeverPlaceAnImpossibleOrientation)
{
    // Very sharp ends on a wide profile: the allowance exceeds the piece, so
    // the increment is not positive and the orientation is not used.
    BarSettings wide;
    wide.width = 500;
    Layout sharp = layOut({{300, 5, 175}, {20, 5, 175}}, wide);
    EXPECT_EQ(sharp.placedCount, 1);

    // A trailing cut almost along the bar makes the kerf along it huge.
    Layout along = layOut({{300, 90, 0.001}, {100, 90, 90}});
    EXPECT_EQ(along.placedCount, 1);
}

TEST(AngledLayout, TrailingAngleAppliesTheTurnsInOrder)
{
    part1d p;
    p.angle1 = 60;
    p.angle2 = 100;
    struct Case {
        uint8_t ox, oy, oz;
        double expected;
    };
    const Case cases[] = {
        {0, 0, 0, 100}, {0, 0, 1, 60}, {1, 0, 0, 80}, {1, 0, 1, 120},
        {0, 1, 0, 120}, {0, 1, 1, 80}, {1, 1, 0, 60}, {1, 1, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.ox) << int(c.oy) << int(c.oz));
        EXPECT_DOUBLE_EQ(TrailingAngle(c.ox, c.oy, c.oz, p), c.expected);
    }
}

TEST(AngledLayout, SharpestEndAngleAndLeftover)
{
    struct Case {
        double a1, a2, expected;
    };
    const Case cases[] = {
        {45, 90, 45}, {90, 45, 45}, {60, 120, 60}, {150, 90, 30}, {90, 170, 10}, {90, 90, 90}, {30, 20, 20},
    };
    for (const Case& c : cases) {
        part1d p;
        p.angle1 = c.a1;
        p.angle2 = c.a2;
        EXPECT_DOUBLE_EQ(SharpestEndAngle(p, 0.00001), c.expected) << c.a1 << "/" << c.a2;
    }

    Chromosome1D full;
    full.used_length = 998;
    full.net_length = 990;
    double gross = 0;
    EXPECT_EQ(BarEndLeftover(1000, 4, full, gross), 0.0);
    EXPECT_EQ(gross, 10);
}
