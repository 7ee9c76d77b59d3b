#include "output/import_data.h"

#include "languages/language_tables.h"
#include "languages/own_text.h"
#include "languages/select_language.h"
#include "languages/slot_qstring.h"
#include "model/fractional_text.h"
#include "model/project_settings.h"
#include "output/import_table_reader.h"
#include "output/print_options.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/tests/drawn_texts.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/gui/tests/xls_builder.h"
#include "platform/locale.h"
#include "platform/registry.h"
#include "platform/tests/temp_home.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "output/tests/list_separators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using gui::ModalResult;

using output::test::Separators;

std::u16string toU16(const std::string& s)
{
    return platform::utf8ToUtf16(s);
}

fractional_double parsedSize(const char16_t* text)
{
    return ParseFraction(text);
}

QStringList headers(const TfImportData& d)
{
    QStringList texts;
    for (int col = 0; col < d.pgData->colCount(); ++col)
        texts << d.pgData->cellText(col, 0);
    return texts;
}

// Plays the person choosing a field in a column's header list.
void choose(TfImportData& d, int col, const QString& caption)
{
    d.pgDataGetEditControl(col, 0);
    const int index = d.cbColumnsName->findText(caption, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    ASSERT_GE(index, 0) << caption.toStdString();
    emit d.cbColumnsName->activated(index);
}

TfImportData& dialogOf(gui::Form& form)
{
    return static_cast<TfImportData&>(form);
}

// The dialog in temporary folders, installed as the import hook with its own
// settings object.
class ImportDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
    void SetUp() override
    {
        dialog = std::make_unique<TfImportData>(nullptr, settings);
        previousHook = SetExchangeImportHook([this](ExchangeTableImport& r) { return dialog->ImportTable(r); });
    }
    void TearDown() override
    {
        SetExchangeImportHook(previousHook);
        dialog.reset();
    }

    std::string file(const std::string& name, const std::string& bytes)
    {
        const std::string path = home.file(name);
        EXPECT_TRUE(platform::writeFileAtomic(path, bytes));
        return path;
    }
    std::string workbook(const std::string& name, const platform::SpreadsheetTable& table)
    {
        const std::string path = home.file(name);
        std::string error;
        EXPECT_TRUE(platform::writeXlsx(path, table, &error)) << error;
        return path;
    }
    std::vector<int32_t> demandOrder() const
    {
        return {settings.import_parts_order, settings.import_parts_order + settings.import_parts_order_count};
    }
    std::vector<int32_t> stockOrder() const
    {
        return {settings.import_stock_order, settings.import_stock_order + settings.import_stock_order_count};
    }

    platform::test::TempHome home;
    Separators separators{';', '.'};
    class project settings;
    std::unique_ptr<TfImportData> dialog;
    ExchangeImportHook previousHook;
};

// A demand whose columns come in another order than any preset, under a
// header row of its own.
const char* const kDemandCsv = "Qty;Width;Label;Length;Rot\r\n"
                               "3;300 3/32;Shelf;800;0\r\n"
                               "1; 400 ;Door;1200.5;\r\n"
                               ";;;;\r\n";

TEST_F(ImportDialog, DemandFromDelimitedFileThroughTheMapping)
{
    const std::string path = file("order.csv", kDemandCsv);
    gui::test::Answers answers;
    answers.expectModal(
        [](gui::Form& form) {
            TfImportData& d = dialogOf(form);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Import the data. - order.csv"));
            EXPECT_TRUE(d.DemandMode);
            // Preset from the first-start order: Length, Width, Quantity,
            // Material, and the fifth column's field of this mode: the
            // order's Grain is the Rotation without grain mode.
            EXPECT_EQ(headers(d), QStringList({"#", "Length", "Width", "Quantity", "Material", "Rotation"}));
            EXPECT_EQ(d.cbColumnsName->count(), 16);
            EXPECT_EQ(d.cbColumnsName->itemText(5), QStringLiteral("Rotation"));
            EXPECT_EQ(d.cbColumnsName->findText(QStringLiteral("Grain")), -1);

            choose(d, 1, QStringLiteral("Quantity")); // column 3 takes column 1's Length
            EXPECT_EQ(headers(d), QStringList({"#", "Quantity", "Width", "Length", "Material", "Rotation"}));
            choose(d, 3, QStringLiteral("Label"));
            choose(d, 4, QStringLiteral("Length"));
            choose(d, 5, QStringLiteral("Rotation"));
            EXPECT_EQ(headers(d), QStringList({"#", "Quantity", "Width", "Label", "Length", "Rotation"}));

            // The file's own header row is still checked: its Qty is no number.
            d.bbOk->click();
            EXPECT_EQ(d.modalResult(), ModalResult::None);
            EXPECT_EQ(d.pgData->focusCell(), (gui::GridCoord{1, 1}));
            d.pgData->setChecked(0, 1, false);
            EXPECT_EQ(d.pgData->cellFontColor(2, 1), QColor(Qt::red));
            d.bbOk->click();
            return ModalResult::None;
        },
        "fImportData");
    answers.expectMessage(QStringLiteral("Invalid number [Qty]\nRow 1, column 1 (Quantity)"));

    parts_array_2d parts;
    TSimpleExtraComponentsList* components = nullptr;
    ASSERT_TRUE(LoadDemandFile(parts, components, toU16(path), false));
    ASSERT_EQ(parts.count, 2); // the row of separators only makes no part
    EXPECT_TRUE(parts.items[0].length == 800);
    EXPECT_TRUE(parts.items[0].width == parsedSize(u"300 1/8")); // rounded up to the 1/16 setting
    EXPECT_EQ(parts.items[0].quantity, 3);
    EXPECT_EQ(parts.items[0].label.text, u"Shelf");
    EXPECT_EQ(parts.items[0].allow_rotation, 0);
    EXPECT_EQ(parts.items[0].grain, 255);
    EXPECT_EQ(parts.items[0].source_row, 2);
    EXPECT_TRUE(parts.items[1].length == parsedSize(u"1200.5"));
    EXPECT_TRUE(parts.items[1].width == 400);
    EXPECT_EQ(parts.items[1].allow_rotation, 1); // blank: may turn
    EXPECT_EQ(dialog->pgData->cellText(2, 2), QStringLiteral("300 1/8"));

    EXPECT_EQ(demandOrder(), std::vector<int32_t>({0, 3, 2, 7, 1, 5}));
    const std::vector<int32_t> map(settings.DemandImportColumns, settings.DemandImportColumns + 19);
    EXPECT_EQ(map, std::vector<int32_t>({0, 4, 2, 1, -1, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 5, -1}));

    // A second file of the same layout shows the same header, from the
    // stored order; Cancel then changes nothing.
    answers.expectModal(
        [](gui::Form& form) {
            TfImportData& d = dialogOf(form);
            EXPECT_EQ(headers(d), QStringList({"#", "Quantity", "Width", "Label", "Length", "Rotation"}));
            choose(d, 2, QStringLiteral("Customer"));
            d.bbCancel->click();
            return ModalResult::None;
        },
        "fImportData");
    parts_array_2d kept = parts;
    EXPECT_FALSE(LoadDemandFile(kept, components, toU16(path), false));
    EXPECT_EQ(kept.count, 2);
    EXPECT_TRUE(kept.items[0].length == 800);
    EXPECT_EQ(demandOrder(), std::vector<int32_t>({0, 3, 2, 7, 1, 5}));
    EXPECT_EQ(std::vector<int32_t>(settings.DemandImportColumns, settings.DemandImportColumns + 19), map);
}

TEST_F(ImportDialog, StockFromWorkbookThroughTheMapping)
{
    platform::SpreadsheetTable table;
    const char16_t* titles[] = {u"Price", u"Length", u"Width", u"Qty", u"Grain", u"Note"};
    for (int c = 0; c < 6; ++c) table.setText(0, c, titles[c]);
    table.setText(1, 0, u" 12.5");
    table.setNumber(1, 1, 2800);
    table.setNumber(1, 2, 2070.5);
    table.setNumber(1, 3, 2);
    table.setNumber(1, 4, 1);
    table.setText(1, 5, u"kept");
    table.setNumber(2, 1, 1000);
    table.setText(2, 4, u"-1");
    const std::string path = workbook("stock.xlsx", table);

    gui::test::Answers answers;
    answers.expectModal(
        [](gui::Form& form) {
            TfImportData& d = dialogOf(form);
            EXPECT_FALSE(d.DemandMode);
            EXPECT_EQ(d.cbColumnsName->count(), 13); // grain mode offers Grain
            EXPECT_EQ(headers(d), QStringList({"#", "Length", "Width", "Quantity", "Material", "Grain", "Label"}));
            choose(d, 1, QStringLiteral("Price"));
            choose(d, 2, QStringLiteral("Length"));
            choose(d, 3, QStringLiteral("Width"));
            choose(d, 4, QStringLiteral("Quantity"));
            choose(d, 6, QString()); // the empty item: no field, nothing swapped
            EXPECT_EQ(headers(d), QStringList({"#", "Price", "Length", "Width", "Quantity", "Grain", ""}));
            d.pgData->setChecked(0, 1, false);
            d.bbOk->click();
            return ModalResult::None;
        },
        "fImportData");

    stock_array_2d stock;
    ASSERT_TRUE(LoadStockFile(stock, toU16(path), true));
    ASSERT_EQ(stock.count, 2);
    EXPECT_DOUBLE_EQ(stock.items[0].price, 12.5);
    EXPECT_TRUE(stock.items[0].length == 2800);
    EXPECT_TRUE(stock.items[0].width == parsedSize(u"2070.5"));
    EXPECT_EQ(stock.items[0].quantity, 2);
    EXPECT_EQ(stock.items[0].grain, 1);
    EXPECT_EQ(stock.items[0].label.text, u"");
    EXPECT_TRUE(stock.items[1].length == 1000);
    EXPECT_EQ(stock.items[1].quantity, 1);
    EXPECT_EQ(stock.items[1].grain, 255); // -1: not set
    EXPECT_DOUBLE_EQ(stock.items[1].price, 0.0);
    EXPECT_EQ(stockOrder(), std::vector<int32_t>({0, 12, 1, 2, 3, 5, 0}));
    const std::vector<int32_t> map(settings.StockImportColumns, settings.StockImportColumns + 14);
    EXPECT_EQ(map, std::vector<int32_t>({0, 2, 3, 4, -1, -1, -1, -1, -1, -1, -1, 1, 0, 5}));

    // Without grain mode the list offers no Grain, yet a preset Grain header
    // still maps.
    answers.expectModal(
        [](gui::Form& form) {
            TfImportData& d = dialogOf(form);
            EXPECT_EQ(d.cbColumnsName->count(), 12);
            EXPECT_EQ(d.cbColumnsName->findText(QStringLiteral("Grain")), -1);
            EXPECT_EQ(d.pgData->cellText(5, 0), QStringLiteral("Grain"));
            d.pgData->setChecked(0, 1, false);
            d.bbOk->click();
            return ModalResult::None;
        },
        "fImportData");
    ASSERT_TRUE(LoadStockFile(stock, toU16(path), false));
    EXPECT_EQ(stock.items[0].grain, 1);
}

// The demand's fifth column holds the rotation, or the grain in grain mode:
// an order stored in one mode presets the other mode's field there, never a
// field the mode neither shows nor offers.
TEST_F(ImportDialog, TheFifthColumnIsPresetAsTheModesField)
{
    const std::string path = file("fifth.csv", "800;400;1;Oak;2\r\n900;500;1;Oak;0\r\n");
    const int32_t rotationOrder[] = {0, 1, 2, 3, 4, 5};
    settings.set_import_parts_order(rotationOrder, 6);
    gui::test::Answers answers;
    // Grain mode: the stored Rotation heads the column as Grain, and a
    // grain 2 is taken as one.
    answers.expectModal(
        [](gui::Form& form) {
            TfImportData& d = dialogOf(form);
            EXPECT_EQ(headers(d), QStringList({"#", "Length", "Width", "Quantity", "Material", "Grain"}));
            d.bbOk->click();
            return ModalResult::None;
        },
        "fImportData");
    // Nothing in the file said so: the load says what the column was read as.
    answers.expectMessage(QStringLiteral("fifth.csv has no title row, so its column 5 was read as Grain"));
    parts_array_2d parts;
    TSimpleExtraComponentsList* components = nullptr;
    ASSERT_TRUE(LoadDemandFile(parts, components, toU16(path), true));
    ASSERT_EQ(parts.count, 2);
    EXPECT_EQ(parts.items[0].grain, 2);
    // The file says nothing of turning: the hidden Rotation is not set,
    // which the grid shows ticked, as a new piece has it.
    EXPECT_EQ(parts.items[0].allow_rotation, 255);
    EXPECT_EQ(parts.items[1].grain, 0);
    EXPECT_EQ(parts.items[1].allow_rotation, 255);
    EXPECT_EQ(demandOrder(), std::vector<int32_t>({0, 1, 2, 3, 4, 6}));

    // Back without grains: the stored Grain heads it as Rotation, and a 0
    // forbids the turn.
    const std::string rotations = file("turns.csv", "800;400;1;Oak;0\r\n900;500;1;Oak;\r\n");
    answers.expectModal(
        [](gui::Form& form) {
            TfImportData& d = dialogOf(form);
            EXPECT_EQ(headers(d), QStringList({"#", "Length", "Width", "Quantity", "Material", "Rotation"}));
            d.bbOk->click();
            return ModalResult::None;
        },
        "fImportData");
    answers.expectMessage(QStringLiteral("turns.csv has no title row, so its column 5 was read as Rotation"));
    ASSERT_TRUE(LoadDemandFile(parts, components, toU16(rotations), false));
    ASSERT_EQ(parts.count, 2);
    EXPECT_EQ(parts.items[0].allow_rotation, 0);
    EXPECT_EQ(parts.items[0].grain, 255);
    EXPECT_EQ(parts.items[1].allow_rotation, 1); // blank: may turn, as a paste reads it

    // An order naming both keeps the mode's own in its column; the other
    // column gets no field rather than the same one twice.
    const int32_t bothOrder[] = {0, 5, 2, 3, 4, 6};
    settings.set_import_parts_order(bothOrder, 6);
    answers.expectModal(
        [](gui::Form& form) {
            TfImportData& d = dialogOf(form);
            EXPECT_EQ(headers(d), QStringList({"#", "", "Width", "Quantity", "Material", "Grain"}));
            d.bbCancel->click();
            return ModalResult::None;
        },
        "fImportData");
    EXPECT_FALSE(LoadDemandFile(parts, components, toU16(path), true));
    answers.verifyDone();
}

TEST_F(ImportDialog, ACellBeingTypedIsCheckedAndNothingTypedIsLost)
{
    const std::string path = file("typed.csv", "800;400;2\r\n900;500;1\r\n");
    gui::test::Answers answers;
    answers.expectModal(
        [](gui::Form& form) {
            TfImportData& d = dialogOf(form);
            EXPECT_TRUE(d.pgData->setFocusCell(1, 2));
            EXPECT_TRUE(d.pgData->beginEdit());
            d.pgData->setEditorText(QStringLiteral("9OO"));
            d.bbOk->click(); // the open edit is part of what is confirmed
            EXPECT_EQ(d.modalResult(), ModalResult::None);
            EXPECT_EQ(d.pgData->cellText(1, 2), QStringLiteral("9OO"));
            EXPECT_EQ(d.pgData->cellText(2, 1), QStringLiteral("400")); // nothing else touched
            EXPECT_EQ(d.pgData->focusCell(), (gui::GridCoord{1, 2}));
            EXPECT_TRUE(d.pgData->beginEdit());
            d.pgData->setEditorText(QStringLiteral("900 1/2"));
            d.bbOk->click();
            return ModalResult::None;
        },
        "fImportData");
    answers.expectMessage(QStringLiteral("[9OO]\nRow 2, column 1 (Length)"));
    parts_array_2d parts;
    TSimpleExtraComponentsList* components = nullptr;
    ASSERT_TRUE(LoadDemandFile(parts, components, toU16(path), false));
    ASSERT_EQ(parts.count, 2);
    EXPECT_TRUE(parts.items[1].length == parsedSize(u"900 1/2"));
}

TEST_F(ImportDialog, WithoutALengthOrWidthColumnTheDialogStaysOpen)
{
    const std::string path = file("plain.csv", "800;400;2\r\n");
    gui::test::Answers answers;
    answers.expectModal(
        [](gui::Form& form) {
            TfImportData& d = dialogOf(form);
            choose(d, 1, QString());
            choose(d, 2, QString());
            d.bbOk->click();
            EXPECT_EQ(d.modalResult(), ModalResult::None);
            // After a failed OK the close box is refused; Cancel still closes.
            d.setModalResult(ModalResult::Cancel);
            EXPECT_EQ(d.modalResult(), ModalResult::None);
            d.bbCancel->click();
            EXPECT_EQ(d.modalResult(), ModalResult::Cancel);
            return ModalResult::None;
        },
        "fImportData");
    answers.expectMessage(QStringLiteral("No column is headed Length or Width"));
    parts_array_2d parts;
    TSimpleExtraComponentsList* components = nullptr;
    EXPECT_FALSE(LoadDemandFile(parts, components, toU16(path), false));
    EXPECT_EQ(parts.count, 0);

    // A table without anything to import needs no mapping: OK gives no part.
    answers.expectModal(
        [](gui::Form& form) {
            TfImportData& d = dialogOf(form);
            choose(d, 1, QString());
            choose(d, 2, QString());
            d.pgData->setChecked(0, 1, false);
            d.bbOk->click();
            return ModalResult::None;
        },
        "fImportData");
    parts.resize(2);
    EXPECT_TRUE(LoadDemandFile(parts, components, toU16(path), false));
    EXPECT_EQ(parts.count, 0);
}

TEST_F(ImportDialog, AHeaderChosenInACancelledImportDoesNotCarryOver)
{
    const std::string path = file("three.csv", "800;400;2\r\n");
    gui::test::Answers answers;
    // A first import leaves column 3 without a field (its stored code 0).
    answers.expectModal(
        [](gui::Form& form) {
            TfImportData& d = dialogOf(form);
            choose(d, 3, QString());
            d.bbOk->click();
            return ModalResult::None;
        },
        "fImportData");
    answers.expectModal(
        [](gui::Form& form) {
            TfImportData& d = dialogOf(form);
            EXPECT_EQ(d.pgData->cellText(3, 0), QString());
            choose(d, 3, QStringLiteral("Customer"));
            d.bbCancel->click();
            return ModalResult::None;
        },
        "fImportData");
    answers.expectModal(
        [](gui::Form& form) {
            EXPECT_EQ(headers(dialogOf(form)), QStringList({"#", "Length", "Width", ""}));
            return ModalResult::Cancel;
        },
        "fImportData");
    parts_array_2d parts;
    TSimpleExtraComponentsList* components = nullptr;
    ASSERT_TRUE(LoadDemandFile(parts, components, toU16(path), false));
    EXPECT_EQ(parts.items[0].quantity, 1);
    EXPECT_FALSE(LoadDemandFile(parts, components, toU16(path), false));
    EXPECT_FALSE(LoadDemandFile(parts, components, toU16(path), false));
    EXPECT_EQ(demandOrder(), std::vector<int32_t>({0, 1, 2, 0}));
}

// Tables far beyond any demand are refused with a message before a preview
// is made of them, and no dialog opens.
TEST_F(ImportDialog, HugeTablesAreRefused)
{
    platform::SpreadsheetTable farRow;
    farRow.setNumber(0, 0, 800);
    farRow.setNumber(kMaxImportRows + 10, 1, 400);
    platform::SpreadsheetTable farColumn;
    farColumn.setNumber(0, 0, 800);
    farColumn.setNumber(0, kMaxImportColumns + 5, 400);
    std::string wideLine(3000, ';');
    wideLine += "\r\n";

    // An older workbook whose sheet declares 65536 rows by 256 columns.
    std::string stream = xls_test::workbookStream();
    const std::string dimension("\x00\x02\x0E\x00\x00\x00\x00\x00\x03\x00\x00\x00", 12);
    const size_t at = stream.find(dimension);
    ASSERT_NE(at, std::string::npos);
    stream.replace(at + 8, 4, std::string("\x00\x00\x01\x00", 4));
    stream.replace(at + 14, 2, std::string("\x00\x01", 2));

    const std::string files[] = {workbook("far-row.xlsx", farRow), workbook("far-column.xlsx", farColumn),
                                 file("wide.csv", wideLine), file("declared.xls", xls_test::compoundFile(stream))};
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        gui::test::Answers answers;
        answers.expectMessage(QStringLiteral("too large"));
        parts_array_2d parts;
        parts.resize(1);
        TSimpleExtraComponentsList* components = nullptr;
        EXPECT_FALSE(LoadDemandFile(parts, components, toU16(path), false));
        EXPECT_EQ(parts.count, 1);
    }

    // The reader leaves an earlier preview as it was.
    platform::SpreadsheetTable preview(3, 4);
    preview.setText(1, 1, u"earlier");
    std::string error;
    EXPECT_FALSE(ImportExcelToGrid(preview, files[0], &error));
    EXPECT_NE(error.find("too large to import"), std::string::npos) << error;
    EXPECT_EQ(preview.rowCount(), 3);
    EXPECT_EQ(preview.cell(1, 1).text, u"earlier");
    EXPECT_EQ(ReadCsvToGrid(preview, files[2], ';', &error), 0);
    EXPECT_EQ(preview.cell(1, 1).text, u"earlier");
}

TEST_F(ImportDialog, ColumnWidthsAreKeptInTheSettingsStore)
{
    dialog->pgData->setColWidth(0, 30);
    dialog->pgData->setColWidth(3, 140);
    dialog.reset();
    platform::Registry registry;
    ASSERT_TRUE(registry.openKey(output::kRegistryKey, false));
    EXPECT_EQ(registry.readInteger("ImportDemandColsWidth0"), 30);
    EXPECT_EQ(registry.readInteger("ImportDemandColsWidth18"), 64);
    registry.writeInteger("ImportDemandColsWidth5", -7); // bounded when read
    registry.closeKey();

    TfImportData again(nullptr, settings);
    EXPECT_EQ(again.pgData->colWidth(3), 140);
    EXPECT_EQ(again.pgData->colWidth(5), 0);
    EXPECT_EQ(again.pgData->colWidth(4), 64);
}

TEST_F(ImportDialog, AClickOnAHeaderCellOpensTheListOfFields)
{
    TfImportData& d = *dialog;
    // As ImportTable prepares it, shown without a modal session.
    d.cbColumnsName->addItems(importFieldChoices(ImportKind::Demand, false));
    d.pgData->setColCount(3);
    d.pgData->setRowCount(2);
    ASSERT_TRUE(gui::test::showActive(d));
    const QRect header = d.pgData->cellRect(2, 0);
    ASSERT_FALSE(header.isEmpty());
    QTest::mouseClick(d.pgData->viewport(), Qt::LeftButton, {}, header.center());
    EXPECT_TRUE(d.cbColumnsName->isVisible());
    EXPECT_EQ(d.cbColumnsName->geometry(), header);
    d.cbColumnsName->hidePopup();
    emit d.cbColumnsName->activated(d.cbColumnsName->findText(QStringLiteral("Quantity")));
    EXPECT_FALSE(d.cbColumnsName->isVisible());
    EXPECT_EQ(d.pgData->cellText(2, 0), QStringLiteral("Quantity"));
    d.hide();
}

// A wide file in each language: the dialog stays on the screen with its
// OK button (its table scrolls), every title reads in full beside its list
// arrow, Cancel speaks the language, and Return in the table presses OK.
class ImportDialogLanguage : public ImportDialog, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        SelectLanguage("English");
        ImportDialog::TearDown();
    }
};

TEST_P(ImportDialogLanguage, AWideFileFitsTheScreenWithReadableTitlesAndReturnPressesOk)
{
    SelectLanguage(GetParam());
    // Fifteen columns, each with a field, the long band and grinding titles
    // among them.
    const int32_t codes[] = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 5};
    settings.set_import_parts_order(codes, 16);
    const std::string path = file("wide.csv", "800;300;2;Oak;Shelf;ABS;ABS;PVC;PVC;1;1;1;1;John;1\r\n"
                                              "600;200;1;Oak;Door;;;;;;;;;;0\r\n");
    gui::test::Answers answers;
    answers.expectModal(
        [](gui::Form& form) {
            TfImportData& d = dialogOf(form);
            EXPECT_TRUE(gui::test::showActive(d));
            // The widening to the titles runs through the event loop.
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
            const QRect screen = d.screen()->availableGeometry();
            EXPECT_TRUE(screen.contains(d.frameGeometry())) << d.frameGeometry().width() << " on " << screen.width();
            EXPECT_TRUE(screen.contains(QRect(d.bbOk->mapToGlobal(QPoint(0, 0)), d.bbOk->size())));
            EXPECT_GT(d.pgData->horizontalScrollBar()->maximum(), 0); // the table scrolls instead
            EXPECT_EQ(d.bbCancel->text(), lt(ownTxtCancel));

            for (int col = 1; col < d.pgData->colCount(); ++col) {
                const QString title = d.pgData->cellText(col, 0);
                EXPECT_FALSE(title.isEmpty()) << col;
                d.pgData->scrollToCell(col, 0);
                const QRect cell = d.pgData->cellRect(col, 0);
                const auto drawn = gui::test::drawnTextsIn(gui::test::drawnTexts(*d.pgData->viewport()), cell);
                QString shown;
                qreal right = 0;
                for (const gui::test::DrawnText& t : drawn) {
                    shown += t.text;
                    right = std::max(right, t.box.right());
                }
                EXPECT_EQ(shown, title) << col;
                // The arrow (12 pixels at the right edge) covers none of it.
                EXPECT_LE(right, cell.right() - 12) << title.toStdString();
            }

            d.pgData->setFocus();
            d.pgData->setFocusCell(2, 1);
            QTest::keyClick(d.pgData, Qt::Key_Return);
            EXPECT_EQ(d.modalResult(), ModalResult::Ok);
            d.hide();
            return ModalResult::None;
        },
        "fImportData");
    parts_array_2d parts;
    TSimpleExtraComponentsList* components = nullptr;
    ASSERT_TRUE(LoadDemandFile(parts, components, toU16(path), false));
    EXPECT_EQ(parts.count, 2);
}

INSTANTIATE_TEST_SUITE_P(Languages, ImportDialogLanguage, ::testing::Values("English", "German", "Russian", "Chinese"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The line the check adds under its message (a size that is no number), in
// the language of the message above it.
TEST_F(ImportDialog, TheImportCheckNamesTheCellInTheLanguage)
{
    struct Case {
        const char* language;
        const char* place;
    };
    for (const Case& c : {Case{"English", "Row 1, column 1 ("}, Case{"German", "Zeile 1, Spalte 1 ("},
                          Case{"Chinese", "第 1 行，第 1 列（"}}) {
        SelectLanguage(c.language);
        const std::string path = file("john.csv", "john;400;2\r\n");
        gui::test::Answers answers;
        answers.expectModal(
            [](gui::Form& form) {
                TfImportData& d = dialogOf(form);
                d.bbOk->click();
                EXPECT_EQ(d.modalResult(), ModalResult::None);
                d.bbCancel->click();
                return ModalResult::None;
            },
            "fImportData");
        answers.expectMessage(QStringLiteral(" [john]\n") + QString::fromUtf8(c.place) + lt(txtLength));
        parts_array_2d parts;
        TSimpleExtraComponentsList* components = nullptr;
        EXPECT_FALSE(LoadDemandFile(parts, components, toU16(path), false));
    }
    SelectLanguage("English");
}

// A workbook cell may hold a line feed, common in spreadsheets, which no
// cell the person types into keeps: it comes in as a space, as in an XML
// file's text, and the read says so with the cell before the dialog opens.
// Another control character inside is refused there as typing refuses it,
// naming the cell, with the character shown, and the dialog stays open with
// nothing lost.
TEST_F(ImportDialog, ALineBreakInAWorkbookCellComesInAsASpaceAndAControlCharacterIsRefused)
{
    platform::SpreadsheetTable table;
    table.setNumber(0, 0, 800);
    table.setNumber(0, 1, 400);
    table.setNumber(0, 2, 2);
    table.setText(0, 3, u"Oak\nboard");
    const std::string path = workbook("feed.xlsx", table);
    gui::test::Answers answers;
    answers.expectMessage(QString::fromUtf16(u"were changed as they were read. Each line shows the text as the file "
                                             u"holds it (bytes that are not UTF-8 by their codes) \u2192 as it was "
                                             u"read, and what changed:\n"
                                             u"D1: Oak\u240Aboard \u2192 Oak board (a tab or a line break became a space)"));
    answers.expectModal(
        [](gui::Form& form) {
            TfImportData& d = dialogOf(form);
            EXPECT_EQ(d.pgData->cellText(4, 1), QStringLiteral("Oak board"));
            d.bbOk->click();
            return ModalResult::None;
        },
        "fImportData");
    parts_array_2d parts;
    TSimpleExtraComponentsList* components = nullptr;
    ASSERT_TRUE(LoadDemandFile(parts, components, toU16(path), false));
    ASSERT_EQ(parts.count, 1);
    EXPECT_EQ(parts.items[0].material.text, u"Oak board");
    answers.verifyDone();
    delete components;
    components = nullptr;

    table.setText(0, 3, u"Oak\x01" u"board");
    const std::string control = workbook("control.xlsx", table);
    answers.expectModal(
        [](gui::Form& form) {
            TfImportData& d = dialogOf(form);
            d.bbOk->click();
            EXPECT_EQ(d.modalResult(), ModalResult::None);
            EXPECT_EQ(d.pgData->cellText(4, 1), QString::fromUtf16(u"Oak\x01" u"board"));
            EXPECT_EQ(d.pgData->focusCell(), (gui::GridCoord{4, 1}));
            d.bbCancel->click();
            return ModalResult::None;
        },
        "fImportData");
    answers.expectMessage(QString::fromUtf16(u"(shown here as \u2401 (U+0001)), which no cell can keep. [Oak\u2401board]\n"
                                             u"Row 1, column 4 ("));
    EXPECT_FALSE(LoadDemandFile(parts, components, toU16(control), false));
}

} // namespace
