#include "output/import_table_reader.h"

#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "platform/gui/tests/xls_builder.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::SpreadsheetCell;
using platform::SpreadsheetTable;

// The data rows of a preview as texts, after checking each row's number.
std::vector<std::vector<std::u16string>> dataRows(const SpreadsheetTable& grid)
{
    std::vector<std::vector<std::u16string>> rows;
    for (int r = 1; r < grid.rowCount(); ++r) {
        EXPECT_EQ(grid.cell(r, 0).kind, SpreadsheetCell::Kind::Number);
        EXPECT_EQ(grid.cell(r, 0).number, r);
        std::vector<std::u16string> row;
        for (int c = 1; c < grid.columnCount(); ++c) {
            const SpreadsheetCell& cell = grid.cell(r, c);
            EXPECT_NE(cell.kind, SpreadsheetCell::Kind::Number);
            row.push_back(cell.kind == SpreadsheetCell::Kind::Text ? cell.text : u"<none>");
        }
        rows.push_back(row);
    }
    return rows;
}

// The text as a file in UTF-16 holds it, its mark first ("Unicode text").
std::string utf16File(std::u16string_view text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// A preview still holding an earlier import, with its header texts.
SpreadsheetTable earlierPreview()
{
    SpreadsheetTable grid;
    grid.setText(0, 0, u"#");
    grid.setText(0, 1, u"Length");
    grid.setText(0, 9, u"Customer");
    for (int r = 1; r <= 6; ++r) {
        grid.setNumber(r, 0, r);
        for (int c = 1; c <= 9; ++c) grid.setText(r, c, u"stale");
    }
    return grid;
}

class ImportTableTest : public ::testing::Test {
protected:
    std::string file(const std::string& name, const std::string& bytes)
    {
        const std::string path = home.file(name);
        EXPECT_TRUE(platform::writeFileAtomic(path, bytes));
        return path;
    }
    platform::test::TempHome home;
};

TEST_F(ImportTableTest, DelimitedLinesBecomeRows)
{
    struct Case {
        const char* name;
        std::string bytes;
        char separator;
        std::vector<std::vector<std::u16string>> rows;
    };
    const std::u16string none = u"<none>";
    const Case cases[] = {
        {"crlf and short lines",
         "Length;Width;Qty\r\nabc\r\nabcd\r\n1200;600,5;2\r\n", ';',
         {{u"Length", u"Width", u"Qty"}, {u"abcd", none, none}, {u"1200", u"600,5", u"2"}}},
        {"every field followed by the separator, as the export writes it",
         "1200;600;2;Oak;\r\n10;20;1;;\r\n", ';',
         {{u"1200", u"600", u"2", u"Oak", u""}, {u"10", u"20", u"1", u"", u""}}},
        // A line break inside a field comes in as a space, as in every
        // file read (told: see below).
        {"quoted fields are read unquoted",
         "\"Oak; white\";\"say \"\"hi\"\"\";\"two\r\nlines\";\"\"\n", ';',
         {{u"Oak; white", u"say \"hi\"", u"two lines", u""}}},
        {"quotes that do not close at a field end are data",
         "\"ab\"c;d\"e\";\"open\n", ';',
         {{u"\"ab\"c", u"d\"e\"", u"\"open"}}},
        // A control character at the edge is left for the cell's check,
        // which refuses it as typing and pasting do.
        // The byte order mark of a "CSV UTF-8" is no part of the first field.
        {"blanks and the byte order mark are trimmed, control characters are not",
         "\xEF\xBB\xBF" "ab ;  \t ;\x01x\x1f;\xC2\xA0" "600\xE3\x80\x80\n", ';',
         {{u"ab", u"\t", u"\x01x\x1f", u"600"}}},
        {"a mark only at the start", "\xEF\xBB\xBF\xEF\xBB\xBF" "a;\xEF\xBB\xBF" "b\n", ';', {{u"\uFEFFa", u"\uFEFFb"}}},
        {"the last line without a line end is read whole",
         "ab,cd\nc,d,last", ',',
         {{u"ab", u"cd", none}, {u"c", u"d", u"last"}}},
        {"a last line ending in the separator keeps its empty field",
         "abc;def;", ';',
         {{u"abc", u"def", u""}}},
        {"UTF-8 texts",
         "Eiche \xC3\xBC;\xE6\x97\xA5\xE6\x9C\xAC\n", ';',
         {{u"Eiche ü", u"日本"}}},
        // A file that is no UTF-8 is read in the Windows code page 1252.
        {"a file in the code page 1252",
         "T\xFCr links;\x80 5;\xC0\x80x;bad \xFF\n", ';',
         {{u"Tür links", u"€ 5", u"À€x", u"bad ÿ"}}},
        // Each field is weighed alone: a UTF-8 file with a line added in the
        // code page keeps its letters.
        {"a UTF-8 file with a line in the code page 1252",
         "M\xC3\xBCller;\xE2\x82\xAC 5\nT\xFCr;\x80 5\n", ';',
         {{u"Müller", u"€ 5"}, {u"Tür", u"€ 5"}}},
        {"a marked file is UTF-8 throughout", "\xEF\xBB\xBFM\xC3\xBCller;T\xFCr\n", ';', {{u"Müller", u"T\uFFFDr"}}},
        // A spreadsheet program's "Unicode text" is UTF-16, read by its mark.
        {"a UTF-16 file", utf16File(u"L\u00E4nge;Qty\r\n600;2\r\n", false), ';', {{u"Länge", u"Qty"}, {u"600", u"2"}}},
        {"a big-endian UTF-16 file", utf16File(u"Oak \U0001F529;\u65E5\n", true), ';', {{u"Oak \U0001F529", u"日"}}},
        // Its fields are split at tabs, whatever the desktop's separator;
        // a quoted field keeps its tab (a space, as in every field) and its
        // quotes.
        {"a spreadsheet program's Unicode text",
         utf16File(u"Name\tLength\tQty\r\n\"\u041E\u0440\u0435\u0445\t\"\"\u0434\u0443\u0431\"\"\"\t1200\t2\r\n"
                   u"\u0394\u03C1\u03CD\u03C2\t600;5\t1\r\n",
                   false),
         ';',
         {{u"Name", u"Length", u"Qty"}, {u"Орех \"дуб\"", u"1200", u"2"}, {u"Δρύς", u"600;5", u"1"}}},
        {"a UTF-16 file whose first line holds a tab only inside quotes",
         utf16File(u"\"a\tb\";c\r\n10;20\r\n", false), ';', {{u"a b", u"c"}, {u"10", u"20"}}},
        // A quote inside a field quotes nothing, there as in every field.
        {"Unicode text whose first line holds a quote inside a field",
         utf16File(u"5\" pipe\t12\r\n600\t3;4\r\n", false), ';', {{u"5\" pipe", u"12"}, {u"600", u"3;4"}}},
        // A 0 byte cuts no field: it stays for the cell's check, which
        // refuses it inside a text and trims it at an edge.
        {"a 0 byte cuts no field",
         std::string("ab\0cd;\"q\0\";last\n", 16), ';',
         {{std::u16string(u"ab\0cd", 5), std::u16string(u"q\0", 2), u"last"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpreadsheetTable grid = earlierPreview();
        EXPECT_EQ(ReadCsvToGrid(grid, file("table.csv", c.bytes), c.separator), 1);
        EXPECT_EQ(dataRows(grid), c.rows);
        // The header keeps only its fixed cell; the columns it had go.
        EXPECT_EQ(grid.cell(0, 0).text, u"#");
        for (int col = 1; col < grid.columnCount(); ++col) EXPECT_TRUE(grid.cell(0, col).isEmpty());
    }
}

// What the one check of a read text changes in a delimited file's fields
// is told with its place (the line's row, the field's column), and a file
// read in the code page 1252 says so first. A control character other than
// a tab or a line break stays for the cell's check to refuse.
TEST_F(ImportTableTest, DelimitedFieldsAreToldAsTheXmlTextsAre)
{
    const struct {
        const char* name;
        std::string bytes;
        std::u16string field; // the second field of the second line
        std::vector<std::string> told;
    } cases[] = {
        {"UTF-8, nothing to tell", "head;er\nx;T\xC3\xBCr links\n", u"Tür links", {}},
        {"the code page 1252", "head;er\nx;T\xFCr links\n", u"Tür links",
         {"Windows code page 1252 (Western European):\nB2: T\xC3\xBCr links"}},
        {"one field in the code page 1252", "K\xC3\xB6ln;er\nx;T\xFCr links\n", u"Tür links",
         {"is not all UTF-8 text; these fields of it were read in the Windows code page 1252 (Western "
          "European):\nB2: T\xC3\xBCr links"}},
        {"a byte 1252 leaves undefined", "head;er\nx;a\x81" "b\n", u"a\uFFFDb",
         {"Windows code page 1252", "were changed as they were read",
          "B2: a<0x81>b \xE2\x86\x92 a\xEF\xBF\xBD" "b (bytes that are not UTF-8 became \xEF\xBF\xBD)"}},
        {"a tab inside", "head;er\nx;a\tb\n", u"a b",
         {"were changed as they were read", "B2: a\xE2\x90\x89" "b \xE2\x86\x92 a b (a tab or a line break became a space)"}},
        {"a line break inside", "head;er\nx;\"a\r\nb\"\n", u"a b", {"were changed as they were read", "B2: a"}},
        {"a control inside", "head;er\nx;a\x01" "b\n", u"a\x01" u"b", {}},
        // A surrogate in UTF-8's form is no UTF-8: the field is the code page's.
        {"an encoded surrogate", "head;er\nx;a\xED\xA0\x80" "b\n", u"a\u00ED\u00A0\u20ACb", {"Windows code page 1252"}},
        {"a NUL inside", std::string("head;er\nx;a\0b\n", 14), std::u16string(u"a\0b", 3), {}},
        // Marked UTF-8, a surrogate pair as a CESU-8 writer puts it is no
        // UTF-8 either: each of its bytes is U+FFFD, told.
        {"an encoded surrogate pair in a marked file", "\xEF\xBB\xBFhead;er\nx;a\xED\xA0\xBD\xED\xB8\x80" "b\n",
         u"a" + std::u16string(6, u'\uFFFD') + u"b", {"were changed as they were read", "B2: a<0xED><0xA0><0xBD><0xED><0xB8><0x80>b \xE2\x86\x92 a\xEF\xBF\xBD"}},
        // What UTF-16 cannot read is told as the file holds it: the unit,
        // or the odd last byte, by its code.
        {"half a surrogate pair in a UTF-16 file", utf16File(u"head;er\nx;a\xD800" u"b\n", false), u"a\uFFFDb",
         {"were changed as they were read", "B2: a<0xD800>b \xE2\x86\x92 a\xEF\xBF\xBD" "b (UTF-16 that cannot be read became \xEF\xBF\xBD)"}},
        {"half a surrogate pair in a big-endian UTF-16 file", utf16File(u"head;er\nx;\xDBFF\xDBFF" u"b\n", true),
         u"\uFFFD\uFFFDb", {"B2: <0xDBFF><0xDBFF>b \xE2\x86\x92 \xEF\xBF\xBD\xEF\xBF\xBD" "b (UTF-16 that cannot be read became"}},
        // Replaced, half a pair or an odd last byte is one character on its
        // line; the line is read all the same, as it is told.
        {"half a surrogate pair on a short line of a UTF-16 file", utf16File(u"head;er\nx;\xDC00\n", false),
         u"\uFFFD", {"were changed as they were read", "B2: <0xDC00> \xE2\x86\x92 \xEF\xBF\xBD (UTF-16 that cannot be read became \xEF\xBF\xBD)"}},
        {"an odd last byte of a UTF-16 file", utf16File(u"head;er\nx;", false) + "A", u"\uFFFD",
         {"were changed as they were read", "B2: <0x41> \xE2\x86\x92 \xEF\xBF\xBD (UTF-16 that cannot be read became \xEF\xBF\xBD)"}},
        // A file in UTF-16 holds no bytes that are no UTF-8: its heading
        // names what it can hold instead, whatever changed.
        {"a tab inside a field of a UTF-16 file", utf16File(u"head;er\nx;\"a\tb\"\n", false), u"a b",
         {"B2: a\xE2\x90\x89" "b \xE2\x86\x92 a b (a tab or a line break became a space)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpreadsheetTable grid;
        std::string notice = "stale";
        const std::string path = file("told.csv", c.bytes);
        ASSERT_EQ(ReadCsvToGrid(grid, path, ';', nullptr, &notice), 1);
        EXPECT_EQ(grid.cell(2, 2).text, c.field);
        if (c.told.empty()) {
            EXPECT_EQ(notice, "");
            continue;
        }
        EXPECT_NE(notice.find(path), std::string::npos) << notice;
        for (const std::string& part : c.told)
            EXPECT_NE(notice.find(part), std::string::npos) << part << "\n" << notice;
        const bool utf16 = c.bytes.rfind("\xFF\xFE", 0) == 0 || c.bytes.rfind("\xFE\xFF", 0) == 0;
        if (utf16) {
            EXPECT_NE(notice.find("as the file holds it (units or bytes that cannot be read as UTF-16 by their codes)"),
                      std::string::npos)
                << notice;
            EXPECT_EQ(notice.find("UTF-8"), std::string::npos) << notice;
        }
    }
}

TEST_F(ImportTableTest, ALongLineStaysOneRow)
{
    const std::string longField(15000, 'x');
    SpreadsheetTable grid;
    ASSERT_EQ(ReadCsvToGrid(grid, file("long.csv", "a;" + longField + ";b\n"), ';'), 1);
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(1, 2).text.size(), longField.size());
    EXPECT_EQ(grid.cell(1, 3).text, u"b");
}

TEST_F(ImportTableTest, EmptyAndMissingDelimitedFiles)
{
    SpreadsheetTable grid = earlierPreview();
    EXPECT_EQ(ReadCsvToGrid(grid, home.file("missing.csv"), ';'), 0);
    EXPECT_EQ(grid.rowCount(), 7);
    EXPECT_EQ(grid.cell(3, 3).text, u"stale");

    EXPECT_EQ(ReadCsvToGrid(grid, file("empty.csv", ""), ';'), 1);
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.columnCount(), 1);
}

TEST(SplitFieldTest, ReportsWhatEndedEachField)
{
    const std::string text = "a;;\"q;\"\nlast";
    size_t pos = 0;
    std::string field;
    const std::pair<const char*, FieldEnd> expected[] = {
        {"a", FieldEnd::Separator}, {"", FieldEnd::Separator}, {"q;", FieldEnd::LineEnd}, {"last", FieldEnd::TextEnd},
    };
    for (const auto& [value, end] : expected) {
        EXPECT_EQ(SplitField(text, pos, ';', field), end);
        EXPECT_EQ(field, value);
    }
    EXPECT_EQ(pos, text.size());
    EXPECT_EQ(SplitField(text, pos, ';', field), FieldEnd::TextEnd);
    EXPECT_EQ(field, "");
}

TEST_F(ImportTableTest, SpreadsheetUsedBlockComesToTheTopLeft)
{
    const char savedDecimal = platform::decimalSeparator();
    platform::setDecimalSeparator(',');
    // Used block B2:D5, with gaps inside it.
    SpreadsheetTable sheet;
    sheet.setText(1, 1, u"  Length ");
    sheet.setNumber(1, 3, 1200);
    sheet.setNumber(2, 2, 600.5);
    sheet.setText(3, 1, u"Øak");
    sheet.setNumber(4, 3, -0.25);
    const std::string path = home.file("used.xlsx");
    std::string error;
    ASSERT_TRUE(platform::writeXlsx(path, sheet, &error)) << error;

    SpreadsheetTable grid = earlierPreview();
    EXPECT_TRUE(ImportExcelToGrid(grid, path, &error)) << error;
    platform::setDecimalSeparator(savedDecimal);

    const std::u16string none = u"<none>";
    const std::vector<std::vector<std::u16string>> expected = {
        {u"  Length ", none, u"1200"},
        {none, u"600,5", none},
        {u"Øak", none, none},
        {none, none, u"-0,25"},
    };
    EXPECT_EQ(dataRows(grid), expected);
    EXPECT_EQ(grid.cell(0, 0).text, u"#");
    EXPECT_EQ(grid.cell(0, 1).text, u"Length"); // header cells of the columns that stay are kept
    EXPECT_EQ(grid.columnCount(), 4);
}

TEST_F(ImportTableTest, EmptySheetGivesAnEmptyPreview)
{
    const std::string path = home.file("empty.xlsx");
    ASSERT_TRUE(platform::writeXlsx(path, SpreadsheetTable()));
    SpreadsheetTable grid = earlierPreview();
    EXPECT_TRUE(ImportExcelToGrid(grid, path));
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.columnCount(), 1);
}

TEST_F(ImportTableTest, ReadsByExtensionAndLeavesThePreviewOnFailure)
{
    SpreadsheetTable sheet;
    sheet.setText(0, 0, u"x");
    const std::string xlsx = home.file("Table.XLSX");
    ASSERT_TRUE(platform::writeXlsx(xlsx, sheet));
    const std::string csv = file("Table.Csv", "Length;Width\n");

    struct Case {
        std::string path;
        bool ok;
        const char* firstCell; // or the part of the message
    };
    const Case cases[] = {
        {xlsx, true, "x"},
        {csv, true, "Length"},
        {file("text.xls", "Length;Width\n"), false, "not a valid .xls"},
        {file("broken.xlsx", "PK\x03\x04 broken"), false, "not a valid .xlsx"},
        {home.file("missing.csv"), false, "Cannot open"},
        {file("demand.xml", "<demand/>"), false, "Not a table"},
        {file("sheet.ods", "PK"), false, "Not a table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SpreadsheetTable grid = earlierPreview();
        std::string error;
        EXPECT_EQ(ReadTableForImport(grid, c.path, ';', &error), c.ok);
        if (c.ok) {
            EXPECT_EQ(grid.cell(1, 1).text, platform::utf8ToUtf16(c.firstCell));
        } else {
            EXPECT_NE(error.find(c.firstCell), std::string::npos) << error;
            EXPECT_EQ(grid.rowCount(), 7);
            EXPECT_EQ(grid.cell(6, 9).text, u"stale");
        }
    }
}

// The .xls library gives no formula results: the import says which cells
// stayed empty for that, and says nothing when none did.
TEST_F(ImportTableTest, SpreadsheetCellsThatCannotBeReadAreNamed)
{
    using xls_test::Formula;
    const std::string xls = file("formulas.xls",
        xls_test::compoundFile(xls_test::workbookStream({{0, 1, Formula::Result::Number, 1200.0, u""}})));
    SpreadsheetTable grid = earlierPreview();
    std::string error, notice = "stale";
    ASSERT_TRUE(ReadTableForImport(grid, xls, ';', &error, &notice)) << error;
    EXPECT_EQ(grid.cell(1, 1).text, u"Länge");
    EXPECT_EQ(grid.cell(1, 2).kind, SpreadsheetCell::Kind::Empty);
    EXPECT_NE(notice.find("B1"), std::string::npos) << notice;
    EXPECT_NE(notice.find(xls), std::string::npos) << notice;

    ASSERT_TRUE(ReadTableForImport(grid, file("plain.csv", "Length;Width\n"), ';', &error, &notice));
    EXPECT_TRUE(notice.empty()) << notice;
}

} // namespace
