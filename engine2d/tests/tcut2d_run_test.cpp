// The sheet-cutting engine's run around the search: the state guard, the
// breakages of a run, the finish event with the result getters inside it and
// the clean-up after it.
//
// The search itself is not part of these tests (tcut2d_driver_test.cpp has
// it): ResultDriver below stands in for it with a fixed result, so that the
// getters can be checked against known layouts.

#include "engine2d/tcut2d.h"

#include "engine2d/sheet_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Counts the finish events and runs a check inside each.
struct FinishProbe {
    // Drives a TCut2D, or a ResultDriver, through one start and checks the engine at three
    // moments: while the search runs, inside the finish event, and after the start method returns.
    // FinishProbe covers the middle moment. finished counts the finish events, and the test's
    // check, held in inside, runs from within each one. ResultDriver supplies a known two-sheet
    // plan whose stock rows and user data the fixture chooses. Setters stay shut from the start
    // until the start method returns, except the seed, while the input tables answer until the
    // return.
    int finished = 0;
    // Read when the event fires, so it can be set after attach as long as it is set before the
    // start.
    std::function<void()> inside;

    void attach(TCut2D& engine)
    {
        // The probe's address is the event context, so the probe has to outlive the run.
        engine.OnFinish = {[](void* p) {
                               auto* self = static_cast<FinishProbe*>(p);
                               ++self->finished;
                               if (self->inside) self->inside();
                           },
                           this};
    }
};

// Two pieces and two sheets; piece 1 fits no sheet.
void fillSmallJob(TCut2D& engine, intptr_t pieceData = 0, intptr_t sheetData = 0)
{
    // Piece 1 is 5000 x 5000 and the sheets are 1000 x 500, so it fits nowhere. With the data
    // bases left at 0, the user data are the row numbers.
    engine.set_NumberOfDemandPieces(2);
    engine.SetDemandPiece(0, 100, 50, 1, pieceData, 0);
    engine.SetDemandPiece(1, 5000, 5000, 1, pieceData + 1, 0);
    engine.set_NumberOfRepositoryPieces(2);
    engine.SetRepositoryPiece(0, 1000, 500, 0, 0, 0, 0, sheetData, 0, 0);
    engine.SetRepositoryPiece(1, 1000, 500, 0, 0, 0, 0, sheetData + 1, 0, 0);
}

TEST(TCut2DRunTest, AStartWithoutPiecesOrSheetsReturnsAtOnce)
{
    // Each pass fills only one of the two tables, so every start method returns without a finish
    // event, and the setters work right afterwards.
    for (const bool withPieces : {false, true}) {
        SCOPED_TRACE(withPieces);
        TCut2D engine;
        FinishProbe probe;
        probe.attach(engine);
        if (withPieces) {
            engine.set_NumberOfDemandPieces(1);
            engine.SetDemandPiece(0, 10, 10, 1, 0, 0);
        } else {
            engine.set_NumberOfRepositoryPieces(1);
            engine.SetRepositoryPiece(0, 10, 10, 0, 0, 0, 0, 0, 0, 0);
        }
        engine.StartGuillotine();
        engine.StartNested();
        engine.StartNStages();
        EXPECT_EQ(probe.finished, 0);
        EXPECT_TRUE(engine.idle());
        engine.set_BladeWidth(5);
        EXPECT_EQ(engine.bladeWidth(), 5);
    }
}

TEST(TCut2DRunTest, EveryStartRaisesOneFinishAndCleansUpAfterIt)
{
    struct Case {
        std::string name;
        // A pointer to the start member, so one loop covers all three methods.
        void (TCut2D::*start)();
        bool guillotine, nested, nStages;
    };
    const std::vector<Case> cases = {
        {"guillotine", &TCut2D::StartGuillotine, true, false, false},
        {"nested", &TCut2D::StartNested, false, true, false},
        {"n-stage", &TCut2D::StartNStages, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCut2D engine;
        FinishProbe probe;
        probe.attach(engine);
        fillSmallJob(engine);
        engine.set_BladeWidth(4);
        engine.set_MinimalLengthBreakage(30);

        // Runs inside the finish event of the start called below.
        probe.inside = [&] {
            EXPECT_TRUE(engine.ready());
            EXPECT_FALSE(engine.idle());
            EXPECT_EQ(engine.runningGuillotine(), c.guillotine);
            EXPECT_EQ(engine.runningNested(), c.nested);
            EXPECT_EQ(engine.runningNStages(), c.nStages);
            // Both tables are readable inside the event.
            EXPECT_EQ(engine.GetNumberOfRepositoryPieces(), 2);
            int32_t w = 0;
            engine.GetDemandPiece(1, &w, nullptr, nullptr, nullptr, nullptr);
            EXPECT_EQ(w, 5000);

            // A piece larger than every sheet is unplaced: every stock output
            // is the stock count.
            int32_t sheet = -1, stockIndex = -1;
            intptr_t pieceData = -1, stockData = -1;
            engine.GetDemandPiecePlacement(1, &sheet, &stockIndex, &pieceData, &stockData);
            // The stock count is 2 here, and an unplaced piece reports it as its sheet, stock row
            // and stock user data; the piece's own user data, 0 + 1, still comes through.
            EXPECT_EQ(sheet, 2);
            EXPECT_EQ(stockIndex, 2);
            EXPECT_EQ(stockData, 2);
            EXPECT_EQ(pieceData, 1);

            // The setters stay shut until the start method returns; the seed
            // is always stored. A start from inside the event is ignored.
            engine.set_BladeWidth(9);
            engine.set_NumberOfStages(5);
            engine.set_NumberOfRepositoryPieces(0);
            engine.SetDemandPiece(0, 1, 1, 1, 0, 0);
            engine.set_RandomSeed(42);
            (engine.*c.start)();
        };
        (engine.*c.start)();

        EXPECT_EQ(probe.finished, 1);
        // Blade 9 and stages 5 were dropped: the blade keeps the 4 set before the start and the
        // stage count keeps its value of 2. The seed 42 set inside the event stuck.
        EXPECT_EQ(engine.bladeWidth(), 4);
        EXPECT_EQ(engine.numberOfStages(), 2);
        EXPECT_EQ(engine.randomSeed(), 42);
        // Idle again: the result and both tables are gone, the demand count
        // stays, the breakages are as the caller set them.
        EXPECT_TRUE(engine.idle());
        EXPECT_FALSE(engine.runningGuillotine() || engine.runningNested() || engine.runningNStages());
        EXPECT_EQ(engine.GetNumberOfSheets(), 0);
        EXPECT_EQ(engine.GetNumberOfRepositoryPieces(), 0);
        EXPECT_EQ(engine.GetNumberOfDemandPieces(), 2);
        int32_t w = -1;
        engine.GetDemandPiece(0, &w, nullptr, nullptr, nullptr, nullptr);
        // The demand row is gone, so GetDemandPiece leaves w as it found it.
        EXPECT_EQ(w, -1);
        EXPECT_EQ(engine.minimalLengthBreakage(), 30);
        EXPECT_EQ(engine.minimalWidthBreakage(), -1);

        // The freed tables make the next start return at once.
        (engine.*c.start)();
        // Still 1, because the start that returned at once raised no event.
        EXPECT_EQ(probe.finished, 1);
    }
}

TEST(TCut2DRunTest, OneGivenBreakageServesBothAxesForTheRun)
{
    struct Case {
        int32_t givenY, givenX, runY, runX;
    };
    // Each case gives the y and x breakages (-1 for unset) and the values the run uses. With only
    // x set to 30 the run uses 30 on both axes; with neither set it uses 0 on both. Afterwards the
    // getters give back what was given.
    for (const Case& c : {Case{-1, -1, 0, 0}, Case{-1, 30, 30, 30}, Case{20, -1, 20, 20}, Case{20, 30, 20, 30}}) {
        SCOPED_TRACE(std::to_string(c.givenY) + " " + std::to_string(c.givenX));
        TCut2D engine;
        FinishProbe probe;
        probe.attach(engine);
        fillSmallJob(engine);
        if (c.givenY >= 0) engine.set_MinimalWidthBreakage(c.givenY);
        if (c.givenX >= 0) engine.set_MinimalLengthBreakage(c.givenX);
        probe.inside = [&] {
            EXPECT_EQ(engine.minimalWidthBreakage(), c.runY);
            EXPECT_EQ(engine.minimalLengthBreakage(), c.runX);
        };
        engine.StartNStages();
        EXPECT_EQ(probe.finished, 1);
        EXPECT_EQ(engine.minimalWidthBreakage(), c.givenY);
        EXPECT_EQ(engine.minimalLengthBreakage(), c.givenX);
    }
}

// Stands in for the search: checks the engine's state while the search runs
// and leaves a fixed result of two sheets.
class ResultDriver : public TCut2D {
public:
    // Called at the start of the replaced search, while the engine is mid-run.
    std::function<void()> duringSearch;

private:
    // Replaces the search that the start methods call; the finish event still follows it, as the
    // tests show.
    void runMultiSheetDriver() override
    {
        if (duringSearch) duringSearch();
        TGlobalSolution& r = result();
        // The result's tables are sized from the stock and demand counts, here 3 and 4.
        // piecePlacement maps a piece to a result sheet, and stockUsage maps a stock row to one.
        r.setTableSizes(stockTable().count, demandTable().count);
        r.Reset();
        // Sheet 0 is cut from stock sheet 2 and holds pieces 0 and 2; sheet 1
        // from stock sheet 0 holds piece 1. Piece 3 stays unplaced.
        r.sheets.Add(makeSheet(2, {{0, 0, 100, 50, 0}, {100, 0, 150, 100, 2}}));
        r.sheets.Add(makeSheet(0, {{0, 0, 50, 100, 1}}));
        // Piece 3 and stock row 1 are never assigned; the getters report piece 3 as unplaced, with
        // the stock count 3.
        r.piecePlacement[0] = 2;
        r.piecePlacement[2] = 2;
        r.piecePlacement[1] = 0;
        r.stockUsage[2] = 0;
        r.stockUsage[0] = 1;
        // Each sheet has one 1000 x 396 waste of 396,000, so the total waste reads 792,000.
        r.ComputeTotals(minimalUsefulSize());
    }

    struct Placed {
        int32_t x1, y1, x2, y2, part;
    };
    static Chromosome* makeSheet(int32_t stockIndex, const std::vector<Placed>& placed)
    {
        auto* c = new Chromosome;
        c->width = 1000;
        c->height = 500;
        c->index_repository = stockIndex;
        c->allocatePieces(static_cast<int32_t>(placed.size()));
        c->pieceCount = static_cast<int32_t>(placed.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            sheet_piece& p = c->pieces[i];
            p.x1 = placed[i].x1;
            p.y1 = placed[i].y1;
            p.x2 = placed[i].x2;
            p.y2 = placed[i].y2;
            // Alternating the rotation makes the piece at index 1 on sheet 0, part 2, read back as
            // rotated.
            p.rotated = static_cast<uint8_t>(i % 2);
            p.partIndex = placed[i].part;
        }
        c->allocateCuts(1);
        c->cutCount = 1;
        // One level-1 cut across the sheet at y = 100, with thickness 4 and length 1000 - 0 =
        // 1000.
        c->cuts[0] = sheet_cut{0, 100, 1000, 100, 4, 1, 0, 0, 0};
        c->allocateWastes(1);
        c->wasteCount = 1;
        c->wastes[0].x1 = 0;
        // The waste starts past the cut, at 100 + 4 = 104, and runs to 500, so it is 396 high.
        c->wastes[0].y1 = 104;
        c->wastes[0].x2 = 1000;
        c->wastes[0].y2 = 500;
        c->wastes[0].width = 1000;
        c->wastes[0].height = 396;
        return c;
    }
};

class TCut2DResultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        probe.attach(engine);
        engine.set_NumberOfDemandPieces(4);
        for (int32_t i = 0; i < 4; ++i) engine.SetDemandPiece(i, 100, 50, 1, pieceData(i), 0);
        engine.set_NumberOfRepositoryPieces(3);
        for (int32_t i = 0; i < 3; ++i) engine.SetRepositoryPiece(i, 1000, 500, 0, 0, 0, 0, sheetData(i), 0, 0);
    }
    // The caller's user data are pointers as often as not.
    intptr_t pieceData(int32_t i) { return reinterpret_cast<intptr_t>(&pieceRecords[i]); }
    intptr_t sheetData(int32_t i) { return reinterpret_cast<intptr_t>(&sheetRecords[i]); }

    ResultDriver engine;
    FinishProbe probe;
    int pieceRecords[4] = {};
    int sheetRecords[3] = {};
};

TEST_F(TCut2DResultTest, TheResultIsReadableInsideTheFinishEvent)
{
    probe.inside = [&] {
        EXPECT_EQ(engine.GetNumberOfSheets(), 2);
        EXPECT_EQ(engine.GetNumberOfPlacedPieces(), 3);

        int32_t count = -1, stockIndex = -1;
        intptr_t stockData = 0;
        engine.GetSheetNumberOfPieces(0, &count, &stockIndex, &stockData);
        EXPECT_EQ(count, 2);
        EXPECT_EQ(stockIndex, 2);
        EXPECT_EQ(stockData, sheetData(2));
        engine.GetSheetNumberOfCuts(1, &count, &stockIndex, &stockData);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(stockIndex, 0);
        EXPECT_EQ(stockData, sheetData(0));
        engine.GetSheetNumberOfWastes(1, &count, nullptr, nullptr);
        EXPECT_EQ(count, 1);

        // Outside the sheets: a count of 0, the stock outputs untouched.
        for (const int32_t outside : {-1, 2}) {
            count = 7;
            stockIndex = 7;
            stockData = 7;
            engine.GetSheetNumberOfPieces(outside, &count, &stockIndex, &stockData);
            EXPECT_EQ(count, 0);
            EXPECT_EQ(stockIndex, 7);
            EXPECT_EQ(stockData, 7);
            engine.GetSheetNumberOfCuts(outside, &count, nullptr, nullptr);
            EXPECT_EQ(count, 0);
        }

        int32_t x1, y1, x2, y2, part;
        uint8_t rotated;
        intptr_t partData;
        engine.GetSheetPiece(0, 1, &x1, &y1, &x2, &y2, &rotated, &stockIndex, &part, &stockData, &partData);
        EXPECT_EQ(x1, 100);
        EXPECT_EQ(y2, 100);
        EXPECT_EQ(rotated, 1);
        EXPECT_EQ(stockIndex, 2);
        EXPECT_EQ(part, 2);
        EXPECT_EQ(stockData, sheetData(2));
        EXPECT_EQ(partData, pieceData(2));
        x1 = -9;
        // Index 2 is past sheet 0's two pieces, so x1 stays -9.
        engine.GetSheetPiece(0, 2, &x1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(x1, -9);

        int32_t thickness, level;
        engine.GetSheetCut(0, 0, &x1, &y1, &x2, &y2, &thickness, &level, &stockIndex, &stockData);
        EXPECT_EQ(y1, 100);
        EXPECT_EQ(x2, 1000);
        EXPECT_EQ(thickness, 4);
        EXPECT_EQ(level, 1);
        engine.GetSheetWaste(1, 0, &x1, &y1, &x2, &y2, &stockIndex, &stockData);
        EXPECT_EQ(y1, 104);
        EXPECT_EQ(y2, 500);
        EXPECT_EQ(stockIndex, 0);

        double surface = 0, length = 0, total = 0;
        engine.GetSheetWasteSurface(0, &surface, nullptr, nullptr);
        EXPECT_DOUBLE_EQ(surface, 396000.0);
        engine.GetSheetCutLength(0, &length, nullptr, nullptr);
        EXPECT_DOUBLE_EQ(length, 1000.0);
        engine.GetTotalWasteSurface(&total);
        EXPECT_DOUBLE_EQ(total, 2 * 396000.0);

        int32_t sheet = -1;
        engine.GetSheetStock(1, &stockIndex, &stockData);
        EXPECT_EQ(stockIndex, 0);
        engine.GetDemandPiecePlacement(2, &sheet, &stockIndex, &partData, &stockData);
        EXPECT_EQ(sheet, 0);
        EXPECT_EQ(stockIndex, 2);
        EXPECT_EQ(partData, pieceData(2));
        EXPECT_EQ(stockData, sheetData(2));
        engine.GetDemandPiecePlacement(1, &sheet, &stockIndex, nullptr, nullptr);
        EXPECT_EQ(sheet, 1);
        EXPECT_EQ(stockIndex, 0);
        // Piece 3 was never placed: its sheet, stock row and stock data are the stock count 3, but
        // its own user data still comes back.
        engine.GetDemandPiecePlacement(3, &sheet, &stockIndex, &partData, &stockData);
        EXPECT_EQ(sheet, 3);
        EXPECT_EQ(stockIndex, 3);
        EXPECT_EQ(stockData, 3);
        EXPECT_EQ(partData, pieceData(3));
    };
    engine.StartGuillotine();
    ASSERT_EQ(probe.finished, 1);

    // After the return the sheets are gone, yet the placed count still reads 3.
    EXPECT_EQ(engine.GetNumberOfSheets(), 0);
    EXPECT_EQ(engine.GetNumberOfPlacedPieces(), 3);
    int32_t count = 5;
    engine.GetSheetNumberOfPieces(0, &count, nullptr, nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(TCut2DResultTest, DuringTheSearchSettersAreShutAndResultGettersSilent)
{
    // Runs inside the replaced search, before the fixed result exists.
    engine.duringSearch = [&] {
        EXPECT_FALSE(engine.ready());
        EXPECT_EQ(engine.GetNumberOfSheets(), 0);
        EXPECT_EQ(engine.GetNumberOfPlacedPieces(), 0);
        double total = -1.0;
        engine.GetTotalWasteSurface(&total);
        EXPECT_EQ(total, -1.0);
        int32_t sheet = -1;
        engine.GetDemandPiecePlacement(0, &sheet, nullptr, nullptr, nullptr);
        EXPECT_EQ(sheet, -1);
        // The input tables still answer.
        int32_t w = 0;
        engine.GetDemandPiece(3, &w, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(w, 100);

        // A stop request is a flag of its own: it does not open the setters.
        engine.Stop();
        EXPECT_TRUE(engine.stopRequested());
        // All of these are ignored except the seed, as the checks after the run show: waste type
        // stays 0, level stays 1 and the demand count stays 4.
        engine.set_WasteType(1);
        engine.set_OptimizationLevel(50);
        engine.set_RandomSeed(7);
        engine.set_NumberOfDemandPieces(0);
    };
    engine.StartNested();
    EXPECT_EQ(probe.finished, 1);
    EXPECT_EQ(engine.wasteType(), 0);
    EXPECT_EQ(engine.optimizationLevel(), 1);
    EXPECT_EQ(engine.randomSeed(), 7);
    EXPECT_EQ(engine.GetNumberOfDemandPieces(), 4);
}

TEST_F(TCut2DResultTest, AStopRequestLastsOneRun)
{
    engine.Stop(); // nothing runs: nothing to stop
    EXPECT_FALSE(engine.stopRequested());
    // A stop asked while idle does not carry into the next run.
    engine.duringSearch = [&] { EXPECT_FALSE(engine.stopRequested()); };
    engine.StartNStages();
    EXPECT_EQ(probe.finished, 1);
}

TEST_F(TCut2DResultTest, AThrowingFinishHandlerStillLeavesTheEngineIdle)
{
    // The exception passes out of StartGuillotine, yet the engine still ends idle, with its tables
    // cleared and its setters open.
    probe.inside = [] { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(engine.StartGuillotine(), std::runtime_error);
    EXPECT_TRUE(engine.idle());
    EXPECT_TRUE(engine.ready());
    EXPECT_EQ(engine.GetNumberOfSheets(), 0);
    EXPECT_EQ(engine.GetNumberOfRepositoryPieces(), 0);
    engine.set_BladeWidth(3);
    EXPECT_EQ(engine.bladeWidth(), 3);
}

} // namespace
