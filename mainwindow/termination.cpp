#include "mainwindow/termination.h"

#include "mainwindow/tf2d.h"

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

void endProgram(int attemptsLeft)
{
    if (!f2D) {
        QCoreApplication::quit();
        return;
    }
    const auto again = [attemptsLeft] {
        if (attemptsLeft > 0)
            QTimer::singleShot(kRetryMs, f2D, [attemptsLeft] { endProgram(attemptsLeft - 1); });
        else
            f2D->sessionEndGivenUp();
    };
    // A dialog waits for an answer that will not come: it is cancelled, as
    // its close box would, and the exit comes once it is gone. The close's
    // question about a changed demand goes back then, and finds the demand
    // kept aside.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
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
        if (f2D)
            f2D->sessionEnding();
        endProgram(kAttempts);
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}
