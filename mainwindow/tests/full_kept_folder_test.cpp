// A full kept copies' folder, met by every writer as an ordinary user
// meets it: a file the person may write only in place (their own file in a
// folder they may not write) first has its old content kept in their
// private kept copies' folder, which may lie on a drive of its own. When
// that copy cannot be written, the words name that folder, not the file's
// own drive, and offer no way on that the file's rights would give.
//
// The window runs as an ordinary user (as_person_fixture.h); the drive
// with no room left is the process's own (full_disk.h).

#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/in_place_write.h"
#include "platform/kept_names.h"
#include "platform/registry.h"
#include "as_person_fixture.h"
#include "full_disk.h"
#include "ui_events.h"

#include <QTest>

#include <functional>
#include <sys/stat.h>

namespace {

using mwtest::failOnSurprise;

const QString kSaveUnderAnotherName = QStringLiteral("Save it under another name now?");
const QString kCloseWithoutStock = QStringLiteral("Close the window without saving the stock?");
const QString kCloseWithoutSettings = QStringLiteral("Close the window without saving the settings?");

class FullKeptFolderTest : public mwtest::AsPersonTest {
protected:
    void TearDown() override
    {
        m_noRoom.reset();
        if (!m_shutFolder.empty()) {
            becomeRoot();
            EXPECT_EQ(::chown(m_shutFolder.c_str(), mwtest::kPerson, mwtest::kPersonGroup), 0);
            becomePerson();
        }
        AsPersonTest::TearDown();
    }

    // A folder of root's that the person may enter but not write, holding
    // `name`, a file of the person's: written only in place.
    std::string ownFileInRootsFolder(const std::string& name, const std::string& content = "before")
    {
        const std::string locked = home->path() + "/locked/";
        const std::string file = locked + name;
        becomeRoot();
        EXPECT_TRUE(platform::makeFolders(locked));
        EXPECT_EQ(::chown(locked.c_str(), 0, 0), 0);
        EXPECT_EQ(::chmod(locked.c_str(), 0755), 0);
        EXPECT_TRUE(platform::writeFileAtomic(file, content));
        EXPECT_EQ(::chown(file.c_str(), mwtest::kPerson, mwtest::kPersonGroup), 0);
        becomePerson();
        return file;
    }
    void typeDemand()
    {
        gui::ScriptedResponder script(failOnSurprise);
        ResetGridToOneRow(parts());
        mwtest::typeDemandRow(parts().firstDataRow(), "600", "400", "2", "oak");
        script.verifyDone();
    }
    void typeStock()
    {
        gui::ScriptedResponder script(failOnSurprise);
        ResetStockGridToOneRow(stock(), project);
        mwtest::typeStockRow(stock().firstDataRow(), "2000", "1000", "4", "oak");
        script.verifyDone();
    }
    // Demand ▸ Save as… over `file`; the offer of another name refused.
    std::string demandSavedAs(const std::string& file)
    {
        typeDemand();
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(QString::fromStdString(file));
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("already exists. Do you want to replace it?"));
        script.expectQuestion(gui::Answer::No, kSaveUnderAnotherName);
        m_noRoom = std::make_unique<mwtest::FullDisk>();
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsDemand);
        m_noRoom.reset();
        script.verifyDone();
        return saidLast(script);
    }
    // File ▸ Exit, gone back from at `question`.
    std::string exitAsked(const QString& question)
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, question);
        m_noRoom = std::make_unique<mwtest::FullDisk>();
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
        m_noRoom.reset();
        script.verifyDone();
        EXPECT_TRUE(f2D->isVisible());
        return saidLast(script);
    }
    static std::string saidLast(const gui::ScriptedResponder& script)
    {
        return script.asked().empty() ? std::string() : script.asked().back().text.toStdString();
    }

    std::unique_ptr<mwtest::FullDisk> m_noRoom;
    // A folder given to root for a row, given back at the end.
    std::string m_shutFolder;
};

struct Writer {
    const char* what;
    // Arranges a file written in place and has it fail on its kept copy;
    // returns the file and what the window said.
    std::pair<std::string, std::string> (*saveFails)(FullKeptFolderTest& t);
};

class FullKeptFolder : public FullKeptFolderTest {
public:
    std::pair<std::string, std::string> demandSave()
    {
        const std::string file = ownFileInRootsFolder("order.xml");
        return {file, demandSavedAs(file)};
    }
    std::pair<std::string, std::string> demandExportedToAWorkbook()
    {
        const std::string file = ownFileInRootsFolder("order.xlsx");
        return {file, demandSavedAs(file)};
    }
    std::pair<std::string, std::string> demandExportedToText()
    {
        const std::string file = ownFileInRootsFolder("order.csv");
        return {file, demandSavedAs(file)};
    }
    std::pair<std::string, std::string> stockAtExit()
    {
        const std::string file = ownFileInRootsFolder("stock2d.xml");
        project.InventoryPathAndFileName = platform::utf8ToUtf16(file);
        typeStock();
        return {file, exitAsked(kCloseWithoutStock)};
    }
    std::pair<std::string, std::string> settingsAtClose()
    {
        const std::string settings = platform::Registry::storePath();
        EXPECT_TRUE(SaveProgramSettings());
        m_shutFolder = platform::extractFilePath(settings);
        becomeRoot();
        EXPECT_EQ(::chown(m_shutFolder.c_str(), 0, 0), 0);
        EXPECT_EQ(::chmod(m_shutFolder.c_str(), 0755), 0);
        becomePerson();
        // A setting the close has to write, and no demand to ask about.
        f2D->DemandChanged = false;
        f2D->resize(1100, 700);
        QCoreApplication::processEvents();
        return {settings, exitAsked(kCloseWithoutSettings)};
    }
};

const Writer kWriters[] = {
    {"the demand's Save", [](FullKeptFolderTest& t) { return static_cast<FullKeptFolder&>(t).demandSave(); }},
    {"the demand exported to a workbook",
     [](FullKeptFolderTest& t) { return static_cast<FullKeptFolder&>(t).demandExportedToAWorkbook(); }},
    {"the demand exported to delimited text",
     [](FullKeptFolderTest& t) { return static_cast<FullKeptFolder&>(t).demandExportedToText(); }},
    {"the settings at the close",
     [](FullKeptFolderTest& t) { return static_cast<FullKeptFolder&>(t).settingsAtClose(); }},
    {"the stock at Exit", [](FullKeptFolderTest& t) { return static_cast<FullKeptFolder&>(t).stockAtExit(); }},
};

// Each writer's failure on a full kept copies' folder names the file and
// that folder, then the system's words; it says nothing of the file's own
// place, and offers no way on that the file's rights would give; the file
// keeps what it held, and the kept folder nothing of it.
TEST_F(FullKeptFolder, AFullKeptFolderIsNamedByEveryWriter)
{
    const std::string kept = platform::keptCopiesFolder();
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.what);
        const auto [file, said] = writer.saveFails(*this);
        EXPECT_NE(said.find(file), std::string::npos) << said;
        EXPECT_NE(said.find("The copy kept before writing into the file could not be written in " + kept),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("(File too large)"), std::string::npos) << said;
        EXPECT_EQ(said.find("could not be written there"), std::string::npos) << said;
        EXPECT_EQ(said.find("made writable"), std::string::npos) << said;
        if (file != platform::Registry::storePath()) {
            EXPECT_EQ(mwtest::readAll(file), "before");
        }
        // Nothing of the failed write stays in the kept folder, not even
        // the empty record its temporary's name made.
        for (const std::string& name : platform::listFiles(kept)) {
            EXPECT_EQ(name.find(".record"), std::string::npos) << name;
        }
    }
}

} // namespace
