/*
 * Collapses runs of consecutive equal 1D pieces into counted groups: each run's first piece is
 * copied by AssignPiece, the run grows while SamePiece holds, and its length becomes the group's
 * count.
 */
#include "results/piece_groups_1d.h"

#include <cmath>

void TFractionalPiece1D_Q::AssignPiece(const TFractionalPiece1D& piece)
{
    length = piece.length;
    label = piece.label;
    a1 = piece.a1;
    a2 = piece.a2;
    customer = piece.customer;
    count = 1;
}

bool TFractionalPiece1D_Q::SamePiece(const TFractionalPiece1D& piece) const
{
    return length == piece.length && label.equals(piece.label) && customer.equals(piece.customer) &&
           std::fabs(a1 - piece.a1) <= 1e-6 && std::fabs(a2 - piece.a2) <= 1e-6;
}

std::unique_ptr<TFractionalPiece1D_Q[]> GroupEqualPieces1D(const TFractionalPiece1D* pieces, int32_t count,
                                                           int32_t& groupCount)
{
    groupCount = 0;
    if (!pieces || count <= 0) return nullptr;
    // Sized for the worst case, where no two neighbours match and every piece forms its own group.
    auto groups = std::make_unique<TFractionalPiece1D_Q[]>(static_cast<size_t>(count));
    int32_t j = 0;
    while (j < count) {
        TFractionalPiece1D_Q& g = groups[groupCount];
        g.AssignPiece(pieces[j]);
        int32_t i = j + 1;
        while (i < count && g.SamePiece(pieces[i])) ++i;
        // E.g. 800, 800, 500: the inner loop stops at i = 2, so count is 2, and the next group
        // starts at 500.
        g.count = i - j;
        ++groupCount;
        j = i;
    }
    return groups;
}
