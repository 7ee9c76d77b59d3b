// The data grid's clipboard: paste, copy, cut and clearing cells.

#include "platform/gui/data_grid.h"

#include "platform/gui/tab_text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace gui {

void DataGrid::paste(const QString& text)
{
    if (!commitEdit())
        return;
    const QList<QStringList> rows = parseTabText(text);
    if (rows.isEmpty())
        return;
    int startRow = 0;
    int startVisible = 0;
    const GridRect selected = selection();
    if (selected.top < 0) {
        const int firstCol = firstVisibleDataCol();
        if (!m_addRowsOnPaste || firstCol < 0)
            return;
        startRow = firstDataRow();
        startVisible = toVisibleCol(firstCol);
    } else {
        startRow = selected.top;
        startVisible = toVisibleCol(selected.left);
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int row = startRow + static_cast<int>(i);
        if (row >= rowCount()) {
            if (!m_addRowsOnPaste)
                break;
            m_store.setRowCount(row + 1);
        }
        const QStringList& fields = rows[i];
        for (qsizetype j = 0; j < fields.size(); ++j) {
            const int col = toAbsoluteCol(startVisible + static_cast<int>(j));
            if (col < 0)
                break; // beyond the last shown column
            if (col < fixedCols() || isColReadOnly(col))
                continue;
            if (GridCell* c = m_store.editCell(col, row))
                c->value = CellValue(fields[j]);
        }
    }
    shapeChanged();
    if (onEndPaste)
        onEndPaste(*this);
}

void DataGrid::pasteFromClipboard()
{
    if (const QClipboard* clipboard = QGuiApplication::clipboard())
        paste(clipboard->text());
}

QString DataGrid::selectionText() const
{
    const GridRect selected = selection();
    if (selected.top < 0)
        return {};
    QList<QStringList> rows;
    for (int r = selected.top; r <= selected.bottom; ++r) {
        QStringList fields;
        for (int c = selected.left; c <= selected.right; ++c)
            if (isColVisible(c))
                fields << cellText(c, r);
        rows << fields;
    }
    return formatTabText(rows);
}

void DataGrid::copyToClipboard() const
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(selectionText());
}

void DataGrid::cutToClipboard()
{
    if (!commitEdit())
        return;
    copyToClipboard();
    clearSelectedCells();
}

void DataGrid::clearSelectedCells()
{
    if (!commitEdit())
        return;
    const GridRect selected = selection();
    if (selected.top < 0)
        return;
    for (int r = selected.top; r <= selected.bottom; ++r) {
        for (int c = selected.left; c <= selected.right; ++c) {
            if (!isColVisible(c) || c < fixedCols() || !isDataRow(r) || isColReadOnly(c) || isCellUnset(c, r))
                continue;
            clearCell(c, r);
            if (onCellCleared)
                onCellCleared(*this, c, r);
        }
    }
}

} // namespace gui
