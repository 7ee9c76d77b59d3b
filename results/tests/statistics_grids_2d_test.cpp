// The sheet statistics grids: titles, waste and material rows, the cutting
// list with and without stage levels, the sheet list texts and the sums of
// the miscellaneous grid.

#include "results/statistics_grids.h"
#include <plans_key_for_tests.h>

#include "control/cutting_software_2d.h"
#include "control/tests/control_fixture.h"
#include "languages/language_tables.h"
#include "languages/select_language.h"
#include "languages/slot_qstring.h"
#include "model/fractional_text.h"
#include "platform/gui/data_grid.h"
#include "platform/locale.h"

#include <QFontMetrics>

#include <utility>

#include <gtest/gtest.h>

#include <regex>

namespace {

using controltest::F;

void setPiece(TFractionalPiece2D& p, const char* length, const char* width, const char* label)
{
    p.length = F(length);
    p.width = F(width);
    p.label = my_w_string(label);
}

void setCut(TFractionalCut& c, const char* x1, const char* y1, const char* x2, const char* y2, int level = 0)
{
    c.top_x = F(x1);
    c.top_y = F(y1);
    c.bottom_x = F(x2);
    c.bottom_y = F(y2);
    c.level = level;
}

// Two plans: one with three pieces, two cuts and two equal wastes; one bare.
class SheetStatistics : public ::testing::Test {
protected:
    void SetUp() override
    {
        Solution2D* s = &PlanLists::append(c.solutions_2d(PlansKeyForTests::key()), Solution2D());
        s->length = F("2000");
        s->width = F("1000");
        s->material = my_w_string("MDF");
        s->label = my_w_string("board");
        s->quantity = 3;
        s->allocatePieces(3);
        setPiece(s->pieces[0], "600", "400", "A");
        setPiece(s->pieces[1], "300", "300", "");
        setPiece(s->pieces[2], "600", "400", "a");
        s->allocateCuts(2);
        setCut(s->cuts[0], "0", "500", "2000", "500", 0);
        setCut(s->cuts[1], "800", "0", "800", "500", 1);
        s->allocateWastes(2);
        s->wastes[0].length = F("100 1/2");
        s->wastes[0].width = F("50");
        s->wastes[1].length = F("100 1/2");
        s->wastes[1].width = F("50");

        Solution2D* t = &PlanLists::append(c.solutions_2d(PlansKeyForTests::key()), Solution2D());
        t->length = F("2440");
        t->width = F("1220");
        t->material = my_w_string("Oak");
        t->quantity = 1;
        t->trim.left_thick = F("10");
        t->trim.top_thick = F("5");
        t->allocateCuts(1);
        setCut(t->cuts[0], "10", "5", "10", "1205 1/4"); // on the full sheet, trims included

        auto* w = new statistical_waste;
        w->length = F("600 1/4");
        w->width = F("300");
        w->material = my_w_string("MDF");
        w->count = 2;
        c.reused_waste_2d.Append(w);

        auto* m1 = new material_utilization;
        m1->material = my_w_string("MDF");
        m1->used = F("1000 1/2");
        m1->reusable_waste = F("200");
        m1->garbage_waste = F("1/4");
        m1->stock_total = F("2000");
        m1->cut_length = F("3000");
        m1->cost = 12.5;
        m1->num_pieces = 9;
        c.material_utilization_2d.Append(m1);
        auto* m2 = new material_utilization;
        m2->material = my_w_string("Oak");
        m2->used = F("500");
        m2->reusable_waste = F("0");
        m2->garbage_waste = F("1/4");
        m2->stock_total = F("1000");
        m2->cut_length = F("1200 1/4");
        m2->cost = 7.25;
        m2->num_pieces = 1;
        c.material_utilization_2d.Append(m2);
        c.seconds_2d = 0.016;

        grids.reusedWaste = &reused;
        grids.garbageWaste = &garbage;
        grids.materialStatistics = &materials;
        grids.cuttingList = &cuts;
        grids.miscellaneous = &misc;
        grids.sheetList = &sheetList;
        SelectLanguage("English");
        SetStatisticsTitles2D(grids);
        ClearStatistics2D(grids);
        sheetList.setRowCount(1);
    }

    void TearDown() override { platform::setDecimalSeparator('.'); }

    _cutting_software_2d c;
    gui::DataGrid reused, garbage, materials, cuts, misc, sheetList;
    StatisticsGrids2D grids;
};

} // namespace

TEST_F(SheetStatistics, TitlesComeFromTheCurrentLanguage)
{
    EXPECT_EQ(reused.colCount(), 4);
    EXPECT_EQ(reused.cellText(1, 0), lt(txtWidth_2));
    EXPECT_EQ(reused.cellText(3, 0), lt(txtQuantity));
    EXPECT_EQ(materials.colCount(), 8);
    EXPECT_EQ(materials.cellText(4, 0), lt(txtAreaOfUsedSheets));
    EXPECT_EQ(materials.cellText(7, 0), lt(txtNumberOfUtilizedParts));
    EXPECT_EQ(cuts.colCount(), 7);
    EXPECT_EQ(cuts.cellText(5, 0), lt(txtCuts));
    EXPECT_EQ(cuts.cellText(6, 0), "CNC");
    EXPECT_EQ(sheetList.cellText(4, 0), lt(txtPARTS));
    EXPECT_EQ(sheetList.cellText(5, 0), lt(txtWaste_2));
    ASSERT_EQ(misc.rowCount(), 9);
    EXPECT_EQ(misc.cellText(0, 0), lt(txtParameter));
    EXPECT_EQ(misc.cellText(1, 0), lt(txtValue));
    EXPECT_EQ(misc.cellText(0, 2), lt(txtAllRecycledWaste));
    EXPECT_EQ(misc.cellText(0, 8), lt(txtRunningTime));
    EXPECT_EQ(misc.cellText(0, 8), "running time");
}

TEST_F(SheetStatistics, AChangeOfLanguageRewritesTheTitlesAndKeepsTheFigures)
{
    FillStatistics2D(grids, c);
    const QString englishArea = materials.cellText(4, 0);
    SelectLanguage("Russian");
    SetStatisticsTitles2D(grids);
    EXPECT_EQ(materials.cellText(4, 0), lt(txtAreaOfUsedSheets));
    EXPECT_NE(materials.cellText(4, 0), englishArea);
    EXPECT_EQ(reused.cellText(0, 0), lt(txtLength));
    EXPECT_EQ(cuts.cellText(6, 0), "CNC");
    EXPECT_EQ(sheetList.cellText(3, 0), lt(txtMaterial));
    EXPECT_EQ(misc.cellText(0, 7), lt(txtNumberOfUtilizedParts));
    SelectLanguage("English"); // for the tests after this one

    // The figures stay under the new titles.
    ASSERT_EQ(reused.rowCount(), 2);
    EXPECT_EQ(reused.cellText(0, 1), "600 1/4");
    ASSERT_EQ(materials.rowCount(), 3);
    EXPECT_EQ(materials.cellText(1, 1), "1000 1/2");
    ASSERT_EQ(misc.rowCount(), 9);
    EXPECT_EQ(misc.cellText(1, 1), "1500 1/2");
    EXPECT_EQ(misc.cellText(1, 8), "0.016s");
    ASSERT_EQ(sheetList.rowCount(), 3);
    EXPECT_EQ(sheetList.cellText(3, 1), "MDF");
}

TEST_F(SheetStatistics, TheSheetListTakesItsTitlesByVisiblePosition)
{
    sheetList.setColVisible(1, false);
    SetSheetListTitles(sheetList);
    EXPECT_EQ(sheetList.cellText(0, 0), lt(txtLength));
    EXPECT_EQ(sheetList.cellText(2, 0), lt(txtWidth_2));
    EXPECT_EQ(sheetList.cellText(5, 0), lt(txtPARTS));
}

TEST_F(SheetStatistics, FillWritesEveryGridFromTheLists)
{
    FillStatistics2D(grids, c);

    ASSERT_EQ(reused.rowCount(), 2);
    EXPECT_EQ(reused.cellText(0, 1), "600 1/4");
    EXPECT_EQ(reused.cellText(1, 1), "300");
    EXPECT_EQ(reused.cellText(2, 1), "MDF");
    EXPECT_EQ(reused.cellValue(3, 1).kind(), gui::CellValue::Kind::Integer);
    EXPECT_EQ(reused.cellText(3, 1), "2");
    EXPECT_EQ(garbage.rowCount(), 1); // title row only

    ASSERT_EQ(materials.rowCount(), 3);
    EXPECT_EQ(materials.cellText(1, 1), "1000 1/2");
    EXPECT_EQ(materials.cellText(3, 1), "1/4");
    EXPECT_EQ(materials.cellValue(6, 1).kind(), gui::CellValue::Kind::Real);
    EXPECT_EQ(materials.cellValue(7, 2).kind(), gui::CellValue::Kind::Integer);

    // Rows 1 to 7: column sums of the material grid, as fractions.
    EXPECT_EQ(misc.cellText(1, 1), "1500 1/2");
    EXPECT_EQ(misc.cellText(1, 2), "200");
    EXPECT_EQ(misc.cellText(1, 3), "1/2");
    EXPECT_EQ(misc.cellText(1, 4), "3000");
    EXPECT_EQ(misc.cellText(1, 5), "4200 1/4");
    EXPECT_EQ(misc.cellText(1, 6), "19.75"); // the prices of all materials
    EXPECT_EQ(misc.cellText(1, 7), "10");
    EXPECT_EQ(misc.cellText(1, 8), "0.016s");

    ASSERT_EQ(cuts.rowCount(), 3);
    EXPECT_EQ(cuts.cellText(0, 1), "2000");
    EXPECT_EQ(cuts.cellText(2, 1), "MDF");
    EXPECT_EQ(cuts.cellValue(3, 1).kind(), gui::CellValue::Kind::Integer);
    EXPECT_EQ(cuts.cellText(3, 1), "3");
    EXPECT_EQ(cuts.cellText(4, 1), "board");
    EXPECT_EQ(cuts.cellText(5, 1), "(0;500-2000;500)+(800;0-800;500)");
    EXPECT_EQ(cuts.cellText(6, 1), "");
    // Cut ends are listed where the plan has them: the trims are in them already.
    EXPECT_EQ(cuts.cellText(5, 2), "(10;5-10;1205 1/4)");

    ASSERT_EQ(sheetList.rowCount(), 3);
    EXPECT_EQ(sheetList.cellText(2, 1), "3");
    EXPECT_EQ(sheetList.cellText(3, 1), "MDF");
    EXPECT_EQ(sheetList.cellText(4, 1), "2x - 600x400-A\n1x - 300x300");
    // Each waste named by what becomes of it.
    EXPECT_EQ(sheetList.cellText(5, 1), "2x - 100 1/2x50 (" + WasteKindName(WasteKind::disposed) + ")");
    EXPECT_EQ(sheetList.cellText(4, 2), "");
    EXPECT_EQ(sheetList.cellText(5, 2), ""); // no wastes, empty cell
}

// A sheet's parts and wastes take a line each: the row shows every line,
// and a row without them keeps the grid's own height.
TEST_F(SheetStatistics, SheetListRowsAreAsTallAsTheirLines)
{
    sheetList.setDefaultRowHeight(18);
    FillStatistics2D(grids, c);
    ASSERT_EQ(sheetList.rowCount(), 3);
    const QFontMetrics metrics(sheetList.cellFont(4, 1));
    EXPECT_GE(sheetList.rowHeight(1), 2 * metrics.lineSpacing());
    EXPECT_EQ(sheetList.rowHeight(2), 18);
    // A refill gives each row the height of its new lines.
    TLista& plans = c.solutions_2d(PlansKeyForTests::key());
    std::swap(plans.head->data, plans.head->next->data);
    FillStatistics2D(grids, c);
    std::swap(plans.head->data, plans.head->next->data);
    EXPECT_EQ(sheetList.rowHeight(1), 18);
    EXPECT_GE(sheetList.rowHeight(2), 2 * metrics.lineSpacing());
}

TEST_F(SheetStatistics, NStagePlansCarryTheCutLevels)
{
    c.parameters->which_optimization_engine = 2;
    FillCuttingList2D(cuts, c.solutions_2d(), c.parameters.get());
    EXPECT_EQ(cuts.cellText(5, 1), "(0;500-2000;500)(0)+(800;0-800;500)(1)");
}

TEST_F(SheetStatistics, RefillReplacesRowsAndEmptyListsLeaveTitlesAndZeros)
{
    FillStatistics2D(grids, c);
    FillStatistics2D(grids, c);
    EXPECT_EQ(materials.rowCount(), 3);
    EXPECT_EQ(misc.cellText(1, 1), "1500 1/2"); // not doubled

    c.delete_solutions(PlansKeyForTests::key());
    c.reused_waste_2d.clear();
    c.material_utilization_2d.clear();
    FillStatistics2D(grids, c);
    EXPECT_EQ(reused.rowCount(), 1);
    EXPECT_EQ(materials.rowCount(), 1);
    EXPECT_EQ(cuts.rowCount(), 1);
    EXPECT_EQ(sheetList.rowCount(), 1);
    EXPECT_EQ(misc.rowCount(), 9);
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(misc.cellValue(1, r).kind(), gui::CellValue::Kind::Integer) << r;
        EXPECT_EQ(misc.cellText(1, r), "0") << r;
    }
    EXPECT_EQ(misc.cellText(1, 8), "0.016s");
}

TEST_F(SheetStatistics, ClearCutsBackToTitlesAndEmptiesTheValues)
{
    FillStatistics2D(grids, c);
    ClearStatistics2D(grids);
    EXPECT_EQ(reused.rowCount(), 1);
    EXPECT_EQ(materials.rowCount(), 1);
    EXPECT_EQ(cuts.rowCount(), 1);
    EXPECT_EQ(misc.rowCount(), 9);
    EXPECT_TRUE(misc.isCellUnset(1, 1));
    EXPECT_TRUE(misc.isCellUnset(1, 8));
    EXPECT_EQ(misc.cellText(0, 8), "running time");
    EXPECT_EQ(sheetList.rowCount(), 3); // refilled whole, not cut here
}

TEST_F(SheetStatistics, PriceSumsFollowTheDecimalSeparator)
{
    platform::setDecimalSeparator(',');
    FillStatistics2D(grids, c);
    EXPECT_EQ(materials.cellText(6, 1), "12,5");
    EXPECT_EQ(misc.cellText(1, 6), "19,75");
    EXPECT_EQ(misc.cellText(1, 8), "0,016s");
}

TEST_F(SheetStatistics, UsedRecordWritersRunFirst)
{
    std::vector<std::string> order;
    grids.fillUsedStock = [&] { order.push_back("stock"); };
    grids.fillUsedParts = [&] {
        order.push_back("parts");
        EXPECT_EQ(materials.rowCount(), 1); // nothing else filled yet
    };
    FillStatistics2D(grids, c);
    EXPECT_EQ(order, (std::vector<std::string>{"stock", "parts"}));
}

// A real run on a trimmed sheet: the controller hands over cut ends on the
// full sheet, trims included, so the list shows them as they are and no cut
// reaches past the sheet.
TEST(SheetCuttingList, TrimmedSheetListsTheCutsWhereThePlanHasThem)
{
    using namespace controltest;
    _cutting_software_2d c;
    plainSettings(*c.parameters);
    setParts(c, {makePart({"2780", "100", 1, "mdf"}), makePart({"1000", "600", 3, "mdf"})});
    stock_as_number_2d sheet = makeStock({"2800", "2070", 2, "mdf"});
    sheet.trim.set_all(controltest::F("10"));
    setStock(c, {sheet});
    ASSERT_EQ(c.run_optimization(PlansKeyForTests::key(), {}).code, 0);
    const std::vector<const Solution2D*> plans = sheets(c);
    ASSERT_FALSE(plans.empty());

    gui::DataGrid cuts;
    SetCuttingListTitles2D(cuts);
    FillCuttingList2D(cuts, c.solutions_2d(), c.parameters.get());
    ASSERT_EQ(cuts.rowCount(), int(plans.size()) + 1);
    const std::regex item(R"(\((\d+);(\d+)-(\d+);(\d+)\))");
    bool cutAt110 = false;
    for (size_t p = 0; p < plans.size(); ++p) {
        const Solution2D& plan = *plans[p];
        ASSERT_GT(plan.num_cuts, 0);
        const std::string text = cuts.cellText(5, int(p) + 1).toStdString();
        int32_t listed = 0;
        for (auto m = std::sregex_iterator(text.begin(), text.end(), item); m != std::sregex_iterator(); ++m) {
            ASSERT_LT(listed, plan.num_cuts) << text;
            const TFractionalCut& cut = plan.cuts[listed++];
            const double x1 = std::stod((*m)[1]), y1 = std::stod((*m)[2]);
            const double x2 = std::stod((*m)[3]), y2 = std::stod((*m)[4]);
            EXPECT_EQ(x1, V(cut.top_x)) << text;
            EXPECT_EQ(y1, V(cut.top_y)) << text;
            EXPECT_EQ(x2, V(cut.bottom_x)) << text;
            EXPECT_EQ(y2, V(cut.bottom_y)) << text;
            // Inside the sheet and clear of the left and top trims; the far
            // trims are cut off by the engine, so a cut may run to the edge.
            for (double x : {x1, x2}) {
                EXPECT_GE(x, 10) << text;
                EXPECT_LE(x, 2800) << text;
            }
            for (double y : {y1, y2}) {
                EXPECT_GE(y, 10) << text;
                EXPECT_LE(y, 2070) << text;
            }
            cutAt110 = cutAt110 || (y1 == 110 && y2 == 110);
        }
        EXPECT_EQ(listed, plan.num_cuts) << text;
    }
    // The 100 wide strip is cut off 100 below the top trim.
    EXPECT_TRUE(cutAt110);
}

// The sheet list's piece and waste texts: one line per item not equal to an
// earlier one, counting the equal items from it on. Sizes are equal within
// 1e-6 (which is not passed on: 100.0010011 equals 100.0010003 but not
// 100.0009996), labels without regard to case.
TEST(SheetListTexts, EqualItemsAreCountedOnceInTheOrderFirstSeen)
{
    // The wastes are named in the language's words: run alone, the test
    // loads them itself.
    LoadLanguageEnglish();
    Solution2D sheet;
    const char* pieces[][3] = {{"600", "400", "Side"},        {"100.0009996", "50", "a"}, {"600", "400", "side"},
                               {"100.0010003", "50", "A"},     {"100.0010011", "50", "a"}, {"250", "2", ""},
                               {"400", "600", "Side"},         {"600.0000004", "400", "SIDE"}};
    sheet.allocatePieces(static_cast<int32_t>(std::size(pieces)));
    for (int32_t i = 0; i < sheet.num_pieces; ++i) setPiece(sheet.pieces[i], pieces[i][0], pieces[i][1], pieces[i][2]);
    sheet.allocateWastes(3);
    const char* wastes[][2] = {{"300", "200"}, {"300", "200.0000004"}, {"300", "201"}};
    for (int32_t i = 0; i < 3; ++i) {
        sheet.wastes[i].length = F(wastes[i][0]);
        sheet.wastes[i].width = F(wastes[i][1]);
    }

    auto lines = [](const std::u16string& text) {
        std::vector<std::string> out;
        std::string line;
        for (const char16_t c : text + u"\n") {
            if (c == u'\n') {
                out.push_back(line);
                line.clear();
            } else {
                line += static_cast<char>(c);
            }
        }
        return out;
    };
    const std::vector<std::string> parts = lines(SheetPartsText(sheet));
    ASSERT_EQ(parts.size(), 4u) << testing::PrintToString(parts);
    EXPECT_EQ(parts[0], "3x - 600x400-Side");
    EXPECT_TRUE(std::regex_match(parts[1], std::regex("2x - 100(\\.0+9*[0-9]*)?x50-a"))) << parts[1];
    EXPECT_EQ(parts[2], "1x - 250x2");
    EXPECT_EQ(parts[3], "1x - 400x600-Side");
    // A waste is named by what becomes of it: too small here, every one.
    const std::string disposed = " (" + WasteKindName(WasteKind::disposed).toStdString() + ")";
    ASSERT_NE(disposed, " ()");
    const std::vector<std::string> left = lines(SheetWastesText(sheet, F("1000")));
    ASSERT_EQ(left.size(), 2u) << testing::PrintToString(left);
    EXPECT_EQ(left[0], "2x - 300x200" + disposed);
    EXPECT_EQ(left[1], "1x - 300x201" + disposed);
}
