/*
 * Tests for the row commands of the Tf2D window's parts (demand) and stock grids: keys sent to
 * sgPartsKeyDown and sgStockKeyDown, row insertion and deletion, the shortcuts, the buttons that
 * follow the grids' contents, pasting and sorting. The fixture swaps the window's command hooks
 * for recorders that write names into log, and fill() builds numbered rows and then clears the
 * changed flags and log. A test can then check, through ran(), the flags and the grid, exactly
 * what one command did. press() returns the key as the handler left it: 0 means the handler
 * consumed it, and the key unchanged means the grid deals with it.
 */
#include "mainwindow/grid_cells.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/stock_defects_cell.h"
#include "mainwindow/window_texts.h"
#include "mainwindow/tf2d.h"
#include "tf2d_fixture.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

#include <set>

namespace {

using mwtest::Tf2DFixture;

class RowCommands : public Tf2DFixture {
protected:
    // Each hook replaced here reports under its own name, so a case in ShortcutsReachTheirCommands
    // can require log to hold exactly that one name.
    void SetUp() override
    {
        Tf2DFixture::SetUp();
        GridCommandHooks& h = window->m_commandHooks;
        h.start = note("start");
        h.demandNew = note("demandNew");
        h.demandOpen = note("demandOpen");
        h.demandPrint = note("demandPrint");
        h.demandSave = note("demandSave");
        h.stockClearAll = note("stockClearAll");
        h.stockPrint = note("stockPrint");
        h.saveStockGrid = note("saveStockGrid");
    }

    // `rows` numbered data rows, each with a length, the changed flags and
    // the log cleared.
    void fill(gui::DataGrid& grid, int rows, int lengthCol)
    {
        // Data starts at row 2. For example, fill(grid, 3, col) makes 5 rows, with data rows 2 to
        // 4 holding the lengths 100, 200 and 300.
        grid.setRowCount(2 + rows);
        for (int r = 2; r < 2 + rows; ++r)
            grid.setCellText(lengthCol, r, QString::number(100 * (r - 1)));
        // Numbers start at 1 on row 2, so the tests expect the index r - 1 in row r.
        RenumberGridRows(grid, 2);
        // Both flags are cleared whichever grid was filled, so a later EXPECT on either flag
        // reflects only the command under test.
        window->DemandChanged = window->StockChanged = false;
        // Cleared last, so nothing fill() set off is taken for the work of the command under test.
        log.clear();
    }

    // The handler is called directly, without a Qt key event, so the window need not be shown or
    // focused.
    int press(bool stockGrid, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (stockGrid)
            window->sgStockKeyDown(stock(), key, modifiers);
        else
            window->sgPartsKeyDown(parts(), key, modifiers);
        return key;
    }

    bool ran(const char* name) const { return std::find(log.begin(), log.end(), name) != log.end(); }

    // Pasted with Ctrl+V at the focus cell, as a person pastes.
    static void paste(gui::DataGrid& grid, const QString& text)
    {
        // This overwrites the application-wide clipboard, then pastes through a real Ctrl+V so
        // that the grid's own paste path runs.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    }
};

// With fill(3), rows 2 to 4 exist; a Tab from the last cell of row 4 must add row 5 numbered 4,
// black and empty, and refresh the results, toolbar and Run menu without repricing.
TEST_F(RowCommands, TabInTheLastCellAddsANumberedRowAndSelectsItsFirstCell)
{
    gui::DataGrid& grid = parts();
    fill(grid, 3, project.parts_length_col);
    const int lastCol = grid.lastVisibleCol();
    ASSERT_TRUE(grid.setFocusCell(lastCol, 4));
    EXPECT_EQ(press(false, Qt::Key_Tab), 0);
    ASSERT_EQ(grid.rowCount(), 6);
    EXPECT_EQ(grid.focusCell(), (gui::GridCoord{grid.firstVisibleDataCol(), 5}));
    EXPECT_EQ(cellInteger(grid, project.parts_index_col, 5), 4);
    EXPECT_EQ(grid.cellFontColor(project.parts_length_col, 5), QColor(Qt::black));
    EXPECT_TRUE(window->DemandChanged);
    EXPECT_TRUE(ran("results2d") && ran("toolbar") && ran("runMenu"));
    EXPECT_FALSE(ran("computePrice"));

    // In the last cell of another row Tab goes to the next row's first cell.
    ASSERT_TRUE(grid.setFocusCell(lastCol, 3));
    // Right in the last cell of row 3 is consumed like Tab: it wraps to row 4's first visible data
    // column and adds no row, because row 3 is not the last.
    EXPECT_EQ(press(false, Qt::Key_Right), 0);
    EXPECT_EQ(grid.focusCell(), (gui::GridCoord{grid.firstVisibleDataCol(), 4}));
    EXPECT_EQ(grid.rowCount(), 6);
    // Anywhere else, and backwards, the grid moves by itself.
    EXPECT_EQ(press(false, Qt::Key_Tab), int(Qt::Key_Tab));
    ASSERT_TRUE(grid.setFocusCell(lastCol, 5));
    // Shift+Tab from the last cell of the last row is not treated as a forward move and adds
    // nothing.
    EXPECT_EQ(press(false, Qt::Key_Tab, Qt::ShiftModifier), int(Qt::Key_Tab));
    EXPECT_EQ(grid.rowCount(), 6);
}

TEST_F(RowCommands, DownOnTheLastRowAddsAStockRowWithItsDefectList)
{
    gui::DataGrid& grid = stock();
    fill(grid, 2, project.stock_length_col);
    // QTest::keyClick sends real events, so the window must be shown and active for the grid to
    // receive them.
    ASSERT_TRUE(gui::test::showActive(*window));
    grid.setFocus();
    ASSERT_TRUE(grid.setFocusCell(project.stock_width_col, 2));
    QTest::keyClick(&grid, Qt::Key_Down); // not the last row: the grid moves
    EXPECT_EQ(grid.focusCell().row, 3);
    EXPECT_EQ(grid.rowCount(), 4);
    // The focus is now on row 3, the last of 4 rows, so this Down adds row 4 instead of moving.
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.focusCell().row, 4);
    // A stock row added this way gets its defects cell set up at once, not left null.
    EXPECT_NE(stockDefects(grid, 4, project.stock_defects_col), nullptr);
    EXPECT_EQ(cellInteger(grid, project.stock_index_col, 4), 3);
    EXPECT_TRUE(window->StockChanged);
    EXPECT_FALSE(ran("runMenu")); // adding stock keeps the Run menu
    window->hide();
}

TEST_F(RowCommands, LeftWrapsToTheRowAboveOnlyWithoutAnEditor)
{
    gui::DataGrid& grid = parts();
    fill(grid, 3, project.parts_length_col);
    const int first = grid.firstVisibleDataCol();
    ASSERT_TRUE(grid.setFocusCell(first, 3));
    // While the editor is open, Left belongs to the editor's text and is handed back.
    window->m_demandEditorClosed = false;
    EXPECT_EQ(press(false, Qt::Key_Left), int(Qt::Key_Left));
    window->m_demandEditorClosed = true;
    EXPECT_EQ(press(false, Qt::Key_Left), 0);
    // The wrap lands on the last visible column of row 2, the row above row 3.
    EXPECT_EQ(grid.focusCell(), (gui::GridCoord{grid.lastVisibleCol(), 2}));
    // The first data row has no row above to go to.
    ASSERT_TRUE(grid.setFocusCell(first, 2));
    EXPECT_EQ(press(false, Qt::Key_Left), int(Qt::Key_Left));
    EXPECT_EQ(grid.focusCell().row, 2);
}

TEST_F(RowCommands, TheEditorFlagFollowsTheGridsEditing)
{
    ASSERT_TRUE(gui::test::showActive(*window));
    gui::DataGrid& grid = parts();
    grid.setFocus();
    ASSERT_TRUE(grid.setFocusCell(project.parts_length_col, 2));
    // Opening the editor must clear m_demandEditorClosed; cancelling and moving the focus must set
    // it again.
    ASSERT_TRUE(grid.beginEdit());
    EXPECT_FALSE(window->m_demandEditorClosed);
    grid.cancelEdit();
    ASSERT_TRUE(grid.setFocusCell(project.parts_width_col, 2));
    EXPECT_TRUE(window->m_demandEditorClosed);
    window->hide();
}

TEST_F(RowCommands, ShortcutsReachTheirCommands)
{
    // consumed is the expected outcome of press(): true when it returns 0.
    struct KeyCase {
        bool stockGrid;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* command; // null: none
        bool consumed;
    };
    const KeyCase cases[] = {
        {false, Qt::Key_N, Qt::ControlModifier, "demandNew", true},
        {false, Qt::Key_O, Qt::ControlModifier, "demandOpen", true},
        {false, Qt::Key_P, Qt::ControlModifier, "demandPrint", true},
        {false, Qt::Key_S, Qt::ControlModifier, "demandSave", true},
        {true, Qt::Key_N, Qt::ControlModifier, "stockClearAll", true},
        {true, Qt::Key_O, Qt::ControlModifier, nullptr, true},
        {true, Qt::Key_P, Qt::ControlModifier, "stockPrint", true},
        {true, Qt::Key_S, Qt::ControlModifier, "saveStockGrid", true},
        {false, Qt::Key_F4, Qt::ControlModifier, nullptr, false},
        {true, Qt::Key_F4, Qt::ControlModifier, nullptr, false},
        // F9 is spent on its one run: passed on, the window would start another.
        {false, Qt::Key_F9, Qt::NoModifier, "start", true},
        {true, Qt::Key_F9, Qt::NoModifier, "start", true},
        {false, Qt::Key_N, Qt::NoModifier, nullptr, false},
    };
    // Each case starts with an empty log, so a hook left over from an earlier case cannot satisfy
    // the check.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.stockGrid ? " stock" : " demand"));
        log.clear();
        const int left = press(c.stockGrid, c.key, c.modifiers);
        EXPECT_EQ(left == 0, c.consumed);
        if (c.command) {
            // An exact match: the key must reach its one command and no other hook.
            EXPECT_EQ(log, std::vector<std::string>{c.command});
        } else {
            EXPECT_TRUE(log.empty());
        }
    }
}

// fill(1) leaves 3 rows; Insert adds one and keypad plus another, giving 5, with the focus on the
// newer row 4.
TEST_F(RowCommands, InsertAndKeypadPlusAddARowAndAreSpentOnIt)
{
    gui::DataGrid& grid = parts();
    fill(grid, 1, project.parts_length_col);
    ASSERT_TRUE(grid.setFocusCell(project.parts_length_col, 2));
    QTest::keyClick(&grid, Qt::Key_Insert);
    QTest::keyClick(&grid, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(grid.rowCount(), 5);
    // The new row waits empty, with no "+" typed into it.
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.focusCell().row, 4);
    EXPECT_TRUE(grid.cellText(project.parts_length_col, 4).isEmpty());
    // Only the keypad's plus adds a row; the plus of the main keys is returned so the grid can
    // type it.
    EXPECT_EQ(press(false, Qt::Key_Plus), int(Qt::Key_Plus)); // the plus of the main keys types
    EXPECT_EQ(grid.rowCount(), 5);
}

TEST_F(RowCommands, DeletingSelectedRowsRenumbersTheRest)
{
    for (bool stockGrid : {false, true}) {
        SCOPED_TRACE(stockGrid ? "stock" : "demand");
        gui::DataGrid& grid = stockGrid ? stock() : parts();
        const int lengthCol = stockGrid ? project.stock_length_col : project.parts_length_col;
        const int indexCol = stockGrid ? project.stock_index_col : project.parts_index_col;
        // This runs once per grid with 10 rows (2 to 11); the selection covers rows 4 to 6, which
        // are numbered 3 to 5.
        fill(grid, 10, lengthCol);
        ASSERT_TRUE(grid.setSelection(gui::GridRect{lengthCol, 4, lengthCol + 1, 6})); // rows 3 to 5
        {
            gui::test::Answers answers;
            answers.expectQuestion(gui::Answer::Yes, lt(txtYouWantToDeleteThePiece));
            press(stockGrid, Qt::Key_Delete, Qt::ControlModifier);
        }
        ASSERT_EQ(grid.dataRowCount(), 7);
        for (int r = 2; r < 9; ++r)
            EXPECT_EQ(cellInteger(grid, indexCol, r), r - 1) << r;
        // The lengths were 100 * (r - 1), so row 4 now holds 600, the length of the old row 7.
        EXPECT_EQ(grid.cellText(lengthCol, 4), "600"); // row 6 moved up
        // Neither suppression flag may stay set after the delete, or later cell edits would go
        // unnoticed.
        EXPECT_FALSE(window->m_demandCellChangeSuppressed || window->m_stockCellChangeSuppressed);
        EXPECT_TRUE(stockGrid ? window->StockChanged : window->DemandChanged);
        EXPECT_TRUE(ran("computePrice") && ran("toolbar"));
        if (!stockGrid) {
            // On the demand grid the selection shrinks to one cell in the first row after the gap.
            EXPECT_EQ(grid.selection(), (gui::GridRect{lengthCol, 4, lengthCol, 4}));
        }
    }
}

TEST_F(RowCommands, TheConfirmationDecidesWhatGoes)
{
    gui::DataGrid& grid = parts();
    fill(grid, 4, project.parts_length_col);
    // Columns 1 to 1 over rows 2 to 5 select all 4 data rows.
    ASSERT_TRUE(grid.setSelection(gui::GridRect{1, 2, 1, 5}));
    {
        gui::test::Answers answers;
        answers.expectQuestion(gui::Answer::Cancel);
        window->btnStergeBucataComandaClick();
    }
    EXPECT_EQ(grid.dataRowCount(), 4);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(window->DemandChanged);
    // No keeps the rows and everything that goes with them.
    {
        gui::test::Answers answers;
        answers.expectQuestion(gui::Answer::No);
        window->btnStergeBucataComandaClick();
    }
    EXPECT_EQ(grid.dataRowCount(), 4);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(window->DemandChanged);

    // Every row may go; the buttons then follow.
    QPushButton del, print;
    // Buttons are wired in only for this test; they are set back to nullptr before the local
    // widgets are destroyed, so the window keeps no dangling pointers.
    window->btnStergeBucataComanda = &del;
    window->btnTiparesteComanda = &print;
    {
        gui::test::Answers answers;
        answers.expectQuestion(gui::Answer::Yes);
        window->btnStergeBucataComandaClick();
    }
    // With zero data rows left, Delete and Print have nothing to act on and go off.
    EXPECT_EQ(grid.dataRowCount(), 0);
    EXPECT_FALSE(del.isEnabled());
    EXPECT_FALSE(print.isEnabled());
    window->btnStergeBucataComanda = nullptr;
    window->btnTiparesteComanda = nullptr;
}

TEST_F(RowCommands, ButtonsFollowTheGridsContents)
{
    QPushButton print, save, label, extra, del, newDemand;
    QAction saveItem(nullptr);
    window->btnTiparesteComanda = &print;
    window->btnSalveazaComanda = &save;
    window->tbDemandLabel = &label;
    window->tbExtraComponents = &extra;
    window->btnStergeBucataComanda = &del;
    window->btnComandaNoua = &newDemand;
    window->miSaveDemandToFile = &saveItem;
    QPushButton stockPrint, stockLabel, stockDel, clearAll;
    window->btnTiparesteDepozit = &stockPrint;
    window->tbInventoryLabel = &stockLabel;
    window->btnStergeBucataDepozit = &stockDel;
    window->btnStergeDepozit = &clearAll;

    window->DemandChanged = false;
    // After this update, Delete and New stay on even though the grid is empty.
    window->UpdateDemandButtons(); // one empty row
    for (QPushButton* b : {&print, &save, &label, &extra})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(del.isEnabled() && newDemand.isEnabled());
    EXPECT_FALSE(saveItem.isEnabled());

    QString text = "120";
    bool allowExit = false;
    parts().setCellText(project.parts_length_col, 2, text);
    // The window's cell-change handler is called directly with the new text, as the grid would
    // call it after an edit.
    window->sgPartsCellChanged(parts(), project.parts_length_col, 2, {}, text, allowExit);
    for (QPushButton* b : {&print, &save, &label, &extra})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(saveItem.isEnabled());

    window->UpdateInventoryButtons();
    EXPECT_FALSE(stockPrint.isEnabled() || stockLabel.isEnabled());
    EXPECT_TRUE(stockDel.isEnabled() && clearAll.isEnabled());
    stock().setCellText(project.stock_length_col, 2, "3000");
    stock().setCellText(project.stock_width_col, 2, "1000");
    ASSERT_TRUE(stock().setFocusCell(project.stock_width_col, 2));
    // Delete on the stock grid updates its buttons as well; with a length and a width in row 2,
    // Print and Label come on.
    QTest::keyClick(&stock(), Qt::Key_Delete);
    EXPECT_TRUE(stockPrint.isEnabled() && stockLabel.isEnabled());

    // Every borrowed widget pointer is reset so the window outlives none of these locals.
    for (QWidget** w : {&window->btnTiparesteComanda, &window->btnSalveazaComanda, &window->tbDemandLabel,
                        &window->tbExtraComponents, &window->btnStergeBucataComanda, &window->btnComandaNoua,
                        &window->btnTiparesteDepozit, &window->tbInventoryLabel, &window->btnStergeBucataDepozit,
                        &window->btnStergeDepozit})
        *w = nullptr;
    window->miSaveDemandToFile = nullptr;
}

TEST_F(RowCommands, APasteIsTidiedAndEveryRowTakenIntoUse)
{
    project.parameters.round_to_fractional_index = 3; // 1/16
    gui::DataGrid& grid = parts();
    fill(grid, 1, project.parts_length_col);
    // The paste must set this index box again, along with the boxes of the rows it adds.
    grid.setChecked(project.parts_index_col, 2, false);
    log.clear();
    // The paste starts at the first data row, row 2, so its four lines fill rows 2 to 5.
    ASSERT_TRUE(grid.setFocusCell(project.parts_length_col, 3 - 1));
    // Length, width, quantity: rows 2 to 4 of the paste land below the first.
    // A pasted line without a size is kept, to be seen, not tidied away.
    paste(grid, "500\t300\t2\n1 3/32\t20\t\n\t\t5\n 40 \t 1/3 \t");
    ASSERT_EQ(grid.dataRowCount(), 4);
    // Sizes are rounded to the fractional setting. Here 1 3/32 becomes 1 1/8 and, below, 1/3
    // becomes 3/8; an empty quantity becomes 1.
    EXPECT_EQ(grid.cellText(project.parts_length_col, 3), "1 1/8");
    EXPECT_EQ(cellInteger(grid, project.parts_quantity_col, 3), 1);
    // The line with no size keeps its quantity 5 and shows a length of 0.
    EXPECT_EQ(grid.cellText(project.parts_length_col, 4), "0");
    EXPECT_EQ(grid.cellText(project.parts_quantity_col, 4), "5");
    EXPECT_EQ(grid.cellText(project.parts_length_col, 5), "40");
    EXPECT_EQ(grid.cellText(project.parts_width_col, 5), "3/8");
    for (int r = 2; r < 6; ++r) {
        EXPECT_TRUE(grid.isChecked(project.parts_index_col, r)) << r;
        EXPECT_EQ(grid.cellFontColor(project.parts_length_col, r), QColor(Qt::black)) << r;
    }
    // The index column is left as it was.
    EXPECT_TRUE(grid.isCellUnset(project.parts_index_col, 4));
    EXPECT_TRUE(window->DemandChanged);
    EXPECT_TRUE(ran("results2d"));

    // A row typed without a size is still tidied away by a later paste.
    grid.setCellText(project.parts_length_col, 4, "0");
    grid.setCellText(project.parts_length_col, 5, "0");
    grid.setCellText(project.parts_width_col, 5, "0");
    ASSERT_TRUE(grid.setFocusCell(project.parts_length_col, 2));
    paste(grid, "600");
    ASSERT_EQ(grid.dataRowCount(), 2);
    EXPECT_EQ(grid.cellText(project.parts_length_col, 2), "600");
}

TEST_F(RowCommands, APastedQuantityThatIsNoNumberIsRefusedAndChangesNothing)
{
    gui::DataGrid& grid = stock();
    fill(grid, 1, project.stock_length_col);
    ASSERT_TRUE(grid.setFocusCell(project.stock_length_col, 2));
    {
        gui::test::Answers answers;
        answers.expectMessage("Row # 1, Quantity [abc]: Invalid number");
        paste(grid, "100\t50\tabc");
    }
    // This 100 is the length fill() wrote; the pasted 100 was never applied.
    EXPECT_EQ(grid.cellText(project.stock_length_col, 2), "100");
    // The whole paste is refused: no cell is written, no flag is set and no hook runs.
    EXPECT_TRUE(grid.isCellUnset(project.stock_quantity_col, 2));
    EXPECT_FALSE(window->StockChanged);
    EXPECT_TRUE(log.empty());
}

TEST_F(RowCommands, SortingByTitleRenumbersWithoutMarkingAChange)
{
    gui::DataGrid& grid = stock();
    fill(grid, 3, project.stock_length_col);
    // The sort is descending, so 300 comes first; the numbers are rewritten 1 to 3 in the new
    // order.
    grid.sortByColumn(project.stock_length_col, false);
    EXPECT_EQ(grid.cellText(project.stock_length_col, 2), "300");
    for (int r = 2; r < 5; ++r)
        EXPECT_EQ(cellInteger(grid, project.stock_index_col, r), r - 1);
    // The same rows in another order: Accept and Undo Accept stay as they are.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(window->StockChanged);

    // fill() clears log again, so the check below sees only the parts sort.
    fill(parts(), 2, project.parts_length_col);
    parts().sortByColumn(project.parts_length_col, false);
    EXPECT_EQ(parts().cellText(project.parts_length_col, 2), "200");
    EXPECT_EQ(cellInteger(parts(), project.parts_index_col, 2), 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(RowCommands, SortingTheStockByAreaTakesEachRowsDefectsAlongAndChangesNothingElse)
{
    gui::DataGrid& grid = stock();
    // Data rows are 2 and 3: a 100 x 100 sheet with a defect, and a 3000 length with no width.
    grid.setRowCount(4);
    // `class` is needed here because `project` also names the fixture's member, which hides the
    // type.
    const class project& p = project;
    grid.setCellText(p.stock_length_col, 2, "100");
    grid.setCellText(p.stock_width_col, 2, "100");
    grid.setCellText(p.stock_length_col, 3, "3000");
    InitStockDefectsCell(grid, 2, p.stock_defects_col);
    hole h;
    h.left = 1;
    h.top = 1;
    h.right = 5;
    h.bottom = 5;
    stockDefects(grid, 2, p.stock_defects_col)->holes.push_back(h);
    window->StockChanged = false;
    log.clear();

    // Ascending by area puts the 3000 row, which has no width, first, and the 100 x 100 sheet
    // second.
    window->miSortAscendingByAreaClick();
    ASSERT_EQ(grid.dataRowCount(), 2);
    EXPECT_EQ(cellFraction(grid, p.stock_length_col, 2), 3000.0);
    EXPECT_EQ(cellFraction(grid, p.stock_length_col, 3), 100.0);
    // The 100 x 100 sheet, now last, keeps its defect.
    const StockDefectsCellData* moved = stockDefects(grid, 3, p.stock_defects_col);
    ASSERT_NE(moved, nullptr);
    ASSERT_EQ(moved->holes.size(), 1u);
    EXPECT_TRUE(moved->holes[0] == h);
    const StockDefectsCellData* other = stockDefects(grid, 2, p.stock_defects_col);
    // The row that moved up either has no defects cell or has no holes, so no defect was copied to
    // it.
    EXPECT_TRUE(!other || other->holes.empty());
    // A descending sort brings the 100 x 100 sheet back to the top and likewise leaves the flags
    // and log untouched.
    window->miSortDescendingByAreaClick();
    EXPECT_EQ(cellFraction(grid, p.stock_length_col, 2), 100.0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(window->StockChanged);
}

} // namespace
