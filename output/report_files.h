#pragma once
// Report grids and pictures written to files or printed, with what the
// person is told: a file that could not be written is named with the
// "Cannot save the file:" text and never passed off as saved; cells a
// workbook had to change are listed; a printout that failed names its
// printer or its file.

#include "languages/own_text_file_messages.h"
#include "languages/slot_qstring.h"

#include <QImage>
#include <QString>

#include <optional>
#include <string>

class QPrinter;

namespace gui {
class DataGrid;
}

namespace output {

// The name a workbook is written under: no extension or ".xls" (which no
// writer here produces) becomes ".xlsx"; any other name stays as typed.
QString workbookFileName(const QString& path);
// The name an ".xls" name is written under; nothing for any other name. A
// save dialog offering a workbook takes it as its writtenName, so that its
// question before replacing names the ".xlsx" file.
std::optional<QString> renamedWorkbook(const QString& path);

// Before a save writes `written` in place of the name the person gave: a
// file already there under the changed name is replaced only when the person
// says Yes to a question that names it (the save dialog asked about the name
// given, not about this one). True when the save may go on; the same name,
// or no file under the changed name, asks nothing.
bool mayReplaceUnderChangedName(const QString& given, const QString& written);

// Each writes the grid and tells the person of a failure or of changed
// cells. True when the file was written.
bool ExportGridToXlsxReported(const gui::DataGrid& grid, const QString& path);
bool ExportGridToRtfReported(const gui::DataGrid& grid, const QString& path);
bool ExportGridToDelimitedTextReported(const gui::DataGrid& grid, const QString& path);

// The whole grid as a picture, every shown column and every row as the
// screen draws them. A null image, with the reason in `whyNot`, when the
// picture would be too large to hold.
QImage GridToImage(const gui::DataGrid& grid, QString* whyNot = nullptr);

// "Cannot save the file:" with the path (and the reason when known).
void ReportCannotSave(const QString& path, const QString& reason = {});

// Tells the person that a printout failed: the file it was to go to, or
// the printer's name.
void ReportPrintFailed(const QPrinter& printer);

// The texts of these messages with no slot of their own.
namespace reporttext {
inline QString printFailed() { return lt(ownTxtPrintoutFailed); }
inline QString pictureTooLarge() { return lt(ownTxtPictureTooLarge); }
inline QString sheetWithoutSize() { return lt(ownTxtSheetWithoutSize); }
} // namespace reporttext

} // namespace output
