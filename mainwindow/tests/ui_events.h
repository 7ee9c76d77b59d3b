#pragma once
// What a person's mouse does to the window's commands: picks a menu item
// through the menu bar and the submenus above it, clicks a tool-bar
// command's button, drags a grid column's right border; presses, double
// clicks, turns of the wheel and drags through the window's own delivery.

#include "platform/gui/data_grid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>
#include <QWindow>

#include <optional>
#include <vector>

namespace mwtest {

// The menus from the bar down to the one holding the item; empty when the
// item is in none of them.
inline bool menuPath(const QList<QAction*>& actions, QAction* item, std::vector<QMenu*>& path)
{
    for (QAction* a : actions) {
        QMenu* menu = a->menu();
        if (!menu)
            continue;
        path.push_back(menu);
        if (menu->actions().contains(item) || menuPath(menu->actions(), item, path))
            return true;
        path.pop_back();
    }
    return false;
}

// Opens the menus from the bar down to the item, then clicks the item.
inline void pickMenuItem(QMenuBar* bar, QAction* item)
{
    std::vector<QMenu*> chain;
    menuPath(bar->actions(), item, chain);
    ASSERT_FALSE(chain.empty()) << item->objectName().toStdString() << " is in no menu";
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(chain.front()->menuAction()).center());
    QCoreApplication::processEvents();
    for (size_t i = 1; i < chain.size(); ++i) {
        QMenu* above = chain[i - 1];
        ASSERT_TRUE(above->isVisible()) << above->objectName().toStdString();
        QTest::mouseClick(above, Qt::LeftButton, {}, above->actionGeometry(chain[i]->menuAction()).center());
        // A submenu opens on the menu's own timer, as it does under a person's
        // pointer.
        EXPECT_TRUE(QTest::qWaitFor([&] { return chain[i]->isVisible(); }, 5000))
            << chain[i]->objectName().toStdString();
    }
    QMenu* last = chain.back();
    ASSERT_TRUE(last->isVisible()) << last->objectName().toStdString();
    QTest::mouseClick(last, Qt::LeftButton, {}, last->actionGeometry(item).center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(last->isVisible());
}

// A press as the window system delivers it: to the window first, which
// hands it on to the widget under the pointer (QTest's widget overload
// skips the window), and for the right button Qt's context menu after it.
// `at` is in the widget's coordinates; its centre when not given.
inline void pressThroughWindow(QWidget* widget, std::optional<QPoint> at = std::nullopt,
                               Qt::MouseButton button = Qt::LeftButton)
{
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), button, {}, widget->mapTo(top, at.value_or(widget->rect().center())));
}

// A double click as the window system delivers it: press, release, press,
// release, the second press a double click by its time.
inline void doubleClickThroughWindow(QWidget* widget, std::optional<QPoint> at = std::nullopt)
{
    QWidget* top = widget->window();
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {},
                       widget->mapTo(top, at.value_or(widget->rect().center())));
}

// A turn of the wheel by `notches` (towards the person when negative) over
// the widget, handed to the window, which hands it on to the widget under
// the pointer.
inline void wheelThroughWindow(QWidget* widget, std::optional<QPoint> at = std::nullopt, int notches = -1)
{
    QWidget* top = widget->window();
    const QPoint local = widget->mapTo(top, at.value_or(widget->rect().center()));
    QWheelEvent wheel(local, top->mapToGlobal(local), QPoint(), QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(top->windowHandle(), &wheel);
    QCoreApplication::processEvents();
}

// The start of a drag as the window system delivers it: a press, the
// pointer carried past the distance that starts a drag in two moves, and
// let go there.
inline void dragStartThroughWindow(QWidget* widget, std::optional<QPoint> at = std::nullopt)
{
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    const QPoint from = widget->mapTo(top, at.value_or(widget->rect().center()));
    const QPoint step(QApplication::startDragDistance() + 2, QApplication::startDragDistance() + 2);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, from + step);
    QTest::mouseMove(window, from + 2 * step);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + 2 * step);
}

// Clicks the button that stands for a tool-bar command.
inline void clickToolCommand(QAction* command)
{
    QToolBar* bar = nullptr;
    for (QObject* o : command->associatedObjects())
        if (auto* b = qobject_cast<QToolBar*>(o))
            bar = b;
    ASSERT_TRUE(bar) << command->objectName().toStdString() << " is on no tool bar";
    QWidget* button = bar->widgetForAction(command);
    ASSERT_TRUE(button && button->isVisible() && button->isEnabled()) << command->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Drags the right border of a column's title by dx pixels.
inline void dragColumnBorder(gui::DataGrid& grid, int col, int dx)
{
    const QRect title = grid.cellRect(col, 0);
    ASSERT_FALSE(title.isEmpty());
    const QPoint border(title.right() + 1, title.center().y());
    QWidget* viewport = grid.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, border);
    QTest::mouseMove(viewport, border + QPoint(dx, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, border + QPoint(dx, 0));
    QCoreApplication::processEvents();
}

} // namespace mwtest
