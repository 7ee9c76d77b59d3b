/*
 * Finds the decimal separator from the locale name the environment gives, using Qt's locale data,
 * and hands it to platform::setSeparatorsFromDecimal.
 */
#include "platform/gui/user_locale.h"

#include <QLocale>
#include <QString>

#include <clocale>

namespace gui {

char decimalSeparatorOfLocale(const std::string& name)
{
    // The code set and the modifier say nothing about numbers.
    const std::string base = name.substr(0, name.find_first_of(".@"));
    // E.g. "de_DE.UTF-8" becomes "de_DE", and "C.UTF-8" becomes "C", which gives '.'.
    if (base.empty() || base == "C" || base == "POSIX")
        return '.';
    const QLocale locale(QString::fromStdString(base));
    // QLocale falls back to the C locale for a name it does not know.
    if (locale.language() == QLocale::C)
        return '.';
    const QString point = locale.decimalPoint();
    return point == QLatin1String(",") ? ',' : '.';
}

void useUserSeparators(const platform::EnvironmentLookup& lookup)
{
    platform::setSeparatorsFromDecimal(decimalSeparatorOfLocale(platform::numericLocaleName(lookup)));
}

void useUserSeparators()
{
    platform::setSeparatorsFromDecimal(decimalSeparatorOfLocale(platform::numericLocaleName()));
}

void useDesktopLocale()
{
    // Only the C library's numbers go back to "C"; the separator is still read from the
    // environment.
    std::setlocale(LC_NUMERIC, "C");
    useUserSeparators();
}

} // namespace gui
