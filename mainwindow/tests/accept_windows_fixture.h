#pragma once
// The fixture of the tests of two windows (or two homes) at one data file:
// the other window is this test binary again, in a child process.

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
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/write_steps.h"
#include "child_process.h"
#include "full_disk.h"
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
using mwtest::FullDisk;
using mwtest::ProgramTest;

constexpr const char* kChildVariable = "SAWRILL_TEST_WINDOWS_CHILD";
constexpr const char* kKillOnceVariable = "SAWRILL_TEST_WINDOWS_KILL_ONCE";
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
const QString kCatalogNotSavedAfterRecord = QStringLiteral("What the stock read again added to it is in this window only");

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
        firstStart();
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
    // killed right after the step of its file batch that writes `killOnce`,
    // when given), and what it then offers and said written down.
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
        const std::string killOnce = envOr(kKillOnceVariable, "");
        if (!killOnce.empty())
            exitOnceTheStepHasWritten(killOnce);
        pressAccept();
        const std::string report = envOr(kReportVariable, "");
        platform::writeFileAtomic(report + ".commands", commands());
        platform::writeFileAtomic(report + ".messages", said(script, asked));
        ::_exit(0);
    }

    // Ends this process right after the first step of its file batch
    // from which `file` lies on disk: the step that wrote it, whichever
    // that is, as a kill at each step in turn would first find it.
    static void exitOnceTheStepHasWritten(const std::string& file)
    {
        platform::runAfterFileBatchSteps(1, [file] {
            if (platform::fileExists(file))
                ::_exit(platform::kFileBatchExitCode);
            exitOnceTheStepHasWritten(file);
        });
    }

    ChildReport otherWindowAccepts(const std::string& copy = {}, const std::string& killOnce = {})
    {
        const std::string report = home->path() + "/other-window";
        platform::deleteFile(report + ".commands");
        platform::deleteFile(report + ".messages");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kCopyVariable), QString::fromStdString(copy));
        env.insert(QString::fromLatin1(kKillOnceVariable), QString::fromStdString(killOnce));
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
    // nothing renamed yet; the files as they were before it. One window
    // killed at the step that wrote the journal, not one killed at each
    // step before it too: each is a whole start, job and run.
    void killedOnceItsJournalIsWritten(const std::string& copy = {})
    {
        const std::string journal = folder() + "accept.journal";
        const ChildReport other = otherWindowAccepts(copy, journal);
        ASSERT_EQ(other.code, platform::kFileBatchExitCode) << other.output.toStdString();
        ASSERT_TRUE(platform::fileExists(journal));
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

} // namespace
