// The data grid's clipboard: paste, copy, cut and clearing cells.

#include "platform/gui/data_grid.h"

#include "platform/gui/interaction.h"
#include "platform/gui/tab_text.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace gui {

namespace {

// A line of blanks only: a spreadsheet's empty row, or the empty line
// between two blocks. It stands for no data, so it changes nothing.
bool isBlankLine(const QStringList& fields)
{
    for (const QString& field : fields)
        if (!field.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

bool DataGrid::canPasteInto(int col, int row) const
{
    if (col < fixedCols() || !isColVisible(col) || isColReadOnly(col))
        return false;
    const GridColumn& column = m_store.column(col);
    // A box that holds the column's value takes a pasted 0 or 1 as a click
    // would; other boxes and buttons are clicked, never typed into, and the
    // text they may carry (the index beside a use box) is the grid's own.
    if (column.clipboard == ClipboardForm::Box)
        return true;
    if (row < rowCount())
        return !hasCheckBox(col, row) && !hasButton(col, row);
    return !column.checkBoxes && !column.buttons;
}

bool DataGrid::wasPastedInto(int col, int row) const
{
    const auto before = [](const GridCoord& a, const GridCoord& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    };
    return std::binary_search(m_pastedCells.begin(), m_pastedCells.end(), GridCoord{col, row}, before);
}

void DataGrid::paste(const QString& text, const ChangeOfCells& change)
{
    // A grid that cannot be typed into cannot be pasted into either.
    if (!m_editingEnabled || !commitEdit())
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

    // Every cell is checked before any lands, as typing would check it: one
    // refused cell refuses the whole block, so the rows it covers keep what
    // they held and nothing is half pasted.
    std::vector<Landing> landings;
    // A grid that adds no rows takes a block that fits or none of it: lines
    // cut away without a word would be data lost unseen.
    if (!m_addRowsOnPaste) {
        int beyond = 0;
        for (qsizetype i = rowCount() - startRow; i < rows.size(); ++i)
            if (i >= 0 && !isBlankLine(rows[i]))
                ++beyond;
        if (beyond > 0) {
            QString refusal;
            if (onPasteOverflow)
                onPasteOverflow(*this, beyond, refusal);
            if (!refusal.isEmpty())
                Interaction::message(MessageIcon::None, refusal);
            return;
        }
    }
    // Nor does a field beyond the last shown column go unseen: a block
    // copied while more columns were shown (the trims) does not match
    // these, and the person is told which are hidden.
    if (onPasteTooWide) {
        const int shown = visibleColCount() - startVisible;
        qsizetype beyond = 0;
        for (const QStringList& fields : rows)
            for (qsizetype j = fields.size() - 1; j >= shown; --j)
                if (!fields[j].trimmed().isEmpty()) {
                    beyond = std::max(beyond, j - shown + 1);
                    break;
                }
        if (beyond > 0) {
            QStringList hidden;
            for (int col = std::max(toAbsoluteCol(startVisible), fixedCols()); col < colCount(); ++col)
                if (!isColVisible(col) && isColShowable(col) && !isColReadOnly(col) && !m_store.column(col).buttons)
                    hidden << columnTitle(col);
            QString refusal;
            onPasteTooWide(*this, static_cast<int>(beyond), hidden, refusal);
            if (!refusal.isEmpty()) {
                Interaction::message(MessageIcon::None, refusal);
                return;
            }
        }
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int row = startRow + static_cast<int>(i);
        const QStringList& fields = rows[i];
        if (isBlankLine(fields))
            continue;
        for (qsizetype j = 0; j < fields.size(); ++j) {
            const int col = toAbsoluteCol(startVisible + static_cast<int>(j));
            if (col < 0)
                break; // beyond the last shown column
            if (!canPasteInto(col, row))
                continue;
            QString cellText = fields[j];
            if (onCheckPastedCell) {
                QString refusal;
                onCheckPastedCell(*this, col, row, cellText, refusal);
                if (!refusal.isEmpty()) {
                    Interaction::message(MessageIcon::None, refusal);
                    return;
                }
            }
            landings.push_back({col, row, cellText});
        }
    }
    if (landings.empty())
        return;
    if (change) {
        // A paste of what the cells hold already (a cell copied onto
        // itself) alters nothing, and is not handed over.
        const auto alters = [this](const Landing& l) {
            if (l.row >= rowCount())
                return true;
            const bool box = m_store.column(l.col).clipboard == ClipboardForm::Box;
            return box ? (l.text.trimmed() == QLatin1String("1")) != isChecked(l.col, l.row)
                       : l.text != clipboardText(l.col, l.row);
        };
        if (std::any_of(landings.begin(), landings.end(), alters))
            change([this, &landings] { land(landings); });
        return;
    }
    land(landings);
}

void DataGrid::land(const std::vector<Landing>& landings)
{
    m_pastedRows.clear();
    m_pastedCells.clear();
    const int lastRow = landings.back().row;
    if (lastRow >= rowCount())
        m_store.setRowCount(lastRow + 1);
    for (const Landing& landing : landings) {
        const ClipboardForm form = m_store.column(landing.col).clipboard;
        if (form == ClipboardForm::Data && onPasteData) {
            onPasteData(*this, landing.col, landing.row, landing.text);
        } else if (GridCell* c = m_store.editCell(landing.col, landing.row)) {
            // A box changes without its handler: the paste is one change,
            // which onEndPaste answers once for the whole block.
            if (form == ClipboardForm::Box)
                c->editExtras().checked = landing.text.trimmed() == QLatin1String("1");
            else
                c->value = CellValue(landing.text);
        }
        if (m_pastedRows.empty() || m_pastedRows.back() != landing.row)
            m_pastedRows.push_back(landing.row);
        m_pastedCells.push_back({landing.col, landing.row});
    }
    shapeChanged();
    if (onEndPaste)
        onEndPaste(*this);
}

QString DataGrid::columnTitle(int col) const
{
    QStringList parts;
    GridRect previous;
    for (int row = 0; row < fixedRows(); ++row) {
        const GridRect area = mergedArea(col, row);
        if (area.left == previous.left && area.top == previous.top)
            continue; // one title over both rows
        previous = area;
        const QString title = cellText(area.left, area.top).simplified();
        if (!title.isEmpty())
            parts << title;
    }
    return parts.join(QLatin1Char(' '));
}

void DataGrid::pasteFromClipboard(const ChangeOfCells& change)
{
    if (const QClipboard* clipboard = QGuiApplication::clipboard())
        paste(clipboard->text(), change);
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
                fields << clipboardText(c, r);
        rows << fields;
    }
    return formatTabText(rows);
}

QString DataGrid::clipboardText(int col, int row) const
{
    if (isDataRow(row)) {
        switch (m_store.column(col).clipboard) {
        case ClipboardForm::Text: break;
        case ClipboardForm::Box:
            if (hasCheckBox(col, row))
                return isChecked(col, row) ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case ClipboardForm::Data: return QString::number(cellData(col, row));
        }
    }
    return cellText(col, row);
}

void DataGrid::copyToClipboard() const
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(selectionText());
}

void DataGrid::cutToClipboard(const ChangeOfCells& change)
{
    // A grid that cannot be edited gives a copy and keeps its cells.
    if (!m_editingEnabled) {
        copyToClipboard();
        return;
    }
    if (!commitEdit())
        return;
    copyToClipboard();
    clearSelectedCells(change);
}

void DataGrid::clearSelectedCells(const ChangeOfCells& change)
{
    if (!m_editingEnabled || !commitEdit())
        return;
    const GridRect selected = selection();
    if (selected.top < 0)
        return;
    std::vector<GridCoord> cells;
    for (int r = selected.top; r <= selected.bottom; ++r)
        for (int c = selected.left; c <= selected.right; ++c)
            if (isColVisible(c) && c >= fixedCols() && isDataRow(r) && !isColReadOnly(c) && !isCellUnset(c, r))
                cells.push_back({c, r});
    const auto clear = [this, &cells] {
        for (const GridCoord& cell : cells) {
            clearCell(cell.col, cell.row);
            if (onCellCleared)
                onCellCleared(*this, cell.col, cell.row);
        }
    };
    if (!change) {
        clear();
        return;
    }
    // Cells that hold nothing a copy would show (an empty text) lose nothing.
    const bool alters = std::any_of(cells.begin(), cells.end(),
                                    [this](const GridCoord& c) { return !clipboardText(c.col, c.row).isEmpty(); });
    if (alters)
        change(clear);
}

} // namespace gui
