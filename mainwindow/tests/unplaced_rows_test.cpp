/*
 * Checks that marking unplaced demand rows paints magenta on each row whose quantity the sheet and
 * bar plans leave unused, counting every placed piece once for each copy its plan stands for.
 */
#include "mainwindow/unplaced_rows.h"

#include "mw_test_support.h"
#include "model/lista.h"
#include "model/solution1d.h"
#include "model/solution2d.h"

namespace {

class UnplacedRows : public mwtest::SettingsFixture {};

TEST_F(UnplacedRows, PaintsRowsWhoseQuantityIsNotUsedUp)
{
    auto grid = mwtest::demandGrid(4);
    const int qty = project.parts_quantity_col;
    grid->setCellInt(qty, 2, 5); // 3 placed: painted
    grid->setCellInt(qty, 3, 4); // 4 placed: kept
    grid->setCellText(qty, 4, QString()); // empty quantity counts as 1, 1 bar piece placed
    grid->setCellInt(qty, 5, 1); // nothing placed
    for (int row = 2; row < 6; ++row)
        grid->setCellText(project.parts_length_col, row, QStringLiteral("10"));

    // Row 3 gets 2 pieces times quantity 2, which is 4 of its 4; row 2 gets 1 piece times 2 here
    // plus 1 from the single sheet, which is 3 of 5.
    Solution2D sheet; // stands for 2 sheets
    sheet.quantity = 2;
    sheet.allocatePieces(4);
    sheet.pieces[0].source_row = 3;
    sheet.pieces[1].source_row = 3;
    sheet.pieces[2].source_row = 2;
    sheet.pieces[3].source_row = 99; // from no row of this grid
    Solution2D single;
    single.quantity = 1;
    single.allocatePieces(1);
    single.pieces[0].source_row = 2;
    Solution1D bar;
    bar.quantity = 1;
    bar.allocatePieces(1);
    bar.pieces[0].source_row = 4;
    TLista sheets, bars;
    sheets.Append(&sheet);
    sheets.Append(&single);
    bars.Append(&bar);

    // Bars and sheets count into the same rows, so the bar alone meets row 4's quantity of 1.
    MarkUnplacedDemandRows(*grid, bars, sheets, project);

    const QColor magenta(255, 0, 255);
    EXPECT_EQ(grid->cellBackground(project.parts_length_col, 2), magenta);
    EXPECT_EQ(grid->cellBackground(project.parts_customer_col, 2), magenta);
    // A painted row still leaves its index cell unpainted.
    EXPECT_NE(grid->cellBackground(project.parts_index_col, 2), magenta);
    EXPECT_NE(grid->cellBackground(project.parts_length_col, 3), magenta);
    EXPECT_NE(grid->cellBackground(project.parts_length_col, 4), magenta);
    EXPECT_EQ(grid->cellBackground(project.parts_length_col, 5), magenta);
}

} // namespace
