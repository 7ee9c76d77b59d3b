#pragma once
// The bar-cutting engine as its callers see it: demand and stock tables, the
// settings, four events and the result of the run in progress. A run cuts the
// demand pieces out of the stock bars with as little waste as it can find,
// or tries a range of stock lengths one after another (the stock-length
// sweep), and hands its result to the caller inside the finish event.

#include "engine1d/bar_utilization.h"
#include "engine1d/part1d.h"
#include "engine1d/single_bar_callbacks.h"
#include "engine1d/solution_cut1d.h"
#include "engine1d/stock1d.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSingleBarOptimization;

// An event: a function of one untyped context pointer, and that pointer.
// Callers assign both members directly, e.g. engine.OnFinish = {&onFinish, this}.
struct TCut1DEvent {
    void (*m_function)(void* context) = nullptr;
    void* m_context = nullptr;
};

class TCut1D {
public:
    static constexpr double kTolerance = 0.00001;
    static constexpr int32_t kMaxOptimizationLevel = 200;

    TCut1D();
    ~TCut1D();
    TCut1D(const TCut1D&) = delete;
    TCut1D& operator=(const TCut1D&) = delete;

    // --- Setters. Those that change the tables or the settings are ignored
    // while a run is in progress (from inside its events).
    void set_NumberOfDemandPieces(int32_t n);
    // A length of 0 or below is refused: the record keeps length 0 (and its
    // data, so the caller can still read it back) and is never cut.
    void SetDemandPiece3(int32_t index, int32_t length, double angle1, double angle2, double weight, int32_t value,
                         intptr_t data);
    void SetDemandPieceLengthAndAngles(int32_t index, int32_t length, double angle1, double angle2, intptr_t data);
    void set_NumberOfRepositoryPieces(int32_t n);
    // A length of 0 or below is refused as for the demand; price, group and
    // data are still stored.
    void SetRepositoryPiece2(int32_t index, int32_t length, double price, int32_t group, intptr_t data);
    void set_OptimizationLevel(int32_t level);
    void set_Width(int32_t width);
    void set_BladeWidth(int32_t width);
    void set_RandomSeed(int32_t seed);
    void set_MaxPiecesPerBar(int32_t n);
    void set_MaxGarbageWaste(int32_t length);
    void set_MinReusedWaste(int32_t length);
    void SetStockLengthRange(int32_t from, int32_t to, int32_t step);

    // One run: calls OnFinish once at its end and returns after it. Ignored
    // when called from inside a run's events.
    void Optimize();
    // Asks the run in progress to end; it still ends with OnFinish.
    void Stop();
    // Whether the pieces of a bar, in bar order and with their turn flags,
    // meet end to end (the first one leading with a square end).
    bool AnglesMatch(const bar_piece* pieces, int32_t n) const;

    // --- Getters. They write through the pointers (a null pointer is
    // skipped) and write nothing when their guard fails.
    int32_t GetNumberOfDemandPieces() const;
    void GetNumberOfDemandPieces(int32_t* n) const;
    void GetDemandPiece(int32_t index, int32_t* length, double* angle1, double* angle2, intptr_t* data) const;
    // Not cut: bar position -1, stock index -1, stock data -1.
    void GetDemandPiecePlacement(int32_t index, int32_t* barPosition, intptr_t* pieceData, int32_t* stockIndex,
                                 intptr_t* stockData) const;
    int32_t GetNumberOfRepositoryPieces() const;
    void GetNumberOfRepositoryPieces(int32_t* n) const;
    void GetRepositoryPiece(int32_t index, int32_t* length, double* price, int32_t* group, intptr_t* data) const;
    void GetRepositoryPieceLength(int32_t index, int32_t* length, intptr_t* data) const;
    // 0 while a run is working.
    int32_t GetNumberOfBars() const;
    void GetNumberOfBars(int32_t* n) const;
    int32_t GetNumberOfCutPieces() const;
    void GetNumberOfCutPieces(int32_t* n) const;
    double GetTotalWaste() const;
    void GetTotalWaste(double* waste) const;
    void GetBarStock(int32_t bar, int32_t* stockIndex, intptr_t* stockData) const;
    void GetBarNumberOfPieces(int32_t bar, int32_t* count, int32_t* stockIndex, intptr_t* stockData) const;
    void GetBarWaste(int32_t bar, double* waste, int32_t* stockIndex, intptr_t* stockData) const;
    void GetBarPiece(int32_t bar, int32_t piece, int32_t* stockIndex, int32_t* partIndex, int32_t* turnOx,
                     int32_t* turnOy, int32_t* turnOz, intptr_t* stockData, intptr_t* partData) const;

    TCut1DEvent OnProgress;
    TCut1DEvent OnNextMethod;
    TCut1DEvent OnLengthRun;
    TCut1DEvent OnFinish;

    // --- Read access to the settings.
    int32_t optimizationLevel() const { return m_level; }
    int32_t width() const { return m_width; }
    int32_t bladeWidth() const { return m_kerf; }
    int32_t randomSeed() const { return m_seed; }
    int32_t maxPiecesPerBar() const { return m_maxPieces; }
    int32_t maxGarbageWaste() const { return m_scrapLimit; }
    int32_t minReusedWaste() const { return m_remnantLimit; }
    bool limitsSet() const { return m_scrapLimit != 0 || m_remnantLimit != 0; }
    void stockLengthRange(int32_t* from, int32_t* to, int32_t* step) const;
    int32_t stockGroupCount() const { return static_cast<int32_t>(m_stockGroups.size()); }

    // --- The run's state, for the engine's own methods.
    bool idle() const { return m_idle != 0; }
    bool stopped() const { return m_stop != 0; }
    bool running() const { return m_running != 0; }
    uint8_t& completionFlag() { return m_completion; }
    SingleBarEngineFields& singleBarFields() { return m_fields; }
    TSingleBarOptimization& singleBar() { return *m_singleBar; }
    const part1d_array& demandTable() const { return m_demand; }
    const stock1d_array& stockTable() const { return m_stock; }
    void raiseProgress();
    void raiseNextMethod();
    // For the inner loops of long methods: raises the progress event when
    // kPulseMs have passed since the last one, so the caller's window keeps
    // answering and Stop is heard. Only the clock decides, never the search:
    // the plans are the same however often it fires.
    void pulse();
    static constexpr int64_t kPulseMs = 20;
    // The clock of pulse() starts afresh with each run.
    void startPulses();

private:
    void raise(const TCut1DEvent& event);
    void normalRun(part1d_array& parts);
    void sweep(part1d_array& parts);
    void anglePass(const part1d_array& parts, const stock1d_array& s1, const stock1d_array& s2,
                   SolutionCut1D& target);
    void sizeSolution(SolutionCut1D& s) const;
    void countPiecesCut();
    void indexBars();
    const BarUtilization* barAt(int32_t position) const;
    bool stockDataAt(int32_t stockIndex, intptr_t* data) const;

    uint8_t m_stop = 0;
    uint8_t m_idle = 1;
    // Keeps the setters out from the start of a run until its finish event;
    // Stop does not lift it.
    uint8_t m_running = 0;
    // Set for the whole of Optimize, finish event included, so that a handler
    // cannot start a nested run.
    uint8_t m_inOptimize = 0;
    uint8_t m_completion = 0;
    // When the progress event was last raised (steady clock, nanoseconds).
    int64_t m_lastProgressNs = 0;

    part1d_array m_demand;
    stock1d_array m_stock;
    SolutionCut1D m_solution;
    int32_t m_piecesCut = 0;
    std::vector<int32_t> m_stockGroups; // last S1 position of every stock group
    int32_t m_sweepFrom = 0;
    int32_t m_sweepTo = 0;
    int32_t m_sweepStep = 1;

    int32_t m_level = 1;
    int32_t m_width = 0;
    int32_t m_kerf = 0;
    int32_t m_seed = 0;
    int32_t m_maxPieces = 0;
    int32_t m_scrapLimit = 0;
    int32_t m_remnantLimit = 0;

    std::unique_ptr<TSingleBarOptimization> m_singleBar;
    SingleBarEngineFields m_fields;
    // The solution's bars by position while its result can be read.
    std::vector<const BarUtilization*> m_barIndex;
};
