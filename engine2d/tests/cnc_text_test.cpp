/*
 * Checks BuildBasicCncText on small guillotine layouts built by fillLayout, covering both the text
 * it writes and the move table it fills in the chromosome. Each expected string is a run of tokens
 * L<level>C<value>, each closed by N for a copied cut or V for an inserted step, so the strings
 * and the inserted flags are read side by side. The third argument limits which levels reach the
 * text but not which moves are kept.
 */
#include "engine2d/cnc_text.h"

#include "layout_fixtures.h"

#include <gtest/gtest.h>

using namespace engine2d::test;

namespace {
std::vector<sheet_piece> examplePieces()
{
    // Three columns, 0..400, 404..704 and 708..1000, are each split across into two pieces with a
    // gap of 4 (300/304, 250/254, 200/204).
    return {piece(0, 0, 400, 300),   piece(0, 304, 400, 600), piece(404, 0, 704, 250),
            piece(404, 254, 704, 600), piece(708, 0, 1000, 200), piece(708, 204, 1000, 600)};
}

// Collects the inserted flag of each used move, so one expectation can compare the whole pattern.
std::vector<uint8_t> insertedFlags(const Cut2DXChromosome& c)
{
    std::vector<uint8_t> flags;
    for (int32_t i = 0; i < c.number_of_cnc_moves; ++i) flags.push_back(c.cnc_moves[i].inserted);
    return flags;
}
} // namespace

TEST(BuildBasicCncText, WorkedSheet)
{
    Cut2DXChromosome c;
    fillLayout(c, 1000, 600, 6, workedSheetCuts(), examplePieces());
    MyAnsiString text;
    BuildBasicCncText(c, text, 2);
    // Here each value is the distance from the previous line of its level: 304 is 704 - 400, and
    // 296 is 1000 - 704, a step up to the sheet edge.
    EXPECT_STREQ(text.CStr(), "L0C400NL1C300NL1C300VL0C304NL1C250NL0C296VL1C200NL1C400V");
    ASSERT_EQ(c.number_of_cnc_moves, 8);
    EXPECT_EQ(insertedFlags(c), (std::vector<uint8_t>{0, 0, 1, 0, 0, 1, 0, 1}));
    // Moves keep absolute coordinates: the copies of the cuts and the lines of
    // the inserted steps.
    EXPECT_TRUE(sameGeometry(c.cnc_moves[3], cut(704, 0, 704, 600, 4, 0)));
    // Move 2 closes the first column at its bottom, y = 600, which gives the 300 of L1C300V (600 -
    // 300).
    EXPECT_EQ(c.cnc_moves[2].level, 1);
    EXPECT_EQ(c.cnc_moves[2].y1, 600);
    EXPECT_EQ(c.cnc_moves[5].level, 0);
    EXPECT_EQ(c.cnc_moves[5].x1, 1000);
    EXPECT_EQ(c.cnc_moves[5].x2, 1000);
    EXPECT_EQ(c.cnc_moves[7].y1, 600);
    EXPECT_EQ(c.cnc_moves[7].thickness, 0);
}

TEST(BuildBasicCncText, FromScrambledCutsThroughTheSequence)
{
    const std::vector<sheet_cut> ordered = workedSheetCuts();
    Cut2DXChromosome c;
    fillLayout(c, 1000, 600, 6, {ordered[3], ordered[0], ordered[4], ordered[2], ordered[1]},
               examplePieces());
    // The cuts arrive shuffled; once BuildCutSequence has ordered them, the text equals the worked
    // sheet's.
    ASSERT_TRUE(c.BuildCutSequence(0, 0, 1000, 600));
    MyAnsiString text;
    BuildBasicCncText(c, text, 2);
    EXPECT_STREQ(text.CStr(), "L0C400NL1C300NL1C300VL0C304NL1C250NL0C296VL1C200NL1C400V");
}

TEST(BuildBasicCncText, StepsDeeperThanTheStagesKeepTheirMoves)
{
    Cut2DXChromosome c;
    fillLayout(c, 1000, 600, 6, workedSheetCuts(), examplePieces());
    MyAnsiString text;
    // With 0, only the level-0 tokens are written, yet all 8 moves are still built.
    BuildBasicCncText(c, text, 0);
    EXPECT_STREQ(text.CStr(), "L0C400NL0C304NL0C296V");
    EXPECT_EQ(c.number_of_cnc_moves, 8);
}

TEST(BuildBasicCncText, ClosingMoveAlongTheBottomOnlyWhenAPieceReachesIt)
{
    Cut2DXChromosome c;
    MyAnsiString text;
    fillLayout(c, 1000, 600, 2, {cut(400, 0, 400, 600, 4, 0)},
               {piece(0, 0, 400, 600), piece(404, 0, 1000, 600)});
    BuildBasicCncText(c, text, 2);
    // The left piece reaches y = 600, so a level-1 step of 600 closes the strip.
    EXPECT_STREQ(text.CStr(), "L0C400NL1C600V");
    EXPECT_EQ(c.number_of_cnc_moves, 2);

    fillLayout(c, 1000, 600, 2, {cut(400, 0, 400, 600, 4, 0)},
               {piece(0, 0, 400, 500), piece(404, 0, 1000, 600)});
    BuildBasicCncText(c, text, 2);
    // With the piece ending at 500, the step is left out and only the cut's move remains.
    EXPECT_STREQ(text.CStr(), "L0C400N");
    EXPECT_EQ(c.number_of_cnc_moves, 1);
}

TEST(BuildBasicCncText, ThirdStageClosingStep)
{
    Cut2DXChromosome c;
    MyAnsiString text;
    const std::vector<sheet_cut> cuts{cut(500, 0, 500, 600, 0, 0), cut(0, 300, 500, 300, 0, 1),
                                      cut(200, 0, 200, 300, 0, 2)};
    // The second column stops short of the first-stage line: no closing step.
    fillLayout(c, 1000, 600, 4, cuts,
               {piece(0, 0, 200, 300), piece(200, 0, 450, 300), piece(0, 300, 500, 600),
                piece(500, 0, 1000, 600)});
    BuildBasicCncText(c, text, 2);
    EXPECT_STREQ(text.CStr(), "L0C500NL1C300NL2C200N");

    // It reaches the line: the column is closed at its far side.
    fillLayout(c, 1000, 600, 4, cuts,
               {piece(0, 0, 200, 300), piece(200, 0, 500, 300), piece(0, 300, 500, 600),
                piece(500, 0, 1000, 600)});
    BuildBasicCncText(c, text, 2);
    // The closing value 300 is 500 - 200, the column from the level-2 cut out to the first-stage
    // line.
    EXPECT_STREQ(text.CStr(), "L0C500NL1C300NL2C200NL2C300V");
    ASSERT_EQ(c.number_of_cnc_moves, 4);
    EXPECT_EQ(c.cnc_moves[3].x1, 500);
    EXPECT_EQ(c.cnc_moves[3].y1, 0);
    EXPECT_EQ(c.cnc_moves[3].y2, 300);
}

TEST(BuildBasicCncText, NoCutsGiveAnEmptyTextAndKeepTheMoves)
{
    Cut2DXChromosome c;
    // The old text is emptied, while the move count and coordinates set by hand stay.
    fillLayout(c, 1000, 600, 1, {}, {piece(0, 0, 1000, 600)});
    c.number_of_cnc_moves = 2;
    c.cnc_moves[1].x1 = 7;
    MyAnsiString text("old");
    BuildBasicCncText(c, text, 2);
    EXPECT_STREQ(text.CStr(), "");
    EXPECT_EQ(c.number_of_cnc_moves, 2);
    EXPECT_EQ(c.cnc_moves[1].x1, 7);
}

TEST(BuildBasicCncText, MoveListGrowsWhenTheLayoutHasMoreCutsThanItsItemsSuggest)
{
    // Sized for one item (26 moves) but carrying 20 full-height cuts, each
    // closed along the bottom: more moves than the table was made for.
    Cut2DXChromosome c;
    std::vector<sheet_cut> cuts;
    std::vector<sheet_piece> pieces;
    for (int i = 0; i < 20; ++i) {
        cuts.push_back(cut(10 * (i + 1), 0, 10 * (i + 1), 600, 0, 0));
        pieces.push_back(piece(10 * i, 0, 10 * (i + 1), 600));
    }
    c.width = 1000;
    c.height = 600;
    c.itemCount = 1;
    c.Allocate();
    c.Reset();
    c.allocateCuts(20);
    std::copy(cuts.begin(), cuts.end(), c.cuts);
    c.cutCount = 20;
    c.allocatePieces(20);
    std::copy(pieces.begin(), pieces.end(), c.pieces);
    c.pieceCount = 20;
    MyAnsiString text;
    BuildBasicCncText(c, text, 2);
    // Twenty cut copies plus twenty closing steps give 40 moves, and the last one is a closing
    // step.
    EXPECT_EQ(c.number_of_cnc_moves, 40);
    EXPECT_GE(c.moveCapacity, 40);
    EXPECT_EQ(c.cnc_moves[39].inserted, 1);
}
