#include "platform/gui/qt_translation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace gui {

namespace {

// The translator in use and the locale it was loaded for; the application
// owns it, so it goes with the application.
QPointer<QTranslator> g_translator;
QString g_locale;

} // namespace

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QString useQtTranslation(const QStringList& localeNames)
{
    if (!g_translator)
        g_locale.clear(); // a new application starts with Qt's English
    const QString folder = qtTranslationsFolder();
    for (const QString& name : localeNames) {
        if (g_translator && name == g_locale)
            return g_locale;
        const QString file = QStringLiteral("qtbase_") + name;
        // Only the file of exactly this name: QTranslator's own fallback
        // would take "qtbase_pt" for "pt_PT" and the like in ways the
        // caller's order of names should decide.
        if (!QFileInfo::exists(folder + QLatin1Char('/') + file + QStringLiteral(".qm")))
            continue;
        auto next = std::make_unique<QTranslator>(QCoreApplication::instance());
        if (!next->load(file, folder))
            continue;
        if (g_translator) {
            QCoreApplication::removeTranslator(g_translator);
            delete g_translator;
        }
        g_translator = next.release();
        QCoreApplication::installTranslator(g_translator);
        g_locale = name;
        return g_locale;
    }
    if (g_translator) {
        QCoreApplication::removeTranslator(g_translator);
        delete g_translator;
    }
    g_locale.clear();
    return g_locale;
}

} // namespace gui
