/*
 * Turns grids and print jobs into files and tells the person when that fails. Grid exports to a
 * workbook, RTF or delimited text each run under a wait cursor, and every failure goes through
 * ReportCannotSave. ReportCannotSave prefers a file-level refusal, if the system finds one, over
 * the writer's own reason. The workbook name helpers map names to .xlsx, and
 * mayReplaceUnderChangedName asks before a renamed file overwrites an existing one. GridToImage
 * paints the shown columns and all rows into a bounded picture, and ReportPrintFailed sends PDF
 * failures to the save report and all others to a printer message.
 */
#include "output/report_files.h"

#include "languages/own_text_file_details.h"
#include "languages/own_text_saves.h"
#include "languages/slot_qstring.h"
#include "output/write_failure_reason.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/grid_export.h"
#include "platform/gui/interaction.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/grid_painter.h"
#include "platform/locale.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>

#include <vector>

#include <string>

namespace output {

namespace {

// The hourglass while a file is written.
class WaitCursor {
public:
    WaitCursor()
    {
        // The cursor is touched only in a GUI application, and the destructor checks the same
        // condition, so each set is paired with a restore.
        if (QCoreApplication::instance() && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (QCoreApplication::instance() && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

QString workbookFileName(const QString& path)
{
    // Only the file name is searched for a dot, so "my.dir/report" becomes "my.dir/report.xlsx". A
    // name such as "data.csv" is returned unchanged.
    if (!QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path + QStringLiteral(".xlsx");
    return renamedWorkbook(path).value_or(path);
}

std::optional<QString> renamedWorkbook(const QString& path)
{
    // The comparison ignores case and appends a lowercase x, so "DATA.XLS" becomes "DATA.XLSx".
    if (QFileInfo(path).suffix().compare(QStringLiteral("xls"), Qt::CaseInsensitive) == 0)
        return path + QStringLiteral("x");
    return std::nullopt;
}

bool mayReplaceUnderChangedName(const QString& given, const QString& written)
{
    // No question is asked when nothing was renamed or the renamed file does not exist yet.
    // Otherwise the default answer is No, so only an explicit Yes allows the replacement.
    if (written.isEmpty() || written == given || !QFileInfo::exists(written))
        return true;
    const QString question =
        lt(ownTxtSavesReplaceRenamed).arg(QFileInfo(given).fileName(), QFileInfo(written).fileName());
    return gui::Interaction::ask(question, gui::MessageButtons::YesNo, gui::Answer::No, gui::MessageIcon::Warning) ==
           gui::Answer::Yes;
}

QImage GridToImage(const gui::DataGrid& grid, QString* whyNot)
{
    // Sums in 64 bits: a long grid must be refused, not wrap around. The
    // columns and rows are those of paper, wide and tall enough that no
    // text is cut.
    const gui::PaperSizes sizes = gui::paperSizes(grid);
    std::vector<int> columns;
    std::vector<long long> lefts{0};
    for (int col = 0; col < grid.colCount(); ++col) {
        if (!grid.isColVisible(col))
            continue;
        columns.push_back(col);
        // Hidden columns are skipped. lefts gets one entry more than columns: shown widths 50 and
        // 80 give lefts 0, 50, 130. Every row is counted, shown or not.
        lefts.push_back(lefts.back() + sizes.colWidths[static_cast<size_t>(col)]);
    }
    std::vector<long long> tops{0};
    for (int row = 0; row < grid.rowCount(); ++row)
        tops.push_back(tops.back() + sizes.rowHeights[static_cast<size_t>(row)]);
    const long long width = lefts.back();
    const long long height = tops.back();
    // QImage addresses at most 32767 pixels a side and 2 GB in all.
    constexpr long long kMaxSide = 32767;
    // At four bytes per RGB32 pixel, 256 Mi pixels is 1 GiB of image data.
    constexpr long long kMaxPixels = 256LL * 1024 * 1024;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
        if (whyNot)
            *whyNot = reporttext::pictureTooLarge();
        return {};
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    // Allocation can still fail inside the limits; the person is then told the same thing as for
    // an oversized picture.
    if (image.isNull()) {
        if (whyNot)
            *whyNot = reporttext::pictureTooLarge();
        return {};
    }
    image.fill(Qt::white);
    QPainter painter(&image);
    const gui::GridPainter cells(grid);
    // Fonts in the grid's pixels, the unit the sizes above were measured in.
    gui::CellPaintState state;
    state.screenPixelFonts = true;
    state.wrapLongTexts = true;
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (size_t v = 0; v < columns.size(); ++v) {
            const int col = columns[v];
            const gui::GridRect merged = grid.mergedArea(col, row);
            // A merged area is drawn once, from its first shown cell.
            if (row != merged.top || (v > 0 && columns[v - 1] >= merged.left))
                continue;
            // lastV extends over the following shown columns that lie inside the merge. With shown
            // columns {0,1,3} and a merge over columns 1 to 3, v=1 gives lastV=2, and the
            // rectangle runs from lefts[1] to lefts[3]-1.
            size_t lastV = v;
            while (lastV + 1 < columns.size() && columns[lastV + 1] <= merged.right)
                ++lastV;
            // Clamping keeps the tops index within its rowCount+1 entries when a merge runs past
            // the last row.
            const int bottom = std::min(merged.bottom, grid.rowCount() - 1);
            const QRect rect(QPoint(static_cast<int>(lefts[v]), static_cast<int>(tops[static_cast<size_t>(row)])),
                             QPoint(static_cast<int>(lefts[lastV + 1]) - 1,
                                    static_cast<int>(tops[static_cast<size_t>(bottom) + 1]) - 1));
            // The merge's top-left cell is painted, not (col, row), so the area's text comes from
            // that cell.
            cells.paintCell(painter, merged.left, merged.top, rect, state);
        }
    }
    // Cells draw their right and bottom edges; the picture's own left and
    // top close the frame.
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawLine(0, 0, static_cast<int>(width) - 1, 0);
    painter.drawLine(0, 0, 0, static_cast<int>(height) - 1);
    painter.end();
    return image;
}

void ReportCannotSave(const QString& path, const QString& reason)
{
    // A file there that this person may not write is why the save was
    // refused, whatever the writer made of it: said with whose it is, and
    // where a link was written through, with both ends.
    const std::string file = path.toStdString();
    // The refusal, if any, replaces the reason the caller passed; that reason is shown only when
    // whyNotWritable reports None.
    if (const platform::NotWritableBecause why = platform::whyNotWritable(file);
        why != platform::NotWritableBecause::None) {
        gui::Interaction::error(QString::fromStdU16String(
            cannotSaveText(path.toStdU16String(), writeFailureReason(platform::notWritableRefusal(file, why)))));
        return;
    }
    gui::Interaction::error(QString::fromStdU16String(cannotSaveText(path.toStdU16String(), reason.toStdU16String())));
}

bool ExportGridToXlsxReported(const gui::DataGrid& grid, const QString& path)
{
    std::string error;
    platform::SpreadsheetWriteNotes notes;
    bool written = false;
    {
        WaitCursor wait;
        written = writeWorkbookSaid(path.toStdString(), gui::gridToWorkbookTable(grid), &error, &notes);
    }
    if (!written) {
        ReportCannotSave(path, QString::fromStdString(error));
        return false;
    }
    // Notes are shown only after a successful write, as a warning rather than an error.
    if (!notes.empty())
        gui::Interaction::warning(QString::fromStdString(notes.message(path.toStdString())));
    return true;
}

bool ExportGridToRtfReported(const gui::DataGrid& grid, const QString& path)
{
    platform::WriteResult written;
    {
        WaitCursor wait;
        written = gui::exportGridToRtf(grid, path.toStdString());
    }
    if (!written)
        ReportCannotSave(path, QString::fromStdU16String(writeFailureReason(written)));
    return written;
}

bool ExportGridToDelimitedTextReported(const gui::DataGrid& grid, const QString& path)
{
    platform::WriteResult written;
    {
        WaitCursor wait;
        // The field separator is the locale's list separator.
        written = gui::exportGridToDelimitedText(grid, path.toStdString(), QChar(platform::listSeparator()));
    }
    if (!written)
        ReportCannotSave(path, QString::fromStdU16String(writeFailureReason(written)));
    return written;
}

void ReportPrintFailed(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // Called without a reason, so the message depends on what ReportCannotSave finds for that
        // file.
        ReportCannotSave(printer.outputFileName());
        return;
    }
    gui::Interaction::error(reporttext::printFailed() + QLatin1Char(' ') + printer.printerName());
}

} // namespace output
