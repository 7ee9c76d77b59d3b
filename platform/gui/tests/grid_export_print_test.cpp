#include "platform/gui/data_grid.h"
#include "platform/gui/grid_export.h"
#include "platform/gui/grid_print.h"

#include "platform/files.h"
#include "platform/gui/tests/workbook_xml.h"
#include "platform/tests/c_library_locale.h"
#include "platform/tests/temp_home.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPrinter>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using gui::DataGrid;
using platform::SpreadsheetCell;

// Two header rows with merges over both rows and across, a hidden column,
// and data texts that need quoting or escaping.
//   shown: "#" | "Size" (across "L","W") | "Label"     hidden: "Secret"
std::unique_ptr<DataGrid> makeGrid(int dataRows = 2)
{
    auto grid = std::make_unique<DataGrid>();
    grid->setColCount(5);
    grid->setRowCount(2 + dataRows);
    grid->setFixedRows(2);
    grid->setFixedCols(0);
    grid->setCellText(0, 0, "#");
    grid->mergeCells(0, 0, 0, 1);
    grid->setCellText(1, 0, "Size");
    grid->mergeCells(1, 0, 2, 0);
    grid->setCellText(1, 1, "L");
    grid->setCellText(2, 1, "W");
    grid->setCellText(3, 0, "Secret");
    grid->setColVisible(3, false);
    grid->setCellText(4, 0, "Label");
    grid->mergeCells(4, 0, 4, 1);
    if (dataRows >= 2) {
        grid->setCellInt(0, 2, 1);
        grid->setCellText(1, 2, "1200");
        grid->setCellReal(2, 2, 600.5);
        grid->setCellText(3, 2, "hidden");
        grid->setCellText(4, 2, "Door; left");
        grid->setCellInt(0, 3, 2);
        grid->setCellText(1, 3, "800");
        grid->setCellText(2, 3, "");
        grid->setCellText(4, 3, "Shelf 3\" {top}\\é");
    }
    return grid;
}

TEST(GridExport, TableHoldsShownColumnsWithMergedTextsOnce)
{
    auto grid = makeGrid();
    const platform::SpreadsheetTable table = gui::gridToTable(*grid);
    ASSERT_EQ(table.rowCount(), 4);
    ASSERT_EQ(table.columnCount(), 4);
    EXPECT_EQ(table.cell(0, 0).text, u"#");
    EXPECT_TRUE(table.cell(1, 0).isEmpty());  // under the merge over both rows
    EXPECT_EQ(table.cell(0, 1).text, u"Size");
    EXPECT_TRUE(table.cell(0, 2).isEmpty());  // right part of the merge across
    EXPECT_EQ(table.cell(1, 1).text, u"L");
    EXPECT_EQ(table.cell(1, 2).text, u"W");
    EXPECT_EQ(table.cell(0, 3).text, u"Label"); // the hidden column is left out
    EXPECT_EQ(table.cell(2, 0).kind, SpreadsheetCell::Kind::Number);
    EXPECT_EQ(table.cell(2, 0).number, 1.0);
    EXPECT_EQ(table.cell(2, 2).number, 600.5);
    EXPECT_EQ(table.cell(2, 1).text, u"1200"); // a text stays a text
    EXPECT_EQ(table.cell(3, 3).text, u"Shelf 3\" {top}\\é");
}

TEST(GridExport, XlsxReadsBack)
{
    platform::test::TempHome home;
    auto grid = makeGrid();
    const std::string path = home.file("grid.xlsx");
    std::string error;
    ASSERT_TRUE(gui::exportGridToXlsx(*grid, path, &error)) << error;
    const platform::SpreadsheetReadResult read = platform::readSpreadsheet(path);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.table.rowCount(), 4);
    EXPECT_EQ(read.table.cell(0, 1).text, u"Size");
    EXPECT_EQ(read.table.cell(1, 2).text, u"W");
    EXPECT_EQ(read.table.cell(2, 2).number, 600.5);
    EXPECT_EQ(read.table.cell(2, 3).text, u"Door; left");
    EXPECT_EQ(read.table.cell(3, 3).text, u"Shelf 3\" {top}\\é");

    EXPECT_FALSE(gui::exportGridToXlsx(*grid, home.file("missing/folder/grid.xlsx")));
}

// A statistics or report grid shows its lengths as texts in the user's
// form; a workbook gets them as numbers, so that a spreadsheet adds them up,
// on a German desktop as on an English one. Only the columns the grid's
// filler declares as figures are read so: the same texts in a label column
// stay texts ("2,50" and "-3" are a label and a file name there), and so do
// sizes written as fractions and texts that only look like numbers. The
// grid keeps showing what it showed.
TEST(GridExport, XlsxHoldsShownPlainNumbersAsNumbers)
{
    for (const bool german : {true, false}) {
        SCOPED_TRACE(german ? "German desktop" : "English desktop");
        platform::test::ScopedDesktop desktop(german);
        const QString decimal = german ? QStringLiteral("66051,5") : QStringLiteral("66051.5");
        const QString other = german ? QStringLiteral("12.5") : QStringLiteral("12,5");
        const char d = german ? ',' : '.';
        struct Cell {
            QString shown;
            bool number;
            double value;
        };
        const Cell cells[] = {
            {QStringLiteral("2150"), true, 2150},  {decimal, true, 66051.5},
            {QStringLiteral("-3"), true, -3},      {QStringLiteral("0"), true, 0},
            {QStringLiteral("1 1/2"), false, 0},   {QStringLiteral("007"), false, 0},
            {other, false, 0},                     {QStringLiteral("1234567890123456"), false, 0},
            {QStringLiteral("1E20"), false, 0},    {QStringLiteral("+5"), false, 0},
            {QStringLiteral("Door"), false, 0},
            // Zeros before the first other digit are not significant: a
            // small price per unit has 15 digits after them.
            {QStringLiteral("0") + QChar(d) + QStringLiteral("000152582502083333"), true, 0.000152582502083333},
            {QStringLiteral("-0") + QChar(d) + QStringLiteral("5"), true, -0.5},
            {QStringLiteral("0") + QChar(d) + QStringLiteral("0001234567890123456"), false, 0},
        };
        DataGrid grid;
        grid.setColCount(2);
        grid.setRowCount(1 + static_cast<int>(std::size(cells)));
        grid.setFixedRows(1);
        grid.setColFigures(0, true);
        grid.setCellText(0, 0, "12"); // a header stays a text
        for (size_t i = 0; i < std::size(cells); ++i) {
            grid.setCellText(0, static_cast<int>(i) + 1, cells[i].shown);
            grid.setCellText(1, static_cast<int>(i) + 1, cells[i].shown);
        }
        platform::test::TempHome home;
        const std::string path = home.file("statistics.xlsx");
        std::string error;
        ASSERT_TRUE(gui::exportGridToXlsx(grid, path, &error)) << error;

        const platform::SpreadsheetReadResult read = platform::readSpreadsheet(path);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.table.cell(0, 0).kind, SpreadsheetCell::Kind::Text);
        for (size_t i = 0; i < std::size(cells); ++i) {
            const SpreadsheetCell& cell = read.table.cell(static_cast<int>(i) + 1, 0);
            SCOPED_TRACE(cells[i].shown.toStdString());
            EXPECT_EQ(cell.kind, cells[i].number ? SpreadsheetCell::Kind::Number : SpreadsheetCell::Kind::Text);
            if (cells[i].number) {
                EXPECT_EQ(cell.number, cells[i].value);
            } else {
                EXPECT_EQ(QString::fromStdU16String(cell.text), cells[i].shown);
            }
            EXPECT_EQ(grid.cellText(0, static_cast<int>(i) + 1), cells[i].shown);
            const SpreadsheetCell& label = read.table.cell(static_cast<int>(i) + 1, 1);
            EXPECT_EQ(label.kind, SpreadsheetCell::Kind::Text);
            EXPECT_EQ(QString::fromStdU16String(label.text), cells[i].shown);
        }
        // What any spreadsheet program reads: a number cell with the point.
        const std::string sheet = gui::test::workbookPart(path);
        EXPECT_NE(sheet.find("<c r=\"A3\"><v>66051.5</v></c>"), std::string::npos) << sheet;
        EXPECT_TRUE(gui::test::sheetNumbersUseThePoint(path, "66051.5"));
    }
}

// One text too long for a cell costs that text its end, not the export;
// the caller learns which cell it was.
TEST(GridExport, XlsxCutsATooLongTextAndSaysWhere)
{
    platform::test::TempHome home;
    auto grid = makeGrid();
    grid->setCellText(4, 3, QString(40000, QLatin1Char('w')));
    const std::string path = home.file("long.xlsx");
    std::string error;
    platform::SpreadsheetWriteNotes notes;
    ASSERT_TRUE(gui::exportGridToXlsx(*grid, path, &error, &notes)) << error;
    EXPECT_EQ(notes.cutTexts, (std::vector<platform::SpreadsheetCellRef>{{3, 3}}));
    EXPECT_NE(notes.message(path).find("D4"), std::string::npos) << notes.message(path);
    const platform::SpreadsheetReadResult read = platform::readSpreadsheet(path);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.table.cell(3, 3).text.size(), size_t(platform::kSpreadsheetMaxTextLength));
    EXPECT_EQ(read.table.cell(2, 3).text, u"Door; left");
}

TEST(GridExport, DelimitedTextIsByteExact)
{
    platform::test::TempHome home;
    auto grid = makeGrid();
    grid->setCellText(1, 3, "two\nlines");
    const std::string expected = "#;Size;;Label\r\n"
                                 ";L;W;\r\n"
                                 "1;1200;600.5;\"Door; left\"\r\n"
                                 "2;\"two\nlines\";;\"Shelf 3\"\" {top}\\\xC3\xA9\"\r\n";
    EXPECT_EQ(gui::gridToDelimitedText(*grid, ';'), expected);
    EXPECT_EQ(gui::tableToDelimitedText(gui::gridToTable(*grid), ';'), expected);

    const std::string path = home.file("grid.csv");
    ASSERT_TRUE(gui::exportGridToDelimitedText(*grid, path, ';'));
    std::string bytes;
    ASSERT_TRUE(platform::readFile(path, bytes));
    EXPECT_EQ(bytes, expected);

    // With a comma as separator the semicolon needs no quotes.
    const std::string comma = "#,Size,,Label\r\n,L,W,\r\n1,1200,600.5,Door; left\r\n";
    EXPECT_EQ(gui::gridToDelimitedText(*grid, ',').substr(0, comma.size()), comma);
    EXPECT_FALSE(gui::exportGridToDelimitedText(*grid, home.file("missing/grid.csv"), ';'));
}

TEST(GridExport, RtfEscapesTexts)
{
    EXPECT_EQ(gui::rtfEscape(QString::fromUtf8("a\\b{c}d é€\n")), "a\\\\b\\{c\\}d \\u233?\\u8364?\\line ");
    EXPECT_EQ(gui::rtfEscape(QString(QChar(0xFFFD))), "\\u-3?"); // units above 32767 are negative

    platform::test::TempHome home;
    auto grid = makeGrid();
    const std::string path = home.file("grid.rtf");
    ASSERT_TRUE(gui::exportGridToRtf(*grid, path));
    std::string rtf;
    ASSERT_TRUE(platform::readFile(path, rtf));
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("Shelf 3\" \\{top\\}\\\\\\u233?"), std::string::npos);
    EXPECT_NE(rtf.find("Door; left"), std::string::npos);
    EXPECT_EQ(rtf.find("hidden"), std::string::npos);
    EXPECT_EQ(rtf.find("Secret"), std::string::npos);
    EXPECT_NE(rtf.find("\\clmgf"), std::string::npos);
    EXPECT_NE(rtf.find("\\clvmgf"), std::string::npos);
    // Every byte is ASCII and the braces balance.
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        ASSERT_LT(static_cast<unsigned char>(rtf[i]), 0x80u);
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
}

// The text a word processor shows for the document's table: cells end in
// '|', rows in a line feed. Control words and their one delimiting blank
// show nothing; braces group.
std::string rtfShownText(const std::string& rtf)
{
    std::string out;
    bool skipFallback = false;
    for (size_t i = rtf.find("\\trowd"); i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{' || c == '}' || c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            if (!skipFallback)
                out += c;
            skipFallback = false;
            continue;
        }
        if (++i >= rtf.size())
            break;
        if (!std::isalpha(static_cast<unsigned char>(rtf[i]))) {
            out += rtf[i]; // an escaped \\, { or }
            continue;
        }
        std::string word, number;
        while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i])))
            word += rtf[i++];
        while (i < rtf.size() && (rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i]))))
            number += rtf[i++];
        if (i >= rtf.size() || rtf[i] != ' ')
            --i; // no blank to eat: the next character is the next token
        if (word == "cell")
            out += '|';
        else if (word == "row" || word == "line")
            out += '\n';
        else if (word == "u") {
            out += QString(QChar(static_cast<char16_t>(std::stoi(number)))).toStdString();
            skipFallback = true;
        }
    }
    return out;
}

int rtfNumber(const std::string& rtf, const std::string& word)
{
    const size_t at = rtf.find("\\" + word);
    return at == std::string::npos ? -1 : std::atoi(rtf.c_str() + at + 1 + word.size());
}

TEST(GridExport, RtfCellsShowTheirTextsWithoutAddedBlanks)
{
    auto grid = makeGrid();
    grid->setCellText(1, 3, " 764"); // a blank of its own stays
    const std::string expected = "#|Size||Label|\n"
                                 "|L|W||\n"
                                 "1|1200|600.5|Door; left|\n"
                                 "2| 764||Shelf 3\" {top}\\\xC3\xA9|\n";
    EXPECT_EQ(rtfShownText(gui::gridToRtf(*grid)), expected);
}

// The page turns for a table wider than the upright page's text and the
// columns shrink for one wider than even the turned page's.
TEST(GridExport, RtfPageFitsTheTable)
{
    auto grid = makeGrid();
    struct Case {
        const char* name;
        int columnWidth; // pixels; four columns are shown
        bool landscape;
        bool scaled;
    };
    const Case cases[] = {
        {"narrow", 60, false, false},
        {"wider than upright", 190, true, false},
        {"wider than turned", 600, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int col = 0; col < grid->colCount(); ++col)
            grid->setColWidth(col, c.columnWidth);
        const std::string rtf = gui::gridToRtf(*grid);
        const int paperWidth = rtfNumber(rtf, "paperw");
        const int paperHeight = rtfNumber(rtf, "paperh");
        const int left = rtfNumber(rtf, "margl");
        const int right = rtfNumber(rtf, "margr");
        ASSERT_GT(paperWidth, 0);
        ASSERT_GT(left, 0);
        ASSERT_GT(right, 0);
        EXPECT_GT(rtfNumber(rtf, "margt"), 0);
        EXPECT_GT(rtfNumber(rtf, "margb"), 0);
        EXPECT_EQ(rtf.find("\\landscape") != std::string::npos, c.landscape);
        EXPECT_EQ(paperWidth > paperHeight, c.landscape);
        EXPECT_EQ(rtfNumber(rtf, "pgwsxn"), paperWidth);

        const std::string firstRow = rtf.substr(0, rtf.find("\\row"));
        const int tableWidth = std::atoi(firstRow.c_str() + firstRow.rfind("\\cellx") + 6);
        const int textWidth = paperWidth - left - right;
        EXPECT_LE(tableWidth, textWidth);
        if (c.scaled)
            EXPECT_GT(tableWidth, textWidth - 8);
        else if (c.columnWidth >= 190)
            EXPECT_EQ(tableWidth, 4 * c.columnWidth * 15);
        else
            EXPECT_GE(tableWidth, 4 * c.columnWidth * 15); // widened to its texts
        // Shrunk columns take a smaller font with them.
        EXPECT_EQ(rtfNumber(rtf.substr(rtf.find("\\sectd")), "fs") < 20, c.scaled);
    }
}

// A word processor breaks a word too long for its cell anywhere: every
// column is at least as wide as its widest word or entry in the document's
// font, headers in bold, and a short text stands on one line.
TEST(GridExport, RtfColumnsHoldTheirWordsWhole)
{
    DataGrid grid;
    grid.setColCount(3);
    grid.setRowCount(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    for (int col = 0; col < 3; ++col)
        grid.setColWidth(col, 30);
    grid.setCellText(0, 0, "Disposed wastes");
    grid.setCellText(1, 0, "Quantity");
    grid.setCellText(2, 0, "Cuts");
    grid.setCellText(0, 1, "12");
    grid.setCellText(1, 1, "1170");
    grid.setCellText(2, 1, "(570;1000-1170;1000)+(570;1000-1170;1000)");
    const std::string rtf = gui::gridToRtf(grid);
    std::vector<int> edges;
    const std::string firstRow = rtf.substr(0, rtf.find("\\row"));
    for (size_t at = firstRow.find("\\cellx"); at != std::string::npos; at = firstRow.find("\\cellx", at + 1))
        edges.push_back(std::atoi(firstRow.c_str() + at + 6));
    ASSERT_EQ(edges.size(), 3u);
    const int widths[3] = {edges[0], edges[1] - edges[0], edges[2] - edges[1]};
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(200); // a pixel a twip at 10 points
    bold.setBold(true);
    QFont plain = bold;
    plain.setBold(false);
    const QFontMetrics b(bold);
    const QFontMetrics p(plain);
    const int gaps = 140;
    EXPECT_GT(widths[0] - gaps, b.horizontalAdvance("Disposed wastes")); // short: one line
    EXPECT_GT(widths[1] - gaps, b.horizontalAdvance("Quantity"));
    EXPECT_GT(widths[2] - gaps, p.horizontalAdvance("(570;1000-1170;1000)+(570;1000-1170;1000)"));
    EXPECT_EQ(rtfNumber(rtf.substr(rtf.find("\\sectd")), "fs"), 20);
}

// Runs a poppler tool and returns its output; empty when it failed.
std::string runTool(const std::string& command)
{
    std::string out;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    if (::pclose(pipe) != 0)
        out.clear();
    return out;
}

int pdfPages(const std::string& path)
{
    const std::string info = runTool("pdfinfo '" + path + "'");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

std::string pdfPageText(const std::string& path, int page)
{
    const std::string n = std::to_string(page);
    return runTool("pdftotext -layout -f " + n + " -l " + n + " '" + path + "' -");
}

class GridPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty() || QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) not installed";
    }

    static void toPdf(QPrinter& printer, const std::string& path)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
    }

    platform::test::TempHome m_home;
};

TEST_F(GridPrint, LongGridRepeatsHeaderOnEveryPage)
{
    auto grid = makeGrid(200);
    for (int i = 0; i < 200; ++i) {
        grid->setCellInt(0, 2 + i, i + 1);
        grid->setCellText(4, 2 + i, QStringLiteral("Part%1").arg(i + 1));
    }
    QPrinter printer(QPrinter::ScreenResolution);
    const std::string path = m_home.file("grid.pdf");
    toPdf(printer, path);
    gui::GridPrintOptions options;
    options.title = "Sawrill - test";
    options.headerLines = QStringList{"DEMAND"};
    options.pageNumberFormat = "Page %1";
    ASSERT_TRUE(gui::printGrid(*grid, printer, options));

    const int pages = pdfPages(path);
    ASSERT_GT(pages, 1);
    std::string all;
    for (int page = 1; page <= pages; ++page) {
        const std::string text = pdfPageText(path, page);
        EXPECT_NE(text.find("DEMAND"), std::string::npos) << "page " << page;
        EXPECT_NE(text.find("Label"), std::string::npos) << "page " << page;
        EXPECT_NE(text.find("Size"), std::string::npos) << "page " << page;
        EXPECT_NE(text.find("Page " + std::to_string(page)), std::string::npos) << "page " << page;
        EXPECT_EQ(text.find("Secret"), std::string::npos) << "page " << page;
        all += text;
    }
    EXPECT_NE(all.find("Part1\n"), std::string::npos);
    EXPECT_NE(all.find("Part200"), std::string::npos);
    EXPECT_NE(runTool("pdfinfo '" + path + "'").find("Sawrill - test"), std::string::npos);
}

TEST_F(GridPrint, WithoutRepeatedRowsOnlyTheFirstPageHasThem)
{
    auto grid = makeGrid(200);
    QPrinter printer(QPrinter::ScreenResolution);
    const std::string path = m_home.file("once.pdf");
    toPdf(printer, path);
    gui::GridPrintOptions options;
    options.repeatFixedRows = false;
    options.pageNumbers = false;
    options.orientation = QPageLayout::Landscape;
    ASSERT_TRUE(gui::printGrid(*grid, printer, options));
    const int pages = pdfPages(path);
    ASSERT_GT(pages, 1);
    EXPECT_NE(pdfPageText(path, 1).find("Label"), std::string::npos);
    EXPECT_EQ(pdfPageText(path, 2).find("Label"), std::string::npos);
}

TEST_F(GridPrint, JobPrintsGridsOneUnderAnother)
{
    DataGrid title;
    title.setColCount(1);
    title.setRowCount(1);
    title.setFixedRows(0);
    title.setFixedCols(0);
    title.setDefaultColWidth(300);
    auto first = makeGrid();
    auto second = makeGrid();
    second->setCellText(4, 2, "Second table");

    QPrinter printer(QPrinter::ScreenResolution);
    const std::string path = m_home.file("job.pdf");
    toPdf(printer, path);
    gui::GridPrintOptions options;
    gui::GridPrintJob job;
    ASSERT_TRUE(job.begin(printer, options));
    title.setCellText(0, 0, "Utilized parts");
    EXPECT_TRUE(job.addGrid(title, options));
    EXPECT_TRUE(job.addGrid(*first, options, 1.0 / 30));
    title.setCellText(0, 0, "Cuts");
    EXPECT_TRUE(job.addGrid(title, options, 0.04));
    EXPECT_TRUE(job.addGrid(*second, options, 1.0 / 30));
    ASSERT_TRUE(job.end());

    EXPECT_EQ(pdfPages(path), 1);
    const std::string text = pdfPageText(path, 1);
    const size_t a = text.find("Utilized parts");
    const size_t b = text.find("Cuts");
    const size_t c = text.find("Second table");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    ASSERT_NE(c, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
}

// The right edge of a word on the page, from pdftotext's word boxes; -1 when absent.
double wordEdge(const std::string& path, const std::string& word, const char* edge, double* pageWidth)
{
    const std::string boxes = runTool("pdftotext -bbox -f 1 -l 1 '" + path + "' -");
    const size_t page = boxes.find("<page width=\"");
    *pageWidth = page == std::string::npos ? 0.0 : std::atof(boxes.c_str() + page + 13);
    const size_t at = boxes.find(">" + word + "</word>");
    if (at == std::string::npos)
        return -1.0;
    const std::string attribute = std::string(edge) + "=\"";
    const size_t where = boxes.rfind(attribute, at);
    return std::atof(boxes.c_str() + where + attribute.size());
}

double wordRightEdge(const std::string& path, const std::string& word, double* pageWidth)
{
    return wordEdge(path, word, "xMax", pageWidth);
}

TEST_F(GridPrint, EachMarginIsItsOwn)
{
    DataGrid grid;
    grid.setColCount(1);
    grid.setRowCount(1);
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setCellText(0, 0, "Marker");
    QPrinter printer(QPrinter::ScreenResolution);
    const std::string path = m_home.file("margins.pdf");
    toPdf(printer, path);
    gui::GridPrintOptions options;
    options.marginLeft = 0.02;
    options.marginTop = 0.05;
    options.marginRight = 0.03;
    options.marginBottom = 0.04;
    ASSERT_TRUE(gui::printGrid(grid, printer, options));
    double pageWidth = 0.0;
    const double left = wordEdge(path, "Marker", "xMin", &pageWidth);
    const double top = wordEdge(path, "Marker", "yMin", &pageWidth);
    EXPECT_GT(left, pageWidth * 0.02);
    EXPECT_LT(left, pageWidth * 0.02 + 8);
    const std::string boxes = runTool("pdftotext -bbox -f 1 -l 1 '" + path + "' -");
    const size_t at = boxes.find("height=\"");
    ASSERT_NE(at, std::string::npos);
    const double pageHeight = std::atof(boxes.c_str() + at + 8);
    EXPECT_GT(top, pageHeight * 0.05);
    EXPECT_LT(top, pageHeight * 0.05 + 12);
}

TEST_F(GridPrint, WideGridFitsThePageWidthOnlyWhenAsked)
{
    auto grid = makeGrid();
    for (int col = 0; col < grid->colCount(); ++col)
        grid->setColWidth(col, 600);
    grid->setCellText(4, 2, "Rightmost");
    gui::GridPrintOptions options;
    for (bool fit : {true, false}) {
        QPrinter printer(QPrinter::ScreenResolution);
        const std::string path = m_home.file(fit ? "fit.pdf" : "wide.pdf");
        toPdf(printer, path);
        options.fitToPageWidth = fit;
        ASSERT_TRUE(gui::printGrid(*grid, printer, options));
        double pageWidth = 0.0;
        const double right = wordRightEdge(path, "Rightmost", &pageWidth);
        ASSERT_GT(pageWidth, 0.0);
        if (fit) {
            EXPECT_GT(right, 0.0);
            EXPECT_LT(right, pageWidth * 0.95);
        } else {
            EXPECT_TRUE(right < 0.0 || right > pageWidth) << right;
        }
    }
}

// On paper a text is never cut at its column's edge: a number cut there
// reads as another number. Columns widen to their widest text (and the grid
// is then fitted to the page), rows grow to their lines.
TEST_F(GridPrint, NoTextIsCutAtItsColumnEdge)
{
    struct Case {
        const char* name;
        Qt::Alignment alignment;
        int columnWidth;
        bool fit;
        int longWords; // words of a long text beside the number, 0 for "Beside"
    };
    const Case cases[] = {
        {"left in a narrow column", Qt::AlignLeft | Qt::AlignVCenter, 40, true, 0},
        {"right in a narrow column", Qt::AlignRight | Qt::AlignVCenter, 40, true, 0},
        {"in a grid wider than the page", Qt::AlignLeft | Qt::AlignVCenter, 400, true, 0},
        {"without fitting", Qt::AlignLeft | Qt::AlignVCenter, 40, false, 0},
        {"beside a text too long for a page", Qt::AlignLeft | Qt::AlignVCenter, 40, true, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataGrid grid;
        grid.setColCount(3);
        grid.setRowCount(3);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        for (int col = 0; col < 3; ++col)
            grid.setColWidth(col, c.columnWidth);
        grid.setCellText(0, 0, "Price");
        grid.setCellAlignment(0, 0, Qt::AlignLeft | Qt::AlignVCenter); // marks the column's left
        grid.setCellText(1, 0, "Parts");
        grid.setCellAlignment(1, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid.setCellText(2, 0, "Next");
        grid.setCellReal(0, 1, 216735792);
        grid.setCellAlignment(0, 1, c.alignment);
        grid.setCellText(1, 1, "Alpha\nBravo\nCharlie\nDelta");
        QString beside = QStringLiteral("Beside");
        for (int word = 1; word <= c.longWords; ++word)
            beside += QStringLiteral(" Shelf%1").arg(word);
        grid.setCellText(2, 1, beside);
        grid.setCellText(0, 2, "Under");
        QPrinter printer(QPrinter::ScreenResolution);
        const std::string path = m_home.file("uncut.pdf");
        toPdf(printer, path);
        gui::GridPrintOptions options;
        options.fitToPageWidth = c.fit;
        ASSERT_TRUE(gui::printGrid(grid, printer, options));

        const std::string text = pdfPageText(path, 1);
        EXPECT_NE(text.find("216735792"), std::string::npos) << text;
        // Every line of the tall cell is there, above the next row.
        for (const char* line : {"Alpha", "Bravo", "Charlie", "Delta"})
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        double pageWidth = 0.0;
        const double numberRight = wordEdge(path, "216735792", "xMax", &pageWidth);
        const double numberLeft = wordEdge(path, "216735792", "xMin", &pageWidth);
        const double partsLeft = wordEdge(path, "Parts", "xMin", &pageWidth);
        const double priceLeft = wordEdge(path, "Price", "xMin", &pageWidth);
        EXPECT_GE(numberLeft, priceLeft - 1.0) << "the number runs out of its column's left";
        EXPECT_LT(numberRight, partsLeft) << "the number runs into the next column";
        const double deltaBottom = wordEdge(path, "Delta", "yMax", &pageWidth);
        const double underTop = wordEdge(path, "Under", "yMin", &pageWidth);
        EXPECT_LT(deltaBottom, underTop) << "the last line runs into the next row";
        if (c.fit) {
            EXPECT_LT(wordEdge(path, "Next", "xMax", &pageWidth), pageWidth);
        }
        // A long text wraps in its cell, every word on the page and above
        // the next row, and leaves the number its readable size.
        if (c.longWords > 0) {
            const std::string last = "Shelf" + std::to_string(c.longWords);
            EXPECT_NE(text.find(last + "\n"), std::string::npos) << text;
            EXPECT_LT(wordEdge(path, last, "yMax", &pageWidth), underTop);
            EXPECT_GT(numberRight - numberLeft, 30.0);
        }
    }
}

struct PdfWord {
    std::string text;
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
    int page = 0;
};

// Every word of a PDF, page by page in reading order, from pdftotext's word boxes.
std::vector<PdfWord> pdfWords(const std::string& path, double* pageWidth = nullptr)
{
    const std::string boxes = runTool("pdftotext -bbox '" + path + "' -");
    std::vector<PdfWord> words;
    int page = 0;
    for (size_t at = 0; (at = boxes.find('<', at)) != std::string::npos; ++at) {
        if (boxes.compare(at, 6, "<page ") == 0) {
            ++page;
            if (pageWidth)
                *pageWidth = std::atof(boxes.c_str() + boxes.find("width=\"", at) + 7);
            continue;
        }
        if (boxes.compare(at, 6, "<word ") != 0)
            continue;
        PdfWord word;
        word.page = page;
        auto attribute = [&](const char* name) {
            return std::atof(boxes.c_str() + boxes.find(std::string(name) + "=\"", at) + std::strlen(name) + 2);
        };
        word.xMin = attribute("xMin");
        word.xMax = attribute("xMax");
        word.yMin = attribute("yMin");
        word.yMax = attribute("yMax");
        const size_t start = boxes.find('>', at) + 1;
        word.text = boxes.substr(start, boxes.find("</word>", start) - start);
        words.push_back(word);
    }
    return words;
}

// A list of cuts is read entry by entry: on paper and in pictures a cell
// breaks its lines only after '+', ';', ')' or a blank, never inside a
// number, and an entry wider than its column widens the column instead.
TEST_F(GridPrint, ListsWrapBetweenEntriesNeverInsideANumber)
{
    QString cuts;
    for (int i = 0; i < 30; ++i)
        cuts += (i ? QStringLiteral("+") : QString()) + QStringLiteral("(570;1000-1170;%1)").arg(1000 + 7 * i);
    struct Case {
        const char* name;
        bool wordWrap;
        int columnWidth;
        QString text;
    };
    const Case cases[] = {
        {"a long list of cuts", false, 80, cuts},
        // Narrow, so a few cuts already fill most of a page.
        {"cuts in a grid that wraps", true, 80, cuts.left(cuts.indexOf(QStringLiteral("+(570;1000-1170;1084)")))},
        {"an entry wider than a narrow wrapping column", true, 30, QStringLiteral("216735792+(12;34-5678;90)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataGrid grid;
        grid.setColCount(2);
        grid.setRowCount(2);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        grid.setWordWrap(c.wordWrap);
        grid.setColWidth(0, c.columnWidth);
        grid.setColWidth(1, 60);
        grid.setCellText(0, 0, "Cuts");
        grid.setCellText(1, 0, "Next");
        grid.setCellText(0, 1, c.text);
        grid.setCellText(1, 1, "Z");
        QPrinter printer(QPrinter::ScreenResolution);
        const std::string path = m_home.file("cuts.pdf");
        toPdf(printer, path);
        ASSERT_TRUE(gui::printGrid(grid, printer, gui::GridPrintOptions{}));

        double pageWidth = 0.0;
        std::string joined;
        double nextLeft = -1.0;
        double cutsRight = 0.0;
        const std::string text = c.text.toStdString();
        int lines = 0;
        for (const PdfWord& word : pdfWords(path, &pageWidth)) {
            if (word.text == "Next")
                nextLeft = word.xMin;
            if (word.text == "Cuts" || word.text == "Next" || word.text == "Z" || word.text == "1")
                continue;
            // Each line starts where an entry starts.
            if (!joined.empty()) {
                EXPECT_NE(std::string("+;)").find(joined.back()), std::string::npos)
                    << "a line breaks inside \"" << text.substr(joined.size() > 10 ? joined.size() - 10 : 0, 20)
                    << "\"";
            }
            joined += word.text;
            cutsRight = std::max(cutsRight, word.xMax);
            ++lines;
        }
        EXPECT_EQ(joined, text);
        EXPECT_GT(lines, c.text.size() > 100 ? 1 : 0); // a long list wraps
        ASSERT_GT(nextLeft, 0.0);
        EXPECT_LT(cutsRight, nextLeft) << "an entry runs out of its column";
        EXPECT_LT(cutsRight, pageWidth);
    }
}

// A title never ends a page alone: whatever room the grids before it
// leave, it stands on the page of its grid's header and first row.
TEST_F(GridPrint, ATitleStaysWithTheStartOfItsGrid)
{
    DataGrid title;
    title.setColCount(1);
    title.setRowCount(1);
    title.setFixedRows(0);
    title.setFixedCols(0);
    title.setColWidth(0, 300);
    title.setWordWrap(true);
    title.setCellText(0, 0, "Materialtitle");
    DataGrid table;
    table.setColCount(1);
    table.setRowCount(3);
    table.setFixedRows(1);
    table.setFixedCols(0);
    table.setCellText(0, 0, "Tablehead");
    table.setCellText(0, 1, "Firstrow");
    table.setCellText(0, 2, "Secondrow");
    bool movedOnce = false;
    for (int fillers = 30; fillers <= 70; ++fillers) {
        SCOPED_TRACE(fillers);
        DataGrid before;
        before.setColCount(1);
        before.setRowCount(fillers + 1);
        before.setFixedRows(1);
        before.setFixedCols(0);
        before.setCellText(0, 0, "Before");
        for (int row = 1; row <= fillers; ++row)
            before.setCellText(0, row, QStringLiteral("Filler%1").arg(row));
        QPrinter printer(QPrinter::ScreenResolution);
        const std::string path = m_home.file("titled.pdf");
        toPdf(printer, path);
        gui::GridPrintOptions options;
        gui::GridPrintJob job;
        ASSERT_TRUE(job.begin(printer, options));
        EXPECT_TRUE(job.addGrid(before, options));
        EXPECT_TRUE(job.addTitledGrid(title, table, options, 1.0 / 30, 1.0 / 30));
        ASSERT_TRUE(job.end());
        int titlePage = 0;
        int headPage = 0;
        int firstRowPage = 0;
        int lastFillerPage = 0;
        for (const PdfWord& word : pdfWords(path)) {
            if (word.text == "Materialtitle")
                titlePage = word.page;
            else if (word.text == "Tablehead" && headPage == 0)
                headPage = word.page;
            else if (word.text == "Firstrow")
                firstRowPage = word.page;
            else if (word.text == "Filler" + std::to_string(fillers))
                lastFillerPage = word.page;
        }
        ASSERT_GT(titlePage, 0);
        EXPECT_EQ(titlePage, headPage);
        EXPECT_EQ(titlePage, firstRowPage);
        movedOnce = movedOnce || titlePage > lastFillerPage;
        if (movedOnce && titlePage == lastFillerPage + 1 && lastFillerPage == 1)
            break; // past the foot of the first page
    }
    EXPECT_TRUE(movedOnce) << "no filler left the title too little room";
}

// A cell of many lines keeps every line inside its row on paper, also
// where its lines are drawn in a taller font than the cell's own (Chinese
// characters falling back from a Latin font) or in such a font itself.
TEST_F(GridPrint, EveryLineOfATallCellStaysInItsRowInEveryFont)
{
    for (const char* family : {"DejaVu Sans", "WenQuanYi Micro Hei"}) {
        SCOPED_TRACE(family);
        DataGrid grid;
        QFont font{QString::fromLatin1(family)};
        font.setPointSize(9);
        grid.setFont(font);
        grid.setColCount(2);
        grid.setRowCount(3);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        grid.setColWidth(0, 150);
        grid.setColWidth(1, 80);
        grid.setCellText(0, 0, QStringLiteral("Top"));
        grid.setCellText(1, 0, QString::fromUtf8("\u5e9f\u6599")); // "waste"
        QStringList lines;
        for (int i = 0; i < 12; ++i)
            lines << QString::fromUtf8("\u4f59\u6599 %1x - 550x%2").arg(i + 1).arg(50 + i);
        grid.setCellText(0, 1, lines.join(QLatin1Char('\n')));
        grid.setCellText(1, 1, QString::fromUtf8("\u5e9f\u6599"));
        grid.setCellText(0, 2, QStringLiteral("Under"));
        QPrinter printer(QPrinter::HighResolution);
        const std::string path = m_home.file("tall.pdf");
        toPdf(printer, path);
        ASSERT_TRUE(gui::printGrid(grid, printer, gui::GridPrintOptions{}));

        // The page as a picture: a grid line is a row of grey pixels; none
        // may cross a line of the cell, which the cell's clip would cut.
        constexpr double kDpi = 150.0;
        const std::string png = m_home.file("tall");
        ASSERT_EQ(runTool("pdftoppm -r 150 -gray -f 1 -l 1 -singlefile -png '" + path + "' '" + png + "' && echo ok"),
                  "ok\n");
        const QImage page(QString::fromStdString(png + ".png"));
        ASSERT_FALSE(page.isNull());
        auto crossedByALine = [&](const PdfWord& w) {
            const int left = static_cast<int>(w.xMin * kDpi / 72.0) + 1;
            const int right = static_cast<int>(w.xMax * kDpi / 72.0) - 1;
            // A little inside the box: its glyphs, not the font's whole height.
            const int top = static_cast<int>(w.yMin * kDpi / 72.0) + 2;
            const int bottom = static_cast<int>(w.yMax * kDpi / 72.0) - 2;
            for (int y = top; y <= bottom; ++y) {
                int grey = 0;
                for (int x = left; x <= right; ++x) {
                    const int v = qGray(page.pixel(x, y));
                    grey += v >= 96 && v <= 228 ? 1 : 0;
                }
                if (grey * 10 >= (right - left + 1) * 9)
                    return true;
            }
            return false;
        };
        std::vector<bool> found(12, false);
        for (const PdfWord& word : pdfWords(path))
            for (int i = 0; i < 12; ++i)
                if (word.text == "550x" + std::to_string(50 + i)) {
                    found[static_cast<size_t>(i)] = true;
                    EXPECT_FALSE(crossedByALine(word)) << "line " << i + 1 << " is cut by its row's edge";
                }
        for (int i = 0; i < 12; ++i)
            EXPECT_TRUE(found[static_cast<size_t>(i)]) << "line " << i + 1 << " is missing";
    }
}

// A table too wide for its page at the screen's size wraps its titles,
// onto two lines where that is enough, before its type shrinks: eight
// columns of short figures under long titles (widened to them on screen)
// print in the grid's own size, every title word on the page.
TEST_F(GridPrint, ATooWideTableWrapsItsTitlesBeforeItsTypeShrinks)
{
    // No word in two titles, so that each word tells its title's lines.
    const char* titles[] = {"Material",       "Total covered area",    "Reused waste",   "Disposed remnants overall",
                            "Surface of stock sheets.", "The cutting length.", "Price in euros", "Number utilized parts"};
    DataGrid grid;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    grid.setFont(font);
    grid.setColCount(8);
    grid.setRowCount(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    for (int col = 0; col < 8; ++col) {
        grid.setColWidth(col, 70);
        grid.setCellText(col, 0, QString::fromLatin1(titles[col]));
        grid.setCellText(col, 1, col == 0 ? QStringLiteral("Oak") : QStringLiteral("%1").arg(1234567 + col));
    }
    grid.widenColumnsToTitles();
    ASSERT_GT(grid.columnsWidth(), 800); // wider than a page at this size
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const std::string path = m_home.file("titles.pdf");
    toPdf(printer, path);
    ASSERT_TRUE(gui::printGrid(grid, printer, gui::GridPrintOptions{}));

    double pageWidth = 0.0;
    const std::vector<PdfWord> words = pdfWords(path, &pageWidth);
    // The page number is printed at 8 pt: the words' heights give the
    // table's size against it.
    const PdfWord* number = nullptr;
    const PdfWord* oak = nullptr;
    for (const PdfWord& word : words) {
        if (word.text == "1" && (!number || word.yMin > number->yMin))
            number = &word;
        if (word.text == "Oak")
            oak = &word;
        EXPECT_LT(word.xMax, pageWidth) << word.text;
    }
    ASSERT_TRUE(number && oak);
    const double points = 8.0 * (oak->yMax - oak->yMin) / (number->yMax - number->yMin);
    EXPECT_NEAR(points, 9.0, 0.2);
    // Every title whole, over at most two lines.
    for (const char* title : titles) {
        std::vector<double> lines;
        for (const QString& part : QString::fromLatin1(title).split(QLatin1Char(' '))) {
            const auto at = std::find_if(words.begin(), words.end(),
                                         [&](const PdfWord& w) { return w.text == part.toStdString(); });
            ASSERT_NE(at, words.end()) << part.toStdString();
            if (std::none_of(lines.begin(), lines.end(), [&](double y) { return std::abs(y - at->yMin) < 1.0; }))
                lines.push_back(at->yMin);
        }
        EXPECT_LE(lines.size(), 2u) << title;
    }
}

TEST(GridPrintFailure, UnwritableTargetFails)
{
    platform::test::TempHome home;
    auto grid = makeGrid();
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(home.file("missing/folder/out.pdf")));
    EXPECT_FALSE(gui::printGrid(*grid, printer, gui::GridPrintOptions{}));
}

} // namespace
