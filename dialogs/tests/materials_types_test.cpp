/*
 * Tests the materials editor: its grid of names, colours and pattern thumbnails, the check made on
 * OK, saving the catalog with a backup, the colour and pattern chooser, the grid's keys and the
 * column widths it keeps. The fixture gives each test a temporary home with a work folder and a
 * Materials picture folder. It builds the chooser before the editor, because the editor is
 * constructed with a reference to it, and destroys them in the reverse order. Modal windows,
 * messages, questions, colours and file choices are answered by the Answers helper, each set up
 * before the call that shows it. One test uses real keys, clicks and message boxes instead.
 */
#include "dialogs/materials_types.h"

#include "dialogs/catalog_grid.h"
#include "dialogs/catalog_grid_records.h"
#include "dialogs/choose_color_pattern.h"
#include "dialogs/size_field.h"
#include "languages/language_tables.h"
#include "model/catalog_files.h"
#include "model/project_settings.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/registry.h"
#include "platform/tests/temp_home.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QListView>
#include <QToolBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// The English texts of the editor's messages; they match because the suite loads the English
// language tables.
const QString kEmpty = QStringLiteral("The data are empty!");
const QString kDuplicated = QStringLiteral("Some types are duplicated! Please remove duplicates");
const QString kDelete = QStringLiteral("You want to delete the piece?");

// Builds one catalog entry. The color integer keeps red in its low byte: 0x0000FF shows as pure
// red in the grid checks below.
material_as_number_2d material(const char16_t* name, int32_t color, const char16_t* file = u"")
{
    material_as_number_2d m;
    m.name.text = name;
    m.color = color;
    m.filename.text = file;
    return m;
}

// Reads a whole file for byte-for-byte comparisons; the result of readFile is not checked.
std::string readBytes(const std::string& path)
{
    std::string bytes;
    platform::readFile(path, bytes);
    return bytes;
}

// Counts the entries in a folder, or returns 0 when the folder does not exist, so a test can
// assert that no backup was made.
int filesIn(const std::string& folder)
{
    if (!std::filesystem::exists(folder))
        return 0;
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

class MaterialsTypes : public ::testing::Test {
protected:
    // The messages come from the text slots.
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
    void SetUp() override
    {
        settings = std::make_unique<class project>();
        // The working folder is given with a trailing separator; the Materials folder for
        // thumbnails is made under it.
        settings->WorkingDir = QString::fromStdString(home.file("work/")).toStdU16String();
        std::filesystem::create_directories(home.file("work/Materials"));
        chooser = std::make_unique<TfChooseColorPattern>();
        // The editor is constructed with the chooser, so the chooser is made first and, in
        // TearDown, reset last.
        editor = std::make_unique<TfMaterialsTypes2D>(*chooser);
    }
    void TearDown() override
    {
        editor.reset();
        chooser.reset();
    }
    std::string work(const std::string& name) const { return home.file("work/" + name); }
    QString folder() const { return QString::fromStdString(work("Materials")); }
    // Cells are addressed as (column, row); row 0 is the header, so the materials start at row 1.
    gui::DataGrid& grid() { return *editor->pgMaterialsTypes; }
    // Fills the grid as the opener does and shows it headless.
    void open(const materials_array_2d& catalog)
    {
        FreeMaterialCellData(grid());
        MaterialTypesToGrid(catalog, grid(), QString::fromStdU16String(settings->WorkingDir));
        editor->pictureFolder = folder();
        editor->FormShow();
    }

    platform::test::TempHome home;
    std::unique_ptr<class project> settings;
    std::unique_ptr<TfChooseColorPattern> chooser;
    std::unique_ptr<TfMaterialsTypes2D> editor;
    gui::test::Answers answers;
};

// EditMaterialTypes fills the grid from the catalog and shows the editor modally. On OK it
// rebuilds the catalog from the grid, saves materials.xml and makes a backup. Inside the modal
// callback OK is clicked three times: it is refused for an empty name, refused again for a
// duplicate, and then accepted.
TEST_F(MaterialsTypes, OkValidatesThenRebuildsAndSavesTheCatalogWithABackup)
{
    // A real 32 x 16 thumbnail for Pine; Gone names a picture file that does not exist.
    QImage pine(32, 16, QImage::Format_RGB32);
    pine.fill(Qt::green);
    ASSERT_TRUE(pine.save(QString::fromStdString(work("Materials/pine0.bmp")), "BMP"));
    settings->materials_catalog.add(material(u"Oak", 0x0000FF));
    settings->materials_catalog.add(material(u"Pine", 0x123456, u"pine0.bmp"));
    settings->materials_catalog.add(material(u"Gone", 0x123456, u"gone0.bmp"));

    int refills = 0, changes = 0;
    answers.expectModal(
        [&](gui::Form&) {
            gui::DataGrid& g = grid();
            // Four rows: the header and three materials. Column 2 shows the button text, column 1
            // the colour or thumbnail.
            EXPECT_EQ(g.rowCount(), 4);
            EXPECT_EQ(g.cellText(0, 1), QStringLiteral("Oak"));
            EXPECT_EQ(g.cellText(2, 1), QStringLiteral("..."));
            EXPECT_EQ(g.cellBackground(1, 1), QColor(0xFF, 0, 0));
            EXPECT_TRUE(g.hasPicture(1, 2));
            EXPECT_EQ(g.cellBackground(1, 3), QColor(Qt::white)); // its thumbnail is missing
            EXPECT_EQ(g.cellObject<opt_mat>(1, 3)->filename, QStringLiteral("gone0.bmp"));

            // A row added and left without a name is refused.
            editor->btnAddClick();
            EXPECT_EQ(g.rowCount(), 5);
            EXPECT_EQ(g.focusCell().col, 0);
            EXPECT_EQ(g.focusCell().row, 4);
            answers.expectMessage(kEmpty);
            editor->bbOk->click();
            // A refusal keeps the modal window open and closeAllowed false.
            EXPECT_TRUE(editor->isShowingModally());
            EXPECT_FALSE(editor->closeAllowed());

            // Names are trimmed as they are typed; the same name twice is
            // refused.
            EXPECT_TRUE(g.beginEdit(QStringLiteral("  Oak  ")));
            EXPECT_TRUE(g.commitEdit());
            EXPECT_EQ(g.cellText(0, 4), QStringLiteral("Oak"));
            // The duplicate message has the offending name appended in brackets.
            answers.expectMessage(kDuplicated + QStringLiteral(" [Oak]"));
            editor->bbOk->click();
            EXPECT_FALSE(editor->closeAllowed());

            // A name that differs only in letter case is another material,
            // as the catalog file keeps it.
            g.setCellText(0, 4, QStringLiteral("oak "));
            g.setCellText(0, 3, QStringLiteral(" Gone"));
            editor->bbOk->click();
            // Returning None leaves the result to the OK click made above.
            return gui::ModalResult::None;
        },
        QStringLiteral("fMaterialsTypes2D"));
    // Across these tests the first callback ran once on both OK and Cancel, while the second ran
    // only after OK.
    const int result = EditMaterialTypes(*editor, *settings, {[&] { ++refills; }, [&] { ++changes; }, {}, {}});
    EXPECT_EQ(result, gui::ModalResult::Ok);
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid().rowCount(), 1); // emptied after the showing

    ASSERT_EQ(settings->materials_catalog.count, 4);
    EXPECT_EQ(settings->materials_catalog.items[1].filename.text, u"pine0.bmp");
    EXPECT_EQ(settings->materials_catalog.items[2].name.text, u"Gone");
    EXPECT_EQ(settings->materials_catalog.items[3].name.text, u"oak");
    EXPECT_EQ(settings->materials_catalog.items[3].color, 0); // never got a colour: black
    EXPECT_TRUE(settings->materials_catalog.items[3].filename.text.empty());

    materials_array_2d saved;
    ASSERT_TRUE(LoadMaterialsXmlFile(saved, QString::fromStdString(work("materials.xml")).toStdU16String()));
    ASSERT_EQ(saved.count, 4);
    EXPECT_EQ(saved.items[0].color, 0x0000FF);
    EXPECT_EQ(saved.items[3].name.text, u"oak");
    // Exactly one backup, whose name starts with 'materials_' and whose bytes match the saved
    // file; rfind at position 0 tests for the prefix.
    ASSERT_EQ(filesIn(work("backup/materials")), 1);
    for (const auto& entry : std::filesystem::directory_iterator(work("backup/materials"))) {
        EXPECT_EQ(entry.path().filename().string().rfind("materials_", 0), 0u);
        EXPECT_EQ(readBytes(entry.path().string()), readBytes(work("materials.xml")));
    }
}

// After OK refuses the grid (a name left empty, a name used twice) and the
// message is answered, the keyboard is back in the cell that caused it: what
// is typed next lands there. Real keys, a real click and a real message box.
TEST_F(MaterialsTypes, AfterARefusalAtOkTheKeysGoToTheCellThatCausedIt)
{
    materials_array_2d catalog;
    catalog.add(material(u"Oak", 0));
    catalog.add(material(u"Pine", 0));
    open(catalog); // rows 1 and 2
    ASSERT_TRUE(gui::test::showActive(*editor));
    gui::DataGrid& g = grid();
    // Each key to wherever the keyboard is, as a person types.
    auto typeKeys = [](const QString& text, bool andReturn = true) {
        for (const QChar c : text) {
            QWidget* keys = QApplication::focusWidget();
            ASSERT_NE(keys, nullptr);
            QTest::keyClick(keys, c.toLatin1());
        }
        if (andReturn)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    // RealMessageBoxes lets the box really appear and records its text; exactly one box must be
    // shown for each click.
    auto clickOk = [&](const QString& message) {
        gui::test::RealMessageBoxes boxes;
        QTest::mouseClick(editor->bbOk, Qt::LeftButton);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown()[0].startsWith(message)) << boxes.shown()[0].toStdString();
        EXPECT_FALSE(editor->closeAllowed());
        // The window gets the keyboard back through the event loop, before
        // the person's next key.
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    };

    // A name typed over Pine's that Oak already has.
    g.setFocus();
    ASSERT_TRUE(g.setFocusCell(0, 2));
    typeKeys(QStringLiteral("Oak"), false);
    clickOk(kDuplicated);
    ASSERT_EQ(g.cellText(0, 2), QStringLiteral("Oak"));
    EXPECT_EQ(QApplication::focusWidget(), &g);
    // The typed text with Return replaces the name in the same cell, which shows that the focus
    // came back there; row 1 keeps Oak.
    typeKeys(QStringLiteral("Ash"));
    EXPECT_EQ(g.cellText(0, 2), QStringLiteral("Ash"));
    EXPECT_EQ(g.cellText(0, 1), QStringLiteral("Oak"));

    // A row added and left without a name.
    QTest::mouseClick(editor->ToolBar1->widgetForAction(editor->btnAdd), Qt::LeftButton);
    ASSERT_EQ(g.rowCount(), 4);
    clickOk(kEmpty);
    // No cell is selected by hand: after the empty-name refusal the keys land in the new row's
    // name cell.
    typeKeys(QStringLiteral("Elm"));
    EXPECT_EQ(g.cellText(0, 3), QStringLiteral("Elm"));

    // Now OK passes.
    QTest::mouseClick(editor->bbOk, Qt::LeftButton);
    EXPECT_TRUE(editor->closeAllowed());
    // The editor was shown without a modal loop, so it is hidden explicitly.
    editor->hide();
}

// The name changed in the grid and the added row are dropped on Cancel. materials.xml, the backup
// folder and the catalog stay as before, and the grid is emptied to its header row after the
// showing.
TEST_F(MaterialsTypes, CancelLeavesTheCatalogAndItsFileUntouched)
{
    settings->materials_catalog.add(material(u"Oak", 7));
    ASSERT_TRUE(SaveMaterialsXmlFile(settings->materials_catalog,
                                     QString::fromStdString(work("materials.xml")).toStdU16String()));
    const std::string before = readBytes(work("materials.xml"));
    int refills = 0, changes = 0;
    answers.expectModal([&](gui::Form&) {
        grid().setCellText(0, 1, QStringLiteral("Walnut"));
        editor->btnAddClick();
        editor->bbCancel->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(EditMaterialTypes(*editor, *settings, {[&] { ++refills; }, [&] { ++changes; }, {}, {}}),
              gui::ModalResult::Cancel);
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(readBytes(work("materials.xml")), before);
    EXPECT_EQ(filesIn(work("backup/materials")), 0);
    ASSERT_EQ(settings->materials_catalog.count, 1);
    EXPECT_EQ(settings->materials_catalog.items[0].name.text, u"Oak");
    EXPECT_EQ(grid().rowCount(), 1);
}

// Deleting the only row leaves the grid empty, which OK accepts: the catalog becomes empty and
// materials.xml is still written.
TEST_F(MaterialsTypes, AnEmptyGridPassesAndEmptiesTheCatalog)
{
    settings->materials_catalog.add(material(u"Oak", 7));
    answers.expectModal([&](gui::Form&) {
        grid().setSelection(gui::GridRect::cell(0, 1));
        answers.expectQuestion(gui::Answer::Yes, kDelete);
        editor->btnDeleteClick();
        EXPECT_TRUE(IsGridEmpty(grid()));
        return gui::ModalResult::Ok;
    });
    EXPECT_EQ(EditMaterialTypes(*editor, *settings), gui::ModalResult::Ok);
    EXPECT_EQ(settings->materials_catalog.count, 0);
    EXPECT_TRUE(std::filesystem::exists(work("materials.xml")));
}

TEST_F(MaterialsTypes, ColourAndPatternChoice)
{
    materials_array_2d catalog;
    catalog.add(material(u"Oak", 0));
    open(catalog);

    // Colour: the row's object takes it, the cell shows it, the file name goes.
    grid().cellObject<opt_mat>(1, 1)->filename = QStringLiteral("old0.bmp");
    answers.expectModal(
        [&](gui::Form&) {
            chooser->rbColor->setChecked(true);
            return gui::ModalResult::Ok;
        },
        QStringLiteral("fChooseColorPattern"));
    // The colour dialog answers red 0x12, green 0x34, blue 0x56. It is stored as 0x563412, with
    // red in the low byte, and the cell background shows the same colour.
    answers.expectColor(QColor(0x12, 0x34, 0x56));
    // Column 2 is the button column, so clicking it in row 1 opens the chooser.
    editor->pgMaterialsTypesButtonClicked(2, 1);
    EXPECT_EQ(grid().cellObject<opt_mat>(1, 1)->color, 0x563412);
    EXPECT_TRUE(grid().cellObject<opt_mat>(1, 1)->filename.isEmpty());
    EXPECT_EQ(grid().cellBackground(1, 1), QColor(0x12, 0x34, 0x56));

    // Pattern: the top-left 32 x 16 pixels, saved under the first free name.
    QImage source(40, 20, QImage::Format_RGB32);
    source.fill(Qt::blue);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    const QString sourcePath = QString::fromStdString(home.file("oak.bmp"));
    ASSERT_TRUE(source.save(sourcePath, "BMP"));
    QImage existing(8, 8, QImage::Format_RGB32);
    existing.fill(Qt::black);
    ASSERT_TRUE(existing.save(folder() + QStringLiteral("/oak0.bmp"), "BMP"));
    const std::string oak0 = readBytes(work("Materials/oak0.bmp"));

    answers.expectModal(
        [&](gui::Form&) {
            chooser->rbPattern->setChecked(true);
            return gui::ModalResult::Ok;
        },
        QStringLiteral("fChooseColorPattern"));
    answers.expectOpenFile(sourcePath);
    editor->pgMaterialsTypesButtonClicked(2, 1);
    const opt_mat* object = grid().cellObject<opt_mat>(1, 1);
    // With a pattern chosen, the colour is set to 0xFFFFFF.
    EXPECT_EQ(object->color, 0xFFFFFF);
    EXPECT_EQ(object->filename, QStringLiteral("oak1.bmp"));
    EXPECT_TRUE(grid().hasPicture(1, 1));
    QImage thumbnail(folder() + QStringLiteral("/oak1.bmp"));
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_EQ(thumbnail.size(), QSize(32, 16));
    // The thumbnail keeps the red marker at its top-left pixel and is blue at its far corner (31,
    // 15).
    EXPECT_EQ(thumbnail.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(thumbnail.pixel(31, 15), qRgb(0, 0, 255));
    EXPECT_EQ(readBytes(work("Materials/oak0.bmp")), oak0);

    // The chooser keeps its last choice; cancelling it, or the file dialog,
    // changes nothing; a file that is no picture is named and changes nothing.
    answers.expectModal(gui::ModalResult::Cancel, QStringLiteral("fChooseColorPattern"));
    editor->pgMaterialsTypesButtonClicked(2, 1);
    answers.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseColorPattern"));
    answers.expectOpenFile(std::nullopt);
    editor->pgMaterialsTypesButtonClicked(2, 1);
    const QString notAPicture = QString::fromStdString(home.file("notes.bmp"));
    ASSERT_TRUE(platform::writeFileAtomic(home.file("notes.bmp"), "not a picture"));
    answers.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseColorPattern"));
    answers.expectOpenFile(notAPicture);
    answers.expectMessage(QStringLiteral("Cannot load the picture:"));
    editor->pgMaterialsTypesButtonClicked(2, 1);
    EXPECT_EQ(grid().cellObject<opt_mat>(1, 1)->filename, QStringLiteral("oak1.bmp"));
    // Only oak0.bmp and oak1.bmp are in the folder: nothing was written for the file that is not a
    // picture.
    EXPECT_EQ(filesIn(work("Materials")), 2);

    // Only the button column opens the choice; a missing folder is made.
    editor->pgMaterialsTypesButtonClicked(0, 1);
    // With the folder removed, the pattern is saved as oak0.bmp in a folder that is made again.
    std::filesystem::remove_all(work("Materials"));
    answers.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseColorPattern"));
    answers.expectOpenFile(sourcePath);
    editor->pgMaterialsTypesButtonClicked(2, 1);
    EXPECT_EQ(grid().cellObject<opt_mat>(1, 1)->filename, QStringLiteral("oak0.bmp"));
    EXPECT_TRUE(std::filesystem::exists(work("Materials/oak0.bmp")));
}

// The pattern's file dialog, as Qt's own dialog shows it with the filter the
// chooser gives: a folder of pictures lists them, and nothing else.
TEST_F(MaterialsTypes, ThePatternFileDialogListsThePictures)
{
    materials_array_2d catalog;
    catalog.add(material(u"Oak", 0));
    open(catalog);
    answers.expectModal(
        [&](gui::Form&) {
            chooser->rbPattern->setChecked(true);
            return gui::ModalResult::Ok;
        },
        QStringLiteral("fChooseColorPattern"));
    answers.expectOpenFile(std::nullopt);
    editor->pgMaterialsTypesButtonClicked(2, 1);
    // verifyDone checks that each expected answer was used. The last question recorded is the file
    // dialog, whose filter is kept.
    answers.verifyDone();
    ASSERT_EQ(answers.asked().size(), 2u);
    const QString filter = answers.asked().back().file.filter;
    EXPECT_TRUE(gui::isQtFilter(filter)) << filter.toStdString();

    const QString pictures = QString::fromStdString(home.file("pictures"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    for (const char* name : {"oak.jpg", "pine.jpeg", "birch.bmp"})
        ASSERT_TRUE(picture.save(pictures + QLatin1Char('/') + QLatin1String(name)));
    ASSERT_TRUE(platform::writeFileAtomic(home.file("pictures/notes.txt"), "no picture"));

    // Qt's own dialog, not a native one, is given the filter split at ';;', so the listing can be
    // read from its list view.
    QFileDialog dialog(nullptr, QString(), pictures);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_TRUE(list);
    // The dialog reads the folder in the background.
    const auto listed = [&] {
        QStringList names;
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < list->model()->rowCount(root); ++row)
            names << list->model()->index(row, 0, root).data().toString();
        names.sort();
        return names;
    };
    const QStringList all{QStringLiteral("birch.bmp"), QStringLiteral("oak.jpg"), QStringLiteral("pine.jpeg")};
    // Waits up to 30 seconds for the background read of the folder. The first filter lists every
    // picture and leaves out notes.txt.
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == all; }, 30000)) << listed().join(' ').toStdString();
    // Each narrower type lists its own pictures only: JPEG under both of its
    // extensions.
    dialog.selectNameFilter(filter.split(QStringLiteral(";;")).at(1));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return listed() == QStringList{QStringLiteral("oak.jpg"), QStringLiteral("pine.jpeg")}; }, 30000))
        << listed().join(' ').toStdString();
    // The third filter lists only the BMP picture.
    dialog.selectNameFilter(filter.split(QStringLiteral(";;")).at(2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == QStringList{QStringLiteral("birch.bmp")}; }, 30000))
        << listed().join(' ').toStdString();
}

// Four materials, A to D, fill rows 1 to 4. press returns the key as the handler left it, 0 when
// the editor took the key. select selects one column from top to bottom, or a single cell when
// bottom is left at -1.
class MaterialsGridKeys : public MaterialsTypes {
protected:
    void SetUp() override
    {
        MaterialsTypes::SetUp();
        materials_array_2d catalog;
        for (const char16_t* name : {u"A", u"B", u"C", u"D"})
            catalog.add(material(name, 0));
        open(catalog); // rows 1 to 4
    }
    int press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        editor->pgMaterialsTypesKeyDown(key, modifiers);
        return key;
    }
    void select(int col, int top, int bottom = -1)
    {
        grid().setSelection({col, top, col, bottom < 0 ? top : bottom});
    }
};

TEST_F(MaterialsGridKeys, TabRightDownAndLeftWrapAndAppend)
{
    // Tab in the last column, column 2, moves to column 0 of the next row.
    select(2, 2);
    EXPECT_EQ(press(Qt::Key_Tab), 0);
    EXPECT_EQ(grid().selection().left, 0);
    EXPECT_EQ(grid().selection().top, 3);

    // Row 4 is the last row, so Shift+Tab appends row 5. The new row has the button text and a
    // colour object, and its name cell is unset.
    select(2, 4);
    EXPECT_EQ(press(Qt::Key_Backtab), 0); // Shift+Tab takes the same branches
    EXPECT_EQ(grid().rowCount(), 6);
    EXPECT_EQ(grid().focusCell().row, 5);
    EXPECT_EQ(grid().focusCell().col, 0);
    EXPECT_EQ(grid().cellText(2, 5), QStringLiteral("..."));
    ASSERT_NE(grid().cellObject<opt_mat>(1, 5), nullptr);
    EXPECT_TRUE(grid().isCellUnset(0, 5));

    select(1, 2);
    // Right in a column that is not the last is left for the grid to move.
    EXPECT_EQ(press(Qt::Key_Right), Qt::Key_Right); // not the last column: the grid moves

    select(0, 3);
    // Down passes through except on the last row, where it appends a row instead.
    EXPECT_EQ(press(Qt::Key_Down), Qt::Key_Down);
    select(0, 5);
    EXPECT_EQ(press(Qt::Key_Down), 0);
    EXPECT_EQ(grid().rowCount(), 7);

    // Left in column 0 moves to column 2 of the row above. On row 1 it stays at (0, 1) and is
    // still consumed.
    select(0, 3);
    EXPECT_EQ(press(Qt::Key_Left), 0);
    EXPECT_EQ(grid().selection().left, 2);
    EXPECT_EQ(grid().selection().top, 2);
    select(0, 1);
    EXPECT_EQ(press(Qt::Key_Left), 0);
    EXPECT_EQ(grid().selection().top, 1);
    EXPECT_EQ(grid().selection().left, 0);

    // While an editor is open Left belongs to it and Delete asks nothing;
    // Insert still appends.
    select(0, 3);
    QString text;
    // Asking for the edit text marks an editor as open: editingFlag is 0 until CellExit sets it
    // back to 1. Keypad plus acts as Insert.
    editor->pgMaterialsTypesGetEditText(0, 3, text);
    EXPECT_EQ(editor->editingFlag(), 0);
    EXPECT_EQ(press(Qt::Key_Left), Qt::Key_Left);
    EXPECT_EQ(press(Qt::Key_Delete), Qt::Key_Delete);
    EXPECT_EQ(press(Qt::Key_Insert), 0);
    EXPECT_EQ(grid().rowCount(), 8);
    EXPECT_EQ(press(Qt::Key_Plus, Qt::KeypadModifier), 0);
    EXPECT_EQ(grid().rowCount(), 9);
    editor->pgMaterialsTypesCellExit(0, 3);
    EXPECT_EQ(editor->editingFlag(), 1);
}

TEST_F(MaterialsGridKeys, DeletionAsksAndRemovesTheTopRowOnly)
{
    // Delete with rows 2 to 4 selected asks first. No keeps every row; Yes, given here through
    // keypad minus, removes only row 2 (B).
    select(0, 2, 4);
    answers.expectQuestion(gui::Answer::No, kDelete);
    EXPECT_EQ(press(Qt::Key_Delete), 0);
    EXPECT_EQ(grid().rowCount(), 5);

    answers.expectQuestion(gui::Answer::Yes, kDelete);
    EXPECT_EQ(press(Qt::Key_Minus, Qt::KeypadModifier), 0);
    ASSERT_EQ(grid().rowCount(), 4);
    EXPECT_EQ(grid().cellText(0, 1), QStringLiteral("A"));
    EXPECT_EQ(grid().cellText(0, 2), QStringLiteral("C"));
    EXPECT_EQ(grid().cellText(0, 3), QStringLiteral("D"));
    // Each row's object moves up with its row.
    EXPECT_NE(grid().cellObject<opt_mat>(1, 2), nullptr);

    materials_array_2d read;
    // MaterialsFromGrid skips the header and reads the three remaining materials in order.
    MaterialsFromGrid(read, grid());
    ASSERT_EQ(read.count, 3);
    EXPECT_EQ(read.items[1].name.text, u"C");
}

// A data row whose name cell, column 0, was never written counts as empty even with text in
// another column. Writing an empty string into that cell makes the grid count as not empty.
TEST(CatalogGrid, IsGridEmptyTellsAnUnwrittenCellFromAnEmptyText)
{
    gui::DataGrid grid;
    grid.setColCount(2);
    grid.setRowCount(1);
    grid.setFixedRows(1);
    EXPECT_TRUE(IsGridEmpty(grid));
    grid.appendRow();
    grid.setCellText(1, 1, QStringLiteral("x"));
    EXPECT_TRUE(IsGridEmpty(grid));
    grid.setCellText(0, 1, QString());
    EXPECT_FALSE(IsGridEmpty(grid));
}

TEST_F(MaterialsTypes, ColumnWidthsAreKeptAndTheButtonColumnResizeGoesToTheColourColumn)
{
    // The defaults give column 0 a width of 70 and column 2 a width of 25.
    editor->SetDefaultValues();
    EXPECT_EQ(grid().colWidth(0), 70);
    EXPECT_EQ(grid().colWidth(2), 25);
    grid().setColWidth(0, 111);
    grid().setColWidth(1, 50);
    // Widening column 2, the button column, from 25 to 45 is undone, and the 20 pixels go to
    // column 1: 50 + 20 = 70.
    editor->pgMaterialsTypesColumnResized(2, 25, 45);
    EXPECT_EQ(grid().colWidth(1), 70);
    EXPECT_EQ(grid().colWidth(2), 25);
    editor->pgMaterialsTypesColumnResized(0, 111, 120); // left as the user made it
    editor.reset();                                     // saves the widths
    {
        // The widths are stored as Materials0, Materials1 and so on. With Materials2 deleted and
        // Materials1 written as text, reading stops at Materials1. Column 0 keeps 111, while
        // columns 1 and 2 fall back to 80 and 25.
        platform::Registry registry;
        ASSERT_TRUE(registry.openKey(dialogs::kRegistryKey, false));
        EXPECT_EQ(registry.readInteger("Materials0"), 111);
        EXPECT_EQ(registry.readInteger("Materials1"), 70);
        ASSERT_TRUE(registry.deleteValue("Materials2"));
        registry.writeString("Materials1", "wide"); // mistyped: the reading ends there
    }
    editor = std::make_unique<TfMaterialsTypes2D>(*chooser);
    EXPECT_EQ(grid().colWidth(0), 111);
    EXPECT_EQ(grid().colWidth(1), 80); // the form's width
    EXPECT_EQ(grid().colWidth(2), 25);
    editor->FormShow();
    // After FormShow, column 1 cannot be narrowed below 10.
    EXPECT_EQ(grid().colMinWidth(1), 10);
}

} // namespace
