// Printing and saving what the results show, through the real window after
// a real run: plans by page range, statistics, report and data grids to PDF;
// the shown plan and every plan as pictures; the shown plan as DXF; the
// statistics and report grids as workbooks, delimited text and RTF; the
// piece list; and every failure named, never passed off as done.

#include "control/cutting_software_2d.h"
#include "dialogs/history_dialogs.h"
#include "dialogs/technical_settings_2d.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/stock_grid_records.h"
#include "model/materials_edgebands.h"
#include "model/solution2d.h"
#include "model/stock_history_files.h"
#include "output/dxf_export_options.h"
#include "output/image_size.h"
#include "output/piece_list.h"
#include "output/plan_image_files.h"
#include "output/print_options.h"
#include "output/print_statistics_options.h"
#include "output/tests/dxf_test_reader.h"
#include "output/tests/pdf_pixels.h"
#include "platform/gui/spreadsheet.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/gui/tests/workbook_xml.h"
#include "platform/tests/c_library_locale.h"
#include "pick_language.h"
#include "ui_events.h"
#include "program_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMenu>
#include <QTest>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace {

using mwtest::StartedProgramTest;
using mwtest::type;

// Drives the real main window after a real run and checks every print and export by reading back
// what it writes: PDFs through the pdfinfo and pdftotext tools, pictures by size and leading
// bytes, DXF through the test reader, and workbooks through the spreadsheet reader. The fixture's
// SetUp types sheet and bar demand, stock and an edge band, then starts the run, so each test
// begins with at least two sheet plans and the statistics, bar and extra tabs. Each test scripts
// the dialogs it expects on an answer object, triggers the command, then calls verifyDone. runTool
// starts a tool, waits up to 30 seconds and returns its standard output decoded as UTF-8, or an
// empty string if the tool has not finished by then.
QString runTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// True only when both pdfinfo and pdftotext are found on the search path. Every PDF test checks
// this first and skips, because without the tools pdfInfo and pdfText return empty strings and
// each check would fail for that reason alone.
bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Returns the trimmed text after "field:" on the first pdfinfo line that starts with it, so a line
// "Pages:     3" read for "Pages" gives "3". The result is empty when the tool fails or the field
// is absent.
QString pdfInfo(const QString& pdf, const QString& field)
{
    for (const QString& line : runTool(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n')))
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    return {};
}

int pdfPages(const QString& pdf)
{
    const QString pages = pdfInfo(pdf, QStringLiteral("Pages"));
    // -1 marks a missing Pages line, such as a file that was never written, so it differs from any
    // real count. A value that is not a number would come back as 0 from toInt.
    return pages.isEmpty() ? -1 : pages.toInt();
}

QString pdfText(const QString& pdf)
{
    // -layout keeps the page's columns side by side in the text, and "-" sends the text to
    // standard output, which runTool captures.
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

bool exists(const QString& path)
{
    // Used after refused or failed commands to check that nothing was left at the path.
    return platform::fileExists(path.toStdString());
}

// SetUp leaves every test a finished run with at least two sheet plans, the edge band report and
// the bar statistics, and a temporary folder for every file a test writes.
class PrintingTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        // A fatal failure in the base fixture means no started window, so the steps below are
        // skipped instead of acting on it.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // To look at what the tests wrote.
        if (qEnvironmentVariableIsSet("SAWRILL_KEEP_TEST_FILES"))
            dir.setAutoRemove(false);
        // A fixed window size gives the plan image and the grids the same size on every run, and
        // the picture tests compare against those sizes.
        f2D->resize(1200, 800);
        QCoreApplication::processEvents();
        // Both grids go back to one row, so the rows typed below start at the first data row
        // whatever an earlier test left in them.
        ResetGridToOneRow(*f2D->sgParts);
        ResetStockGridToOneRow(*f2D->sgStock, project);

        // Two sheet plans (a large piece alone, four small ones together),
        // bars, and an edge band so the extra reports show.
        f2D->cbCant->setChecked(true);
        // The band has to be in the catalog before a part's band cell names it, or "ABS" would be
        // a name with no entry behind it.
        edgeband_as_number abs;
        abs.name = my_w_string("ABS");
        abs.price = 0.5;
        project.edge_band_catalog.add(abs);
        // One 900 x 700 piece and four 450 x 350 pieces of Oak give the two sheet plans: 2 x 450 =
        // 900 fits the 1000 length and 2 x 350 = 700 fits the 800 width, so the four share one
        // sheet. The rows with width 0 are the bars.
        demandRow(0, "900", "700", "1", "Oak");
        demandRow(1, "450", "350", "4", "Oak");
        demandRow(2, "1200", "0", "5", "Steel");
        gui::DataGrid& parts = *f2D->sgParts;
        // The band goes on the top edge of the second data row, the four small pieces, so the band
        // report has a row to show.
        parts.setCellText(project.parts_band_top_col, parts.firstDataRow() + 1, QStringLiteral("ABS"));
        // Ten 1000 x 800 Oak sheets and three 6000-long Steel bars. The later tests look for
        // "1000" in plan prints and for "6000" in the bar pictures.
        stockRow(0, "1000", "800", "10", "Oak");
        stockRow(1, "6000", "0", "3", "Steel");
        // The responder is in place before the click, so a dialog raised during the run is handled
        // by it and checked by verifyDone.
        gui::ScriptedResponder script;
        mwtest::clickStart();
        QCoreApplication::processEvents();
        script.verifyDone();
        // The tests below need a second sheet tab (showTab(1)), the extra tab that exists because
        // of the band, and the 1D tab that exists because of the bars.
        ASSERT_GE(sheets(), 2);
        ASSERT_GE(f2D->PageC->indexOf(f2D->tsExtra), 0);
        ASSERT_GE(f2D->PageC->indexOf(f2D->ts1D), 0);
    }
    void TearDown() override
    {
        closeQuietly();
        StartedProgramTest::TearDown();
    }

    // The n-th data row.
    void demandRow(int n, const QString& length, const QString& width, const QString& quantity,
                   const QString& material)
    {
        // n counts from the first data row, so the header rows above it are never typed into.
        mwtest::typeDemandRow(f2D->sgParts->firstDataRow() + n, length, width, quantity, material);
    }
    void stockRow(int n, const QString& length, const QString& width, const QString& quantity,
                  const QString& material)
    {
        mwtest::typeStockRow(f2D->sgStock->firstDataRow() + n, length, width, quantity, material);
    }

    // The number of 2D solutions is also the number of sheet tabs, which sit in front of the
    // statistics tabs in PageC.
    static int sheets() { return g_engine->solutions_2d().count(); }
    // The reference can be written through: one test sets a plan's length to zero this way.
    static Solution2D& plan(int i) { return mwtest::sheetPlanToChange(i); }
    void showTab(int index)
    {
        // processEvents lets the tab change be handled before the command that follows reads which
        // tab is in front.
        f2D->PageC->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }
    void showTab(QWidget* page) { showTab(f2D->PageC->indexOf(page)); }
    QString file(const QString& name) const { return dir.filePath(name); }
    // The tab's caption is the title the prints and exports are expected to put above that table.
    static QString tableCaption(gui::PageControl* pages, QWidget* tab) { return pages->tabText(pages->indexOf(tab)); }

    // Every file a test writes goes under this folder, through file(); it is removed when the
    // fixture ends unless the environment variable above is set.
    QTemporaryDir dir;
};

TEST_F(PrintingTest, PlansPrintTheChosenRangeThroughThePrintOptions)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    const int n = sheets();
    // The dialog counts the sheet tabs and the statistics tabs after them.
    const int lastPage = f2D->PageC->count();
    ASSERT_GT(lastPage, n);
    // Each case gives a print range, the sheet tab in front, the sheets across a page, and the
    // page count the PDF must have.
    struct Case {
        const char* name;
        std::optional<gui::PrintRangeOption> range; // none: the range the window proposes
        int from, to;
        int shown; // the sheet tab in front
        int across;
        int pages; // 0: no job, no file
    };
    // With n = 2: pages 2 to lastPage keep only the second sheet, one page; pages 3 to lastPage
    // hold only statistics, so nothing prints; two across gives (2 + 1) / 2 = 1 page, and with n =
    // 3 it would give 2.
    const Case cases[] = {
        {"the proposed range is every sheet", {}, 0, 0, 0, 1, n},
        {"a range into the statistics pages is held to the sheets", gui::PrintRangeOption::PageRange, 2, lastPage, 0,
         1, n - 1},
        {"a range of statistics pages prints nothing", gui::PrintRangeOption::PageRange, n + 1, lastPage, 0, 1, 0},
        {"the selection is the shown sheet", gui::PrintRangeOption::Selection, 0, 0, 1, 1, 1},
        {"the current page is the shown sheet", gui::PrintRangeOption::CurrentPage, 0, 0, 1, 1, 1},
        {"all pages, two sheets across", gui::PrintRangeOption::AllPages, 0, 0, 0, 2, (n + 1) / 2},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tab in front decides what Selection and CurrentPage print, so it is set before each
        // click.
        showTab(c.shown);
        // k numbers the files, so each case reads back its own PDF and never an earlier one.
        const QString pdf = file(QStringLiteral("plans%1.pdf").arg(k++));
        gui::test::Answers answers;
        answers.expectModal(
            [&](gui::Form&) {
                // The options dialog is answered with the case's sheets across, which sets how
                // many plans share a page.
                fPrintOptions->udHorizontal->setPosition(c.across);
                return gui::ModalResult::Ok;
            },
            QStringLiteral("fPrintOptions"));
        // A case with a range answers the print dialog with it; a case without one takes the range
        // the window proposes.
        if (c.range)
            answers.expectPrint(pdf, *c.range, c.from, c.to);
        else
            answers.expectPrint(true, pdf);
        // The click goes through the toolbar button itself, so the button's enabled state and its
        // handler are both exercised.
        QTest::mouseClick(f2D->tbPrintDiagrams, Qt::LeftButton);
        answers.verifyDone();
        // A range with no sheet in it must start no job at all, so no file may exist.
        if (c.pages == 0) {
            EXPECT_FALSE(exists(pdf));
            continue;
        }
        EXPECT_EQ(pdfPages(pdf), c.pages);
        EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Sawrill - Results"));
        // "1000" is the Oak sheet's length, which each printed plan carries in its text.
        EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("1000"))) << pdfText(pdf).toStdString();
    }
    // fPrintOptions is a shared form whose settings outlive this test, so the sheets across go
    // back to 1 for the tests after it.
    showTab(0);
    fPrintOptions->udHorizontal->setPosition(1);

    // Cancel in the options prints nothing and asks nothing more.
    gui::test::Answers answers;
    // Only the options dialog is scripted, so a print dialog shown after Cancel would not match
    // the script.
    answers.expectModal(gui::ModalResult::Cancel, QStringLiteral("fPrintOptions"));
    f2D->tbPrintDiagramsClick();
    answers.verifyDone();
}

// The sample's glass printed with sheets per page and margins the print
// options take, the narrowest among them: every page shows its plans, and
// no figure of a caption is shortened, however narrow its cell. Sheets per
// page that do not fit between the margins are refused with a word.
TEST_F(PrintingTest, EveryPrintOptionDrawsThePlansWithTheirFiguresWhole)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    // The fixture's rows are cleared, so only the glass sample below is planned.
    ResetGridToOneRow(*f2D->sgParts);
    ResetStockGridToOneRow(*f2D->sgStock, project);
    // Five glass sizes in 3 + 5 + 7 + 6 + 3 = 24 pieces, planned on the 3000 x 2000 sheets typed
    // below.
    const char* sample[][3] = {
        {"620", "570", "3"}, {"600", "500", "5"}, {"650", "540", "7"}, {"890", "510", "6"}, {"740", "680", "3"}};
    for (int i = 0; i < 5; ++i)
        demandRow(i, sample[i][0], sample[i][1], sample[i][2], "glass");
    stockRow(0, "3000", "2000", "10", "glass");
    {
        gui::ScriptedResponder script;
        // F9 in the parts grid starts the run here, where the fixture clicks Start.
        QTest::keyClick(f2D->sgParts, Qt::Key_F9);
        script.verifyDone();
    }
    ASSERT_GE(sheets(), 2);
    showTab(0);
    // Each plan's caption figure: its covered area with up to 15 significant digits and "^2", so
    // an area of 1234567 becomes "1234567^2". The text check below needs each figure whole.
    QStringList figures;
    for (int i = 0; i < sheets(); ++i)
        figures << QString::number(FractionToDouble(plan(i).area_covered), 'g', 15) + QStringLiteral("^2");

    struct Case {
        int across, down, margin;
        bool readable; // cells wide enough to read the captions back
        bool refused;  // the options refuse it
    };
    int k = 0;
    // 9 x 9 with margins of 14 is accepted but too small to read; margins of 15 and 50 leave no
    // room and are refused.
    for (const Case c : {Case{3, 1, 20, true, false}, Case{2, 1, 1, true, false}, Case{1, 1, 50, true, false},
                         Case{9, 9, 14, false, false}, Case{9, 9, 15, false, true}, Case{9, 9, 50, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.across << " x " << c.down << ", margins " << c.margin);
        const QString pdf = file(QStringLiteral("options%1.pdf").arg(k++));
        gui::test::Answers answers;
        answers.expectModal(
            [&](gui::Form&) {
                fPrintOptions->udHorizontal->setPosition(c.across);
                fPrintOptions->udVertical->setPosition(c.down);
                // The same margin goes on all four sides, so the space left is the page less twice
                // the margin each way.
                for (gui::UpDown* margin : {fPrintOptions->udTopPrinterMargin, fPrintOptions->udLeftPrinterMargin,
                                            fPrintOptions->udRightPrinterMargin, fPrintOptions->udBottomPrinterMargin})
                    margin->setPosition(c.margin);
                if (!c.refused)
                    return gui::ModalResult::Ok;
                // OK is refused with a word and the options stay open.
                QTest::mouseClick(fPrintOptions->bbOk, Qt::LeftButton);
                EXPECT_EQ(fPrintOptions->modalResult(), gui::ModalResult::None);
                return gui::ModalResult::Cancel;
            },
            QStringLiteral("fPrintOptions"));
        // A refused case expects the message and no print dialog; an accepted case prints every
        // page.
        if (c.refused)
            answers.expectMessage(QStringLiteral("9 x 9 sheets per page do not fit between these margins."));
        else
            answers.expectPrint(pdf, gui::PrintRangeOption::AllPages);
        QTest::mouseClick(f2D->tbPrintDiagrams, Qt::LeftButton);
        answers.verifyDone();
        if (c.refused) {
            EXPECT_FALSE(exists(pdf));
            continue;
        }
        // The page count is the sheet count rounded up to whole pages: 5 sheets at 3 x 1 give (5 +
        // 3 - 1) / 3 = 2.
        const int perPage = c.across * c.down;
        const int pages = pdfPages(pdf);
        ASSERT_EQ(pages, (sheets() + perPage - 1) / perPage);
        for (int page = 1; page <= pages; ++page) {
            // Dark pixels on each page show the plans were drawn, even where the text is too small
            // to read back.
            EXPECT_GT(output::test::pdfDarkPixels(pdf, page, dir.path()), 0) << "page " << page;
        }
        const QString text = pdfText(pdf);
        // "3000" is the glass sheet's length, expected in the text even at the smallest cells.
        EXPECT_TRUE(text.contains(QStringLiteral("3000"))) << text.toStdString();
        for (const QString& figure : figures) {
            // Only cases with cells wide enough are checked for whole figures, because at 9 x 9
            // pdftotext cannot read the captions.
            if (c.readable) {
                EXPECT_TRUE(text.contains(figure)) << figure.toStdString() << " in " << text.toStdString();
            }
        }
    }
    // The shared options form goes back to one sheet per page and margins of 1 for the tests after
    // this one.
    fPrintOptions->udHorizontal->setPosition(1);
    fPrintOptions->udVertical->setPosition(1);
    for (gui::UpDown* margin : {fPrintOptions->udTopPrinterMargin, fPrintOptions->udLeftPrinterMargin,
                                fPrintOptions->udRightPrinterMargin, fPrintOptions->udBottomPrinterMargin})
        margin->setPosition(1);
}

TEST_F(PrintingTest, ResultGridsTakeNoTypingPastingOrClearingButCopy)
{
    gui::test::Answers answers;
    // Reads every cell, fixed rows included, and appends "+" to checked boxes, so a changed check
    // mark also shows when two snapshots are compared.
    auto cellsOf = [](const gui::DataGrid& g) {
        QStringList cells;
        for (int r = 0; r < g.rowCount(); ++r)
            for (int c = 0; c < g.colCount(); ++c)
                cells << g.cellText(c, r) + (g.hasCheckBox(c, r) && g.isChecked(c, r) ? QStringLiteral("+") : QString());
        return cells;
    };
    // A grid, the main tab that holds it, and, for grids inside a statistics page control, that
    // control and the grid's page; the extra and graphic grids sit straight on their tab.
    struct Shown {
        gui::DataGrid* grid;
        QWidget* tab;
        gui::PageControl* pages;
        QWidget* page;
    };
    const Shown grids[] = {
        {f2D->pgUtilizedParts2D, f2D->ts2D, f2D->pcStatistics2D, f2D->tsUtilizedParts2D},
        {f2D->pgUtilizedStock2D, f2D->ts2D, f2D->pcStatistics2D, f2D->tsUtilizedStock2D},
        {f2D->pgTaieturi2D, f2D->ts2D, f2D->pcStatistics2D, f2D->tsTaieturi2D},
        {f2D->pgMaterialStatistics2D, f2D->ts2D, f2D->pcStatistics2D, f2D->tsMaterialStatistics2D},
        {f2D->pgDiagram, f2D->ts2D, f2D->pcStatistics2D, f2D->tsDiagram},
        {f2D->pgMiscel2D, f2D->ts2D, f2D->pcStatistics2D, f2D->tsMiscel2D},
        {f2D->pgUtilizedParts1D, f2D->ts1D, f2D->pcStatistics1D, f2D->tsUtilizedParts1D},
        {f2D->pgMaterialStatistics1D, f2D->ts1D, f2D->pcStatistics1D, f2D->tsMaterialStatistics1D},
        {f2D->pgMiscel1D, f2D->ts1D, f2D->pcStatistics1D, f2D->tsMiscel1D},
        {f2D->pgCant, f2D->tsExtra, nullptr, nullptr},
        {f2D->pgMiscExtra, f2D->tsExtra, nullptr, nullptr},
        {f2D->pgGraphic, f2D->tsGraphic, nullptr, nullptr},
    };
    for (const Shown& s : grids) {
        gui::DataGrid& g = *s.grid;
        SCOPED_TRACE(s.grid->parentWidget()->objectName().toStdString());
        showTab(s.tab);
        // The inner page is brought in front, so the keys go to a grid that is shown.
        if (s.pages)
            s.pages->setCurrentWidget(s.page);
        QCoreApplication::processEvents();
        // The test needs a data row with computed text, or the unchanged check below would prove
        // nothing.
        ASSERT_GT(g.dataRowCount(), 0);
        const int col = g.firstVisibleDataCol();
        const int row = g.firstDataRow();
        const QStringList computed = cellsOf(g);
        // Each way of changing a cell is tried on the first visible data cell: typing with Return,
        // F2 for the editor, Delete, cut, and pasting a 2 x 2 block.
        ASSERT_TRUE(g.setFocusCell(col, row));
        g.setFocus();
        QTest::keyClicks(&g, QStringLiteral("99"));
        QTest::keyClick(&g, Qt::Key_Return);
        QTest::keyClick(&g, Qt::Key_F2);
        EXPECT_FALSE(g.isEditing());
        QTest::keyClick(&g, Qt::Key_Delete);
        QTest::keyClick(&g, Qt::Key_X, Qt::ControlModifier);
        // The clipboard holds a block of tab- and line-separated cells, so a paste that was taken
        // would overwrite two rows and two columns.
        QGuiApplication::clipboard()->setText(QStringLiteral("7\t7\n7\t7\n"));
        QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
        // A use box stays as the run left it.
        if (g.hasCheckBox(g.toAbsoluteCol(0), row)) {
            ASSERT_TRUE(g.setFocusCell(g.toAbsoluteCol(0), row));
            QTest::keyClick(&g, Qt::Key_Space);
        }
        // Every cell and check mark must match the snapshot taken before the keys.
        EXPECT_EQ(cellsOf(g), computed);
        // Copying still works.
        ASSERT_TRUE(g.setFocusCell(col, row));
        QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
        // Both sides are trimmed, since the copied text may carry a line end that the cell text
        // has no reason to hold.
        EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed(), g.cellText(col, row).trimmed());
    }
}

TEST_F(PrintingTest, StatisticsReportsAndGridsPrintToPdf)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    gui::test::Answers answers;

    // Two 2D tables, each under its tab caption, garbage waste first.
    showTab(f2D->ts2D);
    const QString stats = file(QStringLiteral("stats2d.pdf"));
    answers.expectModal(
        [](gui::Form&) {
            // Every table box is cleared first, so only the two checked after it print, whatever
            // the shared form held before.
            for (gui::CheckBox* box : fPrintStatisticsOptions2D->tableBoxes())
                box->setChecked(false);
            fPrintStatisticsOptions2D->cbTaieturi2D->setChecked(true);
            fPrintStatisticsOptions2D->cbGarbageWaste2D->setChecked(true);
            return gui::ModalResult::Ok;
        },
        QStringLiteral("fPrintStatisticsOptions2D"));
    answers.expectPrint(stats, gui::PrintRangeOption::Selection); // the one range offered
    f2D->tbPrintDiagramsClick();
    answers.verifyDone();
    EXPECT_EQ(pdfInfo(stats, QStringLiteral("Title")), QStringLiteral("Sawrill - statistics"));
    const QString text = pdfText(stats);
    // The tab captions are the titles the PDF must show; garbage waste before cuts follows the
    // print order rather than the order in which the boxes were checked.
    const QString garbage = tableCaption(f2D->pcStatistics2D, f2D->tsGarbageWaste2D);
    const QString cuts = tableCaption(f2D->pcStatistics2D, f2D->tsTaieturi2D);
    ASSERT_TRUE(text.contains(garbage) && text.contains(cuts)) << text.toStdString();
    EXPECT_LT(text.indexOf(garbage), text.indexOf(cuts));
    // The miscellaneous table was not chosen, so its title must not be in the PDF.
    EXPECT_FALSE(text.contains(tableCaption(f2D->pcStatistics2D, f2D->tsMiscel2D)));

    // The 1D statistics with nothing chosen print nothing.
    showTab(f2D->ts1D);
    // With no table chosen, no print dialog is scripted, so one shown here would not match the
    // script.
    answers.expectModal(
        [](gui::Form&) {
            for (gui::CheckBox* box : fPrintStatisticsOptions1D->tableBoxes())
                box->setChecked(false);
            return gui::ModalResult::Ok;
        },
        QStringLiteral("fPrintStatisticsOptions1D"));
    f2D->tbPrintDiagramsClick();
    answers.verifyDone();

    // The bar pictures.
    showTab(f2D->tsGraphic);
    const QString bars = file(QStringLiteral("bars.pdf"));
    // The bar tab has no options dialog: the print dialog comes straight away.
    answers.expectPrint(bars, gui::PrintRangeOption::Selection);
    f2D->tbPrintDiagramsClick();
    EXPECT_GE(pdfPages(bars), 1);
    // "6000" is the Steel bar stock's length, which the bar pictures show.
    EXPECT_TRUE(pdfText(bars).contains(QStringLiteral("6000")));

    // The extra reports as one job, each grid under its title.
    showTab(f2D->tsExtra);
    const QString extras = file(QStringLiteral("extras.pdf"));
    answers.expectPrint(extras, gui::PrintRangeOption::Selection);
    f2D->tbPrintDiagramsClick();
    const QString extraText = pdfText(extras);
    // "ABS" is the band typed in SetUp, which the band report lists by name.
    for (const char* title : {"Bands for edges", "Extra components", "Total price", "ABS"})
        EXPECT_TRUE(extraText.contains(QLatin1String(title))) << title << "\n" << extraText.toStdString();

    // The demand and stock grids under their labels.
    const QString demand = file(QStringLiteral("demand.pdf"));
    // The demand grid prints in the range the window proposes, under the "DEMAND" label that is
    // also the PDF's title.
    answers.expectPrint(true, demand);
    f2D->btnTiparesteComandaClick();
    EXPECT_EQ(pdfInfo(demand, QStringLiteral("Title")), QStringLiteral("DEMAND"));
    EXPECT_TRUE(pdfText(demand).contains(QStringLiteral("DEMAND")));
    // "450" is the length of the second demand row.
    EXPECT_TRUE(pdfText(demand).contains(QStringLiteral("450")));
    const QString stock = file(QStringLiteral("stock.pdf"));
    answers.expectPrint(true, stock);
    f2D->btnTiparesteDepozitClick();
    EXPECT_TRUE(pdfText(stock).contains(QStringLiteral("STOCK")));
    EXPECT_TRUE(pdfText(stock).contains(QStringLiteral("6000")));
    answers.verifyDone();
}

// One word and its box in PDF points, as pdftotext -bbox writes them.
struct PdfBox {
    QString text;
    double xMin, yMin, xMax, yMax;
};

// Every word of the PDF's first page with its box, and the page's width.
std::vector<PdfBox> pdfBoxes(const QString& pdf, double* pageWidth)
{
    // -f 1 -l 1 limit the output to the first page, so the page width read below is that page's.
    const QString boxes = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                                                QStringLiteral("1"), QStringLiteral("-l"),
                                                                QStringLiteral("1"), pdf, QStringLiteral("-")});
    const auto page = QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\"")).match(boxes);
    *pageWidth = page.hasMatch() ? page.captured(1).toDouble() : 0.0;
    std::vector<PdfBox> out;
    const QRegularExpression wordRe(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = wordRe.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        // Ligatures ("ﬂ") come back as the letters they join.
        QString text = m.captured(5).normalized(QString::NormalizationForm_KC);
        // The XML escapes are undone, with "&amp;" last, so "&amp;lt;" becomes the text "&lt;" and
        // not "<".
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        out.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                       m.captured(4).toDouble()});
    }
    return out;
}

// The per-material table, printed alone, keeps a readable size in every
// language: its long titles wrap rather than shrink it, and a language
// visited before leaves no widths behind (English prints the same after
// Russian as before it).
TEST_F(PrintingTest, TheMaterialTablePrintsLegiblyInEveryLanguage)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    // 0 means the first English pass has not been measured yet; the second English pass is
    // compared with it.
    double englishPoints = 0.0;
    int k = 0;
    for (const char* language : {"English", "Russian", "German", "English"}) {
        SCOPED_TRACE(language);
        // The language is picked by its shown name; -1 would mean the combo box does not list it.
        const int item = f2D->cbLanguage->findText(QLatin1String(language));
        ASSERT_GE(item, 0);
        static_cast<QComboBox*>(f2D->cbLanguage)->setCurrentIndex(item);
        QCoreApplication::processEvents();
        showTab(f2D->ts2D);
        const QString pdf = file(QStringLiteral("materials%1.pdf").arg(k++));
        gui::test::Answers answers;
        answers.expectModal(
            [](gui::Form&) {
                for (gui::CheckBox* box : fPrintStatisticsOptions2D->tableBoxes())
                    box->setChecked(false);
                fPrintStatisticsOptions2D->cbMaterialStatistics2D->setChecked(true);
                return gui::ModalResult::Ok;
            },
            QStringLiteral("fPrintStatisticsOptions2D"));
        answers.expectPrint(pdf, gui::PrintRangeOption::Selection);
        f2D->tbPrintDiagramsClick();
        answers.verifyDone();

        double pageWidth = 0.0;
        const std::vector<PdfBox> words = pdfBoxes(pdf, &pageWidth);
        ASSERT_GT(pageWidth, 0.0);
        // The page number is printed at 8 pt: the material's name against
        // it gives the table's size.
        const PdfBox* number = nullptr;
        const PdfBox* oak = nullptr;
        for (const PdfBox& w : words) {
            // Of the words "1", the one with the largest yMin is taken as the page number, in
            // place of any "1" inside the table.
            if (w.text == QStringLiteral("1") && (!number || w.yMin > number->yMin))
                number = &w;
            if (w.text == QStringLiteral("Oak"))
                oak = &w;
            // No word may run past 95 % of the page width, allowing half a point for rounding.
            EXPECT_LE(w.xMax, pageWidth * 0.95 + 0.5) << w.text.toStdString();
        }
        ASSERT_TRUE(number && oak);
        // The page number's height stands for 8 pt, and Oak's height is scaled by it: with Oak 9
        // units high and the number 10, the table prints at 7.2 pt, which passes the 7 pt floor.
        const double points = 8.0 * (oak->yMax - oak->yMin) / (number->yMax - number->yMin);
        EXPECT_GE(points, 7.0);
        // Every word of every title is on the page.
        const gui::DataGrid& grid = *f2D->pgMaterialStatistics2D;
        // Each space-separated word of every column title, row 0, must appear among the page's
        // words; a title cut short would lose one.
        for (int col = 0; col < grid.colCount(); ++col)
            for (const QString& part : grid.cellText(col, 0).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const PdfBox& w) { return w.text == part; }))
                    << part.toStdString();
        // The first pass records English; Russian and German are only checked against the 7 pt
        // floor, and the second English pass must match the first within 0.05 pt.
        if (englishPoints == 0.0) {
            englishPoints = points;
        } else if (QLatin1String(language) == QLatin1String("English")) {
            EXPECT_NEAR(points, englishPoints, 0.05);
        }
    }
}

TEST_F(PrintingTest, AReportGridPrintsWithEachOfTheFourMargins)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    // The four margins all differ, so each can be told apart. The checks below expect each setting
    // as that many hundredths of the page: left 2 gives 0.02 of the width and top 5 gives 0.05 of
    // the height.
    fPrintOptions->udTopPrinterMargin->setPosition(5);
    fPrintOptions->udLeftPrinterMargin->setPosition(2);
    fPrintOptions->udRightPrinterMargin->setPosition(3);
    fPrintOptions->udBottomPrinterMargin->setPosition(4);
    const QString pdf = file(QStringLiteral("bands.pdf"));
    gui::test::Answers answers;
    answers.expectPrint(true, pdf);
    // The band report prints without an options dialog; only the print dialog is scripted.
    f2D->tbPrintCantClick();
    answers.verifyDone();

    // Where the header line starts on the page, in points.
    const QString boxes = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression pageRe(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    const QRegularExpression wordRe(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Bands</word>"));
    const auto page = pageRe.match(boxes);
    const auto word = wordRe.match(boxes);
    ASSERT_TRUE(page.hasMatch() && word.hasMatch()) << boxes.toStdString();
    // Dividing by the page's width and height turns the position into a fraction of the page,
    // independent of the paper size.
    const double left = word.captured(1).toDouble() / page.captured(1).toDouble();
    const double top = word.captured(2).toDouble() / page.captured(2).toDouble();
    EXPECT_NEAR(left, 0.02, 0.006); // the left margin, not the top one
    EXPECT_NEAR(top, 0.05, 0.01);
}

TEST_F(PrintingTest, ShownPlanAndEveryPlanSaveAsPictures)
{
    gui::test::Answers answers;
    showTab(0);
    const QString shown = file(QStringLiteral("shown.jpeg"));
    answers.expectSaveFile(shown);
    f2D->tbSaveDiagramsClick();
    QImageReader reader(shown);
    // The format is read from the file's bytes, not from its name, so a PNG named ".jpeg" would
    // fail the check.
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull());
    // The screen's picture cut down to the drawn sheet.
    const double zoom = f2D->PlanZoom;
    const int m = f2D->PlanMargin;
    EXPECT_EQ(picture.width(), std::min(f2D->PlanImage->width(),
                                        int(FractionToDouble(plan(0).length) * zoom + 2 * m)));
    EXPECT_EQ(picture.height(), std::min(f2D->PlanImage->height(),
                                         int(FractionToDouble(plan(0).width) * zoom + 2 * m)));

    // Every plan as a series at the chosen largest side.
    answers.expectSaveFile(file(QStringLiteral("plan.jpeg")));
    answers.expectModal(
        [](gui::Form&) {
            fImageSize->eImageLargestSize->setText(QStringLiteral("600"));
            fImageSize->bbOK->click();
            return 0;
        },
        QStringLiteral("fImageSize"));
    f2D->miSaveAllImages->trigger();
    answers.verifyDone();
    for (int i = 0; i < sheets(); ++i) {
        const QString name = file(QStringLiteral("plan %1.jpeg").arg(i));
        const QImage series(name);
        ASSERT_FALSE(series.isNull()) << name.toStdString();
        // SeriesPictureSize gives the expected size from the sheet's length and width, the largest
        // side and the plan margin.
        EXPECT_EQ(series.size(), output::SeriesPictureSize(FractionToDouble(plan(i).length),
                                                           FractionToDouble(plan(i).width), 600, m));
    }
    // The series numbers from 0, so a file numbered sheets() would be one plan too many.
    EXPECT_FALSE(exists(file(QStringLiteral("plan %1.jpeg").arg(sheets()))));

    // Cancel in the size dialog writes nothing.
    answers.expectSaveFile(file(QStringLiteral("other.jpeg")));
    // Cancel in the size dialog comes after the file name is chosen, and the series must still not
    // start.
    answers.expectModal(gui::ModalResult::Cancel, QStringLiteral("fImageSize"));
    f2D->miSaveAllImagesClick();
    answers.verifyDone();
    EXPECT_FALSE(exists(file(QStringLiteral("other 0.jpeg"))));
}

// The data of a saved picture matches its name: JPEG for ".jpg" and
// ".jpeg", BMP for ".bmp", PNG for ".png", any case; any other name gets the
// type of the filter chosen in the dialog and that type's extension, and a
// name with the extension of a type not written (".gif") is refused with a
// message, nothing written. Through the Save button's click.
TEST_F(PrintingTest, ASavedPictureHoldsTheDataItsNameSays)
{
    showTab(0);
    QWidget* button = f2D->tbSaveDiagrams;
    ASSERT_TRUE(button->isVisible() && button->isEnabled());
    // Sorts a file by its leading bytes into the labels the cases expect; rfind with position 0
    // only tests for a prefix.
    auto magic = [](const QString& path) {
        const std::string bytes = mwtest::readAll(path.toStdString());
        if (bytes.rfind("\xFF\xD8\xFF", 0) == 0)
            return std::string("jpeg");
        if (bytes.rfind("BM", 0) == 0)
            return std::string("bmp");
        if (bytes.rfind("\x89PNG\r\n\x1A\n", 0) == 0)
            return std::string("png");
        return std::string("other");
    };
    // Each case gives the name typed, the filter index chosen in the dialog, the file expected on
    // disk and its type: "h.pic" with filter 1 becomes "h.pic.jpg" holding JPEG, and with filter 2
    // "i.pic.bmp" holding BMP.
    const struct {
        const char* chosen;
        int filter;
        const char* written;
        const char* type;
    } cases[] = {
        {"a.jpg", 1, "a.jpg", "jpeg"},   {"b.jpg", 2, "b.jpg", "jpeg"},   {"c.JPEG", 2, "c.JPEG", "jpeg"},
        {"d.bmp", 1, "d.bmp", "bmp"},    {"e.BMP", 1, "e.BMP", "bmp"},    {"f.png", 1, "f.png", "png"},
        {"g.PNG", 2, "g.PNG", "png"},    {"h.pic", 1, "h.pic.jpg", "jpeg"}, {"i.pic", 2, "i.pic.bmp", "bmp"},
        {"j", 1, "j.jpg", "jpeg"},       {"k", 2, "k.bmp", "bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + " with filter " + std::to_string(c.filter));
        gui::test::Answers answers;
        answers.expectSaveFile(file(QString::fromLatin1(c.chosen)), c.filter);
        // The left part of the button is the command; its arrow opens the menu.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        QCoreApplication::processEvents();
        answers.verifyDone();
        const QString written = file(QString::fromLatin1(c.written));
        ASSERT_TRUE(exists(written));
        EXPECT_EQ(magic(written), c.type);
    }

    // Names with the extension of a type not written are refused whichever filter is chosen; the
    // message expected lists the extensions that are accepted.
    for (const char* refused : {"z.gif", "y.TIFF"}) {
        SCOPED_TRACE(refused);
        gui::test::Answers answers;
        answers.expectSaveFile(file(QString::fromLatin1(refused)), 1);
        answers.expectMessage(QStringLiteral(".jpg, .jpeg, .bmp or .png"));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        QCoreApplication::processEvents();
        answers.verifyDone();
        EXPECT_FALSE(exists(file(QString::fromLatin1(refused))));
        // No file beginning with the refused name may exist either, so one saved as "z.gif" plus
        // another extension would also fail.
        EXPECT_TRUE(QDir(QFileInfo(file(QString::fromLatin1(refused))).path())
                        .entryList({QString::fromLatin1(refused) + QStringLiteral("*")})
                        .isEmpty());
    }

    // Every plan: the series follows the same rule.
    gui::test::Answers answers;
    answers.expectSaveFile(file(QStringLiteral("series.png")));
    answers.expectModal(gui::ModalResult::Ok, QStringLiteral("fImageSize"));
    f2D->miSaveAllImages->trigger();
    answers.verifyDone();
    for (int i = 0; i < sheets(); ++i)
        EXPECT_EQ(magic(file(QStringLiteral("series %1.png").arg(i))), "png") << i;
}

// Keeps the entities of one kind in the order they came in, so the first MTEXT is still the first
// one written.
std::vector<dxftest::Entity> ofKind(const std::vector<dxftest::Entity>& items, const std::string& kind)
{
    std::vector<dxftest::Entity> out;
    for (const auto& e : items)
        if (e.kind == kind)
            out.push_back(e);
    return out;
}

TEST_F(PrintingTest, ShownPlanExportsAsDxfWithAndWithoutSizes)
{
    gui::test::Answers answers;
    showTab(0);
    // The plan must not be shown mirrored, since the counts and the size text below expect it as
    // planned.
    ASSERT_FALSE(f2D->tbMirror->isDown());
    const Solution2D& shown = plan(0);
    // Every file is parsed into groups and then entities; a file that does not parse fails through
    // the wellFormed flag, not only through missing entities.
    const auto readBack = [](const QString& path) {
        bool wellFormed = false;
        const auto groups = dxftest::readGroups(mwtest::readAll(path.toStdString()), &wellFormed);
        EXPECT_TRUE(wellFormed);
        return dxftest::entities(groups);
    };

    const QString sized = file(QStringLiteral("sized.dxf"));
    answers.expectModal(gui::ModalResult::Ok, QStringLiteral("fDXFExportOptions"));
    answers.expectSaveFile(sized);
    f2D->tbDXFClick();
    const auto items = readBack(sized);
    // One outline per piece and one more, the sheet; with sizes on, each has a text, and the first
    // text is the 1000 x 800 sheet's size.
    EXPECT_EQ(ofKind(items, "LWPOLYLINE").size(), size_t(1 + shown.num_pieces));
    const auto texts = ofKind(items, "MTEXT");
    ASSERT_EQ(texts.size(), size_t(1 + shown.num_pieces));
    EXPECT_EQ(texts[0].value(1), "1000x800");

    // Without sizes the drawing holds no text, and the choice lasts.
    const QString bare = file(QStringLiteral("bare"));
    answers.expectModal(
        [](gui::Form&) {
            fDXFExportOptions->cbDXFExportSizes->setChecked(false);
            fDXFExportOptions->bbOK->click();
            return 0;
        },
        QStringLiteral("fDXFExportOptions"));
    answers.expectSaveFile(bare);
    f2D->tbDXFClick();
    const auto bareItems = readBack(bare + QStringLiteral(".dxf"));
    EXPECT_EQ(ofKind(bareItems, "LWPOLYLINE").size(), size_t(1 + shown.num_pieces));
    EXPECT_TRUE(ofKind(bareItems, "MTEXT").empty());
    // The sizes box stays off in the shared options form after OK, so the next export starts
    // without sizes.
    EXPECT_FALSE(fDXFExportOptions->cbDXFExportSizes->isChecked());

    // Closing the options any other way than OK writes nothing.
    answers.expectModal(gui::ModalResult::Cancel, QStringLiteral("fDXFExportOptions"));
    f2D->tbDXFClick();
    answers.verifyDone();
}

TEST_F(PrintingTest, StatisticsAndReportGridsExportAndReadBack)
{
    gui::test::Answers answers;
    showTab(f2D->ts2D);

    // Delimited text: each title on the second empty row after the table
    // before it, in the saving order (the diagram before the miscellaneous).
    answers.expectModal(gui::ModalResult::Ok, QStringLiteral("fPrintStatisticsOptions2D"));
    answers.expectSaveFile(file(QStringLiteral("stats")), 1);
    f2D->tbSaveDiagramsClick();
    const QStringList lines =
        QString::fromStdString(mwtest::readAll(file(QStringLiteral("stats.csv")).toStdString())).split(QStringLiteral("\r\n"));
    const std::vector<std::pair<gui::DataGrid*, QWidget*>> order = {
        {f2D->pgUtilizedParts2D, f2D->tsUtilizedParts2D}, {f2D->pgUtilizedStock2D, f2D->tsUtilizedStock2D},
        {f2D->pgGarbageWaste2D, f2D->tsGarbageWaste2D},   {f2D->pgReusedWaste2D, f2D->tsReusedWaste2D},
        {f2D->pgMaterialStatistics2D, f2D->tsMaterialStatistics2D}, {f2D->pgTaieturi2D, f2D->tsTaieturi2D},
        {f2D->pgDiagram, f2D->tsDiagram},                 {f2D->pgMiscel2D, f2D->tsMiscel2D}};
    int row = 0;
    for (const auto& [grid, tab] : order) {
        const QString caption = tableCaption(f2D->pcStatistics2D, tab);
        ASSERT_LT(row, lines.size());
        // Each table's block starts with its tab caption, and the next line is its header,
        // beginning with the first visible column's title.
        EXPECT_TRUE(lines[row].startsWith(caption)) << row << ": " << lines[row].toStdString();
        // The header row, then the first data row as the grid holds it.
        EXPECT_TRUE(lines[row + 1].startsWith(grid->cellText(grid->toAbsoluteCol(0), 0))) << caption.toStdString();
        // A column under a title of a group (the bands' Top, Left, Bottom,
        // Right) is titled with both in the one header row.
        QString joinedTitle;
        // For grids with two header rows, the first column whose title in row 0 stands over a
        // sub-title in row 1 gives the expected joined header: group "A" over "B" is written as
        // "A-B".
        for (int vc = 0; vc < grid->visibleColCount() && grid->fixedRows() > 1; ++vc) {
            const int col = grid->toAbsoluteCol(vc);
            const gui::GridRect group = grid->mergedArea(col, 0);
            if (joinedTitle.isEmpty() && group.bottom == 0 && !grid->cellText(col, 1).isEmpty())
                joinedTitle = grid->cellText(group.left, 0) + QLatin1Char('-') + grid->cellText(col, 1);
        }
        if (!joinedTitle.isEmpty()) {
            EXPECT_TRUE(lines[row + 1].contains(joinedTitle)) << lines[row + 1].toStdString();
        }
        // A block takes the title line, one header line, the data rows and the gap before the next
        // title: with 5 rows, 2 of them fixed, the next title is 3 + 3 = 6 lines down.
        row += grid->rowCount() - grid->fixedRows() + 3;
    }

    // The extension typed decides the type, whatever the type box shows: a
    // ".xlsx" name with the box on CSV is a workbook, and a ".csv" name with
    // the box on Excel is delimited text.
    answers.expectModal(gui::ModalResult::Ok, QStringLiteral("fPrintStatisticsOptions2D"));
    // Filter 1 is the delimited-text box, but the ".xlsx" name makes a workbook, whose first cell
    // is the first table's caption.
    answers.expectSaveFile(file(QStringLiteral("book.xlsx")), 1);
    QTest::mouseClick(f2D->tbSaveDiagrams, Qt::LeftButton);
    const auto book = platform::readSpreadsheet(file(QStringLiteral("book.xlsx")).toStdString());
    ASSERT_TRUE(book.ok) << book.error;
    EXPECT_EQ(QString::fromStdU16String(book.table.cell(0, 0).text),
              tableCaption(f2D->pcStatistics2D, f2D->tsUtilizedParts2D));
    answers.expectModal(gui::ModalResult::Ok, QStringLiteral("fPrintStatisticsOptions2D"));
    // Filter 2 is the workbook box, but the ".csv" name gives delimited text, and no workbook may
    // be written beside it.
    answers.expectSaveFile(file(QStringLiteral("text.csv")), 2);
    QTest::mouseClick(f2D->tbSaveDiagrams, Qt::LeftButton);
    EXPECT_TRUE(QString::fromStdString(mwtest::readAll(file(QStringLiteral("text.csv")).toStdString()))
                    .startsWith(tableCaption(f2D->pcStatistics2D, f2D->tsUtilizedParts2D)));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("text.xlsx"))));

    // The report grids: a workbook and a word-processor file.
    answers.expectSaveFile(file(QStringLiteral("bands.xls")));
    f2D->tbExportCantToExcelClick();
    const auto bands = platform::readSpreadsheet(file(QStringLiteral("bands.xlsx")).toStdString());
    ASSERT_TRUE(bands.ok) << bands.error;
    EXPECT_EQ(QString::fromStdU16String(bands.table.cell(1, 0).text), QStringLiteral("ABS"));
    answers.expectSaveFile(file(QStringLiteral("price")));
    f2D->tbExportTotalPriceToWordClick();
    const std::string rtf = mwtest::readAll(file(QStringLiteral("price.rtf")).toStdString());
    // An RTF file must start with the "{\rtf1" header; the first cell of the totals grid has to
    // appear in it.
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find(f2D->pgMiscExtra->cellText(0, 0).toStdString()), std::string::npos);

    // The bar pictures as a picture of the whole grid, and as a workbook.
    showTab(f2D->tsGraphic);
    answers.expectSaveFile(file(QStringLiteral("bars")), 1);
    f2D->tbSaveDiagramsClick();
    const QImage bars(file(QStringLiteral("bars.jpg")));
    ASSERT_FALSE(bars.isNull());
    // The bar picture covers the whole grid: its width is the sum of the visible columns' widths.
    int width = 0;
    for (int col = 0; col < f2D->pgGraphic->colCount(); ++col)
        if (f2D->pgGraphic->isColVisible(col))
            width += f2D->pgGraphic->colWidth(col);
    EXPECT_EQ(bars.width(), width);
    answers.expectSaveFile(file(QStringLiteral("bars")), 2);
    f2D->tbSaveDiagramsClick();
    EXPECT_TRUE(platform::readSpreadsheet(file(QStringLiteral("bars.xlsx")).toStdString()).ok);

    // The extra-components tab has nothing for the Save command.
    showTab(f2D->tsExtra);
    // Nothing is scripted, so any dialog this click raised would show up at verifyDone.
    f2D->tbSaveDiagramsClick();
    answers.verifyDone();
}

// The same plans and statistics written on a comma desktop (the C
// library's numbers in de_DE.UTF-8, the program's separators German) and on
// a point desktop give the same numbers in the files: the statistics
// workbook's sheet and the DXF drawing hold '.' and read back.
TEST_F(PrintingTest, StatisticsWorkbookAndDxfHoldTheSameNumbersOnACommaDesktop)
{
    gui::test::Answers answers;
    struct Written {
        std::string sheet;
        std::string dxf;
    };
    // Writes the 2D statistics as a workbook and the first sheet plan as DXF under one name,
    // checks that the sheet's numbers use '.' and that the workbook reads back, and returns the
    // sheet's XML and the DXF bytes.
    auto write = [&](const QString& name) {
        showTab(f2D->ts2D);
        answers.expectModal(gui::ModalResult::Ok, QStringLiteral("fPrintStatisticsOptions2D"));
        answers.expectSaveFile(file(name + QStringLiteral(".xlsx")), 2);
        f2D->tbSaveDiagramsClick();
        showTab(0);
        answers.expectModal(gui::ModalResult::Ok, QStringLiteral("fDXFExportOptions"));
        answers.expectSaveFile(file(name + QStringLiteral(".dxf")));
        f2D->tbDXFClick();
        const std::string book = file(name + QStringLiteral(".xlsx")).toStdString();
        EXPECT_TRUE(gui::test::sheetNumbersUseThePoint(book, {}));
        const platform::SpreadsheetReadResult read = platform::readSpreadsheet(book);
        EXPECT_TRUE(read.ok) << read.error;
        return Written{gui::test::workbookPart(book), mwtest::readAll(file(name + QStringLiteral(".dxf")).toStdString())};
    };
    Written comma;
    {
        // The German desktop holds only for this block and is put back at its end, before the
        // point run.
        platform::test::ScopedGermanDesktop german;
        comma = write(QStringLiteral("comma"));
    }
    Written point;
    {
        platform::test::ScopedPointDesktop english;
        point = write(QStringLiteral("point"));
    }
    answers.verifyDone();
    ASSERT_FALSE(point.sheet.empty());
    // The sheet XML and the DXF bytes have to be identical, not merely equal in value, so any
    // comma written on the German desktop would show as a difference.
    EXPECT_EQ(comma.sheet, point.sheet);
    bool wellFormed = false;
    EXPECT_FALSE(dxftest::entities(dxftest::readGroups(comma.dxf, &wellFormed)).empty());
    EXPECT_TRUE(wellFormed);
    EXPECT_EQ(comma.dxf, point.dxf);
}

TEST_F(PrintingTest, PieceListShowsTheShownSheetOnly)
{
    gui::test::Answers answers;
    // The second sheet tab is in front, so the piece list has to show sheet 1 and its pieces.
    showTab(1);
    answers.expectModal(
        [](gui::Form&) {
            EXPECT_EQ(fDiagram->SheetIndex, 1);
            // The piece grid has the plan's pieces plus two more rows.
            EXPECT_EQ(fDiagram->pgDiagram->rowCount(), plan(1).num_pieces + 2);
            EXPECT_TRUE(fDiagram->pgDiagram->isColVisible(5)); // the band column box is on
            EXPECT_FALSE(fDiagram->pgDiagram->isColVisible(9));
            return gui::ModalResult::Ok;
        },
        QStringLiteral("fDiagram"));
    f2D->tbPiecesClick();
    // On a statistics tab nothing is shown.
    showTab(f2D->ts2D);
    f2D->tbPiecesClick();
    answers.verifyDone();
}

TEST_F(PrintingTest, FailuresAreNamedAndNeverShownAsDone)
{
    const QString missing = file(QStringLiteral("missing"));
    const QString cannot = QStringLiteral("Cannot save the file: ");
    // The folder not there, then the system's reason, below the names, as
    // every other failed save gives them.
    const QString noSuchFolder = QStringLiteral("\nThe folder ") + missing +
                                 QStringLiteral("/ does not exist.\n(No such file or directory)");
    // Each case gives the tab to show (null for the first sheet tab), the dialogs and message to
    // script, the command to run, and the path that must not exist afterwards.
    struct Case {
        const char* name;
        QWidget* tab;
        std::function<void(gui::test::Answers&)> script;
        std::function<void()> act;
        QString notWritten;
    };
    // The folder "missing" is never created, so every write under it fails.
    const QString pdf = missing + QStringLiteral("/a.pdf");
    const Case cases[] = {
        {"plans printed into a missing folder", nullptr,
         [&](gui::test::Answers& a) {
             a.expectModal(gui::ModalResult::Ok, QStringLiteral("fPrintOptions"));
             a.expectPrint(true, pdf);
             // Only the plan print expects the error icon; the other cases check the message text
             // only.
             a.expectMessage(cannot + pdf, gui::MessageIcon::Error);
         },
         [] { f2D->tbPrintDiagramsClick(); }, pdf},
        {"statistics printed into a missing folder", f2D->ts2D,
         [&](gui::test::Answers& a) {
             a.expectModal(gui::ModalResult::Ok, QStringLiteral("fPrintStatisticsOptions2D"));
             a.expectPrint(true, pdf);
             a.expectMessage(cannot + pdf);
         },
         [] { f2D->tbPrintDiagramsClick(); }, pdf},
        {"the demand grid printed into a missing folder", nullptr,
         [&](gui::test::Answers& a) {
             a.expectPrint(true, pdf);
             a.expectMessage(cannot + pdf);
         },
         [] { f2D->btnTiparesteComandaClick(); }, pdf},
        {"the shown plan saved into a missing folder", nullptr,
         [&](gui::test::Answers& a) {
             a.expectSaveFile(missing + QStringLiteral("/p.jpeg"));
             a.expectMessage(cannot + missing + QStringLiteral("/p.jpeg") + noSuchFolder);
         },
         [] { f2D->tbSaveDiagramsClick(); }, missing + QStringLiteral("/p.jpeg")},
        {"every plan saved into a missing folder", nullptr,
         [&](gui::test::Answers& a) {
             a.expectSaveFile(missing + QStringLiteral("/s.jpeg"));
             a.expectModal(gui::ModalResult::Ok, QStringLiteral("fImageSize"));
             a.expectMessage(missing + QStringLiteral("/s 1.jpeg") + noSuchFolder);
         },
         [] { f2D->miSaveAllImagesClick(); }, missing + QStringLiteral("/s 0.jpeg")},
        {"a DXF drawing into a missing folder", nullptr,
         [&](gui::test::Answers& a) {
             a.expectModal(gui::ModalResult::Ok, QStringLiteral("fDXFExportOptions"));
             a.expectSaveFile(missing + QStringLiteral("/d.dxf"));
             a.expectMessage(cannot + missing + QStringLiteral("/d.dxf") + noSuchFolder);
         },
         [] { f2D->tbDXFClick(); }, missing + QStringLiteral("/d.dxf")},
        {"statistics saved into a missing folder", f2D->ts2D,
         [&](gui::test::Answers& a) {
             a.expectModal(gui::ModalResult::Ok, QStringLiteral("fPrintStatisticsOptions2D"));
             a.expectSaveFile(missing + QStringLiteral("/s.csv"));
             a.expectMessage(cannot + missing + QStringLiteral("/s.csv"));
         },
         [] { f2D->tbSaveDiagramsClick(); }, missing + QStringLiteral("/s.csv")},
        {"a report grid as RTF into a missing folder", nullptr,
         [&](gui::test::Answers& a) {
             a.expectSaveFile(missing + QStringLiteral("/r.rtf"));
             a.expectMessage(cannot + missing + QStringLiteral("/r.rtf"));
         },
         [] { f2D->tbExportExtraToWordClick(); }, missing + QStringLiteral("/r.rtf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case without a tab runs on the first sheet tab.
        showTab(c.tab ? f2D->PageC->indexOf(c.tab) : 0);
        gui::test::Answers answers;
        c.script(answers);
        c.act();
        answers.verifyDone();
        EXPECT_FALSE(exists(c.notWritten));
    }

    // A sheet without size is refused, not divided by: no drawing, no picture.
    fractional_double zero;
    zero = 0.0;
    plan(0).length = zero;
    // Going to a statistics tab and back makes the window show plan 0 again with its changed
    // length.
    showTab(f2D->ts2D);
    showTab(0);
    gui::test::Answers answers;
    // DXF export and the single picture both refuse the sheet with a message, and neither writes
    // its file.
    answers.expectModal(gui::ModalResult::Ok, QStringLiteral("fDXFExportOptions"));
    answers.expectSaveFile(file(QStringLiteral("zero.dxf")));
    answers.expectMessage(QStringLiteral("The sheet has no size"));
    f2D->tbDXFClick();
    EXPECT_FALSE(exists(file(QStringLiteral("zero.dxf"))));
    answers.expectSaveFile(file(QStringLiteral("zero.jpeg")));
    answers.expectMessage(QStringLiteral("The sheet has no size"));
    f2D->tbSaveDiagramsClick();
    EXPECT_FALSE(exists(file(QStringLiteral("zero.jpeg"))));
    // In the series, the sheet with no size is refused and named in the message, and the next
    // plan's picture is still written.
    answers.expectSaveFile(file(QStringLiteral("z.jpeg")));
    answers.expectModal(gui::ModalResult::Ok, QStringLiteral("fImageSize"));
    answers.expectMessage(file(QStringLiteral("z 0.jpeg")));
    f2D->miSaveAllImagesClick();
    answers.verifyDone();
    EXPECT_FALSE(exists(file(QStringLiteral("z 0.jpeg"))));
    EXPECT_TRUE(exists(file(QStringLiteral("z 1.jpeg"))));
}

// Every print to a file and every export, answered with one of the working
// folder's data files: the history as typed, the stock file through a link
// named as the command's own type, a backup copy. A print or a path that is
// one of them is refused in words of its own, and no file of the folder
// changes; an export whose typed name it writes under another type's
// extension writes that file beside it. A harmless path is written.
TEST_F(PrintingTest, NoPrintOrExportWritesOverTheWorkingFoldersDataFiles)
{
    const std::string folder = workingDir();
    {
        // failOnSurprise makes any dialog raised while the files are written fail the test.
        gui::ScriptedResponder script(mwtest::failOnSurprise);
        what_to_save_to_history_2d_array rows;
        rows.resize(1);
        rows.items[0].material = my_w_string(u"oak");
        // A history file with one oak row, then a stock save, put the data files in the working
        // folder, among them a backup copy under backup/stock.
        ASSERT_TRUE(SaveHistory2DXmlFile(platform::utf8ToUtf16(folder + "history2d.xml"), rows));
        f2D->reloadDataFiles({platform::utf8ToUtf16(folder + "history2d.xml")});
        ASSERT_TRUE(f2D->SaveStockGrid());
        script.verifyDone();
    }
    // The first backup copy found is one of the targets below, so there must be at least one.
    std::vector<std::string> copies = platform::listFiles(folder + "backup/stock");
    ASSERT_FALSE(copies.empty());
    // The refusal message is expected to contain this text, whichever command or file it concerns.
    const QString refused = QStringLiteral("is one of the working folder's data files, or a backup copy of one");

    // Each command gives its name, the tab it needs, the extension of its own type, whether it
    // keeps a typed name as it stands, the dialogs it shows, and how it is started.
    struct Command {
        const char* name;
        QWidget* tab;
        const char* extension;
        // "history2d.xml" typed is written as it stands (a print, an export
        // that writes XML); else under the command's own type beside it.
        bool takesTheTypedName;
        // The script takes the path to answer with and whether a refusal follows, since the series
        // skips its size dialog when refused.
        std::function<void(gui::test::Answers&, const QString& path, bool refused)> script;
        std::function<void()> act;
    };
    // Wraps a widget into a command that clicks it, so every command runs through its control.
    const auto click = [](QWidget* w) { return [w] { QTest::mouseClick(w, Qt::LeftButton); }; };
    const Command commands[] = {
        {"the sheet plans printed", nullptr, ".pdf", true,
         [](gui::test::Answers& a, const QString& path, bool) {
             a.expectModal(gui::ModalResult::Ok, QStringLiteral("fPrintOptions"));
             a.expectPrint(true, path);
         },
         click(f2D->tbPrintDiagrams)},
        {"the 2D statistics printed", f2D->ts2D, ".pdf", true,
         [](gui::test::Answers& a, const QString& path, bool) {
             a.expectModal(gui::ModalResult::Ok, QStringLiteral("fPrintStatisticsOptions2D"));
             a.expectPrint(true, path);
         },
         click(f2D->tbPrintDiagrams)},
        {"the demand grid printed", nullptr, ".pdf", true,
         [](gui::test::Answers& a, const QString& path, bool) { a.expectPrint(true, path); },
         click(f2D->btnTiparesteComanda)},
        {"the demand's labels printed", nullptr, ".pdf", true,
         [](gui::test::Answers& a, const QString& path, bool) {
             a.expectModal(gui::ModalResult::Ok, QStringLiteral("fDemandPrintSticker"));
             a.expectPrint(true, path);
         },
         click(f2D->tbDemandLabel)},
        {"the shown plan saved as a picture", nullptr, ".jpeg", false,
         [](gui::test::Answers& a, const QString& path, bool) { a.expectSaveFile(path); },
         click(f2D->tbSaveDiagrams)},
        {"every plan saved as pictures", nullptr, ".jpeg", false,
         [](gui::test::Answers& a, const QString& path, bool refused) {
             a.expectSaveFile(path);
             if (!refused)
                 a.expectModal(gui::ModalResult::Ok, QStringLiteral("fImageSize"));
         },
         [] {
             // The Save button's own menu, opened below it, its item clicked.
             QMenu* menu = f2D->pmSaveImage;
             // The menu is opened just below the button, where the button's arrow opens it, and
             // its item is clicked at its own place.
             menu->popup(f2D->tbSaveDiagrams->mapToGlobal(QPoint(0, f2D->tbSaveDiagrams->height())));
             QCoreApplication::processEvents();
             ASSERT_TRUE(menu->isVisible());
             QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(f2D->miSaveAllImages).center());
         }},
        {"the shown plan as DXF", nullptr, ".dxf", false,
         [](gui::test::Answers& a, const QString& path, bool) {
             a.expectModal(gui::ModalResult::Ok, QStringLiteral("fDXFExportOptions"));
             a.expectSaveFile(path);
         },
         click(f2D->tbDXF)},
        {"the 2D statistics saved", f2D->ts2D, ".csv", false,
         [](gui::test::Answers& a, const QString& path, bool) {
             a.expectModal(gui::ModalResult::Ok, QStringLiteral("fPrintStatisticsOptions2D"));
             a.expectSaveFile(path);
         },
         click(f2D->tbSaveDiagrams)},
        {"a report grid as a workbook", f2D->tsExtra, ".xlsx", false,
         [](gui::test::Answers& a, const QString& path, bool) { a.expectSaveFile(path); },
         click(f2D->tbExportExtraToExcel)},
        {"the 2D history printed from its dialog", nullptr, ".pdf", true,
         [](gui::test::Answers& a, const QString& path, bool) {
             // The history dialog is answered by clicking its Print button from inside, then
             // closing it with Cancel; the print dialog then gets the path.
             a.expectModal([](gui::Form& form) {
                 QTest::mouseClick(static_cast<HistoryForm&>(form).bbPrint, Qt::LeftButton);
                 return gui::ModalResult::Cancel;
             });
             a.expectPrint(true, path);
         },
         [] { mwtest::pickMenuItem(f2D->menuBar(), f2D->miUsedWaste2D); }},
        {"the 2D history exported from its dialog", nullptr, ".xlsx", true,
         [](gui::test::Answers& a, const QString& path, bool) {
             a.expectModal([](gui::Form& form) {
                 QTest::mouseClick(static_cast<HistoryForm&>(form).bbExport, Qt::LeftButton);
                 return gui::ModalResult::Cancel;
             });
             a.expectSaveFile(path);
         },
         [] { mwtest::pickMenuItem(f2D->menuBar(), f2D->miUsedWaste2D); }},
    };
    // A target gives the path for a command and whether its file may be written: only the harmless
    // path is.
    struct Target {
        const char* name;
        std::function<QString(const Command&)> path;
        bool written; // the file written is none of the data files (the
                      // typed name goes under the command's type)
    };
    // Shared by the link and harmless targets, so every command gets a fresh name such as
    // "link1.pdf" or "out2.jpeg".
    int n = 0;
    const Target targets[] = {
        {"the history as typed", [&](const Command&) { return QString::fromStdString(folder + "history2d.xml"); },
         false},
        {"the stock file through a link",
         [&](const Command& c) {
             const QString link = file(QStringLiteral("link%1%2").arg(++n).arg(QLatin1String(c.extension)));
             // The link is named with the command's own extension, so only the link's target, the
             // stock file, can trigger the refusal.
             EXPECT_EQ(::symlink((folder + "stock2d.xml").c_str(), link.toLocal8Bit().constData()), 0);
             return link;
         },
         false},
        {"a backup copy", [&](const Command&) { return QString::fromStdString(folder + "backup/stock/" + copies.front()); },
         false},
        {"a harmless path",
         [&](const Command& c) { return file(QStringLiteral("out%1%2").arg(++n).arg(QLatin1String(c.extension))); },
         true},
    };
    for (const Command& c : commands)
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(c.name) + ", " + t.name);
            // A command that needs a statistics or extra tab shows it; the others run on the first
            // sheet tab.
            showTab(c.tab ? f2D->PageC->indexOf(c.tab) : 0);
            const QString path = t.path(c);
            // Typed as it stands, the history's name is written under the
            // export's own type beside it.
            const bool renamed = !c.takesTheTypedName && std::string(t.name) == "the history as typed";
            const bool isRefused = !t.written && !renamed;
            // A map from every file in the folder to its contents; after the command, the map must
            // be equal again.
            const std::map<std::string, std::string> lying = mwtest::everyFile(folder);
            gui::test::Answers answers;
            c.script(answers, path, isRefused);
            if (isRefused)
                answers.expectMessage(refused, gui::MessageIcon::Error);
            c.act();
            answers.verifyDone();
            std::map<std::string, std::string> now = mwtest::everyFile(folder);
            if (renamed) {
                // The one file added is the export, beside the history;
                // gone again, so that the next command asks nothing of it.
                for (auto it = now.begin(); it != now.end();) {
                    if (lying.count(it->first)) {
                        ++it;
                        continue;
                    }
                    platform::deleteFile(it->first);
                    it = now.erase(it);
                }
            }
            EXPECT_EQ(now, lying);
            if (t.written) {
                // Every plan goes under the name and the plan's number.
                const QFileInfo written(path);
                // The written file is found by its base name and a wildcard, since the series adds
                // the plan's number, as in "out7 0.jpeg".
                EXPECT_FALSE(written.dir().entryList({written.completeBaseName() + QLatin1Char('*')}).isEmpty());
            }
        }
}

TEST_F(PrintingTest, NothingActsWhileARunIsUnderWay)
{
    // Any dialog asked here fails the test.
    gui::test::Answers answers;
    // With the run flag set, every command on every tab kind must return without a dialog.
    f2D->RunInProgress = true;
    for (QWidget* tab : {f2D->PageC->widget(0), f2D->ts2D, f2D->tsGraphic, f2D->tsExtra}) {
        f2D->PageC->setCurrentIndex(f2D->PageC->indexOf(tab));
        for (const auto& command : std::vector<std::function<void()>>{
                 [] { f2D->tbPrintDiagramsClick(); }, [] { f2D->tbSaveDiagramsClick(); },
                 [] { f2D->miSaveAllImagesClick(); }, [] { f2D->tbDXFClick(); }, [] { f2D->tbPiecesClick(); },
                 [] { f2D->btnTiparesteComandaClick(); }, [] { f2D->btnTiparesteDepozitClick(); },
                 [] { f2D->tbPrintCantClick(); }, [] { f2D->tbExportCantToExcelClick(); },
                 [] { f2D->tbExportTotalPriceToWordClick(); }})
            command();
    }
    // The flag is set back before the check, so a failed expectation does not leave it set for the
    // fixture's teardown.
    f2D->RunInProgress = false;
    EXPECT_TRUE(answers.asked().empty());
}

// The picture types of the Save button, in the person's language: a JPEG
// picture is listed under both of its extensions.
TEST_F(PrintingTest, ThePictureTypesAreNamedInTheChosenLanguage)
{
    mwtest::pickLanguage(*f2D, QStringLiteral("German"));
    showTab(0);
    gui::ScriptedResponder script;
    // The save dialog is answered with no file, so nothing is written and only the filter it
    // offered is checked.
    script.expectSaveFile(std::nullopt);
    QTest::mouseClick(f2D->tbSaveDiagrams, Qt::LeftButton);
    script.verifyDone();
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked().front().file.filter, QStringLiteral("JPEG-Bilder (*.jpg *.jpeg);;Bitmap-Bilder (*.bmp)"));
}

} // namespace
