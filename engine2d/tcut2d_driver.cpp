// The multi-sheet driver's run: the sorted working tables and stock groups,
// many short sheet-filling runs over five seeding strategies, two ways of
// judging a sheet and successive seeds, one deeper run, the competition with
// sheet-pattern column generation for the guillotine and nested methods, and
// the best whole solution left for the finish event.

#include "engine2d/applegate2d.h"
#include "engine2d/layout_orderings.h"
#include "engine2d/piece_orders.h"
#include "engine2d/tcut2d.h"
#include "engine2d/tcut2d_driver_run.h"

#include <algorithm>

namespace {

// Tuning for one driver run: the number of seeded runs per seeding strategy, and the stagnation
// limit that Optimize copies into run.stagnationLimit for the sheet loop.
struct RunPlan {
    int32_t runs = 1;
    int32_t stagnationLimit = 3;
};

// Many short runs for few pieces, few for many.
RunPlan planFor(int32_t n)
{
    // Thresholds on the demand count. Example: 50 pieces fall in the 20..99 band, giving 10 runs
    // per strategy with a stagnation limit of 5; a single piece or 1000 and more get one run with
    // a limit of 3.
    if (n <= 1) return {1, 3};
    if (n <= 19) return {20, 10};
    if (n <= 99) return {10, 5};
    if (n <= 999) return {3, 5};
    return {1, 3};
}

// The deep run's population shrinks as the piece count grows.
int32_t deepRunCap(int32_t n)
{
    // Upper bound on the deep run's P, however high the optimization level is set. Example: level
    // 20000 with 300 pieces gives min(20000, 4000) = 4000.
    if (n <= 100) return 10000;
    if (n <= 500) return 4000;
    if (n <= 1000) return 1000;
    if (n <= 5000) return 100;
    if (n <= 10000) return 20;
    return 10;
}

// True when the piece fits the sheet's full width and height either as given or turned a quarter,
// whatever its rotation byte says. Example: a 100 x 250 piece fits a 300 x 200 sheet only turned.
// Used only to count fitCount.
bool holds(const stock2d& sheet, const part2d& piece)
{
    return (sheet.width >= piece.width && sheet.height >= piece.height) ||
           (sheet.width >= piece.height && sheet.height >= piece.width);
}

} // namespace

void TCut2D::runMultiSheetDriver()
{
    Optimize();
}

LayoutOrderOptions TCut2D::layoutOrderOptions() const
{
    LayoutOrderOptions options;
    options.guillotine = m_guillotine != 0;
    options.nested = m_nested != 0;
    options.nStages = m_nStages != 0;
    options.wasteType = m_wasteType;
    options.firstDirection = m_firstDirection;
    return options;
}

// fitCount is written into the demand table itself, and this happens before the copies are made so
// the working copies carry it. The sorts then work on the copies only, so the caller's entry order
// and indexes stay as given.
void TCut2D::PrepareTables(DriverRun& run)
{
    for (int32_t i = 0; i < m_demand.count; ++i) {
        part2d& piece = m_demand.items[i];
        piece.fitCount = 0;
        for (int32_t s = 0; s < m_stock.count; ++s)
            if (holds(m_stock.items[s], piece)) ++piece.fitCount;
    }
    run.workStock.allocate(m_stock.count);
    std::copy(m_stock.items, m_stock.items + m_stock.count, run.workStock.items);
    SortStock(run.workStock.items, 0, run.workStock.count - 1);
    run.workPieces.allocate(m_demand.count);
    std::copy(m_demand.items, m_demand.items + m_demand.count, run.workPieces.items);
    SortParts(run.workPieces.items, 0, run.workPieces.count - 1);
}

// groupLast gets the position of the last sheet in each run of consecutive equal values in the
// sorted copy. Example: values 1,1,2,3,3 give {1,2,4}, three groups. Equal values that are not
// adjacent would form separate groups.
void TCut2D::GroupStock(DriverRun& run)
{
    run.groupLast.clear();
    const stock2d* stock = run.workStock.items;
    const int32_t count = run.workStock.count;
    for (int32_t k = 0; k < count; ++k)
        if (k + 1 == count || stock[k + 1].value != stock[k].value) run.groupLast.push_back(k);
}

void TCut2D::FreeGroups(DriverRun& run)
{
    run.groupLast.clear();
    run.groupLast.shrink_to_fit();
}

void TCut2D::Optimize()
{
    DriverRun run;
    m_run = &run;
    // Clears m_run on every way out of Optimize, so the one-sheet callbacks never reach the local
    // DriverRun after it is gone.
    struct Detach {
        TCut2D* engine;
        ~Detach() { engine->m_run = nullptr; }
    } detach{this};

    PrepareTables(run);
    const int32_t stockCount = m_stock.count;
    const int32_t n = m_demand.count;
    m_result.setTableSizes(stockCount, n);
    m_result.Reset();
    m_best.setTableSizes(stockCount, n);
    m_best.Reset();
    GroupStock(run);

    const RunPlan plan = planFor(n);
    run.stagnationLimit = plan.stagnationLimit;
    const LayoutOrderOptions options = layoutOrderOptions();
    const int32_t groupCount = static_cast<int32_t>(run.groupLast.size());
    const int32_t S = m_randomSeed;

    // One full sheet loop into a fresh m_result. It is copied into m_best when CompareSolutions2D
    // ranks it ahead of m_best. All loops add their layouts to run.distinctLayouts.
    auto oneLoop = [&](int32_t P, int32_t strategy, int32_t pass) {
        m_result.Reset();
        run.pass = pass;
        RunSheetLoop(m_result, P, strategy, run.workStock.items, run.workStock.count, run.workPieces.items,
                     run.workPieces.count, groupCount, run.groupLast.data(), run.distinctLayouts);
        if (CompareSolutions2D(m_result, m_best, options)) m_best.Assign(m_result);
    };

    // Each strategy restarts the seed at S and runs two passes per seed. Example: 50 pieces give 5
    // x 10 x 2 = 100 loops, all with P = 1.
    for (int32_t strategy = 0; strategy < 5; ++strategy) {
        run.seed = S;
        for (int32_t r = 0; r < plan.runs; ++r) {
            oneLoop(1, strategy, 0);
            oneLoop(1, strategy, 1);
            ++run.seed;
        }
    }
    run.seed = S;

    // With the default level 1, P is 1 and the deep run is skipped. It runs only when the clamped
    // level exceeds 5.
    const int32_t P = std::min(std::max(m_optimizationLevel, 1), deepRunCap(n));
    if (P > 5) oneLoop(P, 0, 0);

    // Column generation solves over the same working tables and the collected layouts. The pieces
    // and sheets it leaves are filled by one plain sheet loop treated as a single stock group, and
    // its patterns are appended after that loop's sheets. The genetic best replaces this only if
    // CompareSolutions2D ranks it ahead.
    if (m_guillotine || m_nested) {
        TGlobalSolution patterns;
        patterns.setTableSizes(stockCount, n);
        patterns.Reset();
        m_result.Clear();
        m_result.setTableSizes(stockCount, n);
        m_result.Reset();
        part2d_array restPieces;
        stock2d_array restStock;
        TApplegate2D::Solve(patterns, run.workPieces, run.workStock, m_bladeWidth, m_minimalLengthBreakage,
                            m_minimalWidthBreakage, m_maximalCutLength, restPieces, restStock,
                            run.distinctLayouts);
        patterns.ComputeTotals(m_minimalUsefulSize);
        if (restPieces.count > 0 && restStock.count > 0) {
            const int32_t last = restStock.count - 1;
            RunSheetLoop(m_result, 1, 0, restStock.items, restStock.count, restPieces.items, restPieces.count, 1,
                         &last, run.distinctLayouts);
        }
        // The collected layouts are freed only once both Solve and the leftover loop are done with
        // them.
        run.destroyDistinctLayouts();
        m_result.Append(patterns);
        if (CompareSolutions2D(m_best, m_result, options)) m_result.Assign(m_best);
    } else {
        m_result.Assign(m_best);
        run.destroyDistinctLayouts();
    }
    FreeGroups(run);
}
