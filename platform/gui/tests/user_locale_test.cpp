/*
 * Tests that gui::useUserSeparators takes the decimal and list separators from an environment
 * given as a lookup. The cases show that a set LC_ALL wins over LC_NUMERIC and LANG, that an empty
 * variable is passed over, and that unknown or unusable locales fall back to '.' and ','. Further
 * tests check that platform::ScopedSeparators puts back what it replaced, and that
 * gui::useDesktopLocale returns only the C library's numbers to '.' while the user's separators
 * are kept. Environment feeds lookups without touching the process, while ScopedVariable changes
 * the real environment and restores it on destruction.
 */
#include "platform/gui/user_locale.h"

#include "platform/locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

// The environment as a test writes it; nothing of the machine's own.
struct Environment {
    std::map<std::string, std::string> variables;

    platform::EnvironmentLookup lookup() const
    {
        // The lambda captures this, so the returned lookup is only usable while its Environment
        // lives; in the first test the Environment outlives the call that uses it.
        return [this](const char* name) -> const char* {
            const auto it = variables.find(name);
            // A name that was not given yields nullptr, as std::getenv does for an unset variable.
            return it == variables.end() ? nullptr : it->second.c_str();
        };
    }
};

TEST(UserSeparators, ComeFromTheNumericLocaleOfTheEnvironment)
{
    struct Case {
        const char* what;
        std::map<std::string, std::string> variables;
        char decimal;
        char list;
    };
    const Case cases[] = {
        {"nothing set", {}, '.', ','},
        {"German", {{"LANG", "de_DE.UTF-8"}}, ',', ';'},
        {"English", {{"LANG", "en_US.UTF-8"}}, '.', ','},
        {"Russian without a code set", {{"LANG", "ru_RU"}}, ',', ';'},
        {"a language alone", {{"LANG", "fr"}}, ',', ';'},
        {"a modifier", {{"LANG", "sr_RS@latin"}}, ',', ';'},
        {"a territory that differs from the language's usual one", {{"LANG", "de_CH.UTF-8"}}, '.', ','},
        {"numbers apart from the language", {{"LANG", "en_GB.UTF-8"}, {"LC_NUMERIC", "pt_BR.UTF-8"}}, ',', ';'},
        {"numbers kept English", {{"LANG", "de_DE.UTF-8"}, {"LC_NUMERIC", "C"}}, '.', ','},
        {"LC_ALL above all", {{"LC_ALL", "C.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, '.', ','},
        {"an empty variable is passed over", {{"LC_ALL", ""}, {"LC_NUMERIC", ""}, {"LANG", "it_IT.UTF-8"}}, ',', ';'},
        {"POSIX", {{"LANG", "POSIX"}}, '.', ','},
        {"a language nobody knows", {{"LANG", "xx_YY.UTF-8"}}, '.', ','},
        {"no locale name at all", {{"LANG", "%%%"}}, '.', ','},
        {"a separator that is no single byte", {{"LANG", "ar_EG.UTF-8"}}, '.', ','},
    };
    for (const Case& c : cases) {
        // Both separators become '#', which no case expects, so a case that changes nothing fails
        // instead of passing on the previous case's values; kept restores the originals after each
        // iteration.
        platform::ScopedSeparators kept('#', '#');
        const Environment environment{c.variables};
        gui::useUserSeparators(environment.lookup());
        EXPECT_EQ(platform::decimalSeparator(), c.decimal) << c.what;
        EXPECT_EQ(platform::listSeparator(), c.list) << c.what;
    }
}

TEST(UserSeparators, ATestsSeparatorsArePutBack)
{
    const char decimal = platform::decimalSeparator();
    const char list = platform::listSeparator();
    {
        platform::ScopedSeparators comma(',', ';');
        EXPECT_EQ(platform::decimalSeparator(), ',');
        EXPECT_EQ(platform::listSeparator(), ';');
        {
            platform::ScopedSeparators point('.', ',');
            EXPECT_EQ(platform::decimalSeparator(), '.');
        }
        EXPECT_EQ(platform::decimalSeparator(), ',');
        EXPECT_EQ(platform::listSeparator(), ';');
    }
    EXPECT_EQ(platform::decimalSeparator(), decimal);
    EXPECT_EQ(platform::listSeparator(), list);
}

// An environment variable set or unset for one test, put back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value)
        : m_name(name)
    {
        // The old value is copied before setenv or unsetenv, because the pointer getenv returned
        // may not survive a change to the variable.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_old)
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    // Empty when the variable was unset, so the destructor unsets it again instead of setting it
    // to an empty value.
    std::optional<std::string> m_old;
};

// The start of a German session: the application object has taken the C
// library's locale from the environment, then the program's own step.
TEST(UserSeparators, TheStartKeepsTheCLibrarysNumbersInCAndTakesTheUsersSeparators)
{
    platform::ScopedSeparators kept('#', '#');
    // Copied into a std::string because a later setlocale call may overwrite the buffer the
    // returned pointer refers to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    {
        ScopedVariable all("LC_ALL", nullptr);
        ScopedVariable numeric("LC_NUMERIC", nullptr);
        ScopedVariable lang("LANG", "de_DE.UTF-8");
        // An empty name makes setlocale read LC_ALL, LC_NUMERIC and LANG, as the application
        // object does at start.
        ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << "de_DE.UTF-8 is not installed (locale -a)";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");

        gui::useDesktopLocale();
        EXPECT_STREQ(std::localeconv()->decimal_point, ".");
        EXPECT_EQ(platform::decimalSeparator(), ',');
        EXPECT_EQ(platform::listSeparator(), ';');
        // Only the numbers went back: the rest of the session stays German.
        EXPECT_NE(std::string(std::setlocale(LC_MESSAGES, nullptr)).find("de_DE"), std::string::npos);
    }
    // Runs after the ScopedVariables are destroyed, so the environment is already back when the
    // process locale is restored.
    std::setlocale(LC_ALL, before.c_str());
}

} // namespace
