#pragma once
// A request from outside to end the program (SIGTERM when the desktop
// session ends, SIGHUP when the terminal it runs in goes) ends it the way
// File > Exit does: the stock saved by the close query, the queued history
// written, the settings stored. Nobody is there to answer, so nothing is
// asked: a box up then is taken away, a changed demand is kept aside and
// offered at the next start (Tf2D::sessionEnding), and every other question
// of the close takes the answer that keeps the most. A close that goes back
// all the same gives the session's end up: the window stays and asks as it
// always does. A signal handler may do almost nothing, so it only writes a
// byte into a pipe that the message loop watches; the loop then runs the
// exit command.

// Installs the handlers once; later calls do nothing.
void InstallTerminationHandler();
