#include "platform/gui/grid_cell_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace gui {
namespace {

GridCellStore makeStore(int cols, int rows, int fixedRows)
{
    GridCellStore store;
    store.setFixedCols(0);
    store.setColCount(cols);
    store.setRowCount(rows);
    store.setFixedRows(fixedRows);
    return store;
}

TEST(GridCellStore, VisibleAndAbsoluteColumnsConvert)
{
    GridCellStore store = makeStore(6, 4, 2);
    store.editColumn(0)->visible = false;
    store.editColumn(3)->visible = false;
    EXPECT_EQ(store.visibleColCount(), 4);
    const int absoluteOf[] = {1, 2, 4, 5};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(store.toAbsoluteCol(v), absoluteOf[v]);
        EXPECT_EQ(store.toVisibleCol(absoluteOf[v]), v);
    }
    EXPECT_EQ(store.toVisibleCol(0), -1);
    EXPECT_EQ(store.toVisibleCol(3), -1);
    EXPECT_EQ(store.toVisibleCol(6), -1);
    EXPECT_EQ(store.toAbsoluteCol(4), -1);
    store.editColumn(3)->visible = true;
    EXPECT_EQ(store.toVisibleCol(4), 3);
}

TEST(GridCellStore, MergesReplaceOverlapsAndFollowRowChanges)
{
    GridCellStore store = makeStore(8, 6, 2);
    store.merge({1, 0, 1, 1});
    store.merge({4, 0, 7, 0});
    EXPECT_EQ(store.mergedArea(1, 1), (GridRect{1, 0, 1, 1}));
    EXPECT_EQ(store.mergedArea(6, 0), (GridRect{4, 0, 7, 0}));
    EXPECT_EQ(store.mergedArea(6, 1), GridRect::cell(6, 1));
    store.merge({3, 0, 4, 1}); // overlaps the group: replaces it
    EXPECT_FALSE(store.isMerged(6, 0));
    EXPECT_TRUE(store.isMerged(4, 1));
    store.unmerge(3, 1);
    EXPECT_FALSE(store.isMerged(4, 0));
    store.merge({2, 2, 2, 2}); // one cell is no merge
    EXPECT_EQ(store.merges().size(), 1u);

    store.insertRow(0); // rows above every merge shift it down
    EXPECT_EQ(store.mergedArea(1, 2), (GridRect{1, 1, 1, 2}));
    store.deleteRow(1); // a row of a two-row merge shrinks it to nothing
    EXPECT_FALSE(store.isMerged(1, 1));
}

TEST(GridCellStore, CheckBoxesAndButtonsOfColumnsReachDataRowsOnly)
{
    GridCellStore store = makeStore(3, 4, 2);
    store.editColumn(1)->checkBoxes = true;
    store.editColumn(2)->buttons = true;
    EXPECT_FALSE(store.hasCheckBox(1, 1));
    EXPECT_TRUE(store.hasCheckBox(1, 2));
    store.setRowCount(6);
    EXPECT_TRUE(store.hasCheckBox(1, 5));
    EXPECT_TRUE(store.hasButton(2, 3));
    EXPECT_FALSE(store.hasButton(2, 0));
    store.editCell(1, 1)->editExtras().checkBox = true; // a header box
    EXPECT_TRUE(store.hasCheckBox(1, 1));
}

TEST(GridCellStore, ReorderingMovesWholeRowsAndCopiesAreDeep)
{
    GridCellStore store = makeStore(2, 5, 2);
    for (int r = 2; r < 5; ++r) {
        store.editCell(0, r)->value = CellValue::fromInt(r);
        store.editCell(1, r)->editExtras().data = 10 * r;
    }
    store.setRowHeight(4, 40);
    store.reorderDataRows({2, 0, 1});
    EXPECT_EQ(store.cell(0, 2).value, CellValue::fromInt(4));
    EXPECT_EQ(store.cell(1, 2).extras()->data, 40);
    EXPECT_EQ(store.rowHeight(2), 40);
    EXPECT_EQ(store.cell(0, 4).value, CellValue::fromInt(3));

    GridCell copy = store.cell(1, 2);
    copy.editExtras().data = 7;
    EXPECT_EQ(store.cell(1, 2).extras()->data, 40);
    EXPECT_EQ(store.cell(9, 9).value, CellValue()); // out of range reads empty
    EXPECT_EQ(store.editCell(9, 9), nullptr);
}

TEST(GridCellStore, ColoursAreKeptWhileCellsNameThemAndFreedAfter)
{
    const int before = cellColorsInUse();
    // More distinct colours than a cell can number: a catalog of that many
    // materials, each row its own colour, and every row's text in red.
    constexpr int kRows = 70000;
    auto colorOfRow = [](int row) { return QColor::fromRgb(QRgb(0x10000000u + uint32_t(row) * 211u)); };
    std::optional<GridCell> kept;
    {
        GridCellStore store = makeStore(2, kRows, 0);
        for (int row = 0; row < kRows; ++row) {
            store.editCell(0, row)->setBackground(colorOfRow(row));
            store.editCell(1, row)->setFontColor(QColor(Qt::red));
        }
        for (int row : {0, 1, 65000, kRows - 1}) {
            EXPECT_EQ(store.cell(0, row).background(), colorOfRow(row)) << row;
            EXPECT_EQ(store.cell(1, row).fontColor(), QColor(Qt::red)) << row;
        }
        // The cells past the numbers hold their colour themselves; the ones
        // within need nothing more.
        EXPECT_EQ(store.cell(0, 0).extras(), nullptr);
        EXPECT_NE(store.cell(0, kRows - 1).extras(), nullptr);
        EXPECT_GT(cellColorsInUse(), 65000);
        // A row deleted, a colour changed, rows reordered: every cell still
        // reads its own colour.
        store.deleteRow(0);
        store.editCell(0, 0)->setBackground(QColor(Qt::red));
        std::vector<int> reversed(static_cast<size_t>(store.rowCount()));
        for (size_t i = 0; i < reversed.size(); ++i)
            reversed[i] = static_cast<int>(reversed.size() - 1 - i);
        store.reorderDataRows(reversed);
        EXPECT_EQ(store.cell(0, store.rowCount() - 1).background(), QColor(Qt::red));
        EXPECT_EQ(store.cell(0, 0).background(), colorOfRow(kRows - 1));
        EXPECT_EQ(store.cell(0, 1000).background(), colorOfRow(kRows - 1001));
        kept = store.cell(0, store.rowCount() - 100);
        EXPECT_EQ(kept->background(), colorOfRow(100));
        store.setRowCount(0);
        EXPECT_EQ(cellColorsInUse(), before + 1); // only the copy's colour is left
    }
    EXPECT_EQ(kept->background(), colorOfRow(100));
    kept.reset();
    EXPECT_EQ(cellColorsInUse(), before);

    // A later grid numbers its colours again, none kept in the cells.
    GridCellStore later = makeStore(1, 2, 0);
    later.editCell(0, 1)->setBackground(QColor(1, 2, 3));
    EXPECT_EQ(later.cell(0, 1).extras(), nullptr);
    EXPECT_EQ(later.cell(0, 1).background(), QColor(1, 2, 3));
}

} // namespace
} // namespace gui
