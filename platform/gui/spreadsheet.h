#pragma once
// Spreadsheet files without a spreadsheet application: the first worksheet
// of an .xlsx or .xls file read into a table, and a table written as .xlsx.
// No library here writes .xls, so every workbook we write is .xlsx. Texts are
// always written as strings; formulas are never evaluated (a formula cell of
// an .xlsx reads as the value the file stored with it; the .xls library does
// not hand those values over, so such cells are named in the read's notice).

#include "platform/file_guard.h"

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

// A cell of a sheet by its zero-based row and column.
struct SpreadsheetCellRef {
    int row = 0;
    int column = 0;
    bool operator==(const SpreadsheetCellRef&) const = default;
};

// "B3" for row 2, column 1.
std::string spreadsheetCellName(int row, int column);
// The cells' names for a message: the first few, then how many more.
std::string spreadsheetCellList(const std::vector<SpreadsheetCellRef>& cells);

// A cell's text that the check of a read text (platform/xml_text.h,
// checkCellRead) changed, with the text as the file holds it and as it was
// read.
struct SpreadsheetTextNote {
    SpreadsheetCellRef cell;
    std::u16string asRead;
    std::u16string kept;
    unsigned changes = 0; // what the check changed (xmltext::ReadChange bits)
};

struct SpreadsheetReadResult {
    bool ok = false;
    std::string error; // for the user, when !ok
    SpreadsheetTable table;
    // Cells the file holds but whose values could not be read (formulas of
    // an .xls workbook); they are empty in the table. When there are any,
    // notice tells the user which they are.
    std::vector<SpreadsheetCellRef> unreadCells;
    std::string notice;
    // The cells' texts that the one check of a read text changed, in the
    // order read; for the caller to tell, with its own words.
    std::vector<SpreadsheetTextNote> textNotes;
};

// What a write changed so that every spreadsheet program can open the file.
struct SpreadsheetWriteNotes {
    std::vector<SpreadsheetCellRef> cutTexts;       // longer than a cell holds: cut at the limit
    std::vector<SpreadsheetCellRef> droppedNumbers; // infinite or not a number: left empty

    bool empty() const { return cutTexts.empty() && droppedNumbers.empty(); }
    // For the user; empty when nothing was changed.
    std::string message(const std::string& path) const;
};

// Limits on what a file may make us hold, whatever it claims.
inline constexpr int kSpreadsheetMaxRows = 1048576;
inline constexpr int kSpreadsheetMaxColumns = 16384;
inline constexpr long long kSpreadsheetMaxCells = 8'000'000;
// The most UTF-16 units a cell's text may hold in a workbook.
inline constexpr int kSpreadsheetMaxTextLength = 32767;

// The first worksheet of the file, chosen by its extension (.xlsx or .xls,
// any case); cell (0, 0) is A1. A file that cannot be read gives !ok and a
// message that names the fault, never a partial table. An .xls file is read
// in a separate process with limits on memory and time, so a damaged file
// that upsets the library gives a message instead of taking the program
// down.
SpreadsheetReadResult readSpreadsheet(const std::string& path);
SpreadsheetReadResult readXlsx(const std::string& path);
SpreadsheetReadResult readXls(const std::string& path);

// Writes the table as the only sheet of a new workbook, through a temporary
// file renamed over the target, so a failed write leaves an existing file as
// it was. Empty cells are left out. A number that is not finite is left out
// too, and a text longer than a cell holds is cut at the limit (never inside
// a surrogate pair): both are listed in notes, for the caller to tell the
// user. False with a message on failure; a write the guard refused
// (platform/file_guard.h) says why in `refused` too, and a write that
// failed hands back there the file and the system's errno.
bool writeXlsx(const std::string& path, const SpreadsheetTable& table, std::string* error = nullptr,
               SpreadsheetWriteNotes* notes = nullptr, WriteResult* refused = nullptr);

// A number in the one form every reader of the program takes back (see
// plainNumberText: no exponent, at most 15 significant digits, '.' as the
// point); "NaN", "INF" and "-INF" for what has no such form.
std::string formatSpreadsheetNumber(double value);
// A number cell read as a text: the fewest digits that read back as the
// cell's number (exactNumberText), so that a price typed with 16 digits
// comes in whole; "NaN", "INF" and "-INF" as above.
std::string spreadsheetNumberText(double value);

} // namespace platform
