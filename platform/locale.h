#pragma once
// The user's decimal and list separators, from one place. The program sets
// them at start-up from the user's locale; tests set them directly. Files are
// never written through these: they always use '.'.

#include <functional>
#include <string>

namespace platform {

char decimalSeparator();
char listSeparator();
void setDecimalSeparator(char c);
void setListSeparator(char c);

// Sets both separators by the desktop rule: the list separator is ';' where
// the decimal separator is ',', and ',' otherwise. A decimal separator other
// than '.' or ',' (none, or one that is no single byte) falls back to '.'.
void setSeparatorsFromDecimal(char decimal);

// The name of the locale that rules numbers, from the environment: the first
// of LC_ALL, LC_NUMERIC and LANG that is set and not empty ("de_DE.UTF-8");
// empty when none is. `lookup` reads one variable (null when it is unset).
using EnvironmentLookup = std::function<const char*(const char* name)>;
std::string numericLocaleName(const EnvironmentLookup& lookup);
std::string numericLocaleName();

// Sets the separators for a test and puts the previous ones back at the end.
class ScopedSeparators {
public:
    ScopedSeparators(char decimal, char list);
    ~ScopedSeparators();
    ScopedSeparators(const ScopedSeparators&) = delete;
    ScopedSeparators& operator=(const ScopedSeparators&) = delete;

private:
    char m_decimal;
    char m_list;
};

} // namespace platform
