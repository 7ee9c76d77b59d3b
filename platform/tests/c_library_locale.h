#pragma once
// The C library's numeric locale as a desktop sets it, for one test: a
// German session formats "%g" and reads strtod with a comma. The locale must
// be installed (scripts/install-deps.sh generates de_DE.UTF-8); a missing
// one fails the test, since a test that ran under "C" instead would prove
// nothing. The locale in force before comes back at the end.

#include "platform/locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

namespace platform::test {

class ScopedCLibraryNumbers {
public:
    explicit ScopedCLibraryNumbers(const char* name)
    {
        const char* before = std::setlocale(LC_NUMERIC, nullptr);
        m_previous = before ? before : "C";
        if (!std::setlocale(LC_NUMERIC, name)) {
            ADD_FAILURE() << "The locale " << name << " is not installed (locale -a); scripts/install-deps.sh "
                          << "generates it.";
            return;
        }
        m_decimal = *std::localeconv()->decimal_point;
    }
    ~ScopedCLibraryNumbers() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
    ScopedCLibraryNumbers(const ScopedCLibraryNumbers&) = delete;
    ScopedCLibraryNumbers& operator=(const ScopedCLibraryNumbers&) = delete;

    // The C library's decimal point under the locale; 0 when it was missing.
    char decimal() const { return m_decimal; }

private:
    std::string m_previous;
    char m_decimal = 0;
};

// A German desktop: the C library's numbers in de_DE.UTF-8 and the
// program's own separators ',' and ';'. The program puts the C library's
// numbers back to "C" at its start; the tests run with the comma in force,
// so that no file depends on that.
class ScopedGermanDesktop {
public:
    ScopedGermanDesktop()
    {
        EXPECT_EQ(m_numbers.decimal(), ',') << "de_DE.UTF-8 does not write a decimal comma";
    }

private:
    ScopedCLibraryNumbers m_numbers{"de_DE.UTF-8"};
    ScopedSeparators m_separators{',', ';'};
};

// The C locale's numbers and the point and comma separators, whatever the
// machine's own locale is.
class ScopedPointDesktop {
private:
    ScopedCLibraryNumbers m_numbers{"C"};
    ScopedSeparators m_separators{'.', ','};
};

// A German or an English desktop, chosen when the test runs.
class ScopedDesktop {
public:
    explicit ScopedDesktop(bool german)
    {
        if (german)
            m_german.emplace();
        else
            m_english.emplace();
    }

private:
    std::optional<ScopedGermanDesktop> m_german;
    std::optional<ScopedPointDesktop> m_english;
};

} // namespace platform::test
