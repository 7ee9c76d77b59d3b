// Grouping runs of equal consecutive bar pieces.

#include "results/piece_groups_1d.h"

#include "model/fractional_text.h"

#include <gtest/gtest.h>

namespace {

// Parses the length with '.' as the decimal separator; by default the angle is 90 and the label
// and customer are empty.
TFractionalPiece1D piece(const char* length, const char* label = "", double a1 = 90.0, const char* customer = "")
{
    TFractionalPiece1D p;
    ParseFractionAnsi(p.length, length, '.');
    p.label = my_w_string(label);
    p.a1 = a1;
    p.customer = my_w_string(customer);
    return p;
}

} // namespace

// In 800, 800, 500, 800 only the first two are neighbours and merge, giving groups of 2, 1 and 1.
TEST(PieceGroups1D, OnlyNeighboursMerge)
{
    const TFractionalPiece1D pieces[] = {piece("800"), piece("800"), piece("500"), piece("800")};
    // Starting at -1 shows that the call writes the group count itself.
    int32_t n = -1;
    const auto groups = GroupEqualPieces1D(pieces, 4, n);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(groups[0].count, 2);
    EXPECT_EQ(groups[1].count, 1);
    EXPECT_EQ(groups[2].count, 1);
    EXPECT_DOUBLE_EQ(FractionToDouble(groups[1].length), 500.0);
}

TEST(PieceGroups1D, LabelCustomerAndAnglesSeparateGroups)
{
    // "A" and "a" merge, B at 90 and B at 45 stand alone, and B at 45 with "X" merges with B at 45
    // + 1e-8 with "x", giving 4 groups.
    const TFractionalPiece1D pieces[] = {piece("800", "A"), piece("800", "a"),  piece("800", "B"),
                                         piece("800", "B", 45.0), piece("800", "B", 45.0, "X"),
                                         piece("800", "B", 45.0 + 1e-8, "x")};
    int32_t n = 0;
    const auto groups = GroupEqualPieces1D(pieces, 6, n);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(groups[0].count, 2); // labels without regard to case
    // The group keeps the label of its first piece, "A".
    EXPECT_TRUE(groups[0].label.equals(my_w_string("A")));
    EXPECT_EQ(groups[3].count, 2); // customers without regard to case, angles within 1e-6
}

TEST(PieceGroups1D, NoPiecesNoGroups)
{
    // Starting at 5 shows that the count is reset to 0 when there are no pieces to group.
    int32_t n = 5;
    EXPECT_EQ(GroupEqualPieces1D(nullptr, 0, n), nullptr);
    EXPECT_EQ(n, 0);
}
