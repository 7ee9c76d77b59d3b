// The program's entry: the application object, the command line, the rest
// of the program's life.

#include "mainwindow/program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    SetCommandLineArguments(arguments);
    return RunProgram();
}
