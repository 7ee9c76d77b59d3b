#pragma once
// A column of the covering problem: a cutting pattern with its piece counts
// per kind, its use (as the solvers return it), its waste and its used measure.

#include <cstddef>
#include <cstdint>
#include <vector>

class TActivity {
public:
    int32_t stock = -1;           // stock kind the pattern is cut from
    std::vector<int32_t> counts;  // pieces of each kind (one entry per row)
    int32_t count = 0;            // entries of counts
    double value = 0.0;           // multiplicity, possibly fractional
    double waste = 0.0;
    double used = 0.0;

    TActivity() = default;
    explicit TActivity(int32_t rows);
    TActivity(const TActivity& other) = default;
    TActivity& operator=(const TActivity& other) = default;
    // Pattern lists hold the extensions (with a bar or a sheet layout) too,
    // and their owners delete them through this type.
    virtual ~TActivity();

    // Back to an empty pattern of the same row count.
    void clear();
    // The count of kind k, 0 for a row the pattern does not know.
    int32_t countOf(int32_t row) const
    {
        return row >= 0 && row < count && row < static_cast<int32_t>(counts.size()) ? counts[row] : 0;
    }
};
