// What a plan throws away, read where the window shows it after Start: the
// sheet tab's status bar, the disposed list and the total beside it, the
// sheet list's waste lines. One figure under one name, and every list adds
// up to its total, for sheets and for bars; the words naming each kind of
// waste follow a change of language at once, on the screen, in a workbook
// and on paper. Also what the statistics workbook writes for cells that
// show pictures, and the result grids' fixed columns.

#include "control/cutting_software_2d.h"
#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "output/print_statistics_options.h"
#include "languages/own_text_statistics.h"
#include "languages/slot_qstring.h"
#include "model/fractional_text.h"
#include "model/solution1d.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/grid_painter.h"
#include "platform/gui/spreadsheet.h"
#include "pick_language.h"
#include "program_fixture.h"
#include "results/plan_area.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using mwtest::failOnSurprise;

double figure(const QString& text)
{
    return FractionToDouble(ParseFraction(text.toStdU16String()));
}

class WasteFigures : public mwtest::EmptyJobTest {
protected:
    // One 1000 x 500 glass sheet trimmed by 10 on every edge and one demand
    // row, run with Start.
    void runGlassSheet(const QString& length, const QString& width, const QString& quantity, const QString& kerf,
                       const QString& minimalWaste)
    {
        fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(kerf);
        fTechnicalSettings2D->eLatimeMinimaUtilizabila2D->setText(minimalWaste);
        ResetGridToOneRow(parts());
        ResetStockGridToOneRow(stock(), project);
        mwtest::typeDemandRow(parts().firstDataRow(), length, width, quantity, QStringLiteral("glass"));
        const int s = stock().firstDataRow();
        mwtest::typeStockRow(s, QStringLiteral("1000"), QStringLiteral("500"), QStringLiteral("1"),
                             QStringLiteral("glass"));
        f2D->cbTrim->setChecked(true);
        for (int col : {project.stock_trim_top_col, project.stock_trim_left_col, project.stock_trim_bottom_col,
                        project.stock_trim_right_col})
            mwtest::type(stock(), col, s, QStringLiteral("10"));
        gui::ScriptedResponder script(failOnSurprise);
        parts().setFocus();
        QTest::keyClick(&parts(), Qt::Key_F9);
        script.verifyDone();
    }
    // The alu job of the bar issue: three 6000 bars for 2150 x 3, 1480 x 4
    // and 700 x 2, kerf 4, remnants from 500 on; each bar trimmed by `trim`
    // at both ends. Typed below the rows already there.
    void typeAluBars(const QString& trim)
    {
        fTechnicalSettings1D->eGrosimeaTaieturii1D->setText(QStringLiteral("4"));
        fTechnicalSettings1D->eLatimeMinimaUtilizabila1D->setText(QStringLiteral("500"));
        int d = parts().rowCount();
        if (d == parts().firstDataRow() + 1 && parts().cellText(project.parts_length_col, d - 1).isEmpty())
            --d;
        for (const auto& [length, quantity] : {std::pair{"2150", "3"}, {"1480", "4"}, {"700", "2"}})
            mwtest::typeDemandRow(d++, QString::fromLatin1(length), QStringLiteral("0"), QString::fromLatin1(quantity),
                                  QStringLiteral("alu"));
        int s = stock().rowCount();
        if (s == stock().firstDataRow() + 1 && stock().cellText(project.stock_length_col, s - 1).isEmpty())
            --s;
        mwtest::typeStockRow(s, QStringLiteral("6000"), QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("alu"));
        if (trim != QStringLiteral("0")) {
            f2D->cbTrim->setChecked(true);
            for (int col : {project.stock_trim_left_col, project.stock_trim_right_col})
                mwtest::type(stock(), col, s, trim);
        }
    }
    void pressF9()
    {
        gui::ScriptedResponder script(failOnSurprise);
        parts().setFocus();
        QTest::keyClick(&parts(), Qt::Key_F9);
        script.verifyDone();
    }
    gui::DataGrid& parts() { return *f2D->sgParts; }
    gui::DataGrid& stock() { return *f2D->sgStock; }
};

// The words of a Type cell: what the disposed lists call a row.
QStringList kindNames()
{
    return {lt(txtDisposedWastes), lt(txtTrim), lt(ownTxtKerfs)};
}

// What the sheet list marks a waste of a sheet as.
QStringList sheetListMarks()
{
    return {lt(txtReusedWaste), lt(txtDisposedWastes), lt(txtTrim)};
}

// Every cell of the column shows its whole text: none is cut short.
void expectWholeTexts(const gui::DataGrid& grid, int col)
{
    const gui::GridPainter painter(grid);
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r)
        EXPECT_LE(painter.textRoom(col, r).width(), grid.colWidth(col))
            << grid.objectName().toStdString() << " " << grid.cellText(col, r).toStdString();
}

QString pdfText(const QString& pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(60000));
    return QString::fromUtf8(text.readAllStandardOutput());
}

// Prints the 2D disposed list with the sheet list through the print button
// and its options dialog, and returns the printed text.
QString printDisposedListAndSheets(const QString& pdf)
{
    gui::ScriptedResponder script(failOnSurprise);
    script.expectModal(
        [](gui::Form&) {
            for (gui::CheckBox* box : fPrintStatisticsOptions2D->tableBoxes())
                box->setChecked(box == fPrintStatisticsOptions2D->cbGarbageWaste2D ||
                                box == fPrintStatisticsOptions2D->cbDiagram);
            return gui::ModalResult::Ok;
        },
        QStringLiteral("fPrintStatisticsOptions2D"));
    script.expectPrint(pdf, gui::PrintRangeOption::Selection);
    QTest::mouseClick(f2D->tbPrintDiagrams, Qt::LeftButton);
    script.verifyDone();
    return pdfText(pdf);
}

// The three glass jobs: the status bar's share is the statistics'
// disposed area of the sheet, under the statistics' name; the disposed list,
// kerfs included, adds up to "All discarded waste"; each waste of the sheet
// list says what becomes of it.
TEST_F(WasteFigures, StatusBarStatisticsAndListsNameOneFigure)
{
    struct Case {
        const char* demand[3];
        const char* kerf;
        const char* minimalWaste;
        const char* status; // as the issue measured the statistics
    };
    const Case cases[] = {
        {{"320", "240", "6"}, "0", "20", "Disposed wastes:4.9 %"},
        {{"300", "200", "5"}, "4", "80", "Disposed wastes:14.48 %"},
        {{"300", "200", "5"}, "4", "50", "Disposed wastes:5.12 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.demand[0]) + " x " + c.demand[1] + ", kerf " + c.kerf + ", minimal waste " +
                     c.minimalWaste);
        runGlassSheet(QString::fromLatin1(c.demand[0]), QString::fromLatin1(c.demand[1]),
                      QString::fromLatin1(c.demand[2]), QString::fromLatin1(c.kerf),
                      QString::fromLatin1(c.minimalWaste));
        const gui::DataGrid& sheets = *f2D->pgDiagram;
        ASSERT_EQ(sheets.rowCount() - sheets.fixedRows(), 1);
        ASSERT_EQ(sheets.cellText(2, sheets.fixedRows()), QStringLiteral("1"));

        // The statistics' figures of the one sheet.
        const gui::DataGrid& m = *f2D->pgMaterialStatistics2D;
        ASSERT_EQ(m.rowCount(), 2);
        const double used = figure(m.cellText(1, 1)), reused = figure(m.cellText(2, 1));
        const double disposed = figure(m.cellText(3, 1));
        EXPECT_EQ(figure(m.cellText(4, 1)), 1000 * 500);
        EXPECT_NEAR(used + reused + disposed, 1000 * 500, 1e-6);
        const gui::DataGrid& misc = *f2D->pgMiscel2D;
        EXPECT_EQ(figure(misc.cellText(1, 3)), disposed);

        // The status bar of the sheet's tab shows the same share.
        f2D->PageC->setCurrentIndex(0);
        QCoreApplication::processEvents();
        const QString status = f2D->StatusBar1->panelText(1);
        EXPECT_EQ(status, lt(txtDisposedWastes) + QLatin1Char(':') +
                              gui::formatCellReal(results::CoveredPercent(disposed, 1000, 500)) +
                              QStringLiteral(" %"));
        EXPECT_EQ(status, QString::fromLatin1(c.status));

        // The disposed list adds up to its total; the kerfs are a row of
        // their own, a strip the saw's width wide.
        const gui::DataGrid& g = *f2D->pgGarbageWaste2D;
        ASSERT_EQ(g.colCount(), 5);
        EXPECT_EQ(g.cellText(4, 0), lt(ownTxtWasteType));
        double listed = 0.0;
        int kerfRows = 0;
        for (int r = 1; r < g.rowCount(); ++r) {
            listed += figure(g.cellText(0, r)) * figure(g.cellText(1, r)) * g.cellText(3, r).toInt();
            const QString kind = g.cellText(4, r);
            EXPECT_TRUE(kind == lt(txtDisposedWastes) || kind == lt(txtTrim) || kind == lt(ownTxtKerfs))
                << kind.toStdString();
            if (kind == lt(ownTxtKerfs)) {
                ++kerfRows;
                EXPECT_EQ(figure(g.cellText(1, r)), figure(QString::fromLatin1(c.kerf)));
            }
        }
        EXPECT_NEAR(listed, disposed, 0.01);
        EXPECT_EQ(kerfRows, QString::fromLatin1(c.kerf) == QStringLiteral("0") ? 0 : 1);

        // Each waste line of the sheet list says what becomes of the waste.
        const QStringList lines = sheets.cellText(5, sheets.fixedRows()).split(QLatin1Char('\n'));
        ASSERT_FALSE(lines.isEmpty());
        bool reusedShown = false;
        for (const QString& line : lines) {
            const bool marked = line.endsWith(QStringLiteral(" (") + lt(txtReusedWaste) + QLatin1Char(')')) ||
                                line.endsWith(QStringLiteral(" (") + lt(txtTrim) + QLatin1Char(')')) ||
                                line.endsWith(QStringLiteral(" (") + lt(txtDisposedWastes) + QLatin1Char(')'));
            EXPECT_TRUE(marked) << line.toStdString();
            reusedShown = reusedShown || line.contains(lt(txtReusedWaste));
        }
        EXPECT_EQ(reusedShown, reused > 0);

        // A statistics tab names the panel alone.
        f2D->PageC->setCurrentWidget(f2D->ts2D);
        QCoreApplication::processEvents();
        EXPECT_EQ(f2D->StatusBar1->panelText(1), lt(txtDisposedWastes));

        // The printed disposed list and sheet list say the same.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            continue;
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString printed = printDisposedListAndSheets(dir.filePath(QStringLiteral("statistics.pdf")));
        EXPECT_TRUE(printed.contains(lt(ownTxtWasteType))) << printed.toStdString();
        EXPECT_EQ(printed.contains(lt(ownTxtKerfs)), kerfRows > 0) << printed.toStdString();
        for (const QString& line : lines)
            EXPECT_TRUE(printed.contains(line)) << line.toStdString() << "\n" << printed.toStdString();
    }
}

// The bar issue's alu job, untrimmed and trimmed by 10 at both ends. Worked
// out by hand from the plans: each of the nine pieces is cut off its bar
// with one cut of 4, 36 of kerfs; the trims are 10 at each end of three
// bars. Pieces, leftovers, trims and kerfs make up the 18000 of the bars,
// in the material statistics, their sums and the disposed list, which names
// each row.
TEST_F(WasteFigures, BarFiguresAddUpToTheBarsKerfsAndTrimsIncluded)
{
    struct Case {
        const char* trim;
        double trimRows; // the trims' length x count
    };
    const Case cases[] = {{"0", 0}, {"10", 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("trim ") + c.trim);
        ResetGridToOneRow(parts());
        ResetStockGridToOneRow(stock(), project);
        const double trim = QString::fromLatin1(c.trim).toDouble();
        typeAluBars(QString::fromLatin1(c.trim));
        pressF9();

        // The plans: every piece followed by one cut, the leftover past the
        // last.
        int pieces = 0, bars = 0;
        for (const Solution1D& plan : g_engine->solutions_1d()) {
            const Solution1D* bar = &plan;
            double taken = 0;
            for (int i = 0; i < bar->num_pieces; ++i)
                taken += FractionToDouble(bar->pieces[i].length);
            const double leftover = FractionToDouble(bar->waste);
            EXPECT_GT(leftover, 0);
            EXPECT_EQ(6000 - 2 * trim - taken - leftover, 4 * bar->num_pieces);
            pieces += bar->num_pieces * bar->quantity;
            bars += bar->quantity;
        }
        ASSERT_EQ(pieces, 9);
        ASSERT_EQ(bars, 3);
        const double kerfs = 9 * 4;

        const gui::DataGrid& m = *f2D->pgMaterialStatistics1D;
        ASSERT_EQ(m.rowCount(), 2);
        const double used = figure(m.cellText(1, 1)), reused = figure(m.cellText(2, 1));
        const double disposed = figure(m.cellText(3, 1)), total = figure(m.cellText(4, 1));
        EXPECT_EQ(used, 13770);
        EXPECT_EQ(total, 18000);
        EXPECT_EQ(used + reused + disposed, total);
        const gui::DataGrid& misc = *f2D->pgMiscel1D;
        EXPECT_EQ(figure(misc.cellText(1, 3)), disposed);

        // The disposed list adds up to its total: the leftovers too short,
        // the trims, one row of kerfs.
        const gui::DataGrid& g = *f2D->pgGarbageWaste1D;
        ASSERT_EQ(g.colCount(), 4);
        EXPECT_EQ(g.cellText(3, 0), lt(ownTxtWasteType));
        double listed = 0, trims = 0, kerfRows = 0;
        for (int r = 1; r < g.rowCount(); ++r) {
            const double length = figure(g.cellText(0, r));
            const int count = g.cellText(2, r).toInt();
            listed += length * count;
            const QString kind = g.cellText(3, r);
            EXPECT_TRUE(kindNames().contains(kind)) << kind.toStdString();
            if (kind == lt(txtTrim))
                trims += length * count;
            if (kind == lt(ownTxtKerfs)) {
                ++kerfRows;
                EXPECT_EQ(length, kerfs);
                EXPECT_EQ(count, 1);
            }
        }
        EXPECT_EQ(kerfRows, 1);
        // One material: its kerfs close its rows, after every rest.
        EXPECT_EQ(g.cellText(3, g.rowCount() - 1), lt(ownTxtKerfs));
        EXPECT_EQ(trims, c.trimRows);
        EXPECT_EQ(listed, disposed);
        EXPECT_EQ(disposed - kerfs - trims + reused, 18000 - 13770 - kerfs - trims); // the leftovers
        expectWholeTexts(g, 3);
    }
}

// A sheet and bars in one run; then German, picked in the tool bar's box.
// Each cell naming a kind of waste, in both disposed lists and the sheet
// list, says it in German at once and shows it whole; the workbook saved and
// the statistics printed before the next run say the same.
TEST_F(WasteFigures, KindsOfWasteFollowALanguageChangeAtOnce)
{
    runGlassSheet(QStringLiteral("300"), QStringLiteral("200"), QStringLiteral("5"), QStringLiteral("4"),
                  QStringLiteral("80"));
    typeAluBars(QStringLiteral("10"));
    pressF9();
    const gui::DataGrid& sheets = *f2D->pgDiagram;
    const gui::DataGrid& disposed2D = *f2D->pgGarbageWaste2D;
    const gui::DataGrid& disposed1D = *f2D->pgGarbageWaste1D;
    ASSERT_GT(disposed2D.rowCount(), 2);
    ASSERT_GT(disposed1D.rowCount(), 2);
    ASSERT_EQ(sheets.rowCount() - sheets.fixedRows(), 1);
    const QStringList english = kindNames();
    const QStringList englishMarks = sheetListMarks();
    const QString englishSheetWastes = sheets.cellText(5, sheets.fixedRows());
    ASSERT_TRUE(englishSheetWastes.contains(lt(txtReusedWaste)) && englishSheetWastes.contains(lt(txtDisposedWastes)))
        << englishSheetWastes.toStdString();

    mwtest::chooseInList(*f2D, QStringLiteral("German"));
    ASSERT_EQ(lt(ownTxtKerfs), QStringLiteral("Schnittfugen"));
    const QStringList german = kindNames();
    for (int i = 0; i < german.size(); ++i)
        ASSERT_NE(german[i], english[i]);

    QStringList shown;
    for (const auto& [grid, col] : {std::pair{&disposed2D, 4}, {&disposed1D, 3}}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        EXPECT_EQ(grid->cellText(col, 0), lt(ownTxtWasteType));
        for (int r = 1; r < grid->rowCount(); ++r) {
            const QString kind = grid->cellText(col, r);
            EXPECT_TRUE(german.contains(kind)) << kind.toStdString();
            shown << kind;
        }
        expectWholeTexts(*grid, col);
    }
    EXPECT_TRUE(shown.contains(lt(ownTxtKerfs)));
    EXPECT_TRUE(shown.contains(lt(txtTrim)));
    // The sheet list's lines keep their sizes and name the kinds anew.
    const QStringList before = englishSheetWastes.split(QLatin1Char('\n'));
    const QStringList after = sheets.cellText(5, sheets.fixedRows()).split(QLatin1Char('\n'));
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        const int mark = before[i].lastIndexOf(QStringLiteral(" ("));
        ASSERT_GT(mark, 0) << before[i].toStdString();
        const int kind = englishMarks.indexOf(before[i].mid(mark + 2).chopped(1));
        ASSERT_GE(kind, 0) << before[i].toStdString();
        EXPECT_EQ(after[i], before[i].left(mark) + QStringLiteral(" (") + sheetListMarks()[kind] + QLatin1Char(')'));
    }
    expectWholeTexts(sheets, 5);

    // The 1D workbook saved now carries the German words.
    f2D->PageC->setCurrentWidget(f2D->ts1D);
    QCoreApplication::processEvents();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bars.xlsx"));
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fPrintStatisticsOptions1D"));
        script.expectSaveFile(path, 2);
        QTest::mouseClick(f2D->tbSaveDiagrams, Qt::LeftButton);
        script.verifyDone();
    }
    const platform::SpreadsheetReadResult book = platform::readSpreadsheet(path.toStdString());
    ASSERT_TRUE(book.ok) << book.error;
    QStringList texts;
    for (int r = 0; r < book.table.rowCount(); ++r)
        for (int c = 0; c < book.table.columnCount(); ++c)
            texts << QString::fromStdU16String(book.table.cell(r, c).text);
    EXPECT_TRUE(texts.contains(lt(ownTxtKerfs)));
    EXPECT_TRUE(texts.contains(lt(txtTrim)));
    for (const QString& word : english)
        EXPECT_FALSE(texts.contains(word)) << word.toStdString();

    // So does the 2D disposed list and sheet list printed now.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return;
    f2D->PageC->setCurrentWidget(f2D->ts2D);
    QCoreApplication::processEvents();
    const QString printed = printDisposedListAndSheets(dir.filePath(QStringLiteral("sheets.pdf")));
    EXPECT_TRUE(printed.contains(lt(ownTxtKerfs))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(english[2])) << printed.toStdString();
    for (const QString& line : after)
        EXPECT_TRUE(printed.contains(line)) << line.toStdString() << "\n" << printed.toStdString();
    mwtest::chooseInList(*f2D, QStringLiteral("English"));
}

// The used-parts table of the workbook gives each row's grain as the digit a
// copy gives, where the screen shows its picture.
TEST_F(WasteFigures, TheWorkbookWritesTheGrainAsItsDigit)
{
    f2D->cbDemandGrainDirection->setChecked(true);
    const int row = parts().firstDataRow();
    mwtest::typeDemandRow(row, QStringLiteral("300"), QStringLiteral("200"), QStringLiteral("1"),
                          QStringLiteral("glass"));
    mwtest::typeDemandRow(row + 1, QStringLiteral("310"), QStringLiteral("210"), QStringLiteral("1"),
                          QStringLiteral("glass"));
    mwtest::typeDemandRow(row + 2, QStringLiteral("320"), QStringLiteral("220"), QStringLiteral("1"),
                          QStringLiteral("glass"));
    {
        gui::ScriptedResponder script(failOnSurprise);
        QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n0"));
        ASSERT_TRUE(parts().setFocusCell(project.parts_grain_col, row));
        parts().setFocus();
        QTest::keyClick(&parts(), Qt::Key_V, Qt::ControlModifier);
        script.verifyDone();
    }
    mwtest::typeStockRow(stock().firstDataRow(), QStringLiteral("2000"), QStringLiteral("1000"),
                         QStringLiteral("1"), QStringLiteral("glass"));
    {
        gui::ScriptedResponder script(failOnSurprise);
        parts().setFocus();
        QTest::keyClick(&parts(), Qt::Key_F9);
        script.verifyDone();
    }
    const gui::DataGrid& used = *f2D->pgUtilizedParts2D;
    ASSERT_EQ(used.rowCount() - used.firstDataRow(), 3);
    ASSERT_TRUE(used.isColVisible(project.parts_grain_col));

    f2D->PageC->setCurrentWidget(f2D->ts2D);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("statistics.xlsx"));
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fPrintStatisticsOptions2D"));
        script.expectSaveFile(path, 2);
        QTest::mouseClick(f2D->tbSaveDiagrams, Qt::LeftButton);
        script.verifyDone();
    }
    const platform::SpreadsheetReadResult book = platform::readSpreadsheet(path.toStdString());
    ASSERT_TRUE(book.ok) << book.error;
    // The used parts come first: their title, their header row, their rows.
    const int grain = used.toVisibleCol(project.parts_grain_col);
    ASSERT_GE(grain, 0);
    ASSERT_GE(book.table.rowCount(), 5);
    for (int i = 0; i < 3; ++i) {
        const int r = used.firstDataRow() + i;
        const platform::SpreadsheetCell& cell = book.table.cell(2 + i, grain);
        EXPECT_EQ(QString::fromStdU16String(cell.text), used.clipboardText(project.parts_grain_col, r)) << i;
    }
    // Each grain once, in the order the used parts are listed.
    QStringList grains;
    for (int i = 0; i < 3; ++i)
        grains << QString::fromStdU16String(book.table.cell(2 + i, grain).text);
    grains.sort();
    EXPECT_EQ(grains, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
}

// The statistics workbook titles every column in its one header row: the
// used stock's trims with "Trim" and their own titles joined, in 1D
// ("Trim-Left", "Trim-Right") and in 2D (Top, Left, Bottom, Right too),
// read back from the written file.
TEST_F(WasteFigures, EveryColumnOfTheStatisticsWorkbookHasItsTitle)
{
    runGlassSheet(QStringLiteral("300"), QStringLiteral("200"), QStringLiteral("5"), QStringLiteral("4"),
                  QStringLiteral("80"));
    typeAluBars(QStringLiteral("10"));
    pressF9();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        QWidget* tab;
        gui::DataGrid* used;
        gui::Form* options;
        gui::CheckBox* usedBox;
        std::vector<int> trims;
    };
    const Case cases[] = {
        {"bars", f2D->ts1D, f2D->pgUtilizedStock1D, fPrintStatisticsOptions1D, fPrintStatisticsOptions1D->cbUtilizedStock1D,
         {project.stock_trim_left_col, project.stock_trim_right_col}},
        {"sheets", f2D->ts2D, f2D->pgUtilizedStock2D, fPrintStatisticsOptions2D, fPrintStatisticsOptions2D->cbUtilizedStock2D,
         {project.stock_trim_top_col, project.stock_trim_left_col, project.stock_trim_bottom_col,
          project.stock_trim_right_col}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gui::DataGrid& used = *c.used;
        ASSERT_EQ(used.fixedRows(), 2);
        ASSERT_EQ(used.rowCount(), 3);
        for (int col : c.trims)
            ASSERT_TRUE(used.isColVisible(col)) << col;
        f2D->PageC->setCurrentWidget(c.tab);
        QCoreApplication::processEvents();
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".xlsx"));
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectModal(
                [&c](gui::Form& form) {
                    for (gui::CheckBox* box : static_cast<TfPrintStatisticsOptionsBase&>(form).tableBoxes())
                        box->setChecked(box == c.usedBox);
                    return gui::ModalResult::Ok;
                },
                c.options->objectName());
            script.expectSaveFile(path, 2);
            QTest::mouseClick(f2D->tbSaveDiagrams, Qt::LeftButton);
            script.verifyDone();
        }
        const platform::SpreadsheetReadResult book = platform::readSpreadsheet(path.toStdString());
        ASSERT_TRUE(book.ok) << book.error;
        const platform::SpreadsheetTable& t = book.table;
        // A figure is written as a number, a title as a text.
        auto text = [&t](int row, int col) {
            const platform::SpreadsheetCell& cell = t.cell(row, col);
            return cell.kind == platform::SpreadsheetCell::Kind::Number ? QString::number(cell.number)
                                                                         : QString::fromStdU16String(cell.text);
        };
        // The table's caption, its one header row, its one row.
        ASSERT_GE(t.rowCount(), 3);
        const int header = 1, data = 2;
        for (int col = 0; col < t.columnCount(); ++col) {
            if (!text(data, col).isEmpty()) {
                EXPECT_FALSE(text(header, col).isEmpty())
                    << "column " << col << " holds " << text(data, col).toStdString() << " under no title";
            }
        }
        const int first = used.toVisibleCol(c.trims.front());
        ASSERT_GE(first, 0);
        for (size_t i = 0; i < c.trims.size(); ++i) {
            const int col = used.toVisibleCol(c.trims[i]);
            EXPECT_EQ(col, first + static_cast<int>(i));
            EXPECT_FALSE(used.cellText(c.trims[i], 1).isEmpty()) << i;
            EXPECT_EQ(text(header, col), lt(txtTrim) + QLatin1Char('-') + used.cellText(c.trims[i], 1)) << i;
            EXPECT_EQ(figure(text(data, col)), 10) << i;
        }
    }
}

// The grids that take the demand's or the stock's layout have a fixed first
// column only while the Index column is shown, in 1D as in 2D.
TEST_F(WasteFigures, ResultGridsFixTheirFirstColumnOnlyForTheIndex)
{
    for (const bool index : {false, true, false}) {
        SCOPED_TRACE(index ? "Index shown" : "Index hidden");
        f2D->cbDemandIndex->setChecked(index);
        f2D->cbInventoryIndex->setChecked(index);
        QCoreApplication::processEvents();
        for (const gui::DataGrid* grid : {f2D->pgUtilizedParts2D, f2D->pgUtilizedParts1D, f2D->pgUtilizedStock2D,
                                          f2D->pgUtilizedStock1D})
            EXPECT_EQ(grid->fixedCols(), index ? 1 : 0) << grid->objectName().toStdString();
    }
}

} // namespace
