/*
 * Checks the reader of old part-demand text files. OpenLegacyDemandFile takes a path and
 * ReadLegacyDemandFile takes the text itself; both fill a parts_array_2d and return a
 * LegacyReadResult whose status, version, record, field and line describe the outcome. The tests
 * cover what each version stores (fractions, edge bands, customer), which text encoding it uses,
 * CR LF line ends, and that each failure tested leaves the array as it was, which arrayWithOneRow
 * makes visible. legacyDemandMessage gives the text a user sees in the language picked with
 * SelectLanguage, and describeLegacyReadFailure gives the detail printed when a test fails.
 */
#include "output/legacy_demand_files.h"
#include "languages/select_language.h"

#include "model/fractional_text.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string dataFile(const char* name)
{
    // SAWRILL_TEST_DATA names the folder of the fixture files, and the file name is joined to it
    // with a slash.
    return std::string(SAWRILL_TEST_DATA) + "/" + name;
}

LegacyReadResult readFixture(const char* name, parts_array_2d& parts)
{
    // Goes through the path-taking entry point, so the fixture tests also cover opening the file,
    // not only parsing text.
    return OpenLegacyDemandFile(dataFile(name), parts);
}

// An array that already holds one row, to see whether a read replaced it.
parts_array_2d arrayWithOneRow()
{
    parts_array_2d parts;
    part_as_number_2d keep;
    keep.label.text = u"keep";
    // One row with quantity 7; its label "keep" is what the failing-read tests look for
    // afterwards.
    parts.add_part(keep, 7);
    return parts;
}

// The fixture holds two parts. Version 1 has no fraction parts, edge bands or customer, so those
// fields keep their constructed values.
TEST(LegacyDemandFiles, Version1ReadsSizesQuantityMaterialRotationAndLabel)
{
    parts_array_2d parts;
    const LegacyReadResult r = readFixture("demand_v1.tvr", parts);
    ASSERT_TRUE(r.ok()) << describeLegacyReadFailure(r);
    EXPECT_EQ(r.version, 1);
    ASSERT_EQ(parts.count, 2);
    const part_as_number_2d& a = parts.items[0];
    // 1200.5 lands wholly in whole with numerator 0, since version 1 sizes are plain decimals.
    EXPECT_DOUBLE_EQ(a.length.whole, 1200.5);
    EXPECT_EQ(a.length.numerator, 0);
    EXPECT_DOUBLE_EQ(a.width.whole, 600);
    EXPECT_EQ(a.quantity, 3);
    // The material is the rest of the quantity's line, the blank included.
    EXPECT_EQ(a.material.text, u" Oak");
    EXPECT_EQ(a.allow_rotation, 1);
    EXPECT_EQ(a.label.text, u"Shelf");
    EXPECT_TRUE(a.edge_band.top_name.text.empty());
    EXPECT_TRUE(a.customer.text.empty());
    EXPECT_EQ(a.grain, 255); // not in the file: the constructor's value
    const part_as_number_2d& b = parts.items[1];
    EXPECT_DOUBLE_EQ(b.length.whole, 800);
    EXPECT_DOUBLE_EQ(b.width.whole, 400);
    EXPECT_EQ(b.quantity, 2);
    EXPECT_EQ(b.allow_rotation, 0);
    EXPECT_EQ(b.label.text, u"Door");
}

// Version 3 keeps edge band names but not thicknesses: top_thick stays zero even though the top
// edge has a name.
TEST(LegacyDemandFiles, Version3DropsTheEdgeBandThicknesses)
{
    parts_array_2d parts;
    ASSERT_TRUE(readFixture("demand_v3.tvr", parts).ok());
    ASSERT_EQ(parts.count, 1);
    const part_as_number_2d& p = parts.items[0];
    EXPECT_EQ(p.label.text, u"Side");
    EXPECT_EQ(p.edge_band.top_name.text, u"White");
    EXPECT_EQ(p.edge_band.left_name.text, u"");
    EXPECT_EQ(p.edge_band.bottom_name.text, u"White");
    EXPECT_EQ(p.edge_band.right_name.text, u"");
    EXPECT_DOUBLE_EQ(FractionToDouble(p.edge_band.top_thick), 0.0);
}

TEST(LegacyDemandFiles, TextEncodingsFollowTheVersion)
{
    parts_array_2d v4;
    ASSERT_TRUE(readFixture("demand_v4_latin1.tvr", v4).ok());
    ASSERT_EQ(v4.count, 1);
    // Version 4 reads each text byte as one character, so a byte above 127 yields the accented
    // letter checked here.
    EXPECT_EQ(v4.items[0].label.text, u"Lab\u00e9l");
    EXPECT_EQ(v4.items[0].edge_band.right_name.text, u"B4");

    // Version 5: edge bands UTF-8, material, label and customer byte by byte.
    parts_array_2d v5;
    ASSERT_TRUE(readFixture("demand_v5.tvr", v5).ok());
    ASSERT_EQ(v5.count, 1);
    EXPECT_EQ(v5.items[0].material.text, u" Ch\u00eane");
    EXPECT_EQ(v5.items[0].label.text, u"T\u00e9");
    EXPECT_EQ(v5.items[0].edge_band.top_name.text, u"Ch\u00eane");
    EXPECT_EQ(v5.items[0].customer.text, u"M\u00fcller");

    // The version 6 fixture must give the same texts as version 5; the inline text in the next
    // test shows its label and customer are UTF-8.
    parts_array_2d v6;
    ASSERT_TRUE(readFixture("demand_v6.tvr", v6).ok());
    ASSERT_EQ(v6.count, 1);
    EXPECT_EQ(v6.items[0].material.text, u" Ch\u00eane");
    EXPECT_EQ(v6.items[0].label.text, u"T\u00e9");
    EXPECT_EQ(v6.items[0].edge_band.top_name.text, u"Ch\u00eane");
    EXPECT_EQ(v6.items[0].customer.text, u"M\u00fcller");
}

// A NUL byte inside a text becomes U+FFFD instead of ending the text, so the characters after it
// survive.
TEST(LegacyDemandFiles, AZeroByteNeverCutsAText)
{
    // Single-byte texts (version 1) and UTF-8 texts (version 6) alike.
    using namespace std::string_literals;
    parts_array_2d v1;
    // The s suffix keeps the embedded NULs, which a plain literal would end at. Lines: version,
    // count, sizes, quantity with material, rotation flag, label.
    ASSERT_TRUE(ReadLegacyDemandFile("1\n1\n1200 600\n3 O\0ak\n1\nShe\0lf \xe9\n"s, v1).ok());
    ASSERT_EQ(v1.count, 1);
    EXPECT_EQ(v1.items[0].material.text, u" O\uFFFDak");
    EXPECT_EQ(v1.items[0].label.text, u"She\uFFFDlf \u00e9");
    EXPECT_EQ(v1.items[0].allow_rotation, 1);

    parts_array_2d v6;
    // After the label come four edge band names (only the top one set), a line holding 0, and then
    // the customer.
    ASSERT_TRUE(ReadLegacyDemandFile("6 0 0\n1\n300 200\n1 Ch\xc3\xaane\n1\nT\0\xc3\xa9\nTop\0\n\n\n\n0\nM\0\n"s, v6).ok());
    ASSERT_EQ(v6.count, 1);
    EXPECT_EQ(v6.items[0].label.text, u"T\uFFFD\u00e9");
    EXPECT_EQ(v6.items[0].edge_band.top_name.text, u"Top\uFFFD");
    EXPECT_EQ(v6.items[0].customer.text, u"M\uFFFD");
}

// The decimal separator is switched to a comma during the read to show the reader does not depend
// on it.
TEST(LegacyDemandFiles, Version8ReadsFractionLinesWithCrLfWhateverTheLocale)
{
    const char saved = platform::decimalSeparator();
    platform::setDecimalSeparator(',');
    parts_array_2d parts;
    const LegacyReadResult r = readFixture("demand_v8_crlf.tvr", parts);
    // Restored before the ASSERTs, so a failing check cannot return early and leave the comma set
    // for later tests.
    platform::setDecimalSeparator(saved);
    ASSERT_TRUE(r.ok()) << describeLegacyReadFailure(r);
    ASSERT_EQ(parts.count, 2);
    const part_as_number_2d& a = parts.items[0];
    EXPECT_DOUBLE_EQ(a.length.whole, 1200);
    // Version 8 keeps fractions apart from the whole: 1200 1/2 is whole 1200, numerator 1,
    // denominator 2.
    EXPECT_EQ(a.length.numerator, 1);
    EXPECT_EQ(a.length.denominator, 2);
    EXPECT_DOUBLE_EQ(a.width.whole, 600);
    EXPECT_EQ(a.quantity, 4);
    EXPECT_EQ(a.material.text, u" Oak");
    EXPECT_EQ(a.label.text, u"A");
    EXPECT_EQ(a.edge_band.top_name.text, u"E1");
    EXPECT_EQ(a.customer.text, u"Smith");
    const part_as_number_2d& b = parts.items[1];
    EXPECT_DOUBLE_EQ(FractionToDouble(b.length), 12.5);
    EXPECT_DOUBLE_EQ(FractionToDouble(b.width), 0.75);
    EXPECT_EQ(b.label.text, u"B");
    // The last line has no line end and keeps all its characters.
    EXPECT_EQ(b.customer.text, u"Jones");
}

// A size written as 12,5 reads as 12.5 whatever the locale. Version 8 puts the length and the
// width on lines of their own.
TEST(LegacyDemandFiles, Version8SizeWrittenWithADecimalCommaIsRead)
{
    parts_array_2d parts;
    const LegacyReadResult r =
        ReadLegacyDemandFile("8 0 0 0\n1\n12,5\n600\n1\n1\nA\n\n\n\n\n0\n\n", parts);
    ASSERT_TRUE(r.ok());
    EXPECT_DOUBLE_EQ(FractionToDouble(parts.items[0].length), 12.5);
}

// A version above what the reader knows gives NewerVersion and the update message, and the
// existing row stays in place.
TEST(LegacyDemandFiles, NewerVersionLeavesTheArrayAndNamesTheMessage)
{
    SelectLanguage("English");
    parts_array_2d parts = arrayWithOneRow();
    const LegacyReadResult r = readFixture("demand_v9.tvr", parts);
    EXPECT_EQ(r.status, LegacyReadStatus::NewerVersion);
    EXPECT_EQ(legacyDemandMessage(r),
              u"This version of the Demand was created with a newer version of the Sawrill. Please update the software !");
    ASSERT_EQ(parts.count, 1);
    EXPECT_EQ(parts.items[0].label.text, u"keep");
}

// Each damaged fixture reports its status, the record and field where reading stopped and a
// positive line. The user sees only one general message, and the array keeps its row.
TEST(LegacyDemandFiles, DamagedFilesFailCleanlyAndLeaveTheArray)
{
    struct Case {
        const char* file;
        LegacyReadStatus status;
        int32_t record;
        const char* field;
    };
    SelectLanguage("English");
    const Case cases[] = {
        {"demand_truncated.tvr", LegacyReadStatus::Truncated, 1, "rotation"},
        {"demand_garbled.tvr", LegacyReadStatus::Garbled, 1, "quantity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        parts_array_2d parts = arrayWithOneRow();
        const LegacyReadResult r = readFixture(c.file, parts);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.record, c.record);
        EXPECT_EQ(r.field, c.field);
        EXPECT_GT(r.line, 0);
        EXPECT_EQ(legacyDemandMessage(r), u"Could not read the file!");
        EXPECT_FALSE(describeLegacyReadFailure(r).empty());
        ASSERT_EQ(parts.count, 1);
        EXPECT_EQ(parts.items[0].label.text, u"keep");
    }
    // Read once more outside the loop to pin the exact line, which the loop only requires to be
    // positive.
    parts_array_2d parts;
    const LegacyReadResult garbled = readFixture("demand_garbled.tvr", parts);
    EXPECT_EQ(garbled.line, 8); // the line of "many"
}

TEST(LegacyDemandFiles, HeadersThatCannotBeReadFail)
{
    struct Case {
        const char* text;
        LegacyReadStatus status;
        const char* field;
    };
    // The field shows how far each text got. An empty text fails at count just as "hello" does, so
    // an unreadable version alone is no error. Version 0 is rejected, and a negative count is
    // garbled rather than empty.
    const Case cases[] = {
        // Read as version 1; the count cannot be read either.
        {"hello\n1 2\n", LegacyReadStatus::Garbled, "count"},
        {"", LegacyReadStatus::Truncated, "count"},
        {"5 0\n", LegacyReadStatus::Truncated, "header"},
        {"1\n-4\n", LegacyReadStatus::Garbled, "count"},
        {"0\n1\n", LegacyReadStatus::Garbled, "version"},
        // A count far beyond what the file holds allocates nothing up front.
        {"1\n2000000000\n1 1\n1\n1\nA\n", LegacyReadStatus::Truncated, "length"},
        {"8 0 0 0\n1\n1/0\n1\n1\n1\nA\n", LegacyReadStatus::Garbled, "length"},
        {"8 0 0 0\n1\nabc\n1\n1\n1\nA\n", LegacyReadStatus::Garbled, "length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        parts_array_2d parts;
        const LegacyReadResult r = ReadLegacyDemandFile(c.text, parts);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.field, c.field);
        // No partial records are kept: the 2000000000 case fails only in its second record, yet
        // the count stays 0.
        EXPECT_EQ(parts.count, 0);
    }
}

// Count 0 is success but, unlike the stock reader, replaces nothing. A missing file gives
// CannotOpen with an empty message, so nothing is shown to the user.
TEST(LegacyDemandFiles, CountZeroReadsNothingAndMissingFileIsSilent)
{
    parts_array_2d parts = arrayWithOneRow();
    const LegacyReadResult zero = ReadLegacyDemandFile("2\n0\n", parts);
    EXPECT_TRUE(zero.ok());
    EXPECT_EQ(parts.count, 1);

    const LegacyReadResult missing = OpenLegacyDemandFile(dataFile("no_such_file.tvr"), parts);
    EXPECT_EQ(missing.status, LegacyReadStatus::CannotOpen);
    EXPECT_TRUE(legacyDemandMessage(missing).empty());
    EXPECT_EQ(parts.count, 1);
}

} // namespace
