#include "mainwindow/termination.h"

#include "mainwindow/tf2d.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request: the byte can be lost.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

// How often the exit is tried again while something must end first (a run,
// a dialog) before giving up: the person can still end the program.
constexpr int kAttempts = 100;
constexpr int kRetryMs = 100;

// A box that waits for an answer that will not come is taken away, as its
// close box would: a dialog cancelled, any other window closed. A catalog
// editor is taken as its OK takes it first, once.
bool takeAwayModalBox()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    if (f2D && f2D->takeCatalogEditorAtSessionEnd())
        return true;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
    return true;
}

// While nobody is there to answer, any box that comes up on the way out
// (a failure said, a box of a command the signal came in the middle of) is
// taken away as soon as the loop runs: the desktop's kill follows within
// seconds. It stops once the program ends or the session's end is given up.
void watchForBoxes()
{
    if (!f2D || f2D->findChild<QTimer*>(QStringLiteral("sawrillBoxesTakenAway")))
        return;
    auto* watch = new QTimer(f2D);
    watch->setObjectName(QStringLiteral("sawrillBoxesTakenAway"));
    QObject::connect(watch, &QTimer::timeout, watch, [watch] {
        if (!f2D || !f2D->nobodyToAsk()) {
            watch->deleteLater();
            return;
        }
        takeAwayModalBox();
    });
    watch->start(kRetryMs / 4);
}

// A form closed on the way out (a catalog editor whose OK the session's
// end took) whose modal loop has not returned yet: the command that showed
// it ends first, before the window closes under it.
bool formStillReturning()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<gui::Form*>(window); form && form->isShowingModally() && !form->isVisible())
            return true;
    return false;
}

void endProgram(int attemptsLeft)
{
    if (!f2D) {
        QCoreApplication::quit();
        return;
    }
    // The session's end was given up meanwhile (the window stays).
    if (!f2D->nobodyToAsk())
        return;
    const auto again = [attemptsLeft] {
        if (attemptsLeft > 0)
            QTimer::singleShot(kRetryMs, f2D, [attemptsLeft] { endProgram(attemptsLeft - 1); });
        else
            f2D->sessionEndGivenUp();
    };
    // A dialog waits for an answer that will not come: it is cancelled, as
    // its close box would, and the exit comes once it is gone. A question
    // of the close that was up goes back then; asked again, it takes the
    // answer that keeps the most.
    if (takeAwayModalBox() || formStillReturning()) {
        again();
        return;
    }
    // A close that is asking between two of its boxes ends first.
    if (f2D->closeIsAsking()) {
        again();
        return;
    }
    // A run owns the data until it ends: it is stopped, keeping what it found.
    if (f2D->RunInProgress) {
        f2D->btnStopClick();
        again();
        return;
    }
    f2D->Exit1Click();
    // The close went back although nobody was asked (the demand could be
    // kept nowhere, and its question was left): the window stays, and from
    // now on the close asks as it always does.
    if (f2D && !gui::terminateRequested() && f2D->isVisible())
        f2D->sessionEndGivenUp();
}

} // namespace

void InstallTerminationHandler()
{
    if (g_pipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    ::fcntl(g_pipe[1], F_SETFL, ::fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
    ::fcntl(g_pipe[0], F_SETFL, ::fcntl(g_pipe[0], F_GETFL) | O_NONBLOCK);
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
        // Nobody is there to answer from now on: a changed demand is kept
        // aside before any box is taken away, and the close asks nothing
        // about it. A further signal while the close goes on does the same.
        // Watched for first: what the demand's keeping does may bring up a
        // box of its own.
        if (f2D) {
            watchForBoxes();
            f2D->sessionEnding();
        }
        endProgram(kAttempts);
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}
