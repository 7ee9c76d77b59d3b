// The program under a file-size limit (`ulimit -f`), in a process of its
// own with the limit's signal as the system leaves it: a write past the
// limit is refused with the system's reason and a way on, like any failed
// write, and never ends the program. The child is this binary run again;
// the signal's default action would end it, which the parent sees.

#include "child_process.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QProcess>

#include <csignal>
#include <sys/resource.h>

namespace {


constexpr const char* kChildVariable = "SAWRILL_TEST_FILE_SIZE_LIMIT_CHILD";
// Below the sample demand and the catalogs the first start writes.
constexpr rlim_t kLimit = 400;

const QString kFileTooLargeReason = QStringLiteral("File too large");

class FileSizeLimit : public mwtest::ProgramTest {
protected:
    // Every box of the session, answered as a person who wants to go on
    // would: the close's questions (the stock, the demand, the settings)
    // so that the window closes without what cannot be written.
    void beTheChild()
    {
        // Whatever the parent left (a window test before ignores it): the
        // default, which ends the process at the first write too large.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = kLimit;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);

        QStringList said;
        const auto keep = [&said](const gui::ScriptedResponder& script) {
            for (const gui::Request& request : script.asked())
                said << request.text;
        };
        {
            gui::ScriptedResponder script([](const QString&) {});
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
            start();
            keep(script);
        }
        ASSERT_NE(f2D, nullptr);
        ASSERT_TRUE(f2D->isVisible());
        const std::string jobs = home->path() + "/jobs/";
        ASSERT_TRUE(platform::makeFolders(jobs));
        {
            gui::ScriptedResponder script([](const QString&) {});
            script.expectSaveFile(QString::fromStdString(jobs + "job.xml"));
            f2D->miSaveAsDemandClick();
            keep(script);
            ASSERT_FALSE(script.asked().empty());
            EXPECT_TRUE(script.asked().back().text.contains(kFileTooLargeReason)) << script.asked().back().text.toStdString();
        }
        EXPECT_TRUE(f2D->isVisible());
        EXPECT_TRUE(f2D->DemandChanged);
        mwtest::type(stock(), project.stock_length_col, stock().firstDataRow(), QStringLiteral("2750"));
        {
            gui::ScriptedResponder script([](const QString&) {});
            // The stock's save is refused with the reason, and its ways on
            // offered: No closes without it.
            script.expectQuestion(gui::Answer::No, kFileTooLargeReason);
            script.expectQuestion(gui::Answer::No, QStringLiteral("The parts have been changed"));
            script.expectQuestion(gui::Answer::Yes, QStringLiteral("the settings cannot be saved"));
            mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
            keep(script);
        }
        EXPECT_FALSE(f2D->isVisible());
        stop();
        // Nothing half written is left beside the files the session tried.
        for (const std::string& folder : {jobs, workingDir()})
            for (const std::string& name : platform::listFiles(folder))
                EXPECT_EQ(name.find(".tmp~"), std::string::npos) << folder << name;
        // For the parent: what the session said, one box a line.
        for (const QString& text : said)
            std::printf("said: %s\n", text.simplified().toUtf8().constData());
    }
};

class FileSizeLimitChild : public FileSizeLimit {
public:
    void TestBody() override { beTheChild(); }
};

const bool g_childRegistered = mwtest::registerChildTest<FileSizeLimitChild>(kChildVariable, "FileSizeLimitChild");

// A first start, a Save as of the demand and File > Exit with stock typed,
// each past the limit: the program stays up through all of them, says the
// system's reason, and ends as File > Exit ends it.
TEST_F(FileSizeLimit, TheProgramStaysUpAndSaysFileTooLarge)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), QString::fromStdString(home->path()));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home->path() + "/.config"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString(home->path() + "/.local/state"));
    env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), QString::fromStdString(home->path() + "/Documents"));
    mwtest::startChild(child, env, kChildVariable, "FileSizeLimitChild");
    ASSERT_TRUE(child.waitForFinished(-1));
    const QString output = QString::fromLocal8Bit(child.readAll());
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << "ended by a signal: " << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(kFileTooLargeReason)) << output.toStdString();
}

} // namespace
