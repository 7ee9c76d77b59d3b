#pragma once
// An independent judge of linear cutting results. It knows what a caller hands
// the bar-cutting engine and what the engine's getters report inside the
// finish event, and recomputes every bar from the cutting rules alone (square
// and angled ends, saw cuts measured along the bar, nesting of slanted ends),
// so that a fault in the engine cannot hide behind the same fault here.

#include <cstdint>
#include <string>
#include <vector>

// One kind of demand piece; quantity copies become quantity engine records.
struct LinearPiece {
    int32_t length = 0;
    double angle1 = 90.0;
    double angle2 = 90.0;
    int32_t quantity = 1;
    double weight = 0.0;
    int32_t value = 0;
    intptr_t data = 0; // 0: every copy gets a distinct value of its own (linearPieceData)
};

// One kind of stock bar; count bars become count engine records. The trims
// are taken off the bar before it reaches the engine.
struct LinearStock {
    int32_t length = 0;
    int32_t count = 1;
    double price = 1.0;
    int32_t group = 0;
    int32_t trimStart = 0;
    int32_t trimEnd = 0;
    intptr_t data = 0; // 0: every bar gets a distinct value of its own (linearStockData)

    int32_t usableLength() const { return length - trimStart - trimEnd; }
};

struct LinearInput {
    std::vector<LinearPiece> pieces;
    std::vector<LinearStock> stock;
    int32_t kerf = 0;
    int32_t profileWidth = 0;
    int32_t maxPiecesPerBar = 0; // 0: no limit
    int32_t maxGarbageWaste = 0; // scrap limit
    int32_t minReusedWaste = 0;  // remnant limit
    int32_t optimizationLevel = 1;
    int32_t randomSeed = 0;
};

// One engine record, as the input expands into the engine's tables.
struct LinearPieceRecord {
    int32_t kind = 0;
    int32_t length = 0;
    double angle1 = 90.0; // as the engine stores them: both 90 when either is out of range
    double angle2 = 90.0;
    double weight = 0.0;
    int32_t value = 0;
    intptr_t data = 0;
};

struct LinearStockRecord {
    int32_t kind = 0;
    int32_t length = 0; // usable length
    double price = 1.0;
    int32_t group = 0;
    intptr_t data = 0;
};

std::vector<LinearPieceRecord> ExpandLinearPieces(const LinearInput& input);
std::vector<LinearStockRecord> ExpandLinearStock(const LinearInput& input);
// The distinct values handed with a record whose kind gives no data. They stay
// clear of -1, which the placement getter reports for "no stock".
intptr_t linearPieceData(int32_t record);
intptr_t linearStockData(int32_t record);

// What the getters report inside the finish event.
struct LinearBarPiece {
    int32_t part = -1;
    int32_t turnOx = 0;
    int32_t turnOy = 0;
    int32_t turnOz = 0;
    int32_t stock = -1;      // the stock index reported with the piece
    intptr_t stockData = 0;
    intptr_t partData = 0;
};

struct LinearBar {
    int32_t stock = -1;
    intptr_t stockData = 0;
    int32_t pieceCount = 0; // as reported; pieces holds what was read
    double waste = 0.0;
    std::vector<LinearBarPiece> pieces;
    std::vector<int32_t> stockReports; // the stock index as the other bar getters report it
};

struct LinearPlacement {
    int32_t bar = -1;
    intptr_t partData = 0;
    int32_t stock = -1;
    intptr_t stockData = -1;
};

// The engine's own tables as its table getters report them.
struct LinearTablePiece {
    int32_t length = 0;
    double angle1 = 90.0;
    double angle2 = 90.0;
    intptr_t data = 0;
};

struct LinearTableStock {
    int32_t length = 0;
    double price = 0.0;
    int32_t group = 0;
    intptr_t data = 0;
};

struct LinearResult {
    std::vector<LinearBar> bars;
    std::vector<LinearPlacement> placements; // one per demand record
    int32_t cutPieces = 0;
    double totalWaste = 0.0;
    bool tablesRead = false; // the two tables below are only compared when read
    std::vector<LinearTablePiece> demand;
    std::vector<LinearTableStock> stock;
};

struct LinearCheckOptions {
    // Every piece that fits alone on a stock bar left unused must be cut. Holds
    // for a run that was not stopped; scrap and remnant limits lift it anyway.
    bool requireComplete = true;
    // No leftover strictly between the scrap and the remnant limit. The engine
    // steers away from such leftovers but may still leave one (a greedy fill
    // gives back only one piece), so this is asked for, not assumed.
    bool leftoverLimits = false;
};

// Every violation found, as readable text; empty when the result is sound.
std::vector<std::string> CheckLinearLayout(const LinearInput& input, const LinearResult& result,
                                           const LinearCheckOptions& options = {});

// Fills the placements, piece stock and data fields, the cut-piece count and
// the total waste from the bars, as a sound engine would report them; hand-made
// results start from bars and wastes only.
void CompleteLinearResult(const LinearInput& input, LinearResult& result);

// The geometry of one bar, recomputed: how much of the bar its pieces and saw
// cuts take, and the leftover behind the closing cut. Pieces are engine record
// positions with their turn flags.
struct LinearBarGeometry {
    double used = 0.0;
    double leftover = 0.0;
};
LinearBarGeometry MeasureLinearBar(const LinearInput& input, int32_t barLength, const std::vector<LinearBarPiece>& pieces);

// Figures of a result for reports and benchmarks.
struct LinearSummary {
    int32_t bars = 0;
    int32_t piecesCut = 0;
    int32_t piecesUncut = 0;
    int64_t barLength = 0;   // total length of the bars used
    int64_t cutLength = 0;   // total length of the pieces cut
    double leftover = 0.0;   // the reported wastes, summed
    double wastePercent = 0.0; // (bar length - cut length) / bar length, saw cuts included
};
LinearSummary SummarizeLinearResult(const LinearInput& input, const LinearResult& result);

// ceil(sum(l + k) / (L + k)) over the pieces that fit a bar of length L. With
// square ends, or slanted ends on a profile without width, no layout of those
// pieces on bars of length L needs fewer bars.
int64_t LinearLowerBound(const LinearInput& input, int32_t barLength);

// A readable listing of a result, for test failure messages.
std::string FormatLinearResult(const LinearInput& input, const LinearResult& result);
