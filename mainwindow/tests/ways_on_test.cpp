// Every save that does not happen names ways on, and each way it names
// works, met as an ordinary user meets them: the close over a stock it
// cannot save (a colleague's file, a write the system refuses after the
// file was found writable, in the working folder or elsewhere) lets the
// person close without it, go back and save it elsewhere, or take another
// working folder where that takes the file; a stock copy that may not be
// written is the copy's at every command, the stock saved first; a refusal
// at Accept's commit says why and that nothing was changed; the demand's
// Save that fails at the write offers another name; a settings file closed
// to the person while the close asks is asked about as before; and a stock
// nobody typed into is never asked about.

#include "mainwindow/demand_grid_records.h"
#include "mainwindow/stock_grid_records.h"
#include "model/fractional_double.h"
#include "model/stock_history_files.h"
#include "platform/file_batch.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/write_steps.h"
#include "as_person_fixture.h"
#include "full_disk.h"
#include "ui_events.h"

#include <QTest>

#include <functional>
#include <sstream>
#include <sys/stat.h>

namespace ways_on {

using mwtest::everyFile;
using mwtest::failOnSurprise;
using mwtest::kClosed;
using mwtest::readAll;

const QString kCloseWithoutStock = QStringLiteral("Close the window without saving the stock?");
const QString kAnotherFolder = QStringLiteral("Yes: choose another working folder and save the stock there.");
const QString kSavedAlone = QStringLiteral("So the stock was saved as ");
const QString kCopyOffer = QStringLiteral("Yes: choose another place for the copy.");
const QString kSaveUnderAnotherName = QStringLiteral("Save it under another name now?");
const QString kPartsChanged = QStringLiteral("The parts have been changed!");
const QString kCloseWithoutSettings = QStringLiteral("Close the window without saving the settings?");
const QString kStaysOpen = QStringLiteral("so the program stays open with them");
const QString kAcceptNotSaved = QStringLiteral("\"Accept\" was not saved and no file was changed");
const QString kUndoNotSaved = QStringLiteral("Undo Accept was not saved and no file was changed");

std::string describeStock(const stock_array_2d& stock)
{
    std::ostringstream out;
    for (int32_t i = 0; i < stock.count; ++i)
        out << FractionToDouble(stock.items[i].length) << 'x' << FractionToDouble(stock.items[i].width) << '*'
            << stock.items[i].quantity << ' ';
    return out.str();
}

// The stock an XML stock file holds, as the grid is described.
std::string stockIn(const std::string& file)
{
    stock_array_2d stock;
    return LoadStockXmlFile(stock, platform::utf8ToUtf16(file)) ? describeStock(stock) : "(none)";
}

std::string shownStock()
{
    stock_array_2d stock;
    f2D->StockFromMainStockGrid(stock);
    return describeStock(stock);
}

std::string said(const gui::ScriptedResponder& script)
{
    std::string text;
    for (const gui::Request& request : script.asked())
        text += request.text.toStdString() + "\n";
    return text;
}

// A responder that lets the test act while a question is up, as another
// user may while the person reads it.
class ActingResponder : public gui::ScriptedResponder {
public:
    using ScriptedResponder::ScriptedResponder;
    std::function<void(const gui::Request&)> meanwhile;
    gui::Answer message(const gui::Request& request) override
    {
        if (meanwhile)
            meanwhile(request);
        return ScriptedResponder::message(request);
    }
};

class WaysOn : public mwtest::AsPersonTest {
protected:
    void TearDown() override
    {
        m_noRoom.reset();
        platform::runAfterFileBatchSteps(0, {});
        platform::refuseFileBatchRename(0);
        AsPersonTest::TearDown();
    }

    std::string stockFile() const { return folder() + "stock2d.xml"; }

    // The workshop's oak sheets typed and saved.
    void stockSaved()
    {
        gui::ScriptedResponder script(failOnSurprise);
        ResetStockGridToOneRow(stock(), project);
        mwtest::typeStockRow(stock().firstDataRow(), "2000", "1000", "4", "oak");
        QTest::keyClick(&stock(), Qt::Key_S, Qt::ControlModifier);
        script.verifyDone();
        ASSERT_NE(stockIn(stockFile()), "(none)");
    }
    void typeQuantity(const QString& quantity)
    {
        gui::ScriptedResponder script(failOnSurprise);
        mwtest::type(stock(), project.stock_quantity_col, stock().firstDataRow(), quantity);
        ASSERT_TRUE(f2D->StockChanged);
    }
    // Stock ▸ Export… to `file`, the stock file written with it.
    void exportCopy(const std::string& file)
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(QString::fromStdString(file));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsInventory);
        script.verifyDone();
        ASSERT_TRUE(platform::fileExists(file));
        ASSERT_EQ(project.InventoryPathAndFileNameNonXML, platform::utf8ToUtf16(file));
    }
    // The demand typed and run on the stock: Accept is offered.
    void jobRun()
    {
        gui::ScriptedResponder script(failOnSurprise);
        ResetGridToOneRow(parts());
        mwtest::typeDemandRow(parts().firstDataRow(), "600", "400", "3", "oak");
        mwtest::clickStart();
        script.verifyDone();
        ASSERT_TRUE(f2D->btnAccept->isEnabled());
    }
    static void pressAccept() { QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4)); }
    static void exitByMenu() { mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1); }
    // A folder of the person's, for a working folder or a file elsewhere.
    std::string personsFolder(const std::string& name) const
    {
        const std::string made = home->path() + "/" + name + "/";
        EXPECT_TRUE(platform::makeFolders(made));
        return made;
    }

    std::unique_ptr<mwtest::FullDisk> m_noRoom;
};

// What the person does with the close's question over a stock it could not
// save.
enum class Way { CloseWithoutIt, SaveElsewhere, AnotherWorkingFolder };

const char* nameOf(Way way)
{
    return way == Way::CloseWithoutIt ? "close without it"
           : way == Way::SaveElsewhere ? "go back and save it elsewhere"
                                       : "another working folder";
}

struct StockNotSaved {
    const char* what;
    // Makes the stock file one the close cannot save; returns it.
    std::string (*arrange)(WaysOn& t);
    QString question; // what the close asks
    QString reason;   // why, as the question says it
    bool folderOffered;
    std::vector<Way> ways;
};

class StockClose : public WaysOn {
public:
    std::string colleaguesFile()
    {
        close(stockFile(), kClosed[1]);
        return stockFile();
    }
    std::string noRoomLeft()
    {
        m_noRoom = std::make_unique<mwtest::FullDisk>();
        return stockFile();
    }
    // A stock file kept elsewhere, where a file stands in its folder's place:
    // found writable (nothing stands in the way of a new file there), and
    // refused by the system at the write.
    std::string elsewhereBehindAFile()
    {
        const std::string files = personsFolder("files");
        EXPECT_TRUE(platform::writeFileAtomic(files + "blocker", "a file, not a folder"));
        const std::string stock = files + "blocker/stock2d.xml";
        project.InventoryPathAndFileName = platform::utf8ToUtf16(stock);
        return stock;
    }
};

const StockNotSaved kStockNotSaved[] = {
    {"a colleague's stock file", [](WaysOn& t) { return static_cast<StockClose&>(t).colleaguesFile(); },
     kCloseWithoutStock, QStringLiteral("belongs to daemon and may not be written by you"), false,
     {Way::CloseWithoutIt, Way::SaveElsewhere}},
    {"the working folder's stock file on a drive with no room left",
     [](WaysOn& t) { return static_cast<StockClose&>(t).noRoomLeft(); }, kAnotherFolder,
     QStringLiteral("(File too large)"), true, {Way::CloseWithoutIt, Way::AnotherWorkingFolder}},
    {"a stock file elsewhere that the system refuses at the write",
     [](WaysOn& t) { return static_cast<StockClose&>(t).elsewhereBehindAFile(); }, kCloseWithoutStock,
     QStringLiteral("Cannot save the file: "), false, {Way::CloseWithoutIt, Way::SaveElsewhere}},
};

// The close over a typed stock it cannot save, refused before anything is
// written or failing at the write: the question names the file, why and
// the rows; going back keeps the window as typed, nothing written; and
// each way the question names reaches a closed window or a saved file:
// closed without the stock (its file as it was), the stock saved elsewhere
// alone (the stock file untouched, and Exit then closes asking nothing), or
// another working folder, where the close saves it and goes on. Another
// folder is offered only for the working folder's own stock file.
TEST_F(StockClose, EachWayTheCloseNamesOverAStockItCannotSaveWorks)
{
    for (const StockNotSaved& row : kStockNotSaved) {
        for (const Way way : row.ways) {
            SCOPED_TRACE(std::string(row.what) + ", " + nameOf(way));
            stockSaved();
            typeQuantity(QStringLiteral("4321"));
            const std::string file = row.arrange(*this);
            const std::string held = readAll(file);
            const auto before = everyFile(folder());
            const QStringList typed = rowsOf(stock());
            // Back first: the window as typed, nothing written.
            {
                gui::ScriptedResponder script(failOnSurprise);
                script.expectQuestion(row.folderOffered ? gui::Answer::Cancel : gui::Answer::No, row.question);
                exitByMenu();
                script.verifyDone();
                ASSERT_EQ(script.asked().size(), 1u);
                const QString question = script.asked()[0].text;
                EXPECT_TRUE(question.contains(QString::fromStdString(file))) << said(script);
                EXPECT_TRUE(question.contains(row.reason)) << said(script);
                EXPECT_TRUE(question.contains(QStringLiteral("(rows: 1)"))) << said(script);
                EXPECT_EQ(question.contains(kAnotherFolder), row.folderOffered) << said(script);
                EXPECT_FALSE(question.contains(kStaysOpen)) << said(script);
            }
            ASSERT_TRUE(f2D->isVisible());
            EXPECT_EQ(rowsOf(stock()), typed);
            EXPECT_EQ(everyFile(folder()), before);
            EXPECT_EQ(readAll(file), held);
            if (way == Way::CloseWithoutIt) {
                gui::ScriptedResponder script(failOnSurprise);
                script.expectQuestion(row.folderOffered ? gui::Answer::No : gui::Answer::Yes, row.question);
                // A drive with no room left takes no settings either: asked
                // about as the close writes them, as the stock was.
                if (m_noRoom)
                    script.expectQuestion(gui::Answer::Yes, kCloseWithoutSettings);
                exitByMenu();
                script.verifyDone();
                EXPECT_FALSE(f2D->isVisible());
                EXPECT_EQ(readAll(file), held);
            } else if (way == Way::SaveElsewhere) {
                const std::string elsewhere = personsFolder("elsewhere") + "stock.csv";
                {
                    gui::ScriptedResponder script(failOnSurprise);
                    script.expectSaveFile(QString::fromStdString(elsewhere));
                    script.expectMessage(kSavedAlone + QString::fromStdString(elsewhere));
                    mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsInventory);
                    script.verifyDone();
                    EXPECT_TRUE(script.asked().back().text.contains(row.reason)) << said(script);
                }
                EXPECT_NE(readAll(elsewhere).find("4321"), std::string::npos);
                EXPECT_EQ(readAll(file), held);
                EXPECT_EQ(everyFile(folder()), before);
                // Not the stock's copy: no later save writes it beside a
                // stock file that cannot be saved.
                EXPECT_TRUE(project.InventoryPathAndFileNameNonXML.empty());
                // Nothing typed is lost now: the close asks nothing.
                gui::ScriptedResponder script(failOnSurprise);
                exitByMenu();
                script.verifyDone();
                EXPECT_FALSE(f2D->isVisible());
                EXPECT_EQ(readAll(file), held);
            } else {
                const std::string other = personsFolder("other folder");
                // The folder is chosen once the drive has room again.
                f2D->ChooseWorkingFolder = [this] {
                    m_noRoom.reset();
                    f2D->chooseWorkingFolder();
                };
                gui::ScriptedResponder script(failOnSurprise);
                script.expectQuestion(gui::Answer::Yes, row.question);
                script.expectFolder(QString::fromStdString(other));
                exitByMenu();
                script.verifyDone();
                EXPECT_FALSE(f2D->isVisible()) << said(script);
                EXPECT_NE(readAll(other + "stock2d.xml").find("4321"), std::string::npos);
                EXPECT_EQ(readAll(file), held);
            }
            TearDown();
            SetUp();
        }
    }
}

// A stock that nobody typed into since its file last took it, the file
// then made one the person may not write: nothing typed would be lost, so
// the close asks nothing, closes, and the file stays as it was.
TEST_F(WaysOn, AnUntouchedStockThePersonMayNotWriteClosesWithoutAQuestion)
{
    for (const mwtest::Closed& closed : kClosed) {
        SCOPED_TRACE(closed.what);
        stockSaved();
        close(stockFile(), closed);
        const std::string held = readAll(stockFile());
        gui::ScriptedResponder script(failOnSurprise);
        exitByMenu();
        script.verifyDone();
        EXPECT_FALSE(f2D->isVisible());
        EXPECT_EQ(readAll(stockFile()), held);
        TearDown();
        SetUp();
    }
}

// What a command does with the copy that may not be written.
enum class Command { Save, Exit, Accept, UndoAccept };

struct CopyRow {
    Command command;
    gui::Answer answer;
};

const char* nameOf(Command command)
{
    switch (command) {
    case Command::Save: return "Ctrl+S";
    case Command::Exit: return "Exit";
    case Command::Accept: return "Accept";
    case Command::UndoAccept: return "Undo Accept";
    }
    return "";
}

const CopyRow kCopyRows[] = {
    {Command::Save, gui::Answer::Yes},       {Command::Save, gui::Answer::No},
    {Command::Save, gui::Answer::Cancel},    {Command::Exit, gui::Answer::Yes},
    {Command::Exit, gui::Answer::No},        {Command::Exit, gui::Answer::Cancel},
    {Command::Accept, gui::Answer::Yes},     {Command::Accept, gui::Answer::No},
    {Command::Accept, gui::Answer::Cancel},  {Command::UndoAccept, gui::Answer::Yes},
    {Command::UndoAccept, gui::Answer::Cancel},
};

// The stock's copy (Stock ▸ Export…) made read-only, then a save, Exit,
// Accept or Undo Accept: the stock file is saved (the command made), and
// then the copy's own offer comes, naming the copy and why: another place
// (written there at once), no copy from now on, or Cancel (the copy owed).
// The read-only copy is never written, and never the stock's refusal:
// Exit does not offer to close without a stock whose file may be written,
// and Accept is not refused whole.
TEST_F(WaysOn, AReadOnlyStockCopyIsTheCopysRefusalAtEveryCommand)
{
    for (const CopyRow& row : kCopyRows) {
        const char* answer = row.answer == gui::Answer::Yes ? "another place"
                             : row.answer == gui::Answer::No ? "no copy"
                                                             : "cancel";
        SCOPED_TRACE(std::string(nameOf(row.command)) + ", " + answer);
        stockSaved();
        const std::string copy = personsFolder("drive") + "copy.csv";
        exportCopy(copy);
        if (row.command == Command::Accept || row.command == Command::UndoAccept)
            jobRun();
        if (row.command == Command::UndoAccept) {
            gui::ScriptedResponder script(failOnSurprise);
            pressAccept();
            script.verifyDone();
            ASSERT_TRUE(f2D->UndoAccept1->isEnabled());
        }
        if (row.command == Command::Save || row.command == Command::Exit)
            typeQuantity(QStringLiteral("4321"));
        close(copy, kClosed[0]);
        const std::string copyHeld = readAll(copy);
        const std::string elsewhere = personsFolder("elsewhere") + "copy.csv";
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectMessage(QString::fromStdString(copy), gui::MessageIcon::Error);
            script.expectQuestion(row.answer, kCopyOffer);
            if (row.answer == gui::Answer::Yes)
                script.expectSaveFile(QString::fromStdString(elsewhere));
            switch (row.command) {
            case Command::Save: QTest::keyClick(&stock(), Qt::Key_S, Qt::ControlModifier); break;
            case Command::Exit: exitByMenu(); break;
            case Command::Accept: pressAccept(); break;
            case Command::UndoAccept: mwtest::pickMenuItem(f2D->menuBar(), f2D->UndoAccept1); break;
            }
            script.verifyDone();
            EXPECT_TRUE(script.asked()[0].text.contains(QString::fromLatin1(kClosed[0].why))) << said(script);
            EXPECT_FALSE(said(script).find("Close the window without saving the stock") != std::string::npos)
                << said(script);
        }
        // The command is made, the stock file holding what the grid shows.
        if (row.command == Command::Accept) {
            EXPECT_TRUE(f2D->UndoAccept1->isEnabled());
        }
        if (row.command == Command::UndoAccept) {
            EXPECT_TRUE(f2D->btnAccept->isEnabled());
        }
        const bool closed = row.command == Command::Exit && row.answer != gui::Answer::Cancel;
        EXPECT_EQ(f2D->isVisible(), !closed);
        if (!closed) {
            EXPECT_EQ(stockIn(stockFile()), shownStock());
        } else {
            EXPECT_NE(readAll(stockFile()).find("4321"), std::string::npos);
        }
        EXPECT_EQ(readAll(copy), copyHeld);
        EXPECT_EQ(platform::fileExists(elsewhere), row.answer == gui::Answer::Yes);
        if (!closed) {
            const std::u16string expected = row.answer == gui::Answer::Yes  ? platform::utf8ToUtf16(elsewhere)
                                            : row.answer == gui::Answer::No ? std::u16string()
                                                                            : platform::utf8ToUtf16(copy);
            EXPECT_EQ(project.InventoryPathAndFileNameNonXML, expected);
        }
        TearDown();
        SetUp();
    }
}

// A file of Accept's batch made read-only while the batch was written:
// the commit refuses it, and the one box says which file, why, and that
// the command was not saved and no file was changed. Undo Accept the same.
TEST_F(WaysOn, ARefusalAtAcceptsCommitSaysWhyAndThatNothingWasChanged)
{
    for (const bool undo : {false, true}) {
        SCOPED_TRACE(undo ? "Undo Accept" : "Accept");
        stockSaved();
        jobRun();
        if (undo) {
            gui::ScriptedResponder script(failOnSurprise);
            pressAccept();
            script.verifyDone();
            ASSERT_TRUE(f2D->UndoAccept1->isEnabled());
        }
        const std::string file = stockFile();
        const auto before = everyFile(folder());
        platform::runAfterFileBatchSteps(1, [file] { ::chmod(file.c_str(), 0444); });
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectMessage(undo ? kUndoNotSaved : kAcceptNotSaved, gui::MessageIcon::Error);
            if (undo)
                mwtest::pickMenuItem(f2D->menuBar(), f2D->UndoAccept1);
            else
                pressAccept();
            script.verifyDone();
            ASSERT_EQ(script.asked().size(), 1u);
            const QString told = script.asked()[0].text;
            EXPECT_TRUE(told.contains(QStringLiteral("Cannot save the file: ") + QString::fromStdString(file)))
                << told.toStdString();
            EXPECT_TRUE(told.contains(QString::fromLatin1(kClosed[0].why))) << told.toStdString();
        }
        platform::runAfterFileBatchSteps(0, {});
        EXPECT_EQ(everyFile(folder()), before);
        EXPECT_EQ(f2D->btnAccept->isEnabled(), !undo);
        EXPECT_EQ(f2D->UndoAccept1->isEnabled(), undo);
        open(file);
        TearDown();
        SetUp();
    }
}

// An Accept's journal in the working folder that no start of the person's
// finishes: a colleague's, or the person's own that others may write.
// Accept, Ctrl+S and Exit are each held back by it, and each says whose the
// journal is and the way that works (ask the colleague to start the
// program; make it the person's alone), never that the person's next start
// finishes the command. Nothing is written.
TEST_F(WaysOn, AJournalNoStartOfThePersonsFinishesSaysWhoseItIsAndTheWayOn)
{
    const mwtest::Closed colleagues{"a colleague's journal", 0644, mwtest::kColleague, mwtest::kColleagueGroup, ""};
    const mwtest::Closed othersMayWrite{"the person's own journal others may write", 0666, mwtest::kPerson,
                                        mwtest::kPersonGroup, ""};
    for (const auto& [held, way] : {std::pair{colleagues, QStringLiteral("Ask daemon to start the program.")},
                                    std::pair{othersMayWrite, QStringLiteral("(chmod go-w \"")}}) {
        SCOPED_TRACE(held.what);
        stockSaved();
        jobRun();
        const std::string journal = folder() + "accept.journal";
        // Naming the stock file, as any journal that holds it does.
        using namespace std::string_literals;
        const std::string names = "sawrill file batch 4\nF\n4242-0123456789abcdef\n1\nstock2d.xml\0T-\0\0-\0-\0"s;
        ASSERT_TRUE(platform::writeFileAtomic(journal, names));
        close(journal, held);
        const auto before = everyFile(folder());
        const auto expectWhose = [&](const gui::ScriptedResponder& script) {
            ASSERT_EQ(script.asked().size(), 1u);
            const QString told = script.asked()[0].text;
            EXPECT_TRUE(told.contains(way)) << told.toStdString();
            EXPECT_TRUE(told.contains(QString::fromStdString(journal))) << told.toStdString();
            for (const char* promise : {"start it again: the start", "the next start finishes"})
                EXPECT_FALSE(told.contains(QString::fromLatin1(promise))) << told.toStdString();
        };
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectMessage(QStringLiteral("Nothing was saved."));
            pressAccept();
            script.verifyDone();
            expectWhose(script);
        }
        typeQuantity(QStringLiteral("9"));
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectMessage(QStringLiteral("Nothing was saved."));
            QTest::keyClick(&stock(), Qt::Key_S, Qt::ControlModifier);
            script.verifyDone();
            expectWhose(script);
        }
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectQuestion(gui::Answer::No, kCloseWithoutStock);
            exitByMenu();
            script.verifyDone();
            expectWhose(script);
        }
        EXPECT_TRUE(f2D->isVisible());
        // Yes closes the window without the stock (the demand typed for the
        // run left unsaved).
        {
            f2D->DemandChanged = false;
            gui::ScriptedResponder script(failOnSurprise);
            script.expectQuestion(gui::Answer::Yes, kCloseWithoutStock);
            exitByMenu();
            script.verifyDone();
        }
        EXPECT_FALSE(f2D->isVisible());
        EXPECT_EQ(everyFile(folder()), before);
        TearDown();
        SetUp();
    }
}

// Accept whose commit the system refuses at the working folder's stock
// file (a rename a full drive refuses): said, with another working folder
// offered; one chosen, the Accept is made there.
TEST_F(WaysOn, AnAcceptTheSystemRefusesTakesAnotherWorkingFolder)
{
    stockSaved();
    jobRun();
    const std::string held = readAll(stockFile());
    const std::string other = personsFolder("other folder");
    platform::refuseFileBatchRename(1);
    gui::ScriptedResponder script(failOnSurprise);
    script.expectMessage(kAcceptNotSaved, gui::MessageIcon::Error);
    script.expectFolder(QString::fromStdString(other));
    pressAccept();
    script.verifyDone();
    EXPECT_TRUE(script.asked()[0].text.contains(QString::fromStdString(stockFile()))) << said(script);
    EXPECT_TRUE(f2D->UndoAccept1->isEnabled());
    EXPECT_EQ(project.WorkingDir, platform::utf8ToUtf16(other));
    EXPECT_EQ(stockIn(other + "stock2d.xml"), shownStock());
    EXPECT_EQ(readAll(stockFile()), held);
}

// The demand's file refused by the system at the write (a file stands in
// its folder's place): the close's Save offers another name; Yes saves the
// demand there and the window closes, No keeps the window with the demand.
TEST_F(WaysOn, TheClosesDemandSaveThatFailsAtTheWriteOffersAnotherName)
{
    for (const gui::Answer answer : {gui::Answer::Yes, gui::Answer::No}) {
        SCOPED_TRACE(answer == gui::Answer::Yes ? "another name" : "back");
        const std::string files = personsFolder("files");
        ASSERT_TRUE(platform::writeFileAtomic(files + "blocker", "a file, not a folder"));
        {
            gui::ScriptedResponder script(failOnSurprise);
            ResetGridToOneRow(parts());
            mwtest::typeDemandRow(parts().firstDataRow(), "600", "400", "3", "oak");
        }
        project.DemandPathAndFileName = platform::utf8ToUtf16(files + "blocker/order.xml");
        const std::string mine = files + "order-mine.xml";
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, kPartsChanged);
        script.expectQuestion(answer, kSaveUnderAnotherName);
        if (answer == gui::Answer::Yes)
            script.expectSaveFile(QString::fromStdString(mine));
        else
            script.expectMessage(kStaysOpen);
        exitByMenu();
        script.verifyDone();
        EXPECT_TRUE(script.asked()[1].text.contains(QString::fromStdString(files + "blocker/order.xml"))) << said(script);
        EXPECT_EQ(f2D->isVisible(), answer != gui::Answer::Yes);
        if (answer == gui::Answer::Yes) {
            EXPECT_EQ(mwtest::demandQuantitiesIn(mine), "3 ");
        } else {
            EXPECT_TRUE(f2D->DemandChanged);
        }
        TearDown();
        SetUp();
    }
}

// The settings file given to a colleague while the close's question over
// the demand is up: asked about as before the questions, once the close is
// about to write it. No keeps the window; the next Exit asks first, and
// Yes closes, the colleague's file as it was.
TEST_F(WaysOn, SettingsClosedToThePersonWhileTheCloseAsksAreAskedAbout)
{
    const std::string settings = platform::Registry::storePath();
    ASSERT_TRUE(platform::fileExists(settings));
    {
        gui::ScriptedResponder script(failOnSurprise);
        ResetGridToOneRow(parts());
        mwtest::typeDemandRow(parts().firstDataRow(), "600", "400", "3", "oak");
    }
    {
        ActingResponder script(failOnSurprise);
        script.meanwhile = [&settings](const gui::Request& request) {
            if (request.text.contains(kPartsChanged))
                close(settings, kClosed[1]);
        };
        script.expectQuestion(gui::Answer::No, kPartsChanged);
        script.expectQuestion(gui::Answer::No, kCloseWithoutSettings);
        exitByMenu();
        script.verifyDone();
        EXPECT_TRUE(script.asked()[1].text.contains(QString::fromLatin1(kClosed[1].why))) << said(script);
    }
    ASSERT_TRUE(f2D->isVisible());
    EXPECT_TRUE(f2D->DemandChanged);
    const std::string held = readAll(settings);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, kCloseWithoutSettings);
        script.expectQuestion(gui::Answer::No, kPartsChanged);
        exitByMenu();
        script.verifyDone();
    }
    EXPECT_FALSE(f2D->isVisible());
    EXPECT_EQ(readAll(settings), held);
    // Given back for the teardown's own save of the settings.
    open(settings);
}

} // namespace ways_on
