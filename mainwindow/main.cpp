// The program's entry: the application object, the command line, the rest
// of the program's life.

#include "mainwindow/program.h"
#include "platform/gui/user_locale.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Numbers typed and shown, and delimited text, follow the user's locale;
    // files keep '.' whatever it is, and the C library's numbers stay "C".
    gui::useDesktopLocale();
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    SetCommandLineArguments(arguments);
    return RunProgram();
}
