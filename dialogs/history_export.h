#pragma once
// Writing a history grid's rows (without titles) to a file whose format its
// extension names: ".xls" (written as an .xlsx workbook beside it, since no
// library here writes the old format) and ".xlsx", ".xml" (the spreadsheet
// XML format), ".csv" (comma separated) and ".ini" (one section per row).
// Every format is written to a temporary file and renamed over the target.
// Nothing here shows a message.

#include <QString>

#include <string>

namespace gui {
class DataGrid;
}

enum class HistoryExportFormat { None, Workbook, XmlSpreadsheet, CommaSeparated, Ini };

// By the file name's last extension, in any letter case.
HistoryExportFormat historyExportFormat(const QString& path);

struct HistoryExportResult {
    HistoryExportFormat format = HistoryExportFormat::None;
    bool written = false;
    QString path;      // the file written (an ".xls" name becomes ".xlsx")
    QString notes;     // what a workbook had to change to hold the cells; for the user
    QString reason;    // why a file was not written, the system's reason with it
};

HistoryExportResult ExportHistoryGrid(const gui::DataGrid& grid, const QString& path);

// The grid's shown cells as an XML spreadsheet and as INI text.
std::string gridToXmlSpreadsheet(const gui::DataGrid& grid);
std::string gridToIniText(const gui::DataGrid& grid);
