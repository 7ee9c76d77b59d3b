#pragma once
// The engine's side of the single-bar optimiser's callbacks: the fields the
// drivers' callbacks read and write, the context record each driver makes
// for one bar, and the five callbacks (stagnation, one-shot, emit-all,
// emit-one and evaluation). Every callback takes the engine fields as its
// first context value and the driver's context record as its second.

#include "engine1d/part1d.h"
#include "engine1d/stock1d.h"

#include <cstdint>
#include <vector>

class SolutionCut1D;
class TCut1D;
class TSingleBarOptimization;

// Held by the linear engine for the life of its single-bar optimiser.
struct SingleBarEngineFields {
    TSingleBarOptimization* m_optimizer = nullptr;
    const uint8_t* m_engineIdle = nullptr; // the engine's idle flag: 1 once the run was stopped
    TCut1D* m_engine = nullptr;            // pulsed once a generation
    int32_t m_stagnationCounter = 0;       // generations without improvement
    int32_t m_stagnationLimit = 10;
    int32_t m_evaluatedPieceCount = 0;     // written by the evaluation callback
    double m_evaluatedLeftover = 0.0;
};

// Made by a driver for one use of the optimiser.
struct SingleBarContext {
    SolutionCut1D* m_candidate = nullptr;
    const part1d* m_parts = nullptr;   // the portfolio's part table
    int32_t m_partCount = 0;
    const stock1d* m_stock = nullptr;  // the stock order
    int32_t m_stockCount = 0;
    // For each part handed to the optimiser, its position in m_parts.
    const std::vector<int32_t>* m_positions = nullptr;
    // emit-all: stock order position of the first bar to emit; emit-one: of the bar's entry.
    int32_t m_stockPosition = 0;
};

// Generation callbacks.
void stagnationCallback(void* engine, void* context);
void oneShotCallback(void* engine, void* context);
// Result callbacks.
void emitAllCallback(void* engine, void* context);
void emitOneCallback(void* engine, void* context);
void evaluationCallback(void* engine, void* context);
