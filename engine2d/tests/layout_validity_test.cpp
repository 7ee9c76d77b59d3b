// The result checker the driver tests rely on must itself catch faults: a
// stand-in search hands the engine a fixed result, once sound and then with
// one fault at a time.

#include "engine2d/tcut2d.h"

#include "engine2d/tests/layout_validity.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine2d::test;

namespace {

// One piece of a fixed sheet: corners, demand index and rotated flag, given in that order in the
// brace lists below; rotated defaults to 0, meaning as given.
struct Placed {
    int32_t x1, y1, x2, y2, part;
    uint8_t rotated = 0;
};

struct FixedSheet {
    int32_t stock;
    std::vector<Placed> pieces;
    std::vector<sheet_cut> cuts;
};

// Two sheets of 1000 x 600 (stock 0 and 1) with a bottom trim of 10; four
// pieces of 300 x 200, the last of which may not turn.
class FixedResult : public TCut2D {
public:
    // Set before StartGuillotine; runMultiSheetDriver turns each entry into one result sheet, in
    // this order.
    std::vector<FixedSheet> sheets;

private:
    // Builds the result directly from sheets without any search. It sizes the tables, calls Reset,
    // hands one 1000 x 600 Chromosome per fixed sheet to r.sheets, then computes the totals.
    void runMultiSheetDriver() override
    {
        TGlobalSolution& r = result();
        r.setTableSizes(stockTable().count, demandTable().count);
        r.Reset();
        for (const FixedSheet& s : sheets) {
            auto* c = new Chromosome;
            c->width = 1000;
            c->height = 600;
            c->index_repository = s.stock;
            c->allocatePieces(static_cast<int32_t>(s.pieces.size()));
            for (const Placed& p : s.pieces) {
                c->pieces[c->pieceCount++] =
                    sheet_piece{p.x1, p.y1, p.x2, p.y2, p.x2 - p.x1, p.y2 - p.y1, p.rotated, p.part, 0};
                // Placement and stock usage are recorded only for indices inside the tables, so
                // spoiled cases with odd indices still yield a result for the checker to judge.
                if (p.part >= 0 && p.part < r.pieceCount) r.piecePlacement[p.part] = s.stock;
            }
            c->allocateCuts(static_cast<int32_t>(s.cuts.size()));
            for (const sheet_cut& cut : s.cuts) c->cuts[c->cutCount++] = cut;
            // stockUsage gets the number this sheet will have, read before Add raises the count.
            if (s.stock >= 0 && s.stock < r.stockCount) r.stockUsage[s.stock] = r.sheets.count;
            r.sheets.Add(c);
        }
        r.ComputeTotals(0);
    }
};

// Builds a fresh engine per call with four 300 x 200 demands. Their user data is 10 + i, and only
// the last has rotation 0. Returns whatever checkResult reported from the finish event.
std::string check(const std::vector<FixedSheet>& sheets, LayoutKind kind, int32_t blade = 4, int32_t direction = 0)
{
    FixedResult engine;
    engine.sheets = sheets;
    engine.set_BladeWidth(blade);
    engine.set_FirstDirectionMultiStages(direction);
    engine.set_NumberOfDemandPieces(4);
    for (int32_t i = 0; i < 4; ++i) engine.SetDemandPiece(i, 300, 200, i == 3 ? 0 : 1, 10 + i, 0);
    engine.set_NumberOfRepositoryPieces(2);
    for (int32_t i = 0; i < 2; ++i) engine.SetRepositoryPiece(i, 1000, 600, 0, 0, 10, 0, 20 + i, 0, 0);
    // The callback receives only a void pointer, so the engine, layout kind and result text travel
    // together in this local struct, which lives until the function returns.
    struct Context {
        TCut2D* engine;
        LayoutKind kind;
        std::string problems;
    } context{&engine, kind, ""};
    engine.OnFinish = {[](void* p) {
                           auto& c = *static_cast<Context*>(p);
                           c.problems = checkResult(*c.engine, c.kind);
                       },
                       &context};
    engine.StartGuillotine();
    return context.problems;
}

// Pieces 0 and 1 side by side on stock 0 with a vertical cut between them
// and a horizontal one below; piece 2 turned on stock 1.
std::vector<FixedSheet> sound()
{
    // Piece 1 starts at x 304, the 300 wide piece 0 plus the blade of 4. The horizontal cut is
    // level 0 and the vertical one level 1, which fits the level rule for first direction 0. Piece
    // 2 lies as 200 x 300 with rotated 1.
    return {
        {0,
         {{0, 0, 300, 200, 0}, {304, 0, 604, 200, 1}},
         {sheet_cut{0, 200, 1000, 200, 4, 0, 0, 0, 0}, sheet_cut{300, 0, 300, 200, 4, 1, 0, 0, 0}}},
        {1, {{0, 0, 200, 300, 2, 1}}, {}},
    };
}

} // namespace

TEST(LayoutValidity, ASoundResultPassesAndEachFaultIsNamed)
{
    EXPECT_EQ(check(sound(), LayoutKind::NStages), "");

    // kind defaults to Guillotine; Nested marks the one case that is run under first direction 1
    // below.
    struct Case {
        std::string name;
        std::function<void(std::vector<FixedSheet>&)> spoil;
        std::string expected;
        LayoutKind kind = LayoutKind::Guillotine;
    };
    // Worked spoilings: x1 302 leaves a gap of 2 against a blade of 4; y2 595 passes the trimmed
    // height of 590; a cut at x 100 crosses piece 0; width 290 matches neither 300 x 200 nor 200 x
    // 300; demand 3 lies turned although its rotation is 0.
    const std::vector<Case> cases = {
        {"closer than a blade", [](auto& s) { s[0].pieces[1].x1 = 302, s[0].pieces[1].x2 = 602; }, "closer than a blade"},
        {"into the bottom trim", [](auto& s) { s[1].pieces[0].y1 = 295, s[1].pieces[0].y2 = 595; }, "leaves the trimmed sheet"},
        {"a cut through a piece", [](auto& s) { s[0].cuts[1].x1 = s[0].cuts[1].x2 = 100; }, "runs through piece"},
        {"the wrong size", [](auto& s) { s[0].pieces[0].x2 = 290; }, "for demand 0"},
        {"turned though it may not", [](auto& s) { s[1].pieces[0].part = 3; }, "for demand 3"},
        {"a wrong rotated flag", [](auto& s) { s[1].pieces[0].rotated = 0; }, "rotated flag"},
        {"one demand twice", [](auto& s) { s[1].pieces[0].part = 0; }, "placed twice"},
        {"one stock sheet twice", [](auto& s) { s[1].stock = 0; }, "used twice"},
        {"levels against the first direction", [](auto&) {}, "runs the wrong way", LayoutKind::Nested},
        {"a pinwheel, which no guillotine cut separates",
         [](auto& s) {
             // The pinwheel keeps one sheet with no cuts. Its four pieces wind round the centre,
             // so any straight cut between them crosses one of them.
             s.pop_back();
             s[0].cuts.clear();
             s[0].pieces = {{0, 0, 300, 200, 0}, {304, 0, 504, 300, 1, 1}, {204, 304, 504, 504, 2},
                            {0, 204, 200, 504, 3, 1}};
         },
         "guillotine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FixedSheet> sheets = sound();
        c.spoil(sheets);
        if (c.kind == LayoutKind::Nested) {
            // Levels count only in staged layouts: first direction 1 makes
            // the sound cuts run the wrong way.
            EXPECT_EQ(check(sheets, LayoutKind::Guillotine, 4, 1), "");
            EXPECT_NE(check(sheets, LayoutKind::NStages, 4, 1).find(c.expected), std::string::npos);
            continue;
        }
        const std::string problems = check(sheets, c.kind);
        // Each case looks for its phrase anywhere in the text, so other problems the spoiling
        // brings along do not fail it; the text is printed when the phrase is missing.
        EXPECT_NE(problems.find(c.expected), std::string::npos) << problems;
    }
}
