/*
 * Covers adhesive label output in four groups: the geometry that divides a page into cells and
 * places line slots in a cell, the texts built from demand and stock grid rows, printing those
 * labels to a PDF through QPrinter, and the dialog-driven commands. Printed pages are read back
 * with the poppler tools pdfinfo, pdftotext and pdffonts, and tests that need them are skipped
 * when the tools are absent. The fixtures build on each other: LabelGrid fills a demand grid,
 * LabelPrinting adds a PDF printer and word extraction, and LabelCommands pins local time so the
 * date line is known.
 */
#include "output/label_printing.h"

#include "languages/language_tables.h"
#include "model/project_settings.h"
#include "output/print_sticker.h"
#include "platform/files.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/localtime.h"
#include "platform/tests/temp_home.h"

#include <QDate>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace output;

namespace {

// ---- geometry ----

TEST(LabelGeometry, MarginStepsAreHalfAPercent)
{
    LabelSheetSettings s; // 3 columns, 8 rows, no margins
    // With no margins on 4800 by 6600 pixels, cells are 4800/3 = 1600 wide and 6600/8 = 825 high.
    std::optional<LabelGeometry> g = ComputeLabelGeometry(4800, 6600, s);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->cellWidth, 1600);
    EXPECT_EQ(g->cellHeight, 825);
    EXPECT_EQ(g->labelMargin, 0);

    // Margins count half-percent steps. Top and bottom take the height (10 gives 6600*10/200 =
    // 330, 1 gives 33), and left and right take the width (3 gives 72, 7 gives 168).
    s.labelMargin = 10;
    s.topMargin = 10;
    s.leftMargin = 3;
    s.rightMargin = 7;
    s.bottomMargin = 1;
    g = ComputeLabelGeometry(4800, 6600, s);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->top, 330);
    EXPECT_EQ(g->left, 72);
    EXPECT_EQ(g->right, 168);
    EXPECT_EQ(g->bottom, 33);
    // Cells share what the margins leave: (4800 - 240)/3 = 1520 wide and (6600 - 363)/8 = 779
    // high, with integer division dropping the rest.
    EXPECT_EQ(g->cellWidth, (4800 - 72 - 168) / 3);
    EXPECT_EQ(g->cellHeight, (6600 - 330 - 33) / 8);
    // The label margin is taken from the cell width, not the page: 1520*10/200 = 76.
    EXPECT_EQ(g->labelMargin, g->cellWidth * 10 / 200);
}

TEST(LabelGeometry, SlotsAreCentredInTheirCell)
{
    LabelSheetSettings s;
    const LabelGeometry g = *ComputeLabelGeometry(4800, 6600, s);
    // With a line height of 100 and 10 as second value the gap is 10, and six lines take 6*100 +
    // 5*10 = 650.
    EXPECT_DOUBLE_EQ(LabelLineGap(100, 10), 10.0);
    EXPECT_EQ(LabelBlockHeight(6, 100, 10), 650);
    // The block is centred in the 825-high cell at (825 - 650)/2 = 87. Each further slot is 110
    // lower (197, up to 87 + 5*110 = 637), and cell row 2 is shifted by two cell heights.
    EXPECT_EQ(LabelSlotY(g, 0, 100, 10, 6, 0), 87);
    EXPECT_EQ(LabelSlotY(g, 0, 100, 10, 6, 1), 197);
    EXPECT_EQ(LabelSlotY(g, 0, 100, 10, 6, 5), 637);
    EXPECT_EQ(LabelSlotY(g, 2, 100, 10, 6, 0), 2 * 825 + 87);
}

TEST(LabelGeometry, CellsTileThePageInsideTheMargins)
{
    LabelSheetSettings s;
    s.rows = 7;
    s.columns = 4;
    s.topMargin = 20;
    s.leftMargin = 20;
    s.rightMargin = 20;
    s.bottomMargin = 20;
    const LabelGeometry g = *ComputeLabelGeometry(1240, 1754, s);
    // 7 rows by 4 columns give 28 cells; each must lie within the margins, and every pair is
    // checked for overlap.
    const std::vector<QRect> cells = LabelCellRects(g);
    ASSERT_EQ(cells.size(), 28u);
    const QRect page(0, 0, 1240, 1754);
    const QRect inside = page.adjusted(g.left, g.top, -g.right, -g.bottom);
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_TRUE(inside.contains(cells[i])) << i;
        for (size_t j = i + 1; j < cells.size(); ++j)
            EXPECT_FALSE(cells[i].intersects(cells[j])) << i << " " << j;
    }
}

TEST(LabelGeometry, NoRoomForALabelIsRefused)
{
    struct Case {
        const char* name;
        int width, height, rows, columns, top, bottom;
    };
    // Each case leaves no page, no rows or columns, a negative count or margin, or under one pixel
    // per cell. Examples: 15 pixels for 20 rows, 4 pixels for 5 columns, or top and bottom margins
    // of 100 half-percents each that take the whole height.
    const Case cases[] = {
        {"no rows", 1000, 1000, 0, 3, 0, 0},
        {"no columns", 1000, 1000, 8, 0, 0, 0},
        {"negative rows", 1000, 1000, -2, 3, 0, 0},
        {"more rows than pixels", 1000, 15, 20, 3, 0, 0},
        {"more columns than pixels", 4, 1000, 8, 5, 0, 0},
        {"margins eat the page", 1000, 1000, 8, 3, 100, 100},
        {"negative margin", 1000, 1000, 8, 3, -1, 0},
        {"empty page", 0, 0, 8, 3, 0, 0},
    };
    for (const Case& c : cases) {
        LabelSheetSettings s;
        s.rows = c.rows;
        s.columns = c.columns;
        s.topMargin = c.top;
        s.bottomMargin = c.bottom;
        EXPECT_FALSE(ComputeLabelGeometry(c.width, c.height, s)) << c.name;
    }
}

// ---- grid rows and label texts ----

class LabelGrid : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadLanguageEnglish(); }

    void SetUp() override
    {
        // 19 columns and one fixed header row; the index column carries the check boxes that
        // decide which rows give labels.
        m_grid.setColCount(19);
        m_grid.setRowCount(1);
        m_grid.setFixedRows(1);
        m_grid.setColCheckBoxes(m_settings.parts_index_col, true);
    }

    // A demand row: sizes as typed, quantity, material, label, customer and
    // the four edge bands.
    int addDemand(const QString& length, const QString& width, int quantity, const QString& label,
                  bool checked = true, const QString& material = QStringLiteral("Oak"),
                  const QString& customer = QStringLiteral("Smith"),
                  const QStringList& bands = {QStringLiteral("ABS"), QStringLiteral("ABS"), QString(),
                                              QStringLiteral("PVC")})
    {
        const int row = m_grid.appendRow();
        m_grid.setChecked(m_settings.parts_index_col, row, checked);
        // A null length or width leaves that cell unset, which is how the tests make a bar with
        // only one size.
        if (!length.isNull())
            m_grid.setCellText(m_settings.parts_length_col, row, length);
        if (!width.isNull())
            m_grid.setCellText(m_settings.parts_width_col, row, width);
        // Quantity is stored as an integer; one test overwrites it with text afterwards.
        m_grid.setCellInt(m_settings.parts_quantity_col, row, quantity);
        m_grid.setCellText(m_settings.parts_material_col, row, material);
        m_grid.setCellText(m_settings.parts_label_col, row, label);
        m_grid.setCellText(m_settings.parts_customer_col, row, customer);
        const int bandCols[] = {m_settings.parts_band_top_col, m_settings.parts_band_left_col,
                                m_settings.parts_band_bottom_col, m_settings.parts_band_right_col};
        // Bands are stored as top, left, bottom, right; bands.value(i) gives an empty text where
        // the list is shorter.
        for (int i = 0; i < 4; ++i)
            m_grid.setCellText(bandCols[i], row, bands.value(i));
        return row;
    }

    // A choice with every fixed text filled in; all lines show by default, and tests switch single
    // lines off from this.
    LabelLineChoice everything() const
    {
        LabelLineChoice c;
        c.companyName = QStringLiteral("Brenvik Joinery");
        c.dateText = QStringLiteral("09.03.2024");
        c.customText = QStringLiteral("Handle with care");
        return c;
    }

    // Project settings, read here only for the column indexes of the parts and stock grids.
    class project m_settings;
    gui::DataGrid m_grid;
};

TEST_F(LabelGrid, DemandSheetLabelCarriesEveryLineInItsSlot)
{
    const int row = addDemand(QStringLiteral("800"), QStringLiteral("500"), 1, QStringLiteral("Door"));
    const LabelColumns columns = DemandLabelColumns(m_settings);
    const LabelLines lines = DemandSheetLabel(m_grid, row, columns, everything());
    // A demand sheet label has six slots: company in bold with date, customer with material,
    // label, size, bands, and custom text.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].left, QStringLiteral("Brenvik Joinery"));
    EXPECT_TRUE(lines[0].leftBold);
    EXPECT_EQ(lines[0].right, QStringLiteral("09.03.2024"));
    EXPECT_EQ(lines[1].left, QStringLiteral("Smith"));
    EXPECT_EQ(lines[1].right, QStringLiteral("Oak"));
    EXPECT_EQ(lines[2].left, QStringLiteral("Door"));
    EXPECT_EQ(lines[3].left, QStringLiteral("800 x 500"));
    // Bands are joined with '*' in top, left, bottom, right order; the empty bottom band gives the
    // double star.
    EXPECT_EQ(lines[4].left, QStringLiteral("ABS*ABS**PVC"));
    EXPECT_EQ(lines[5].left, QStringLiteral("Handle with care"));

    // Unchecked boxes leave their slot empty; the slot stays.
    LabelLineChoice some = everything();
    some.date = false;
    some.edgeBand = false;
    some.customer = false;
    const LabelLines fewer = DemandSheetLabel(m_grid, row, columns, some);
    ASSERT_EQ(fewer.size(), 6u);
    EXPECT_TRUE(fewer[0].right.isEmpty());
    EXPECT_TRUE(fewer[1].left.isEmpty());
    EXPECT_EQ(fewer[1].right, QStringLiteral("Oak"));
    EXPECT_TRUE(fewer[4].left.isEmpty());

    const int bare = addDemand(QStringLiteral("300"), QStringLiteral("200"), 1, QString(), true, QString(), QString(),
                               {QString(), QString(), QString(), QString()});
    // With no bands only the three separators remain.
    EXPECT_EQ(DemandSheetLabel(m_grid, bare, columns, everything())[4].left, QStringLiteral("***"));
}

TEST_F(LabelGrid, BarLabelsPrintTheOneSizeAsANumber)
{
    const LabelColumns columns = DemandLabelColumns(m_settings);
    // The first row has no length, so its width is its one size; the second has width 0, so its
    // length is used and printed as the decimal 1.5 rather than the fraction.
    const int byWidth = addDemand(QString(), QStringLiteral("2500"), 1, QStringLiteral("Rail"));
    const int byLength = addDemand(QStringLiteral("1 1/2"), QStringLiteral("0"), 1, QStringLiteral("Peg"));
    const LabelLines bar = DemandBarLabel(m_grid, byWidth, columns, everything());
    // A bar label has five slots, one fewer than a sheet, with the size in slot 3 and the custom
    // text last; its company line is not bold.
    ASSERT_EQ(bar.size(), 5u);
    EXPECT_FALSE(bar[0].leftBold);
    EXPECT_EQ(bar[1].right, QStringLiteral("Oak"));
    EXPECT_EQ(bar[3].left, QStringLiteral("2500"));
    EXPECT_EQ(bar[4].left, QStringLiteral("Handle with care"));
    EXPECT_EQ(DemandBarLabel(m_grid, byLength, columns, everything())[3].left, QStringLiteral("1.5"));

    // Stock labels: a sheet with the material beside its label, a bar
    // without a material.
    const LabelColumns stock = StockLabelColumns(m_settings);
    // A separate stock grid of 14 columns, addressed through StockLabelColumns.
    gui::DataGrid grid;
    grid.setColCount(14);
    grid.setRowCount(2);
    grid.setFixedRows(1);
    grid.setCellText(stock.length, 1, QStringLiteral("2800"));
    grid.setCellText(stock.width, 1, QStringLiteral("2070"));
    grid.setCellText(stock.material, 1, QStringLiteral("MDF"));
    grid.setCellText(stock.label, 1, QStringLiteral("Rack 4"));
    const LabelLines sheet = StockSheetLabel(grid, 1, stock, everything());
    // Stock sheet labels have four slots: the label on the left of slot 1 with the material on its
    // right, then the size in slot 2.
    ASSERT_EQ(sheet.size(), 4u);
    EXPECT_EQ(sheet[1].left, QStringLiteral("Rack 4"));
    EXPECT_EQ(sheet[1].right, QStringLiteral("MDF"));
    EXPECT_EQ(sheet[2].left, QStringLiteral("2800 x 2070"));
    // Clearing the length turns the same row into a bar of width 2070, whose label carries no
    // right-hand texts.
    grid.setCellText(stock.length, 1, QString());
    const LabelLines stockBar = StockBarLabel(grid, 1, stock, everything());
    ASSERT_EQ(stockBar.size(), 4u);
    EXPECT_EQ(stockBar[2].left, QStringLiteral("2070"));
    for (const LabelSlot& slot : stockBar)
        EXPECT_TRUE(slot.right.isEmpty());
}

TEST_F(LabelGrid, CheckedRowsGiveOneLabelPerUnitSheetsBeforeBars)
{
    const LabelColumns columns = DemandLabelColumns(m_settings);
    EXPECT_TRUE(IsLabelGridEmpty(m_grid, columns));
    addDemand(QString(), QStringLiteral("2500"), 2, QStringLiteral("Bar"));
    addDemand(QStringLiteral("800"), QStringLiteral("500"), 5, QStringLiteral("Door"));
    // Unchecked, so its three units give no labels.
    addDemand(QStringLiteral("700"), QStringLiteral("400"), 3, QStringLiteral("Skipped"), false);
    const int odd = addDemand(QStringLiteral("600"), QStringLiteral("300"), 1, QStringLiteral("Odd"));
    // A quantity that is not a number gives no labels.
    m_grid.setCellText(m_settings.parts_quantity_col, odd, QStringLiteral("many"));
    // Both sizes are 0, so its quantity of 4 gives no labels.
    addDemand(QStringLiteral("0"), QStringLiteral("0"), 4, QStringLiteral("Nothing"));
    EXPECT_FALSE(IsLabelGridEmpty(m_grid, columns));

    // Counted per unit: the checked 800 x 500 row gives 5 sheets and the 2500 bar gives 2, so 7
    // labels in all.
    const LabelCounts counts = CountLabels(m_grid, columns);
    EXPECT_EQ(counts.sheets, 5);
    EXPECT_EQ(counts.bars, 2);

    // The two flags choose sheets and bars. Sheets come first although the bar row is above them,
    // so Door fills labels 0 to 4 and Bar starts at 5.
    std::vector<LabelLines> labels = BuildLabels(LabelGridKind::Demand, m_grid, columns, everything(), true, true);
    ASSERT_EQ(labels.size(), 7u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(labels[static_cast<size_t>(i)][2].left, QStringLiteral("Door"));
    EXPECT_EQ(labels[5][2].left, QStringLiteral("Bar"));
    EXPECT_EQ(labels[5].size(), 5u);

    // With sheets off only the two bar labels remain.
    labels = BuildLabels(LabelGridKind::Demand, m_grid, columns, everything(), false, true);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0][2].left, QStringLiteral("Bar"));
}

// ---- printing ----

// A word of a PDF page with its box, in points from the page's top left.
struct PdfWord {
    // The word as pdftotext prints it, without unescaping.
    QString text;
    QRectF box;
};

class LabelPrinting : public LabelGrid {
protected:
    // Prints to a PDF in the test's temporary folder at 150 dots per inch on A4. Full page puts
    // the origin at the paper corner, which cellInPoints assumes, and a fixed font keeps the
    // layout the same across machines.
    void SetUp() override
    {
        LabelGrid::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("labels.pdf"));
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(m_file);
        m_printer.setResolution(150);
        m_printer.setFullPage(true);
        m_printer.setPageSize(QPageSize(QPageSize::A4));
        m_settings2.font = QFont(QStringLiteral("DejaVu Sans"), 8);
    }

    // Returns the tool's standard output, or an empty text if it does not finish within 20
    // seconds. In that case pageCount gives -1 and words finds nothing.
    static QString run(const QString& tool, const QStringList& args)
    {
        QProcess p;
        p.start(tool, args);
        if (!p.waitForFinished(20000))
            return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Both tools must be found on the search path; the printing tests skip otherwise.
    static bool havePoppler()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
               !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    }
    // Reads the 'Pages:' line of pdfinfo; mid(6) drops that six-character key. Gives -1 if the
    // line is missing.
    int pageCount() const
    {
        const QString info = run(QStringLiteral("pdfinfo"), {m_file});
        for (const QString& line : info.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Pages:")))
                return line.mid(6).trimmed().toInt();
        return -1;
    }
    // Runs pdftotext -bbox with -f and -l both set to the page, and '-' to write to standard
    // output. Captures 1 to 4 of each word element give xMin, yMin, xMax and yMax, and capture 5
    // the text.
    std::vector<PdfWord> words(int page) const
    {
        const QString n = QString::number(page);
        const QString html = run(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, m_file,
                                  QStringLiteral("-")});
        static const QRegularExpression word(QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
        std::vector<PdfWord> found;
        for (auto it = word.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            found.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        return found;
    }
    QString text(int page) const
    {
        QStringList all;
        for (const PdfWord& w : words(page))
            all << w.text;
        return all.join(QLatin1Char(' '));
    }
    // A cell of the printer's page, in points.
    QRectF cellInPoints(const LabelGeometry& g, int column, int row) const
    {
        // Page pixels to points: at 150 dpi a width of 1240 pixels becomes 1240*72/150 = 595.2
        // points.
        const double scale = 72.0 / m_printer.resolution();
        const QRect cell = LabelCellRect(g, column, row);
        return QRectF(cell.x() * scale, cell.y() * scale, cell.width() * scale, cell.height() * scale);
    }
    // Every word lies inside one cell of the page.
    void expectWordsInsideCells(const LabelGeometry& g, int page) const
    {
        const std::vector<PdfWord> found = words(page);
        EXPECT_FALSE(found.empty());
        for (const PdfWord& w : found) {
            bool inside = false;
            for (int r = 0; r < g.rows && !inside; ++r)
                for (int c = 0; c < g.columns && !inside; ++c)
                    inside = cellInPoints(g, c, r).adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box);
            EXPECT_TRUE(inside) << w.text.toStdString() << " at " << w.box.x() << "," << w.box.y() << " "
                                << w.box.width() << "x" << w.box.height();
        }
    }
    LabelGeometry geometry() const
    {
        // Dereferences the optional, so the fixture's settings must leave room on the page.
        return *ComputeLabelGeometry(m_printer.width(), m_printer.height(), m_settings2);
    }

    QTemporaryDir m_dir;
    QString m_file;
    // Starts in HighResolution mode; SetUp then fixes the resolution at 150.
    QPrinter m_printer{QPrinter::HighResolution};
    // Sheet layout and font for printing, separate from the project settings in m_settings.
    LabelSheetSettings m_settings2;
};

TEST_F(LabelPrinting, CheckedRowsPrintTheirTextsInTheirCells)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    // Two Door sheet labels, an unchecked Shelf and one Rail bar: three labels on one page.
    addDemand(QStringLiteral("800"), QStringLiteral("500"), 2, QStringLiteral("Door"));
    addDemand(QStringLiteral("640"), QStringLiteral("320"), 1, QStringLiteral("Shelf"), false);
    addDemand(QString(), QStringLiteral("2500"), 1, QStringLiteral("Rail"));
    const std::vector<LabelLines> labels =
        BuildLabels(LabelGridKind::Demand, m_grid, DemandLabelColumns(m_settings), everything(), true, true);
    const LabelPrintResult result = PrintLabelPages(m_printer, labels, m_settings2, LabelJobs::OneDocument);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.labels, 3);
    EXPECT_EQ(result.pages, 1);
    EXPECT_EQ(m_printer.docName(), QStringLiteral("Adhesive"));
    ASSERT_EQ(pageCount(), 1);

    const LabelGeometry g = geometry();
    const std::vector<PdfWord> found = words(1);
    // Column of the first occurrence of the word that lies in a cell of row 0, or -1; three labels
    // fill no more than that row.
    const auto cellOf = [&](const QString& word) {
        for (const PdfWord& w : found)
            if (w.text == word)
                for (int c = 0; c < g.columns; ++c)
                    if (cellInPoints(g, c, 0).contains(w.box))
                        return c;
        return -1;
    };
    EXPECT_EQ(cellOf(QStringLiteral("Door")), 0);
    EXPECT_EQ(cellOf(QStringLiteral("ABS*ABS**PVC")), 0);
    EXPECT_EQ(cellOf(QStringLiteral("2500")), 2); // the bar label after the two sheet labels
    EXPECT_EQ(cellOf(QStringLiteral("Rail")), 2);
    // Unchecked, so it is not printed anywhere.
    EXPECT_EQ(cellOf(QStringLiteral("Shelf")), -1);
    const QString all = text(1);
    // Company and date appear once on each of the three labels.
    EXPECT_EQ(all.count(QStringLiteral("Brenvik")), 3);
    EXPECT_EQ(all.count(QStringLiteral("09.03.2024")), 3);
    expectWordsInsideCells(g, 1);

    // The right-aligned material ends at its cell's right edge.
    int materials = 0;
    // Materials sit on the right of slot 1. The n-th 'Oak' in pdftotext's order is taken as column
    // n, and its right edge must be within 2 points of that cell's right edge.
    for (const PdfWord& w : found) {
        if (w.text != QLatin1String("Oak"))
            continue;
        const int column = materials++;
        EXPECT_NEAR(w.box.right(), cellInPoints(g, column, 0).right(), 2.0) << column;
    }
    EXPECT_EQ(materials, 3);
}

TEST_F(LabelPrinting, TheTwentyFifthLabelStartsTheNextPage)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    // 25 labels named L01 to L25; the default sheet holds 3 by 8 = 24, so one label moves to a
    // second page.
    for (int i = 1; i <= 25; ++i)
        addDemand(QStringLiteral("800"), QStringLiteral("500"), 1,
                  QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0')));
    const std::vector<LabelLines> labels =
        BuildLabels(LabelGridKind::Demand, m_grid, DemandLabelColumns(m_settings), everything(), true, false);
    ASSERT_EQ(labels.size(), 25u);

    LabelPrintResult result = PrintLabelPages(m_printer, labels, m_settings2, LabelJobs::OneDocument);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.pages, 2);
    EXPECT_EQ(result.jobs, 1);
    ASSERT_EQ(pageCount(), 2);
    // Page 1 ends at L24, and L25 sits alone in the first cell of page 2.
    EXPECT_TRUE(text(1).contains(QStringLiteral("L24")));
    EXPECT_FALSE(text(1).contains(QStringLiteral("L25")));
    const std::vector<PdfWord> second = words(2);
    const auto last = std::find_if(second.begin(), second.end(), [](const PdfWord& w) { return w.text == "L25"; });
    ASSERT_NE(last, second.end());
    EXPECT_TRUE(cellInPoints(geometry(), 0, 0).contains(last->box));

    // As separate jobs, one per page; a file keeps only the last job.
    result = PrintLabelPages(m_printer, labels, m_settings2, LabelJobs::OnePerPage);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.jobs, 2);
    EXPECT_EQ(result.pages, 2);
    // Each job writes the same output file again, so only the second job's page, holding L25, is
    // left.
    ASSERT_EQ(pageCount(), 1);
    EXPECT_EQ(text(1).count(QStringLiteral("L25")), 1);
}

TEST_F(LabelPrinting, TextsTooLargeForALabelStayInsideIt)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    // A big font in small cells: the block of six lines is far higher than
    // a cell, and the texts far wider.
    m_settings2.rows = 20;
    m_settings2.columns = 5;
    m_settings2.font = QFont(QStringLiteral("DejaVu Sans"), 30);
    for (int i = 0; i < 7; ++i)
        addDemand(QStringLiteral("2440"), QStringLiteral("1220"), 1,
                  QStringLiteral("Cabinet side panel left with long description %1").arg(i), true,
                  QStringLiteral("Melamine faced chipboard white"), QStringLiteral("Customer with a very long name"));
    LabelLineChoice choice = everything();
    choice.companyName = QStringLiteral("Brenvik Joinery and Cabinet Makers of the Northern Coast");
    const std::vector<LabelLines> labels =
        BuildLabels(LabelGridKind::Demand, m_grid, DemandLabelColumns(m_settings), choice, true, false);
    const LabelPrintResult result = PrintLabelPages(m_printer, labels, m_settings2, LabelJobs::OneDocument);
    EXPECT_TRUE(result.ok);
    ASSERT_EQ(pageCount(), 1);
    // Every printed word must lie wholly within one cell, and the company name must still show at
    // least in part.
    expectWordsInsideCells(geometry(), 1);
    EXPECT_TRUE(text(1).contains(QStringLiteral("Brenvik")));
}

TEST_F(LabelPrinting, ABoldLabelFontStaysBoldAfterTheCompanyLine)
{
    if (!havePoppler() || QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty())
        GTEST_SKIP() << "poppler-utils not installed";
    addDemand(QStringLiteral("800"), QStringLiteral("500"), 2, QStringLiteral("Door"));
    const std::vector<LabelLines> labels =
        BuildLabels(LabelGridKind::Demand, m_grid, DemandLabelColumns(m_settings), everything(), true, false);
    // Bold is set after building the labels; it belongs to the sheet settings, not to the label
    // texts.
    m_settings2.font.setBold(true);
    ASSERT_TRUE(PrintLabelPages(m_printer, labels, m_settings2, LabelJobs::OneDocument).ok);
    // pdffonts prints two header lines, then one line per font whose first field is the font's
    // name.
    const QStringList fonts = run(QStringLiteral("pdffonts"), {m_file}).split(QLatin1Char('\n')).mid(2);
    QStringList used;
    for (const QString& line : fonts)
        if (!line.trimmed().isEmpty())
            used << line.section(QLatin1Char(' '), 0, 0);
    ASSERT_FALSE(used.isEmpty());
    for (const QString& font : used)
        EXPECT_TRUE(font.contains(QLatin1String("Bold"))) << font.toStdString();
}

TEST_F(LabelPrinting, NothingToPrintStartsNoJob)
{
    // No labels: success with no job, and no file is written.
    const LabelPrintResult result = PrintLabelPages(m_printer, {}, m_settings2, LabelJobs::OnePerPage);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.jobs, 0);
    EXPECT_FALSE(platform::fileExists(m_file.toStdString()));
}

TEST_F(LabelPrinting, NoRoomAndUnwritableFilesAreFailures)
{
    addDemand(QStringLiteral("800"), QStringLiteral("500"), 1, QStringLiteral("Door"));
    const std::vector<LabelLines> labels =
        BuildLabels(LabelGridKind::Demand, m_grid, DemandLabelColumns(m_settings), everything(), true, true);

    // Zero rows leave no room: the result is a failure flagged noRoom, with no labels and no file.
    LabelSheetSettings noRows = m_settings2;
    noRows.rows = 0;
    LabelPrintResult result = PrintLabelPages(m_printer, labels, noRows, LabelJobs::OneDocument);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.noRoom);
    EXPECT_EQ(result.labels, 0);
    EXPECT_FALSE(platform::fileExists(m_file.toStdString()));

    // A folder that does not exist gives a failure that is not noRoom, with no labels counted.
    m_printer.setOutputFileName(m_dir.filePath(QStringLiteral("missing/folder/labels.pdf")));
    result = PrintLabelPages(m_printer, labels, m_settings2, LabelJobs::OneDocument);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.noRoom);
    EXPECT_EQ(result.labels, 0);
}

// ---- the commands ----

class LabelCommands : public LabelPrinting {
protected:
    void SetUp() override
    {
        LabelPrinting::SetUp();
        // Pins local time to a fixed moment so the printed date is known; TearDown lifts the pin
        // so other tests see the real clock.
        platform::setFixedLocalTime(platform::LocalDateTime{2024, 3, 9, 10, 0, 0, 0});
    }
    void TearDown() override { platform::setFixedLocalTime(std::nullopt); }
    platform::test::TempHome home;
};

TEST_F(LabelCommands, DemandLabelsAreCountedShownAndPrinted)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    // Three Door sheets, an unchecked row with two units, and two Rail bars.
    addDemand(QStringLiteral("800"), QStringLiteral("500"), 3, QStringLiteral("Door"));
    addDemand(QStringLiteral("700"), QStringLiteral("400"), 2, QStringLiteral("Skipped"), false);
    addDemand(QString(), QStringLiteral("2500"), 2, QStringLiteral("Rail"));

    gui::test::Answers answers;
    TfDemandPrintSticker dialog;
    dialog.FontDialog1.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    // The callback checks the counts the dialog shows, 3 sheets in lNr2D and 2 bars in lNr1D. It
    // turns the customer line off, sets a custom text and leaves through the print button,
    // returning None.
    answers.expectModal(
        [&](gui::Form&) {
            EXPECT_EQ(dialog.lNr2D->text(), QStringLiteral("3"));
            EXPECT_EQ(dialog.lNr1D->text(), QStringLiteral("2"));
            dialog.cbClientName->setChecked(false);
            dialog.eCustomMessage->setText(QStringLiteral("Keep dry"));
            dialog.btnPrint->click();
            return gui::ModalResult::None;
        },
        QStringLiteral("fDemandPrintSticker"));
    // The print dialog is accepted with the PDF file as target.
    answers.expectPrint(true, m_file);
    EXPECT_EQ(PrintDemandLabels(dialog, m_printer, m_grid, m_settings, QStringLiteral("Brenvik")),
              LabelCommandOutcome::Printed);
    ASSERT_EQ(pageCount(), 1);
    const QString all = text(1);
    EXPECT_EQ(all.count(QStringLiteral("Door")), 3);
    EXPECT_EQ(all.count(QStringLiteral("Rail")), 2);
    // The company name given to PrintDemandLabels and the custom text each appear on all five
    // labels; with the customer line off, Smith is absent.
    EXPECT_EQ(all.count(QStringLiteral("Brenvik")), 5);
    EXPECT_EQ(all.count(QStringLiteral("Keep")), 5);
    EXPECT_FALSE(all.contains(QStringLiteral("Smith")));
    EXPECT_FALSE(all.contains(QStringLiteral("Skipped")));
    // The date is printed in the system's short format; only its first blank-separated part is
    // counted, as pdftotext splits words at blanks.
    const QString date = QLocale::system().toString(QDate(2024, 3, 9), QLocale::ShortFormat);
    EXPECT_EQ(all.count(date.split(QLatin1Char(' ')).first()), 5);
}

TEST_F(LabelCommands, StockLabelsFollowTheInventoryDialog)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    const LabelColumns stock = StockLabelColumns(m_settings);
    gui::DataGrid grid;
    grid.setColCount(14);
    grid.setRowCount(1);
    grid.setFixedRows(1);
    grid.setColCheckBoxes(stock.index, true);
    // Adds a checked stock row; a width of 0 makes it a bar of its length.
    const auto addStock = [&](const QString& length, const QString& width, int quantity, const QString& label) {
        const int row = grid.appendRow();
        grid.setChecked(stock.index, row, true);
        grid.setCellText(stock.length, row, length);
        grid.setCellText(stock.width, row, width);
        grid.setCellInt(stock.quantity, row, quantity);
        grid.setCellText(stock.material, row, QStringLiteral("MDF"));
        grid.setCellText(stock.label, row, label);
    };
    addStock(QStringLiteral("2800"), QStringLiteral("2070"), 2, QStringLiteral("Rack4"));
    addStock(QStringLiteral("6000"), QStringLiteral("0"), 1, QStringLiteral("Tube"));

    gui::test::Answers answers;
    TfInventoryPrintSticker dialog;
    dialog.FontDialog1.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    answers.expectModal(
        [&](gui::Form&) {
            // 2 sheets for Rack4 and 1 bar for Tube; unchecking the sheet box leaves only the bar,
            // and Ok ends the dialog.
            EXPECT_EQ(dialog.lNr2D->text(), QStringLiteral("2"));
            EXPECT_EQ(dialog.lNr1D->text(), QStringLiteral("1"));
            dialog.cbPrint2D->setChecked(false);
            return gui::ModalResult::Ok;
        },
        QStringLiteral("fInventoryPrintSticker"));
    answers.expectPrint(true, m_file);
    EXPECT_EQ(PrintInventoryLabels(dialog, m_printer, grid, m_settings, QStringLiteral("Brenvik")),
              LabelCommandOutcome::Printed);
    ASSERT_EQ(pageCount(), 1);
    const std::vector<PdfWord> found = words(1);
    const QString all = text(1);
    EXPECT_FALSE(all.contains(QStringLiteral("Rack4")));
    EXPECT_FALSE(all.contains(QStringLiteral("MDF"))); // a stock bar shows no material
    EXPECT_TRUE(all.contains(QStringLiteral("6000")));
    // With the sheet labels left out, the bar label takes the first cell.
    LabelSheetSettings s = dialog.sheetSettings();
    // The geometry comes from the dialog's own sheet settings, the ones the command printed with,
    // rather than the fixture's.
    const LabelGeometry g = *ComputeLabelGeometry(m_printer.width(), m_printer.height(), s);
    for (const PdfWord& w : found) {
        if (w.text == QLatin1String("Tube")) {
            EXPECT_TRUE(cellInPoints(g, 0, 0).contains(w.box));
        }
    }
}

TEST_F(LabelCommands, CancelledOrEmptyCommandsPrintNothing)
{
    TfDemandPrintSticker dialog;
    gui::test::Answers answers;
    // An empty grid asks nothing.
    EXPECT_EQ(PrintDemandLabels(dialog, m_printer, m_grid, m_settings, QString()), LabelCommandOutcome::EmptyGrid);

    addDemand(QStringLiteral("800"), QStringLiteral("500"), 1, QStringLiteral("Door"));
    // The label dialog is cancelled, so nothing is printed.
    answers.expectModal(gui::ModalResult::Cancel, QStringLiteral("fDemandPrintSticker"));
    EXPECT_EQ(PrintDemandLabels(dialog, m_printer, m_grid, m_settings, QString()), LabelCommandOutcome::Cancelled);

    // The label dialog is accepted but the print dialog is declined, which also counts as
    // Cancelled.
    answers.expectModal(gui::ModalResult::Ok);
    answers.expectPrint(false);
    EXPECT_EQ(PrintDemandLabels(dialog, m_printer, m_grid, m_settings, QString()), LabelCommandOutcome::Cancelled);

    // Only unchecked rows: the print dialog runs, no job starts.
    m_grid.setChecked(m_settings.parts_index_col, m_grid.firstDataRow(), false);
    answers.expectModal(gui::ModalResult::Ok);
    answers.expectPrint(true, m_file);
    // NoLabels is told apart from Cancelled: the user went through both dialogs, but no checked
    // row gives a label.
    EXPECT_EQ(PrintDemandLabels(dialog, m_printer, m_grid, m_settings, QString()), LabelCommandOutcome::NoLabels);
    EXPECT_FALSE(platform::fileExists(m_file.toStdString()));
}

TEST_F(LabelCommands, FailuresAreReportedNeverShownAsSuccess)
{
    addDemand(QStringLiteral("800"), QStringLiteral("500"), 1, QStringLiteral("Door"));
    TfDemandPrintSticker dialog;
    gui::test::Answers answers;

    // A file that cannot be written.
    const QString unwritable = m_dir.filePath(QStringLiteral("missing/labels.pdf"));
    answers.expectModal(gui::ModalResult::Ok);
    answers.expectPrint(true, unwritable);
    answers.expectMessage(QStringLiteral("Cannot save the file"), gui::MessageIcon::Error);
    EXPECT_EQ(PrintDemandLabels(dialog, m_printer, m_grid, m_settings, QString()), LabelCommandOutcome::Failed);
    EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("does not exist")))
        << answers.asked().back().text.toStdString();

    // A paper so small that twenty rows leave no height for a label.
    m_printer.setResolution(72);
    m_printer.setPageSize(QPageSize(QSizeF(20, 5), QPageSize::Millimeter));
    answers.expectModal(
        [&](gui::Form&) {
            // The dialog's rows control is set to 20 before Ok, so the print runs with twenty
            // rows.
            dialog.udRows->setPosition(20);
            return gui::ModalResult::Ok;
        });
    answers.expectPrint(true, m_file);
    answers.expectMessage(QStringLiteral("do not fit"), gui::MessageIcon::Warning);
    // NoRoom comes with a warning rather than an error, and no file is written.
    EXPECT_EQ(PrintDemandLabels(dialog, m_printer, m_grid, m_settings, QString()), LabelCommandOutcome::NoRoom);
    EXPECT_FALSE(platform::fileExists(m_file.toStdString()));
}

} // namespace
