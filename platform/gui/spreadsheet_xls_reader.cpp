// Reads the first worksheet of an older binary (.xls) workbook through
// libfreexl, which hands texts over as UTF-8 and dates as ISO texts.
//
// The library has been seen to read outside a stack buffer and to allocate
// memory without bound on damaged files, so it never runs in the program's
// own process: a child process reads the file under limits on memory and
// time and sends the table back (spreadsheet_isolation.h). A child that
// dies, runs too long or sends anything malformed gives "cannot read".

#include "platform/gui/spreadsheet.h"
#include "platform/gui/spreadsheet_isolation.h"
#include "platform/gui/spreadsheet_xls.h"

#include "platform/layer_texts.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/xml_text.h"

#include <freexl.h>

#include <new>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace xls {

namespace {

// Far beyond any workbook of pieces; a larger file is not read at all.
constexpr std::int64_t kMaxFileBytes = 256ll * 1024 * 1024;

struct FreexlCloser {
    const void* handle = nullptr;
    ~FreexlCloser()
    {
        if (handle) freexl_close(handle);
    }
};

Outcome failed(Status status)
{
    Outcome outcome;
    outcome.status = status;
    return outcome;
}

Outcome readWithLibrary(const std::string& path)
{
    FreexlCloser xls;
    const int opened = freexl_open(path.c_str(), &xls.handle);
    if (opened == FREEXL_FILE_NOT_FOUND) return failed(Status::CannotOpen);
    // Out of memory: the file asked for more than the child may have.
    if (opened == FREEXL_INSUFFICIENT_MEMORY) return failed(Status::OutOfMemory);
    // The library gives up on the whole file at a record it cannot take: a
    // text its conversion to UTF-8 refuses (half a surrogate pair, say). It
    // then frees the workbook and hands back no handle, yet answers OK, and
    // the sheet count asked of no workbook would say "no worksheet". Its
    // conversion cannot be told to replace such a character: readHere
    // hands it a copy with them replaced where they stand in shared texts.
    if (opened == FREEXL_INVALID_CHARACTER || (opened == FREEXL_OK && !xls.handle))
        return failed(Status::PartRefused);
    if (opened != FREEXL_OK) return failed(Status::NotAWorkbook);
    unsigned int info = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return failed(Status::Password);
    if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0) return failed(Status::NoSheet);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(xls.handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(xls.handle, &rows, &columns) != FREEXL_OK)
        return failed(Status::SheetUnreadable);
    if (rows > static_cast<unsigned>(kSpreadsheetMaxRows) || columns > kSpreadsheetMaxColumns
        || static_cast<long long>(rows) * columns > kSpreadsheetMaxCells)
        return failed(Status::TooLarge);

    Outcome outcome;
    outcome.status = Status::Ok;
    outcome.declaredRows = static_cast<int>(rows);
    outcome.declaredColumns = columns;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(xls.handle, r, c, &value) != FREEXL_OK) return failed(Status::Damaged);
            const int row = static_cast<int>(r);
            const int column = static_cast<int>(c);
            switch (value.type) {
            case FREEXL_CELL_INT:
                outcome.table.setNumber(row, column, value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                outcome.table.setNumber(row, column, value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                // Half a surrogate pair stays as itself, for the cell's
                // check to name; the library's texts are otherwise the
                // UTF-8 its own conversion made.
                if (value.value.text_value && *value.value.text_value)
                    outcome.table.setText(row, column, xmltext::decodeReadText(value.value.text_value).text);
                break;
            default:
                break;
            }
        }
    }
    return outcome;
}

// The library reads a file by its name: the copy goes to a file of memory
// only, which nothing else sees and which goes with the process.
Outcome readCopyWithLibrary(const std::string& bytes)
{
    const int fd = ::memfd_create("sawrill-xls", MFD_CLOEXEC);
    if (fd < 0) return failed(Status::PartRefused);
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    Outcome outcome = written == bytes.size() ? readWithLibrary("/proc/self/fd/" + std::to_string(fd))
                                              : failed(Status::PartRefused);
    ::close(fd);
    return outcome;
}

} // namespace

Outcome readHere(const std::string& path)
{
    try {
        Outcome outcome = readWithLibrary(path);
        std::string bytes;
        if (outcome.status == Status::PartRefused) {
            // Half a surrogate pair in a shared text: the library reads a
            // copy with U+FFFD in its place, and the text as the file holds
            // it comes back below, for the cell's check to name.
            if (!readFile(path, bytes)) return failed(Status::CannotOpen);
            if (const std::optional<std::string> copy = withHalfPairsReplaced(bytes))
                outcome = readCopyWithLibrary(*copy);
        }
        if (outcome.status != Status::Ok) return outcome;
        // The library leaves formula cells empty; find them, so that the
        // user learns which values the import could not take.
        if (bytes.empty() && !readFile(path, bytes)) return failed(Status::CannotOpen);
        const auto formulas = firstSheetFormulaCells(bytes);
        if (!formulas) return failed(Status::Damaged);
        // The library's texts end at a NUL: the shared texts come from the
        // file as it holds them, for the check of a read text to see whole.
        if (const auto shared = firstSheetSharedTextCells(bytes)) {
            for (const SharedTextCell& shown : *shared)
                if (shown.cell.row < outcome.declaredRows && shown.cell.column < outcome.declaredColumns &&
                    !shown.text.empty())
                    outcome.table.setText(shown.cell.row, shown.cell.column, shown.text);
        }
        for (const SpreadsheetCellRef& ref : *formulas) {
            // A record past the sheet's last row or column is no cell of it:
            // it is counted, and the readable table is still handed over.
            if (ref.row >= kXlsMaxRows || ref.column >= kXlsMaxColumns)
                ++outcome.strayFormulas;
            else if (outcome.table.cell(ref.row, ref.column).isEmpty())
                outcome.formulaCells.push_back(ref);
        }
        return outcome;
    } catch (const std::bad_alloc&) {
        return failed(Status::OutOfMemory);
    }
}

} // namespace xls

SpreadsheetReadResult readXls(const std::string& path)
{
    SpreadsheetReadResult result;
    if (!fileExists(path)) {
        result.error = layerText(LayerText::CannotOpen, {path});
        return result;
    }
    if (fileSize(path) > xls::kMaxFileBytes) {
        result.error = layerText(LayerText::WorkbookTooLarge, {path});
        return result;
    }

    const IsolationResult run = runIsolated([&path] { return xls::encode(xls::readHere(path)); });
    xls::Outcome outcome;
    const bool delivered = run.status == IsolationStatus::Finished && xls::decode(run.output, outcome);
    if (!delivered || outcome.status == xls::Status::OutOfMemory) {
        // A sheet that declares millions of cells meets the memory limit on
        // a quiet machine and the time limit on a busy one: either way the
        // person is told it is too large, not something else.
        result.error = layerText(run.status == IsolationStatus::TimedOut ? LayerText::WorkbookTooLargeInTime
                                                                          : LayerText::DamagedOrTooLarge,
                                 {path});
        return result;
    }

    switch (outcome.status) {
    case xls::Status::Ok:
    case xls::Status::OutOfMemory: // answered above
        break;
    case xls::Status::CannotOpen:
        result.error = layerText(LayerText::CannotOpen, {path});
        return result;
    case xls::Status::NotAWorkbook:
        result.error = layerText(LayerText::NotAWorkbook, {path, ".xls"});
        return result;
    case xls::Status::Password:
        result.error = layerText(LayerText::Password, {path});
        return result;
    case xls::Status::NoSheet:
        result.error = layerText(LayerText::NoSheet, {path});
        return result;
    case xls::Status::SheetUnreadable:
        result.error = layerText(LayerText::FirstSheetUnreadable, {path});
        return result;
    case xls::Status::TooLarge:
        result.error = layerText(LayerText::SheetTooLarge, {path});
        return result;
    case xls::Status::Damaged:
        result.error = layerText(LayerText::SheetDamaged, {path});
        return result;
    case xls::Status::PartRefused:
        result.error = layerText(LayerText::XlsPartRefused, {path});
        return result;
    }

    result.ok = true;
    result.table = std::move(outcome.table);
    // Every text through the one check of a read text, here in the parent,
    // which trusts nothing the child sent.
    for (int r = 0; r < result.table.rowCount(); ++r) {
        for (int c = 0; c < result.table.columnCount(); ++c) {
            const SpreadsheetCell& cell = result.table.cell(r, c);
            if (cell.kind != SpreadsheetCell::Kind::Text)
                continue;
            xmltext::ReadText read;
            read.text = cell.text;
            xmltext::CheckedText checked = xmltext::checkCellRead(std::move(read));
            if (checked.verdict != xmltext::ReadVerdict::Changed)
                continue;
            result.textNotes.push_back({{r, c}, checked.asRead, checked.text, checked.changes});
            result.table.setText(r, c, std::move(checked.text));
        }
    }
    result.unreadCells = std::move(outcome.formulaCells);
    if (!result.unreadCells.empty())
        result.notice = layerText(LayerText::FormulasUnread, {path, spreadsheetCellList(result.unreadCells)});
    if (outcome.strayFormulas > 0) {
        if (!result.notice.empty())
            result.notice += '\n';
        result.notice += layerText(LayerText::StrayFormulas, {path, std::to_string(outcome.strayFormulas)});
    }
    return result;
}

} // namespace platform
