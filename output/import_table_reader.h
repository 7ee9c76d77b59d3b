#pragma once
// Reading a demand or stock table for the import preview, from a delimited
// text file or from the first worksheet of a spreadsheet file. The preview is
// returned as a table laid out as the import dialog's grid shows it; copying
// it into the dialog's grid is the dialog's business.
//
// Layout of the preview table:
//  - row 0: the header row of field names; the readers write nothing into it
//    (its cells in columns that a read removes go, those it adds come empty);
//  - rows 1 to n: one per data line or sheet row, in file order;
//  - column 0 of a data row: the row's number from 1, as a number cell;
//  - columns 1 to m: the fields of the line or the cells of the row, as texts.

#include "platform/gui/spreadsheet.h"

#include <string>
#include <string_view>
#include <vector>

// The largest table the import takes, whatever a file claims or holds: far
// beyond any demand or stock, yet small enough for the preview grid to show.
// A larger table is refused with a message before its preview is made.
inline constexpr int kMaxImportRows = 100000; // data rows, the header row not counted
inline constexpr int kMaxImportColumns = 1024;
inline constexpr long long kMaxImportCells = 2'000'000;
// A delimited file larger than this is not read at all.
inline constexpr long long kMaxImportFileBytes = 16LL * 1024 * 1024;

enum class FieldEnd {
    Separator, // more fields of the same line follow
    LineEnd,   // a line feed ended the field and its line
    TextEnd,   // the text ended inside the field: it is the line's last
};

// Reads the field starting at `pos` and moves `pos` past the character that
// ended it. A field written in quotes (it started with a quote and its
// closing quote is followed by the separator, a line end or the end of the
// text) is read without them, a doubled quote as one, and may hold the
// separator and line feeds; any other field is taken byte for byte.
FieldEnd SplitField(std::string_view text, size_t& pos, char separator, std::string& field);

// A text-mode read: each CR LF pair is one line feed.
std::string withLineFeeds(std::string_view bytes);

// The separator of a file marked UTF-16: a spreadsheet program's "Unicode
// text" is split at tabs, and is known by a tab outside the quoted fields of
// its first line (quoted as SplitField takes a field: a quote inside a field
// quotes nothing); any other such file is split at `separator`. The text is
// the file's as the import reads it, its CR LF pairs already line feeds
// (withLineFeeds): before a CR a closing quote is no field end.
char UnicodeTextSeparator(std::string_view text, char separator);

// Whether a line of `length` bytes (a CR LF pair counted as one) is passed
// over as no row: four bytes or less, line feed included, as a blank line
// or a line of separators is. In a marked file a byte that is no UTF-8
// stands for what the file held (half a surrogate pair, the odd last byte of
// UTF-16) and is told as it is replaced, so a line that holds one is read.
bool ShortLinePassedOver(std::string_view line, size_t length, bool marked);

// How the fields of a delimited file become cell texts, for every reader of
// one (the import's preview, the extra components' library): a field that is
// UTF-8 is read so, and one that is not in the Windows code page 1252,
// unless the file starts with the mark that says it is UTF-8 (the caller
// drops the mark; a file marked UTF-16 it reads into UTF-8, which the mark
// of UTF-16 vouches for as well). Marked, bytes that are no UTF-8 (those of
// a surrogate among them) are U+FFFD. Each field goes through the one check of a read text (a
// tab or a line break inside becomes a space, bytes that are no UTF-8
// become U+FFFD; a NUL or another control stays, for the cell's check to
// refuse), and what the check changed is noted with the field's place, as
// is each field read in the code page. notice() tells both, the code page
// first.
class DelimitedFieldReader {
public:
    // `fromUtf16`: the text was read from a file in UTF-16 (utf16ByMark),
    // which vouches for UTF-8 as the mark does, and its stand-ins for what
    // could not be read are told as the file holds them.
    explicit DelimitedFieldReader(bool markedUtf8 = false, bool fromUtf16 = false);

    // The field as text, unchecked: for weighing how a line splits.
    std::u16string decode(std::string_view field) const;
    // The field as it goes into a cell, a change noted at `cell` (row: the
    // file's line from 0; column: the field from 0).
    std::u16string take(std::string_view field, platform::SpreadsheetCellRef cell);
    // The notes taken so far, and a way to drop those of a line passed over.
    struct NoteCount {
        size_t changed = 0;
        size_t codePage = 0;
    };
    NoteCount noteCount() const { return {m_notes.size(), m_codePage.size()}; }
    void dropNotesFrom(NoteCount count);
    // For the person, empty when every field was UTF-8 and none changed.
    std::string notice(const std::string& path) const;

private:
    bool inCodePage(std::string_view field) const;

    bool m_marked = false;
    bool m_utf16 = false;
    std::vector<platform::SpreadsheetTextNote> m_notes;
    std::vector<platform::SpreadsheetTextNote> m_codePage;
};

// Replaces the preview's data rows and columns by the lines of a delimited
// text file, each field in UTF-8 or, when it is none, in the Windows code
// page 1252 (DelimitedFieldReader); a byte order mark at its start is
// dropped, and one of UTF-16 (little- or big-endian) has the file read as
// UTF-16, split at tabs where it is a spreadsheet program's "Unicode text"
// (UnicodeTextSeparator). Short lines are passed over (ShortLinePassedOver);
// each field goes through the one check of a read text (a tab or a line
// break inside it becomes a space; a NUL stays, for the cell's check to
// refuse as any control character) and is trimmed of its blanks. 1,
// or 0 when the file cannot be read or its table is larger than the import
// takes (the preview is then unchanged and error, when given, says why).
// notice, when given, names the fields read in the code page, and
// every field the check changed by its line and place
// ("B3": the second field of the third line); it is empty otherwise.
int ReadCsvToGrid(platform::SpreadsheetTable& grid, const std::string& path, char separator,
                  std::string* error = nullptr, std::string* notice = nullptr);

// Replaces the preview's data rows and columns by the used cells of the
// first worksheet of an .xlsx or .xls file: the smallest block that holds
// every non-empty cell, its top left cell going to row 1, column 1. Each cell
// is the text the sheet shows: texts untrimmed, numbers in the general
// format with the user's decimal separator. An empty sheet leaves an empty
// preview. False with a message for the user when the file cannot be read
// or its used block is larger than the import takes; the preview is then
// unchanged. When the read succeeded but some cells'
// values could not be taken (formulas of an .xls workbook), or the one
// check of a read text changed a cell's text (a tab or a line break
// becomes a space, as in every file read), notice gets a message
// naming them, for the caller to show; otherwise it is cleared.
bool ImportExcelToGrid(platform::SpreadsheetTable& grid, const std::string& path, std::string* error = nullptr,
                       std::string* notice = nullptr);

// The reader the file's extension (any case) asks for: ".XLS" and ".XLSX" as
// spreadsheets, ".CSV" as delimited text with the given separator. False,
// with a message, for another extension or a failed read; the preview is
// then unchanged. notice as for ImportExcelToGrid and ReadCsvToGrid.
bool ReadTableForImport(platform::SpreadsheetTable& grid, const std::string& path, char separator, std::string* error = nullptr,
                        std::string* notice = nullptr);
