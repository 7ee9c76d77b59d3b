/*
 * Keeps each test case and suite from passing process-wide state to the ones after it. A listener
 * added before main resets the platform's settings before each suite and runs the resets other
 * files register. It snapshots the working directory, the environment and the C numeric locale at
 * program start and at each case start. After each case and suite it compares the state with the
 * snapshot, puts it back, and fails whoever changed it.
 */
#include "platform/tests/case_isolation.h"

#include "platform/file_batch.h"
#include "platform/file_guard.h"
#include "platform/files.h"
#include "platform/layer_texts.h"
#include "platform/locale.h"
#include "platform/localtime.h"
#include "platform/random.h"
#include "platform/write_steps.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace platform::test {

namespace {

// A function's static is made on first use, so registrations from other files' static initializers
// find it whatever order the files are initialized in.
std::vector<std::function<void()>>& suiteResets()
{
    static std::vector<std::function<void()>> list;
    return list;
}

std::vector<std::function<void()>>& caseResets()
{
    static std::vector<std::function<void()>> list;
    return list;
}

// Each entry splits at its first '=': "A=b=c" gives A with value "b=c". An entry without '=' gets
// an empty value, and a repeated name keeps its last value.
std::map<std::string, std::string> environment()
{
    std::map<std::string, std::string> variables;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text = *entry;
        const size_t equals = text.find('=');
        variables[text.substr(0, equals)] = equals == std::string::npos ? std::string() : text.substr(equals + 1);
    }
    return variables;
}

void setEnvironment(const std::map<std::string, std::string>& wanted)
{
    // This iterates over a copied map, so unsetenv cannot disturb the walk over environ.
    for (const auto& [name, value] : environment())
        if (!wanted.count(name))
            ::unsetenv(name.c_str());
    for (const auto& [name, value] : wanted)
        ::setenv(name.c_str(), value.c_str(), 1);
}

// What a process of this executable starts with.
void resetPlatform()
{
    platform::setSeparatorsFromDecimal('.');
    platform::setFixedLocalTime(std::nullopt);
    platform::engineSrand(1);
    for (int i = 0; i < static_cast<int>(platform::LayerText::Count); ++i)
        platform::setLayerText(static_cast<platform::LayerText>(i), std::string());

    platform::unguardAllFiles();
    platform::setWriteHold(nullptr);
    platform::setWriteLockFolder(std::string());
    platform::setWriteLockWait(3000);
    platform::refuseWriteLocks(false);
    platform::refuseWriteLocksIn(std::string());

    platform::exitAfterFileBatchSteps(0);
    platform::runAfterFileBatchSteps(0, nullptr);
    platform::refuseFileBatchRename(0);
    platform::keepFileBatchCopies(false);
    platform::runWhileJournalIsLookedAt(nullptr);
    platform::takeAclsNotKept();
    platform::keepNoAcls(false);
}

// What only a test can put back where it found it.
struct ProcessState {
    std::filesystem::path directory;
    std::map<std::string, std::string> environment;
    std::string numericLocale;

    static ProcessState now()
    {
        ProcessState state;
        // With an error code a failing current_path yields an empty path instead of throwing.
        std::error_code error;
        state.directory = std::filesystem::current_path(error);
        state.environment = platform::test::environment();
        const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
        state.numericLocale = numeric ? numeric : "";
        return state;
    }

    // What differs in `now`, one line each; `now` is put back to this.
    std::string putBack(const ProcessState& now) const
    {
        std::string left;
        if (now.directory != directory) {
            left += "\n  the working directory (" + now.directory.string() + ")";
            std::error_code error;
            std::filesystem::current_path(directory, error);
        }
        if (now.environment != environment) {
            for (const auto& [name, value] : now.environment)
                if (!environment.count(name) || environment.at(name) != value)
                    left += "\n  the environment variable " + name + "=" + value;
            for (const auto& [name, value] : environment)
                if (!now.environment.count(name))
                    left += "\n  the environment variable " + name + " (removed)";
            setEnvironment(environment);
        }
        if (now.numericLocale != numericLocale) {
            left += "\n  the C library's numeric locale (" + now.numericLocale + ")";
            std::setlocale(LC_NUMERIC, numericLocale.c_str());
        }
        return left;
    }
};

class CaseIsolation : public ::testing::EmptyTestEventListener {
public:
    // This is taken once; every suite's end is compared with it.
    void OnTestProgramStart(const ::testing::UnitTest&) override { m_program = ProcessState::now(); }

    // Before the suite's SetUpTestSuite.
    void OnTestSuiteStart(const ::testing::TestSuite&) override
    {
        // The platform's own reset comes first, then the registered ones in the order they were
        // added.
        resetPlatform();
        for (const auto& reset : suiteResets())
            reset();
    }

    void OnTestStart(const ::testing::TestInfo&) override
    {
        // The separators are not in ProcessState, so they are saved here and put back silently at
        // the case's end.
        m_case = ProcessState::now();
        m_decimal = platform::decimalSeparator();
        m_list = platform::listSeparator();
    }

    // Called before the result printer's, so a failure here is told with
    // the case's own result.
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        platform::setDecimalSeparator(m_decimal);
        platform::setListSeparator(m_list);
        // Registered resets run before the comparison, so what they put back is not reported as
        // left changed.
        for (const auto& reset : caseResets())
            reset();
        const std::string left = m_case.putBack(ProcessState::now());
        if (!left.empty())
            ADD_FAILURE() << info.test_suite_name() << "." << info.name()
                          << " left process-wide state changed for the cases after it:" << left;
    }

    // After the suite's TearDownTestSuite.
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override
    {
        // This compares with the program's start rather than the case's, so changes made outside
        // any case, such as in SetUpTestSuite, are caught and undone too.
        const std::string left = m_program.putBack(ProcessState::now());
        if (!left.empty())
            ADD_FAILURE() << "The test suite " << suite.name()
                          << " left process-wide state changed for the suites after it:" << left;
    }

private:
    ProcessState m_program;
    ProcessState m_case;
    char m_decimal = '.';
    char m_list = ',';
};

// Added before main runs: every test executable links this file as an
// object, whichever main it has.
const bool g_listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseIsolation);
    // The bool only exists to run the lambda during static initialization; googletest owns and
    // deletes the appended listener.
    return true;
}();

} // namespace

bool resetBeforeEachSuite(std::function<void()> reset)
{
    // Nothing is deduplicated, so a reset registered twice runs twice.
    suiteResets().push_back(std::move(reset));
    // Returning true lets a caller register from a namespace-scope bool initializer, as
    // g_listening does.
    return true;
}

bool resetAfterEachCase(std::function<void()> reset)
{
    caseResets().push_back(std::move(reset));
    return true;
}

} // namespace platform::test
