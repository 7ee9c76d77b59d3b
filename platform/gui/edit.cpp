/*
 * Forwards each text change to onChange, and runs onExit when the focus leaves an edit that was
 * entered, except when the window, a popup or the menu bar takes the focus.
 */
#include "platform/gui/edit.h"

#include <QFocusEvent>

namespace gui {

Edit::Edit(QWidget* parent)
    : Edit(QString(), parent)
{
}

Edit::Edit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString&) {
        if (onChange)
            onChange();
    });
}

void Edit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_entered = true;
}

void Edit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return; // the focus will come back here
    default:
        break;
    }
    if (!m_entered)
        return;
    // Cleared before the handler runs, so that a handler calling setFocus() enters the edit again
    // and its next exit still runs onExit.
    m_entered = false;
    if (onExit)
        onExit();
}

} // namespace gui
