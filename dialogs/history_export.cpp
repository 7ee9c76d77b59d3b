/*
 * Writes a history grid to a file in the format its extension picks: a workbook, spreadsheet XML,
 * comma separated text or INI text. historyExportFormat maps the extension to a format, and
 * ExportHistoryGrid switches on it to one writer. The XML and INI texts are built whole in memory
 * from the grid's table form and then written in one step. The result carries the path actually
 * written, any notes the workbook writer left, and the failure reason.
 */
#include "dialogs/history_export.h"

#include "output/report_files.h"
#include "output/write_failure_reason.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/grid_export.h"
#include "platform/gui/spreadsheet.h"
#include "platform/text.h"
#include "platform/xml_text.h"

#include <QFileInfo>

#include <pugixml.hpp>

namespace {

std::string u8(const QString& text)
{
    return text.toStdString();
}

std::string u8(const std::u16string& text)
{
    return platform::utf16ToUtf8(text);
}

// Backslashes and line breaks escaped, so that every value stays on its line.
std::string iniValue(const std::u16string& text)
{
    std::string out;
    // The text is escaped byte by byte after conversion to UTF-8, so multi-byte characters pass
    // through untouched. For example, a comment "a\b" followed by a line break becomes "a\\b\n" on
    // one line.
    for (char c : u8(text)) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

} // namespace

HistoryExportFormat historyExportFormat(const QString& path)
{
    // The extension is upper-cased before the comparisons, so "hist.Xlsx" gives ".XLSX" and a
    // workbook; any extension not listed below gives None.
    const QString ext = QString::fromStdString(platform::extractFileExt(u8(path))).toUpper();
    if (ext == QLatin1String(".XLS") || ext == QLatin1String(".XLSX"))
        return HistoryExportFormat::Workbook;
    if (ext == QLatin1String(".XML"))
        return HistoryExportFormat::XmlSpreadsheet;
    if (ext == QLatin1String(".CSV"))
        return HistoryExportFormat::CommaSeparated;
    if (ext == QLatin1String(".INI"))
        return HistoryExportFormat::Ini;
    return HistoryExportFormat::None;
}

std::string gridToXmlSpreadsheet(const gui::DataGrid& grid)
{
    const platform::SpreadsheetTable table = gui::gridToTable(grid);
    pugi::xml_document doc;
    pugi::xml_node pi = doc.append_child(pugi::node_pi);
    pi.set_name("mso-application");
    pi.set_value("progid=\"Excel.Sheet\"");
    // The namespace is declared twice, once as the default and once under the "ss" prefix, so that
    // the prefixed attributes written below belong to it.
    pugi::xml_node book = doc.append_child("Workbook");
    book.append_attribute("xmlns") = "urn:schemas-microsoft-com:office:spreadsheet";
    book.append_attribute("xmlns:ss") = "urn:schemas-microsoft-com:office:spreadsheet";
    pugi::xml_node sheet = book.append_child("Worksheet");
    sheet.append_attribute("ss:Name") = "Sheet1";
    pugi::xml_node body = sheet.append_child("Table");
    for (int row = 0; row < table.rowCount(); ++row) {
        pugi::xml_node r = body.append_child("Row");
        for (int col = 0; col < table.columnCount(); ++col) {
            // The Cell element is appended before the empty test, so an empty cell still holds its
            // place and the cells after it keep their columns.
            pugi::xml_node c = r.append_child("Cell");
            const platform::SpreadsheetCell& cell = table.cell(row, col);
            if (cell.isEmpty())
                continue;
            pugi::xml_node data = c.append_child("Data");
            if (cell.kind == platform::SpreadsheetCell::Kind::Number) {
                data.append_attribute("ss:Type") = "Number";
                data.text().set(platform::formatSpreadsheetNumber(cell.number).c_str());
            } else {
                data.append_attribute("ss:Type") = "String";
                // The text is passed through fitForXml before it is stored, so the document is not
                // built with text that fitForXml would change.
                data.text().set(platform::xmltext::fitForXml(u8(cell.text)).c_str());
            }
        }
    }
    return platform::xmltext::toText(doc);
}

std::string gridToIniText(const gui::DataGrid& grid)
{
    const platform::SpreadsheetTable table = gui::gridToTable(grid);
    std::string out;
    for (int row = 0; row < table.rowCount(); ++row) {
        // Sections are numbered from 0 in table order and keys from "Col0", so row 2, column 3 is
        // written as "[Row2]" then "Col3=...", with CRLF line ends.
        out += "[Row" + std::to_string(row) + "]\r\n";
        for (int col = 0; col < table.columnCount(); ++col) {
            const platform::SpreadsheetCell& cell = table.cell(row, col);
            const std::string value = cell.kind == platform::SpreadsheetCell::Kind::Number
                                          ? platform::formatSpreadsheetNumber(cell.number)
                                          : iniValue(cell.text);
            out += "Col" + std::to_string(col) + "=" + value + "\r\n";
        }
    }
    return out;
}

HistoryExportResult ExportHistoryGrid(const gui::DataGrid& grid, const QString& path)
{
    HistoryExportResult result;
    // The format is taken from the typed path; for a workbook, result.path may then change, while
    // the other formats write to the typed path.
    result.format = historyExportFormat(path);
    result.path = path;
    platform::WriteResult written;
    switch (result.format) {
    case HistoryExportFormat::None:
        break;
    case HistoryExportFormat::Workbook: {
        // Only an ".xls" suffix, in any case, is renamed: "hist.XLS" becomes "hist.xlsx", and an
        // ".xlsx" name is kept.
        if (QFileInfo(path).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
            result.path = QString::fromStdString(platform::changeFileExt(u8(path), ".xlsx"));
        // The dialog asked about the name typed, not about the one written.
        if (!output::mayReplaceUnderChangedName(path, result.path)) {
            result.format = HistoryExportFormat::None;
            break;
        }
        platform::SpreadsheetWriteNotes notes;
        std::string why;
        result.written = writeWorkbookSaid(u8(result.path), gui::gridToWorkbookTable(grid), &why, &notes);
        // Notes are kept only after a successful write, and the reason only after a failed one, so
        // at most one of the two is set.
        if (result.written && !notes.empty())
            result.notes = QString::fromStdString(notes.message(u8(result.path)));
        else if (!result.written)
            result.reason = QString::fromStdString(why);
        return result;
    }
    case HistoryExportFormat::XmlSpreadsheet:
        written = platform::writeFileAtomic(u8(path), gridToXmlSpreadsheet(grid));
        break;
    case HistoryExportFormat::CommaSeparated:
        written = gui::exportGridToDelimitedText(grid, u8(path), QLatin1Char(','));
        break;
    case HistoryExportFormat::Ini:
        written = platform::writeFileAtomic(u8(path), gridToIniText(grid));
        break;
    }
    // For None, written keeps its default value, and the check below leaves the reason empty.
    result.written = written;
    if (result.format != HistoryExportFormat::None && !written)
        result.reason = QString::fromStdU16String(writeFailureReason(written));
    return result;
}
