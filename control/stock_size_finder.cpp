// The stock-size search: one engine run per candidate size (the linear
// engine sweeps its lengths itself), each giving one result row.
#include "control/stock_size_finder.h"

#include "control/cutting_software_2d.h"
#include "control/unit_conversion.h"
#include "engine1d/tcut1d.h"
#include "engine2d/tcut2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A piece length whose absolute value is at most this counts as no length, and the piece's width
// is used instead.
constexpr double kTolerance = 1e-6;

// trunc(x x 1000) x 0.001: the three decimals the results show.
double truncated3(double x)
{
    if (!std::isfinite(x))
        return 0.0;
    // The result truncates toward zero: 87.65432 becomes 87654 thousandths, which is 87.654. A
    // non-finite value gives 0.
    return std::trunc(x * 1000.0) * 0.001;
}

// The nearest whole number (ties to even), as an engine size; beyond the
// 32-bit range it saturates rather than overflows.
int32_t nearestEngineUnits(double x)
{
    if (!std::isfinite(x))
        return 0;
    const long double r = _RoundTo(static_cast<long double>(x), 0);
    if (r >= static_cast<long double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<long double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

int32_t engineUnits(const fractional_double& value, double scale)
{
    // For example, 12.5 at scale 10 gives 125 engine units.
    return nearestEngineUnits(FractionToDouble(value) * scale);
}

// The sizes min, min + step, ... up to max of one dimension, or the fault
// that keeps it from being searched.
RangeFault countSizes(int64_t min, int64_t max, int64_t step, int64_t& count)
{
    // The count is cleared first, so a caller sees 0 for a refused dimension.
    count = 0;
    if (min < 1)
        return RangeFault::NotPositive;
    if (step < 1)
        return RangeFault::StepNotPositive;
    if (max < min)
        return RangeFault::MaximumBelowMinimum;
    // For example, min 100, max 350 and step 100 give 250 / 100 + 1 = 3 sizes: 100, 200 and 300. A
    // max that no step reaches is never tried.
    count = (max - min) / step + 1;
    return RangeFault::None;
}

bool validScale(double scale)
{
    // NaN fails isfinite, so it is refused along with scales below 1 and scales above
    // kScaledValueLimit.
    return std::isfinite(scale) && scale >= 1.0 && scale <= kScaledValueLimit;
}

} // namespace

// Each engine event is bound to a static handler with this finder as its context; the 2D pulse
// shares the progress handler.
StockSizeFinder::StockSizeFinder()
    : m_cut2d(std::make_unique<TCut2D>())
    , m_cut1d(std::make_unique<TCut1D>())
{
    m_cut2d->OnProgress = {&StockSizeFinder::OnProgress2D, this};
    m_cut2d->OnPulse = {&StockSizeFinder::OnProgress2D, this};
    m_cut2d->OnFinish = {&StockSizeFinder::OnFinish2D, this};
    m_cut1d->OnProgress = {&StockSizeFinder::OnProgress1D, this};
    m_cut1d->OnFinish = {&StockSizeFinder::OnFinish1D, this};
    m_cut1d->OnNextMethod = {&StockSizeFinder::OnNextMethod1D, this};
    m_cut1d->OnLengthRun = {&StockSizeFinder::OnLengthRun1D, this};
}

StockSizeFinder::~StockSizeFinder() = default;

bool StockSizeFinder::FindIntegerScale(const parts_array_2d& demand, const parameters_as_number_2d& settings,
                                       const StockSizeRange& range, int32_t selection, double* foundScale,
                                       int32_t* scale_decimals, fractional_double* offending)
{
    // The range's three length values and three width values are handed to the controller's scale
    // search as extra values beside the demand, with no stock.
    const fractional_double extra[6] = {range.min_length, range.max_length, range.step_length,
                                        range.min_width,  range.max_width,  range.step_width};
    // The scale search is the controller's own; this one only lends it and
    // runs no engine.
    _cutting_software_2d scaler;
    return scaler.find_integer_scale(&demand, nullptr, &settings, extra, 6, selection, foundScale, scale_decimals,
                                     offending);
}

// Counts the candidate sizes of a range at a scale. The width is checked only for sheets, and
// dimension 1 marks a fault found in the width. An unusable scale is reported as NotPositive.
RangeCheck StockSizeFinder::CheckRange(const StockSizeRange& range, double atScale, bool sheets)
{
    RangeCheck check;
    if (!validScale(atScale)) {
        check.fault = RangeFault::NotPositive;
        return check;
    }
    int64_t lengths = 0;
    check.fault = countSizes(engineUnits(range.min_length, atScale), engineUnits(range.max_length, atScale),
                             engineUnits(range.step_length, atScale), lengths);
    if (check.fault != RangeFault::None)
        return check;
    // Bars have a single width, so the product is the number of lengths.
    int64_t widths = 1;
    if (sheets) {
        check.dimension = 1;
        check.fault = countSizes(engineUnits(range.min_width, atScale), engineUnits(range.max_width, atScale),
                                 engineUnits(range.step_width, atScale), widths);
        if (check.fault != RangeFault::None)
            return check;
    }
    // Each count is below 2^31, so the product fits.
    check.candidates = lengths * widths;
    if (check.candidates > kMaxCandidates) {
        check.fault = RangeFault::TooManyCandidates;
        // Too many candidates is laid on the width when sheets have more than one width, else on
        // the length.
        check.dimension = sheets && widths > 1 ? 1 : 0;
    }
    return check;
}

// Converts with the scale member, so it gives meaningful sizes only after a search has set that
// scale.
int32_t StockSizeFinder::E(const fractional_double& value) const
{
    return engineUnits(value, scale);
}

bool StockSizeFinder::countPieces(const std::vector<part_as_number_2d>& pieces, int64_t& total,
                                  SearchOutcome& outcome)
{
    // A quantity of 0 or below gives no piece; a sum past the engines' limit
    // is refused before anything is allocated for it.
    total = 0;
    for (const part_as_number_2d& p : pieces) {
        if (p.quantity > 0)
            total += p.quantity;
        // The limit is checked after each row, so the sum stops growing as soon as it passes
        // kMaxEngineEntries.
        if (total > _cutting_software_2d::kMaxEngineEntries) {
            outcome = SearchOutcome::TooManyPieces;
            return false;
        }
    }
    if (total < 1) {
        outcome = SearchOutcome::NoPieces;
        return false;
    }
    return true;
}

void StockSizeFinder::pump()
{
    // m_callbacks is set only while an engine runs, so outside a search this does nothing.
    if (m_callbacks && m_callbacks->processMessages)
        m_callbacks->processMessages();
}

void StockSizeFinder::addResult(const StockSizeResult& result)
{
    m_results.push_back(result);
    // The listener receives the stored copy of the result.
    if (m_callbacks && m_callbacks->resultAdded)
        m_callbacks->resultAdded(m_results.back());
}

SearchOutcome StockSizeFinder::SearchBars(const std::vector<part_as_number_2d>& pieces, const StockSizeRange& range,
                                          const StockSizeSettings& given, double atScale, uint8_t decimal,
                                          const Callbacks& callbacks)
{
    // A search started while another runs, for example from messages pumped during a run, returns
    // at once and leaves the running search's state untouched.
    if (m_searching)
        return SearchOutcome::Stopped;
    // Old results and faults are cleared before any check, so a refused search shows none from the
    // previous one.
    m_results.clear();
    m_faultRow = -1;
    m_rangeCheck = RangeCheck();
    stop_flag = 0;
    if (!validScale(atScale))
        return SearchOutcome::NotScaled;
    // The scale is stored before CheckRange and E, which depend on it.
    scale = atScale;
    settings = given;
    m_decimal = decimal;

    m_rangeCheck = CheckRange(range, scale, false);
    if (m_rangeCheck.fault != RangeFault::None)
        return SearchOutcome::RangeRefused;
    int64_t total = 0;
    SearchOutcome outcome = SearchOutcome::Completed;
    if (!countPieces(pieces, total, outcome))
        return outcome;

    // A bar piece is its length, or its width when no length is given; a
    // piece of no length never reaches the engine.
    std::vector<int32_t> lengths;
    lengths.reserve(pieces.size());
    for (const part_as_number_2d& p : pieces) {
        // lengths stays parallel to pieces, since rows of no quantity are pushed too, so
        // lengths[k] below belongs to pieces[k].
        const fractional_double& size = std::fabs(FractionToDouble(p.length)) <= kTolerance ? p.width : p.length;
        const int32_t length = E(size);
        if (p.quantity > 0 && length <= 0) {
            m_faultRow = p.source_row;
            return SearchOutcome::PieceNotPositive;
        }
        lengths.push_back(length);
    }

    TCut1D& engine = *m_cut1d;
    engine.set_NumberOfDemandPieces(static_cast<int32_t>(total));
    // The linear engine sweeps this range itself, raising the length-run event once for each
    // length.
    engine.SetStockLengthRange(E(range.min_length), E(range.max_length), E(range.step_length));
    int32_t entry = 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const part_as_number_2d& p = pieces[k];
        // The rows' own end angles play no part in the size of the bar.
        for (int32_t copy = 0; copy < p.quantity && entry < total; ++copy, ++entry)
            engine.SetDemandPieceLengthAndAngles(entry, lengths[k], 90.0, 90.0, p.source_row);
    }
    engine.set_BladeWidth(E(settings.cutter_thickness_1d));
    engine.set_MaxPiecesPerBar(settings.max_pieces_per_bar);
    engine.set_MinReusedWaste(E(settings.waste_greater_than));
    engine.set_MaxGarbageWaste(E(settings.waste_smaller_than));
    engine.set_OptimizationLevel(settings.optimization_level);

    // The callbacks pointer is valid only for the span of Optimize and is cleared right after it.
    m_callbacks = &callbacks;
    m_searching = true;
    engine.Optimize();
    m_searching = false;
    m_callbacks = nullptr;
    // The outcome is Stopped whenever the stop flag was raised during the run, even if the sweep
    // had finished.
    return stop_flag ? SearchOutcome::Stopped : SearchOutcome::Completed;
}

void StockSizeFinder::SetParameters2D(TCut2D& engine) const
{
    // The nested engine gets no maximal cut length or minimal break size; the other engines get
    // both in engine units.
    if (settings.engine == StockSizeSettings::SheetEngine::Nested) {
        engine.set_MaximalCutLength(0);
        engine.set_MinimalWidthBreakage(0);
    } else {
        engine.set_MaximalCutLength(E(settings.maximal_cut_length));
        engine.set_MinimalWidthBreakage(E(settings.minimal_break_size));
    }
    engine.set_BladeWidth(E(settings.cutter_thickness_2d));
    engine.set_HeightTolerance(E(settings.height_tolerance));
    engine.set_MinimalUsefulSize(E(settings.minimal_useful_size_2d));
    engine.set_FirstDirectionMultiStages(settings.first_direction_vertical);
    engine.set_GenerateBasicCNC(settings.generate_cnc);
    engine.set_NumberOfStages(settings.number_of_stages);
    engine.set_OnlyPiecesOfTheSameHeightInAStrip(settings.only_same_height);
    engine.set_OptimizationLevel(settings.optimization_level);
    engine.set_SinglePieceStrips(settings.single_piece_strips);
    engine.set_WasteType(settings.waste_type);
}

SearchOutcome StockSizeFinder::SearchSheets(const std::vector<part_as_number_2d>& pieces,
                                            const StockSizeRange& range, const StockSizeSettings& given,
                                            double atScale, uint8_t decimal, const Callbacks& callbacks)
{
    if (m_searching)
        return SearchOutcome::Stopped;
    m_results.clear();
    m_faultRow = -1;
    m_rangeCheck = RangeCheck();
    stop_flag = 0;
    if (!validScale(atScale))
        return SearchOutcome::NotScaled;
    scale = atScale;
    settings = given;
    m_decimal = decimal;

    m_rangeCheck = CheckRange(range, scale, true);
    if (m_rangeCheck.fault != RangeFault::None)
        return SearchOutcome::RangeRefused;
    int64_t total = 0;
    SearchOutcome outcome = SearchOutcome::Completed;
    if (!countPieces(pieces, total, outcome))
        return outcome;

    // The engine's sizes of each piece: the length along the engine's width,
    // the width along its height, less the edge bands when they are
    // subtracted. A piece that keeps no size is refused, not handed over.
    struct Entry {
        int32_t length;
        int32_t width;
        uint8_t rotation;
        int32_t row;
        int32_t quantity;
    };
    std::vector<Entry> entries;
    entries.reserve(pieces.size());
    for (const part_as_number_2d& p : pieces) {
        if (p.quantity <= 0)
            continue;
        // With bands subtracted, a 600 piece with bands of 2 and 2 is handed over as 596.
        fractional_double L = p.length;
        fractional_double W = p.width;
        if (settings.subtract_bands) {
            L -= p.edge_band.left_thick;
            L -= p.edge_band.right_thick;
            W -= p.edge_band.top_thick;
            W -= p.edge_band.bottom_thick;
        }
        const Entry e{E(L), E(W), static_cast<uint8_t>(p.allow_rotation != 0 ? 1 : 0), p.source_row, p.quantity};
        // A row of no quantity is skipped above, but any other row whose size rounds to 0 or below
        // stops the search and names that row.
        if (e.length <= 0 || e.width <= 0) {
            m_faultRow = p.source_row;
            return SearchOutcome::PieceNotPositive;
        }
        entries.push_back(e);
    }

    // CheckRange has already accepted these values, so each step is at least 1 and both loops end.
    const int64_t minL = E(range.min_length);
    const int64_t maxL = E(range.max_length);
    const int64_t stepL = E(range.step_length);
    const int64_t minW = E(range.min_width);
    const int64_t maxW = E(range.max_width);
    const int64_t stepW = E(range.step_width);
    const auto count = static_cast<int32_t>(total);

    TCut2D& engine = *m_cut2d;
    m_callbacks = &callbacks;
    m_searching = true;
    // Every length is tried with every width, each as a full engine run whose row comes from
    // OnFinish2D; the stop flag is checked before each size.
    for (int64_t L = minL; L <= maxL && !stop_flag; L += stepL) {
        for (int64_t W = minW; W <= maxW && !stop_flag; W += stepW) {
            // The engine is loaded anew for each size, with demand, parameters and sheets.
            engine.set_NumberOfDemandPieces(count);
            engine.set_NumberOfRepositoryPieces(count);
            SetParameters2D(engine);
            int32_t entry = 0;
            for (const Entry& e : entries)
                for (int32_t copy = 0; copy < e.quantity && entry < count; ++copy, ++entry)
                    engine.SetDemandPiece(entry, e.length, e.width, e.rotation, e.row, 0);
            // One sheet of the size per piece: never too few.
            engine.set_NumberOfRepositoryPieces(count);
            // Each sheet gets its index as its token, and all share the candidate size.
            for (int32_t i = 0; i < count; ++i)
                engine.SetRepositoryPiece(i, static_cast<int32_t>(L), static_cast<int32_t>(W), 0, 0, 0, 0, i, 0,
                                          0);
            switch (settings.engine) {
            case StockSizeSettings::SheetEngine::Guillotine: engine.StartGuillotine(); break;
            case StockSizeSettings::SheetEngine::Nested: engine.StartNested(); break;
            case StockSizeSettings::SheetEngine::NStages: engine.StartNStages(); break;
            // With no engine chosen nothing runs, so that size adds no row.
            case StockSizeSettings::SheetEngine::None: break;
            }
        }
    }
    m_searching = false;
    m_callbacks = nullptr;
    return stop_flag ? SearchOutcome::Stopped : SearchOutcome::Completed;
}

// --- the engines' events ---

void StockSizeFinder::OnProgress2D(void* context)
{
    auto& f = *static_cast<StockSizeFinder*>(context);
    f.pump();
    // A Stop pressed while messages were pumped reaches the engine from here.
    if (f.stop_flag)
        f.m_cut2d->Stop();
}

void StockSizeFinder::OnFinish2D(void* context)
{
    auto& f = *static_cast<StockSizeFinder*>(context);
    // A size cut short by Stop says nothing about that size.
    if (f.stop_flag)
        return;
    const TCut2D& engine = *f.m_cut2d;
    // The result row is read from the engine's own state, in engine units.
    const int32_t pieces = engine.GetNumberOfDemandPieces();
    const int32_t sheets = engine.GetNumberOfRepositoryPieces();
    double total = 0.0;
    double placed = 0.0;
    for (int32_t i = 0; i < pieces; ++i) {
        int32_t w = 0;
        int32_t h = 0;
        engine.GetDemandPiece(i, &w, &h, nullptr, nullptr, nullptr);
        const double area = static_cast<double>(w) * static_cast<double>(h);
        total += area;
        // A piece counts as placed only when the sheet it reports differs from the number of
        // sheets, the value it starts at.
        int32_t sheet = sheets;
        engine.GetDemandPiecePlacement(i, &sheet, nullptr, nullptr, nullptr);
        if (sheet != sheets)
            placed += area;
    }
    int32_t length = 0;
    int32_t width = 0;
    // Every sheet of this run has the same size, so the first one gives it.
    engine.GetRepositoryPiece(0, &length, &width, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    const int32_t used = engine.GetNumberOfSheets();
    double waste = 0.0;
    engine.GetTotalWasteSurface(&waste);

    StockSizeResult r;
    r.length = unitconv::fromDouble(length / f.scale, f.m_decimal, f.scale);
    r.width = unitconv::fromDouble(width / f.scale, f.m_decimal, f.scale);
    r.count = used;
    // Utilization is the share of the demand's area that was placed: 90 placed of 120 gives 75.
    r.utilization = total > 0.0 ? truncated3(placed * 100.0 / total) : 0.0;
    r.waste = waste / f.scale / f.scale;
    const double usedArea = static_cast<double>(used) * static_cast<double>(length) * static_cast<double>(width);
    // Waste is measured against the used sheets only: two 100 x 50 sheets with 1500 of waste give
    // 15.
    r.waste_percent = usedArea > 0.0 ? truncated3(waste * 100.0 / usedArea) : 0.0;
    f.addResult(r);
    f.pump();
}

void StockSizeFinder::OnProgress1D(void* context)
{
    // The window stays alive during a long length as it does during a run.
    auto& f = *static_cast<StockSizeFinder*>(context);
    f.pump();
    if (f.stop_flag)
        f.m_cut1d->Stop();
}

void StockSizeFinder::OnFinish1D(void*)
{
    // Every length has had its row from the per-length event.
}

void StockSizeFinder::OnNextMethod1D(void* context)
{
    // Starting the next method is handled like progress: pump, then honor a Stop.
    OnProgress1D(context);
}

void StockSizeFinder::OnLengthRun1D(void* context)
{
    // Raised once for each swept length; it builds that length's result row from the engine's
    // current state.
    auto& f = *static_cast<StockSizeFinder*>(context);
    const TCut1D& engine = *f.m_cut1d;
    const int32_t pieces = engine.GetNumberOfDemandPieces();
    double total = 0.0;
    double cut = 0.0;
    for (int32_t i = 0; i < pieces; ++i) {
        int32_t length = 0;
        engine.GetDemandPiece(i, &length, nullptr, nullptr, nullptr);
        total += length;
        int32_t bar = -1;
        engine.GetDemandPiecePlacement(i, &bar, nullptr, nullptr, nullptr);
        // A bar of -1, the value it starts at, marks a piece that was not cut.
        if (bar > -1)
            cut += length;
    }
    int32_t barLength = 0;
    // The first stock piece holds the length being swept now.
    engine.GetRepositoryPieceLength(0, &barLength, nullptr);
    const int32_t bars = engine.GetNumberOfBars();
    const double waste = engine.GetTotalWaste();

    StockSizeResult r;
    r.length = unitconv::fromDouble(barLength / f.scale, f.m_decimal, f.scale);
    r.width = fractional_double();
    r.count = bars;
    r.utilization = total > 0.0 ? truncated3(cut * 100.0 / total) : 0.0;
    // Waste here is a length, so it is divided by the scale once.
    r.waste = waste / f.scale;
    const double usedLength = static_cast<double>(bars) * static_cast<double>(barLength);
    r.waste_percent = usedLength > 0.0 ? truncated3(waste * 100.0 / usedLength) : 0.0;
    f.addResult(r);

    // A Stop pressed before this event ends the sweep here.
    if (f.stop_flag)
        f.m_cut1d->Stop();
    f.pump();
    // A Stop pressed while the messages were pumped ends the sweep after
    // this length rather than the next.
    if (f.stop_flag)
        f.m_cut1d->Stop();
}

// Returns result indices from best to worst. The order is: higher utilization, then lower waste
// percent, then fewer pieces of stock, then the smaller area.
std::vector<size_t> RankStockSizes(const std::vector<StockSizeResult>& results)
{
    std::vector<size_t> order(results.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The figures compared are already truncated to what is shown, so exact
    // comparisons make a strict order; the stable sort keeps the search's
    // order among equals.
    std::stable_sort(order.begin(), order.end(), [&results](size_t a, size_t b) {
        const StockSizeResult& x = results[a];
        const StockSizeResult& y = results[b];
        if (x.utilization != y.utilization)
            return x.utilization > y.utilization;
        if (x.waste_percent != y.waste_percent)
            return x.waste_percent < y.waste_percent;
        if (x.count != y.count)
            return x.count < y.count;
        // A bar has no width, and max(width, 1) makes its area its length: bars of 600 and 700
        // rank 600 first.
        const double areaX = FractionToDouble(x.length) * std::max(FractionToDouble(x.width), 1.0);
        const double areaY = FractionToDouble(y.length) * std::max(FractionToDouble(y.width), 1.0);
        return areaX < areaY;
    });
    return order;
}
