// The demand and the stock saved as a workbook or delimited text through the
// window's own commands and opened again through the import dialog, in a
// point and a comma locale, whatever mapping the dialog remembers from
// another file; a file opened through a mapping of its own is not rewritten
// in the program's layout without the person choosing where to save; a
// stock whose copy cannot carry its defects is told so once.

#include "languages/slot_qstring.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/stock_grid_records.h"
#include "model/demand_files.h"
#include "model/fractional_text.h"
#include "model/hole.h"
#include "model/stock_history_files.h"
#include "model/project_settings.h"
#include "output/exchange_files.h"
#include "output/import_data.h"
#include "platform/gui/spreadsheet.h"
#include "platform/gui/tests/workbook_xml.h"
#include "platform/file_writes.h"
#include "platform/locale.h"
#include "platform/tests/c_library_locale.h"
#include "platform/text.h"
#include "import_answers.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using mwtest::confirmImport;
using mwtest::failOnSurprise;
using mwtest::StartedProgramTest;

// What a saved file holds. A workbook carries the time it was written, so
// two saves of the same table compare by their cells; other files by bytes.
std::string savedContent(const QString& file)
{
    if (!file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return mwtest::readAll(file.toStdString());
    const platform::SpreadsheetReadResult read = platform::readSpreadsheet(file.toStdString());
    if (!read.ok)
        return "unreadable: " + read.error;
    std::string out;
    for (int r = 0; r < read.table.rowCount(); ++r) {
        for (int c = 0; c < read.table.columnCount(); ++c) {
            const platform::SpreadsheetCell& cell = read.table.cell(r, c);
            if (cell.kind == platform::SpreadsheetCell::Kind::Number)
                out += "n:" + platform::formatSpreadsheetNumber(cell.number);
            else if (cell.kind == platform::SpreadsheetCell::Kind::Text)
                out += "t:" + platform::utf16ToUtf8(cell.text);
            out += '|';
        }
        out += '\n';
    }
    return out;
}

std::string sizeOf(const fractional_double& f)
{
    return platform::utf16ToUtf8(FormatFraction(f));
}

// What the exchange layouts carry of a piece or a sheet, as text.
std::string describe(const part_as_number_2d& p, bool grainMode)
{
    auto t = [](const my_w_string& s) { return platform::utf16ToUtf8(s.text); };
    return sizeOf(p.length) + "|" + sizeOf(p.width) + "|" + std::to_string(p.quantity) + "|" + t(p.material) + "|" +
           std::to_string(grainMode ? p.grain : p.allow_rotation) + "|" + t(p.label) + "|" + t(p.edge_band.top_name) +
           "|" + t(p.edge_band.left_name) + "|" + t(p.edge_band.bottom_name) + "|" + t(p.edge_band.right_name) + "|" +
           sizeOf(p.grinding.top_thick) + "|" + sizeOf(p.grinding.left_thick) + "|" + sizeOf(p.grinding.bottom_thick) +
           "|" + sizeOf(p.grinding.right_thick) + "|" + t(p.customer);
}

std::string describe(const stock_as_number_2d& s)
{
    auto t = [](const my_w_string& x) { return platform::utf16ToUtf8(x.text); };
    return sizeOf(s.length) + "|" + sizeOf(s.width) + "|" + std::to_string(s.quantity) + "|" + t(s.material) + "|" +
           std::to_string(s.grain) + "|" + t(s.label) + "|" + std::to_string(s.price) + "|" +
           sizeOf(s.trim.top_thick) + "|" + sizeOf(s.trim.left_thick) + "|" + sizeOf(s.trim.bottom_thick) + "|" +
           sizeOf(s.trim.right_thick) + "|" + std::to_string(s.priority);
}

std::vector<std::string> demandRows(Tf2D& w, bool grainMode)
{
    parts_array_2d parts;
    w.PartsFromMainDemandGrid(parts);
    std::vector<std::string> rows;
    for (int i = 0; i < parts.count; ++i)
        rows.push_back(describe(parts.items[i], grainMode));
    return rows;
}

std::vector<std::string> stockRows(Tf2D& w)
{
    stock_array_2d stock;
    w.StockFromMainStockGrid(stock);
    std::vector<std::string> rows;
    for (int i = 0; i < stock.count; ++i)
        rows.push_back(describe(stock.items[i]));
    return rows;
}

part_as_number_2d piece(const char16_t* length, const char16_t* width, int quantity, const char16_t* material)
{
    part_as_number_2d p;
    p.length = ParseFraction(length);
    p.width = ParseFraction(width);
    p.quantity = quantity;
    p.material = my_w_string(material);
    return p;
}

stock_as_number_2d sheet(const char16_t* length, const char16_t* width, int quantity, const char16_t* material)
{
    stock_as_number_2d s;
    s.length = ParseFraction(length);
    s.width = ParseFraction(width);
    s.quantity = quantity;
    s.material = my_w_string(material);
    return s;
}

// Picks a menu item through the menu bar and the submenus above it, as the
// mouse does: a submenu opens when the pointer rests on its item.
void pickItem(QAction* item)
{
    std::vector<QMenu*> chain;
    QMenuBar* bar = f2D->menuBar();
    ASSERT_TRUE(mwtest::menuPath(bar->actions(), item, chain));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(chain.front()->menuAction()).center());
    QTRY_VERIFY_WITH_TIMEOUT(chain.front()->isVisible(), 30000);
    for (size_t i = 1; i < chain.size(); ++i) {
        QMenu* above = chain[i - 1];
        const QPoint at = above->actionGeometry(chain[i]->menuAction()).center();
        QTest::mouseMove(above, at);
        QTest::mouseClick(above, Qt::LeftButton, {}, at);
        QTRY_VERIFY_WITH_TIMEOUT(chain[i]->isVisible(), 30000);
    }
    QMenu* last = chain.back();
    QTest::mouseMove(last, last->actionGeometry(item).center());
    QTest::mouseClick(last, Qt::LeftButton, {}, last->actionGeometry(item).center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(last->isVisible());
}

struct RoundTripCase {
    char decimal;
    char list;
    const char* extension;
};

void PrintTo(const RoundTripCase& c, std::ostream* out)
{
    *out << "decimal '" << c.decimal << "', list '" << c.list << "', ." << c.extension;
}

class ExchangeFixture : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        folder = home->path() + "/files/";
        platform::makeFolders(folder);
        f2D->ChooseWorkingFolder = [] {};
    }
    void TearDown() override
    {
        {
            gui::ScriptedResponder script(failOnSurprise);
            project.InventoryPathAndFileNameNonXML.clear();
            f2D->DemandChanged = false;
            closeAndStop();
        }
        StartedProgramTest::TearDown();
    }
    QString path(const std::string& name) const { return QString::fromStdString(folder + name); }

    // The mapping a supplier's file left: Label first, then the sizes, a
    // quantity and the customer, which would misread this program's layout.
    void rememberForeignMappings()
    {
        const int32_t demandCodes[] = {0, 7, 1, 2, 3, 18};
        project.set_import_parts_order(demandCodes, 6);
        const int32_t stockCodes[] = {0, 6, 1, 2, 3, 12};
        project.set_import_stock_order(stockCodes, 6);
    }
    std::vector<int32_t> order(bool demand) const
    {
        const int32_t* codes = demand ? project.import_parts_order : project.import_stock_order;
        const int32_t count = demand ? project.import_parts_order_count : project.import_stock_order_count;
        return codes ? std::vector<int32_t>(codes, codes + count) : std::vector<int32_t>();
    }

    std::string folder;
};

class ExchangeRoundTrip : public ExchangeFixture, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(ExchangeRoundTrip, DemandAndStockOpenAgainAsTheyWereSaved)
{
    const RoundTripCase& c = GetParam();
    // A comma desktop has the C library's numbers in its locale too.
    platform::test::ScopedCLibraryNumbers cNumbers(c.decimal == ',' ? "de_DE.UTF-8" : "C");
    platform::ScopedSeparators separators(c.decimal, c.list);
    rememberForeignMappings();
    const std::vector<int32_t> demandOrder = order(true);
    const std::vector<int32_t> stockOrder = order(false);
    const bool grainMode = f2D->cbDemandGrainDirection->isChecked();

    // A demand with decimals, fractions, texts holding the list separator,
    // a quote and a blank, bands, grinding and customers.
    parts_array_2d demand;
    demand.resize(3);
    demand.items[0] = piece(u"450.5", u"300", 3, u"oak");
    demand.items[0].label = my_w_string(u"A;1, \"top\"");
    demand.items[0].customer = my_w_string(u"Smith & Sons");
    demand.items[0].edge_band.top_name = my_w_string(u"PVC 2");
    demand.items[0].grinding.left_thick = ParseFraction(u"1.5");
    demand.items[1] = piece(u"600 1/4", u"0", 12, u"steel");
    demand.items[1].allow_rotation = 0;
    demand.items[1].grain = 2;
    demand.items[2] = piece(u"1200", u"597.25", 1, u"");
    demand.items[2].label = my_w_string(u"007");
    f2D->PartsToMainDemandGrid(&demand);
    const std::vector<std::string> demandBefore = demandRows(*f2D, grainMode);
    ASSERT_EQ(demandBefore.size(), 3u);

    const QString demandFile = path(std::string("order.") + c.extension);
    {
        // The second piece's other flag has no column: saved without it.
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(demandFile);
        script.expectQuestion(gui::Answer::No, QStringLiteral("keeps both"));
        pickItem(f2D->miSaveAsDemand);
        script.verifyDone();
    }
    if (demandFile.endsWith(QLatin1String(".xlsx"))) {
        EXPECT_TRUE(gui::test::sheetNumbersUseThePoint(demandFile.toStdString(), {}));
    }
    ResetGridToOneRow(parts());
    f2D->DemandChanged = false;
    QStringList headers;
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(demandFile);
        confirmImport(script, &headers);
        pickItem(f2D->miLoadDemand);
        script.verifyDone();
    }
    ASSERT_GE(headers.size(), 15);
    EXPECT_EQ(headers[0], lt(txtLength));
    EXPECT_EQ(headers[5], lt(txtLabel));
    EXPECT_EQ(headers[14], lt(txtCustomer));
    EXPECT_EQ(demandRows(*f2D, grainMode), demandBefore);
    // The supplier's mapping is still there for the supplier's next file.
    EXPECT_EQ(order(true), demandOrder);

    // The file is in the program's layout: Save writes it again at once.
    const std::string written = savedContent(demandFile);
    platform::deleteFile(demandFile.toStdString());
    {
        gui::ScriptedResponder script(failOnSurprise);
        pickItem(f2D->miSaveDemand);
        script.verifyDone();
    }
    EXPECT_EQ(savedContent(demandFile), written);

    // The stock: decimals in sizes and price, trims, priority, grain.
    stock_array_2d sheets;
    sheets.resize(2);
    sheets.items[0] = sheet(u"2800.5", u"2070", 3, u"oak");
    sheets.items[0].price = 12.5;
    sheets.items[0].label = my_w_string(u"rack;2");
    sheets.items[0].grain = 1;
    sheets.items[0].trim.top_thick = ParseFraction(u"10.5");
    sheets.items[0].priority = 4;
    sheets.items[1] = sheet(u"6000", u"0", 7, u"steel");
    sheets.items[1].price = 30;
    f2D->StockToMainStockGrid(&sheets);
    const std::vector<std::string> stockBefore = stockRows(*f2D);
    ASSERT_EQ(stockBefore.size(), 2u);

    const QString stockFile = path(std::string("inventory.") + c.extension);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(stockFile);
        pickItem(f2D->miSaveAsInventory);
        script.verifyDone();
    }
    ASSERT_EQ(project.InventoryPathAndFileNameNonXML, stockFile.toStdU16String());
    if (stockFile.endsWith(QLatin1String(".xlsx"))) {
        EXPECT_TRUE(gui::test::sheetNumbersUseThePoint(stockFile.toStdString(), "12.5"));
    }
    ResetStockGridToOneRow(stock(), project);
    {
        // Read in the program's layout: no question about keeping the copy.
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(stockFile);
        confirmImport(script, &headers);
        pickItem(f2D->miLoadRepository);
        script.verifyDone();
    }
    ASSERT_GE(headers.size(), 11);
    EXPECT_EQ(headers[0], lt(txtLength));
    EXPECT_EQ(stockRows(*f2D), stockBefore);
    EXPECT_EQ(order(false), stockOrder);
    EXPECT_EQ(project.InventoryPathAndFileNameNonXML, stockFile.toStdU16String());
}

INSTANTIATE_TEST_SUITE_P(Locales, ExchangeRoundTrip,
                         ::testing::Values(RoundTripCase{'.', ',', "xlsx"}, RoundTripCase{'.', ',', "csv"},
                                           RoundTripCase{',', ';', "xlsx"}, RoundTripCase{',', ';', "csv"}),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) {
                             return std::string(info.param.decimal == '.' ? "Point" : "Comma") +
                                    info.param.extension;
                         });

// A file the program wrote on one desktop opened on a desktop with the other
// separators (a workshop moves files between machines): the program's own
// layout is recognised and the sizes and prices read as written.
struct AcrossCase {
    bool writtenGerman;
    const char* extension;
};

void PrintTo(const AcrossCase& c, std::ostream* out)
{
    *out << (c.writtenGerman ? "German to English" : "English to German") << ", ." << c.extension;
}

using Desktop = platform::test::ScopedDesktop;

// The rows with the decimal separator taken out of the picture: the same
// numbers give the same text on either desktop.
std::vector<std::string> neutral(std::vector<std::string> rows)
{
    for (std::string& row : rows)
        std::replace(row.begin(), row.end(), ',', '.');
    return rows;
}

class AcrossDesktops : public ExchangeFixture, public ::testing::WithParamInterface<AcrossCase> {};

TEST_P(AcrossDesktops, AFileOfTheProgramsLayoutOpensEqual)
{
    const AcrossCase& c = GetParam();
    rememberForeignMappings();
    const bool grainMode = f2D->cbDemandGrainDirection->isChecked();
    const QString demandFile = path(std::string("order.") + c.extension);
    const QString stockFile = path(std::string("inventory.") + c.extension);
    std::vector<std::string> demandWritten, stockWritten;
    {
        Desktop writer(c.writtenGerman);
        parts_array_2d demand;
        demand.resize(2);
        demand.items[0] = piece(u"450.5", u"300.25", 3, u"oak");
        demand.items[0].label = my_w_string(u"door; left");
        demand.items[0].grinding.left_thick = ParseFraction(u"1.5");
        demand.items[1] = piece(u"600 1/4", u"1200", 12, u"steel");
        f2D->PartsToMainDemandGrid(&demand);
        demandWritten = neutral(demandRows(*f2D, grainMode));
        stock_array_2d sheets;
        sheets.resize(1);
        sheets.items[0] = sheet(u"2800.5", u"2070", 3, u"oak");
        sheets.items[0].price = 12.75;
        sheets.items[0].trim.top_thick = ParseFraction(u"10.5");
        f2D->StockToMainStockGrid(&sheets);
        stockWritten = neutral(stockRows(*f2D));

        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(demandFile);
        pickItem(f2D->miSaveAsDemand);
        script.expectSaveFile(stockFile);
        pickItem(f2D->miSaveAsInventory);
        script.verifyDone();
    }
    // What the writer's desktop put into the file: its own decimal comma
    // in a German file, its own list separator in a delimited one.
    if (c.writtenGerman && std::string(c.extension) == "csv") {
        const std::string written = mwtest::readAll(demandFile.toStdString());
        // The first record, below the titles.
        EXPECT_EQ(written.find("\r\n450,5;300,25;3;oak;"), written.find("\r\n")) << written;
    }

    Desktop reader(!c.writtenGerman);
    ResetGridToOneRow(parts());
    ResetStockGridToOneRow(stock(), project);
    f2D->DemandChanged = false;
    QStringList demandHeaders, stockHeaders;
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(demandFile);
        confirmImport(script, &demandHeaders);
        pickItem(f2D->miLoadDemand);
        script.expectOpenFile(stockFile);
        confirmImport(script, &stockHeaders);
        pickItem(f2D->miLoadRepository);
        script.verifyDone();
    }
    // Shown with the program's own columns, not the remembered mapping.
    ASSERT_FALSE(demandHeaders.isEmpty());
    EXPECT_EQ(demandHeaders[0], lt(txtLength));
    ASSERT_FALSE(stockHeaders.isEmpty());
    EXPECT_EQ(stockHeaders[0], lt(txtLength));
    EXPECT_EQ(neutral(demandRows(*f2D, grainMode)), demandWritten);
    EXPECT_EQ(neutral(stockRows(*f2D)), stockWritten);
    // The grids show the reader's own separator.
    EXPECT_EQ(parts().cellText(project.parts_length_col, parts().firstDataRow()),
              c.writtenGerman ? QStringLiteral("450.5") : QStringLiteral("450,5"));
    EXPECT_EQ(stock().cellText(project.stock_price_col, stock().firstDataRow()),
              c.writtenGerman ? QStringLiteral("12.75") : QStringLiteral("12,75"));
}

INSTANTIATE_TEST_SUITE_P(Files, AcrossDesktops,
                         ::testing::Values(AcrossCase{true, "xlsx"}, AcrossCase{true, "csv"},
                                           AcrossCase{false, "xlsx"}, AcrossCase{false, "csv"}),
                         [](const ::testing::TestParamInfo<AcrossCase>& info) {
                             return std::string(info.param.writtenGerman ? "GermanToEnglish" : "EnglishToGerman") +
                                    info.param.extension;
                         });

// A demand saved as a table, whose one flag column keeps the flag the
// Grain box shows, while rows hold the other flag otherwise than the table
// gives it back (a sheet and a bar alike): the save names the flag and the
// rows and offers the XML beside it. Yes writes the XML, which keeps both,
// and makes it the demand's file; No writes the table; Cancel writes
// nothing. A row that holds the other flag as the table gives it back
// counts for nothing.
class FlagsLeftOut : public ExchangeFixture {};

TEST_F(FlagsLeftOut, ASaveAsATableNamesTheFlagItCannotHoldAndOffersTheXml)
{
    int n = 0;
    for (const bool grainBox : {false, true})
        for (const char* extension : {"csv", "xlsx"})
            for (const gui::Answer answer : {gui::Answer::Yes, gui::Answer::No, gui::Answer::Cancel}) {
                SCOPED_TRACE(std::string(grainBox ? "grain shown, " : "rotation shown, ") + extension + ", " +
                             (answer == gui::Answer::Yes ? "Yes" : answer == gui::Answer::No ? "No" : "Cancel"));
                if (f2D->cbDemandGrainDirection->isChecked() != grainBox)
                    mwtest::pressThroughWindow(f2D->cbDemandGrainDirection);
                ASSERT_EQ(f2D->cbDemandGrainDirection->isChecked(), grainBox);
                parts_array_2d demand;
                demand.resize(3);
                demand.items[0] = piece(u"600", u"400", 2, u"oak");
                demand.items[0].grain = 2;
                demand.items[0].allow_rotation = 0;
                demand.items[1] = piece(u"1200", u"0", 3, u"steel");
                demand.items[1].grain = 1;
                demand.items[1].allow_rotation = 0;
                demand.items[2] = piece(u"300", u"200", 1, u"oak");
                demand.items[2].grain = 0;
                demand.items[2].allow_rotation = 1;
                f2D->PartsToMainDemandGrid(&demand);
                f2D->DemandChanged = true;
                const std::string name = "order" + std::to_string(++n);
                const QString table = path(name + "." + extension);
                const QString xml = path(name + ".xml");

                gui::ScriptedResponder script(failOnSurprise);
                script.expectSaveFile(table);
                script.expectQuestion(answer, grainBox ? QStringLiteral("the rows whose pieces may not be turned (2)")
                                                       : QStringLiteral("no grain directions: the rows that have one (2)"));
                pickItem(f2D->miSaveAsDemand);
                script.verifyDone();
                const QString asked = script.asked().back().text;
                EXPECT_TRUE(asked.contains(QFileInfo(table).fileName()) && asked.contains(QFileInfo(xml).fileName()))
                    << asked.toStdString();

                EXPECT_EQ(QFileInfo::exists(table), answer == gui::Answer::No);
                EXPECT_EQ(QFileInfo::exists(xml), answer == gui::Answer::Yes);
                EXPECT_EQ(f2D->DemandChanged, answer == gui::Answer::Cancel);
                if (answer == gui::Answer::Yes) {
                    EXPECT_EQ(project.DemandPathAndFileName, xml.toStdU16String());
                    parts_array_2d saved;
                    TSimpleExtraComponentsList* components = nullptr;
                    ASSERT_TRUE(LoadDemandXmlFile(xml.toStdU16String(), saved, components));
                    delete components;
                    ASSERT_EQ(saved.count, 3);
                    for (int i = 0; i < 3; ++i) {
                        EXPECT_EQ(saved.items[i].grain, demand.items[i].grain) << i;
                        EXPECT_EQ(saved.items[i].allow_rotation, demand.items[i].allow_rotation) << i;
                    }
                } else if (answer == gui::Answer::No) {
                    EXPECT_EQ(project.DemandPathAndFileName, table.toStdU16String());
                }
            }

    // A table named as the working folder's stock, but for its type: the
    // XML beside it would be the stock file, which no save of the demand
    // writes. The question offers only the table, and the stock stays.
    if (f2D->cbDemandGrainDirection->isChecked())
        mwtest::pressThroughWindow(f2D->cbDemandGrainDirection);
    const std::string working = platform::utf16ToUtf8(project.WorkingDir);
    ASSERT_FALSE(working.empty());
    const QString table = QString::fromStdString(platform::joinPath(working, "stock2d.csv"));
    const std::string stockFile = platform::joinPath(working, "stock2d.xml");
    const bool stockThere = QFileInfo::exists(QString::fromStdString(stockFile));
    const std::string stockBefore = stockThere ? mwtest::readAll(stockFile) : std::string();
    for (const gui::Answer answer : {gui::Answer::No, gui::Answer::Yes}) {
        SCOPED_TRACE(answer == gui::Answer::Yes ? "Yes" : "No");
        parts_array_2d demand;
        demand.resize(1);
        demand.items[0] = piece(u"600", u"400", 2, u"oak");
        demand.items[0].grain = 2;
        f2D->PartsToMainDemandGrid(&demand);
        f2D->DemandChanged = true;
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(table);
        script.expectQuestion(answer, QStringLiteral("the rows that have one (1) would lose it.\nThe demand cannot be "
                                                     "saved as stock2d.xml instead"));
        pickItem(f2D->miSaveAsDemand);
        script.verifyDone();
        const QString asked = script.asked().back().text;
        EXPECT_FALSE(asked.contains(QStringLiteral("instead, which keeps both"))) << asked.toStdString();
        EXPECT_TRUE(asked.contains(QStringLiteral("Yes: save stock2d.csv all the same.\nNo: save nothing.")))
            << asked.toStdString();
        EXPECT_EQ(QFileInfo::exists(table), answer == gui::Answer::Yes);
        EXPECT_EQ(f2D->DemandChanged, answer == gui::Answer::No);
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(stockFile)), stockThere);
        if (stockThere) {
            EXPECT_EQ(mwtest::readAll(stockFile), stockBefore);
        }
    }
    EXPECT_EQ(project.DemandPathAndFileName, table.toStdU16String());
}

class MappedFiles : public ExchangeFixture {};

// A supplier's workbook with a title row, its own column order and the
// mapping the dialog remembers for it.
void writeSupplierDemand(const std::string& file)
{
    platform::SpreadsheetTable table(3, 5);
    const char16_t* titles[] = {u"Label", u"Length", u"Width", u"Qty", u"Client"};
    for (int col = 0; col < 5; ++col)
        table.setText(0, col, titles[col]);
    table.setText(1, 0, u"door");
    table.setNumber(1, 1, 720);
    table.setNumber(1, 2, 450);
    table.setNumber(1, 3, 2);
    table.setText(1, 4, u"Smith");
    table.setText(2, 0, u"shelf");
    table.setNumber(2, 1, 560);
    table.setNumber(2, 2, 300);
    table.setNumber(2, 3, 4);
    std::string why;
    ASSERT_TRUE(platform::writeXlsx(file, table, &why)) << why;
}

TEST_F(MappedFiles, SaveOfAMappedWorkbookAsksWhereAndReplacesItOnlyWhenChosen)
{
    platform::ScopedSeparators separators(',', ';');
    rememberForeignMappings();
    const QString file = path("supplier.xlsx");
    writeSupplierDemand(file.toStdString());
    const std::string original = mwtest::readAll(file.toStdString());
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(file);
        confirmImport(script, nullptr, {1}); // the title row is not a piece
        pickItem(f2D->miLoadDemand);
        script.verifyDone();
    }
    ASSERT_EQ(parts().dataRowCount(), 2);
    EXPECT_EQ(parts().cellText(project.parts_label_col, parts().firstDataRow()), QStringLiteral("door"));

    // Save asks where, proposing the file and saying what the save does;
    // cancelled, the file stays as the supplier wrote it.
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(std::nullopt, 2);
        pickItem(f2D->miSaveDemand);
        script.verifyDone();
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(script.asked()[0].file.fileName, QStringLiteral("supplier.xlsx"));
        EXPECT_EQ(QDir(script.asked()[0].file.folder), QDir(QString::fromStdString(folder)));
        EXPECT_FALSE(script.asked()[0].file.title.isEmpty());
        EXPECT_TRUE(script.asked()[0].file.overwritePrompt);
    }
    EXPECT_EQ(mwtest::readAll(file.toStdString()), original);

    // Chosen again as the place, and its replacing confirmed, it is written
    // in the program's layout and from then on is a file of the program's:
    // Save asks no more.
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(file, 2);
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("supplier.xlsx already exists"));
        pickItem(f2D->miSaveDemand);
        script.verifyDone();
    }
    EXPECT_NE(mwtest::readAll(file.toStdString()), original);
    {
        gui::ScriptedResponder script(failOnSurprise);
        pickItem(f2D->miSaveDemand);
        script.verifyDone();
    }
}

TEST_F(MappedFiles, AStockReadThroughAMappingBecomesTheCopyOnlyWhenThePersonAgrees)
{
    platform::ScopedSeparators separators('.', ',');
    rememberForeignMappings();
    const QString file = path("supplier-stock.csv");
    // Label, Length, Width, Quantity, Price, as the remembered mapping says.
    platform::writeFileAtomic(file.toStdString(), "rack A,2800,2070,3,40.5,\r\nrack B,2440,1220,2,12,\r\n");
    const std::string original = mwtest::readAll(file.toStdString());
    for (const gui::Answer answer : {gui::Answer::No, gui::Answer::Yes}) {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(file);
        confirmImport(script);
        script.expectQuestion(answer, file);
        pickItem(f2D->miLoadRepository);
        script.verifyDone();
        ASSERT_EQ(stock().dataRowCount(), 2);
        EXPECT_EQ(stock().cellText(project.stock_label_col, stock().firstDataRow()), QStringLiteral("rack A"));
        if (answer == gui::Answer::No) {
            EXPECT_TRUE(project.InventoryPathAndFileNameNonXML.empty());
            ASSERT_TRUE(f2D->SaveStockGrid());
            EXPECT_EQ(mwtest::readAll(file.toStdString()), original);
        } else {
            EXPECT_EQ(project.InventoryPathAndFileNameNonXML, file.toStdU16String());
        }
    }
}

// The copy of a stock with defects: told once that the stock file alone
// keeps them, on Save as and not at the saves after it; a stock without
// defects tells nothing.
TEST_F(MappedFiles, AStockCopyWithoutItsDefectsIsNamedOnce)
{
    platform::ScopedSeparators separators('.', ',');
    stock_array_2d sheets;
    sheets.resize(1);
    sheets.items[0] = sheet(u"2000", u"1000", 2, u"glass");
    f2D->StockToMainStockGrid(&sheets);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(path("plain.csv"));
        pickItem(f2D->miSaveAsInventory);
        script.verifyDone();
    }

    hole crack;
    crack.left = fractional_double(500);
    crack.right = fractional_double(520);
    crack.top = fractional_double(0);
    crack.bottom = fractional_double(1000);
    sheets.items[0].defects.push_back(crack);
    f2D->StockToMainStockGrid(&sheets);
    for (const char* copy : {"copy.xlsx", "copy.csv"}) {
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectSaveFile(path(copy));
            script.expectMessage(QStringLiteral("stock2d.xml"), gui::MessageIcon::Information);
            pickItem(f2D->miSaveAsInventory);
            script.verifyDone();
            ASSERT_EQ(script.asked().size(), 2u);
            EXPECT_TRUE(script.asked()[1].text.contains(path(copy)));
        }
        gui::ScriptedResponder script(failOnSurprise);
        ASSERT_TRUE(f2D->SaveStockGrid());
        ASSERT_TRUE(f2D->SaveStockGrid());
        script.verifyDone();
    }
    // The stock file keeps them.
    stock_array_2d saved;
    ASSERT_TRUE(LoadStockXmlFile(saved, project.InventoryPathAndFileName));
    ASSERT_EQ(saved.count, 1);
    EXPECT_EQ(saved.items[0].defects.size(), 1u);
}

} // namespace

// A German spreadsheet's export groups thousands with a point: "1.200" is
// 1200 there. Opened on a German desktop, such a size or price is refused
// with its row and column, as typing it is, never read as 1,2; the grids
// keep what they held.
// A delimited file another program has had: a spreadsheet program's "CSV
// UTF-8" starts with a byte order mark, and a line added by a program of a
// Windows code page holds bytes no UTF-8 does. Each opens as its rows, the
// title row known as one and the letters written right as they were; the
// fields read in the code page are named with their cells. Its "Unicode
// text" is UTF-16, read by its mark.
class ForeignBytes : public ExchangeFixture {};

TEST_F(ForeignBytes, AMarkOrALineInTheCodePageKeepsEveryRowAsWritten)
{
    rememberForeignMappings();
    const bool grainMode = f2D->cbDemandGrainDirection->isChecked();
    parts_array_2d demand;
    demand.resize(2);
    demand.items[0] = piece(u"800", u"400", 2, u"Müller");
    demand.items[1] = piece(u"900", u"500", 1, u"Tür");
    f2D->PartsToMainDemandGrid(&demand);
    const std::vector<std::string> before = demandRows(*f2D, grainMode);
    const QString saved = path("order.csv");
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(saved);
        pickItem(f2D->miSaveAsDemand);
        script.verifyDone();
    }
    const std::string written = mwtest::readAll(saved.toStdString());
    const size_t door = written.find("T\xC3\xBCr");
    ASSERT_NE(door, std::string::npos);
    // The cell of the door's material, as the read names it.
    const size_t lineStart = written.rfind('\n', door) + 1;
    const std::string cell = std::string(1, static_cast<char>(
                                                'A' + std::count(written.begin() + static_cast<std::ptrdiff_t>(lineStart),
                                                                 written.begin() + static_cast<std::ptrdiff_t>(door),
                                                                 platform::listSeparator()))) +
                             std::to_string(std::count(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(door), '\n') + 1);
    std::string mixed = written;
    mixed.replace(door, 4, "T\xFCr");
    // A spreadsheet program's "Unicode text": UTF-16 after its mark.
    std::string unicodeText = "\xFF\xFE";
    for (const char16_t unit : platform::utf8ToUtf16(written))
        unicodeText += std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};

    struct Case {
        const char* name;
        std::string bytes;
        QString told; // before the dialog, or empty
    };
    const Case cases[] = {
        {"a mark before the title row", "\xEF\xBB\xBF" + written, {}},
        {"UTF-16 with its mark", unicodeText, {}},
        {"one line in the code page 1252", mixed,
         QString::fromUtf8("order.csv is not all UTF-8 text; these fields of it were read in the Windows code page "
                           "1252 (Western European):\n" + cell + ": T\xC3\xBCr")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::writeFileAtomic(saved.toStdString(), c.bytes));
        ResetGridToOneRow(parts());
        f2D->DemandChanged = false;
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(saved);
        if (!c.told.isEmpty())
            script.expectMessage(c.told);
        confirmImport(script);
        pickItem(f2D->miLoadDemand);
        script.verifyDone();
        EXPECT_EQ(demandRows(*f2D, grainMode), before);
    }

    // An older file without titles, marked: the load still says what its
    // flag column was read as.
    const QString untitled = path("untitled.csv");
    const std::string s(1, platform::listSeparator());
    ASSERT_TRUE(platform::writeFileAtomic(untitled.toStdString(), "\xEF\xBB\xBF" "800" + s + "400" + s + "2" + s + "oak" + s +
                                                                      "-1" + s + s + s + s + s + s + "0" + s + "0" + s +
                                                                      "0" + s + "12" + s + s + "\r\n"));
    gui::ScriptedResponder script(failOnSurprise);
    script.expectOpenFile(untitled);
    confirmImport(script);
    script.expectMessage(QStringLiteral("has no title row"));
    pickItem(f2D->miLoadDemand);
    script.verifyDone();
    ASSERT_EQ(demandRows(*f2D, grainMode).size(), 1u);
    EXPECT_EQ(demandRows(*f2D, grainMode).front().substr(0, 12), "800|400|2|oa");
}

class GroupedNumbers : public ExchangeFixture {};

TEST_F(GroupedNumbers, AnImportRefusesASizeOrPriceGroupedInThousands)
{
    platform::test::ScopedGermanDesktop desktop;
    const int32_t demandCodes[] = {0, 1, 2, 3, 4};
    project.set_import_parts_order(demandCodes, 5);
    const int32_t stockCodes[] = {0, 1, 2, 3, 4, 12};
    project.set_import_stock_order(stockCodes, 6);
    const QString workbook = path("lengths.xlsx");
    {
        platform::SpreadsheetTable table(1, 4);
        table.setText(0, 0, u"1.200");
        table.setNumber(0, 1, 600);
        table.setNumber(0, 2, 2);
        table.setText(0, 3, u"glass");
        std::string why;
        ASSERT_TRUE(platform::writeXlsx(workbook.toStdString(), table, &why)) << why;
    }
    struct Case {
        const char* what;
        bool demand;
        QString file;
        const char* text; // a delimited file's bytes; null for the workbook
        const char* fault;
    };
    const Case cases[] = {
        {"a spreadsheet's CSV export", true, path("lengths.csv"), "1.200;600;2;glass\r\n2.400;300;1;glass\r\n",
         "[1.200]\nRow 1, column 1 (Length)"},
        {"a workbook's text cell", true, workbook, nullptr, "[1.200]\nRow 1, column 1 (Length)"},
        {"a stock price", false, path("prices.csv"), "2800;2070;1;oak;1.200\r\n", "[1.200]\nRow 1, column 5 (Price)"},
        // The program's own layout: its writers never end a decimal in 0,
        // so this is no 1.2 from an English desktop.
        {"the program's own layout", true, path("own.csv"), "1.200;600;2;glass;-1;;;;;;0;0;0;0;;\r\n",
         "[1.200]\nRow 1, column 1 (Length)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text) {
            ASSERT_TRUE(platform::writeFileAtomic(c.file.toStdString(), c.text));
        }
        const std::vector<std::string> demandBefore = demandRows(*f2D, false);
        const std::vector<std::string> stockBefore = stockRows(*f2D);
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(c.file);
        script.expectModal(
            [](gui::Form& form) {
                form.show();
                QCoreApplication::processEvents();
                QTest::mouseClick(fImportData->bbOk, Qt::LeftButton);
                // The refused cell keeps the dialog open; the person gives up.
                EXPECT_TRUE(form.isVisible());
                QTest::mouseClick(fImportData->bbCancel, Qt::LeftButton);
                return gui::ModalResult::None;
            },
            QStringLiteral("fImportData"));
        script.expectMessage(QString::fromUtf8(c.fault));
        pickItem(c.demand ? f2D->miLoadDemand : f2D->miLoadRepository);
        script.verifyDone();
        EXPECT_EQ(demandRows(*f2D, false), demandBefore);
        EXPECT_EQ(stockRows(*f2D), stockBefore);
    }
}

// What the program itself wrote on an English desktop, 1.125 and 12.5 for
// instance, is no grouping: on a German desktop its own layout reads them
// as the decimals they are.
TEST_F(GroupedNumbers, TheProgramsOwnDecimalsFromTheOtherDesktopStillRead)
{
    platform::test::ScopedGermanDesktop desktop;
    rememberForeignMappings();
    const QString file = path("english.csv");
    ASSERT_TRUE(platform::writeFileAtomic(file.toStdString(), "1.125,600,2,glass,-1,,,,,,0,0,0,12.5,,\r\n"));
    gui::ScriptedResponder script(failOnSurprise);
    script.expectOpenFile(file);
    confirmImport(script);
    // An older file, without titles: the load says what its flag column was read as.
    script.expectMessage(QStringLiteral("has no title row"));
    pickItem(f2D->miLoadDemand);
    script.verifyDone();
    ASSERT_EQ(parts().dataRowCount(), 1);
    EXPECT_EQ(parts().cellText(project.parts_length_col, parts().firstDataRow()), QStringLiteral("1,125"));
}

// Prices from a tenth of a millionth (a price per mm² of a tenth per m²) to
// a million millions, typed on either desktop: the grid shows them as typed,
// a stock saved as delimited text or a workbook opens with the same prices,
// and the price column copied with Ctrl+C pastes back with Ctrl+V, the same
// texts and values again. No exponent ("5e-05") on any of these paths: the
// price reader, like typing, refuses one.
class WrittenPrices : public ExchangeFixture {};

TEST_F(WrittenPrices, EveryPriceComesBackThroughFilesAndTheClipboard)
{
    const char* const typed[] = {"0.0000001", "0.00002",       "0.00005",        "0.123456789",
                                 "12.5",      "123456789.123", "999999999999.99", "1000000000000"};
    const int count = static_cast<int>(std::size(typed));
    for (const bool german : {false, true}) {
        for (const char* extension : {"csv", "xlsx"}) {
            SCOPED_TRACE(std::string(german ? "German" : "English") + " desktop, ." + extension);
            platform::test::ScopedDesktop desktop(german);
            rememberForeignMappings();
            ResetStockGridToOneRow(stock(), project);
            const int first = stock().firstDataRow();
            auto shown = [german](const char* text) {
                QString s = QString::fromLatin1(text);
                return german ? s.replace(QLatin1Char('.'), QLatin1Char(',')) : s;
            };
            for (int i = 0; i < count; ++i) {
                mwtest::typeStockRow(first + i, QStringLiteral("2800"), QStringLiteral("2070"), QStringLiteral("1"),
                                     QStringLiteral("oak"));
                mwtest::type(stock(), project.stock_price_col, first + i, shown(typed[i]));
                ASSERT_EQ(stock().cellText(project.stock_price_col, first + i), shown(typed[i]));
            }
            stock_array_2d before;
            f2D->StockFromMainStockGrid(before);
            ASSERT_EQ(before.count, count);

            const QString file = path(std::string(german ? "preise." : "prices.") + extension);
            {
                gui::ScriptedResponder script(failOnSurprise);
                script.expectSaveFile(file);
                pickItem(f2D->miSaveAsInventory);
                script.verifyDone();
            }
            EXPECT_EQ(mwtest::readAll(file.toStdString()).find("e-0"), std::string::npos);
            ResetStockGridToOneRow(stock(), project);
            {
                gui::ScriptedResponder script(failOnSurprise);
                script.expectOpenFile(file);
                confirmImport(script);
                pickItem(f2D->miLoadRepository);
                script.verifyDone();
            }
            stock_array_2d after;
            f2D->StockFromMainStockGrid(after);
            ASSERT_EQ(after.count, count);
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(after.items[i].price, before.items[i].price) << typed[i];
                EXPECT_EQ(stock().cellText(project.stock_price_col, first + i), shown(typed[i]));
            }

            // The column copied and pasted over the rows below.
            ASSERT_TRUE(stock().setSelection(gui::GridRect{project.stock_price_col, first, project.stock_price_col,
                                                           first + count - 1}));
            stock().setFocus();
            QTest::keyClick(&stock(), Qt::Key_C, Qt::ControlModifier);
            const QString copied = QGuiApplication::clipboard()->text();
            EXPECT_FALSE(copied.contains(QLatin1Char('e'))) << copied.toStdString();
            for (int i = 0; i < count; ++i)
                mwtest::typeStockRow(first + count + i, QStringLiteral("2800"), QStringLiteral("2070"),
                                     QStringLiteral("1"), QStringLiteral("oak"));
            {
                gui::ScriptedResponder script(failOnSurprise);
                ASSERT_TRUE(stock().setFocusCell(project.stock_price_col, first + count));
                stock().setFocus();
                QTest::keyClick(&stock(), Qt::Key_V, Qt::ControlModifier);
                script.verifyDone();
            }
            stock_array_2d pasted;
            f2D->StockFromMainStockGrid(pasted);
            ASSERT_EQ(pasted.count, 2 * count);
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(pasted.items[count + i].price, before.items[i].price) << typed[i];
                EXPECT_EQ(stock().cellText(project.stock_price_col, first + count + i), shown(typed[i]));
            }
            // Nothing of this desktop's texts is left for the next one.
            project.InventoryPathAndFileNameNonXML.clear();
            ResetStockGridToOneRow(stock(), project);
        }
    }
}

namespace {

// A demand's cells, each as a person reads it: a text, a Rotation box as 1
// or 0, a grain as its digit; only what the columns shown hold.
std::vector<std::string> demandCells(const gui::DataGrid& grid)
{
    std::vector<std::string> rows;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        std::string line;
        for (int col = grid.fixedCols(); col < grid.colCount(); ++col) {
            if (!grid.isColVisible(col) || col == project.parts_index_col)
                continue;
            if (col == project.parts_rotation_col)
                line += grid.isChecked(col, row) ? "[x]" : "[ ]";
            else if (col == project.parts_grain_col)
                line += "g" + std::to_string(grid.cellData(col, row));
            else
                line += grid.cellText(col, row).toStdString();
            line += '|';
        }
        rows.push_back(line);
    }
    return rows;
}

} // namespace

// A demand that went in one way comes out of any other way unchanged, on
// either desktop and in either mode of the fifth column: copied with
// Ctrl+C and pasted back with Ctrl+V, typed cell by cell from what the copy
// holds, saved as delimited text, a workbook or XML and opened again through
// the import. Texts hold the separators, a quote, letters of other scripts
// and a number-like label; a Rotation is ticked, unticked and left to the
// program.
class CellRoundTrips : public ExchangeFixture {};

TEST_F(CellRoundTrips, ADemandComesBackEqualThroughEveryPairOfWays)
{
    for (const bool german : {false, true}) {
        for (const bool grainMode : {false, true}) {
            SCOPED_TRACE(std::string(german ? "German" : "English") + (grainMode ? ", grain" : ", rotation"));
            platform::test::ScopedDesktop desktop(german);
            rememberForeignMappings();
            gui::CheckBox* grainBox = f2D->cbDemandGrainDirection;
            if (grainBox->isChecked() != grainMode)
                QTest::mouseClick(grainBox, Qt::LeftButton, {}, grainBox->rect().center());
            if (!f2D->cbCustomerName->isChecked())
                QTest::mouseClick(f2D->cbCustomerName, Qt::LeftButton, {}, f2D->cbCustomerName->rect().center());

            parts_array_2d demand;
            demand.resize(3);
            demand.items[0] = piece(u"450.5", u"300", 3, u"oak");
            demand.items[0].label = my_w_string(u"A;1, \"top\"");
            demand.items[0].customer = my_w_string(u"Smith & Sons");
            demand.items[0].grinding.left_thick = ParseFraction(u"1.5");
            demand.items[0].allow_rotation = 1;
            demand.items[0].grain = 1;
            demand.items[1] = piece(u"600 1/4", u"120", 12, u"Шуруп");
            demand.items[1].allow_rotation = 0;
            demand.items[1].grain = 2;
            demand.items[1].customer = my_w_string(u"Müller 😀");
            demand.items[2] = piece(u"1200", u"597.25", 1, u"");
            demand.items[2].label = my_w_string(u"007");
            demand.items[2].allow_rotation = 255; // left to the program
            demand.items[2].grain = 0;
            f2D->PartsToMainDemandGrid(&demand);
            const std::vector<std::string> cells = demandCells(parts());
            ASSERT_EQ(cells.size(), 3u);
            const int first = parts().firstDataRow();
            const int length = project.parts_length_col;

            // Copied and pasted back over an empty demand.
            ASSERT_TRUE(parts().setSelection(gui::GridRect{length, first, parts().colCount() - 1, first + 2}));
            parts().setFocus();
            QTest::keyClick(&parts(), Qt::Key_C, Qt::ControlModifier);
            const QString copied = QGuiApplication::clipboard()->text();
            ResetGridToOneRow(parts());
            {
                gui::ScriptedResponder script(failOnSurprise);
                ASSERT_TRUE(parts().setFocusCell(length, first));
                parts().setFocus();
                QTest::keyClick(&parts(), Qt::Key_V, Qt::ControlModifier);
                script.verifyDone();
            }
            EXPECT_EQ(demandCells(parts()), cells) << "copied and pasted";

            // The copy's texts typed into the cells of a new row: each cell
            // keeps what it was given.
            const QStringList firstRow = copied.split(QLatin1Char('\n')).first().remove(QLatin1Char('\r')).split(QLatin1Char('\t'));
            f2D->btnAdaugaBucataComandaClick();
            const int added = parts().rowCount() - 1;
            int field = 0;
            for (int col = length; col < parts().colCount() && field < firstRow.size(); ++col) {
                if (!parts().isColVisible(col))
                    continue;
                const QString text = firstRow[field++];
                // A box is clicked and a grain chosen from its pictures, not typed.
                if (col == project.parts_rotation_col || col == project.parts_grain_col || text.contains('"'))
                    continue;
                mwtest::type(parts(), col, added, text);
                EXPECT_EQ(parts().cellText(col, added), text) << "typed into column " << col;
            }
            ResetGridToOneRow(parts());
            f2D->PartsToMainDemandGrid(&demand);
            ASSERT_EQ(demandCells(parts()), cells);

            // Saved and opened again, in each of the program's files.
            for (const char* extension : {"csv", "xlsx", "xml"}) {
                SCOPED_TRACE(extension);
                const QString file = path(std::string(german ? "auftrag" : "order") + (grainMode ? "-grain." : ".") +
                                          extension);
                {
                    // The first table saved loses the flag the mode hides
                    // (saved all the same); the grid read back from it has
                    // none of those left to lose.
                    gui::ScriptedResponder script(failOnSurprise);
                    script.expectSaveFile(file);
                    if (std::string(extension) == "csv")
                        script.expectQuestion(gui::Answer::No, QStringLiteral("keeps both"));
                    pickItem(f2D->miSaveAsDemand);
                    script.verifyDone();
                }
                ResetGridToOneRow(parts());
                f2D->DemandChanged = false;
                {
                    gui::ScriptedResponder script(failOnSurprise);
                    script.expectOpenFile(file);
                    if (std::string(extension) != "xml")
                        confirmImport(script);
                    pickItem(f2D->miLoadDemand);
                    script.verifyDone();
                }
                EXPECT_EQ(demandCells(parts()), cells);
            }
            f2D->DemandChanged = false;
        }
    }
}
