// The program's life as a person meets it: the first start with its
// agreement and sample data, typing into the grids, closing, and a second
// start that finds everything as it was left; damaged files met at start.

#include "dialogs/choose_language.h"
#include "dialogs/license_agreement.h"
#include "dialogs/setari_interfata.h"
#include "program_fixture.h"
#include "ui_events.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/program.h"
#include "mainwindow/termination.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_shell.h"
#include "model/project_settings.h"
#include "model/stock_history_files.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/application.h"
#include "platform/gui/scripted_responder.h"
#include "platform/registry.h"
#include "platform/tests/file_writes_watch.h"
#include "platform/tests/temp_home.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QSplitterHandle>
#include <QTest>

#include <csignal>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using mwtest::ProgramTest;
using mwtest::StartedProgramTest;
using mwtest::readAll;
using mwtest::type;

TEST_F(ProgramTest, FirstStartThenSecondStartFindsEverythingAsLeft)
{
    {
        gui::ScriptedResponder script;
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
        start();
        script.verifyDone();
    }
    ASSERT_NE(f2D, nullptr);
    EXPECT_EQ(f2D->FirstStart, 1);
    EXPECT_TRUE(f2D->DemandChanged); // the sample demand
    EXPECT_GT(parts().rowCount(), 3);
    EXPECT_GT(stock().rowCount(), 3);
    // The working folder and its backup folders exist; the first start wrote
    // the catalogs and the products and histories with their backups.
    for (const char* folder : {"backup/stock", "backup/products", "backup/materials", "backup/edgebands",
                               "backup/extracomponents", "backup/history1d", "backup/history2d"})
        EXPECT_TRUE(platform::folderExists(workingDir() + folder)) << folder;
    for (const char* file : {"materials.xml", "edgebands.xml", "products.xml", "history1d.xml", "history2d.xml"})
        EXPECT_TRUE(platform::fileExists(workingDir() + file)) << file;

    // Typed into both grids: a new stock length, a new demand label.
    const int stockRow = stock().firstDataRow();
    type(stock(), project.stock_length_col, stockRow, QStringLiteral("2750"));
    const int demandRow = parts().firstDataRow();
    type(parts(), project.parts_label_col, demandRow, QStringLiteral("Door left"));
    EXPECT_EQ(stock().cellText(project.stock_length_col, stockRow), QStringLiteral("2750"));
    EXPECT_EQ(parts().cellText(project.parts_label_col, demandRow), QStringLiteral("Door left"));
    const int stockRows = stock().rowCount();

    // The view is changed: the side-by-side arrangement, a wider column,
    // the edge-band columns.
    f2D->cbTwoPanels->setChecked(false);
    f2D->cbTwoPanels->setChecked(true);
    f2D->sgParts->setColWidth(project.parts_length_col, 123);
    f2D->cbCant->setChecked(true);

    {
        gui::ScriptedResponder script;
        script.expectQuestion(gui::Answer::No, QStringLiteral("The parts have been changed"));
        closeAndStop();
        script.verifyDone();
    }
    EXPECT_TRUE(platform::fileExists(workingDir() + "stock2d.xml"));

    // The second start: no agreement, no sample data.
    {
        gui::ScriptedResponder script;
        start();
        script.verifyDone();
    }
    EXPECT_EQ(f2D->FirstStart, 0);
    EXPECT_FALSE(f2D->DemandChanged);
    EXPECT_TRUE(f2D->cbTwoPanels->isChecked());
    EXPECT_TRUE(f2D->cbCant->isChecked());
    EXPECT_EQ(f2D->sgParts->colWidth(project.parts_length_col), 123);
    EXPECT_EQ(stock().rowCount(), stockRows);
    EXPECT_EQ(stock().cellText(project.stock_length_col, stockRow), QStringLiteral("2750"));
    // The demand was not saved: one blank row, nothing asked at the close.
    EXPECT_EQ(parts().rowCount(), parts().firstDataRow() + 1);
    {
        gui::ScriptedResponder script;
        closeAndStop();
        script.verifyDone();
    }
}

// A kill between a save's write and its rename leaves the temporary file;
// the next start removes those whose writer is gone, and no other file.
TEST_F(ProgramTest, TheStartRemovesTheLeftoversOfSavesCutShortByAKill)
{
    const std::string gone = ".tmp~" + std::to_string(platform::test::goneProcessId());
    const std::string alive = ".tmp~1"; // a writer that is still there
    const std::string settings = platform::Registry::storePath();
    const std::vector<std::string> leftovers = {settings + gone, workingDir() + "stock2d.xml" + gone,
                                                workingDir() + "backup/stock/stock2d_2020_1_2_3_4_5.xml" + gone};
    const std::vector<std::string> kept = {workingDir() + "history2d.xml" + alive, workingDir() + "notes.tmp~x"};
    for (const std::string& file : leftovers)
        ASSERT_TRUE((platform::makeFolders(platform::extractFilePath(file)), platform::writeFileAtomic(file, "<")));
    for (const std::string& file : kept)
        ASSERT_TRUE(platform::writeFileAtomic(file, "<"));

    gui::ScriptedResponder script;
    script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
    script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
    start();
    script.verifyDone();
    for (const std::string& file : leftovers)
        EXPECT_FALSE(platform::fileExists(file)) << file;
    for (const std::string& file : kept)
        EXPECT_TRUE(platform::fileExists(file)) << file;
    gui::ScriptedResponder quiet;
    f2D->DemandChanged = false;
    closeAndStop();
}

// The desktop session ends (SIGTERM): the program ends as File > Exit ends
// it, the changed stock saved and the settings stored.
TEST_F(StartedProgramTest, SigtermEndsTheProgramAsExitDoes)
{
    type(stock(), project.stock_length_col, stock().firstDataRow(), QStringLiteral("2750"));
    f2D->DemandChanged = false;
    InstallTerminationHandler();
    gui::ScriptedResponder script(mwtest::failOnSurprise);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    // The signal only wakes the message loop; the exit runs from there.
    EXPECT_TRUE(QTest::qWaitFor([] { return gui::terminateRequested(); }, 30000));
    script.verifyDone();
    EXPECT_FALSE(f2D->isVisible());
    stock_array_2d saved;
    ASSERT_TRUE(LoadStockXmlFile(saved, project.InventoryPathAndFileName));
    ASSERT_GT(saved.count, 0);
    EXPECT_EQ(FractionToDouble(saved.items[0].length), 2750.0);
}

// A kill soon after the agreement is accepted: the next start finds every
// setting the first start chose, not the forms' own initial values.
TEST_F(ProgramTest, AKillAfterTheAgreementKeepsTheSettingsTheFirstStartChose)
{
    {
        gui::ScriptedResponder script;
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
        start();
        script.verifyDone();
    }
    ASSERT_FALSE(fSetariInterfata->cbGroupSimilarLayouts->isChecked());
    // What is on disk at the kill.
    std::string settingsAtKill;
    ASSERT_TRUE(platform::readFile(platform::Registry::storePath(), settingsAtKill));
    {
        gui::ScriptedResponder script;
        script.expectQuestion(gui::Answer::No);
        closeAndStop();
    }

    // The next start reads only that file.
    const std::string killedConfig = home->path() + "/killed";
    platform::makeFolders(killedConfig + "/sawrill");
    ASSERT_TRUE(platform::writeFileAtomic(killedConfig + "/sawrill/settings.xml", settingsAtKill));
    ::setenv("XDG_CONFIG_HOME", killedConfig.c_str(), 1);
    {
        gui::ScriptedResponder script(mwtest::failOnSurprise); // not a first start again
        start();
        script.verifyDone();
    }
    EXPECT_EQ(f2D->FirstStart, 0);
    EXPECT_FALSE(fSetariInterfata->cbGroupSimilarLayouts->isChecked());
    gui::ScriptedResponder script;
    closeAndStop();
}

// A first start writes the settings file once, when the agreement is
// accepted, with all that the start chose: the window, each form and the
// settings object store theirs on the way, and each used to write the whole
// file again.
TEST_F(ProgramTest, AFirstStartWritesTheSettingsFileOnce)
{
    const std::string settings = platform::Registry::storePath();
    ASSERT_TRUE(platform::makeFolders(platform::extractFilePath(settings)));
    platform::test::FileWritesWatch watch(settings);
    ASSERT_TRUE(watch.watching());
    firstStart();
    EXPECT_EQ(watch.writes(), 1);
    const std::string text = readAll(settings);
    for (const std::string& held : {std::string("name=\"First2D\">0<"), "name=\"WorkingDir\">" + workingDir().substr(0, workingDir().size() - 1)})
        EXPECT_NE(text.find(held), std::string::npos) << held;
    closeQuietly();
}

// The sheet list's parts and wastes columns keep no width in the settings:
// every start, not only the first, gives them room for their texts.
TEST_F(ProgramTest, TheSheetListTextsHaveTheirRoomAtEveryStart)
{
    std::vector<int> widths;
    for (int startNumber = 1; startNumber <= 3; ++startNumber) {
        SCOPED_TRACE(startNumber);
        gui::ScriptedResponder script;
        if (startNumber == 1) {
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
        }
        start();
        ASSERT_NE(f2D, nullptr);
        EXPECT_EQ(f2D->FirstStart, startNumber == 1 ? 1 : 0);
        const gui::DataGrid& list = *f2D->pgDiagram;
        ASSERT_EQ(list.colCount(), 6);
        EXPECT_GE(list.colWidth(4), 150);
        EXPECT_GE(list.colWidth(5), 150);
        if (startNumber == 1)
            for (int col = 0; col < list.colCount(); ++col)
                widths.push_back(list.colWidth(col));
        for (int col = 0; col < list.colCount(); ++col)
            EXPECT_EQ(list.colWidth(col), widths[static_cast<size_t>(col)]) << col;
        f2D->DemandChanged = false;
        closeAndStop();
        script.verifyDone();
    }
}

TEST_F(ProgramTest, DeclinedAgreementEndsTheProgramAndTheNextStartIsFirstAgain)
{
    {
        gui::ScriptedResponder script;
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
        script.expectModal(gui::ModalResult::Cancel, QStringLiteral("fLicenseAgreement"));
        start();
        script.verifyDone();
    }
    EXPECT_EQ(f2D->FirstStart, -1);
    EXPECT_TRUE(gui::terminateRequested());
    EXPECT_GT(parts().rowCount(), 3); // the sample data still fill the grids
    // The loop's end may close the window: nothing is asked of the person
    // who declined, and no stock is written for them.
    const std::string stockFile = workingDir() + "stock2d.xml";
    platform::deleteFile(stockFile);
    EXPECT_TRUE(f2D->close());
    stop();
    EXPECT_FALSE(platform::fileExists(stockFile));
    gui::resetTerminateRequest();

    gui::ScriptedResponder script;
    script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
    script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
    start();
    script.verifyDone();
    EXPECT_EQ(f2D->FirstStart, 1);
    script.expectQuestion(gui::Answer::No);
    closeAndStop();
}

TEST_F(ProgramTest, DamagedStockAndCatalogAreSaidAndKeptByteForByte)
{
    // A working folder from an earlier run, with its view state saved.
    {
        gui::ScriptedResponder script;
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
        script.expectModal(gui::ModalResult::Ok);
        start();
        script.expectQuestion(gui::Answer::No);
        closeAndStop();
    }
    const std::string stockFile = workingDir() + "stock2d.xml";
    const std::string catalogFile = workingDir() + "materials.xml";
    const std::string damagedStock = "<?xml version=\"1.0\"?><data><stock><length>12";
    const std::string damagedCatalog = "not a catalog \x01\x02";
    const std::string libraryFile = workingDir() + "extracomponents.xml";
    ASSERT_TRUE(platform::writeFileAtomic(stockFile, damagedStock));
    ASSERT_TRUE(platform::writeFileAtomic(catalogFile, damagedCatalog));
    ASSERT_TRUE(platform::writeFileAtomic(libraryFile, damagedCatalog));

    {
        gui::ScriptedResponder script;
        script.expectMessage(QStringLiteral("stock2d.xml"));
        script.expectMessage(QStringLiteral("materials.xml"));
        // The extra components are a catalog like the others: the person
        // learns that the file is kept, and under which name.
        script.expectMessage(QStringLiteral("\"extracomponents.xml.damaged\""));
        start();
        script.verifyDone();
    }
    EXPECT_EQ(readAll(libraryFile), damagedCatalog);
    ASSERT_NE(f2D, nullptr);
    EXPECT_TRUE(f2D->isVisible());
    EXPECT_EQ(readAll(stockFile), damagedStock);
    EXPECT_EQ(readAll(catalogFile), damagedCatalog);

    // Closing saves the stock, but the damaged file is set aside first.
    {
        gui::ScriptedResponder script;
        closeAndStop();
        script.verifyDone();
    }
    EXPECT_EQ(readAll(stockFile + ".damaged"), damagedStock);
    EXPECT_EQ(readAll(catalogFile), damagedCatalog);
}

// A working folder the settings hold as no settings file keeps it: the
// start names the setting, then asks for a folder before it reads a file,
// opening at the folder a first start takes. Cancelled, it works there; a
// folder chosen is the working folder. Either way the Exit saves the stock
// asking nothing, and the next start works in that folder without a word.
TEST_F(ProgramTest, AStartWhoseWorkingFolderWasRefusedAsksForOne)
{
    firstStart();
    closeQuietly();
    const std::string settings = readAll(platform::Registry::storePath());
    const std::string tag = "<string name=\"WorkingDir\">";
    const size_t at = settings.find(tag);
    ASSERT_NE(at, std::string::npos) << settings;
    const size_t end = settings.find("</string>", at);
    const std::string chosen = home->path() + "/Shared/";
    ASSERT_TRUE(platform::makeFolders(chosen));
    int configs = 0;
    for (const bool choose : {false, true}) {
        SCOPED_TRACE(choose ? "a folder chosen" : "cancelled");
        std::string refused = settings;
        refused.replace(at + tag.size(), end - at - tag.size(), "/home/ann/&#0;Shared/");
        const std::string config = home->path() + "/config" + std::to_string(++configs);
        ASSERT_TRUE(platform::makeFolders(config + "/sawrill"));
        ASSERT_TRUE(platform::writeFileAtomic(config + "/sawrill/settings.xml", refused));
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        const std::string folder = choose ? chosen : workingDir();
        {
            gui::ScriptedResponder script(mwtest::failOnSurprise);
            script.expectMessage(QStringLiteral("/WorkingDir (U+0000)"));
            script.expectFolder(choose ? std::optional<QString>(QString::fromStdString(chosen)) : std::nullopt);
            start();
            script.verifyDone();
            ASSERT_EQ(script.asked().size(), 2u);
            EXPECT_EQ(script.asked()[1].file.folder, QString::fromStdString(workingDir()));
        }
        EXPECT_EQ(project.WorkingDir, platform::utf8ToUtf16(folder));
        EXPECT_TRUE(platform::folderExists(folder + "backup/stock"));
        type(stock(), project.stock_length_col, stock().firstDataRow(), QStringLiteral("2750"));
        {
            gui::ScriptedResponder script(mwtest::failOnSurprise);
            f2D->DemandChanged = false;
            mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
            script.verifyDone();
        }
        EXPECT_FALSE(f2D->isVisible());
        stop();
        EXPECT_NE(readAll(workingDir() + "stock2d.xml").find("2750"), std::string::npos);
        EXPECT_FALSE(platform::listFiles(folder + "backup/stock").empty());
        {
            // As a new process reads them: the settings the Exit wrote.
            const std::string again = home->path() + "/config" + std::to_string(++configs);
            ASSERT_TRUE(platform::makeFolders(again + "/sawrill"));
            ASSERT_TRUE(platform::copyFile(platform::Registry::storePath(), again + "/sawrill/settings.xml", false));
            ::setenv("XDG_CONFIG_HOME", again.c_str(), 1);
            gui::ScriptedResponder script(mwtest::failOnSurprise);
            start();
            script.verifyDone();
        }
        EXPECT_EQ(project.WorkingDir, platform::utf8ToUtf16(folder));
        closeQuietly();
    }
}

// A start says nothing on the console: a text filled before its language is
// loaded would warn of a missing argument.
TEST_F(ProgramTest, TheStartWarnsOfNothing)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type != QtDebugMsg && message.contains(QLatin1String("QString::arg")))
                warnings << message;
        });
    {
        gui::ScriptedResponder script;
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
        start();
        script.verifyDone();
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    gui::ScriptedResponder script;
    script.expectQuestion(gui::Answer::No);
    closeAndStop();
}

TEST_F(ProgramTest, ResultsToolbarAndWebPagesFollowTheirRules)
{
    {
        gui::ScriptedResponder script;
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
        script.expectModal(gui::ModalResult::Ok);
        start();
    }
    // No results: all six controls off.
    UpdateResultsToolbar(*f2D);
    for (QWidget* w : {static_cast<QWidget*>(f2D->tbSaveDiagrams), static_cast<QWidget*>(f2D->tbPrintDiagrams),
                       static_cast<QWidget*>(f2D->tbMirror), static_cast<QWidget*>(f2D->cbScale),
                       static_cast<QWidget*>(f2D->tbDXF), static_cast<QWidget*>(f2D->tbPieces)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    EXPECT_EQ(WebSiteAddress("Romana"), WebSiteAddress("Romana"));
    EXPECT_NE(WebSiteAddress("Romana"), WebSiteAddress("English"));
    EXPECT_EQ(WebSiteAddress("Ukrainian"), WebSiteAddress("Russian"));
    EXPECT_EQ(WebSiteAddress("romana"), WebSiteAddress("English")); // exact, case-sensitive
    EXPECT_NE(OnlineHelpAddress("Russian"), OnlineHelpAddress("English"));

    // The agreement from the menu shows no buttons, and has them back after.
    gui::ScriptedResponder script;
    script.expectModal(
        [](gui::Form& form) {
            EXPECT_FALSE(static_cast<TfLicenseAgreement&>(form).Panel1->isVisibleTo(&form));
            return gui::ModalResult::Cancel;
        },
        QStringLiteral("fLicenseAgreement"));
    f2D->miLicenseAgreementClick();
    script.verifyDone();
    EXPECT_TRUE(fLicenseAgreement->Panel1->isVisibleTo(fLicenseAgreement));

    // File > Exit leaves as the close box does: the close query saves the
    // stock (with its backup), then the close steps run.
    const std::string stockFile = workingDir() + "stock2d.xml";
    platform::deleteFile(stockFile);
    mwtest::type(stock(), project.stock_length_col, stock().firstDataRow(), QStringLiteral("2777"));
    script.expectQuestion(gui::Answer::No);
    f2D->Exit1->trigger();
    EXPECT_TRUE(gui::terminateRequested());
    EXPECT_FALSE(f2D->isVisible());
    stop();
    EXPECT_NE(readAll(stockFile).find("2777"), std::string::npos);
}

TEST_F(ProgramTest, OlderBackupsAreSortedIntoTheirFolders)
{
    const std::string backup = workingDir() + "backup/";
    ASSERT_TRUE(platform::makeFolders(backup));
    for (const char* name : {"stock2d_2017_1_15_10_30_0.xml", "materials_2017_1_15_10_30_0.xml", "Products_1.xml",
                             "history1d_products.xml", "notes.txt"})
        ASSERT_TRUE(platform::writeFileAtomic(backup + name, "x"));
    gui::ScriptedResponder script;
    script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
    script.expectModal(gui::ModalResult::Ok);
    start();
    EXPECT_TRUE(platform::fileExists(backup + "stock/stock2d_2017_1_15_10_30_0.xml"));
    EXPECT_TRUE(platform::fileExists(backup + "materials/materials_2017_1_15_10_30_0.xml"));
    EXPECT_TRUE(platform::fileExists(backup + "stock/Products_1.xml")); // the test is case-sensitive
    EXPECT_TRUE(platform::fileExists(backup + "products/history1d_products.xml")); // the first match wins
    EXPECT_TRUE(platform::fileExists(backup + "notes.txt"));
    EXPECT_FALSE(platform::fileExists(backup + "Products_1.xml"));
    script.expectQuestion(gui::Answer::No);
    closeAndStop();
}

} // namespace

namespace {

TEST_F(ProgramTest, TheLanguageChosenAtTheFirstStartShowsAtOnceAndStays)
{
    {
        gui::ScriptedResponder script;
        script.expectModal(
            [](gui::Form& form) {
                static_cast<TfChooseLanguage&>(form).rgLanguage->setItemIndex(12); // German
                return gui::ModalResult::Cancel; // closed with its close box
            },
            QStringLiteral("fChooseLanguage"));
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
        start();
        script.verifyDone();
    }
    EXPECT_EQ(f2D->LanguageName, QStringLiteral("German"));
    EXPECT_EQ(f2D->cbLanguage->currentText(), QStringLiteral("German"));
    const QString germanFile = f2D->miFisier->title();
    EXPECT_NE(germanFile, QStringLiteral("File"));
    {
        gui::ScriptedResponder script;
        script.expectQuestion(gui::Answer::No);
        closeAndStop();
    }
    // The next start comes up in German, without the chooser.
    gui::ScriptedResponder script;
    start();
    script.verifyDone();
    EXPECT_EQ(f2D->LanguageName, QStringLiteral("German"));
    EXPECT_EQ(f2D->miFisier->title(), germanFile);
    // Picking a language switches at once.
    f2D->cbLanguage->setCurrentIndex(f2D->cbLanguage->findText(QStringLiteral("English")));
    f2D->cbLanguageChange();
    EXPECT_EQ(f2D->miFisier->title(), QStringLiteral("File"));
    closeAndStop();
}

} // namespace

namespace {

// The divider of the side-by-side arrangement dragged by its handle, as a
// person drags it, to `x` in the splitter's own coordinates.
void dragDivider(QSplitter& splitter, int x)
{
    QSplitterHandle* handle = splitter.handle(1);
    ASSERT_NE(handle, nullptr);
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    const QPoint to = handle->mapFromGlobal(splitter.mapToGlobal(QPoint(x, handle->y() + grip.y())));
    auto send = [handle](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(handle, &e);
    };
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

class DividerTest : public ProgramTest {
protected:
    void startAt(const QSize& size)
    {
        StartProgram();
        f2D->resize(size);
        f2D->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(f2D->pBasicSplitter->isVisible());
    }
    int dataSide() const { return f2D->pBasicSplitter->sizes().at(0); }
    int resultsSide() const { return f2D->pBasicSplitter->sizes().at(1); }
};

TEST_F(DividerTest, TheDividerIsWhereItWasLeftAtTheNextStartAndThePlanKeepsRoomOnASmallScreen)
{
    const QSize screen(1500, 950);
    {
        gui::ScriptedResponder script;
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
        startAt(screen);
        script.verifyDone();
    }
    dragDivider(*f2D->pBasicSplitter, 820);
    const int left = dataSide();
    EXPECT_NEAR(left, 820, 10);
    // Editing a cell clears results; the divider stays.
    type(parts(), project.parts_label_col, parts().firstDataRow(), QStringLiteral("Shelf"));
    QCoreApplication::processEvents();
    EXPECT_EQ(dataSide(), left);
    {
        gui::ScriptedResponder script;
        script.expectQuestion(gui::Answer::No);
        closeAndStop();
    }

    for (int pass = 0; pass < 2; ++pass) {
        gui::ScriptedResponder script;
        startAt(screen);
        script.verifyDone();
        EXPECT_EQ(dataSide(), left) << "start " << pass + 2;
        closeAndStop();
    }

    // A smaller screen shows less of the grids, never a folded plan; the
    // width left is still the one kept for a larger screen.
    {
        gui::ScriptedResponder script;
        startAt(QSize(900, 700));
        script.verifyDone();
        const int total = dataSide() + resultsSide();
        EXPECT_GE(resultsSide(), SideBySideSplitter::resultsMinimum(total));
        EXPECT_GE(resultsSide(), 300);
        closeAndStop();
    }
    {
        gui::ScriptedResponder script;
        startAt(screen);
        script.verifyDone();
        EXPECT_EQ(dataSide(), left);
        closeAndStop();
    }
}

TEST_F(DividerTest, TheDemandPanelKeepsItsHeightAtEveryStart)
{
    // The divider between the demand and the stock, left alone: each start
    // shows it where the last one did, and the stock takes what is left.
    const QSize screen(1500, 950);
    int demand = 0;
    for (int startNumber = 1; startNumber <= 3; ++startNumber) {
        SCOPED_TRACE(startNumber);
        gui::ScriptedResponder script;
        if (startNumber == 1) {
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
        }
        startAt(screen);
        script.verifyDone();
        const int shown = f2D->pDataSplitter->sizes().at(0);
        if (startNumber == 1)
            demand = shown;
        EXPECT_EQ(shown, demand);
        f2D->DemandChanged = false;
        closeAndStop();
    }
}

} // namespace
