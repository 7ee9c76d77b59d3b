#include "platform/gui/spreadsheet.h"
#include "platform/gui/spreadsheet_xls.h"

#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/write_plan.h"
#include "platform/layer_texts.h"
#include "platform/gui/tests/workbook_xml.h"
#include "platform/gui/tests/xls_builder.h"
#include "platform/tests/c_library_locale.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <cstring>
#include <charconv>
#include <chrono>
#include <clocale>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using platform::SpreadsheetCell;
using platform::SpreadsheetTable;

// Builds an archive from the given parts, the way a workbook is packed.
bool writeZip(const std::string& path, const std::map<std::string, std::string>& parts)
{
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) return false;
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

const char* kWorkbook = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Chart" sheetId="3" r:id="rId9"/><sheet name="Orders" sheetId="1" r:id="rId2"/><sheet name="Other" sheetId="2" r:id="rId1"/></sheets></workbook>)";

const char* kWorkbookRels = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/orders.xml"/>
<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="chartsheets/sheet1.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>
</Relationships>)";

const char* kSharedStrings = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="999999999" uniqueCount="999999999">
<si><t>Length</t></si>
<si><r><t>Oak </t></r><r><rPr><b/></rPr><t xml:space="preserve">board</t></r><rPh sb="0" eb="1"><t>x</t></rPh></si>
<si><t>Line_x000A_two</t></si>
<si><t xml:space="preserve"> </t></si>
</sst>)";

std::string sheetXml(const std::string& rows)
{
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:Z9999"/><sheetData>)"
        + rows + "</sheetData></worksheet>";
}

std::map<std::string, std::string> workbookParts(const std::string& rows)
{
    return {
        {"[Content_Types].xml", "<Types/>"},
        {"xl/workbook.xml", kWorkbook},
        {"xl/_rels/workbook.xml.rels", kWorkbookRels},
        {"xl/strings.xml", kSharedStrings},
        {"xl/worksheets/orders.xml", sheetXml(rows)},
        {"xl/worksheets/sheet1.xml", sheetXml(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>wrong sheet</t></is></c></row>)")},
    };
}

std::u16string textAt(const SpreadsheetTable& t, int row, int column)
{
    const SpreadsheetCell& c = t.cell(row, column);
    EXPECT_EQ(c.kind, SpreadsheetCell::Kind::Text) << "cell " << row << "," << column;
    return c.text;
}

class SpreadsheetTest : public ::testing::Test {
protected:
    platform::test::TempHome home;
};

TEST_F(SpreadsheetTest, WrittenWorkbookReadsBackCellForCell)
{
    SpreadsheetTable table;
    table.setText(0, 0, u"Länge");
    table.setText(0, 2, u"日本 \U0001F600 Ø");
    table.setNumber(1, 0, 1200);
    table.setNumber(1, 1, 600.5);
    table.setText(1, 2, u"007"); // a text that looks like a number stays a text
    table.setText(2, 1, u"  padded  ");
    table.setNumber(3, 3, -0.125);
    table.setText(2, 2, u""); // an empty text is written as nothing
    const std::string path = home.file("out.xlsx");
    ASSERT_TRUE(platform::writeFileAtomic(path, "old contents"));

    std::string error;
    ASSERT_TRUE(platform::writeXlsx(path, table, &error)) << error;
    EXPECT_EQ(platform::listFiles(home.path()), std::vector<std::string>{"out.xlsx"}); // no temporary left

    const auto read = platform::readSpreadsheet(path);
    ASSERT_TRUE(read.ok) << read.error;
    const SpreadsheetTable& t = read.table;
    EXPECT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.columnCount(), 4);
    EXPECT_EQ(textAt(t, 0, 0), u"Länge");
    EXPECT_TRUE(t.cell(0, 1).isEmpty());
    EXPECT_EQ(textAt(t, 0, 2), u"日本 \U0001F600 Ø");
    EXPECT_EQ(t.cell(1, 0).kind, SpreadsheetCell::Kind::Number);
    EXPECT_EQ(t.cell(1, 0).number, 1200);
    EXPECT_EQ(t.cell(1, 1).number, 600.5);
    EXPECT_EQ(textAt(t, 1, 2), u"007");
    EXPECT_EQ(textAt(t, 2, 1), u"  padded  ");
    EXPECT_TRUE(t.cell(2, 2).isEmpty());
    EXPECT_TRUE(t.cell(2, 0).isEmpty());
    EXPECT_EQ(t.cell(3, 3).number, -0.125);
    EXPECT_TRUE(t.cell(40, 40).isEmpty());
}

// Every spreadsheet program reads "_xHHHH_" in a text as the character
// HHHH; a text that holds such a sequence itself reads back as written, in
// this program and in any other, because its underscore is written escaped.
TEST_F(SpreadsheetTest, ATextThatLooksLikeAnEscapeReadsBackAsWritten)
{
    const std::u16string texts[] = {u"_x0041_", u"a_x00e9_b_x0041_x0042_", u"_x004_", u"_X0041_", u"x_1234_",
                                    u"line\nbreak \x01"};
    SpreadsheetTable table;
    for (int r = 0; r < static_cast<int>(std::size(texts)); ++r)
        table.setText(r, 0, texts[r]);
    // A text at the limit gives up its end to the escapes, rather than the
    // whole save failing.
    const std::u16string full = std::u16string(platform::kSpreadsheetMaxTextLength - 7, u'y') + u"_x0041_";
    table.setText(6, 0, full);
    const std::string path = home.file("escapes.xlsx");
    std::string error;
    platform::SpreadsheetWriteNotes notes;
    ASSERT_TRUE(platform::writeXlsx(path, table, &error, &notes)) << error;

    const auto read = platform::readSpreadsheet(path);
    ASSERT_TRUE(read.ok) << read.error;
    // The line break inside a text comes back as a space, and is noted; the
    // control character at its end stays for the cell's check to trim.
    for (int r = 0; r < static_cast<int>(std::size(texts)); ++r)
        EXPECT_EQ(textAt(read.table, r, 0), r == 5 ? u"line break \x01" : texts[r]) << r;
    ASSERT_EQ(read.textNotes.size(), 1u);
    EXPECT_EQ(read.textNotes[0].cell, (platform::SpreadsheetCellRef{5, 0}));
    const std::u16string cut = textAt(read.table, 6, 0);
    // The last sequence cut short is plain text again, and costs no more.
    EXPECT_EQ(cut, full.substr(0, full.size() - 1));
    EXPECT_EQ(notes.cutTexts, (std::vector<platform::SpreadsheetCellRef>{{6, 0}}));

    // What other programs read: the escaped underscore in the file itself.
    const std::string strings = gui::test::workbookPart(path, "xl/sharedStrings.xml");
    EXPECT_NE(strings.find("<t>_x005F_x0041_</t>"), std::string::npos) << strings;
    EXPECT_NE(strings.find("a_x005F_x00e9_b_x005F_x0041_x005F_x0042_"), std::string::npos) << strings;
    EXPECT_NE(strings.find("<t>_x004_</t>"), std::string::npos) << strings;
}

// A text made of escapes is cut by what each dropped sequence was worth, so
// it keeps as much as a cell holds: 2,340 whole "_x0041_a" (14 characters
// each once written) and the six characters of the next, cut short.
TEST_F(SpreadsheetTest, ATextFullOfEscapesKeepsAllThatFits)
{
    std::u16string text;
    for (int i = 0; i < 4100; ++i)
        text += u"_x0041_a";
    // Fits as it stands, not once its escape is written; the cut falls
    // inside the surrogate pair.
    const std::u16string pairs =
        u"_x0041_" + std::u16string(platform::kSpreadsheetMaxTextLength - 14, u'y') + u"\U0001F600z";
    SpreadsheetTable table;
    table.setText(0, 0, text);
    table.setText(1, 0, pairs);
    const std::string path = home.file("many-escapes.xlsx");
    platform::SpreadsheetWriteNotes notes;
    std::string error;
    ASSERT_TRUE(platform::writeXlsx(path, table, &error, &notes)) << error;
    const auto read = platform::readSpreadsheet(path);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(textAt(read.table, 0, 0), text.substr(0, 18726));
    EXPECT_EQ(textAt(read.table, 1, 0), pairs.substr(0, platform::kSpreadsheetMaxTextLength - 7));
    EXPECT_EQ(notes.cutTexts, (std::vector<platform::SpreadsheetCellRef>{{0, 0}, {1, 0}}));
}

// The library writes with printf, which follows the C library's locale: in
// a comma locale every number and margin would hold a comma that other
// programs misread and our reader refuses.
TEST_F(SpreadsheetTest, NumbersAndMarginsKeepThePointWhereTheCLibraryWritesACommaDecimal)
{
    platform::test::ScopedCLibraryNumbers german("de_DE.UTF-8");
    ASSERT_EQ(german.decimal(), ',');
    SpreadsheetTable table;
    table.setNumber(0, 0, 45.5);
    table.setNumber(0, 1, 216837029.5);
    table.setNumber(1, 0, -0.125);
    table.setNumber(1, 1, 3);
    const std::string path = home.file("comma.xlsx");
    std::string error;
    ASSERT_TRUE(platform::writeXlsx(path, table, &error)) << error;

    EXPECT_TRUE(gui::test::sheetNumbersUseThePoint(path, "216837029.5"));
    EXPECT_EQ(gui::test::textsAfter(gui::test::workbookPart(path), "<v>", '<'),
              (std::vector<std::string>{"45.5", "216837029.5", "-0.125", "3"}));
    const auto read = platform::readSpreadsheet(path);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.table.cell(0, 0).number, 45.5);
    EXPECT_EQ(read.table.cell(0, 1).number, 216837029.5);
    EXPECT_EQ(read.table.cell(1, 0).number, -0.125);
    EXPECT_EQ(read.table.cell(1, 1).number, 3);
    // The write changed nothing of the process's locale.
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

TEST_F(SpreadsheetTest, WriteIntoAMissingFolderFailsAndSaysWhere)
{
    SpreadsheetTable table(1, 1);
    table.setNumber(0, 0, 1);
    std::string error;
    const std::string path = home.file("no/such/folder/out.xlsx");
    EXPECT_FALSE(platform::writeXlsx(path, table, &error));
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_FALSE(platform::fileExists(path));
}

// A workbook written over another asks the plan of its file once, hands it
// to the temporary's name and its placing, and is asked again only at the
// rename; its temporary is synced once, with its rights, before that.
int g_workbookPlans = 0;

platform::FileAttributes attributesCountingWorkbookPlans(const std::string&)
{
    ++g_workbookPlans;
    return platform::FileAttributes();
}

TEST_F(SpreadsheetTest, AWorkbookWrittenOverAnotherAsksItsPlanOnceAndIsSyncedOnce)
{
    SpreadsheetTable table(1, 1);
    table.setNumber(0, 0, 1);
    std::string error;
    const std::string path = home.file("out.xlsx");
    ASSERT_TRUE(platform::writeXlsx(path, table, &error)) << error;
    table.setNumber(0, 0, 2);
    g_workbookPlans = 0;
    const long long synced = platform::fileSyncs();
    // Every plan of a file the person may write reads its attributes once.
    platform::setFileAttributesForTests(&attributesCountingWorkbookPlans);
    const bool written = platform::writeXlsx(path, table, &error);
    platform::setFileAttributesForTests(nullptr);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(g_workbookPlans, 2);
    EXPECT_EQ(platform::fileSyncs() - synced, 1);
    const auto read = platform::readSpreadsheet(path);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.table.cell(0, 0).number, 2);
}

// A workbook its person made read-only, or another user's in a folder the
// person may write, is refused before anything is made: the file as it
// was, no temporary beside it, the refusal saying why.
TEST_F(SpreadsheetTest, AWorkbookItsPersonMayNotWriteIsRefusedAndLeftAsItWas)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the workbook is written by another user, which only root may start";
    ASSERT_EQ(::chmod(home.path().c_str(), 0777), 0);
    SpreadsheetTable table(1, 1);
    table.setNumber(0, 0, 1);
    const struct {
        const char* what;
        uid_t owner;
        unsigned mode;
        platform::NotWritableBecause because;
    } cases[] = {
        {"the person's own, read-only", 2, 0444, platform::NotWritableBecause::ReadOnly},
        {"another user's", 1, 0644, platform::NotWritableBecause::OtherUsers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = home.file("stock.xlsx");
        ASSERT_TRUE(platform::writeFileAtomic(path, "old"));
        ASSERT_EQ(::chown(path.c_str(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(2) != 0 || ::setuid(2) != 0)
                ::_exit(99);
            platform::WriteResult refused;
            const bool written = platform::writeXlsx(path, table, nullptr, nullptr, &refused);
            ::_exit(!written && refused.refusal == platform::WriteRefusal::NotWritable && refused.because == c.because
                        ? 0
                        : 1);
        }
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::string bytes;
        EXPECT_TRUE(platform::readFile(path, bytes) && bytes == "old");
        EXPECT_EQ(platform::listFiles(home.path()), std::vector<std::string>{"stock.xlsx"});
        ::unlink(path.c_str());
    }
}

TEST_F(SpreadsheetTest, HandMadeWorkbookWithSharedStringsAndGaps)
{
    const std::string rows =
        R"(<row r="2"><c r="C2" t="s"><v>0</v></c><c t="s"><v>1</v></c><c r="F2"><v>12.5</v></c></row>)"
        R"(<row><c r="A3" t="s" s="4"><v> 2 </v></c><c r="B3" t="inlineStr"><is><t>inline</t></is></c>)"
        R"(<c r="C3" t="b"><v>1</v></c><c r="D3" t="str"><f>A1&amp;"x"</f><v>cached</v></c><c r="E3"><f>1/0</f><v>7</v></c></row>)"
        R"(<row r="5"><c r="A5" t="s"><v>3</v></c><c r="B5"/><c r="C5" t="e"><v>#DIV/0!</v></c></row>)";
    const std::string path = home.file("hand.XLSX");
    ASSERT_TRUE(writeZip(path, workbookParts(rows)));

    const auto read = platform::readSpreadsheet(path);
    ASSERT_TRUE(read.ok) << read.error;
    const SpreadsheetTable& t = read.table;
    EXPECT_EQ(t.rowCount(), 5);
    EXPECT_EQ(t.columnCount(), 6);
    for (int c = 0; c < 6; ++c) EXPECT_TRUE(t.cell(0, c).isEmpty());
    EXPECT_TRUE(t.cell(1, 0).isEmpty());
    EXPECT_EQ(textAt(t, 1, 2), u"Length");
    EXPECT_EQ(textAt(t, 1, 3), u"Oak board"); // the cell without a reference follows C2
    EXPECT_TRUE(t.cell(1, 4).isEmpty());
    EXPECT_EQ(t.cell(1, 5).number, 12.5);
    // The row without a number follows row 2; its line break comes in as a
    // space, as in every file read, and is told.
    EXPECT_EQ(textAt(t, 2, 0), u"Line two");
    ASSERT_EQ(read.textNotes.size(), 1u);
    EXPECT_EQ(read.textNotes[0].cell, (platform::SpreadsheetCellRef{2, 0}));
    EXPECT_EQ(read.textNotes[0].asRead, u"Line\ntwo");
    EXPECT_EQ(textAt(t, 2, 1), u"inline");
    EXPECT_EQ(textAt(t, 2, 2), u"TRUE");
    EXPECT_EQ(textAt(t, 2, 3), u"cached");
    EXPECT_EQ(t.cell(2, 4).number, 7); // formulas give their stored value
    for (int c = 0; c < 6; ++c) EXPECT_TRUE(t.cell(3, c).isEmpty());
    EXPECT_EQ(textAt(t, 4, 0), u" ");
    EXPECT_TRUE(t.cell(4, 1).isEmpty());
    EXPECT_EQ(textAt(t, 4, 2), u"#DIV/0!");
}

// Every cell's text of a workbook goes through the one check of a read
// text, as an XML file's texts do: references are read with the text's
// length, a tab or a line break inside comes in as a space and bytes that
// are no UTF-8 as U+FFFD, each noted with its cell. A NUL, another control
// character or one no file holds stays as itself, for the check of the cell
// it goes into to refuse and name, as it refuses one typed.
TEST_F(SpreadsheetTest, WorkbookTextsTakeTheOneCheckOfAReadText)
{
    enum class Note { None, Changed };
    const struct {
        const char* name;
        std::string inFile; // the <t> element's content
        std::u16string cell;
        Note note;
        std::u16string asRead;
    } cases[] = {
        {"plain", "T\xC3\xBCr links", u"Tür links", Note::None, u""},
        {"a NUL reference", "Oak&#0; veneer", std::u16string(u"Oak\0 veneer", 11), Note::None, u""},
        {"a NUL escape", "a_x0000_b", std::u16string(u"a\0b", 3), Note::None, u""},
        {"bytes no UTF-8", "T\xFCr", u"T\uFFFDr", Note::Changed, u"T<0xFC>r"},
        {"a surrogate reference", "a&#xD800;b", u"a\xD800" u"b", Note::None, u""},
        {"a surrogate escape", "a_xDC00_b", u"a\xDC00" u"b", Note::None, u""},
        {"U+FFFF", "a&#xFFFF;b", u"a\uFFFFb", Note::None, u""},
        {"a control", "a&#1;b", u"a\u0001b", Note::None, u""},
        {"a tab", "a\tb", u"a b", Note::Changed, u"a\tb"},
        {"a line feed", "a&#10;b", u"a b", Note::Changed, u"a\nb"},
        {"a line break escaped", "a_x000D__x000A_b", u"a  b", Note::Changed, u"a\r\nb"},
        {"a line break at the edge", "ab&#10;", u"ab\n", Note::None, u""},
        // Every text and CDATA piece is the text, blanks beside a CDATA
        // section too; a comment or a processing instruction between them is
        // none of it, and is noted with the text as the file holds it.
        {"a comment inside", "Oak <!-- note --> veneer", u"Oak  veneer", Note::Changed, u"Oak <!-- note --> veneer"},
        {"a processing instruction inside", "a<?pi x?>b", u"ab", Note::Changed, u"a<?pi x?>b"},
        {"a CDATA section inside", "a <![CDATA[<b> & c]]> d", u"a <b> & c d", Note::None, u""},
        {"blanks beside CDATA", "Oak<![CDATA[&]]> <![CDATA[veneer]]>", u"Oak& veneer", Note::None, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Once inline, once as a shared string: both paths read the same.
        const std::string rows = "<row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>" + c.inFile +
                                 "</t></is></c></row><row r=\"2\"><c r=\"C2\" t=\"s\"><v>4</v></c></row>";
        auto parts = workbookParts(rows);
        parts["xl/strings.xml"] = std::string(R"(<?xml version="1.0" encoding="UTF-8"?><sst>)") +
                                  "<si><t>0</t></si><si><t>1</t></si><si><t>2</t></si><si><t>3</t></si><si><t>" +
                                  c.inFile + "</t></si></sst>";
        const std::string path = home.file("texts.xlsx");
        ASSERT_TRUE(writeZip(path, parts));
        const auto read = platform::readSpreadsheet(path);
        ASSERT_TRUE(read.ok) << read.error;
        for (const platform::SpreadsheetCellRef at : {platform::SpreadsheetCellRef{0, 1}, platform::SpreadsheetCellRef{1, 2}})
            EXPECT_EQ(textAt(read.table, at.row, at.column), c.cell);
        if (c.note == Note::None) {
            EXPECT_TRUE(read.textNotes.empty());
            continue;
        }
        ASSERT_EQ(read.textNotes.size(), 2u);
        EXPECT_EQ(read.textNotes[0].cell, (platform::SpreadsheetCellRef{0, 1}));
        EXPECT_EQ(read.textNotes[1].cell, (platform::SpreadsheetCellRef{1, 2}));
        for (const auto& note : read.textNotes) {
            EXPECT_EQ(note.asRead, c.asRead);
            EXPECT_EQ(note.kept, c.cell);
        }
    }
}

TEST_F(SpreadsheetTest, DamagedWorkbooksGiveAClearErrorAndNoTable)
{
    struct Case {
        const char* name;
        std::string rows;
        const char* expected; // part of the message
    };
    const Case cases[] = {
        {"string_out_of_range.xlsx", R"(<row r="1"><c r="A1" t="s"><v>4</v></c></row>)", "A1"},
        {"string_negative.xlsx", R"(<row r="1"><c r="B1" t="s"><v>-1</v></c></row>)", "B1"},
        {"string_huge.xlsx", R"(<row r="1"><c r="A1" t="s"><v>99999999999999999999999</v></c></row>)", "damaged: "},
        {"bad_reference.xlsx", R"(<row r="1"><c r="A0"><v>1</v></c></row>)", "A0"},
        {"column_past_limit.xlsx", R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)", "XFE1"},
        {"row_past_limit.xlsx", R"(<row r="1048577"><c><v>1</v></c></row>)", "1048577"},
        {"far_corner.xlsx", R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="1048576"><c r="XFD1048576"><v>1</v></c></row>)", "too large"},
        {"bad_number.xlsx", R"(<row r="1"><c r="A1"><v>12abc</v></c></row>)", "A1"},
        {"bad_xml.xlsx", R"(<row r="1"><c r="A1"><v>1</v></row>)", "orders.xml is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = home.file(c.name);
        ASSERT_TRUE(writeZip(path, workbookParts(c.rows)));
        const auto read = platform::readSpreadsheet(path);
        EXPECT_FALSE(read.ok);
        EXPECT_NE(read.error.find(c.expected), std::string::npos) << read.error;
        EXPECT_EQ(read.table.rowCount(), 0);
    }
}

TEST_F(SpreadsheetTest, FilesThatAreNoWorkbookGiveAClearError)
{
    const std::string garbage = home.file("garbage.xlsx");
    ASSERT_TRUE(platform::writeFileAtomic(garbage, std::string("PK\x03\x04", 4) + "this is not really an archive"));
    const std::string noSheet = home.file("no_sheet.xlsx");
    ASSERT_TRUE(writeZip(noSheet, {{"docProps/app.xml", "<Properties/>"}}));
    const std::string text = home.file("text.xls");
    ASSERT_TRUE(platform::writeFileAtomic(text, "Length;Width\r\n1200;600\r\n"));
    const std::string textAsXlsx = home.file("text.xlsx");
    ASSERT_TRUE(platform::writeFileAtomic(textAsXlsx, "Length;Width\r\n1200;600\r\n"));

    struct Case {
        std::string path;
        const char* expected;
    };
    const Case cases[] = {
        {garbage, "not a valid .xlsx"},
        {textAsXlsx, "not a valid .xlsx"},
        {noSheet, "no worksheet"},
        {text, "not a valid .xls"},
        {home.file("missing.xlsx"), "Cannot open"},
        {home.file("missing.xls"), "Cannot open"},
        {home.file("sheet.ods"), "Not a spreadsheet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto read = platform::readSpreadsheet(c.path);
        EXPECT_FALSE(read.ok);
        EXPECT_NE(read.error.find(c.expected), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.path), std::string::npos) << read.error;
    }
}

// Plain decimals only: an exponent ("5e-05") is a form the price reader
// and a paste refuse.
TEST(SpreadsheetNumberText, PlainDecimalForm)
{
    const std::pair<double, const char*> cases[] = {
        {1200, "1200"}, {600.5, "600.5"}, {0.1 + 0.2, "0.3"}, {-0.0, "0"},
        {-12.125, "-12.125"}, {1e20, "100000000000000000000"}, {123456789012345678.0, "123456789012346000"},
        {0.00005, "0.00005"}, {2e-05, "0.00002"}, {1e-7, "0.0000001"}, {1e15, "1000000000000000"},
        {-0.000123456789012345678, "-0.000123456789012346"}, {999999999999999.9, "1000000000000000"},
        {1e12 + 0.25, "1000000000000.25"}, {0.1, "0.1"}, {1.0 / 3.0, "0.333333333333333"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(platform::formatSpreadsheetNumber(value), text);
}

// A number cell read as text keeps the very number: the fewest digits that
// read back as it, however many, never an exponent.
TEST(SpreadsheetNumberText, ReadBackAsTheVeryNumber)
{
    const std::pair<double, const char*> cases[] = {
        {1234567890.123456, "1234567890.123456"}, {0.1 + 0.2, "0.30000000000000004"}, {1200, "1200"},
        {123456789012345678.0, "123456789012345680"}, {1e-7, "0.0000001"}, {-12.125, "-12.125"}, {-0.0, "0"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(platform::spreadsheetNumberText(value), text);
        double back = 1.0;
        const std::string_view t(text);
        std::from_chars(t.data(), t.data() + t.size(), back);
        EXPECT_EQ(back, value) << text;
    }
}

TEST(SpreadsheetTableTest, GrowsOnSetAndShrinksOnResize)
{
    SpreadsheetTable t;
    t.setText(2, 3, u"x");
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.columnCount(), 4);
    t.setNumber(0, 0, 5);
    t.resize(3, 2);
    EXPECT_EQ(t.columnCount(), 2);
    EXPECT_TRUE(t.cell(2, 3).isEmpty());
    EXPECT_EQ(t.cell(0, 0).number, 5);
    t.clearCell(0, 0);
    EXPECT_TRUE(t.cell(0, 0).isEmpty());
    EXPECT_TRUE(t.cell(-1, 0).isEmpty());
}

} // namespace

namespace {

using xls_test::compoundFile;
using xls_test::workbookStream;

TEST_F(SpreadsheetTest, OlderBinaryWorkbookReadsItsFirstSheet)
{
    // The stream in the file's own sectors, and a short one in the mini stream.
    const std::pair<const char*, std::string> files[] = {
        {"orders.XLS", compoundFile(workbookStream())},
        {"small.xls", xls_test::compoundFileWithMiniStream(workbookStream({}, false))},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::string path = home.file(name);
        ASSERT_TRUE(platform::writeFileAtomic(path, bytes));
        const auto read = platform::readSpreadsheet(path);
        ASSERT_TRUE(read.ok) << read.error;
        const SpreadsheetTable& t = read.table;
        EXPECT_EQ(textAt(t, 0, 0), u"Länge");
        EXPECT_TRUE(t.cell(0, 1).isEmpty());
        EXPECT_EQ(t.cell(0, 2).kind, SpreadsheetCell::Kind::Number);
        EXPECT_EQ(t.cell(0, 2).number, 600.5);
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(t.cell(1, c).isEmpty());
        EXPECT_EQ(textAt(t, 2, 1), u"Eiche 日本");
        EXPECT_TRUE(read.unreadCells.empty());
        EXPECT_TRUE(read.notice.empty());
    }
}

} // namespace

namespace {

// A binary workbook's texts take the same check: a tab or a line break
// inside comes in as a space, noted with its cell; any other control
// character, a NUL among them, stays for the cell's check.
TEST_F(SpreadsheetTest, BinaryWorkbookTextsTakeTheOneCheckOfAReadText)
{
    const struct {
        const char* name;
        std::u16string b3;
        std::u16string cell;
        bool noted;
    } cases[] = {
        {"plain", u"Tür links", u"Tür links", false},
        {"a line break", u"Zeile\neins", u"Zeile eins", true},
        {"a tab and a carriage return", u"a\tb\rc", u"a b c", true},
        {"a control", u"a\u0001b", u"a\u0001b", false},
        // The library's texts end at a NUL; the file's do not.
        {"a NUL", std::u16string(u"Oak\0 veneer", 11), std::u16string(u"Oak\0 veneer", 11), false},
        {"a NUL first", std::u16string(u"\0ak", 3), std::u16string(u"\0ak", 3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = home.file("texts.xls");
        ASSERT_TRUE(platform::writeFileAtomic(path, compoundFile(workbookStream({}, true, c.b3))));
        const auto read = platform::readSpreadsheet(path);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(textAt(read.table, 0, 0), u"Länge");
        EXPECT_EQ(textAt(read.table, 2, 1), c.cell);
        if (!c.noted) {
            EXPECT_TRUE(read.textNotes.empty());
            continue;
        }
        ASSERT_EQ(read.textNotes.size(), 1u);
        EXPECT_EQ(read.textNotes[0].cell, (platform::SpreadsheetCellRef{2, 1}));
        EXPECT_EQ(read.textNotes[0].asRead, c.b3);
    }
}

// Half a surrogate pair in a binary workbook's text makes the library give
// up on the whole file. In a cell's shared text the library reads a copy
// with U+FFFD in its place, and the cell comes in as the file holds it, for
// the cell's check to name, the rest of the sheet whole; anywhere else the
// person is told that, not that the workbook holds no worksheet.
TEST_F(SpreadsheetTest, HalfASurrogatePairInABinaryWorkbookIsToldForWhatItIs)
{
    using xls_test::compoundFileWithMiniStream;
    const struct {
        const char* name;
        std::string bytes;
        std::u16string b3; // when read
    } cases[] = {
        {"a high half in a cell", compoundFile(workbookStream({}, true, u"a\xD800" u"b")), u"a\xD800" u"b"},
        {"a low half ending a cell", compoundFile(workbookStream({}, true, u"a\xDC00")), u"a\xDC00"},
        {"a whole pair and a half", compoundFile(workbookStream({}, true, u"\U0001F529\xDBFF")), u"\U0001F529\xDBFF"},
        {"in the mini stream", compoundFileWithMiniStream(workbookStream({}, false, u"\xDBFF" u"x")), u"\xDBFF" u"x"},
        {"in the sheet's name", compoundFile(workbookStream({}, true, u"Eiche", u"Or\xD800" u"ders")), u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = home.file("half a pair.xls");
        ASSERT_TRUE(platform::writeFileAtomic(path, c.bytes));
        const auto read = platform::readSpreadsheet(path);
        if (c.b3.empty()) {
            EXPECT_FALSE(read.ok);
            EXPECT_EQ(read.error, platform::layerText(platform::LayerText::XlsPartRefused, {path}));
            EXPECT_NE(read.error.find("half a surrogate pair"), std::string::npos) << read.error;
            continue;
        }
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(textAt(read.table, 0, 0), u"Länge");
        EXPECT_EQ(read.table.cell(0, 2).number, 600.5);
        EXPECT_EQ(textAt(read.table, 2, 1), c.b3);
        EXPECT_TRUE(read.textNotes.empty());
    }
}

TEST_F(SpreadsheetTest, TruncatedBinaryWorkbookGivesAClearError)
{
    const std::string whole = compoundFile(workbookStream());
    for (size_t length : {size_t(100), size_t(512), size_t(1536), whole.size() - 1024}) {
        SCOPED_TRACE(length);
        const std::string path = home.file("cut.xls");
        ASSERT_TRUE(platform::writeFileAtomic(path, whole.substr(0, length)));
        const auto read = platform::readSpreadsheet(path);
        EXPECT_FALSE(read.ok);
        EXPECT_NE(read.error.find(path), std::string::npos) << read.error;
    }
}

} // namespace

namespace {

using platform::SpreadsheetCellRef;
using xls_test::Formula;

// The library hands over no formula results: the cells it leaves empty are
// named, so the user learns which values the read could not take.
TEST_F(SpreadsheetTest, BinaryWorkbookNamesFormulaCellsItCannotRead)
{
    const std::vector<Formula> formulas = {
        {0, 1, Formula::Result::Number, 1200.0, u""},
        {2, 0, Formula::Result::Text, 0.0, u"Eiche"},
        {2, 2, Formula::Result::EmptyText, 0.0, u""}, // loses nothing
        {3, 3, Formula::Result::Number, 0.0, u""},
    };
    const std::pair<const char*, std::string> files[] = {
        {"formulas.xls", compoundFile(workbookStream(formulas))},
        {"small_formulas.xls", xls_test::compoundFileWithMiniStream(workbookStream(formulas, false))},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::string path = home.file(name);
        ASSERT_TRUE(platform::writeFileAtomic(path, bytes));
        const auto read = platform::readSpreadsheet(path);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(textAt(read.table, 0, 0), u"Länge");
        EXPECT_EQ(read.table.cell(0, 2).number, 600.5);
        EXPECT_TRUE(read.table.cell(0, 1).isEmpty());
        const std::vector<SpreadsheetCellRef> expected = {{0, 1}, {2, 0}, {3, 3}};
        EXPECT_EQ(read.unreadCells, expected);
        EXPECT_NE(read.notice.find("B1, A3, D4"), std::string::npos) << read.notice;
        EXPECT_NE(read.notice.find(path), std::string::npos) << read.notice;
    }
}

// A formula record past the sheet's last column or row names no cell: the
// readable table is still read, and the notice says what was not.
TEST_F(SpreadsheetTest, BinaryWorkbookWithAFormulaRecordOutsideTheSheetIsRead)
{
    const std::vector<Formula> formulas = {
        {0, 1, Formula::Result::Number, 1200.0, u""},
        {1, 65280, Formula::Result::Number, 5.0, u""},
    };
    const std::string path = home.file("stray_formula.xls");
    ASSERT_TRUE(platform::writeFileAtomic(path, compoundFile(workbookStream(formulas))));
    const auto read = platform::readSpreadsheet(path);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(textAt(read.table, 0, 0), u"Länge");
    EXPECT_EQ(read.table.cell(0, 2).number, 600.5);
    EXPECT_EQ(read.unreadCells, (std::vector<SpreadsheetCellRef>{{0, 1}}));
    EXPECT_NE(read.notice.find("B1"), std::string::npos) << read.notice;
    EXPECT_NE(read.notice.find("outside the worksheet's rows and columns could not be read: 1 ("), std::string::npos) << read.notice;
}

// The formula scan follows only what the file's structure allows.
TEST(XlsFormulaScan, RefusesStructuresItCannotFollow)
{
    const std::string good = compoundFile(workbookStream({{1, 1, Formula::Result::Number, 2.0, u""}}));
    ASSERT_EQ(platform::xls::firstSheetFormulaCells(good), (std::vector<SpreadsheetCellRef>{{1, 1}}));

    auto patched = [&](size_t at, uint32_t value) {
        std::string bytes = good;
        for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
        return bytes;
    };
    const std::pair<const char*, std::string> cases[] = {
        {"directory sector past the end", patched(0x30, 5000)},
        {"FAT sector past the end", patched(0x4C, 70000)},
        {"more FAT sectors than the file has", patched(0x2C, 100000)},
        {"a chain that loops", patched(512 + 4 * 3, 3)}, // a sector of the stream points to itself
        {"a stream longer than its chain", patched(1024 + 128 + 0x78, static_cast<uint32_t>(good.size() - 10))},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(platform::xls::firstSheetFormulaCells(bytes).has_value());
    }

    // An older worksheet file is its own record stream.
    xls_test::BiffBuilder legacy;
    legacy.record(0x0009, std::string(4, '\0'));                    // BIFF2 BOF
    legacy.record(0x0006, std::string("\x04\x00\x02\x00", 4) + std::string(20, '\0')); // C5
    legacy.record(0x000A, "");
    EXPECT_EQ(platform::xls::firstSheetFormulaCells(legacy.bytes()), (std::vector<SpreadsheetCellRef>{{4, 2}}));
}

// The library reads outside a buffer on one file and allocates without
// bound on the other; the read runs apart, so both end in a plain failure,
// soon, and the program goes on.
TEST_F(SpreadsheetTest, DamagedBinaryWorkbooksFailCleanlyAndSoon)
{
    for (const char* name : {"damaged-reads-out-of-bounds.xls", "damaged-allocates-without-bound.xls"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(SAWRILL_TEST_DATA) + "/xls/" + name;
        ASSERT_TRUE(platform::fileExists(path));
        const auto started = std::chrono::steady_clock::now();
        const auto read = platform::readSpreadsheet(path);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.table.rowCount(), 0);
        // A runaway meets the memory budget on a quiet machine and the
        // watchdog on a busy one; the person is told "too large" either way.
        EXPECT_TRUE(read.error.find("damaged or too large") != std::string::npos
                    || read.error.find("too large to read in time") != std::string::npos
                    || read.error.find("not a valid .xls") != std::string::npos)
            << read.error;
        EXPECT_NE(read.error.find(path), std::string::npos) << read.error;
        // About two seconds alone (the runaway fills its memory budget
        // first), where the library alone ran until the machine's memory was
        // gone. Filling that budget is page-fault work whose time grows with
        // the machine's load, so the bound is the reader's own watchdog (30 s)
        // with room to spare, not a figure measured on a quiet machine.
        EXPECT_LT(seconds, 45.0);
    }
    // The reader still works after them.
    const std::string path = home.file("after.xls");
    ASSERT_TRUE(platform::writeFileAtomic(path, compoundFile(workbookStream())));
    EXPECT_TRUE(platform::readSpreadsheet(path).ok);
}

// The cells of an .xlsx sheet's <v> elements.
std::vector<std::string> sheetValues(const std::string& path)
{
    std::vector<std::string> values;
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive) return values;
    zip_file_t* file = zip_fopen(archive, "xl/worksheets/sheet1.xml", 0);
    std::string xml;
    char buffer[4096];
    zip_int64_t n = 0;
    while (file && (n = zip_fread(file, buffer, sizeof buffer)) > 0) xml.append(buffer, static_cast<size_t>(n));
    if (file) zip_fclose(file);
    zip_discard(archive);
    for (size_t at = xml.find("<v>"); at != std::string::npos; at = xml.find("<v>", at + 1))
        values.push_back(xml.substr(at + 3, xml.find("</v>", at) - at - 3));
    return values;
}

TEST_F(SpreadsheetTest, NumbersThatAreNotFiniteAreLeftEmptyAndListed)
{
    SpreadsheetTable table;
    table.setNumber(0, 0, 12.5);
    table.setNumber(0, 1, std::numeric_limits<double>::infinity());
    table.setNumber(1, 0, -std::numeric_limits<double>::infinity());
    table.setNumber(1, 1, std::numeric_limits<double>::quiet_NaN());
    table.setText(1, 2, u"after");
    const std::string path = home.file("nonfinite.xlsx");
    std::string error;
    platform::SpreadsheetWriteNotes notes;
    ASSERT_TRUE(platform::writeXlsx(path, table, &error, &notes)) << error;

    for (const std::string& value : sheetValues(path)) {
        double number = 0.0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        EXPECT_TRUE(ec == std::errc() && end == value.data() + value.size() && std::isfinite(number)) << value;
    }
    const auto read = platform::readSpreadsheet(path);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.table.cell(0, 0).number, 12.5);
    EXPECT_TRUE(read.table.cell(0, 1).isEmpty());
    EXPECT_TRUE(read.table.cell(1, 0).isEmpty());
    EXPECT_TRUE(read.table.cell(1, 1).isEmpty());
    EXPECT_EQ(textAt(read.table, 1, 2), u"after");
    EXPECT_EQ(notes.droppedNumbers, (std::vector<SpreadsheetCellRef>{{0, 1}, {1, 0}, {1, 1}}));
    EXPECT_NE(notes.message(path).find("B1, A2, B2"), std::string::npos) << notes.message(path);
}

TEST_F(SpreadsheetTest, TextLongerThanACellHoldsIsCutAndListed)
{
    const size_t limit = platform::kSpreadsheetMaxTextLength;
    const std::u16string exact(limit, u'e');
    const std::u16string pairAtLimit = std::u16string(limit - 1, u'p') + u"\U0001F600"; // the pair would straddle the limit
    SpreadsheetTable table;
    table.setText(0, 0, std::u16string(40000, u'x'));
    table.setText(0, 1, pairAtLimit);
    table.setText(0, 2, exact);
    table.setText(1, 0, u"short");
    const std::string path = home.file("long.xlsx");
    std::string error;
    platform::SpreadsheetWriteNotes notes;
    ASSERT_TRUE(platform::writeXlsx(path, table, &error, &notes)) << error;

    const auto read = platform::readSpreadsheet(path);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(textAt(read.table, 0, 0), std::u16string(limit, u'x'));
    EXPECT_EQ(textAt(read.table, 0, 1), std::u16string(limit - 1, u'p'));
    EXPECT_EQ(textAt(read.table, 0, 2), exact);
    EXPECT_EQ(textAt(read.table, 1, 0), u"short");
    EXPECT_EQ(notes.cutTexts, (std::vector<SpreadsheetCellRef>{{0, 0}, {0, 1}}));
    EXPECT_TRUE(notes.droppedNumbers.empty());
    EXPECT_NE(notes.message(path).find("A1, B1"), std::string::npos) << notes.message(path);
}

// A shared or inline string may nest runs as deep as the file likes: 100,000
// levels in a file of a few kilobytes must not exhaust the stack.
TEST_F(SpreadsheetTest, DeeplyNestedRunsAreReadWithoutRecursion)
{
    const int depth = 100000;
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<r>";
        close += "</r>";
    }
    std::map<std::string, std::string> parts = workbookParts(
        R"(<row r="1"><c r="A1" t="s"><v>4</v></c><c r="B1" t="inlineStr"><is>)" + open + "<t>inner</t>" + close + "</is></c></row>");
    std::string strings = kSharedStrings;
    strings.replace(strings.find("</sst>"), 6, "<si>" + open + "<t>deep</t>" + close + "<r><t> end</t></r></si></sst>");
    parts["xl/strings.xml"] = strings;
    const std::string path = home.file("nested.xlsx");
    ASSERT_TRUE(writeZip(path, parts));
    const auto read = platform::readSpreadsheet(path);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(textAt(read.table, 0, 0), u"deep end");
    EXPECT_EQ(textAt(read.table, 0, 1), u"inner");
}

// Finding the first sheet's part costs the same per sheet whatever the
// number of relationships: 40,000 of each is refused at once (well under a
// second alone), where scanning every relationship for every sheet took
// over half a minute.
TEST_F(SpreadsheetTest, ManySheetsAndRelationshipsAreRefusedQuickly)
{
    const int count = 40000;
    std::string workbook = R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    std::string rels = "<Relationships>";
    for (int i = 0; i < count; ++i) {
        workbook += "<sheet name=\"s" + std::to_string(i) + "\" r:id=\"a" + std::to_string(i) + "\"/>";
        rels += "<Relationship Id=\"b" + std::to_string(i) + "\" Type=\"x/worksheet\" Target=\"s.xml\"/>";
    }
    workbook += "</sheets></workbook>";
    rels += "</Relationships>";
    const std::string path = home.file("many.xlsx");
    ASSERT_TRUE(writeZip(path, {{"xl/workbook.xml", workbook}, {"xl/_rels/workbook.xml.rels", rels}}));
    const auto started = std::chrono::steady_clock::now();
    const auto read = platform::readSpreadsheet(path);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find("no worksheet"), std::string::npos) << read.error;
    EXPECT_LT(seconds, 20.0); // room for a heavily loaded machine
}

} // namespace
