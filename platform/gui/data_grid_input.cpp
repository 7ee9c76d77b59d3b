// The data grid's selection, keys and mouse.

#include "platform/gui/data_grid.h"

#include "platform/gui/grid_editors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace gui {

// Empty when no cell has focus; a single cell when multi-select is off or there is no anchor.
// Otherwise it is the rectangle spanned by focus and anchor, in any order. For example, focus
// (3,5) and anchor (1,7) give left 1, top 5, right 3, bottom 7.
GridRect DataGrid::selection() const
{
    if (!m_focus.isValid())
        return {};
    if (!m_multiSelect || !m_anchor.isValid())
        return GridRect::cell(m_focus.col, m_focus.row);
    return GridRect{std::min(m_focus.col, m_anchor.col), std::min(m_focus.row, m_anchor.row),
                    std::max(m_focus.col, m_anchor.col), std::max(m_focus.row, m_anchor.row)};
}

// With no data rows or no shown data column, both corners are cleared, so selection() comes back
// empty. Otherwise each corner is pulled back into the data area. An anchor that was never set
// takes the focus cell, which makes the selection that one cell.
void DataGrid::clampFocus()
{
    const int firstCol = firstVisibleDataCol();
    if (dataRowCount() <= 0 || firstCol < 0) {
        m_focus = {};
        m_anchor = {};
        return;
    }
    auto clamp = [&](GridCoord& c) {
        if (!c.isValid()) {
            c = {firstCol, firstDataRow()};
            return;
        }
        // Rows stay between the first data row and the last row, whatever the column.
        c.row = std::clamp(c.row, firstDataRow(), rowCount() - 1);
        if (c.col < fixedCols() || c.col >= colCount() || !isColVisible(c.col)) {
            // The nearest shown column to the left, else the first.
            int col = std::min(c.col, colCount() - 1);
            // For example, with one fixed column, five columns and column 4 hidden, a column of 7
            // becomes 4 and then 3. If no shown column is found before the fixed ones, the corner
            // goes to firstCol.
            while (col >= fixedCols() && !isColVisible(col))
                --col;
            c.col = col >= fixedCols() ? col : firstCol;
        }
    };
    clamp(m_focus);
    if (m_anchor.isValid())
        clamp(m_anchor);
    else
        m_anchor = m_focus;
}

// Refuses hidden columns, fixed rows and fixed columns. An open editor is committed first, and a
// failed commit leaves focus where it was. When extend is false, or the grid is single-select, the
// anchor collapses onto the new focus. Every successful call scrolls the cell into view and
// repaints, even when focus did not move.
bool DataGrid::moveFocus(int col, int row, bool extend)
{
    if (!isValidCell(col, row) || !isDataRow(row) || col < fixedCols() || !isColVisible(col))
        return false;
    if (!commitEdit())
        return false;
    const GridCoord target{col, row};
    if (target != m_focus) {
        bool canSelect = true;
        // The handler can veto the move by clearing canSelect. The cell is checked again
        // afterwards, because the handler may have changed the grid's size.
        if (onSelectCell)
            onSelectCell(*this, col, row, canSelect);
        if (!canSelect || !isValidCell(col, row))
            return false;
        const GridCoord old = m_focus;
        m_focus = target;
        if (!extend || !m_multiSelect)
            m_anchor = m_focus;
        // The exit handler runs after m_focus already names the new cell, and never for the first
        // focus when no cell had it before.
        if (old.isValid() && onCellExit)
            onCellExit(*this, old.col, old.row);
    } else if (!extend) {
        m_anchor = m_focus;
    }
    scrollToCell(col, row);
    viewport()->update();
    return true;
}

// When moveFocus refuses the cell, this returns false without touching the keyboard.
bool DataGrid::setFocusCell(int col, int row)
{
    if (!moveFocus(col, row, false))
        return false;
    // The cell the program puts the person in takes what they type next,
    // whichever control held the keyboard before (a row added from a tool
    // bar, a cell named by a message). A grid not on screen leaves the
    // keyboard where it is.
    if (isVisible() && !isEditing() && !hasFocus())
        setFocus(Qt::OtherFocusReason);
    return true;
}

// Corners given in any order are put in order, so {5,8,2,3} becomes left 2, top 3, right 5, bottom
// 8. Focus goes to (2,3) and the anchor to (5,8), so selection() gives back the same rectangle. If
// the far corner is not a data cell, or the grid is single-select, only the focus cell is
// selected.
bool DataGrid::setSelection(const GridRect& wanted)
{
    GridRect s = wanted;
    if (s.left > s.right)
        std::swap(s.left, s.right);
    if (s.top > s.bottom)
        std::swap(s.top, s.bottom);
    if (!moveFocus(s.left, s.top, false))
        return false;
    if (m_multiSelect && isValidCell(s.right, s.bottom) && isDataRow(s.bottom))
        m_anchor = {s.right, s.bottom};
    viewport()->update();
    return true;
}

// Columns are stepped in toVisibleCol's numbering and mapped back with toAbsoluteCol. Both rows
// and columns are clamped, not wrapped. For example, Page Up from row 2 with a page of 10 and
// first data row 1 lands on row 1.
bool DataGrid::moveFocusBy(int dCol, int dRow, bool extend)
{
    if (!m_focus.isValid())
        return false;
    const GridCoord from = (extend && m_multiSelect) ? m_anchor : m_focus;
    // Extending moves the far corner: the anchor stays, so swap roles.
    const int firstVisible = toVisibleCol(firstVisibleDataCol());
    int visible = std::clamp(toVisibleCol(from.col) + dCol, firstVisible, visibleColCount() - 1);
    int row = std::clamp(from.row + dRow, firstDataRow(), rowCount() - 1);
    const int col = toAbsoluteCol(visible);
    // Only the anchor moves here: no edit is committed and onSelectCell is not asked.
    if (extend && m_multiSelect) {
        m_anchor = {col, row};
        scrollToCell(col, row);
        viewport()->update();
        return true;
    }
    // A move clamped back onto the focus cell, such as Up on the first data row, reports false and
    // triggers no handlers.
    if (col == m_focus.col && row == m_focus.row)
        return false;
    return moveFocus(col, row, false);
}

// Tab steps through shown columns. Past the last one it wraps to the first shown data column of
// the next row, and Shift+Tab wraps the other way. It returns false at the grid's first or last
// cell, where there is nowhere left to wrap.
bool DataGrid::tabMove(bool forward)
{
    if (!m_focus.isValid())
        return false;
    const int firstVisible = toVisibleCol(firstVisibleDataCol());
    const int lastVisible = visibleColCount() - 1;
    const int visible = toVisibleCol(m_focus.col);
    if (forward) {
        if (visible < lastVisible)
            return moveFocus(toAbsoluteCol(visible + 1), m_focus.row, false);
        if (m_focus.row + 1 < rowCount())
            return moveFocus(toAbsoluteCol(firstVisible), m_focus.row + 1, false);
        return false;
    }
    if (visible > firstVisible)
        return moveFocus(toAbsoluteCol(visible - 1), m_focus.row, false);
    if (m_focus.row - 1 >= firstDataRow())
        return moveFocus(toAbsoluteCol(lastVisible), m_focus.row - 1, false);
    return false;
}

void DataGrid::toggleCheckBox(int col, int row)
{
    // A grid that cannot be edited shows its boxes as they were set.
    if (!m_editingEnabled || !hasCheckBox(col, row) || isColReadOnly(col))
        return;
    setChecked(col, row, !isChecked(col, row));
}

void DataGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update(); // the focus rectangle
}

void DataGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // paintEvent draws the focus mark only while the grid hasFocus(), so losing focus must repaint
    // too.
    viewport()->update();
}

// Returning false keeps Qt from passing focus to the next widget on Tab. The key then reaches
// keyPressEvent, and handleGridKey turns it into tabMove.
bool DataGrid::focusNextPrevChild(bool next)
{
    if (m_tabBetweenCells)
        return false; // Tab moves between cells
    return QAbstractScrollArea::focusNextPrevChild(next);
}

bool DataGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys the grid acts on itself come before the window's shortcuts.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool control = key->modifiers() & Qt::ControlModifier;
        if ((control && (key->key() == Qt::Key_C || key->key() == Qt::Key_X || key->key() == Qt::Key_V
                         || key->key() == Qt::Key_A))
            || (!control && key->key() == Qt::Key_Delete)) {
            // Accepting the override makes Qt deliver the key to keyPressEvent instead of firing a
            // window shortcut. handleGridKey's own checks (clipboard enabled, multi-select,
            // m_deleteClears) still decide whether anything happens.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    if (m_deliveringEditorKey) {
        // A key the editor let pass (a bare Shift, an F key) on its way up
        // from the editor: the editor has had it, and handed back to the
        // editor it would go round until the stack runs out. It stops here.
        event->accept();
        return;
    }
    if (m_editor) {
        // A key that reached the grid while its editor is open belongs to the
        // editor. Handed on once: should it come back, it stops here.
        if (!m_forwardingKey) {
            m_forwardingKey = true;
            QCoreApplication::sendEvent(m_editor->keyWidget(), event);
            m_forwardingKey = false;
        }
        event->accept();
        return;
    }
    // The handler may change key: zero swallows the key, and another value is handled as that key.
    int key = event->key();
    if (onKeyDown) {
        onKeyDown(*this, key, event->modifiers());
        if (key == 0) {
            event->accept();
            return;
        }
    }
    // A key the handler changed drops the typed text, so it cannot start an edit with the original
    // character.
    const QString text = key == event->key() ? event->text() : QString();
    if (handleGridKey(key, event->modifiers(), text))
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

// Returns true when the grid used the key. Movement keys count as used even when the focus cannot
// move, so they never reach the base class. The page size comes from visibleRowsPerPage().
bool DataGrid::handleGridKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    const int page = visibleRowsPerPage();
    switch (key) {
    case Qt::Key_Up: moveFocusBy(0, -1, shift); return true;
    case Qt::Key_Down: moveFocusBy(0, 1, shift); return true;
    case Qt::Key_Left: moveFocusBy(-1, 0, shift); return true;
    case Qt::Key_Right: moveFocusBy(1, 0, shift); return true;
    case Qt::Key_PageUp: moveFocusBy(0, -page, shift); return true;
    case Qt::Key_PageDown: moveFocusBy(0, page, shift); return true;
    case Qt::Key_Home:
        if (m_focus.isValid())
            moveFocus(firstVisibleDataCol(), control ? firstDataRow() : m_focus.row, false);
        return true;
    case Qt::Key_End:
        if (m_focus.isValid())
            moveFocus(lastVisibleCol(), control ? rowCount() - 1 : m_focus.row, false);
        return true;
    case Qt::Key_Tab:
        if (!m_tabBetweenCells)
            return false;
        tabMove(!shift);
        return true;
    case Qt::Key_Backtab:
        if (!m_tabBetweenCells)
            return false;
        tabMove(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2: beginEdit(); return true;
    // Space without a check box falls through to the typed-text case below and starts an edit with
    // a space.
    case Qt::Key_Space:
        if (m_focus.isValid() && hasCheckBox(m_focus.col, m_focus.row)) {
            toggleCheckBox(m_focus.col, m_focus.row);
            return true;
        }
        break;
    case Qt::Key_Delete:
        // Control+Delete is left to the base class.
        if (m_deleteClears && !control) {
            clearSelectedCells();
            return true;
        }
        return false;
    default: break;
    }
    if (control && m_clipboardEnabled) {
        switch (key) {
        case Qt::Key_C: copyToClipboard(); return true;
        case Qt::Key_X: cutToClipboard(); return true;
        case Qt::Key_V: pasteFromClipboard(); return true;
        default: break;
        }
    }
    // Selects from the first shown data column and first data row to the last shown column and
    // last row.
    if (control && key == Qt::Key_A && m_multiSelect && m_focus.isValid()) {
        setSelection(GridRect{firstVisibleDataCol(), firstDataRow(), lastVisibleCol(), rowCount() - 1});
        return true;
    }
    // Printable text typed with no Control or Alt opens the editor and passes the text in as the
    // first input.
    if (!control && !(modifiers & Qt::AltModifier) && !text.isEmpty() && text.front().isPrint()) {
        beginEdit(text);
        return true;
    }
    return false;
}

// Clicking the sorted column again flips its direction; any other column starts ascending. For
// example, with column 2 sorted ascending, clicking 2 sorts it descending and clicking 4 sorts 4
// ascending.
void DataGrid::titleClicked(int col)
{
    if (!m_sortOnTitleClick || col < 0)
        return;
    const bool ascending = m_sortColumn == col ? !m_sortAscending : true;
    sortByColumn(col, ascending);
}

void DataGrid::mousePressEvent(QMouseEvent* event)
{
    // A click in this grid took the keyboard from a refused editor, which
    // has said why and taken it back: the click has had its answer.
    if (std::exchange(m_clickRefused, false) && isEditing()) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    // columnBorderAt only finds borders in the title rows. A press there commits any edit and
    // starts a resize, which mouseMoveEvent carries on.
    if (m_colSizing) {
        const int border = columnBorderAt(pos);
        if (border >= 0) {
            if (!commitEdit())
                return;
            m_resizingCol = border;
            m_resizeStartX = pos.x();
            m_resizeStartWidth = colWidth(border);
            return;
        }
    }
    const GridCoord hit = cellAt(pos);
    if (!hit.isValid())
        return;
    // A click on the cell being edited changes nothing; a click anywhere else must commit the edit
    // first.
    if (isEditing()) {
        if (hit == m_editCell)
            return;
        if (!commitEdit())
            return;
    }
    const bool onBox = hasCheckBox(hit.col, hit.row) && checkBoxRect(hit.col, hit.row).contains(pos);
    // Fixed cells never take focus: a check box there is toggled, and a click in a title row sorts
    // its column.
    if (hit.row < fixedRows() || hit.col < fixedCols()) {
        if (onBox)
            toggleCheckBox(hit.col, hit.row);
        else if (hit.row < fixedRows())
            titleClicked(hit.col);
        return;
    }
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && m_multiSelect;
    // Shift-click still calls moveFocus on the current focus, so the edit is committed and the
    // cell scrolled into view. The anchor is then set to the clicked cell afterwards, because
    // moveFocus with extend false collapses it.
    if (!moveFocus(extend ? m_focus.col : hit.col, extend ? m_focus.row : hit.row, false))
        return;
    if (extend) {
        m_anchor = hit;
        viewport()->update();
        return;
    }
    if (onBox)
        toggleCheckBox(hit.col, hit.row);
    else if (hasButton(hit.col, hit.row) && onButtonClicked)
        onButtonClicked(*this, hit.col, hit.row);
    // Drag selection is armed only in multi-select grids, and mouseReleaseEvent disarms it.
    m_dragSelecting = m_multiSelect;
}

void DataGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_resizingCol >= 0) {
        // The width follows the pointer's travel from the press. For example, start width 80
        // pressed at x 200 and now at x 230 gives 110.
        setColWidth(m_resizingCol, m_resizeStartWidth + pos.x() - m_resizeStartX);
        return;
    }
    if (m_dragSelecting && (event->buttons() & Qt::LeftButton)) {
        const GridCoord hit = cellAt(pos);
        // Dragging over title rows or fixed columns leaves the anchor where it was.
        if (hit.isValid() && isDataRow(hit.row) && hit.col >= fixedCols() && m_anchor != hit) {
            m_anchor = hit;
            viewport()->update();
        }
        return;
    }
    // With no button action under way, the cursor shows a split shape over a column border.
    viewport()->setCursor(m_colSizing && columnBorderAt(pos) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
}

// One resize report per drag, with the width before and after, and none if the width ended where
// it started.
void DataGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_resizingCol >= 0) {
        const int col = m_resizingCol;
        m_resizingCol = -1;
        const int newWidth = colWidth(col);
        if (newWidth != m_resizeStartWidth && onColumnResized)
            onColumnResized(*this, col, m_resizeStartWidth, newWidth);
    }
    m_dragSelecting = false;
    event->accept();
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (m_colSizing && columnBorderAt(pos) >= 0)
        return;
    const GridCoord hit = cellAt(pos);
    if (!hit.isValid())
        return;
    // The second click of a double click counts as a click of its own.
    if (hit.row < fixedRows() || hit.col < fixedCols() || hasCheckBox(hit.col, hit.row)
        || hasButton(hit.col, hit.row)) {
        mousePressEvent(event);
        return;
    }
    // Only a double click on the already focused cell opens the editor. The first press of the
    // pair has normally focused it through mousePressEvent.
    if (hit == m_focus && !isEditing())
        beginEdit();
}

bool DataGrid::viewportEvent(QEvent* event)
{
    // Each cell has its own hint. Passing cellRect makes Qt hide the tip once the pointer leaves
    // that cell. An empty hint hides any tip still showing, and the event counts as handled either
    // way.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const GridCoord hit = cellAt(help->pos());
        const QString hint = hit.isValid() ? cellHint(hit.col, hit.row) : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, viewport(), cellRect(hit.col, hit.row));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace gui
