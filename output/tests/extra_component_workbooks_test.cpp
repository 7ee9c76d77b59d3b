#include "output/extra_component_workbooks.h"

#include "platform/files.h"
#include "platform/gui/scripted_responder.h"
#include "platform/gui/spreadsheet.h"
#include "platform/locale.h"
#include "platform/tests/temp_home.h"

#include "languages/select_language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The program's texts are those of the chosen language; the tests read English.
class EnglishTexts : public testing::Environment {
public:
    void SetUp() override { SelectLanguage("English"); }
};
const auto* const kEnglish = testing::AddGlobalTestEnvironment(new EnglishTexts);

extra_component* component(std::u16string name, std::u16string unit, double price, double quantity,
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

gui::ScriptedResponder::FailureHandler unexpected()
{
    return [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
}

TEST(ExtraComponentWorkbooks, RoundTripWritesXlsxEvenWhenAskedForXls)
{
    platform::test::TempHome home;
    gui::ScriptedResponder responder(unexpected());
    TExtraComponentsList list;
    list.Append(component(u"Hinge \u00e9\u4e00", u"pcs", 10, 2.5, u"H1"));
    list.Append(component(u"Screw", u"", 0.125, 100, u""));
    list.Append(component(u"", u"m", 3, 0, u"rail"));
    std::string written;
    ASSERT_EQ(ExportExtraComponentsToExcel(list, home.file("extra.xls"), &written), 1);
    EXPECT_EQ(written, home.file("extra.xlsx"));
    EXPECT_FALSE(platform::fileExists(home.file("extra.xls")));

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

TEST(ExtraComponentWorkbooks, ImportStopsAtTheFirstRowWithoutNameOrUnitAndDefaultsEmptyNumbers)
{
    platform::test::TempHome home;
    gui::ScriptedResponder responder(unexpected());
    platform::SpreadsheetTable sheet;
    sheet.setText(0, 0, u"Knob");
    sheet.setText(1, 1, u"kg");
    sheet.setText(1, 2, u"2.5"); // a price typed as text, in the user's notation
    sheet.setText(3, 0, u"after the gap");
    ASSERT_TRUE(platform::writeXlsx(home.file("in.xlsx"), sheet));
    TExtraComponentsList list;
    ASSERT_EQ(ImportExtraComponentsFromExcel(list, home.file("in.xlsx")), 1);
    ASSERT_EQ(list.count, 2);
    EXPECT_DOUBLE_EQ(list.GetAt(0)->price, 0);
    EXPECT_DOUBLE_EQ(list.GetAt(0)->quantity, 1);
    EXPECT_DOUBLE_EQ(list.GetAt(1)->price, 2.5);
}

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
    list.Append(component(u"Kept", u"pcs", 1, 1, u""));
    gui::ScriptedResponder responder(unexpected());
    responder.expectMessage("Invalid format!");
    std::string error;
    EXPECT_EQ(ImportExtraComponentsFromExcel(list, home.file("bad.xlsx"), &error), 0);
    EXPECT_NE(error.find(home.file("bad.xlsx")), std::string::npos);
    EXPECT_NE(error.find("C2: abc"), std::string::npos) << error;
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.GetAt(0)->name.text, u"Kept");

    responder.expectMessage(QString::fromStdString(home.file("none.xlsx")));
    EXPECT_EQ(ImportExtraComponentsFromExcel(list, home.file("none.xlsx")), 0);
    EXPECT_EQ(list.count, 1);
}

TEST(ExtraComponentWorkbooks, FailedExportSaysWhereAndWritesNothing)
{
    platform::test::TempHome home;
    ASSERT_TRUE(platform::writeFileAtomic(home.file("blocker"), "x"));
    TExtraComponentsList list;
    list.Append(component(u"Hinge", u"pcs", 1, 1, u""));
    gui::ScriptedResponder responder(unexpected());
    responder.expectMessage("Cannot save the file:");
    std::string error;
    EXPECT_EQ(ExportExtraComponentsToExcel(list, home.file("blocker/x.xlsx"), nullptr, &error), 0);
    EXPECT_NE(error.find(home.file("blocker/x.xlsx")), std::string::npos) << error;

    // A quantity that is not finite is never written.
    ASSERT_TRUE(platform::writeFileAtomic(home.file("old.xlsx"), "old"));
    list.Append(component(u"Screw", u"pcs", 1, std::numeric_limits<double>::quiet_NaN(), u""));
    responder.expectMessage("Row 2");
    EXPECT_EQ(ExportExtraComponentsToExcel(list, home.file("old.xlsx"), nullptr, &error), 0);
    std::string bytes;
    ASSERT_TRUE(platform::readFile(home.file("old.xlsx"), bytes));
    EXPECT_EQ(bytes, "old");
}

} // namespace
