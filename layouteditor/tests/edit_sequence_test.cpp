// Long runs of mixed edits on trimmed sheets: after every edit the plan must
// still keep the cutting rules.

#include "layouteditor/tests/editor_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace layouteditor::test;

namespace {
// Linear congruential generator on a 32-bit unsigned state, so each seed replays the same sequence
// of edits; the multiply and add wrap modulo 2^32.
class Draws {
public:
    explicit Draws(uint32_t seed) : m_state(seed) {}
    // Advances the state first, then returns a value in 0..n-1 taken from bit 8 upward, leaving
    // out the low bits, which repeat soonest; for n of 0 or less it returns 0, though the state
    // still advances.
    int32_t below(int32_t n)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return n > 0 ? static_cast<int32_t>((m_state >> 8) % static_cast<uint32_t>(n)) : 0;
    }

private:
    uint32_t m_state;
};

// Pieces plus wastes, each waste's width times height taken in double so a large waste cannot
// overflow int32; used as an upper bound against the sheet's area.
double wasteAndPieceArea(const TCut2DXManualArrange& e)
{
    double a = e.layout->covered_area_by_parts_full;
    for (int32_t i = 0; i < e.layout->wasteCount; ++i) a += double(e.layout->wastes[i].width) * e.layout->wastes[i].height;
    return a;
}
} // namespace

TEST(EditSequence, MixedEditsKeepThePlanValid)
{
    int moved = 0, broken = 0, removed = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Draws d(seed);
        PlanSetup s;
        // Seeds vary the sheet: seed 6 has no right or bottom trim, seed 5 has both trims (10 and
        // 12) and works in mode 2, and seed 4 also gets a minimal break of 15.
        s.rightTrim = seed % 3 == 0 ? 0 : 10;
        s.bottomTrim = seed % 2 == 0 ? 0 : 12;
        TCut2DXManualArrange e;
        load(e, s);
        e.SetMinimalBreakWidth(seed % 4 == 0 ? 15 : 0);
        if (seed % 5 == 0) e.SetMode(2);
        int placed = 0;
        for (int step = 0; step < 80; ++step) {
            // Half the draws place a piece (0..4); 5..6 remove, 7 moves, 8 deletes a cut, 9 breaks
            // one. A draw whose table is empty falls through to a later branch, e.g. op 5 with no
            // pieces deletes a cut if any exist, otherwise it may break one, or nothing happens.
            const int32_t op = d.below(10);
            std::string what;
            if (op < 5) {
                const int32_t w = 20 + d.below(400);
                const int32_t h = 20 + d.below(250);
                const int32_t x = d.below(1000);
                const int32_t y = d.below(500);
                const Placement p = place(e, x, y, x + w, y + h);
                placed += p.ok == 1;
                what = "place";
            } else if (op < 7 && e.layout->pieceCount > 0) {
                e.RemovePiece(d.below(e.layout->pieceCount));
                ++removed;
                what = "remove";
            } else if (op < 8 && e.layout->pieceCount > 0) {
                const int32_t i = d.below(e.layout->pieceCount);
                const sheet_piece p = e.layout->pieces[i];
                const int32_t x = d.below(1000);
                const int32_t y = d.below(500);
                int32_t ok = 0;
                const double before = e.layout->covered_area_by_parts_full;
                // Asks for the piece turned: its height becomes the x extent and its width the y
                // extent, with the rotation flag 1. Whether or not the move is accepted, the
                // covered area must be the same as before.
                e.MovePiece(i, x, y, x + p.height, y + p.width, 1, 0, ok);
                EXPECT_EQ(e.layout->covered_area_by_parts_full, before);
                moved += ok;
                what = "move";
            } else if (op < 9 && e.layout->cutCount > 0) {
                e.DeleteCut(d.below(e.layout->cutCount));
                what = "delete cut";
            } else if (e.layout->cutCount > 0) {
                const int32_t i = d.below(e.layout->cutCount);
                const sheet_cut c = e.layout->cuts[i];
                bool ok = false;
                // A random point on the cut's segment; this relies on x1 <= x2 and y1 <= y2, so
                // for a horizontal cut the y draw is below(1), which is always y1.
                e.BreakCut(i, c.x1 + d.below(c.x2 - c.x1 + 1), c.y1 + d.below(c.y2 - c.y1 + 1), ok);
                broken += ok;
                what = "break cut";
            }
            ASSERT_EQ(checkPlan(e), "") << "step " << step << " (" << what << ")";
            // No area ever appears from nothing.
            ASSERT_LE(wasteAndPieceArea(e), 1000.0 * 500) << "step " << step << " (" << what << ")";
        }
        // Each seed must accept more than three placements, so the later edits act on a populated
        // plan rather than an empty sheet.
        EXPECT_GT(placed, 3);
    }
    // The run must exercise every kind of edit, not only refusals.
    EXPECT_GT(moved, 0);
    EXPECT_GT(broken, 0);
    EXPECT_GT(removed, 0);
}
