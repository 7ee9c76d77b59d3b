#pragma once
// The program's life from its entry to its return: the key, the forms, the
// English texts, the settings object, the message loop with the main
// window's first show, and the shut-down in its order.

#include <QStringList>

// The arguments after the program's name; the first show reads them.
const QStringList& CommandLineArguments();
void SetCommandLineArguments(const QStringList& arguments);

// Everything after the application object exists: returns the exit code.
int RunProgram();

// The steps around the message loop, for tests that play the loop
// themselves: before it (key, forms, texts, settings) and after it
// (settings saved, forms destroyed).
void StartProgram();
void EndProgram();
