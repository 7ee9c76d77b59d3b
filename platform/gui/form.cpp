#include "platform/gui/form.h"

#include "platform/gui/editor_gate.h"

#include "platform/gui/data_grid.h"
#include "platform/gui/interaction.h"

#include <QCloseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace gui {

Form::Form(QWidget* parent)
    : QDialog(parent)
{
}

int Form::showModal()
{
    return Interaction::showModal(*this);
}

bool Form::askToClose()
{
    bool canClose = true;
    if (onCloseQuery)
        onCloseQuery(canClose);
    if (!canClose)
        return false;
    CloseAction action = CloseAction::Hide;
    if (onClose)
        onClose(action);
    return action != CloseAction::None;
}

void Form::setModalResult(int result)
{
    m_modalResult = result;
    if (result == ModalResult::None || m_modalState == ModalState::None || m_closing)
        return;
    m_closing = true;
    const bool closes = askToClose();
    m_closing = false;
    if (!closes) {
        m_modalResult = ModalResult::None;
        return;
    }
    if (m_modalState == ModalState::Exec)
        QDialog::done(result);
}

int Form::execModal()
{
    m_modalResult = ModalResult::None;
    m_modalState = ModalState::Exec;
    exec();
    m_modalState = ModalState::None;
    return m_modalResult;
}

int Form::runHeadless(const std::function<int(Form&)>& action)
{
    m_modalResult = ModalResult::None;
    m_modalState = ModalState::Headless;
    if (onShow)
        onShow();
    const int asked = action ? action(*this) : ModalResult::None;
    if (m_modalResult == ModalResult::None && asked != ModalResult::None)
        setModalResult(asked);
    m_modalState = ModalState::None;
    return m_modalResult;
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Cancel leaves without taking what is typed into a cell.
    leavesWithoutTaking(m_cancelButton);
    if (!event->spontaneous() && onShow)
        onShow();
    if (!event->spontaneous())
        fitToTexts();
}

void Form::fitToTexts()
{
    // Each grid's columns as wide as their titles in the current language,
    // and the form as wide as its grids' columns and its tool bars ask for,
    // as far as the screen allows. A form never narrows here.
    for (DataGrid* grid : findChildren<DataGrid*>())
        if (grid->isVisibleTo(this))
            grid->widenColumnsToTitles();
    m_fitSteps = 0;
    fitStep();
}

void Form::fitStep()
{
    // A window's new size reaches its controls through the event loop, and
    // the layout may share the widening among them: measure again once it
    // has, a few times at most.
    // The window's frame counts: the whole window, OK button included,
    // stays on the screen, and a wider table scrolls.
    const int frame = std::max(0, frameGeometry().width() - width());
    const int widest = screen() ? screen()->availableGeometry().width() - frame : width();
    if (!isVisible())
        return;
    if (width() > widest)
        resize(std::max(widest, minimumWidth()), height());
    keepOnScreen();
    if (width() >= widest || ++m_fitSteps > 8)
        return;
    int grow = 0;
    for (DataGrid* grid : findChildren<DataGrid*>())
        if (grid->isVisibleTo(this))
            grow = std::max(grow, grid->columnsWidth() - grid->viewport()->width());
    for (QToolBar* bar : findChildren<QToolBar*>())
        if (bar->isVisibleTo(this))
            grow = std::max(grow, bar->sizeHint().width() - bar->width());
    if (grow <= 0)
        return;
    // A splitter or layout shares the widening among its panes: a step of a
    // pixel or two may go wholly to a neighbour, so a step is never tiny.
    constexpr int kSmallestStep = 16;
    resize(std::min(widest, width() + std::max(grow, kSmallestStep)), height());
    keepOnScreen();
    QTimer::singleShot(0, this, [this] { fitStep(); });
}

void Form::keepOnScreen()
{
    if (!screen())
        return;
    // A window that grew to the right past the screen's edge moves left
    // (and up, the same way) as far as it must, never past the other edge.
    const QRect room = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    int x = frame.x();
    int y = frame.y();
    if (frame.right() > room.right())
        x = std::max(room.left(), x - (frame.right() - room.right()));
    if (frame.bottom() > room.bottom())
        y = std::max(room.top(), y - (frame.bottom() - room.bottom()));
    if (x != frame.x() || y != frame.y())
        move(x, y);
}

void Form::closeEvent(QCloseEvent* event)
{
    if (m_modalState == ModalState::Exec) {
        // The close box: a Cancel that the form may refuse. done() hides the
        // form itself when it agrees.
        event->ignore();
        setModalResult(ModalResult::Cancel);
        return;
    }
    if (askToClose())
        event->accept();
    else
        event->ignore();
}

void Form::reject()
{
    if (m_cancelButton && m_cancelButton->isEnabled()) {
        m_cancelButton->click();
        return;
    }
    setModalResult(ModalResult::Cancel);
}

void Form::done(int result)
{
    // Qt's own ways out (accept(), a dialog button box) take the same road
    // as a modal result.
    if (m_modalState == ModalState::Exec && m_modalResult != result)
        setModalResult(result == QDialog::Accepted ? ModalResult::Ok : result == QDialog::Rejected ? ModalResult::Cancel : result);
    else
        QDialog::done(result);
}

Button::Button(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    connect(this, &QPushButton::clicked, this, &Button::handleClick);
}

Button::Button(const QString& text, int modalResult, QWidget* parent)
    : Button(text, parent)
{
    m_modalResult = modalResult;
}

void Button::handleClick()
{
    if (onClick)
        onClick();
    if (m_modalResult == ModalResult::None)
        return;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* form = qobject_cast<Form*>(w)) {
            form->setModalResult(m_modalResult);
            return;
        }
    }
}

} // namespace gui
