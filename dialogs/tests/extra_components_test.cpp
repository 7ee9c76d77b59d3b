#include "dialogs/extra_components.h"

#include "dialogs/extra_components_library.h"
#include "dialogs/extra_components_texts.h"
#include "dialogs/size_field.h"
#include "languages/language_tables.h"
#include "model/catalog_files.h"
#include "model/extra_components.h"
#include "model/project_settings.h"
#include "platform/file_guard.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/spreadsheet.h"
#include "platform/gui/tests/drawn_texts.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/locale.h"
#include "platform/registry.h"
#include "platform/tests/c_library_locale.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString kCannotSave = QStringLiteral("Cannot save the file:");
const QString kCannotLoad = QStringLiteral("Cannot load the file:");
const QString kDuplicated = QStringLiteral("Some types are duplicated! Please remove duplicates");
const QString kPrice = QStringLiteral("The price must be a real number!");
const QString kInvalid = QStringLiteral("Invalid number");
const QString kNotBelowZero = QStringLiteral("Value must be greater or equal to zero");
const QString kDelete = QStringLiteral("You want to delete the piece?");

struct Item {
    std::u16string name, unit;
    double price = 0, quantity = 0;
    std::u16string label;
    bool operator==(const Item&) const = default;
};

void PrintTo(const Item& item, std::ostream* os)
{
    *os << QString::fromStdU16String(item.name).toStdString() << '|' << QString::fromStdU16String(item.unit).toStdString()
        << '|' << item.price << '|' << item.quantity << '|' << QString::fromStdU16String(item.label).toStdString();
}

void fill(TExtraComponentsList& list, const std::vector<Item>& items)
{
    list.Clear();
    for (const Item& i : items) {
        auto* c = new extra_component;
        c->name.text = i.name;
        c->unit.text = i.unit;
        c->price = i.price;
        c->quantity = i.quantity;
        c->label.text = i.label;
        list.Append(c);
    }
}

std::vector<Item> items(const TExtraComponentsList& list)
{
    std::vector<Item> out;
    for (const TListaNode* n = list.head; n; n = n->next)
        if (const extra_component* c = TExtraComponentsList::NodeData(n))
            out.push_back({c->name.text, c->unit.text, c->price, c->quantity, c->label.text});
    return out;
}

std::string readBytes(const std::string& path)
{
    std::string bytes;
    platform::readFile(path, bytes);
    return bytes;
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(platform::writeFileAtomic(path, bytes));
}

std::vector<std::string> filesIn(const std::string& folder)
{
    return platform::listFiles(folder);
}

class ExtraComponents : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadLanguageEnglish(); }

    void SetUp() override
    {
        std::filesystem::create_directories(work("backup/extracomponents"));
        editor = std::make_unique<TfExtraComponents>();
        editor->LibraryFolder = qwork("");
    }
    void TearDown() override { editor.reset(); }

    std::string work(const std::string& name) const { return home.file("work/" + name); }
    QString qwork(const std::string& name) const { return QString::fromStdString(work(name)); }
    gui::DataGrid& grid() { return *editor->pgExtraComponents; }
    // A command of the editor's tool bar, clicked as the person clicks it on
    // the shown editor.
    void click(QAction* command)
    {
        if (!editor->isVisible())
            editor->show();
        QWidget* button = editor->ToolBar1->widgetForAction(command);
        ASSERT_TRUE(button && button->isVisible() && button->isEnabled()) << command->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    std::vector<std::string> backups() const { return filesIn(work("backup/extracomponents")); }

    platform::test::TempHome home;
    // Put back at the end, so no later test inherits the semicolon.
    platform::ScopedSeparators separators{'.', ';'};
    std::unique_ptr<TfExtraComponents> editor;
    gui::test::Answers answers;
};

const std::vector<Item> kSample = {
    {u"Hinge; \"soft\"", u"pcs", 2.5, 40, u"H-1"},
    {u"Screw \u00e9", u"box", 0.125, 1e6, u""},
    {u"", u"m", 0, 0, u"no name"},
};

TEST_F(ExtraComponents, EveryFormatReadsBackWhatItWrote)
{
    // A workbook is always written in the current format.
    for (const auto& [name, writtenAs] : {std::pair{"lib.xml", "lib.xml"}, std::pair{"lib.XLSX", "lib.XLSX"},
                                          std::pair{"old.xls", "old.xlsx"}, std::pair{"lib.csv", "lib.csv"}}) {
        SCOPED_TRACE(name);
        TExtraComponentsList written;
        fill(written, kSample);
        QString path;
        ASSERT_TRUE(SaveExtraComponentsLibrary(qwork(name), written, &path));
        EXPECT_EQ(path, qwork(writtenAs));
        TExtraComponentsList read;
        fill(read, {{u"old", u"", 1, 1, u""}});
        ASSERT_TRUE(LoadExtraComponentsLibrary(*editor, path, qwork(""), read));
        EXPECT_EQ(items(read), kSample);
    }
    // The sheet holds the components from the first row, no title row.
    const platform::SpreadsheetReadResult sheet = platform::readXlsx(work("lib.XLSX"));
    ASSERT_TRUE(sheet.ok);
    EXPECT_EQ(sheet.table.cell(0, 0).text, u"Hinge; \"soft\"");
    EXPECT_EQ(sheet.table.cell(1, 3).number, 1e6);
    EXPECT_EQ(sheet.table.cell(2, 4).text, u"no name");
    // Delimited text keeps the earlier layout, with the list separator of the moment.
    EXPECT_EQ(readBytes(work("lib.csv")).substr(0, 49),
              "\xEF\xBB\xBF\"Hinge; \"\"soft\"\"\";pcs;2.500000;40.000000;H-1\r\n");
    platform::setListSeparator(',');
    TExtraComponentsList other;
    ASSERT_TRUE(LoadExtraComponentsLibrary(*editor, qwork("lib.csv"), qwork(""), other));
    ASSERT_EQ(other.count, 3);
    // A file saved with the other list separator (on the other desktop)
    // reads as it was saved.
    EXPECT_EQ(items(other), kSample);
    EXPECT_EQ(backups().size(), 0u); // the plain save writes no backup
}

TEST_F(ExtraComponents, SpreadsheetReadingFollowsTheSheetRules)
{
    platform::SpreadsheetTable table;
    table.setText(0, 0, u"Bolt");
    table.setText(0, 1, u"pcs");                 // no price, no quantity: 0 and 1
    table.setText(1, 1, u"kg");                  // no name, a unit: kept
    table.setText(1, 2, u" 1.5 ");               // a number as text
    table.setNumber(2, 4, 7);                    // name and unit empty: the end
    table.setText(3, 0, u"After the end");
    ASSERT_TRUE(platform::writeXlsx(work("sheet.xlsx"), table));
    TExtraComponentsList list;
    ASSERT_TRUE(LoadExtraComponentsLibrary(*editor, qwork("sheet.xlsx"), qwork(""), list));
    EXPECT_EQ(items(list), (std::vector<Item>{{u"Bolt", u"pcs", 0, 1, u""}, {u"", u"kg", 1.5, 1, u""}}));

    // A component without name and unit would end a later reading: it is
    // not written, and the rows after it stay readable.
    fill(list, {{u"A", u"", 1, 1, u""}, {u"", u"", 9, 9, u"x"}, {u"B", u"", 2, 2, u""}});
    ASSERT_TRUE(SaveExtraComponentsLibrary(qwork("gap.xlsx"), list));
    TExtraComponentsList read;
    ASSERT_TRUE(LoadExtraComponentsLibrary(*editor, qwork("gap.xlsx"), qwork(""), read));
    EXPECT_EQ(items(read), (std::vector<Item>{{u"A", u"", 1, 1, u""}, {u"B", u"", 2, 2, u""}}));
}

struct LegacyCase {
    const char* name;
    std::string bytes; // empty: no older file
    std::vector<Item> rows;
    std::u16string firstUnitShown = {}; // the grid's unit of the first row, when it differs
};

TEST_F(ExtraComponents, OlderTextFileIsMigratedIntoTheDefaultLibrary)
{
    const std::vector<LegacyCase> cases = {
        {"version 1", "1\n2\nBolt\npcs\nNut\npcs\n", {{u"Bolt", u"pcs", 0, 0, u""}, {u"Nut", u"pcs", 0, 0, u""}}},
        {"version 2", "2 1\nHinge \n pcs\n3.5\n", {{u"Hinge", u"pcs", 3.5, 0, u""}}},
        {"version 3 is UTF-8", "3 1\nCaf\xC3\xA9\n pcs \n1\n", {{u"Caf\u00e9", u"pcs", 1, 0, u""}}, u" pcs "},
        {"version 2 is ANSI", "2 1\nCaf\xC3\xA9\npcs\n1\n", {{u"Caf\u00c3\u00a9", u"pcs", 1, 0, u""}}},
        {"CR LF line ends", "2 1\r\nLeg\r\npcs\r\n4\r\n", {{u"Leg", u"pcs", 4, 0, u""}}},
        {"a price that is no number", "2 2\nA\npcs\nabc\nB\nm\n2\n", {{u"A", u"pcs", 0, 0, u""}, {u"B", u"m", 2, 0, u""}}},
        {"a count larger than the file", "1 2000000000\nOnly\npcs\n", {{u"Only", u"pcs", 0, 0, u""}}},
        {"a count of 0", "2 0\nA\npcs\n1\n", {}},
        {"no count", "2\n", {}},
        {"no older file", "", {}},
    };
    for (const LegacyCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(work("extracomponents.xml"));
        std::filesystem::remove(work("extracomponents.xtx"));
        std::filesystem::remove_all(work("backup"));
        if (!c.bytes.empty())
            writeBytes(work("extracomponents.xtx"), c.bytes);
        TExtraComponentsList list;
        fill(list, {{u"before", u"", 0, 0, u""}});
        // The path names no file, so the older file is taken.
        ASSERT_TRUE(LoadExtraComponentsLibrary(*editor, qwork("missing.xml"), qwork(""), list));
        EXPECT_EQ(items(list), c.rows);
        EXPECT_EQ(grid().dataRowCount(), int(c.rows.size()));
        if (!c.firstUnitShown.empty()) {
            EXPECT_EQ(grid().cellText(1, 1).toStdU16String(), c.firstUnitShown);
        }
        TExtraComponentsList saved;
        ASSERT_TRUE(LoadExtraComponentsXmlFile(QString::fromStdString(work("extracomponents.xml")).toStdU16String(), saved));
        EXPECT_EQ(items(saved), c.rows);
        ASSERT_EQ(backups().size(), 1u);
        EXPECT_TRUE(std::regex_match(backups()[0], std::regex(R"(extracomponents_\d{4}(_\d{1,2}){5}\.xml)")));
        EXPECT_FALSE(platform::fileExists(work("missing.xml")));
    }
}

TEST_F(ExtraComponents, MigrationNeverReplacesALibraryThatIsThere)
{
    writeBytes(work("extracomponents.xtx"), "1 1\nOld\npcs\n");
    TExtraComponentsList mine;
    fill(mine, {{u"Mine", u"pcs", 1, 2, u""}});
    ASSERT_TRUE(SaveExtraComponentsLibrary(qwork("extracomponents.xml"), mine));
    const std::string before = readBytes(work("extracomponents.xml"));

    TExtraComponentsList list;
    ASSERT_TRUE(LoadExtraComponentsLibrary(*editor, qwork("missing.xml"), qwork(""), list));
    EXPECT_EQ(list.GetAt(0)->name.text, u"Old");
    EXPECT_EQ(readBytes(work("extracomponents.xml")), before);

    // One that does not load is kept aside, and the migrated one takes its place.
    writeBytes(work("extracomponents.xml"), "<data><materials>");
    ASSERT_TRUE(LoadExtraComponentsLibrary(*editor, qwork("missing.xml"), qwork(""), list));
    EXPECT_EQ(readBytes(work("extracomponents.xml.damaged")), "<data><materials>");
    TExtraComponentsList saved;
    ASSERT_TRUE(LoadExtraComponentsXmlFile(QString::fromStdString(work("extracomponents.xml")).toStdU16String(), saved));
    EXPECT_EQ(saved.GetAt(0)->name.text, u"Old");
}

struct FailureCase {
    const char* name;
    std::string file;     // the library file, relative to the working folder
    std::string contents; // written there first (nothing when empty)
    bool save;            // a save (else a load)
    const char* message;  // how the message shown begins, or nullptr for none
    const char* detail;   // a piece of its text besides the path
};

TEST_F(ExtraComponents, FailuresAreReportedAndLoseNothing)
{
    const std::vector<FailureCase> cases = {
        {"save into a missing folder", "nowhere/lib.xml", "", true, "Cannot save the file:", ""},
        {"save a workbook into a missing folder", "nowhere/lib.xlsx", "", true, "Cannot save the file:", ""},
        {"save under a name of no format", "lib.txt", "", true, "Cannot save the file:", ".csv"},
        {"load a damaged XML file", "bad.xml", "<data><materials><extra_", false, "Cannot load the file:", ""},
        {"load a damaged workbook", "bad.xlsx", "PK\x03\x04 not really", false, "Could not read the file!", ""},
        {"load a price that is no number", "price.xlsx", "", false, "Invalid format!", "C1"},
        {"load a name of no format", "lib.txt", "Hinge;pcs;1;1;\r\n", false, nullptr, ""},
    };
    platform::SpreadsheetTable bad;
    bad.setText(0, 0, u"Hinge");
    bad.setText(0, 2, u"cheap");
    ASSERT_TRUE(platform::writeXlsx(work("price.xlsx"), bad));
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.contents.empty())
            writeBytes(work(c.file), c.contents);
        const std::string before = readBytes(work(c.file));
        TExtraComponentsList list;
        fill(list, kSample);
        if (c.message)
            answers.expectMessage(QString::fromUtf8(c.message));
        const bool done = c.save ? SaveExtraComponentsLibrary(qwork(c.file), list)
                                 : LoadExtraComponentsLibrary(*editor, qwork(c.file), qwork(""), list);
        EXPECT_FALSE(done);
        EXPECT_EQ(items(list), kSample);
        EXPECT_EQ(readBytes(work(c.file)), before);
        if (c.message) {
            ASSERT_FALSE(answers.asked().empty());
            const QString shown = answers.asked().back().text;
            EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.message))) << shown.toStdString();
            EXPECT_TRUE(shown.contains(qwork(c.file))) << shown.toStdString();
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.detail))) << shown.toStdString();
        }
    }
}

TEST_F(ExtraComponents, ASaveKeepsAnUnreadableFileAsideAndNeverOverAnEarlierCopy)
{
    TExtraComponentsList list;
    fill(list, kSample);
    writeBytes(work("lib.xml"), "first damaged");
    writeBytes(work("lib.xml.damaged"), "an earlier copy");
    ASSERT_TRUE(SaveExtraComponentsLibrary(qwork("lib.xml"), list));
    EXPECT_EQ(readBytes(work("lib.xml.damaged")), "an earlier copy");
    EXPECT_EQ(readBytes(work("lib.xml.damaged2")), "first damaged");
    // A library that reads is simply replaced.
    fill(list, {{u"New", u"", 0, 0, u""}});
    ASSERT_TRUE(SaveExtraComponentsLibrary(qwork("lib.xml"), list));
    EXPECT_FALSE(platform::fileExists(work("lib.xml.damaged3")));
    TExtraComponentsList read;
    ASSERT_TRUE(LoadExtraComponentsLibrary(*editor, qwork("lib.xml"), qwork(""), read));
    EXPECT_EQ(read.GetAt(0)->name.text, u"New");

    // A workbook that does not read as a library is tried without a word,
    // then kept aside too.
    platform::SpreadsheetTable bad;
    bad.setText(0, 0, u"Hinge");
    bad.setText(0, 3, u"many");
    ASSERT_TRUE(platform::writeXlsx(work("sheet.xlsx"), bad));
    const std::string before = readBytes(work("sheet.xlsx"));
    ASSERT_TRUE(SaveExtraComponentsLibrary(qwork("sheet.xlsx"), list));
    EXPECT_EQ(readBytes(work("sheet.xlsx.damaged")), before);
    ASSERT_TRUE(LoadExtraComponentsLibrary(*editor, qwork("sheet.xlsx"), qwork(""), read));
    EXPECT_EQ(read.GetAt(0)->name.text, u"New");
}

TEST_F(ExtraComponents, TypedPricesAndQuantitiesAreChecked)
{
    struct Case {
        int col;
        const char* typed;
        const char* stored; // what the cell keeps when accepted
        QString message;    // the refusal, or empty
    };
    const Case cases[] = {
        {2, " 12.5 ", "12.5", {}}, {2, "", "", {}},         {2, "-300", nullptr, kNotBelowZero}, {2, "12,5", nullptr, kPrice},
        {2, "1/2", nullptr, kPrice}, {2, "inf", nullptr, kPrice}, {3, "1,5", nullptr, kInvalid},
        {3, " 7 ", "7", {}},       {0, " Screw ", "Screw", {}}, {4, " L ", "L", {}},
        // A sign before a number is taken and dropped, as everywhere.
        {3, "+7", "7", {}},
        // An exponent is refused, as the main grids and the import refuse it.
        {2, "-3e2", nullptr, kPrice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QString text = QString::fromUtf8(c.typed);
        bool allowExit = false;
        if (!c.message.isEmpty())
            answers.expectMessage(c.message);
        editor->pgExtraComponentsCellChanged(c.col, 1, text, allowExit);
        EXPECT_EQ(allowExit, c.message.isEmpty());
        if (c.stored) {
            EXPECT_EQ(text, QString::fromUtf8(c.stored));
        }
    }
}

TEST_F(ExtraComponents, APriceWithTheOtherDecimalSeparatorIsToldTheHintTheMainGridGives)
{
    const QString hint = QStringLiteral("Maybe you have used , instead of . or viceversa. Please fix it!");
    // A comma where the point is the decimal separator: a point where the
    // comma is reads as the decimal mark, as a size's does.
    platform::ScopedSeparators point{'.', ','};
    ASSERT_TRUE(gui::test::showActive(*editor));
    grid().setRowCount(2);
    ASSERT_TRUE(grid().setFocusCell(2, 1));
    QTest::keyClicks(&grid(), "1,5");
    answers.expectMessage(kPrice + QLatin1Char('\n') + hint);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(grid().isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), ".5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid().cellText(2, 1), QStringLiteral("1.5"));
    editor->hide();
}

TEST(ExtraComponentsTexts, ThePriceMessageCarriesTheSeparatorHintInEveryLanguage)
{
    for (void (*load)() : {LoadLanguageAfrikaans, LoadLanguageAlbanian, LoadLanguageBulgarian, LoadLanguageCroatian,
                           LoadLanguageCzech, LoadLanguageDanish, LoadLanguageDutch, LoadLanguageEnglish,
                           LoadLanguageEstonian, LoadLanguageFinnish, LoadLanguageFrench, LoadLanguageGerman,
                           LoadLanguageGreek, LoadLanguageHungarian, LoadLanguageIndonesian, LoadLanguageItalian,
                           LoadLanguageLatvian, LoadLanguageLithuanian, LoadLanguageNorwegian, LoadLanguagePolish,
                           LoadLanguagePortuguese, LoadLanguageRomana, LoadLanguageRussian, LoadLanguageSlovak,
                           LoadLanguageSlovenian, LoadLanguageSpanish, LoadLanguageSwedish, LoadLanguageTurkish,
                           LoadLanguageUkrainian, LoadLanguageChinese}) {
        load();
        const QString whole = lt(txtValueMustBeARealNumber);
        SCOPED_TRACE(whole.toStdString());
        const QString hint = extratext::decimalSeparatorHint();
        // The hint names both separators and is the main message's end.
        EXPECT_TRUE(hint.contains(QLatin1Char(',')) && hint.contains(QLatin1Char('.')));
        EXPECT_TRUE(whole.endsWith(hint));
        EXPECT_LT(hint.size(), whole.size() - 3);
        EXPECT_EQ(extratext::priceMustBeARealNumber(), lt(txtThePriceMustBeAReal) + QLatin1Char('\n') + hint);
    }
    LoadLanguageEnglish();
}

TEST_F(ExtraComponents, OkCleansTheRowsRefusesDuplicatesAndSavesWithABackup)
{
    class project settings;
    settings.WorkingDir = qwork("").toStdU16String();
    // A workbook named ".xls" is written as ".xlsx", and the library path
    // follows it so the next start finds the library.
    settings.ExtraComponentsPathAndFileName = qwork("lib.xls").toStdU16String();
    TExtraComponentsList library;
    fill(library, {{u"Screw", u"pcs", 0.5, 100, u"S"}});

    answers.expectModal(
        [&](gui::Form&) {
            gui::DataGrid& g = grid();
            EXPECT_EQ(g.dataRowCount(), 1);
            EXPECT_EQ(g.cellValue(2, 1).toNumber(), 0.5);
            for (int i = 0; i < 5; ++i)
                editor->btnAddClick();
            g.setCellText(0, 2, QStringLiteral("  screw "));
            g.setCellText(1, 2, QStringLiteral("box"));
            g.setCellText(1, 3, QStringLiteral("  ")); // name and unit empty: removed
            g.setCellText(1, 5, QStringLiteral("m"));  // no name, a unit: kept
            g.setCellText(0, 6, QStringLiteral("SCREW"));
            // rows 3 and 4 (empty) go too
            // The first name met again is said once, and the keys go to its
            // later row.
            answers.expectMessage(kDuplicated + QStringLiteral(" [Screw]"));
            editor->bbOk->click();
            EXPECT_FALSE(editor->closeAllowed());
            EXPECT_EQ(g.focusCell().row, 2);
            EXPECT_EQ(g.dataRowCount(), 4);
            EXPECT_EQ(g.cellText(0, 2), QStringLiteral("screw"));
            EXPECT_EQ(g.cellText(2, 2), QStringLiteral("0"));
            EXPECT_EQ(g.cellText(1, 3), QStringLiteral("m"));

            // A pasted price that is no number is refused like a typed one.
            g.setCellText(0, 2, QStringLiteral("Nut"));
            g.setCellText(0, 4, QStringLiteral("Bolt"));
            g.setCellText(2, 4, QStringLiteral("cheap"));
            answers.expectMessage(kPrice);
            editor->bbOk->click();
            EXPECT_FALSE(editor->closeAllowed());
            EXPECT_EQ(g.focusCell().row, 4);
            g.setCellText(2, 4, QStringLiteral("4.25"));
            editor->bbOk->click();
            return gui::ModalResult::None;
        },
        QStringLiteral("fExtraComponents"));
    EXPECT_EQ(EditExtraComponents(*editor, settings, library), gui::ModalResult::Ok);
    const std::vector<Item> expected = {{u"Screw", u"pcs", 0.5, 100, u"S"},
                                        {u"Nut", u"box", 0, 0, u""},
                                        {u"", u"m", 0, 0, u""},
                                        {u"Bolt", u"", 4.25, 0, u""}};
    EXPECT_EQ(items(library), expected);
    EXPECT_EQ(settings.ExtraComponentsPathAndFileName, qwork("lib.xlsx").toStdU16String());
    EXPECT_FALSE(platform::fileExists(work("lib.xls")));
    TExtraComponentsList saved;
    ASSERT_TRUE(LoadExtraComponentsLibrary(*editor, qwork("lib.xlsx"), qwork(""), saved));
    EXPECT_EQ(items(saved).size(), 4u);
    ASSERT_EQ(backups().size(), 1u);
    EXPECT_TRUE(std::regex_match(backups()[0], std::regex(R"(lib_\d{4}(_\d{1,2}){5}\.xlsx)")));
}

TEST_F(ExtraComponents, CancelAndAFailedSaveChangeNothingOnDisk)
{
    class project settings;
    settings.WorkingDir = qwork("").toStdU16String();
    settings.ExtraComponentsPathAndFileName = qwork("lib.xml").toStdU16String();
    TExtraComponentsList library;
    fill(library, kSample);
    ASSERT_TRUE(SaveExtraComponentsLibrary(qwork("lib.xml"), library));
    const std::string before = readBytes(work("lib.xml"));

    answers.expectModal([&](gui::Form&) {
        grid().setCellText(0, 1, QStringLiteral("Changed"));
        editor->bbCancel->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(EditExtraComponents(*editor, settings, library), gui::ModalResult::Cancel);
    EXPECT_EQ(items(library), kSample);
    EXPECT_EQ(readBytes(work("lib.xml")), before);
    EXPECT_TRUE(backups().empty());

    // A library path of no format is reported once on OK, never shown as
    // saved: the editor stays open with the list, and Cancel leaves it.
    settings.ExtraComponentsPathAndFileName = qwork("lib.txt").toStdU16String();
    answers.expectModal([&](gui::Form& form) {
        answers.expectMessage(kCannotSave + QLatin1Char(' ') + qwork("lib.txt"));
        editor->bbOk->click();
        EXPECT_EQ(form.modalResult(), gui::ModalResult::None);
        editor->bbCancel->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(EditExtraComponents(*editor, settings, library), gui::ModalResult::Cancel);
    EXPECT_FALSE(platform::fileExists(work("lib.txt")));
    EXPECT_TRUE(backups().empty());
}

// A save the guard refuses (here: a folder that keeps no locks), in every
// format of the library: OK hands the refusal to the window's box, which may
// ask to try again, and writes nothing, its backup copy neither.
TEST_F(ExtraComponents, ARefusedSaveGoesToTheWindowsBoxInEveryFormat)
{
    for (const char* name : {"lib.xml", "lib.csv", "lib.xlsx"}) {
        SCOPED_TRACE(name);
        class project settings;
        settings.WorkingDir = qwork("").toStdU16String();
        settings.ExtraComponentsPathAndFileName = qwork(name).toStdU16String();
        TExtraComponentsList library;
        fill(library, kSample);
        ASSERT_TRUE(SaveExtraComponentsLibrary(qwork(name), library));
        platform::setWriteLockFolder(work(""));
        platform::guardFile(work(name));
        const std::string before = readBytes(work(name));
        const auto files = filesIn(work(""));
        platform::refuseWriteLocks(true);
        std::vector<platform::WriteResult> told;
        // Not saved, the editor stays open with the list; Cancel leaves it.
        answers.expectModal([&](gui::Form& form) {
            editor->bbOk->click();
            EXPECT_EQ(form.modalResult(), gui::ModalResult::None);
            editor->bbCancel->click();
            return gui::ModalResult::None;
        });
        EXPECT_EQ(EditExtraComponents(*editor, settings, library, {},
                                      [&told](const platform::WriteResult& refused) {
                                          told.push_back(refused);
                                          return told.size() < 2; // once more, then no
                                      }),
                  gui::ModalResult::Cancel);
        platform::refuseWriteLocks(false);
        ASSERT_EQ(told.size(), 2u);
        for (const platform::WriteResult& refused : told) {
            EXPECT_EQ(refused.refusal, platform::WriteRefusal::NoLock);
            EXPECT_EQ(refused.path, work(name));
        }
        EXPECT_EQ(readBytes(work(name)), before);
        EXPECT_EQ(filesIn(work("")), files);
        EXPECT_TRUE(backups().empty());
        platform::unguardAllFiles();
        platform::setWriteLockFolder(std::string());
        platform::deleteFile(work(name));
    }
}

TEST_F(ExtraComponents, SaveCommandWritesTheChosenFormatAndItsBackup)
{
    TExtraComponentsList list;
    fill(list, kSample);
    ExtraComponentsToGrid(list, grid());
    editor->LibraryFile = qwork("lib.csv");
    editor->FormShow();

    answers.expectSaveFile(qwork("out.xlsx"), 2);
    click(editor->tbSave);
    EXPECT_EQ(answers.asked().back().file.filterIndex, 3); // asked with the current file's format
    EXPECT_EQ(editor->sdExtra.fileName, QStringLiteral("lib.csv"));
    EXPECT_EQ(editor->sdExtra.folder, qwork(""));
    EXPECT_EQ(editor->LibraryFile, qwork("out.xlsx"));
    TExtraComponentsList read;
    ASSERT_TRUE(LoadExtraComponentsLibrary(*editor, qwork("out.xlsx"), qwork(""), read));
    EXPECT_EQ(items(read), kSample);
    ASSERT_EQ(backups().size(), 1u);
    EXPECT_TRUE(std::regex_match(backups()[0], std::regex(R"(out_\d{4}(_\d{1,2}){5}\.xlsx)")));

    answers.expectSaveFile(std::nullopt);
    click(editor->tbSave);
    EXPECT_EQ(answers.asked().back().file.filterIndex, 2);

    // A workbook named ".xls" is written, and becomes current, as ".xlsx".
    answers.expectSaveFile(qwork("old.xls"), 2);
    click(editor->tbSave);
    EXPECT_EQ(editor->LibraryFile, qwork("old.xlsx"));
    EXPECT_TRUE(platform::fileExists(work("old.xlsx")));
    EXPECT_FALSE(platform::fileExists(work("old.xls")));
    EXPECT_EQ(backups().size(), 2u);

    // A name of no offered type is written as the type the box shows.
    answers.expectSaveFile(qwork("out.txt"), 1);
    click(editor->tbSave);
    EXPECT_EQ(editor->LibraryFile, qwork("out.txt.xml"));
    EXPECT_FALSE(platform::fileExists(work("out.txt")));
    EXPECT_TRUE(platform::fileExists(work("out.txt.xml")));
}

TEST_F(ExtraComponents, OpenCommandBacksUpTheGridThenLoads)
{
    TExtraComponentsList file;
    fill(file, {{u"From file", u"pcs", 1, 2, u""}});
    ASSERT_TRUE(SaveExtraComponentsLibrary(qwork("other.xml"), file));
    TExtraComponentsList shown;
    fill(shown, kSample);
    ExtraComponentsToGrid(shown, grid());
    editor->LibraryFile = qwork("lib.txt");
    editor->FormShow();

    answers.expectOpenFile(qwork("other.xml"));
    click(editor->tbLoad);
    EXPECT_EQ(editor->LibraryFile, qwork("other.xml"));
    ASSERT_EQ(grid().dataRowCount(), 1);
    EXPECT_EQ(grid().cellText(0, 1), QStringLiteral("From file"));
    // The grid as it was, as XML under the old file's name.
    ASSERT_EQ(backups().size(), 1u);
    EXPECT_TRUE(std::regex_match(backups()[0], std::regex(R"(lib_\d{4}(_\d{1,2}){5}\.xml)")));
    TExtraComponentsList backup;
    ASSERT_TRUE(LoadExtraComponentsLibrary(*editor, qwork("backup/extracomponents/" + backups()[0]), qwork(""), backup));
    EXPECT_EQ(items(backup), kSample);

    // A file that does not load leaves the grid and the current file.
    writeBytes(work("broken.xml"), "<no");
    answers.expectOpenFile(qwork("broken.xml"));
    answers.expectMessage(kCannotLoad);
    click(editor->tbLoad);
    EXPECT_EQ(editor->LibraryFile, qwork("other.xml"));
    EXPECT_EQ(grid().cellText(0, 1), QStringLiteral("From file"));
    EXPECT_EQ(readBytes(work("broken.xml")), "<no");
}

// A text library saved on a German desktop opens as saved on an English one,
// and the other way round; one whose price or quantity is only partly a
// number is refused with its line named, and the grid keeps what it held.
TEST_F(ExtraComponents, ATextLibraryFromTheOtherDesktopOpensAsSaved)
{
    // Texts holding either list separator are quoted whichever desktop
    // saves, so every line reads one way on the other.
    const std::vector<Item> saved = {{u"screw", u"pcs", 2.25, 45, u"S1"},
                                     {u"Screw, 4, 5, 30, zinc", u"pcs", 1.25, 100, u"10,20,30,40,50"},
                                     {u"Hinge; soft", u"m,2", 0.5, 3, u"a;b,c"}};
    for (const bool savedGerman : {true, false}) {
        SCOPED_TRACE(savedGerman ? "German to English" : "English to German");
        const QString file = qwork(savedGerman ? "german.csv" : "english.csv");
        {
            platform::test::ScopedDesktop writer(savedGerman);
            TExtraComponentsList list;
            fill(list, saved);
            ExtraComponentsToGrid(list, grid());
            editor->FormShow();
            answers.expectSaveFile(file, 3);
            click(editor->tbSave);
        }
        const std::string s = savedGerman ? ";" : ",";
        EXPECT_EQ(readBytes(file.toStdString()),
                  "\xEF\xBB\xBFscrew" + s + "pcs" + s + "2.250000" + s + "45.000000" + s + "S1\r\n" +
                      "\"Screw, 4, 5, 30, zinc\"" + s + "pcs" + s + "1.250000" + s + "100.000000" + s +
                      "\"10,20,30,40,50\"\r\n" + "\"Hinge; soft\"" + s + "\"m,2\"" + s + "0.500000" + s +
                      "3.000000" + s + "\"a;b,c\"\r\n");
        platform::test::ScopedDesktop reader(!savedGerman);
        grid().setRowCount(grid().fixedRows());
        answers.expectOpenFile(file);
        click(editor->tbLoad);
        TExtraComponentsList shown;
        ExtraComponentsFromGrid(shown, grid());
        EXPECT_EQ(items(shown), saved);
    }

    // Files written by hand or by an earlier version: each line is read as
    // typing would read its numbers, and a refusal names the field the line
    // has.
    struct Case {
        const char* what;
        bool german;
        std::string bytes;
        std::vector<Item> read; // when read
        QString refusal;        // otherwise
    };
    const Case cases[] = {
        {"a decimal comma typed on a German desktop", true, "nut;pcs;45,5;2,5;N1\r\n",
         {{u"nut", u"pcs", 45.5, 2.5, u"N1"}}, {}},
        {"the same line on an English desktop", false, "nut;pcs;45,5;2,5;N1\r\n", {},
         QStringLiteral("Line 1, Price: \"45,5\" is not a number.")},
        {"a price grouped in thousands", true, "big;pcs;1.200;1;X\r\n", {},
         QStringLiteral("Line 1, Price: \"1.200\" is not a number.")},
        {"commas in an earlier German file's label", false, "Hinge;pcs;1.250000;100.000000;10,20,30,40,50\r\n",
         {{u"Hinge", u"pcs", 1.25, 100, u"10,20,30,40,50"}}, {}},
        {"a price below zero", false, "bolt,pcs,1,3,B1\r\nnut,pcs,-2,3,N1\r\n", {},
         QStringLiteral("Line 2, Price: \"-2\": ") + kNotBelowZero},
        {"half a number", false, "bolt;pcs;1;3;B1\r\nnut;pcs;2;3 Stk;N1\r\n", {},
         QStringLiteral("Line 2, Quantity: \"3 Stk\" is not a number.")},
        {"an exponent", true, "bolt;pcs;5e2;3;B1\r\n", {}, QStringLiteral("Line 1, Price: \"5e2\" is not a number.")},
        {"a control character in a name", false, "bolt;pcs;1;3;B1\r\nHin\x01ge;pcs;1;3;\r\n", {},
         QStringLiteral("Line 2, Name: \"Hin\u2401ge\": The text holds a control character (shown here as \u2401 (U+0001))")},
    };
    std::vector<Item> before = {{u"kept", u"", 1, 1, u""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::test::ScopedDesktop desktop(c.german);
        TExtraComponentsList list;
        fill(list, before);
        ExtraComponentsToGrid(list, grid());
        writeBytes(work("typed.csv"), c.bytes);
        answers.expectOpenFile(qwork("typed.csv"));
        if (!c.refusal.isEmpty())
            answers.expectMessage(c.refusal);
        click(editor->tbLoad);
        TExtraComponentsList shown;
        ExtraComponentsFromGrid(shown, grid());
        EXPECT_EQ(items(shown), c.refusal.isEmpty() ? c.read : before);
    }
}

// A text library another program wrote opens as an imported table does:
// bytes that are no UTF-8 are read in the Windows code page, a line break
// in a quoted field comes in as a space, and the person is told which.
TEST_F(ExtraComponents, ATextLibraryOpensAsAnImportedTableWithWhatChangedTold)
{
    struct Case {
        const char* what;
        std::string bytes;
        Item read;
        QString told;
    };
    const Case cases[] = {
        {"a Windows file", "T\xfcr;St\x80" "ck;1;2;\r\n", {u"T\u00fcr", u"St\u20acck", 1, 2, u""},
         qwork("other.csv") + QStringLiteral(" is not all UTF-8 text; these fields of it were read in the Windows code page 1252")},
        {"a line break in a quoted name", "\"two\nlines\";pcs;1;2;L\r\n", {u"two lines", u"pcs", 1, 2, u"L"},
         QStringLiteral("\nA1: two\u240Alines")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid().setRowCount(grid().fixedRows());
        writeBytes(work("other.csv"), c.bytes);
        answers.expectOpenFile(qwork("other.csv"));
        answers.expectMessage(c.told);
        click(editor->tbLoad);
        TExtraComponentsList shown;
        ExtraComponentsFromGrid(shown, grid());
        EXPECT_EQ(items(shown), std::vector<Item>{c.read});
    }
}

// A person types each cell with the keys, then Return.
void typeCell(gui::DataGrid& grid, int col, int row, const QString& text)
{
    ASSERT_TRUE(grid.setFocusCell(col, row));
    grid.setFocus();
    // A character beyond the keyboard's (an emoji) comes by the clipboard.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); })) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    QWidget* target = &grid; // the first key opens the cell's editor, which takes the others
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text.at(i).isHighSurrogate() ? 2 : 1;
        const QString key = text.mid(i, n);
        i += n;
        const char16_t first = key.at(0).unicode();
        const Qt::Key code = n == 1 && first < 0x80 ? Qt::Key(QChar(first).toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, target, code, key, Qt::NoModifier);
        target = QApplication::focusWidget();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// What a person types into the library comes back from Save and Open
// unchanged, through each format, on the desktop that saved it and on the
// other: every character of every script, the smallest price, a quantity
// below zero (what Accept leaves of one the library lacked). A row left
// empty is no component and comes back as none.
TEST_F(ExtraComponents, TypedCellsComeBackFromEveryFileOnEitherDesktop)
{
    // '#' stands for the desktop's decimal separator.
    const std::vector<std::vector<QString>> rows = {
        {QStringLiteral("\u0428\u0443\u0440\u0443\u043f 4\u00d730"), QStringLiteral("\u0448\u0442"), QStringLiteral("0#0000001"),
         QStringLiteral("-3"), QStringLiteral("\U0001F529 \u87ba\u4e1d; \"M4\"")},
        {QStringLiteral("Hinge, soft"), QStringLiteral("pcs"), QStringLiteral("12#5"), QStringLiteral("2"), QString()},
    };
    auto shown = [](QString text, bool german) { return text.replace(QLatin1Char('#'), german ? ',' : '.'); };
    ASSERT_TRUE(gui::test::showActive(*editor));
    for (const char* format : {"csv", "xlsx", "xml"}) {
        for (const bool writerGerman : {true, false}) {
            for (const bool readerGerman : {true, false}) {
                SCOPED_TRACE(std::string(format) + (writerGerman ? " from German" : " from English") +
                             (readerGerman ? " to German" : " to English"));
                const QString file = qwork(std::string("typed_") + (writerGerman ? "de_" : "en_") +
                                           (readerGerman ? "de." : "en.") + format);
                {
                    platform::test::ScopedDesktop writer(writerGerman);
                    grid().setRowCount(grid().fixedRows());
                    for (const std::vector<QString>& row : rows) {
                        click(editor->btnAdd);
                        for (int col = 0; col < 5; ++col)
                            if (!row[col].isEmpty())
                                typeCell(grid(), col, grid().rowCount() - 1, shown(row[col], writerGerman));
                    }
                    click(editor->btnAdd); // a row left empty
                    answers.expectSaveFile(file, 1);
                    click(editor->tbSave);
                }
                platform::test::ScopedDesktop reader(readerGerman);
                grid().setRowCount(grid().fixedRows());
                answers.expectOpenFile(file);
                click(editor->tbLoad);
                ASSERT_EQ(grid().dataRowCount(), static_cast<int>(rows.size()));
                for (size_t r = 0; r < rows.size(); ++r)
                    for (int col = 0; col < 5; ++col)
                        EXPECT_EQ(grid().cellText(col, grid().fixedRows() + static_cast<int>(r)),
                                  shown(rows[r][col], readerGerman))
                            << r << ' ' << col;
            }
        }
    }
    editor->hide();
}

TEST_F(ExtraComponents, DeleteIsEnabledOnlyWithDataRowsAndAsksForADataRow)
{
    editor->FormShow();
    EXPECT_FALSE(editor->btnDelete->isEnabled());
    EXPECT_TRUE(editor->btnPrint->isEnabled());
    EXPECT_TRUE(editor->tbSave->isEnabled());
    int key = Qt::Key_Insert;
    editor->pgExtraComponentsKeyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(editor->btnDelete->isEnabled());
    editor->btnAddClick();
    grid().setCellText(0, 2, QStringLiteral("second"));
    grid().setSelection({0, 1, 4, 2});

    answers.expectQuestion(gui::Answer::No, kDelete);
    key = Qt::Key_Delete;
    editor->pgExtraComponentsKeyDown(key, Qt::NoModifier);
    EXPECT_EQ(grid().dataRowCount(), 2);

    answers.expectQuestion(gui::Answer::Yes, kDelete);
    editor->btnDeleteClick();
    ASSERT_EQ(grid().dataRowCount(), 1);
    EXPECT_EQ(grid().cellText(0, 1), QStringLiteral("second"));
    EXPECT_TRUE(editor->btnDelete->isEnabled());

    // While a cell editor is open, Delete belongs to it.
    QString text;
    editor->pgExtraComponentsGetEditText(0, 1, text);
    key = Qt::Key_Delete;
    editor->pgExtraComponentsKeyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, Qt::Key_Delete);
    editor->pgExtraComponentsCellExit(0, 1);

    answers.expectQuestion(gui::Answer::Yes, kDelete);
    grid().setSelection({0, 1, 0, 1});
    editor->btnDeleteClick();
    EXPECT_FALSE(editor->btnDelete->isEnabled());
    editor->btnDeleteClick(); // no data row: nothing is asked
}

TEST_F(ExtraComponents, ColumnWidthsAreKeptAndPrintingGoesToThePrinter)
{
    EXPECT_EQ(grid().colWidth(3), 90);
    EXPECT_EQ(grid().colMinWidth(4), 10);
    grid().setColWidth(0, 150);
    grid().setColWidth(4, 33);
    editor.reset();
    {
        platform::Registry registry;
        ASSERT_TRUE(registry.openKey(dialogs::kRegistryKey, false));
        EXPECT_EQ(registry.readInteger("ExtraComponent0"), 150);
        EXPECT_EQ(registry.readInteger("ExtraComponent4"), 33);
        ASSERT_TRUE(registry.deleteValue("ExtraComponent3")); // the reading ends there
    }
    editor = std::make_unique<TfExtraComponents>();
    EXPECT_EQ(grid().colWidth(0), 150);
    EXPECT_EQ(grid().colWidth(4), 90);
    editor->SetDefaultValues();
    EXPECT_EQ(grid().colWidth(0), 90);

    TExtraComponentsList list;
    fill(list, kSample);
    ExtraComponentsToGrid(list, grid());
    const QString pdf = QString::fromStdString(home.file("extra.pdf"));
    answers.expectPrint(true, pdf);
    editor->btnPrintClick();
    EXPECT_GT(platform::fileSize(pdf.toStdString()), 0);
    answers.expectPrint(false);
    editor->btnPrintClick();
}

// A long name in a row of one line shows on that one line, cut with an
// ellipsis, as every other grid shows it: never as two half lines.
TEST_F(ExtraComponents, ALongNameShowsOnOneLineEndingInAnEllipsis)
{
    ASSERT_TRUE(gui::test::showActive(*editor));
    editor->btnAddClick();
    gui::DataGrid& g = grid();
    const int row = g.rowCount() - 1;
    g.setCellText(0, row, QStringLiteral("Soft-close hinge with mounting plate"));
    g.setColWidth(0, 120);
    const auto lines = gui::test::drawnTextsIn(gui::test::drawnTexts(*g.viewport()), g.cellRect(0, row));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].text.startsWith(QStringLiteral("Soft-close"))) << lines[0].text.toStdString();
    EXPECT_TRUE(lines[0].text.endsWith(QChar(0x2026))) << lines[0].text.toStdString();
    editor->hide();
}

} // namespace
