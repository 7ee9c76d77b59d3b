/*
 * Runs the single-bar optimiser with its own callbacks and keeps what they saw for the tests. The
 * engine fields point at the harness's optimiser and idle flag, and run passes this harness as the
 * callback context. onResult copies the counts, leftover, weight, gross waste, end cut and every
 * copy's pieces while still inside the callback. onGeneration counts the calls, notes whether a
 * pattern was visible mid-run, tries to change the part count, and then forwards to the chosen
 * generation callback.
 */
#pragma once
// Drives the single-bar optimiser as an engine would and records what its
// callbacks see.

#include "engine1d/single_bar_callbacks.h"
#include "engine1d/single_bar_optimization.h"
#include "bar_piece_printer.h"

#include <vector>

namespace single_bar_test {

// A part as tests give it; angles default to 90 and weight to 0.
struct Piece {
    int32_t length;
    double a1 = 90.0;
    double a2 = 90.0;
    double weight = 0.0;
};

class Harness {
public:
    TSingleBarOptimization opt;
    SingleBarEngineFields engine;
    // The engine reads this through a pointer; tests set it to 1 to end the search at the first
    // generation callback.
    uint8_t engineIdle = 0;

    // What the result callback saw.
    int32_t pieceCount = -1;
    int32_t copyCount = -1;
    std::vector<std::vector<bar_piece>> rows;
    double leftover = -1;
    double weight = -1;
    double grossWaste = -1;
    int32_t endCut = -1;
    // Generation callbacks made, and what each saw of the running optimiser.
    int generationCalls = 0;
    bool sawPatternWhileRunning = false;
    void (*generation)(void*, void*) = stagnationCallback;

    Harness() { engine.m_optimizer = &opt; engine.m_engineIdle = &engineIdle; }

    void setParts(const std::vector<Piece>& pieces)
    {
        opt.SetPartCount(static_cast<int32_t>(pieces.size()));
        for (int32_t i = 0; i < static_cast<int32_t>(pieces.size()); ++i) {
            part1d& p = opt.m_parts[i];
            p.length = pieces[i].length;
            p.angle1 = pieces[i].a1;
            p.angle2 = pieces[i].a2;
            p.weight = pieces[i].weight;
            // The index equals the position, so the part fields in rows index m_parts directly.
            p.index = i;
        }
    }

    void setBar(int32_t length, int32_t kerf, int32_t width = 0)
    {
        opt.m_barLength = length;
        opt.m_kerf = kerf;
        opt.m_profileWidth = width;
    }

    void run()
    {
        opt.m_onGeneration = {&Harness::onGeneration, &engine, this};
        opt.m_onResult = {&Harness::onResult, &engine, this};
        opt.Optimize();
    }

    // Only the first row is read; it is empty when the optimiser made no copies.
    std::vector<int32_t> patternParts() const
    {
        std::vector<int32_t> parts;
        if (!rows.empty())
            for (const bar_piece& p : rows[0]) parts.push_back(p.part);
        return parts;
    }

    int64_t patternLength() const
    {
        int64_t sum = 0;
        // Sums part lengths only, without kerf, so a bar length minus this is the gross waste.
        for (int32_t part : patternParts()) sum += opt.m_parts[part].length;
        return sum;
    }

private:
    static void onGeneration(void* engine, void* context)
    {
        auto* h = static_cast<Harness*>(context);
        ++h->generationCalls;
        if (h->opt.GetPieceCount() != 0 || h->opt.GetWeight() != 0.0) h->sawPatternWhileRunning = true;
        // Tests expect the part count to stay unchanged, so this call must have no effect during a
        // run.
        h->opt.SetPartCount(0); // ignored while running
        // The forwarded callback receives the engine fields but a null context.
        h->generation(engine, nullptr);
    }

    static void onResult(void*, void* context)
    {
        auto* h = static_cast<Harness*>(context);
        TSingleBarOptimization& o = h->opt;
        h->pieceCount = o.GetPieceCount();
        h->copyCount = o.GetCopyCount();
        h->leftover = o.GetLeftover();
        h->weight = o.GetWeight();
        h->grossWaste = o.grossWaste();
        h->endCut = o.endCut();
        // Rows are filled here because the pattern and copies are freed once this callback
        // returns.
        h->rows.assign(static_cast<size_t>(h->copyCount), {});
        for (int32_t r = 0; r < h->copyCount; ++r)
            for (int32_t j = 0; j < h->pieceCount; ++j) {
                bar_piece p;
                o.GetCopyPiece(j, r, p);
                h->rows[static_cast<size_t>(r)].push_back(p);
            }
    }
};

} // namespace single_bar_test
