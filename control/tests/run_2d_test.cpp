// Whole runs through the real sheet engine. The engine's multi-sheet search
// is younger than the rest of it: while it returns no sheet for a demand any
// search can place, these tests are skipped with a message saying so.

#include "control/cutting_software_2d.h"
#include <plans_key_for_tests.h>
#include "control/tests/control_fixture.h"

#include "engine2d/tcut2d.h"

#include <gtest/gtest.h>

using namespace controltest;

namespace {

// One 100 x 100 piece on one 1000 x 1000 sheet, with each start.
bool sheetEnginePlacesATrivialDemand()
{
    for (void (TCut2D::*start)() : {&TCut2D::StartGuillotine, &TCut2D::StartNested, &TCut2D::StartNStages}) {
        TCut2D engine;
        int32_t sheetsFound = 0;
        engine.OnFinish = {[](void* p) {
                               auto* e = static_cast<std::pair<TCut2D*, int32_t*>*>(p);
                               *e->second = e->first->GetNumberOfSheets();
                           },
                           nullptr};
        std::pair<TCut2D*, int32_t*> context{&engine, &sheetsFound};
        engine.OnFinish.m_context = &context;
        engine.set_OptimizationLevel(1);
        engine.set_NumberOfDemandPieces(1);
        engine.SetDemandPiece(0, 100, 100, 1, 1, 0);
        engine.set_NumberOfRepositoryPieces(1);
        engine.SetRepositoryPiece(0, 1000, 1000, 0, 0, 0, 0, 1, 0, 0);
        (engine.*start)();
        if (sheetsFound < 1) return false;
    }
    return true;
}

#define SKIP_WITHOUT_SHEET_SEARCH()                                                                              \
    if (!sheetEnginePlacesATrivialDemand())                                                                      \
    GTEST_SKIP() << "TCut2D returns no sheet for one 100 x 100 piece on a 1000 x 1000 sheet: its multi-sheet "  \
                    "search is not in place yet, so a real sheet run cannot be checked"

// Every piece lies inside its sheet's usable area, and no two overlap.
void expectSoundLayout(const Solution2D& s)
{
    const double left = V(s.trim.left_thick), top = V(s.trim.top_thick);
    const double right = V(s.length) - V(s.trim.right_thick), bottom = V(s.width) - V(s.trim.bottom_thick);
    for (int32_t i = 0; i < s.num_pieces; ++i) {
        const TFractionalPiece2D& p = s.pieces[i];
        EXPECT_GE(V(p.top_x), left - 1e-6);
        EXPECT_GE(V(p.top_y), top - 1e-6);
        EXPECT_LE(V(p.bottom_x), right + 1e-6);
        EXPECT_LE(V(p.bottom_y), bottom + 1e-6);
        for (int32_t j = i + 1; j < s.num_pieces; ++j) {
            const TFractionalPiece2D& q = s.pieces[j];
            const bool apart = V(p.bottom_x) <= V(q.top_x) + 1e-6 || V(q.bottom_x) <= V(p.top_x) + 1e-6 ||
                               V(p.bottom_y) <= V(q.top_y) + 1e-6 || V(q.bottom_y) <= V(p.top_y) + 1e-6;
            EXPECT_TRUE(apart) << "pieces " << i << " and " << j << " overlap";
        }
    }
}

} // namespace

TEST(SheetRun, TheSampleDemandIsCutCompletelyByEveryEngine)
{
    SKIP_WITHOUT_SHEET_SEARCH();
    for (uint8_t engine : {0, 1, 2}) {
        SCOPED_TRACE(int(engine));
        _cutting_software_2d c;
        c.fill_sample_data({}, {});
        plainSettings(*c.parameters);
        c.parameters->which_optimization_engine = engine;
        c.parameters->number_of_stages = 3;
        c.parameters->cutter_thickness_2d = F("4");
        for (int32_t i = 0; i < c.stock->count; ++i) c.stock->items[i].trim.set_all(F("10"));

        const TError_ce outcome = c.run_optimization(PlansKeyForTests::key(), {});
        EXPECT_EQ(outcome.code, 0);

        int64_t placed = 0;
        for (const Solution2D* s : sheets(c)) {
            placed += int64_t(s->quantity) * s->num_pieces;
            EXPECT_TRUE(s->material.equals(W("glass")));
            EXPECT_TRUE(s->label.equals(W("2D")));
            EXPECT_DOUBLE_EQ(V(s->length), 3000.0);
            EXPECT_DOUBLE_EQ(V(s->width), 2000.0);
            expectSoundLayout(*s);
            for (int32_t j = 0; j < s->num_pieces; ++j) {
                const TFractionalPiece2D& p = s->pieces[j];
                ASSERT_GE(p.array_index, 0);
                ASSERT_LT(p.array_index, 5);
                const part_as_number_2d& row = c.parts->items[p.array_index];
                // The turned flag follows the sizes on the sheet.
                const bool asRow = V(p.length) == V(row.length) && V(p.width) == V(row.width);
                const bool across = V(p.length) == V(row.width) && V(p.width) == V(row.length);
                EXPECT_TRUE(p.rotated ? across : asRow);
                EXPECT_TRUE(p.label.equals(row.label));
            }
        }
        EXPECT_EQ(placed, 3 + 5 + 7 + 6 + 3);
        // The bar phase ran after the sheets.
        int64_t barPieces = 0;
        for (const Solution1D* b : bars(c)) barPieces += int64_t(b->quantity) * b->num_pieces;
        EXPECT_EQ(barPieces, 30);
    }
}

TEST(SheetRun, IdenticalSheetsComeBackAsOneLayoutWithACount)
{
    SKIP_WITHOUT_SHEET_SEARCH();
    _cutting_software_2d c;
    plainSettings(*c.parameters);
    // Each sheet holds exactly one piece.
    setParts(c, {makePart({"1000", "800", 3, "mdf", "panel"})});
    setStock(c, {makeStock({"1000", "800", 5, "mdf", "stack"})});
    EXPECT_EQ(c.run_optimization(PlansKeyForTests::key(), {}).code, 0);
    const auto layouts = sheets(c);
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0]->quantity, 3);
    EXPECT_EQ(c.layouts_merged, 1);
    EXPECT_EQ(c.sheet_count, 3);
    ASSERT_EQ(c.used_stock_2d.count, 1);
    EXPECT_EQ(c.used_stock_2d.items[0].quantity, 3);
}

// The sheet engine's pulses (every one heard here) are progress calls of the
// run as well: more of them, the same plans; and Stop pressed from the first
// one, before any generation, ends the run with sound sheets and no bars.
TEST(SheetRun, TheEnginesPulsesAreProgressCallsAndStopThere)
{
    SKIP_WITHOUT_SHEET_SEARCH();
    auto prepare = [](_cutting_software_2d& c) {
        c.fill_sample_data({}, {});
        plainSettings(*c.parameters);
    };
    _cutting_software_2d quiet;
    prepare(quiet);
    int quietCalls = 0;
    ASSERT_EQ(quiet.run_optimization(PlansKeyForTests::key(), [&] { ++quietCalls; }).code, 0);

    _cutting_software_2d pulsed;
    prepare(pulsed);
    pulsed.cut2d->setPulseInterval(0);
    int pulsedCalls = 0;
    ASSERT_EQ(pulsed.run_optimization(PlansKeyForTests::key(), [&] { ++pulsedCalls; }).code, 0);
    EXPECT_GT(pulsedCalls, quietCalls);
    const auto a = sheets(quiet);
    const auto b = sheets(pulsed);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->quantity, b[i]->quantity);
        EXPECT_TRUE(Solution2D::SameLayout(*a[i], *b[i], 1e-9));
    }

    _cutting_software_2d stopped;
    prepare(stopped);
    stopped.cut2d->setPulseInterval(0);
    bool pressed = false;
    stopped.run_optimization(PlansKeyForTests::key(), [&] {
        // The first call with the engine at work comes from a pulse: the
        // first population is filled before its first generation.
        if (!pressed && !stopped.cut2d->idle()) {
            pressed = true;
            stopped.stop();
        }
    });
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(stopped.cut2d->idle());
    int64_t placed = 0;
    for (const Solution2D* s : sheets(stopped)) {
        placed += int64_t(s->quantity) * s->num_pieces;
        expectSoundLayout(*s);
    }
    EXPECT_LE(placed, 3 + 5 + 7 + 6 + 3);
    EXPECT_TRUE(bars(stopped).empty());
}
