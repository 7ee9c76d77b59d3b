/*
 * Reads and writes the extra-component list as a spreadsheet table, one row per component and one
 * column per ComponentField. Export walks the list's nodes into a SpreadsheetTable and hands it to
 * writeWorkbookSaid. Import reads a table, checks each present cell against its column's kind, and
 * builds a separate list that replaces the caller's only after every row has passed. textOf and
 * numberOf decide, field by field, whether a value goes through a text member or a number member.
 * Errors go through failed and notices through tell.
 */
#include "output/extra_component_workbooks.h"

#include "languages/language_text.h"
#include "languages/own_text_file_details.h"
#include "languages/own_text_file_messages.h"
#include "languages/slot_text.h"
#include "model/cell_checks.h"
#include "model/column_kinds.h"
#include "model/record_fields.h"
#include "model/fractional_text.h"
#include "model/number_text.h"
#include "output/cell_refusal.h"
#include "output/exchange_internal.h"
#include "output/write_failure_reason.h"
#include "platform/files.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/interaction.h"
#include "platform/gui/spreadsheet.h"
#include "platform/locale.h"
#include "platform/text.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The fixed text of the earlier program, kept untranslated.
const char* kInvalidFormat = "Invalid format!";

// Shows the message as an error and copies it to `error` when given; it returns 0 so that callers
// can `return failed(...)` as their own result.
int failed(const std::string& message, std::string* error)
{
    gui::Interaction::error(QString::fromStdString(message));
    if (error) *error = message;
    return 0;
}

// `out` is overwritten even by an empty notice, which clears one left from an earlier call; the
// warning appears only for a non-empty notice.
void tell(const std::string& notice, std::string* out)
{
    if (out) *out = notice;
    if (!notice.empty()) gui::Interaction::warning(QString::fromStdString(notice));
}

// The path and reason are converted to UTF-16 for the language text, and the result is converted
// back to UTF-8.
std::string cannotSave(const std::string& path, const std::string& reason)
{
    return platform::utf16ToUtf8(cannotSaveText(platform::utf8ToUtf16(path), platform::utf8ToUtf16(reason)));
}

// Text cells come back as they are, number cells as text, and any other kind as an empty text.
std::u16string cellText(const platform::SpreadsheetCell& cell)
{
    if (cell.kind == platform::SpreadsheetCell::Kind::Text) return cell.text;
    if (cell.kind == platform::SpreadsheetCell::Kind::Number) {
        std::string shown = platform::spreadsheetNumberText(cell.number);
        // Every '.' is swapped for the user's separator, so the text reads as a number typed in
        // the user's notation; where that separator is a comma, "12.5" becomes "12,5".
        std::replace(shown.begin(), shown.end(), '.', platform::decimalSeparator());
        return platform::latin1ToUtf16(shown);
    }
    return {};
}

// A cell of only blanks is as empty as an empty one: a row of them is no
// component.
bool present(const platform::SpreadsheetCell& cell)
{
    return !cell.isEmpty() && !(cell.kind == platform::SpreadsheetCell::Kind::Text && trimCellBlanks(cell.text).empty());
}

// The one check of the cell's column, by its kind (model/column_kinds.h),
// as the library's grid makes it: a text cell is checked as a typed text (a
// number in the one form of a typed number, a price not below zero, no
// control character); a number cell is taken as it is, but for a price
// below zero or a value that is not finite. `kept` gets the text the check
// keeps, `value` the number.
CellCheck checkedCell(const platform::SpreadsheetCell& cell, const ColumnKind& kind, std::u16string& kept,
                      double& value)
{
    // The column counts as a number column when its kind has any NumberReading.
    const bool number = kind.reading() != NumberReading::None;
    // A number cell in a number column skips the text check: only finiteness and, for a price, the
    // sign are tested.
    if (number && cell.kind == platform::SpreadsheetCell::Kind::Number) {
        value = cell.number;
        if (!std::isfinite(value)) return {CellFault::NotANumber, cellText(cell)};
        if (kind.kind == CellKind::Price && value < 0) return {CellFault::BelowZero, cellText(cell)};
        return {};
    }
    const std::u16string text = cellText(cell);
    const CellCheck check = checkCellOfKind(kind, text, 2);
    // A refused cell reports the cell's own text rather than the check's, so the message shows
    // what the file held.
    if (!check.taken()) return {check.fault, text};
    kept = check.text;
    // An empty kept text leaves `value` as the caller set it, so the caller's default stays.
    if (number && !kept.empty()) TryParseTypedNumber(kept, value);
    return check;
}

// The component's member that holds the field (model/record_fields.h): a
// text or a number.
template <typename Component>
auto textOf(Component& c, ComponentField field)
{
    // Callers treat a null result as meaning the field is not a text field and then try numberOf.
    return placeOf(c, field).text;
}

template <typename Component>
auto numberOf(Component& c, ComponentField field)
{
    return placeOf(c, field).number;
}

// The name and unit columns are the ones import tests to find where the components end.
const int kName = static_cast<int>(ComponentField::Name);
const int kUnit = static_cast<int>(ComponentField::Unit);

} // namespace

int ExportExtraComponentsToExcel(const TExtraComponentsList& list, const std::string& path, std::string* writtenPath,
                                 std::string* error, std::string* notice, platform::WriteResult* refused)
{
    if (notice) notice->clear();
    std::string target = path;
    // The extension is compared without regard to ASCII case, and a lowercase "x" is appended, so
    // "book.XLS" becomes "book.XLSx".
    if (platform::equalsNoCaseAscii(platform::extractFileExt(path), ".xls")) target += "x";
    // `writtenPath` is set before anything is written, so it names the target even when the export
    // fails.
    if (writtenPath) *writtenPath = target;

    platform::SpreadsheetTable table;
    int row = 0;
    // `row` advances for a skipped node too, so a node without a component leaves an empty row and
    // row numbers keep matching node positions.
    for (const TListaNode* node = list.head; node; node = node->next, ++row) {
        const extra_component* c = TExtraComponentsList::NodeData(node);
        if (!c) continue;
        // The error counts rows from 1, so the third node is reported as "Row 3".
        if (!std::isfinite(c->price) || !std::isfinite(c->quantity))
            return failed(cannotSave(target, "Row " + std::to_string(row + 1) +
                                                 ": the price or quantity is not a finite number, so the file was "
                                                 "not written."),
                          error);
        // Texts as texts (an empty one no cell), the price and the quantity
        // as numbers, in the columns of their fields.
        for (int column = 0; column < kComponentFieldCount; ++column) {
            const ComponentField field = ComponentField(column);
            if (const my_w_string* text = textOf(*c, field)) {
                // An empty text writes no cell at all, so the cell stays empty rather than holding
                // an empty string.
                if (!text->empty()) table.setText(row, column, text->text);
            } else if (const double* number = numberOf(*c, field)) {
                table.setNumber(row, column, *number);
            }
        }
    }
    std::string why;
    platform::SpreadsheetWriteNotes notes;
    platform::WriteResult placed;
    if (!writeWorkbookSaid(target, table, &why, &notes, &placed)) {
        // A refused write is handed back silently when `refused` is given: nothing is shown and
        // `error` is not touched. Without `refused`, it is reported like any other failure.
        if (placed.wasRefused() && refused) {
            *refused = placed;
            return 0;
        }
        return failed(cannotSave(target, why), error);
    }
    // When the notes have nothing to say, tell only clears `notice`.
    tell(notes.message(target), notice);
    return 1;
}

int ImportExtraComponentsFromExcel(TExtraComponentsList& list, const std::string& path, std::string* error,
                                   std::string* notice)
{
    if (notice) notice->clear();
    const platform::SpreadsheetReadResult read = platform::readSpreadsheet(path);
    // The message gives the could-not-read text and the path, then the reader's own error on the
    // next line.
    if (!read.ok) return failed(ownTextUtf8(ownTxtCouldNotReadTheFile) + " " + path + "\n" + read.error, error);

    // Rows are collected here, so any failing return leaves `list` as it was.
    TExtraComponentsList built;
    const platform::SpreadsheetTable& sheet = read.table;
    for (int row = 0; row < sheet.rowCount(); ++row) {
        const platform::SpreadsheetCell& name = sheet.cell(row, kName);
        const platform::SpreadsheetCell& unit = sheet.cell(row, kUnit);
        // Reading stops at the first row whose name and unit are both absent. With rows 0 and 1
        // filled, row 2 blank and row 3 filled, only two components are read.
        if (!present(name) && !present(unit)) break;
        // Rows are counted from 0, so rows 0 to kMaxExchangeRecords-1 are taken, and a filled row
        // at that index fails the whole import.
        if (row >= exchange::kMaxExchangeRecords)
            return failed(ownTextUtf8(ownTxtCouldNotReadTheFile) + " " + path + "\n" +
                              ownTextUtf8(ownTxtComponentsMoreThan, {std::to_string(exchange::kMaxExchangeRecords)}),
                          error);
        auto c = std::make_unique<extra_component>();
        // These defaults stay for a price or quantity cell that is absent or empty.
        c->price = 0.0;
        c->quantity = 1.0;
        for (int column = 0; column < kComponentFieldCount; ++column) {
            const ComponentField field = ComponentField(column);
            const platform::SpreadsheetCell& cell = sheet.cell(row, column);
            if (!present(cell)) continue;
            std::u16string kept;
            double value = 0.0;
            const CellCheck check = checkedCell(cell, componentColumnKind(field), kept, value);
            // The message gives the fixed text, the path, the cell's spreadsheet name with its
            // text (control characters made visible), and the fault's explanation.
            if (!check.taken())
                return failed(std::string(kInvalidFormat) + "\n" + path + "\n" +
                                  platform::spreadsheetCellName(row, column) + ": " +
                                  gui::showControlCharacters(QString::fromStdU16String(check.text)).toStdString() +
                                  "\n" + cellFaultMessage(check).toStdString(),
                              error);
            // A number field takes `value` only when the kept text is non-empty or the cell was a
            // number, so an empty number cell keeps its default.
            if (my_w_string* text = textOf(*c, field))
                text->text = kept;
            else if (!kept.empty() || cell.kind == platform::SpreadsheetCell::Kind::Number)
                *numberOf(*c, field) = value;
        }
        // The component now belongs to `built`.
        built.Append(c.release());
    }
    list.Assign(built);
    std::string said = read.notice;
    const std::string texts = tableTextNotesMessage(platform::utf8ToUtf16(path), read.textNotes).toStdString();
    // The reader's notice and the notes on text cells are joined by a blank line when both are
    // present.
    if (!texts.empty())
        said += (said.empty() ? "" : "\n\n") + texts;
    tell(said, notice);
    return 1;
}
