#pragma once
// The user's separators at start-up, read from the numeric locale that the
// environment names and Qt's own locale data, so the rule holds whether or
// not the C library has that locale installed.

#include "platform/locale.h"

#include <string>

namespace gui {

// The decimal separator of a locale name as the environment writes it
// ("de_DE.UTF-8", "fr", "sr_RS@latin"): ',' or '.'. The C and POSIX
// locales, names Qt does not know and separators that are neither give '.'.
char decimalSeparatorOfLocale(const std::string& name);

// Sets the program's separators from the numeric locale of the environment
// (platform::numericLocaleName) by the desktop rule of
// platform::setSeparatorsFromDecimal.
void useUserSeparators(const platform::EnvironmentLookup& lookup);
void useUserSeparators();

// The locale steps of the program's start, right after the application
// object is made: Qt has set the C library's whole locale from the
// environment by then, so "%g" and strtod would write and read a comma in a
// German session. The numbers go back to "C"; the user's separators still
// come from the environment (useUserSeparators), as before.
void useDesktopLocale();

} // namespace gui
