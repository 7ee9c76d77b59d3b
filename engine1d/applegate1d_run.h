#pragma once
// The working state of one column-generation call: the piece and bar kinds
// with what is left of them, the pattern list, and the steps of a pass.

#include "engine1d/lp/activity.h"
#include "engine1d/part1d.h"
#include "engine1d/solution_cut1d.h"
#include "engine1d/stock1d.h"
#include "model/lista.h"

#include <cstdint>
#include <vector>

class TCut1D;

class ApplegateRun {
public:
    static constexpr int32_t kMaxEnumerated = 1000;
    static constexpr int32_t kMaxPricedPerPass = 300;

    ApplegateRun(SolutionCut1D& candidate, const part1d_array& parts, const stock1d_array& stock, int32_t kerf,
                 int32_t effort, int32_t scrapLimit, int32_t remnantLimit, TCut1D& engine);
    ~ApplegateRun();
    ApplegateRun(const ApplegateRun&) = delete;
    ApplegateRun& operator=(const ApplegateRun&) = delete;

    void solve();
    void solveFromBars(TLista& bars);

    // --- planning (applegate1d_planning.cpp)
    // false when it gives up (too many patterns or too large a search).
    bool exactCover();
    void enumeratePatterns();
    void patternGeneration();
    bool limitedCover(int64_t nodeLimit);
    void initialPatterns();
    bool solveRelaxation(std::vector<double>& duals);
    TActivity* pricePattern(const std::vector<double>& duals);
    TActivity* greedyPricing(int32_t stockKind, const std::vector<double>& duals);
    // The best pattern of one stock kind, from the knapsack of this pricing
    // where that holds the kind's length, else from one filled for it: the
    // table is taken to be filled by these duals (pricePattern starts each
    // pricing with none).
    TActivity* knapsackPricing(int32_t stockKind, const std::vector<double>& duals);
    // false when the table cannot be had (too long a bar, no memory).
    bool fillKnapsack(int32_t capacity, const std::vector<double>& duals);
    // false when a bar of that length is not priced by a knapsack.
    bool growKnapsack(int32_t capacity);
    void reserveKnapsack();

    // --- passes (applegate1d.cpp)
    int32_t cutPatterns(bool fromBars, bool& stockRanOut);
    void tidyKinds(bool stockRanOut);
    void residual(bool fromBars);
    bool allValuesBelowOne() const;
    void clearPatterns();
    void appendPattern(TActivity* pattern);
    bool makePatternsFromBars(TLista& bars);

    bool limitsSet() const { return m_scrapLimit != 0 || m_remnantLimit != 0; }
    int32_t rows() const { return m_partKinds.count; }
    int32_t kindLength(int32_t k) const { return m_partKinds[k].length; }

    SolutionCut1D& m_candidate;
    const part1d_array& m_parts;
    const stock1d_array& m_stock;
    int32_t m_kerf;
    int32_t m_effort;
    int32_t m_scrapLimit;
    int32_t m_remnantLimit;
    TCut1D& m_engine;

    part1d_array_merged m_partKinds;
    std::vector<int32_t> m_partMap;
    stock1d_array_merged m_stockKinds;
    std::vector<int32_t> m_stockMap;
    TLista m_patterns;                 // of TActivity, owned
    std::vector<TActivity*> m_byPosition;
    std::vector<int32_t> m_tagged;     // per part kind: its tagged pattern, -1 for none

    // The knapsack of one pricing, over every length up to the longest bar
    // asked for, kept from call to call; only the cells a fill reached are
    // reset before the next.
    struct Knapsack {
        int32_t capacity = -1;         // filled for bars up to this length; -1: not filled
        int32_t best = -1;             // where the pattern for a bar of that length ends
        std::vector<double> value;     // per length: the best dual value, -1 where not reached
        std::vector<int32_t> lastKind; // the kind the best value's pattern ends with
        std::vector<int32_t> reached;  // the lengths reached, in the order they were
        size_t reachedCount = 0;
    };
    Knapsack m_knapsack;
    uint8_t m_secondChance = 0;
};
