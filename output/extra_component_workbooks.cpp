#include "output/extra_component_workbooks.h"

#include "languages/language_text.h"
#include "languages/own_text_file_details.h"
#include "languages/own_text_file_messages.h"
#include "languages/slot_text.h"
#include "model/cell_checks.h"
#include "model/number_text.h"
#include "output/cell_refusal.h"
#include "output/exchange_internal.h"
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

int failed(const std::string& message, std::string* error)
{
    gui::Interaction::error(QString::fromStdString(message));
    if (error) *error = message;
    return 0;
}

void tell(const std::string& notice, std::string* out)
{
    if (out) *out = notice;
    if (!notice.empty()) gui::Interaction::warning(QString::fromStdString(notice));
}

std::string cannotSave(const std::string& path, const std::string& reason)
{
    return platform::utf16ToUtf8(cannotSaveText(platform::utf8ToUtf16(path), platform::utf8ToUtf16(reason)));
}

std::u16string cellText(const platform::SpreadsheetCell& cell)
{
    if (cell.kind == platform::SpreadsheetCell::Kind::Text) return cell.text;
    if (cell.kind == platform::SpreadsheetCell::Kind::Number) {
        std::string shown = platform::spreadsheetNumberText(cell.number);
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

// The one check of the cell's column, as the library's grid makes it: a
// text cell is checked as a typed text (a number in the user's notation, a
// price not below zero, no control character); a number cell is taken as
// it is, but for a price below zero or a value that is not finite. `kept`
// gets the text the check keeps, `value` the number.
CellCheck checkedCell(const platform::SpreadsheetCell& cell, int column, std::u16string& kept, double& value)
{
    const bool number = column == 2 || column == 3;
    const NumberSign sign = column == 2 ? NumberSign::NotBelowZero : NumberSign::Any;
    if (number && cell.kind == platform::SpreadsheetCell::Kind::Number) {
        value = cell.number;
        if (!std::isfinite(value)) return {CellFault::NotANumber, cellText(cell)};
        if (sign == NumberSign::NotBelowZero && value < 0) return {CellFault::BelowZero, cellText(cell)};
        return {};
    }
    const std::u16string text = cellText(cell);
    const CellCheck check = number ? checkDecimalCell(text, sign, &value) : checkTextCell(text);
    if (check.taken()) kept = check.text;
    return check.taken() ? check : CellCheck{check.fault, text};
}

} // namespace

int ExportExtraComponentsToExcel(const TExtraComponentsList& list, const std::string& path, std::string* writtenPath,
                                 std::string* error, std::string* notice)
{
    if (notice) notice->clear();
    std::string target = path;
    if (platform::equalsNoCaseAscii(platform::extractFileExt(path), ".xls")) target += "x";
    if (writtenPath) *writtenPath = target;

    platform::SpreadsheetTable table;
    int row = 0;
    for (const TListaNode* node = list.head; node; node = node->next, ++row) {
        const extra_component* c = TExtraComponentsList::NodeData(node);
        if (!c) continue;
        if (!std::isfinite(c->price) || !std::isfinite(c->quantity))
            return failed(cannotSave(target, "Row " + std::to_string(row + 1) +
                                                 ": the price or quantity is not a finite number, so the file was "
                                                 "not written."),
                          error);
        if (!c->name.empty()) table.setText(row, 0, c->name.text);
        if (!c->unit.empty()) table.setText(row, 1, c->unit.text);
        table.setNumber(row, 2, c->price);
        table.setNumber(row, 3, c->quantity);
        if (!c->label.empty()) table.setText(row, 4, c->label.text);
    }
    std::string why;
    platform::SpreadsheetWriteNotes notes;
    if (!platform::writeXlsx(target, table, &why, &notes))
        return failed(cannotSave(target, why.empty() ? ownTextUtf8(ownTxtFileNotWrittenThere) : why), error);
    tell(notes.message(target), notice);
    return 1;
}

int ImportExtraComponentsFromExcel(TExtraComponentsList& list, const std::string& path, std::string* error,
                                   std::string* notice)
{
    if (notice) notice->clear();
    const platform::SpreadsheetReadResult read = platform::readSpreadsheet(path);
    if (!read.ok) return failed(ownTextUtf8(ownTxtCouldNotReadTheFile) + " " + path + "\n" + read.error, error);

    TExtraComponentsList built;
    const platform::SpreadsheetTable& sheet = read.table;
    for (int row = 0; row < sheet.rowCount(); ++row) {
        const platform::SpreadsheetCell& name = sheet.cell(row, 0);
        const platform::SpreadsheetCell& unit = sheet.cell(row, 1);
        if (!present(name) && !present(unit)) break;
        if (row >= exchange::kMaxExchangeRecords)
            return failed(ownTextUtf8(ownTxtCouldNotReadTheFile) + " " + path + "\n" +
                              ownTextUtf8(ownTxtComponentsMoreThan, {std::to_string(exchange::kMaxExchangeRecords)}),
                          error);
        auto c = std::make_unique<extra_component>();
        c->price = 0.0;
        c->quantity = 1.0;
        my_w_string* texts[] = {&c->name, &c->unit, nullptr, nullptr, &c->label};
        for (int column = 0; column < 5; ++column) {
            const platform::SpreadsheetCell& cell = sheet.cell(row, column);
            if (!present(cell)) continue;
            std::u16string kept;
            double value = 0.0;
            const CellCheck check = checkedCell(cell, column, kept, value);
            if (!check.taken())
                return failed(std::string(kInvalidFormat) + "\n" + path + "\n" +
                                  platform::spreadsheetCellName(row, column) + ": " +
                                  gui::showControlCharacters(QString::fromStdU16String(check.text)).toStdString() +
                                  "\n" + cellFaultMessage(check).toStdString(),
                              error);
            if (texts[column])
                texts[column]->text = kept;
            else if (!kept.empty() || cell.kind == platform::SpreadsheetCell::Kind::Number)
                (column == 2 ? c->price : c->quantity) = value;
        }
        built.Append(c.release());
    }
    list.Assign(built);
    tell(read.notice, notice);
    return 1;
}
