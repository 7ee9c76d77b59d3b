#pragma once
// The sheet-cutting engine as its callers see it: a demand table of pieces
// and a stock table of sheets in integer sizes, the options, two events, the
// three start methods and the result of the run, which the caller reads
// inside the finish event. A run lays the pieces out on as few and as well
// used stock sheets as it can.

#include "engine2d/global_solution.h"
#include "engine2d/sheet_records.h"
#include "engine2d/single_sheet.h"

#include <cstdint>
#include <memory>
#include <vector>

class Chromosome;
struct LayoutOrderOptions;

// An event: a function of one untyped context pointer, and that pointer.
// Callers assign both members directly, e.g. engine.OnFinish = {&onFinish, this}.
struct TCut2DEvent {
    void (*m_function)(void* context) = nullptr;
    void* m_context = nullptr;
};

class TCut2D {
public:
    static constexpr int32_t kDefaultMaximalCutLength = 1073741824;

    TCut2D();
    TCut2D(const TCut2D&) = delete;
    TCut2D& operator=(const TCut2D&) = delete;
    virtual ~TCut2D();

    // --- Options. Ignored from a start method's entry until it returns (so
    // also inside both events), except set_RandomSeed, which always stores.
    void set_BladeWidth(int32_t width);
    // Smallest leftover strip along y; not given (-1) until set.
    void set_MinimalWidthBreakage(int32_t size);
    // Smallest leftover strip along x; not given (-1) until set.
    void set_MinimalLengthBreakage(int32_t size);
    void set_OptimizationLevel(int32_t level);
    void set_RandomSeed(int32_t seed);
    // Below 1: 0, no limit (the larger sheet side plus one blade width).
    void set_MaximalCutLength(int32_t length);
    void set_FirstDirectionMultiStages(int32_t direction);
    void set_CutAllStripsFirst(int32_t flag);
    void set_OnlyPiecesOfTheSameHeightInAStrip(int32_t flag);
    void set_HeightTolerance(int32_t tolerance);
    void set_NumberOfStages(int32_t stages);
    void set_MinimalUsefulSize(int32_t size);
    void set_GenerateBasicCNC(int32_t flag);
    void set_SinglePieceStrips(int32_t flag);
    void set_WasteType(int32_t type);

    // --- Tables, ignored while a run is in progress. An entry index outside
    // the table does nothing.
    // n > 0: n default pieces (index = position); otherwise no table.
    void set_NumberOfDemandPieces(int32_t n);
    // n >= 1: n default sheets (index = position); otherwise no table.
    void set_NumberOfRepositoryPieces(int32_t n);
    // A rotation byte of 0 keeps the orientation, any other lets the piece
    // turn. A width or height of 0 or below is refused: the entry is stored
    // as 0 x 0 with its other data (so the caller can read its user data
    // back) and is never placed.
    void SetDemandPiece(int32_t i, int32_t width, int32_t height, uint8_t rotation, intptr_t userData,
                        int32_t value);
    // The same with the grain byte; the rotation byte is not given (255).
    void SetDemandPieceWithGrain(int32_t i, int32_t width, int32_t height, uint8_t grain, intptr_t userData,
                                 int32_t value);
    // value is the sheet's priority (smaller first). holeCount zero holes are
    // reserved; a negative hole count does nothing. A size of 0 or below is
    // refused as for pieces: such a sheet takes no piece. Negative trims
    // count as 0. The area is width x height.
    void SetRepositoryPiece(int32_t i, int32_t width, int32_t height, int32_t topTrim, int32_t leftTrim,
                            int32_t bottomTrim, int32_t rightTrim, intptr_t userData, int32_t value,
                            int32_t holeCount);
    // The same with the grain byte and the area as the caller gives it.
    void SetRepositoryPieceWithGrain(int32_t i, int32_t width, int32_t height, int32_t topTrim,
                                     int32_t leftTrim, int32_t bottomTrim, int32_t rightTrim, intptr_t userData,
                                     int32_t value, int32_t holeCount, uint8_t grain, double area);
    // Sets the corners of hole h of sheet i, which no piece may cover, in the
    // sheet's coordinates (origin at its top-left corner, trims included).
    // A hole may be a line or a point (x1 == x2, y1 == y2 or both): no piece
    // may lie across it, though a piece's edge may run along it. Refused,
    // leaving the hole as it was, when h is not one of the holes the sheet was
    // given, or the rectangle is turned inside out or reaches past the
    // sheet's edges.
    void SetRepositoryPieceHole(int32_t i, int32_t h, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // --- Runs. Each returns when the run is over, having raised OnFinish
    // once, unless the demand or the stock table is empty: then it returns at
    // once, without an event. Ignored when called from inside a run's events.
    void StartNStages();
    void StartGuillotine();
    void StartNested();
    // Asks the run in progress to end early; it still ends with OnFinish and
    // the best result so far. Does not lift the guard of the setters.
    void Stop();

    // --- Getters. They write through the pointers (a null pointer is
    // skipped) and leave every output untouched when their guard fails,
    // except where said. The result getters answer only outside the search,
    // which in practice means inside OnFinish: after the event the result is
    // gone.
    int32_t GetNumberOfDemandPieces() const;
    int32_t GetNumberOfRepositoryPieces() const;
    // Pieces placed by the last run; 0 during the search.
    int32_t GetNumberOfPlacedPieces() const;
    // Sheet layouts of the result; 0 during the search and after the run.
    int32_t GetNumberOfSheets() const;
    void GetDemandPiece(int32_t i, int32_t* width, int32_t* height, uint8_t* rotation, intptr_t* userData,
                        int32_t* value) const;
    void GetDemandPieceWithGrain(int32_t i, int32_t* width, int32_t* height, uint8_t* grain, intptr_t* userData,
                                 int32_t* value) const;
    void GetRepositoryPiece(int32_t i, int32_t* width, int32_t* height, int32_t* topTrim, int32_t* leftTrim,
                            int32_t* bottomTrim, int32_t* rightTrim, intptr_t* userData, int32_t* value,
                            int32_t* holeCount) const;
    void GetRepositoryPieceWithArea(int32_t i, int32_t* width, int32_t* height, int32_t* topTrim,
                                    int32_t* leftTrim, int32_t* bottomTrim, int32_t* rightTrim,
                                    intptr_t* userData, int32_t* value, int32_t* holeCount, double* area) const;
    void GetRepositoryPieceWithGrain(int32_t i, int32_t* width, int32_t* height, int32_t* topTrim,
                                     int32_t* leftTrim, int32_t* bottomTrim, int32_t* rightTrim,
                                     intptr_t* userData, int32_t* value, int32_t* holeCount,
                                     uint8_t* grain) const;
    // The corners of hole h of sheet i.
    void GetRepositoryPieceHole(int32_t i, int32_t h, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2) const;
    // A sheet index outside the result gives a count of 0 and leaves the
    // stock outputs.
    void GetSheetNumberOfPieces(int32_t sheet, int32_t* count, int32_t* stockIndex, intptr_t* stockUserData) const;
    void GetSheetNumberOfCuts(int32_t sheet, int32_t* count, int32_t* stockIndex, intptr_t* stockUserData) const;
    void GetSheetNumberOfWastes(int32_t sheet, int32_t* count, int32_t* stockIndex, intptr_t* stockUserData) const;
    void GetSheetStock(int32_t sheet, int32_t* stockIndex, intptr_t* stockUserData) const;
    void GetSheetPiece(int32_t sheet, int32_t j, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2,
                       uint8_t* rotated, int32_t* stockIndex, int32_t* partIndex, intptr_t* stockUserData,
                       intptr_t* partUserData) const;
    void GetSheetCut(int32_t sheet, int32_t j, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2,
                     int32_t* thickness, int32_t* level, int32_t* stockIndex, intptr_t* stockUserData) const;
    void GetSheetWaste(int32_t sheet, int32_t j, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2,
                       int32_t* stockIndex, intptr_t* stockUserData) const;
    void GetSheetWasteSurface(int32_t sheet, double* surface, int32_t* stockIndex, intptr_t* stockUserData) const;
    void GetSheetCutLength(int32_t sheet, double* length, int32_t* stockIndex, intptr_t* stockUserData) const;
    void GetTotalWasteSurface(double* surface) const;
    // For an unplaced piece the sheet number, the stock index and the stock
    // user data are all the stock count.
    void GetDemandPiecePlacement(int32_t i, int32_t* sheet, int32_t* stockIndex, intptr_t* partUserData,
                                 intptr_t* stockUserData) const;

    // Raised once per generation of every one-sheet genetic run; the handler
    // may call Stop.
    TCut2DEvent OnProgress;
    // Raised from the long work between two generations (a large piece
    // list's population filled, its children decoded) once kPulseMs have
    // passed since the last progress or pulse event, so that a caller that
    // pumps its messages from it keeps answering and Stop is heard. Only the
    // clock decides, never the search: the plans are the same however often
    // it fires. The handler may call Stop.
    TCut2DEvent OnPulse;
    static constexpr int64_t kPulseMs = 20;
    // The least time between two events that a pulse waits for; 0 makes
    // every pulse heard, which lets a test see each one.
    void setPulseInterval(int64_t ms) { m_pulseNs = ms > 0 ? ms * 1000000 : 0; }
    // Raised once at the end of every run that had pieces and sheets.
    TCut2DEvent OnFinish;

    // --- Read access to the options and the state.
    int32_t bladeWidth() const { return m_bladeWidth; }
    int32_t minimalWidthBreakage() const { return m_minimalWidthBreakage; }
    int32_t minimalLengthBreakage() const { return m_minimalLengthBreakage; }
    int32_t optimizationLevel() const { return m_optimizationLevel; }
    int32_t randomSeed() const { return m_randomSeed; }
    int32_t maximalCutLength() const { return m_maximalCutLength; }
    int32_t firstDirectionMultiStages() const { return m_firstDirection; }
    int32_t cutAllStripsFirst() const { return m_cutAllStripsFirst; }
    int32_t onlyPiecesOfTheSameHeightInAStrip() const { return m_onlySameHeight; }
    int32_t heightTolerance() const { return m_heightTolerance; }
    int32_t numberOfStages() const { return m_numberOfStages; }
    int32_t minimalUsefulSize() const { return m_minimalUsefulSize; }
    int32_t generateBasicCNC() const { return m_generateBasicCNC; }
    int32_t singlePieceStrips() const { return m_singlePieceStrips; }
    int32_t wasteType() const { return m_wasteType; }
    // False from a start method's entry until it returns.
    bool idle() const { return m_running == 0; }
    // False only while the search runs; true again for the finish event, so
    // that the result getters answer there.
    bool ready() const { return m_ready != 0; }
    bool stopRequested() const { return m_stopRequested != 0; }
    bool runningGuillotine() const { return m_guillotine != 0; }
    bool runningNStages() const { return m_nStages != 0; }
    bool runningNested() const { return m_nested != 0; }

protected:
    // For the multi-sheet driver, which works on these while the search runs.
    TGlobalSolution& result() { return m_result; }
    TGlobalSolution& best() { return m_best; }
    TCutSingleSheet2D& singleSheet() { return *m_singleSheet; }
    const part2d_array& demandTable() const { return m_demand; }
    const stock2d_array& stockTable() const { return m_stock; }
    void raiseProgress();
    void pulse();

private:
    enum class Engine { Guillotine, NStages, Nested };

    // The whole run around the search: the state guard, the breakages of the
    // run, the finish event and the clean-up afterwards.
    void run(Engine engine);
    // The multi-sheet driver plugs in here. It is entered with the ready flag
    // clear, the engine flag of the start method set, both tables holding at
    // least one entry and both breakages resolved for the run (never -1). It
    // must leave the run's solution in m_result (sized, with its maps and
    // totals), free its own working tables and poll m_stopRequested. It must
    // not raise OnFinish: run() raises it and cleans up. The getters find a
    // result's user data through each placed piece's part index (the demand
    // piece's index) and each layout's index_repository (the stock sheet's
    // index); the records' own user data field only holds the entry number.
    // A piece stored as 0 x 0 (a refused size) must never be placed. Virtual
    // so that tests can put a stand-in with a known result in its place.
    virtual void runMultiSheetDriver();
    void finishRun();
    void endRun();
    void releaseTables();
    void raise(const TCut2DEvent& event);

    // --- The multi-sheet driver (tcut2d_driver.cpp, tcut2d_sheet_loop.cpp).
    // Its working state lives only while Optimize runs.
    struct DriverRun;
    struct SheetLoop;
    void Optimize();
    void PrepareTables(DriverRun& run);
    void GroupStock(DriverRun& run);
    void FreeGroups(DriverRun& run);
    // Fills sheets one after another into result, each with the best layout
    // found among the unused sheets of the first stock group that takes a
    // free piece. groupLast: the position of each group's last sheet.
    void RunSheetLoop(TGlobalSolution& result, int32_t P, int32_t strategy, const stock2d* stock,
                      int32_t stockCount, const part2d* pieces, int32_t pieceCount, int32_t groupCount,
                      const int32_t* groupLast, TSheetList& distinctLayouts);
    void SetSingleSheetParameters(const stock2d& sheet, int32_t P);
    // Lists the free pieces that fit the sheet; false when no piece is free.
    bool SelectPiecesForSheet(const stock2d& sheet, const TGlobalSolution& result, SheetLoop& loop);
    void runSingleSheet(int32_t strategy);
    // The one-sheet optimiser's callbacks; context is the TCut2D.
    static void OnSheetGeneration(void* context);
    static void OnSheetFinished(void* context);
    static void OnSheetPulse(void* context);
    void StoreSheetLayout(Chromosome& target, int32_t r) const;
    LayoutOrderOptions layoutOrderOptions() const;
    DriverRun* m_run = nullptr;

    const Chromosome* sheetAt(int32_t sheet) const;
    bool stockUserDataOf(int32_t stockIndex, intptr_t* userData) const;
    bool partUserDataOf(int32_t partIndex, intptr_t* userData) const;

    // Options.
    int32_t m_bladeWidth = 0;
    int32_t m_minimalWidthBreakage = -1;
    int32_t m_minimalLengthBreakage = -1;
    int32_t m_optimizationLevel = 1;
    int32_t m_randomSeed = 0;
    int32_t m_maximalCutLength = kDefaultMaximalCutLength;
    int32_t m_firstDirection = 0;
    int32_t m_cutAllStripsFirst = 0;
    int32_t m_onlySameHeight = 0;
    int32_t m_heightTolerance = 0;
    int32_t m_numberOfStages = 2;
    int32_t m_minimalUsefulSize = 0;
    int32_t m_generateBasicCNC = 0;
    int32_t m_singlePieceStrips = 0;
    int32_t m_wasteType = 0;

    // Tables. The records carry their entry number as user data; the
    // caller's values (pointers, as often as not) are kept beside them.
    part2d_array m_demand;
    std::vector<intptr_t> m_demandUserData;
    // The demand count outlives the table freed after a run.
    int32_t m_demandCount = 0;
    stock2d_array m_stock;
    std::vector<intptr_t> m_stockUserData;

    // State.
    uint8_t m_running = 0;
    uint8_t m_ready = 1;
    uint8_t m_stopRequested = 0;
    // When the last progress or pulse event was raised.
    int64_t m_lastEventNs = 0;
    int64_t m_pulseNs = kPulseMs * 1000000;
    uint8_t m_guillotine = 0;
    uint8_t m_nStages = 0;
    uint8_t m_nested = 0;
    int32_t m_placedCount = 0;
    // The breakages as the caller set them, put back after a run.
    int32_t m_givenWidthBreakage = -1;
    int32_t m_givenLengthBreakage = -1;

    TGlobalSolution m_result;
    TGlobalSolution m_best;
    // The result's layouts by position, for the getters during the finish
    // event.
    std::vector<const Chromosome*> m_sheetIndex;
    std::unique_ptr<TCutSingleSheet2D> m_singleSheet;
};
