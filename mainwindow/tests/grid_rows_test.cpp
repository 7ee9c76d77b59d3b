/*
 * Tests the row rules of the demand, stock and name/quantity grids. They cover which rows count as
 * sheets (2D) or bars (1D), and how normalising trims texts, fills blank cells, rounds fractions
 * and deletes rows. They also cover when a row or a whole grid counts as empty, how row numbers
 * are rewritten, and whether each demand material appears in the stock. The mwtest helpers put the
 * first data row at row 2, after two header rows. Column indices and rounding settings come from
 * the fixture's `project`, so a change to either shifts the expectations here.
 */
#include "mainwindow/grid_cells.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/stock_defects_cell.h"

#include "mw_test_support.h"

#include <optional>

namespace {

using mwtest::SettingsFixture;

class RowRules : public SettingsFixture {};

// nullopt: the cell stays unset.
void setSize(gui::DataGrid& g, int col, int row, std::optional<const char*> text)
{
    // A nullopt leaves the cell unset rather than writing empty text. The rules tell the two
    // apart: see the unset x unset and "" x "" cases, and the empty-text checks in
    // EmptyRowsAndGrids.
    if (text)
        g.setCellText(col, row, QString::fromUtf8(*text));
}

TEST_F(RowRules, SheetAndBarRows)
{
    // Length and width as typed, with nullopt meaning unset, and the expected sheet and bar
    // answers for that pair.
    struct Case {
        std::optional<const char*> length, width;
        bool is2D, is1D;
    };
    // A positive length and width make a sheet. One positive side with the other zero, empty,
    // unset or not a number ("abc") makes a bar. A negative width or two zeros is neither.
    // Fractions such as 1/2 x 3/4 count as positive. "0.0000001" x 5 is only a bar, so that tiny
    // length is taken as no size.
    const Case cases[] = {
        {"500", "300", true, false}, {"0", "500", false, true},   {"500", "", false, true},
        {"500", "-3", false, false}, {"0", "0", false, false},    {std::nullopt, std::nullopt, false, false},
        {std::nullopt, "12", false, true}, {"12", std::nullopt, false, true}, {"1/2", "3/4", true, false},
        {"0.0000001", "5", false, true}, {"abc", "5", false, true}, {"", "", false, false},
    };
    auto grid = mwtest::demandGrid(1);
    for (const Case& c : cases) {
        // Both cells are cleared first, because setSize skips nullopt and the previous case's text
        // would otherwise stay.
        grid->clearCell(project.parts_length_col, 2);
        grid->clearCell(project.parts_width_col, 2);
        setSize(*grid, project.parts_length_col, 2, c.length);
        setSize(*grid, project.parts_width_col, 2, c.width);
        // Names the failing case in the test output, writing "unset" for nullopt.
        const std::string what = std::string(c.length.value_or("unset")) + " x " + c.width.value_or("unset");
        EXPECT_EQ(IsDemandRow2D(*grid, 2, project), c.is2D) << what;
        EXPECT_EQ(IsDemandRow1D(*grid, 2, project), c.is1D) << what;
    }
}

TEST_F(RowRules, NormalizeDemandFillsTrimsRoundsAndDeletes)
{
    auto grid = mwtest::demandGrid(6);
    const auto& p = project;
    // Row 2: blanks everywhere but the length, padded texts.
    grid->setCellText(p.parts_length_col, 2, QStringLiteral("1 1/32"));
    grid->setCellText(p.parts_width_col, 2, QStringLiteral("  "));
    grid->setCellText(p.parts_material_col, 2, QStringLiteral("  Oak \t"));
    grid->setCellText(p.parts_band_left_col, 2, QStringLiteral(" ABS "));
    grid->setCellText(p.parts_customer_col, 2, QStringLiteral(" Ann "));
    grid->setCellText(p.parts_grinding_top_col, 2, QStringLiteral("1/64"));
    grid->setCellText(p.parts_a1_col, 2, QStringLiteral(" 45 "));
    // Row 3: quantity 0, deleted.
    grid->setCellText(p.parts_length_col, 3, QStringLiteral("100"));
    // A quantity of 0 deletes the row, just as the negative text in row 6 does.
    grid->setCellInt(p.parts_quantity_col, 3, 0);
    // Row 4: no size at all, deleted.
    grid->setCellText(p.parts_label_col, 4, QStringLiteral("lonely label"));
    // Row 5: a negative width is no bar and no sheet, but is kept.
    grid->setCellText(p.parts_length_col, 5, QStringLiteral("500"));
    grid->setCellText(p.parts_width_col, 5, QStringLiteral("-3"));
    grid->setCellText(p.parts_quantity_col, 5, QStringLiteral("2"));
    // Row 6: quantity given as a negative text, deleted.
    grid->setCellText(p.parts_length_col, 6, QStringLiteral("10"));
    grid->setCellText(p.parts_quantity_col, 6, QStringLiteral("-1"));
    // Row 7: a decimal size stays decimal.
    grid->setCellText(p.parts_length_col, 7, QStringLiteral("2.5"));
    // Row 7 expects "2.5" kept as typed, so a decimal size is not turned into a fraction.
    grid->setCellText(p.parts_width_col, 7, QStringLiteral("7"));

    NormalizeDemandGrid(*grid, project);

    // Only rows 2, 5 and 7 survive. They close up to rows 2, 3 and 4, which is why row 5's width
    // and row 7's length are read at rows 3 and 4.
    ASSERT_EQ(grid->dataRowCount(), 3);
    EXPECT_EQ(grid->cellText(p.parts_length_col, 2), QStringLiteral("1 1/16"));
    // Blank size and grinding cells become "0", and an unset quantity becomes the integer 1.
    EXPECT_EQ(grid->cellText(p.parts_width_col, 2), QStringLiteral("0"));
    EXPECT_EQ(grid->cellValue(p.parts_quantity_col, 2), gui::CellValue::fromInt(1));
    EXPECT_EQ(grid->cellText(p.parts_material_col, 2), QStringLiteral("Oak"));
    EXPECT_EQ(grid->cellText(p.parts_band_left_col, 2), QStringLiteral("ABS"));
    EXPECT_EQ(grid->cellValue(p.parts_band_top_col, 2), gui::CellValue(QString())); // unset became empty text
    EXPECT_EQ(grid->cellText(p.parts_customer_col, 2), QStringLiteral("Ann"));
    EXPECT_EQ(grid->cellText(p.parts_grinding_top_col, 2), QStringLiteral("1/16"));
    EXPECT_EQ(grid->cellText(p.parts_grinding_left_col, 2), QStringLiteral("0"));
    EXPECT_EQ(grid->cellText(p.parts_a1_col, 2), QStringLiteral(" 45 ")); // angles untouched
    EXPECT_TRUE(grid->isCellUnset(p.parts_a2_col, 2));
    EXPECT_EQ(grid->cellText(p.parts_length_col, 3), QStringLiteral("500"));
    EXPECT_EQ(grid->cellText(p.parts_width_col, 3), QStringLiteral("-3"));
    EXPECT_EQ(grid->cellText(p.parts_length_col, 4), QStringLiteral("2.5"));
}

TEST_F(RowRules, NormalizeDemandServesGridsWithoutACustomerColumn)
{
    // The second argument cuts the grid to 18 columns. Normalising must neither add columns nor
    // drop the one row that has a length.
    auto grid = mwtest::demandGrid(1, 18);
    grid->setCellText(project.parts_length_col, 2, QStringLiteral("5"));
    NormalizeDemandGrid(*grid, project);
    EXPECT_EQ(grid->colCount(), 18);
    EXPECT_EQ(grid->dataRowCount(), 1);
}

TEST_F(RowRules, NormalizeDemandRoundsToTheChosenFraction)
{
    project.parameters.round_to_fractional_index = 0; // halves
    auto grid = mwtest::demandGrid(1);
    grid->setCellText(project.parts_length_col, 2, QStringLiteral("3 1/8"));
    grid->setCellText(project.parts_width_col, 2, QStringLiteral("4"));
    NormalizeDemandGrid(*grid, project);
    // 3 1/8 lies a quarter of the way to the next half, yet it goes up to 3 1/2. The whole 4 is
    // left as "4".
    EXPECT_EQ(grid->cellText(project.parts_length_col, 2), QStringLiteral("3 1/2"));
    EXPECT_EQ(grid->cellText(project.parts_width_col, 2), QStringLiteral("4"));
}

TEST_F(RowRules, NormalizeDemandReportsAQuantityThatIsNoNumber)
{
    auto grid = mwtest::demandGrid(1);
    grid->setCellText(project.parts_length_col, 2, QStringLiteral("5"));
    grid->setCellText(project.parts_quantity_col, 2, QStringLiteral("many"));
    // A quantity that is not a number raises GridConversionError instead of being deleted or
    // defaulted to 1.
    EXPECT_THROW(NormalizeDemandGrid(*grid, project), GridConversionError);
}

TEST_F(RowRules, NormalizeStockRoundsDownWidensDefectsAndFreesDeletedLists)
{
    auto grid = mwtest::stockGrid(4);
    const auto& p = project;
    grid->setCellText(p.stock_length_col, 2, QStringLiteral("1 1/32"));
    grid->setCellText(p.stock_width_col, 2, QStringLiteral("10"));
    grid->setCellText(p.stock_trim_left_col, 2, QStringLiteral("1/64"));
    // A negative priority is expected back as 0.
    grid->setCellInt(p.stock_priority_col, 2, -4);
    grid->setCellText(p.stock_label_col, 2, QStringLiteral(" L1 "));
    auto defects = std::make_shared<StockDefectsCellData>();
    hole h;
    // The defect sides are in 32nds and are widened outward to sixteenths. Left 1/32 and top 2
    // 3/32 go down to 0 and 2 1/16. Right 5 1/32 and bottom 6 31/32 go up to 5 1/16 and 7.
    h.left.numerator = 1, h.left.denominator = 32;
    h.top.whole = 2, h.top.numerator = 3, h.top.denominator = 32;
    h.right.whole = 5, h.right.numerator = 1, h.right.denominator = 32;
    h.bottom.whole = 6, h.bottom.numerator = 31, h.bottom.denominator = 32;
    defects->holes.push_back(h);
    grid->setCellObject(p.stock_defects_col, 2, defects);
    // Row 3: no size, deleted with its defect list.
    auto doomed = std::make_shared<StockDefectsCellData>();
    // After the move the grid holds the only reference. The weak pointer expires only if deleting
    // row 3 releases its defect list.
    std::weak_ptr<StockDefectsCellData> doomedRef = doomed;
    grid->setCellObject(p.stock_defects_col, 3, std::move(doomed));
    grid->setCellText(p.stock_material_col, 3, QStringLiteral("Oak"));
    // Row 4: price as empty text stays so; no defect list yet.
    grid->setCellText(p.stock_length_col, 4, QStringLiteral("2000"));
    grid->setCellText(p.stock_price_col, 4, QString());
    // Row 5: unset price becomes 0.
    grid->setCellText(p.stock_width_col, 5, QStringLiteral("30"));
    // Dropping the test's own reference leaves the kept list alive only through the grid.
    defects.reset();

    NormalizeStockGrid(*grid, project);

    // Row 3, which has no size, goes. Rows 4 and 5 move up to rows 3 and 4, so the price checks
    // read those rows.
    ASSERT_EQ(grid->dataRowCount(), 3);
    EXPECT_TRUE(doomedRef.expired());
    // Stock length is rounded down, 1 1/32 to 1, while the trim of 1/64 goes up to 1/16.
    EXPECT_EQ(grid->cellText(p.stock_length_col, 2), QStringLiteral("1"));
    EXPECT_EQ(grid->cellText(p.stock_trim_left_col, 2), QStringLiteral("1/16"));
    EXPECT_EQ(grid->cellText(p.stock_trim_top_col, 2), QStringLiteral("0"));
    EXPECT_EQ(grid->cellValue(p.stock_priority_col, 2), gui::CellValue::fromInt(0));
    EXPECT_EQ(grid->cellText(p.stock_label_col, 2), QStringLiteral("L1"));
    EXPECT_EQ(grid->cellValue(p.stock_quantity_col, 2), gui::CellValue::fromInt(1));
    const StockDefectsCellData* kept = stockDefects(*grid, 2, p.stock_defects_col);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->holes.size(), 1u);
    EXPECT_DOUBLE_EQ(FractionToDouble(kept->holes[0].left), 0.0);
    EXPECT_DOUBLE_EQ(FractionToDouble(kept->holes[0].top), 2.0625);
    EXPECT_DOUBLE_EQ(FractionToDouble(kept->holes[0].right), 5.0625);
    EXPECT_DOUBLE_EQ(FractionToDouble(kept->holes[0].bottom), 7.0);
    EXPECT_EQ(grid->cellValue(p.stock_price_col, 3), gui::CellValue(QString()));
    // Rows that had no defect list are expected to have one after normalising.
    EXPECT_NE(stockDefects(*grid, 3, p.stock_defects_col), nullptr);
    EXPECT_EQ(grid->cellValue(p.stock_price_col, 4), gui::CellValue::fromInt(0));
    EXPECT_NE(stockDefects(*grid, 4, p.stock_defects_col), nullptr);
}

TEST_F(RowRules, NormalizeNameQuantity)
{
    gui::DataGrid grid;
    grid.setColCount(2);
    grid.setRowCount(5);
    grid.setFixedRows(1);
    grid.setCellText(0, 1, QStringLiteral(" screw "));
    grid.setCellText(1, 1, QStringLiteral(" 4 "));
    grid.setCellText(0, 2, QStringLiteral("  ")); // trimmed to empty: stays
    grid.setCellText(1, 3, QStringLiteral("9"));  // no name: deleted
    grid.setCellText(0, 4, QStringLiteral("hinge"));
    NormalizeNameQuantityGrid(grid);
    // Row 3, with a quantity but no name, is deleted, and "hinge" moves up from row 4. The
    // whitespace name of row 2 is trimmed to empty text and kept, and its unset quantity becomes
    // 1.
    ASSERT_EQ(grid.dataRowCount(), 3);
    EXPECT_EQ(grid.cellText(0, 1), QStringLiteral("screw"));
    EXPECT_EQ(grid.cellText(1, 1), QStringLiteral("4"));
    EXPECT_EQ(grid.cellValue(0, 2), gui::CellValue(QString()));
    EXPECT_EQ(grid.cellValue(1, 2), gui::CellValue::fromInt(1));
    EXPECT_EQ(grid.cellText(0, 3), QStringLiteral("hinge"));
}

TEST_F(RowRules, EmptyRowsAndGrids)
{
    auto grid = mwtest::demandGrid(2);
    // Row 1 is a header row and row 4 lies past demandGrid(2)'s last data row, so neither counts
    // as empty.
    EXPECT_FALSE(IsDemandRowEmpty(*grid, 1, project)); // a header row
    EXPECT_FALSE(IsDemandRowEmpty(*grid, 4, project));
    EXPECT_TRUE(IsDemandRowEmpty(*grid, 2, project));
    grid->setCellText(project.parts_band_top_col, 2, QStringLiteral("ABS")); // not a key cell
    EXPECT_TRUE(IsDemandRowEmpty(*grid, 2, project));
    grid->setCellText(project.parts_customer_col, 2, QString()); // empty text counts
    EXPECT_FALSE(IsDemandRowEmpty(*grid, 2, project));

    // The grid still counts as empty although row 2 holds empty customer text. Empty width text
    // does not change that either, while a single space does. Row and grid emptiness therefore
    // weigh empty text differently.
    EXPECT_TRUE(IsDemandGridEmpty(*grid, project));
    grid->setCellText(project.parts_width_col, 3, QString());
    EXPECT_TRUE(IsDemandGridEmpty(*grid, project));
    grid->setCellText(project.parts_width_col, 3, QStringLiteral(" "));
    EXPECT_FALSE(IsDemandGridEmpty(*grid, project));

    auto stock = mwtest::stockGrid(1);
    EXPECT_TRUE(IsStockRowEmpty(*stock, 2, project));
    EXPECT_TRUE(IsStockGridEmpty(*stock, project));
    // A price of 0.0 makes the stock row non-empty, but the grid stays empty until a size cell
    // holds a value, even 0.
    stock->setCellReal(project.stock_price_col, 2, 0.0);
    EXPECT_FALSE(IsStockRowEmpty(*stock, 2, project));
    EXPECT_TRUE(IsStockGridEmpty(*stock, project));
    stock->setCellInt(project.stock_length_col, 2, 0);
    EXPECT_FALSE(IsStockGridEmpty(*stock, project));
}

TEST_F(RowRules, Renumbering)
{
    auto grid = mwtest::demandGrid(4);
    // Numbering from row 2 writes row - 1 into column 0, so rows 2 to 5 get 1 to 4.
    RenumberGridRows(*grid, 2);
    for (int row = 2; row < 6; ++row)
        EXPECT_EQ(grid->cellValue(0, row), gui::CellValue::fromInt(row - 1));
    grid->setCellInt(0, 3, 10);
    // Starting at row 4 continues from row 3's number: 10 gives 11 and 12, and rows above the
    // start keep their numbers.
    RenumberGridRows(*grid, 4);
    EXPECT_EQ(grid->cellValue(0, 2), gui::CellValue::fromInt(1));
    EXPECT_EQ(grid->cellValue(0, 3), gui::CellValue::fromInt(10));
    EXPECT_EQ(grid->cellValue(0, 4), gui::CellValue::fromInt(11));
    EXPECT_EQ(grid->cellValue(0, 5), gui::CellValue::fromInt(12));
    RenumberGridRows(*grid, 9); // past the end: nothing
    EXPECT_TRUE(grid->isChecked(0, 2)); // the use box is a separate thing
}

TEST_F(RowRules, DemandMaterialsInStock)
{
    auto demand = mwtest::demandGrid(2);
    auto stock = mwtest::stockGrid(2);
    demand->setCellText(project.parts_material_col, 2, QStringLiteral("Oak"));
    stock->setCellText(project.stock_material_col, 3, QStringLiteral("Oak"));
    // Row 3 of the demand and row 2 of the stock: both unset, which match.
    EXPECT_TRUE(AllDemandMaterialsInStock(*demand, *stock, project));
    demand->setCellText(project.parts_material_col, 3, QStringLiteral("oak"));
    EXPECT_FALSE(AllDemandMaterialsInStock(*demand, *stock, project)); // letter case counts
    stock->setCellText(project.stock_material_col, 2, QStringLiteral("oak"));
    // Once stock row 2 holds "oak", both demand materials match exactly, and the unset pair no
    // longer matters.
    EXPECT_TRUE(AllDemandMaterialsInStock(*demand, *stock, project));
    demand->setCellText(project.parts_material_col, 3, QString());
    EXPECT_FALSE(AllDemandMaterialsInStock(*demand, *stock, project)); // empty text is not unset
}

} // namespace
