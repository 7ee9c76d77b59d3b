#include "platform/gui/closes_refused.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace gui {

FurtherClosesRefused::FurtherClosesRefused(const QWidget& window)
    : m_window(window.windowHandle())
{
    if (m_window)
        m_window->installEventFilter(this);
}

FurtherClosesRefused::~FurtherClosesRefused()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

bool FurtherClosesRefused::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);
    event->ignore();
    return true;
}

} // namespace gui
