// Recognising a table in the very layout the writers produce, so that the
// import dialog shows a file this program wrote with its own columns (and
// no mapping remembered from another file misreads it), and so that such a
// file written on a desktop with the other separators reads all the same.

#include "output/exchange_files.h"
#include "output/exchange_internal.h"

#include "model/column_kinds.h"
#include "model/fractional_text.h"
#include "output/exchange_columns.h"
#include "platform/locale.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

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
        std::string shown = platform::spreadsheetNumberText(cell.number);
        std::replace(shown.begin(), shown.end(), '.', platform::decimalSeparator());
        return platform::latin1ToUtf16(shown);
    }
    return {};
}

// The columns of the table (index = preview column - 1) and the first data
// row, with the kind the table is of.
struct Layout {
    bool demand = true;
    std::vector<ExchangeColumn> columns;
    int firstRow = 1;
};

ColumnKind kindOf(const Layout& layout, const ExchangeColumn& column)
{
    return layout.demand ? demandColumnKind(DemandField(column.field)) : stockColumnKind(StockField(column.field));
}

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

// The layouts the writers produce (exchange_columns.h). The demand's
// customer column may be empty throughout (a workbook then ends one column
// early); the stock has its grain column, but a workbook of an earlier
// version written without grains has not.
//
// A demand file written before its title row was: its fifth column holds
// what the mode showed when it was saved, which nothing in it says, so it
// is read as the mode's, as it always was.
std::optional<Layout> untitledDemandLayout(const platform::SpreadsheetTable& table, bool grainMode)
{
    const std::vector<ExchangeColumn> columns = demandExchangeColumns(grainMode);
    const int used = usedColumns(table);
    const int all = static_cast<int>(columns.size());
    if (used != all && used != all - 1) return std::nullopt;
    return Layout{true, columns};
}

// A demand file with the writers' title row: the title over its fifth
// column says what the column holds, whatever the mode of the reader. The
// titles are compared after trimming, exactly: they are the same in every
// language.
std::optional<Layout> titledDemandLayout(const platform::SpreadsheetTable& table)
{
    if (table.rowCount() < 2) return std::nullopt;
    for (const bool grains : {false, true}) {
        const std::vector<ExchangeColumn> columns = demandExchangeColumns(grains);
        if (usedColumns(table) != static_cast<int>(columns.size())) return std::nullopt;
        bool titled = true;
        for (size_t c = 0; c < columns.size() && titled; ++c) {
            const std::u16string title = trimmed(cellText(table, 1, static_cast<int>(c) + 1));
            titled = title == platform::latin1ToUtf16(columns[c].fileTitle);
        }
        if (titled) return Layout{true, columns, 2};
    }
    return std::nullopt;
}

std::optional<Layout> demandLayout(const platform::SpreadsheetTable& table, bool grainMode)
{
    if (std::optional<Layout> titled = titledDemandLayout(table)) return titled;
    return untitledDemandLayout(table, grainMode);
}

std::optional<Layout> untitledStockLayout(const platform::SpreadsheetTable& table)
{
    const int used = usedColumns(table);
    for (const bool withGrain : {false, true}) {
        std::vector<ExchangeColumn> columns = stockExchangeColumns(withGrain);
        if (used == static_cast<int>(columns.size()))
            return Layout{false, std::move(columns)};
    }
    return std::nullopt;
}

// Whether a cell's text is one the writers could have put into a column of
// that field: a figure, a grain or a check box read by its column's check
// as a table holds it (a flag not set is written as -1, a quantity may be
// 0). The texts are not looked at: whatever they hold, the layout is the
// writers', and the import's check tells what a text may not hold.
bool readsAs(const ColumnKind& kind, const std::u16string& text)
{
    const std::u16string t = trimmed(text);
    if (t.empty() || kind.kind == CellKind::Text || kind.kind == CellKind::None) return true;
    ColumnKind lenient = kind;
    lenient.rounding = SizeRounding::None;
    return checkCellOfKind(lenient, t, 2, CellSource::Table).taken();
}

bool isEmptyTable(const platform::SpreadsheetTable& table) { return usedColumns(table) == 0; }

// The writers put a value into every cell of a figure, a grain or a check
// box, whatever the record holds: a row of the program's own layout has
// none of them empty. Texts may be empty.
bool alwaysWritten(const ColumnKind& kind)
{
    return kind.kind != CellKind::Text && kind.kind != CellKind::None;
}

// A table in the layout the writers produce: the column count of the
// layout, every row below its titles with a value in each column the
// writers always fill, and every cell readable as its field. A titled
// demand without rows is one too: the titles say so.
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
            const ColumnKind kind = kindOf(layout, layout.columns[i]);
            if (alwaysWritten(kind) && trimmed(text).empty())
                return false;
            if (!readsAs(kind, text))
                return false;
        }
    }
    return anyRow || layout.firstRow > 1;
}

bool holdsDecimal(const ColumnKind& kind)
{
    return kind.reading() == NumberReading::Fraction || kind.reading() == NumberReading::Decimal;
}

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
    const std::optional<Layout> layout = demand ? demandLayout(table, grainMode) : untitledStockLayout(table);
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
            if (!holdsDecimal(kindOf(*layout, layout->columns[i])) || cell.kind != platform::SpreadsheetCell::Kind::Text)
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
                                         bool grainMode, int* firstRecordRow)
{
    if (firstRecordRow) *firstRecordRow = 1;
    // A file without rows has no layout to lose or misread.
    if (isEmptyTable(table))
        return std::vector<int32_t>(static_cast<size_t>(std::max(table.columnCount(), 1)), 0);
    const bool demand = kind == ExchangeTableImport::Kind::Demand;
    const std::optional<Layout> layout = demand ? demandLayout(table, grainMode) : untitledStockLayout(table);
    if (!layout || !fitsWrittenLayout(table, *layout))
        return {};
    if (firstRecordRow) *firstRecordRow = layout->firstRow;
    std::vector<int32_t> codes(static_cast<size_t>(std::max(table.columnCount(), 1)), 0);
    for (size_t i = 0; i < layout->columns.size() && i + 1 < codes.size(); ++i)
        codes[i + 1] = layout->columns[i].titleCode;
    return codes;
}

