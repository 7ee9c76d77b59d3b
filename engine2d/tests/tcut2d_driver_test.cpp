// The multi-sheet driver through the engine's public interface: tables set,
// a start method called, the result read inside the finish event and held to
// the cutting rules by the validity checker. Sheet counts that the rules
// force, the order of the stock groups and sizes, grain, unplaceable pieces,
// the events and Stop, and the same plans from the same seed.

#include "engine2d/tcut2d.h"

#include "engine2d/tests/layout_validity.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine2d::test;

namespace {

// Builds each job as plain sheet and piece specs, writes them into a TCut2D's tables through fill,
// and runs one of the three start methods through a Runner. The Runner hooks the progress and
// finish events with itself as context, so the counts, the result and the checker's report are all
// captured while the finish event runs, before the engine clears its tables. run returns a copy of
// that capture. runJob uses a fresh Runner for each call and an optional configure step that runs
// before fill. Each test repeats its cases for every method and labels failures with SCOPED_TRACE.
enum class Method { Guillotine, NStages, Nested };
// The loops below walk this list in order; the progress-count test leaves Nested out of its exact
// counts.
const Method kMethods[] = {Method::Guillotine, Method::NStages, Method::Nested};

const char* name(Method m)
{
    // Used only to label failures in SCOPED_TRACE.
    return m == Method::Guillotine ? "guillotine" : m == Method::NStages ? "n-stage" : "nested";
}

LayoutKind kindOf(Method m)
{
    // The checker is told which method ran, so it holds the layout to that method's cut rules.
    return m == Method::Guillotine ? LayoutKind::Guillotine : m == Method::NStages ? LayoutKind::NStages
                                                                                   : LayoutKind::Nested;
}

// The defaults give a 1000 x 1000 sheet with no trims. fill passes the four trims in the order
// top, left, bottom, right. value is the group priority, and a smaller value is used first, as
// StockIsUsedByPriorityThenBySize expects.
struct SheetSpec {
    int32_t w = 1000;
    int32_t h = 1000;
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    int32_t value = 0;
    uint8_t grain = 255;
};

struct PieceSpec {
    int32_t w = 0;
    int32_t h = 0;
    // 1 lets the piece turn and 0 keeps it as given, as the turn cases in SheetCountsTheRulesForce
    // expect.
    uint8_t rotation = 1;
    // Filled with the grain byte instead of the rotation byte when set.
    bool withGrain = false;
    // Read only when withGrain is set.
    uint8_t grain = 255;
};

// blade and seed both default to 0, and fill writes them to the engine before the tables.
struct Job {
    std::vector<SheetSpec> sheets;
    std::vector<PieceSpec> pieces;
    int32_t blade = 0;
    int32_t seed = 0;
};

// Makes n copies of one piece; the sheet overload below does the same for stock.
std::vector<PieceSpec> times(int n, PieceSpec p)
{
    return std::vector<PieceSpec>(static_cast<size_t>(n), p);
}

std::vector<SheetSpec> times(int n, SheetSpec s)
{
    return std::vector<SheetSpec>(static_cast<size_t>(n), s);
}

// Concatenates two spec lists so a job can mix sizes. a is taken by value, so the caller's first
// list is left as it was.
template <class T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each piece's user data is kPieceData plus its row, and each sheet's is kSheetData plus its row,
// so a value read back names the row it came from. The two ranges stay apart while a job has fewer
// than 4000 pieces.
constexpr intptr_t kPieceData = 1000;
constexpr intptr_t kSheetData = 5000;

// Each table's count is set before the rows it holds are written.
void fill(TCut2D& engine, const Job& job)
{
    engine.set_BladeWidth(job.blade);
    engine.set_RandomSeed(job.seed);
    engine.set_NumberOfDemandPieces(static_cast<int32_t>(job.pieces.size()));
    for (size_t i = 0; i < job.pieces.size(); ++i) {
        const PieceSpec& p = job.pieces[i];
        const int32_t at = static_cast<int32_t>(i);
        if (p.withGrain)
            engine.SetDemandPieceWithGrain(at, p.w, p.h, p.grain, kPieceData + at, 0);
        else
            engine.SetDemandPiece(at, p.w, p.h, p.rotation, kPieceData + at, 0);
    }
    engine.set_NumberOfRepositoryPieces(static_cast<int32_t>(job.sheets.size()));
    for (size_t i = 0; i < job.sheets.size(); ++i) {
        const SheetSpec& s = job.sheets[i];
        const int32_t at = static_cast<int32_t>(i);
        // The last argument, the sheet's area, is multiplied in double, so it cannot overflow
        // int32; a 1000 x 1000 sheet gives 1e6.
        engine.SetRepositoryPieceWithGrain(at, s.w, s.h, s.top, s.left, s.bottom, s.right, kSheetData + at, s.value,
                                           0, s.grain, static_cast<double>(s.w) * s.h);
    }
}

// What one run showed its caller.
struct Outcome {
    // Read inside the finish event, since the engine clears its result and stock table once the
    // start method returns.
    ReadResult result;
    // The checker's report; the tests expect an empty string for a layout that keeps the rules.
    std::string problems;
    int progress = 0;
    int finish = 0;
    // Set when a progress event arrives after a finish event has already been counted.
    bool progressAfterFinish = false;
    // The stock count sampled in the finish event and used to count unplaced pieces, because the
    // stock table reads 0 after the run.
    int32_t stockCount = 0;
};

// Each event callback holds this Runner's address, so a Runner has to stay where it was built for
// as long as its engine can raise events.
struct Runner {
    TCut2D engine;
    Outcome out;
    LayoutKind kind = LayoutKind::Guillotine;
    std::function<void(TCut2D&, int)> onProgress;

    Runner()
    {
        // An event is a plain function paired with a context pointer, so the lambda captures
        // nothing and finds its Runner through p.
        engine.OnProgress = {[](void* p) {
                                 auto& self = *static_cast<Runner*>(p);
                                 ++self.out.progress;
                                 if (self.out.finish) self.out.progressAfterFinish = true;
                                 // Lets a test act on the engine mid-run, for instance by calling
                                 // Stop, and passes the count so far.
                                 if (self.onProgress) self.onProgress(self.engine, self.out.progress);
                             },
                             this};
        engine.OnFinish = {[](void* p) {
                               auto& self = *static_cast<Runner*>(p);
                               ++self.out.finish;
                               // The stock count and the result are read here because both are
                               // gone once the start method returns. kind was set by run before
                               // the start.
                               self.out.stockCount = self.engine.GetNumberOfRepositoryPieces();
                               self.out.result = readResult(self.engine);
                               self.out.problems = checkResult(self.engine, self.kind);
                           },
                           this};
    }

    // out is never reset, so a second run on the same Runner would add to its counts; each test
    // here gives a Runner one run.
    Outcome run(const Job& job, Method m)
    {
        kind = kindOf(m);
        fill(engine, job);
        switch (m) {
        case Method::Guillotine: engine.StartGuillotine(); break;
        case Method::NStages: engine.StartNStages(); break;
        case Method::Nested: engine.StartNested(); break;
        }
        return out;
    }
};

// configure runs before fill, so fill's blade and seed override whatever it sets for those; any
// other option it sets stays for the run.
Outcome runJob(const Job& job, Method m, const std::function<void(TCut2D&)>& configure = {})
{
    Runner runner;
    if (configure) configure(runner.engine);
    return runner.run(job, m);
}

} // namespace

TEST(TCut2DDriver, SheetCountsTheRulesForce)
{
    struct Case {
        std::string name;
        Job job;
        size_t sheets;
        int32_t placed;
    };
    const SheetSpec square;
    // With a kerf of 4, two quarters need 500 + 4 + 500 = 1004 > 1000, so each quarter takes its
    // own sheet, and with only two sheets two quarters stay unplaced. 496 + 4 + 496 = 996 fits, so
    // eight pieces fill two of the three sheets. A 1010 sheet with 10 trimmed from two edges
    // leaves 1000 each way, wherever the trims are.
    const std::vector<Case> cases = {
        {"four quarters without a kerf share one sheet", {times(4, square), times(4, PieceSpec{500, 500}), 0}, 1, 4},
        {"a kerf of 4 leaves no room for a second quarter", {times(4, square), times(4, PieceSpec{500, 500}), 4}, 4, 4},
        {"two sheets for four quarters with a kerf", {times(2, square), times(4, PieceSpec{500, 500}), 4}, 2, 2},
        {"496 + 4 + 496 fits twice each way", {times(3, square), times(8, PieceSpec{496, 496}), 4}, 2, 8},
        {"two strips that fill the sheet exactly",
         {times(2, square), {PieceSpec{1000, 600}, PieceSpec{1000, 400}}, 0}, 1, 2},
        {"the same strips with a kerf", {times(2, square), {PieceSpec{1000, 600}, PieceSpec{1000, 400}}, 4}, 2, 2},
        {"a piece that must turn to fit", {{SheetSpec{400, 1000}}, {PieceSpec{1000, 400, 1}}, 0}, 1, 1},
        {"a piece that may not turn", {{SheetSpec{400, 1000}}, {PieceSpec{1000, 400, 0}}, 0}, 0, 0},
        {"trims on the far edges", {{SheetSpec{1010, 1010, 0, 0, 10, 10}}, times(4, PieceSpec{500, 500}), 0}, 1, 4},
        {"trims on the near edges", {{SheetSpec{1010, 1010, 10, 10, 0, 0}}, times(4, PieceSpec{500, 500}), 0}, 1, 4},
    };
    for (Method m : kMethods) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name(m)) + ": " + c.name);
            const Outcome out = runJob(c.job, m);
            EXPECT_EQ(out.finish, 1);
            EXPECT_EQ(out.problems, "");
            EXPECT_EQ(out.result.sheets.size(), c.sheets);
            EXPECT_EQ(out.result.placed, c.placed);
            // Unplaced pieces are counted against the stock count, because an unplaced piece's
            // placement outputs carry that count, as the next test shows.
            EXPECT_EQ(out.result.unplaced(out.stockCount), static_cast<int32_t>(c.job.pieces.size()) - c.placed);
        }
    }
}

TEST(TCut2DDriver, PiecesThatNoSheetTakesAreReportedUnplaced)
{
    Job job;
    job.sheets = times(2, SheetSpec{1000, 500});
    // Too large either way round, a refused size, and one that fits.
    job.pieces = {PieceSpec{1200, 1200}, PieceSpec{0, 300}, PieceSpec{300, 200}};
    for (Method m : kMethods) {
        SCOPED_TRACE(name(m));
        const Outcome out = runJob(job, m);
        EXPECT_EQ(out.problems, "");
        // Only the 300 x 200 piece fits, so only one result sheet is used.
        ASSERT_EQ(out.result.sheets.size(), 1u);
        EXPECT_EQ(out.result.placed, 1);
        // An unplaced piece reports sheet 2, the number of stock sheets, not the count of one
        // result sheet; piece 2 sits on result sheet 0.
        EXPECT_EQ(out.result.placementSheet, (std::vector<int32_t>{2, 2, 0}));
        EXPECT_EQ(out.result.placementStock[0], 2);
        EXPECT_EQ(out.result.placementStock[1], 2);
        EXPECT_EQ(out.result.sheets[0].pieces[0].partIndex, 2);
        EXPECT_EQ(out.result.sheets[0].pieceUserData[0], kPieceData + 2);
        // Either of the identical sheets may be chosen, so the user data is checked against
        // whichever stockIndex was used.
        EXPECT_EQ(out.result.sheets[0].stockUserData, kSheetData + out.result.sheets[0].stockIndex);
    }
}

TEST(TCut2DDriver, StockIsUsedByPriorityThenBySize)
{
    struct Case {
        std::string name;
        Job job;
        std::vector<int32_t> stockUsed;
    };
    // In the second case the 1200 x 500 piece fits only the 1500 sheet of priority 2, so that
    // group is opened for it alone while the 400 pieces stay on sheet 0. In the third case both
    // sheets share priority 0, and the 1000 sheet is the one kept for a 500 x 500 piece.
    const std::vector<Case> cases = {
        {"the smaller priority value first",
         {{SheetSpec{1000, 1000, 0, 0, 0, 0, 2}, SheetSpec{1000, 1000, 0, 0, 0, 0, 1}}, {PieceSpec{500, 500}}},
         {1}},
        {"a later group only for pieces the first cannot take",
         {{SheetSpec{1000, 1000, 0, 0, 0, 0, 1}, SheetSpec{1500, 1500, 0, 0, 0, 0, 2}},
          {PieceSpec{1200, 500}, PieceSpec{400, 400}, PieceSpec{400, 400}}},
         {0, 1}},
        {"within a group every size is tried and the best kept",
         {{SheetSpec{2000, 2000}, SheetSpec{1000, 1000}}, {PieceSpec{500, 500}}},
         {1}},
        {"one layout on two identical sheets, the third left over",
         {times(3, SheetSpec{1000, 1000}), times(2, PieceSpec{1000, 1000})},
         {0, 1}},
    };
    for (Method m : kMethods) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name(m)) + ": " + c.name);
            const Outcome out = runJob(c.job, m);
            EXPECT_EQ(out.problems, "");
            EXPECT_EQ(out.result.placed, static_cast<int32_t>(c.job.pieces.size()));
            std::vector<int32_t> used;
            for (const ReadSheet& s : out.result.sheets) used.push_back(s.stockIndex);
            // Sorted so that only the set of stock rows used is compared, not the order of the
            // result sheets.
            std::sort(used.begin(), used.end());
            EXPECT_EQ(used, c.stockUsed);
        }
    }
}

TEST(TCut2DDriver, GrainDecidesTheWayAPieceLies)
{
    struct Case {
        std::string name;
        uint8_t pieceGrain;
        int32_t placed;
    };
    // The piece only fits the sheet as it is given.
    const std::vector<Case> cases = {
        {"same grain", 1, 1},
        {"other grain must turn and cannot", 2, 0},
        {"no grain on the piece", 0, 1},
    };
    for (Method m : kMethods) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name(m)) + ": " + c.name);
            Job job;
            // A 1000 x 200 sheet with grain 1. The 900 x 100 piece turned would be 100 x 900,
            // taller than 200, so a piece that must turn cannot be placed.
            job.sheets = {SheetSpec{1000, 200, 0, 0, 0, 0, 0, 1}};
            PieceSpec p{900, 100};
            // withGrain makes fill pass the grain byte instead of the default rotation byte of 1.
            p.withGrain = true;
            p.grain = c.pieceGrain;
            job.pieces = {p};
            const Outcome out = runJob(job, m);
            EXPECT_EQ(out.problems, "");
            EXPECT_EQ(out.result.placed, c.placed);
        }
    }
}

TEST(TCut2DDriver, OneGivenBreakageServesBothAxes)
{
    Job job;
    job.sheets = {SheetSpec{1000, 1000}};
    // 20 left over along y: too little for a breakage of 30.
    job.pieces = {PieceSpec{100, 980, 0}};
    for (Method m : kMethods) {
        SCOPED_TRACE(name(m));
        // Without a breakage setting the piece fits, which isolates the effect of the setting
        // below.
        EXPECT_EQ(runJob(job, m).result.placed, 1);
        Runner runner;
        // Only the length breakage is set, and the run applies it along y too, where 20 < 30. The
        // getters afterwards still report the width breakage as unset, -1.
        runner.engine.set_MinimalLengthBreakage(30);
        const Outcome out = runner.run(job, m);
        EXPECT_EQ(out.finish, 1);
        EXPECT_EQ(out.result.placed, 0);
        EXPECT_EQ(runner.engine.minimalLengthBreakage(), 30);
        EXPECT_EQ(runner.engine.minimalWidthBreakage(), -1);
    }
}

TEST(TCut2DDriver, ProgressPerGenerationThenOneFinish)
{
    // Pieces of 600 x 600: one a sheet, and nothing a later generation could
    // improve. A sheet's search runs one generation with the first
    // improvement and then as many without as the stagnation limit allows
    // (2 when a single piece is listed). The first sheet run of a pass takes
    // all pieces at once, as copies of its layout on identical sheets. So
    // every sheet loop raises (limit + 1) progress events, and a run raises
    // 5 strategies x R runs x 2 passes of them, plus the deep run's.
    struct Case {
        int pieces;
        int32_t level;
        int progress;
    };
    // One piece at level 1 gives 5 strategies x 1 run x 2 passes x (2 + 1) = 30 events. Of the
    // levels shown, only 6 adds another sheet loop of 3.
    const std::vector<Case> cases = {
        {1, 1, 5 * 1 * 2 * 3},    {1, 5, 5 * 1 * 2 * 3},    {1, 6, 5 * 1 * 2 * 3 + 3},
        {2, 1, 5 * 20 * 2 * 11},  {19, 1, 5 * 20 * 2 * 11}, {20, 1, 5 * 10 * 2 * 6},
        {100, 1, 5 * 3 * 2 * 6},
    };
    // Nested is left out of the exact counts; below it is only checked for at least one progress
    // event and a single finish.
    for (Method m : {Method::Guillotine, Method::NStages}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name(m)) + " with " + std::to_string(c.pieces) + " pieces, level " +
                         std::to_string(c.level));
            Job job;
            job.sheets = times(c.pieces, SheetSpec{1000, 1000});
            job.pieces = times(c.pieces, PieceSpec{600, 600});
            // The level is set through configure, before fill, and fill leaves it alone.
            const Outcome out = runJob(job, m, [&](TCut2D& e) { e.set_OptimizationLevel(c.level); });
            EXPECT_EQ(out.progress, c.progress);
            EXPECT_EQ(out.finish, 1);
            EXPECT_FALSE(out.progressAfterFinish);
            EXPECT_EQ(out.result.placed, c.pieces);
            EXPECT_EQ(out.problems, "");
        }
    }
    Job job;
    job.sheets = {SheetSpec{1000, 1000}};
    job.pieces = {PieceSpec{300, 200}};
    const Outcome out = runJob(job, Method::Nested);
    EXPECT_GT(out.progress, 0);
    EXPECT_EQ(out.finish, 1);
    EXPECT_FALSE(out.progressAfterFinish);
}

TEST(TCut2DDriver, StopFromTheProgressEventEndsWithOneFinishAndTheSheetsSoFar)
{
    Job job;
    job.sheets = times(6, SheetSpec{1000, 1000});
    job.pieces = times(6, PieceSpec{600, 400}) + times(6, PieceSpec{350, 250});
    job.blade = 3;
    for (Method m : kMethods) {
        SCOPED_TRACE(name(m));
        Runner runner;
        int stopsAsked = 0;
        // Every progress event asks for a stop; the expectations allow at most 5 such events
        // before the run ends.
        runner.onProgress = [&](TCut2D& e, int) {
            ++stopsAsked;
            e.Stop();
        };
        const Outcome out = runner.run(job, m);
        EXPECT_EQ(out.finish, 1);
        EXPECT_FALSE(out.progressAfterFinish);
        EXPECT_EQ(out.problems, "");
        // The sheet whose search was stopped is kept; nothing starts after it.
        EXPECT_GE(out.result.placed, 1);
        EXPECT_LE(out.progress, 5);
        EXPECT_TRUE(runner.engine.idle());
        // The result is cleared once the start method returns, so the placed count above can only
        // come from the finish event.
        EXPECT_EQ(runner.engine.GetNumberOfSheets(), 0);
    }
}

// Every pulse heard (interval 0): they come between the generations, never
// count as one, and leave the plans as they were.
TEST(TCut2DDriver, PulsesReachTheCallerWithoutChangingThePlans)
{
    Job job;
    job.sheets = times(4, SheetSpec{1200, 800, 0, 0, 5, 5});
    job.pieces = times(7, PieceSpec{400, 300}) + times(5, PieceSpec{250, 500}) + times(6, PieceSpec{180, 180, 0});
    job.blade = 4;
    job.seed = 5;
    for (Method m : kMethods) {
        SCOPED_TRACE(name(m));
        const Outcome quiet = runJob(job, m);
        Runner pulsed;
        pulsed.engine.setPulseInterval(0);
        int pulses = 0;
        bool pulseAfterFinish = false;
        // The pulse context is a single pointer, so the counters and the Runner go into one struct
        // that lives until the run returns.
        struct Hear {
            int* pulses;
            bool* afterFinish;
            Runner* runner;
        } hear{&pulses, &pulseAfterFinish, &pulsed};
        pulsed.engine.OnPulse = {[](void* p) {
                                     auto& h = *static_cast<Hear*>(p);
                                     ++*h.pulses;
                                     // A pulse after the finish is caught through the Runner's
                                     // finish count.
                                     if (h.runner->out.finish) *h.afterFinish = true;
                                 },
                                 &hear};
        const Outcome out = pulsed.run(job, m);
        EXPECT_GT(pulses, 0);
        EXPECT_FALSE(pulseAfterFinish);
        EXPECT_EQ(out.problems, "");
        // The quiet run used the same job and seed on its own engine, so any difference would come
        // from hearing pulses.
        EXPECT_TRUE(out.result == quiet.result);
        EXPECT_EQ(out.progress, quiet.progress);
    }
}

TEST(TCut2DDriver, StopFromAPulseEndsWithOneFinishAndSoundSheets)
{
    Job job;
    job.sheets = times(6, SheetSpec{1000, 1000});
    job.pieces = times(6, PieceSpec{600, 400}) + times(6, PieceSpec{350, 250});
    job.blade = 3;
    for (Method m : kMethods) {
        SCOPED_TRACE(name(m));
        Runner runner;
        // With interval 0, the very first pulse calls Stop.
        runner.engine.setPulseInterval(0);
        int pulses = 0;
        struct Hear {
            int* pulses;
            TCut2D* engine;
        } hear{&pulses, &runner.engine};
        runner.engine.OnPulse = {[](void* p) {
                                     auto& h = *static_cast<Hear*>(p);
                                     ++*h.pulses;
                                     h.engine->Stop();
                                 },
                                 &hear};
        const Outcome out = runner.run(job, m);
        // The stop is heard at the next generation; a stopped run pulses no
        // more.
        EXPECT_EQ(pulses, 1);
        EXPECT_EQ(out.finish, 1);
        EXPECT_FALSE(out.progressAfterFinish);
        EXPECT_EQ(out.problems, "");
        EXPECT_GE(out.result.placed, 1);
        EXPECT_LE(out.progress, 5);
        EXPECT_TRUE(runner.engine.idle());
    }
}

TEST(TCut2DDriver, TheSameSeedGivesTheSamePlans)
{
    Job job;
    // 16 pieces over two groups: three 1200 x 800 sheets with trims at priority 0, and three 1000
    // x 1000 sheets at priority 1.
    job.sheets = times(3, SheetSpec{1200, 800, 0, 0, 5, 5}) + times(3, SheetSpec{1000, 1000, 0, 0, 0, 0, 1});
    job.pieces = times(5, PieceSpec{400, 300}) + times(4, PieceSpec{250, 500}) + times(3, PieceSpec{700, 150}) +
                 times(4, PieceSpec{180, 180, 0});
    job.blade = 4;
    job.seed = 11;
    for (Method m : kMethods) {
        SCOPED_TRACE(name(m));
        // Two separate engines run with seed 11, so a plan that depended on anything but the seed
        // and the job would differ between a and b.
        Runner first;
        const Outcome a = first.run(job, m);
        const Outcome b = runJob(job, m);
        EXPECT_EQ(a.problems, "");
        EXPECT_EQ(a.result.placed, 16);
        EXPECT_TRUE(a.result == b.result);
        EXPECT_EQ(a.progress, b.progress);
        // The seed option is what the caller set.
        EXPECT_EQ(first.engine.randomSeed(), 11);
    }
}

TEST(TCut2DDriver, MixedDemandKeepsEveryRule)
{
    Job job;
    job.sheets = times(4, SheetSpec{2000, 1000, 0, 0, 10, 10}) + times(4, SheetSpec{1500, 1500, 0, 0, 0, 0, 1});
    // The piece areas sum to 1,620,000 + 1,200,000 + 760,000 + 264,600 + 1,260,000 = 5,104,600.
    // That is more than any two sheets hold, at most 2 x 2,250,000.
    job.pieces = times(6, PieceSpec{600, 450}) + times(5, PieceSpec{300, 800}) + times(4, PieceSpec{950, 200, 0}) +
                 times(6, PieceSpec{210, 210}) + times(3, PieceSpec{1400, 300});
    job.blade = 3;
    job.seed = 3;
    for (Method m : kMethods) {
        SCOPED_TRACE(name(m));
        // A length breakage of 5 also serves y for the run, as OneGivenBreakageServesBothAxes
        // shows.
        const Outcome out = runJob(job, m, [](TCut2D& e) { e.set_MinimalLengthBreakage(5); });
        EXPECT_EQ(out.problems, "");
        EXPECT_EQ(out.result.placed, 24);
        // The pieces cover 5.1 m^2: three of the 2 m^2 sheets at the least.
        EXPECT_GE(out.result.sheets.size(), 3u);
        EXPECT_LE(out.result.sheets.size(), 5u);
    }
    // Staged layouts that start with vertical cuts, in strips-first order or
    // with the CNC text, keep their levels.
    const std::vector<std::function<void(TCut2D&)>> staged = {
        [](TCut2D& e) { e.set_FirstDirectionMultiStages(1); },
        [](TCut2D& e) {
            e.set_FirstDirectionMultiStages(1);
            e.set_CutAllStripsFirst(1);
            e.set_NumberOfStages(3);
        },
        [](TCut2D& e) {
            e.set_GenerateBasicCNC(1);
            e.set_SinglePieceStrips(1);
        },
    };
    // Only the n-stage start takes these staged options; SCOPED_TRACE names each option set by its
    // index.
    for (size_t i = 0; i < staged.size(); ++i) {
        SCOPED_TRACE(i);
        const Outcome out = runJob(job, Method::NStages, staged[i]);
        EXPECT_EQ(out.problems, "");
        EXPECT_EQ(out.result.placed, 24);
    }
}
