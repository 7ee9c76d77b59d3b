/*
 * Tests how CellValue keeps unset, text and numbers apart and writes numbers with either decimal
 * separator. Also runs the tab-text parser over a table of cases, and formats rows and parses them
 * back.
 */
#include "platform/gui/cell_value.h"
#include "platform/gui/tab_text.h"

#include "platform/locale.h"

#include <gtest/gtest.h>

namespace gui {
namespace {

// Switches the decimal separator to a comma while the object lives and sets it back to a point on
// destruction. The comma therefore holds only inside the block that declares it.
class DecimalComma {
public:
    DecimalComma() { platform::setDecimalSeparator(','); }
    ~DecimalComma() { platform::setDecimalSeparator('.'); }
};

TEST(CellValue, UnsetEmptyTextAndValuesAreDistinct)
{
    const CellValue unset;
    const CellValue empty(QString(""));
    const CellValue blanks(QString("  "));
    const CellValue zero = CellValue::fromInt(0);
    EXPECT_TRUE(unset.isUnset());
    EXPECT_FALSE(empty.isUnset());
    EXPECT_TRUE(empty.isText());
    EXPECT_NE(unset, empty);
    // Unset and empty text are both blank and both show as "", yet they compare unequal. Text of
    // spaces is blank; a zero value is not.
    EXPECT_TRUE(unset.isBlank());
    EXPECT_TRUE(empty.isBlank());
    EXPECT_TRUE(blanks.isBlank());
    EXPECT_FALSE(zero.isBlank());
    EXPECT_EQ(unset.text(), "");
    EXPECT_EQ(empty.text(), "");
    EXPECT_EQ(zero.text(), "0");
    EXPECT_EQ(unset, CellValue());
    // The text "5" and the number 5 compare unequal.
    EXPECT_NE(CellValue("5"), CellValue::fromInt(5));
}

TEST(CellValue, NumbersReadAndWrittenWithTheUserSeparator)
{
    EXPECT_EQ(CellValue::fromReal(2.5).text(), "2.5");
    EXPECT_EQ(CellValue::fromReal(0.1).text(), "0.1");
    EXPECT_EQ(CellValue::fromReal(1234567.125).text(), "1234567.125");
    // A computed figure shows up to 15 digits; a number a person entered
    // shows as entered, 16 digits too, and is the same number.
    EXPECT_EQ(CellValue::fromReal(1234567890.123456).text(), "1234567890.12346");
    // 0.1 + 0.2 is 0.30000000000000004 as a double; shown to 15 significant digits it reads 0.3.
    EXPECT_EQ(CellValue::fromReal(0.1 + 0.2).text(), "0.3");
    EXPECT_EQ(CellValue::fromEnteredReal(1234567890.123456).text(), "1234567890.123456");
    EXPECT_EQ(CellValue::fromEnteredReal(12.5).text(), "12.5");
    EXPECT_EQ(CellValue::fromEnteredReal(1234567890.123456), CellValue::fromReal(1234567890.123456));
    EXPECT_EQ(CellValue(" 12.5 ").toNumber(), 12.5);
    EXPECT_EQ(CellValue("+3").toNumber(), 3.0);
    // With the point as separator a comma is not a decimal mark, so "12,5" is no number. Under
    // DecimalComma, both marks are accepted.
    EXPECT_FALSE(CellValue("12,5").toNumber());
    EXPECT_FALSE(CellValue("abc").toNumber());
    // A fraction written with a slash is refused, as is "inf" below.
    EXPECT_FALSE(CellValue("3/4").toNumber());
    EXPECT_FALSE(CellValue("").toNumber());
    EXPECT_FALSE(CellValue("inf").toNumber());
    EXPECT_FALSE(CellValue().toNumber());
    EXPECT_EQ(CellValue(" 42 ").toInteger(), 42);
    // toInteger refuses a value with a fractional part.
    EXPECT_FALSE(CellValue("2.5").toInteger());
    {
        DecimalComma comma;
        EXPECT_EQ(CellValue::fromReal(2.5).text(), "2,5");
        EXPECT_EQ(CellValue::fromEnteredReal(1234567890.123456).text(), "1234567890,123456");
        EXPECT_EQ(CellValue("12,5").toNumber(), 12.5);
        EXPECT_EQ(CellValue("12.5").toNumber(), 12.5);
    }
}

TEST(TabText, ParsesRowsFieldsAndQuotes)
{
    struct Case {
        QString text;
        QList<QStringList> rows;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {{"a"}}},
        {"a\tb\n", {{"a", "b"}}},
        {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a\t\tc", {{"a", "", "c"}}},
        {"\n\n", {{""}, {""}}},
        {"\"two\nlines\"\tx\n", {{"two\nlines", "x"}}},
        {"\"say \"\"hi\"\"\"\t1", {{"say \"hi\"", "1"}}},
        {"\"open\tb", {{"\"open", "b"}}},            // never closed: as it stands
        {"5\" board\t2", {{"5\" board", "2"}}},       // a quote inside a field is plain text
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseTabText(c.text), c.rows) << c.text.toStdString();
}

TEST(TabText, FormattedTextReadsBackTheSame)
{
    const QList<QStringList> rows = {{"plain", "", "tab\there"}, {"line\nbreak", "\"quoted\"", "x\"y"}};
    // The rows hold a tab, a line break, a field opening with a quote and one with a quote inside.
    // The first three make formatTabText add quotes; the last does not.
    EXPECT_EQ(parseTabText(formatTabText(rows)), rows);
    EXPECT_EQ(formatTabText({{"a", "b"}, {"c"}}), "a\tb\nc\n");
}

} // namespace
} // namespace gui
