#include "platform/gui/after_click.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>

#include <utility>

namespace gui {

namespace {

void runSoon(QObject* context, std::function<void()> fn)
{
    QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}

// Watches the application's mouse until no button is held, then hands the
// work to the loop: the release is delivered first, to the control that had
// the press. A child of the context, so it goes with it.
class UntilReleased : public QObject {
public:
    UntilReleased(QObject* context, std::function<void()> fn)
        : QObject(context)
        , m_fn(std::move(fn))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!m_fn)
            return false;
        const auto type = event->type();
        // A release the window system lost shows in the next move made
        // with no button held.
        if (type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
            return false;
        if (static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton)
            return false;
        qApp->removeEventFilter(this);
        runSoon(parent(), std::exchange(m_fn, {}));
        deleteLater();
        return false;
    }

private:
    std::function<void()> m_fn;
};

} // namespace

void afterTheClick(QObject* context, std::function<void()> fn)
{
    if (!context || !fn)
        return;
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        runSoon(context, std::move(fn));
    else
        new UntilReleased(context, std::move(fn));
}

} // namespace gui
