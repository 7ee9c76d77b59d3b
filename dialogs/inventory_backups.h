#pragma once
// The time-stamped copies of the stock file under "backup/stock/" of the
// working folder, as the inventory history lists, previews and restores
// them. A copy is named by the stock file's base name, "_", the year,
// month, day, hour, minute and second joined by "_" (no leading zeros) and
// the stock file's extension: stock2d_2017_3_5_14_2_33.xml. The list shows
// it as "stock2d.xml" made on "2017/3/5;14:2:33", and the name is rebuilt
// from those two texts wherever a row is acted on.

#include <QString>

#include <string>

class TfInventoryHistory;

namespace gui {
class DataGrid;
}

// The folder of the copies, below a working folder that ends in '/'.
inline constexpr const char16_t* kStockBackupFolder = u"backup/stock/";

// The copy's file name from a list row's two texts: the listed name without
// its extension, "_", the time stamp with '/', ';' and ':' turned into '_',
// and the listed extension. Empty when the listed name is empty or holds a
// path separator (it names a file of the folder, nothing beyond it).
std::u16string StockBackupFileName(const QString& listedName, const QString& timeStamp);

// The list grid cut to its title row, then one row per copy in the order of
// the folder's listing (names in byte order): column 0 the listed name,
// column 1 the time stamp. Only copies with the extension .xml, .csv, .xtx,
// .xls or .xlsx (any case) whose names are a base name and a time stamp are
// listed, and only when the row rebuilds the copy's own name (a name with
// leading zeros or blanks in its stamp could be neither previewed nor
// restored). No copy: one empty row.
void FillStockBackupList(gui::DataGrid& list, const std::u16string& workingDir);

// The History menu's "Inventory..." command up to the restored file: fills
// the list, shows the dialog and, on Restore with a listed row at the top of
// the selection, copies that backup over the stock file of the listed name
// in the working folder (written whole or not at all; a failure is named in
// a message). `restoredPath` is then that file's path, which the caller
// loads into the stock grid; otherwise it is empty. Returns the modal result.
int ShowInventoryHistory(TfInventoryHistory& dialog, const std::u16string& workingDir, std::u16string& restoredPath);
