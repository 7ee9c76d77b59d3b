// The bar statistics grids: merging equal bar plans, the pieces texts of the
// cutting list, every grid filled from a real run of the bar engine, and the
// disposed list's kinds through a language change.

#include "results/statistics_grids.h"
#include <plans_key_for_tests.h>

#include "control/cutting_software_2d.h"
#include "control/tests/control_fixture.h"
#include "languages/own_text_statistics.h"
#include "languages/select_language.h"
#include "languages/slot_qstring.h"
#include "platform/gui/data_grid.h"

#include <gtest/gtest.h>

#include <map>

using namespace controltest;

namespace {

// Builds one bar plan for the merge and text tests: the material is always "Steel", the bar length
// defaults to "3000", and utilized_length is the sum of the given piece lengths, so one
// {"1000","a"} piece gives 1000.
Solution1D barPlan(std::initializer_list<std::pair<const char*, const char*>> pieces, int quantity,
                   const char* length = "3000")
{
    Solution1D b;
    b.length = F(length);
    b.material = W("Steel");
    b.quantity = quantity;
    b.allocatePieces(static_cast<int32_t>(pieces.size()));
    int32_t i = 0;
    fractional_double used;
    for (const auto& [len, label] : pieces) {
        b.pieces[i].length = F(len);
        b.pieces[i].label = W(label);
        used += b.pieces[i].length;
        ++i;
    }
    b.utilized_length = used;
    return b;
}

// Collects each plan's quantity in list order, so a merge result can be compared as one vector.
std::vector<int> quantities(PlanListView<Solution1D> list)
{
    std::vector<int> q;
    for (const Solution1D& b : list) q.push_back(b.quantity);
    return q;
}

} // namespace

// The expected {6, 5, 1} traces as follows: the three 1000/a plans give 2+1+3 = 6 in the first
// plan's place, the two 500 plans on 3000 bars give 4+1 = 5, and the 500 plan on a 6000 bar
// differs in length and keeps its 1.
TEST(BarPlanMerge, EqualPlansMergeIntoTheFirstWithTheSummedCount)
{
    TLista list;
    PlanLists::append(list, barPlan({{"1000", "a"}}, 2));
    PlanLists::append(list, barPlan({{"1000", "a"}}, 1));
    PlanLists::append(list, barPlan({{"500", ""}}, 4));
    PlanLists::append(list, barPlan({{"1000", "a"}}, 3));
    PlanLists::append(list, barPlan({{"500", ""}}, 1));
    PlanLists::append(list, barPlan({{"500", ""}}, 1, "6000"));
    MergeIdenticalBarPlans(list);
    EXPECT_EQ(quantities(list), (std::vector<int>{6, 5, 1}));
    // Empties the list of the plans appended above before it goes out of scope.
    PlanLists::clear<Solution1D>(list);
}

// The grouped form writes a run of equal pieces as "n x", wraps labelled pieces as "(length;
// label)" and ends each entry with "; ". The plain form joins the pieces with "+".
TEST(BarPiecesText, GroupedAndPlainForms)
{
    const Solution1D b = barPlan({{"1200", ""}, {"1200", ""}, {"800", "A"}}, 1);
    EXPECT_EQ(QString::fromStdU16String(PiecesText1D(b, true)), "2 x 1200; (800; A); ");
    EXPECT_EQ(QString::fromStdU16String(PiecesText1D(b, false)), "1200+1200+(800; A)");

    // The two 800 pieces whose labels differ only in case form one "2 x" group under the first
    // label in the grouped form, but stay separate in the plain form.
    const Solution1D c = barPlan({{"800", "A"}, {"800", "a"}, {"500 1/2", ""}}, 1);
    EXPECT_EQ(QString::fromStdU16String(PiecesText1D(c, true)), "2 x (800; A); 500 1/2; ");
    EXPECT_EQ(QString::fromStdU16String(PiecesText1D(c, false)), "(800; A)+(800; a)+500 1/2");

    // A plan with no pieces gives an empty text.
    Solution1D empty;
    EXPECT_EQ(PiecesText1D(empty, true), u"");
}

namespace {

// Points the grid set at the five grids it owns and sets English titles, so the header checks can
// compare with lt() texts. The grids must live as long as the grid set that points to them.
class BarRunStatistics : public ::testing::Test {
protected:
    void SetUp() override
    {
        plainSettings(*c.parameters);
        grids.reusedWaste = &reused;
        grids.garbageWaste = &garbage;
        grids.materialStatistics = &materials;
        grids.cuttingList = &cuts;
        grids.miscellaneous = &misc;
        SelectLanguage("English");
        SetStatisticsTitles1D(grids);
        ClearStatistics1D(grids);
    }

    _cutting_software_2d c;
    gui::DataGrid reused, garbage, materials, cuts, misc;
    StatisticsGrids1D grids;
};

} // namespace

TEST_F(BarRunStatistics, GridsFollowARealRun)
{
    // Six 1000 steel parts fit three to a 3000 bar, so the run needs two bars with no waste. The
    // one 1995 alu part uses a 2500 bar and leaves 505.
    setParts(c, {makePart({"1000", "0", 6, "Steel", "rail"}), makePart({"1995", "0", 1, "alu"})});
    setStock(c, {makeStock({"3000", "0", 10, "steel", "stack 1", 4.5}), makeStock({"2500", "0", 2, "alu", "", 2.0})});
    ASSERT_EQ(c.run_optimization(PlansKeyForTests::key(), {}).code, 0);

    // The callback records whether the cutting list still holds only its header when the graphic
    // is filled, which checks that the graphic is filled before the rows.
    bool graphicFirst = false;
    grids.fillGraphic = [&] { graphicFirst = cuts.rowCount() == 1; };
    FillStatistics1D(grids, c, PlansKeyForTests::key(), true);
    EXPECT_TRUE(graphicFirst);

    EXPECT_EQ(cuts.colCount(), 6);
    EXPECT_EQ(cuts.cellText(4, 0), lt(txtWaste_2));
    EXPECT_EQ(cuts.cellText(5, 0), lt(txtCuts));
    ASSERT_EQ(cuts.rowCount(), 1 + c.solutions_1d().count());
    ASSERT_EQ(c.solutions_1d().count(), 2);
    // The two plans can come in either order, so the steel row is found by its material column,
    // and 3 - steelRow picks the other of rows 1 and 2.
    int steelRow = cuts.cellText(1, 1) == "Steel" ? 1 : 2;
    int aluRow = 3 - steelRow;
    EXPECT_EQ(cuts.cellText(0, steelRow), "3000");
    EXPECT_EQ(cuts.cellValue(2, steelRow).kind(), gui::CellValue::Kind::Integer);
    EXPECT_EQ(cuts.cellText(2, steelRow), "2");
    EXPECT_EQ(cuts.cellText(3, steelRow), "stack 1");
    EXPECT_EQ(cuts.cellText(4, steelRow), "0");
    EXPECT_EQ(cuts.cellText(5, steelRow), "3 x (1000; rail); ");
    EXPECT_EQ(cuts.cellText(0, aluRow), "2500");
    EXPECT_EQ(cuts.cellText(4, aluRow), "505");
    EXPECT_EQ(cuts.cellText(5, aluRow), "1995; ");

    // Refilling with the plain form rewrites the pieces column in place.
    FillCuttingList1D(cuts, c.solutions_1d(), false);
    EXPECT_EQ(cuts.cellText(5, steelRow), "(1000; rail)+(1000; rail)+(1000; rail)");

    ASSERT_EQ(materials.rowCount(), 1 + c.material_utilization_1d.count);
    ASSERT_EQ(materials.rowCount(), 3);
    EXPECT_EQ(materials.colCount(), 6);
    EXPECT_EQ(materials.cellText(1, 0), lt(txtTotalUsedLength));
    fractional_double used, stockTotal;
    double price = 0.0;
    // Sums each material's used length, stock total and cost, to compare against the totals in the
    // miscellaneous grid.
    for (TListaNode* n = c.material_utilization_1d.head; n; n = n->next) {
        const material_utilization* m = material_utilization_list::node_data(n);
        used += m->used;
        stockTotal += m->stock_total;
        price += m->cost;
    }
    EXPECT_EQ(materials.cellValue(5, 1).kind(), gui::CellValue::Kind::Real);
    EXPECT_EQ(materials.cellText(4, steelRow), "6000");

    ASSERT_EQ(misc.rowCount(), 7);
    EXPECT_EQ(misc.cellText(0, 1), lt(txtTotalUsedLength));
    EXPECT_EQ(misc.cellText(0, 6), lt(txtRunningTime));
    EXPECT_EQ(misc.cellText(1, 1), QString::fromStdU16String(FormatFraction(used)));
    // The used length is 6 x 1000 + 1995 = 7995.
    EXPECT_EQ(misc.cellText(1, 1), "7995");
    EXPECT_EQ(misc.cellText(1, 4), QString::fromStdU16String(FormatFraction(stockTotal)));
    // The stock total is the two steel bars plus the one alu bar: 2 x 3000 + 2500 = 8500.
    EXPECT_EQ(misc.cellText(1, 4), "8500");
    EXPECT_DOUBLE_EQ(misc.cellValue(1, 5).toNumber().value_or(-1), price);
    EXPECT_TRUE(misc.cellText(1, 6).endsWith("s"));

    EXPECT_EQ(reused.rowCount(), 1 + c.reused_waste_1d.count);
    EXPECT_EQ(garbage.rowCount(), 1 + c.garbage_waste_1d.count);
    // That makes two header rows plus the single 505 alu offcut, which lands in whichever of the
    // two lists the engine chose.
    EXPECT_EQ(reused.rowCount() + garbage.rowCount(), 3); // the one alu offcut, in one of the two
    gui::DataGrid& withWaste = reused.rowCount() == 2 ? reused : garbage;
    EXPECT_EQ(withWaste.cellText(0, 1), "505");
    EXPECT_EQ(withWaste.cellText(1, 1), "alu");
    EXPECT_EQ(withWaste.cellText(2, 1), "1");

    // Clearing leaves only the header rows and unsets the value cells.
    ClearStatistics1D(grids);
    EXPECT_EQ(cuts.rowCount(), 1);
    EXPECT_EQ(materials.rowCount(), 1);
    EXPECT_TRUE(misc.isCellUnset(1, 6));
}

// The disposed list names each row's kind; sorted and then put into another
// language, every row still names its own kind, in the new words.
TEST(BarDisposedList, EachRowKeepsItsKindThroughASortAndALanguageChange)
{
    // English is selected first so the first kind names match WasteKindName in that language. The
    // three entries carry the lengths 90, 10 and 36, and their kinds are disposed, trim and kerfs.
    SelectLanguage("English");
    garbage_waste_list wastes;
    wastes.add_1d(F("90"), F("500"), W("alu"), 2);
    wastes.count_1d(F("10"), W("alu"), 6, WasteKind::trim);
    wastes.count_kerfs_1d(F("36"), W("alu"));
    gui::DataGrid grid;
    SetDisposedWasteTitles1D(grid);
    FillGarbageWaste1D(grid, wastes);
    ASSERT_EQ(grid.colCount(), 4);
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.cellText(3, 1), WasteKindName(WasteKind::disposed));
    EXPECT_EQ(grid.cellText(3, 2), WasteKindName(WasteKind::trim));
    EXPECT_EQ(grid.cellText(3, 3), WasteKindName(WasteKind::kerfs));

    // After sorting ascending by the length column, the "10" row comes first, so the row order no
    // longer matches the order the entries were added.
    grid.sortByColumn(0, true);
    SelectLanguage("German");
    SetDisposedWasteTitles1D(grid);
    // The map is built after the language switch, so it holds the German names, keyed by length
    // text because the sort moved the rows.
    const std::map<QString, QString> kindOfLength = {{"10", WasteKindName(WasteKind::trim)},
                                                     {"36", WasteKindName(WasteKind::kerfs)},
                                                     {"90", WasteKindName(WasteKind::disposed)}};
    EXPECT_EQ(grid.cellText(3, 0), lt(ownTxtWasteType));
    for (int r = 1; r < grid.rowCount(); ++r)
        EXPECT_EQ(grid.cellText(3, r), kindOfLength.at(grid.cellText(0, r))) << r;
    EXPECT_EQ(grid.cellText(0, 1), "10");
    EXPECT_EQ(grid.cellText(3, 2), "Schnittfugen");
    // Restores English so that tests run after this one see the usual texts.
    SelectLanguage("English");
}
