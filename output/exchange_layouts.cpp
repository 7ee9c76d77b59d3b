// The delimited-text and workbook layouts of demand and stock, as the
// writers produce them.

#include "output/exchange_files.h"
#include "output/exchange_internal.h"

#include "languages/own_text_file_details.h"
#include "model/fractional_text.h"
#include "platform/files.h"
#include "platform/text.h"

#include <cmath>
#include <iterator>

namespace {

std::string rowPrefix(int index) { return "Row " + std::to_string(index + 1) + ", "; }

bool finiteSize(const fractional_double& f) { return std::isfinite(f.whole); }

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
    std::string text = platform::exactNumberText(price);
    for (char& c : text)
        if (c == '.') c = decimal;
    return text;
}

// The title row above a demand's rows, the same in every language. It is
// what says whether the fifth column holds the grains or the rotations: the
// column holds the one of the mode the file was saved in, and a reader in
// the other mode must not take one for the other.
// A title is a field's name, or for a side of a band or a grinding the
// name and the side joined by a hyphen ("Grinding-Top"), as the import
// dialog names them in English.
struct Title {
    const char* name;
    const char* side;
};
constexpr Title kDemandTitles[] = {
    {"Length", ""},
    {"Width", ""},
    {"Quantity", ""},
    {"Material", ""},
    {"Rotation", ""}, // "Grain" in grain mode
    {"Label", ""},
    {"Bands for edges", "-Top"},
    {"Bands for edges", "-Left"},
    {"Bands for edges", "-Bottom"},
    {"Bands for edges", "-Right"},
    {"Grinding", "-Top"},
    {"Grinding", "-Left"},
    {"Grinding", "-Bottom"},
    {"Grinding", "-Right"},
    {"Customer", ""},
};
static_assert(std::size(kDemandTitles) == exchange::kDemandFileColumns);
constexpr int kDemandColumns = exchange::kDemandFileColumns;

std::string flagText(uint8_t flag) { return std::to_string(static_cast<int>(static_cast<int8_t>(flag))); }

// Every field is followed by the separator. Quoting only where the field
// would otherwise be split or end the line; other lines stay byte for byte
// what the earlier program wrote.
void appendField(std::string& line, std::string_view field, char separator)
{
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

void appendText(std::string& line, const my_w_string& text, char separator)
{
    appendField(line, EncodeUtf8(text.text), separator);
}

void setText(platform::SpreadsheetTable& table, int row, int column, const my_w_string& text)
{
    if (!text.empty()) table.setText(row, column, text.text);
}

void setAnsi(platform::SpreadsheetTable& table, int row, int column, const std::string& text)
{
    table.setText(row, column, platform::latin1ToUtf16(text));
}

} // namespace

namespace exchange {

std::string demandFileTitle(int column, bool grainMode)
{
    if (column < 0 || column >= kDemandFileColumns) return {};
    if (column == kDemandFileFlagColumn && grainMode) return "Grain";
    return std::string(kDemandTitles[column].name) + kDemandTitles[column].side;
}

std::string writeFailure(const std::u16string& path)
{
    const std::string file = platform::utf16ToUtf8(path);
    const std::string folder = platform::extractFilePath(file);
    if (!folder.empty() && !platform::folderExists(folder)) {
        const std::string bare = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
        if (platform::fileExists(bare)) return ownTextUtf8(ownTxtIsAFileNotAFolder, {bare});
        return ownTextUtf8(ownTxtFolderDoesNotExist, {folder});
    }
    return ownTextUtf8(ownTxtFileNotWrittenThere);
}

bool checkPartsFinite(const parts_array_2d& parts, std::string* error)
{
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
        if (!std::isfinite(s.price)) return failNotFinite(error, i, "Price");
    }
    return true;
}

bool checkComponentsFinite(const TSimpleExtraComponentsList* components, std::string* error)
{
    if (!components) return true;
    for (int32_t i = 0; i < components->count; ++i) {
        const simple_extra_component* c = components->GetAt(i);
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
    if (!exchange::checkPartsFinite(parts, error)) return false;
    std::string out;
    const char sep = listSeparator;
    for (int c = 0; c < kDemandColumns; ++c)
        appendField(out, exchange::demandFileTitle(c, grainMode), sep);
    out += "\r\n";
    for (int i = 0; i < parts.count; ++i) {
        const part_as_number_2d& p = parts.items[i];
        std::string line;
        appendField(line, sizeText(p.length, decimalSeparator), sep);
        appendField(line, sizeText(p.width, decimalSeparator), sep);
        appendField(line, std::to_string(p.quantity), sep);
        appendText(line, p.material, sep);
        appendField(line, flagText(grainMode ? p.grain : p.allow_rotation), sep);
        appendText(line, p.label, sep);
        appendText(line, p.edge_band.top_name, sep);
        appendText(line, p.edge_band.left_name, sep);
        appendText(line, p.edge_band.bottom_name, sep);
        appendText(line, p.edge_band.right_name, sep);
        appendField(line, sizeText(p.grinding.top_thick, decimalSeparator), sep);
        appendField(line, sizeText(p.grinding.left_thick, decimalSeparator), sep);
        appendField(line, sizeText(p.grinding.bottom_thick, decimalSeparator), sep);
        appendField(line, sizeText(p.grinding.right_thick, decimalSeparator), sep);
        appendText(line, p.customer, sep);
        out += line;
        out += "\r\n";
    }
    text.swap(out);
    return true;
}

bool stockText(const stock_array_2d& stock, char listSeparator, char decimalSeparator, std::string& text,
               std::string* error)
{
    if (!exchange::checkStockFinite(stock, error)) return false;
    std::string out;
    const char sep = listSeparator;
    for (int i = 0; i < stock.count; ++i) {
        const stock_as_number_2d& s = stock.items[i];
        std::string line;
        appendField(line, sizeText(s.length, decimalSeparator), sep);
        appendField(line, sizeText(s.width, decimalSeparator), sep);
        appendField(line, std::to_string(s.quantity), sep);
        appendText(line, s.material, sep);
        // The text line has its grain column whatever the grain mode.
        appendField(line, flagText(s.grain), sep);
        appendText(line, s.label, sep);
        appendField(line, priceText(s.price, decimalSeparator), sep);
        appendField(line, sizeText(s.trim.top_thick, decimalSeparator), sep);
        appendField(line, sizeText(s.trim.left_thick, decimalSeparator), sep);
        appendField(line, sizeText(s.trim.bottom_thick, decimalSeparator), sep);
        appendField(line, sizeText(s.trim.right_thick, decimalSeparator), sep);
        appendField(line, std::to_string(s.priority), sep);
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
    platform::SpreadsheetTable t(parts.count + 1, kDemandColumns);
    for (int c = 0; c < kDemandColumns; ++c)
        setAnsi(t, 0, c, exchange::demandFileTitle(c, grainMode));
    for (int row = 0; row < parts.count; ++row) {
        const int i = row + 1; // below the titles
        const part_as_number_2d& p = parts.items[row];
        setAnsi(t, i, 0, sizeText(p.length, decimalSeparator));
        setAnsi(t, i, 1, sizeText(p.width, decimalSeparator));
        t.setNumber(i, 2, p.quantity);
        setText(t, i, 3, p.material);
        t.setNumber(i, 4, static_cast<int8_t>(grainMode ? p.grain : p.allow_rotation));
        setText(t, i, 5, p.label);
        setText(t, i, 6, p.edge_band.top_name);
        setText(t, i, 7, p.edge_band.left_name);
        setText(t, i, 8, p.edge_band.bottom_name);
        setText(t, i, 9, p.edge_band.right_name);
        setAnsi(t, i, 10, sizeText(p.grinding.top_thick, decimalSeparator));
        setAnsi(t, i, 11, sizeText(p.grinding.left_thick, decimalSeparator));
        setAnsi(t, i, 12, sizeText(p.grinding.bottom_thick, decimalSeparator));
        setAnsi(t, i, 13, sizeText(p.grinding.right_thick, decimalSeparator));
        setText(t, i, 14, p.customer);
    }
    table = std::move(t);
    return true;
}

bool stockTable(const stock_array_2d& stock, char decimalSeparator, bool grainMode, platform::SpreadsheetTable& table,
                std::string* error)
{
    if (!exchange::checkStockFinite(stock, error)) return false;
    const int columns = grainMode ? 12 : 11;
    platform::SpreadsheetTable t(stock.count, stock.count > 0 ? columns : 0);
    for (int i = 0; i < stock.count; ++i) {
        const stock_as_number_2d& s = stock.items[i];
        int c = 0;
        setAnsi(t, i, c++, sizeText(s.length, decimalSeparator));
        setAnsi(t, i, c++, sizeText(s.width, decimalSeparator));
        t.setNumber(i, c++, s.quantity);
        setText(t, i, c++, s.material);
        if (grainMode) t.setNumber(i, c++, static_cast<int8_t>(s.grain));
        setText(t, i, c++, s.label);
        t.setNumber(i, c++, s.price);
        setAnsi(t, i, c++, sizeText(s.trim.top_thick, decimalSeparator));
        setAnsi(t, i, c++, sizeText(s.trim.left_thick, decimalSeparator));
        setAnsi(t, i, c++, sizeText(s.trim.bottom_thick, decimalSeparator));
        setAnsi(t, i, c++, sizeText(s.trim.right_thick, decimalSeparator));
        t.setNumber(i, c++, s.priority);
    }
    table = std::move(t);
    return true;
}

int ExportPartsToText(const parts_array_2d& parts, const std::u16string& path, char16_t listSeparator,
                      char16_t decimalSeparator, bool grainMode, std::string* error)
{
    std::string text;
    if (!partsText(parts, static_cast<char>(listSeparator & 0xFF), static_cast<char>(decimalSeparator & 0xFF),
                   grainMode, text, error))
        return 0;
    if (!platform::writeFileAtomic(platform::utf16ToUtf8(path), text)) {
        if (error) *error = exchange::writeFailure(path);
        return 0;
    }
    return 1;
}

int ExportStockToText(const stock_array_2d& stock, const std::u16string& path, char16_t listSeparator,
                      char16_t decimalSeparator, std::string* error)
{
    std::string text;
    if (!stockText(stock, static_cast<char>(listSeparator & 0xFF), static_cast<char>(decimalSeparator & 0xFF), text,
                   error))
        return 0;
    if (!platform::writeFileAtomic(platform::utf16ToUtf8(path), text)) {
        if (error) *error = exchange::writeFailure(path);
        return 0;
    }
    return 1;
}

namespace {

int writeWorkbook(const platform::SpreadsheetTable& table, const std::u16string& path, std::string* error,
                  platform::SpreadsheetWriteNotes* notes)
{
    std::string why;
    platform::SpreadsheetWriteNotes written;
    if (!platform::writeXlsx(platform::utf16ToUtf8(path), table, &why, &written)) {
        if (error) *error = why.empty() ? exchange::writeFailure(path) : why;
        return 0;
    }
    if (notes) *notes = std::move(written);
    return 1;
}

} // namespace

int ExportPartsToExcel(const parts_array_2d& parts, const std::u16string& path, char16_t decimalSeparator,
                       bool grainMode, std::string* error, platform::SpreadsheetWriteNotes* notes)
{
    platform::SpreadsheetTable table;
    if (!partsTable(parts, static_cast<char>(decimalSeparator & 0xFF), grainMode, table, error)) return 0;
    return writeWorkbook(table, path, error, notes);
}

int ExportStockToExcel(const stock_array_2d& stock, const std::u16string& path, char16_t decimalSeparator,
                       bool grainMode, std::string* error, platform::SpreadsheetWriteNotes* notes)
{
    platform::SpreadsheetTable table;
    if (!stockTable(stock, static_cast<char>(decimalSeparator & 0xFF), grainMode, table, error)) return 0;
    return writeWorkbook(table, path, error, notes);
}
