/*
 * Tests the demand (parts) and stock exchange files: they are saved as XML, workbook or delimited
 * text chosen by extension, read back through the import dialog or a hook, built as text lines and
 * tables, refused with reports on bad input, and backed up beside the stock and other files.
 * Helpers build sample records, compare them field by field, install the real import dialog, and
 * collect every message through a scripted responder. Before a load, tests set the user's
 * separators, a temporary home and the import hook, and the hook in place before is put back
 * afterwards so later tests see the program's own. The rights tests use libacl, and the group test
 * runs only as root.
 */
#include "output/exchange_files.h"

#include "model/fractional_text.h"
#include "model/project_settings.h"
#include "model/stock_history_files.h"
#include "output/backup_copies.h"
#include "output/import_data.h"
#include "platform/file_batch.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/scripted_responder.h"
#include "platform/locale.h"
#include "platform/localtime.h"
#include "platform/tests/temp_home.h"
#include "platform/text.h"

#include "languages/select_language.h"

#include "output/tests/list_separators.h"

#include <gtest/gtest.h>

#include <sys/acl.h>
#include <sys/stat.h>

#include <acl/libacl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

// The program's texts are those of the chosen language; the tests read English.
class EnglishTexts : public testing::Environment {
public:
    // Runs once before any test, so checks that look for English message text such as "Cannot save
    // the file:" can match.
    void SetUp() override { SelectLanguage("English"); }
};
// Registering at namespace scope makes the environment part of static initialisation, before main
// runs the tests; gtest takes ownership of the object, and the pointer is kept only so the call
// has somewhere to go.
const auto* const kEnglish = testing::AddGlobalTestEnvironment(new EnglishTexts);

// Messages, reports and paths compare as UTF-8 strings, while the exchange functions take and
// return UTF-16; these two convert between them.
std::string u8(const std::u16string& s) { return platform::utf16ToUtf8(s); }
std::u16string u16(const std::string& s) { return platform::utf8ToUtf16(s); }

// Parses a decimal or mixed-fraction text with '.' as the decimal separator, e.g. "0 1/2" or
// "600.5", into the exact fractional value the records hold; text that does not parse fails the
// calling test, and the default value is still returned.
fractional_double size(const char16_t* text)
{
    fractional_double f;
    EXPECT_TRUE(ParseFractionW(f, text, u'.')) << u8(text);
    return f;
}

// The user's separators for one test.
using output::test::Separators;

// Messages are answered; every one asked is kept for the test to read.
class Messages {
public:
    // The callback gets each request no script answers and stores it in m_unexpected, which is
    // declared first so it already exists when the responder that captures this is built.
    Messages() : m_responder([this](const QString& what) { m_unexpected.push_back(what.toStdString()); }) {}
    std::vector<std::string> texts() const
    {
        // Only Message requests are counted, so the modal import dialog that confirmImport answers
        // never adds to count().
        std::vector<std::string> out;
        for (const gui::Request& r : m_responder.asked())
            if (r.kind == gui::RequestKind::Message) out.push_back(r.text.toStdString());
        return out;
    }
    // No scripted expectations: every message "fails" the script, which
    // is how we collect them without answering.
    size_t count() const { return texts().size(); }
    // The person presses OK in the import dialog the next table opens in;
    // where the dialog refuses a cell, they give up with Cancel.
    void confirmImport()
    {
        // Queues one answer for the next modal form named fImportData; each table load opens it
        // once, so tests call this before every non-XML load. When OK leaves the modal result at
        // None the dialog has refused a cell, and Cancel closes it so the load fails instead of
        // waiting.
        m_responder.expectModal(
            [](gui::Form& form) {
                // The form name given below picks out the import dialog, which is what makes this
                // downcast hold.
                auto& dialog = static_cast<TfImportData&>(form);
                dialog.bbOk->click();
                if (dialog.modalResult() == gui::ModalResult::None) dialog.bbCancel->click();
                return gui::ModalResult::None;
            },
            QStringLiteral("fImportData"));
    }

private:
    // Filled with the text of every request nothing scripted, and never read; it only lets such
    // requests pass without failing the test.
    std::vector<std::string> m_unexpected;
    gui::ScriptedResponder m_responder;
};

// The import dialog every table opens in, installed as the program
// installs it, with settings of its own.
class InstalledImportDialog {
public:
    // Every table a load reads goes to this object's own dialog and settings; the hook that was in
    // place is returned by the setter and kept for the destructor.
    InstalledImportDialog()
        : m_previous(SetExchangeImportHook([this](ExchangeTableImport& r) { return m_dialog.ImportTable(r); }))
    {
    }
    // Putting the earlier hook back keeps the lambda, which points at this object, from outliving
    // it.
    ~InstalledImportDialog() { SetExchangeImportHook(m_previous); }
    // Copies are refused because each would restore the hook again and share a lambda bound to the
    // original's this.
    InstalledImportDialog(const InstalledImportDialog&) = delete;
    InstalledImportDialog& operator=(const InstalledImportDialog&) = delete;

private:
    // Declared before m_dialog because the dialog is given a reference to these settings when it
    // is built; the other order would hand it an unbuilt project.
    class project m_settings;
    TfImportData m_dialog{nullptr, m_settings};
    // The hook replaced at construction, restored on destruction.
    ExchangeImportHook m_previous;
};

// Four parts covering edge cases: fractional sizes and grinding, non-ASCII material, label and
// customer text holding separators and quotes that CSV must quote, a bar with zero width, and a
// part with zero quantity.
parts_array_2d sampleParts()
{
    parts_array_2d parts;
    parts.resize(4);
    part_as_number_2d& a = parts.items[0];
    a.length = 1200;
    a.width = size(u"600.5");
    a.quantity = 2;
    a.material.text = u"Oak";
    a.grain = 1;
    a.allow_rotation = 0;
    a.label.text = u"A1";
    a.edge_band.top_name.text = u"PVC 2";
    a.edge_band.right_name.text = u"ABS";
    a.grinding.left_thick = size(u"0 1/2");
    a.customer.text = u"Smith & Sons";

    part_as_number_2d& b = parts.items[1];
    b.length = size(u"10 1/2");
    b.width = size(u"5 3/16");
    b.quantity = 7;
    b.material.text = u"Birch \u00e9\u4e00";
    b.label.text = u"has;semicolon, comma and \"quotes\"";
    b.customer.text = u"two; lines, \"quoted\"";

    part_as_number_2d& c = parts.items[2]; // a bar piece: no width
    c.length = 2500;
    c.width = 0;
    c.quantity = 1;
    c.allow_rotation = 1;
    c.grain = 2;

    part_as_number_2d& d = parts.items[3];
    d.length = size(u"0.125");
    d.width = 300;
    d.quantity = 0;
    return parts;
}

// Three sheets: one with trim, priority and a list separator in its label, one with fractional
// sizes and a price of sixteen significant digits, and a zero-width bar with grain 0.
stock_array_2d sampleStock()
{
    stock_array_2d stock;
    stock.resize(3);
    stock_as_number_2d& a = stock.items[0];
    a.length = 2800;
    a.width = 2070;
    a.quantity = 10;
    a.material.text = u"Oak";
    a.grain = 1;
    a.label.text = u"Board;1";
    a.price = 12.75;
    a.trim.top_thick = 10;
    a.trim.left_thick = size(u"0 1/4");
    a.priority = 3;

    stock_as_number_2d& b = stock.items[1];
    b.length = size(u"96 1/2");
    b.width = size(u"48.25");
    b.quantity = 1;
    b.material.text = u"MDF \u00e9";
    b.price = 1234567890.123456; // 16 digits, every one of them kept

    stock_as_number_2d& c = stock.items[2]; // a bar
    c.length = 6000;
    c.width = 0;
    c.grain = 0;
    c.price = 1e6;
    return stock;
}

// The fields a file carries; a table's flag column holds only one of grain
// and rotation, the one the mode showed when it was saved: the other reads
// back not set (255), which the grid shows as no grain and free to turn.
void expectSameParts(const parts_array_2d& got, const parts_array_2d& want, bool bothFlags, bool grainMode)
{
    // Checked first, with ASSERT, so the loop below never indexes past the records that came back.
    ASSERT_EQ(got.count, want.count);
    for (int i = 0; i < want.count; ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        const part_as_number_2d& g = got.items[i];
        const part_as_number_2d& w = want.items[i];
        // Sizes are compared exactly with ==; a failure prints the size as fraction text with '.'
        // as the decimal separator.
        EXPECT_TRUE(g.length == w.length) << FormatFractionAnsi(g.length, '.');
        EXPECT_TRUE(g.width == w.width) << FormatFractionAnsi(g.width, '.');
        EXPECT_EQ(g.quantity, w.quantity);
        EXPECT_EQ(g.material.text, w.material.text);
        EXPECT_EQ(g.label.text, w.label.text);
        EXPECT_EQ(g.customer.text, w.customer.text);
        // XML keeps both flags; a table keeps only the saving mode's flag, so in grain mode the
        // rotation must read 255 and in rotation mode the grain must.
        if (bothFlags || grainMode) EXPECT_EQ(g.grain, w.grain);
        else EXPECT_EQ(g.grain, 255);
        if (bothFlags || !grainMode) EXPECT_EQ(g.allow_rotation, w.allow_rotation);
        else EXPECT_EQ(g.allow_rotation, 255);
        // The band comparison is followed by the top band's name, compared on its own so a
        // mismatch prints the texts.
        EXPECT_TRUE(g.edge_band == w.edge_band);
        EXPECT_EQ(g.edge_band.top_name.text, w.edge_band.top_name.text);
        EXPECT_TRUE(g.grinding == w.grinding);
    }
}

// grainKept false expects every sheet's grain to read back as 255 (not set); the price is compared
// with EXPECT_EQ, so a writer that drops any digit fails.
void expectSameStock(const stock_array_2d& got, const stock_array_2d& want, bool grainKept)
{
    ASSERT_EQ(got.count, want.count);
    for (int i = 0; i < want.count; ++i) {
        SCOPED_TRACE("stock " + std::to_string(i));
        const stock_as_number_2d& g = got.items[i];
        const stock_as_number_2d& w = want.items[i];
        EXPECT_TRUE(g.length == w.length);
        EXPECT_TRUE(g.width == w.width);
        EXPECT_EQ(g.quantity, w.quantity);
        EXPECT_EQ(g.material.text, w.material.text);
        EXPECT_EQ(g.label.text, w.label.text);
        EXPECT_EQ(g.grain, grainKept ? w.grain : 255);
        EXPECT_EQ(g.price, w.price);
        EXPECT_TRUE(g.trim == w.trim);
        EXPECT_EQ(g.priority, w.priority);
    }
}

// One format under test with the user's list and decimal separators; the extension's case is kept,
// so ".CSV" also checks that the writer is chosen without regard to case.
struct RoundTripCase {
    const char* name;
    const char* extension;
    bool grainMode;
    char list, decimal;
};

class DemandRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(DemandRoundTrip, GivesTheSameRows)
{
    const RoundTripCase& c = GetParam();
    // Each case gets its own temporary home and separators, so files and settings do not leak
    // between cases.
    platform::test::TempHome home;
    Separators separators(c.list, c.decimal);
    InstalledImportDialog dialog;
    Messages messages;
    const parts_array_2d parts = sampleParts();
    std::u16string path = u16(home.file(std::string("demand") + c.extension));
    ExchangeReport report;
    // On failure the report's error text is printed beside the assertion.
    ASSERT_TRUE(SaveDemandFile(path, parts, nullptr, c.grainMode, &report)) << u8(report.error);
    // The sample holds no text too long for any format, so the save must give no notice.
    EXPECT_TRUE(report.notice.empty());

    // Compared exactly, so only the lower-case ".xml" case takes the XML branch; ".CSV" is a
    // table.
    const bool xml = std::string(c.extension) == ".xml";
    // Read in the mode it was saved in and in the other: the XML keeps both
    // flags as given; a table's flag column is what its title says, the
    // grains of a grain-mode file or the rotations, whatever the reader's
    // mode, and read in the other mode the load says the mode's flag has no
    // column.
    for (const bool readerGrainMode : {c.grainMode, !c.grainMode}) {
        SCOPED_TRACE(readerGrainMode == c.grainMode ? "same mode" : "other mode");
        // Each table load opens the import dialog, so every pass of the loop queues one OK.
        if (!xml) messages.confirmImport();
        // The count is taken per pass because the responder keeps every message from earlier
        // passes.
        const size_t before = messages.count();
        parts_array_2d back;
        TSimpleExtraComponentsList* components = nullptr;
        ASSERT_TRUE(LoadDemandFile(back, components, path, readerGrainMode, &report)) << u8(report.error);
        // Compared against the mode the file was saved in, not the reader's, since the flag column
        // carries the saver's flag.
        expectSameParts(back, parts, xml, c.grainMode);
        const std::vector<std::string> said = messages.texts();
        if (xml || readerGrainMode == c.grainMode) {
            EXPECT_EQ(said.size(), before);
        } else {
            // Exactly one message is added in the other mode: a grain file read for rotations says
            // it does not say whether a piece may be turned, and a rotation file read for grains
            // says it has no grain directions.
            ASSERT_EQ(said.size(), before + 1);
            EXPECT_NE(said.back().find(c.grainMode ? "not say whether a piece may be turned" : "no grain directions"),
                      std::string::npos)
                << said.back();
        }
        // The load may hand back a component list the caller then owns; deleting a null pointer
        // does nothing.
        delete components;
    }
}

// The separator pairs include ',' as both list and decimal separator, so decimal values such as
// 600.5 must stay one field. The name lambda gives each case its name field in the test's name.
INSTANTIATE_TEST_SUITE_P(
    Formats, DemandRoundTrip,
    testing::Values(RoundTripCase{"XmlRotation", ".xml", false, ';', '.'},
                    RoundTripCase{"XmlGrain", ".xml", true, ',', ','},
                    RoundTripCase{"XlsxGrain", ".xlsx", true, ';', '.'},
                    RoundTripCase{"XlsxRotation", ".xlsx", false, ',', ','},
                    RoundTripCase{"CsvGrain", ".csv", true, ';', ','},
                    RoundTripCase{"CsvRotationCommaList", ".CSV", false, ',', '.'}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// The stock round trip across the same formats; a stock file reads back every sheet's grain
// whatever the mode.
class StockRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(StockRoundTrip, GivesTheSameRows)
{
    const RoundTripCase& c = GetParam();
    platform::test::TempHome home;
    Separators separators(c.list, c.decimal);
    InstalledImportDialog dialog;
    Messages messages;
    const stock_array_2d stock = sampleStock();
    const std::u16string path = u16(home.file(std::string("stock") + c.extension));
    ExchangeReport report;
    ASSERT_TRUE(SaveStockFile(stock, path, c.grainMode, &report)) << u8(report.error);

    // Only tables open the import dialog; an XML file reads without it.
    if (std::string(c.extension) != ".xml") messages.confirmImport();
    stock_array_2d back;
    ASSERT_TRUE(LoadStockFile(back, path, c.grainMode, &report)) << u8(report.error);
    // Every file carries the sheets' grains, in either mode.
    expectSameStock(back, stock, true);
    // A stock load, unlike a demand load in the other mode, gives no message in either mode.
    EXPECT_EQ(messages.count(), 0u);
}

// CsvCommaComma writes "48,25" where both separators are commas, which the round trip must still
// read as one width.
INSTANTIATE_TEST_SUITE_P(
    Formats, StockRoundTrip,
    testing::Values(RoundTripCase{"Xml", ".xml", false, ';', '.'}, RoundTripCase{"XlsxGrain", ".xlsx", true, ';', ','},
                    RoundTripCase{"XlsxNoGrain", ".xlsx", false, ';', '.'},
                    RoundTripCase{"CsvSemicolonComma", ".csv", false, ';', ','},
                    RoundTripCase{"CsvCommaComma", ".csv", true, ',', ','}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// With ';' as list separator and ',' as decimal separator: every line ends with a separator then
// CRLF; an unset grain is written as -1; the label a;b "c" becomes "a;b ""c""" (quoted, inner
// quotes doubled); and the customer's CRLF stays inside quotes.
TEST(ExchangeLayouts, DemandLinesAreTheEarlierLayoutBelowTitlesThatNameTheFlagColumn)
{
    parts_array_2d parts;
    parts.resize(2);
    parts.items[0].length = 1200;
    parts.items[0].width = size(u"600.5");
    parts.items[0].quantity = 2;
    parts.items[0].material.text = u"Oak";
    parts.items[0].label.text = u"A1";
    parts.items[1].length = size(u"10 1/2");
    parts.items[1].width = 5;
    parts.items[1].allow_rotation = 1;
    parts.items[1].label.text = u"a;b \"c\"";
    parts.items[1].customer.text = u"x\r\ny";
    std::string text;
    // The title row shared by both modes; only the fifth title, Grain or Rotation, changes with
    // the mode.
    const std::string titles = ";Label;Bands for edges-Top;Bands for edges-Left;Bands for edges-Bottom;"
                               "Bands for edges-Right;Grinding-Top;Grinding-Left;Grinding-Bottom;Grinding-Right;"
                               "Customer;\r\n";
    // The fourth argument picks the mode: true writes grains, so the second part's rotation 1 is
    // not written and its flag column shows the unset grain -1.
    ASSERT_TRUE(partsText(parts, ';', ',', true, text));
    EXPECT_EQ(text, "Length;Width;Quantity;Material;Grain" + titles +
                        "1200;600,5;2;Oak;-1;A1;;;;;0;0;0;0;;\r\n"
                        "10 1/2;5;1;;-1;\"a;b \"\"c\"\"\";;;;;0;0;0;0;\"x\r\ny\";\r\n");
    ASSERT_TRUE(partsText(parts, ';', ',', false, text));
    // rfind from position 0 checks that the text starts with the Rotation titles.
    EXPECT_EQ(text.rfind("Length;Width;Quantity;Material;Rotation" + titles, 0), 0u);
    // In rotation mode the second part's flag column carries its allow_rotation of 1.
    EXPECT_NE(text.find("\n10 1/2;5;1;;1;"), std::string::npos);

    // The table form has the title row plus one row per part, fifteen columns up to Customer at
    // index 14, and sizes as text with the given decimal separator (600.5 shown as 600,5).
    platform::SpreadsheetTable table;
    ASSERT_TRUE(partsTable(parts, ',', true, table));
    EXPECT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.cell(0, 4).text, u"Grain");
    EXPECT_EQ(table.cell(0, 14).text, u"Customer");
    EXPECT_EQ(table.cell(1, 1).text, u"600,5");
    ASSERT_TRUE(partsTable(parts, ',', false, table));
    EXPECT_EQ(table.cell(0, 4).text, u"Rotation");
}

// A stock line has no title row: length, width, quantity, material, grain (-1 when unset), label,
// price, four trims and priority, each followed by the list separator.
TEST(ExchangeLayouts, StockLineAndSheetHaveTwelveFieldsInEitherMode)
{
    stock_array_2d stock;
    stock.resize(1);
    stock.items[0].length = 2800;
    stock.items[0].width = 2070;
    stock.items[0].quantity = 3;
    stock.items[0].price = 12.5;
    stock.items[0].priority = 4;
    std::string text;
    ASSERT_TRUE(stockText(stock, ';', '.', text));
    EXPECT_EQ(text, "2800;2070;3;;-1;;12.5;0;0;0;0;4;\r\n");
    // A price typed with 16 digits is written with all of them.
    stock.items[0].price = 1234567890.123456;
    ASSERT_TRUE(stockText(stock, ';', ',', text));
    EXPECT_EQ(text, "2800;2070;3;;-1;;1234567890,123456;0;0;0;0;4;\r\n");
    // Put back so the tables below see 12.5.
    stock.items[0].price = 12.5;

    // The sheet keeps its grain whatever the mode shows: a workbook saved
    // with the Grain box off opens with its grains in grain mode.
    for (const bool grainMode : {false, true}) {
        platform::SpreadsheetTable table;
        // Row 0 holds the sheet itself, with no title row; the grain and price cells are numbers,
        // while the length cell is text.
        ASSERT_TRUE(stockTable(stock, '.', grainMode, table));
        EXPECT_EQ(table.columnCount(), 12);
        EXPECT_DOUBLE_EQ(table.cell(0, 4).number, -1);
        EXPECT_DOUBLE_EQ(table.cell(0, 6).number, 12.5);
        EXPECT_EQ(table.cell(0, 0).text, u"2800");
    }
}

// The extension chooses the writer, and some extensions are rewritten with the caller's path
// updated to match.
TEST(ExchangeFiles, SaveChoosesTheWriterByExtension)
{
    platform::test::TempHome home;
    Messages messages;
    const parts_array_2d parts = sampleParts();

    // Older demand files become XML beside them; the caller's path follows.
    for (const char* name : {"order.tvr", "order5.TVR5"}) {
        std::u16string path = u16(home.file(name));
        ASSERT_TRUE(SaveDemandFile(path, parts, nullptr, false));
        // The base is the name up to its first dot, so "order5.TVR5" becomes "order5.xml".
        const std::string base = std::string(name).substr(0, std::string(name).find('.'));
        EXPECT_EQ(u8(path), home.file(base + ".xml"));
        EXPECT_TRUE(platform::fileExists(u8(path)));
    }

    // No .xls writer: the workbook is written under the .xlsx name.
    std::u16string xls = u16(home.file("order.xls"));
    ExchangeReport report;
    ASSERT_TRUE(SaveDemandFile(xls, parts, nullptr, false, &report));
    EXPECT_EQ(u8(xls), home.file("order.xlsx"));
    // writtenPath reports the path actually written, the same as the rewritten path the caller got
    // back.
    EXPECT_EQ(report.writtenPath, xls);
    EXPECT_FALSE(platform::fileExists(home.file("order.xls")));
    std::string bytes;
    ASSERT_TRUE(platform::readFile(home.file("order.xlsx"), bytes));
    // A zip container begins with the bytes "PK", as an .xlsx workbook does.
    EXPECT_EQ(bytes.substr(0, 2), "PK");

    // Empty parts give a text file of the titles alone.
    std::u16string csv = u16(home.file("empty.csv"));
    ASSERT_TRUE(SaveDemandFile(csv, parts_array_2d(), nullptr, false));
    ASSERT_TRUE(platform::readFile(u8(csv), bytes));
    EXPECT_EQ(bytes.rfind("Length", 0), 0u) << bytes;
    // Exactly one line break: the title line and nothing after it.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1) << bytes;

    // The probe must succeed and report a version of at least 12.
    int version = 0;
    EXPECT_TRUE(ProbeExcelVersion(version));
    EXPECT_GE(version, 12);
}

// Only XML carries a demand's extra components: one saved with a quantity of 4 comes back under
// the same name.
TEST(ExchangeFiles, XmlDemandKeepsItsExtraComponents)
{
    platform::test::TempHome home;
    Messages messages;
    TSimpleExtraComponentsList components;
    auto* hinge = new simple_extra_component;
    hinge->name.text = u"Hinge";
    hinge->quantity = 4;
    components.Append(hinge);
    std::u16string path = u16(home.file("d.xml"));
    ASSERT_TRUE(SaveDemandFile(path, sampleParts(), &components, false));
    parts_array_2d back;
    TSimpleExtraComponentsList* read = nullptr;
    ASSERT_TRUE(LoadDemandFile(back, read, path, false));
    // The load allocates the list and hands ownership to the caller, which deletes it below.
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->count, 1);
    EXPECT_EQ(read->GetAt(0)->name.text, u"Hinge");
    delete read;
}

// The second part lands in row 3 (row 1 holds the titles), and its label is the sixth column, F,
// so the notice names cell F3 and the workbook's path.
TEST(ExchangeFiles, LongTextIsCutInAWorkbookAndTheSaveSaysSo)
{
    platform::test::TempHome home;
    parts_array_2d parts = sampleParts();
    parts.items[1].label.text = std::u16string(40000, u'x');
    std::u16string path = u16(home.file("long.xlsx"));
    ExchangeReport report;
    ASSERT_TRUE(SaveDemandFile(path, parts, nullptr, false, &report));
    EXPECT_NE(u8(report.notice).find("F3"), std::string::npos) << u8(report.notice); // below the titles
    EXPECT_NE(u8(report.notice).find(home.file("long.xlsx")), std::string::npos);
}

// A target whose folder is a plain file cannot be written, whoever runs the
// test; a value that is not finite is never written.
struct SaveFailureCase {
    const char* name;
    const char* file; // below the temporary home; "blocker" is a plain file
    bool stock;
    int badRow;   // -1: the records are sound
    const char* expected; // besides "Cannot save the file:" and the path
};

class SaveFailure : public testing::TestWithParam<SaveFailureCase> {};

// Cases below "blocker", a plain file, cannot be written whoever runs the test; the others start
// with "old content" so the test can check a failed save left it.
TEST_P(SaveFailure, IsReportedWithThePathAndLeavesTheOldFile)
{
    const SaveFailureCase& c = GetParam();
    platform::test::TempHome home;
    ASSERT_TRUE(platform::writeFileAtomic(home.file("blocker"), "not a folder"));
    const std::string target = home.file(c.file);
    // Only a target outside the blocker can hold old content to compare after the failed save.
    const bool targetWritable = target.find("blocker/") == std::string::npos;
    if (targetWritable) {
        ASSERT_TRUE(platform::writeFileAtomic(target, "old content"));
    }

    ExchangeReport report;
    bool ok = true;
    if (c.stock) {
        stock_array_2d stock = sampleStock();
        // The faulty value sits at badRow; messages count rows from 1, so badRow 1 is reported as
        // "Row 2, Price" and badRow 2 as "Row 3, Width".
        if (c.badRow >= 0) stock.items[c.badRow].price = std::numeric_limits<double>::infinity();
        ok = SaveStockFile(stock, u16(target), true, &report);
    } else {
        parts_array_2d parts = sampleParts();
        if (c.badRow >= 0) parts.items[c.badRow].width = std::nan("");
        std::u16string path = u16(target);
        ok = SaveDemandFile(path, parts, nullptr, true, &report);
    }
    EXPECT_FALSE(ok);
    const std::string error = u8(report.error);
    EXPECT_NE(error.find("Cannot save the file:"), std::string::npos) << error;
    EXPECT_NE(error.find(target), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // The writer must refuse before replacing the target, so the earlier bytes survive a failed
    // save.
    if (targetWritable) {
        std::string bytes;
        ASSERT_TRUE(platform::readFile(target, bytes));
        EXPECT_EQ(bytes, "old content");
    }
}

// Each case is named by its name field; the unknown-extension cases expect the message to list the
// three formats a save accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailure,
    testing::Values(SaveFailureCase{"DemandXmlFolderIsAFile", "blocker/d.xml", false, -1, "is a file, not a folder"},
                    SaveFailureCase{"DemandXlsxFolderIsAFile", "blocker/d.xlsx", false, -1, ""},
                    SaveFailureCase{"DemandCsvFolderIsAFile", "blocker/d.csv", false, -1, "is a file, not a folder"},
                    SaveFailureCase{"StockXmlFolderIsAFile", "blocker/s.xml", true, -1, ""},
                    SaveFailureCase{"StockXlsxFolderIsAFile", "blocker/s.xlsx", true, -1, ""},
                    SaveFailureCase{"StockCsvFolderIsAFile", "blocker/s.csv", true, -1, ""},
                    SaveFailureCase{"DemandNanWidthXml", "d.xml", false, 2, "Row 3, Width"},
                    SaveFailureCase{"DemandNanWidthXlsx", "d.xlsx", false, 2, "Row 3, Width"},
                    SaveFailureCase{"DemandNanWidthCsv", "d.csv", false, 2, "Row 3, Width"},
                    SaveFailureCase{"StockInfinitePriceXml", "s.xml", true, 1, "Row 2, Price"},
                    SaveFailureCase{"StockInfinitePriceXlsx", "s.xlsx", true, 1, "Row 2, Price"},
                    SaveFailureCase{"StockInfinitePriceCsv", "s.csv", true, 1, "Row 2, Price"},
                    SaveFailureCase{"DemandUnknownExtension", "d.txt", false, -1, ".xml, .xlsx or .csv"},
                    SaveFailureCase{"StockUnknownExtension", "s.txt", true, -1, ".xml, .xlsx or .csv"}),
    [](const testing::TestParamInfo<SaveFailureCase>& info) { return std::string(info.param.name); });

// A working folder with the stock file inside it, backups below it in backup/stock, and a plain
// file named "blocker" for the failure tests.
class StockWithBackup : public testing::Test {
protected:
    void SetUp() override
    {
        // WorkingDir ends in a slash because the stock path is built by appending the file name to
        // it.
        settings.WorkingDir = u16(home.path() + "/work/");
        ASSERT_TRUE(platform::makeFolders(home.path() + "/work"));
        settings.InventoryPathAndFileName = settings.WorkingDir + u"stock2d.xml";
        ASSERT_TRUE(platform::writeFileAtomic(home.file("blocker"), "x"));
    }
    // Lists the stock backups below the working folder; several tests expect exactly one after a
    // save.
    std::vector<std::string> backups() const { return platform::listFiles(home.path() + "/work/backup/stock"); }

    platform::test::TempHome home;
    class project settings;
    stock_array_2d stock = sampleStock();
};

TEST_F(StockWithBackup, WritesBackupWorkingFileAndExportCopy)
{
    settings.InventoryPathAndFileNameNonXML = u16(home.file("copy.xls"));
    ExchangeReport report;
    // A return of 0 means the backup, the working file and any export copy were all written.
    EXPECT_EQ(SaveStockWithBackup(stock, settings, false, &report), 0) << u8(report.error);
    const std::vector<std::string> names = backups();
    ASSERT_EQ(names.size(), 1u);
    // The backup's name starts with the stock file's base and an underscore and keeps the .xml
    // extension.
    EXPECT_EQ(names[0].rfind("stock2d_", 0), 0u);
    EXPECT_EQ(names[0].substr(names[0].size() - 4), ".xml");
    EXPECT_TRUE(platform::fileExists(u8(settings.InventoryPathAndFileName)));
    // The copy holds the stock file's very bytes, and they read back as the stock.
    std::string copy, working;
    ASSERT_TRUE(platform::readFile(home.path() + "/work/backup/stock/" + names[0], copy));
    ASSERT_TRUE(platform::readFile(u8(settings.InventoryPathAndFileName), working));
    EXPECT_EQ(copy, working);
    stock_array_2d back;
    // Reading the working file back shows the saved bytes hold the stock, not just some file.
    ASSERT_TRUE(LoadStockXmlFile(back, settings.InventoryPathAndFileName));
    ASSERT_EQ(back.count, stock.count);
    EXPECT_TRUE(back.items[0] == stock.items[0]);
    // The export copy named .xls is written, and now named, as .xlsx.
    EXPECT_EQ(u8(settings.InventoryPathAndFileNameNonXML), home.file("copy.xlsx"));
    EXPECT_TRUE(platform::fileExists(home.file("copy.xlsx")));
}

// Saves within one second keep a copy each: the later ones are numbered.
TEST_F(StockWithBackup, SavesWithinOneSecondKeepEveryBackup)
{
    // Pinning the clock gives every save the same time to the second, so the later backups must
    // get numbered names; the names show the date and time fields without leading zeros.
    platform::LocalDateTime t;
    t.year = 2026;
    t.month = 3;
    t.day = 4;
    t.hour = 10;
    t.minute = 20;
    t.second = 30;
    platform::setFixedLocalTime(t);
    for (int save = 0; save < 3; ++save) {
        stock.items[0].quantity = 10 + save;
        ExchangeReport report;
        ASSERT_EQ(SaveStockWithBackup(stock, settings, false, &report), 0) << u8(report.error);
    }
    // Passing nullopt gives the real clock back to the tests that follow.
    platform::setFixedLocalTime(std::nullopt);
    std::vector<std::string> names = backups();
    // Sorting puts the "-2" and "-3" names before the unnumbered one, since '-' sorts before '.'.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"stock2d_2026_3_4_10_20_30-2.xml", "stock2d_2026_3_4_10_20_30-3.xml",
                                               "stock2d_2026_3_4_10_20_30.xml"}));
    // Each copy holds what its save held.
    const std::string folder = home.path() + "/work/backup/stock/";
    // The first save's copy is unnumbered with quantity 10; the second and third are "-2" (11) and
    // "-3" (12), so each backup holds the save it was made for.
    const std::pair<const char*, int> copies[] = {{"stock2d_2026_3_4_10_20_30.xml", 10},
                                                  {"stock2d_2026_3_4_10_20_30-2.xml", 11},
                                                  {"stock2d_2026_3_4_10_20_30-3.xml", 12}};
    for (const auto& [name, quantity] : copies) {
        SCOPED_TRACE(name);
        stock_array_2d back;
        ASSERT_TRUE(LoadStockFile(back, u16(folder + name), false));
        ASSERT_GT(back.count, 0);
        EXPECT_EQ(back.items[0].quantity, quantity);
    }
}

// The export copy lies below a plain file: the backup and the working file are still written, the
// call returns 2, and the error names the copy's path.
TEST_F(StockWithBackup, ExportCopyThatFailsGivesTwoAfterTheWorkingFile)
{
    settings.InventoryPathAndFileNameNonXML = u16(home.file("blocker/copy.csv"));
    ExchangeReport report;
    EXPECT_EQ(SaveStockWithBackup(stock, settings, false, &report), 2);
    EXPECT_NE(u8(report.error).find(home.file("blocker/copy.csv")), std::string::npos);
    EXPECT_EQ(backups().size(), 1u);
    EXPECT_TRUE(platform::fileExists(u8(settings.InventoryPathAndFileName)));
}

// A backup that cannot be written stops nothing: the working file and the
// export copy are written, and the report names the copy that is missing
// and why. A working file that cannot be written gives 1, and the export
// copy is not tried.
TEST_F(StockWithBackup, AFailedBackupStopsNothingAFailedWorkingFileGivesOneAndStops)
{
    // A separate project points its working folder below the plain file while keeping the real
    // stock and copy paths, so only the backup's folder cannot be made.
    settings.InventoryPathAndFileNameNonXML = u16(home.file("copy.csv"));
    // The backup's folder is below a plain file: it cannot be made.
    class project blocked;
    blocked.InventoryPathAndFileName = settings.InventoryPathAndFileName;
    blocked.InventoryPathAndFileNameNonXML = settings.InventoryPathAndFileNameNonXML;
    blocked.WorkingDir = u16(home.file("blocker/"));
    ExchangeReport report;
    EXPECT_EQ(SaveStockWithBackup(stock, blocked, false, &report), 0) << u8(report.error);
    // backupNotWritten names the folder the backup was meant for, and backupWhy gives its reason.
    EXPECT_NE(u8(report.backupNotWritten).find(home.file("blocker/backup/stock/")), std::string::npos);
    EXPECT_FALSE(report.backupWhy.empty());
    EXPECT_TRUE(platform::fileExists(u8(settings.InventoryPathAndFileName)));
    EXPECT_TRUE(platform::fileExists(home.file("copy.csv")));
    // Removed so that its absence after the next save shows the export copy was not tried.
    ASSERT_TRUE(platform::deleteFile(home.file("copy.csv")));

    // The working file cannot be written: the export copy is not tried.
    settings.InventoryPathAndFileName = u16(home.file("blocker/stock2d.xml"));
    settings.WorkingDir = u16(home.path() + "/work/");
    // The same report is reused; 1 means the working file failed, and backupNotWritten is empty
    // again.
    EXPECT_EQ(SaveStockWithBackup(stock, settings, false, &report), 1);
    EXPECT_NE(u8(report.error).find(home.file("blocker/stock2d.xml")), std::string::npos);
    EXPECT_TRUE(report.backupNotWritten.empty());
    EXPECT_FALSE(platform::fileExists(home.file("copy.csv")));
}

namespace {

// A file's mode, owner and group, and its access ACL as text.
std::string rightsShown(const std::string& path)
{
    // A missing file shows as "missing" so the comparison fails readably rather than on garbage.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return "missing";
    // 07777 keeps the permission bits together with setuid, setgid and sticky, so any change to
    // them shows.
    std::string shown = std::to_string(st.st_mode & 07777) + " " + std::to_string(st.st_uid) + ":" +
                        std::to_string(st.st_gid);
    // Numeric ids keep the text independent of user and group names; a file system that gives no
    // ACL adds nothing after the mode and owner.
    if (acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS)) {
        char* text = acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS);
        shown += std::string(" ") + (text ? text : "");
        acl_free(text);
        acl_free(acl);
    }
    return shown;
}

} // namespace

// Every backup copy is no more open than the file it copies, whatever the
// umask gives a new file: its mode, its group and its access ACL, saved on
// its own or within a batch (as Accept saves), the stock's copies in each
// format and any other file's (SaveFileWithBackup: the histories, the
// catalogs, the library).
TEST_F(StockWithBackup, EveryBackupIsNoMoreOpenThanItsFile)
{
    // Giving files to group 100 needs chown, which only root may do here.
    if (::geteuid() != 0)
        GTEST_SKIP() << "the files are given to the workshop's group, which only root may do";
    struct Original {
        const char* what;
        unsigned mode;
        gid_t group;
        const char* acl;
    };
    // A private file, a group-readable one, and one with an extra named user in its ACL whose
    // group entry is empty.
    const Original originals[] = {
        {"a private file", 0600, 0, nullptr},
        {"a file of the workshop's group", 0640, 100, nullptr},
        {"a file with an access ACL", 0640, 100, "user::rw-,user:1:r--,group::---,mask::r--,other::---"},
    };
    struct Saver {
        const char* what;
        const char* name;
        bool stockFile;
        bool inBatch;
    };
    // The stock saved as XML, as a workbook and within a batch, and a history file saved alone and
    // within a batch.
    const Saver savers[] = {
        {"the stock as XML", "stock2d.xml", true, false},
        {"the stock as a workbook", "stock2d.xlsx", true, false},
        {"the stock within a batch", "stock2d.xml", true, true},
        {"a history", "history2d.xml", false, false},
        {"a history within a batch", "history2d.xml", false, true},
    };
    const std::string work = home.path() + "/work/";
    // A umask of 022 would make new files 0644, more open than the 0600 original, so a copy that
    // simply took the umask would fail; the earlier umask is kept for restoring.
    const mode_t umask = ::umask(022);
    for (const Saver& saver : savers) {
        for (const Original& o : originals) {
            SCOPED_TRACE(std::string(saver.what) + ", " + o.what);
            const std::string file = work + saver.name;
            const std::string folder = work + "backup/" + (saver.stockFile ? "stock/" : "history2d/");
            settings.InventoryPathAndFileName = u16(file);
            // History files are just written plainly; only their backup rights are under test.
            ASSERT_TRUE(saver.stockFile ? SaveStockFile(stock, u16(file), false) : bool(platform::writeFileAtomic(file, "<old/>")));
            ASSERT_EQ(::chown(file.c_str(), 0, o.group), 0);
            ASSERT_EQ(::chmod(file.c_str(), o.mode), 0);
            if (o.acl) {
                acl_t acl = acl_from_text(o.acl);
                const int set = acl_set_file(file.c_str(), ACL_TYPE_ACCESS, acl);
                const int error = errno;
                acl_free(acl);
                // These errors mean the file system keeps no ACLs; the umask is restored before
                // skipping, since the skip returns.
                if (set != 0 && (error == ENOTSUP || error == EOPNOTSUPP)) {
                    ::umask(umask);
                    GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
                }
                ASSERT_EQ(set, 0);
            }
            // The file's rights before the save; both the backup copy and the saved file must
            // match them.
            const std::string before = rightsShown(file);
            {
                // In the batch cases the saves join a batch journaled in the working folder, and
                // the batch is committed inside this scope before the copies are listed.
                platform::FileBatch batch(saver.inBatch ? work + "batch.journal" : std::string());
                if (saver.stockFile) {
                    ExchangeReport report;
                    EXPECT_EQ(SaveStockWithBackup(stock, settings, false, &report), 0) << u8(report.error);
                    EXPECT_TRUE(report.backupNotWritten.empty());
                } else {
                    // The history goes through SaveFileWithBackup, which takes the writer, the
                    // file's path and the backup's path.
                    EXPECT_TRUE(output::SaveFileWithBackup(
                        [](const std::u16string& path) { return platform::writeFileAtomic(u8(path), "<history/>"); },
                        u16(file), u16(folder + "history2d_1.xml")));
                }
                EXPECT_TRUE(batch.commit());
            }
            const std::vector<std::string> copies = platform::listFiles(folder);
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(rightsShown(folder + copies[0]), before);
            EXPECT_EQ(rightsShown(file), before);
            // Cleaned up so the next combination starts with no backup folder and no file, and
            // finds exactly one copy.
            std::filesystem::remove_all(work + "backup");
            ::unlink(file.c_str());
        }
    }
    ::umask(umask);
}

// A drive that cannot keep a file's access ACL still saves the file, no
// more open than before, and the person hears of it once the save is done,
// naming the file; the next save (the file has no ACL left to lose) says
// nothing.
TEST_F(StockWithBackup, AnAclItsDriveCannotKeepIsToldOnceTheSaveIsDone)
{
    // A history file given an access ACL with a named user, then saved twice while the drive is
    // made to keep no ACLs.
    const std::string file = home.path() + "/work/history2d.xml";
    const std::string backup = home.path() + "/work/backup/history2d/history2d_1.xml";
    ASSERT_TRUE(platform::writeFileAtomic(file, "<old/>"));
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    acl_t acl = acl_from_text("user::rw-,user:1:r--,group::---,mask::r--,other::---");
    const int set = acl_set_file(file.c_str(), ACL_TYPE_ACCESS, acl);
    const int error = errno;
    acl_free(acl);
    if (set != 0 && (error == ENOTSUP || error == EOPNOTSUPP))
        GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
    // Any other failure to set the ACL fails the test.
    ASSERT_EQ(set, 0);
    const auto save = [](const std::u16string& path) { return platform::writeFileAtomic(u8(path), "<history/>"); };
    // A no-op for requests nothing scripted, so messages are recorded without failing the test.
    gui::ScriptedResponder responder([](const QString&) {});
    // Only warnings count, so other messages cannot pass for the ACL notice.
    const auto warnings = [&responder] {
        std::vector<QString> told;
        for (const gui::Request& r : responder.asked())
            if (r.kind == gui::RequestKind::Message && r.icon == gui::MessageIcon::Warning)
                told.push_back(r.text);
        return told;
    };
    // Makes saves behave as on a drive that keeps no ACLs, until it is switched off below.
    platform::keepNoAcls(true);
    const bool saved = output::SaveFileWithBackup(save, u16(file), u16(backup));
    // The second save runs only after the first succeeded; the file then has no ACL left, so it
    // must add no warning.
    const bool savedAgain = saved && output::SaveFileWithBackup(save, u16(file), u16(backup));
    platform::keepNoAcls(false);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(savedAgain);
    const std::vector<QString> told = warnings();
    // One warning for both saves, naming the file and its access control lists.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told.front().contains(QString::fromStdString(file))) << told.front().toStdString();
    EXPECT_TRUE(told.front().contains(QStringLiteral("access control lists"))) << told.front().toStdString();
    // Nothing may be left waiting to be told once the warning has been shown.
    EXPECT_TRUE(platform::takeAclsNotKept().empty());
}

// Each failed load: false, one message naming the file (and the row and
// field where known), and the caller's records as they were.
struct LoadFailureCase {
    const char* name;
    const char* file;
    const char* content; // nullptr: make it by writing a good file and cutting it
    bool stock;
    // Text the error must contain besides the file's path.
    const char* expected;
};

class LoadFailure : public testing::TestWithParam<LoadFailureCase> {};

// Loads a file (grain mode) over the sample records, which a failed load
// must leave as they were.
bool loadOverTheSample(bool stock, const std::string& file, ExchangeReport* report = nullptr)
{
    // Failure also compares the records with a fresh sample, and checks that no component list was
    // handed back.
    if (stock) {
        stock_array_2d records = sampleStock();
        const bool ok = LoadStockFile(records, u16(file), true, report);
        if (!ok) expectSameStock(records, sampleStock(), true);
        return ok;
    }
    parts_array_2d records = sampleParts();
    TSimpleExtraComponentsList* components = nullptr;
    const bool ok = LoadDemandFile(records, components, u16(file), true, report);
    if (!ok) {
        expectSameParts(records, sampleParts(), true, true);
        EXPECT_EQ(components, nullptr);
    }
    delete components;
    return ok;
}

TEST_P(LoadFailure, ShowsOneMessageAndKeepsTheRecords)
{
    const LoadFailureCase& c = GetParam();
    platform::test::TempHome home;
    // Fixed separators, so the cut files and the texts below read the same on any host.
    Separators separators(';', '.');
    const std::string file = home.file(c.file);
    if (c.content) {
        ASSERT_TRUE(platform::writeFileAtomic(file, c.content));
    } else {
        // A sound file of the same kind, cut in half.
        const std::string whole = home.file(std::string("whole") + platform::extractFileExt(file));
        std::u16string path = u16(whole);
        if (c.stock) {
            ASSERT_TRUE(SaveStockFile(sampleStock(), path, true));
        } else {
            ASSERT_TRUE(SaveDemandFile(path, sampleParts(), nullptr, true));
        }
        std::string bytes;
        ASSERT_TRUE(platform::readFile(whole, bytes));
        ASSERT_TRUE(platform::writeFileAtomic(file, bytes.substr(0, bytes.size() / 2)));
    }

    Messages messages;
    ExchangeReport report;
    EXPECT_FALSE(loadOverTheSample(c.stock, file, &report));
    const std::string error = u8(report.error);
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // Exactly one message, and it is the report's error text itself.
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.texts()[0], error);
}

// Well-formed XML whose root element is not a demand's.
const char* kForeignXml = "<?xml version=\"1.0\"?><catalog><item/></catalog>";
// The second row's width is "abc", which the dialog refuses at row 2, column 2.
const char* kGarbledCsv = "1200;600;2;Oak;1;A;;;;;0;0;0;0;;\r\n"
                          "800;abc;1;Oak;1;B;;;;;0;0;0;0;;\r\n";
// A stock row with quantity -4, refused at its third column.
const char* kNegativeQuantityCsv = "2800;2070;-4;Oak;1;L;12.5;0;0;0;0;0;\r\n";
// A grain of 7, refused at the fifth column.
const char* kBadFlagCsv = "1200;600;2;Oak;7;A;;;;;0;0;0;0;;\r\n";
// Three columns of unrelated data; its first cell is no length.
const char* kForeignCsv = "name;street;town\r\nAnn;High St;Leeds\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFailure,
    testing::Values(LoadFailureCase{"DemandXmlTruncated", "d.xml", nullptr, false, "damaged"},
                    LoadFailureCase{"DemandXmlForeign", "d.xml", kForeignXml, false, "not a demand"},
                    LoadFailureCase{"DemandXlsxTruncated", "d.xlsx", nullptr, false, "Could not read the file!"},
                    LoadFailureCase{"DemandXlsGarbage", "d.xls", "this is no workbook at all", false,
                                    "Could not read the file!"},
                    LoadFailureCase{"DemandTvrGarbled", "d.tvr", "1\n2\n1200 600\n3 Oak\n1\nShelf\n800 400\nmany\n",
                                    false, "line 8, record 2, quantity"},
                    LoadFailureCase{"DemandTvrTruncated", "d.tvr", "1\n3\n1200 600\n3 Oak\n1\nShelf\n", false,
                                    "Could not read the file!"},
                    LoadFailureCase{"DemandUnknownType", "d.ods", "PK", false, "cannot be opened as a demand"},
                    LoadFailureCase{"StockXmlTruncated", "s.xml", nullptr, true, "damaged"},
                    LoadFailureCase{"StockXlsxTruncated", "s.xlsx", nullptr, true, "Could not read the file!"}),
    [](const testing::TestParamInfo<LoadFailureCase>& info) { return std::string(info.param.name); });

// A table whose cells the import dialog refuses: the dialog says which row
// and column, stays open, and the person gives up; the records stay.
class RefusedTable : public testing::TestWithParam<LoadFailureCase> {};

// The dialog's refusal is the one message shown, and confirmImport's Cancel ends the load without
// changing the sample records.
TEST_P(RefusedTable, IsToldInTheDialogAndKeepsTheRecords)
{
    const LoadFailureCase& c = GetParam();
    platform::test::TempHome home;
    Separators separators(';', '.');
    const std::string file = home.file(c.file);
    ASSERT_TRUE(platform::writeFileAtomic(file, c.content));
    InstalledImportDialog dialog;
    Messages messages;
    messages.confirmImport();
    // With no report passed, the dialog's message is the only trace of the refusal.
    EXPECT_FALSE(loadOverTheSample(c.stock, file));
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages.texts()[0].find(c.expected), std::string::npos) << messages.texts()[0];
}

// The expected texts name the refused cell, its row and its column's title.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTable,
    testing::Values(LoadFailureCase{"DemandCsvGarbledWidth", "d.csv", kGarbledCsv, false, "Row 2, column 2 (Width)"},
                    LoadFailureCase{"DemandCsvBadGrain", "d.csv", kBadFlagCsv, false, "Row 1, column 5 (Grain)"},
                    LoadFailureCase{"DemandCsvForeign", "d.csv", kForeignCsv, false, "Row 1, column 1 (Length)"},
                    LoadFailureCase{"StockCsvNegativeQuantity", "s.csv", kNegativeQuantityCsv, true,
                                    "Row 1, column 3 (Quantity)"},
                    LoadFailureCase{"StockCsvForeign", "s.csv", kForeignCsv, true, "Row 1, column 1 (Length)"}),
    [](const testing::TestParamInfo<LoadFailureCase>& info) { return std::string(info.param.name); });

// A missing stock file fails the load but sets report.missing and shows no message; the three
// sample sheets stay.
TEST(ExchangeFiles, MissingStockFileIsNoFaultToTellAbout)
{
    platform::test::TempHome home;
    Messages messages;
    stock_array_2d stock = sampleStock();
    ExchangeReport report;
    EXPECT_FALSE(LoadStockFile(stock, u16(home.file("none.xml")), false, &report));
    EXPECT_TRUE(report.missing);
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_EQ(stock.count, 3);
}

// A path that names no plain file is told as what it is: a pipe or a
// folder given to Open is there, only no file to read; a missing file is
// told as missing for the demand and left unsaid for the working stock.
TEST(ExchangeFiles, PathThatIsNoPlainFileIsToldSo)
{
    platform::test::TempHome home;
    const std::string pipe = home.file("order.csv");
    // The pipe is named .csv and the folder .xml, so the extension alone does not refuse them and
    // the load must look at what the path is.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string folder = home.file("order.xml");
    ASSERT_TRUE(platform::makeFolders(folder));
    struct Case {
        const char* name;
        std::string path;
        const char* demandSays;
        bool stockSays;
    };
    const Case cases[] = {
        {"pipe", pipe, "not a plain file", true},
        {"folder", folder, "not a plain file", true},
        {"missing", home.file("none.xml"), "does not exist", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Messages per case, so counts start at zero; the report is shared across the loads.
        Messages messages;
        parts_array_2d parts = sampleParts();
        TSimpleExtraComponentsList* components = nullptr;
        ExchangeReport report;
        EXPECT_FALSE(LoadDemandFile(parts, components, u16(c.path), false, &report));
        EXPECT_EQ(parts.count, 4);
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_NE(messages.texts()[0].find(c.demandSays), std::string::npos) << messages.texts()[0];
        EXPECT_NE(messages.texts()[0].find(c.path), std::string::npos) << messages.texts()[0];

        stock_array_2d stock = sampleStock();
        EXPECT_FALSE(LoadStockFile(stock, u16(c.path), false, &report));
        EXPECT_EQ(stock.count, 3);
        EXPECT_EQ(report.missing, !c.stockSays);
        // The stock load adds a message only for the pipe and the folder; a missing stock file
        // stays silent and sets report.missing.
        EXPECT_EQ(messages.count(), c.stockSays ? 2u : 1u);
    }
}

// A hook stands in for the dialog: the first call refuses and the four parts stay; the second
// accepts, fills one part of length 42, and the load succeeds.
TEST(ExchangeFiles, ImportHookMakesTheRecordsAndItsRefusalKeepsThem)
{
    platform::test::TempHome home;
    Messages messages;
    std::u16string path = u16(home.file("d.csv"));
    ASSERT_TRUE(SaveDemandFile(path, sampleParts(), nullptr, false));

    int calls = 0;
    bool accept = false;
    ExchangeImportHook previous = SetExchangeImportHook([&](ExchangeTableImport& request) {
        ++calls;
        EXPECT_EQ(request.kind, ExchangeTableImport::Kind::Demand);
        EXPECT_EQ(request.path, path);
        EXPECT_EQ(request.table.rowCount(), 6); // the preview's header row, the titles and four parts
        EXPECT_EQ(request.table.cell(1, 1).text, u"Length");
        EXPECT_EQ(request.table.cell(2, 1).text, u"1200");
        if (!accept) return false;
        // An accepting hook writes the records through request.parts; the load returns what the
        // hook returns.
        request.parts->resize(1);
        request.parts->items[0].length = 42;
        return true;
    });
    parts_array_2d parts = sampleParts();
    TSimpleExtraComponentsList* components = nullptr;
    EXPECT_FALSE(LoadDemandFile(parts, components, path, false));
    EXPECT_EQ(parts.count, 4);
    accept = true;
    EXPECT_TRUE(LoadDemandFile(parts, components, path, false));
    ASSERT_EQ(parts.count, 1);
    EXPECT_TRUE(parts.items[0].length == 42);
    EXPECT_EQ(calls, 2);
    // Restored by hand, since no guard object does it here.
    SetExchangeImportHook(previous);
}

// Empty CSV and workbook files load successfully and replace the four sample parts with none.
TEST(ExchangeFiles, EmptyDemandFilesReadBackEmpty)
{
    platform::test::TempHome home;
    InstalledImportDialog dialog;
    Messages messages;
    for (const char* name : {"e.csv", "e.xlsx"}) {
        std::u16string path = u16(home.file(name));
        ASSERT_TRUE(SaveDemandFile(path, parts_array_2d(), nullptr, false));
        messages.confirmImport();
        parts_array_2d parts = sampleParts();
        TSimpleExtraComponentsList* components = nullptr;
        EXPECT_TRUE(LoadDemandFile(parts, components, path, false)) << name;
        EXPECT_EQ(parts.count, 0) << name;
    }
}

// Text that is not valid UTF-8 is kept as U+FFFD rather than refused.
TEST(ExchangeFiles, Utf8ConversionReplacesWhatItCannotRead)
{
    EXPECT_EQ(EncodeUtf8(u"\u00e9\u4e00"), "\xc3\xa9\xe4\xb8\x80");
    // The literal is split so the 'b' is not read as a hex digit of the \xff escape.
    EXPECT_EQ(DecodeUtf8("a\xff" "b"), u"a\ufffdb");
}

} // namespace

namespace {

// Reads a saved file's table as the import dialog gets it.
platform::SpreadsheetTable tableOf(const std::u16string& path)
{
    // The hook copies the table it is given and refuses, so the load fails without changing
    // anything; its result is ignored and the earlier hook is restored.
    platform::SpreadsheetTable table;
    ExchangeImportHook previous = SetExchangeImportHook([&](ExchangeTableImport& request) {
        table = request.table;
        return false;
    });
    parts_array_2d parts;
    TSimpleExtraComponentsList* components = nullptr;
    LoadDemandFile(parts, components, path, false);
    SetExchangeImportHook(previous);
    return table;
}

} // namespace

// The program's own files are told from other tables of the same width, and
// a load through a mapping of another layout says so.
TEST(ExchangeFiles, TheProgramsOwnLayoutIsRecognisedAndNothingElse)
{
    // ExchangeLayoutCodes returns the column codes of a layout it recognises and nothing
    // otherwise; it can also report the first row of records.
    platform::test::TempHome home;
    InstalledImportDialog dialog;
    Messages messages;
    Separators separators(';', ',');
    using Kind = ExchangeTableImport::Kind;
    for (const char* name : {"own.csv", "own.xlsx"}) {
        std::u16string path = u16(home.file(name));
        ASSERT_TRUE(SaveDemandFile(path, sampleParts(), nullptr, false));
        const platform::SpreadsheetTable table = tableOf(path);
        int firstRecordRow = 0;
        const std::vector<int32_t> codes = ExchangeLayoutCodes(table, Kind::Demand, false, &firstRecordRow);
        // The table has a preview header row, then the titles, so records start at row 2.
        ASSERT_GE(codes.size(), 16u) << name;
        EXPECT_EQ(std::vector<int32_t>(codes.begin(), codes.begin() + 16),
                  (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18}))
            << name;
        EXPECT_EQ(firstRecordRow, 2) << name; // below the titles
        // The title says Rotation: a reader in grain mode reads rotations.
        EXPECT_EQ(ExchangeLayoutCodes(table, Kind::Demand, true)[5], 5) << name;
        // A demand table is not taken for a stock layout.
        EXPECT_TRUE(ExchangeLayoutCodes(table, Kind::Stock, false).empty()) << name;
        // Saved in grain mode the column is the grains', in either reader.
        std::u16string grainPath = u16(home.file(std::string("grain_") + name));
        ASSERT_TRUE(SaveDemandFile(grainPath, sampleParts(), nullptr, true));
        for (const bool readerGrainMode : {false, true})
            EXPECT_EQ(ExchangeLayoutCodes(tableOf(grainPath), Kind::Demand, readerGrainMode)[5], 6) << name;

        ExchangeReport report;
        parts_array_2d parts;
        TSimpleExtraComponentsList* components = nullptr;
        messages.confirmImport();
        ASSERT_TRUE(LoadDemandFile(parts, components, path, false, &report));
        // A file in the program's own layout is read directly, so the report says no mapping was
        // used.
        EXPECT_FALSE(report.mapped) << name;
    }

    // A file written before the title row: its fifth column is the mode's,
    // as it always was.
    {
        // With no title row the records start at row 1, and the reader's mode decides the flag
        // column: 5 in rotation mode, 6 in grain mode.
        const std::string file = home.file("untitled.csv");
        ASSERT_TRUE(platform::writeFileAtomic(file, "1200;600,5;2;Oak;1;A1;;;;;0;0;0;0;;\r\n"));
        int firstRecordRow = 0;
        EXPECT_EQ(ExchangeLayoutCodes(tableOf(u16(file)), Kind::Demand, false, &firstRecordRow)[5], 5);
        EXPECT_EQ(firstRecordRow, 1);
        EXPECT_EQ(ExchangeLayoutCodes(tableOf(u16(file)), Kind::Demand, true)[5], 6);
    }

    // Fifteen columns of another kind: a title row, a text where a size is,
    // an empty grinding cell.
    const std::string foreign[] = {
        "Length;Width;Qty;Mat;Rot;Label;a;b;c;d;e;f;g;h;Customer;\r\n1;2;3;x;1;l;;;;;0;0;0;0;c;\r\n",
        "1;2;3;x;1;l;;;;;0;0;0;0;c;\r\nabc;2;3;x;1;l;;;;;0;0;0;0;c;\r\n",
        "1;2;3;x;1;l;;;;;0;;0;0;c;\r\n",
    };
    // Each text holds fifteen columns but is refused: other titles, "abc" where a length is, or an
    // empty grinding cell.
    for (const std::string& text : foreign) {
        const std::string file = home.file("foreign.csv");
        ASSERT_TRUE(platform::writeFileAtomic(file, text));
        EXPECT_TRUE(ExchangeLayoutCodes(tableOf(u16(file)), Kind::Demand, false).empty()) << text;
    }
    // A hook that accepts with one record stands for the person mapping the columns; loading the
    // last foreign file then succeeds and the report says it was mapped.
    ExchangeImportHook previous = SetExchangeImportHook([](ExchangeTableImport& request) {
        request.parts->resize(1);
        return true;
    });
    ExchangeReport report;
    parts_array_2d parts;
    TSimpleExtraComponentsList* components = nullptr;
    ASSERT_TRUE(LoadDemandFile(parts, components, u16(home.file("foreign.csv")), false, &report));
    EXPECT_TRUE(report.mapped);
    SetExchangeImportHook(previous);
}
