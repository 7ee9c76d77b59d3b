#pragma once
// The one-sheet optimiser: it holds one stock sheet (size, trims, holes), the
// options of the run and the pieces the multi-sheet driver chose for the
// sheet, picks the pieces offered to a genetic engine with an upper bound of
// what the sheet can hold, forms the priority groups, tests a placement
// against the fit rules and the holes, and hands its best layout back through
// its getters. The engines read and write its public fields.

#include "engine2d/cut2dx_chromosome.h"
#include "engine2d/free_rectangle.h"
#include "engine2d/my_ansi_string.h"
#include "engine2d/sheet_records.h"

#include <cstdint>
#include <vector>

// An engine event: a function of one untyped context, and that context.
using SheetEventHandler = void (*)(void* context);

// Sorted distinct hole coordinates along one axis, owned.
struct CoordinateList {
    int32_t* values = nullptr;
    int32_t count = 0;

    CoordinateList() = default;
    CoordinateList(const CoordinateList&) = delete;
    CoordinateList& operator=(const CoordinateList&) = delete;
    ~CoordinateList() { release(); }
    void release()
    {
        delete[] values;
        values = nullptr;
        count = 0;
    }
};

// A run of identical offered pieces: the area of one and how many there are.
struct AreaRun {
    double area = 0.0;
    int32_t count = 0;
};

struct IntPair {
    int32_t first = 0;
    int32_t second = 0;
};

class TCutSingleSheet2D {
public:
    int32_t wasteType = 0;
    // The basic CNC text after an N-stage run that built one, else empty.
    MyAnsiString message;
    stock_hole* holes = nullptr;
    int32_t holeCount = 0;
    // Priority groups of the pieces offered to the engine.
    int32_t groupCount = 0;
    int32_t* groupEnds = nullptr;
    int32_t* groupOfPiece = nullptr;
    uint8_t* sameSize = nullptr;
    // Population parameter P, at least 1 once set.
    int32_t population = 0;
    int32_t sheetWidth = 0;
    int32_t sheetHeight = 0;
    int32_t bladeWidth = 0;
    int32_t maximalCutLength = 0;
    // 1 when the maximal cut length came from the option for this sheet.
    uint8_t cutLengthLimitGiven = 0;
    int32_t firstDirection = 0;
    // Identical copies of the best layout that the pieces allow.
    int32_t numberOfCopies = 0;
    int32_t leftTrim = 0;
    int32_t topTrim = 0;
    int32_t bottomTrim = 0;
    int32_t rightTrim = 0;
    // 1 while no engine runs; the engines clear it and set it when they end.
    uint8_t notRunning = 1;
    // The smallest leftover strips of the fit tests.
    int32_t breakageX = 0;
    int32_t breakageY = 0;
    int32_t seed = 0;
    // Set by the engines when a generation improved the best individual.
    int32_t improved = 1;
    int32_t onlySameHeight = 0;
    int32_t heightTolerance = 0;
    int32_t cutAllStripsFirst = 1;
    uint8_t runningNStages = 0;
    uint8_t runningNested = 0;
    uint8_t runningGuillotine = 0;
    int32_t numberOfStages = 2;
    SheetEventHandler onGeneration = nullptr;
    void* onGenerationContext = nullptr;
    SheetEventHandler onSheetFinished = nullptr;
    void* onSheetFinishedContext = nullptr;
    // Called often from the long work between two generations (filling a
    // population, decoding its children); the handler decides by the clock
    // whether anyone hears of it. It never changes the search.
    SheetEventHandler onPulse = nullptr;
    void* onPulseContext = nullptr;
    void pulse() const
    {
        if (onPulse) onPulse(onPulseContext);
    }
    // A comparison the engines' individuals may be given instead of their own
    // (-1: the first is better); never set within the program.
    int (*comparisonHook)(const void* first, const void* second) = nullptr;
    Cut2DXChromosome best;
    // The pieces the driver chose for this sheet, each with index = its
    // position in the list.
    int32_t pieceListCount = 0;
    part2d* pieceList = nullptr;
    int32_t pieceListCapacity = 0;
    int32_t stagnationLimit = 1;
    int32_t generateBasicCNC = 0;
    int32_t minimalUsefulSize = 0;
    int32_t singlePieceStrips = 0;
    // Working fields the genetic engines share: set when every offered item
    // has the size of the first; the position of the last generation's best.
    uint8_t allItemsIdentical = 0;
    int32_t bestIndex = 0;

    TCutSingleSheet2D();
    TCutSingleSheet2D(const TCutSingleSheet2D&) = delete;
    TCutSingleSheet2D& operator=(const TCutSingleSheet2D&) = delete;
    ~TCutSingleSheet2D();

    // Room for n pieces in the piece list (its count becomes 0).
    void allocatePieceList(int32_t n);
    void freePieceList();

    // Setters act only while no engine runs, except the seed, the number of
    // stages, the CNC option and the holes.
    void SetWidth(int32_t v);
    void SetHeight(int32_t v);
    void SetBladeWidth(int32_t v);
    void SetLeftTrim(int32_t v);
    void SetTopTrim(int32_t v);
    void SetBottomTrim(int32_t v);
    void SetRightTrim(int32_t v);
    // Along y.
    void SetMinimalWidthBreakage(int32_t v);
    // Along x.
    void SetMinimalLengthBreakage(int32_t v);
    void SetPopulation(int32_t v);
    void SetFirstDirection(int32_t v);
    void SetMaximalCutLength(int32_t v);
    void SetOnlySameHeight(int32_t v);
    void SetCutAllStripsFirst(int32_t v);
    void SetWasteType(int32_t v);
    void SetHeightTolerance(int32_t v);
    void SetSeed(int32_t v);
    void SetNumberOfStages(int32_t v);
    void SetGenerateBasicCNC(int32_t v);
    void SetHoleCount(int32_t count);
    void SetHole(int32_t i, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value);
    void Stop();

    int32_t GetWidth() const { return sheetWidth; }
    int32_t GetHeight() const { return sheetHeight; }
    int32_t GetPieceListCount() const { return pieceListCount; }
    int32_t GetNumberOfPieces() const;
    int32_t GetNumberOfCuts() const;
    int32_t GetNumberOfWastes() const;
    int32_t GetNumberOfCopies() const;
    int32_t GetNumberOfCncMoves() const;
    int32_t GetImproved() const;
    void GetLastPosition(int32_t& x, int32_t& y) const;
    void GetCut(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, int32_t& thickness,
                int32_t& level, int32_t& count) const;
    void GetWaste(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const;
    // Piece i of copy c: its geometry, and the list piece that copy puts
    // there.
    void GetPiece(int32_t i, int32_t c, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                  uint8_t& rotated, int32_t& partIndex, int32_t& userData) const;
    // -1 not placed, c placed in copy c; -1 as well outside the conditions.
    int32_t GetItemPlacement(int32_t i) const;
    void GetCncMove(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, int32_t& thickness,
                    uint8_t& inserted, int32_t& level, int32_t& count) const;
    MyAnsiString GetMessage() const;

    // The pieces offered to the engine (in list order, at most as many of a
    // run as their area fits the sheet) and the capacity, an upper bound of
    // the pieces the sheet can hold counted from the smallest up.
    void SelectOffered(std::vector<part2d>& offered, int32_t& n, int32_t& capacity) const;
    // Ascending by area, areas within 0.01 counting as equal.
    static void SortAreaRuns(AreaRun* runs, int32_t count);
    void GroupPieces(const part2d* pieces, int32_t n);
    void FreeGroups();
    static void SwapPairs(IntPair& a, IntPair& b);

    // The three runs fill the sheet with pieces of the piece list by one
    // engine (strategy: the seeding order 0 .. 4), tidy and sequence the
    // layout, count its copies and call the sheet-finished callback, the only
    // place where the layout getters see the layout.
    void RunGuillotine(int32_t strategy);
    void RunNStages(int32_t strategy);
    void RunNested(int32_t strategy);
    // How many identical copies of the best layout the piece list fills; the
    // pieces each further copy uses go into the piece table and placements.
    void CountCopies();
    // Mirror a layout across the middle of a sheet W wide (X) or H high (Y).
    static void MirrorX(Cut2DXChromosome& layout, int32_t W);
    static void MirrorY(Cut2DXChromosome& layout, int32_t H);

    // Whether a piece fits the waste with its top-left corner meant for
    // (x, y), against the sheet's trims, the breakages, the blade width and,
    // with the position check, the holes.
    bool FitsAt(int32_t width, int32_t height, const sheet_region& waste, bool turned, int32_t x,
                int32_t y, bool positionCheck, const stock_hole* sheetHoles, int32_t sheetHoleCount) const;
    bool FitsAt(const part2d& piece, const sheet_waste& waste, bool turned, int32_t x, int32_t y,
                bool positionCheck, const stock_hole* sheetHoles, int32_t sheetHoleCount) const;
    bool FitsAt(const part2d& piece, const sheet_region& waste, bool turned, int32_t x, int32_t y,
                bool positionCheck, const stock_hole* sheetHoles, int32_t sheetHoleCount) const;
    // Whether the region's inside meets a hole: touching one is allowed, and a
    // hole without area (a line, a point) is hit only by a region lying
    // across it.
    static bool HitsHole(const sheet_region& region, const stock_hole* sheetHoles, int32_t sheetHoleCount);
    // Sorted distinct hole x coordinates from the left trim on and y
    // coordinates from the top trim on.
    void HoleCoordinates(const stock_hole* sheetHoles, int32_t sheetHoleCount, CoordinateList& xs,
                         CoordinateList& ys) const;
    static void FreeCoordinateLists(CoordinateList& xs, CoordinateList& ys);

private:
    bool idle() const { return notRunning != 0; }
};
