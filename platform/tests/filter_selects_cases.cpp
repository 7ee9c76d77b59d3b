// A filter that selects no case fails the executable: a misspelt
// GTEST_FILTER or --gtest_filter would otherwise pass with nothing run.
//
// Under ctest's shards one process may hold none of the chosen cases while
// another holds them all, and that shard must pass. GoogleTest deals the
// chosen cases out in turn starting at shard 0, so an empty shard 0 (or an
// unsharded process with nothing to run) means the filter chose nothing;
// an empty later shard asks the executable for its whole list under the
// filter, which --gtest_list_tests gives without regard to shards.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

int environmentNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

bool isDisabled(const std::string& name)
{
    return name.rfind("DISABLED_", 0) == 0;
}

// The cases of the whole executable the filter keeps, all shards together;
// -1 when the executable cannot be asked.
int casesChosenInAllShards(const std::string& filter)
{
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    std::vector<std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("GTEST_TOTAL_SHARDS=", 0) != 0 && variable.rfind("GTEST_SHARD_INDEX=", 0) != 0)
            environment.push_back(variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::string list = "--gtest_list_tests";
    std::string filterOption = "--gtest_filter=" + filter;
    char* argv[] = {program.data(), list.data(), filterOption.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string listing;
    if (spawned == 0) {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(out[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
            if (got > 0)
                listing.append(buffer, static_cast<size_t>(got));
    }
    ::close(out[0]);
    if (spawned != 0)
        return -1;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;

    // "Suite." lines, each followed by "  Case" lines (with a comment
    // after a parameterised one). Disabled cases are listed but not run.
    const bool runDisabled = GTEST_FLAG_GET(also_run_disabled_tests);
    int chosen = 0;
    bool suiteDisabled = false;
    size_t at = 0;
    while (at < listing.size()) {
        size_t end = listing.find('\n', at);
        if (end == std::string::npos)
            end = listing.size();
        const std::string line = listing.substr(at, end - at);
        at = end + 1;
        if (line.rfind("  ", 0) == 0) {
            const std::string name = line.substr(2, line.find(' ', 2) - 2);
            if (runDisabled || (!suiteDisabled && !isDisabled(name)))
                ++chosen;
        } else if (!line.empty()) {
            suiteDisabled = isDisabled(line);
        }
    }
    return chosen;
}

class FilterSelectsCases : public ::testing::EmptyTestEventListener {
public:
    void OnTestIterationStart(const ::testing::UnitTest& unit, int iteration) override
    {
        if (iteration != 0 || unit.test_to_run_count() > 0)
            return;
        const std::string filter = GTEST_FLAG_GET(filter);
        const int shards = environmentNumber("GTEST_TOTAL_SHARDS", 1);
        const int shard = environmentNumber("GTEST_SHARD_INDEX", 0);
        if (shards > 1 && shard > 0) {
            const int chosen = casesChosenInAllShards(filter);
            if (chosen > 0)
                return;
            if (chosen < 0) {
                ADD_FAILURE() << "This shard runs no case, and the executable could not be asked whether the filter \""
                              << filter << "\" chooses any in the other shards.";
                return;
            }
        }
        ADD_FAILURE() << "The filter \"" << filter << "\" selects no case of this executable: nothing was tested.";
    }
};

// Added before main runs, as the case isolation is.
const bool g_checkingFilter = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FilterSelectsCases);
    return true;
}();

} // namespace
