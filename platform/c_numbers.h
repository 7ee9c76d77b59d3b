#pragma once
// Numbers that pass through the C library ("%g", strtod) follow its numeric
// locale, which a desktop sets to its own: "45,5" in a German session. The
// program keeps the process's numeric locale at "C" from its start, and a
// library that formats numbers into a file runs inside ScopedCNumbers as
// well, so its files hold '.' even where something has set the process's
// numeric locale to a comma one since.

#include <locale.h>

namespace platform {

// The calling thread formats and reads numbers as the "C" locale does while
// the object lives; every other category stays as it was. The thread's
// previous locale comes back at the end.
class ScopedCNumbers {
public:
    ScopedCNumbers();
    ~ScopedCNumbers();
    ScopedCNumbers(const ScopedCNumbers&) = delete;
    ScopedCNumbers& operator=(const ScopedCNumbers&) = delete;

    // False when the C library could not make the locale (out of memory):
    // the thread then runs in the locale it had.
    bool active() const { return m_locale != locale_t(0); }

private:
    locale_t m_locale = locale_t(0);
    locale_t m_previous = locale_t(0);
};

} // namespace platform
