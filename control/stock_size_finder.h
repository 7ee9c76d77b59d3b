#pragma once
// The search for the stock size that suits one material's demand best. For
// every candidate size of a range the material's pieces are run through an
// engine as if the stock held enough sheets or bars of exactly that size;
// each run gives one result: how many sheets or bars the demand needs, how
// much of it fitted, and the waste. Bars sweep the lengths inside the linear
// engine; sheets run the rectangular engine once per length and width.
//
// The finder owns an engine of each kind, separate from the controller's. It
// knows no form: the window hands it the pieces, the range and the settings,
// and hears of each result and of each moment it may pump its messages
// through the callbacks.

#include "model/fractional_double.h"
#include "model/parameters_2d.h"
#include "model/part_as_number_2d.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCut1D;
class TCut2D;

// The six range values as the person gave them.
struct StockSizeRange {
    fractional_double min_length;
    fractional_double max_length;
    fractional_double step_length;
    fractional_double min_width;
    fractional_double max_width;
    fractional_double step_width;
};

// The settings a search hands its engine, read from the settings dialogs at
// each Start.
struct StockSizeSettings {
    // The ten sizes, in the person's units.
    fractional_double cutter_thickness_2d;
    fractional_double minimal_useful_size_2d;
    fractional_double minimal_break_size;
    fractional_double maximal_cut_length;
    fractional_double height_tolerance;
    fractional_double edge_band_tolerance; // read, not given to the engine
    fractional_double cutter_thickness_1d;
    fractional_double minimal_useful_size_1d; // read, not given to the engine
    fractional_double waste_greater_than;
    fractional_double waste_smaller_than;
    // Subtract the edge-band thickness from a piece's size.
    uint8_t subtract_bands = 0;

    enum class SheetEngine { None, Guillotine, Nested, NStages };
    SheetEngine engine = SheetEngine::Guillotine;
    int32_t first_direction_vertical = 0;
    int32_t generate_cnc = 0;
    int32_t number_of_stages = 2;
    int32_t only_same_height = 0;
    int32_t optimization_level = 1;
    int32_t single_piece_strips = 0;
    int32_t waste_type = 0;
    int32_t max_pieces_per_bar = 0;
};

// One engine run: a candidate size and what the demand needed of it.
struct StockSizeResult {
    // The size tried, engine units divided by the scale; for fractional input
    // turned into a whole part and a fraction.
    fractional_double length;
    fractional_double width; // 0 for bars
    int32_t count = 0;       // sheets or bars used
    // Placed demand in percent of the whole demand, truncated to 3 decimals.
    double utilization = 0.0;
    // Waste area of the used sheets, or waste length of the used bars.
    double waste = 0.0;
    // Waste in percent of the used stock, truncated to 3 decimals; 0 when
    // nothing was used.
    double waste_percent = 0.0;
};

// Why a range cannot be searched.
enum class RangeFault {
    None,
    NotPositive,         // a minimum of 0 or below: a size of nothing
    StepNotPositive,     // a step of 0 or below would never end
    MaximumBelowMinimum, // the range holds no size
    TooManyCandidates,   // more sizes than one search may try
};

struct RangeCheck {
    RangeFault fault = RangeFault::None;
    // 0 the lengths, 1 the widths.
    int dimension = 0;
    // The sizes the range gives (0 when not counted).
    int64_t candidates = 0;
};

// How a search ended.
enum class SearchOutcome {
    Completed,
    Stopped,
    NoPieces,           // no piece of the material to cut
    PieceNotPositive,   // a piece without a size; see faultRow
    TooManyPieces,      // more pieces than an engine is given
    RangeRefused,       // see rangeCheck
    NotScaled,          // the scale is not a usable power of ten
};

class StockSizeFinder {
public:
    // The most sizes one search tries, bars and sheets alike: a fine step
    // over a wide range would otherwise run (and list) without end.
    static constexpr int64_t kMaxCandidates = 100000;

    struct Callbacks {
        // A result row was added (it is already the last of results()).
        std::function<void(const StockSizeResult&)> resultAdded;
        // The window's pending messages, so it repaints and Stop can act.
        std::function<void()> processMessages;
    };

    StockSizeFinder();
    ~StockSizeFinder();
    StockSizeFinder(const StockSizeFinder&) = delete;
    StockSizeFinder& operator=(const StockSizeFinder&) = delete;

    // The smallest power of ten that makes every value whole (the demand of
    // every checked row, the settings of the selection and the six range
    // values): selection 2 for sheets, 1 for bars. False, with the value that
    // failed, when there is none within the engines' limit.
    static bool FindIntegerScale(const parts_array_2d& demand, const parameters_as_number_2d& settings,
                                 const StockSizeRange& range, int32_t selection, double* scale,
                                 int32_t* scale_decimals, fractional_double* offending);

    // The range in engine units at the scale: steps and minimums above 0,
    // maximums not below their minimums, and at most kMaxCandidates sizes.
    // Sheets check both dimensions, bars the lengths only.
    static RangeCheck CheckRange(const StockSizeRange& range, double scale, bool sheets);

    // The searches. `pieces` are the material's checked rows (rows with a
    // quantity of 0 or below take no part); source_row is each one's grid
    // row, carried as its user data. `decimal` tells whether the sizes tried
    // are shown as decimals (1) or fractions (0).
    SearchOutcome SearchBars(const std::vector<part_as_number_2d>& pieces, const StockSizeRange& range,
                             const StockSizeSettings& settings, double scale, uint8_t decimal,
                             const Callbacks& callbacks);
    SearchOutcome SearchSheets(const std::vector<part_as_number_2d>& pieces, const StockSizeRange& range,
                               const StockSizeSettings& settings, double scale, uint8_t decimal,
                               const Callbacks& callbacks);

    // Raises the stop flag; the running engine is asked to stop from its
    // next event, and a sheet search leaves its loops after the current size.
    void stop() { stop_flag = 1; }
    void clearStop() { stop_flag = 0; }
    bool stopRequested() const { return stop_flag != 0; }
    bool searching() const { return m_searching; }

    // The results of the last search, in the order the sizes were run.
    const std::vector<StockSizeResult>& results() const { return m_results; }
    // The grid row of the piece a PieceNotPositive search names.
    int32_t faultRow() const { return m_faultRow; }
    const RangeCheck& rangeCheck() const { return m_rangeCheck; }

    // The engines' events; the context is the finder.
    static void OnProgress2D(void* finder);
    static void OnFinish2D(void* finder);
    static void OnProgress1D(void* finder);
    static void OnFinish1D(void* finder);
    static void OnNextMethod1D(void* finder);
    static void OnLengthRun1D(void* finder);

    // The settings of the current search, copied at its start.
    StockSizeSettings settings;
    uint8_t stop_flag = 0;
    double scale = 1.0;

private:
    void SetParameters2D(TCut2D& engine) const;
    void pump();
    void addResult(const StockSizeResult& result);
    // Counts the pieces; false (with the outcome) when none or too many.
    bool countPieces(const std::vector<part_as_number_2d>& pieces, int64_t& total, SearchOutcome& outcome);
    int32_t E(const fractional_double& value) const;

    std::unique_ptr<TCut2D> m_cut2d;
    std::unique_ptr<TCut1D> m_cut1d;
    std::vector<StockSizeResult> m_results;
    const Callbacks* m_callbacks = nullptr;
    uint8_t m_decimal = 1;
    bool m_searching = false;
    int32_t m_faultRow = -1;
    RangeCheck m_rangeCheck;
};

// The results' positions, best first: the most of the demand placed, then
// the smallest share of waste, then the fewest sheets or bars, then the
// smaller size; ties keep the order of the search.
std::vector<size_t> RankStockSizes(const std::vector<StockSizeResult>& results);
