/*
 * Tests DataGrid's cell model, layout and input on a fixture of six 64-pixel columns and five
 * 24-pixel rows, the first two rows fixed as headers. Tests that check pixel positions, clicks or
 * keys call show() first so the grid is laid out and active; checks on values alone need no
 * showing. Handlers set on the grid record their calls into local vectors or counters, which the
 * assertions then compare with the expected sequence of reports.
 */
#include "platform/gui/data_grid.h"

#include "gui_test_support.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace gui {
namespace {

// A grid shaped like the program's: two fixed header rows, no fixed column,
// 64-pixel columns and 24-pixel rows.
class GridTest : public ::testing::Test {
protected:
    GridTest()
    {
        grid.setFixedCols(0);
        grid.setColCount(6);
        grid.setRowCount(5);
        grid.setFixedRows(2);
        grid.setDefaultColWidth(64);
        grid.setDefaultRowHeight(24);
        // Larger than the 384 by 120 pixels the columns and rows take up.
        grid.resize(500, 300);
    }
    // A failed ASSERT here only returns from this helper; the calling test carries on.
    void show() { ASSERT_TRUE(test::showActive(grid)); }
    QPoint centre(int col, int row) const { return grid.cellRect(col, row).center(); }

    DataGrid grid;
};

TEST_F(GridTest, RowsCountTheFixedRowsAndColumnsCountHiddenOnes)
{
    EXPECT_EQ(grid.firstDataRow(), 2);
    EXPECT_EQ(grid.dataRowCount(), 3);
    grid.setColVisible(0, false);
    grid.setColVisible(2, false);
    // Hiding columns 0 and 2 leaves 1, 3, 4, 5: visible index 0 is column 1, index 1 is column 3.
    EXPECT_EQ(grid.visibleColCount(), 4);
    EXPECT_EQ(grid.toAbsoluteCol(0), 1);
    EXPECT_EQ(grid.toAbsoluteCol(1), 3);
    EXPECT_EQ(grid.toVisibleCol(3), 1);
    EXPECT_EQ(grid.firstVisibleDataCol(), 1);
    EXPECT_EQ(grid.lastVisibleCol(), 5);

    // A hidden column keeps its cells and takes no room.
    grid.setCellText(2, 3, "hidden");
    EXPECT_EQ(grid.cellText(2, 3), "hidden");
    EXPECT_TRUE(grid.cellRect(2, 3).isEmpty());
    show();
    // Hidden column 0 takes no width, so column 1 starts at x 0 and column 3 at 64; row 2 starts
    // under the two 24-pixel headers at 48.
    EXPECT_EQ(grid.cellRect(1, 2).left(), 0);
    EXPECT_EQ(grid.cellRect(3, 2).left(), 64);
    EXPECT_EQ(grid.cellRect(3, 2).top(), 48);
    // (70, 50) falls in column 3's span 64 to 127 and row 2's span 48 to 71; (10, 10) is column 1
    // of header row 0.
    EXPECT_EQ(grid.cellAt(QPoint(70, 50)), (GridCoord{3, 2}));
    EXPECT_EQ(grid.cellAt(QPoint(10, 10)), (GridCoord{1, 0}));
}

TEST_F(GridTest, CellsKeepUnsetEmptyAndValuesApart)
{
    EXPECT_TRUE(grid.isCellUnset(1, 2));
    // Empty text is still a value: the cell stops being unset though it reads "".
    grid.setCellText(1, 2, "");
    EXPECT_FALSE(grid.isCellUnset(1, 2));
    EXPECT_EQ(grid.cellText(1, 2), "");
    grid.setCellInt(2, 2, 7);
    grid.setCellReal(3, 2, 1.25);
    EXPECT_EQ(grid.cellValue(2, 2), CellValue::fromInt(7));
    EXPECT_EQ(grid.cellText(3, 2), "1.25");
    grid.clearCell(1, 2);
    EXPECT_TRUE(grid.isCellUnset(1, 2));

    grid.setCellData(4, 2, 2);
    grid.setCellBackground(4, 2, QColor(255, 0, 255));
    grid.clearCell(4, 2); // unsetting the value keeps the rest
    EXPECT_EQ(grid.cellData(4, 2), 2);
    EXPECT_EQ(grid.cellBackground(4, 2), QColor(255, 0, 255));
    // With no colour set, a data cell reads white and a header cell the grid's fixed colour.
    EXPECT_EQ(grid.cellBackground(4, 3), QColor(Qt::white));
    EXPECT_EQ(grid.cellBackground(4, 0), grid.fixedColor());

    // Addresses outside the grid read empty and write nowhere.
    grid.setCellText(9, 9, "x");
    EXPECT_TRUE(grid.isCellUnset(9, 9));
}

struct Defects {
    int count = 0;
};

TEST_F(GridTest, CellObjectsAreOwnedByTheirRow)
{
    auto list = std::make_shared<Defects>();
    list->count = 3;
    std::weak_ptr<Defects> watch = list;
    // The grid now holds the only reference, so the object lives exactly as long as the cell keeps
    // it.
    grid.setCellObject(5, 3, std::move(list));
    ASSERT_NE(grid.cellObject<Defects>(5, 3), nullptr);
    EXPECT_EQ(grid.cellObject<Defects>(5, 3)->count, 3);
    EXPECT_EQ(grid.cellObject<int>(5, 3), nullptr); // another type reads as none
    grid.insertRow(2);
    EXPECT_EQ(grid.cellObject<Defects>(5, 4)->count, 3); // moved with its row
    // Deleting the row that carries it drops the last reference and expires the weak pointer.
    grid.deleteRow(4);
    EXPECT_TRUE(watch.expired());

    auto second = std::make_shared<Defects>();
    watch = second;
    grid.setCellObject(5, 2, std::move(second));
    // Clearing drops the object while the row stays.
    grid.clearCellObject(5, 2);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(grid.hasCellObject(5, 2));
}

TEST_F(GridTest, CheckBoxesSetFromCodeReportLikeClicks)
{
    grid.setColCheckBoxes(0, true, Qt::AlignLeft | Qt::AlignVCenter);
    grid.setCellCheckBox(0, 1, true); // the header box of the column
    std::vector<std::tuple<int, int, bool>> changes;
    // A change of the header box (row 1) sets the whole column, so one click leads to further
    // reports.
    grid.onCheckBoxChanged = [&](DataGrid& g, int col, int row, bool checked) {
        changes.emplace_back(col, row, checked);
        if (row == 1)
            g.setColChecked(col, checked);
    };
    grid.setChecked(0, 3, true);
    grid.setChecked(0, 3, true); // no change, no report
    ASSERT_EQ(changes.size(), 1u);

    show();
    // Reports: header row 1, then rows 2 and 4; row 3 was already ticked and is not reported
    // again.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.checkBoxRect(0, 1).center());
    // The header box, then each data row whose state changed.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[1], std::make_tuple(0, 1, true));
    EXPECT_EQ(changes[2], std::make_tuple(0, 2, true));
    EXPECT_EQ(changes[3], std::make_tuple(0, 4, true));

    // A row added later gets the column's box, unticked even though the header box is ticked.
    const int row = grid.appendRow();
    EXPECT_TRUE(grid.hasCheckBox(0, row));
    EXPECT_FALSE(grid.isChecked(0, row));

    grid.setFocusCell(0, 2);
    // Space toggles the focused box off and reports it as a click would.
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_FALSE(grid.isChecked(0, 2));
    EXPECT_EQ(changes.size(), 5u);
}

TEST_F(GridTest, MergedHeaderCellsSpanRowsAndColumnGroups)
{
    grid.setColCount(8);
    grid.mergeCells(0, 0, 0, 1); // "#" over both rows
    // Columns 3 to 6 of header row 0 become one cell.
    grid.mergeCells(3, 0, 6, 0); // a group title across four columns
    grid.setCellText(0, 0, "#");
    grid.setCellText(3, 0, "Grinding");
    for (int c = 3; c <= 6; ++c)
        grid.setCellText(c, 1, QString("Side %1").arg(c));
    grid.setColVisible(3, false); // the first column of the group hidden
    show();
    // Both header rows of column 0 return the same merged rect, 48 pixels high.
    EXPECT_EQ(grid.cellRect(0, 1), grid.cellRect(0, 0));
    EXPECT_EQ(grid.cellRect(0, 0).height(), 48);
    // With column 3 hidden the group covers 4, 5 and 6 only, 3 × 64 = 192 pixels, and any member
    // returns the whole rect.
    const QRect group = grid.cellRect(5, 0);
    EXPECT_EQ(group, grid.cellRect(4, 0));
    EXPECT_EQ(group.width(), 3 * 64);
    EXPECT_EQ(grid.cellRect(4, 1).width(), 64);

    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    // Painting merged cells that include a hidden column must still produce an image.
    grid.viewport()->render(&image);
    EXPECT_FALSE(image.isNull());
    // Unmerging through any member removes the whole group.
    grid.unmergeCell(4, 0);
    EXPECT_FALSE(grid.isMerged(5, 0));
    EXPECT_EQ(grid.cellText(3, 0), "Grinding"); // contents survive
}

TEST_F(GridTest, SelectionFocusAndTheirHandlers)
{
    grid.setMultiSelect(true);
    EXPECT_EQ(grid.focusCell(), (GridCoord{0, 2}));
    std::vector<GridCoord> exits;
    grid.onCellExit = [&](DataGrid&, int col, int row) { exits.push_back({col, row}); };
    bool allow = true;
    grid.onSelectCell = [&](DataGrid&, int, int, bool& canSelect) { canSelect = allow; };

    // GridRect reads left, top, right, bottom; selecting moves focus from (0,2) to (1,2), giving
    // one exit from the old cell.
    ASSERT_TRUE(grid.setSelection(GridRect{1, 2, 3, 4}));
    EXPECT_EQ(grid.selection(), (GridRect{1, 2, 3, 4}));
    EXPECT_EQ(exits.size(), 1u);
    allow = false;
    // onSelectCell refuses, so the move fails and focus stays where it was.
    EXPECT_FALSE(grid.setFocusCell(4, 4));
    EXPECT_EQ(grid.focusCell(), (GridCoord{1, 2}));
    allow = true;

    // Header rows and hidden columns cannot be selected.
    EXPECT_FALSE(grid.setFocusCell(1, 1));
    grid.setColVisible(5, false);
    EXPECT_FALSE(grid.setFocusCell(5, 3));

    // Removes all three data rows; with none left the selection is empty (top -1) until a row is
    // appended.
    grid.deleteRows(2, 3);
    EXPECT_EQ(grid.dataRowCount(), 0);
    EXPECT_EQ(grid.selection().top, -1);
    grid.appendRow();
    EXPECT_EQ(grid.selection().top, 2);
}

TEST_F(GridTest, KeysMoveAndTheKeyHandlerMayConsumeThem)
{
    show();
    grid.setFocusCell(5, 2);
    // Tab from the last column wraps to the first column of the next row.
    QTest::keyClick(&grid, Qt::Key_Tab); // past the last column: next row
    EXPECT_EQ(grid.focusCell(), (GridCoord{0, 3}));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.focusCell(), (GridCoord{0, 4}));
    QTest::keyClick(&grid, Qt::Key_Down); // already the last row
    EXPECT_EQ(grid.focusCell(), (GridCoord{0, 4}));

    int added = 0;
    // Setting key to 0 consumes it; here Down on the last row appends a row and moves into it
    // instead of staying put.
    grid.onKeyDown = [&](DataGrid& g, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Down && g.focusCell().row == g.rowCount() - 1) {
            g.setFocusCell(g.firstVisibleDataCol(), g.appendRow());
            ++added;
            key = 0;
        }
    };
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(grid.rowCount(), 6);
    EXPECT_EQ(grid.focusCell(), (GridCoord{0, 5}));
    // The handler leaves Up unchanged, so the grid moves the focus as usual.
    QTest::keyClick(&grid, Qt::Key_Up); // passed on to the grid
    EXPECT_EQ(grid.focusCell(), (GridCoord{0, 4}));
}

TEST_F(GridTest, ButtonsPicturesAndHints)
{
    grid.setColButtons(5, true);
    grid.setCellInt(5, 3, 2);
    std::vector<GridCoord> clicks;
    grid.onButtonClicked = [&](DataGrid&, int col, int row) { clicks.push_back({col, row}); };
    QPixmap grain(16, 16);
    grain.fill(Qt::darkYellow);
    grid.setCellPicture(4, 2, grain, Qt::AlignCenter);
    grid.setCellData(4, 2, 1);
    grid.setCellHint(5, 3, "(10,20)-(30,40)\n");
    show();
    // A click on a button cell calls onButtonClicked with that cell's address.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(5, 3));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (GridCoord{5, 3}));
    // The clicked button cell has no editor, so editing does not start.
    EXPECT_FALSE(grid.beginEdit()); // a button cell has no editor
    EXPECT_TRUE(grid.hasPicture(4, 2));
    EXPECT_EQ(grid.cellPictureAlignment(4, 2), Qt::AlignCenter);
    EXPECT_EQ(grid.cellHint(5, 3), "(10,20)-(30,40)\n");

    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    grid.viewport()->render(&image);
    // The 16-pixel picture is centred, so the cell's centre pixel shows its fill colour.
    EXPECT_EQ(QColor(image.pixel(centre(4, 2))), QColor(Qt::darkYellow));
}

TEST_F(GridTest, FontsColoursAndColumnWidths)
{
    grid.setCellFontStyle(1, 0, true, true);
    EXPECT_TRUE(grid.cellFont(1, 0).bold());
    EXPECT_TRUE(grid.cellFont(1, 0).italic());
    EXPECT_FALSE(grid.cellFont(2, 0).bold());
    grid.setCellFontColor(1, 3, Qt::red);
    EXPECT_EQ(grid.cellFontColor(1, 3), QColor(Qt::red));
    EXPECT_EQ(grid.cellFontColor(2, 3), QColor(Qt::black));
    // A row's colour from a column on; the colours come back exactly as
    // given, whatever their kind, and travel with a copied cell.
    const QColor hsv = QColor::fromHsv(120, 200, 90);
    // Row 4 from column 2 on; column 1 keeps the default black.
    grid.setRowFontColor(4, 2, hsv);
    EXPECT_EQ(grid.cellFontColor(1, 4), QColor(Qt::black));
    for (int col = 2; col < grid.colCount(); ++col)
        EXPECT_EQ(grid.cellFontColor(col, 4), hsv) << col;
    // The colour comes back as given, still in HSV form.
    EXPECT_EQ(grid.cellFontColor(2, 4).spec(), QColor::Hsv);
    grid.setCellBackground(5, 4, QColor(1, 2, 3));
    // The copied cell carries both colours as its own optional values.
    const GridCell copy = grid.cell(5, 4);
    ASSERT_TRUE(copy.fontColor() && copy.background());
    EXPECT_EQ(*copy.fontColor(), hsv);
    EXPECT_EQ(*copy.background(), QColor(1, 2, 3));
    // Resetting the background leaves the font colour in place.
    grid.resetCellBackground(5, 4);
    EXPECT_EQ(grid.cellBackground(5, 4), QColor(Qt::white));
    EXPECT_EQ(grid.cellFontColor(5, 4), hsv);

    grid.setColMinWidth(2, 10);
    // The minimum width of 10 overrides the request for 4.
    grid.setColWidth(2, 4);
    EXPECT_EQ(grid.colWidth(2), 10);
    std::vector<std::tuple<int, int, int>> resized;
    grid.onColumnResized = [&](DataGrid&, int col, int oldWidth, int newWidth) {
        resized.emplace_back(col, oldWidth, newWidth);
    };
    show();
    // One pixel right of column 1's header cell is its border; dragging it 20 pixels widens 64 to
    // 84 and reports once.
    const QPoint border(grid.cellRect(1, 0).right() + 1, 10);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, border);
    QTest::mouseMove(grid.viewport(), border + QPoint(20, 0));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, border + QPoint(20, 0));
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0], std::make_tuple(1, 64, 84));
    EXPECT_EQ(grid.colWidth(1), 84);
}

TEST_F(GridTest, ColumnsWidenToTheirTitlesAndNeverNarrow)
{
    const QString wide = QStringLiteral("A title much wider than sixty-four pixels");
    // Title width plus 4 pixels of margin, the least a widened column must reach here.
    const int wideNeed = grid.fontMetrics().horizontalAdvance(wide) + 4;
    grid.setCellText(0, 0, QStringLiteral("Ok"));     // fits: stays 64
    grid.setCellText(1, 1, wide);                     // row 1 counts as a title too
    grid.setColWidth(2, 300);                         // wider than needed: stays
    grid.setCellText(2, 0, QStringLiteral("Short"));
    grid.mergeCells(3, 0, 4, 0);                      // a group title over 3 and 4
    grid.setCellText(3, 0, wide + wide);
    grid.setCellText(5, 0, wide);                     // hidden: left alone
    grid.setColVisible(5, false);

    EXPECT_TRUE(grid.widenColumnsToTitles());
    EXPECT_EQ(grid.colWidth(0), 64);
    EXPECT_GE(grid.colWidth(1), wideNeed);
    EXPECT_EQ(grid.colWidth(2), 300);
    // Column 3 keeps 64 and column 4 grows until the pair covers the doubled title.
    EXPECT_EQ(grid.colWidth(3), 64); // the group's last column takes the rest
    EXPECT_GE(grid.colWidth(3) + grid.colWidth(4), grid.fontMetrics().horizontalAdvance(wide + wide) + 4);
    EXPECT_EQ(grid.colWidth(5), 64);
    // The total leaves out hidden column 5.
    EXPECT_EQ(grid.columnsWidth(), 64 + grid.colWidth(1) + 300 + grid.colWidth(3) + grid.colWidth(4));
    // A second pass has nothing left to do.
    EXPECT_FALSE(grid.widenColumnsToTitles());
}

} // namespace
} // namespace gui
