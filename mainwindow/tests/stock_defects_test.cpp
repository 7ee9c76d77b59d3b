// Defects of a stock sheet as a person gives them: the Defects option shows
// the column, the defects dialog behind the cell's button takes them, a run
// keeps them free and shows them on the plan, and the stock file keeps them.

#include "control/cutting_software_2d.h"
#include "dialogs/defects_manager.h"
#include "dialogs/technical_settings_2d.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/stock_defects_cell.h"
#include "mainwindow/stock_grid_records.h"
#include "model/solution2d.h"
#include "platform/text.h"
#include "program_fixture.h"

#include <QApplication>
#include <QTest>
#include <QToolBar>

namespace {

using mwtest::StartedProgramTest;
using mwtest::type;

struct Typed {
    const char *top, *left, *bottom, *right;
};

class StockDefects : public StartedProgramTest {
protected:
    void TearDown() override
    {
        f2D->StockChanged = false;
        closeQuietly();
        StartedProgramTest::TearDown();
    }

    void clickDefectsBox()
    {
        QTest::mouseClick(f2D->cbDefects, Qt::LeftButton, {}, QPoint(8, f2D->cbDefects->height() / 2));
    }

    // Presses the button of the row's Defects cell and types the defects into
    // the dialog, one new row each, then presses OK.
    void typeDefects(int row, const std::vector<Typed>& defects)
    {
        gui::DataGrid& grid = stock();
        const int col = project.stock_defects_col;
        ASSERT_TRUE(grid.isColVisible(col));
        gui::ScriptedResponder script;
        script.expectModal(
            [&](gui::Form&) {
                TfDefectsManager& d = *fDefectsManager;
                gui::DataGrid& g = *d.pgDefects;
                for (const Typed& t : defects) {
                    QTest::mouseClick(d.tbDefects->widgetForAction(d.btnAdd), Qt::LeftButton);
                    const int r = g.rowCount() - 1;
                    type(g, g.toAbsoluteCol(0), r, QString::fromLatin1(t.top));
                    type(g, g.toAbsoluteCol(1), r, QString::fromLatin1(t.left));
                    type(g, g.toAbsoluteCol(2), r, QString::fromLatin1(t.bottom));
                    type(g, g.toAbsoluteCol(3), r, QString::fromLatin1(t.right));
                }
                QTest::mouseClick(d.bbOk, Qt::LeftButton);
                return 0;
            },
            QStringLiteral("fDefectsManager"));
        grid.scrollToCell(col, row);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(col, row).center());
        script.verifyDone();
    }

    // Empties the stock grid and opens the stock file through its command.
    void loadStockIntoClearedGrid(const std::string& path)
    {
        ResetStockGridToOneRow(stock(), project);
        gui::ScriptedResponder script;
        script.expectOpenFile(QString::fromStdString(path));
        f2D->miLoadRepositoryClick();
        script.verifyDone();
    }

    const Solution2D* plan(int i) const { return &g_engine->solutions_2d().at(i); }
};

TEST_F(StockDefects, DefectsTypedInTheDialogAreKeptFreeAndShownOnThePlan)
{
    ResetGridToOneRow(parts());
    ResetStockGridToOneRow(stock(), project);
    const int d = parts().firstDataRow();
    const int s = stock().firstDataRow();
    mwtest::typeDemandRow(d, QStringLiteral("300"), QStringLiteral("200"), QStringLiteral("3"), QStringLiteral("oak"));
    mwtest::typeStockRow(s, QStringLiteral("1000"), QStringLiteral("600"), QStringLiteral("1"), QStringLiteral("oak"));

    // Without the option the column is hidden; with it, it is there.
    EXPECT_FALSE(stock().isColVisible(project.stock_defects_col));
    clickDefectsBox();
    ASSERT_TRUE(f2D->cbDefects->isChecked());
    f2D->StockChanged = false;
    typeDefects(s, {{"200", "400", "400", "600"}, {"0", "0", "50", "1200"}});
    EXPECT_EQ(stock().cellText(project.stock_defects_col, s), QStringLiteral("2"));
    EXPECT_TRUE(f2D->StockChanged);

    {
        gui::ScriptedResponder script;
        mwtest::clickStart();
        script.verifyDone();
    }
    ASSERT_EQ(g_engine->solutions_2d().count(), 1);
    const Solution2D& p = *plan(0);
    // The defects as typed, the second one cut to the sheet's length.
    ASSERT_EQ(p.num_defects, 2);
    EXPECT_EQ(FractionToDouble(p.defects[0].left), 0.0);
    EXPECT_EQ(FractionToDouble(p.defects[0].right), 1000.0);
    EXPECT_EQ(FractionToDouble(p.defects[0].bottom), 50.0);
    EXPECT_EQ(FractionToDouble(p.defects[1].left), 400.0);
    EXPECT_EQ(FractionToDouble(p.defects[1].top), 200.0);
    EXPECT_EQ(FractionToDouble(p.defects[1].right), 600.0);
    EXPECT_EQ(FractionToDouble(p.defects[1].bottom), 400.0);
    EXPECT_EQ(p.num_pieces, 3);
    for (int i = 0; i < p.num_pieces; ++i)
        for (int k = 0; k < p.num_defects; ++k) {
            const TFractionalPiece2D& q = p.pieces[i];
            const hole& h = p.defects[k];
            const bool apart = q.bottom_x <= h.left || h.right <= q.top_x || q.bottom_y <= h.top || h.bottom <= q.top_y;
            EXPECT_TRUE(apart) << "piece " << i << " defect " << k;
        }

    // With the option off the same stock runs without its defects.
    clickDefectsBox();
    {
        gui::ScriptedResponder script;
        mwtest::clickStart();
        script.verifyDone();
    }
    ASSERT_GE(g_engine->solutions_2d().count(), 1);
    EXPECT_EQ(plan(0)->num_defects, 0);
}

// A crack typed as a line (Left = Right) keeps the piece from lying across
// it, stays on the plan, and the stock file keeps it as typed.
TEST_F(StockDefects, ACrackTypedAsALineKeepsThePieceOffItAndIsKeptAsTyped)
{
    ResetGridToOneRow(parts());
    ResetStockGridToOneRow(stock(), project);
    const int d = parts().firstDataRow();
    const int s = stock().firstDataRow();
    mwtest::typeDemandRow(d, QStringLiteral("900"), QStringLiteral("400"), QStringLiteral("1"), QStringLiteral("glass"));
    mwtest::typeDemandRow(d + 1, QStringLiteral("400"), QStringLiteral("400"), QStringLiteral("1"),
                          QStringLiteral("glass"));
    mwtest::typeStockRow(s, QStringLiteral("1000"), QStringLiteral("500"), QStringLiteral("1"),
                         QStringLiteral("glass"));
    clickDefectsBox();
    typeDefects(s, {{"0", "500", "500", "500"}, {"450", "950", "450", "950"}});
    EXPECT_EQ(stock().cellText(project.stock_defects_col, s), QStringLiteral("2"));

    {
        gui::ScriptedResponder script;
        script.expectMessage(QStringLiteral("Not all pieces have been optimized"));
        mwtest::clickStart();
        script.verifyDone();
    }
    ASSERT_EQ(g_engine->solutions_2d().count(), 1);
    const Solution2D& p = *plan(0);
    // Only the small piece is placed, on one side of the crack; the line and
    // the point stay in the plan's defects.
    ASSERT_EQ(p.num_pieces, 1);
    const TFractionalPiece2D& q = p.pieces[0];
    EXPECT_TRUE(q.bottom_x <= 500.0 || q.top_x >= 500.0);
    ASSERT_EQ(p.num_defects, 2);
    EXPECT_EQ(FractionToDouble(p.defects[0].left), 500.0);
    EXPECT_EQ(FractionToDouble(p.defects[0].right), 500.0);
    EXPECT_EQ(FractionToDouble(p.defects[0].bottom), 500.0);
    EXPECT_EQ(FractionToDouble(p.defects[1].left), 950.0);
    EXPECT_EQ(FractionToDouble(p.defects[1].top), 450.0);

    // Saved and loaded back: the line and the point as typed.
    ASSERT_TRUE(f2D->SaveStockGrid());
    const std::string path = platform::utf16ToUtf8(project.InventoryPathAndFileName);
    loadStockIntoClearedGrid(path);
    const StockDefectsCellData* list = stockDefects(stock(), s, project.stock_defects_col);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->holes.size(), 2u);
    const hole& crack = list->holes[0];
    EXPECT_TRUE(crack.left == 500.0 && crack.right == 500.0 && crack.top == 0.0 && crack.bottom == 500.0);
    const hole& knot = list->holes[1];
    EXPECT_TRUE(knot.left == 950.0 && knot.right == 950.0 && knot.top == 450.0 && knot.bottom == 450.0);
    EXPECT_EQ(stock().cellText(project.stock_defects_col, s), QStringLiteral("2"));
}

// Rows typed by hand, key by key, show 0 in their Defects cell at once: the
// blank row of a cleared stock, and the row Down adds below the last one.
TEST_F(StockDefects, AStockRowTypedByHandShowsNoDefectsAtOnce)
{
    f2D->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f2D));
    clickDefectsBox();
    ASSERT_TRUE(f2D->cbDefects->isChecked());
    gui::DataGrid& grid = stock();
    const int col = project.stock_defects_col;

    // Ctrl+N in the stock grid clears it, after saving it and asking.
    grid.setFocus();
    ASSERT_TRUE(grid.setFocusCell(project.stock_length_col, grid.firstDataRow()));
    {
        gui::ScriptedResponder script;
        script.expectQuestion(gui::Answer::Yes);
        QTest::keyClick(&grid, Qt::Key_N, Qt::ControlModifier);
        script.verifyDone();
    }
    ASSERT_EQ(grid.dataRowCount(), 1);

    auto typeRow = [&](int row) {
        for (const auto& [c, text] : {std::pair{project.stock_length_col, "1000"},
                                      std::pair{project.stock_width_col, "500"},
                                      std::pair{project.stock_quantity_col, "2"}}) {
            ASSERT_TRUE(grid.setFocusCell(c, row));
            QTest::keyClicks(&grid, text);
            ASSERT_TRUE(grid.isEditing());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_FALSE(grid.isEditing());
        }
    };
    const int first = grid.firstDataRow();
    typeRow(first);
    EXPECT_EQ(grid.cellText(project.stock_length_col, first), QStringLiteral("1000"));
    EXPECT_EQ(grid.cellText(col, first), QStringLiteral("0"));

    // Down in the last row adds a row below it.
    ASSERT_TRUE(grid.setFocusCell(project.stock_length_col, first));
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_EQ(grid.dataRowCount(), 2);
    typeRow(first + 1);
    EXPECT_EQ(grid.cellText(col, first + 1), QStringLiteral("0"));
    // The cell's button opens the dialog on the row's own (empty) list.
    ASSERT_NE(stockDefects(grid, first + 1, col), nullptr);
    EXPECT_TRUE(stockDefects(grid, first + 1, col)->holes.empty());
}

TEST_F(StockDefects, ADefectOffTheSheetRefusesTheRunNamingTheRowAndTheDefect)
{
    ResetGridToOneRow(parts());
    ResetStockGridToOneRow(stock(), project);
    const int s = stock().firstDataRow();
    mwtest::typeDemandRow(parts().firstDataRow(), QStringLiteral("300"), QStringLiteral("200"), QStringLiteral("1"),
                          QStringLiteral("oak"));
    mwtest::typeStockRow(s, QStringLiteral("1000"), QStringLiteral("600"), QStringLiteral("1"), QStringLiteral("oak"));
    mwtest::typeStockRow(s + 1, QStringLiteral("1000"), QStringLiteral("600"), QStringLiteral("1"),
                         QStringLiteral("oak"));
    clickDefectsBox();
    // The second in the dialog's order (by left) is the stray one.
    typeDefects(s + 1, {{"100", "1001", "200", "1100"}, {"10", "5", "20", "50"}});
    gui::ScriptedResponder script;
    script.expectMessage(QStringLiteral("STOCK row # 2: Defect 2 (Top 100, Left 1001, Bottom 200, Right 1100) lies "
                                        "wholly outside the sheet (1000 x 600)."));
    mwtest::clickStart();
    script.verifyDone();
    EXPECT_EQ(g_engine->solutions_2d().count(), 0);
    EXPECT_FALSE(f2D->RunInProgress);
}

// A knot in the sheet's corner and a crack along its right edge lie on the
// sheet: F9 runs, the plan carries both, and the piece keeps a blade width
// off each.
TEST_F(StockDefects, DefectsOnTheSheetsEdgeRunAndAreKeptFree)
{
    fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("4"));
    ResetGridToOneRow(parts());
    ResetStockGridToOneRow(stock(), project);
    const int s = stock().firstDataRow();
    mwtest::typeDemandRow(parts().firstDataRow(), QStringLiteral("992"), QStringLiteral("400"), QStringLiteral("1"),
                          QStringLiteral("oak"));
    mwtest::typeStockRow(s, QStringLiteral("1000"), QStringLiteral("500"), QStringLiteral("1"), QStringLiteral("oak"));
    clickDefectsBox();
    typeDefects(s, {{"0", "0", "0", "0"}, {"0", "1000", "500", "1000"}});
    EXPECT_EQ(stock().cellText(project.stock_defects_col, s), QStringLiteral("2"));

    f2D->activateWindow();
    stock().setFocus();
    ASSERT_TRUE(stock().setFocusCell(project.stock_length_col, s));
    {
        gui::ScriptedResponder script;
        QTest::keyClick(&stock(), Qt::Key_F9);
        script.verifyDone();
    }
    ASSERT_EQ(g_engine->solutions_2d().count(), 1);
    const Solution2D& p = *plan(0);
    ASSERT_EQ(p.num_defects, 2);
    EXPECT_TRUE(p.defects[0].left == 0.0 && p.defects[0].right == 0.0 && p.defects[0].top == 0.0 &&
                p.defects[0].bottom == 0.0);
    EXPECT_TRUE(p.defects[1].left == 1000.0 && p.defects[1].right == 1000.0 && p.defects[1].top == 0.0 &&
                p.defects[1].bottom == 500.0);
    // 992 long between a knot at 0 and a crack at 1000, a blade of 4 off
    // each: it ends at 996 at most, and passes the knot beside or below it.
    ASSERT_EQ(p.num_pieces, 1);
    const TFractionalPiece2D& q = p.pieces[0];
    EXPECT_TRUE(q.top_x >= 4.0 || q.top_y >= 4.0) << FractionToDouble(q.top_x) << "," << FractionToDouble(q.top_y);
    EXPECT_LE(FractionToDouble(q.bottom_x), 996.0);
}

TEST_F(StockDefects, TheStockFileAndItsBackupKeepEveryDefectByteForByte)
{
    ResetStockGridToOneRow(stock(), project);
    const int s = stock().firstDataRow();
    mwtest::typeStockRow(s, QStringLiteral("2800"), QStringLiteral("2070"), QStringLiteral("4"), QStringLiteral("oak"));
    mwtest::typeStockRow(s + 1, QStringLiteral("1000"), QStringLiteral("600"), QStringLiteral("1"),
                         QStringLiteral("pine"));
    clickDefectsBox();
    typeDefects(s, {{"10", "20 1/2", "30", "40"}, {"500", "700", "650", "980.25"}});

    ASSERT_TRUE(f2D->SaveStockGrid());
    const std::string path = platform::utf16ToUtf8(project.InventoryPathAndFileName);
    const std::string first = mwtest::readAll(path);
    ASSERT_NE(first.find("<defects>"), std::string::npos);
    // The backup copy holds them as well.
    bool backupHasThem = false;
    for (const std::string& name : platform::listFiles(workingDir() + "backup/stock/"))
        backupHasThem |= mwtest::readAll(workingDir() + "backup/stock/" + name).find("<defects>") != std::string::npos;
    EXPECT_TRUE(backupHasThem);

    // Loaded into a cleared grid and saved again: the same bytes.
    loadStockIntoClearedGrid(path);
    const StockDefectsCellData* list = stockDefects(stock(), s, project.stock_defects_col);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->holes.size(), 2u);
    EXPECT_EQ(FractionToDouble(list->holes[0].left), 20.5);
    EXPECT_EQ(FractionToDouble(list->holes[1].right), 980.25);
    EXPECT_EQ(stock().cellText(project.stock_defects_col, s), QStringLiteral("2"));
    ASSERT_TRUE(f2D->SaveStockGrid());
    EXPECT_EQ(mwtest::readAll(path), first);
}

} // namespace
