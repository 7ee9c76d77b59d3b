// Saves the guard of the data files refuses, met as a person meets them:
// every writer (the stock's save and its copy, Accept, the history dialog,
// the catalog editors) says the refusal in the one box of the window
// and writes nothing, its backup copy and its temporaries included; a
// working folder that keeps no locks still lets the window close; and the
// stock's copy on the person's drive, whose leftovers the start sweeps and
// whose drive gone away is asked about before the copy is written.

#include "dialogs/cant_types.h"
#include "dialogs/extra_components.h"
#include "dialogs/history_dialogs.h"
#include "dialogs/history_texts.h"
#include "dialogs/inventory_history.h"
#include "dialogs/materials_types.h"
#include "dialogs/predefined_products.h"
#include "mainwindow/app_forms.h"
#include "model/catalog_files.h"
#include "model/extra_components.h"
#include "model/history_records.h"
#include "model/materials_edgebands.h"
#include "model/products.h"
#include "model/stock_history_files.h"
#include "platform/file_guard.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "import_answers.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QTest>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/file.h>
#include <unistd.h>

namespace {

using mwtest::failOnSurprise;

const QString kChanged = QStringLiteral("were changed by another program or another window");
const QString kNoLock = QStringLiteral("does not let this program lock it while it saves");
const QString kBusy = QStringLiteral("is saving into the working folder");
const QString kCloseWithoutLock = QStringLiteral("Close the program without saving it?");
const QString kOtherDrive = QStringLiteral("is no longer on the drive the copy was last written to");
const QString kOldContents = QStringLiteral("left older contents of these files");

using mwtest::everyFile;

// Written by another program: past this process's guard, as another
// window's save is.
void writeBehind(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Another window in the middle of its save: it holds the folder's lock.
class OtherWindowSaving {
public:
    explicit OtherWindowSaving(const std::string& folder)
        : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        EXPECT_EQ(::flock(m_fd, LOCK_EX | LOCK_NB), 0);
    }
    ~OtherWindowSaving() { ::close(m_fd); }
    OtherWindowSaving(const OtherWindowSaving&) = delete;
    OtherWindowSaving& operator=(const OtherWindowSaving&) = delete;

private:
    int m_fd = -1;
};

enum class RefusalKind { Changed, NoLock, Busy };

const char* nameOf(RefusalKind why)
{
    return why == RefusalKind::Changed ? "changed by another window" : why == RefusalKind::NoLock ? "no locks" : "busy";
}

class WriteRefusals : public mwtest::StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        // Another window's save is waited for a moment only.
        platform::setWriteLockWait(20);
        f2D->resize(1200, 800);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        m_saving.reset();
        platform::refuseWriteLocks(false);
        platform::setWriteLockWait(3000);
        if (f2D && f2D->isVisible())
            closeQuietly();
        StartedProgramTest::TearDown();
    }

public:
    // For the cases' tables.
    std::string folder() const { return workingDir(); }

    // The refusal as it comes about: another window's change to `file`
    // (the content it wrote goes into `expected`), a folder that refuses
    // every lock, another window holding the lock while it saves.
    void arrange(RefusalKind why, const std::string& file, std::map<std::string, std::string>& expected)
    {
        if (why == RefusalKind::Changed) {
            // Still a file that reads: the other window's save.
            const std::string other = mwtest::readAll(folder() + file) + "<!-- another window -->\n";
            writeBehind(folder() + file, other);
            expected[folder() + file] = other;
        } else if (why == RefusalKind::NoLock) {
            platform::refuseWriteLocks(true);
        } else {
            m_saving = std::make_unique<OtherWindowSaving>(folder());
        }
    }

    // The box the refusal is said in, and the answers: No to reading the
    // files again; Yes to trying again while the other window still saves,
    // then No.
    static void expectBox(gui::ScriptedResponder& script, RefusalKind why)
    {
        if (why == RefusalKind::Changed) {
            script.expectQuestion(gui::Answer::No, kChanged);
        } else if (why == RefusalKind::NoLock) {
            script.expectMessage(kNoLock);
        } else {
            script.expectQuestion(gui::Answer::Yes, kBusy);
            script.expectQuestion(gui::Answer::No, kBusy);
        }
    }

    // A history dialog's OK, refused after the dialog opened: the other
    // window came while the person cleared the history.
    void clearHistoryAndOk(QAction* command, const std::string& file, gui::ScriptedResponder& script, RefusalKind why,
                           std::map<std::string, std::string>& expected)
    {
        script.expectModal([this, &file, &script, why, &expected](gui::Form& form) {
            QTest::mouseClick(static_cast<HistoryForm&>(form).bbClear, Qt::LeftButton);
            arrange(why, file, expected);
            expectBox(script, why);
            return gui::ModalResult::Ok;
        });
        script.expectQuestion(gui::Answer::Yes, histtext::deleteAll());
        mwtest::pickMenuItem(f2D->menuBar(), command);
    }

    // The extra-components editor's OK, refused after the editor opened.
    void editLibraryAndOk(gui::ScriptedResponder& script, RefusalKind why, std::map<std::string, std::string>& expected)
    {
        editCatalogAndOk(f2D->miExtraComponents, fExtraComponents->bbOk, fExtraComponents->bbCancel,
                         "extracomponents.xml", script, why, expected);
    }

    // A catalog editor's OK (its button, clicked), refused after the editor
    // opened: the editor stays open with what it holds, and Cancel leaves.
    void editCatalogAndOk(QAction* command, gui::Button* ok, gui::Button* cancel, const std::string& file,
                          gui::ScriptedResponder& script, RefusalKind why, std::map<std::string, std::string>& expected)
    {
        script.expectModal([this, ok, cancel, &file, &script, why, &expected](gui::Form& form) {
            arrange(why, file, expected);
            expectBox(script, why);
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_EQ(form.modalResult(), gui::ModalResult::None) << "the refused OK closed the editor";
            QTest::mouseClick(cancel, Qt::LeftButton);
            return 0;
        });
        mwtest::pickMenuItem(f2D->menuBar(), command);
    }

    // A writer of the tables below: what it is, the file it writes, and
    // how the person runs it with the refusal arranged.
    struct Writer {
        const char* what;
        const char* file;
        std::function<void(WriteRefusals&, gui::ScriptedResponder&, RefusalKind, std::map<std::string, std::string>&)> run;
    };

    // The person runs the writer with the refusal arranged: it is told as
    // the script expects, and no file of the folder changes.
    void runRefused(const Writer& writer, RefusalKind why)
    {
        std::map<std::string, std::string> expected = everyFile(folder());
        gui::ScriptedResponder script(failOnSurprise);
        writer.run(*this, script, why, expected);
        script.verifyDone();
        m_saving.reset();
        platform::refuseWriteLocks(false);
        EXPECT_EQ(everyFile(folder()), expected);
    }

    void saveStockWithKeys()
    {
        mwtest::type(stock(), project.stock_quantity_col, stock().firstDataRow(), QString::number(++m_quantity));
        QTest::keyClick(&stock(), Qt::Key_S, Qt::ControlModifier);
    }

    void typeJobAndRun()
    {
        ResetGridToOneRow(parts());
        mwtest::typeDemandRow(parts().firstDataRow(), "600", "400", "3", "oak");
        ResetStockGridToOneRow(stock(), project);
        mwtest::typeStockRow(stock().firstDataRow(), "2000", "1000", "4", "oak");
        gui::ScriptedResponder script(failOnSurprise);
        QTest::keyClick(&stock(), Qt::Key_S, Qt::ControlModifier);
        mwtest::clickStart();
        script.verifyDone();
        ASSERT_TRUE(f2D->btnAccept->isEnabled());
    }

protected:
    std::unique_ptr<OtherWindowSaving> m_saving;
    int m_quantity = 10;
};

// Every writer of the data files, refused for another window's change, for
// a folder without locks and while another window saves: the window's one
// box, with the offer to read the files again or to try again, and not one
// file written, no backup copy, temporary or record left behind.
TEST_F(WriteRefusals, EveryWriterSaysItsRefusalInTheOneBoxAndWritesNothing)
{
    const Writer writers[] = {
        {"the stock's save (Ctrl+S)", "stock2d.xml",
         [](WriteRefusals& t, gui::ScriptedResponder& script, RefusalKind why, auto& expected) {
             t.arrange(why, "stock2d.xml", expected);
             expectBox(script, why);
             t.saveStockWithKeys();
         }},
        {"the 2D history's OK", "history2d.xml",
         [](WriteRefusals& t, gui::ScriptedResponder& script, RefusalKind why, auto& expected) {
             t.clearHistoryAndOk(f2D->miUsedWaste2D, "history2d.xml", script, why, expected);
         }},
        {"the 1D history's OK", "history1d.xml",
         [](WriteRefusals& t, gui::ScriptedResponder& script, RefusalKind why, auto& expected) {
             t.clearHistoryAndOk(f2D->miUsedWaste1D, "history1d.xml", script, why, expected);
         }},
        {"the extra-components editor's OK", "extracomponents.xml",
         [](WriteRefusals& t, gui::ScriptedResponder& script, RefusalKind why, auto& expected) {
             t.editLibraryAndOk(script, why, expected);
         }},
        {"the materials editor's OK", "materials.xml",
         [](WriteRefusals& t, gui::ScriptedResponder& script, RefusalKind why, auto& expected) {
             t.editCatalogAndOk(f2D->miSheetBarTypes, fMaterialsTypes2D->bbOk, fMaterialsTypes2D->bbCancel, "materials.xml",
                               script, why, expected);
         }},
        {"the edge bands editor's OK", "edgebands.xml",
         [](WriteRefusals& t, gui::ScriptedResponder& script, RefusalKind why, auto& expected) {
             t.editCatalogAndOk(f2D->miCantTypes, fCantTypes->bbOk, fCantTypes->bbCancel, "edgebands.xml", script, why,
                               expected);
         }},
        {"the products editor's OK", "products.xml",
         [](WriteRefusals& t, gui::ScriptedResponder& script, RefusalKind why, auto& expected) {
             t.editCatalogAndOk(f2D->miShowSimpleProducts, fPredefinedProducts->btnOk, fPredefinedProducts->bbCancel,
                                "products.xml", script, why, expected);
         }},
        {"Accept", "stock2d.xml",
         [](WriteRefusals& t, gui::ScriptedResponder& script, RefusalKind why, auto& expected) {
             t.arrange(why, "stock2d.xml", expected);
             expectBox(script, why);
             QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4));
         }},
    };
    // A history with a row and a library of hinges, read by the window.
    what_to_save_to_history_2d_array rows;
    rows.resize(1);
    rows.items[0].material = my_w_string(u"oak");
    ASSERT_TRUE(SaveHistory2DXmlFile(platform::utf8ToUtf16(folder() + "history2d.xml"), rows));
    what_to_save_to_history_1d_array bars;
    bars.resize(1);
    bars.items[0].material = my_w_string(u"steel");
    ASSERT_TRUE(SaveHistory1DXmlFile(platform::utf8ToUtf16(folder() + "history1d.xml"), bars));
    TExtraComponentsList library;
    auto* hinge = new extra_component();
    hinge->name = my_w_string(u"Hinge");
    hinge->quantity = 100;
    library.Append(hinge);
    ASSERT_TRUE(SaveExtraComponentsListXmlFile(platform::utf8ToUtf16(folder() + "extracomponents.xml"), library));
    // Catalogs with a row each.
    materials_array_2d materials;
    material_as_number_2d oak;
    oak.name = my_w_string(u"oak");
    materials.add(oak);
    ASSERT_TRUE(SaveMaterialsXmlFile(materials, platform::utf8ToUtf16(folder() + "materials.xml")));
    edgebands_array bands;
    edgeband_as_number pvc;
    pvc.name = my_w_string(u"pvc");
    bands.add(pvc);
    ASSERT_TRUE(SaveEdgeBandsXmlFile(bands, platform::utf8ToUtf16(folder() + "edgebands.xml")));
    ASSERT_TRUE(SaveProductsXmlFile(platform::utf8ToUtf16(folder() + "products.xml"), products_array()));
    const std::vector<std::u16string> known = {
        platform::utf8ToUtf16(folder() + "history2d.xml"), platform::utf8ToUtf16(folder() + "history1d.xml"),
        platform::utf8ToUtf16(folder() + "extracomponents.xml"), platform::utf8ToUtf16(folder() + "materials.xml"),
        platform::utf8ToUtf16(folder() + "edgebands.xml")};
    for (const Writer& writer : writers)
        for (const RefusalKind why : {RefusalKind::Changed, RefusalKind::NoLock, RefusalKind::Busy}) {
            SCOPED_TRACE(std::string(writer.what) + ", " + nameOf(why));
            {
                // What this window knows of every file is what they hold.
                gui::ScriptedResponder script(failOnSurprise);
                saveStockWithKeys();
                f2D->reloadDataFiles(known);
                script.verifyDone();
            }
            if (std::string(writer.what) == "Accept")
                typeJobAndRun();
            runRefused(writer, why);
            // The file the other window wrote is read again: the next case
            // starts from what lies there.
            if (why == RefusalKind::Changed) {
                gui::ScriptedResponder again(failOnSurprise);
                f2D->reloadDataFiles({platform::utf8ToUtf16(folder() + writer.file)});
                again.verifyDone();
            }
        }
}

// A damaged library, or a stock file the start could not read, is set
// aside before a save takes its place: that step refused by the guard
// (another window changed the file, a folder without locks, another window
// saving) is said in the window's one box with its offer, as a refused
// write is, and nothing is written, no backup copy either.
TEST_F(WriteRefusals, SettingAnUnreadFileAsideIsRefusedInTheOneBox)
{
    const Writer writers[] = {
        {"the extra-components editor's OK", "extracomponents.xml",
         [](WriteRefusals& t, gui::ScriptedResponder& script, RefusalKind why, auto& expected) {
             t.editLibraryAndOk(script, why, expected);
         }},
        {"the stock history's Restore", "stock2d.xml",
         [](WriteRefusals& t, gui::ScriptedResponder& script, RefusalKind why, auto& expected) {
             script.expectModal(
                 [&t, &script, why, &expected](gui::Form& form) {
                     gui::DataGrid& list = *static_cast<TfInventoryHistory&>(form).sgInventoryHistory;
                     for (int row = list.firstDataRow(); row < list.rowCount(); ++row)
                         if (list.cellText(TfInventoryHistory::kCreationCol, row).startsWith(QLatin1String("2017")))
                             list.setFocusCell(0, row);
                     t.arrange(why, "stock2d.xml", expected);
                     expectBox(script, why);
                     return TfInventoryHistory::kRestoreResult;
                 },
                 QStringLiteral("fInventoryHistory"));
             mwtest::pickMenuItem(f2D->menuBar(), f2D->miInventoryHistory);
         }},
    };
    for (const Writer& writer : writers)
        for (const RefusalKind why : {RefusalKind::Changed, RefusalKind::NoLock, RefusalKind::Busy}) {
            SCOPED_TRACE(std::string(writer.what) + ", " + nameOf(why));
            // A new home whose start finds both files unread, and a backup
            // of the stock to restore.
            TearDown();
            SetUp();
            closeQuietly();
            writeBehind(folder() + "extracomponents.xml", "not a library");
            writeBehind(folder() + "stock2d.xml", "<data><stock><row>");
            stock_array_2d backup;
            stock_as_number_2d sheet;
            sheet.length = 2000;
            sheet.width = 1000;
            sheet.quantity = 2;
            sheet.material = my_w_string(u"oak");
            backup.add_stock(sheet, 1);
            ASSERT_TRUE(platform::makeFolders(folder() + "backup/stock"));
            ASSERT_TRUE(SaveStockXmlFile(backup, platform::utf8ToUtf16(folder() + "backup/stock/stock2d_2017_1_15_9_5_30.xml")));
            {
                // The start says it could not read them.
                gui::ScriptedResponder told([](const QString&) {});
                start();
            }
            runRefused(writer, why);
            EXPECT_FALSE(platform::fileExists(folder() + writer.file + ".damaged"));
        }
}

// A stock file, or the stock's copy, in a shared folder that keeps no locks
// (a network folder), beside a working folder that does: the refusal of
// the save, of Accept and of the close names that folder and that file,
// not the working folder, and nothing is written: no stock file, no backup
// copy, whether the copy's folder or the stock file's refuses.
TEST_F(WriteRefusals, AFolderWithoutLocksOfAStockFileElsewhereIsTheFolderNamed)
{
    const std::string shared = home->path() + "/network/";
    ASSERT_TRUE(platform::makeFolders(shared));
    const QString named = QString::fromStdString(std::filesystem::canonical(shared).string() + "/");
    const QString working = QString::fromStdString(folder());
    struct Case {
        const char* what;
        const char* file; // in the shared folder
        QString asked;    // the box's words, besides the folder and the file
        std::function<void(WriteRefusals&)> run;
    };
    const auto accept = [](WriteRefusals&) { QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4)); };
    const Case cases[] = {
        {"the copy, Accept", "stock.csv", kNoLock, accept},
        {"the copy, Ctrl+S", "stock.csv", kNoLock, [](WriteRefusals& t) { t.saveStockWithKeys(); }},
        {"the stock file, Accept", "stock.xml", kNoLock, accept},
        {"the stock file, Ctrl+S", "stock.xml", kNoLock, [](WriteRefusals& t) { t.saveStockWithKeys(); }},
        {"the stock file, Exit", "stock.xml", kCloseWithoutLock,
         [](WriteRefusals&) { mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = shared + c.file;
        typeJobAndRun();
        if (!platform::fileExists(file)) {
            gui::ScriptedResponder script(failOnSurprise);
            if (std::string(c.file) == "stock.csv") {
                script.expectSaveFile(QString::fromStdString(file), 2);
                mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsInventory);
            } else {
                ASSERT_TRUE(platform::copyFile(folder() + "stock2d.xml", file, false));
                script.expectOpenFile(QString::fromStdString(file));
                mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadRepository);
                typeJobAndRun();
            }
            script.verifyDone();
            ASSERT_TRUE(f2D->btnAccept->isEnabled());
        }
        // No demand to offer at the close, which saves the stock.
        f2D->DemandChanged = false;
        platform::refuseWriteLocksIn(shared);
        const std::map<std::string, std::string> before = everyFile(folder());
        const std::map<std::string, std::string> sharedBefore = everyFile(shared);
        gui::ScriptedResponder script(failOnSurprise);
        if (c.asked == kCloseWithoutLock)
            script.expectQuestion(gui::Answer::No, c.asked);
        else
            script.expectMessage(c.asked);
        c.run(*this);
        script.verifyDone();
        platform::refuseWriteLocksIn(std::string());
        ASSERT_EQ(script.asked().size(), 1u);
        const QString& text = script.asked()[0].text;
        EXPECT_NE(text.indexOf(named), -1) << text.toStdString();
        EXPECT_NE(text.indexOf(QString::fromStdString(file)), -1) << text.toStdString();
        EXPECT_EQ(text.indexOf(working), -1) << text.toStdString();
        EXPECT_EQ(everyFile(folder()), before);
        EXPECT_EQ(everyFile(shared), sharedBefore);
        EXPECT_TRUE(f2D->isVisible());
    }
}

// A working folder that keeps no locks: the close's save cannot be made
// there, by this close or any other. Exit says so, writes nothing (no
// backup copy either, however often it is asked), and the window stays
// only while the person wants it to.
// The first start in a folder without locks, which makes the catalogs there
// (the products among them): it writes none and says why in the one box,
// never as a file that merely could not be saved.
class FirstStartWithoutLocks : public ProgramTest {};

TEST_F(FirstStartWithoutLocks, SaysWhyTheCatalogsAreNotMade)
{
    platform::refuseWriteLocks(true);
    gui::ScriptedResponder script([](const QString&) {});
    start();
    platform::refuseWriteLocks(false);
    int refusals = 0;
    for (const gui::Request& request : script.asked()) {
        EXPECT_EQ(request.text.indexOf(QStringLiteral("Cannot save the file")), -1) << request.text.toStdString();
        refusals += request.text.contains(kNoLock) ? 1 : 0;
    }
    EXPECT_GE(refusals, 1);
    EXPECT_FALSE(platform::fileExists(workingDir() + "products.xml"));
    closeQuietly();
}

TEST_F(WriteRefusals, ExitInAFolderWithoutLocksSaysWhatIsNotSavedAndClosesWhenTold)
{
    {
        gui::ScriptedResponder script(failOnSurprise);
        saveStockWithKeys();
        script.verifyDone();
    }
    platform::refuseWriteLocks(true);
    const auto before = everyFile(folder());
    for (int stay = 0; stay < 2; ++stay) {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, kCloseWithoutLock);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
        script.verifyDone();
        ASSERT_TRUE(f2D->isVisible());
        EXPECT_EQ(everyFile(folder()), before);
    }
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, kCloseWithoutLock);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
        script.verifyDone();
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_NE(script.asked()[0].text.indexOf(QString::fromStdString(folder() + "stock2d.xml")), -1);
    }
    EXPECT_FALSE(f2D->isVisible());
    EXPECT_EQ(everyFile(folder()), before);
    platform::refuseWriteLocks(false);
    stop();
}

class StockCopy : public WriteRefusals {
protected:
    std::string drive() const { return home->path() + "/drive/"; }
    std::string copy() const { return drive() + "stock.csv"; }

    // The stock saved as the person's copy on another drive: every stock
    // save writes it from then on.
    void saveAsCopy()
    {
        ASSERT_TRUE(platform::makeFolders(drive()));
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(QString::fromStdString(copy()), 2);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsInventory);
        script.verifyDone();
        ASSERT_TRUE(platform::fileExists(copy()));
    }
};

// A kill, a record set aside or a start that finished without the copy
// leaves the copy's batch files beside it: the next start removes its
// temporaries and sets the old content aside, named, never deleted. No
// other file of the person's drive is touched.
TEST_F(StockCopy, TheCopysLeftoversAreSweptOrNamedAtTheStart)
{
    saveAsCopy();
    const std::string id = std::to_string(platform::test::goneProcessId()) + "-0123456789abcdef";
    writeBehind(copy() + ".tmp~" + id, "half a copy");
    writeBehind(copy() + ".old.tmp~" + id, "the copy before");
    writeBehind(drive() + "notes.csv.tmp~" + id, "the person's");
    closeQuietly();
    const std::string copyNow = mwtest::readAll(copy());

    // The start also says where the copy is (it reads the stock file).
    gui::ScriptedResponder script([](const QString&) {});
    start();
    int named = 0;
    for (const gui::Request& request : script.asked())
        if (request.text.contains(kOldContents)) {
            ++named;
            EXPECT_NE(request.text.indexOf(QString::fromStdString(copy() + ".old")), -1);
        }
    EXPECT_EQ(named, 1);
    EXPECT_EQ(everyFile(drive()), (std::map<std::string, std::string>{{drive() + "notes.csv.tmp~" + id, "the person's"},
                                                                     {copy(), copyNow},
                                                                     {copy() + ".old", "the copy before"}}));
}

// The copy on the person's drive written by someone else since this window
// last wrote it (another home sharing the copy), or its folder held by
// another window's save: Ctrl+S is refused in the one box, and nothing is
// written anywhere: not the stock file, not its backup copy, no temporary
// beside the copy. A copy deleted meanwhile is no one's change: written anew.
TEST_F(StockCopy, ACopyWrittenElsewhereRefusesTheSaveWritingNothing)
{
    saveAsCopy();
    const QString busy = QStringLiteral("is saving into the");
    for (const RefusalKind why : {RefusalKind::Changed, RefusalKind::Busy}) {
        SCOPED_TRACE(nameOf(why));
        const std::map<std::string, std::string> before = everyFile(folder());
        std::map<std::string, std::string> drive = everyFile(this->drive());
        gui::ScriptedResponder script(failOnSurprise);
        // A row more, in the copy's own list separator.
        const std::string held = mwtest::readAll(copy());
        const std::string separator = held.substr(0, held.find('\n')).find(';') != std::string::npos ? ";" : ",";
        const std::string otherRow = "2000" + separator + "1000" + separator + "9";
        if (why == RefusalKind::Changed) {
            const std::string other = held + otherRow + "\n";
            writeBehind(copy(), other);
            drive[copy()] = other;
            script.expectQuestion(gui::Answer::No, kChanged);
        } else {
            m_saving = std::make_unique<OtherWindowSaving>(this->drive());
            script.expectQuestion(gui::Answer::No, busy);
        }
        saveStockWithKeys();
        script.verifyDone();
        m_saving.reset();
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_NE(script.asked()[0].text.indexOf(QString::fromStdString(copy())), -1)
            << script.asked()[0].text.toStdString();
        EXPECT_EQ(everyFile(folder()), before);
        EXPECT_EQ(everyFile(this->drive()), drive);
        if (why == RefusalKind::Changed) {
            // Yes reads the copy as it is now: the other's row is the stock
            // shown, what this window had not saved goes, and the next save
            // writes the row into the stock file as well as the copy.
            {
                gui::ScriptedResponder again(failOnSurprise);
                again.expectQuestion(gui::Answer::Yes, kChanged);
                mwtest::confirmImport(again);
                saveStockWithKeys();
                again.verifyDone();
            }
            EXPECT_EQ(everyFile(folder()), before);
            const int last = f2D->sgStock->rowCount() - 1;
            EXPECT_EQ(f2D->sgStock->cellText(project.stock_quantity_col, last), QStringLiteral("9"));
            gui::ScriptedResponder save(failOnSurprise);
            saveStockWithKeys();
            save.verifyDone();
            EXPECT_NE(mwtest::readAll(folder() + "stock2d.xml").find("<quantity>9</quantity>"), std::string::npos);
            EXPECT_NE(mwtest::readAll(copy()).find(otherRow), std::string::npos) << mwtest::readAll(copy());
        }
    }
    // A copy deleted since holds nothing a write would lose: written anew,
    // unasked.
    ASSERT_TRUE(platform::deleteFile(copy()));
    gui::ScriptedResponder script(failOnSurprise);
    saveStockWithKeys();
    script.verifyDone();
    EXPECT_TRUE(platform::fileExists(copy()));
}

// The copy's folder no longer on the drive the copy was last written to
// (the drive away, its empty mount point left): the save asks first. No
// saves the stock file alone and leaves the folder as it is; Yes writes
// the copy there, and the drive it now lies on is the one known.
TEST_F(StockCopy, ACopysFolderOnAnotherDriveIsAskedAboutBeforeTheCopyIsWritten)
{
    saveAsCopy();
    const uint64_t device = platform::folderDevice(drive());
    ASSERT_NE(device, 0u);
    {
        platform::Registry registry;
        ASSERT_TRUE(registry.openKey(registryKey(), true));
        ASSERT_EQ(registry.readString("InventoryCopyDrive"), std::to_string(device) + ' ' + drive());
        // Written last to another drive than the one the folder lies on now.
        registry.writeString("InventoryCopyDrive", std::to_string(device + 1) + ' ' + drive());
    }
    const std::string copyBefore = mwtest::readAll(copy());
    const std::string stockBefore = mwtest::readAll(folder() + "stock2d.xml");
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, kOtherDrive);
        saveStockWithKeys();
        script.verifyDone();
    }
    EXPECT_EQ(mwtest::readAll(copy()), copyBefore);
    EXPECT_NE(mwtest::readAll(folder() + "stock2d.xml"), stockBefore);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, kOtherDrive);
        saveStockWithKeys();
        script.verifyDone();
    }
    EXPECT_NE(mwtest::readAll(copy()), copyBefore);
    const std::string copyWritten = mwtest::readAll(copy());
    gui::ScriptedResponder script(failOnSurprise);
    saveStockWithKeys();
    script.verifyDone();
    EXPECT_NE(mwtest::readAll(copy()), copyWritten);
}

} // namespace
