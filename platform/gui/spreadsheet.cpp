#include "platform/gui/spreadsheet.h"

#include "platform/c_numbers.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/in_place_write.h"
#include "platform/kept_names.h"
#include "platform/layer_texts.h"
#include "platform/text.h"
#include "platform/write_plan.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <unistd.h>
#include <string_view>

namespace platform {

namespace {

const SpreadsheetCell kEmptyCell;

// The text cut to what a cell holds; a surrogate pair at the limit goes
// whole, so the text stays valid UTF-16.
std::u16string_view fitCellText(std::u16string_view text)
{
    if (text.size() <= static_cast<size_t>(kSpreadsheetMaxTextLength)) return text;
    size_t length = kSpreadsheetMaxTextLength;
    const char16_t last = text[length - 1];
    if (last >= 0xD800 && last <= 0xDBFF) --length;
    return text.substr(0, length);
}

} // namespace

std::string spreadsheetCellName(int row, int column)
{
    std::string letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

std::string spreadsheetCellList(const std::vector<SpreadsheetCellRef>& cells)
{
    // A message lists a few; a long list would hide the rest of it.
    constexpr size_t kNamed = 10;
    std::string list;
    for (size_t i = 0; i < cells.size() && i < kNamed; ++i) {
        if (i > 0) list += ", ";
        list += spreadsheetCellName(cells[i].row, cells[i].column);
    }
    if (cells.size() > kNamed) list = layerText(LayerText::MoreCells, {list, std::to_string(cells.size() - kNamed)});
    return list;
}

std::string SpreadsheetWriteNotes::message(const std::string& path) const
{
    if (empty()) return {};
    std::string text = layerText(LayerText::CellsChanged, {path});
    // Each line appended on its own: a text put in front of a temporary
    // string makes g++ 12 see an overlapping copy that is not there
    // (-Wrestrict).
    if (!cutTexts.empty()) {
        text += '\n';
        text += layerText(LayerText::TextsCut, {std::to_string(kSpreadsheetMaxTextLength), spreadsheetCellList(cutTexts)});
    }
    if (!droppedNumbers.empty()) {
        text += '\n';
        text += layerText(LayerText::NumbersDropped, {spreadsheetCellList(droppedNumbers)});
    }
    return text;
}

void SpreadsheetTable::resize(int rows, int columns)
{
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    m_rows.resize(static_cast<size_t>(rows));
    for (auto& row : m_rows)
        if (row.size() > static_cast<size_t>(columns)) row.resize(static_cast<size_t>(columns));
    m_columns = columns;
}

const SpreadsheetCell& SpreadsheetTable::cell(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount()) return kEmptyCell;
    const auto& cells = m_rows[static_cast<size_t>(row)];
    if (static_cast<size_t>(column) >= cells.size()) return kEmptyCell;
    return cells[static_cast<size_t>(column)];
}

SpreadsheetCell& SpreadsheetTable::at(int row, int column)
{
    if (row >= rowCount()) m_rows.resize(static_cast<size_t>(row) + 1);
    if (column >= m_columns) m_columns = column + 1;
    auto& cells = m_rows[static_cast<size_t>(row)];
    if (static_cast<size_t>(column) >= cells.size()) cells.resize(static_cast<size_t>(column) + 1);
    return cells[static_cast<size_t>(column)];
}

void SpreadsheetTable::setText(int row, int column, std::u16string text)
{
    if (row < 0 || column < 0) return;
    SpreadsheetCell& c = at(row, column);
    c.kind = SpreadsheetCell::Kind::Text;
    c.text = std::move(text);
    c.number = 0.0;
}

void SpreadsheetTable::setNumber(int row, int column, double value)
{
    if (row < 0 || column < 0) return;
    SpreadsheetCell& c = at(row, column);
    c.kind = SpreadsheetCell::Kind::Number;
    c.text.clear();
    c.number = value;
}

void SpreadsheetTable::clearCell(int row, int column)
{
    if (row < 0 || column < 0 || row >= rowCount()) return;
    auto& cells = m_rows[static_cast<size_t>(row)];
    if (static_cast<size_t>(column) < cells.size()) cells[static_cast<size_t>(column)] = SpreadsheetCell{};
}

std::string formatSpreadsheetNumber(double value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    return plainNumberText(value);
}

std::string spreadsheetNumberText(double value)
{
    if (!std::isfinite(value)) return formatSpreadsheetNumber(value);
    return exactNumberText(value);
}

SpreadsheetReadResult readSpreadsheet(const std::string& path)
{
    const std::string ext = extractFileExt(path);
    if (equalsNoCaseAscii(ext, ".xlsx")) return readXlsx(path);
    if (equalsNoCaseAscii(ext, ".xls")) return readXls(path);
    SpreadsheetReadResult result;
    result.error = layerText(LayerText::NotASpreadsheet, {path});
    return result;
}

namespace {

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// True when text holds "_xHHHH_" at i.
bool escapeAt(std::u16string_view text, size_t i)
{
    return text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && isHexDigit(text[i + 2]) &&
           isHexDigit(text[i + 3]) && isHexDigit(text[i + 4]) && isHexDigit(text[i + 5]) && text[i + 6] == u'_';
}

// A workbook's text reads "_xHHHH_" as the character HHHH (every
// spreadsheet program decodes it, our reader too), so a text that holds
// such a sequence itself has its underscore written as "_x005F_": a label
// "_x0041_" then reads back as "_x0041_", not as "A".
std::u16string escapeEscapes(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (escapeAt(text, i))
            out += u"_x005F_";
        else
            out.push_back(text[i]);
    }
    return out;
}

// The escaped text within what a cell holds. Each escaped sequence takes
// six characters more once written, and only once it is whole: the text
// kept is the longest start whose written form fits, so a sequence cut at
// the limit stays as the plain characters it then is.
std::u16string escapedToFit(std::u16string_view text, size_t& kept)
{
    const size_t limit = static_cast<size_t>(kSpreadsheetMaxTextLength);
    constexpr size_t kSequence = 7;
    constexpr size_t kExtra = 6;
    // written = the written length of text[0, length); a sequence starting
    // at i counts from length i + 7 on.
    size_t length = 0;
    size_t written = 0;
    std::vector<size_t> wholeAt; // lengths at which a sequence becomes whole, ascending
    size_t next = 0;
    while (length < text.size()) {
        if (escapeAt(text, length)) wholeAt.push_back(length + kSequence);
        size_t grown = written + 1;
        if (next < wholeAt.size() && wholeAt[next] == length + 1) grown += kExtra;
        if (grown > limit) break;
        written = grown;
        if (next < wholeAt.size() && wholeAt[next] == length + 1) ++next;
        ++length;
    }
    if (length < text.size() && length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
    kept = length;
    return escapeEscapes(text.substr(0, length));
}

} // namespace

bool writeXlsx(const std::string& path, const SpreadsheetTable& table, std::string* error, SpreadsheetWriteNotes* notes,
               WriteResult* refused)
{
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    if (table.rowCount() > LXW_ROW_MAX || table.columnCount() > LXW_COL_MAX)
        return fail(layerText(LayerText::TableTooLarge, {path}));

    // The library reports a file it cannot create on stderr; a missing
    // folder is the usual cause, so it is caught here first.
    const std::string folder = extractFilePath(path);
    if (!folder.empty() && !folderExists(folder)) return fail(layerText(LayerText::CannotSave, {path}));

    // The library writes numbers and page margins with printf: in a comma
    // locale a cell of 45.5 would read "45,5", which other programs misread
    // as 45 and we refuse.
    const ScopedCNumbers cNumbers;
    SpreadsheetWriteNotes changed;
    // A workbook this person may not write is refused before anything is
    // made, as the atomic writes refuse it: asked once, and the answer
    // handed down to the temporary's name and its placing.
    const WritePlan plan = planWrite(path);
    if (plan.refused()) {
        if (refused) *refused = plan.refusal;
        return fail(layerText(LayerText::CannotSave, {path}));
    }
    // Named as the atomic writes name theirs, so a kill's leftover is found
    // and removed as theirs are, and never a name another file holds.
    const std::string temporary = temporaryNameFor(path, plan);
    // Made private here: the library would make it open to all, and the
    // workbook replaced may be a private one.
    if (temporary.empty() || !createFileExclusive(temporary)) {
        // A name in the kept copies' folder made its record: it goes too.
        if (isKeptFile(temporary)) dropTemporary(temporary);
        return fail(layerText(LayerText::CannotSave, {path}));
    }
    // The library's own scratch files go beside the temporary, not into
    // /tmp: a drive that fills up is then the drive the workbook is written
    // on, and the system's reason below is that drive's.
    std::string scratchFolder = extractFilePath(temporary);
    lxw_workbook_options options{};
    options.tmpdir = scratchFolder.empty() ? nullptr : scratchFolder.data();
    lxw_workbook* workbook = workbook_new_opt(temporary.c_str(), &options);
    if (!workbook) {
        dropTemporary(temporary);
        return fail(layerText(LayerText::CannotSave, {path}));
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_error status = sheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;

    for (int r = 0; r < table.rowCount() && status == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < table.columnCount() && status == LXW_NO_ERROR; ++c) {
            const SpreadsheetCell& cell = table.cell(r, c);
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            if (cell.kind == SpreadsheetCell::Kind::Text) {
                if (cell.text.empty()) continue;
                size_t kept = 0;
                std::u16string written = escapedToFit(fitCellText(cell.text), kept);
                // The sheet is XML: U+FFFE and U+FFFF would make it ill-formed
                // (no cell of ours holds them; this is for any other text).
                // Half a surrogate pair becomes U+FFFD on its way to UTF-8.
                for (char16_t& ch : written)
                    if (ch == 0xFFFE || ch == 0xFFFF) ch = 0xFFFD;
                if (kept < cell.text.size()) changed.cutTexts.push_back({r, c});
                status = worksheet_write_string(sheet, row, col, utf16ToUtf8(written).c_str(), nullptr);
            } else if (cell.kind == SpreadsheetCell::Kind::Number) {
                // The file format has no infinity or NaN: other programs
                // refuse a file that holds one.
                if (!std::isfinite(cell.number)) {
                    changed.droppedNumbers.push_back({r, c});
                    continue;
                }
                status = worksheet_write_number(sheet, row, col, cell.number, nullptr);
            }
        }
    }
    // workbook_close frees the workbook whatever happened, and it is what
    // writes the file.
    const lxw_error closed = workbook_close(workbook);
    if (status == LXW_NO_ERROR) status = closed;
    if (status != LXW_NO_ERROR) {
        // The library's errors say only that a write failed: the system's
        // reason for it is what the person can act on (a full drive, the
        // file size limit), kept before anything below asks the system again.
        const int error = errno;
        if (refused) {
            *refused = WriteResult();
            refused->path = path;
            if (plan.target != path) refused->linkEnd = plan.target;
            refused->error = error;
            // Written in place, the temporary lay in the kept copies' folder:
            // that folder's drive is the one that failed.
            if (isKeptFile(temporary)) refused->keptFolder = keptCopiesFolder();
        }
        dropTemporary(temporary);
        return fail(layerText(LayerText::CannotSave, {path}) + " (" + lxw_strerror(status) + ")");
    }
    if (const WriteResult placed = placeFile(temporary, path, plan); !placed) {
        if (refused) *refused = placed;
        return fail(layerText(LayerText::CannotSave, {path}));
    }
    if (notes) *notes = std::move(changed);
    return true;
}

} // namespace platform
