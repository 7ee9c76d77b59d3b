#pragma once
// The application's side of the windows: pumping the pending messages while
// a long handler runs (a run's progress does it), and asking the message loop
// to end once the running handler has returned.

namespace gui {

// Handles the window events that are waiting, then returns.
void processMessages();

// Asks the message loop to end. Takes effect after the running handler has
// returned; asked before the loop runs, the loop ends as soon as it starts.
void terminateApplication();
bool terminateRequested();
// For tests that start a program's life more than once in one process.
void resetTerminateRequest();

} // namespace gui
