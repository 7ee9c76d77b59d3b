// The one-sheet optimiser's set-up: its life cycle, the setters with their
// argument rules and the getters of its best layout.

#include "engine2d/single_sheet.h"

#include <algorithm>
#include <cstdlib>

TCutSingleSheet2D::TCutSingleSheet2D()
{
    // The message starts as empty text, which is what GetMessage returns when no CNC text was
    // built.
    message.SetText("");
}

TCutSingleSheet2D::~TCutSingleSheet2D()
{
    delete[] holes;
    FreeGroups();
    freePieceList();
    best.Free();
}

void TCutSingleSheet2D::allocatePieceList(int32_t n)
{
    // freePieceList also sets the count to 0, so a new list starts empty; for n <= 0 the capacity
    // stays 0 and there is no table.
    freePieceList();
    if (n > 0) {
        pieceList = new part2d[static_cast<size_t>(n)];
        pieceListCapacity = n;
    }
}

void TCutSingleSheet2D::freePieceList()
{
    delete[] pieceList;
    pieceList = nullptr;
    pieceListCapacity = 0;
    pieceListCount = 0;
}

namespace {
int32_t notNegative(int32_t v)
{
    // Negative sizes, trims and breakages become 0: SetBladeWidth(-3) stores 0.
    return v < 0 ? 0 : v;
}
} // namespace

void TCutSingleSheet2D::SetWidth(int32_t v)
{
    // While an engine runs, notRunning is 0 and the call is dropped, not queued.
    if (idle()) sheetWidth = notNegative(v);
}

void TCutSingleSheet2D::SetHeight(int32_t v)
{
    if (idle()) sheetHeight = notNegative(v);
}

void TCutSingleSheet2D::SetBladeWidth(int32_t v)
{
    if (idle()) bladeWidth = notNegative(v);
}

void TCutSingleSheet2D::SetLeftTrim(int32_t v)
{
    if (idle()) leftTrim = notNegative(v);
}

void TCutSingleSheet2D::SetTopTrim(int32_t v)
{
    if (idle()) topTrim = notNegative(v);
}

void TCutSingleSheet2D::SetBottomTrim(int32_t v)
{
    if (idle()) bottomTrim = notNegative(v);
}

void TCutSingleSheet2D::SetRightTrim(int32_t v)
{
    if (idle()) rightTrim = notNegative(v);
}

void TCutSingleSheet2D::SetMinimalWidthBreakage(int32_t v)
{
    if (idle()) breakageY = notNegative(v);
}

void TCutSingleSheet2D::SetMinimalLengthBreakage(int32_t v)
{
    if (idle()) breakageX = notNegative(v);
}

void TCutSingleSheet2D::SetPopulation(int32_t v)
{
    // Values below 1 become 1, so SetPopulation(0) stores 1.
    if (idle()) population = v < 1 ? 1 : v;
}

void TCutSingleSheet2D::SetFirstDirection(int32_t v)
{
    // Any value other than 0 or 1 is stored as 0.
    if (idle()) firstDirection = (v == 0 || v == 1) ? v : 0;
}

void TCutSingleSheet2D::SetMaximalCutLength(int32_t v)
{
    if (!idle()) return;
    // A value below 1 clears the limit to 0 but does not reset cutLengthLimitGiven.
    if (v < 1) {
        maximalCutLength = 0;
    } else {
        maximalCutLength = v;
        cutLengthLimitGiven = 1;
    }
}

void TCutSingleSheet2D::SetOnlySameHeight(int32_t v)
{
    // Unlike the clamping setters, an out-of-range value is ignored and the previous option stays.
    if (idle() && (v == 0 || v == 1)) onlySameHeight = v;
}

void TCutSingleSheet2D::SetCutAllStripsFirst(int32_t v)
{
    if (idle() && (v == 0 || v == 1)) cutAllStripsFirst = v;
}

void TCutSingleSheet2D::SetWasteType(int32_t v)
{
    if (idle() && (v == 0 || v == 1)) wasteType = v;
}

void TCutSingleSheet2D::SetHeightTolerance(int32_t v)
{
    // A negative tolerance is ignored.
    if (idle() && v >= 0) heightTolerance = v;
}

void TCutSingleSheet2D::SetSeed(int32_t v)
{
    seed = v;
}

void TCutSingleSheet2D::SetNumberOfStages(int32_t v)
{
    numberOfStages = v;
}

void TCutSingleSheet2D::SetGenerateBasicCNC(int32_t v)
{
    generateBasicCNC = v;
}

void TCutSingleSheet2D::SetHoleCount(int32_t count)
{
    // Each call discards all earlier holes; SetHole must then fill each new slot, which starts as
    // a zero hole.
    delete[] holes;
    holes = nullptr;
    // A negative count would make every later hole loop and table size
    // meaningless; it stands for no holes.
    holeCount = count > 0 ? count : 0;
    if (holeCount > 0) holes = new stock_hole[static_cast<size_t>(holeCount)];
}

void TCutSingleSheet2D::SetHole(int32_t i, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value)
{
    // An index outside the table is ignored.
    if (!holes || i < 0 || i >= holeCount) return;
    stock_hole& h = holes[i];
    h.x1 = x1;
    h.y1 = y1;
    h.x2 = x2;
    h.y2 = y2;
    h.value = value;
    // Sizes are absolute, so corners may come in either order: (10, 5) to (4, 8) gives width 6 and
    // height 3, while x1 and y1 are stored as given.
    h.width = std::abs(x2 - x1);
    h.height = std::abs(y2 - y1);
}

void TCutSingleSheet2D::Stop()
{
    // Stop only sets the flag; it makes idle() true at once, so setters and getters act again from
    // this call on.
    notRunning = 1;
}

int32_t TCutSingleSheet2D::GetNumberOfPieces() const
{
    // The counts read 0 while an engine runs, and the per-item getters below return without
    // writing.
    return idle() ? best.pieceCount : 0;
}

int32_t TCutSingleSheet2D::GetNumberOfCuts() const
{
    return idle() ? best.cutCount : 0;
}

int32_t TCutSingleSheet2D::GetNumberOfWastes() const
{
    return idle() ? best.wasteCount : 0;
}

int32_t TCutSingleSheet2D::GetNumberOfCopies() const
{
    return idle() ? numberOfCopies : 0;
}

int32_t TCutSingleSheet2D::GetNumberOfCncMoves() const
{
    return idle() ? best.number_of_cnc_moves : 0;
}

int32_t TCutSingleSheet2D::GetImproved() const
{
    // This getter reverses the rule: it reports improved only during a run and 0 when idle.
    return idle() ? 0 : improved;
}

void TCutSingleSheet2D::GetLastPosition(int32_t& x, int32_t& y) const
{
    // There is no idle check, so the last position can be read during a run.
    x = best.last_x;
    y = best.last_y;
}

void TCutSingleSheet2D::GetCut(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                               int32_t& thickness, int32_t& level, int32_t& count) const
{
    // On any failed condition the outputs keep whatever the caller put in them.
    if (!idle() || !best.cuts || i < 0 || i >= best.cutCount) return;
    const sheet_cut& c = best.cuts[i];
    x1 = c.x1;
    y1 = c.y1;
    x2 = c.x2;
    y2 = c.y2;
    thickness = c.thickness;
    level = c.level;
    count = c.count;
}

void TCutSingleSheet2D::GetWaste(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const
{
    if (!idle() || !best.wastes || i < 0 || i >= best.wasteCount) return;
    const sheet_waste& w = best.wastes[i];
    x1 = w.x1;
    y1 = w.y1;
    x2 = w.x2;
    y2 = w.y2;
}

void TCutSingleSheet2D::GetPiece(int32_t i, int32_t c, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                                 uint8_t& rotated, int32_t& partIndex, int32_t& userData) const
{
    if (!idle() || !best.pieces || i < 0 || i >= best.pieceCount || c < 0 || c >= numberOfCopies) return;
    // Every copy uses piece i's geometry, while the list piece comes from entry i + c *
    // pieceCount; with 4 pieces, copy 2 and piece 1 that is entry 9. The product is formed in 64
    // bits so it cannot overflow.
    const int64_t copyEntry = int64_t(i) + int64_t(c) * best.pieceCount;
    // An entry beyond the allocated piece table returns with the outputs unchanged.
    if (copyEntry >= best.pieceCapacity) return;
    const sheet_piece& p = best.pieces[i];
    x1 = p.x1;
    y1 = p.y1;
    x2 = p.x2;
    y2 = p.y2;
    rotated = p.rotated;
    const sheet_piece& used = best.pieces[copyEntry];
    partIndex = used.partIndex;
    userData = used.userData;
}

int32_t TCutSingleSheet2D::GetItemPlacement(int32_t i) const
{
    // The index must lie within both the piece list and the placement table.
    if (!idle() || !best.item_placement || i < 0 || i >= pieceListCount || i >= best.placementCapacity)
        return -1;
    return best.item_placement[i];
}

void TCutSingleSheet2D::GetCncMove(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                                   int32_t& thickness, uint8_t& inserted, int32_t& level,
                                   int32_t& count) const
{
    if (!idle() || !best.cnc_moves || i < 0 || i >= best.number_of_cnc_moves) return;
    const sheet_cut& m = best.cnc_moves[i];
    x1 = m.x1;
    y1 = m.y1;
    x2 = m.x2;
    y2 = m.y2;
    thickness = m.thickness;
    inserted = m.inserted;
    level = m.level;
    count = m.count;
}

MyAnsiString TCutSingleSheet2D::GetMessage() const
{
    // During a run an empty text is returned instead of the message.
    if (!idle()) return MyAnsiString("");
    return message;
}

void TCutSingleSheet2D::SwapPairs(IntPair& a, IntPair& b)
{
    // Each pair is swapped within itself, not with the other pair: a = (1, 2) becomes (2, 1).
    std::swap(a.first, a.second);
    std::swap(b.first, b.second);
}
