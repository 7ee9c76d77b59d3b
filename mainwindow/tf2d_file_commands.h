#pragma once
// What the demand and the stock file commands share: the start folder of
// their dialogs, the spreadsheet extension of a chosen name, the status bar
// put back to its captions, and the messages of a save.

#include "mainwindow/tf2d.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

struct ExchangeReport;
class parts_array_2d;
class stock_array_2d;
class TSimpleExtraComponentsList;
class TfInventoryHistory;

namespace filecmd {

// The folder a path lies in.
QString folderOf(const QString& path);
// Where a file dialog opens: its last folder, else the working folder.
QString startFolder(const Tf2D::FileDialogPlace& place);
// A name chosen as ".xls" or ".xlsx" takes the extension of the spreadsheet
// version at hand; other names stay as they are.
void applySpreadsheetExtensionRule(std::u16string& path);
// A save dialog's writtenName for a demand or stock file: the name the
// writer gives a typed name (the rule above, then `target`), nothing when
// it keeps the name.
std::optional<QString> renamedOnSave(const QString& path, std::u16string (*target)(const std::u16string&));
// "Utilization", "Waste", "Quantity" and "(-, -)"; no progress shown.
void resetStatusBar(Tf2D& w);
// "Cannot save the file:" with the path (and the reason when the writer
// gave one).
void showSaveFailure(const ExchangeReport& report, const std::u16string& path);
// A save or load that went through but had to change something says so.
void showNotice(const ExchangeReport& report);
// Numbers the records read from a file by their place in it, from 1, where
// the reader gave them no row (an XML file; an import gives its own rows).
void numberFileRows(parts_array_2d& records);
void numberFileRows(stock_array_2d& records);
// The rows of a file that the grid's tidy-up left out after it was read in
// (no size, or a quantity of 0), in one message: each row by the number the
// file gives it (`source_row`; a record with none is not the file's) and
// what it held. `leftOut` are the rows' places among `records`, as the
// tidy-up gives them. Nothing when none went.
void tellRowsLeftOut(const std::u16string& path, const parts_array_2d& records, const std::vector<int>& leftOut);
void tellRowsLeftOut(const std::u16string& path, const stock_array_2d& records, const std::vector<int>& leftOut);
// How many file types the demand's Open dialog offers.
int demandOpenFilterCount();
// Moves every component, in order, to the end of the other list.
void moveComponents(TSimpleExtraComponentsList& from, TSimpleExtraComponentsList& to);

// A line break and the words that the name now leads to another file than
// when the window read it, naming both; empty when it leads where it did.
QString leadsElsewhereLine(const std::string& path);

} // namespace filecmd

// The inventory history: lists the stock backups in the dialog and, on
// Restore, reads the chosen copy, puts it back in the working folder and
// into the stock grid. Nothing changes when the copy cannot be read.
void RunInventoryHistory(Tf2D& w, TfInventoryHistory& dialog);
