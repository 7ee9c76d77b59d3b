// Compaction of a guillotine layout into a nested one.

#include "nested_fixture.h"

#include "engine2d/nested_compaction.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace engine2d::test;

namespace {
// A guillotine individual holding the given pieces (item i as piece i unless
// told otherwise) and the nested target, both for the same items.
struct Compaction {
    // Sheet size and blade width the compaction works with.
    TCutSingleSheet2D opt;
    std::vector<part2d> items;
    Cut2DXChromosomeGuillotine layout;
    Cut2DXChromosomeNested target;

    // Items get index 100 + i, so part indices in placed() differ from item numbers. The
    // guillotine layout starts with the items in given order, no turns, and every item unplaced
    // (-1) until place() marks it.
    Compaction(int32_t W, int32_t H, int32_t k, std::vector<part2d> offered)
    {
        opt.SetWidth(W);
        opt.SetHeight(H);
        opt.SetBladeWidth(k);
        items = std::move(offered);
        const int32_t n = static_cast<int32_t>(items.size());
        for (int32_t i = 0; i < n; ++i) items[static_cast<size_t>(i)].index = 100 + i;
        layout.Allocate(n, n);
        layout.width = W;
        layout.height = H;
        for (int32_t i = 0; i < n; ++i) {
            layout.order[i] = i;
            layout.rotationGenes[i] = 0;
            layout.placement[i] = -1;
        }
        target.Allocate(n, n);
        target.width = W;
        target.height = H;
    }

    // Adds item itemNumber at its own size with corner (x, y), tags it with user data 7 *
    // itemNumber and marks it placed on sheet 0; pieces keep the order of the calls.
    void place(int32_t itemNumber, int32_t x, int32_t y)
    {
        const part2d& it = items[static_cast<size_t>(itemNumber)];
        sheet_piece p = piece(x, y, x + it.width, y + it.height);
        p.partIndex = it.index;
        p.userData = 7 * itemNumber;
        layout.pieces[layout.pieceCount++] = p;
        layout.placement[itemNumber] = 0;
    }

    // Compacts over the whole sheet with no holes.
    void compact()
    {
        NestedHoleSet none;
        CompactGuillotineLayout(opt, layout, target, items.data(), static_cast<int32_t>(items.size()),
                                makeRegion(0, 0, opt.sheetWidth, opt.sheetHeight), none);
    }

    // Target pieces in their final order, each as part index, x1 and y1.
    std::vector<std::tuple<int32_t, int32_t, int32_t>> placed() const // part index, x1, y1
    {
        std::vector<std::tuple<int32_t, int32_t, int32_t>> out;
        for (int32_t i = 0; i < target.pieceCount; ++i)
            out.emplace_back(target.pieces[i].partIndex, target.pieces[i].x1, target.pieces[i].y1);
        return out;
    }

    SheetRules rules() const
    {
        SheetRules r;
        r.width = opt.sheetWidth;
        r.height = opt.sheetHeight;
        r.blade = opt.bladeWidth;
        return r;
    }
};
} // namespace

TEST(NestedCompaction, BottomLeftOrderOfPieces)
{
    struct Case {
        const char* name;
        sheet_piece p, q;
        int expected;
    };
    const std::vector<Case> cases = {
        {"apart both ways", piece(500, 0, 600, 100), piece(0, 300, 100, 400), -1},
        {"apart both ways, either order", piece(0, 300, 100, 400), piece(500, 0, 600, 100), -1},
        {"same columns, higher first", piece(0, 0, 100, 100), piece(50, 200, 150, 300), -1},
        {"same columns, lower after", piece(50, 200, 150, 300), piece(0, 0, 100, 100), 1},
        {"same rows, further left first", piece(0, 0, 100, 100), piece(200, 50, 300, 150), -1},
        {"same rows, further right after", piece(200, 50, 300, 150), piece(0, 0, 100, 100), 1},
        {"touching rows count as apart", piece(0, 0, 100, 100), piece(0, 100, 100, 200), -1},
    };
    // When x ranges overlap, the piece with smaller y comes first; when y ranges overlap, the one
    // with smaller x does. Pieces apart both ways compare -1 in either order, and ranges that only
    // touch count as apart.
    for (const Case& c : cases) EXPECT_EQ(CompareSheetPiecesBottomLeft(c.p, c.q), c.expected) << c.name;

    // Sorted: (0, 0) first, then (200, 0), whose y range overlaps it, then (0, 200).
    std::vector<sheet_piece> pieces = {piece(200, 0, 300, 100), piece(0, 0, 100, 100), piece(0, 200, 100, 300)};
    OrderPiecesBottomLeft(pieces.data(), 3);
    EXPECT_EQ(pieces[0].x1, 0);
    EXPECT_EQ(pieces[0].y1, 0);
    EXPECT_EQ(pieces[1].x1, 200);
    EXPECT_EQ(pieces[2].y1, 200);
}

TEST(NestedCompaction, KeepsClearOfLaterPiecesByABladeWidth)
{
    // Blade 10 and three 100 x 100 pieces; each case moves one piece and asks whether it stays a
    // blade width from the pieces after it in the layout.
    Compaction c(1000, 500, 10, {item(100, 100), item(100, 100), item(100, 100)});
    c.place(0, 0, 0);
    c.place(1, 300, 0);
    c.place(2, 0, 300);
    struct Case {
        int32_t piece, x, y;
        bool clear;
    };
    // Piece 0 at x 190 ends at 290, exactly 10 before piece 1, so it is clear; at 191 the gap is
    // 9. Piece 2 is last, so it passes at (0, 0) even on top of piece 0.
    for (const Case& t : std::vector<Case>{{0, 190, 0, true},
                                           {0, 191, 0, false},
                                           {0, 0, 190, true},
                                           {0, 0, 195, false},
                                           {1, 0, 190, true},
                                           {1, 0, 191, false},
                                           {2, 0, 0, true}}) {
        EXPECT_EQ(KeepsClearOfLaterPieces(c.opt, c.layout, t.piece, t.x, t.y), t.clear)
            << t.piece << " at " << t.x << "," << t.y;
    }
}

TEST(NestedCompaction, PiecesSlideTowardsTheOriginWithoutMovingRight)
{
    // A guillotine layout with air between its pieces.
    Compaction c(1000, 500, 5, {item(300, 200), item(200, 200), item(300, 100), item(250, 150)});
    c.place(0, 0, 0);
    c.place(1, 500, 0);
    c.place(2, 600, 300);
    c.compact();
    // Piece 1 slides to 305, which is 300 + 5. Piece 2 moves from (600, 300) to x 510 = 305 + 200
    // + 5 at y 0. Item 3 lands at (510, 105), a blade past piece 2's height of 100. last_x 810 is
    // 510 + 300, and last_y 255 is 105 + 150.
    EXPECT_EQ(c.placed(), (std::vector<std::tuple<int32_t, int32_t, int32_t>>{
                              {100, 0, 0}, {101, 305, 0}, {102, 510, 0}, {103, 510, 105}}));
    EXPECT_EQ(checkNestedLayout(c.target, c.rules()), "");
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(c.target.placement[i], 0) << i;
    // The pieces keep their user data and orientation.
    EXPECT_EQ(c.target.pieces[1].userData, 7);
    EXPECT_DOUBLE_EQ(c.target.covered_area_by_parts_full, 60000.0 + 40000.0 + 30000.0 + 37500.0);
    EXPECT_EQ(c.target.last_x, 810);
    EXPECT_EQ(c.target.last_y, 255);
}

TEST(NestedCompaction, APieceThatFindsNoNewPlaceIsPlacedAgainNotLost)
{
    // In this table order the lower strip would have to pass the upper one,
    // which it must keep clear of; it drops out of the compaction and is
    // placed again with the items the guillotine layout left out.
    Compaction c(1000, 500, 0, {item(1000, 200), item(1000, 300)});
    c.place(0, 0, 300);
    c.place(1, 0, 0);
    c.compact();
    EXPECT_EQ(c.placed(), (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{101, 0, 0}, {100, 0, 300}}));
    EXPECT_EQ(c.target.placement[0], 0);
    EXPECT_EQ(c.target.placement[1], 0);
    EXPECT_EQ(checkNestedLayout(c.target, c.rules()), "");

    // An item that fits nowhere after all stays marked as not placed.
    Compaction full(1000, 500, 0, {item(1000, 300), item(1000, 300)});
    full.place(0, 0, 200);
    full.place(1, 0, 0);
    full.layout.pieces[1].y2 = 250;
    full.layout.pieces[1].height = 250;
    full.compact();
    EXPECT_EQ(full.target.pieceCount, 1);
    EXPECT_EQ(full.target.placement[0], -1);
    EXPECT_EQ(full.target.placement[1], 0);
}
