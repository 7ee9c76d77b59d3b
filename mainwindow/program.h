#pragma once
// The program's life from its entry to its return: the key, the forms, the
// English texts, the settings object, the message loop with the main
// window's first show, and the shut-down in its order.

#include "platform/file_guard.h"

#include <QStringList>

// The arguments after the program's name; the first show reads them.
const QStringList& CommandLineArguments();
void SetCommandLineArguments(const QStringList& arguments);

// Everything after the application object exists: returns the exit code.
int RunProgram();

// The steps around the message loop, for tests that play the loop
// themselves: before it (key, forms, texts, settings) and after it
// (settings saved, forms destroyed). The end writes the settings file once,
// whatever number of forms keep settings, and not at all when nothing
// changed since the close wrote them.
void StartProgram();
void EndProgram();

// Every setting of the session as the program's end would write it (the
// folders and columns, the window's, each form's), in one write of the
// settings file: what that write did. The close writes them so, once its
// questions let the window go, so that a settings file that cannot be
// written is known while the window is still there.
platform::WriteResult SaveProgramSettings();
// Whether SaveProgramSettings would change the settings file: a session
// that changed no setting loses nothing when it cannot be written.
bool ProgramSettingsWouldChange();
