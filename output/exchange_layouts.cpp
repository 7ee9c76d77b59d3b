// The delimited-text and workbook layouts of demand and stock, as the
// writers produce them.

#include "output/exchange_files.h"
#include "output/exchange_internal.h"

#include "model/column_kinds.h"
#include "model/fractional_text.h"
#include "model/record_fields.h"
#include "output/exchange_columns.h"
#include "output/write_failure_reason.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/text.h"

#include <cmath>
#include <vector>

namespace {

// The index is zero-based and the text one-based, so the first record, index 0, is named "Row 1,
// ".
std::string rowPrefix(int index) { return "Row " + std::to_string(index + 1) + ", "; }

// A size is judged by its `whole` member alone; that is the member every finiteness check below
// passes through here.
bool finiteSize(const fractional_double& f) { return std::isfinite(f.whole); }

// Always returns false, so a check can end with `return failNotFinite(...)`; with a null `error`
// the caller only learns that the save failed.
bool failNotFinite(std::string* error, int index, const char* field)
{
    if (error)
        *error = rowPrefix(index) + field + ": the value is not a finite number, so the file was not written.";
    return false;
}

std::string sizeText(const fractional_double& f, char decimal) { return FormatFractionAnsi(f, decimal); }

// The price as typed: the fewest digits that read back as it, never an
// exponent, with the given decimal separator.
std::string priceText(double price, char decimal)
{
    // The platform text uses '.' as its decimal point, and each one is replaced: 12.5 with ','
    // becomes "12,5", and a whole price such as 40 has no point to replace.
    std::string text = platform::exactNumberText(price);
    for (char& c : text)
        if (c == '.') c = decimal;
    return text;
}

// The byte is read as signed before widening, so 255 becomes "-1" while 0 and 1 stay "0" and "1".
std::string flagText(uint8_t flag) { return std::to_string(static_cast<int>(static_cast<int8_t>(flag))); }

// Every field is followed by the separator. Quoting only where the field
// would otherwise be split or end the line; other lines stay byte for byte
// what the earlier program wrote.
void appendField(std::string& line, std::string_view field, char separator)
{
    // A field is quoted when it holds the separator, a double quote, CR or LF. With ';' the field
    // a"b is written "a""b"; and an empty field is just the separator.
    const bool quote = field.find(separator) != std::string_view::npos || field.find_first_of("\"\r\n") != std::string_view::npos;
    if (quote) {
        line.push_back('"');
        for (char c : field) {
            if (c == '"') line.push_back('"');
            line.push_back(c);
        }
        line.push_back('"');
    } else {
        line.append(field);
    }
    line.push_back(separator);
}

// The text is turned into UTF-8 before the quoting test, so the test runs on the same bytes that
// go into the file.
void appendText(std::string& line, const my_w_string& text, char separator)
{
    appendField(line, EncodeUtf8(text.text), separator);
}

// An empty text sets no cell at all, so the workbook keeps that cell blank rather than holding an
// empty string.
void setText(platform::SpreadsheetTable& table, int row, int column, const my_w_string& text)
{
    if (!text.empty()) table.setText(row, column, text.text);
}

// Sizes and titles are single-byte strings; they are widened as Latin-1 into the cell's UTF-16
// text.
void setAnsi(platform::SpreadsheetTable& table, int row, int column, const std::string& text)
{
    table.setText(row, column, platform::latin1ToUtf16(text));
}

// One field of a record as the files hold it: its member
// (model/record_fields.h) written by its kind (model/column_kinds.h).
struct FieldValue {
    // The kind decides which member of `place` the writers read (size, whole, flag, number or
    // text), so the two must come from the same field.
    ColumnKind kind;
    // Points into the record itself; the value is valid only while that record is.
    ConstFieldPlace place;
};

// Pairs a demand column's kind with the place of its member in this part; the stock overload below
// does the same for a sheet.
FieldValue valueOf(const part_as_number_2d& p, DemandField f) { return {demandColumnKind(f), placeOf(p, f)}; }

FieldValue valueOf(const stock_as_number_2d& s, StockField f) { return {stockColumnKind(f), placeOf(s, f)}; }

// A field of the delimited line: sizes in the fraction file form, counts
// and flags (255, not set, as -1) in decimal, texts in UTF-8, a price in
// the fewest digits that read back as it.
void appendValue(std::string& line, const FieldValue& v, char separator, char decimal)
{
    // Every case appends exactly one field, so each line has one field per column whatever the
    // values.
    switch (v.kind.kind) {
    case CellKind::Size: appendField(line, sizeText(*v.place.size, decimal), separator); break;
    case CellKind::WholeNumber: appendField(line, std::to_string(*v.place.whole), separator); break;
    case CellKind::Grain:
    case CellKind::CheckBox: appendField(line, flagText(*v.place.flag), separator); break;
    case CellKind::Price:
    case CellKind::Decimal: appendField(line, priceText(*v.place.number, decimal), separator); break;
    case CellKind::ListedName:
    case CellKind::Text: appendText(line, *v.place.text, separator); break;
    // A column with no kind still writes its separator, which keeps the later columns in their
    // places.
    case CellKind::None: appendField(line, {}, separator); break;
    }
}

// A cell of the workbook: sizes are texts (a fraction keeps its form),
// counts, flags and the price numbers, texts texts (an empty one no cell).
void setValue(platform::SpreadsheetTable& table, int row, int column, const FieldValue& v, char decimal)
{
    // Unlike the text line, a column with no kind or an empty text leaves its cell unset.
    switch (v.kind.kind) {
    case CellKind::Size: setAnsi(table, row, column, sizeText(*v.place.size, decimal)); break;
    case CellKind::WholeNumber: table.setNumber(row, column, *v.place.whole); break;
    case CellKind::Grain:
    // Written as a signed number, so the workbook also holds 255 as -1, matching the text form.
    case CellKind::CheckBox: table.setNumber(row, column, static_cast<int8_t>(*v.place.flag)); break;
    case CellKind::Price:
    case CellKind::Decimal: table.setNumber(row, column, *v.place.number); break;
    case CellKind::ListedName:
    case CellKind::Text: setText(table, row, column, *v.place.text); break;
    case CellKind::None: break;
    }
}

} // namespace

namespace exchange {

// The path is taken from the argument only when the result names none, so a path the write result
// already carries is kept.
std::string writeFailure(const std::u16string& path, platform::WriteResult failed)
{
    if (failed.path.empty())
        failed.path = platform::utf16ToUtf8(path);
    return platform::utf16ToUtf8(writeFailureReason(failed));
}

bool checkPartsFinite(const parts_array_2d& parts, std::string* error)
{
    // Records are checked in order and the first bad field ends the check; any of the four
    // grinding or band sides is reported under the one name.
    for (int i = 0; i < parts.count; ++i) {
        const part_as_number_2d& p = parts.items[i];
        if (!finiteSize(p.length)) return failNotFinite(error, i, "Length");
        if (!finiteSize(p.width)) return failNotFinite(error, i, "Width");
        if (!finiteSize(p.grinding.top_thick) || !finiteSize(p.grinding.left_thick) ||
            !finiteSize(p.grinding.bottom_thick) || !finiteSize(p.grinding.right_thick))
            return failNotFinite(error, i, "Grinding");
        if (!finiteSize(p.edge_band.top_thick) || !finiteSize(p.edge_band.left_thick) ||
            !finiteSize(p.edge_band.bottom_thick) || !finiteSize(p.edge_band.right_thick))
            return failNotFinite(error, i, "Bands for edges");
        // The angles a1 and a2 are checked although no exchange column above names them.
        if (!std::isfinite(p.a1) || !std::isfinite(p.a2)) return failNotFinite(error, i, "Angle");
    }
    return true;
}

bool checkStockFinite(const stock_array_2d& stock, std::string* error)
{
    for (int i = 0; i < stock.count; ++i) {
        const stock_as_number_2d& s = stock.items[i];
        if (!finiteSize(s.length)) return failNotFinite(error, i, "Length");
        if (!finiteSize(s.width)) return failNotFinite(error, i, "Width");
        if (!finiteSize(s.trim.top_thick) || !finiteSize(s.trim.left_thick) || !finiteSize(s.trim.bottom_thick) ||
            !finiteSize(s.trim.right_thick))
            return failNotFinite(error, i, "Trim");
        // The trim sides are reported as one field, and the price is checked as a plain double.
        if (!std::isfinite(s.price)) return failNotFinite(error, i, "Price");
    }
    return true;
}

bool checkComponentsFinite(const TSimpleExtraComponentsList* components, std::string* error)
{
    // No list means nothing to write, which counts as passing.
    if (!components) return true;
    for (int32_t i = 0; i < components->count; ++i) {
        const simple_extra_component* c = components->GetAt(i);
        // A null entry in the list is skipped, not reported.
        if (c && !std::isfinite(c->quantity)) {
            if (error)
                *error = "Extra component " + std::to_string(i + 1) + " (" + platform::utf16ToUtf8(c->name.text) +
                         "), quantity: the value is not a finite number, so the file was not written.";
            return false;
        }
    }
    return true;
}

} // namespace exchange

std::string EncodeUtf8(std::u16string_view text) { return platform::utf16ToUtf8(text); }

std::u16string DecodeUtf8(std::string_view bytes) { return platform::utf8ToUtf16(bytes); }

bool partsText(const parts_array_2d& parts, char listSeparator, char decimalSeparator, bool grainMode,
               std::string& text, std::string* error)
{
    // The check runs before anything is built, so a failed demand leaves `text` as it was.
    if (!exchange::checkPartsFinite(parts, error)) return false;
    const std::vector<ExchangeColumn> columns = demandExchangeColumns(grainMode);
    std::string out;
    // The title row is written even for an empty demand, which then gives a file of that one line.
    for (const ExchangeColumn& c : columns)
        appendField(out, c.fileTitle, listSeparator);
    out += "\r\n";
    for (int i = 0; i < parts.count; ++i) {
        std::string line;
        for (const ExchangeColumn& c : columns)
            appendValue(line, valueOf(parts.items[i], DemandField(c.field)), listSeparator, decimalSeparator);
        out += line;
        out += "\r\n";
    }
    // The caller's text is replaced only once the whole file has been built.
    text.swap(out);
    return true;
}

bool stockText(const stock_array_2d& stock, char listSeparator, char decimalSeparator, std::string& text,
               std::string* error)
{
    if (!exchange::checkStockFinite(stock, error)) return false;
    // The text line has its grain column whatever the grain mode.
    const std::vector<ExchangeColumn> columns = stockExchangeColumns(true);
    std::string out;
    // Stock has no title row, so an empty stock gives an empty text.
    for (int i = 0; i < stock.count; ++i) {
        std::string line;
        for (const ExchangeColumn& c : columns)
            appendValue(line, valueOf(stock.items[i], StockField(c.field)), listSeparator, decimalSeparator);
        out += line;
        out += "\r\n";
    }
    text.swap(out);
    return true;
}

bool partsTable(const parts_array_2d& parts, char decimalSeparator, bool grainMode, platform::SpreadsheetTable& table,
                std::string* error)
{
    if (!exchange::checkPartsFinite(parts, error)) return false;
    const std::vector<ExchangeColumn> columns = demandExchangeColumns(grainMode);
    // The title row first, then a record a row below it.
    platform::SpreadsheetTable t(parts.count + 1, static_cast<int>(columns.size()));
    for (size_t c = 0; c < columns.size(); ++c)
        setAnsi(t, 0, static_cast<int>(c), columns[c].fileTitle);
    for (int i = 0; i < parts.count; ++i)
        for (size_t c = 0; c < columns.size(); ++c)
            setValue(t, i + 1, static_cast<int>(c), valueOf(parts.items[i], DemandField(columns[c].field)),
                     decimalSeparator);
    table = std::move(t);
    return true;
}

bool stockTable(const stock_array_2d& stock, char decimalSeparator, bool grainMode, platform::SpreadsheetTable& table,
                std::string* error)
{
    if (!exchange::checkStockFinite(stock, error)) return false;
    // The grain is the sheet's, whatever the mode shows: a workbook without
    // it would open with every sheet's grain gone. Both readers take the
    // grain column in either mode, and a workbook without it still reads.
    (void)grainMode;
    const std::vector<ExchangeColumn> columns = stockExchangeColumns(true);
    // An empty stock gives a table of no rows and no columns; 3 sheets give 3 rows of the full
    // column set, from row 0.
    platform::SpreadsheetTable t(stock.count, stock.count > 0 ? static_cast<int>(columns.size()) : 0);
    for (int i = 0; i < stock.count; ++i)
        for (size_t c = 0; c < columns.size(); ++c)
            setValue(t, i, static_cast<int>(c), valueOf(stock.items[i], StockField(columns[c].field)),
                     decimalSeparator);
    table = std::move(t);
    return true;
}

int ExportPartsToText(const parts_array_2d& parts, const std::u16string& path, char16_t listSeparator,
                      char16_t decimalSeparator, bool grainMode, std::string* error)
{
    std::string text;
    // Only the low byte of each UTF-16 separator is kept, so u';' becomes ';' and u',' becomes
    // ','.
    if (!partsText(parts, static_cast<char>(listSeparator & 0xFF), static_cast<char>(decimalSeparator & 0xFF),
                   grainMode, text, error))
        return 0;
    // The result tests false when the write failed; the reason, with the path, then goes to
    // `error` for the caller's message.
    if (const platform::WriteResult written = platform::writeFileAtomic(platform::utf16ToUtf8(path), text); !written) {
        if (error) *error = exchange::writeFailure(path, written);
        return 0;
    }
    return 1;
}

int ExportStockToText(const stock_array_2d& stock, const std::u16string& path, char16_t listSeparator,
                      char16_t decimalSeparator, std::string* error, platform::WriteResult* refused)
{
    std::string text;
    if (!stockText(stock, static_cast<char>(listSeparator & 0xFF), static_cast<char>(decimalSeparator & 0xFF), text,
                   error))
        return 0;
    if (const platform::WriteResult written = platform::writeFileAtomic(platform::utf16ToUtf8(path), text); !written) {
        if (error) *error = exchange::writeFailure(path, written);
        // `refused` receives the write result for any failed write, and is left untouched when the
        // text could not be built.
        if (refused) *refused = written;
        return 0;
    }
    return 1;
}

namespace {

int writeWorkbook(const platform::SpreadsheetTable& table, const std::u16string& path, std::string* error,
                  platform::SpreadsheetWriteNotes* notes, platform::WriteResult* refused = nullptr)
{
    // The workbook writer's true or false becomes the 1 or 0 the export functions return.
    return writeWorkbookSaid(platform::utf16ToUtf8(path), table, error, notes, refused) ? 1 : 0;
}

} // namespace

int ExportPartsToExcel(const parts_array_2d& parts, const std::u16string& path, char16_t decimalSeparator,
                       bool grainMode, std::string* error, platform::SpreadsheetWriteNotes* notes)
{
    platform::SpreadsheetTable table;
    // A value that is not finite stops the save before any file is touched.
    if (!partsTable(parts, static_cast<char>(decimalSeparator & 0xFF), grainMode, table, error)) return 0;
    return writeWorkbook(table, path, error, notes);
}

int ExportStockToExcel(const stock_array_2d& stock, const std::u16string& path, char16_t decimalSeparator,
                       bool grainMode, std::string* error, platform::SpreadsheetWriteNotes* notes,
                       platform::WriteResult* refused)
{
    platform::SpreadsheetTable table;
    if (!stockTable(stock, static_cast<char>(decimalSeparator & 0xFF), grainMode, table, error)) return 0;
    // Unlike the demand workbook, the stock one passes `refused` on, so SaveStockWithBackup can
    // report a write the guard refused.
    return writeWorkbook(table, path, error, notes, refused);
}
