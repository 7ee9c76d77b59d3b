// Accept and Undo Accept against every failure of their writes: a kill at
// any step, a rename refused at any step, a history that does not read, a
// journal the program did not write, a temporary the start cannot reach.
// Each time the files are all as before the command or all as after, and
// the window's Accept and Undo Accept say which: right after the command,
// and after a new start.
//
// The command runs in a child process (this test binary again, told by the
// environment to be that child), which presses Accept or Undo Accept as a
// person does and dies, or has a rename refused, at the n-th step of the
// command's file batch; the parent then starts the program on the same
// folders, as the person would, and looks at what it finds.

#include "control/cutting_software_2d.h"
#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "mainwindow/stock_grid_records.h"
#include "model/catalog_files.h"
#include "model/extra_components.h"
#include "model/history_records.h"
#include "model/stock_history_files.h"
#include "platform/file_batch.h"
#include "platform/files.h"
#include "platform/text.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

using mwtest::failOnSurprise;
using mwtest::ProgramTest;

constexpr const char* kStepVariable = "SAWRILL_TEST_ACCEPT_KILL_STEP";
constexpr const char* kRefuseVariable = "SAWRILL_TEST_ACCEPT_REFUSED_RENAME";
constexpr const char* kUndoVariable = "SAWRILL_TEST_ACCEPT_UNDO";
constexpr const char* kDamagedVariable = "SAWRILL_TEST_ACCEPT_DAMAGED_HISTORY";
constexpr const char* kDamagedHistory = "not a history <";
// The library and its backup, the stock and its backup, both histories.
constexpr int kRenamesOfACommand = 6;
const char* const kFiles[] = {"stock2d.xml", "history1d.xml", "history2d.xml", "extracomponents.xml",
                              "history2d.xml.damaged"};

std::string workingFolderOf(const std::string& home)
{
    return home + "/Documents/Brenvik/Sawrill 5/";
}

// What a person would compare of each file the command changes.
std::string describeFile(const std::string& path)
{
    const std::u16string file = platform::utf8ToUtf16(path);
    if (!platform::fileExists(path))
        return "(none)";
    std::ostringstream out;
    const std::string name = platform::extractFileName(path);
    if (name == "history2d.xml.damaged") {
        std::string bytes;
        platform::readFile(path, bytes);
        return bytes;
    }
    if (name == "stock2d.xml") {
        stock_array_2d stock;
        if (!LoadStockXmlFile(stock, file))
            return "(unreadable)";
        for (int32_t i = 0; i < stock.count; ++i)
            out << FractionToDouble(stock.items[i].length) << 'x' << FractionToDouble(stock.items[i].width) << '*'
                << stock.items[i].quantity << ' ';
    } else if (name == "history1d.xml") {
        what_to_save_to_history_1d_array rows;
        if (!LoadHistory1DXmlFile(file, rows))
            return "(unreadable)";
        out << rows.count << " rows";
    } else if (name == "history2d.xml") {
        what_to_save_to_history_2d_array rows;
        if (!LoadHistory2DXmlFile(file, rows))
            return "(unreadable)";
        out << rows.count << " rows";
    } else {
        TExtraComponentsList library;
        if (!LoadExtraComponentsXmlFile(file, library))
            return "(unreadable)";
        for (const TListaNode* n = library.head; n; n = n->next)
            if (const extra_component* c = TExtraComponentsList::NodeData(n))
                out << platform::utf16ToUtf8(c->name.text) << ' ' << c->quantity << ' ';
    }
    return out.str();
}

std::vector<std::string> describeFolder(const std::string& folder)
{
    std::vector<std::string> found;
    for (const char* name : kFiles)
        found.push_back(describeFile(folder + name));
    return found;
}

// Temporaries, kept old files and journals left anywhere under the folder.
std::vector<std::string> leftovers(const std::string& folder)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (platform::isWriteLeftoverName(name) || name.find(".journal") != std::string::npos)
            found.push_back(it->path().string());
    }
    return found;
}

// The window's two commands, as "Accept on, Undo off" reads "10".
std::string commands()
{
    return std::string(f2D->btnAccept->isEnabled() ? "1" : "0") + (f2D->UndoAccept1->isEnabled() ? "1" : "0");
}

std::string envOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

struct Command {
    bool undo = false;
    bool damagedHistory = false;
    std::string name() const { return std::string(undo ? "Undo Accept" : "Accept") + (damagedHistory ? ", damaged history" : ""); }
    // What the window offers before the command, and after it is made.
    std::string before() const { return undo ? "01" : "10"; }
    std::string after() const { return undo ? "10" : "01"; }
};

// What a child reports of its command.
struct ChildReport {
    int code = -1;
    std::string commands; // the window's Accept and Undo Accept after the command
    std::string messages; // every message the command showed
    std::vector<std::string> before; // the files just before the command
    QString output;
};

class AcceptKill : public ProgramTest {
protected:
    // A tolerant person: every message is read and closed, the folder
    // chooser a failed stock save offers is declined.
    static gui::ScriptedResponder::FailureHandler reader()
    {
        return [](const QString&) {};
    }

    // A workshop's job typed and run: sheets and bars, hinges from the
    // library.
    void typeJobAndRun()
    {
        // The weakest optimisation: any plan will do, and runs stay quick.
        fTechnicalSettingsGeneral->tbOptimizare->setValue(1);
        fTechnicalSettings2D->eLatimeMinimaUtilizabila2D->setText(QStringLiteral("300"));
        fTechnicalSettings1D->eLatimeMinimaUtilizabila1D->setText(QStringLiteral("1000"));
        ResetGridToOneRow(parts());
        ResetStockGridToOneRow(stock(), project);
        mwtest::typeDemandRow(parts().firstDataRow(), "600", "400", "3", "oak");
        mwtest::typeDemandRow(parts().firstDataRow() + 1, "1200", "0", "2", "steel");
        mwtest::typeStockRow(stock().firstDataRow(), "2000", "1000", "4", "oak");
        mwtest::typeStockRow(stock().firstDataRow() + 1, "6000", "0", "3", "steel");
        ASSERT_TRUE(f2D->SaveStockGrid());
        f2D->m_extraComponentsLibrary->Clear();
        auto* hinge = new extra_component();
        hinge->name = my_w_string(u"Hinge");
        hinge->quantity = 100;
        f2D->m_extraComponentsLibrary->Append(hinge);
        f2D->m_demandExtraComponents->Clear();
        auto* needed = new simple_extra_component();
        needed->name = my_w_string(u"Hinge");
        needed->quantity = 8;
        f2D->m_demandExtraComponents->Append(needed);
        mwtest::clickStart();
        ASSERT_TRUE(f2D->btnAccept->isEnabled());
    }

    static void press(bool undo)
    {
        if (undo)
            mwtest::pickMenuItem(f2D->menuBar(), f2D->UndoAccept1);
        else
            QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4));
    }

    // The child: the job typed and run (and accepted, for an undo), the
    // files kept as they are just before the command, the command pressed
    // with the seams set, and what the window shows then written down.
    void beTheChild()
    {
        // The parent's folders, not the fixture's own.
        home.reset();
        const std::string childHome = platform::homeFolder();
        ::setenv("XDG_DOCUMENTS_DIR", (childHome + "/Documents").c_str(), 1);
        const bool undo = envOr(kUndoVariable, "0") == "1";
        {
            gui::ScriptedResponder script;
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
            start();
            script.verifyDone();
        }
        gui::ScriptedResponder script(reader());
        typeJobAndRun();
        if (undo) {
            press(false);
            ASSERT_TRUE(f2D->UndoAccept1->isEnabled());
        }
        const std::string folder = workingFolderOf(childHome);
        if (envOr(kDamagedVariable, "0") == "1") {
            ASSERT_TRUE(platform::writeFileAtomic(folder + "history2d.xml", kDamagedHistory));
        }
        const std::string before = childHome + "/before/";
        ASSERT_TRUE(platform::makeFolders(before));
        for (const char* name : kFiles) {
            if (platform::fileExists(folder + name)) {
                ASSERT_TRUE(platform::copyFile(folder + name, before + name, false));
            }
        }
        const size_t asked = script.asked().size();

        platform::refuseFileBatchRename(std::atoi(envOr(kRefuseVariable, "0").c_str()));
        platform::exitAfterFileBatchSteps(std::atoi(envOr(kStepVariable, "0").c_str()));
        press(undo);
        // The command is whole: the process ends here as if killed, with
        // nothing after it written.
        std::string messages;
        for (size_t i = asked; i < script.asked().size(); ++i)
            messages += script.asked()[i].text.toStdString() + "\n";
        platform::writeFileAtomic(childHome + "/commands", commands());
        platform::writeFileAtomic(childHome + "/messages", messages);
        ::_exit(0);
    }

    // Runs the child in a fresh home.
    ChildReport runChild(const std::string& childHome, const Command& command, int killStep, int refusedRename)
    {
        platform::makeFolders(childHome + "/.config");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), QString::fromStdString(childHome));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(childHome + "/.config"));
        env.insert(QStringLiteral("SAWRILL_TEST_ACCEPT_CHILD"), QStringLiteral("1"));
        env.insert(QString::fromLatin1(kStepVariable), QString::number(killStep));
        env.insert(QString::fromLatin1(kRefuseVariable), QString::number(refusedRename));
        env.insert(QString::fromLatin1(kUndoVariable), command.undo ? QStringLiteral("1") : QStringLiteral("0"));
        env.insert(QString::fromLatin1(kDamagedVariable),
                   command.damagedHistory ? QStringLiteral("1") : QStringLiteral("0"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=AcceptKill.Child")});
        ChildReport report;
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit)
            return report;
        report.output = QString::fromLocal8Bit(child.readAll());
        report.code = child.exitCode();
        platform::readFile(childHome + "/commands", report.commands);
        platform::readFile(childHome + "/messages", report.messages);
        report.before = describeFolder(childHome + "/before/");
        return report;
    }

    // The next start on the child's folders: what it finds of each file,
    // with the messages it showed in `messages`. A new start has no result:
    // neither Accept nor Undo Accept is offered.
    std::vector<std::string> startAgainOn(const std::string& childHome, std::string* messages = nullptr)
    {
        ::setenv("HOME", childHome.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (childHome + "/.config").c_str(), 1);
        ::setenv("XDG_DOCUMENTS_DIR", (childHome + "/Documents").c_str(), 1);
        std::string said;
        {
            gui::ScriptedResponder script(reader());
            start();
            for (const gui::Request& request : script.asked())
                said += request.text.toStdString() + "\n";
        }
        if (messages)
            *messages = said;
        else
            EXPECT_EQ(said, "");
        EXPECT_NE(f2D, nullptr);
        const std::string folder = workingFolderOf(childHome);
        const std::vector<std::string> found = describeFolder(folder);
        if (f2D) {
            EXPECT_EQ(commands(), "00");
            // The grid shows the stock file.
            stock_array_2d shown;
            f2D->StockFromMainStockGrid(shown);
            stock_array_2d stored;
            if (LoadStockXmlFile(stored, project.InventoryPathAndFileName)) {
                EXPECT_EQ(shown.count, stored.count);
            }
        }
        return found;
    }

    void restoreEnvironment()
    {
        ::setenv("HOME", m_oldHome.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", m_oldConfig.c_str(), 1);
        ::setenv("XDG_DOCUMENTS_DIR", (m_oldHome + "/Documents").c_str(), 1);
    }

    void SetUp() override
    {
        ProgramTest::SetUp();
        m_oldHome = platform::homeFolder();
        m_oldConfig = platform::configFolder();
    }

    // The command made whole, without a seam: the files before and after.
    void wholeCommand(const Command& command, std::vector<std::string>& before, std::vector<std::string>& after)
    {
        const std::string whole = home->path() + "/whole" + (command.undo ? "-undo" : "") +
                                  (command.damagedHistory ? "-damaged" : "");
        const ChildReport report = runChild(whole, command, 0, 0);
        ASSERT_EQ(report.code, 0) << report.output.toStdString();
        ASSERT_EQ(report.commands, command.after());
        before = report.before;
        after = describeFolder(workingFolderOf(whole));
        ASSERT_NE(before, after);
    }

    void killAtEveryStep(const Command& command, int firstStep)
    {
        SCOPED_TRACE(command.name());
        std::vector<std::string> before;
        std::vector<std::string> after;
        wholeCommand(command, before, after);
        int killedBefore = 0;
        int killedAfter = 0;
        bool unreachableTried = false;
        for (int step = firstStep;; ++step) {
            SCOPED_TRACE("killed after step " + std::to_string(step));
            const std::string childHome =
                home->path() + (command.undo ? "/undo-kill" : "/kill") + std::to_string(step);
            const ChildReport report = runChild(childHome, command, step, 0);
            const bool killed = report.commands.empty();
            ASSERT_EQ(report.code, killed ? platform::kFileBatchExitCode : 0) << report.output.toStdString();
            const std::string folder = workingFolderOf(childHome);

            // Killed with the journal written and no rename made yet: one
            // temporary on a drive that is not there at this start.
            std::string temporary;
            for (const std::string& name : platform::listFiles(folder))
                if (name.rfind("stock2d.xml.tmp~", 0) == 0)
                    temporary = folder + name;
            if (!unreachableTried && platform::fileExists(folder + "accept.journal") && !temporary.empty() &&
                describeFolder(folder) == before) {
                unreachableTried = true;
                const std::string away = childHome + "/away";
                ASSERT_TRUE(platform::renameFile(temporary, away));
                std::string said;
                EXPECT_EQ(startAgainOn(childHome, &said), before);
                closeQuietly();
                EXPECT_NE(said.find("An Accept was left unfinished and cannot be finished now: " + temporary),
                          std::string::npos)
                    << said;
                EXPECT_TRUE(platform::fileExists(folder + "accept.journal"));
                ASSERT_TRUE(platform::renameFile(away, temporary));
            }

            const std::vector<std::string> found = startAgainOn(childHome);
            EXPECT_EQ(leftovers(folder), std::vector<std::string>());
            closeQuietly();
            if (found == before)
                ++killedBefore;
            else if (found == after)
                ++killedAfter;
            else
                ADD_FAILURE() << "part of a command: " << ::testing::PrintToString(found) << "\nbefore "
                              << ::testing::PrintToString(before) << "\nafter " << ::testing::PrintToString(after);
            if (!killed)
                break;
            ASSERT_LT(step, 60);
        }
        // Kills fell on both sides of the batch's journal.
        EXPECT_GT(killedBefore, 0);
        EXPECT_GT(killedAfter, 1);
        EXPECT_TRUE(unreachableTried);
        restoreEnvironment();
    }

    void refuseEveryRename(const Command& command)
    {
        SCOPED_TRACE(command.name());
        std::vector<std::string> before;
        std::vector<std::string> after;
        wholeCommand(command, before, after);
        if (command.damagedHistory) {
            // Made whole, the command sets the damaged history aside.
            EXPECT_EQ(after.back(), kDamagedHistory);
        }
        // With a damaged history, the refusal that matters is the last
        // rename, the fresh history's: the history set aside comes back.
        int refusals = 0;
        for (int refused = command.damagedHistory ? kRenamesOfACommand : 1;; ++refused) {
            SCOPED_TRACE("rename " + std::to_string(refused) + " refused");
            const std::string childHome = home->path() + "/refused" + (command.undo ? "-undo" : "") +
                                          (command.damagedHistory ? "-damaged" : "") + std::to_string(refused);
            const ChildReport report = runChild(childHome, command, 0, refused);
            ASSERT_EQ(report.code, 0) << report.output.toStdString();
            const std::string folder = workingFolderOf(childHome);
            if (report.commands == command.after()) {
                // No rename left to refuse: the command was made whole.
                EXPECT_EQ(describeFolder(folder), after);
                break;
            }
            ++refusals;
            EXPECT_EQ(report.commands, command.before());
            EXPECT_EQ(describeFolder(folder), before);
            EXPECT_NE(report.messages.find("Cannot save the file: " + folder), std::string::npos) << report.messages;
            EXPECT_NE(report.messages.find(command.undo ? "Undo Accept was not saved and no file was changed"
                                                        : "The Accept was not saved and no file was changed"),
                      std::string::npos)
                << report.messages;
            EXPECT_EQ(leftovers(folder), std::vector<std::string>());
            EXPECT_EQ(startAgainOn(childHome), before);
            closeQuietly();
            ASSERT_LT(refused, 30);
        }
        EXPECT_EQ(refusals, command.damagedHistory ? 1 : kRenamesOfACommand);
        restoreEnvironment();
    }

    std::string m_oldHome;
    std::string m_oldConfig;
};

TEST_F(AcceptKill, Child)
{
    if (!std::getenv("SAWRILL_TEST_ACCEPT_CHILD"))
        GTEST_SKIP() << "run by the other tests of this suite";
    beTheChild();
}

// A kill at any step of Accept, and of Undo Accept: the next start finds
// every file as before the command or every one as after it. A kill right
// after the journal, with one temporary out of the start's reach: the start
// changes nothing, keeps the journal and names the temporary; once it can
// be reached, the next start finishes the command.
TEST_F(AcceptKill, EveryStepOfAcceptLeavesAllFilesChangedOrNone)
{
    killAtEveryStep(Command{false, false}, 1);
}

// Undo Accept's kills from the last temporary written on: the steps before
// are the same writes as Accept's.
TEST_F(AcceptKill, EveryStepOfUndoAcceptLeavesAllFilesChangedOrNone)
{
    killAtEveryStep(Command{true, false}, kRenamesOfACommand);
}

// A rename refused at any step (a full disk, a file made read-only): the
// command changes no file, the message names the file and says nothing
// changed, the window offers what it offered before; and the next start
// finds the same. With a damaged history, refused at the fresh history's
// rename: the history set aside comes back too.
TEST_F(AcceptKill, ARenameRefusedAtAnyStepOfAcceptChangesNoFile)
{
    refuseEveryRename(Command{false, false});
    refuseEveryRename(Command{false, true});
}

TEST_F(AcceptKill, ARenameRefusedAtAnyStepOfUndoAcceptChangesNoFile)
{
    refuseEveryRename(Command{true, false});
    refuseEveryRename(Command{true, true});
}

// A journal the program did not write for this folder (by hand, or one
// brought along when the folder was copied from elsewhere) is set aside at
// the start under its own message, naming it and the stock shown; no file
// it names is touched. Accept, and Undo Accept, work as ever afterwards.
TEST_F(AcceptKill, AForeignJournalIsSetAsideTouchingNothing)
{
    for (const Command command : {Command{false, false}, Command{true, false}}) {
        SCOPED_TRACE(command.name());
        std::vector<std::string> before;
        std::vector<std::string> after;
        wholeCommand(command, before, after);
        const std::string childHome = home->path() + "/whole" + (command.undo ? "-undo" : "");
        const std::string folder = workingFolderOf(childHome);
        const std::string elsewhere = "/somewhere/else/Sawrill 5/";
        ASSERT_TRUE(platform::writeFileAtomic(folder + "notes.txt", "notes"));
        const std::string pid = "4242";
        std::string journal = std::string("sawrill file batch 2\nF\n") + pid + "\n";
        for (const std::string& target : {folder + "stock2d.xml", elsewhere + "stock2d.xml"}) {
            const std::string temporary = target == folder + "stock2d.xml" ? folder + "notes.txt"
                                                                          : target + ".tmp~" + pid;
            journal += target + '\0' + temporary + '\0' + '\0' + '\0';
        }
        ASSERT_TRUE(platform::writeFileAtomic(folder + "accept.journal", journal));

        std::string said;
        EXPECT_EQ(startAgainOn(childHome, &said), after);
        EXPECT_NE(said.find("An Accept was left unfinished, but its journal cannot be used"), std::string::npos)
            << said;
        EXPECT_NE(said.find(folder + "accept.journal.damaged"), std::string::npos) << said;
        EXPECT_NE(said.find("The stock shown is the one in " + folder + "stock2d.xml"), std::string::npos) << said;
        std::string bytes;
        EXPECT_TRUE(platform::readFile(folder + "accept.journal.damaged", bytes) && bytes == journal);
        EXPECT_TRUE(platform::readFile(folder + "notes.txt", bytes) && bytes == "notes");
        EXPECT_FALSE(platform::fileExists(folder + "accept.journal"));

        // The command again, in this start: the journal set aside is no
        // obstacle.
        {
            gui::ScriptedResponder script(failOnSurprise);
            typeJobAndRun();
            press(false);
            if (command.undo)
                press(true);
            script.verifyDone();
        }
        EXPECT_EQ(commands(), command.after());
        closeQuietly();
    }
    restoreEnvironment();
}

} // namespace
