#pragma once
// A temporary HOME, XDG_CONFIG_HOME and XDG_STATE_HOME for one test,
// removed afterwards; and the id of a process that has ended.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::test {

class TempHome {
public:
    TempHome()
    {
        char pattern[] = "/tmp/sawrill-test-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        m_path = made ? made : "/tmp/sawrill-test";
        std::filesystem::create_directories(m_path + "/.config");
        m_oldHome = env("HOME");
        m_oldXdg = env("XDG_CONFIG_HOME");
        m_oldState = env("XDG_STATE_HOME");
        ::setenv("HOME", m_path.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_path + "/.config").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (m_path + "/.local/state").c_str(), 1);
    }
    ~TempHome()
    {
        putBack("HOME", m_oldHome);
        putBack("XDG_CONFIG_HOME", m_oldXdg);
        putBack("XDG_STATE_HOME", m_oldState);
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    // A variable that was not set goes back unset, not set empty: a
    // desktop without XDG_STATE_HOME runs the tests too, and the check
    // between cases sees every variable left otherwise.
    static std::optional<std::string> env(const char* name)
    {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void putBack(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::string m_path;
    std::optional<std::string> m_oldHome, m_oldXdg, m_oldState;
};

// The pid of a process that has ended and been reaped: no process holds it.
inline long long goneProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace platform::test
