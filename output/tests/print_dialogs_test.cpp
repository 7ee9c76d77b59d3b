// The small dialogs of printing and saving results: the statistics choice,
// the image size of a picture series, the DXF options and the piece list.

#include "languages/language_tables.h"
#include "model/solution2d.h"
#include "output/dxf_export_options.h"
#include "output/image_size.h"
#include "output/piece_list.h"
#include "output/print_options.h"
#include "output/print_statistics_options.h"
#include "platform/gui/spreadsheet.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/registry.h"
#include "platform/tests/temp_home.h"
#include "plan_test_support.h"

#include <QFontMetrics>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::Registry;

// English captions are loaded once for the suite, because the tests compare exact texts. Each test
// holds its own TempHome for its whole run. The checks that the registry key is absent at the
// start rely on it.
class PrintDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
    platform::test::TempHome home;
};

// Gives the checked state of each table box in tableBoxes order: 8 boxes for the 2D form, 7 for
// the 1D form.
std::vector<bool> states(const TfPrintStatisticsOptionsBase& f)
{
    std::vector<bool> on;
    for (const gui::CheckBox* box : f.tableBoxes())
        on.push_back(box->isChecked());
    return on;
}

// Opens the options key with creation allowed and writes each pair as an integer. A failed open
// ends only this helper, through ASSERT_TRUE.
void writeValues(const std::vector<std::pair<std::string, int>>& values)
{
    Registry r;
    ASSERT_TRUE(r.openKey(output::kRegistryKey, true));
    for (const auto& [name, value] : values)
        r.writeInteger(name, value);
    r.closeKey();
}

TEST_F(PrintDialogs, StatisticsChoicesCaptionsDefaultsAndCancel)
{
    TfPrintStatisticsOptions2D f2;
    TfPrintStatisticsOptions1D f1;
    EXPECT_EQ(f2.windowTitle(), QStringLiteral("Save/Print"));
    EXPECT_EQ(f1.windowTitle(), QStringLiteral("Print"));
    EXPECT_EQ(f2.cbUtilizedStock2D->text(), QStringLiteral("Utilized sheets"));
    EXPECT_EQ(f1.cbUtilizedStock1D->text(), QStringLiteral("Utilized bars"));
    EXPECT_EQ(f2.cbGarbageWaste2D->text(), QStringLiteral("Disposed wastes"));
    EXPECT_EQ(f2.cbDiagram->text(), QStringLiteral("Diagram"));
    // Every table box starts checked when the registry holds no saved choice.
    EXPECT_EQ(states(f2), std::vector<bool>(8, true));
    EXPECT_EQ(states(f1), std::vector<bool>(7, true));

    gui::test::Answers answers;
    // The answer runs while the dialog is modal. It unchecks two boxes and then presses Cancel.
    answers.expectModal([&](gui::Form&) {
        f2.cbReusedWaste2D->setChecked(false);
        f2.cbDiagram->setChecked(false);
        f2.bbCancel->click();
        return 0;
    });
    EXPECT_EQ(f2.showModal(), gui::ModalResult::Cancel);
    // Cancel puts back the states the dialog was shown with, so all 8 boxes are checked again.
    EXPECT_EQ(states(f2), std::vector<bool>(8, true));

    f1.cbMiscel1D->setChecked(false);
    f1.cbTaieturi1D->setChecked(false);
    // chosenCount counts the checked boxes: 7 minus the 2 unchecked gives 5.
    EXPECT_EQ(f1.chosenCount(), 5);
    f1.SetDefaultValues();
    EXPECT_EQ(states(f1), std::vector<bool>(7, true));
    // The defaults write nothing.
    EXPECT_FALSE(Registry().keyExists(output::kRegistryKey));
}

TEST_F(PrintDialogs, StatisticsChoicesKeptAndAMissingValueEndsTheLoad)
{
    {
        TfPrintStatisticsOptions2D f2;
        f2.cbGarbageWaste2D->setChecked(false);
        f2.cbDiagram->setChecked(false);
    }
    {
        Registry r;
        ASSERT_TRUE(r.openKey(output::kRegistryKey, false));
        EXPECT_FALSE(r.readBool("PrintStatisticsGarbageWaste2D"));
        EXPECT_TRUE(r.readBool("PrintStatisticsReusedWaste2D"));
        EXPECT_FALSE(r.readBool("PrintStatisticsDiagram2D"));
    }
    TfPrintStatisticsOptions2D again;
    // The first form saved its choices when it was destroyed. Index 2 (garbage waste) and the last
    // index (diagram) come back unchecked.
    EXPECT_EQ(states(again), std::vector<bool>({true, true, false, true, true, true, true, false}));

    // Without "PrintStatisticsReusedWaste2D" only the first two are read.
    Registry().deleteKey(output::kRegistryKey);
    // The reused-waste value is left out. Loading stops where that value is missing. Garbage waste
    // and cuts, though written as 0, stay checked, and only utilized parts and utilized stock are
    // unchecked.
    writeValues({{"PrintStatisticsUtilizedParts2D", 0},
                 {"PrintStatisticsUtilizedStock2D", 0},
                 {"PrintStatisticsGarbageWaste2D", 0},
                 {"PrintStatisticsCuts2D", 0}});
    TfPrintStatisticsOptions2D partial;
    EXPECT_EQ(states(partial), std::vector<bool>({false, false, true, true, true, true, true, true}));
}

TEST_F(PrintDialogs, ImageSizeCorrectsRefusesAndKeepsItsSize)
{
    struct Case {
        const char* name;
        QString typed;
        const char* message; // empty: closes with OK
        QString shownAfter;
    };
    // shownAfter is the field's text after OK. Out-of-range numbers are clamped to 100..10000 and
    // close the dialog. A negative value is refused with a message, but its field still shows 100.
    // Text that is not a number is refused and left as typed.
    const Case cases[] = {
        {"in range", QStringLiteral(" 2500 "), "", QStringLiteral(" 2500 ")},
        {"below 100", QStringLiteral("50"), "", QStringLiteral("100")},
        {"above 10000", QStringLiteral("12000"), "", QStringLiteral("10000")},
        {"negative", QStringLiteral("-5"), "greater or equal to zero", QStringLiteral("100")},
        {"letters", QStringLiteral("abc"), "must be a real number", QStringLiteral("abc")},
        // Past what an int holds: refused, not wrapped round to some size.
        {"overflow", QStringLiteral("99999999999"), "must be a real number", QStringLiteral("99999999999")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the key makes every case start from the default of 1000, so Cancel's restore
        // can be checked against that value.
        Registry().deleteKey(output::kRegistryKey); // each case starts at 1000
        TfImageSize f;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Image size"));
        EXPECT_EQ(f.lImageLargestSize->text(), QStringLiteral("The largest size(pixels)"));
        gui::test::Answers answers;
        // A non-empty message marks a case where OK must be refused.
        const bool refused = std::string(c.message).size() > 0;
        answers.expectModal([&](gui::Form&) {
            f.eImageLargestSize->setText(c.typed);
            if (refused)
                answers.expectMessage(QString::fromLatin1(c.message));
            f.bbOK->click();
            // The field is read right after OK, before any Cancel, so it shows the corrected or
            // refused text.
            EXPECT_EQ(f.eImageLargestSize->text(), c.shownAfter);
            if (refused) {
                // Still open; Cancel puts back the size it was shown with.
                EXPECT_EQ(f.modalResult(), gui::ModalResult::None);
                f.bbCancel->click();
                EXPECT_EQ(f.eImageLargestSize->text(), QStringLiteral("1000"));
            }
            return 0;
        });
        // A refused case can only leave through the Cancel pressed above. verifyDone then checks
        // that every queued answer was used.
        EXPECT_EQ(f.showModal(), refused ? gui::ModalResult::Cancel : gui::ModalResult::Ok);
        answers.verifyDone();
    }
}

TEST_F(PrintDialogs, ImageSizeSurvivesARestartAndDefaultsTo1000)
{
    {
        TfImageSize f;
        // With nothing saved, the size is 1000. The 2400 typed next is kept when the form is
        // destroyed, with no OK needed.
        EXPECT_EQ(f.eImageLargestSize->text(), QStringLiteral("1000"));
        f.eImageLargestSize->setText(QStringLiteral("2400"));
    }
    TfImageSize f;
    EXPECT_EQ(f.eImageLargestSize->text(), QStringLiteral("2400"));
    EXPECT_EQ(f.largestSize(), 2400);
    // SetDefaultValues brings the size back to 1000.
    f.SetDefaultValues();
    EXPECT_EQ(f.largestSize(), 1000);
}

TEST_F(PrintDialogs, DxfOptionsCloseOnlyByOkAndKeepTheChoiceUnstored)
{
    TfDXFExportOptions f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("DXF - Export options"));
    EXPECT_EQ(f.cbDXFExportSizes->text(), QStringLiteral("Sizes"));
    EXPECT_TRUE(f.cbDXFExportSizes->isChecked());
    gui::test::Answers answers;
    answers.expectModal([&](gui::Form&) {
        // OK keeps the unchecked box on the form for as long as that form lives.
        f.cbDXFExportSizes->setChecked(false);
        f.bbOK->click();
        return 0;
    });
    EXPECT_EQ(f.showModal(), gui::ModalResult::Ok);
    EXPECT_FALSE(f.cbDXFExportSizes->isChecked());
    // Closing it any other way is a cancel.
    answers.expectModal(gui::ModalResult::Cancel);
    EXPECT_EQ(f.showModal(), gui::ModalResult::Cancel);
    // Neither OK nor Cancel wrote the choice to the registry.
    EXPECT_FALSE(Registry().keyExists(output::kRegistryKey));
}

// Piece a is 600 x 400 at the origin. Piece b is 300 x 200.5 at x 600..900. Piece b is turned, has
// four named edge bands and a grinding of 1..4 on its sides, so the rotation of side columns shows
// in the list.
Solution2D twoPieces()
{
    using output::test::F;
    Solution2D plan;
    plan.length = F(2800);
    plan.width = F(2070);
    plan.material.text = u"Oak";
    plan.num_pieces = 2;
    // num_pieces is set here along with the array, since the list takes its row count from it.
    plan.pieces = new TFractionalPiece2D[2];
    TFractionalPiece2D& a = plan.pieces[0];
    a.length = F(600);
    a.width = F(400);
    a.bottom_x = F(600);
    a.bottom_y = F(400);
    a.label.text = u"door";
    a.customer.text = u"Ann";
    TFractionalPiece2D& b = plan.pieces[1];
    b.length = F(300);
    b.width = F(200.5);
    b.top_x = F(600);
    b.bottom_x = F(900);
    b.bottom_y = F(200.5);
    b.rotated = 1;
    b.edge_band.top_name.text = u"A";
    b.edge_band.left_name.text = u"B";
    b.edge_band.bottom_name.text = u"C";
    b.edge_band.right_name.text = u"D";
    b.grinding.top_thick = F(1);
    b.grinding.left_thick = F(2);
    b.grinding.bottom_thick = F(3);
    b.grinding.right_thick = F(4);
    return plan;
}

// Returns the cell texts of one row, left to right. cellText takes the column first.
QStringList rowTexts(const gui::DataGrid& g, int row)
{
    QStringList texts;
    for (int col = 0; col < g.colCount(); ++col)
        texts << g.cellText(col, row);
    return texts;
}

TEST_F(PrintDialogs, PieceListShowsSidesAsPlacedAndHidesUnusedColumns)
{
    TfDiagram f;
    const gui::DataGrid& g = *f.pgDiagram;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pieces"));
    // Two header rows sit above the piece rows, so piece i shows in row i + 2.
    EXPECT_EQ(g.colCount(), 14);
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.cellText(5, 0), QStringLiteral("Bands for edges"));
    // The edge-band header spans columns 5..8. Columns 9..12 below "Left" and the others hold the
    // grinding. The last column spans both header rows.
    EXPECT_EQ(g.mergedArea(5, 0).right, 8);
    EXPECT_EQ(g.cellText(10, 1), QStringLiteral("Left"));
    EXPECT_EQ(g.mergedArea(13, 0).bottom, 1);

    const Solution2D plan = twoPieces();
    // Sheet index 2 is kept in SheetIndex. Here the third argument shows the band columns and the
    // fourth hides the grinding columns, as the visibility checks below confirm.
    f.fillPieces(plan, 2, true, false);
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(f.SheetIndex, 2);
    EXPECT_EQ(rowTexts(g, 2), QStringList({"1", "600", "400", "Oak", "door", "", "", "", "", "0", "0", "0", "0",
                                           "Ann"}));
    // A turned piece shows B, C, D, A under Top, Left, Bottom, Right.
    EXPECT_EQ(rowTexts(g, 3), QStringList({"2", "300", "200.5", "Oak", "", "B", "C", "D", "A", "2", "3", "4", "1",
                                           ""}));
    // Band columns 5..8 are shown and grinding columns 9..12 are hidden.
    for (int col = 5; col <= 8; ++col)
        EXPECT_TRUE(g.isColVisible(col)) << col;
    for (int col = 9; col <= 12; ++col)
        EXPECT_FALSE(g.isColVisible(col)) << col;

    // A sheet with fewer pieces leaves nothing of the one before.
    Solution2D one = twoPieces();
    one.num_pieces = 1;
    // With sheet 0 and the flags swapped, the grid shrinks to 2 header rows plus 1 piece row. Band
    // columns are hidden and grinding columns shown.
    f.fillPieces(one, 0, false, true);
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_FALSE(g.isColVisible(5));
    EXPECT_TRUE(g.isColVisible(9));
}

// Each row is as tall as its lines: one line of the list's font with its
// descenders ("glass", not "qlass"), more where a long label wraps.
TEST_F(PrintDialogs, PieceListRowsAreAsTallAsTheirLines)
{
    TfDiagram f;
    const gui::DataGrid& g = *f.pgDiagram;
    Solution2D plan = twoPieces();
    plan.pieces[0].label.text = u"glass";
    plan.pieces[1].label.text = u"a label far too long for its narrow column";
    f.fillPieces(plan, 0, false, false);
    const QFontMetrics metrics(g.font());
    // lineSpacing includes the descent, so a row at least that tall keeps the tail of the g in
    // "glass".
    EXPECT_GE(g.defaultRowHeight(), metrics.lineSpacing());
    EXPECT_GE(g.rowHeight(2), metrics.lineSpacing());
    // The long label must wrap onto at least three lines in its column.
    EXPECT_GE(g.rowHeight(3), 3 * metrics.lineSpacing());
    EXPECT_GE(g.rowHeight(1), metrics.lineSpacing());
}

TEST_F(PrintDialogs, PieceListWidthsKeptAndDefaulted)
{
    {
        TfDiagram f;
        // The widths are saved when the form is destroyed and read back by the next form.
        f.pgDiagram->setColWidth(3, 123);
        f.pgDiagram->setColWidth(13, 211);
    }
    TfDiagram f;
    EXPECT_EQ(f.pgDiagram->colWidth(3), 123);
    EXPECT_EQ(f.pgDiagram->colWidth(13), 211);
    // Columns 3..12 go back to 70, but the last column keeps the width it had.
    f.SetDefaultValues();
    EXPECT_EQ(f.pgDiagram->colWidth(3), 70);
    EXPECT_EQ(f.pgDiagram->colWidth(12), 70);
    EXPECT_EQ(f.pgDiagram->colWidth(13), 211); // the last keeps its width
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    // -layout keeps the page's columns side by side. An empty string means the tool did not finish
    // within 20 seconds.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    return p.waitForFinished(20000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

TEST_F(PrintDialogs, PieceListPrintsUnderItsSheetAndExportsAWorkbook)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    TfDiagram f;
    const Solution2D plan = twoPieces();
    // Both side groups are shown for sheet index 2.
    f.fillPieces(plan, 2, true, true);

    gui::test::Answers answers;
    const QString pdf = dir.filePath(QStringLiteral("pieces.pdf"));
    // The print dialog is answered as accepted, with the job sent to that PDF.
    answers.expectPrint(true, pdf);
    f.bbPrintClick();
    const QString text = pdfText(pdf);
    // Sheet index 2 is printed as "Sheet3", one-based.
    EXPECT_TRUE(text.contains(QStringLiteral("Sheet3"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("door")));

    // ".xls" is not written here: the workbook takes ".xlsx".
    answers.expectSaveFile(dir.filePath(QStringLiteral("pieces.xls")));
    // The save dialog is answered with a ".xls" name, yet the workbook is written under ".xlsx".
    f.bbExcelClick();
    const auto table = platform::readSpreadsheet(dir.filePath(QStringLiteral("pieces.xlsx")).toStdString());
    ASSERT_TRUE(table.ok) << table.error;
    // The first piece's label comes back in the workbook.
    EXPECT_EQ(table.table.cell(2, 4).text, u"door");

    // Cancel in either dialog does nothing; a folder that cannot be written
    // is named.
    answers.expectPrint(false);
    f.bbPrintClick();
    // The folder does not exist, so saving fails and the message names the full path.
    answers.expectSaveFile(dir.filePath(QStringLiteral("missing/pieces.xlsx")));
    answers.expectMessage(QStringLiteral("Cannot save the file: ") + dir.filePath(QStringLiteral("missing/pieces.xlsx")));
    f.bbExcelClick();
    answers.verifyDone();
}

} // namespace
