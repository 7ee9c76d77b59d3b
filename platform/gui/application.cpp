#include "platform/gui/application.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace gui {

namespace {
bool g_terminateRequested = false;
}

void processMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void terminateApplication()
{
    g_terminateRequested = true;
    // Queued, so that it reaches a loop that starts later as well as the one
    // running now, and never cuts the running handler short.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool terminateRequested()
{
    return g_terminateRequested;
}

void resetTerminateRequest()
{
    g_terminateRequested = false;
}

} // namespace gui
