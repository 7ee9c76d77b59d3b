// Saves as a person meets them at the close and under names the program
// changes: a save that does not happen never ends the program, and a save
// whose name becomes another (an older demand saved as XML, a workbook named
// ".xls" written as ".xlsx") never replaces a file of that name unasked.

#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/application.h"
#include "platform/gui/spreadsheet.h"
#include "platform/text.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace {

using mwtest::failOnSurprise;
using mwtest::readAll;

class SavePaths : public mwtest::EmptyJobTest {
protected:
    void SetUp() override
    {
        EmptyJobTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    static void write(const QString& path, const std::string& bytes)
    {
        ASSERT_TRUE(platform::writeFileAtomic(path.toStdString(), bytes));
    }
    int firstRow() { return parts().firstDataRow(); }

    QTemporaryDir dir;
};

// File > Exit and the close box both offer the changed demand; when the
// save the person asked for fails, another name is offered, and declined
// the window stays open with the demand, says so, and nothing of the close
// has run. Once the save can be done the
// same close ends the program with the demand in its file.
TEST_F(SavePaths, AFailedSaveAtTheCloseKeepsTheWindowOpenWithTheWork)
{
    struct Way {
        const char* name;
        std::function<void()> close;
    };
    const Way ways[] = {
        {"File > Exit", [] { mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1); }},
        {"the close box", [] { f2D->close(); }},
    };
    const QString unwritable = file("no such folder/job.xml");
    mwtest::typeDemandRow(firstRow(), QStringLiteral("700"), QStringLiteral("300"), QStringLiteral("2"),
                          QStringLiteral("Oak"));
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(f2D->DemandChanged);
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectQuestion(gui::Answer::Yes, QStringLiteral("The parts have been changed"));
            script.expectSaveFile(unwritable);
            script.expectQuestion(gui::Answer::No, QStringLiteral("Cannot save the file"));
            script.expectMessage(QStringLiteral("stays open"), gui::MessageIcon::Warning);
            way.close();
            script.verifyDone();
        }
        EXPECT_TRUE(f2D->isVisible());
        EXPECT_FALSE(gui::terminateRequested());
        EXPECT_TRUE(f2D->DemandChanged);
        EXPECT_EQ(parts().cellText(project.parts_length_col, firstRow()), QStringLiteral("700"));
        EXPECT_EQ(parts().cellText(project.parts_material_col, firstRow()), QStringLiteral("Oak"));
        EXPECT_TRUE(f2D->TabHint != nullptr); // the close steps have not run
    }

    const QString job = file("job.xml");
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("The parts have been changed"));
        script.expectSaveFile(job);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
        script.verifyDone();
    }
    EXPECT_FALSE(f2D->isVisible());
    EXPECT_TRUE(gui::terminateRequested());
    EXPECT_NE(readAll(job.toStdString()).find("700"), std::string::npos);
    stop();
}

// The stock is saved at every close: when its file cannot be written the
// close names it with the rows it would lose, and offers another working
// folder (the file is the working folder's), closing without it, or going
// back. A folder not chosen asks again; back keeps the window and what was
// typed, and never says that it stays open for good.
TEST_F(SavePaths, AFailedStockSaveAtTheCloseOffersItsWaysOn)
{
    mwtest::typeStockRow(stock().firstDataRow(), QStringLiteral("2800"), QStringLiteral("2070"),
                         QStringLiteral("5"), QStringLiteral("Oak"));
    // A folder in the stock file's place: the save fails.
    const std::u16string blocked = project.WorkingDir + u"blocked.xml";
    ASSERT_TRUE(platform::makeFolders(platform::utf16ToUtf8(blocked)));
    project.InventoryPathAndFileName = blocked;
    {
        gui::ScriptedResponder script(failOnSurprise);
        const QString ways = QStringLiteral("Yes: choose another working folder and save the stock there.");
        script.expectQuestion(gui::Answer::Yes, ways);
        script.expectFolder(std::nullopt);
        script.expectQuestion(gui::Answer::Cancel, ways);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
        script.verifyDone();
        EXPECT_TRUE(script.asked()[0].text.contains(QStringLiteral("blocked.xml")));
        EXPECT_TRUE(script.asked()[0].text.contains(QStringLiteral("(rows: 1)")));
    }
    EXPECT_TRUE(f2D->isVisible());
    EXPECT_FALSE(gui::terminateRequested());
    EXPECT_EQ(stock().cellText(project.stock_length_col, stock().firstDataRow()), QStringLiteral("2800"));
    project.InventoryPathAndFileName = project.WorkingDir + u"stock2d.xml";
}

// An older demand is saved as XML beside it: another job's XML file of that
// name is replaced only after a question naming it. No keeps it and writes
// nothing; Yes replaces it, and from then on the demand lives there, so the
// next Save asks nothing.
TEST_F(SavePaths, AnOlderDemandIsNotSavedOverAnotherJobsFileUnasked)
{
    const QString older = file("v4.tvr");
    const QString other = file("v4.xml");
    write(older, "4 7\n1\n100 50\n2\n1\nLabel\nB1\nB2\nB3\nB4\n15\n");
    const std::string otherJob = "another job's demand";
    write(other, otherJob);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(older, 2);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadDemand);
        script.verifyDone();
    }
    ASSERT_EQ(parts().cellText(project.parts_length_col, firstRow()), QStringLiteral("100"));

    for (const gui::Answer answer : {gui::Answer::No, gui::Answer::Yes}) {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(answer, QStringLiteral("v4.xml already exists"));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveDemand);
        script.verifyDone();
        if (answer == gui::Answer::No) {
            EXPECT_EQ(readAll(other.toStdString()), otherJob);
            EXPECT_EQ(QString::fromStdU16String(project.DemandPathAndFileName), older);
        }
    }
    EXPECT_NE(readAll(other.toStdString()).find("100"), std::string::npos);
    EXPECT_EQ(QString::fromStdU16String(project.DemandPathAndFileName), other);
    EXPECT_FALSE(f2D->DemandChanged);
    {
        gui::ScriptedResponder script(failOnSurprise);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveDemand);
        script.verifyDone();
    }
}

// A demand or stock saved as "job.xls" is written as "job.xlsx": the dialog
// asked about job.xls only, so an unrelated job.xlsx is asked about by its
// name. No keeps it and writes neither name; Yes writes the workbook there.
TEST_F(SavePaths, AWorkbookNamedXlsAsksBeforeReplacingTheXlsxOfThatName)
{
    mwtest::typeDemandRow(firstRow(), QStringLiteral("640"), QStringLiteral("320"), QStringLiteral("1"),
                          QStringLiteral("Oak"));
    mwtest::typeStockRow(stock().firstDataRow(), QStringLiteral("2800"), QStringLiteral("2070"), QStringLiteral("5"),
                         QStringLiteral("Oak"));
    struct Command {
        const char* name;
        QAction* item;
        double size;
        int row; // of the first record: a demand's is below its titles
    };
    const Command commands[] = {{"demand Save as", f2D->miSaveAsDemand, 640, 1},
                                {"stock Save as", f2D->miSaveAsInventory, 2800, 0}};
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        const QString typed = file("job.xls");
        const QString written = file("job.xlsx");
        const std::string otherJob = "another job's workbook";
        write(written, otherJob);
        for (const gui::Answer answer : {gui::Answer::No, gui::Answer::Yes}) {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectSaveFile(typed, 2);
            script.expectQuestion(answer, QStringLiteral("job.xlsx already exists"));
            mwtest::pickMenuItem(f2D->menuBar(), command.item);
            script.verifyDone();
            EXPECT_FALSE(QFileInfo::exists(typed));
            if (answer == gui::Answer::No) {
                EXPECT_EQ(readAll(written.toStdString()), otherJob);
            }
        }
        const auto book = platform::readSpreadsheet(written.toStdString());
        ASSERT_TRUE(book.ok) << book.error;
        const platform::SpreadsheetCell& length = book.table.cell(command.row, 0);
        EXPECT_EQ(length.kind == platform::SpreadsheetCell::Kind::Number
                      ? length.number
                      : QString::fromStdU16String(length.text).toDouble(),
                  command.size);
        platform::deleteFile(written.toStdString());
    }
}

// A demand read from "job.xls" through the column mapping: Save opens the
// dialog on that name, and what is written is "job.xlsx". The one question
// before replacing is about job.xlsx; job.xls, which is not written, is not
// asked about (the dialog itself never asks, see the interaction tests).
TEST_F(SavePaths, SaveOfADemandFromAnXlsAsksOnlyAboutTheFileWritten)
{
    mwtest::typeDemandRow(firstRow(), QStringLiteral("640"), QStringLiteral("320"), QStringLiteral("1"),
                          QStringLiteral("Oak"));
    const QString opened = file("job.xls");
    const QString written = file("job.xlsx");
    write(opened, "the supplier's workbook");
    write(written, "an older save");
    // As the import leaves a demand read through the mapping.
    project.DemandPathAndFileName = opened.toStdU16String();
    f2D->m_demandFileMapped = true;
    gui::ScriptedResponder script(failOnSurprise);
    script.expectSaveFile(opened, 2);
    script.expectQuestion(gui::Answer::Yes, QStringLiteral("job.xlsx already exists"));
    mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveDemand);
    script.verifyDone();
    int questions = 0;
    for (const gui::Request& request : script.asked()) {
        if (request.kind == gui::RequestKind::SaveFile) {
            EXPECT_EQ(request.file.fileName, QStringLiteral("job.xls"));
        }
        questions += request.kind == gui::RequestKind::Question ? 1 : 0;
    }
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(readAll(opened.toStdString()), "the supplier's workbook");
    const auto book = platform::readSpreadsheet(written.toStdString());
    ASSERT_TRUE(book.ok) << book.error;
    EXPECT_EQ(QString::fromStdU16String(project.DemandPathAndFileName), written);
}

// A name with a dot that is no offered type's extension is written as the
// type the box shows, with its extension: "Kitchen v1.2" with CSV chosen is
// "Kitchen v1.2.csv", delimited text.
TEST_F(SavePaths, ANameWithADotGetsTheChosenTypesExtension)
{
    mwtest::typeDemandRow(firstRow(), QStringLiteral("640"), QStringLiteral("320"), QStringLiteral("1"),
                          QStringLiteral("Oak"));
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(file("Kitchen v1.2"), 3);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsDemand);
        script.verifyDone();
    }
    EXPECT_FALSE(QFileInfo::exists(file("Kitchen v1.2")));
    // Delimited text: the titles, then the row.
    const std::string text = readAll(file("Kitchen v1.2.csv").toStdString());
    EXPECT_EQ(text.rfind("Length", 0), 0u) << text;
    EXPECT_NE(text.find("\r\n640"), std::string::npos) << text;
    EXPECT_EQ(QString::fromStdU16String(project.DemandPathAndFileName), file("Kitchen v1.2.csv"));
}

} // namespace
