/*
 * Tests for the inventory history dialog, run against a temporary home whose work/backup/stock
 * folder holds the backups. They cover which backups are listed, how a selected copy is previewed,
 * restoring one over work/stock2d.xml, how restore failures are reported, the main window's
 * preview hooks, and column widths kept in the registry. The fixture builds a fresh dialog for
 * each test, and its helpers write real stock files or one-byte placeholders. Modal steps are
 * scripted through Answers::expectModal, whose callback acts on the shown dialog and returns a
 * result; callbacks that click a button return None.
 */
#include "dialogs/inventory_history.h"

#include "dialogs/inventory_backups.h"
#include "dialogs/size_field.h"
#include "languages/language_tables.h"
#include "model/stock_as_number_2d.h"
#include "model/stock_history_files.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/registry.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The result of readFile is not checked, so callers compare only the bytes it left in the string.
std::string readBytes(const std::string& path)
{
    std::string bytes;
    platform::readFile(path, bytes);
    return bytes;
}

// One entry per length, each 600 wide and of Oak, added with a second argument of 2; the previews
// read the length back from column 1, so stockOf({900, 950}) shows "900" and "950".
stock_array_2d stockOf(std::initializer_list<int32_t> lengths)
{
    stock_array_2d stock;
    for (int32_t length : lengths) {
        stock_as_number_2d s;
        s.length = length;
        s.width = 600;
        s.material.text = u"Oak";
        stock.add_stock(s, 2);
    }
    return stock;
}

// Every file below a folder with its bytes and time.
std::map<std::string, std::pair<std::string, fs::file_time_type>> snapshot(const std::string& folder)
{
    // Keyed by path, so two snapshots are equal only when the same files exist with the same bytes
    // and write times; the tests use this to prove nothing was written.
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().string()] = {readBytes(entry.path().string()), entry.last_write_time()};
    return files;
}

class InventoryHistory : public ::testing::Test {
protected:
    // English tables are loaded once for the suite so that header texts compare against English
    // strings such as "File name".
    static void SetUpTestSuite() { LoadLanguageEnglish(); }

    void SetUp() override
    {
        // The backup folder must exist before any listing; the dialog is created after it, for
        // each test.
        fs::create_directories(backups());
        dialog = std::make_unique<TfInventoryHistory>();
    }

    std::string work(const std::string& name) const { return home.file("work/" + name); }
    // Ends in a slash, so file names are appended directly.
    std::string backups() const { return work("backup/stock/"); }
    std::u16string workingDir() const { return QString::fromStdString(work("")).toStdU16String(); }
    void backup(const std::string& name, const stock_array_2d& stock) const
    {
        ASSERT_TRUE(SaveStockXmlFile(stock, QString::fromStdString(backups() + name).toStdU16String()));
    }
    // One byte of "x" is not a readable stock file, so a touched name only exercises listing by
    // name.
    void touch(const std::string& name) const { ASSERT_TRUE(platform::writeFileAtomic(backups() + name, "x")); }
    gui::DataGrid& list() { return *dialog->sgInventoryHistory; }
    gui::DataGrid& preview() { return *dialog->pgPreviewHistory; }
    // The listed rows as "name|stamp".
    std::vector<std::string> listed()
    {
        std::vector<std::string> rows;
        // Starts after the fixed header rows, so only data rows are returned.
        for (int row = list().fixedRows(); row < list().rowCount(); ++row)
            rows.push_back((list().cellText(0, row) + QLatin1Char('|') + list().cellText(1, row)).toStdString());
        return rows;
    }
    QString previewLength(int dataRow) { return preview().cellText(1, preview().fixedRows() + dataRow); }

    platform::test::TempHome home;
    gui::test::Answers answers;
    // Held by pointer so a test can destroy and rebuild the dialog and see what its destructor
    // stored.
    std::unique_ptr<TfInventoryHistory> dialog;
};

TEST_F(InventoryHistory, ListsTheBackupsInFolderOrderAndOnlyThoseItCanOpen)
{
    backup("stock2d_2017_3_5_14_2_33.xml", stockOf({1000}));
    backup("stock2d_2016_12_31_23_59_59.xml", stockOf({900}));
    // Extensions keep their case (.xtx, .CSV), and the stamp is shown as Y/M/D;H:M:S without
    // padding.
    touch("TAVRENOS2D_2015_1_2_3_4_5.xtx");
    touch("my_stock_2018_1_1_0_0_0.CSV");
    touch("notes_2017_1_1_1_1_1.txt");         // not a stock file
    touch("stock2d.xml");                       // no time stamp
    touch("stock2d_2017_x_5_14_2_33.xml");      // not a time stamp
    touch("_2017_1_1_1_1_1.xml");               // no base name
    touch("stock2d_2017_03_05_14_02_33.xml");   // its row would name another file
    touch("stock2d _2017_3_5_14_2_33.xlsx");    // the same, by a blank
    backup("stock2d_2017_3_5_14_2_33-2.xml", stockOf({1100})); // the second save of that second
    touch("stock2d_2017_3_5_14_2_33-1.xml");    // no copy is numbered 1
    fs::create_directories(backups() + "old_2017_1_1_1_1_1.xml"); // a folder

    FillStockBackupList(list(), workingDir());
    // Rows follow byte order of the file names: "T" < "m" < "s", and within stock2d "-" (0x2D)
    // sorts before "." (0x2E), so the "-2" copy of 14:2:33 comes before the plain one.
    EXPECT_EQ(listed(), (std::vector<std::string>{"TAVRENOS2D.xtx|2015/1/2;3:4:5", "my_stock.CSV|2018/1/1;0:0:0",
                                                  "stock2d.xml|2016/12/31;23:59:59", "stock2d.xml|2017/3/5;14:2:33-2",
                                                  "stock2d.xml|2017/3/5;14:2:33"}));
    // Row 0 is the header row of the list.
    EXPECT_EQ(list().cellText(0, 0), QStringLiteral("File name"));
    EXPECT_EQ(list().cellText(1, 0), QStringLiteral("Creation date(Y/M/D;H:M:S)"));
    // StockBackupFileName reverses the listing: the stamp's "/", ";" and ":" become "_", it is put
    // before the extension, and a "-2" suffix is kept.
    EXPECT_EQ(StockBackupFileName(QStringLiteral("stock2d.xml"), QStringLiteral("2017/3/5;14:2:33")),
              u"stock2d_2017_3_5_14_2_33.xml");
    EXPECT_EQ(StockBackupFileName(QStringLiteral("stock2d.xml"), QStringLiteral("2017/3/5;14:2:33-2")),
              u"stock2d_2017_3_5_14_2_33-2.xml");
    EXPECT_EQ(StockBackupFileName(QStringLiteral("stock"), QStringLiteral("2017/3/5;14:2:33")), u"stock_2017_3_5_14_2_33");
    // A name containing a path part yields an empty name instead of a file outside the folder.
    EXPECT_TRUE(StockBackupFileName(QStringLiteral("../stock.xml"), QStringLiteral("1/1/1;1:1:1")).empty());
}

TEST_F(InventoryHistory, PreviewsTheFirstRowOnShowAndEachSelectedRowWithoutWritingAnything)
{
    backup("stock2d_2016_1_1_0_0_0.xml", stockOf({900, 950}));
    backup("stock2d_2017_1_1_0_0_0.xml", stockOf({1000}));
    backup("stock2d_2018_1_1_0_0_0.xml", stock_array_2d{});
    backup("stock2d_2019_1_1_0_0_0.xml", stockOf({1200}));
    // Taken before showing, to prove that previewing changes no file.
    const auto before = snapshot(work(""));

    // Preset to a non-empty value so the test can see that Cancel clears it.
    std::u16string restored = u"unchanged";
    answers.expectModal(
        [&](gui::Form&) {
            EXPECT_EQ(preview().cellText(0, 0), QStringLiteral("#"));
            EXPECT_EQ(preview().cellText(8, 0), QStringLiteral("Trim"));
            EXPECT_EQ(preview().cellText(9, 1), QStringLiteral("Left"));
            // On show, the first listed copy (2016, two lengths) is previewed without any
            // selection.
            EXPECT_EQ(preview().dataRowCount(), 2);
            EXPECT_EQ(previewLength(0), QStringLiteral("900"));
            EXPECT_EQ(previewLength(1), QStringLiteral("950"));

            // Row 2 is the second copy, 2017, with the single length 1000.
            EXPECT_TRUE(list().setFocusCell(0, 2));
            EXPECT_EQ(preview().dataRowCount(), 1);
            EXPECT_EQ(previewLength(0), QStringLiteral("1000"));
            EXPECT_TRUE(preview().isChecked(0, 2));

            // A copy without stock: one empty row.
            EXPECT_TRUE(list().setFocusCell(0, 3));
            EXPECT_EQ(preview().dataRowCount(), 1);
            EXPECT_TRUE(previewLength(0).isEmpty());

            // A copy that is gone: the preview keeps what it showed.
            EXPECT_TRUE(list().setFocusCell(0, 1));
            // The 2019 copy is deleted after the list was filled, so its row still exists but
            // cannot be read.
            fs::remove(backups() + "stock2d_2019_1_1_0_0_0.xml");
            EXPECT_TRUE(list().setFocusCell(0, 4));
            EXPECT_EQ(list().focusCell().row, 4);
            // Data row 1 still shows 950 from the 2016 copy that was selected last.
            EXPECT_EQ(previewLength(1), QStringLiteral("950"));
            // The button decides the result, so the callback returns None.
            dialog->bbCancel->click();
            return gui::ModalResult::None;
        },
        QStringLiteral("fInventoryHistory"));
    EXPECT_EQ(ShowInventoryHistory(*dialog, workingDir(), restored), gui::ModalResult::Cancel);
    EXPECT_TRUE(restored.empty());
    auto after = snapshot(work(""));
    // The deleted copy must not have been recreated; every other file must match in bytes and
    // time.
    EXPECT_EQ(after.erase(backups() + "stock2d_2019_1_1_0_0_0.xml"), 0u);
    auto expected = before;
    expected.erase(backups() + "stock2d_2019_1_1_0_0_0.xml");
    EXPECT_EQ(after, expected);
}

TEST_F(InventoryHistory, RestoreReturns100AndTheSelectedCopyReplacesTheStockFile)
{
    backup("stock2d_2016_1_1_0_0_0.xml", stockOf({900}));
    backup("stock2d_2017_1_1_0_0_0.xml", stockOf({1000}));
    // A current stock file with length 5, which the restore must overwrite.
    ASSERT_TRUE(SaveStockXmlFile(stockOf({5}), QString::fromStdString(work("stock2d.xml")).toStdU16String()));

    std::u16string restored;
    answers.expectModal([&](gui::Form&) {
        // Row 2 is the 2017 copy; its column 1 is focused, showing that the column does not
        // matter.
        EXPECT_TRUE(list().setFocusCell(1, 2));
        dialog->bbRestore->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(ShowInventoryHistory(*dialog, workingDir(), restored), TfInventoryHistory::kRestoreResult);
    // The restored path is the row's base name joined to the working folder.
    EXPECT_EQ(restored, QString::fromStdString(work("stock2d.xml")).toStdU16String());
    EXPECT_EQ(readBytes(work("stock2d.xml")), readBytes(backups() + "stock2d_2017_1_1_0_0_0.xml"));
}

TEST_F(InventoryHistory, AnEmptyFolderListsOneEmptyRowAndRestoreDoesNothing)
{
    // Filled while the folder is empty, giving a single empty row.
    FillStockBackupList(list(), workingDir());
    backup("x_2017_1_1_0_0_0.xml", stockOf({700}));
    // The row is written by hand and previewed through FormShow, then its file is removed, leaving
    // a stale preview.
    list().setCellText(0, 1, QStringLiteral("x.xml"));
    list().setCellText(1, 1, QStringLiteral("2017/1/1;0:0:0"));
    dialog->WorkingDir = workingDir();
    dialog->FormShow();
    ASSERT_EQ(previewLength(0), QStringLiteral("700"));
    fs::remove(backups() + "x_2017_1_1_0_0_0.xml");

    std::u16string restored;
    answers.expectModal([&](gui::Form&) {
        // Showing refills the list from the empty folder, while the preview keeps 700.
        EXPECT_EQ(list().dataRowCount(), 1);
        EXPECT_TRUE(list().cellText(0, 1).isEmpty());
        EXPECT_EQ(previewLength(0), QStringLiteral("700"));
        return TfInventoryHistory::kRestoreResult;
    });
    EXPECT_EQ(ShowInventoryHistory(*dialog, workingDir(), restored), TfInventoryHistory::kRestoreResult);
    EXPECT_TRUE(restored.empty());
    // No stock2d.xml is created, and the backup folder holds no files.
    EXPECT_TRUE(snapshot(work("")).empty());
}

TEST_F(InventoryHistory, TheMainWindowsHooksLayOutFillAndReadThePreview)
{
    int layouts = 0, writes = 0, legacyReads = 0, frees = 0;
    std::u16string legacyPath;
    InventoryPreviewHooks hooks;
    // The hooks count their calls and delegate to the plain preview functions, apart from the
    // legacy reader, which returns fixed stock.
    hooks.layoutGrid = [&](gui::DataGrid& g) {
        ++layouts;
        LayoutPlainStockPreview(g);
    };
    hooks.stockToGrid = [&](const stock_array_2d& s, gui::DataGrid& g, const QList<QPixmap>& images) {
        ++writes;
        PlainStockToPreview(s, g, images);
    };
    hooks.readLegacyStockFile = [&](stock_array_2d& s, const std::u16string& path) {
        ++legacyReads;
        legacyPath = path;
        s = stockOf({321});
        return true;
    };
    hooks.freeStockDefects = [&](gui::DataGrid&) { ++frees; };
    dialog->setPreviewHooks(hooks);
    // Setting the hooks lays out the preview grid at once, and only once.
    EXPECT_EQ(layouts, 1);

    // The placeholder is never parsed as XML: the legacy reader supplies a length of 321 for it.
    touch("TAVRENOS2D_2015_1_2_3_4_5.XTX");
    std::u16string restored;
    answers.expectModal([&](gui::Form&) {
        EXPECT_EQ(legacyReads, 1);
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(previewLength(0), QStringLiteral("321"));
        return gui::ModalResult::Cancel;
    });
    EXPECT_EQ(ShowInventoryHistory(*dialog, workingDir(), restored), gui::ModalResult::Cancel);
    // The reader receives the full backup path, with the extension's case unchanged.
    EXPECT_EQ(legacyPath, QString::fromStdString(backups() + "TAVRENOS2D_2015_1_2_3_4_5.XTX").toStdU16String());
    EXPECT_EQ(frees, 1); // closing releases the rows' defect lists
}

struct RestoreFailure {
    const char* name;
    // Runs inside the modal callback, after the list is filled, so the listed copy or the target
    // is broken just before the restore.
    std::function<void(const std::string& backups, const std::string& work)> breakIt;
    QString message;
    friend void PrintTo(const RestoreFailure& c, std::ostream* os) { *os << c.name; }
};

class InventoryRestoreFailures : public InventoryHistory, public ::testing::WithParamInterface<RestoreFailure> {};

TEST_P(InventoryRestoreFailures, AreNamedAndRestoreNothing)
{
    backup("stock2d_2017_1_1_0_0_0.xml", stockOf({1000}));
    std::u16string restored;
    answers.expectModal([&](gui::Form&) {
        GetParam().breakIt(backups(), work(""));
        // Registered before the callback returns the restore result, so the restore attempt must
        // show a message with this text.
        answers.expectMessage(GetParam().message);
        return TfInventoryHistory::kRestoreResult;
    });
    EXPECT_EQ(ShowInventoryHistory(*dialog, workingDir(), restored), TfInventoryHistory::kRestoreResult);
    EXPECT_TRUE(restored.empty());
}

const RestoreFailure kRestoreFailures[] = {
    {"TheCopyIsGone", [](const std::string& b, const std::string&) { fs::remove(b + "stock2d_2017_1_1_0_0_0.xml"); },
     QStringLiteral("The backup cannot be read:")},
    {"TheStockFileCannotBeWritten", [](const std::string&, const std::string& w) { fs::create_directories(w + "stock2d.xml"); },
     QStringLiteral("Cannot save the file:")},
};

INSTANTIATE_TEST_SUITE_P(Cases, InventoryRestoreFailures, ::testing::ValuesIn(kRestoreFailures),
                         [](const ::testing::TestParamInfo<RestoreFailure>& info) { return std::string(info.param.name); });

TEST_F(InventoryHistory, KeepsItsWidthsInTheRegistry)
{
    list().setColWidth(1, 150);
    preview().setColWidth(13, 44);
    // Destroying the dialog writes its widths to the registry.
    dialog.reset();
    {
        platform::Registry registry;
        ASSERT_TRUE(registry.openKey(dialogs::kRegistryKey, false));
        EXPECT_EQ(registry.readInteger("InventoryHistoryColWidths1"), 150);
        EXPECT_EQ(registry.readInteger("PreviewHistoryColWidths13"), 44);
        // 304 is what the destructor stored for the untouched panel width.
        EXPECT_EQ(registry.readInteger("InventoryHistoryWidth"), 304);
        // A width below the minimum, to check that loading raises it to kSmallestPanelWidth.
        registry.writeInteger("InventoryHistoryWidth", 20);
    }
    dialog = std::make_unique<TfInventoryHistory>();
    EXPECT_EQ(list().colWidth(1), 150);
    EXPECT_EQ(preview().colWidth(13), 44);
    EXPECT_EQ(dialog->previewPanelWidth(), TfInventoryHistory::kSmallestPanelWidth);

    // Only the first list width stored: it alone is applied.
    dialog.reset();
    {
        platform::Registry registry;
        ASSERT_TRUE(registry.openKey(dialogs::kRegistryKey, false));
        registry.writeInteger("InventoryHistoryColWidths0", 120);
        registry.deleteValue("InventoryHistoryColWidths1");
    }
    dialog = std::make_unique<TfInventoryHistory>();
    EXPECT_EQ(list().colWidth(0), 120);
    // Column 1 keeps its default of 204 once its stored width is gone.
    EXPECT_EQ(list().colWidth(1), 204);
    // The preview's stored 44 is not applied either when the list's second width is missing.
    EXPECT_NE(preview().colWidth(13), 44);
}

} // namespace
