#include "output/import_table_reader.h"

#include "model/cell_checks.h"
#include "output/cell_refusal.h"

#include "languages/own_text_file_details.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "platform/xml_text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool isLineEnd(std::string_view text, size_t i) { return i >= text.size() || text[i] == '\n'; }

// The class library's trim: every character up to the blank goes.
// Blanks at the ends go; a control character stays for the check of the
// cell to refuse, as typing and pasting refuse it.
std::u16string trimBlanks(std::u16string_view s)
{
    return std::u16string(trimCellBlanks(s));
}

// The quoted field at pos, or false with nothing consumed when its quotes
// do not close right before a field end: then it was not written quoted.
bool readQuoted(std::string_view text, size_t& pos, char separator, std::string& field)
{
    std::string value;
    for (size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] != '"') {
            value.push_back(text[i]);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '"') {
            value.push_back('"');
            ++i;
            continue;
        }
        if (!isLineEnd(text, i + 1) && text[i + 1] != separator) return false;
        field = std::move(value);
        pos = i + 1;
        return true;
    }
    return false;
}

// The preview's fixed row and column stay; every data row and data column
// goes.
void keepFixedCells(platform::SpreadsheetTable& grid)
{
    grid.resize(1, 1);
}

// False, with the reason, for a table larger than the import takes; checked
// before the preview is made. A count that stopped past its limit is
// `capped`: the table has more than that.
bool tableFits(long long rows, long long columns, std::string* error, bool capped = false)
{
    if (rows <= kMaxImportRows && columns <= kMaxImportColumns && rows * columns <= kMaxImportCells) return true;
    if (error)
        *error = ownTextUtf8(ownTxtImportTableTooLarge,
                             {std::to_string(rows), capped ? ownTextUtf8(ownTxtMoreThan, {std::to_string(kMaxImportColumns)})
                                                           : std::to_string(columns)}) +
                 " " +
                 ownTextUtf8(ownTxtImportAtMost, {std::to_string(kMaxImportRows), std::to_string(kMaxImportColumns),
                                                  std::to_string(kMaxImportCells)});
    return false;
}

} // namespace

std::string withLineFeeds(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text.push_back(bytes[i]);
    }
    return text;
}

FieldEnd SplitField(std::string_view text, size_t& pos, char separator, std::string& field)
{
    field.clear();
    if (pos < text.size() && text[pos] == '"' && readQuoted(text, pos, separator, field)) {
        // pos is at the field's end character
    } else {
        size_t end = pos;
        while (end < text.size() && text[end] != separator && text[end] != '\n') ++end;
        field.assign(text.substr(std::min(pos, text.size()), end - std::min(pos, text.size())));
        pos = end;
    }
    if (pos >= text.size()) {
        pos = text.size();
        return FieldEnd::TextEnd;
    }
    const char end = text[pos++];
    return end == '\n' ? FieldEnd::LineEnd : FieldEnd::Separator;
}

char UnicodeTextSeparator(std::string_view text, char separator)
{
    // The first line's fields as the field reader takes them: a quote opens
    // a quoted field only at the field's start and where it closes right
    // before a field end (at a tab, or at the desktop's separator, as that
    // reading would take it), so a tab inside such a field is its own; a
    // quote anywhere else is a character of its field ("5\" pipe"), and a
    // tab after it splits.
    for (size_t pos = 0; pos < text.size();) {
        std::string quoted;
        size_t end = pos;
        if (text[pos] == '"' && (readQuoted(text, end, '\t', quoted) || readQuoted(text, end, separator, quoted)))
            pos = end;
        else
            while (pos < text.size() && text[pos] != '\t' && text[pos] != separator && text[pos] != '\n') ++pos;
        if (pos >= text.size() || text[pos] == '\n')
            break;
        if (text[pos] == '\t')
            return '\t';
        ++pos;
    }
    return separator;
}

bool ShortLinePassedOver(std::string_view line, size_t length, bool marked)
{
    return length <= 4 && !(marked && !platform::isUtf8(line));
}

namespace {

// What a read tells beyond its table: the texts the one check of a read
// text changed, and before them, for a delimited file, its fields that were
// no UTF-8.
std::string readTextsNotice(const std::string& path, const std::vector<platform::SpreadsheetTextNote>& notes,
                            std::string said = std::string(), bool fromUtf16 = false)
{
    const std::string texts = tableTextNotesMessage(platform::utf8ToUtf16(path), notes, fromUtf16).toStdString();
    if (!texts.empty()) {
        if (!said.empty()) said += "\n\n";
        said += texts;
    }
    return said;
}

void appendReadNotice(std::string* notice, const std::string& said)
{
    if (!notice || said.empty())
        return;
    if (!notice->empty()) *notice += "\n\n";
    *notice += said;
}

} // namespace

// A field that is no UTF-8 was written in a Windows program's 8-bit code
// page: a Western workshop's is 1252, and read so "T\xFCr" is "Tür" where
// UTF-8 would make "T\uFFFDr" of it. Each field is weighed alone: a file
// kept in UTF-8 and added to by such a program holds both, and reading it
// whole in the code page would garble every letter written right.
DelimitedFieldReader::DelimitedFieldReader(bool markedUtf8, bool fromUtf16)
    : m_marked(markedUtf8 || fromUtf16), m_utf16(fromUtf16)
{
}

bool DelimitedFieldReader::inCodePage(std::string_view field) const
{
    return !m_marked && !platform::isUtf8(field);
}

namespace {

// A field in UTF-8. No reference stands in a delimited file, so the bytes a
// surrogate would have (ED A0 BD ED B8 80, as a CESU-8 writer puts a
// character beyond U+FFFF) are no UTF-8 like any other such bytes: U+FFFD,
// told. A NUL stays itself, for the cell's check to name.
platform::xmltext::ReadText utf8Field(std::string_view field)
{
    const std::string_view whole = field;
    platform::xmltext::ReadText read;
    for (;;) {
        const size_t nul = field.find('\0');
        const std::string_view piece = field.substr(0, nul);
        read.text += platform::utf8ToUtf16(piece);
        read.notUtf8 = read.notUtf8 || platform::firstIllFormedUtf8(piece) != std::string_view::npos;
        if (nul == std::string_view::npos) {
            if (read.notUtf8)
                read.held = platform::xmltext::heldWithByteCodes(whole, false);
            return read;
        }
        read.text.push_back(u'\0');
        field.remove_prefix(nul + 1);
    }
}

// A field of a file read from UTF-16 (platform::utf16ByMark): what could
// not be read there (half a surrogate pair, an odd last byte) is U+FFFD,
// and the message shows the unit or the byte as the file holds it, not the
// stand-in the UTF-8 carried it in.
platform::xmltext::ReadText utf16Field(std::string_view field)
{
    platform::xmltext::ReadText read;
    std::u16string held;
    size_t start = 0;
    for (size_t i = 0; i < field.size();) {
        std::u16string unit;
        const size_t length = platform::unreadableUtf16At(field, i, &unit);
        if (length == 0) {
            ++i;
            continue;
        }
        const std::u16string before = utf8Field(field.substr(start, i - start)).text;
        read.text += before;
        read.text.push_back(u'\uFFFD');
        held += before;
        held += unit;
        read.notUtf16 = true;
        i += length;
        start = i;
    }
    const std::u16string rest = utf8Field(field.substr(start)).text;
    read.text += rest;
    if (read.notUtf16)
        read.held = held + rest;
    return read;
}

// A field in the code page as the file holds it, for the message: each
// byte the code page leaves undefined by its code.
std::u16string heldInCodePage(std::string_view field)
{
    std::u16string held;
    for (const char b : field) {
        bool undefined = false;
        const std::u16string c = platform::cp1252ToUtf16(std::string_view(&b, 1), &undefined);
        held += undefined ? platform::xmltext::heldWithByteCodes(std::string_view(&b, 1)) : c;
    }
    return held;
}

} // namespace

std::u16string DelimitedFieldReader::decode(std::string_view field) const
{
    if (m_utf16)
        return utf16Field(field).text;
    return inCodePage(field) ? platform::cp1252ToUtf16(field) : utf8Field(field).text;
}

std::u16string DelimitedFieldReader::take(std::string_view field, platform::SpreadsheetCellRef cell)
{
    platform::xmltext::ReadText read;
    if (m_utf16) {
        read = utf16Field(field);
    } else if (inCodePage(field)) {
        read.text = platform::cp1252ToUtf16(field, &read.notUtf8);
        m_codePage.push_back({cell, read.text, {}});
        if (read.notUtf8)
            read.held = heldInCodePage(field);
    } else {
        read = utf8Field(field);
    }
    platform::xmltext::CheckedText checked = platform::xmltext::checkCellRead(std::move(read));
    if (checked.verdict == platform::xmltext::ReadVerdict::Changed)
        m_notes.push_back({cell, checked.asRead, checked.text, checked.changes});
    return std::move(checked.text);
}

void DelimitedFieldReader::dropNotesFrom(NoteCount count)
{
    if (count.changed < m_notes.size()) m_notes.resize(count.changed);
    if (count.codePage < m_codePage.size()) m_codePage.resize(count.codePage);
}

std::string DelimitedFieldReader::notice(const std::string& path) const
{
    return readTextsNotice(path, m_notes, tableCodePageMessage(platform::utf8ToUtf16(path), m_codePage).toStdString(),
                           m_utf16);
}

int ReadCsvToGrid(platform::SpreadsheetTable& grid, const std::string& path, char separator, std::string* error,
                  std::string* notice)
{
    if (notice) notice->clear();
    const int64_t size = platform::fileSize(path);
    if (size > kMaxImportFileBytes) {
        if (error)
            *error = ownTextUtf8(ownTxtImportFileTooLarge, {std::to_string(kMaxImportFileBytes / (1024 * 1024))});
        return 0;
    }
    std::string bytes;
    if (!platform::readFile(path, bytes)) {
        if (error) *error = ownTextUtf8(ownTxtCannotOpenTheFile, {path});
        return 0;
    }
    // The mark a spreadsheet program writes before "CSV UTF-8" is no part of
    // the first field: left there, it would keep a title row from being
    // known as one. Its "Unicode text" is UTF-16, told by its mark too.
    std::string_view unmarked = bytes;
    std::string fromUtf16;
    const bool utf16 = platform::utf16ByMark(unmarked, fromUtf16);
    if (utf16)
        unmarked = fromUtf16;
    const bool marked = utf16 || platform::dropByteOrderMark(unmarked);
    const std::string text = withLineFeeds(unmarked);
    if (utf16)
        separator = UnicodeTextSeparator(text, separator);
    bytes.clear();
    fromUtf16.clear();

    // The table is measured before anything is made of it, so that a file of
    // endless lines or fields is refused without being held: the fields of a
    // line are counted, not kept, and the count stops past the limit.
    long long rows = 0, columns = 0;
    std::string field;
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        long long fields = 0;
        FieldEnd end;
        do {
            end = SplitField(text, pos, separator, field);
            ++fields;
        } while (end == FieldEnd::Separator && fields <= kMaxImportColumns);
        while (end == FieldEnd::Separator) end = SplitField(text, pos, separator, field);
        if (ShortLinePassedOver(std::string_view(text).substr(start, pos - start), pos - start, marked)) continue;
        ++rows;
        columns = std::max(columns, fields);
        if (!tableFits(rows, columns, error, columns > kMaxImportColumns)) return 0;
    }

    DelimitedFieldReader fieldReader(marked, utf16);
    keepFixedCells(grid);
    int row = 0;
    int line = -1;
    size_t pos = 0;
    while (pos < text.size()) {
        ++line;
        const size_t start = pos;
        // Fields are gathered before the row is added, since a short line is
        // passed over as a whole.
        std::vector<std::string> fields;
        FieldEnd end;
        do {
            end = SplitField(text, pos, separator, field);
            fields.push_back(field);
        } while (end == FieldEnd::Separator);
        if (ShortLinePassedOver(std::string_view(text).substr(start, pos - start), pos - start, marked)) continue;

        ++row;
        grid.setNumber(row, 0, row);
        for (size_t k = 0; k < fields.size(); ++k)
            grid.setText(row, static_cast<int>(k) + 1,
                         trimBlanks(fieldReader.take(fields[k], {line, static_cast<int>(k)})));
    }
    appendReadNotice(notice, fieldReader.notice(path));
    return 1;
}

bool ImportExcelToGrid(platform::SpreadsheetTable& grid, const std::string& path, std::string* error, std::string* notice)
{
    if (notice) notice->clear();
    const platform::SpreadsheetReadResult read = platform::readSpreadsheet(path);
    if (!read.ok) {
        if (error) *error = read.error;
        return false;
    }
    if (notice) *notice = read.notice;
    appendReadNotice(notice, readTextsNotice(path, read.textNotes));
    const platform::SpreadsheetTable& sheet = read.table;

    // The used block: a sheet may start anywhere, and what lies before its
    // first used row and column is empty.
    int firstRow = sheet.rowCount(), firstColumn = sheet.columnCount();
    int lastRow = -1, lastColumn = -1;
    for (int r = 0; r < sheet.rowCount(); ++r) {
        for (int c = 0; c < sheet.columnCount(); ++c) {
            if (sheet.cell(r, c).isEmpty()) continue;
            firstRow = std::min(firstRow, r);
            lastRow = std::max(lastRow, r);
            firstColumn = std::min(firstColumn, c);
            lastColumn = std::max(lastColumn, c);
        }
    }
    if (lastRow < 0) {
        keepFixedCells(grid);
        return true;
    }

    const char decimal = platform::decimalSeparator();
    const int rows = lastRow - firstRow + 1;
    const int columns = lastColumn - firstColumn + 1;
    // Two cells far apart make a huge used block of empty cells: it is
    // refused before the preview grows to hold it.
    if (!tableFits(rows, columns, error)) return false;
    // Header cells of the columns that stay are kept.
    grid.resize(1, std::max(grid.columnCount(), 1));
    grid.resize(rows + 1, columns + 1);
    for (int i = 1; i <= rows; ++i) {
        grid.setNumber(i, 0, i);
        for (int j = 1; j <= columns; ++j) {
            const platform::SpreadsheetCell& cell = sheet.cell(firstRow + i - 1, firstColumn + j - 1);
            if (cell.kind == platform::SpreadsheetCell::Kind::Text) {
                if (!cell.text.empty()) grid.setText(i, j, cell.text);
            } else if (cell.kind == platform::SpreadsheetCell::Kind::Number) {
                std::string shown = platform::spreadsheetNumberText(cell.number);
                std::replace(shown.begin(), shown.end(), '.', decimal);
                grid.setText(i, j, platform::latin1ToUtf16(shown));
            }
        }
    }
    return true;
}

bool ReadTableForImport(platform::SpreadsheetTable& grid, const std::string& path, char separator, std::string* error,
                        std::string* notice)
{
    if (notice) notice->clear();
    const std::string ext = platform::extractFileExt(path);
    if (platform::equalsNoCaseAscii(ext, ".xls") || platform::equalsNoCaseAscii(ext, ".xlsx"))
        return ImportExcelToGrid(grid, path, error, notice);
    if (platform::equalsNoCaseAscii(ext, ".csv")) return ReadCsvToGrid(grid, path, separator, error, notice) == 1;
    if (error) *error = ownTextUtf8(ownTxtNotATableToImport, {path});
    return false;
}
