// The drivers' callbacks of the single-bar optimiser: ending its genetic
// search on stagnation or at once, and turning its pattern and copies into
// bars of a candidate solution (or only noting how good the pattern is).
#include "engine1d/single_bar_callbacks.h"

#include "engine1d/bar_utilization.h"
#include "engine1d/single_bar_optimization.h"
#include "engine1d/solution_cut1d.h"
#include "engine1d/tcut1d.h"

#include <algorithm>

namespace {

// Adds one bar from copy row `row` on the stock entry at position stockPosition.
void emitBar(const TSingleBarOptimization& opt, const SingleBarContext& ctx, int32_t row, int32_t stockPosition)
{
    // No bar is added when a context pointer is missing or stockPosition lies outside the stock
    // order.
    if (!ctx.m_candidate || !ctx.m_stock || !ctx.m_parts || !ctx.m_positions) return;
    if (stockPosition < 0 || stockPosition >= ctx.m_stockCount) return;
    SolutionCut1D& candidate = *ctx.m_candidate;
    const stock1d& entry = ctx.m_stock[stockPosition];
    const int32_t pieceCount = opt.GetPieceCount();

    auto* bar = new BarUtilization;
    bar->length = opt.m_barLength;
    bar->last_cut = opt.endCut();
    // Room is made for every piece of the pattern. Pieces whose part or position is out of range
    // are skipped, and the list is trimmed to those laid.
    bar->pieces.assign(static_cast<size_t>(pieceCount), bar_piece{});
    int32_t laid = 0;
    for (int32_t j = 0; j < pieceCount; ++j) {
        bar_piece piece;
        opt.GetCopyPiece(j, row, piece);
        // piece.part arrives as the optimiser's own part number, which indexes m_positions; it is
        // replaced below by the demand index of the part-table record.
        if (piece.part < 0 || piece.part >= static_cast<int32_t>(ctx.m_positions->size())) continue;
        const int32_t position = (*ctx.m_positions)[static_cast<size_t>(piece.part)];
        if (position < 0 || position >= ctx.m_partCount) continue;
        const part1d& part = ctx.m_parts[position];
        piece.part = part.index;
        bar->pieces[static_cast<size_t>(laid++)] = piece;
        bar->used += part.length;
        // part_stock records which stock entry cut each demand piece; the drivers treat -1 there
        // as still uncut.
        if (part.index >= 0 && part.index < static_cast<int32_t>(candidate.part_stock.size()))
            candidate.part_stock[static_cast<size_t>(part.index)] = entry.index;
    }
    bar->count = laid;
    bar->pieces.resize(static_cast<size_t>(laid));
    bar->stock = entry.index;
    // Waste, price, weight and gross waste come from the whole pattern, so every copy row gets the
    // same values.
    bar->waste = opt.GetLeftover();
    bar->price = opt.m_price;
    bar->weight = opt.GetWeight();
    bar->gross_waste = opt.grossWaste();

    candidate.bars.Append(bar);
    candidate.cut_length += bar->used;
    candidate.waste += bar->waste;
    candidate.price += bar->price;
    candidate.weight += bar->weight;
    if (bar->waste > 0.0) ++candidate.bars_with_waste;
    // stock_bar maps a stock entry's index to its bar's position in candidate.bars, which is the
    // count minus one right after the append.
    if (entry.index >= 0 && entry.index < static_cast<int32_t>(candidate.stock_bar.size()))
        candidate.stock_bar[static_cast<size_t>(entry.index)] = candidate.bars.count - 1;
}

} // namespace

void stagnationCallback(void* engine, void* /*context*/)
{
    auto* e = static_cast<SingleBarEngineFields*>(engine);
    if (!e || !e->m_optimizer) return;
    if (e->m_engine) e->m_engine->pulse();
    // The counter resets on any improving generation, so the default limit of 10 means ten
    // generations in a row without improvement.
    if (e->m_optimizer->GetImproved() == 1)
        e->m_stagnationCounter = 0;
    else
        ++e->m_stagnationCounter;
    // With no idle flag, only stagnation ends the search.
    const bool stopped = e->m_engineIdle && *e->m_engineIdle == 1;
    // The test is equality because the counter climbs one step at a time from 0 and is reset after
    // each stop.
    if (e->m_stagnationCounter == e->m_stagnationLimit || stopped) {
        e->m_optimizer->Stop();
        e->m_stagnationCounter = 0;
    }
}

void oneShotCallback(void* engine, void* /*context*/)
{
    auto* e = static_cast<SingleBarEngineFields*>(engine);
    // Stopping in the first generation keeps whatever pattern that generation gave.
    if (e && e->m_optimizer) e->m_optimizer->Stop();
}

void emitAllCallback(void* engine, void* context)
{
    auto* e = static_cast<SingleBarEngineFields*>(engine);
    auto* ctx = static_cast<SingleBarContext*>(context);
    if (!e || !e->m_optimizer || !ctx || !ctx->m_candidate) return;
    const TSingleBarOptimization& opt = *e->m_optimizer;
    if (opt.GetPieceCount() <= 0) return;
    // Never more bars than the stock order has entries beyond the bars made so far.
    const int32_t room = ctx->m_stockCount - ctx->m_candidate->bars.count;
    const int32_t bars = std::min(opt.GetCopyCount(), room);
    for (int32_t r = 0; r < bars; ++r) emitBar(opt, *ctx, r, ctx->m_stockPosition + r);
}

void emitOneCallback(void* engine, void* context)
{
    auto* e = static_cast<SingleBarEngineFields*>(engine);
    auto* ctx = static_cast<SingleBarContext*>(context);
    if (!e || !e->m_optimizer || !ctx) return;
    // Only copy row 0 becomes a bar, on the context's stock position.
    if (e->m_optimizer->GetPieceCount() >= 1) emitBar(*e->m_optimizer, *ctx, 0, ctx->m_stockPosition);
}

void evaluationCallback(void* engine, void* /*context*/)
{
    auto* e = static_cast<SingleBarEngineFields*>(engine);
    if (!e || !e->m_optimizer) return;
    // Only the pattern's result is noted here; the candidate is left unchanged, and the
    // best-length driver reads these fields after each trial.
    e->m_evaluatedPieceCount = e->m_optimizer->GetPieceCount();
    e->m_evaluatedLeftover = e->m_optimizer->GetLeftover();
}
