#pragma once
// Runs of equal consecutive pieces of a bar, for the 1D cutting list and the
// bar pictures: "2 x 1200" instead of "1200+1200".

#include "model/fractional_double.h"
#include "model/my_w_string.h"
#include "model/solution1d.h"

#include <cstdint>
#include <memory>

class TFractionalPiece1D_Q {
public:
    fractional_double length;
    int32_t count = 0;
    my_w_string label;
    double a1 = 90.0;
    double a2 = 90.0;
    my_w_string customer;

    // Takes the piece's length, label, angles and customer; count 1.
    void AssignPiece(const TFractionalPiece1D& piece);
    // Equal length (fraction equality), label and customer without regard
    // to case, both angles within 1e-6.
    bool SamePiece(const TFractionalPiece1D& piece) const;
    bool DiffersFrom(const TFractionalPiece1D& piece) const { return !SamePiece(piece); }
};

// Groups runs of consecutive equal pieces; only neighbours merge (800, 500,
// 800 stay three groups). The array has room for `count` entries, of which
// `groupCount` are used; null with 0 groups for no pieces.
std::unique_ptr<TFractionalPiece1D_Q[]> GroupEqualPieces1D(const TFractionalPiece1D* pieces, int32_t count,
                                                           int32_t& groupCount);
