// An accept killed at any step of its writes: the next start finds either
// every file the accept changes changed, or none of them.
//
// The accept runs in a child process (this test binary again, told by the
// environment to be that child), which dies right after the n-th step of
// the accept's file batch; the parent then starts the program on the same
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

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

using mwtest::ProgramTest;

constexpr const char* kStepVariable = "SAWRILL_TEST_ACCEPT_KILL_STEP";
const char* const kFiles[] = {"stock2d.xml", "history1d.xml", "history2d.xml", "extracomponents.xml"};

std::string workingFolderOf(const std::string& home)
{
    return home + "/Documents/Brenvik/Sawrill 5/";
}

// What a person would compare of each file the accept changes.
std::string describeFile(const std::string& path)
{
    const std::u16string file = platform::utf8ToUtf16(path);
    if (!platform::fileExists(path))
        return "(none)";
    std::ostringstream out;
    const std::string name = platform::extractFileName(path);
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

// Temporaries and journals left anywhere under the folder.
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

class AcceptKill : public ProgramTest {
protected:
    // The child: a workshop's job typed, run and accepted, the accept's
    // files kept as they were just before it, the process ending with the
    // accept (at its n-th step, or after its last).
    void beTheChild(int step)
    {
        // The parent's folders, not the fixture's own.
        home.reset();
        ::setenv("XDG_DOCUMENTS_DIR", (platform::homeFolder() + "/Documents").c_str(), 1);
        {
            gui::ScriptedResponder script;
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
            start();
            script.verifyDone();
        }
        gui::ScriptedResponder script;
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
        // Hinges in the library, some of them for this job.
        auto* hinge = new extra_component();
        hinge->name = my_w_string(u"Hinge");
        hinge->quantity = 100;
        f2D->m_extraComponentsLibrary->Append(hinge);
        auto* needed = new simple_extra_component();
        needed->name = my_w_string(u"Hinge");
        needed->quantity = 8;
        f2D->m_demandExtraComponents->Append(needed);
        mwtest::clickStart();
        ASSERT_TRUE(f2D->btnAccept->isEnabled());

        const std::string folder = workingFolderOf(platform::homeFolder());
        const std::string before = platform::homeFolder() + "/before/";
        ASSERT_TRUE(platform::makeFolders(before));
        for (const char* name : kFiles) {
            if (platform::fileExists(folder + name)) {
                ASSERT_TRUE(platform::copyFile(folder + name, before + name, false));
            }
        }

        platform::exitAfterFileBatchSteps(step);
        f2D->btnAccept->click();
        // The accept is whole: the process ends here as if killed, with
        // nothing after the accept written.
        ::_exit(f2D->btnAccept->isEnabled() ? 1 : 0);
    }

    // Runs the child for `step` in a fresh home; its exit code, or -1.
    int runChild(const std::string& childHome, int step, QString& output)
    {
        platform::makeFolders(childHome + "/.config");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), QString::fromStdString(childHome));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(childHome + "/.config"));
        env.insert(QString::fromLatin1(kStepVariable), QString::number(step));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=AcceptKill.EveryStepLeavesAllFilesChangedOrNone")});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit)
            return -1;
        output = QString::fromLocal8Bit(child.readAll());
        return child.exitCode();
    }

    // The next start on the child's folders; what it finds of each file.
    std::vector<std::string> startAgainOn(const std::string& childHome)
    {
        ::setenv("HOME", childHome.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (childHome + "/.config").c_str(), 1);
        ::setenv("XDG_DOCUMENTS_DIR", (childHome + "/Documents").c_str(), 1);
        {
            gui::ScriptedResponder script;
            start();
        }
        EXPECT_NE(f2D, nullptr);
        const std::string folder = workingFolderOf(childHome);
        std::vector<std::string> found;
        for (const char* name : kFiles)
            found.push_back(describeFile(folder + name));
        // The grid shows the stock file.
        if (f2D) {
            stock_array_2d shown;
            f2D->StockFromMainStockGrid(shown);
            stock_array_2d stored;
            if (LoadStockXmlFile(stored, project.InventoryPathAndFileName)) {
                EXPECT_EQ(shown.count, stored.count);
            }
        }
        EXPECT_EQ(leftovers(folder), std::vector<std::string>());
        closeQuietly();
        return found;
    }

    static std::vector<std::string> describeFolder(const std::string& folder)
    {
        std::vector<std::string> found;
        for (const char* name : kFiles)
            found.push_back(describeFile(folder + name));
        return found;
    }
};

TEST_F(AcceptKill, EveryStepLeavesAllFilesChangedOrNone)
{
    if (const char* step = std::getenv(kStepVariable)) {
        beTheChild(std::atoi(step));
        return;
    }
    const std::string parentHome = home->path();
    const std::string oldHome = platform::homeFolder();
    const std::string oldConfig = platform::configFolder();

    // The accept without a kill: what every file is before and after.
    QString output;
    const std::string whole = parentHome + "/whole";
    ASSERT_EQ(runChild(whole, 0, output), 0) << output.toStdString();
    const std::vector<std::string> before = describeFolder(whole + "/before/");
    const std::vector<std::string> after = describeFolder(workingFolderOf(whole));
    for (size_t i = 0; i < before.size(); ++i)
        ASSERT_NE(before[i], after[i]) << kFiles[i];

    int killedBefore = 0;
    int killedAfter = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed after step " + std::to_string(step));
        const std::string childHome = parentHome + "/kill" + std::to_string(step);
        const int code = runChild(childHome, step, output);
        ASSERT_TRUE(code == platform::kFileBatchExitCode || code == 0) << code << '\n' << output.toStdString();
        const std::vector<std::string> found = startAgainOn(childHome);
        if (found == before)
            ++killedBefore;
        else if (found == after)
            ++killedAfter;
        else
            ADD_FAILURE() << "part of an accept: " << ::testing::PrintToString(found) << "\nbefore "
                          << ::testing::PrintToString(before) << "\nafter " << ::testing::PrintToString(after);
        if (code == 0)
            break;
        ASSERT_LT(step, 60);
    }
    ::setenv("HOME", oldHome.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    // Kills fell on both sides of the batch's journal.
    EXPECT_GT(killedBefore, 0);
    EXPECT_GT(killedAfter, 1);
}

} // namespace
