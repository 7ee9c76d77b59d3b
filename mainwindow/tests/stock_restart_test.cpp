// The stock across starts, exports, exits and a process that dies: no
// sequence of them loses a row or a defect of the stock file, no sound file
// is set aside as damaged, and a first start whose agreement was accepted is
// never repeated over the work done since.

#include "mainwindow/demand_grid_records.h"
#include "mainwindow/grid_rows.h"
#include "model/fractional_double.h"
#include "model/stock_history_files.h"
#include "platform/file_writes.h"
#include "platform/in_place_write.h"
#include "platform/tests/forged_records.h"
#include "platform/kept_names.h"
#include "platform/text.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QApplication>
#include <QTest>

#include <sstream>

namespace {

using mwtest::failOnSurprise;
using mwtest::ProgramTest;
using mwtest::readAll;

stock_as_number_2d sheet(int length, int width, int quantity, const char16_t* material)
{
    stock_as_number_2d s;
    s.length = fractional_double(length);
    s.width = fractional_double(width);
    s.quantity = quantity;
    s.material = my_w_string(material);
    return s;
}

hole defect(int left, int top, int right, int bottom)
{
    hole h;
    h.left = fractional_double(left);
    h.top = fractional_double(top);
    h.right = fractional_double(right);
    h.bottom = fractional_double(bottom);
    return h;
}

// A stock as a person would compare it: each row's sizes, quantity,
// material and defects.
std::string describe(const stock_array_2d& stock)
{
    std::ostringstream out;
    for (int32_t i = 0; i < stock.count; ++i) {
        const stock_as_number_2d& s = stock.items[i];
        out << FractionToDouble(s.length) << 'x' << FractionToDouble(s.width) << '*' << s.quantity << ' '
            << platform::utf16ToUtf8(s.material.text);
        for (const hole& h : s.defects)
            out << " [" << FractionToDouble(h.left) << ',' << FractionToDouble(h.top) << ','
                << FractionToDouble(h.right) << ',' << FractionToDouble(h.bottom) << ']';
        out << '\n';
    }
    return out.str();
}

class StockAcrossStarts : public ProgramTest {
protected:
    std::string stockFile() const { return workingDir() + "stock2d.xml"; }

    std::string stockOnDisk() const
    {
        stock_array_2d stock;
        if (!LoadStockXmlFile(stock, platform::utf8ToUtf16(stockFile())))
            return "(the stock file does not read)";
        return describe(stock);
    }

    std::string stockShown()
    {
        stock_array_2d stock;
        f2D->StockFromMainStockGrid(stock);
        return describe(stock);
    }

    // Files in the working folder set aside under a "damaged" name.
    std::vector<std::string> damagedFiles() const
    {
        std::vector<std::string> found;
        for (const std::string& name : platform::listFiles(workingDir()))
            if (name.find(".damaged") != std::string::npos)
                found.push_back(name);
        return found;
    }

    void firstStart()
    {
        ProgramTest::firstStart();
        ASSERT_NE(f2D, nullptr);
    }

    // A later start; `said` is what the start has to tell, if anything.
    void startAgain(const QStringList& said = {})
    {
        startTelling(said);
        ASSERT_NE(f2D, nullptr);
        EXPECT_EQ(f2D->FirstStart, 0);
    }

    // A stock save into the stock file itself as a kill leaves it: the new
    // and the old content kept with their record, the file cut short where
    // a kill can cut the writer's write, the writer gone. `old`
    // is what the file held before, `stem` the kept copies' stem.
    void cutStockSaveShort(std::string& old, std::string& stem)
    {
        ASSERT_TRUE(platform::readFile(stockFile(), old));
        // Killed at the writer's step: a new content shorter than the old
        // written whole, the file not yet cut to its length.
        const std::string newer = "<!-- the save's new content -->" + old.substr(0, old.size() / 2);
        ASSERT_LT(newer.size(), old.size());
        platform_tests::leaveWrite({stockFile(), newer, newer + old.substr(newer.size())}, stem);
    }

    // File > Exit with the mouse; the demand is not saved.
    void exitByMenu()
    {
        {
            gui::ScriptedResponder script(failOnSurprise);
            if (f2D->DemandChanged && !IsDemandGridEmpty(*f2D->sgParts, project))
                script.expectQuestion(gui::Answer::No, QStringLiteral("The parts have been changed"));
            mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
            script.verifyDone();
        }
        EXPECT_FALSE(f2D->isVisible());
        stop();
    }

    // File > STOCK > Export... to `file`; a stock with defects is told that
    // the copy has no place for them.
    void exportStock(const QString& file, bool defects)
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(file);
        if (defects)
            script.expectMessage(QStringLiteral("defects are kept only in the stock file"));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsInventory);
        script.verifyDone();
    }

    // The process dies where it stands: neither the close nor the shut-down
    // runs. The next process finds what the disk held at that moment: the
    // forms go without their closing steps, and what they would store on
    // their way out is not kept.
    void die()
    {
        const std::string settings = platform::Registry::storePath();
        std::string onDisk;
        const bool had = platform::readFile(settings, onDisk);
        const std::string oldConfig = platform::configFolder();
        ASSERT_EQ(settings.rfind(oldConfig, 0), 0u) << settings;
        DestroyForms();
        resetProject();
        // A new configuration folder holding the settings as they were: the
        // store reads them afresh, as a new process does.
        const std::string newConfig = home->path() + "/.config-after-" + std::to_string(++m_deaths);
        ::setenv("XDG_CONFIG_HOME", newConfig.c_str(), 1);
        platform::makeFolders(newConfig);
        if (had) {
            const std::string moved = newConfig + settings.substr(oldConfig.size());
            platform::makeFolders(platform::extractFilePath(moved));
            ASSERT_TRUE(platform::writeFileAtomic(moved, onDisk));
        }
        ASSERT_EQ(platform::Registry::loadProblem(), std::string());
    }

    int m_deaths = 0;
};

// A stock with defects, exported as CSV and as a workbook in turn, through
// exits and starts: the stock file keeps every row and defect, the grid
// shows them at each start, and nothing is called damaged.
TEST_F(StockAcrossStarts, ExportsExitsAndStartsLoseNoRowOrDefect)
{
    firstStart();
    stock_array_2d stock;
    stock.resize(2);
    stock.items[0] = sheet(2800, 2070, 3, u"oak");
    stock.items[0].defects = {defect(100, 200, 300, 400), defect(500, 0, 500, 2070)};
    stock.items[1] = sheet(6000, 0, 7, u"steel");
    f2D->StockToMainStockGrid(&stock);
    f2D->cbDefects->setChecked(true);
    const std::string expected = describe(stock);
    ASSERT_EQ(stockShown(), expected);

    const std::string folder = home->path() + "/exports/";
    platform::makeFolders(folder);
    for (const char* copy : {"stock.csv", "stock.xlsx"}) {
        SCOPED_TRACE(copy);
        const QString copyPath = QString::fromStdString(folder + copy);
        exportStock(copyPath, true);
        EXPECT_EQ(stockOnDisk(), expected);
        exitByMenu();
        EXPECT_EQ(stockOnDisk(), expected);

        // The start after the export shows the stock file and says where
        // its copy is, which is no longer written.
        startAgain({QStringLiteral("stock2d.xml")});
        EXPECT_EQ(stockShown(), expected);
        EXPECT_TRUE(project.InventoryPathAndFileNameNonXML.empty());
        const std::string copyBytes = readAll(copyPath.toStdString());
        exitByMenu();
        EXPECT_EQ(stockOnDisk(), expected);
        EXPECT_EQ(readAll(copyPath.toStdString()), copyBytes);

        // And every start after it, silently.
        startAgain();
        EXPECT_EQ(stockShown(), expected);
        EXPECT_TRUE(damagedFiles().empty());
        if (std::string(copy) == "stock.xlsx")
            break;
        // The window stays open for the next export.
        exitByMenu();
        startAgain();
    }
    exitByMenu();
    EXPECT_EQ(stockOnDisk(), expected);
    EXPECT_TRUE(damagedFiles().empty());
}

// Only with no stock file to read is the stock left empty, with the advice
// to load the copy again; an unreadable stock file is said and kept.
TEST_F(StockAcrossStarts, WithoutAStockFileToReadTheCopyIsToBeLoadedAgain)
{
    firstStart();
    const std::string folder = home->path() + "/exports/";
    platform::makeFolders(folder);
    exportStock(QString::fromStdString(folder + "stock.csv"), false);
    exitByMenu();

    platform::deleteFile(stockFile());
    startAgain({QStringLiteral("previously loaded from an Excel or CSV format")});
    EXPECT_TRUE(IsStockGridEmpty(stock(), project));
    exitByMenu();

    // The stock file is there but does not read.
    stock_array_2d stock;
    stock.add_stock(sheet(1000, 500, 1, u"oak"), 1);
    startAgain();
    f2D->StockToMainStockGrid(&stock);
    exportStock(QString::fromStdString(folder + "again.csv"), false);
    exitByMenu();
    const std::string broken = "<data><stock><row>";
    ASSERT_TRUE(platform::writeFileAtomic(stockFile(), broken));
    startAgain({QStringLiteral("could not be read"), QStringLiteral("previously loaded from an Excel or CSV format")});
    EXPECT_EQ(readAll(stockFile()), broken);
    exitByMenu();
    EXPECT_EQ(readAll(stockFile() + ".damaged"), broken);
}

// An older stock file converted at the start takes the place of a sound
// stock file: that one is kept under a name that does not call it damaged,
// and the person is told where.
TEST_F(StockAcrossStarts, AStockFileAConvertedOlderStockReplacesIsKeptNotCalledDamaged)
{
    firstStart();
    exitByMenu();
    const std::string before = readAll(stockFile());
    ASSERT_FALSE(before.empty());

    const std::string older = home->path() + "/old/tavrenos2d.xtx";
    platform::makeFolders(home->path() + "/old");
    ASSERT_TRUE(platform::writeFileAtomic(older, "TAVRENOS 2\r\n1\r\n1000 500 2\r\nold\r\n0\r\n"));
    SetCommandLineArguments({QString::fromStdString(older)});
    startAgain();
    EXPECT_EQ(stockShown(), "1000x500*2 \n");
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QStringLiteral("stock2d.xml.previous"));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
        script.verifyDone();
    }
    stop();
    EXPECT_EQ(readAll(stockFile() + ".previous"), before);
    EXPECT_EQ(stockOnDisk(), "1000x500*2 \n");
    EXPECT_TRUE(damagedFiles().empty());
}

// The first start is over once the agreement is accepted: a process that
// dies after a run and its Accept starts again as a later start, with the
// accepted stock, and the sample never comes back over it.
TEST_F(StockAcrossStarts, AKillAfterTheFirstAcceptKeepsTheAcceptedStock)
{
    firstStart();
    ASSERT_FALSE(IsStockGridEmpty(stock(), project)); // the sample stock
    // A job of its own: the demand typed over the sample's.
    ResetGridToOneRow(parts());
    mwtest::typeDemandRow(parts().firstDataRow(), QStringLiteral("700"), QStringLiteral("500"), QStringLiteral("2"),
                          QStringLiteral("glass"));
    {
        gui::ScriptedResponder script(failOnSurprise);
        f2D->activateWindow();
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : static_cast<QWidget*>(f2D), Qt::Key_F9);
        script.verifyDone();
    }
    ASSERT_TRUE(f2D->btnAccept->isEnabled());
    {
        gui::ScriptedResponder script(failOnSurprise);
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4));
        script.verifyDone();
    }
    ASSERT_FALSE(f2D->btnAccept->isEnabled());
    const std::string accepted = stockOnDisk();
    ASSERT_EQ(stockShown(), accepted);
    const QString language = f2D->LanguageName;

    die();
    // No chooser, no agreement: a later start with the accepted stock.
    startAgain();
    EXPECT_EQ(stockShown(), accepted);
    EXPECT_EQ(f2D->LanguageName, language);
    exitByMenu();
    EXPECT_EQ(stockOnDisk(), accepted);

    // Killed again in a later run, with nothing saved in it: the same.
    startAgain();
    die();
    startAgain();
    EXPECT_EQ(stockShown(), accepted);
    exitByMenu();
    EXPECT_EQ(stockOnDisk(), accepted);
}

// A stock save that wrote into the stock file itself (a file a rename
// would take over), cut short by a kill: the next start puts the stock as
// it was before that save back into the file before it reads it, says so
// once naming the file, and shows that stock; the start after says nothing.
TEST_F(StockAcrossStarts, AStockSaveCutShortInsideTheFileIsPutBackAndSaidOnce)
{
    firstStart();
    exitByMenu();
    const std::string saved = stockOnDisk();
    std::string old, stem;
    ASSERT_NO_FATAL_FAILURE(cutStockSaveShort(old, stem));

    startAgain({QStringLiteral("These files were being saved when the program stopped. What each held before that "
                               "save has been put back into it:\n") +
                QString::fromStdString(stockFile())});
    EXPECT_EQ(stockShown(), saved);
    EXPECT_EQ(stockOnDisk(), saved);
    EXPECT_EQ(platform::listFiles(platform::keptCopiesFolder()), std::vector<std::string>{});
    exitByMenu();
    startAgain();
    exitByMenu();
}

// The same, but the stock was saved again after the kill (a colleague's
// save, by a new file): the start leaves it as it is, shows it, and says
// once that it changed since and where the stock before the cut save lies.
TEST_F(StockAcrossStarts, AStockSavedAgainAfterTheKillIsLeftAndTheEarlierOneNamedOnce)
{
    firstStart();
    exitByMenu();
    std::string old, stem;
    ASSERT_NO_FATAL_FAILURE(cutStockSaveShort(old, stem));
    ASSERT_TRUE(platform::writeFileAtomic(stockFile(), old + "<!-- saved since -->\n"));
    const std::string saved = stockOnDisk();

    // The person's own save, whole in its kept copy, is named too.
    const QStringList told =
        startTelling({QStringLiteral("These files were changed after a save of yours into them was cut short when the "
                                     "program stopped, so they were left as they are. What each held before your save "
                                     "is kept in the copy listed after it:\n") +
                      QString::fromStdString(stockFile() + ": " + platform::keptOldOf(stem))});
    ASSERT_NE(f2D, nullptr);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains(QStringLiteral("Your own save into each of these files, whole as you made it, "
                                                     "is kept in the copy listed after the file:\n") +
                                      QString::fromStdString(stockFile() + ": " + platform::keptNewOf(stem))))
        << told.front().toStdString();
    EXPECT_EQ(stockShown(), saved);
    EXPECT_EQ(stockOnDisk(), saved);
    std::string kept;
    ASSERT_TRUE(platform::readFile(platform::keptOldOf(stem), kept));
    EXPECT_EQ(kept, old);
    exitByMenu();
    startAgain();
    exitByMenu();
}

// A first start that finds a stock file with rows (the settings were lost)
// keeps that stock; the sample demand still comes.
TEST_F(StockAcrossStarts, AFirstStartNeverPutsTheSampleOverAStockWithRows)
{
    platform::makeFolders(workingDir());
    stock_array_2d stock;
    stock.add_stock(sheet(1234, 567, 4, u"birch"), 4);
    stock.items[0].defects = {defect(10, 10, 20, 20)};
    ASSERT_TRUE(SaveStockXmlFile(stock, platform::utf8ToUtf16(stockFile())));
    const std::string kept = describe(stock);

    firstStart();
    EXPECT_EQ(stockShown(), kept);
    EXPECT_FALSE(IsDemandGridEmpty(parts(), project)); // the sample demand
    exitByMenu();
    EXPECT_EQ(stockOnDisk(), kept);
}

} // namespace
