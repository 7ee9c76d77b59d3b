#include "mainwindow/program.h"

#include "languages/select_language.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/termination.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_shell.h"
#include "model/project_settings.h"
#include "platform/gui/application.h"
#include "platform/gui/interaction.h"
#include "platform/registry.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <csignal>
#include <exception>

namespace {
QStringList g_arguments;
}

const QStringList& CommandLineArguments()
{
    return g_arguments;
}

void SetCommandLineArguments(const QStringList& arguments)
{
    g_arguments = arguments;
}

void StartProgram()
{
    // A write past the person's file-size limit (ulimit -f) would end the
    // program by its signal, the typed work with it, and leave the write's
    // temporary file behind. Ignored, the write fails with EFBIG instead,
    // and is refused with its reason ("File too large") like any other
    // failed write. Before anything is written.
    std::signal(SIGXFSZ, SIG_IGN);
    SetRegistryKey();
    CreateForms();
    SelectLanguage("English");
    project.load_from_registry(g_registryKey);
}

void EndProgram()
{
    // Each form writes its settings as it goes: one write for them all.
    const platform::SettingsBatch batch;
    project.save_to_registry(g_registryKey);
    DestroyForms();
}

platform::WriteResult SaveProgramSettings()
{
    platform::SettingsBatch batch;
    project.save_to_registry(g_registryKey);
    if (f2D)
        SaveInterfaceState(*f2D, registryKey());
    SaveFormSettings();
    return batch.finish();
}

bool ProgramSettingsWouldChange()
{
    platform::SettingsBatch batch;
    project.save_to_registry(g_registryKey);
    if (f2D)
        SaveInterfaceState(*f2D, registryKey());
    SaveFormSettings();
    return batch.endUnwritten();
}

int RunProgram()
{
    try {
        QApplication::setApplicationName(QStringLiteral("Sawrill"));
        StartProgram();
        InstallTerminationHandler();
        // The window is shown once the loop runs, so its first show (which
        // may ask questions and end the loop) runs inside it.
        QTimer::singleShot(0, f2D, [] {
            if (!f2D)
                return;
            // Without a window manager "maximised" means nothing: the
            // window takes the screen's free area itself.
            if (const QScreen* screen = f2D->screen())
                f2D->setGeometry(screen->availableGeometry());
            f2D->showMaximized();
        });
        if (!gui::terminateRequested())
            QApplication::exec();
        EndProgram();
    } catch (const std::exception& e) {
        gui::Interaction::error(QString::fromUtf8(e.what()));
    } catch (...) {
        gui::Interaction::error(QString());
    }
    return 0;
}
