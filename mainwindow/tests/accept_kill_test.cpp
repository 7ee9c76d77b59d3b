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
// folders, as the person would, and looks at what it finds. The child's
// own test exists only in the child: it is registered when the environment
// says so, so no list of this binary's tests shows it. The child starts the
// program, types the job and runs it once; each step the parent asks for
// is then made from that point in a fork of it, on its home put back as it
// was (forked_steps.h).
//
// Between the kill and the next start anything may happen to the folder: it
// is moved or restored, a file is saved again, the copy's drive is away for
// a start, the journal is cut, another batch comes along, links and folders
// appear where files were. Whatever it is, no file is lost.

#include "control/cutting_software_2d.h"
#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "mainwindow/stock_grid_records.h"
#include "model/catalog_files.h"
#include "model/extra_components.h"
#include "model/history_records.h"
#include "model/stock_history_files.h"
#include "platform/file_batch.h"
#include "platform/file_guard.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/write_steps.h"
#include "forked_steps.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

using mwtest::failOnSurprise;
using mwtest::ProgramTest;

constexpr const char* kUndoVariable = "SAWRILL_TEST_ACCEPT_UNDO";
constexpr const char* kDamagedVariable = "SAWRILL_TEST_ACCEPT_DAMAGED_HISTORY";
constexpr const char* kCopyVariable = "SAWRILL_TEST_ACCEPT_STOCK_COPY";
constexpr const char* kChildVariable = "SAWRILL_TEST_ACCEPT_CHILD";
constexpr const char* kLinkedVariable = "SAWRILL_TEST_ACCEPT_LINKED";
// Right after the command's batch has renamed the stock, 77 sheets are
// saved over it, as another program would while the command runs.
constexpr const char* kMeanwhileVariable = "SAWRILL_TEST_ACCEPT_STOCK_SAVED_MEANWHILE";
constexpr const char* kDamagedHistory = "not a history <";
// The library and its backup, the stock and its backup, both histories.
constexpr int kRenamesOfACommand = 6;
// A command with the stock's copy killed halfway: each of its temporaries
// written (one more for the copy), its journal, and two renames.
constexpr int kHalfDoneStep = kRenamesOfACommand + 1 + 1 + 2;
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
    if (name == "history2d.xml.damaged" || name == "stock.csv") {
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

// The stock's copy, on a drive of its own beside the documents.
std::string driveOf(const std::string& home)
{
    return home + "/drive";
}

// The stock's copy there, as delimited text.
std::string copyOf(const std::string& home)
{
    return driveOf(home) + "/stock.csv";
}

// Every file of a command whose stock has a copy on that drive.
std::vector<std::string> describeAll(const std::string& home, const std::string& folder)
{
    std::vector<std::string> found = describeFolder(folder);
    found.push_back(describeFile(copyOf(home)));
    return found;
}

// The files a file batch makes beside its targets, anywhere under a folder.
std::vector<std::string> batchFilesUnder(const std::string& folder)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (platform::isWriteLeftoverName(it->path().filename().string()))
            found.push_back(it->path().string());
    std::sort(found.begin(), found.end());
    return found;
}

void copyFolder(const std::string& from, const std::string& to)
{
    std::filesystem::copy(from, to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
}

// The first file of the folder whose name starts so, or empty.
std::string fileStartingWith(const std::string& folder, const std::string& start)
{
    for (const std::string& name : platform::listFiles(folder))
        if (name.rfind(start, 0) == 0)
            return folder + name;
    return std::string();
}

bool writeStock(const std::string& path, int32_t sheets);

// After each step of the batch from now on, until the stock's temporary,
// once written, has been renamed: then 77 sheets are saved over the stock,
// as another program saves them (made aside and renamed over it, past this
// program's own writers).
void saveStockOnceRenamed(const std::string& folder, bool written = false)
{
    platform::runAfterFileBatchSteps(1, [folder, written] {
        const bool there = !fileStartingWith(folder, "stock2d.xml.tmp~").empty();
        if (written && !there) {
            const std::string other = platform::homeFolder() + "/other-program-stock2d.xml";
            if (writeStock(other, 77))
                std::rename(other.c_str(), (folder + "stock2d.xml").c_str());
        } else {
            saveStockOnceRenamed(folder, written || there);
        }
    });
}

// A stock file of its own: `sheets` sheets of 2440 x 1220.
bool writeStock(const std::string& path, int32_t sheets)
{
    stock_array_2d stock;
    stock.resize(1);
    stock.items[0].length = fractional_double(2440);
    stock.items[0].width = fractional_double(1220);
    stock.items[0].quantity = sheets;
    stock.items[0].material = my_w_string(u"oak");
    return SaveStockXmlFile(stock, platform::utf8ToUtf16(path));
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

// The working folder's stock and 2D history as links to files in a shared
// folder of the home (the history's a relative one).
std::string sharedOf(const std::string& home)
{
    return home + "/shared/";
}

// Where the working folder's files lead: nowhere (plain files), to a shared
// folder of the home (the stock and the 2D history), or the stock to a file
// of a folder below the working folder's.
enum class Links { None, Shared, Below };

struct Command {
    bool undo = false;
    bool damagedHistory = false;
    Links linked = Links::None;
    std::string name() const
    {
        return std::string(undo ? "Undo Accept" : "Accept") + (damagedHistory ? ", damaged history" : "") +
               (linked == Links::Shared  ? ", stock and history through links"
                : linked == Links::Below ? ", stock through a link to sub/x.xml"
                                         : "");
    }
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
    void typeJobAndRun(bool saveStock = true)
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
        if (saveStock) {
            ASSERT_TRUE(f2D->SaveStockGrid());
        }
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
    // files kept as they are just before the command; then for each step
    // asked, from that point, the command pressed with the seams set, and
    // what the window shows then written down.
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
        if (envOr(kLinkedVariable, "0") == "2") {
            const std::string folder = workingFolderOf(childHome);
            ASSERT_TRUE(platform::makeFolders(folder + "sub"));
            ASSERT_TRUE(platform::renameFile(folder + "stock2d.xml", folder + "sub/x.xml"));
            ASSERT_EQ(::symlink("sub/x.xml", (folder + "stock2d.xml").c_str()), 0);
        }
        if (envOr(kLinkedVariable, "0") == "1") {
            const std::string folder = workingFolderOf(childHome);
            const std::string shared = sharedOf(childHome);
            ASSERT_TRUE(platform::makeFolders(shared));
            for (const char* name : {"stock2d.xml", "history2d.xml"})
                if (platform::pathExists(folder + name)) {
                    ASSERT_TRUE(platform::renameFile(folder + name, shared + name));
                }
            ASSERT_EQ(::symlink((shared + "stock2d.xml").c_str(), (folder + "stock2d.xml").c_str()), 0);
            ASSERT_EQ(::symlink("../../../shared/history2d.xml", (folder + "history2d.xml").c_str()), 0);
        }
        if (envOr(kCopyVariable, "0") == "1") {
            // The stock saved with a copy on another drive: from then on
            // every stock save, the command's too, writes the copy.
            ASSERT_TRUE(platform::makeFolders(driveOf(childHome)));
            script.expectSaveFile(QString::fromStdString(copyOf(childHome)), 2);
            mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsInventory);
            ASSERT_TRUE(platform::fileExists(copyOf(childHome)));
        }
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
        if (platform::fileExists(copyOf(childHome))) {
            ASSERT_TRUE(platform::copyFile(copyOf(childHome), before + "stock.csv", false));
        }
        const size_t asked = script.asked().size();
        const mwtest::FolderSnapshot snapshot(childHome);
        ASSERT_EQ(snapshot.problem(), "");

        // A step asked: "<killed after step> <rename refused>", 0 for none.
        mwtest::serveSteps(childHome, snapshot, [&](const std::string& request) {
            int killStep = 0;
            int refusedRename = 0;
            std::istringstream(request) >> killStep >> refusedRename;
            platform::refuseFileBatchRename(refusedRename);
            platform::exitAfterFileBatchSteps(killStep);
            if (envOr(kMeanwhileVariable, "0") == "1")
                saveStockOnceRenamed(folder);
            press(undo);
            // The command is whole: the process ends here as if killed, with
            // nothing after it written.
            std::string messages;
            for (size_t i = asked; i < script.asked().size(); ++i)
                messages += script.asked()[i].text.toStdString() + "\n";
            platform::writeFileAtomic(childHome + "/commands", commands());
            platform::writeFileAtomic(childHome + "/messages", messages);
            ::_exit(0);
        });
    }

    // The child started in a fresh home, ready to make the command; with
    // `copy`, the stock has a copy on a drive of its own.
    std::unique_ptr<mwtest::StepServer> serve(const std::string& childHome, const Command& command, bool copy = false,
                                              bool savedMeanwhile = false)
    {
        platform::makeFolders(childHome + "/.config");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), QString::fromStdString(childHome));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(childHome + "/.config"));
        env.insert(QString::fromLatin1(kCopyVariable), copy ? QStringLiteral("1") : QStringLiteral("0"));
        env.insert(QString::fromLatin1(kMeanwhileVariable), savedMeanwhile ? QStringLiteral("1") : QStringLiteral("0"));
        env.insert(QString::fromLatin1(kUndoVariable), command.undo ? QStringLiteral("1") : QStringLiteral("0"));
        env.insert(QString::fromLatin1(kLinkedVariable), QString::number(static_cast<int>(command.linked)));
        env.insert(QString::fromLatin1(kDamagedVariable),
                   command.damagedHistory ? QStringLiteral("1") : QStringLiteral("0"));
        auto server = std::make_unique<mwtest::StepServer>();
        server->start(env, kChildVariable, "AcceptKillChild");
        return server;
    }

    // The command made by the child on its home as it was before the
    // first: killed after `killStep` steps of its batch, or its
    // `refusedRename`-th rename refused (0 for none). Whatever an earlier
    // start in this process knew of that home's files is forgotten first,
    // as a new home's files were never known.
    ChildReport runStep(mwtest::StepServer& server, const std::string& childHome, int killStep, int refusedRename,
                        bool copy = false)
    {
        forgetSettings();
        platform::unguardAllFiles();
        ChildReport report;
        report.code = server.ask(std::to_string(killStep) + " " + std::to_string(refusedRename), report.output);
        platform::readFile(childHome + "/commands", report.commands);
        platform::readFile(childHome + "/messages", report.messages);
        report.before = describeFolder(childHome + "/before/");
        if (copy)
            report.before.push_back(describeFile(childHome + "/before/stock.csv"));
        return report;
    }

    // The child for one command alone.
    ChildReport runChild(const std::string& childHome, const Command& command, int killStep, int refusedRename,
                         bool copy = false, bool savedMeanwhile = false)
    {
        const std::unique_ptr<mwtest::StepServer> server = serve(childHome, command, copy, savedMeanwhile);
        return runStep(*server, childHome, killStep, refusedRename, copy);
    }

    // The next start on the child's folders: what it finds of each file,
    // with the messages it showed in `messages`. A new start has no result:
    // neither Accept nor Undo Accept is offered.
    std::vector<std::string> startAgainOn(const std::string& childHome, std::string* messages = nullptr)
    {
        ::setenv("HOME", childHome.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (childHome + "/.config").c_str(), 1);
        ::setenv("XDG_DOCUMENTS_DIR", (childHome + "/Documents").c_str(), 1);
        // A journal the start finishes or takes back is said once; without
        // one nothing is said.
        const bool journal = platform::fileExists(workingFolderOf(childHome) + "accept.journal");
        std::string said;
        size_t count = 0;
        {
            gui::ScriptedResponder script(reader());
            start();
            for (const gui::Request& request : script.asked())
                said += request.text.toStdString() + "\n";
            count = script.asked().size();
        }
        if (messages) {
            *messages = said;
        } else if (journal) {
            EXPECT_EQ(count, 1u) << said;
            EXPECT_NE(said.find("was cut off when the program last ended. It has now been"), std::string::npos)
                << said;
        } else {
            EXPECT_EQ(said, "");
        }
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

    // A start on the child's folders as the person makes it: what it said.
    // The window stays open; a new start has no result to offer.
    std::string startOn(const std::string& childHome)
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
        EXPECT_NE(f2D, nullptr);
        if (f2D) {
            EXPECT_EQ(commands(), "00");
            // The grid shows the stock file.
            stock_array_2d shown;
            f2D->StockFromMainStockGrid(shown);
            stock_array_2d stored;
            EXPECT_TRUE(LoadStockXmlFile(stored, project.InventoryPathAndFileName));
            EXPECT_EQ(shown.count, stored.count);
        }
        return said;
    }

    // The settings store keeps what it read of a file until it is pointed at
    // another: a home put back in place must be read afresh.
    void forgetSettings()
    {
        restoreEnvironment();
        platform::Registry elsewhere;
    }

    // The home as the kill left it, put back in place so that every path
    // the settings and the journal name is true again; a copy, so every
    // file is new and every time changed, as a restore from a backup makes
    // them.
    void restoreHome(const std::string& childHome, const std::string& model)
    {
        forgetSettings();
        std::filesystem::remove_all(childHome);
        copyFolder(model, childHome);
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

    // The command made whole by the child on its home, without a seam: the
    // files before and after.
    void wholeCommand(mwtest::StepServer& server, const std::string& childHome, const Command& command,
                      std::vector<std::string>& before, std::vector<std::string>& after)
    {
        const ChildReport report = runStep(server, childHome, 0, 0);
        ASSERT_EQ(report.code, 0) << report.output.toStdString();
        ASSERT_EQ(report.commands, command.after());
        before = report.before;
        after = describeFolder(workingFolderOf(childHome));
        ASSERT_NE(before, after);
    }

    void killAtEveryStep(const Command& command, int firstStep)
    {
        SCOPED_TRACE(command.name());
        const std::string childHome = home->path() + (command.undo ? "/undo-kill" : "/kill");
        const std::unique_ptr<mwtest::StepServer> server = serve(childHome, command);
        std::vector<std::string> before;
        std::vector<std::string> after;
        ASSERT_NO_FATAL_FAILURE(wholeCommand(*server, childHome, command, before, after));
        int killedBefore = 0;
        int killedAfter = 0;
        bool unreachableTried = false;
        for (int step = firstStep;; ++step) {
            SCOPED_TRACE("killed after step " + std::to_string(step));
            const ChildReport report = runStep(*server, childHome, step, 0);
            const bool killed = report.commands.empty();
            ASSERT_EQ(report.code, killed ? platform::kFileBatchExitCode : 0) << report.output.toStdString();
            const std::string folder = workingFolderOf(childHome);

            // Killed with the journal written and no rename made yet: one
            // temporary gone (a backup tool that skips temporaries): the
            // start takes the command back, says which file was missing,
            // and keeps nothing for a later start.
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
                EXPECT_NE(said.find("It has now been taken back whole"), std::string::npos) << said;
                EXPECT_NE(said.find("because one of its files is missing: " + temporary), std::string::npos)
                    << said;
                EXPECT_FALSE(platform::fileExists(folder + "accept.journal"));
                continue;
            }

            const std::vector<std::string> found = startAgainOn(childHome);
            EXPECT_EQ(leftovers(folder), std::vector<std::string>());
            EXPECT_EQ(leftovers(sharedOf(childHome)), std::vector<std::string>());
            EXPECT_EQ(std::filesystem::is_symlink(folder + "stock2d.xml"), command.linked != Links::None);
            EXPECT_EQ(std::filesystem::is_symlink(folder + "history2d.xml"), command.linked == Links::Shared);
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
        // Through a link the stock's temporary lies beside the file it leads
        // to, under that file's name: no stock temporary of the folder's to
        // take away.
        EXPECT_EQ(unreachableTried, command.linked == Links::None);
        restoreEnvironment();
    }

    void refuseEveryRename(const Command& command)
    {
        SCOPED_TRACE(command.name());
        const std::string childHome =
            home->path() + "/refused" + (command.undo ? "-undo" : "") + (command.damagedHistory ? "-damaged" : "");
        const std::unique_ptr<mwtest::StepServer> server = serve(childHome, command);
        std::vector<std::string> before;
        std::vector<std::string> after;
        ASSERT_NO_FATAL_FAILURE(wholeCommand(*server, childHome, command, before, after));
        if (command.damagedHistory) {
            // Made whole, the command sets the damaged history aside.
            EXPECT_EQ(after.back(), kDamagedHistory);
        }
        // With a damaged history, the refusal that matters is the last
        // rename, the fresh history's: the history set aside comes back.
        int refusals = 0;
        for (int refused = command.damagedHistory ? kRenamesOfACommand : 1;; ++refused) {
            SCOPED_TRACE("rename " + std::to_string(refused) + " refused");
            const ChildReport report = runStep(*server, childHome, 0, refused);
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
                                                        : "\"Accept\" was not saved and no file was changed"),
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

    // The command killed halfway (its journal written and two files renamed,
    // the stock's copy on a drive of its own), then each thing that may
    // happen to the folders before the next start, each from that same
    // state put back in place. No file is ever lost: the start finishes the
    // command, or keeps its journal for later, or sets the journal aside
    // with every file left where it lies and says which file stood in the
    // way, how far the command had got and where its files are.
    void survivesWhatComesBeforeTheNextStart(const Command& command)
    {
        SCOPED_TRACE(command.name());
        const std::string at = home->path() + "/at";
        const std::string folder = workingFolderOf(at);
        const std::string journal = folder + "accept.journal";
        std::unique_ptr<mwtest::StepServer> server = serve(at, command, true);
        const ChildReport full = runStep(*server, at, 0, 0, true);
        ASSERT_EQ(full.code, 0) << full.output.toStdString();
        ASSERT_EQ(full.commands, command.after());
        const std::vector<std::string> after = describeAll(at, folder);
        ASSERT_NE(full.before, after);

        const ChildReport killed = runStep(*server, at, kHalfDoneStep, 0, true);
        ASSERT_EQ(killed.code, platform::kFileBatchExitCode) << killed.output.toStdString();
        ASSERT_EQ(killed.before, full.before);
        // Every later start is this process's own.
        server.reset();
        const std::vector<std::string> half = describeAll(at, folder);
        ASSERT_TRUE(platform::fileExists(journal));
        ASSERT_NE(half, full.before) << "the kill step no longer falls after the first renames";
        ASSERT_NE(half, after) << "the kill step no longer falls before the last renames";
        const std::vector<std::string> made = batchFilesUnder(at);
        const std::string model = home->path() + "/model";
        copyFolder(at, model);
        // The command completed, said once, and nothing else of it (a
        // start may say where the stock is read from, its copy being no
        // longer written).
        const auto completed = [](const std::string& said) {
            const std::string done = "was cut off when the program last ended. It has now been completed";
            const size_t at = said.find(done);
            EXPECT_NE(at, std::string::npos) << said;
            if (at != std::string::npos) {
                EXPECT_EQ(said.find("Accept", said.find('\n', at)), std::string::npos) << said;
            }
            EXPECT_EQ(said.find(done, at + 1), std::string::npos) << said;
        };
        const auto quiet = [](const std::string& said) {
            EXPECT_EQ(said.find("Accept"), std::string::npos) << said;
        };
        const auto contains = [](const std::string& said, const std::string& part) {
            EXPECT_NE(said.find(part), std::string::npos) << "missing: " << part << "\nin: " << said;
        };
        // What a journal set aside leaves: every file where it lay, those in
        // the working folder named (the copy's drive is known only to the
        // part of the journal that was cut).
        const auto setAsideWithEveryFile = [&](const std::string& said) {
            contains(said, folder + "accept.journal.damaged");
            for (const std::string& file : made)
                if (file.rfind(folder, 0) == 0)
                    contains(said, file);
            EXPECT_EQ(describeAll(at, folder), half);
            EXPECT_EQ(batchFilesUnder(at), made);
            EXPECT_FALSE(platform::fileExists(journal));
        };

        {
            SCOPED_TRACE("the folder moved and restored elsewhere");
            restoreHome(at, model);
            const std::string moved = at + "/moved/Sawrill 5";
            ASSERT_TRUE(platform::makeFolders(at + "/moved"));
            const std::string was = folder.substr(0, folder.size() - 1);
            copyFolder(was, moved);
            std::filesystem::remove_all(was);
            // The person points the program at the folder where it is now.
            const std::string settings = at + "/.config/sawrill/settings.xml";
            std::string text;
            ASSERT_TRUE(platform::readFile(settings, text));
            for (size_t i = text.find(was); i != std::string::npos; i = text.find(was, i + moved.size()))
                text.replace(i, was.size(), moved);
            ASSERT_TRUE(platform::writeFileAtomic(settings, text));
            completed(startOn(at));
            EXPECT_EQ(describeAll(at, moved + "/"), after);
            EXPECT_EQ(batchFilesUnder(at), std::vector<std::string>());
            closeQuietly();
        }
        {
            SCOPED_TRACE("a run in between, then the stock saved again");
            restoreHome(at, model);
            // The copy's drive away: the command waits for it (the question
            // answered No).
            ASSERT_TRUE(platform::renameFile(driveOf(at), driveOf(at) + "-away"));
            contains(startOn(at), "and the copy of the stock " + copyOf(at) + " cannot be reached now");
            closeQuietly();
            // 77 sheets saved over the stock meanwhile, by another program
            // or a copy of this one.
            ASSERT_TRUE(writeStock(folder + "stock2d.xml", 77));
            ASSERT_TRUE(platform::renameFile(driveOf(at) + "-away", driveOf(at)));
            std::vector<std::string> expected = half;
            expected[0] = describeFile(folder + "stock2d.xml");
            const std::string said = startOn(at);
            contains(said, "was cut off before it was finished, and " + folder + "stock2d.xml has changed since");
            contains(said, "The command had written some of the other files and not the rest");
            // What this start did and how far the cut-off command had got
            // are told apart: nothing says no file was changed.
            EXPECT_EQ(said.find("no file was changed"), std::string::npos) << said;
            contains(said, folder + "accept.journal.damaged");
            for (const std::string& file : made)
                contains(said, file);
            EXPECT_EQ(describeAll(at, folder), expected);
            EXPECT_EQ(batchFilesUnder(at), made);
            closeQuietly();
            // Said once; the files it left stay.
            quiet(startOn(at));
            EXPECT_EQ(describeAll(at, folder), expected);
            EXPECT_EQ(batchFilesUnder(at), made);
            closeQuietly();
        }
        {
            SCOPED_TRACE("the copy's drive away for a start, then back");
            restoreHome(at, model);
            ASSERT_TRUE(platform::renameFile(driveOf(at), driveOf(at) + "-away"));
            contains(startOn(at), "and the copy of the stock " + copyOf(at) + " cannot be reached now");
            EXPECT_TRUE(platform::fileExists(journal));
            closeQuietly();
            ASSERT_TRUE(platform::renameFile(driveOf(at) + "-away", driveOf(at)));
            completed(startOn(at));
            EXPECT_EQ(describeAll(at, folder), after);
            EXPECT_EQ(batchFilesUnder(at), std::vector<std::string>());
            closeQuietly();
        }
        {
            SCOPED_TRACE("the journal cut after its first file");
            restoreHome(at, model);
            std::string text;
            ASSERT_TRUE(platform::readFile(journal, text));
            size_t cut = 0;
            for (int field = 0; field < 5; ++field)
                cut = text.find('\0', cut) + 1;
            ASSERT_TRUE(platform::writeFileAtomic(journal, text.substr(0, cut)));
            const std::string said = startOn(at);
            contains(said, "was cut off before it was finished, but the record of the command does not read");
            setAsideWithEveryFile(said);
            closeQuietly();
        }
        {
            SCOPED_TRACE("another command while the journal waits, and a file of an earlier process of this id");
            restoreHome(at, model);
            ASSERT_TRUE(platform::renameFile(driveOf(at), driveOf(at) + "-away"));
            const std::string sameId = folder + "stock2d.xml.tmp~" + std::to_string(::getpid());
            ASSERT_TRUE(platform::writeFileAtomic(sameId, "an earlier batch's"));
            contains(startOn(at), "and the copy of the stock " + copyOf(at) + " cannot be reached now");
            {
                gui::ScriptedResponder script(reader());
                typeJobAndRun(false);
                const size_t asked = script.asked().size();
                press(false);
                std::string said;
                for (size_t i = asked; i < script.asked().size(); ++i)
                    said += script.asked()[i].text.toStdString();
                contains(said, "is not finished yet (its record: " + journal);
                contains(said, folder + "stock2d.xml");
                contains(said, "Nothing was saved.");
                EXPECT_EQ(commands(), "10");
            }
            EXPECT_EQ(describeFolder(folder), std::vector<std::string>(half.begin(), half.end() - 1));
            std::vector<std::string> waiting;
            for (const std::string& file : made)
                waiting.push_back(file.rfind(driveOf(at) + "/", 0) == 0
                                      ? driveOf(at) + "-away" + file.substr(driveOf(at).size())
                                      : file);
            waiting.push_back(sameId);
            std::sort(waiting.begin(), waiting.end());
            EXPECT_EQ(batchFilesUnder(at), waiting);
            {
                // The stock typed cannot be saved over the file the journal
                // holds: the close asks, and Yes closes without it.
                gui::ScriptedResponder script(failOnSurprise);
                script.expectQuestion(gui::Answer::Yes, QStringLiteral("Close the window without saving the stock?"));
                f2D->DemandChanged = false;
                closeAndStop();
                script.verifyDone();
            }
            EXPECT_EQ(describeFolder(folder), std::vector<std::string>(half.begin(), half.end() - 1));
            std::string bytes;
            EXPECT_TRUE(platform::readFile(sameId, bytes) && bytes == "an earlier batch's");
            ASSERT_TRUE(platform::deleteFile(sameId));
            ASSERT_TRUE(platform::renameFile(driveOf(at) + "-away", driveOf(at)));
            completed(startOn(at));
            EXPECT_EQ(describeAll(at, folder), after);
            EXPECT_EQ(batchFilesUnder(at), std::vector<std::string>());
            closeQuietly();
        }
        // Links and folders where the command's files were: nothing is
        // followed or moved, and what they lead to is as it was.
        const std::string elsewhere = at + "/elsewhere/stock2d.xml";
        struct Put {
            const char* what;
            std::function<std::string()> put; // the path put there
        };
        const std::vector<Put> puts{
            {"the stock's temporary a link to another stock",
             [&] {
                 const std::string temporary = fileStartingWith(folder, "stock2d.xml.tmp~");
                 EXPECT_TRUE(platform::deleteFile(temporary));
                 EXPECT_EQ(::symlink(elsewhere.c_str(), temporary.c_str()), 0);
                 return temporary;
             }},
            {"the kept 1D history a folder",
             [&] {
                 const std::string kept = fileStartingWith(folder, "history1d.xml.old.tmp~");
                 EXPECT_TRUE(platform::deleteFile(kept));
                 EXPECT_TRUE(platform::makeFolders(kept));
                 return kept;
             }},
            {"backup/stock a link to a folder of the person's",
             [&] {
                 const std::string persons = at + "/persons";
                 EXPECT_TRUE(platform::renameFile(folder + "backup/stock", persons));
                 EXPECT_TRUE(platform::writeFileAtomic(persons + "/notes.xml", "notes"));
                 EXPECT_EQ(::symlink(persons.c_str(), (folder + "backup/stock").c_str()), 0);
                 return folder + "backup/stock";
             }},
        };
        for (const Put& p : puts) {
            SCOPED_TRACE(p.what);
            restoreHome(at, model);
            ASSERT_TRUE(platform::makeFolders(at + "/elsewhere"));
            ASSERT_TRUE(writeStock(elsewhere, 555));
            const std::string put = p.put();
            std::vector<std::string> files;
            for (const std::string& file : batchFilesUnder(at))
                files.push_back(file);
            const std::string said = startOn(at);
            contains(said, "was cut off before it was finished, but " + put + " is a link or a folder");
            contains(said, folder + "accept.journal.damaged");
            EXPECT_EQ(describeAll(at, folder), half);
            EXPECT_EQ(batchFilesUnder(at), files);
            EXPECT_EQ(describeFile(elsewhere), "2440x1220*555 ");
            std::string notes;
            if (platform::readFile(at + "/persons/notes.xml", notes)) {
                EXPECT_EQ(notes, "notes");
            }
            struct stat st;
            EXPECT_EQ(::lstat(put.c_str(), &st), 0);
            EXPECT_FALSE(S_ISREG(st.st_mode));
            closeQuietly();
        }
        forgetSettings();
    }

    // A kill at every step of the command with the stock's copy on a drive
    // of its own. A start that completes the journal says so once, and
    // nothing of the copy: the copy holds what the command wrote and stays
    // in force, written by the next save. Across that start and the next,
    // no message is said twice.
    void killAtEveryStepWithTheCopy(const Command& command)
    {
        SCOPED_TRACE(command.name() + ", with the stock's copy");
        const std::string completed = "was cut off when the program last ended. It has now been";
        const std::string copyDropped = "is no longer written when the stock is saved";
        const auto count = [](const std::string& text, const std::string& part) {
            int n = 0;
            for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
                ++n;
            return n;
        };
        int finished = 0;
        const std::string childHome =
            home->path() + (command.linked != Links::None ? "/copy-linked-kill" : "/copy-kill");
        const std::unique_ptr<mwtest::StepServer> server = serve(childHome, command, true);
        for (int step = 1;; ++step) {
            SCOPED_TRACE("killed after step " + std::to_string(step));
            const ChildReport report = runStep(*server, childHome, step, 0, true);
            const bool killed = report.commands.empty();
            ASSERT_EQ(report.code, killed ? platform::kFileBatchExitCode : 0) << report.output.toStdString();
            const bool journal = platform::fileExists(workingFolderOf(childHome) + "accept.journal");
            std::string first;
            startAgainOn(childHome, &first);
            if (journal) {
                ++finished;
                EXPECT_EQ(count(first, completed), 1) << first;
                EXPECT_EQ(count(first, copyDropped), 0) << first;
                EXPECT_EQ(project.InventoryPathAndFileNameNonXML, platform::utf8ToUtf16(copyOf(childHome)));
                // The next save writes the copy with the stock file.
                gui::ScriptedResponder script(failOnSurprise);
                mwtest::type(stock(), project.stock_quantity_col, stock().firstDataRow(), QStringLiteral("41"));
                QTest::keyClick(&stock(), Qt::Key_S, Qt::ControlModifier);
                script.verifyDone();
                EXPECT_NE(describeFile(copyOf(childHome)).find("41"), std::string::npos)
                    << describeFile(copyOf(childHome));
            }
            closeQuietly();
            std::string second;
            startAgainOn(childHome, &second);
            closeQuietly();
            EXPECT_EQ(count(second, completed), 0) << second;
            EXPECT_LE(count(first + second, copyDropped), 1) << first << second;
            if (!killed)
                break;
            ASSERT_LT(step, 60);
        }
        EXPECT_GT(finished, 1);
        restoreEnvironment();
    }

    std::string m_oldHome;
    std::string m_oldConfig;
};

// The child's one test, registered only in the child process.
class AcceptKillChild : public AcceptKill {
public:
    void TestBody() override { beTheChild(); }
};

const bool g_childRegistered = mwtest::registerChildTest<AcceptKillChild>(kChildVariable, "AcceptKillChild");

// A kill at any step of Accept, and of Undo Accept: the next start finds
// every file as before the command or every one as after it. A kill right
// after the journal, with one temporary out of the start's reach: the start
// changes nothing, keeps the journal and names the temporary; once it can
// be reached, the next start finishes the command.
TEST_F(AcceptKill, EveryStepOfAcceptLeavesAllFilesChangedOrNone)
{
    killAtEveryStep(Command{false, false}, 1);
}

// The same with the stock and the history links to a shared folder: the
// files they lead to are all as before or all as after, the links kept.
TEST_F(AcceptKill, EveryStepOfAcceptThroughLinksLeavesAllFilesChangedOrNone)
{
    killAtEveryStep(Command{false, false, Links::Shared}, 1);
}

// The same with the stock a link to a file of a folder below the working
// folder's: that file is the stock, and the journal naming it is finished
// (or taken back) as any other, said once, nothing set aside.
TEST_F(AcceptKill, EveryStepOfAcceptThroughALinkBelowTheFolderLeavesAllFilesChangedOrNone)
{
    killAtEveryStep(Command{false, false, Links::Below}, 1);
}

TEST_F(AcceptKill, EveryStepOfUndoAcceptThroughALinkBelowTheFolderLeavesAllFilesChangedOrNone)
{
    killAtEveryStep(Command{true, false, Links::Below}, kRenamesOfACommand);
}

// With the stock's copy on a drive of its own, through links or not: a
// start that completes the command keeps the copy in force.
TEST_F(AcceptKill, EveryStepOfAcceptWithACopyLeavesTheCopyInForce)
{
    killAtEveryStepWithTheCopy(Command{false, false});
    killAtEveryStepWithTheCopy(Command{false, false, Links::Shared});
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
        const std::string childHome = home->path() + "/whole" + (command.undo ? "-undo" : "");
        std::vector<std::string> before;
        std::vector<std::string> after;
        {
            const std::unique_ptr<mwtest::StepServer> server = serve(childHome, command);
            ASSERT_NO_FATAL_FAILURE(wholeCommand(*server, childHome, command, before, after));
        }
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
        EXPECT_NE(said.find("was cut off before it was finished, but the record of the command does not read"), std::string::npos)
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

// The last rename refused (the 2D history cannot be written), and the stock
// saved by someone else right after the command renamed it: the command
// puts back every file it can, but not over that save. It says the command
// was not saved and that not every file is as it was (never "no file was
// changed"), and the window keeps what it had. The next start writes
// nothing over the save either: it sets the journal aside, names the stock
// and says the other files are as before the Accept.
TEST_F(AcceptKill, APutBackRefusedSaysSoAndNothingIsWrittenOverASaveMadeSince)
{
    const std::string childHome = home->path() + "/meanwhile";
    const std::string folder = workingFolderOf(childHome);
    const ChildReport report = runChild(childHome, Command{false, false}, 0, kRenamesOfACommand, false, true);
    ASSERT_EQ(report.code, 0) << report.output.toStdString();
    EXPECT_EQ(report.commands, "10");
    EXPECT_NE(report.messages.find("Cannot save the file: " + folder + "history2d.xml"), std::string::npos)
        << report.messages;
    EXPECT_NE(report.messages.find("\"Accept\" was not saved, and not every file is as it was"), std::string::npos)
        << report.messages;
    EXPECT_NE(report.messages.find("Some files could not be put back yet"), std::string::npos) << report.messages;
    EXPECT_EQ(report.messages.find("no file was changed"), std::string::npos) << report.messages;
    std::vector<std::string> expected = report.before;
    expected[0] = "2440x1220*77 ";
    EXPECT_EQ(describeFolder(folder), expected);
    ASSERT_TRUE(platform::fileExists(folder + "accept.journal"));

    std::string said;
    EXPECT_EQ(startAgainOn(childHome, &said), expected);
    closeQuietly();
    EXPECT_NE(said.find("was cut off before it was finished, and " + folder + "stock2d.xml has changed since"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("The command had not reached the other files yet"), std::string::npos) << said;
    EXPECT_NE(said.find(folder + "stock2d.xml.old.tmp~"), std::string::npos) << said;
    // The stock as it was before the Accept stays beside the save.
    const std::string kept = fileStartingWith(folder, "stock2d.xml.old.tmp~");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(describeFile(kept.substr(0, kept.find(".old.tmp~"))), "2440x1220*77 ");
    restoreEnvironment();
}

TEST_F(AcceptKill, AnAcceptKilledHalfwaySurvivesWhatComesBeforeTheNextStart)
{
    survivesWhatComesBeforeTheNextStart(Command{false, false});
}

TEST_F(AcceptKill, AnUndoAcceptKilledHalfwaySurvivesWhatComesBeforeTheNextStart)
{
    survivesWhatComesBeforeTheNextStart(Command{true, false});
}

} // namespace
