// Recognising a table in the very layout the writers produce, so that the
// import dialog shows a file this program wrote with its own columns (and
// no mapping remembered from another file misreads it), and so that such a
// file written on a desktop with the other separators reads all the same.

#include "output/exchange_files.h"
#include "output/exchange_internal.h"

#include "model/fractional_text.h"
#include "model/number_text.h"
#include "platform/locale.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

enum class Field {
    None,
    Length,
    Width,
    Quantity,
    Material,
    Rotation,
    Grain,
    Label,
    BandTop,
    BandLeft,
    BandBottom,
    BandRight,
    GrindTop,
    GrindLeft,
    GrindBottom,
    GrindRight,
    Customer,
    Price,
    TrimTop,
    TrimLeft,
    TrimBottom,
    TrimRight,
    Priority,
};

std::u16string trimmed(std::u16string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && s[b] <= u' ') ++b;
    while (e > b && s[e - 1] <= u' ') --e;
    return std::u16string(s.substr(b, e - b));
}

std::u16string cellText(const platform::SpreadsheetTable& table, int row, int column)
{
    const platform::SpreadsheetCell& cell = table.cell(row, column);
    if (cell.kind == platform::SpreadsheetCell::Kind::Text) return cell.text;
    if (cell.kind == platform::SpreadsheetCell::Kind::Number) {
        std::string shown = platform::formatSpreadsheetNumber(cell.number);
        std::replace(shown.begin(), shown.end(), '.', platform::decimalSeparator());
        return platform::latin1ToUtf16(shown);
    }
    return {};
}

// The columns of the table (index = preview column - 1) and the first data
// row.
struct Layout {
    std::vector<Field> columns;
    int firstRow = 1;
};

// Preview columns past the last one that holds anything in any row.
int usedColumns(const platform::SpreadsheetTable& table)
{
    int last = 0;
    for (int r = 1; r < table.rowCount(); ++r)
        for (int c = table.columnCount() - 1; c > last; --c)
            if (!trimmed(cellText(table, r, c)).empty()) {
                last = c;
                break;
            }
    return last; // preview columns 1..last hold the file's columns
}

// The layouts the writers produce. The demand's customer column may be empty
// throughout (a workbook then ends one column early); the stock workbook
// has its grain column only in grain mode, the text line always.
std::optional<Layout> untitledDemandLayout(const platform::SpreadsheetTable& table, bool grainMode)
{
    const int used = usedColumns(table);
    if (used != 14 && used != 15) return std::nullopt;
    Layout layout;
    layout.columns = {Field::Length,    Field::Width,   Field::Quantity,   Field::Material,
                      grainMode ? Field::Grain : Field::Rotation,
                      Field::Label,     Field::BandTop, Field::BandLeft,   Field::BandBottom,
                      Field::BandRight, Field::GrindTop, Field::GrindLeft, Field::GrindBottom,
                      Field::GrindRight, Field::Customer};
    return layout;
}

std::optional<Layout> untitledStockLayout(const platform::SpreadsheetTable& table)
{
    const int used = usedColumns(table);
    if (used != 11 && used != 12) return std::nullopt;
    Layout layout;
    layout.columns = {Field::Length, Field::Width, Field::Quantity, Field::Material};
    if (used == 12) layout.columns.push_back(Field::Grain);
    for (Field f : {Field::Label, Field::Price, Field::TrimTop, Field::TrimLeft, Field::TrimBottom, Field::TrimRight,
                    Field::Priority})
        layout.columns.push_back(f);
    return layout;
}

bool isSize(Field f)
{
    switch (f) {
    case Field::Length:
    case Field::Width:
    case Field::GrindTop:
    case Field::GrindLeft:
    case Field::GrindBottom:
    case Field::GrindRight:
    case Field::TrimTop:
    case Field::TrimLeft:
    case Field::TrimBottom:
    case Field::TrimRight: return true;
    default: return false;
    }
}

bool readsAsSize(const std::u16string& t)
{
    fractional_double f;
    return TryParseTypedFraction(t, f) && std::isfinite(f.whole) && FractionToDouble(f) >= -1e-6;
}

bool readsAsInteger(const std::u16string& t, int64_t lowest, int64_t highest)
{
    int64_t v = 0;
    const size_t end = numtext::scanInteger<int64_t>(std::u16string_view(t), v);
    return end != 0 && end == t.size() && v >= lowest && v <= highest;
}

// Whether a cell's text is one the writers could have put into a column of
// that field: how the writers write it, not every form the import takes.
bool readsAs(Field f, const std::u16string& text)
{
    const std::u16string t = trimmed(text);
    if (t.empty()) return true;
    constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
    if (isSize(f)) return readsAsSize(t);
    switch (f) {
    case Field::Quantity:
    case Field::Priority: return readsAsInteger(t, 0, kIntMax);
    // A flag that is not set is written as -1.
    case Field::Rotation: return readsAsInteger(t, -1, 1);
    case Field::Grain: return readsAsInteger(t, -1, 2);
    case Field::Price: {
        double v = 0.0;
        return TryParseTypedNumber(t, v) && v >= 0;
    }
    default: return true;
    }
}

bool isEmptyTable(const platform::SpreadsheetTable& table) { return usedColumns(table) == 0; }

// The field codes of the import dialog (import_fields.h) for the fields the
// writers' layouts carry.
int32_t importCode(Field f, bool demand)
{
    if (demand) {
        switch (f) {
        case Field::Length: return 1;
        case Field::Width: return 2;
        case Field::Quantity: return 3;
        case Field::Material: return 4;
        case Field::Rotation: return 5;
        case Field::Grain: return 6;
        case Field::Label: return 7;
        case Field::BandTop: return 8;
        case Field::BandLeft: return 9;
        case Field::BandBottom: return 10;
        case Field::BandRight: return 11;
        case Field::GrindTop: return 12;
        case Field::GrindLeft: return 13;
        case Field::GrindBottom: return 14;
        case Field::GrindRight: return 15;
        case Field::Customer: return 18;
        default: return 0;
        }
    }
    switch (f) {
    case Field::Length: return 1;
    case Field::Width: return 2;
    case Field::Quantity: return 3;
    case Field::Material: return 4;
    case Field::Grain: return 5;
    case Field::Label: return 6;
    case Field::TrimTop: return 7;
    case Field::TrimLeft: return 8;
    case Field::TrimBottom: return 9;
    case Field::TrimRight: return 10;
    case Field::Priority: return 11;
    case Field::Price: return 12;
    default: return 0;
    }
}

// The writers put a value into every cell of these fields, whatever the
// record holds: a row of the program's own layout has none of them empty.
bool alwaysWritten(Field f)
{
    switch (f) {
    case Field::Length:
    case Field::Width:
    case Field::Quantity:
    case Field::Rotation:
    case Field::Grain:
    case Field::GrindTop:
    case Field::GrindLeft:
    case Field::GrindBottom:
    case Field::GrindRight:
    case Field::Price:
    case Field::TrimTop:
    case Field::TrimLeft:
    case Field::TrimBottom:
    case Field::TrimRight:
    case Field::Priority: return true;
    default: return false;
    }
}

// A table in the layout the writers produce: no title row, the column count
// of the layout, every row with a value in each column the writers always
// fill, and every cell readable as its field.
bool fitsWrittenLayout(const platform::SpreadsheetTable& table, const Layout& layout)
{
    bool anyRow = false;
    for (int r = layout.firstRow; r < table.rowCount(); ++r) {
        bool blank = true;
        for (int c = 1; c < table.columnCount() && blank; ++c)
            blank = trimmed(cellText(table, r, c)).empty();
        if (blank)
            continue;
        anyRow = true;
        for (size_t i = 0; i < layout.columns.size(); ++i) {
            const std::u16string text = cellText(table, r, static_cast<int>(i) + 1);
            if (alwaysWritten(layout.columns[i]) && trimmed(text).empty())
                return false;
            if (!readsAs(layout.columns[i], text))
                return false;
        }
    }
    return anyRow;
}

bool holdsDecimal(Field f) { return isSize(f) || f == Field::Price; }

// Whether a text is a number grouped in thousands by the user's mark that
// the writers cannot have put there as a decimal: its last group ends in 0
// ("1.200" where the comma is the decimal separator), and the writers write
// the shortest decimals. "1.125" may be theirs, 1.125 from the other desktop.
bool groupedNotWritten(std::u16string_view text, char16_t decimal)
{
    const std::u16string t = trimmed(text);
    return IsDigitGroupedNumber(t, decimal) && !t.empty() && t.back() == u'0';
}

} // namespace

bool AdoptProgramLayoutNumbers(platform::SpreadsheetTable& table, ExchangeTableImport::Kind kind, bool grainMode)
{
    if (!ExchangeLayoutCodes(table, kind, grainMode).empty())
        return true;
    const bool demand = kind == ExchangeTableImport::Kind::Demand;
    const std::optional<Layout> layout = demand ? untitledDemandLayout(table, grainMode) : untitledStockLayout(table);
    if (!layout)
        return false;
    // The layout has no thousands separator: a point or a comma in a size
    // or a price is the decimal one, whichever desktop wrote the file. The
    // writers drop trailing zeros, though, so "1.200" or "2,500" is not a
    // decimal they wrote but a number grouped in thousands by a spreadsheet:
    // it is left as it is, and refused as typing refuses it (a grouped text
    // whose last digit is not 0, "1.125", is taken as the decimal).
    const char16_t decimal = static_cast<unsigned char>(platform::decimalSeparator());
    platform::SpreadsheetTable adopted = table;
    bool changed = false;
    for (int r = layout->firstRow; r < adopted.rowCount(); ++r) {
        for (size_t i = 0; i < layout->columns.size(); ++i) {
            const int c = static_cast<int>(i) + 1;
            const platform::SpreadsheetCell& cell = adopted.cell(r, c);
            if (!holdsDecimal(layout->columns[i]) || cell.kind != platform::SpreadsheetCell::Kind::Text)
                continue;
            std::u16string text = cell.text;
            if (groupedNotWritten(text, decimal))
                continue;
            for (char16_t& ch : text)
                if ((ch == u'.' || ch == u',') && ch != decimal) {
                    ch = decimal;
                    changed = true;
                }
            adopted.setText(r, c, std::move(text));
        }
    }
    if (!changed || ExchangeLayoutCodes(adopted, kind, grainMode).empty())
        return false;
    table = std::move(adopted);
    return true;
}

std::vector<int32_t> ExchangeLayoutCodes(const platform::SpreadsheetTable& table, ExchangeTableImport::Kind kind,
                                         bool grainMode)
{
    // A file without rows has no layout to lose or misread.
    if (isEmptyTable(table))
        return std::vector<int32_t>(static_cast<size_t>(std::max(table.columnCount(), 1)), 0);
    const bool demand = kind == ExchangeTableImport::Kind::Demand;
    const std::optional<Layout> layout = demand ? untitledDemandLayout(table, grainMode) : untitledStockLayout(table);
    if (!layout || !fitsWrittenLayout(table, *layout))
        return {};
    std::vector<int32_t> codes(static_cast<size_t>(std::max(table.columnCount(), 1)), 0);
    for (size_t i = 0; i < layout->columns.size() && i + 1 < codes.size(); ++i)
        codes[i + 1] = importCode(layout->columns[i], demand);
    return codes;
}

