// The demand and stock file commands driven through the real window: which
// file is the current one, what is asked before changes are dropped, the
// stock save with its backup and export copy, and every failed save or load
// leaving the window as it was.

#include "mainwindow/grid_rows.h"
#include "mainwindow/tf2d_shell.h"
#include "dialogs/inventory_history.h"
#include "dialogs/setari_interfata.h"
#include "model/catalog_files.h"
#include "model/demand_files.h"
#include "model/extra_components.h"
#include "model/stock_history_files.h"
#include "output/exchange_files.h"
#include "platform/file_writes.h"
#include "platform/text.h"
#include "pick_language.h"
#include "import_answers.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace {

using mwtest::confirmImport;
using mwtest::failOnSurprise;
using mwtest::StartedProgramTest;
using mwtest::type;

// Builds one demand row with whole-number sizes, rotation allowed and grain 0, so a file saved
// from it reads back with the same values the grid then shows.
part_as_number_2d piece(int length, int width, int quantity, const char16_t* material)
{
    part_as_number_2d p;
    p.length = fractional_double(length);
    p.width = fractional_double(width);
    p.quantity = quantity;
    p.material = my_w_string(material);
    p.allow_rotation = 1;
    p.grain = 0; // as the program writes a row that has no grain
    return p;
}

// Builds one stock sheet with whole-number sizes; unlike piece it sets no rotation or grain, so
// those keep whatever stock_as_number_2d starts with.
stock_as_number_2d sheet(int length, int width, int quantity, const char16_t* material)
{
    stock_as_number_2d s;
    s.length = fractional_double(length);
    s.width = fractional_double(width);
    s.quantity = quantity;
    s.material = my_w_string(material);
    return s;
}

// Lists the component names in list order; a null or empty list gives an empty vector, which is
// how the tests see that a load left the demand with no components.
std::vector<std::u16string> componentNames(const TSimpleExtraComponentsList* list)
{
    std::vector<std::u16string> names;
    // The null check sits in the loop condition, so a null list ends the loop before GetAt is ever
    // reached.
    for (int i = 0; list && i < list->count; ++i)
        names.push_back(list->GetAt(i)->name.text);
    return names;
}

// The whole question text a failed export copy brings up; every test that answers that question
// matches on this sentence, so a change to the program's wording has to be made here as well.
const QString kCopyOffer = QStringLiteral("Yes: choose another place for the copy.");

// Flattens every data cell, row by row and column by column, into one list, skipping the rows
// above firstDataRow; two lists compare equal only when each visible value sits in the same place,
// which is how the tests prove a grid was left untouched.
QStringList gridTexts(const gui::DataGrid& grid)
{
    QStringList texts;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.colCount(); ++col)
            texts << grid.cellText(col, row);
    return texts;
}

// Fixture for every test here: it starts the program through StartedProgramTest, gives each test
// its own files folder, and offers helpers that write, read and edit demand and stock files and
// script the inventory history dialog.
class FileCommands : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        // Files the tests choose go under files/ in the test's home folder, apart from the working
        // folder, where the stock file, catalog and backups are kept.
        folder = home->path() + "/files/";
        platform::makeFolders(folder);
        // The folder chooser a failed stock save opens is counted, not shown.
        f2D->ChooseWorkingFolder = [this] { ++folderChooserRuns; };
    }
    // The responder below fails the test on any dialog, so each path and flag that could bring up
    // a question or a failing save during the close is reset before closeAndStop.
    void TearDown() override
    {
        // The history form made by a test is destroyed first, before the program is closed.
        ownHistoryForm.reset();
        gui::ScriptedResponder script(failOnSurprise);
        // A test that pointed the stock somewhere unwritable puts it back,
        // so that the close can save it.
        project.InventoryPathAndFileName = platform::utf8ToUtf16(workingDir()) + u"stock2d.xml";
        // An export copy left pointing at a blocked path would make the closing save fail, so it
        // is dropped.
        project.InventoryPathAndFileNameNonXML.clear();
        // Cleared so the close meets neither a run flagged as in progress nor demand edits; the
        // NewDemand tests show that such edits bring up a question, which this script has no
        // answer for.
        f2D->RunInProgress = false;
        f2D->DemandChanged = false;
        closeAndStop();
        StartedProgramTest::TearDown();
    }

public:
    // Full path of a file in the test's files folder, as the QString the scripted dialogs take and
    // return.
    QString path(const std::string& name) const { return QString::fromStdString(folder + name); }
    // A file stands where the folder should be: nothing can be written below
    // it, not even by root.
    QString blockedPath(const std::string& name) const
    {
        // Each call rewrites the same blocker file, so calling it more than once in a test is
        // harmless and every blocked path shares that one parent.
        platform::writeFileAtomic(folder + "blocker", "a file, not a folder");
        return QString::fromStdString(folder + "blocker/" + name);
    }
    // Writes an XML demand with the given rows and one component per name, each with quantity 2; a
    // failing ASSERT here returns only from this helper, so the calling test keeps running.
    void writeDemand(const QString& file, const parts_array_2d& parts, const std::vector<const char16_t*>& components)
    {
        TSimpleExtraComponentsList list;
        for (const char16_t* name : components) {
            auto* c = new simple_extra_component;
            c->name = my_w_string(name);
            c->quantity = 2;
            list.Append(c);
        }
        ASSERT_TRUE(SaveDemandXmlFile(file.toStdU16String(), parts, &list));
    }
    // Reads an XML demand back for the checks; a failed load is reported with the file name and
    // returns the empty array, so the checks on it fail instead of the test stopping.
    parts_array_2d readDemand(const QString& file)
    {
        parts_array_2d parts;
        // The loader may fill this pointer with a components list; it is deleted at once because
        // only the rows matter here, and deleting a pointer that stayed null does nothing.
        TSimpleExtraComponentsList* none = nullptr;
        EXPECT_TRUE(LoadDemandXmlFile(file.toStdU16String(), parts, none)) << file.toStdString();
        delete none;
        return parts;
    }
    // Adds a component straight to the program's demand list, bypassing the grid, so a later check
    // can tell whether a command kept, replaced or emptied the components.
    void addDemandComponent(const char16_t* name)
    {
        auto* c = new simple_extra_component;
        c->name = my_w_string(name);
        f2D->m_demandExtraComponents->Append(c);
    }
    // Types a quantity into the first demand (or stock) row: a change of data.
    void editDemand(const QString& quantity = QStringLiteral("7"))
    {
        // Types into the quantity column of the first data row; the ASSERT confirms the edit
        // counted as a change, since many tests need DemandChanged set before their command runs.
        type(parts(), project.parts_quantity_col, parts().firstDataRow(), quantity);
        ASSERT_TRUE(f2D->DemandChanged);
    }
    // The stock counterpart of editDemand: the same first row, the stock quantity column, and
    // StockChanged must then be set.
    void editStock(const QString& quantity = QStringLiteral("9"))
    {
        type(stock(), project.stock_quantity_col, stock().firstDataRow(), quantity);
        ASSERT_TRUE(f2D->StockChanged);
    }
    // Reads a demand cell by data-row index, so 0 is always the first row below the header rows,
    // whatever firstDataRow returns.
    QString demandCell(int col, int dataRow) { return parts().cellText(col, parts().firstDataRow() + dataRow); }
    QString stockCell(int col, int dataRow) { return stock().cellText(col, stock().firstDataRow() + dataRow); }
    // The stock file in the working folder; tests compare the project's stock path to it after
    // loads, clears and restores.
    std::string workingStock() const { return workingDir() + "stock2d.xml"; }
    // Counts the files in backup/stock whose names begin with stock2d_; rfind from position 0
    // matches only at the start, so "stock2d_1_2.xml" counts and "old_stock2d_x.xml" does not.
    int stockBackups() const
    {
        int n = 0;
        for (const std::string& name : platform::listFiles(workingDir() + "backup/stock"))
            n += name.rfind("stock2d_", 0) == 0 ? 1 : 0;
        return n;
    }

    // The inventory history form of the program, or one made for the test
    // when the program has none.
    TfInventoryHistory& inventoryHistory()
    {
        // An existing history form among the top-level widgets is returned; a new one is made only
        // when none is found, and it lives in ownHistoryForm until TearDown.
        for (QWidget* form : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<TfInventoryHistory*>(form))
                return *dialog;
        ownHistoryForm = std::make_unique<TfInventoryHistory>();
        return *ownHistoryForm;
    }
    // The same backup/stock folder that stockBackups counts, with a trailing slash so names can be
    // appended directly.
    std::string backupFolder() const { return workingDir() + "backup/stock/"; }
    // Writes a stock XML file straight into the backup folder, creating the folder first, so that
    // the history dialog has it to list.
    void writeBackup(const std::string& name, const stock_array_2d& stockRows)
    {
        platform::makeFolders(backupFolder());
        ASSERT_TRUE(SaveStockXmlFile(stockRows, platform::utf8ToUtf16(backupFolder() + name)));
    }
    // Plays the person: picks the listed row (by its two texts) and presses
    // Restore. The list seen is kept.
    void scriptRestore(gui::ScriptedResponder& script, const QString& name, const QString& stamp)
    {
        // The handler runs when the modal named fInventoryHistory opens: it records every listed
        // row and focuses the one whose two texts both match; when none matches, focus stays where
        // the dialog put it. Either way it returns the restore result.
        script.expectModal(
            [this, name, stamp](gui::Form& form) {
                auto& dialog = static_cast<TfInventoryHistory&>(form);
                gui::DataGrid& list = *dialog.sgInventoryHistory;
                listed.clear();
                for (int row = list.firstDataRow(); row < list.rowCount(); ++row) {
                    // Each row is kept as name, a space, then stamp, so an empty row becomes the
                    // single-space string the empty-history test expects.
                    listed << list.cellText(0, row) + QLatin1Char(' ') + list.cellText(1, row);
                    if (list.cellText(0, row) == name && list.cellText(1, row) == stamp)
                        list.setFocusCell(0, row);
                }
                return TfInventoryHistory::kRestoreResult;
            },
            QStringLiteral("fInventoryHistory"));
    }

protected:
    // The test's own files folder, ending in a slash so that names are appended directly.
    std::string folder;
    // Raised by the replaced ChooseWorkingFolder; the tests expect 0 wherever no other working
    // folder may be offered.
    int folderChooserRuns = 0;
    std::unique_ptr<TfInventoryHistory> ownHistoryForm;
    // The rows the last scripted history dialog showed, in "name stamp" form, filled by
    // scriptRestore.
    QStringList listed;
};

// ---- the demand ----------------------------------------------------------

TEST_F(FileCommands, SaveAsksForANameOnceThenWritesTheCurrentFile)
{
    // Quantity 5 is the value later read back from the written file.
    editDemand(QStringLiteral("5"));
    const QString order = path("order.xml");
    {
        // No demand file is current yet, so Save has to open the save dialog, which the script
        // answers with order.xml.
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(order);
        f2D->miSaveDemand->trigger();
        script.verifyDone();
        // The dialog opens in the working folder.
        ASSERT_FALSE(script.asked().empty());
        // The save dialog must have been opened on the working folder; comparing as QDir lets two
        // spellings of the same folder match.
        EXPECT_EQ(QDir(script.asked().front().file.folder), QDir(QString::fromStdString(workingDir())));
    }
    // After the save the chosen file is current: the project path, the label (file name only) and
    // its tool tip (full path) all follow it, and the edit counts as saved.
    EXPECT_EQ(project.DemandPathAndFileName, order.toStdU16String());
    EXPECT_EQ(f2D->lFileName->text(), QStringLiteral("order.xml"));
    EXPECT_EQ(f2D->lFileName->toolTip(), order);
    EXPECT_FALSE(f2D->DemandChanged);
    // The file holds as many rows as the grid has data rows, with the typed quantity in the first.
    parts_array_2d written = readDemand(order);
    ASSERT_EQ(written.count, parts().dataRowCount());
    EXPECT_EQ(written.items[0].quantity, 5);

    // With a current file, Save asks nothing and leaves the label alone.
    f2D->lFileName->setText(QStringLiteral("as it was"));
    // The marker set in the label just above shows whether this second save rewrites the label; it
    // must not.
    editDemand(QStringLiteral("8"));
    {
        // An empty script: any dialog during this save fails the test, which proves no name was
        // asked for.
        gui::ScriptedResponder script(failOnSurprise);
        f2D->btnSalveazaComandaClick();
    }
    EXPECT_EQ(readDemand(order).items[0].quantity, 8);
    EXPECT_EQ(f2D->lFileName->text(), QStringLiteral("as it was"));
    EXPECT_FALSE(f2D->DemandChanged);
}

TEST_F(FileCommands, SaveAsMakesTheChosenFileCurrentAndTakesTheWorkbookExtension)
{
    // A current file that does not exist yet on disk, so it can be seen that the cancelled Save as
    // writes nothing.
    project.DemandPathAndFileName = path("first.xml").toStdU16String();
    editDemand();
    {
        // Cancelled: nothing is written and nothing changes.
        gui::ScriptedResponder script(failOnSurprise);
        // nullopt plays the person cancelling the save dialog.
        script.expectSaveFile(std::nullopt);
        f2D->miSaveAsDemand->trigger();
    }
    EXPECT_EQ(project.DemandPathAndFileName, path("first.xml").toStdU16String());
    EXPECT_TRUE(f2D->DemandChanged);
    EXPECT_FALSE(platform::fileExists(path("first.xml").toStdString()));
    {
        gui::ScriptedResponder script(failOnSurprise);
        // The name is chosen with an upper-case .XLS; the checks below show plan.xlsx is what gets
        // written and made current.
        script.expectSaveFile(path("plan.XLS"));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsDemand);
    }
    // Only workbooks of the current format are written.
    EXPECT_TRUE(platform::fileExists(path("plan.xlsx").toStdString()));
    EXPECT_EQ(project.DemandPathAndFileName, path("plan.xlsx").toStdU16String());
    EXPECT_EQ(f2D->lFileName->text(), QStringLiteral("plan.xlsx"));
    EXPECT_EQ(f2D->lFileName->toolTip(), path("plan.xlsx"));
    EXPECT_FALSE(f2D->DemandChanged);
}

TEST_F(FileCommands, OpenReplacesTheDemandAndItsComponents)
{
    // The file brings two parts and a Hinge, while the program holds an edited grid and a Screw,
    // so a replace can be told apart from a merge.
    parts_array_2d fileParts;
    fileParts.add_part(piece(600, 400, 2, u"Oak"), 2);
    fileParts.add_part(piece(300, 200, 5, u"Pine"), 5);
    const QString file = path("two.xml");
    writeDemand(file, fileParts, {u"Hinge"});
    addDemandComponent(u"Screw");
    editDemand();
    {
        // Unsaved sizes: asked first; Cancel ends the command at once.
        gui::ScriptedResponder script(failOnSurprise);
        // Cancel on the changed-parts question; no open dialog is scripted, so reaching one would
        // fail the test.
        script.expectQuestion(gui::Answer::Cancel, QStringLiteral("The parts have been changed!"));
        f2D->btnIncarcaComandaClick();
    }
    EXPECT_TRUE(f2D->DemandChanged);
    {
        gui::ScriptedResponder script(failOnSurprise);
        // No drops the edits and goes on to the open dialog; the file then replaces the grid, the
        // components and the current path.
        script.expectQuestion(gui::Answer::No, QStringLiteral("The parts have been changed!"));
        script.expectOpenFile(file);
        f2D->miLoadDemand->trigger();
    }
    ASSERT_EQ(parts().dataRowCount(), 2);
    EXPECT_EQ(demandCell(project.parts_length_col, 0), QStringLiteral("600"));
    EXPECT_EQ(demandCell(project.parts_quantity_col, 1), QStringLiteral("5"));
    EXPECT_EQ(demandCell(project.parts_material_col, 1), QStringLiteral("Pine"));
    EXPECT_EQ(componentNames(f2D->m_demandExtraComponents.get()), std::vector<std::u16string>{u"Hinge"});
    EXPECT_EQ(project.DemandPathAndFileName, file.toStdU16String());
    EXPECT_EQ(f2D->lFileName->text(), QStringLiteral("two.xml"));
    EXPECT_FALSE(f2D->DemandChanged);
    // After an open the undo action is disabled and status bar panel 3 is back to its "(-, -)"
    // text.
    EXPECT_FALSE(f2D->UndoAccept1->isEnabled());
    EXPECT_EQ(f2D->StatusBar1->panelText(3), QStringLiteral("(-, -)"));
    // The open dialog keeps the folder the file came from for its next use.
    EXPECT_EQ(QDir(f2D->odComanda.folder), QDir(QString::fromStdString(folder)));

    // A spreadsheet demand carries no components: the demand then has none.
    const QString sheetFile = path("two.csv");
    // The same rows written again as a comma separated file, with the grain setting the window
    // currently shows.
    ExchangeReport report;
    std::u16string target = sheetFile.toStdU16String();
    ASSERT_TRUE(SaveDemandFile(target, fileParts, nullptr, f2D->cbDemandGrainDirection->isChecked(), &report));
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(sheetFile);
        // A delimited file brings up the import dialog, which confirmImport answers.
        confirmImport(script);
        f2D->btnIncarcaComandaClick();
    }
    EXPECT_EQ(parts().dataRowCount(), 2);
    // Hinge was there before; a delimited open leaves no components at all.
    EXPECT_TRUE(componentNames(f2D->m_demandExtraComponents.get()).empty());
    EXPECT_EQ(project.DemandPathAndFileName, sheetFile.toStdU16String());
}

// A delimited demand written by a Windows program in a Western workshop is
// no UTF-8: Open reads it in the code page 1252, says so once before the
// import dialog, and the grid holds the letters the file meant.
TEST_F(FileCommands, OpenOfADelimitedFileInTheWindowsCodePageReadsItsLettersAndSaysSo)
{
    parts_array_2d fileParts;
    fileParts.add_part(piece(800, 400, 2, u"Tür links"), 2);
    const QString file = path("windows.csv");
    std::u16string target = file.toStdU16String();
    // Written as UTF-8 first, with no report requested.
    ASSERT_TRUE(SaveDemandFile(target, fileParts, nullptr, f2D->cbDemandGrainDirection->isChecked(), nullptr));
    // The same file as that program writes it: "ü" is the one byte FC.
    std::string bytes = mwtest::readAll(file.toStdString());
    // Finds the material's first letters as the UTF-8 writer stored them, where the letter after T
    // takes two bytes.
    const size_t at = bytes.find("T\xC3\xBCr");
    ASSERT_NE(at, std::string::npos);
    // Replaces those three bytes with T and the single byte named in the comment above, so the
    // file is no longer valid UTF-8.
    bytes.replace(at, 3, "T\xFC");
    ASSERT_TRUE(platform::writeFileAtomic(file.toStdString(), bytes));

    gui::ScriptedResponder script(failOnSurprise);
    script.expectOpenFile(file);
    // The order of the expectations requires this notice after the open dialog and before the
    // import dialog.
    script.expectMessage(file + QStringLiteral(" is not all UTF-8 text; these fields of it were read in the Windows code page 1252"));
    confirmImport(script);
    mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadDemand);
    script.verifyDone();
    ASSERT_EQ(parts().dataRowCount(), 1);
    // The grid holds the meant letter, and the length beside it shows the rest of the row was read
    // as usual.
    EXPECT_EQ(demandCell(project.parts_material_col, 0), QStringLiteral("Tür links"));
    EXPECT_EQ(demandCell(project.parts_length_col, 0), QStringLiteral("800"));
}

TEST_F(FileCommands, TheOpenDialogComesBackWithTheFileTypeUsedLast)
{
    // A one-row delimited demand for the Open button to load.
    parts_array_2d fileParts;
    fileParts.add_part(piece(600, 400, 2, u"Oak"), 2);
    const QString sheetFile = path("order.csv");
    ExchangeReport report;
    std::u16string target = sheetFile.toStdU16String();
    ASSERT_TRUE(SaveDemandFile(target, fileParts, nullptr, f2D->cbDemandGrainDirection->isChecked(), &report));

    // The person clicks Open; the dialog offers each type once, in a form
    // Qt's dialog reads, and starts on the first. They pick "Comma separated".
    const auto clickOpen = [&](std::optional<QString> file, int filterIndex) {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(file, filterIndex);
        // The import dialog is expected only when a file is picked, since a cancelled Open never
        // reaches it.
        if (file)
            confirmImport(script);
        QTest::mouseClick(f2D->btnIncarcaComanda, Qt::LeftButton);
        script.verifyDone();
        // Returns the options the open dialog was shown with, or default options when no dialog
        // came up.
        return script.asked().empty() ? gui::FileDialogOptions{} : script.asked().front().file;
    };
    // The csv is picked with filter 4, the fourth of the four types counting from 1, while the
    // dialog itself was opened on 1.
    const gui::FileDialogOptions first = clickOpen(sheetFile, 4);
    EXPECT_EQ(first.filterIndex, 1);
    EXPECT_EQ(first.filter, QStringLiteral("XML (*.xml);;Sawrill 4 (*.tvr);;Excel (*.xls *.xlsx);;"
                                           "Comma separated (*.csv)"));
    EXPECT_EQ(parts().dataRowCount(), 1);

    // The next Open starts on the type used, cancelled or not.
    EXPECT_EQ(clickOpen(std::nullopt, 1).filterIndex, 4);
    EXPECT_EQ(clickOpen(std::nullopt, 1).filterIndex, 4);

    // And so does the next start.
    f2D->DemandChanged = false;
    closeAndStop();
    {
        gui::ScriptedResponder script(failOnSurprise);
        start();
        script.verifyDone();
    }
    EXPECT_EQ(clickOpen(std::nullopt, 1).filterIndex, 4);

    // A stored index the dialog does not have opens on its first type.
    f2D->DemandChanged = false;
    closeAndStop();
    {
        // Stores an index of 9, while the dialog has four types, straight into the settings key
        // while the program is stopped; the flush below lets the next start read it.
        platform::Registry registry;
        ASSERT_TRUE(registry.openKey(g_registryKey, false));
        registry.writeInteger("OpenDemandFilterIndex", 9);
    }
    platform::Registry::flush();
    {
        gui::ScriptedResponder script(failOnSurprise);
        start();
        script.verifyDone();
    }
    EXPECT_EQ(clickOpen(std::nullopt, 1).filterIndex, 1);
}

TEST_F(FileCommands, OpenAndAppendNeverMakesTheAppendedFileCurrent)
{
    // Two files, each with one part and one component, so the append can be seen adding the second
    // file's row and component after the first's.
    parts_array_2d first;
    first.add_part(piece(600, 400, 2, u"Oak"), 2);
    parts_array_2d second;
    second.add_part(piece(900, 100, 3, u"Birch"), 3);
    const QString main = path("main.xml");
    const QString extra = path("extra.xml");
    writeDemand(main, first, {u"Hinge"});
    writeDemand(extra, second, {u"Handle"});
    // The appended file's bytes, kept to prove that the later save never touches it.
    const std::string extraBytes = mwtest::readAll(extra.toStdString());
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(main);
        // The first Open leaves nothing unsaved, so neither command asks about saving.
        f2D->btnIncarcaComandaClick();
        // No question about saving; the open dialog is all.
        script.expectOpenFile(extra);
        f2D->miLoadAndAppendDemandFromFile->trigger();
        script.verifyDone();
    }
    ASSERT_EQ(parts().dataRowCount(), 2);
    EXPECT_EQ(demandCell(project.parts_material_col, 1), QStringLiteral("Birch"));
    EXPECT_EQ(componentNames(f2D->m_demandExtraComponents.get()), (std::vector<std::u16string>{u"Hinge", u"Handle"}));
    // Appending counts as a change, while the current path and the label stay those of main.xml.
    EXPECT_TRUE(f2D->DemandChanged);
    EXPECT_EQ(project.DemandPathAndFileName, main.toStdU16String());
    EXPECT_EQ(f2D->lFileName->text(), QStringLiteral("main.xml"));

    // Save writes the combined demand to the demand's own file, never over
    // the appended one.
    {
        gui::ScriptedResponder script(failOnSurprise);
        f2D->btnSalveazaComandaClick();
    }
    EXPECT_EQ(readDemand(main).count, 2);
    EXPECT_EQ(mwtest::readAll(extra.toStdString()), extraBytes);
    EXPECT_FALSE(f2D->DemandChanged);
}

TEST_F(FileCommands, AppendingTheOpenFileWithGroupingDoublesEachRow)
{
    // The settings form must exist; grouping after load is switched on for this test alone.
    ASSERT_NE(fSetariInterfata, nullptr);
    fSetariInterfata->cbGroupPartsAfterLoadingFromFile->setChecked(true);
    parts_array_2d fileParts;
    // Two Oak parts of different sizes, so grouping merges each row with its own copy and never
    // the two rows with each other.
    fileParts.add_part(piece(600, 400, 2, u"Oak"), 2);
    fileParts.add_part(piece(300, 200, 5, u"Oak"), 5);
    const QString file = path("same.xml");
    writeDemand(file, fileParts, {u"Hinge"});
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(file);
        f2D->btnIncarcaComandaClick();
        script.expectOpenFile(file);
        f2D->miLoadAndAppendDemandFromFileClick();
    }
    // Switched off again before the ASSERT below, since a failing ASSERT returns at once and would
    // leave grouping on.
    fSetariInterfata->cbGroupPartsAfterLoadingFromFile->setChecked(false);
    ASSERT_EQ(parts().dataRowCount(), 2);
    // Each quantity doubles, 2 plus 2 giving 4 and 5 plus 5 giving 10, while the row count stays
    // 2; components are not grouped, so Hinge appears twice.
    EXPECT_EQ(demandCell(project.parts_quantity_col, 0), QStringLiteral("4"));
    EXPECT_EQ(demandCell(project.parts_quantity_col, 1), QStringLiteral("10"));
    EXPECT_EQ(componentNames(f2D->m_demandExtraComponents.get()), (std::vector<std::u16string>{u"Hinge", u"Hinge"}));
}

// One answer to the New command's changed-demand question, with what that answer has to lead to.
struct NewCase {
    const char* name;
    gui::Answer answer;
    bool cleared;      // the demand is emptied
    bool savedFirst;   // the edits went to a file first
};

// Runs the same test body once for each NewCase row.
class NewDemand : public FileCommands, public ::testing::WithParamInterface<NewCase> {};

TEST_P(NewDemand, AsksAboutChangesAndEmptiesTheDemand)
{
    const NewCase& c = GetParam();
    // The current file does not exist yet, so after a Yes its existence shows the save happened.
    project.DemandPathAndFileName = path("current.xml").toStdU16String();
    f2D->lFileName->setText(QStringLiteral("current.xml"));
    addDemandComponent(u"Hinge");
    editDemand(QStringLiteral("6"));
    const QStringList before = gridTexts(parts());
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(c.answer, QStringLiteral("The Demand has been changed. Do you want to save?"));
        static_cast<gui::ToolButton*>(f2D->btnComandaNoua)->click();
        script.verifyDone();
    }
    // The file exists only in the Yes case, and then holds the typed 6.
    EXPECT_EQ(platform::fileExists(path("current.xml").toStdString()), c.savedFirst);
    if (c.savedFirst) {
        EXPECT_EQ(readDemand(path("current.xml")).items[0].quantity, 6);
    }
    // Cancel leaves the grid, the flag, the label and the single component all as they were.
    if (!c.cleared) {
        EXPECT_EQ(gridTexts(parts()), before);
        EXPECT_TRUE(f2D->DemandChanged);
        EXPECT_EQ(f2D->lFileName->text(), QStringLiteral("current.xml"));
        EXPECT_EQ(componentNames(f2D->m_demandExtraComponents.get()).size(), 1u);
        return;
    }
    // A cleared demand keeps one empty data row and has no current file, label, components,
    // pending change or undo.
    EXPECT_EQ(parts().dataRowCount(), 1);
    EXPECT_TRUE(IsDemandGridEmpty(parts(), project));
    EXPECT_TRUE(f2D->lFileName->text().isEmpty());
    EXPECT_TRUE(project.DemandPathAndFileName.empty());
    EXPECT_TRUE(componentNames(f2D->m_demandExtraComponents.get()).empty());
    EXPECT_FALSE(f2D->DemandChanged);
    EXPECT_FALSE(f2D->UndoAccept1->isEnabled());
}

// Yes saves then clears, No clears without saving, Cancel does neither; each case's name becomes
// its test name.
INSTANTIATE_TEST_SUITE_P(Answers, NewDemand,
                         ::testing::Values(NewCase{"YesSavesFirst", gui::Answer::Yes, true, true},
                                           NewCase{"NoDropsTheEdits", gui::Answer::No, true, false},
                                           NewCase{"CancelChangesNothing", gui::Answer::Cancel, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommands, NewWithoutChangesAsksNothing)
{
    // Only a component is added and the grid is left unedited, so DemandChanged stays false.
    addDemandComponent(u"Hinge");
    // The empty script fails the test if the shortcut asks anything.
    gui::ScriptedResponder script(failOnSurprise);
    f2D->m_commandHooks.demandNew(); // Ctrl+N in the demand grid
    EXPECT_EQ(parts().dataRowCount(), 1);
    EXPECT_TRUE(componentNames(f2D->m_demandExtraComponents.get()).empty());
    EXPECT_TRUE(project.DemandPathAndFileName.empty());
}

TEST_F(FileCommands, TheCommandLineDemandBecomesTheCurrentFile)
{
    parts_array_2d fileParts;
    fileParts.add_part(piece(700, 300, 4, u"Oak"), 4);
    const QString file = path("start.xml");
    writeDemand(file, fileParts, {u"Hinge"});
    // The argument is set before FormShow and removed right after it, so no later start in the
    // same process loads the file again.
    SetCommandLineArguments({file});
    f2D->FirstStart = 0;
    {
        gui::ScriptedResponder script(failOnSurprise);
        f2D->FormShow();
    }
    SetCommandLineArguments({});
    ASSERT_EQ(parts().dataRowCount(), 1);
    EXPECT_EQ(demandCell(project.parts_length_col, 0), QStringLiteral("700"));
    EXPECT_EQ(componentNames(f2D->m_demandExtraComponents.get()), std::vector<std::u16string>{u"Hinge"});
    EXPECT_EQ(project.DemandPathAndFileName, file.toStdU16String());
    EXPECT_EQ(f2D->lFileName->text(), QStringLiteral("start.xml"));
    EXPECT_FALSE(f2D->DemandChanged);
}

// ---- the stock -------------------------------------------------------------

TEST_F(FileCommands, TheStockSaveWritesBackupWorkingFileAndExportCopy)
{
    // 11 is the value later read back from the working file.
    editStock(QStringLiteral("11"));
    // Counted first, because earlier saves may already have left backups.
    const int backupsBefore = stockBackups();
    project.InventoryPathAndFileNameNonXML = path("export.csv").toStdU16String();
    {
        // One save writes the working stock file, a new backup and the export copy named by the
        // non-XML path.
        gui::ScriptedResponder script(failOnSurprise);
        f2D->m_commandHooks.saveStockGrid(); // Ctrl+S in the stock grid
    }
    EXPECT_FALSE(f2D->StockChanged);
    stock_array_2d saved;
    ASSERT_TRUE(LoadStockXmlFile(saved, platform::utf8ToUtf16(workingStock())));
    EXPECT_EQ(saved.items[0].quantity, 11);
    EXPECT_GT(stockBackups(), backupsBefore);
    EXPECT_TRUE(platform::fileExists(path("export.csv").toStdString()));
    // The chooser of another working folder was never offered.
    EXPECT_EQ(folderChooserRuns, 0);
}

TEST_F(FileCommands, ClearAllSavesFirstAndClearsOnlyWhenConfirmed)
{
    // A demand component shows that clearing the stock leaves the demand's components alone.
    addDemandComponent(u"Hinge");
    editStock();
    const QStringList before = gridTexts(stock());
    project.InventoryPathAndFileNameNonXML = path("export.csv").toStdU16String();
    {
        gui::ScriptedResponder script(failOnSurprise);
        // No still leaves the edited stock saved, which the clear StockChanged flag shows while
        // the grid keeps its values.
        script.expectQuestion(gui::Answer::No, QStringLiteral("You want to delete the Inventory?"));
        static_cast<gui::ToolButton*>(f2D->btnStergeDepozit)->click();
    }
    EXPECT_EQ(gridTexts(stock()), before);
    EXPECT_FALSE(f2D->StockChanged); // saved before the question
    {
        gui::ScriptedResponder script(failOnSurprise);
        // Yes empties the grid to one blank row, which counts as a change, and points the stock
        // back at the working file with no export copy.
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("You want to delete the Inventory?"));
        f2D->m_commandHooks.stockClearAll(); // Ctrl+N in the stock grid
    }
    EXPECT_EQ(stock().dataRowCount(), 1);
    EXPECT_TRUE(IsStockGridEmpty(stock(), project));
    EXPECT_TRUE(f2D->StockChanged);
    EXPECT_EQ(project.InventoryPathAndFileName, platform::utf8ToUtf16(workingStock()));
    EXPECT_TRUE(project.InventoryPathAndFileNameNonXML.empty());
    EXPECT_EQ(componentNames(f2D->m_demandExtraComponents.get()).size(), 1u);
}

// A loaded stock brings two materials the catalog lacks while its file
// cannot be written: both join the catalog, and the person is told once.
TEST_F(FileCommands, NewStockMaterialsAreWrittenOnceAndAFailureIsTold)
{
    // The catalog file in the working folder; the test puts a folder at its path to make writing
    // fail.
    const std::string catalog = workingDir() + "materials.xml";
    const int catalogBefore = project.materials_catalog.count;
    stock_array_2d fileStock;
    // File > STOCK > Open of the stock so far, saved under `name`.
    auto openStock = [&](const char* name, bool catalogFailureTold) {
        // Saves the whole of fileStock, rows from earlier calls included, under a new name and
        // opens it; the catalog message is expected only when catalogFailureTold is set.
        const QString file = path(name);
        ASSERT_TRUE(SaveStockFile(fileStock, file.toStdU16String(), f2D->cbInventoryGrainDirection->isChecked()));
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(file);
        if (catalogFailureTold)
            script.expectMessage(QStringLiteral("materials.xml"));
        f2D->miLoadRepository->trigger();
        script.verifyDone();
    };
    fileStock.add_stock(sheet(2800, 2070, 3, u"Elm3"), 3);
    fileStock.add_stock(sheet(2440, 1220, 2, u"Teak3"), 2);
    // The catalog file is deleted and a folder made at its path, so the catalog cannot be written
    // while these two materials arrive.
    platform::deleteFile(catalog);
    ASSERT_TRUE(platform::makeFolders(catalog));
    openStock("elm and teak.xml", true);
    // Both new materials reach the catalog in memory and the material list despite the failed
    // write, with a single message for the two.
    ASSERT_EQ(project.materials_catalog.count, catalogBefore + 2);
    EXPECT_GE(f2D->cbTipuriMateriale->findNoCase(QStringLiteral("Teak3")), 0);

    // Once the file can be written, the next addition writes them all.
    ASSERT_TRUE(std::filesystem::remove(catalog));
    // With the blocking folder removed, the file can be written again; the second file holds Elm3,
    // Teak3 and Ash3, and only Ash3 is new, yet the written catalog then holds all three
    // additions.
    fileStock.add_stock(sheet(2440, 1220, 1, u"Ash3"), 1);
    openStock("ash.xml", false);
    materials_array_2d written;
    ASSERT_TRUE(LoadMaterialsXmlFile(written, platform::utf8ToUtf16(catalog)));
    EXPECT_EQ(written.count, catalogBefore + 3);
}

TEST_F(FileCommands, LoadOfADelimitedFileMakesItTheExportCopy)
{
    stock_array_2d fileStock;
    // The same material in two spellings, so the catalog can be seen to take it only once.
    fileStock.add_stock(sheet(2800, 2070, 3, u"Walnut7"), 3);
    fileStock.add_stock(sheet(2440, 1220, 2, u"walnut7"), 2);
    const QString file = path("inventory.csv");
    ASSERT_TRUE(SaveStockFile(fileStock, file.toStdU16String(), f2D->cbInventoryGrainDirection->isChecked()));
    // A component that the stock load must clear.
    addDemandComponent(u"Hinge");
    const int catalogBefore = project.materials_catalog.count;
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(file);
        confirmImport(script);
        f2D->miLoadRepository->trigger();
    }
    ASSERT_EQ(stock().dataRowCount(), 2);
    EXPECT_EQ(stockCell(project.stock_length_col, 0), QStringLiteral("2800"));
    EXPECT_EQ(stockCell(project.stock_material_col, 1), QStringLiteral("walnut7"));
    // A delimited load keeps the working XML file as the stock path and records the loaded file as
    // the export copy.
    EXPECT_EQ(project.InventoryPathAndFileName, platform::utf8ToUtf16(workingStock()));
    EXPECT_EQ(project.InventoryPathAndFileNameNonXML, file.toStdU16String());
    EXPECT_FALSE(f2D->StockChanged);
    EXPECT_TRUE(componentNames(f2D->m_demandExtraComponents.get()).empty());
    // One catalog entry for both spellings, written to the working folder.
    ASSERT_EQ(project.materials_catalog.count, catalogBefore + 1);
    // The single entry keeps the spelling of the first row.
    EXPECT_EQ(project.materials_catalog.items[catalogBefore].name.text, u"Walnut7");
    EXPECT_NE(mwtest::readAll(workingDir() + "materials.xml").find("Walnut7"), std::string::npos);

    // The next save rewrites the working file and the export copy.
    platform::deleteFile(file.toStdString());
    // The copy was deleted just above, so finding it again shows this save rewrote it.
    ASSERT_TRUE(f2D->SaveStockGrid());
    EXPECT_TRUE(platform::fileExists(file.toStdString()));
    stock_array_2d saved;
    ASSERT_TRUE(LoadStockXmlFile(saved, platform::utf8ToUtf16(workingStock())));
    EXPECT_EQ(saved.count, 2);
}

TEST_F(FileCommands, LoadOfAnXmlFileMakesItTheWorkingFile)
{
    stock_array_2d fileStock;
    fileStock.add_stock(sheet(2000, 1000, 4, u"Oak"), 4);
    const QString file = path("mine.xml");
    // An XML stock file, with an old export copy set, to show that an XML load drops the copy.
    ASSERT_TRUE(SaveStockXmlFile(fileStock, file.toStdU16String()));
    project.InventoryPathAndFileNameNonXML = path("old.csv").toStdU16String();
    {
        gui::ScriptedResponder script(failOnSurprise);
        // The first Open is cancelled and changes nothing; the second one loads the file.
        script.expectOpenFile(std::nullopt);
        f2D->miLoadRepositoryClick();
        script.expectOpenFile(file);
        f2D->miLoadRepositoryClick();
    }
    EXPECT_EQ(stock().dataRowCount(), 1);
    EXPECT_EQ(project.InventoryPathAndFileName, file.toStdU16String());
    EXPECT_TRUE(project.InventoryPathAndFileNameNonXML.empty());
}

// The stock's copy cannot be written (a file stands where its folder
// should): the save names it and offers what mends the copy, not another
// working folder. Yes takes another place for it, where the save writes it
// at once; No saves the stock file alone from then on.
TEST_F(FileCommands, AStockCopyThatCannotBeWrittenIsGivenAnotherPlaceOrNone)
{
    // Both answers run in one fixture, one after the other; each round types its own quantity, so
    // finding that number in the working file proves this round's save.
    for (const gui::Answer answer : {gui::Answer::Yes, gui::Answer::No}) {
        SCOPED_TRACE(answer == gui::Answer::Yes ? "Yes" : "No");
        const QString quantity = answer == gui::Answer::Yes ? QStringLiteral("4321") : QStringLiteral("4322");
        editStock(quantity);
        // The working file stays writable; only the copy's path is blocked.
        const QString blocked = blockedPath("stock.csv");
        project.InventoryPathAndFileNameNonXML = blocked.toStdU16String();
        const QString elsewhere = path("stock copy.csv");
        gui::ScriptedResponder script(failOnSurprise);
        // First an error naming the blocked copy, then the offer; a Yes then adds the save dialog
        // for the new place.
        script.expectMessage(blocked, gui::MessageIcon::Error);
        script.expectQuestion(answer, kCopyOffer);
        if (answer == gui::Answer::Yes)
            script.expectSaveFile(elsewhere);
        // Ctrl+S typed into the stock grid, as the person would press it.
        QTest::keyClick(&stock(), Qt::Key_S, Qt::ControlModifier);
        script.verifyDone();
        // asked()[1] is the offer, the request after the error message, and it has to name the
        // blocked path.
        EXPECT_NE(script.asked()[1].text.indexOf(blocked), -1) << script.asked()[1].text.toStdString();
        EXPECT_EQ(folderChooserRuns, 0);
        // The stock counts as saved in both rounds, because its working file was written.
        EXPECT_FALSE(f2D->StockChanged);
        EXPECT_NE(mwtest::readAll(workingStock()).find(quantity.toStdString()), std::string::npos);
        if (answer == gui::Answer::Yes) {
            EXPECT_EQ(project.InventoryPathAndFileNameNonXML, elsewhere.toStdU16String());
            EXPECT_NE(mwtest::readAll(elsewhere.toStdString()).find(quantity.toStdString()), std::string::npos);
        } else {
            EXPECT_TRUE(project.InventoryPathAndFileNameNonXML.empty());
        }
    }
}

TEST_F(FileCommands, SaveAsInventoryWritesTheExportCopy)
{
    // No export copy is set beforehand; Save as creates one.
    editStock();
    {
        gui::ScriptedResponder script(failOnSurprise);
        // copy.xls is chosen; copy.xlsx is written and becomes the export copy, and the working
        // file is saved as well.
        script.expectSaveFile(path("copy.xls"));
        f2D->miSaveAsInventory->trigger();
    }
    EXPECT_EQ(project.InventoryPathAndFileNameNonXML, path("copy.xlsx").toStdU16String());
    EXPECT_TRUE(platform::fileExists(path("copy.xlsx").toStdString()));
    EXPECT_TRUE(platform::fileExists(workingStock()));
    EXPECT_FALSE(f2D->StockChanged);
}

TEST_F(FileCommands, ANameWithoutExtensionTakesTheTypeChosenInTheSaveDialog)
{
    // The stock's Save as offers a workbook and delimited text; the demand's
    // Save adds XML. A bare name is written as the chosen type.
    struct Case {
        bool stock;
        int filterIndex;
        const char* written;
        const char* startsWith; // null: delimited text, neither XML nor a workbook
    };
    // Filter indexes count from 1 in each dialog's order: the stock lists workbook then delimited,
    // the demand XML, workbook, delimited. Workbooks are zip archives, which begin with PK.
    const Case cases[] = {
        {true, 1, "stockcopy.xlsx", "PK"},
        {true, 2, "stockcopy.csv", nullptr},
        {false, 1, "order.xml", "<?xml"},
        {false, 2, "order.xlsx", "PK"},
        {false, 3, "order.csv", nullptr},
    };
    // Pre-incremented, so the typed quantities run 3, 4, 5, 6 and 7.
    int quantity = 2;
    for (const Case& c : cases) {
        const QString bare = path(c.stock ? "stockcopy" : "order");
        // A new quantity each time, so every save has a change to write.
        if (c.stock)
            editStock(QString::number(++quantity));
        else
            editDemand(QString::number(++quantity));
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectSaveFile(bare, c.filterIndex);
            (c.stock ? f2D->miSaveAsInventory : f2D->miSaveAsDemand)->trigger();
            script.verifyDone();
        }
        const std::string written = path(c.written).toStdString();
        ASSERT_TRUE(platform::fileExists(written)) << c.written;
        const std::string text = mwtest::readAll(written);
        // Delimited text is only checked to be non-empty and to begin neither like XML nor like a
        // workbook.
        if (c.startsWith) {
            EXPECT_EQ(text.rfind(c.startsWith, 0), 0u) << c.written;
        } else {
            EXPECT_FALSE(text.empty()) << c.written;
            EXPECT_NE(text.rfind("<?xml", 0), 0u) << c.written;
            EXPECT_NE(text.rfind("PK", 0), 0u) << c.written;
        }
        // For a non-XML choice no file with the bare name plus .xml may appear beside the chosen
        // one.
        if (c.filterIndex > 1) {
            EXPECT_FALSE(platform::fileExists(bare.toStdString() + ".xml")) << c.written;
        }
        // Removed because order.xml from the XML case would otherwise still exist when the
        // workbook case checks for a stray .xml file.
        std::remove(written.c_str());
    }
}

TEST_F(FileCommands, AnUnreadStockFileIsSetAsideOnlyWhenASaveWouldReplaceIt)
{
    // As the first show leaves a stock file it could not read.
    platform::writeFileAtomic(workingStock(), "<data><stock><row>");
    // The unreadable working file is marked to be kept while the stock points elsewhere, so this
    // first save must leave it alone.
    f2D->m_stockFileToKeep = platform::utf8ToUtf16(workingStock());
    project.InventoryPathAndFileName = path("elsewhere.xml").toStdU16String();
    ASSERT_TRUE(f2D->SaveStockGrid());
    // Saving elsewhere neither changes the marked file nor sets it aside.
    EXPECT_EQ(mwtest::readAll(workingStock()), "<data><stock><row>");
    EXPECT_FALSE(platform::fileExists(workingStock() + ".damaged"));

    // Clear all points the stock back at the working folder's file: the
    // save that follows keeps the unread file beside it first.
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("You want to delete the Inventory?"));
        f2D->btnStergeDepozitClick();
    }
    // Now the save would replace the unread file: it is first kept as .damaged, a readable stock
    // file takes its place and the mark is cleared.
    ASSERT_TRUE(f2D->SaveStockGrid());
    EXPECT_EQ(mwtest::readAll(workingStock() + ".damaged"), "<data><stock><row>");
    stock_array_2d saved;
    EXPECT_TRUE(LoadStockXmlFile(saved, platform::utf8ToUtf16(workingStock())));
    EXPECT_TRUE(f2D->m_stockFileToKeep.empty());
}

TEST_F(FileCommands, TheInventoryHistoryRestoresTheChosenBackup)
{
    // One backup with a time stamp in its name and one without.
    stock_array_2d old;
    old.add_stock(sheet(1111, 555, 2, u"Oak"), 2);
    writeBackup("stock2d_2017_1_15_9_5_30.xml", old);
    writeBackup("stock2d_1_2.xml", old); // no time stamp: not listed
    // The save makes sure the working file exists before its mode is changed.
    ASSERT_TRUE(f2D->SaveStockGrid());
    // The stock made private since the backup was made (an older version
    // made every backup 0644): put back, the backup's content keeps it so.
    const std::string chosen = backupFolder() + "stock2d_2017_1_15_9_5_30.xml";
    ASSERT_EQ(::chmod(workingStock().c_str(), 0600), 0);
    ASSERT_EQ(::chmod(chosen.c_str(), 0644), 0);
    addDemandComponent(u"Hinge");
    project.InventoryPathAndFileNameNonXML = path("export.csv").toStdU16String();
    // Makes sure a history form exists for the menu command to show.
    inventoryHistory();
    {
        gui::ScriptedResponder script(failOnSurprise);
        // Picks the stamped backup by its file name and by the stamp as the list writes it.
        scriptRestore(script, QStringLiteral("stock2d.xml"), QStringLiteral("2017/1/15;9:5:30"));
        f2D->miInventoryHistory->trigger();
        script.verifyDone();
    }
    EXPECT_TRUE(listed.contains(QStringLiteral("stock2d.xml 2017/1/15;9:5:30")));
    // The name without a time stamp is not listed.
    EXPECT_FALSE(listed.filter(QStringLiteral("1_2")).size() > 0);
    // Restore copies the backup's bytes into the working file, which keeps its 0600 mode rather
    // than the backup's 0644.
    EXPECT_EQ(mwtest::readAll(workingStock()), mwtest::readAll(chosen));
    EXPECT_EQ(static_cast<unsigned>(std::filesystem::status(workingStock()).permissions()), 0600u);
    ASSERT_EQ(stock().dataRowCount(), 1);
    EXPECT_EQ(stockCell(project.stock_length_col, 0), QStringLiteral("1111"));
    EXPECT_EQ(project.InventoryPathAndFileName, platform::utf8ToUtf16(workingStock()));
    // After a restore the working file is current, with no export copy, nothing unsaved and the
    // demand's components cleared.
    EXPECT_TRUE(project.InventoryPathAndFileNameNonXML.empty());
    EXPECT_FALSE(f2D->StockChanged);
    EXPECT_TRUE(componentNames(f2D->m_demandExtraComponents.get()).empty());
}

TEST_F(FileCommands, AnInventoryHistoryWithoutBackupsRestoresNothing)
{
    // Every backup is deleted, so the history has nothing to list.
    for (const std::string& name : platform::listFiles(backupFolder()))
        platform::deleteFile(backupFolder() + name);
    const QStringList before = gridTexts(stock());
    inventoryHistory();
    {
        gui::ScriptedResponder script(failOnSurprise);
        scriptRestore(script, QString(), QString());
        f2D->miInventoryHistoryClick();
    }
    // The empty list still has one blank row, read as a single space; restoring from it leaves the
    // stock grid alone.
    EXPECT_EQ(listed, QStringList{QStringLiteral(" ")});
    EXPECT_EQ(gridTexts(stock()), before);
}

TEST_F(FileCommands, NothingActsWhileARunIsInProgress)
{
    editDemand();
    editStock();
    const QStringList demandBefore = gridTexts(parts());
    const QStringList stockBefore = gridTexts(stock());
    // Deleted so that its absence afterwards shows no save ran.
    platform::deleteFile(workingStock());
    // With a run flagged, each command below must return without a dialog or a change.
    f2D->RunInProgress = true;
    {
        // Any question or dialog would fail the test.
        gui::ScriptedResponder script(failOnSurprise);
        f2D->btnSalveazaComandaClick();
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsDemand);
        f2D->btnIncarcaComandaClick();
        f2D->miLoadAndAppendDemandFromFileClick();
        f2D->btnComandaNouaClick();
        f2D->btnStergeDepozitClick();
        f2D->miLoadRepositoryClick();
        f2D->miSaveAsInventoryClick();
        f2D->miInventoryHistoryClick();
        // SaveStockGrid reports that it saved nothing.
        EXPECT_FALSE(f2D->SaveStockGrid());
    }
    f2D->RunInProgress = false;
    EXPECT_EQ(gridTexts(parts()), demandBefore);
    EXPECT_EQ(gridTexts(stock()), stockBefore);
    EXPECT_TRUE(f2D->DemandChanged);
    EXPECT_TRUE(f2D->StockChanged);
    EXPECT_FALSE(platform::fileExists(workingStock()));
}

// ---- failed saves and loads -------------------------------------------------

// Each row runs one command that cannot succeed. Whatever the command, the
// window must be left as it was: grids, components, paths, flags and label.
struct FailureCase {
    // The case name, which also becomes the instantiated test's name.
    const char* name;
    // Sets the scene and scripts the answers; returns the text the message
    // must hold (the path of the file concerned).
    std::function<QString(FileCommands& t, gui::ScriptedResponder& script)> arrange;
    // Runs the command that is meant to fail.
    std::function<void()> act;
    bool saveFailure;   // "Cannot save the file:" is said
    // Another working folder is offered afterwards: only where it would
    // take the file (the working folder's own stock file), never for a
    // file elsewhere, which would be tried again where it failed.
    bool folderChooser;
};

class Failures : public FileCommands, public ::testing::WithParamInterface<FailureCase> {};

// Everything a failed command could touch, compared as a whole through the defaulted ==.
struct WindowState {
    QStringList demand, stock;
    std::vector<std::u16string> components;
    std::u16string demandPath, stockPath, exportPath;
    bool demandChanged, stockChanged;
    QString label;
    bool operator==(const WindowState&) const = default;
};

// Captures both grids, the component names, the three project paths, both change flags and the
// file label.
WindowState windowState()
{
    return {gridTexts(*f2D->sgParts),
            gridTexts(*f2D->sgStock),
            componentNames(f2D->m_demandExtraComponents.get()),
            project.DemandPathAndFileName,
            project.InventoryPathAndFileName,
            project.InventoryPathAndFileNameNonXML,
            f2D->DemandChanged,
            f2D->StockChanged,
            f2D->lFileName->text()};
}

TEST_P(Failures, LeaveTheWindowAsItWas)
{
    const FailureCase& c = GetParam();
    // Each case starts with an edited demand and stock, a component and a marker label, so any
    // reset would show up in the comparison.
    addDemandComponent(u"Hinge");
    f2D->lFileName->setText(QStringLiteral("label"));
    editDemand();
    editStock();
    gui::ScriptedResponder script(failOnSurprise);
    // arrange may set project paths, so the state is taken after it and only the act is judged.
    const QString mustName = c.arrange(*this, script);
    const WindowState before = windowState();
    c.act();
    script.verifyDone();
    EXPECT_TRUE(windowState() == before);
    // The message names the file; a save says it could not be saved (the
    // demand's with the offer of another name, which No declines).
    bool said = false;
    // said becomes true once a message or question holds mustName and, for a save failure, the
    // cannot-save text too; for an open of a damaged file saveFailure is false, so the path alone
    // is enough.
    for (const gui::Request& r : script.asked())
        if ((r.kind == gui::RequestKind::Message || r.kind == gui::RequestKind::Question) && r.text.contains(mustName))
            said = said || !c.saveFailure || r.text.contains(QStringLiteral("Cannot save the file:"));
    EXPECT_TRUE(said) << mustName.toStdString();
    // Every row of kFailures has folderChooser false, so here the chooser must never run.
    EXPECT_EQ(folderChooserRuns, c.folderChooser ? 1 : 0);
}

// Writes XML cut off in the middle of a row into the files folder and returns its path.
QString damagedFile(FileCommands& t, const std::string& name)
{
    const QString file = t.path(name);
    platform::writeFileAtomic(file.toStdString(), "<data><row><length>12");
    return file;
}

const FailureCase kFailures[] = {
    {"DemandSaveThroughItsDialog",
     [](FileCommands& t, gui::ScriptedResponder& s) {
         // No demand file is current, so Save opens its dialog; the chosen path is blocked, and No
         // declines the offer of another name.
         const QString target = t.blockedPath("order.xml");
         s.expectSaveFile(target).expectQuestion(gui::Answer::No, target);
         return target;
     },
     [] { f2D->btnSalveazaComandaClick(); }, true, false},
    {"DemandSaveToTheCurrentFile",
     [](FileCommands& t, gui::ScriptedResponder& s) {
         // The current file itself is blocked, so Save asks nothing before it fails.
         const QString target = t.blockedPath("current.xml");
         project.DemandPathAndFileName = target.toStdU16String();
         s.expectQuestion(gui::Answer::No, target);
         return target;
     },
     [] { f2D->btnSalveazaComandaClick(); }, true, false},
    {"DemandSaveAs",
     [](FileCommands& t, gui::ScriptedResponder& s) {
         const QString target = t.blockedPath("order.csv");
         s.expectSaveFile(target).expectQuestion(gui::Answer::No, target);
         return target;
     },
     [] { mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsDemand); }, true, false},
    {"NewWhoseSaveFailsKeepsTheDemand",
     [](FileCommands& t, gui::ScriptedResponder& s) {
         // Yes to saving the changed demand, then the save dialog, then the failure; New must stop
         // and keep the demand.
         const QString target = t.blockedPath("order.xml");
         s.expectQuestion(gui::Answer::Yes).expectSaveFile(target).expectQuestion(gui::Answer::No, target);
         return target;
     },
     [] { f2D->btnComandaNouaClick(); }, true, false},
    {"OpenWhoseSaveFailsKeepsTheDemand",
     [](FileCommands& t, gui::ScriptedResponder& s) {
         const QString target = t.blockedPath("order.xml");
         s.expectQuestion(gui::Answer::Yes).expectSaveFile(target).expectQuestion(gui::Answer::No, target);
         return target;
     },
     [] { f2D->btnIncarcaComandaClick(); }, true, false},
    {"StockWorkingFile",
     [](FileCommands& t, gui::ScriptedResponder& s) {
         // The working stock path itself is blocked, and the failure is told with a message alone,
         // without the folder chooser.
         const QString target = t.blockedPath("stock2d.xml");
         project.InventoryPathAndFileName = target.toStdU16String();
         s.expectMessage(target);
         return target;
     },
     [] { EXPECT_FALSE(f2D->SaveStockGrid()); }, true, false},
    // A copy that cannot be written offers another place for it or none;
    // Cancel leaves it.
    {"StockExportCopy",
     [](FileCommands& t, gui::ScriptedResponder& s) {
         const QString target = t.blockedPath("export.csv");
         project.InventoryPathAndFileNameNonXML = target.toStdU16String();
         s.expectMessage(target).expectQuestion(gui::Answer::Cancel, kCopyOffer);
         return target;
     },
     [] { EXPECT_FALSE(f2D->SaveStockGrid()); }, true, false},
    {"StockSaveAsKeepsNoUnwritableExportCopy",
     [](FileCommands& t, gui::ScriptedResponder& s) {
         const QString target = t.blockedPath("copy.xlsx");
         // The copy chosen in Save as is blocked; Cancel on the offer keeps the export path as it
         // was before Save as.
         s.expectSaveFile(target).expectMessage(target).expectQuestion(gui::Answer::Cancel, kCopyOffer);
         return target;
     },
     [] { f2D->miSaveAsInventoryClick(); }, true, false},
    {"ClearAllOfAStockThatCannotBeSaved",
     [](FileCommands& t, gui::ScriptedResponder& s) {
         const QString target = t.blockedPath("stock2d.xml");
         project.InventoryPathAndFileName = target.toStdU16String();
         s.expectMessage(target); // and no question
         return target;
     },
     [] { f2D->btnStergeDepozitClick(); }, true, false},
    {"OpenOfADamagedFile",
     [](FileCommands& t, gui::ScriptedResponder& s) {
         const QString file = damagedFile(t, "damaged.xml");
         // No to saving the changes, then the damaged file is opened and the failure names it.
         s.expectQuestion(gui::Answer::No).expectOpenFile(file).expectMessage(file);
         return file;
     },
     [] { f2D->btnIncarcaComandaClick(); }, false, false},
    {"OpenAndAppendOfADamagedFile",
     [](FileCommands& t, gui::ScriptedResponder& s) {
         const QString file = damagedFile(t, "damaged.xml");
         s.expectOpenFile(file).expectMessage(file);
         return file;
     },
     [] { f2D->miLoadAndAppendDemandFromFileClick(); }, false, false},
    {"StockLoadOfADamagedFile",
     [](FileCommands& t, gui::ScriptedResponder& s) {
         const QString file = damagedFile(t, "damaged.xml");
         s.expectOpenFile(file).expectMessage(file);
         return file;
     },
     [] { f2D->miLoadRepositoryClick(); }, false, false},
    {"RestoreOfADamagedBackup",
     [](FileCommands& t, gui::ScriptedResponder& s) {
         // A stamped backup whose content is damaged; restoring it must change neither the window
         // nor the working file.
         const std::string name = "stock2d_2018_2_3_4_5_6.xml";
         platform::makeFolders(t.backupFolder());
         platform::writeFileAtomic(t.backupFolder() + name, "<data><stock><row><length>1");
         t.inventoryHistory();
         t.scriptRestore(s, QStringLiteral("stock2d.xml"), QStringLiteral("2018/2/3;4:5:6"));
         s.expectMessage(QString::fromStdString(name));
         return QString::fromStdString(name);
     },
     [] {
         // Compares the working file's bytes before and after, beyond the window state the test
         // compares.
         const std::string before = mwtest::readAll(platform::utf16ToUtf8(project.InventoryPathAndFileName));
         f2D->miInventoryHistoryClick();
         EXPECT_EQ(mwtest::readAll(platform::utf16ToUtf8(project.InventoryPathAndFileName)), before);
     },
     false, false},
};

// One test per row of kFailures, named by its name field.
INSTANTIATE_TEST_SUITE_P(Each, Failures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The file dialogs name their types in the person's language; the patterns
// after each name stay as they are.
TEST_F(FileCommands, TheFileDialogsNameTheirTypesInTheChosenLanguage)
{
    // German is picked through the program's own language choice before any dialog opens.
    mwtest::pickLanguage(*f2D, QStringLiteral("German"));
    // Opens a dialog through click, cancels it, and returns the filter it was shown with, or an
    // empty string if none came up.
    const auto filterOf = [](const std::function<void()>& click) {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(std::nullopt);
        click();
        script.verifyDone();
        return script.asked().empty() ? QString() : script.asked().front().file.filter;
    };
    // The demand's open lists four types; only their names change language, not the patterns.
    EXPECT_EQ(filterOf([] { QTest::mouseClick(f2D->btnIncarcaComanda, Qt::LeftButton); }),
              QStringLiteral("XML (*.xml);;Sawrill 4 (*.tvr);;Excel (*.xls *.xlsx);;Durch Kommas getrennt (*.csv)"));
    // The stock's open lists three types, beginning with its own xml entry.
    EXPECT_EQ(filterOf([] { f2D->miLoadRepository->trigger(); }),
              QStringLiteral("xml (*.xml);;Excel-Dateien (*.xls *.xlsx);;Durch Kommas getrennt (*.csv)"));

    editStock();
    gui::ScriptedResponder script(failOnSurprise);
    script.expectSaveFile(std::nullopt);
    f2D->miSaveAsInventory->trigger();
    script.verifyDone();
    // Exactly one request, the save dialog, whose filter lists a workbook and delimited text.
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked().front().file.filter,
              QStringLiteral("Excel-Dateien (*.xlsx);;Durch Kommas getrennt (*.csv)"));
}

// A workbook that cannot be read is explained in the person's language, down
// to the reason the spreadsheet reader gives, and follows a change of
// language; the demand stays as it was.
TEST_F(FileCommands, AnUnreadableWorkbookIsExplainedInTheChosenLanguage)
{
    const QString broken = path("broken.xlsx");
    // A file named as a workbook whose content cannot be read as one.
    ASSERT_TRUE(platform::writeFileAtomic(broken.toStdString(), "PK\x03\x04 not a workbook"));
    editDemand();
    const QStringList before = gridTexts(parts());
    // Each language paired with the full reason its message must show, path included.
    const std::pair<QString, QString> languages[] = {
        {QStringLiteral("German"), QStringLiteral("Die Datei ist keine gültige .xlsx-Arbeitsmappe: ") + broken},
        {QStringLiteral("English"), QStringLiteral("The file is not a valid .xlsx workbook: ") + broken},
    };
    for (const auto& [language, reason] : languages) {
        SCOPED_TRACE(language.toStdString());
        // The language changes between the rounds, showing that the message follows a change of
        // language.
        mwtest::pickLanguage(*f2D, language);
        gui::ScriptedResponder script(failOnSurprise);
        // No to the changed-parts question, then the broken file, then its reason.
        script.expectQuestion(gui::Answer::No);
        script.expectOpenFile(broken);
        script.expectMessage(reason);
        QTest::mouseClick(f2D->btnIncarcaComanda, Qt::LeftButton);
        script.verifyDone();
        EXPECT_EQ(gridTexts(parts()), before);
    }
}

// A workbook that cannot be written is told once, in the person's language:
// the writer's own "cannot save" line is not shown a second time under the
// window's.
TEST_F(FileCommands, AWorkbookThatCannotBeWrittenIsToldOnceInTheChosenLanguage)
{
    mwtest::pickLanguage(*f2D, QStringLiteral("German"));
    editDemand();
    const QString target = QString::fromStdString(folder + "order.xlsx");
    platform::makeFolders(target.toStdString()); // a folder stands where the file would go
    gui::ScriptedResponder script(failOnSurprise);
    script.expectSaveFile(target).expectQuestion(gui::Answer::No, target);
    mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsDemand);
    script.verifyDone();
    // Two requests: the save dialog and then the failure question.
    ASSERT_EQ(script.asked().size(), 2u);
    const QString told = script.asked()[1].text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("Die Datei kann nicht gespeichert werden: ") + target))
        << told.toStdString();
    // The cannot-save phrase occurs only once in the whole text.
    EXPECT_EQ(told.count(QStringLiteral("Die Datei kann nicht gespeichert werden")), 1) << told.toStdString();
    // The failed save leaves the demand counted as unsaved.
    EXPECT_TRUE(f2D->DemandChanged);
}

} // namespace
