// Data files and settings behind a symbolic link that leads nowhere a file
// can be read or written (a folder missing on the way, as when a shared
// drive is not mounted; a loop of links; a folder at its end). The start
// says so, naming the link and where it leads, and the close, which can
// never save there, says what would be lost and lets the person close all
// the same or go back: the window never stays for good.

#include "accept_windows_fixture.h"

#include "mainwindow/grid_rows.h"
#include "platform/file_writes.h"

namespace {

void linkTo(const std::string& target, const std::string& link)
{
    ASSERT_TRUE(platform::makeFolders(platform::extractFilePath(link)));
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
}

bool isLink(const std::string& path)
{
    return std::filesystem::is_symlink(std::filesystem::path(path));
}

// Every plain file under a folder with what it holds, links not followed
// (a loop of them among them).
std::map<std::string, std::string> plainFiles(const std::string& folder)
{
    std::map<std::string, std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code kind;
        if (it->symlink_status(kind).type() == std::filesystem::file_type::regular)
            found[it->path().string()] = mwtest::readAll(it->path().string());
    }
    return found;
}

// Whether some message of the script holds every part.
bool saidWithAll(const gui::ScriptedResponder& script, const QStringList& parts)
{
    for (const gui::Request& request : script.asked()) {
        bool all = true;
        for (const QString& part : parts)
            all = all && request.text.contains(part);
        if (all)
            return true;
    }
    return false;
}

const QString kLinksAtStart = QStringLiteral("These files are links that lead nowhere a file can be read");
const QString kStockNotShown = QStringLiteral("The stock shown is not the stock of ");
const QString kCloseWithoutStock = QStringLiteral("Close the window without saving the stock?");
const QString kStockLinkToNoFile = QStringLiteral("The stock file is a link to a file that is not there:");
const QString kCopyOffer = QStringLiteral("Yes: choose another place for the copy.");
const QString kSettingsAtStart = QStringLiteral("where no file can be read or written. The program starts with its default settings");
const QString kCloseWithoutSettings = QStringLiteral("Close the window without saving the settings?");

// Where a link leads that leads nowhere: each made under the home.
struct DeadEnd {
    const char* what;
    std::string (*make)(const std::string& home, const std::string& name); // where the link points
};

std::string missingFolder(const std::string& home, const std::string& name)
{
    return home + "/drive-not-mounted/" + name;
}

std::string loopOfLinks(const std::string& home, const std::string& name)
{
    const std::string first = home + "/loops/" + name + ".1";
    const std::string second = home + "/loops/" + name + ".2";
    if (!isLink(first)) {
        linkTo(second, first);
        linkTo(first, second);
    }
    return first;
}

std::string aFolder(const std::string& home, const std::string& name)
{
    const std::string folder = home + "/folders/" + name;
    EXPECT_TRUE(platform::makeFolders(folder));
    return folder;
}

const DeadEnd kDeadEnds[] = {
    {"a folder missing on the way", missingFolder},
    {"a loop of links", loopOfLinks},
    {"a folder at its end", aFolder},
};

class UnreachableFiles : public AcceptWindows {
protected:
    void exitByMenu()
    {
        f2D->DemandChanged = false;
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
    }
};

// The working folder's stock2d.xml a link that leads nowhere: the start
// says so, naming the link and where it leads, and that the stock shown is
// not that file's. Exit says the stock cannot be saved there, with the rows
// it would lose: No keeps the window with what was typed (and once the
// link leads to a file again, Exit saves there), Yes closes without it and
// writes nothing anywhere.
TEST_F(UnreachableFiles, AStockLinkThatLeadsNowhereIsSaidAtStartAndLetsTheWindowClose)
{
    for (const DeadEnd& end : kDeadEnds) {
        SCOPED_TRACE(end.what);
        firstStartWithStock();
        closeQuietly();
        const std::string link = folder() + "stock2d.xml";
        ASSERT_TRUE(platform::makeFolders(home->path() + "/shared"));
        ASSERT_TRUE(platform::renameFile(link, home->path() + "/shared/stock2d.xml"));
        const std::string target = end.make(home->path(), "stock2d.xml");
        linkTo(target, link);
        const auto before = plainFiles(home->path());
        {
            gui::ScriptedResponder script([](const QString&) {});
            start();
            EXPECT_TRUE(saidWithAll(script, {kLinksAtStart, QString::fromStdString(link + " \u2192 " + target),
                                             kStockNotShown + QString::fromStdString(link)}))
                << said(script);
            EXPECT_EQ(script.asked().size(), 1u) << said(script);
        }
        EXPECT_TRUE(IsStockGridEmpty(stock(), project));
        {
            gui::ScriptedResponder script(failOnSurprise);
            mwtest::typeStockRow(stock().firstDataRow(), "1500", "700", "2", "pine");
            // No: back to the window, the row still there.
            script.expectQuestion(gui::Answer::No, kCloseWithoutStock);
            exitByMenu();
            script.verifyDone();
            // What No goes back to is said as what works: a file made
            // where the link leads (and not a link pointed elsewhere,
            // which the guard refuses).
            EXPECT_TRUE(saidWithAll(script, {QString::fromStdString(link), QStringLiteral("(rows: 1)"),
                                             QStringLiteral("No goes back: Exit saves the stock at ") +
                                                 QString::fromStdString(target) +
                                                 QStringLiteral(" once a file can be made there")}))
                << said(script);
        }
        ASSERT_TRUE(f2D->isVisible());
        EXPECT_EQ(shownStock(), "1500x700*2 ");
        if (end.make == missingFolder) {
            // The drive is back: Exit saves where the link leads, asking nothing.
            ASSERT_TRUE(platform::makeFolders(platform::extractFilePath(target)));
            gui::ScriptedResponder script(failOnSurprise);
            exitByMenu();
            script.verifyDone();
            EXPECT_FALSE(f2D->isVisible());
            stop();
            EXPECT_EQ(describeFile(target), "1500x700*2 ");
        } else {
            // Yes: closed without the stock; nothing is written anywhere.
            gui::ScriptedResponder script(failOnSurprise);
            script.expectQuestion(gui::Answer::Yes, kCloseWithoutStock);
            exitByMenu();
            script.verifyDone();
            EXPECT_FALSE(f2D->isVisible());
            stop();
            // (The settings, and the catalog that took the material typed
            // with its backup copy, aside.)
            for (const auto& [path, bytes] : plainFiles(home->path()))
                if (path.find("/.config/") == std::string::npos && path.find("/backup/") == std::string::npos &&
                    path != folder() + "materials.xml") {
                    const auto was = before.find(path);
                    EXPECT_TRUE(was != before.end() && was->second == bytes) << path;
                }
        }
        EXPECT_TRUE(isLink(link));
        // The next row on a new home.
        TearDown();
        SetUp();
    }
}

// The stock link that leads nowhere, the stock untouched: the grid holds
// nothing that closing would lose, so Exit asks nothing (no "rows: 0 is
// lost") and writes nothing anywhere.
TEST_F(UnreachableFiles, AnUntouchedStockBehindALinkThatLeadsNowhereClosesWithoutAQuestion)
{
    firstStartWithStock();
    closeQuietly();
    const std::string link = folder() + "stock2d.xml";
    ASSERT_TRUE(platform::deleteFile(link));
    const std::string target = missingFolder(home->path(), "stock2d.xml");
    linkTo(target, link);
    {
        gui::ScriptedResponder script([](const QString&) {});
        start();
    }
    const auto before = plainFiles(home->path());
    gui::ScriptedResponder script(failOnSurprise);
    exitByMenu();
    script.verifyDone();
    EXPECT_FALSE(f2D->isVisible());
    stop();
    for (const auto& [path, bytes] : plainFiles(home->path()))
        if (path.find("/.config/") == std::string::npos) {
            const auto was = before.find(path);
            EXPECT_TRUE(was != before.end() && was->second == bytes) << path;
        }
    EXPECT_FALSE(platform::pathExists(platform::extractFilePath(target)));
    EXPECT_TRUE(isLink(link));
}

// The working folder's stock2d.xml a link to a file that is not there, in a
// folder that is: the start says so, naming the link and where it leads.
// A close over the empty grid left untouched makes nothing there; a stock
// typed once the person was told is saved where the link leads, the link
// kept.
TEST_F(UnreachableFiles, AStockLinkToAFileNotThereIsSaidAtStartAndMadeOnlyForATypedStock)
{
    firstStartWithStock();
    closeQuietly();
    const std::string link = folder() + "stock2d.xml";
    ASSERT_TRUE(platform::deleteFile(link));
    ASSERT_TRUE(platform::makeFolders(home->path() + "/shared"));
    const std::string target = home->path() + "/shared/stock2d.xml";
    linkTo(target, link);
    const QString named = QString::fromStdString(link + " \u2192 " + target);
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "a stock typed" : "untouched");
        {
            gui::ScriptedResponder script([](const QString&) {});
            start();
            EXPECT_TRUE(saidWithAll(script, {kStockLinkToNoFile, named})) << said(script);
            EXPECT_EQ(script.asked().size(), 1u) << said(script);
        }
        EXPECT_TRUE(IsStockGridEmpty(stock(), project));
        gui::ScriptedResponder script(failOnSurprise);
        if (typed)
            mwtest::typeStockRow(stock().firstDataRow(), "1500", "700", "2", "pine");
        exitByMenu();
        script.verifyDone();
        EXPECT_FALSE(f2D->isVisible());
        stop();
        EXPECT_TRUE(isLink(link));
        EXPECT_EQ(describeFile(target), typed ? "1500x700*2 " : "(none)");
    }
}

// The stock's copy a link into a folder that is missing: Exit saves the
// stock file once and says the copy's failure with the copy's offer (not
// the stock's "close without saving"). Cancel keeps the window; a later
// Exit, nothing changed, tries the copy alone and writes the stock file no
// second time (no further backup). No gives the copy up and closes; Yes
// writes the copy alone where the person chooses, and closes.
TEST_F(UnreachableFiles, AStockCopyBehindALinkThatLeadsNowhereIsTheCopysFailureAtExit)
{
    for (const gui::Answer last : {gui::Answer::No, gui::Answer::Yes}) {
        SCOPED_TRACE(last == gui::Answer::No ? "No" : "Yes");
        firstStartWithStock();
        const std::string link = home->path() + "/drive/copy.csv";
        const std::string target = missingFolder(home->path(), "copy.csv");
        linkTo(target, link);
        project.InventoryPathAndFileNameNonXML = platform::utf8ToUtf16(link);
        f2D->guardDataFiles();
        const std::string backups = folder() + "backup/stock/";
        const auto backupCount = [&backups] { return platform::listFiles(backups).size(); };
        mwtest::typeStockRow(stock().firstDataRow(), "2345", "1000", "5", "oak");
        const size_t backupsBefore = backupCount();
        const QStringList copyFailure = {QString::fromStdString(link), QString::fromStdString(target),
                                         QStringLiteral("where no file can be written")};
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectMessage(QString::fromStdString(link), gui::MessageIcon::Error);
            script.expectQuestion(gui::Answer::Cancel, kCopyOffer);
            exitByMenu();
            script.verifyDone();
            EXPECT_TRUE(saidWithAll(script, copyFailure)) << said(script);
            // The stock file was saved: said so, never "nothing was saved".
            EXPECT_TRUE(saidWithAll(script, {QStringLiteral("The stock file was saved; this copy of it was not.")}))
                << said(script);
            EXPECT_FALSE(saidWithAll(script, {QStringLiteral("Nothing was saved")})) << said(script);
        }
        ASSERT_TRUE(f2D->isVisible());
        EXPECT_EQ(describeFile(folder() + "stock2d.xml"), shownStock());
        EXPECT_EQ(backupCount(), backupsBefore + 1);
        const std::string written = mwtest::readAll(folder() + "stock2d.xml");
        const std::string elsewhere = home->path() + "/stock copy.csv";
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectMessage(QString::fromStdString(link), gui::MessageIcon::Error);
            script.expectQuestion(last, kCopyOffer);
            if (last == gui::Answer::Yes)
                script.expectSaveFile(QString::fromStdString(elsewhere));
            exitByMenu();
            script.verifyDone();
            EXPECT_TRUE(saidWithAll(script, copyFailure)) << said(script);
        }
        EXPECT_FALSE(f2D->isVisible());
        EXPECT_EQ(backupCount(), backupsBefore + 1);
        EXPECT_EQ(mwtest::readAll(folder() + "stock2d.xml"), written);
        stop();
        EXPECT_TRUE(isLink(link));
        EXPECT_FALSE(platform::pathExists(platform::extractFilePath(target)));
        if (last == gui::Answer::Yes) {
            EXPECT_NE(mwtest::readAll(elsewhere).find("2345"), std::string::npos);
        }
        TearDown();
        SetUp();
    }
}

// The settings file a link that leads nowhere: the start (a first start,
// nothing being read) says so, naming the link and where it leads; Exit
// says the settings cannot be saved: No keeps the window, Yes closes it.
TEST_F(UnreachableFiles, ASettingsLinkThatLeadsNowhereIsSaidAtStartAndLetsTheWindowClose)
{
    for (const DeadEnd& end : kDeadEnds) {
        SCOPED_TRACE(end.what);
        const std::string config = home->path() + "/linked-config";
        const std::string settings = config + "/sawrill/settings.xml";
        const std::string target = end.make(home->path(), "settings.xml");
        linkTo(target, settings);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        ASSERT_EQ(platform::Registry::storePath(), settings);
        {
            gui::ScriptedResponder script([](const QString&) {});
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
            start();
            script.verifyDone();
            EXPECT_TRUE(saidWithAll(script, {kSettingsAtStart, QString::fromStdString(settings),
                                             QString::fromStdString(target)}))
                << said(script);
        }
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectQuestion(gui::Answer::No, kCloseWithoutSettings);
            exitByMenu();
            script.verifyDone();
        }
        EXPECT_TRUE(f2D->isVisible());
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectQuestion(gui::Answer::Yes, kCloseWithoutSettings);
            exitByMenu();
            script.verifyDone();
        }
        EXPECT_FALSE(f2D->isVisible());
        stop();
        EXPECT_TRUE(isLink(settings));
        EXPECT_FALSE(platform::pathExists(home->path() + "/drive-not-mounted"));
        TearDown();
        SetUp();
    }
}

// A stock file or a catalog behind a link that does not read is set aside
// beside the file the link leads to, and said so: named in full there,
// not as a name beside the link.
TEST_F(UnreachableFiles, ADamagedFileBehindALinkIsSaidWhereItIsSetAside)
{
    for (const char* name : {"stock2d.xml", "materials.xml"}) {
        SCOPED_TRACE(name);
        firstStartWithStock();
        closeQuietly();
        const std::string link = folder() + name;
        const std::string shared = home->path() + "/shared/other-" + name;
        ASSERT_TRUE(platform::makeFolders(home->path() + "/shared"));
        ASSERT_TRUE(platform::writeFileAtomic(shared, "not a data file <"));
        ASSERT_TRUE(platform::deleteFile(link));
        linkTo(shared, link);
        {
            gui::ScriptedResponder script([](const QString&) {});
            start();
            EXPECT_TRUE(saidWithAll(script, {QStringLiteral("could not be read: ") + QString::fromStdString(link),
                                             QString::fromStdString(shared + ".damaged")}))
                << said(script);
        }
        if (std::string(name) == "stock2d.xml") {
            // The close's save sets it aside there, the link kept.
            closeQuietly();
            EXPECT_EQ(mwtest::readAll(shared + ".damaged"), "not a data file <");
            EXPECT_TRUE(isLink(link));
        }
        closeQuietly();
        TearDown();
        SetUp();
    }
}

// The working folder's materials.xml a link to a folder: the start says so
// with the other links that lead nowhere, and the catalog's own saves (the
// start's additions, a material typed) say nothing more; never a bare
// "Cannot save the file".
TEST_F(UnreachableFiles, ACatalogLinkToAFolderIsToldAsALinkThatLeadsNowhere)
{
    firstStartWithStock();
    closeQuietly();
    const std::string link = folder() + "materials.xml";
    const std::string target = aFolder(home->path(), "materials.xml");
    platform::deleteFile(link);
    linkTo(target, link);
    gui::ScriptedResponder script([](const QString&) {});
    start();
    mwtest::typeDemandRow(f2D->sgParts->firstDataRow(), "600", "400", "2", "walnut");
    int told = 0;
    for (const gui::Request& request : script.asked()) {
        EXPECT_FALSE(request.text.contains(QStringLiteral("Cannot save the file"))) << said(script);
        if (request.text.contains(QString::fromStdString(link)))
            ++told;
    }
    EXPECT_EQ(told, 1) << said(script);
    EXPECT_TRUE(saidWithAll(script, {kLinksAtStart, QString::fromStdString(link + " \u2192 " + target)})) << said(script);
    EXPECT_TRUE(isLink(link));
    f2D->DemandChanged = false;
    closeQuietly();
}

} // namespace
