#pragma once
// The controls of a program's shell: tool buttons, page controls with their
// tab sheets, panels, the status bar with fixed-width panels, and menu items.
// Each runs its handler the way the windows' code expects: a tool button's
// click from the person, a page control's change whenever the active page
// changes from the person's click (not when code sets it, as the windows
// call the handler themselves after doing so).

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <vector>

namespace gui {

class ToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit ToolButton(const QString& text = {}, QWidget* parent = nullptr);
    std::function<void()> onClick;
    // A check-style button keeps its pressed state between clicks.
    void setCheckStyle(bool on) { setCheckable(on); }
    bool isDown() const { return isChecked(); }
    // Sets the pressed state without running the click handler.
    void setDown(bool down);
};

// A panel: a plain container with an optional caption the windows never show.
class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);
};

class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    int pageCount() const { return count(); }
    int activePageIndex() const { return currentIndex(); }
    QWidget* activePage() const { return currentWidget(); }
    // Without running onChange: the callers run what they need themselves.
    void setActivePageIndex(int index);
    void setActivePage(QWidget* page);
    // The tab under a point of the control, -1 when none.
    int indexOfTabAt(const QPoint& point) const;

    std::function<void()> onChange;
    std::function<void(const QPoint&)> onMouseMove;
    std::function<void()> onMouseLeave;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_settingFromCode = false;
};

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);
    void setPanels(const std::vector<int>& widths);
    int panelCount() const { return static_cast<int>(m_panels.size()); }
    QString panelText(int index) const;
    // Widens the panel when the text needs more than its set width.
    void setPanelText(int index, const QString& text);

private:
    std::vector<QLabel*> m_panels;
    std::vector<int> m_widths;
};

// A menu item whose handler runs when the person picks it.
QAction* addMenuItem(QMenu* menu, const QString& objectName, const std::function<void()>& handler = {});

} // namespace gui
