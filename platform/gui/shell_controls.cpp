/*
 * Thin wrappers over Qt widgets that hand user actions to std::function callbacks: a text-only
 * tool button, a frameless panel, a tab widget, and a status bar made of fixed-width label panels.
 * The tab widget runs onChange only for page changes that do not come from setActivePage or
 * setActivePageIndex. It also passes mouse moves and leaves over its tab bar on in its own
 * coordinates. addMenuItem adds a menu entry named and labelled by one string.
 */
#include "platform/gui/shell_controls.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTabBar>

#include <algorithm>

namespace gui {

ToolButton::ToolButton(const QString& text, QWidget* parent)
    : QToolButton(parent)
{
    setText(text);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] {
        if (onClick)
            onClick();
    });
}

void ToolButton::setDown(bool down)
{
    // Signals are blocked so that setting the state from code notifies no one. The earlier blocked
    // state is put back rather than simply unblocking.
    const bool was = blockSignals(true);
    setChecked(down);
    blockSignals(was);
}

Panel::Panel(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

PageControl::PageControl(QWidget* parent)
    : QTabWidget(parent)
{
    // currentChanged is emitted while setCurrentIndex runs, so the flag set around that call is
    // still in force here.
    connect(this, &QTabWidget::currentChanged, this, [this](int) {
        if (!m_settingFromCode && onChange)
            onChange();
    });
    // Without tracking, the bar would get MouseMove only while a button is held down.
    tabBar()->setMouseTracking(true);
    tabBar()->installEventFilter(this);
}

void PageControl::setActivePageIndex(int index)
{
    m_settingFromCode = true;
    setCurrentIndex(index);
    m_settingFromCode = false;
}

void PageControl::setActivePage(QWidget* page)
{
    m_settingFromCode = true;
    setCurrentWidget(page);
    m_settingFromCode = false;
}

int PageControl::indexOfTabAt(const QPoint& point) const
{
    // The point is mapped from this control into the bar; tabAt gives -1 when no tab lies there.
    return tabBar()->tabAt(tabBar()->mapFrom(this, point));
}

bool PageControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tabBar()) {
        if (event->type() == QEvent::MouseMove && onMouseMove) {
            auto* e = static_cast<QMouseEvent*>(event);
            onMouseMove(tabBar()->mapTo(this, e->position().toPoint()));
        } else if (event->type() == QEvent::Leave && onMouseLeave) {
            onMouseLeave();
        }
    }
    // Events are only observed, never consumed, so the tab bar still handles every one of them.
    return QTabWidget::eventFilter(watched, event);
}

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(true);
}

void StatusBar::setPanels(const std::vector<int>& widths)
{
    for (QLabel* panel : m_panels) {
        removeWidget(panel);
        delete panel;
    }
    m_panels.clear();
    // The widths given here are the smallest each panel is ever made; setPanelText only widens.
    m_widths = widths;
    for (int width : widths) {
        auto* panel = new QLabel(this);
        panel->setFixedWidth(width);
        panel->setFrameShape(QFrame::StyledPanel);
        addWidget(panel);
        m_panels.push_back(panel);
    }
}

QString StatusBar::panelText(int index) const
{
    if (index < 0 || index >= panelCount())
        return {};
    return m_panels[static_cast<size_t>(index)]->text();
}

void StatusBar::setPanelText(int index, const QString& text)
{
    if (index < 0 || index >= panelCount())
        return;
    QLabel* panel = m_panels[static_cast<size_t>(index)];
    panel->setText(text);
    // A panel keeps its width unless the text needs more, as a longer word
    // of another language may: then it widens to show the whole text.
    panel->setMinimumWidth(0);
    panel->setMaximumWidth(QWIDGETSIZE_MAX);
    const int need = panel->sizeHint().width();
    // Example: for a panel set up at 80 pixels, text needing 120 makes it 120 wide, and text
    // needing 50 keeps it at 80.
    panel->setFixedWidth(std::max(m_widths[static_cast<size_t>(index)], need));
}

QAction* addMenuItem(QMenu* menu, const QString& objectName, const std::function<void()>& handler)
{
    // The object name also serves as the visible text.
    auto* action = menu->addAction(objectName);
    action->setObjectName(objectName);
    // The menu is the connection's context, so the connection goes when the menu does. With an
    // empty handler nothing is connected.
    if (handler)
        QObject::connect(action, &QAction::triggered, menu, [handler] { handler(); });
    return action;
}

} // namespace gui
