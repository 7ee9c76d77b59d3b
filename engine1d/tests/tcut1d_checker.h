#pragma once
// Bridges the layout checker and the bar-cutting engine: hands a checker input
// to the engine through its setters, and reads a run's result through its
// getters inside the finish event, so that every engine test can judge what
// the engine reports.

#include "engine1d/tcut1d.h"
#include "layout_checker.h"

#include <string>
#include <utility>
#include <vector>

// Fills the engine's tables and settings from input, one record per piece and
// per stock bar, in the order ExpandLinearPieces and ExpandLinearStock give.
// The angles go in as given, so that the engine's own rules apply to them.
inline void LoadLinearInput(TCut1D& engine, const LinearInput& input)
{
    const std::vector<LinearPieceRecord> parts = ExpandLinearPieces(input);
    const std::vector<LinearStockRecord> stock = ExpandLinearStock(input);
    engine.set_NumberOfDemandPieces(static_cast<int32_t>(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i) {
        const LinearPiece& kind = input.pieces[static_cast<size_t>(parts[i].kind)];
        engine.SetDemandPiece3(static_cast<int32_t>(i), kind.length, kind.angle1, kind.angle2, kind.weight, kind.value,
                               parts[i].data);
    }
    engine.set_NumberOfRepositoryPieces(static_cast<int32_t>(stock.size()));
    for (size_t i = 0; i < stock.size(); ++i)
        engine.SetRepositoryPiece2(static_cast<int32_t>(i), stock[i].length, stock[i].price, stock[i].group,
                                   stock[i].data);
    engine.set_BladeWidth(input.kerf);
    engine.set_Width(input.profileWidth);
    engine.set_MaxPiecesPerBar(input.maxPiecesPerBar);
    engine.set_MaxGarbageWaste(input.maxGarbageWaste);
    engine.set_MinReusedWaste(input.minReusedWaste);
    engine.set_OptimizationLevel(input.optimizationLevel);
    engine.set_RandomSeed(input.randomSeed);
}

// Everything the getters report; call it inside OnFinish. Outputs start at
// values no getter writes, so a getter that writes nothing shows.
inline LinearResult ReadLinearResult(const TCut1D& engine)
{
    constexpr int32_t kUnset = -999;
    constexpr intptr_t kUnsetData = -999;
    LinearResult r;
    const int32_t bars = engine.GetNumberOfBars();
    for (int32_t b = 0; b < bars; ++b) {
        LinearBar bar;
        bar.stock = kUnset;
        bar.stockData = kUnsetData;
        engine.GetBarStock(b, &bar.stock, &bar.stockData);
        int32_t countStock = kUnset;
        intptr_t countData = kUnsetData;
        bar.pieceCount = 0;
        engine.GetBarNumberOfPieces(b, &bar.pieceCount, &countStock, &countData);
        int32_t wasteStock = kUnset;
        intptr_t wasteData = kUnsetData;
        bar.waste = -1.0;
        engine.GetBarWaste(b, &bar.waste, &wasteStock, &wasteData);
        for (int32_t i = 0; i < bar.pieceCount; ++i) {
            LinearBarPiece p;
            p.stock = kUnset;
            p.part = kUnset;
            p.turnOx = p.turnOy = p.turnOz = kUnset;
            p.stockData = kUnsetData;
            p.partData = kUnsetData;
            engine.GetBarPiece(b, i, &p.stock, &p.part, &p.turnOx, &p.turnOy, &p.turnOz, &p.stockData, &p.partData);
            bar.pieces.push_back(p);
        }
        bar.stockReports = {countStock, wasteStock};
        r.bars.push_back(bar);
    }
    const int32_t pieces = engine.GetNumberOfDemandPieces();
    for (int32_t p = 0; p < pieces; ++p) {
        LinearPlacement where;
        where.bar = kUnset;
        where.stock = kUnset;
        where.partData = kUnsetData;
        where.stockData = kUnsetData;
        engine.GetDemandPiecePlacement(p, &where.bar, &where.partData, &where.stock, &where.stockData);
        r.placements.push_back(where);
        LinearTablePiece t;
        engine.GetDemandPiece(p, &t.length, &t.angle1, &t.angle2, &t.data);
        r.demand.push_back(t);
    }
    const int32_t stock = engine.GetNumberOfRepositoryPieces();
    for (int32_t s = 0; s < stock; ++s) {
        LinearTableStock t;
        engine.GetRepositoryPiece(s, &t.length, &t.price, &t.group, &t.data);
        r.stock.push_back(t);
    }
    r.tablesRead = true;
    r.cutPieces = engine.GetNumberOfCutPieces();
    r.totalWaste = engine.GetTotalWaste();
    return r;
}

// One run of the engine on input, its result read inside the finish event.
// The engine's OnFinish is taken for the run; the other events stay as set.
inline LinearResult RunLinearEngine(TCut1D& engine, const LinearInput& input)
{
    struct Capture {
        TCut1D* engine;
        LinearResult result;
    } capture{&engine, {}};
    LoadLinearInput(engine, input);
    engine.OnFinish = {[](void* context) {
                           Capture* c = static_cast<Capture*>(context);
                           c->result = ReadLinearResult(*c->engine);
                       },
                       &capture};
    engine.Optimize();
    engine.OnFinish = {};
    return capture.result;
}

// A demand of the given pieces on the given stock, everything else at its
// default.
inline LinearInput LinearDemand(std::vector<LinearPiece> pieces, std::vector<LinearStock> stock, int32_t kerf = 0)
{
    LinearInput in;
    in.pieces = std::move(pieces);
    in.stock = std::move(stock);
    in.kerf = kerf;
    return in;
}

// The checker's findings, one a line, then the whole result they judge.
inline std::string ExplainLinearFaults(const LinearInput& in, const LinearResult& r,
                                       const std::vector<std::string>& faults)
{
    std::string s;
    for (const std::string& line : faults) s += line + "\n";
    return s + FormatLinearResult(in, r);
}
