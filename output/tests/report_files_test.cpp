// What the report writers tell the person and the names they write under.

#include "output/report_files.h"

#include "languages/language_tables.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/grid_painter.h"
#include "platform/gui/tests/gui_test_support.h"

#include <QFontMetrics>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ReportFiles, WorkbookNamesTakeTheFormatWritten)
{
    EXPECT_EQ(output::workbookFileName(QStringLiteral("/t/a.xls")), QStringLiteral("/t/a.xlsx"));
    EXPECT_EQ(output::workbookFileName(QStringLiteral("/t/a.XLS")), QStringLiteral("/t/a.XLSx"));
    EXPECT_EQ(output::workbookFileName(QStringLiteral("/t.d/a")), QStringLiteral("/t.d/a.xlsx"));
    EXPECT_EQ(output::workbookFileName(QStringLiteral("/t/a.xlsx")), QStringLiteral("/t/a.xlsx"));
    EXPECT_EQ(output::workbookFileName(QStringLiteral("/t/a.csv")), QStringLiteral("/t/a.csv"));
}

TEST(ReportFiles, GridPictureHoldsEveryRowAndRefusesWhatCannotBeHeld)
{
    gui::DataGrid grid;
    grid.setColCount(3);
    grid.setRowCount(40);
    grid.setDefaultRowHeight(20);
    for (int col = 0; col < 3; ++col)
        grid.setColWidth(col, 50);
    grid.setColVisible(1, false);
    const QImage picture = output::GridToImage(grid);
    EXPECT_EQ(picture.size(), QSize(100, 800)); // all rows, the shown columns only

    // A grid taller than a picture can be is refused, not wrapped round.
    grid.setRowCount(5000);
    QString why;
    EXPECT_TRUE(output::GridToImage(grid, &why).isNull());
    EXPECT_FALSE(why.isEmpty());
}

// A picture cuts no text: a number wider than its column on screen widens
// the column in the picture, and a cell of several lines heightens its row.
TEST(ReportFiles, GridPictureCutsNoNumberAndNoLine)
{
    gui::DataGrid grid;
    grid.setColCount(3);
    grid.setRowCount(2);
    grid.setFixedRows(1);
    grid.setDefaultRowHeight(20);
    for (int col = 0; col < 3; ++col)
        grid.setColWidth(col, 40);
    grid.setCellText(0, 0, QStringLiteral("Price"));
    grid.setCellReal(0, 1, 216735792);
    grid.setCellText(1, 1, QStringLiteral("1x - 600x400\n2x - 300x200\n1x - 90x90\n4x - 50x50"));
    grid.setCellText(2, 1, QStringLiteral("7"));

    const gui::PaperSizes sizes = gui::paperSizes(grid);
    const QFontMetrics metrics(grid.cellFont(0, 1));
    EXPECT_GT(sizes.colWidths[0], metrics.horizontalAdvance(QStringLiteral("216735792")) + 4);
    EXPECT_GE(sizes.rowHeights[1], 4 * metrics.lineSpacing());
    EXPECT_EQ(sizes.colWidths[2], 40); // a short text keeps its column
    EXPECT_EQ(sizes.rowHeights[0], 20);

    const QImage picture = output::GridToImage(grid);
    EXPECT_EQ(picture.size(),
              QSize(sizes.colWidths[0] + sizes.colWidths[1] + sizes.colWidths[2], 20 + sizes.rowHeights[1]));

    // A very long text (a list of cuts) wraps in a column of bounded width
    // rather than making the picture as wide as the text.
    QString cuts;
    for (int i = 0; i < 60; ++i)
        cuts += QStringLiteral("(%1;500-2000;500)+").arg(i * 10);
    grid.setCellText(2, 1, cuts);
    const gui::PaperSizes wrapped = gui::paperSizes(grid);
    EXPECT_LT(wrapped.colWidths[2], metrics.horizontalAdvance(cuts) / 4);
    EXPECT_GT(wrapped.colWidths[2], 200);
    EXPECT_GE(wrapped.rowHeights[1], 4 * metrics.lineSpacing());
    EXPECT_GE(wrapped.rowHeights[1] * wrapped.colWidths[2], metrics.horizontalAdvance(cuts) * metrics.height());
}

TEST(ReportFiles, AFailedWriteNamesThePath)
{
    LoadLanguageEnglish();
    QTemporaryDir dir;
    gui::DataGrid grid;
    grid.setColCount(1);
    grid.setRowCount(1);
    grid.setCellText(0, 0, QStringLiteral("x"));
    const QString path = dir.filePath(QStringLiteral("no/such/folder/a.rtf"));
    gui::test::Answers answers;
    answers.expectMessage(QStringLiteral("Cannot save the file: ") + path, gui::MessageIcon::Error);
    EXPECT_FALSE(output::ExportGridToRtfReported(grid, path));
    answers.expectMessage(QStringLiteral("Cannot save the file: ") + dir.filePath(QStringLiteral("no/a.xlsx")));
    EXPECT_FALSE(output::ExportGridToXlsxReported(grid, dir.filePath(QStringLiteral("no/a.xlsx"))));
    answers.verifyDone();
}

} // namespace
