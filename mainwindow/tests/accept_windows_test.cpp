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

#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/stock_grid_records.h"
#include "model/catalog_files.h"
#include "model/extra_components.h"
#include "model/history_records.h"
#include "model/stock_history_files.h"
#include "output/exchange_files.h"
#include "platform/data_files.h"
#include "platform/digest.h"
#include "platform/file_batch.h"
#include "platform/file_guard.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "child_process.h"
#include "import_answers.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QCoreApplication>
#include <QProcess>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {

using mwtest::failOnSurprise;
using mwtest::ProgramTest;

constexpr const char* kChildVariable = "SAWRILL_TEST_WINDOWS_CHILD";
constexpr const char* kKillVariable = "SAWRILL_TEST_WINDOWS_KILL_STEP";
constexpr const char* kCopyVariable = "SAWRILL_TEST_WINDOWS_COPY";
constexpr const char* kReportVariable = "SAWRILL_TEST_WINDOWS_REPORT";
constexpr const char* kStartChildVariable = "SAWRILL_TEST_STARTS_CHILD";
constexpr const char* kStartModeVariable = "SAWRILL_TEST_START_MODE";
constexpr const char* kOtherStartVariable = "SAWRILL_TEST_OTHER_START";
constexpr int kDiedAtBox = 75;
const char* const kFiles[] = {"stock2d.xml", "history1d.xml", "history2d.xml", "extracomponents.xml"};
const QString kChanged = QStringLiteral("were changed by another program or another window");
const QString kHeld = QStringLiteral("that was cut off is not finished yet (its record: ");
const QString kCloseHeld = QStringLiteral("Close the window without saving the stock?");
const QString kBackups = QStringLiteral("These backup copies could not be written");
const QString kCompleted = QStringLiteral("was cut off when the program last ended. It has now been completed");
const QString kOutOfReach = QStringLiteral("cannot be reached now");
const QString kSetAside = QStringLiteral("was cut off before it was finished, but the record of the command does not read");
const QString kNotNamed = QStringLiteral("a file outside the working folder that the settings here do not name");
const QString kNoLocks = QStringLiteral("keeps no locks (some network folders do not)");
const QString kCatalogLockRefused = QStringLiteral("does not let this program lock it while it saves");

std::string envOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

std::string describeStock(const stock_array_2d& stock)
{
    std::ostringstream out;
    for (int32_t i = 0; i < stock.count; ++i)
        out << FractionToDouble(stock.items[i].length) << 'x' << FractionToDouble(stock.items[i].width) << '*'
            << stock.items[i].quantity << ' ';
    return out.str();
}

// What a person would compare of each data file.
std::string describeFile(const std::string& path)
{
    const std::u16string file = platform::utf8ToUtf16(path);
    if (!platform::fileExists(path))
        return "(none)";
    const std::string name = platform::extractFileName(path);
    std::ostringstream out;
    if (name == "stock2d.xml") {
        stock_array_2d stock;
        return LoadStockXmlFile(stock, file) ? describeStock(stock) : "(unreadable)";
    }
    if (name == "history1d.xml") {
        what_to_save_to_history_1d_array rows;
        return LoadHistory1DXmlFile(file, rows) ? std::to_string(rows.count) + " rows" : "(unreadable)";
    }
    if (name == "history2d.xml") {
        what_to_save_to_history_2d_array rows;
        return LoadHistory2DXmlFile(file, rows) ? std::to_string(rows.count) + " rows" : "(unreadable)";
    }
    if (name == "extracomponents.xml") {
        TExtraComponentsList library;
        if (!LoadExtraComponentsXmlFile(file, library))
            return "(unreadable)";
        for (const TListaNode* n = library.head; n; n = n->next)
            if (const extra_component* c = TExtraComponentsList::NodeData(n))
                out << platform::utf16ToUtf8(c->name.text) << ' ' << c->quantity << ' ';
        return out.str();
    }
    return mwtest::readAll(path);
}

// The window's two commands, as "Accept on, Undo off" reads "10".
std::string commands()
{
    return std::string(f2D->btnAccept->isEnabled() ? "1" : "0") + (f2D->UndoAccept1->isEnabled() ? "1" : "0");
}

// Every message asked since `from`, one a line.
std::string said(const gui::ScriptedResponder& script, size_t from = 0)
{
    std::string text;
    for (size_t i = from; i < script.asked().size(); ++i)
        text += script.asked()[i].text.toStdString() + "\n";
    return text;
}

// A disk with no room left, for this process: every write of a byte fails
// (the file size limit at 0, its signal ignored) until it goes.
class FullDisk {
public:
    FullDisk()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_limit);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = m_limit;
        full.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_limit{};
    void (*m_signal)(int) = nullptr;
};

// What a start in another process said of a finish, and how it ended.
struct StartReport {
    int code = -1;
    bool told = false;
};

struct ChildReport {
    int code = -1;
    std::string commands; // the other window's Accept and Undo Accept after its Accept
    std::string messages;
    QString output;
};

class AcceptWindows : public ProgramTest {
protected:
    std::string folder() const { return workingDir(); }
    std::vector<std::string> files() const
    {
        std::vector<std::string> found;
        for (const char* name : kFiles)
            found.push_back(describeFile(folder() + name));
        return found;
    }
    // The stock the grid shows, as the stock file is described.
    static std::string shownStock()
    {
        stock_array_2d stock;
        f2D->StockFromMainStockGrid(stock);
        return describeStock(stock);
    }

    // The weakest optimisation (any plan will do, and runs stay quick);
    // wastes from 300 and remnants from 1000 on are kept.
    static void quickRuns()
    {
        fTechnicalSettingsGeneral->tbOptimizare->setValue(1);
        fTechnicalSettings2D->eLatimeMinimaUtilizabila2D->setText(QStringLiteral("300"));
        fTechnicalSettings1D->eLatimeMinimaUtilizabila1D->setText(QStringLiteral("1000"));
    }

    // The first start of this window on a library of 100 hinges, the
    // workshop's oak sheets and steel bars typed and saved.
    void firstStartWithStock()
    {
        ASSERT_TRUE(platform::makeFolders(folder()));
        TExtraComponentsList library;
        auto* hinge = new extra_component();
        hinge->name = my_w_string(u"Hinge");
        hinge->quantity = 100;
        library.Append(hinge);
        ASSERT_TRUE(SaveExtraComponentsListXmlFile(platform::utf8ToUtf16(folder() + "extracomponents.xml"), library));
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
            start();
            script.verifyDone();
        }
        quickRuns();
        gui::ScriptedResponder script(failOnSurprise);
        ResetStockGridToOneRow(stock(), project);
        mwtest::typeStockRow(stock().firstDataRow(), "2000", "1000", "4", "oak");
        mwtest::typeStockRow(stock().firstDataRow() + 1, "6000", "0", "3", "steel");
        ASSERT_TRUE(f2D->SaveStockGrid());
    }

    // The demand, 8 hinges with it, typed and run: Accept is offered.
    static void typeDemandAndRun()
    {
        ResetGridToOneRow(*f2D->sgParts);
        mwtest::typeDemandRow(f2D->sgParts->firstDataRow(), "600", "400", "3", "oak");
        mwtest::typeDemandRow(f2D->sgParts->firstDataRow() + 1, "1200", "0", "2", "steel");
        f2D->m_demandExtraComponents->Clear();
        auto* needed = new simple_extra_component();
        needed->name = my_w_string(u"Hinge");
        needed->quantity = 8;
        f2D->m_demandExtraComponents->Append(needed);
        mwtest::clickStart();
        ASSERT_TRUE(f2D->btnAccept->isEnabled());
    }

    static void pressAccept() { QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4)); }
    static void pressUndo() { mwtest::pickMenuItem(f2D->menuBar(), f2D->UndoAccept1); }

    // The child: the other window on the parent's home, the job's demand
    // typed and run on the stock file it reads, Accept pressed (the process
    // killed after `kill` steps of its file batch, when not 0), and what it
    // then offers and said written down.
    void beTheChild()
    {
        home.reset();
        ::setenv("XDG_DOCUMENTS_DIR", (platform::homeFolder() + "/Documents").c_str(), 1);
        const auto tolerant = [](const QString&) {};
        {
            gui::ScriptedResponder script(tolerant);
            start();
        }
        quickRuns();
        gui::ScriptedResponder script(tolerant);
        const std::string copy = envOr(kCopyVariable, "");
        if (!copy.empty()) {
            project.InventoryPathAndFileNameNonXML = platform::utf8ToUtf16(copy);
            ASSERT_TRUE(f2D->SaveStockGrid());
        }
        typeDemandAndRun();
        const size_t asked = script.asked().size();
        platform::exitAfterFileBatchSteps(std::atoi(envOr(kKillVariable, "0").c_str()));
        pressAccept();
        const std::string report = envOr(kReportVariable, "");
        platform::writeFileAtomic(report + ".commands", commands());
        platform::writeFileAtomic(report + ".messages", said(script, asked));
        ::_exit(0);
    }

    ChildReport otherWindowAccepts(int kill = 0, const std::string& copy = {})
    {
        const std::string report = home->path() + "/other-window";
        platform::deleteFile(report + ".commands");
        platform::deleteFile(report + ".messages");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kKillVariable), QString::number(kill));
        env.insert(QString::fromLatin1(kCopyVariable), QString::fromStdString(copy));
        env.insert(QString::fromLatin1(kReportVariable), QString::fromStdString(report));
        mwtest::startChild(child, env, kChildVariable, "AcceptWindowsChild");
        ChildReport result;
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit)
            return result;
        result.output = QString::fromLocal8Bit(child.readAll());
        result.code = child.exitCode();
        platform::readFile(report + ".commands", result.commands);
        platform::readFile(report + ".messages", result.messages);
        return result;
    }

    // A start of the real program in a child process on the parent's home
    // and settings, answering every box as it comes. At the box that says
    // a cut-off Accept was completed it notes that it told it, then dies
    // there ("die"), or keeps the box up until the other start (`other`'s
    // report) is through its own.
    void beAStart()
    {
        home.reset();
        ::setenv("XDG_DOCUMENTS_DIR", (platform::homeFolder() + "/Documents").c_str(), 1);
        const std::string report = envOr(kReportVariable, "");
        const std::string other = envOr(kOtherStartVariable, "");
        const bool dieAtBox = envOr(kStartModeVariable, "") == std::string("die");
        const auto atBox = [&](const QString& what) {
            if (!what.contains(kCompleted))
                return;
            platform::writeFileAtomic(report + ".told", "1");
            if (dieAtBox)
                ::_exit(kDiedAtBox);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!other.empty() && !platform::fileExists(other + ".done") && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        };
        {
            gui::ScriptedResponder script(atBox);
            start();
        }
        platform::writeFileAtomic(report + ".done", "1");
        ::_exit(0);
    }

    // Starts in other processes, all at once, one for each mode; each
    // waits at its box for the next one's start ("hold"), or dies there.
    std::vector<StartReport> startsElsewhere(const std::vector<std::string>& modes)
    {
        std::vector<std::string> reports;
        for (size_t i = 0; i < modes.size(); ++i) {
            reports.push_back(home->path() + "/start-" + std::to_string(i));
            for (const char* end : {".told", ".done"})
                platform::deleteFile(reports.back() + end);
        }
        std::vector<std::unique_ptr<QProcess>> children;
        for (size_t i = 0; i < modes.size(); ++i) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kStartModeVariable), QString::fromStdString(modes[i]));
            env.insert(QString::fromLatin1(kReportVariable), QString::fromStdString(reports[i]));
            env.insert(QString::fromLatin1(kOtherStartVariable),
                       modes.size() > 1 ? QString::fromStdString(reports[(i + 1) % modes.size()]) : QString());
            children.push_back(std::make_unique<QProcess>());
            mwtest::startChild(*children.back(), env, kStartChildVariable, "AcceptStartChild");
        }
        std::vector<StartReport> result(modes.size());
        for (size_t i = 0; i < modes.size(); ++i) {
            if (children[i]->waitForFinished(-1) && children[i]->exitStatus() == QProcess::NormalExit)
                result[i].code = children[i]->exitCode();
            result[i].told = platform::fileExists(reports[i] + ".told");
            if (result[i].code != 0 && result[i].code != kDiedAtBox)
                ADD_FAILURE() << children[i]->readAll().toStdString();
        }
        return result;
    }

    // Whether a note of a start's news lies in the working folder.
    bool newsLies() const
    {
        for (const std::string& name : platform::listFiles(folder()))
            if (name.rfind("accept.news", 0) == 0)
                return true;
        return false;
    }

    // The other window's Accept killed once its journal is written, with
    // nothing renamed yet; the files as they were before it.
    void killedOnceItsJournalIsWritten(const std::string& copy = {})
    {
        const std::string journal = folder() + "accept.journal";
        for (int step = 3;; ++step) {
            ASSERT_LT(step, 30);
            const ChildReport other = otherWindowAccepts(step, copy);
            ASSERT_EQ(other.code, platform::kFileBatchExitCode) << other.output.toStdString();
            if (platform::fileExists(journal))
                break;
        }
    }

    // A start in this process reads the settings as a new process does: its
    // store is pointed at a copy of the settings file as the disk holds it
    // now, written by the other window too.
    void readSettingsAfresh()
    {
        const std::string config = home->path() + "/config" + std::to_string(++m_configs);
        ASSERT_TRUE(platform::makeFolders(config + "/sawrill"));
        ASSERT_TRUE(platform::copyFile(platform::Registry::storePath(), config + "/sawrill/settings.xml", false));
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }
    int m_configs = 0;

    // Closed as a person closes it, answering only what `script` expects
    // of the stock's save;
    // then a new start, which says nothing and offers neither command.
    void closeAndStartAgain(gui::ScriptedResponder& script)
    {
        // The demand is no file of these cases: not offered for saving.
        f2D->DemandChanged = false;
        f2D->close();
        script.verifyDone();
        ASSERT_FALSE(f2D->isVisible());
        stop();
        gui::ScriptedResponder again(failOnSurprise);
        start();
        EXPECT_EQ(commands(), "00");
    }
};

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

    // At least the backup, the stock file, its copy and both histories are
    // written before the journal.
    int step = 5;
    for (;; ++step) {
        ASSERT_LT(step, 30);
        const ChildReport other = otherWindowAccepts(step, copy);
        ASSERT_EQ(other.code, platform::kFileBatchExitCode) << other.output.toStdString();
        if (platform::fileExists(journal))
            break;
    }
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
        // Said once, after where the stock is read from.
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QStringLiteral("The stock is read from the stock file"));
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
    static const char* const hex = "0123456789abcdef";
    std::string digest;
    for (const uint8_t b : platform::changeDigest(bytes.data(), bytes.size())) {
        digest += hex[b >> 4];
        digest += hex[b & 15];
    }
    return {name, "T-", "", "-", std::to_string(bytes.size()) + ":" + digest};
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
                // The stock read again brings its materials into the
                // catalog, whose write the folder refuses like any other.
                if (answer == gui::Answer::Yes && !c.anotherHomesCopy)
                    script.expectMessage(kCatalogLockRefused);
                if (answer == gui::Answer::Yes)
                    script.expectMessage(kCompleted);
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
        script.expectMessage(kCompleted);
        start();
        script.verifyDone();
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

namespace {

constexpr const char* kSharedChildVariable = "SAWRILL_TEST_SHARED_STOCK_CHILD";
constexpr const char* kSharedCommandVariable = "SAWRILL_TEST_SHARED_STOCK_COMMAND";
constexpr const char* kSharedFileVariable = "SAWRILL_TEST_SHARED_STOCK_FILE";
constexpr const char* kSharedCopyVariable = "SAWRILL_TEST_SHARED_STOCK_COPY";
const QString kSavingThere = QStringLiteral("is saving into the");

// The stock a stock file holds, as the grid's is described.
std::string describeStockFile(const std::string& path)
{
    stock_array_2d stock;
    if (platform::extractFileExt(path) == ".xml")
        return LoadStockXmlFile(stock, platform::utf8ToUtf16(path)) ? describeStock(stock) : "(unreadable)";
    // A copy in a table's layout: read as the person would open it.
    gui::ScriptedResponder quiet([](const QString&) {});
    mwtest::confirmImport(quiet);
    ExchangeReport report;
    return LoadStockFile(stock, platform::utf8ToUtf16(path), false, &report) ? describeStock(stock) : "(unreadable)";
}

// The rows of a working folder's 2D history; none without the file.
int32_t historyRows(const std::string& folder)
{
    what_to_save_to_history_2d_array rows;
    return LoadHistory2DXmlFile(platform::utf8ToUtf16(folder + "history2d.xml"), rows) ? rows.count : 0;
}

int64_t monotonicMicroseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

} // namespace

// Two homes, each with its own working folder, and one stock file in a
// shared folder that both opened with File > Stock > Open: the windows of
// two processes press the same command within a millisecond or two.
class SharedStock : public AcceptWindows {
public:
    // A window's side of a round: its stock from the shared file (the stock
    // file, or a copy in a table's layout that then goes with the home's own
    // stock file), and `copy`, when given, named as the stock's copy as a
    // start whose settings name it; for "accept" the job typed and run, for
    // "save" the first row's quantity typed as `quantity`. Then, once `go`
    // lies there, the command pressed, and when it was pressed (`pressedUs`).
    static void prepare(const std::string& command, const std::string& sharedFile, const QString& quantity,
                        const std::string& copy = {})
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(QString::fromStdString(sharedFile));
        const bool table = platform::extractFileExt(sharedFile) != ".xml";
        if (table)
            mwtest::confirmImport(script);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadRepository);
        script.verifyDone();
        if (!table) {
            ASSERT_EQ(project.InventoryPathAndFileName, platform::utf8ToUtf16(sharedFile));
        } else {
            ASSERT_EQ(project.InventoryPathAndFileNameNonXML, platform::utf8ToUtf16(sharedFile));
        }
        if (!copy.empty()) {
            project.InventoryPathAndFileNameNonXML = platform::utf8ToUtf16(copy);
            f2D->guardDataFiles();
        }
        if (command == "accept") {
            ResetGridToOneRow(*f2D->sgParts);
            mwtest::typeDemandRow(f2D->sgParts->firstDataRow(), "600", "400", "3", "oak");
            mwtest::clickStart();
            ASSERT_TRUE(f2D->btnAccept->isEnabled());
        } else {
            mwtest::type(*f2D->sgStock, project.stock_quantity_col, f2D->sgStock->firstDataRow(), quantity);
        }
        f2D->DemandChanged = false;
    }
    static int64_t press(const std::string& command)
    {
        const int64_t pressed = monotonicMicroseconds();
        if (command == "accept")
            pressAccept();
        else
            QTest::keyClick(f2D->sgStock, Qt::Key_S, Qt::ControlModifier);
        return pressed;
    }

    // The child: a first start in the other home, its side of the round
    // prepared, the command pressed the moment the parent's `go` file
    // appears, and what it then offers, said and shows written down.
    void beTheOtherHome()
    {
        home.reset();
        ::setenv("XDG_DOCUMENTS_DIR", (platform::homeFolder() + "/Documents").c_str(), 1);
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
            start();
            script.verifyDone();
        }
        quickRuns();
        const std::string command = envOr(kSharedCommandVariable, "");
        const std::string report = envOr(kReportVariable, "");
        prepare(command, envOr(kSharedFileVariable, ""), QStringLiteral("9"), envOr(kSharedCopyVariable, ""));
        if (::testing::Test::HasFailure())
            ::_exit(1);
        ASSERT_TRUE(platform::writeFileAtomic(report + ".ready", "ready"));
        const int64_t until = monotonicMicroseconds() + 60 * 1000000;
        while (!platform::fileExists(report + ".go") && monotonicMicroseconds() < until)
            ::usleep(100);
        gui::ScriptedResponder script([](const QString&) {});
        const int64_t pressed = press(command);
        platform::writeFileAtomic(report + ".pressed", std::to_string(pressed));
        platform::writeFileAtomic(report + ".commands", commands());
        platform::writeFileAtomic(report + ".messages", said(script));
        platform::writeFileAtomic(report + ".stock", shownStock());
        ::_exit(0);
    }
};

class SharedStockChild : public SharedStock {
public:
    void TestBody() override { beTheOtherHome(); }
};

const bool g_sharedStockChildRegistered =
    mwtest::registerChildTest<SharedStockChild>(kSharedChildVariable, "SharedStockChild");

// Accept and the stock's save (Ctrl+S), pressed in both windows within a
// millisecond or two, the two homes sharing the stock file, the stock's
// copy (each its own stock file), or both: one goes through, the other is
// refused in the one box (the file changed, or the other window saving
// into the shared folder), and every shared file holds the one that went
// through: the stock its window shows and, for Accept, the one history row
// of its home. Never both.
TEST_F(SharedStock, TwoHomesPressingAtOnceNeverBothWriteTheSharedStock)
{
    struct Sharing {
        const char* what;
        const char* opened; // in the shared folder
        bool copyToo;       // "stock.csv" there is the copy of both
    };
    const Sharing sharings[] = {
        {"the stock file", "stock.xml", false},
        {"the copy", "stock.csv", false},
        {"the stock file and the copy", "stock.xml", true},
    };
    for (const Sharing& sharing : sharings)
        for (const std::string command : {"accept", "save"})
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE(std::string(sharing.what) + ", " + command + ", round " + std::to_string(round + 1));
                firstStartWithStock();
                const std::string shared = home->path() + "/shared/";
                ASSERT_TRUE(platform::makeFolders(shared));
                ASSERT_TRUE(platform::copyFile(folder() + "stock2d.xml", shared + "stock.xml", false));
                {
                    stock_array_2d stock;
                    ASSERT_TRUE(LoadStockXmlFile(stock, platform::utf8ToUtf16(shared + "stock.xml")));
                    ASSERT_TRUE(SaveStockFile(stock, platform::utf8ToUtf16(shared + "stock.csv"), false));
                }
                const std::string opened = shared + sharing.opened;
                const std::string copy = sharing.copyToo ? shared + "stock.csv" : std::string();
                // The files both homes write.
                std::vector<std::string> files{opened};
                if (sharing.copyToo)
                    files.push_back(copy);
                std::vector<std::string> before;
                for (const std::string& file : files)
                    before.push_back(describeStockFile(file));
                prepare(command, opened, QStringLiteral("7"), copy);

                const std::string otherHome = home->path() + "/other-home";
                const std::string otherFolder = otherHome + "/Documents/Brenvik/Sawrill 5/";
                ASSERT_TRUE(platform::makeFolders(otherHome + "/.config"));
                const std::string report = home->path() + "/other-home-report";
                QProcess child;
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(QStringLiteral("HOME"), QString::fromStdString(otherHome));
                env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(otherHome + "/.config"));
                env.insert(QString::fromLatin1(kSharedCommandVariable), QString::fromStdString(command));
                env.insert(QString::fromLatin1(kSharedFileVariable), QString::fromStdString(opened));
                env.insert(QString::fromLatin1(kSharedCopyVariable), QString::fromStdString(copy));
                env.insert(QString::fromLatin1(kReportVariable), QString::fromStdString(report));
                mwtest::startChild(child, env, kSharedChildVariable, "SharedStockChild");
                while (!platform::fileExists(report + ".ready") && child.state() != QProcess::NotRunning)
                    child.waitForFinished(5);
                ASSERT_TRUE(platform::fileExists(report + ".ready"))
                    << QString::fromLocal8Bit(child.readAll()).toStdString();

                // What each home's working folder holds: the one refused
                // writes nothing there either (no stock file, no backup).
                const auto thisFilesBefore = mwtest::everyFile(folder());
                const auto otherFilesBefore = mwtest::everyFile(otherFolder);
                gui::ScriptedResponder script([](const QString&) {});
                ASSERT_TRUE(platform::createFileExclusive(report + ".go"));
                const int64_t pressed = press(command);
                ASSERT_TRUE(child.waitForFinished(-1));
                ASSERT_EQ(child.exitCode(), 0) << QString::fromLocal8Bit(child.readAll()).toStdString();
                std::string otherPressed;
                std::string otherCommands;
                std::string otherMessages;
                std::string otherStock;
                platform::readFile(report + ".pressed", otherPressed);
                platform::readFile(report + ".commands", otherCommands);
                platform::readFile(report + ".messages", otherMessages);
                platform::readFile(report + ".stock", otherStock);
                // How far apart the two presses were, for the record: a machine
                // under load may stretch it, which changes who is first, never
                // how many go through.
                RecordProperty("presses_apart_us",
                               std::to_string(std::llabs(std::atoll(otherPressed.c_str()) - pressed)));

                const std::string thisMessages = said(script);
                const bool thisDone = thisMessages.empty();
                const bool otherDone = otherMessages.empty();
                ASSERT_NE(thisDone, otherDone) << "this window: " << thisMessages << "the other: " << otherMessages;
                const std::string& refusal = thisDone ? otherMessages : thisMessages;
                EXPECT_TRUE(QString::fromStdString(refusal).contains(kChanged) ||
                            QString::fromStdString(refusal).contains(kSavingThere))
                    << refusal;
                EXPECT_TRUE(thisDone || mwtest::everyFile(folder()) == thisFilesBefore);
                EXPECT_TRUE(otherDone || mwtest::everyFile(otherFolder) == otherFilesBefore);
                for (size_t i = 0; i < files.size(); ++i) {
                    const std::string after = describeStockFile(files[i]);
                    EXPECT_NE(after, before[i]) << files[i];
                    EXPECT_EQ(after, thisDone ? shownStock() : otherStock) << files[i];
                }
                if (command == "accept") {
                    EXPECT_EQ(commands(), thisDone ? "01" : "10");
                    EXPECT_EQ(otherCommands, otherDone ? "01" : "10");
                    EXPECT_EQ(historyRows(folder()), thisDone ? 1 : 0);
                    EXPECT_EQ(historyRows(otherFolder), otherDone ? 1 : 0);
                }
                // The next round on a new home.
                TearDown();
                SetUp();
            }
}
