#include "platform/gui/spreadsheet.h"

#include "platform/files.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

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
    EXPECT_FALSE(platform::fileExists(path + ".tmp"));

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
    EXPECT_EQ(textAt(t, 2, 0), u"Line\ntwo"); // the row without a number follows row 2
    EXPECT_EQ(textAt(t, 2, 1), u"inline");
    EXPECT_EQ(textAt(t, 2, 2), u"TRUE");
    EXPECT_EQ(textAt(t, 2, 3), u"cached");
    EXPECT_EQ(t.cell(2, 4).number, 7); // formulas give their stored value
    for (int c = 0; c < 6; ++c) EXPECT_TRUE(t.cell(3, c).isEmpty());
    EXPECT_EQ(textAt(t, 4, 0), u" ");
    EXPECT_TRUE(t.cell(4, 1).isEmpty());
    EXPECT_EQ(textAt(t, 4, 2), u"#DIV/0!");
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
        {"string_huge.xlsx", R"(<row r="1"><c r="A1" t="s"><v>99999999999999999999999</v></c></row>)", "shared string"},
        {"bad_reference.xlsx", R"(<row r="1"><c r="A0"><v>1</v></c></row>)", "A0"},
        {"column_past_limit.xlsx", R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)", "XFE1"},
        {"row_past_limit.xlsx", R"(<row r="1048577"><c><v>1</v></c></row>)", "1048577"},
        {"far_corner.xlsx", R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="1048576"><c r="XFD1048576"><v>1</v></c></row>)", "too large"},
        {"bad_number.xlsx", R"(<row r="1"><c r="A1"><v>12abc</v></c></row>)", "A1"},
        {"bad_xml.xlsx", R"(<row r="1"><c r="A1"><v>1</v></row>)", "not valid XML"},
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

TEST(SpreadsheetNumberText, GeneralFormat)
{
    const std::pair<double, const char*> cases[] = {
        {1200, "1200"}, {600.5, "600.5"}, {0.1 + 0.2, "0.3"}, {-0.0, "0"},
        {-12.125, "-12.125"}, {1e20, "1e+20"}, {123456789012345678.0, "1.23456789012346e+17"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(platform::formatSpreadsheetNumber(value), text);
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

// A minimal BIFF8 workbook in a compound file, built byte by byte: globals
// with a shared-string table and one sheet holding a shared string, an
// inline number and a gap.
class BiffBuilder {
public:
    void record(uint16_t type, const std::string& body)
    {
        put16(m_bytes, type);
        put16(m_bytes, static_cast<uint16_t>(body.size()));
        m_bytes += body;
    }
    std::string& bytes() { return m_bytes; }

    static void put16(std::string& s, uint16_t v)
    {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>(v >> 8));
    }
    static void put32(std::string& s, uint32_t v)
    {
        put16(s, static_cast<uint16_t>(v & 0xFFFF));
        put16(s, static_cast<uint16_t>(v >> 16));
    }
    static std::string bof(uint16_t kind)
    {
        std::string b;
        put16(b, 0x0600);
        put16(b, kind);
        put16(b, 0x0DBB);
        put16(b, 0x07CC);
        put32(b, 0);
        put32(b, 0x06);
        return b;
    }
    static std::string utf16String(const std::u16string& text, bool shortLength)
    {
        std::string b;
        if (shortLength) b.push_back(static_cast<char>(text.size()));
        else put16(b, static_cast<uint16_t>(text.size()));
        b.push_back(1); // UTF-16 characters
        for (char16_t c : text) put16(b, c);
        return b;
    }

private:
    std::string m_bytes;
};

std::string xlsWorkbookStream()
{
    using B = BiffBuilder;
    B globals;
    globals.record(0x0809, B::bof(0x0005));
    std::string codepage;
    B::put16(codepage, 1200);
    globals.record(0x0042, codepage);
    // Padding records the reader passes over, so the stream is too long for
    // the compound file's mini stream.
    for (int i = 0; i < 5; ++i) globals.record(0x01C1, std::string(1000, '\0'));
    const size_t boundsheetAt = globals.bytes().size();
    std::string boundsheet;
    B::put32(boundsheet, 0); // patched below
    B::put16(boundsheet, 0);
    boundsheet += B::utf16String(u"Orders", true);
    globals.record(0x0085, boundsheet);
    std::string sst;
    B::put32(sst, 2);
    B::put32(sst, 2);
    sst += B::utf16String(u"Länge", false);
    sst += B::utf16String(u"Eiche 日本", false);
    globals.record(0x00FC, sst);
    globals.record(0x000A, "");

    const uint32_t sheetAt = static_cast<uint32_t>(globals.bytes().size());
    std::string& g = globals.bytes();
    for (int k = 0; k < 4; ++k) g[boundsheetAt + 4 + k] = static_cast<char>((sheetAt >> (8 * k)) & 0xFF);

    B sheet;
    sheet.record(0x0809, B::bof(0x0010));
    std::string dimension;
    B::put32(dimension, 0);
    B::put32(dimension, 3);
    B::put16(dimension, 0);
    B::put16(dimension, 3);
    B::put16(dimension, 0);
    sheet.record(0x0200, dimension);
    auto labelSst = [&](uint16_t row, uint16_t col, uint32_t index) {
        std::string b;
        B::put16(b, row);
        B::put16(b, col);
        B::put16(b, 0);
        B::put32(b, index);
        sheet.record(0x00FD, b);
    };
    auto number = [&](uint16_t row, uint16_t col, double value) {
        std::string b;
        B::put16(b, row);
        B::put16(b, col);
        B::put16(b, 0);
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        B::put32(b, static_cast<uint32_t>(bits));
        B::put32(b, static_cast<uint32_t>(bits >> 32));
        sheet.record(0x0203, b);
    };
    labelSst(0, 0, 0);
    number(0, 2, 600.5);
    labelSst(2, 1, 1);
    sheet.record(0x000A, "");
    return globals.bytes() + sheet.bytes();
}

// The compound file: header, one FAT sector, one directory sector, then the
// stream in consecutive sectors.
std::string compoundFile(const std::string& stream)
{
    using B = BiffBuilder;
    const uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kNone = 0xFFFFFFFF;
    const uint32_t streamSectors = static_cast<uint32_t>((stream.size() + 511) / 512);

    std::string header;
    header += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header += std::string(16, '\0');
    B::put16(header, 0x003E);
    B::put16(header, 0x0003);
    B::put16(header, 0xFFFE);
    B::put16(header, 9);
    B::put16(header, 6);
    header += std::string(6, '\0');
    B::put32(header, 0); // directory sectors (always 0 in version 3)
    B::put32(header, 1); // FAT sectors
    B::put32(header, 1); // first directory sector
    B::put32(header, 0);
    B::put32(header, 4096);
    B::put32(header, kEnd); // no mini FAT
    B::put32(header, 0);
    B::put32(header, kEnd); // no DIFAT sectors
    B::put32(header, 0);
    B::put32(header, 0); // the FAT is sector 0
    for (int i = 1; i < 109; ++i) B::put32(header, kFree);

    std::string fat;
    B::put32(fat, 0xFFFFFFFD); // the FAT's own sector
    B::put32(fat, kEnd);       // the directory
    for (uint32_t i = 0; i < streamSectors; ++i) B::put32(fat, i + 1 < streamSectors ? 2 + i + 1 : kEnd);
    while (fat.size() < 512) B::put32(fat, kFree);

    auto entry = [&](const std::u16string& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
        std::string e;
        for (char16_t c : name) B::put16(e, c);
        e.resize(64, '\0');
        B::put16(e, static_cast<uint16_t>(name.empty() ? 0 : (name.size() + 1) * 2));
        e.push_back(static_cast<char>(type));
        e.push_back(1); // black
        B::put32(e, kNone);
        B::put32(e, kNone);
        B::put32(e, child);
        e += std::string(16 + 4 + 16, '\0');
        B::put32(e, start);
        B::put32(e, size);
        B::put32(e, 0);
        return e;
    };
    std::string directory = entry(u"Root Entry", 5, 1, kEnd, 0) + entry(u"Workbook", 2, kNone, 2, static_cast<uint32_t>(stream.size()));
    directory += entry(u"", 0, kNone, 0, 0) + entry(u"", 0, kNone, 0, 0);

    std::string padded = stream;
    padded.resize(static_cast<size_t>(streamSectors) * 512, '\0');
    return header + fat + directory + padded;
}

TEST_F(SpreadsheetTest, OlderBinaryWorkbookReadsItsFirstSheet)
{
    const std::string path = home.file("orders.XLS");
    ASSERT_TRUE(platform::writeFileAtomic(path, compoundFile(xlsWorkbookStream())));
    const auto read = platform::readSpreadsheet(path);
    ASSERT_TRUE(read.ok) << read.error;
    const SpreadsheetTable& t = read.table;
    EXPECT_EQ(textAt(t, 0, 0), u"Länge");
    EXPECT_TRUE(t.cell(0, 1).isEmpty());
    EXPECT_EQ(t.cell(0, 2).kind, SpreadsheetCell::Kind::Number);
    EXPECT_EQ(t.cell(0, 2).number, 600.5);
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(t.cell(1, c).isEmpty());
    EXPECT_EQ(textAt(t, 2, 1), u"Eiche 日本");
}

} // namespace

namespace {

TEST_F(SpreadsheetTest, TruncatedBinaryWorkbookGivesAClearError)
{
    const std::string whole = compoundFile(xlsWorkbookStream());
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
