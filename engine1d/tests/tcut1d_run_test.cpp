// Whole runs of the bar-cutting engine: known optima, angled pieces, stock
// groups, the stock-length sweep, the order of events and the stop request.
// Every result is judged by the layout checker.

#include "tcut1d_checker.h"

#include "engine1d/square_cut_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <regex>
#include <string>
#include <vector>

namespace {

// Runs the engine and fails the test when the checker finds a fault.
LinearResult runChecked(TCut1D& engine, const LinearInput& in, LinearCheckOptions options = {})
{
    const LinearResult r = RunLinearEngine(engine, in);
    const std::vector<std::string> v = CheckLinearLayout(in, r, options);
    EXPECT_TRUE(v.empty()) << ExplainLinearFaults(in, r, v);
    return r;
}

int32_t uncut(const LinearResult& r)
{
    int32_t n = 0;
    for (const LinearPlacement& p : r.placements)
        if (p.bar == -1) ++n;
    return n;
}

// A sweep's result judged as a run on n bars of one length: the sweep hands
// stock record i the data i, which the checker knows as linearStockData(i).
std::vector<std::string> checkSweepResult(const LinearInput& pieces, int32_t length, LinearResult r,
                                          bool complete = true)
{
    LinearInput in = pieces;
    int32_t n = 0;
    for (const LinearPiece& p : pieces.pieces) n += std::max(p.quantity, 0);
    in.stock = {{length, n}};
    auto remap = [](intptr_t& d) {
        if (d >= 0) d = linearStockData(static_cast<int32_t>(d));
    };
    for (LinearBar& b : r.bars) {
        remap(b.stockData);
        for (LinearBarPiece& p : b.pieces) remap(p.stockData);
    }
    for (LinearPlacement& p : r.placements) remap(p.stockData);
    r.tablesRead = false;
    LinearCheckOptions options;
    options.requireComplete = complete;
    return CheckLinearLayout(in, r, options);
}

// Records the events of a run as letters: N next method, P progress, L
// length run, F finish.
struct EventLog {
    TCut1D* engine = nullptr;
    std::string events;
    int32_t stopAtProgress = -1;   // Stop at this progress event (0-based)
    int32_t stopAtNextMethod = -1; // or at this next-method event
    int32_t stopAtLength = -1;     // or at this length run
    int32_t stopAfterNextMethod = -1; // or at the first progress after this next-method event
    int32_t progress = 0, next = 0, lengths = 0;
    bool settersIgnoredWhileRunning = true;
    bool resultsZeroWhileRunning = true;
    std::vector<int32_t> lengthsTried;
    std::vector<int32_t> barsPerLength;
    const LinearInput* sweepDemand = nullptr; // judge every length of a sweep
    std::vector<std::string> sweepFaults;
    LinearResult finish;

    void attach(TCut1D& e)
    {
        engine = &e;
        e.OnProgress = {&EventLog::onProgress, this};
        e.OnNextMethod = {&EventLog::onNextMethod, this};
        e.OnLengthRun = {&EventLog::onLengthRun, this};
        e.OnFinish = {&EventLog::onFinish, this};
    }

    void probeRunning()
    {
        const int32_t before = engine->GetNumberOfDemandPieces();
        engine->set_NumberOfDemandPieces(before + 3);
        if (engine->GetNumberOfDemandPieces() != before) settersIgnoredWhileRunning = false;
        if (engine->GetNumberOfBars() != 0 || engine->GetNumberOfCutPieces() != 0 || engine->GetTotalWaste() != 0.0)
            resultsZeroWhileRunning = false;
    }

    static void onProgress(void* c)
    {
        auto* log = static_cast<EventLog*>(c);
        log->events += 'P';
        if (log->progress++ == log->stopAtProgress) log->engine->Stop();
        if (log->stopAfterNextMethod >= 0 && log->next == log->stopAfterNextMethod + 1) log->engine->Stop();
        log->probeRunning();
    }
    static void onNextMethod(void* c)
    {
        auto* log = static_cast<EventLog*>(c);
        log->events += 'N';
        if (log->next++ == log->stopAtNextMethod) log->engine->Stop();
        log->probeRunning();
    }
    static void onLengthRun(void* c)
    {
        auto* log = static_cast<EventLog*>(c);
        log->events += 'L';
        int32_t length = -1;
        log->engine->GetRepositoryPieceLength(0, &length, nullptr);
        log->lengthsTried.push_back(length);
        log->barsPerLength.push_back(log->engine->GetNumberOfBars());
        if (log->sweepDemand) {
            const std::vector<std::string> v =
                checkSweepResult(*log->sweepDemand, length, ReadLinearResult(*log->engine));
            log->sweepFaults.insert(log->sweepFaults.end(), v.begin(), v.end());
        }
        // The sweep's tables must stay as they are during the run.
        const int32_t before = log->engine->GetNumberOfRepositoryPieces();
        log->engine->set_NumberOfRepositoryPieces(0);
        if (log->engine->GetNumberOfRepositoryPieces() != before) log->settersIgnoredWhileRunning = false;
        if (log->lengths++ == log->stopAtLength) log->engine->Stop();
    }
    static void onFinish(void* c)
    {
        auto* log = static_cast<EventLog*>(c);
        log->events += 'F';
        log->finish = ReadLinearResult(*log->engine);
    }
};

void load(TCut1D& engine, const LinearInput& in)
{
    LoadLinearInput(engine, in);
}


} // namespace

TEST(TCut1DRun, SmallDemandsWithKnownOptima)
{
    struct Case {
        const char* name;
        LinearInput input;
        int32_t bars;
    };
    const Case cases[] = {
        {"50 50 40 40 30 30 30 30 on 100",
         LinearDemand({{50, 90, 90, 2}, {40, 90, 90, 2}, {30, 90, 90, 4}}, {{100, 10}}), 3},
        {"3 x 1995 on 6000, kerf 5", LinearDemand({{1995, 90, 90, 3}}, {{6000, 3}}, 5), 1},
        {"3 x 1997 on 6000, kerf 5", LinearDemand({{1997, 90, 90, 3}}, {{6000, 3}}, 5), 2},
        {"one piece of 300 on 1000, kerf 3", LinearDemand({{300}}, {{1000}}, 3), 1},
        // 3 x 1000 and 2000 + 1000 use the same length; either is optimal.
        {"several lengths", LinearDemand({{700, 90, 90, 3}, {300, 90, 90, 2}}, {{1000, 3}, {2000, 2}}, 0), -1},
        {"a longer bar saves", LinearDemand({{700, 90, 90, 2}, {600, 90, 90, 2}}, {{1300, 2}, {2000, 2}}, 0), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCut1D engine;
        const LinearResult r = runChecked(engine, c.input);
        EXPECT_EQ(uncut(r), 0);
        if (c.bars >= 0) {
            EXPECT_EQ(static_cast<int32_t>(r.bars.size()), c.bars);
        } else {
            EXPECT_EQ(SummarizeLinearResult(c.input, r).barLength, 3000);
        }
    }
}

// A demand that fills exactly three bars of 1000 ({237, 87, 254, 98, 324},
// {252, 332, 127, 215, 74}, {309, 264, 79, 348}) takes four with every method
// the engine runs, at every effort level and seed: it needs a search none of
// them makes. The single-bar fillers commit to the first exact bar their
// reach table finds, {309, 254, 252, 98, 87}, and the nine pieces left (2000
// in all) split into no two full bars. Column generation enumerates 1235
// patterns, past its exact cover's 1000, and its linear program (solved at
// the root only) meets 3 with seven patterns at 1/4 to 3/4 each; no pattern is
// used a whole time, so first fit decreasing cuts everything. Square pieces
// never reach the seeded genetic search. If a method ever finds the three
// bars, this test is the one to update.
TEST(TCut1DRun, AnExactThreeBarSplitNeedsASearchNoMethodMakes)
{
    const LinearInput base = LinearDemand({{237}, {87}, {252}, {254}, {98}, {332}, {309}, {264}, {79}, {348}, {324},
                                           {127}, {215}, {74}},
                                          {{1000, 14}});
    for (const int32_t level : {1, 200}) {
        for (const int32_t seed : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", seed " << seed);
            LinearInput in = base;
            in.optimizationLevel = level;
            in.randomSeed = seed;
            TCut1D engine;
            const LinearResult r = runChecked(engine, in);
            EXPECT_EQ(uncut(r), 0);
            EXPECT_EQ(r.bars.size(), 4u) << FormatLinearResult(in, r);
        }
    }
}

TEST(TCut1DRun, ResultsReadInsideTheFinishEventOnly)
{
    TCut1D engine;
    const LinearInput in = LinearDemand({{50, 90, 90, 2}, {40, 90, 90, 2}, {30, 90, 90, 4}}, {{100, 10}});
    const LinearResult r = runChecked(engine, in);
    EXPECT_EQ(r.cutPieces, 8);
    EXPECT_EQ(engine.GetNumberOfBars(), 0);
    EXPECT_EQ(engine.GetNumberOfCutPieces(), 8);
    EXPECT_EQ(engine.GetTotalWaste(), 0.0);
    int32_t count = -7;
    engine.GetBarNumberOfPieces(0, &count, nullptr, nullptr);
    EXPECT_EQ(count, -7);
    // The tables survive the run.
    EXPECT_EQ(engine.GetNumberOfDemandPieces(), 8);
    EXPECT_EQ(engine.GetNumberOfRepositoryPieces(), 10);
}

TEST(TCut1DRun, PiecesThatFitNoBarStayUncut)
{
    TCut1D engine;
    const LinearResult r = runChecked(engine, LinearDemand({{7000}, {2500, 90, 90, 3}}, {{6000, 2}}, 3));
    ASSERT_EQ(r.placements.size(), 4u);
    EXPECT_EQ(r.placements[0].bar, -1);
    EXPECT_EQ(r.placements[0].stock, -1);
    EXPECT_EQ(r.placements[0].stockData, -1);
    EXPECT_EQ(uncut(r), 1);
}

TEST(TCut1DRun, EmptyTablesStillFinishOnce)
{
    const LinearInput inputs[] = {LinearDemand({}, {{1000}}), LinearDemand({{300}}, {}),
                                  LinearDemand({{3000}}, {{1000}})};
    for (const LinearInput& in : inputs) {
        TCut1D engine;
        EventLog log;
        log.attach(engine);
        load(engine, in);
        engine.Optimize();
        EXPECT_EQ(log.events.find('F'), log.events.size() - 1) << log.events;
        EXPECT_TRUE(log.finish.bars.empty());
        EXPECT_TRUE(CheckLinearLayout(in, log.finish).empty());
    }
}

TEST(TCut1DRun, AngledPiecesAreLaidWithTheirMitres)
{
    LinearInput in = LinearDemand({{600, 45, 135, 4}, {450, 45, 45, 4}, {300, 90, 60, 3}}, {{2400, 6}}, 4);
    in.profileWidth = 40;
    TCut1D engine;
    const LinearResult r = runChecked(engine, in);
    EXPECT_EQ(uncut(r), 0);
}

TEST(TCut1DRun, StockGroupsAreUsedInOrder)
{
    // Group 0 takes every piece, so group 1's bars stay unused.
    LinearInput in = LinearDemand({{400, 90, 90, 4}}, {{1000, 2, 1.0, 1}, {2000, 1, 1.0, 0}}, 0);
    TCut1D engine;
    const LinearResult r = runChecked(engine, in);
    ASSERT_EQ(r.bars.size(), 1u);
    EXPECT_EQ(r.bars[0].stock, 2); // the 2000 bar of group 0 is the third record
    EXPECT_EQ(engine.stockGroupCount(), 2);

    // Group 0 cannot take them all: the rest goes to group 1.
    LinearInput more = LinearDemand({{400, 90, 90, 7}}, {{1000, 2, 1.0, 1}, {2000, 1, 1.0, 0}}, 0);
    TCut1D second;
    const LinearResult r2 = runChecked(second, more);
    EXPECT_EQ(uncut(r2), 0);
    EXPECT_EQ(r2.bars.size(), 2u); // five on the 2000 bar, two on a 1000 bar
}

TEST(TCut1DRun, EventsComeInOrderAndStopEndsWithOneFinish)
{
    const LinearInput in = LinearDemand({{700, 90, 90, 3}, {300, 90, 90, 5}, {450, 90, 90, 2}}, {{1000, 9}}, 2);
    // A whole run: next-method events with progress between them, one finish last.
    {
        TCut1D engine;
        EventLog log;
        log.attach(engine);
        load(engine, in);
        engine.Optimize();
        ASSERT_FALSE(log.events.empty());
        EXPECT_EQ(log.events.front(), 'N');
        EXPECT_EQ(log.events.find('F'), log.events.size() - 1) << log.events;
        EXPECT_EQ(log.events.find('L'), std::string::npos);
        EXPECT_TRUE(log.settersIgnoredWhileRunning);
        EXPECT_TRUE(log.resultsZeroWhileRunning);
        EXPECT_EQ(uncut(log.finish), 0);
        EXPECT_FALSE(CheckLinearLayout(in, log.finish).size());
    }
    // Stop from the first progress event: nothing further, exactly one finish.
    {
        TCut1D engine;
        EventLog log;
        log.stopAtProgress = 0;
        log.attach(engine);
        load(engine, in);
        engine.Optimize();
        EXPECT_EQ(log.events, "NPF");
        EXPECT_TRUE(log.settersIgnoredWhileRunning);
        LinearCheckOptions partial;
        partial.requireComplete = false;
        const std::vector<std::string> v = CheckLinearLayout(in, log.finish, partial);
        EXPECT_TRUE(v.empty()) << ExplainLinearFaults(in, log.finish, v);
        // The engine runs again afterwards, and completely.
        EventLog again;
        again.attach(engine);
        engine.Optimize();
        EXPECT_EQ(again.events.find('F'), again.events.size() - 1);
        EXPECT_EQ(uncut(again.finish), 0);
        EXPECT_TRUE(CheckLinearLayout(in, again.finish).empty());
    }
}

TEST(TCut1DRun, AStoppedMethodDoesNotReplaceTheBest)
{
    // One stock length: methods 0, 2 and 4 raise a next-method event each.
    const LinearInput in = LinearDemand({{700, 90, 90, 3}, {300, 90, 90, 5}, {450, 90, 90, 2}}, {{1000, 9}}, 2);
    auto run = [&](EventLog& log) {
        TCut1D engine;
        log.attach(engine);
        load(engine, in);
        engine.Optimize();
        return log.finish;
    };
    EventLog beforeFour;
    beforeFour.stopAtNextMethod = 2;
    const LinearResult a = run(beforeFour);
    EventLog duringFour;
    duringFour.stopAfterNextMethod = 2;
    const LinearResult b = run(duringFour);
    ASSERT_EQ(duringFour.events.substr(duringFour.events.size() - 3), "NPF") << duringFour.events;
    ASSERT_EQ(std::count(duringFour.events.begin(), duringFour.events.end(), 'N'), 3) << duringFour.events;
    LinearCheckOptions partial;
    partial.requireComplete = false;
    EXPECT_TRUE(CheckLinearLayout(in, a, partial).empty());
    EXPECT_TRUE(CheckLinearLayout(in, b, partial).empty());
    ASSERT_EQ(a.bars.size(), b.bars.size());
    for (size_t i = 0; i < a.bars.size(); ++i) {
        ASSERT_EQ(a.bars[i].pieces.size(), b.bars[i].pieces.size());
        for (size_t j = 0; j < a.bars[i].pieces.size(); ++j) EXPECT_EQ(a.bars[i].pieces[j].part, b.bars[i].pieces[j].part);
    }
}

TEST(TCut1DRun, StopEndsTheRemainingStockGroupsAndAnglePass)
{
    // Angled pieces over two groups: without a stop, both groups and the
    // second pass on square-cut copies raise events.
    const LinearInput in = LinearDemand({{400, 45, 90, 7}}, {{1000, 2, 1.0, 1}, {2000, 1, 1.0, 0}}, 3);
    TCut1D whole;
    EventLog all;
    all.attach(whole);
    load(whole, in);
    whole.Optimize();
    EXPECT_GT(std::count(all.events.begin(), all.events.end(), 'N'), 5) << all.events;

    TCut1D engine;
    EventLog log;
    log.stopAtNextMethod = 0;
    log.attach(engine);
    load(engine, in);
    engine.Optimize();
    EXPECT_EQ(log.events, "NF");
    LinearCheckOptions partial;
    partial.requireComplete = false;
    EXPECT_TRUE(CheckLinearLayout(in, log.finish, partial).empty());
}

TEST(TCut1DRun, NestedStartsAreRefused)
{
    struct Nest {
        TCut1D engine;
        int finishes = 0;
    } nest;
    load(nest.engine, LinearDemand({{300}}, {{1000}}));
    nest.engine.OnFinish = {[](void* c) {
                                auto* n = static_cast<Nest*>(c);
                                ++n->finishes;
                                n->engine.Optimize();
                            },
                            &nest};
    nest.engine.OnNextMethod = {[](void* c) { static_cast<Nest*>(c)->engine.Optimize(); }, &nest};
    nest.engine.Optimize();
    EXPECT_EQ(nest.finishes, 1);
}

TEST(TCut1DRun, StockLengthSweep)
{
    TCut1D engine;
    const LinearInput in = LinearDemand({{400}, {900}}, {});
    load(engine, in);
    engine.SetStockLengthRange(1, 2000, 500);
    EventLog log;
    log.sweepDemand = &in;
    log.attach(engine);
    engine.Optimize();
    EXPECT_EQ(log.lengthsTried, (std::vector<int32_t>{400, 900, 1400, 1900}));
    EXPECT_TRUE(log.sweepFaults.empty()) << log.sweepFaults.front();
    // Each length: its methods, then its length event; the finish event last.
    EXPECT_TRUE(std::regex_match(log.events, std::regex("(N[NP]*L){4}F"))) << log.events;
    EXPECT_TRUE(log.settersIgnoredWhileRunning);
    // Finish sees the last length's solution and a table of that many bars of it.
    ASSERT_EQ(log.finish.bars.size(), 1u);
    ASSERT_EQ(log.finish.stock.size(), 1u);
    EXPECT_EQ(log.finish.stock[0].length, 1900);
    EXPECT_EQ(log.finish.cutPieces, 2);
    int32_t from = -1, to = -1, step = -1;
    engine.stockLengthRange(&from, &to, &step);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 0);
    EXPECT_EQ(step, 1);
}

TEST(TCut1DRun, SweepStoppedFromTheLengthEventTriesOneLength)
{
    TCut1D engine;
    load(engine, LinearDemand({{400}, {900}}, {}));
    engine.SetStockLengthRange(1, 2000, 500);
    EventLog log;
    log.stopAtLength = 0;
    log.attach(engine);
    engine.Optimize();
    EXPECT_EQ(log.lengthsTried, std::vector<int32_t>{400});
    EXPECT_EQ(log.barsPerLength, std::vector<int32_t>{1});
    EXPECT_TRUE(checkSweepResult(LinearDemand({{400}, {900}}, {}), 400, log.finish, false).empty());
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), 'F'), 1);
    EXPECT_EQ(log.events.back(), 'F');
}

TEST(TCut1DRun, SweepWithAngledPiecesAndWithoutDemand)
{
    TCut1D engine;
    LinearInput in = LinearDemand({{400, 45, 90, 2}, {300, 90, 135}}, {}, 4);
    in.profileWidth = 25;
    load(engine, in);
    engine.SetStockLengthRange(700, 1200, 250);
    EventLog log;
    log.sweepDemand = &in;
    log.attach(engine);
    engine.Optimize();
    EXPECT_EQ(log.lengthsTried, (std::vector<int32_t>{700, 950, 1200}));
    EXPECT_EQ(log.finish.cutPieces, 3);
    EXPECT_TRUE(log.sweepFaults.empty()) << log.sweepFaults.front();
    EXPECT_TRUE(checkSweepResult(in, 1200, log.finish).empty());

    TCut1D empty;
    empty.SetStockLengthRange(1, 100, 1);
    EventLog none;
    none.attach(empty);
    empty.Optimize();
    EXPECT_EQ(none.events, "F");
}

TEST(TCut1DRun, LargeRunWithAPieceLimitStillCutsEverything)
{
    // More than 30000 pieces and a limit per bar: every gated method is
    // skipped, and first fit decreasing with the limit cuts them.
    LinearInput in = LinearDemand({{100, 90, 90, 20000}, {70, 90, 90, 10001}}, {{1000, 12000}}, 2);
    in.maxPiecesPerBar = 3;
    TCut1D engine;
    const LinearResult r = runChecked(engine, in);
    EXPECT_EQ(uncut(r), 0);
    EXPECT_EQ(r.cutPieces, 30001);
    EXPECT_EQ(r.bars.size(), 10001u);
}

TEST(TCut1DRun, NoBarEndsInALeftoverTheLimitsForbid)
{
    // 700 on 1000 always leaves 300, neither scrap nor a remnant here. The
    // single-bar method finds no allowed bar, so the run cuts nothing: neither
    // column generation (one stock length: its result is not taken) nor first
    // fit (which knows nothing of the limits) may cut the pieces instead.
    struct Case {
        const char* name;
        int32_t scrap, remnant, maxPieces;
    };
    const Case cases[] = {
        {"column generation refused", 0, 500, 0},
        {"no first fit after a piece limit", 10, 500, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinearInput in = LinearDemand({{700, 90, 90, 3}}, {{1000, 3}});
        in.maxGarbageWaste = c.scrap;
        in.minReusedWaste = c.remnant;
        in.maxPiecesPerBar = c.maxPieces;
        LinearCheckOptions options;
        options.leftoverLimits = true;
        TCut1D engine;
        const LinearResult r = runChecked(engine, in, options);
        EXPECT_TRUE(r.bars.empty()) << FormatLinearResult(in, r);
        EXPECT_EQ(uncut(r), 3);
    }
}

TEST(TCut1DRun, RefusedLengthsAreReportedUncut)
{
    TCut1D engine;
    const LinearResult r = runChecked(engine, LinearDemand({{0}, {-5}, {400, 90, 90, 3}}, {{0, 2}, {1000, 3}}, 1));
    ASSERT_EQ(r.placements.size(), 5u);
    EXPECT_EQ(r.placements[0].bar, -1);
    EXPECT_EQ(r.placements[1].bar, -1);
    EXPECT_EQ(uncut(r), 2);
    // The data of a refused record is still handed back.
    EXPECT_EQ(r.placements[1].partData, linearPieceData(1));
    EXPECT_EQ(r.stock[0].length, 0);
    EXPECT_EQ(r.stock[0].data, linearStockData(0));
}

TEST(TCut1DRun, SquareCutCopies)
{
    auto piece = [](int32_t length, double a1, double a2) {
        part1d p;
        p.length = length;
        p.angle1 = a1;
        p.angle2 = a2;
        return p;
    };
    EXPECT_EQ(SquareCutLength(piece(500, 45, 90), 4), 502);  // 4 / cos 45 = 5.657 -> 6
    EXPECT_EQ(SquareCutLength(piece(500, 60, 120), 4), 501); // 4 / cos 30 = 4.619 -> 5
    EXPECT_EQ(SquareCutLength(piece(500, 45, 90), 0), 500);
    EXPECT_EQ(SquareCutLength(piece(500, 90, 90), 4), 500);
    // A hair from 0 or 180 degrees: clamped instead of overflowing.
    EXPECT_EQ(SquareCutLength(piece(500, 0.0000011, 90), 1000), INT32_MAX);
    EXPECT_EQ(SquareCutLength(piece(2000000000, 179.9999989, 90), 100), INT32_MAX);

    part1d_array parts;
    parts.allocate(2);
    parts[0] = piece(500, 0.0000011, 90);
    parts[0].index = 0;
    parts[1] = piece(500, 45, 90);
    parts[1].index = 1;
    part1d_array copies;
    MakeSquareCutCopies(parts, 1000, 6000, copies);
    ASSERT_EQ(copies.count, 1);
    EXPECT_EQ(copies[0].index, 1);
}

TEST(TCut1DRun, SharpEndsWithAWideKerf)
{
    LinearInput in =
        LinearDemand({{500, 0.0000011, 90, 2}, {500, 179.9999989, 45, 2}, {300, 90, 90, 3}}, {{2000, 6}}, 60);
    in.profileWidth = 20;
    TCut1D engine;
    runChecked(engine, in);
}
