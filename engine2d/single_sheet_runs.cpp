// The one-sheet runs: which of the listed pieces go to the engine, the
// one-sided trims turned to the far edges while the engine works, the genetic
// engine of the method, the layout turned back, tidied and put into cut
// order, the count of identical copies, and the call back to the driver.

#include "engine2d/single_sheet.h"

#include "engine2d/cnc_text.h"
#include "engine2d/guillotine_engine.h"
#include "engine2d/nested_engine.h"
#include "engine2d/nested_waste_filling.h"
#include "engine2d/nstage_engine.h"

#include <algorithm>
#include <vector>

namespace {

enum class Method { Guillotine, NStages, Nested };

uint8_t& runningFlag(TCutSingleSheet2D& s, Method method)
{
    switch (method) {
    case Method::Guillotine: return s.runningGuillotine;
    case Method::NStages: return s.runningNStages;
    case Method::Nested: break;
    }
    return s.runningNested;
}

// The engines treat a trim on the near edges (top, left) differently from
// one on the far edges, and lay the far edges out with less loss; a sheet
// trimmed on one side only is therefore handed over turned so that its trim
// lies far. The holes turn with the sheet.
struct TrimTurn {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    bool movedTop = false;
    bool movedLeft = false;

    void apply(TCutSingleSheet2D& s)
    {
        top = s.topTrim;
        left = s.leftTrim;
        bottom = s.bottomTrim;
        right = s.rightTrim;
        movedTop = s.topTrim > 0 && s.bottomTrim == 0;
        movedLeft = s.leftTrim > 0 && s.rightTrim == 0;
        if (movedTop) {
            s.bottomTrim = s.topTrim;
            s.topTrim = 0;
        }
        if (movedLeft) {
            s.rightTrim = s.leftTrim;
            s.leftTrim = 0;
        }
        mirrorHoles(s);
    }

    void undo(TCutSingleSheet2D& s)
    {
        if (movedTop) TCutSingleSheet2D::MirrorY(s.best, s.sheetHeight);
        if (movedLeft) TCutSingleSheet2D::MirrorX(s.best, s.sheetWidth);
        s.topTrim = top;
        s.leftTrim = left;
        s.bottomTrim = bottom;
        s.rightTrim = right;
        mirrorHoles(s);
    }

    // Its own inverse.
    void mirrorHoles(TCutSingleSheet2D& s) const
    {
        for (int32_t i = 0; s.holes && i < s.holeCount; ++i) {
            stock_hole& h = s.holes[i];
            if (movedTop) {
                const int32_t y1 = h.y1;
                h.y1 = s.sheetHeight - h.y2;
                h.y2 = s.sheetHeight - y1;
            }
            if (movedLeft) {
                const int32_t x1 = h.x1;
                h.x1 = s.sheetWidth - h.x2;
                h.x2 = s.sheetWidth - x1;
            }
        }
    }
};

void appendCut(Cut2DXChromosome& layout, const sheet_cut& cut)
{
    const int32_t count = layout.cuts ? std::max(layout.cutCount, 0) : 0;
    if (!layout.cuts || count >= layout.cutCapacity) {
        const int32_t capacity = count + 1;
        auto* table = new sheet_cut[static_cast<size_t>(capacity)];
        std::copy(layout.cuts, layout.cuts + count, table);
        layout.replaceCuts(table, capacity);
    }
    layout.cuts[count] = cut;
    layout.cutCount = count + 1;
}

// A staged layout whose first stage is a single strip, the whole sheet, has
// no cut of that stage; it gets one of no thickness on the sheet's far edge,
// so that the cut order and the CNC text start from it. A cut of level l is
// horizontal when l + direction is even: when the cut across the whole sheet
// was numbered as if it were of the first stage, every level moves one stage
// down; when it already counts from the missing stage, the levels stand.
void addClosingCut(Cut2DXChromosome& layout, int32_t W, int32_t H, int32_t direction)
{
    for (int32_t i = 0; layout.cuts && i < layout.cutCount; ++i) {
        const sheet_cut& c = layout.cuts[i];
        const bool horizontal = c.y1 == c.y2;
        const bool levelFitsDirection = (((c.level + direction) % 2 + 2) % 2 == 0) == horizontal;
        sheet_cut closing;
        if (direction == 1 && c.y1 == c.y2 && c.x1 == 0 && c.x2 == W && c.y1 != H) {
            closing.x1 = closing.x2 = W;
            closing.y1 = 0;
            closing.y2 = H;
        } else if (direction == 0 && c.x1 == c.x2 && c.y1 == 0 && c.y2 == H && c.x1 != W) {
            closing.y1 = closing.y2 = H;
            closing.x1 = 0;
            closing.x2 = W;
        } else {
            continue;
        }
        closing.thickness = 0;
        closing.level = 0;
        if (!levelFitsDirection)
            for (int32_t j = 0; j < layout.cutCount; ++j) ++layout.cuts[j].level;
        appendCut(layout, closing);
        return;
    }
}

void tidyNStagesLayout(TCutSingleSheet2D& s)
{
    Cut2DXChromosome& best = s.best;
    const int32_t W = s.sheetWidth;
    const int32_t H = s.sheetHeight;
    best.DropEmptyWastes();
    best.RemoveContainedCuts();
    // The cut order and the CNC text read the sheet from its top-left corner;
    // with a hole or a trim there they would describe cuts that are not made.
    if (s.holeCount > 0 || s.topTrim > 0 || s.leftTrim > 0) return;
    if (s.cutAllStripsFirst == 1) {
        best.OrderStripsFirst(W, H, s.firstDirection);
        return;
    }
    addClosingCut(best, W, H, s.firstDirection);
    if (!best.BuildCutSequence(0, 0, W, H)) return;
    best.SortBlocksLargestFirst(0, 0, 0, W, H, s.firstDirection, s.numberOfStages);
    best.BuildCutSequence(0, 0, W, H);
    if (s.generateBasicCNC == 1) BuildBasicCncText(best, s.message, s.numberOfStages);
}

void fillNestedWastes(TCutSingleSheet2D& s, int32_t strategy)
{
    // Every pass that reports a change has placed at least one more listed
    // piece, so the list's length bounds the passes; the bound only guards
    // against a pass that would report a change forever.
    for (int32_t pass = 0; pass <= s.pieceListCount; ++pass)
        if (!FillNestedWastes(s, s.best, s.pieceList, s.pieceListCount, strategy)) break;
}

void runMethod(TCutSingleSheet2D& s, Method method, int32_t strategy)
{
    uint8_t& running = runningFlag(s, method);
    running = 1;
    // However the run ends (a callback may throw), the optimiser is idle
    // again and its layout gone, so that the next sheet can be set up.
    struct EndOfRun {
        TCutSingleSheet2D& s;
        uint8_t& running;
        ~EndOfRun()
        {
            // The layout was for the callback only; no count outlives its
            // table.
            s.best.Free();
            s.best.Reset();
            s.notRunning = 1;
            running = 0;
            s.cutLengthLimitGiven = 0;
        }
    } endOfRun{s, running};
    const int32_t W = s.sheetWidth;
    const int32_t H = s.sheetHeight;
    if (method != Method::Nested && !s.cutLengthLimitGiven) s.maximalCutLength = std::max(W, H) + s.bladeWidth;
    // A text left from an earlier sheet must not travel with this one.
    s.message.SetText("");

    Cut2DXChromosome& best = s.best;
    best.Free();
    best.itemCount = std::max(s.pieceListCount, 0);
    best.width = W;
    best.height = H;
    best.Allocate();
    best.Reset();

    std::vector<part2d> offered;
    int32_t n = 0;
    int32_t capacity = 0;
    s.SelectOffered(offered, n, capacity);

    if (n < 1) {
        best.pieceCount = 0;
        best.cutCount = 0;
        sheet_waste& w = best.wastes[0];
        w.x1 = 0;
        w.y1 = 0;
        w.x2 = W;
        w.y2 = H;
        w.width = W;
        w.height = H;
        best.wasteCount = 1;
    } else {
        TrimTurn turn;
        if (method != Method::Nested) turn.apply(s);

        Cut2DXChromosome result;
        result.itemCount = n;
        result.width = W;
        result.height = H;
        result.Allocate();
        result.Reset();
        const sheet_region sheet = makeRegion(0, 0, W, H);
        switch (method) {
        case Method::Guillotine: EvolveGuillotine(s, result, offered.data(), n, sheet, strategy, capacity); break;
        case Method::NStages: EvolveNStages(s, result, offered.data(), n, sheet, strategy, capacity); break;
        case Method::Nested: EvolveNested(s, result, offered.data(), n, sheet, strategy, capacity); break;
        }

        best.Assign(result);
        if (best.item_placement)
            std::fill(best.item_placement, best.item_placement + std::min(best.itemCount, best.placementCapacity),
                      -1);
        for (int32_t o = 0; result.item_placement && o < n && o < result.placementCapacity; ++o) {
            const int32_t listed = offered[static_cast<size_t>(o)].index;
            if (result.item_placement[o] == 0 && listed >= 0 && listed < best.placementCapacity)
                best.item_placement[listed] = 0;
        }
        result.Free();

        if (method != Method::Nested) turn.undo(s);
        if (method == Method::Nested) fillNestedWastes(s, strategy);
    }

    switch (method) {
    case Method::Guillotine:
        best.DropEmptyWastes();
        best.RemoveContainedCuts();
        best.BuildCutSequence(0, 0, W, H);
        break;
    case Method::Nested: best.DropEmptyWastes(); break;
    case Method::NStages: tidyNStagesLayout(s); break;
    }

    s.CountCopies();
    if (method != Method::NStages) s.message.SetText("");
    if (s.onSheetFinished) s.onSheetFinished(s.onSheetFinishedContext);
}

} // namespace

void TCutSingleSheet2D::RunGuillotine(int32_t strategy)
{
    runMethod(*this, Method::Guillotine, strategy);
}

void TCutSingleSheet2D::RunNStages(int32_t strategy)
{
    runMethod(*this, Method::NStages, strategy);
}

void TCutSingleSheet2D::RunNested(int32_t strategy)
{
    runMethod(*this, Method::Nested, strategy);
}
