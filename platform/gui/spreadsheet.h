#pragma once
// Spreadsheet files without a spreadsheet application: the first worksheet
// of an .xlsx or .xls file read into a table, and a table written as .xlsx.
// No library here writes .xls, so every workbook we write is .xlsx. Texts are
// always written as strings; formulas are never evaluated (a formula cell
// reads as the value the file stored with it).

#include <string>
#include <vector>

namespace platform {

struct SpreadsheetCell {
    enum class Kind { Empty, Text, Number };
    Kind kind = Kind::Empty;
    std::u16string text;
    double number = 0.0;

    bool isEmpty() const { return kind == Kind::Empty; }
};

// Rows by columns of cells, both counted from 0. Setting a cell outside the
// table grows it; reading one outside gives an empty cell.
class SpreadsheetTable {
public:
    SpreadsheetTable() = default;
    SpreadsheetTable(int rows, int columns) { resize(rows, columns); }

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int columnCount() const { return m_columns; }

    // Cells inside the new size keep their values.
    void resize(int rows, int columns);

    const SpreadsheetCell& cell(int row, int column) const;
    void setText(int row, int column, std::u16string text);
    void setNumber(int row, int column, double value);
    void clearCell(int row, int column);

private:
    SpreadsheetCell& at(int row, int column);

    // Each row is only as long as its last set cell; m_columns is the width
    // the table reports.
    std::vector<std::vector<SpreadsheetCell>> m_rows;
    int m_columns = 0;
};

struct SpreadsheetReadResult {
    bool ok = false;
    std::string error; // for the user, when !ok
    SpreadsheetTable table;
};

// Limits on what a file may make us hold, whatever it claims.
inline constexpr int kSpreadsheetMaxRows = 1048576;
inline constexpr int kSpreadsheetMaxColumns = 16384;
inline constexpr long long kSpreadsheetMaxCells = 8'000'000;

// The first worksheet of the file, chosen by its extension (.xlsx or .xls,
// any case); cell (0, 0) is A1. A file that cannot be read gives !ok and a
// message that names the fault, never a partial table.
SpreadsheetReadResult readSpreadsheet(const std::string& path);
SpreadsheetReadResult readXlsx(const std::string& path);
SpreadsheetReadResult readXls(const std::string& path);

// Writes the table as the only sheet of a new workbook, through a temporary
// file renamed over the target, so a failed write leaves an existing file as
// it was. Empty cells are left out. False with a message on failure.
bool writeXlsx(const std::string& path, const SpreadsheetTable& table, std::string* error = nullptr);

// A number as a sheet shows it in its general format: at most 15 significant
// digits, trailing zeros dropped, '.' as the decimal point.
std::string formatSpreadsheetNumber(double value);

} // namespace platform
