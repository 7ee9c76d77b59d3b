// The data grid's in-place editing: opening an editor on the focus cell,
// committing through the window's handlers (which may refuse and keep the
// editor open), cancelling.

#include "platform/gui/data_grid.h"

#include "platform/gui/editor_gate.h"
#include "platform/gui/grid_editors.h"
#include "platform/gui/interaction.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <optional>

namespace gui {

bool DataGrid::canEdit(int col, int row) const
{
    return m_editingEnabled && isValidCell(col, row) && isDataRow(row) && col >= fixedCols() && isColVisible(col)
           && !isColReadOnly(col) && !hasCheckBox(col, row) && !hasButton(col, row);
}

bool DataGrid::beginEdit()
{
    return openEditor(nullptr);
}

bool DataGrid::beginEdit(const QString& replacement)
{
    return openEditor(&replacement);
}

bool DataGrid::openEditor(const QString* replacement)
{
    if (isEditing())
        return true;
    const GridCoord cell = m_focus;
    if (!cell.isValid() || !canEdit(cell.col, cell.row))
        return false;
    GridEditor chosen = GridEditor::text();
    if (onGetEditor)
        onGetEditor(*this, cell.col, cell.row, chosen);
    if (chosen.kind == GridEditor::Kind::None)
        return false;
    QString text = cellText(cell.col, cell.row);
    if (onGetEditText)
        onGetEditText(*this, cell.col, cell.row, text);
    if (isEditing() || m_focus != cell)
        return false; // a handler moved on

    m_editor = std::make_unique<CellEditor>(chosen, viewport());
    m_editCell = cell;
    editor_gate::opened(this);
    if (chosen.kind == GridEditor::Kind::PictureList) {
        m_editor->setItemIndex(static_cast<int>(cellData(cell.col, cell.row)));
    } else {
        m_editor->setText(text);
    }
    if (QLineEdit* line = m_editor->lineEdit()) {
        connect(line, &QLineEdit::textEdited, this, [this](const QString&) { editorTextEdited(); });
        line->installEventFilter(this);
        line->deselect();
        line->end(false);
    }
    if (QComboBox* combo = m_editor->comboBox()) {
        connect(combo, &QComboBox::activated, this, [this](int) { editorTextEdited(); });
        combo->installEventFilter(this);
    }
    placeEditor();
    m_editor->keyWidget()->setFocus(Qt::OtherFocusReason);
    m_editorTouched = false;
    // A typed character starts the text; a list without free text opens on
    // the cell's value instead.
    const bool freeText = chosen.kind == GridEditor::Kind::Text || (chosen.kind == GridEditor::Kind::Combo && chosen.editable);
    if (replacement && freeText) {
        m_editor->setText(*replacement);
        editorTextEdited();
    }
    viewport()->update();
    return true;
}

void DataGrid::closeEditor(bool giveFocusBack)
{
    if (!m_editor)
        return;
    std::unique_ptr<CellEditor> editor = std::move(m_editor);
    m_editCell = {};
    editor_gate::closed(this);
    QWidget* w = editor->widget();
    const bool hadFocus = w && (w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()));
    if (QLineEdit* line = editor->lineEdit()) {
        line->removeEventFilter(this);
        disconnect(line, nullptr, this, nullptr);
    }
    if (QComboBox* combo = editor->comboBox()) {
        combo->removeEventFilter(this);
        disconnect(combo, nullptr, this, nullptr);
    }
    editor->dispose();
    if (hadFocus && giveFocusBack)
        setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

bool DataGrid::commitEdit()
{
    if (!m_editor)
        return true;
    if (m_committing)
        return false; // a handler of this very commit asked to move on
    m_committing = true;
    const GridCoord cell = m_editCell;
    const QString oldText = cellText(cell.col, cell.row);
    QString text = m_editor->text();
    const int index = m_editor->itemIndex();
    if (m_editor->kind() != GridEditor::Kind::Text) {
        // A list left without a choice changes nothing, even where the
        // cell's text is none of its items.
        if (!m_editorTouched)
            text = oldText;
        else if (onEditorResult)
            onEditorResult(*this, cell.col, cell.row, text, index);
    }
    bool allowExit = true;
    if (text != oldText && onCheckTypedText) {
        QString refusal;
        onCheckTypedText(*this, cell.col, cell.row, text, refusal);
        if (!refusal.isEmpty()) {
            Interaction::message(MessageIcon::None, refusal);
            allowExit = false;
        }
    }
    // An editor opened and left without a change commits nothing: an unset
    // cell stays unset.
    if (allowExit && text != oldText && onCellChanged)
        onCellChanged(*this, cell.col, cell.row, oldText, text, allowExit);
    if (!m_editor || m_editCell != cell) {
        m_committing = false;
        return true;
    }
    if (!allowExit) {
        m_editor->setText(text);
        // The person is to mend the text: what they type next goes into it,
        // wherever the keyboard went meanwhile (a click elsewhere, the
        // message that said why, a button that asked for the commit).
        QWidget* keys = m_editor->keyWidget();
        if (QApplication::focusWidget() != keys)
            keys->setFocus(Qt::OtherFocusReason);
        m_committing = false;
        // Said once for one action of the person's: the press or key that
        // asked for this commit asks nothing more on its way on.
        m_refusalSaid = true;
        QTimer::singleShot(0, this, [this] { m_refusalSaid = false; });
        return false;
    }
    if (text != oldText)
        setCellText(cell.col, cell.row, text);
    closeEditor();
    m_committing = false;
    return true;
}

bool DataGrid::commitBeforeCommand()
{
    // A commit under way decides for itself; a refusal said just now for
    // the same action stands without another message.
    if (!m_editor || m_committing)
        return true;
    if (m_refusalSaid)
        return false;
    return commitEdit();
}

void DataGrid::cancelEdit()
{
    closeEditor();
}

QWidget* DataGrid::editorWidget() const
{
    return m_editor ? m_editor->widget() : nullptr;
}

QString DataGrid::editorText() const
{
    return m_editor ? m_editor->text() : QString();
}

void DataGrid::setEditorText(const QString& text)
{
    if (!m_editor)
        return;
    m_editor->setText(text);
    editorTextEdited();
}

bool DataGrid::editorOwnsVerticalKeys() const
{
    return m_editor && m_editor->ownsVerticalKeys();
}

int DataGrid::editorItemIndex() const
{
    return m_editor ? m_editor->itemIndex() : -1;
}

void DataGrid::setEditorItemIndex(int index)
{
    if (!m_editor)
        return;
    m_editor->setItemIndex(index);
    editorTextEdited();
}

void DataGrid::editorTextEdited()
{
    m_editorTouched = true;
    if (m_editor && onSetEditText)
        onSetEditText(*this, m_editCell.col, m_editCell.row, m_editor->text());
}

bool DataGrid::editorKeyPress(QKeyEvent* event)
{
    int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (onKeyDown) {
        onKeyDown(*this, key, modifiers);
        if (key == 0)
            return true;
        if (!m_editor) {
            // The handler closed the editor; the key now belongs to the grid.
            handleGridKey(key, modifiers, QString());
            return true;
        }
    }
    const bool popup = m_editor->isPopupVisible();
    switch (key) {
    case Qt::Key_Escape:
        if (popup)
            return false;
        cancelEdit();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (popup)
            return false;
        commitEdit();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (commitEdit() && m_tabBetweenCells)
            tabMove(key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (m_editor->ownsVerticalKeys())
            return false;
        if (commitEdit())
            handleGridKey(key, modifiers, QString());
        return true;
    default:
        break;
    }
    if (key != event->key()) {
        // The handler turned the key into another one: act on that.
        handleGridKey(key, modifiers, QString());
        return true;
    }
    return false;
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_editor)
        return QAbstractScrollArea::eventFilter(watched, event);
    const bool isEditorObject = watched == m_editor->widget() || watched == m_editor->lineEdit();
    if (!isEditorObject)
        return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // The editor's own turn with a key seen here already: a combo box
        // and its line edit pass keys to each other.
        if (m_deliveringEditorKey)
            return false;
        if (editorKeyPress(static_cast<QKeyEvent*>(event)) || !m_editor)
            return true;
        // The editor acts on the key now, inside this one delivery, so that a
        // key it lets pass is known for what it is when it comes up to the
        // grid (see keyPressEvent); after it, the key goes no further.
        m_deliveringEditorKey = true;
        QCoreApplication::sendEvent(watched, event);
        m_deliveringEditorKey = false;
        event->accept();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || reason == Qt::MenuBarFocusReason)
            return false;
        QWidget* now = QApplication::focusWidget();
        if (now && (now == m_editor->widget() || m_editor->widget()->isAncestorOf(now)))
            return false;
        // The editor's own list, opened by a click on its arrow or by a key,
        // is still the editor, whatever reason the platform gives.
        if (m_editor->isPopupVisible())
            return false;
        if (QComboBox* combo = m_editor->comboBox(); combo && now && combo->view()
                                                      && now->window() == combo->view()->window())
            return false;
        // Taken from the editor by a press on another control, the commit
        // is that control's command, as the gate would make it.
        std::optional<editor_gate::AimedAt> aimed;
        if (reason == Qt::MouseFocusReason && now && now != this && now != viewport())
            aimed.emplace(now);
        if (!m_committing && !commitEdit() && (now == this || now == viewport())) {
            // A click in this grid: the press that follows finds the cell
            // refused already and asks nothing more.
            m_clickRefused = true;
            QTimer::singleShot(0, this, [this] { m_clickRefused = false; });
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

} // namespace gui
