// Every print into a PDF and every export, on a drive that takes no byte:
// the person is told that the file was not saved, with the system's own
// reason, and the folder holds afterwards what it held before: no empty or
// cut-off file under the name asked for, no temporary, and a file of that
// name the person had before left as it was.
//
// The drive with no room left is the process's own (full_disk.h).

#include "control/cutting_software_2d.h"
#include "output/dxf_export_options.h"
#include "output/print_options.h"
#include "output/print_statistics_options.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/tests/gui_test_support.h"
#include "full_disk.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

namespace {

const QString kFileTooLargeInBrackets = QStringLiteral("(File too large)");
constexpr rlim_t kRoom = 4096;

class FullDriveExportsTest : public mwtest::EmptyJobTest {
protected:
    void SetUp() override
    {
        EmptyJobTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        f2D->cbCant->setChecked(true);
        mwtest::typeDemandRow(f2D->sgParts->firstDataRow(), "900", "700", "1", "Oak");
        mwtest::typeDemandRow(f2D->sgParts->firstDataRow() + 1, "450", "350", "4", "Oak");
        mwtest::typeStockRow(f2D->sgStock->firstDataRow(), "1000", "800", "10", "Oak");
        gui::ScriptedResponder script;
        mwtest::clickStart();
        QCoreApplication::processEvents();
        script.verifyDone();
        ASSERT_GE(g_engine->solutions_2d().count(), 1);
    }

    QTemporaryDir dir;
};

struct Export {
    const char* name;
    const char* file;
    // Larger than the room a drive that fills up while it is written
    // leaves (kRoom): also checked cut off part of the way.
    bool large;
    QWidget* tab; // none: the first sheet plan's
    // What the person answers on the way to the file; `replacing` when a
    // file is there under the name.
    std::function<void(gui::test::Answers&, const QString& path, bool replacing)> script;
    std::function<void()> act;
};

TEST_F(FullDriveExportsTest, NoPrintOrExportLeavesAFailureUnseenOrAFileHalfWritten)
{
    const auto click = [](QWidget* w) { return [w] { QTest::mouseClick(w, Qt::LeftButton); }; };
    const auto saveAs = [](int filterIndex = 1) {
        return [filterIndex](gui::test::Answers& a, const QString& path, bool replacing) {
            a.expectSaveFile(path, filterIndex);
            if (replacing)
                a.expectQuestion(gui::Answer::Yes, QStringLiteral("already exists. Do you want to replace it?"));
        };
    };
    const auto withModal = [](const char* form, std::function<void(gui::test::Answers&, const QString&, bool)> then) {
        return [form, then](gui::test::Answers& a, const QString& path, bool replacing) {
            a.expectModal(gui::ModalResult::Ok, QLatin1String(form));
            then(a, path, replacing);
        };
    };
    const auto print = [](gui::test::Answers& a, const QString& path, bool) { a.expectPrint(true, path); };
    const Export exports[] = {
        {"the sheet plans printed", "plans.pdf", true, nullptr, withModal("fPrintOptions", print),
         click(f2D->tbPrintDiagrams)},
        {"the demand grid printed", "demand.pdf", true, nullptr, print, click(f2D->btnTiparesteComanda)},
        {"the 2D statistics printed", "statistics.pdf", true, f2D->ts2D,
         [](gui::test::Answers& a, const QString& path, bool) {
             a.expectModal(gui::ModalResult::Ok, QStringLiteral("fPrintStatisticsOptions2D"));
             a.expectPrint(path, gui::PrintRangeOption::Selection);
         },
         click(f2D->tbPrintDiagrams)},
        {"the shown plan as a picture", "plan.jpeg", false, nullptr, saveAs(), click(f2D->tbSaveDiagrams)},
        {"the shown plan as DXF", "plan.dxf", false, nullptr, withModal("fDXFExportOptions", saveAs()), click(f2D->tbDXF)},
        {"the 2D statistics as delimited text", "statistics.csv", false, f2D->ts2D,
         withModal("fPrintStatisticsOptions2D", saveAs(1)), click(f2D->tbSaveDiagrams)},
        {"the 2D statistics as a workbook", "statistics.xlsx", false, f2D->ts2D,
         withModal("fPrintStatisticsOptions2D", saveAs(2)), click(f2D->tbSaveDiagrams)},
        {"a report grid as a workbook", "bands.xlsx", false, f2D->tsExtra, saveAs(), click(f2D->tbExportCantToExcel)},
        {"a report grid as RTF", "bands.rtf", false, f2D->tsExtra, saveAs(), click(f2D->tbExportCantToWord)},
    };
    const std::string folder = dir.path().toStdString();
    struct Way {
        rlim_t room;
        bool personsFile;
    };
    const Way ways[] = {{0, false}, {0, true}, {kRoom, false}, {kRoom, true}};
    for (const Export& e : exports)
        for (const Way& way : ways) {
            const bool personsFile = way.personsFile;
            if (way.room > 0 && !e.large)
                continue;
            SCOPED_TRACE(std::string(e.name) + (personsFile ? ", over the person's file" : ", a new file") +
                         (way.room > 0 ? ", cut off" : ""));
            f2D->PageC->setCurrentIndex(e.tab ? f2D->PageC->indexOf(e.tab) : 0);
            QCoreApplication::processEvents();
            const QString path = dir.filePath(QLatin1String(e.file));
            platform::deleteFile(path.toStdString());
            if (personsFile) {
                ASSERT_TRUE(platform::writeFileAtomic(path.toStdString(), "the person's own"));
            }
            const std::map<std::string, std::string> before = mwtest::everyFile(folder);
            gui::test::Answers answers;
            e.script(answers, path, personsFile);
            answers.expectMessage(kFileTooLargeInBrackets, gui::MessageIcon::Error);
            {
                mwtest::FullDisk full(way.room);
                e.act();
            }
            answers.verifyDone();
            ASSERT_FALSE(answers.asked().empty());
            const QString said = answers.asked().back().text;
            EXPECT_TRUE(said.contains(QStringLiteral("Cannot save the file")) && said.contains(path))
                << said.toStdString();
            EXPECT_EQ(mwtest::everyFile(folder), before);
        }
}

} // namespace
