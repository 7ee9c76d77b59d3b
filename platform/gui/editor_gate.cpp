#include "platform/gui/editor_gate.h"

#include "platform/gui/closes_refused.h"
#include "platform/gui/data_grid.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QVariant>

#include <algorithm>
#include <utility>
#include <vector>

namespace gui {

namespace {

QPointer<const QObject>& aimedAt()
{
    static QPointer<const QObject> command;
    return command;
}

std::vector<QPointer<DataGrid>>& openEditors()
{
    static std::vector<QPointer<DataGrid>> grids;
    return grids;
}

// Through popups (a menu, a list) to the widget that opened them.
bool inside(const QWidget* widget, const QWidget* container)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == container)
            return true;
    return false;
}

const QWidget* ownerWindow(const QWidget* widget)
{
    const QWidget* window = widget->window();
    while (window && (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip) &&
           window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

// What acts on a window: a press, a turn of the wheel, a context menu or a
// key on one of its controls, a shortcut (its close: see closing). A scroll
// bar or a splitter's handle only moves the view. A context menu offers
// commands over what the control shows now, which the value may change.
bool mayAct(const QEvent* event, const QWidget* target)
{
    switch (event->type()) {
    case QEvent::Shortcut:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return !qobject_cast<const QScrollBar*>(target) && !qobject_cast<const QSplitterHandle*>(target);
    case QEvent::KeyPress:
        // Only where the key lands first: one the editor let pass comes up
        // through the grid's parents and is the editor's own.
        return target && (target == QApplication::focusWidget() || target == QApplication::activePopupWidget());
    default:
        return false;
    }
}

constexpr const char* kLeavesWithoutTaking = "sawrillLeavesWithoutTaking";

bool leavesWithoutTakingAnything(const QWidget* target)
{
    for (const QWidget* w = target; w && !w->isWindow(); w = w->parentWidget())
        if (w->property(kLeavesWithoutTaking).toBool())
            return true;
    return false;
}

class Gate : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (openEditors().empty())
            return false;
        const auto type = event->type();
        if (type == QEvent::Close)
            return closing(watched, event);
        if (type != QEvent::Shortcut && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::KeyPress && type != QEvent::Wheel && type != QEvent::ContextMenu)
            return false;
        const QWidget* target = watched->isWidgetType() ? static_cast<const QWidget*>(watched) : nullptr;
        // The window system hands a press or a wheel to the window first,
        // which hands it on to the widget under the pointer: it is judged
        // there, where it is known what it lands on (a Cancel, a scroll bar,
        // another window's control).
        if (!target && type != QEvent::Shortcut)
            return false;
        if (!mayAct(event, target) || (target && leavesWithoutTakingAnything(target)))
            return false;
        const QWidget* window = type == QEvent::Shortcut || !target ? QApplication::activeWindow() : ownerWindow(target);
        if (!window)
            return false;
        const std::vector<QPointer<DataGrid>> grids = openEditors();
        const QPointer<const QWidget> aimed = target;
        const bool shown = target && target->isVisible();
        const QPointer<const QObject> outer = std::exchange(aimedAt(), target ? target : watched);
        struct Restore {
            QPointer<const QObject> outer;
            ~Restore() { aimedAt() = outer; }
        } restore{outer};
        for (const QPointer<DataGrid>& grid : grids) {
            if (!grid || !grid->isEditing() || grid->window() != window)
                continue;
            // The grid's own clicks and keys are its editor's business; so
            // is what comes up from it through its parents.
            if (target && (inside(target, grid) || inside(grid, target)))
                continue;
            if (!grid->commitBeforeCommand()) {
                event->accept();
                return true;
            }
        }
        // A commit that took away what the event lands on (a changed value
        // drops the plans, and their pages with the picture pressed) ends
        // the event here: it finds nothing rather than a page on its way out.
        if (target && (!aimed || (shown && !aimed->isVisible()))) {
            event->accept();
            return true;
        }
        return false;
    }

private:
    // A main window closing (its close box, Exit, the session's end) takes
    // what is typed before its close query reads the grids; a text refused
    // keeps it open. A dialog's close box is its Cancel: nothing is taken.
    // While the commit says why a text is refused, a further close of the
    // window is no answer to that box: refused, as the close query's own
    // boxes refuse it, so that the window never goes with the box alone.
    static bool closing(QObject* watched, QEvent* event)
    {
        if (!watched->isWidgetType() || watched->inherits("QDialog"))
            return false;
        const auto* window = static_cast<const QWidget*>(watched);
        if (!window->isWindow())
            return false;
        bool committed = false;
        {
            const FurtherClosesRefused refused(*window);
            committed = commitOpenEditors(window);
        }
        if (committed)
            return false;
        event->ignore();
        return true;
    }
};

void installGate()
{
    static QPointer<Gate> gate;
    if (gate || !qApp)
        return;
    gate = new Gate(qApp);
    qApp->installEventFilter(gate);
}

} // namespace

const QObject* commandAimedAt()
{
    return aimedAt();
}

void leavesWithoutTaking(QWidget* control)
{
    if (control)
        control->setProperty(kLeavesWithoutTaking, true);
}

bool commitOpenEditors(const QWidget* window)
{
    const std::vector<QPointer<DataGrid>> grids = openEditors();
    for (const QPointer<DataGrid>& grid : grids)
        if (grid && grid->isEditing() && (!window || grid->window() == window) && !grid->commitBeforeCommand())
            return false;
    return true;
}

namespace editor_gate {

void opened(DataGrid* grid)
{
    installGate();
    auto& grids = openEditors();
    grids.erase(std::remove_if(grids.begin(), grids.end(), [](const QPointer<DataGrid>& g) { return !g; }),
                grids.end());
    if (std::find(grids.begin(), grids.end(), grid) == grids.end())
        grids.emplace_back(grid);
}

AimedAt::AimedAt(const QObject* command)
    : m_outer(std::exchange(aimedAt(), command))
{
}

AimedAt::~AimedAt()
{
    aimedAt() = m_outer;
}

void closed(DataGrid* grid)
{
    auto& grids = openEditors();
    grids.erase(std::remove_if(grids.begin(), grids.end(),
                               [grid](const QPointer<DataGrid>& g) { return !g || g == grid; }),
                grids.end());
}

} // namespace editor_gate

} // namespace gui
