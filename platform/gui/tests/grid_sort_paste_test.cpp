/*
 * Exercises DataGrid sorting and pasting through its public calls and through simulated clicks and
 * key presses. The sort fixture keeps two fixed header rows and tags each data row with its
 * starting index in column 1, so the order a sort produces can be read back and compared. The
 * paste fixture counts onEndPaste calls, which the tests use to tell a paste that landed from one
 * that was refused or ignored. Most tests install a handler (compare, check, overflow, paste data)
 * before the action it steers, then inspect the cells afterwards.
 */
#include "platform/gui/data_grid.h"

#include "gui_test_support.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace gui {
namespace {

class GridSortTest : public ::testing::Test {
protected:
    GridSortTest()
    {
        grid.setFixedCols(0);
        grid.setColCount(4);
        grid.setFixedRows(2);
        grid.setRowCount(2);
        grid.resize(400, 300);
    }
    // Fills column 0 with the values and column 1 with the original row numbers.
    void fill(const std::vector<CellValue>& values)
    {
        // Rows 0 and 1 stay headers, so value i lands in row 2 + i; refilling with the same number
        // of values overwrites every data row.
        grid.setRowCount(2 + static_cast<int>(values.size()));
        for (size_t i = 0; i < values.size(); ++i) {
            grid.setCellValue(0, 2 + static_cast<int>(i), values[i]);
            grid.setCellInt(1, 2 + static_cast<int>(i), static_cast<qint64>(i));
        }
    }
    // Reads column 1 from top to bottom: entry k is the starting index of the row now at 2 + k, so
    // the vector is the sort's permutation.
    std::vector<qint64> originalOrder() const
    {
        std::vector<qint64> order;
        for (int r = 2; r < grid.rowCount(); ++r)
            order.push_back(*grid.cellValue(1, r).toInteger());
        return order;
    }

    DataGrid grid;
};

TEST_F(GridSortTest, DefaultComparisonOrdersKindsThenValues)
{
    // Ascending order expected: unset, empty text, numbers by value (numeric
    // texts too), then texts without regard to case.
    fill({CellValue("pine"), CellValue::fromInt(10), CellValue("9"), CellValue(), CellValue(""), CellValue("Birch"),
          CellValue::fromReal(2.5), CellValue("birch"), CellValue(" 100 ")});
    grid.sortByColumn(0, true);
    // Ascending trace: unset (3), empty text (4), then by number 2.5 (6), "9" (2), 10 (1), " 100 "
    // (8), then Birch (5), birch (7), pine (0).
    EXPECT_EQ(originalOrder(), (std::vector<qint64>{3, 4, 6, 2, 1, 8, 5, 7, 0}));
    grid.sortByColumn(0, false);
    // Descending puts birch (7) before Birch (5), although ascending put 5 first and equal keys
    // keep their order in the stability test, so the two spellings do not compare equal.
    EXPECT_EQ(originalOrder(), (std::vector<qint64>{0, 7, 5, 8, 1, 2, 6, 4, 3}));
}

TEST_F(GridSortTest, SortIsStableInBothDirections)
{
    fill({CellValue("b"), CellValue("a"), CellValue("b"), CellValue("a"), CellValue("b")});
    grid.sortByColumn(0, true);
    EXPECT_EQ(originalOrder(), (std::vector<qint64>{1, 3, 0, 2, 4}));
    // Refilled so the descending sort starts again from the starting order and its tie order does
    // not depend on the ascending result.
    fill({CellValue("b"), CellValue("a"), CellValue("b"), CellValue("a"), CellValue("b")});
    grid.sortByColumn(0, false);
    // Equal keys still keep their starting order when descending: the b's 0, 2, 4, then the a's 1,
    // 3.
    EXPECT_EQ(originalOrder(), (std::vector<qint64>{0, 2, 4, 1, 3}));
}

TEST_F(GridSortTest, RowsMoveWithAllTheyCarry)
{
    fill({CellValue("c"), CellValue("a"), CellValue("b")});
    grid.setColCheckBoxes(2, true);
    grid.setChecked(2, 2, true);
    grid.setCellBackground(3, 2, Qt::magenta);
    grid.setCellObject(3, 2, std::make_shared<int>(42));
    // Row 2 holds "c" with a ticked box, a background and an object; after sorting "c" is in row
    // 4, and each of these must have moved with it and left row 2.
    grid.sortByColumn(0, true);
    EXPECT_EQ(grid.cellText(0, 4), "c");
    EXPECT_TRUE(grid.isChecked(2, 4));
    EXPECT_FALSE(grid.isChecked(2, 2));
    EXPECT_EQ(grid.cellBackground(3, 4), QColor(Qt::magenta));
    ASSERT_NE(grid.cellObject<int>(3, 4), nullptr);
    EXPECT_EQ(*grid.cellObject<int>(3, 4), 42);
}

TEST_F(GridSortTest, ReplacedComparisonNeedNotBeAStrictOrder)
{
    // Empty first whatever the other cell holds, two empties "before" each
    // other: the windows' numeric columns compare like this.
    grid.onCompareCells = [](const DataGrid& g, const GridCoord& a, const GridCoord& b) {
        // Only column 0 uses this rule; every other column falls back to the built-in comparison.
        if (a.col != 0)
            return g.defaultCompare(a, b);
        // A blank a is "less" even when b is blank too, so two blanks each rank before the other,
        // and the sort must still finish with the numbers in order.
        if (g.cellText(a.col, a.row).trimmed().isEmpty())
            return -1;
        if (g.cellText(b.col, b.row).trimmed().isEmpty())
            return 1;
        // Reached only when both cells are non-blank, and every non-blank value in this test is
        // numeric text, so both conversions give a number.
        const double d = *g.cellValue(a.col, a.row).toNumber() - *g.cellValue(b.col, b.row).toNumber();
        return d < 0 ? -1 : d > 0 ? 1 : 0;
    };
    fill({CellValue("0.75"), CellValue(""), CellValue("0.5"), CellValue(), CellValue("3"), CellValue(" ")});
    grid.sortByColumn(0, true);
    // The blanks 1, 3 (unset) and 5 (one space) keep their starting order at the top, then 0.5,
    // 0.75, 3.
    EXPECT_EQ(originalOrder(), (std::vector<qint64>{1, 3, 5, 2, 0, 4}));
    std::vector<CellValue> values;
    for (int i = 0; i < 200; ++i)
        values.push_back(i % 3 == 0 ? CellValue("") : CellValue(QString::number((i * 37) % 11)));
    fill(values);
    grid.sortByColumn(0, false);
    // Each non-blank row must have a non-blank row above it that is no smaller, so the blanks form
    // one run at the top even when descending.
    for (int r = 3; r < grid.rowCount(); ++r) {
        const CellValue above = grid.cellValue(0, r - 1);
        const CellValue here = grid.cellValue(0, r);
        if (here.text().isEmpty())
            continue;
        ASSERT_FALSE(above.text().isEmpty()) << "row " << r;
        EXPECT_GE(*above.toNumber(), *here.toNumber());
    }
}

TEST_F(GridSortTest, HeaderClickSortsAndTogglesWithTheHandlersAround)
{
    fill({CellValue("2"), CellValue("1"), CellValue("3")});
    grid.setSortOnTitleClick(true);
    // The title cell spans both header rows; the click below hits row 1's part of it and must
    // still count as a title click.
    grid.mergeCells(0, 0, 0, 1);
    QStringList events;
    // Each handler records the column and the first data row's text, showing whether it ran before
    // or after the rows moved.
    grid.onStartSort = [&](DataGrid& g, int col) { events << QString("start %1 %2").arg(col).arg(g.cellText(0, 2)); };
    grid.onEndSort = [&](DataGrid& g, int col) { events << QString("end %1 %2").arg(col).arg(g.cellText(0, 2)); };
    ASSERT_TRUE(test::showActive(grid));
    const QPoint title = grid.cellRect(0, 1).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(grid.sortColumn(), 0);
    EXPECT_TRUE(grid.sortAscending());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, title);
    EXPECT_FALSE(grid.sortAscending());
    // First click, ascending: start sees "2", end sees "1". Second click toggles to descending:
    // start sees "1", end sees "3".
    EXPECT_EQ(events, QStringList({"start 0 2", "end 0 1", "start 0 1", "end 0 3"}));

    grid.setSortOnTitleClick(false);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, title);
    // With title-click sorting off, the click starts no sort and adds no events.
    EXPECT_EQ(events.size(), 4);
}

class GridPasteTest : public ::testing::Test {
protected:
    GridPasteTest()
    {
        grid.setFixedCols(0);
        grid.setColCount(5);
        grid.setFixedRows(2);
        grid.setRowCount(3);
        // Counts completed pastes; a refused or ignored paste leaves it unchanged.
        grid.onEndPaste = [this](DataGrid&) { ++endPastes; };
    }
    DataGrid grid;
    int endPastes = 0;
};

TEST_F(GridPasteTest, PasteFillsShownColumnsFromTheFocusCellAndAddsRows)
{
    grid.setColVisible(2, false);
    grid.setColReadOnly(3, true);
    grid.setFocusCell(1, 2);
    grid.paste("10\t20\t30\textra\n\"5\"\" board\"\t\tx\r\n");
    EXPECT_EQ(endPastes, 1);
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.cellText(1, 2), "10");
    EXPECT_TRUE(grid.isCellUnset(2, 2)); // hidden: skipped over
    EXPECT_EQ(grid.cellText(3, 2), "");  // read-only: left alone
    EXPECT_TRUE(grid.isCellUnset(3, 2));
    EXPECT_EQ(grid.cellText(4, 2), "30"); // "extra" fell beyond the last column
    EXPECT_EQ(grid.cellText(1, 3), "5\" board");
    EXPECT_EQ(grid.cellValue(4, 3), CellValue("x"));
    // Column 0 lies left of the focus column and is never written.
    EXPECT_EQ(grid.cellValue(0, 3), CellValue());

    // Where rows are not added, a block longer than the rows below the
    // focus is refused whole with the message the handler gives, the lines
    // that do not fit counted (a trailing blank line is none); one that fits
    // lands.
    grid.setAddRowsOnPaste(false);
    // Receives the count of lines that do not fit and fills refusal with the message that is
    // shown.
    int overflowing = 0;
    grid.onPasteOverflow = [&overflowing](DataGrid&, int lines, QString& refusal) {
        overflowing = lines;
        refusal = QStringLiteral("%1 lines do not fit").arg(lines);
    };
    grid.setFocusCell(0, 2);
    const QString kept = grid.cellText(0, 2);
    {
        test::Answers answers;
        answers.expectMessage(QStringLiteral("2 lines do not fit"));
        // Rows 2 and 3 lie below the focus: a and b fit, c and d do not, while the tab-only line
        // and the trailing newline are not counted, giving 2.
        grid.paste("a\nb\nc\n\t\nd\n");
        answers.verifyDone();
    }
    EXPECT_EQ(overflowing, 2);
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.cellText(0, 2), kept);
    EXPECT_EQ(endPastes, 1);
    // Two lines for two rows fit, so this paste lands.
    grid.paste("a\nb\n");
    EXPECT_EQ(endPastes, 2);
    EXPECT_EQ(grid.cellText(0, 2), "a");
    EXPECT_EQ(grid.cellText(0, 3), "b");
}

TEST_F(GridPasteTest, PasteIntoAGridWithoutRowsStartsAtTheFirstDataRow)
{
    grid.setRowCount(2);
    // With no data row there is no selection (top -1); the paste starts at column 0 of row 2 and
    // adds both rows.
    EXPECT_EQ(grid.selection().top, -1);
    grid.paste("1\t2\n3\t4\n");
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.cellText(0, 2), "1");
    EXPECT_EQ(grid.cellText(1, 3), "4");
}

TEST_F(GridPasteTest, ClipboardKeysCopyCutPasteAndDeleteClears)
{
    grid.setMultiSelect(true);
    grid.setRowCount(4);
    grid.setCellText(0, 2, "a");
    grid.setCellText(1, 2, "b\tc");
    grid.setCellText(0, 3, "d");
    std::vector<GridCoord> cleared;
    grid.onCellCleared = [&](DataGrid&, int col, int row) { cleared.push_back({col, row}); };
    ASSERT_TRUE(test::showActive(grid));
    grid.setSelection(GridRect{0, 2, 1, 3});
    // The tab inside "b\tc" forces quotes, unset cell (1,3) copies as an empty field, and every
    // line ends in a newline.
    EXPECT_EQ(grid.selectionText(), "a\t\"b\tc\"\nd\t\n");
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\t\"b\tc\"\nd\t\n");

    // Delete clears the selected cells; (1,3) was already unset, so onCellCleared runs three
    // times.
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_TRUE(grid.isCellUnset(0, 2));
    EXPECT_TRUE(grid.isCellUnset(1, 2));
    EXPECT_TRUE(grid.isCellUnset(0, 3));
    EXPECT_EQ(cleared.size(), 3u); // the unset cell was not reported

    grid.setFocusCell(2, 2);
    // Pasting the copied text at (2,2) must undo the quoting so that "b\tc" lands whole in one
    // cell.
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.cellText(2, 2), "a");
    EXPECT_EQ(grid.cellText(3, 2), "b\tc");
    EXPECT_EQ(grid.cellText(2, 3), "d");
    EXPECT_EQ(endPastes, 1);
}

TEST_F(GridPasteTest, EachPastedCellIsCheckedFirstAndOneRefusalChangesNothing)
{
    grid.setRowCount(4);
    grid.setCellText(0, 2, "kept");
    grid.setCellText(0, 3, "kept too");
    std::vector<GridCoord> checked;
    // Runs for each cell before anything is written; it trims the text in place, and one refusal
    // refuses the whole paste.
    grid.onCheckPastedCell = [&](DataGrid&, int col, int row, QString& text, QString& refusal) {
        checked.push_back({col, row});
        text = text.trimmed();
        if (text == "bad")
            refusal = QStringLiteral("row %1 col %2 refused").arg(row).arg(col);
    };
    ASSERT_TRUE(test::showActive(grid));
    grid.setFocusCell(0, 2);
    const QString kept = grid.cellText(0, 2);
    {
        test::Answers answers;
        answers.expectMessage("row 4 col 1 refused");
        // Lines go to rows 2, 3, then 4 and 5 beyond the grid; checks run (0,2), (1,2), (0,3),
        // (0,4), then (1,4) holds "bad" and stops, so "y" is never checked.
        QGuiApplication::clipboard()->setText("a\tb\nc\n x\tbad\ny");
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    }
    // Checked up to the refused cell, beyond the last row; nothing landed.
    EXPECT_EQ(checked.size(), 5u);
    // Refused: no row is added, both cells keep their text, and onEndPaste is not called.
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.cellText(0, 2), "kept");
    EXPECT_EQ(grid.cellText(0, 3), "kept too");
    EXPECT_EQ(endPastes, 0);

    // Accepted, the cells take the checked text; an empty line and a line of
    // blanks leave their rows, and rows are added up to the last line that
    // writes, not for the empty lines after it.
    grid.setCellText(1, 3, "b kept");
    // " a " trims to "a"; "\t " is all blank and leaves row 3; the empty line leaves row 4 unset;
    // "z" lands in row 5; the trailing empty lines add no rows.
    QGuiApplication::clipboard()->setText(" a \tb\n\t \n\nz\n\n\n");
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(endPastes, 1);
    EXPECT_EQ(grid.cellText(0, 2), "a");
    EXPECT_EQ(grid.cellText(0, 3), "kept too");
    EXPECT_EQ(grid.cellText(1, 3), "b kept");
    EXPECT_TRUE(grid.isCellUnset(0, 4) && grid.isCellUnset(1, 4));
    ASSERT_EQ(grid.rowCount(), 6);
    EXPECT_EQ(grid.cellText(0, 5), "z");
    // Only rows that received a write are listed: 2 and 5.
    EXPECT_EQ(grid.pastedRows(), (std::vector<int>{2, 5}));
}

TEST_F(GridPasteTest, CheckBoxesAndButtonsAreNotPastedIntoNorIsAGridThatCannotBeEdited)
{
    grid.setColCheckBoxes(1, true);
    grid.setColButtons(3, true);
    grid.setCellText(1, 2, "7");
    grid.setFocusCell(0, 2);
    grid.paste("a\tb\tc\td\te\nf\tg");
    EXPECT_EQ(grid.cellText(0, 2), "a");
    EXPECT_EQ(grid.cellText(1, 2), "7"); // the box's own text stays
    EXPECT_EQ(grid.cellText(2, 2), "c");
    EXPECT_TRUE(grid.isCellUnset(3, 2));
    EXPECT_EQ(grid.cellText(4, 2), "e");
    EXPECT_TRUE(grid.isCellUnset(1, 3)); // a new row's box too
    EXPECT_EQ(endPastes, 1);

    // A grid that cannot be typed into gives copies and keeps its cells.
    grid.setEditingEnabled(false);
    grid.setMultiSelect(true);
    ASSERT_TRUE(test::showActive(grid));
    grid.setSelection(GridRect{0, 2, 0, 3});
    QGuiApplication::clipboard()->setText("x\nx\nx");
    // Of these three keys only Ctrl+X has an effect: it copies column 0 of rows 2 and 3 and leaves
    // both cells as they were.
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_Delete);
    QTest::keyClick(&grid, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\nf\n");
    EXPECT_EQ(grid.cellText(0, 2), "a");
    EXPECT_EQ(grid.cellText(0, 3), "f");
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(endPastes, 1);
}

TEST_F(GridPasteTest, BoxAndDataColumnsCopyTheirValueAndTakeItBack)
{
    grid.setColCheckBoxes(1, true);
    // Box makes column 1 copy and paste its tick as a value; Data sends column 2's field to
    // onPasteData.
    grid.setColClipboardForm(1, ClipboardForm::Box);
    grid.setColClipboardForm(2, ClipboardForm::Data);
    int boxHandlers = 0;
    grid.onCheckBoxChanged = [&](DataGrid&, int, int, bool) { ++boxHandlers; };
    // Stores the field's number as the cell's data and empties its text, so this column carries
    // its value in data alone.
    grid.onPasteData = [](DataGrid& g, int col, int row, const QString& text) {
        g.setCellData(col, row, text.toInt());
        g.setCellText(col, row, QString());
    };
    grid.setCellData(2, 2, 2);
    grid.setMultiSelect(true);
    ASSERT_TRUE(test::showActive(grid));
    grid.setFocusCell(0, 2);
    // A blank field clears its cell, box and number too; a box takes only
    // a 1 as ticked, the window's check having said what else it takes.
    QGuiApplication::clipboard()->setText("a\t1\t2\nb\t0\t1\nc\t\t\n");
    // Three lines from row 2 add rows 3 and 4. Box column: "1" ticks, "0" and the blank untick.
    // Data column: 2, 1, and the blank gives 0.
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(grid.rowCount(), 5);
    EXPECT_TRUE(grid.isChecked(1, 2));
    EXPECT_FALSE(grid.isChecked(1, 3));
    EXPECT_FALSE(grid.isChecked(1, 4));
    EXPECT_EQ(grid.cellData(2, 2), 2);
    EXPECT_EQ(grid.cellData(2, 3), 1);
    EXPECT_EQ(grid.cellData(2, 4), 0);
    EXPECT_EQ(boxHandlers, 0); // one change, answered by onEndPaste
    grid.setSelection(GridRect{0, 2, 2, 4});
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    // Copy writes a box as 1 or 0 and the data column as its number, so row 4 reads c, 0, 0.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\t1\t2\nb\t0\t1\nc\t0\t0\n");

    // A line that stops before them leaves them.
    grid.setFocusCell(0, 2);
    QGuiApplication::clipboard()->setText("z");
    // "z" has one field, so only column 0 of row 2 changes, and wasPastedInto tells that column
    // from the one beside it.
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(grid.isChecked(1, 2));
    EXPECT_EQ(grid.cellData(2, 2), 2);
    EXPECT_TRUE(grid.wasPastedInto(0, 2));
    EXPECT_FALSE(grid.wasPastedInto(1, 2));
}

} // namespace
} // namespace gui
