/*
 * Tests the edge-band catalog editor TfCantTypes. It covers the check made as a cell is left, OK
 * normalising rows, refusing duplicates and saving the catalog with a backup, Cancel leaving the
 * catalog and its file alone, the pattern picker copying a picture into the EdgeBand folder, and
 * CantFromGridRow reading band names and thicknesses from a demand row. Each test builds a fresh
 * project under a temporary home, with the editor over a colour chooser and general settings.
 * Dialogs are driven by scripted answers: expectModal runs a lambda in place of a form's modal
 * loop, and expectMessage and expectOpenFile answer the boxes the code raises.
 */
#include "dialogs/cant_types.h"

#include "dialogs/catalog_grid.h"
#include "dialogs/catalog_grid_records.h"
#include "dialogs/choose_color_pattern.h"
#include "dialogs/technical_settings_general.h"
#include "languages/language_tables.h"
#include "model/catalog_files.h"
#include "model/fractional_text.h"
#include "model/project_settings.h"
#include "platform/files.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/locale.h"
#include "platform/tests/temp_home.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// The English texts of the refusals, as LoadLanguageEnglish fills them; the duplicate message is
// followed by the offending name in brackets, e.g. " [PVC]".
const QString kParse = QStringLiteral("Value must be a real number");
const QString kGreaterOrEqual = QStringLiteral("Value must be greater or equal to zero");
const QString kInvalid = QStringLiteral("Invalid number");
const QString kDuplicated = QStringLiteral("Some types are duplicated! Please remove duplicates");

// Builds a catalog entry; the thickness goes through ParseFraction so "1/2" and "2" are stored as
// the catalog keeps them, and the defaults mean colour 0 and no picture file.
edgeband_as_number band(const char16_t* name, const char16_t* thickness, double price, int32_t color = 0,
                        const char16_t* file = u"")
{
    edgeband_as_number b;
    b.name.text = name;
    b.thickness = ParseFraction(thickness);
    b.price = price;
    b.color = color;
    b.filename.text = file;
    return b;
}

// The whole file as bytes, so a catalog file can be compared exactly before and after a dialog.
std::string readBytes(const std::string& path)
{
    std::string bytes;
    platform::readFile(path, bytes);
    return bytes;
}

// Counts the entries directly in a folder, not in its subfolders; a folder never created counts as
// zero, so "no backup made" reads as 0.
int filesIn(const std::string& folder)
{
    if (!std::filesystem::exists(folder))
        return 0;
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

class CantTypes : public ::testing::Test {
protected:
    // The messages come from the text slots.
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
    // The point is the decimal separator unless a case sets another, so the number texts below
    // read as written.
    void SetUp() override
    {
        platform::setDecimalSeparator('.');
        settings = std::make_unique<class project>();
        // WorkingDir ends with a slash; edgebands.xml and backup/edgebands are looked for under
        // it.
        settings->WorkingDir = QString::fromStdString(home.file("work/")).toStdU16String();
        // The picture folder must exist: pvc0.bmp is written there, while gone0.bmp is never made
        // there.
        std::filesystem::create_directories(home.file("work/EdgeBand"));
        general = std::make_unique<TfTechnicalSettingsGeneral>();
        // Typed thicknesses are rounded up to sixteenths, so 1/3 (0.333…) is stored as 3/8 (6/16).
        general->cbRoundFractionsTo->setCurrentIndex(3); // 1/16
        chooser = std::make_unique<TfChooseColorPattern>();
        // The editor keeps references to the chooser and the general settings, which is why
        // TearDown destroys the editor first.
        editor = std::make_unique<TfCantTypes>(*chooser, *general);
    }
    void TearDown() override
    {
        editor.reset();
        chooser.reset();
        general.reset();
    }
    std::string work(const std::string& name) const { return home.file("work/" + name); }
    gui::DataGrid& grid() { return *editor->pgCantTypes; }

    platform::test::TempHome home;
    std::unique_ptr<class project> settings;
    std::unique_ptr<TfTechnicalSettingsGeneral> general;
    std::unique_ptr<TfChooseColorPattern> chooser;
    std::unique_ptr<TfCantTypes> editor;
    gui::test::Answers answers;
};

TEST_F(CantTypes, TypedThicknessesAndPricesAreCheckedWhenTheCellIsLeft)
{
    // Columns: 0 name, 1 thickness, 2 price, 3 colour.
    struct Case {
        int col;
        const char* typed;
        const char* stored;      // what the cell keeps when accepted
        const char* message;     // the refusal, or nullptr
        char decimal = '.';      // the user's decimal separator
    };
    const Case cases[] = {
        {1, " 0.8 ", "0.8", nullptr},
        {1, "1/3", "3/8", nullptr},
        {1, "", "", nullptr},
        {1, "-1", nullptr, "Value must be greater or equal to zero"},
        {1, "abc", nullptr, "Value must be a real number"},
        {2, " 12.5 ", "12.5", nullptr},
        {2, "", "", nullptr},
        {2, "x", nullptr, "Invalid number"},
        {0, "  ABS ", "ABS", nullptr},
        {3, "red", "", nullptr},
        // Where the decimal separator is the comma: a thickness takes the
        // point too and shows the comma; a price is the user's notation only.
        {1, "0,8", "0,8", nullptr, ','},
        {1, "0.8", "0,8", nullptr, ','},
        {2, " 12,5 ", "12,5", nullptr, ','},
        {2, "1.250", nullptr, "Invalid number", ','},
        {2, "12,5", nullptr, "Invalid number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The list separator is set to ';' where the comma is the decimal separator, so the two
        // never coincide.
        platform::ScopedSeparators separators(c.decimal, c.decimal == ',' ? ';' : ',');
        QString text = QString::fromUtf8(c.typed);
        bool allowExit = false;
        // A refusal must raise exactly this box; the answers object checks it.
        if (c.message)
            answers.expectMessage(QString::fromUtf8(c.message));
        // Row 1 is the first data row. The text is passed by reference and rewritten to the stored
        // form; allowExit stays false on a refusal, keeping the focus in the cell. For example,
        // "red" typed in the colour column comes back empty.
        editor->pgCantTypesCellChanged(c.col, 1, text, allowExit);
        EXPECT_EQ(allowExit, c.message == nullptr);
        // Only accepted cases name a stored text; a refused text is left unchecked.
        if (c.stored) {
            EXPECT_EQ(text, QString::fromUtf8(c.stored));
        }
    }
}

// A band added under a name the catalog has: OK names it, and what is typed
// next lands in the added row, not in the band already there. Real keys, a
// real click and a real message box.
TEST_F(CantTypes, ADuplicateIsNamedAndTheKeysGoBackToTheAddedRow)
{
    // Two bands fill rows 1 and 2, so the Add button appends row 3.
    settings->edge_band_catalog.add(band(u"ABS", u"2", 1.5));
    settings->edge_band_catalog.add(band(u"PVC", u"1", 1));
    answers.expectModal(
        [&](gui::Form&) {
            EXPECT_TRUE(gui::test::showActive(*editor));
            gui::DataGrid& g = grid();
            auto typeKeys = [](const char* text) {
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            };
            QTest::mouseClick(editor->tbEdgeBandTypes->widgetForAction(editor->btnAdd), Qt::LeftButton);
            EXPECT_EQ(g.focusCell().row, 3);
            // The typed name is committed by Return; it duplicates the PVC in row 2.
            typeKeys("PVC");
            {
                gui::test::RealMessageBoxes boxes;
                // The refused OK shows the real box, after which the editor must be the active
                // window again for further keys to reach it.
                QTest::mouseClick(editor->bbOk, Qt::LeftButton);
                EXPECT_EQ(boxes.shown(), QStringList{kDuplicated + QStringLiteral(" [PVC]")});
                EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
            }
            // The focus went back to row 3, so "Oak" replaces the added name while row 2 keeps
            // PVC.
            typeKeys("Oak");
            EXPECT_EQ(g.cellText(0, 2), QStringLiteral("PVC"));
            EXPECT_EQ(g.cellText(0, 3), QStringLiteral("Oak"));
            QTest::mouseClick(editor->bbOk, Qt::LeftButton);
            editor->hide();
            // None lets the OK button's result stand as the dialog's result.
            return gui::ModalResult::None;
        },
        QStringLiteral("fCantTypes"));
    EXPECT_EQ(EditEdgeBandTypes(*editor, *settings, {}), gui::ModalResult::Ok);
    ASSERT_EQ(settings->edge_band_catalog.count, 3);
    EXPECT_EQ(settings->edge_band_catalog.items[2].name.text, u"Oak");
}

TEST_F(CantTypes, OkNormalisesRefusesDuplicatesAndSavesWithABackup)
{
    // A real picture for PVC; "Gone" names a file that does not exist.
    QImage pvc(32, 16, QImage::Format_RGB32);
    pvc.fill(Qt::green);
    ASSERT_TRUE(pvc.save(QString::fromStdString(work("EdgeBand/pvc0.bmp")), "BMP"));
    settings->edge_band_catalog.add(band(u"ABS", u"2", 1.5, 0x0000FF));
    settings->edge_band_catalog.add(band(u"PVC", u"1/2", 0.75, 0, u"pvc0.bmp"));
    settings->edge_band_catalog.add(band(u"Gone", u"1", 0, 0x00FF00, u"gone0.bmp"));

    int refills = 0, changes = 0;
    answers.expectModal(
        [&](gui::Form&) {
            gui::DataGrid& g = grid();
            // A title row plus the three bands.
            EXPECT_EQ(g.rowCount(), 4);
            EXPECT_EQ(g.cellText(1, 2), QStringLiteral("1/2"));
            EXPECT_EQ(g.cellValue(2, 1).toNumber(), 1.5);
            // Colours are read with red in the low byte: 0x0000FF shows as pure red.
            EXPECT_EQ(g.cellBackground(3, 1), QColor(0xFF, 0, 0));
            EXPECT_TRUE(g.hasPicture(3, 2));
            EXPECT_EQ(g.cellBackground(3, 3), QColor(0, 0xFF, 0)); // its picture is gone: the colour
            EXPECT_EQ(g.cellText(4, 3), QStringLiteral("..."));

            // Two added rows get an empty thickness, a price of 0 and a white colour object.
            editor->btnAddClick();
            editor->btnAddClick();
            EXPECT_EQ(g.rowCount(), 6);
            EXPECT_EQ(g.cellValue(2, 4).toNumber(), 0.0);
            EXPECT_TRUE(g.cellText(1, 4).isEmpty());
            EXPECT_EQ(g.cellObject<opt_mat>(3, 4)->color, 0xFFFFFF);

            // Rows with empty names are refused, and the focus goes to row 4, the first of them.
            answers.expectMessage(QStringLiteral("The data are empty!"));
            editor->bbOk->click();
            EXPECT_FALSE(editor->closeAllowed());
            EXPECT_EQ(g.focusCell().row, 4);

            // Three namesakes: the first is named once, and the keyboard goes
            // to its next namesake.
            g.setCellText(0, 4, QStringLiteral(" ABS"));
            // Together with the trimmed " ABS" in row 4, this makes three bands named ABS.
            g.setCellText(0, 5, QStringLiteral("ABS"));
            g.clearCell(2, 5);
            // One message names ABS once, although it appears three times.
            answers.expectMessage(kDuplicated + QStringLiteral(" [ABS]"));
            editor->bbOk->click();
            EXPECT_FALSE(editor->closeAllowed());
            // The focus moves to row 4, the next namesake after row 1. Before checking, OK has
            // trimmed row 4's name, filled its empty thickness with "0" and read row 5's cleared
            // price as 0.
            EXPECT_EQ(g.focusCell().row, 4);
            EXPECT_EQ(g.cellText(0, 4), QStringLiteral("ABS"));
            EXPECT_EQ(g.cellText(1, 4), QStringLiteral("0"));
            EXPECT_EQ(g.cellValue(2, 5).toNumber(), 0.0);

            // A pasted thickness or price that is no number is refused too.
            // Names that differ only in letter case are two bands, as the
            // catalog file keeps them.
            g.setCellText(0, 4, QStringLiteral("abs"));
            // "abs" and "Abs" now differ from "ABS" only in case, which is accepted.
            g.setCellText(0, 5, QStringLiteral("Abs"));
            g.setCellText(2, 5, QStringLiteral("cheap"));
            answers.expectMessage(kInvalid);
            editor->bbOk->click();
            EXPECT_FALSE(editor->closeAllowed());
            // The refused price moves the focus to the price column.
            EXPECT_EQ(g.focusCell().col, 2);
            g.setCellText(2, 5, QStringLiteral("3.25"));
            // 1/3 is rounded up to 3/8 when the catalog is rebuilt.
            g.setCellText(1, 5, QStringLiteral("1/3"));
            editor->bbOk->click();
            return gui::ModalResult::None;
        },
        QStringLiteral("fCantTypes"));
    // The first two callbacks each run once on a saved OK.
    EXPECT_EQ(EditEdgeBandTypes(*editor, *settings, {[&] { ++refills; }, [&] { ++changes; }, {}, {}}),
              gui::ModalResult::Ok);
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(changes, 1);
    // After the dialog closes, only the title row remains.
    EXPECT_EQ(grid().rowCount(), 1);

    const edgebands_array& c = settings->edge_band_catalog;
    ASSERT_EQ(c.count, 5);
    // PVC keeps its picture because the file exists in the EdgeBand folder.
    EXPECT_EQ(c.items[1].filename.text, u"pvc0.bmp");
    EXPECT_EQ(FormatFraction(c.items[4].thickness), u"3/8");
    EXPECT_DOUBLE_EQ(c.items[4].price, 3.25);
    // An added row keeps the white colour it was given.
    EXPECT_EQ(c.items[3].color, 0xFFFFFF);

    edgebands_array saved;
    // The saved file is read back to confirm that the order and the case-distinct names survive.
    ASSERT_TRUE(LoadEdgeBandsXmlFile(saved, QString::fromStdString(work("edgebands.xml")).toStdU16String()));
    ASSERT_EQ(saved.count, 5);
    EXPECT_EQ(saved.items[0].name.text, u"ABS");
    EXPECT_DOUBLE_EQ(saved.items[0].price, 1.5);
    EXPECT_EQ(saved.items[3].name.text, u"abs");
    EXPECT_EQ(saved.items[4].name.text, u"Abs");
    // A single save leaves one file in the backup folder.
    EXPECT_EQ(filesIn(work("backup/edgebands")), 1);
}

TEST_F(CantTypes, CancelLeavesTheCatalogAndItsFileUntouched)
{
    settings->edge_band_catalog.add(band(u"ABS", u"2", 1));
    // The file is written first, so Cancel can be shown to leave it byte-for-byte unchanged.
    ASSERT_TRUE(SaveEdgeBandsXmlFile(settings->edge_band_catalog,
                                     QString::fromStdString(work("edgebands.xml")).toStdU16String()));
    const std::string before = readBytes(work("edgebands.xml"));
    answers.expectModal([&](gui::Form&) {
        grid().setCellText(0, 1, QStringLiteral("Other"));
        editor->bbCancel->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(EditEdgeBandTypes(*editor, *settings), gui::ModalResult::Cancel);
    EXPECT_EQ(readBytes(work("edgebands.xml")), before);
    // Cancel makes no backup.
    EXPECT_EQ(filesIn(work("backup/edgebands")), 0);
    EXPECT_EQ(settings->edge_band_catalog.items[0].name.text, u"ABS");
}

// A click on Cancel leaves at once, even while the open cell holds a text
// that would be refused: the cell is not checked on the way out.
TEST_F(CantTypes, CancelLeavesWhileTheOpenCellHoldsARefusedText)
{
    settings->edge_band_catalog.add(band(u"ABS", u"2", 1));
    answers.expectModal(
        [&](gui::Form&) {
            EXPECT_TRUE(gui::test::showActive(*editor));
            gui::test::RealMessageBoxes boxes;
            grid().setFocus();
            EXPECT_TRUE(grid().setFocusCell(TfCantTypes::kThicknessCol, 1));
            // Typing into the focused cell opens its editor with text the thickness check would
            // refuse.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
            EXPECT_TRUE(grid().isEditing());
            QTest::mouseClick(editor->bbCancel, Qt::LeftButton);
            // Not even the thickness refusal is shown.
            EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().join(u'|').toStdString();
            return gui::ModalResult::None;
        },
        QStringLiteral("fCantTypes"));
    EXPECT_EQ(EditEdgeBandTypes(*editor, *settings, {}), gui::ModalResult::Cancel);
    EXPECT_EQ(settings->edge_band_catalog.items[0].thickness, ParseFraction(u"2"));
}

TEST_F(CantTypes, PatternGoesToTheEdgeBandFolder)
{
    settings->edge_band_catalog.add(band(u"ABS", u"2", 1));
    // The grid is filled directly, without opening the dialog, so the picture folder is set by
    // hand below.
    EdgeBandTypesToGrid(settings->edge_band_catalog, grid(), QString::fromStdString(work("")));
    editor->pictureFolder = QString::fromStdString(work("EdgeBand"));
    QImage source(10, 10, QImage::Format_RGB32);
    source.fill(Qt::red);
    ASSERT_TRUE(source.save(QString::fromStdString(home.file("walnut.bmp")), "BMP"));
    // The chooser is answered with a pattern, then the file dialog with walnut.bmp.
    answers.expectModal(
        [&](gui::Form&) {
            chooser->rbPattern->setChecked(true);
            return gui::ModalResult::Ok;
        },
        QStringLiteral("fChooseColorPattern"));
    answers.expectOpenFile(QString::fromStdString(home.file("walnut.bmp")));
    // Column 4 holds the "..." button of row 1.
    editor->pgCantTypesButtonClicked(4, 1);
    // The picture is copied into the EdgeBand folder with the suffix 0, giving walnut0.bmp.
    EXPECT_EQ(grid().cellObject<opt_mat>(3, 1)->filename, QStringLiteral("walnut0.bmp"));
    EXPECT_TRUE(std::filesystem::exists(work("EdgeBand/walnut0.bmp")));

    edgebands_array read;
    EdgeBandsFromGrid(read, grid());
    ASSERT_EQ(read.count, 1);
    EXPECT_EQ(read.items[0].filename.text, u"walnut0.bmp");
    // A band with a picture reads back as white.
    EXPECT_EQ(read.items[0].color, 0xFFFFFF);
}

TEST_F(CantTypes, CantFromGridRowTakesTheCatalogThicknessesAndTurns)
{
    settings->edge_band_catalog.add(band(u"ABS", u"2", 0));
    settings->edge_band_catalog.add(band(u"PVC", u"0.5", 0));
    settings->edge_band_catalog.add(band(u"pvc", u"9", 0));
    // With two fixed rows, row 2 is the first demand row.
    gui::DataGrid demand;
    demand.setColCount(19);
    demand.setRowCount(3);
    demand.setFixedRows(2);
    // The surrounding spaces are trimmed before the catalog lookup.
    demand.setCellText(settings->parts_band_top_col, 2, QStringLiteral(" ABS "));
    demand.setCellText(settings->parts_band_bottom_col, 2, QStringLiteral("pvc"));
    demand.setCellText(settings->parts_band_right_col, 2, QStringLiteral("Other"));

    const cant plain = TfCantTypes::CantFromGridRow(demand, 2, false, *settings);
    EXPECT_EQ(plain.top_name.text, u"ABS");
    EXPECT_EQ(FormatFraction(plain.top_thick), u"2");
    EXPECT_TRUE(plain.left_name.text.empty());
    EXPECT_EQ(FormatFraction(plain.bottom_thick), u"0.5"); // the first of the namesakes
    // "Other" is not in the catalog, so its thickness is 0.
    EXPECT_EQ(FormatFraction(plain.right_thick), u"0");
    EXPECT_EQ(plain.rotated, 0);

    // Turned, each side takes another side's band: top takes right, left takes top, right takes
    // bottom, bottom takes left. The lookup ignores case, so "pvc" gets PVC's 0.5.
    const cant turned = TfCantTypes::CantFromGridRow(demand, 2, true, *settings);
    EXPECT_EQ(turned.top_name.text, u"Other");
    EXPECT_EQ(turned.left_name.text, u"ABS");
    EXPECT_EQ(FormatFraction(turned.left_thick), u"2");
    EXPECT_TRUE(turned.bottom_name.text.empty());
    EXPECT_EQ(turned.right_name.text, u"pvc");
    EXPECT_EQ(FormatFraction(turned.right_thick), u"0.5");
    EXPECT_EQ(turned.rotated, 1);

    settings->parts_band_left_col = -1; // a column the grid lacks: an empty side
    EXPECT_TRUE(TfCantTypes::CantFromGridRow(demand, 2, false, *settings).left_name.text.empty());
}

} // namespace
