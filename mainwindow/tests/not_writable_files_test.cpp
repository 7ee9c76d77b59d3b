// Saves over a file its person may not write, met as an ordinary user meets
// them: the user's own file made read-only, or a colleague's file in the
// user's folder that only its owner may write. Renaming over such a file
// needs only the folder's right, so without asking the system first the
// save would replace it and make it the saver's. The window says which file
// and why and writes nothing: the demand's Save offers another name, the
// close offers to close without the stock or to go back, and Accept is
// refused whole in one box that names every file in its way.
//
// The window runs as an ordinary user (as_person_fixture.h).

#include "dialogs/cant_types.h"
#include "dialogs/materials_types.h"
#include "mainwindow/app_forms.h"
#include "model/demand_files.h"
#include "model/extra_components.h"
#include "model/history_records.h"
#include "model/stock_history_files.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/tests/gui_test_support.h"
#include "mainwindow/program.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "as_person_fixture.h"
#include "ui_events.h"

#include <QApplication>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <sys/stat.h>

namespace {

using mwtest::everyFile;
using mwtest::failOnSurprise;
using mwtest::Closed;
using mwtest::kClosed;

const QString kCloseWithoutStock = QStringLiteral("Close the window without saving the stock?");
const QString kCloseWithoutSettings = QStringLiteral("Close the window without saving the settings?");
const QString kSaveUnderAnotherName = QStringLiteral("Save it under another name now?");
const QString kEditorNotOpened = QStringLiteral("The catalog editor does not open");

const QString kFileMadeWritable = QStringLiteral("or have the file made writable.");
const QString kFolderOpened = QStringLiteral("or have its folder opened to you.");
const QString kSettingsFileMadeWritable = QStringLiteral("No goes back, to have the file made writable first.");
const QString kSettingsFolderOpened = QStringLiteral("No goes back, to have its folder opened to you first.");
const QString kNotRead = QStringLiteral("The stock file could not be read");

class NotWritableFiles : public mwtest::AsPersonTest {
protected:
    // A folder of root's that the person may enter but not write.
    std::string rootsFolder(const std::string& name)
    {
        const std::string made = home->path() + "/" + name + "/";
        becomeRoot();
        EXPECT_TRUE(platform::makeFolders(made));
        EXPECT_EQ(::chown(made.c_str(), 0, 0), 0);
        EXPECT_EQ(::chmod(made.c_str(), 0755), 0);
        becomePerson();
        return made;
    }
    // The working folder's stock file made a link to `to`.
    void stockLinkedTo(const std::string& to)
    {
        const std::string stockFile = folder() + "stock2d.xml";
        ::unlink(stockFile.c_str());
        ASSERT_EQ(::symlink(to.c_str(), stockFile.c_str()), 0);
    }
};

// The person's own stock file, damaged, in a folder they may not write (a
// link in the working folder leads to it): it cannot be set aside beside
// itself, so its copy goes to their own private place, which the start
// names; then Exit saves the stock into the file itself, which stays
// theirs, and nothing new lies in its folder.
TEST_F(NotWritableFiles, ADamagedStockInAFolderThePersonMayNotWriteIsSetAsideInTheirOwnPlaceAndSaved)
{
    closeQuietly();
    const std::string locked = rootsFolder("locked");
    const std::string shared = locked + "stock2d.xml";
    const std::string damaged = "<data><stock><row>";
    becomeRoot();
    ASSERT_TRUE(platform::writeFileAtomic(shared, damaged));
    ASSERT_EQ(::chown(shared.c_str(), mwtest::kPerson, mwtest::kPersonGroup), 0);
    becomePerson();
    stockLinkedTo(shared);
    struct stat before;
    ASSERT_EQ(::stat(shared.c_str(), &before), 0);

    const QStringList told = startTelling({kNotRead});
    const std::string aside = home->path() + "/.local/state/sawrill/set aside/stock2d.xml.damaged";
    ASSERT_EQ(told.size(), 1);
    EXPECT_NE(told[0].indexOf(QString::fromStdString(aside)), -1) << told[0].toStdString();
    {
        gui::ScriptedResponder script(failOnSurprise);
        ResetStockGridToOneRow(stock(), project);
        mwtest::typeStockRow(stock().firstDataRow(), "2000", "1000", "4", "oak");
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
        script.verifyDone();
    }
    EXPECT_FALSE(f2D->isVisible());
    EXPECT_NE(mwtest::readAll(shared).find("2000"), std::string::npos) << mwtest::readAll(shared);
    EXPECT_EQ(mwtest::readAll(aside), damaged);
    struct stat after;
    ASSERT_EQ(::stat(shared.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, mwtest::kPerson);
    EXPECT_EQ(platform::listFiles(locked), std::vector<std::string>{"stock2d.xml"});
    // The copy and its place are the person's alone.
    struct stat copy;
    ASSERT_EQ(::stat(aside.c_str(), &copy), 0);
    EXPECT_EQ(copy.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat(platform::extractFilePath(aside).c_str(), &copy), 0);
    EXPECT_EQ(copy.st_mode & 07777, 0700u);
}

// The close over a typed stock whose link leads into a folder closed to the
// person, with no file there yet: the way on it names is the folder's, not
// a file's that is not there.
TEST_F(NotWritableFiles, TheClosesWayOnOverAStockBehindAClosedFolderIsTheFolders)
{
    closeQuietly();
    const std::string locked = rootsFolder("locked");
    stockLinkedTo(locked + "stock2d.xml");
    startTelling({QStringLiteral("The stock file is a link to a file that is not there")});
    {
        gui::ScriptedResponder script(failOnSurprise);
        ResetStockGridToOneRow(stock(), project);
        mwtest::typeStockRow(stock().firstDataRow(), "2000", "1000", "4", "oak");
        script.expectQuestion(gui::Answer::No, kCloseWithoutStock);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
        script.verifyDone();
        ASSERT_EQ(script.asked().size(), 1u);
        const QString said = script.asked()[0].text;
        EXPECT_NE(said.indexOf(QString::fromStdString(locked + "stock2d.xml")), -1) << said.toStdString();
        EXPECT_NE(said.indexOf(kFolderOpened), -1) << said.toStdString();
        EXPECT_EQ(said.indexOf(kFileMadeWritable), -1) << said.toStdString();
    }
    ASSERT_TRUE(f2D->isVisible());
    EXPECT_EQ(platform::listFiles(locked), std::vector<std::string>{});
}

// The close, the stock file not the person's to write: asked whether to
// close without it, naming the file, why and the rows that would be lost.
// No goes back with the grid as typed and nothing written; Yes closes, and
// still nothing is written, no backup copy either. The settings file the
// same, asked about first.
TEST_F(NotWritableFiles, ExitOffersToCloseWithoutAStockOrSettingsFileThePersonMayNotWrite)
{
    const std::string stockFile = folder() + "stock2d.xml";
    {
        gui::ScriptedResponder script(failOnSurprise);
        ResetStockGridToOneRow(stock(), project);
        mwtest::typeStockRow(stock().firstDataRow(), "2000", "1000", "4", "oak");
        QTest::keyClick(&stock(), Qt::Key_S, Qt::ControlModifier);
        script.verifyDone();
    }
    ASSERT_TRUE(platform::fileExists(stockFile));
    for (const mwtest::Closed& closed : kClosed) {
        SCOPED_TRACE(closed.what);
        mwtest::type(stock(), project.stock_quantity_col, stock().firstDataRow(), QStringLiteral("7"));
        close(stockFile, closed);
        const auto before = everyFile(folder());
        const QStringList typed = rowsOf(stock());
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectQuestion(gui::Answer::No, kCloseWithoutStock);
            mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
            script.verifyDone();
            ASSERT_EQ(script.asked().size(), 1u);
            const QString said = script.asked()[0].text;
            EXPECT_NE(said.indexOf(QString::fromStdString(stockFile)), -1) << said.toStdString();
            EXPECT_NE(said.indexOf(QString::fromLatin1(closed.why)), -1) << said.toStdString();
            EXPECT_NE(said.indexOf(QStringLiteral("(rows: 1)")), -1) << said.toStdString();
            EXPECT_NE(said.indexOf(kFileMadeWritable), -1) << said.toStdString();
        }
        ASSERT_TRUE(f2D->isVisible());
        EXPECT_EQ(rowsOf(stock()), typed);
        EXPECT_EQ(everyFile(folder()), before);
        struct stat st;
        ASSERT_EQ(::stat(stockFile.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, closed.owner);
        EXPECT_EQ(st.st_mode & 07777, closed.mode);
        open(stockFile);
    }
    // The settings not writable too: asked first, before anything of the
    // close is done, with the way on the reason leaves; No goes back.
    const std::string settings = platform::Registry::storePath();
    const std::string settingsFolder = platform::extractFilePath(settings);
    ASSERT_TRUE(platform::fileExists(settings));
    close(stockFile, kClosed[1]);
    const auto before = everyFile(folder());
    const std::string settingsHeld = mwtest::readAll(settings);
    const struct {
        const char* what;
        std::function<void()> shut;
        std::function<void()> reopen;
        QString why;
        QString wayOn;
    } settingsClosed[] = {
        {"a colleague's settings file", [&] { close(settings, kClosed[1]); }, [&] { open(settings); },
         QString::fromLatin1(kClosed[1].why), kSettingsFileMadeWritable},
        // No file there yet, in a folder the person may not write: nothing
        // the file's rights could do, its folder's could.
        {"a settings folder closed to the person, the file not there",
         [&] {
             ASSERT_EQ(::unlink(settings.c_str()), 0);
             becomeRoot();
             EXPECT_EQ(::chown(settingsFolder.c_str(), 0, 0), 0);
             EXPECT_EQ(::chmod(settingsFolder.c_str(), 0755), 0);
             becomePerson();
         },
         [&] {
             becomeRoot();
             EXPECT_EQ(::chown(settingsFolder.c_str(), mwtest::kPerson, mwtest::kPersonGroup), 0);
             becomePerson();
             ASSERT_TRUE(platform::writeFileAtomic(settings, settingsHeld));
         },
         QStringLiteral("may not be written by you, so the file cannot be made there"), kSettingsFolderOpened},
    };
    for (const auto& closed : settingsClosed) {
        SCOPED_TRACE(closed.what);
        closed.shut();
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, kCloseWithoutSettings);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
        script.verifyDone();
        closed.reopen();
        ASSERT_EQ(script.asked().size(), 1u);
        const QString said = script.asked()[0].text;
        EXPECT_NE(said.indexOf(QString::fromStdString(settings) + QLatin1Char(' ') + closed.why), -1)
            << said.toStdString();
        for (const QString& way : {kSettingsFileMadeWritable, kSettingsFolderOpened})
            EXPECT_EQ(said.indexOf(way) != -1, way == closed.wayOn) << said.toStdString();
        ASSERT_TRUE(f2D->isVisible());
    }
    close(settings, kClosed[1]);
    ASSERT_TRUE(f2D->isVisible());
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, kCloseWithoutSettings);
        script.expectQuestion(gui::Answer::Yes, kCloseWithoutStock);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
        script.verifyDone();
    }
    EXPECT_FALSE(f2D->isVisible());
    EXPECT_EQ(everyFile(folder()), before);
    EXPECT_EQ(mwtest::readAll(settings), settingsHeld);
    // Given back for the teardown's own save of the settings.
    open(settings);
}

// A session that changed no setting loses nothing when the settings file
// may not be written: the close asks nothing about it, closes, and leaves
// the file as it was.
TEST_F(NotWritableFiles, AnUntouchedSettingsFileThePersonMayNotWriteIsNotAskedAbout)
{
    const std::string settings = platform::Registry::storePath();
    // Whatever the start left to store is stored first, as an earlier
    // session's close stored it.
    ASSERT_TRUE(SaveProgramSettings());
    ASSERT_TRUE(platform::fileExists(settings));
    close(settings, kClosed[1]);
    const std::string settingsHeld = mwtest::readAll(settings);
    {
        gui::ScriptedResponder script(failOnSurprise);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
        script.verifyDone();
        EXPECT_TRUE(script.asked().empty()) << script.asked()[0].text.toStdString();
    }
    EXPECT_FALSE(f2D->isVisible());
    EXPECT_EQ(mwtest::readAll(settings), settingsHeld);
    open(settings);
}

// The demand's Save over a file the person may not write: said in the box
// with the offer of another name, nothing written, the grid as typed. No
// leaves it so; Yes saves under the name chosen, which is the demand's file
// from then on, and the closed file is as it was.
TEST_F(NotWritableFiles, TheDemandsSaveOverAFileThePersonMayNotWriteOffersAnotherName)
{
    ResetGridToOneRow(parts());
    {
        gui::ScriptedResponder script(failOnSurprise);
        mwtest::typeDemandRow(parts().firstDataRow(), "600", "400", "2", "oak");
        script.verifyDone();
    }
    int n = 0;
    for (const mwtest::Closed& closed : kClosed) {
        SCOPED_TRACE(closed.what);
        const std::string file = folder() + "order" + std::to_string(++n) + ".xml";
        const std::string other = folder() + "order" + std::to_string(n) + "-mine.xml";
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectSaveFile(QString::fromStdString(file));
            mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsDemand);
            script.verifyDone();
        }
        ASSERT_TRUE(platform::fileExists(file));
        close(file, closed);
        const std::string held = mwtest::readAll(file);
        mwtest::type(parts(), project.parts_quantity_col, parts().firstDataRow(), QString::number(5 + n));
        const QStringList typed = rowsOf(parts());
        const auto before = everyFile(folder());
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectQuestion(gui::Answer::No, kSaveUnderAnotherName);
            mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveDemand);
            script.verifyDone();
            ASSERT_EQ(script.asked().size(), 1u);
            const QString said = script.asked()[0].text;
            EXPECT_NE(said.indexOf(QStringLiteral("Cannot save the file")), -1) << said.toStdString();
            EXPECT_NE(said.indexOf(QString::fromStdString(file)), -1) << said.toStdString();
            EXPECT_NE(said.indexOf(QString::fromLatin1(closed.why)), -1) << said.toStdString();
        }
        EXPECT_EQ(everyFile(folder()), before);
        EXPECT_TRUE(f2D->DemandChanged);
        EXPECT_EQ(rowsOf(parts()), typed);
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectQuestion(gui::Answer::Yes, kSaveUnderAnotherName);
            script.expectSaveFile(QString::fromStdString(other));
            mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveDemand);
            script.verifyDone();
        }
        EXPECT_EQ(mwtest::readAll(file), held);
        struct stat st;
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, closed.owner);
        EXPECT_EQ(st.st_mode & 07777, closed.mode);
        EXPECT_EQ(mwtest::demandQuantitiesIn(other), std::to_string(5 + n) + " ");
        EXPECT_FALSE(f2D->DemandChanged);
        EXPECT_EQ(project.DemandPathAndFileName, platform::utf8ToUtf16(other));
        EXPECT_EQ(rowsOf(parts()), typed);
    }
}

// Accept with the stock file the person's own but read-only and the sheet
// history a colleague's: refused whole before anything is written, in one
// box naming both and why; the grids, the files and the offer to accept as
// they were.
TEST_F(NotWritableFiles, AcceptIsRefusedWholeInOneBoxNamingEveryFileInItsWay)
{
    const std::string stockFile = folder() + "stock2d.xml";
    const std::string history = folder() + "history2d.xml";
    what_to_save_to_history_2d_array rows;
    rows.resize(1);
    rows.items[0].material = my_w_string(u"oak");
    ASSERT_TRUE(SaveHistory2DXmlFile(platform::utf8ToUtf16(history), rows));
    {
        gui::ScriptedResponder script(failOnSurprise);
        ResetGridToOneRow(parts());
        mwtest::typeDemandRow(parts().firstDataRow(), "600", "400", "3", "oak");
        ResetStockGridToOneRow(stock(), project);
        mwtest::typeStockRow(stock().firstDataRow(), "2000", "1000", "4", "oak");
        QTest::keyClick(&stock(), Qt::Key_S, Qt::ControlModifier);
        mwtest::clickStart();
        script.verifyDone();
    }
    ASSERT_TRUE(f2D->btnAccept->isEnabled());
    close(stockFile, kClosed[0]);
    close(history, kClosed[1]);
    const auto before = everyFile(folder());
    const QStringList demand = rowsOf(parts());
    const QStringList stockRows = rowsOf(stock());
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QStringLiteral("\"Accept\" was not saved and no file was changed"));
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4));
        script.verifyDone();
        ASSERT_EQ(script.asked().size(), 1u);
        const QString said = script.asked()[0].text;
        for (const auto& [file, closed] : {std::pair{stockFile, kClosed[0]}, std::pair{history, kClosed[1]}}) {
            EXPECT_NE(said.indexOf(QString::fromStdString(file) + QLatin1Char(' ') + QString::fromLatin1(closed.why)),
                      -1)
                << said.toStdString();
        }
    }
    EXPECT_EQ(everyFile(folder()), before);
    EXPECT_EQ(rowsOf(parts()), demand);
    EXPECT_EQ(rowsOf(stock()), stockRows);
    EXPECT_TRUE(f2D->btnAccept->isEnabled());
}

// A catalog editor over a file the person may not write is refused before
// it opens, naming the file and why, so that nothing is typed for nothing.
// Made so while the editor is open: OK says why and the editor stays with
// the name typed, nothing written; Cancel then leaves the catalog as its
// file holds it, and the file as it was.
TEST_F(NotWritableFiles, ACatalogEditorOverAFileThePersonMayNotWriteLosesNothingTyped)
{
    struct Catalog {
        const char* what;
        std::string file;
        QAction* command;
        QString form;
        std::function<std::vector<std::u16string>()> names;
    };
    const auto names = [](const auto& catalog) {
        std::vector<std::u16string> out;
        for (int32_t i = 0; i < catalog.count; ++i)
            out.push_back(catalog.items[i].name.text);
        return out;
    };
    const Catalog catalogs[] = {
        {"materials", folder() + "materials.xml", f2D->miSheetBarTypes, QStringLiteral("fMaterialsTypes2D"),
         [&] { return names(project.materials_catalog); }},
        {"edge bands", folder() + "edgebands.xml", f2D->miCantTypes, QStringLiteral("fCantTypes"),
         [&] { return names(project.edge_band_catalog); }},
    };
    // Add on the shown editor, the name typed; then OK, refused.
    const auto addAndOk = [](gui::Form& form, const QString& name) {
        const bool materials = &form == fMaterialsTypes2D;
        QToolBar* bar = materials ? fMaterialsTypes2D->ToolBar1 : fCantTypes->tbEdgeBandTypes;
        QAction* add = materials ? fMaterialsTypes2D->btnAdd : fCantTypes->btnAdd;
        EXPECT_TRUE(gui::test::showActive(form));
        QTest::mouseClick(bar->widgetForAction(add), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::mouseClick(materials ? fMaterialsTypes2D->bbOk : fCantTypes->bbOk, Qt::LeftButton);
    };
    for (const Catalog& catalog : catalogs) {
        ASSERT_TRUE(platform::fileExists(catalog.file)) << catalog.file;
        for (const mwtest::Closed& closed : kClosed) {
            SCOPED_TRACE(std::string(catalog.what) + ": " + closed.what);
            const std::string held = mwtest::readAll(catalog.file);
            const std::vector<std::u16string> session = catalog.names();
            close(catalog.file, closed);
            const auto before = everyFile(folder());
            {
                gui::ScriptedResponder script(failOnSurprise);
                script.expectMessage(kEditorNotOpened);
                mwtest::pickMenuItem(f2D->menuBar(), catalog.command);
                script.verifyDone();
                ASSERT_EQ(script.asked().size(), 1u);
                const QString said = script.asked()[0].text;
                EXPECT_NE(said.indexOf(QString::fromStdString(catalog.file) + QLatin1Char(' ') +
                                       QString::fromLatin1(closed.why)),
                          -1)
                    << said.toStdString();
            }
            EXPECT_EQ(everyFile(folder()), before);
            open(catalog.file);

            {
                gui::ScriptedResponder script(failOnSurprise);
                script.expectModal(
                    [&](gui::Form& form) {
                        close(catalog.file, closed);
                        script.expectMessage(QStringLiteral("Cannot save the file: ") +
                                             QString::fromStdString(catalog.file));
                        addAndOk(form, QStringLiteral("walnut"));
                        EXPECT_EQ(form.modalResult(), gui::ModalResult::None) << "the refused OK closed the editor";
                        const gui::DataGrid& grid =
                            &form == fMaterialsTypes2D ? *fMaterialsTypes2D->pgMaterialsTypes : *fCantTypes->pgCantTypes;
                        EXPECT_EQ(grid.cellText(0, grid.rowCount() - 1), QStringLiteral("walnut"));
                        EXPECT_EQ(everyFile(folder()), before);
                        QTest::mouseClick(&form == fMaterialsTypes2D ? fMaterialsTypes2D->bbCancel : fCantTypes->bbCancel,
                                          Qt::LeftButton);
                        form.hide();
                        return gui::ModalResult::None;
                    },
                    catalog.form);
                mwtest::pickMenuItem(f2D->menuBar(), catalog.command);
                script.verifyDone();
                ASSERT_GE(script.asked().size(), 2u);
                EXPECT_NE(script.asked()[1].text.indexOf(QString::fromLatin1(closed.why)), -1)
                    << script.asked()[1].text.toStdString();
            }
            EXPECT_EQ(catalog.names(), session);
            EXPECT_EQ(mwtest::readAll(catalog.file), held);
            EXPECT_EQ(everyFile(folder()), before);
            open(catalog.file);
        }
    }
}

} // namespace
