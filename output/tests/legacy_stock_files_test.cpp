/*
 * Checks the stock-file reader in two forms: ReadLegacyStockFile takes the array and a path, and
 * ReadLegacyStockText takes the text and the array. A successful read replaces the array's rows,
 * even with a count of 0. Each failure tested leaves the row from stockWithOneRow in place and
 * names the field where reading stopped, so a maintainer can see which part of a record was
 * reached.
 */
#include "output/legacy_stock_files.h"

#include "platform/files.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string stockDataFile(const char* name)
{
    return std::string(SAWRILL_TEST_DATA) + "/" + name;
}

stock_array_2d stockWithOneRow()
{
    stock_array_2d stock;
    stock_as_number_2d keep;
    keep.label.text = u"keep";
    stock.add_stock(keep, 3);
    return stock;
}

// The fixture has CR LF line ends, a single-byte label and no final line end. The comma separator
// shows that the price 12.5 is read regardless of locale.
TEST(LegacyStockFiles, ReadsItemsWithCrLfLatin1LabelAndNoFinalLineEnd)
{
    const char saved = platform::decimalSeparator();
    platform::setDecimalSeparator(',');
    stock_array_2d stock = stockWithOneRow();
    const LegacyReadResult r = ReadLegacyStockFile(stock, stockDataFile("stock.xtx"));
    // Put back before the ASSERTs, so a failure cannot leave the comma set.
    platform::setDecimalSeparator(saved);
    ASSERT_TRUE(r.ok()) << describeLegacyReadFailure(r);
    EXPECT_EQ(r.version, 2);
    ASSERT_EQ(stock.count, 2);
    const stock_as_number_2d& a = stock.items[0];
    EXPECT_DOUBLE_EQ(a.length.whole, 2800);
    EXPECT_DOUBLE_EQ(a.width.whole, 2070);
    EXPECT_EQ(a.quantity, 5);
    EXPECT_EQ(a.label.text, u"Board \u00e9");
    EXPECT_DOUBLE_EQ(a.price, 12.5);
    EXPECT_EQ(a.grain, 255); // not in the file: the constructor's value
    EXPECT_TRUE(a.material.text.empty());
    const stock_as_number_2d& b = stock.items[1];
    EXPECT_DOUBLE_EQ(b.length.whole, 2500.5);
    EXPECT_EQ(b.quantity, 1);
    EXPECT_TRUE(b.label.text.empty());
    EXPECT_DOUBLE_EQ(b.price, 0.0);
}

TEST(LegacyStockFiles, CountZeroGivesAnEmptyArray)
{
    stock_array_2d stock = stockWithOneRow();
    EXPECT_TRUE(ReadLegacyStockFile(stock, stockDataFile("stock_count0.xtx")).ok());
    // Unlike the demand reader, a count of 0 replaces the old row and leaves an empty array.
    EXPECT_EQ(stock.count, 0);
}

TEST(LegacyStockFiles, DamagedOrMissingFilesLeaveTheArray)
{
    struct Case {
        std::string text;
        LegacyReadStatus status;
        const char* field;
    };
    std::string truncated;
    ASSERT_TRUE(platform::readFile(stockDataFile("stock_truncated.xtx"), truncated));
    // As the inline texts show, a header is a name word, a version and a count. Each record is a
    // size line (length, width, quantity), a label line and a price line. An empty text fails at
    // the name, and a header without a count fails at count.
    const Case cases[] = {
        {truncated, LegacyReadStatus::Truncated, "price"},
        {"", LegacyReadStatus::Truncated, "name"},
        {"TAVRENOS 2\n", LegacyReadStatus::Truncated, "count"},
        {"TAVRENOS two 1\n", LegacyReadStatus::Garbled, "version"},
        {"TAVRENOS 2 -1\n", LegacyReadStatus::Garbled, "count"},
        {"TAVRENOS 2 1\n100 x 1\nA\n1\n", LegacyReadStatus::Garbled, "width"},
        {"TAVRENOS 2 2000000000\n100 50 1\nA\n1\n", LegacyReadStatus::Truncated, "length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        stock_array_2d stock = stockWithOneRow();
        const LegacyReadResult r = ReadLegacyStockText(c.text, stock);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.field, c.field);
        ASSERT_EQ(stock.count, 1);
        EXPECT_EQ(stock.items[0].label.text, u"keep");
    }
    // A missing file gives CannotOpen and keeps the row.
    stock_array_2d stock = stockWithOneRow();
    EXPECT_EQ(ReadLegacyStockFile(stock, stockDataFile("no_such.xtx")).status, LegacyReadStatus::CannotOpen);
    EXPECT_EQ(stock.count, 1);
}

} // namespace

// A NUL byte becomes U+FFFD without cutting the label, and a label made of one NUL keeps that
// character rather than reading as empty.
TEST(LegacyStockFiles, AZeroByteNeverCutsALabel)
{
    using namespace std::string_literals;
    stock_array_2d stock;
    const LegacyReadResult r = ReadLegacyStockText("TAVRENOS 2 2\n2800 2070 5\nBo\0ard \xe9\n12.5\n"
                                                   "100 50 1\n\0\n3\n"s,
                                                   stock);
    ASSERT_TRUE(r.ok()) << describeLegacyReadFailure(r);
    ASSERT_EQ(stock.count, 2);
    EXPECT_EQ(stock.items[0].label.text, u"Bo\uFFFDard \u00e9");
    EXPECT_DOUBLE_EQ(stock.items[0].price, 12.5);
    EXPECT_EQ(stock.items[1].label.text, u"\uFFFD");
    EXPECT_DOUBLE_EQ(stock.items[1].price, 3);
}
