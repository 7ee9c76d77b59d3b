// The built-in reading of a demand or stock table, for use until the import
// dialog provides its column mapping: a table whose first row holds the
// program's column titles is read by those titles, and a table without
// titles in the layout the writers produce is read by position. Anything
// else is refused with a message rather than guessed at.

#include "output/exchange_files.h"
#include "output/exchange_internal.h"

#include "languages/language_text.h"
#include "languages/own_text_file_details.h"
#include "languages/slot_text.h"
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

// The captions of the import dialog's header, in the current language and
// in English (files written while another language was chosen still read).
std::u16string caption(Field f, bool english)
{
    auto pair = [&](const char16_t* first, const char16_t* side) {
        return std::u16string(first) + u"-" + side;
    };
    if (english) {
        switch (f) {
        case Field::Length: return u"Length";
        case Field::Width: return u"Width";
        case Field::Quantity: return u"Quantity";
        case Field::Material: return u"Material";
        case Field::Rotation: return u"Rotation";
        case Field::Grain: return u"Grain";
        case Field::Label: return u"Label";
        case Field::BandTop: return pair(u"Bands for edges", u"Top");
        case Field::BandLeft: return pair(u"Bands for edges", u"Left");
        case Field::BandBottom: return pair(u"Bands for edges", u"Bottom");
        case Field::BandRight: return pair(u"Bands for edges", u"Right");
        case Field::GrindTop: return pair(u"Grinding", u"Top");
        case Field::GrindLeft: return pair(u"Grinding", u"Left");
        case Field::GrindBottom: return pair(u"Grinding", u"Bottom");
        case Field::GrindRight: return pair(u"Grinding", u"Right");
        case Field::Customer: return u"Customer";
        case Field::Price: return u"Price";
        case Field::TrimTop: return pair(u"Trim", u"Top");
        case Field::TrimLeft: return pair(u"Trim", u"Left");
        case Field::TrimBottom: return pair(u"Trim", u"Bottom");
        case Field::TrimRight: return pair(u"Trim", u"Right");
        case Field::Priority: return u"Priority";
        case Field::None: break;
        }
        return {};
    }
    const std::u16string top = slotText(txtTop), left = slotText(txtLeft), bottom = slotText(txtBottom),
                         right = slotText(txtRight);
    const std::u16string bands = slotText(txtBandsForEdges), grinding = slotText(txtGrinding), trim = slotText(txtTrim);
    switch (f) {
    case Field::Length: return slotText(txtLength);
    case Field::Width: return slotText(txtWidth_2);
    case Field::Quantity: return slotText(txtQuantity);
    case Field::Material: return slotText(txtMaterial);
    case Field::Rotation: return slotText(txtRotation);
    case Field::Grain: return slotText(txtGrain);
    case Field::Label: return slotText(txtLabel);
    case Field::BandTop: return pair(bands.c_str(), top.c_str());
    case Field::BandLeft: return pair(bands.c_str(), left.c_str());
    case Field::BandBottom: return pair(bands.c_str(), bottom.c_str());
    case Field::BandRight: return pair(bands.c_str(), right.c_str());
    case Field::GrindTop: return pair(grinding.c_str(), top.c_str());
    case Field::GrindLeft: return pair(grinding.c_str(), left.c_str());
    case Field::GrindBottom: return pair(grinding.c_str(), bottom.c_str());
    case Field::GrindRight: return pair(grinding.c_str(), right.c_str());
    case Field::Customer: return slotText(txtCustomer);
    case Field::Price: return slotText(txtPrice);
    case Field::TrimTop: return pair(trim.c_str(), top.c_str());
    case Field::TrimLeft: return pair(trim.c_str(), left.c_str());
    case Field::TrimBottom: return pair(trim.c_str(), bottom.c_str());
    case Field::TrimRight: return pair(trim.c_str(), right.c_str());
    case Field::Priority: return slotText(txtPriority);
    case Field::None: break;
    }
    return {};
}

const std::vector<Field> kDemandFields = {
    Field::Length,   Field::Width,     Field::Quantity,   Field::Material,  Field::Rotation, Field::Grain,
    Field::Label,    Field::BandTop,   Field::BandLeft,   Field::BandBottom, Field::BandRight, Field::GrindTop,
    Field::GrindLeft, Field::GrindBottom, Field::GrindRight, Field::Customer,
};
const std::vector<Field> kStockFields = {
    Field::Length, Field::Width,   Field::Quantity, Field::Material,   Field::Price,     Field::Label,
    Field::Grain,  Field::TrimTop, Field::TrimLeft, Field::TrimBottom, Field::TrimRight, Field::Priority,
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

std::optional<Field> fieldOfCaption(const std::u16string& text, const std::vector<Field>& fields)
{
    for (bool english : {false, true})
        for (Field f : fields)
            if (platform::equalsNoCase(text, caption(f, english))) return f;
    return std::nullopt;
}

// The columns of the table (index = preview column - 1) and the first data
// row; empty when the table is not one we can read without a mapping.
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

std::optional<Layout> titledLayout(const platform::SpreadsheetTable& table, const std::vector<Field>& fields)
{
    if (table.rowCount() < 2) return std::nullopt;
    Layout layout;
    bool sizes = false;
    for (int c = 1; c < table.columnCount(); ++c) {
        const std::u16string title = trimmed(cellText(table, 1, c));
        Field f = Field::None;
        if (!title.empty()) {
            const std::optional<Field> found = fieldOfCaption(title, fields);
            if (!found) return std::nullopt;
            f = *found;
            sizes = sizes || f == Field::Length || f == Field::Width;
        }
        layout.columns.push_back(f);
    }
    if (!sizes) return std::nullopt;
    layout.firstRow = 2;
    return layout;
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

// One cell on its way into a record; a fault names the row and the field.
class CellReader {
public:
    CellReader(int row, Field field, std::u16string text) : m_row(row), m_field(field), m_text(std::move(text)) {}

    bool size(fractional_double& out, std::string& error) const
    {
        const std::u16string t = trimmed(m_text);
        if (t.empty()) {
            out = fractional_double();
            return true;
        }
        // Read as typing reads a size, so that no path takes what another
        // refuses.
        fractional_double f;
        if (!TryParseTypedFraction(t, f) || !std::isfinite(f.whole)) return fail(error, txtValueMustBeARealNumber, t);
        if (FractionToDouble(f) < -1e-6) return fail(error, txtValueMustBeGreaterOrEqual, t);
        out = f;
        return true;
    }

    bool integer(int32_t& out, int32_t whenEmpty, int32_t minimum, const char16_t* belowSlot, std::string& error) const
    {
        const std::u16string t = trimmed(m_text);
        if (t.empty()) {
            out = whenEmpty;
            return true;
        }
        int64_t v = 0;
        const size_t end = numtext::scanInteger<int64_t>(std::u16string_view(t), v);
        if (end == 0 || end != t.size() || v < std::numeric_limits<int32_t>::min() ||
            v > std::numeric_limits<int32_t>::max())
            return fail(error, txtInvalidNumber, t);
        if (v < minimum) return fail(error, belowSlot, t);
        out = static_cast<int32_t>(v);
        return true;
    }

    // -1 (and an empty cell) is "not set", 255.
    bool flag(uint8_t& out, int32_t highest, std::string& error) const
    {
        int32_t v = 0;
        if (!integer(v, -1, std::numeric_limits<int32_t>::min(), txtInvalidNumber, error)) return false;
        if (v < -1 || v > highest) return fail(error, txtInvalidNumber, trimmed(m_text));
        out = static_cast<uint8_t>(v < 0 ? 255 : v);
        return true;
    }

    bool price(double& out, std::string& error) const
    {
        std::u16string t = trimmed(m_text);
        if (t.empty()) {
            out = 0.0;
            return true;
        }
        double v = 0.0;
        if (!TryParseTypedNumber(t, v)) return fail(error, txtInvalidNumber, t);
        if (v < 0) return fail(error, txtValueMustBeGreaterOrEqual, t);
        out = v;
        return true;
    }

    my_w_string text(bool trim) const { return my_w_string(trim ? trimmed(m_text) : m_text); }

private:
    bool fail(std::string& error, const char16_t* slot, const std::u16string& t) const
    {
        error = "Row " + std::to_string(m_row) + ", " + platform::utf16ToUtf8(caption(m_field, false)) + ": " +
                platform::utf16ToUtf8(slot) + " [" + platform::utf16ToUtf8(t) + "]";
        return false;
    }

    int m_row;
    Field m_field;
    std::u16string m_text;
};

bool readPartField(part_as_number_2d& p, const CellReader& cell, Field f, std::string& error)
{
    switch (f) {
    case Field::Length: return cell.size(p.length, error);
    case Field::Width: return cell.size(p.width, error);
    case Field::Quantity: return cell.integer(p.quantity, 1, 0, txtValueMustBeGreaterThanZero, error);
    case Field::Material: p.material = cell.text(true); return true;
    case Field::Rotation: return cell.flag(p.allow_rotation, 1, error);
    case Field::Grain: return cell.flag(p.grain, 2, error);
    case Field::Label: p.label = cell.text(true); return true;
    case Field::BandTop: p.edge_band.top_name = cell.text(true); return true;
    case Field::BandLeft: p.edge_band.left_name = cell.text(true); return true;
    case Field::BandBottom: p.edge_band.bottom_name = cell.text(true); return true;
    case Field::BandRight: p.edge_band.right_name = cell.text(true); return true;
    case Field::GrindTop: return cell.size(p.grinding.top_thick, error);
    case Field::GrindLeft: return cell.size(p.grinding.left_thick, error);
    case Field::GrindBottom: return cell.size(p.grinding.bottom_thick, error);
    case Field::GrindRight: return cell.size(p.grinding.right_thick, error);
    case Field::Customer: p.customer = cell.text(false); return true;
    default: return true;
    }
}

bool readStockField(stock_as_number_2d& s, const CellReader& cell, Field f, std::string& error)
{
    switch (f) {
    case Field::Length: return cell.size(s.length, error);
    case Field::Width: return cell.size(s.width, error);
    case Field::Quantity: return cell.integer(s.quantity, 1, 0, txtValueMustBeGreaterThanZero, error);
    case Field::Material: s.material = cell.text(true); return true;
    case Field::Grain: return cell.flag(s.grain, 2, error);
    case Field::Label: s.label = cell.text(true); return true;
    case Field::Price: return cell.price(s.price, error);
    case Field::TrimTop: return cell.size(s.trim.top_thick, error);
    case Field::TrimLeft: return cell.size(s.trim.left_thick, error);
    case Field::TrimBottom: return cell.size(s.trim.bottom_thick, error);
    case Field::TrimRight: return cell.size(s.trim.right_thick, error);
    case Field::Priority: return cell.integer(s.priority, 0, 0, txtValueMustBeGreaterOrEqual, error);
    default: return true;
    }
}

// Rows whose length and width cells are both empty are passed over, as the
// import does.
template <typename Array, typename Record, typename ReadField>
bool buildRecords(const platform::SpreadsheetTable& table, const Layout& layout, Array& out, std::string& error,
                  ReadField readField)
{
    int lengthColumn = -1, widthColumn = -1;
    for (size_t i = 0; i < layout.columns.size(); ++i) {
        if (layout.columns[i] == Field::Length) lengthColumn = static_cast<int>(i) + 1;
        if (layout.columns[i] == Field::Width) widthColumn = static_cast<int>(i) + 1;
    }
    std::vector<int> rows;
    for (int r = layout.firstRow; r < table.rowCount(); ++r) {
        if (trimmed(cellText(table, r, lengthColumn)).empty() && trimmed(cellText(table, r, widthColumn)).empty())
            continue;
        rows.push_back(r);
        if (static_cast<int>(rows.size()) > exchange::kMaxExchangeRecords) {
            error = ownTextUtf8(ownTxtFileMoreRows, {std::to_string(exchange::kMaxExchangeRecords)});
            return false;
        }
    }
    Array built;
    built.resize(static_cast<int32_t>(rows.size()));
    for (size_t k = 0; k < rows.size(); ++k) {
        Record& record = built.items[k];
        for (size_t i = 0; i < layout.columns.size(); ++i) {
            const Field f = layout.columns[i];
            if (f == Field::None) continue;
            const CellReader cell(rows[k], f, cellText(table, rows[k], static_cast<int>(i) + 1));
            if (!readField(record, cell, f, error)) return false;
        }
    }
    out = built;
    return true;
}

bool isEmptyTable(const platform::SpreadsheetTable& table) { return usedColumns(table) == 0; }

std::string foreignLayoutMessage(bool demand)
{
    return ownTextUtf8(demand ? ownTxtTableNotDemandLayout : ownTxtTableNotStockLayout);
}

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
bool fitsWrittenLayout(const platform::SpreadsheetTable& table, const Layout& layout, bool demand)
{
    bool anyRow = false;
    for (int r = layout.firstRow; r < table.rowCount(); ++r) {
        bool blank = true;
        for (int c = 1; c < table.columnCount() && blank; ++c)
            blank = trimmed(cellText(table, r, c)).empty();
        if (blank)
            continue;
        anyRow = true;
        for (size_t i = 0; i < layout.columns.size(); ++i)
            if (alwaysWritten(layout.columns[i]) && trimmed(cellText(table, r, static_cast<int>(i) + 1)).empty())
                return false;
    }
    if (!anyRow)
        return false;
    std::string error;
    if (demand) {
        parts_array_2d parts;
        return buildRecords<parts_array_2d, part_as_number_2d>(
            table, layout, parts, error,
            [](part_as_number_2d& p, const CellReader& c, Field f, std::string& e) { return readPartField(p, c, f, e); });
    }
    stock_array_2d stock;
    return buildRecords<stock_array_2d, stock_as_number_2d>(
        table, layout, stock, error,
        [](stock_as_number_2d& s, const CellReader& c, Field f, std::string& e) { return readStockField(s, c, f, e); });
}

bool holdsDecimal(Field f)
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
    case Field::TrimRight:
    case Field::Price: return true;
    default: return false;
    }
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
    if (!layout || !fitsWrittenLayout(table, *layout, demand))
        return {};
    std::vector<int32_t> codes(static_cast<size_t>(std::max(table.columnCount(), 1)), 0);
    for (size_t i = 0; i < layout->columns.size() && i + 1 < codes.size(); ++i)
        codes[i + 1] = importCode(layout->columns[i], demand);
    return codes;
}

bool PartsFromExchangeTable(const platform::SpreadsheetTable& table, bool grainMode, parts_array_2d& parts,
                            std::string& error)
{
    if (isEmptyTable(table)) {
        parts.clear();
        return true;
    }
    std::optional<Layout> layout = titledLayout(table, kDemandFields);
    if (!layout) layout = untitledDemandLayout(table, grainMode);
    if (!layout) {
        error = foreignLayoutMessage(true);
        return false;
    }
    return buildRecords<parts_array_2d, part_as_number_2d>(
        table, *layout, parts, error,
        [](part_as_number_2d& p, const CellReader& c, Field f, std::string& e) { return readPartField(p, c, f, e); });
}

bool StockFromExchangeTable(const platform::SpreadsheetTable& table, bool grainMode, stock_array_2d& stock,
                            std::string& error)
{
    (void)grainMode; // the column count tells whether the grain column is there
    if (isEmptyTable(table)) {
        stock.clear();
        return true;
    }
    std::optional<Layout> layout = titledLayout(table, kStockFields);
    if (!layout) layout = untitledStockLayout(table);
    if (!layout) {
        error = foreignLayoutMessage(false);
        return false;
    }
    return buildRecords<stock_array_2d, stock_as_number_2d>(
        table, *layout, stock, error,
        [](stock_as_number_2d& s, const CellReader& c, Field f, std::string& e) { return readStockField(s, c, f, e); });
}
