#include "output/extra_component_workbooks.h"

#include "languages/language_text.h"
#include "languages/own_text_file_details.h"
#include "languages/own_text_file_messages.h"
#include "languages/slot_text.h"
#include "model/number_text.h"
#include "output/exchange_internal.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"
#include "platform/gui/spreadsheet.h"
#include "platform/locale.h"
#include "platform/text.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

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
        std::string shown = platform::formatSpreadsheetNumber(cell.number);
        std::replace(shown.begin(), shown.end(), '.', platform::decimalSeparator());
        return platform::latin1ToUtf16(shown);
    }
    return {};
}

bool present(const platform::SpreadsheetCell& cell)
{
    return !cell.isEmpty() && !(cell.kind == platform::SpreadsheetCell::Kind::Text && cell.text.empty());
}

// A number cell as it is; a text in the user's notation, as the variant
// conversion reads it. False for anything else.
bool numberOf(const platform::SpreadsheetCell& cell, double& value)
{
    if (cell.kind == platform::SpreadsheetCell::Kind::Number) {
        value = cell.number;
        return std::isfinite(value);
    }
    std::u16string t = platform::trim(cell.text);
    const char16_t decimal = static_cast<unsigned char>(platform::decimalSeparator());
    if (decimal != u'.' && t.find(u'.') != std::u16string::npos) return false;
    std::replace(t.begin(), t.end(), decimal, u'.');
    bool inRange = true;
    const size_t end = numtext::scanDouble(std::u16string_view(t), value, inRange);
    return end != 0 && end == t.size() && inRange && std::isfinite(value);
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
        c->name.text = cellText(name);
        c->unit.text = cellText(unit);
        const platform::SpreadsheetCell& price = sheet.cell(row, 2);
        const platform::SpreadsheetCell& quantity = sheet.cell(row, 3);
        c->price = 0.0;
        c->quantity = 1.0;
        for (auto [cell, column, target] : {std::tuple{&price, 2, &c->price}, std::tuple{&quantity, 3, &c->quantity}}) {
            if (!present(*cell)) continue;
            if (!numberOf(*cell, *target))
                return failed(std::string(kInvalidFormat) + "\n" + path + "\n" +
                                  platform::spreadsheetCellName(row, column) + ": " +
                                  platform::utf16ToUtf8(cellText(*cell)),
                              error);
        }
        c->label.text = cellText(sheet.cell(row, 4));
        built.Append(c.release());
    }
    list.Assign(built);
    tell(read.notice, notice);
    return 1;
}
