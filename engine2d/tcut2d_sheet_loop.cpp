// The multi-sheet driver's sheet loop: it decides one stock sheet per pass,
// trying every unused sheet of a new size in the first stock group that
// takes a free piece, keeps the best one-sheet layout found for it (on as
// many identical sheets as the layout has copies), and stores it with its
// pieces mapped back to the demand.

#include "engine2d/free_rectangle.h"
#include "engine2d/layout_orderings.h"
#include "engine2d/tcut2d.h"
#include "engine2d/tcut2d_driver_run.h"

#include <algorithm>

namespace {

// Half-open check against 0..count-1. It guards every index read from a table that the solution's
// maps may not cover.
bool inRange(int32_t i, int32_t count)
{
    return i >= 0 && i < count;
}

// Unlinks and deletes layouts from the end until only keep remain. It does nothing when the count
// is already at or below keep.
void removeSheetsBeyond(TGlobalSolution& result, int32_t keep)
{
    while (result.sheets.count > keep) {
        const int32_t last = result.sheets.count - 1;
        Chromosome* layout = result.sheets.Item(last);
        result.sheets.RemoveAt(last);
        delete layout;
    }
}

// Linear scan comparing with SameSheetLayout; empty nodes are skipped.
bool knownLayout(const TSheetList& layouts, const Chromosome& layout)
{
    for (const TSheetListNode* node = layouts.head; node; node = node->next)
        if (node->item && SameSheetLayout(*node->item, layout)) return true;
    return false;
}

} // namespace

// Each pass walks the stock groups in order and tries each unused sheet whose size differs from
// the previous tried one. It offers that sheet the free pieces that fit and runs the single-sheet
// search. OnSheetFinished stores or replaces layouts while the search runs. Passes continue until
// every sheet holds a layout, a pass adds none, or a stop is requested.
void TCut2D::RunSheetLoop(TGlobalSolution& result, int32_t P, int32_t strategy, const stock2d* stock,
                          int32_t stockCount, const part2d* pieces, int32_t pieceCount, int32_t groupCount,
                          const int32_t* groupLast, TSheetList& distinctLayouts)
{
    SheetLoop loop;
    loop.result = &result;
    // A null table counts as empty and a negative count as 0, so the copies below never read a bad
    // range.
    stockCount = stock ? std::max(stockCount, 0) : 0;
    pieceCount = pieces ? std::max(pieceCount, 0) : 0;
    loop.stock.assign(stock, stock + stockCount);
    loop.pieces.assign(pieces, pieces + pieceCount);
    loop.pieceFlags.assign(static_cast<size_t>(pieceCount), 0);
    loop.sheetFlags.assign(static_cast<size_t>(stockCount), 0);
    // These map a position in the single-sheet piece list back to a position in loop.pieces and to
    // a demand index. They are filled by SelectPiecesForSheet and read by OnSheetFinished and
    // StoreSheetLayout.
    loop.offeredPositions.assign(static_cast<size_t>(pieceCount), -1);
    loop.offeredIndexes.assign(static_cast<size_t>(pieceCount), -1);
    loop.previousSheetCount = 0;

    TCutSingleSheet2D& single = singleSheet();
    single.allocatePieceList(pieceCount);
    // The callbacks reach this loop only through m_run->loop. Detach clears that pointer and frees
    // the piece list on every exit, so a callback that fires afterwards finds no loop and returns.
    m_run->loop = &loop;
    struct Detach {
        DriverRun* run;
        TCutSingleSheet2D* single;
        ~Detach()
        {
            run->loop = nullptr;
            single->freePieceList();
        }
    } detach{m_run, &single};

    // A sheet whose index lies outside the map, or a solution without a usage map, reads as 0
    // rather than -1, so the loop treats it as taken.
    auto usageOf = [&result](const stock2d& sheet) {
        return inRange(sheet.index, result.stockCount) && result.stockUsage ? result.stockUsage[sheet.index] : 0;
    };

    while (result.sheets.count < stockCount) {
        loop.currentPosition = -1;
        int32_t lastTried = -1;
        // Per-pass state: the sheet being tried, the size last tried and the counts of the best
        // layout found so far.
        loop.sheetBest.pieceCount = 0;
        loop.sheetBest.cutCount = 0;
        loop.sheetBest.wasteCount = 0;
        loop.identicalCount = 0;
        if (m_stopRequested) break;

        bool filled = false;
        bool stopped = false;
        for (int32_t g = 0; g < groupCount && !filled && !stopped; ++g) {
            // Each group ends at its groupLast entry and starts one past the previous group's end,
            // clipped to the stock. For example, groupLast {2, 5} gives positions 0..2 and 3..5.
            const int32_t first = g == 0 ? 0 : groupLast[g - 1] + 1;
            const int32_t last = std::min(groupLast[g], stockCount - 1);
            for (int32_t k = first; k <= last; ++k) {
                const stock2d& sheet = loop.stock[static_cast<size_t>(k)];
                // A sheet with an index outside the solution's map could not
                // be recorded as used; it is never tried.
                if (usageOf(sheet) != -1) continue;
                // Only the sheet tried just before is compared, so a run of equal sizes lying side
                // by side is tried once. Sizes A, A, B try positions 0 and 2.
                if (lastTried >= 0) {
                    const stock2d& tried = loop.stock[static_cast<size_t>(lastTried)];
                    if (sheet.width == tried.width && sheet.height == tried.height) continue;
                }
                lastTried = k;
                loop.currentPosition = k;
                single.SetWidth(sheet.width);
                single.SetHeight(sheet.height);
                // The sheet's holes are handed over before its parameters and pieces, so the
                // search sees the sheet whole.
                single.SetHoleCount(sheet.holes ? sheet.holeCount : 0);
                for (int32_t h = 0; sheet.holes && h < sheet.holeCount; ++h) {
                    const stock_hole& hole = sheet.holes[h];
                    single.SetHole(h, hole.x1, hole.y1, hole.x2, hole.y2, hole.value);
                }
                SetSingleSheetParameters(sheet, P);
                const bool anyFree = SelectPiecesForSheet(sheet, result, loop);
                // filled only ends the group loop; the rest of this group is still tried, and
                // OnSheetFinished keeps the better layout across those sheets.
                if (single.pieceListCount > 0) {
                    filled = true;
                    m_run->stagnationCounter = 0;
                    const int32_t before = result.sheets.count;
                    runSingleSheet(strategy);
                    if (result.sheets.count > before) {
                        const Chromosome* made = result.sheets.tail ? result.sheets.tail->item : nullptr;
                        // A later, better candidate in this pass deletes this layout through
                        // removeSheetsBeyond, so distinctLayouts gets its own copy of each new
                        // layout.
                        if (made && !knownLayout(distinctLayouts, *made)) {
                            auto* copy = new Chromosome;
                            copy->Assign(*made);
                            distinctLayouts.Add(copy);
                        }
                    }
                    if (m_stopRequested) {
                        stopped = true;
                        break;
                    }
                } else if (!anyFree) {
                    // No piece is free at all, so no later sheet of this group can receive one and
                    // the group is left.
                    break;
                }
            }
        }

        // Clearing the flags after a productive pass fixes its layouts: a later pass can no longer
        // release those sheets or pieces.
        if (result.sheets.count == loop.previousSheetCount || m_stopRequested) break;
        loop.previousSheetCount = result.sheets.count;
        std::fill(loop.pieceFlags.begin(), loop.pieceFlags.end(), 0);
        std::fill(loop.sheetFlags.begin(), loop.sheetFlags.end(), 0);
    }

    // Totals are computed once, after the last pass, also when a stop ended the loop.
    result.ComputeTotals(m_minimalUsefulSize);
}

void TCut2D::runSingleSheet(int32_t strategy)
{
    TCutSingleSheet2D& single = singleSheet();
    // The n-stage mode takes precedence over nested, and guillotine is used when neither is set.
    if (m_nStages)
        single.RunNStages(strategy);
    else if (m_nested)
        single.RunNested(strategy);
    else
        single.RunGuillotine(strategy);
}

// The callbacks are re-registered with this engine as context before each sheet is tried.
void TCut2D::SetSingleSheetParameters(const stock2d& sheet, int32_t P)
{
    TCutSingleSheet2D& s = singleSheet();
    s.onGeneration = &TCut2D::OnSheetGeneration;
    s.onGenerationContext = this;
    s.onSheetFinished = &TCut2D::OnSheetFinished;
    s.onSheetFinishedContext = this;
    s.onPulse = &TCut2D::OnSheetPulse;
    s.onPulseContext = this;
    s.SetPopulation(P);
    s.SetBladeWidth(m_bladeWidth);
    s.SetFirstDirection(m_firstDirection);
    s.SetMaximalCutLength(m_maximalCutLength);
    // The run resolved both breakages before the search began.
    s.SetMinimalWidthBreakage(std::max(m_minimalWidthBreakage, 0));
    s.SetMinimalLengthBreakage(std::max(m_minimalLengthBreakage, 0));
    s.SetCutAllStripsFirst(m_cutAllStripsFirst);
    s.SetBottomTrim(sheet.bottomTrim);
    s.SetTopTrim(sheet.topTrim);
    s.SetLeftTrim(sheet.leftTrim);
    s.SetRightTrim(sheet.rightTrim);
    s.SetHeightTolerance(m_heightTolerance);
    s.SetNumberOfStages(m_numberOfStages);
    s.SetOnlySameHeight(m_onlySameHeight);
    s.SetGenerateBasicCNC(m_generateBasicCNC);
    s.minimalUsefulSize = m_minimalUsefulSize;
    s.singlePieceStrips = m_singlePieceStrips;
    // Without a run, the stagnation limit is 1 and the engine's own seed is used.
    s.stagnationLimit = m_run ? m_run->stagnationLimit : 1;
    s.SetWasteType(m_wasteType);
    s.SetSeed(m_run ? m_run->seed : m_randomSeed);
}

// Returns true when at least one piece with a valid size is still free, whether or not it fits
// this sheet. A piece placed by the current pass also counts as free, since a better candidate
// would release it.
bool TCut2D::SelectPiecesForSheet(const stock2d& sheet, const TGlobalSolution& result, SheetLoop& loop)
{
    TCutSingleSheet2D& single = singleSheet();
    const sheet_region whole = makeRegion(0, 0, sheet.width, sheet.height);
    auto fits = [&](const part2d& p, bool turned) {
        return FitsInFreeRectangle(p.width, p.height, turned, sheet.width, sheet.height, sheet.topTrim,
                                   sheet.leftTrim, sheet.bottomTrim, sheet.rightTrim, whole,
                                   m_minimalLengthBreakage, m_minimalWidthBreakage, m_bladeWidth);
    };

    bool anyFree = false;
    int32_t k = 0;
    const int32_t count = static_cast<int32_t>(loop.pieces.size());
    // k is capped by the list capacity, so pieces beyond it are not offered on this sheet.
    for (int32_t pos = 0; pos < count && k < single.pieceListCapacity; ++pos) {
        const part2d& p = loop.pieces[static_cast<size_t>(pos)];
        // A piece whose index lies outside the map, or a missing map, reads as placed on stock 0.
        const int32_t placedOn =
            inRange(p.index, result.pieceCount) && result.piecePlacement ? result.piecePlacement[p.index] : 0;
        if (placedOn != -1 && !loop.pieceFlags[static_cast<size_t>(pos)]) continue;
        // A refused size is kept as 0 x 0 and never goes on a sheet.
        if (p.width <= 0 || p.height <= 0) continue;
        anyFree = true;

        bool listed = false;
        part2d entry;
        entry.width = p.width;
        entry.height = p.height;
        entry.rotation = p.rotation;
        entry.turned = 0;
        // There are four cases. When the sheet grain is 255, the piece goes as given, or turned if
        // its rotation is nonzero. When either grain is 0, the piece may go either way and gets
        // rotation 1. When the grains are equal, it goes only as given. Otherwise it goes only
        // turned: the entry is swapped and flagged, so a 30 x 20 piece is offered as 20 x 30.
        if (sheet.grain == 255) {
            listed = fits(p, false) || (p.rotation != 0 && fits(p, true));
        } else if (p.grain == 0 || sheet.grain == 0) {
            listed = fits(p, false) || fits(p, true);
            entry.rotation = 1;
        } else if (p.grain == sheet.grain) {
            listed = fits(p, false);
            entry.rotation = 0;
        } else {
            listed = fits(p, true);
            entry.width = p.height;
            entry.height = p.width;
            entry.rotation = 0;
            entry.turned = 1;
        }
        if (!listed) continue;
        entry.userData = p.userData;
        entry.value = p.value;
        entry.fitCount = p.fitCount;
        // entry.index is the list position k; the offered maps take k back to the piece's position
        // and demand index.
        entry.index = k;
        single.pieceList[k] = entry;
        loop.offeredPositions[static_cast<size_t>(k)] = pos;
        loop.offeredIndexes[static_cast<size_t>(k)] = p.index;
        ++k;
    }
    single.pieceListCount = k;
    return anyFree;
}

// Called every generation. The counter is reset on improvement and grows otherwise; reaching the
// limit, or a stop request, ends the search and resets the counter for the next sheet.
void TCut2D::OnSheetGeneration(void* context)
{
    auto& engine = *static_cast<TCut2D*>(context);
    engine.raiseProgress();
    DriverRun* run = engine.m_run;
    TCutSingleSheet2D& single = engine.singleSheet();
    if (!run) {
        if (engine.m_stopRequested) single.Stop();
        return;
    }
    if (single.GetImproved())
        run->stagnationCounter = 0;
    else
        ++run->stagnationCounter;
    // With a single piece on offer, the search stops after 2 generations in a row without
    // improvement, whatever the run's limit.
    const int32_t limit = single.pieceListCount == 1 ? 2 : run->stagnationLimit;
    if (run->stagnationCounter >= limit || engine.m_stopRequested) {
        single.Stop();
        run->stagnationCounter = 0;
    }
}

void TCut2D::OnSheetPulse(void* context)
{
    static_cast<TCut2D*>(context)->pulse();
}

// Compares the finished search's best layout with the pass's best. If the new one is better, it
// releases the previous candidate's sheets and pieces, stores the layout on free identical sheets
// (one per copy) and records where each offered piece went.
void TCut2D::OnSheetFinished(void* context)
{
    auto& engine = *static_cast<TCut2D*>(context);
    if (!engine.m_run || !engine.m_run->loop) return;
    DriverRun& run = *engine.m_run;
    SheetLoop& loop = *run.loop;
    TGlobalSolution& result = *loop.result;
    const TCutSingleSheet2D& single = engine.singleSheet();
    const Cut2DXChromosome& made = single.best;

    Chromosome& candidate = loop.candidate;
    candidate.pieceCount = single.GetNumberOfPieces();
    candidate.wasteCount = single.GetNumberOfWastes();
    candidate.cutCount = single.GetNumberOfCuts();
    candidate.covered_area_by_parts_full = made.covered_area_by_parts_full;
    const double sheetArea = static_cast<double>(made.width) * made.height;
    // For example, 6000 covered on a 100 x 80 sheet gives 75 percent; a zero area gives 0.
    candidate.covered_area_percent = sheetArea > 0 ? made.covered_area_by_parts_full * 100.0 / sheetArea : 0.0;
    candidate.surfmax1 = made.surfmax1;
    candidate.surfmax2 = made.surfmax2;
    candidate.surfmax3 = made.surfmax3;
    candidate.width = made.width;
    candidate.height = made.height;
    candidate.last_x = made.last_x;
    candidate.last_y = made.last_y;

    const LayoutOrderOptions options = engine.layoutOrderOptions();
    bool better = false;
    // A result of -1 means the candidate ranks first. The first pass uses CompareSheetLayouts
    // alone; later passes rank by area first and use the full comparison only to break ties.
    if (run.pass == 0) {
        better = CompareSheetLayouts(candidate, loop.sheetBest, options) == -1;
    } else {
        const int byArea = CompareSheetLayoutsByArea(candidate, loop.sheetBest, options);
        better = byArea == -1 || (byArea == 0 && CompareSheetLayouts(candidate, loop.sheetBest, options) == -1);
    }
    if (!better) return;

    Chromosome& best = loop.sheetBest;
    best.pieceCount = candidate.pieceCount;
    best.wasteCount = candidate.wasteCount;
    best.cutCount = candidate.cutCount;
    best.covered_area_by_parts_full = candidate.covered_area_by_parts_full;
    best.covered_area_percent = candidate.covered_area_percent;
    best.surfmax1 = candidate.surfmax1;
    best.surfmax2 = candidate.surfmax2;
    best.surfmax3 = candidate.surfmax3;
    best.width = candidate.width;
    best.height = candidate.height;
    best.last_x = candidate.last_x;
    best.last_y = candidate.last_y;
    // A better layout without pieces becomes the new bar to beat, but it is not stored, and the
    // earlier candidate's sheets stay in place.
    if (candidate.pieceCount == 0) return;

    // The earlier candidate of this pass gives way: its sheets and pieces
    // become free again.
    removeSheetsBeyond(result, loop.previousSheetCount);
    for (size_t pos = 0; pos < loop.sheetFlags.size(); ++pos) {
        if (!loop.sheetFlags[pos]) continue;
        loop.sheetFlags[pos] = 0;
        const int32_t index = loop.stock[pos].index;
        if (inRange(index, result.stockCount) && result.stockUsage) result.stockUsage[index] = -1;
    }
    for (size_t pos = 0; pos < loop.pieceFlags.size(); ++pos) {
        if (!loop.pieceFlags[pos]) continue;
        loop.pieceFlags[pos] = 0;
        const int32_t index = loop.pieces[pos].index;
        if (inRange(index, result.pieceCount) && result.piecePlacement) result.piecePlacement[index] = -1;
    }

    const int32_t current = loop.currentPosition;
    const int32_t stockCount = static_cast<int32_t>(loop.stock.size());
    // Without a valid current position or a usage map, nothing is stored, although the old
    // candidate has already been released.
    if (!inRange(current, stockCount) || !result.stockUsage) return;
    const int32_t copies = single.GetNumberOfCopies();
    loop.identicalCount = 0;
    // The copies start at the sheet being tried and run over the following positions while they
    // equal it and are unused. For example, 3 copies with positions 4 and 5 equal and free and
    // position 6 different gives 2.
    for (int32_t q = current; q < stockCount && loop.identicalCount < copies; ++q) {
        const stock2d& sheet = loop.stock[static_cast<size_t>(q)];
        if (!stockEqual(sheet, loop.stock[static_cast<size_t>(current)])) break;
        // A sheet that already holds a layout never gets a second one.
        if (!inRange(sheet.index, result.stockCount) || result.stockUsage[sheet.index] != -1) break;
        ++loop.identicalCount;
    }

    for (int32_t r = 0; r < loop.identicalCount; ++r) {
        const int32_t index = loop.stock[static_cast<size_t>(current + r)].index;
        auto* layout = new Chromosome;
        engine.StoreSheetLayout(*layout, r);
        layout->index_repository = index;
        // Read before Add, so the usage map records the position the new layout takes in
        // result.sheets.
        result.stockUsage[index] = result.sheets.count;
        loop.sheetFlags[static_cast<size_t>(current + r)] = 1;
        result.sheets.Add(layout);
    }

    for (int32_t i = 0; i < single.pieceListCount; ++i) {
        const int32_t c = single.GetItemPlacement(i);
        // An unplaced entry (negative) or an entry on a copy that found no free sheet stays free
        // for the next sheet or pass.
        if (c < 0 || c >= loop.identicalCount) continue;
        const int32_t own = loop.offeredIndexes[static_cast<size_t>(i)];
        if (inRange(own, result.pieceCount) && result.piecePlacement)
            result.piecePlacement[own] = loop.stock[static_cast<size_t>(current + c)].index;
        const int32_t pos = loop.offeredPositions[static_cast<size_t>(i)];
        if (inRange(pos, static_cast<int32_t>(loop.pieceFlags.size()))) loop.pieceFlags[static_cast<size_t>(pos)] = 1;
    }
}

// Copies the single-sheet engine's best layout, as it lies on copy r, into target. While a loop is
// attached, each piece's list position is mapped back to its demand index.
void TCut2D::StoreSheetLayout(Chromosome& target, int32_t r) const
{
    const TCutSingleSheet2D& s = *m_singleSheet;
    const Cut2DXChromosome& made = s.best;
    const SheetLoop* loop = m_run ? m_run->loop : nullptr;

    target.surfmax1 = made.surfmax1;
    target.surfmax2 = made.surfmax2;
    target.surfmax3 = made.surfmax3;
    const double sheetArea = static_cast<double>(made.width) * made.height;
    target.covered_area_by_parts_full = made.covered_area_by_parts_full;
    target.covered_area_percent = sheetArea > 0 ? made.covered_area_by_parts_full * 100.0 / sheetArea : 0.0;
    target.width = made.width;
    target.height = made.height;

    const int32_t cuts = s.GetNumberOfCuts();
    target.allocateCuts(cuts);
    for (int32_t i = 0; i < cuts; ++i) {
        sheet_cut& c = target.cuts[i];
        s.GetCut(i, c.x1, c.y1, c.x2, c.y2, c.thickness, c.level, c.count);
    }
    target.cutCount = cuts;

    const int32_t moves = s.GetNumberOfCncMoves();
    delete[] target.cnc_moves;
    // The old move array is freed, and a count of 0 or less leaves it null.
    target.cnc_moves = moves > 0 ? new sheet_cut[static_cast<size_t>(moves)] : nullptr;
    for (int32_t i = 0; i < moves; ++i) {
        sheet_cut& m = target.cnc_moves[i];
        s.GetCncMove(i, m.x1, m.y1, m.x2, m.y2, m.thickness, m.inserted, m.level, m.count);
    }
    target.number_of_cnc_moves = moves;

    const int32_t pieces = s.GetNumberOfPieces();
    target.allocatePieces(pieces);
    for (int32_t i = 0; i < pieces; ++i) {
        sheet_piece& p = target.pieces[i];
        int32_t listPosition = -1;
        s.GetPiece(i, r, p.x1, p.y1, p.x2, p.y2, p.rotated, listPosition, p.userData);
        p.width = p.x2 - p.x1;
        p.height = p.y2 - p.y1;
        p.partIndex = -1;
        if (loop && inRange(listPosition, s.pieceListCount)) {
            p.partIndex = loop->offeredIndexes[static_cast<size_t>(listPosition)];
            // A further copy may hold a piece turned the other way than the
            // one the engine placed there; the flag tells how this one lies.
            const int32_t pos = loop->offeredPositions[static_cast<size_t>(listPosition)];
            // Square pieces keep the engine's flag, since they lie the same either way. For other
            // pieces the flag is 1 when the stored width differs from the demand width, so a 30 x
            // 20 piece lying as 20 x 30 gets 1.
            if (inRange(pos, static_cast<int32_t>(loop->pieces.size())) && p.width != p.height)
                p.rotated = p.width != loop->pieces[static_cast<size_t>(pos)].width ? 1 : 0;
        }
    }
    target.pieceCount = pieces;

    const int32_t wastes = s.GetNumberOfWastes();
    target.allocateWastes(wastes);
    for (int32_t i = 0; i < wastes; ++i) {
        sheet_waste& w = target.wastes[i];
        s.GetWaste(i, w.x1, w.y1, w.x2, w.y2);
        w.width = w.x2 - w.x1;
        w.height = w.y2 - w.y1;
    }
    target.wasteCount = wastes;

    target.text = s.GetMessage();
    // For example, a sheet of 8000 with 6000 covered leaves 2000 of waste.
    target.waste_surface = sheetArea - made.covered_area_by_parts_full;
    target.last_x = made.last_x;
    target.last_y = made.last_y;
    // Priorities are copied only when both source arrays exist; a negative count copies none.
    const int32_t priorities = made.distinct_priorities && made.surface_covered_by_priorities
                                   ? std::max(made.number_of_used_priorities, 0)
                                   : 0;
    target.allocatePriorities(priorities);
    for (int32_t i = 0; i < priorities; ++i) {
        target.distinct_priorities[i] = made.distinct_priorities[i];
        target.surface_covered_by_priorities[i] = made.surface_covered_by_priorities[i];
    }
}
