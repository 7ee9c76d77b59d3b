// Two windows on one working folder, or of two homes on one shared stock
// file, saves while an unfinished Accept's journal is kept, and the words of
// a command refused or made without its backup copies.
//
// The other window is the real program in a child process (this test binary
// again, told by the environment to be that child) on the same home and
// settings, or on a home of its own sharing the stock file: it types the same job, runs it and presses Accept as a person
// does, and may be killed right after its batch's journal is written. This
// window is the test's own. Every case checks every data file, and what
// Accept and Undo Accept offer, right after the command and after a new
// start.

#include "accept_windows_fixture.h"
#include "platform/tests/forged_records.h"
#include "platform/file_writes.h"
#include "platform/write_steps.h"

namespace {

// The other window's one test, registered only in the child process.
class AcceptWindowsChild : public AcceptWindows {
public:
    void TestBody() override { beTheChild(); }
};

const bool g_childRegistered =
    mwtest::registerChildTest<AcceptWindowsChild>(kChildVariable, "AcceptWindowsChild");

// A start in another process, registered only there.
class AcceptStartChild : public AcceptWindows {
public:
    void TestBody() override { beAStart(); }
};

const bool g_startChildRegistered =
    mwtest::registerChildTest<AcceptStartChild>(kStartChildVariable, "AcceptStartChild");

// The same home started twice, both windows on the same result: the other
// window's Accept is stored, and this one's, made from the stock it read
// before, is refused whole, naming every file changed, writing none. Yes
// reloads the stock, and the result made from the old one goes; the close
// then writes nothing over the other's, and a new start shows it.
TEST_F(AcceptWindows, AnAcceptInAnotherWindowRefusesThisWindowsAccept)
{
    firstStartWithStock();
    typeDemandAndRun();
    const std::vector<std::string> before = files();
    const std::string shownBefore = shownStock();

    const ChildReport other = otherWindowAccepts();
    ASSERT_EQ(other.code, 0) << other.output.toStdString();
    EXPECT_EQ(other.commands, "01");
    EXPECT_EQ(other.messages, "");
    const std::vector<std::string> accepted = files();
    ASSERT_NE(accepted, before);
    EXPECT_EQ(accepted[3], "Hinge 92 ");

    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, kChanged);
        pressAccept();
        script.verifyDone();
        ASSERT_EQ(script.asked().size(), 1u);
        // The stock and the library this window shows are named; the
        // histories it has not read yet are read afresh by the command that
        // writes them, so the other's rows are no loss and go unnamed.
        for (const char* name : kFiles) {
            const bool read = std::string(name) == "stock2d.xml" || std::string(name) == "extracomponents.xml";
            EXPECT_EQ(said(script).find(folder() + name) != std::string::npos, read) << name;
        }
    }
    EXPECT_EQ(files(), accepted);
    EXPECT_EQ(commands(), "10");
    EXPECT_EQ(shownStock(), shownBefore);

    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, kChanged);
        pressAccept();
        script.verifyDone();
    }
    EXPECT_EQ(files(), accepted);
    EXPECT_EQ(commands(), "00");
    EXPECT_EQ(shownStock(), accepted[0]);
    ASSERT_EQ(f2D->m_extraComponentsLibrary->count, 1);
    EXPECT_EQ(TExtraComponentsList::NodeData(f2D->m_extraComponentsLibrary->head)->quantity, 92);

    gui::ScriptedResponder script(failOnSurprise);
    closeAndStartAgain(script);
    EXPECT_EQ(files(), accepted);
    EXPECT_EQ(shownStock(), accepted[0]);
}

// This window accepted, then the other one: this one's Undo Accept would
// give back sheets the other took, and is refused, writing nothing. Its
// close has nothing of its own to save (its Accept wrote the whole grid) and
// closes, writing nothing. A quantity typed after that is this window's
// own: the close asks, and stays open until the stock is reloaded or the
// person closes again; the files stay the other's.
TEST_F(AcceptWindows, UndoAcceptAndTheCloseAfterAnotherWindowsAcceptChangeNoFile)
{
    firstStartWithStock();
    typeDemandAndRun();
    {
        gui::ScriptedResponder script(failOnSurprise);
        pressAccept();
        script.verifyDone();
    }
    ASSERT_EQ(commands(), "01");
    const std::vector<std::string> own = files();

    const ChildReport other = otherWindowAccepts();
    ASSERT_EQ(other.code, 0) << other.output.toStdString();
    EXPECT_EQ(other.commands, "01");
    const std::vector<std::string> both = files();
    ASSERT_NE(both, own);
    EXPECT_EQ(both[3], "Hinge 84 ");
    EXPECT_EQ(both[2], "2 rows");

    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, kChanged);
        pressUndo();
        script.verifyDone();
    }
    EXPECT_EQ(files(), both);
    EXPECT_EQ(commands(), "01");

    {
        gui::ScriptedResponder script(failOnSurprise);
        closeAndStartAgain(script);
        EXPECT_TRUE(script.asked().empty());
    }
    EXPECT_EQ(files(), both);
    EXPECT_EQ(shownStock(), both[0]);

    // Started again on the other's files; this window accepts and the other
    // after it, then a quantity is typed here.
    typeDemandAndRun();
    {
        gui::ScriptedResponder script(failOnSurprise);
        pressAccept();
        script.verifyDone();
    }
    const ChildReport second = otherWindowAccepts();
    ASSERT_EQ(second.code, 0) << second.output.toStdString();
    const std::vector<std::string> theirs = files();
    mwtest::type(stock(), project.stock_quantity_col, stock().firstDataRow(), "7");
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, kChanged);
        f2D->close();
        script.verifyDone();
        ASSERT_EQ(script.asked().size(), 1u);
    }
    EXPECT_TRUE(f2D->isVisible());
    EXPECT_EQ(files(), theirs);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, kChanged);
        f2D->close();
        script.verifyDone();
    }
    EXPECT_TRUE(f2D->isVisible());
    EXPECT_EQ(shownStock(), theirs[0]);

    gui::ScriptedResponder script(failOnSurprise);
    closeAndStartAgain(script);
    EXPECT_EQ(files(), theirs);
    EXPECT_EQ(shownStock(), theirs[0]);
}

// The other window's Accept killed once its journal was written, with the
// stock's spreadsheet copy on a drive that is then gone: the start keeps
// the journal and says so. While it is kept, a typed quantity saved with
// Ctrl+S and the close are refused, naming the journal, and nothing is
// written; the start clears the copy from what it writes, but the settings
// keep naming it, so that the start with the drive back finishes the
// Accept, copy and all.
TEST_F(AcceptWindows, SavesWhileAJournalIsKeptAreRefusedAndTheSettingsKeepItsFiles)
{
    firstStartWithStock();
    gui::ScriptedResponder close(failOnSurprise);
    f2D->DemandChanged = false;
    f2D->close();
    stop();
    const std::vector<std::string> before = files();
    const std::string drive = home->path() + "/drive/";
    ASSERT_TRUE(platform::makeFolders(drive));
    const std::string copy = drive + "stock.csv";
    const std::string journal = folder() + "accept.journal";

    killedOnceItsJournalIsWritten(copy);
    ASSERT_EQ(files(), before);
    const std::string copyBefore = mwtest::readAll(copy);
    ASSERT_FALSE(copyBefore.empty());
    const std::string away = home->path() + "/drive-away";
    ASSERT_TRUE(platform::renameFile(home->path() + "/drive", away));

    readSettingsAfresh();
    {
        gui::ScriptedResponder script([](const QString&) {});
        start();
        EXPECT_NE(said(script).find("and the copy of the stock " + copy + " cannot be reached now"), std::string::npos)
            << said(script);
    }
    EXPECT_EQ(commands(), "00");
    EXPECT_TRUE(platform::fileExists(journal));
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(kHeld);
        mwtest::type(stock(), project.stock_quantity_col, stock().firstDataRow(), QStringLiteral("9"));
        QTest::keyClick(&stock(), Qt::Key_S, Qt::ControlModifier);
        script.verifyDone();
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_NE(said(script).find(folder() + "stock2d.xml"), std::string::npos) << said(script);
    }
    EXPECT_EQ(files(), before);
    // The close cannot save the typed quantity: it asks, and No keeps the
    // window open with it.
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, kCloseHeld);
        f2D->close();
        script.verifyDone();
    }
    EXPECT_TRUE(f2D->isVisible());
    EXPECT_EQ(files(), before);
    // Nor may the working folder move away from the journal.
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QStringLiteral("finds it and finishes it, the working folder stays"));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Directordelucru1);
        script.verifyDone();
    }
    // Yes closes it without the stock; the settings are stored as the
    // program ends.
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, kCloseHeld);
        f2D->DemandChanged = false;
        f2D->close();
        script.verifyDone();
    }
    EXPECT_FALSE(f2D->isVisible());
    stop();
    const std::string settings = mwtest::readAll(platform::configFolder() + "/sawrill/settings.xml");
    EXPECT_NE(settings.find(copy), std::string::npos) << settings;
    EXPECT_EQ(files(), before);

    ASSERT_TRUE(platform::renameFile(away, home->path() + "/drive"));
    readSettingsAfresh();
    {
        // Said once; the copy the command wrote stays in force, nothing
        // said of it.
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(kCompleted);
        start();
        script.verifyDone();
    }
    EXPECT_EQ(commands(), "00");
    EXPECT_FALSE(platform::fileExists(journal));
    EXPECT_FALSE(platform::fileExists(journal + ".damaged"));
    const std::vector<std::string> after = files();
    EXPECT_NE(after[0], before[0]);
    EXPECT_EQ(after[1], "1 rows");
    EXPECT_EQ(after[2], "1 rows");
    EXPECT_EQ(after[3], "Hinge 92 ");
    EXPECT_NE(mwtest::readAll(copy), copyBefore);
    EXPECT_EQ(shownStock(), after[0]);
    EXPECT_EQ(project.InventoryPathAndFileNameNonXML, platform::utf8ToUtf16(copy));
}

// A full disk: Accept, and Undo Accept, are refused in one box each, which
// names the file and says nothing was changed; no file changes, and the
// commands stay as they were, here and after a new start.
TEST_F(AcceptWindows, AFullDiskRefusesAcceptAndUndoInOneBoxEach)
{
    firstStartWithStock();
    typeDemandAndRun();
    const std::vector<std::string> before = files();
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QStringLiteral("\"Accept\" was not saved and no file was changed"));
        {
            const FullDisk full;
            pressAccept();
        }
        script.verifyDone();
        ASSERT_EQ(script.asked().size(), 1u) << said(script);
        EXPECT_NE(said(script).find("Cannot save the file: " + folder()), std::string::npos) << said(script);
    }
    EXPECT_EQ(files(), before);
    EXPECT_EQ(commands(), "10");

    {
        gui::ScriptedResponder script(failOnSurprise);
        pressAccept();
        script.verifyDone();
    }
    const std::vector<std::string> accepted = files();
    ASSERT_NE(accepted, before);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QStringLiteral("Undo Accept was not saved and no file was changed"));
        {
            const FullDisk full;
            pressUndo();
        }
        script.verifyDone();
        ASSERT_EQ(script.asked().size(), 1u) << said(script);
    }
    EXPECT_EQ(files(), accepted);
    EXPECT_EQ(commands(), "01");

    gui::ScriptedResponder script(failOnSurprise);
    closeAndStartAgain(script);
    EXPECT_EQ(files(), accepted);
}

// The backup folders of the stock and of the library cannot be written
// (files took their places): Accept and Undo Accept go through all the
// same, each with one warning that names both copies and says so; the
// stock's save at the close too.
TEST_F(AcceptWindows, BackupCopiesThatCannotBeWrittenStopNoCommandAndAreSaidOnce)
{
    firstStartWithStock();
    typeDemandAndRun();
    const std::vector<std::string> before = files();
    for (const char* kind : {"stock", "extracomponents"}) {
        std::filesystem::remove_all(folder() + "backup/" + kind);
        ASSERT_TRUE(platform::writeFileAtomic(folder() + "backup/" + kind, "not a folder"));
    }
    const auto saysBoth = [this](const gui::ScriptedResponder& script) {
        ASSERT_EQ(script.asked().size(), 1u) << said(script);
        EXPECT_NE(said(script).find(folder() + "backup/stock/"), std::string::npos) << said(script);
        EXPECT_NE(said(script).find(folder() + "backup/extracomponents/"), std::string::npos) << said(script);
    };
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(kBackups);
        pressAccept();
        script.verifyDone();
        saysBoth(script);
    }
    const std::vector<std::string> accepted = files();
    EXPECT_NE(accepted, before);
    EXPECT_EQ(accepted[3], "Hinge 92 ");
    EXPECT_EQ(commands(), "01");
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(kBackups);
        pressUndo();
        script.verifyDone();
        saysBoth(script);
    }
    EXPECT_EQ(files(), before);
    EXPECT_EQ(commands(), "10");

    gui::ScriptedResponder script(failOnSurprise);
    script.expectMessage(kBackups);
    closeAndStartAgain(script);
    EXPECT_EQ(files(), before);
}


// The other window's whole Accept comes between this window's check of the
// files and its commit, with no pause at all: this one's is refused at the
// commit, under the folder's lock, with the same box as a change found at
// the start, and nothing of the other's is lost.
TEST_F(AcceptWindows, AnAcceptThatSlipsBetweenTheCheckAndTheCommitRefusesThisOne)
{
    firstStartWithStock();
    typeDemandAndRun();
    ChildReport other;
    platform::runAfterFileBatchSteps(1, [&] { other = otherWindowAccepts(); });
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, kChanged);
        pressAccept();
        script.verifyDone();
        ASSERT_EQ(script.asked().size(), 1u) << said(script);
        for (const char* name : kFiles)
            EXPECT_NE(said(script).find(folder() + name), std::string::npos) << name << "\n" << said(script);
    }
    platform::exitAfterFileBatchSteps(0);
    ASSERT_EQ(other.code, 0) << other.output.toStdString();
    EXPECT_EQ(other.commands, "01");
    const std::vector<std::string> accepted = files();
    EXPECT_EQ(accepted[1], "1 rows");
    EXPECT_EQ(accepted[2], "1 rows");
    EXPECT_EQ(accepted[3], "Hinge 92 ");
    EXPECT_EQ(commands(), "10");

    gui::ScriptedResponder script(failOnSurprise);
    closeAndStartAgain(script);
    EXPECT_EQ(files(), accepted);
}

// A working folder whose file system keeps no locks (some network
// folders): the stock's save says so in words and writes nothing.
TEST_F(AcceptWindows, AFolderThatTakesNoLockRefusesTheSaveInWords)
{
    firstStartWithStock();
    const std::vector<std::string> before = files();
    platform::refuseWriteLocks(true);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QStringLiteral("does not let this program lock it while it saves"));
        mwtest::type(stock(), project.stock_quantity_col, stock().firstDataRow(), QStringLiteral("9"));
        QTest::keyClick(&stock(), Qt::Key_S, Qt::ControlModifier);
        script.verifyDone();
        ASSERT_EQ(script.asked().size(), 1u) << said(script);
    }
    platform::refuseWriteLocks(false);
    EXPECT_EQ(files(), before);
    gui::ScriptedResponder script(failOnSurprise);
    QTest::keyClick(&stock(), Qt::Key_S, Qt::ControlModifier);
    script.verifyDone();
    EXPECT_NE(files(), before);
}

namespace {

// A journal of this version with its checksum right, as anyone who can
// put a file into the working folder can make one.
std::string forgedJournal(const std::vector<std::vector<std::string>>& entries, const std::string& id)
{
    const std::string head = "sawrill file batch 4\n";
    std::string text = head + "F\n" + id + "\n" + std::to_string(entries.size()) + "\n";
    for (const std::vector<std::string>& fields : entries)
        for (const std::string& field : fields)
            text += field + '\0';
    const std::string sum = platform::sha256Hex(text);
    text[head.size()] = 'B';
    return text + "end " + sum + "\n";
}

// Going back over a file the batch made removes it: nothing before, after
// what the file holds.
std::vector<std::string> removing(const std::string& name, const std::string& path)
{
    std::string bytes;
    platform::readFile(path, bytes);
    return {name, "T-", "", "-", platform_tests::contentText(bytes)};
}

using mwtest::everyFile;

} // namespace

// Journals forged in the working folder, each naming what no writer of
// the folder writes there, or one file twice: the start sets each aside
// whole, says so, and every file stays as it is, wherever it lies. One
// whose batch id was damaged keeps the old contents its batch kept: set
// aside beside their files and named, never swept away.
TEST_F(AcceptWindows, AForgedJournalIsSetAsideAndTouchesNothing)
{
    firstStartWithStock();
    gui::ScriptedResponder close(failOnSurprise);
    f2D->DemandChanged = false;
    f2D->close();
    stop();
    const std::string document = home->path() + "/document.txt";
    ASSERT_TRUE(platform::writeFileAtomic(document, "the person's letter"));
    ASSERT_TRUE(platform::writeFileAtomic(folder() + "products.xml", "<products/>"));
    const std::string linkToFolder = home->path() + "/link-to-folder";
    ASSERT_EQ(::symlink(folder().c_str(), linkToFolder.c_str()), 0);
    ASSERT_EQ(::symlink(folder().c_str(), (folder() + "inside").c_str()), 0);
    const std::string id = "999999999-0123456789abcdef";
    const std::string stock = folder() + "stock2d.xml";
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> entries;
        bool notNamed = false; // out of reach: a file elsewhere the settings do not name
    };
    const std::vector<Case> cases{
        {"a document elsewhere, in full", {removing(document, document)}, true},
        {"the stock through a link to the folder, in full", {removing(linkToFolder + "/stock2d.xml", stock)}},
        {"the stock through a link inside the folder", {removing("inside/stock2d.xml", stock)}},
        {"the products catalog", {removing("products.xml", folder() + "products.xml")}},
        {"one file twice, under two names", {removing("stock2d.xml", stock), removing("backup/stock/twice.xml", stock)}},
        {"up and out through ..", {removing("../../document.txt", document)}},
        {"up and back through ..", {removing("backup/../stock2d.xml", stock)}},
        {"through .", {removing("./stock2d.xml", stock)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A second name of the stock file as it is now (a save gives the
        // stock a new file).
        std::filesystem::remove(folder() + "backup/stock/twice.xml");
        ASSERT_EQ(::link(stock.c_str(), (folder() + "backup/stock/twice.xml").c_str()), 0);
        const std::string text = forgedJournal(c.entries, id);
        ASSERT_TRUE(platform::writeFileAtomic(folder() + "accept.journal", text));
        std::map<std::string, std::string> expected = everyFile(home->path());
        const std::string journal = folder() + (c.notNamed ? "accept.journal" : "accept.journal.damaged");
        expected.erase(folder() + "accept.journal");
        expected[journal] = text;
        {
            gui::ScriptedResponder script(failOnSurprise);
            // Another home's file: named, and left for the start whose
            // settings name it.
            if (c.notNamed)
                script.expectQuestion(gui::Answer::No, kNotNamed);
            else
                script.expectMessage(kSetAside);
            start();
            script.verifyDone();
            EXPECT_NE(said(script).find(c.notNamed ? document : journal), std::string::npos) << said(script);
        }
        EXPECT_EQ(everyFile(home->path()), expected);
        EXPECT_EQ(commands(), "00");
        gui::ScriptedResponder script(failOnSurprise);
        f2D->DemandChanged = false;
        f2D->close();
        stop();
        ASSERT_TRUE(platform::deleteFile(journal));
    }

    // A digit of the batch id damaged: the journal no longer reads, and the
    // old stock and history its batch kept are all that is left of them.
    const std::string oldStock = folder() + "stock2d.xml.old.tmp~" + id;
    const std::string oldHistory = folder() + "history2d.xml.old.tmp~" + id;
    ASSERT_TRUE(platform::writeFileAtomic(oldStock, "the stock before the Accept"));
    ASSERT_TRUE(platform::writeFileAtomic(oldHistory, "the history before the Accept"));
    std::string damaged = forgedJournal({removing("stock2d.xml", stock)}, id);
    damaged[damaged.find(id)] = '8';
    ASSERT_TRUE(platform::writeFileAtomic(folder() + "accept.journal", damaged));
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QStringLiteral("left older contents of these files"));
        script.expectMessage(kSetAside);
        start();
        script.verifyDone();
        EXPECT_NE(said(script).find(folder() + "stock2d.xml.old\n"), std::string::npos) << said(script);
        EXPECT_NE(said(script).find(folder() + "history2d.xml.old\n"), std::string::npos) << said(script);
    }
    EXPECT_EQ(mwtest::readAll(folder() + "stock2d.xml.old"), "the stock before the Accept");
    EXPECT_EQ(mwtest::readAll(folder() + "history2d.xml.old"), "the history before the Accept");
    EXPECT_FALSE(platform::fileExists(oldStock));
    EXPECT_EQ(mwtest::readAll(folder() + "accept.journal.damaged"), damaged);
}

// The other window's Accept killed once its journal was written, the
// stock's copy on a drive that is then away, with or without its mount
// point: the start says the copy cannot be reached (never that it
// changed), and Yes completes the Accept in the working folder. The copy
// is written by the next save, the close's.
TEST_F(AcceptWindows, AnAcceptWhoseCopyIsOutOfReachMayBeCompletedWithoutIt)
{
    for (const bool mountPointStays : {false, true}) {
        SCOPED_TRACE(mountPointStays ? "the mount point stays" : "the mount point goes too");
        firstStartWithStock();
        gui::ScriptedResponder close(failOnSurprise);
        f2D->DemandChanged = false;
        f2D->close();
        stop();
        const std::vector<std::string> before = files();
        const std::string drive = home->path() + "/drive/";
        ASSERT_TRUE(platform::makeFolders(drive));
        const std::string copy = drive + "stock.csv";
        const std::string journal = folder() + "accept.journal";
        killedOnceItsJournalIsWritten(copy);
        ASSERT_EQ(files(), before);
        const std::string copyBefore = mwtest::readAll(copy);
        const std::string away = home->path() + "/drive-away";
        ASSERT_TRUE(platform::renameFile(home->path() + "/drive", away));
        if (mountPointStays) {
            ASSERT_TRUE(platform::makeFolders(drive));
        }

        readSettingsAfresh();
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectQuestion(gui::Answer::Yes, kOutOfReach);
            script.expectMessage(kCompleted);
            start();
            script.verifyDone();
            EXPECT_NE(said(script).find(copy), std::string::npos) << said(script);
            EXPECT_EQ(said(script).find("changed"), std::string::npos) << said(script);
        }
        EXPECT_FALSE(platform::fileExists(journal));
        const std::vector<std::string> after = files();
        EXPECT_NE(after[0], before[0]);
        EXPECT_EQ(after[1], "1 rows");
        EXPECT_EQ(after[2], "1 rows");
        EXPECT_EQ(after[3], "Hinge 92 ");
        EXPECT_EQ(shownStock(), after[0]);
        EXPECT_EQ(f2D->m_extraComponentsLibrary->count, 1);

        // The drive back, the close writes the copy with the stock.
        std::filesystem::remove_all(home->path() + "/drive");
        ASSERT_TRUE(platform::renameFile(away, home->path() + "/drive"));
        EXPECT_EQ(mwtest::readAll(copy), copyBefore);
        gui::ScriptedResponder script(failOnSurprise);
        f2D->DemandChanged = false;
        f2D->close();
        script.verifyDone();
        stop();
        EXPECT_NE(mwtest::readAll(copy), copyBefore);
        EXPECT_EQ(files(), after);
        // The next round on a new home.
        TearDown();
        SetUp();
    }
}

// Settings of another home on the same working folder: the copy of the
// stock is not theirs, so they do not name it.
void settingsNameNoCopy()
{
    platform::Registry registry;
    ASSERT_TRUE(registry.openKey(g_registryKey, false));
    registry.writeString("InventoryPathAndFileNameNonXML", std::string());
    registry.closeKey();
    platform::Registry::flush();
}

} // namespace

class AcceptHomes : public AcceptWindows {
protected:
    void closeAsItComes()
    {
        gui::ScriptedResponder script([](const QString&) {});
        f2D->DemandChanged = false;
        f2D->close();
        stop();
    }
    // The files an Accept of the job leaves: its stock, a row in each
    // history, 8 hinges fewer.
    void expectAccepted(const std::vector<std::string>& before)
    {
        const std::vector<std::string> after = files();
        EXPECT_NE(after[0], before[0]);
        EXPECT_EQ(after[1], "1 rows");
        EXPECT_EQ(after[2], "1 rows");
        EXPECT_EQ(after[3], "Hinge 92 ");
        EXPECT_EQ(shownStock(), after[0]);
    }
    // Another window's Accept killed once its record is written, in a
    // working folder that keeps no locks, and this start answered No: the
    // record waits. The files as they were before that Accept.
    std::vector<std::string> keptInAFolderWithoutLocks()
    {
        firstStartWithStock();
        closeAsItComes();
        const std::vector<std::string> before = files();
        killedOnceItsJournalIsWritten();
        platform::refuseWriteLocks(true);
        readSettingsAfresh();
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, kNoLocks);
        start();
        script.verifyDone();
        return before;
    }
    // What the words of a refusal or question over that record say of the
    // next start: the offer there, naming the folder, and no more.
    void expectOnlyTheOffer(const QString& words) const
    {
        const QString offer =
            QStringLiteral("The folder %1 keeps no locks, so the next start does not finish the command on its own")
                .arg(QString::fromStdString(folder()));
        EXPECT_NE(words.indexOf(offer), -1) << words.toStdString();
        EXPECT_EQ(words.indexOf(QStringLiteral("finishes the command")), -1) << words.toStdString();
    }
};

// A record the start cannot complete alone, each after the other window's
// Accept was killed once its record was written:
// - home 1's Accept, its stock's copy on its own drive, met first by the
//   start of home 2 on the same working folder, whose settings do not name
//   the copy: the start names the copy as another home's file and asks,
//   never sets the record aside;
// - a working folder that keeps no locks: the start says so and asks.
// No leaves the record and every file (for home 1's start, or a start told
// that no other window uses the folder); Yes completes the Accept in the
// working folder, leaving another home's copy as it is (in the folder
// without locks, the catalog the stock's materials join is not written,
// and that is said).
TEST_F(AcceptHomes, ARecordTheStartCannotCompleteAloneIsCompletedWhenThePersonSaysSo)
{
    struct Case {
        const char* what;
        bool anotherHomesCopy;
        QString question;
    };
    for (const Case& c : {Case{"another home's copy", true, kNotNamed}, Case{"a folder without locks", false, kNoLocks}}) {
        SCOPED_TRACE(c.what);
        firstStartWithStock();
        closeAsItComes();
        const std::vector<std::string> before = files();
        const std::string drive = home->path() + "/drive-of-home-1/";
        ASSERT_TRUE(platform::makeFolders(drive));
        const std::string copy = c.anotherHomesCopy ? drive + "stock.csv" : std::string();
        killedOnceItsJournalIsWritten(copy);
        const std::string copyBefore = mwtest::readAll(copy);
        const std::string journal = folder() + "accept.journal";
        platform::refuseWriteLocks(!c.anotherHomesCopy);
        for (const gui::Answer answer : {gui::Answer::No, gui::Answer::Yes}) {
            SCOPED_TRACE(answer == gui::Answer::Yes ? "Yes" : "No");
            readSettingsAfresh();
            if (c.anotherHomesCopy)
                settingsNameNoCopy();
            {
                gui::ScriptedResponder script(failOnSurprise);
                script.expectQuestion(answer, c.question);
                // The completion first; then the stock read again brings
                // its materials into the catalog, whose write the folder
                // refuses, said as just that.
                if (answer == gui::Answer::Yes)
                    script.expectMessage(kCompleted);
                if (answer == gui::Answer::Yes && !c.anotherHomesCopy)
                    script.expectMessage(kCatalogNotSavedAfterRecord);
                start();
                script.verifyDone();
                if (c.anotherHomesCopy) {
                    EXPECT_NE(said(script).find(copy), std::string::npos) << said(script);
                }
            }
            EXPECT_EQ(platform::fileExists(journal), answer == gui::Answer::No);
            EXPECT_FALSE(platform::fileExists(journal + ".damaged"));
            if (answer == gui::Answer::No) {
                EXPECT_EQ(files(), before);
            } else {
                expectAccepted(before);
            }
            EXPECT_EQ(mwtest::readAll(copy), copyBefore);
            EXPECT_FALSE(newsLies());
            closeAsItComes();
        }
        platform::refuseWriteLocks(false);
        // The next case on a new home.
        TearDown();
        SetUp();
    }
}

// A record kept in a folder that keeps no locks, the start having been
// answered No: the close that cannot save the stock typed since says what
// the next start there does (it names the folder and offers to finish the
// command), not that it finishes it. No keeps the window, Yes closes it;
// no file changes, and the next start offers exactly that.
TEST_F(AcceptHomes, TheCloseOverARecordInAFolderWithoutLocksPromisesOnlyTheOffer)
{
    const std::vector<std::string> before = keptInAFolderWithoutLocks();
    mwtest::type(stock(), project.stock_quantity_col, stock().firstDataRow(), QStringLiteral("9"));
    for (const gui::Answer answer : {gui::Answer::No, gui::Answer::Yes}) {
        SCOPED_TRACE(answer == gui::Answer::Yes ? "Yes" : "No");
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(answer, kCloseHeld);
        f2D->DemandChanged = false;
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
        script.verifyDone();
        ASSERT_EQ(script.asked().size(), 1u);
        expectOnlyTheOffer(script.asked()[0].text);
        EXPECT_EQ(f2D->isVisible(), answer == gui::Answer::No);
        EXPECT_EQ(files(), before);
    }
    stop();
    readSettingsAfresh();
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, kNoLocks);
        // The completion first; then the stock read again brings its
        // materials into the catalog, whose write the folder refuses: the
        // catalog named, and no word of a save the person asked for.
        script.expectMessage(kCompleted);
        script.expectMessage(kCatalogNotSavedAfterRecord);
        start();
        script.verifyDone();
        const QString told = script.asked().back().text;
        EXPECT_TRUE(told.contains(QString::fromStdString(folder() + "materials.xml"))) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("Nothing was saved"))) << told.toStdString();
    }
    platform::refuseWriteLocks(false);
    expectAccepted(before);
}

// The same record kept in a folder without locks: a run with F9 and
// Accept, and a quantity typed and saved with Ctrl+S, are each refused in
// one box that names the record, the stock file and the folder, and
// promises the next start's offer, not a finish. Nothing is written.
TEST_F(AcceptHomes, ASaveOverARecordInAFolderWithoutLocksPromisesOnlyTheOffer)
{
    const std::vector<std::string> before = keptInAFolderWithoutLocks();
    struct Case {
        const char* what;
        void (*press)();
    };
    const Case cases[] = {
        {"Accept after F9",
         [] {
             ResetGridToOneRow(*f2D->sgParts);
             mwtest::typeDemandRow(f2D->sgParts->firstDataRow(), "600", "400", "3", "oak");
             f2D->sgParts->setFocus();
             QTest::keyClick(f2D->sgParts, Qt::Key_F9);
             ASSERT_TRUE(f2D->btnAccept->isEnabled());
             pressAccept();
         }},
        {"Ctrl+S",
         [] {
             gui::DataGrid& grid = *f2D->sgStock;
             mwtest::type(grid, project.stock_quantity_col, grid.firstDataRow(), QStringLiteral("9"));
             QTest::keyClick(&grid, Qt::Key_S, Qt::ControlModifier);
         }},
    };
    // No backup copy, temporary or record of its own either.
    const auto listing = [this] {
        std::vector<std::string> names = platform::listFiles(folder());
        for (const std::string& name : platform::listFiles(folder() + "backup/"))
            names.push_back("backup/" + name);
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> listed = listing();
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(kHeld);
        c.press();
        script.verifyDone();
        ASSERT_EQ(script.asked().size(), 1u);
        const QString& words = script.asked()[0].text;
        expectOnlyTheOffer(words);
        EXPECT_NE(words.indexOf(QString::fromStdString(folder() + "accept.journal")), -1) << words.toStdString();
        EXPECT_NE(words.indexOf(QString::fromStdString(folder() + "stock2d.xml")), -1) << words.toStdString();
        EXPECT_EQ(files(), before);
        EXPECT_EQ(listing(), listed);
    }
    platform::refuseWriteLocks(false);
}

// The real start of another program completes an Accept cut off after
// its record and is killed at the box that says so: the news lies on disk,
// and the next start says it, once. Two programs started at once on the
// folder: exactly one of them says it, the other starting while that box
// is up; a start after them says nothing.
TEST_F(AcceptHomes, AFinishIsSaidOnceByTheStartsThatMeetItKilledOrAtOnce)
{
    struct Case {
        const char* what;
        std::vector<std::string> starts;
    };
    for (const Case& c : {Case{"a start killed at its box", {"die"}}, Case{"two starts at once", {"hold", "hold"}}}) {
        SCOPED_TRACE(c.what);
        firstStartWithStock();
        closeAsItComes();
        const std::vector<std::string> before = files();
        killedOnceItsJournalIsWritten();
        readSettingsAfresh();
        const std::vector<StartReport> started = startsElsewhere(c.starts);
        int told = 0;
        for (const StartReport& s : started)
            told += s.told ? 1 : 0;
        EXPECT_EQ(told, 1);
        EXPECT_FALSE(platform::fileExists(folder() + "accept.journal"));
        const bool killed = c.starts.front() == "die";
        EXPECT_EQ(started.front().code, killed ? kDiedAtBox : 0);
        EXPECT_EQ(newsLies(), killed);
        {
            gui::ScriptedResponder script(failOnSurprise);
            if (killed)
                script.expectMessage(kCompleted);
            start();
            script.verifyDone();
        }
        expectAccepted(before);
        EXPECT_FALSE(newsLies());
        closeAsItComes();
        {
            gui::ScriptedResponder again(failOnSurprise);
            start();
            again.verifyDone();
        }
        closeAsItComes();
        TearDown();
        SetUp();
    }
}

// Save as and the exports offer every file: one of the working folder's
// data files, or a backup copy of one, however its path is spelled, is
// refused in words of its own, and no file changes.
TEST_F(AcceptHomes, SaveAsRefusesTheWorkingFoldersDataFiles)
{
    firstStartWithStock();
    gui::ScriptedResponder typing(failOnSurprise);
    ResetGridToOneRow(*f2D->sgParts);
    mwtest::typeDemandRow(f2D->sgParts->firstDataRow(), "600", "400", "3", "oak");
    typing.verifyDone();
    const std::string link = home->path() + "/link-to-folder";
    ASSERT_EQ(::symlink(folder().c_str(), link.c_str()), 0);
    std::vector<std::pair<std::string, QAction*>> cases;
    for (const char* name : {"stock2d.xml", "extracomponents.xml", "history1d.xml", "history2d.xml", "products.xml",
                             "materials.xml", "edgebands.xml"})
        cases.emplace_back(folder() + name, f2D->miSaveAsDemand);
    cases.emplace_back(link + "/history2d.xml", f2D->miSaveAsDemand);
    cases.emplace_back(folder() + "backup/../history2d.xml", f2D->miSaveAsDemand);
    const std::vector<std::string> copies = platform::listFiles(folder() + "backup/stock");
    ASSERT_FALSE(copies.empty());
    cases.emplace_back(folder() + "backup/stock/" + copies.front(), f2D->miSaveAsDemand);
    cases.emplace_back(folder() + "backup/stock/stock.csv", f2D->miSaveAsInventory);
    for (const auto& [path, command] : cases) {
        SCOPED_TRACE(path);
        const std::map<std::string, std::string> lying = everyFile(home->path());
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(QString::fromStdString(path));
        script.expectMessage(QStringLiteral("is one of the working folder's data files, or a backup copy of one"));
        mwtest::pickMenuItem(f2D->menuBar(), command);
        script.verifyDone();
        EXPECT_EQ(everyFile(home->path()), lying);
    }
    // A demand opened from a file of a backup folder: its Save refuses the
    // same way, and Save as writes it elsewhere.
    const std::string saved = home->path() + "/demand.xml";
    const std::string inBackup = folder() + "backup/history2d/demand.xml";
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(QString::fromStdString(saved));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsDemand);
        script.expectOpenFile(QString::fromStdString(inBackup));
        ASSERT_TRUE(platform::copyFile(saved, inBackup, false));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadDemand);
        script.verifyDone();
    }
    mwtest::type(*f2D->sgParts, project.parts_quantity_col, f2D->sgParts->firstDataRow(), QStringLiteral("7"));
    const std::map<std::string, std::string> lying = everyFile(home->path());
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QStringLiteral("is one of the working folder's data files, or a backup copy of one"));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveDemand);
        script.verifyDone();
    }
    EXPECT_EQ(everyFile(home->path()), lying);
    EXPECT_TRUE(f2D->DemandChanged);

    // The stock opened from a backup copy is the working folder's stock
    // from then on: its save writes the stock file, never the copy.
    const std::string stockCopy = folder() + "backup/stock/kept.xml";
    ASSERT_TRUE(platform::copyFile(folder() + "stock2d.xml", stockCopy, false));
    const std::string copyBytes = mwtest::readAll(stockCopy);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(QString::fromStdString(stockCopy));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadRepository);
        mwtest::type(stock(), project.stock_quantity_col, stock().firstDataRow(), QStringLiteral("9"));
        QTest::keyClick(&stock(), Qt::Key_S, Qt::ControlModifier);
        script.verifyDone();
    }
    EXPECT_EQ(mwtest::readAll(stockCopy), copyBytes);
    EXPECT_EQ(describeFile(folder() + "stock2d.xml").rfind("2000x1000*9 ", 0), 0u)
        << describeFile(folder() + "stock2d.xml");
    closeAsItComes();
}

