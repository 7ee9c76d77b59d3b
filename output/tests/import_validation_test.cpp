/*
 * Checks import validation in two ways. A table of single cells, each with a column kind, its raw
 * text, the text expected afterwards and the expected fault, runs through checkImportCell with a
 * fraction setting of 16. Three grid tests then run validateImportRows over a preview filled by
 * fill. They show that a whole column is checked before the next one, how a fault names its cell,
 * that unchecked rows and unknown headers are skipped, and that the decimal separator comes from
 * the Separators in force. English is loaded once per suite, so messages and header captions
 * compare as literal English text.
 */
#include "output/import_validation.h"

#include "languages/language_tables.h"
#include "platform/gui/data_grid.h"
#include "platform/locale.h"

#include "output/tests/list_separators.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Expected message for a size that does not parse: a comma under a point locale, a negative or
// zero denominator, digit grouping before a fraction, or 1e999. The other number columns give
// kInvalidNumber for such texts instead.
const QString kRealNumber =
    QStringLiteral("Value must be a real number. Maybe you have used , instead of . or viceversa. Please fix it!");
// Expected for a negative size, price or priority, including a size as small as -1/2000000, which
// is not rounded to zero first.
const QString kGreaterOrEqual = QStringLiteral("Value must be greater or equal to zero");
// Expected for a negative quantity in both the single-cell table and the grid test.
const QString kGreaterThanZero = QStringLiteral("Value must be greater than zero");
// Expected for text, decimals, grouping or infinity in the integer and price columns, and for
// rotation or grain values outside the accepted ones.
const QString kInvalidNumber = QStringLiteral("Invalid number");
// Builds the expected refusal for a control character inside a cell, where shown carries the
// Control Pictures glyph and the code point, as the cases below pass it.
QString controlCharacter(const char16_t* shown)
{
    return QStringLiteral("The text holds a control character (shown here as %1), which no cell can keep.")
        .arg(QString::fromUtf16(shown));
}

using output::test::Separators;

// Fixture shared by every test here; each test runs under its own Separators.
class ImportValidation : public ::testing::Test {
protected:
    // The messages and header captions below are compared as English text, so the language is
    // loaded once before any test of the suite.
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
    // Held for each test's lifetime; the second argument is the decimal separator, as the comma
    // and point cases show.
    Separators separators{';', '.'};
};

// One row of the parameter table; name also becomes the test's name, so it must be unique and a
// valid gtest identifier.
struct CellCase {
    const char* name;
    ColumnKind kind; // of the field's column
    QString cell;
    QString text;  // the cell afterwards
    QString fault; // empty: passes
};

// gtest calls this to show a parameter in failure output; printing just the name keeps the QString
// members out of it.
void PrintTo(const CellCase& c, std::ostream* os)
{
    *os << c.name;
}

class CellChecks : public ImportValidation, public ::testing::WithParamInterface<CellCase> {};

// A fraction setting of 16 means sizes are rounded to sixteenths: 3/32 is 1.5 sixteenths, rounded
// up to 2/16 and written reduced as 1/8.
TEST_P(CellChecks, TrimTestAndNormalise)
{
    const CellCase& c = GetParam();
    const ImportCellCheck check = checkImportCell(c.kind, c.cell, 16);
    // Fault and text are both compared. A number fault still returns the trimmed text (' abc'
    // gives 'abc'), while a control-character refusal returns the cell exactly as given.
    EXPECT_EQ(check.fault, c.fault);
    EXPECT_EQ(check.text, c.text);
}

// The kinds of the fields' columns, as the import reads them.
namespace T {
// Both are length fields; the stock kind rounds down and the demand kind up, so 2440 1/3 (0.333)
// becomes 2440 5/16 (0.3125) or 2440 3/8 (0.375).
const ColumnKind Size = demandColumnKind(dfLength);
const ColumnKind StockSize = stockColumnKind(sfLength);
const ColumnKind Quantity = demandColumnKind(dfQuantity);
const ColumnKind Priority = stockColumnKind(sfPriority);
const ColumnKind Price = stockColumnKind(sfPrice);
const ColumnKind Rotation = demandColumnKind(dfRotation);
// Grain accepts -1 and 2 where Rotation refuses 2; 3 is refused for grain.
const ColumnKind Grain = demandColumnKind(dfGrain);
const ColumnKind Text = demandColumnKind(dfMaterial);
// A default kind names no field: the cell is neither trimmed nor checked, so '  Ann ' keeps its
// blanks.
const ColumnKind None = {};
} // namespace T
// Empty fault: the case must pass.
const QString kNone;

// Each case runs as OneCell/CellChecks.name, named by the lambda at the end from the case's name.
INSTANTIATE_TEST_SUITE_P(
    OneCell, CellChecks,
    ::testing::Values(
        CellCase{"size_trimmed", T::Size, QStringLiteral("  12.5 "), QStringLiteral("12.5"), kNone},
        CellCase{"size_comma_with_point_locale", T::Size, QStringLiteral("12,5"), QStringLiteral("12,5"), kRealNumber},
        CellCase{"size_negative", T::Size, QStringLiteral("-1"), QStringLiteral("-1"), kGreaterOrEqual},
        CellCase{"size_negative_denominator", T::Size, QStringLiteral("1/-2"), QStringLiteral("1/-2"), kRealNumber},
        CellCase{"size_grouped_before_a_fraction", T::Size, QStringLiteral("1,200 1/2"), QStringLiteral("1,200 1/2"),
                 kRealNumber},
        CellCase{"price_grouped", T::Price, QStringLiteral("1,200"), QStringLiteral("1,200"), kInvalidNumber},
        CellCase{"size_zero_denominator", T::Size, QStringLiteral("1/0"), QStringLiteral("1/0"), kRealNumber},
        CellCase{"size_too_large", T::Size, QStringLiteral("1e999"), QStringLiteral("1e999"), kRealNumber},
        CellCase{"size_finer_than_setting_rounds_up", T::Size, QStringLiteral("3/32"), QStringLiteral("1/8"), kNone},
        CellCase{"size_mixed_rounds_up", T::Size, QStringLiteral("5 5/64"), QStringLiteral("5 1/8"), kNone},
        CellCase{"size_in_normal_form", T::Size, QStringLiteral("800.50"), QStringLiteral("800.5"), kNone},
        CellCase{"size_blank_passes", T::Size, QStringLiteral("   "), QString(), kNone},
        CellCase{"quantity_negative", T::Quantity, QStringLiteral("-5"), QStringLiteral("-5"), kGreaterThanZero},
        CellCase{"quantity_zero_passes", T::Quantity, QStringLiteral("0"), QStringLiteral("0"), kNone},
        CellCase{"quantity_decimal", T::Quantity, QStringLiteral("2.5"), QStringLiteral("2.5"), kInvalidNumber},
        CellCase{"quantity_text", T::Quantity, QStringLiteral(" abc"), QStringLiteral("abc"), kInvalidNumber},
        CellCase{"quantity_beyond_32_bits", T::Quantity, QStringLiteral("4294967296"), QStringLiteral("4294967296"),
                 kInvalidNumber},
        CellCase{"rotation_two", T::Rotation, QStringLiteral("2"), QStringLiteral("2"), kInvalidNumber},
        CellCase{"rotation_minus_one", T::Rotation, QStringLiteral("-1"), QStringLiteral("-1"), kNone},
        CellCase{"grain_two", T::Grain, QStringLiteral("2"), QStringLiteral("2"), kNone},
        CellCase{"grain_minus_one", T::Grain, QStringLiteral("-1"), QStringLiteral("-1"), kNone},
        CellCase{"grain_three", T::Grain, QStringLiteral("3"), QStringLiteral("3"), kInvalidNumber},
        CellCase{"price_in_normal_form", T::Price, QStringLiteral(" +12.50 "), QStringLiteral("12.5"), kNone},
        CellCase{"price_negative", T::Price, QStringLiteral("-1"), QStringLiteral("-1"), kGreaterOrEqual},
        CellCase{"price_text", T::Price, QStringLiteral("ten"), QStringLiteral("ten"), kInvalidNumber},
        CellCase{"price_infinite", T::Price, QStringLiteral("1e999"), QStringLiteral("1e999"), kInvalidNumber},
        CellCase{"priority_negative", T::Priority, QStringLiteral("-1"), QStringLiteral("-1"), kGreaterOrEqual},
        CellCase{"priority_decimal", T::Priority, QStringLiteral("1.5"), QStringLiteral("1.5"), kInvalidNumber},
        CellCase{"text_trimmed", T::Text, QStringLiteral("  Oak "), QStringLiteral("Oak"), kNone},
        // No-break spaces at the edge go as typing trims them.
        CellCase{"size_between_no_break_spaces", T::Size, QString::fromUtf16(u"\u00A0600\u3000"), QStringLiteral("600"),
                 kNone},
        // A stock's length and width round down as the grid rounds them;
        // trims and demand sizes stay rounded up.
        CellCase{"stock_size_rounds_down", T::StockSize, QStringLiteral("2440 1/3"), QStringLiteral("2440 5/16"), kNone},
        CellCase{"size_rounds_up", T::Size, QStringLiteral("2440 1/3"), QStringLiteral("2440 3/8"), kNone},
        CellCase{"size_just_below_zero", T::Size, QStringLiteral("-1/2000000"), QStringLiteral("-1/2000000"),
                 kGreaterOrEqual},
        // A control character at the edge goes with the blanks, as typing
        // and pasting trim it: a workbook label ending in a line break.
        CellCase{"text_with_a_tab_at_the_edge", T::Text, QStringLiteral("\tOak"), QStringLiteral("Oak"), kNone},
        CellCase{"text_with_a_vertical_tab_at_the_edge", T::Text, QString::fromUtf16(u"Oak\u000B"),
                 QStringLiteral("Oak"), kNone},
        CellCase{"text_ending_in_a_line_break", T::Text, QStringLiteral("Oak \r\n"), QStringLiteral("Oak"), kNone},
        // Inside it refuses the cell; the quote keeps the edge's control.
        CellCase{"text_with_controls_inside_and_at_the_edge", T::Text, QString::fromUtf16(u"\tO\u0001ak"),
                 QString::fromUtf16(u"\tO\u0001ak"), controlCharacter(u"\u2401 (U+0001)")},
        // Typing and pasting refuse a control character inside a cell; so
        // does the import, with their words, whatever the column.
        CellCase{"text_with_a_line_feed", T::Text, QStringLiteral("Oak\nboard"), QStringLiteral("Oak\nboard"),
                 controlCharacter(u"\u240A (U+000A)")},
        CellCase{"size_with_a_nul", T::Size, QString::fromUtf16(u"12\u00005", 4), QString::fromUtf16(u"12\u00005", 4),
                 controlCharacter(u"\u2400 (U+0000)")},
        CellCase{"none_untouched", T::None, QStringLiteral("  Ann "), QStringLiteral("  Ann "), kNone}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

// A preview: the header texts, then rows of cells (all checked).
void fill(gui::DataGrid& grid, const QStringList& header, const std::vector<QStringList>& rows)
{
    // Column 0 holds the row number and check box, so header texts begin at column 1 and the grid
    // needs one column more than the header.
    grid.setColCount(static_cast<int>(header.size()) + 1);
    grid.setRowCount(1);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    // validateImportRows skips unchecked rows, so every data row is checked further down; tests
    // uncheck rows to leave them out.
    grid.setColCheckBoxes(0, true);
    // Grid row 0 is the fixed header, so row r of rows lands on grid row r + 1, matching the
    // 1-based rows that faults report.
    grid.setRowCount(static_cast<int>(rows.size()) + 1);
    grid.setCellText(0, 0, QStringLiteral("#"));
    for (int c = 0; c < header.size(); ++c)
        grid.setCellText(c + 1, 0, header[c]);
    for (size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        grid.setCellInt(0, row, row);
        grid.setChecked(0, row, true);
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setCellText(c + 1, row, rows[r][c]);
    }
}

TEST_F(ImportValidation, ColumnsAreVisitedBeforeRowsAndTheFaultNamesItsCell)
{
    gui::DataGrid grid;
    // Nine identical valid rows; ' 10 ' in the Length column shows the normalising of a column
    // that passes.
    std::vector<QStringList> rows(9, QStringList{QStringLiteral(" 10 "), QStringLiteral("20"), QStringLiteral("1"),
                                                 QStringLiteral("x"), QStringLiteral("1")});
    rows[0][4] = QStringLiteral("9"); // column 5, row 1: a Rotation of 9
    rows[8][2] = QStringLiteral("-2"); // column 3, row 9: a negative quantity
    fill(grid, {QStringLiteral("Length"), QStringLiteral("Width"), QStringLiteral("Quantity"),
                QStringLiteral("Customer"), QStringLiteral("Rotation")},
         rows);
    ImportFault fault;
    // Both faults are present, yet column 3 row 9 is reported instead of column 5 row 1. Each
    // column is finished before the next, and the walk stops at the first fault.
    ASSERT_FALSE(validateImportRows(grid, ImportKind::Demand, 16, fault));
    EXPECT_EQ(fault.col, 3);
    EXPECT_EQ(fault.row, 9);
    // A fault message is the check's message, a blank, the cell text in brackets, then the row,
    // the column and the header text.
    EXPECT_EQ(fault.message, kGreaterThanZero + QStringLiteral(" [-2]\nRow 9, column 3 (Quantity)"));
    // The columns before were normalised; the cell at fault keeps its value.
    EXPECT_EQ(grid.cellText(1, 4), QStringLiteral("10"));
    EXPECT_EQ(grid.cellText(3, 9), QStringLiteral("-2"));
    // Column 5 comes after the fault and is not reached.
    EXPECT_EQ(grid.cellText(5, 1), QStringLiteral("9"));

    // Unchecked rows are never looked at.
    grid.setChecked(0, 9, false);
    // With row 9 unchecked, column 3 passes and the rotation of 9 in row 1 is reported instead.
    ASSERT_FALSE(validateImportRows(grid, ImportKind::Demand, 16, fault));
    EXPECT_EQ(fault.col, 5);
    EXPECT_EQ(fault.row, 1);
    EXPECT_EQ(fault.message, kInvalidNumber + QStringLiteral(" [9]\nRow 1, column 5 (Rotation)"));
    grid.setChecked(0, 1, false);
    // With both faulty rows unchecked the whole grid passes.
    EXPECT_TRUE(validateImportRows(grid, ImportKind::Demand, 16, fault));
    EXPECT_EQ(grid.cellText(4, 2), QStringLiteral("x")); // Customer: a text, trimmed and checked as typed
}

TEST_F(ImportValidation, StockSizeFaultsReadWithoutTheBlankBeforeTheBracket)
{
    // The same width of '12,5' is checked once as demand and once as stock; only the stock message
    // has no blank before the bracket.
    for (ImportKind kind : {ImportKind::Demand, ImportKind::Stock}) {
        gui::DataGrid grid;
        fill(grid, {QStringLiteral("Width")}, {{QStringLiteral("12,5")}});
        ImportFault fault;
        ASSERT_FALSE(validateImportRows(grid, kind, 16, fault));
        const QString bracket = kind == ImportKind::Stock ? QStringLiteral("[12,5]") : QStringLiteral(" [12,5]");
        EXPECT_EQ(fault.message, kRealNumber + bracket + QStringLiteral("\nRow 1, column 1 (Width)"));
    }
}

TEST_F(ImportValidation, TheHeaderNamesTheFieldInTheCurrentLanguageExactly)
{
    gui::DataGrid grid;
    // "length" is no caption: the column is left alone.
    fill(grid, {QStringLiteral("length"), QStringLiteral("Trim-Left"), QStringLiteral("Price")},
         {{QStringLiteral("abc"), QStringLiteral(" 3/64 "), QStringLiteral("1,5")}});
    ImportFault fault;
    // Validated as stock with a fraction setting of 32. 'Trim-Left' and 'Price' match captions
    // exactly and are checked, and the price '1,5' is no number while '.' is the decimal
    // separator.
    ASSERT_FALSE(validateImportRows(grid, ImportKind::Stock, 32, fault));
    EXPECT_EQ(grid.cellText(1, 1), QStringLiteral("abc"));
    EXPECT_EQ(grid.cellText(2, 1), QStringLiteral("1/16")); // rounded up to the 1/32 setting, reduced
    EXPECT_EQ(fault.col, 3);
    EXPECT_EQ(fault.message, kInvalidNumber + QStringLiteral(" [1,5]\nRow 1, column 3 (Price)"));

    // With the comma as decimal separator the same price passes.
    Separators comma(';', ',');
    // While comma lives the decimal separator is the comma, so '1,5' passes; the Trim-Left cell,
    // already 1/16, passes again.
    EXPECT_TRUE(validateImportRows(grid, ImportKind::Stock, 32, fault));
}

} // namespace
