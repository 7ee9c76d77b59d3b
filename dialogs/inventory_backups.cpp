/*
 * Lists, names and restores the time-stamped copies of the stock file kept in the working folder's
 * backup folder. StockBackupFileName is the one rule that turns a list row's two texts into a file
 * name. FillStockBackupList keeps only the files whose names that rule rebuilds exactly, so every
 * listed row can be found again. ShowInventoryHistory fills the list, shows the dialog, and on
 * Restore copies the chosen backup's bytes over the stock file of the same name.
 */
#include "dialogs/inventory_backups.h"

#include "dialogs/history_texts.h"
#include "dialogs/inventory_history.h"
#include "dialogs/wait_cursor.h"
#include "model/file_utils.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/interaction.h"
#include "platform/text.h"

#include <array>

namespace {

QString qs(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

std::string u8(const std::u16string& text)
{
    return platform::utf16ToUtf8(text);
}

std::u16string folderOf(const std::u16string& workingDir)
{
    // A '/' is added only to a non-empty folder that lacks one, so an empty working folder leaves
    // the backup path relative.
    std::u16string dir = workingDir;
    if (!dir.empty() && dir.back() != u'/')
        dir += u'/';
    return dir;
}

bool isStockFileExtension(const QString& ext)
{
    static const std::array<QString, 5> known{QStringLiteral(".xml"), QStringLiteral(".csv"), QStringLiteral(".xtx"),
                                              QStringLiteral(".xls"), QStringLiteral(".xlsx")};
    // The extension includes its dot and is compared in lower case, so ".XLSX" matches.
    const QString lower = ext.toLower();
    for (const QString& k : known)
        if (lower == k)
            return true;
    return false;
}

} // namespace

std::u16string StockBackupFileName(const QString& listedName, const QString& timeStamp)
{
    if (listedName.isEmpty() || listedName.contains(QLatin1Char('/')) || listedName.contains(QLatin1Char('\\')))
        return {};
    QString stamp = timeStamp;
    // For example, "stock2d.xml" with the stamp "2017/3/5;14:2:33-2" gives
    // "stock2d_2017_3_5_14_2_33-2.xml". The '-' before a copy number is kept.
    for (QChar c : {QLatin1Char('/'), QLatin1Char(';'), QLatin1Char(':')})
        stamp.replace(c, QLatin1Char('_'));
    // The name is split at its last dot, so "a.b.xml" keeps "a.b" as its base; a name with no dot
    // gets no extension.
    const qsizetype dot = listedName.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : listedName.mid(dot);
    const QString base = dot < 0 ? listedName : listedName.left(dot);
    return (base + QLatin1Char('_') + stamp + ext).toStdU16String();
}

void FillStockBackupList(gui::DataGrid& list, const std::u16string& workingDir)
{
    // The list is cut to its title rows before it is filled, so refilling never leaves rows from
    // an earlier listing.
    list.setRowCount(list.fixedRows());
    const std::string folder = u8(folderOf(workingDir) + kStockBackupFolder);
    for (const std::string& entry : platform::listFiles(folder)) {
        const std::u16string name = platform::utf8ToUtf16(entry);
        const QString ext = QString::fromStdString(platform::extractFileExt(entry));
        if (!isStockFileExtension(ext))
            continue;
        int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        int32_t copy = 1;
        std::u16string base;
        if (!ParseBackupFileName(name, year, month, day, hour, minute, second, base, &copy) || base.empty())
            continue;
        const QString listed = qs(base) + ext;
        QString stamp = QStringLiteral("%1/%2/%3;%4:%5:%6")
                            .arg(year)
                            .arg(month)
                            .arg(day)
                            .arg(hour)
                            .arg(minute)
                            .arg(second);
        // A later copy of the same second keeps its number, so each row
        // names its own file.
        if (copy > 1)
            stamp += QStringLiteral("-%1").arg(copy);
        // This check drops any file whose name differs from the one the row would rebuild, such as
        // a stamp with leading zeros like "_2017_03_05", so every listed row resolves to its own
        // file.
        if (StockBackupFileName(listed, stamp) != name)
            continue;
        const int row = list.appendRow();
        list.setCellText(0, row, listed);
        list.setCellText(1, row, stamp);
    }
    if (list.dataRowCount() == 0)
        list.appendRow();
}

int ShowInventoryHistory(TfInventoryHistory& dialog, const std::u16string& workingDir, std::u16string& restoredPath)
{
    restoredPath.clear();
    {
        dialogs::WaitCursor wait;
        FillStockBackupList(*dialog.sgInventoryHistory, workingDir);
    }
    // WorkingDir is set before the dialog is shown, because the preview of each selected row
    // builds its path from it.
    dialog.WorkingDir = workingDir;
    const int result = gui::Interaction::showModal(dialog);
    if (result != TfInventoryHistory::kRestoreResult)
        return result;

    const gui::DataGrid& list = *dialog.sgInventoryHistory;
    const int row = list.selection().top;
    if (!list.isDataRow(row))
        return result;
    const QString listed = list.cellText(TfInventoryHistory::kFileNameCol, row);
    const std::u16string backup = StockBackupFileName(listed, list.cellText(TfInventoryHistory::kCreationCol, row));
    if (backup.empty())
        return result;
    const std::u16string from = folderOf(workingDir) + kStockBackupFolder + backup;
    const std::u16string to = folderOf(workingDir) + listed.toStdU16String();
    // The backup is read whole before anything is written, so a failed read leaves the stock file
    // untouched.
    std::string bytes;
    if (!platform::readFile(u8(from), bytes)) {
        gui::Interaction::error(histtext::backupCannotBeRead() + QLatin1Char(' ') + qs(from));
        return result;
    }
    if (!platform::writeFileAtomic(u8(to), bytes)) {
        gui::Interaction::error(lt(txtCannotSaveTheFile) + QLatin1Char(' ') + qs(to));
        return result;
    }
    restoredPath = to;
    return result;
}
