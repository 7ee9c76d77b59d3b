/*
 * Runs one history dialog for either kind. The grid is filled from the working folder's history
 * file, the caller's pending rows are appended after it, and the dialog is shown modally. On OK,
 * edited comments are copied back into the pending rows. When saved rows changed, the pending rows
 * are cut from the grid, the remaining rows are read into an array, and that array is saved with a
 * time-stamped backup. HistoryKind carries what differs between 1D and 2D: the file name, the
 * backup stem, the used-size member, and the grid and save routines.
 */
#include "dialogs/history_commands.h"

#include "dialogs/history_dialogs.h"
#include "dialogs/history_grid_records.h"
#include "dialogs/history_texts.h"
#include "dialogs/wait_cursor.h"
#include "model/file_utils.h"
#include "model/fractional_text.h"
#include "model/history_records.h"
#include "model/lista.h"
#include "model/stock_history_files.h"
#include "output/backup_copies.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"
#include "platform/text.h"

#include <algorithm>
#include <vector>

namespace {

QString qs(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

template <typename Row, typename Array>
struct HistoryKind {
    const char16_t* fileName;   // in the working folder
    const char16_t* backupStem; // below the working folder, before the time stamp
    // Pointer to the member shown in the used column; each row reads it as r.*used.
    fractional_double Row::*used;
    void (*clearGrid)(gui::DataGrid&);
    void (*fromGrid)(Array&, const gui::DataGrid&);
    platform::WriteResult (*save)(std::u16string_view, const Array&);
};

// A row that shows no record: no texts and no sizes. The first pending row
// takes its place rather than following it.
bool isBlankRow(const gui::DataGrid& grid, int row)
{
    for (int col : {HistoryForm::kTimeCol, HistoryForm::kMaterialCol, HistoryForm::kFileCol, HistoryForm::kCommentCol})
        if (!grid.cellText(col, row).trimmed().isEmpty())
            return false;
    for (int col : {HistoryForm::kUsedCol, HistoryForm::kWasteCol}) {
        const QString text = grid.cellText(col, row).trimmed();
        // A size whose parsed value is 0 counts as no size, so a row holding only zero sizes is
        // still blank.
        if (!text.isEmpty() && FractionToDouble(ParseFraction(text.toStdU16String())) != 0.0)
            return false;
    }
    return true;
}


template <typename Row, typename Array>
int showHistory(HistoryForm& dialog, const std::u16string& workingDir, TLista& pending,
                const HistoryKind<Row, Array>& kind, const output::TellRefusal& refused)
{
    gui::DataGrid& grid = *dialog.pgHistory;
    std::vector<Row*> rows;
    for (TListaNode* node = pending.head; node; node = node->next)
        if (node->data)
            rows.push_back(static_cast<Row*>(node->data));
    const std::u16string historyPath = workingDir + kind.fileName;
    {
        dialogs::WaitCursor wait;
        grid.setRowCount(1);
        dialog.LoadHistoryFile(historyPath);
        for (size_t i = 0; i < rows.size(); ++i) {
            // Only the first pending row may reuse row 0, and only when loading left that single
            // row blank. For example, with no history file and 3 pending rows they fill rows 0, 1
            // and 2; with a file of 5 rows they fill rows 5, 6 and 7.
            const int row = i == 0 && grid.rowCount() == 1 && isBlankRow(grid, 0) ? 0 : grid.appendRow();
            const Row& r = *rows[i];
            grid.setCellText(HistoryForm::kTimeCol, row, qs(r.time.text));
            grid.setCellText(HistoryForm::kMaterialCol, row, qs(r.material.text));
            grid.setCellText(HistoryForm::kUsedCol, row, qs(FormatFraction(r.*kind.used)));
            grid.setCellText(HistoryForm::kWasteCol, row, qs(FormatFraction(r.garbage_waste)));
            grid.setCellText(HistoryForm::kFileCol, row, qs(r.filename.text));
            grid.setCellText(HistoryForm::kCommentCol, row, qs(r.comment.text));
        }
        // Tells the dialog which trailing rows are pending, so a comment edit there sets
        // PendingRowsEdited rather than SavedRowsEdited.
        dialog.PendingRowCount = static_cast<int32_t>(rows.size());
    }

    const int result = gui::Interaction::showModal(dialog);
    if (result == gui::ModalResult::Ok) {
        dialogs::WaitCursor wait;
        // Clear leaves no pending row in the grid (the count is then 0), so
        // the count never reaches past the grid's rows or the pending list.
        const int shown = std::clamp<int>(dialog.PendingRowCount, 0, std::min<int>(grid.rowCount(), int(rows.size())));
        if (dialog.PendingRowsEdited) {
            // Pending rows are the last `shown` grid rows, in list order. With 8 grid rows and
            // shown = 3, rows 5, 6 and 7 go to rows[0], rows[1] and rows[2].
            for (int i = 0; i < shown; ++i)
                rows[size_t(i)]->comment.text =
                    grid.cellText(HistoryForm::kCommentCol, grid.rowCount() - shown + i).trimmed().toStdU16String();
        }
        if (dialog.SavedRowsEdited) {
            // Pending rows are cut before the grid is read, so only saved rows reach the file. If
            // pending rows fill the whole grid, it is reset to one cleared row instead of having
            // every row deleted.
            if (shown >= grid.rowCount()) {
                grid.setRowCount(1);
                kind.clearGrid(grid);
            } else if (shown > 0) {
                grid.deleteRows(grid.rowCount() - shown, shown);
            }
            Array saved;
            kind.fromGrid(saved, grid);
            // Writing over a file that exists but could not be read would drop its unread rows, so
            // the file is named in a warning and left alone.
            if (dialog.historyFileUnreadable()) {
                gui::Interaction::warning(histtext::historyNotSaved() + QLatin1Char('\n') + qs(historyPath));
            } else {
                // The copy is written even when the file could not be: it
                // keeps the user's edits. A save refused (another window
                // changed the history, or is saving) writes neither.
                output::SaveFileWithBackup([&kind, &saved](const std::u16string& path) { return kind.save(path, saved); },
                                           historyPath,
                                           FreeBackupPath(workingDir + kind.backupStem, MakeTimestampSuffix(), u".xml"),
                                           refused);
            }
        }
    }
    // This runs whatever the modal result, so every showing starts from one cleared row.
    grid.setRowCount(1);
    kind.clearGrid(grid);
    return result;
}

} // namespace

int ShowUsedWaste1D(TfHistory1D& dialog, const std::u16string& workingDir, TLista& pending,
                    const output::TellRefusal& refused)
{
    const HistoryKind<what_to_save_to_history_1d, what_to_save_to_history_1d_array> kind{
        u"history1d.xml",   u"backup/history1d/history1d", &what_to_save_to_history_1d::total_used_length,
        ClearHistory1DGrid, History1DFromGrid,             SaveHistory1DXmlFile};
    return showHistory(dialog, workingDir, pending, kind, refused);
}

int ShowUsedWaste2D(TfHistory2D& dialog, const std::u16string& workingDir, TLista& pending,
                    const output::TellRefusal& refused)
{
    const HistoryKind<what_to_save_to_history_2d, what_to_save_to_history_2d_array> kind{
        u"history2d.xml",   u"backup/history2d/history2d", &what_to_save_to_history_2d::total_used_area,
        ClearHistory2DGrid, History2DFromGrid,             SaveHistory2DXmlFile};
    return showHistory(dialog, workingDir, pending, kind, refused);
}
