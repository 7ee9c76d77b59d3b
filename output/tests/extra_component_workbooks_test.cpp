/*
 * Tests the round trip of an extra-component list through a workbook, where columns A to E of each
 * row hold name, unit, price, quantity and label. ExportExtraComponentsToExcel and
 * ImportExtraComponentsFromExcel return 1 on success and 0 on failure. On failure they fill the
 * optional error string, and a failed import leaves the list as it was. Each test builds its files
 * under a TempHome. Each test also makes a ScriptedResponder before any call that may show a
 * message, so every message has to be announced with expectMessage or it fails the test.
 */
#include "output/extra_component_workbooks.h"

#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/scripted_responder.h"
#include "platform/gui/spreadsheet.h"
#include "platform/locale.h"
#include "platform/tests/temp_home.h"

#include "languages/select_language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

// The program's texts are those of the chosen language; the tests read English.
class WorkbookTestsInEnglish : public testing::Environment {
public:
    // Runs before every test, so that texts such as "Invalid format!" or "Row 2" match the English
    // wording the expectations use.
    void SetUp() override { SelectLanguage("English"); }
};
// The pointer is kept only so that the registration runs during static initialization, before any
// test starts.
const auto* const kWorkbookTestsInEnglish = testing::AddGlobalTestEnvironment(new WorkbookTestsInEnglish);

// The component is created on the heap and handed as a raw pointer to the list's Append.
extra_component* newComponent(std::u16string name, std::u16string unit, double price, double quantity,
                              std::u16string label)
{
    auto* c = new extra_component;
    c->name.text = std::move(name);
    c->unit.text = std::move(unit);
    c->price = price;
    c->quantity = quantity;
    c->label.text = std::move(label);
    return c;
}

// Any message the responder was not told to expect becomes a non-fatal test failure that carries
// the message text.
gui::ScriptedResponder::FailureHandler unexpected()
{
    return [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
}

// Asking for .xls still produces .xlsx: the path actually used comes back through the third
// argument, and no .xls file is created.
TEST(ExtraComponentWorkbooks, RoundTripWritesXlsxEvenWhenAskedForXls)
{
    platform::test::TempHome home;
    gui::ScriptedResponder responder(unexpected());
    TExtraComponentsList list;
    // The third row has no name but has the unit "m", so it is still read back as a row, because
    // only a row lacking both name and unit ends the import.
    list.Append(newComponent(u"Hinge \u00e9\u4e00", u"pcs", 10, 2.5, u"H1"));
    list.Append(newComponent(u"Screw", u"", 0.125, 100, u""));
    list.Append(newComponent(u"", u"m", 3, 0, u"rail"));
    std::string written;
    ASSERT_EQ(ExportExtraComponentsToExcel(list, home.file("extra.xls"), &written), 1);
    EXPECT_EQ(written, home.file("extra.xlsx"));
    EXPECT_FALSE(platform::fileExists(home.file("extra.xls")));

    // A fresh list is used, so the count of 3 shows that exactly the three exported rows came
    // back.
    TExtraComponentsList back;
    ASSERT_EQ(ImportExtraComponentsFromExcel(back, written), 1);
    ASSERT_EQ(back.count, 3);
    EXPECT_EQ(back.GetAt(0)->name.text, u"Hinge \u00e9\u4e00");
    EXPECT_EQ(back.GetAt(0)->unit.text, u"pcs");
    EXPECT_DOUBLE_EQ(back.GetAt(0)->price, 10);
    EXPECT_DOUBLE_EQ(back.GetAt(0)->quantity, 2.5);
    EXPECT_EQ(back.GetAt(0)->label.text, u"H1");
    EXPECT_DOUBLE_EQ(back.GetAt(1)->quantity, 100);
    EXPECT_EQ(back.GetAt(2)->unit.text, u"m");
    EXPECT_EQ(back.GetAt(2)->label.text, u"rail");
}

// Row 0 has only a name, row 1 only a unit, and row 2 is empty. The import therefore yields 2 rows
// and never reaches row 3.
TEST(ExtraComponentWorkbooks, ImportStopsAtTheFirstRowWithoutNameOrUnitAndDefaultsEmptyNumbers)
{
    platform::test::TempHome home;
    gui::ScriptedResponder responder(unexpected());
    // setText and setNumber take (row, column), so (1, 2) is the price of the second row.
    platform::SpreadsheetTable sheet;
    sheet.setText(0, 0, u"Knob");
    sheet.setText(1, 1, u"kg");
    sheet.setText(1, 2, u"2.5"); // a price typed as text, in the user's notation
    sheet.setText(3, 0, u"after the gap");
    ASSERT_TRUE(platform::writeXlsx(home.file("in.xlsx"), sheet));
    TExtraComponentsList list;
    ASSERT_EQ(ImportExtraComponentsFromExcel(list, home.file("in.xlsx")), 1);
    ASSERT_EQ(list.count, 2);
    // Empty numeric cells fall back to defaults: price 0 and quantity 1.
    EXPECT_DOUBLE_EQ(list.GetAt(0)->price, 0);
    EXPECT_DOUBLE_EQ(list.GetAt(0)->quantity, 1);
    EXPECT_DOUBLE_EQ(list.GetAt(1)->price, 2.5);
}

// The text "abc" in C2 is refused, with the file path and "C2: abc" in the error, and the row
// already in the list survives. A missing file fails the same way, and its path appears in the
// message.
TEST(ExtraComponentWorkbooks, InvalidNumberShowsTheCellAndKeepsTheList)
{
    platform::test::TempHome home;
    platform::SpreadsheetTable sheet;
    sheet.setText(0, 0, u"Knob");
    sheet.setNumber(0, 2, 4);
    sheet.setText(1, 0, u"Bolt");
    sheet.setText(1, 2, u"abc");
    ASSERT_TRUE(platform::writeXlsx(home.file("bad.xlsx"), sheet));
    TExtraComponentsList list;
    list.Append(newComponent(u"Kept", u"pcs", 1, 1, u""));
    gui::ScriptedResponder responder(unexpected());
    responder.expectMessage("Invalid format!");
    std::string error;
    EXPECT_EQ(ImportExtraComponentsFromExcel(list, home.file("bad.xlsx"), &error), 0);
    EXPECT_NE(error.find(home.file("bad.xlsx")), std::string::npos);
    EXPECT_NE(error.find("C2: abc"), std::string::npos) << error;
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.GetAt(0)->name.text, u"Kept");

    // The second failure comes from the file being absent rather than from a bad cell, and the
    // list still holds only "Kept".
    responder.expectMessage(QString::fromStdString(home.file("none.xlsx")));
    EXPECT_EQ(ImportExtraComponentsFromExcel(list, home.file("none.xlsx")), 0);
    EXPECT_EQ(list.count, 1);
}

// Each cell passes the check its column has in the library's grid: what the
// grid refuses, the workbook does too, with the cell and why; what it takes,
// the workbook gives as the grid keeps it.
TEST(ExtraComponentWorkbooks, EveryCellIsCheckedAsTheGridChecksIt)
{
    // Each case writes one row with name "Knob" and unit "pcs" plus the cell under test. A refused
    // case must return 0 and keep "Kept". A taken case must return 1 and replace "Kept", so the
    // count stays 1 either way.
    platform::test::TempHome home;
    struct Case {
        const char* what;
        int column;
        std::optional<double> number; // a number cell, else the text
        std::u16string text;
        const char* refusal; // null: taken
    };
    const Case cases[] = {
        {"a price below zero", 2, -5.0, u"", "greater or equal to zero"},
        {"a price below zero as text", 2, std::nullopt, u"-5", "greater or equal to zero"},
        {"an exponent", 3, std::nullopt, u"5e2", "Invalid number"},
        {"a control character in a name", 0, std::nullopt, u"Kn\x01ob", "control character"},
        {"a C1 character in a label", 4, std::nullopt, u"L\x85x", "control character"},
        {"a quantity below zero", 3, -3.0, u"", nullptr},
        {"a price between no-break spaces", 2, std::nullopt, u"\u00a012.5\u3000", nullptr},
        {"a name between blanks", 0, std::nullopt, u" \u00a0Knob ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::SpreadsheetTable sheet;
        sheet.setText(0, 0, u"Knob");
        sheet.setText(0, 1, u"pcs");
        if (c.number)
            sheet.setNumber(0, c.column, *c.number);
        else
            sheet.setText(0, c.column, c.text);
        const std::string path = home.file("cells.xlsx");
        ASSERT_TRUE(platform::writeXlsx(path, sheet));
        TExtraComponentsList list;
        list.Append(newComponent(u"Kept", u"", 1, 1, u""));
        gui::ScriptedResponder responder(unexpected());
        if (c.refusal)
            responder.expectMessage(QString::fromUtf8(c.refusal));
        std::string error;
        EXPECT_EQ(ImportExtraComponentsFromExcel(list, path, &error), c.refusal ? 0 : 1);
        responder.verifyDone();
        ASSERT_EQ(list.count, 1);
        if (c.refusal) {
            EXPECT_EQ(list.GetAt(0)->name.text, u"Kept");
            // The refused cell is always in row 0, so the error must contain that cell's name, for
            // example C1 for a price.
            EXPECT_NE(error.find(platform::spreadsheetCellName(0, c.column)), std::string::npos) << error;
            continue;
        }
        const extra_component* read = list.GetAt(0);
        EXPECT_EQ(read->name.text, u"Knob");
        if (c.column == 2) {
            EXPECT_DOUBLE_EQ(read->price, 12.5);
        }
        if (c.column == 3) {
            EXPECT_DOUBLE_EQ(read->quantity, -3);
        }
    }

    // A row whose name and unit hold only blanks is as empty as one without
    // them: the reading ends there.
    platform::SpreadsheetTable sheet;
    // The name is a plain space and the unit a no-break space; even with a price of 3, row 1
    // counts as empty.
    sheet.setText(0, 0, u"Knob");
    sheet.setText(1, 0, u" ");
    sheet.setText(1, 1, u"\u00a0");
    sheet.setNumber(1, 2, 3);
    sheet.setText(2, 0, u"after the gap");
    ASSERT_TRUE(platform::writeXlsx(home.file("blank.xlsx"), sheet));
    TExtraComponentsList list;
    gui::ScriptedResponder responder(unexpected());
    ASSERT_EQ(ImportExtraComponentsFromExcel(list, home.file("blank.xlsx")), 1);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.GetAt(0)->name.text, u"Knob");
}

// A tab or a line break inside a cell, common in workbooks, comes in as a
// space, as in an XML file's text, and the import says so with the cell.
TEST(ExtraComponentWorkbooks, ATabOrALineBreakInACellComesInAsASpaceAndIsTold)
{
    // The expected notice shows each changed cell as read, with the tab and line feed drawn as
    // visible symbols, then an arrow, the text as stored, and the reason.
    platform::test::TempHome home;
    platform::SpreadsheetTable sheet;
    sheet.setText(0, 0, u"Two\nlines");
    sheet.setText(0, 1, u"p\tcs");
    const std::string path = home.file("breaks.xlsx");
    ASSERT_TRUE(platform::writeXlsx(path, sheet));
    TExtraComponentsList list;
    gui::ScriptedResponder responder(unexpected());
    responder.expectMessage(
        QString::fromUtf16(u"as it was read, and what changed:\n"
                           u"A1: Two\u240Alines \u2192 Two lines (a tab or a line break became a space)\n"
                           u"B1: p\u2409cs \u2192 p cs (a tab or a line break became a space)"));
    std::string notice;
    // No error string is wanted here; the fourth argument collects the notice, which must contain
    // the file path.
    ASSERT_EQ(ImportExtraComponentsFromExcel(list, path, nullptr, &notice), 1);
    responder.verifyDone();
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.GetAt(0)->name.text, u"Two lines");
    EXPECT_EQ(list.GetAt(0)->unit.text, u"p cs");
    EXPECT_NE(notice.find(path), std::string::npos) << notice;
}

// Exporting below a path whose parent is an ordinary file fails with "Cannot save the file:", and
// the error names the target path.
TEST(ExtraComponentWorkbooks, FailedExportSaysWhereAndWritesNothing)
{
    platform::test::TempHome home;
    // Because "blocker" is a regular file, "blocker/x.xlsx" cannot be created.
    ASSERT_TRUE(platform::writeFileAtomic(home.file("blocker"), "x"));
    TExtraComponentsList list;
    list.Append(newComponent(u"Hinge", u"pcs", 1, 1, u""));
    gui::ScriptedResponder responder(unexpected());
    responder.expectMessage("Cannot save the file:");
    std::string error;
    EXPECT_EQ(ExportExtraComponentsToExcel(list, home.file("blocker/x.xlsx"), nullptr, &error), 0);
    EXPECT_NE(error.find(home.file("blocker/x.xlsx")), std::string::npos) << error;

    // A quantity that is not finite is never written.
    ASSERT_TRUE(platform::writeFileAtomic(home.file("old.xlsx"), "old"));
    // A NaN quantity in the list's second row makes the export fail with a message naming "Row 2".
    // The existing old.xlsx must still hold exactly "old".
    list.Append(newComponent(u"Screw", u"pcs", 1, std::numeric_limits<double>::quiet_NaN(), u""));
    responder.expectMessage("Row 2");
    EXPECT_EQ(ExportExtraComponentsToExcel(list, home.file("old.xlsx"), nullptr, &error), 0);
    std::string bytes;
    ASSERT_TRUE(platform::readFile(home.file("old.xlsx"), bytes));
    EXPECT_EQ(bytes, "old");
}

} // namespace
