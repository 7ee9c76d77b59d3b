// The one check of each kind of cell: a text and a column's kind give a
// fault and the text the cell keeps. Every path a cell comes in by (typing,
// pasting, the import, the program's files) reads it through here, so this
// table is what each of them takes and refuses.

#include "model/cell_checks.h"
#include "model/column_kinds.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

struct CellCase {
    const char* name;
    ColumnKind kind;
    std::u16string_view text;
    CellFault fault;
    std::u16string_view kept;
    CellSource source = CellSource::Person;
    char decimal = '.';
};

void PrintTo(const CellCase& c, std::ostream* os)
{
    *os << c.name;
}

class CellChecks : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellChecks, GiveTheFaultAndTheKeptText)
{
    const CellCase& c = GetParam();
    platform::ScopedSeparators separators(c.decimal, c.decimal == ',' ? ';' : ',');
    const CellCheck check = checkCellOfKind(c.kind, c.text, 16, c.source);
    EXPECT_EQ(check.fault, c.fault);
    EXPECT_EQ(check.text, std::u16string(c.kept));
}

const ColumnKind kLength = demandColumnKind(dfLength);
const ColumnKind kStockLength = stockColumnKind(sfLength);
const ColumnKind kTrim = stockColumnKind(sfTrimTop);
const ColumnKind kQuantity = demandColumnKind(dfQuantity);
const ColumnKind kPriority = stockColumnKind(sfPriority);
const ColumnKind kPrice = stockColumnKind(sfPrice);
const ColumnKind kGrain = demandColumnKind(dfGrain);
const ColumnKind kRotation = demandColumnKind(dfRotation);
const ColumnKind kMaterial = demandColumnKind(dfMaterial);
const ColumnKind kCustomer = demandColumnKind(dfCustomer);

using F = CellFault;
constexpr CellSource kTable = CellSource::Table;

INSTANTIATE_TEST_SUITE_P(
    EveryKind, CellChecks,
    ::testing::Values(
        // Sizes: demand sizes and trims round up, a stock's length down.
        CellCase{"demand_size_rounds_up", kLength, u"2440 1/3", F::None, u"2440 3/8"},
        CellCase{"stock_length_rounds_down", kStockLength, u"2440 1/3", F::None, u"2440 5/16"},
        CellCase{"trim_rounds_up", kTrim, u"3/32", F::None, u"1/8"},
        CellCase{"size_between_no_break_spaces", kLength, u"\u00A0600\u3000", F::None, u"600"},
        CellCase{"size_with_the_other_mark", kLength, u"12,5", F::NotASize, u"12,5"},
        CellCase{"size_with_a_comma_desktop", kLength, u"12,5", F::None, u"12,5", CellSource::Person, ','},
        CellCase{"size_grouped_in_thousands", kLength, u"1.200", F::NotASize, u"1.200", CellSource::Person, ','},
        CellCase{"size_just_below_zero", kLength, u"-1/2000000", F::BelowZero, u"-1/2000000"},
        CellCase{"size_blank", kLength, u"  ", F::None, u""},
        // Whole numbers: a typed count is above zero, a table's may be 0.
        CellCase{"quantity_zero_typed", kQuantity, u"0", F::BelowZero, u"0"},
        CellCase{"quantity_zero_from_a_table", kQuantity, u"0", F::None, u"0", kTable},
        CellCase{"quantity_below_zero_from_a_table", kQuantity, u"-3", F::BelowZero, u"-3", kTable},
        CellCase{"quantity_with_a_no_break_space", kQuantity, u"5\u00A0", F::None, u"5"},
        CellCase{"quantity_decimal", kQuantity, u"2.5", F::NotANumber, u"2.5"},
        CellCase{"quantity_beyond_32_bits", kQuantity, u"4294967296", F::NotANumber, u"4294967296"},
        CellCase{"quantity_with_a_blank_after_its_sign", kQuantity, u"+ 5", F::NotANumber, u"+ 5"},
        // One form of number for every numeric kind: a sign before it is
        // taken and dropped, an exponent refused by each.
        CellCase{"size_with_a_plus", kLength, u"+5", F::None, u"5"},
        CellCase{"quantity_with_a_plus", kQuantity, u"+5", F::None, u"5"},
        CellCase{"price_with_a_plus", kPrice, u"+5", F::None, u"5"},
        CellCase{"priority_led_by_zeros", kPriority, u"007", F::None, u"7"},
        CellCase{"size_with_an_exponent", kLength, u"5e2", F::NotASize, u"5e2"},
        CellCase{"size_with_a_large_exponent", kStockLength, u"1e12", F::NotASize, u"1e12"},
        CellCase{"quantity_with_an_exponent", kQuantity, u"5e2", F::NotANumber, u"5e2"},
        CellCase{"component_quantity_below_zero", componentColumnKind(ComponentField::Quantity), u"-2,5", F::None,
                 u"-2,5", CellSource::Person, ','},
        CellCase{"priority_zero", kPriority, u"0", F::None, u"0"},
        CellCase{"priority_below_zero", kPriority, u"-1", F::BelowZero, u"-1"},
        // Prices: a decimal in the user's form, not below zero, kept in its
        // screen form as a size is.
        CellCase{"price_in_its_screen_form", kPrice, u" 12.50 ", F::None, u"12.5"},
        CellCase{"price_with_a_point_on_a_comma_desktop", kPrice, u"12.5", F::None, u"12,5", CellSource::Person, ','},
        CellCase{"price_grouped_in_thousands", kPrice, u"1.200", F::NotANumber, u"1.200", CellSource::Person, ','},
        CellCase{"price_below_zero", kPrice, u"-5", F::BelowZero, u"-5"},
        CellCase{"price_with_an_exponent", kPrice, u"5e2", F::NotANumber, u"5e2"},
        // Grains: 0, 1, 2 and a table's -1 (not set); anything else is out
        // of range.
        CellCase{"grain_two", kGrain, u"2", F::None, u"2"},
        CellCase{"grain_not_set", kGrain, u"-1", F::None, u"-1"},
        CellCase{"grain_three", kGrain, u"3", F::OutOfRange, u"3"},
        CellCase{"grain_word", kGrain, u"long", F::OutOfRange, u"long"},
        // A check box: 1, 0, -1; its blank ticks the Rotation box, on every
        // path alike.
        CellCase{"rotation_blank_ticks", kRotation, u"", F::None, u"1"},
        CellCase{"rotation_blank_from_a_table_ticks", kRotation, u" ", F::None, u"1", kTable},
        CellCase{"rotation_zero", kRotation, u"0", F::None, u"0"},
        CellCase{"rotation_left_to_the_program", kRotation, u"-1", F::None, u"-1"},
        CellCase{"rotation_two", kRotation, u"2", F::OutOfRange, u"2"},
        // Texts: blanks and control characters at the edges go, one inside
        // refuses the text, which is then quoted with its edges' controls.
        CellCase{"name_between_blanks", kMaterial, u"\u3000Oak ", F::None, u"Oak"},
        CellCase{"name_ending_in_a_workbook_line_break", kMaterial, u"Oak\n", F::None, u"Oak"},
        CellCase{"name_between_a_tab_and_a_vertical_tab", kMaterial, u" \tOak\u000B", F::None, u"Oak"},
        CellCase{"name_with_a_line_break_inside", kMaterial, u"Oak\nboard", F::ControlCharacter, u"Oak\nboard"},
        CellCase{"name_with_inner_and_edge_controls", kMaterial, u" \tO\u0001ak ", F::ControlCharacter,
                 u"\tO\u0001ak"},
        CellCase{"customer_with_a_control_inside", kCustomer, u"AC\u0001ME", F::ControlCharacter, u"AC\u0001ME", kTable},
        CellCase{"customer_ending_in_a_control", kCustomer, u"ACME\u0001", F::None, u"ACME", kTable},
        CellCase{"size_with_a_nul_inside", kLength, std::u16string_view(u"12\u00005", 4), F::ControlCharacter,
                 std::u16string_view(u"12\u00005", 4)},
        CellCase{"size_ending_in_a_tab", kLength, u"600\t", F::None, u"600"},
        CellCase{"delete_at_a_count_edge", kQuantity, u"\u007F5", F::None, u"5"}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

} // namespace
