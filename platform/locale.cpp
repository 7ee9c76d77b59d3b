/*
 * Keeps the decimal and list separators in two variables shared by the getters, the setters and
 * ScopedSeparators, starting as '.' and ','; the locale name is read from the environment and the
 * separators are not changed by it.
 */
#include "platform/locale.h"

#include <cstdlib>

namespace platform {

namespace {
char g_decimal = '.';
char g_list = ',';
} // namespace

char decimalSeparator() { return g_decimal; }
char listSeparator() { return g_list; }
void setDecimalSeparator(char c) { g_decimal = c; }
void setListSeparator(char c) { g_list = c; }

void setSeparatorsFromDecimal(char decimal)
{
    // Any character other than ',' becomes '.', so setSeparatorsFromDecimal(';') leaves '.' and
    // ','.
    g_decimal = decimal == ',' ? ',' : '.';
    g_list = g_decimal == ',' ? ';' : ',';
}

std::string numericLocaleName(const EnvironmentLookup& lookup)
{
    // The first variable that is set and not empty wins, so LC_ALL rules over LC_NUMERIC and LANG.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = lookup ? lookup(variable) : nullptr;
        if (value && *value)
            return value;
    }
    return {};
}

std::string numericLocaleName()
{
    return numericLocaleName([](const char* name) -> const char* { return std::getenv(name); });
}

// The old pair is saved before the new one is set, so nested scopes restore in reverse order.
ScopedSeparators::ScopedSeparators(char decimal, char list)
    : m_decimal(g_decimal)
    , m_list(g_list)
{
    g_decimal = decimal;
    g_list = list;
}

ScopedSeparators::~ScopedSeparators()
{
    g_decimal = m_decimal;
    g_list = m_list;
}

} // namespace platform
