#pragma once
// A data grid written out as a spreadsheet table, an .xlsx workbook,
// delimited text or an RTF document. What is written is what the grid
// shows: its shown columns (fixed ones included) and all its rows, fixed
// header rows first. A merged area gives its text once, in its first shown
// cell; the other cells of the area stay empty (RTF merges them again).
//
// Every writer goes through a temporary file renamed over the target, so a
// failure leaves an existing file as it was. Nothing here shows a message.

#include "platform/gui/spreadsheet.h"

#include <QChar>

#include <optional>
#include <string>
#include <string_view>

namespace gui {

class DataGrid;

// Number cells as numbers, every other cell as the text it shows.
platform::SpreadsheetTable gridToTable(const DataGrid& grid);
// The same for a workbook: the text of a figure cell (DataGrid::setColFigures)
// that shows a plain number in the user's form ("2150", "66051,5" where the
// comma is the decimal separator) becomes a number, so that a spreadsheet
// can add it up; any other text ("1 1/2" or "12s" even in a figure column,
// and every label, name or comment, "2.50" and "-3" included) stays a text.
platform::SpreadsheetTable gridToWorkbookTable(const DataGrid& grid);
// The number a text shows, when it is a plain number written with the
// given decimal separator as the program writes numbers.
std::optional<double> shownPlainNumber(std::u16string_view text, char16_t decimal);

// The workbook of gridToWorkbookTable. notes lists the cells the workbook holds changed (see writeXlsx): the
// caller tells the user of them with notes->message(path).
bool exportGridToXlsx(const DataGrid& grid, const std::string& path, std::string* error = nullptr,
                      platform::SpreadsheetWriteNotes* notes = nullptr);

// UTF-8, one line per row ending in "\r\n". A field holding the separator,
// a quote or a line break is put in quotes with its quotes doubled; every
// other field is written as it stands.
std::string tableToDelimitedText(const platform::SpreadsheetTable& table, QChar separator);
std::string gridToDelimitedText(const DataGrid& grid, QChar separator);
// A failed write hands back why (the refusal, or the system's errno).
platform::WriteResult exportGridToDelimitedText(const DataGrid& grid, const std::string& path, QChar separator);

// A document holding one table with the grid's column widths; fixed rows in
// bold. Plain ASCII with every other character written as \uN?. The page is
// the locale's paper (Letter or A4) with 2 cm margins, turned to landscape
// when the table is wider than the upright page's text; a table wider than
// even that has its columns scaled down to fit.
std::string gridToRtf(const DataGrid& grid);
platform::WriteResult exportGridToRtf(const DataGrid& grid, const std::string& path);

// Text for an RTF document: '\', '{' and '}' escaped, line breaks as \line,
// tabs as \tab, everything outside ASCII as \uN? (N the signed UTF-16 unit).
std::string rtfEscape(const QString& text);

} // namespace gui
