// What a grid's cells show of texts that do not fit: one line in a row of
// one line, an ellipsis wherever a text is cut, and a picture at a cell's
// edge never drawn over the text. Read from what the painter draws.

#include "platform/gui/data_grid.h"
#include "platform/gui/grid_painter.h"

#include "drawn_texts.h"
#include "gui_test_support.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

namespace gui {
namespace {

using test::DrawnText;

const QString kLongName = QStringLiteral("Soft-close hinge with mounting plate");
const QChar kEllipsis(0x2026);

class GridDrawnText : public ::testing::Test {
protected:
    GridDrawnText()
    {
        grid.setColCount(3);
        grid.setRowCount(3);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        grid.setDefaultColWidth(90);
        grid.setDefaultRowHeight(20);
        grid.resize(400, 200);
    }
    // The lines drawn in a cell, top to bottom.
    std::vector<DrawnText> cellLines(int col, int row)
    {
        std::vector<DrawnText> lines =
            test::drawnTextsIn(test::drawnTexts(*grid.viewport()), grid.cellRect(col, row));
        std::sort(lines.begin(), lines.end(),
                  [](const DrawnText& a, const DrawnText& b) { return a.box.top() < b.box.top(); });
        return lines;
    }

    DataGrid grid;
};

TEST_F(GridDrawnText, AWrappingGridShowsALongTextOnOneLineWhereTheRowHoldsOne)
{
    grid.setWordWrap(true);
    grid.setCellText(0, 1, kLongName);
    ASSERT_TRUE(test::showActive(grid));

    std::vector<DrawnText> lines = cellLines(0, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].text.startsWith(QStringLiteral("Soft-clos"))) << lines[0].text.toStdString();
    EXPECT_TRUE(lines[0].text.endsWith(kEllipsis)) << lines[0].text.toStdString();
    EXPECT_LE(lines[0].box.right(), grid.cellRect(0, 1).right() + 1);

    // Where the row has room for more lines, the text wraps onto them whole.
    grid.setRowHeight(1, 4 * grid.fontMetrics().lineSpacing() + 4);
    lines = cellLines(0, 1);
    ASSERT_GE(lines.size(), 2u);
    QString joined;
    for (const DrawnText& line : lines)
        joined += line.text;
    EXPECT_FALSE(joined.contains(kEllipsis));
    grid.hide();
}

TEST_F(GridDrawnText, EachCutLineOfATextOfSeveralLinesEndsInAnEllipsis)
{
    grid.setCellText(0, 1, QStringLiteral("3x - 596x176-drawer front\n1x - 50x50"));
    grid.setRowHeight(1, 2 * grid.fontMetrics().lineSpacing() + 6);
    ASSERT_TRUE(test::showActive(grid));

    const std::vector<DrawnText> lines = cellLines(0, 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].text.startsWith(QStringLiteral("3x - "))) << lines[0].text.toStdString();
    EXPECT_TRUE(lines[0].text.endsWith(kEllipsis)) << lines[0].text.toStdString();
    EXPECT_EQ(lines[1].text, QStringLiteral("1x - 50x50"));
    grid.hide();
}

// A label of 200,000 characters shows in its cell as its start does, and a
// repaint costs no more than one of a short label: before, every repaint
// measured the whole text, half a second and more each time. A start of
// zero-width characters is measured on until the cell is filled.
TEST_F(GridDrawnText, AHugeLabelIsCutAsItsStartIsAndRepaintsAtOnce)
{
    const QString tail = QString(200000, QLatin1Char('x'));
    const QString zeroWidth = QString(3000, QChar(0x200B));
    struct Case {
        const char* name;
        QString start; // already wider than the cell
        QString rest;
    };
    const Case cases[] = {
        {"Latin", kLongName, tail},
        {"zero-width start", zeroWidth + kLongName, tail},
        {"a line of several", QStringLiteral("1x - 50x50\n") + kLongName, tail + QStringLiteral("\nlast")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cut short, the label is measured whole as any label is.
        grid.setCellText(0, 1, c.start + tail.left(300));
        grid.setCellText(1, 1, c.start + c.rest);
        grid.setRowHeight(1, 3 * grid.fontMetrics().lineSpacing() + 6);
        ASSERT_TRUE(test::showActive(grid));
        const std::vector<DrawnText> shortLabel = cellLines(0, 1);
        const std::vector<DrawnText> hugeLabel = cellLines(1, 1);
        ASSERT_FALSE(hugeLabel.empty());
        EXPECT_TRUE(std::any_of(hugeLabel.begin(), hugeLabel.end(),
                                [](const DrawnText& line) { return line.text.endsWith(kEllipsis); }));
        for (size_t i = 0; i < std::min(shortLabel.size(), hugeLabel.size()); ++i)
            EXPECT_EQ(hugeLabel[i].text, shortLabel[i].text) << i;

        // The grid's repaint with the huge label against the same grid with
        // the short one in its place, each the quickest of a few rounds of
        // processor time: a busy machine slows both alike, where a fixed
        // limit failed a sound build under load. Measured whole, the huge
        // label cost ten times the short one's repaint and more.
        QImage picture(grid.viewport()->size(), QImage::Format_RGB32);
        const auto repaints = [&] {
            timespec before{};
            timespec after{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
            for (int i = 0; i < 5; ++i)
                grid.viewport()->render(&picture);
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
            return static_cast<double>(after.tv_sec - before.tv_sec) +
                   static_cast<double>(after.tv_nsec - before.tv_nsec) / 1e9;
        };
        double huge = 1e9;
        double shortOnly = 1e9;
        for (int round = 0; round < 3; ++round) {
            grid.setCellText(1, 1, c.start + c.rest);
            huge = std::min(huge, repaints());
            grid.setCellText(1, 1, c.start + tail.left(300));
            shortOnly = std::min(shortOnly, repaints());
        }
        EXPECT_LT(huge, 4 * shortOnly + 0.05) << "repaints with a huge label against a short one";
        grid.hide();
    }
}

TEST_F(GridDrawnText, APictureAtTheCellsEdgeKeepsTheTextOffIt)
{
    QPixmap arrow(12, 12);
    arrow.fill(Qt::black);
    const QString title = QStringLiteral("Length");
    grid.setColWidth(1, grid.fontMetrics().horizontalAdvance(title) + 8); // room for the title, not the arrow
    grid.setCellText(1, 0, title);
    grid.setCellPicture(1, 0, arrow, Qt::AlignRight | Qt::AlignVCenter);
    ASSERT_TRUE(test::showActive(grid));

    const QRect cell = grid.cellRect(1, 0);
    const int arrowLeft = cell.right() - 1 - arrow.width();
    std::vector<DrawnText> lines = cellLines(1, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].text.endsWith(kEllipsis)) << lines[0].text.toStdString();
    EXPECT_LE(lines[0].box.right(), arrowLeft);

    // Widened to its title, the column shows it whole beside the arrow.
    EXPECT_TRUE(grid.widenColumnsToTitles());
    lines = cellLines(1, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, title);
    EXPECT_LE(lines[0].box.right(), grid.cellRect(1, 0).right() - 1 - arrow.width());
    grid.hide();
}

TEST_F(GridDrawnText, ColumnsWidenToTheirTextsUpToALimit)
{
    grid.setCellText(0, 0, QStringLiteral("Name"));
    grid.setCellText(0, 1, QStringLiteral("Bands for edges"));
    grid.setCellText(0, 2, QStringLiteral("Extra Components"));
    grid.setCellText(1, 0, QStringLiteral("Price"));
    grid.setCellText(1, 1, QStringLiteral("12"));
    grid.setCellText(2, 1, kLongName + kLongName);

    EXPECT_TRUE(grid.widenColumnsToTexts(200));
    const int widest = grid.fontMetrics().horizontalAdvance(QStringLiteral("Extra Components"));
    EXPECT_GE(grid.colWidth(0), widest + 4);
    EXPECT_LT(grid.colWidth(0), widest + 30);
    EXPECT_EQ(grid.colWidth(1), 90); // "Price" and "12" fit the 90 it had: never narrowed
    EXPECT_EQ(grid.colWidth(2), 200);
    EXPECT_FALSE(grid.widenColumnsToTexts(200));
    ASSERT_TRUE(test::showActive(grid));

    for (int row = 0; row < 3; ++row) {
        const std::vector<DrawnText> lines = cellLines(0, row);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_FALSE(lines[0].text.contains(kEllipsis)) << lines[0].text.toStdString();
    }
    const std::vector<DrawnText> cut = cellLines(2, 1);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_TRUE(cut[0].text.endsWith(kEllipsis));
    grid.hide();
}

// A sheet's list of pieces, a line each: its row is as tall as its lines and
// its column as wide as its widest line, which shows whole. A text of the
// same length with other lines is measured anew.
TEST_F(GridDrawnText, AListOfManyLinesGetsItsHeightAndWidth)
{
    auto list = [](const QString& widest) {
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << (i == 23 ? widest : QStringLiteral("%1x - 150x80").arg(i + 1));
        return lines.join(QLatin1Char('\n'));
    };
    const QString narrow = QStringLiteral("1x - 596x176-%1").arg(QString(12, QLatin1Char('i')));
    const QString wide = QStringLiteral("1x - 596x176-%1").arg(QString(12, QLatin1Char('W')));
    grid.resize(500, 900);
    grid.setCellText(1, 1, list(narrow));
    fitRowHeightsToLines(grid, 1, 1);
    EXPECT_TRUE(grid.widenColumnsToTexts(400));
    const int narrowWidth = grid.colWidth(1);
    EXPECT_GE(narrowWidth, grid.fontMetrics().horizontalAdvance(narrow) + 4);
    ASSERT_TRUE(test::showActive(grid));
    std::vector<DrawnText> lines = cellLines(1, 1);
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines[23].text, narrow);
    grid.hide();

    grid.setCellText(1, 1, list(wide));
    fitRowHeightsToLines(grid, 1, 1);
    EXPECT_TRUE(grid.widenColumnsToTexts(400));
    EXPECT_GE(grid.colWidth(1), grid.fontMetrics().horizontalAdvance(wide) + 4);
    EXPECT_GT(grid.colWidth(1), narrowWidth);
    ASSERT_TRUE(test::showActive(grid));
    lines = cellLines(1, 1);
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines[23].text, wide);
    grid.hide();
}

// A sheet's list of hundreds of pieces, one of them with a Chinese label
// drawn in a taller fallback font: the row is as tall as Qt lays out the
// whole list, and taller than the same list without that label.
TEST_F(GridDrawnText, AListWithALineInATallerFallbackFontGetsTheWholeListsHeight)
{
    constexpr int kLines = 300;
    auto list = [](bool chinese) {
        QStringList lines;
        for (int i = 0; i < kLines; ++i)
            lines << QStringLiteral("%1x - %2x80").arg(i % 5 + 1).arg(100 + i) +
                         (chinese && i == 120 ? QString::fromUtf8("-\u4f59\u6599") : QString());
        return lines.join(QLatin1Char('\n'));
    };
    grid.setCellText(1, 1, list(false));
    grid.setCellText(1, 2, list(true));
    fitRowHeightsToLines(grid, 1, 2);

    QFont font = grid.font();
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontInfo(font).pixelSize());
    const QFontMetrics metrics(font);
    const int padding = oneLineRowHeight(grid.font()) - metrics.lineSpacing();
    for (const int row : {1, 2}) {
        const QRect drawn = metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop,
                                                 grid.cellText(1, row));
        EXPECT_EQ(grid.rowHeight(row), std::max(kLines * metrics.lineSpacing(), drawn.height()) + padding) << row;
    }
    EXPECT_GT(grid.rowHeight(2), grid.rowHeight(1));
}

} // namespace
} // namespace gui
