// The data files a window holds outside its working folder (a stock file
// and its copy on a shared drive, a library in a folder of its own) are no
// more a Save as's, an export's or a print's to write over than the
// working folder's own.

#include "dialogs/extra_components.h"
#include "dialogs/history_dialogs.h"
#include "model/demand_files.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/file_writes.h"

#include "accept_windows_fixture.h"
#include "library_editor.h"

namespace {

const QString kDataFile = QStringLiteral("is one of the working folder's data files, or a backup copy of one");

class HeldFiles : public AcceptWindows {
protected:
    std::string drive() const { return home->path() + "/drive/"; }
    // Every file of the home, the drive and the working folder among them.
    std::map<std::string, std::string> lying() const { return mwtest::everyFile(home->path()); }

    // The stock's Save as answered with `path`, the replacement of a file
    // there agreed to: the stock's copy from then on.
    static void saveStockAs(const std::string& path)
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(QString::fromStdString(path));
        if (platform::fileExists(path))
            script.expectQuestion(gui::Answer::Yes, QStringLiteral("already exists"));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsInventory);
        script.verifyDone();
        ASSERT_EQ(project.InventoryPathAndFileNameNonXML, platform::utf8ToUtf16(path));
    }
};

struct SaveCommand {
    const char* name;
    // The answers up to the file chosen (the dialog or the printer's).
    std::function<void(gui::ScriptedResponder&, const QString& path)> script;
    std::function<void()> act;
};

// Each data file the window holds, wherever it lies, offered to the
// demand's Save as, an export and a print to a file: the one refusal of
// the working folder's files, and no file of the home changes. The stock's
// own Save as onto its copy, and the demand's save onto its own file, stay
// plain saves, and the next save of the stock asks nothing.
TEST_F(HeldFiles, NoSaveAsExportOrPrintWritesOverAFileTheWindowHoldsWhereverItLies)
{
    firstStartWithStock();
    ASSERT_TRUE(platform::makeFolders(drive()));
    const std::string stockFile = drive() + "stock.xml";
    ASSERT_TRUE(platform::copyFile(folder() + "stock2d.xml", stockFile, false));
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(QString::fromStdString(stockFile));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadRepository);
        script.verifyDone();
        ASSERT_EQ(project.InventoryPathAndFileName, platform::utf8ToUtf16(stockFile));
    }
    ResetGridToOneRow(*f2D->sgParts);
    mwtest::typeDemandRow(f2D->sgParts->firstDataRow(), "600", "400", "3", "oak");

    const SaveCommand commands[] = {
        {"the demand's Save as",
         [](gui::ScriptedResponder& s, const QString& path) { s.expectSaveFile(path); },
         [] { mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsDemand); }},
        {"the 2D history exported from its dialog",
         [](gui::ScriptedResponder& s, const QString& path) {
             s.expectModal([&s, path](gui::Form& form) {
                 s.expectSaveFile(path);
                 s.expectMessage(kDataFile, gui::MessageIcon::Error);
                 QTest::mouseClick(static_cast<HistoryForm&>(form).bbExport, Qt::LeftButton);
                 return gui::ModalResult::Cancel;
             });
         },
         [] { mwtest::pickMenuItem(f2D->menuBar(), f2D->miUsedWaste2D); }},
        {"the demand grid printed to a file",
         [](gui::ScriptedResponder& s, const QString& path) { s.expectPrint(true, path); },
         [] { mwtest::pressThroughWindow(f2D->btnTiparesteComanda); }},
    };
    const auto refusedEverywhere = [&](const std::string& path) {
        for (const SaveCommand& c : commands) {
            SCOPED_TRACE(std::string(c.name) + ": " + path);
            const std::map<std::string, std::string> before = lying();
            gui::ScriptedResponder script(failOnSurprise);
            c.script(script, QString::fromStdString(path));
            // The export's refusal comes inside its dialog.
            if (std::string(c.name).find("history") == std::string::npos)
                script.expectMessage(kDataFile, gui::MessageIcon::Error);
            c.act();
            script.verifyDone();
            EXPECT_EQ(lying(), before);
        }
    };

    // The stock file on the drive, and its copy there as a table and as a
    // workbook: the stock's own Save as writes the copy it names.
    saveStockAs(drive() + "stock.csv");
    refusedEverywhere(stockFile);
    refusedEverywhere(drive() + "stock.csv");
    saveStockAs(drive() + "stock.csv");
    saveStockAs(drive() + "stock.xlsx");
    refusedEverywhere(drive() + "stock.xlsx");

    // A library in a folder of its own, taken on in its editor; the
    // working folder's history.
    const std::string library = drive() + "library.xml";
    ASSERT_TRUE(platform::copyFile(folder() + "extracomponents.xml", library, false));
    mwtest::takeOnLibraryInItsEditor(library);
    ASSERT_EQ(project.ExtraComponentsPathAndFileName, platform::utf8ToUtf16(library));
    refusedEverywhere(library);
    refusedEverywhere(folder() + "history2d.xml");

    // The demand saved onto its own file is a plain save.
    const std::string demand = drive() + "demand.xml";
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(QString::fromStdString(demand));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsDemand);
        script.verifyDone();
    }
    mwtest::type(*f2D->sgParts, project.parts_quantity_col, f2D->sgParts->firstDataRow(), QStringLiteral("7"));
    {
        gui::ScriptedResponder script(failOnSurprise);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveDemand);
        script.verifyDone();
    }
    EXPECT_FALSE(f2D->DemandChanged);
    parts_array_2d saved;
    TSimpleExtraComponentsList* components = nullptr;
    ASSERT_TRUE(LoadDemandXmlFile(platform::utf8ToUtf16(demand), saved, components));
    delete components;
    ASSERT_EQ(saved.count, 1);
    EXPECT_EQ(saved.items[0].quantity, 7);

    // Nothing took the stock's files from the window: its save writes
    // them without a word.
    mwtest::type(stock(), project.stock_quantity_col, stock().firstDataRow(), QStringLiteral("9"));
    {
        gui::ScriptedResponder script(failOnSurprise);
        QTest::keyClick(&stock(), Qt::Key_S, Qt::ControlModifier);
        script.verifyDone();
    }
    stock_array_2d written;
    ASSERT_TRUE(LoadStockXmlFile(written, platform::utf8ToUtf16(stockFile)));
    EXPECT_EQ(describeStock(written), shownStock());
    EXPECT_EQ(describeStock(written).rfind("2000x1000*9 ", 0), 0u) << describeStock(written);
    closeQuietly();
}

} // namespace
